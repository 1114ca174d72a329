/*
 * Loads the cloth props, keeps their bones and meshes current, and steps their cloths. Cloth files
 * go in through LoadNumbered and LoadCloth, from SetupCloths for es012f and from Init for the
 * other props, because es012f's cloths need the parent es012e. UpdateCloth then steps those
 * members through SimulateCloths. For es012f the same call also runs SceneStretch::Update, which
 * carries a stage, a timer and a scroll offset per part from one call to the next.
 */
#include "prop/scene/SceneClothProps.h"

#include "file/FileRegistry.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/cBankHolderObj.h"
#include "prop/scene/cScenePropObj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SceneStretch {

// Row i owns states[i], so states must hold at least rows.size() entries and the row order must
// stay fixed while an object lives. The stage timer counts calls, while the scroll is scaled by
// the object's timeScale.
void Update(cGameObj& o, std::span<const SceneStretchRow> rows, SceneStretchState* states,
            const cTextureBank* const banks[3], float scrollFactor)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SceneStretchRow& r = rows[i];
        cModelMesh* m1 = o.GetMesh(r.mesh1);
        cModelMesh* m2 = o.GetMesh(r.mesh2);
        // Must come before the GetBone dereferences below. A skipped part keeps its state and its
        // meshes' last look; bones A and B are only tested for existence and take no part in the
        // distance.
        if (o.HasBone(r.boneA) == 0 || o.HasBone(r.boneB) == 0 || o.HasBone(r.boneC) == 0 ||
            o.HasBone(r.boneD) == 0 || m1 == nullptr || m2 == nullptr)
            continue;
        SceneStretchState& s = states[i];
        const D3DXMATRIX& c = o.GetBone(r.boneC)->world;
        const D3DXMATRIX& d = o.GetBone(r.boneD)->world;
        // D3DX matrices hold the translation in their fourth row, so this is the world-space
        // offset between the two bones.
        const float dx = c._41 - d._41, dy = c._42 - d._42, dz = c._43 - d._43;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // From stage 0 with timer 0, a distance of 0.3 gives stage 1 on the first call, then stage
        // 2 on the fourth and stage 3 on the seventh. At the top the timer is zeroed, so the first
        // step down is not delayed.
        if (distance > kStretched) {
            if (s.stage > kTopStage - 1) {
                s.stage = kTopStage;
                s.timer = 0.0f;
            } else if ((s.timer -= 1.0f) <= 0.0f) {
                ++s.stage;
                s.timer = kStepFrames;
            }
        } else {
            // The way down shares the timer, so a change of direction halfway through first uses
            // up the frames left over from the last step.
            if (s.stage <= 0) {
                s.stage = 0;
                s.timer = 0.0f;
            } else if ((s.timer -= 1.0f) <= 0.0f) {
                --s.stage;
                s.timer = kStepFrames;
            }
        }
        const cTextureBank* bank = s.stage >= 1 && s.stage <= kTopStage ? banks[s.stage - 1] : nullptr;
        m1->SetTextureBank(bank);
        m2->SetTextureBank(bank);
        // Scrolling starts at 0.05, well below the stage threshold, and is fastest from 0.45 on. A
        // distance of 0.25 gives 0.2 * 2.5 = 0.5, so a speed of 0.04.
        s.speed = std::clamp((distance - kScrollFrom) * kScrollGain, 0.0f, 1.0f) * kScrollTop;
        s.uv[0] += s.speed * o.timeScale * scrollFactor;
        // Keeps only the fraction, so the offset cannot grow until float precision suffers; floor
        // also brings a negative offset back above zero.
        s.uv[0] -= std::floor(s.uv[0]);
        m1->SetUvScroll(s.uv[0], 0.0f);
        m2->SetUvScroll(s.uv[0], 0.0f);
    }
}

} // namespace SceneStretch

template <class Base>
cCloth* cSceneClothObj<Base>::Cloth(int n) const
{
    return static_cast<cCloth*>(this->Member(ObjMem::Cloth, n));
}

// Counts up to the first null member, so cloths behind a gap in the numbering would not be
// counted. SimulateCloths and ResetCloths stop by the same rule.
template <class Base>
int cSceneClothObj<Base>::ClothCount() const
{
    int n = 0;
    while (Cloth(n) != nullptr)
        ++n;
    return n;
}

