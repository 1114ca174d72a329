// em1000's dispatch: the two tables of 67 actions, the set-up by level, the
// decision layer (Decide, TrySummon, TryChainSummon, the warp back and the
// footing check), the idle checks of actions 0, 1, 9, 10 and 11.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000Shared.h"

#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "player/TrialWords.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em1000Decide {

// Chooses em1000's next action. Dispatch pairs a check and an exec by action number; the idle
// checks call Decide, which tries its rules from top to bottom and takes the first that fits. The
// rules read the player relation that Update measures before Dispatch, the waits that BeginFrame
// counts down and the waits ObjManager keeps. Decide and its Try helpers return 1 once they have
// acted, and the caller must then stop, because the action it was checking may be gone.
struct cLevel {
    int firstAction, hp, strongHp, gauge;
};
// Indexed by level. Level 0 opens on action 8, ActPose in the exec table; the others open on 0,
// ActStand.
constexpr cLevel kLevels[7] = {
    {8, 5000, 5000, 1},  {0, 10000, 10000, 2}, {0, 25000, 25000, 3}, {0, 50000, 50000, 4},
    {0, 5000, 10000, 1}, {0, 5000, 10000, 1},  {0, 5000, 10000, 1},
};

float Roll()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

// Without a view the player counts as grounded, so the rules against an airborne player stay off.
bool PlayerGrounded()
{
    const cPlayerView* view = MainPlayerView();
    return view == nullptr || view->IsGrounded() != 0;
}

} // namespace em1000Decide

namespace de = em1000Decide;
namespace sh = em1000Shared;

using E = em1000;

// Check entries: the idle-side checks, those of the movement, the defences,
// the strings, the reactions and the ride.
constinit const E::Handler E::ActionCheckTable[kActionCount] = {
    &E::CheckStand, &E::CheckWalk, &E::CheckJump, &E::CheckFall, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckBackFlip, &E::CheckNone, &E::CheckCounter, &E::CheckDeflect, &E::CheckCompanionRun, &E::CheckNone,
    &E::CheckRecoilDecide, &E::CheckKickString, &E::CheckRecoilDecide, &E::CheckRecoilDecide, &E::CheckRecoilOnly,
    &E::CheckLauncher, &E::CheckAirString, &E::CheckDiveDown, &E::CheckDiveSlant, &E::CheckRecoilOnly,
    &E::CheckNone, &E::CheckNone, &E::CheckGrab, &E::CheckRecoilDecide, &E::CheckRecoilDecide,
    &E::CheckRecoilDecide, &E::CheckSummonAtPlayer, &E::CheckSummonAtPlayer, &E::CheckSummonAtPlayer,
    &E::CheckSummonAtPlayer, &E::CheckRecoilOnly, &E::CheckRecoilOnly, &E::CheckRecoilOnly, &E::CheckRecoilOnly,
    &E::CheckRecoilOnly, &E::CheckSummonAtPlayer, &E::CheckRecoilOnly, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckKnocked, &E::CheckKnocked, &E::CheckNone, &E::CheckBlown,
    &E::CheckFallDamage, &E::CheckNone, &E::CheckNone, &E::CheckSit, &E::CheckRideTurn, &E::CheckRideOn,
    &E::CheckRideOnly, &E::CheckRideJump, &E::CheckRideOnly, &E::CheckRideOnly, &E::CheckRideOnly,
    &E::CheckRideOnly, &E::CheckRideOnly, &E::CheckLinked348, &E::CheckLinked350, &E::CheckNone, &E::CheckNone,
};

