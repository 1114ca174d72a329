#pragma once
// One posed, drawable instance of a ".wmb" model with its texture bank: the
// root node (the object's own transform), one node per bone, the bone-matrix
// arrays, the meshes, the bounds and the mesh-wide draw switches.

#include "hw/graphic/cTextureBank.h"
#include "model/cWmbReader.h"
#include "model/node/cModelNode.h"
#include "render/shader/cMeshSnapshot.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class cDrawCamera;
class cDrawItem;
class cModelBuildContext;
class cModelMesh;
namespace Hw {
class cHeap;
}

class cModel {
public:
    static constexpr std::uint32_t kModelFlagForcedTranslucent = 0x4000000;
    static constexpr std::uint32_t kInitialLightMask = 4;
    static constexpr int kLowBoneIdLimit = 1023;

    cModel();
    virtual ~cModel();
    cModel(const cModel&) = delete;
    cModel& operator=(const cModel&) = delete;

    virtual void UpdateRotationMatrix();
    virtual void SetMeshFlag10(int on);
    virtual void SetMeshFlag20(int on);
    virtual void SetMeshFloatPair(float a, float b);
    // Forces the sort key of the event light mask.
    virtual void SetSortKeyForced(std::uint32_t v) { eventLightMask_ = v | 0x80000000u; }
    void SetEventLightMask(std::uint32_t v) { SetSortKeyForced(v); }

    // Set-up and release.
    int Setup(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
              const cModelBuildContext& context);
    // The file's skeleton alone, no meshes and no textures: bones to pose and
    // read on an object that is never drawn. 0 for a bad file.
    int SetupSkeleton(const void* wmb, std::size_t wmbSize, const cModelBuildContext& context);
    int BuildMeshes(const cModelBuildContext& context);
    int BuildBones(const cModelBuildContext& context);
    void Release();
    void ReleaseMeshes();
    void ReleaseBones();

    // Bones (a negative id is the root).
    cModelNode* GetBone(int id) { return NodeOfId(id); }
    cModelNode* FindBone(int id) { return GetBone(id); }
    cModelNode* GetBoneAt(int index) const { return index >= 0 && index < boneCount_ ? bones_[index] : nullptr; }
    int GetBoneIdAt(int index) const;
    int GetBoneCount() const { return boneCount_; }
    // The bone nodes by index (GetBoneCount() of them; null without bones).
    cModelNode* const* BoneNodes() const { return bones_; }
    int GetBoneIndex(int id) const;
    int HasBone(int id) const;
    int GetParentIndexOfId(int id) const { return reader_.GetParentIndexById(id); }
    int CountLowBones() const;
    int GetLastLowBoneId() const;
    int GetLastBoneId() const { return lastBoneId_; }
    void ResetPose();
    int ResetBonePose(int id);
    // Unknown ids leave out unchanged.
    void GetBindPosition(D3DXVECTOR4* out, int id) const;
    void GetRelativeBindPos(D3DXVECTOR4* out, int id) const;
    void GetInverseBindMatrix(D3DXMATRIX* out, int id) const;
    void SetAllBoneFlags(std::uint32_t bits);
    void ClearAllBoneFlags(std::uint32_t bits);
    void ClearBoneFlags30() { ClearAllBoneFlags(cModelNode::kExtraYaw | cModelNode::kOverride); }
    void SetCenterBone(int id);
    cModelNode* GetCenterNode() const { return centreNode_; }
    int GetCenterBoneId() const { return centreNode_ != nullptr ? centreNode_->boneId : -1; }
    void SetDepthKeyBone(int id) { depthKeyBone_ = id; }
    // The root for -1 or an unknown id.
    cModelNode* GetDepthKeyNode();

