/*
 * Builds posed display figures from the packs of other objects. An Init typically loads a model
 * and plays a fixed pose, often with a room effect; the object id or variant chooses which. id0700
 * and id0701 reuse the setup of et0062 and et0063, while the rest load bare models through
 * LoadFigureModel. Figures made of parts create and pose them in CreateChildren. The frame methods
 * then step the motion, matrices, bone-driven meshes, cloths or texture scroll.
 */
#include "prop/paired/FigureProps.h"

#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjEffectPort.h"

#include <cstdio>
#include <iterator>

namespace figure_rows {

using FigureOps::BoneDrivenMesh;

constexpr BoneDrivenMesh kTableA[] = {{0, 32}, {1, 33}, {2, 34}, {3, 29}, {4, 30}, {5, 31}};
constexpr BoneDrivenMesh kTableB[] = {{0, 74}, {1, 74}, {2, 75}, {3, 74}, {4, 73}};
constexpr BoneDrivenMesh kTableC[] = {{0, 107}, {1, 61}, {2, 62}, {3, 107}};
constexpr BoneDrivenMesh kTableD[] = {{0, 116}, {1, 114}, {2, 114}, {3, 115}};
constexpr BoneDrivenMesh kTableE[] = {{0, 502}, {1, 502}, {2, 502}, {3, 502},  {4, 502},  {5, 502},  {6, 502},
                                      {7, 502}, {8, 502}, {9, 502}, {10, 500}, {11, 500}, {12, 501}, {13, 501}};
constexpr BoneDrivenMesh kTableF[] = {{0, 109}, {1, 111}, {2, 109}, {3, 110}, {4, 112},
                                      {5, 110}, {6, 105}, {7, 106}, {8, 107}, {9, 108}};
constexpr BoneDrivenMesh kTableG[] = {{0, 9}, {1, 10}, {2, 11}};

// Reads the length from the array's type, so a row's count follows its table when entries are
// added; kTableE gives 14.
template <std::size_t N>
constexpr int Count(const BoneDrivenMesh (&)[N])
{
    return static_cast<int>(N);
}

// The last four rows reuse the poses and tables of the first four with other packs. Their effect
// numbers lie 7 higher, for example 2 and 9, the same step the twins of id0700, id0701 and id0703
// use.
constexpr id0702::Row kRows[] = {
    {0xa0702, "et0060", 2, "et0060_060.mot", kTableA, Count(kTableA)},
    {0xa0704, "et0065", 4, "et0065_000.mot", kTableB, Count(kTableB)},
    {0xa0705, "et0066", 5, "et0066_010.mot", kTableC, Count(kTableC)},
    {0xa0706, "et0067", 6, "et0067_000.mot", kTableD, Count(kTableD)},
    {0xa0709, "et0070", 9, "et0060_060.mot", kTableA, Count(kTableA)},
    {0xa070b, "et0075", 11, "et0065_000.mot", kTableB, Count(kTableB)},
    {0xa070c, "et0076", 12, "et0066_010.mot", kTableC, Count(kTableC)},
    {0xa070d, "et0077", 13, "et0067_000.mot", kTableD, Count(kTableD)},
};

constexpr std::uint32_t kDrawFlag = 0x800;
constexpr const char* kPartPoses[id0703::kParts] = {"ra80.dat\\et0061_400.mot", "ra80.dat\\et0061_401.mot",
                                                    "ra80.dat\\et0061_402.mot"};

// id070e's parts: their bones and poses.
constexpr int kPartBones[7] = {100, 101, 102, 103, 105, 106, 104};
// Read in step with kPartBones, so both must be reordered together: part 6 takes bone 104 and pose
// 0x310.
constexpr int kPartPoseNumbers[7] = {0x010, 0x410, 0x510, 0x610, 0x110, 0x210, 0x310};
constexpr float kClothWeight = 0.5f;
constexpr std::uint32_t kEt0069 = 0x60069;

} // namespace figure_rows

using namespace figure_rows;

namespace FigureProps {

void StartRoomEffect(cGameObj& figure, int n)
{
    ObjCallEffectOnObject(kRoomBank, n, &figure.timeScaleHandle, &figure, kFigureKey, &figure, 0);
}

// Only the model file is required here; a texture file that is not found is passed on to LoadModel
// as null.
int LoadFigureModel(cObjMot& figure, const char* pack, const char* model)
{
    char wmb[40], wtb[40];
    std::snprintf(wmb, sizeof wmb, "%s.dat\\%s.wmb", pack, model);
    std::snprintf(wtb, sizeof wtb, "%s.dat\\%s.wtb", pack, model);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* m = FindFile(wmb, &wmbSize);
    const void* t = FindFile(wtb, &wtbSize);
    return m != nullptr && figure.LoadModel(m, wmbSize, t, wtbSize) != 0 ? 1 : 0;
}

// Takes its time scale from channel 1, then replaces it with 1 when unitScale is set, so such a
// figure starts at full speed whatever the channel says.
void BareModelTail(cGameObj& figure, bool unitScale)
{
    figure.timeScale = figure.timeScaleHandle.SetChannel(1);
    if (unitScale)
        figure.timeScale = 1.0f;
    figure.SetAllBoneFlags(1);
    figure.SetDrawLayer(7);
    figure.SetSortKey(2);
    figure.flags.fetch_or(kDrawFlag);
    figure.SetMeshFlag8(0);
}

// The pose of the viewer's pack, played at speed 1.
void PlayPose(cObjMot& figure, const char* path)
{
    figure.motion.Play(FigureMotion(path), 0.0f, 0.0f, 1.0f, 0, 0);
}

} // namespace FigureProps

