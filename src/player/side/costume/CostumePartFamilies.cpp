// What each family of costume parts loads: the model, texture sets, bone
// links and mesh set-up of Init, the cloths of SetupCloth and the wind sets
// of the cloth modes. Every file comes from the id's own pack; the cloth
// members carry the family's stem ("pl0013.dat\pl0011_0_0.clp").

#include "player/side/costume/cCostumePart.h"

#include "hw/graphic/cTextureBank.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "player/side/SidePackFiles.h"

#include <cstdio>

namespace {

using eFamily = cCostumePart::eFamily;

constexpr float kClothWeight = 0.5f;
constexpr char kTextureSuffix[cCostumePart::kTextures] = {'A', 'B', 'C', 'D'};

// Pairs a bone of the part with the parent's bone it is linked to.
struct cLink {
    int own, parent;
};
constexpr cLink kRibbonLinks[] = {{0, 9}, {41, 15}, {82, 6}};
constexpr cLink kSingleSetLinks[] = {{91, 3}, {92, 4}, {93, 5}, {94, 6}, {95, 7},
                                     {96, 8}, {97, 9}, {98, 13}, {99, 14}, {100, 15}};

// Mesh draw flags of the set-up.
constexpr std::uint32_t kInitA = cModelMesh::kInitA;
constexpr std::uint32_t kFlag2000 = 0x2000u;
constexpr std::uint32_t kTranslucent = cModelMesh::kTranslucent;
constexpr int kStrandWord = 18;
constexpr int kRibbonWord = 19;
constexpr int kAccentMesh = 17;
constexpr int kAddBlend = 1;

constexpr std::uint32_t kPl0031 = 0x10031;

void MarkMesh(cCostumePart& part, int n, int word)
{
    // A number without a mesh is skipped, so the ranges of MarkMeshes may cover gaps.
    if (cModelMesh* m = part.GetMesh(n)) {
        m->SetFlags(kInitA, 0);
        m->SetFlags(kFlag2000, 1);
        m->SetSortBias(word);
    }
}

void MarkMeshes(cCostumePart& part, int first, int last, int word)
{
    for (int n = first; n <= last; ++n)
        MarkMesh(part, n, word);
}

// The strands' accent mesh 17 and their always-hidden meshes 15 and 16.
void SetUpAccentMesh(cCostumePart& part)
{
    MarkMesh(part, kAccentMesh, kStrandWord);
    if (cModelMesh* m = part.GetMesh(kAccentMesh)) {
        m->SetFlags(kTranslucent, 0);
        m->SetBlendMode(kAddBlend);
    }
    part.HideMesh(15);
    part.HideMesh(16);
}

template <std::size_t N>
void LinkBones(cCostumePart& part, const cLink (&links)[N])
{
    // Room for all the links is taken first, and if that fails none is added. N is the table's own
    // length, so a longer table needs no other change.
    if (part.AllocBoneLinks(static_cast<int>(N), ObjManager::Heap().GetHeap()) == 0)
        return;
    for (const cLink& l : links)
        part.AddBoneLink(l.own, l.parent, nullptr);
}

// Finds and loads single cloth files for one part. It only borrows the part, the parent and the
// row's strings, so it must not outlive them. A missing file is skipped and no load is called, so
// the cloth keeps what it had.
struct cClothLoader {
    cCostumePart& part;
    cGameObj* parent;
    const char* pack;
    const char* stem;

    // i must be the index of an existing cloth, as the pointer is used directly.
    cCloth& Cloth(int i) const { return *part.GetCloth(i); }
    void Clp(int i) const
    {
        const cSidePackFile f = SidePackFiles::FindCloth(pack, stem, 0, i, "clp");
        if (f.Found())
            Cloth(i).LoadClp(f.data, f.size, &part, parent, kClothWeight);
    }
    void Clh(int i) const
    {
        const cSidePackFile f = SidePackFiles::FindCloth(pack, stem, 0, i, "clh");
        if (f.Found())
            Cloth(i).LoadClh(f.data, f.size, parent);
    }
    void Clw(int i, int set) const
    {
        const cSidePackFile f = SidePackFiles::FindCloth(pack, stem, set, i, "clw");
        if (f.Found())
            Cloth(i).LoadClw(f.data, f.size, parent);
    }
};

// The wind set of a mode: modes 1-5, 7 and 8 their own, 6 that of 5, any
// other number set 0.
int SetOfMode(int mode)
{
    if (mode == 6)
        return 5;
    return mode >= 1 && mode <= 8 ? mode : 0;
}

// Modes 3-8 keep the cloths at full blend; the others start from 0.
float BlendOfMode(int mode)
{
    return mode >= 3 && mode <= 8 ? 1.0f : 0.0f;
}

} // namespace

