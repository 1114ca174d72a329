// The subtitle player on an event's ".mes" block: timed pages by section
// and frame, the subtitle setting and the forced lines.

#include "fixtures/MesWriter.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/cMessPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using fixtures::Bytes;

// Passed to PlayEventData as the event number and used again with kMessEvent to register, look up
// and release the same file.
constexpr int kEvent = 0x21;

class cSubtitleTest : public ::testing::Test {
protected:
    // Static because the settings callbacks are lambdas without captures, which can read static
    // members but no instance ones. Assigning to them in a test changes what the player is told
    // from then on.
    static inline int subtitles = 1, language = 1;

    void SetUp() override
    {
        // The statics outlive each fixture object, and the language table below leaves both at 0,
        // so they are set again for each test.
        subtitles = 1;
        language = 1;
        cMessSettings s;
        s.gameLanguage = [] { return language; };
        s.subtitlesOn = [] { return subtitles; };
        SetMessSettings(s);
        ASSERT_EQ(MessDataManager::Startup(), 1);
        common = fixtures::BuildMes(fixtures::MesSampleSpec());
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size()), 1);
        // The sample spec supplies everything but the text; one message of three timed pages
        // replaces its texts.
        fixtures::MesSpec spec = fixtures::MesSampleSpec();
        // Section 1: frames 0-16 "ab", 17-32 "c" then a forced "d"; section
        // 2 follows.
        spec.texts = {fixtures::MesCodes("{8F00}{0001}{8F01}{0000}{0010}ab{8002}"
                                         "{8F01}{0011}{0020}c\n{8F02}d{8002}"
                                         "{8F00}{0002}{8F01}{0000}{0100}e")};
        event = fixtures::BuildMes(spec);
        player.Setup();
    }
    void TearDown() override
    {
        // The player lets go of its file and textures while the manager still runs; Shutdown comes
        // after that. The default settings at the end take the fixture's callbacks out of use.
        player.StopEvent();
        player.ReleaseTextures();
        MessDataManager::Shutdown();
        SetMessSettings(cMessSettings{});
    }
    std::string ShownText() const
    {
        std::string s;
        // A glyph number can be narrowed to a char here because the texts are plain ASCII and the
        // glyph numbers equal the character codes.
        for (const cMessGlyphObject& o : player.Objects())
            s += static_cast<char>(o.glyph);
        return s;
    }
    void Frame(int section, float frame)
    {
        // The selector goes in first so that this Update already picks the page for the new
        // section and frame.
        player.SetSelector(section, frame);
        player.Update();
    }

    // As members the buffers live until after TearDown, so the bytes handed to the manager are
    // still there when it shuts down.
    Bytes common, event;
    cMessPlayer player;
};

TEST_F(cSubtitleTest, TimedPagesFollowTheFrame)
{
    // With the selector set before the play call, the page for frame 0 is up at once and no Update
    // is needed.
    player.SetSelector(1, 0.0f);
    ASSERT_EQ(player.PlayEventData(event.data(), event.size(), kEvent), 1);
    EXPECT_EQ(ShownText(), "ab");
    // The page is looked up one past the given frame: 15 becomes 16, the last of 0 to 16, while 16
    // becomes 17, the first of the 17 to 32 page.
    Frame(1, 15.0f);
    EXPECT_EQ(ShownText(), "ab") << "frame selector 16 is the page's high frame";
    EXPECT_EQ(player.GetHighFrame(), 16);
    Frame(1, 16.0f);
    EXPECT_EQ(ShownText(), "cd");
    Frame(2, 16.0f);
    EXPECT_EQ(ShownText(), "e") << "another section";
    // 500 looks up 501, past the 32 that ends section 1, so the shown page is taken down and not
    // left standing.
    Frame(1, 500.0f);
    EXPECT_EQ(ShownText(), "") << "no timed page holds the frame";
    Frame(3, 0.0f);
    EXPECT_EQ(ShownText(), "");
}

TEST_F(cSubtitleTest, SubtitlesOffShowOnlyForcedEnglishLines)
{
    struct cCase {
        int language;
        const char* shown;
    };
    const cCase cases[] = {{1, "d"}, {2, "d"}, {3, ""}, {0, ""}};
    subtitles = 0;
    for (const cCase& c : cases) {
        language = c.language;
        // Each case starts from a stopped player, so the setting is met by a fresh play call. On
        // the first pass nothing has been played yet, and StopEvent has to accept that.
        player.StopEvent();
        // Frame 20 looks up 21, inside the 17 to 32 page. Of its two lines just "d" carries the
        // {8F02} code, so "c" drops out when subtitles are off.
        player.SetSelector(1, 20.0f);
        ASSERT_EQ(player.PlayEventData(event.data(), event.size(), kEvent), 1);
        EXPECT_EQ(ShownText(), c.shown) << "language " << c.language;
    }
}

TEST_F(cSubtitleTest, StopEventReleasesTheRegisteredFileOnce)
{
    player.SetSelector(1, 0.0f);
    ASSERT_EQ(player.PlayEventData(event.data(), event.size(), kEvent), 1);
    ASSERT_EQ(MessDataManager::RegisterData(kMessEvent, kEvent, event.data(), event.size()), 1)
        << "a second holder";
    player.StopEvent();
    // The second stop must not give back another reference, or it would take the one registered
    // just above.
    player.StopEvent();
    EXPECT_EQ(player.GetId(), INT_MAX);
    EXPECT_EQ(player.IsRegistered(), 0);
    // Six pumps are more than the four that are enough for the real release below, so a file that
    // is still there is held by a reference and not merely waiting to go.
    for (int i = 0; i < 6; ++i)
        MessDataManager::Pump();
    EXPECT_EQ(MessDataManager::Exists(kMessEvent, kEvent), 1) << "the second reference holds it";
    MessDataManager::Release(kMessEvent, kEvent);
    for (int i = 0; i < 4; ++i)
        MessDataManager::Pump();
    EXPECT_EQ(MessDataManager::Exists(kMessEvent, kEvent), 0);
}

TEST_F(cSubtitleTest, PlayWithoutAFileOrWithNoMessage)
{
    // The id carries the kind from bit 28 and the file number from bit 16. File 0x55 is not
    // registered, so the play is refused and the player stays idle.
    EXPECT_EQ(player.Play(kMessEvent << 28 | 0x55 << 16), 0);
    EXPECT_EQ(player.Play(INT_MAX), 0);
    EXPECT_EQ(player.GetState(), cMessPlayerHud::kIdle);
    EXPECT_EQ(player.PlayRoomEvent(0x210, 0), 0) << "no room event file: MakeId gives no message";
    EXPECT_EQ(player.GetId(), INT_MAX);
}

} // namespace
