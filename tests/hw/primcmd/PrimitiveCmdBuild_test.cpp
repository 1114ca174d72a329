/*
 * Checks how primitive commands are built in a per-frame buffer, which supplies the command's own
 * memory, its vertex streams and its indices. A test calls Make once to choose the sizes, builds
 * commands from plain arrays and reads the streams back through a lock. Small sizes force the
 * refusals, which come back as null. Flip moves the buffer on to other memory and makes room
 * again.
 */
#include "hw/graphic/HwPrimitiveCmd.h"

#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const float kQuad[4 * 3] = {0, 0, 0, 1280, 0, 0, 0, 720, 0, 1280, 720, 0};
const float kUv[4 * 2] = {0, 0, 1, 0, 0, 1, 1, 1};
// Two triangles that share the edge between vertices 1 and 2, in the order a strip of the four
// corners would give.
const std::uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};

struct BuildTest : ::testing::Test {
    void Make(std::size_t heapBytes, UINT vertexBytes, UINT indexCount)
    {
        ASSERT_EQ(buffer.Create(heapBytes, vertexBytes, indexCount, &gfx.heap), 1);
    }
    // The buffer was created on gfx.heap, so it is destroyed here, while that heap still exists.
    void TearDown() override { buffer.Destroy(); }

    template <typename T>
    static std::vector<T> Read(Hw::cVertexStream& stream)
    {
        // Sized from the stream itself: four positions of 12 bytes are 48 bytes, or 12 floats.
        std::vector<T> out(static_cast<std::size_t>(stream.stride) * stream.count / sizeof(T));
        const void* data = stream.Lock();
        EXPECT_NE(data, nullptr);
        // EXPECT_NE lets the function go on after a failure, so the copy needs its own null check.
        if (data != nullptr)
            std::memcpy(out.data(), data, out.size() * sizeof(T));
        stream.Unlock();
        return out;
    }

    graphic_test::cGraphicFixture gfx;
    Hw::WorkerFrameContext buffer;
};

TEST_F(BuildTest, EachKindGetsItsStreamsWithTheCallersData)
{
    Make(4096, 4096, 64);
    cPrimitiveCmd* plain = Hw::CreatePrimitiveCmd(buffer, kQuad, 4);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->flags, 0u);
    EXPECT_EQ(plain->positions.stride, 12u);
    EXPECT_EQ(plain->positions.count, 4u);
    EXPECT_EQ(Read<float>(plain->positions), std::vector<float>(kQuad, kQuad + 12));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plain) % 32, 0u);

    cTexturedPrimitiveCmd* textured = Hw::CreateTexturedPrimitiveCmd(buffer, kQuad, kUv, 4);
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured->texcoords.stride, 8u);
    EXPECT_EQ(Read<float>(textured->texcoords), std::vector<float>(kUv, kUv + 8));
    EXPECT_FALSE(textured->textureView.IsBound());

    cTexturedIndexedPrimitiveCmd* both = Hw::CreateTexturedIndexedPrimitiveCmd(buffer, kQuad, kUv, 4, kIndices, 6);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->indices.count, 6u);
    // The width is in bytes and matches the 16-bit indices passed in.
    EXPECT_EQ(both->indices.width, 2u);
    cIndexedPrimitiveCmd* indexed = Hw::CreateIndexedPrimitiveCmd(buffer, kQuad, 4, kIndices, 6);
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->flags, 0u);
    // Consecutive regions of the one index pool.
    EXPECT_EQ(indexed->indices.start, both->indices.start + 6);
}

TEST_F(BuildTest, CornerCommandNumbersItsVerticesModuloThree)
{
    Make(4096, 4096, 64);
    // Three floats go in per vertex and four are stored, so vertex i is read at 4 * i and compared
    // with 3 * i. The fourth float runs 0, 1, 2, 0, 1, 2 and gives each vertex its corner number
    // within its triangle.
    const float points[6 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    cCornerPrimitiveCmd* cmd = Hw::CreateCornerPrimitiveCmd(buffer, points, 6);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->positions.stride, 16u);
    const std::vector<float> v = Read<float>(cmd->positions);
    ASSERT_EQ(v.size(), 24u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[4 * i], points[3 * i]) << i;
        EXPECT_EQ(v[4 * i + 2], points[3 * i + 2]) << i;
        EXPECT_EQ(v[4 * i + 3], static_cast<float>(i % 3)) << i;
    }
}

TEST_F(BuildTest, FullPoolRefusesThisAndEveryLaterBuildOfTheFrame)
{
    Make(4096, 64, 64);
    ASSERT_NE(Hw::CreatePrimitiveCmd(buffer, kQuad, 4), nullptr); // 48 of 64 bytes
    // Another 48 bytes would end at 96, past the 64 available. The refused request still moves the
    // fill counter, which is why the 12-byte build below fails although 48 + 12 is 60.
    EXPECT_EQ(Hw::CreatePrimitiveCmd(buffer, kQuad, 4), nullptr);
    EXPECT_GT(buffer.GetVertexPool()->GetFill(), buffer.GetVertexPool()->GetSize());
    // One vertex would have fitted, but the counter stays past the end.
    EXPECT_EQ(Hw::CreatePrimitiveCmd(buffer, kQuad, 1), nullptr);
    buffer.Flip();
    EXPECT_NE(Hw::CreatePrimitiveCmd(buffer, kQuad, 4), nullptr);
}

TEST_F(BuildTest, FullHeapAndEmptyInputGiveNull)
{
    // The heap has room for the size of one textured indexed command, while the vertex pool is
    // large. A hundred one-vertex builds take about 1200 of its 4096 bytes, so it is the heap that
    // ends the loop below. The limit of 100 keeps the loop finite if no build is refused.
    Make(sizeof(cTexturedIndexedPrimitiveCmd), 4096, 64);
    EXPECT_EQ(Hw::CreatePrimitiveCmd(buffer, nullptr, 4), nullptr);
    EXPECT_EQ(Hw::CreatePrimitiveCmd(buffer, kQuad, 0), nullptr);
    EXPECT_EQ(Hw::CreateIndexedPrimitiveCmd(buffer, kQuad, 4, nullptr, 6), nullptr);
    int built = 0;
    while (Hw::CreatePrimitiveCmd(buffer, kQuad, 1) != nullptr && built < 100)
        ++built;
    EXPECT_LT(built, 100);
    EXPECT_EQ(Hw::CreateCornerPrimitiveCmd(buffer, kQuad, 3), nullptr);
    // A context on which Create was not called has no memory to give and must refuse in the same
    // way.
    Hw::WorkerFrameContext none;
    EXPECT_EQ(Hw::CreatePrimitiveCmd(none, kQuad, 4), nullptr);
}

TEST_F(BuildTest, MemoryOfAFrameIsReusedTwoFlipsLater)
{
    Make(4096, 4096, 64);
    cPrimitiveCmd* first = Hw::CreatePrimitiveCmd(buffer, kQuad, 4);
    ASSERT_NE(first, nullptr);
    // Saved now because the third build reuses the memory of the first. Reading
    // first->positions.offset afterwards would compare the new command with itself.
    const UINT offset = first->positions.offset;
    buffer.Flip();
    cPrimitiveCmd* other = Hw::CreatePrimitiveCmd(buffer, kQuad, 4);
    // One flip must not hand out the previous frame's memory, so a command built there keeps its
    // contents for one more frame.
    EXPECT_NE(other, first);
    buffer.Flip();
    cPrimitiveCmd* again = Hw::CreatePrimitiveCmd(buffer, kQuad, 4);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->positions.offset, offset);
}

} // namespace
