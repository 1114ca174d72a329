#pragma once
// em0600's spherical arena: its centre is the world origin, the player
// walks on the inside of the sphere of radius 60, the rollers keep their
// feet on 58.5. A point projected onto a sphere round the centre, and the
// up axis of an object there turned toward the centre. (em0400's arena
// has a centre of its own.)

#include "hw/math/HwMatrix.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

namespace ArenaSphere {

inline constexpr float kRadius = 60.0f;
inline constexpr float kRollerRadius = 58.5f;
inline constexpr float kPi = 3.1415927f;

inline const D3DXVECTOR4& ArenaCentre()
{
    static const D3DXVECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
    return centre;
}

// The squared distance of a point from the centre.
inline float DistanceSq(const D3DXVECTOR4& p)
{
    const D3DXVECTOR4& c = ArenaCentre();
    const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
    return dx * dx + dy * dy + dz * dz;
}

// The point on the sphere of `radius` along the line from the centre
// through p; p itself when it lies on the centre (no direction to take).
inline D3DXVECTOR4 Project(const D3DXVECTOR4& p, float radius)
{
    const D3DXVECTOR4& c = ArenaCentre();
    const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length < 1e-6f)
        return D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    const float s = radius / length;
    return D3DXVECTOR4(c.x + dx * s, c.y + dy * s, c.z + dz * s, 1.0f);
}

// The rotation `m` with its up axis (local +y) turned toward the centre
// from a point (rate 1, at most pi): what stands at p stands on the
// inside of the sphere. m unchanged at the centre.
inline D3DXMATRIX UpTowardCentre(const D3DXMATRIX& m, const D3DXVECTOR4& p)
{
    const D3DXVECTOR4& c = ArenaCentre();
    D3DXVECTOR3 to(c.x - p.x, c.y - p.y, c.z - p.z);
    const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    if (length < 1e-6f)
        return m;
    to = D3DXVECTOR3(to.x / length, to.y / length, to.z / length);
    const D3DXVECTOR3 up(m._21, m._22, m._23);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, up, to, D3DXVECTOR3(m._31, m._32, m._33), 1.0f, kPi);
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &m, &turn);
    out._41 = out._42 = out._43 = 0.0f;
    out._44 = 1.0f;
    return out;
}

} // namespace ArenaSphere
