// The em0080's reactions and downs: the recoil after a repelled blow (27),
// the stun (28), the flinches (29, 30, 32), the knock-back (31), the hits in
// the air (33-35), blown away (36), hurled (37) and dropped (38).

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0080Reactions {

constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f, kThreeQuarterPi = 2.3561945f;
constexpr std::uint32_t kNoBlend = 0x20, kNoBlendHeld = 0x22;
constexpr int kFlinchSound = 39, kHeavySound = 40, kGlowSound = 43;
constexpr int kFlinchFrames = 8, kHurledFlinchFrames = 10;
constexpr float kFallLimit = 360.0f;
constexpr float kDroppedLimit = 120.0f;
constexpr std::uint32_t kFellOut = 0x10000u;
constexpr int kEulerOrder = 5;
constexpr int kActGetUp = 6;

bool HardDifficulty()
{
    return gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
}

} // namespace em0080Reactions

namespace re = em0080Reactions;
namespace sh = em0080Shared;

void em0080::StepFlinch(bool hurled)
{
    if (actionWord <= 0)
        return;
    --actionWord;
    if (actionWord == 0)
        timeBlend = 1.0f;
    if (!hurled || actionWord > 0)
        usePlayerTime = 1;
}

int em0080::DieWhileDown()
{
    if (hp > 0)
        return 0;
    if (glowOn == 0) {
        glowOn = 1;
        brightness = 1.0f;
        PlaySe(re::kGlowSound, static_cast<int>(kOwner), 1, 0);
    }
    if (brightness >= 10.0f)
        SetAction(kModeNormal, kActDeath, 0, 0);
    return 1;
}

int em0080::BodyBlow()
{
    if (burstAttack().hit.load() != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, kActWallCrash, 0, 0);
        return 1;
    }
    SetBurstAttack();
    return 0;
}

void em0080::StartReaction(int number, int k, std::uint32_t playFlags, int sound, bool recover, float blend)
{
    PlayMotion(0, number, blend, k, playFlags);
    sh::CopyMotion(wp0182Obj, 0);
    if (recover)
        recoverTime = 30.0f;
    PlaySe(sound, static_cast<int>(kOwner), 1, 0);
    actionTimer = 15.0f;
    actionWord = re::kFlinchFrames;
    SetAction(kModeNormal, action, 1, parameter);
}

// 29 and 30 from their start's frame on: the flinch counter, the usual
// exit at the motion's end, root motion and the timer.
void em0080::FlinchStep()
{
    StepFlinch();
    motion.Update();
    if (motion.GetEnded() != 0)
        EndAction();
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer -= timeScale;
}

int em0080::ReactionTail()
{
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f && hp <= 0) {
        SetAction(kModeNormal, kActDeath, 0, 0);
        return 1;
    }
    return 0;
}

