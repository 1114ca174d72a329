// The drones' attacks: the hover shot of the large drone and the ram of
// the small one (its touch window hurts once a ram).

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"
#include "weapon/wp0129.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {


} // namespace

// The attack's mark over the body for the frames (its position event).
void em0010::MarkAttack(float frames)
{
    // For the first id the mark sits 1.4 up the body's own axis (0.7 x 2.0), for the others 2.0.
    const float s = objId == kFirstId ? 0.7f : 1.0f;
    StartPositionEvent(frames, Position() + FromBody(D3DXVECTOR4(0.0f, 2.0f * s, 0.0f, 0.0f)));
}

// Up toward a player more than 1 above, down from one more than 1 below,
// and a little up over ground 0.8 below.
void em0010::ClimbStep()
{
    if (gPlayer == nullptr)
        return;
    // Both heights are taken in the body frame, so "above" follows the body's up even where that
    // is not the world's.
    const float h = ToBody(gPlayer->Position()).y - ToBody(Position()).y;
    float climb = h > 1.0f ? 0.0028f : h < -1.0f ? -0.001f : 0.0f;
    // The ground term adds to the chase: 0.0028 becomes 0.0038 over near ground, while a descent
    // of -0.001 is cancelled to 0, so the drone is not driven on into the floor.
    if (ProbeRoot(-0.8f) != 0)
        climb += 0.001f;
    moveDelta.y += climb * timeScale;
}

// Adds a small push away from the player inside nearDist and toward it beyond farDist; between the
// two moveDelta is left alone. The distance includes height. With 4.0 and 7.5, a drone 3 away is
// pushed off, one 5 away coasts and one 9 away is drawn in.
void em0010::KeepDistance(float nearDist, float farDist)
{
    if (gPlayer == nullptr)
        return;
    float d = 0.0f;
    const D3DXVECTOR4 u = FromBody(Unit(ToBody(gPlayer->Position() - Position()), &d));
    if (d < nearDist)
        moveDelta = moveDelta - u * (0.0015f * timeScale);
    else if (d > farDist)
        moveDelta = moveDelta + u * (0.0015f * timeScale);
}

// Steers only while more than 2 from driftTarget. Inside that radius it neither pulls nor brakes,
// which spares the body a constant tug back and forth across the point.
void em0010::SteerToDriftTarget(float gain)
{
    float d = 0.0f;
    const D3DXVECTOR4 u = Unit(driftTarget - Position(), &d);
    if (d > 2.0f)
        moveDelta = moveDelta + u * (gain * timeScale);
}

// A quick side step from a grounded player's touch: the push eases out by
// frame 24, the facing kept; at frame 30 the hover shot.
void em0010::SideDodge()
{
    if (step == 0) {
        hitStopLength = 8.0f;
        ClearGuard();
        workFlag = static_cast<std::int32_t>(gRandom.RangeUInt(0, 1));
        actionTimer = 0.0f;
        PlayMotion(0x000, 4.0f);
        motion.SetSpeed(2.5f * timeScale);
        const float yaw = Angles().y;
        // A point 0.5 ahead of bone 0, fixed before the dodge moves the body; step 1 keeps turning
        // toward it.
        driftTarget = BonePosition(0) + FromBody(D3DXVECTOR4(std::sin(yaw) * 0.5f, 0.0f, std::cos(yaw) * 0.5f, 0.0f));
        step = 1;
    }
    if (step == 1) {
        const float yaw = Angles().y, c = std::cos(yaw), s = std::sin(yaw);
        const float side = workFlag == 0 ? 1.0f : -1.0f;
        // (side, 0.5, -1) turned by the yaw, then by the rotation twice.
        const D3DXVECTOR4 v = FromBody(D3DXVECTOR4(side * c - s, 0.5f, -side * s - c, 0.0f));
        // The push starts at 0.36, is about 0.105 at frame 12 and reaches 0 at frame 24. The cap
        // at 24 matters: past it the sine would fall and the push would grow again.
        const float h = (1.0f - std::sin(std::min(actionTimer, 24.0f) / 48.0f * kPi)) * 0.36f;
        // Assigned, not added, so any drift from before the dodge is dropped.
        moveDelta = FromBody(v * h);
        motion.SetSpeed(2.5f * timeScale);
        if (motion.Update() != 0)
            step = 2;
        SetTargetAngleToPos(driftTarget);
        TurnToTargetAngle(0.25f, kPi);
    }
    Position() = Position() + moveDelta * timeScale;
    Position().w = 1.0f;
    // The timer decides the exit, not the motion, so a motion that ends early just waits in step
    // 2. moveDelta is cleared so that the hover shot does not inherit the push.
    if (actionTimer >= 30.0f) {
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        SetAction(kModeNormal, kActHoverShoot, 0, 0);
    }
}

