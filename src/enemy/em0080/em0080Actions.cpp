// The em0080's moves and special attacks: the evade in the air (9), the
// pose (10), the wave throw (11), the ground waves (12), the repel stance (13), the
// bullet deflect (14), the split into a copy (15), the weapon-set changes
// (16-18), the gun sweep (26), and the repel check of the changes and strings (16 to 25).

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <cmath>

namespace em0080Actions {

constexpr float kHalfPi = 1.5707964f;
constexpr int kWaveFlag = 6;
constexpr int kWaveEffect = 27;
constexpr int kWaveSound = 98, kTripleWaveSound = 99;
constexpr float kThrowDelay = 30.0f;
constexpr int kCrossedWave = 4, kLevelWave = 0, kUprightWave = 1, kSlowWave = 1;
constexpr int kEvadeSound = 5;
constexpr std::uint32_t kNoBlendFlags = 0x20;
constexpr int kActLand = 5;
constexpr int kDeflectEffectOdd = 32, kDeflectEffectEven = 33;
constexpr int kSplitEffect = 45;
constexpr float kSplitSlide = 0.05f;
constexpr float kSweepTurnStep = 0.2617994f;
constexpr float kSweepFrames = 90.0f, kSweepOutFrames = 30.0f;
constexpr float kSweepFireInterval = 30.0f;
constexpr float kSweepLimitA = 1.2217305f, kSweepLimitB = 1.0471976f;
constexpr float kDegree = 0.017453292f;
constexpr int kSweepLimb = 1;
constexpr int kPlayerChestBone = 2, kHeadBone = 4;
constexpr float kAimReach = 10.0f;
constexpr int kEulerOrder = 5;

D3DXVECTOR4 BonePoint(cGameObj& object, int bone)
{
    if (const cModelNode* node = object.GetBone(bone))
        return D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
    return object.Position();
}

// One weapon-set change: by the set it leaves, the motion (em0080_NNN),
// the copies' motions (-1: none) and the effect; sub: also the effect on
// that copy (0: none, 1: wp0180, 2: wp0182).
struct cSetChange {
    int number;
    int bladeMotion, gunMotion;
    int effect;
    int sub;
};

// [new set][the set left is 2 (or, for set 2, 1 or 2)]
constexpr cSetChange kSetChanges[3][2] = {
    {{0x102, 6, -1, 28, 0}, {0x104, -1, 7, 28, 0}},
    {{0x101, 4, -1, 29, 1}, {0x105, 5, 8, 29, 1}},
    {{0x100, -1, 5, 30, 2}, {0x103, 7, 6, 30, 2}},
};

} // namespace em0080Actions

namespace ac = em0080Actions;
namespace sh = em0080Shared;

void em0080::CheckRepelled()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRecoil, 0, 0);
}

// em0080::Check9: past its 26 frames the intro's ground snap, else on the
// ground the landing (5).
void em0080::Check9()
{
    if (step >= 1 && actionTimer <= 0.0f && IntroSnap() == 0 && groundFlag != 0)
        SetAction(kModeNormal, ac::kActLand, 0, 0);
}

