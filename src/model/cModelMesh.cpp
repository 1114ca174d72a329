/*
 * Builds one mesh of a model file into vertex and index buffers, batches with shader variants and
 * bone matrix slices, then keeps the state its draws read. Init must run first, then Build;
 * BindTextures sorts the batches into draw groups once textures are known. Setters write only the
 * draw state and do nothing without it. Drawing reads snapshots instead, so a setter's value
 * reaches them at the next FillSnapshot. Runtime batches and draw batches are parallel arrays, so
 * any reordering must move both. Release gives everything back.
 */
#include "model/cModelMesh.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwModelHeap.h"
#include "model/cWmbReader.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace {

// A record starts with the 16-bit shader id; its texture ids begin at byte 4.
constexpr std::size_t kMaterialHeader = 4;
constexpr float kRoundLimit = 0.1f;
// Level distances under this count as not given by the file, and BuildBatches may then put in the
// defaults.
constexpr float kNoLodDistance = 0.1f;
constexpr int kLevel15Lod = 15;
constexpr float kByteScale = 1.0f / 255.0f;

// The bytes the variant's binder reads of a material record: header, one
// texture id per sampler slot, VS block 0 and the PS constants.
std::size_t MaterialRecordSize(const cModelShaderVariant& v)
{
    if (const auto* t = dynamic_cast<const cModelShaderTableVariant*>(&v)) {
        const ModelShaderDesc::cModelShaderDesc& d = t->Desc();
        // With 3 samplers and block counts 2 and 1 this is 4 + 12 + 48 = 64 bytes.
        return kMaterialHeader + 4 * static_cast<std::size_t>(d.samplerCount) +
               16 * static_cast<std::size_t>(d.blockCounts[0] + d.blockCounts[1]);
    }
    return kMaterialHeader + 4 * static_cast<std::size_t>(v.mSamplerCount);
}

std::int32_t FirstTextureId(const cMeshBatch& b)
{
    std::int32_t id = 0;
    // A record too short to hold an id answers 0, which callers treat as an ordinary bank index.
    // The copy by memcpy avoids a misaligned read.
    if (b.material != nullptr && b.materialBytes >= kMaterialHeader + 4)
        std::memcpy(&id, b.material + kMaterialHeader, 4);
    return id;
}

float RoundCentre(float v)
{
    // Cuts toward zero to a multiple of 5: 12.4 gives 10, -7 gives -5, and 3 gives 0.
    return std::fabs(v) > kRoundLimit ? std::trunc(v * 0.2f) * 5.0f : 0.0f;
}

template <typename T, typename... Args>
T* NewInModelHeap(Args&&... args)
{
    // Callers test the result for null, since the heap can run out.
    return Hw::New<T>(Hw::ModelHeap(), std::forward<Args>(args)...);
}

void SetPair(float* pair, float a, float b)
{
    pair[0] = a;
    pair[1] = b;
}

// The first index of a table that counts up by one from it, else -1.
std::int32_t BoneRun(const std::uint8_t* table, int count)
{
    if (table == nullptr || count <= 0)
        return -1;
    // The sum is done in int, so a table such as 255, 0 does not pass as a run. Table 4, 5, 6
    // answers 4.
    for (int k = 1; k < count; ++k)
        if (table[k] != table[0] + k)
            return -1;
    return table[0];
}

} // namespace

std::uint32_t cModelMesh::PackComponent(float x)
{
    // Written as a negated test so that NaN also ends up as 0 and never reaches the integer cast.
    if (!(x > 0.0f))
        return 0;
    // Truncates rather than rounds: 0.5 gives 127.
    return x >= 1.0f ? 255u : static_cast<std::uint32_t>(x * 255.0f);
}

int cModelMesh::ParseUvGroup(const char* name, std::size_t limit)
{
    if (name == nullptr)
        return -1;
    // The name need not be terminated within its field, so the scan stops at limit.
    const std::size_t length = strnlen(name, limit);
    // Adding 5 on the left avoids an unsigned wrap for names shorter than five characters.
    for (std::size_t i = 0; i + 5 <= length; ++i) {
        if (std::memcmp(name + i, "UV_", 3) != 0)
            continue;
        const char a = name[i + 3], b = name[i + 4];
        if (a >= '0' && a <= '9' && b >= '0' && b <= '9')
            return (a - '0') * 10 + (b - '0');
        // The first "UV_" decides: "body_UV_07" gives 7, but "UV_x_UV_07" gives -1 because the
        // search does not go on.
        return -1;
    }
    return -1;
}

