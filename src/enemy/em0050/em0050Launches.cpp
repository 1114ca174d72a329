// The em0050's launches, knock-backs and falls: launched (38), hit in the
// air (39), blown away with its get-up (40), slammed into a wall (41), the
// fall from hazard ground (42) and thrown backwards (46). A fall that
// never lands is cut after 360 frames counted by the time scale.

#include "enemy/em0050.h"

#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace {

// Runs the reactions that lift or throw the body. Each has an Act method, which plays motions and
// moves through numbered steps, and a Check method, which reacts to ground or wall contact.
// Actions 40, 42 and 46 share one get-up, reached through StartGetUp. The work timers are shared
// and change meaning between actions: workTimer2 limits the fall in 39, 40 and 41 but holds the
// body blow's pause in 46, so each action sets the ones it uses before reading them.
constexpr float kLongFall = 360.0f;
constexpr std::uint32_t kFlagNoDefeat = 0x10000;
// Steps below this are the flight, and 40 deals body blows only there. Action 41 uses the same
// number for its own landing.
constexpr int kGetUpStep = 4;

} // namespace

void em0050::LaunchFrame()
{
    // Set again on each call, before the callers' stopped-time test, so these flags hold even
    // while the time scale is 0.
    inReaction = 1;
    attackCountered = 0;
    airReaction = 1;
}

// The flight's cut: 360 frames of the time scale in the air end it.
bool em0050::LongFallEnds()
{
    // The caller must have set workTimer2 to kLongFall. At time scale 1 the cut comes after 360
    // calls, at 0.5 after 720. A true result means the action is now death, so the caller has to
    // return at once.
    workTimer2 -= timeScale;
    if (workTimer2 > 0.0f)
        return false;
    flags.fetch_or(kFlagNoDefeat);
    hp = 0;
    SetAction(kModeNormal, kActDeath, 0, 0);
    return true;
}

// The body's blow while flying: a hit pauses it for 5 frames.
void em0050::BodyBlow(float& pause)
{
    // The call that sees a hit sets 5 and, at time scale 1, takes it to 4. Four more calls without
    // a hit bring it to 0, and the next one sets the volume again.
    if (burstVolume().hitCount.load() != 0)
        pause = 5.0f;
    if (pause > 0.0f)
        pause -= timeScale;
    else
        SetBurstVolume();
}

// ---- 38, launched

void em0050::CheckLaunched()
{
    // The test for no upward speed keeps a ground flag still set at take-off from ending the
    // launch immediately.
    if (timeScale > 0.0f && step == 1 && velocity.y <= 0.0f && groundFlag != 0)
        step = 2;
}

