// The chapter menu and the model selection: the entries offered by the
// progress, the first show's skip, the top entries without the extended
// flag and their confirm cues, the list's open and wrap, and the model
// selection's positions, group wrap and one-entry groups.

#include "ScreenTest.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/ListTestSupport.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/screen/cHudScreenChapter000.h"
#include "ui/screen/cHudScreenChapter700.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace screen_test {
namespace {

constexpr int kMenuFile = 9;

// The track ids are the scene numbers that SetUp registers. Both the chapter menu and the model
// selection are opened on this timeline.
fixtures::HtlSpec MenuTimeline() { return HeldTimeline({1, 2, 3, 4, 5, 7}, 0x60009000u); }

// Runs both screens against a zeroed global progress, so a test sees just the progress fields that
// it sets itself. Input goes in through MenuPress, and the screens are then stepped by direct
// calls to UpdateMenu or UpdatePicker.
class cChapterMenuTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        // The progress is a global shared with other tests. The copy must be taken before the
        // memset and is written back in TearDown.
        saved = std::make_unique<cGameProgress>(gGameProgress);
        std::memset(&gGameProgress, 0, sizeof gGameProgress);
        // One list serves all six scenes, so a part number that a screen asks for exists on
        // whichever track it looks at.
        std::vector<int> parts = {1, 10, 11, 12, 13, 14, 15, 16, 20, 30, 40, 60, 100, 101, 102, 103, 200, 201, 202, 704};
        ASSERT_EQ(Register(kMenuFile, {list_test::Numbered(1, parts), list_test::Numbered(2, parts),
                                       list_test::Numbered(3, parts), list_test::Numbered(4, parts),
                                       list_test::Numbered(5, parts), list_test::Numbered(7, parts)}),
                  1);
    }
    void TearDown() override
    {
        // The model selection test leaves a scripted answer of 1 behind; it is replaced here so
        // that it does not carry over to another test.
        HudSystem::SetScriptedAnswer(-1);
        HudSystem::CloseMessageWindow();
        HudSystem::CloseButtonGuide(1);
        HudCursorPool::End();
        gGameProgress = *saved;
        cHudMessageStack::Reset();
        cScreenTest::TearDown();
    }
    // Opens the menu, steps it twice and then enables its input. ASSERT macros need a void
    // function, so a failed open is recorded with EXPECT and the null pointer returned; callers
    // have to check it before use.
    cHudScreenChapter000* OpenMenu()
    {
        auto* s = dynamic_cast<cHudScreenChapter000*>(Open(MenuTimeline(), 0x70100000u, "chapter100"));
        EXPECT_NE(s, nullptr);
        if (s != nullptr) {
            Step(2);
            s->EnableInput();
        }
        return s;
    }
    int CueCount(int cue) const
    {
        // Cues are recorded as pairs of a bank name and a number, and both must match to be
        // counted.
        return static_cast<int>(std::count(cues.begin(), cues.end(), std::pair<std::string, int>{"core", cue}));
    }

    std::unique_ptr<cGameProgress> saved;
};

