/*
 * Checks how draw calls turn a bound stream, index region, declaration and shader into device
 * draws. The fixture binds one of each inside an open frame and then clears the backend's counts,
 * so a test sees just the commands it causes. Results are read from two sides: the pending draw
 * kept by the layer, and the draw list or command counts kept by the counting backend. The
 * primitive count rule is tested without a device first, and a draw test then takes its expected
 * values from that same function.
 */
#include "gpucount/GpuCountingBackend.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/HwVertexStream.h"

#include <gtest/gtest.h>

namespace {

class cTestShader : public Hw::cShader {};

// A device with the standard declarations, a 10-vertex position stream and a
// 12-index stream bound, and a shader current.
struct cDrawFixture : ::testing::Test {
    cCountedGraphicDevice gfx;
    Hw::cVertexPool vertices;
    Hw::cIndexPool indices;
    Hw::cVertexStream stream;
    Hw::cIndexStream index;
    cTestShader shader;

    void SetUp() override
    {
        ASSERT_TRUE(gfx.Created());
        ASSERT_EQ(Hw::CreateStandardDeclarations(), 1);
        ASSERT_EQ(vertices.Create(4096), 1);
        ASSERT_EQ(indices.Create(2, 64), 1);
        ASSERT_EQ(stream.Alloc(12, 10, vertices), 1);
        // Takes indices 0 to 3 of the pool, so the stream under test starts at 4 and a draw that
        // ignored the region's start would show.
        Hw::cIndexStream skip;
        ASSERT_EQ(skip.Alloc(4, indices), 1);
        ASSERT_EQ(index.Alloc(12, indices), 1);
        ASSERT_EQ(Hw::BeginFrame(), 1);
        ASSERT_EQ(Hw::SetVertexDeclaration(&Hw::DeclPos3), 1);
        ASSERT_EQ(Hw::SetStreamSource(0, &stream), 1);
        ASSERT_EQ(Hw::SetIndices(&index), 1);
        ASSERT_EQ(Hw::SetCurrentShader(&shader), 1);
        // The bindings above send commands too; clearing here keeps them out of the tests' counts.
        gfx.Backend().ClearCounts();
    }
    void TearDown() override
    {
        Hw::EndFrame();
        // The shader is a member of the fixture, so the layer's pointer to it is dropped before it
        // is destroyed.
        Hw::SetCurrentShader(nullptr);
        vertices.Release();
        indices.Release();
        Hw::ReleaseStandardDeclarations();
    }
    std::vector<cRefDraw> Draws() { return gfx.Backend().Reference().Draws(); }
};

} // namespace

TEST(PrimitiveCount, TypeRule)
{
    struct cCase {
        int type;
        UINT n, count;
    };
    // With 10 vertices, type 2 gives 10 / 2 = 5, type 3 gives 10 - 1 = 9, type 4 gives 10 / 3 = 3
    // with the odd vertex dropped, and types 5 and 6 give 10 - 2 = 8. Types outside 1 to 6 give 0.
    // The subtraction is not clamped: type 3 with no vertices wraps to 0xFFFFFFFF.
    const cCase cases[] = {{1, 10, 10}, {2, 10, 5}, {3, 10, 9}, {4, 10, 3}, {5, 10, 8},
                           {6, 10, 8},  {7, 10, 0}, {0, 10, 0}, {3, 0, 0xFFFFFFFFu}};
    for (const cCase& c : cases)
        EXPECT_EQ(Hw::PrimitiveCountFor(c.type, c.n), c.count) << c.type << " " << c.n;
}

TEST_F(cDrawFixture, DrawsSendThePrimitiveCountOfTheirType)
{
    for (int type = 1; type <= 6; ++type) {
        gfx.Backend().ClearCounts();
        EXPECT_EQ(Hw::DrawPrimitives(type), 1);
        const std::vector<cRefDraw> draws = Draws();
        ASSERT_EQ(draws.size(), 1u) << type;
        EXPECT_EQ(draws[0].primitives, Hw::PrimitiveCountFor(type, 10)) << type;
        EXPECT_EQ(static_cast<int>(draws[0].primitive), type);
        EXPECT_FALSE(draws[0].indexed);
    }
    gfx.Backend().ClearCounts();
    Hw::cDebugCapture quiet;
    Hw::DrawPrimitives(7);
    EXPECT_TRUE(Draws().empty()) << "an unknown type draws nothing";
}

