// The em0040's jumps and falls: the jump (6) in its forward, back and side
// forms with its path check, the fall (7), the landing (8), the leap off a
// wall (9), and the air attacks: the dive (15) and the rising attack (16).

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "weapon/wp0126.h"

#include <algorithm>
#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr float kJumpGravity = 0.02f, kJumpTurn = 0.3f, kJumpTurnStep = 1.5707964f;
constexpr float kPathDelay = 15.0f;
constexpr float kSideSpeed = 0.15f, kBackSpeed = -0.5f;
constexpr int kBackLandEffect = 14, kLandEffect = 13;
constexpr std::uint32_t kPassable = 0x1000u;
constexpr float kAirAttackTurn = 0.1f;

// The leap's three phases by its parameter (0, nonzero): the motion and
// the weapons' motion; the first phase alone has a sequence.
struct cLeapPhase {
    int motion[2], weapons[2];
};
constexpr cLeapPhase kLeapPhases[3] = {{{0x130, 0x133}, {5, 8}}, {{0x131, 0x134}, {6, 9}}, {{0x132, 0x135}, {7, 10}}};
// The glows of the dive and the rise by variant column.
constexpr int kDiveGlow[4] = {7, 36, 55, 65};
constexpr int kRiseGlow[4] = {15, 37, 56, 66};

} // namespace

int em0040::CheckJumpPath(int side)
{
    if (side == 1)
        return 0;
    const D3DXMATRIX& m = Root().world;
    const D3DXMATRIX& r = RotationMatrix();
    cColInfo info;
    if (side == 2 || side == 3) {
        const float x = side == 2 ? -2.0f : 2.0f;
        if (ColQueryThreadSegment(&info, sh::PointOf(m, 0.0f, 1.0f, 0.0f), sh::PointOf(m, x, 1.0f, 0.0f), 0, 2,
                                  nullptr) == 0 ||
            (info.GetSurfaceFlags() & kPassable) != 0)
            return 0;
        const D3DXVECTOR4 n = info.GetNormal();
        // The normal in the base frame (the rotation's transpose).
        const float nx = n.x * r._11 + n.y * r._12 + n.z * r._13;
        const float nz = n.x * r._31 + n.y * r._32 + n.z * r._33;
        const float heading = std::atan2(nx, nz);
        Angles().y = WrapAngle(side == 2 ? heading - kJumpTurnStep : heading + kJumpTurnStep);
        const D3DXVECTOR4& p = info.GetPos();
        Position() = D3DXVECTOR4(p.x + 1.5f * n.x - r._21, p.y + 1.5f * n.y - r._22, p.z + 1.5f * n.z - r._23, 1.0f);
        SetAction(kModeNormal, kActLeap, 0, side == 2 ? 0 : 1);
        return 1;
    }
    const D3DXVECTOR4 from = sh::PointOf(m, 0.0f, 1.0f, 0.0f);
    bool hit = false;
    for (const float x : {0.0f, 1.5f, -1.5f})
        if (ColQueryThreadSegment(&info, from, sh::PointOf(m, x, 1.0f, 1.5f), kPassable, 2, nullptr) != 0) {
            hit = true;
            break;
        }
    if (!hit)
        return 0;
    D3DXVECTOR4 n = info.GetNormal();
    // The world up in the player's base frame (the enemy's when alone).
    const D3DXMATRIX& pr = gPlayer != nullptr ? gPlayer->RotationMatrix() : r;
    if (n.x * pr._12 + n.y * pr._22 + n.z * pr._32 < 0.8f)
        return 0;
    if ((info.GetSurfaceFlags() & (0x100u | 0x400u)) == 0 && n.y > 0.7f)
        n = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 1.0f, sh::kPi);
    SetAction(kModeNormal, kActLand, 0, 0);
    return 1;
}

