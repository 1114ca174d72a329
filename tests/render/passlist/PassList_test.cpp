/*
 * Runs frames through OTGManager and checks which tables draw, in what order, into which target
 * and in what state. A test sets the flag words and callbacks that switch passes on, enters items,
 * flips and draws, then compares the item records, the device's calls, the backend's log or the
 * pixels. The tone ring and the skip switch outlast a single test, so tests work from the ring's
 * present position, and those that change the skips leave them on. The last two tests step the
 * afterimage state machine without the pass list.
 */
#include "PassListFixture.h"

#include "hw/debug/HwDebug.h"
#include "render/Afterimage.h"

#include <algorithm>

namespace passlist_test {
namespace {

// These three are bits of flag word 14; the tests store whole words, so a bit that is not named in
// a store is cleared by it.
constexpr std::uint32_t kShadowMaskFlag = 0x8000;
constexpr std::uint32_t kNoShadowFlag = 0x40;
constexpr std::uint32_t kNoToneFlag = 0x20000000;

TEST_F(PassListTest, WithNoItemsTheFrameShowsTheSceneClearedWithTheClearColour)
{
    // A colour unlike the device's default, so the pixel below shows that the frame used this
    // value.
    device.clearColour = 0xFF102030;
    OTGManager::Update();
    OTGManager::Draw();
    EXPECT_EQ(Pixel0(device.scene.GetTexture(0)), 0xFF102030u);
    const std::vector<std::string> toScreen = device.CallsStartingWith("texture scene");
    ASSERT_EQ(toScreen.size(), 1u);
    EXPECT_EQ(toScreen[0], "texture scene -> back buffer 64x32 blend0 alpha1");
    const std::vector<std::string> targets = LogLinesStartingWith("target 0");
    // The last binding of colour slot 0 has to be the back buffer, so the frame ends there and not
    // on one of the textures.
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back().rfind("target 0 \"back buffer\"", 0), 0u) << targets.back();
    // The whole list is compared, so a shadow begun without a request would fail here too.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"flip effects", "flip layouts"}));
}

TEST_F(PassListTest, TablesDrawInPassOrder)
{
    // The ids equal the table numbers, so the recorded order reads directly as the order of the
    // tables.
    const int numbers[] = {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125};
    std::vector<cPassItem> items;
    for (int n : numbers)
        items.emplace_back(&seen, &device, n);
    // The items are entered in a second loop because emplace_back may move the earlier ones; their
    // addresses are fixed only once the vector is full.
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(OTGManager::Entry(&items[i], numbers[i], 0), 1);
    OTGManager::Update();
    OTGManager::Draw();
    // Sixteen items give 21 draws: 111 draws three times (depth pass, prepass, colour), 110, 112
    // and 113 twice, the others once.
    const std::vector<int> expected = {110, 111, 113,           // depth pass
                                       122,                     // UI-space items
                                       111, 112,                // depth prepass
                                       110, 111, 116,           // colour, 3D overlay
                                       112, 113, 114, 115,      // after depth, extra, after copy, sorted
                                       117, 118, 119,           // post, filters, fades
                                       120, 121, 123, 124, 125}; // movie, UI, text, debug 2D
    EXPECT_EQ(SeenIds(), expected);
    EXPECT_EQ(seen.back().target, "back buffer");
}

struct cFilterCase {
    std::uint32_t flags;
    // The filter draw mode at each draw of the item, in order.
    std::vector<int> modes;
};

TEST_F(PassListTest, ScreenFilterTableDrawsInsideTheModelPassOnlyWithTheShadowMaskFlag)
{
    // Mode 0 is the ordinary draw and comes last. The mask flag puts the modes 1 and 2 before it,
    // and the no-shadow flag takes mode 2 out again.
    const cFilterCase cases[] = {
        {0, {0}},
        {kShadowMaskFlag, {1, 2, 0}},
        {kShadowMaskFlag | kNoShadowFlag, {1, 0}},
    };
    cPassItem filter(&seen, &device, 1);
    for (const cFilterCase& c : cases) {
        GameFlags::Store(14, c.flags);
        seen.clear();
        EnterAndDraw({{&filter, 118}});
        std::vector<int> modes;
        for (const cSeen& s : seen)
            modes.push_back(s.drawMode);
        EXPECT_EQ(modes, c.modes) << std::hex << c.flags;
        // The mode has to be back at 0 after the frame, or draws that follow would run in a mask
        // mode.
        EXPECT_EQ(services.filterDrawMode, 0);
    }
}

TEST_F(PassListTest, OnlyRequestedCubeGroupsDrawAndEachRequestIsServedOnce)
{
    // Cube 0 is in group 0 (not requested), cube 4 in group 1.
    cPassItem cube0(&seen, &device, 0), cube4face3(&seen, &device, 43);
    // The low bits 0x5 are there to show that serving the request leaves them alone. Group 1
    // covers cubes 4 to 7, so the weight set next belongs to cube 4.
    services.cubes[1].flags = cCubeMapRequest::kRenderRequest | 0x5;
    services.cubes[1].cubes[0].weight = 0.25f;
    // A cube table is numbered 6 * cube + face, so cube 4 with face 3 is table 27.
    EnterAndDraw({{&cube0, 0}, {&cube4face3, 6 * 4 + 3}});
    EXPECT_EQ(SeenIds(), std::vector<int>{43});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "cube4");
    EXPECT_EQ(services.cubes[1].flags, 0x5u) << "the request bit is cleared, nothing else";
    const std::vector<std::string> blends = device.CallsStartingWith("cube-blend");
    ASSERT_EQ(blends.size(), 24u) << "four cubes of six faces";
    // The blends run face by face within a cube, so entry 3 is face 3 of cube 4, and its rate is
    // the weight of 0.25 set above.
    EXPECT_EQ(blends[3], "cube-blend face3 rate0.250000 -> cube4 8");
    // The six faces use the views 8 to 13. The search ignores order, as other passes upload views
    // too.
    for (int f = 0; f < 6; ++f)
        EXPECT_NE(std::find(device.uploads.begin(), device.uploads.end(), 8 + f), device.uploads.end()) << f;

