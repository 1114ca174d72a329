/*
 * Loads an object's loose files from a host folder by id and lets a tool play its motions, edit
 * its cloth and sequence tables and watch the result. LoadById comes first, because the later
 * loads and saves build their file names from the id it keeps. The edits go into tables_;
 * BuildCloth and RebindSeq pack them into images for the cloths and the sequence player. ToolStep
 * advances everything by one frame. The file blocks belong to the cFile members and have to
 * outlive whatever reads them, which sets the order in Unload.
 */
#include "obj/catalogue/et00fd.h"

#include "file/BedFile.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/cBedWriter.h"
#include "hw/graphic/cTextureBank.h"
#include "hit/ColMeshManager.h"
#include "hw/memory/HwHeap.h"
#include "model/ExpFile.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cMotion.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kRoots[et00fd::kRoots] = {"devroot/room/", "devlocal/room/", "devspare/room/"};
constexpr std::size_t kPathSize = 256;
constexpr std::size_t kPackSuffix = 4; // ".dat"
constexpr const char* kClothExt[] = {"clp", "clh", "clw"};
constexpr std::uint32_t kNegativeBiasId = 0x10010;
constexpr std::uint32_t kRaisedBiasIds[] = {0x10011, 0x10031};
constexpr int kNegativeBias = -2;
constexpr int kRaisedBias = 20;
// The raised ids' first meshes draw just below the rest, with flag 0x40
// off and 0x2000 on.
constexpr int kRaisedFrontMeshes = 7;
constexpr int kRaisedFrontBias = 19;
constexpr float kBoneCtrlLow = -20.0f;
constexpr float kBoneCtrlHigh = 20.0f;
constexpr std::int32_t kToolSoundGroup = 2;
// One id takes its attach parent's two bone x angles onto three bones each.
constexpr std::uint32_t kAngleCopyId = 0x30002;
struct cAngleCopy {
    int from;
    int to[3];
};
constexpr cAngleCopy kAngleCopies[] = {{22, {37, 41, 45}}, {26, {52, 56, 60}}};
// With the scroll switch on, one id scrolls meshes 0..2 by bones 18..20.
constexpr std::uint32_t kBoneScrollId = 0x60007;
constexpr int kBoneScrollFirst = 18;
constexpr int kBoneScrollMeshes = 3;
constexpr std::uint32_t kClothLineColour = 0xFFFFFF00;
constexpr float kNoMeshNear = 5.0f;
constexpr float kNoMeshFar = 10.0f;
constexpr std::uint32_t kNodeMark = 1;
struct cDrawValue {
    std::uint32_t id;
    std::int32_t value;
};
constexpr cDrawValue kDrawValues[] = {{0x20302, 50}, {0x20303, 53}, {0x60067, 68}};

} // namespace

// An index out of range falls back to the first root, so the result is never null.
const char* ModelToolFiles::Root(int index)
{
    return kRoots[index >= 0 && index < et00fd::kRoots ? index : 0];
}

et00fd::~et00fd()
{
    // Unload can move the collision block into detachedCol_, so that member is freed after it.
    Unload();
    // A retired owner's meshes are pruned before it goes.
    FreeFile(detachedCol_);
}

cTextureBank* et00fd::TextureSlot(int i) const
{
    return static_cast<cTextureBank*>(Member(ObjMem::TextureBank, i));
}

cAddMotion* et00fd::AddLayer(int i) const
{
    return static_cast<cAddMotion*>(Member(ObjMem::AddMotion, i));
}

cMotion* et00fd::EditMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

// A slot out of range gives null, and callers test the result before using it.
cCloth* et00fd::Cloth(int slot) const
{
    return ModelTool::cTables::ValidSlot(slot) ? static_cast<cCloth*>(Member(ObjMem::Cloth, slot)) : nullptr;
}

