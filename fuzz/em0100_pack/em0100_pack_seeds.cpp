// Seeds: the demo's em0100 pack, and a head's pack in its place (a model
// without the body's bones and none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm0100.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0100Pack());
    seeds.Write("head_model", demodata::Em0102Pack());
    return seeds.Result();
}
