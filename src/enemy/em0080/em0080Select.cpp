// The em0080's action selection: the choice by range, height, weapon set
// and countdowns on the object manager's two shared waits (claimed, never
// read and then started apart), and the small decisions around it: the
// surface escape, the fall test and the split test.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace em0080Select {

constexpr float kThirtyDegrees = 0.5235988f;
constexpr float kFortyFiveDegrees = 0.7853982f;
constexpr float kSameSurface = 0.7f;
constexpr float kWaitAExtension = 600.0f;
constexpr float kLongWait = 900.0f;
constexpr float kSplitRange = 150.0f;

float UpDot(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    return a._21 * b._21 + a._22 * b._22 + a._23 * b._23;
}

// The player's paired action runs (with any object).
bool PlayerPaired()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->ActionPartner() != nullptr;
}

} // namespace em0080Select

namespace se = em0080Select;
namespace sh = em0080Shared;

// em0080::SelectAction. In: mode (0 normal, 2 from the dodge and attacks:
// no second-wait test), the measurements of the frame, the shared waits.
// Out: 1 when it chose (once, in set 0, when it only restarted midWait),
// else 0; a missing player chooses nothing.
int em0080::SelectAction(int selectMode)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || player->IsRetired())
        return 0;
    const auto act = [this](std::int32_t n, std::int32_t p = 0) {
        SetAction(kModeNormal, n, 0, p);
        return 1;
    };
    if (engageAllowed == 0)
        return act(kActVanish);
    if (holdStill != 0 || hp <= 0)
        return action != kActStand ? act(kActStand) : 0;
    TryFall();
    if (se::PlayerPaired())
        return playerDistSq < 16.0f ? act(kActDodge, 1) : 0;
    const float apartSq = Hw::DistanceSq(player->Position(), Position());
    if (selectMode == 0 && se::UpDot(RotationMatrix(), player->RotationMatrix()) < se::kSameSurface) {
        attackWait = 180.0f;
        const D3DXVECTOR4 ownTop = sh::RootPoint(*this, 0.0f, 1.0f, 0.0f);
        const D3DXVECTOR4 playerTop = sh::RootPoint(*player, 0.0f, 1.0f, 0.0f);
        if (Hw::DistanceSq(ownTop, playerTop) < 25.0f)
            return act(kActDodge, 1);
        if (longWait > 0.0f || apartSq <= 100.0f || ObjManager::ClaimWaitA(se::kWaitAExtension) == 0)
            return 0;
        longWait = se::kLongWait;
        if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
            return weaponSet == 0 ? act(kActGunSweep) : 0;
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        return act(kActGroundWaves, r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0);
    }
    if (selectMode != 2 && timedStateActive == 0 && ObjManager::IsWaitBOver() == 0)
        return 0;
    if (longWait <= 0.0f && apartSq > 36.0f && IsInCameraCone() != 0 && ObjManager::IsWaitAOver() != 0) {
        const cPlayerView* view = MainPlayerView();
        const bool targeted = view != nullptr && (view->EnemyLink(0) == this || view->EnemyLink(1) == this);
        const bool low = hp < maxHp * 6 / 10;
        if (((!targeted && low) || forceSplit != 0) && CanSplit() != 0) {
            forceSplit = 0;
            return act(kActSplitCopy);
        }
        if (ObjManager::ClaimWaitA(se::kWaitAExtension) != 0) {
            longWait = se::kLongWait;
            if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
                const float r = gRandom.RangeFloat(0.0f, 1.0f);
                return act(kActGroundWaves, r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0);
            }
            if (gRandom.RangeInt(0, 10) >= 5 && playerDistSq > 36.0f)
                return act(kActWaveThrow);
            if (weaponSet == 0)
                return act(kActGunSweep);
        }
    }
    if (attackWait > 0.0f)
        return 0;
    if (lowHpSeen == 0 && hp < maxHp / 5)
        lowHpSeen = lowHpMode = 1;
    if (lowHpMode != 0 && tilted != 0 && RotationMatrix()._22 < -0.7f && IsInCameraCone() != 0)
        return act(kActLeapOff);
    if (weaponSetWait <= 0.0f && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
        weaponSetWait = se::kLongWait;
        const bool high = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f;
        switch (weaponSet) {
        case 1: return act(high ? kActSetZero : kActSetTwo);
        case 2: return act(high ? kActSetOne : kActSetZero);
        default: return act(high ? kActSetOne : kActSetTwo);
        }
    }
    // The second wait: started by the one chooser that found it over.
    const auto claimB = [selectMode] {
        if (selectMode == 2) {
            ObjManager::StartWaitB();
            return true;
        }
        return ObjManager::ClaimWaitB() != 0;
    };
    const float angle = std::fabs(WrapAngle(GetAngleToPos(player->Position()) - Angles().y));
    switch (weaponSet) {
    case 1:
        if (playerDistSq < 12.25f && angle < se::kThirtyDegrees) {
            if (playerDy > -1.0f && playerDy < 4.0f && gRandom.RangeFloat(0.0f, 1.0f) <= 0.5f)
                return claimB() ? act(kActRisingString) : 0;
            if (playerDyAbs < 1.5f)
                return claimB() ? act(kActSet1String) : 0;
        }
        if (playerDistSq > 25.0f && playerDistSq < 100.0f && midWait <= 0.0f) {
            if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
                midWait = 30.0f;
            } else if (IsInCameraCone() != 0 && claimB()) {
                midWait = 600.0f;
                return act(kActSet1Lunge);
            }
        }
        break;
    case 2:
        if (playerDistSq > 16.0f && playerDistSq < 100.0f && IsInCameraCone() != 0)
            return claimB() ? act(kActStringFinal) : 0;
        if (SlowMotionManager::IsRunning() == 0 && playerDistSq < 16.0f)
            return act(kActDodge, 1);
        break;
    default:
        if (playerDistSq < 6.25f && playerDyAbs < 1.5f && angle < se::kThirtyDegrees)
            return claimB() ? act(kActCloseString) : 0;
        if ((selectMode == 0 || selectMode == 2) && midWait <= 0.0f && playerDistSq > 12.25f && playerDistSq < 36.0f) {
            if (gRandom.RangeInt(0, 10) < 5 && selectMode == 0) {
                midWait = 30.0f;
                return 1;
            }
            if (claimB()) {
                midWait = 600.0f;
                return act(kActLungeString);
            }
        }
        break;
    }
    if (playerDistSq < 6.25f && playerDyAbs < 1.5f && angle > se::kFortyFiveDegrees)
        return claimB() ? act(kActBehindString) : 0;
    return 0;
}

