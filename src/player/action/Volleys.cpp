// The character's own volleys: the guns on the hands (49 opening, 50 loop,
// 51 closing) or on the feet (52, 53, 54) fire alternately at up to two
// targets, one on each side of the aim yaw, in a pose chosen from the two
// targets' directions.

#include "player/action/OwnMoves.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "obj/TargetManager.h"
#include "player/action/MoveWords.h"
#include "scene/BattleEntries.h"
#include "state/GameProgress.h"

#include <cmath>
#include <utility>

namespace {

using own_moves::A;

constexpr float kPi = 3.14159265f;
constexpr float kQuarter = kPi / 4.0f;
constexpr float kThreeQuarters = 3.0f * kPi / 4.0f;
constexpr float kSideOffset = 0.34906585f;  // 20 degrees
constexpr float kAimLeft = 0.08726646f;     // 5 degrees
// Compared with height over distance, so it is a sine: a target more than about 44 degrees above
// the player counts as up.
constexpr float kUpShare = 0.7f;
// Compared with the squared stick length, so it stands for a length of 800.
constexpr float kFullStick = 640000.0f;
constexpr float kAimAhead = 10.0f;
constexpr float kAimHeight = 1.5f;
constexpr float kDegrees = 57.29578f;
using own_moves::kOwnBank;
constexpr std::uint32_t kNoCameraCurves = 0x10;

// Per sector 0-4: the gun's yaw and pitch offsets.
constexpr float kSectorYaw[5] = {0.0f, kPi, kPi / 2.0f, -kPi / 2.0f, 0.0f};
// Sector 4 is straight up: its yaw offset is 0 and only the pitch differs from sector 0.
constexpr float kSectorPitch[5] = {0.0f, 0.0f, 0.0f, 0.0f, -kPi / 2.0f};
// The pose of an unordered pair of sectors.
constexpr int kPose[5][5] = {
    {0, 1, 2, 3, 10}, {1, 4, 5, 6, 11}, {2, 5, 7, 8, 12}, {3, 6, 8, 9, 13}, {10, 11, 12, 13, 14}};
// Both members are sector numbers and index kSectorYaw and kSectorPitch, so they must stay within
// 0 to 4.
struct cGuns {
    std::int8_t first, second;
};
// By hand/foot, parity and pose: the sectors of the first and second gun.
constexpr cGuns kHandGuns[2][15] = {
    {{0, 0}, {0, 1}, {0, 2}, {3, 0}, {1, 1}, {2, 1}, {1, 3}, {2, 2}, {3, 2}, {3, 3}, {0, 4}, {1, 4}, {4, 2}, {4, 3}, {4, 4}},
    {{0, 0}, {1, 0}, {2, 0}, {0, 3}, {1, 1}, {1, 2}, {3, 1}, {2, 2}, {2, 3}, {3, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}},
};
// The foot tables hold ten poses because the foot volley passes up as 0, which rules out sector 4
// and so poses 10 to 14. The uses still fall back to pose 0 for a larger number.
constexpr cGuns kFootGuns[2][10] = {
    {{0, 0}, {0, 1}, {2, 0}, {0, 3}, {1, 1}, {1, 2}, {3, 1}, {2, 2}, {2, 3}, {3, 3}},
    {{0, 0}, {1, 0}, {0, 2}, {3, 0}, {1, 1}, {2, 1}, {1, 3}, {2, 2}, {3, 2}, {3, 3}},
};
// Pose motions for parity 0 (parity 1: the next number).
constexpr int kHandGroundPose[15] = {0x310, 0x316, 0x312, 0x314, 0x328, 0x324, 0x326, 0x318,
                                     0x322, 0x320, 0x31a, 0x32a, 0x31c, 0x31e, 0x32c};
constexpr int kHandAirPose[15] = {0x4d0, 0x4d6, 0x4d2, 0x4d4, 0x4e8, 0x4e4, 0x4e6, 0x4d8,
                                  0x4e2, 0x4e0, 0x4da, 0x4ea, 0x4dc, 0x4de, 0x4ec};
constexpr int kFootPose[10] = {0x330, 0x336, 0x332, 0x334, 0x348, 0x344, 0x346, 0x338, 0x342, 0x340};

// Work words of the loop.
enum eWord {
    // The lowest bit chooses which of the two guns fires next, so the count must survive a new aim
    // for the guns to keep alternating.
    kShots = 0,
    kPoseWord = 2,
    kBurst = 3,
    kPoseTimer = 8,
    // The loop goes on while both kRelease and kTotal are above zero: the first is renewed by the
    // button, the second is set once and limits the whole volley.
    kRelease = 10,
    kTotal = 11,
    kShotTimer = 12,
    kAimYaw = 13,
    kReaimLock = 14,
};

bool IsFoot(int action) { return action >= 52; }

bool SlowGroup(const pl0000& p, bool foot) { return own_moves::IsHoldFireCode(foot ? p.FootCode() : p.HandCode()); }

// Hands use slots 0 and 1, feet slots 2 and 3.
int GunSlot(bool foot, int gun) { return (foot ? 2 : 0) + gun; }

// ExecVolley compares the camera's last mode with the same two numbers, so they have to be changed
// in both places.
void RequestCamera(bool foot) { CameraManager::MainCamera().RequestMode(foot ? 3 : 2); }

void VolleyWords(pl0000& p)
{
    p.frame.frameAttacking = 1;
    p.mFlagRecover = 1;
}

void HoldInTheAir(pl0000& p)
{
    if (p.IsGrounded() == 0)
        p.mVelocity.x = p.mVelocity.y = p.mVelocity.z = 0.0f;
}

} // namespace

