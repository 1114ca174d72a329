// A room's fall-out zone member from the game data: any bytes as the
// member, every zone read, keys switched off and on, and a few points
// tested against the zones.

#include "scene/RestartPoints.h"
#include "scene/RoomZoneSet.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kRoom = 0x400;
    // A copy of exactly the input, so a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    cFallOutZoneSet set;
    std::uint64_t sum = static_cast<std::uint64_t>(set.Bind(bytes.data(), bytes.size()));
    cFallOutZone z;
    for (int i = 0; i < set.Count() + 2; ++i)
        if (set.At(i, &z))
            sum += static_cast<std::uint64_t>(z.key) + z.flags + static_cast<std::uint64_t>(set.IsDisabled(i));
    const D3DXVECTOR3 points[] = {{0, 0, 0}, {1.0e9f, -1.0e9f, 3.0f}, {-57.0f, -9.0f, -120.0f}};
    RoomZoneSet::Reset();
    if (RoomZoneSet::Attach(kRoom, bytes.data(), bytes.size())) {
        if (set.At(0, &z)) {
            RoomZoneSet::DisableZone(z.key, kRoom);
            sum += static_cast<std::uint64_t>(RoomZoneSet::IsZoneEnabled(z.key, kRoom));
            RoomZoneSet::EnableZone(z.key, kRoom);
        }
        for (const D3DXVECTOR3& p : points) {
            std::int32_t key = 0;
            cRestartPoint r;
            sum += static_cast<std::uint64_t>(RoomZoneSet::FindFallRestart(p, kRoom, &key, &r));
            sum += static_cast<std::uint64_t>(set.FindAt(p, nullptr) + 1);
        }
    }
    RoomZoneSet::Reset();
    volatile std::uint64_t sink = sum;
    (void)sink;
    return 0;
}