void cModelMesh::Init()
{
    lodFar_ = lodNear_ = 0.0f;
    roundedCentre_ = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    batchBoneTotal_ = 0;
    // A failed allocation is not reported here; Build finds the null pointer and answers 0.
    geometry_ = NewInModelHeap<cMeshGeometry>();
    state_ = NewInModelHeap<cMeshDrawState>();
    if (state_ != nullptr) {
        // Build only adds to these flags or clears single ones, so they have to be in place before
        // it runs.
        state_->flags = kInitA | kInitB | kMirror;
        state_->mode = 2;
        state_->drawLayer = 0;
    }
    cubeBits_ = 0;
    paletteTextures_[0] = paletteTextures_[1] = nullptr;
    holder_ = nullptr;
    paletteIndex_ = 0;
    uvGroup_ = -1;
}

// Mesh n of the bound file (any failure answers 0):
//  in:  the reader, the fresh geometry and draw state of Init;
//  out: vertex buffers, runtime batches with their variants, index buffers
//       and matrix slices, the flags, the palette buffer, the packet and the
//       snapshot holder with items 0 and 4 over all batches.
int cModelMesh::Build(const cWmbReader& reader, int n)
{
    if (geometry_ == nullptr || state_ == nullptr)
        return 0;
    // On any failure below, what was already made stays in the members, where Release finds it.
    cMeshGeometry& g = *geometry_;
    cMeshDrawState& s = *state_;
    // The separate position stream is optional; the main stream further down is not, and a zero
    // stride there ends the build.
    if (reader.GetPositionStream() != nullptr &&
        !reader.CreateStreamBuffer(&g.position, cWmbReader::eStream::Position))
        return 0;
    g.mainStride = static_cast<std::uint32_t>(reader.GetMainStride());
    if (reader.HasSharedPaletteFlag())
        s.flags |= kSharedPalette;
    if (reader.IsPacked())
        s.flags |= kPacked;
    if (g.mainStride == 0)
        return 0;
    s.flags |= kMainStream;
    if (!reader.CreateStreamBuffer(&g.main, cWmbReader::eStream::Main))
        return 0;
    if (reader.GetSecondStream() != nullptr && reader.GetSecondStride() != 0) {
        if (!reader.CreateStreamBuffer(&g.second, cWmbReader::eStream::Second))
            return 0;
        s.flags |= kSecondStream;
    }
    if (!reader.CreateNormalBuffer(&g.normals))
        return 0;

    cWmbMeshInfo info;
    if (!reader.GetMeshInfo(&info, n))
        return 0;
    boxMax_ = info.boxMax;
    boxMin_ = info.boxMin;
    centre_ = info.centre;
    radius_ = info.radius;
    horizontalExtent_ = info.horizontalExtent;
    name_ = info.name;
    lodFar_ = info.lodFar;
    lodNear_ = info.lodNear;
    roundedCentre_ = D3DXVECTOR3(RoundCentre(centre_.x), RoundCentre(centre_.y), RoundCentre(centre_.z));
    uvGroup_ = ParseUvGroup(name_, kNameBytes);
    // A mesh with zero radius has no sphere to test, so it is not marked for culling.
    if (radius_ != 0.0f)
        s.flags |= kCulled;
    batchBoneTotal_ = 0;
    if (info.batchCount < 0)
        return 0;
    if (!BuildBatches(reader, n))
        return 0;

    // The mask is the union over all batches. The skinned bits stay only when they are the whole
    // mask; with any other bit present, or some of them missing, they are taken out.
    if (g.vertexInputMask != ModelShaderDesc::kSkinnedInputMask)
        g.vertexInputMask &= ~ModelShaderDesc::kSkinnedInputMask;
    if (!reader.IsBit28Clear())
        s.flags |= kNoSlot3;
    if (info.singleGroup)
        SetSingleGroup(1);
    // Tested after BuildBatches on purpose: that step may withdraw the shared palette, and it also
    // sums batchBoneTotal_, which sizes this array. A mesh without bones still gets two matrices.
    if ((s.flags & kSharedPalette) == 0) {
        const std::size_t count = batchBoneTotal_ != 0 ? static_cast<std::size_t>(batchBoneTotal_) : 2;
        s.palette = new (Hw::ModelHeap()) D3DXMATRIX[count];
        if (s.palette == nullptr)
            return 0;
        std::size_t at = 0;
        // Slices lie end to end in batch order: bone counts 3, 0 and 5 give offsets 0, none and 3
        // in an array of 8.
        for (std::uint32_t i = 0; i < g.batchCount; ++i) {
            if (g.batches[i].boneCount != 0)
                g.drawBatches[i].bones = s.palette + at;
            at += static_cast<std::size_t>(g.batches[i].boneCount);
        }
    }
    // Set before the snapshots are filled, so that their copies of the flags already contain both
    // bits.
    s.flags |= kShown | kBuilt;

    packet_ = NewInModelHeap<cMeshDrawPacket>();
    if (packet_ == nullptr)
        return 0;
    packet_->snapshot = NewInModelHeap<cMeshSnapshot>();
    // The holder is a separately allocated pointer to a second snapshot, independent of the one in
    // the packet.
    holder_ = NewInModelHeap<cMeshSnapshot*>(nullptr);
    if (packet_->snapshot == nullptr || holder_ == nullptr)
        return 0;
    *holder_ = NewInModelHeap<cMeshSnapshot>();
    if (*holder_ == nullptr)
        return 0;
    RefreshSnapshots();
    // SetItem stores the packet's snapshot pointer, so the packet and its snapshot must exist by
    // now.
    SetItem(cMeshDrawPacket::kMain, 0, g.batchCount, g.drawBatches);
    SetItem(cMeshDrawPacket::kTable114, 0, g.batchCount, g.drawBatches);
    return 1;
}