template <class Base>
int cSceneClothObj<Base>::LoadCloth(int n, const char* clp, const char* clh, const char* clw, cModel* collisionOwner)
{
    cCloth* cloth = Cloth(n);
    std::uint32_t size = 0;
    const void* file = clp != nullptr ? FindFile(clp, &size) : nullptr;
    // The ".clp" has to load before the two optional files are added to the same cloth. Failure
    // here returns 0 without looking for them.
    if (cloth == nullptr || file == nullptr || cloth->LoadClp(file, size, this, this, kClothWeight) == 0)
        return 0;
    // collisionOwner is used only for the ".clh", so callers that ask for none pass an owner
    // without effect. A failed lookup of either optional file still ends in 1.
    if (clh != nullptr)
        if (const void* f = FindFile(clh, &size))
            cloth->LoadClh(f, size, collisionOwner);
    if (clw != nullptr)
        if (const void* f = FindFile(clw, &size))
            cloth->LoadClw(f, size, this);
    return 1;
}

template <class Base>
void cSceneClothObj<Base>::SimulateCloths()
{
    for (int i = 0; cCloth* c = Cloth(i); ++i)
        c->Simulate(this->timeScale);
}

template <class Base>
void cSceneClothObj<Base>::ResetCloths()
{
    // Only raises a request on the cloth; nothing is moved here.
    for (int i = 0; cCloth* c = Cloth(i); ++i)
        c->resetRequest = 1;
}

// The member templates are defined in this .cpp, so other sources can link only against this
// instantiation. A prop with a different Base needs its own line here.
template class cSceneClothObj<cCatalogueObj<cGameObj>>;

using ScenePropSteps::Refresh;

namespace {

// Cloth i of "<pack>\<stem>_0_<i>" with the extensions asked for.
template <class T>
void LoadNumbered(T& o, int cloth, const char* pack, const char* stem, int file, bool clh, bool clw, cModel* owner)
{
    char clp[64], h[64], w[64];
    std::snprintf(clp, sizeof clp, "%s\\%s_0_%d.clp", pack, stem, file);
    std::snprintf(h, sizeof h, "%s\\%s_0_%d.clh", pack, stem, file);
    std::snprintf(w, sizeof w, "%s\\%s_0_%d.clw", pack, stem, file);
    // The result is dropped, so an Init goes on when a cloth fails to load. Pack "es012e.dat",
    // stem "pl0030" and file 2 give "es012e.dat\pl0030_0_2.clp".
    o.LoadCloth(cloth, clp, clh ? h : nullptr, clw ? w : nullptr, owner);
}

} // namespace

// ---- es012e

int es012e::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(1);
    // Number 1 is left out, so cloth 1 gets no file from this loop.
    for (int n : {0, 2, 3, 4})
        LoadNumbered(*this, n, "es012e.dat", "pl0030", n, false, false, this);
    HideMesh(8);
    HideMesh(9);
    ShowMesh(10);
    ShowMesh(11);
    child.Clear();
    UpdateMatrices();
    return 1;
}

void es012e::CreateChildren()
{
    TakeChild(dynamic_cast<es012f*>(ObjManager::Create(kChildId, nullptr, -1)));
}

// Attaches the child and only then loads its cloths, which need this object as their collision
// owner; es012f::Init loads none itself. Null is ignored, which covers a created object that the
// cast in CreateChildren rejects.
void es012e::TakeChild(es012f* made)
{
    if (made == nullptr)
        return;
    child.Set(made);
    made->AttachToBone(this, kChildBone);
    made->SetupCloths(*this);
}

// A retired child counts as none. The static_cast relies on the reference holding an es012f, which
// is all that TakeChild puts there.
es012f* es012e::Child() const
{
    cObj* o = child.Get();
    return o != nullptr && !o->IsRetired() ? static_cast<es012f*>(o) : nullptr;
}

void es012e::PostUpdate()
{
    Refresh(*this);
    UpdateMatrices();
    expression.Update();
}

void es012e::SetMeshFloatPair(float a, float b)
{
    cGameObj::SetMeshFloatPair(a, b);
    FanOut(child).SetMeshFloatPair(a, b);
}

void es012e::SetSortKeyForced(std::uint32_t v)
{
    cGameObj::SetSortKeyForced(v);
    FanOut(child).SetSortKeyForced(v);
}

void es012e::Disable()
{
    FanOut(child).SetDisabled(*this, 1);
}

void es012e::Enable()
{
    FanOut(child).SetDisabled(*this, 0);
}

void es012e::EventHide()
{
    if (es012f* c = Child())
        c->EventHide();
    ResetCloths();
}

void es012e::Release()
{
    RetireChild(child);
}

// ---- es012f

cTextureBank* es012f::Bank(int i) const
{
    return static_cast<cTextureBank*>(Member(ObjMem::TextureBank, i));
}