// em0080::Exec27: the recoil after its blow was repelled, snapped to the
// player; its string's timer still turns it.
void em0080::Exec27()
{
    attackActive = 1;
    if (step == 0) {
        PlayMotion(0, 0x404, 3.0f);
        sh::FacePlayer(*this, 1.0f, sh::kPi);
        sh::CopyMotion(wp0182Obj, 0);
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
        sh::FacePlayer(*this, 0.2f, re::kHalfPi);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec28: stunned; near the player it shuffles closer until 2.5;
// once the stun is over the closing motion and the usual exit.
void em0080::Exec28()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(0, 0x000, 10.0f, -1, re::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        motion.Update();
        if (gPlayer != nullptr && IsPlayerNear() != 0 && playerDistSq > 6.25f) {
            sh::FacePlayer(*this, 0.05f, re::kHalfPi);
            MoveAlongAngle(0.05f, Angles().y);
        }
        if (stunTimer <= 0.0f)
            SetAction(kModeNormal, action, 2, parameter);
    } else if (step == 2) {
        PlayMotion(0, 0x000, 6.0f);
        SetAction(kModeNormal, action, 3, parameter);
    }
    if (step == 3) {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec29: the light flinch (400 or 401 at random).
void em0080::Exec29()
{
    inReaction = 1;
    if (step == 0)
        StartReaction(gRandom.RangeInt(0, 1) == 1 ? 0x401 : 0x400, -1, re::kNoBlend, re::kFlinchSound, false);
    FlinchStep();
}

// em0080::Exec30: the flinch by the hit's side: behind (above 3pi/4), the
// left or right band (their ends excluded), else the front.
void em0080::Exec30()
{
    inReaction = 1;
    if (step == 0) {
        int number = 0x404;
        if (hitYawRel > -re::kThreeQuarterPi && hitYawRel < -re::kQuarterPi)
            number = 0x406;
        if (hitYawRel > re::kQuarterPi && hitYawRel < re::kThreeQuarterPi)
            number = 0x407;
        if (hitYawAbs > re::kThreeQuarterPi)
            number = 0x405;
        StartReaction(number, -1, re::kNoBlend, re::kHeavySound, true);
    }
    FlinchStep();
}

// em0080::Check31: on the hard settings flag 6 lets it rise early.
void em0080::Check31()
{
    if (hp > 0 && motion.seq.TestFlagA(6) != 0 && re::HardDifficulty())
        SetAction(kModeNormal, re::kActGetUp, 0, 1);
}

// em0080::Exec31: the knock-back; at its end the get-up, or 51 without
// hit points (also once its timer runs out).
void em0080::Exec31()
{
    inReaction = 1;
    if (step == 0) {
        velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, 0.0f, 1.0f);
        StartReaction(0x433, 0, re::kNoBlend, re::kHeavySound, true);
    } else {
        StepFlinch();
        motion.Update();
        if (motion.GetEnded() != 0) {
            SetAction(kModeNormal, hp > 0 ? re::kActGetUp : kActDeath, 0, hp > 0 ? 1 : 0);
            return;
        }
    }
    ReactionTail();
}

void em0080::Check32()
{
    if (hp > 0 && motion.seq.TestFlagA(6) != 0 && re::HardDifficulty())
        SetAction(kModeNormal, re::kActGetUp, 0, 0);
}

// em0080::HeavyFlinch (Exec32, Exec33): the heavy hit, 33 hanging in the
// air; at its end 6 (32) or 4 (33), or 51 without hit points.
void em0080::HeavyFlinch(int number)
{
    inReaction = 1;
    if (step == 0) {
        StartReaction(number, 0, parameter == 1 ? re::kNoBlend : re::kNoBlendHeld, re::kHeavySound, true);
    } else {
        StepFlinch();
        if (action == kActAirHeavy)
            velocity.y = 0.0f;
        motion.Update();
        if (motion.GetEnded() != 0) {
            if (hp <= 0)
                SetAction(kModeNormal, kActDeath, 0, 0);
            else if (action == kActAirHeavy)
                SetAction(kModeNormal, kActFall, 0, 0);
            else
                SetAction(kModeNormal, re::kActGetUp, 0, 0);
            return;
        }
    }
    ReactionTail();
}

void em0080::Exec32()
{
    HeavyFlinch(0x431);
}

void em0080::Exec33()
{
    HeavyFlinch(0x432);
}

// em0080::Exec34: launched; only the velocity moves it (with the air's
// drag), no root motion; at its end the fall (4).
void em0080::Exec34()
{
    inReaction = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        PlayMotion(0, 0x434, 3.0f, -1, re::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(re::kHeavySound, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, kActFall, 0, 0);
    }
    const float drag = 1.0f - 0.05f * timeScale;
    velocity.x *= drag;
    velocity.z *= drag;
}

// em0080::Exec35: hit in the air; a juggling player in reach draws it to
// its height for 15 frames; at its end the fall (4), or 51.
void em0080::Exec35()
{
    inReaction = 1;
    if (step == 0) {
        StartReaction(gRandom.RangeInt(0, 100) >= 50 ? 0x43c : 0x43d, -1, re::kNoBlend, re::kFlinchSound, false, 1.0f);
        actionTimer3 = 0.0f;
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        cPlayerView* view = MainPlayerView();
        if (gPlayer != nullptr && lastHitAttacker == gPlayer && view != nullptr && view->IsGrounded() == 0) {
            const D3DXMATRIX& back = gPlayer->InverseRotationMatrix();
            const D3DXVECTOR4 p = sh::Through(gPlayer->Position(), back);
            const D3DXVECTOR4 o = sh::Through(Position(), back);
            const float dx = p.x - o.x, dy = p.y - o.y, dz = p.z - o.z;
            if (dx * dx + dz * dz < 6.25f && std::fabs(dy) < 2.5f) {
                actionTimer3 = 15.0f;
                actionPoint = D3DXVECTOR4(0.0f, 0.8f * dy, 0.0f, 1.0f);
            }
        }
    }
    if (step == 1) {
        StepFlinch();
        if (actionTimer3 > 0.0f) {
            actionTimer3 -= timeScale;
            const D3DXVECTOR4 part(actionPoint.x * 0.1f * timeScale, actionPoint.y * 0.1f * timeScale,
                                   actionPoint.z * 0.1f * timeScale, 0.0f);
            actionPoint.x -= part.x;
            actionPoint.y -= part.y;
            actionPoint.z -= part.z;
            const D3DXVECTOR4 moved = sh::Through(part, RotationMatrix());
            Position().x += moved.x;
            Position().y += moved.y;
            Position().z += moved.z;
            velocity.y = 0.0f;
        }
        motion.Update();
        if (motion.GetEnded() != 0) {
            SetAction(kModeNormal, hp > 0 ? kActFall : kActDeath, 0, 0);
            return;
        }
    }
    if (ReactionTail() != 0)
        return;
    actionTimer4 = velocity.y;
    const float drag = 1.0f - 0.03f * timeScale;
    velocity.x *= drag;
    velocity.z *= drag;
}

// em0080::Check36: at step 3 on the ground, the landing (step 4).
void em0080::Check36()
{
    if (timeScale > 0.0f && step == 3 && groundFlag != 0)
        SetAction(kModeNormal, action, 4, parameter);
}

// em0080::Exec36: blown away along the player's facing; 360 frames
// without landing kill it (flag 0x10000: it fell out); landing, the get-up
// and the usual exit, or 51; while it flies its body hits others.
void em0080::Exec36()
{
    inReaction = 1;
    noEvade = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        const bool first = hp > 0 && gRandom.RangeInt(0, 1) != 0;
        PlayMotion(0, first ? 0x408 : 0x40b, 3.0f, -1, re::kNoBlend);
        if (first)
            motion.SetFrame(parameter != 0 ? 10.0f : 7.0f);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(re::kHeavySound, static_cast<int>(kOwner), 1, 0);
        Angles().y = hitYaw;
        recoverTime = 30.0f;
        actionTimer = 15.0f;
        burstAttack().hit.store(0);
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        TakePlayerOrientation();
        motion.Update();
        const bool ended = motion.GetEnded() != 0;
        applyVelocity = 0;
        motion.ApplyRootMotion(parameter != 0 ? 3.0f : 2.0f, 1.0f);
        if (ended)
            SetAction(kModeNormal, action, 2, parameter);
    } else if (step == 2) {
        velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, -0.2f, 1.0f);
        actionTimer2 = re::kFallLimit;
        SetAction(kModeNormal, action, 3, parameter);
    } else if (step == 3) {
        motion.Update();
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f) {
            flags.fetch_or(re::kFellOut);
            hp = 0;
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
    } else if (step == 4) {
        PlayMotion(0, 0x410, 3.0f);
        SetAction(kModeNormal, action, 5, parameter);
        motion.ApplyRootMotion(1.0f, 1.0f);
    } else if (step == 5) {
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.GetEnded() != 0) {
            if (hp <= 0)
                SetAction(kModeNormal, kActDeath, 0, 0);
            else
                EndAction();
            return;
        }
    }
    if (DieWhileDown() == 0 && step < 4)
        BodyBlow();
}

