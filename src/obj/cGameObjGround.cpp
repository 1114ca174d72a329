// The game object's ground record, its attachment to another object's bone
// and its bone links.

#include "obj/cGameObj.h"

#include "file/ObjectId.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/cObjColOwner.h"

namespace {

constexpr std::uint32_t kLinkedBoneFlags = cModelNode::kLocalLocked | cModelNode::kWorldFixed | cModelNode::kRecomputed;
constexpr std::uint32_t kLinkRestoreFlags = cModelNode::kLocalLocked | cModelNode::kWorldFixed;

// The object a collision mesh owner stands for, or null (room meshes).
cObj* ObjectOfOwner(const cColMeshOwner* owner)
{
    const auto* o = dynamic_cast<const cObjColOwner*>(owner);
    return o != nullptr ? o->GetObject() : nullptr;
}

// The root's local transform under the parent bone.
D3DXMATRIX WorldUnderParent(cModelNode& root)
{
    // The product reads root.local, so it is refreshed first. The root must have a parent here;
    // both callers test for one.
    root.UpdateLocal();
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &root.local, &root.parent->world);
    return m;
}

} // namespace

// ---- ground record

void cGameObj::SetGround(const cColInfo& result)
{
    groundFlag = 1;
    groundObject = ObjectOfOwner(result.GetMeshOwner());
    groundMesh = static_cast<const cHitScr*>(result.GetHitMesh());
    groundFace = result.GetFace();
    groundNormal = result.normal;
    // The number is kept only beside a mesh, because LiveGroundMesh looks the two up as a pair.
    groundMeshNumber = groundMesh != nullptr ? result.meshNumber : kNoMeshNumber;
}

// A null record only raises the flag: the object, mesh, face and normal of the last contact stay
// as they were.
void cGameObj::SetGroundFromContact(const cColInfo* record)
{
    if (record == nullptr) {
        groundFlag = 1;
        return;
    }
    SetGround(*record);
}

// The flag is raised whatever the other object's flag is. The triangle is not copied, since
// RefreshGround rebuilds it from the mesh and face. A null source changes nothing.
int cGameObj::CopyGround(const cGameObj* other)
{
    if (other == nullptr)
        return kNoMeshNumber;
    groundFlag = 1;
    groundObject = other->groundObject;
    groundMesh = other->groundMesh;
    groundNormal = other->groundNormal;
    groundFace = other->groundFace;
    groundMeshNumber = other->groundMeshNumber;
    return groundMeshNumber;
}

// Hands out pointers into this object's own triangle, not copies, so the corners seen through them
// change with the next successful RefreshGround.
void cGameObj::GetGroundTriangle(const D3DXVECTOR3* out[3]) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = &groundTriangle[i];
}

// The object and flag are written before the null test, so a null mesh still records the object
// while the earlier mesh and number remain. The face and normal are left alone either way.
void cGameObj::SetGroundMesh(cObj* object, const cHitScr* mesh)
{
    groundObject = object;
    groundFlag = 1;
    if (mesh == nullptr)
        return;
    groundMesh = mesh;
    groundMeshNumber = mesh->GetNumber();
}

void cGameObj::SetGroundOnMesh(cObjMot* object, const void* meshKey)
{
    if (object == nullptr || meshKey == nullptr)
        return;
    if (const cHitScr* mesh = ColMeshManager::FindByOwner(&object->colOwner, meshKey))
        SetGroundMesh(object, mesh);
}

void cGameObj::ClearGround()
{
    groundFlag = 0;
    groundObject = nullptr;
    groundMesh = nullptr;
    groundFace = kNoFace;
    groundMeshNumber = kNoMeshNumber;
}

// The stored pointer may outlive its mesh, so it is matched with its number against the manager's
// entries before anything is read through it. Callers must go through here rather than dereference
// groundMesh.
cHitScr* cGameObj::LiveGroundMesh() const
{
    if (groundMesh == nullptr || ColMeshManager::HasEntry(groundMeshNumber, groundMesh) == 0)
        return nullptr;
    return const_cast<cHitScr*>(groundMesh);
}

