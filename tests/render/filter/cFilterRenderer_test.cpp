/*
 * Runs the filter renderer against a device that writes each call into a log instead of drawing,
 * and compares the log with the expected order of passes. The fixture starts a manager and
 * transfers once, and the renderer takes its parameters, depth of field and tone map from that
 * manager. A frame copies the scene, optionally applies a shadow or depth-of-field pass, applies
 * the colour filter, then builds the glare from a bright pass through five shrinking, blurred
 * levels and adds it to the scene. The later tests cover which passes may be left out when they
 * would change nothing, including what the renderer remembers from one frame to the next.
 */
#include "render/filter/cFilterRenderer.h"

#include "FilterFixtures.h"
#include "hw/app/GameFlags.h"
#include "render/filter/cFilterManager.h"
#include "render/filter/cFilterPassDevice.h"
#include "render/filter/cToneMapTexture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* Name(eFilterSurface s)
{
    // Indexed by the value of the surface, so the order must match eFilterSurface; a surface added
    // there needs a name here, or the lookup reads past the array.
    static const char* const kNames[] = {"scene", "copyA", "depth", "auxDepth", "filter", "L0",
                                         "L1",    "L2",    "L3",    "L4",       "mask"};
    return kNames[static_cast<int>(s)];
}

// Turns each call into one line of text, so a whole frame can be compared as a list. It keeps the
// quads and the last colour filter arguments as well, since the lines leave out colours,
// parameters and the second source.
class RecordingDevice : public cFilterPassDevice {
public:
    void CopyScreenTo(eFilterSurface s) override { Add(std::string("copyScreen ") + Name(s)); }
    void SetScreenMatrices() override { Add("matrices"); }
    void SetAlphaWrites(bool on) override { Add(on ? "alpha on" : "alpha off"); }
    void SetStates(int cull, bool blend, bool zTest, bool zWrite) override
    {
        // Only the states that are on are named, so "states 1" means culling mode 1 with blending,
        // depth test and depth writes off.
        Add("states " + std::to_string(cull) + (blend ? " blend" : "") + (zTest ? " ztest" : "") +
            (zWrite ? " zwrite" : ""));
    }
    void ResetCopyProjection() override { Add("resetCopy"); }
    void SetTarget(eFilterSurface s) override { Add(std::string("target ") + Name(s)); }
    void SetBackBuffer() override { Add("backBuffer"); }
    void RenderSize(float* w, float* h) const override
    {
        *w = 1280;
        *h = 720;
    }
    void DrawColourFilter(const Hw::cColor& material, const Hw::cColor& saido, const Hw::cColor& add,
                          const cToneMapTexture* toneMap) override
    {
        lastMaterial = material;
        lastSaido = saido;
        lastAdd = add;
        lastToneMap = toneMap;
        Add(toneMap != nullptr ? "colourFilter" : "colourFilter (no table)");
    }
    void DrawQuad(const cFilterQuad& q) override
    {
        // In the order of the quad enumeration, which indexes this array.
        static const char* const kTypes[] = {"filter", "bright", "dof", "shadow", "texture"};
        char line[160];
        std::snprintf(line, sizeof line, "%s %d %s at %g,%g %gx%g blend %d", kTypes[static_cast<int>(q.quad)],
                      q.kind, Name(q.source), q.x, q.y, q.width, q.height, q.blend);
        quads.push_back(q);
        Add(line);
    }
    void CopyCurrentTo(eFilterSurface s, float w, float h) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "copyTo %s %gx%g", Name(s), w, h);
        Add(line);
    }
    void ClearScene(bool colourOnly) override { Add(colourOnly ? "clear colour" : "clear colour z"); }
    // Answers whether the whole screen is known to have one colour. The default is false, in which
    // case the colour says nothing and the renderer has to draw the glow.
    bool ScreenIsOneColour(Hw::cColor* colour) const override
    {
        *colour = screenColour;
        return screenKnown;
    }

    void Add(std::string line) { log.push_back(std::move(line)); }
    std::vector<std::string> log;
    std::vector<cFilterQuad> quads;
    Hw::cColor lastMaterial{}, lastSaido{}, lastAdd{};
    const cToneMapTexture* lastToneMap = nullptr;
    bool screenKnown = false;
    Hw::cColor screenColour{};
};

class FilterRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameFlags::Store(14, 0);
        m = std::make_unique<cFilterManager>();
        // No heap and no scene: the defaults are enough for these tests. The transfer is needed
        // all the same, because it fills the render parameters and writes the tone table that Draw
        // reads.
        m->Startup(nullptr, &a, &b);
        m->Transfer();
    }
    void TearDown() override { m->Shutdown(); }

    // Declared before the manager, so the textures still exist when it is destroyed.
    filtertest::NullTexture a, b;
    std::unique_ptr<cFilterManager> m;
    cFilterRenderer renderer;
    RecordingDevice device;
};

TEST_F(FilterRendererTest, AFrameWithDepthOfFieldColourFilterAndGlare)
{
    // The lock makes the manager take its depth of field from the call below and not from the
    // transferred set, so no second transfer is needed.
    m->SetDofLocked(1);
    m->Requests().dofKindRequest = 1;
    m->SetDepthOfField(100, 40, 5, 0, 0.5f);
    renderer.Draw(*m, device);
    // The order carries meaning. After the depth-of-field pass the scene is copied to copyA again,
    // so the colour filter and bright pass see the blurred picture. The glare levels have sizes in
    // multiples of 16, and each blur draws into the filter target and copies back, because a
    // surface cannot be read while it is drawn to.
    const std::vector<std::string> expected = {
        "alpha off", "copyScreen copyA", "matrices", "states 1", "alpha on",
        // depth of field
        "resetCopy", "alpha off", "target scene", "alpha off",
        "dof 2 copyA at -0.5,-0.5 1280x720 blend 1",
        "copyScreen copyA", "alpha on",
        // colour filter
        "colourFilter", "states 1 blend", "alpha off",
        // glare: bright pass and level 0
        "target filter",
        "bright 0 copyA at -1.5,-1.5 320x176 blend 0", "copyTo L0 320x176",
        "filter 1 L0 at -1.5,-1.5 320x176 blend 0", "copyTo L0 320x176",
        "filter 0 L0 at -1.5,-1.5 320x176 blend 0", "copyTo L0 320x176",
        // levels 1..4: downsample, then both blurs in place
        "filter 3 L0 at -1.5,-1.5 160x80 blend 0", "copyTo L1 160x80",
        "filter 1 L1 at -1.5,-1.5 160x80 blend 0", "copyTo L1 160x80",
        "filter 0 L1 at -1.5,-1.5 160x80 blend 0", "copyTo L1 160x80",
        "filter 3 L1 at -1.5,-1.5 80x48 blend 0", "copyTo L2 80x48",
        "filter 1 L2 at -1.5,-1.5 80x48 blend 0", "copyTo L2 80x48",
        "filter 0 L2 at -1.5,-1.5 80x48 blend 0", "copyTo L2 80x48",
        "filter 3 L2 at -1.5,-1.5 48x32 blend 0", "copyTo L3 48x32",
        "filter 1 L3 at -1.5,-1.5 48x32 blend 0", "copyTo L3 48x32",
        "filter 0 L3 at -1.5,-1.5 48x32 blend 0", "copyTo L3 48x32",
        "filter 3 L3 at -1.5,-1.5 32x16 blend 0", "copyTo L4 32x16",
        "filter 1 L4 at -1.5,-1.5 32x16 blend 0", "copyTo L4 32x16",
        "filter 0 L4 at -1.5,-1.5 32x16 blend 0", "copyTo L4 32x16",
        // composite into the filter target
        "alpha on",
        "texture 0 L0 at -1.5,-1.5 320x176 blend 0",
        "texture 0 L1 at -1.5,-1.5 320x176 blend 1",
        "texture 0 L2 at -1.5,-1.5 320x176 blend 2",
        "texture 0 L3 at -1.5,-1.5 320x176 blend 2",
        "texture 0 L4 at -1.5,-1.5 320x176 blend 2",
        // and added onto the scene
        "backBuffer", "target scene",
        "texture 0 filter at 0,0 1280x720 blend 2",
        "states 3 blend ztest zwrite"};
    EXPECT_EQ(device.log, expected);

    // Quad 0 is the depth of field, 1 the bright pass, 2 and 3 the blurs of level 0, 4 to 15 three
    // per level for levels 1 to 4, 16 to 20 the composite of the five levels, and 21 the final
    // add.
    const cFilterQuad& dof = device.quads[0];
    EXPECT_EQ(dof.source2, eFilterSurface::kSceneDepth);
    // The shader takes far focus, far, near focus, near, while SetDepthOfField is given far first:
    // (100, 40, 5, 0) becomes (40, 100, 5, 0).
    EXPECT_EQ(dof.params[0], Hw::cColor(40, 100, 5, 0));
    EXPECT_EQ(dof.params[1], Hw::cColor(0.5f, 0.5f, 0.5f, 0.5f));
    const cFilterRenderParams& p = m->RenderParams();
    // The factors for the red, green, blue and alpha of the bright pass; blue is always multiplied
    // by 0.
    EXPECT_EQ(device.quads[1].colour, Hw::cColor(p.glareThreshold, p.filterColor.a, 0, p.glareScale));
    EXPECT_EQ(device.quads[2].colour, Hw::cColor(1, 1, 1, 2));
    EXPECT_EQ(device.quads[16].colour, Hw::cColor(1, 1, 1, 0));
    // Quad 18 adds level 2 of the glow, with a weight of 0.3.
    EXPECT_EQ(device.quads[18].colour, Hw::cColor(1, 1, 1, 0.3f));
    Hw::cColor composite = p.glareColor;
    // The final add uses twice the glare colour's alpha.
    composite.a *= 2;
    EXPECT_EQ(device.quads.back().colour, composite);
    EXPECT_EQ(device.lastMaterial, p.filterColor);
    // The fourth component does not carry saido's alpha but the glare threshold.
    EXPECT_EQ(device.lastSaido, Hw::cColor(p.addSaido.r, p.addSaido.g, p.addSaido.b, p.glareThreshold));
    EXPECT_EQ(device.lastToneMap, m->ToneMap().Current()); // the buffer written last
    EXPECT_EQ(device.lastAdd.a, 0.0f); // default add colour alpha 0: no infinity
}