// Exec entries: stance, defences, companion form, strings, barrages,
// strikes, reactions, the swing, the ride, the linked halves and the deaths.
constinit const E::Handler E::ActionExecTable[kActionCount] = {
    &E::ActStand, &E::ActWalk, &E::ActJump, &E::ActFall, &E::ActLand, &E::ActLeaveSteep, &E::ActDodge,
    &E::ActBackFlip, &E::ActPose, &E::ActCounter, &E::ActDeflect, &E::ActCompanionRun, &E::ActCompanionBack,
    &E::ActHandString, &E::ActKickString, &E::ActDashHand, &E::ActHeldKick, &E::ActRisingHand, &E::ActLauncher,
    &E::ActAirString, &E::ActDiveDown, &E::ActDiveSlant, &E::ActThreeKick, &E::ActBarrage, &E::ActBarrageAir,
    &E::ActGrab, &E::ActSword, &E::ActSword2, &E::ActSwordFinisher, &E::ActSummonAtPlayer, &E::ActSummonAtPlayer,
    &E::ActSummonAtPlayer, &E::ActSummonAtPlayer, &E::ActSummonAtSelf, &E::ActSummonAtSelf, &E::ActSummonAtSelf,
    &E::ActSummonAtSelf, &E::ActSummonAtSelf, &E::ActLowHpSpecial, &E::ActScriptedSpecial, &E::ActRecoil,
    &E::ActStunned, &E::ActFlinch, &E::ActFlinch, &E::ActAirFlinch, &E::ActAirFlinch, &E::ActKnocked,
    &E::ActKnocked, &E::ActKnocked, &E::ActBlown, &E::ActFallDamage, &E::ActCaught, &E::ActSwung, &E::ActSit,
    &E::ActRideTurn, &E::ActRideOn, &E::ActBrake, &E::ActRideJump, &E::ActRideLand, &E::ActSaddleStrike,
    &E::ActSaddleShot, &E::ActTurnStrike, &E::ActThrownOnBike, &E::ActLinked348, &E::ActLinked350, &E::ActDeath,
    &E::ActForcedDeath,
};

void em1000::Dispatch()
{
    ObjActionTable<em1000, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em1000& e) {
        ObjLogFirstEntry("em1000", e.enteredActions, static_cast<int>(e.serial), e.action);
        // The attacks and the recoil raise the word every frame they run.
        if (e.action >= kActHandString && e.action <= kActRecoil)
            e.attackingWord = 1;
    });
}

// The parameter comes before the step here, the reverse of SetAction's order: Start(kActGrab, 0,
// 8) enters the grab at step 8.
void em1000::Start(int n, int parameter, int atStep)
{
    SetAction(kModeNormal, n, atStep, parameter);
}

// em1000::SetUpByLevel. In: level, kind, the player's trial-strength word
// (levels 4-6: double hit points and drop). Out: hit points, gauge, drop,
// first action.
void em1000::SetUpByLevel()
{
    // A level outside 0-6 uses row 0 and the flat drop of 1000.
    const int l = level >= 0 && level <= 6 ? static_cast<int>(level) : 0;
    const de::cLevel& row = de::kLevels[l];
    int points = row.hp;
    gaugeBars = row.gauge;
    // Levels 4, 5 and 6 drop 1000, 2000 and 3000; with the trial-strength word set, level 6 gives
    // 6000.
    currencyAmount = l >= 4 ? 1000 * (l - 3) : 1000;
    if (l >= 4 && PlayerTrial::GetStrength() != 0) {
        points *= 2;
        currencyAmount *= 2;
    }
    // Comes after the doubling and overwrites the points, so for kind 3 the trial word doubles
    // only the drop.
    if (l >= 4 && Kind() == 3) {
        points = 50000;
        gaugeBars = 5;
    }
    if (IsSpecialGameMode() != 0)
        points = 2000;
    SetHp(points, points);
    useOwnClock = 1;
    PlayMotion(sh::kIdleMotion, 0.0f, true);
    motion.Update();
    UpdateMatrices();
    timedStateEnable = 1;
    Start(row.firstAction);
}

// The unsigned turn from its facing to the player's centre, in radians about world y: 0 is
// straight ahead. Facing along +z with the player along +x it gives about 1.57. Without a player
// it gives 0, which reads as ahead.
float em1000::PlayerAngle()
{
    if (gPlayer == nullptr)
        return 0.0f;
    const float to = std::atan2(gPlayer->centre.x - Position().x, gPlayer->centre.z - Position().z);
    return std::fabs(WrapAngle(Angles().y - to));
}

// The dot product of the two up axes: 1 when both stand the same way up, 0 at a right angle, -1
// when opposed. The 0.7 used by the callers is about 45 degrees, so a smaller value means they
// stand on differently turned surfaces.
float em1000::UpDot()
{
    if (gPlayer == nullptr)
        return 1.0f;
    const D3DXMATRIX& a = RotationMatrix();
    const D3DXMATRIX& b = gPlayer->RotationMatrix();
    return a._21 * b._21 + a._22 * b._22 + a._23 * b._23;
}

