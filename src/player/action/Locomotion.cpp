// Actions 3-7: walk, the two strafing gaits under lock-on, the run and the
// skate turnaround.

#include "player/action/MoveWords.h"
#include "player/action/SlotShooting.h"
#include "player/action/kick8/Kick8Set.h"

#include "effectobj/et0022.h"
#include "state/StateFlags.h"
#include "gimmick/GimmickRiderHooks.h"
#include "hw/math/HwAngle.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "esp/EspCallEffect.h"

#include <algorithm>
#include <cmath>

using namespace move_words;

namespace {

// Drives the player's movement on the ground: the walk (3), the strafes with small (4) and large
// (5) hand weapons, the run (6) and the turnaround (7). A Check method picks the next action from
// the stick, the lock-on and the ground, while an Exec method advances step, turns the player and
// applies the root motion. The two strafes share their exit test, target choice and tail, and keep
// the sector in word 0. Timers are reused with other meanings by each action. mSkateRunTime lasts
// across the run and the turnaround, so a skater can turn back without losing it.
constexpr int kFlagStop = 133;
constexpr float kStrafeRelease = 8.0f;
constexpr float kStrafeStand = 4.0f;
constexpr float kSectorLock = 10.0f;
constexpr float kQuarter = 0.7853982f;
constexpr float kThreeQuarter = 2.3561945f;
constexpr float kStrafeTurnSmall = 0.09916667f;
constexpr float kStrafeTurnLarge = 0.06666667f;
constexpr float kStandTurnRate = 0.1f;
constexpr float kStandTurnStep = 0.2617994f;
// Added once per frame and not scaled by timeScale. A rate left at 0.5 by wading needs 60 frames
// on dry ground to come back to 1.0.
constexpr float kRunBuild = 1.0f / 120.0f;
constexpr float kRunBlocked = 0.0125f;
constexpr float kSlowRunRate = 1.5f;
constexpr float kRunSlowFrames = 4.0f;
constexpr float kSkateTurnRate = 0.1f;
constexpr float kSkateTurnStep = 0.17453292f;
constexpr float kStallMove = 0.05f;
constexpr float kLeanDead = 0.0017453292f;
constexpr float kLeanScale = 38.197186f;
constexpr float kTurnaroundLock = 15.0f;
constexpr float kSkateBoost = 180.0f;
constexpr int kShootButton = 2;
constexpr std::uint32_t kSkateBank = 0x30005;
constexpr int kTurnaroundEffect = 6;

// Replaces the rate instead of multiplying it, so calling it each frame on its own result does not
// shrink the speed further. In water deeper than 0.5 and up to 1.5 the rate is 1.5 minus the
// depth, but at least 0.5: depth 0.7 gives 0.8, depth 1.2 gives 0.5. Outside that band the rate
// passes through unchanged. The status request comes last and forces 0.5 whatever the depth.
float Wading(const pl0000& p, float rate)
{
    if (p.mInWater != 0 && p.mWaterDepth > 0.5f && p.mWaterDepth <= 1.5f)
        rate = std::max(1.5f - p.mWaterDepth, 0.5f);
    if (p.mStatusHit[pl0000::kStatusA].request != 0)
        rate = 0.5f;
    return rate;
}

// A held lock leads to a strafe only outside the special mode and when the player is not a gimmick
// partner. The walk and the run both ask this before they switch.
bool StrafeLock(const pl0000& p) { return p.mLockOnHeld != 0 && p.mSpecialModeActive == 0 && !p.IsGimmickPartner(); }

int StrafeAction(const pl0000& p) { return pl0000::IsLargeHandWeapon(p.HandCode()) ? 5 : 4; }

// The first et0022 piece is asked to have the pieces placed, with the
// player's yaw.
void TellBarrier(pl0000& p)
{
    et0022::RequestPlace(p.mEt0022Pair[0], p.Angles().y);
}

// The wrapped difference between the heading to the target and the stick.
float StrafeAngle(pl0000& p) { return WrapAngle(p.targetAngle - p.stick.mStickYaw); }

// Strafe 4's sector from the current one.
int NextSmallSector(int s, float a)
{
    // Each sector keeps more than its own quarter, so a stick near a border does not flip the gait
    // back and forth. Sector 0 holds from -135 to 45 degrees and sector 1 from -45 to 135, so an
    // angle of 0.5 leaves either one as it is. Sectors 2 and 3 overlap in the same way around the
    // half turn: at 3.0 both stay.
    switch (s) {
    case 0:
        return a < -kThreeQuarter ? 3 : a > kQuarter && a <= kThreeQuarter ? 1 : a > kThreeQuarter ? 2 : 0;
    case 1:
        return a > kThreeQuarter ? 2 : a >= -kThreeQuarter && a < -kQuarter ? 0 : a < -kThreeQuarter ? 3 : 1;
    case 2:
        return a > 0.0f && a < kQuarter ? 1 : a > -kQuarter && a <= 0.0f ? 0 : a > -kThreeQuarter && a <= -kQuarter ? 3 : 2;
    case 3:
        return a > -kQuarter && a < 0.0f ? 0 : a >= 0.0f && a < kQuarter ? 1 : a >= kQuarter && a < kThreeQuarter ? 2 : 3;
    // From standing there is no sector to keep, so the sign of the angle decides, and beyond 135
    // degrees one of the rear sectors is taken: 0.5 gives 1, -0.5 gives 0, 2.5 gives 3 and -2.5
    // gives 2.
    default: {
        int n = a > 0.0f ? 1 : 0;
        if (a < -kThreeQuarter)
            n = 2;
        if (a > kThreeQuarter)
            n = 3;
        return n;
    }
    }
}

// Depends on the angle alone, with no memory of the sector before. Within 45 degrees of the target
// heading is 0, beyond 135 degrees is 1, and the sign splits the rest: 1.0 gives 2, -1.0 gives 3.
// The border angles themselves count as sideways.
int LargeSector(float a)
{
    if (std::fabs(a) < kQuarter)
        return 0;
    if (std::fabs(a) > kThreeQuarter)
        return 1;
    return a >= 0.0f ? 2 : 3;
}

// For the companion costume part: the run did not move or faces away
// from its target yaw.
void RunStalled(pl0000& p)
{
    // Only horizontal travel since previousPosition counts, and less than 0.05 is a stall: 0.03 on
    // both axes gives 0.0018, below the squared limit of 0.0025.
    const D3DXVECTOR4 moved(p.Position().x - p.previousPosition.x, 0.0f, p.Position().z - p.previousPosition.z, 0.0f);
    if (p.mCompanionPart != nullptr && (moved.x * moved.x + moved.z * moved.z < kStallMove * kStallMove ||
                                        std::fabs(WrapAngle(p.Angles().y - p.targetAngle)) > kTurnStep))
        p.frame.moves.mRunStalled = 1;
}

// The two groups divide the sectors differently for each strafe. In strafe 4, sectors 0 and 1 face
// along the stick and 2 and 3 away from it; in strafe 5, 0 and 1 are ahead and back, and 2 and 3
// are the sides. A change between the groups calls for a bridging motion.
bool ForwardGroup(int s) { return s == 0 || s == 1; }
bool SideGroup(int s) { return s == 2 || s == 3; }

} // namespace