int et00fd::Init()
{
    if (motion.AllocLayers() == 0)
        return 0;
    AllocBoneLinks(kBoneLinks, ObjManager::Heap().GetHeap());
    // The records are cleared without freeing their blocks, so Init expects an object that has
    // nothing loaded.
    wmb_ = wtb_ = exp_ = col_ = sdx_ = cFile{};
    for (cFile& t : textures_)
        t = cFile{};
    for (cMotionSlot& m : motions_)
        m = cMotionSlot{};
    for (cFile& a : aux_)
        a = cFile{};
    tables_.FreePoints();
    tables_.ResetSeq();
    RebindSeq();
    // A negative number means that no motion is playing, and SeqPath then refuses to make a name.
    playing_ = -1;
    lookAtBone_ = -1;
    viewRotation_ = viewPivot_ = viewEye_ = viewTarget_ = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    drawScale_ = kDrawScale;
    for (int s = 0; s < ModelTool::kClothSlots; ++s)
        if (cCloth* c = Cloth(s))
            c->windEnabled = 1;
    return 1;
}

// The sequence player is bound to the packed image and not to the tables, so this has to follow a
// change to the sequence tables. Packing comes first because it also gives the size to bind.
void et00fd::RebindSeq()
{
    const std::size_t size = tables_.PackSeq();
    motion.seq.Bind(tables_.SeqImage(), size);
}

// Builds the common start of an object's file names, without an extension. With root 1, a pack
// path "a/b.dat" and the name "b" give "devlocal/room/a/b\b". Returns 0 if a part can't be made or
// the result doesn't fit.
int et00fd::MakeToolPath(char* dst, std::size_t size, std::uint32_t id, int root)
{
    char pack[kPathSize];
    char name[kPathSize];
    if (dst == nullptr || size == 0 || MakeObjectPackPath(pack, sizeof pack, static_cast<int>(id)) == 0 ||
        MakeObjectName(name, sizeof name, static_cast<int>(id)) == 0)
        return 0;
    const std::size_t len = std::strlen(pack);
    if (len < kPackSuffix)
        return 0;
    pack[len - kPackSuffix] = '\0';
    const int n = std::snprintf(dst, size, "%s%s\\%s", ModelToolFiles::Root(root), pack, name);
    // snprintf returns the length the full text needs, so a value equal to size already means that
    // the last character was lost.
    return n > 0 && static_cast<std::size_t>(n) < size ? 1 : 0;
}

int et00fd::LoadFile(cFile& file, const char* path)
{
    // The old block goes before the read, so a failed load leaves the record empty and not with
    // the previous file.
    FreeFile(file);
    void* data = nullptr;
    std::size_t size = 0;
    if (LoadHostFile(&data, &size, path, ObjManager::Heap().GetHeap(), Hw::kObjectAlignment) == 0 || data == nullptr)
        return 0;
    file.data = data;
    file.size = size;
    return 1;
}

void et00fd::FreeFile(cFile& file)
{
    if (file.data != nullptr)
        Hw::Free(file.data);
    file = cFile{};
}

int et00fd::FileBase(char* dst, std::size_t size) const
{
    return loaded_ != 0 ? MakeToolPath(dst, size, loadedId_, loadedRoot_) : 0;
}

