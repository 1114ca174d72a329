#pragma once
// A view of one loaded ".wmb" model file: header, vertex streams, skeleton
// tables, meshes and batches, read in place at any alignment. Bind checks the
// header and every table it points to (streams, skeleton, bone-id map,
// controller table); mesh and batch records are checked by the query that
// reads them. A bad file gives 0, null or the absent value and a message to
// the debug sink. The only things built from the file are the device buffers,
// which the static buffer caches key by their source address, so readers of
// one loaded file share them. Bone-id look-ups walk the file's map inline,
// with the same range checks Bind applies.

#include "file/archive/ByteLoad.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cVertexStream;
class cIndexStream;
} // namespace Hw

// What GetMeshInfo answers; values the file does not give are 0.
struct cWmbMeshInfo {
    int batchCount = 0;
    const char* name = nullptr;
    int singleGroup = 0;
    D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    D3DXVECTOR3 boxMax{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 boxMin{0.0f, 0.0f, 0.0f};
    float lodFar = 0.0f;
    float lodNear = 0.0f;
    float horizontalExtent = 0.0f;
};

// What GetBatchInfo answers.
struct cWmbBatchInfo {
    int materialIndex = 0;
    int primitiveType = 0;
    int lodLevel = 0;
    int lodFlags = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t vertexStart = 0;
    std::uint32_t vertexEnd = 0;
    std::uint32_t flags = 0; // the record's 16-bit flag word
    std::uint32_t baseVertex = 0;
    // Bytes of the file from the material record on, for readers of its
    // variant-sized tail.
    std::size_t materialBytes = 0;
};

class cWmbReader {
public:
    static constexpr std::size_t kHeaderSize = 0x70;
    static constexpr int kAbsentBone = 4095;
    // Bone ids are 12-bit and 4095 means absent.
    static constexpr std::uint32_t kMaxBones = 4095;
    // The skinned programs' bone limit.
    static constexpr int kMaxBatchBones = 48;
    static constexpr int kDefaultRotationOrder = 5;
    static constexpr int kMaxRotationOrder = 5;

    // Vertex-format flags (header 0x08).
    static constexpr std::uint32_t kFlagTangent = 0x1;
    static constexpr std::uint32_t kFlagColour = 0x2;
    static constexpr std::uint32_t kFlagUv = 0x4;
    static constexpr std::uint32_t kFlagNormal = 0x8;
    static constexpr std::uint32_t kFlagSkin = 0x10;
    static constexpr std::uint32_t kFlagTexcoord3 = 0x20;
    static constexpr std::uint32_t kFlagPacked = 0x8000000;
    static constexpr std::uint32_t kFlagBit28 = 0x10000000;
    static constexpr std::uint32_t kFlagSharedPalette = 0x20000000;
    static constexpr std::uint32_t kFlagVertices = 0x40000000;

    // Batch flags (R+0x04).
    static constexpr std::uint32_t kBatchExtended = 0x1;

    // The packed normal bytes: x 1/127.
    static constexpr float kPackedNormalScale = 0.007874016f;

    // 1 when the file holds together (it stays bound), else 0 with a message
    // and the reader is left clear.
    int Bind(const void* file, std::size_t size);
    void Clear();
    const void* GetFile() const { return file_; }
    std::size_t GetFileSize() const { return size_; }

    // Header.
    std::uint32_t GetFlags() const;
    std::uint32_t GetVertexCount() const;
    int GetUvSetCount() const;
    int GetMeshCount() const;
    int GetBoneCount() const { return static_cast<int>(U32(kBoneCountField)); }
    // Stream addresses; null when the offset is 0.
    const void* GetPositionStream() const;
    const void* GetMainStream() const;
    const void* GetSecondStream() const;
    int IsPacked() const;
    int HasSharedPaletteFlag() const;
    int IsBit28Clear() const;

    // The stride rule; 0 when the flags lack bit 30.
    int GetVertexStride() const;
    int GetSecondStride() const;
    int GetMainStride() const;

    // Meshes and batches; 0 or null for a bad index or a record that leaves
    // the file.
    int GetMeshInfo(cWmbMeshInfo* out, int n) const;
    // 0 also when the material index exceeds header 0x44.
    int GetBatchInfo(const void** outMaterial, cWmbBatchInfo* out, int n, int m) const;
    // 0 unless the batch has a bone table of at most kMaxBatchBones bone
    // indices, each below the bone count.
    int GetBatchBones(int* outCount, const std::uint8_t** outTable, int n, int m) const;
    // The batch's u16 indices (index-count entries, any alignment).
    const void* GetBatchIndices(int n, int m) const;

