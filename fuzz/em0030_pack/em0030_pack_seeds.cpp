// Seeds: the demo's crawler and blade packs; the crawler with bone 0 and one
// mesh only; the crawler without motions; and each pack alone.

#include "SeedWriter.h"
#include "demodata/DemoEm0030.h"
#include "em0000_pack/PackSplit.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using em0000fuzz::JoinPacks;
    const fixtures::Bytes crawler = demodata::Em0030Pack();
    const fixtures::Bytes blade = demodata::Wp0200Pack();
    seeds.Write("demo", JoinPacks(crawler, blade));
    seeds.Write("bone_0_only", JoinPacks(demodata::Em0030PackWith(demodata::Em0030Model({0}, 1)), blade));
    seeds.Write("no_motions", JoinPacks(demodata::Em0030PackWith(demodata::Em0030Model(), false), blade));
    seeds.Write("crawler_only", JoinPacks(crawler, {}));
    seeds.Write("blade_only", JoinPacks({}, blade));
    return seeds.Result();
}