void em0050::ActLaunched()
{
    LaunchFrame();
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotionName("10b", 3.0f, 0x20);
        KeptEffect(30, 30);
        // Marks the falling motion as not yet played, so that it starts once, when the speed first
        // turns downward.
        workCount = 1;
        workFlag = 15;
        step = 1;
    }
    if (step == 1) {
        if (velocity.y < 0.0f && workCount != 0) {
            PlayMotionNoSeq("10d", 3.0f);
            workCount = 0;
        }
        motion.Update();
    } else if (step == 2) {
        PlayMotionName("10e", 3.0f, 0x20);
        KeptEffect(31, 31);
        workCount = 1;
        step = 3;
    }
    if (step == 3) {
        if (motion.Update() != 0) {
            ReturnToIdle();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // Sideways speed loses 5 percent a frame at time scale 1: 1.0, 0.95, 0.9025. The vertical
    // speed is left out.
    velocity.x *= 1.0f - 0.05f * timeScale;
    velocity.z *= 1.0f - 0.05f * timeScale;
    // The countdown moves only while hp is below 1, because the second test is not reached
    // otherwise. From 15, death comes on the fifteenth such call, whatever the time scale.
    if (hp < 1 && --workFlag < 1)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

// ---- 39, hit in the air

void em0050::CheckAirHit()
{
    // workTimer5 is the vertical speed stored at the end of the last ActAirHit, so a body that was
    // still rising then does not land.
    if (timeScale > 0.0f && step >= 1 && step <= 3 && workTimer5 <= 0.0f && groundFlag != 0)
        SetAction(kModeNormal, kActLand, 0, 0);
}

void em0050::ActAirHit()
{
    inReaction = 1;
    attackCountered = 0;
    if (step == 0) {
        ResetBoneScales();
        PlayMotionNoSeq("114", 1.0f, 0x20);
        workTimer3 = 0.0f;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        const cPlayerView* view = MainPlayerView();
        // The drift toward the player's height needs the last hit to be his and him to be off the
        // ground; a missing view counts as off the ground.
        if (gPlayer != nullptr && lastHitAttacker == gPlayer && (view == nullptr || view->IsGrounded() == 0)) {
            D3DXVECTOR4 p, o;
            // Both points are brought into the unrotated frame, so h is measured along the body's
            // own up axis even on a tilted base.
            D3DXVec4Transform(&p, &gPlayer->Position(), &InverseRotationMatrix());
            D3DXVec4Transform(&o, &Position(), &InverseRotationMatrix());
            const float dx = p.x - o.x, dz = p.z - o.z, h = p.y - o.y;
            // 6.25 is 2.5 squared. With dx 1.5 and dz 2 the sum is exactly 6.25, which is already
            // too far.
            if (dx * dx + dz * dz < 6.25f && std::fabs(h) < 2.5f) {
                workTimer3 = 15.0f;
                workVec = D3DXVECTOR4(0.0f, 0.8f * h, 0.0f, 1.0f);
            }
        }
        step = 1;
    }
    if (step == 1) {
        if (workTimer3 > 0.0f) {
            workTimer3 -= timeScale;
            // Each call covers a tenth of what is left at time scale 1: 1.6 gives 0.16, then
            // 0.144. After the 15 frames about a fifth remains uncovered.
            const float k = 0.1f * timeScale;
            const D3DXVECTOR4 s(workVec.x * k, workVec.y * k, workVec.z * k, 0.0f);
            workVec.x -= s.x, workVec.y -= s.y, workVec.z -= s.z;
            const D3DXVECTOR4 moved = Through(s, RotationMatrix());
            D3DXVECTOR4& at = Position();
            at.x += moved.x, at.y += moved.y, at.z += moved.z;
            // Cleared while drifting, so that built-up fall speed does not pull against the move.
            velocity.y = 0.0f;
        }
        airReaction = 1;
        if (motion.Update() != 0) {
            PlayMotionNoSeq("10d", 3.0f);
            // The fall limit starts only once the hit motion has ended.
            workTimer2 = kLongFall;
            step = 3;
        }
    } else if (step == 3) {
        motion.Update();
        if (LongFallEnds()) {
            playerCredit = 0;
            return;
        }
    }
    workTimer5 = velocity.y;
    velocity.x *= 1.0f - 0.03f * timeScale;
    velocity.z *= 1.0f - 0.03f * timeScale;
    // No 15-call grace here: death follows in the same call.
    if (hp <= 0) {
        defeated = 1;
        SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    poseFlag = motion.seq.TestFlagA(24) != 0 ? 1 : 0;
}

// ---- 40, blown away and the get-up

void em0050::CheckBlownAway()
{
    // Steps 4 and 5 are the get-up, during which a wall no longer matters. In step 3 the ground is
    // tested first, so a body touching both gets up.
    if (timeScale <= 0.0f || step > 3)
        return;
    if (step == 3 && groundFlag != 0)
        StartGetUp();
    else
        CheckWallSlam();
}

// The get-up of 40, also entered from 42 and 46: its 15 frames of dying
// grace start with it.
void em0050::StartGetUp()
{
    SetAction(kModeNormal, kActBlownAway, kGetUpStep, 0);
    // Entering at step 4 skips step 0, where 40 normally sets this count, so it has to be set
    // here.
    workFlag = 15;
}

void em0050::ActBlownAway()
{
    LaunchFrame();
    noRecover = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotionName("109", 3.0f, 0x20);
        KeptEffect(28, 28);
        Angles().y = hitYaw;
        noFlinchTimer = 30.0f;
        // Clears hits counted in an earlier use, which would otherwise start the blow's pause at
        // once.
        burstVolume().hitCount.store(0);
        workTimer3 = 0.0f;
        workFlag = 15;
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0)
            step = groundFlag != 0 ? kGetUpStep : 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
    } else if (step == 2) {
        // With gravity at its initial 0.01 the downward speed is 0.2.
        velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, -0.2f, 1.0f);
        workTimer2 = kLongFall;
        step = 3;
    } else if (step == 3) {
        if (SlowMotionManager::IsRunning() != 0) {
            // The scale is lowered before LongFallEnds reads it, so slow motion stretches the fall
            // limit as well as the motion.
            timeScale *= 0.5f;
            motion.SetSpeed(timeScale);
        }
        motion.Update();
        if (LongFallEnds())
            return;
    }
    if (step == kGetUpStep) {
        PlayMotionName("10a", 3.0f);
        KeptEffect(29, 29);
        step = 5;
    }
    if (step == 5) {
        if (motion.Update() != 0) {
            ReturnToIdle();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    if (step < kGetUpStep)
        BodyBlow(workTimer3);
    if (hp <= 0 && --workFlag < 1)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

// ---- 41, slammed into a wall

void em0050::CheckSlammed()
{
    if (timeScale > 0.0f && step == 3 && groundFlag != 0)
        step = kGetUpStep;
}

void em0050::ActSlammed()
{
    LaunchFrame();
    noRecover = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotionName("116", 1.0f, 0x20);
        KeptEffect(128, 128);
        noFlinchTimer = 30.0f;
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0) {
            // Death is tested when the first motion ends, so a killed body still finishes hitting
            // the wall.
            if (hp < 1) {
                SetAction(kModeNormal, kActDeath, 0, 0);
                return;
            }
            step = groundFlag != 0 ? kGetUpStep : 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // A separate if, so the fall starts in the same call that ended step 1; in 40 it waits for the
    // next call.
    if (step == 2) {
        PlayMotionNoSeq("117", 3.0f, 0x20);
        motion.SetFrame(10.0f);
        velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, 0.0f, 1.0f);
        workTimer2 = kLongFall;
        step = 3;
    } else if (step == 3) {
        motion.Update();
        if (LongFallEnds())
            return;
    }
    if (step == kGetUpStep) {
        PlayMotionName("118", 3.0f);
        KeptEffect(130, 130);
        step = 5;
    }
    if (step == 5) {
        if (motion.Update() != 0) {
            ReturnToIdle();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
}

// ---- 42, the fall from hazard ground

void em0050::CheckHazardFall()
{
    if (timeScale > 0.0f && step > 0 && groundFlag != 0) {
        // The damage is the fall time gathered in workTimer, cut to a whole number: 30 frames at
        // time scale 1 give 300.
        ApplyDamage(static_cast<int>(workTimer), 0, 0);
        UpdateArmourBreak(0);
        StartGetUp();
    }
}

void em0050::ActHazardFall()
{
    LaunchFrame();
    noRecover = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotionNoSeq("100", 3.0f, 0x20);
        noFlinchTimer = 30.0f;
        StandUpright();
        velocity = D3DXVECTOR4(0.0f, gravity * -5.0f, 0.0f, 1.0f);
        workTimer = 0.0f;
        step = 1;
    }
    if (SlowMotionManager::IsRunning() != 0) {
        timeScale *= 0.25f;
        motion.SetSpeed(timeScale);
    }
    workTimer += timeScale * 10.0f;
    motion.Update();
    // The action is not changed here; after landing, the get-up's countdown brings the death.
    if (hp <= 0)
        defeated = 1;
}

// ---- 46, thrown backwards

void em0050::CheckSpunAway()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
    else if (step >= 1)
        CheckWallSlam();
}

void em0050::ActSpunAway()
{
    LaunchFrame();
    noRecover = 1;
    // Held at 2 for as long as it is positive, so the status cannot run out in mid-flight.
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotionNoSeq("124", 0.0f, 0x20);
        noFlinchTimer = 30.0f;
        // The half turn pairs with the backward move below: from yaw 0 it turns to pi, and its
        // backward direction is then the way it faced before.
        Angles().y = WrapAngle(Angles().y + kPi);
        workTimer = 60.0f;
        burstVolume().hitCount.store(0);
        workTimer2 = 0.0f;
        step = 1;
    }
    if (SlowMotionManager::IsRunning() != 0) {
        timeScale *= 0.25f;
        motion.SetSpeed(timeScale);
    }
    // Backwards along the turned body, tilted by the base frame.
    D3DXMATRIX euler, frame;
    MatrixRotationEuler(&euler, D3DXVECTOR3(0.0f, Angles().y, 0.0f), 5);
    D3DXMatrixMultiply(&frame, &euler, &RotationMatrix());
    workVec = Through(D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), frame);
    D3DXVECTOR4& at = Position();
    // One unit per scaled frame, moved directly and not through velocity, with gravity off. The
    // timer shrinks by the same scale, so slow motion lengthens the flight in time but keeps its
    // reach at about 60 units.
    at.x += workVec.x * timeScale, at.y += workVec.y * timeScale, at.z += workVec.z * timeScale;
    motion.Update();
    gravityOn = 0;
    workTimer -= timeScale;
    if (workTimer <= 0.0f) {
        StartGetUp();
        return;
    }
    BodyBlow(workTimer2);
}
