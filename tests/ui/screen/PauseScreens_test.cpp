// The pause menu's sub-screens: their rows of the screen table,
// subscr038's icon cells, subscr040's row steps within the list, subscr100's
// start, subscr500's slowed intro, the mixing page's idle drop and result
// preview, and the mixing recipes.

#include "ScreenTest.h"

#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/input/cInputMapper.h"
#include "render/FadeManager.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/ListTestSupport.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudWeaponIcon.h"
#include "ui/hud/cHudHoldPrompt.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/screen/HudScreenClasses.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenTable.h"
#include "ui/screen/PauseMixRecipe.h"
#include "ui/screen/ShopScreens.h"
#include "ui/screen/cHudPausePage.h"
#include "ui/screen/cHudScreenSubscr005.h"
#include "ui/screen/cHudScreenSubscr010.h"
#include "ui/screen/cHudScreenSubscr015.h"
#include "ui/screen/cHudScreenSubscr020.h"
#include "ui/screen/cHudScreenSubscr023.h"
#include "ui/screen/cHudScreenSubscr030.h"
#include "ui/screen/cHudScreenSubscr031.h"
#include "ui/screen/cHudScreenSubscr038.h"
#include "ui/screen/cHudScreenSubscr040.h"
#include "ui/screen/cHudScreenSubscr050.h"
#include "ui/screen/cHudScreenSubscr052.h"
#include "ui/screen/cHudScreenSubscr053.h"
#include "ui/screen/cHudScreenSubscr080.h"
#include "ui/screen/cHudScreenSubscr086.h"
#include "ui/screen/cHudScreenSubscr087.h"
#include "ui/screen/cHudScreenSubscr088.h"
#include "ui/screen/cHudScreenSubscr089.h"
#include "ui/screen/cHudScreenSubscr100.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace screen_test {
namespace {

// The first twelve rows pair an id with its own cell, and the last five have none: 0, the gap at
// 5, 25 just past the largest listed id 24, a negative and a far larger number. IconCell must
// answer those with 0 and not index outside its table, so a new id belongs in the first group with
// a cell other than 0.
TEST(PauseScreenTables, Subscr038IconCellsAndUnknownIdsShowCellZero)
{
    const struct {
        int id, cell;
    } cases[] = {{3, 11}, {4, 10}, {6, 2}, {7, 3}, {10, 1}, {13, 8}, {14, 9}, {15, 4}, {16, 6},
                 {18, 5}, {23, 12}, {24, 13}, {0, 0}, {5, 0}, {25, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(cHudScreenSubscr038::IconCell(c.id), c.cell) << c.id;
    }
}

// Find compares all three amounts with a row, and 0 means no recipe. 10, 0, 0 gives 7 and 5, 0, 5
// gives 5, yet 10, 0, 5 gives 0, because neither a larger amount nor a partial match counts. 5, 5,
// 5 and 0, 0, 0 have no row either.
TEST(PauseScreenTables, MixRecipesMatchOnlyWholeRows)
{
    const struct {
        int a0, a1, a2, result;
    } cases[] = {{5, 0, 5, 5},  {5, 5, 5, 0},    {10, 0, 0, 7}, {15, 0, 0, 8},  {0, 10, 0, 9}, {0, 15, 0, 10},
                 {0, 0, 10, 3}, {0, 0, 15, 4},   {5, 0, 10, 6}, {10, 10, 10, 11}, {0, 0, 0, 0}, {10, 0, 5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PauseMixRecipe::Find(c.a0, c.a1, c.a2), c.result) << c.a0 << " " << c.a1 << " " << c.a2;
    }
}

// A timeline whose tracks 1, 2 and 5 hold the test element.
fixtures::HtlSpec WithTracks(std::initializer_list<int> ids)
{
    // Track 0 of the plain timeline is given id 0, the control track whose key index the screens
    // read and jump. The element tracks are appended after it, so tracks[0] stays the control
    // track for callers such as TwoKeyTimeline that rewrite its keys.
    fixtures::HtlSpec s = Plain(100000);
    s.tracks[0].id = 0;
    for (int id : ids) {
        fixtures::HtlTrackSpec t;
        t.id = id;
        t.elementId = element_test::kElement;
        // The key spans frame 0 up to 100001, one past the length given to Plain, so the element
        // is shown from the first frame and does not run out while a test steps.
        t.keys = {{1, 1, 0, 100001}};
        s.tracks.push_back(t);
    }
    return s;
}

// The base of the fixtures below. gGameProgress is a global that the tests write freely (weapon
// sets, difficulty, checkpoint), so it is copied whole before set-up and put back after tear-down.
// A derived fixture must call this SetUp first and this TearDown last, or its own changes fall
// outside the saved span.
class cPauseScreenTest : public cScreenTest {
protected:
    void SetUp() override
    {
        // The copy is taken before the base set-up runs, so anything the base changes in the
        // progress is undone as well.
        saved = std::make_unique<cGameProgress>(gGameProgress);
        cScreenTest::SetUp();
    }
    void TearDown() override
    {
        // The facade's guide does not outlive the element manager.
        HudSystem::CloseButtonGuide(1);
        // The pool's cursors keep an element as their target, which GetTarget hands back, so the
        // pool ends while the base fixture and its elements are still up.
        HudCursorPool::End();
        cScreenTest::TearDown();
        // The restore comes after the base tear-down, so that progress written while the screens
        // close does not leak into the next test.
        gGameProgress = *saved;
    }
    std::unique_ptr<cGameProgress> saved;
};

// Step answers 1 for a row step it takes and 0 for one it refuses, and a refused step must leave
// the position where it was. Kinds from 20 on name a row of the current page: 24 is row 4, the
// last of five, and 25 would be row 5 and is refused.
TEST_F(cPauseScreenTest, Subscr040RowKindsPastTheRowsChangeNothing)
{
    auto* s = dynamic_cast<cHudScreenSubscr040*>(Open(WithTracks({1, 2, 5}), cHudScreenSubscr040::kScreenId, "subscr040"));
    ASSERT_NE(s, nullptr);
    // The bare Step is the fixture's and advances frames, while s->Step(kind) is the screen's own
    // row step. Two frames are run so that the track elements exist before the list is used.
    Step(2);
    // The row steps are refused without the list's elements, as the test of a timeline without
    // them shows, so a missing track 5 has to stop the test here and not look like refused steps.
    ASSERT_NE(s->GetTrackWork(5), nullptr);
    s->SetRowCount(5);
    // The steps run in order and each starts from the position the one before left. For example 43
    // goes from 4 back to 3, kind 0 answers 1 but stays at 3, and 44 then goes from 3 to 4.
    // Inserting a row changes what the rows after it must expect.
    const struct {
        int kind, result, position;
    } steps[] = {{24, 1, 4}, {25, 0, 4}, {41, 0, 4}, {20, 1, 0}, {4, 1, 2}, {12, 1, 4}, {43, 1, 3}, {0, 1, 3},
                 {44, 1, 4}, {99, 0, 4}};
    for (const auto& st : steps) {
        EXPECT_EQ(s->Step(st.kind), st.result) << st.kind;
        EXPECT_EQ(s->GetPosition(), st.position) << st.kind;
    }
    EXPECT_EQ(s->GetPageStart(), 0);
    // 30 rows: a move onto the second page starts a reload.
    s->SetRowCount(30);
    // The position is still 4 from the steps above. With 30 rows the same kind 44 now lands on 26,
    // the same place one page further: the second page starts at 22, and 22 + 4 = 26.
    EXPECT_EQ(s->Step(44), 1);
    EXPECT_EQ(s->GetPosition(), 26);
    EXPECT_EQ(s->GetPageStart(), cHudScreenSubscr040::kPageRows);
    EXPECT_EQ(s->GetReloadStep(), 1);
    // On the second page kind 28 names row 30, past the last (29).
    EXPECT_EQ(s->Step(28), 0);
    EXPECT_EQ(s->GetPosition(), 26);
    // Kind 27 is row 7 of the page, 22 + 7 = 29, the last of the 30 rows, so it is accepted where
    // 28 was refused.
    EXPECT_EQ(s->Step(27), 1);
    EXPECT_EQ(s->GetPosition(), 29);
}

// Steps 15, 16 and 17 press the mapper's previous-page, next-page and
// cancel buttons (41, 40, 27) in this frame's menu pressed word.
TEST_F(cPauseScreenTest, Subscr040ButtonStepsPressPreviousNextPageAndCancel)
{
    auto* s = dynamic_cast<cHudScreenSubscr040*>(Open(WithTracks({1, 2, 5}), cHudScreenSubscr040::kScreenId, "subscr040"));
    ASSERT_NE(s, nullptr);
    Step(2);
    // The mapper is a global, so the whole of it is copied before BuildButtonMasks changes its
    // masks, and copied back at the end. This local hides the fixture's member of the same name,
    // which holds the game progress.
    const cInputMapper saved = gInputMapper;
    gInputMapper.BuildButtonMasks();
    const struct {
        int kind;
        std::uint32_t bit;
    } cases[] = {{15, 0x400u}, {16, 0x2000u}, {17, 0x20u}};
    for (const auto& c : cases) {
        // The word is cleared before each step, and the comparison is for equality, so a step that
        // pressed a second button or left the previous one set would fail.
        gInputMapper.recordB.pressed = 0;
        EXPECT_EQ(s->Step(c.kind), 1) << c.kind;
        EXPECT_EQ(gInputMapper.recordB.pressed, c.bit) << c.kind;
    }
    gInputMapper = saved;
}

// The tab bar's frame track element: parts 1..13, part 10 + i at its own
// place (kind 6, file 6, scene 1).
constexpr std::uint32_t kTabBarElement = 0x60006001u;
// Four different x values 200 apart, so a tab placed at another tab's part shows up as a wrong x.
// The y is shared by all four.
constexpr float kTabX[cHudScreenSubscr080::kTabs] = {-300.0f, -100.0f, 100.0f, 300.0f};
constexpr float kTabY = 250.0f;

// Thirteen parts are just enough for the four tab parts 10 to 13. Each of those gets a position
// block with its own place, which the tab test later reads back through the frame element.
fixtures::IddScene TabBarScene()
{
    fixtures::IddScene s = element_test::Parts(13);
    for (int i = 0; i < cHudScreenSubscr080::kTabs; ++i) {
        fixtures::IddPositionBlockSpec at;
        at.base = {kTabX[i], kTabY, 0.0f, 0.0f};
        // Parts count from 1 and nodes from 0, hence the - 1: tab 0 at part 10 is nodes[9], and
        // tab 3 at part 13 is nodes[12], the last one.
        s.nodes[static_cast<std::size_t>(cHudScreenSubscr080::kTabParts[i] - 1)].blocks[Idd::kBlockC] = at.Image();
    }
    return s;
}

// Each instance has the same plain signature, so a table row can carry the class check of its
// screen as a function pointer. A null screen gives false, since dynamic_cast of null is null.
template <class T>
bool Is(cHudScreen* s)
{
    return dynamic_cast<T*>(s) != nullptr;
}

// The pause screens' rows of the screen table: each id opens its class
// over the timeline of its name.
TEST_F(cPauseScreenTest, ThePauseScreensOpenAsTheirClassesThroughTheScreenTable)
{
    // The four hex digits after the leading 6 spell the number in the name: 0x60015000 is
    // subscr015 and 0x60500000 is subscr500. Four classes serve two ids each: 005 and 006, 015 and
    // 016, 030 and 090, 031 and 032. So a class alone does not tell which screen is open, and the
    // test also checks the screen id.
    const struct {
        std::uint32_t id;
        const char* name;
        bool (*is)(cHudScreen*);
    } rows[] = {
        {0x60003000u, "subscr003", Is<cHudScreenSubscr003>}, {0x60005000u, "subscr005", Is<cHudScreenSubscr005>},
        {0x60006000u, "subscr006", Is<cHudScreenSubscr005>}, {0x60010000u, "subscr010", Is<cHudScreenSubscr010>},
        {0x60015000u, "subscr015", Is<cHudScreenSubscr015>}, {0x60016000u, "subscr016", Is<cHudScreenSubscr015>},
        {0x60020000u, "subscr020", Is<cHudScreenSubscr020>}, {0x60021000u, "subscr021", Is<cHudScreenSubscr021>},
        {0x60023000u, "subscr023", Is<cHudScreenSubscr023>}, {0x60024000u, "subscr024", Is<cHudScreenSubscr024>},
        {0x60030000u, "subscr030", Is<cHudScreenSubscr030>}, {0x60090000u, "subscr090", Is<cHudScreenSubscr030>},
        {0x60031000u, "subscr031", Is<cHudScreenSubscr031>}, {0x60032000u, "subscr032", Is<cHudScreenSubscr031>},
        {0x60038000u, "subscr038", Is<cHudScreenSubscr038>}, {0x60040000u, "subscr040", Is<cHudScreenSubscr040>},
        {0x60050000u, "subscr050", Is<cHudScreenSubscr050>}, {0x60052000u, "subscr052", Is<cHudScreenSubscr052>},
        {0x60053000u, "subscr053", Is<cHudScreenSubscr053>}, {0x60080000u, "subscr080", Is<cHudScreenSubscr080>},
        {0x60086000u, "subscr086", Is<cHudScreenSubscr086>}, {0x60087000u, "subscr087", Is<cHudScreenSubscr087>},
        {0x60088000u, "subscr088", Is<cHudScreenSubscr088>}, {0x60089000u, "subscr089", Is<cHudScreenSubscr089>},
        {0x60100000u, "subscr100", Is<cHudScreenSubscr100>}, {0x60500000u, "subscr500", Is<cHudScreenSubscr500>},
    };
    // All the timelines go into one pack before the first screen opens, because OpenScreen is
    // given just the id and finds the timeline by the name in its table row.
    Timelines timelines;
    for (const auto& r : rows)
        timelines.push_back({r.name, Plain(1000)});
    ASSERT_EQ(pack.Register(timelines), 1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(HudScreenTable::FindRow(r.id).name, r.name);
        cHudScreen* s = HudScreenManager::OpenScreen(r.id);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(r.is(s));
        EXPECT_EQ(s->GetScreenId(), r.id);
        // Each screen is closed and a frame run before the next id is opened, so the screens are
        // checked one after another and do not pile up.
        HudSystem::CloseScreen(s);
        Step();
    }
}

// Track 2 carries the same element as track 1, so its state 0 shows that the start state is set by
// track and not by element.
TEST_F(cPauseScreenTest, Subscr100StartsTrackOnesElementInState1AndForgetsItsMessageAtTheEnd)
{
    auto* s = dynamic_cast<cHudScreenSubscr100*>(Open(WithTracks({1, 2}), cHudScreenSubscr100::kScreenId, "subscr100"));
    ASSERT_NE(s, nullptr);
    Step(2);
    ASSERT_NE(s->GetTrackWork(1), nullptr);
    EXPECT_EQ(s->GetTrackWork(1)->GetState(), 1);
    ASSERT_NE(s->GetTrackWork(2), nullptr);
    EXPECT_EQ(s->GetTrackWork(2)->GetState(), 0) << "only track 1's element";
    EXPECT_EQ(s->GetCounter(0), 0);
    EXPECT_EQ(s->GetCounter(1), 0);
    EXPECT_EQ(s->GetMessage(), cHudScreenSubscr100::kNoMessage);
    // A message other than kNoMessage is set first, since otherwise the check after the end would
    // pass without any reset. OnEnd is called directly, not through a close, so the screen object
    // is still there to be asked.
    s->SetMessage(0x40000170u);
    s->OnEnd();
    EXPECT_EQ(s->GetMessage(), cHudScreenSubscr100::kNoMessage);
}

// Control track 0 holds key 0 for 50 frames, then key 1; the element
// tracks given are shown throughout.
fixtures::HtlSpec TwoKeyTimeline(std::initializer_list<int> tracks)
{
    fixtures::HtlSpec s = WithTracks(tracks);
    // This replaces the single key of the control track. The second key starts at frame 50, so a
    // test that runs fewer than 50 frames sees key 1 only if the screen jumped to it.
    s.tracks[0].keys = {{0, 1, 0, 50}, {1, 1, 50, 100001}};
    return s;
}

// The playback rate of the part's first channel. A missing element or part reads as 0, so a wrong
// track or part fails the comparison with an expected rate and does not crash the test.
float PartRate(cHudWork* w, int part)
{
    const cIdWorkBase* o = w != nullptr ? w->GetPart(part) : nullptr;
    return o != nullptr ? o->channelRates[0] : 0.0f;
}

// The jump needs tracks 2 and 3 together: with track 1 alone or tracks 1 and 2 the screen stays in
// key 0. Track 1's fade part runs at the intro rate in all three cases, while track 2's does so
// only when the jump is made and otherwise keeps the rate 1.
TEST_F(cPauseScreenTest, Subscr500PlaysItsIntroAtHalfRateAndJumpsToKeyOneOnceWithTracks2And3)
{
    const struct {
        std::initializer_list<int> tracks;
        int jumped;
    } cases[] = {{{1}, 0}, {{1, 2}, 0}, {{1, 2, 3}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tracks.size());
        auto* s = dynamic_cast<cHudScreenSubscr500*>(
            Open(TwoKeyTimeline(c.tracks), cHudScreenSubscr500::kScreenId, "subscr500"));
        ASSERT_NE(s, nullptr);
        // Three frames are far short of the 50 that key 0 lasts, so a key index of 1 below comes
        // from the jump and not from time passing.
        Step(3);
        EXPECT_FLOAT_EQ(PartRate(s->GetTrackWork(1), cHudScreenSubscr500::kFadePart), cHudScreenSubscr500::kIntroRate);
        // The first case has no track 2, so there is no rate to compare.
        if (s->GetTrackWork(2) != nullptr) {
            EXPECT_FLOAT_EQ(PartRate(s->GetTrackWork(2), cHudScreenSubscr500::kFadePart),
                            c.jumped != 0 ? cHudScreenSubscr500::kIntroRate : 1.0f);
        }
        EXPECT_EQ(s->GetKeyIndex(0), c.jumped);
        // If the screen jumped again on every frame, it would be held at the start of key 1. The
        // frame having grown after 20 more steps shows that it plays on.
        const float at = s->GetFrame();
        Step(20);
        EXPECT_GT(s->GetFrame(), at) << "the jump is made once";
        HudSystem::CloseScreen(s);
        Step();
        // The next case opens the same name over another timeline, so this one has to leave the
        // pack first.
        pack.Unregister();
    }
}

// Two layouts meet here: the tab bar on track 3 carries the places, and each tab is an element of
// its own whose part 1 must sit at the place of the bar's part and show the cell of its index.
// Without the tab and frame layouts registered below the screen could not build its tabs.
TEST_F(cPauseScreenTest, Subscr080PutsTabIAtPartTenPlusIWithCellI)
{
    // The tabs' and the frame's own layouts (file 0xb00, scenes 3 and 100).
    fixtures::IddScene tab = element_test::Parts(1), frame = element_test::Parts(1);
    // The low 12 bits of a layout id are the scene and the digits above them the file, as in
    // 0x60006001 for file 6, scene 1. Masking the tab's id with 0xFFF therefore gives the scene
    // number to register it under.
    tab.id = cHudScreenSubscr080::kTabId & 0xFFFu;
    frame.id = 100;
    ASSERT_EQ(Register(6, {TabBarScene()}), 1);
    ASSERT_EQ(Register(0xb00, {tab, frame}), 1);
    fixtures::HtlSpec spec = Plain(100000);
    fixtures::HtlTrackSpec bar;
    bar.id = 3;
    bar.elementId = kTabBarElement;
    bar.keys = {{1, 1, 0, 100001}};
    spec.tracks.push_back(bar);
    auto* s = dynamic_cast<cHudScreenSubscr080*>(Open(spec, cHudScreenSubscr080::kScreenId, "subscr080"));
    ASSERT_NE(s, nullptr);
    Step(3);
    cHudWork* frameWork = s->GetTrackWork(3);
    ASSERT_NE(frameWork, nullptr);
    for (int i = 0; i < cHudScreenSubscr080::kTabs; ++i) {
        SCOPED_TRACE(i);
        cHudWork* t = s->GetTabWork(i);
        ASSERT_NE(t, nullptr);
        // The expected place is read from the live bar element and not from kTabX, so the test
        // follows whatever position the bar's part really has. The pointer's value is copied
        // before the tab is asked.
        const D3DXVECTOR4 want = *frameWork->GetPartPosition(cHudScreenSubscr080::kTabParts[i]);
        const D3DXVECTOR4 got = t->GetPartBasePosition(1);
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_EQ(t->GetPartCell(1), i);
    }
}

// The mode track's element starts with the first guide cells and no mode
// picture; ShowMode then shows it.
TEST_F(cPauseScreenTest, Subscr080ModeTrackStartsWithGuideCellsAndNoModePicture)
{
    // Part 20 holds the mode picture, so the thirteen parts of the tab bar scene are not enough
    // here. The same element id is used with a twenty-part scene behind it.
    ASSERT_EQ(Register(6, {element_test::Parts(20)}), 1);
    fixtures::HtlSpec spec = Plain(100000);
    fixtures::HtlTrackSpec mode;
    mode.id = 5;
    mode.elementId = kTabBarElement;
    mode.keys = {{1, 1, 0, 100001}};
    spec.tracks.push_back(mode);
    auto* s = dynamic_cast<cHudScreenSubscr080*>(Open(spec, cHudScreenSubscr080::kScreenId, "subscr080"));
    ASSERT_NE(s, nullptr);
    Step(3);
    cHudWork* w = s->GetTrackWork(5);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->IsPartVisible(20), 0);
    EXPECT_EQ(w->GetPartPattern(10), cHudScreenSubscr080::kGuidePattern);
    EXPECT_EQ(w->GetPartCell(10), 5);
    EXPECT_EQ(w->GetPartCell(11), 6);
    // ShowMode(1) does three things at once: it makes part 20 visible, gives it the pattern
    // kModePattern + 1, and changes the guide cell on part 10 from 5 to 7.
    s->ShowMode(1);
    EXPECT_EQ(w->IsPartVisible(20), 1);
    EXPECT_EQ(w->GetPartPattern(20), cHudScreenSubscr080::kModePattern + 1);
    EXPECT_EQ(w->GetPartCell(10), 7);
}

// The two lookups are independent, and either may fall back to its default, 0x60D00000 for the
// first and 0x60D01000 for the second. Value 3 has a first layout of its own but the default
// second, value 8 the other way round, and -1 gets both defaults. For value 6 the flag decides:
// 0x60D30000 with 0 and 0x60D40000 with 1.
TEST(PauseScreenTables, Subscr040DetailLayoutsByValueAndFlag)
{
    const struct {
        int value, flag;
        std::uint32_t first, second;
    } cases[] = {{2, 0, 0x60D10000u, 0x60D01000u}, {3, 1, 0x60D20000u, 0x60D01000u}, {6, 1, 0x60D40000u, 0x60D41000u},
                 {6, 0, 0x60D30000u, 0x60D31000u}, {7, 0, 0x60D50000u, 0x60D51000u}, {8, 1, 0x60D00000u, 0x60D70000u},
                 {9, 0, 0x60D60000u, 0x60D01000u}, {18, 0, 0x60D80000u, 0x60D01000u}, {-1, 0, 0x60D00000u, 0x60D01000u}};
    for (const auto& c : cases) {
        EXPECT_EQ(cHudScreenSubscr040::FirstDetail(c.value, c.flag), c.first) << c.value << " " << c.flag;
        EXPECT_EQ(cHudScreenSubscr040::SecondDetail(c.value, c.flag), c.second) << c.value << " " << c.flag;
    }
}

// The reload is a small state machine that UpdateDetails advances by one frame a call, answering 0
// while it runs and 1 when idle. The test walks it frame by frame up to the fade-in, interrupts it
// with a second page change, and then counts a whole undisturbed run.
TEST_F(cPauseScreenTest, Subscr040ReloadFadesTheListLoadsTheRowsDetailsAndRestartsOnAnotherPage)
{
    auto* s = dynamic_cast<cHudScreenSubscr040*>(Open(WithTracks({1, 2, 5}), cHudScreenSubscr040::kScreenId, "subscr040"));
    ASSERT_NE(s, nullptr);
    Step(2);
    s->SetRowCount(30);
    EXPECT_EQ(s->UpdateDetails(), 1) << "no reload before a page change";
    // The values are set before the page step because the reload reads them later, on its own
    // schedule. 6 with flag 1 gives the first layout 0x60D40000, and 8 gives the second layout
    // 0x60D70000, matching the lookup table tested above.
    s->SetRowValues(6, 8, 1, 0);
    ASSERT_EQ(s->Step(44), 1);
    ASSERT_EQ(s->GetReloadStep(), cHudScreenSubscr040::kFadeOut);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->UpdateDetails(), 0);
    // The alpha falls by 0.2 a frame: after four frames 1.0 - 4 * 0.2 = 0.2, and the fifth reaches
    // 0 and moves the reload on.
    EXPECT_NEAR(s->GetListAlpha(), 0.2f, 1e-5f);
    s->UpdateDetails();
    EXPECT_EQ(s->GetReloadStep(), cHudScreenSubscr040::kExit) << "faded out in five steps";
    s->UpdateDetails();
    // The loop stops one frame short of the delay, so the layouts are still absent at the check
    // after it. The single update that follows is the frame on which they are read.
    for (int i = 0; i < cHudScreenSubscr040::kReadDelay - 1; ++i)
        s->UpdateDetails();
    EXPECT_EQ(s->GetDetail(0), cHudScreen::kNoLayout) << "the row is read after four frames";
    s->UpdateDetails();
    EXPECT_EQ(s->GetDetail(0), 0x60D40000u);
    EXPECT_EQ(s->GetDetail(1), 0x60D70000u);
    EXPECT_EQ(s->GetSelection(0), 6);
    EXPECT_EQ(s->GetSelection(1), 8);
    // The new layouts are in place while the list is still fully transparent, so the change of
    // rows is not seen.
    EXPECT_EQ(s->GetListAlpha(), 0.0f);
    s->UpdateDetails();
    // Two more updates bring the reload into its fade-in, the point at which the page change below
    // interrupts it.
    s->UpdateDetails();
    // Back onto the first page while fading in: the layouts go, the reload restarts.
    ASSERT_EQ(s->Step(43), 1);
    EXPECT_EQ(s->GetPageStart(), 0);
    EXPECT_EQ(s->GetDetail(0), cHudScreen::kNoLayout);
    EXPECT_EQ(s->GetReloadStep(), cHudScreenSubscr040::kFadeOut);
    int frames = 0;
    // The update that answers 1 is not counted. The limit of 100 keeps the test from hanging if
    // the reload never finishes.
    while (s->UpdateDetails() == 0 && frames < 100)
        ++frames;
    // Five fade-out frames, one to leave that step, the read delay, and then six (4 + 1 + 1) until
    // the list is back. With a delay of four that is 16 frames, and the restarted run must take
    // all of them, with nothing carried over from the interrupted one.
    EXPECT_EQ(frames, 5 + 1 + cHudScreenSubscr040::kReadDelay + 4 + 1 + 1) << "the whole reload";
    EXPECT_EQ(s->GetListAlpha(), 1.0f);
}