// Action 6: the crouch, then the take-off toward (or away from, or beside)
// the player; the path is checked from 15 frames into the air.
void em0040::ActJump()
{
    gravity = kJumpGravity;
    fullGravity = 1;
    switch (step) {
    case 0:
        if (parameter == 1) {
            PlayMotion(0x110, 10.0f);
            PlayWeapons(0);
            workCount = 1;
        } else {
            PlayMotion(0x100, 10.0f);
            for (cObjRef* slot : {&weaponA, &weaponB})
                if (wp0126* w = AsWp0126(LiveObject(*slot)))
                    w->PlayMotion(2);
            workCount = 0;
        }
        step = 1;
        workTimer = kPathDelay;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        TurnToPlayer(kJumpTurn, kJumpTurnStep);
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        velocity.x = 0.0f;
        velocity.y = playerHeight > 3.0f ? 0.4f : 0.3f;
        velocity.z = 0.0f;
        if (parameter == 1) {
            PlayMotion(0x111, 3.0f);
            PlayWeapons(0);
            velocity.z = kBackSpeed;
            workCount = 1;
        } else {
            PlayMotion(0x101, 3.0f);
            PlayWeapons(3);
            if (parameter == 2 || parameter == 3) {
                workCount = parameter;
            } else {
                velocity.z = std::clamp(std::max(0.0f, std::sqrt(playerDistSq) - 1.5f) / 30.0f, 0.1f, 0.2f);
                workCount = 0;
                if (playerDistSq > 36.0f) {
                    const bool odd = (sideJumpToggle & 1) != 0;
                    workCount = odd ? 3 : 2;
                    velocity.x = odd ? kSideSpeed : -kSideSpeed;
                    ++sideJumpToggle;
                }
            }
        }
        for (const int cue : {77, 4, 27})
            PlaySe(cue, static_cast<int>(kOwner), 1, 0);
        step = 3;
        workTimer = kPathDelay;
        break;
    default:
        if (workTimer > 0.0f)
            workTimer -= timeScale;
        motion.Update();
        break;
    }
}

// The rules of the air shared by the jump and the fall: the landing, the
// vanish when falling far too fast, else the decision.
void em0040::AirRules(int aerial)
{
    if (velocity.y <= 0.0f && groundFlag != 0) {
        SetAction(kModeNormal, kActLand, 0, parameter);
        return;
    }
    if (velocity.y < gravity * -180.0f) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    Think(aerial);
}

void em0040::CheckJump()
{
    if (step != 3)
        return;
    if (workTimer <= 0.0f && CheckJumpPath(workCount) != 0)
        return;
    AirRules(1);
}

void em0040::CheckFall()
{
    if (step > 0)
        AirRules(0);
}

