/*
 * Builds parent props and the child models that hang on them, loads their cloths and updates both
 * sides each frame. InitParent clears the child reference, so a child has to be made after it;
 * TakeChild then attaches the child and has it load its cloths against the parent. In post-update
 * a parent refreshes its matrices and expression, while a child follows its attachment and then
 * copies the linked bones. es000b uses the same child steps but looks for its owner itself.
 */
#include "prop/scene/SceneClothPair.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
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
    // Pack and stem are separate because they can differ: es000d's cloth 2 is
    // "es000d.dat\es0003_0_2.clp". The owner is the model the cloth collides with: a parent passes
    // itself, a child passes its parent.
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

// A parent's Init: its model (and expression), its cloths (none for a
// count of 0) against itself, channel 3, the matrices, mesh flag 0x10,
// layer 7 where it has cloths; no child yet.
template <class T>
int InitParent(T& o, const char* pack, const char* stem, int cloths)
{
    // The qualified call matters: the types' own Init overrides call this function, so a virtual
    // call would recurse.
    if (o.cGameObj::Init() == 0)
        return 0;
    // Decided at compile time: a type without ResetCloths drops the loop, so it needs no
    // LoadCloth. es0000 can therefore pass null names with a count of 0.
    if constexpr (requires { o.ResetCloths(); })
        for (int n = 0; n < cloths; ++n)
            LoadPairCloth(o, n, pack, stem, &o);
    o.timeScale = o.timeScaleHandle.SetChannel(kPairChannel);
    o.UpdateMatrices();
    // Qualified to pass over es0003's override, which would look up a child before the reference
    // is cleared below.
    o.cGameObj::SetMeshFlag10(1);
    if (cloths > 0)
        o.SetDrawLayer(7);
    o.child.Clear();
    return 1;
}

// A parent's post-update: the time scale, the matrices, the expression.
void PostUpdateParent(cGameObj& o)
{
    ScenePropSteps::Refresh(o);
    o.UpdateMatrices();
    o.expression.Update();
}

} // namespace

// ---- es0003

int es0003::Init()
{
    return InitParent(*this, "es0003.dat", "es0003", kPairCloths);
}

void es0003::UpdateEventMeshes(bool kind0, int event, int cut)
{
    if (!kind0)
        return;
    for (int m : {6, 7}) {
        const cModelMesh* mesh = GetMesh(m);
        // Mirrors both ways: a clear 0x20 also switches 0x800000 off.
        if (mesh != nullptr)
            SetMeshBits(*this, m, kMirrorTo, (mesh->GetFlags() & kMirrorFrom) != 0);
    }
    // In event 76, cuts 78 and 82 switch the flag off while 79 and 81 switch it on. Other events
    // leave it as it was.
    if (event == kLitEvent)
        for (int m : {6, 7})
            SetMeshBits(*this, m, kLitFlag, cut >= kLitFirstCut && cut <= kLitLastCut);
}

void es0003::PostUpdate()
{
    const bool kind0 = GameFlags::Test(SceneEventHooks::kKind0Word, SceneEventHooks::kKind0Bit);
    // The event's root number serves as the cut. The zeros are never used, since the call returns
    // at once when kind0 is false.
    UpdateEventMeshes(kind0, kind0 ? GetCurrentEventNumber() : 0, kind0 ? GetCurrentEventRoot() : 0);
    PostUpdateParent(*this);
}


