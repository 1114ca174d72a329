// Actions 0-2: idle, the lock-on stance and stance shooting, the neutral
// actions every other action falls back to.

#include "player/action/MoveWords.h"
#include "player/action/SlotShooting.h"

#include "state/StateFlags.h"
#include "gimmick/GimmickRiderHooks.h"
#include "hw/math/HwAngle.h"
#include "state/GameProgress.h"
#include "esp/EspCallEffect.h"

using namespace move_words;

namespace {

// Runs the player's resting states: idle, the lock-on stance and shooting from that stance. Each
// pairs a Check method, which tries the ways out in a fixed order and otherwise hands over to
// ChooseLocomotion, with an Exec method that is a step machine: an even step starts a motion and
// falls through to the odd step that runs it, within the same call. The stance and its shooting
// share StanceEnds, StanceTargets, mStanceLinger and work word 0, which tells whether the lock or
// a timer keeps the stance up. When the plain stance is over it enters idle at step 2, whose
// motion leads back to step 0.
constexpr int kStanceGunCountdown = 60;
constexpr int kActionGunStance = 112;
constexpr float kLingerHeld = 2.0f;
constexpr float kShootLinger = 15.0f;
constexpr int kShootButton = 2;
constexpr float kIdleTimer = 60.0f;
constexpr float kAreaTurnRate = 0.1f;
// Radians, 10 degrees: the turn into an area push is finer than the 30 degree step of the normal
// turn.
constexpr float kAreaTurnStep = 0.17453292f;
constexpr float kSkateBoost = 180.0f;
constexpr std::uint32_t kIdleBank = 0x10000;
constexpr int kBraceEffect = 122;
// Skate glide start frame and glide factor by the skate run time.
struct cGlide {
    float below, start, factor;
};
// Rows must stay in rising order of below, since ExecIdle takes the first row whose bound exceeds
// the run time.
constexpr cGlide kGlides[] = {{30, 65, 0.5f}, {45, 50, 0.6f}, {60, 35, 0.7f}, {75, 20, 0.8f}, {90, 10, 0.9f}};

bool IsGunCode(int code) { return code == 2 || code == 16; }

} // namespace

void pl0000::CheckIdle()
{
    // Idle does not run on with hp under 1: both hp and vitality are brought up to 1 before any
    // transition is tried.
    if (hp < 1) {
        hp = 1;
        vitality = 1;
    }
    // The boost becomes ready only out of the skate glide (steps 6 and 7) and only after a run
    // time of at least 180. This stands before the transitions because each of them may return
    // early.
    if ((step == 6 || step == 7) && mSkateRunTime >= kSkateBoost)
        mSkateBoostReady = 1;
    // The first test that starts something ends the check, so the order is the priority: walls,
    // common transitions, jump and evade, then pit and fall. ChooseLocomotion must come last or it
    // could replace an action just started.
    if (CheckWalls() != 0 || CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckPitFall() != 0 ||
        CheckFallStart() != 0)
        return;
    ChooseLocomotion(0);
}

