// The em0060's choices: the close and ranged attacks by distance, height,
// sight, the shared waits and the difficulty, the scene's hide and the
// landing on a marked surface.

#include "enemy/em0060.h"

#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

namespace em0060Decide {

// Picks the next action and starts it through SetAction; 1 means the choice is made, 0 leaves the
// running action alone. Decide tests its conditions by rank, from leaving the battle down to plain
// attacks, and turns to DecideRanged when a close strike is out of reach or the enemy is back at
// its home point. Both use the player distance and height that the frame code refreshes and the
// cooldowns it counts down.
constexpr int kHideBit = 4;
constexpr std::uint32_t kLandingSurface = 0x1000u;
constexpr float kMeleeCooldown = 900.0f;
constexpr float kRangedCooldown = 60.0f, kVolleyCooldown = 300.0f, kVolleyWait = 600.0f;
constexpr int kConeCalls = 45;
// Squared distances for 4, 5, 20 and 8 units. At 4.5 units (20.25) the player is too far for a
// close strike and too near for a ranged attack.
constexpr float kCloseSq = 16.0f, kRangedNearSq = 25.0f, kRangedFarSq = 400.0f, kRangedCloseSq = 64.0f;
constexpr float kHeightLow = -5.5f, kHeightHigh = 1.0f;
constexpr float kHomeSq = 9.0f;
constexpr float kPowerUpDamage = 1000.0f;

bool InHeight(float h)
{
    return h > kHeightLow && h < kHeightHigh;
}

} // namespace em0060Decide

namespace dc = em0060Decide;

int em0060::Difficulty()
{
    return gGameProgress.difficulty;
}

int em0060::PlayerEngaged() const
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->ActionPartner() != nullptr && view->ActionPartner() != this ? 1 : 0;
}

int em0060::CheckScriptHide()
{
    if (gPlayer == nullptr || !GameFlags::TestBit(dc::kHideBit))
        return 0;
    SetAction(kModeNormal, kActHide, 0, 0);
    return 1;
}

int em0060::CheckLandingSurface(int flag)
{
    if (airborne != 0 || hp < 1 || (surfaceQuery().Result().GetSurfaceFlags() & dc::kLandingSurface) == 0)
        return 0;
    // _22 is the vertical part of the body's up axis, so 0.7 is a tilt of about 45 degrees; 37
    // needs a steeper one.
    if (RotationMatrix()._22 >= 0.7f)
        flag = 0;
    SetAction(kModeNormal, flag == 1 ? 37 : kActVanish, 0, 0);
    return 1;
}

int em0060::Decide()
{
    const auto start = [this](int n) {
        SetAction(kModeNormal, n, 0, 0);
        return 1;
    };
    if (stayInBattle == 0)
        return start(kActVanish);
    if (CheckRelocate() != 0)
        return 1;
    if (PlayerEngaged() != 0)
        return action == kActIdle ? 0 : start(kActIdle);
    // Different tests set and clear this, so a player on one border doesn't flip it at every call.
    if (returningHome == 0 && IsPlayerOutsideHome() != 0)
        returningHome = 1;
    else if (returningHome != 0 && IsPlayerInTerritory() != 0)
        returningHome = 0;
    if (returningHome != 0) {
        if (Hw::DistanceSq(homePoint, Position()) <= dc::kHomeSq)
            return DecideRanged();
        return start(kActVanish);
    }
    if (dormant != 0)
        return 0;
    if (timedStateActive == 0 && CanEnterTimedState() != 0 && damageTotal >= dc::kPowerUpDamage)
        return start(kActPowerUp);
    if (PlayerEngaged() != 0 && playerDistSq < dc::kCloseSq)
        return start(kActGroundRest);
    if (ObjManager::IsWaitBOver() == 0 || playerVisible == 0 || meleeCooldown > 0.0f)
        return 0;
    // The wait is claimed, not read then started: of two enemies that find
    // it over on their workers only one strikes.
    if (playerDistSq < dc::kCloseSq && dc::InHeight(playerHeight)) {
        if (ObjManager::ClaimWaitB() == 0)
            return 0;
        // Set after the claim, so an enemy that loses the wait can try again at its next call.
        meleeCooldown = dc::kMeleeCooldown;
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        return start(r > 0.66f ? kActComboStrikeA : r > 0.33f ? kActStrikeB : kActStrikeA);
    }
    // A ranged attack from here also costs the melee cooldown, which then holds back both kinds at
    // the test above; one made at home doesn't.
    if (DecideRanged() == 0)
        return 0;
    meleeCooldown = dc::kMeleeCooldown;
    return 1;
}

int em0060::DecideRanged()
{
    if (ObjManager::IsWaitAOver() == 0 || gPlayer == nullptr || gPlayer->hp <= 0 || playerVisible == 0 ||
        playerDistSq < dc::kRangedNearSq || playerDistSq > dc::kRangedFarSq || rangedCooldown > 0.0f)
        return 0;
    // 46 calls in a row inside the cone are needed. A call outside it restarts the count, but one
    // stopped by the test above leaves it standing.
    coneTime = IsInCameraCone() != 0 ? coneTime + 1 : 0;
    if (coneTime <= dc::kConeCalls)
        return 0;
    // Set before the roll, so a failed roll costs 60 as well.
    rangedCooldown = dc::kRangedCooldown;
    const int d = Difficulty();
    const float chance = d == 2 ? 0.5f : d == 3 || d == 4 ? 1.0f : 0.25f;
    if (gRandom.RangeFloat(0.0f, 1.0f) > chance)
        return 0;
    if (dc::InHeight(playerHeight) && playerDistSq < dc::kRangedCloseSq && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        SetAction(kModeNormal, r > 0.66f ? kActLunge : r > 0.33f ? kActChargeBarrage : kActComboStrikeB, 0, 0);
        return 1;
    }
    const float r = gRandom.RangeFloat(0.0f, 1.0f);
    SetAction(kModeNormal, r > 0.66f ? kActHomingVolley : r > 0.33f ? kActAimedBurst : kActApproach, 0, 0);
    // Replaces the 60 set above; the close moves keep the 60 and leave the shared wait alone.
    rangedCooldown = dc::kVolleyCooldown;
    ObjManager::ExtendWaitA(dc::kVolleyWait);
    return 1;
}
