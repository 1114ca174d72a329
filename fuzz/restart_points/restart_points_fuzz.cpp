// A room's restart point member from the game data: any bytes as the
// member, then every record read, points looked up by number and room, and
// the pose of each point the member holds.

#include "scene/RestartPoints.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kRoom = 0x210;
    // A copy of exactly the input, so a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    cRestartPointSet set;
    std::uint64_t sum = static_cast<std::uint64_t>(set.Bind(bytes.data(), bytes.size()));
    cRestartPoint p;
    for (int i = 0; i < set.Count() + 2 && i < 4096; ++i)
        if (set.At(i, &p))
            sum += static_cast<std::uint64_t>(p.number) + p.objectId + static_cast<std::uint64_t>(p.bone);
    RestartPoints::Reset();
    if (RestartPoints::Attach(kRoom, bytes.data(), bytes.size())) {
        D3DXVECTOR4 position, angles;
        D3DXMATRIX matrix;
        for (int i = 0; i < set.Count() && i < 64; ++i)
            if (set.At(i, &p))
                sum += static_cast<std::uint64_t>(RoomGetCheckpoint(&position, &angles, &matrix, p.number, p.room));
        sum += static_cast<std::uint64_t>(RestartPoints::Find(-1, kRoom, &p));
    }
    RestartPoints::Reset();
    volatile std::uint64_t sink = sum;
    (void)sink;
    return 0;
}