TEST_F(FilterRendererTest, NoDepthOfFieldAndNoBrightPassWhenOff)
{
    renderer.SetFilterOption(0);
    renderer.Draw(*m, device); // strength 0 after the transfer of the defaults
    int screenCopies = 0;
    for (const std::string& line : device.log) {
        EXPECT_EQ(line.find("dof"), std::string::npos);
        EXPECT_EQ(line.find("bright"), std::string::npos);
        // The second copy of the screen belongs to the depth of field, so without that pass one
        // copy is left.
        screenCopies += line == "copyScreen copyA";
    }
    EXPECT_EQ(screenCopies, 1);
    // Entries 0 to 4 are the opening of the frame (alpha off, copy, matrices, states, alpha on),
    // so the colour filter follows directly.
    EXPECT_EQ(device.log[5], "colourFilter");
}

TEST_F(FilterRendererTest, ShadowPasses)
{
    // The manager is asked for kind 2, but the flag set below makes the renderer draw kind 3,
    // which reads the auxiliary depth as its second source.
    m->Requests().shadowKindRequest = 2;
    renderer.SetDrawMode(cFilterRenderer::kShadowMask);
    GameFlags::SetBits(14, cFilterRenderer::kFlagShadowKind3);
    // In mask mode the frame ends early: the shadow is drawn over the scene, copied to the mask,
    // and the scene colour is cleared again, with no colour filter and no glare.
    renderer.Draw(*m, device);
    const std::vector<std::string> mask = {
        "alpha off",    "copyScreen copyA", "matrices", "states 1", "alpha on", "resetCopy", "alpha off",
        "target scene", "alpha off",        "shadow 3 copyA at -0.5,-0.5 1280x720 blend 1",
        "copyTo mask 1280x720", "clear colour", "alpha on", "states 3 blend ztest zwrite", "alpha off"};
    EXPECT_EQ(device.log, mask);
    EXPECT_EQ(device.quads[0].source2, eFilterSurface::kAuxDepth);

    // Both records are emptied so that the indices below count from the start of the second frame.
    device.log.clear();
    device.quads.clear();
    renderer.SetDrawMode(cFilterRenderer::kShadowApply);
    renderer.SetShadowColour({0.2f, 0.3f, 0.4f, 1});
    // Apply mode multiplies the stored mask onto the scene in the given colour. One quad is drawn,
    // so there is no glare in this mode either.
    renderer.Draw(*m, device);
    ASSERT_EQ(device.quads.size(), 1u);
    EXPECT_EQ(device.quads[0].kind, 0);
    EXPECT_EQ(device.quads[0].source, eFilterSurface::kShadowMask);
    EXPECT_EQ(device.quads[0].blend, kFilterBlendMultiply);
    EXPECT_EQ(device.quads[0].colour, Hw::cColor(0.2f, 0.3f, 0.4f, 1));
    // Entries 0 to 8 prepare the pass and 9 is the shadow quad. The copy right after it makes the
    // shadowed scene the input of what follows.
    EXPECT_EQ(device.log[10], "copyScreen copyA");
}

} // namespace