    // Matrices.
    void UpdateMatrices();
    // 1 when any node was marked dirty or recomputed (the walk ran).
    int UpdateDirtyBones();
    // The same without the walk over the bones for their marks while none
    // can carry one: UpdateDirtyBones and ClearBoneDirty leave the model's
    // note of them exact; whoever marks bones runs UpdateDirtyBones before
    // it returns, or calls NoteBoneMarks.
    int UpdateMarkedBones()
    {
        if (boneMarks_ == 0 && (root_.flags & (cModelNode::kDirty | cModelNode::kRecomputed)) == 0 &&
            (root_.parent == nullptr || (root_.parent->flags & cModelNode::kRecomputed) == 0))
            return 0;
        return UpdateDirtyBones();
    }
    void NoteBoneMarks() { boneMarks_ = 1; }
    void ClearBoneDirty();
    // A value of this model alone that changes whenever its bones are built
    // or released: a node found by id stays that node while it is the same.
    std::uint64_t BonesStamp() const { return bonesStamp_; }
    void TranslateAll(const D3DXVECTOR3& v);
    void ShiftMatrices(const D3DXVECTOR3& v) { TranslateAll(v); }
    void SavePrevMatrices();
    void SavePrevRootAndBone();
    void SetKeepPrevRootAndBone(int on, int id);
    void SetKeepPrevious(int on) { keepPrevious_ = on; }
    int GetKeepPrevious() const { return keepPrevious_; }
    int GetKeepPrevRootAndBone() const { return keepPrevRoot_; }
    // Every bone's skinning matrix, inverse bind times world; each also into
    // frameCopy when given. 0 without the matrices.
    int UpdateBoneMatrices(D3DXMATRIX* frameCopy = nullptr);
    int MatricesValid() const { return matricesValid_; }
    const D3DXMATRIX* GetBoneMatrices() const { return boneMatrices_; }
    const D3DXMATRIX* GetInverseBinds() const { return inverseBinds_; }

    // Draw submission (cModelDraw.cpp), once a frame from the draw slot on
    // a draw-list worker.
    static constexpr std::uint32_t kModelFlagReflectRestricted = 0x10000000;
    static constexpr std::uint32_t kModelFlagCubeFaces = 0x20000000;
    void DrawWithCurrentCamera();
    void Draw(const cDrawCamera* camera);
    void PrepareEnvironment();
    int PrepareMeshForDraw(cModelMesh* mesh);
    int PrepareRigidMatrices(const D3DXMATRIX& view);
    void SubmitMesh(cModelMesh* mesh, const D3DXVECTOR3& centre, int key);
    void FillMeshPalettes(int pass);
    void SubmitPaletteItems();
    void SubmitMirror(const D3DXVECTOR3& centre, float scale);
    void SubmitCubeFaces();
    // After this frame's Draw (none since the last table flip: 0): the main
    // item of every shown mesh with all of `meshFlags` into `table` at
    // `priority`, as the draw made it; the count entered.
    int EnterDrawnMeshes(std::uint32_t meshFlags, int table, std::uint32_t priority);
    int BuildPalettes(Hw::cHeap* heap);
    void ReleasePalettes();
    // 128 - trunc(z x 64 / (far - near) x -128), the quotient clamped first;
    // 128 when far is not above near.
    static int DepthKey(float viewZ, float nearDistance, float farDistance);
    void SetModelFlags(std::uint32_t bits, int on) { modelFlags_ = on != 0 ? modelFlags_ | bits : modelFlags_ & ~bits; }
    void SetCullingSwitch(int on) { cullingSwitch_ = on; }
    int IsReleased() const { return released_; }
    std::int32_t GetEnvironmentIndex() const { return environmentIndex_; }
    int GetLightCount() const { return lightCount_; }
    const LightPair& GetLights() const { return lights_; }
    void SetMatricesValid(int v) { matricesValid_ = v; }

    // Bounds.
    int ComputeBounds(const D3DXVECTOR3& scale);
    int ComputeBounds(float scale) { return ComputeBounds(D3DXVECTOR3(scale, scale, scale)); }
    int SetBoundsCube(float half);
    int SetBoundingCube(float half) { return SetBoundsCube(half); }
    // Grows the box about its centre by the factor.
    void ExpandBounds(float factor);
    void SetBoundsScale(float factor) { ExpandBounds(factor); }
    void ExpandBoundsByScale();
    float GetRadius() const { return radius_; }
    float GetBoundingRadius() const { return radius_; }
    float GetHorizontalRadius() const { return horizontalRadius_; }
    const D3DXVECTOR3& GetBoundsMax() const { return boundsMax_; }
    const D3DXVECTOR3& GetBoundsMin() const { return boundsMin_; }
    const D3DXVECTOR3& GetBoundsCentre() const { return boundsCentre_; }