void pl0000::CheckWalk()
{
    if (CheckWalls() != 0 || CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckPitFall() != 0 ||
        CheckFallStart() != 0)
        return;
    if (IsStateFlag(kFlagStop) != 0) {
        EndAction(0);
        return;
    }
    if (stick.mStickMag2 >= kKeepWalk) {
        // A changed weapon set enters the action anew even when it stays a walk, because the
        // motion is picked in step 0 and would otherwise still be the one for the old weapon.
        if (WeaponSetChanged()) {
            SetPlayerAction(kModeNormal, StrafeLock(*this) ? StrafeAction(*this) : 3, 0, 0);
            return;
        }
        if (StrafeLock(*this)) {
            SetPlayerAction(kModeNormal, StrafeAction(*this), 0, 0);
            return;
        }
        // This comes after the strafe test, so a held lock still leads into a strafe while the
        // block is on; without the lock the player goes to idle.
        if ((mControlBlock & kLocomotionHeld) != 0) {
            SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
            return;
        }
        // A player with a partner hold stays at walking pace however far the stick is pushed.
        if (stick.mStickMag2 > kStartRun && !HasPartnerHold())
            SetPlayerAction(kModeNormal, 6, 0, 0);
        return;
    }
    if (FootCode() == kSkateCode)
        SetPlayerAction(kModeNormal, kActionIdle, 18, 0);
    else
        EndAction(0);
}

