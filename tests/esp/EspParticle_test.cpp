// The generic particle: its draw kind from the shader fields and flags, the
// vertex-colour variants, the draw record's flags, colour and per-kind
// values, the pattern animation, the near fade and angle alpha of its world
// matrix, and its start checks on a running effect system.

#include "EspTestSupport.h"
#include "camera/CameraManager.h"
#include "esp/EspManager.h"
#include "camera/cCameraBase.h"
#include "esp/type/EspParticle.h"
#include "fixtures/WtbWriter.h"

#include <cmath>
#include <memory>

namespace {

using namespace esp_test;
using R = EspParticleDrawRecord;

// The letter names the flag word and the number its bit: kA20 is bit 20 of flagsA, kB21 bit 21 of
// flagsB.
constexpr std::uint32_t kA6 = 1u << 6, kA20 = 1u << 20, kA27 = 1u << 27;
constexpr std::uint32_t kB21 = 1u << 21, kB26 = 1u << 26, kB28 = 1u << 28;

// A particle over an entry of its own, not listed anywhere.
struct cLoose {
    // The particle reads its entry from this buffer, also for values written after construction,
    // so the buffer must not be resized or replaced while p is in use. It starts as zeros, which
    // leaves each entry field at 0 until a test sets it.
    Bytes bytes = Bytes(0x400, 0);
    EspParticle p;

    cLoose() { p.entry = Ef2::EmitterEntry(bytes.data()); }
    void U8(std::size_t at, std::uint8_t v) { bytes[at] = v; }
    void U16(std::size_t at, std::uint16_t v) { fixtures::SetLE(bytes, at, v, 2); }
    void F(std::size_t at, float v) { fixtures::SetF32(bytes, at, v); }
    void U32(std::size_t at, std::uint32_t v) { fixtures::SetLE32(bytes, at, v); }
    // A word block after the entry.
    void Words(std::initializer_list<std::int16_t> words)
    {
        // The block starts behind the entry fields used here and has 0x100 bytes up to the end of
        // the buffer, room for 128 words.
        constexpr std::size_t kAt = 0x300;
        constexpr std::size_t kRecord = Ef2::kEntryParticleParams;
        // The stored offset counts from the particle parameter record, not from the start of the
        // entry, hence the subtraction.
        U16(kRecord + std::size_t{Ef2::kParamWords}, static_cast<std::uint16_t>(kAt - Ef2::kEntryParticleParams));
        std::size_t i = 0;
        // The cast keeps the bit pattern, so a negative word such as -1 is stored as 0xFFFF.
        for (std::int16_t w : words)
            U16(kAt + 2 * i++, static_cast<std::uint16_t>(w));
    }
};

struct cKindCase {
    const char* what;
    int shader, sub;
    std::uint32_t flagsA, flagsB;
    int texture, primitive;
    // result is what SelectDrawKind returns, kind the drawKind it leaves behind. Kind 0 with
    // result 1 is the normal kind, chosen outright or as the fallback for a reported combination;
    // result 0 turns the entry down, as for shader type 12.
    int result, kind;
};

} // namespace