int cModelMesh::BuildBatches(const cWmbReader& reader, int n)
{
    cMeshGeometry& g = *geometry_;
    cMeshDrawState& s = *state_;
    cWmbMeshInfo info;
    // Build has already read this info with success and refused a negative batch count, so the
    // cast below cannot wrap.
    reader.GetMeshInfo(&info, n);
    const auto count = static_cast<std::uint32_t>(info.batchCount);
    if (count != 0) {
        g.batches = new (Hw::ModelHeap()) cModelBatch[count];
        g.drawBatches = new (Hw::ModelHeap()) cMeshBatch[count];
        if (g.batches == nullptr || g.drawBatches == nullptr)
            return 0;
    }
    // Set only after both arrays exist, so loops bounded by it do not run over a missing array.
    g.batchCount = count;
    const bool skeleton = reader.GetBoneCount() > 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        cModelBatch& b = g.batches[i];
        cMeshBatch& d = g.drawBatches[i];
        // The draw batch borrows the index buffer of its runtime partner; SwapBatches has to renew
        // this link whenever records move.
        d.indices = &b.indices;
        const void* material = nullptr;
        cWmbBatchInfo bi;
        if (!reader.GetBatchInfo(&material, &bi, n, static_cast<int>(i)))
            return 0;
        d.primitiveType = bi.primitiveType;
        // The material record and, further down, the bone table are kept by pointer, not copied,
        // so the file data must outlive the mesh.
        d.material = static_cast<const std::uint8_t*>(material);
        d.materialBytes = bi.materialBytes;
        d.rangeStart = static_cast<std::int32_t>(bi.vertexStart);
        d.rangeEnd = static_cast<std::int32_t>(bi.vertexEnd);
        d.baseVertex = static_cast<std::int32_t>(bi.baseVertex);
        b.flags = bi.flags & 0xFFFF;
        b.indexCount = bi.indexCount;
        b.lodLevel = bi.lodLevel;
        b.lodFlags = bi.lodFlags;
        b.instanceable = 1;
        if (b.lodLevel == kLevel15Lod) {
            s.flags |= kLevel15 | kLevel15Table;
        } else if (b.lodFlags != 0) {
            s.flags |= kLodFiltering;
            // The defaults come in only when both distances are missing; a single distance given
            // by the file is respected.
            if (lodFar_ < kNoLodDistance && lodNear_ < kNoLodDistance) {
                lodFar_ = kDefaultLodFar;
                lodNear_ = kDefaultLodNear;
            }
        }
        if (b.lodLevel == 1 || b.lodLevel == 2)
            s.flags |= kLodSwitching;

        // At least the two bytes of the shader id must be present before they are read.
        if (d.material == nullptr || d.materialBytes < sizeof(std::uint16_t)) {
            HwDebugPrint("[cModelMesh] mesh %d batch %u has no material\n", n, i);
            return 0;
        }
        std::uint16_t shaderId;
        std::memcpy(&shaderId, d.material, sizeof shaderId);
        b.variant = FindModelShaderById(&shaderId);
        if (b.variant == nullptr)
            return 0;
        // The needed size depends on the variant, so it can be checked only now. Without it a
        // binder could read past the end of the record.
        if (d.materialBytes < MaterialRecordSize(*b.variant)) {
            HwDebugPrint("[cModelMesh] mesh %d batch %u: material of shader %u is short (%zu bytes)\n", n, i,
                         shaderId, d.materialBytes);
            return 0;
        }
        if (cModelShaderLib::IsPlayerAltShaderB(b.variant))
            b.flags |= cModelBatch::kPlayerAltShaderB;

        if (skeleton) {
            int bones = 0;
            const std::uint8_t* table = nullptr;
            if (!reader.GetBatchBones(&bones, &table, n, static_cast<int>(i))) {
                HwDebugPrint("[cModelMesh] mesh %d batch %u has no bone table\n", n, i);
                return 0;
            }
            b.boneCount = bones;
            b.boneTable = table;
            b.boneRun = BoneRun(table, bones);
            d.boneCount = bones;
            batchBoneTotal_ += bones;
            if (static_cast<std::uint32_t>(bones) > g.largestBoneCount)
                g.largestBoneCount = static_cast<std::uint32_t>(bones);
            // With the shared palette a batch uses the model's whole matrix array, so its count
            // must reach the highest table entry instead of covering just its own bones.
            if ((s.flags & kSharedPalette) != 0) {
                int largest = 0;
                for (int k = 0; k < bones; ++k)
                    largest = table[k] > largest ? table[k] : largest;
                if (static_cast<std::uint32_t>(largest) > g.largestBoneCount)
                    g.largestBoneCount = static_cast<std::uint32_t>(largest);
                // The model array serves only when ids 0..E-1 are indices
                // 0..E-1 and E + 1 matrices stay within the bone limit.
                bool identity = largest < cWmbReader::kMaxBatchBones;
                // For table 0, 3, 5 the highest entry is 5: ids 0 to 4 must each sit at their own
                // index, though id 4 may be absent. The batch then takes 6 matrices.
                for (int k = 0; identity && k < largest; ++k) {
                    const int index = reader.FindBoneIndex(k);
                    identity = index == k || (k == largest - 1 && index == cWmbReader::kAbsentBone);
                }
                // One batch that does not fit withdraws the shared palette from the whole mesh,
                // and the remaining batches skip this test.
                if (!identity)
                    s.flags &= ~kSharedPalette;
                else
                    d.boneCount = largest + 1;
            }
        }
        if (batchBoneTotal_ != 0)
            s.flags |= kBoneTables;
        // Instancing is ruled out for translucent or skinned batches, for those barred by flag or
        // shader, and for batches with many indices on a small mesh.
        if (cModelShaderLib::IsTranslucent(b.variant) || (b.flags & cModelBatch::kNoInstancing) != 0 ||
            b.boneCount != 0 || (b.indexCount > kInstancingIndexLimit && radius_ < kInstancingRadius) ||
            cModelShaderLib::IsNoInstancing(b.variant))
            b.instanceable = 0;
        if (!reader.CreateIndexBuffer(&b.indices, n, static_cast<int>(i)))
            return 0;
        g.vertexInputMask |= b.variant->mVertexInputMask;
    }
    // A mesh that lost the shared palette gathers every batch's slice.
    if ((s.flags & kSharedPalette) == 0)
        for (std::uint32_t i = 0; i < count; ++i)
            g.drawBatches[i].boneCount = g.batches[i].boneCount;
    return 1;
}