TEST(ChapterMenuTables, TheListOffersItsOptionalEntriesByTheProgress)
{
    using U = cHudScreenChapter000::cUnlocks;
    const struct {
        U u;
        std::vector<int> ids;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, {4, 3, 6, 9}},
        {{0, 1, 1, 1, 0, 0}, {4, 5, 8, 3, 7, 6, 9}},
        {{2, 1, 0, 0, 0, 1}, {4, 8, 3, 6, 9}},
        {{1, 1, 0, 0, 1, 0}, {4, 5, 8, 3, 6, 9}},
    };
    // Entries 4, 3, 6 and 9 appear in each case in that order. The optional 5 and 8 slot in
    // between 4 and 3, and 7 between 3 and 6, so the length runs from 4 to 7.
    for (const auto& c : cases) {
        cHudScreenChapter000::cListEntry list[cHudScreenChapter000::kMaxList] = {};
        const int n = cHudScreenChapter000::BuildList(c.u, list);
        ASSERT_EQ(n, static_cast<int>(c.ids.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(list[i].id, c.ids[static_cast<std::size_t>(i)]) << i;
    }
    // The first argument is the extended flag, the second the position. Without the flag,
    // positions 0 and 1 hold entries 0 and 2 and position 2 is past the end, -1; with it, position
    // 0 holds entry 1.
    EXPECT_EQ(cHudScreenChapter000::TopEntry(0, 0), 0);
    EXPECT_EQ(cHudScreenChapter000::TopEntry(0, 1), 2);
    EXPECT_EQ(cHudScreenChapter000::TopEntry(0, 2), -1);
    EXPECT_EQ(cHudScreenChapter000::TopEntry(1, 0), 1);
    // The part is 10 plus the entry and not plus the position: position 1 without the flag holds
    // entry 2, so part 12.
    EXPECT_EQ(cHudScreenChapter000::TopPart(1, 0), 11);
    EXPECT_EQ(cHudScreenChapter000::TopPart(0, 1), 12);
    // The cell is the chapter less one, held to 0 to 18: 7 gives 6 and 400 gives 18. Chapter 0 is
    // a case of its own with cell 19, while a negative chapter falls to cell 0.
    const int chapterCells[][2] = {{0, 19}, {19, 18}, {1, 0}, {7, 6}, {-3, 0}, {400, 18}};
    for (const auto& c : chapterCells)
        EXPECT_EQ(cHudScreenChapter000::ChapterCell(c[0]), c[1]) << c[0];
    const int difficultyCells[] = {5, 6, 2, 3, 7};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(cHudScreenChapter000::DifficultyCell(d), difficultyCells[d]);
    // A difficulty past the table takes the cell of difficulty 0.
    EXPECT_EQ(cHudScreenChapter000::DifficultyCell(9), 5);
}

TEST_F(cChapterMenuTest, TheFirstShowCanBeSkippedAfter30Of100Frames)
{
    cHudScreenChapter000* s = OpenMenu();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->UpdateMenu(), 0);
    for (int f = 0; f < 30; ++f) {
        // The press comes with f == 29, the thirtieth pass, and must change nothing. The press of
        // 0x20 in the very next update is accepted and moves the menu on to step 2.
        MenuPress(f == 29 ? 0x10 : 0);
        s->UpdateMenu();
    }
    EXPECT_EQ(s->GetStep(), 1) << "no skip in the first 30 frames";
    MenuPress(0x20);
    s->UpdateMenu();
    MenuPress(0);
    EXPECT_EQ(s->GetStep(), 2);
    // Later shows wait 10 frames.
    s->Reset();
    s->UpdateMenu();
    EXPECT_EQ(s->GetStep(), 1);
}

TEST_F(cChapterMenuTest, WithoutTheExtendedFlagEntries0And2AndEntry0ConfirmsWithCue215)
{
    gGameProgress.chapter = 1;
    cHudScreenChapter000* s = OpenMenu();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsExtended(), 0);
    EXPECT_EQ(s->GetTopCount(), 2);
    // The limit of 102 updates covers the 100-frame first show with a little to spare. The
    // assertion after it turns a menu that never arrives into a failure and not an endless loop.
    for (int f = 0; f < 102 && s->GetStep() != 2; ++f)
        s->UpdateMenu();
    ASSERT_EQ(s->GetStep(), 2);
    EXPECT_EQ(s->GetSelectedEntry(), 0);
    // Three downs on two positions: the first moves to position 1, which holds entry 2, and the
    // others must leave it there. This top row does not wrap, unlike the list in the next test.
    for (int i = 0; i < 3; ++i) {
        MenuPress(0, 0x4);
        s->UpdateMenu();
    }
    EXPECT_EQ(s->GetSelectedEntry(), 2) << "stops at the second position";
    MenuPress(0, 0x8);
    s->UpdateMenu();
    // Cleared after the moves, so that the counts cover the confirm alone.
    cues.clear();
    MenuPress(0x10);
    s->UpdateMenu();
    MenuPress(0);
    EXPECT_EQ(CueCount(215), 1);
    EXPECT_EQ(CueCount(30), 0);
    int confirmed = 0;
    // UpdateMenu returns 0 until the confirm has run its course. The elements are advanced in the
    // same loop, and 200 frames bound the wait.
    for (int f = 0; f < 200 && confirmed == 0; ++f) {
        HudSystem::UpdateElements();
        confirmed = s->UpdateMenu();
    }
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(s->GetSelectedEntry(), 0);
}