// The model and its main textures are required, and failing on either leaves the object unloaded.
// The extra textures, expressions, collision and sound are optional: without them the load still
// returns 1.
int et00fd::LoadById(std::uint32_t id, int root)
{
    Unload();
    char base[kPathSize];
    char path[kPathSize + 16];
    if (MakeToolPath(base, sizeof base, id, root) == 0)
        return 0;
    std::snprintf(path, sizeof path, "%s.wmb", base);
    if (LoadFile(wmb_, path) == 0)
        return 0;
    std::snprintf(path, sizeof path, "%s.wtb", base);
    if (LoadFile(wtb_, path) == 0) {
        Unload();
        return 0;
    }
    for (int i = 0; i < kTextureSlots; ++i) {
        // The slot number becomes a letter: slot 0 reads "texA.wtb" and slot 1 "texB.wtb". A slot
        // without a file stays unbound.
        std::snprintf(path, sizeof path, "%stex%c.wtb", base, 'A' + i);
        if (HostFileExists(path) != 0 && LoadFile(textures_[i], path) != 0)
            TextureSlot(i)->Bind(textures_[i].data, textures_[i].size);
    }
    std::snprintf(path, sizeof path, "%s.exp", base);
    if (HostFileExists(path) != 0)
        LoadFile(exp_, path);
    // The points are allocated after the model, whose bones give the table size: a last low bone
    // id of 40 needs 41 entries, as ids count from 0. The layers are allocated again because
    // Unload releases the motion player together with an earlier model.
    if (cObjMot::LoadModel(wmb_.data, wmb_.size, wtb_.data, wtb_.size) == 0 || motion.AllocLayers() == 0 ||
        tables_.AllocPoints(GetLastLowBoneId() + 1) == 0) {
        Unload();
        return 0;
    }
    RebindSeq();
    // The id has to be set before the slots are reset, because ResetSlot passes it to the tables.
    loadedId_ = id;
    loadedRoot_ = root;
    loaded_ = 1;
    ResetAllSlots();
    std::snprintf(path, sizeof path, "%s.col", base);
    // Old and new meshes would share colOwner, so the manager couldn't tell by owner when the old
    // block is no longer read. The old one therefore has to be gone before another is registered.
    FreeDetachedCol();
    if (HostFileExists(path) != 0) {
        // Until the last model's meshes are pruned this one goes without.
        if (detachedCol_.data != nullptr)
            HwDebugPrint("[et00fd] %s: the last collision mesh is still listed\n", path);
        else if (LoadFile(col_, path) != 0 && ColMeshManager::LoadObject(col_.data, col_.size, &colOwner, 1) == nullptr)
            HwDebugPrint("[et00fd] %s: no collision mesh\n", path);
    }
    if (exp_.data != nullptr)
        expression.Bind(this, ExpFile::Make(exp_.data, exp_.size));
    if (id == kNegativeBiasId)
        SetMeshWord84(kNegativeBias);
    for (std::uint32_t raised : kRaisedBiasIds) {
        if (id != raised)
            continue;
        // The whole model gets its value first; the loop then gives meshes 0 to 6 their own bias
        // of 19.
        SetMeshWord84(kRaisedBias);
        for (int m = 0; m < kRaisedFrontMeshes; ++m)
            if (cModelMesh* mesh = GetMesh(m)) {
                mesh->SetSortBias(kRaisedFrontBias);
                mesh->SetFlags(0x40, 0);
                mesh->SetFlags(0x2000, 1);
            }
    }
    boneCtrls.Setup(this, ObjManager::Heap().GetHeap(), &colOwner);
    boneCtrls.SetParams(kBoneCtrlLow, kBoneCtrlHigh);
    const cModelMesh* first = GetMesh(0);
    // Kept as the tool's starting values, which ToolStep writes back to the meshes while no level
    // is forced. A model without meshes starts at 5 and 10.
    lodNear_ = first != nullptr ? first->GetLodDistance(0) : kNoMeshNear;
    lodFar_ = first != nullptr ? first->GetLodDistance(1) : kNoMeshFar;
    SetMeshPairValue(0, lodNear_);
    SetMeshPairValue(1, lodFar_);
    char name[kPathSize];
    if (MakeObjectName(name, sizeof name, static_cast<int>(id)) != 0 && name[0] != '\0') {
        const int n = std::snprintf(path, sizeof path, "%sse/%s.sdx", ModelToolFiles::Root(root), name);
        // A path too long for the buffer names no file.
        if (n > 0 && static_cast<std::size_t>(n) < sizeof path && HostFileExists(path) != 0 &&
            LoadFile(sdx_, path) != 0)
            ObjSoundRegisterBank(sdx_.data, static_cast<std::uint32_t>(sdx_.size), kToolSoundGroup);
    }
    for (int b = 0; b < GetBoneCount(); ++b)
        if (cModelNode* node = GetBoneAt(b))
            node->flags |= kNodeMark;
    UpdateMatrices();
    // Ids outside the table keep 0; id 0x20303, for example, gets 53.
    drawValue_ = 0;
    for (const cDrawValue& d : kDrawValues)
        if (d.id == id)
            drawValue_ = d.value;
    return 1;
}