    seen.clear();
    device.calls.clear();
    // The items are entered again, so an empty result comes from the cleared request bit and not
    // from empty tables.
    EnterAndDraw({{&cube0, 0}, {&cube4face3, 6 * 4 + 3}});
    EXPECT_TRUE(seen.empty()) << "not requested again";
    EXPECT_TRUE(device.CallsStartingWith("cube-blend").empty());
}

TEST_F(PassListTest, TheDepthPassDrawsIntoTwoTargetsAtOnce)
{
    cPassItem opaque(&seen, &device, 110);
    EnterAndDraw({{&opaque, 110}});
    // Table 110 draws in the depth pass and again in the colour pass; the count guards the two
    // indexes below.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "sceneDepth");
    EXPECT_EQ(seen[0].depthPass, 1);
    EXPECT_EQ(seen[1].target, "scene") << "then the colour pass";
    EXPECT_EQ(seen[1].depthPass, 0);
    // Taken once, so that the iterators below belong to the same list.
    const std::vector<std::string> log = backend().Log();
    const auto isTarget = [](const std::string& l) { return l.rfind("target ", 0) == 0; };
    const auto depth = std::find_if(log.begin(), log.end(),
                                    [](const std::string& l) { return l.rfind("target 0 \"sceneDepth\"", 0) == 0; });
    ASSERT_NE(depth, log.end());
    // The search begins after the binding of slot 0 and takes the next binding of any slot, so
    // another target bound between the two would fail the test.
    const auto next = std::find_if(depth + 1, log.end(), isTarget);
    ASSERT_NE(next, log.end());
    EXPECT_EQ(next->rfind("target 1 \"sceneInfo\"", 0), 0u) << *next;
}

TEST_F(PassListTest, TheDepthPrepassDrawsTheOpaqueColourTableWithoutColourWrites)
{
    cPassItem opaque(&seen, &device, 111);
    EnterAndDraw({{&opaque, 111}});
    // Depth pass, prepass, colour pass.
    ASSERT_EQ(seen.size(), 3u);
    // The three draws come from a single entry. The flags tell them apart: depthPass marks the
    // first, zPrepass the second, and the third is the colour draw.
    EXPECT_EQ(seen[0].depthPass, 1);
    EXPECT_EQ(seen[1].zPrepass, 1);
    EXPECT_EQ(seen[2].zPrepass, 0);
    EXPECT_EQ(seen[2].target, "scene");
}

