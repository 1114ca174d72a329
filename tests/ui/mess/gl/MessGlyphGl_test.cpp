// "Zorvane" typed by a text player through the layout runtime on the GL
// backend, headless: at the centre of each glyph's quad the frame shows the
// atlas texel that the glyph's UV cell names, in the text colour.

#include "fixtures/DdsWriter.h"
#include "fixtures/MesWriter.h"
#include "fixtures/WtbWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"
#include "render/cFixedList.h"
#include "render/glframe/GlFrameRig.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdShaders.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessFontBanks.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/cMessPlayerHud.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWindow = 1280;
constexpr int kCells = 16;

// The atlas texel of glyph g: red g, green 255 - g, blue 0x80.
std::uint32_t Texel(int g)
{
    // For 'Z', 90, this gives red 0x5A, green 0xA5 and blue 0x80, so 0xFF5AA580. Red alone differs
    // for each glyph, so a quad that samples a neighbouring cell shows the wrong colour.
    return 0xFF000000u | static_cast<std::uint32_t>(g) << 16 | static_cast<std::uint32_t>(255 - g) << 8 | 0x80u;
}

// 256 glyphs, each one texel of a 16 x 16 atlas.
fixtures::Bytes AtlasFont()
{
    fixtures::cDdsSpec dds;
    dds.width = dds.height = kCells;
    fixtures::Bytes image = fixtures::WriteDds(dds);
    // Texels start after the 128-byte DDS header, four bytes each, lowest byte first: blue, green,
    // red, alpha. Glyph 90 starts at byte 128 + 360 = 488.
    for (int g = 0; g < kCells * kCells; ++g)
        for (int b = 0; b < 4; ++b)
            image[128 + 4 * static_cast<std::size_t>(g) + b] = static_cast<std::uint8_t>(Texel(g) >> (8 * b));
    fixtures::MesSpec spec = fixtures::MesSampleSpec();
    spec.texts = {fixtures::MesCodes("Zorvane")};
    spec.bank = fixtures::WtbWriter({{image, 0}}).bytes;
    return fixtures::BuildMes(spec);
}

// Kept at namespace scope so that the captureless heap source set in SetUp can return its address.
Hw::cHeapOneTime gGlyphRecordHeap;

class MessGlyphGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rig.Start(kWindow)) {
            // Read before Stop, so that it tells how the start failed. Without a backend the
            // machine cannot run the test and it is skipped; a failure with a backend present is a
            // real one.
            const bool noGl = rig.backend == nullptr;
            rig.Stop();
            if (noGl)
                GTEST_SKIP() << rig.failed;
            FAIL() << "start-up failed at " << rig.failed;
        }
        // Set once the rig runs and before the checks below, so that a later failure in SetUp
        // still gets the full TearDown.
        started = true;
        ASSERT_EQ(IdShaders::CreateAll(), 1);
        ASSERT_EQ(gGlyphRecordHeap.Create(1 << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ModelDrawServices::SetWorkerHeapSource([] { return &gGlyphRecordHeap; });
        GameFlags::ClearWords(2, 1);
        HudLayerFilter::SetMode(HudLayerFilter::kInitialMode);
        ASSERT_EQ(IdDataManager::Startup(), 1);
        ASSERT_EQ(IdWorkManager::Startup(), 1);
        ASSERT_EQ(MessDataManager::Startup(), 1);
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, font.data(), font.size()), 1);
        player.CreatePageList();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp too. If the rig did not start,
        // SetUp has already stopped it and nothing else was brought up.
        if (!started)
            return;
        player.Release();
        MessFontBanks::DropAll();
        MessDataManager::Shutdown();
        IdWorkManager::Shutdown();
        IdDataManager::Shutdown();
        // The source is withdrawn before the heap is destroyed, so nobody can be handed a dead
        // heap. The services above go down in the reverse of their start order, and the rig that
        // carries them goes last.
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        gGlyphRecordHeap.Destroy();
        IdShaders::ReleaseAll();
        rig.Stop();
    }

    glframe::cGlFrameRig rig;
    bool started = false;
    // Built as a member, so the font exists before SetUp registers it and outlasts the manager's
    // shutdown.
    fixtures::Bytes font = AtlasFont();
    cMessPlayerHud player;
};

} // namespace

TEST_F(MessGlyphGlTest, TheQuadsOfZorvaneShowTheirAtlasTexels)
{
    // 640, 360 is the middle of a 1280 x 720 screen, and the id names message 0 of the common
    // file, the one text that AtlasFont writes.
    ASSERT_EQ(player.PlayAt(MessDataManager::MakeId(kMessCommon, 0, 0), 640, 360, 1, 1, 0, -1), 1);
    player.Step();
    const std::string word = "Zorvane";
    // A single Step has to bring up all seven glyphs. The assertion also guards the indexing of
    // Objects() in the loop below.
    ASSERT_EQ(player.Objects().size(), word.size());
    // One frame: the objects stepped, the transfer step, the frame drawn.
    cFixedList* objects = IdWorkManager::GetList(IdWorkManager::kListObjects);
    ASSERT_NE(objects, nullptr);
    for (cFixedList::cNode* n = objects->Begin(); n != objects->End(); n = n->next)
        IdWorkManager::StepObject(static_cast<cIdWorkBase*>(n->value));
    // The heap is emptied before DrawPrepare and left alone until the frame is drawn, so records
    // placed there by the preparation last through the draw.
    gGlyphRecordHeap.Reset();
    IdWorkManager::DrawPrepare();
    ASSERT_TRUE(rig.Frame());
    std::vector<std::uint32_t> pixels;
    UINT w = 0, h = 0;
    ASSERT_TRUE(rig.Presented(&pixels, &w, &h));
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w) * h);
    // The presented image may differ in size from the 1280 x 720 layout, so positions are scaled
    // to its real width and height.
    const float sx = static_cast<float>(w) / 1280.0f, sy = static_cast<float>(h) / 720.0f;
    float colour[4];
    player.GetColour(colour);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const cMessGlyphObject& o = player.Objects()[i];
        const int g = static_cast<unsigned char>(word[i]);
        ASSERT_EQ(o.glyph, g);
        // The middle of the UV cell must fall on the middle of the texel. 'Z' is 90, column 10 and
        // row 5, so u is 10.5 / 16 = 0.65625 and v is 5.5 / 16 = 0.34375.
        EXPECT_NEAR((o.u0 + o.u1) / 2.0f, (static_cast<float>(g % kCells) + 0.5f) / kCells, 1e-5f);
        EXPECT_NEAR((o.v0 + o.v1) / 2.0f, (static_cast<float>(g / kCells) + 0.5f) / kCells, 1e-5f);
        // Glyph centres are measured from the middle of the screen with y upwards, while pixels
        // count from the top left. A centre of 0, 0 lands on pixel 640, 360 at 1280 x 720.
        const auto x = static_cast<std::size_t>((o.cx + 640.0f) * sx);
        const auto y = static_cast<std::size_t>((360.0f - o.cy) * sy);
        const std::uint32_t got = pixels[y * w + x], want = Texel(g);
        // c runs over red, green and blue with shifts 16, 8 and 0; alpha is not compared.
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            // The texel is scaled by the text colour, whose components run to 255. Green 165 stays
            // 165 under 255 and becomes about 83 under 128; the tolerance of 3 takes up rounding.
            const float expect = static_cast<float>((want >> shift) & 0xFF) * colour[c] / 255.0f;
            EXPECT_NEAR(static_cast<float>((got >> shift) & 0xFF), expect, 3.0f)
                << word[i] << " channel " << c << " at " << x << ", " << y;
        }
    }
}
