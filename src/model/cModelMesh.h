#pragma once
// One drawable mesh of a model: a mesh record of the model file turned into
// device buffers and runtime batches (one material, one index buffer and
// optionally a bone table each), its bounds and name, and the draw state
// game code changes. The draw items and the variants read only the
// snapshots, which are refreshed from the live state when the mesh is
// prepared for drawing.

#include "hw/graphic/HwVertexStream.h"
#include "hw/graphic/cTextureBank.h"
#include "render/shader/cMeshSnapshot.h"

#include <cstddef>
#include <cstdint>

class cModelShaderVariant;
class cPaletteTexture;
class cWmbReader;
namespace Hw {
class cHeap;
}

// What a batch keeps beside the record the variants read (cMeshBatch).
struct cModelBatch {
    static constexpr std::uint32_t kPlayerAltShaderB = 0x1000;
    static constexpr std::uint32_t kNoInstancing = 0x2000; // file batch flag

    Hw::cIndexStream indices;
    cModelShaderVariant* variant = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t indexCount = 0;
    std::int32_t instanceable = 1;
    std::int32_t lodLevel = 0;
    std::int32_t lodFlags = 0;
    std::int32_t markA = 0, markB = 0, markC = 0;
    std::int32_t boneCount = 0;
    const std::uint8_t* boneTable = nullptr;
    // The table's first index when it counts up by one, else -1: such a
    // batch reads its slice of the model's matrices in place.
    std::int32_t boneRun = -1;
    // The depth passes draw an outline batch with the outline shaders, and
    // the scene depth pass takes only the batches with the pass flag.
    std::int32_t outline = 0;
    std::int32_t passFlag = 1;
};

struct cMeshGeometry {
    std::uint32_t largestBoneCount = 0;
    Hw::cVertexStream position, main, second, normals;
    cTextureBank textures; // a copy of the model's binding
    std::uint32_t mainStride = 0;
    std::uint32_t batchCount = 0;
    cModelBatch* batches = nullptr;
    cMeshBatch* drawBatches = nullptr; // parallel to batches
    std::uint32_t countB = 0, countA = 0, countC = 0;
    const cMeshBatch* firstB = nullptr;
    const cMeshBatch* firstA = nullptr;
    const cMeshBatch* firstC = nullptr;
    std::uint32_t vertexInputMask = 0;
};

struct cMeshDrawState {
    const cTextureBank* overrideTexture = nullptr;
    std::uint32_t overrideIndex = 0;
    const cTextureBank* alternateTextures = nullptr;
    std::int32_t blendMode = 0;
    std::uint32_t flags = 0;
    D3DXMATRIX* palette = nullptr;
    const D3DXMATRIX* world = nullptr;
    std::int32_t lodLevel = 0;
    std::int32_t mode = 2;
    std::uint32_t packedColour = 0xFFFFFFFF;
    float uv1[2] = {}, uv2[2] = {}, uv3[2] = {};
    float float40 = 10.0f;
    float colour2[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // [3] is the fade alpha
    float uv4[2] = {};
    std::int32_t drawLayer = 0;
    const LightPair* lights = nullptr;
    float floatPair[2] = {1.0f, 1.0f};
    std::int32_t environmentIndex = 0;
    std::int32_t word70 = 0;
    float layerColourGate = 1.0f;
    float twoFloats[2] = {};
    const cTextureBank* paletteTexture = nullptr;
    std::uint8_t byte84 = 0xFF;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float float4[4] = {};
    std::uint32_t secondFlags = 1; // bit 0: depth test
    std::int32_t shadowLodLevel = -1; // -1: the shadows take lodLevel
};

// One ordering-table item of a mesh.
struct cMeshDrawItem {
    std::int32_t kind = 0;
    const cMeshSnapshot* snapshot = nullptr;
    std::int32_t firstBatchNumber = 0;
    std::int32_t batchCount = 0;
    const cMeshBatch* firstBatch = nullptr;
    const D3DXMATRIX* matrices = nullptr;
};

struct cMeshDrawPacket {
    enum eItem { kMain, kTable109, kTable108, kTable107, kTable114, kGroupA, kGroupC, kGroupB, kItems };
    cMeshDrawItem items[kItems];
    cMeshSnapshot* snapshot = nullptr;
};

class cModelMesh {
public:
    // Draw-state flags.
    static constexpr std::uint32_t kShown = 0x1;
    static constexpr std::uint32_t kOpaque = 0x2;
    static constexpr std::uint32_t kTranslucent = 0x4;
    static constexpr std::uint32_t kCulled = 0x8;
    static constexpr std::uint32_t kLevel15Table = 0x10;
    static constexpr std::uint32_t kTable108 = 0x20;
    static constexpr std::uint32_t kInitA = 0x40;
    static constexpr std::uint32_t kNoSlot3 = 0x80;
    static constexpr std::uint32_t kBoneTables = 0x100;
    static constexpr std::uint32_t kSharedPalette = kGeometrySharedPalette;
    static constexpr std::uint32_t kLodFiltering = 0x400;
    static constexpr std::uint32_t kLevel15 = 0x800;
    static constexpr std::uint32_t kLodSwitching = 0x8000;
    static constexpr std::uint32_t kInitB = 0x10000;
    static constexpr std::uint32_t kForcedTranslucent = 0x40000;
    static constexpr std::uint32_t kMirror = 0x80000;
    static constexpr std::uint32_t kFlag100000 = 0x100000;
    static constexpr std::uint32_t kSingleGroup = 0x400000;
    static constexpr std::uint32_t kBuilt = 0x4000000;
    static constexpr std::uint32_t kSecondStream = 0x20000000;
    static constexpr std::uint32_t kPacked = kGeometryPacked;
    static constexpr std::uint32_t kMainStream = 0x80000000;

