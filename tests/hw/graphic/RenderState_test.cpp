/*
 * Checks which render states and bindings the layer sends to the device and which it holds back.
 * The layer remembers what it last sent, so the tests compare the backend's count of sets with the
 * value read back from the device. BeginFrame forgets the blend cache, which is why counts are
 * cleared after it and not before. The last two tests run without a device: there the setters
 * refuse, while the line width is still kept.
 */
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/HwVertexStream.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Asks the device and not the layer's cache, so it shows what really arrived.
DWORD DeviceState(D3DRENDERSTATETYPE state)
{
    DWORD value = 0;
    Hw::GetDevice()->GetRenderState(state, &value);
    return value;
}

} // namespace

TEST(RenderState, BlendFunctionReachesTheDeviceOncePerFrame)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    ASSERT_EQ(Hw::BeginFrame(), 1);
    gfx.Backend().ClearCounts();
    Hw::SetBlendFunc(5, 6, 1);
    Hw::SetBlendFunc(5, 6, 1);
    for (D3DRENDERSTATETYPE state : {D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_BLENDOP})
        EXPECT_EQ(gfx.Backend().RenderStateSets(state), 1u) << state;
    // Only the second value differs, yet the source blend is sent again as well.
    Hw::SetBlendFunc(5, 2, 1);
    EXPECT_EQ(gfx.Backend().RenderStateSets(D3DRS_SRCBLEND), 2u) << "any change sends all three";
    EXPECT_EQ(DeviceState(D3DRS_DESTBLEND), 2u);
    Hw::EndFrame();

    Hw::BeginFrame();
    Hw::SetBlendFunc(5, 2, 1);
    // The third set carries the same values as the second; only the new frame makes it necessary.
    EXPECT_EQ(gfx.Backend().RenderStateSets(D3DRS_BLENDOP), 3u) << "the frame begin forgets the cache";
    Hw::EndFrame();
}

TEST(RenderState, CachedAndRememberedStates)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    Hw::BeginFrame();
    gfx.Backend().ClearCounts();
    Hw::SetZEnable(1);
    Hw::SetZEnable(1);
    Hw::SetAlphaBlendEnable(7);
    // 7 was already reduced to 1, so this call finds its value in the cache and sends nothing.
    Hw::SetAlphaBlendEnable(1);
    Hw::SetCullMode(2);
    Hw::SetCullMode(2);
    Hw::SetZWriteEnable(5);
    EXPECT_EQ(gfx.Backend().RenderStateSets(D3DRS_ZENABLE), 1u);
    EXPECT_EQ(gfx.Backend().RenderStateSets(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(DeviceState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(gfx.Backend().RenderStateSets(D3DRS_CULLMODE), 2u) << "cull mode is always sent";
    EXPECT_EQ(Hw::GetCullMode(), 2);
    // The flag 5 is kept as 1, like the blend flag above.
    EXPECT_EQ(Hw::GetZWriteEnable(), 1);
    Hw::SetAlphaRef(0x1FF);
    // Only the low eight bits' worth of 0x1FF arrives, 0xFF.
    EXPECT_EQ(DeviceState(D3DRS_ALPHAREF), 0xFFu);
    Hw::EndFrame();
}

TEST(RenderState, ColourWriteMask)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    struct cCase {
        int forced, alpha, colour;
        DWORD mask;
    };
    // Colour adds 7 and alpha adds 8. The forced flag counts as alpha being on: forced 1, alpha 0,
    // colour 0 gives 8.
    const cCase cases[] = {
        {0, 1, 1, 15}, {0, 0, 1, 7}, {0, 1, 0, 8}, {0, 0, 0, 0}, {1, 0, 1, 15}, {1, 0, 0, 8},
    };
    for (const cCase& c : cases) {
        Hw::SetForcedAlphaWrite(c.forced);
        Hw::SetAlphaWrite(c.alpha);
        Hw::SetColorWrite(c.colour);
        EXPECT_EQ(DeviceState(D3DRS_COLORWRITEENABLE), c.mask) << c.forced << c.alpha << c.colour;
    }
    Hw::SetForcedAlphaWrite(0);
    Hw::SetAlphaWrite(0);
    EXPECT_EQ(DeviceState(D3DRS_COLORWRITEENABLE), 7u);
}

TEST(RenderState, StreamBindingIsCachedAndBounded)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    Hw::cVertexPool pool;
    ASSERT_EQ(pool.Create(1024), 1);
    Hw::cVertexStream a, b;
    ASSERT_EQ(a.Alloc(12, 4, pool), 1);
    ASSERT_EQ(b.Alloc(12, 4, pool), 1);
    Hw::BeginFrame();
    gfx.Backend().ClearCounts();
    // Direct3D 9 has streams 0 to 15, so 16 is refused before it reaches the device.
    EXPECT_EQ(Hw::SetStreamSource(16, &a), 0);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::SetStreamSource), 0u);
    EXPECT_EQ(Hw::SetStreamSource(0, &a), 1);
    EXPECT_EQ(Hw::SetStreamSource(0, &a), 1);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::SetStreamSource), 1u);
    // Both streams lie in one pool, a taking 12 * 4 = 48 bytes of it, so the cache has to compare
    // the offset as well as the buffer.
    EXPECT_EQ(Hw::SetStreamSource(0, &b), 1) << "same buffer, other offset";
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::SetStreamSource), 2u);
    Hw::EndFrame();
    pool.Release();
}

TEST(RenderState, SettersNeedADevice)
{
    Hw::cVertexStream stream;
    EXPECT_EQ(Hw::GetDevice(), nullptr);
    EXPECT_EQ(Hw::SetStreamSource(0, &stream), 0);
    EXPECT_EQ(Hw::SetIndices(nullptr), 0);
    EXPECT_EQ(Hw::SetVertexDeclaration(nullptr), 0);
    EXPECT_EQ(Hw::SetCurrentShader(nullptr), 0);
    EXPECT_EQ(Hw::BeginFrame(), 0);
    // Returns nothing to check; the call has to get by without a device.
    Hw::SetBlendFunc(1, 2, 3);
}

TEST(RenderState, LineWidthIsKeptWithoutADevice)
{
    // Zero, negative and infinite widths all fall back to 1.0, and positive finite ones are kept
    // as given.
    const struct {
        float set, kept;
    } cases[] = {{2.5f, 2.5f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {-3.0f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        Hw::SetLineWidth(c.set);
        EXPECT_EQ(Hw::GetLineWidth(), c.kept) << c.set;
    }
}