int em1000::PlayMotion(const char* name, float blend, bool loop)
{
    // Read when the motion starts, so a timed state that begins later changes the next motion, not
    // the one playing.
    const bool strong = Difficulty() >= 3 || timedStateActive != 0;
    constexpr std::uint32_t kLoopFlag = 1;
    return sh::kMotionSet.Play(motion, name, strong, blend, timeScale, loop ? kLoopFlag : 0);
}

void em1000::EndAction()
{
    // Update zeroes stunTimer after the dispatch, so a stun must be set anew to be seen here.
    if (stunTimer > 0.0f)
        Start(kActStunned);
    else
        Start(groundFlag != 0 ? kActStand : kActFall);
}

// em1000::Decide(kind): 1 when it started an action (or chose to wait), 0
// when the running action goes on.
int em1000::Decide(int kind)
{
    // kind tells who asks: 0 from standing, walking, the deflection and the dodge, 2 from the
    // counter, 3 from the companion run. This test also covers the later uses of gPlayer.
    if (gPlayer == nullptr)
        return 0;
    // Renewed while the script has control, so the rules below the holdOffTime test wait another
    // 60 frames after it lets go.
    if (sh::ScriptControl()) {
        holdOffTime = 60.0f;
        return 0;
    }
    if (hp <= 0) {
        if (action != kActStand) {
            Start(kActStand);
            return 1;
        }
        return 0;
    }
    // A linked player is not attacked; em1000 only steps away when nearer than 4 units.
    if (sh::PlayerLinked()) {
        if (playerDistSq < 16.0f) {
            Start(kActDodge, 1);
            return 1;
        }
        return 0;
    }
    // Ahead of the attack rules, so that em1000 recovers its place before it picks a strike.
    if (TryWarpBack() != 0 || CheckFooting() != 0)
        return 1;
    const bool grabAllowed = true;
    const float angle = PlayerAngle();
    // Within 3.5 units across, 1.5 in height and kDeg30 to either side.
    const bool closeFront = playerDistSq < 12.25f && playerDyAbs < 1.5f && angle < sh::kDeg30;
    // One roll splits the choice: launcher half the time, the kick and hand strings a quarter
    // each; 0.3 gives the kick. StartWaitB then holds back the rules behind the IsWaitBOver test.
    const auto chooseString = [this] {
        const float r = de::Roll();
        Start(r > 0.5f ? kActLauncher : r > 0.25f ? kActKickString : kActHandString);
        ObjManager::StartWaitB();
    };
    // With wp0132 the run ends only in a strike at close range, and 0 lets it go on. Without it
    // kind 3 goes through the general rules.
    if (kind == 3 && wp0132Obj.Get() != nullptr) {
        if (!closeFront)
            return 0;
        if (Difficulty() >= 3 && de::Roll() > 0.5f)
            chooseString();
        else {
            Start(de::Roll() > 0.5f ? kActSword2 : kActSword);
            ObjManager::StartWaitB();
        }
        return 1;
    }
    if (InRoom510Corner() != 0) {
        Start(kActRoomStrike);
        return 1;
    }
    if (PlayerInRoom510Corner() != 0 && playerDistSq < 64.0f && TrySummon() != 0)
        return 1;
    // The two stand on differently turned surfaces. This branch always returns, so no rule below
    // it runs, and the renewed holdOffTime keeps most attacks back for 180 frames after they share
    // a surface again.
    if (kind == 0 && UpDot() < 0.7f) {
        holdOffTime = 180.0f;
        // Measured in all three axes: playerDistSq leaves out the height in em1000's frame, which
        // can be most of the gap when it is tilted.
        const D3DXVECTOR4 delta = gPlayer->Position() - Position();
        if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z < 25.0f) {
            Start(kActDodge, 1);
            return 1;
        }
        // Level 0 only poses here, at most once per 1800 frames. CheckStand has the matching test
        // that keeps it from walking.
        if (level == 0) {
            if (poseWait <= 0.0f) {
                poseWait = 1800.0f;
                Start(kActPose);
                return 1;
            }
            return 0;
        }
        if (level == 4)
            return 0;
        if (barrageWait <= 0.0f) {
            if (playerDistSq > 36.0f) {
                barrageWait = 300.0f;
                Start(kActBarrage);
                return 1;
            }
            if (TrySummon() != 0)
                return 1;
        }
        // playerDy is along em1000's own up axis, so on a wall this means the player is well out
        // from the wall, not higher in the world.
        if ((playerDistSq < 36.0f || gPlayer->RotationMatrix()._22 > 0.7f) && playerDy > 1.5f) {
            Start(kActJump);
            return 1;
        }
        return TryJumpOverObstacle();
    }
    // The cooldown runs only while specialArmed is set, and OnPlayerEnterAction350 sets
    // specialBlocked, which shuts this rule.
    if (specialArmed != 0 && gm0507Cooldown <= 0.0f && specialBlocked == 0) {
        Start(kActScriptedSpecial);
        return 1;
    }
    const D3DXVECTOR4 toCentre = gPlayer->centre - Position();
    const float dist3Sq = toCentre.x * toCentre.x + toCentre.y * toCentre.y + toCentre.z * toCentre.z;
    if (level != 0 && level != 4 && barrageWait <= 0.0f && dist3Sq > 100.0f && IsInCameraCone() != 0) {
        barrageWait = 300.0f;
        // The run needs a companion and a player less than 0.5 above. While retreatTimer runs,
        // half the rolls still give the barrage; once it is out, the run is certain. Both share
        // barrageWait.
        if (companion.Get() == nullptr || (de::Roll() <= 0.5f && retreatTimer > 0.0f) || playerDy >= 0.5f)
            Start(kActBarrage);
        else
            Start(kActCompanionRun);
        return 1;
    }
    // The dodge, the warp and the far attacks above ignore this wait; everything below respects
    // it.
    if (holdOffTime > 0.0f)
        return 0;
    // Under a fifth of the hit points: with 10000, 1999 passes and 2000 does not. lowHpDropDone
    // lets it happen once.
    if (lowHpDropDone == 0 && hp * 5 < maxHp) {
        lowHpDrop = lowHpDropDone = 1;
    }
    // An up axis below -0.7 means it hangs nearly upside down, so the jump brings it off the
    // ceiling.
    if (lowHpDrop != 0 && tilted != 0 && RotationMatrix()._22 < -0.7f && IsInCameraCone() != 0) {
        Start(kActJump);
        return 1;
    }
    if (groundFlag != 0 && !de::PlayerGrounded()) {
        if (playerDistSq < 25.0f) {
            // Under 2.5 units it always dodges; from there to 5 the roll picks the dodge or the
            // jump.
            if (de::Roll() > 0.5f || playerDistSq < 6.25f)
                Start(kActDodge, 1);
            else
                Start(kActJump);
            return 1;
        }
        if (playerDy > 2.0f) {
            if (attackWait <= 0.0f && IsInCameraCone() != 0 && TrySummon() != 0)
                return 1;
            if (playerDistSq < 64.0f && de::Roll() > 0.5f) {
                Start(kActAirString);
                return 1;
            }
            // Needs its own wait and the shared wait A to be over, then extends wait A as well.
            if (barrageWait <= 0.0f && ObjManager::IsWaitAOver() != 0) {
                barrageWait = 300.0f;
                ObjManager::ExtendWaitA(300.0f);
                Start(kActBarrage);
                return 1;
            }
        }
    }
    if (TryJumpOverObstacle() != 0)
        return 1;
    // The rules below need em1000 in the camera cone. The timed state lifts the shared wait B, but
    // not the cone.
    if (IsInCameraCone() == 0 || (timedStateActive == 0 && ObjManager::IsWaitBOver() == 0))
        return 0;
    if (closeFront) {
        chooseString();
        return 1;
    }
    if (grabAllowed && grabWait <= 0.0f && playerDistSq < 25.0f && playerDyAbs < 1.5f && angle < sh::kDeg30) {
        bool may = false;
        // Level 1 grabs only when the up axes differ by more than about 8 degrees (UpDot under
        // 0.99). Levels 0 and 4 leave may false and never grab.
        if (level == 1)
            may = playerDistSq < 16.0f && playerDyAbs < 0.5f && UpDot() < 0.99f;
        else if (level == 2 || level == 3 || level == 5 || level == 6)
            may = playerDistSq < 16.0f && playerDyAbs < 0.5f;
        if (may) {
            if (de::Roll() > 0.5f) {
                grabWait = 1800.0f;
                Start(kActGrab);
                ObjManager::StartWaitB();
                return 1;
            }
            // A lost roll also costs a wait; without it the roll would repeat every frame and soon
            // succeed.
            grabWait = 300.0f;
        }
    }
    if ((kind == 0 || kind == 2) && attackWait <= 0.0f && IsInCameraCone() != 0) {
        if (playerDistSq > 12.25f && playerDistSq < 36.0f) {
            // Returns 1 without starting anything: a deliberate pause of 30 frames. CheckStand
            // takes it as decided and does not start the walk.
            if (kind == 0 && de::Roll() < 0.5f) {
                attackWait = 30.0f;
                return 1;
            }
            const float r = de::Roll();
            // Three near-equal shares: 0.5 gives the jump. A player more than 2 above replaces the
            // pick with the held kick.
            int n = r > 0.66f ? kActAirString : r > 0.33f ? kActJump : kActDashHand;
            if (playerDy > 2.0f)
                n = kActHeldKick;
            Start(n);
            ObjManager::StartWaitB();
            attackWait = 600.0f;
            return 1;
        }
        // At half the hit points or less, 5000 of 10000 included.
        if (level != 0 && level != 4 && grabAllowed && lowHpSpecialWait <= 0.0f && hp * 2 <= maxHp &&
            playerDistSq < 16.0f && playerDyAbs < 0.5f) {
            lowHpSpecialWait = 900.0f;
            Start(kActLowHpSpecial);
            return 1;
        }
        if (TrySummon() != 0)
            return 1;
    }
    if (playerDistSq < 6.25f && playerDyAbs < 1.5f && angle > sh::kDeg30) {
        if (de::Roll() > 0.5f) {
            Start(22);
            ObjManager::StartWaitB();
            return 1;
        }
        // During slow motion the lost roll starts nothing, and the running action goes on.
        if (SlowMotionManager::IsRunning() == 0) {
            Start(kActDodge, 1);
            return 1;
        }
    }
    return 0;
}

