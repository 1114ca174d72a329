// Layout draw records on the GL backend, headless: every layout program
// pair compiles and links (no draw is skipped), and a quad through each
// draw function shows what its formula gives: the base draw its texels
// exactly, the effect draws within 2 a channel of the same formula worked
// on the CPU over the background read back from the frame before.

#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/HwVertexPool.h"
#include "render/glframe/GlFrameRig.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdShaders.h"
#include "ui/layout/IddFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kWindow = 1280;
constexpr int kUiTable = 121;
constexpr int kSceneTable = 114;
// The quad in the 1280 x 720 layout space, in front at depth 5000.
constexpr float kLeft = 540.0f, kTop = 310.0f, kW = 200.0f, kH = 100.0f, kZ = -5000.0f;
constexpr std::uint32_t kBackground = 0xFF101820u;

using Rgb = std::array<float, 3>;

// A bank of one texture of `texels` (A8R8G8B8), `w` x `h`.
fixtures::Bytes Bank(int w, int h, std::initializer_list<std::uint32_t> texels)
{
    fixtures::cDdsSpec spec;
    spec.width = static_cast<std::uint32_t>(w);
    spec.height = static_cast<std::uint32_t>(h);
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    std::size_t at = 128;
    for (std::uint32_t t : texels) {
        for (int b = 0; b < 4; ++b)
            dds[at++] = static_cast<std::uint8_t>(t >> (8 * b));
    }
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

Rgb Unit(std::uint32_t argb)
{
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f};
}

class IdDrawGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rig.Start(kWindow)) {
            const bool noGl = rig.backend == nullptr;
            rig.Stop();
            if (noGl)
                GTEST_SKIP() << rig.failed;
            FAIL() << "start-up failed at " << rig.failed;
        }
        ASSERT_EQ(IdShaders::CreateAll(), 1);
        ASSERT_EQ(pool.Create(1 << 16), 1);
        twoTexels = Bank(2, 1, {0xFF800000u, 0xFF00C000u});
        halfMask = Bank(1, 1, {0x80FFFFFFu});
        ASSERT_EQ(texture.Bind(twoTexels.data(), twoTexels.size()), 1);
        ASSERT_EQ(mask.Bind(halfMask.data(), halfMask.size()), 1);
    }
    void TearDown() override
    {
        texture.Unbind();
        mask.Unbind();
        pool.Release();
        IdShaders::ReleaseAll();
        rig.Stop();
    }
    // A quad of the record's shader over the two texels, white.
    void Quad(IdDrawRecord& r, IdShaderNumber shader, float rate = 1.0f, std::uint32_t flags = 0)
    {
        const float p[12] = {kLeft, kTop, kZ, kLeft + kW, kTop, kZ, kLeft, kTop + kH, kZ, kLeft + kW, kTop + kH, kZ};
        const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const float c[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        pool.ResetFill();
        ASSERT_EQ(r.positionStream.Alloc(12, 4, pool), 1);
        ASSERT_EQ(r.positionStream.Write(p, 12, 4), 1);
        ASSERT_EQ(r.uvAStream.Alloc(8, 4, pool), 1);
        ASSERT_EQ(r.uvAStream.Write(uv, 8, 4), 1);
        ASSERT_EQ(r.uvBStream.Alloc(8, 4, pool), 1);
        ASSERT_EQ(r.uvBStream.Write(uv, 8, 4), 1);
        ASSERT_EQ(r.colourStream.Alloc(16, 4, pool), 1);
        ASSERT_EQ(r.colourStream.Write(c, 16, 4), 1);
        r.mainTexture = texture;
        r.maskTexture = mask;
        r.shaderNumber = shader;
        r.effectRate = rate;
        r.nodeFlags = flags;
    }
    // The frame with the background rectangle and `record`, read at (u, v)
    // of the quad.
    Rgb Draw(IdDrawRecord* record, float u, float v)
    {
        glframe::cSolidQuad background(kBackground, 0.0f, 0.0f, 1280.0f, 720.0f);
        std::vector<std::pair<cDrawItem*, int>> items = {{&background, kSceneTable}};
        if (record != nullptr)
            items.push_back({record, kUiTable});
        EXPECT_TRUE(rig.Frame(items));
        std::vector<std::uint32_t> pixels;
        UINT w = 0, h = 0;
        EXPECT_TRUE(rig.Presented(&pixels, &w, &h));
        const float sx = static_cast<float>(w) / 1280.0f, sy = static_cast<float>(h) / 720.0f;
        const auto x = static_cast<std::size_t>((kLeft + u * kW) * sx);
        const auto y = static_cast<std::size_t>((kTop + v * kH) * sy);
        return y * w + x < pixels.size() ? Unit(pixels[y * w + x]) : Rgb{-1, -1, -1};
    }
    static void Near(const Rgb& got, const Rgb& want, float within)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i] * 255.0f, want[i] * 255.0f, within) << "channel " << i;
    }

    glframe::cGlFrameRig rig;
    Hw::cVertexPool pool;
    fixtures::Bytes twoTexels, halfMask;
    cTextureBank texture, mask;
};

