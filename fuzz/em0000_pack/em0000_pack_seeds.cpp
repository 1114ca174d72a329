// Seeds: the demo's soldier and family packs; the soldier with few bones
// and one mesh; the family pack without motions; and each alone.

#include "PackSplit.h"
#include "SeedWriter.h"
#include "demodata/DemoEnemies.h"
#include "fixtures/DatWriter.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    const fixtures::Bytes soldier = demodata::SoldierPack();
    const fixtures::Bytes family = demodata::FamilyPack();
    const fixtures::Bytes texture = demodata::SoldierTextureImage();
    seeds.Write("demo", JoinPacks(soldier, family));
    seeds.Write("few_bones", JoinPacks(fixtures::BuildDat({{"em0000.wmb", "wmb", demodata::SoldierModelImage(5, 1)},
                                                           {"em0000.wtb", "wtb", texture}}),
                                       family));
    seeds.Write("no_motions", JoinPacks(soldier, fixtures::BuildDat({{"em0000.eff", "eff", fixtures::Bytes(8, 0)}})));
    seeds.Write("soldier_only", JoinPacks(soldier, {}));
    seeds.Write("family_only", JoinPacks({}, family));
    return seeds.Result();
}
