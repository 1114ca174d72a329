/*
 * Reads a model file in place and turns its streams, skeleton, controllers, meshes and batches
 * into checked pointers and small info structs. Bind checks the vertex streams, the bone tables,
 * the controller entries and the extent of the mesh table once, and the simple getters rely on
 * that. Mesh and batch records are checked afresh on each request, through Mesh and Batch. The
 * Create methods pass the checked bytes on to stream handles. The reader keeps a bare pointer to
 * the file, so the file must outlive the binding and whatever pointers were handed out.
 */
#include "model/cWmbReader.h"

#include "file/archive/ByteLoad.h"
#include "file/archive/ByteRuns.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwVertexStream.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/ModelLayerLock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using ByteLoad::InRange;
using ByteLoad::LE16;
using ByteLoad::LE32;

// Header fields.
constexpr std::size_t kFlagsField = 0x08;
constexpr std::size_t kVertexCountField = 0x0c;
constexpr std::size_t kUvSetField = 0x10;
constexpr std::size_t kPositionField = 0x14;
constexpr std::size_t kMainField = 0x18;
constexpr std::size_t kSecondField = 0x1c;
constexpr std::size_t kParentField = 0x34;
constexpr std::size_t kRelativeField = 0x38;
constexpr std::size_t kAbsoluteField = 0x3c;
constexpr std::size_t kMaterialBoundField = 0x44;
constexpr std::size_t kMaterialTableField = 0x48;
constexpr std::size_t kMaterialBaseField = 0x4c;
constexpr std::size_t kMeshCountField = 0x50;
constexpr std::size_t kMeshTableField = 0x54;
constexpr std::size_t kMeshBaseField = 0x58;
constexpr std::size_t kControllerField = 0x64;
constexpr std::size_t kMirrorField = 0x68;
constexpr std::size_t kRotationField = 0x6c;

// Mesh record.
constexpr std::size_t kMeshBatchCount = 0x02;
constexpr std::size_t kMeshBoundsKind = 0x06;
constexpr std::size_t kMeshBatchTable = 0x08;
constexpr std::size_t kMeshFlags = 0x0c;
constexpr std::size_t kMeshHeaderSize = 0x20;
constexpr std::size_t kMeshNameSize = 32;
// With this bit set, a 32-byte name stands between the mesh header and the bounds, which moves the
// bounds from 0x20 to 0x40.
constexpr std::uint32_t kMeshNamed = 0x80000000u;
constexpr std::uint32_t kMeshSingleGroup = 0x40000000u;
// A sphere is four floats, centre and radius. The full bounds add two box corners and two
// level-of-detail distances: 16 + 24 + 8 = 48 bytes.
constexpr std::size_t kSphereBytes = 0x10;
constexpr std::size_t kFullBoundsBytes = 0x30;

// Batch record.
constexpr std::size_t kBatchFlags = 0x04;
constexpr std::size_t kBatchMaterial = 0x08;
constexpr std::size_t kBatchHasBones = 0x09;
constexpr std::size_t kBatchLodFlags = 0x0a;
constexpr std::size_t kBatchLodLevel = 0x0b;
constexpr std::size_t kBatchVertexEnd = 0x0c;
constexpr std::size_t kBatchVertexStart = 0x10;
constexpr std::size_t kBatchPrimitive = 0x14;
constexpr std::size_t kBatchIndexOffset = 0x18;
constexpr std::size_t kBatchIndexCount = 0x1c;
// This offset lies just past the short header, so the field may be read for extended batches and
// no others.
constexpr std::size_t kBatchBaseVertex = 0x20;
constexpr std::size_t kBatchHeaderSize = 0x20;
constexpr std::size_t kBatchExtendedSize = 0x40;

// Shader id, a word and the first texture id.
constexpr std::size_t kMaterialMinBytes = 8;

constexpr std::size_t kControllerEntries = 0x04;
constexpr std::size_t kControllerHeaderSize = 0x08;
constexpr std::size_t kControllerEntrySize = 16;

constexpr std::size_t kBindPosBytes = 12;
// Ids the bone-id map names: three levels of sixteen.
constexpr int kBoneIds = 4096;
static_assert(kBoneIds == 16 * 16 * 16);

constexpr std::size_t kNormalBytes = 12;
constexpr std::size_t kPackedNormalAt = 16;
// The four packed normal bytes start at 16 and end at 20, so a smaller stride can't hold them.
constexpr int kPackedNormalStride = 20;
constexpr int kUnpackedNormalStride = 12;

// A packed normal byte as a float: the signed byte x 1/127.
constexpr std::array<float, 256> kPackedNormalTable = [] {
    // Byte 0x7F gives 1 and 0x81 gives -1. Nothing is clamped, so 0x80 comes out a little below
    // -1, at about -1.008.
    std::array<float, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[static_cast<std::size_t>(b)] = static_cast<float>(static_cast<std::int8_t>(b)) * cWmbReader::kPackedNormalScale;
    return table;
}();

