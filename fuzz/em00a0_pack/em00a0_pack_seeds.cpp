// Seeds: the demo's em00a0 pack, the same without its collision member,
// and the arm's pack in its place (a model without the body's bones and
// none of its motions).

#include "SeedWriter.h"
#include "demodata/DemoEm00a0.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em00a0Pack());
    seeds.Write("no_collision", demodata::Em00a0PackWithoutCollision());
    seeds.Write("arm_model", demodata::Em00a1Pack());
    return seeds.Result();
}