// The neutral passes are left out only with the skips on, and only where
// their parameters are neutral; everything else is drawn as before.
TEST_F(FilterRendererTest, NeutralColourFilterAndGlowAreLeftOutOnlyWithTheSkips)
{
    cFilterRenderParams p;
    p.SetDefaults();
    filtertest::NullTexture ta, tb;
    cToneMap identity;
    // Initialising writes the ramp in which texel i has level i, so this map changes nothing,
    // unlike the one the manager has transferred.
    ASSERT_TRUE(identity.InitToneMap(&ta, &tb));
    EXPECT_FALSE(cFilterRenderer::ColourFilterIsIdentity(p, m->ToneMap())) << "the defaults' transferred table";
    struct cCase {
        const char* change;
        bool identity;
    };
    EXPECT_TRUE(cFilterRenderer::ColourFilterIsIdentity(p, identity));
    for (const cCase& c : {cCase{"material", false}, cCase{"alpha", false}, cCase{"saido", false},
                           cCase{"add", false}, cCase{"add alpha", true}}) {
        // Each case starts from a fresh copy of the neutral parameters, so exactly one change is
        // tested at a time.
        cFilterRenderParams q = p;
        const std::string change = c.change;
        if (change == "material")
            q.filterColor.g = 0.99f;
        else if (change == "alpha")
            q.filterColor.a = 0.5f;
        else if (change == "saido")
            q.addSaido.b = 0.1f;
        else if (change == "add")
            q.addColor = {0.0f, 0.2f, 0.0f, 1.0f};
        else
            q.addColor = {0.0f, 0.0f, 0.0f, 0.5f};
        // The alpha of the add colour alone does not matter while its red, green and blue are 0,
        // since there is nothing for it to weight.
        EXPECT_EQ(cFilterRenderer::ColourFilterIsIdentity(q, identity), c.identity) << c.change;
    }
    EXPECT_FALSE(cFilterRenderer::GlowAddsNothing(p)) << "glare colour alpha 1";
    // With a glare colour alpha of 0 the glow is added with weight 0, whatever its targets hold.
    p.glareColor.a = 0.0f;
    EXPECT_TRUE(cFilterRenderer::GlowAddsNothing(p));

    // The defaults' transfer is not neutral: the same passes with the skips.
    renderer.Draw(*m, device);
    const std::vector<std::string> all = device.log;
    device.log.clear();
    renderer.SetSkipNeutral(true);
    // Drawn twice with nothing changed but the switch. The logs must match line by line, as the
    // transferred defaults are not neutral and no pass may be dropped.
    renderer.Draw(*m, device);
    EXPECT_EQ(device.log, all);
}

