// File names of the message kinds, their reverse look-up and the paths in
// each language folder.

#include "file/FileManager.h"
#include "file/ObjPackTables.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/MessPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Checks how a message kind and number become a file name, and how that name becomes a path in a
// language folder. Names are formatted and parsed back, so the two directions have to agree. Paths
// are then built against a pretend set of files: the settings' function pointers answer from
// static fields that each test changes, and the search walks from the language's own folder to
// "us" and then "jp". The last test picks the memory area for sub-screen files.
TEST(MessKindTable, NamesAndTheirReverseLookUp)
{
    struct cCase {
        int kind, number;
        const char* name;
    };
    // Numbers are written in hex at a fixed width: two digits for events (0x1a is "ev1a"), three
    // for rooms and sub-screens (0x20 is "subscr020"). Kinds with a single file have no digits and
    // use number 0.
    const cCase cases[] = {{kMessEvent, 0x1a, "ev1a"},          {kMessPause, 0, "pause"},
                           {kMessSubScreen, 0x20, "subscr020"}, {kMessShop, 0, "shop"},
                           {kMessRoom, 0x210, "r210"},          {kMessRoomEvent, 0x210, "r210ev"},
                           {kMessCore, 0, "core"},              {kMessCommon, 0, "common"},
                           {kMessDebugLoading, 0, "dbgloading"}};
    for (const cCase& c : cases) {
        char name[32];
        ASSERT_EQ(FormatMesName(name, sizeof name, c.kind, c.number), 1);
        EXPECT_STREQ(name, c.name);
        // Both start at -1 so that a 0 afterwards was really written by the parser.
        int kind = -1, number = -1;
        ASSERT_EQ(ParseMesName((std::string(c.name) + ".mes").c_str(), &kind, &number), 1) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
    int kind = 0, number = 0;
    // Two digits, four digits, letters that are not hex digits and a known name with a letter
    // added are all turned down.
    EXPECT_EQ(ParseMesName("r21", &kind, &number), 0);
    EXPECT_EQ(ParseMesName("r2100", &kind, &number), 0);
    EXPECT_EQ(ParseMesName("rxyz", &kind, &number), 0);
    EXPECT_EQ(ParseMesName("cores", &kind, &number), 0);
    char name[8];
    EXPECT_EQ(FormatMesName(name, sizeof name, 9, 0), 0);
    // "common" needs 7 bytes with its terminator; given 4, the call answers 0 and does not report
    // a shortened name as a success.
    EXPECT_EQ(FormatMesName(name, 4, kMessCommon, 0), 0);
}

// The fields are static because the settings take plain lambdas without captures, which can reach
// static storage but not the fixture object.
class cMessPaths : public ::testing::Test {
protected:
    static inline std::set<std::string> files;
    static inline int language = 0, subtitle = -1, voice = 1;

    // Static fields keep their values from one test to the next, so each test starts by putting
    // the defaults back.
    void SetUp() override
    {
        files.clear();
        language = 0;
        subtitle = -1;
        voice = 1;
        cMessSettings s;
        s.gameLanguage = [] { return language; };
        s.subtitleLanguage = [] { return subtitle; };
        s.voiceLanguage = [] { return voice; };
        s.fileExists = [](const char* p) { return files.count(p) != 0 ? 1 : 0; };
        SetMessSettings(s);
    }
    // Default settings go back in so that later tests do not ask this fixture's file set.
    void TearDown() override { SetMessSettings(cMessSettings{}); }
    // An empty string stands for "no path found", which lets a failed search be compared like any
    // other result.
    static std::string Path(int kind, int number)
    {
        char path[kMesPathSize];
        return BuildMesPath(path, sizeof path, kind, number) ? path : "";
    }
};

TEST_F(cMessPaths, JapaneseEventTextsWithJapaneseVoicesTakeTheJpName)
{
    files = {"mess\\jp\\ev05.mes", "mess\\jp\\ev06_jp.mes"};
    voice = 0;
    EXPECT_EQ(Path(kMessEvent, 5), "") << "the plain name is not used";
    EXPECT_EQ(Path(kMessEvent, 6), "mess\\jp\\ev06_jp.mes");
    voice = 1;
    EXPECT_EQ(Path(kMessEvent, 5), "mess\\jp\\ev05.mes");
    // The "_jp" name depends on the text language, not on the folder. With subtitles in language 1
    // the search reaches "jp" only as a fallback, so it takes the plain "ev05" even though the
    // voices are Japanese.
    subtitle = 1;
    voice = 0;
    EXPECT_EQ(Path(kMessEvent, 5), "mess\\jp\\ev05.mes") << "English subtitles fall back to jp";
}

TEST_F(cMessPaths, LanguageFallbacks)
{
    struct cCase {
        int language;
        std::set<std::string> files;
        const char* path;
    };
    // The order is the language's own folder, then "us", then "jp", and the first file present
    // wins. Language 0 starts at "jp" and has nothing after it, so a file in "us" alone gives no
    // path.
    const cCase cases[] = {
        {3, {"mess\\gr\\core.mes", "mess\\us\\core.mes"}, "mess\\gr\\core.mes"},
        {3, {"mess\\us\\core.mes", "mess\\jp\\core.mes"}, "mess\\us\\core.mes"},
        {3, {"mess\\jp\\core.mes"}, "mess\\jp\\core.mes"},
        {1, {"mess\\us\\core.mes", "mess\\jp\\core.mes"}, "mess\\us\\core.mes"},
        {1, {"mess\\jp\\core.mes"}, "mess\\jp\\core.mes"},
        {2, {"mess\\jp\\core.mes"}, "mess\\jp\\core.mes"},
        {0, {"mess\\us\\core.mes"}, ""},
        {5, {"mess\\us\\core.mes"}, "mess\\us\\core.mes"},
        {4, {"mess\\fr\\core.mes", "mess\\jp\\core.mes"}, "mess\\fr\\core.mes"},
        {4, {"mess\\jp\\core.mes"}, "mess\\jp\\core.mes"},
        {6, {"mess\\us\\core.mes", "mess\\jp\\core.mes"}, "mess\\us\\core.mes"},
        {6, {"mess\\it\\core.mes"}, "mess\\it\\core.mes"},
        {5, {"mess\\jp\\core.mes"}, "mess\\jp\\core.mes"},
        {0, {"mess\\jp\\core.mes"}, "mess\\jp\\core.mes"},
    };
    for (const cCase& c : cases) {
        files = c.files;
        language = c.language;
        EXPECT_EQ(Path(kMessCore, 0), c.path) << "language " << c.language;
    }
}

// A path whose file was bad moves on to "us", then "jp", then nowhere.
TEST_F(cMessPaths, NextFallbackFolders)
{
    files = {"mess\\us\\core.mes", "mess\\jp\\core.mes"};
    // The path is a writable array because the call rewrites the folder in place; the folder names
    // are two letters each, so the length stays the same.
    char path[] = "mess\\fr\\core.mes";
    ASSERT_EQ(NextMesFallback(path), 1);
    EXPECT_STREQ(path, "mess\\us\\core.mes");
    ASSERT_EQ(NextMesFallback(path), 1);
    EXPECT_STREQ(path, "mess\\jp\\core.mes");
    EXPECT_EQ(NextMesFallback(path), 0);
    files = {"mess\\us\\core.mes"};
    char english[] = "mess\\us\\core.mes";
    EXPECT_EQ(NextMesFallback(english), 0) << "no jp file";
    EXPECT_EQ(NextMesFallback(nullptr), 0);
}

TEST_F(cMessPaths, EnglishDoesNotLookInTheUsFolderTwice)
{
    // English (1) never tries "us" after a miss in its own folder, which is
    // "us": only "jp" follows; German tries "us" then "jp".
    std::string seen;
    cMessSettings s = GetMessSettings();
    // The lambda may not capture, so it reaches the local string through a static pointer.
    static std::string* log = nullptr;
    log = &seen;
    s.fileExists = [](const char* p) {
        *log += std::string(p) + ";";
        // Reporting each file as missing makes the search run through its whole chain, and the log
        // shows the order.
        return 0;
    };
    SetMessSettings(s);
    language = 1;
    Path(kMessShop, 0);
    EXPECT_EQ(seen, "mess\\us\\shop.mes;mess\\jp\\shop.mes;");
    seen.clear();
    language = 3;
    Path(kMessShop, 0);
    EXPECT_EQ(seen, "mess\\gr\\shop.mes;mess\\us\\shop.mes;mess\\jp\\shop.mes;");
}

TEST_F(cMessPaths, RoomEventTextsFollowTheSubtitleLanguage)
{
    files = {"mess\\fr\\r210ev.mes", "mess\\gr\\r210.mes"};
    language = 3;
    // Room event texts follow the subtitle language (4, "fr"), while plain room texts stay with
    // the game language (3, "gr"). A subtitle value of -1 means there is no separate choice, so
    // the game language counts for both.
    subtitle = 4;
    EXPECT_EQ(Path(kMessRoomEvent, 0x210), "mess\\fr\\r210ev.mes");
    EXPECT_EQ(Path(kMessRoom, 0x210), "mess\\gr\\r210.mes");
    EXPECT_EQ(GetTextLanguage(), 4);
    subtitle = -1;
    EXPECT_EQ(GetTextLanguage(), 3);
}

TEST_F(cMessPaths, EveryPathFitsAFileRequestName)
{
    cMessSettings s = GetMessSettings();
    s.fileExists = [](const char*) { return 1; };
    SetMessSettings(s);
    // Voice 0 brings in the longer "_jp" event name when the language is 0.
    voice = 0;
    for (const cMessKindRow& row : MessKindTable)
        for (int number : {0, 0xFF, 0xFFF})
            for (int lang = 0; lang < 7; ++lang) {
                language = lang;
                const std::string p = Path(row.kind, number);
                ASSERT_FALSE(p.empty());
                // Strictly less, because the terminator has to fit into the request's name as
                // well.
                EXPECT_LT(p.size(), FileRequest::kNameSize) << p;
            }
    char small[8];
    EXPECT_EQ(BuildMesPath(small, 7, kMessCore, 0), 0);
    // The folder part, such as "mess\it\", is already 8 characters, so it fills the buffer before
    // the name or a terminator.
    EXPECT_EQ(BuildMesPath(small, sizeof small, kMessCore, 0), 0) << "no room for the name";
    char path[kMesPathSize];
    EXPECT_EQ(BuildMesPath(path, sizeof path, 12, 0), 0) << "unknown kind";
}

TEST(MessHeaps, SubScreenFileZeroByAreaRoom)
{
    struct cCase {
        int number, room, area;
    };
    // File 0 is placed by room, with 0xA10, 0xA20 and 0xF00 each set apart from an ordinary room
    // such as 0x200. File 32 depends on the room too: it gets the object area in 0xF00 but the id
    // file area in 0xA10.
    const cCase cases[] = {{0, 0xA10, kAreaObject},  {0, 0xA20, kAreaScroll},    {0, 0xF00, kAreaScroll},
                           {0, 0x200, kAreaIdFile},  {16, 0x200, kAreaTemporary}, {32, 0xF00, kAreaObject},
                           {32, 0xA10, kAreaIdFile}, {0xF00, 0xF00, kAreaObject}, {5, 0xF00, kAreaIdFile}};
    for (const cCase& c : cases)
        EXPECT_EQ(MessDataManager::SubScreenArea(c.number, c.room), c.area) << c.number << " in " << c.room;
}

} // namespace
