// The spinning gunfire moves: 64 out of an evade with the hand held (the
// hand weapon's version) and 65 of technique 15 (the foot weapon's): the
// player turns in place firing all four slots, drifts with the stick, and
// closes (64 rising, then falling; 65 after a second spin loop).

#include "player/action/OwnMoves.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "player/CostumePartHooks.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

using own_moves::kOwnBank;
constexpr std::uint32_t kCoreBank = 1;
constexpr float kPi = 3.14159265f;
// At time scale 1 a straight push from rest gives 0.01, 0.019, 0.0271 and so on, and meets the cap
// of 0.075 on the 14th frame.
constexpr float kDriftPush = 0.01f;
constexpr float kDriftMax = 0.075f;
constexpr float kDriftDecay = 0.1f;
constexpr float kRiseSpeed = 0.32f;
constexpr float kRiseFrames = 10.0f;
constexpr std::uint32_t kCameraBlocker = 0x20200;
constexpr float kCameraBlockRange = 300.0f;
constexpr int kSpinCamera = 13, kCloseCamera = 16;
constexpr std::uint32_t kKeepFadeEffects = 0x40;

// Words 8 and 9 serve both moves in different ways: 64 keeps its rise there, while step 4 of 65
// loads them with 110 and 85 as the countdowns of the closing camera and of the late effect.
// StartSpin clears the words by number, so a new word here must be added to its list too.
enum eWord { kLoops = 0, kRise = 8, kRiseTime = 9, kSurfaceTimer = 10 };
constexpr int kRoomCues = 0;  // the room's own sound table
constexpr int kSplashCue = 19;
// The drift lives in words 16 and 18 of a group of four that StartSpin resets together, and has to
// survive from frame to frame because it decays instead of following the stick directly.
constexpr int kDriftX = 16, kDriftZ = 18;

bool HoldFire(int code) { return own_moves::IsHoldFireCode(code); }

void Arm(pl0000& p, int slot, float delay) { own_moves::StartSlotAimDegrees(p, slot, delay, 0.0f, 0.0f, 70.0f, 60.0f); }

// Parameters 1, 2 and 3 turn the player by a half turn, a positive quarter and a negative quarter;
// any other value leaves the yaw alone. The range check also keeps the index inside the table of
// four.
void TurnByDirection(pl0000& p)
{
    static constexpr float kTurn[4] = {0.0f, kPi, kPi / 2.0f, -kPi / 2.0f};
    if (p.parameter >= 1 && p.parameter <= 3)
        p.Angles().y = WrapAngle(p.Angles().y + kTurn[p.parameter]);
}

// The request is dropped while a blocker is counted within 300 of the player, or while both ride
// flags are set; one ride flag alone does not stop it. The spins call this anew on each frame, so
// the camera request resumes as soon as the obstacle is gone.
void Camera(pl0000& p, int mode)
{
    if (TargetManager::CountIdNearPlayer(kCameraBlocker, kCameraBlockRange) > 0 ||
        (p.gimmickRideActive != 0 && p.rideActive != 0))
        return;
    CameraManager::MainCamera().RequestMode(mode);
}

// Picks the number under which the move's use is counted. The variant matters for weapon codes 6
// and 14 alone: code 6 on the foot gives 5468 with variant 1 and 5416 with another. Codes without
// a case share 5260 for the foot and 5258 for the hand.
int MoveCode(int code, int variant, bool foot)
{
    switch (code) {
    case 2:
    case 16: return foot ? 5260 : 5310;
    case 3: return foot ? 5260 : 5362;
    case 6:
    case 14: return foot ? (variant == 1 ? 5468 : 5416) : (variant == 1 ? 5466 : 5414);
    case 7:
    case 15: return foot ? 5520 : 5518;
    case 8: return foot ? 5624 : 5258;
    case 9: return foot ? 5260 : 5570;
    case 18: return foot ? 5676 : 5674;
    default: return foot ? 5260 : 5258;
    }
}

