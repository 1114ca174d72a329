// Seeds: a room's spots with names of every length, an empty member, one
// whose count claims more spots than it holds, and a short prefix.

#include "SeedWriter.h"
#include "fixtures/PosWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    std::vector<PosSpot> spots = {
        {1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0, "start"},
        {2, {12.5f, -1.0f, 4.0f}, {0.0f, 1.571f, 0.0f}, 7, std::string(64, 'n')},
        {2, {1.0f, 2.0f, 3.0f}, {0.2f, -3.0f, 0.1f}, 9, ""},
    };
    seeds.Write("room", PosFile(spots));
    seeds.Write("empty", PosFile({}));
    seeds.Write("claims-more", PosFileClaiming(0x7FFFFFFF, spots));
    const Bytes b = PosFile(spots);
    seeds.Write("prefix", Bytes(b.begin(), b.begin() + 50));
    return seeds.Result();
}