// A null name or a negative id returns before LoadById, so the model loaded at that time stays.
int et00fd::LoadByName(const char* name, int root)
{
    const int id = name != nullptr ? ObjectNameToId(name) : -1;
    return id >= 0 ? LoadById(static_cast<std::uint32_t>(id), root) : 0;
}

// Also cleans up after a load that stopped half way: the texture, sound, expression and model
// steps each test their own block first. Users of a block let go of it before the block is freed.
void et00fd::Unload()
{
    for (int s = 0; s < ModelTool::kClothSlots; ++s)
        if (cCloth* c = Cloth(s))
            c->Release();
    for (int i = 0; i < kTextureSlots; ++i) {
        if (textures_[i].data != nullptr)
            TextureSlot(i)->Unbind();
        FreeFile(textures_[i]);
    }
    for (cMotionSlot& m : motions_) {
        FreeFile(m.file);
        m = cMotionSlot{};
    }
    for (cFile& a : aux_)
        FreeFile(a);
    if (sdx_.data != nullptr)
        ObjSoundReleaseBank(sdx_.data);
    // Binding an empty file takes the expressions off the block, which is freed further down.
    if (exp_.data != nullptr)
        expression.Bind(this, ExpFile{});
    // The model and the motion player read the files: they go first, and
    // another model can be set up in their place.
    if (wmb_.data != nullptr) {
        motion.ClearChannels();
        motion.Release();
        boneCtrls.Destroy();
        cModel::Release();
    }
    FreeFile(wmb_);
    FreeFile(wtb_);
    FreeFile(exp_);
    // The collision meshes read their block until the next prune.
    FreeDetachedCol();
    if (col_.data != nullptr && ColMeshManager::HasOwnerMeshes(&colOwner) != 0) {
        // The block moves to detachedCol_ while its meshes are still listed, and FreeFile below
        // then finds col_ empty. No older block is lost here, because LoadById fills col_ only
        // while detachedCol_ is empty.
        ColMeshManager::DetachOwner(&colOwner);
        detachedCol_ = col_;
        col_ = cFile{};
    }
    FreeFile(col_);
    FreeFile(sdx_);
    tables_.FreePoints();
    loaded_ = 0;
    loadedId_ = 0;
    playing_ = -1;
}

// The number is written as at least three hex digits, so motion 26 reads "_01a.mot". Without a
// loaded model there is no base name and the result is 0.
int et00fd::LoadMotionFile(cFile& file, int number)
{
    char base[kPathSize];
    char path[kPathSize + 16];
    if (FileBase(base, sizeof base) == 0)
        return 0;
    std::snprintf(path, sizeof path, "%s_%03x.mot", base, number);
    return LoadFile(file, path);
}

int et00fd::LoadMotionSlot(int slot, int number)
{
    if (slot < 0 || slot >= kMotionSlots || LoadMotionFile(motions_[slot].file, number) == 0)
        return 0;
    motions_[slot].number = number;
    motions_[slot].loaded = 1;
    return 1;
}