TEST(EspParticleKindTest, TheShaderFieldsFlagsAndMaskCodeChooseTheKind)
{
    // The subtype and the flags move the kind within a shader's group: false volume starts at 28,
    // and subtype 2 with a mask gives 30. Soft particles go from 12 to 13 in 3D, to 14 with a mask
    // as well and to 16 with fog instead. The old flags lead to kinds that the shader field can
    // also choose: flagsB bit 14 with a mask gives 9, just like shader 2 with subtype 1.
    const cKindCase cases[] = {
        {"normal", 0, 0, 0, 0, 0, 0, 1, 0},
        {"normal, mask", 0, 0, kA27, 0, 0, 0, 1, 1},
        {"normal, AL mask", 0, 0, kA27, kB28, 0, 0, 1, 11},
        {"texture 254 masks by itself", 0, 0, 0, 0, 254, 0, 1, 1},
        {"AL mask alone is reported", 0, 0, 0, kB28, 0, 0, 1, 0},
        {"soft particle", 0, 0, 0, kB21, 0, 0, 1, 12},
        {"soft particle in 3D", 0, 0, kA20, kB21, 0, 0, 1, 13},
        {"soft mask not 3D is reported", 0, 0, kA27, kB21, 0, 0, 1, 0},
        {"soft mask 3D", 0, 0, kA20 | kA27, kB21, 0, 0, 1, 14},
        {"soft fog not 3D draws as 12", 0, 0, 0, kB21 | kB26, 0, 0, 1, 12},
        {"soft fog 3D", 0, 0, kA20, kB21 | kB26, 0, 0, 1, 16},
        {"fog alone is refused", 0, 0, 0, kB26, 0, 0, 1, 0},
        {"sub-fade", 0, 1, 0, 0, 0, 0, 1, 27},
        {"shimmer", 1, 0, 0, 0, 0, 0, 1, 2},
        {"shimmer blur", 11, 1, 0, 0, 0, 0, 1, 3},
        {"shimmer refuses soft", 1, 0, 0, kB21, 0, 0, 1, 0},
        {"ps mask edge", 2, 1, kA27, 0, 0, 0, 1, 9},
        {"ps mask subtype 3 is reported", 2, 3, 0, 0, 0, 0, 1, 0},
        {"normal map", 3, 0, 0, 0, 0, 0, 1, 19},
        {"mono mask", 4, 0, kA27, 0, 0, 0, 1, 18},
        {"point light 2", 5, 1, 0, 0, 0, 0, 1, 25},
        {"water needs a mask", 6, 1, 0, 0, 0, 0, 1, 0},
        {"water wave", 6, 1, kA27, 0, 0, 0, 1, 23},
        {"projection", 7, 0, 0, 0, 0, 0, 1, 26},
        {"point sprites are not built", 8, 0, 0, 0, 0, 0, 1, 0},
        {"false volume", 9, 0, 0, 0, 0, 0, 1, 28},
        {"false volume grid", 9, 2, kA27, 0, 0, 0, 1, 30},
        {"false volume on a disc", 9, 0, 0, 0, 0, 1, 0, 0},
        {"false volume in 3D", 9, 0, kA20, 0, 0, 0, 0, 0},
        {"special", 10, 0, 0, 0, 0, 0, 1, 22},
        {"shader type 12", 12, 0, 0, 0, 0, 0, 0, 0},
        {"old flag: mono", 0, 0, 0, 1u << 17, 0, 0, 1, 17},
        {"old flag: shimmer with the scene copy", 0, 0, kA6 | (1u << 15), 0, 0, 0, 1, 2},
        {"old flag: ps mask edge", 0, 0, kA27, 1u << 14, 0, 0, 1, 9},
    };
    for (const cKindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh particle for each row, because SelectDrawKind clears bits in flagsA and flagsB
        // and sets drawKind.
        cLoose l;
        l.U8(Ef2::kEntryShader, static_cast<std::uint8_t>(c.shader));
        l.U8(Ef2::kEntryShaderSub, static_cast<std::uint8_t>(c.sub));
        l.U16(Ef2::kEntryTexture, static_cast<std::uint16_t>(c.texture));
        l.U16(Ef2::kEntryPrimitive, static_cast<std::uint16_t>(c.primitive));
        l.p.flagsA = c.flagsA;
        l.p.flagsB = c.flagsB;
        EXPECT_EQ(l.p.SelectDrawKind(), c.result);
        EXPECT_EQ(l.p.drawKind, c.kind);
        // The older shader flags are gone in any case.
        EXPECT_EQ(l.p.flagsB & (1u << 17 | 1u << 14), 0u);
        EXPECT_EQ(l.p.flagsA & (1u << 15), 0u);
    }
}

TEST(EspParticleKindTest, ShimmerSubtypeZeroDrawsOverThePassCopyWithoutARefresh)
{
    for (int sub : {0, 1}) {
        cLoose l;
        l.U8(Ef2::kEntryShader, 1);
        l.U8(Ef2::kEntryShaderSub, static_cast<std::uint8_t>(sub));
        // Has to come before FillDrawRecord, whose flags depend on the drawKind chosen here.
        ASSERT_EQ(l.p.SelectDrawKind(), 1);
        R r;
        l.p.FillDrawRecord(&r);
        // The two flags exclude each other: subtype 0 draws over the pass copy without asking for
        // a refresh, subtype 1 asks for the refresh and leaves the pass copy alone.
        EXPECT_EQ((r.flags & R::kPassSceneCopy) != 0, sub == 0) << sub;
        EXPECT_EQ((r.flags & R::kRefreshScreen) != 0, sub == 1) << sub;
    }
}