// On a surface of flag 0x1000 (not the placement's bit 30): the fall (mode
// 1) or the vanish; upright it counts as mode 0.
int em0080::TrySurfaceEscape(int escapeMode)
{
    if (groundFlag == 0 || hp <= 0 || (spawnWordB & kNoEscapeBit) != 0 ||
        (groundQuery().Result().GetSurfaceFlags() & 0x1000u) == 0)
        return 0;
    if (RotationMatrix()._22 >= 0.7f)
        escapeMode = 0;
    SetAction(kModeNormal, escapeMode == 1 ? kActFall : kActVanish, 0, 0);
    return 1;
}

// Withdrawn, or long out of sight, on another surface or far from a player
// on the ground: the vanish to beside the player.
int em0080::TryFall()
{
    if (engageAllowed == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    }
    cGameObj* player = gPlayer;
    if (player == nullptr || !MainPlayerGrounded() || (spawnWordB & kNoEscapeBit) != 0)
        return 0;
    if (sightBlockedTime <= 180.0f && se::UpDot(RotationMatrix(), player->RotationMatrix()) >= se::kSameSurface &&
        Hw::DistanceSq(player->centre, Position()) <= 900.0f)
        return 0;
    SetAction(kModeNormal, kActVanish, 0, 0);
    return 1;
}

// Clones left, fewer than three em0080 near the player (the snapshot's
// count) and the shared spawn cooldown granted.
int em0080::CanSplit()
{
    if (cloneCount <= 0 || TargetManager::CountIdNearPlayer(kId, se::kSplitRange) >= 3)
        return 0;
    return TargetManager::TryCooldown();
}