    // Meshes.
    cModelMesh* GetMesh(int n) const;
    int GetMeshCount() const { return meshCount_; }
    cModelMesh* GetMeshList() const { return meshHead_; }
    cModelMesh* FindMesh(const char* name) const;
    int HasMeshNamed(const char* text) const;
    int FindMeshesByUvGroup(cModelMesh** out, int number) const;
    void SetAlpha(float a);
    void SetColor(float r, float g, float b, float a);
    void SetColorRgb(float r, float g, float b);
    void SetFadeAlpha(float a);
    void SetColorPacked(std::uint32_t argb);
    void SetColor2(float r, float g, float b, float a);
    void SetColor2Packed(std::uint32_t argb);
    float GetAlpha() const;
    void SetAlphaByName(const char* text, float a);
    void SetColorByName(const char* text, float r, float g, float b, float a);
    void SetColorPackedByName(const char* text, std::uint32_t argb);
    void SetDrawLayer(int v);
    void SetLightMask(std::uint32_t v) { lightMask_ = eventLightMask_ = v; }
    void SetSortKey(std::uint32_t v) { SetLightMask(v); }
    void SetUvScroll(float u, float v);
    void SetBlendMode(int v);
    void SetMeshWord84(int v);
    void SetBatchValue(int v);
    void SetMeshPairValue(int which, float value);
    void ForceLodLevel(int level);
    void SetMeshFloat40(float x);
    void SetMeshWord70(int v);
    void SetMeshFloat74(float x);
    void HideAllMeshes() { SetMeshFlag(0x1, 0); }
    void ShowAllMeshes() { SetMeshFlag(0x1, 1); }
    void HideMesh(int index);
    void ShowMesh(int index);
    void HideMeshAt(int index) { HideMesh(index); }
    void ShowMeshAt(int index) { ShowMesh(index); }
    // Shows meshes `a` and `b` and hides every other (a negative index shows
    // none): HideAllMeshes then ShowMesh of each, writing only the meshes
    // whose shown bit changes.
    void ShowOnlyMeshes(int a, int b);
    void HideMeshesByName(const char* text);
    void ShowMeshesByName(const char* text);
    void SetMeshFlag8(int v);
    void SetMeshFlag2(int v);
    // Any single draw-state flag on every mesh (the SetMeshFlagN switches).
    void SetMeshFlag(std::uint32_t flag, int on);
    void SetMeshFlag40000(int on);
    void SetMeshFlag80(int on) { SetMeshFlag(0x80, on == 0 ? 1 : 0); }
    void SetMeshFlag4(int on) { SetMeshFlag(0x4, on); }
    void SetMeshFlag40(int on) { SetMeshFlag(0x40, on); }
    void SetMeshFlag1000(int on) { SetMeshFlag(0x1000, on); }
    void SetMeshFlag2000(int on) { SetMeshFlag(0x2000, on); }
    void SetMeshFlag8000(int on) { SetMeshFlag(0x8000, on); }
    void SetMeshFlag10000(int on) { SetMeshFlag(0x10000, on); }
    void SetMeshFlag20000(int on) { SetMeshFlag(0x20000, on); }
    void SetMeshFlag80000(int on) { SetMeshFlag(0x80000, on); }
    void SetMeshFlag100000(int on) { SetMeshFlag(0x100000, on); }
    void SetMeshFlag200000(int on) { SetMeshFlag(0x200000, on); }
    void SetMeshFlag800000(int on) { SetMeshFlag(0x800000, on); }
    void SetMeshFlag2000000(int on) { SetMeshFlag(0x2000000, on); }
    void SetMeshFlag8000000(int on) { SetMeshFlag(0x8000000, on); }
    void SetMeshGroupingOff(int on);
    int GetMeshFlag40000() const;
    // The stored mesh flag-8 switch.
    int GetMeshFlag8() const { return cullingSwitch_; }
    // Draw flag 0x8000 off on every mesh (the word has no field in our draw
    // state: every caller passes 0).
    void ClearMeshFlag8000(std::uint32_t) { SetMeshFlag(0x8000, 0); }
    void ClearMeshState8000(std::uint32_t word) { ClearMeshFlag8000(word); }
    int HasCamera3PassMesh() const;
    void UseBaseShaders();
    void ClearMeshTextureBanks();
    // Every mesh back on the model's own bank; the alternate stays bound.
    void ResetMeshTextureBanks() { ClearMeshTextureBanks(); }