// A kind with a vertex-colour variant is replaced by it and 1 is returned: 0, 1 and 2 move up by
// 4, 11 becomes 7 and 14 becomes 15. The other kinds listed, soft particles 12 and 13 and shimmer
// blur 3, return 0 and must stay as they were.
TEST(EspParticleKindTest, VertexColourVariants)
{
    const struct {
        int from, result, to;
    } cases[] = {{0, 1, 4}, {1, 1, 5}, {2, 1, 6}, {11, 1, 7}, {14, 1, 15}, {12, 0, 12}, {13, 0, 13}, {3, 0, 3}};
    for (const auto& c : cases) {
        cLoose l;
        l.p.drawKind = c.from;
        EXPECT_EQ(l.p.setVcShader(), c.result) << c.from;
        EXPECT_EQ(l.p.drawKind, c.to) << c.from;
    }
}

TEST(EspParticleFillTest, ColourStepsInOrder)
{
    const struct {
        const char* what;
        int kind, blend;
        float size;
        D3DXVECTOR4 colour;
        float alphaGain;
        // With in 1, hold 2 and out 2 the flash rises until 1, holds until 3 and is over at 5.
        // Timer 0.5 gives 0.5, and timer 4 gives 1 - (4 - 3) / 2 = 0.5. The flash rows start from
        // a black, clear colour, so the result is the flash alone.
        float flash[4]; // timer, in, hold, out
        std::uint32_t paramFlags;
        bool handleColour;
        D3DXVECTOR4 expect;
    } cases[] = {
        {"plain", 0, 0, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, {}, 0, false, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"alpha gain", 0, 0, 1.0f, {1, 1, 1, 1}, 0.25f, {}, 0, false, {1, 1, 1, 0.25f}},
        {"a negative gain hides", 0, 0, 1.0f, {1, 1, 1, 1}, -3.0f, {}, 0, false, {1, 1, 1, 0}},
        {"blend 6 premultiplies", 0, 6, 2.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, {}, 0, false, {0.25f, 0.25f, 0.25f, 0.5f}},
        {"blend 12 premultiplies", 0, 12, 1.0f, {1, 1, 1, 0.5f}, 1.0f, {}, 0, false, {0.5f, 0.5f, 0.5f, 0.25f}},
        {"flash held", 0, 0, 1.0f, {0, 0, 0, 0}, 1.0f, {2, 1, 2, 2}, 0, false, {1, 1, 1, 1}},
        {"flash fading in", 0, 0, 1.0f, {0, 0, 0, 0}, 1.0f, {0.5f, 1, 2, 2}, 0, false, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"flash fading out", 0, 0, 1.0f, {0, 0, 0, 0}, 1.0f, {4, 1, 2, 2}, 0, false, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"flash over", 0, 0, 1.0f, {0, 0, 0, 0}, 1.0f, {6, 1, 2, 2}, 0, false, {0, 0, 0, 0}},
        {"flash without fade-out", 0, 0, 1.0f, {0, 0, 0, 0}, 1.0f, {3, 1, 2, 0}, 0, false, {0, 0, 0, 0}},
        {"lift", 0, 0, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f, {}, 1u << 16, false, {0.575f, 0.575f, 0.575f, 0.5f}},
        {"handle colour", 0, 0, 1.0f, {1, 1, 1, 1}, 1.0f, {}, 0, true, {0.5f, 0.25f, 1, 0.5f}},
        {"kind 25 brightens alpha", 25, 0, 1.0f, {1, 1, 1, 0.05f}, 1.0f, {}, 0, false, {1, 1, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cLoose l;
        // Declared inside the loop because the particle's data refers to these bytes, which must
        // live until FillDrawRecord has run. The flag word sits at offset 0.
        Bytes params(Ef2::kParamsSize, 0);
        fixtures::SetLE32(params, 0, c.paramFlags);
        l.p.data = Ef2::ParticleParams(params.data());
        l.p.drawKind = c.kind;
        l.p.blendType = c.blend;
        l.F(Ef2::kEntrySizeFactor, c.size);
        l.p.colour = c.colour;
        l.p.alphaGain = c.alphaGain;
        l.p.flash.timer = c.flash[0];
        // The timer has a field of its own, so values takes the table's flash entries from index
        // 1: in, hold, out.
        for (int i = 0; i < 3; ++i)
            l.p.flash.values[i] = c.flash[i + 1];
        for (float& f : l.p.flash.colour)
            f = 1.0f;
        EspHandle handle;
        // The handle is attached and coloured in each row, and only this flag differs. A fill that
        // used the colour without looking at the flag would fail the plain rows.
        handle.flags = c.handleColour ? EspHandle::kFlagColour : 0;
        handle.colour[0] = 0.5f, handle.colour[1] = 0.25f, handle.colour[2] = 1.0f, handle.colour[3] = 0.5f;
        l.p.handle = &handle;
        R r;
        l.p.FillDrawRecord(&r);
        // handle is declared after l and so destroyed before it; detaching it here keeps the
        // particle from holding a dangling pointer.
        l.p.handle = nullptr;
        EXPECT_NEAR(r.colour.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(r.colour.y, c.expect.y, 1e-5f);
        EXPECT_NEAR(r.colour.z, c.expect.z, 1e-5f);
        EXPECT_NEAR(r.colour.w, c.expect.w, 1e-5f);
        EXPECT_FALSE(std::isnan(r.colour.w));
    }
}

TEST(EspParticleFillTest, FlagsAndCopiedValues)
{
    const struct {
        const char* what;
        int kind, texture, part;
        // The complete flag word, not a subset: one more bit set by the fill fails the row. That
        // is how the row for kind 12 shows that texture 255 causes no refresh there.
        std::uint32_t flagsA, flagsB, flagsC, expect;
    } cases[] = {
        {"texture 255 refreshes kind 0", 0, 255, 224, 0, 0, 0, R::kRefreshScreen},
        {"texture 255 refreshes kind 1", 1, 255, 224, 0, 0, 0, R::kRefreshScreen},
        {"no refresh for kind 12", 12, 255, 224, 0, 0, 0, 0},
        {"one-sided", 0, 0, 224, 0, 1u << 31, 0, R::kOneSided},
        {"z write and alpha write", 0, 0, 224, (1u << 4) | (1u << 10), 0, 0, R::kZWrite | R::kAlphaWrite},
        {"screen space by part", 0, 0, 253, 0, 0, 0, R::kScreenSpace},
        {"screen space by flag", 0, 0, 224, 1u << 7, 0, 0, R::kScreenSpace},
        {"mirrors", 0, 0, 224, (1u << 19) | (1u << 18), 0, 0, R::kMirrorU | R::kMirrorV},
        {"raw", 0, 0, 224, 0, 0, 1u << 29, R::kRawColour},
        {"mirror scene on kind 2", 2, 0, 224, kA6, 0, 1u << 25, R::kPassSceneCopy | R::kLayerScene},
        {"clamp and quality", 0, 0, 224, 0, (1u << 4) | (1u << 27), 0, R::kClamp | R::kQuality},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cLoose l;
        l.U16(Ef2::kEntryTexture, static_cast<std::uint16_t>(c.texture));
        l.p.drawKind = c.kind;
        l.p.partNo = static_cast<std::uint16_t>(c.part);
        l.p.flagsA = c.flagsA;
        l.p.flagsB = c.flagsB;
        l.p.flagsC = c.flagsC;
        R r;
        l.p.FillDrawRecord(&r);
        EXPECT_EQ(r.flags, c.expect);
    }
    // Kind 27 carries the colour in paramB and the gain in paramA x.
    cLoose l;
    // Kind 27 hands over colour and gain separately: paramB keeps the alpha 0.4 instead of 0.4 x
    // 0.5 = 0.2, and the 0.5 travels in paramA.x.
    l.p.drawKind = 27;
    l.p.colour = D3DXVECTOR4(0.1f, 0.2f, 0.3f, 0.4f);
    l.p.alphaGain = 0.5f;
    l.U8(Ef2::kEntryBlend, 3);
    // Set both here and in the entry's blend byte, so that the two agree.
    l.p.blendType = 3;
    l.U8(Ef2::kEntryFog, 7);
    l.U16(Ef2::kEntryPrimitive, 4);
    l.p.typeId = 9;
    R r;
    l.p.FillDrawRecord(&r);
    EXPECT_EQ(r.paramB, D3DXVECTOR4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(r.paramA.x, 0.5f);
    EXPECT_EQ(r.blendType, 3);
    EXPECT_EQ(r.fogIndex, 7);
    EXPECT_EQ(r.primitiveType, 4);
    EXPECT_EQ(r.typeId, 9);
    // A particle field copies its entry's count at fill.
    cLoose field;
    // Word 0 is the count. The presence of the block itself is what hasWords reports.
    field.Words({1023});
    field.p.drawKind = 32;
    R fr;
    field.p.FillDrawRecord(&fr);
    EXPECT_EQ(fr.field.count, 1023);
    EXPECT_TRUE(fr.field.hasWords);
}

TEST(EspParticlePatternTest, SetUpKeepsEveryPatternInsideTheBank)
{
    const struct {
        // n is the number of patterns in the bank. With 8 patterns, first 2 and count 3 end at 2 +
        // 3 - 1 = 4, and count 0 runs to the bank's end at 7. With 3 patterns the end is cut to 2,
        // and a first pattern of 5 in a bank of 2 becomes 1. An empty bank is treated as having
        // one pattern.
        std::uint32_t n;
        std::uint8_t first, count;
        int pattern, last, patterns;
    } cases[] = {
        {8, 2, 3, 2, 4, 8}, {8, 2, 0, 2, 7, 8}, {3, 2, 3, 2, 2, 3}, {2, 5, 0, 1, 1, 2},
        {0, 1, 1, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {16, 250, 10, 15, 3, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << int(c.first) << " " << int(c.count));
        cLoose l;
        l.U8(Ef2::kEntryFirstPattern, c.first);
        l.U8(Ef2::kEntryPatternCount, c.count);
        // The speed is stored in hundredths: 150 means 1.5 patterns per step.
        l.U16(Ef2::kEntryPatternSpeed, 150);
        l.p.SetUpPattern(c.n);
        EXPECT_EQ(l.p.pattern, c.pattern);
        EXPECT_EQ(l.p.lastPattern, c.last);
        EXPECT_EQ(l.p.patternCount, std::uint32_t(c.patterns));
        EXPECT_FLOAT_EQ(l.p.patternPos, float(c.pattern));
        EXPECT_FLOAT_EQ(l.p.patternSpeed, 1.5f);
        // This bound is what later steps rely on. The last pattern need not lie at or after the
        // current one, though: first 250 and count 10 in a bank of 16 give pattern 15 and last 3.
        EXPECT_LT(l.p.lastPattern, l.p.patternCount);
    }
}

TEST(EspParticlePatternTest, PatternsAdvanceThenDieLoopOrHold)
{
    const struct {
        const char* what;
        // What happens after the last pattern: bit 31 loops, bit 30 holds, and neither of them
        // ends the particle.
        std::uint32_t mode;
        bool alive;
        int last;
    } cases[] = {{"end", 0, false, 4}, {"loop", 1u << 31, true, 2}, {"hold", 1u << 30, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cLoose l;
        // The entry keeps the first pattern as well as the particle's current one, because the
        // loop case has to find its way back to 2.
        l.U8(Ef2::kEntryFirstPattern, 2);
        l.U32(Ef2::kEntryPatternEnd, c.mode);
        EspParticle& p = l.p;
        // The particle has to be alive beforehand, or the end case could not show that StepPattern
        // is what ends it.
        p.state.store(EspInstance::kAlive);
        p.patternCount = 8;
        p.lastPattern = 4; // first 2, three patterns
        p.pattern = 2;
        p.patternPos = 2.0f;
        // Half a pattern per step: the position runs 2.5, 3, 3.5, 4, 4.5 over the five steps
        // below, and the pattern shown is its whole part.
        p.patternSpeed = 0.5f;
        p.timeScale = 1.0f;
        p.frame = 1.0f;
        std::vector<int> seen = {p.pattern};
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(p.StepPattern(), 1);
            seen.push_back(p.pattern);
        }
        EXPECT_EQ(seen, (std::vector<int>{2, 2, 3, 3, 4, 4}));
        // The sixth step takes the position to 5, past the last pattern 4. Only now do the modes
        // differ: the particle dies and 0 is returned, or it goes back to 2, or it stays on 4.
        EXPECT_EQ(p.StepPattern(), c.alive ? 1 : 0);
        EXPECT_EQ(p.IsAlive(), c.alive);
        if (c.alive) {
            EXPECT_EQ(p.pattern, c.last);
        }
    }
}

TEST(EspParticleFillTest, FlashFactorHasNoNaN)
{
    EXPECT_EQ(EspParticle::FlashFactor(0.0f, 1, 1, 1), 0.0f);
    EXPECT_EQ(EspParticle::FlashFactor(2.0f, 1, 1, 0), 0.0f); // at the hold's end without a fade-out
    // The arguments are timer, in, hold and out. The fade-out starts at 1 + 1 = 2, so 2.5 is
    // halfway through it.
    EXPECT_FLOAT_EQ(EspParticle::FlashFactor(2.5f, 1, 1, 1), 0.5f);
}

class EspParticleMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CameraManager::Init();
        CameraManager::SetCurrent(0);
        // The eye is at the origin looking along +z, so a particle placed on the z axis has its z
        // as its distance from the eye.
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1),
                                                D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        // Must follow UpdateView: the effects work with the captured camera, and an earlier
        // capture would miss the view set above.
        EspManager::CaptureDrawCamera();
    }
    void TearDown() override { CameraManager::Release(); }
};

TEST_F(EspParticleMatrixTest, NearFadeByDistanceFromTheEye)
{
    const struct {
        // The fade starts at 100 and is 50 long: distance 125 gives (125 - 100) / 50 = 0.5. The
        // gain is held at 0 below the range and at 1 beyond it.
        float distance, gain;
    } cases[] = {{90, 0.0f}, {100, 0.0f}, {125, 0.5f}, {150, 1.0f}, {151, 1.0f}};
    for (const auto& c : cases) {
        cLoose l;
        l.F(Ef2::kEntryNearFade, 100.0f);
        l.F(Ef2::kEntryNearFadeLength, 50.0f);
        l.p.scaleX = l.p.scaleY = 1.0f;
        l.p.worldPos = D3DXVECTOR4(0, 0, c.distance, 1);
        D3DXMATRIX m;
        l.p.BuildWorldMatrix(&m);
        EXPECT_NEAR(l.p.alphaGain, c.gain, 1e-5f) << c.distance;
        // A billboard sits where the particle is.
        EXPECT_NEAR(m._43, c.distance, 1e-4f);
    }
}

TEST_F(EspParticleMatrixTest, CameraPullAndAngleAlpha)
{
    cLoose pull;
    // The pull moves the drawn matrix 10 units towards the eye, from z 50 to 40. The near fade
    // fields are left at 0, and the gain then stays 1.
    pull.F(Ef2::kEntryCameraPull, 10.0f);
    pull.p.scaleX = pull.p.scaleY = 1.0f;
    pull.p.worldPos = D3DXVECTOR4(0, 0, 50, 1);
    D3DXMATRIX m;
    pull.p.BuildWorldMatrix(&m);
    EXPECT_NEAR(m._43, 40.0f, 1e-4f);
    EXPECT_EQ(pull.p.alphaGain, 1.0f);

    // A 3D quad facing the eye keeps its alpha, one seen edge-on loses it,
    // with both angle forms; a cosine that rounds past 1 gives no NaN.
    const struct {
        const char* what;
        float yaw;
        // With both angles at 0 the squared form applies. Otherwise the gain is (angle - vanish) /
        // (fade - vanish), the angle being 0 degrees edge-on and 90 facing: edge-on gives (0 - 10)
        // / (30 - 10) = -0.5, and facing is capped at 1. The negative gain stays in alphaGain;
        // FillDrawRecord turns it into alpha 0.
        int vanish, fade;
        float gain;
    } cases[] = {{"facing, squared", 0.0f, 0, 0, 1.0f}, {"edge-on, squared", 1.5707964f, 0, 0, 0.0f},
                 {"facing, angles", 0.0f, 10, 30, 1.0f}, {"edge-on, angles", 1.5707964f, 10, 30, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cLoose l;
        l.U8(Ef2::kEntryVanishAngle, static_cast<std::uint8_t>(c.vanish));
        l.U8(Ef2::kEntryFadeAngle, static_cast<std::uint8_t>(c.fade));
        l.F(Ef2::kEntryPivot, 0.5f);
        l.F(Ef2::kEntryPivot + 4, 0.5f);
        l.p.flagsA = kA20;
        l.p.flagsB = 1u << 20;
        l.p.scaleX = l.p.scaleY = 1.0f;
        // With no start rotation the yaw alone decides how the quad faces the eye.
        D3DXMatrixIdentity(&l.p.startRot);
        l.p.worldRot = D3DXVECTOR4(0, c.yaw, 0, 0);
        l.p.position = D3DXVECTOR4(0, 0, 100, 1);
        l.p.worldPos = l.p.position;
        D3DXMATRIX w;
        l.p.BuildWorldMatrix(&w);
        EXPECT_FALSE(std::isnan(l.p.alphaGain));
        EXPECT_NEAR(l.p.alphaGain, c.gain, 0.02f);
    }
}

namespace {

class EspParticleStartTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.Ready()); }
    // Kills before reclaiming, while fx is still there: members are destroyed after TearDown.
    void TearDown() override
    {
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // The effect's particles after one frame.
    int Particles(const Ef2Spec& spec)
    {
        fx.Register(0x20000, "em0000", spec);
        const D3DXVECTOR3 at(0, 0, 0);
        EspManager::CallEffectAt(0x20000, 0, nullptr, &at, nullptr, 0, nullptr, 0);
        cEffectSystem::Frame();
        // Type 0 is the generic particle, so the emitter and the root of the effect are not
        // counted.
        return cEffectSystem::CountType(0);
    }
    cEffectSystem fx;
};

Ef2Spec OneParticle(const std::function<void(Ef2Entry&)>& edit, std::vector<std::uint32_t> textures = {0})
{
    Ef2Entry e = Emitting(0, 1, 1, 10);
    // Runs after the defaults are filled in, so a test case overrides just the fields it names.
    edit(e);
    Ef2Spec spec;
    for (std::uint32_t t : textures)
        spec.textures.push_back({t, fixtures::PlaceholderWtb()});
    spec.effects1 = {Effect(0, {e})};
    return spec;
}

} // namespace

// An entry that is turned down shows up as a count of 0, since its particle never starts. Most
// rows register texture 0 alone, which is why mask 3 is missing, while mask 256 needs no record.
// Texture 255 depends on 249 being registered, but shimmer refuses 255 even then. A vanish angle
// of 30 above a fade angle of 10 would make the fade range negative.
TEST_F(EspParticleStartTest, StartChecksRefuseBadEntries)
{
    const struct {
        const char* what;
        std::function<void(Ef2Entry&)> edit;
        std::vector<std::uint32_t> textures;
        int particles;
    } cases[] = {
        {"a plain particle starts", [](Ef2Entry&) {}, {0}, 1},
        {"an unregistered texture", [](Ef2Entry& e) { Put16(e, Ef2::kEntryTexture, 5); }, {0}, 0},
        {"texture 255 without 249", [](Ef2Entry& e) { Put16(e, Ef2::kEntryTexture, 255); }, {0}, 0},
        {"texture 255 with 249", [](Ef2Entry& e) { Put16(e, Ef2::kEntryTexture, 255); }, {249}, 1},
        {"one-sided star", [](Ef2Entry& e) { Put32(e, Ef2::kEntryFlagsB, 1u << 31); Put16(e, Ef2::kEntryPrimitive, 11); }, {0}, 0},
        {"primitive 7", [](Ef2Entry& e) { Put16(e, Ef2::kEntryPrimitive, 7); }, {0}, 0},
        {"vanish past fade angle", [](Ef2Entry& e) { Put8(e, Ef2::kEntryVanishAngle, 30); Put8(e, Ef2::kEntryFadeAngle, 10); }, {0}, 0},
        {"missing mask", [](Ef2Entry& e) { Put32(e, Ef2::kEntryFlagsA, kA27); Put16(e, Ef2::kEntryMaskTexture, 3); }, {0}, 0},
        {"special mask needs no record", [](Ef2Entry& e) { Put32(e, Ef2::kEntryFlagsA, kA27); Put16(e, Ef2::kEntryMaskTexture, 256); }, {0}, 1},
        {"shimmer with the screen copy", [](Ef2Entry& e) { Put8(e, Ef2::kEntryShader, 1); Put16(e, Ef2::kEntryTexture, 255); }, {249}, 0},
        {"shader type 12", [](Ef2Entry& e) { Put8(e, Ef2::kEntryShader, 12); }, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Particles(OneParticle(c.edit, c.textures)), c.particles);
        EspManager::KillAll();
        EspManager::Reclaim();
        // Each row registers its effect under the same owner number, so the bank has to be
        // released before the next one, and only after the instances using it have been killed and
        // reclaimed.
        EspManager::ReleaseBank(0x20000, 1);
    }
}
