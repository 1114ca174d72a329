/*
 * Creates render targets, cube targets and lockable textures on the test device and checks their
 * memory count, their copies and their error returns. A surface is filled on the device, Resolve
 * copies it into the texture, and the result is read from there. The order matters: reading before
 * Resolve would not show what was drawn.
 */
#include <gtest/gtest.h>

#include "hw/graphic/GraphicFixture.h"
#include "hw/graphic/HwRenderTexture.h"
#include "hw/graphic/HwScreen.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cTargetTexture.h"
#include "platform/gpu/GpuFixtures.h"
#include "hw/memory/HwHeapOs.h"

#include <cstring>

namespace {

class TargetTextureTest : public ::testing::Test {
protected:
    graphic_test::cGraphicFixture f;
};

TEST_F(TargetTextureTest, VideoMemoryCountGoesBackToWhereItStarted)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(8 << 20), 1);
    // Taken after the heap is created, so the later differences cover only the textures.
    const std::int32_t start = Hw::GetVideoMemoryUsed();
    {
        // The inner block ends before the final count is read, so the destructors give back
        // whatever was not released by hand. The heap is destroyed after that, once the objects
        // created from it are gone.
        cTargetTexture plain, withSurface, readable;
        cTargetSourceTexture source;
        cFloatTargetTexture floats;
        cCubeTargetTexture cube;
        Hw::cLockableTexture lockable, floatLockable, heapLockable;
        Hw::cRenderTexture render;
        Hw::cHeapRenderTexture heapRender;
        ASSERT_EQ(plain.Create(32, 16, 0, 0, 0, 0), 1);
        // 32 * 16 texels of 4 bytes make 2048 bytes.
        EXPECT_EQ(Hw::GetVideoMemoryUsed() - start, 32 * 16 * 4);
        ASSERT_EQ(withSurface.Create(32, 16, 1, 0, 0, 0), 1);
        // A target with its own surface counts twice, once for the texture and once for the
        // surface: 2048 + 2 * 2048 = 6144.
        EXPECT_EQ(Hw::GetVideoMemoryUsed() - start, 3 * 32 * 16 * 4);
        ASSERT_EQ(readable.Create(8, 8, 0, 0, 1, 0), 1);
        ASSERT_EQ(source.CreateWithSurface(16, 16, 0, 0, 1, 0, 0), 1);
        ASSERT_EQ(floats.Create(8, 8, 0, 1), 1);
        ASSERT_EQ(floats.Recreate(16, 16, 0), 1);
        ASSERT_EQ(cube.Create(0, 16, 8), 1);
        EXPECT_EQ(cube.GetWidth(), 16u);
        ASSERT_EQ(lockable.Create(8, 8, Hw::cLockableTexture::kTypeArgb), 1);
        ASSERT_EQ(floatLockable.Create(8, 8, Hw::cLockableTexture::kTypeFloat4), 1);
        ASSERT_EQ(heapLockable.CreateWithHeap(&heap, 8, 8, Hw::cLockableTexture::kTypeA8), 1);
        ASSERT_EQ(render.Create(8, 8), 1);
        ASSERT_EQ(heapRender.Create(&heap, 8, 8), 1);
        EXPECT_GT(Hw::GetVideoMemoryUsed(), start);
        // The new size is larger, so the old amount has to be given back and the new one counted,
        // or the final comparison fails.
        ASSERT_EQ(withSurface.Recreate(64, 32, 1, 0), 1);
        plain.ReleaseAll();
        // The second release must not subtract the same memory again. The destructor runs over the
        // released object as well.
        plain.ReleaseAll();
        lockable.Release();
        render.Release();
    }
    EXPECT_EQ(Hw::GetVideoMemoryUsed(), start);
    heap.Destroy();
}

TEST_F(TargetTextureTest, ResolveCopiesTheOwnSurfaceAndReadBackLocksTheCopy)
{
    cTargetTexture target;
    ASSERT_EQ(target.Create(8, 4, 1, 0, 1, 0), 1);
    ASSERT_TRUE(target.HasOwnSurface());
    ASSERT_EQ(f.device->ColorFill(target.GetSurface(0), nullptr, 0xFF336699), D3D_OK);
    ASSERT_EQ(target.Resolve(), 1);
    void* bits = nullptr;
    std::int32_t pitch = 0;
    ASSERT_EQ(target.ReadBack(0, &bits, &pitch), 1);
    std::uint32_t texel = 0;
    // Picks the last texel of the 8 by 4 image: row 3, column 7, 4 bytes each. Rows are stepped by
    // the returned pitch, which may be larger than 32 bytes.
    std::memcpy(&texel, static_cast<std::uint8_t*>(bits) + pitch * 3 + 7 * 4, 4);
    EXPECT_EQ(texel, 0xFF336699u);
    target.ReadBackUnlock(0);

    Hw::cDebugCapture capture;
    // An index other than 0 raises an assert message but still returns surface 0.
    EXPECT_EQ(target.GetSurface(1), target.GetSurface(0));
    EXPECT_TRUE(capture.Contains("ASSERT:no == 0"));

    cTargetTexture plain;
    ASSERT_EQ(plain.Create(8, 4, 0, 0, 0, 0), 1);
    // Empties the log so that the check below shows that the refused ReadBack made no device call
    // at all.
    f.backend->ClearLog();
    EXPECT_EQ(plain.ReadBack(0, &bits, &pitch), 0);
    EXPECT_TRUE(f.backend->Log().empty());

    cTargetSourceTexture within;
    EXPECT_EQ(within.CreateWithin(target, 16, 4, 0, 0, 0, 0, 1, 0), 0); // wider than the reference
    EXPECT_EQ(within.CreateWithin(target, 8, 4, 0, 0, 0, 0, 1, 0), 1);
    EXPECT_TRUE(within.HasOwnSurface());
}

TEST_F(TargetTextureTest, CubeTargetDrawsIntoAFaceAndAssemblesTheCube)
{
    cCubeTargetTexture cube;
    ASSERT_EQ(cube.Create(0, 4, 4), 1);
    // Fetched before a face is selected, because from then on GetTexture returns the face's
    // texture instead of the cube.
    IDirect3DBaseTexture9* whole = cube.GetTexture(0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetType(), D3DRTYPE_CUBETEXTURE);
    EXPECT_EQ(cube.View().GetCubeFace(0, 2), cube.Face(2).GetTexture(0));

    cube.SelectFace(2);
    EXPECT_EQ(cube.GetTexture(0), cube.Face(2).GetTexture(0));
    IDirect3DSurface9* faceLevel = static_cast<IDirect3DTexture9*>(cube.GetTexture(0))->Level(0, 0);
    ASSERT_EQ(f.device->ColorFill(faceLevel, nullptr, 0xFF112233), D3D_OK);
    // Copies the selected face into the same face of the cube, so the colour filled into face 2 is
    // found at face 2 of the whole texture.
    ASSERT_EQ(cube.Resolve(), 1);
    EXPECT_EQ(gpu_test::Texel32(whole->Level(2, 0), 1, 1), 0xFF112233u);
    cube.DeselectFace();
    EXPECT_EQ(cube.GetTexture(0), whole);
}

} // namespace
