// The em0080's actions 9 to 52 built so far: the repel check of the weapon
// changes and strings (16 to 25), the pose (10) and the ground waves (12).

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

namespace em0080Actions {

constexpr int kPlayerHeadBone = 5;
constexpr float kHalfPi = 1.5707964f;
constexpr int kWaveFlag = 6;
constexpr int kWaveEffect = 27;
constexpr int kWaveSound = 98, kTripleWaveSound = 99;

} // namespace em0080Actions

namespace ac = em0080Actions;

void em0080::CheckRepelled()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRecoil, 0, 0);
}

// em0080::Exec10: the pose after a landed blow, facing the player; at its
// end the attack wait is over and the usual exit.
void em0080::Exec10()
{
    if (gPlayer != nullptr)
        if (const cModelNode* head = gPlayer->GetBone(ac::kPlayerHeadBone)) {
            lookAtRequest = 1;
            lookAtPoint = D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 1.0f);
        }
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
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.05f, ac::kHalfPi);
    }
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
        EspManager::CallEffectOnObject(kOwner, ac::kWaveEffect, &timeScaleHandle, this, 0, this, 0);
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