    // Texture banks.
    int SetTextureBank(const void* wtb, std::size_t size);
    int BindAltTextureBank(const void* wtb, std::size_t size);
    void ClearTextureBank();
    const cWmbReader& GetWmbReader() const { return reader_; }
    const void* GetTextureBankData() const { return textureBank_.GetData(); }
    const cTextureBank& GetTextureBank() const { return textureBank_; }
    const cTextureBank& GetAltTextureBankBinding() const { return altTextureBank_; }
    const std::uint8_t* GetControllerTable() const { return reader_.GetControllerTable(); }
    const void* GetMirrorPartnerTable() const { return reader_.GetMirrorPartnerTable(); }

    cModelNode& Root() { return root_; }
    const D3DXMATRIX& RotationMatrix() const { return rotation_; }
    // The inverse of the rotation as it stood at the last rebuild; one left
    // for the first read is taken then.
    const D3DXMATRIX& InverseRotationMatrix() const
    {
        if (inverseState_.load(std::memory_order_acquire) != kInverseReady)
            SettleInverseRotation();
        return inverseRotation_;
    }
    // Sets the rotation matrix; the inverse is left until RebuildInverseRotation.
    void SetRotationMatrix(const D3DXMATRIX& m) { rotation_ = m; }
    void RebuildInverseRotation();
    // RebuildInverseRotation, the inversion left to the first read: an
    // object rebuilt every frame whose inverse is seldom read (a part riding
    // a bone) inverts only when asked. A reference taken before the rebuild
    // is not brought up to date until a read.
    void RebuildInverseRotationOnRead();
    std::uint32_t GetModelFlags() const { return modelFlags_; }
    std::uint32_t GetLightMask() const { return lightMask_; }
    std::uint32_t GetEventLightMask() const { return eventLightMask_; }
    int GetDrawLayer() const { return drawLayer_; }
    // The word the layer-14 props set to 1; the draw does not read it yet.
    void SetLayer14Word(int v) { layer14Word_ = v; }
    int GetLayer14Word() const { return layer14Word_; }
    int GetCullingSwitch() const { return cullingSwitch_; }
    int GetFlag2Switch() const { return flag2Switch_; }

private:
    template <typename F>
    void ForEachMesh(F&& f) const;
    template <typename F>
    void ForEachNamed(const char* text, F&& f) const;
    // The root for a negative id, the bone of a mapped id, else null.
    cModelNode* NodeOfId(int id) const
    {
        if (id < 0)
            return const_cast<cModelNode*>(&root_);
        const int index = reader_.FindBoneIndex(id);
        return index < boneCount_ ? bones_[index] : nullptr;
    }
    // The model-space bind position of a node other than the root.
    D3DXVECTOR4 AbsoluteBindOf(const cModelNode* node) const;
    // Bone i's local matrix, rebuilt only when its angles, order or scale
    // changed since the last build (the translation row is always written).
    void UpdateBoneLocal(int i);

    // What a bone's local matrix was last built from (compared bit for bit)
    // and the rows 0..2 that build gave.
    struct cLocalParts {
        float rotation[3];
        float scale[3];
        std::int32_t order;
    };
    struct cLocalBasis {
        cLocalParts parts;
        float rows[3][4];
        // Sine and cosine of each non-zero angle of parts; while sinesValid
        // an angle that stays the same reuses them.
        float sines[3];
        float cosines[3];
        bool valid;
        bool sinesValid;
    };

    cModelNode root_;
    D3DXMATRIX rotation_;
    // Ready, or the inverse of invertedRotation_ still to take (pending) or
    // being taken by a reader: readers on other threads wait for that one.
    enum : std::uint8_t { kInverseReady, kInversePending, kInverseTaking };
    void SettleInverseRotation() const;