// Works on the difference from the player's own yaw, wrapped so that it is measured the short way
// round. Up to 45 degrees either way is sector 0, from 135 degrees on sector 1, and between them a
// positive difference is 2 and a negative one 3: +60 degrees gives 2, -60 gives 3.
int pl0000::DirectionSector(float yaw)
{
    const float d = WrapAngle(yaw - Angles().y);
    const float a = std::fabs(d);
    if (a <= kQuarter)
        return 0;
    if (a >= kThreeQuarters)
        return 1;
    return d > 0.0f ? 2 : 3;
}

// For a cGameObj, GetTargetPos may put a better aim point in place of the plain position. Without
// a target the player's own position is used, so all differences are zero and the sector is that
// of yaw 0.
int pl0000::TargetSector(cObj* target, int up)
{
    D3DXVECTOR4 aim = target != nullptr ? target->Position() : Position();
    if (auto* g = dynamic_cast<cGameObj*>(target))
        g->GetTargetPos(&aim);
    const D3DXVECTOR4& at = Position();
    const float dx = aim.x - at.x, dy = aim.y - at.y, dz = aim.z - at.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The length is checked before the division, for a target at the player's own position. A
    // target 3 higher and 2 away has a share of about 0.83 and gives sector 4, if the caller
    // allows up.
    if (up != 0 && length > 0.0f && dy / length > kUpShare)
        return 4;
    return DirectionSector(std::atan2(dx, dz));
}

// The tighter search is asked first and wins if it finds anything; only then is the wider one with
// twice the angle and twice the range tried. The result may be null.
cObj* pl0000::FindShotTarget(float yaw)
{
    if (cGameObj* t = TargetManager::FindInCone(this, yaw, kQuarter, 20.0f, nullptr, 0, 0, 0))
        return t;
    return TargetManager::FindInCone(this, yaw, kPi / 2.0f, 40.0f, nullptr, 0, 0, 0);
}

// Searches 20 degrees to each side of the yaw and stores targets, sectors and pose together. A
// side without a target takes the sector of the yaw itself. Nothing here keeps both sides from
// finding the same object.
int pl0000::InitShotTargets(float yaw, int up)
{
    mAttackTarget = FindShotTarget(WrapAngle(yaw + kSideOffset));
    mSecondTarget = FindShotTarget(WrapAngle(yaw - kSideOffset));
    shotSectorA = mAttackTarget != nullptr ? TargetSector(mAttackTarget, up) : DirectionSector(yaw);
    shotSectorB = mSecondTarget != nullptr ? TargetSector(mSecondTarget, up) : DirectionSector(yaw);
    // The table is symmetric, so sectors 2 and 3 give pose 8 in either order; which gun takes
    // which sector is settled later by the gun tables.
    actionWork.SetInt(kPoseWord, kPose[shotSectorA][shotSectorB]);
    shotPoseTimer = 45.0f;
    // Flipped at each aim, so that two aims in a row with the same pose still use the other motion
    // and gun order.
    shotPoseParity ^= 1;
    // Packs both sectors into one number, for example 2 and 3 into 13.
    return shotSectorA * 5 + shotSectorB;
}