// Empties every motion slot, then loads the new motion into slot 0 and plays it from there.
int et00fd::PlayMotion(int number)
{
    for (cMotionSlot& m : motions_) {
        FreeFile(m.file);
        m = cMotionSlot{};
    }
    if (LoadMotionSlot(0, number) == 0)
        return 0;
    const MotFile mot = MotFile::Make(motions_[0].file.data, motions_[0].file.size);
    motion.Play(mot, 0.0f, 0.0f, 1.0f, 0, 0);
    for (int i = 0; i < 2; ++i)
        AddLayer(i)->Init(this);
    // Only the positions of the start poses are kept, as points with w 1; the rotations are read
    // and dropped.
    for (int b = 0; b < kStartPoses; ++b) {
        D3DXVECTOR3 p, r;
        MotGetBoneStartPose(mot, &p, &r, kStartPoseFirst + b);
        startPoses_[b] = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    }
    // A new motion starts with fresh sequence tables. LoadSeq can then bring in a saved set, whose
    // file name contains the number kept in playing_.
    tables_.ResetSeq();
    RebindSeq();
    playing_ = number;
    return 1;
}

int et00fd::LoadAuxMotion(int which, int number)
{
    if (which < 0 || which >= kAuxMotions || LoadMotionFile(aux_[which], number) == 0)
        return 0;
    motion.AddLayer(MotFile::Make(aux_[which].data, aux_[which].size), 1.0f, 0);
    return 1;
}

// Motion 26 with set 2 ends in "_01a_2.seq". The root is a parameter of its own, so a set can come
// from another root than the model. No test of loaded_ is needed, because Unload puts playing_
// back to -1.
int et00fd::SeqPath(char* file, std::size_t size, int set, int root) const
{
    char base[kPathSize];
    if (playing_ < 0 || MakeToolPath(base, sizeof base, loadedId_, root) == 0)
        return 0;
    std::snprintf(file, size, "%s_%03x_%01d.seq", base, playing_, set);
    return 1;
}

int et00fd::LoadSeq(int set, int root)
{
    char file[kPathSize + 32];
    if (SeqPath(file, sizeof file, set, root) == 0)
        return 0;
    std::uint32_t size = 0;
    void* block = ReadBedFile(file, nullptr, &size);
    const int ok = block != nullptr ? tables_.LoadSeq(block, size) : 0;
    FreeBedBlock(block);
    // A failed read skips the rebind, so the player stays on the image it had.
    if (ok != 0)
        RebindSeq();
    return ok;
}

int et00fd::SaveSeq(int set, int root)
{
    char file[kPathSize + 32];
    if (SeqPath(file, sizeof file, set, root) == 0)
        return 0;
    cBedWriter out;
    if (out.Open(file) == 0)
        return 0;
    tables_.DumpSeq(out);
    return out.Close();
}

int et00fd::AddPoint(int slot, int bone)
{
    if (GetBone(bone) == nullptr)
        return 0;
    return tables_.AddPoint(slot, bone);
}

// A follow link names a bone of the other model. The remaining kinds name a bone of this model
// that already has a point in the same slot, so both points have to be added before they can be
// linked.
int et00fd::SetPointLink(int slot, int bone, ModelTool::eLink link, std::uint16_t partner, cModel* followModel)
{
    ModelTool::cPointRecord* p = tables_.Point(slot, bone);
    const int target = partner & ModelTool::kBoneMask;
    if (p == nullptr || GetBone(bone) == nullptr || link < ModelTool::kParent || link >= ModelTool::kLinks)
        return 0;
    if (link == ModelTool::kFollow) {
        if (followModel == nullptr || followModel->GetBone(target) == nullptr)
            return 0;
    } else if (GetBone(target) == nullptr || tables_.Point(slot, target) == nullptr) {
        return 0;
    }
    // The link value indexes this array, so its order has to match eLink, here and in the two
    // methods below. The partner is stored with its upper bits; the mask served only for the bone
    // checks.
    std::uint16_t* words[] = {&p->parentBone, &p->tipBone, &p->sideBone, &p->quadBone, &p->followBone};
    *words[link] = partner;
    return 1;
}

