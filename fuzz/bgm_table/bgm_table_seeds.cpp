// Seeds: the sample table with its embedded cue sheet pack, a table whose
// index has gaps, one cut inside its records, and one of another version.

#include "SeedWriter.h"
#include "fixtures/BdxWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using namespace fixtures;
    const Bytes sample = BuildBdx(BdxSampleSpec());
    seeds.Write("sample", sample);
    BdxSpec gaps;
    gaps.indexLength = 300;
    gaps.tracks = {{3, 1.0f, 1.0f, 0x4000, 0, 0, 0.0f, -1, -1, 0, 0, 1.0f, 1.0f, "a"},
                   {250, 0.5f, 0.5f, 0x8000, 600, 1, 0.5f, 2, 3, 10, 40, 1.0f, 1.0f, "b"}};
    gaps.pack = BdxSheetPack(2, 480, false);
    seeds.Write("gaps", BuildBdx(gaps));
    seeds.Write("cut", Bytes(sample.begin(), sample.begin() + 120));
    BdxSpec old = BdxSampleSpec();
    old.version = 2;
    seeds.Write("version-2", BuildBdx(old));
    return seeds.Result();
}