// Packed normals of `count` vertices `step` bytes apart: the bytes at 1 (z),
// 2 (y) and 3 (x) of each into three floats. Four vertices at a time where
// SSE2 is there; the result is the same either way.
void ExpandPacked(const std::uint8_t* in, std::size_t step, std::size_t count, std::uint8_t* out)
{
    // Both loops share v, in and out: the SSE2 loop takes whole groups of four and the plain loop
    // finishes the rest. Ten vertices go as 4 + 4 + 2.
    std::size_t v = 0;
#if defined(__SSE2__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const __m128 scale = _mm_set1_ps(cWmbReader::kPackedNormalScale);
    for (; v + 4 <= count; v += 4, in += 4 * step, out += 48) {
        // Gathered in registers: a store and a wide reload would stall.
        int words[4];
        for (std::size_t k = 0; k < 4; ++k)
            std::memcpy(&words[k], in + k * step, 4);
        const __m128i w = _mm_unpacklo_epi64(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(words[0]), _mm_cvtsi32_si128(words[1])),
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(words[2]), _mm_cvtsi32_si128(words[3])));
        // Loaded little-endian, byte 3 is the top byte, so an arithmetic shift right by 24 yields
        // x with its sign. For y and z the wanted byte is first pushed to the top, which also
        // drops the bytes above it. The word 0x7F008100 gives x = 127, y = 0 and z = -127 before
        // scaling.
        const __m128 x = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(w, 24)), scale);
        const __m128 y = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(w, 8), 24)), scale);
        const __m128 z = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(w, 16), 24)), scale);
        // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3
        const __m128 xyLow = _mm_unpacklo_ps(x, y);
        const __m128 xyHigh = _mm_unpackhi_ps(x, y);
        const __m128 z0x1 = _mm_shuffle_ps(z, x, _MM_SHUFFLE(1, 1, 0, 0));
        const __m128 y1z1 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 z2x3 = _mm_shuffle_ps(z, x, _MM_SHUFFLE(3, 3, 2, 2));
        const __m128 y3z3 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(3, 3, 3, 3));
        // Four normals of 12 bytes fill exactly three 16-byte stores. They are unaligned stores
        // because the output is just a byte pointer with no promised alignment.
        _mm_storeu_ps(reinterpret_cast<float*>(out), _mm_shuffle_ps(xyLow, z0x1, _MM_SHUFFLE(2, 0, 1, 0)));
        _mm_storeu_ps(reinterpret_cast<float*>(out + 16), _mm_shuffle_ps(y1z1, xyHigh, _MM_SHUFFLE(1, 0, 2, 0)));
        _mm_storeu_ps(reinterpret_cast<float*>(out + 32), _mm_shuffle_ps(z2x3, y3z3, _MM_SHUFFLE(2, 0, 2, 0)));
    }
#endif
    for (; v < count; ++v, in += step, out += 12) {
        const float normal[3] = {kPackedNormalTable[in[3]], kPackedNormalTable[in[2]], kPackedNormalTable[in[1]]};
        std::memcpy(out, normal, sizeof normal);
    }
}

float LoadF32(const std::uint8_t* p)
{
    return std::bit_cast<float>(LE32(p));
}

D3DXVECTOR3 LoadVec3(const std::uint8_t* p)
{
    return D3DXVECTOR3(LoadF32(p), LoadF32(p + 4), LoadF32(p + 8));
}

// The cast brings back the sign: the stored value 0xFFFF reads as -1, which the parent table
// relies on to mark a bone without a parent.
int LoadS16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(LE16(p));
}

// Fills the normal buffer from the reader's main stream when the cache
// creates it.
class cNormalFiller final : public Hw::cBufferConverter {
public:
    explicit cNormalFiller(const cWmbReader& reader) : reader_(reader) {}
    // The source argument is ignored, as the reader knows its own main stream and stride. If the
    // normals can't be expanded the buffer is zeroed, so it doesn't keep undefined contents.
    void Copy(void* dest, const void*, std::size_t bytes) override
    {
        if (reader_.ExpandNormals(dest, bytes) == 0)
            std::memset(dest, 0, bytes);
    }

private:
    // Held by reference, so the reader has to outlive the filler.
    const cWmbReader& reader_;
};

} // namespace

// Binds the reader to the file, or leaves it unbound and returns 0. An earlier binding is dropped
// first, so a failed call doesn't fall back to the old file.
int cWmbReader::Bind(const void* file, std::size_t size)
{
    Clear();
    if (file == nullptr || size < kHeaderSize) {
        HwDebugPrint("[cWmbReader] %zu bytes hold no model header\n", file != nullptr ? size : 0);
        return 0;
    }
    // Both members must be set before the checks, because these read the header through them. That
    // is also why a failed check has to end in Clear.
    file_ = file;
    size_ = size;
    const std::uint64_t meshes = U32(kMeshCountField);
    bool ok = CheckStreams() && CheckSkeleton() && CheckControllers();
    if (ok && !InRange(U32(kMeshTableField), meshes * 4, size_)) {
        HwDebugPrint("[cWmbReader] the table of %llu meshes leaves the file\n", static_cast<unsigned long long>(meshes));
        ok = false;
    }
    if (!ok) {
        Clear();
        return 0;
    }
    return 1;
}

void cWmbReader::Clear()
{
    file_ = nullptr;
    size_ = 0;
}

std::uint32_t cWmbReader::GetFlags() const
{
    return U32(kFlagsField);
}

