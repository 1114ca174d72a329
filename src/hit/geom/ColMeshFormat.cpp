/*
 * Turns the raw bytes of a collision mesh block or container into views that point into the
 * caller's buffer, so that buffer must outlive them. ReadBlock picks a header layout from the
 * version, finds the tables through Table, then runs CheckFaces, CheckNodes and, for skinned
 * blocks, CheckSkin on a local ColBlock. The record loads test no index themselves and lean on
 * those checks. For a container, ReadContainer comes first, and ColContainer::Block then gives the
 * pointer and size to hand to ReadBlock.
 */
#include "hit/geom/ColMeshFormat.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace ColMesh {

namespace {

using ByteLoad::InRange;
using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

std::int32_t S32(const std::uint8_t* p) { return static_cast<std::int32_t>(LE32(p)); }

D3DXVECTOR3 Vec3(const std::uint8_t* p) { return {LEF32(p), LEF32(p + 4), LEF32(p + 8)}; }

// Null or fewer than 3 bytes gives false before memcmp can read them.
bool Letters(const void* data, std::size_t size, const char* letters)
{
    return data != nullptr && size >= 3 && std::memcmp(data, letters, 3) == 0;
}

// Header field offsets of the two layouts.
struct ColBlockHeader {
    // kNew and kOld fill these members by position, so a change of order here must be made in both
    // lists. headerSize is a byte count, the rest are offsets.
    std::size_t headerSize, materialCount, faceCount, vertexCount, indexCount;
    // Each of these places holds a 32-bit offset from the block's start, except bounds, where the
    // record itself lies.
    std::size_t materials, faces, vertices, indices, nodes, faceIndices, bounds;
};
// The bounds record ends each header: 0x48 + 40 = 112 here, 0x38 + 40 = 96 in the older one.
constexpr ColBlockHeader kNew = {kNewHeaderSize, 0x10, 0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x40, 0x44, 0x48};
constexpr ColBlockHeader kOld = {kOldHeaderSize, 0x0C, 0x10, 0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x38};
// A material record: its size and where its debug colour lies.
struct ColMaterial {
    std::size_t size, colour;
};
constexpr ColMaterial kNewMaterial = {kNewMaterialSize, 0x1C};
constexpr ColMaterial kOldMaterial = {kOldMaterialSize, 0x08};
constexpr std::size_t kNodeCountOffset = 0x0A;
// The kind and bind bytes exist in the newer layout alone; the older one keeps its material count
// at 0x0C.
constexpr std::size_t kKindOffset = 0x0C;
constexpr std::size_t kBindByteOffset = 0x0D;
// The three skin fields belong to the newer layout too; in the older one 0x30 holds the face-index
// list's offset and 0x38 starts the bounds.
constexpr std::size_t kSkinWeightsOffset = 0x30;
constexpr std::size_t kBoneGroupsOffset = 0x34;
constexpr std::size_t kBoneGroupCountOffset = 0x38;
constexpr std::size_t kOldBindWordOffset = 0x34;

// The result is false in every case, so a check can log and fail in one return statement.
bool Refuse(const char* what, std::uint64_t a = 0, std::uint64_t b = 0)
{
    HwDebugPrint("ColMesh: block refused: %s (%llu, %llu)\n", what, static_cast<unsigned long long>(a),
                 static_cast<unsigned long long>(b));
    return false;
}

// A table of count records of recordSize bytes at the offset stored at
// field; the product is taken in 64 bits, so it cannot wrap.
bool Table(const std::uint8_t* base, std::size_t size, std::size_t field, std::uint64_t count,
           std::size_t recordSize, const char* what, const std::uint8_t** out)
{
    // The field must lie inside the header, whose size ReadBlock has tested before the first call.
    const std::uint32_t offset = LE32(base + field);
    if (!InRange(offset, count * recordSize, size))
        return Refuse(what, offset, count);
    *out = base + offset;
    return true;
}

bool Finite(const D3DXVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The face-index list slice (first, count) and its entries.
bool FaceList(const ColBlock& b, std::uint64_t first, std::uint64_t count, const char* what)
{
    // The slice is tested before the loop, since FaceIndex loads without a test of its own.
    if (!InRange(first, count, b.faceIndexCount))
        return Refuse(what, first, count);
    for (std::uint64_t k = 0; k < count; ++k)
        if (b.FaceIndex(static_cast<std::size_t>(first + k)) >= b.faceCount)
            return Refuse(what, first + k, b.faceCount);
    return true;
}

bool CheckFaces(const ColBlock& b)
{
    for (std::uint32_t i = 0; i < b.faceCount; ++i) {
        const std::uint8_t* f = b.faces + kFaceSize * i;
        // The stored number must equal the face's position, so either can be used to look the face
        // up.
        if (LE32(f) != i)
            return Refuse("face number", i, LE32(f));
        const std::uint32_t first = LE16(f + 4);
        // A face reads three entries from first on: with 6 indices, first = 3 passes (5 < 6) and
        // first = 4 is refused. An empty index list refuses any face.
        if (std::uint64_t(first) + 2 >= b.indexCount)
            return Refuse("face first index", i, first);
        for (int k = 0; k < 3; ++k)
            if (b.Index(first + k) >= b.vertexCount)
                return Refuse("face vertex", i, b.Index(first + k));
    }
    return true;
}

bool LinkInRange(std::int32_t link, std::uint32_t count)
{
    return link >= 0 && static_cast<std::uint32_t>(link) < count;
}

// Works in two passes: the first proves the links in range, so that the second can follow them as
// array positions.
bool CheckNodes(const ColBlock& b)
{
    // Without nodes there is no root, and the walk below would read seen[0] of an empty vector.
    if (b.nodeCount == 0)
        return true;
    for (std::uint32_t i = 0; i < b.nodeCount; ++i) {
        const std::uint8_t* n = b.nodes + kNodeSize * i;
        if (S32(n) != static_cast<std::int32_t>(i))
            return Refuse("node number", i, static_cast<std::uint32_t>(S32(n)));
        const std::int32_t first = S32(n + 0x08), second = S32(n + 0x0C);
        // A leaf has its neighbours and face list checked, an inner node its two children. For an
        // inner node kNoNode as second child is refused, being far above any 16-bit node count.
        if (first == kNoNode) {
            for (int s = 0; s < kNodeSides; ++s) {
                const std::int32_t nb = S32(n + 0x10 + 4 * s);
                if (nb != kNoNode && !LinkInRange(nb, b.nodeCount))
                    return Refuse("node neighbour", i, static_cast<std::uint32_t>(nb));
            }
            if (!FaceList(b, LE32(n + 0x2C), LE32(n + 0x28), "leaf face list"))
                return false;
        } else if (!LinkInRange(first, b.nodeCount) || !LinkInRange(second, b.nodeCount)) {
            return Refuse("node child", i, static_cast<std::uint32_t>(first));
        }
    }
    // The walk from node 0 meets every reached node once: no cycles, no
    // shared subtrees.
    std::vector<std::uint8_t> seen(b.nodeCount, 0);
    // A node is expanded once at most, so the walk ends even on a cycle. If node 0 names node 1 as
    // both children, the second pop of 1 finds it seen and refuses the block. Nodes that the walk
    // does not reach are accepted.
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const std::uint32_t i = stack.back();
        stack.pop_back();
        if (seen[i] != 0)
            return Refuse("node met twice", i);
        seen[i] = 1;
        const std::uint8_t* n = b.nodes + kNodeSize * i;
        if (S32(n + 0x08) != kNoNode) {
            // The second child is pushed first, so the first child's subtree is walked first.
            stack.push_back(static_cast<std::uint32_t>(S32(n + 0x0C)));
            stack.push_back(static_cast<std::uint32_t>(S32(n + 0x08)));
        }
    }
    return true;
}

// Takes the block by mutable reference because it also records the largest bone numbers, which
// start at -1.
bool CheckSkin(ColBlock& b)
{
    for (std::uint32_t g = 0; g < b.boneGroupCount; ++g) {
        const ColBoneGroup group = b.BoneGroup(g);
        // A bone of -1 is accepted and leaves maxGroupBone as it was.
        if (group.bone < -1)
            return Refuse("bone group bone", g, static_cast<std::uint16_t>(group.bone));
        if (!FaceList(b, group.firstFace, group.faceCount, "bone group face list"))
            return false;
        if (group.bone > b.maxGroupBone)
            b.maxGroupBone = group.bone;
    }
    for (std::uint32_t v = 0; v < b.vertexCount; ++v) {
        const ColSkinWeight w = b.SkinWeight(v);
        for (int k = 0; k < kInfluences; ++k) {
            // A 255 in either array ends the list, and later slots are ignored: bones {3, 255, 9,
            // 0} with a first weight of 100 count bone 3 alone.
            if (w.bone[k] == kEndOfInfluences || w.weight[k] == kEndOfInfluences)
                break;
            if (w.weight[k] > kWholeWeight)
                return Refuse("skin weight", v, w.weight[k]);
            if (w.bone[k] > b.maxSkinBone)
                b.maxSkinBone = w.bone[k];
        }
    }
    return true;
}

} // namespace