// One of the summoned strikes 29-37; never at levels 0 and 4.
int em1000::TrySummon()
{
    if (IsInCameraCone() == 0 || level == 0 || level == 4)
        return 0;
    // The last two are out of order: index 7 is 37 and index 8 is 36. Level 2 rolls no higher than
    // 7, so 36 is left to levels 3 and 6.
    constexpr int kActions[9] = {29, 30, 31, 32, 33, 34, 35, 37, 36};
    int n = 0;
    if (playerDistSq > 16.0f) {
        const float r = de::Roll();
        // Equal quarters for 29-32, the strikes at the player; the roll below may replace m with
        // one of 33-37, which run ActSummonAtSelf.
        int m = r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0;
        // This branch is already beyond 4 units, so wide means nearer than 12.
        const bool wide = playerDistSq > 9.0f && playerDistSq < 144.0f;
        if (Kind() != 3 && extraAttacksOff == 0 && wide && (level == 2 || level == 3 || level == 6) &&
            de::Roll() > 0.5f) {
            const float s = de::Roll();
            if (level == 2)
                m = s > 0.75f ? 7 : s > 0.5f ? 6 : s > 0.25f ? 5 : 4;
            else
                m = s > 0.8f ? 8 : s > 0.6f ? 7 : s > 0.4f ? 6 : s > 0.2f ? 5 : 4;
        }
        n = kActions[m];
    } else {
        n = de::Roll() > 0.5f ? 32 : 30;
    }
    // The waits are set here and not by the callers; a return of 0 leaves them untouched.
    Start(n);
    ObjManager::StartWaitB();
    attackWait = 600.0f;
    return 1;
}

