// The em0040's launch (34), blow-away (36), straight flights, the fall off
// a wall and the knock-down: knocked up by a short impulse, it falls until
// the ground (the get-up) or 360 frames on its time scale (the death);
// blown away in the player's frame, it flies striking with its body until
// the ground, a wall (38) or a strike (35, or the relaunch 34);
// hurled backward along the hit heading (37) or turned about first (50),
// one unit a frame for 60 frames with the body striking as it flies,
// stopped by a wall it meets; falling off a wall or ceiling (38), hurt by
// the fall's length on landing; and knocked down on the spot (39), falling
// off a wall it took too much damage on.

#include "enemy/em0040.h"
#include "enemy/common/TurnAboutBone0.h"
#include "enemy/em0040/em0040Shared.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr std::uint32_t kFlightPlay = 0x20;
constexpr float kHurlFrames = 60.0f, kHurlGrace = 15.0f;
constexpr float kSlowFlight = 0.25f;
constexpr std::uint32_t kWallMasks = 0xc00000u;
constexpr int kWallImpactDamage = 500;
constexpr float kKnockDownWait = 15.0f;
constexpr std::int32_t kWallFallDamage = 30;
constexpr float kDeadlyFall = 120.0f;
constexpr float kLaunchDelay = 5.0f, kLaunchImpulseFrames = 7.0f, kLaunchImpulse = 0.057f;
constexpr float kLaunchGravity = 0.03f, kAirFrames = 360.0f, kAirDamping = 0.05f;
constexpr std::uint32_t kTimedOutInAir = 0x10000u;
constexpr float kBlownSlowStart = 0.25f, kBlownSlowFlight = 0.5f;
constexpr float kRelaunchImmune = 5.0f;

} // namespace

int em0040::CheckWallImpact()
{
    bodySweep().Filter().AddFixedMask(0x800000u | 0x400000u);
    const D3DXMATRIX& m = Root().world;
    constexpr float kSegments[3][6] = {{0, 1, 1, 0, 1, -2}, {0, 1, 0, 1, 1, -2}, {0, 1, 0, -1, 1, -2}};
    for (const auto& s : kSegments) {
        if (ColQueryThreadTestSegment(sh::PointOf(m, s[0], s[1], s[2]), sh::PointOf(m, s[3], s[4], s[5]), kWallMasks,
                                      2, nullptr) == 0)
            continue;
        PlaySe(7, static_cast<int>(kOwner), 1, 0);
        ApplyDamage(kWallImpactDamage, 0, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, kActAirJuggle, 0, 0);
        return 1;
    }
    return 0;
}

void em0040::CheckHurled()
{
    if (timeScale > 0.0f && step >= 1)
        CheckWallImpact();
}

void em0040::CheckHurledBack()
{
    if (hp < 1) {
        SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    if (step >= 1)
        CheckWallImpact();
}

void em0040::ActHurled()
{
    Hurl(false);
}

void em0040::ActHurledBack()
{
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    Hurl(true);
}

// The words every flight reaction raises each frame; 0 while its time
// stands (nothing else runs).
int em0040::EnterAirReaction()
{
    inReaction = 1;
    flying = 1;
    airReaction = 1;
    return timeScale > 0.0f ? 1 : 0;
}

// 37 and 50: 218, then the looping 219; the flight (0, 0, -1) from the
// facing, at a quarter speed in slow motion; 39 with the pose after 60
// frames, 35 as soon as the flying body struck something.
void em0040::Hurl(bool turnAbout)
{
    if (EnterAirReaction() == 0)
        return;
    const int action0 = action;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x218, 3.0f, kFlightPlay);
        PlaySe(86, static_cast<int>(kOwner), 1, 0);
        PlayWeapons(0);
        recentHitTime = 30.0f;
        workTimer = kHurlFrames;
        bodyAttack().hitCount.store(0, std::memory_order_relaxed);
        workCount = 1;
        if (turnAbout) {
            Angles().y = WrapAngle(Angles().y + sh::kPi);
        } else {
            Angles().y = hitHeading;
            workTimer2 = kHurlGrace;
            workFlag = static_cast<std::int32_t>(kHurlGrace);
        }
        step = 1;
    }
    {
        if (SlowMotionManager::IsRunning() != 0) {
            timeScale *= kSlowFlight;
            motion.SetSpeed(motion.GetSpeed() * kSlowFlight);
        }
        const float yaw = Angles().y;
        workVec = sh::Through(D3DXVECTOR4(-std::sin(yaw), 0.0f, -std::cos(yaw), 0.0f), RotationMatrix());
        D3DXVECTOR4& p = Position();
        p.x += workVec.x * timeScale;
        p.y += workVec.y * timeScale;
        p.z += workVec.z * timeScale;
        if (motion.Update() != 0 && workCount != 0) {
            PlayMotion(0x219, 3.0f);
            workCount = 0;
        }
        gravityOn = 0;
        workTimer -= timeScale;
        if (workTimer <= 0.0f) {
            poseFlag = 1;
            SetAction(kModeNormal, kActDownHit, 0, 0);
        }
    }
    if (!turnAbout && hp < 1) {
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
        if (DyingGrace())
            return;
    }
    if (action != action0)
        return;
    if (bodyAttack().hitCount.load(std::memory_order_relaxed) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, kActAirJuggle, 0, 0);
    } else {
        SetBodyAttack();
    }
}

