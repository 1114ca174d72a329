// The per-frame side of a mesh: its frame snapshot with light block and
// batch records, and its two bone-palette textures.

#include "hw/debug/HwDebug.h"
#include "hw/graphic/cPaletteTexture.h"
#include "hw/memory/HwHeap.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "render/filter/FogTable.h"
#include "render/shader/cModelShaderLib.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

constexpr std::size_t kFrameAlignment = 16;
constexpr float kLayerColourGate = 0.99f;
// Doubling passes from 1024 to 2048, so this limit lets PaletteSide round up to sides of at most
// 1024.
constexpr int kPaletteSideLimit = 1025;
constexpr int kTexelsPerMatrix = 3;
constexpr std::int32_t kLowestEnvironment = -9;
constexpr std::int32_t kHighestEnvironment = -2;

// Bytes of `count` T rounded up to the frame alignment.
template <typename T>
constexpr std::size_t FrameBytes(std::size_t count)
{
    // The mask works only because the alignment is a power of two. Three 20-byte records take 60
    // bytes: 60 + 15 = 75, which masks down to 64.
    return (sizeof(T) * count + kFrameAlignment - 1) & ~(kFrameAlignment - 1);
}

// Texel r of matrix m: column r (the r-th elements of its four rows).
void WriteMatrixTexels(float* row0, float* row1, float* row2, const D3DXMATRIX& m)
{
#if defined(__SSE2__)
    // The four rows transposed in registers; three of the columns stored.
    __m128 r0 = _mm_loadu_ps(m.m[0]), r1 = _mm_loadu_ps(m.m[1]), r2 = _mm_loadu_ps(m.m[2]), r3 = _mm_loadu_ps(m.m[3]);
    // After the transpose, register r holds column r. D3DX matrices keep translation in row 3, so
    // the fourth float of each stored texel is a translation component. The fourth column is
    // dropped.
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(row0, r0);
    _mm_storeu_ps(row1, r1);
    _mm_storeu_ps(row2, r2);
#else
    float* rows[kTexelsPerMatrix] = {row0, row1, row2};
    for (int r = 0; r < kTexelsPerMatrix; ++r) {
        rows[r][0] = m.m[0][r];
        rows[r][1] = m.m[1][r];
        rows[r][2] = m.m[2][r];
        rows[r][3] = m.m[3][r];
    }
#endif
}

// A batch whose table is a run inside the model's matrices reads them in
// place: the same matrices its gathered slots would hold.
bool InPlace(const cModelBatch& b, const cModelMesh::cFrameInput& in)
{
    // A negative boneRun marks a table that is not a run. The end check sends a run reaching past
    // this frame's bones to the gathering path, where missing bones become identity. A run at 10
    // with 4 bones needs at least 14 matrices.
    return b.boneRun >= 0 && b.boneCount != 0 && in.bones != nullptr && b.boneRun + b.boneCount <= in.boneCount;
}

} // namespace

void cModelMesh::MakeLightBlock(LightPair* block, const LightPair& lights)
{
    // Only floats 4 to 6, 8 to 10 and 12 of each light are copied, so clearing first gives the
    // others a fixed zero. The block must not be the source itself, since this would wipe the
    // lights before they are read.
    std::memset(block, 0, sizeof *block);
    for (int i = 0; i < 2; ++i) {
        const float* from = lights.light[i].v;
        float* to = block->light[i].v;
        std::memcpy(&to[4], &from[4], 3 * sizeof(float));
        std::memcpy(&to[8], &from[8], 3 * sizeof(float));
        to[12] = from[12];
    }
}

// Must run before each new frame's PrepareFrame, which otherwise returns early and leaves the
// previous frame's snapshot in place.
void cModelMesh::BeginFrame()
{
    prepared_ = 0;
    submissionFlags_ = 0;
}

bool cModelMesh::GathersBones() const
{
    return (state_->flags & kSharedPalette) == 0 && (state_->flags & kBoneTables) != 0 && batchBoneTotal_ > 0;
}

// The caller allocates this many bytes and passes them to PrepareFrame with the same input. Both
// methods count slots through GathersBones and InPlace, so a change to one layout must be made in
// the other. Returns 0 when there is nothing to draw.
std::size_t cModelMesh::FrameBlockBytes(const cFrameInput& in) const
{
    if (geometry_ == nullptr || state_ == nullptr)
        return 0;
    // One frame block: the snapshot, the batch records and the gathered
    // bone slots.
    const cMeshGeometry& g = *geometry_;
    const bool gathers = GathersBones();
    std::size_t slotCount = 0;
    for (std::uint32_t i = 0; gathers && i < g.batchCount; ++i)
        if (!InPlace(g.batches[i], in))
            slotCount += static_cast<std::size_t>(g.batches[i].boneCount);
    return FrameBytes<cMeshSnapshot>(1) + FrameBytes<cMeshBatch>(g.batchCount) + FrameBytes<D3DXMATRIX>(slotCount);
}

