// Seeds: blocks from the fixture writer: empty, the sample block with every
// kind of part, and one without normalisation.

#include "SeedWriter.h"
#include "fixtures/SampleEf2.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("empty", BuildEf2({}));
    seeds.Write("sample", BuildEf2(SampleEf2Spec()));
    Ef2Spec raw = SampleEf2Spec();
    raw.normalise = false;
    raw.effects1.push_back(SampleEffect(255, 3, 4));
    seeds.Write("raw", BuildEf2(raw));
    return seeds.Result();
}
