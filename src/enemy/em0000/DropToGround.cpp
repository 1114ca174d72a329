// em0000's drop to the ground for room scripts.

#include "enemy/em0000.h"

#include "hit/cColck.h"

namespace {

constexpr float kDropProbe = 1.0f;
constexpr float kDropGravityFactor = -10.0f;
constexpr std::int32_t kDropAction = 4;

} // namespace

void em0000::DropToGround()
{
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4 p = Position();
    const D3DXVECTOR4 from(p.x + r._21 * kDropProbe, p.y + r._22 * kDropProbe, p.z + r._23 * kDropProbe, 1.0f);
    const D3DXVECTOR4 to(p.x - r._21 * kDropProbe, p.y - r._22 * kDropProbe, p.z - r._23 * kDropProbe, 1.0f);
    groundFlag = 0;
    cColck& probe = ownerQuery();
    if (probe.TestSegment(from, to, 0, 0) != 0) {
        const D3DXVECTOR4 at = probe.Result().GetPos();
        Position() = D3DXVECTOR4(at.x, at.y, at.z, p.w);
        groundFlag = 1;
        SetGround(probe.Result());
    }
    velocity.y = kDropGravityFactor * gravity;
    SetAction(kModeNormal, kDropAction, 0, 0);
}