std::uint32_t cWmbReader::GetVertexCount() const
{
    return U32(kVertexCountField);
}

int cWmbReader::GetUvSetCount() const
{
    return file_ != nullptr ? Bytes()[kUvSetField] : 0;
}

int cWmbReader::GetMeshCount() const
{
    // The count is an unsigned 32-bit word; capping it at INT_MAX keeps a huge value from turning
    // negative in the cast.
    return static_cast<int>(std::min<std::uint32_t>(U32(kMeshCountField), INT_MAX));
}

const void* cWmbReader::Stream(std::size_t field) const
{
    // Offset 0 stands for an absent block, as the header itself lies there. No range is tested
    // here: the offsets passed in were checked by Bind.
    const std::uint32_t offset = U32(field);
    return offset != 0 ? Bytes() + offset : nullptr;
}

const void* cWmbReader::GetPositionStream() const
{
    return Stream(kPositionField);
}

const void* cWmbReader::GetMainStream() const
{
    return Stream(kMainField);
}

const void* cWmbReader::GetSecondStream() const
{
    return Stream(kSecondField);
}

int cWmbReader::IsPacked() const
{
    return (GetFlags() & kFlagPacked) != 0 ? 1 : 0;
}

int cWmbReader::HasSharedPaletteFlag() const
{
    return (GetFlags() & kFlagSharedPalette) != 0 ? 1 : 0;
}

int cWmbReader::IsBit28Clear() const
{
    // The test on file_ keeps an unbound reader from reporting the bit as clear.
    return file_ != nullptr && (GetFlags() & kFlagBit28) == 0 ? 1 : 0;
}

// Adds up the bytes of one vertex over the main and second streams together. Packed with skin,
// normal, two UV sets and colour, that is 8 + 12 + 4 + 8 + 4 = 36. An unpacked vertex counts no
// position here: with a normal and one UV set it is 12 + 8 = 20.
int cWmbReader::GetVertexStride() const
{
    const std::uint32_t flags = GetFlags();
    if ((flags & kFlagVertices) == 0)
        return 0;
    const int uvSets = (flags & kFlagUv) != 0 ? GetUvSetCount() : 0;
    int stride = (flags & kFlagSkin) != 0 ? 8 : 0;
    if ((flags & kFlagPacked) != 0)
        stride += 12 + ((flags & kFlagNormal) != 0 ? 4 : 0) + 4 * uvSets;
    else
        stride += ((flags & kFlagNormal) != 0 ? 12 : 0) + 8 * uvSets;
    stride += (flags & kFlagColour) != 0 ? 4 : 0;
    stride += (flags & kFlagTangent) != 0 ? 4 : 0;
    stride += (flags & kFlagTexcoord3) != 0 ? 12 : 0;
    return stride;
}

// Gives the share of a packed, skinned vertex that lies in the second stream. In the 36-byte
// example of GetVertexStride, one UV set and the colour are here, 4 + 4 = 8 bytes, which leaves 28
// for the main stream. A UV set moves over just when there are exactly two. Each part counted here
// must also be counted in GetVertexStride, or the main stride comes out wrong.
int cWmbReader::GetSecondStride() const
{
    const std::uint32_t flags = GetFlags();
    // Without vertices there is no main stride to take the second one from.
    if ((flags & kFlagVertices) == 0 || (flags & kFlagPacked) == 0 || (flags & kFlagSkin) == 0)
        return 0;
    int stride = (flags & kFlagUv) != 0 && GetUvSetCount() == 2 ? 4 : 0;
    stride += (flags & kFlagColour) != 0 ? 4 : 0;
    stride += (flags & kFlagTexcoord3) != 0 ? 12 : 0;
    return stride;
}

int cWmbReader::GetMainStride() const
{
    return GetVertexStride() - GetSecondStride();
}

bool cWmbReader::CheckStreams() const
{
    const struct {
        std::size_t field;
        std::uint64_t stride;
        const char* name;
    } streams[] = {{kPositionField, 12, "position"},
                   {kMainField, static_cast<std::uint64_t>(GetMainStride()), "main"},
                   {kSecondField, static_cast<std::uint64_t>(GetSecondStride()), "second"}};
    // Kept in 64 bits so that count times stride can't wrap and slip through the range test.
    const std::uint64_t count = GetVertexCount();
    for (const auto& s : streams) {
        const std::uint32_t offset = U32(s.field);
        if (offset != 0 && !InRange(offset, count * s.stride, size_)) {
            HwDebugPrint("[cWmbReader] the %s stream (%llu x %llu bytes at %x) leaves the file\n", s.name,
                         static_cast<unsigned long long>(count), static_cast<unsigned long long>(s.stride), offset);
            return false;
        }
    }
    return true;
}