    static constexpr float kDefaultLodFar = 20.0f;
    static constexpr float kDefaultLodNear = 10.0f;
    static constexpr std::uint32_t kInstancingIndexLimit = 5000;
    static constexpr float kInstancingRadius = 25.0f;

    // Fresh geometry and draw state from the model heap (missing when it is
    // full; Build then fails) and the initial flags.
    void Init();
    // Mesh n of the bound file; 0 at the first failure, the partial mesh
    // left for Release.
    int Build(const cWmbReader& reader, int n);
    // Copies the binding, marks the draw groups and reorders the batches; 1.
    int BindTextures(const cTextureBank& bank);
    void Release();

    void SelectLod(float distance);
    int SetLodDistance(int which, float value);
    float GetLodDistance(int which) const;
    void SetSingleGroup(int on);
    void SetBatchValue(int v);
    void UseBaseShaders();
    // Copies the geometry and the live draw state into a snapshot.
    void FillSnapshot(cMeshSnapshot* out) const;

    // Colours.
    void SetColor(float r, float g, float b, float a);
    // SetColor with `packed` its Pack(r, g, b, a), packed once for a model's
    // meshes.
    void SetColorPackedAs(float r, float g, float b, float a, std::uint32_t packed);
    static std::uint32_t Pack(float r, float g, float b, float a);
    void SetColorRgb(float r, float g, float b);
    void SetColorVec(const D3DXVECTOR4& c) { SetColor(c.x, c.y, c.z, c.w); }
    void SetAlpha(float a);
    void SetFadeAlpha(float a);
    void SetColorPacked(std::uint32_t argb);
    void SetColor2(float r, float g, float b, float a);
    void SetColor2Packed(std::uint32_t argb);
    float GetAlpha() const;
    float GetFadeAlpha() const { return state_ != nullptr ? state_->colour2[3] : 0.0f; }
    std::uint32_t GetColorPacked() const { return state_ != nullptr ? state_->packedColour : 0; }
    // trunc(x x 255), 255 from 1.0 on, 0 for negative values and NaN.
    static std::uint32_t PackComponent(float x);