TEST(ToneMap, TheIdentityIsKnownPerBuffer)
{
    filtertest::NullTexture a, b;
    cToneMap tone;
    ASSERT_TRUE(tone.InitToneMap(&a, &b));
    EXPECT_TRUE(tone.CurrentIsIdentity());
    float table[cToneMap::kEntries];
    // Entry i is i / 255, which becomes level i again, the same ramp that InitToneMap leaves in
    // both buffers.
    for (int i = 0; i < cToneMap::kEntries; ++i)
        table[i] = static_cast<float>(i) / 255.0f;
    // One entry is enough to lose the identity: 0.5 gives level 127 in place of 7.
    table[7] = 0.5f;
    ASSERT_TRUE(tone.SetToneMapTable(table));
    EXPECT_FALSE(tone.CurrentIsIdentity());
    table[7] = 7.0f / 255.0f;
    // This table goes to the other buffer. The answer has to follow the buffer that is now
    // current, not the altered table still held by the previous one.
    ASSERT_TRUE(tone.SetToneMapTable(table));
    EXPECT_TRUE(tone.CurrentIsIdentity());
}

namespace {

// Over a screen of one colour the bright pass gives 0 when each channel
// or its factor (glare threshold, filter alpha, 0, glare scale) is 0.
TEST(FilterRendererGlow, TheBrightPassGivesZeroOnlyWhereEveryProductIs)
{
    cFilterRenderParams p;
    p.SetDefaults();
    // With these values the factors are 0 for red, 0.5 for green, 0 for blue and 1 for alpha; the
    // loop below changes the first.
    p.glareThreshold = 0.0f;
    p.filterColor.a = 0.5f;
    p.glareScale = 1.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct cCase {
        Hw::cColor screen;
        float threshold;
        bool zero;
    };
    // A result counts as zero only if each product is 0. Red 0.5 under a factor of 0.2 gives 0.1
    // and fails. NaN times 0 is NaN, so a NaN in the colour or the threshold is never taken as
    // zero, even where the other side is 0.
    const cCase cases[] = {
        {{0, 0, 0, 0}, 0.0f, true},         // the empty frame: clear colour 0
        {{0.5f, 0, 0.7f, 0}, 0.0f, true},   // red under a threshold of 0, blue never counts
        {{0.5f, 0, 0, 0}, 0.2f, false},
        {{0, 1.0f / 255, 0, 0}, 0.0f, false}, // the startup clear's green times the filter alpha
        {{0, 0, 0, 1}, 0.0f, false},        // alpha times the glare scale
        {{0, 0, 0, 0}, nan, false},
        {{nan, 0, 0, 0}, 0.0f, false},
    };
    for (const cCase& c : cases) {
        p.glareThreshold = c.threshold;
        EXPECT_EQ(cFilterRenderer::BrightPassGivesZero(p, c.screen), c.zero)
            << c.screen.r << " " << c.screen.g << " " << c.screen.b << " " << c.screen.a << " / " << c.threshold;
    }
}

// With the skips, a glow started from 0 runs once (its targets, which models
// sample, then hold what it leaves) and is left out while it starts from 0
// again; its composite onto the scene is left out whenever it adds nothing.
TEST_F(FilterRendererTest, AGlowFromZeroRunsOnceThenIsLeftOut)
{
    // The same renderer is used for all the frames, because the test is about what it remembers:
    // whether the glow targets already hold what a glow from 0 leaves.
    renderer.SetSkipNeutral(true);
    struct cFrame {
        bool known;      // the screen is one colour
        float green;     // its green
        float glareAlpha;
        float dof;       // depth-of-field strength
        bool skips;
        bool chain;      // the bright pass and the chain ran
        bool composite;  // the glow was added onto the scene
    };
    // Each row depends on the ones before it, so rows cannot be reordered or removed singly. An
    // example: the fifth runs the chain on a redrawn screen, so the sixth has to run it once more
    // from 0 although the screen is black, and the seventh does the same with the skips off, which
    // lets the eighth leave it out.
    const cFrame frames[] = {
        {false, 0, 1, 0, true, true, true},        // unknown screen
        {true, 0, 1, 0, true, true, false},        // from 0: once
        {true, 0, 1, 0, true, false, false},       // and then left out
        {true, 0, 1, 0, true, false, false},
        {true, 0, 1, 0.5f, true, true, true},      // depth of field redraws the screen first
        {true, 0, 1, 0, true, true, false},        // the chain holds more than 0 again
        {true, 0, 1, 0, false, true, true},        // skips off: everything
        {true, 0, 1, 0, true, false, false},       // which left what 0 leaves too
        {true, 1.0f / 255, 1, 0, true, true, true}, // green times the filter alpha
        {false, 0, 0, 0, true, true, false},       // glare alpha 0: the chain, no composite
        {true, 0, 1, 0, true, true, false},
    };
    int n = 0;
    for (const cFrame& f : frames) {
        device.log.clear();
        // The colour is passed on with each frame but counts only where known is true. Green alone
        // is varied, since its factor, the filter alpha, is not 0.
        device.screenKnown = f.known;
        device.screenColour = {0, f.green, 0, 0};
        renderer.SetSkipNeutral(f.skips);
        // Locked, so that the strength given here is used. A strength of 0 leaves the pass out, as
        // in the frames where the screen colour still holds for the bright pass.
        m->SetDofLocked(1);
        m->SetDepthOfField(100, 40, 5, 0, f.dof);
        // The manager's last transfer, as a bank set with this glare alpha would leave it.
        const_cast<cFilterRenderParams&>(m->RenderParams()).glareColor.a = f.glareAlpha;
        renderer.Draw(*m, device);
        // Counts the log lines that begin with the given text, so "bright" finds the pass whatever
        // its size and position.
        const auto count = [this](const std::string& start) {
            int c = 0;
            for (const std::string& line : device.log)
                c += line.rfind(start, 0) == 0 ? 1 : 0;
            return c;
        };
        EXPECT_EQ(count("bright"), f.chain ? 1 : 0) << "frame " << n;
        // Level 4 is copied three times when the chain runs: after the downsample and after each
        // of the two blurs.
        EXPECT_EQ(count("copyTo L4"), f.chain ? 3 : 0) << "frame " << n;
        EXPECT_EQ(count("texture 0 filter"), f.composite ? 1 : 0) << "frame " << n;
        // The targets and states end as after the whole glow.
        std::vector<std::string> tail = {"backBuffer", "target scene", "states 3 blend ztest zwrite"};
        // The composite comes after the target is set back to the scene and before the closing
        // states, so it is inserted at index 2.
        if (f.composite)
            tail.insert(tail.begin() + 2, "texture 0 filter at 0,0 1280x720 blend 2");
        // Must hold before the next line steps back from the end of the log, which would otherwise
        // start before its beginning.
        ASSERT_GE(device.log.size(), tail.size());
        EXPECT_EQ(std::vector<std::string>(device.log.end() - static_cast<long>(tail.size()), device.log.end()), tail)
            << "frame " << n;
        ++n;
    }
}

} // namespace
