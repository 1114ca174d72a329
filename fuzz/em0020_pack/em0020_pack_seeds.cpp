// Seeds: the demo's serpent and family packs; the serpent with bones 0-2
// only; the family pack without motions; and each pack alone.

#include "SeedWriter.h"
#include "demodata/DemoEm0020.h"
#include "em0000_pack/PackSplit.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    const fixtures::Bytes serpent = demodata::Em0020Pack();
    const fixtures::Bytes family = demodata::Em002fPack();
    seeds.Write("demo", JoinPacks(serpent, family));
    seeds.Write("bones_0_to_2", JoinPacks(demodata::Em0020PackWith(demodata::Em0020Model(3)), family));
    seeds.Write("no_motions", JoinPacks(serpent, fixtures::BuildDat({{"a.bin", "bin", fixtures::Bytes(16, 1)}})));
    seeds.Write("serpent_only", JoinPacks(serpent, {}));
    seeds.Write("family_only", JoinPacks({}, family));
    return seeds.Result();
}
