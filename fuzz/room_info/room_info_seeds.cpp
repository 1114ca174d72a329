// Seeds: room information files of the fixture writer.

#include "SeedWriter.h"
#include "fixtures/RoomInfoWriter.h"

#include <string>

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    using fixtures::RoomInfoRecord;
    seeds.Write("empty", fixtures::BuildRoomInfo({}));
    seeds.Write("two", fixtures::BuildRoomInfo({{0x1e0, 0, "debug tools room", "corner trigger"},
                                                {0x100, 0, "demo area", "walk and tour"}}));
    // Texts that fill their fields, without a terminating zero.
    seeds.Write("full", fixtures::BuildRoomInfo({{1, 2, std::string(64, 'a'), std::string(32, 'b')}}));
    seeds.Write("counted-past", fixtures::BuildRoomInfo({{3, 4, "x", "y"}}, 3));
    return seeds.Result();
}
