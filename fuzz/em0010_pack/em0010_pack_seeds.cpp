// Seeds: the demo's drone pack and small bank; the models with bone 14
// only; the pack without motions; and each pack alone.

#include "SeedWriter.h"
#include "demodata/DemoEm0010.h"
#include "em0000_pack/PackSplit.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    const fixtures::Bytes drones = demodata::Em0013Pack();
    const fixtures::Bytes bank = demodata::Em0010BankPack(0x20010);
    seeds.Write("demo", JoinPacks(drones, bank));
    seeds.Write("no_bones", JoinPacks(demodata::Em0013PackWith(demodata::Em0010Model(false, {14}),
                                                               demodata::Em0010Model(true, {14})),
                                      bank));
    seeds.Write("no_motions",
                JoinPacks(demodata::Em0013PackWith(demodata::Em0010Model(false), demodata::Em0010Model(true), false),
                          bank));
    seeds.Write("drones_only", JoinPacks(drones, {}));
    seeds.Write("bank_only", JoinPacks({}, bank));
    return seeds.Result();
}
