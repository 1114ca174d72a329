// The jukebox list over fixture layouts of file 0x900: the track table,
// the page arrows by page, the wrap from the last row of page 6, the
// subtitle on the current row only and the prompt fade.

#include "../element/ListTestSupport.h"

#include "ui/element/HudTextPlayer.h"
#include "ui/menu/JukeboxTrackTable.h"
#include "ui/menu/cJukeboxList.h"
#include "ui/menu/cJukeboxRow.h"

#include <gtest/gtest.h>

#include <map>

#include <vector>

namespace {

using list_test::Numbered;

// One text start as the play hook saw it: the id and the hook's fifth argument, which the tests
// read as zero for a name and nonzero for a subtitle.
struct cStarted {
    std::uint32_t id;
    int subtitle;
};
std::vector<cStarted> gJukeboxStarted;
int gJukeboxKills = 0;
// Only the addresses of these bytes matter. Each one stands in for a player handle, and no hook
// here reads through it.
char gJukeboxPlayers[4096];
int gJukeboxNext = 0;
// The last colour's red per player.
std::map<const cMessPlayerHud*, float> gJukeboxRed;

// Records the start and hands out the next byte's address as the handle, so handles stay distinct
// for 4096 starts and then repeat. The counter runs on from test to test, while SetUp empties the
// records.
cMessPlayerHud* JukeboxPlayAt(std::uint32_t id, int, int, int, int b, int, int)
{
    gJukeboxStarted.push_back({id, b});
    return reinterpret_cast<cMessPlayerHud*>(&gJukeboxPlayers[(gJukeboxNext++) % 4096]);
}

class cJukeboxTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        gJukeboxStarted.clear();
        gJukeboxKills = 0;
        HudTextPlayer::cHooks hooks;
        hooks.playAt = JukeboxPlayAt;
        hooks.kill = [](cMessPlayerHud*) { ++gJukeboxKills; };
        // Keeps only the red channel and only the latest value per handle. That is enough to tell
        // the light text (200) from the grey (105).
        hooks.setColour = [](cMessPlayerHud* p, float r, float, float) { gJukeboxRed[p] = r; };
        gJukeboxRed.clear();
        HudTextPlayer::Install(hooks);
        // Each entry is a scene number with its part numbers. Scene 21 is the one holding parts 10
        // to 16, the numbers ArrowsByPage probes as page cells.
        ASSERT_EQ(RegisterFor(cJukeboxList::kId,
                              {Numbered(22, {1, 2, 3, 4, 5, 6, 10, 20, 100, 101}),
                               Numbered(23, {1, 100, 900, 990, 991, 993}),
                               Numbered(21, {1, 10, 11, 12, 13, 14, 15, 16, 100, 101}),
                               Numbered(20, {1, 2, 3, 4, 5, 6, 7, 10, 11, 100}), Numbered(24, {1, 10, 11})}),
                  1);
    }
    void TearDown() override
    {
        // Empty hooks go in before the base tear-down, so whatever it ends no longer reaches this
        // test's records.
        HudTextPlayer::Install({});
        cListElements::TearDown();
    }
    // Gives null when the created element is not a cJukeboxList, so callers assert on the result
    // before using it.
    static cJukeboxList* List()
    {
        return dynamic_cast<cJukeboxList*>(HudWorkManager::Create(cJukeboxList::kId, 40, -1));
    }
};

TEST(JukeboxTrackTable, PagesAndRunningIndices)
{
    // The sizes add up to 127. Pages 0 to 6 therefore start at running indices 0, 24, 47, 62, 71,
    // 94 and 117, which later tests rely on.
    const int sizes[7] = {24, 23, 15, 9, 23, 23, 10};
    int running = 0;
    for (int p = 0; p < 7; ++p) {
        ASSERT_EQ(JukeboxTrackTable::PageSize(p), sizes[p]);
        // The running index is not reset between pages: row 0 of page 1 must carry index 24.
        for (int i = 0; i < sizes[p]; ++i, ++running) {
            const cJukeboxTrack* e = JukeboxTrackTable::Entry(p, i);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->index, running);
            // Compares pointers, so both look-ups must lead to the same record and not merely to
            // equal ones.
            EXPECT_EQ(JukeboxTrackTable::ByIndex(running), e);
        }
        // One row past a page's end gives null instead of running on into the next page's first
        // track.
        EXPECT_EQ(JukeboxTrackTable::Entry(p, sizes[p]), nullptr);
        EXPECT_EQ(JukeboxTrackTable::Entry(p, -1), nullptr);
    }
    EXPECT_EQ(running, 127);
    const cJukeboxTrack* first = JukeboxTrackTable::Entry(0, 0);
    EXPECT_EQ(first->name, 0x2a300001u);
    EXPECT_EQ(first->track, 246);
    EXPECT_EQ(first->subtitle, 0x2a30009eu);
    EXPECT_EQ(JukeboxTrackTable::PageSize(7), 0);
    EXPECT_EQ(JukeboxTrackTable::Entry(7, 0), nullptr);
    EXPECT_EQ(JukeboxTrackTable::ByIndex(127), nullptr);
    EXPECT_EQ(JukeboxTrackTable::ByIndex(-1), nullptr);
}