// Checks the bone tables so that the later getters need no more than an index test. A file without
// bones passes at once and its table offsets stay unchecked, which is why the rotation and mirror
// getters ask for the bone count before they use an offset.
bool cWmbReader::CheckSkeleton() const
{
    const std::uint32_t bones = U32(kBoneCountField);
    if (bones == 0)
        return true;
    if (bones > kMaxBones) {
        HwDebugPrint("[cWmbReader] %u bones are more than bone ids can name\n", bones);
        return false;
    }
    const struct {
        std::size_t field;
        std::uint64_t width;
        bool optional;
        const char* name;
    } tables[] = {{kParentField, 2, false, "parent"},         {kRelativeField, kBindPosBytes, false, "relative bind"},
                  {kAbsoluteField, kBindPosBytes, false, "absolute bind"}, {kMirrorField, 2, true, "mirror partner"},
                  {kRotationField, 1, true, "rotation order"}};
    for (const auto& t : tables) {
        const std::uint32_t offset = U32(t.field);
        // An optional table may be absent with offset 0. A required one is range-checked whatever
        // its offset is.
        if ((offset != 0 || !t.optional) && !InRange(offset, bones * t.width, size_)) {
            HwDebugPrint("[cWmbReader] the %s table of %u bones leaves the file\n", t.name, bones);
            return false;
        }
    }
    for (std::uint32_t i = 0; i < bones; ++i) {
        const int parent = LoadS16(Bytes() + U32(kParentField) + 2 * std::size_t{i});
        // A parent must come before its child, so a walk in index order meets parents first and
        // the chain upwards can't loop. Bone 0 can therefore have no parent but a negative value.
        if (parent >= static_cast<int>(i)) {
            HwDebugPrint("[cWmbReader] bone %u names bone %d as its parent\n", i, parent);
            return false;
        }
    }
    if (const std::uint8_t* orders = GetRotationOrders()) {
        for (std::uint32_t i = 0; i < bones; ++i) {
            if (orders[i] > kMaxRotationOrder) {
                HwDebugPrint("[cWmbReader] bone %u has rotation order %u\n", i, orders[i]);
                return false;
            }
        }
    }
    return CheckBoneMap();
}

// Walks the map from bone ids to bone indices and demands that rising ids name the bones 0, 1, 2
// and so on without gap or repeat. If ids 5 and 9 map to bones 0 and 1, the next id in use has to
// map to bone 2; mapping it to 0 again fails.
bool cWmbReader::CheckBoneMap() const
{
    const std::uint64_t map = U32(kBoneMapField);
    if (map == 0)
        return true;
    // The map's three levels walked in id order, as LookUp reads them, an
    // absent level passing over all the ids below it.
    constexpr std::uint16_t kAbsentLevel = 0xFFFF;
    int next = 0;
    const auto entry = [&](std::uint64_t base, unsigned digit, int id, std::uint16_t* value) {
        // Each level's base counts 16-bit entries from the start of the map, not bytes. Id 0x123
        // reads entry 1 for the middle base, then middle base + 2 for the low base, then low base
        // + 3 for the bone index.
        const std::uint64_t at = map + 2 * (base + digit);
        if (!ByteLoad::InRange(at, 2, size_)) {
            HwDebugPrint("[cWmbReader] the bone-id map entry of id %d leaves the file\n", id);
            return false;
        }
        *value = ByteLoad::LE16(Bytes() + at);
        return true;
    };
    for (unsigned high = 0; high < 16; ++high) {
        std::uint16_t middleBase = 0;
        if (!entry(0, high, static_cast<int>(high << 8), &middleBase))
            return false;
        // An absent entry at this level passes over 256 ids, and one at the middle level over 16.
        if (middleBase == kAbsentLevel)
            continue;
        for (unsigned middle = 0; middle < 16; ++middle) {
            std::uint16_t lowBase = 0;
            if (!entry(middleBase, middle, static_cast<int>(high << 8 | middle << 4), &lowBase))
                return false;
            if (lowBase == kAbsentLevel)
                continue;
            for (unsigned low = 0; low < 16; ++low) {
                const int id = static_cast<int>(high << 8 | middle << 4 | low);
                std::uint16_t value = 0;
                if (!entry(lowBase, low, id, &value))
                    return false;
                const int index = static_cast<std::int16_t>(value);
                // A value that names no bone marks an unused id, not an error; 0xFFFF, for one,
                // reads as -1 here.
                if (index < 0 || index >= GetBoneCount())
                    continue;
                if (index != next) {
                    HwDebugPrint("[cWmbReader] bone id %d maps to bone %d, not %d\n", id, index, next);
                    return false;
                }
                ++next;
            }
        }
    }
    // The walk may end early in the bone list without any mismatch, so bones that no id names are
    // caught here.
    if (next != GetBoneCount()) {
        HwDebugPrint("[cWmbReader] the bone-id map names %d of %d bones\n", next, GetBoneCount());
        return false;
    }
    return true;
}

bool cWmbReader::CheckControllers() const
{
    const std::uint64_t table = U32(kControllerField);
    if (table == 0)
        return true;
    if (!InRange(table, kControllerHeaderSize, size_)) {
        HwDebugPrint("[cWmbReader] the controller table leaves the file\n");
        return false;
    }
    const std::uint64_t count = Bytes()[table];
    // The entry offset counts from the controller table, not from the file. The table's header has
    // to pass its own range test before this word and the count byte can be read.
    const std::uint64_t entries = table + LE32(Bytes() + table + kControllerEntries);
    if (!InRange(entries, count * kControllerEntrySize, size_)) {
        HwDebugPrint("[cWmbReader] the %llu controller entries leave the file\n", static_cast<unsigned long long>(count));
        return false;
    }
    return true;
}

