// The bonus game's exchange panel and its rows: the table's rows, the
// sold-out grey of extensions and items at their limit, the scroll bar's
// drag.

#include "../element/ListTestSupport.h"

#include "ui/element/HudMenuInput.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cBonusShopPanel.h"
#include "ui/menu/cBonusShopRow.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// Tests the exchange panel with its stock under the test's control: the row source reads the two
// globals here, so changing one and updating a row is enough to sell something out. Filled()
// creates the panel with four entries, and Row() finds a row by its item. Pointer events and the
// hit table's callbacks leave their choice to the panel, and the tests call Step before reading
// the cursor or item.
int gHealthBonus = 0;
int gCount = 0;

class cShopPanel : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        gHealthBonus = gCount = 0;
        cBonusShopRow::cSource source;
        source.healthBonus = [] { return gHealthBonus; };
        source.itemCount = [](int) { return gCount; };
        // Item 5 has a low limit and the rest 99, so one shared count of 3 sells out item 5 alone.
        source.itemLimit = [](int item) { return item == 5 ? 3 : 99; };
        cBonusShopRow::SetSource(source);
        ASSERT_EQ(RegisterFor(cBonusShopPanel::kId,
                              {Numbered(0, {1, 2, 3, 4, 5, 6, 7, 100, 101, 300}),
                               Numbered(12, {1, 2, 3, 10, 11, 12, 13, 100, 200}), Numbered(10, {1}),
                               Numbered(101, {1}), Numbered(102, {1, 2, 3})}),
                  1);
    }
    void TearDown() override
    {
        cBonusShopRow::SetSource({});
        cListElements::TearDown();
    }
    static cBonusShopPanel* Filled()
    {
        auto* p = dynamic_cast<cBonusShopPanel*>(HudWorkManager::Create(cBonusShopPanel::kId, 64, 0));
        if (p == nullptr)
            return nullptr;
        // Each entry begins with the item and its price. The table is static, so it stays valid
        // after Filled returns.
        static constexpr cBonusShopPanel::cEntry kEntries[] = {
            {3, 30, 0x2c00000cu}, {5, 30, 0x2c00000bu}, {80, 40, 0x2c000001u}, {4, 50, 0x2c000008u}};
        p->Fill(kEntries, 4);
        return p;
    }
    // Looks the row up by item, so tests do not depend on the order of the entries. Returns null
    // if no row has the item, so a caller must check before using it when in doubt.
    static cBonusShopRow* Row(cBonusShopPanel* p, int item)
    {
        for (int i = 0; i < p->GetRowCount(); ++i) {
            auto* row = dynamic_cast<cBonusShopRow*>(p->GetRow(i));
            if (row != nullptr && row->GetItem() == item)
                return row;
        }
        return nullptr;
    }
};

TEST_F(cShopPanel, RowsShowTheirPricesAndTheFirstEntryIsSelected)
{
    cBonusShopPanel* p = Filled();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRowCount(), 4);
    // The first entry is chosen by filling alone, before any Step.
    EXPECT_EQ(p->GetItem(), 3);
    EXPECT_EQ(p->GetPrice(), 30);
    cBonusShopRow* row = Row(p, 80);
    ASSERT_NE(row, nullptr);
    // A price is split into digits over two parts: 40 puts 0 in part 13 and 4 in part 12.
    EXPECT_EQ(row->GetPartCell(13), 0) << "40: ones";
    EXPECT_EQ(row->GetPartCell(12), 4);
    p->Close();
}

TEST_F(cShopPanel, Item80GreysOnceTheHealthBonusIsOneAndStaysGrey)
{
    cBonusShopPanel* p = Filled();
    ASSERT_NE(p, nullptr);
    cBonusShopRow* row = Row(p, 80);
    ASSERT_NE(row, nullptr);
    row->Update();
    EXPECT_EQ(row->IsSoldOut(), 0);
    gHealthBonus = 1;
    row->Update();
    EXPECT_EQ(row->IsSoldOut(), 1);
    const D3DXVECTOR4 grey = row->GetPartBaseColor(3);
    // Grey is half of the full colour in byte range, 127.5.
    EXPECT_FLOAT_EQ(grey.x, 0.5f * 255.0f);
    // Taking the bonus away must not bring the row back: sold out stays set once reached.
    gHealthBonus = 0;
    row->Update();
    EXPECT_EQ(row->IsSoldOut(), 1) << "never cleared";
    p->Close();
}

