// The kick out of the evade (85): the leap above the target, the rain of
// foot-gun shots while hovering, the dive and the ground slam.

#include "player/action/KickStep.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

#include <cmath>

namespace kick_step {

namespace {

// These values are also used outside this file's handler: the rule row of 85 has firstStep 3,
// which is kBarrage. Inserting a step before it would open the transitions too early.
enum eStep { kStart, kRise, kLeap, kBarrage, kDive, kFall, kSlam, kFinish };
// Words are reused between phases. Word 9 times the barrage and later the flash; word 10 is the
// shot interval and later the time the slam's aims are updated. This works because kSlam refills
// both after the barrage is over.
enum eWord { kShots = 0, kCamera = 8, kBarrageTime = 9, kShotWindowWord = 10, kFlash = 9 };

constexpr cMoveIndex kEvadeMove{5467, 5415, 5519, 5623, 5675, 5259};
constexpr cFootFx kLeapFx{162, 160, 86, 66, 23};
constexpr cFootFx kSlamFx{163, 161, 87, 67, 214};
constexpr std::uint32_t kGuardId = 0x20200;
constexpr float kGuardRange = 300.0f;
constexpr float kLeapHeight = 8.0f;
constexpr float kBarrageFrames = 20.0f;
constexpr float kDiveGiveUp = 40.0f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kSixthPi = 0.5235988f;
constexpr int kNoDriveMode = -1;

// The camera follows the move only away from the guard enemy and off
// gimmicks.
bool CameraFree(pl0000& p)
{
    return p.IsAttached() == 0 && ObjManager::FindByIdNear(kGuardId, p.Position(), kGuardRange) == nullptr;
}

void Camera(pl0000& p, int mode)
{
    if (mode != kNoDriveMode && CameraFree(p))
        CameraManager::MainCamera().RequestMode(mode);
}

void Join(pl0000& p)
{
    // The parameter is 1 when the move began with enough gauge and a target. The rise, barrage and
    // fall call this on each frame to raise the join word again.
    if (p.parameter != 0 && JoinAllowed(p))
        p.frame.companionJoin = 1;
}

// The interval after a barrage shot: 4 frames for the plain feet, 15 for
// the gun codes; the others leave it (they shoot every frame).
void NextInterval(pl0000& p)
{
    // The interval is set, not added, so time overshot by the last shot is dropped. For feet that
    // set nothing the word stays at or below zero, and the next frame fires again.
    const int foot = p.FootCode();
    if (foot == 0 || foot == 10 || foot == 11 || foot == 17)
        p.actionWork.SetFloat(kShotWindowWord, 4.0f);
    else if (FootIsGun(p))
        p.actionWork.SetFloat(kShotWindowWord, 15.0f);
}

// One foot gun fires at once, downward within 30 degrees of straight down
// at a random yaw, alternating the two feet.
void BarrageShot(pl0000& p)
{
    // Straight down is 90 degrees, and the random part takes off up to 30. A roll of 0.5 gives 75
    // degrees.
    const float pitch = (kHalfPi - gRandom.RangeFloat(0.0f, 1.0f) * kSixthPi) * kDegreesPerRadian;
    const float yaw = gRandom.RangeFloat(-3.14159265f, 3.14159265f) * kDegreesPerRadian;
    const int shots = p.actionWork.Int(kShots);
    // Even counts fire slot 3 and odd ones slot 2, so a barrage starts with slot 3 because kLeap
    // sets the count to 0.
    const int slot = shots % 2 == 0 ? 3 : 2;
    p.ClearSlotTarget(slot);
    own_moves::StartSlotAimDegrees(p, slot, 0.0f, yaw, pitch, kAimLimitA, kAimLimitB);
    p.UpdateSlotAims(1, slot, 1.0f);
    p.actionWork.SetInt(kShots, shots + 1);
}

// The leap: 8 units up, or up to the ceiling on the way.
void Leap(pl0000& p)
{
    const D3DXVECTOR4 from = p.Position();
    // From above the feet, so that the floor itself is not the ceiling.
    const D3DXVECTOR4 start(from.x, from.y + 1.0f, from.z, 1.0f);
    D3DXVECTOR4 to(from.x, from.y + kLeapHeight, from.z, 1.0f);
    D3DXVECTOR4 hit;
    // From feet at height 2 the ray runs from 3 to 10. A ceiling at 7 puts the player at 7, no hit
    // at 10. Just the height is taken from the hit, so the leap stays vertical.
    if (ColQueryThreadSegmentPos(&hit, start, to, 0, 0, nullptr) != 0)
        to = D3DXVECTOR4(from.x, hit.y, from.z, 1.0f);
    p.Position() = to;
}

// Effect 50 a little in front of the camera with its cue (the slam's flash).
void Flash(pl0000& p)
{
    const Hw::cCameraView& view = CameraManager::MainCamera().View();
    const D3DXVECTOR4& eye = view.GetEye();
    const D3DXVECTOR4& at = view.GetTarget();
    D3DXVECTOR3 d(at.x - eye.x, at.y - eye.y, at.z - eye.z);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Scales the view direction to 0.3 units: at a distance of 6 the factor is 0.05. If eye and
    // target coincide it is 0, which avoids a division by zero and puts the effect at the eye.
    const float s = len > 0.0f ? 0.3f / len : 0.0f;
    const D3DXVECTOR3 point(eye.x + d.x * s, eye.y + d.y * s, eye.z + d.z * s);
    EspManager::CallEffectAt(kOwnBank, 50, &p.timeScaleHandle, &point, nullptr, -1, nullptr, 0);
    p.PlaySe(93, move_words::kPlayerCues, 0, 0);
}

} // namespace

// Called from RunCheck, this is the way out of kFall, which has no transition of its own. Ground
// contact is tested first; without it, a fall time above 40 gives the dive up for the normal fall.
void EvadeKickLanding(pl0000& p)
{
    if (p.step != kFall)
        return;
    if (p.IsGrounded() != 0)
        p.step = kSlam;
    else if (p.actionWork.Float(kFallTime) > kDiveGiveUp)
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
}

void EvadeKick(pl0000& p)
{
    RaiseKickWords(p, true, 15);
    p.driftEnabled() = 0;
    auto& w = p.actionWork;
    // When a step reports that the action was left, the handler returns before the hit feedback,
    // which would otherwise run for a move that is over.
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case kStart:
            p.mPauseWindowAlt = 1;
            p.CountChallengeB();
            Play(p, 0x11d, 0, 0.0f, 0x20);
            p.frame.frameEvadeKickStart = 1;
            RecordMove(p, kEvadeMove);
            Effect(p, &p.motionEffects.effectA, kOwnBank, 22);
            w.SetFloat(kCamera, 15.0f);
            // Cleared first so that a value from the caller cannot count as a join; the gauge and
            // target test below then sets it for the whole move.
            p.parameter = 0;
            CompanionJoinStart(p, 1, 181);
            if (cGameProgress::IsGaugeAtLeast150() != 0 && p.mAttackTarget != nullptr)
                p.parameter = 1;
            go(kRise);
            break;
        case kRise:
            p.Vibrate(0.2f, 0.2f, 2);
            Join(p);
            Camera(p, 14);
            p.frame.framePoseLock = 1;
            p.frame.groundSnap = 0;
            // Written again on each rise frame, so the full 30 is still there when the leap
            // begins.
            p.noDamageTimer = 30.0f;
            if (p.UpdateActionMotion() != 0)
                go(kLeap);
            break;
        case kLeap:
            p.TurnForAttack(0);
            Leap(p);
            Play(p, 0x006, 0, 5.0f);
            w.SetFloat(kBarrageTime, kBarrageFrames);
            // The first shot waits 5 frames, later ones take NextInterval. At normal speed the
            // plain feet fire on barrage frames 5, 9, 13 and 17 of the 20.
            w.SetFloat(kShotWindowWord, 5.0f);
            w.SetInt(kShots, 0);
            FootEffect(p, &p.motionEffects.effectB, kLeapFx);
            go(kBarrage);
            break;
        case kBarrage:
            Join(p);
            Camera(p, w.Float(kBarrageTime) > 45.0f ? 15 : 10);
            p.frame.frameKeepLoopSound = 1;
            p.UpdateActionMotion();
            p.frame.groundSnap = 0;
            // Clearing the vertical speed on each frame keeps the player hovering at the leap's
            // height; otherwise speed could build up before the dive.
            p.mVelocity.y = 0.0f;
            p.motion.seq.SetFlagA(7);
            // The barrage time is tested before the shot, so the frame that ends the barrage fires
            // nothing.
            if (own_moves::CountDown(p, kBarrageTime)) {
                go(kDive);
                break;
            }
            p.ClearSlotAims();
            w.SetFloat(kShotWindowWord, w.Float(kShotWindowWord) - p.timeScale);
            if (w.Float(kShotWindowWord) <= 0.0f) {
                NextInterval(p);
                BarrageShot(p);
            }
            break;
        case kDive:
            Play(p, 0x13a, 1, 3.0f, 0x40);
            p.PlaySe(234, move_words::kPlayerCues, 0, 0);
            Discharge(p);
            // The barrage left the vertical speed at 0, so the dive gets its start speed here,
            // scaled from the player's gravity.
            p.mVelocity.y = p.mGravity * -40.0f;
            // The gauge is read again instead of using the parameter, so this attack does not
            // depend on having had a target at the start.
            if (cGameProgress::IsGaugeAtLeast150() != 0)
                p.TrySpecialPropAttack(12);
            // Must be cleared before kFall, since EvadeKickLanding measures its limit from this
            // point.
            w.SetFloat(kFallTime, 0.0f);
            go(kFall);
            break;
        case kFall:
            p.Vibrate(0.2f, 0.2f, 2);
            w.SetFloat(kFallTime, w.Float(kFallTime) + p.timeScale);
            Join(p);
            Camera(p, 10);
            p.frame.frameDashStep = 1;
            p.UpdateActionMotion();
            break;
        case kSlam:
            Play(p, 0x1c7, 0, 5.0f);
            FootEffect(p, &p.motionEffects.effectA, kSlamFx);
            p.PlayLandingFeedback(1);
            // The barrage's aims are cleared before the slam sets its own on both feet. The order
            // matters: clearing afterwards would remove the new ones.
            p.ClearSlotAims();
            own_moves::StartSlotAimDegrees(p, 3, 65.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            own_moves::StartSlotAimDegrees(p, 2, FootIsGun(p) ? 73.0f : 70.0f, 0.0f, 0.0f, kAimLimitA, kAimLimitB);
            p.MarkSlotAimUsed(3);
            p.MarkSlotAimUsed(2);
            w.SetFloat(kCamera, 50.0f);
            w.SetFloat(kShotWindowWord, 110.0f);
            w.SetFloat(kFlash, 35.0f);
            p.mNoAttackTimer = 0.0f;
            w.SetFloat(kVibration, 10.0f);
            go(kFinish);
            break;
        case kFinish:
            if (w.Float(kVibration) > 0.0f) {
                own_moves::CountDown(p, kVibration);
                p.Vibrate(1.0f, 1.0f, 2);
            }
            if (w.Float(kCamera) > 0.0f) {
                own_moves::CountDown(p, kCamera);
                Camera(p, 10);
            }
            // The test above zero comes first, so once the 35 frames have run out the countdown is
            // not called again and the flash plays once.
            if (w.Float(kFlash) > 0.0f && own_moves::CountDown(p, kFlash))
                Flash(p);
            if (w.Float(kShotWindowWord) > 0.0f) {
                own_moves::CountDown(p, kShotWindowWord);
                p.UpdateSlotAims(4, 0, 1.0f);
            }
            // Leaving here skips the root motion, which would otherwise still move the player
            // after the action has ended.
            if (own_moves::EndAtMotionEnd(p) == own_moves::eFrame::kLeft)
                return own_moves::eFrame::kLeft;
            p.motion.ApplyRootMotion(1.0f, 1.0f);
            break;
        default: go(kStart); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    // Runs after the steps on each frame the move goes on, with a pause of 3 and without effect
    // 63.
    OnHit(p, 3.0f, false);
}

} // namespace kick_step