// The steps come in pairs, an even one that starts a motion and an odd one that runs it: 0 and 1
// for the plain walk, 2 and 3 carrying, 4 and 5 with a partner, 6 to 9 on skates, where 6 and 7
// are the start and 8 and 9 the glide that follows.
void pl0000::ExecWalk()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagFreeMove = f.walk = f.mFlagMarkB = f.mNeutralMove = f.mFlagMoving = f.cameraFree = 1;
    f.mGait = 2;
    mComboTarget = nullptr;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The lock target sets the heading outside the special mode. With the lock held but no target,
    // neither branch runs and the old target angle stays; the stick steers only when the lock is
    // free or the special mode is on.
    if (mSpecialModeActive == 0) {
        if (auto* target = dynamic_cast<cGameObj*>(mLockTarget)) {
            D3DXVECTOR4 at;
            target->GetTargetPos(&at);
            SetTargetAngleToPos(at);
        } else if (mLockOnHeld == 0) {
            FaceStickDirection();
        }
    } else {
        FaceStickDirection();
    }
    TurnToTargetAngle(kTurnRate, kTurnStep);
    mMoveSpeedScale = Wading(*this, mMoveSpeedScale);
    // The step is only ever raised here, so picking something up in step 1 moves to 2 and starts
    // the carry motion, while a carry already in step 3 is not restarted. The skate start is
    // reached only from a fresh step 0.
    if (IsCarrying() && step < 2)
        step = 2;
    else if (HasPartnerHold() && step < 4)
        step = 4;
    else if (FootCode() == kSkateCode && step == 0)
        step = 6;
    bool skipTail = false;
    switch (step) {
    case 0: {
        mAttackTarget = nullptr;
        const bool gun = GetSlotWeaponKind(0) == 2 || GetSlotWeaponKind(0) == 3;
        if (gun)
            PlayActionMotion(kGun, 0x031, 0, 10.0f, 0.0f, 0);
        else
            PlayActionMotion(kOwn, mLockOnHeld != 0 ? 0x01c : 0x001, 0, 10.0f, 0.0f, 0);
        mMgStep = mMgPattern = 0;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        UpdateActionMotion();
        break;
    case 2:
        PlayCarryMotion(*this, 1, 0, 10.0f, 0, 1);
        mSkateRunTime = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        UpdateActionMotion();
        break;
    case 4: {
        // With no partner pointer the test is false and the gm0189 pack is used.
        const bool b = mPartner != nullptr && mPartner->objId == 0x5018a;
        PlayActionMotion(b ? "gm018a.dat" : "gm0189.dat", b ? 0x068 : 0x06b, 0, 10.0f, 0.0f, 0);
        step = 5;
        [[fallthrough]];
    }
    case 5:
        UpdateActionMotion();
        break;
    case 6:
        PlayActionMotion(kSkate, 0x077, 0, 10.0f, 0.0f, 0);
        step = 7;
        [[fallthrough]];
    case 7:
        f.mFootAimActive = 1;
        // The start motion is over, so this frame applies no root motion from it; the glide motion
        // is started by step 8 on the next frame.
        if (UpdateActionMotion() != 0) {
            step = 8;
            skipTail = true;
        }
        break;
    case 8:
        PlayActionMotion(kSkate, 0x078, 0, 10.0f, 0.0f, 0);
        step = 9;
        [[fallthrough]];
    case 9:
        f.mFootAimActive = 1;
        UpdateActionMotion();
        break;
    default:
        step = 0;
        break;
    }
    if (!skipTail) {
        TellBarrier(*this);
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // The forward push exists only on frames where the skate motion raises flag 6. On the others
    // the local velocity stays at the zero set above.
    if (step >= 6 && step <= 9 && motion.seq.TestFlagA(6) != 0) {
        mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.05f, 1.0f);
        f.mFlagSkateGlide = f.mFlagSkateStep = 1;
    }
    ApplyLocalVelocity(0.95f);
}

namespace {

// The check of both strafes: released 8 frames (strafe 4 shoots from the
// stance then), or the lock gone: walk, run or idle.
void CheckStrafeExit(pl0000& p, bool shoots)
{
    if (p.CheckWalls() != 0 || p.CheckCommonTransitions(1) != 0 || p.CheckJumpEvadeInput() != 0 ||
        p.CheckPitFall() != 0 || p.CheckFallStart() != 0)
        return;
    // kA is the time the stick has been let go, counted by StrafeTail, so a short release while
    // changing direction does not drop the strafe.
    if (p.stick.mStickMag2 < kKeepWalk && Timer(p, kA) >= kStrafeRelease) {
        // With the shoot button still down, strafe 4 goes on to action 2 with parameter 1 instead
        // of ending, unless the challenge rule forbids shots.
        if (shoots && p.IsButtonDown(kShootButton) != 0 && !(p.challenge.mChallengeActive != 0 && p.challenge.mChallengeRule2 != 0))
            p.SetPlayerAction(pl0000::kModeNormal, 2, 0, 1);
        else
            p.EndAction(0);
        return;
    }
    // Past this point the lock is gone or the special mode has begun. The stick then picks the
    // walk or the run, with the same limit for partners as in CheckWalk.
    if (p.LockHeld() && p.mSpecialModeActive == 0)
        return;
    if ((p.mControlBlock & kLocomotionHeld) != 0)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionIdle, 0, 0);
    else if (p.stick.mStickMag2 <= kStartRun || p.HasPartnerHold())
        p.SetPlayerAction(pl0000::kModeNormal, 3, 0, 0);
    else
        p.SetPlayerAction(pl0000::kModeNormal, 6, 0, 0);
}

} // namespace

// Only this strafe asks for the shooting exit; CheckStrafeLarge passes false, so letting go of the
// stick there leads straight to EndAction.
void pl0000::CheckStrafe() { CheckStrafeExit(*this, true); }

