#include "prop/scene/SceneClothPair.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdio>

namespace {

constexpr int kPairChannel = 3;
constexpr int kPairCloths = 3;
constexpr std::uint32_t kMirrorFrom = 0x20, kMirrorTo = 0x800000, kLitFlag = 0x2000;

// Cloth n of "<pack>\<stem>_0_<n>.clp" with its ".clh" against the owner.
template <class T>
void LoadPairCloth(T& o, int n, const char* pack, const char* stem, cModel* owner)
{
    char clp[48], clh[48];
    std::snprintf(clp, sizeof clp, "%s\\%s_0_%d.clp", pack, stem, n);
    std::snprintf(clh, sizeof clh, "%s\\%s_0_%d.clh", pack, stem, n);
    o.LoadCloth(n, clp, clh, nullptr, owner);
}

void SetMeshBits(cGameObj& o, int mesh, std::uint32_t bits, bool on)
{
    if (cModelMesh* m = o.GetMesh(mesh))
        m->SetFlags(bits, on ? 1 : 0);
}

} // namespace

// ---- es0003

int es0003::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    for (int n = 0; n < kPairCloths; ++n)
        LoadPairCloth(*this, n, "es0003.dat", "es0003", this);
    timeScale = timeScaleHandle.SetChannel(kPairChannel);
    UpdateMatrices();
    cGameObj::SetMeshFlag10(1);
    SetDrawLayer(7);
    child.Clear();
    return 1;
}

void es0003::CreateChildren()
{
    TakeChild(dynamic_cast<es000a*>(ObjManager::Create(kChildId, nullptr, -1)));
}

void es0003::TakeChild(es000a* made)
{
    if (made == nullptr)
        return;
    child.Set(made);
    made->AttachToBone(this, kChildBone);
    made->LoadCloths(*this);
}

es000a* es0003::Child() const
{
    cObj* o = child.Get();
    return o != nullptr && !o->IsRetired() ? static_cast<es000a*>(o) : nullptr;
}

void es0003::UpdateEventMeshes(bool kind0, int event, int cut)
{
    if (!kind0)
        return;
    for (int m : {6, 7}) {
        const cModelMesh* mesh = GetMesh(m);
        if (mesh != nullptr)
            SetMeshBits(*this, m, kMirrorTo, (mesh->GetFlags() & kMirrorFrom) != 0);
    }
    if (event == kLitEvent)
        for (int m : {6, 7})
            SetMeshBits(*this, m, kLitFlag, cut >= kLitFirstCut && cut <= kLitLastCut);
}

void es0003::PostUpdate()
{
    const bool kind0 = GameFlags::Test(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
    UpdateEventMeshes(kind0, kind0 ? GetCurrentEventNumber() : 0, kind0 ? GetCurrentEventRoot() : 0);
    ScenePropSteps::Refresh(*this);
    UpdateMatrices();
    expression.Update();
}

void es0003::Release()
{
    RetireChild(child);
}

void es0003::SetMeshFlag10(int on)
{
    cGameObj::SetMeshFlag10(on);
    if (es000a* c = Child())
        c->SetMeshFlag10(on);
}

void es0003::SetMeshFlag20(int on)
{
    cGameObj::SetMeshFlag20(on);
    if (es000a* c = Child())
        c->SetMeshFlag20(on);
}

void es0003::SetMeshFlag40000On()
{
    cGameObj::SetMeshFlag40000On();
    if (es000a* c = Child())
        c->SetMeshFlag40000On();
}

void es0003::SetMeshFlag40000Off()
{
    cGameObj::SetMeshFlag40000Off();
    if (es000a* c = Child())
        c->SetMeshFlag40000Off();
}

void es0003::SetMeshFloatPair(float a, float b)
{
    cGameObj::SetMeshFloatPair(a, b);
    FanOut(child).SetMeshFloatPair(a, b);
}

void es0003::SetSortKeyForced(std::uint32_t v)
{
    cGameObj::SetSortKeyForced(v);
    FanOut(child).SetSortKeyForced(v);
}

// The child first, then the own disabled flag.
void es0003::Disable()
{
    FanOut(child).Each([](cObj& o) { o.Disable(); });
    flags.fetch_or(kFlagDisabled);
}

void es0003::Enable()
{
    FanOut(child).Each([](cObj& o) { o.Enable(); });
    flags.fetch_and(~kFlagDisabled);
}

void es0003::EventHide()
{
    if (es000a* c = Child())
        c->EventHide();
    ResetCloths();
}

// ---- es000a

int es000a::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kPairChannel);
    if (AllocBoneLinks(1, ObjManager::Heap().GetHeap()) != 0)
        AddBoneLink(kLinkBone, kLinkBone, nullptr);
    SetCenterBone(kLinkBone);
    SetMeshFlag8(0);
    UpdateMatrices();
    SetMeshFlag10(1);
    SetMeshFlag20(1);
    SetDrawLayer(7);
    return 1;
}

void es000a::LoadCloths(cGameObj& parent)
{
    for (int n = 0; n < kPairCloths; ++n)
        LoadPairCloth(*this, n, "es000a.dat", "es000a", &parent);
}

void es000a::PostUpdate()
{
    ScenePropSteps::Refresh(*this);
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
}
