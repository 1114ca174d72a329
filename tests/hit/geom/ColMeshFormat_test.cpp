/*
 * Builds collision blocks and containers in memory with the fixture writer, reads them back
 * through ColMesh, and checks the parsed fields as well as the refusals. The acceptance tests
 * compare a parsed block with the spec it was built from. The refusal tests begin with bytes that
 * parse, damage them at header offsets or at positions reported in ColBlockLayout, and expect the
 * reader to say no. The last test also loads faces, vertices and nodes from damaged copies that
 * still pass, since an accepted block promises that its indices stay in range.
 */
#include "hit/geom/ColMeshFormat.h"

#include "fixtures/ColWriter.h"
#include "fixtures/Corruption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace fixtures;

namespace {

// Two separate triangles, each bound to a bone of its own: vertices 0 to 2 to bone 1, the later
// ones to bone 2. The bone groups match, with face 0 under bone 1 and face 1 under bone 2, so the
// largest bone is 2 in both tables.
ColBlockSpec SkinnedPair()
{
    ColBlockSpec spec;
    AddColTriangle(spec, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 3);
    AddColTriangle(spec, {2, 0, 0}, {3, 0, 0}, {2, 0, 1});
    spec.skinned = true;
    // Sized after the triangles are added, because there is one weight record per vertex.
    spec.weights.resize(spec.vertices.size());
    for (std::size_t v = 0; v < spec.vertices.size(); ++v) {
        spec.weights[v].bone[0] = static_cast<std::uint8_t>(v < 3 ? 1 : 2);
        // A weight of 100 is accepted; the "skin weight" case below writes 101 and must be
        // refused.
        spec.weights[v].weight[0] = 100;
    }
    spec.groups = {{1, {0}, 0.0f}, {2, {1}, 1.5f}};
    // One face per leaf puts the two faces in different leaves, which gives the root two children
    // for the node edits below to damage.
    spec.leafFaces = 1;
    return spec;
}

// A null out means that only the verdict matters, and a local block takes the result. Callers that
// go on to use the block keep its bytes in a named variable meanwhile.
bool Reads(const Bytes& b, ColMesh::ColBlock* out = nullptr)
{
    ColMesh::ColBlock block;
    return ColMesh::ReadBlock(b.data(), b.size(), out != nullptr ? out : &block);
}

} // namespace

// The layout changes at exactly 1.5. From there on the bind bone is a byte in which 255 means
// none, so it reads as -1; below that it is a signed word taken as it is, so 255 stays 255 and -1
// stays -1.
TEST(ColMeshFormat, LayoutByVersionAndBindBoneEncodings)
{
    struct Case {
        float version;
        std::uint8_t bindByte;
        std::int32_t bindWord;
        bool newLayout;
        int bindBone;
    } cases[] = {
        {1.5f, 255, 0, true, -1},     {1.5f, 4, 0, true, 4},        {2.0f, 0, 0, true, 0},
        {1.4999f, 0, 255, false, 255}, {1.4999f, 0, -1, false, -1}, {1.0f, 0, 7, false, 7},
    };
    for (const Case& c : cases) {
        ColBlockSpec spec = ColFloor(2);
        spec.version = c.version;
        // Both encodings are set in each case, and mostly differ, so reading the wrong one shows.
        // For version 1.5 with byte 255 and word 0, the word would give bone 0 instead of -1.
        spec.bindBone = c.bindByte;
        spec.bindWord = c.bindWord;
        const Bytes bytes = BuildColBlock(spec);
        ColMesh::ColBlock b;
        ASSERT_TRUE(Reads(bytes, &b)) << c.version;
        EXPECT_EQ(b.newLayout, c.newLayout) << c.version;
        EXPECT_EQ(b.bindBone, c.bindBone) << c.version;
        // A floor of size 2 has 2 x 2 cells of two triangles, hence 8 faces, and with three
        // unshared vertices each, 24 vertices.
        EXPECT_EQ(b.faceCount, 8u);
        EXPECT_EQ(b.vertexCount, 24u);
        EXPECT_FLOAT_EQ(b.bounds.max.x, 2.0f);
        const ColMesh::ColFace f = b.Face(1);
        EXPECT_EQ(f.number, 1u);
        EXPECT_EQ(f.group, ColMesh::kNoGroup);
        EXPECT_FLOAT_EQ(f.normal.y, 1.0f);
        EXPECT_NE(b.Material(0), nullptr);
        EXPECT_EQ(b.Material(9), nullptr);
    }
}

