/*
 * Runs the screen filter against a recording graphics backend and compares the passes it draws
 * with written-out lists. The fixture starts graphics and the ordering tables, Start feeds a core
 * pack to ScreenFilter, and NameEverything labels textures and shaders so that log lines can be
 * read by name. DrawFrame then pushes one frame from the filter manager through the ordering
 * table, and Trace or Updates turns the backend's log into short strings. Naming has to follow
 * Start, because it asserts that the shaders and tone map textures exist.
 */
#include "../graphic/GraphicStartupFixture.h"

#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "hw/debug/HwDebug.h"
#include "fixtures/WtbWriter.h"
#include "hw/memory/HwHeap.h"
#include "platform/gpu/GpuFixtures.h"
#include "render/FilterPassDevice.h"
#include "render/OTGManager.h"
#include "render/ScreenFilter.h"
#include "render/ScreenQuad.h"
#include "render/ScreenShaders.h"
#include "render/ToneMapTexture.h"
#include "render/cOrderingTable.h"
#include "render/filter/cFilterManager.h"

#include <map>
#include <string>
#include <vector>

namespace {

fixtures::Bytes ColourTableBank(std::uint32_t width, std::uint32_t height)
{
    gpu_test::cDdsSpec spec;
    spec.width = width;
    spec.height = height;
    fixtures::WtbWriter bank({{gpu_test::WriteDds(spec), kWtbFlagOneLevel}});
    return bank.bytes;
}

// Builds a core pack whose first member is unrelated, so the colour table has to be found by its
// name and not by its position. A null table gives a pack without that member.
fixtures::Bytes CorePack(const fixtures::Bytes* colourTable)
{
    std::vector<fixtures::DatMember> members;
    members.push_back({"other.bin", "bin", fixtures::Bytes(64, 7)});
    if (colourTable != nullptr)
        members.push_back({ScreenFilter::kColourTableName, "wtb", *colourTable});
    return fixtures::BuildDat(members);
}

// Labels the texture and its top level surface alike, since draws report textures while copies and
// targets report surfaces. Level0Surface hands over a reference that is released here. A failed
// assertion leaves only this helper, and the calling test runs on.
void Name(IDirect3DBaseTexture9* texture, const std::string& name)
{
    ASSERT_NE(texture, nullptr) << name;
    texture->SetDebugName(name.c_str());
    if (IDirect3DSurface9* level = Level0Surface(texture)) {
        level->SetDebugName(name.c_str());
        level->Release();
    }
}

void Name(cTargetTexture& target, const std::string& name)
{
    Name(target.View().GetTextureObject(0), name);
}

void Name(Hw::cShader& shader, const std::string& name)
{
    ASSERT_NE(shader.GetPixelShader(), nullptr) << name;
    shader.GetPixelShader()->SetDebugName(name.c_str());
}

std::string Unquote(std::string s)
{
    std::string out;
    for (char c : s)
        if (c != '"')
            out += c;
    return out;
}

class ScreenFilterTest : public graphic_test::cGraphicStartupTest {
protected:
    // The ordering tables take the global game heap, which is fetched after Graphic::Startup. A
    // fatal failure here skips the test body but not TearDown.
    void SetUp() override
    {
        cGraphicStartupTest::SetUp();
        ASSERT_EQ(Graphic::Startup(), 1);
        heap = Hw::GetGameHeap(Hw::kHeapGlobal);
        ASSERT_EQ(OTGManager::Startup(nullptr, heap), 1);
    }
    // Undoes SetUp in reverse order. Some tests have already called ScreenFilter::Shutdown
    // themselves, so a second call has to do no harm.
    void TearDown() override
    {
        ScreenFilter::Shutdown();
        OTGManager::Cleanup();
        cGraphicStartupTest::TearDown();
    }
    // The pack is copied into a member first because callers pass temporaries, and core is given a
    // pointer into those bytes. Assigning packBytes after core.Set could leave that pointer
    // dangling.
    int Start(const fixtures::Bytes& pack)
    {
        packBytes = pack;
        core.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
        ScreenFilter::EnableRenderer(true);
        return ScreenFilter::Startup(heap, &core);
    }
    void NameEverything()
    {
        cFrameTargets& t = FrameTargets();
        Name(t.sceneTarget, "scene");
        Name(t.screenCopyA, "copyA");
        Name(t.sceneDepthTarget, "depth");
        Name(t.auxDepthTarget, "auxDepth");
        Name(t.filterTarget, "filter");
        for (int k = 0; k < cFrameTargets::kFilterChain; ++k)
            Name(t.filterChain[k], "L" + std::to_string(k));
        for (int i = 0; i < 2; ++i) {
            Name(ScreenFilter::ToneMapTexture(i).Sampled().GetTextureObject(0), "tone" + std::to_string(i));
            Name(ScreenFilter::ToneMapTexture(i).Staging().GetTextureObject(0), "staging" + std::to_string(i));
        }
        Name(ScreenShaders::Filter00(), "Filter00");
        Name(ScreenShaders::Filter01(), "Filter01");
        Name(ScreenShaders::Filter02(), "Filter02");
        Name(ScreenShaders::Filter05(), "Filter05");
        Name(ScreenShaders::CopyTex(), "CopyTex");
        for (int v = 0; v < 5; ++v)
            Name(ScreenShaders::Filter08(v), "Filter08_" + std::to_string(v));
    }
    // One update and transfer, then the draw of table 118 into the scene.
    void DrawFrame()
    {
        FilterManager().Update();
        FilterManager().Transfer();
        OTGManager::Update();
        ASSERT_EQ(BeginFrameTargets(), 1);
        Graphic::SetRenderTargetAndSize(&FrameTargets().sceneTarget);
        // Drops what Update, Transfer and the target setup logged, so that a trace begins with the
        // table's own passes. Texture uploads made by Transfer are therefore not visible after
        // DrawFrame.
        backend->ClearLog();
        OTGManager::GetTable(ScreenFilter::kOrderingTable)->Draw();
        EndFrameTargets();
    }
    // Starts with a 256 x 1 colour table and draws one frame whose depth of
    // field has the given strength.
    void DrawWithDepthOfField(float strength)
    {
        const fixtures::Bytes table = ColourTableBank(256, 1);
        ASSERT_EQ(Start(CorePack(&table)), 1);
        NameEverything();
        FilterManager().SetDofLocked(1);
        FilterManager().SetDepthOfField(100.0f, 40.0f, 5.0f, 0.0f, strength);
        DrawFrame();
    }
    // The log as targets bound, copies and draws: "target NAME WxH",
    // "copy FROM -> TO WxH", "SHADER -> TARGET [TEXTURES] BLEND".
    std::vector<std::string> Trace() const
    {
        std::vector<std::string> out;
        // Counts the draws met so far. The n-th line starting with "draw" is paired with the n-th
        // entry of Draws(), so both must keep the same order.
        std::size_t draw = 0;
        const std::vector<cRefDraw> draws = backend->Draws();
        for (const std::string& raw : backend->Log()) {
            const std::string line = Unquote(raw);
            char a[64] = {}, b[64] = {};
            int x0, y0, x1, y1;
            if (line.rfind("target 0 ", 0) == 0) {
                // "target 0 NAME WxH FORMAT"; the name may hold spaces.
                const std::size_t format = line.rfind(' ');
                // Nine is the length of "target 0 ". For example "target 0 back buffer 1280x720
                // FORMAT" becomes "target back buffer 1280x720".
                out.push_back("target " + line.substr(9, format - 9));
            } else if (std::sscanf(line.c_str(), "stretch %63s (%d %d %d %d) -> %63s", a, &x0, &y0, &x1, &y1, b) ==
                       6) {
                // The size is that of the source rectangle: (0 0 1280 720) gives 1280x720. The
                // %63s fields stop at a space, so copied surfaces need names without one.
                out.push_back("copy " + std::string(a) + " -> " + b + " " + std::to_string(x1 - x0) + "x" +
                              std::to_string(y1 - y0));
            } else if (line.rfind("draw", 0) == 0 && draw < draws.size()) {
                const cRefDraw& d = draws[draw++];
                const std::string shader = Unquote(d.pixelShader);
                std::string item = shader + " -> " + Unquote(d.targets[0]) + " [" + Unquote(d.textures[0]);
                // Sampler 1 stays bound after the two-texture shaders.
                if (shader == "Filter00" || shader.rfind("Filter08", 0) == 0)
                    item += " " + Unquote(d.textures[1]);
                item += "] ";
                // With blending off the two factors have no effect, so they are not shown.
                if (d.renderStates[D3DRS_ALPHABLENDENABLE] == 0)
                    item += "off";
                else
                    item += std::to_string(d.renderStates[D3DRS_SRCBLEND]) + "/" +
                            std::to_string(d.renderStates[D3DRS_DESTBLEND]);
                out.push_back(item);
            }
        }
        return out;
    }
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> out;
        for (const std::string& line : backend->Log())
            if (line.rfind("update-texture", 0) == 0)
                out.push_back(Unquote(line));
        return out;
    }

