// The rules em1000's action bodies share: the motion start with its row's
// sequence (a motion that did not load counts as ended), the effects on
// the main motion's handles, the attack steps, the turning and drift tails,
// root motion, the recoil check and the held combo scoring.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "esp/EspCallEffect.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

namespace ru = em1000Rules;
namespace sh = em1000Shared;

int em1000::ComputeHardVariant()
{
    hardVariant = Difficulty() >= 3 || GetTimedState() != 0 ? 1 : 0;
    return hardVariant;
}

int em1000::Play(const char* name, float blend, std::uint32_t playFlags, float startFrame, const char* seqName)
{
    lastMotion = name;
    attackLanded = 0;
    // A new main motion drops its layers (the ride's lean).
    steerLayerL = steerLayerR = nullptr;
    const PlayerMotionSet& set = sh::kLinkedMotionSet.Find(name) != nullptr ? sh::kLinkedMotionSet
                                 : sh::kRideMotionSet.Find(name) != nullptr ? sh::kRideMotionSet
                                                                            : sh::kMotionSet;
    const int played = set.Play(motion, name, hardVariant != 0, blend, timeScale, playFlags, startFrame, seqName);
    motionMissing = played != 0 ? 0 : 1;
    return played;
}

int em1000::Advance()
{
    const int ended = motion.Update();
    return motionMissing != 0 ? 1 : ended;
}

bool em1000::EndAtMotionEnd()
{
    if (Advance() == 0)
        return false;
    EndAction();
    return true;
}

void em1000::OpenStep(const char* name, float blend, int effect, float turn)
{
    Play(name, blend);
    if (effect >= 0)
        Effect(effect);
    if (turn >= 0.0f)
        actionTimer = turn;
    ++step;
}

void em1000::Effect(int n, EspHandle* handle)
{
    lastEffect = n;
    EspManager::CallEffectOnHandle(handle != nullptr ? handle : keepEffects(), kOwner, n, &timeScaleHandle, this, -1,
                                   nullptr, 0);
}

void em1000::FullEffect(int n, EspHandle* handle)
{
    lastEffect = n;
    EspManager::CallEffect(handle, kOwner, n, &timeScaleHandle, this, nullptr, nullptr, -1, nullptr, 0);
}

void em1000::AttackStep()
{
    attackActive = 1;
}

void em1000::AttackLandedStep()
{
    attackActive = 1;
    if (SeqHitLanded() != 0)
        attackLanded = 1;
}

void em1000::FacePlayer(float rate)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->centre);
    TurnToTargetAngle(rate, ru::kQuarterTurn);
}

void em1000::TurningTail(float rate)
{
    if (actionTimer <= 0.0f)
        return;
    actionTimer -= timeScale;
    FacePlayer(rate);
}

void em1000::HeadLookAt()
{
    if (gPlayer == nullptr)
        return;
    lookAtOn = 1;
    lookAtPoint = gPlayer->centre;
    if (cModelNode* bone = gPlayer->GetBone(ru::kPlayerHeadBone))
        lookAtPoint = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
}

void em1000::RootMotion()
{
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em1000::DriftTail(float k)
{
    if (WindowB(ru::kPushBit) != 0)
        drift.z = 0.5f;
    const D3DXVECTOR4 d = sh::Through(drift, sh::Unscaled(Root().world));
    Position() = Position() + d * timeScale;
    Position().w = 1.0f;
    const float keep = 1.0f - timeScale * k;
    drift.x *= keep;
    drift.y *= keep;
    drift.z *= keep;
    drift.w *= keep;
}

int em1000::CheckRecoil()
{
    if (recoilRequest == 0)
        return 0;
    Start(ru::kRecoilAction);
    return 1;
}

void em1000::CheckRecoilDecide()
{
    if (CheckRecoil() != 0)
        return;
    if (step >= 1 && WindowA(ru::kDecideBit) != 0)
        Decide(0);
}

void em1000::FreezePlayerCombo()
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerFreezeCombo, 1);
}

void em1000::Cue(int n)
{
    lastCue = n;
    PlaySe(n, static_cast<int>(kOwner), 1, 0);
}