// Kinds 20 and 0 are both accepted in the test with tracks 1, 2 and 5, so the refusal here comes
// from the missing list elements and not from the kinds or the row count.
TEST_F(cPauseScreenTest, Subscr040WithoutItsListElementsTakesNoStep)
{
    auto* s = dynamic_cast<cHudScreenSubscr040*>(Open(Plain(1000), cHudScreenSubscr040::kScreenId, "subscr040"));
    ASSERT_NE(s, nullptr);
    Step(2);
    s->SetRowCount(5);
    EXPECT_EQ(s->Step(20), 0);
    EXPECT_EQ(s->Step(0), 0);
}

// The mixing page with its three dials. The dials are not in item order: dial 0 is item 1, dial 1
// is item 2 and dial 2 is item 0, which matters wherever a test sets a held count and reads an
// amount.
class cMixingPageTest : public cPauseScreenTest {
protected:
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        // Fifteen of each ingredient equals the dial's own limit, so the held count does not get
        // in the way unless a test lowers it.
        for (int item : {0, 1, 2})
            ItemSetCount(item, 15);
        page = dynamic_cast<cHudScreenSubscr088*>(Open(Plain(100000), cHudScreenSubscr088::kScreenId, "subscr088"));
        ASSERT_NE(page, nullptr);
        Step(2);
        // The page takes no part in the input until it is both enabled and active, so both calls
        // come after the opening frames and before a test presses anything.
        page->EnableInput();
        page->SetActive(1);
    }
    void Idle(int frames)
    {
        // StepPage is called directly and not through the fixture's frame step, so exactly this
        // many page steps are counted towards the idle drop.
        for (int i = 0; i < frames; ++i)
            page->StepPage();
    }
    cHudScreenSubscr088* page = nullptr;
};

