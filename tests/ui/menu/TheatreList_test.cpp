// The event theatre list over fixture layouts of file 0x900: the scene
// groups, the locked titles left out, the slide and busy marker, the
// pointer events and the row titles.

#include "../element/ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/TheatreSceneTable.h"
#include "ui/menu/cTheatreList.h"
#include "ui/menu/cTheatreRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using list_test::Numbered;

// Drives the event theatre list without the game's save data or text renderer. The fixture
// registers two layout scenes and puts fakes behind the unlock test and the text player, so a test
// chooses the open titles by filling gTheatreBits and reads back what the rows drew from
// gTheatreTitles and gTheatreReds. List() creates the element, BuildList then fills it with one
// scene group, and Update or OnPointer makes it react. The first two tests need none of this and
// check the scene table and the title-to-bit mapping directly.
std::set<int> gTheatreBits;
int gTheatreTitles = 0;
std::vector<float> gTheatreReds;
// Its address is all that counts: playAt hands it out as a non-null player, and the hooks here do
// not read through it.
char gTheatrePlayer;

class cTheatreTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        gTheatreBits.clear();
        gTheatreTitles = 0;
        // The set is read at each call, so a test can change gTheatreBits and see the effect at
        // the next BuildList without installing anything again.
        cTheatreList::SetUnlockTest([](int bit) { return gTheatreBits.count(bit) != 0 ? 1 : 0; });
        HudTextPlayer::cHooks hooks;
        hooks.playAt = [](std::uint32_t, int, int, int, int, int, int) {
            ++gTheatreTitles;
            return reinterpret_cast<cMessPlayerHud*>(&gTheatrePlayer);
        };
        hooks.kill = [](cMessPlayerHud*) {};
        // Red alone is recorded, which is enough to tell the light current row (200) from the grey
        // ones (105).
        hooks.setColour = [](cMessPlayerHud*, float r, float, float) { gTheatreReds.push_back(r); };
        gTheatreReds.clear();
        HudTextPlayer::Install(hooks);
        ASSERT_EQ(RegisterFor(cTheatreList::kId, {Numbered(31, {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 101}),
                                                  Numbered(32, {1, 100, 990})}),
                  1);
    }
    void TearDown() override
    {
        // Both fakes are withdrawn before the base class tears down, so later tests do not run
        // into this fixture's counters.
        cTheatreList::SetUnlockTest(nullptr);
        HudTextPlayer::Install({});
        cListElements::TearDown();
    }
    static cTheatreList* List()
    {
        // The creator answers for the list's id alone and is installed just around Create. It has
        // to be gone before BuildList, or later element creation would meet its nullptr for other
        // ids.
        HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
            return id == cTheatreList::kId ? HudWorkFactory::Make<cTheatreList>() : nullptr;
        });
        auto* l = dynamic_cast<cTheatreList*>(HudWorkManager::Create(cTheatreList::kId, 40, -1));
        HudWorkFactory::SetTestCreator(nullptr);
        return l;
    }
};

TEST(TheatreSceneTable, GroupsAndValues)
{
    const int counts[8] = {24, 19, 5, 12, 6, 35, 11, 18};
    for (int g = 0; g < 8; ++g) {
        int n = 0;
        const cTheatreScene* s = TheatreSceneTable::Group(g, &n);
        ASSERT_EQ(n, counts[g]) << g;
        std::set<int> values;
        for (int i = 0; i < n; ++i) {
            // A scene's value is its group times 256 plus a number within the group, so dividing
            // by 256 must give the group back: 771 is 3 * 256 + 3.
            EXPECT_EQ(s[i].value / 256, g) << g << " " << i;
            values.insert(s[i].value);
        }
        // The set drops duplicates, so it is as large as the group only if no two scenes share a
        // value.
        EXPECT_EQ(static_cast<int>(values.size()), n) << "values are distinct in group " << g;
    }
    int n = 0;
    // Group 9 does not exist and falls back to group 0 with its count of 24. A null count pointer
    // is accepted.
    EXPECT_EQ(TheatreSceneTable::Group(9, &n), TheatreSceneTable::Group(0, nullptr));
    EXPECT_EQ(n, 24);
    const cTheatreScene* three = TheatreSceneTable::Group(3, &n);
    EXPECT_EQ(three[2].title, 0x2a800034u);
    // Table order is not value order: entry 2 holds 771 while entry 4 holds 770, so a row index
    // cannot be turned into a value by adding it to the group's base.
    EXPECT_EQ(three[2].value, 771);
    EXPECT_EQ(three[4].value, 770);
    const cTheatreScene* five = TheatreSceneTable::Group(5, &n);
    EXPECT_EQ(five[4].title, 0x2a800067u);
    EXPECT_EQ(five[34].value, 1309);
}