TEST_F(PassListTest, TheMirrorDrawsInClipPlaneModeIntoItsSizedTarget)
{
    cPassItem mirrored(&seen, &device, 106);
    services.mirror.enabled = 1;
    // The size index picks the target: 1 is the 32 x 16 mirror.
    services.mirror.sizeIndex = 1;
    services.mirror.normal = {0.0f, 1.0f, 0.0f, 0.0f};
    EnterAndDraw({{&mirrored, 106}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "mirror1");
    EXPECT_EQ(seen[0].mirrorClip, 1);
    // The clip word is shared state, so it has to be 0 again after the pass or later draws would
    // be clipped as well.
    EXPECT_EQ(FramePassWords().mirrorClipActive, 0);

    // Collects the debug output from here on, because the bad index is reported there with a
    // message that says "out of range".
    Hw::cDebugCapture capture;
    // The first index past the mirror targets. The item is still entered, so the empty record
    // shows that the pass was left out.
    services.mirror.sizeIndex = 3;
    seen.clear();
    EnterAndDraw({{&mirrored, 106}});
    EXPECT_TRUE(seen.empty()) << "a size index outside the targets draws nothing";
    EXPECT_TRUE(capture.Contains("範囲外"));
}

TEST_F(PassListTest, TheToneValueIsReadBackIntoTheNextRingSlotEachFrame)
{
    device.toneColour = 0xFF00FF00;
    // The ring carries on from wherever earlier frames of this process left it.
    const int start = OTGManager::ToneIndex();
    for (int frame = 1; frame <= 5; ++frame) {
        // Cleared in each round so that the counts of one below stand for this frame alone.
        backend().ClearLog();
        device.calls.clear();
        OTGManager::Update();
        OTGManager::Draw();
        // Each frame moves the ring one slot on. From a start of 2 the slots are 3, 0, 1, 2, 3.
        const int slot = (start + frame) % 4;
        EXPECT_EQ(OTGManager::ToneIndex(), slot);
        EXPECT_EQ(device.CallsStartingWith("filter2").size(), 1u);
        EXPECT_EQ(device.CallsStartingWith("filter2")[0], "filter2 screenCopy -> tone 1x1 blend0 alpha1");
        const std::vector<std::string> reads = LogLinesStartingWith("read-back");
        ASSERT_EQ(reads.size(), 1u) << frame;
        EXPECT_EQ(reads[0], "read-back \"tone\" -> \"readback" + std::to_string(slot) + "\"");
    }
    // Five frames fill the four slots whatever the start was, so slot 1 holds the tone colour by
    // now.
    EXPECT_EQ(Pixel0(device.readback[1].view.GetTexture(0)), 0xFF00FF00u);

    GameFlags::Store(14, kNoToneFlag);
    backend().ClearLog();
    OTGManager::Draw();
    // The index stays where the fifth frame left it, and with it the slot that is read next.
    EXPECT_EQ(OTGManager::ToneIndex(), (start + 5) % 4) << "the flag stops the measurement";
    EXPECT_TRUE(LogLinesStartingWith("read-back").empty());
}

// Writes one pixel of the first row in the byte order blue, green, red, alpha. The pitch is not
// used, so the index has to be below the width of the texture.
void WritePixel(Hw::cLockableTexture& texture, int index, std::uint8_t b, std::uint8_t g, std::uint8_t r)
{
    void* bits = nullptr;
    std::int32_t pitch = 0;
    ASSERT_EQ(texture.LockWrite(0, &bits, &pitch), 1);
    auto* p = static_cast<std::uint8_t*>(bits) + index * 4;
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = 0xFF;
    texture.Unlock(0);
}

TEST_F(PassListTest, ToneLuminanceReadsTheSlotOneBehindTheRingIndex)
{
    GameFlags::Store(14, 0);
    // Draws up to ring index 2 (the ring runs on from earlier tests in the
    // process): the slot read is 1.
    for (int draws = 0; draws < 2 || (OTGManager::ToneIndex() != 2 && draws < 6); ++draws)
        OTGManager::Draw();
    ASSERT_EQ(OTGManager::ToneIndex(), 2);
    // The other slots are made black, so a read from the wrong slot gives 0 and not the expected
    // value.
    for (int slot = 0; slot < 4; ++slot)
        WritePixel(device.readback[slot], 0, 0, 0, 0);
    WritePixel(device.readback[1], 0, 10, 20, 100);
    float lum = -1.0f;
    ASSERT_TRUE(OTGManager::ReadToneSample(&lum));
    // 29.8912 + 11.7322 + 1.1448, about 42.768. Half of that, about 21.384, reaches the eye
    // adaptation below.
    const float expected = 0.298912f * 100 + 0.586611f * 20 + 0.114478f * 10;
    EXPECT_FLOAT_EQ(lum, expected);
    OTGManager::ReadToneLuminance();
    EXPECT_FLOAT_EQ(services.adaptedLum, expected * 0.5f) << "times the oldest HDR scale";

    device.quadsReady = false;
    EXPECT_FALSE(OTGManager::ReadToneSample(&lum)) << "nothing before the screen quads exist";
    // Set back so that the last refusal comes from the flag alone.
    device.quadsReady = true;
    GameFlags::Store(14, kNoToneFlag);
    // With the measurement switched off there is no sample either, although the slot still holds
    // the pixel written above.
    EXPECT_FALSE(OTGManager::ReadToneSample(&lum));
}

TEST_F(PassListTest, GammaRampIsSentOnlyWhenTheOffsetChanges)
{
    services.gammaOffset = 0.5f;
    OTGManager::Draw();
    EXPECT_EQ(OTGManager::GammaCached(), 32767);
    D3DGAMMARAMP ramp{};
    Hw::GetGammaRamp(&ramp);
    EXPECT_EQ(ramp.red[0], 32767);
    // 32767 + 128 * 256 is exactly 65535, the top of the range.
    EXPECT_EQ(ramp.green[128], 65535);

    // An all-zero ramp is set behind the cache's back. If the next draw sent the ramp again,
    // blue[200] would read 65535 and not 0.
    D3DGAMMARAMP marker{};
    Hw::SetGammaRamp(&marker);
    OTGManager::Draw();
    Hw::GetGammaRamp(&ramp);
    EXPECT_EQ(ramp.blue[200], 0) << "the same offset is not sent again";

    services.gammaOffset = 0.0f;
    OTGManager::Draw();
    Hw::GetGammaRamp(&ramp);
    EXPECT_EQ(ramp.blue[200], 200 * 256);
}

TEST_F(PassListTest, AfterimageBlendsTheOtherTargetOverTheScreenWhileActive)
{
    // This bit of word 14 asks for the afterimage. The first frame with it creates the second
    // target and blends nothing yet.
    GameFlags::Store(14, 0x8);
    OTGManager::Draw(); // creation
    EXPECT_TRUE(device.prevScreenAlt.IsBound());
    EXPECT_TRUE(device.CallsStartingWith("copy-no-alpha").empty());
    device.calls.clear();
    OTGManager::Draw(); // active, the roles swapped
    // Once active, the frame blends the target captured last over the scene and captures the new
    // scene into the other one, so a target is never read and written in the same frame.
    EXPECT_EQ(device.CallsStartingWith("copy-no-alpha"),
              std::vector<std::string>{"copy-no-alpha prevScreen -> scene 64x32 blend1 alpha0"});
    const auto copies = device.CallsStartingWith("copy scene -> prevScreenAlt");
    EXPECT_EQ(copies, std::vector<std::string>{"copy scene -> prevScreenAlt restore1"});

    // Asks for the screen to be held. The flag for the afterimage is still set, so the missing
    // blend is the work of this word.
    FramePassWords().captureScreen = 1;
    device.calls.clear();
    OTGManager::Draw();
    EXPECT_TRUE(device.CallsStartingWith("copy-no-alpha").empty()) << "the freeze keeps the capture";
    // The prefix would match a copy to prevScreenAlt as well; comparing the full text shows that
    // the back buffer went to prevScreen alone.
    EXPECT_EQ(device.CallsStartingWith("copy back buffer -> prevScreen"),
              std::vector<std::string>{"copy back buffer -> prevScreen restore1"});
    // The word belongs to the process, not to the fixture, so the test puts it back itself.
    FramePassWords().captureScreen = 0;
}

TEST_F(PassListTest, SuspendedDrawShowsTheCapturedScreenAndTheLoadingTable)
{
    // Both tables draw in a normal frame. While suspended, 125 still draws and 121 does not.
    cPassItem loading(&seen, &device, 125), ui(&seen, &device, 121);
    ASSERT_EQ(OTGManager::Entry(&loading, 125, 0), 1);
    ASSERT_EQ(OTGManager::Entry(&ui, 121, 0), 1);
    // The flip makes the entries current before the suspension begins.
    OTGManager::Update();
    OTGManager::EnterSuspend();
    OTGManager::DrawSuspended();
    EXPECT_EQ(SeenIds(), std::vector<int>{125});
    // The full list is compared: one copy of the back buffer and one quad that shows it again,
    // with no other recorded device call.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"copy back buffer -> prevScreen restore1",
                                                      "texture prevScreen -> back buffer 64x32 blend0 alpha1"}));
}