// A dial between stops loses one for every kDropFrames steps without input until it stands on a
// stop. 7 goes to 6 and then 5, and 13 goes to 12, 11 and 10. Dial 1 starts on the stop 10 and
// must not move.
TEST_F(cMixingPageTest, AmountsLeftAloneDropToTheNearestStop)
{
    page->SetAmount(0, 7);
    page->SetAmount(1, 10);
    page->SetAmount(2, 13);
    Idle(cHudScreenSubscr088::kDropFrames);
    EXPECT_EQ(page->GetAmount(0), 6);
    Idle(cHudScreenSubscr088::kDropFrames);
    EXPECT_EQ(page->GetAmount(0), 5);
    // Five more periods make seven in all, more than the three that dial 2 needs, so the values
    // read afterwards are final and would show a dial that slips past its stop.
    Idle(5 * cHudScreenSubscr088::kDropFrames);
    EXPECT_EQ(page->GetAmount(0), 5);
    EXPECT_EQ(page->GetAmount(1), 10) << "a stop stays";
    EXPECT_EQ(page->GetAmount(2), 10);
}

// Left and right move the highlight over the three dials without wrap;
// decide then raises the highlighted one.
TEST_F(cMixingPageTest, LeftAndRightChooseTheDialThatDecideRaises)
{
    // 0x1 is left and 0x2 is right, given in the repeat word. The first row presses left at dial 0
    // and the fourth right at dial 2, the two ends at which the cursor has to stay.
    const struct {
        std::uint32_t repeat;
        int cursor;
    } moves[] = {{0x1, 0}, {0x2, 1}, {0x2, 2}, {0x2, 2}, {0x1, 1}};
    for (const auto& m : moves) {
        MenuPress(0, m.repeat);
        page->StepPage();
        EXPECT_EQ(page->GetCursor(), m.cursor) << m.repeat;
    }
    // Decide is set in both the pressed and the repeat word, and cleared right after the step so
    // that the dial is raised once. The cursor was left on dial 1 by the last move.
    MenuPress(0x10, 0x10);
    page->StepPage();
    MenuPress(0);
    EXPECT_EQ(page->GetAmount(1), 1);
    EXPECT_EQ(page->GetAmount(0), 0);
}

TEST_F(cMixingPageTest, DecideRaisesUpToTheHeldCountAndFifteen)
{
    // Item 1 belongs to dial 0, so five presses there stop at 3. Dial 1 is item 2 with fifteen
    // held, and twenty presses stop at 15.
    ItemSetCount(1, 3);
    for (int i = 0; i < 5; ++i) {
        MenuPress(0x10);
        page->StepPage();
    }
    MenuPress(0);
    EXPECT_EQ(page->GetAmount(0), 3);
    page->SetCursor(1);
    for (int i = 0; i < 20; ++i) {
        MenuPress(0x10);
        page->StepPage();
    }
    MenuPress(0);
    EXPECT_EQ(page->GetAmount(1), 15);
    // The reset button empties the dials whatever the cursor is on: it stands on dial 1 here, and
    // dial 0 goes back to 0 too.
    MenuPress(cHudScreenSubscr088::kResetButton);
    page->StepPage();
    MenuPress(0);
    EXPECT_EQ(page->GetAmount(0), 0);
    EXPECT_EQ(page->GetAmount(1), 0);
}

TEST_F(cMixingPageTest, AResultHeld99TimesShowsNoPreview)
{
    // Items 2, 0, 1 at 5, 0, 5: the recipe of item 5.
    const struct {
        // 99 is the most of an item that can be held, so one more could not be given. 98 still
        // leaves room for one and shows the preview.
        int held, shown;
    } cases[] = {{99, 0}, {98, 1}, {0, 1}};
    for (const auto& c : cases) {
        ItemSetCount(5, c.held);
        page->SetAmount(0, 5);
        page->SetAmount(1, 5);
        page->SetAmount(2, 0);
        // The third argument is the held word. Decide held but not newly pressed keeps the dials
        // from dropping without raising them, so the amounts set above reach the recipe check
        // unchanged.
        MenuPress(0, 0, 0x10);
        page->StepPage();
        MenuPress(0);
        // The recipe itself is still found at 99. It is the preview that is withheld, so the two
        // have to be asked separately.
        EXPECT_EQ(page->GetRecipe(), 5);
        EXPECT_EQ(page->IsPreviewShown(), c.shown) << c.held;
    }
}

TEST_F(cMixingPageTest, TheMatchingRecipesPartIsShownOnceWhileItMatches)
{
    // Amounts of items 1, 2, 0 (the page's order) and the part shown.
    const struct {
        // The part is an index into the page's recipe parts, and -1 stands for amounts without a
        // recipe. Neighbouring rows have different parts, so each row with a part is a new match
        // and must buzz again, even right after another recipe.
        int a1, a2, a0, part;
    } cases[] = {{5, 5, 0, 6}, {0, 0, 10, 4}, {10, 0, 0, 0}, {0, 15, 0, 3}, {10, 10, 10, 8}, {5, 5, 5, -1}, {0, 0, 0, -1}};
    // The pad has to be allowed to vibrate, otherwise the time left would read 0 even for a match
    // that asked for a buzz.
    Hw::SetPadVibrationAllowed(0, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        page->SetAmount(0, c.a1);
        page->SetAmount(1, c.a2);
        page->SetAmount(2, c.a0);
        // Stopping the pad before the step means that what is read afterwards was started by this
        // step and is not left over from the row before.
        Hw::StopPadVibration(0);
        MenuPress(0, 0, 0x10);
        page->StepPage();
        // Every recipe part is looked at, so a part left on from the previous row fails as well as
        // a missing one.
        for (int i = 0; i < cHudScreenSubscr088::kRecipeParts; ++i) {
            EXPECT_EQ(page->IsRecipePartShown(i), i == c.part ? 1 : 0) << i;
        }
        EXPECT_EQ(Hw::GetPadVibrationLeft(0), c.part >= 0 ? 1.0f : 0.0f) << "a new match buzzes";
        // The buzz is stopped by hand and the page stepped again with the same amounts. The match
        // still holds, so a page that buzzed on the match and not on its change would start the
        // pad again.
        Hw::StopPadVibration(0);
        page->StepPage();
        MenuPress(0);
        EXPECT_EQ(Hw::GetPadVibrationLeft(0), 0.0f) << "once";
    }
}

// The mix over the recipe of item 5 (items 2, 0, 1 at 5, 0, 5), the
// prompt's button held while gMixHeld is set.
int gMixHeld = 0;

// Drives the mix through the hold prompt. The prompt's pad state is replaced by a source that
// reads gMixHeld, so a test decides frame by frame whether the button is down.
class cMixTest : public cMixingPageTest {
protected:
    void SetUp() override
    {
        cMixingPageTest::SetUp();
        cHudHoldPrompt::cSource source;
        source.padState = [] { return gMixHeld != 0 ? 0x100000u : 0u; };
        cHudHoldPrompt::SetSource(source);
        gMixHeld = 0;
        // None of the result is held at first, so the preview is allowed and any count above 0
        // later comes from the mix.
        ItemSetCount(5, 0);
        page->SetAmount(0, 5);
        page->SetAmount(1, 5);
        page->SetAmount(2, 0);
    }
    void TearDown() override
    {
        // The source is shared by all hold prompts, so it is set back to an empty one before the
        // page goes away.
        cHudHoldPrompt::SetSource({});
        cMixingPageTest::TearDown();
    }
    // Frames with decide held (the amounts stay) and the prompt's button
    // as given; the last frame's code.
    int Frames(int n, int held)
    {
        gMixHeld = held;
        int code = 0;
        for (int i = 0; i < n; ++i) {
            // The menu words are set anew and cleared for every frame, so nothing stays pressed
            // after the last one. With decide held the dials do not drop, which lets a test run a
            // hundred frames on the same amounts.
            MenuPress(0, 0, 0x10);
            code = page->StepPage();
            MenuPress(0);
        }
        return code;
    }
};

// The mix runs through its phases in order: amounts, mixing, mixed, result shown, and back to
// amounts. The mix count rises when the last step is done, but the items change hands only at the
// end of the mixed phase, so the two are checked at different frames.
TEST_F(cMixTest, EightyHeldStepsMixTheResultAndDecideClosesItWithFive)
{
    const int before = cGameProgress::GetMixCount();
    // One frame without the hold lets the page find the recipe and show the preview, which must
    // not start a mix on its own.
    Frames(1, 0);
    ASSERT_EQ(page->IsPreviewShown(), 1);
    EXPECT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kAmounts) << "no hold yet";
    // The first held frame only enters the mixing phase and takes no step. The next kMixSteps - 1
    // frames therefore leave exactly one, and one more frame finishes the mix.
    Frames(1, 1);
    ASSERT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kMixing);
    Frames(cHudScreenSubscr088::kMixSteps - 1, 1);
    EXPECT_EQ(page->GetMixStepsLeft(), 1);
    EXPECT_EQ(ItemGetCount(5), 0);
    Frames(1, 1);
    EXPECT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kMixed);
    EXPECT_EQ(cGameProgress::GetMixCount(), before + 1);
    // One frame fewer than the phase lasts: the result must not be there yet, and the single frame
    // after it must bring it.
    Frames(cHudScreenSubscr088::kMixedFrames - 1, 0);
    EXPECT_EQ(ItemGetCount(5), 0) << "the result comes after 40 frames";
    Frames(1, 0);
    EXPECT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kResultShown);
    EXPECT_EQ(ItemGetCount(5), 1);
    // The recipe takes five each of items 2 and 1, 15 - 5 = 10, and leaves item 0 at 15 because
    // its dial stood at 0.
    EXPECT_EQ(ItemGetCount(2), 10);
    EXPECT_EQ(ItemGetCount(1), 10);
    EXPECT_EQ(ItemGetCount(0), 15);
    EXPECT_EQ(page->GetAmount(0), 0);
    EXPECT_EQ(page->IsPreviewShown(), 0);
    ASSERT_NE(page->GetResultIcon(), nullptr);
    EXPECT_EQ(page->GetResultIcon()->GetPartCell(10), HudIconCellOf(5));
    // The missing result panel is right only for a usable item, so this precondition is asserted
    // first. An item 5 that became unusable would stop the test here and not fail on the panel.
    ASSERT_EQ(ItemIsUsable(5), 1);
    EXPECT_EQ(page->GetResultWork(), nullptr) << "a usable result shows no result panel";
    // Any frame without decide or cancel keeps the result.
    EXPECT_EQ(page->StepPage(), 0);
    MenuPress(0x10);
    // Decide on the shown result returns the code 5 once and takes the page back to the dials,
    // with the icon gone.
    EXPECT_EQ(page->StepPage(), 5);
    MenuPress(0);
    EXPECT_EQ(page->GetResultIcon(), nullptr);
    EXPECT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kAmounts);
}

TEST_F(cMixTest, TwentyFramesWithoutTheHoldGoBackToTheAmountsWithNothingMixed)
{
    Frames(1, 0);
    // The first of the 30 frames enters the phase and the other 29 take a step each, so 80 - 29 =
    // 51 steps are left.
    Frames(30, 1);
    ASSERT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kMixing);
    const int left = page->GetMixStepsLeft();
    // The prompt keeps a hold for eight frames after the release.
    Frames(cHudHoldPrompt::kHeldFrames, 0);
    // The eight frames after the release still count as held, so the steps go on falling, from 51
    // to 43. The idle count towards the cancel starts after them.
    EXPECT_EQ(page->GetMixStepsLeft(), left - cHudHoldPrompt::kHeldFrames);
    Frames(cHudScreenSubscr088::kMixIdleFrames, 0);
    EXPECT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kAmounts);
    // A hundred more frames would be ample to finish the mix if it were still running in the
    // background.
    Frames(100, 0);
    EXPECT_EQ(ItemGetCount(5), 0);
    EXPECT_EQ(page->GetAmount(1), 5) << "the ingredients are not taken";
    // A new hold starts the 80 steps again (the frame it is seen, then a
    // step a frame).
    Frames(1, 1);
    EXPECT_EQ(page->GetMixPhase(), cHudScreenSubscr088::kMixing);
    EXPECT_EQ(page->GetMixStepsLeft(), cHudScreenSubscr088::kMixSteps);
    Frames(1, 1);
    EXPECT_EQ(page->GetMixStepsLeft(), cHudScreenSubscr088::kMixSteps - 1);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// Stands in for the player's state: 0 says the vitality is full, 1 that it is below the maximum.
int gBelowMax = 0;

// Shared by the tests of the accessory, item, mixing and collection pages. Pages are stepped
// directly through StepPage with the menu words set by hand, so a test knows exactly which press
// each step saw.
class cPausePagesTest : public cPauseScreenTest {
protected:
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        // The progress and the weapon sets are emptied, so the lists hold just what a test adds.
        // The base fixture puts the earlier progress back afterwards.
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        gBelowMax = 0;
        cHudScreenSubscr087::cPlayerSource source;
        source.vitalityBelowMax = [] { return gBelowMax; };
        cHudScreenSubscr087::SetPlayerSource(source);
    }
    void TearDown() override
    {
        // The player source is set for the class and not for one page, so it would outlive the
        // test if it were not emptied here.
        cHudScreenSubscr087::SetPlayerSource({});
        MenuPress(0);
        cPauseScreenTest::TearDown();
    }
    template <typename T>
    T* OpenPage(std::uint32_t id, const char* name)
    {
        // The cast gives null when the id opens another class, and the caller's assert then
        // reports it before the page is used. Asking for the base cHudPausePage accepts all the
        // pages derived from it.
        auto* page = dynamic_cast<T*>(Open(Plain(100000), id, name));
        if (page == nullptr)
            return nullptr;
        Step(2);
        page->EnableInput();
        page->SetActive(1);
        // One step without input comes first, so a test's first press meets a page that has
        // already run.
        page->StepPage();
        return page;
    }
    template <typename T>
    int Press(T* page, std::uint32_t pressed, std::uint32_t repeat = 0)
    {
        // Returns the code of the single step that saw the press. The words are cleared
        // afterwards, so a later StepPage without a press does not repeat it.
        MenuPress(pressed, repeat);
        const int code = page->StepPage();
        MenuPress(0);
        return code;
    }
    // The grid cursor on the item (obtained first); false when not listed.
    static bool Choose(cHudScreenSubscr087* page, int item)
    {
        // The item has to be marked before Refresh, since Refresh rebuilds the list of entries
        // that the loop searches. The cursor is an index into that list and not the item's number.
        ItemMarkObtained(item);
        page->Refresh();
        for (int i = 0; i < page->GetEntryCount(); ++i)
            if (page->GetListed(i) == item) {
                page->SetGridCursor(i);
                return true;
            }
        return false;
    }
    int CueCount(int cue) const
    {
        // Each entry of cues is a pair whose second half is the cue number. The count runs over
        // everything played since the list was last cleared.
        int n = 0;
        for (const auto& c : cues)
            n += c.second == cue ? 1 : 0;
        return n;
    }
};

