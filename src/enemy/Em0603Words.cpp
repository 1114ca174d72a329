/*
 * Answers with a stored point when one is set, else computes one on a sphere round the object's
 * centre.
 */
#include "enemy/Em0603Words.h"

#include "obj/cGameObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBodyRadius = 20.0f;
constexpr float kHighestElevation = 1.2217305f; // 70 degrees
constexpr float kLowestElevation = -1.5707964f;

} // namespace

cEm0603Words& Em0603Words()
{
    static cEm0603Words words;
    return words;
}

D3DXVECTOR4 Em0603GetPointToward(const cGameObj& o, const D3DXVECTOR4& p)
{
    const cEm0603Words& w = Em0603Words();
    if (w.pointSet != 0)
        return w.pointToward;
    const D3DXVECTOR4& c = o.centre;
    const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
    const float flat = std::sqrt(dx * dx + dz * dz);
    // Without this, atan2(0, 0) would give 0 and the answer would lie 20 units along +z.
    if (flat == 0.0f && dy == 0.0f)
        return c;
    // For p straight above, 90 degrees becomes 70: about 18.8 up and 6.8 along +z.
    const float elevation = std::clamp(std::atan2(dy, flat), kLowestElevation, kHighestElevation);
    const float yaw = std::atan2(dx, dz);
    const float h = std::cos(elevation) * kBodyRadius;
    return D3DXVECTOR4(c.x + std::sin(yaw) * h, c.y + std::sin(elevation) * kBodyRadius, c.z + std::cos(yaw) * h, 1.0f);
}