void cModelMesh::SetItem(int item, int firstNumber, std::uint32_t count, const cMeshBatch* first)
{
    cMeshDrawItem& it = packet_->items[item];
    it.kind = item;
    // Only the pointer is stored, so a later refresh of the packet's snapshot reaches every item
    // without setting it again.
    it.snapshot = packet_->snapshot;
    it.firstBatchNumber = firstNumber;
    it.batchCount = static_cast<std::int32_t>(count);
    it.firstBatch = first;
}

void cModelMesh::FillSnapshot(cMeshSnapshot* out) const
{
    if (out == nullptr || geometry_ == nullptr || state_ == nullptr)
        return;
    const cMeshGeometry& g = *geometry_;
    const cMeshDrawState& s = *state_;
    cMeshSnapshot& o = *out;
    // Textures and batches are referenced inside the geometry, not copied, so a snapshot must not
    // be read after Release. Plain values such as colours and UV pairs are copies.
    o.textures = &g.textures;
    o.alternateTextures = s.alternateTextures;
    o.overrideTexture = s.overrideTexture;
    o.overrideIndex = s.overrideIndex;
    o.geometryFlags = s.flags;
    o.flags = s.flags;
    o.world = s.world;
    std::memcpy(o.uv1, s.uv1, sizeof o.uv1);
    std::memcpy(o.uv2, s.uv2, sizeof o.uv2);
    std::memcpy(o.uv3, s.uv3, sizeof o.uv3);
    std::memcpy(o.uv4, s.uv4, sizeof o.uv4);
    o.float40 = s.float40;
    std::memcpy(o.colour2, s.colour2, sizeof o.colour2);
    o.fogIndex = s.drawLayer;
    o.lights = s.lights;
    std::memcpy(o.floatPair, s.floatPair, sizeof o.floatPair);
    std::memcpy(o.colour, s.colour, sizeof o.colour);
    o.packedColour = s.packedColour;
    // An attached environment source wins over the mesh's own index and is read at the moment of
    // filling.
    o.environmentIndex = environment_ != nullptr ? *environment_ : s.environmentIndex;
    o.layerColourGate = s.layerColourGate;
    o.palette = s.paletteTexture;
    o.batches = g.drawBatches;
    o.batchCount = static_cast<std::int32_t>(g.batchCount);
    o.secondFlags = s.secondFlags;
    o.blendType = s.blendMode;
    o.materialByte = s.byte84;
    o.shadowGroup = s.shadowLodLevel;
}

