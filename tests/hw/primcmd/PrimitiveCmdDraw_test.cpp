/*
 * Draws each kind of primitive command and checks the colours, streams, declaration and render
 * states that reach the backend. A test builds the command in the fixture's buffer, fills in its
 * fields, clears the log, calls Draw and reads back one record per device draw. The command's
 * flags decide how many passes there are and whether depth is written. Render states that a draw
 * changes are checked again afterwards, since the next draw would inherit them.
 */
#include "hw/graphic/HwPrimitiveCmd.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/primcmd/PrimitiveDrawFixture.h"

#include <gtest/gtest.h>

namespace {

using primcmd_test::cDrawRecord;
using primcmd_test::cPrimitiveDrawFixture;

const float kQuad[4 * 3] = {0, 0, 0, 1280, 0, 0, 0, 720, 0, 1280, 720, 0};
const float kUv[4 * 2] = {0, 0, 1, 0, 0, 1, 1, 1};
const std::uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};

struct DrawTest : ::testing::Test {
    // A constructor cannot stop a test, so the fixture stores its outcome and it is asserted here.
    // When this fails, the test body is not run.
    void SetUp() override { ASSERT_TRUE(gfx.Ready()); }
    cPrimitiveDrawFixture gfx;
};

TEST_F(DrawTest, PlainCommandDrawsOncePerFlagPassWithItsColourStreamAndBlending)
{
    struct cCase {
        std::uint32_t flags;
        std::uint32_t colour;
        std::vector<std::uint32_t> colours;
    };
    // With the half-colour flag there are two draws, the darker one first and the full colour
    // second. For 0x80FF4020 the bytes FF, 40 and 20 become 7F, 20 and 10, and the alpha of 80
    // stays. The no-depth-write flag adds no draw.
    const cCase cases[] = {
        {0, 0x80FF4020, {0x80FF4020}},
        {kPrimitiveCmdHalfColourPass, 0x80FF4020, {0x807F2010, 0x80FF4020}},
        {kPrimitiveCmdNoDepthWrite, 0x80FF4020, {0x80FF4020}},
        {kPrimitiveCmdHalfColourPass | kPrimitiveCmdNoDepthWrite, 0x80FF4020, {0x807F2010, 0x80FF4020}},
        // Each colour byte halved rounding down (255, 64, 1 to 127, 32, 0), alpha kept.
        {kPrimitiveCmdHalfColourPass, 0xFFFF4001, {0xFF7F2000, 0xFFFF4001}},
    };
    // The depth test is the one the pass set, in every pass and after.
    const struct {
        // Runs with the depth test both off and on, so a Draw that forced either value would fail
        // in one group.
        int depthTest;
        cCase c;
    } runs[] = {{0, cases[0]}, {0, cases[1]}, {0, cases[2]}, {0, cases[3]}, {0, cases[4]},
                {1, cases[0]}, {1, cases[1]}, {1, cases[3]}};
    for (const auto& run : runs) {
        const cCase& c = run.c;
        const int depthTest = run.depthTest;
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(depthTest);
        cPrimitiveCmd* cmd = Hw::CreatePrimitiveCmd(gfx.buffer, kQuad, 4);
        ASSERT_NE(cmd, nullptr);
        // Four vertices as a strip make two triangles, the primitive count expected below.
        cmd->primitive = D3DPT_TRIANGLESTRIP;
        cmd->colour = c.colour;
        cmd->flags = c.flags;
        D3DXMatrixIdentity(&cmd->world);
        // Depth writes start on, so a record showing 0 proves the flag took effect and the later
        // check for 1 proves it was undone.
        Hw::SetZWriteEnable(1);
        Hw::SetZEnable(depthTest);
        // Cleared after the building and the state changes, so the log holds just the draws made
        // by this command.
        gfx.Clear();
        cmd->Draw();
        const std::vector<cDrawRecord> draws = gfx.Draws();
        // Fatal on a mismatch, because the loop uses the draw's index to read the expected
        // colours.
        ASSERT_EQ(draws.size(), c.colours.size());
        for (std::size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].colour, c.colours[i]) << i;
            EXPECT_EQ(draws[i].draw.renderStates[D3DRS_ZENABLE], static_cast<DWORD>(depthTest)) << i;
            EXPECT_EQ(draws[i].draw.primitive, D3DPT_TRIANGLESTRIP);
            EXPECT_EQ(draws[i].draw.primitives, 2u);
            EXPECT_FALSE(draws[i].draw.indexed);
            EXPECT_EQ(draws[i].declaration, Hw::DeclPos3.Get());
            EXPECT_NE(draws[i].draw.streams[0], "none");
            EXPECT_EQ(draws[i].draw.renderStates[D3DRS_ALPHABLENDENABLE], 1u);
            EXPECT_EQ(draws[i].draw.renderStates[D3DRS_SRCBLEND], static_cast<DWORD>(D3DBLEND_SRCALPHA));
            EXPECT_EQ(draws[i].draw.renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
            EXPECT_EQ(draws[i].draw.renderStates[D3DRS_BLENDOP], static_cast<DWORD>(D3DBLENDOP_ADD));
            EXPECT_EQ(draws[i].draw.renderStates[D3DRS_ZWRITEENABLE],
                      (c.flags & kPrimitiveCmdNoDepthWrite) != 0 ? 0u : 1u);
            // An identity matrix looks the same when transposed, so this shows that a world matrix
            // arrived but not in which row or column order.
            EXPECT_EQ(draws[i].world[0], 1.0f);
            EXPECT_EQ(draws[i].world[1], 0.0f);
        }
        // Depth writes come back on after a pass that turned them off.
        EXPECT_EQ(Hw::GetZWriteEnable(), 1);
        EXPECT_EQ(Hw::GetZEnable(), depthTest);
    }
}

