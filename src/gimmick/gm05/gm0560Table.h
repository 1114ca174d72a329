#pragma once
// The approaching objects gm0560-gm0569 by id: their spacing along Z, the
// base of their body's offset and its reduction, their ring's radius and
// angle and their attack radius (the lead object gm0560 has only a spacing
// and reads 0 elsewhere), and what follows from them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace gm0560_table {

inline constexpr std::uint32_t kFirstId = 0x50560, kLastId = 0x50569;
inline constexpr int kRows = 10;

struct cRow {
    float spacing;     // A
    float offsetBase;  // B
    float ringRadius;  // C
    float reduction;   // b
    float ringAngle;   // radians
    float attackRadius;
};

inline constexpr std::array<cRow, kRows> kRowsById = {{
    {2200.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {785.0f, 35.0f, 65.0f, 30.0f, 1.7453292f, 35.0f},
    {600.0f, 50.0f, 100.0f, 15.0f, -0.8726646f, 50.0f},
    {800.0f, 50.0f, 50.0f, 25.0f, 0.5235988f, 50.0f},
    {1025.0f, 40.0f, 40.0f, 25.0f, -2.6179938f, 40.0f},
    {925.0f, 275.0f, 210.0f, 25.0f, 2.4434609f, 275.0f},
    {750.0f, 250.0f, 100.0f, 20.0f, 0.0f, 250.0f},
    {575.0f, 100.0f, 100.0f, 20.0f, 2.0943951f, 100.0f},
    {500.0f, 75.0f, 75.0f, 15.0f, 3.1415927f, 75.0f},
    {825.0f, 25.0f, 45.0f, 10.0f, -2.0943951f, 25.0f},
}};

// The row of an id (the lead's for an id outside the range).
constexpr const cRow& RowOf(std::uint32_t id)
{
    return id >= kFirstId && id <= kLastId ? kRowsById[id - kFirstId] : kRowsById[0];
}

// The start depth: the spacings of this id and every higher one.
constexpr float StartDepth(std::uint32_t id)
{
    if (id < kFirstId || id > kLastId)
        return 0.0f;
    float d = 0.0f;
    for (std::uint32_t n = id; n <= kLastId; ++n)
        d += kRowsById[n - kFirstId].spacing;
    return d;
}

// The origin's radius on the ring; 0 for the lead.
constexpr float OriginRadius(std::uint32_t id)
{
    return id > kFirstId && id <= kLastId ? RowOf(id).ringRadius - 10.0f : 0.0f;
}

// The body's offset by the difficulty (below 0 unchanged, 0-1 x1.5, 2
// x1.2, 3-4 unchanged); 0 for the lead.
constexpr float BodyOffset(std::uint32_t id, int difficulty)
{
    if (id <= kFirstId || id > kLastId)
        return 0.0f;
    const float r = RowOf(id).offsetBase - RowOf(id).reduction;
    if (difficulty == 0 || difficulty == 1)
        return r * 1.5f;
    if (difficulty == 2)
        return r * 1.2f;
    return r;
}

static_assert(StartDepth(kLastId) == 825.0f && StartDepth(kFirstId) == 8985.0f);

} // namespace gm0560_table
