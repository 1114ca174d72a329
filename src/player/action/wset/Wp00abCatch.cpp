// The set of hand code 3: what follows a catch. The object pulled in (126),
// the failed catch and its recoil (127), the flight to a far object (128)
// and the swing and throw of a held one (124).

#include "player/action/wset/Wp00abSet.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

using own_moves::A;
using own_moves::eFrame;

namespace {

using namespace wset;
using namespace wset::reach;

// Runs what follows a catch as step machines called once per frame. Each action raises its marks,
// lets RunSteps drive a lambda that switches on step, and then does its shared work, such as
// tether, facing, lunge or hold point, unless the lambda answered kLeft. What must last between
// frames sits in actionWork, whose words change meaning from action to action, so an action sets a
// word before relying on it. partnerObject and parameter have to be in place before step 0 runs,
// and the pull also aims at mActionWorkVec.
constexpr float kPullBlend = 1.0f;
constexpr float kRecoilFrames = 15.0f;
constexpr int kPlainRecoil = 4;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kThirdPi = 1.0471976f;
constexpr float kFlightStart = 0.1f;
constexpr float kFlightGain = 0.1f;
constexpr float kRiseFrames = 60.0f;
constexpr float kReleaseFrames = 30.0f;
constexpr int kSwings = 5;
constexpr float kSwingStep = 0.2945243f;  // 3 pi / 32
constexpr float kTurnBackStep = 0.17453292f;  // 10 degrees
constexpr int kHoldBone = 32;
constexpr int kSwingCue = 11;
constexpr float kSwingCueFrames = 33.0f;
constexpr int kFlingCamera = 4;

void Shake(pl0000& p) { p.Vibrate(0.7f, 0.7f, 10); }

// Effect n of the hand weapon's bank on a handle, on the player (and, for a
// pair, on the weapon).
void HandleEffect(pl0000& p, int handle, int effect, bool pair)
{
    cPlayerWeapon* w = HandWeapon(p);
    // Without a hand weapon neither half of the effect is called, not even the player's.
    if (w == nullptr)
        return;
    const auto owner = HandEffectOwner(p);
    const int key = static_cast<int>(kPairKey);
    EspManager::CallEffectOnHandleSub(&p.espHandle[handle], owner, effect, kPlayerSub, &p.timeScaleHandle, &p, key,
                                      nullptr, 0);
    // Both halves share one handle slot and one key; they differ only in the sub number and in the
    // object they are tied to.
    if (pair)
        EspManager::CallEffectOnHandleSub(&p.espHandle[handle], owner, effect, kWeaponSub, &p.timeScaleHandle, w, key,
                                          nullptr, 0);
}

// Holds the player at the current height by clearing mPhysicsOn and the vertical speed; the
// horizontal speed is left alone. Callers repeat it on each frame that should hang.
void Hang(pl0000& p)
{
    p.mPhysicsOn = 0;
    p.mVelocity.y = 0.0f;
}

// Turns toward mAttackTarget while attackFaceTimer runs, and from fromStep on without regard to
// the timer. 126 and 127 have only steps 0 and 1, so their fromStep of 2 leaves just the timer,
// while 128 keeps facing its target from the rise onward.
void FaceWhile(pl0000& p, int fromStep)
{
    if (p.attackFaceTimer > 0.0f || p.step >= fromStep) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
}

// 126's start aim: toward catchPoint, up to pi/3 below and pi/4 above.
void PullAim(pl0000& p)
{
    // Cleared before the early returns, so a missing partner or bone leaves a neutral aim and not
    // the value of an earlier action.
    p.aimValue = 0.0f;
    auto* partner = dynamic_cast<cGameObj*>(p.partnerObject);
    if (partner == nullptr || partner->GetBone(0) == nullptr)
        return;
    D3DXVECTOR3 d;
    if (!AimVector(p, p.mActionWorkVec, &d))
        return;
    const float e = Elevation(d);
    // Elevation is positive for a point below, so each side is scaled by its own limit to reach
    // exactly 1 or -1. A point 30 degrees below gives 0.5236 * 3 / pi = 0.5; one 60 degrees above
    // is held at -pi/4 and gives -1.
    p.aimValue = e > 0.0f ? std::min(e, kThirdPi) * (3.0f / Hw::kPi) : std::max(e, -kQuarterPi) * (4.0f / Hw::kPi);
    ApplyAim(p);
    p.Angles().y = std::atan2(d.x, d.z);
}

} // namespace