// pl0000::ExecIdle. In: the step, the hand weapon, the carried object, the
// partner, the area push, the lock target and the stick. Out: the idle
// motions, the facing and the idle's per-frame flags.
void pl0000::ExecIdle()
{
    cPlayerMoveFlags& f = frame.moves;
    f.RaiseIdle();
    // An offered hold may start the foot finisher.
    frame.footCatchWindow = 1;
    mComboTarget = nullptr;
    mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const int hand = HandCode(), foot = FootCode();
    if (IsLargeHandWeapon(hand))
        mHoldPose = 0;
    // These three tests force a step from outside the switch. Each leaves out its own pair of
    // steps, so a motion already running is not started again every frame. They run in rising
    // priority: a partner hold overrides carrying, and carrying overrides the area push.
    if (areaKind == kAreaCurrent && step != 4 && step != 5)
        step = 4;
    if (IsCarrying() && step != 14 && step != 15)
        step = 14;
    if (HasPartnerHold() && step != 16 && step != 17)
        step = 16;
    switch (step) {
    case 0:
        mAttackTarget = nullptr;
        // An idle motion already playing (set-up, a placement) goes on.
        if (!IsPlayingMotion(IsGunCode(hand) ? kGun : kOwn, IsGunCode(hand) ? 0x030 : 0x000))
            PlayActionMotion(IsGunCode(hand) ? kGun : kOwn, IsGunCode(hand) ? 0x030 : 0x000, kMotionNone, 20.0f, 0.0f,
                             0);
        if (hand == 6 || hand == 14)
            SendWeaponPose(0, 2, 0);
        else if (hand == 9)
            SendWeaponPose(0, 1, 0);
        if (foot == 6 || foot == 14)
            SendWeaponPose(2, 2, 0);
        SetTimer(*this, kA, kIdleTimer);
        SetTimer(*this, kB, 0.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        f.mFlagIdleLoop = 1;
        // A motion that does not loop by itself is wound back to frame 0 at its end. A missing
        // motion is left alone.
        if (UpdateActionMotion() != 0 && motionMissing == 0 && !Loops(motion))
            motion.SetFrame(0.0f);
        // Returning here, not breaking, also skips the root motion and the turn after the switch.
        if (IsStateFlag(0) != 0)
            return;
        // The idle motion depends on the hand weapon, so a changed set restarts the action from
        // step 0. The return keeps the rest of the frame from working on the action just replaced.
        if (WeaponSetChanged()) {
            SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
            return;
        }
        mMgStep = mMgPattern = 0;
        break;
    // Entry used by ExecStance when the stance is over: one closing motion chosen by the hand
    // weapon, after which step 3 goes to step 0 for the plain idle.
    case 2: {
        mAttackTarget = nullptr;
        if (IsGunCode(hand)) {
            PlayActionMotion(kGun, 0x042, kMotionNone, 20.0f, 0.0f, 0);
        } else if (hand == 6 || hand == 14) {
            PlayActionMotion("wp00ac.dat", 0x081, 0, 20.0f, 0.0f, 0);
            SendWeaponPose(0, 2, 0);
        } else if (hand == 7 || hand == 15) {
            PlayActionMotion("wp00ae.dat", 0x091, 0, 10.0f, 0.0f, 0);
        } else if (hand == 9) {
            PlayActionMotion("wp00a3.dat", 0x098, 0, 10.0f, 0.0f, 0);
            SendWeaponPose(0, 1, 2);
        } else {
            PlayActionMotion(kOwn, 0x012, kMotionNone, 20.0f, 0.0f, 0);
        }
        if (foot == 6 || foot == 14)
            SendWeaponPose(2, 2, 0);
        step = 3;
        [[fallthrough]];
    }
    case 3:
        f.mFlagIdleLoop = 1;
        if (UpdateActionMotion() != 0)
            step = 0;
        break;
    case 4:
        mAttackTarget = nullptr;
        PlayActionMotion(kOwn, 0x03d, kMotionNone, 10.0f, 0.0f, 0);
        if (IsStateFlag(kFlagNoEffects) == 0)
            EspManager::CallEffectOnHandle(&espHandle[1], kIdleBank, kBraceEffect, &timeScaleHandle, this, -1,
                                           nullptr, 0);
        SetTimer(*this, kA, kIdleTimer);
        SetTimer(*this, kB, 0.0f);
        step = 5;
        [[fallthrough]];
    case 5:
        if (UpdateActionMotion() != 0)
            step = 0;
        if (IsStateFlag(0) != 0)
            return;
        mMgStep = mMgPattern = 0;
        // Out of the current the brace ends at once, even if its motion is not finished.
        if (areaKind != kAreaCurrent) {
            step = 0;
        } else if (areaForceVelocity.x != 0.0f || areaForceVelocity.z != 0.0f) {
            const D3DXVECTOR4& p = Position();
            // The point looked at is the position minus the push, so the player turns to face into
            // it. At x 10, z 5 with a push of x 1, z 0 the point is x 9, z 5. A push of zero gives
            // no direction and is skipped by the test above.
            SetTargetAngleToPos(D3DXVECTOR4(p.x - areaForceVelocity.x, p.y, p.z - areaForceVelocity.z, 1.0f));
            TurnToTargetAngle(kAreaTurnRate, kAreaTurnStep);
        }
        break;
    case 6: {
        float start = 0.0f, factor = 1.0f;
        // A run time of 50 passes the rows for 30 and 45 and stops at 60: start frame 35, factor
        // 0.7. A time of exactly 30 already belongs to the second row. From 90 on no row matches,
        // so the motion starts at frame 0 with factor 1.
        for (const cGlide& g : kGlides)
            if (mSkateRunTime < g.below) {
                start = g.start;
                factor = g.factor;
                break;
            }
        PlayActionMotion(kSkate, parameter == 0 ? 0x074 : 0x075, 0, 10.0f, start, cMotion::kPlayRootAtOnce);
        SetTimer(*this, kA, factor);
        step = 7;
        [[fallthrough]];
    }
    case 7:
        f.mFlagSkateGlide = 1;
        // Timer A holds the glide factor here, not a frame count. It loses 0.01 per frame at time
        // scale 1, so a start of 0.5 reaches 0 after about 50 frames, and it is held at 0 from
        // then on.
        SetTimer(*this, kA, std::max(0.0f, Timer(*this, kA) - 0.01f * timeScale));
        if (UpdateActionMotion() != 0)
            step = 0;
        if (motion.seq.TestFlagA(6) != 0)
            f.mFlagSkateStep = 1;
        break;
    case 14:
        PlayCarryMotion(*this, 0, kMotionNone, 20.0f, 0, 0);
        // Picking up the carry pose drops the skate run time, so a later glide does not build on
        // the run before it.
        mSkateRunTime = 0.0f;
        step = 15;
        [[fallthrough]];
    case 15:
        UpdateActionMotion();
        break;
    case 16:
        PlayActionMotion(mPartner != nullptr && mPartner->objId == 0x5018a ? "gm018a.dat" : "gm0189.dat",
                         mPartner != nullptr && mPartner->objId == 0x5018a ? 0x067 : 0x06a, kMotionNone, 20.0f, 0.0f, 0);
        step = 17;
        [[fallthrough]];
    case 17:
        // Losing the partner ends the hold motion early. If the hold still stands on the next
        // call, the test above the switch sends step 0 back to 16.
        if (UpdateActionMotion() != 0 || mPartner == nullptr)
            step = 0;
        break;
    case 18:
        mAttackTarget = nullptr;
        PlayActionMotion(kSkate, 0x079, 0, 10.0f, 0.0f, 0);
        step = 19;
        [[fallthrough]];
    case 19:
        // Set anew on each call, so the push forward stays at 0.05 whatever ApplyLocalVelocity
        // does to it afterwards.
        mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.05f, 1.0f);
        if (UpdateActionMotion() != 0) {
            step = 0;
        } else {
            if (motion.seq.TestFlagA(6) != 0)
                f.mFlagSkateGlide = f.mFlagSkateStep = 1;
            ApplyLocalVelocity(0.8f);
        }
        break;
    default:
        step = 0;
        break;
    }
    // Without a lock target the wanted angle is reset to the present facing, so a stale angle
    // cannot go on turning the player; the stick may set a new one below.
    if (mLockTarget == nullptr)
        targetAngle = Angles().y;
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Held locomotion stops only the turning; the root motion above has already been applied.
    if ((mControlBlock & kLocomotionHeld) != 0)
        return;
    // The cast gives null both for no lock target and for one that is not a cGameObj. In that case
    // the stick decides the facing, unless the lock is held, when the player does not turn at all.
    if (auto* target = dynamic_cast<cGameObj*>(mLockTarget)) {
        D3DXVECTOR4 at;
        target->GetTargetPos(&at);
        SetTargetAngleToPos(at);
    } else if (mLockOnHeld == 0) {
        FaceStickDirection();
    } else {
        return;
    }
    TurnToTargetAngle(kTurnRate, kTurnStep);
}

