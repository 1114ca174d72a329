/*
 * Builds a model from its file data into a mesh list and a bone list, poses the bones and produces
 * the matrices that skin the meshes. Setup binds the data, then builds meshes, bones, bounds and
 * matrix arrays in that order; Release frees them. In a frame, UpdateMatrices turns the bones'
 * local parts into world matrices from the root outward, and UpdateBoneMatrices joins those with
 * the inverse bind matrices. Parents stand before their children in the bone array, and the single
 * forward passes rest on that.
 */
#include "model/cModel.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwFloat4.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwModelHeap.h"
#include "model/cModelBuildContext.h"
#include "model/cModelMesh.h"
#include "model/node/AffineProduct.h"
#include "model/node/BoneNodePool.h"
#include "platform/math/D3DXMathInline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// A model without bones still gets this many identity matrices, so boneMatrices_ is not null after
// a successful Setup.
constexpr int kNoBoneMatrices = 2;
constexpr std::uint32_t kBoneMarks = cModelNode::kDirty | cModelNode::kRecomputed;

// The bone stamps handed out (models are built on several workers).
std::atomic<std::uint64_t> gModelBonesStamps{0};

std::uint64_t NextBonesStamp()
{
    // Adding one to the fetched value makes the first stamp 1. Relaxed order is enough because
    // only the uniqueness of the number matters, not what other memory a thread sees.
    return gModelBonesStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }

} // namespace

cModel::cModel()
{
    D3DXMatrixIdentity(&rotation_);
    inverseRotation_ = rotation_;
    rootWorldCopy_ = rotation_;
    centreNode_ = &root_;
    bonesStamp_ = NextBonesStamp();
}

cModel::~cModel()
{
    Release();
}

// Set-up ---------------------------------------------------------------------

int cModel::Setup(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
                  const cModelBuildContext& context)
{
    released_ = 0;
    // The bone map changes with the file.
    bonesStamp_ = NextBonesStamp();
    // A failed step returns 0 and leaves what was built so far with the model; Release, which the
    // destructor also calls, frees it.
    if (!reader_.Bind(wmb, wmbSize) || !textureBank_.Bind(wtb, wtbSize))
        return 0;
    if (!BuildMeshes(context) || !BuildBones(context))
        return 0;
    // The bounds are taken from the built meshes and measured from bone 0 if there is one, so both
    // builds must come first.
    ComputeBounds(D3DXVECTOR3(1.0f, 1.0f, 1.0f));
    const std::size_t matrices = boneCount_ != 0 ? static_cast<std::size_t>(boneCount_) : kNoBoneMatrices;
    boneMatrices_ = new (Hw::ModelHeap()) D3DXMATRIX[matrices];
    if (boneMatrices_ == nullptr)
        return 0;
    for (std::size_t i = 0; i < matrices; ++i)
        D3DXMatrixIdentity(&boneMatrices_[i]);
    if (boneCount_ == 0)
        return 1;
    inverseBinds_ = new (Hw::ModelHeap()) D3DXMATRIX[static_cast<std::size_t>(boneCount_)];
    if (inverseBinds_ == nullptr)
        return 0;
    for (int i = 0; i < boneCount_; ++i) {
        D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
        reader_.GetAbsoluteBindPos(&p, i);
        // The bind pose is treated as translation only, so its inverse is the negated position: a
        // bone bound at (0, 3, 0) gets a move of (0, -3, 0).
        D3DXMatrixTranslation(&inverseBinds_[i], -p.x, -p.y, -p.z);
    }
    localBases_ = new (Hw::ModelHeap()) cLocalBasis[static_cast<std::size_t>(boneCount_)];
    // A failed allocation is tolerated here: the array is only a cache, and UpdateBoneLocal builds
    // each matrix in full when it is null.
    if (localBases_ != nullptr)
        for (int i = 0; i < boneCount_; ++i) {
            localBases_[i].valid = false;
            localBases_[i].sinesValid = false;
        }
    SetCenterBone(0);
    return 1;
}

// Builds the bones alone, without meshes, textures, bounds or skinning matrices. On a fresh model
// UpdateMatrices works as usual afterwards, while UpdateBoneMatrices returns 0 because
// boneMatrices_ is null.
int cModel::SetupSkeleton(const void* wmb, std::size_t wmbSize, const cModelBuildContext& context)
{
    released_ = 0;
    bonesStamp_ = NextBonesStamp();
    if (!reader_.Bind(wmb, wmbSize) || !BuildBones(context))
        return 0;
    SetCenterBone(0);
    return 1;
}

// Meshes in file order; a mesh that fails to build stays linked (and
// counted) for Release.
int cModel::BuildMeshes(const cModelBuildContext& context)
{
    const int count = reader_.GetMeshCount();
    if (count <= 0)
        return 0;
    // Asking for the whole count first turns down a model that does not fit before any mesh is
    // taken.
    if (!context.CanTakeMeshes(static_cast<std::size_t>(count)))
        return 0;
    meshCount_ = count;
    meshes_ = context.AllocMeshArray(static_cast<std::size_t>(count));
    if (meshes_ == nullptr)
        return 0;
    // meshCount_ already covers the whole file, so entries not filled yet must read as null;
    // ForEachMesh and ComputeBounds skip them if the build stops early.
    std::fill_n(meshes_, count, nullptr);
    cModelMesh* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        cModelMesh* mesh = context.TakeMesh();
        if (mesh == nullptr)
            return 0;
        if (previous != nullptr)
            previous->SetNext(mesh);
        else
            meshHead_ = mesh;
        previous = mesh;
        mesh->SetDrawLayer(drawLayer_);
        meshes_[i] = mesh;
        if (!mesh->Build(reader_, i)) {
            HwDebugPrint("[cModel] mesh %d of %d did not build\n", i, count);
            return 0;
        }
        mesh->SetEnvironmentWord(&environmentIndex_);
        mesh->BindTextures(textureBank_);
    }
    return 1;
}