TEST_F(cChapterMenuTest, ChapterThreeIsExtendedAndTheListOpensAndWraps)
{
    gGameProgress.chapter = 3;
    cHudScreenChapter000* s = OpenMenu();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsExtended(), 1);
    EXPECT_EQ(s->GetSelectedEntry(), 1);
    // With the rest of the progress at zero, the list is 4, 3, 6, 9. The cursor below is an index
    // into it: 0 is entry 4, 1 is entry 3 and 3 is entry 9.
    ASSERT_EQ(s->GetListLength(), 4);
    EXPECT_EQ(s->GetTrackWork(2)->IsPartVisible(100), 1) << "four entries show part 100";
    for (int f = 0; f < 102 && s->GetStep() != 2; ++f)
        s->UpdateMenu();
    // The panel's part 1 starts closed (played backwards).
    ASSERT_NE(s->GetTrackWork(2)->GetPart(1), nullptr);
    EXPECT_EQ(s->GetTrackWork(2)->GetPart(1)->playMode, cHudWork::kPlayReverse);
    MenuPress(0x2000);
    s->UpdateMenu();
    MenuPress(0);
    EXPECT_EQ(s->IsInList(), 1);
    // The list has the input as soon as the button is taken, but the panel needs some updates to
    // open; step 5 is the state in which it is open and its cursor can be moved.
    for (int f = 0; f < 12 && s->GetStep() != 5; ++f)
        s->UpdateMenu();
    ASSERT_EQ(s->GetStep(), 5);
    EXPECT_EQ(s->GetTrackWork(2)->GetPart(1)->playMode, cHudWork::kPlay) << "the list panel opened: played forward";
    EXPECT_EQ(s->GetSelectedEntry(), 4);
    MenuPress(0, 0x8);
    s->UpdateMenu();
    MenuPress(0);
    EXPECT_EQ(s->GetListCursor(), 3) << "wraps up to the last";
    EXPECT_EQ(s->GetSelectedEntry(), 9);
    // Row i answers to region 2 * i: region 2 picks row 1, and region 8 would be row 4, past the
    // rows 0 to 3. The cursor moves in the call itself, without an update.
    s->OnPointerEvent(8);
    EXPECT_EQ(s->GetListCursor(), 3) << "a region past the list's four rows does nothing";
    s->OnPointerEvent(2);
    EXPECT_EQ(s->GetListCursor(), 1);
    EXPECT_EQ(s->GetSelectedEntry(), 3);
    s->OnPointerEvent(3);
    EXPECT_EQ(s->GetListCursor(), 1) << "odd regions pick nothing";
    MenuPress(0x20);
    s->UpdateMenu();
    MenuPress(0);
    EXPECT_EQ(s->IsInList(), 0);
    // Leaving the list takes effect in the update that sees the button; the panel's backward play
    // is looked at one update later.
    s->UpdateMenu();
    EXPECT_EQ(s->GetTrackWork(2)->GetPart(1)->playMode, cHudWork::kPlayReverse) << "closed again";
}

TEST(ModelSelectionTables, EntriesGroupsAndResets)
{
    EXPECT_EQ(cHudScreenChapter700::EntryCount(0, 2), 1);
    EXPECT_EQ(cHudScreenChapter700::EntryCount(1, 2), 2);
    // Groups run from 0 to 7, so group 8 counts as empty. An index past a group's entries gives
    // null in the same way, as with index 1 in a group of one.
    EXPECT_EQ(cHudScreenChapter700::EntryCount(0, 8), 0);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(0, 2, 1), nullptr);
    ASSERT_NE(cHudScreenChapter700::EntryOf(0, 7, 0), nullptr);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(0, 7, 0)->key, 14);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(0, 7, 0)->previewCell, 13);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(1, 0, 0)->previewCell, 15);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(1, 7, 0)->previewCell, 29);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(1, 2, 1)->key, 19);
    EXPECT_EQ(cHudScreenChapter700::EntryOf(1, 3, 0)->message, 0x400000AEu);
    // In these cases the first argument decides: 0 gives selection 0 and 1 gives 15, whatever was
    // selected, while 2 hands the given selection back.
    EXPECT_EQ(cHudScreenChapter700::ResetSelection(0, 7), 0);
    EXPECT_EQ(cHudScreenChapter700::ResetSelection(1, 7), 15);
    EXPECT_EQ(cHudScreenChapter700::ResetSelection(2, 31), 31);
    std::int32_t groups[cHudScreenChapter700::kGroups];
    // 0x86 has bits 1, 2 and 7 set. The open groups are packed to the front in rising order and
    // the slots after them are filled with kNoGroup.
    EXPECT_EQ(cHudScreenChapter700::UnlockedGroups(0x86u, groups), 3);
    EXPECT_EQ(groups[0], 1);
    EXPECT_EQ(groups[2], 7);
    EXPECT_EQ(groups[3], cHudScreenChapter700::kNoGroup);
}

