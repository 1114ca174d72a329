#include "GlFrameFixture.h"

#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwPrimitiveCmd.h"
#include "render/ScreenShaders.h"
#include "render/FadeManager.h"

#include <algorithm>
#include <cstring>

namespace glframe_test {
namespace {

// Frames until the settings reset the first-run settings asked for is done.
constexpr int kSettleFrames = 3;

// The pass list without the screen filter renderer: ambient occlusion on
// (first-run level 1) and the multisample level the settings asked for.
class GlPassListFrameTest : public GlFrameTest {
protected:
    void SetUp() override
    {
        GlFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ScreenFilter::EnableRenderer(false);
        for (int i = 0; i < kSettleFrames; ++i)
            Frame();
        ASSERT_GE(Graphic::GetSsaoLevel(), 1) << "the first-run settings turn ambient occlusion on";
    }
};

TEST_F(GlPassListFrameTest, AnEmptyFrameEndsOnTheClearColour)
{
    const std::uint64_t skipped = rig.backend->Stats().skippedDraws;
    Frame();
    EXPECT_EQ(rig.backend->Stats().skippedDraws, skipped) << "every pass draws";
    const D3DCOLOR clear = Graphic::GetClearColour();
    const std::vector<std::uint32_t> pixels = Presented();
    ASSERT_FALSE(pixels.empty());
    const auto other = std::find_if(pixels.begin(), pixels.end(), [clear](std::uint32_t p) { return p != clear; });
    EXPECT_EQ(other, pixels.end()) << std::hex << "pixel " << std::dec << (other - pixels.begin()) << " is "
                                   << std::hex << *other << ", the clear colour " << clear;
}

TEST_F(GlPassListFrameTest, AQuadShowsUnchangedAndTheRestKeepsTheClearColour)
{
    constexpr D3DCOLOR kQuad = 0xFF20C040;
    // 40 x 20 pixels of the scene target, placed in the 1280 x 720 space
    // with its edges between pixel centres (half a target pixel up and
    // left), so multisampling covers its pixels whole.
    const float halfX = 0.5f * 1280.0f / static_cast<float>(Hw::GetRenderWidth());
    const float halfY = 0.5f * 720.0f / static_cast<float>(Hw::GetRenderHeight());
    cSolidQuad quad(kQuad, 640.0f - halfX, 360.0f - halfY, 40.0f, 20.0f);
    Frame({{&quad, 114}});
    const D3DCOLOR clear = Graphic::GetClearColour();
    UINT width = 0;
    const std::vector<std::uint32_t> pixels = Presented(&width);
    ASSERT_GT(width, 0u);
    // The box of every pixel that is not the clear colour: the quad, with at
    // most a ring of edge pixels the multisampling shares with the clear.
    std::size_t left = width, top = pixels.size(), right = 0, bottom = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != clear) {
            left = std::min(left, i % width);
            right = std::max(right, i % width);
            top = std::min(top, i / width);
            bottom = std::max(bottom, i / width);
        }
    }
    ASSERT_LE(left, right) << "the quad is not in the picture";
    EXPECT_GE(right - left + 1, 40u);
    EXPECT_LE(right - left + 1, 41u);
    EXPECT_GE(bottom - top + 1, 20u);
    EXPECT_LE(bottom - top + 1, 21u);
    int changed = 0;
    for (std::size_t y = top + 1; y < bottom; ++y)
        for (std::size_t x = left + 1; x < right; ++x)
            changed += pixels[y * width + x] != kQuad ? 1 : 0;
    EXPECT_EQ(changed, 0) << "pixels inside the quad that differ from its colour";
}

} // namespace
} // namespace glframe_test

