// The value counter and the extras menu panel over fixture layouts: the
// counter's digits, label position and flash; the panel's selections, the
// one visible list and its entry count.

#include "../element/ListTestSupport.h"

#include "ui/menu/cExtrasMenuPanel.h"
#include "ui/menu/cHudValueCounter.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// Drives a value counter and a three-list menu panel through their public calls over fixture
// layouts, so no game data is needed. This function and the fixture's SetUp supply the part
// numbers, and the elements are then made through HudWorkManager::Create. The counter tests set a
// value or a hidden flag, run Update, and read the parts afterwards. The panel tests select or
// show lists and read the parts straight away, without an Update between.
std::vector<int> CounterParts()
{
    std::vector<int> p = {1, 3, 900};
    for (int i = 0; i < 8; ++i) {
        p.push_back(101 + i);
        p.push_back(201 + i);
    }
    return p;
}

class cExtrasTest : public list_test::cListElements {
protected:
    // The base SetUp runs first, then the test creator is cleared so that none from an earlier
    // test answers for these ids. A failed ASSERT here keeps the test body from running without
    // its layouts.
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cHudValueCounter::kId, {Numbered(5, CounterParts())}), 1);
        // All four panel layouts get the same parts, 10 to 17 included. A list that refuses entry
        // 7 therefore does so by its own entry limit, not because part 17 is absent.
        const std::vector<int> listParts = {1, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17};
        ASSERT_EQ(RegisterFor(cExtrasMenuPanel::kId, {Numbered(0, listParts), Numbered(2, listParts),
                                                      Numbered(10, listParts), Numbered(30, listParts)}),
                  1);
    }
    // The creator is installed only for the Create call and removed before returning. A failed
    // creation or a wrong type comes back as null from the cast, so each caller asserts on the
    // pointer first.
    static cExtrasMenuPanel* Panel()
    {
        HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
            return id == cExtrasMenuPanel::kId ? HudWorkFactory::Make<cExtrasMenuPanel>() : nullptr;
        });
        auto* p = dynamic_cast<cExtrasMenuPanel*>(HudWorkManager::Create(cExtrasMenuPanel::kId, 40, -1));
        HudWorkFactory::SetTestCreator(nullptr);
        return p;
    }
};

TEST_F(cExtrasTest, CounterDigitsAndLabelByValue)
{
    auto* c = dynamic_cast<cHudValueCounter*>(HudWorkManager::Create(cHudValueCounter::kId, 40, -1));
    ASSERT_NE(c, nullptr);
    struct Case {
        int value, shown, digits;
        // The label moves left by 23.52 for each digit after the first: three digits give -70 - 2
        // * 23.52 = -117.04. The shown value is held between 0 and 99999999, so -5 is drawn as a
        // single 0 and 123456789 as eight nines.
        float labelX;
    } cases[] = {{0, 0, 1, -70.0f},          {7, 7, 1, -70.0f},          {10, 10, 2, -93.52f},
                 {999, 999, 3, -117.04f},   {1234567, 1234567, 7, -211.12f},
                 {99999999, 99999999, 8, -234.64f}, {123456789, 99999999, 8, -234.64f}, {-5, 0, 1, -70.0f}};
    // One counter serves all the cases, so each must also undo what a longer number before it left
    // visible.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        c->SetValue(k.value);
        c->Update();
        EXPECT_EQ(c->GetShownValue(), k.shown);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(c->IsPartVisible(101 + i), i < k.digits ? 1 : 0) << i;
        }
        // Digits are stored lowest first: 1234567 puts 7 in part 201 and 1 in part 207. Only the
        // visible digits are compared; the cells of hidden parts are left open.
        int rest = k.shown;
        for (int i = 0; i < k.digits; ++i, rest /= 10) {
            EXPECT_EQ(c->GetPartCell(201 + i), rest % 10) << i;
        }
        EXPECT_NEAR(c->GetPartBasePosition(cHudValueCounter::kLabelPart).x, k.labelX, 1e-3f);
    }
}

