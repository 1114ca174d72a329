// Seeds: the demo's em00c0 pack, and a limb's pack in its place (a model
// without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm00c0.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em00c0Pack());
    seeds.Write("limb_model", demodata::Em00c0PartPack(0x200c1));
    return seeds.Result();
}