// With no accessory owned, the list still offers accessory 12 at difficulties 0 and 1 and is empty
// at 2 and 3. The test then takes it through the page: the slot cursor must start on slot 2 and
// stay there, while other accessories start on slot 0.
TEST_F(cPausePagesTest, Accessory12IsOfferedAtDifficulties0And1AndGoesToSlot2)
{
    const struct {
        int difficulty, listed;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}};
    for (const auto& c : cases) {
        int out[cHudScreenSubscr086::kMaxListed];
        const int n = cHudScreenSubscr086::ListAccessories(gGameProgress.weaponSets, c.difficulty, out);
        EXPECT_EQ(n, c.listed) << c.difficulty;
    }
    EXPECT_EQ(cHudScreenSubscr086::FirstSlot(12), 2);
    EXPECT_EQ(cHudScreenSubscr086::FirstSlot(3), 0);
    // The difficulty is set before the page opens because the page builds its list from it. At 2
    // or 3 there would be no entry to choose.
    gGameProgress.difficulty = 1;
    auto* page = OpenPage<cHudScreenSubscr086>(cHudScreenSubscr086::kScreenId, "subscr086");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetEntryCount(), 1);
    Press(page, 0x10);
    EXPECT_EQ(page->GetSlotCursor(), 2);
    Press(page, 0, 0x20000);
    EXPECT_EQ(page->GetSlotCursor(), 2) << "accessory 12 does not move between slots";
    Press(page, 0x10);
    int code = 0;
    // The page answers some steps after the decide, so it is stepped until a code other than 0
    // comes, at most 40 times.
    for (int i = 0; i < 40 && code == 0; ++i)
        code = page->StepPage();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(page->GetChosen(), 12);
    EXPECT_EQ(page->GetChosenSlot(), 2);
}

// Slot 2 already holds accessory 3, so a change there is a replacement. Room 0xf00 forbids
// replacing it with 12, and room 0xb00 forbids replacing it with 11 only when the last argument is
// 1. The same accessory in another room, or in an empty slot, is accepted.
TEST_F(cPausePagesTest, Accessory12CannotReplaceAnotherInRoomF00)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetAccessoryOwned(3);
    sets.EquipAccessory(2, 3);
    EXPECT_EQ(cHudScreenSubscr086::MayEquip(sets, 12, 2, 0xf00, 0), 0);
    EXPECT_EQ(cHudScreenSubscr086::MayEquip(sets, 12, 2, 0x100, 0), 1);
    EXPECT_EQ(cHudScreenSubscr086::MayEquip(sets, 11, 2, 0xb00, 1), 0);
    EXPECT_EQ(cHudScreenSubscr086::MayEquip(sets, 11, 2, 0xb00, 0), 1);
    EXPECT_EQ(cHudScreenSubscr086::MayEquip(sets, 12, 1, 0xf00, 0), 1) << "an empty slot takes it";
}

// Each page holds its frame and core elements while it is open, and asks
// for its step's button guide: 8 on the grids (12 on the mixing dials), 9
// or 10 on the accessory slots, 15 on the item options, 11 or 10 on the
// shortcut slots.
TEST_F(cPausePagesTest, EachPageHoldsItsFrameAndShowsItsStepsButtonGuide)
{
    // Reads the type of whichever guide is up now, so it is a call and not a stored value and can
    // be asked again after every press.
    const auto guide = [] { return HudSystem::GetButtonGuideType(HudSystem::GetButtonGuide()); };
    const struct {
        std::uint32_t id;
        const char* name;
        int guide;
    } grids[] = {{cHudScreenSubscr086::kScreenId, "subscr086", 8},
                 {cHudScreenSubscr087::kScreenId, "subscr087", 8},
                 {cHudScreenSubscr088::kScreenId, "subscr088", 12},
                 {cHudScreenSubscr089::kScreenId, "subscr089", 8}};
    for (const auto& g : grids) {
        // The guide of the page before is closed first. Otherwise a page that asked for none would
        // still seem to show the right type, since three of the four expect 8.
        HudSystem::CloseButtonGuide(1);
        auto* page = OpenPage<cHudPausePage>(g.id, g.name);
        ASSERT_NE(page, nullptr) << g.name;
        page->StepPage();
        EXPECT_EQ(guide(), g.guide) << g.name;
        ASSERT_NE(page->GetFrame(), nullptr) << g.name;
        EXPECT_EQ(page->GetFrame()->GetHudId(), cHudPausePage::kFrameId) << g.name;
        ASSERT_NE(page->GetCore(), nullptr) << g.name;
        // Looking the frame up by its id must give the very element the page holds, so there is no
        // second frame left over from another page.
        EXPECT_EQ(HudWorkManager::Find(cHudPausePage::kFrameId), page->GetFrame()) << g.name;
        HudSystem::CloseScreen(page);
        Step(3);
        // Closing marks elements dead, and KillDead takes the dead ones out. Without it, Find
        // might still meet the closed frame.
        HudWorkManager::KillDead();
        EXPECT_EQ(HudWorkManager::Find(cHudPausePage::kFrameId), nullptr) << g.name << ": closed with the page";
        pack.Unregister();
    }

    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetAccessoryOwned(3);
    sets.EquipAccessory(0, 3);
    auto* accessories = OpenPage<cHudScreenSubscr086>(cHudScreenSubscr086::kScreenId, "subscr086");
    ASSERT_NE(accessories, nullptr);
    Press(accessories, 0x10);
    // A step without input after the decide, so that the guide read next belongs to the step the
    // page has just entered.
    Press(accessories, 0);
    EXPECT_EQ(guide(), cHudScreenSubscr086::kEquippedGuide) << "accessory 3 sits in slot 0";
    // Right moves from slot 0, which holds accessory 3, to the empty slot 1, and the guide changes
    // with what the slot under the cursor holds.
    Press(accessories, 0, 0x20000);
    Press(accessories, 0);
    EXPECT_EQ(guide(), cHudScreenSubscr086::kSlotGuide);
    HudSystem::CloseScreen(accessories);
    Step(3);
    pack.Unregister();

    ItemSetCount(3, 2);
    // Shortcut slot 1 is filled beforehand because the assign step opens on position 0, which
    // stands for that slot. The first guide seen is therefore the one for an item already
    // assigned.
    ItemSetShortcut(1, 3);
    auto* items = OpenPage<cHudScreenSubscr087>(cHudScreenSubscr087::kScreenId, "subscr087");
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(Choose(items, 3));
    Press(items, 0x10);
    Press(items, 0);
    EXPECT_EQ(guide(), cHudScreenSubscr087::kOptionGuide);
    Press(items, 0, 0x20000);
    Press(items, 0x10);
    Press(items, 0);
    ASSERT_EQ(items->GetPhase087(), cHudScreenSubscr087::kAssign);
    EXPECT_EQ(guide(), cHudScreenSubscr087::kAssignedGuide) << "position 0 is shortcut slot 1, holding item 3";
    // Up goes to the position of shortcut slot 0, which is empty, so the guide falls back to the
    // plain one.
    Press(items, 0, 0x40000);
    Press(items, 0);
    EXPECT_EQ(guide(), cHudScreenSubscr087::kAssignGuide);
}

// In the shortcut step the keys of actions 17, 18 and 16 pick positions 2,
// 1 and 0 (shortcut slots 0, 2 and 1) and assign at once.
TEST_F(cPausePagesTest, AShortcutActionsKeyAssignsItsSlotAtOnce)
{
    const struct {
        int action, slot;
    } cases[] = {{17, 0}, {18, 2}, {16, 1}};
    ItemSetCount(3, 2);
    for (const auto& c : cases) {
        const std::uint32_t saved = gInputMapper.padMask[c.action];
        // The action is given a bit that no other press in this test uses, so what happens after
        // it is due to the action's key and not to decide or a direction. The old mask is put back
        // at the end of each case.
        gInputMapper.padMask[c.action] = 0x1000000u;
        auto* items = OpenPage<cHudScreenSubscr087>(cHudScreenSubscr087::kScreenId, "subscr087");
        ASSERT_NE(items, nullptr);
        ASSERT_TRUE(Choose(items, 3));
        Press(items, 0x10);
        Press(items, 0, 0x20000);
        Press(items, 0x10);
        ASSERT_EQ(items->GetPhase087(), cHudScreenSubscr087::kAssign) << c.action;
        // No decide follows: the key both picks the slot and confirms it, and the answer 4 comes
        // within the steps below.
        Press(items, 0x1000000u);
        int code = 0;
        for (int i = 0; i < 40 && code == 0; ++i)
            code = items->StepPage();
        EXPECT_EQ(code, 4) << c.action;
        EXPECT_EQ(items->GetChosenSlot(), c.slot) << c.action;
        gInputMapper.padMask[c.action] = saved;
        HudSystem::CloseScreen(items);
        Step(3);
        pack.Unregister();
    }
}

// Button 0x80 in the accessory slots and the item options opens the
// entry's detail popup (cue 32); a decide then only closes it.
TEST_F(cPausePagesTest, TheDetailButtonOpensThePopupAndADecideOnlyClosesIt)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetAccessoryOwned(3);
    auto* accessories = OpenPage<cHudScreenSubscr086>(cHudScreenSubscr086::kScreenId, "subscr086");
    ASSERT_NE(accessories, nullptr);
    Press(accessories, 0x10);
    ASSERT_EQ(accessories->GetPhase086(), cHudScreenSubscr086::kSlot);
    // Cleared after the decide that led here, so the count of one belongs to the detail button
    // alone.
    cues.clear();
    Press(accessories, cHudPausePage::kDetailButton);
    ASSERT_NE(accessories->GetDetail(), nullptr);
    EXPECT_EQ(accessories->GetDetail()->GetHudId(), cHudPausePage::kAccessoryDetailId);
    EXPECT_EQ(CueCount(cHudPausePage::kDetailCue), 1);
    // While the popup is open it takes the input first. The decide must not also pick the slot,
    // which is why the phase is checked again after the popup has gone.
    Press(accessories, 0x10);
    EXPECT_EQ(accessories->GetDetail(), nullptr);
    EXPECT_EQ(accessories->GetPhase086(), cHudScreenSubscr086::kSlot) << "the decide closed the popup only";
    HudSystem::CloseScreen(accessories);
    Step(3);
    pack.Unregister();

    ItemSetCount(3, 2);
    auto* items = OpenPage<cHudScreenSubscr087>(cHudScreenSubscr087::kScreenId, "subscr087");
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(Choose(items, 3));
    Press(items, 0x10);
    ASSERT_EQ(items->GetPhase087(), cHudScreenSubscr087::kOption);
    Press(items, cHudPausePage::kDetailButton);
    ASSERT_NE(items->GetDetail(), nullptr);
    EXPECT_EQ(items->GetDetail()->GetHudId(), cHudPausePage::kItemDetailId);
    // The same rule for cancel: it closes the popup and must not fall through and leave the option
    // step.
    Press(items, 0x20);
    EXPECT_EQ(items->GetDetail(), nullptr);
    EXPECT_EQ(items->GetPhase087(), cHudScreenSubscr087::kOption) << "the cancel closed the popup only";
}

// Using item 3 depends on the player source. At full vitality the decide plays the refusing cue,
// answers 0 and keeps the page in its step, and with the value switched to 1 the very same press
// answers 3 with the item as the choice.
TEST_F(cPausePagesTest, Item3AtFullVitalityPlaysCue98AndStaysInTheOptionStep)
{
    ItemSetCount(3, 2);
    auto* page = OpenPage<cHudScreenSubscr087>(cHudScreenSubscr087::kScreenId, "subscr087");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Choose(page, 3));
    Press(page, 0x10);
    ASSERT_EQ(page->GetPhase087(), cHudScreenSubscr087::kOption);
    EXPECT_EQ(Press(page, 0x10), 0);
    EXPECT_EQ(CueCount(cHudScreenSubscr087::kRefuseCue), 1);
    EXPECT_EQ(page->GetPhase087(), cHudScreenSubscr087::kOption);
    gBelowMax = 1;
    EXPECT_EQ(Press(page, 0x10), 3);
    EXPECT_EQ(page->GetChosen(), 3);
}

// An item may sit in one shortcut slot at a time. With item 3 in slot 0, putting it into slot 1 is
// refused, but putting it again into slot 0 counts as a valid choice and ends the page with 4.
TEST_F(cPausePagesTest, AssigningAnItemHeldByAnotherSlotIsRefused)
{
    ItemSetCount(3, 2);
    ItemSetShortcut(0, 3);
    auto* page = OpenPage<cHudScreenSubscr087>(cHudScreenSubscr087::kScreenId, "subscr087");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Choose(page, 3));
    Press(page, 0x10);
    Press(page, 0, 0x20000); // option 1: assign
    Press(page, 0x10);
    ASSERT_EQ(page->GetPhase087(), cHudScreenSubscr087::kAssign);
    // Position 0 is shortcut slot 1: item 3 sits in slot 0.
    Press(page, 0x10);
    EXPECT_EQ(CueCount(cHudScreenSubscr087::kRefuseCue), 1);
    EXPECT_EQ(page->GetPhase087(), cHudScreenSubscr087::kAssign);
    // Up is shortcut slot 0, the slot already holding it: accepted.
    Press(page, 0, 0x40000);
    Press(page, 0x10);
    int code = 0;
    for (int i = 0; i < 40 && code == 0; ++i)
        code = page->StepPage();
    EXPECT_EQ(code, 4);
    EXPECT_EQ(page->GetChosenSlot(), 0);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// The size class grows with the number of entries: up to 4, 5 to 6, 7 to 8, and 9 or more. The
// last class has ten parts and does not grow, so 15 entries get the same list as 9. A class past
// the last gives 0 parts and leaves the caller's pointer alone.
TEST(PauseScreenTables, PickersOfFourAndNineEntriesUseTheFourAndTenPartLists)
{
    const struct {
        int n, sizeClass, parts, first;
    } cases[] = {{0, 0, 4, 4}, {4, 0, 4, 4}, {5, 1, 6, 3}, {6, 1, 6, 3}, {7, 2, 8, 2}, {8, 2, 8, 2},
                 {9, 3, 10, 16}, {15, 3, 10, 16}};
    for (const auto& c : cases) {
        const int k = cHudScreenSubscr015::SizeClass(c.n);
        EXPECT_EQ(k, c.sizeClass) << c.n;
        const int* parts = nullptr;
        ASSERT_EQ(cHudScreenSubscr015::PartList(k, &parts), c.parts) << c.n;
        EXPECT_EQ(parts[0], c.first) << c.n;
    }
    const int* none = nullptr;
    EXPECT_EQ(cHudScreenSubscr015::PartList(4, &none), 0);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(cHudScreenSubscr015::KeyOf(3, 0), 5);
    EXPECT_EQ(cHudScreenSubscr015::KeyOf(3, 1), 10);
}

