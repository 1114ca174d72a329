// Seeds: the sample sequence of the fixture writer over a few motion
// lengths, an empty one, and one the header check refuses.

#include "SeedWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <string>

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    for (const float last : {0.0f, 12.0f, 60.0f})
        seeds.Write("sample-" + std::to_string(int(last)), fixtures::WriteSeq(fixtures::SampleSequence(last)));
    seeds.Write("empty", fixtures::WriteSeq(fixtures::SeqSpec{}));
    fixtures::SeqSpec reserved = fixtures::SampleSequence(30.0f);
    reserved.reserved[2] = 5;
    seeds.Write("reserved", fixtures::WriteSeq(reserved));
    return seeds.Result();
}