TEST_F(cShopPanel, AnItemAtItsLimitGreysButStaysChoosable)
{
    cBonusShopPanel* p = Filled();
    ASSERT_NE(p, nullptr);
    gCount = 3;
    for (int i = 0; i < p->GetRowCount(); ++i)
        p->GetRow(i)->Update();
    EXPECT_EQ(Row(p, 5)->IsSoldOut(), 1);
    EXPECT_EQ(Row(p, 4)->IsSoldOut(), 0);
    // Event 2 picks the second row, item 5. Being sold out does not block the choice; the panel
    // reports it through GetSoldOut, so a buyer of that state has to look there.
    p->PointerEvent(2, 0.0f);
    p->Step();
    EXPECT_EQ(p->GetItem(), 5) << "chosen all the same";
    EXPECT_EQ(p->GetSoldOut(), 1);
    p->Close();
}

TEST_F(cShopPanel, TheScrollBarDragChoosesARowByItsHeight)
{
    struct {
        // The cases fit (y - 230) * rows / 260, cut to a whole number: 360 with 12 rows gives 130
        // * 12 / 260 = 6, and 489 gives 11.95, so 11. Heights above or below the bar are held to
        // the first or last row, and a list without rows gives 0 and must not divide by it.
        float y;
        int rows, index;
    } const cases[] = {{230, 12, 0}, {100, 12, 0}, {250, 12, 0}, {360, 12, 6}, {489, 12, 11}, {900, 12, 11},
                       {300, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cBonusShopPanel::DragRow(c.y, c.rows), c.index) << c.y << " " << c.rows;
    cBonusShopPanel* p = Filled();
    ASSERT_NE(p, nullptr);
    // The same height means another row in a shorter list: with four rows 489 gives 3.98, so index
    // 3, the last.
    p->PointerEvent(13, 489.0f);
    p->Step();
    EXPECT_EQ(p->GetCursorIndex(), 3);
    p->PointerEvent(13, 230.0f);
    p->Step();
    EXPECT_EQ(p->GetCursorIndex(), 0);
    EXPECT_EQ(p->GetItem(), 3);
    p->Close();
}

TEST_F(cShopPanel, StepPublishesTheRowsBackButtonAndScrollBarToTheMouse)
{
    cBonusShopPanel* p = Filled();
    ASSERT_NE(p, nullptr);
    // Emptied first, so that what is read below was published by this Step.
    HudPointerSelection = {};
    p->Step();
    ASSERT_EQ(HudPointerSelection.hitMap, cBonusShopPanel::HitTable());
    EXPECT_EQ(HudPointerSelection.owner, p);
    EXPECT_EQ(HudPointerSelection.mode, 2);
    const MenuHitTable& t = *cBonusShopPanel::HitTable();
    // A click on the third row's rectangle selects the third row.
    const int third = MenuHitTestActive(t, 600.0f, 350.0f);
    // A negative index means that no rectangle was hit, and it must not reach the callback.
    ASSERT_GE(third, 0);
    EXPECT_EQ(t.callback(p, third), 1);
    p->Step();
    EXPECT_EQ(p->GetCursorIndex(), 2);
    // The scroll bar's rectangle drags by the pointer's y.
    const int bar = MenuHitTestActive(t, 930.0f, 480.0f);
    ASSERT_GE(bar, 0);
    // The callback is given no position and takes the height from MenuPointer. That is reset
    // before Step, and row 3 is still chosen, so the height is taken during the callback.
    MenuPointer.y = 480.0f;
    t.callback(p, bar);
    MenuPointer = {};
    p->Step();
    EXPECT_EQ(p->GetCursorIndex(), 3);
    HudMenuTrigger = 0;
    t.callback(p, MenuHitTestActive(t, 1100.0f, 650.0f));
    EXPECT_NE(HudMenuTrigger & 0x20u, 0u) << "back adds the cancel trigger";
    HudMenuTrigger = 0;
    // The published selection points at this panel, so it is cleared before the panel closes.
    HudPointerSelection = {};
    p->Close();
}

} // namespace
