// Particle draw records on the GL backend, headless: a screen-space quad
// of a two-texel texture (dark red left, green right) drawn by kinds 0, 1
// and 27 through a whole frame shows the texels as the shaders shade them,
// and a u-mirrored record shows them swapped; one particle of each field
// family lands where its program's formula puts it.

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "esp/EspPrimitiveMeshes.h"
#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"
#include "obj/DeferredDraw.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "esp/shader/EspShaders.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/HwScreen.h"
#include "hw/memory/HwHeapLayout.h"
#include "render/glframe/GlFrameRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using R = EspParticleDrawRecord;

constexpr int kWidth = 1024;
constexpr int kScreenList = 114;
// The quad in the 1280 x 720 space.
constexpr float kLeft = 540.0f, kTop = 360.0f, kQuadW = 200.0f, kQuadH = 100.0f;

fixtures::Bytes TwoTexels()
{
    fixtures::cDdsSpec spec;
    spec.width = 2;
    spec.height = 1;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    const std::uint8_t texels[8] = {0x00, 0x00, 0x80, 0xFF, 0x00, 0xC0, 0x00, 0xFF}; // B, G, R, A
    std::copy(texels, texels + 8, dds.begin() + 128);
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

class EspRecordGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rig.Start(kWidth)) {
            const bool noGl = rig.backend == nullptr;
            rig.Stop();
            if (noGl)
                GTEST_SKIP() << rig.failed;
            FAIL() << "start-up failed at " << rig.failed;
        }
        ASSERT_EQ(EspShaders::CreateFirst(), 1);
        ASSERT_EQ(EspShaders::CreateSecond(), 1);
        EspManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal));
        wtb = TwoTexels();
        ASSERT_EQ(bank.Bind(wtb.data(), wtb.size()), 1);
    }
    void TearDown() override
    {
        bank.Unbind();
        EspManager::Shutdown();
        EspShaders::ReleaseAll();
        rig.Stop();
    }
    R Record(int kind, std::uint32_t flags = 0)
    {
        R r;
        r.drawKind = kind;
        r.blendType = 9;
        r.flags = R::kScreenSpace | R::kRawColour | R::kClamp | flags;
        D3DXMATRIX s, t;
        D3DXMatrixScaling(&s, kQuadW, kQuadH, 1.0f);
        D3DXMatrixTranslation(&t, kLeft + kQuadW, kTop + kQuadH, 0.0f);
        D3DXMatrixMultiply(&r.world, &s, &t);
        r.colour = D3DXVECTOR4(1, 1, 1, 1);
        r.textures = bank;
        r.maskTextures = bank;
        return r;
    }
    // The presented pixel at (u, v) of the quad, without alpha.
    std::uint32_t At(float u, float v)
    {
        std::vector<std::uint32_t> pixels;
        UINT w = 0, h = 0;
        EXPECT_TRUE(rig.Presented(&pixels, &w, &h));
        const float sx = static_cast<float>(w) / 1280.0f, sy = static_cast<float>(h) / 720.0f;
        const auto x = static_cast<std::size_t>((kLeft + u * kQuadW) * sx);
        const auto y = static_cast<std::size_t>((kTop + v * kQuadH) * sy);
        return y * w + x < pixels.size() ? pixels[y * w + x] & 0xFFFFFF : 0xDEADBEEF;
    }
    void Near(std::uint32_t got, std::uint32_t want)
    {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
            EXPECT_NEAR(a, b, 4) << std::hex << got << " against " << want;
        }
    }

    glframe::cGlFrameRig rig;
    fixtures::Bytes wtb;
    cTextureBank bank;
};

} // namespace

