/*
 * Carries a ridable body along a path stored in its own motion file, with sound, effect and fading
 * handled beside the movement. PreUpdate compares a game flag with two latches and starts or stops
 * cue and loop effect when they differ. Update reads the time scale and runs the current action;
 * the flying one holds the path at its first frame until the room has placed the riders, then
 * steps the motion and copies its pose into position and angles. UpdateFade makes the body fully
 * opaque or fades the meshes that block the view.
 */
#include "gimmick/gm05/gm0509.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/R510Hooks.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

namespace {

using JetActions = ObjActionTable<gm0509, gm0509::kActionCount>;
constexpr int kJetLoopKey = 0;

std::uint32_t JetFlags()
{
    return GameFlags::Word(ObjFlags::kAppWord).load(std::memory_order_relaxed);
}

} // namespace

int gm0509::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0509");
    mesh = CreateCollisionFromPack(0, -1, 1);
    DisableCollision();
    SetMeshFlag20(0);
    if (mesh != nullptr) {
        mesh->ClearFlagsChain(16);
        mesh->SetFlagsChain(32 | 64);
        mesh->OrAttrWordChain(1024);
    }
    // The origin is only a starting pose: in flight, FollowPath overwrites position and angles
    // with the values of the motion's tracks.
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    UpdateMatrices();
    collider = cColliderSet::CreateBoneSphere(&hitOwner, 1, 50.0f, 0, 10);
    if (collider != nullptr) {
        collider->SetPushDirection(D3DXVECTOR3(0.0f, -1.0f, 0.0f));
        // Created switched off; the action handlers enable the chain when they run.
        collider->DisableChain();
    }
    SetCenterBone(1);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    // Other spawn words start without the loop effect, which the room can then request through
    // StartLoopEffect.
    if (spawnWordA == 0)
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kJetLoopKey, this, 0);
    // UpdateFade returns at once while this bit is clear, so without it the body would not fade.
    flags.fetch_or(kFlagCollision);
    fadeSkipMesh = 0;
    loopMuted = 0;
    cueMuted = 1;
    return 1;
}

void gm0509::Release()
{
    // Removed before the base Release, and nulled so that a second call does not remove the
    // collider twice.
    if (collider != nullptr) {
        cColliderSet::RemoveCollider(collider);
        collider = nullptr;
    }
    cCatalogueObj<cRoomObj>::Release();
}

void gm0509::StartLoopEffect()
{
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kJetLoopKey, this, 0);
    loopMuted = 0;
}

void gm0509::SetSwitch(int value)
{
    // Only 1 has an effect; other values do not clear the flag again.
    if (value == 1 && mesh != nullptr)
        mesh->SetFlagsChain(2);
}

// The engine cue and the loop effect follow game flag bit 0x400000.
void gm0509::PreUpdate()
{
    const bool muted = (JetFlags() & kMuteBit) != 0;
    if (action == kActionFly) {
        // This latch is looked at only in flight. Init leaves it at 1, so the first unmuted
        // PreUpdate in the fly action starts the cue, and later calls do nothing until the bit
        // changes.
        if (muted && cueMuted == 0) {
            SoundStopCueImmediate("gm0509", 0);
            cueMuted = 1;
        } else if (!muted && cueMuted != 0) {
            SoundPlaySeOnObject("gm0509", 0, this, 1);
            cueMuted = 0;
        }
    }
    // The second latch works in both actions. The effect is killed by the same key and owner it
    // was started with; a different key in one of the calls would leave the loop running.
    if (muted && loopMuted == 0) {
        SoundStopCueImmediate("gm0509", 0);
        EspManager::KillByKey(kJetLoopKey, this, 0);
        loopMuted = 1;
    } else if (!muted && loopMuted != 0) {
        SoundPlaySeOnObject("gm0509", 0, this, 1);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kJetLoopKey, this, 0);
        loopMuted = 0;
    }
}

void gm0509::Update()
{
    static constexpr JetActions::Handler kTable[kActionCount] = {&gm0509::ExecIdle, &gm0509::ExecFly};
    // Read before the handlers, since ExecFly multiplies the path speed by it.
    timeScale = timeScaleHandle.GetScale();
    JetActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm0509::ExecIdle()
{
    if (step == 0)
        step = 1;
    if (collider != nullptr)
        collider->EnableChain();
}

void gm0509::FollowPath()
{
    D3DXVECTOR3 r, t;
    // Each track is applied only when it evaluates, so a motion lacking one keeps the previous
    // angles or position.
    if (motion.EvalTrackRotation(&r, -1) != 0)
        Angles() = D3DXVECTOR4(r.x, r.y, r.z, Angles().w);
    if (motion.EvalTrack(&t, -1) != 0)
        Position() = D3DXVECTOR4(t.x, t.y, t.z, 1.0f);
    UpdateMatrices();
}

// Action 1: the path motion from its first frame once the room has placed
// the riders, then along it at three times the time scale.
void gm0509::ExecFly()
{
    cModelNode* root = GetBone(0);
    cModelNode* deck = GetBone(1);
    if (gPlayer == nullptr || root == nullptr || deck == nullptr)
        return;
    if (step == 0) {
        // Clears what is left on both bones so that the path starts from a neutral pose. Step 0
        // repeats in full each frame until PlaceForRide answers nonzero, which keeps the body at
        // the path's first frame meanwhile.
        for (cModelNode* b : {root, deck}) {
            b->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, b->rotation.w);
            b->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, b->translation.w);
        }
        PlayMotionFile(kPath, 0.0f, 0.0f, 1.0f, 16);
        // The order matters: the first pose has to be in the matrices before they are saved as the
        // previous ones and before the room places the riders on the body.
        FollowPath();
        SavePrevMatrices();
        if (R510Hooks::PlaceForRide(this) != 0)
            step = 1;
    } else {
        // Set every frame so that a change of time scale reaches the path: a scale of 0.5 gives a
        // speed of 1.5. The motion steps before FollowPath, which therefore copies this frame's
        // pose.
        motion.SetSpeed(timeScale * kPathSpeed);
        StepScriptMotion();
        FollowPath();
    }
    if (collider != nullptr)
        collider->EnableChain();
}

void gm0509::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    // kFullOpacity holds two bits and either one is enough. One of them is kMuteBit, so a muted
    // body is also drawn opaque.
    if ((JetFlags() & kFullOpacity) != 0) {
        fadeAlpha = 1.0f;
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    FadeOccluders();
}

void gm0509::FadeOccluders()
{
    // Without a current sight the meshes keep the fade they have.
    if (ObjOcclusionFade::cSight sight; ObjOcclusionFade::CurrentSight(&sight))
        FadeOccluders(sight);
}

void gm0509::FadeOccluders(const ObjOcclusionFade::cSight& sight)
{
    const cModelNode* deck = GetBone(1);
    if (deck == nullptr)
        return;
    ObjOcclusionFade::cPerMeshOptions options;
    options.step = kFadeStep;
    options.skipMesh = fadeSkipMesh;
    options.boxXShare = kBoxXShare;
    ObjOcclusionFade::PerMeshWith(*this, sight, deck->world, options);
}

gm0509* AsGm0509(cObj* object)
{
    return object != nullptr && object->objId == gm0509::kId ? dynamic_cast<gm0509*>(object) : nullptr;
}
