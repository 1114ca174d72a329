/*
 * Runs three pieces of scripted scenery. The wall works out its fade from the current sight and
 * writes the alpha to its model when it changes. The crusher owns a blocker: EventUpdate moves its
 * own record of the blocker's place and pushes that into the blocker's queue, while PostUpdate
 * lays a damage box over bone 0. The monument works by action and step, where step 0 marks work
 * still to be done once, and in variants 0 and 1 effectOn keeps the effect from being started
 * twice.
 */
#include "gimmick/gm01/gm01df.h"

#include "effectobj/et000e.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/PropCommands.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/RoomIntro.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace {

constexpr float kStopFrames = 3.0f;
const D3DXVECTOR4 kBlockerStart(-210.0f, -49.0f, -255.0f, 1.0f);
const D3DXVECTOR4 kDragTarget(56.5f, 0.0f, 0.0f, 1.0f);
// Half sizes, so the full damage box measures 11 by 4.2 by 3.2.
const D3DXVECTOR4 kBoxHalf(5.5f, 2.1f, 1.6f, 0.0f);
constexpr const char* kCrushMotion = "r120.dat\\gm01e7_001.mot";

// The bone's world place of a point in its frame.
D3DXVECTOR4 OnBone(const cModelNode& bone, const D3DXVECTOR4& p)
{
    return cGameObj::AimThrough(bone, p);
}

} // namespace

// ---- gm01df

gm01df* gm01df::Of(cObj* object)
{
    // The id is compared first, so the dynamic_cast runs just for objects that carry this id. Null
    // and other objects give null.
    return object != nullptr && object->objId == kId ? dynamic_cast<gm01df*>(object) : nullptr;
}

int gm01df::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    EnableCollision();
    return 1;
}

void gm01df::PlayCue(int cue)
{
    SoundPlaySeOnObject("gm01df", cue, this, 0);
    HwDebugPrint("[gm01df] sound %d\n", cue);
}

// Moves fadeAlpha one step from the sight and the wall's bounds. The model is written to just when
// the value differs from the one before.
void gm01df::UpdateFade()
{
    // Solid only while collision is on: off, it stands opaque.
    if ((flags.load() & kFlagCollision) == 0) {
        if (fadeAlpha != 1.0f) {
            fadeAlpha = 1.0f;
            cModel::SetFadeAlpha(1.0f);
        }
        return;
    }
    ObjOcclusionFade::cSight sight;
    // Without a current sight the alpha keeps its last value.
    if (!ObjOcclusionFade::CurrentSight(&sight))
        return;
    D3DXVECTOR3 max = GetBoundsMax(), min = GetBoundsMin();
    // Makes the tested box thinner in depth: a z bound of 2.0 counts as 0.8. The model's own
    // bounds are not changed, as these are copies.
    max.z *= kDepthScale;
    min.z *= kDepthScale;
    const ObjOcclusionFade::cBounds b{max, min, GetBoundsCentre(), GetRadius()};
    const cModelNode* node = GetCenterNode();
    // A model without a centre node is tested in its root's frame.
    const D3DXMATRIX& w = node != nullptr ? node->world : Root().world;
    const float before = fadeAlpha;
    fadeAlpha = ObjOcclusionFade::FadeStep(sight, w, b, fadeAlpha, GetFadeStep(), 0.0f, GetFadeAlpha());
    if (fadeAlpha != before)
        cModel::SetFadeAlpha(fadeAlpha);
}

// ---- gm01e7

cAtHit* gm01e7::Attack() const { return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0)); }
// Null when the reference is empty or the object is not a cGameObj.
cGameObj* gm01e7::Blocker() const { return dynamic_cast<cGameObj*>(blocker.Get()); }

// Sets the shape and the start place, then keeps the reference. blockerAt is reset along with it,
// because the drag continues from that record and does not read the blocker's place back.
cGameObj* gm01e7::MakeBlocker()
{
    auto* made = AsEt000e(ObjManager::Create(kBlockerId, nullptr, -1));
    if (made == nullptr)
        return nullptr;
    made->SetCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), -1, kBlockerRadius, 0.0f, kBlockerWeight, kBlockerFlags);
    made->SetPosition(kBlockerStart);
    blockerAt = kBlockerStart;
    blocker.Set(made);
    return made;
}