int cModelMesh::PrepareFrame(const cFrameInput& in, void* block)
{
    // A second call in the same frame keeps the first snapshot and ignores the new input and
    // block.
    if (prepared_ != 0)
        return 1;
    if (geometry_ == nullptr || state_ == nullptr || block == nullptr)
        return 0;
    const cMeshGeometry& g = *geometry_;
    cMeshDrawState& s = *state_;
    boneMatrices_ = in.bones;
    modelBoneCount_ = in.boneCount;
    s.world = in.rootWorld;

    const bool gathers = GathersBones();
    const std::size_t batchesAt = FrameBytes<cMeshSnapshot>(1);
    const std::size_t slotsAt = batchesAt + FrameBytes<cMeshBatch>(g.batchCount);
    // The block is carved up in place, so it must start on the frame alignment and outlive every
    // use of the frame pointers stored below.
    auto* bytes = static_cast<std::uint8_t*>(block);
    auto* snapshot = reinterpret_cast<cMeshSnapshot*>(bytes);
    cMeshBatch* batches = g.batchCount != 0 ? reinterpret_cast<cMeshBatch*>(bytes + batchesAt) : nullptr;
    // The geometry's records serve as templates: the bone pointers are patched in the frame's
    // copies, leaving the originals unchanged.
    std::copy_n(g.drawBatches, g.batchCount, batches);

    // Bone slices: the whole model array for a shared palette, else each
    // batch's bone table gathered from it.
    if ((s.flags & kSharedPalette) != 0) {
        // Only the first batch carries the shared array, with its count cut to the matrices
        // supplied this frame.
        if (g.batchCount != 0) {
            batches[0].bones = in.bones;
            batches[0].boneCount = std::min(batches[0].boneCount, in.boneCount);
        }
    } else if (gathers) {
        auto* slots = reinterpret_cast<D3DXMATRIX*>(bytes + slotsAt);
        std::size_t at = 0;
        for (std::uint32_t i = 0; i < g.batchCount; ++i) {
            const cModelBatch& b = g.batches[i];
            if (InPlace(b, in)) {
                // No slot is used up here, matching the count in FrameBlockBytes.
                batches[i].bones = in.bones + b.boneRun;
                continue;
            }
            // The pointer is taken before the inner loop moves the running position. Two gathered
            // batches of 3 and 2 bones start at slots 0 and 3.
            batches[i].bones = b.boneCount != 0 ? slots + at : nullptr;
            for (int j = 0; j < b.boneCount; ++j, ++at) {
                const int index = b.boneTable[j];
                // Table entries beyond the supplied bones get identity, so no slot is left holding
                // raw block memory.
                if (in.bones != nullptr && index < in.boneCount)
                    slots[at] = in.bones[index];
                else
                    D3DXMatrixIdentity(&slots[at]);
            }
        }
    }

    FillSnapshot(snapshot);
    snapshot->world = in.rootWorld;
    snapshot->batches = batches;
    // When set, the override pointer is read anew in each prepared frame and wins over the state's
    // index.
    const std::int32_t environment = environment_ != nullptr ? *environment_ : s.environmentIndex;
    if (s.layerColourGate > kLayerColourGate) {
        const FogSet* fog = ModelFogSet(s.drawLayer);
        if (fog != nullptr) {
            snapshot->colour[0] = s.colour[0] * fog->tint.r;
            snapshot->colour[1] = s.colour[1] * fog->tint.g;
            snapshot->colour[2] = s.colour[2] * fog->tint.b;
            snapshot->colour[3] = s.colour[3] * fog->tint.a;
        }
        snapshot->environmentIndex = environment;
        // Forced translucency keeps only indices from -9 to -2: -4 stays, while 3 becomes -1.
        if ((s.flags & kForcedTranslucent) != 0 &&
            (environment < kLowestEnvironment || environment > kHighestEnvironment))
            snapshot->environmentIndex = -1;
    } else {
        snapshot->environmentIndex = -1;
    }
    snapshot->lights = in.lights;

    frameSnapshot_ = snapshot;
    frameBatches_ = batches;
    frameMatrices_ = in.bones;
    frameMatrixCount_ = in.boneCount;
    prepared_ = 1;
    return 1;
}

// Palettes -----------------------------------------------------------------

int cModelMesh::PaletteSide(int target)
{
    // Rounds up to a power of two where the limit allows: 3 gives 4 and 1000 gives 1024. For 1100
    // the doubling reaches 2048, so 1100 itself is returned.
    int side = 1;
    while (side < target) {
        side *= 2;
        if (side > kPaletteSideLimit)
            return target;
    }
    return side;
}