void em0010::HoverShoot()
{
    attacking = 1;
    if (step == 0) {
        MarkAttack(120.0f);
        SetGuard(1, 3, 0x8001);
        driftTarget = Position();
        PickCameraPoint(driftTarget, 6.5f, 10.5f);
        actionTimer = 0.0f;
        // A random time limit; the attack ends at this limit or at the motion's end, whichever
        // comes first.
        workTimer = gRandom.RangeFloat(180.0f, 200.0f);
        PlayMotion(0x004, 2.0f, 8);
        EspManager::CallEffect(&motionEffects.effectA, bankId, 1, &timeScaleHandle, this, nullptr, nullptr, kNoKey,
                               nullptr, 0);
        step = 1;
    }
    ClimbStep();
    SteerToDriftTarget(0.0018f);
    UpdateBob();
    if (Passes(motion, 132.0f))
        PlaySeEm0011(14);
    if (motion.seq.TestFlagA(kFaceFlag) != 0)
        FacePlayer(0.05f, kHalfPi);
    // The motion's sequence times the shots: one call for each frame in which the flag tests set.
    if (motion.seq.TestFlagA(kShootFlag) != 0) {
        ShootAtPlayer(0);
        HwDebugPrint("[em0010] volley\n");
    }
    const bool ended = motion.Update() != 0;
    // Returns ahead of the align and drift below, so they do not run after the next move has been
    // chosen.
    if (actionTimer >= workTimer || ended) {
        NextMove();
        return;
    }
    AlignToPlayerUp();
    DriftStep();
}

void em0010::RamCharge()
{
    attacking = 1;
    // Done before the steps so that the steering gains and the motion speed below all take the
    // raised timeScale.
    if (timedStateActive != 0)
        timeScale *= 1.5f;
    if (step == 0) {
        MarkAttack(150.0f);
        SetGuard(1, 4, 0x8001);
        driftTarget = Position();
        PickCameraPoint(driftTarget, 4.5f, 7.5f);
        actionTimer = 0.0f;
        PlayMotionSeq(0x001, 6.0f);
        PlaySe(28, static_cast<int>(objId), 1, 0);
        EspManager::CallEffect(nullptr, bankId, 44, &timeScaleHandle, this, nullptr, nullptr, kNoKey, nullptr, 0);
        step = 1;
    }
    if (step == 1) {
        FacePlayer(0.08f, kHalfPi);
        ClimbStep();
        KeepDistance(4.0f, 7.5f);
        SteerToDriftTarget(0.0018f);
        UpdateBob();
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0) {
            // Asked only once the wind-up has played, since the answer may have changed meanwhile.
            // On a refusal the frame still drifts before leaving.
            if (!CanAttack()) {
                ChooseIdleAction();
                DriftStep();
                return;
            }
            step = 2;
        }
    } else if (step == 2) {
        SetGuard(1, 4, 0x8001);
        EspManager::CallEffectOnObject(bankId, IsLarge() ? 10 : 14, &timeScaleHandle, this, kKeyTrail, this, 0);
        actionTimer = 0.0f;
        PlayMotionSeq(0x007, 0.0f);
        // Cleared for each ram; a touch left over from the last one would switch the attack off at
        // once.
        workFlag = 0;
        HwDebugPrint("[em0010] ram\n");
        step = 3;
    }
    if (step == 3) {
        motion.SetSpeed(timeScale);
        const bool ended = motion.Update() != 0;
        for (int i = 0; i < kSeqVolumes; ++i)
            if (seqAttackVolume(i).hit.load() != 0)
                workFlag = 1;
        // workFlag remembers the touch after the volumes' own hit words change, so seqAttackOff is
        // raised again on every later frame of this step.
        if (workFlag != 0)
            seqAttackOff = 1;
        if (motion.seq.TestFlagA(kFaceFlag) != 0)
            FacePlayer(0.08f, kHalfPi);
        if (motion.seq.TestFlagA(kRamFlag) != 0) {
            // Read after the turn above, so a frame with both flags lunges along the new facing.
            const float yaw = Angles().y;
            const D3DXVECTOR4 ahead = Unit(D3DXVECTOR4(std::sin(yaw), -0.18f, std::cos(yaw), 0.0f));
            // Replaces the drift with a fixed speed of 0.24 along a slightly sinking line: about
            // 0.236 forward and 0.043 down in the body frame, renewed while the flag is set.
            moveDelta = FromBody(ahead) * 0.24f;
        }
        // From frame 90 to the end of the motion the ram goes on without its guard.
        if (Passes(motion, 90.0f))
            ClearGuard();
        if (ended) {
            NextMove();
            return;
        }
    }
    DriftStep();
}