const Rgb kRed = {128.0f / 255.0f, 0.0f, 0.0f}, kGreen = {0.0f, 192.0f / 255.0f, 0.0f};

Rgb Mix(const Rgb& a, const Rgb& b, float t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

} // namespace

// Each of the 22 shaders draws a quad: its two programs compiled and
// linked, so no draw is skipped.
TEST_F(IdDrawGlTest, EveryLayoutProgramPairCompilesAndLinks)
{
    const std::uint64_t skipped = rig.backend->Stats().skippedDraws;
    for (IdShaderNumber n = 0; n < static_cast<IdShaderNumber>(IdShaders::kCount); ++n) {
        SCOPED_TRACE(n);
        IdDrawRecord r;
        Quad(r, n, 0.5f);
        r.nodeFlags = Idd::kNodeMaskInUse;
        Draw(&r, 0.5f, 0.5f);
        EXPECT_EQ(rig.backend->Stats().skippedDraws, skipped);
    }
}

// The base draw shows the texels exactly; the mask draw weighs them by the
// mask's alpha over the background; the PS mask's wipe at rate 1 shows
// everything the mask covers.
TEST_F(IdDrawGlTest, BaseAndMaskDrawsShowTheirFormula)
{
    const Rgb bg = Draw(nullptr, 0.1f, 0.5f);
    IdDrawRecord base;
    Quad(base, 0);
    Near(Draw(&base, 0.1f, 0.5f), kRed, 0);
    IdDrawRecord base2;
    Quad(base2, 0);
    Near(Draw(&base2, 0.9f, 0.5f), kGreen, 0);

    const float m = 128.0f / 255.0f;
    IdDrawRecord masked;
    Quad(masked, 1, 1.0f, Idd::kNodeMaskInUse);
    Near(Draw(&masked, 0.1f, 0.5f), Mix(bg, kRed, m), 2);
    IdDrawRecord reverse;
    Quad(reverse, 3, 1.0f, Idd::kNodeMaskInUse);
    Near(Draw(&reverse, 0.1f, 0.5f), Mix(bg, kRed, 1.0f - m), 2);
    IdDrawRecord wipe;
    Quad(wipe, 5, 1.0f, Idd::kNodeMaskInUse);
    Near(Draw(&wipe, 0.1f, 0.5f), kRed, 2);
    IdDrawRecord shut;
    Quad(shut, 5, 0.0f, Idd::kNodeMaskInUse);
    Near(Draw(&shut, 0.1f, 0.5f), bg, 2);
}

// The screen effects over a uniform background: the monochrome draw its
// grey, the overlay the overlay of the texel on it, the blur and an
// unmoved shimmer the background itself, the outline draw the texel.
TEST_F(IdDrawGlTest, ScreenEffectsShowTheirFormulaOverTheBackground)
{
    const Rgb bg = Draw(nullptr, 0.5f, 0.5f);
    const float grey = 0.299f * bg[0] + 0.587f * bg[1] + 0.114f * bg[2];
    IdDrawRecord mono;
    Quad(mono, 18, 1.0f);
    Near(Draw(&mono, 0.1f, 0.5f), Rgb{grey, grey, grey}, 2);

    IdDrawRecord overlay;
    Quad(overlay, 17);
    Rgb want;
    for (int i = 0; i < 3; ++i)
        want[i] = bg[i] < 0.5f ? 2.0f * bg[i] * kRed[i] : 1.0f - 2.0f * (1.0f - bg[i]) * (1.0f - kRed[i]);
    Near(Draw(&overlay, 0.1f, 0.5f), want, 2);

    IdDrawRecord blur;
    Quad(blur, 15, 1.0f);
    Near(Draw(&blur, 0.5f, 0.5f), bg, 2);
    IdDrawRecord shimmer;
    Quad(shimmer, 13, 0.0f);
    Near(Draw(&shimmer, 0.5f, 0.5f), bg, 2);
    IdDrawRecord outlined;
    Quad(outlined, IdShaders::kMessShader);
    Near(Draw(&outlined, 0.1f, 0.5f), kRed, 2);
}
