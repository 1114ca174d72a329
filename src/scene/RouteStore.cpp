/*
 * Answers queries about one room's routes straight from the attached file's bytes, of which it
 * keeps only a pointer. Attach checks the header and that the offset list fits; a route's own
 * offset and point count are checked by Route at each lookup, before a point is read. The file
 * must therefore stay in memory until Detach or Reset.
 */
#include "scene/RouteStore.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"

#include <cstring>

namespace RouteStore {

namespace {

using ByteLoad::InRange;
using ByteLoad::LE32;
using ByteLoad::LEF32;

struct cSlot {
    int room = -1;
    const std::uint8_t* file = nullptr;
    std::size_t size = 0;
    std::size_t list = 0;
    std::uint32_t count = 0;
};
cSlot gSlot;

// Offset of the route's count word and its point count, or false.
bool Route(int room, int route, std::size_t* at, std::uint32_t* points)
{
    if (gSlot.room == -1 || gSlot.room != room || route < 0 || std::uint32_t(route) >= gSlot.count)
        return false;
    const std::size_t r = LE32(gSlot.file + gSlot.list + std::size_t(route) * 4);
    if (r == 0 || !InRange(r, kPointsAt, gSlot.size))
        return false;
    const std::uint32_t n = LE32(gSlot.file + r);
    // Dividing the bytes left keeps a huge count from overflowing a product: with size 100 and r =
    // 32, 52 bytes remain, so 3 points pass and 4 fail.
    if ((gSlot.size - r - kPointsAt) / kPointSize < n)
        return false;
    *at = r;
    *points = n;
    return true;
}

D3DXVECTOR3 PointAt(std::size_t route, std::uint32_t i)
{
    const std::uint8_t* p = gSlot.file + route + kPointsAt + std::size_t(i) * kPointSize;
    return {LEF32(p), LEF32(p + 4), LEF32(p + 8)};
}

} // namespace

void Reset()
{
    gSlot = cSlot{};
}

int Attach(int room, const void* file, std::size_t size)
{
    // The held room itself is refused too; its Detach must come first.
    if (gSlot.room != -1)
        return 0;
    const auto* p = static_cast<const std::uint8_t*>(file);
    if (p == nullptr || size < kHeaderSize || std::memcmp(p, "rtp", 4) != 0 || LE32(p + 4) != 0) {
        HwDebugPrint("RouteStore: room %03x: not a route file\n", room);
        return 0;
    }
    const std::uint32_t count = LE32(p + 8);
    const std::size_t list = LE32(p + 12);
    // The 64-bit product cannot wrap; in 32 bits a count of 0x40000000 would give 0 and pass.
    if (!InRange(list, std::uint64_t(count) * 4, size)) {
        HwDebugPrint("RouteStore: room %03x: %u routes past the file's end\n", room, count);
        return 0;
    }
    gSlot = cSlot{room, p, size, list, count};
    return 1;
}

void Detach(int room)
{
    if (gSlot.room != -1 && gSlot.room == room)
        gSlot = cSlot{};
}

int GetRoutePointCount(int room, int route)
{
    std::size_t at = 0;
    std::uint32_t n = 0;
    return Route(room, route, &at, &n) ? static_cast<int>(n) : 0;
}

const std::uint8_t* GetRoutePoints(int room, int route)
{
    std::size_t at = 0;
    std::uint32_t n = 0;
    return Route(room, route, &at, &n) && n > 0 ? gSlot.file + at + kPointsAt : nullptr;
}

D3DXVECTOR3 GetRoutePoint(int room, int route, int i)
{
    std::size_t at = 0;
    std::uint32_t n = 0;
    // The origin can also be a real point, so a caller that must tell a miss apart asks
    // GetRoutePointCount first.
    if (!Route(room, route, &at, &n) || i < 0 || std::uint32_t(i) >= n)
        return {0, 0, 0};
    return PointAt(at, static_cast<std::uint32_t>(i));
}

float FindNearestOnRoute(D3DXVECTOR3* out, const D3DXVECTOR3& position, int room, int route)
{
    std::size_t at = 0;
    std::uint32_t n = 0;
    float best = kNothingTested;
    bool tested = false;
    if (!Route(room, route, &at, &n))
        return best;
    D3DXVECTOR3 nearest;
    // Written as i + 1 < n because n - 1 would wrap for an empty route; a single point gives no
    // segment.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        D3DXVECTOR3 c;
        const float d = Hw::PointSegmentDistance(position, PointAt(at, i), PointAt(at, i + 1), &c);
        // The first segment is taken whatever its distance, so a lone segment 12000.0 away returns
        // 12000.0, not kNothingTested.
        if (!tested || d < best) {
            best = d;
            nearest = c;
            tested = true;
        }
    }
    if (tested && out != nullptr)
        *out = nearest;
    return best;
}

} // namespace RouteStore
