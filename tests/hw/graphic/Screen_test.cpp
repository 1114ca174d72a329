/*
 * Checks the screen layer: how sizes are fitted, how viewports and rectangles are scaled, which
 * depth surface goes with a target and when a target's own surface is copied into its texture.
 * Tests bind targets through the Hw functions, then read the viewport and depth surface back from
 * the device and count copies in the reference backend's log. The layer remembers the current
 * target by pointer, so tests return to the back buffer before their local targets are destroyed.
 */
#include <gtest/gtest.h>

#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwSurface.h"
#include "hw/graphic/cTargetTexture.h"
#include "platform/gpu/GpuFixtures.h"

#include <algorithm>
#include <string>

namespace {

TEST(ScreenSizes, LargestSixteenByNineArea)
{
    struct Case {
        std::int32_t w, h, fitW, fitH;
    };
    // A plain case is 1600 * 9 / 16 = 900. The result is cut, not rounded: 1000 * 9 / 16 = 562.5
    // gives 562. At 3440 x 1000 the aspect passes 2.38, so the height stays and the width becomes
    // 2.38 * 1000 = 2380.
    const Case cases[] = {
        {1280, 720, 1280, 720},
        {1600, 1000, 1600, 900},
        {2380, 1000, 2380, 1338}, // aspect exactly 2.38 keeps the width
        {3440, 1000, 2380, 1000},
        {1000, 1000, 1000, 562},
    };
    for (const Case& c : cases) {
        const Hw::cSize fit = Hw::FitSixteenByNine(c.w, c.h);
        EXPECT_EQ(fit.width, c.fitW) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.fitH) << c.w << "x" << c.h;
    }
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Hw::SetDisplaySize(1600, 1000);
        Hw::SetViewportSize(1600, 900);
        Hw::SetRenderSize(1280, 720);
        Hw::SetLogicalSize(1280, 720);
        // The fixture has already made depth surfaces for 1600 x 1000. They are made again here
        // because the render size has changed since, and the main one has to match it.
        ASSERT_EQ(Hw::CreateDepthSurfaces(), 1);
    }
    void TearDown() override { Hw::ReleaseDepthSurfaces(); }

    D3DVIEWPORT9 Viewport()
    {
        D3DVIEWPORT9 v{};
        f.device->GetViewport(&v);
        return v;
    }
    IDirect3DSurface9* Depth()
    {
        IDirect3DSurface9* d = nullptr;
        f.device->GetDepthStencilSurface(&d);
        if (d != nullptr) {
            // GetDepthStencilSurface adds a reference. It is given back at once, so the pointer
            // returned is for comparing only.
            d->Release();
        }
        return d;
    }
    std::size_t Copies()
    {
        const std::vector<std::string> log = f.backend->Log();
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
            // Searching backwards from position 0 can match only at the start of the line. The log
            // keeps growing until ClearLog, so counts add up between clears.
            return line.rfind("stretch", 0) == 0;
        }));
    }

    graphic_test::cGraphicFixture f{1600, 1000};
};

TEST_F(ScreenTest, ViewportsInLogicalAndBackBufferTerms)
{
    ASSERT_EQ(Hw::SetDefaultViewport(), 1);
    D3DVIEWPORT9 v = Viewport();
    EXPECT_EQ(v.X, 0u);
    // The 900 lines are centred in a display of 1000: (1000 - 900) / 2 = 50.
    EXPECT_EQ(v.Y, 50u);
    EXPECT_EQ(v.Width, 1600u);
    EXPECT_EQ(v.Height, 900u);

    cTargetTexture big;
    ASSERT_EQ(big.Create(1920, 1080, 0, 0, 0, 0), 1);
    Hw::SetRenderTarget(&big);
    ASSERT_EQ(Hw::GetRenderWidth(), 1920);
    ASSERT_EQ(Hw::SetViewportLogical(640, 360, 640, 360, 0.0f, 1.0f), 1);
    v = Viewport();
    // The logical size is 1280 x 720 and the target 1920 x 1080, a factor of 1.5: 640 becomes 960
    // and 360 becomes 540.
    EXPECT_EQ(v.X, 960u);
    EXPECT_EQ(v.Y, 540u);
    EXPECT_EQ(v.Width, 960u);
    EXPECT_EQ(v.Height, 540u);
    EXPECT_EQ(v.MinZ, 0.0f);
    EXPECT_EQ(v.MaxZ, 1.0f);

    ASSERT_EQ(Hw::SetViewportF(1.9f, 2.5f, 10.99f, 20.1f), 1);
    v = Viewport();
    // Fractions are dropped, not rounded: 1.9 becomes 1 and 10.99 becomes 10.
    EXPECT_EQ(v.X, 1u);
    EXPECT_EQ(v.Width, 10u);
    Hw::SetBackBufferTarget();
}