void et00fd::ClearPointLink(int slot, int bone, ModelTool::eLink link)
{
    ModelTool::cPointRecord* p = tables_.Point(slot, bone);
    if (p == nullptr || link < ModelTool::kParent || link >= ModelTool::kLinks)
        return;
    std::uint16_t* words[] = {&p->parentBone, &p->tipBone, &p->sideBone, &p->quadBone, &p->followBone};
    *words[link] = ModelTool::kNoBone;
}

// A missing point and an unset link both give kNoBone, so the result alone doesn't tell them
// apart.
std::uint16_t et00fd::GetPointLink(int slot, int bone, ModelTool::eLink link) const
{
    const ModelTool::cPointRecord* p = tables_.Point(slot, bone);
    if (p == nullptr || link < ModelTool::kParent || link >= ModelTool::kLinks)
        return ModelTool::kNoBone;
    const std::uint16_t words[] = {p->parentBone, p->tipBone, p->sideBone, p->quadBone, p->followBone};
    return words[link];
}

// Exactly three floats are copied from restOffset, whatever the caller's array holds beyond them.
int et00fd::SetPointShape(int slot, int bone, float maxAngle, const float restOffset[3])
{
    ModelTool::cPointRecord* p = tables_.Point(slot, bone);
    if (p == nullptr || restOffset == nullptr)
        return 0;
    p->maxAngle = maxAngle;
    std::memcpy(p->restOffset, restOffset, sizeof p->restOffset);
    return 1;
}

void et00fd::ResetSlot(int slot)
{
    if (!ModelTool::cTables::ValidSlot(slot))
        return;
    // The tables are reset before the cloth, which then takes its stretch and follow values from
    // the fresh parameters.
    tables_.ResetSlot(slot, loadedId_);
    if (cCloth* c = Cloth(slot)) {
        c->Reset(0);
        // The slot's tuning outlives the builds, which keep it.
        c->maxStretch = tables_.Params(slot)->maxStretch;
        c->followStrength = tables_.Params(slot)->followStrength;
    }
}

void et00fd::ResetAllSlots()
{
    for (int s = 0; s < ModelTool::kClothSlots; ++s)
        ResetSlot(s);
}

// Turns one slot's tables into a running cloth: links are checked, points packed into the slot's
// image, and the image loaded. A slot with no points returns 0 after its cloth has been reset, so
// the earlier build doesn't linger.
int et00fd::BuildCloth(int slot, cModel* second)
{
    cCloth* cloth = Cloth(slot);
    ModelTool::cClothImage* image = tables_.Image(slot);
    if (cloth == nullptr || image == nullptr)
        return 0;
    cloth->Reset(1);
    tables_.CheckLinks(slot);
    const int n = tables_.PackPoints(slot, image);
    if (n == 0)
        return 0;
    const std::size_t bytes = ModelTool::kClpHeaderBytes + sizeof(ModelTool::cPointRecord) * std::size_t(n);
    if (cloth->LoadClp(image, bytes, this, second, kBuildWeight) == 0)
        return 0;
    // Spheres and winds are loaded onto the second model, so without one they are left out. Their
    // results don't affect the return value, which depends on the points alone.
    if (second != nullptr) {
        ModelTool::cSphereImage* spheres = tables_.SphereImage(slot);
        // The size passed is 4 bytes plus one record per count, which covers the filled part of
        // the image and not its full capacity.
        if (tables_.PackSpheres(slot, spheres) > 0)
            cloth->LoadClh(spheres, 4 + sizeof(ModelTool::cSphereRecord) * spheres->count, second);
        ModelTool::cWindImage* winds = tables_.WindImage(slot);
        if (tables_.PackWinds(slot, winds) > 0)
            cloth->LoadClw(winds, 4 + sizeof(ModelTool::cWindRecord) * winds->count, second);
    }
    return 1;
}

void et00fd::BuildAllCloths(cModel* second)
{
    for (int s = 0; s < ModelTool::kClothSlots; ++s)
        BuildCloth(s, second);
}

