/*
 * Lands a flyer on the ground beneath it and lifts it toward the player's height. GroundStep works
 * through one cFlyerGround that the caller keeps between calls: last call's grounded value widens
 * this call's probe, and a landing zeroes the drift that decides whether the next call probes at
 * all. RiseToPlayer keeps no state and moves the position directly.
 */
#include "gimmick/gm05/FlyerSteps.h"

#include "gimmick/gm05/EnemyShapedFrame.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"

namespace {

constexpr float kFlyerSteepY = 0.7f;
constexpr std::uint32_t kFlyerSteepFlags = 0x500;
constexpr std::uint32_t kFlyerSlideFlag = 0x2000;
constexpr std::uint32_t kFlyerAllSteep = 0x80000;
constexpr float kFlyerTurnRate = 0.1f, kFlyerTurnLimit = 0.017453292f;
constexpr float kFlyerRiseRate = 0.1f;

} // namespace

int GroundStep(cEnemyShapedFrame& flyer, cColck* query, cFlyerGround& ground)
{
    if ((flyer.flags.load() & cObj::kFlagBackground) == 0 || !(flyer.timeScale > 0.0f))
        return 0;
    // Runs before the early returns, so a rising flyer or one without a query still turns onto its
    // contact.
    const bool aligned = TurnUpOntoContact(flyer);
    const bool rising = ground.drift.y > 0.0f;
    const bool wasGrounded = ground.grounded != 0;
    // Cleared after wasGrounded is taken, so each return of 0 below leaves the flyer airborne.
    ground.grounded = 0;
    if (rising || query == nullptr)
        return 0;
    const float depth = ground.physics != 0 && wasGrounded ? kGroundSnapDepth : 0.0f;
    if (GroundSnap(flyer, *query, flyer.previousPosition, wasGrounded, depth, 0) == 0)
        return 0;
    ground.drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, ground.drift.w);
    ground.grounded = 1;
    cColckResult& hit = query->Result();
    flyer.SetGround(hit);
    const D3DXVECTOR4 n = hit.GetNormal();
    const std::uint32_t surface = hit.GetSurfaceFlags();
    // A sliding surface or a turn already made by the contact ends the landing here, with tilted
    // left as it was.
    if ((surface & kFlyerSlideFlag) != 0 || aligned)
        return 1;
    const bool steep = n.y < kFlyerSteepY || (ground.steepByFlags && (surface & kFlyerSteepFlags) != 0) ||
                       GameFlags::Test(ObjFlags::kAppWord, kFlyerAllSteep);
    if (steep) {
        flyer.TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), kFlyerTurnRate, kFlyerTurnLimit);
    } else {
        flyer.TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), kFlyerTurnRate, kFlyerTurnLimit);
        ground.tilted = 0;
    }
    return 1;
}

void RiseToPlayer(cEnemyShapedFrame& flyer, float followHeight)
{
    if (gPlayer == nullptr)
        return;
    const float above = flyer.ToObjectFrame(gPlayer->Position()).y;
    // With the player 20 above, followHeight 5 and time scale 1 the step is 2.5; a negative sum
    // lowers the flyer.
    const float step = kFlyerRiseRate * flyer.timeScale * (above + followHeight);
    const D3DXMATRIX& r = flyer.RotationMatrix();
    D3DXVECTOR4& p = flyer.Position();
    p.x += r._21 * step;
    p.y += r._22 * step;
    p.z += r._23 * step;
}
