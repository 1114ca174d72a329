// Seeds: the demo's em0200 pack, and an arm's pack in its place (a model
// without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm0200.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0200Pack());
    seeds.Write("arm_model", demodata::Em0200ArmPack(1));
    return seeds.Result();
}