// Tells whether a side's sector would differ from the stored one. It may replace a target, but it
// does not write the sectors or the pose; for that the caller has to run InitShotTargets.
int pl0000::UpdateShotTargets(float yaw, int up)
{
    const bool full = stick.mStickMag2 > kFullStick;
    cObj** targets[2] = {&mAttackTarget, &mSecondTarget};
    const float sideYaw[2] = {WrapAngle(yaw + kSideOffset), WrapAngle(yaw - kSideOffset)};
    int changed = 0;
    for (int side = 0; side < 2; ++side) {
        cObj*& t = *targets[side];
        int sector = ShotSector(side);
        // An empty side is not searched here; with a full stick it only follows the yaw. A target
        // that is held is exchanged on a full stick if the search finds one, and kept otherwise.
        if (t == nullptr) {
            if (full)
                sector = DirectionSector(yaw);
        } else if (full) {
            if (cObj* found = FindShotTarget(sideYaw[side])) {
                t = found;
                sector = TargetSector(t, up);
            } else {
                sector = DirectionSector(yaw);
            }
        } else {
            sector = TargetSector(t, up);
        }
        if (sector != ShotSector(side))
            changed = 1;
    }
    return changed;
}

// ---- opening (49, 52)

void pl0000::CheckVolleyOpen()
{
    frame.moves.mFlagAimPose = 1;
    CheckJumpEvadeInput();
}

