// The text player on message files registered with the cache: the common
// font (file 0:0) and a room text file (2:0x200) whose texts each test
// writes.

#include "fixtures/MesWriter.h"
#include "ui/element/cHudWork.h"
#include "ui/mess/CallEffectList.h"
#include "ui/mess/MessButtonIcons.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/cMessPlayerHud.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;

// Drives a text player frame by frame and checks the glyph records it lays out, its state and the
// calls it makes to the outside. Each test writes its own texts, with control codes in braces,
// registers them with the message cache, starts a player and calls Step. Input, key glyphs,
// windows and effects reach the player through a table of hooks, which the tests fill with lambdas
// over static variables. Those hooks and the cache are shared by all players, so the fixture sets
// them up and takes them down around each test.
constexpr int kRoom = 0x200;

// An id holds the kind from bit 28, the file number from bit 16 and the text index in the low 16
// bits. With kind 2 and file 0x200, index 5 gives 0x22000005. A file number of 0x1000 or more
// would run into the kind.
int MessageOf(int index)
{
    return kMessRoom << 28 | kRoom << 16 | index;
}

// Starts the cache with the common font before the player is used, and lets tests steer the player
// by writing triggers and inputMode, which the hooks read at the time they are called.
class cMessPlayerTest : public ::testing::Test {
protected:
    static inline std::uint32_t triggers = 0;
    static inline int inputMode = 1;

    void SetUp() override
    {
        triggers = 0;
        inputMode = 1;
        cMessPlayerHooks h;
        h.menuTriggers = [] { return triggers; };
        h.inputMode = [] { return inputMode; };
        SetMessPlayerHooks(h);
        ASSERT_EQ(MessDataManager::Startup(), 1);
        common = fixtures::BuildMes(fixtures::MesSampleSpec());
        ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size()), 1);
        player.CreatePageList();
    }
    // The player lets go of its text first, while the cache that holds the file is still running.
    void TearDown() override
    {
        player.Release();
        MessDataManager::Shutdown();
        SetMessPlayerHooks(cMessPlayerHooks{});
    }
    // The room file of these texts (message i is texts[i]).
    void Texts(const std::vector<std::string>& texts)
    {
        // Only the texts are replaced; the glyphs and font values stay those of the sample, so
        // measured widths are the same in each test.
        fixtures::MesSpec spec = fixtures::MesSampleSpec();
        spec.texts.clear();
        for (const std::string& t : texts)
            spec.texts.push_back(fixtures::MesCodes(t));
        own = fixtures::BuildMes(spec);
        // A failed ASSERT here leaves this helper only, and the calling test goes on to its next
        // line.
        ASSERT_EQ(MessDataManager::RegisterData(kMessRoom, kRoom, own.data(), own.size()), 1);
    }
    std::size_t Shown() const { return player.Objects().size(); }

    Bytes common, own;
    cMessPlayerHud player;
};

TEST_F(cMessPlayerTest, TypesOneCodeEveryFramesPerCodeFrames)
{
    Texts({"abcdef"});
    ASSERT_EQ(player.Play(MessageOf(0), 0, 0, 1, 100), 1);
    player.SetSpeed(2);
    std::vector<std::size_t> counts;
    for (int frame = 0; frame < 6; ++frame) {
        player.Step();
        counts.push_back(Shown());
    }
    // At speed 2 a code is typed on frames 0, 2 and 4, and the frames between add nothing.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 2, 2, 3, 3}));
    // Speed 0 removes the limit, so the remaining three codes come in a single step.
    player.SetSpeed(0);
    player.Step();
    EXPECT_EQ(Shown(), 6u) << "the rest of the page in one frame";
    EXPECT_EQ(player.GetState(), cMessPlayerHud::kPageEnd);
}