void cModelMesh::RefreshSnapshots()
{
    // The two snapshots are filled separately and share no storage, so both need the call after a
    // change.
    if (packet_ != nullptr)
        FillSnapshot(packet_->snapshot);
    if (holder_ != nullptr)
        FillSnapshot(*holder_);
}

void cModelMesh::SwapBatches(std::uint32_t a, std::uint32_t b)
{
    if (a == b)
        return;
    cMeshGeometry& g = *geometry_;
    std::swap(g.batches[a], g.batches[b]);
    std::swap(g.drawBatches[a], g.drawBatches[b]);
    // After the swap each draw record still points at the slot its partner has left, so both links
    // are set anew. Matrix slices travel with their records and need no repair.
    g.drawBatches[a].indices = &g.batches[a].indices;
    g.drawBatches[b].indices = &g.batches[b].indices;
}

// Marks every batch's draw groups from its variant and its first texture,
// then (unless single-group) moves group A to the front, B after it, the
// rest last, and points the group items at the three runs.
int cModelMesh::BindTextures(const cTextureBank& bank)
{
    if (geometry_ == nullptr)
        return 1;
    cMeshGeometry& g = *geometry_;
    g.textures = bank;
    for (std::uint32_t i = 0; i < g.batchCount; ++i) {
        cModelBatch& b = g.batches[i];
        const std::int32_t id = FirstTextureId(g.drawBatches[i]);
        // An id from 0 up indexes the mesh's own bank. A negative one goes through the shared
        // table, which may name another bank or, with no bank given, an index local to this one.
        const cTextureBank* flagsOf = &g.textures;
        std::uint32_t index = static_cast<std::uint32_t>(id);
        bool resolved = id >= 0;
        if (id < 0) {
            const cTextureBank* reference = nullptr;
            const auto uid = static_cast<std::uint32_t>(id);
            if (SharedTextureTable::Resolve(uid, &reference, &index) != 0) {
                if (reference != nullptr) {
                    flagsOf = reference;
                    resolved = true;
                } else {
                    resolved = SharedTextureTable::IsBankLocalId(uid);
                }
            }
        }
        // These two marks look only at ids of the mesh's own bank; textures from the shared table
        // count just for markC.
        const bool a = id >= 0 && g.textures.GetFlagA(index) != 0;
        const bool bFlag = id >= 0 && g.textures.GetFlagB(index) != 0;
        const bool translucent = cModelShaderLib::IsTranslucent(b.variant);
        // Group B takes precedence: a translucent shader whose texture has flag B gets markB 1 and
        // markA 0, so no batch lands in two runs.
        b.markB = translucent || a ? 1 : 0;
        b.markA = b.markB == 0 && bFlag ? 1 : 0;
        const bool cA = resolved && flagsOf->GetFlagA(index) != 0;
        const bool cB = resolved && flagsOf->GetFlagB(index) != 0;
        // This mark does not choose the third run, which is simply whatever neither A nor B
        // claimed.
        b.markC = cA || cB || cModelShaderLib::IsTranslucentPlayerShader(b.variant) ? 1 : 0;
    }
    g.countA = g.countB = g.countC = 0;
    g.firstA = g.firstB = g.firstC = nullptr;
    // A single-group mesh keeps its batch order and has empty group counts, but its snapshots
    // still need the new bank's state.
    if (state_ != nullptr && (state_->flags & kSingleGroup) != 0) {
        RefreshSnapshots();
        return 1;
    }
    // Marked batches keep their order, the others may not: W, X, Y, Z with X and Z marked becomes
    // X, Z, Y, W, and the returned end is 2.
    const auto moveFront = [&](std::uint32_t from, auto marked) {
        std::uint32_t at = from;
        for (std::uint32_t i = from; i < g.batchCount; ++i)
            if (marked(g.batches[i]))
                SwapBatches(at++, i);
        return at;
    };
    const std::uint32_t endA = moveFront(0, [](const cModelBatch& b) { return b.markA != 0; });
    // Starts at endA so that run A stays put. Six batches with two A and three B give endA 2, endB
    // 5 and counts 2, 3 and 1.
    const std::uint32_t endB = moveFront(endA, [](const cModelBatch& b) { return b.markB != 0; });
    g.countA = endA;
    g.countB = endB - endA;
    g.countC = g.batchCount - endB;
    g.firstA = g.countA != 0 ? &g.drawBatches[0] : nullptr;
    g.firstB = g.countB != 0 ? &g.drawBatches[endA] : nullptr;
    g.firstC = g.countC != 0 ? &g.drawBatches[endB] : nullptr;
    RefreshSnapshots();
    if (packet_ != nullptr) {
        // The items are set again after sorting, because the group items need the new first batch
        // and count of each run.
        SetItem(cMeshDrawPacket::kMain, 0, g.batchCount, g.drawBatches);
        SetItem(cMeshDrawPacket::kTable114, 0, g.batchCount, g.drawBatches);
        SetItem(cMeshDrawPacket::kGroupA, 0, g.countA, g.firstA);
        SetItem(cMeshDrawPacket::kGroupB, static_cast<int>(endA), g.countB, g.firstB);
        SetItem(cMeshDrawPacket::kGroupC, static_cast<int>(endB), g.countC, g.firstC);
    }
    return 1;
}