int es012f::Init()
{
    if (LoadModelFiles(*this, "es012f.dat\\pl0031.wmb", "es012f.dat\\pl0031.wtb") == 0)
        return 0;
    const char* banks[kBanks] = {"es012f.dat\\pl0031texA.wtb", "es012f.dat\\pl0031texB.wtb",
                                 "es012f.dat\\pl0031texC.wtb"};
    // A bank whose file is not found stays unbound and does not fail Init.
    for (int i = 0; i < kBanks; ++i) {
        std::uint32_t size = 0;
        const void* wtb = FindFile(banks[i], &size);
        if (wtb != nullptr && Bank(i) != nullptr)
            Bank(i)->Bind(wtb, size);
    }
    // The ten links are 91-97 paired with 3-9 and 98-100 paired with 13-15. Adding a link means
    // raising the allocation too. PostUpdate applies them after UpdateMatrices.
    if (AllocBoneLinks(10, ObjManager::Heap().GetHeap()) != 0) {
        for (int i = 0; i < 7; ++i)
            AddBoneLink(91 + i, 3 + i, nullptr);
        for (int i = 0; i < 3; ++i)
            AddBoneLink(98 + i, 13 + i, nullptr);
    }
    SetMeshWord84(19);
    for (int m = 0; m <= 6; ++m)
        if (cModelMesh* mesh = GetMesh(m)) {
            mesh->SetFlags(0x40, 0);
            mesh->SetFlags(0x2000, 1);
            mesh->SetSortBias(19);
        }
    if (cModelMesh* mesh = GetMesh(17)) {
        mesh->SetFlags(0x40 | 0x4, 0);
        mesh->SetFlags(0x2000, 1);
        mesh->SetSortBias(18);
        mesh->SetBlendMode(1);
    }
    HideMesh(15);
    HideMesh(16);
    SetMeshFlag10(1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(1);
    // Clears stages and offsets so that a repeated Init does not start from an old stretch.
    for (SceneStretchState& s : stretch)
        s = SceneStretchState{};
    scrollFactor = 1.0f;
    return 1;
}

void es012f::SetupCloths(cGameObj& parent)
{
    for (int n = 0; n < 4; ++n) {
        LoadNumbered(*this, n, "es012f.dat", "pl0011", n, true, false, &parent);
        // Set whether or not the files loaded, since LoadNumbered reports nothing back.
        if (cCloth* c = Cloth(n))
            c->forceLinks = 1;
    }
    LoadNumbered(*this, 4, "es012f.dat", "pl0031", 4, false, false, &parent);
}

void es012f::PostUpdate()
{
    Refresh(*this);
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
}

void es012f::UpdateCloth()
{
    // Cloth and stretch stop together: while disabled, the stage, texture and scroll offset stay
    // as they were.
    if (clothEnabled == 0)
        return;
    SimulateCloths();
    const cTextureBank* banks[kBanks] = {Bank(0), Bank(1), Bank(2)};
    SceneStretch::Update(*this, SceneStretch::kEs012fRows, stretch, banks, scrollFactor);
}

void es012f::Release()
{
    // Banks are unbound before the base class releases its own part; the test for bound covers
    // those whose file was not found in Init.
    for (int i = 0; i < 4; ++i)
        if (cTextureBank* b = Bank(i); b != nullptr && b->IsBound())
            b->Unbind();
    cGameObj::Release();
}

// ---- es013d, es0163, es1002, es1003

int es013d::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    for (int n = 0; n < 6; ++n)
        LoadNumbered(*this, n, "es013d.dat", "wp0020", n, false, false, this);
    SetDrawLayer(7);
    timeScale = timeScaleHandle.SetChannel(3);
    UpdateMatrices();
    return 1;
}

void es013d::PostUpdate()
{
    Refresh(*this);
    UpdateMatrices();
}

int es0163::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    LoadNumbered(*this, 0, "es0163.dat", "es0163", 0, false, false, this);
    timeScale = timeScaleHandle.SetChannel(3);
    UpdateMatrices();
    return 1;
}

void es0163::PostUpdate()
{
    Refresh(*this);
    UpdateMatrices();
    expression.Update();
}

int es1002::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    LoadNumbered(*this, 0, "es1002.dat", "pl0034", 0, true, true, this);
    for (int n = 1; n < 5; ++n)
        LoadNumbered(*this, n, "es1002.dat", "pl0034", n, false, false, this);
    return 1;
}

void es1002::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}

int es1003::Init()
{
    if (cGameObj::Init() == 0)
        return 0;
    // All four cloths ask for a ".clw", but only 0 and 1 for a ".clh".
    for (int n = 0; n < 4; ++n)
        LoadNumbered(*this, n, "es1003.dat", "pl0041", n, n < 2, true, this);
    SetDrawLayer(7);
    timeScale = timeScaleHandle.SetChannel(1);
    for (int m = 2; m <= 7; ++m)
        HideMesh(m);
    HideMesh(10);
    HideMesh(15);
    UpdateMatrices();
    return 1;
}

void es1003::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}
