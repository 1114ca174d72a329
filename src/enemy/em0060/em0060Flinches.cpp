// The em0060's flinches: the stunned hover (29), 30 (light), 31 (by side),
// 32 (by side and chance), 42 (and turn), 43 (heavy), the stagger (46) and
// the keep-alive flinches 51 and 52; their common start, escape count,
// standard end and fatal rule.

#include "enemy/em0060.h"

#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

namespace em0060Flinch {

constexpr float kHalfPi = 1.5707964f, kQuarterPi = 0.7853982f, kThreeQuarterPi = 2.3561945f;
constexpr int kHitCue = 60, kFatalCue = 61;
constexpr int kResetBones[] = {1, 17, 67, 18, 19, 20, 21, 22, 23, 24, 25, 26};

} // namespace em0060Flinch

namespace fl = em0060Flinch;

void em0060::ResetBoneScales()
{
    for (int id : fl::kResetBones)
        if (cModelNode* bone = GetBone(id))
            bone->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}

void em0060::StartDeathBurst()
{
    if (glowRising != 0)
        return;
    glowRising = 1;
    brightness = 1.0f;
}

// The motion of 32: behind 055 (one in three 000), to a side 053 or 052
// (one in three 000), in front 054 (050 with a parameter).
int em0060::FlinchDirectionalMotion(bool* seq)
{
    *seq = true;
    int side = 0; // 0 front, 1 behind, 2 left, 3 right
    if (hitFromAngleAbs > fl::kThreeQuarterPi)
        side = 1;
    if (hitFromAngle > -fl::kThreeQuarterPi && hitFromAngle < -fl::kQuarterPi)
        side = 2;
    if (hitFromAngle > fl::kQuarterPi && hitFromAngle < fl::kThreeQuarterPi)
        side = 3;
    if (side == 0) {
        *seq = parameter == 0;
        return parameter == 0 ? 0x054 : 0x050;
    }
    const int roll = gRandom.RangeInt(0, 2);
    if (roll == 2)
        return 0;
    return side == 1 ? 0x055 : side == 2 ? 0x053 : 0x052;
}

// 42 and 43 (and the juggle 44): the front half (strictly below pi/2)
// plays 053, the back 052; a parameter swaps them.
int em0060::FlinchSideMotion() const
{
    const bool front = hitFromAngleAbs < fl::kHalfPi;
    return front == (parameter == 0) ? 0x053 : 0x052;
}

// The start of a flinch: the bones' scales, the motion, the cue, the
// escape count.
void em0060::StartFlinch(int number, float blend, bool seq, bool cue, int escape)
{
    ResetBoneScales();
    PlayMotion(number, blend, cMotion::kPlayKillEffectA, seq);
    if (cue)
        PlaySe(hp <= 0 ? fl::kFatalCue : fl::kHitCue, static_cast<int>(kOwner), 1, 0);
    workCount = escape;
    step = 1;
}

// The escape count: frames outside the slow motion; with blend the last
// one hands the speed back over 25 frames.
void em0060::EscapeCount(bool blend)
{
    if (workCount <= 0)
        return;
    --workCount;
    ownTimeChannel = 1;
    if (workCount == 0 && blend)
        slowBlend = 1.0f;
}

// While the hit points are gone: the glow, then the death once it is full.
bool em0060::FatalRule()
{
    if (hp > 0)
        return false;
    defeated = 1;
    StartDeathBurst();
    if (brightness < 10.0f)
        return false;
    SetAction(kModeNormal, kActFallDeath, 0, 0);
    return true;
}