// Bone index j is the j-th present id; the walk ends at the last 12-bit id.
int cModel::BuildBones(const cModelBuildContext& context)
{
    bonesStamp_ = NextBonesStamp();
    boneMarks_ = 1;
    const int count = reader_.GetBoneCount();
    if (count == 0)
        return 1;
    if (!context.CanTakeNodes(static_cast<std::size_t>(count)))
        return 0;
    bones_ = context.AllocBoneArray(static_cast<std::size_t>(count));
    if (bones_ == nullptr)
        return 0;
    std::fill_n(bones_, count, nullptr);
    cModelNode* previous = &root_;
    int made = 0;
    for (int id = 0; made < count && id < static_cast<int>(cWmbReader::kMaxBones); ++id) {
        // Ids are tried in rising order and kept when their index is the next one due. With ids 0,
        // 3 and 7 present the indices are 0, 1 and 2, so ids 1 and 2 are passed over while made is
        // 1.
        if (reader_.FindBoneIndex(id) != made)
            continue;
        cModelNode* node = context.TakeNode();
        if (node == nullptr)
            return 0;
        previous->next = node;
        previous = node;
        const int parent = reader_.GetParentIndex(made);
        // A parent that is missing or not built yet is replaced by the root. This keeps each
        // parent ahead of its children in bones_, which lets UpdateMatrices and UpdateDirtyBones
        // finish in one forward pass.
        node->parent = parent < 0 || parent >= made ? &root_ : bones_[parent];
        if (reader_.GetRotationOrders() != nullptr)
            node->order = reader_.GetRotationOrder(made);
        bones_[made] = node;
        // The count grows with each stored node, so after an early return it covers only filled
        // entries and the loops over bones_ need no null check.
        boneCount_ = made + 1;
        lastBoneId_ = id;
        ++made;
        // ResetBonePose looks the node up by id and writes its boneId, so the node has to be
        // stored and counted before this call.
        ResetBonePose(id);
    }
    if (made < count) {
        HwDebugPrint("[cModel] the bone-id map names %d of %d bones\n", made, count);
        return 0;
    }
    return 1;
}

void cModel::ReleaseMeshes()
{
    FreeMeshList(meshHead_);
    meshHead_ = nullptr;
    // The array only points at the meshes; freeing the list has already dealt with the meshes
    // themselves.
    cModelBuildContext::FreeMeshArray(meshes_);
    meshes_ = nullptr;
    meshCount_ = 0;
}

void cModel::ReleaseBones()
{
    // The list is freed from the node after the root, because the root is a member of the model.
    FreeNodeList(root_.next);
    root_.next = nullptr;
    cModelBuildContext::FreeBoneArray(bones_);
    bones_ = nullptr;
    boneCount_ = 0;
    // centreNode_ may point at one of the nodes just freed, so it goes back to the root.
    centreNode_ = &root_;
    bonesStamp_ = NextBonesStamp();
}

// Pointers and counts are reset as their memory is freed, so the destructor's call after an
// explicit Release does not free anything a second time.
void cModel::Release()
{
    released_ = 1;
    frameBones_ = frameRoot_ = nullptr;
    frameBoneCount_ = 0;
    ReleasePalettes();
    ReleaseMeshes();
    ReleaseBones();
    reader_.Clear();
    textureBank_.Unbind();
    altTextureBank_.Unbind();
    Hw::Free(boneMatrices_);
    Hw::Free(inverseBinds_);
    Hw::Free(localBases_);
    boneMatrices_ = nullptr;
    inverseBinds_ = nullptr;
    localBases_ = nullptr;
}

// Bones ---------------------------------------------------------------------

int cModel::GetBoneIdAt(int index) const
{
    const cModelNode* node = GetBoneAt(index);
    return node != nullptr ? node->boneId : -1;
}

int cModel::GetBoneIndex(int id) const
{
    return reader_.FindBoneIndex(id);
}

int cModel::HasBone(int id) const
{
    // The id -1 is accepted without asking the map; other negative ids give 0.
    return id == -1 || (id >= 0 && reader_.FindBoneIndex(id) != cWmbReader::kAbsentBone) ? 1 : 0;
}

// Gives one past the last index whose id is within the limit. BuildBones stores bones by rising
// id, so this equals the number of such bones.
int cModel::CountLowBones() const
{
    int count = 0;
    for (int i = 0; i < boneCount_; ++i)
        if (bones_[i]->boneId <= kLowBoneIdLimit)
            count = i + 1;
    return count;
}

int cModel::GetLastLowBoneId() const
{
    const int n = CountLowBones();
    // With no such bone the result is 0, which a caller cannot tell from bone id 0.
    return n != 0 ? bones_[n - 1]->boneId : 0;
}

void cModel::ResetPose()
{
    for (int i = 0; i < boneCount_; ++i)
        ResetBonePose(bones_[i]->boneId);
}

// Puts the local parts back to the bind offset, no turn and unit scale. Flags, rotation order and
// matrices are not touched, so the pose shows only after the next matrix update.
int cModel::ResetBonePose(int id)
{
    cModelNode* node = NodeOfId(id);
    if (node == nullptr)
        return 0;
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
    if (id >= 0)
        reader_.GetRelativeBindPos(&p, id);
    node->translation = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    node->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    node->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f);
    node->boneId = id;
    return 1;
}