TEST_F(PassListTest, SsaoRunsOnlyWithALevel)
{
    // The level is 0 here, which is the device's default.
    OTGManager::Draw();
    EXPECT_TRUE(device.CallsStartingWith("ssao").empty());
    device.ssaoLevel = 2;
    // The item gives the depth pass something to hold. With the skips on, occlusion over an empty
    // depth pass is left out even when a level is set.
    cPassItem opaque(&seen, &device, 110);
    EnterAndDraw({{&opaque, 110}});
    EXPECT_EQ(device.CallsStartingWith("ssao"), std::vector<std::string>{"ssao scene -> ssao 64x32 blend0 alpha0"});
    // The occlusion is computed into its own target first and then laid over the scene by a second
    // quad.
    EXPECT_EQ(device.CallsStartingWith("texture ssao"),
              std::vector<std::string>{"texture ssao -> scene 64x32 blend0 alpha0"});
}

// Passes whose inputs are neutral are left out with the skips on, and only
// then: over an empty depth pass the occlusion, the colour clears of depth
// targets that still hold theirs, the afterimage capture while it is off.
TEST_F(PassListTest, PassesWithNeutralInputsAreSkippedOnlyThen)
{
    device.ssaoLevel = 1;
    // One frame with the skips on or off and, if given, one item in table 111. The records are
    // cleared first, so the checks see this frame alone.
    const auto frame = [this](bool skips, cPassItem* depthItem) {
        OTGManager::SetPassSkips(skips);
        device.calls.clear();
        backend().ClearLog();
        if (depthItem != nullptr) {
            ASSERT_EQ(OTGManager::Entry(depthItem, 111, 0), 1);
        }
        OTGManager::Update();
        OTGManager::Draw();
    };
    // Counts the clears that include colour. A clear of depth and stencil alone does not have
    // "target" in its line.
    const auto colourClears = [this] {
        int n = 0;
        for (const std::string& line : backend().Log())
            n += line.rfind("clear", 0) == 0 && line.find("target") != std::string::npos ? 1 : 0;
        return n;
    };
    cPassItem opaque(&seen, &device, 111);
    struct cCase {
        bool skips;
        bool drawn;
        bool ssao;
        bool capture;
    };
    // Frame 1 clears the depth targets; from frame 2 on they hold the clear.
    frame(true, nullptr);
    const int clearsFirst = colourClears();
    // The second case turns the skips off, so both passes run although their inputs are neutral.
    // The third draws an item, which brings the occlusion back, while the capture stays out
    // because the afterimage is off.
    const cCase cases[] = {
        {true, false, false, false},
        {false, false, true, true},
        {true, true, true, false},
        {true, false, false, false},
    };
    int clearsSkipped = 0;
    for (const cCase& c : cases) {
        frame(c.skips, c.drawn ? &opaque : nullptr);
        EXPECT_EQ(!device.CallsStartingWith("ssao").empty(), c.ssao) << c.skips << c.drawn;
        EXPECT_EQ(!device.CallsStartingWith("copy scene -> prevScreen").empty(), c.capture) << c.skips << c.drawn;
        // Overwritten in each round, so the check after the loop is about the last case. That
        // frame draws nothing itself but follows one that did, and so has to clear the depth
        // targets again.
        clearsSkipped = clearsFirst - colourClears();
    }
    // After a frame that drew into them, the depth targets are cleared again.
    EXPECT_EQ(clearsSkipped, 0) << "the last frame follows a drawn one";
    // The frame before this one cleared the depth targets and drew nothing into them, so their
    // clears can be left out again.
    frame(true, nullptr);
    EXPECT_EQ(clearsFirst - colourClears(), 2) << "the two colour clears of the depth pass";
    OTGManager::SetPassSkips(true);
}