// For the screens that are driven through their own update call and have no active state. Input is
// enabled after two frames, and null comes back if the id opens another class.
class cPauseViewTest : public cPauseScreenTest {
protected:
    template <typename T>
    T* OpenView(std::uint32_t id, const char* name)
    {
        auto* s = dynamic_cast<T*>(Open(Plain(100000), id, name));
        if (s != nullptr) {
            Step(2);
            s->EnableInput();
        }
        return s;
    }
};

// Two limits hold for a row, the number held and the screen's maximum: row 0 stops at 5 because
// five are held, and row 2 with 40 held stops at the maximum. Decide then looks up the amounts,
// and a mix without a recipe gives the fallback result with the valid flag at 0.
TEST_F(cPauseViewTest, MixAmountsKeepToTheHeldCountAndThirtyAndFallBackTo7)
{
    ItemSetCount(0, 5);
    ItemSetCount(1, 0);
    ItemSetCount(2, 40);
    auto* s = OpenView<cHudScreenSubscr023>(0x60023000u, "subscr023");
    ASSERT_NE(s, nullptr);
    // Moves down to the row and then raises it by the given number of presses. It moves down only,
    // so rows must be asked for from top to bottom, and going back up needs a loop of its own as
    // below.
    auto raise = [&](int row, int times) {
        for (int n = 0; n < 10 && s->GetRow() < row; ++n) {
            MenuPress(0, 0x80000);
            s->UpdateMix();
        }
        for (int i = 0; i < times; ++i) {
            MenuPress(0, 0x20000);
            s->UpdateMix();
        }
        MenuPress(0);
    };
    raise(0, 8);
    EXPECT_EQ(s->GetAmount(0), 5) << "capped by the held count";
    raise(2, 5);
    EXPECT_EQ(s->GetAmount(2), 5);
    MenuPress(0x10);
    s->UpdateMix();
    MenuPress(0);
    EXPECT_EQ(s->GetResult(), 5);
    EXPECT_EQ(s->GetValidFlag(), 1);
    raise(2, 40);
    EXPECT_EQ(s->GetAmount(2), cHudScreenSubscr023::kMaxAmount);
    // Row 1 had nothing held until now, so it could not be raised. Five are given here to build
    // the mix 5, 5, 5.
    ItemSetCount(1, 5);
    for (int n = 0; n < 10 && s->GetRow() > 1; ++n) {
        MenuPress(0, 0x40000);
        s->UpdateMix();
    }
    for (int i = 0; i < 5; ++i) {
        MenuPress(0, 0x20000);
        s->UpdateMix();
    }
    for (int n = 0; n < 10 && s->GetRow() < 2; ++n) {
        MenuPress(0, 0x80000);
        s->UpdateMix();
    }
    // Row 2 stands at its maximum of 30, so 25 presses of left bring it down to 5. Together with 5
    // and 5 in the other rows this is a mix without a recipe.
    for (int i = 0; i < 25; ++i) {
        MenuPress(0, 0x10000);
        s->UpdateMix();
    }
    MenuPress(0x10);
    s->UpdateMix();
    MenuPress(0);
    ASSERT_EQ(s->GetAmount(0), 5);
    ASSERT_EQ(s->GetAmount(1), 5);
    ASSERT_EQ(s->GetAmount(2), 5);
    EXPECT_EQ(s->GetResult(), cHudScreenSubscr023::kFallbackResult);
    EXPECT_EQ(s->GetValidFlag(), 0);
}

TEST_F(cPauseViewTest, ADisabledChildOptionIgnoresDecide)
{
    auto* s = OpenView<cHudScreenSubscr031>(0x60031000u, "subscr031");
    ASSERT_NE(s, nullptr);
    s->Disable(0);
    MenuPress(0x10);
    EXPECT_EQ(s->UpdateChoice(), 0);
    // Down goes to option 1, and down again comes back to 0, since there are two options. The
    // third down puts the cursor on the enabled option for the decide.
    MenuPress(0, 0x80000);
    s->UpdateChoice();
    EXPECT_EQ(s->GetCursor(), 1);
    MenuPress(0, 0x80000);
    s->UpdateChoice();
    EXPECT_EQ(s->GetCursor(), 0) << "the cursor wraps";
    MenuPress(0, 0x80000);
    s->UpdateChoice();
    MenuPress(0x10);
    int confirmed = s->UpdateChoice();
    MenuPress(0);
    // A confirm is answered only after the cursor has flashed, and UpdateElements is what moves
    // the flash along. Without it the choice would stay at 0 for all 60 tries.
    for (int f = 0; f < 60 && confirmed == 0; ++f) {
        HudSystem::UpdateElements();
        confirmed = s->UpdateChoice();
    }
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(s->GetCursor(), 1);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

TEST_F(cPauseScreenTest, TheItemPageShowsShortcutSlotsOneTwoZeroOnParts10To12)
{
    // All three slots are emptied, and emptied again for each case, so the one part that shows is
    // due to the one slot that was filled.
    for (int slot = 0; slot < 3; ++slot)
        ItemSetShortcut(slot, -1);
    auto* page = dynamic_cast<cHudScreenSubscr087*>(Open(WithTracks({4}), cHudScreenSubscr087::kScreenId, "subscr087"));
    ASSERT_NE(page, nullptr);
    Step(2);
    cHudWork* w = page->GetTrackWork(4);
    ASSERT_NE(w, nullptr);
    const struct {
        int slot, part;
    } cases[] = {{1, 10}, {2, 11}, {0, 12}};
    for (const auto& c : cases) {
        for (int slot = 0; slot < 3; ++slot)
            ItemSetShortcut(slot, -1);
        ItemSetShortcut(c.slot, 5);
        // The page does not watch the shortcuts by itself in this test, so Refresh has to follow
        // each change before the parts are read.
        page->Refresh();
        for (int part : {10, 11, 12}) {
            EXPECT_EQ(w->IsPartVisible(part), part == c.part ? 1 : 0) << "slot " << c.slot << " part " << part;
        }
    }
}

} // namespace
} // namespace screen_test

#include "ui/screen/cHudScreenSubscr089.h"