// Step 0 passes into step 1 within the same call, so the motion advances on its first frame. When
// it ends, the matching loop takes over, 53 for the feet and 50 for the hands.
void pl0000::ExecVolleyOpen()
{
    const bool foot = IsFoot(action);
    VolleyWords(*this);
    RequestCamera(foot);
    if (step == 0) {
        if (foot)
            CountChallengeB();
        else
            CountChallengeA();
        const bool ground = IsGrounded() != 0;
        if (foot)
            PlayActionMotion(move_words::kOwn, parameter != 0 ? 0x307 : 0x306, 0, 6.0f, 0.0f, kNoCameraCurves);
        else
            PlayActionMotion(move_words::kOwn, ground ? 0x304 : 0x4ee, 0, 10.0f, 0.0f, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwnBank, foot ? 156 : 155, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        ResetCombo(0);
        mLastMoveIndex = foot ? (ground ? 5253 : 5279) : (ground ? 5252 : 5278);
        cGameProgress::CountMoveUse(mLastMoveIndex);
        ClearSlotAims();
        // Hold-fire weapons get no aims here, so their first shots come from the loop.
        if (!SlowGroup(*this, foot)) {
            own_moves::StartSlotAimDegrees(*this, GunSlot(foot, 0), 4.0f, 0.0f, 0.0f, 70.0f, 60.0f);
            own_moves::StartSlotAimDegrees(*this, GunSlot(foot, 1), 12.0f, 0.0f, 0.0f, 70.0f, 60.0f);
        }
        // The flag has to be read before firstVolleyDone is set in the next line, or the first
        // volley could not be told from later ones.
        actionWork.SetInt(0, firstVolleyDone != 0 || BattleControlFlags() == 0 ? 1 : 0);
        firstVolleyDone = 1;
        step = 1;
    }
    if (step == 1) {
        if (actionWork.Int(0) != 0)
            seqSlowSuppress = 1;
        if (UpdateActionMotion() != 0) {
            SetPlayerAction(kModeNormal, foot ? 53 : 50, 0, 0);
        } else {
            UpdateSlotAims(4, 0, 1.0f);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ApplyLocalVelocity(0.95f);
    HoldInTheAir(*this);
}

// ---- firing loop (50, 53)

void pl0000::CheckHandVolley()
{
    // Common transitions stay closed while attackHold is set. The loop copies it from the lock-on
    // at its start, and here it is cleared once the lock-on is let go; pressing it again does not
    // bring it back.
    frame.moves.mFlagAimPose = 1;
    if (CheckJumpEvadeInput() != 0 || step < 1)
        return;
    if (mLockOnHeld == 0)
        attackHold = 0;
    if (attackHold == 0)
        CheckCommonTransitions(3);
}

void pl0000::CheckFootVolley()
{
    frame.moves.mFlagAimPose = 1;
    CheckJumpEvadeInput();
}

// Step 0 aims and starts the pose motion, step 1 holds it for 10 frames, step 2 restarts it for
// steady fire, and step 3 goes on firing. A changed sector sends the loop back to step 0 with its
// timers and shot count intact.
void pl0000::ExecVolley()
{
    const bool foot = IsFoot(action);
    const int up = foot ? 0 : 1;
    const bool slow = SlowGroup(*this, foot);
    const bool ground = IsGrounded() != 0;
    VolleyWords(*this);
    mTargetsValid = 1;
    RequestCamera(foot);
    own_moves::KeepComboBuffer(*this);
    // Once aimed, a camera out of the volley's mode leaves the aim to the
    // stick.
    const float aimYaw = parameter != 0 && CameraManager::MainCamera().LastSubMode != (foot ? 3 : 2)
                             ? stick.mStickYaw
                             : WrapAngle(stick.mCameraYaw - kAimLeft);
    auto& w = actionWork;
    own_moves::CountDown(*this, kReaimLock);
    // The order of the tests matters, because UpdateShotTargets can replace targets and so must
    // not run during steps 0 and 1 or while the 20-frame lock lasts. Setting step 0 here makes the
    // new aim take effect in this same frame.
    if (step >= 2 && w.Float(kReaimLock) <= 0.0f && UpdateShotTargets(aimYaw, up) != 0)
        step = 0;
    if (step == 0) {
        InitShotTargets(aimYaw, up);
        const int pose = w.Int(kPoseWord);
        const int parity = shotPoseParity;
        // The parity is added to the even motion number: hand pose 2 on the ground with parity 1
        // plays 0x313.
        const int motionNumber = (foot ? kFootPose[pose < 10 ? pose : 0] : ground ? kHandGroundPose[pose] : kHandAirPose[pose]) + parity;
        PlayActionMotion(move_words::kOwn, motionNumber, pl0000::kMotionNone, 10.0f, 0.0f, 0);
        w.SetFloat(kPoseTimer, 10.0f);
        // The parameter is 0 only for the first aim. Later aims skip this block, so that turning
        // to another target cannot lengthen the volley beyond its total time.
        if (parameter == 0) {
            w.SetFloat(kRelease, 60.0f);
            w.SetFloat(kTotal, slow ? 120.0f : 240.0f);
            w.SetFloat(kShotTimer, 0.0f);
            w.SetInt(kShots, 0);
            // Both loops start a burst of four (the foot loop's start value
            // was left open; the hand loop's is taken).
            w.SetInt(kBurst, 4);
            if (!foot)
                attackHold = mLockOnHeld;
        }
        w.SetFloat(kAimYaw, aimYaw);
        parameter = 1;
        ClearSlotAims();
        const cGuns guns = foot ? kFootGuns[parity][pose < 10 ? pose : 0] : kHandGuns[parity][pose];
        const int odd = w.Int(kShots) & 1;
        // After an odd number of shots the delays 4 and 12 change places, which keeps the guns
        // alternating across a new aim. Hold-fire weapons keep 30 and 45.
        const float delays[2] = {slow ? 30.0f : odd ? 4.0f : 12.0f, slow ? 45.0f : odd ? 12.0f : 4.0f};
        const int sectors[2] = {guns.first, guns.second};
        for (int gun = 0; gun < 2; ++gun)
            own_moves::StartSlotAimDegrees(*this, GunSlot(foot, gun), delays[gun], kSectorYaw[sectors[gun]] * kDegrees,
                         kSectorPitch[sectors[gun]] * kDegrees, 90.0f, foot ? 60.0f : 90.0f);
        if (!foot) {
            MarkSlotAimUsed(0);
            MarkSlotAimUsed(1);
            w.SetInt(kShots, w.Int(kShots) + 1);
        }
        w.SetFloat(kReaimLock, 20.0f);
        step = 1;
    }
    // The steps are separate tests, so when the pose timer runs out, step 2 follows in the same
    // call and the firing below goes on without a gap.
    if (step == 1) {
        UpdateActionMotion();
        if (own_moves::CountDown(*this, kPoseTimer))
            step = 2;
    }
    if (step == 2) {
        const int pose = w.Int(kPoseWord);
        const int motionNumber = (foot ? kFootPose[pose < 10 ? pose : 0] : ground ? kHandGroundPose[pose] : kHandAirPose[pose]) + shotPoseParity;
        PlayActionMotion(move_words::kOwn, motionNumber, pl0000::kMotionNone, foot ? 7.0f : 5.0f, 0.0f, 0);
        w.SetFloat(kPoseTimer, 15.0f);
        w.SetFloat(kShotTimer, 2.0f);
        if (!foot) {
            MarkSlotAimUsed(0);
            MarkSlotAimUsed(1);
        }
        step = 3;
        UpdateActionMotion();
    } else if (step == 3) {
        UpdateActionMotion();
    }
    if (step == 1 || step == 3) {
        // A press starts a new burst.
        if ((mPadInput.pressed & cGameProgress::GetActionButtons(foot ? own_moves::kFootButton : own_moves::kHandButton)) != 0) {
            // Hold-fire weapons gain only 5 frames from a press: a timer of 12 becomes 7 and
            // nothing else changes, while a timer of 4 becomes 0 and starts a burst of 2. For the
            // others a press fills the burst and fires in this frame.
            if (slow) {
                const float t = w.Float(kShotTimer) - 5.0f;
                w.SetFloat(kShotTimer, t > 0.0f ? t : 0.0f);
                if (t <= 0.0f)
                    w.SetInt(kBurst, 2);
            } else {
                w.SetInt(kBurst, 4);
                w.SetFloat(kShotTimer, 0.0f);
            }
        }
        const float t = w.Float(kShotTimer) - timeScale;
        w.SetFloat(kShotTimer, t);
        if (t <= 0.0f) {
            if (w.Int(kBurst) > 0)
                w.SetInt(kBurst, w.Int(kBurst) - 1);
            // The slot is taken from the shot count before it is raised, so even counts fire the
            // first gun and odd counts the second.
            UpdateSlotAims(1, GunSlot(foot, w.Int(kShots) & 1), 1.0f);
            w.SetInt(kShots, w.Int(kShots) + 1);
            float interval;
            // A hold-fire shot takes two from the burst, so a burst of 4 gives the hands one wait
            // of 20 and then 40. Other weapons take one: three waits of 4, then 8 for as long as
            // no new burst starts.
            if (slow) {
                if (w.Int(kBurst) > 0)
                    w.SetInt(kBurst, w.Int(kBurst) - 1);
                interval = w.Int(kBurst) > 0 ? (foot ? 15.0f : 20.0f) : (foot ? 30.0f : 40.0f);
            } else {
                interval = w.Int(kBurst) > 0 ? 4.0f : 8.0f;
            }
            w.SetFloat(kShotTimer, interval);
            UpdateSlotAims(2, 0, 1.0f);
        }
    }
    // Both guns point 10 ahead in their sectors, or track the targets.
    {
        const int pose = w.Int(kPoseWord);
        const cGuns guns = foot ? kFootGuns[shotPoseParity][pose < 10 ? pose : 0] : kHandGuns[shotPoseParity][pose];
        const int sectors[2] = {guns.first, guns.second};
        cObj* targets[2] = {mAttackTarget, mSecondTarget};
        // The stored targets follow sectors A and B, but the gun tables may list the pair the
        // other way round. With A 0, B 1 and parity 1 the first hand gun has sector 1, so the
        // targets are swapped to match.
        if (sectors[0] != shotSectorA)
            std::swap(targets[0], targets[1]);
        for (int gun = 0; gun < 2; ++gun) {
            // The fallback point turns with the player: at yaw 0 and sector 0 it lies 10 along z
            // and 1.5 up. It carries no pitch, so sector 4 differs from sector 0 only in the aim
            // started above.
            const float yaw = WrapAngle(Angles().y + kSectorYaw[sectors[gun]]);
            const D3DXVECTOR4 point(Position().x + kAimAhead * std::sin(yaw), Position().y + kAimHeight,
                                    Position().z + kAimAhead * std::cos(yaw), 1.0f);
            if (targets[gun] != nullptr)
                SetSlotTargetChecked(GunSlot(foot, gun), targets[gun]);
            else
                SetSlotTargetPointChecked(GunSlot(foot, gun), &point);
        }
    }
    HoldInTheAir(*this);
    MoveAlongAngle(forms.moveSpeed, targetAngle);
    // Each call leaves 80 % of the speed, so 1.0 becomes 0.8 and then 0.64, and a run into the
    // volley soon dies out.
    forms.moveSpeed *= 0.8f;
    own_moves::CountDown(*this, kRelease);
    own_moves::CountDown(*this, kTotal);
    const std::uint32_t button = cGameProgress::GetActionButtons(foot ? own_moves::kFootButton : own_moves::kHandButton);
    // Holding the button keeps the hand volley alive, but the foot volley needs a new press within
    // 20 frames. The total time is not renewed, so even a held button ends the volley after 240
    // frames, or 120 for hold-fire weapons.
    if (((foot ? mPadInput.pressed : mPadInput.down) & button) != 0)
        w.SetFloat(kRelease, 20.0f);
    if (w.Float(kRelease) > 0.0f && w.Float(kTotal) > 0.0f) {
        lastShotTargetA = mAttackTarget;
        lastShotTargetB = mSecondTarget;
        return;
    }
    // Hands in the air have no closing action and go directly to the fall; the feet close with 54
    // in either case.
    if (foot)
        SetPlayerAction(kModeNormal, 54, 0, 0);
    else if (ground)
        SetPlayerAction(kModeNormal, 51, 0, 0);
    else
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
}

// ---- closing (51, 54)

void pl0000::CheckHandVolleyClose()
{
    // A transition or a jump or evade that was taken has already changed the action, so the stick
    // must not end it again.
    if (CheckCommonTransitions(0) != 0 || CheckJumpEvadeInput() != 0)
        return;
    if (stick.mStickMag2 > own_moves::kPushed)
        move_words::EndOrFall(*this, 1, 2);
}

void pl0000::CheckFootVolleyClose()
{
    frame.moves.mFlagAimPose = 1;
    if (step < 1)
        return;
    if (A(*this, 4) && CheckCommonTransitions(0) != 0)
        return;
    if (CheckJumpEvadeInput() != 0)
        return;
    if (A(*this, 2) && stick.mStickMag2 > own_moves::kPushed)
        move_words::EndOrFall(*this, 1, 2);
}

// The foot version arms its slots again and fires on through the closing motion, while the hand
// version only plays its motion.
void pl0000::ExecVolleyClose()
{
    const bool foot = IsFoot(action);
    VolleyWords(*this);
    if (foot)
        own_moves::KeepComboBuffer(*this);
    if (step == 0) {
        if (foot) {
            PlayActionMotion(move_words::kOwn, 0x309, 0, 10.0f, 0.0f, kNoCameraCurves);
            EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwnBank, 25, &timeScaleHandle, this, -1, nullptr, 0);
            ClearSlotAims();
            const bool slow = SlowGroup(*this, true);
            own_moves::StartSlotAimDegrees(*this, 2, slow ? 15.0f : 4.0f, 0.0f, 0.0f, 70.0f, 60.0f);
            own_moves::StartSlotAimDegrees(*this, 3, slow ? 30.0f : 12.0f, 0.0f, 0.0f, 70.0f, 60.0f);
            // The foot aims are updated for 30 frames only, which the second hold-fire delay of 30
            // just matches.
            actionWork.SetFloat(kPoseTimer, 30.0f);
        } else {
            PlayActionMotion(move_words::kOwn, 0x308, 0, 10.0f, 0.0f, 0);
        }
        step = 1;
    }
    if (step == 1) {
        if (UpdateActionMotion() != 0) {
            EndAction(1);
            // EndAction has already left the volley, so root motion and the hold in the air are
            // skipped.
            return;
        }
        if (foot && actionWork.Float(kPoseTimer) > 0.0f) {
            own_moves::CountDown(*this, kPoseTimer);
            UpdateSlotAims(4, 0, 1.0f);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    HoldInTheAir(*this);
}

// Hand and foot actions share the exec handlers of the opening, loop and close, which tell them
// apart by the action number through IsFoot. The checks are shared for the opening only. A new
// action number therefore also has to fit the split at 52.
void pl0000::FillVolleyRows(HandlerTable& check, HandlerTable& exec)
{
    struct cRow {
        int action;
        Handler check;
        Handler exec;
    };
    const cRow rows[] = {
        {49, &pl0000::CheckVolleyOpen, &pl0000::ExecVolleyOpen},
        {50, &pl0000::CheckHandVolley, &pl0000::ExecVolley},
        {51, &pl0000::CheckHandVolleyClose, &pl0000::ExecVolleyClose},
        {52, &pl0000::CheckVolleyOpen, &pl0000::ExecVolleyOpen},
        {53, &pl0000::CheckFootVolley, &pl0000::ExecVolley},
        {54, &pl0000::CheckFootVolleyClose, &pl0000::ExecVolleyClose},
    };
    for (const cRow& r : rows) {
        check[static_cast<std::size_t>(r.action)] = r.check;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}