int cModelMesh::PaletteMatrices(int batch) const
{
    if (geometry_ == nullptr || state_ == nullptr)
        return 0;
    if ((state_->flags & kSharedPalette) != 0)
        return static_cast<int>(geometry_->largestBoneCount) + 1;
    return batch >= 0 && static_cast<std::uint32_t>(batch) < geometry_->batchCount ? geometry_->batches[batch].boneCount
                                                                                   : 0;
}

int cModelMesh::BuildPalettes(Hw::cHeap* heap)
{
    if (geometry_ == nullptr || state_ == nullptr)
        return 0;
    if (PalettesReady() != 0)
        return 1;
    const bool shared = (state_->flags & kSharedPalette) != 0;
    // One texel column per matrix and three texel rows per batch. Five batches with 40 bones in
    // total give 64 by 16, from 40 and 15.
    const int width = PaletteSide(shared ? PaletteMatrices(0) : batchBoneTotal_);
    const int height =
        PaletteSide(shared ? kTexelsPerMatrix : kTexelsPerMatrix * static_cast<int>(geometry_->batchCount));
    paletteTextures_[0] = cPaletteTexturePool::Take();
    paletteTextures_[1] = cPaletteTexturePool::Take();
    bool valid = paletteTextures_[0] != nullptr && paletteTextures_[1] != nullptr;
    for (int i = 0; valid && i < 2; ++i)
        valid = paletteTextures_[i]->Create(heap, width, height, cPaletteTexture::kFormatFloat4) != 0;
    if (valid) {
        state_->paletteTexture = paletteTextures_[0]->View();
        // Set before the fill, because FillPalettes returns 0 while PalettesReady reports no
        // palettes.
        state_->flags |= kPalettesReady;
        paletteIndex_ = 0;
        return FillPalettes();
    }
    HwDebugPrint("[cModelMesh] no bone palettes (%d x %d) for mesh %s\n", width, height, GetNameText());
    ReleasePalettes();
    return 0;
}

// Fills the two textures in turn, so the one filled last time is not overwritten by this call. The
// matrices come from the pointer PrepareFrame stored, which must still be valid.
int cModelMesh::FillPalettes()
{
    if (state_ == nullptr || geometry_ == nullptr || PalettesReady() == 0)
        return 0;
    cPaletteTexture* texture = paletteTextures_[paletteIndex_];
    cPaletteTexture* other = paletteTextures_[paletteIndex_ ^ 1];
    if (texture == nullptr || other == nullptr || !texture->IsCreated() || !other->IsCreated())
        return 0;
    state_->paletteTexture = texture->View();
    paletteIndex_ ^= 1;
    void* bits = nullptr;
    std::int32_t pitch = 0;
    if (texture->Lock(0, &bits, &pitch) == 0)
        return 0;
    const cMeshGeometry& g = *geometry_;
    const bool shared = (state_->flags & kSharedPalette) != 0;
    const int blocks = shared ? 1 : static_cast<int>(g.batchCount);
    const int width = texture->GetWidth();
    const int height = texture->GetHeight();
    auto* base = static_cast<std::uint8_t*>(bits);
    // Locals: the texel stores cannot change them, so the loop keeps them
    // in registers.
    const D3DXMATRIX* const bones = boneMatrices_;
    const int boneCount = bones != nullptr ? modelBoneCount_ : 0;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // A block is written only if all three of its rows fit. With height 16, block 4 uses rows 12
    // to 14, and block 5 would need row 17.
    for (int f = 0; f < blocks && kTexelsPerMatrix * f + 2 < height; ++f) {
        const int count = std::min(PaletteMatrices(f), width);
        const auto* table = shared ? nullptr : g.batches[f].boneTable;
        float* rows[kTexelsPerMatrix];
        // The pitch is in bytes and may exceed the texel width, so rows are found on the byte
        // pointer before the cast to float.
        for (int r = 0; r < kTexelsPerMatrix; ++r)
            rows[r] = reinterpret_cast<float*>(base + static_cast<std::size_t>(pitch) * (kTexelsPerMatrix * f + r));
        for (int m = 0; m < count; ++m) {
            const int index = table != nullptr ? table[m] : m;
            const D3DXMATRIX& matrix = index < boneCount ? bones[index] : identity;
            WriteMatrixTexels(rows[0] + 4 * m, rows[1] + 4 * m, rows[2] + 4 * m, matrix);
        }
    }
    return texture->Unlock();
}

void cModelMesh::ReleasePalettes()
{
    cPaletteTexturePool::GiveBack(paletteTextures_[0]);
    cPaletteTexturePool::GiveBack(paletteTextures_[1]);
    paletteTextures_[0] = paletteTextures_[1] = nullptr;
    paletteIndex_ = 0;
    // The textures have gone back to the pool, so the draw state must stop pointing at one of
    // them.
    if (state_ != nullptr) {
        state_->flags &= ~kPalettesReady;
        state_->paletteTexture = nullptr;
    }
}