// An item of the opaque table that, in the depth pass, writes a colour into
// a box of every bound target (as a mesh draws into depth and information).
class cDepthBox final : public cDrawItem {
public:
    void Draw() override
    {
        // Table 110 draws in the colour pass as well. The check keeps the box out of the scene
        // there, so the scene comparison is not disturbed by it.
        if (OTGManager::PassFlags().depthPassActive != 0)
            Hw::ClearRect(8, 4, 16, 8, 0x80402010, 1.0f, 0, 1);
    }
};

// Returns the top level row by row, so pixel (x, y) is at y * width + x. A texture that cannot be
// read gives an empty list.
std::vector<std::uint32_t> Pixels(cTargetTexture& target)
{
    std::vector<std::uint32_t> pixels;
    auto* texture = static_cast<IDirect3DTexture9*>(target.GetTexture(0));
    IDirect3DSurface9* surface = nullptr;
    if (texture == nullptr || FAILED(texture->GetSurfaceLevel(0, &surface)))
        return pixels;
    for (UINT y = 0; y < surface->Height(); ++y) {
        // Rows are stepped by the pitch, which may be larger than the width times four bytes.
        const std::uint8_t* row = surface->Bits() + y * surface->Pitch();
        for (UINT x = 0; x < surface->Width(); ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + x * sizeof(p), sizeof(p));
            pixels.push_back(p);
        }
    }
    surface->Release();
    return pixels;
}

// Sets each pixel of the top level without going through the device, so the fill leaves no clear
// in the log. A missing texture is passed over.
void Fill(cTargetTexture& target, std::uint32_t value)
{
    auto* texture = static_cast<IDirect3DTexture9*>(target.GetTexture(0));
    IDirect3DSurface9* surface = nullptr;
    if (texture == nullptr || FAILED(texture->GetSurfaceLevel(0, &surface)))
        return;
    for (UINT y = 0; y < surface->Height(); ++y)
        for (UINT x = 0; x < surface->Width(); ++x)
            std::memcpy(surface->Bits() + y * surface->Pitch() + x * sizeof(value), &value, sizeof(value));
    surface->Release();
}

