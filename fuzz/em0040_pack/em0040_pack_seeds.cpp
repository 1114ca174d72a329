// Seeds: the demo writer's em0040 and family packs; the model with bone 0
// and one mesh only (bones 1-36 missing); the family pack without motions;
// and each pack alone.

#include "SeedWriter.h"
#include "demodata/DemoEm0040.h"
#include "em0000_pack/PackSplit.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    const fixtures::Bytes model = demodata::Em0040Pack();
    const fixtures::Bytes family = demodata::Em004fPack();
    seeds.Write("demo", JoinPacks(model, family));
    seeds.Write("bone_0_only", JoinPacks(demodata::Em0040Pack("em0040", 1, 1), family));
    seeds.Write("no_motions", JoinPacks(model, demodata::Em004fPack(false)));
    seeds.Write("model_only", JoinPacks(model, {}));
    seeds.Write("family_only", JoinPacks({}, family));
    return seeds.Result();
}