namespace {

// The strafes' target: before step 1 TurnForAttack, afterwards the lock
// target, the heading to the attack target.
void StrafeTarget(pl0000& p)
{
    // In step 0 the target is chosen anew. Later the lock target takes over whenever there is one,
    // and TurnForAttack is the fallback for a target that has been lost.
    if (p.step < 1) {
        p.TurnForAttack(0);
    } else {
        if (p.mLockTarget != nullptr)
            p.mAttackTarget = p.mLockTarget;
        if (p.mAttackTarget == nullptr)
            p.TurnForAttack(0);
    }
    if (auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget)) {
        D3DXVECTOR4 at;
        target->GetTargetPos(&at);
        p.SetTargetAngleToPos(at);
    }
    // Raised to at least 2 on each frame the lock is held; a longer time already running is kept.
    if (p.mLockOnHeld != 0)
        p.mStanceLinger = std::max(p.mStanceLinger, 2.0f);
}

// The strafes' tail: the release and sector-lock timers, wading, the
// facing (in step 1 along the stick turned by the sector's offset, or
// toward the target standing; else toward the target), the root motion.
void StrafeTail(pl0000& p, const float (&offsets)[4])
{
    // Any full push sets the release time back to zero. It grows by timeScale, so slowed time also
    // stretches the release limits measured against it.
    if (p.stick.mStickMag2 >= kPushed)
        SetTimer(p, kA, 0.0f);
    else
        SetTimer(p, kA, Timer(p, kA) + p.timeScale);
    CountDown(p, kB);
    p.mMoveSpeedScale = Wading(p, p.mMoveSpeedScale);
    const int sector = Word(p, 0);
    float& yaw = p.Angles().y;
    // In step 1 the yaw is set outright, with no smoothing, so that the gait and the stick agree.
    // With the target at heading 0 and the stick at 3.0, a standing player gets sector 2 of strafe
    // 4; its offset of pi gives 6.14, wrapped to -0.14, so he backs away while nearly facing the
    // target. With the stick released in a moving sector the yaw is left as it is.
    if (p.step == 1) {
        if (sector == 4)
            yaw = ApproachAngle(yaw, p.targetAngle, kStandTurnRate, kStandTurnStep);
        else if (p.stick.mStickMag2 >= kPushed && sector >= 0 && sector < 4)
            yaw = WrapAngle(p.stick.mStickYaw + offsets[sector]);
    } else {
        // In the entry and bridging steps the player turns toward the target, with a step limit of
        // a half turn.
        yaw = ApproachAngle(yaw, p.targetAngle, kTurnRate, Hw::kPi);
    }
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
}

// The arm that aims in a strafe sector: the second hand for sectors 1 and 3.
int StrafeArm(int sector) { return sector == 1 || sector == 3 ? 1 : 0; }
// An arena rule that forbids shooting.
bool ChallengeHoldsShots(const pl0000& p) { return p.challenge.mChallengeActive != 0 && p.challenge.mChallengeRule2 != 0; }
constexpr float kStrafeAimYaw = 2.3561945f;
constexpr float kStrafeAimPitch = 1.0471976f;

} // namespace

