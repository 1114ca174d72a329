#pragma once
// Collision mesh instances: one checked mesh block bound to the world (a
// room's static mesh), to one bone of an object (rigid), or to several bones
// by weight (skinned).
//
// Transforms are eager: Update, run serially once a frame by the manager,
// moves every vertex and face normal of a rigid copy and re-skins every bone
// group of a skinned mesh, and takes the bind matrix, its inverse, the world
// centre and the radius scale as a snapshot. Queries only read, and only the
// snapshot, never the owner's live matrices (its worker rewrites them during
// the object phases), so they need no lock; each query slot marks visited
// faces in its own visit set.

#include "hit/ColGroupSets.h"
#include "hit/geom/ColMeshFormat.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/thread/HwSharedWord.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cColMeshOwner;
struct ColLeafList;
namespace Hw {
class cHeap;
}

class cHitScrBase {
public:
    // Flags word bits.
    static constexpr std::uint32_t kMarked = 1;        // for removal
    static constexpr std::uint32_t kDisabled = 2;      // skipped by queries
    static constexpr std::uint32_t kDetached = 4;      // owned, removed at the next prune
    static constexpr std::uint32_t kInitialised = 0x20;
    static constexpr std::uint32_t kUpAxisNormal = 0x100;
    // Query slots 0-4 (by the calling worker) and the requested slot 5.
    static constexpr int kVisitSets = 6;
    static constexpr int kRequestedSlot = 5;
    // Owner whose mesh keeps its placement snapshot from before.
    static constexpr std::uint32_t kFrozenOwnerId = 0x600FD;
    static constexpr float kPointSphere = 0.1f;
    static constexpr float kExitSearchSq = 30000.0f;

    cHitScrBase();
    virtual ~cHitScrBase();
    cHitScrBase(const cHitScrBase&) = delete;
    cHitScrBase& operator=(const cHitScrBase&) = delete;

    // ReadMeshBlock; on success the rebuild-all flag is set. 1 or 0.
    virtual int Init(const void* block, std::size_t size, Hw::cHeap* heap, int copy);
    virtual void Update();
    virtual void DebugDraw() {}

    // Checks the block and binds it: copies (copy set) and the per-face bit
    // sets from heap. 0, with nothing left allocated, on a refused block or
    // a failed allocation.
    int ReadMeshBlock(const void* block, std::size_t size, Hw::cHeap* heap, int copy);

    const ColMesh::ColBlock& GetBlock() const { return block_; }
    cColMeshOwner* GetOwner() const { return owner_; }
    void SetOwner(cColMeshOwner* owner) { owner_ = owner; }
    // The owner's live matrix the instance is bound to: for the serial
    // update and for identity checks only.
    const D3DXMATRIX* GetBindMatrix() const { return bind_; }
    // The bind matrix as the last Update took it (null before it, or
    // without a bind): what queries place the faces by.
    const D3DXMATRIX* GetPlacement() const { return placed_ ? &placement_ : nullptr; }
    void SetBindMatrix(const D3DXMATRIX* bind) { bind_ = bind; }
    int GetBindBone() const { return bindBone_; }
    void SetBindBone(int bone) { bindBone_ = bone; }
    bool IsSkinned() const { return block_.skinned; }
    bool IsRigidCopy() const { return rigidCopy_; }
    const ColMesh::ColBounds& GetBounds() const { return block_.bounds; }
    const D3DXVECTOR3& GetWorldCentre() const { return worldCentre_; }
    const D3DXMATRIX& GetInverse() const { return inverse_; }
    bool IsInverseValid() const { return inverseValid_; }
    float GetRadiusScale() const { return radiusScale_; }
    int GetNumber() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    int GetRoom() const { return room_; }
    void SetRoom(int room) { room_ = room; }

    std::uint32_t GetFlags() const { return flags_; }
    void SetFlags(std::uint32_t mask) { flags_.Or(mask); }
    void ClearFlags(std::uint32_t mask) { flags_.And(~mask); }
    bool TestFlags(std::uint32_t mask) const { return (flags_ & mask) != 0; }
    std::uint32_t GetAttrWord() const { return attrA_; }
    std::uint32_t GetMeshAttribute() const { return attrA_; }
    void SetAttrWord(std::uint32_t bits) { attrA_ = bits; }
    std::uint32_t GetSurfaceOverride() const { return attrB_; }
    void SetSurfaceOverride(std::uint32_t value) { attrB_ = value; }
    std::uint32_t GetRemovalMask() const { return removalMask_; }
    void SetRemovalMask(std::uint32_t mask) { removalMask_ = mask; }
    ColGroupSet& GroupSet() { return groupSet_; }
    const ColGroupSet& GroupSet() const { return groupSet_; }
    // Attribute n (a group of this instance's own set).
    bool HasAttribute(int n) const { return groupSet_.OwnEnabled(n); }