// Another strike from the Checks of 29-33 (the parameter counts the chain).
int em1000::TryChainSummon()
{
    if (gPlayer == nullptr || (level != 2 && level != 3 && level != 6))
        return 0;
    // The first strike is followed by a second on half the rolls, the second by a third only for
    // kind 3, and a third by none.
    const int chain = parameter;
    if (chain == 0) {
        if (de::Roll() <= 0.5f)
            return 0;
    } else if (chain == 1) {
        if (Kind() != 3 || de::Roll() <= 0.5f)
            return 0;
    } else {
        return 0;
    }
    const float r = de::Roll();
    int m = r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0;
    // Against an airborne player 30 becomes 32, which then takes half the rolls.
    if (m == 1 && !de::PlayerGrounded())
        m = 3;
    Start(29 + m, chain + 1);
    attackWait = 600.0f;
    return 1;
}

// Back to 4 units above a player hidden too long or too far.
int em1000::TryWarpBack()
{
    // PostUpdate renews warpHoldTime during scripts and events, so no warp comes until 60 frames
    // after them.
    if (gPlayer == nullptr || !de::PlayerGrounded() || warpHoldTime > 0.0f)
        return 0;
    const D3DXVECTOR4 d = gPlayer->Position() - Position();
    const float distSq = d.x * d.x + d.y * d.y + d.z * d.z;
    const float far = rideObj.Get() != nullptr ? 40000.0f : 10000.0f;
    // Nearer than 20 units it never warps: hidden for 200 frames at 15 units it stays, at 25 it
    // warps. Distance alone is enough beyond 100 units, or 200 on the bike.
    if (!((hiddenTime > 180.0f || distSq > far) && distSq > 400.0f))
        return 0;
    WarpAndFall();
    // 57 is ActRideJump in the exec table, so a rider comes down with its bike.
    Start(rideObj.Get() != nullptr ? 57 : kActFall);
    return 1;
}

