// The defensive moves: the directional dodge (17) with its perfect-dodge
// window, the long back dodge (18), the parry with the late parry's
// counterattack (20) and the guard push-back (21).

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "player/PlayerDamageCommon.h"
#include "player/action/MoveWords.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <cmath>
#include <utility>

namespace {

using namespace player_damage;

// Sector borders for the dodge direction. Within 45 degrees of the facing is forward, beyond 135
// is backward, and the two quarters between are the sides. An angle of exactly 45 or 135 degrees
// counts as a side, because both tests are strict.
constexpr float kQuarterPi = 0.7853982f;
constexpr float kThreeQuarterPi = 2.3561945f;
// Costume ids with their own side dodge motions that lie outside the two ranges tested in
// InCostumeGroupB.
constexpr std::uint32_t kGroupB[] = {0x10020, 0x1004b, 0x10070, 0x10072, 0x10074, 0x10075};
// Counted from the start of the dodge, not from the hit. It is longer than the widest dodge window
// (17), so a hit caught in the window has stored its slow length before this delay runs out.
constexpr float kSlowStartDelay = 20.0f;
constexpr float kCueDelay = 30.0f;
// The statistics word of the evades (an achievement counts them).
constexpr int kEvadeStatistic = 66;
// Also the gauge gift of a parry and of its counterattack.
constexpr float kDodgeGauge = 50.0f;
constexpr float kGiftFlashFrames = 30.0f;
constexpr int kParryCameraMode = 29;
constexpr int kAirDodgeAttack = 65;
constexpr int kAirDodgeAttackTechnique = 15;
// 70 degrees to the side; kAimPitch below is 60 degrees up or down.
constexpr float kAimYaw = 1.2217305f;
constexpr float kSixtyDegrees = 1.0471976f;
constexpr float kAimPitch = 1.0471976f;
constexpr std::uint32_t kWp0003Bank = 0x30003;
constexpr int kCounterEffect9 = 39;

constexpr int kParryEffect3 = 24;
constexpr int kCounterEffectGun = 79;
constexpr int kCounterEffectReach = 18;

// A weapon effect on the player and on the hand weapon object: with
// sub-variants through the player's first effect handle, without (-1) as
// plain calls; nothing without a hand weapon object.
void WeaponEffectPair(pl0000& p, std::uint32_t owner, int effect, int playerSub, int weaponSub)
{
    cObj* weapon = p.SlotWeapon(0);
    if (weapon == nullptr)
        return;
    // Each parent picks its own kind of call. With 0 and 3, the player gets sub-variant 0 and the
    // weapon sub-variant 3; with -1 and -1 both get the plain call.
    for (const auto& [parent, sub] : {std::pair<cObj*, int>{&p, playerSub}, std::pair<cObj*, int>{weapon, weaponSub}}) {
        if (sub < 0)
            EspManager::CallEffectOnObject(owner, effect, &p.timeScaleHandle, parent, -1, nullptr, 0);
        else
            EspManager::CallEffectOnHandleSub(&p.espHandle[0], owner, effect, sub, &p.timeScaleHandle, parent, -1,
                                              nullptr, 0);
    }
}

// The parry's motion by the hand weapon, with the poses of its objects.
void PlayParryMotion(pl0000& p, int hand)
{
    // Codes joined by "or" share a motion file. A code without a branch takes the last one, so a
    // parry has a motion with any hand weapon.
    if (hand == 2 || hand == 16) {
        p.PlayActionMotion("wp00a9.dat", 0x03c, 0, 3.0f, 0.0f, 0x20);
    } else if (hand == 3) {
        p.PlayActionMotion("wp00ab.dat", 0x017, 0, 3.0f, 0.0f, 0x20);
        p.SendWeaponPose(0, 1, 21);
        WeaponEffectPair(p, static_cast<std::uint32_t>(p.mHandWeaponEffectOwnerB), kParryEffect3, -1, -1);
    } else if (hand == 6 || hand == 14) {
        p.PlayActionMotion("wp00ac.dat", 0x09f, 0, 3.0f, 0.0f, 0x20);
    } else if (hand == 7 || hand == 15) {
        p.PlayActionMotion("wp00ae.dat", 0x09e, 0, 3.0f, 0.0f, 0x20);
        p.SendWeaponPose(0, 2, 3);
    } else if (hand == 9) {
        p.PlayActionMotion("wp00a3.dat", 0x087, 0, 3.0f, 0.0f, 0x20);
        p.SendWeaponPose(0, 1, 39);
    } else {
        p.PlayPlMotion("pl0010_011", true, 3.0f, 0x20);
    }
}

// The late parry's counterattack by the hand weapon.
void PlayCounterMotion(pl0000& p, int hand)
{
    // ExecParry calls this once, in step 2, after ClearSlotAims. The branch for codes 7 and 15
    // starts slot aims, so clearing them after this call would undo it.
    if (hand == 2 || hand == 16) {
        // Code 16 takes its third track only on a parry the weapon answered.
        p.PlayActionMotion("wp00a9.dat", 0x279, hand == 2 ? 0 : 1, 2.0f, 4.0f, 0x20);
        WeaponEffectPair(p, static_cast<std::uint32_t>(p.mHandWeaponEffectOwner), kCounterEffectGun, 0, 3);
    } else if (hand == 3) {
        p.PlayActionMotion("wp00ab.dat", 0x1b4, 0, 3.0f, 0.0f, 0);
        p.SendWeaponPose(0, 1, 22);
        WeaponEffectPair(p, static_cast<std::uint32_t>(p.mHandWeaponEffectOwnerB), kCounterEffectReach, 0, 3);
        p.ArmAltHandBlock();
        // ExecParry rewrites mComboTime to 15 on each frame but leaves comboTimeB alone, so the 45
        // set here is not overwritten there.
        p.comboTimeB = 45.0f;
    } else if (hand == 6 || hand == 14) {
        // The active variant of weapon set 0 picks the track: variant 1 takes track 1, any other
        // takes track 0.
        p.PlayActionMotion("wp00ac.dat", 0x2dc, gGameProgress.weaponSets.GetActiveVariant(0) == 1 ? 1 : 0, 3.0f, 0.0f,
                           0x20);
        p.SendWeaponPose(0, 2, 37);
        p.SendWeaponPose(0, 2, 54);
    } else if (hand == 7 || hand == 15) {
        p.PlayActionMotion("wp00ae.dat", 0x3bf, 0, 3.0f, 0.0f, 0x20);
        p.SendWeaponPose(0, 2, 4);
        // Slots 0 and 1 start 17 and 23 frames in. ExecParry has to keep giving them the target
        // and updating them, which it does for these same two codes.
        p.StartSlotAim(0, 17.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        p.StartSlotAim(1, 23.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
    } else if (hand == 9) {
        p.PlayActionMotion("wp00a3.dat", 0x4ae, 0, 3.0f, 0.0f, 0x20);
        p.SendWeaponPose(0, 1, 40);
        EspManager::CallEffectOnHandle(&p.espHandle[0], kWp0003Bank, kCounterEffect9, &p.timeScaleHandle, &p, -1,
                                       nullptr, 0);
    } else {
        p.PlayPlMotion("pl0010_10e", true, 3.0f, 0);
    }
}

// Time the attack button must stay down before the spinning gunfire. ExecDodge reloads it on any
// frame where the hold is broken.
constexpr float kChargeFrames = 15.0f;
constexpr int kSpinFire = 64;
constexpr int kSpinFireTechnique = 13;
// Shooting time, not dodge time: ShootThroughDodge runs it down only on frames that pass its
// button test.
constexpr float kDodgeShotFrames = 30.0f;
// Index in the A words of the action work. ChooseDodgeShooting writes it at the start of a dodge
// and ShootThroughDodge reads it on each later frame.
constexpr int kShootWord = 5;

// The hold-fire weapon codes aim no guns at a dodge's start.
bool HoldFireCode(int code) { return code == 1 || code == 7 || code == 13 || code == 15; }

bool AttackButtonHeld(const pl0000& p) { return p.IsButtonDown(0) != 0 || p.IsButtonDown(1) != 0; }

// Whether the dodge shoots (an attack button held, or aimed at the target);
// a dodge that does not drops the combo and the pending move.
void ChooseDodgeShooting(pl0000& p, bool aimed)
{
    // Decided once per dodge. With the word at 0, a button pressed later in the same dodge starts
    // no shots through ShootThroughDodge.
    const bool shoot = AttackButtonHeld(p) || aimed;
    p.actionWork.SetWordA(kShootWord, shoot ? 1 : 0);
    if (!shoot) {
        p.ResetCombo(0);
        p.ClearPendingMove();
    }
}

// The dodges' shots: while the buttons stay held, for the shooting time.
void ShootThroughDodge(pl0000& p)
{
    // All three must hold: the dodge was started as a shooting one, a button is held (or the
    // accessory stands in for it), and shooting time is left. Letting go pauses the timer, so
    // shooting can resume with what remains of the 30 frames.
    if (p.actionWork.WordA(kShootWord) == 0 || !(AttackButtonHeld(p) || p.IsAutoInputAccessory() != 0) ||
        !(p.actionWork.Timer(2) > 0.0f))
        return;
    p.actionWork.SetTimer(2, p.actionWork.Timer(2) - p.timeScale);
    p.UpdateSlotAims(4, 0, 1.0f);
}

bool InCostumeGroupB(std::uint32_t id)
{
    // The listed ids are checked first, then two closed ranges. The ranges leave a gap: 0x10064
    // and 0x10066 belong to the group, 0x10065 does not.
    for (std::uint32_t g : kGroupB)
        if (g == id)
            return true;
    return (id >= 0x10060 && id <= 0x10064) || (id >= 0x10066 && id <= 0x1006e);
}

// The perfect-dodge window by difficulty and character.
float DodgeWindow()
{
    // Frames at normal speed: 17 on difficulties 0 and 1, 8 on 3 and 4, and 12 otherwise.
    float w = 12.0f;
    const int d = Difficulty();
    if (d == 0 || d == 1)
        w = 17.0f;
    else if (d == 3 || d == 4)
        w = 8.0f;
    // Comes last on purpose of order: character kind 1 gets 8 whatever the difficulty chose, so on
    // difficulty 0 its window is 8 and not 17.
    if (PlayerCharacterKind == 1)
        w = 8.0f;
    return w;
}

} // namespace

// Runs once a frame from ExecDodge and ExecLongDodge, which load its timers in their step 0: 4 is
// the open window, 5 the slow time earned, 6 the delay before that slow time starts, and 7 the
// delay before the sound cue. The three parts are separate, so the slow time and the cue still
// come after the window has closed.
void pl0000::PerfectDodgeStep()
{
    float window = actionWork.Timer(4);
    // The value from before the subtraction is tested, so the frame that takes the window to 0
    // still accepts a hit. A window of 12 gives twelve chances at normal speed, the first in the
    // dodge's opening frame.
    if (window > 0.0f) {
        window -= timeScale;
        actionWork.SetTimer(4, window);
        cDmgWk& v0 = mHurtVol[0];
        const bool hit0 = v0.IsHit() != 0;
        // A perfect dodge needs a hit in hurt volume 0 while volume 1 is untouched and the window
        // is armed. Character kind 1 earns it only from attacks of the late type.
        if (hit0 && mHurtVol[1].hit == 0 && mDodgeWindowArmed != 0 &&
            (PlayerCharacterKind != 1 || v0.attackType == kTypeLate)) {
            // Closing the window and disarming it together limits the reward to one per dodge,
            // however many hits follow.
            actionWork.SetTimer(4, 0.0f);
            mDodgeWindowArmed = 0;
            SlowWorldTime(0.125f, 16.0f, 1);
            mPerfectDodge = 1;
            cGameProgress::AddGauge(kDodgeGauge);
            flashTimer = kGiftFlashFrames;
            if (mDoubleDamageFlag != 0)
                mSpecialGauge += mSpecialGaugeMax / 5.0f;
            // The attack carries the length of the slow time. At 0, timer 5 keeps the 0 from the
            // start of the dodge and no slow time follows, though the gauge, flash and short world
            // slowdown have been given already.
            float length = static_cast<float>(v0.carriedValue);
            if (length > 0.0f) {
                const bool challenge6 = challenge.mChallengeActive != 0 && challenge.mChallengeRule6 != 0;
                // Difficulty 4 (unless challenge rule 6 is active) and accessories 6 and 10 cancel
                // the slow time. Attacks of the late type are exempt and keep their length.
                if (v0.attackType != kTypeLate &&
                    ((Difficulty() == 4 && !challenge6) || Accessory(6) || Accessory(10)))
                    length = 0.0f;
                actionWork.SetTimer(5, length);
                mKnocked = 1;
            }
            mDodgeFired = 1;
            if (v0.attackType == kTypeLate)
                mSlowLong = 1;
        }
    }
    float delay = actionWork.Timer(6);
    if (delay > 0.0f) {
        delay -= timeScale;
        actionWork.SetTimer(6, delay);
        // The earned slow time waits for the rest of the delay: a hit on frame 12 starts it about
        // 8 frames later. Timer 5 is cleared after use so that it is given once.
        if (delay <= 0.0f && actionWork.Timer(5) > 0.0f) {
            StartSlowState(kSlowGiven, actionWork.Timer(5));
            if (mSlowBlocked == 0)
                cGameProgress::CountPerfectDodge();
            actionWork.SetTimer(5, 0.0f);
        }
    }
    float cue = actionWork.Timer(7);
    if (cue > 0.0f) {
        cue -= timeScale;
        actionWork.SetTimer(7, cue);
        // Silent unless this dodge was a perfect one; mDodgeFired is cleared in step 0, so an
        // earlier dodge cannot set off the cue.
        if (cue <= 0.0f && mDodgeFired != 0)
            PlaySe(13, kOwnSe, 1, 0);
    }
}

void pl0000::CheckDodge()
{
    // The motion opens its exits by flags: 4 the common transitions, 5 the jumps and evades, 2 the
    // early end. Each test returns as soon as it has changed the action, so a later one cannot
    // replace it.
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(1) != 0)
        return;
    // The dodge held through its hold time: the air-dodge attack.
    if (motion.seq.TestFlagA(5) != 0 && mAirDodgeReady != 0 && OwnsTechnique(kAirDodgeAttackTechnique) &&
        (challenge.mChallengeActive == 0 || challenge.mChallengeRule2 == 0)) {
        SetPlayerAction(kModeNormal, kAirDodgeAttack, 0, 0);
        return;
    }
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0)
        return;
    if (motion.seq.TestFlagA(2) != 0) {
        if (IsGrounded() != 0) {
            // Standing with the stick at rest and no lock target, the motion is left to play out;
            // ExecDodge ends it then.
            if (stick.IsPushed() || mLockTarget != nullptr) {
                EndAction(1);
                return;
            }
        } else {
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
            return;
        }
    }
    // A wall ahead may take the dodge into a wall run.
    ProbeWallAhead(1, 0);
}