// The frame's screen filter scales what the scene holds, so the pixels are
// compared by channel and against kind 0's.
TEST_F(EspRecordGlTest, KindsShadeTheirTexels)
{
    auto draw = [&](int kind, std::uint32_t flags, std::uint32_t* left, std::uint32_t* right) {
        R r = Record(kind, flags);
        r.colour = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
        r.paramA = D3DXVECTOR4(0.25f, 0, 0, 0);
        r.paramB = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
        ASSERT_TRUE(rig.Frame({{&r, kScreenList}}));
        *left = At(0.1f, 0.5f);
        *right = At(0.9f, 0.5f);
    };
    auto red = [](std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); };
    auto green = [](std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); };
    auto blue = [](std::uint32_t p) { return static_cast<int>(p & 0xFF); };
    auto reddish = [&](std::uint32_t p) { return red(p) > 4 * std::max(green(p), blue(p)) + 8; };
    auto greenish = [&](std::uint32_t p) { return green(p) > 4 * std::max(red(p), blue(p)) + 8; };

    std::uint32_t l0 = 0, r0 = 0;
    draw(0, 0, &l0, &r0);
    EXPECT_TRUE(reddish(l0)) << std::hex << l0;
    EXPECT_TRUE(greenish(r0)) << std::hex << r0;
    // Mirrored in u: the texels swap sides.
    std::uint32_t lm = 0, rm = 0;
    draw(0, R::kMirrorU, &lm, &rm);
    EXPECT_TRUE(greenish(lm)) << std::hex << lm;
    EXPECT_TRUE(reddish(rm)) << std::hex << rm;
    Near(lm, r0);
    Near(rm, l0);
    // Kind 1 multiplies by the mask (the same texels): darker, same hue.
    std::uint32_t l1 = 0, r1 = 0;
    draw(1, 0, &l1, &r1);
    EXPECT_TRUE(reddish(l1)) << std::hex << l1;
    EXPECT_LT(red(l1), red(l0) - 8);
    EXPECT_LT(green(r1), green(r0) - 8);
    // Kind 27 takes its colour from paramB and subtracts the rate.
    std::uint32_t l27 = 0, r27 = 0;
    draw(27, 0, &l27, &r27);
    EXPECT_TRUE(reddish(l27)) << std::hex << l27;
    EXPECT_LT(red(l27), red(l0) - 8);
    EXPECT_LT(green(r27), green(r0) - 8);
}

namespace {

Hw::cHeapOneTime gFrameHeap;

// A core pack whose "eff" member has one effect: a screen-space billboard
// of the two-texel texture, 400 x 200 at the screen's centre, living 120
// frames.
fixtures::Bytes CorePack(const fixtures::Bytes& wtb)
{
    fixtures::Ef2Entry e;
    fixtures::SetLE(e.fields, 0x002, 120, 2);
    e.fields[0x00d] = 253; // screen space
    e.fields[0x010] = 255;
    e.fields[0x1bc] = 1;
    fixtures::SetLE(e.fields, 0x1c2, 1, 2);
    fixtures::SetF32(e.fields, 0x1e8, 1.0f);
    fixtures::SetF32(e.fields, 0x1fc, 0.5f);
    fixtures::SetF32(e.fields, 0x200, 0.5f);
    e.fields[0x20d] = 9; // blending off
    fixtures::Bytes& r = e.particle.record;
    // A screen-space primitive lies 10 nearer than its position: at 20 it
    // is inside the screen projection's depth range.
    fixtures::SetF32(r, 0x004 + 8, 20.0f);
    fixtures::SetF32(r, 0x080, 2.0f); // scale y
    fixtures::SetF32(r, 0x084, 4.0f); // scale x
    for (int c = 0; c < 4; ++c)
        fixtures::SetF32(r, 0x0c8 + 4 * static_cast<std::size_t>(c), 1.0f); // colour
    fixtures::Ef2Spec spec;
    spec.textures = {{0, wtb}};
    spec.effects1 = {{0, {e}}};
    return fixtures::BuildDat({{"core.eff", "eff", fixtures::BuildEf2(spec)}});
}

} // namespace