// Common gate of the per-bone getters: null when unbound or when the index names no bone. The
// table itself was checked for the full bone count by CheckSkeleton, so a valid index stays inside
// it.
const std::uint8_t* cWmbReader::BoneRecord(std::size_t field, int index, std::size_t width) const
{
    if (file_ == nullptr || index < 0 || index >= GetBoneCount())
        return nullptr;
    return Bytes() + U32(field) + static_cast<std::size_t>(index) * width;
}

int cWmbReader::GetParentIndex(int index) const
{
    const std::uint8_t* record = BoneRecord(kParentField, index, 2);
    // Any negative parent is folded into -1, so callers have one value to test for.
    return record != nullptr ? std::max(LoadS16(record), -1) : -1;
}

int cWmbReader::GetParentIndexById(int id) const
{
    return GetParentIndex(FindBoneIndex(id));
}

void cWmbReader::GetRelativeBindPos(D3DXVECTOR4* out, int id) const
{
    GetRelativeBindPosByIndex(out, FindBoneIndex(id));
}

// Writes the position as a point with w = 1. For an index that names no bone, out keeps what it
// held, so the caller should fill it beforehand if that can happen.
void cWmbReader::GetRelativeBindPosByIndex(D3DXVECTOR4* out, int index) const
{
    if (const std::uint8_t* record = BoneRecord(kRelativeField, index, kBindPosBytes); record != nullptr && out)
        *out = D3DXVECTOR4(LoadVec3(record), 1.0f);
}

void cWmbReader::GetAbsoluteBindPos(D3DXVECTOR4* out, int index) const
{
    if (const std::uint8_t* record = BoneRecord(kAbsoluteField, index, kBindPosBytes); record != nullptr && out)
        *out = D3DXVECTOR4(LoadVec3(record), 1.0f);
}

void cWmbReader::GetAbsoluteBindPosById(D3DXVECTOR4* out, int id) const
{
    GetAbsoluteBindPos(out, FindBoneIndex(id));
}

const std::uint8_t* cWmbReader::GetRotationOrders() const
{
    // With no bones the offset has not been checked by Bind, so it must not be used.
    return GetBoneCount() > 0 ? static_cast<const std::uint8_t*>(Stream(kRotationField)) : nullptr;
}

// Falls back to the default order when the file has no order table or the index names no bone.
int cWmbReader::GetRotationOrder(int index) const
{
    const std::uint8_t* orders = GetRotationOrders();
    return orders != nullptr && index >= 0 && index < GetBoneCount() ? orders[index] : kDefaultRotationOrder;
}

const void* cWmbReader::GetMirrorPartnerTable() const
{
    return GetBoneCount() > 0 ? Stream(kMirrorField) : nullptr;
}

int cWmbReader::GetMirrorPartner(int index) const
{
    const auto* table = static_cast<const std::uint8_t*>(GetMirrorPartnerTable());
    return table != nullptr && index >= 0 && index < GetBoneCount() ? LoadS16(table + 2 * std::size_t(index)) : -1;
}

const std::uint8_t* cWmbReader::GetControllerTable() const
{
    return static_cast<const std::uint8_t*>(Stream(kControllerField));
}

int cWmbReader::GetControllerCount() const
{
    const std::uint8_t* table = GetControllerTable();
    return table != nullptr ? table[0] : 0;
}

const std::uint8_t* cWmbReader::GetControllerEntry(int i) const
{
    const std::uint8_t* table = GetControllerTable();
    // This test must keep to the count byte that CheckControllers used, since that count is what
    // the range check covered.
    if (table == nullptr || i < 0 || i >= table[0])
        return nullptr;
    return table + LE32(table + kControllerEntries) + static_cast<std::size_t>(i) * kControllerEntrySize;
}

// Finds mesh n and checks its header, name, bounds and batch table; null on failure. outBounds
// gets the offset of the bounds from the mesh record, and is written on success alone.
const std::uint8_t* cWmbReader::Mesh(int n, std::size_t* outBounds) const
{
    if (n < 0 || n >= GetMeshCount())
        return nullptr;
    // A table entry is relative to the mesh base: entry 0x40 with base 0x1000 puts the mesh at
    // 0x1040. The sum is made in 64 bits so that it can't wrap back into the file.
    const std::uint64_t at =
        std::uint64_t{LE32(Bytes() + U32(kMeshTableField) + 4 * static_cast<std::size_t>(n))} + U32(kMeshBaseField);
    // The header comes first, because the sizes tested further down are read from it.
    if (!InRange(at, kMeshHeaderSize, size_)) {
        HwDebugPrint("[cWmbReader] mesh %d at %llx leaves the file\n", n, static_cast<unsigned long long>(at));
        return nullptr;
    }
    const std::uint8_t* mesh = Bytes() + at;
    const bool named = (LE32(mesh + kMeshFlags) & kMeshNamed) != 0;
    const std::size_t bounds = kMeshHeaderSize + (named ? kMeshNameSize : 0);
    const std::uint16_t kind = LE16(mesh + kMeshBoundsKind);
    // A kind other than 0 or 1 carries no bounds bytes, and GetMeshInfo then leaves the bounds at
    // their initial values.
    const std::size_t boundsBytes = kind == 0 ? kSphereBytes : kind == 1 ? kFullBoundsBytes : 0;
    const std::uint64_t batches = at + LE32(mesh + kMeshBatchTable);
    if (!InRange(at, bounds + boundsBytes, size_) ||
        !InRange(batches, std::uint64_t{LE16(mesh + kMeshBatchCount)} * 4, size_)) {
        HwDebugPrint("[cWmbReader] the bounds or batch table of mesh %d leave the file\n", n);
        return nullptr;
    }
    // GetMeshInfo hands the name out as a plain C string, so its terminating zero has to lie
    // within the 32 bytes.
    if (named && std::memchr(mesh + kMeshHeaderSize, 0, kMeshNameSize) == nullptr) {
        HwDebugPrint("[cWmbReader] the name of mesh %d has no end\n", n);
        return nullptr;
    }
    *outBounds = bounds;
    return mesh;
}