TEST(TheatreSceneTable, UnlockBits)
{
    // -1 stands for a title that needs no bit. The mapping is neither in order nor one to one:
    // 0x2a800007 needs bit 1, while 0x2a80000d and 0x2a80000f share bit 0.
    const std::pair<std::uint32_t, int> cases[] = {
        {0x2a800001u, -1}, {0x2a800007u, 1},  {0x2a80000au, 3},  {0x2a80000du, 0},  {0x2a80000fu, 0},
        {0x2a800018u, 10}, {0x2a800019u, -1}, {0x2a80001du, 17}, {0x2a80001eu, -1}, {0x2a800020u, 12},
        {0x2a800023u, 11}, {0x2a80002bu, 16}, {0x2a80002cu, -1}, {0x2a800042u, 18}, {0x2a800072u, 19},
        {0x2a800083u, -1}, {0x2a800084u, 20}, {0x2a800085u, -1}};
    for (const auto& [title, bit] : cases) {
        EXPECT_EQ(TheatreSceneUnlockBit(title), bit) << std::hex << title;
    }
}

TEST_F(cTheatreTest, LockedTitlesAreLeftOut)
{
    cTheatreList* list = List();
    ASSERT_NE(list, nullptr);
    // Group 7 has 18 scenes and one of them is locked here, which leaves 17.
    list->BuildList(7);
    EXPECT_EQ(list->GetItemCount(), 17) << "0x2a800084 needs bit 20";
    // Bit 19 belongs to a title of group 6, so group 7 must stay at 17 while group 6 reaches its
    // full 11.
    gTheatreBits = {19};
    list->BuildList(7);
    EXPECT_EQ(list->GetItemCount(), 17);
    list->BuildList(6);
    EXPECT_EQ(list->GetItemCount(), 11) << "0x2a800072 has bit 19";
    // The assignment replaces the set, so bit 19 is gone again: group 6 drops to 10 and group 7
    // rises to 18.
    gTheatreBits = {20};
    list->BuildList(6);
    EXPECT_EQ(list->GetItemCount(), 10);
    list->BuildList(7);
    EXPECT_EQ(list->GetItemCount(), 18);
    // The last row carries 7 * 256 + 17 = 1809, the scene's value and not its row index.
    EXPECT_EQ(list->GetRow(17)->GetData0(), 1809);
    EXPECT_EQ(list->GetPartCell(cTheatreList::kGroupPart), 7);
    gTheatreBits.clear();
    list->BuildList(0);
    // Titles 7..24 of group 0 need bits 0..10; 1..6 are always there.
    EXPECT_EQ(list->GetItemCount(), 6);
    // One bit can open several titles: bit 0 alone takes group 0 from 6 rows to 9.
    gTheatreBits = {0};
    list->BuildList(0);
    EXPECT_EQ(list->GetItemCount(), 9);
    list->Update();
    EXPECT_EQ(list->GetSelectedValue(), 0);
}

TEST_F(cTheatreTest, BusySlidesTheListAndShowsTheMarker)
{
    cTheatreList* list = List();
    ASSERT_NE(list, nullptr);
    list->BuildList(2);
    list->Update();
    // While not busy the sliding part is parked 2000 units to the left. One Update is enough to
    // move it in either direction.
    EXPECT_EQ(list->GetPartBasePosition(cTheatreList::kSlidePart).x, -2000.0f);
    list->SetBusy(1);
    EXPECT_EQ(list->IsBusy(), 1);
    list->Update();
    EXPECT_EQ(list->GetSlide(), 0.0f);
    EXPECT_EQ(list->GetPartBasePosition(cTheatreList::kSlidePart).x, 0.0f);
    EXPECT_EQ(list->IsPartVisible(cTheatreList::kMarkerPart), 1);
    EXPECT_TRUE(Playing(list, cTheatreList::kBusyPart));
    list->SetBusy(0);
    list->SetCurrentValue(3);
    list->Update();
    EXPECT_EQ(list->GetPartBasePosition(cTheatreList::kSlidePart).x, -2000.0f);
    // Leaving the busy state runs the idle part's animation backward; the part is gone once the
    // prompt flag has been set and cleared below.
    EXPECT_TRUE(list->GetPart(cTheatreList::kIdlePart)->playState.Has(IdPlayState::kReverse));
    list->SetPromptFlag(1);
    list->Update();
    EXPECT_EQ(list->IsPartVisible(cTheatreList::kPromptPart), 1);
    list->SetPromptFlag(0);
    list->Update();
    EXPECT_EQ(list->IsPartVisible(cTheatreList::kPromptPart), 0);
    EXPECT_EQ(list->IsPartVisible(cTheatreList::kIdlePart), 0);
}

