// Seeds: room packs from the filter tests' fixtures, with a filter bank or a
// legacy bank, and region and area banks.

#include "render/filter/FilterFixtures.h"
#include "SeedWriter.h"

using namespace filtertest;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    cFilterParam glare = Defaults();
    glare.glareThreshold = 0.5f;
    glare.flags = cFilterParam::kFlagGlare;
    const Bytes fls = FilterBankBytes({{0, Defaults()}, {7, glare}, {40, glare}, {100, Defaults()}});
    Region player{0, 10, FilterBank::kAlwaysEnabled, 0x120, 7, 3, 4, FilterBank::kPositionPlayer};
    Region flagged{-1, 1, 5, 0x120, 40};
    const Bytes fla = RegionBankBytes({{0, 1}, player, flagged});
    const Bytes cta = RegionBankBytes({{-5, 5}, {0, 0.25f}});
    seeds.Write("fls-fla-cta", Pack({{"r.fls", "fls", fls}, {"r.fla", "fla", fla}, {"r.cta", "cta", cta}}));
    seeds.Write("fld-fla", Pack({{"r.fld", "fld", LegacyBank(3.0f)}, {"r.fla", "fla", fla}}));
    seeds.Write("cta-only", Pack({{"r.cta", "cta", cta}}));
    return seeds.Result();
}