void cGameObj::RefreshGround()
{
    if (groundMesh == nullptr) {
        // Without collision meshes the ground is the plane y = 0, which has
        // no mesh to lose: the flag its owner set stays.
        if (ColMeshManager::GetCount() == 0)
            return;
        ClearGround();
        return;
    }
    const cHitScr* mesh = LiveGroundMesh();
    // A live but disabled mesh leaves the record and the last triangle untouched, so the ground is
    // not lost while the mesh is switched off.
    if (mesh != nullptr && mesh->TestFlags(cHitScrBase::kDisabled))
        return;
    D3DXVECTOR3 corners[3];
    // The sign is tested before the cast: a face of -1 would become 4294967295 as an unsigned
    // index. A lost mesh, a negative face or a failed corner read all drop the whole record.
    if (mesh == nullptr || groundFace < 0 ||
        !mesh->GetWorldFaceVertices(static_cast<std::uint32_t>(groundFace), corners)) {
        ClearGround();
        return;
    }
    for (int i = 0; i < 3; ++i)
        groundTriangle[i] = corners[i];
}


// ---- attachment

int cGameObj::AttachToBone(cGameObj* parent, int bone)
{
    // The bone is looked up before any field is written, so a null parent or an unknown bone
    // returns 0 and leaves an existing attachment intact.
    cModelNode* node = parent != nullptr ? parent->GetBone(bone) : nullptr;
    if (node == nullptr)
        return 0;
    attachParent = parent;
    attachBone = bone;
    attachFlags = 0;
    SetRotationMatrix(parent->RotationMatrix());
    RebuildInverseRotation();
    Root().parent = node;
    // The parent's bones are written by the time the child's phase reads them.
    ObjKeepUpdateOrder(this, parent);
    return 1;
}

// Mode 1 first moves the object to where the parent bone had carried it; other modes only cut the
// link, leaving the position as stored. The world matrix must be computed before root.parent is
// cleared, and the position keeps its own w.
int cGameObj::Detach(int mode)
{
    cModelNode& root = Root();
    if (mode == 1 && root.parent != nullptr) {
        root.world = WorldUnderParent(root);
        Position() = D3DXVECTOR4(root.world._41, root.world._42, root.world._43, Position().w);
        savedPosition = Position();
    }
    root.parent = nullptr;
    attachParent = nullptr;
    attachBone = 0;
    attachFlags = 0;
    return 1;
}