// The running program's path: the core pack handed over, its bank
// registered, the effect started by a call, then the effect frame, the
// draw-list building and the post-draw pass before each drawn frame: the
// billboard shows at the screen's centre over the clear colour.
TEST_F(EspRecordGlTest, ACorePackEffectDrawsInThePassList)
{
    const fixtures::Bytes pack = CorePack(wtb);
    EspManager::SetCorePack(cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    EspManager::RegisterCoreBank();
    ASSERT_EQ(EspManager::HasEffect(1, 0), 1);
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
    ASSERT_EQ(gFrameHeap.Create(Hw::kFrameGeometryHeapBytes, heap), 1);
    ModelDrawServices::SetWorkerHeapSource([] { return &gFrameHeap; });
    DeferredDrawPool::Init(heap);
    const D3DXVECTOR3 at(0, 0, 0);
    ASSERT_EQ(EspManager::CallEffectAt(1, 0, nullptr, &at, nullptr, 0, nullptr, 0), 1);
    for (int f = 0; f < 3; ++f) {
        EspManager::Update();
        EspManager::Reclaim();
        gFrameHeap.Reset();
        DeferredDrawPool::Reset();
        EspManager::PrepareDraw();
        EspManager::DrawPostPass();
        ASSERT_TRUE(rig.Frame());
    }
    std::vector<std::uint32_t> pixels;
    UINT w = 0, h = 0;
    ASSERT_TRUE(rig.Presented(&pixels, &w, &h));
    // The corners keep the cleared background (as the screen filter shows
    // it); left of the centre the dark red texel shows, right the green.
    const std::uint32_t corner = pixels[w + 1] & 0xFFFFFF;
    const std::uint32_t left = pixels[(h / 2) * w + w / 2 - w / 16] & 0xFFFFFF;
    const std::uint32_t right = pixels[(h / 2) * w + w / 2 + w / 16] & 0xFFFFFF;
    EXPECT_EQ(pixels[(h - 2) * w + w - 2] & 0xFFFFFF, corner);
    EXPECT_GT((left >> 16) & 0xFF, 4 * ((left >> 8) & 0xFF) + 8) << std::hex << left;
    EXPECT_GT((right >> 8) & 0xFF, 4 * ((right >> 16) & 0xFF) + 8) << std::hex << right;
    EspManager::KillAll();
    EspManager::Reclaim();
    EspManager::ReleaseBank(1, 1);
    EspManager::SetCorePack(cDatPack());
    ModelDrawServices::SetWorkerHeapSource(nullptr);
    DeferredDrawPool::Free();
    gFrameHeap.Destroy();
}

namespace {

// Quad 0 of the random set as the shaders read it: corners 0-3, four
// values each, through half floats.
struct cQuad0 {
    float c[4][4];
};
cQuad0 RandomQuad0()
{
    std::vector<D3DXFLOAT16> corners(static_cast<std::size_t>(EspMeshes::kRandomCorners) * 4);
    EspMeshes::BuildRandomCorners(corners.data());
    cQuad0 q{};
    D3DXFloat16To32Array(&q.c[0][0], corners.data(), 16);
    return q;
}

float Fract(float v)
{
    return v - std::floor(v);
}

} // namespace

// One particle of each field family (camera, moving, shell) lands where
// the programs' formula puts quad 0 of the random set.
TEST_F(EspRecordGlTest, FieldParticlesLandWhereTheirFormulaPutsThem)
{
    const cQuad0 q = RandomQuad0();
    const float* c0 = q.c[0];
    const float* c1 = q.c[1];
    const float* c3 = q.c[3];
    auto fieldRecord = [&](int kind, float scale, float x, float y, float z) {
        R r = Record(kind);
        D3DXMATRIX s, t;
        D3DXMatrixScaling(&s, scale, scale, 1.0f);
        D3DXMatrixTranslation(&t, x, y, z);
        D3DXMatrixMultiply(&r.world, &s, &t);
        r.field.count = 0; // one particle
        return r;
    };
    struct cCase {
        const char* family;
        R record;
        float x, y; // the expected centre in the 1280 x 720 space
    };
    std::vector<cCase> cases;
    {
        // Camera quads (kind 34) at rest: the cell point 0.5 + 0.5 corner 0,
        // stretched (2, 2) by the field's matrix.
        R r = fieldRecord(34, 100.0f, 400.0f, 200.0f, 10.0f);
        r.paramA = D3DXVECTOR4(0, 0, 0.1f, 0.1f);
        r.paramB = D3DXVECTOR4(0, 0, 0, 0);
        cases.push_back({"camera", r, 400.0f + 200.0f * Fract(0.5f + 0.5f * c0[0]),
                         200.0f + 200.0f * Fract(0.5f + 0.5f * c0[1])});
    }
    {
        // Moving points (kind 35): corner 0 x g_r_pos, then the velocity
        // over the age (phase x life) without damping.
        R r = fieldRecord(35, 20.0f, 640.0f, 360.0f, 10.0f);
        const float life = 10.0f;
        r.paramA = D3DXVECTOR4(0, 12.0f, 0, 0);
        r.paramB = D3DXVECTOR4(0, 0, 0, life);
        r.field.hasVectors = true;
        r.field.vectors[0][0] = r.field.vectors[0][1] = 5.0f;
        r.field.velocity[0] = 1.0f;
        const float tau = Fract(c3[0]) * life;
        const float px = c0[0] * 5.0f + (1.0f + 0.0f * c1[0]) * tau;
        const float py = c0[1] * 5.0f;
        cases.push_back({"moving", r, 640.0f + 20.0f * px, 360.0f + 20.0f * py});
    }
    {
        // Shell quads (kind 37) at rest: radius between the outer 3 and the
        // inner 2, angle pi x corner 0.y, height (h - 0.5) x 4.
        R r = fieldRecord(37, 50.0f, 640.0f, 360.0f, 100.0f);
        r.paramA = D3DXVECTOR4(0, 0, 0.2f, 0.2f);
        r.paramB = D3DXVECTOR4(3.0f, 1.0f, 4.0f, 0.0f);
        const float radius = 3.0f - 1.0f * (0.5f + 0.5f * c0[0]);
        const float angle = 3.1415927f * c0[1];
        const float h = Fract(0.5f + 0.5f * c0[2]);
        cases.push_back({"shell", r, 640.0f + 50.0f * radius * std::cos(angle), 360.0f + 50.0f * (h - 0.5f) * 4.0f});
    }
    std::vector<std::uint32_t> empty;
    UINT w = 0, h = 0;
    ASSERT_TRUE(rig.Frame());
    ASSERT_TRUE(rig.Presented(&empty, &w, &h));
    const float sx = static_cast<float>(w) / 1280.0f, sy = static_cast<float>(h) / 720.0f;
    auto at = [&](const std::vector<std::uint32_t>& p, float x, float y) {
        const auto i = static_cast<std::size_t>(y * sy) * w + static_cast<std::size_t>(x * sx);
        return i < p.size() ? p[i] & 0xFFFFFF : 0xDEADBEEF;
    };
    auto differs = [](std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        return d > 24;
    };
    for (cCase& c : cases) {
        SCOPED_TRACE(c.family);
        ASSERT_GT(c.x, 20.0f);
        ASSERT_LT(c.x, 1260.0f);
        ASSERT_GT(c.y, 20.0f);
        ASSERT_LT(c.y, 700.0f);
        ASSERT_TRUE(rig.Frame({{&c.record, kScreenList}}));
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(rig.Presented(&pixels, &w, &h));
        EXPECT_TRUE(differs(at(pixels, c.x, c.y), at(empty, c.x, c.y)))
            << std::hex << at(pixels, c.x, c.y) << " at " << std::dec << c.x << ", " << c.y;
        // Well away from it the frame stays as it was.
        const float fx = c.x < 640.0f ? c.x + 300.0f : c.x - 300.0f;
        EXPECT_FALSE(differs(at(pixels, fx, c.y), at(empty, fx, c.y)));
    }
}
