// The em0060's hover between fights: the pause in the air (4), the setting
// off (5) and the turn around (12), and the drift and hover services its
// actions share.

#include "enemy/em0060.h"
#include "enemy/em0060/em0060Shared.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace em0060Hover {

constexpr float kHoverStep = 0.01f, kHoverMax = 0.1f, kHoverDamp = 0.05f;
constexpr float kFacingAway = 2.3561945f;

} // namespace em0060Hover

namespace hv = em0060Hover;

void em0060::Damp(float k)
{
    const float f = 1.0f - timeScale * k;
    driftVelocity.x *= f;
    driftVelocity.y *= f;
    driftVelocity.z *= f;
    driftVelocity.w *= f;
}

void em0060::Drift()
{
    Position() = Position() + D3DXVECTOR4(driftVelocity.x, driftVelocity.y, driftVelocity.z, 0.0f) * timeScale;
}

// Up along the body's axis when the short probe below meets something,
// else toward the player's height plus offset (a unit either way is near
// enough); at most 0.1 a frame, damped.
void em0060::HoverToPlayerHeight(float offset)
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& root = Root().world;
    const float step = hv::kHoverStep * timeScale;
    if (ColQueryThreadTestSegment(em0060Shared::PointOf(root, 0.0f, 1.0f, 0.0f),
                                  em0060Shared::PointOf(root, 0.0f, -1.5f, 0.0f), 0, 0, &colOwner) != 0) {
        hoverSpeed += step;
    } else {
        const D3DXMATRIX& inv = InverseRotationMatrix();
        const float playerY = em0060Shared::PointOf(inv, gPlayer->Position().x, gPlayer->Position().y,
                                                    gPlayer->Position().z).y;
        const float ownY = em0060Shared::PointOf(inv, Position().x, Position().y, Position().z).y;
        const float d = playerY + offset - ownY;
        if (d > 1.0f)
            hoverSpeed += step;
        else if (d < -1.0f)
            hoverSpeed -= step;
    }
    hoverSpeed = std::clamp(hoverSpeed, -hv::kHoverMax, hv::kHoverMax) * (1.0f - hv::kHoverDamp * timeScale);
    const D3DXVECTOR4 up = em0060Shared::Through(D3DXVECTOR4(0.0f, hoverSpeed, 0.0f, 0.0f), root);
    Position() = Position() + up * timeScale;
}

int em0060::FacingAway()
{
    if (gPlayer == nullptr)
        return 0;
    return std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y)) > hv::kFacingAway ? 1 : 0;
}

int em0060::BeyondSpacing(float k) const
{
    const float r = std::sqrt(spacingSq) + k;
    return r * r < playerDistSq ? 1 : 0;
}

// 4 and 5: the same body, pausing (003, then 6) or setting off (002, then 7).
void em0060::ActHoverPause()
{
    gravityOn = 0;
    const bool pause = action == kActHoverPause;
    if (step == 0) {
        PlayMotion(pause ? 3 : 2, 20.0f, 0, true);
        step = 1;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, pause ? kActIdle : kActStrafe, 0, 0);
    } else {
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    Damp(0.01f);
    Drift();
    HoverToPlayerHeight(2.5f);
    TurnToPlayer(0.02f, 0.034906585f);
}

void em0060::ActTurnAround()
{
    gravityOn = 0;
    if (step == 0) {
        PlayMotion(23, 10.0f, 0, true);
        step = 1;
    }
    if (motion.Update() != 0) {
        driftVelocity = em0060Shared::Through(D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f), Root().world);
        driftVelocity.w = 1.0f;
        SetAction(kModeNormal, kActStrafe, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