TEST_F(ScreenTest, TheBigDepthSurfaceGrowsToFitATarget)
{
    EXPECT_EQ(Hw::GetBigDepth().width, 1024);
    cTargetTexture wide, smaller, justWider;
    ASSERT_EQ(wide.Create(2048, 512, 0, 0, 0, 0), 1);
    ASSERT_EQ(smaller.Create(1000, 700, 0, 0, 0, 0), 1);
    ASSERT_EQ(justWider.Create(1281, 720, 0, 0, 0, 0), 1);

    Hw::SetRenderTarget(&wide);
    EXPECT_EQ(Hw::GetBigDepth().width, 2048);
    // The target is only 512 high, but the surface grows as a square.
    EXPECT_EQ(Hw::GetBigDepth().height, 2048);
    EXPECT_EQ(Depth(), Hw::GetBigDepth().surface);
    EXPECT_EQ(Hw::GetRenderWidth(), 2048);
    EXPECT_EQ(Viewport().Width, 2048u);

    Hw::SetRenderTarget(&smaller);
    EXPECT_EQ(Hw::GetBigDepth().width, 2048);
    // 1000 x 700 fits the render size of 1280 x 720, so the main depth surface serves. The big one
    // keeps its size.
    EXPECT_EQ(Depth(), Hw::GetMainDepth().surface);

    Hw::SetRenderTarget(&justWider);
    // One pixel more than 1280 is enough to need the big surface, which already fits and does not
    // grow.
    EXPECT_EQ(Depth(), Hw::GetBigDepth().surface);
    EXPECT_EQ(Hw::GetBigDepth().width, 2048);
    Hw::SetBackBufferTarget();
    EXPECT_EQ(Hw::GetCurrentTarget(), nullptr);
    EXPECT_EQ(Depth(), Hw::GetMainDepth().surface);
}

TEST_F(ScreenTest, SwitchingTargetsResolvesThePreviousOneButRebindingDoesNot)
{
    cTargetTexture first, second;
    ASSERT_EQ(first.Create(256, 128, 1, 0, 0, 0), 1); // own surface
    ASSERT_TRUE(first.HasOwnSurface());
    ASSERT_EQ(second.Create(64, 64, 0, 0, 0, 0), 1);

    Hw::SetRenderTarget(&first);
    f.backend->ClearLog();
    Hw::SetRenderTarget(&first);
    EXPECT_EQ(Copies(), 0u);
    for (const std::string& line : f.backend->Log()) {
        // Binding the current target again must not reach the device at all.
        EXPECT_NE(line.rfind("target 0", 0), 0u) << line; // not bound again
    }

    Hw::SetRenderTarget(&second);
    EXPECT_EQ(Copies(), 1u); // first's surface into its texture
    Hw::SetBackBufferTarget();
    EXPECT_EQ(Copies(), 1u); // second has no own surface: nothing to copy
}

TEST_F(ScreenTest, ExtraTargetsAreResolvedWhenUnbound)
{
    cTargetTexture main, extra;
    ASSERT_EQ(main.Create(64, 64, 0, 0, 0, 0), 1);
    ASSERT_EQ(extra.Create(64, 64, 1, 0, 0, 0), 1);
    Hw::SetRenderTargetAt(&main, 0);
    Hw::SetRenderTargetAt(&extra, 1);
    IDirect3DSurface9* bound = nullptr;
    ASSERT_EQ(f.device->GetRenderTarget(1, &bound), D3D_OK);
    EXPECT_EQ(bound, extra.GetSurface(0));
    bound->Release();
    f.backend->ClearLog();
    Hw::UnbindExtraTargets();
    // The main target has no surface of its own, so the one copy is the extra target's.
    EXPECT_EQ(Copies(), 1u);
    // Direct3D reports an empty target slot with this code.
    EXPECT_EQ(f.device->GetRenderTarget(1, &bound), D3DERR_NOTFOUND);
    Hw::SetBackBufferTarget();
}

TEST_F(ScreenTest, ForcedBackBufferKeepsTheTargetUnresolved)
{
    cTargetTexture target;
    ASSERT_EQ(target.Create(128, 64, 1, 0, 0, 0), 1);
    Hw::SetRenderTarget(&target);
    f.backend->ClearLog();
    Hw::ForceBackBuffer();
    EXPECT_EQ(Copies(), 0u);
    // Only the device's binding moves to the back buffer. The layer still holds the target as
    // current, which is what lets RestoreTarget bring it back.
    EXPECT_EQ(Hw::GetCurrentTarget(), &target);
    EXPECT_EQ(Viewport().Width, 1600u);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(Hw::GetCurrentTargetSurface(&surface), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    f.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    EXPECT_EQ(surface, back);
    // Both calls handed out a reference, even though they name the same surface.
    surface->Release();
    back->Release();
    Hw::RestoreTarget();
    EXPECT_EQ(Viewport().Width, 128u);
    Hw::SetBackBufferTarget();
}

TEST_F(ScreenTest, ClearRectLogicalScalesTheRectangle)
{
    cTargetTexture target;
    ASSERT_EQ(target.Create(640, 360, 0, 0, 0, 0), 1);
    Hw::SetRenderTarget(&target);
    f.backend->ClearLog();
    ASSERT_EQ(Hw::ClearRectLogical(640, 360, 320, 180, 0xFF00FF00, 1.0f, 0, D3DCLEAR_TARGET), 1);
    IDirect3DSurface9* level = static_cast<IDirect3DTexture9*>(target.GetTexture(0))->Level(0, 0);
    // The target is half the logical size, so the rectangle covers x 320 to 479 and y 180 to 269.
    // The four texels sit just inside and just outside its edges.
    EXPECT_EQ(gpu_test::Texel32(level, 320, 180), 0xFF00FF00u);
    EXPECT_EQ(gpu_test::Texel32(level, 479, 269), 0xFF00FF00u);
    EXPECT_EQ(gpu_test::Texel32(level, 480, 180), 0u);
    EXPECT_EQ(gpu_test::Texel32(level, 319, 180), 0u);
    Hw::SetBackBufferTarget();
}

} // namespace
