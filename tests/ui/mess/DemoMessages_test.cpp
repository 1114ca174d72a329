// The demo's message files: our font in common.mes (its atlas holds white
// glyph texels where the UVs say) and the system texts of core.mes played
// through a text player.

#include "demodata/DemoMessages.h"
#include "hw/graphic/cWtbView.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/cMessPlayer.h"
#include "ui/mess/cMessPlayerHud.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Texels of the glyph's UV rectangle in the atlas with coverage.
int CoveredTexels(const std::uint8_t* dds, float u0, float v0, float u1, float v1)
{
    int n = 0;
    const int size = demodata::kMessAtlasSize;
    // The UV edges are cut to whole texels and the far edge is left out, so glyphs that touch in
    // the atlas do not count each other's texels.
    for (int y = static_cast<int>(v0 * size); y < static_cast<int>(v1 * size); ++y)
        for (int x = static_cast<int>(u0 * size); x < static_cast<int>(u1 * size); ++x) {
            // The pixels follow the 128 byte DDS header, row by row, four bytes each. Texel x = 2,
            // y = 1 of a 1024 wide atlas is at 128 + 4 x 1026 = 4232.
            const std::uint8_t* t = dds + 128 + 4 * (static_cast<std::size_t>(y) * size + x);
            // A texel counts only if its fourth byte is not 0 and the other three are full white,
            // so a tinted glyph would count as empty.
            n += t[3] != 0 && t[0] == 0xFF && t[1] == 0xFF && t[2] == 0xFF ? 1 : 0;
        }
    return n;
}

// Checks the font file by itself first, then plays a system text and compares the player's glyphs
// with that same font.
TEST(DemoMessages, TheCoreTextsInOurFont)
{
    fixtures::Bytes common = demodata::DemoCommonMes();
    ASSERT_FALSE(common.empty());
    fixtures::Bytes core = demodata::DemoCoreMes();
    cMessFile f;
    ASSERT_TRUE(f.Attach(common.data(), common.size()));
    EXPECT_EQ(f.DesignSize(), 48u);
    EXPECT_EQ(f.LineHeight(), 48u);
    cWtbView bank;
    ASSERT_TRUE(bank.Attach(const_cast<std::uint8_t*>(f.Bank()), f.BankSize()));
    ASSERT_EQ(bank.GetCount(), 1u);
    // The 128 byte header and 1024 x 1024 texels of four bytes make 4194432 bytes, which leaves no
    // room for smaller mip levels.
    ASSERT_EQ(bank.GetSize(0), 128u + 4u * 1024u * 1024u);
    const std::uint8_t* dds = bank.GetData(0);
    EXPECT_EQ(std::memcmp(dds, "DDS ", 4), 0);

    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size()), 1);
    ASSERT_EQ(MessDataManager::RegisterData(kMessCore, 0, core.data(), core.size()), 1);
    cMessPlayerHud player;
    player.CreatePageList();
    const int id = MessDataManager::MakeId(kMessCore, 0, demodata::kCoreMessSystemFirst);
    ASSERT_EQ(player.PlayAt(id, 640, 600, 1, 1, 0, -1), 1);
    player.Step();
    const std::string text = "Saving. Please do not turn the power off.";
    // Every character makes one glyph object, spaces included, so the 41 characters can be
    // compared with the objects by index.
    ASSERT_EQ(player.Objects().size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const cMessGlyphObject& o = player.Objects()[i];
        MessGlyphUv uv;
        // The cast keeps a character code from turning negative where char is signed.
        ASSERT_TRUE(f.GlyphUv(static_cast<std::uint8_t>(text[i]), &uv));
        EXPECT_EQ(o.glyph, static_cast<std::uint8_t>(text[i]));
        EXPECT_FLOAT_EQ(o.v0, uv.v0);
        EXPECT_FLOAT_EQ(o.v1, uv.v1);
        const int covered = CoveredTexels(dds, uv.u0, uv.v0, uv.u1, uv.v1);
        // A space must have no white texel at all, while a visible glyph needs more than 20. UVs
        // that point at the wrong cell would fail one or the other.
        if (text[i] == ' ')
            EXPECT_EQ(covered, 0) << i;
        else
            EXPECT_GT(covered, 20) << "'" << text[i] << "'";
    }
    player.Release();
    MessDataManager::Shutdown();
}

} // namespace

namespace {

TEST(DemoMessages, TheEventSubtitlesFollowTheCuts)
{
    fixtures::Bytes common = demodata::DemoCommonMes();
    fixtures::Bytes event = demodata::DemoEventMes();
    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size()), 1);
    cMessPlayer player;
    player.Setup();
    // The selector is set before the event data is played, so the first subtitle is already there
    // without an Update.
    player.SetSelector(0, 10.0f);
    ASSERT_EQ(player.PlayEventData(event.data(), event.size(), 1), 1);
    // Joins the glyph codes back into a string, which works because the texts use codes equal to
    // their characters.
    const auto shown = [&player] {
        std::string s;
        for (const cMessGlyphObject& o : player.Objects())
            s += static_cast<char>(o.glyph);
        return s;
    };
    EXPECT_EQ(shown(), "The demo event begins.");
    player.SetSelector(0, 100.0f);
    player.Update();
    EXPECT_EQ(shown(), "The camera moves on.");
    // The second value falls from 100 to 5 while the first goes from 0 to 2, and the last text
    // still shows: the time counts within its cut, not over the whole event.
    player.SetSelector(2, 5.0f);
    player.Update();
    EXPECT_EQ(shown(), "The last cut.");
    // The event ends and the textures go back while the message data is still started.
    player.StopEvent();
    player.ReleaseTextures();
    MessDataManager::Shutdown();
}

} // namespace
