// Seeds: room 0x400's zones (one starting disabled), an empty member, one
// whose count claims more records than it holds, and a short prefix.

#include "SeedWriter.h"
#include "fixtures/FallOutZoneWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const std::vector<FallOutZoneSpec> zones = {
        {1, {-100.0f, -50.0f, -100.0f}, {100.0f, -20.0f, 100.0f}, 0, 0},
        {10, {-60.0f, -90.0f, -200.0f}, {60.0f, -30.0f, -57.0f}, 3, 1},
        {14, {-60.0f, -90.0f, -57.0f}, {60.0f, -30.0f, 0.0f}, 2, 0},
    };
    const Bytes b = BuildFallOutZones(zones);
    seeds.Write("room", b);
    seeds.Write("empty", BuildFallOutZones({}));
    Bytes more = b;
    SetLE32(more, kFozCountAt, 0x7FFFFFFF);
    seeds.Write("claims-more", more);
    seeds.Write("prefix", Bytes(b.begin(), b.begin() + 50));
    return seeds.Result();
}