// Actions 126 (pulled in) and 127 (failed: the recoil after 15 frames).
void pl0000::ExecWp00abPull()
{
    const bool missed = action == kMissed;
    RaiseMarks(*this, kMarkCombo | kMarkAttacking | kMarkKeepTarget);
    // 127 leaves interactionActive alone, since its catch failed.
    if (!missed)
        interactionActive = 1;
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            // This form has a single motion without aim layers, so PullAim is skipped and the yaw
            // stays as it was.
            if (parameter == 1) {
                Play(*this, 0x1b1, 0, kStartBlend);
                WeaponMotion(*this, 14);
            } else {
                const bool ground = IsGrounded() != 0;
                Play(*this, ground ? 0x191 : 0x1a3, 0, kPullBlend);
                AddAimLayers(*this, ground ? 0x193 : 0x1a4, ground ? 0x196 : 0x1a5);
                WeaponMotion(*this, ground ? 10 : 12);
                // Has to follow AddAimLayers, because ApplyAim writes its result into the weights
                // of those layers.
                PullAim(*this);
            }
            StartTether(*this);
            StartComboCarry();
            cGameProgress::CountStatisticsWord(kCatchStatistic);
            HwDebugPrint("[Player] catches counted: %u\n", cGameProgress::GetStatisticsWord(kCatchStatistic));
            w.SetFloat(kFlingTimer, 0.0f);
            // FaceWhile and AttackLunge below work on mAttackTarget, so the partner becomes the
            // target before they first run.
            mAttackTarget = partnerObject;
            if (missed)
                w.SetFloat(kFlingTimer, kRecoilFrames);
            else
                Shake(*this);
            go(1);
            return eFrame::kOn;
        }
        // In the air the player hangs until the A2 window opens; from then on this code no longer
        // holds the height.
        if (!A(*this, kEndWindow) && IsGrounded() == 0)
            Hang(*this);
        // Tested before the recoil timer: if the motion of 127 ends first, the action is left
        // without the recoil.
        if (MotionThenEnd(*this) == eFrame::kLeft)
            return eFrame::kLeft;
        if (missed && own_moves::CountDown(*this, kFlingTimer)) {
            AttachRepelMark(partnerObject);
            // The plain recoil: its motion without damage or effect.
            SetPlayerAction(kModeNormal, kRecoilAction, 0, kPlainRecoil);
            return eFrame::kLeft;
        }
        return eFrame::kOn;
    });
    // After kLeft the action is over or another one has been set, so tether, facing and lunge must
    // not run for it.
    if (f == eFrame::kLeft)
        return;
    RunTether(*this);
    FaceWhile(*this, 2);
    if (IsGrounded() != 0)
        AttackLunge(mAttackTarget, 0.0f, 1, 0);
}

namespace {

// Rows are the flight class (0 level, 1 steeply down, 2 steeply up), columns ground and air. The
// steep climb uses the same motion for both.
constexpr int kFlightMotions[3][2] = {{0x2b0, 0x467}, {0x2b1, 0x468}, {0x2b2, 0x2b2}};
constexpr int kRiseMotions[3] = {0x2b3, 0x2b4, 0x2b5};
constexpr int kReleaseMotions[3] = {0x2b6, 0x2b7, 0x2b8};

// Along the forward axis turned by the pitch, then by the root matrix.
void Fly(pl0000& p)
{
    auto& w = p.actionWork;
    D3DXMATRIX pitch;
    // A positive pitch tips the forward axis down, matching the sign of Elevation: pi/6 turns (0,
    // 0, 1) into (0, -0.5, 0.866). TransformNormal leaves out the translation of the root matrix,
    // so only its orientation and scale act on the direction.
    D3DXMatrixRotationX(&pitch, w.Float(kPitch));
    const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 turned, dir;
    D3DXVec3TransformNormal(&turned, &forward, &pitch);
    D3DXVec3TransformNormal(&dir, &turned, &p.Root().world);
    const float step = p.timeScale * w.Float(kSpeed);
    p.Position().x += dir.x * step;
    p.Position().y += dir.y * step;
    p.Position().z += dir.z * step;
    // Raised after the move, so the first frame uses the start speed. At time scale 1 the frames
    // cover 0.1, 0.2, 0.3 and so on, which adds up to 5.5 units after ten.
    w.SetFloat(kSpeed, w.Float(kSpeed) + kFlightGain * p.timeScale);
}

} // namespace