void pl0000::CheckStance()
{
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckPitFall() != 0 ||
        CheckFallStart() != 0)
        return;
    ChooseLocomotion(1);
}

namespace {

// The stance's end: 1 when it is over (the lock let go and the linger run
// out, or the 60 frames of a stance entered without the lock).
bool StanceEnds(pl0000& p)
{
    if (Word(p, 0) == 0)
        return p.mLockOnHeld == 0 && p.mStanceLinger <= 0.0f;
    if (p.mLockOnHeld != 0) {
        SetWord(p, 0, 0);
        return false;
    }
    CountDown(p, kA);
    return RunOut(p, kA);
}

constexpr float kFirstShotDelay = 6.0f;
// Radians, 70 degrees for the yaw and 60 for the pitch below.
constexpr float kAimYawLimit = 1.2217305f;
constexpr float kAimPitchLimit = 1.0471976f;

// The lock target replaces the attack target. Without a lock target an earlier attack target is
// kept, and TurnForAttack runs only when there is neither.
void StanceTargets(pl0000& p)
{
    if (p.mLockTarget != nullptr)
        p.mAttackTarget = p.mLockTarget;
    if (p.mAttackTarget == nullptr)
        p.TurnForAttack(0);
}

} // namespace

void pl0000::ExecStance()
{
    cPlayerMoveFlags& f = frame.moves;
    f.idle = f.mFlagStanceIdle = f.mNeutralMove = f.mFlagFreeMove = f.mFlagMarkB = f.mFlagAimPose = f.cameraFree = 1;
    // An offered hold may start the foot finisher.
    frame.footCatchWindow = 1;
    mTargetsValid = 1;
    mComboTarget = nullptr;
    mHoldPose = 0;
    const int hand = HandCode(), foot = FootCode();
    // Step 0 is left out because it makes its own TurnForAttack call while entering.
    if (step > 0 && LockHeld())
        StanceTargets(*this);
    if (LockHeld())
        SetWord(*this, 0, 0);
    // Taking the larger value keeps a longer linger, such as the 15 set by stance shooting, from
    // being cut to 2.
    if (mLockOnHeld != 0)
        mStanceLinger = std::max(mStanceLinger, kLingerHeld);
    // Sets the starting rule of the stance in word 0. With byParameter a nonzero parameter leaves
    // word 0 and the angle as they were, which is how step 5 returns to step 0 without starting
    // the stance over.
    auto entry = [this](bool byParameter) {
        if (byParameter && parameter != 0)
            return;
        if (mAttackTarget == nullptr)
            targetAngle = Angles().y;
        SetWord(*this, 0, LockHeld() ? 0 : 1);
    };
    switch (step) {
    case 0: {
        const char* pack = HandWeaponPack(hand);
        static constexpr int kStanceMotions[] = {0x040, 0x080, 0x090, 0x097};
        // Index into the motion table; -1, or a weapon without a pack, falls back to the player's
        // own stance motion by characterKind.
        const int group = IsGunCode(hand) ? 0 : hand == 6 || hand == 14 ? 1 : hand == 7 || hand == 15 ? 2 : hand == 9 ? 3 : -1;
        if (group >= 0 && pack != nullptr) {
            PlayActionMotion(pack, kStanceMotions[group], hand == 9 ? 0 : kMotionNone, 10.0f, 0.0f, 0);
            if (hand == 9)
                SendWeaponPose(0, 1, 1);
        } else {
            const int kind = characterKind;
            if (kind == 1)
                PlayActionMotion(kOwn, 0x054, kMotionNone, 10.0f, 0.0f, 0);
            else if (kind == 0 || kind == 2)
                PlayActionMotion(kOwn, 0x010, kMotionNone, 10.0f, 0.0f, 0);
        }
        if (hand == 6 || hand == 14)
            SendWeaponPose(0, 2, gGameProgress.weaponSets.GetActiveVariant(0) == 1 ? 47 : 0);
        if (foot == 6 || foot == 14)
            SendWeaponPose(2, 2, gGameProgress.weaponSets.GetActiveVariant(1) == 1 ? 47 : 0);
        if (mLockOnHeld != 0)
            TurnForAttack(0);
        // Clear wipes word 0 as well, so it is carried across. entry then overwrites it only when
        // the parameter is 0.
        const int keep = Word(*this, 0);
        actionWork.Clear();
        SetWord(*this, 0, keep);
        entry(true);
        SetTimer(*this, kA, 60.0f);
        SetTimer(*this, kB, 0.0f);
        SetWord(*this, 1, kStanceGunCountdown);
        ClearSlotAims();
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (UpdateActionMotion() != 0 && motionMissing == 0 && !Loops(motion))
            motion.SetFrame(0.0f);
        if (WeaponSetChanged()) {
            SetPlayerAction(kModeNormal, kActionStance, 0, 0);
            return;
        }
        // The target goes in before the aims are updated, so they work with this frame's target.
        SetSlotTargetChecked(0, mAttackTarget);
        UpdateSlotAims(2, 0, 1.0f);
        if (IsGunCode(hand)) {
            // Counts calls, not scaled time: with a gun in hand the 60th call in this step moves
            // on to action 112.
            SetWord(*this, 1, Word(*this, 1) - 1);
            if (Word(*this, 1) <= 0) {
                SetPlayerAction(kModeNormal, kActionGunStance, 0, 0);
                return;
            }
        }
        break;
    case 2:
        PlayActionMotion(kOwn, 0x020, 0, 10.0f, 0.0f, cMotion::kPlayNoCamera);
        entry(false);
        SetTimer(*this, kA, 60.0f);
        SetTimer(*this, kB, 0.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        mLockMarkerParam = 1;
        // The shoot button cuts this motion short and goes straight back to the stance.
        if (UpdateActionMotion() != 0 || IsButtonDown(kShootButton) != 0)
            step = 0;
        break;
    case 4: {
        mAttackTarget = nullptr;
        static constexpr int kDraw[] = {0x043, 0x082, 0x092, 0x099};
        const int group = IsGunCode(hand) ? 0 : hand == 6 || hand == 14 ? 1 : hand == 7 || hand == 15 ? 2 : hand == 9 ? 3 : -1;
        if (group >= 0)
            PlayActionMotion(HandWeaponPack(hand), kDraw[group], 0, 10.0f, 0.0f, 0);
        else
            PlayActionMotion(kOwn, 0x013, 0, 10.0f, 0.0f, 0);
        if (hand == 9)
            SendWeaponPose(0, 1, 3);
        entry(false);
        SetTimer(*this, kB, 0.0f);
        step = 5;
        [[fallthrough]];
    }
    case 5:
        if (UpdateActionMotion() != 0) {
            // Marks the coming step 0 as a continuation, so entry keeps the stance rule already in
            // word 0.
            parameter = 1;
            step = 0;
        }
        break;
    default:
        step = 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ApplyLocalVelocity(0.95f);
    FaceByRule(mAttackTarget);
    // The action is tested first because StanceEnds also counts timer A down, which must not
    // happen under another action number.
    if (action == kActionStance && StanceEnds(*this))
        SetPlayerAction(kModeNormal, kActionIdle, 2, 0);
    if (motion.seq.TestFlagB(8) != 0)
        mLockMarkerBlock = 1;
}

void pl0000::CheckStanceShoot()
{
    if (CheckCommonTransitions(1) != 0 || CheckJumpEvadeInput() != 0 || CheckPitFall() != 0 ||
        CheckFallStart() != 0)
        return;
    ChooseLocomotion(2);
}

// Stance shooting: the guns raised from the stance; the shots themselves
// come with the slot aims.
void pl0000::ExecStanceShoot()
{
    // Work word 2 follows the arms: 0 while motion 0x047 raises them, 1 once it has ended, 2 when
    // motion 0x002 holds them up. A nonzero parameter starts at 2 and skips the raising.
    cPlayerMoveFlags& f = frame.moves;
    f.idle = f.mFlagStanceIdle = f.mNeutralMove = f.mFlagFreeMove = f.mFlagMarkB = f.mFlagAimPose = f.mFlagSlotAimPost = f.cameraFree = 1;
    // An offered hold may start the foot finisher.
    frame.footCatchWindow = 1;
    mTargetsValid = 1;
    mComboTarget = nullptr;
    mHoldPose = 0;
    if (step >= 1)
        StanceTargets(*this);
    if (LockHeld())
        SetWord(*this, 0, 0);
    if (mLockOnHeld != 0)
        mStanceLinger = std::max(mStanceLinger, kLingerHeld);
    switch (step) {
    case 0:
        if (parameter == 0)
            PlayActionMotion(kOwn, 0x047, 0, 10.0f, 0.0f, 0);
        else
            PlayActionMotion(kOwn, 0x002, kMotionNone, 10.0f, 0.0f, 0);
        if (mLockOnHeld != 0)
            TurnForAttack(0);
        actionWork.Clear();
        if (mAttackTarget == nullptr)
            targetAngle = Angles().y;
        SetWord(*this, 0, LockHeld() ? 0 : 1);
        SetWord(*this, 2, parameter == 0 ? 0 : 2);
        SetTimer(*this, kA, 60.0f);
        ClearSlotAims();
        step = 1;
        [[fallthrough]];
    case 1:
        f.mSlotAimSet = 1;
        // The hold motion starts on the call after the raise ended, since word 2 becomes 1 only
        // further down.
        if (Word(*this, 2) == 1) {
            SetWord(*this, 2, 2);
            PlayActionMotion(kOwn, 0x002, kMotionNone, 3.0f, 0.0f, 0);
        }
        // Renewed while the button is down. After the lock is let go, a stance under the lock rule
        // therefore lasts until this linger has run out.
        if (IsButtonDown(kShootButton) != 0)
            mStanceLinger = kShootLinger;
        // kAimStarted makes this happen once per entry: later presses do not arm the aim again
        // until step 0 clears the work words. The delay and the pending shot are set before
        // ShootingShots runs in the same call.
        if (IsButtonDown(kShootButton) != 0 && Word(*this, kAimStarted) == 0) {
            ClearSlotAims();
            StartSlotAim(0, 4.0f, 0.0f, 0.0f, kAimYawLimit, kAimPitchLimit);
            SetWord(*this, kAimStarted, 1);
            SetTimer(*this, kShotDelay, kFirstShotDelay);
            SetWord(*this, kShotPending, 1);
        }
        if (UpdateActionMotion() != 0 && Word(*this, 2) == 0)
            SetWord(*this, 2, 1);
        SetSlotTargetChecked(0, mAttackTarget);
        ShootingShots(*this, 0, nullptr);
        UpdateSlotAims(2, 0, 1.0f);
        if (StanceEnds(*this))
            step = 2;
        break;
    case 2:
        PlayActionMotion(kOwn, 0x048, kMotionNone, 10.0f, 0.0f, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (UpdateActionMotion() != 0) {
            EndAction(0);
            return;
        }
        // Shooting again while the guns come down restarts from the raise, with the parameter at 0
        // so that motion 0x047 plays. The renewed linger keeps a locked stance from ending at
        // once.
        if (IsButtonDown(kShootButton) != 0) {
            step = 0;
            parameter = 0;
            mStanceLinger = kShootLinger;
        }
        break;
    default:
        step = 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ApplyLocalVelocity(0.95f);
    FaceByRule(mAttackTarget);
    if (motion.seq.TestFlagB(8) != 0)
        mLockMarkerBlock = 1;
}
