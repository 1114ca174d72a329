#include "GlFrameFixture.h"

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "scene/ViewConstants.h"
#include "demodata/DemoData.h"
#include "file/cDatPack.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwModelHeap.h"
#include "model/ModelDrawServices.h"
#include "model/ModelLayerLock.h"
#include "model/MotFile.h"
#include "model/cPaletteTexturePool.h"
#include "obj/ObjManager.h"
#include "model/light/LightList.h"
#include "scene/DemoModel.h"
#include "scene/ModelPasses.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

using glframe_test::GlFrameTest;

Hw::cHeapOneTime* gFrameHeaps[2] = {};
int gFrameHeap = 0;

// The demo model's frames on GL through the real pass list, with what the
// program's start-up gives model drawing.
class DemoModelGlTest : public GlFrameTest {
protected:
    void SetUp() override
    {
        GlFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ScreenFilter::EnableRenderer(false);
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(frameHeaps[i].Create(4 << 20, heap), 1);
            gFrameHeaps[i] = &frameHeaps[i];
        }
        ModelLayerLock().Init();
        ASSERT_EQ(Hw::CreateModelHeap(heap), 1);
        ASSERT_EQ(ObjManager::Init(), 1);
        ASSERT_EQ(CameraManager::Init(), 1);
        LightList::Init();
        LightList::Clear();
        MotInitHalfTable();
        InstallModelPasses();
        InstallCameraModelHooks();
        ModelDrawServices::SetWorkerHeapSource([] { return gFrameHeaps[gFrameHeap]; });
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
        pack = demodata::DemoPack();
        DemoModel::SetPack(pack.data(), pack.size());
        ready = true;
    }
    void TearDown() override
    {
        if (ready) {
            DemoModel::SetPack(nullptr, 0);
            cPaletteTexturePool::Shutdown();
            ModelDrawServices::SetWorkerHeapSource(nullptr);
            ModelDrawServices::SetItemDrawer(nullptr);
            ModelDrawServices::SetSceneServices({});
            LightList::ClearForScene();
            LightList::Release();
            ObjManager::Shutdown();
            Hw::DestroyModelHeap();
            ModelLayerLock().Delete();
            for (Hw::cHeapOneTime& h : frameHeaps)
                h.Destroy();
        }
        GlFrameTest::TearDown();
    }
    // A frame of the program's loop: the scene step (the demo's items
    // entered), the view data, then the pass list that draws them.
    void DemoFrame()
    {
        gFrameHeap ^= 1;
        gFrameHeaps[gFrameHeap]->Reset();
        CameraManager::UpdateFrame();
        DemoModel::Frame();
        LightList::Update(1); // the scene transfer's light step
        UpdateViewConstants();
        Frame();
    }
    std::vector<std::uint32_t> PicturedAt(int frame)
    {
        while (DemoModel::FrameCount() < frame && !HasFatalFailure())
            DemoFrame();
        return Presented(&width);
    }

    Hw::cHeapOneTime frameHeaps[2];
    fixtures::Bytes pack;
    bool ready = false;
    UINT width = 0;
};

int Brightness(std::uint32_t p)
{
    return static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF));
}

struct cCoverage {
    std::size_t count = 0, left = ~std::size_t{0}, right = 0;
};

cCoverage Covered(const std::vector<std::uint32_t>& pixels, UINT width, D3DCOLOR clear)
{
    cCoverage c;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == clear)
            continue;
        ++c.count;
        c.left = std::min(c.left, i % width);
        c.right = std::max(c.right, i % width);
    }
    return c;
}

// Mean brightness of the model's pixels in columns [from, to).
double MeanBrightness(const std::vector<std::uint32_t>& pixels, UINT width, D3DCOLOR clear, std::size_t from,
                      std::size_t to)
{
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::size_t x = i % width;
        if (pixels[i] != clear && x >= from && x < to) {
            sum += Brightness(pixels[i]);
            ++n;
        }
    }
    return n != 0 ? sum / static_cast<double>(n) : 0.0;
}

TEST_F(DemoModelGlTest, TheModelShowsLitFromItsLightAndMoves)
{
    const D3DCOLOR clear = Graphic::GetClearColour();
    const std::vector<std::uint32_t> at10 = PicturedAt(10);
    ASSERT_EQ(DemoModel::Running(), 1);
    ASSERT_GT(width, 0u);
    const cCoverage c10 = Covered(at10, width, clear);
    // A column in the middle of the picture: far more than a few pixels,
    // far less than the whole frame.
    EXPECT_GT(c10.count, at10.size() / 50);
    EXPECT_LT(c10.count, at10.size() / 2);
    ASSERT_GT(c10.right, c10.left + 8);
    // The light is to the right of the camera: the right third is brighter.
    const std::size_t third = (c10.right - c10.left) / 3;
    const double left = MeanBrightness(at10, width, clear, c10.left, c10.left + third);
    const double right = MeanBrightness(at10, width, clear, c10.right - third, c10.right + 1);
    EXPECT_GT(right, left + 20.0) << "left " << left << ", right " << right;

    const std::vector<std::uint32_t> at40 = PicturedAt(40);
    EXPECT_GT(Covered(at40, width, clear).count, at40.size() / 50);
    ASSERT_EQ(at40.size(), at10.size());
    const std::size_t changed = static_cast<std::size_t>(
        std::inner_product(at10.begin(), at10.end(), at40.begin(), std::size_t{0}, std::plus<>(),
                           [](std::uint32_t a, std::uint32_t b) { return a != b ? std::size_t{1} : std::size_t{0}; }));
    EXPECT_GT(changed, c10.count / 20) << "the sway moves the figure";
}

// The pack holds what the demo reads; a pack without one of them is
// refused and the demo stays off.
TEST(DemoPack, HoldsTheModelTextureBankAndMotion)
{
    const fixtures::Bytes pack = demodata::DemoPack();
    const cDatPack dat(pack.data(), static_cast<std::uint32_t>(pack.size()));
    for (const char* name : {demodata::kModelName, demodata::kTextureName, demodata::kMotionName}) {
        std::uint32_t size = 0;
        EXPECT_NE(dat.FindByName(name, &size), nullptr) << name;
        EXPECT_GT(size, 0u) << name;
    }
    fixtures::Bytes broken = pack;
    std::memset(broken.data(), 0xFF, 16);
    DemoModel::SetPack(broken.data(), broken.size());
    EXPECT_EQ(DemoModel::Start(), 0);
    EXPECT_EQ(DemoModel::Running(), 0);
    DemoModel::Frame();
    EXPECT_EQ(DemoModel::FrameCount(), 0);
    DemoModel::SetPack(nullptr, 0);
}

} // namespace