TEST_F(DrawTest, IndexedCommandDrawsIndexedWithTheSamePasses)
{
    cIndexedPrimitiveCmd* cmd = Hw::CreateIndexedPrimitiveCmd(gfx.buffer, kQuad, 4, kIndices, 6);
    ASSERT_NE(cmd, nullptr);
    cmd->primitive = D3DPT_TRIANGLELIST;
    cmd->colour = 0xFF808080;
    // Both flags at once: the grey 80 halves to 40 for the first draw, and neither draw may write
    // depth.
    cmd->flags = kPrimitiveCmdHalfColourPass | kPrimitiveCmdNoDepthWrite;
    D3DXMatrixIdentity(&cmd->world);
    // Depth writes are off before the draw this time. Code that simply turned them back on at the
    // end would pass the test above and fail here.
    Hw::SetZWriteEnable(0);
    gfx.Clear();
    cmd->Draw();
    const std::vector<cDrawRecord> draws = gfx.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].colour, 0xFF404040u);
    EXPECT_EQ(draws[1].colour, 0xFF808080u);
    for (const cDrawRecord& d : draws) {
        EXPECT_TRUE(d.draw.indexed);
        EXPECT_EQ(d.draw.primitives, 2u);
        EXPECT_EQ(d.draw.renderStates[D3DRS_ZWRITEENABLE], 0u);
    }
    // The state found before the draw is the one restored.
    EXPECT_EQ(Hw::GetZWriteEnable(), 0);
}

TEST_F(DrawTest, CornerCommandDrawsWithBothColoursAndCullingOff)
{
    // All points are zero because no position is checked. Six vertices as a triangle list make the
    // two primitives expected below.
    const float tri[6 * 3] = {};
    cCornerPrimitiveCmd* cmd = Hw::CreateCornerPrimitiveCmd(gfx.buffer, tri, 6);
    ASSERT_NE(cmd, nullptr);
    cmd->primitive = D3DPT_TRIANGLELIST;
    cmd->colour = 0xFF102030;
    // The two colours differ in every byte, so a swap between their registers would show.
    cmd->colour2 = 0x40506070;
    D3DXMatrixIdentity(&cmd->world);
    gfx.Clear();
    cmd->Draw();
    const std::vector<cDrawRecord> draws = gfx.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour, 0xFF102030u);
    EXPECT_EQ(draws[0].colour2, 0x40506070u);
    EXPECT_EQ(draws[0].declaration, Hw::DeclPos4.Get());
    EXPECT_EQ(draws[0].draw.primitives, 2u);
    EXPECT_EQ(draws[0].draw.renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));
    // Culling is off for the draw itself and back to counter-clockwise afterwards, so later
    // geometry is culled as before.
    EXPECT_EQ(Hw::GetCullMode(), static_cast<int>(D3DCULL_CCW));
}

// Both commands are built before either is drawn, so each must keep its own regions of the shared
// pools. The records follow the order of the Draw calls, the plain one first. No texture is bound
// to either command, and both are still expected to draw.
TEST_F(DrawTest, TexturedCommandsBindBothStreams)
{
    cTexturedPrimitiveCmd* plain = Hw::CreateTexturedPrimitiveCmd(gfx.buffer, kQuad, kUv, 4);
    cTexturedIndexedPrimitiveCmd* indexed =
        Hw::CreateTexturedIndexedPrimitiveCmd(gfx.buffer, kQuad, kUv, 4, kIndices, 6);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(indexed, nullptr);
    plain->primitive = D3DPT_TRIANGLESTRIP;
    indexed->primitive = D3DPT_TRIANGLELIST;
    plain->colour = indexed->colour = 0xFFFFFFFF;
    D3DXMatrixIdentity(&plain->world);
    D3DXMatrixIdentity(&indexed->world);
    gfx.Clear();
    plain->Draw();
    indexed->Draw();
    const std::vector<cDrawRecord> draws = gfx.Draws();
    ASSERT_EQ(draws.size(), 2u);
    for (const cDrawRecord& d : draws) {
        // One declaration serves both kinds: positions come from stream 0 and texture coordinates
        // from stream 1, and indexing changes the draw call but not the vertex layout.
        EXPECT_EQ(d.declaration, Hw::DeclPos3Tex.Get());
        EXPECT_NE(d.draw.streams[0], "none");
        EXPECT_NE(d.draw.streams[1], "none");
        EXPECT_EQ(d.colour, 0xFFFFFFFFu);
        EXPECT_EQ(d.draw.renderStates[D3DRS_ALPHABLENDENABLE], 1u);
    }
    EXPECT_FALSE(draws[0].draw.indexed);
    EXPECT_TRUE(draws[1].draw.indexed);
}

TEST_F(DrawTest, WithoutShadersNothingIsDrawn)
{
    cPrimitiveCmd* cmd = Hw::CreatePrimitiveCmd(gfx.buffer, kQuad, 4);
    ASSERT_NE(cmd, nullptr);
    cmd->primitive = D3DPT_TRIANGLESTRIP;
    // The commands take their shaders from this shared setting. It needs no restoring here, since
    // the fixture's destructor clears it too and the next fixture installs its own.
    Hw::SetPrimitiveCmdShaders(nullptr, nullptr, nullptr);
    gfx.Clear();
    cmd->Draw();
    EXPECT_TRUE(gfx.Draws().empty());
}

} // namespace