TEST(ColMeshFormat, SkinnedBlocksAndTheirLargestBones)
{
    const Bytes skinned = BuildColBlock(SkinnedPair());
    ColMesh::ColBlock b;
    ASSERT_TRUE(Reads(skinned, &b));
    EXPECT_TRUE(b.skinned);
    EXPECT_EQ(b.boneGroupCount, 2u);
    EXPECT_EQ(b.maxGroupBone, 2);
    EXPECT_EQ(b.maxSkinBone, 2);
    // This is the value 3 given to the first triangle, separate from the bone groups.
    EXPECT_EQ(b.FaceGroup(0), 3);
    EXPECT_FLOAT_EQ(b.BoneGroup(1).radius, 1.5f);
    // A rigid newer block ignores the bone group fields.
    ColBlockSpec rigid = SkinnedPair();
    rigid.skinned = false;
    const Bytes rigidBytes = BuildColBlock(rigid);
    // b still holds the skinned result, so the zero count below also shows that a second read
    // replaces the earlier one.
    ASSERT_TRUE(Reads(rigidBytes, &b));
    EXPECT_EQ(b.boneGroupCount, 0u);
    // A surface type comes from the top byte; zero is type 0.
    EXPECT_EQ(ColMesh::SurfaceType(0x0F000000u), 15);
    EXPECT_EQ(ColMesh::SurfaceType(0x00000800u), 0);
}

TEST(ColMeshFormat, ContainersAndLetters)
{
    const Bytes a = BuildColBlock(ColFloor(1)), b = BuildColBlock(ColRamp());
    const Bytes member = BuildColContainer({a, b});
    EXPECT_TRUE(ColMesh::IsContainer(member.data(), member.size()));
    EXPECT_FALSE(ColMesh::IsContainer(a.data(), a.size()));
    EXPECT_FALSE(Reads(member)) << "a container is not a block";
    ColMesh::ColContainer c;
    ASSERT_TRUE(ColMesh::ReadContainer(member.data(), member.size(), &c));
    ASSERT_EQ(c.blockCount, 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        const void* block;
        std::size_t size;
        ASSERT_TRUE(c.Block(i, &block, &size));
        // A block's size runs to the end of the container, not to the next block. ReadBlock must
        // therefore accept bytes after the block it parses, as it does here for block 0.
        EXPECT_EQ(static_cast<const std::uint8_t*>(block) + size, member.data() + member.size());
        ColMesh::ColBlock view;
        EXPECT_TRUE(ColMesh::ReadBlock(block, size, &view));
    }
    const void* block;
    std::size_t size;
    EXPECT_FALSE(c.Block(2, &block, &size));
    const Bytes err = {'e', 'r', 'r', 0};
    EXPECT_TRUE(ColMesh::IsError(err.data(), err.size()));

    Bytes badTable = member;
    SetLE32(badTable, 8, static_cast<std::uint32_t>(member.size()) - 4);
    EXPECT_FALSE(ColMesh::ReadContainer(badTable.data(), badTable.size(), &c));
    // Block entries are checked on lookup: ReadContainer still succeeds with this bad entry, and
    // only Block(0) fails.
    Bytes badBlock = member;
    SetLE32(badBlock, 12, static_cast<std::uint32_t>(member.size()));
    ASSERT_TRUE(ColMesh::ReadContainer(badBlock.data(), badBlock.size(), &c));
    EXPECT_FALSE(c.Block(0, &block, &size));
}