TEST_F(cTheatreTest, ThePromptFollowsTheDeviceAndPadOnlyGlyphs)
{
    cTheatreList* list = List();
    ASSERT_NE(list, nullptr);
    struct Case {
        // Pad glyphs appear for device 1, and also for device 0 when bit 0x2 of GameFlags word 14
        // is set. The third case differs from the second in that bit alone.
        int device, padOnly, padPart, keyPart;
    } cases[] = {{1, 0, 1, 0}, {0, 0, 0, 1}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " " << c.padOnly);
        HudInputDevice = c.device;
        GameFlags::Store(14, c.padOnly != 0 ? 0x2u : 0u);
        // The flag is dropped and given a frame first, so that each case sees it rise under its
        // own device setting and not stay up from the case before.
        list->SetPromptFlag(0);
        list->Update();
        list->SetPromptFlag(1);
        list->Update();
        EXPECT_EQ(list->IsPartVisible(44), c.padPart);
        EXPECT_EQ(list->IsPartVisible(41), c.padPart);
        EXPECT_EQ(list->IsPartVisible(45), c.keyPart);
        EXPECT_EQ(list->IsPartVisible(43), c.keyPart);
        if (c.padPart != 0) {
            EXPECT_EQ(list->GetPartPattern(35), 1);
            EXPECT_EQ(list->GetPartCell(35), 1);
            EXPECT_EQ(list->GetPartCell(37), 3);
        }
    }
    // These globals outlive the list, so the test puts them back itself.
    GameFlags::Store(14, 0);
    HudInputDevice = 0;
}

TEST_F(cTheatreTest, PointerEventsPickVisibleRows)
{
    cTheatreList* list = List();
    ASSERT_NE(list, nullptr);
    list->BuildList(2); // five rows
    struct Case {
        // The order matters, as the cursor carries over. Events 0, 2, 4 and 8 go to half their
        // number, so 8 gives row 4, the last of five. Events 10 and 3 then leave the cursor at 4,
        // and event 2 shows that it can still move.
        int event, cursor;
    } cases[] = {{4, 2}, {0, 0}, {8, 4}, {10, 4}, {3, 4}, {2, 1}};
    for (const Case& c : cases) {
        list->OnPointer(c.event);
        EXPECT_EQ(list->GetCursorIndex(), c.cursor) << c.event;
    }
    // Cleared first so that bit 0x20 can come from event 14 alone, and cleared again afterwards so
    // that the Update below does not take it as input.
    HudMenuTrigger = 0;
    list->OnPointer(14);
    EXPECT_EQ(HudMenuTrigger & 0x20u, 0x20u);
    HudMenuTrigger = 0;
    // Idle, the list publishes its rectangles; a click on the third row
    // selects it through the table.
    list->Update();
    EXPECT_EQ(HudPointerSelection.hitMap, cTheatreList::HitTable());
    EXPECT_EQ(HudPointerSelection.owner, list);
    const MenuHitTable* t = cTheatreList::HitTable();
    EXPECT_EQ(MenuHitTestActive(*t, 400.0f, 290.0f), 2);
    // The callback receives the entry index found by the hit test. The cursor stood at 1 after the
    // last event, so reaching 2 proves that the click moved it.
    EXPECT_EQ(t->callback(list, 2), 1);
    EXPECT_EQ(list->GetCursorIndex(), 2);
    // Drops the published pointer to this list, which would otherwise stay in the global after the
    // test.
    HudPointerSelection = {};
}

TEST_F(cTheatreTest, RowTitlesShowInTheVisibleSlotsOnly)
{
    cTheatreList* list = List();
    ASSERT_NE(list, nullptr);
    list->BuildList(1); // 19 scenes, two need bits 17 and 12..
    for (int f = 0; f < 3; ++f)
        HudWorkManager::Update();
    int withTitle = 0;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        auto* row = dynamic_cast<cTheatreRow*>(list->GetRow(i));
        ASSERT_NE(row, nullptr);
        const int slot = row->GetIndex();
        // Of slots 0 to 8 the two outer ones carry no title, nor does a row outside that range.
        // That leaves slots 1 to 7, hence the limit of seven below.
        EXPECT_EQ(row->GetPlayer() != nullptr, slot != 0 && slot != 8 && slot >= 0 && slot < 9) << i;
        withTitle += row->GetPlayer() != nullptr ? 1 : 0;
    }
    EXPECT_GT(withTitle, 0);
    EXPECT_LE(withTitle, 7);
    EXPECT_GE(std::count(gTheatreReds.begin(), gTheatreReds.end(), 200.0f), 1) << "the current row, light";
    // Reds pile up over all three frames, so the counts are lower bounds. One titled row is the
    // current one, which leaves withTitle - 1 grey.
    EXPECT_GE(std::count(gTheatreReds.begin(), gTheatreReds.end(), 105.0f), withTitle - 1) << "the others grey";
    const int started = gTheatreTitles;
    HudWorkManager::Update();
    // playAt counts each start, so an equal count after one more frame shows that the running
    // players were kept.
    EXPECT_EQ(gTheatreTitles, started) << "unchanged rows restart nothing";
}

} // namespace