// Decodes a whole 208-byte record. The six planes of 20 bytes from 0x30 end at 0x30 + 120 = 0xA8,
// just where the box's minimum starts.
ColNode ColBlock::Node(std::uint32_t i) const
{
    const std::uint8_t* n = nodes + kNodeSize * i;
    ColNode out;
    out.number = S32(n);
    out.child[0] = S32(n + 0x08);
    out.child[1] = S32(n + 0x0C);
    for (int s = 0; s < kNodeSides; ++s) {
        out.neighbour[s] = S32(n + 0x10 + 4 * s);
        const std::uint8_t* p = n + 0x30 + 20 * s;
        // A plane is stored as its normal, then d and nn, in PlaneRecord's own order.
        out.planes[s] = {Vec3(p), LEF32(p + 12), LEF32(p + 16)};
    }
    out.faceCount = LE32(n + 0x28);
    out.firstFace = LE32(n + 0x2C);
    out.min = Vec3(n + 0xA8);
    out.max = Vec3(n + 0xB4);
    return out;
}

std::int32_t ColBlock::NodeNeighbour(std::uint32_t i, int side) const
{
    return S32(nodes + kNodeSize * i + 0x10 + 4 * side);
}

ColBoneGroup ColBlock::BoneGroup(std::uint32_t i) const
{
    const std::uint8_t* g = boneGroups + kBoneGroupSize * i;
    // The bone is read as signed 16 bits, so a stored 0xFFFF becomes -1.
    return {static_cast<std::int16_t>(LE16(g)), LE16(g + 2), LE32(g + 4), LEF32(g + 0x2C)};
}

