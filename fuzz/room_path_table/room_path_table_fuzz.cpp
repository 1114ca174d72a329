// A room's creature path member: any bytes as "path.rpt", every (key, path)
// of the table looked up and walked, and the room store's copy of each.

#include "obj/RoomPathTable.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kRoom = 0x110;
    // A copy of exactly the input, so a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    RoomPathTable table;
    float sum = static_cast<float>(table.Bind(bytes.data(), bytes.size()));
    RoomPaths::Reset();
    const bool attached = RoomPaths::Attach(kRoom, bytes.data(), bytes.size());
    std::vector<D3DXVECTOR4> copy;
    const std::uint32_t key = table.Key();
    for (std::uint32_t path = 0; path <= static_cast<std::uint32_t>(table.PathCount()) + 1; ++path) {
        const D3DXVECTOR4* points = nullptr;
        const int n = table.Find(key, path, &points);
        for (int i = 0; i < n; ++i)
            sum += points[i].x + points[i].y + points[i].z + points[i].w;
        if (attached)
            sum += static_cast<float>(RoomPaths::Load(key, path, &copy));
        for (const D3DXVECTOR4& p : copy)
            sum += p.x;
    }
    const D3DXVECTOR4* none = nullptr;
    sum += static_cast<float>(table.Find(key ^ 1u, 1, &none));
    RoomPaths::Reset();
    volatile float sink = sum;
    (void)sink;
    return 0;
}