// pl0000::ExecStrafe. In: the stick against the heading to the target,
// the sector and its lock. Out: the gait motion of the sector, the facing
// along the stick.
void pl0000::ExecStrafe()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagStrafe = f.mFlagAimPose = f.mFlagSlotAimPost = f.mFlagMoving = f.mNeutralMove = f.cameraFree = 1;
    f.mGait = 2;
    mTargetsValid = 1;
    mHoldPose = 0;
    StrafeTarget(*this);
    int sector = Word(*this, 0);
    switch (step) {
    case 0: {
        // Parameter 0 or 2 marks a real entry, and it is set to 1 afterwards. Step 0 also runs
        // after each sector change, and without this mark it would throw away the new sector and
        // reset the shooting timers and words.
        const bool first = parameter == 0 || parameter == 2;
        if (first) {
            // Without a target the present facing becomes the target angle, so the turning code
            // does not swing the player toward an old heading.
            if (mAttackTarget == nullptr)
                targetAngle = Angles().y;
            // Parameter 0 holds the standing sector for 10 frames before the stick may change it;
            // parameter 2 lets the stick act at once.
            SetTimer(*this, kB, parameter == 0 ? kSectorLock : 0.0f);
            sector = 4;
            SetWord(*this, 0, 4);
            SetTimer(*this, kC, 6.0f);
            for (int t : {kShotCooldown, kFollowUpA, kFollowUpB, kAutoFire})
                SetTimer(*this, t, 0.0f);
            SetWord(*this, kShotCount, 0);
            SetWord(*this, kAimStarted, 1);
            SetWord(*this, kShotPending, IsButtonDown(kShootButton) != 0 && !ChallengeHoldsShots(*this) ? 1 : 0);
            parameter = 1;
        }
        f.mSlotAimSet = 1;
        // The aim is started again at each sector change, because the sector decides which arm
        // aims.
        ClearSlotAims();
        StartSlotAim(StrafeArm(sector), 4.0f, 0.0f, 0.0f, kStrafeAimYaw, kStrafeAimPitch);
        static constexpr int kGaits[4] = {0x01c, 0x021, 0x01d, 0x022};
        const float blend = first ? 10.0f : 3.0f;
        if (sector >= 0 && sector < 4)
            PlayActionMotion(kOwn, kGaits[sector], 0, blend, 0.0f, 0);
        else
            PlayActionMotion(kOwn, 0x002, kMotionNone, blend, blend, 0);
        SetTimer(*this, kA, 0.0f);
        step = 1;
        [[fallthrough]];
    }
    case 1: {
        f.mSlotAimSet = 1;
        UpdateActionMotion();
        SetSlotTargetChecked(StrafeArm(sector), mAttackTarget);
        if (!ChallengeHoldsShots(*this))
            ShootingShots(*this, StrafeArm(sector), nullptr);
        UpdateSlotAims(2, 0, 1.0f);
        // The sector cannot change while kB runs, though the motion, the aim and the shots above
        // go on.
        if (!RunOut(*this, kB))
            break;
        int next = sector;
        if (stick.mStickMag2 < kPushed)
            next = Timer(*this, kA) <= kStrafeStand ? 4 : sector;
        else
            next = NextSmallSector(sector, StrafeAngle(*this));
        if (next != sector) {
            // Changing from 0 to 2 crosses the groups and goes through the turn motion of step 2.
            // Changing from 0 to 1, or into or out of standing, restarts at step 0 with the short
            // blend.
            const bool turn = (ForwardGroup(sector) && SideGroup(next)) || (SideGroup(sector) && ForwardGroup(next));
            SetWord(*this, 0, next);
            step = turn ? 2 : 0;
        }
        break;
    }
    case 2:
        // Flag 6 is read from the motion still playing, before the call replaces it, and picks
        // between the two turn motions.
        PlayActionMotion(kOwn, motion.seq.TestFlagA(6) != 0 ? 0x02e : 0x02c, kMotionNone, 6.0f, 0.0f, 0);
        SetTimer(*this, kA, 0.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        // The turn motion is helped along by about 0.1 units per frame in the stick's direction,
        // so a pushed stick keeps the player moving.
        if (stick.mStickMag2 >= kPushed)
            MoveAlongAngle(timeScale * kStrafeTurnSmall, stick.mStickYaw);
        if (UpdateActionMotion() != 0)
            step = 0;
        break;
    default:
        step = 0;
        break;
    }
    static constexpr float kSmallOffsets[4] = {0.0f, 0.0f, Hw::kPi, Hw::kPi};
    StrafeTail(*this, kSmallOffsets);
    // Read again because step 1 may have changed the word; the arm flag has to follow the new
    // sector.
    sector = Word(*this, 0);
    if (sector == 1 || sector == 3)
        f.mArmAimA = 1;
    else
        f.mArmAimB = 1;
}

void pl0000::CheckStrafeLarge() { CheckStrafeExit(*this, false); }