namespace screen_test {
namespace {

// The collection page with the two choice screens it can open as a child. Their timelines are
// registered along with the page's own, since a decide on entry 3 or 4 opens one of them by id.
class cCollectionPageTest : public cPauseScreenTest {
protected:
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        ASSERT_EQ(pack.Register({{"subscr089", Plain(100000)}, {"subscr031", Plain(100000)}, {"subscr032", Plain(100000)}}), 1);
        page = dynamic_cast<cHudScreenSubscr089*>(HudScreenManager::OpenScreen(cHudScreenSubscr089::kScreenId));
        ASSERT_NE(page, nullptr);
        Step(2);
        page->EnableInput();
        page->SetActive(1);
    }
    void TearDown() override
    {
        // The option test is set for the class, so it is removed even in tests that did not set
        // one.
        cHudScreenSubscr089::SetFirstOptionTest(nullptr);
        MenuPress(0);
        cPauseScreenTest::TearDown();
    }
    int Press(std::uint32_t pressed, std::uint32_t repeat = 0)
    {
        MenuPress(pressed, repeat);
        const int code = page->StepPage();
        MenuPress(0);
        // Besides the page's step a whole frame is run, because the child is a screen of its own
        // and needs frames to start and to end.
        Step();
        return code;
    }
    // Decide in the child, then frames until the page answers (the child
    // answers once its cursor has flashed).
    int Confirm()
    {
        // The first press starts the confirm, and the empty presses after it give the child's
        // cursor time to flash. The result is the page's code, or 0 if none came within 60 frames.
        int code = Press(0x10);
        for (int f = 0; f < 60 && code == 0; ++f) {
            HudSystem::UpdateElements();
            code = Press(0);
        }
        return code;
    }
    // The page's cursor onto the entry.
    void MoveTo(int entry)
    {
        // Moves forward only, at most ten presses, so the target must lie after the current entry.
        // The assert reports an entry that was not reached.
        for (int i = 0; i < 10 && page->GetEntry() < entry; ++i)
            Press(0, 0x2);
        ASSERT_EQ(page->GetEntry(), entry);
    }
    cHudScreenSubscr089* page = nullptr;
};

// Entries 0 to 2 have no child, and their row is the entry itself. Entry 3 adds the child's
// cursor, giving 3 or 4, while entry 4 is turned round: cursor 0 gives row 6 and cursor 1 gives
// row 5. A cursor or entry outside these gives -1.
TEST_F(cCollectionPageTest, EntriesGiveTheirViewerRows)
{
    const struct {
        int entry, cursor, row;
    } cases[] = {{0, -1, 0}, {2, -1, 2}, {3, 0, 3}, {3, 1, 4}, {4, 0, 6}, {4, 1, 5}, {5, 0, -1}, {3, 2, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(cHudScreenSubscr089::RowOf(c.entry, c.cursor), c.row) << c.entry << " " << c.cursor;
    }
    MoveTo(2);
    EXPECT_EQ(Press(0x10), 3);
    EXPECT_EQ(page->GetChosen(), 2);
    MoveTo(4);
    EXPECT_EQ(Press(0x10), 0) << "entry 4 asks its child";
    ASSERT_NE(page->GetChild(), nullptr);
    Step(2);
    // Down puts the child's cursor on 1, so entry 4 must answer row 5 and not 6.
    Press(0, 0x80000);
    EXPECT_EQ(Confirm(), 3);
    EXPECT_EQ(page->GetChosen(), 5);
    Step();
    EXPECT_EQ(page->GetChild(), nullptr) << "the child ends once answered";
}

// The option test answers 0, so the child opens with option 0 disabled. A decide on it must
// neither answer nor close the child, and option 1 still works and gives 3 + 1 = 4.
TEST_F(cCollectionPageTest, ADisabledFirstOptionOfEntry3IgnoresDecide)
{
    cHudScreenSubscr089::SetFirstOptionTest([] { return 0; });
    MoveTo(3);
    Press(0x10);
    ASSERT_NE(page->GetChild(), nullptr);
    Step(2);
    EXPECT_EQ(page->GetChild()->IsEnabled(0), 0);
    EXPECT_EQ(Press(0x10), 0);
    EXPECT_NE(page->GetChild(), nullptr);
    Press(0, 0x80000);
    EXPECT_EQ(Confirm(), 3);
    EXPECT_EQ(page->GetChosen(), 4);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// The picker over the test element on track 1: the entries, their marks,
// the selector over the class's parts and the two markers.
class cPickerTest : public cPauseScreenTest {
protected:
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        // After the reset no extra weapon is owned. Weapon 0 is listed all the same, which is why
        // the expected lists begin with it although no test gives it to Own.
        gGameProgress.weaponSets.Reset();
        picker =
            dynamic_cast<cHudScreenSubscr015*>(Open(WithTracks({1}), cHudScreenSubscr015::kScreenId, "subscr015"));
        ASSERT_NE(picker, nullptr);
        Step(2);
        ASSERT_NE(picker->GetTrackWork(cHudScreenSubscr015::kListTrack), nullptr);
    }
    static void Own(std::initializer_list<int> weapons)
    {
        for (int w : weapons)
            gGameProgress.weaponSets.SetWeaponOwned(w);
    }
    // Entries, marks, icons and the selector's parts as listed.
    void ExpectListed(const std::vector<int>& entries, const std::vector<int>& marks)
    {
        // The count is asserted first because the loop below indexes both vectors by it, so
        // entries and marks must be given with the same length.
        ASSERT_EQ(picker->GetCount(), static_cast<int>(entries.size()));
        const int* parts = nullptr;
        cHudScreenSubscr015::PartList(picker->GetSizeClass(), &parts);
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(picker->GetSelector(), nullptr);
        EXPECT_EQ(picker->GetSelector()->GetSlotCount(), picker->GetCount());
        for (int i = 0; i < picker->GetCount(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_EQ(picker->GetEntry(i), entries[at]) << i;
            EXPECT_EQ(picker->GetMark(i), marks[at]) << "entry " << entries[at];
            // Entry i has to sit on the i-th part of the list for the current size class, so a
            // picker that kept the parts of an earlier size would fail here.
            EXPECT_EQ(picker->GetSelector()->TargetPart(i), parts[i]) << i;
            ASSERT_NE(picker->GetIcon(i), nullptr) << i;
        }
    }
    cHudScreenSubscr015* picker = nullptr;
};

// A mark is 1 for the weapon in the slot being chosen for and 2 for the one in the other slot.
// Weapon 1 is in this slot and weapon 0 in the other, hence 2, 1, 0, 0. ShowWeapons returns the
// entry of the other slot's weapon, the same one that marker 1 stands on.
TEST_F(cPickerTest, FourHandWeaponsTakeTheFourPartListWithTheirSlotMarks)
{
    Own({1, 2, 3});
    gGameProgress.weaponSets.SetWeapon(0, 0, 1);
    gGameProgress.weaponSets.SetWeapon(0, 1, 0);
    EXPECT_EQ(picker->ShowWeapons(0, 0, 0), 0) << "the other slot's weapon 0 is entry 0";
    EXPECT_EQ(picker->GetSizeClass(), 0);
    ExpectListed({0, 1, 2, 3}, {2, 1, 0, 0});
    EXPECT_EQ(picker->GetIcon(1)->GetWeaponCode(), 1);
    EXPECT_EQ(picker->GetMarkerEntry(0), 1);
    EXPECT_EQ(picker->GetMarkerEntry(1), 0);
    picker->Select(3);
    EXPECT_EQ(picker->GetSelector()->GetIndex(), 3);
    picker->Select(4);
    EXPECT_EQ(picker->GetSelector()->GetIndex(), 3) << "an index past the list is ignored";
}

// Nine weapons are given, but 13 is not listed as an entry. With weapon 0 that makes nine entries
// and the ten-part list. The expected order is the picker's own, with 17 before 16, and not the
// order of the numbers.
TEST_F(cPickerTest, NineHandWeaponsTakeTheTenPartListAndAlternativeFormsMarkTheirBase)
{
    // Weapon 13 is weapon 1's alternative form: not listed, it marks 1.
    Own({1, 2, 3, 6, 7, 9, 16, 17, 13});
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetWeapon(1, 0, 13);
    sets.SetWeapon(1, 1, 6);
    // The other slot holds weapon 6, which is the entry at index 4, and that is the number
    // returned.
    EXPECT_EQ(picker->ShowWeapons(1, 0, 1), 4);
    EXPECT_EQ(picker->GetSizeClass(), 3);
    ExpectListed({0, 1, 2, 3, 6, 7, 9, 17, 16}, {0, 7, 0, 0, 2, 0, 0, 0, 0});
    EXPECT_EQ(picker->GetMarkerEntry(0), 1) << "the form in this slot marks its base";
    EXPECT_EQ(picker->GetMarkerEntry(1), 4);
    EXPECT_EQ(picker->GetIcon(2)->IsSwapActive(), 1) << "animated entries start their entry";

    // The foot list lacks weapon 1: no second marker.
    EXPECT_EQ(picker->ShowWeapons(1, 1, 0), -1);
    ExpectListed({0, 6, 7}, {0, 1, 0});
    EXPECT_EQ(picker->GetMarkerEntry(1), -1);

    // The form's other cases.
    const struct {
        int hand, foot, mark;
    } cases[] = {{1, 13, 8}, {2, 1, 6}, {1, 0, 5}, {2, 0, 4}};
    // With weapon 13 owned the marks of weapon 1 start at 4 for neither slot: 5 is weapon 1 in
    // this slot, 6 in the other, 7 the form in this slot, and 8 weapon 1 here with the form in the
    // other. In the test without 13 the same pair 1 and 0 gives 1, not 5.
    for (const auto& c : cases) {
        sets.SetWeapon(0, 0, c.hand);
        sets.SetWeapon(0, 1, c.foot);
        EXPECT_EQ(cHudScreenSubscr015::WeaponMark(0, 0, 1), c.mark) << c.hand << " " << c.foot;
    }
    EXPECT_EQ(cHudScreenSubscr015::WeaponMark(7, 0, 1), 4) << "a set outside 0..2 reads as empty";
}

// Weapon 0 and the ten given here make eleven. The last in the list's order, weapon 11, is
// dropped, and asking for entry 10 gives -1. Both slots hold weapon 0 after the reset, so its mark
// is 1 + 2 = 3.
TEST_F(cPickerTest, MoreWeaponsThanTheLargestListHasPartsStopAtItsTen)
{
    // Eleven hand weapons: the ten-part list takes the first ten.
    Own({1, 2, 3, 6, 7, 9, 10, 11, 16, 17});
    picker->ShowWeapons(0, 0, 0);
    EXPECT_EQ(picker->GetSizeClass(), 3);
    ExpectListed({0, 1, 2, 3, 6, 7, 9, 17, 16, 10}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(picker->GetEntry(10), -1);
}

// Slots 0 and 1 are partners: each marks its own accessory with 1 and the partner's with 2, and
// ignores slot 2. Slot 2 is its own partner, so its accessory gets 1 + 2 = 3. The return value is
// the partner's entry, and a slot past 2 gives -1 and an empty list.
TEST_F(cPickerTest, AccessoriesMarkThisSlotAndItsPartnerAndSlot2MarksItselfTwice)
{
    // Above difficulty 1 accessory 12 is listed only when owned.
    gGameProgress.difficulty = 2;
    WeaponSetState& sets = gGameProgress.weaponSets;
    for (int a : {3, 5, 7})
        sets.SetAccessoryOwned(a);
    sets.EquipAccessory(0, 5);
    sets.EquipAccessory(1, 3);
    sets.EquipAccessory(2, 7);
    // The accessory table lists 7 before 5.
    EXPECT_EQ(picker->ShowAccessories(0, 0), 0);
    ExpectListed({3, 7, 5}, {2, 0, 1});
    EXPECT_EQ(picker->GetMarkerEntry(0), 2);
    EXPECT_EQ(picker->ShowAccessories(1, 0), 2);
    ExpectListed({3, 7, 5}, {1, 0, 2});
    EXPECT_EQ(picker->ShowAccessories(2, 0), 1);
    ExpectListed({3, 7, 5}, {0, 3, 0});
    EXPECT_EQ(picker->GetMarkerEntry(0), 1);
    EXPECT_EQ(picker->ShowAccessories(3, 0), -1);
    EXPECT_EQ(picker->GetCount(), 0);
}

// The pointers are collected while the picker is open, and each must be alive first, or the later
// check would pass for elements that were dead from the start.
TEST_F(cPickerTest, TheScreensEndClosesEveryElementItMade)
{
    Own({1, 2});
    picker->ShowWeapons(0, 0, 0);
    std::vector<cHudWork*> made;
    for (int i = 0; i < picker->GetCount(); ++i)
        made.push_back(picker->GetIcon(i));
    made.push_back(picker->GetSelector());
    made.push_back(HudWorkManager::Find(cHudScreenSubscr015::kMarkerId));
    for (cHudWork* w : made) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->IsDead(), 0);
    }
    // The end is only requested here, and the frames after it carry it out. The open count is
    // asserted so that a screen still closing is not mistaken for one that leaked its elements.
    picker->RequestEnd();
    Step(3);
    ASSERT_EQ(HudScreenManager::GetOpenCount(), 0);
    for (cHudWork* w : made)
        EXPECT_EQ(w->IsDead(), 1);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// The collection list over the test element on tracks 1 and 3, inside a
// room (area room 0x100) or outside one.
class cCollectionListTest : public cPauseScreenTest {
protected:
    void TearDown() override
    {
        // The room bit is a global flag and the achievement test belongs to the class, so both are
        // undone here for every test, whether it set them or not.
        GameFlags::ClearBits(2, kInRoomBit);
        cHudScreenSubscr050::SetAchievementTest(nullptr);
        cPauseScreenTest::TearDown();
    }
    void OpenList(bool inRoom)
    {
        if (inRoom) {
            // The area room and the flag are set before the screen opens, since it then decides
            // whether it is inside a room. Without a room the flag is cleared explicitly, so a bit
            // set earlier cannot turn the case round.
            gGameProgress.checkpoint.areaRoom = 0x100;
            GameFlags::SetBits(2, kInRoomBit);
        } else {
            GameFlags::ClearBits(2, kInRoomBit);
        }
        list = dynamic_cast<cHudScreenSubscr050*>(
            Open(WithTracks({1, 3}), cHudScreenSubscr050::kScreenId, "subscr050"));
        ASSERT_NE(list, nullptr);
        Step(2);
        ASSERT_NE(list->GetTrackWork(1), nullptr);
        list->EnableInput();
    }
    // Returns what UpdatePage answers: the list index on the first page, and -1 during a page
    // switch or on the second page.
    int Press(std::uint32_t pressed, std::uint32_t repeat = 0)
    {
        MenuPress(pressed, repeat);
        const int index = list->UpdatePage();
        MenuPress(0);
        return index;
    }
    static constexpr std::uint32_t kInRoomBit = 0x1000;
    cHudScreenSubscr050* list = nullptr;
};

// Bits 1 to 50 belong to the first page and those from 51 on to the second. Marked are 1, 5 and
// 50, then 51 to 62, which gives 3, 12 and 15 in all. The counts are shown as digits, units first:
// 3 is 3 and 0 on parts 10 and 11, and 12 is 2 and 1 on parts 12 and 13.
TEST_F(cCollectionListTest, InsideARoomTheItemBitsCountOnBothPages)
{
    for (int bit : {1, 5, 50})
        DiscoveryMarkSilent(bit);
    for (int bit = 51; bit <= 62; ++bit)
        DiscoveryMarkSilent(bit);
    OpenList(true);
    ASSERT_EQ(list->IsOutsideRoom(), 0);
    list->ShowCounts();
    EXPECT_EQ(list->GetShownCount(0), 3);
    EXPECT_EQ(list->GetShownCount(1), 12);
    EXPECT_EQ(list->GetShownCount(2), 15);
    cHudWork* counts = list->GetTrackWork(1);
    EXPECT_EQ(counts->GetPartCell(10), 3);
    EXPECT_EQ(counts->GetPartCell(11), 0);
    EXPECT_EQ(counts->GetPartCell(12), 2);
    EXPECT_EQ(counts->GetPartCell(13), 1);
    EXPECT_EQ(list->GetPanel(), nullptr);
    // Entries count from 0 and bits from 1, so entry 4 is bit 5, which is marked, and entry 3 is
    // bit 4, which is not.
    EXPECT_EQ(cHudScreenSubscr050::IsCollected(4, 1), 1);
    EXPECT_EQ(cHudScreenSubscr050::IsCollected(3, 1), 0);
    EXPECT_EQ(cHudScreenSubscr050::IsCollected(101, 1), 0) << "past the entries";
    EXPECT_EQ(cHudScreenSubscr050::IsCollected(-1, 1), 0);
}

TEST_F(cCollectionListTest, OutsideARoomTheAchievementsCountAndOnlyThePanelShowsThem)
{
    // Seven achievements against fifty item bits, so the first count shows by its value which
    // source was used: 7 and not 50.
    cHudScreenSubscr050::SetAchievementTest([](int n) { return n >= 1 && n <= 7 ? 1 : 0; });
    for (int bit = 1; bit <= 50; ++bit)
        DiscoveryMarkSilent(bit);
    DiscoveryMarkSilent(51);
    OpenList(false);
    ASSERT_EQ(list->IsOutsideRoom(), 1);
    cHudWork* counts = list->GetTrackWork(1);
    // The digit parts are set to 9 beforehand, a cell that the counts 7 and 1 would overwrite, so
    // finding 9 again shows that ShowCounts left track 1 alone.
    for (int part = 10; part <= 13; ++part)
        counts->SetPartCell(part, 9, 1, 0);
    list->ShowCounts();
    EXPECT_EQ(list->GetShownCount(0), 7) << "the achievements, not the item bits";
    EXPECT_EQ(list->GetShownCount(1), 1);
    ASSERT_NE(list->GetPanel(), nullptr);
    EXPECT_EQ(list->GetPanel()->GetHudId(), cHudScreenSubscr050::kPanelId);
    for (int part = 10; part <= 13; ++part)
        EXPECT_EQ(counts->GetPartCell(part), 9) << "track 1 keeps part " << part;
    ASSERT_NE(list->GetTrackWork(3), nullptr);
    EXPECT_EQ(list->GetTrackWork(3)->IsPartVisible(1), 0) << "track 3 is hidden outside a room";
}

// 0x2000 goes to the second page and 0x400 or 0x800 back. From the trigger until the fade is over,
// UpdatePage answers -1 and the list takes no moves. The page number changes only on the last of
// those frames, and the list index starts again at 0.
TEST_F(cCollectionListTest, APageTriggerSwitchesThePageAfterTheFadeAndResetsTheList)
{
    OpenList(true);
    EXPECT_EQ(Press(0, 0x4), 1);
    EXPECT_EQ(Press(0, 0x4), 2);
    EXPECT_EQ(Press(0x400), 2) << "the second page's trigger does nothing on the first";
    EXPECT_EQ(Press(0x2000), -1);
    const int frames = cHudScreenSubscr050::kFadeOutFrames + cHudScreenSubscr050::kBlackFrames +
                       cHudScreenSubscr050::kFadeInFrames + cHudScreenSubscr050::kSettleFrames;
    // One frame short of the whole switch, with down pressed throughout. These presses must be
    // lost, which the index 0 afterwards confirms.
    for (int i = 0; i < frames - 1; ++i)
        EXPECT_EQ(Press(0, 0x4), -1) << i;
    EXPECT_EQ(list->GetPage(), 0);
    EXPECT_EQ(Press(0), -1);
    EXPECT_EQ(list->GetPage(), 1);
    EXPECT_EQ(list->GetListIndex(), 0);
    // On the second page the list still moves, as the index 1 below shows, but there is nothing to
    // choose, so the answer stays -1.
    EXPECT_EQ(Press(0, 0x4), -1) << "the second page answers no index";
    EXPECT_EQ(list->GetListIndex(), 1);
    EXPECT_EQ(Press(0x800), -1);
    EXPECT_EQ(list->GetSwitchStep(), 1) << "the second page's trigger switches back";
}

// The list track's parts 500 and 501 show which page is on.
TEST_F(cCollectionListTest, TheListsParts500And501ShowWhichPageIsOn)
{
    // File 12 is the 0xC in the layout id used for the tracks below. The element needs parts
    // numbered 500 and 501, which the ordinary test element does not offer.
    ASSERT_EQ(Register(12, {list_test::Numbered(2, {500, 501})}), 1);
    GameFlags::SetBits(2, kInRoomBit);
    gGameProgress.checkpoint.areaRoom = 0x100;
    fixtures::HtlSpec timeline = WithTracks({1});
    AddShownTracks(timeline, {2}, 0x6000C000u);
    list = dynamic_cast<cHudScreenSubscr050*>(Open(timeline, cHudScreenSubscr050::kScreenId, "subscr050"));
    ASSERT_NE(list, nullptr);
    Step(2);
    list->EnableInput();
    cHudWork* pages = list->GetTrackWork(cHudScreenSubscr050::kListTrack);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->IsPartVisible(500), 1);
    EXPECT_EQ(pages->IsPartVisible(501), 0);
    Press(0x2000);
    // The switch takes its fade time, so the list is stepped until the page changes. The assert
    // after the loop catches a switch that did not finish within 40 frames.
    for (int i = 0; i < 40 && list->GetPage() == 0; ++i)
        Press(0);
    ASSERT_EQ(list->GetPage(), 1);
    EXPECT_EQ(pages->IsPartVisible(500), 0);
    EXPECT_EQ(pages->IsPartVisible(501), 1);
}

TEST_F(cCollectionListTest, ADisabledPageSwitchIgnoresTheTriggersAndTheEntryShowsItsNumber)
{
    OpenList(true);
    list->DisablePageSwitch();
    // Both triggers of the first page are pressed at once, and the answer 0 is the unchanged list
    // index, not the -1 of a running switch.
    EXPECT_EQ(Press(0x2000 | 0x4000), 0);
    EXPECT_EQ(list->GetSwitchStep(), 0);
    EXPECT_EQ(list->GetPage(), 0);
    // The shown number is the entry plus one: entry 10 is 11, so both digit parts hold 1. Entry
    // 101 lies past the list and leaves those digits standing.
    list->ShowEntry(10);
    EXPECT_EQ(list->GetTrackWork(1)->GetPartCell(10), 1);
    EXPECT_EQ(list->GetTrackWork(1)->GetPartCell(11), 1);
    list->ShowEntry(101);
    EXPECT_EQ(list->GetTrackWork(1)->GetPartCell(10), 1) << "an entry past the list shows nothing";
}

// The switch puts up a fade, counted by the fade manager. If the screen ended without taking it
// down, the picture would stay black, so the count has to go from 1 back to 0 although the switch
// was cut short.
TEST_F(cCollectionListTest, AScreenEndedDuringThePageSwitchLeavesNoBlackFade)
{
    ASSERT_EQ(cFadeManager::Init(), 1);
    OpenList(true);
    Press(0x2000);
    ASSERT_EQ(cFadeManager::Count(), 1);
    list->RequestEnd();
    Step(3);
    ASSERT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_EQ(cFadeManager::Count(), 0);
    cFadeManager::Shutdown();
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// Screens whose parts reach 100 and more: an element of 210 parts (layout
// kind 6, file 7) on the tracks asked for, and a main track of keys 0..9,
// 1000 frames each.
class cWidePartsTest : public cPauseScreenTest {
protected:
    static constexpr std::uint32_t kWide = 0x60007001u;
    // The parts from 35 up to 201 that these screens use need an element with more parts than the
    // ordinary one, so a single 210-part element serves all of the tracks.
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        ASSERT_EQ(Register(7, {element_test::Parts(210)}), 1);
        gGameProgress.weaponSets.Reset();
    }
    static fixtures::HtlSpec Keyed(std::initializer_list<int> tracks)
    {
        fixtures::HtlSpec s;
        s.endFrame = 10000;
        fixtures::HtlTrackSpec control;
        control.id = 0;
        control.control = 1;
        // Key k covers the frames from k * 1000 to k * 1000 + 1000. The tests run far fewer than
        // 1000 frames, so a key index other than 0 comes from a jump by the screen.
        for (int k = 0; k < 10; ++k)
            control.keys.push_back({k, 1, k * 1000, k * 1000 + 1000});
        s.tracks = {control};
        for (int t : tracks) {
            fixtures::HtlTrackSpec track;
            track.id = t;
            track.elementId = kWide;
            // The end is one past the last frame, so the elements stay shown over the whole
            // timeline.
            track.keys = {{1, 1, 0, s.endFrame + 1}};
            s.tracks.push_back(track);
        }
        return s;
    }
    template <typename T>
    T* OpenWide(std::initializer_list<int> tracks, std::uint32_t id, const char* name)
    {
        auto* screen = dynamic_cast<T*>(Open(Keyed(tracks), id, name));
        if (screen != nullptr)
            Step(2);
        return screen;
    }
};

// The child's options on parts 200/201 play forward or rewind with the
// cursor, cursor 0 sits on part 35 + cursor, and a confirm answers only
// after the cursor's flash.
TEST_F(cWidePartsTest, TheTwoChoiceChildShowsItsCursorAndAnswersAfterTheFlash)
{
    auto* s = OpenWide<cHudScreenSubscr031>({1}, 0x60032000u, "subscr032");
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    cHudWork* w = s->GetTrackWork(1);
    ASSERT_NE(w, nullptr);
    auto expectCursor = [&](int cursor) {
        EXPECT_EQ(HudCursorPool::GetTarget(0), w);
        EXPECT_EQ(HudCursorPool::GetTargetPart(0), 35 + cursor);
        // The option under the cursor plays forward and the other one in reverse, so a cursor move
        // has to change both parts.
        EXPECT_EQ(w->GetPart(200)->playMode, cursor == 0 ? cHudWork::kPlay : cHudWork::kPlayReverse);
        EXPECT_EQ(w->GetPart(201)->playMode, cursor == 1 ? cHudWork::kPlay : cHudWork::kPlayReverse);
    };
    expectCursor(0);
    MenuPress(0, 0x80000);
    s->UpdateChoice();
    expectCursor(1);
    cues.clear();
    MenuPress(0x10);
    EXPECT_EQ(s->UpdateChoice(), 0) << "the cursor is still flashing";
    MenuPress(0);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].second, cHudScreenSubscr031::kConfirmCue);
    int frames = 0;
    // The condition itself steps the choice, and the elements are updated after it so that the
    // flash moves on. The number of rounds tells how long the answer was held back.
    while (frames < 60 && s->UpdateChoice() == 0) {
        HudSystem::UpdateElements();
        ++frames;
    }
    EXPECT_GE(frames, cHudItemCursor::kFlashFrames - 1);
    // Once given, the answer stays: a further call still returns 1, so the caller may ask again.
    EXPECT_EQ(s->UpdateChoice(), 1);
}