    // Draw state.
    void SetFlags(std::uint32_t bits, int on);
    std::uint32_t GetFlags() const { return state_ != nullptr ? state_->flags : 0; }
    void SetTextureBank(const cTextureBank* bank);
    void SetOverrideTexture(const cTextureBank* bank, std::uint32_t index);
    void SetBlendMode(int v);
    void SetDrawLayer(int v);
    void SetUvScroll(float u, float v);
    void SetUvScroll2(float u, float v);
    // The first pair (u, v); null without a draw state.
    const float* GetUvScroll() const { return state_ != nullptr ? state_->uv1 : nullptr; }
    // The pair SetUvScroll2 sets.
    const float* GetUvScroll2() const { return state_ != nullptr ? state_->uv3 : nullptr; }
    // The first pair under the name the cut-scene looks use.
    void SetUvScroll1(float u, float v) { SetUvScroll(u, v); }
    void SetDrawFlag4000000() { SetFlags(0x4000000, 1); }
    void ClearDrawFlag4000000() { SetFlags(0x4000000, 0); }
    void SetUvPair2(float u, float v);
    // The pair SetUvPair2 sets, under the name the effect models use.
    void SetUvScroll3(float u, float v) { SetUvPair2(u, v); }
    void SetUvPair4(float u, float v);
    void SetFloat40(float x);
    void SetFloatPair(float a, float b);
    void SetByte84(std::uint8_t v);
    void SetSecondFlags(std::uint32_t bits, int on);
    void SetShadowLodLevel(int level);
    void SetWord70(int v);
    void SetFloat74(float x);
    void SetFloat4(const float v[4]);
    void ForceLodLevel(int level);
    void SetBuilt() { SetFlags(kBuilt, 1); }
    void ClearBuilt() { SetFlags(kBuilt, 0); }
    void SetFlag100000() { SetFlags(kFlag100000, 1); }
    void SetEnvironmentWord(const std::int32_t* word) { environment_ = word; }

    // Links and queries.
    cModelMesh* GetNext() const { return next_; }
    void SetNext(cModelMesh* next) { next_ = next; }
    const char* GetNameText() const { return name_ != nullptr ? name_ : ""; }
    // Copies the name into buf (size bytes, ended); an empty text without one.
    void GetName(char* buf, std::size_t size) const;
    int GetUvGroup() const { return uvGroup_; }
    int GetSortBias() const { return sortBias_; }
    void SetSortBias(int v) { sortBias_ = v; }
    const D3DXVECTOR3& GetBoxCorner0() const { return boxMax_; }
    const D3DXVECTOR3& GetBoxCorner1() const { return boxMin_; }
    const D3DXVECTOR3& GetSphereCentre() const { return centre_; }
    const D3DXVECTOR3& GetRoundedCentre() const { return roundedCentre_; }
    float GetRadius() const { return radius_; }
    float GetHorizontalExtent() const { return horizontalExtent_; }
    int GetBatchBoneTotal() const { return batchBoneTotal_; }

    cMeshGeometry* Geometry() const { return geometry_; }
    cMeshDrawState* DrawState() const { return state_; }
    cMeshDrawPacket* Packet() const { return packet_; }
    cMeshSnapshot* HeldSnapshot() const { return holder_ != nullptr ? *holder_ : nullptr; }