// Follows the plan of ExecStrafe but has no shots or slot aims, uses LargeSector, and takes its
// motions from the weapon's pack. Sector changes that leave one of the groups pass through a short
// bridge made of the standing motion.
void pl0000::ExecStrafeLarge()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagStrafe = f.mFlagAimPose = f.mFlagMoving = f.mNeutralMove = f.cameraFree = 1;
    f.mGait = 2;
    mTargetsValid = 1;
    mHoldPose = 0;
    StrafeTarget(*this);
    const int hand = HandCode();
    // Gait motions by sector (0-3 moving, 4 standing) for the four groups.
    static constexpr int kGaits[4][5] = {{0x083, 0x084, 0x085, 0x086, 0x080},
                                         {0x093, 0x094, 0x095, 0x096, 0x090},
                                         {0x09a, 0x09b, 0x09c, 0x09d, 0x097},
                                         {0x031, 0x044, 0x045, 0x046, 0x040}};
    static constexpr const char* kPacks[4] = {"wp00ac.dat", "wp00ae.dat", "wp00a3.dat", "wp00a9.dat"};
    // Any hand without its own row falls into group 3.
    const int group = hand == 6 || hand == 14 ? 0 : hand == 7 || hand == 15 ? 1 : hand == 9 ? 2 : 3;
    int sector = Word(*this, 0);
    switch (step) {
    case 0: {
        const bool first = parameter == 0 || parameter == 2;
        if (first) {
            sector = 4;
            SetTimer(*this, kB, parameter == 0 ? kSectorLock : 0.0f);
            SetTimer(*this, kA, 0.0f);
            parameter = 1;
        } else {
            // After a bridge the sector is taken afresh from the stick, so a direction changed
            // during the bridge counts at once.
            sector = stick.mStickMag2 < kPushed ? 4 : LargeSector(StrafeAngle(*this));
        }
        SetWord(*this, 0, sector);
        const bool standing = sector == 4;
        const float blend = first ? 10.0f : 3.0f;
        PlayActionMotion(kPacks[group], kGaits[group][sector], standing && group != 2 ? kMotionNone : 0, blend,
                         standing ? blend : 0.0f, 0);
        // The weapon of group 2 is sent a pose to match: 1 for standing, and 4 to 7 for sectors 0
        // to 3.
        if (group == 2)
            SendWeaponPose(0, 1, sector == 4 ? 1 : 4 + sector);
        step = 1;
        [[fallthrough]];
    }
    case 1: {
        UpdateActionMotion();
        if (!RunOut(*this, kB))
            break;
        int next;
        // A released stick keeps the gait for up to 4 frames and then falls back to standing, well
        // before the 8 frames at which CheckStrafeExit leaves the strafe.
        if (stick.mStickMag2 < kPushed)
            next = Timer(*this, kA) <= kStrafeStand ? sector : 4;
        else
            next = LargeSector(StrafeAngle(*this));
        if (next != sector) {
            SetWord(*this, 0, next);
            // From 0 or 1 to a side goes to step 2; from a side to anything else, standing
            // included, goes to step 4; the rest restart at step 0. For example 0 to 3 bridges,
            // while 0 to 1 does not.
            step = ForwardGroup(sector) && SideGroup(next) ? 2 : SideGroup(sector) ? 4 : 0;
        }
        break;
    }
    // Steps 2 and 4 do the same work, and the increment leads each to its own running step, 3 or
    // 5, which also share their code.
    case 2:
    case 4: {
        static constexpr float kBlend[4] = {6.0f, 10.0f, 10.0f, 6.0f};
        PlayActionMotion(kPacks[group], kGaits[group][4], group == 2 ? 0 : kMotionNone, kBlend[group], 0.0f, 0);
        if (group == 2)
            SendWeaponPose(0, 1, 1);
        SetTimer(*this, kG, 10.0f);
        ++step;
        [[fallthrough]];
    }
    case 3:
    case 5:
        if (stick.mStickMag2 >= kPushed)
            MoveAlongAngle(timeScale * kStrafeTurnLarge, stick.mStickYaw);
        CountDown(*this, kG);
        // The bridge ends with its motion or after the 10 frames in kG, whichever comes first, so
        // a long standing motion cannot hold up the next gait.
        if (UpdateActionMotion() != 0 || RunOut(*this, kG))
            step = 0;
        break;
    default:
        step = 0;
        break;
    }
    static constexpr float kLargeOffsets[4] = {0.0f, Hw::kPi, Hw::kHalfPi, -Hw::kHalfPi};
    StrafeTail(*this, kLargeOffsets);
}

void pl0000::CheckRun()
{
    if (CheckWalls() != 0)
        return;
    const bool skates = FootCode() == kSkateCode;
    // Noted before the transition tests, since one of those may leave the run on this very frame
    // and the earned boost would be lost.
    if (skates && stick.mStickMag2 < kKeepRun && mSkateRunTime >= kSkateBoost)
        mSkateBoostReady = 1;
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckPitFall() != 0 ||
        CheckFallStart() != 0)
        return;
    // kD measures how long the stick has been below the running limit. The exits below wait for 4
    // frames of it, so a stick that flicks through its centre while reversing does not stop the
    // run.
    SetTimer(*this, kD, stick.mStickMag2 >= kKeepRun ? 0.0f : Timer(*this, kD) + timeScale);
    if (IsStateFlag(kFlagStop) != 0) {
        EndAction(0);
        return;
    }
    const float slow = Timer(*this, kD);
    if (stick.mStickMag2 < kKeepWalk && slow >= kRunSlowFrames) {
        // The last argument tells the idle action whether flag 6 of the skate motion was up when
        // the run stopped.
        if (skates)
            SetPlayerAction(kModeNormal, kActionIdle, 6, motion.seq.TestFlagA(6) != 0 ? 1 : 0);
        else
            EndAction(0);
        return;
    }
    // The lock switches to a strafe at once, without the delay that the walk exit below has.
    if (StrafeLock(*this)) {
        SetPlayerAction(kModeNormal, StrafeAction(*this), 0, 0);
        return;
    }
    if (stick.mStickMag2 < kKeepRun && slow >= kRunSlowFrames) {
        SetPlayerAction(kModeNormal, 3, 0, 0);
        return;
    }
    if (IsStateFlag(kFlagNoEffects) == 0)
        kick8::RunCircleCheck(*this);
}