// One bad case per check, on the newer rigid floor or the skinned pair.
TEST(ColMeshFormat, EveryCheckRefusesItsBadCase)
{
    using Edit = std::function<void(Bytes&, const ColBlockLayout&)>;
    // Byte strides of a face and a node record. Face 7 starts at 7 * 68 = 476, and its first index
    // is 4 bytes further on.
    constexpr std::size_t kFace = 68, kNode = 208;
    // Each edit damages one thing, often by the smallest step out of range: vertex 24 where 0 to
    // 23 exist, or face 8 where 0 to 7 exist. A first index of 23 would need entries up to 25.
    struct Case {
        const char* name;
        bool skinned;
        Edit edit;
    } cases[] = {
        {"face table outside", false, [](Bytes& b, const ColBlockLayout&) { SetLE32(b, 0x24, 0xFFFFFF00u); }},
        {"face count overflows", false, [](Bytes& b, const ColBlockLayout&) { SetLE32(b, 0x14, 0xFFFFFFFFu); }},
        {"vertex count past table", false,
         [](Bytes& b, const ColBlockLayout&) { SetLE32(b, 0x18, static_cast<std::uint32_t>(b.size())); }},
        {"face number", false, [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.faces + kFace, 0); }},
        {"first index + 2", false,
         [](Bytes& b, const ColBlockLayout& l) { SetLE(b, l.faces + 7 * kFace + 4, 23, 2); }},
        {"vertex number", false, [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.indices + 8, 24); }},
        {"node number", false, [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.nodes + kNode, 5); }},
        {"child out of range", false, [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.nodes + 12, 99); }},
        {"child loops to the root", false, [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.nodes + 12, 0); }},
        {"shared subtree", false,
         [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.nodes + 12, GetLE32(b, l.nodes + 8)); }},
        {"neighbour out of range", false,
         [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.nodes + kNode * l.leaves[0] + 0x10, 77); }},
        {"leaf list past the list", false,
         [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.nodes + kNode * l.leaves[0] + 0x2C, 1000); }},
        {"leaf face number", false, [](Bytes& b, const ColBlockLayout& l) { SetLE32(b, l.faceIndices, 8); }},
        {"bounds not finite", false,
         [](Bytes& b, const ColBlockLayout&) { SetF32(b, 0x48, std::numeric_limits<float>::quiet_NaN()); }},
        {"bone group list", true,
         [](Bytes& b, const ColBlockLayout& l) { SetLE(b, l.boneGroups + 2, 40, 2); }},
        {"bone group bone", true, [](Bytes& b, const ColBlockLayout& l) { SetLE(b, l.boneGroups, 0xFFFE, 2); }},
        {"skin weight", true, [](Bytes& b, const ColBlockLayout& l) { b[l.skinWeights + 4] = 101; }},
        {"skin weights outside", true, [](Bytes& b, const ColBlockLayout&) { SetLE32(b, 0x30, 0xFFFFFFF0u); }},
        {"bone group count", true, [](Bytes& b, const ColBlockLayout&) { SetLE32(b, 0x38, 0x10000000u); }},
    };
    for (const Case& c : cases) {
        ColBlockLayout layout;
        // Built afresh for each case, so damage never carries over, and read once undamaged so
        // that the refusal can only come from the edit.
        Bytes bytes = BuildColBlock(c.skinned ? SkinnedPair() : ColFloor(2), &layout);
        ASSERT_TRUE(Reads(bytes)) << c.name;
        ASSERT_GT(layout.nodeCount, 2u);
        c.edit(bytes, layout);
        EXPECT_FALSE(Reads(bytes)) << c.name;
    }
}

TEST(ColMeshFormat, TruncationsAreRefusedAndFlipsStayInside)
{
    const Bytes block = BuildColBlock(SkinnedPair());
    ForEachTruncation(block, 1, [](const Bytes& cut) { EXPECT_FALSE(Reads(cut)) << cut.size(); });
    // A flipped copy either fails or passes every check; the loads of an
    // accepted one stay inside (ASan would stop it here).
    ForEachBitFlip(block, 39, 400, [](const Bytes& copy) {
        ColMesh::ColBlock b;
        // Refusal is a valid outcome for a flipped copy; only accepted ones have to prove their
        // loads.
        if (!ColMesh::ReadBlock(copy.data(), copy.size(), &b))
            return;
        for (std::uint32_t f = 0; f < b.faceCount; ++f) {
            std::uint32_t v[3];
            b.FaceVertices(f, v);
            for (std::uint32_t i : v)
                (void)b.Vertex(i);
        }
        for (std::uint32_t n = 0; n < b.nodeCount; ++n) {
            // The tree walks' light load reads the same fields.
            const ColMesh::ColNode node = b.Node(n);
            const ColMesh::ColNodeBox box = b.NodeBox(n);
            EXPECT_EQ(std::memcmp(box.child, node.child, sizeof box.child), 0);
            EXPECT_EQ(box.faceCount, node.faceCount);
            EXPECT_EQ(box.firstFace, node.firstFace);
            // Compared as bytes because a flip may leave a NaN in a box, and NaN differs from
            // itself under float comparison even when both loads agree.
            EXPECT_EQ(std::memcmp(&box.min, &node.min, sizeof box.min), 0);
            EXPECT_EQ(std::memcmp(&box.max, &node.max, sizeof box.max), 0);
            for (int s = 0; s < ColMesh::kNodeSides; ++s)
                EXPECT_EQ(b.NodeNeighbour(n, s), node.neighbour[s]);
        }
    });
}