void cModelMesh::Release()
{
    ReleasePalettes();
    // The frame copies are only forgotten here, not freed.
    frameSnapshot_ = nullptr;
    frameBatches_ = nullptr;
    frameMatrices_ = nullptr;
    if (state_ != nullptr) {
        state_->flags &= ~0x1000000u;
        // The palette is reached only through the draw state, so it has to go first.
        Hw::Free(state_->palette);
        Hw::Delete(state_);
        state_ = nullptr;
    }
    if (geometry_ != nullptr) {
        if (geometry_->batches != nullptr) {
            // The index buffers live inside the batch array and must be cleared while that array
            // still exists.
            for (std::uint32_t i = 0; i < geometry_->batchCount; ++i)
                geometry_->batches[i].indices.Clear();
            Hw::Free(geometry_->batches);
        }
        Hw::Free(geometry_->drawBatches);
        Hw::Delete(geometry_);
        geometry_ = nullptr;
    }
    if (packet_ != nullptr) {
        Hw::Delete(packet_->snapshot);
        Hw::Delete(packet_);
        packet_ = nullptr;
    }
    if (holder_ != nullptr) {
        Hw::Delete(*holder_);
        Hw::Free(holder_);
        holder_ = nullptr;
    }
}

void cModelMesh::SelectLod(float distance)
{
    // With no usable distances the current level stays as it is.
    if (state_ == nullptr || lodFar_ + lodNear_ < 1.0f)
        return;
    int level;
    // With only the far distance set, level 1 is skipped. With near 10 and far 30, distance 5
    // gives 0, 20 gives 1 and 30 gives 2; with no far distance, everything from 10 on is level 1.
    if (lodNear_ < 1.0f)
        level = distance < lodFar_ ? 0 : 2;
    else if (distance < lodNear_)
        level = 0;
    else
        level = lodFar_ < 1.0f || distance < lodFar_ ? 1 : 2;
    state_->lodLevel = level;
}

int cModelMesh::SetLodDistance(int which, float value)
{
    if (which == 1)
        lodFar_ = value;
    else if (which == 0)
        lodNear_ = value;
    else
        return 0;
    // Turns level switching back on, even after ForceLodLevel had switched it off.
    SetFlags(kLodSwitching, 1);
    return 1;
}