TEST_F(cMessPlayerTest, PagesAndTheAdvanceInput)
{
    // The newlines after the last page end of text 0 do not make a page, but in text 1 a letter
    // follows the newline, so that one has two pages.
    Texts({"one{8002}two{8002}\n\n", "a{8002}\nb", "no end"});
    // Play takes the advance input (PlayAt leaves both masks 0).
    ASSERT_EQ(player.Play(MessageOf(0), 0, 0, 1, 100), 1);
    player.SetSpeed(0);
    EXPECT_EQ(player.GetPageCount(), 2) << "no empty page after the last page end";
    EXPECT_EQ(player.CountPageEnds(), 2);
    player.Step();
    EXPECT_EQ(Shown(), 3u);
    EXPECT_EQ(player.GetState(), cMessPlayerHud::kPageEnd);
    triggers = 0x10;
    player.Step();
    EXPECT_EQ(player.GetState(), cMessPlayerHud::kPageTurn);
    // Turning takes two steps: the input moves the player to kPageTurn, and the next step drops
    // the old glyphs and types the new page. The trigger is cleared between them so that it is not
    // still down when the new page ends.
    triggers = 0;
    player.Step();
    EXPECT_EQ(player.GetPageNumber(), 1);
    EXPECT_EQ(Shown(), 3u) << "the first page's glyphs went";
    triggers = 0x10;
    player.Step();
    EXPECT_EQ(player.GetState(), cMessPlayerHud::kClosing) << "advance on the last page closes";
    player.Step();
    player.Step();
    EXPECT_EQ(player.IsActive(), 0);

    cMessPlayerHud second;
    second.CreatePageList();
    ASSERT_EQ(second.PlayAt(MessageOf(1), 0, 0, 0, 0, 0, -1), 1);
    EXPECT_EQ(second.GetPageCount(), 2);
    cMessPlayerHud third;
    third.CreatePageList();
    ASSERT_EQ(third.Play(MessageOf(2), 0, 0, 1, 100), 1);
    third.SetSpeed(0);
    third.SetBackMask(0x80);
    // The advance input is still set from the first player and would otherwise act on this one.
    triggers = 0;
    third.Step();
    EXPECT_EQ(third.GetState(), cMessPlayerHud::kPageEnd) << "the end of the text ends the page";
    triggers = 0x80;
    third.Step();
    EXPECT_EQ(third.GetState(), cMessPlayerHud::kPageEnd) << "the back input on the first page does nothing";
    triggers = 0x10;
    third.Step();
    EXPECT_EQ(third.GetState(), cMessPlayerHud::kClosing);
}

TEST_F(cMessPlayerTest, ScrollWindowShowsVisiblePlusOneLines)
{
    Texts({"a\nb\nc\nd\ne\nf"});
    ASSERT_EQ(player.PlayScroll(MessageOf(0), 640, 360, 0, 0, 2, 0), 1);
    player.Step();
    // Two lines are visible and one more is laid out, which makes three glyphs here. The last
    // scroll position is 6 lines - 2 visible = 4.
    ASSERT_EQ(Shown(), 3u);
    EXPECT_EQ(player.GetScrollMax(), 4);
    player.SetScroll(2);
    player.Step();
    player.Step();
    EXPECT_EQ(player.GetScrollTop(), 2);
    ASSERT_EQ(Shown(), 3u);
    // Lines count from 0, so with the top at 2 the records hold "c", "d" and "e".
    EXPECT_EQ(player.Objects()[0].glyph, 'c');
}

TEST_F(cMessPlayerTest, WaitsAndAutoAdvanceNeedAMessageKind)
{
    // 0x8071 waits for the number of frames in the code after it, and 0x8070 turns on the
    // automatic page turn. With an operand of 3, "a" shows alone for three steps and "b" joins it
    // on the fourth.
    Texts({"a{8071}{0003}b{8070}{8002}c"});
    ASSERT_EQ(player.Play(MessageOf(0), 0, 0, 1, 100), 1);
    player.SetSpeed(0);
    player.Step();
    EXPECT_EQ(Shown(), 1u) << "waiting";
    player.Step();
    player.Step();
    EXPECT_EQ(Shown(), 1u);
    player.Step();
    EXPECT_EQ(Shown(), 2u);
    EXPECT_NE(player.GetFlags() & cMessPlayerHud::kAutoAdvance, 0u);
    player.Step();
    EXPECT_EQ(player.GetState(), cMessPlayerHud::kPageTurn) << "turned without input";

    // INT_MAX does not fit into the kind bits of a message id, so this file is played through
    // PlayFromFile, whose id holds only the file number and the index.
    ASSERT_EQ(MessDataManager::RegisterData(INT_MAX, 7, own.data(), own.size()), 1);
    cMessPlayerHud noKind;
    noKind.CreatePageList();
    ASSERT_EQ(noKind.PlayFromFile(7 << 16, 0, 0, 0, 255), 1);
    noKind.Step();
    EXPECT_EQ(noKind.GetKind(), INT_MAX);
    // If the operand 0x0003 were read as a glyph, there would be three records here, not two.
    EXPECT_EQ(noKind.Objects().size(), 2u) << "no wait; its operand is skipped";
    EXPECT_EQ(noKind.GetFlags() & cMessPlayerHud::kAutoAdvance, 0u);
    EXPECT_EQ(noKind.GetState(), cMessPlayerHud::kPageEnd);
}