// The spin and closing effects of the hand weapon (64): own bank 32 / 33
// unless the weapon has its own.
void HandEffect(pl0000& p, bool closing)
{
    const int code = p.HandCode();
    const int variant = gGameProgress.weaponSets.GetActiveVariant(0);
    std::uint32_t owner = kOwnBank;
    // In each case below the closing effect is the spin effect plus one, for example 146 and 147
    // for code 6 outside variant 1. Owner and number must change together, because the number
    // counts within the owner's bank.
    int effect = closing ? 33 : 32;
    switch (code) {
    case 2:
    case 16: owner = 0x30009; effect = closing ? 66 : 65; break;
    case 3: owner = static_cast<std::uint32_t>(p.mHandWeaponEffectOwnerB); effect = closing ? 45 : 44; break;
    case 6:
    case 14: owner = 0x30002; effect = closing ? (variant == 1 ? 103 : 147) : (variant == 1 ? 102 : 146); break;
    case 7:
    case 15: owner = 0x30004; effect = closing ? 67 : 66; break;
    case 9: owner = 0x30003; effect = closing ? 62 : 61; break;
    default: break;
    }
    EspManager::CallEffectOnHandle(&p.motionEffects.effectA, owner, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

// Started once, as the second spin loop begins. It uses the effectC handle, so it does not share
// one with the closing effect of 65, which uses effectB.
void FootLoopEffect(pl0000& p)
{
    const int code = p.FootCode();
    const int variant = gGameProgress.weaponSets.GetActiveVariant(1);
    std::uint32_t owner = kOwnBank;
    int effect = 41;
    if (code == 6 || code == 14) {
        owner = 0x30041;
        effect = variant == 1 ? 104 : 148;
    } else if (code == 7 || code == 15) {
        owner = 0x30045;
        effect = 69;
    } else if (code == 8) {
        owner = 0x30005;
        effect = 56;
    }
    EspManager::CallEffectOnHandle(&p.motionEffects.effectC, owner, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

// The drift: it dies away by 10 % of the time scale a frame; a pushed
// stick adds 0.01 along it, never beyond 0.075; the player moves by it.
void Drift(pl0000& p)
{
    auto& w = p.actionWork;
    // At a time scale of 0.5 the decay takes 5 % instead of 10 %, so that slowed time also slows
    // the fading.
    float x = w.Float(kDriftX) * (1.0f - kDriftDecay * p.timeScale);
    float z = w.Float(kDriftZ) * (1.0f - kDriftDecay * p.timeScale);
    if (p.stick.mStickMag2 > own_moves::kPushed) {
        x += kDriftPush * std::sin(p.stick.mStickYaw);
        z += kDriftPush * std::cos(p.stick.mStickYaw);
        const float length = std::sqrt(x * x + z * z);
        // Both parts are scaled by the same factor, which shortens the drift without turning it.
        // At full drift along one axis, 0.075 decays to 0.0675, the push makes it 0.0775, and the
        // cap brings it back to 0.075. The length is above zero here, so the division is defined.
        if (length > kDriftMax) {
            x *= kDriftMax / length;
            z *= kDriftMax / length;
        }
    }
    w.SetFloat(kDriftX, x);
    w.SetFloat(kDriftZ, z);
    p.Position().x += x * p.timeScale;
    p.Position().z += z * p.timeScale;
}

// The common start of both spins. The parameter comes in as the turn direction and must be used by
// TurnByDirection before it is cleared; from then on it is free, and 64 uses it as the mark of the
// powered spin.
void StartSpin(pl0000& p, bool foot)
{
    p.mPauseWindowAlt = 1;
    TurnByDirection(p);
    p.ResetCombo(0);
    const WeaponSetState& sets = gGameProgress.weaponSets;
    p.mLastMoveIndex = MoveCode(foot ? p.FootCode() : p.HandCode(), sets.GetActiveVariant(foot ? 1 : 0), foot);
    cGameProgress::CountMoveUse(p.mLastMoveIndex);
    p.parameter = 0;
    // The cast gives null both for no target and for a target that is not a cGameObj, and then
    // nothing is discharged.
    if (auto* target = dynamic_cast<cGameObj*>(p.mAttackTarget))
        p.mOrbList.Discharge(target);
    p.GaugeReadyFlash();
    for (int word : {0, 8, 9, 10})
        p.actionWork.SetFloat(word, 0.0f);
    p.attackFaceTimer = 10.0f;
    p.mVelocity.y = 0.0f;
    // Old slot aims go first, because a slot left unarmed below must not carry on with an aim from
    // the move before.
    p.ClearSlotAims();
    const bool handHold = HoldFire(p.HandCode());
    const bool footHold = HoldFire(p.FootCode());
    // The pair that belongs to the spinning weapon is armed in either case, with the long delays
    // 10 and 30 for a hold-fire code. The other pair joins in only if its own weapon is not a
    // hold-fire one. With a hold-fire hand weapon and a plain foot weapon, 65 arms slots 2 and 3
    // alone, at 8 and 12.
    if (foot) {
        if (!handHold) {
            Arm(p, 0, 4.0f);
            Arm(p, 1, 6.0f);
        }
        Arm(p, 2, footHold ? 10.0f : 8.0f);
        Arm(p, 3, footHold ? 30.0f : 12.0f);
    } else {
        Arm(p, 0, handHold ? 10.0f : 4.0f);
        Arm(p, 1, handHold ? 30.0f : 6.0f);
        if (!footHold) {
            Arm(p, 2, 8.0f);
            Arm(p, 3, 12.0f);
        }
    }
    // Clears the drift, so that a spin does not start with the slide of an earlier action; the
    // last word of the four is set to 1.
    for (int w = 16; w < 20; ++w)
        p.actionWork.SetFloat(w, w == 19 ? 1.0f : 0.0f);
}

void HitFeedback(pl0000& p, bool foot) { own_moves::HitFeedback(p, foot ? 5.0f : 3.0f, !foot); }

// A true result of the countdown lets one effect through and sets the timer to 4 again, which
// spaces the splashes instead of starting one on each frame.
void SurfaceEffect(pl0000& p, bool foot)
{
    if (!own_moves::CountDown(p, kSurfaceTimer))
        return;
    p.actionWork.SetFloat(kSurfaceTimer, 4.0f);
    const D3DXMATRIX& at = p.Root().world;
    // Water and the special surfaces splash with the room's cue 19.
    if (foot) {
        EspManager::CallEffectMatrixDefault(kOwnBank, p.specialSurface != 0 ? 111 : 110, &p.timeScaleHandle, &at, -1,
                                            nullptr, 0);
        if (p.specialSurface != 0)
            p.PlaySe(kSplashCue, kRoomCues, 0, 0);
        return;
    }
    // Surface 12 is tested first and stays silent, 10 and 11 count as wet, and the rest get effect
    // 123 without a sound. The wet effect is 109 while slow motion runs and 101 otherwise.
    const bool wet = p.groundSurface == 10 || p.groundSurface == 11;
    const int effect = p.groundSurface == 12 ? 129 : wet ? (SlowMotionManager::IsRunning() != 0 ? 109 : 101) : 123;
    EspManager::CallEffectMatrixDefault(kCoreBank, effect, &p.timeScaleHandle, &at, -1, nullptr, 0);
    if (wet)
        p.PlaySe(kSplashCue, kRoomCues, 0, 0);
}

// The powered spin (parameter 1) takes the companion part along.
void PoweredJoin(pl0000& p)
{
    // The join is a word of the frame, so steps 1 and 3 of 64 ask for it again on each pass. The
    // foot spin does not call this.
    if (p.parameter == 1 && own_moves::CompanionJoins(p))
        p.frame.companionJoin = 1;
}

// Both moves raise these words before their steps run, so they are set even on the frame in which
// the action is left.
void SpinFrameWords(pl0000& p)
{
    own_moves::RaiseAttackWords(p, true);
    p.windows.Window(pl0000::kHandWindow) = p.windows.Window(pl0000::kFootWindow) = 15;
}

} // namespace

// Step 0 sets up and goes straight on to the spin of step 1. When that motion ends, step 2 starts
// the closing motion and step 3 rises, slows and counts motion ends until the player falls. The
// code after the steps is common to all frames that stay in the action.
void pl0000::ExecSpinFire()
{
    SpinFrameWords(*this);
    auto& w = actionWork;
    if (own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            CountChallengeA();
            StartSpin(*this, false);
            PlayActionMotion(move_words::kOwn, 0x108, 0, 3.0f, 0.0f, 0);
            frame.frameSpinFireStart = 1;
            spinFireReady = 0;
            HandEffect(*this, false);
            if (companionPart != nullptr)
                SetFollowOffset(companionPart, 60.0f, 1);
            EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwnBank, 181, &timeScaleHandle, this, -1, nullptr, 0);
            // This has to follow StartSpin, which clears the parameter. Without a target the spin
            // stays plain even with enough gauge.
            if (cGameProgress::IsGaugeAtLeast150() != 0 && mAttackTarget != nullptr)
                parameter = 1;
            go(1);
            break;
        case 1:
            PoweredJoin(*this);
            Camera(*this, kSpinCamera);
            frame.frameFootShotPlain = 1;
            // The end of the motion sets the step directly instead of calling go, so the closing
            // motion starts on the next frame. The rest of this frame still runs, and with the
            // step now at 2 the turn toward the target may already begin.
            if (UpdateActionMotion() != 0) {
                AirDampVelocity(mAttackTarget, -0.1f, 0);
                w.SetFloat(kRise, kRiseSpeed);
                w.SetInt(kLoops, 1);
                w.SetFloat(kRiseTime, kRiseFrames);
                // A spin that ends in the air uses up the air jump; one that ends on the ground
                // does not.
                if (IsGrounded() == 0)
                    frame.airJumpUsed = 1;
                PlaySe(0, move_words::kPlayerCues, 0, 0);
                step = 2;
                break;
            }
            AirDampVelocity(mAttackTarget, -0.1f, 0);
            UpdateSlotAims(4, 0, 1.0f);
            Drift(*this);
            SurfaceEffect(*this, false);
            break;
        case 2:
            PlayActionMotion(move_words::kOwn, 0x109, 0, 5.0f, 0.0f, 0);
            HandEffect(*this, true);
            TurnForAttack(0);
            ++mJumpCount;
            // The closing motion must report its end three times: the count goes 3, 2, 1, 0, and
            // the third end starts the fall.
            w.SetInt(kLoops, 3);
            if (cGameProgress::IsGaugeAtLeast150() != 0)
                TrySpecialPropAttack(HandCode() == 2 || HandCode() == 16 ? 28 : 5);
            go(3);
            break;
        case 3: {
            PoweredJoin(*this);
            Camera(*this, kSpinCamera);
            const bool ended = UpdateActionMotion() != 0;
            // While the rise time lasts the upward speed is written afresh on each frame, so it
            // stays at 0.32. After that gravity is taken off only until the speed is no longer
            // positive, and the falling action takes over the rest.
            if (w.Float(kRiseTime) > 0.0f) {
                mVelocity.y = kRiseSpeed;
                own_moves::CountDown(*this, kRiseTime);
            } else if (mVelocity.y > 0.0f) {
                mVelocity.y -= mGravity;
            }
            UpdateSlotAims(4, 0, 1.0f);
            if (ended) {
                w.SetInt(kLoops, w.Int(kLoops) - 1);
                if (w.Int(kLoops) <= 0) {
                    SetPlayerAction(kModeNormal, kActionFall, 0, 2);
                    // SetPlayerAction has already changed the action, so the frame must stop here;
                    // otherwise the lunge, velocity and hit feedback of the spin would still run
                    // on the new one.
                    return own_moves::eFrame::kLeft;
                }
            }
            break;
        }
        default:
            // A step number without a case restarts the move from its setup in the same frame.
            go(0);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    if (step >= 2 && attackFaceTimer > 0.0f)
        own_moves::FaceAttackTarget(*this);
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this, false);
}

// The first spin (step 1) plays once, the loop (steps 2 and 3) twice, and the closing motion
// (steps 4 and 5) until its end. All changes of step use go, so the next motion starts without a
// frame in between.
void pl0000::ExecFootSpinFire()
{
    SpinFrameWords(*this);
    auto& w = actionWork;
    if (own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            StartSpin(*this, true);
            PlayActionMotion(move_words::kOwn, 0x10a, 0, 3.0f, 0.0f, 0);
            frame.frameFootSpinFireStart = 1;
            go(1);
            break;
        case 1:
        case 3: {
            Camera(*this, kSpinCamera);
            frame.frameFootShotPlain = 1;
            const bool ended = UpdateActionMotion() != 0;
            AirDampVelocity(mAttackTarget, -0.1f, 0);
            // On a change of step the break skips the aims and the drift for this pass. In step 3
            // the first end only lowers the count from 2 to 1, and that frame goes on firing and
            // drifting.
            if (ended) {
                if (step == 1) {
                    go(2);
                    break;
                }
                w.SetInt(kLoops, w.Int(kLoops) - 1);
                if (w.Int(kLoops) <= 0) {
                    go(4);
                    break;
                }
            }
            UpdateSlotAims(4, 0, 1.0f);
            Drift(*this);
            if (step == 3)
                SurfaceEffect(*this, true);
            break;
        }
        case 2:
            PlayActionMotion(move_words::kOwn, 0x10b, 0, 3.0f, 0.0f, kKeepFadeEffects);
            FootLoopEffect(*this);
            w.SetInt(kLoops, 2);
            go(3);
            break;
        case 4:
            PlayActionMotion(move_words::kOwn, 0x10c, 0, 5.0f, 0.0f, 0);
            EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwnBank, 52, &timeScaleHandle, this, -1, nullptr, 0);
            // These are countdowns here, not a rise: the closing camera is asked for over 110
            // frames, and the late effect comes after 85.
            w.SetFloat(kRise, 110.0f);
            w.SetFloat(kRiseTime, 85.0f);
            go(5);
            break;
        case 5:
            if (w.Float(kRise) > 0.0f) {
                own_moves::CountDown(*this, kRise);
                Camera(*this, kCloseCamera);
            }
            // The test for a positive timer comes first so that the effect and its sound play a
            // single time; once the timer has run out, the countdown is not asked again.
            if (w.Float(kRiseTime) > 0.0f && own_moves::CountDown(*this, kRiseTime)) {
                EspManager::CallEffectOnObject(kOwnBank, 50, &timeScaleHandle, this, -1, nullptr, 0);
                PlaySe(93, move_words::kPlayerCues, 0, 0);
            }
            // Both timers are handled before this, because the end of the motion leaves the action
            // and nothing after it would run.
            return own_moves::EndAtMotionEnd(*this);
        default:
            go(0);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    ApplyLocalVelocity(0.95f);
    HitFeedback(*this, true);
}