    Hw::cHeap* heap = nullptr;
    fixtures::Bytes packBytes;
    cDatPack core;
};

// Blend kinds as source / destination blend: alpha 5/6, additive 5/2.
TEST_F(ScreenFilterTest, AFrameWithDepthOfFieldColourFilterAndGlareDrawsThePasses)
{
    DrawWithDepthOfField(0.5f);

    std::vector<std::string> expected = {
        "copy scene -> copyA 1280x720",
        "Filter08_1 -> scene [copyA depth] 5/6",
        "copy scene -> copyA 1280x720",
        "Filter00 -> scene [copyA tone1] off",
        "target filter 320x176",
        "Filter05 -> filter [copyA] off",
        "copy filter -> L0 320x176",
        "Filter02 -> filter [L0] off",
        "copy filter -> L0 320x176",
        "Filter01 -> filter [L0] off",
        "copy filter -> L0 320x176",
    };
    // Written out because the sizes are not plain halves: 160x80 is followed by 80x48.
    const char* const sizes[] = {"160x80", "80x48", "48x32", "32x16"};
    // The passes of a level share one target, and a pass must not sample the texture it draws
    // into, so the result is copied out before the next pass reads it. For k = 1, Filter05 reads
    // L0 and its output goes to L1 at 160x80.
    for (int k = 1; k <= 4; ++k) {
        const std::string from = "L" + std::to_string(k - 1), level = "L" + std::to_string(k);
        const std::string copy = "copy filter -> " + level + " " + sizes[k - 1];
        expected.insert(expected.end(), {"Filter05 -> filter [" + from + "] off", copy,
                                         "Filter02 -> filter [" + level + "] off", copy,
                                         "Filter01 -> filter [" + level + "] off", copy});
    }
    // L0 overwrites the target with blending off, L1 is blended by alpha and L2 to L4 are added.
    // The sum is then added to the scene, once that is the target again.
    expected.insert(expected.end(), {"CopyTex -> filter [L0] off", "CopyTex -> filter [L1] 5/6",
                                     "CopyTex -> filter [L2] 5/2", "CopyTex -> filter [L3] 5/2",
                                     "CopyTex -> filter [L4] 5/2", "target back buffer 1280x720",
                                     "target scene 1280x720", "CopyTex -> scene [filter] 5/2"});
    const std::vector<std::string> trace = Trace();
    // Stops at the shorter list, so a mismatch is reported by step; the size check afterwards
    // catches missing or extra steps.
    for (std::size_t i = 0; i < expected.size() && i < trace.size(); ++i)
        EXPECT_EQ(trace[i], expected[i]) << "step " << i;
    EXPECT_EQ(trace.size(), expected.size());
}