// With a clear colour of 0 the information target's own clear leaves it at
// 0, so the colour clear of the pair covers the depth target alone (before
// the information target is bound beside it); the targets and the scene
// end the same with the skips on and off, whatever the clear colour.
TEST_F(PassListTest, TheDepthPairsColourClearLeavesOutATargetThatAlreadyHoldsZero)
{
    cDepthBox box;
    struct cResult {
        std::vector<std::uint32_t> info, depth, scene;
        bool pairClearBeforeInfo = false;
    };
    const auto frame = [&](D3DCOLOR clearColour, bool skips) {
        device.clearColour = clearColour;
        OTGManager::SetPassSkips(skips);
        // The pattern differs from the clear colours used below, so pixels that no clear or draw
        // reached would show up.
        for (cTargetTexture* t : {&device.sceneInfo, &device.sceneDepth, &device.scene})
            Fill(*t, 0x5A5A5A5A);
        backend().ClearLog();
        // EXPECT, because the lambda returns a value and ASSERT needs a function that returns
        // nothing.
        EXPECT_EQ(OTGManager::Entry(&box, 110, 0), 1);
        OTGManager::Update();
        OTGManager::Draw();
        cResult r;
        r.info = Pixels(device.sceneInfo);
        r.depth = Pixels(device.sceneDepth);
        r.scene = Pixels(device.scene);
        const std::vector<std::string> log = backend().Log();
        const auto depth = std::find_if(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("target 0 \"sceneDepth\"", 0) == 0;
        });
        // The searches for the clear and for the second binding both begin where the depth target
        // is bound, so earlier passes do not count.
        const auto clear = std::find_if(depth, log.end(), [](const std::string& l) {
            return l.rfind("clear target", 0) == 0;
        });
        const auto info = std::find_if(depth, log.end(), [](const std::string& l) {
            return l.rfind("target 1 \"sceneInfo\"", 0) == 0;
        });
        // Compares positions in the log. If no colour clear is found, its iterator is the end of
        // the log and the result is false.
        r.pairClearBeforeInfo = clear < info;
        return r;
    };
    struct cCase {
        D3DCOLOR clearColour;
        bool leftOut;
    };
    // The whole value has to be 0, alpha included: 0xFF000000 is black but opaque, and 0x00204060
    // has no alpha but does have colour. In both cases the pair is cleared together.
    const cCase cases[] = {{0x00000000, true}, {0xFF000000, false}, {0x00204060, false}};
    for (const cCase& c : cases) {
        // The frame without skips gives the reference images, and the frame with them has to match
        // these pixel for pixel.
        const cResult without = frame(c.clearColour, false);
        const cResult with = frame(c.clearColour, true);
        EXPECT_FALSE(without.pairClearBeforeInfo) << std::hex << c.clearColour;
        EXPECT_EQ(with.pairClearBeforeInfo, c.leftOut) << std::hex << c.clearColour;
        EXPECT_EQ(with.info, without.info) << std::hex << c.clearColour;
        EXPECT_EQ(with.depth, without.depth) << std::hex << c.clearColour;
        EXPECT_EQ(with.scene, without.scene) << std::hex << c.clearColour;
        // Guards the fixed indexes below against an empty list.
        ASSERT_EQ(with.info.size(), static_cast<std::size_t>(kWidth * kHeight));
        EXPECT_EQ(with.info[0], 0u) << "the pair ends cleared to 0";
        EXPECT_EQ(with.depth[0], 0u);
        // Index 5 * 64 + 9 is the pixel (9, 5), just inside the box that begins at (8, 4).
        EXPECT_EQ(with.info[5 * kWidth + 9], 0x80402010u) << "the item drew into the information target";
    }
    device.clearColour = 0xFF000000;
    OTGManager::SetPassSkips(true);
}

// What the screen filter table's items are told of the scene: it holds its
// clear only while no table or pass before them has drawn into it.
class cSceneProbe final : public cDrawItem {
public:
    void Draw() override { clear.push_back(OTGManager::SceneHoldsClear()); }
    // One answer for each draw of the probe, since the mask passes can draw table 118 several
    // times in a frame.
    std::vector<bool> clear;
};