TEST_F(cJukeboxTest, ArrowsByPage)
{
    cJukeboxList* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetArrows(), nullptr);
    struct Case {
        int asked, page, left, right, rows;
    } cases[] = {{0, 0, 0, 1, 24}, {3, 3, 1, 1, 9}, {6, 6, 1, 0, 10}, {9, 6, 1, 0, 10}, {-4, 0, 0, 1, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        list->SetPage(c.asked);
        EXPECT_EQ(list->GetPage(), c.page);
        EXPECT_EQ(list->GetItemCount(), c.rows);
        EXPECT_EQ(list->GetLeftFlag(), c.left);
        EXPECT_EQ(list->GetRightFlag(), c.right);
        cHudWork* a = list->GetArrows();
        EXPECT_EQ(a->IsPartVisible(cJukeboxList::kLeftArrow), c.left);
        EXPECT_EQ(a->IsPartVisible(cJukeboxList::kRightArrow), c.right);
        // Exactly one of the cells 10 to 16 may play; for page 3 it is cell 13.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Playing(a, 10 + i), i == c.page) << "page cell " << 10 + i;
        }
        EXPECT_EQ(list->GetCursorIndex(), 0);
        // Changing the page puts the cursor back on row 0, and the selection is the running index,
        // not the row: page 3 gives 62.
        EXPECT_EQ(list->GetSelectedIndex(), JukeboxTrackTable::Entry(c.page, 0)->index);
    }
}