void pl0000::ExecDodge()
{
    mFlagRecover = 1;
    mTargetsValid = 1;
    mHoldPose = 0;
    if (step == 0) {
        // Must come before mAttackTarget is taken from mLockTarget further down, or a dodge
        // without the lock button would keep turning toward a stale target.
        if (mLockOnHeld == 0)
            mLockTarget = nullptr;
        noDamageTimer = 24.0f;
        mAttackResetTimer = 25.0f;
        PlaySe(0, kModelSe, 1, 0);
        const float yaw = Angles().y;
        int dir = 1;
        // Default for a stick at rest: straight back. With direction 1 the turn below adds another
        // half turn, so the facing does not change.
        float base = WrapAngle(yaw + Hw::kPi);
        auto sector = [&](float heading) {
            const float a = WrapAngle(heading - yaw);
            base = heading;
            if (std::fabs(a) < kQuarterPi)
                dir = 0;
            else if (std::fabs(a) > kThreeQuarterPi)
                dir = 1;
            else
                dir = a > 0.0f ? 2 : 3;
        };
        // The stick is read first and the target second, so an aimed dodge overrides the stick's
        // heading and direction.
        if (stick.IsPushed())
            sector(stick.mStickYaw);
        // A dodge aimed at the target takes its sectors from the heading to it.
        if (parameter == 1) {
            // The cast also fails on a null target. The dodge then falls back to a plain one, and
            // ChooseDodgeShooting below sees it as not aimed.
            if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget)) {
                D3DXVECTOR4 at;
                target->GetTargetPos(&at);
                sector(std::atan2(at.x - Position().x, at.z - Position().z));
            } else {
                parameter = 0;
            }
        }
        // Safe to clear only after the heading above has been read from it; the lock target takes
        // its place further down.
        mAttackTarget = nullptr;
        ClearSlotAims();
        ++mDodgeCount;
        cGameProgress::CountStatisticsWord(kEvadeStatistic);
        // Delay before the dodge may turn toward its target, which happens below 10. Forward and
        // backward dodges wait about 30 frames; side dodges start at 10 and turn from the first
        // frame.
        actionWork.SetTimer(1, dir <= 1 ? 40.0f : 10.0f);
        actionWork.SetWordA(0, dir);
        const bool groupB = InCostumeGroupB(objId);
        static constexpr int kMotion[4] = {0x018, 0x01b, 0x01a, 0x019};
        int number = kMotion[dir];
        if (groupB && dir == 2)
            number = 0x053;
        if (groupB && dir == 3)
            number = 0x052;
        // The air dodge runs the motion's second track.
        PlayActionMotion(move_words::kOwn, number, IsGrounded() != 0 ? 0 : 1, 6.0f, 0.0f, 0x20);
        // The guns aim through the dodge; they fire while an attack button
        // stays held (or the dodge was aimed at the target).
        if (!HoldFireCode(HandCode())) {
            StartSlotAim(0, 4.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
            StartSlotAim(1, 6.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        }
        if (!HoldFireCode(FootCode())) {
            StartSlotAim(2, 8.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
            StartSlotAim(3, 12.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        }
        actionWork.SetTimer(3, kChargeFrames);
        actionWork.SetTimer(2, kDodgeShotFrames);
        mAttackTarget = mLockTarget;
        // Work words 2 to 4 start at zero. Word 5, the shooting choice, is written by the call
        // that follows.
        for (int w = 2; w <= 4; ++w)
            actionWork.SetWordA(w, 0);
        ChooseDodgeShooting(*this, parameter == 1);
        static constexpr float kTurn[4] = {0.0f, Hw::kPi, -Hw::kHalfPi, Hw::kHalfPi};
        // Turns the body so that the chosen motion travels along the heading. With yaw 0 and the
        // stick at 60 degrees, the direction is 2 and the facing becomes 60 - 90 = -30 degrees.
        Angles().y = WrapAngle(base + kTurn[dir]);
        mDodgeHoldTimer = dir == 0 ? 40.0f : 45.0f;
        targetAngle = Angles().y;
        // While mNoDodgeWindow runs, the dodge still moves and protects, but its window is 0 and
        // it cannot become a perfect one.
        actionWork.SetTimer(4, mNoDodgeWindow > 0.0f ? 0.0f : DodgeWindow());
        actionWork.SetTimer(5, 0.0f);
        actionWork.SetTimer(6, kSlowStartDelay);
        actionWork.SetTimer(7, kCueDelay);
        PlaySe(11, kOwnSe, 1, 0);
        mDodgeStarted = 1;
        mDodgeFired = 0;
        mDodgePress = 0;
        parameter = 1;
        mKnocked = 0;
        mPauseWindowAlt = 1;
        mDodgeWindowArmed = 1;
        if (IsGrounded() == 0)
            mDodgeInAir = 1;
        if (HandCode() == 3)
            SendWeaponPose(0, 1, 0);
        step = 1;
    }
    // Both combo timers held: a string goes on after the dodge.
    mComboTime = comboTimeB = 15.0f;
    // A foot press during the evade: the evade kick.
    constexpr int kEvadeKick = 85;
    constexpr int kEvadeKickTechnique = 14;
    // Leaves before PerfectDodgeStep and the motion update, so nothing more of the dodge runs in
    // this frame.
    if ((mPadInput.pressed & cGameProgress::GetActionButtons(1)) != 0 && OwnsTechnique(kEvadeKickTechnique)) {
        SetPlayerAction(kModeNormal, kEvadeKick, 0, 0);
        return;
    }
    // A press during the dodge, then the hand button held alone for the
    // charge time: the spinning gunfire in the dodge's direction.
    if ((mPadInput.pressed & (cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1))) != 0)
        mDodgePress = 1;
    // A button held since before the dodge is not enough: a fresh press must have come during it.
    // The charge then needs 15 unbroken frames and must end with the hand button down and the foot
    // button up.
    if (mDodgePress != 0 && AttackButtonHeld(*this)) {
        const float charge = actionWork.Timer(3) - timeScale;
        actionWork.SetTimer(3, charge);
        if (charge <= 0.0f && IsButtonDown(0) != 0 && IsButtonDown(1) == 0 && OwnsTechnique(kSpinFireTechnique) &&
            spinFireReady != 0) {
            ResetCombo(0);
            if (HandCode() == 3)
                ArmAltHandBlock();
            // Passes on the dodge direction, 0 to 3, from word 0.
            SetPlayerAction(kModeNormal, kSpinFire, 0, actionWork.WordA(0));
            return;
        }
    } else {
        actionWork.SetTimer(3, kChargeFrames);
    }
    PerfectDodgeStep();
    if (motion.Update() != 0) {
        move_words::EndOrFall(*this, 0, 2);
        return;
    }
    // Past the facing delay the dodge turns toward its target, dropped when
    // more than 60 degrees off.
    float facing = actionWork.Timer(1);
    if (facing > 0.0f)
        actionWork.SetTimer(1, facing = std::max(0.0f, facing - timeScale));
    if (facing < 10.0f) {
        // Drop first, then turn: a target outside the angle becomes null, the cast below fails,
        // and the dodge keeps its facing.
        DropAttackTargetOutsideAngle(kSixtyDegrees);
        if (auto* target = dynamic_cast<cGameObj*>(mAttackTarget)) {
            D3DXVECTOR4 at;
            target->GetTargetPos(&at);
            SetTargetAngleToPos(at);
            TurnToTargetAngle(0.1f, 0.5235988f);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ShootThroughDodge(*this);
    ApplyLocalVelocity(0.95f);
}

void pl0000::CheckLongDodge()
{
    if (motion.seq.TestFlagA(2) != 0 && IsGrounded() != 0) {
        SetPlayerAction(kModeNormal, 16, 0, 2);
        return;
    }
    ProbeWallAhead(1, 0);
}

void pl0000::ExecLongDodge()
{
    mFlagRecover = 1;
    mTargetsValid = 1;
    mComboTime = comboTimeB = 15.0f;
    if (step == 0) {
        mAttackTarget = nullptr;
        noDamageTimer = 20.0f;
        mDodgeCount = 0;
        cGameProgress::CountStatisticsWord(kEvadeStatistic);
        ClearPendingMove();
        ResetCombo(0);
        PlaySe(0, kModelSe, 1, 0);
        // The heading of the flight. The facing is set half a turn from it, so the player moves
        // backward along it; with the stick at rest the two half turns cancel and the yaw stays as
        // it was.
        const float base = stick.IsPushed() ? stick.mStickYaw : WrapAngle(Angles().y + Hw::kPi);
        PlayPlMotion("pl0010_004", true, 6.0f, 0x20);
        Angles().y = WrapAngle(base + Hw::kPi);
        // The guns aim later with the slow codes 1 and 13.
        const bool slowHand = HandCode() == 1 || HandCode() == 13, slowFoot = FootCode() == 1 || FootCode() == 13;
        ClearSlotAims();
        StartSlotAim(0, slowHand ? 10.0f : 4.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        StartSlotAim(1, slowHand ? 14.0f : 6.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        StartSlotAim(2, slowFoot ? 18.0f : 8.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        StartSlotAim(3, slowFoot ? 22.0f : 12.0f, 0.0f, 0.0f, kAimYaw, kAimPitch);
        actionWork.SetTimer(2, kDodgeShotFrames);
        ChooseDodgeShooting(*this, false);
        // A fixed 12 frames, without DodgeWindow's steps for difficulty and character.
        actionWork.SetTimer(4, mNoDodgeWindow > 0.0f ? 0.0f : 12.0f);
        actionWork.SetTimer(5, 0.0f);
        actionWork.SetTimer(6, kSlowStartDelay);
        actionWork.SetTimer(7, kCueDelay);
        mDodgeFired = 0;
        mDodgeWindowArmed = 1;
        step = 1;
    }
    PerfectDodgeStep();
    if (motion.Update() != 0) {
        if (IsGrounded() != 0) {
            EndAction(0);
        } else {
            // Ending in the air drops the sideways speed and starts the fall at twenty times the
            // gravity step.
            mVelocity = D3DXVECTOR4(0.0f, -20.0f * mGravity, 0.0f, 1.0f);
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        }
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ShootThroughDodge(*this);
}

void pl0000::CheckParryAction()
{
    // The late parry's wait cannot be cancelled; the counterattack in step 2 has to follow.
    if (step == 1 && parameter == 1)
        return;
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(1) != 0)
        return;
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0)
        return;
    if (motion.seq.TestFlagA(2) != 0) {
        if (IsGrounded() == 0)
            SetPlayerAction(kModeNormal, kActionFall, 0, 2);
        else if (stick.IsPushed())
            EndAction(1);
    }
}

// Parameter 1 is the late parry: step 0 plays the parry, step 1 waits 10 frames, step 2 starts the
// counterattack and the default step runs it. Other values stay in step 1 until the parry motion
// ends, and 2 also asks for a camera mode on each frame.
void pl0000::ExecParry()
{
    if (parameter == 2)
        CameraManager::MainCamera().RequestMode(kParryCameraMode);
    mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, 1.0f);
    mComboTime = 15.0f;
    mHoldPose = 0;
    auto finish = [this] { move_words::EndOrFall(*this, 1, 2); };
    switch (step) {
    case 0:
        ClearLockTarget();
        PlayParryMotion(*this, HandCode());
        if (parameter == 1)
            RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 2.0f, 278, 0);
        Vibrate(1.0f, 1.0f, 10);
        cGameProgress::AddGauge(kDodgeGauge);
        flashTimer = kGiftFlashFrames;
        mRequestVolume.hit.store(0, std::memory_order_relaxed);
        ResetCombo(0);
        actionWork.SetTimer(0, 10.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        // Renewed on every frame of the parry, so the protection lasts as long as the action and
        // up to 5 frames beyond it.
        noDamageTimer = 5.0f;
        if (parameter == 1) {
            motion.Update();
            actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
            if (actionWork.Timer(0) <= 0.0f)
                step = 2;
        } else if (motion.Update() != 0) {
            finish();
            return;
        }
        break;
    case 2:
        ResetCombo(0);
        actionWork.SetTimer(1, 0.0f);
        ClearSlotAims();
        PlayCounterMotion(*this, HandCode());
        cGameProgress::AddGauge(kDodgeGauge);
        flashTimer = kGiftFlashFrames;
        actionWork.SetTimer(0, 5.0f);
        actionWork.SetTimer(1, 30.0f);
        Vibrate(1.0f, 1.0f, 15);
        parameter = 0;
        mRequestVolume.hit.store(0, std::memory_order_relaxed);
        // Marks the slow time as still owed; pendingSlow below pays it once and clears the mark.
        actionWork.SetWordA(1, 1);
        step = 3;
        [[fallthrough]];
    default: {
        const int hand = HandCode();
        if (hand == 9)
            frame.moves.mFlagAltPose = 1;
        if (hand == 7 || hand == 15) {
            SetSlotTargetChecked(0, mAttackTarget);
            SetSlotTargetChecked(1, mAttackTarget);
            UpdateSlotAims(0, 0, 1.0f);
        }
        // Called when timer 1 has run out and again when the motion ends, whichever comes first.
        // On difficulty 4 the mark is cleared without any slow time.
        auto pendingSlow = [this] {
            if (actionWork.WordA(1) == 0)
                return;
            if (Difficulty() != 4)
                StartSlowState(0, 0.0f);
            actionWork.SetWordA(1, 0);
        };
        float camera = actionWork.Timer(1);
        if (camera > 0.0f) {
            camera -= timeScale;
            if (camera > 0.0f)
                camera -= timeScale;
            actionWork.SetTimer(1, camera);
        }
        if (camera <= 0.0f)
            pendingSlow();
        noDamageTimer = 5.0f;
        if (motion.Update() != 0) {
            pendingSlow();
            finish();
            return;
        }
        // Turns toward the attacker during the first 5 frames of the counterattack only; after
        // that the facing is left alone.
        if (mHitAttacker != nullptr && actionWork.Timer(0) > 0.0f) {
            actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
            FaceObject(mHitAttacker, 0);
            TurnToTargetAngle(0.3f, 0.5235988f);
        }
        break;
    }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::CheckGuardPush()
{
    if (CheckCommonTransitions(1) != 0)
        return;
    CheckJumpEvadeInput();
}

// This method has no exit of its own: CheckGuardPush changes the action.
void pl0000::ExecGuardPush()
{
    mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, 1.0f);
    if (step == 0) {
        PlayPlMotion("pl0010_011", true, 3.0f, 0x20);
        actionWork.SetTimer(0, 10.0f);
        mRequestVolume.hit.store(0, std::memory_order_relaxed);
        step = 1;
    }
    motion.Update();
    Position().x += mGuardPush.x;
    Position().y += mGuardPush.y;
    Position().z += mGuardPush.z;
    // The push fades by a tenth per call, so its whole length nears ten times the first step: 0.1,
    // then 0.09, then 0.081, adding up toward 1.0.
    mGuardPush = mGuardPush * 0.9f;
}