// em0080::Exec9: the evade in the air, no velocity step and no hits while
// it plays; at its end on the ground the usual exit, in the air a drop (4).
void em0080::Exec9()
{
    applyVelocity = 0;
    if (step == 0) {
        PlayMotion(1, 0x004, 3.0f, 1, ac::kNoBlendFlags);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(ac::kEvadeSound, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, action, 1, parameter);
        actionTimer = 26.0f;
    } else {
        hitStopTime = 2.0f;
        motion.Update();
        if (motion.GetEnded() != 0) {
            if (groundFlag != 0) {
                EndAction();
            } else {
                velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, 0.0f, 1.0f);
                SetAction(kModeNormal, kActFall, 0, 0);
            }
        }
    }
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    sh::FacePlayer(*this, 0.05f, ac::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec10: the pose after a landed blow, facing the player; at its
// end the attack wait is over and the usual exit.
void em0080::Exec10()
{
    sh::LookAtPlayerHead(*this);
    if (step == 0) {
        PlayOwnMotion(0, 0x001, 10.0f, 2);
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0) {
            attackWait = 0.0f;
            EndAction();
        }
    }
    sh::FacePlayer(*this, 0.05f, ac::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec11: the throw; the frame its 30 frames run out, one line
// wave of three at random (crossed, level, or upright with a player); at
// its end the attack wait is over and the usual exit.
void em0080::Exec11()
{
    if (step == 0) {
        PlayMotion(1, 0x020, 10.0f, 0);
        SetAction(kModeNormal, action, 1, parameter);
        actionTimer = ac::kThrowDelay;
    } else {
        attacking = 1;
        motion.Update();
        if (actionTimer > 0.0f) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f) {
                const int pick = gRandom.RangeInt(0, 2);
                if (pick == 2)
                    FireWaveLines(ac::kUprightWave, ac::kSlowWave);
                else
                    LaunchLineWave(pick == 0 ? ac::kCrossedWave : ac::kLevelWave, ac::kSlowWave, RotationMatrix());
            }
        }
        if (motion.GetEnded() != 0) {
            attackWait = 0.0f;
            EndAction();
        }
    }
    sh::FacePlayer(*this, 0.05f, ac::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec12. In: the parameter (1-3: the waves' kind). Out: the throw
// of its set; at its flag 6, once, the twelve ground waves; at its end the
// attack wait is over and the usual exit.
void em0080::Exec12()
{
    faceHold = 1;
    if (step == 0) {
        PlayOwnMotion(1, weaponSet == 1 ? 0x107 : 0x106, 10.0f, 0);
        EspManager::CallEffectOnHandle(&effect, kOwner, ac::kWaveEffect, &timeScaleHandle, this, 0, this, 0);
        PlaySe(parameter == 2 ? ac::kTripleWaveSound : ac::kWaveSound, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, action, 1, parameter);
        actionWord = 1;
    } else {
        attacking = 1;
        motion.Update();
        if (motion.seq.TestFlagA(ac::kWaveFlag) != 0 && actionWord != 0) {
            actionWord = 0;
            FireGroundWaves(parameter >= 1 && parameter <= 3 ? parameter : 0);
        }
        if (motion.GetEnded() != 0) {
            attackWait = 0.0f;
            EndAction();
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Check13: past its 20 frames the selection (mode 2) may cut in.
void em0080::Check13()
{
    if (step >= 1 && actionTimer <= 0.0f)
        SelectAction(2);
}

// em0080::Exec13: the repel stance, facing the player at once and looking
// at its head; at its end the usual exit.
void em0080::Exec13()
{
    sh::LookAtPlayerHead(*this);
    if (step == 0) {
        PlayMotion(1, 0x011, 2.0f, 0, ac::kNoBlendFlags);
        sh::CopyMotion(wp0182Obj, 0);
        actionTimer = 20.0f;
        sh::FacePlayer(*this, 1.0f, sh::kPi);
        SetAction(kModeNormal, action, 1, parameter);
        attackWait = 0.0f;
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    sh::FacePlayer(*this, 0.05f, ac::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer -= timeScale;
}

// em0080::Check14: 5 frames after the deflect the selection may cut in.
void em0080::Check14()
{
    if (step > 0 && actionTimer <= 0.0f)
        SelectAction(0);
}

// em0080::Exec14: the bullet deflect, 050 and 051 by turns (051 on an even
// count); no root motion in its first 5 frames.
void em0080::Exec14()
{
    if (step == 0) {
        const bool odd = (deflectCount & 1) != 0;
        PlayMotion(1, odd ? 0x050 : 0x051, 1.0f, -1, ac::kNoBlendFlags);
        EspManager::CallEffectOnObject(kOwner, odd ? ac::kDeflectEffectOdd : ac::kDeflectEffectEven,
                                       &timeScaleHandle, this, 0, this, 0);
        sh::CopyMotion(wp0182Obj, 0);
        ++deflectCount;
        SetAction(kModeNormal, action, 1, parameter);
        actionTimer = 5.0f;
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    sh::FacePlayer(*this, 0.05f, ac::kHalfPi);
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec15. In: the parameter (1: the copy's own start, sliding right
// and passing through for 5 frames). Out: the split (the copy made at the
// first motion's end), the slide apart, the closing motion, the usual exit.
void em0080::Exec15()
{
    if (step == 0) {
        PlayOwnMotion(1, 0x003, 1.0f, 0);
        EspManager::CallEffectOnObject(kOwner, ac::kSplitEffect, &timeScaleHandle, this, 0, this, 0);
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        guardTime = 2.0f;
        attacking = 1;
        motion.Update();
        if (motion.GetEnded() != 0) {
            SpawnClone();
            SetAction(kModeNormal, action, 2, parameter);
        }
    } else if (step == 2) {
        PlayOwnMotion(1, 0x004, 0.0f);
        SetAction(kModeNormal, action, 3, parameter);
        actionTimer = 5.0f;
    }
    if (step == 3) {
        float slide = -ac::kSplitSlide;
        if (parameter == 1) {
            slide = ac::kSplitSlide;
            if (actionTimer > 0.0f) {
                actionTimer -= timeScale;
                flags.fetch_and(~kFlagBodyPush);
            }
        }
        // Along its own right as its yaw turns it (the root's x axis, its
        // drawing scale taken out).
        const D3DXVECTOR4 right = sh::Through(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f), Root().world);
        const float length = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
        const float along = length > 1.0e-6f ? slide / length : 0.0f;
        D3DXVECTOR4& at = Position();
        at.x += right.x * along;
        at.y += right.y * along;
        at.z += right.z * along;
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, 4, parameter);
    } else if (step == 4) {
        PlayOwnMotion(1, 0x005, 1.0f, 0);
        SetAction(kModeNormal, action, 5, parameter);
    }
    if (step == 5) {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    sh::FacePlayer(*this, 0.05f, ac::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::ChangeWeaponSet (Exec16-18). In: the set it leaves. Out: the
// change's motion, the copies' motions and effect; the new set at once; at
// the motion's end the usual exit (the attack wait untouched).
void em0080::ChangeWeaponSet(int next)
{
    if (step == 0) {
        const bool fromTop = next == 2 ? weaponSet == 1 || weaponSet == 2 : weaponSet == 2;
        const ac::cSetChange& c = ac::kSetChanges[next][fromTop ? 1 : 0];
        PlayOwnMotion(1, c.number, 6.0f, 0);
        if (c.bladeMotion >= 0)
            sh::CopyMotion(wp0180Obj, c.bladeMotion);
        if (c.gunMotion >= 0)
            sh::CopyMotion(wp0182Obj, c.gunMotion);
        HandleEffect(c.effect, c.sub == 0 ? nullptr : c.sub == 1 ? &wp0180Obj : &wp0182Obj);
        weaponSet = next;
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        attacking = 1;
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0080::AimSweep()
{
    const D3DXVECTOR4 target = ac::BonePoint(*gPlayer, ac::kPlayerChestBone);
    const D3DXVECTOR4 origin = ac::BonePoint(*this, ac::kHeadBone);
    const D3DXMATRIX& turn = RotationMatrix();
    // The offset to the target in its own axes (the rotation's transpose).
    D3DXMATRIX back;
    D3DXMatrixTranspose(&back, &turn);
    const D3DXVECTOR4 d =
        sh::Through(D3DXVECTOR4(target.x - origin.x, target.y - origin.y, target.z - origin.z, 0.0f), back);
    actionTimer3 = 0.9f * actionTimer3 + 0.1f * -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    if (actionTimer4 > 0.0f) {
        actionTimer4 -= timeScale;
        actionTimer2 += timeScale * ac::kDegree;
    } else {
        actionTimer2 -= timeScale * ac::kDegree;
    }
    D3DXMATRIX euler, aim;
    MatrixRotationEuler(&euler, D3DXVECTOR3(actionTimer3, WrapAngle(std::atan2(d.x, d.z) + actionTimer2), 0.0f),
                        ac::kEulerOrder);
    D3DXMatrixMultiply(&aim, &euler, &turn);
    const D3DXVECTOR4 ahead = sh::Through(D3DXVECTOR4(0.0f, 0.0f, ac::kAimReach, 0.0f), aim);
    SetLimbTargetPos(ac::kSweepLimb, D3DXVECTOR4(origin.x + ahead.x, origin.y + ahead.y, origin.z + ahead.z, 1.0f));
}

// em0080::Exec26: the gun sweep. The draw (100), turning at most 15 degrees
// a frame; 90 frames of fire (200) from limb 1, its aim swept a degree a
// frame out for 30 frames and back; the holster (101), the usual exit.
void em0080::Exec26()
{
    attackActive = 1;
    if (step == 0) {
        PlayMotion(1, 0x100, 6.0f);
        SetAction(kModeNormal, action, 1, parameter);
    } else if (step == 2) {
        PlayMotion(1, 0x200, 2.0f);
        actionTimer = ac::kSweepFrames;
        actionTimer2 = actionTimer3 = 0.0f;
        actionTimer4 = ac::kSweepOutFrames;
        StopLimbAims();
        StartLimbAim(ac::kSweepLimb, ac::kSweepFireInterval, 0.0f, 0.0f, ac::kSweepLimitA, ac::kSweepLimitB);
        SetAction(kModeNormal, action, 3, parameter);
    } else if (step == 4) {
        PlayMotion(1, 0x101, 2.0f);
        SetAction(kModeNormal, action, 5, parameter);
    }
    if (step == 1) {
        attacking = 1;
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, 2, parameter);
        sh::FacePlayer(*this, 0.1f, ac::kSweepTurnStep);
    } else if (step == 3) {
        attacking = 1;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, action, 4, parameter);
        if (gPlayer != nullptr)
            AimSweep();
        UpdateLimbAims(0, 0, 1.0f);
    } else if (step == 5) {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
