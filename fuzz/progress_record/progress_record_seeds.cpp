// Seeds: a fresh record, one with every indexed word out of range, a zeroed
// one and a short prefix.

#include "SeedWriter.h"
#include "fixtures/ProgressRecordImage.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("fresh", ProgressRecordImage::Fresh().Image());
    seeds.Write("out-of-range", ProgressRecordImage::OutOfRange().Image());
    seeds.Write("zero", ProgressRecordImage().Image());
    const Bytes fresh = ProgressRecordImage::Fresh().Image();
    seeds.Write("prefix", Bytes(fresh.begin(), fresh.begin() + 0x700));
    return seeds.Result();
}
