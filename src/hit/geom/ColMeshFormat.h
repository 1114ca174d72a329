#pragma once
// Collision mesh members (".col"): a container of mesh blocks, or one block.
// A block holds a triangle mesh (vertex table, index list, faces with a
// group byte and attribute flags), a tree of boxes over its faces, and for
// skinned blocks bone groups and per-vertex skin weights.
//
// ReadBlock checks a block completely before anything uses it: every table
// lies inside the block, every index, face number, node link, leaf list and
// bone group lies in range, the tree from node 0 is a tree and the bounds are
// finite. A refused block gives false and a line to the debug sink. The view
// it fills owns nothing; its loads are byte-safe.

#include "file/archive/ByteLoad.h"
#include "hit/geom/GeomTypes.h"

#include <cstddef>
#include <cstdint>

namespace ColMesh {

// Sizes of the file records.
constexpr std::size_t kContainerHeaderSize = 12;
constexpr std::size_t kNewHeaderSize = 112;
constexpr std::size_t kOldHeaderSize = 96;
constexpr std::size_t kVertexSize = 12;
constexpr std::size_t kIndexSize = 4;
constexpr std::size_t kFaceSize = 68;
constexpr std::size_t kNodeSize = 208;
constexpr std::size_t kBoneGroupSize = 48;
constexpr std::size_t kSkinWeightSize = 8;
constexpr std::size_t kNewMaterialSize = 48;
constexpr std::size_t kOldMaterialSize = 12;
constexpr std::size_t kBoundsSize = 40;

// Versions from this one on use the newer header.
constexpr float kNewLayoutVersion = 1.5f;
constexpr std::uint8_t kKindSkinned = 2;
constexpr std::uint8_t kNoBindBone = 255;
// A face of this group is in no group: always present.
constexpr std::uint8_t kNoGroup = 255;
// Node links: a leaf's first child, an absent neighbour.
constexpr std::int32_t kNoNode = 0x7FFFFFFF;
constexpr int kNodeSides = 6;
constexpr int kInfluences = 4;
constexpr std::uint8_t kEndOfInfluences = 255;
constexpr std::uint8_t kWholeWeight = 100;

// Face flag fields.
constexpr std::uint32_t kAttributeMask = 0x00FFFFFF;
constexpr std::uint32_t kPlayerAltFace = 0x800;
constexpr std::uint32_t kPlayerFace = 0x80000;
constexpr int kSurfaceShift = 24;
inline int SurfaceType(std::uint32_t flags) { return static_cast<int>((flags >> kSurfaceShift) & 0xF); }
inline std::uint32_t SurfaceCategory(std::uint32_t flags) { return flags >> 28; }

struct ColBounds {
    D3DXVECTOR3 min;
    D3DXVECTOR3 max;
    D3DXVECTOR3 centre;
    float radius;
};

struct ColFace {
    std::uint32_t number;
    std::uint32_t firstIndex; // position of its first vertex number
    std::uint8_t group;
    std::uint8_t material;
    std::uint32_t flags;
    D3DXVECTOR3 normal;
    D3DXVECTOR3 centre;
    float radius;
};

struct ColNode {
    std::int32_t number;
    std::int32_t child[2]; // child[0] == kNoNode: a leaf
    std::int32_t neighbour[kNodeSides];
    std::uint32_t faceCount;
    std::uint32_t firstFace; // position in the face-index list
    Geom::PlaneRecord planes[kNodeSides];
    D3DXVECTOR3 min;
    D3DXVECTOR3 max;
    bool IsLeaf() const { return child[0] == kNoNode; }
};

// What the tree walks read of a node: its links, faces and box.
struct ColNodeBox {
    std::int32_t child[2];
    std::uint32_t faceCount;
    std::uint32_t firstFace;
    D3DXVECTOR3 min;
    D3DXVECTOR3 max;
    bool IsLeaf() const { return child[0] == kNoNode; }
};

struct ColBoneGroup {
    std::int16_t bone;
    std::uint16_t faceCount;
    std::uint32_t firstFace;
    float radius; // 0: computed from the skinned vertices
};

struct ColSkinWeight {
    std::uint8_t bone[kInfluences];
    std::uint8_t weight[kInfluences];
};

// A checked block: where its tables lie and how many records each holds.
struct ColBlock {
    const std::uint8_t* base = nullptr;
    std::size_t size = 0;
    float version = 0;
    bool newLayout = false;
    bool skinned = false;
    int bindBone = -1; // newer layout: 255 gives -1; older: the word as stored
    std::uint32_t materialCount = 0, faceCount = 0, vertexCount = 0, indexCount = 0;
    std::uint32_t nodeCount = 0, boneGroupCount = 0;
    // Entries from the face-index list's offset to the end of the block.
    std::size_t faceIndexCount = 0;
    std::size_t materialSize = 0;
    // Largest bone number of the bone groups and of the skin weights; -1
    // for none.
    int maxGroupBone = -1;
    int maxSkinBone = -1;
    const std::uint8_t* materials = nullptr;
    const std::uint8_t* faces = nullptr;
    const std::uint8_t* vertices = nullptr;
    const std::uint8_t* indices = nullptr;
    const std::uint8_t* skinWeights = nullptr;
    const std::uint8_t* boneGroups = nullptr;
    const std::uint8_t* nodes = nullptr;
    const std::uint8_t* faceIndices = nullptr;
    ColBounds bounds{};