void em0040::CheckKnockedDown()
{
    CheckWallSurface(1);
}

// 39: 214 with the pose, else 217; at its end the get-up (or 54), or the
// fall off a wall that took more than 30 damage, also after 15 frames.
void em0040::ActKnockedDown()
{
    flags.fetch_and(~kFlagBodyPush);
    inReaction = 1;
    downFlag = 1;
    const bool offWall = onWall != 0 && wallDamage > kWallFallDamage;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(poseFlag != 0 ? 0x214 : 0x217, 3.0f, kFlightPlay);
        PlaySe(85, static_cast<int>(kOwner), 1, 0);
        workCount = 1;
        workTimer = kKnockDownWait;
        workFlag = static_cast<std::int32_t>(kHurlGrace);
        step = 1;
    }
    {
        FullSpeedFrames();
        if (motion.Update() != 0) {
            SetAction(kModeNormal, offWall ? kActWallHit : hp >= 1 ? kActGetUp : kActDeath, 0, 0);
            return;
        }
        workTimer -= timeScale;
        if (workTimer <= 0.0f && offWall) {
            SetAction(kModeNormal, kActWallHit, 0, 0);
            return;
        }
    }
    DyingGrace();
}

void em0040::TurnBaseUpright()
{
    TurnBaseAbout(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, sh::kPi);
    onWall = 0;
}

// On landing: as much damage as it fell frames, then the get-up of 36.
void em0040::CheckWallFall()
{
    if (timeScale <= 0.0f || step < 1 || groundFlag == 0)
        return;
    ApplyDamage(static_cast<int>(workTimer), 0, 0);
    UpdateDamageStages(0);
    SetAction(kModeNormal, kActBlownAway, 4, 0);
}

// 38: upright at once, then the fall (214); past 120 frames of falling a
// living enemy has no hit points left.
void em0040::ActWallFall()
{
    if (EnterAirReaction() == 0)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x214, 3.0f, kFlightPlay);
        PlaySe(86, static_cast<int>(kOwner), 1, 0);
        PlayWeapons(0);
        recentHitTime = 30.0f;
        wallDamage = 0;
        TurnBaseUpright();
        velocity = D3DXVECTOR4(0.0f, -5.0f * gravity, 0.0f, velocity.w);
        workTimer = 0.0f;
        workTimer2 = kHurlGrace;
        workFlag = static_cast<std::int32_t>(kHurlGrace);
        step = 1;
    }
    {
        if (SlowMotionManager::IsRunning() != 0) {
            timeScale *= kSlowFlight;
            motion.SetSpeed(motion.GetSpeed() * kSlowFlight);
        }
        workTimer += timeScale;
        motion.Update();
    }
    if (hp >= 1 && workTimer > kDeadlyFall)
        hp = 0;
    if (hp < 1) {
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
        DyingGrace();
    }
}

// Steps 2 and 3 of 34 and 35: 211 rising or 212 falling (the switch to
// 212 once falling when late), until 360 frames in the air on its time
// scale kill it without the player's credit (true then).
bool em0040::AirFall(bool lateSwitch)
{
    if (step == 2) {
        workCount = velocity.y < 0.0f ? 0 : 1;
        PlayMotion(workCount != 0 ? 0x211 : 0x212, 3.0f);
        workTimer = kAirFrames;
        step = 3;
        return false;
    }
    airReaction = 1;
    motion.Update();
    if (lateSwitch && workCount != 0 && velocity.y < 0.0f) {
        PlayMotion(0x212, 3.0f);
        workCount = 0;
    }
    workTimer -= timeScale;
    if (workTimer > 0.0f)
        return false;
    flags.fetch_or(kTimedOutInAir);
    hp = 0;
    playerCredit = 0;
    SetAction(kModeNormal, kActDeath, 0, 0);
    return true;
}