void em0060::ActFlinch()
{
    const bool onGravity = action == kActFlinchTurn || action == kActFlinchHeavy;
    if (!onGravity)
        gravityOn = 0;
    inReaction = 1;
    if (step == 0) {
        bool seq = true;
        int number = 0x054;
        if (action == kActFlinchSide)
            number = hitFromAngleAbs > fl::kHalfPi ? 0x055 : 0x054;
        else if (action == kActFlinchDirectional)
            number = FlinchDirectionalMotion(&seq);
        else if (onGravity)
            number = FlinchSideMotion();
        StartFlinch(number, 1.0f, seq, action != kActFlinchLight, action == kActFlinchLight ? 8 : 1);
        flinchLock = action == kActFlinchLight ? 5.0f : action == kActFlinchHeavy ? 30.0f : 45.0f;
        workTimer = 15.0f;
        workTimer2 = 30.0f;
        if (action == kActFlinchHeavy) {
            armourTimer = 10.0f;
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            moveHoldTimer = 0.0f;
        }
    }
    EscapeCount(action != kActFlinchLight);
    if (!onGravity) {
        Damp(0.01f);
        Drift();
    }
    if (action == kActFlinchDirectional || action == kActFlinchTurn) {
        workTimer -= timeScale;
        if (workTimer <= 0.0f && hp <= 0) {
            SetAction(kModeNormal, kActFallDeath, 0, 0);
            return;
        }
    }
    if (action == kActFlinchTurn) {
        if (workTimer2 > 0.0f)
            workTimer2 -= timeScale;
        else
            TurnToPlayer(0.05f, timeScale * fl::kHalfPi);
    }
    if (action == kActFlinchHeavy) {
        if (hp <= 0)
            flags.fetch_and(~kFlagBodyPush);
        if (motion.seq.TestFlagA(10) != 0)
            downFlag = poseFlag = 1;
        if (motion.seq.TestFlagA(2) != 0 && hp <= 0) {
            SetAction(kModeNormal, kActFallDeath, 0, 1);
            return;
        }
    }
    if (motion.Update() != 0) {
        if (action == kActFlinchHeavy)
            SetAction(kModeNormal, kActIdle, 0, 0);
        else
            FlinchEnd();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    FatalRule();
}

// 46: no fatal rule, the class sees to the death.
void em0060::ActStagger()
{
    inReaction = 1;
    if (step == 0) {
        StartFlinch(0x000, 3.0f, false, true, 0);
        flinchLock = 30.0f;
        damageRecordTimer = 90.0f;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// 51 and 52: a hit never kills; driven down, the shattering death.
void em0060::ActHeldFlinch()
{
    const bool shortOne = action == kActHeldFlinchShort;
    inReaction = 1;
    keepAlive = 1;
    ownTimeChannel = 1;
    if (step == 0) {
        StartFlinch(!shortOne && hitFromAngleAbs > fl::kHalfPi ? 0x055 : 0x054, 1.0f, false, true, 0);
        if (shortOne)
            workTimer = 30.0f;
        else
            flinchLock = 45.0f;
    }
    bool turn = !shortOne;
    bool timeUp = false;
    if (shortOne) {
        armourTimer = 2.0f;
        if (workTimer > 0.0f) {
            workTimer -= timeScale;
            turn = true;
            timeUp = workTimer <= 0.0f;
        }
    }
    if (turn)
        TurnToPlayer(0.05f, timeScale * fl::kHalfPi);
    const bool ended = motion.Update() != 0;
    if (ended || timeUp) {
        if (shortOne ? hp < 2 : hp <= 0) {
            hp = 0;
            SetAction(kModeNormal, kActShatterDeath, 0, 0);
        } else if (shortOne) {
            SetAction(kModeNormal, kActIdle, 0, 0);
        } else if (ended) {
            SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
        }
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// 29: it drifts toward a near player, 2.5 units short, until the stun ends.
void em0060::CheckStunned()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActFallDeath, 0, 0);
}

void em0060::ActStunned()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(0x000, 10.0f, cMotion::kPlayKillEffectA);
        ResetBoneScales();
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        if (IsPlayerNear() != 0 && gPlayer != nullptr && playerDistSq > 6.25f) {
            TurnToPlayer(0.05f, timeScale * fl::kHalfPi);
            MoveAlongAngle(0.05f, Angles().y);
        }
        if (stunTimer <= 0.0f)
            step = 2;
    }
    if (step == 2) {
        PlayMotion(0x000, 6.0f);
        step = 3;
    }
    if (step == 3 && motion.Update() != 0) {
        SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The standard end: dead -> 61, stunned -> 29, else 10 one time in four
// or 6.
void em0060::FlinchEnd()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActFallDeath, 0, 0);
    else if (stunTimer > 0.0f)
        SetAction(kModeNormal, kActStunned, 0, 0);
    else
        SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
}