TEST_F(PassListTest, TheScreenFilterKnowsWhetherTheSceneStillHoldsItsClear)
{
    struct cCase {
        int number; // a table with an item, -1: none
        bool skips;
        std::uint32_t word14;
        bool clear;
    };
    // With the skips off the scene is never reported as clear. The tables from 110 to 117 and 122
    // draw before the filter and spoil the clear; 119 and 121 come after it and do not.
    const cCase cases[] = {
        {-1, true, 0, true},
        {-1, false, 0, false},
        {-1, true, kShadowMaskFlag, false}, // the mask passes draw into the scene
        {110, true, 0, false}, {111, true, 0, false}, {112, true, 0, false}, {113, true, 0, false},
        {114, true, 0, false}, {115, true, 0, false}, {116, true, 0, false}, {117, true, 0, false},
        {122, true, 0, false},
        {119, true, 0, true}, {121, true, 0, true}, // fades and UI draw after the filter
    };
    for (const cCase& c : cases) {
        GameFlags::Store(14, c.word14);
        OTGManager::SetPassSkips(c.skips);
        cSceneProbe probe;
        cPassItem item(&seen, &device, c.number);
        ASSERT_EQ(OTGManager::Entry(&probe, 118, 0), 1);
        if (c.number >= 0) {
            ASSERT_EQ(OTGManager::Entry(&item, c.number, 0), 1);
        }
        OTGManager::Update();
        OTGManager::Draw();
        ASSERT_FALSE(probe.clear.empty());
        // The last answer counts, as it comes from the ordinary filter draw after any mask passes.
        EXPECT_EQ(probe.clear.back(), c.clear) << c.number << " skips " << c.skips << std::hex << " " << c.word14;
        // Once the frame is over the answer has to be false, so code outside it cannot rely on an
        // old state.
        EXPECT_FALSE(OTGManager::SceneHoldsClear()) << "only inside the walk";
    }
    GameFlags::Store(14, 0);
    OTGManager::SetPassSkips(true);
}

TEST_F(PassListTest, WithoutAPassDeviceTheOnScreenTablesStillDraw)
{
    OTGManager::SetPassDevice(nullptr);
    // Table 96 belongs to effect layer 0, which needs a target from the device, while 121 is drawn
    // to the back buffer. The fixture's device is still passed in, but only to name targets for
    // the records.
    cPassItem ui(&seen, &device, 121), layer(&seen, &device, 96);
    EnterAndDraw({{&ui, 121}, {&layer, 96}});
    EXPECT_EQ(SeenIds(), std::vector<int>{121});
}

struct cBlurCase {
    std::uint32_t word14;
    std::uint32_t word2;
    int sourceRequestCopy;
    std::vector<std::string> blurs;
    int sourceDraws; // draws of table 109
};

TEST_F(PassListTest, ScreenSourceAndMotionBlurFollowTheirRequests)
{
    // Static, so that the callback can read it without a capture while the loop changes it.
    static int copyRequest = 0;
    cRenderPassServices s = TestServices();
    s.sourceRequestCopy = [] { return copyRequest; };
    OTGManager::SetPassServices(s);
    // Bit 0x400 of word 14 asks for the blur, and bit 0x8 of word 2 holds it back. The copy
    // request gives the variant instead, with blend 1, and is not held back by that bit.
    const cBlurCase cases[] = {
        {0, 0, 0, {}, 0},
        {0x400, 0, 0, {"blur sourceDepth -> scene 64x32 blend0 alpha0"}, 2},
        {0x400, 0x8, 0, {}, 0},
        {0, 0, 1, {"blur-variant sourceDepth -> scene 64x32 blend1 alpha0"}, 2},
        {0x400, 0x8, 1, {"blur-variant sourceDepth -> scene 64x32 blend1 alpha0"}, 2},
    };
    cPassItem source(&seen, &device, 109);
    for (const cBlurCase& c : cases) {
        GameFlags::Store(14, c.word14);
        GameFlags::Store(2, c.word2);
        copyRequest = c.sourceRequestCopy;
        seen.clear();
        device.calls.clear();
        EnterAndDraw({{&source, 109}});
        // The prefix finds both the plain blur and the variant, so the comparison also shows that
        // the other kind did not run.
        std::vector<std::string> blurs = device.CallsStartingWith("blur");
        EXPECT_EQ(blurs, c.blurs) << std::hex << c.word14 << " " << c.word2 << " " << c.sourceRequestCopy;
        ASSERT_EQ(static_cast<int>(seen.size()), c.sourceDraws);
        // A blur needs the source twice: first as colour, then as depth with the depth flag set.
        // The scene is copied once for it to read.
        if (c.sourceDraws == 2) {
            EXPECT_EQ(seen[0].target, "source");
            EXPECT_EQ(seen[0].depthPass, 0);
            EXPECT_EQ(seen[1].target, "sourceDepth");
            EXPECT_EQ(seen[1].depthPass, 1);
            EXPECT_EQ(device.CallsStartingWith("copy scene -> screenCopyA").size(), 1u);
        }
    }
}