// Finds batch m of mesh n and works out its header size. Mesh has already checked the batch table,
// so once m is below the batch count its entry can be read.
bool cWmbReader::Batch(int n, int m, cBatch* out) const
{
    std::size_t bounds = 0;
    const std::uint8_t* mesh = Mesh(n, &bounds);
    if (mesh == nullptr || m < 0 || m >= LE16(mesh + kMeshBatchCount))
        return false;
    // Two relative steps: the table offset counts from the mesh, the entry from the table. For a
    // mesh at 0x1040 with table offset 0x50 the table is at 0x1090, and an entry of 0x20 puts the
    // batch at 0x10B0.
    const std::uint64_t table = static_cast<std::uint64_t>(mesh - Bytes()) + LE32(mesh + kMeshBatchTable);
    const std::uint64_t at = table + LE32(Bytes() + table + 4 * static_cast<std::size_t>(m));
    if (!InRange(at, kBatchHeaderSize, size_)) {
        HwDebugPrint("[cWmbReader] batch %d of mesh %d leaves the file\n", m, n);
        return false;
    }
    const std::uint8_t* record = Bytes() + at;
    // The flags that tell a long header from a short one are in the short part, so that is checked
    // before them and the full size after.
    const std::size_t header = (LE16(record + kBatchFlags) & kBatchExtended) != 0 ? kBatchExtendedSize : kBatchHeaderSize;
    if (!InRange(at, header, size_)) {
        HwDebugPrint("[cWmbReader] the extended header of batch %d of mesh %d leaves the file\n", m, n);
        return false;
    }
    *out = cBatch{record, header};
    return true;
}

// Fills out from mesh n and returns 1. A given out is reset before the mesh is looked up, so after
// a failure it holds initial values and not those of an earlier mesh. The name points into the
// file.
int cWmbReader::GetMeshInfo(cWmbMeshInfo* out, int n) const
{
    if (out == nullptr)
        return 0;
    *out = cWmbMeshInfo{};
    std::size_t bounds = 0;
    const std::uint8_t* mesh = Mesh(n, &bounds);
    if (mesh == nullptr)
        return 0;
    const std::uint32_t flags = LE32(mesh + kMeshFlags);
    out->batchCount = LE16(mesh + kMeshBatchCount);
    out->name = (flags & kMeshNamed) != 0 ? reinterpret_cast<const char*>(mesh + kMeshHeaderSize) : nullptr;
    out->singleGroup = (flags & kMeshSingleGroup) != 0 ? 1 : 0;
    const std::uint16_t kind = LE16(mesh + kMeshBoundsKind);
    const std::uint8_t* b = mesh + bounds;
    if (kind == 0 || kind == 1) {
        out->centre = LoadVec3(b);
        out->radius = LoadF32(b + 0x0c);
    }
    if (kind == 1) {
        out->boxMax = LoadVec3(b + 0x10);
        out->boxMin = LoadVec3(b + 0x1c);
        out->lodFar = LoadF32(b + 0x28);
        out->lodNear = LoadF32(b + 0x2c);
        // The extent is the distance from the centre to the box corner seen from above, with y
        // left out: centre (0, 0, 0) and corner (3, 5, 4) give 5. With a radius of 0 it keeps its
        // initial value.
        if (out->radius != 0.0f) {
            const float dx = out->centre.x - out->boxMax.x;
            const float dz = out->centre.z - out->boxMax.z;
            out->horizontalExtent = std::sqrt(dx * dx + dz * dz);
        }
    }
    return 1;
}