    // Face and vertex data as queries see them (working copies when there
    // are any); false or null beyond the counts.
    bool GetFace(std::uint32_t face, ColMesh::ColFace* out) const;
    bool GetFaceVertices(std::uint32_t face, D3DXVECTOR3 out[3]) const;
    // The same in world space: room meshes, rigid copies and skinned meshes
    // keep world vertices; the other owned meshes' are placed by the
    // placement.
    bool GetWorldFaceVertices(std::uint32_t face, D3DXVECTOR3 out[3]) const;
    D3DXVECTOR3 GetFaceNormal(std::uint32_t face) const;
    // The face's triangle record, made at the bind for a mesh whose faces
    // never move (no working copies) while the records of all meshes stay
    // within kRecordBudget bytes; null otherwise or beyond the face count.
    const Geom::TriangleRecord* GetFaceRecord(std::uint32_t face) const
    {
        return records_ != nullptr && face < block_.faceCount ? records_ + face : nullptr;
    }
    static constexpr std::size_t kRecordBudget = std::size_t{16} << 20;
    // Bytes of triangle records all meshes hold now.
    static std::size_t RecordBytes();
    // The vertex at an index-list position; false beyond the index count.
    bool GetIndexedVertex(std::uint32_t position, D3DXVECTOR3* out) const;
    bool GetBoneGroup(std::uint32_t group, ColMesh::ColBoneGroup* out) const;
    // A bone group's radius: the file's, or the one computed at its first
    // skinning.
    float GetBoneGroupRadius(std::uint32_t group) const;
    // Skinned instances with working copies: the group's sphere as the last
    // skinning left it (its bone's position and GetBoneGroupRadius) and its
    // face numbers (checked against the face count at the bind); false
    // otherwise or beyond the group count.
    bool GetSkinnedGroup(std::uint32_t group, D3DXVECTOR3* centre, float* radius, const std::uint32_t** faces,
                         std::uint32_t* count) const;
    // Skinned with working copies: the faces queries test are in world space.
    bool IsQueryableSkin() const { return block_.skinned && groups_ != nullptr; }
    const std::uint8_t* GetMaterial(std::uint8_t id) const { return block_.Material(id); }

    // Visit sets of the query slots: no lock, each slot has its own, on
    // cache lines of its own (kVisitLine bytes each, none shared with
    // another slot's set or other data), so that queries on several
    // workers do not write each other's lines.
    static constexpr std::size_t kVisitLine = 64;
    void SetVisited(int slot, std::uint32_t face);
    void ClearVisited(int slot, std::uint32_t face);
    bool IsVisited(int slot, std::uint32_t face) const;
    // Marks the face visited; false when it was already (IsVisited, then
    // SetVisited).
    bool TakeVisit(int slot, std::uint32_t face);
    void ClearVisitSet(int slot);
    // The first word of a slot's set (null for a slot out of range) and the
    // words between two slots' sets.
    const std::uint32_t* VisitWords(int slot) const { return VisitSet(slot); }
    std::size_t VisitStride() const { return visitStride_; }

    // Tree walks, in the block's own space (points of an owned rigid copy
    // are moved there by the inverse bind matrix). 1 when a leaf was found.
    int FindLeafAtPoint(const D3DXVECTOR3& point, ColLeafList* list);
    // The point walk, or with sphere set the walk of a 0.1-radius sphere.
    int FindLeafNear(const D3DXVECTOR3& point, bool sphere, ColLeafList* list);
    // The point walk from a point already in the block's space.
    int FindLeafInBlock(const D3DXVECTOR3& blockPoint, ColLeafList* list);
    // A world point in the block's space (moved by the inverse bind matrix
    // for an owned rigid copy).
    D3DXVECTOR3 ToBlockSpace(const D3DXVECTOR3& p) const;
    int FindLeavesAlongCapsule(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float radius, ColLeafList* list);
    // The side 0-5 of the leaf through which the segment leaves it toward a
    // neighbour, nearest the start; ColMesh::kNoNode when none.
    std::int32_t FindLeafExit(const D3DXVECTOR3& start, const D3DXVECTOR3& end, std::uint32_t leaf,
                              D3DXVECTOR3* point) const;

