// Seeds: the demo's em0090 pack, and em0091's pack under its name (no
// ring model: the load fails).

#include "SeedWriter.h"
#include "demodata/DemoEm0090.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("demo", demodata::Em0090Pack());
    seeds.Write("companion_pack", demodata::Em0090CompanionPack(1));
    return seeds.Result();
}