// Set 1 with file slot 2 and kind kClh reads "_1_2.clh". The table slot is separate, so one slot's
// file can be loaded into another. Only the tables change; the cloth follows at the next
// BuildCloth.
int et00fd::LoadClothFile(eClothFile kind, int set, int fileSlot, int tableSlot, int root)
{
    char base[kPathSize];
    char file[kPathSize + 32];
    if (!ModelTool::cTables::ValidSlot(tableSlot) || kind < kClp || kind > kClw || loaded_ == 0 ||
        MakeToolPath(base, sizeof base, loadedId_, root) == 0)
        return 0;
    std::snprintf(file, sizeof file, "%s_%01d_%01d.%s", base, set, fileSlot, kClothExt[kind]);
    std::uint32_t size = 0;
    void* block = ReadBedFile(file, nullptr, &size);
    int ok = 0;
    if (block != nullptr) {
        ok = kind == kClp   ? tables_.LoadClp(tableSlot, block, size)
             : kind == kClh ? tables_.LoadClh(tableSlot, block, size)
                            : tables_.LoadClw(tableSlot, block, size);
    }
    FreeBedBlock(block);
    return ok;
}

int et00fd::SaveClothFile(eClothFile kind, int set, int fileSlot, int tableSlot, bool writeEmpty, int root)
{
    char base[kPathSize];
    char file[kPathSize + 32];
    if (!ModelTool::cTables::ValidSlot(tableSlot) || kind < kClp || kind > kClw || loaded_ == 0 ||
        MakeToolPath(base, sizeof base, loadedId_, root) == 0)
        return 0;
    std::snprintf(file, sizeof file, "%s_%01d_%01d.%s", base, set, fileSlot, kClothExt[kind]);
    cBedWriter out;
    if (out.Open(file) == 0)
        return 0;
    const int wrote = kind == kClp   ? tables_.DumpClp(tableSlot, writeEmpty, out)
                      : kind == kClh ? tables_.DumpClh(tableSlot, writeEmpty, out)
                                     : tables_.DumpClw(tableSlot, writeEmpty, out);
    // A dump that returns 0 makes the whole save report 0; otherwise the result is that of closing
    // the file.
    return wrote != 0 ? out.Close() : 0;
}

// A negative slot switches the wind of all the cloths.
void et00fd::SetWind(int slot, int on)
{
    for (int s = 0; s < ModelTool::kClothSlots; ++s)
        if (slot < 0 || slot == s)
            if (cCloth* c = Cloth(s))
                c->windEnabled = on != 0 ? 1 : 0;
}

int et00fd::WindMute(int slot, int source, eMuteOp op)
{
    cCloth* c = Cloth(slot);
    if (c == nullptr || source < 0 || source >= ModelTool::kWinds)
        return 0;
    // Sources count down from the top bit: source 0 is 0x80000000 and source 3 is 0x10000000. An
    // operation other than set or clear leaves the mask alone, and the return value is the state
    // afterwards.
    const std::uint32_t bit = 1u << (31 - source);
    if (op == kMuteSet)
        c->windMuteMask |= bit;
    else if (op == kMuteClear)
        c->windMuteMask &= ~bit;
    return (c->windMuteMask & bit) != 0 ? 1 : 0;
}

// Frees the waiting block once the manager lists no mesh for the owner. LoadById, Unload and
// ToolStep all try this, as the prune happens elsewhere.
void et00fd::FreeDetachedCol()
{
    if (detachedCol_.data != nullptr && ColMeshManager::HasOwnerMeshes(&colOwner) == 0)
        FreeFile(detachedCol_);
}

