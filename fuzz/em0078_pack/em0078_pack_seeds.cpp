// Seeds: the demo's em0070 body packed as "em0078.dat"; its model with
// bone 0 only.

#include "SeedWriter.h"
#include "demodata/DemoEm0070.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0070Pack("em0078"));
    seeds.Write("bone_0_only", demodata::Em0070Pack("em0078", demodata::Em0070Model({0})));
    return seeds.Result();
}