// Loads the model first, then the extra texture sets, then the links and mesh flags, which need
// the meshes in place. Returns 0 for an unknown id, a missing or refused model or family kNone; a
// missing texture set is no failure.
int cCostumePart::LoadFamily()
{
    const cIdRow* row = RowOf(objId);
    if (row == nullptr)
        return 0;
    cSidePackFile wmb, wtb;
    if (!SidePackFiles::FindModel(row->pack, row->model, &wmb, &wtb) ||
        LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return 0;
    char member[32];
    // Ribbons have sets A to D, the one-cloth family none and the rest A to C.
    const int sets = row->family == eFamily::kRibbon ? 4 : row->family == eFamily::kOneCloth ? 0 : 3;
    for (int i = 0; i < sets; ++i) {
        // For a model named pl0011, i = 1 gives pl0011texB.wtb.
        std::snprintf(member, sizeof member, "%stex%c.wtb", row->model, kTextureSuffix[i]);
        const cSidePackFile tex = SidePackFiles::Find(row->pack, member);
        // A bank that is already bound is kept, so loading again does not bind it twice.
        if (tex.Found() && !Texture(i)->IsBound())
            Texture(i)->Bind(tex.data, tex.size);
    }
    switch (row->family) {
    case eFamily::kStrands:
        SetMeshWord84(kStrandWord);
        MarkMeshes(*this, 0, 6, kStrandWord);
        SetUpAccentMesh(*this);
        break;
    case eFamily::kRibbon:
        LinkBones(*this, kRibbonLinks);
        SetMeshWord84(kRibbonWord);
        MarkMeshes(*this, 0, 3, kRibbonWord);
        MarkMeshes(*this, 8, 11, kRibbonWord);
        break;
    case eFamily::kSingleSet:
        LinkBones(*this, kSingleSetLinks);
        SetMeshWord84(kRibbonWord);
        MarkMeshes(*this, 0, 6, kRibbonWord);
        // Of the single-set ids only this one also gets the accent mesh and the two hidden ones.
        if (objId == kPl0031)
            SetUpAccentMesh(*this);
        break;
    case eFamily::kOneCloth:
        LinkBones(*this, kRibbonLinks);
        break;
    case eFamily::kNone:
        return 0;
    }
    if (row->family != eFamily::kOneCloth)
        SetMeshFlag10(0);
    return 1;
}

// The part must be attached first, since the cloths are loaded against the parent; without one
// nothing changes, not even the count. In every family a cloth's clp is loaded before its clh and
// clw.
void cCostumePart::SetupFamilyCloth()
{
    const cIdRow* row = RowOf(objId);
    cGameObj* parent = GetAttachParent();
    if (row == nullptr || parent == nullptr)
        return;
    const cClothLoader load{*this, parent, row->pack, row->cloth};
    switch (row->family) {
    case eFamily::kStrands:
        // No wind set is loaded here; the strands get theirs from SwitchMode.
        for (int i = 0; i < 4; ++i) {
            load.Clp(i);
            load.Clh(i);
            load.Cloth(i).groundOn = 1;
        }
        shapeReturnRate = 0.005f;
        break;
    case eFamily::kRibbon:
        for (int i = 0; i < 2; ++i) {
            load.Clp(i);
            load.Clh(i);
            load.Clw(i, 0);
            load.Cloth(i).followStrength = 0.002f;
            load.Cloth(i).groundOn = 1;
        }
        // The third cloth takes a clp only, with no clh, wind set or ground.
        load.Clp(2);
        break;
    case eFamily::kSingleSet:
        for (int i = 0; i < 4; ++i) {
            load.Clp(i);
            load.Clh(i);
            load.Cloth(i).groundOn = 1;
        }
        load.Clp(4);
        shapeReturnRate = 0.005f;
        load.Cloth(4).followStrength = 0.005f;
        for (int i = 0; i < 5; ++i)
            load.Clw(i, 0);
        clothBlend = 0.0f;
        break;
    case eFamily::kOneCloth:
        load.Clp(0);
        load.Clh(0);
        load.Cloth(0).followStrength = 0.003f;
        load.Cloth(0).groundOn = 1;
        load.Clp(1);
        load.Clw(1, 0);
        load.Cloth(1).groundOn = 1;
        load.Cloth(1).followStrength = 0.003f;
        break;
    case eFamily::kNone:
        break;
    }
    // Counted afresh from the cloths that hold points, so an empty cloth is left out and a second
    // call does not add to the first.
    clothsLoaded = 0;
    for (int i = 0; i < kCloths; ++i)
        clothsLoaded += GetCloth(i)->GetPointCount() > 0 ? 1 : 0;
}

// Changes only the wind set and the blend; the clp and clh data stay as SetupFamilyCloth loaded
// them. On strands, mode 4 loads set 4 into cloths 0 to 3 with blend 1, and mode 6 loads set 5.
void cCostumePart::SwitchMode(int mode)
{
    const cIdRow* row = RowOf(objId);
    cGameObj* parent = GetAttachParent();
    if (row == nullptr || parent == nullptr)
        return;
    const cClothLoader load{*this, parent, row->pack, row->cloth};
    const int set = SetOfMode(mode);
    switch (row->family) {
    case eFamily::kStrands:
        for (int i = 0; i < 4; ++i)
            load.Clw(i, set);
        clothBlend = BlendOfMode(mode);
        break;
    case eFamily::kSingleSet:
        for (int i = 0; i < 4; ++i)
            load.Clw(i, set);
        // In mode 7 the fifth cloth goes back to set 0 while the first four take set 7.
        load.Clw(4, mode == 7 ? 0 : set);
        clothBlend = BlendOfMode(mode);
        break;
    case eFamily::kRibbon:
        // Only cloth 1 changes its wind: set 1 in mode 2, set 0 in the others. The blend stays 0
        // whatever the mode.
        load.Clw(1, mode == 2 ? 1 : 0);
        clothBlend = 0.0f;
        break;
    // The wind set from SetupFamilyCloth serves all modes here.
    case eFamily::kOneCloth:
    case eFamily::kNone:
        break;
    }
}
