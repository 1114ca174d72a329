// Seeds: the demo's em00b0 pack, and a part's pack in its place (a model
// without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm00b0.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em00b0Pack());
    seeds.Write("part_model", demodata::Em00b0PartPack(4));
    return seeds.Result();
}