// pl0000::ExecRun. In: the stick, the run rate, the body sweep, the world
// slow motion. Out: the run motion at the rate, the facing, the skate
// lean layers and the after-image.
void pl0000::ExecRun()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagFreeMove = f.mFlagRun = f.mFlagMarkB = f.mNeutralMove = f.mFlagMoving = f.cameraFree = 1;
    f.mGait = 1;
    mComboTarget = nullptr;
    const bool skates = FootCode() == kSkateCode;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, skates ? 0.2f : 0.0f, 1.0f);
    RunStalled(*this);
    if (step == 0) {
        mRunFrames = 0;
        mRunRate = Wading(*this, 1.0f);
    }
    ++mRunFrames;
    mRunRate += kRunBuild;
    if (mBodySweep.GetHitCount() != 0)
        mRunRate = std::max(mRunRate - kRunBlocked, 1.0f);
    mRunRate = std::min(mRunRate, 1.0f);
    mRunRate = Wading(*this, mRunRate);
    // Applied after the wading limit and so overrides it: while the slow motion runs and
    // specialSlowTimer is spent, a rate of 0.5 in deep water becomes 1.5.
    if (SlowMotionManager::IsRunning() != 0 && specialSlowTimer <= 0.0f && mRunRate <= kSlowRunRate)
        mRunRate = kSlowRunRate;
    mMoveSpeedScale = std::min(mRunRate, kSlowRunRate);
    const int hand = HandCode();
    mHoldPose = IsLargeHandWeapon(hand) || hand == 18 ? 0 : 1;
    if (mSpecialModeActive == 0) {
        // Step 0 clears the attack target, so this branch serves a target acquired later in the
        // run. With the lock held and no target the player keeps his heading.
        if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget)) {
            D3DXVECTOR4 at;
            target->GetTargetPos(&at);
            SetTargetAngleToPos(at);
            TurnToTargetAngle(kTurnRate, kTurnStep);
        } else if (mLockOnHeld == 0) {
            FaceStickDirection();
            if (skates)
                TurnToTargetAngle(kSkateTurnRate, kSkateTurnStep);
            else
                TurnToTargetAngle(kTurnRate, kTurnStep);
        }
    } else {
        FaceStickDirection();
        TurnToTargetAngle(skates ? kSkateTurnRate : kTurnRate, skates ? kSkateTurnStep : kTurnStep);
    }
    if (IsCarrying() && step < 2)
        step = 2;
    switch (step) {
    case 0:
        mAttackTarget = nullptr;
        // Both layers are cleared because only the skate run adds the second one; the null tests
        // further down depend on it.
        mRunLayerA = mRunLayerB = nullptr;
        if (skates) {
            PlayActionMotion(kSkate, 0x071, 0, 5.0f, 0.0f, 0);
            mRunLayerA = AddActionLayer(kSkate, 0x073);
            mRunLayerB = AddActionLayer(kSkate, 0x072);
        } else if (GetSlotWeaponKind(0) == 2 || GetSlotWeaponKind(0) == 3) {
            PlayActionMotion(kGun, 0x032, 0, 5.0f, 0.0f, 0);
            mRunLayerA = AddActionLayer(kGun, 0x032);
        } else {
            PlayActionMotion(kOwn, 0x003, 0, 5.0f, 0.0f, 0);
            mRunLayerA = AddActionLayer(kOwn, 0x706);
        }
        // kC holds the yaw of the frame before. Starting it at the present yaw keeps the first
        // lean from jumping.
        SetTimer(*this, kC, Angles().y);
        mRunLean = 0.0f;
        SetTimer(*this, kA, SlowMotionManager::IsRunning() != 0 ? 1.0f : 0.0f);
        SetTimer(*this, kD, 0.0f);
        SetTimer(*this, kE, 0.0f);
        // The turnaround cannot start in the first 15 frames of a run, so a run that has just come
        // out of one does not turn again at once.
        SetTimer(*this, kF, kTurnaroundLock);
        mMgStep = mMgPattern = 0;
        // The turnaround comes back with parameter 1 and keeps the time skated so far; an entry
        // with 0 starts it from zero.
        if (parameter == 0)
            mSkateRunTime = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1: {
        if (skates) {
            f.mFlagSkateGlide = 1;
            const float d = WrapAngle(Angles().y - Timer(*this, kC));
            if (std::fabs(d) >= kLeanDead) {
                // The yaw change of a frame is scaled to reach 1 at 1.5 degrees, and a tenth of it
                // is added to nine tenths of the old lean. A steady 0.01 radians per frame adds
                // 0.038 each time and settles at about 0.38, and a sharp turn approaches 1. Below
                // 0.1 degree the lean just fades.
                const float v = std::min(1.0f, std::fabs(d) * kLeanScale) * 0.1f;
                mRunLean = mRunLean * 0.9f + (d > 0.0f ? v : -v);
            } else {
                mRunLean *= 0.9f;
            }
            CountDown(*this, kF);
            // A stick more than 135 degrees away from the facing starts the turnaround, unless
            // mStickSpun is set.
            if (RunOut(*this, kF) && stick.mStickSpun == 0 &&
                cPlayerStick::AngleBetween(stick.mStickYaw, Angles().y) > 2.3561945f) {
                SetPlayerAction(kModeNormal, 7, 0, 0);
                return;
            }
            SetTimer(*this, kC, Angles().y);
            mSkateRunTime += timeScale;
            // The sign of the lean picks the layer: -0.4 gives layer A a weight of 0.4 and layer B
            // 0, and a positive lean does the reverse.
            if (mRunLayerA != nullptr)
                mRunLayerA->weight = mRunLean <= 0.0f ? -mRunLean : 0.0f;
            if (mRunLayerB != nullptr)
                mRunLayerB->weight = mRunLean <= 0.0f ? 0.0f : mRunLean;
        } else {
            mRunLean = std::clamp(mRunRate - 1.5f, 0.0f, 1.0f);
            if (mRunLayerA != nullptr)
                mRunLayerA->weight = 0.0f;
        }
        UpdateActionMotion();
        TellBarrier(*this);
        motion.ApplyRootMotion(characterKind == 2 ? 1.5f : 1.0f, 1.0f);
        // The run is entered again so that step 0 picks motion and layers for the new weapon.
        // Passing parameter on keeps a nonzero one, and with it the skate time.
        if (WeaponSetChanged()) {
            SetPlayerAction(kModeNormal, 6, 0, parameter);
            return;
        }
        break;
    }
    case 2:
        PlayCarryMotion(*this, 2, 0, 5.0f, 0, 2);
        mSkateRunTime = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        UpdateActionMotion();
        TellBarrier(*this);
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        step = 0;
        break;
    }
    float weight = Timer(*this, kA);
    weight = mMoveSpeedScale >= 2.0f ? std::min(weight + 0.02f, 1.0f) : 0.0f;
    if (SlowMotionManager::IsRunning() != 0)
        weight = 1.0f;
    SetTimer(*this, kA, weight);
    mAfterImageOn = weight > 0.0f ? 1 : 0;
    mAfterImageWeight = weight;
    // The time grows by timeScale per frame on skates, so at normal speed this takes 180 frames of
    // running.
    if (mSkateRunTime >= kSkateBoost)
        mSkateLongRun = 1;
}

