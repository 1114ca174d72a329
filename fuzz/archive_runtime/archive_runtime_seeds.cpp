// Seeds: the archives every ".cpk" target starts from.

#include "CpkSeeds.h"

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    fuzzseeds::WriteCpkSeeds(seeds);
    return seeds.Result();
}