TEST_F(ScreenFilterTest, EachTransferEntersTheRendererOnlyOnceEnabled)
{
    const fixtures::Bytes table = ColourTableBank(256, 1);
    ASSERT_EQ(Start(CorePack(&table)), 1);
    Graphic::SetClearColour(0xFF808080);
    DrawFrame();
    EXPECT_EQ(Graphic::GetClearColour(), 0u);
    EXPECT_FALSE(backend->Draws().empty());

    ScreenFilter::EnableRenderer(false);
    // Set again because the first frame left the clear colour at 0. With the renderer off, the
    // colour channels go from 0x80 to 0x40 while alpha stays 0xFF, and nothing is drawn.
    Graphic::SetClearColour(0xFF808080);
    DrawFrame();
    EXPECT_EQ(Graphic::GetClearColour(), 0xFF404040u);
    EXPECT_TRUE(backend->Draws().empty());
}

TEST_F(ScreenFilterTest, WithoutDepthOfFieldTheFilterStartsFromTheUntouchedCopy)
{
    // Strength 0 drops the Filter08 pass and the second copy, so the trace begins with what are
    // steps 2 to 4 of the full frame.
    DrawWithDepthOfField(0.0f);
    const std::vector<std::string> trace = Trace();
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "copy scene -> copyA 1280x720");
    EXPECT_EQ(trace[1], "Filter00 -> scene [copyA tone1] off");
    EXPECT_EQ(trace[2], "target filter 320x176");
}