TEST_F(cExtrasTest, CounterFlashesOnceWhenTheValueGoesDown)
{
    auto* c = dynamic_cast<cHudValueCounter*>(HudWorkManager::Create(cHudValueCounter::kId, 40, -1));
    ASSERT_NE(c, nullptr);
    // A fresh counter going up to 500 is the rising case; the drop to 20 is the first fall.
    c->SetValue(500);
    c->Update();
    EXPECT_EQ(c->GetFlashes(), 0) << "rising does not flash";
    c->SetValue(20);
    c->Update();
    EXPECT_EQ(c->GetFlashes(), 1);
    // All eight digit parts must play, though 20 shows only two of them.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Playing(c, 101 + i)) << "digit part " << 101 + i << " plays the flash";
    }
    c->Update();
    c->SetValue(20);
    c->Update();
    EXPECT_EQ(c->GetFlashes(), 1) << "an unchanged value does not flash again";
}

TEST_F(cExtrasTest, CounterHidingPlaysThePanelBackward)
{
    auto* c = dynamic_cast<cHudValueCounter*>(HudWorkManager::Create(cHudValueCounter::kId, 40, -1));
    ASSERT_NE(c, nullptr);
    // Showing comes first so that part 1 is already playing when the hide turns that same part to
    // reverse.
    c->SetHidden(0);
    c->Update();
    EXPECT_TRUE(Playing(c, 1));
    c->SetHidden(1);
    c->Update();
    EXPECT_TRUE(c->GetPart(1)->playState.Has(IdPlayState::kReverse));
}

TEST_F(cExtrasTest, PanelOpensOnTheTopListWithEntryZeroSelected)
{
    cExtrasMenuPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    for (int l = 0; l < cExtrasMenuPanel::kLists; ++l) {
        ASSERT_NE(p->GetList(l), nullptr) << l;
        EXPECT_EQ(p->GetSelected(l), 0) << l;
    }
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kTop), 1);
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kListB), 0);
    EXPECT_EQ(p->GetEntryCount(), 4);
    EXPECT_TRUE(Playing(p->GetList(cExtrasMenuPanel::kTop), 10));
}

TEST_F(cExtrasTest, SelectingTheSelectedEntryChangesNothing)
{
    cExtrasMenuPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    cHudWork* top = p->GetList(cExtrasMenuPanel::kTop);
    // Entry n is highlighted by playing part 10 + n, so moving from entry 0 to 2 stops part 10 and
    // starts part 12.
    p->SelectTop(2);
    EXPECT_TRUE(Playing(top, 12));
    EXPECT_FALSE(Playing(top, 10));
    // Stop part 12 by hand: selecting 2 again must not replay it.
    top->PlayPart(12, cHudWork::kPause, 1);
    p->SelectTop(2);
    EXPECT_FALSE(Playing(top, 12));
    EXPECT_EQ(p->GetSelected(cExtrasMenuPanel::kTop), 2);
    p->SelectC(7);
    EXPECT_TRUE(Playing(p->GetList(cExtrasMenuPanel::kListC), 17));
    // An index past the list's end is ignored rather than clamped: the selection stays 0, not 3.
    p->SelectB(7);
    EXPECT_EQ(p->GetSelected(cExtrasMenuPanel::kListB), 0) << "list B has four entries";
}

TEST_F(cExtrasTest, ShowingListCHidesTheOthersAndGivesEightEntries)
{
    cExtrasMenuPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    p->ShowC(1);
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kTop), 0);
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kListB), 0);
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kListC), 1);
    // Hiding reaches the list element's own parts, not just the flag that the panel reports.
    EXPECT_EQ(p->GetList(cExtrasMenuPanel::kTop)->IsPartVisible(10), 0);
    EXPECT_EQ(p->GetList(cExtrasMenuPanel::kListC)->IsPartVisible(10), 1);
    EXPECT_EQ(p->GetEntryCount(), 8);
    p->ShowB(1);
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kListC), 0);
    EXPECT_EQ(p->GetEntryCount(), 4);
    // The count falls back to 4 with list B hidden too, so it does not drop to 0 when a list is
    // put away.
    p->ShowB(0);
    EXPECT_EQ(p->IsListVisible(cExtrasMenuPanel::kListB), 0);
    EXPECT_EQ(p->GetEntryCount(), 4);
    // The pointer is taken before Close, and IsDead is read through it afterwards. This needs a
    // closed element to be marked dead and stay readable for a while instead of being freed at
    // once.
    cHudWork* c = p->GetList(cExtrasMenuPanel::kListC);
    p->Close();
    EXPECT_EQ(c->IsDead(), 1);
}

} // namespace
