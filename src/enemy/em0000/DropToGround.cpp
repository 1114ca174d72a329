// em0000's drop to the ground for room scripts.

#include "enemy/em0000.h"

#include "hit/cColck.h"
#include "obj/GroundHelpers.h"

namespace {

constexpr float kDropDepth = 1.0f;
constexpr float kDropGravityFactor = -10.0f;
constexpr std::int32_t kDropAction = 4;

} // namespace

void em0000::DropToGround()
{
    const D3DXVECTOR4 p = Position();
    groundFlag = 0;
    cColck& probe = ownerQuery();
    // Straight along the up axis, onto ground up to a unit above or below.
    if (GroundSnap(*this, probe, p, true, kDropDepth) != 0) {
        groundFlag = 1;
        SetGround(probe.Result());
    }
    velocity.y = kDropGravityFactor * gravity;
    SetAction(kModeNormal, kDropAction, 0, 0);
}