// Stalks the player for 90 frames, lunges at its head and, when the player
// takes the grip (its action 424), clings there: the body slides its bone 2
// onto the player's bone 6 and its motion speeds up the longer it holds.
void em0010::Latch()
{
    constexpr int kLatchSeq = 9, kSoundFlag = 18;
    // The square of 0.98, compared with a squared distance so that no root is needed.
    constexpr float kReach2 = 0.9604f;
    attacking = 1;
    if (step == 0) {
        MarkAttack(120.0f);
        ClearGuard();
        PickCameraPoint(driftTarget, 2.0f, 5.0f);
        actionTimer = 0.0f;
        PlayMotion(0x005, 2.0f, kLatchSeq);
        PlaySe(17, static_cast<int>(kFirstId), 1, 0);
        EspManager::CallEffectOnObject(bankId, 43, &timeScaleHandle, this, kNoKey, nullptr, 0);
        EspManager::CallEffectOnHandle(&effect2, kFirstId, 46, &timeScaleHandle, this, kNoKey, nullptr, 0);
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        if (motion.seq.TestFlagA(kSoundFlag) != 0)
            PlaySe(43, static_cast<int>(kFirstId), 1, 0);
        ClimbStep();
        KeepDistance(2.0f, 4.5f);
        SteerToDriftTarget(0.001f);
        UpdateBob();
        FacePlayer(0.05f, kHalfPi);
        if (actionTimer > 90.0f) {
            if (CanAttack()) {
                step = 2;
            } else {
                ChooseIdleAction();
                return;
            }
        }
    }
    // Steps 2 and 3 are plain ifs, so the lunge is set up and first tested in the frame that ends
    // the stalk.
    if (step == 2) {
        actionTimer = 0.0f;
        PlayMotion(0x005, 2.0f, kLatchSeq, 0.0f, 0x40);
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The aim is taken once, at bone 0 as it stands now; the lunge does not home in
        // afterwards. Without a player or that bone the body gets no lunge speed.
        if (gPlayer != nullptr && gPlayer->GetBone(0) != nullptr)
            moveDelta = Unit(BoneOrPosition(*gPlayer, 0) - Position()) * (0.12f * timeScale);
        step = 3;
    }
    if (step == 3) {
        motion.Update();
        // A lunge that has not caught the player within 100 frames is given up for the orbit.
        if (actionTimer >= 100.0f) {
            SetAction(kModeNormal, kActOrbit, 0, 0);
            return;
        }
        if (!CanAttack()) {
            ChooseIdleAction();
            // The idle choice may leave the latch running; only a real change of action ends this
            // body here.
            if (action != kActLatch)
                return;
        }
        cPlayerView* player = MainPlayerView();
        if (gPlayer != nullptr && player != nullptr && gPlayer->GetBone(0) != nullptr) {
            const D3DXVECTOR4 d = BoneOrPosition(*gPlayer, 0) - Position();
            // The distance is tested first, so the player is asked to take the grip only when bone
            // 0 is within reach. A refusal leaves step 3 running and the question is put again
            // next frame.
            if (d.x * d.x + d.y * d.y + d.z * d.z < kReach2 && player->TryGrabbedBy(this) != 0)
                step = 4;
        }
    }
    if (step == 4) {
        PlayMotion(0x005, 2.0f, kLatchSeq);
        EspManager::CallEffectOnHandle(&effect2, kFirstId, 45, &timeScaleHandle, this, kNoKey, nullptr, 0);
        // Stops the lunge, which would otherwise carry the body on past the grip.
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlaySe(44, static_cast<int>(kFirstId), 1, 0);
        actionTimer = 0.0f;
        driftTarget = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFactor = timeScale;
        step = 5;
    }
    if (step == 5) {
        if (gPlayer != nullptr && gPlayer->GetBone(6) != nullptr) {
            FacePlayer(0.08f, kPi);
            // A fixed pitch of 40 degrees, set again on each frame of the hold.
            Angles().x = 0.6981317f;
            const D3DXVECTOR4 e = BoneOrPosition(*gPlayer, 6) - BonePosition(2);
            float n = 0.0f;
            const D3DXVECTOR4 u = Unit(e, &n);
            // The whole body shifts by the gap between the two bones, at most 0.1 a frame. A gap
            // of 0.35 to a still bone closes in four frames: three of 0.1 and one of 0.05.
            Position() = Position() + u * std::min(n, 0.1f);
            Position().w = 1.0f;
        }
        // Clinging keeps the two bodies overlapped, so the push flag is taken off on every frame
        // of the hold.
        flags.fetch_and(~kFlagBodyPush);
        // At a timeScale of 1 the factor climbs from 1.0 to its cap of 2.0 in about 200 frames. No
        // branch here leaves step 5, so the hold lasts until something outside this method changes
        // the action.
        workFactor = std::min(workFactor + 0.005f * timeScale, 2.0f);
        motion.SetSpeed(timeScale * workFactor);
        motion.Update();
    }
    // Raised while stalking and lunging too, not only in the hold; just the early returns above
    // skip it.
    grappling = 1;
    ObjManager::ExtendWaitA(10.0f);
    AlignToPlayerUp();
    DriftStep();
}