namespace glframe_test {
namespace {

class cNothing final : public cDrawItem {
public:
    void Draw() override {}
};

// The same scripted frames with and without the pass skips give the same
// pictures: nothing drawn, a quad (the glow and colour filter on it, as they
// are without game data), a depth pass with an item, and back to nothing
// (the depth targets cleared again, then kept; the glow run once from 0,
// then left out), then a fade that is half-way on its last frame.
TEST_F(GlFrameTest, PassSkipsLeaveEveryPictureAsItWas)
{
    for (int i = 0; i < kSettleFrames; ++i)
        Frame();
    Hw::WorkerFrameContext geometry;
    ASSERT_EQ(geometry.Create(1 << 16, 4096, 256, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    static Hw::WorkerFrameContext* source = nullptr;
    source = &geometry;
    cFadeManager::SetGeometrySource([] { return source; });
    // The fades draw as the program's primitive commands do.
    Hw::SetPrimitiveCmdShaders(&ScreenShaders::ShaderPF(), &ScreenShaders::ShaderPFV(), &ScreenShaders::ShaderPFT());

    cSolidQuad quad(0xFF20C040, 300.0f, 200.0f, 64.0f, 32.0f);
    cNothing depthItem;
    struct cScriptFrame {
        std::vector<std::pair<cDrawItem*, int>> items;
        bool startFade;
    };
    const std::vector<cScriptFrame> script = {
        {{}, false}, {{{&quad, 114}}, false}, {{{&depthItem, 111}}, false}, {{}, false}, {{}, false},
        {{{&quad, 114}, {&depthItem, 110}}, false}, {{}, false},
        // a fade from transparent to a colour over 8 frames: 4 of them
        {{}, true}, {{{&quad, 114}}, false}, {{}, false}, {{}, false},
    };
    constexpr int kFadeFrames = 8;
    std::vector<std::vector<std::uint32_t>> pictures[2];
    std::vector<std::uint64_t> draws[2];
    for (int skips = 0; skips < 2; ++skips) {
        OTGManager::SetPassSkips(skips != 0);
        cFadeManager::RemoveAll();
        for (const cScriptFrame& f : script) {
            geometry.Flip();
            if (f.startFade) {
                ASSERT_NE(cFadeManager::Set(1, 0x00000000, 0xFF4080C0, kFadeFrames, 0, 0, 119, -1), 0);
            }
            cFadeManager::Update();
            cFadeManager::Draw();
            const std::uint64_t before = rig.backend->Stats().draws;
            Frame(f.items);
            draws[skips].push_back(rig.backend->Stats().draws - before);
            pictures[skips].push_back(Presented());
        }
        std::uint32_t fade = 0;
        ASSERT_EQ(cFadeManager::GetColour(1, &fade), 1);
        EXPECT_GT(fade >> 24, 0x40u) << std::hex << fade << " is not part-way";
        EXPECT_LT(fade >> 24, 0xC0u) << std::hex << fade << " is not part-way";
    }
    OTGManager::SetPassSkips(true);
    Hw::SetPrimitiveCmdShaders(nullptr, nullptr, nullptr);
    cFadeManager::SetGeometrySource(nullptr);
    cFadeManager::Shutdown();
    geometry.Destroy();
    for (std::size_t f = 0; f < script.size(); ++f) {
        ASSERT_EQ(pictures[0][f].size(), pictures[1][f].size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < pictures[0][f].size(); ++i)
            differ += pictures[0][f][i] != pictures[1][f][i] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << "frame " << f;
    }
    EXPECT_NE(pictures[1].back(), pictures[1][6]) << "the fade shows";
    // The bright pass, 14 blur and down-sample steps, 5 level sums and the composite.
    EXPECT_GE(draws[0][4], draws[1][4] + 21) << "the glow is left out of a second empty frame";
}

// An item of the opaque table that, in the depth pass, writes a box into
// both depth targets (as a mesh does).
class cDepthBox final : public cDrawItem {
public:
    static constexpr D3DCOLOR kColour = 0xFF30A0F0;
    void Draw() override
    {
        if (OTGManager::PassFlags().depthPassActive != 0)
            Hw::ClearRect(200, 100, 300, 200, kColour, 1.0f, 0, 1);
    }
};

// The scene information target's texels, read back after a frame.
std::vector<std::uint32_t> SceneInfo()
{
    std::vector<std::uint32_t> texels;
    cTargetTexture& info = FrameTargets().sceneInfoTarget;
    const auto w = static_cast<std::int32_t>(info.GetWidth());
    const auto h = static_cast<std::int32_t>(info.GetHeight());
    Hw::cLockableTexture readback;
    if (readback.Create(w, h, Hw::cLockableTexture::kTypeSystem) != 1)
        return texels;
    Graphic::SetRenderTargetAndSize(&info);
    const bool read = Hw::ReadBackCurrent(readback) == 1;
    Graphic::SetBackBufferAndSize(0);
    void* bits = nullptr;
    std::int32_t pitch = 0;
    if (read && readback.Lock(0, &bits, &pitch) != 0 && bits != nullptr) {
        for (std::int32_t y = 0; y < h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * pitch;
            for (std::int32_t x = 0; x < w; ++x) {
                std::uint32_t t = 0;
                std::memcpy(&t, row + x * 4, sizeof(t));
                texels.push_back(t);
            }
        }
        readback.Unlock(0);
    }
    readback.Release();
    return texels;
}

// With the screen filter's clear colour of 0 the depth pair's colour clear
// leaves out the information target its own clear set to 0: the target and
// the picture end the same with the skips on and off.
TEST_F(GlFrameTest, TheDepthPairsClearsLeaveThePictureAsItWas)
{
    for (int i = 0; i < kSettleFrames; ++i)
        Frame();
    cDepthBox box;
    cNothing nothing;
    std::vector<std::vector<std::uint32_t>> infos[2], pictures[2];
    for (int skips = 0; skips < 2; ++skips) {
        OTGManager::SetPassSkips(skips != 0);
        for (int f = 0; f < 3; ++f) {
            Frame({{f == 1 ? static_cast<cDrawItem*>(&nothing) : &box, 110}});
            EXPECT_EQ(Graphic::GetClearColour(), 0u) << "the screen filter sets a clear colour of 0";
            pictures[skips].push_back(Presented());
            infos[skips].push_back(SceneInfo());
        }
    }
    OTGManager::SetPassSkips(true);
    const std::vector<std::uint32_t>& boxFrame = infos[1][0];
    ASSERT_FALSE(boxFrame.empty());
    constexpr std::ptrdiff_t kBoxTexels = 300 * 200;
    const auto all = static_cast<std::ptrdiff_t>(boxFrame.size());
    EXPECT_EQ(std::count(boxFrame.begin(), boxFrame.end(), cDepthBox::kColour), kBoxTexels) << "the box";
    EXPECT_EQ(std::count(boxFrame.begin(), boxFrame.end(), 0u), all - kBoxTexels) << "0 around it";
    for (std::size_t f = 0; f < infos[0].size(); ++f) {
        EXPECT_EQ(infos[0][f], infos[1][f]) << "frame " << f;
        ASSERT_EQ(pictures[0][f].size(), pictures[1][f].size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < pictures[0][f].size(); ++i)
            differ += pictures[0][f][i] != pictures[1][f][i] ? 1 : 0;
        EXPECT_EQ(differ, 0u) << "frame " << f;
    }
}

} // namespace
} // namespace glframe_test