    // Skeleton.
    // The bone index of a 12-bit id, or kAbsentBone.
    int FindBoneIndex(int id) const
    {
        int index = kAbsentBone;
        LookUp(id, &index);
        return index;
    }
    // The parent's bone index, -1 for the root or a bad index.
    int GetParentIndex(int index) const;
    int GetParentIndexById(int id) const;
    // Three floats and w = 1; out stays unchanged for a bad or absent bone.
    void GetRelativeBindPos(D3DXVECTOR4* out, int id) const;
    void GetRelativeBindPosByIndex(D3DXVECTOR4* out, int index) const;
    void GetAbsoluteBindPos(D3DXVECTOR4* out, int index) const;
    void GetAbsoluteBindPosById(D3DXVECTOR4* out, int id) const;
    // One byte per bone index; null without the table.
    const std::uint8_t* GetRotationOrders() const;
    int GetRotationOrder(int index) const;
    // One s16 per bone index (any alignment); null without the table.
    const void* GetMirrorPartnerTable() const;
    // The partner's bone id, -1 for the bone itself, without the table or for
    // a bad index.
    int GetMirrorPartner(int index) const;
    // The controller table (count byte, entry offset, 16-byte entries); null
    // without one.
    const std::uint8_t* GetControllerTable() const;
    int GetControllerCount() const;
    const std::uint8_t* GetControllerEntry(int i) const;

    // Device buffers through the static caches. A handle that already holds a
    // buffer answers 1 at once.
    enum class eStream { Position, Main, Second };
    int CreateStreamBuffer(Hw::cVertexStream* handle, eStream stream) const;
    // Refuses a batch whose indices plus its base vertex reach the vertex count.
    int CreateIndexBuffer(Hw::cIndexStream* handle, int n, int m) const;
    // The float3 normals of every vertex, expanded once per file (under the
    // model layer's lock).
    int CreateNormalBuffer(Hw::cVertexStream* handle) const;
    // Position, main and second stream buffers, then every batch's index
    // buffer (a failing batch ends its mesh); 1 when all were made.
    int CreateBuffers() const;

    // Writes one float3 per vertex from the main stream into dst (bytes long,
    // at least vertex count x 12): packed files convert the signed bytes 17
    // (z), 18 (y) and 19 (x), unpacked ones copy the first three floats.
    int ExpandNormals(void* dst, std::size_t bytes) const;

private:
    struct cBatch {
        const std::uint8_t* record;
        std::size_t headerSize;
    };
    const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(file_); }
    static constexpr std::size_t kBoneCountField = 0x30;
    static constexpr std::size_t kBoneMapField = 0x40;
    std::uint32_t U32(std::size_t at) const { return file_ != nullptr ? ByteLoad::LE32(Bytes() + at) : 0; }
    // The address at the header offset field `field`, null when 0.
    const void* Stream(std::size_t field) const;
    bool CheckStreams() const;
    bool CheckSkeleton() const;
    bool CheckBoneMap() const;
    bool CheckControllers() const;
    // Map lookup; false when a level leaves the file.
    bool LookUp(int id, int* outIndex) const
    {
        constexpr std::uint16_t kAbsentLevel = 0xFFFF;
        *outIndex = kAbsentBone;
        const std::uint64_t map = U32(kBoneMapField);
        if (map == 0)
            return true;
        const unsigned key = static_cast<unsigned>(id) & 0xFFF;
        const unsigned digits[3] = {(key >> 8) & 0xF, (key >> 4) & 0xF, key & 0xF};
        std::uint64_t base = 0;
        for (int level = 0; level < 3; ++level) {
            const std::uint64_t at = map + 2 * (base + digits[level]);
            if (!ByteLoad::InRange(at, 2, size_))
                return false;
            const std::uint16_t value = ByteLoad::LE16(Bytes() + at);
            if (level == 2) {
                const int index = static_cast<std::int16_t>(value);
                if (index >= 0 && index < GetBoneCount())
                    *outIndex = index;
            } else if (value == kAbsentLevel) {
                return true;
            }
            base = value;
        }
        return true;
    }
    const std::uint8_t* Mesh(int n, std::size_t* outBounds) const;
    bool Batch(int n, int m, cBatch* out) const;
    const std::uint8_t* BoneRecord(std::size_t field, int index, std::size_t width) const;

    const void* file_ = nullptr;
    std::size_t size_ = 0;
};
