// pl0001's eleven actions: the standby and rest poses, the carried turn of
// the player's run (with its turn layers, cue and trail), the emerge, the
// swing, the carries that move the player by the body's root motion, the
// hold, the attack carry with its cooldown, and the landing carry.

#include "player/side/pl0001/pl0001.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"
#include "obj/TurnLean.h"
#include "player/pl0000.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kPlayFlags = 0x20;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kTurnEffect = 130;
constexpr int kTurnCue = 145;
constexpr std::int32_t kCueTable = 0x10010;
constexpr float kTurnCueFrames = 30.0f;
constexpr float kAttackHold = 2.0f;
constexpr float kPi = 3.14159265f;
constexpr float kPushedTilt = 90000.0f;
constexpr float kDegree30 = 0.5235988f;
constexpr std::uint32_t kEffectFlags = 0x80000000u;

constexpr char kStandby[] = "pl0010.dat\\pl0001_000.mot";

bool Play(pl0001& b, const char* mot, const char* seq, float blend, float start = 0.0f)
{
    return SidePackFiles::PlayMotion(b.motion, mot, seq, blend, start, b.timeScale, kPlayFlags);
}

pl0000* ThePlayer()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

} // namespace

// Copies the player's place in, moves it by the root motion and copies it
// back: the body carries the player. Nothing without a player.
void pl0001::FollowPlayer()
{
    pl0000* p = ThePlayer();
    if (p == nullptr)
        return;
    Position() = p->Position();
    Angles() = p->Angles();
    motion.ApplyRootMotion(1.0f, 1.0f);
    p->Position() = Position();
    p->Angles() = Angles();
}

void pl0001::Standby()
{
    if (step == 0) {
        Play(*this, kStandby, nullptr, 5.0f);
        step = 1;
    } else {
        motionEnded = motion.Update();
    }
    if (IsActive() == 0)
        SetAction(kModeNormal, 10, 0, 0);
}

// pl0001::CarryTurn. In: the body's yaw against last frame's, the
// player's stick. Out: the turn blend onto the two layers, the cue every 30
// frames and the trail every frame of the loop; the turn-about that carries
// the player and eases its yaw toward the stick.
void pl0001::CarryTurn()
{
    forceUpdate = 1;
    switch (step) {
    case 0:
        Play(*this, "pl0010.dat\\pl0001_006.mot", "pl0010.dat\\pl0001_006_0.seq", 0.0f, 10.0f);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            motionEnded = 1;
        }
        break;
    case 2:
        Play(*this, "pl0010.dat\\pl0001_001.mot", "pl0010.dat\\pl0001_001_0.seq", 5.0f);
        turnLayer[0] = motion.AddLayer(SidePackFiles::Motion("pl0010.dat\\pl0001_00b.mot"), 0.0f, 0);
        turnLayer[1] = motion.AddLayer(SidePackFiles::Motion("pl0010.dat\\pl0001_00c.mot"), 0.0f, 0);
        previousRotation = Angles();
        turnBlend = soundTimer = effectTimer = 0.0f;
        step = 3;
        break;
    case 3: {
        const float d = WrapAngle(Angles().y - previousRotation.y);
        turnBlend = StepTurnLean(turnBlend, d);
        SetTurnLeanWeights(turnLayer[0], turnLayer[1], turnBlend);
        motionEnded = motion.Update();
        soundTimer -= timeScale;
        if (soundTimer <= 0.0f) {
            soundTimer = kTurnCueFrames;
            PlaySe(kTurnCue, kCueTable, 0, 0);
        }
        effectTimer -= timeScale;
        if (effectTimer <= 0.0f) {
            effectTimer = 1.0f;
            EspManager::CallEffectOnHandle(&motionEffects.effectA, kPlayerBank, kTurnEffect, &timeScaleHandle, this,
                                           -1, nullptr, kEffectFlags);
        }
        break;
    }
    case 4: {
        Play(*this, "pl0010.dat\\pl0001_00e.mot", "pl0010.dat\\pl0001_00e_0.seq", 3.0f);
        if (pl0000* p = ThePlayer()) {
            turnRemainder = WrapAngle(p->stick.mStickYaw - WrapAngle(p->Angles().y + kPi));
            targetAngle = p->stick.mStickYaw;
        }
        step = 5;
        break;
    }
    default: {
        motionEnded = motion.Update();
        pl0000* p = ThePlayer();
        if (p == nullptr)
            break;
        Position() = p->Position();
        Angles() = p->Angles();
        motion.ApplyRootMotion(1.0f, 1.0f);
        Angles().y += 0.1f * turnRemainder;
        turnRemainder *= 0.9f;
        if (motion.seq.TestFlagA(3) != 0) {
            if (p->stick.mStickMag2 > kPushedTilt)
                targetAngle = p->stick.mStickYaw;
            TurnToTargetAngle(0.3f, kDegree30);
        }
        p->Position() = Position();
        p->Angles() = Angles();
        break;
    }
    }
    if (IsActive() != 0)
        effectRequest = 1;
    previousRotation = Angles();
}