// Action 7: the fall motion holds until the ground or the decision ends it.
void em0040::ActFall()
{
    gravity = kJumpGravity;
    fullGravity = 1;
    if (step == 0) {
        PlayMotion(0x120, 20.0f);
        PlaySe(88, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    motion.Update();
}

// Action 8: the landing (112 and effect 14 after a back jump), then the
// decision, the flourish half the time after a back jump below difficulty
// 3, the stun or the idle.
void em0040::ActLand()
{
    if (step == 0) {
        if (parameter == 1) {
            PlayMotion(0x112, 3.0f, 0, true);
            BodyEffect(kBackLandEffect, this, EspManager::kAnyVariant);
        } else {
            PlayMotion(0x102, 3.0f, 0, true);
            for (cObjRef* slot : {&weaponA, &weaponB})
                if (wp0126* w = AsWp0126(LiveObject(*slot)))
                    w->PlayMotion(4);
            BodyEffect(kLandEffect, this, EspManager::kAnyVariant);
        }
        PlaySe(9, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    if (motion.Update() != 0) {
        if (Think(0) != 0)
            return;
        const int d = Difficulty();
        if (parameter == 1 && d != 3 && d != 4 && gRandom.RangeInt(0, 1) == 0) {
            SetAction(kModeNormal, 10, 0, 0);
            return;
        }
        if (stunTimer > 0.0f) {
            SetAction(kModeNormal, kActStunned, 0, 0);
            return;
        }
        SetAction(kModeNormal, kActIdle, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0040::HoldInAir()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravityOn = 0;
}

// Action 9: the three phases off a wall beside it, held in the air for the
// first two; the third flies off, then the take-off of a forward jump
// keeps the leap's side.
void em0040::ActLeap()
{
    const int set = parameter != 0 ? 1 : 0;
    const auto play = [&](int phase) {
        PlayMotion(kLeapPhases[phase].motion[set], 3.0f, 0, phase == 0);
        PlayWeapons(kLeapPhases[phase].weapons[set]);
    };
    if (step == 0) {
        play(0);
        step = 1;
    } else if (step == 2) {
        play(1);
        step = 3;
    } else if (step == 4) {
        play(2);
        const float v = std::max(0.0f, std::sqrt(playerDistSq) - 1.5f) / 30.0f;
        velocity.z = v > 0.04f ? 0.2f : v;
        velocity.x = set == 0 ? kSideSpeed : -kSideSpeed;
        step = 5;
    }
    if (step == 1 || step == 3) {
        HoldInAir();
        if (motion.Update() != 0)
            ++step;
    } else if (motion.Update() != 0) {
        sideJumpToggle = set == 0 ? 1 : 0;
        SetAction(kModeNormal, kActJump, 2, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0040::CheckDiveAttack()
{
    if (parried != 0) {
        SetAction(kModeNormal, kActRepelled, 0, 0);
        return;
    }
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStunned, 0, 0);
        return;
    }
    if (motion.seq.TestFlagA(2) == 0) {
        if (velocity.y > gravity * -20.0f)
            velocity.y = -0.2f;
        if (groundFlag != 0) {
            SetAction(kModeNormal, kActLand, 0, 0);
            return;
        }
    }
    if (motion.seq.TestFlagA(4) != 0 && workCount == 0)
        SetAction(kModeNormal, kActFall, 0, 0);
}

// Action 15: the hover of flag 2, then the dive; a dive that has hit
// nothing by flag 4 falls (the check).
void em0040::ActDiveAttack()
{
    attackFlag = 1;
    attackRunning = 1;
    if (step == 0) {
        PlayMotion(0x303, 10.0f, 0, true);
        PlayWeapons(19);
        GlowEffect(&motionEffects.effectB, kDiveGlow[VariantColumn()]);
        step = 1;
        workCount = 0;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActFall, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(2) != 0) {
        HoldInAir();
        TurnToPlayer(kAirAttackTurn, kJumpTurnStep);
    }
    if (AnySwingHit() != 0)
        workCount = 1;
}

void em0040::CheckRepelled()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRepelled, 0, 0);
}

// Action 16: the rise (the hard sequence only in the timed state or as
// the guard's counter); after a hit the dive follows, else the fall.
void em0040::ActRisingAttack()
{
    attackFlag = 1;
    attackRunning = 1;
    if (step == 0) {
        if (GetTimedStateWord() != 0)
            parameter = 1;
        if (parameter == 1) {
            PlayMotion(0x304, 20.0f, 0, true, 1);
            PlayWeapons(21);
        } else {
            PlayMotion(0x304, 20.0f, 0, true, 0);
            PlayWeapons(20);
            if (cObj* a = LiveObject(weaponA))
                EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, kRiseGlow[VariantColumn()],
                                               &timeScaleHandle, a, static_cast<int>(0x80000000u), nullptr, 0);
        }
        step = 1;
        workCount = 0;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, workCount != 0 ? 15 : kActFall, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (AnySwingHit() != 0)
        workCount = 1;
    if (motion.seq.TestFlagA(14) != 0)
        HoldInAir();
    TurnToPlayer(kAirAttackTurn, kJumpTurnStep);
}