    // Skins one bone group (skinned instances with working copies): faces
    // of groups disabled in the owner's registered set are passed over.
    void SkinBoneGroup(std::uint32_t group);

protected:
    // A vertex's leading influences (up to the end mark), decoded at bind.
    struct SkinInfluences {
        std::uint8_t count;
        std::uint8_t bone[ColMesh::kInfluences];
        bool whole[ColMesh::kInfluences];
        float scale[ColMesh::kInfluences];
    };

    void Release();
    void MakeFaceRecords();
    void TakePlacement();
    // The placement, or the identity without one.
    const D3DXMATRIX& Placement() const;
    void TransformRigid();
    void SkinAll();
    // One bone group's walk: marks its bone, then the faces it reaches
    // first this frame; those not switched off are appended to
    // reachedFaces_ at *faces (and marked in faceMoved_), the vertices they
    // reach first to reachedVertices_ at *vertices. False when its bone was
    // done.
    bool WalkBoneGroup(std::uint32_t group, const ColGroupSet* filter, std::size_t* faces, std::size_t* vertices);
    // The walk of every group with no face switched off, kept from the
    // bind; it holds for a frame whose filter passes every face group it
    // meets.
    void MakeSkinPlan();
    bool SkinPlanHolds(const ColGroupSet* filter) const;
    // Skins the listed vertices into the working table.
    void SkinVertices(const std::uint32_t* list, std::size_t count);
    // A group without a radius gets the length of its faces' extent about
    // its bone.
    void SetGroupRadius(std::uint32_t group, const std::uint32_t* faces, std::size_t count);
    // The group's bone position, taken for the queries.
    void SetGroupCentre(std::uint32_t group);
    int WalkToLeaf(const D3DXVECTOR3& p, bool sphere, ColLeafList* list);
    std::uint32_t* VisitSet(int slot) const;

    ColMesh::ColBlock block_;
    void* arena_ = nullptr;                // every allocation of the bind
    Geom::TriangleRecord* records_ = nullptr; // per face, or null
    std::size_t recordBytes_ = 0;
    D3DXVECTOR3* vertices_ = nullptr;      // working vertex table or null
    D3DXVECTOR3* normals_ = nullptr;       // working face normals or null
    float* groupRadii_ = nullptr;          // skinned: per bone group
    D3DXVECTOR3* groupCentres_ = nullptr;  // skinned: the group's bone at its last skinning
    D3DXMATRIX* skinMatrices_ = nullptr;   // skinned: stored x world per bone
    std::uint8_t* skinMatrixOk_ = nullptr;
    std::uint32_t* faceDone_ = nullptr;    // faces transformed this frame
    std::uint32_t* vertexDone_ = nullptr;  // skinned vertices this frame
    std::uint32_t* boneSet_ = nullptr;     // bone groups' bones skinned this frame
    std::uint32_t* visit_ = nullptr;       // kVisitSets sets, visitStride_ words apart
    // Working copies: the block's tables decoded at bind for the update.
    D3DXVECTOR3* source_ = nullptr;        // file vertices
    std::uint32_t* faceVertices_ = nullptr; // three per face
    // Skinned working copies: bone groups, their face-index list, face
    // groups, influences, and the faces and vertices one group reaches.
    ColMesh::ColBoneGroup* groups_ = nullptr;
    std::uint32_t* groupFaces_ = nullptr;
    std::uint8_t* faceGroups_ = nullptr;
    SkinInfluences* influences_ = nullptr;
    std::uint32_t* reachedFaces_ = nullptr;
    std::uint32_t* reachedVertices_ = nullptr;
    std::uint32_t* faceMoved_ = nullptr;      // faces skinned this frame
    std::uint32_t* groupReached_ = nullptr;   // per group: end in reachedFaces_, or kGroupSkipped
    std::uint32_t* orderedFaces_ = nullptr;   // reached faces in table order
    struct SkinPlan {
        std::uint32_t* walk = nullptr;        // reachedFaces_ of the walk
        std::uint32_t* ends = nullptr;        // groupReached_ of the walk
        std::uint32_t* faces = nullptr;       // reached faces in table order
        std::uint32_t* vertices = nullptr;    // reached vertices in table order
        std::size_t faceCount = 0, vertexCount = 0;
        std::uint32_t* faceDone = nullptr;    // the sets the walk leaves
        std::uint32_t* vertexDone = nullptr;
        std::uint32_t* boneSet = nullptr;
        std::uint8_t* groups = nullptr;       // face groups the walk asks about
        std::size_t groupCount = 0;
    } plan_;
    std::size_t faceWords_ = 0, vertexWords_ = 0, boneWords_ = 0, skinBones_ = 0;
    std::size_t visitStride_ = 0; // faceWords_ rounded up to whole lines
    int bindBone_ = -1;
    bool rigidCopy_ = false;
    bool rebuildAll_ = false;
    // The words game code switches during the object phases while queries
    // on other workers read them.
    Hw::cSharedWord<std::uint32_t> flags_ = 0u;
    int number_ = -1;
    Hw::cSharedWord<std::uint32_t> attrA_ = 0u;
    Hw::cSharedWord<std::uint32_t> attrB_ = 0u;
    bool inverseValid_ = false;
    D3DXMATRIX inverse_;
    D3DXVECTOR3 worldCentre_{0, 0, 0};
    int room_ = -1;
    float radiusScale_ = 1.0f;
    Hw::cSharedWord<std::uint32_t> removalMask_ = 0u;
    cColMeshOwner* owner_ = nullptr;
    const D3DXMATRIX* bind_ = nullptr;
    bool placed_ = false;
    D3DXMATRIX placement_;
    ColGroupSet groupSet_;
};