TEST_F(cMessPlayerTest, GlyphTagsColoursAndMirrors)
{
    // Codes act on the glyphs after them until changed: 0x9005 sets tag 5 and 0x90FF clears it,
    // 0x8030 and 0x803F pick colours, and the low digit of the 0x804x codes is the mirror style.
    // 0x804A is style 10, which leaves both sizes positive.
    Texts({"{9005}a{90FF}b{8030}c{803F}d{8040}e{804F}{804A}f"});
    ASSERT_EQ(player.PlayAt(MessageOf(0), 640, 360, 0, 0, 0, -1), 1);
    player.Step();
    const auto& o = player.Objects();
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[0].tag, 5);
    EXPECT_EQ(o[1].tag, 0);
    EXPECT_FLOAT_EQ(o[2].r, 500.0f);
    EXPECT_FLOAT_EQ(o[3].r, 247.0f);
    EXPECT_LT(o[4].w, 0.0f) << "mirror style 0 flips the width";
    EXPECT_GT(o[5].w, 0.0f) << "mirror styles 6-14 change nothing";
    EXPECT_GT(o[5].h, 0.0f);
}

TEST_F(cMessPlayerTest, KeyboardIconShowsTheKeyBoundToItsAction)
{
    Texts({"{8051}"});
    struct cCase {
        int mode;
        bool bound;
        int set, index;
    };
    // In mode 0 the icon comes from the key hook, or is set 0, index 0 when there is no hook. In
    // mode 1 it is set 1, index 3, even though a key hook is present.
    const cCase cases[] = {{0, true, 0x5A, 17}, {0, false, 0, 0}, {1, true, 1, 3}};
    for (const cCase& c : cases) {
        inputMode = c.mode;
        // Starting from the current hooks keeps the fixture's inputMode in place, which the mode
        // of the case depends on.
        cMessPlayerHooks h = GetMessPlayerHooks();
        using KeyGlyph = int (*)(int, int*, int*, float*);
        // It answers for action 3 only, so a filled icon also proves that code 0x8051 asked for
        // that action.
        const KeyGlyph bound = [](int action, int* set, int* index, float* width) {
            if (action != 3)
                return 0;
            *set = 0x5A;
            *index = 17;
            *width = 1.5f;
            return 1;
        };
        h.keyGlyph = c.bound ? bound : nullptr;
        SetMessPlayerHooks(h);
        cMessPlayerHud p;
        p.CreatePageList();
        ASSERT_EQ(p.PlayAt(MessageOf(0), 640, 360, 0, 0, 0, -1), 1);
        p.Step();
        ASSERT_EQ(p.Objects().size(), 1u);
        EXPECT_TRUE(p.Objects()[0].icon);
        EXPECT_EQ(p.Objects()[0].iconSet, c.set) << c.mode << c.bound;
        EXPECT_EQ(p.Objects()[0].iconIndex, c.index) << c.mode << c.bound;
        // The index in the keyboard table's own row must not show up as the icon in any of the
        // cases.
        EXPECT_NE(p.Objects()[0].iconIndex, MessKeyboardIcons[1].index);
    }
}