// em0080::Check37: thrown, a wall stops it (35); its 60 level frames over
// on the ground, the landing of 36 (step 4).
void em0080::Check37()
{
    if (timeScale <= 0.0f || step != 1)
        return;
    if (HitWall() == 0 && actionTimer <= 0.0f && groundFlag != 0)
        SetAction(kModeNormal, kActBlownAway, 4, 0);
}

// em0080::Exec37: hurled away from the player, flying level 60 frames.
void em0080::Exec37()
{
    inReaction = 1;
    noEvade = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        PlayMotion(0, 0x437, 3.0f, -1, re::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        Angles().y = hitYaw;
        recoverTime = 30.0f;
        guardTime = 0.0f;
        burstAttack().hit.store(0);
        actionTimer = 60.0f;
        actionTimer3 = 0.0f;
        actionWord = re::kHurledFlinchFrames;
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        StepFlinch(true);
        D3DXMATRIX euler, turn;
        MatrixRotationEuler(&euler, D3DXVECTOR3(0.0f, Angles().y, 0.0f), re::kEulerOrder);
        D3DXMatrixMultiply(&turn, &euler, &RotationMatrix());
        const D3DXVECTOR4 push = sh::Through(D3DXVECTOR4(0.0f, 0.0f, parameter == 1 ? 0.5f : -0.5f, 0.0f), turn);
        const float k = timeScale * (SlowMotionManager::IsRunning() != 0 ? 0.5f : 1.0f);
        Position().x += push.x * k;
        Position().y += push.y * k;
        Position().z += push.z * k;
        motion.Update();
        if (motion.GetEnded() != 0 && actionDone != 0) {
            PlayMotion(0, 0x438, 3.0f);
            actionDone = 0;
        }
        if (actionTimer > 0.0f) {
            actionTimer -= timeScale;
            applyVelocity = 0;
        }
    } else if (step >= 2 && step <= 7) {
        static constexpr int kMotions[] = {0x439, 0, 0x43a, 0, 0x43b, 0};
        if ((step & 1) == 0) {
            PlayMotion(0, kMotions[step - 2], 3.0f, -1, re::kNoBlend);
            SetAction(kModeNormal, action, step + 1, parameter);
        } else {
            motion.Update();
            motion.ApplyRootMotion(1.0f, 1.0f);
            if (motion.GetEnded() != 0) {
                if (step == 3 && hp <= 0) {
                    SetAction(kModeNormal, kActDeath, 0, 0);
                    return;
                }
                if (step == 7) {
                    EndAction();
                    return;
                }
                SetAction(kModeNormal, action, step + 1, parameter);
            }
        }
    }
    if (DieWhileDown() == 0 && step < 2)
        BodyBlow();
}

// em0080::Check38: landing after the drop: damage of the whole frames in
// the air, then 36's landing.
void em0080::Check38()
{
    if (timeScale > 0.0f && step > 0 && groundFlag != 0) {
        ApplyDamage(static_cast<int>(actionTimer), 0, 0);
        TestCostumeDamage(0);
        SetAction(kModeNormal, kActBlownAway, 4, 0);
    }
}

// em0080::Exec38: dropped; more than 120 frames in the air vanish it to
// the player (2).
void em0080::Exec38()
{
    inReaction = 1;
    noEvade = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        PlayMotion(0, 0x409, 3.0f, -1, re::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(re::kHeavySound, static_cast<int>(kOwner), 1, 0);
        recoverTime = 30.0f;
        damageSum = 0;
        AlignUpToWorld();
        velocity = D3DXVECTOR4(0.0f, gravity * -5.0f, 0.0f, 1.0f);
        actionTimer = 0.0f;
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        actionTimer += timeScale;
        motion.Update();
    }
    if (hp <= 0) {
        defeated = 1;
        DieWhileDown();
    } else if (actionTimer > re::kDroppedLimit) {
        SetAction(kModeNormal, kActVanish, 0, 0);
    }
}