int gm01e7::Init()
{
    sound = 0;
    if (InitModel() == 0)
        return 0;
    // Collision is set up for variant 0 alone. The other variants have just the damage box of
    // PostUpdate.
    if (variant == 0) {
        if (cHitScr* m = CreateCollisionFromPack(0, -1, 1)) {
            SetHitMesh(m);
            m->SetFlagsChain(kCollisionFlag);
        }
        EnableCollision();
    }
    return 1;
}

void gm01e7::CreateChildren()
{
    MakeBlocker();
}

// Does its work only while the motion's data is the crush file itself, compared by address. It
// remakes a lost blocker, marks it, and from frame 160 on drags it after bone 0.
void gm01e7::EventUpdate()
{
    cGameObj::EventUpdate();
    const void* crush = FindFile(kCrushMotion);
    if (crush == nullptr || motion.GetMotion().Data() != crush)
        return;
    cGameObj* b = Blocker();
    if (b == nullptr)
        b = MakeBlocker();
    const float frame = motion.GetFrame();
    // True on the one update that passes frame 160, so the countdown is loaded once per run of the
    // motion.
    if (frame > kDragFrom && motion.GetPrevFrame() <= kDragFrom)
        countdown = kDragFrames;
    countdown = std::max(0, countdown - 1);
    auto* block = AsEt000e(b);
    if (block == nullptr)
        return;
    block->Mark();
    const cModelNode* bone = GetBone(0);
    if (frame >= kDragFrom && bone != nullptr) {
        const D3DXVECTOR4 to = OnBone(*bone, kDragTarget);
        // The share of the remaining way to cover now: 519 left gives about 0.002, 260 gives 0.5
        // and 0 gives 1. It is applied to the current place, not the start, so the blocker closes
        // in faster than a straight line and then stays on the target.
        const float t = 1.0f - static_cast<float>(countdown) * kDragStep;
        D3DXVECTOR4& p = blockerAt;
        p = D3DXVECTOR4(p.x + (to.x - p.x) * t, p.y + (to.y - p.y) * t, p.z + (to.z - p.z) * t, 1.0f);
        // The place goes through the blocker's queue, one command per axis, and is not written
        // into the object directly.
        ObjCommandQueue::Push(block, PropCommands::kPlaceX, PlayerCommandFloat(p.x));
        ObjCommandQueue::Push(block, PropCommands::kPlaceY, PlayerCommandFloat(p.y));
        ObjCommandQueue::Push(block, PropCommands::kPlaceZ, PlayerCommandFloat(p.z));
    }
}

void gm01e7::PostUpdate()
{
    cAtHit* a = Attack();
    const cModelNode* bone = GetBone(0);
    if (a == nullptr || bone == nullptr)
        return;
    // The box takes the bone's rotation from this copy. The fourth row, the translation, is then
    // replaced by the offset centre.
    D3DXMATRIX box = bone->world;
    const D3DXVECTOR4 centre = OnBone(*bone, D3DXVECTOR4(0.0f, 2.1f, variant == 1 ? 1.0f : 0.0f, 1.0f));
    box._41 = centre.x;
    box._42 = centre.y;
    box._43 = centre.z;
    if (variant == 1) {
        // Variant 1 hits for 1000 above difficulty 1 and for 500 otherwise, and passes the bone's
        // x axis as the direction. Other variants hit for 200 without one.
        a->SetTypePower(kAttackType, gGameProgress.difficulty > 1 ? kHardDamage : kEasyDamage, 0.0f);
        const D3DXVECTOR4 along(bone->world._11, bone->world._12, bone->world._13, 0.0f);
        a->SetBoxDir(kAttackFilter, &hitOwner, box, kBoxHalf, along);
    } else {
        a->SetTypePower(kAttackType, kPlainDamage, 0.0f);
        a->SetBox(kAttackFilter, &hitOwner, box, kBoxHalf);
    }
}

void gm01e7::Release()
{
    // The blocker is a separate object, so it must be retired here or it would outlive the
    // crusher.
    if (cObj* b = blocker.Get()) {
        b->Deactivate();
        b->Retire();
    }
    blocker.Clear();
    cRoomObj::Release();
    // 0 means no sound is held. Clearing it afterwards keeps a second release from stopping a
    // handle again.
    if (sound != 0)
        SoundStop(sound, kStopFrames);
    sound = 0;
}

// ---- gm01e8

int gm01e8::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    std::uint32_t size = 0;
    // The bank is registered when the file is found and not empty. bankRegistered remembers this,
    // so Release gives back just what was taken.
    if (const void* bank = FindFile("gm01e8.dat\\gm01e8.eff", &size); bank != nullptr && size != 0) {
        ObjRegisterEffectBank(kId, "gm01e8", bank, size);
        bankRegistered = 1;
    }
    LoadSoundBank();
    enabled = 1;
    effectOn = 0;
    UpdateMatrices();
    return 1;
}