TEST_F(cJukeboxTest, NextWalksTheRowsAndWrapsFromPageSixToPageZero)
{
    cJukeboxList* list = List();
    ASSERT_NE(list, nullptr);
    list->SetPage(6);
    // Page 6 starts at index 117, so nine steps end on row 9 with index 126, the last track. The
    // tenth step, below, wraps to page 0.
    for (int i = 1; i < 10; ++i) {
        list->Next();
        EXPECT_EQ(list->GetPage(), 6);
        EXPECT_EQ(list->GetCursorIndex(), i);
        EXPECT_EQ(list->GetSelectedIndex(), 117 + i);
    }
    list->Next();
    EXPECT_EQ(list->GetPage(), 0);
    EXPECT_EQ(list->GetCursorIndex(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetSelectedTrack(), 246);
    list->SetPage(2);
    // Page 2 has 15 rows. Fourteen steps reach its row 14, and the fifteenth crosses to row 0 of
    // page 3, index 24 + 23 + 15 = 62.
    for (int i = 0; i < 15; ++i)
        list->Next();
    EXPECT_EQ(list->GetPage(), 3) << "the last row of page 2 goes on to page 3";
    EXPECT_EQ(list->GetSelectedIndex(), 24 + 23 + 15);
}

TEST_F(cJukeboxTest, TheSubtitleShowsOnTheCurrentRowOnly)
{
    cJukeboxList* list = List();
    ASSERT_NE(list, nullptr);
    for (int f = 0; f < 3; ++f)
        HudWorkManager::Update();
    int names = 0, subtitles = 0;
    std::uint32_t subtitleId = 0;
    for (const cStarted& s : gJukeboxStarted) {
        if (s.subtitle != 0) {
            ++subtitles;
            subtitleId = s.id;
        } else {
            ++names;
        }
    }
    // A lower bound: page 0 has 24 rows with a name each, and extra name starts are tolerated. The
    // subtitle count below is exact.
    EXPECT_GE(names, 24);
    EXPECT_EQ(subtitles, 1);
    // The subtitle of page 0, row 0, the same id the table test reads from Entry(0, 0).
    EXPECT_EQ(subtitleId, 0x2a30009eu);
    for (int i = 0; i < list->GetItemCount(); ++i) {
        auto* row = dynamic_cast<cJukeboxRow*>(list->GetRow(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetSubtitlePlayer() != nullptr, i == 0) << i;
        EXPECT_NE(row->GetNamePlayer(), nullptr) << i;
    }
    // Steady frames redraw nothing.
    const std::size_t before = gJukeboxStarted.size();
    for (int f = 0; f < 3; ++f)
        HudWorkManager::Update();
    EXPECT_EQ(gJukeboxStarted.size(), before);
    // The current row moves on: its subtitle goes, the next row's comes.
    list->Next();
    for (int f = 0; f < 2; ++f)
        HudWorkManager::Update();
    auto* first = dynamic_cast<cJukeboxRow*>(list->GetRow(0));
    auto* second = dynamic_cast<cJukeboxRow*>(list->GetRow(1));
    EXPECT_EQ(first->GetSubtitlePlayer(), nullptr);
    EXPECT_NE(second->GetSubtitlePlayer(), nullptr);
    // Indexing the map with a handle that never got a colour yields 0, so a missing colour call
    // fails these comparisons too.
    EXPECT_EQ(gJukeboxRed[second->GetNamePlayer()], 200.0f) << "the current row's text is light";
    EXPECT_EQ(gJukeboxRed[second->GetSubtitlePlayer()], 200.0f);
    EXPECT_EQ(gJukeboxRed[first->GetNamePlayer()], 105.0f) << "the others grey";
    // The two newest starts must be one with flag 0 and one with flag 1. The sum leaves their
    // order open.
    EXPECT_EQ(gJukeboxStarted.back().subtitle + gJukeboxStarted[gJukeboxStarted.size() - 2].subtitle, 1);
}

TEST_F(cJukeboxTest, PromptFadesAndPlayingRowGetsTheHighlight)
{
    cJukeboxList* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetPrompt(), nullptr);
    list->SetPromptShown(0);
    // Ten updates take the alpha to 0.5, so a step is 0.05 from a full 1.0. Twenty more would
    // overshoot to -0.5, which is why the next check wants exactly 0.
    for (int f = 0; f < 10; ++f)
        list->Update();
    EXPECT_NEAR(list->GetPromptAlpha(), 0.5f, 1e-4f);
    for (int f = 0; f < 20; ++f)
        list->Update();
    EXPECT_EQ(list->GetPromptAlpha(), 0.0f);
    list->SetPromptShown(1);
    list->Update();
    EXPECT_NEAR(list->GetPromptAlpha(), 0.05f, 1e-4f);
    // With 1 as the second argument the highlight shows its paused part in place of the playing
    // part.
    list->SetPlaying(2, 1);
    for (int i = 0; i < list->GetItemCount(); ++i) {
        auto* row = dynamic_cast<cJukeboxRow*>(list->GetRow(i));
        EXPECT_EQ(row->GetHighlight() != nullptr, i == 2) << i;
    }
    cHudWork* h = dynamic_cast<cJukeboxRow*>(list->GetRow(2))->GetHighlight();
    EXPECT_EQ(h->IsPartVisible(cJukeboxRow::kPausedPart), 1);
    EXPECT_EQ(h->IsPartVisible(cJukeboxRow::kPlayingPart), 0);
    list->SetPlaying(5, 0);
    // The pointer still refers to row 2's old highlight. Moving the mark to row 5 must flag that
    // element dead, yet leave it readable here.
    EXPECT_EQ(h->IsDead(), 1);
    EXPECT_NE(dynamic_cast<cJukeboxRow*>(list->GetRow(5))->GetHighlight(), nullptr);
}

// The jukebox room script as it drives the list: it creates the element
// by its id, reads the current row and plays that track itself, then
// marks the playing row.
struct cJukeboxScriptDriver {
    // Null until Open, and null afterwards if the created element has another type. The driver
    // never deletes it.
    cJukeboxList* list = nullptr;
    std::vector<std::int32_t> played;
    // The id is written out as a number, as a script would pass it, instead of through kId, so the
    // test also ties that number to the list class.
    void Open() { list = dynamic_cast<cJukeboxList*>(HudWorkManager::Create(0x60900022u, 255, -1)); }
    void Decide()
    {
        // The refresh comes before both reads, so the track played and the index marked belong to
        // the same current row.
        list->RefreshSelection();
        played.push_back(list->GetSelectedTrack());
        list->SetPlaying(list->GetSelectedIndex(), 0);
    }
};

TEST_F(cJukeboxTest, TheRoomScriptCreatesTheListReadsTheRowAndPlaysItsTrack)
{
    cJukeboxScriptDriver script;
    script.Open();
    ASSERT_NE(script.list, nullptr);
    script.list->SetPage(4);
    script.list->Next();
    script.list->Next();
    script.Decide();
    // Page 4 starts at index 71, so two steps down make this the entry with index 73.
    const cJukeboxTrack* e = JukeboxTrackTable::Entry(4, 2);
    ASSERT_EQ(script.played.size(), 1u);
    EXPECT_EQ(script.played[0], e->track);
    EXPECT_EQ(script.list->GetSelectedIndex(), e->index);
    auto* row = dynamic_cast<cJukeboxRow*>(script.list->GetRow(2));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->GetHighlight(), nullptr) << "the playing row is marked";
    // Paging up raises the page number, from 4 to 5, and starts at row 0 again.
    script.list->PageUp();
    script.Decide();
    EXPECT_EQ(script.played.back(), JukeboxTrackTable::Entry(5, 0)->track);
}

} // namespace
