// A position-jump member from the game data: any bytes as the member, then
// every read over the table, by index and by id.

#include "player/PosJumpTable.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input, so a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    PosJumpTable table;
    table.Set(bytes.data(), bytes.size());
    std::uint64_t sum = table.Count();
    PosJumpSpot s;
    D3DXVECTOR4 p, a;
    for (std::uint32_t i = 0; i < table.Count() + 2 && i < 4096; ++i) {
        if (table.Read(i, &s))
            sum += s.id + s.value + static_cast<std::uint64_t>(s.position.x != 0.0f);
        sum += table.Name(i).size();
        table.GetEntry(i, &p, &a);
        std::uint32_t value = 0;
        sum += static_cast<std::uint64_t>(table.FindEntry(static_cast<int>(i), &p, &a, &value));
    }
    volatile std::uint64_t sink = sum;
    (void)sink;
    return 0;
}
