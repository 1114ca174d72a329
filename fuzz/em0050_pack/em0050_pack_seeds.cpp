// Seeds: the demo's model and family packs (the tests' and the running
// game's, with its fighting motions); the model without bone 6, with bone 0
// and one mesh only; the family pack without motions; and each pack alone.

#include "SeedWriter.h"
#include "demodata/DemoEm0050.h"
#include "em0000_pack/PackSplit.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    const fixtures::Bytes model = demodata::Em0050Pack();
    const fixtures::Bytes family = demodata::Em005fPack();
    seeds.Write("demo", JoinPacks(model, family));
    seeds.Write("fighting", JoinPacks(model, demodata::Em005fPack(true, demodata::Em0050FightMembers())));
    const std::vector<int> noHead = {0, 1, 2, 3, 4, 9, 11, 15, 17, 19, 21, 22, 23, 26, 27, 28, 147, 153};
    seeds.Write("no_bone_6", JoinPacks(demodata::Em0050PackWith(demodata::Em0050Model(noHead)), family));
    seeds.Write("bone_0_only", JoinPacks(demodata::Em0050PackWith(demodata::Em0050Model({0}, 1)), family));
    seeds.Write("no_motions", JoinPacks(model, demodata::Em005fPack(false)));
    seeds.Write("model_only", JoinPacks(model, {}));
    seeds.Write("family_only", JoinPacks({}, family));
    return seeds.Result();
}