// The calls are made for the transitions they start. Without one, ExecTurnaround leads back to the
// run when its motion ends.
void pl0000::CheckTurnaround()
{
    if (CheckWalls() != 0 || CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckFallStart() != 0)
        return;
}

void pl0000::ExecTurnaround()
{
    cPlayerMoveFlags& f = frame.moves;
    f.mFlagFreeMove = f.mFlagRun = f.mFlagMoving = f.mFlagMarkB = f.mNeutralMove = f.cameraFree = 1;
    f.mGait = 1;
    mComboTarget = nullptr;
    RunStalled(*this);
    switch (step) {
    case 0:
        mAttackTarget = nullptr;
        if (FootCode() == kSkateCode) {
            PlayActionMotion(kSkate, 0x076, 0, 5.0f, 0.0f, 0);
            if (IsStateFlag(kFlagNoEffects) == 0)
                EspManager::CallEffectOnHandle(&espHandle[0], kSkateBank, kTurnaroundEffect, &timeScaleHandle, this,
                                               -1, nullptr, 0);
        } else
            PlayActionMotion(kOwn, 0x003, 0, 5.0f, 0.0f, 0);
        // kA is the part of the turn that an exact half turn does not cover. Facing 0 with the
        // stick at 2.8, the reverse heading is 3.14 and the remainder is -0.34.
        SetTimer(*this, kA, WrapAngle(stick.mStickYaw - WrapAngle(Angles().y + Hw::kPi)));
        targetAngle = stick.mStickYaw;
        mMgStep = mMgPattern = 0;
        step = 1;
        [[fallthrough]];
    case 1: {
        const int ended = UpdateActionMotion();
        motion.ApplyRootMotion(1.0f, 1.0f);
        // A tenth of the remainder is added to the yaw on each frame and taken off kA: -0.34 gives
        // -0.034, then about -0.031. After 10 frames roughly a third is left.
        const float turn = 0.1f * Timer(*this, kA);
        Angles().y = WrapAngle(Angles().y + turn);
        SetTimer(*this, kA, Timer(*this, kA) - turn);
        // Once the motion raises flag 3 the stick steers again, so the player can correct the
        // heading before the run resumes.
        if (motion.seq.TestFlagA(3) != 0) {
            if (stick.mStickMag2 > kPushed)
                targetAngle = stick.mStickYaw;
            TurnToTargetAngle(kTurnRate, kTurnStep);
        }
        // Parameter 1 tells ExecRun not to reset mSkateRunTime.
        if (ended != 0)
            SetPlayerAction(kModeNormal, 6, 0, 1);
        break;
    }
    default:
        step = 0;
        break;
    }
}
