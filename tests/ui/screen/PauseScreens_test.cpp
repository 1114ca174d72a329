// The pause menu's sub-screens: subscr038's icon cells, subscr040's row
// steps within the list, the mixing page's idle drop and result preview,
// and the mixing recipes.

#include "ScreenTest.h"

#include "scene/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/screen/PauseMixRecipe.h"
#include "ui/screen/cHudScreenSubscr038.h"
#include "ui/screen/cHudScreenSubscr040.h"
#include "ui/screen/cHudScreenSubscr088.h"

#include <memory>

namespace screen_test {
namespace {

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
    fixtures::HtlSpec s = Plain(100000);
    s.tracks[0].id = 0;
    for (int id : ids) {
        fixtures::HtlTrackSpec t;
        t.id = id;
        t.elementId = element_test::kElement;
        t.keys = {{1, 1, 0, 100001}};
        s.tracks.push_back(t);
    }
    return s;
}

class cPauseScreenTest : public cScreenTest {
protected:
    void SetUp() override
    {
        saved = std::make_unique<cGameProgress>(gGameProgress);
        cScreenTest::SetUp();
    }
    void TearDown() override
    {
        cScreenTest::TearDown();
        gGameProgress = *saved;
    }
    std::unique_ptr<cGameProgress> saved;
};

TEST_F(cPauseScreenTest, Subscr040RowKindsPastTheRowsChangeNothing)
{
    auto* s = dynamic_cast<cHudScreenSubscr040*>(Open(WithTracks({1, 2, 5}), cHudScreenSubscr040::kScreenId, "subscr040"));
    ASSERT_NE(s, nullptr);
    Step(2);
    ASSERT_NE(s->GetTrackWork(5), nullptr);
    s->SetRowCount(5);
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
    EXPECT_EQ(s->Step(44), 1);
    EXPECT_EQ(s->GetPosition(), 26);
    EXPECT_EQ(s->GetPageStart(), cHudScreenSubscr040::kPageRows);
    EXPECT_EQ(s->GetReloadStep(), 1);
    // On the second page kind 28 names row 30, past the last (29).
    EXPECT_EQ(s->Step(28), 0);
    EXPECT_EQ(s->GetPosition(), 26);
    EXPECT_EQ(s->Step(27), 1);
    EXPECT_EQ(s->GetPosition(), 29);
}

TEST_F(cPauseScreenTest, Subscr040WithoutItsListElementsTakesNoStep)
{
    auto* s = dynamic_cast<cHudScreenSubscr040*>(Open(Plain(1000), cHudScreenSubscr040::kScreenId, "subscr040"));
    ASSERT_NE(s, nullptr);
    Step(2);
    s->SetRowCount(5);
    EXPECT_EQ(s->Step(20), 0);
    EXPECT_EQ(s->Step(0), 0);
}

class cMixingPageTest : public cPauseScreenTest {
protected:
    void SetUp() override
    {
        cPauseScreenTest::SetUp();
        for (int item : {0, 1, 2})
            ItemSetCount(item, 15);
        page = dynamic_cast<cHudScreenSubscr088*>(Open(Plain(100000), cHudScreenSubscr088::kScreenId, "subscr088"));
        ASSERT_NE(page, nullptr);
        Step(2);
        page->EnableInput();
        page->SetActive(1);
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            page->StepPage();
    }
    cHudScreenSubscr088* page = nullptr;
};

TEST_F(cMixingPageTest, AmountsLeftAloneDropToTheNearestStop)
{
    page->SetAmount(0, 7);
    page->SetAmount(1, 10);
    page->SetAmount(2, 13);
    Idle(cHudScreenSubscr088::kDropFrames);
    EXPECT_EQ(page->GetAmount(0), 6);
    Idle(cHudScreenSubscr088::kDropFrames);
    EXPECT_EQ(page->GetAmount(0), 5);
    Idle(5 * cHudScreenSubscr088::kDropFrames);
    EXPECT_EQ(page->GetAmount(0), 5);
    EXPECT_EQ(page->GetAmount(1), 10) << "a stop stays";
    EXPECT_EQ(page->GetAmount(2), 10);
}

TEST_F(cMixingPageTest, DecideRaisesUpToTheHeldCountAndFifteen)
{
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
        int held, shown;
    } cases[] = {{99, 0}, {98, 1}, {0, 1}};
    for (const auto& c : cases) {
        ItemSetCount(5, c.held);
        page->SetAmount(0, 5);
        page->SetAmount(1, 5);
        page->SetAmount(2, 0);
        MenuPress(0, 0, 0x10);
        page->StepPage();
        MenuPress(0);
        EXPECT_EQ(page->GetRecipe(), 5);
        EXPECT_EQ(page->IsPreviewShown(), c.shown) << c.held;
    }
}

} // namespace
} // namespace screen_test