void gm01e8::ShowMonument()
{
    HideAllMeshes();
    ShowMeshesByName(kMonumentMesh);
}

void gm01e8::StartEffect()
{
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kOwnKey, this, 0);
}

// Starts effect 1 under the lasting key, then kills what runs under the own key. The different
// keys let the closing effect survive the kill.
void gm01e8::EndEffect()
{
    EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, kLastingKey, nullptr, 0);
    EspManager::KillByKey(kOwnKey, this, 0);
}

void gm01e8::PlayCue0()
{
    SoundPlaySeOnObject("gm01e8", 0, this, 0);
}

// Keeps three things in step: the flag that gates Update, the object's activity and the collision
// chain's off bit.
void gm01e8::SetEnabled(int flag)
{
    enabled = flag != 0 ? 1 : 0;
    if (enabled != 0)
        Activate();
    else
        Deactivate();
    if (collisionMesh != nullptr) {
        if (enabled != 0)
            collisionMesh->ClearFlagsChain(kCollisionOff);
        else
            collisionMesh->SetFlagsChain(kCollisionOff);
    }
}

// Begins action 1 at step 1 with effectOn already set, so UpdateVariant0 skips its opening branch
// and does not start the effect again.
void gm01e8::StartFromHook()
{
    effectOn = 1;
    StartEffect();
    SetAction(kModeNormal, 1, 1, 0);
}

void gm01e8::Update()
{
    if (enabled == 0)
        return;
    switch (variant) {
    case 0: UpdateVariant0(); break;
    case 1: UpdateVariant1(); break;
    case 2: UpdateVariant2(); break;
    default: break;
    }
}

void gm01e8::UpdateVariant0()
{
    // The end of the intro sends action 1 back to action 0 at step 0, and the branch below then
    // ends the effect in this same update.
    if (RoomIntroActive() == 0 && action == 1)
        SetAction(kModeNormal, 0, 0, 0);
    if (action == 0) {
        if (step == 0) {
            if (effectOn == 1)
                EndEffect();
            effectOn = 0;
            step = 1;
        }
        ShowAllMeshes();
    } else if (action == 1) {
        if (step == 0) {
            if (effectOn == 0) {
                PlayCue0();
                StartEffect();
            }
            effectOn = 1;
            step = 1;
        }
        ShowMonument();
    }
}

// effectOn serves as the memory of the last intro state, so the cue, meshes and effect change once
// at the intro's start and once at its end.
void gm01e8::UpdateVariant1()
{
    const bool intro = RoomIntroActive() != 0;
    if (intro && effectOn == 0) {
        PlayCue0();
        ShowMonument();
        StartEffect();
        effectOn = 1;
    } else if (!intro && effectOn == 1) {
        ShowAllMeshes();
        EndEffect();
        effectOn = 0;
    }
}

void gm01e8::UpdateVariant2()
{
    if (step == 0) {
        if (collisionMesh != nullptr)
            collisionMesh->OrAttrWordChain(kVariant2Attr);
        StartEffect();
        ShowMonument();
        step = 1;
    }
    // Rises by 1/120 per update, so a fade from 0 takes about 120 updates. The minimum holds it at
    // 1.
    alpha = std::min(1.0f, alpha + kAlphaStep);
    SetAlpha(alpha);
}

void gm01e8::OnSignal(int value)
{
    if (variant != 2)
        return;
    switch (value) {
    case 0: SetEnabled(0); break;
    case 1:
        SetEnabled(1);
        ShowAllMeshes();
        alpha = 0.0f;
        SetAlpha(alpha);
        EspManager::KillByKey(kOwnKey, this, 0);
        // Step 1 keeps UpdateVariant2 from starting the effect just killed. Signal 2 uses step 0
        // instead, so the next enabled update starts it again.
        SetAction(kModeNormal, 0, 1, 0);
        break;
    case 2:
        ShowMonument();
        alpha = 1.0f;
        SetAlpha(alpha);
        SetAction(kModeNormal, 0, 0, 0);
        break;
    default: break;
    }
}

void gm01e8::Release()
{
    if (bankRegistered != 0)
        ObjReleaseEffectBank(kId, 0);
    bankRegistered = 0;
    cGameObj::Release();
}
