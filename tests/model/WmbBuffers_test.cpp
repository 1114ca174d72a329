/*
 * Checks how cWmbReader turns the streams, normals and index batches of a model file in memory
 * into buffers held by the two buffer managers. A sample model is written to an image, a reader is
 * bound to it, and the managers' used slots and the buffer contents are compared with the image
 * and its manifest. Buffers are looked up by addresses inside the image, so readers of the same
 * bytes share them. Tests that loop release the image's address range before the next image is
 * written.
 */
#include "fixtures/wmb/WmbWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/HwVertexStream.h"
#include "model/ModelLayerLock.h"
#include "model/cWmbReader.h"

#include <gtest/gtest.h>

#include <cstring>

using fixtures::WmbImage;
using fixtures::WmbModel;

namespace {

// Each test starts with fresh managers, so the slot counts can be compared as absolute numbers.
// The device must exist before the managers start.
struct cWmbBufferTest : ::testing::Test {
    cCountedGraphicDevice gfx;
    void SetUp() override
    {
        ASSERT_TRUE(gfx.Created());
        ASSERT_EQ(Hw::VertexBufferManager::Startup(), 1);
        ASSERT_EQ(Hw::IndexBufferManager::Startup(), 1);
        ModelLayerLock().Init();
    }
    void TearDown() override
    {
        Hw::VertexBufferManager::Shutdown();
        Hw::IndexBufferManager::Shutdown();
        ModelLayerLock().Delete();
    }
};

// Each batch gets an index buffer of its own, so this is the number of index slots a fully loaded
// model uses.
int BatchCount(const WmbModel& model)
{
    int n = 0;
    for (const fixtures::WmbMesh& mesh : model.meshes)
        n += static_cast<int>(mesh.batches.size());
    return n;
}

void ExpectNormals(const Hw::cVertexStream& stream, const WmbImage& image)
{
    ASSERT_TRUE(stream.IsValid());
    EXPECT_EQ(stream.stride, 12u);
    // The size is asserted first because the comparison below reads that many bytes from the
    // manifest's normals as well.
    ASSERT_EQ(stream.buffer->Size(), image.manifest.normals.size() * sizeof(float));
    EXPECT_EQ(std::memcmp(stream.buffer->Bytes(), image.manifest.normals.data(), stream.buffer->Size()), 0);
}

} // namespace

TEST_F(cWmbBufferTest, TwoReadersOfOneFileCreateEachBufferOnce)
{
    struct cCase {
        int kind;
        bool packed;
        int vertexBuffers; // streams and the normal buffer
    };
    for (const cCase c : {cCase{11, false, 3}, cCase{23, true, 3}, cCase{13, true, 2}}) {
        SCOPED_TRACE(c.kind);
        const WmbModel model = fixtures::SampleWmbModel(c.kind, c.packed);
        const WmbImage image = fixtures::WriteWmb(model);
        cWmbReader a, b;
        // Both readers get the same pointer, not two copies of the file; the address is what lets
        // them find each other's buffers.
        ASSERT_EQ(a.Bind(image.bytes.data(), image.bytes.size()), 1);
        ASSERT_EQ(b.Bind(image.bytes.data(), image.bytes.size()), 1);
        Hw::cVertexStream normalsA, normalsB, mainA, mainB;
        ASSERT_EQ(a.CreateBuffers(), 1);
        ASSERT_EQ(a.CreateNormalBuffer(&normalsA), 1);
        ASSERT_EQ(a.CreateStreamBuffer(&mainA, cWmbReader::eStream::Main), 1);
        // The two calls after CreateBuffers add no slots of their own: for kind 11 the total stays
        // at two streams plus the normals, 3.
        EXPECT_EQ(Hw::VertexBufferManager::GetUsedSlots(), c.vertexBuffers);
        EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), BatchCount(model));

        ASSERT_EQ(b.CreateBuffers(), 1);
        ASSERT_EQ(b.CreateNormalBuffer(&normalsB), 1);
        ASSERT_EQ(b.CreateStreamBuffer(&mainB, cWmbReader::eStream::Main), 1);
        EXPECT_EQ(Hw::VertexBufferManager::GetUsedSlots(), c.vertexBuffers) << "the second reader made nothing new";
        EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), BatchCount(model));
        EXPECT_EQ(normalsA.buffer, normalsB.buffer);
        EXPECT_EQ(mainA.buffer, mainB.buffer);
        EXPECT_EQ(mainA.stride, static_cast<UINT>(image.manifest.mainStride));
        EXPECT_EQ(std::memcmp(mainA.buffer->Bytes(), image.bytes.data() + image.manifest.mainAt,
                              mainA.buffer->Size()),
                  0);
        ExpectNormals(normalsA, image);

        Hw::cIndexStream indices;
        ASSERT_EQ(a.CreateIndexBuffer(&indices, 0, 1), 1);
        // The key of an index buffer is the address of the batch's first index in the image.
        EXPECT_EQ(indices.buffer, Hw::IndexBufferManager::Find(image.bytes.data() + image.manifest.indicesAt[0][1]));
        EXPECT_EQ(indices.count, model.meshes[0].batches[1].indices.size());
        EXPECT_EQ(a.CreateNormalBuffer(&normalsA), 1) << "a filled handle answers at once";

        // The image is freed at the end of this pass, and the next one may be placed at the same
        // address. Buffers left behind would then be found under the new file's keys.
        Hw::VertexBufferManager::ReleaseRange(image.bytes.data(), image.bytes.size());
        Hw::IndexBufferManager::ReleaseRange(image.bytes.data(), image.bytes.size());
        EXPECT_EQ(Hw::VertexBufferManager::GetUsedSlots(), 0) << "every key lies inside the file";
        EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), 0);
    }
}