// The armed drone's run with its carried weapon: it closes in (the ground
// below lifting it), and within 12 of the player keeps the weapon firing
// until the player's special gauge is nearly empty, then backs off.
void em0010::WeaponRun()
{
    constexpr float kFarGiveUp = 20.0f, kFireRange = 12.0f, kGaugeLow = 5.0f;
    if (step == 0) {
        ClearGuard();
        PickCameraPoint(driftTarget, 3.0f, 5.0f);
        actionTimer = 0.0f;
        PlayMotion(0x005, 2.0f);
        PlaySe(17, static_cast<int>(kFirstId), 1, 0);
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        FacePlayer(0.05f, kHalfPi);
        ProbeGround(-4.0f, 0.0016f);
        SteerToDriftTarget(0.0036f);
        // Step 2 hangs on this test's else, so the second motion starts on the following frame.
        if (actionTimer > 100.0f)
            step = 2;
    } else if (step == 2) {
        actionTimer = 0.0f;
        PlayMotion(0x001, 2.0f);
        step = 3;
    }
    if (step == 3) {
        motion.Update();
        if (gPlayer != nullptr) {
            FacePlayer(0.05f, kHalfPi);
            ProbeGround(-4.5f, 0.002f);
            float n = 0.0f;
            const D3DXVECTOR4 toward = FromBody(Unit(ToBody(gPlayer->Position() - Position()), &n));
            // Beyond 12 the drone speeds up toward the player, to at most 0.4. Within 12 it gets
            // no more push and asks the weapon to fire instead, anew each frame; an arm object
            // that is no wp0129 is passed over.
            if (n > kFireRange) {
                moveDelta = moveDelta + toward * (0.0052f * timeScale);
                CapMoveDelta(0.4f);
            } else if (wp0129* weapon = AsWp0129(armObj.Get())) {
                weapon->attentionRequest = 1;
            }
            // At 15 away the run goes on closing in; at 21 it is abandoned for the hover.
            if (n > kFarGiveUp) {
                SetAction(kModeNormal, kActHover, 0, 0);
                return;
            }
            const cPlayerView* view = MainPlayerView();
            // Moves on to the retreat, whose first frame runs at once because the steps below are
            // plain ifs.
            if (view != nullptr && view->SpecialGaugeValue() <= kGaugeLow)
                step = 4;
        }
    }
    if (step == 4) {
        actionTimer = 0.0f;
        PlayMotion(0x002, 2.0f);
        step = 5;
    }
    if (step == 5) {
        const bool ended = motion.Update() != 0;
        if (actionTimer < 60.0f && gPlayer != nullptr) {
            D3DXVECTOR4 d = ToBody(gPlayer->Position() - Position());
            // Flattens the direction so that the retreat is mostly level: a player at (6, -5, 0)
            // in the body frame counts as (6, -0.5, 0).
            d.y *= 0.1f;
            // The vector points at the player, so subtracting it backs the drone away. The push
            // lasts 60 frames; after that the drone drifts until the motion ends and the approach
            // takes over.
            moveDelta = moveDelta - FromBody(Unit(d)) * 0.0056f;
        }
        if (ended) {
            SetAction(kModeNormal, kActApproach, 0, 0);
            return;
        }
    }
    DriftStep();
}