float cModelMesh::GetLodDistance(int which) const
{
    return which == 0 ? lodNear_ : (which == 1 ? lodFar_ : 0.0f);
}

void cModelMesh::SetSingleGroup(int on)
{
    if (state_ == nullptr)
        return;
    if (on == 0) {
        // Switching off leaves kTranslucent as it was, and the batches are not sorted until the
        // next BindTextures.
        state_->flags &= ~kSingleGroup;
        return;
    }
    state_->flags |= kSingleGroup;
    if (geometry_ == nullptr)
        return;
    for (std::uint32_t i = 0; i < geometry_->batchCount; ++i) {
        const std::int32_t id = FirstTextureId(geometry_->drawBatches[i]);
        // One batch whose first texture has flag A marks the whole mesh translucent; negative ids
        // are passed over.
        if (id >= 0 && geometry_->textures.GetFlagA(static_cast<std::uint32_t>(id)) != 0)
            state_->flags |= kTranslucent;
    }
}

void cModelMesh::SetBatchValue(int v)
{
    if (geometry_ == nullptr)
        return;
    // Batches with either flag keep the value they have; the others take v, whatever BuildBatches
    // had chosen for them.
    for (std::uint32_t i = 0; i < geometry_->batchCount; ++i)
        if ((geometry_->batches[i].flags & (cModelBatch::kPlayerAltShaderB | cModelBatch::kNoInstancing)) == 0)
            geometry_->batches[i].instanceable = v;
}

void cModelMesh::UseBaseShaders()
{
    if (geometry_ == nullptr)
        return;
    // Only the variant pointer changes. Batch flags, group marks and the vertex input mask remain
    // those worked out from the earlier variant.
    for (std::uint32_t i = 0; i < geometry_->batchCount; ++i)
        geometry_->batches[i].variant = cModelShaderLib::BaseOfAltShader(geometry_->batches[i].variant);
}

// Colours -----------------------------------------------------------------

std::uint32_t cModelMesh::Pack(float r, float g, float b, float a)
{
    // Alpha sits in the top byte, then red, green and blue: Pack(1, 0.5, 0, 1) gives 0xFFFF7F00.
    return PackComponent(a) << 24 | PackComponent(r) << 16 | PackComponent(g) << 8 | PackComponent(b);
}

namespace {

std::uint32_t WithAlpha(std::uint32_t packed, float a)
{
    return (packed & 0x00FFFFFFu) | cModelMesh::PackComponent(a) << 24;
}

void Unpack(std::uint32_t argb, float* rgb)
{
    // Writes just three floats; callers place the alpha themselves, because it does not always
    // belong to the same colour.
    rgb[0] = static_cast<float>((argb >> 16) & 0xFF) * kByteScale;
    rgb[1] = static_cast<float>((argb >> 8) & 0xFF) * kByteScale;
    rgb[2] = static_cast<float>(argb & 0xFF) * kByteScale;
}

} // namespace

void cModelMesh::SetColor(float r, float g, float b, float a)
{
    if (state_ != nullptr)
        SetColorPackedAs(r, g, b, a, Pack(r, g, b, a));
}

void cModelMesh::SetColorPackedAs(float r, float g, float b, float a, std::uint32_t packed)
{
    if (state_ == nullptr)
        return;
    // The packed value is taken as given and need not match the four floats.
    state_->colour[0] = r;
    state_->colour[1] = g;
    state_->colour[2] = b;
    state_->colour[3] = a;
    state_->packedColour = packed;
}

void cModelMesh::SetColorRgb(float r, float g, float b)
{
    // Repacks with the alpha of the first colour, so an alpha set through SetFadeAlpha is replaced
    // in the packed value.
    if (state_ != nullptr)
        SetColor(r, g, b, state_->colour[3]);
}

void cModelMesh::SetAlpha(float a)
{
    if (state_ == nullptr)
        return;
    state_->colour[3] = a;
    state_->packedColour = WithAlpha(state_->packedColour, a);
}

void cModelMesh::SetFadeAlpha(float a)
{
    if (state_ == nullptr)
        return;
    // The fade goes into the second colour's alpha and the packed value, leaving the first
    // colour's alpha intact.
    state_->colour2[3] = a;
    state_->packedColour = WithAlpha(state_->packedColour, a);
}

void cModelMesh::SetColorPacked(std::uint32_t argb)
{
    if (state_ == nullptr)
        return;
    Unpack(argb, state_->colour);
    // The alpha goes to the second colour, as in SetFadeAlpha; colour[3] keeps its old value and
    // returns to the packed colour with the next SetColorRgb.
    state_->colour2[3] = static_cast<float>(argb >> 24) * kByteScale;
    state_->packedColour = argb;
}