void es0003::SetMeshFlag10(int on)
{
    // The qualified call sets this model only; the child is then set separately, and skipped when
    // there is none or it has retired.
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





void es0003::OnEventBegin(int mode)
{
    cPairParent::OnEventBegin(mode);
    if (es000a* c = Child(); c != nullptr && mode != 1)
        SceneEventHooks::BuildAllPalettes(*c);
}

void es0003::OnEventEnd(int mode)
{
    cPairParent::OnEventEnd(mode);
    // Called in every mode, including mode 1, for which the begin above builds no child palettes.
    if (es000a* c = Child())
        c->ReleasePalettes();
}

void es0003::EventHide()
{
    // The child's cloths are reset along with the parent's, so neither model carries its cloth
    // state through the hide.
    if (es000a* c = Child())
        c->EventHide();
    ResetCloths();
}

// ---- es000a


void es000a::LoadCloths(cGameObj& parent)
{
    for (int n = 0; n < kPairCloths; ++n)
        LoadPairCloth(*this, n, "es000a.dat", "es000a", &parent);
}


// ---- the children

template <class Base>
int cPairChild<Base>::InitChild(std::initializer_list<cLink> links, int centreBone, bool layer7)
{
    if (this->cGameObj::Init() == 0)
        return 0;
    this->timeScale = this->timeScaleHandle.SetChannel(kPairChannel);
    if (this->AllocBoneLinks(static_cast<int>(links.size()), ObjManager::Heap().GetHeap()) != 0)
        for (const cLink& l : links)
            this->AddBoneLink(l.own, l.parent, nullptr);
    if (centreBone >= 0)
        this->SetCenterBone(centreBone);
    this->SetMeshFlag8(0);
    this->UpdateMatrices();
    this->cGameObj::SetMeshFlag10(1);
    this->cGameObj::SetMeshFlag20(1);
    if (layer7)
        this->SetDrawLayer(7);
    return 1;
}

template <class Base>
void cPairChild<Base>::PostUpdate()
{
    ScenePropSteps::Refresh(*this);
    this->UpdateAttach();
    this->UpdateMatrices();
    // Applied last, so that the copied parent bones stand over what UpdateMatrices has just worked
    // out for the child.
    this->ApplyBoneLinks(0);
}

// The template's members are defined in this source file, so each base in use is instantiated
// here; a child on another base needs its own line.
template class cPairChild<cClothChildBase>;
template class cPairChild<cCatalogueObj<cGameObj>>;

// ---- es000d and es000e

int es000d::Init()
{
    return InitParent(*this, "es000d.dat", "es0003", kPairCloths);
}

void es000d::PostUpdate()
{
    PostUpdateParent(*this);
}

void es000d::EventHide()
{
    if (es000e* c = Child())
        c->EventHide();
    ResetCloths();
}

void es000e::LoadCloths(cGameObj& parent)
{
    for (int n = 0; n < kPairCloths; ++n)
        LoadPairCloth(*this, n, "es000e.dat", "es000a", &parent);
}

// ---- es0000 and es0002

int es0000::Init()
{
    return InitParent(*this, nullptr, nullptr, 0);
}

void es0000::CreateChildren()
{
    // Without a child es0000 goes on alone; the failure is only logged.
    if (MakeChild(kChildId) == 0)
        HwDebugPrint("[es0000] no child es0002\n");
}

void es0000::PostUpdate()
{
    PostUpdateParent(*this);
}

int es0002::Init()
{
    return InitChild({{kFirstOwnBone, kFirstParentBone},
                      {kFirstOwnBone + 1, kFirstParentBone + 1},
                      {kFirstOwnBone + 2, kFirstParentBone + 2},
                      {kFirstOwnBone + 3, kFirstParentBone + 3}},
                     -1, false);
}

// ---- es000b

cGameObj* es000b::FindOwner() const
{
    cObj* o = FindCurrentEventObject(static_cast<int>(kOwnerId), 0);
    // The flag is tested before the static_cast, which is valid only for an object that really is
    // a cGameObj.
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
}

int es000b::Init()
{
    if (InitChild({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {13, 13}, {19, 19}}, 0, true) == 0)
        return 0;
    // Having no owner is not a failure. Init looks just this once, so the es0003 must already be
    // among the event's objects for the cloths to load here.
    if (cGameObj* owner = FindOwner())
        AttachTo(*owner);
    return 1;
}

void es000b::AttachTo(cGameObj& owner)
{
    // Same order as TakeChild: attached first, then the cloths are loaded against the owner.
    AttachToBone(&owner, 0);
    LoadCloths(owner);
}

void es000b::LoadCloths(cGameObj& owner)
{
    for (int n = 0; n < kCloths; ++n)
        LoadPairCloth(*this, n, "es000b.dat", "es000b", &owner);
}