void et00fd::ToolStep()
{
    // Runs ahead of the loaded test, because a detached block may still be waiting after Unload,
    // when no model is there.
    FreeDetachedCol();
    if (loaded_ == 0)
        return;
    // The attachment, bone links and copied angles come before UpdateMatrices so that they count
    // in this frame. The cloths are simulated after it, on the updated bones.
    UpdateAttach();
    ApplyBoneLinks(0);
    if (loadedId_ == kAngleCopyId)
        CopyParentAngles();
    UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
    for (int s = 0; s < ModelTool::kClothSlots; ++s)
        if (cCloth* c = Cloth(s)) {
            c->Simulate(1.0f);
            if (clothDraw_ != 0)
                DrawCloth(*c);
        }
    for (int k = 0; k < 2; ++k) {
        scrollOffset_[k] += scrollRate_[k];
        // Taking off the floor wraps the offset in both directions: 1.05 becomes 0.05 and -0.05
        // becomes 0.95. The test below is written as "not less than 1" and so also turns a NaN
        // into 0.
        scrollOffset_[k] -= std::floor(scrollOffset_[k]);
        // The rounding of a tiny negative offset can give 1.
        if (!(scrollOffset_[k] < 1.0f))
            scrollOffset_[k] = 0.0f;
    }
    // A negative mesh index scrolls the whole model, while an index without a mesh scrolls
    // nothing.
    if (scrollMesh_ < 0) {
        SetUvScroll(scrollOffset_[0], scrollOffset_[1]);
    } else if (cModelMesh* mesh = GetMesh(scrollMesh_)) {
        mesh->SetUvScroll(scrollOffset_[0], scrollOffset_[1]);
    }
    // Modes 0 to 2 force that level; any other value puts the two distances back each frame, so
    // edits to them show at once.
    if (lodMode_ >= 0 && lodMode_ <= 2) {
        ForceLodLevel(lodMode_);
    } else {
        SetMeshPairValue(0, lodNear_);
        SetMeshPairValue(1, lodFar_);
    }
    // Comes after the general scroll so that it overrides it on meshes 0 to 2. A bone at x 0.25
    // gives a u offset of 0.75.
    if (scrollSwitch_ != 0 && loadedId_ == kBoneScrollId)
        for (int m = 0; m < kBoneScrollMeshes; ++m) {
            const cModelNode* bone = GetBone(kBoneScrollFirst + m);
            cModelMesh* mesh = GetMesh(m);
            if (bone != nullptr && mesh != nullptr)
                mesh->SetUvScroll(1.0f - bone->translation.x, 1.0f - bone->translation.y);
        }
}

// Each point as a line from its parent's position (or its bone origin).
void et00fd::DrawCloth(const cCloth& cloth)
{
    const ClothPoint* points = cloth.GetPoints();
    for (int i = 0; points != nullptr && i < cloth.GetPointCount(); ++i) {
        const ClothPoint& p = points[i];
        const D3DXVECTOR4& from = p.parentPosition != nullptr ? *p.parentPosition : p.boneOrigin;
        DebugDrawLine(DebugVec3{from.x, from.y, from.z}, DebugVec3{p.position.x, p.position.y, p.position.z},
                      kClothLineColour);
    }
}

// The offsets are kept, so a new rate carries on from the current position. Rates are added once
// per ToolStep, without a time scale.
void et00fd::SetScroll(float rateU, float rateV, int mesh)
{
    scrollRate_[0] = rateU;
    scrollRate_[1] = rateV;
    scrollMesh_ = mesh;
}

void et00fd::CopyParentAngles()
{
    cGameObj* parent = GetAttachParent();
    if (parent == nullptr)
        return;
    for (const cAngleCopy& c : kAngleCopies) {
        const cModelNode* from = parent->GetBone(c.from);
        if (from == nullptr)
            continue;
        // Only x is replaced: with parent bone 22 at 0.5, bones 37, 41 and 45 get 0.5 and keep
        // their y and z. Bones the model lacks are passed over.
        for (int to : c.to)
            if (cModelNode* node = GetBone(to))
                node->rotation.x = from->rotation.x;
    }
}
