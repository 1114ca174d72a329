// em0205: the overlay that copies em0200's skeleton bone by bone. The boss
// hides a side of it when it tears that arm off; meshes 0 and 1 fade when
// they come between the camera and the player or close to the camera. It
// keeps its own time scale whatever the boss's.

#include "enemy/em0200/em0200Overlays.h"
#include "enemy/em0200/em0200Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/FamilyBody.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace sh = em0200Shared;

namespace {

constexpr float kBehindCosine = 0.7f;
constexpr float kNearSq = 196.0f, kNearestSq = 100.0f;
constexpr float kCrossedAlpha = 0.3f;
constexpr std::uint32_t kOpaqueBits = 0xC0000000u;

} // namespace

int em0205::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0205", "em0205.dat\\em0205.wmb", "em0205.dat\\em0205.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetBatchValue(1);
    // Every bone with an id follows the boss's bone of the same id.
    const int bones = GetBoneCount();
    if (bones > 0 && AllocBoneLinks(bones, ObjManager::Heap().GetHeap()) != 0)
        for (int i = 0; i < bones; ++i)
            if (const int id = GetBoneIdAt(i); id >= 0)
                AddBoneLink(id, id, nullptr);
    SetDrawLayer(8);
    SetSortKey(8);
    fadeAlpha[0] = fadeAlpha[1] = 1.0f;
    return 1;
}

void em0205::HideSideA()
{
    HideMesh(2);
    HideMesh(0);
}

void em0205::HideSideB()
{
    HideMesh(3);
    HideMesh(1);
}

void em0205::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command != kCommandHideSide)
        return;
    if (value == 0)
        HideSideA();
    else if (value == 1)
        HideSideB();
}

void em0205::Update()
{
    if (sh::Frozen())
        return;
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motion.Update();
}

void em0205::PostUpdate()
{
    if (sh::Frozen())
        return;
    if (GameFlags::Test(sh::kAppWord, sh::kHitVolumesOff)) {
        Deactivate();
        return;
    }
    // Following takes the boss's time scale: this one keeps its own.
    const float own = timeScale;
    // Without a parent (the scene prop) its own activity stands; a parent
    // that retired is let go and never read again.
    cGameObj* parent = link.Parent();
    if (parent != nullptr)
        hadParent = 1;
    if (hadParent != 0)
        link.Follow(*this);
    timeScale = own;
    UpdateMatrices();
    if (parent != nullptr)
        ApplyBoneLinksFrom(*parent, 0);
}

float em0205::FadeTarget(float dP2, float dB2, float cosine)
{
    float t = 1.0f;
    if (dP2 > dB2 && cosine > kBehindCosine)
        t = kCrossedAlpha;
    if (dB2 < kNearSq)
        t = kCrossedAlpha;
    if (dB2 < kNearestSq)
        t = 0.0f;
    return t;
}

// The fade of meshes 0 and 1 by bones 7 and 32: toward its target by at
// most a step a call; opaque while an event or script holds the words.
void em0205::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    for (int i = 0; i < 2; ++i) {
        float t = 1.0f;
        const cModelNode* bone = GetBone(kFadeBones[i]);
        if (bone != nullptr && camera != nullptr) {
            const D3DXVECTOR4 eye = camera->View().GetEye();
            const D3DXVECTOR4& p = gPlayer->centre;
            const float px = p.x - eye.x, py = p.y - eye.y, pz = p.z - eye.z;
            const float bx = bone->world._41 - eye.x, by = bone->world._42 - eye.y, bz = bone->world._43 - eye.z;
            const float dP2 = px * px + py * py + pz * pz, dB2 = bx * bx + by * by + bz * bz;
            const float lengths = std::sqrt(dP2 * dB2);
            const float cosine = lengths > 0.0f ? (px * bx + py * by + pz * bz) / lengths : 0.0f;
            t = FadeTarget(dP2, dB2, cosine);
        }
        fadeAlpha[i] = std::clamp(t, fadeAlpha[i] - kFadeStep, fadeAlpha[i] + kFadeStep);
    }
    if ((GameFlags::Get(sh::kAppWord) & kOpaqueBits) != 0)
        fadeAlpha[0] = fadeAlpha[1] = 1.0f;
    for (int i = 0; i < 2; ++i)
        if (cModelMesh* m = GetMesh(kFadeMeshes[i]))
            m->SetAlpha(fadeAlpha[i]);
}

em0205* AsEm0205(cObj* object)
{
    return object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0 ? dynamic_cast<em0205*>(object)
                                                                                 : nullptr;
}