TEST_F(cDrawFixture, IndexedDrawTakesTheRegionAndTheShaderRange)
{
    EXPECT_EQ(Hw::DrawIndexedPrimitives(D3DPT_TRIANGLELIST), 1);
    std::vector<cRefDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].indexed);
    // 12 indices make 12 / 3 = 4 triangles.
    EXPECT_EQ(draws[0].primitives, 4u);
    EXPECT_EQ(draws[0].start, 4u) << "the index region's start";
    EXPECT_EQ(Hw::GetPendingDraw().numVertices, 10u);

    // The first argument is the end of the range, exclusive, and the second its lowest vertex: 8 -
    // 2 = 6 vertices from vertex 2.
    shader.SetVertexRange(8, 2);
    shader.SetBaseVertex(1);
    EXPECT_EQ(Hw::DrawIndexed(D3DPT_TRIANGLELIST, 2), 1);
    Hw::cPendingDraw pending = Hw::GetPendingDraw();
    EXPECT_EQ(pending.numVertices, 6u);
    EXPECT_EQ(pending.minVertexIndex, 2u);
    EXPECT_EQ(pending.baseVertexIndex, 1);
    EXPECT_EQ(pending.primitiveCount, 2u);
    draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].baseVertex, 1);

    // The shader's values last one draw only.
    EXPECT_EQ(Hw::DrawIndexed(D3DPT_TRIANGLELIST, 2), 1);
    EXPECT_EQ(Hw::GetPendingDraw().numVertices, 10u);
    EXPECT_EQ(Hw::GetPendingDraw().baseVertexIndex, 0);
}

TEST_F(cDrawFixture, InvalidVertexRangesKeepTheStreamCount)
{
    Hw::DrawPrimitives(D3DPT_POINTLIST);
    // An empty range, one that passes the stream's 10 vertices and one that ends before it begins
    // are each refused, leaving the pending values of the draw above.
    for (auto range : {std::pair<UINT, UINT>{5, 5}, {11, 0}, {3, 4}}) {
        EXPECT_EQ(Hw::SetVertexRange(range.first, range.second), 0);
        EXPECT_EQ(Hw::GetPendingDraw().numVertices, 10u);
        EXPECT_EQ(Hw::GetPendingDraw().minVertexIndex, 0u);
    }
    EXPECT_EQ(Hw::SetVertexRange(10, 0), 1);
}

TEST_F(cDrawFixture, DrawWithoutStreamOrShaderIsRefused)
{
    Hw::SetCurrentShader(nullptr);
    EXPECT_EQ(Hw::DrawPrimitives(D3DPT_TRIANGLELIST), 0);
    Hw::SetCurrentShader(&shader);
    Hw::SetStreamSource(0, nullptr);
    EXPECT_EQ(Hw::DrawPrimitives(D3DPT_TRIANGLELIST), 0);
    EXPECT_EQ(Hw::DrawPrimitiveCount(D3DPT_TRIANGLELIST, 1), 0);
    Hw::SetStreamSource(0, &stream);
    Hw::SetIndices(nullptr);
    EXPECT_EQ(Hw::DrawIndexedPrimitives(D3DPT_TRIANGLELIST), 0);
    // Both kinds of draw are counted, so each refusal came before anything reached the device.
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::Draw) + gfx.Backend().Count(eGpuCommand::DrawIndexed), 0u);
}

TEST_F(cDrawFixture, SubmitBindsTheProgramsOnce)
{
    Hw::DrawPrimitives(D3DPT_TRIANGLELIST);
    Hw::DrawPrimitives(D3DPT_TRIANGLELIST);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::SetVertexShader), 1u);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::SetPixelShader), 1u);
    Hw::InvalidateShaderCache();
    Hw::DrawPrimitives(D3DPT_TRIANGLELIST);
    // The count runs on from 1: the second draw found its programs bound, and the third had to
    // send them again.
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::SetVertexShader), 2u);
}