class cHitScr : public cHitScrBase {
public:
    cHitScr() = default;

    // The base Init, then flag 0x20 on this part and the parts after it and
    // one Update.
    int Init(const void* block, std::size_t size, Hw::cHeap* heap, int copy) override;
    void DebugDraw() override;

    cHitScr* GetNext() const { return next_; }
    void SetNext(cHitScr* next) { next_ = next; }

    // Chain operations: this part, then every part linked after it.
    void SetFlagsChain(std::uint32_t mask);
    void ClearFlagsChain(std::uint32_t mask);
    void SetAttrBitChain(int group);
    void ClearAttrBitChain(int group);
    void ClearAttrBitsChain();
    void SetAttrBitsChain();
    void OrAttrWordChain(std::uint32_t bits);
    void ClearAttrWordChain(std::uint32_t bits);
    void SetAttrWordAChain(std::uint32_t value);
    void SetAttrWordChain(std::uint32_t value); // word B
    // Word B under the name of the parts' extra word.
    void SetExtraWordChain(std::uint32_t value) { SetAttrWordChain(value); }
    void ClearExtraWordChain() { SetAttrWordChain(0); }
    void SetRemovalMaskChain(std::uint32_t mask);
    void SetQueryExclusion(std::uint32_t mask) { SetRemovalMaskChain(mask); }

    cHitScr* FindPartByBone(int bone);
    // Owned: the group in this part's set (with parents) or a later part's;
    // unowned: the registry's answer for the room.
    int IsGroupEnabled(int group) const;

private:
    template <typename F>
    void Chain(F f);

    cHitScr* next_ = nullptr;
};

// The face reads of the queries' inner loops.
inline bool cHitScrBase::GetFace(std::uint32_t face, ColMesh::ColFace* out) const
{
    if (face >= block_.faceCount)
        return false;
    *out = block_.Face(face);
    if (normals_ != nullptr)
        out->normal = normals_[face];
    return true;
}

inline bool cHitScrBase::GetFaceVertices(std::uint32_t face, D3DXVECTOR3 out[3]) const
{
    if (face >= block_.faceCount)
        return false;
    std::uint32_t idx[3];
    block_.FaceVertices(face, idx);
    for (int k = 0; k < 3; ++k)
        out[k] = vertices_ != nullptr ? vertices_[idx[k]] : block_.Vertex(idx[k]);
    return true;
}

inline D3DXVECTOR3 cHitScrBase::GetFaceNormal(std::uint32_t face) const
{
    if (face >= block_.faceCount)
        return {0, 0, 0};
    return normals_ != nullptr ? normals_[face] : block_.Face(face).normal;
}

inline bool cHitScrBase::TakeVisit(int slot, std::uint32_t face)
{
    if (visit_ == nullptr || slot < 0 || slot >= kVisitSets || face >= block_.faceCount)
        return true;
    std::uint32_t& word = visit_[visitStride_ * static_cast<std::size_t>(slot) + face / 32];
    const std::uint32_t bit = 0x80000000u >> (face % 32);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    return true;
}