TEST_F(ScreenFilterTest, EachTransferWritesTheOtherToneMapTexture)
{
    // With a colour table of the core pack and with the created texture.
    const fixtures::Bytes bank = ColourTableBank(256, 1);
    // The second round expects the same sequence as the first, so a restart has to begin again
    // with texture 1.
    for (const fixtures::Bytes* table : {&bank, static_cast<const fixtures::Bytes*>(nullptr)}) {
        SCOPED_TRACE(table != nullptr ? "from the bank" : "created");
        ASSERT_EQ(Start(CorePack(table)), 1);
        NameEverything();
        backend->ClearLog();
        std::vector<std::string> expected;
        for (int frame = 0; frame < 3; ++frame) {
            // A bright exposure so that the table differs from the identity.
            FilterManager().EyeAdaptation(static_cast<float>(frame));
            FilterManager().Update();
            FilterManager().Transfer();
            // Frames 0, 1 and 2 write textures 1, 0 and 1. The log is not cleared between frames,
            // so expected grows along with it.
            const int written = frame % 2 == 0 ? 1 : 0;
            expected.push_back("update-texture staging" + std::to_string(written) + " -> tone" +
                               std::to_string(written));
            ASSERT_EQ(FilterManager().ToneMap().BufferIndex(), written);

            IDirect3DBaseTexture9* staging = ScreenFilter::ToneMapTexture(written).Staging().GetTextureObject(0);
            D3DLOCKED_RECT locked{};
            auto* texture = static_cast<IDirect3DTexture9*>(staging);
            ASSERT_TRUE(SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
            const float* tone = FilterManager().ToneTable();
            int matching = 0;
            for (std::uint32_t i = 0; i < 256; ++i) {
                // Four bytes a texel; the row pitch is not needed because the texture has a single
                // row.
                const auto* texel = static_cast<const std::uint8_t*>(locked.pBits) + i * 4;
                // Values are clamped to 0..1 and the product is truncated, not rounded: 0.5 x 255
                // = 127.5 is stored as 127.
                const float v = tone[i] < 0.0f ? 0.0f : (tone[i] > 1.0f ? 1.0f : tone[i]);
                const auto grey = static_cast<std::uint8_t>(v * 255.0f);
                // Matches are counted so that a bad table gives one failure instead of up to 256,
                // and the check waits until the texture is unlocked.
                matching += texel[0] == grey && texel[1] == grey && texel[2] == grey && texel[3] == 255 ? 1 : 0;
            }
            texture->UnlockRect(0);
            EXPECT_EQ(matching, 256);
        }
        EXPECT_EQ(Updates(), expected);
        ScreenFilter::Shutdown();
    }
}

TEST_F(ScreenFilterTest, ACorePackWithoutAUsableColourTableStartsWithACreatedTexture)
{
    const fixtures::Bytes small = ColourTableBank(8, 8);
    // 16 x 16 holds 256 texels like a proper table, so this case shows that the shape is checked
    // and not just the texel count.
    const fixtures::Bytes square = ColourTableBank(16, 16);
    struct cCase {
        const char* what;
        const fixtures::Bytes* table;
        bool noPack;
        const char* message;
    };
    const cCase cases[] = {
        {"no member", nullptr, false, "no \"color_table.wtb\" in the core pack"},
        {"no core pack", nullptr, true, "no \"color_table.wtb\" in the core pack"},
        {"64 texels", &small, false, "is not 256 x 1 texels"},
        {"16 x 16", &square, false, "is not 256 x 1 texels"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to exist before Startup, which is where the message is written.
        Hw::cDebugCapture capture;
        if (c.noPack)
            ASSERT_EQ(ScreenFilter::Startup(heap, nullptr), 1);
        else
            ASSERT_EQ(Start(CorePack(c.table)), 1);
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
        EXPECT_TRUE(FilterManager().Started());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(ScreenFilter::ToneMapTexture(i).Width(), 256);
            EXPECT_EQ(ScreenFilter::ToneMapTexture(i).Height(), 1);
        }
        EXPECT_TRUE(ScreenQuadStreamsCreated());
        NameEverything();
        // Clears what startup logged, so that the single upload found below belongs to the one
        // transfer.
        backend->ClearLog();
        FilterManager().Update();
        FilterManager().Transfer();
        EXPECT_EQ(Updates(), std::vector<std::string>{"update-texture staging1 -> tone1"});
        ScreenFilter::Shutdown();
        EXPECT_FALSE(FilterManager().Started());
        EXPECT_FALSE(ScreenQuadStreamsCreated());
    }
}

// The shadow quads keep z on for index 0 and write no alpha; the mask pass
// ends in a clear of the scene, the apply pass multiplies by the mask.
TEST_F(ScreenFilterTest, TheShadowPassesDrawThroughTheMask)
{
    const fixtures::Bytes table = ColourTableBank(256, 1);
    ASSERT_EQ(Start(CorePack(&table)), 1);
    cTargetTexture mask;
    ASSERT_EQ(mask.Create(1280, 720, 0, 0, 0, 0), 1);
    NameEverything();
    Name(mask, "mask");
    // NameEverything covers neither the shadow shaders nor the mask, so they are labelled here.
    for (int v = 0; v < 4; ++v)
        Name(ScreenShaders::FilterShadow(v), "Shadow" + std::to_string(v));
    ScreenFilter::SetShadowMask(&mask);
    struct cCase {
        int mode;
        std::vector<std::string> trace;
        bool clears;
    };
    // Blend 1/3 is D3DBLEND_ZERO with D3DBLEND_SRCCOLOR, so the scene's colour is multiplied by
    // what the shader outputs: 0.8 under an output of 0.5 becomes 0.4.
    const cCase cases[] = {
        {cFilterRenderer::kShadowMask,
         {"copy scene -> copyA 1280x720", "Shadow1 -> scene [copyA] 5/6", "copy scene -> mask 1280x720"}, true},
        {cFilterRenderer::kShadowApply,
         {"copy scene -> copyA 1280x720", "Shadow0 -> scene [mask] 1/3", "copy scene -> copyA 1280x720"}, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mode);
        FilterManager().Renderer().SetDrawMode(c.mode);
        DrawFrame();
        EXPECT_EQ(Trace(), c.trace);
        // Trace does not report clears, so the raw log is searched for one.
        bool cleared = false;
        for (const std::string& line : backend->Log())
            cleared = cleared || line.rfind("clear", 0) == 0;
        EXPECT_EQ(cleared, c.clears);
    }
    // The mask is a local and is destroyed before TearDown runs, so the filter has to let go of it
    // here. The draw mode is put back because it is held by the manager and not by the fixture.
    ScreenFilter::SetShadowMask(nullptr);
    FilterManager().Renderer().SetDrawMode(cFilterRenderer::kScreenFilter);
}

} // namespace
