// The em0080's actions 0 to 8: the stand (0: the selection, the approach
// or the step back, the pose after its idle time), the approach (1: the
// walk of its weapon set until its check ends it), the vanish and
// reappearance beside the player (2), the leap off and the drop from a wall
// or ceiling (3, 7), the fall (4: 180 frames without ground vanish it), the
// landing (5), the getting up (6) and the dodge (8: by its parameter, the
// variant by difficulty, chaining 4 into 5 and 5 into the jump away).

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/ObjManager.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <cmath>

namespace em0080Moves {

constexpr float kHalfPi = 1.5707964f;
constexpr int kPlayerHeadBone = 5;
constexpr int kNoJumpRoom = 0x520;
constexpr int kDodgeSound = 5;
constexpr std::uint32_t kDodgeSeqFlags = 0x20;
constexpr int kChainFlag = 4;
constexpr int kEvadeInAir = 9;
constexpr int kActLand = 5;
constexpr int kActDrop = 7;
constexpr int kLandSound = 3;
constexpr int kVanishEffect = 64, kReappearEffect = 65;
constexpr float kFallFrames = 180.0f;

float UpDot(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    return a._21 * b._21 + a._22 * b._22 + a._23 * b._23;
}

bool PlayerPaired()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->ActionPartner() != nullptr;
}

using em0080Shared::FacePlayer;
using em0080Shared::LookAtPlayerHead;

} // namespace em0080Moves

namespace mv = em0080Moves;
namespace sh = em0080Shared;

namespace em0080Shared {

// The head's look at the player's head, this frame.
void LookAtPlayerHead(em0080& e)
{
    if (gPlayer == nullptr)
        return;
    if (const cModelNode* head = gPlayer->GetBone(mv::kPlayerHeadBone)) {
        e.lookAtRequest = 1;
        e.lookAtPoint = D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 1.0f);
    }
}

void FacePlayer(em0080& e, float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    e.SetTargetAngleToPos(gPlayer->Position());
    e.TurnToTargetAngle(rate, maxStep);
}

void CopyMotion(const cObjRef& copy, int code)
{
    if (auto* weapon = dynamic_cast<cPlayerWeapon*>(em0080::LiveObject(copy)))
        weapon->SetMotion(code);
}

} // namespace em0080Shared