ColSkinWeight ColBlock::SkinWeight(std::uint32_t i) const
{
    ColSkinWeight w;
    // The struct is eight single bytes, matching kSkinWeightSize, so a plain copy needs no
    // byte-order handling.
    std::memcpy(&w, skinWeights + kSkinWeightSize * i, sizeof w);
    return w;
}

// Scans the records in order by their first byte, so the first of two equal ids wins. ReadBlock
// does not match the faces' material bytes against this table, so callers must expect null.
const std::uint8_t* ColBlock::Material(std::uint8_t id) const
{
    for (std::uint32_t i = 0; i < materialCount; ++i)
        if (materials[materialSize * i] == id)
            return materials + materialSize * i;
    return nullptr;
}

std::uint32_t ColBlock::MaterialColour(const std::uint8_t* material) const
{
    // The colour's offset depends on the layout, so the record must come from this same block.
    return LE32(material + (newLayout ? kNewMaterial : kOldMaterial).colour);
}

bool IsContainer(const void* data, std::size_t size) { return Letters(data, size, "col"); }

bool IsError(const void* data, std::size_t size) { return Letters(data, size, "err"); }

bool ReadBlock(const void* block, std::size_t size, ColBlock* out)
{
    *out = ColBlock{};
    if (block == nullptr)
        return Refuse("null block");
    if (IsContainer(block, size))
        return Refuse("a container, not a block");
    const auto* base = static_cast<const std::uint8_t*>(block);
    // The version at bytes 4 to 7 must be readable first, as it decides how long the full header
    // is.
    if (size < 8)
        return Refuse("short header", size);
    ColBlock b;
    b.base = base;
    b.size = size;
    b.version = LEF32(base + 4);
    // Exactly 1.5 counts as newer; a NaN version compares false and takes the older layout.
    b.newLayout = b.version >= kNewLayoutVersion;
    const ColBlockHeader& l = b.newLayout ? kNew : kOld;
    // 100 bytes are enough for the older header (96) but not for the newer (112).
    if (size < l.headerSize)
        return Refuse("short header", size, l.headerSize);
    b.nodeCount = LE16(base + kNodeCountOffset);
    b.materialCount = LE32(base + l.materialCount);
    b.faceCount = LE32(base + l.faceCount);
    b.vertexCount = LE32(base + l.vertexCount);
    b.indexCount = LE32(base + l.indexCount);
    b.materialSize = (b.newLayout ? kNewMaterial : kOldMaterial).size;
    if (b.newLayout) {
        b.skinned = base[kKindOffset] == kKindSkinned;
        // 255 leaves bindBone at its default of -1.
        if (base[kBindByteOffset] != kNoBindBone)
            b.bindBone = base[kBindByteOffset];
    } else {
        b.bindBone = S32(base + kOldBindWordOffset);
    }
    // The face-index list has no stored count, so its offset is tested with a count of 0.
    if (!Table(base, size, l.materials, b.materialCount, b.materialSize, "material table", &b.materials) ||
        !Table(base, size, l.faces, b.faceCount, kFaceSize, "face table", &b.faces) ||
        !Table(base, size, l.vertices, b.vertexCount, kVertexSize, "vertex table", &b.vertices) ||
        !Table(base, size, l.indices, b.indexCount, kIndexSize, "index list", &b.indices) ||
        !Table(base, size, l.nodes, b.nodeCount, kNodeSize, "node table", &b.nodes) ||
        !Table(base, size, l.faceIndices, 0, kIndexSize, "face-index list", &b.faceIndices))
        return false;
    // Whole entries up to the block's end: a list at 902 in a block of 1000 bytes has 98 / 4 = 24.
    // FaceList needs this limit, so it must be set before the checks below.
    b.faceIndexCount = (size - static_cast<std::size_t>(b.faceIndices - base)) / kIndexSize;
    // The older layout leaves skinned false, so these offsets are not read from its header.
    if (b.skinned) {
        b.boneGroupCount = LE32(base + kBoneGroupCountOffset);
        if (!Table(base, size, kSkinWeightsOffset, b.vertexCount, kSkinWeightSize, "skin weights", &b.skinWeights) ||
            !Table(base, size, kBoneGroupsOffset, b.boneGroupCount, kBoneGroupSize, "bone groups", &b.boneGroups))
            return false;
    }
    // No range test is needed here: the bounds lie within the header size already checked.
    const std::uint8_t* bounds = base + l.bounds;
    b.bounds = {Vec3(bounds), Vec3(bounds + 12), Vec3(bounds + 24), LEF32(bounds + 36)};
    if (!Finite(b.bounds.min) || !Finite(b.bounds.max) || !Finite(b.bounds.centre) || !std::isfinite(b.bounds.radius))
        return Refuse("bounds not finite");
    // These checks load through the table pointers, so they come after every Table call. CheckSkin
    // is skipped for unskinned blocks, whose skin pointers are null. The caller's view is filled
    // after all have passed and stays empty on refusal.
    if (!CheckFaces(b) || !CheckNodes(b) || (b.skinned && !CheckSkin(b)))
        return false;
    *out = b;
    return true;
}