// Unlike Detach with mode 1, this also keeps the orientation. The combined matrix is split: its
// translation becomes the position and the rest becomes the rotation matrix. The angles are then
// zeroed, because the turn they held is already in that matrix and would otherwise count twice.
void cGameObj::DetachKeepWorld()
{
    cModelNode& root = Root();
    if (root.parent != nullptr) {
        D3DXMATRIX m = WorldUnderParent(root);
        Position() = D3DXVECTOR4(m._41, m._42, m._43, Position().w);
        m._41 = m._42 = m._43 = 0.0f;
        SetRotationMatrix(m);
        RebuildInverseRotation();
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    Detach(0);
}

int cGameObj::UpdateAttach()
{
    // The link is cut first and restored only once the node is found again, so every early return
    // leaves the root without a parent bone. Frozen attachments keep attachParent, and can follow
    // again once the flag is cleared.
    Root().parent = nullptr;
    cGameObj* parent = attachParent;
    if ((attachFlags & kAttachFrozen) != 0 || parent == nullptr)
        return 0;
    // A retired parent ends the attachment for good, before its bones or rotation are read.
    if (parent->IsRetired()) {
        Detach(0);
        return 0;
    }
    if (cModelNode* node = attachNode.Get(*parent, attachBone)) {
        Root().parent = node;
        SetRotationMatrix(parent->RotationMatrix());
        RebuildInverseRotation();
        // The move record is copied only when both objects carry kFlagGameObj.
        if ((flags.load() & kFlagGameObj) != 0 && (parent->flags.load() & kFlagGameObj) != 0)
            move.CopyFrom(parent->move);
    }
    return 1;
}

// ---- bone links

int cGameObj::AllocBoneLinks(int n, Hw::cHeap* heap)
{
    if (n <= 0 || heap == nullptr)
        return 0;
    auto* table = static_cast<BoneLink*>(
        heap->Alloc(sizeof(BoneLink) * static_cast<std::size_t>(n), Hw::kObjectAlignment, Hw::kAllocNormal));
    if (table == nullptr)
        return 0;
    // An ownBone of kNoBone marks a free entry; AddBoneLink searches for that value, so the raw
    // heap memory must be filled before the table is used.
    for (int i = 0; i < n; ++i)
        table[i] = BoneLink{kNoBone, kNoBone, nullptr};
    boneLinks = table;
    boneLinkCount = n;
    return 1;
}

// Forgets the table without freeing it; FreeBoneLinks is the call that returns the memory.
void cGameObj::ClearBoneLinks()
{
    boneLinks = nullptr;
    boneLinkCount = 0;
}

void cGameObj::FreeBoneLinks()
{
    if (boneLinks != nullptr)
        Hw::Free(boneLinks);
    ClearBoneLinks();
}

// Takes the first free entry and does not look for an existing link of the same bone. With two
// links for one bone, FindBoneLink returns the lower entry, while ApplyBoneLinksFrom copies both
// in table order, so the later one shows. A full table prints a message and returns null.
cGameObj::BoneLink* cGameObj::AddBoneLink(int ownBone, int parentBone, cGameObj* source)
{
    for (int i = 0; i < boneLinkCount; ++i) {
        if (boneLinks[i].ownBone == kNoBone) {
            boneLinks[i] = BoneLink{ownBone, parentBone, source};
            return &boneLinks[i];
        }
    }
    char name[16] = "";
    MakeObjectName(name, sizeof name, static_cast<int>(objId));
    HwDebugPrint("[cGameObj] %s: no free bone link for bone %d\n", name, ownBone);
    return nullptr;
}

cGameObj::BoneLink* cGameObj::FindBoneLink(int ownBone) const
{
    for (int i = 0; i < boneLinkCount; ++i)
        if (boneLinks[i].ownBone == ownBone)
            return &boneLinks[i];
    return nullptr;
}

int cGameObj::GetLinkedParentBone(int ownBone) const
{
    const BoneLink* link = FindBoneLink(ownBone);
    return link != nullptr ? link->parentBone : kNoBone;
}

void cGameObj::RemoveBoneLink(int ownBone, int restore)
{
    BoneLink* link = FindBoneLink(ownBone);
    if (link == nullptr)
        return;
    *link = BoneLink{kNoBone, kNoBone, nullptr};
    // With restore 0 the bone keeps its lock flags, and so stays marked as locked and fixed after
    // the link is gone.
    if (restore == 0)
        return;
    if (cModelNode* node = GetBone(ownBone))
        node->flags &= ~kLinkRestoreFlags;
}

// The value is passed through unchanged, attached or not; it does not report whether a bone was
// copied.
int cGameObj::ApplyBoneLinks(int value)
{
    return IsAttached() ? ApplyBoneLinksFrom(*attachParent, value) : value;
}

int cGameObj::ApplyBoneLinksFrom(cGameObj& holder, int value)
{
    // With no node marked, the clear after the copies touches only the
    // linked bones: they are cleared in the loop.
    const bool marked = UpdateMarkedBones() != 0;
    // With nothing marked, a linked bone leaves the loop with kLocalLocked and kWorldFixed set,
    // and kDirty and kRecomputed off. With nodes marked, nothing is masked out here and
    // ClearBoneDirty follows the loop.
    const std::uint32_t cleared = marked ? 0u : cModelNode::kDirty | cModelNode::kRecomputed;
    bool applied = false;
    for (int i = 0; i < boneLinkCount; ++i) {
        BoneLink& link = boneLinks[i];
        const std::int32_t own = link.ownBone, parent = link.parentBone;
        if (own == kNoBone || parent == kNoBone)
            continue;
        // A link without its own source reads from the holder, so one table can mix bones of
        // several objects.
        cGameObj* source = link.source != nullptr ? link.source : &holder;
        const cModelNode* from = link.from.Get(*source, parent);
        cModelNode* to = link.to.Get(*this, own);
        if (from == nullptr || to == nullptr)
            continue;
        to->world = from->world;
        to->translation = from->translation;
        to->rotation = from->rotation;
        to->scale = from->scale;
        to->flags = (to->flags | kLinkedBoneFlags) & ~cleared;
        applied = true;
    }
    if (applied && marked)
        ClearBoneDirty();
    return value;
}