TEST_F(PassListTest, EffectLayersDrawIntoTheirOwnTargetsWithTheirView)
{
    cRenderPassServices s = TestServices();
    // Layers 2 and 5 are active. Layer 3 gets an item as well, and its absence from the records
    // shows that an inactive layer is left out.
    s.effectLayerActive = [](int layer) { return layer == 2 || layer == 5 ? 1 : 0; };
    s.effectLayerWantsFloat = [](int layer) { return layer == 5 ? 1 : 0; };
    s.effectLayerUsesSceneCamera = [](int layer) { return layer == 5 ? 1 : 0; };
    OTGManager::SetPassServices(s);
    cPassItem layer2(&seen, &device, 2), layer5(&seen, &device, 5), layer3(&seen, &device, 3);
    // The table of a layer is 96 plus its number, while the ids here are the plain layer numbers.
    EnterAndDraw({{&layer2, 98}, {&layer5, 101}, {&layer3, 99}});
    ASSERT_EQ(SeenIds(), (std::vector<int>{2, 5}));
    EXPECT_EQ(seen[0].target, "layer2");
    // The wish for a float target sends layer 5 to the other array under the same index.
    EXPECT_EQ(seen[1].target, "layerFloat5");
    // Views uploaded before the layers: first pass sets none, cubes none.
    EXPECT_NE(std::find(device.uploads.begin(), device.uploads.end(), 3), device.uploads.end());
}

TEST_F(PassListTest, ShadowCastersDrawBetweenBeginAndEndOfTheShadow)
{
    services.shadowActive = 1;
    cPassItem caster(&seen, &device, 107), receiver(&seen, &device, 108);
    EnterAndDraw({{&caster, 107}, {&receiver, 108}});
    EXPECT_EQ(SeenIds(), (std::vector<int>{107, 108}));
    // The begin and end calls come ahead of the two flip calls that a frame also records in this
    // list.
    EXPECT_EQ(services.calls.front(), "begin shadow");
    EXPECT_EQ(services.calls[1], "end shadow");

    // The shadow service still answers 1, so it is the flag that keeps both tables from drawing.
    GameFlags::Store(14, kNoShadowFlag);
    seen.clear();
    EnterAndDraw({{&caster, 107}, {&receiver, 108}});
    EXPECT_TRUE(seen.empty()) << "the flag turns the shadow off";
}

// The afterimage state machine on its own.
class AfterimageTest : public ::testing::Test {
protected:
    graphic_test::cGraphicFixture graphic{kWidth, kHeight};
    // `alternate` is left uncreated, because creating and releasing it is part of what the state
    // machine does.
    cTargetTexture primary, alternate;
    cAfterimage a;

    void SetUp() override { ASSERT_EQ(primary.Create(kWidth, kHeight, 0, 0, 0, 0), 1); }
    void TearDown() override
    {
        primary.ReleaseAll();
        alternate.ReleaseAll();
    }
    // One step stands for one frame.
    void Step(bool requested) { a.Update(requested, &primary, &alternate, kWidth, kHeight); }
};

TEST_F(AfterimageTest, StartsOverTwoFramesAlternatesAndReleasesAfterTheCoolDown)
{
    Step(true);
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(alternate.IsBound()) << "frame 1 creates the second target";
    // The capture goes to the primary, the alternate, the primary and the alternate over these
    // four steps. While active, the blend source is the target that the capture does not use.
    EXPECT_EQ(a.CaptureTarget(), &primary);
    Step(true);
    ASSERT_TRUE(a.Active()) << "frame 2 starts";
    EXPECT_EQ(a.CaptureTarget(), &alternate);
    EXPECT_EQ(a.BlendSource(), &primary);
    Step(true);
    EXPECT_EQ(a.CaptureTarget(), &primary);
    EXPECT_EQ(a.BlendSource(), &alternate);
    Step(true);
    EXPECT_EQ(a.CaptureTarget(), &alternate);

    Step(false);
    EXPECT_FALSE(a.Active());
    // Stopping an active afterimage starts a count of three frames in which the second target is
    // kept.
    EXPECT_EQ(a.CoolDown(), 3);
    EXPECT_EQ(a.CaptureTarget(), &primary);
    for (int frame = 0; frame < 3; ++frame) {
        // The request falls on the middle frame of the three; it neither restarts the afterimage
        // nor lengthens the count.
        Step(frame == 1); // requests during the cool-down are ignored
        EXPECT_FALSE(a.Active());
        EXPECT_TRUE(alternate.IsBound()) << frame;
    }
    EXPECT_EQ(a.CoolDown(), 0);
    // The count reached 0 in the step before, and the target goes in this one.
    Step(false);
    EXPECT_FALSE(alternate.IsBound()) << "released one frame after the cool-down";
}

TEST_F(AfterimageTest, AStartThatNeverBecameActiveCreatesItsTargetAgain)
{
    Step(true);
    // The request ends before the second frame, so there is no cool-down and the target is
    // released at once.
    Step(false);
    EXPECT_FALSE(alternate.IsBound());
    EXPECT_FALSE(a.Starting());
    // The start runs from the beginning again: this step creates the target and the next one makes
    // it active.
    Step(true);
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(alternate.IsBound());
    Step(true);
    EXPECT_TRUE(a.Active());
}

} // namespace
} // namespace passlist_test