    mutable D3DXMATRIX inverseRotation_;
    // The rotation inverseRotation_ is (or is to be) taken of: a rebuild of
    // the same bits keeps it (attached objects rebuild every frame from
    // their holder's).
    D3DXMATRIX invertedRotation_;
    bool inverseKnown_ = false;
    mutable std::atomic<std::uint8_t> inverseState_{kInverseReady};
    cWmbReader reader_;
    D3DXMATRIX* boneMatrices_ = nullptr;
    D3DXMATRIX* inverseBinds_ = nullptr;
    cLocalBasis* localBases_ = nullptr; // per bone; null: every local is rebuilt
    cTextureBank textureBank_;
    cTextureBank altTextureBank_;
    cModelMesh* meshHead_ = nullptr;
    cModelMesh** meshes_ = nullptr;
    std::int32_t meshCount_ = 0;
    std::uint32_t modelFlags_ = 0;
    D3DXMATRIX rootWorldCopy_;
    std::int32_t boneCount_ = 0;
    std::int32_t lastBoneId_ = 0;
    // 0 only while no bone carries a dirty or recomputed mark.
    std::int32_t boneMarks_ = 1;
    std::uint64_t bonesStamp_ = 0;
    cModelNode** bones_ = nullptr;
    std::int32_t flag2Switch_ = 0;
    std::int32_t matricesValid_ = 1;
    D3DXVECTOR3 boundsMax_{0.0f, 0.0f, 0.0f}, boundsMin_{0.0f, 0.0f, 0.0f}, boundsCentre_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.0f;
    float horizontalRadius_ = 0.0f;
    cModelNode* centreNode_ = nullptr;
    std::uint32_t lightMask_ = kInitialLightMask;
    std::uint32_t eventLightMask_ = kInitialLightMask;
    std::int32_t environmentIndex_ = -1;
    std::int32_t lightCount_ = 0;
    LightPair lights_{};
    std::int32_t drawLayer_ = 0;
    std::int32_t layer14Word_ = 0;
    std::int32_t keepPrevious_ = 0;
    std::int32_t keepPrevRoot_ = 0;
    std::int32_t keepPrevBoneId_ = -1;
    std::int32_t cullingSwitch_ = 1;
    std::int32_t depthKeyBone_ = -1;
    // Set by Release, cleared by Setup: a released model draws nothing.
    std::int32_t released_ = 0;
    // The frame's copies (one-time heap) of the matrix array and root world.
    const D3DXMATRIX* frameBones_ = nullptr;
    std::int32_t frameBoneCount_ = 0;
    const D3DXMATRIX* frameRoot_ = nullptr;
    const LightPair* frameLights_ = nullptr; // the draw's light block
    // The table flip count + 1 at the last Draw that made the frame copies.
    std::uint32_t drawnFlip_ = 0;
    // The draw's items and mesh frame blocks come from frame-heap pieces
    // taken for several at once: the free part of the last piece, and the
    // meshes still to draw in the main pass (what the next piece is sized
    // for).
    std::uint8_t* frameBytes_ = nullptr;
    std::size_t frameBytesLeft_ = 0;
    std::int32_t meshesAhead_ = 0;
    // `bytes` (16-aligned) of the draw's frame pieces, or null.
    void* TakeFrameBytes(std::size_t bytes);
    // Per-frame item matrices from that camera's view for rigid models.
    const D3DXMATRIX* RigidPassMatrix(int camera);
    // A per-frame item of `kind` for the mesh into `table`; 0 when the heap is full.
    int EnterItem(cModelMesh* mesh, int kind, int table, std::uint32_t priority, const D3DXMATRIX* matrices,
                  int matrixCount, const cMeshSnapshot* snapshot);
    int SnapshotFor(cModelMesh* mesh, const cMeshSnapshot** out);
    // Entries made inside Draw wait in its list (null elsewhere: entered at
    // once).
    struct cPendingEntries;
    cPendingEntries* pending_ = nullptr;
    void Enter(cDrawItem* item, int number, std::uint32_t bucket);
    void FlushEntries();
};

// A node found by bone id, kept while the model, the id and the model's
// bone stamp stay the same (found again otherwise).
struct cFoundBone {
    const cModel* model = nullptr;
    std::int32_t id = -1;
    std::uint64_t stamp = 0;
    cModelNode* node = nullptr;

    cModelNode* Get(cModel& m, int boneId)
    {
        if (model != &m || id != boneId || stamp != m.BonesStamp()) {
            node = m.GetBone(boneId);
            model = &m;
            id = boneId;
            stamp = m.BonesStamp();
        }
        return node;
    }
};