void em0040::CheckLaunched()
{
    if (timeScale > 0.0f && step >= 1 && step <= 3 && groundFlag != 0)
        SetAction(kModeNormal, kActAirHit, 4, 0);
}

// 34: after 5 frames a 7-frame rising impulse, then the fall (211 rising,
// 212 falling) until the ground or 360 frames in the air, which kill it
// without the player's credit.
void em0040::ActLaunched()
{
    inReaction = 1;
    switch (step) {
    case 0:
        ResetBoneScales();
        airChainTime = 0.0f;
        PlayMotion(0x210, 3.0f, kFlightPlay);
        poseFlag = 0;
        PlaySe(86, static_cast<int>(kOwner), 1, 0);
        PlayWeapons(0);
        workTimer2 = kLaunchDelay;
        workTimer = kLaunchImpulseFrames;
        hoverTime = 0.0f;
        workFlag = static_cast<std::int32_t>(kHurlGrace);
        step = 1;
        [[fallthrough]];
    case 1:
        FullSpeedFrames();
        airReaction = 1;
        if (workTimer2 > 0.0f) {
            workTimer2 -= timeScale;
        } else {
            if (velocity.y > 0.0f)
                gravity = kLaunchGravity;
            if (workTimer > 0.0f) {
                workTimer -= timeScale;
                velocity.y += kLaunchImpulse * timeScale;
            }
        }
        if (motion.Update() != 0) {
            if (hp < 1) {
                SetAction(kModeNormal, kActDeath, 0, 0);
                return;
            }
            step = 2;
        }
        if (DyingGrace())
            return;
        break;
    case 2:
    case 3:
        if (AirFall(true))
            return;
        break;
    case 4:
        PlayMotion(0x20f, 3.0f, 0, true);
        PlaySe(7, static_cast<int>(kOwner), 1, 0);
        step = 5;
        break;
    default:
        downFlag = 1;
        poseFlag = 0;
        if (motion.Update() != 0 || motion.seq.TestFlagA(2) != 0) {
            SetAction(kModeNormal, hp >= 1 ? kActGetUp : kActDeath, 0, 0);
            return;
        }
        break;
    }
    const float damping = 1.0f - kAirDamping * timeScale;
    velocity.x *= damping;
    velocity.z *= damping;
    poseFlag = motion.seq.TestFlagA(24) != 0 ? 1 : 0;
}

void em0040::TurnBaseAbout(const D3DXVECTOR3& up, float rate, float limit)
{
    TurnUpAboutBone0(*this, up, rate, limit);
}

// The base frame of the player taken, the body kept about its bone 0.
void em0040::AlignBaseToPlayer()
{
    if (gPlayer == nullptr)
        return;
    ChangeFrameAboutBone0(*this, [this] {
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
    });
    onWall = 0;
}

void em0040::CheckBlownAway()
{
    if (timeScale <= 0.0f || step != 3)
        return;
    if (bodyAttack().hitCount.load(std::memory_order_relaxed) != 0) {
        bodyHitImmune = kRelaunchImmune;
        SetAction(kModeNormal, kActAirHit, 0, 0);
    } else if (groundFlag != 0) {
        if (onWall != 0)
            SetAction(kModeNormal, kActWallHit, 0, 0);
        else
            SetAction(kModeNormal, kActBlownAway, 4, 0);
    }
}