TEST_F(cChapterMenuTest, TheDefaultSelectionOffersOnlyChangeAndTheGroupsWrap)
{
    auto* s = dynamic_cast<cHudScreenChapter700*>(Open(MenuTimeline(), 0x70700000u, "chapter700"));
    ASSERT_NE(s, nullptr);
    s->SetGroupUnlocks(0x05u); // groups 0 and 2
    // Called by hand after the unlock mask is set, so that this start works with groups 0 and 2.
    s->OnStart();
    Step(2);
    s->EnableInput();
    s->UpdatePicker();
    s->UpdatePicker();
    EXPECT_EQ(s->GetTopCount(), 1);
    // The cursor is 1 although a single entry is offered, so it names the entry, here change, and
    // is not a position among the offered ones.
    EXPECT_EQ(s->GetTopCursor(), 1);
    MenuPress(0x10);
    s->UpdatePicker();
    MenuPress(0);
    for (int f = 0; f < 5 && s->GetPhase() != 4; ++f)
        s->UpdatePicker();
    ASSERT_EQ(s->GetPhase(), 4);
    EXPECT_EQ(s->GetGroupCount(), 2);
    // The description id is 0x400000A3 plus the group number, so group 2 has 0x400000A5.
    EXPECT_EQ(s->GetShownDescription(), 0x400000A3u) << "group 0's description";
    EXPECT_EQ(cHudMessageStack::Top(), 0x400000A3u);
    // Directions are bits of the second argument: 0x1 left, 0x2 right, 0x4 down and 0x8 up. The
    // group cursor counts open groups, so its position 1 stands for group 2.
    MenuPress(0, 0x1);
    s->UpdatePicker();
    EXPECT_EQ(s->GetGroupCursor(), 1) << "left from the first wraps to the last";
    EXPECT_EQ(cHudMessageStack::Top(), 0x400000A5u) << "group 2's description replaces it";
    MenuPress(0, 0x4);
    s->UpdatePicker();
    EXPECT_EQ(s->GetEntryCursor(), 0) << "group 2 holds one entry";
    MenuPress(0, 0x2);
    s->UpdatePicker();
    EXPECT_EQ(s->GetGroupCursor(), 0);
    MenuPress(0, 0x4);
    s->UpdatePicker();
    EXPECT_EQ(s->GetEntryCursor(), 1);
    // The direction is let go before each pointer event, so the step that follows comes from the
    // region alone. The event takes effect in the next UpdatePicker.
    MenuPress(0);
    s->OnPointerEvent(5);
    s->UpdatePicker();
    EXPECT_EQ(s->GetEntryCursor(), 0) << "region 5 steps up to slot 0";
    MenuPress(0);
    s->OnPointerEvent(6);
    s->UpdatePicker();
    EXPECT_EQ(s->GetEntryCursor(), 1);
    MenuPress(0, 0x4);
    s->UpdatePicker();
    EXPECT_EQ(s->GetEntryCursor(), 2);
    MenuPress(0);
    // Region 6 leads to slot 1 from either side: down from slot 0 above, and up from slot 2 here.
    s->OnPointerEvent(6);
    s->UpdatePicker();
    EXPECT_EQ(s->GetEntryCursor(), 1) << "region 6 steps up from slot 2";
    // The answer is set before the confirm press, so it is ready when the question comes up, and
    // phase 10 can end without another press.
    HudSystem::SetScriptedAnswer(1);
    MenuPress(0x10);
    s->UpdatePicker();
    MenuPress(0);
    for (int f = 0; f < 5 && s->GetPhase() == 10; ++f)
        s->UpdatePicker();
    EXPECT_EQ(s->GetSelection(), 11);
    for (int f = 0; f < 5 && s->GetPhase() != 1; ++f)
        s->UpdatePicker();
    // Back in phase 1, one more update runs before the top entries are counted.
    s->UpdatePicker();
    EXPECT_EQ(s->GetTopCount(), 3) << "a chosen entry offers back, change and reset";
    // Choosing an entry returns to the top entries and does not end the screen.
    EXPECT_EQ(s->IsDone(), 0);
}

} // namespace
} // namespace screen_test
