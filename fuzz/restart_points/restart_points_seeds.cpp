// Seeds: a room's points, one bound to an object's bone, an empty member,
// one whose count claims more records than it holds, and a short prefix.

#include "SeedWriter.h"
#include "fixtures/RestartPointWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const std::vector<RestartPointSpec> points = {
        {1, 0x210, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {10, 0x210, {12.5f, -1.0f, 4.0f}, {0.0f, 1.571f, 0.0f}},
        {11, 0x211, {1.0f, 2.0f, 3.0f}, {0.2f, -3.0f, 0.1f}, 0x50010, 3, 2},
    };
    const Bytes b = BuildRestartPoints(points);
    seeds.Write("room", b);
    seeds.Write("empty", BuildRestartPoints({}));
    Bytes more = b;
    SetLE32(more, kRspCountAt, 0x7FFFFFFF);
    seeds.Write("claims-more", more);
    seeds.Write("prefix", Bytes(b.begin(), b.begin() + 50));
    return seeds.Result();
}