// Fills out and the material pointer for batch m of mesh n. On failure the material pointer is
// null while out is left as it was, unlike in GetMeshInfo.
int cWmbReader::GetBatchInfo(const void** outMaterial, cWmbBatchInfo* out, int n, int m) const
{
    if (outMaterial != nullptr)
        *outMaterial = nullptr;
    cBatch batch{};
    if (out == nullptr || !Batch(n, m, &batch))
        return 0;
    const std::uint8_t* r = batch.record;
    const int material = r[kBatchMaterial];
    // The bound is itself an allowed index: with a bound of 4, material 4 passes and 5 fails. The
    // table entry gets its own range test below.
    if (static_cast<std::uint32_t>(material) > U32(kMaterialBoundField)) {
        HwDebugPrint("[cWmbReader] batch %d of mesh %d uses material %d of %u\n", m, n, material,
                     U32(kMaterialBoundField));
        return 0;
    }
    const std::uint64_t entry = std::uint64_t{U32(kMaterialTableField)} + 4 * static_cast<std::uint64_t>(material);
    if (!InRange(entry, 4, size_)) {
        HwDebugPrint("[cWmbReader] the table entry of material %d leaves the file\n", material);
        return 0;
    }
    // Like meshes, materials are stored relative to a base of their own.
    const std::uint64_t record = std::uint64_t{LE32(Bytes() + entry)} + U32(kMaterialBaseField);
    if (!InRange(record, kMaterialMinBytes, size_)) {
        HwDebugPrint("[cWmbReader] material %d at %llx leaves the file\n", material,
                     static_cast<unsigned long long>(record));
        return 0;
    }
    *out = cWmbBatchInfo{};
    out->materialIndex = material;
    out->primitiveType = static_cast<int>(LE32(r + kBatchPrimitive));
    out->lodLevel = r[kBatchLodLevel];
    out->lodFlags = r[kBatchLodFlags];
    out->indexCount = LE32(r + kBatchIndexCount);
    out->vertexStart = LE32(r + kBatchVertexStart);
    out->vertexEnd = LE32(r + kBatchVertexEnd);
    out->flags = LE16(r + kBatchFlags);
    out->baseVertex = batch.headerSize == kBatchExtendedSize ? LE32(r + kBatchBaseVertex) : 0;
    // Counts the bytes from the material to the end of the file, so it is a limit for whoever
    // parses the material, not the size of the record. The check above makes it at least 8.
    out->materialBytes = size_ - static_cast<std::size_t>(record);
    if (outMaterial != nullptr)
        *outMaterial = Bytes() + record;
    return 1;
}

// Gives the bone table of a batch: a 32-bit length right after the header, at 0x20 or 0x40, then
// one byte per bone. Both outputs may be null and are written on success alone. Returns 0 as well
// for a batch whose marker byte isn't 1.
int cWmbReader::GetBatchBones(int* outCount, const std::uint8_t** outTable, int n, int m) const
{
    cBatch batch{};
    if (!Batch(n, m, &batch) || batch.record[kBatchHasBones] != 1)
        return 0;
    const std::uint64_t at = static_cast<std::uint64_t>(batch.record - Bytes()) + batch.headerSize;
    if (!InRange(at, 4, size_)) {
        HwDebugPrint("[cWmbReader] the bone table of batch %d of mesh %d leaves the file\n", m, n);
        return 0;
    }
    const std::uint32_t length = LE32(Bytes() + at);
    if (length > kMaxBatchBones || !InRange(at + 4, length, size_)) {
        HwDebugPrint("[cWmbReader] the bone table of batch %d of mesh %d (%u bones) is too long\n", m, n, length);
        return 0;
    }
    const std::uint8_t* table = Bytes() + at + 4;
    // Each byte is used as a bone index, so one name past the skeleton rejects the whole table.
    for (std::uint32_t k = 0; k < length; ++k) {
        if (table[k] >= GetBoneCount()) {
            HwDebugPrint("[cWmbReader] batch %d of mesh %d names bone %u of %d\n", m, n, table[k], GetBoneCount());
            return 0;
        }
    }
    if (outCount != nullptr)
        *outCount = static_cast<int>(length);
    if (outTable != nullptr)
        *outTable = table;
    return 1;
}

const void* cWmbReader::GetBatchIndices(int n, int m) const
{
    cBatch batch{};
    if (!Batch(n, m, &batch))
        return nullptr;
    // The index offset counts from the batch record, and the indices are 16 bits wide, hence the
    // factor 2 in the range test.
    const std::uint64_t at = static_cast<std::uint64_t>(batch.record - Bytes()) + LE32(batch.record + kBatchIndexOffset);
    if (!InRange(at, std::uint64_t{LE32(batch.record + kBatchIndexCount)} * 2, size_)) {
        HwDebugPrint("[cWmbReader] the indices of batch %d of mesh %d leave the file\n", m, n);
        return nullptr;
    }
    return Bytes() + at;
}

int cWmbReader::CreateStreamBuffer(Hw::cVertexStream* handle, eStream stream) const
{
    if (handle == nullptr)
        return 0;
    // A handle already in use counts as success whatever stream it holds, so a caller that reuses
    // a handle must clear it first.
    if (handle->IsValid())
        return 1;
    const void* source = nullptr;
    int stride = 0;
    switch (stream) {
    case eStream::Position:
        source = GetPositionStream();
        stride = 12;
        break;
    case eStream::Main:
        source = GetMainStream();
        stride = GetMainStride();
        break;
    case eStream::Second:
        source = GetSecondStream();
        stride = GetSecondStride();
        break;
    }
    // Covers both an absent stream and a layout that leaves no bytes for it, such as the second
    // stream of an unskinned model.
    if (source == nullptr || stride <= 0)
        return 0;
    return handle->AcquireStatic(source, static_cast<UINT>(stride), GetVertexCount());
}