// Every track element takes group parameter 1; cursor 0 goes on the
// current entry's part 35 + entry when the entry track starts.
TEST_F(cWidePartsTest, TheSystemMenuPutsCursorZeroOnItsEntryAtTrackStart)
{
    auto* s = OpenWide<cHudScreenSubscr030>({1, 2}, cHudScreenSubscr030::kScreenId, "subscr030");
    ASSERT_NE(s, nullptr);
    for (int t : {1, 2}) {
        ASSERT_NE(s->GetTrackWork(t), nullptr);
        EXPECT_EQ(s->GetTrackWork(t)->GetGroupParam(), 1) << t;
    }
    EXPECT_EQ(HudCursorPool::GetTarget(0), s->GetTrackWork(1));
    EXPECT_EQ(HudCursorPool::GetTargetPart(0), 35);
}

// Each row uses a block of ten parts: row 0 has the count left on 10 and 11, its amount on 13, its
// gauge on 16 and its marker on 17, and row 1 has the same from 20 on. The count shown is what is
// held minus what is in the mix.
TEST_F(cWidePartsTest, TheMixingViewShowsWhatIsLeftTheAmountsAndTheRowMarker)
{
    ItemSetCount(0, 12);
    ItemSetCount(1, 7);
    ItemSetCount(2, 0);
    auto* s = OpenWide<cHudScreenSubscr023>({1, 2, 3}, 0x60023000u, "subscr023");
    ASSERT_NE(s, nullptr);
    s->EnableInput();
    cHudWork* counts = s->GetTrackWork(1);
    ASSERT_NE(counts, nullptr);
    for (int gauge : {16, 26, 36})
        EXPECT_FLOAT_EQ(counts->GetPart(gauge)->GetExtraScale().x, 0.0f) << gauge;
    // Twelve held items appear as two digits, units on part 10 and tens on part 11.
    EXPECT_EQ(counts->GetPartCell(10), 2);
    EXPECT_EQ(counts->GetPartCell(11), 1);
    EXPECT_EQ(counts->GetPartCell(20), 7);
    EXPECT_EQ(counts->IsPartVisible(17), 1);
    EXPECT_EQ(counts->IsPartVisible(27), 0);
    ASSERT_NE(s->GetTrackWork(3), nullptr);
    EXPECT_EQ(s->GetTrackWork(3)->IsPartVisible(1), 0) << "track 3 is hidden";
    // The recipe list is shown or hidden by this item, so the hidden state below means something
    // only while the item is not usable.
    ASSERT_FALSE(ItemIsUsable(cHudScreenSubscr023::kRecipeItem));
    EXPECT_EQ(s->GetTrackWork(2)->IsPartVisible(1), 0) << "no recipe list without item 42";
    for (int i = 0; i < 3; ++i) {
        // 0x2 raises the amount here, and 0x4 further down moves to the next row, as 0x20000 and
        // 0x80000 do in the mix test above. Three presses leave 12 - 3 = 9, so the tens digit has
        // to go back to 0.
        MenuPress(0, 0x2);
        s->UpdateMix();
    }
    MenuPress(0);
    EXPECT_EQ(s->GetAmount(0), 3);
    EXPECT_EQ(counts->GetPartCell(10), 9) << "12 held, 3 in the mix";
    EXPECT_EQ(counts->GetPartCell(11), 0);
    EXPECT_EQ(counts->GetPartCell(13), 3);
    // The row's gauge eases toward its amount; the others stay empty.
    EXPECT_GT(s->GetGauge(0), 0.0f);
    // The gauge is still on its way to the amount, so the part is compared with the screen's
    // current value and not with a fixed number.
    EXPECT_FLOAT_EQ(counts->GetPart(16)->GetExtraScale().x, s->GetGauge(0));
    EXPECT_FLOAT_EQ(counts->GetPart(26)->GetExtraScale().x, 0.0f);
    MenuPress(0, 0x4);
    s->UpdateMix();
    MenuPress(0);
    EXPECT_EQ(s->GetRow(), 1);
    EXPECT_EQ(counts->IsPartVisible(17), 0);
    EXPECT_EQ(counts->IsPartVisible(27), 1);
}

TEST_F(cWidePartsTest, TheHighlightShowsTheChosenLookOnOneChoiceAndThePlainOnTheOthers)
{
    auto* s = OpenWide<cHudScreenSubscr020>({2, 3}, 0x60020000u, "subscr020");
    ASSERT_NE(s, nullptr);
    cHudWork* choices = s->GetTrackWork(2);
    ASSERT_NE(choices, nullptr);
    const auto shown = [choices](int i) { return choices->GetPartShownNode(100 + i); };
    EXPECT_EQ(shown(0), shown(1));
    EXPECT_EQ(shown(1), shown(2));
    // The plain and the chosen look are learnt from what the parts show and not written down as
    // node numbers. The test thus checks that the looks differ and swap, whatever nodes the layout
    // gives them.
    const int plain = shown(0);
    s->Highlight(1);
    EXPECT_NE(shown(1), plain);
    EXPECT_EQ(shown(0), plain);
    EXPECT_EQ(shown(2), plain);
    const int chosen = shown(1);
    s->Highlight(2);
    EXPECT_EQ(shown(2), chosen);
    EXPECT_EQ(shown(1), plain);
    // Three choices exist, 0 to 2. Index 3 must clear the highlight and not keep the old one, so
    // all three parts go back to the plain look.
    s->Highlight(3);
    EXPECT_EQ(s->GetHighlight(), -1) << "an index past the choices is none";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown(i), plain) << i;
}

TEST_F(cWidePartsTest, TheOverviewShowsTheSetsAndAccessoriesAndSelectJumpsToTheSlotsKey)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    sets.SetWeapon(0, 0, 2);
    sets.SetWeapon(0, 1, 8);
    sets.SetWeapon(1, 0, 3);
    sets.SetWeapon(1, 1, 18);
    sets.EquipAccessory(0, 4);
    sets.EquipAccessory(2, 9);
    auto* s = OpenWide<cHudScreenSubscr010>({3}, cHudScreenSubscr010::kScreenId, "subscr010");
    ASSERT_NE(s, nullptr);
    // Icons 0 to 3 are the two weapons of set 0 followed by the two of set 1. Icons 4 to 6 are the
    // accessories, where the unfilled slot 1 reads as code 0.
    const int weapons[] = {2, 8, 3, 18};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(s->GetIcon(i), nullptr) << i;
        EXPECT_EQ(s->GetIcon(i)->GetWeaponCode(), weapons[i]) << i;
    }
    const int accessories[] = {4, 0, 9};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(s->GetIcon(4 + i), nullptr) << i;
        EXPECT_EQ(s->GetIcon(4 + i)->GetAccessoryCode(), accessories[i]) << i;
    }
    ASSERT_NE(s->GetSelector(), nullptr);
    EXPECT_EQ(s->GetSelector()->TargetPart(4), 200);
    // The key for each slot in slot order. The keys do not follow the slots one by one: slot 1
    // goes to key 5 and slot 2 to key 3.
    const int keys[] = {2, 5, 3, 6, 4, 7, 8};
    for (int slot = 0; slot < 7; ++slot) {
        s->Select(slot);
        // The jump takes effect with the next frame, so one is run before the key index is read.
        Step();
        EXPECT_EQ(s->GetKeyIndex(0), keys[slot]) << "slot " << slot;
        EXPECT_EQ(s->GetSelector()->GetIndex(), slot);
    }
    D3DXVECTOR4 at;
    EXPECT_EQ(s->GetSlotPosition(6, &at), 1);
    EXPECT_EQ(s->GetSlotPosition(7, &at), 0);
    s->Select(7);
    EXPECT_EQ(s->GetSelector()->GetIndex(), 6) << "a slot past the seven is ignored";
}

TEST_F(cWidePartsTest, IconViewsSetTheirPartsByKindAndMode)
{
    auto* five = OpenWide<cHudScreenSubscr005>({2}, cHudScreenSubscr005::kScreenId, "subscr005");
    ASSERT_NE(five, nullptr);
    cHudWork* icons = five->GetTrackWork(2);
    ASSERT_NE(icons, nullptr);
    // Parts 60 and 61 show the same accessory in two patterns, and part 51 shows the mode by its
    // cell. The selector's entry 0 is on part 51 and entry 1 on part 50, so the order of the parts
    // is the reverse of their numbers.
    five->ShowAccessory(4, 2);
    EXPECT_EQ(icons->GetPartPattern(60), cHudScreenSubscr005::kAccessoryPatternA);
    EXPECT_EQ(icons->GetPartPattern(61), cHudScreenSubscr005::kAccessoryPatternB);
    EXPECT_EQ(icons->GetPartCell(60), MenuCatalogue::GetAccessoryCell(4));
    EXPECT_EQ(icons->GetPartCell(51), 3);
    ASSERT_NE(five->GetSelector(), nullptr);
    EXPECT_EQ(five->GetSelector()->TargetPart(0), 51);
    EXPECT_EQ(five->GetSelector()->TargetPart(1), 50);
    // The selector is moved off 0 on purpose, so that the weapon view's reset to 0 can be seen.
    five->Select(1);
    EXPECT_EQ(five->GetSelector()->GetIndex(), 1);
    five->ShowWeapon(3, 1);
    EXPECT_EQ(icons->GetPartCell(61), MenuCatalogue::GetWeaponCell(3));
    EXPECT_EQ(icons->GetPartCell(51), 4);
    EXPECT_EQ(icons->IsPartVisible(50), 0);
    EXPECT_EQ(five->GetSelector()->GetIndex(), 0) << "each view starts the selector at 0";
    // Items add a jump on the control track, with the mode as the key: mode 2 goes to key 2 once a
    // frame has run.
    five->ShowItem(5, 2);
    Step();
    EXPECT_EQ(icons->GetPartPattern(60), cHudScreenSubscr005::kItemPatternA);
    EXPECT_EQ(icons->GetPartCell(61), MenuCatalogue::GetItemCell(5));
    EXPECT_EQ(five->GetKeyIndex(0), 2) << "item mode 2 jumps to key 2";
}