bool ColContainer::Block(std::uint32_t i, const void** block, std::size_t* blockSize) const
{
    *block = nullptr;
    *blockSize = 0;
    // A block number past the end fails without a debug line, unlike a bad offset.
    if (i >= blockCount)
        return false;
    const std::uint32_t offset = LE32(base + tableOffset + kIndexSize * i);
    // An offset equal to the size is refused too, so a block handed out has at least one byte:
    // offset 64 in a member of 1000 bytes gives 936.
    if (offset >= size) {
        HwDebugPrint("ColMesh: block %u lies outside its member (offset %u of %zu)\n", i, offset, size);
        return false;
    }
    *block = base + offset;
    *blockSize = size - offset;
    return true;
}

bool ReadContainer(const void* member, std::size_t size, ColContainer* out)
{
    *out = ColContainer{};
    if (member == nullptr || size < kContainerHeaderSize) {
        HwDebugPrint("ColMesh: container refused: %zu bytes\n", size);
        return false;
    }
    const auto* base = static_cast<const std::uint8_t*>(member);
    const std::uint32_t count = LE32(base + 4), table = LE32(base + 8);
    // The product is widened to 64 bits: 0x40000000 blocks of 4 bytes would wrap to 0 in 32.
    if (!InRange(table, std::uint64_t(count) * kIndexSize, size)) {
        HwDebugPrint("ColMesh: container refused: table at %u of %u blocks outside %zu bytes\n", table, count, size);
        return false;
    }
    *out = {base, size, count, table};
    return true;
}

} // namespace ColMesh