void cModelMesh::SetColor2(float r, float g, float b, float a)
{
    if (state_ == nullptr)
        return;
    state_->colour2[0] = r;
    state_->colour2[1] = g;
    state_->colour2[2] = b;
    state_->colour2[3] = a;
    // Both colours share one packed value, so whichever was set last decides it.
    state_->packedColour = Pack(r, g, b, a);
}

void cModelMesh::SetColor2Packed(std::uint32_t argb)
{
    if (state_ == nullptr)
        return;
    Unpack(argb, state_->colour2);
    state_->colour2[3] = static_cast<float>(argb >> 24) * kByteScale;
    state_->packedColour = argb;
}

float cModelMesh::GetAlpha() const
{
    // Read from the packed byte, so it comes back in steps of 1/255: after SetAlpha(0.5) the
    // answer is about 0.498.
    return state_ != nullptr ? static_cast<float>(state_->packedColour >> 24) * kByteScale : 0.0f;
}

// Draw state ----------------------------------------------------------------

void cModelMesh::SetFlags(std::uint32_t bits, int on)
{
    if (state_ == nullptr)
        return;
    state_->flags = on != 0 ? state_->flags | bits : state_->flags & ~bits;
}

void cModelMesh::SetTextureBank(const cTextureBank* bank)
{
    if (state_ != nullptr)
        state_->alternateTextures = bank;
}

void cModelMesh::SetOverrideTexture(const cTextureBank* bank, std::uint32_t index)
{
    if (state_ == nullptr)
        return;
    state_->overrideTexture = bank;
    state_->overrideIndex = index;
}

void cModelMesh::SetBlendMode(int v)
{
    if (state_ != nullptr)
        state_->blendMode = v;
}

void cModelMesh::SetDrawLayer(int v)
{
    if (state_ != nullptr)
        state_->drawLayer = v;
}

void cModelMesh::SetUvScroll(float u, float v)
{
    if (state_ != nullptr)
        SetPair(state_->uv1, u, v);
}

void cModelMesh::SetUvPair2(float u, float v)
{
    if (state_ != nullptr)
        SetPair(state_->uv2, u, v);
}

void cModelMesh::SetUvScroll2(float u, float v)
{
    if (state_ != nullptr)
        SetPair(state_->uv3, u, v);
}

void cModelMesh::SetUvPair4(float u, float v)
{
    if (state_ != nullptr)
        SetPair(state_->uv4, u, v);
}

void cModelMesh::SetFloat40(float x)
{
    if (state_ != nullptr)
        state_->float40 = x;
}

void cModelMesh::SetFloatPair(float a, float b)
{
    if (state_ != nullptr)
        SetPair(state_->floatPair, a, b);
}

void cModelMesh::SetByte84(std::uint8_t v)
{
    if (state_ != nullptr)
        state_->byte84 = v;
}

void cModelMesh::SetSecondFlags(std::uint32_t bits, int on)
{
    if (state_ != nullptr)
        state_->secondFlags = on != 0 ? state_->secondFlags | bits : state_->secondFlags & ~bits;
}

void cModelMesh::SetShadowLodLevel(int level)
{
    if (state_ != nullptr)
        state_->shadowLodLevel = level;
}

void cModelMesh::SetWord70(int v)
{
    if (state_ != nullptr)
        state_->word70 = v;
}

void cModelMesh::SetFloat74(float x)
{
    if (state_ != nullptr)
        state_->layerColourGate = x;
}

void cModelMesh::SetFloat4(const float v[4])
{
    if (state_ != nullptr)
        std::memcpy(state_->float4, v, sizeof state_->float4);
}

void cModelMesh::ForceLodLevel(int level)
{
    if (state_ == nullptr)
        return;
    // Clearing the flag marks the level as fixed, but SelectLod does not test it and would
    // overwrite the level if called with usable distances.
    state_->flags &= ~kLodSwitching;
    state_->lodLevel = level;
}

void cModelMesh::GetName(char* buf, std::size_t size) const
{
    if (buf == nullptr || size == 0)
        return;
    // One byte is reserved for the terminator: with size 4, "Body" becomes "Bod". A mesh without a
    // name yields an empty string.
    const std::size_t n = name_ != nullptr ? strnlen(name_, size - 1) : 0;
    if (n != 0)
        std::memcpy(buf, name_, n);
    buf[n] = '\0';
}
