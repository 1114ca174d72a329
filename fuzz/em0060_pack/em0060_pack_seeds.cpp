// Seeds: the demo's em0060 pack; its model with bone 0 only; and without
// bones 4 and 65-67.

#include "SeedWriter.h"
#include "demodata/DemoEm0060.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0060Pack());
    seeds.Write("bone_0_only", demodata::Em0060PackWith(demodata::Em0060Model({0})));
    seeds.Write("no_hands", demodata::Em0060PackWith(demodata::Em0060Model({0, 5, 14})));
    return seeds.Result();
}