void pl0001::Emerge()
{
    forceUpdate = 1;
    if (step == 0) {
        if (parameter != 0)
            Play(*this, "pl0010.dat\\pl0001_007.mot", "pl0010.dat\\pl0001_007_0.seq", 3.0f);
        else
            Play(*this, "pl0010.dat\\pl0001_00f.mot", "pl0010.dat\\pl0001_00f_0.seq", 3.0f);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, 10, 0, 0);
    }
}

void pl0001::Swing()
{
    effectRequest = 1;
    switch (step) {
    case 0:
        Play(*this, parameter == 1 ? "pl0010.dat\\pl0001_00d.mot" : "pl0010.dat\\pl0001_008.mot", nullptr, 0.0f);
        turnRemainder = 0.0f;
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            motionEnded = 1;
        }
        break;
    case 2:
        Play(*this, "pl0010.dat\\pl0001_009.mot", nullptr, 40.0f);
        step = 3;
        break;
    default: motionEnded = motion.Update(); break;
    }
}

void pl0001::Carry()
{
    effectRequest = 1;
    if (step == 0) {
        Play(*this, "pl0010.dat\\pl0001_00a.mot", nullptr, 0.0f);
        step = 1;
    } else {
        motionEnded = motion.Update();
    }
    FollowPlayer();
}

void pl0001::Hold()
{
    if (step == 0)
        step = 1;
    else if (motion.Update() != 0)
        SetAction(kModeNormal, 10, 0, 0);
}

// pl0001::CarryAttack: the current motion carries the player; once a
// volume has hit, every frame holds the volumes off for 2 more frames.
void pl0001::CarryAttack()
{
    if (step == 0) {
        attackSeen = 0;
        step = 1;
    } else {
        motionEnded = motion.Update();
    }
    FollowPlayer();
    if (HasHit() != 0)
        attackSeen = 1;
    if (attackSeen != 0)
        attackCooldown = kAttackHold;
}

void pl0001::ContinueA()
{
    if (step == 0)
        step = 1;
    else
        motionEnded = motion.Update();
}

void pl0001::CheckCarryLand()
{
    if (const pl0000* p = ThePlayer(); step == 3 && p != nullptr && p->IsGrounded() != 0)
        step = 4;
}

void pl0001::CarryLand()
{
    switch (step) {
    case 0:
    case 2:
    case 4: ++step; break;
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            motionEnded = 1;
        }
        break;
    default: motionEnded = motion.Update(); break;
    }
    FollowPlayer();
}

void pl0001::Rest()
{
    if (step != 0)
        return;
    Play(*this, kStandby, nullptr, 5.0f);
    motionEnded = motion.Update();
    step = 1;
}