// em0080::Check0. In: the player, the measurements. Out: the first of the
// surface escape, the selection, the approach (beyond the spacing plus 2,
// on the player's surface) and the step back (inside the spacing or 2).
void em0080::Check0()
{
    if (gPlayer == nullptr || gPlayer->hp < 1)
        return;
    if (hp < 1) {
        SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    if (holdStill != 0 || TrySurfaceEscape(0) != 0 || SelectAction(0) != 0 || mv::PlayerPaired())
        return;
    const float reach = std::sqrt(spacingRadiusSq) + 2.0f;
    if (playerDistSq > reach * reach && mv::UpDot(RotationMatrix(), gPlayer->RotationMatrix()) > 0.7f &&
        playerDistSq > 6.25f) {
        SetAction(kModeNormal, kActApproach, 0, 0);
        return;
    }
    if (SlowMotionManager::IsRunning() != 0)
        return;
    if (playerDistSq < spacingRadiusSq || playerDistSq < 4.0f)
        SetAction(kModeNormal, kActDodge, 0, 1);
}

// em0080::Exec0: the stand of its set, facing the player; after 120-180
// frames the pose (10).
void em0080::Exec0()
{
    mv::LookAtPlayerHead(*this);
    if (step == 0) {
        if (weaponSet == 1)
            PlayMotion(1, 0x040, 20.0f);
        else
            PlayOwnMotion(0, 0x002, 10.0f);
        actionTimer = 0.0f;
        actionTimer2 = 120.0f + 60.0f * gRandom.RangeFloat(0.0f, 1.0f);
        SetAction(kModeNormal, action, 1, parameter);
    }
    motion.Update();
    mv::FacePlayer(*this, 0.05f, mv::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer2 -= timeScale;
    if (actionTimer2 <= 0.0f)
        SetAction(kModeNormal, kActPose, 0, 0);
}

// em0080::Check1: the approach ends only here: at the spacing it stands,
// inside 2 it steps back.
void em0080::Check1()
{
    if (TrySurfaceEscape(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStunned, 0, 0);
        return;
    }
    if (gPlayer == nullptr)
        return;
    if (gPlayer->hp <= 0) {
        EndAction();
        return;
    }
    if (SelectAction(0) != 0)
        return;
    if (playerDistSq < spacingRadiusSq)
        SetAction(kModeNormal, kActStand, 0, 0);
    else if (SlowMotionManager::IsRunning() == 0 && playerDistSq < 4.0f)
        SetAction(kModeNormal, kActDodge, 0, 1);
}

// em0080::Exec1: the walk of its set (set 1: the run far off, faster on
// the hard difficulties or in the timed state), facing the player.
void em0080::Exec1()
{
    mv::LookAtPlayerHead(*this);
    if (step == 0) {
        if (weaponSet != 1) {
            PlayMotion(1, 0x001, 10.0f, 0);
        } else {
            const int difficulty = gGameProgress.difficulty;
            const bool fast = difficulty == 3 || difficulty == 4 || timedStateActive != 0;
            if (fast)
                PlayMotion(1, 0x032, 10.0f, 1);
            else if (playerDistSq > 36.0f)
                PlayMotion(1, 0x032, 10.0f, 0);
            else
                PlayMotion(1, 0x031, 10.0f, 0);
        }
        SetAction(kModeNormal, action, 1, parameter);
    }
    motion.Update();
    mv::FacePlayer(*this, 0.1f, mv::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec8. In: the parameter (1-5: the direction; 4 chains into 5, 5
// into the jump 9 but in room 0x520), the difficulty (3 and 4: variant 1).
// Out: the dodge; at its chain flag the next step of the chain, the far
// choice (parameter 1, on the first wait's claim) or the selection.
void em0080::Exec8()
{
    if (step == 0) {
        int number = 0x018;
        switch (parameter) {
        case 1:
        case 4:
        case 5: number = 0x01b; break;
        case 2: number = 0x019; break;
        case 3: number = 0x01a; break;
        default: break;
        }
        const int difficulty = gGameProgress.difficulty;
        PlayMotion(1, number, 1.0f, difficulty == 3 || difficulty == 4 ? 1 : 0, mv::kDodgeSeqFlags);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(mv::kDodgeSound, static_cast<int>(kOwner), 1, 0);
        hitStopTime = 15.0f;
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0) {
            EndAction();
        } else if (motion.seq.TestFlagA(mv::kChainFlag) != 0 && !mv::PlayerPaired()) {
            if (parameter == 4) {
                SetAction(kModeNormal, kActDodge, 0, 5);
            } else if (parameter == 5 && cGameProgress::GetCurrentRoom() != mv::kNoJumpRoom) {
                SetAction(kModeNormal, mv::kEvadeInAir, 0, 0);
            } else if (parameter == 1 && longWait <= 0.0f && ObjManager::ClaimWaitA(600.0f) != 0) {
                longWait = 900.0f;
                if (playerDistSq > 36.0f && IsInCameraCone() != 0 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
                    SetAction(kModeNormal, kActWaveThrow, 0, 0);
                } else {
                    const float r = gRandom.RangeFloat(0.0f, 1.0f);
                    SetAction(kModeNormal, kActGroundWaves, 0, r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0);
                }
            } else {
                SelectAction(2);
            }
        }
    }
    mv::FacePlayer(*this, 0.05f, mv::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec2. In: the player, engageAllowed. Out: the vanish (hit-stop
// held), then beside the player (TeleportNearPlayer) facing it, hidden for
// 5 frames, and the usual exit; withdrawn (engageAllowed 0) it takes 52.
void em0080::Exec2()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (step == 0) {
        PlayOwnMotion(1, 0x003, 1.0f, 0);
        EspManager::CallEffect(&effect, kOwner, mv::kVanishEffect, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
        sh::CopyMotion(wp0182Obj, 0);
        SetAction(kModeNormal, action, 1, parameter);
    } else if (step == 1) {
        hitStopTime = 10.0f;
        motion.Update();
        if (motion.GetEnded() != 0) {
            if (engageAllowed == 0)
                SetAction(kModeNormal, kActForcedDeath, 0, 0);
            else
                SetAction(kModeNormal, action, 2, parameter);
        }
    }
    if (action == kActVanish && step == 2) {
        TeleportNearPlayer();
        PlayOwnMotion(1, 0x005, 1.0f, 0);
        mv::FacePlayer(*this, 1.0f, sh::kPi);
        EspManager::CallEffect(&effect, kOwner, mv::kReappearEffect, &timeScaleHandle, this, nullptr, nullptr, 0, this,
                               0);
        hitStopTime = 10.0f;
        actionTimer = 5.0f;
        SetAction(kModeNormal, action, 3, parameter);
    }
    if (action == kActVanish && step == 3) {
        if (actionTimer > 0.0f) {
            actionTimer -= 1.0f;
            Deactivate();
        }
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 3, the leap off a wall or ceiling (low hit points, upside down).
void em0080::Check3()
{
    if (step >= 1 && velocity.y <= 0.0f && lowHpMode != 0 && tilted != 0) {
        lowHpMode = 0;
        SetAction(kModeNormal, mv::kActDrop, 0, 0);
    }
}

void em0080::Exec3()
{
    if (step == 0) {
        PlayMotion(0, 0x008, 3.0f);
        velocity.y = gravity * 20.0f;
        hitStopTime = 15.0f;
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, kActFall, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 4, the fall: landing ends it; 180 frames without ground vanish
// it to beside the player (2).
void em0080::Check4()
{
    if (groundFlag != 0)
        SetAction(kModeNormal, mv::kActLand, 0, 0);
    else if (hp > 0)
        TryFall();
}

void em0080::Exec4()
{
    if (step == 0) {
        PlayMotion(0, 0x006, 3.0f);
        actionTimer = 0.0f;
        SetAction(kModeNormal, action, 1, parameter);
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer += timeScale;
    if (actionTimer >= mv::kFallFrames)
        SetAction(kModeNormal, kActVanish, 0, 0);
    else if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

// Action 5, the landing: its sequence's flag 2 lets the selection cut in.
void em0080::Check5()
{
    if (step >= 1 && motion.seq.TestFlagA(2) != 0)
        SelectAction(0);
}

void em0080::Exec5()
{
    if (step == 0) {
        PlayMotion(0, 0x007, 3.0f, 0);
        PlaySe(mv::kLandSound, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 6, the getting up after a down.
void em0080::Exec6()
{
    if (step == 0) {
        PlayMotion(1, parameter == 1 ? 0x412 : 0x411, 3.0f, 0);
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 7, the drop from a wall or ceiling: upright at once, then the fall.
void em0080::Exec7()
{
    if (step == 0) {
        PlayMotion(0, 0x008, 3.0f);
        AlignUpToWorld();
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlaySe(mv::kDodgeSound, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, kActFall, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