    // Loads of checked records: i below the table's count.
    ColFace Face(std::uint32_t i) const;
    std::uint32_t FaceFlags(std::uint32_t i) const;
    std::uint8_t FaceGroup(std::uint32_t i) const;
    // The face's bounding sphere alone (Face's centre and radius).
    void FaceSphere(std::uint32_t i, D3DXVECTOR3* centre, float* radius) const;
    ColNode Node(std::uint32_t i) const;
    ColNodeBox NodeBox(std::uint32_t i) const;
    // Neighbour side (below kNodeSides) of node i.
    std::int32_t NodeNeighbour(std::uint32_t i, int side) const;
    D3DXVECTOR3 Vertex(std::uint32_t i) const;
    std::uint32_t Index(std::uint32_t i) const;
    // The three vertex numbers of face i.
    void FaceVertices(std::uint32_t i, std::uint32_t out[3]) const;
    std::uint32_t FaceIndex(std::size_t i) const;
    ColBoneGroup BoneGroup(std::uint32_t i) const;
    ColSkinWeight SkinWeight(std::uint32_t i) const;
    // The material record whose id byte is id, or null.
    const std::uint8_t* Material(std::uint8_t id) const;
    // The debug colour of a material record.
    std::uint32_t MaterialColour(const std::uint8_t* material) const;
};

// The first three bytes of a member.
bool IsContainer(const void* data, std::size_t size); // "col"
bool IsError(const void* data, std::size_t size);     // "err"

// Reads and checks one block of `size` bytes (the rest of its member).
bool ReadBlock(const void* block, std::size_t size, ColBlock* out);

// A container's block table; each block runs to the end of the member.
struct ColContainer {
    const std::uint8_t* base = nullptr;
    std::size_t size = 0;
    std::uint32_t blockCount = 0;
    std::size_t tableOffset = 0;
    // The bytes of block i: false when its offset lies outside the member.
    bool Block(std::uint32_t i, const void** block, std::size_t* blockSize) const;
};

// The header and the offset table inside the member; the letters are not
// tested. False with a line to the debug sink.
bool ReadContainer(const void* member, std::size_t size, ColContainer* out);

// The record loads the queries make for every face and node they meet,
// inline.
namespace detail {
inline std::int32_t FieldS32(const std::uint8_t* p) { return static_cast<std::int32_t>(ByteLoad::LE32(p)); }
inline D3DXVECTOR3 FieldVec3(const std::uint8_t* p)
{
    return {ByteLoad::LEF32(p), ByteLoad::LEF32(p + 4), ByteLoad::LEF32(p + 8)};
}
} // namespace detail

inline ColFace ColBlock::Face(std::uint32_t i) const
{
    const std::uint8_t* f = faces + kFaceSize * i;
    ColFace out;
    out.number = ByteLoad::LE32(f);
    out.firstIndex = ByteLoad::LE16(f + 4);
    out.group = f[6];
    out.material = f[7];
    out.flags = ByteLoad::LE32(f + 8);
    out.normal = detail::FieldVec3(f + 0x10);
    out.centre = detail::FieldVec3(f + 0x34);
    out.radius = ByteLoad::LEF32(f + 0x40);
    return out;
}

inline std::uint32_t ColBlock::FaceFlags(std::uint32_t i) const { return ByteLoad::LE32(faces + kFaceSize * i + 8); }

inline std::uint8_t ColBlock::FaceGroup(std::uint32_t i) const { return faces[kFaceSize * i + 6]; }

inline void ColBlock::FaceSphere(std::uint32_t i, D3DXVECTOR3* centre, float* radius) const
{
    const std::uint8_t* f = faces + kFaceSize * i;
    *centre = detail::FieldVec3(f + 0x34);
    *radius = ByteLoad::LEF32(f + 0x40);
}

inline ColNodeBox ColBlock::NodeBox(std::uint32_t i) const
{
    const std::uint8_t* n = nodes + kNodeSize * i;
    ColNodeBox out;
    out.child[0] = detail::FieldS32(n + 0x08);
    out.child[1] = detail::FieldS32(n + 0x0C);
    out.faceCount = ByteLoad::LE32(n + 0x28);
    out.firstFace = ByteLoad::LE32(n + 0x2C);
    out.min = detail::FieldVec3(n + 0xA8);
    out.max = detail::FieldVec3(n + 0xB4);
    return out;
}

inline D3DXVECTOR3 ColBlock::Vertex(std::uint32_t i) const { return detail::FieldVec3(vertices + kVertexSize * i); }

inline std::uint32_t ColBlock::Index(std::uint32_t i) const { return ByteLoad::LE32(indices + kIndexSize * i); }

inline void ColBlock::FaceVertices(std::uint32_t i, std::uint32_t out[3]) const
{
    const std::uint32_t first = ByteLoad::LE16(faces + kFaceSize * i + 4);
    for (std::uint32_t k = 0; k < 3; ++k)
        out[k] = Index(first + k);
}

inline std::uint32_t ColBlock::FaceIndex(std::size_t i) const { return ByteLoad::LE32(faceIndices + kIndexSize * i); }

} // namespace ColMesh
