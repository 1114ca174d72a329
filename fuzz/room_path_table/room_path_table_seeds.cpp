// Seeds: two loops of table 0x110, a table of one empty path, one whose
// point count claims more than it holds, one with bytes after its last
// path, and a short prefix.

#include "SeedWriter.h"
#include "fixtures/RoomPathWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    const Bytes b = BuildRoomPaths(0x110, {RoomPathLoop(0.0f, 0.0f, 10.0f, 6.0f, 6), RoomPathLoop(0.0f, 0.0f, -10.0f, 4.0f, 5)});
    seeds.Write("loops", b);
    seeds.Write("empty-path", BuildRoomPaths(7, {{}}));
    Bytes more = b;
    SetLE(more, kRptFirstPathAt, 0x7FFFFFFF, 4);
    seeds.Write("claims-more", more);
    Bytes tail = b;
    tail.push_back(0);
    seeds.Write("tail", tail);
    seeds.Write("prefix", Bytes(b.begin(), b.begin() + 30));
    return seeds.Result();
}
