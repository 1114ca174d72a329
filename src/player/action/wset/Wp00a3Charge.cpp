// The set of hand code 9: the charged shot that a held string strike
// becomes (212 on the ground after 195, 213 in the air after 196). The
// charge runs while the hand button stays down or the gun hold timer runs;
// the release fires slot 0 at level 0, 1 (30 frames) or 2 (60 frames).

#include "player/action/wset/Wp00a3Set.h"

#include "esp/EspCallEffect.h"
#include "obj/cMarkerTable.h"
#include "weapon/cPlayerWeapon.h"

using own_moves::eFrame;

namespace wset::wp3 {

namespace {

// Runs a charged shot from its opening through the charge loop to the release and recovery. Step 1
// gathers charge time until the release timer is spent, step 2 turns that time into a level and
// fires, and steps 3 to 5 play the remaining motions and end the action. The charge time, release
// timer and loop stage live in actionWork and are set in step 0, so the action has to be entered
// there. Facing, turning and movement follow the steps on each frame that the action survives.
constexpr int kOpening = 0x4ac;
constexpr int kLoop = 0x4ad;
constexpr int kRelease = 0x4a4;
constexpr int kRecovery = 0x4a5;
constexpr float kBlend = 5.0f;
constexpr float kReleaseFrames = 60.0f;
constexpr float kLevel1 = 30.0f;
constexpr float kLevel2 = 60.0f;
constexpr int kChargeEffect = 30;
constexpr int kReleaseEffect = 31;
constexpr int kChargeCue = 10;
constexpr int kReleaseCue = 11;
constexpr std::uint32_t kShotMarkerKey = 2;
constexpr float kShotMarkerRadius = 10.0f;
constexpr float kShotMarkerLife = 2.0f;

} // namespace

// The level of a charge by its frames.
int ShotLevelOf(float frames) { return frames >= kLevel2 ? 2 : frames >= kLevel1 ? 1 : 0; }

} // namespace wset::wp3

using namespace wset;
using namespace wset::wp3;

void pl0000::ExecWp00a3Charge()
{
    // Any action other than 212 is handled as the air version.
    const bool air = action != 212;
    RaiseMarks(*this, kMarkAttack | kMarkShotModeA);
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            StartMotion(*this, kPack, kOpening, kMotionNone, kBlend);
            WeaponMotion(*this, 32);
            if (cPlayerWeapon* weapon = HandWeapon(*this))
                EspManager::CallEffectOnHandle(&espHandle[1], kBank, kChargeEffect, &timeScaleHandle, weapon, -1,
                                               nullptr, 0);
            motion.sounds.Add(PlaySe(kChargeCue, kCues, 1, 0), 0.0f);
            // This is the longest charge by the button alone. At normal speed the timer is spent
            // on the 61st charge frame, with a charge time of 61, so a full hold releases by
            // itself at level 2.
            w.SetFloat(kReleaseTimer, kReleaseFrames);
            // Old aims are cleared before slot 0 is aimed, so that the new aim is the one that
            // stays.
            ClearSlotAims();
            Aim(*this, 0, 4.0f);
            w.SetFloat(kChargeTime, 0.0f);
            attackHold = 1;
            mPauseWindowAlt = 0;
            ResetLunge(*this);
            FindTargetBehind();
            w.SetInt(kChargeStage, 0);
            go(1);
            return eFrame::kOn;
        case 1: {
            // The stage is 0 in the opening, 1 when its motion has ended and 2 once the loop has
            // started. The loop thus begins one frame after the opening's end, and later motion
            // ends do not start it again.
            if (w.Int(kChargeStage) == 1) {
                w.SetInt(kChargeStage, 2);
                StartMotion(*this, kPack, kLoop, kMotionNone, kBlend);
                WeaponMotion(*this, 33);
            }
            HoldWeaponMotion(*this);
            if (UpdateActionMotion() != 0 && w.Int(kChargeStage) == 0)
                w.SetInt(kChargeStage, 1);
            // Letting go empties the timer, so the release comes on this same frame unless the gun
            // hold timer steps in below.
            if (IsButtonDownUnlessPressed(kHandButton, kFootButton) == 0) {
                attackHold = 0;
                w.SetFloat(kReleaseTimer, 0.0f);
            }
            // Placed after the button test so that it wins over a release. It also replaces a
            // longer remaining time, so at normal speed the shot follows one frame after the gun
            // hold timer runs out, even with the button down.
            if (mGunHoldTimer > 0.0f)
                w.SetFloat(kReleaseTimer, 1.0f);
            // Time is added before the release test, so the releasing frame counts too. A total of
            // 20 gives level 0, 45 gives level 1.
            w.SetFloat(kChargeTime, w.Float(kChargeTime) + timeScale);
            if (w.Float(kReleaseTimer) <= 0.0f)
                step = 2;
            else
                w.SetFloat(kReleaseTimer, w.Float(kReleaseTimer) - timeScale);
            SetSlotTargetChecked(0, mAttackTarget);
            UpdateSlotAims(2, 0, 1.0f);
            if (IsSlotAimPending() != 0)
                frame.slotAimPendingMark = 1;
            Damp(*this, air);
            return eFrame::kOn;
        }
        case 2:
            StartMotion(*this, kPack, kRelease, kMotionNone, kBlend);
            WeaponMotion(*this, 34);
            if (cPlayerWeapon* weapon = HandWeapon(*this))
                EspManager::CallEffectOnObject(kBank, kReleaseEffect, &timeScaleHandle, weapon, -1, nullptr, 0);
            chargeLevel = ShotLevelOf(w.Float(kChargeTime));
            PlaySe(kReleaseCue, kCues, 1, 0);
            SetSlotTargetChecked(0, mAttackTarget);
            // Level 0 makes no level call. Target and level are set before UpdateSlotAims below,
            // so that it works with this shot's values.
            if (chargeLevel > 0)
                SetSlotAimLevel(0, chargeLevel);
            frame.chargedShotFlag = 1;
            // The marker is left at the player's position at the moment of release and does not
            // follow later movement.
            cMarkerTable::Add(kShotMarkerKey, Position(), kShotMarkerRadius, kShotMarkerLife);
            UpdateSlotAims(1, 0, 1.0f);
            go(3);
            return eFrame::kOn;
        case 3:
            // The recovery waits for the release motion to play out; the button is no longer read
            // from here on.
            if (UpdateActionMotion() != 0)
                step = 4;
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, kRecovery, 0, kBlend);
            WeaponMotion(*this, 35);
            go(5);
            return eFrame::kOn;
        case 5:
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    // MotionThenEnd may have ended the action, and the turn and movement below belong to this one
    // alone.
    if (f == eFrame::kLeft)
        return;
    FaceObject(mAttackTarget, 0);
    TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    // Uses the lunge that step 0 reset, so no lunge from an earlier action carries over.
    LungeAndDecay(*this);
    ApplyLocalVelocity(0.95f);
}