// Action 128: the flight to a far object, its rise and the release.
void pl0000::ExecWp00abFarCatch()
{
    RaiseMarks(*this, kMarkCombo | kMarkAttacking | kMarkKeepTarget);
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        // Read anew on each pass for the steps that index the motion tables. Step 0 works the
        // class out itself and reads it back as k, because c still holds the value from before.
        const int c = std::clamp(w.Int(kFlightClass), 0, 2);
        switch (step) {
        case 0: {
            NoteStart(*this);
            aimValue = 0.0f;
            // Class 0 and pitch 0 are the fallback: without a partner, or when AimVector fails,
            // the player flies level along the present facing.
            w.SetInt(kFlightClass, 0);
            w.SetFloat(kPitch, 0.0f);
            D3DXVECTOR3 d;
            if (auto* partner = dynamic_cast<cGameObj*>(partnerObject)) {
                D3DXVECTOR4 point;
                partner->GetTargetPos(&point);
                if (AimVector(*this, point, &d)) {
                    const float pitch = Elevation(d);
                    w.SetFloat(kPitch, pitch);
                    // Beyond 45 degrees either way the steep motions are used. A pitch of 1.0
                    // exceeds 0.785 and gives class 1, hence 0x2b1 from the ground and 0x468 from
                    // the air.
                    w.SetInt(kFlightClass, pitch > kQuarterPi ? 1 : pitch < -kQuarterPi ? 2 : 0);
                    Angles().y = std::atan2(d.x, d.z);
                }
            }
            const int k = w.Int(kFlightClass);
            Play(*this, kFlightMotions[k][IsGrounded() != 0 ? 0 : 1], 0, kPullBlend);
            if (HandWeapon(*this) != nullptr)
                EspManager::CallEffectOnHandle(&espHandle[1], HandEffectOwner(*this), 29,
                                               &timeScaleHandle, this, static_cast<int>(kPairKey), nullptr, 0);
            WeaponMotion(*this, 10);
            StartTether(*this);
            StartComboCarry();
            w.SetFloat(kSpeed, kFlightStart);
            mAttackTarget = partnerObject;
            Shake(*this);
            go(1);
            return eFrame::kOn;
        }
        case 1:
            Hang(*this);
            // The flight moves, and gains speed, only while its window in the sequence is open;
            // outside it the player hangs in place.
            if (A(*this, kFlightWindow))
                Fly(*this);
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            Play(*this, kRiseMotions[c], 0, kPullBlend);
            HandleEffect(*this, 0, 28, false);
            w.SetFloat(kFlingTimer, kRiseFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            // One frame of the rise; the release follows in the same frame
            // and starts once.
            Hang(*this);
            Fly(*this);
            UpdateActionMotion();
            go(4);
            return eFrame::kOn;
        case 4:
            Play(*this, kReleaseMotions[c], 0, 0.0f);
            w.SetFloat(kFlingTimer, kReleaseFrames);
            go(5);
            return eFrame::kOn;
        case 5:
            Hang(*this);
            UpdateActionMotion();
            // The timer ends the release, not the motion, whose result is ignored here. EndAttack
            // comes about 30 frames after step 4.
            if (own_moves::CountDown(*this, kFlingTimer)) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RunTether(*this);
    FaceWhile(*this, 2);
    if (IsGrounded() != 0)
        AttackLunge(mAttackTarget, 0.0f, 1, 0);
}

namespace {

void ClearAutoReturn(pl0000& p)
{
    if (cPlayerWeapon* w = HandWeapon(p))
        w->autoReturn = 0;
}

// True for a hand or foot press that is still buffered, so a press made shortly before a throw
// window opens still counts.
bool BufferedPress(const pl0000& p) { return p.windows.mHandPressWindow > 0 || p.windows.mFootPressWindow > 0; }

// Publishes the world position of the weapon's hold bone, taken from the translation row of its
// matrix. Without the weapon or the bone, the player's own position stands in, so handPoint is
// written either way.
void HoldPoint(pl0000& p)
{
    D3DXVECTOR4 at = p.Position();
    if (cPlayerWeapon* w = HandWeapon(p))
        if (const cModelNode* bone = w->GetBone(kHoldBone))
            at = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    p.pairedHold.handPoint = at;
}

} // namespace

// Action 124: the held object swung up to five times and thrown; a press
// in A2 throws with the first motion, in A4 with the second.
void pl0000::ExecWp00abFling()
{
    RaiseMarks(*this, kMarkCombo | kMarkSpeed | kMarkAttacking);
    windows.length[0] = windows.length[1] = 20;
    CameraManager::MainCamera().RequestMode(kFlingCamera);
    auto& w = actionWork;
    // Taken anew on each frame, so every motion started below follows the footing of the frame
    // that starts it.
    const bool ground = IsGrounded() != 0;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            ClearLockTarget();
            Play(*this, ground ? 0x1b5 : 0x463, 0, kStartBlend);
            WeaponMotion(*this, 17);
            attackFaceTimer = kTurnFrames;
            attackHold = 1;
            w.SetFloat(kSoundTimer, 5.0f);
            go(1);
            return eFrame::kOn;
        case 1:
            interactionActive = 1;
            interactionPhase = 0;
            DampPlain(*this);
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            Play(*this, ground ? 0x1b6 : 0x464, 0, kStartBlend);
            WeaponMotion(*this, 18);
            HandleEffect(*this, 1, 19, true);
            attackHold = 1;
            attackFaceTimer = kTurnFrames;
            w.SetInt(kCount, kSwings);
            // The incoming parameter is saved as the permission to throw early, because step 3
            // reuses parameter to choose the throw motion.
            w.SetInt(kHolding, parameter != 0 ? 1 : 0);
            w.SetFloat(kPitch, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3: {
            interactionActive = 1;
            interactionPhase = 0;
            // The angle grows by a fixed amount per frame, without timeScale, and restarts from 0
            // with each swing. A full turn would take a little over 21 frames.
            w.SetFloat(kPitch, WrapAngle(w.Float(kPitch) + kSwingStep));
            DampPlain(*this);
            if (UpdateActionMotion() != 0) {
                // One finished motion is one swing: the count runs from 5 to 0, and the test at
                // the end of this step then moves on to the throw.
                w.SetInt(kCount, w.Int(kCount) - 1);
                w.SetFloat(kPitch, 0.0f);
                Play(*this, ground ? 0x1b6 : 0x464, 0, 0.0f);
            }
            ClearAutoReturn(*this);
            if (w.Int(kHolding) != 0 && BufferedPress(*this)) {
                // A2 is tested first, so it wins if both windows are open. Without an early press
                // parameter keeps its incoming value, and after the fifth swing 0 throws with the
                // first motion and anything else with the second.
                if (A(*this, kEndWindow)) {
                    parameter = 0;
                    step = 4;
                    return eFrame::kOn;
                }
                if (A(*this, kCancelWindow)) {
                    parameter = 1;
                    step = 4;
                    return eFrame::kOn;
                }
            }
            if (w.Int(kCount) < 1)
                step = 4;
            return eFrame::kOn;
        }
        case 4: {
            const bool first = parameter == 0;
            Play(*this, first ? (ground ? 0x1b7 : 0x469) : (ground ? 0x1b8 : 0x465), 0, kStartBlend);
            WeaponMotion(*this, first ? 19 : 20);
            HandleEffect(*this, 1, first ? 26 : 27, true);
            // Starting from the current yaw makes the turn 0 when the stick is at rest, since
            // AimYawAtStick then changes nothing.
            targetAngle = Angles().y;
            AimYawAtStick();
            float back = WrapAngle(targetAngle - Angles().y);
            // The rest is brought into 0 to 2 pi, so the player always turns in the positive
            // direction, even the long way round. A target at -90 degrees becomes 270, which takes
            // 27 frames at 10 degrees each.
            if (back < 0.0f)
                back += Hw::kTwoPi;
            w.SetFloat(kTurnBack, back);
            go(5);
            return eFrame::kOn;
        }
        case 5: {
            const float back = w.Float(kTurnBack);
            if (back > 0.0f) {
                const float turn = std::min(back, kTurnBackStep) * timeScale;
                Angles().y = WrapAngle(Angles().y + turn);
                w.SetFloat(kTurnBack, back - turn);
            }
            interactionActive = 1;
            if (A(*this, kExitPoint)) {
                // The held object is let go in the A6 window; until then interactionPhase keeps
                // the 0 that the swings wrote.
                interactionPhase = 1;
                Shake(*this);
            }
            DampPlain(*this);
            if (UpdateActionMotion() != 0) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            ClearAutoReturn(*this);
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    HoldPoint(*this);
    // The swing sound comes first after 5 frames and then every 33, and stops once the throw
    // begins at step 4.
    if (step < 4 && own_moves::CountDown(*this, kSoundTimer)) {
        w.SetFloat(kSoundTimer, kSwingCueFrames);
        PlaySe(kSwingCue, kWeaponCues, 1, 0);
    }
}

// Leaves targetAngle untouched while the stick is at rest, so the caller has to give it a sensible
// value beforehand.
void pl0000::AimYawAtStick()
{
    if (stick.IsPushed())
        targetAngle = stick.mStickYaw;
}