// This screen shares its class with subscr005 but stops earlier. A weapon sets the icon but leaves
// part 50 visible, which subscr005 hides, and items cause no jump. Only accessories get as far as
// making the selector.
TEST_F(cWidePartsTest, Subscr006StopsAfterTheIconsForWeaponsAndItems)
{
    auto* six = OpenWide<cHudScreenSubscr005>({2}, cHudScreenSubscr005::kSecondScreenId, "subscr006");
    ASSERT_NE(six, nullptr);
    cHudWork* icons = six->GetTrackWork(2);
    ASSERT_NE(icons, nullptr);
    six->ShowWeapon(3, 1);
    EXPECT_EQ(icons->GetPartCell(60), MenuCatalogue::GetWeaponCell(3));
    EXPECT_EQ(icons->IsPartVisible(50), 1) << "subscr006 sets no mode for weapons";
    EXPECT_EQ(six->GetSelector(), nullptr);
    six->ShowItem(5, 1);
    Step();
    EXPECT_EQ(six->GetKeyIndex(0), 0) << "nor jumps for items";
    EXPECT_EQ(six->GetSelector(), nullptr);
    six->ShowAccessory(4, 1);
    EXPECT_NE(six->GetSelector(), nullptr) << "accessories go on to the selector";
}

// This one reads its icons from track 1, not track 2. A weapon is refused outright, so there is no
// selector until an item is shown, and item mode 1 then jumps to key 1.
TEST_F(cWidePartsTest, Subscr024ShowsOnlyItemsOnTrack1)
{
    auto* item = OpenWide<cHudScreenSubscr024>({1}, cHudScreenSubscr024::kScreenId, "subscr024");
    ASSERT_NE(item, nullptr);
    cHudWork* icons = item->GetTrackWork(1);
    ASSERT_NE(icons, nullptr);
    item->ShowWeapon(3, 1);
    EXPECT_EQ(item->GetSelector(), nullptr) << "subscr024 shows no weapons";
    item->ShowItem(7, 1);
    Step();
    EXPECT_EQ(icons->GetPartPattern(61), cHudScreenSubscr005::kItemPatternB);
    EXPECT_EQ(icons->GetPartCell(60), MenuCatalogue::GetItemCell(7));
    EXPECT_EQ(item->GetKeyIndex(0), 1);
    EXPECT_NE(item->GetSelector(), nullptr);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// The system menu with its two children in one pack.
class cSystemMenuTest : public cPauseScreenTest {
protected:
    // The menu opens its children by id, so their timelines must be registered together with its
    // own before the first decide.
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        fixtures::HtlSpec keyed = Plain(100000);
        keyed.tracks[0].id = 0;
        // The single key of the plain timeline is replaced by ten keys of 1000 frames, so that the
        // menu has keys to jump to and does not reach another one just by running.
        keyed.tracks[0].keys.clear();
        for (int k = 0; k < 10; ++k)
            keyed.tracks[0].keys.push_back({k, 1, k * 1000, k * 1000 + 1000});
        ASSERT_EQ(pack.Register({{"subscr030", keyed}, {"subscr031", Plain(100000)}, {"subscr032", Plain(100000)}}),
                  1);
        menu = dynamic_cast<cHudScreenSubscr030*>(HudScreenManager::OpenScreen(cHudScreenSubscr030::kScreenId));
        ASSERT_NE(menu, nullptr);
        Step(2);
        menu->EnableInput();
    }
    int Press(std::uint32_t pressed, std::uint32_t repeat = 0)
    {
        MenuPress(pressed, repeat);
        const int answer = menu->UpdateMenu();
        MenuPress(0);
        return answer;
    }
    // Decide in the child, then frames until the menu answers.
    int Confirm()
    {
        int answer = Press(kDecide);
        // The child answers through the menu's own update after its cursor has flashed, so both
        // the elements and the menu are stepped. After 60 frames without an answer kRunning is
        // returned, and the caller's check fails.
        for (int f = 0; f < 60 && answer == kRunning; ++f) {
            HudSystem::UpdateElements();
            answer = Press(0);
        }
        return answer;
    }
    static constexpr int kRunning = cHudScreenSubscr030::kRunning;
    static constexpr std::uint32_t kDown = 0x4, kUp = 0x8, kDecide = 0x10, kCancel = 0x20;
    cHudScreenSubscr030* menu = nullptr;
};

// Up at the first entry and down at the last one do nothing and play nothing. Five downs give just
// four moves, so four cues are expected.
TEST_F(cSystemMenuTest, EntriesMoveWithoutWrapAndJumpToTheirKeys)
{
    cues.clear();
    EXPECT_EQ(Press(0, kUp), cHudScreenSubscr030::kRunning);
    EXPECT_EQ(menu->GetEntry(), 0);
    EXPECT_TRUE(cues.empty()) << "no move, no cue";
    const int expected[] = {1, 2, 3, 4, 4};
    for (int e : expected) {
        Press(0, kDown);
        EXPECT_EQ(menu->GetEntry(), e);
    }
    EXPECT_EQ(cues.size(), 4u);
    Step();
    EXPECT_EQ(menu->GetKeyIndex(0), 4 + cHudScreenSubscr030::kFirstEntryKey);
    EXPECT_EQ(Press(kCancel), cHudScreenSubscr030::kCancelled);
    menu->SetEntry(2);
    EXPECT_EQ(Press(kDecide), cHudScreenSubscr030::kChosen);
    EXPECT_EQ(menu->GetResult(), 2);
    EXPECT_EQ(menu->GetChild(), nullptr);
}

// While a child is open the menu hands the input on to it, so the same Press drives both. The
// result is built from the entry and the child's answer: entry 3 with answer 1 gives 4.
TEST_F(cSystemMenuTest, AChildsDisabledOptionIgnoresDecideAndTheOtherAnswers)
{
    menu->SetEntry(0);
    for (int i = 0; i < 3; ++i)
        Press(0, kDown);
    ASSERT_EQ(menu->GetEntry(), 3);
    EXPECT_EQ(Press(kDecide), cHudScreenSubscr030::kRunning);
    EXPECT_EQ(menu->GetPhase(), cHudScreenSubscr030::kChildPhases[0]);
    Step(2);
    cHudScreenSubscr031* child = menu->GetChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetScreenId(), cHudScreenSubscr030::kChildIds[0]);
    child->Disable(0);
    EXPECT_EQ(Press(kDecide), cHudScreenSubscr030::kRunning) << "option 0 is disabled";
    Press(0, kDown);
    EXPECT_EQ(Confirm(), cHudScreenSubscr030::kChosen);
    EXPECT_EQ(menu->GetSubAnswer(), 1);
    EXPECT_EQ(menu->GetResult(), 4);

    // Cancel in the child closes it and goes back to the list on the entry.
    EXPECT_EQ(Press(kCancel), cHudScreenSubscr030::kRunning);
    EXPECT_EQ(menu->GetPhase(), 0);
    EXPECT_EQ(menu->GetEntry(), 3);
    Step(2);
    EXPECT_EQ(menu->GetChild(), nullptr);
}

TEST_F(cSystemMenuTest, SetEntryOpensTheChildOfTypesThreeToSix)
{
    const struct {
        // SetEntry takes a result type, not an entry: 3 belongs to entry 3, and 5 and 6 to entry
        // 4, with the second option chosen for 6. Phases 10 and 20 are the two child phases, and
        // type 1 has no child. The rows go from one child to the other and then to none, so each
        // call must close the child before it.
        int type, entry, phase, result;
    } cases[] = {{6, 4, 20, 6}, {3, 3, 10, 3}, {5, 4, 20, 5}, {1, 1, 0, 1}};
    for (const auto& c : cases) {
        menu->SetEntry(c.type);
        Step(2);
        EXPECT_EQ(menu->GetEntry(), c.entry) << c.type;
        EXPECT_EQ(menu->GetPhase(), c.phase) << c.type;
        EXPECT_EQ(menu->GetResult(), c.result) << c.type;
        EXPECT_EQ(menu->GetChild() != nullptr, c.phase != 0) << c.type;
        EXPECT_LE(HudScreenManager::GetOpenCount(), 2) << "one child at a time";
    }
}

} // namespace
} // namespace screen_test

#include "fixtures/MesWriter.h"
#include "ui/MessPlayerHud.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/screen/cHudScreenSubscr053.h"

namespace screen_test {
namespace {

// The entry texts (kind 4, the entry text file): entries 0-3 of one page,
// entry 4 of two; the common file for the font.
class cEntryTextTest : public cPauseScreenTest {
protected:
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        // The data manager and the common file may already be up. Each is noted here, so that the
        // tear-down takes away only what this set-up added.
        started = MessDataManager::IsStarted();
        if (started == 0) {
            ASSERT_EQ(MessDataManager::Startup(), 1);
        }
        fixtures::MesSpec texts = fixtures::MesSampleSpec();
        std::vector<std::uint16_t> twoPages = fixtures::MesCodes("four");
        // The code 0x8002 between the two words ends the first page, so entry 4 counts as two
        // pages.
        twoPages.push_back(0x8002);
        for (std::uint16_t c : fixtures::MesCodes("more"))
            twoPages.push_back(c);
        texts.texts = {fixtures::MesCodes("zero"), fixtures::MesCodes("one"), fixtures::MesCodes("two"),
                       fixtures::MesCodes("three"), twoPages};
        // The bytes are kept in members and not in locals, so they exist for as long as the
        // manager has them registered.
        image = fixtures::BuildMes(texts);
        ASSERT_EQ(MessDataManager::RegisterData(4, kFile, image.data(), image.size()), 1);
        common = fixtures::BuildMes(fixtures::MesSampleSpec());
        hadCommon = MessDataManager::Find(kMessCommon, 0) != nullptr ? 1 : 0;
        if (hadCommon == 0) {
            ASSERT_EQ(MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size()), 1);
        }
        MessPlayerManager::ResetHud();
        MessPlayerManager::InstallHudPlayers();
    }
    void TearDown() override
    {
        // The players go first, since they may still show a text from the files released next.
        MessPlayerManager::ResetHud();
        MessDataManager::Release(4, kFile);
        if (hadCommon == 0)
            MessDataManager::Release(kMessCommon, 0);
        if (started == 0)
            MessDataManager::Shutdown();
        cPauseScreenTest::TearDown();
    }
    // The shift is done before the mask, so this takes the 12 bits above the low 16 of the text
    // id. That is the file number under which the screen looks for its entries.
    static constexpr int kFile = static_cast<int>(cHudScreenSubscr053::kEntryTextBase >> 16 & 0xFFFu);
    fixtures::Bytes image, common;
    int started = 0, hadCommon = 0;
};

// The extras entry: its picture on track 1, its text faded in over 30
// frames, none for an entry outside the count, and the text killed with
// the screen.
TEST_F(cEntryTextTest, Subscr053ShowsTheEntryAndFadesItsTextIn)
{
    auto* s = dynamic_cast<cHudScreenSubscr053*>(Open(WithTracks({1}), cHudScreenSubscr053::kScreenId, "subscr053"));
    ASSERT_NE(s, nullptr);
    Step(2);
    cHudWork* w = s->GetTrackWork(cHudScreenSubscr053::kTrack);
    ASSERT_NE(w, nullptr);
    s->ShowEntry(3, 14);
    EXPECT_EQ(s->GetEntry(), 3);
    EXPECT_EQ(w->GetPartCell(10), 3);
    EXPECT_EQ(w->GetPartCell(11), 3);
    cMessPlayerHud* text = MessPlayerManager::OverlayPlayer();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(MessPlayerManager::HudMessage(text), cHudScreenSubscr053::EntryText(3));
    // Half of the fade puts the alpha near 0.5, and the wide bounds allow for a frame more or
    // less. The full length on top of it is more than the fade needs, so the alpha must have
    // stopped at 1.
    Step(cHudScreenSubscr053::kFadeFrames / 2);
    EXPECT_GT(s->GetAlpha(), 0.3f);
    EXPECT_LT(s->GetAlpha(), 0.7f);
    Step(cHudScreenSubscr053::kFadeFrames);
    EXPECT_FLOAT_EQ(s->GetAlpha(), 1.0f);
    // With a count of 14 the entries are 0 to 13, so 14 is the first one outside. It must clear
    // the entry and take down the text of the one before.
    s->ShowEntry(14, 14);
    EXPECT_EQ(s->GetEntry(), -1);
    EXPECT_EQ(MessPlayerManager::OverlayPlayer(), nullptr) << "no entry, no text";
    // A text is brought up again, so that its absence after the close is the work of the screen's
    // end.
    s->ShowEntry(0, 14);
    ASSERT_NE(MessPlayerManager::OverlayPlayer(), nullptr);
    HudSystem::CloseScreen(s);
    Step(3);
    EXPECT_EQ(MessPlayerManager::OverlayPlayer(), nullptr) << "the screen's end kills its text";
}

// A text of two pages shows the page count on part 301 and the page on
// part 302; one of a single page leaves them.
TEST_F(cEntryTextTest, Subscr053ShowsThePagesOfATextOfTwoOrMore)
{
    ASSERT_EQ(Register(12, {list_test::Numbered(1, {10, 11, 50, 51, 52, 301, 302})}), 1);
    fixtures::HtlSpec timeline = Plain(100000);
    timeline.tracks[0].id = 0;
    AddShownTracks(timeline, {1}, 0x6000C000u);
    auto* s = dynamic_cast<cHudScreenSubscr053*>(Open(timeline, cHudScreenSubscr053::kScreenId, "subscr053"));
    ASSERT_NE(s, nullptr);
    Step(2);
    cHudWork* w = s->GetTrackWork(cHudScreenSubscr053::kTrack);
    ASSERT_NE(w, nullptr);
    // 9 is a cell that a text of one or two pages would not set, so it shows whether the screen
    // wrote to the parts at all.
    w->SetPartCell(cHudScreenSubscr053::kPageCountPart, 9, 1, 0);
    w->SetPartCell(cHudScreenSubscr053::kPagePart, 9, 1, 0);
    s->ShowEntry(3, 14);
    Step(2);
    EXPECT_EQ(w->GetPartCell(cHudScreenSubscr053::kPageCountPart), 9) << "one page";
    s->ShowEntry(4, 14);
    Step(2);
    cMessPlayerHud* text = MessPlayerManager::OverlayPlayer();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetPageCount(), 2);
    EXPECT_EQ(w->GetPartCell(cHudScreenSubscr053::kPageCountPart), 2);
    // The player counts its pages from 0, while the part shows them from 1.
    EXPECT_EQ(w->GetPartCell(cHudScreenSubscr053::kPagePart), text->GetPageNumber() + 1);
}

} // namespace
} // namespace screen_test