    // Per-frame drawing (cModelMeshDraw.cpp). What the frame's preparation
    // reads of the model.
    struct cFrameInput {
        const D3DXMATRIX* bones = nullptr; // the frame's copy of the model's array
        std::int32_t boneCount = 0;
        const D3DXMATRIX* rootWorld = nullptr;
        const LightPair* lights = nullptr; // the draw's light block (MakeLightBlock), shared by its meshes
    };
    // The floats of the model's lights the binders read (vectors A and B and
    // the scalar), the rest zero.
    static void MakeLightBlock(LightPair* block, const LightPair& lights);
    static constexpr std::uint32_t kPalettesReady = 0x1000000;
    // The frame's snapshot, light block and batch records (with gathered bone
    // slices) in `block` of FrameBlockBytes(in) bytes (16-aligned); 0 when
    // the block is null.
    int PrepareFrame(const cFrameInput& in, void* block);
    // The bytes PrepareFrame needs for `in` (0: nothing to prepare).
    std::size_t FrameBlockBytes(const cFrameInput& in) const;
    int IsPrepared() const { return prepared_; }
    // prepared = 0 and submission flags = 0.
    void BeginFrame();
    const cMeshSnapshot* FrameSnapshot() const { return frameSnapshot_; }
    const cMeshBatch* FrameBatches() const { return frameBatches_; }
    const D3DXMATRIX* FrameMatrices() const { return frameMatrices_; }
    std::int32_t FrameMatrixCount() const { return frameMatrixCount_; }
    std::uint32_t GetSubmissionFlags() const { return submissionFlags_; }
    void AddSubmissionFlags(std::uint32_t bits) { submissionFlags_ |= bits; }
    void SetDepthEntry(const D3DXVECTOR3& centre, int key)
    {
        depthCentre_ = centre;
        depthKey_ = key;
    }
    const D3DXVECTOR3& GetDepthCentre() const { return depthCentre_; }
    int GetDepthKey() const { return depthKey_; }
    std::uint64_t GetCubeBits() const { return cubeBits_; }
    void SetCubeBits(std::uint64_t bits) { cubeBits_ = bits; }
    // The model array the palettes are filled from.
    void SetModelBones(const D3DXMATRIX* bones, int count)
    {
        boneMatrices_ = bones;
        modelBoneCount_ = count;
    }
    // Bone palettes: two textures from the pool, filled on alternate calls.
    int BuildPalettes(Hw::cHeap* heap);
    int FillPalettes();
    void ReleasePalettes();
    int PalettesReady() const { return (GetFlags() & kPalettesReady) != 0 ? 1 : 0; }
    cPaletteTexture* PaletteTexture(int i) const { return i == 0 || i == 1 ? paletteTextures_[i] : nullptr; }
    // Matrices the palettes hold per row block: E + 1 for a shared palette,
    // else the batch's bone-table length.
    int PaletteMatrices(int batch) const;
    // A palette side for `target`: doubled from 1 until it reaches it, the
    // target itself once doubling passes 1025.
    static int PaletteSide(int target);

    // "UV_" followed by two digits inside the first `limit` bytes of the
    // name: their number, else -1.
    static int ParseUvGroup(const char* name, std::size_t limit);
    static constexpr std::size_t kNameBytes = 32;

private:
    int BuildBatches(const cWmbReader& reader, int n);
    void RefreshSnapshots();
    void SetItem(int item, int firstNumber, std::uint32_t count, const cMeshBatch* first);
    void SwapBatches(std::uint32_t a, std::uint32_t b);

    D3DXVECTOR3 roundedCentre_{0.0f, 0.0f, 0.0f};
    std::int32_t batchBoneTotal_ = 0;
    // Not shared and with bone tables: the frame gathers each batch's bones.
    bool GathersBones() const;
    std::int32_t modelBoneCount_ = 0;
    cModelMesh* next_ = nullptr;
    D3DXVECTOR3 boxMax_{0.0f, 0.0f, 0.0f}, boxMin_{0.0f, 0.0f, 0.0f}, centre_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.0f;
    float horizontalExtent_ = 0.0f;
    const char* name_ = nullptr;
    float lodFar_ = 0.0f, lodNear_ = 0.0f;
    std::int32_t sortBias_ = 0;
    std::int32_t uvGroup_ = -1;
    const D3DXMATRIX* boneMatrices_ = nullptr;
    cPaletteTexture* paletteTextures_[2] = {};
    std::int32_t paletteIndex_ = 0;
    cMeshGeometry* geometry_ = nullptr;
    cMeshDrawState* state_ = nullptr;
    cMeshDrawPacket* packet_ = nullptr;
    cMeshSnapshot** holder_ = nullptr;
    const std::int32_t* environment_ = nullptr;
    std::int32_t prepared_ = 0;
    std::uint32_t submissionFlags_ = 0;
    std::uint64_t cubeBits_ = 0;
    cMeshSnapshot* frameSnapshot_ = nullptr;
    const cMeshBatch* frameBatches_ = nullptr;
    const D3DXMATRIX* frameMatrices_ = nullptr;
    std::int32_t frameMatrixCount_ = 0;
    D3DXVECTOR3 depthCentre_{0.0f, 0.0f, 0.0f};
    std::int32_t depthKey_ = 0;
};