void em1000::WarpAndFall()
{
    WarpAbovePlayer();
    // Replaces whatever speed it had: SnapToGround does not land it while it rises. No action is
    // started here, so the caller must choose one.
    velocity = D3DXVECTOR4(0.0f, -0.2f, 0.0f, 1.0f);
    warpFallTime = 60.0f;
}

// On a void surface (flag 0x1000), the body contact not holding it, it
// leaves: upright by the warp to the player and a fall, else by 5.
int em1000::CheckFooting()
{
    if (groundFlag == 0 || hp <= 0 || contact.IsTouching())
        return 0;
    if ((groundQuery().Result().GetSurfaceFlags() & 0x1000u) == 0)
        return 0;
    if (RotationMatrix()._22 >= 0.7f) {
        WarpAndFall();
        Start(kActFall);
        return 1;
    }
    Start(kActLeaveSteep);
    return 1;
}

// ---- idle checks

void em1000::CheckStand()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0 || sh::ScriptControl())
        return;
    if (CheckFooting() != 0 || Decide(0) != 0 || sh::PlayerLinked())
        return;
    if (UpDot() < 0.7f && level == 0)
        return;
    // Reached only when Decide did nothing; it closes in until 2.5 units away.
    if (playerDistSq > 6.25f)
        Start(kActWalk);
    else if (groundFlag == 0)
        Start(kActFall);
}

// The moving actions' common leave: off a void surface, into a stun, or
// to its end once the player is gone. Whether it left.
bool em1000::LeftMoving()
{
    if (CheckFooting() != 0)
        return true;
    if (stunTimer > 0.0f) {
        Start(kActStunned);
        return true;
    }
    if (gPlayer == nullptr || gPlayer->hp <= 0) {
        EndAction();
        return true;
    }
    return false;
}

void em1000::CheckWalk()
{
    if (LeftMoving())
        return;
    // Coming from beyond 6 units leaves 120 frames of hold-off, so a quick approach to within 5
    // ends in the pose. Between 5 and 6 neither rule applies.
    if (level == 0 || level == 4) {
        if (holdOffTime > 0.0f && playerDistSq < 25.0f) {
            Start(kActPose);
            return;
        }
        if (playerDistSq > 36.0f)
            holdOffTime = 120.0f;
    }
    Decide(0);
}

void em1000::CheckCounter()
{
    // ActCounter sets the timer at step 0; before that it still holds the last action's value.
    if (step < 1 || actionTimer > 0.0f)
        return;
    // If Decide finds nothing the counter goes on, and the next check rolls again.
    if (de::Roll() > 0.5f)
        Start(kActDodge, 1);
    else
        Decide(2);
}

void em1000::CheckDeflect()
{
    // holdTime grows only while ActDeflect raises holdRequest each frame, so this asks for more
    // than 60 frames of unbroken deflection.
    if (step < 1 || holdTime <= 60.0f || UpDot() <= 0.7f)
        return;
    if (Decide(0) != 0 || playerDistSq <= 12.25f)
        return;
    if (playerDistSq < 25.0f)
        Start(kActRisingHand);
    else
        Start(de::Roll() > 0.5f ? kActAirString : kActHeldKick);
}

void em1000::CheckCompanionRun()
{
    if (LeftMoving())
        return;
    // Step 3 is the run itself, so the change motion before it is not cut short.
    if (step >= 3)
        Decide(3);
}
