// Seeds: the demo's em0022 pack, the model with bones 0-2 only, and the
// pack without its motions and sequence.

#include "SeedWriter.h"
#include "demodata/DemoEm0022.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0022Pack());
    seeds.Write("bones_0_to_2", demodata::Em0022PackWith(demodata::Em0022Model(3)));
    seeds.Write("no_motions", demodata::Em0022PackWith(demodata::Em0022Model(), false));
    return seeds.Result();
}