TEST_F(cWmbBufferTest, TheNormalBufferHasAKeyOfItsOwn)
{
    // A second stream starting 16 bytes into the main stream takes the
    // address normals would be keyed by in the main stream.
    const WmbModel model = fixtures::SampleWmbModel(20, true);
    WmbImage image = fixtures::WriteWmb(model);
    // Moves the second stream's offset before the reader is bound, so that both views of the file
    // agree on the clashing address.
    fixtures::SetLE32(image.bytes, 0x1c, image.manifest.mainAt + 16);
    cWmbReader r;
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    ASSERT_EQ(r.CreateBuffers(), 1);
    Hw::cVertexStream second, normals;
    ASSERT_EQ(r.CreateStreamBuffer(&second, cWmbReader::eStream::Second), 1);
    ASSERT_EQ(r.CreateNormalBuffer(&normals), 1);
    // Main, second and normals. With a shared key there would be 2 slots, and the normals handle
    // would get the second stream's buffer with its stride of 8 instead of 12.
    EXPECT_EQ(Hw::VertexBufferManager::GetUsedSlots(), 3);
    EXPECT_NE(second.buffer, normals.buffer);
    EXPECT_EQ(second.stride, 8u);
    ExpectNormals(normals, image);
}

TEST_F(cWmbBufferTest, NoIndexReachesPastTheVertexCount)
{
    struct cCase {
        const char* name;
        std::uint16_t index;
        std::uint32_t base;
        int made;
    };
    // With 8 vertices the highest one allowed is 7, and the base counts too: 6 + 2 = 8 is refused
    // although 6 alone would fit, while 5 + 2 = 7 is accepted.
    const cCase cases[] = {{"last vertex", 7, 0, 1}, {"one past", 8, 0, 0}, {"base puts the last past", 6, 2, 0},
                           {"base and index within", 5, 2, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        WmbModel model = fixtures::SampleWmbModel(4, false, 8);
        fixtures::WmbBatch& batch = model.meshes[0].batches[0];
        batch.extended = true;
        batch.baseVertex = c.base;
        // The tested index sits in the middle, so a check of just the first or last index would
        // miss it.
        batch.indices = {0, c.index, 1};
        const WmbImage image = fixtures::WriteWmb(model);
        cWmbReader r;
        ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
        // Must exist before the call whose message it is to catch.
        Hw::cDebugCapture capture;
        Hw::cIndexStream indices;
        EXPECT_EQ(r.CreateIndexBuffer(&indices, 0, 0), c.made);
        EXPECT_EQ(indices.IsValid(), c.made == 1);
        EXPECT_EQ(capture.Contains("reaches vertex"), c.made == 0);
        // A failing batch ends its mesh; the other meshes still get theirs.
        EXPECT_EQ(r.CreateBuffers(), c.made);
        // The bad batch is the first of mesh 0, so that mesh's two batches both go without a
        // buffer. In the good cases the buffer made above is reused and adds nothing to the count.
        EXPECT_EQ(Hw::IndexBufferManager::GetUsedSlots(), c.made ? BatchCount(model) : BatchCount(model) - 2);
        Hw::IndexBufferManager::ReleaseRange(image.bytes.data(), image.bytes.size());
        Hw::VertexBufferManager::ReleaseRange(image.bytes.data(), image.bytes.size());
    }
}

TEST_F(cWmbBufferTest, MissingStreamsMakeNoBuffer)
{
    const WmbImage image = fixtures::WriteWmb(fixtures::SampleWmbModel(3, true));
    cWmbReader r;
    Hw::cVertexStream s;
    EXPECT_EQ(r.CreateNormalBuffer(&s), 0) << "no file";
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    EXPECT_EQ(r.CreateStreamBuffer(&s, cWmbReader::eStream::Position), 0) << "packed files have none";
    EXPECT_EQ(r.CreateStreamBuffer(&s, cWmbReader::eStream::Second), 0) << "nor, unskinned, a second";
    // The main stream does exist in this file, so the 0 comes from the null output.
    EXPECT_EQ(r.CreateStreamBuffer(nullptr, cWmbReader::eStream::Main), 0);
    // The refused calls must have left the handle empty, since a filled one would return 1 without
    // creating anything.
    ASSERT_EQ(r.CreateNormalBuffer(&s), 1);
    ExpectNormals(s, image);
}