void cModel::GetBindPosition(D3DXVECTOR4* out, int id) const
{
    const cModelNode* node = NodeOfId(id);
    if (out == nullptr || node == nullptr)
        return;
    D3DXVECTOR4 sum(0.0f, 0.0f, 0.0f, 1.0f);
    // The offsets up the parent chain simply add, as the bind pose is handled without rotation: a
    // bone at (0, 1, 0) under one at (0, 2, 0) gives (0, 3, 0). The walk ends at the first node
    // with a negative id, and w stays 1.
    for (const cModelNode* n = node; n != nullptr && n->boneId >= 0; n = n->parent) {
        D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
        reader_.GetRelativeBindPos(&p, n->boneId);
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    *out = sum;
}

void cModel::GetRelativeBindPos(D3DXVECTOR4* out, int id) const
{
    if (out != nullptr && id >= 0)
        reader_.GetRelativeBindPos(out, id);
}

void cModel::GetInverseBindMatrix(D3DXMATRIX* out, int id) const
{
    const int index = id >= 0 ? reader_.FindBoneIndex(id) : cWmbReader::kAbsentBone;
    // For an absent bone or a model without inverse binds, out keeps its old content, so a caller
    // that needs a defined result fills it beforehand.
    if (out != nullptr && inverseBinds_ != nullptr && index >= 0 && index < boneCount_)
        *out = inverseBinds_[index];
}

void cModel::SetAllBoneFlags(std::uint32_t bits)
{
    for (int i = 0; i < boneCount_; ++i)
        bones_[i]->flags |= bits;
    if ((bits & kBoneMarks) != 0)
        boneMarks_ = 1;
}

void cModel::ClearAllBoneFlags(std::uint32_t bits)
{
    for (int i = 0; i < boneCount_; ++i)
        bones_[i]->flags &= ~bits;
    // The summary word drops only when both marks are cleared together; clearing one of them may
    // leave the other set on some bone.
    if ((bits & kBoneMarks) == kBoneMarks)
        boneMarks_ = 0;
}

D3DXVECTOR4 cModel::AbsoluteBindOf(const cModelNode* node) const
{
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
    reader_.GetAbsoluteBindPos(&p, reader_.FindBoneIndex(node->boneId));
    return p;
}

// boundsCentre_ is stored relative to centreNode_, so a change first adds the old bone's bind
// position back and then takes off the new one's. With a model-space centre at height 5 and the
// old bone at 3, the stored height is 2; moving to a bone at 4 gives 2 + 3 - 4 = 1. A negative or
// absent id leaves the centre in model space, measured from the root.
void cModel::SetCenterBone(int id)
{
    if (centreNode_ != &root_ && centreNode_ != nullptr) {
        const D3DXVECTOR4 p = AbsoluteBindOf(centreNode_);
        boundsCentre_ += Xyz(p);
        centreNode_ = &root_;
    }
    if (id < 0)
        return;
    cModelNode* node = NodeOfId(id);
    if (node == nullptr || node == &root_)
        return;
    centreNode_ = node;
    boundsCentre_ -= Xyz(AbsoluteBindOf(node));
}

cModelNode* cModel::GetDepthKeyNode()
{
    cModelNode* node = NodeOfId(depthKeyBone_);
    // Falling back to the root means callers always get a node.
    return node != nullptr ? node : &root_;
}

// Matrices ------------------------------------------------------------------

namespace {

// Bit for bit the same matrices (as memcmp, without the call).
bool SameBits(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    std::uint32_t wa[16], wb[16];
    static_assert(sizeof wa == sizeof a);
    std::memcpy(wa, &a, sizeof wa);
    std::memcpy(wb, &b, sizeof wb);
    // Comparing bits instead of floats makes 0 and -0 differ and lets a NaN equal itself, so an
    // unchanged matrix is recognised whatever it holds.
    std::uint32_t diff = 0;
    for (int i = 0; i < 16; ++i)
        diff |= wa[i] ^ wb[i];
    return diff == 0;
}

} // namespace

// Takes the inverse at once if it is not ready, so that later readers need not do the work or wait
// for it.
void cModel::RebuildInverseRotation()
{
    RebuildInverseRotationOnRead();
    if (inverseState_.load(std::memory_order_relaxed) != kInverseReady)
        SettleInverseRotation();
}

void cModel::RebuildInverseRotationOnRead()
{
    // The inverse belongs to the copy in invertedRotation_; while rotation_ matches that copy bit
    // for bit, the present state, pending or ready, still holds.
    if (inverseKnown_ && SameBits(rotation_, invertedRotation_))
        return;
    // The copy must be in place before the pending state is published, because
    // SettleInverseRotation inverts the copy and not rotation_. The copy itself is not guarded, so
    // no thread may be settling the inverse while this runs.
    invertedRotation_ = rotation_;
    inverseKnown_ = true;
    inverseState_.store(kInversePending, std::memory_order_release);
}

void cModel::SettleInverseRotation() const
{
    std::uint8_t expected = kInversePending;
    // One thread moves the state from pending to taking and does the inversion. Its release store
    // of ready pairs with the acquire load in the loop, so waiting threads see the finished
    // matrix. If the state is ready already, the exchange fails and the loop ends at once.
    if (inverseState_.compare_exchange_strong(expected, kInverseTaking, std::memory_order_acquire)) {
        MatrixInverse(&inverseRotation_, invertedRotation_);
        inverseState_.store(kInverseReady, std::memory_order_release);
        return;
    }
    // Another reader is taking it.
    while (inverseState_.load(std::memory_order_acquire) != kInverseReady)
        std::this_thread::yield();
}

void cModel::UpdateRotationMatrix()
{
    D3DXMATRIX delta;
    MatrixRotationEuler(&delta, Xyz(root_.rotation), root_.order);
    // delta stands on the left, so with row vectors it acts before the rotation gathered so far.
    D3DXMatrixMultiply(&rotation_, &delta, &rotation_);
    RebuildInverseRotation();
    // The angles are now part of rotation_; left in place, they would be added again by the next
    // call.
    root_.rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// The heart of the model's frame:
//  in:    the root's transform parts and rotation matrix, each bone's local
//         parts (written by motions), the parents;
//  out:   every node's local and world matrix, the root's accumulated scale;
//         matrices valid = 1.
void cModel::UpdateMatrices()
{
    root_.UpdateLocal();
    if (root_.parent != nullptr) {
        root_.UpdateWorld();
    } else if ((root_.flags & cModelNode::kWorldFixed) == 0) {
        // The product also turns the translation row, so the root's own position is written back
        // over it. rotation_ therefore turns the model in place instead of swinging it around the
        // origin.
        root_.world = ModelNode::AffineMultiply(root_.local, rotation_);
        root_.world._41 = root_.translation.x;
        root_.world._42 = root_.translation.y;
        root_.world._43 = root_.translation.z;
    }
    root_.accumulatedScale = root_.scale;
    for (int i = 0; i < boneCount_; ++i) {
        // Locked and fixed bones (a weapon piece's others, linked bones)
        // cost no call.
        cModelNode& node = *bones_[i];
        // A locked local matrix is kept but still goes into a new world matrix. A fixed world
        // matrix is left alone even when the local one was rebuilt.
        const bool built = (node.flags & cModelNode::kLocalLocked) == 0;
        if (built)
            UpdateBoneLocal(i);
        if ((node.flags & cModelNode::kWorldFixed) != 0)
            continue;
        if (built)
            node.UpdateBuiltWorld();
        else
            node.UpdateWorld();
    }
    matricesValid_ = 1;
}

// The local matrix is a function of the parts alone: rows 0..2 are the
// scaled rotation (fourth column 0), row 3 the translation and 1. Most bones
// keep their angles from one frame to the next, so the sines, cosines and
// products are redone only for the bones whose angles, order or scale moved.
void cModel::UpdateBoneLocal(int i)
{
    cModelNode& node = *bones_[i];
    if (localBases_ == nullptr || (node.flags & cModelNode::kLocalLocked) != 0) {
        node.UpdateLocal();
        return;
    }
    cLocalBasis& basis = localBases_[i];
    // Compared straight from the node: a copy on the stack first would be
    // read back across two stores, which the processor cannot forward.
    if (basis.valid && std::memcmp(&node.rotation.x, basis.parts.rotation, sizeof basis.parts.rotation) == 0 &&
        std::memcmp(&node.scale.x, basis.parts.scale, sizeof basis.parts.scale) == 0 &&
        node.order == basis.parts.order) {
        // Translation is not part of the comparison because the cached rows do not depend on it: a
        // bone that only moved reuses them and gets a new last row.
        std::memcpy(&node.local.m[0][0], basis.rows, sizeof basis.rows);
        // One store for the row, which the world product reads whole.
        const Hw::Float4 place{node.translation.x, node.translation.y, node.translation.z, 1.0f};
        std::memcpy(node.local.m[3], &place, sizeof place);
        return;
    }
    // Motions often turn a bone about one axis: the sine and cosine of an
    // angle that did not move are taken from the last build.
    const float angles[3] = {node.rotation.x, node.rotation.y, node.rotation.z};
    // A NaN or infinite angle takes the node's own full build and bypasses the kept sines.
    if (std::isfinite(angles[0]) && std::isfinite(angles[1]) && std::isfinite(angles[2])) {
        for (int k = 0; k < 3; ++k) {
            const bool kept = basis.sinesValid && std::memcmp(&angles[k], &basis.parts.rotation[k], sizeof angles[k]) == 0;
            // Only an axis that moved costs a sine and cosine: going from (0, 0.5, 0) to (0, 0.6,
            // 0) redoes y alone. A zero angle stores nothing, so its entries may date from an
            // older angle. MatrixRotationEulerSinCos is given the angles too and must not depend
            // on those entries.
            if (!kept && angles[k] != 0.0f) {
                basis.cosines[k] = std::cos(angles[k]);
                basis.sines[k] = std::sin(angles[k]);
            }
        }
        MatrixRotationEulerSinCos(&node.local, Xyz(node.rotation), basis.sines, basis.cosines, node.order);
        node.ScaleAndPlaceLocal();
        basis.sinesValid = true;
    } else {
        node.UpdateLocal();
        // The parts saved below will hold angles whose sines were not taken, so the next build has
        // to compute its sines afresh.
        basis.sinesValid = false;
    }
    const cLocalParts parts{{node.rotation.x, node.rotation.y, node.rotation.z},
                            {node.scale.x, node.scale.y, node.scale.z},
                            node.order};
    // The parts are replaced only after the build, because the loop above compares the new angles
    // with the previous ones.
    basis.parts = parts;
    std::memcpy(basis.rows, &node.local.m[0][0], sizeof basis.rows);
    basis.valid = true;
}

int cModel::UpdateDirtyBones()
{
    // Most frames mark nothing: with no node dirty or recomputed (bone
    // parents are nodes of this model) the walk below changes nothing.
    std::uint32_t seen = root_.flags & kBoneMarks;
    // The root may hang from a node that is not among this model's bones; if that node was
    // recomputed, the change has to reach this model as well.
    if (root_.parent != nullptr)
        seen |= root_.parent->flags & cModelNode::kRecomputed;
    std::uint32_t bones = 0;
    for (int i = 0; i < boneCount_; ++i)
        bones |= bones_[i]->flags & kBoneMarks;
    // The walk below leaves recomputed marks behind.
    boneMarks_ = bones != 0 || (seen != 0 && boneCount_ != 0) ? 1 : 0;
    if ((seen | bones) == 0)
        return 0;
    const auto visit = [](cModelNode* n) {
        const bool parentDone = n->parent != nullptr && (n->parent->flags & cModelNode::kRecomputed) != 0;
        // A dirty node is rebuilt on each call until its mark is cleared, while a clean one
        // follows a recomputed parent once. With bone 2 dirty, its child 5 and grandchild 9 are
        // rebuilt in the same pass, since the mark left on each is seen by the next.
        if ((n->flags & cModelNode::kDirty) != 0 || (parentDone && (n->flags & cModelNode::kRecomputed) == 0)) {
            n->UpdateWorld();
            n->flags |= cModelNode::kRecomputed;
        }
    };
    // The root goes first so that its recomputed mark is there when its children are visited.
    visit(&root_);
    for (int i = 0; i < boneCount_; ++i)
        visit(bones_[i]);
    return 1;
}

void cModel::ClearBoneDirty()
{
    // Clearing ends a round of UpdateDirtyBones. A recomputed mark left on a child would keep it
    // from following its parent in the next round.
    root_.flags &= ~kBoneMarks;
    ClearAllBoneFlags(kBoneMarks);
}

// Shifts the world matrices only. The local parts stay as they are, so the next UpdateMatrices
// overwrites the shift on nodes whose world matrix is not fixed.
void cModel::TranslateAll(const D3DXVECTOR3& v)
{
    const auto move = [&v](cModelNode* n) {
        n->world._41 += v.x;
        n->world._42 += v.y;
        n->world._43 += v.z;
    };
    move(&root_);
    for (int i = 0; i < boneCount_; ++i)
        move(bones_[i]);
}

void cModel::SavePrevMatrices()
{
    if (keepPrevious_ == 0)
        return;
    root_.SavePrevious();
    for (int i = 0; i < boneCount_; ++i)
        bones_[i]->SavePrevious();
}

void cModel::SavePrevRootAndBone()
{
    if (keepPrevRoot_ == 0)
        return;
    root_.SavePrevious();
    // A negative id means that only the root is saved.
    if (keepPrevBoneId_ >= 0)
        if (cModelNode* node = NodeOfId(keepPrevBoneId_))
            node->SavePrevious();
}

void cModel::SetKeepPrevRootAndBone(int on, int id)
{
    keepPrevRoot_ = on;
    keepPrevBoneId_ = id;
    // Saving at once keeps a state from some earlier time out of the first frame after switching
    // on. With on at 0 this call does nothing.
    SavePrevRootAndBone();
}

namespace {

// out[i] = inverse[i] x world of bones[i], also into copy[i] when given.
template <D3DXMATRIX (*Multiply)(const D3DXMATRIX&, const D3DXMATRIX&)>
[[gnu::always_inline]] inline void SkinBones(D3DXMATRIX* out, D3DXMATRIX* copy, const D3DXMATRIX* inverse,
                                             cModelNode* const* bones, int count)
{
    // The product goes out through a vector: copied as a matrix object it
    // took two extra stores to the stack a bone.
    using Lanes = float __attribute__((vector_size(sizeof(D3DXMATRIX))));
    for (int i = 0; i < count; ++i) {
        // With row vectors the inverse bind acts first and takes a vertex into the bone's space,
        // then the world matrix takes it out. For a bone bound at (0, 3, 0), a vertex at (0, 4, 0)
        // becomes (0, 1, 0); with the bone now unturned at (0, 5, 0) it ends at (0, 6, 0).
        const D3DXMATRIX m = Multiply(inverse[i], bones[i]->world);
        Lanes r;
        __builtin_memcpy(&r, &m, sizeof r);
        __builtin_memcpy(&out[i], &r, sizeof r);
        if (copy != nullptr)
            __builtin_memcpy(&copy[i], &r, sizeof r);
    }
}

using SkinFunc = void (*)(D3DXMATRIX*, D3DXMATRIX*, const D3DXMATRIX*, cModelNode* const*, int);

#if defined(__x86_64__) || defined(__i386__)
// The same loop built for wider registers, chosen once by what the
// processor has; every form gives the same bits.
[[gnu::target("avx512f")]] void SkinBonesAvx512(D3DXMATRIX* out, D3DXMATRIX* copy, const D3DXMATRIX* inverse,
                                                 cModelNode* const* bones, int count)
{
    // SkinBones is forced inline so that its loop is built with this function's target and can use
    // the wider registers.
    SkinBones<MatrixMultiplyWide>(out, copy, inverse, bones, count);
}

[[gnu::target("avx")]] void SkinBonesAvx(D3DXMATRIX* out, D3DXMATRIX* copy, const D3DXMATRIX* inverse,
                                          cModelNode* const* bones, int count)
{
    SkinBones<MatrixMultiplyInline>(out, copy, inverse, bones, count);
}
#endif

SkinFunc ChooseSkinning()
{
#if defined(__x86_64__) || defined(__i386__)
    // The widest form is tested first: a processor with AVX-512 also has AVX, so in the other
    // order this form would not be chosen.
    if (__builtin_cpu_supports("avx512f"))
        return SkinBonesAvx512;
    if (__builtin_cpu_supports("avx"))
        return SkinBonesAvx;
#endif
    return [](D3DXMATRIX* out, D3DXMATRIX* copy, const D3DXMATRIX* inverse, cModelNode* const* bones, int count) {
        SkinBones<MatrixMultiplyInline>(out, copy, inverse, bones, count);
    };
}

} // namespace

// Reads the bones' world matrices, so UpdateMatrices or UpdateDirtyBones has to run before it.
// frameCopy may be null; otherwise it needs room for boneCount_ matrices.
int cModel::UpdateBoneMatrices(D3DXMATRIX* frameCopy)
{
    if (boneMatrices_ == nullptr)
        return 0;
    if (inverseBinds_ == nullptr) {
        // Nothing is skinned here, and boneMatrices_ keeps its content. For a model without bones
        // the length is 0, so frameCopy is not written.
        if (frameCopy != nullptr)
            std::copy_n(boneMatrices_, boneCount_, frameCopy);
        return 1;
    }
    // The choice is made on the first call and then shared by all models.
    static const SkinFunc skin = ChooseSkinning();
    skin(boneMatrices_, frameCopy, inverseBinds_, bones_, boneCount_);
    return 1;
}

// Bounds --------------------------------------------------------------------

namespace {

// The horizontal radius is the half diagonal in x and z, and the full radius adds y: half sizes
// (3, 12, 4) give 5 and 13.
void SetRadii(const D3DXVECTOR3& half, float* horizontal, float* radius)
{
    *horizontal = std::sqrt(half.z * half.z + half.x * half.x);
    *radius = std::sqrt(*horizontal * *horizontal + half.y * half.y);
}

} // namespace

int cModel::ComputeBounds(const D3DXVECTOR3& scale)
{
    if (meshCount_ == 0 || meshes_ == nullptr)
        return 0;
    // Starting from infinities lets the first mesh set both corners. Corner 0 feeds the maximum
    // and corner 1 the minimum.
    D3DXVECTOR3 hi(-HUGE_VALF, -HUGE_VALF, -HUGE_VALF), lo(HUGE_VALF, HUGE_VALF, HUGE_VALF);
    for (int i = 0; i < meshCount_; ++i) {
        if (meshes_[i] == nullptr)
            continue;
        const D3DXVECTOR3& a = meshes_[i]->GetBoxCorner0();
        const D3DXVECTOR3& b = meshes_[i]->GetBoxCorner1();
        hi = D3DXVECTOR3(std::max(hi.x, a.x), std::max(hi.y, a.y), std::max(hi.z, a.z));
        lo = D3DXVECTOR3(std::min(lo.x, b.x), std::min(lo.y, b.y), std::min(lo.z, b.z));
    }
    if (boneCount_ != 0) {
        if (cModelNode* node = NodeOfId(0); node != nullptr && node != &root_) {
            D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
            reader_.GetAbsoluteBindPos(&p, 0);
            // The bind position is taken off before scaling, so the scale acts about bone 0 and
            // not about the model's origin.
            hi -= Xyz(p);
            lo -= Xyz(p);
            // The centre computed below is relative to this bone, and centreNode_ has to say so:
            // SetCenterBone adds that bone's position back before it moves on.
            centreNode_ = node;
        }
    }
    boundsMax_ = D3DXVECTOR3(hi.x * scale.x, hi.y * scale.y, hi.z * scale.z);
    boundsMin_ = D3DXVECTOR3(lo.x * scale.x, lo.y * scale.y, lo.z * scale.z);
    boundsCentre_ = (boundsMax_ + boundsMin_) * 0.5f;
    const D3DXVECTOR3 half(std::fabs(boundsMax_.x - boundsMin_.x) * 0.5f, std::fabs(boundsMax_.y - boundsMin_.y) * 0.5f,
                           std::fabs(boundsMax_.z - boundsMin_.z) * 0.5f);
    SetRadii(half, &horizontalRadius_, &radius_);
    return 1;
}

int cModel::SetBoundsCube(float half)
{
    if (meshCount_ == 0)
        return 0;
    boundsMax_ = D3DXVECTOR3(half, half, half);
    boundsMin_ = -boundsMax_;
    boundsCentre_ = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    // These are the half diagonals of a square and of a cube: a half size of 2 gives about 2.83
    // and 3.46. A negative half still yields positive radii.
    horizontalRadius_ = std::sqrt(2.0f) * std::fabs(half);
    radius_ = std::sqrt(3.0f) * std::fabs(half);
    return 1;
}

void cModel::ExpandBounds(float factor)
{
    // The radii use the farthest extent from the origin of the bounds, not from the box centre,
    // and are taken before the corners move. With corners (3, 1, 4) and (-1, -1, -2) and factor 2,
    // e is (3, 1, 4) and the horizontal radius 10, while the box grows about (1, 0, 1) to (5, 2,
    // 7) and (-3, -2, -5).
    const D3DXVECTOR3 e(std::max(std::fabs(boundsMax_.x), std::fabs(boundsMin_.x)),
                        std::max(std::fabs(boundsMax_.y), std::fabs(boundsMin_.y)),
                        std::max(std::fabs(boundsMax_.z), std::fabs(boundsMin_.z)));
    horizontalRadius_ = std::sqrt(e.z * e.z + e.x * e.x) * factor;
    radius_ = std::sqrt(e.z * e.z + e.x * e.x + e.y * e.y) * factor;
    const D3DXVECTOR3 centre = (boundsMax_ + boundsMin_) * 0.5f;
    boundsMax_ = centre + (boundsMax_ - centre) * factor;
    boundsMin_ = centre + (boundsMin_ - centre) * factor;
}

void cModel::ExpandBoundsByScale()
{
    // The largest axis is used for the whole box, so an uneven scale is still covered. The corners
    // are changed in place, so repeated calls multiply up.
    ExpandBounds(std::max({root_.scale.x, root_.scale.y, root_.scale.z}));
}

// Meshes --------------------------------------------------------------------

template <typename F>
void cModel::ForEachMesh(F&& f) const
{
    // Both checks matter after a failed build: the array may be missing, or hold nulls from the
    // mesh where the build stopped.
    if (meshes_ == nullptr)
        return;
    for (int i = 0; i < meshCount_; ++i)
        if (meshes_[i] != nullptr)
            f(*meshes_[i]);
}

template <typename F>
void cModel::ForEachNamed(const char* text, F&& f) const
{
    // Matches text anywhere in the name, with case, so "arm" also finds "forearm". A null text
    // matches no mesh.
    ForEachMesh([&](cModelMesh& m) {
        if (text != nullptr && std::strstr(m.GetNameText(), text) != nullptr)
            f(m);
    });
}

cModelMesh* cModel::GetMesh(int n) const
{
    return meshes_ != nullptr && n >= 0 && n < meshCount_ ? meshes_[n] : nullptr;
}

cModelMesh* cModel::FindMesh(const char* name) const
{
    cModelMesh* found = nullptr;
    ForEachMesh([&](cModelMesh& m) {
        // The walk cannot stop early, so the test on found keeps the first match in file order.
        // Unlike ForEachNamed, the whole name has to match.
        if (found == nullptr && name != nullptr && std::strcmp(m.GetNameText(), name) == 0)
            found = &m;
    });
    return found;
}

int cModel::HasMeshNamed(const char* text) const
{
    int found = 0;
    ForEachNamed(text, [&](cModelMesh&) { found = 1; });
    return found;
}

int cModel::FindMeshesByUvGroup(cModelMesh** out, int number) const
{
    int n = 0;
    ForEachMesh([&](cModelMesh& m) {
        // out needs room for every possible match, up to meshCount_ pointers. A null out gives 0,
        // so this cannot be used to count first.
        if (m.GetUvGroup() == number && out != nullptr)
            out[n++] = &m;
    });
    return n;
}

void cModel::SetAlpha(float a) { ForEachMesh([=](cModelMesh& m) { m.SetAlpha(a); }); }
void cModel::SetColor(float r, float g, float b, float a)
{
    // The packed form is the same for all meshes, so it is worked out once and passed along.
    const std::uint32_t packed = cModelMesh::Pack(r, g, b, a);
    ForEachMesh([=](cModelMesh& m) { m.SetColorPackedAs(r, g, b, a, packed); });
}
void cModel::SetColorRgb(float r, float g, float b) { ForEachMesh([=](cModelMesh& m) { m.SetColorRgb(r, g, b); }); }
void cModel::SetFadeAlpha(float a) { ForEachMesh([=](cModelMesh& m) { m.SetFadeAlpha(a); }); }
void cModel::SetColorPacked(std::uint32_t v) { ForEachMesh([=](cModelMesh& m) { m.SetColorPacked(v); }); }
void cModel::SetColor2(float r, float g, float b, float a) { ForEachMesh([=](cModelMesh& m) { m.SetColor2(r, g, b, a); }); }
void cModel::SetColor2Packed(std::uint32_t v) { ForEachMesh([=](cModelMesh& m) { m.SetColor2Packed(v); }); }

float cModel::GetAlpha() const
{
    // Mesh 0 answers for the whole model; without it the result is 0, the same as fully faded.
    const cModelMesh* m = GetMesh(0);
    return m != nullptr ? m->GetAlpha() : 0.0f;
}

void cModel::SetAlphaByName(const char* text, float a) { ForEachNamed(text, [=](cModelMesh& m) { m.SetAlpha(a); }); }

void cModel::SetColorByName(const char* text, float r, float g, float b, float a)
{
    ForEachNamed(text, [=](cModelMesh& m) { m.SetColor(r, g, b, a); });
}

void cModel::SetColorPackedByName(const char* text, std::uint32_t v)
{
    ForEachNamed(text, [=](cModelMesh& m) { m.SetColorPacked(v); });
}

void cModel::SetDrawLayer(int v)
{
    // Kept as well as applied, because BuildMeshes gives this layer to meshes built later.
    drawLayer_ = v;
    ForEachMesh([=](cModelMesh& m) { m.SetDrawLayer(v); });
}

void cModel::SetUvScroll(float u, float v) { ForEachMesh([=](cModelMesh& m) { m.SetUvScroll(u, v); }); }
void cModel::SetBlendMode(int v) { ForEachMesh([=](cModelMesh& m) { m.SetBlendMode(v); }); }
void cModel::SetMeshWord84(int v) { ForEachMesh([=](cModelMesh& m) { m.SetSortBias(v); }); }
void cModel::SetBatchValue(int v) { ForEachMesh([=](cModelMesh& m) { m.SetBatchValue(v); }); }
void cModel::SetMeshPairValue(int which, float value) { ForEachMesh([=](cModelMesh& m) { m.SetLodDistance(which, value); }); }
void cModel::ForceLodLevel(int level) { ForEachMesh([=](cModelMesh& m) { m.ForceLodLevel(level); }); }
void cModel::SetMeshFloat40(float x) { ForEachMesh([=](cModelMesh& m) { m.SetFloat40(x); }); }
void cModel::SetMeshWord70(int v) { ForEachMesh([=](cModelMesh& m) { m.SetWord70(v); }); }
void cModel::SetMeshFloat74(float x) { ForEachMesh([=](cModelMesh& m) { m.SetFloat74(x); }); }
void cModel::SetMeshFloatPair(float a, float b) { ForEachMesh([=](cModelMesh& m) { m.SetFloatPair(a, b); }); }
void cModel::SetMeshFlag10(int on) { SetMeshFlag(0x10, on); }

void cModel::SetMeshFlag20(int on)
{
    ForEachMesh([=](cModelMesh& m) {
        // Meshes marked kNoSlot3 are passed over for switching off as well as on.
        if ((m.GetFlags() & cModelMesh::kNoSlot3) == 0)
            m.SetFlags(0x20, on);
    });
}

void cModel::HideMesh(int index)
{
    if (cModelMesh* m = GetMesh(index))
        m->SetFlags(cModelMesh::kShown, 0);
}

void cModel::ShowMesh(int index)
{
    if (cModelMesh* m = GetMesh(index))
        m->SetFlags(cModelMesh::kShown, 1);
}

void cModel::ShowOnlyMeshes(int a, int b)
{
    if (meshes_ == nullptr)
        return;
    for (int i = 0; i < meshCount_; ++i) {
        cModelMesh* m = meshes_[i];
        if (m == nullptr)
            continue;
        // An index that names no mesh, such as -1, is allowed: passing it as b shows a alone, and
        // passing it twice hides everything.
        const bool shown = i == a || i == b;
        if (((m->GetFlags() & cModelMesh::kShown) != 0) != shown)
            m->SetFlags(cModelMesh::kShown, shown ? 1 : 0);
    }
}

void cModel::HideMeshesByName(const char* text) { ForEachNamed(text, [](cModelMesh& m) { m.SetFlags(cModelMesh::kShown, 0); }); }
void cModel::ShowMeshesByName(const char* text) { ForEachNamed(text, [](cModelMesh& m) { m.SetFlags(cModelMesh::kShown, 1); }); }

void cModel::SetMeshFlag8(int v)
{
    cullingSwitch_ = v;
    SetMeshFlag(cModelMesh::kCulled, v);
}

void cModel::SetMeshFlag2(int v)
{
    flag2Switch_ = v;
    SetMeshFlag(cModelMesh::kOpaque, v);
}

void cModel::SetMeshFlag(std::uint32_t flag, int on)
{
    ForEachMesh([=](cModelMesh& m) { m.SetFlags(flag, on); });
}

void cModel::SetMeshFlag40000(int on)
{
    SetMeshFlag(cModelMesh::kForcedTranslucent, on);
    // The state is mirrored in the model's own flags, so the two stay in step only when the switch
    // goes through this method.
    modelFlags_ = on != 0 ? modelFlags_ | kModelFlagForcedTranslucent : modelFlags_ & ~kModelFlagForcedTranslucent;
}

void cModel::SetMeshGroupingOff(int on) { ForEachMesh([=](cModelMesh& m) { m.SetSingleGroup(on); }); }

int cModel::GetMeshFlag40000() const
{
    // Reads mesh 0 and not modelFlags_, so a model without meshes reports 0 even after the flag
    // was switched on.
    const cModelMesh* m = GetMesh(0);
    return m != nullptr && (m->GetFlags() & cModelMesh::kForcedTranslucent) != 0 ? 1 : 0;
}

int cModel::HasCamera3PassMesh() const
{
    int found = 0;
    ForEachMesh([&](cModelMesh& m) {
        const std::uint32_t f = m.GetFlags();
        constexpr std::uint32_t drawable = cModelMesh::kShown | cModelMesh::kBuilt;
        // Shown and built must both be set, while either bit of 0x30 is enough; those are the bits
        // that SetMeshFlag10 and SetMeshFlag20 switch.
        if ((f & drawable) == drawable && (f & 0x30) != 0)
            found = 1;
    });
    return found;
}

void cModel::UseBaseShaders() { ForEachMesh([](cModelMesh& m) { m.UseBaseShaders(); }); }
void cModel::ClearMeshTextureBanks() { ForEachMesh([](cModelMesh& m) { m.SetTextureBank(nullptr); }); }

// Texture banks -------------------------------------------------------------

int cModel::BindAltTextureBank(const void* wtb, std::size_t size)
{
    // A bank that is already bound is not replaced: the call returns 0 and the old bank stays
    // until ClearTextureBank or Release.
    if (altTextureBank_.IsBound() || !altTextureBank_.Bind(wtb, size))
        return 0;
    return 1;
}

int cModel::SetTextureBank(const void* wtb, std::size_t size)
{
    if (!BindAltTextureBank(wtb, size))
        return 0;
    // The meshes are given the address of a member of this model, so ClearTextureBank must take it
    // away from them when the bank is unbound.
    ForEachMesh([this](cModelMesh& m) { m.SetTextureBank(&altTextureBank_); });
    return 1;
}

void cModel::ClearTextureBank()
{
    altTextureBank_.Unbind();
    ClearMeshTextureBanks();
}