using namespace FigureProps;

// ---- on the props

int id0700::Init()
{
    if (objId != kId && objId != kTwinId)
        return 0;
    const bool twin = objId == kTwinId;
    // The twin gives back every use of the plain prop's effect bank before loading its own pack.
    // Release registers the bank the same number of times, and the two loops must stay equal or
    // the use count drifts.
    if (twin)
        for (int i = 0; i < kEt0062BankUses; ++i)
            ObjReleaseEffectBank(et0062::kId, 1);
    if (InitFromPack(twin ? et0062::kTwinId : et0062::kId) == 0)
        return 0;
    kind = 0;
    // The figure stays inactive until its first Update, which activates it and steps the pose.
    Deactivate();
    halfA = 1;
    halfB = 0;
    PlayPose(*this, "ra80.dat\\et0062_500.mot");
    StartRoomEffect(*this, twin ? 7 : 0);
    return 1;
}

void id0700::Update()
{
    Activate();
    StepFigureMotion(*this);
}

void id0700::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}

void id0700::Release()
{
    et0062::Release();
    // The plain id never gave the bank up, so only the twin restores it, after the base class has
    // finished its own release.
    if (objId != kTwinId)
        return;
    std::uint32_t size = 0;
    const void* bank = FindFile("et0062.dat\\et0062.eff", &size);
    for (int i = 0; bank != nullptr && i < kEt0062BankUses; ++i)
        ObjRegisterEffectBank(et0062::kId, "et0062", bank, size);
}

// Follows id0700 with the et0063 bank: a twin's releases here are matched by the registrations in
// Release.
int id0701::Init()
{
    if (objId != kId && objId != kTwinId)
        return 0;
    const bool twin = objId == kTwinId;
    if (twin)
        for (int i = 0; i < kEt0063BankUses; ++i)
            ObjReleaseEffectBank(et0063::kId, 1);
    if (InitFromPack(twin ? et0063::kTwinId : et0063::kId) == 0)
        return 0;
    PlayPose(*this, "ra80.dat\\et0063_100.mot");
    StartRoomEffect(*this, twin ? 8 : 1);
    return 1;
}

void id0701::Update()
{
    Activate();
    StepFigureMotion(*this);
    // Read every frame, so a change to the group's tint reaches the meshes on the next Update.
    const PairedProp::cTint& t = PairedProp::TintOf(tintGroup);
    UpdateBoneDrivenMeshes(*this, kTableG, Count(kTableG), t.r, t.g, t.b);
}

void id0701::PostUpdate()
{
    UpdateMatrices();
    expression.Update();
}

void id0701::Release()
{
    et0063::Release();
    if (objId != kTwinId)
        return;
    std::uint32_t size = 0;
    const void* bank = FindFile("et0063.dat\\et0063.eff", &size);
    for (int i = 0; bank != nullptr && i < kEt0063BankUses; ++i)
        ObjRegisterEffectBank(et0063::kId, "et0063", bank, size);
}

// ---- bare models