TEST_F(cMessPlayerTest, QuadsOfALineFollowTheAtlas)
{
    Texts({"Zorvane"});
    ASSERT_EQ(player.PlayAt(MessageOf(0), 640, 360, 1, 0, 0, -1), 1);
    player.Step();
    const auto& o = player.Objects();
    ASSERT_EQ(o.size(), 7u);
    // 7 glyphs of advance 20 with 2 between them: 152 wide, centred on 0.
    EXPECT_FLOAT_EQ(player.GetPageWidth(), 152.0f);
    const std::string word = "Zorvane";
    for (std::size_t i = 0; i < o.size(); ++i) {
        const int g = static_cast<unsigned char>(word[i]);
        EXPECT_EQ(o[i].glyph, g);
        // The line starts at -76 and the first centre is half an advance further, at -66. Each
        // next one is 20 + 2 = 22 on, so the seventh is at 66, mirroring the first.
        EXPECT_FLOAT_EQ(o[i].cx, -76.0f + 10.0f + 22.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(o[i].cy, -20.0f);
        EXPECT_FLOAT_EQ(o[i].v0, static_cast<float>(g / 16) / 16.0f);
        EXPECT_FLOAT_EQ(o[i].v1, static_cast<float>(g / 16 + 1) / 16.0f);
        // Widened by one pixel's share of the cell on each side.
        const float du = (1.0f / 16.0f) / 20.0f;
        // For "Z" in column 10 the share is 0.0625 / 20 = 0.003125, so u0 is 0.621875 and u1 is
        // 0.690625. The v values are not widened.
        EXPECT_NEAR(o[i].u0, static_cast<float>(g % 16) / 16.0f - du, 1e-6f);
        EXPECT_NEAR(o[i].u1, static_cast<float>(g % 16 + 1) / 16.0f + du, 1e-6f);
    }
}

TEST_F(cMessPlayerTest, UnplayableTextsLeaveThePlayerAlone)
{
    Texts({"x"});
    EXPECT_EQ(player.PlayAt(MessageOf(5), 0, 0, 0, 0, 0, -1), 0) << "no such record";
    EXPECT_EQ(player.PlayAt(kMessRoom << 28 | 0x300 << 16, 0, 0, 0, 0, 0, -1), 0) << "file not cached";
    EXPECT_EQ(player.IsActive(), 0);
    ASSERT_EQ(player.PlayAt(MessageOf(0), 0, 0, 0, 0, 0, -1), 1);
    // A start on a player that is already active is accepted and needs no close before it.
    EXPECT_EQ(player.PlayAt(MessageOf(0), 10, 10, 0, 0, 0, -1), 1);
}

TEST_F(cMessPlayerTest, AnUnloadedFileTakesItsPlayersText)
{
    Texts({"abc"});
    // The unload hook cannot capture, so the fixture's player is reached through a static pointer.
    static cMessPlayerHud* held = nullptr;
    held = &player;
    MessDataManager::SetUnloadHook([](const MessDataEntry* e) { held->ForgetFile(e); });
    ASSERT_EQ(player.PlayAt(MessageOf(0), 0, 0, 0, 0, 0, -1), 1);
    player.Step();
    MessDataManager::Release(kMessRoom, kRoom);
    // Release does not finish the unload by itself; the cache is pumped several times before the
    // entry is checked.
    for (int i = 0; i < 4; ++i)
        MessDataManager::Pump();
    EXPECT_EQ(MessDataManager::Exists(kMessRoom, kRoom), 0);
    EXPECT_EQ(player.IsActive(), 0);
    EXPECT_EQ(player.GetCodeCount(), 0u);
    EXPECT_TRUE(player.Objects().empty());
    // A step without a text has to be harmless, because the player's owner may go on stepping it
    // after the file has gone.
    player.Step();
    // The hook is taken out while the player still exists; left in, it would call into a destroyed
    // object on a later unload.
    MessDataManager::SetUnloadHook(nullptr);
}

// An element the call hooks hand back: counts its closes.
class cCountingElement : public cHudWork {
public:
    // Closing only counts, so one static element can be handed out several times and examined
    // after it was closed.
    void Close() override { ++closes; }
    int closes = 0;
};

// Call codes: the call table picks an effect or element; what the hooks
// make is entered with its player and closed at the page turn and the
// finish. The list refuses null players and elements and a 33rd pair.
TEST_F(cMessPlayerTest, CallsEnterTheirElementsUntilThePageGoes)
{
    static cCountingElement effect, element;
    static std::vector<int> effects;
    static std::vector<std::uint32_t> elements;
    // The lists and counts are static and would carry over if the test ran again in the same
    // process.
    effects.clear();
    elements.clear();
    effect.closes = element.closes = 0;
    cMessPlayerHooks h = GetMessPlayerHooks();
    h.callEffect = [](cMessPlayerHud*, int k) -> cHudWork* {
        effects.push_back(k);
        return &effect;
    };
    h.createElement = [](cMessPlayerHud*, std::uint32_t id) -> cHudWork* {
        elements.push_back(id);
        return &element;
    };
    SetMessPlayerHooks(h);
    // The list takes no pairs until it is started, so this comes before the text is played.
    CallEffectList::Startup();
    Texts({"{8105}{8117}{8119}a{811E}{8100}{8000}b{8002}c"});
    ASSERT_EQ(player.Play(MessageOf(0), 0, 0, 1, 100), 1);
    player.SetSpeed(0);
    player.Step();
    // The call table decides, not the low byte of the code: the codes 0x8117, 0x8119 and 0x811E
    // together give effect 15 and one element, and one of them gives nothing. That makes four
    // entries from five calls.
    EXPECT_EQ(effects, (std::vector<int>{5, 15, 0}));
    EXPECT_EQ(elements, (std::vector<std::uint32_t>{0xA0100000u}));
    EXPECT_EQ(CallEffectList::Count(), 4);
    EXPECT_EQ(effect.closes, 0);
    triggers = 0x10;
    player.Step();
    triggers = 0;
    player.Step();
    EXPECT_EQ(CallEffectList::Count(), 0) << "the page turn closes the page's elements";
    // The same effect object was entered three times, and each entry is closed on its own.
    EXPECT_EQ(effect.closes, 3);
    EXPECT_EQ(element.closes, 1);

    EXPECT_EQ(CallEffectList::Add(nullptr, &effect), 0);
    EXPECT_EQ(CallEffectList::Add(&player, nullptr), 0);
    // The page turn left the list empty, so exactly kPlaces pairs fit before the next one is
    // refused.
    for (int i = 0; i < CallEffectList::kPlaces; ++i)
        EXPECT_EQ(CallEffectList::Add(&player, &effect), 1);
    EXPECT_EQ(CallEffectList::Add(&player, &effect), 0) << "full";
    player.Finish();
    EXPECT_EQ(CallEffectList::Count(), 0);
    CallEffectList::Shutdown();
    EXPECT_EQ(CallEffectList::Add(&player, &effect), 0) << "not started";
}

// A player placed in its window (Play) makes the window once no wait is
// pending, lays its text out from the window's text point, hides and shows
// it with itself and closes it with itself; a player at an explicit
// position (PlayAt) makes none.
TEST_F(cMessPlayerTest, PlayersInTheWindowOpenAndCloseIt)
{
    static cCountingElement window;
    static int opened = 0, closed = 0, restarted = 0;
    static int openedArg = -1, openedLayer = -1, openedPriority = -1;
    static std::vector<float> alphas;
    alphas.clear();
    window.closes = 0;
    opened = closed = restarted = 0;
    cMessPlayerHooks h = GetMessPlayerHooks();
    h.openWindow = [](int windowArg, int layer, int priority) -> cHudWork* {
        ++opened;
        openedArg = windowArg, openedLayer = layer, openedPriority = priority;
        return &window;
    };
    h.closeWindow = [](cHudWork*) { ++closed; };
    // When not centred, the text point is (100, 50). The first glyph's centre then lies half its
    // width right of 100, which shows that the window and not the position given to Play places
    // the text.
    h.windowAnchor = [](const cHudWork*, bool centreH, bool, float* x, float* y) {
        *x = centreH ? 0.0f : 100.0f;
        *y = 50.0f;
    };
    h.restartWindow = [](cHudWork*) { ++restarted; };
    h.setWindowAlpha = [](cHudWork*, float alpha) { alphas.push_back(alpha); };
    SetMessPlayerHooks(h);
    Texts({"ab"});
    ASSERT_EQ(player.Play(MessageOf(0), 0, 0, 2, 100), 1);
    EXPECT_EQ(opened, 0) << "the start's wait is pending";
    EXPECT_EQ(player.Close(), 0) << "no window to close yet";
    // The file holds only text 0, so this start fails.
    ASSERT_EQ(player.Play(MessageOf(1), 0, 0, 2, 100), 0);
    cMessPlayerHud p;
    p.CreatePageList();
    ASSERT_EQ(p.Play(MessageOf(0), 0, 0, 2, 100), 1);
    p.SetSpeed(0);
    p.Step();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(p.Window(), &window);
    EXPECT_EQ(openedArg, 2);
    EXPECT_EQ(openedLayer, cMessPlayerHud::kDefaultLayer);
    // The window gets a priority one below the 100 given to Play.
    EXPECT_EQ(openedPriority, 99);
    ASSERT_EQ(p.Objects().size(), 2u);
    EXPECT_FLOAT_EQ(p.Objects()[0].cx, 100.0f + p.Objects()[0].w / 2.0f) << "from the window's text point";
    p.Step();
    EXPECT_EQ(opened, 1) << "made once";
    p.RestartWindow();
    EXPECT_EQ(restarted, 1);
    p.SetVisible(0);
    p.SetVisible(0);
    p.SetVisible(1);
    // The second hide changes nothing, so the window receives two alpha values for three calls.
    EXPECT_EQ(alphas, (std::vector<float>{0.0f, 1.0f})) << "the window hides and shows with its player";
    EXPECT_EQ(p.Close(), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(p.Window(), nullptr);
    p.Release();
    // Close already gave the window back, so Release must not close it a second time.
    EXPECT_EQ(closed, 1);

    cMessPlayerHud at;
    at.CreatePageList();
    ASSERT_EQ(at.PlayAt(MessageOf(0), 640, 360, 0, 0, 0, -1), 1);
    at.Step();
    at.Step();
    // The counter still stands at 1 from the player before, so any window made here would raise it
    // to 2.
    EXPECT_EQ(opened, 1) << "an explicit position has no window";
    at.Release();
}

} // namespace