// 36: 20c (from frame 10, or 7 without the parameter) or 215, the flight
// back and down for at most 360 frames, then the get-up 20d into 27.
void em0040::ActBlownAway()
{
    if (EnterAirReaction() == 0)
        return;
    const bool slow = SlowMotionManager::IsRunning() != 0;
    const auto slowDown = [this](float k) {
        timeScale *= k;
        motion.SetSpeed(motion.GetSpeed() * k);
    };
    switch (step) {
    case 0: {
        ResetBoneScales();
        const bool spin = hp >= 1 && gRandom.RangeInt(0, 1) != 0;
        const float start = spin ? (parameter != 0 ? 10.0f : 7.0f) : 0.0f;
        motion.Play(sh::kMotions.FindMotion(spin ? 0x20c : 0x215), 3.0f, start, timeScale, kFlightPlay, 0);
        PlayWeapons(0);
        PlaySe(86, static_cast<int>(kOwner), 1, 0);
        Angles().y = hitHeading;
        recentHitTime = 30.0f;
        workTimer = 15.0f;
        bodyAttack().hitCount.store(0, std::memory_order_relaxed);
        workFlag = static_cast<std::int32_t>(kHurlGrace);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (slow)
            slowDown(kBlownSlowStart);
        AlignBaseToPlayer();
        if (motion.Update() != 0) {
            if (hp < 1) {
                SetAction(kModeNormal, kActDeath, 0, 0);
                return;
            }
            step = 2;
        }
        gravityOn = 0;
        motion.ApplyRootMotion(parameter != 0 && !slow ? 3.0f : 2.0f, 1.0f);
        break;
    case 2:
        velocity = D3DXVECTOR4(0.0f, -20.0f * gravity, -0.2f, 1.0f);
        workTimer2 = kAirFrames;
        step = 3;
        break;
    case 3:
        if (slow)
            slowDown(kBlownSlowFlight);
        motion.Update();
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            flags.fetch_or(kTimedOutInAir);
            hp = 0;
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
        break;
    case 4:
        PlayMotion(0x20d, 3.0f, 0, true);
        PlaySe(7, static_cast<int>(kOwner), 1, 0);
        step = 5;
        break;
    default:
        flags.fetch_and(~kFlagBodyPush);
        downFlag = 1;
        poseFlag = 1;
        if (motion.Update() != 0 || motion.seq.TestFlagA(2) != 0) {
            SetAction(kModeNormal, hp >= 1 ? kActGetUp : kActDeath, 0, 0);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    }
    if (DyingGrace() || step > 3)
        return;
    if (bodyAttack().hitCount.load(std::memory_order_relaxed) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, kActAirJuggle, 0, 0);
    } else {
        SetBodyAttack();
    }
}

void em0040::CheckAirHit()
{
    if (timeScale <= 0.0f || step != 3 || groundFlag == 0)
        return;
    if (workFlag == 1 || landingSpeed < -0.1f || hp < 1)
        SetAction(kModeNormal, kActAirHit, 4, 0);
    else
        SetAction(kModeNormal, kActLand, 0, 0);
}

// 35: 210, or the juggle 223 / 224 within an air chain, pulled toward an
// airborne player; then the fall of 34; on the ground the get-up or the
// soft landing (8).
void em0040::ActAirJuggle()
{
    inReaction = 1;
    if (airChainTime > 0.0f)
        airChainTime = 2.0f;
    switch (step) {
    case 0:
        ResetBoneScales();
        if (airChainTime > 0.0f) {
            PlayMotion(poseFlag != 0 ? 0x224 : 0x223, 1.0f, kFlightPlay, true);
            workFlag = 1;
        } else {
            PlayMotion(0x210, 1.0f);
            workFlag = 0;
        }
        PlaySe(85, static_cast<int>(kOwner), 1, 0);
        PlayWeapons(0);
        airPullTime = 0.0f;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        StartAirPull();
        workTimer = 0.0f;
        workTimer2 = 5.0f;
        workCount = 10;
        workCount2 = static_cast<std::int32_t>(kHurlGrace);
        step = 1;
        [[fallthrough]];
    case 1:
        FullSpeedFrames();
        StepAirPull();
        airReaction = 1;
        if (motion.Update() != 0) {
            if (hp < 1) {
                SetAction(kModeNormal, kActDeath, 0, 0);
                return;
            }
            step = 2;
        }
        break;
    case 2:
    case 3:
        if (AirFall(workFlag == 0))
            return;
        break;
    case 4:
        // No routine of the class starts 35 at its get-up.
        HwDebugPrint("[em0040] action 35 step 4 started from outside\n");
        PlayMotion(poseFlag != 0 ? 0x20d : 0x20f, 6.0f, 0, true);
        PlaySe(7, static_cast<int>(kOwner), 1, 0);
        workTimer = 30.0f;
        step = 5;
        [[fallthrough]];
    default:
        flags.fetch_and(~kFlagBodyPush);
        downFlag = 1;
        if (motion.Update() != 0 || motion.seq.TestFlagA(2) != 0) {
            if (hp < 1)
                SetAction(kModeNormal, kActDeath, 0, 1);
            else
                SetAction(kModeNormal, kActGetUp, 0, 0);
            return;
        }
        break;
    }
    landingSpeed = velocity.y;
    const float damping = 1.0f - kAirDamping * timeScale;
    velocity.x *= damping;
    velocity.z *= damping;
    poseFlag = motion.seq.TestFlagA(24) != 0 ? 1 : 0;
    DyingGrace(workCount2);
}