const id0702::Row* id0702::Find(std::uint32_t id)
{
    for (const Row& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

// An id without a row still succeeds, as an object with no model, pose or effect; PostUpdate looks
// the row up again and skips the meshes in that case. A row whose model does not load returns 0.
int id0702::Init()
{
    if (const Row* row = Find(objId)) {
        if (LoadFigureModel(*this, row->pack, row->pack) == 0)
            return 0;
        char pose[40];
        std::snprintf(pose, sizeof pose, "ra80.dat\\%s", row->pose);
        PlayPose(*this, pose);
        StartRoomEffect(*this, row->effect);
    }
    BareModelTail(*this, true);
    return 1;
}

void id0702::Update()
{
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void id0702::PostUpdate()
{
    UpdateMatrices();
    if (const Row* row = Find(objId))
        UpdateBoneDrivenMeshes(*this, row->table, row->count);
}

int id0712::Init()
{
    // Variant 0 loads et0061 and variant 1 et0071. Any other variant succeeds without a model, and
    // hasModel then keeps PostUpdate away from the mesh table.
    if (variant == 0 || variant == 1) {
        if (LoadFigureModel(*this, variant == 0 ? "et0061" : "et0071", variant == 0 ? "et0061" : "et0071") == 0)
            return 0;
        PlayPose(*this, kPartPoses[0]);
        hasModel = 1;
    }
    BareModelTail(*this, false);
    return 1;
}

void id0712::Update()
{
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void id0712::PostUpdate()
{
    UpdateMatrices();
    if (hasModel != 0)
        UpdateBoneDrivenMeshes(*this, kTableF, Count(kTableF));
}

int id0703::Init()
{
    timeScale = timeScaleHandle.SetChannel(2);
    // The slots are emptied before CreateChildren fills them.
    for (cFigureChild& c : children)
        c.Clear();
    return 1;
}

// The twin's parts are made with variant 1, which makes id0712 load the other model, but they play
// the same three poses. A part that cannot be made is skipped and the others still appear.
void id0703::CreateChildren()
{
    const int variant = objId == kTwinId ? 1 : 0;
    for (int i = 0; i < kParts; ++i) {
        cGameObj* part = CreateChild(i, id0712::kId, -1, variant);
        if (part == nullptr)
            continue;
        // Gives each part its own pose in place of the first one that id0712 starts with; part 2
        // plays et0061_402.
        PlayPose(*part, kPartPoses[i]);
        ObjCallEffect(nullptr, kRoomBank, variant == 0 ? 3 : 10, &part->timeScaleHandle, part, nullptr, nullptr,
                      kFigureKey, part, 0, kObjEffectAnyVariant, 0, nullptr, 0);
    }
}

cCloth* id070e::Cloth(int n) const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, n));
}

int id070e::Init()
{
    if (objId != kId)
        return 0;
    if (LoadFigureModel(*this, "et0068", "et0068") == 0)
        return 0;
    PlayPose(*this, "ra80.dat\\et0068_010.mot");
    StartRoomEffect(*this, 14);
    BareModelTail(*this, true);
    for (int i = 0; i < kCloths; ++i) {
        char clp[40], clh[40];
        std::snprintf(clp, sizeof clp, "et0068.dat\\et0068_0_%d.clp", i);
        std::snprintf(clh, sizeof clh, "et0068.dat\\et0068_0_%d.clh", i);
        std::uint32_t clpSize = 0, clhSize = 0;
        const void* p = FindFile(clp, &clpSize);
        const void* h = FindFile(clh, &clhSize);
        cCloth* cloth = Cloth(i);
        // A cloth needs both its slot and its .clp file; the .clh file is optional and is loaded
        // after it.
        if (cloth == nullptr || p == nullptr)
            continue;
        cloth->LoadClp(p, clpSize, this, this, kClothWeight);
        if (h != nullptr)
            cloth->LoadClh(h, clhSize, this);
    }
    return 1;
}

void id070e::CreateChildren()
{
    for (int i = 0; i < 7; ++i) {
        // The index doubles as the part's variant, and each part is given a bone where id0703
        // passes -1.
        cGameObj* part = CreateChild(i, kEt0069, kPartBones[i], i);
        if (part != nullptr)
            part->motion.Play(FigurePoseMotion("et0069", kPartPoseNumbers[i]), 0.0f, 0.0f, 1.0f, 0, 0);
    }
}

void id070e::Update()
{
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void id070e::PostUpdate()
{
    UpdateMatrices();
    UpdateBoneDrivenMeshes(*this, kTableE, Count(kTableE));
}

// Unlike a loop that stops at the first gap, this one passes over an empty slot and still steps
// the cloths after it.
void id070e::UpdateCloth()
{
    for (int i = 0; i < kCloths; ++i)
        if (cCloth* c = Cloth(i))
            c->Simulate(timeScale);
}

int id070f::Init()
{
    struct Source {
        std::uint32_t id;
        const char* pack;
    };
    static constexpr Source kSources[] = {{0xa070f, "et0042"}, {0xa0710, "et0043"}, {0xa0711, "pl0023"}};
    // An id outside the three matches nothing and still returns 1, with hasModel left unset so
    // that CreateChildren plays no pose.
    for (const Source& s : kSources)
        if (s.id == objId) {
            if (LoadFigureModel(*this, s.pack, s.pack) == 0)
                return 0;
            hasModel = 1;
        }
    return 1;
}

void id070f::CreateChildren()
{
    // Both et models share one pose file: 0xa0710 loads et0043 but plays et0042_000.
    if (hasModel != 0)
        PlayPose(*this, objId == 0xa0711 ? "ra80.dat\\pl0023_000.mot" : "ra80.dat\\et0042_000.mot");
}

void id070f::Update()
{
    Activate();
    StepFigureMotion(*this);
    UpdateMatrices();
    cModelMesh* mesh = GetMesh(1);
    if (mesh == nullptr)
        return;
    const float* uv = mesh->GetUvScroll();
    // SetUvScroll writes both offsets, so the current v is read back to leave it unchanged while u
    // moves.
    const float v = uv != nullptr ? uv[1] : 0.0f;
    scrollU -= kScroll;
    // Wraps u back into range; a single addition is enough as long as kScroll is no more than 1.
    if (scrollU < 0.0f)
        scrollU += 1.0f;
    mesh->SetUvScroll(scrollU, v);
}