// Makes the index buffer of batch m, after checking that its indices stay within the vertices.
// Returns 1 at once for a valid handle.
int cWmbReader::CreateIndexBuffer(Hw::cIndexStream* handle, int n, int m) const
{
    if (handle == nullptr)
        return 0;
    if (handle->IsValid())
        return 1;
    const auto* indices = static_cast<const std::uint8_t*>(GetBatchIndices(n, m));
    cBatch batch{};
    if (indices == nullptr || !Batch(n, m, &batch))
        return 0;
    const std::uint32_t count = LE32(batch.record + kBatchIndexCount);
    // Taken as 64 bits so that adding the highest index can't wrap. With base 100 and highest
    // index 49 the batch reaches vertex 149, so the model needs at least 150 vertices. A batch
    // without indices reaches none and passes.
    const std::uint64_t base = batch.headerSize == kBatchExtendedSize ? LE32(batch.record + kBatchBaseVertex) : 0;
    const std::uint16_t highest = ByteLoad::HighestLE16(indices, count);
    if (count != 0 && base + highest >= GetVertexCount()) {
        HwDebugPrint("[cWmbReader] batch %d of mesh %d reaches vertex %llu of %u\n", m, n,
                     static_cast<unsigned long long>(base + highest), GetVertexCount());
        return 0;
    }
    return handle->AcquireStatic(indices, 2, count);
}

// Writes one normal of three floats per vertex, tightly packed, from the main stream. Returns 0
// with dst untouched when there is no main stream, the stride is too small for a normal or dst is
// too short.
int cWmbReader::ExpandNormals(void* dst, std::size_t bytes) const
{
    const auto* main = static_cast<const std::uint8_t*>(GetMainStream());
    const std::size_t count = GetVertexCount();
    const bool packed = IsPacked() != 0;
    const int stride = GetMainStride();
    // Dividing the byte count avoids a product that might overflow: 100 bytes hold 8 normals, so 9
    // vertices are refused.
    if (dst == nullptr || main == nullptr || bytes / kNormalBytes < count ||
        stride < (packed ? kPackedNormalStride : kUnpackedNormalStride))
        return 0;
    auto* out = static_cast<std::uint8_t*>(dst);
    const std::size_t step = static_cast<std::size_t>(stride);
    if (packed) {
        ExpandPacked(main + kPackedNormalAt, step, count, out);
    } else {
        // Unpacked normals are already floats at the start of each vertex, so they are copied as
        // they are.
        for (std::size_t v = 0; v < count; ++v, main += step, out += kNormalBytes)
            std::memcpy(out, main, kNormalBytes);
    }
    return 1;
}

int cWmbReader::CreateNormalBuffer(Hw::cVertexStream* handle) const
{
    if (handle == nullptr || file_ == nullptr)
        return 0;
    if (handle->IsValid())
        return 1;
    // Tests the same stride limits as ExpandNormals before anything is acquired, so that a model
    // without room for normals fails here and doesn't end up with the filler's zeros.
    if (GetMainStream() == nullptr || GetMainStride() < (IsPacked() ? kPackedNormalStride : kUnpackedNormalStride)) {
        HwDebugPrint("[cWmbReader] a main stride of %d holds no normals\n", GetMainStride());
        return 0;
    }
    HwLockGuard guard(ModelLayerLock());
    // The filler is a local that refers to this reader, so it serves for this one acquire and must
    // not be kept beyond it.
    cNormalFiller expander(*this);
    // Keyed by the file itself: no stream starts there (offset 0 means
    // absent), so the key is the file's own whatever its stream layout.
    return handle->AcquireStaticConverted(file_, static_cast<UINT>(kNormalBytes), GetVertexCount(), &expander);
}

// Tries to create the vertex and index buffers of the whole model, and returns 1 if nothing
// failed. The main stream is required, while position and second stream are skipped when absent.
// Normal buffers aren't made here.
int cWmbReader::CreateBuffers() const
{
    if (file_ == nullptr)
        return 0;
    int ok = 1;
    Hw::cVertexStream stream;
    if (GetPositionStream() != nullptr)
        ok &= CreateStreamBuffer(&stream, eStream::Position);
    // Without clearing, the handle would still be valid from the position stream, and the main
    // stream would be reported as done without being acquired.
    stream.Clear();
    ok &= CreateStreamBuffer(&stream, eStream::Main);
    if (GetSecondStride() != 0 && GetSecondStream() != nullptr) {
        stream.Clear();
        ok &= CreateStreamBuffer(&stream, eStream::Second);
    }
    for (int n = 0; n < GetMeshCount(); ++n) {
        cWmbMeshInfo info;
        if (GetMeshInfo(&info, n) == 0) {
            // A bad mesh spoils the result but doesn't stop the loop, so the meshes after it still
            // get their buffers.
            ok = 0;
            continue;
        }
        for (int m = 0; m < info.batchCount; ++m) {
            Hw::cIndexStream indices;
            if (CreateIndexBuffer(&indices, n, m) == 0) {
                ok = 0;
                // Gives up the remaining batches of this mesh and goes on with the next mesh.
                break;
            }
        }
    }
    return ok;
}
