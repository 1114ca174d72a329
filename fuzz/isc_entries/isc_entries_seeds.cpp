// Seeds: "isc" members from the room layer tests' writer.

#include "SeedWriter.h"
#include "obj/roomlayer/IscWriter.h"

using isc_test::BuildIsc;
using isc_test::IscRecord;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("two", BuildIsc({{0, 0, 0, 0x12345678, {0x101, 0x102}}, {0, 0, 0, 0, {0x200}}}));
    seeds.Write("one", BuildIsc({{0, 0, 0, 0x00030000, {0x300}}}));
    std::vector<IscRecord> nine(3);
    for (std::size_t i = 0; i < nine.size(); ++i)
        nine[i].roomIds = {1, 2, 3, 4, 5, 6, 7, 8, static_cast<std::uint32_t>(0x100 + i)};
    seeds.Write("nine-ids", BuildIsc(nine));
    // Lists reached through the optional offsets: the first record's volumes.
    seeds.Write("with-lists", BuildIsc({{0, 12 + 64 * 2, 12 + 64 * 2 + 32, 0, {0x10}}, {0, 0, 0, 0, {0x20}}}));
    return seeds.Result();
}
