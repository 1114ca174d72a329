// Seeds: the sample combo layout, an empty one and one whose rows hold
// every icon source.

#include "SeedWriter.h"
#include "fixtures/CllWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("sample", BuildCll(SampleCllEntries()));
    seeds.Write("empty", BuildCll({}));
    seeds.Write("sources", BuildCll({{0, 0, {{0, 0, 0, {1, 1002, 2003, 3004, 999, -1, 5}}, {1, 1, 1, {0}}}}}));
    return seeds.Result();
}
