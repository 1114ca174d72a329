// The em0060's flinches 30 (light), 31 (by side) and 32 (by side and
// chance), their common start, escape count, standard end and fatal rule.

#include "enemy/em0060.h"

#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"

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

void em0060::ActFlinch()
{
    gravityOn = 0;
    inReaction = 1;
    if (step == 0) {
        ResetBoneScales();
        bool seq = true;
        int number = 0x054;
        if (action == kActFlinchSide)
            number = hitFromAngleAbs > fl::kHalfPi ? 0x055 : 0x054;
        else if (action == kActFlinchDirectional)
            number = FlinchDirectionalMotion(&seq);
        PlayMotion(number, 1.0f, 0, seq);
        if (action == kActFlinchLight) {
            flinchLock = 5.0f;
            workCount = 8;
        } else {
            PlaySe(hp <= 0 ? fl::kFatalCue : fl::kHitCue, static_cast<int>(kOwner), 1, 0);
            flinchLock = 45.0f;
            workCount = 1;
            workTimer = 15.0f;
        }
        step = 1;
    }
    if (workCount > 0) {
        --workCount;
        ownTimeChannel = 1;
        if (workCount == 0 && action != kActFlinchLight)
            slowBlend = 1.0f;
    }
    Damp(0.01f);
    Drift();
    if (action == kActFlinchDirectional) {
        workTimer -= timeScale;
        if (workTimer <= 0.0f && hp <= 0) {
            SetAction(kModeNormal, kActFallDeath, 0, 0);
            return;
        }
    }
    if (motion.Update() != 0) {
        FlinchEnd();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (hp <= 0) {
        defeated = 1;
        StartDeathBurst();
        if (brightness >= 10.0f)
            SetAction(kModeNormal, kActFallDeath, 0, 0);
    }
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
