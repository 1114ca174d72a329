// The records of the menu pages: item look-ups with their missing-row
// answers, the mouse rectangles' edges and order, the slider positions of
// live values, and the backdrop's alpha tween.

#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/MenuPageItem.h"
#include "ui/menu/MenuSlider.h"
#include "ui/menu/cOptionBackdrop.h"
#include "ui/menu/cOptionCameraPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace menu_tables_test {

// The kEnd row closes the table and is not counted, so MenuItemCount gives 2. It carries the same
// values a failed look-up answers: parts 0, state -1 and no message.
constexpr MenuPageItem kItems[] = {
    {0, 101, 800, 700, 0, 3, 0x5000000Bu},
    {1, 102, 801, 0, 0, 4, 0x5000000Cu},
    {MenuPageItem::kEnd, 0, 0, 0, 0, -1, MenuPageItem::kNoMessage},
};

TEST(MenuPageItemTest, LookupsAnswerTheRowOrTheMissingValues)
{
    struct Case {
        int index;
        int a, b, c, state;
        std::uint32_t message;
    };
    // Index 2 is the first one past the real rows, while -1 and the largest int lie far outside.
    // All three must give the missing values.
    const Case cases[] = {
        {0, 101, 800, 700, 3, 0x5000000Bu},
        {1, 102, 801, 0, 4, 0x5000000Cu},
        {2, 0, 0, 0, -1, 0x7FFFFFFFu},
        {-1, 0, 0, 0, -1, 0x7FFFFFFFu},
        {0x7FFFFFFF, 0, 0, 0, -1, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MenuItemPartA(kItems, c.index), c.a);
        EXPECT_EQ(MenuItemPartB(kItems, c.index), c.b);
        EXPECT_EQ(MenuItemPartC(kItems, c.index), c.c);
        EXPECT_EQ(MenuItemState(kItems, c.index), c.state);
        EXPECT_EQ(MenuItemMessage(kItems, c.index), c.message);
    }
    // A null table is answered like a missing row.
    EXPECT_EQ(MenuItemMessage(nullptr, 0), MenuPageItem::kNoMessage);
    EXPECT_EQ(MenuItemCount(kItems), 2);
}

TEST(MenuHitTableTest, EdgesHitAndOverlapsResolveInTableOrder)
{
    // The third rectangle repeats the first one's edges under another kind, so a hit on it shows
    // that the kind is compared before a rectangle counts.
    constexpr MenuHitRect rects[] = {
        {MenuHitRect::kItem, 100, 100, 200, 140},
        {MenuHitRect::kItem, 150, 120, 300, 160}, // overlaps the first
        {MenuHitRect::kChoice, 100, 100, 200, 140},
    };
    const MenuHitTable table = {nullptr, 3, rects};
    struct Case {
        float x, y;
        int kind, expected;
    };
    // All four edges belong to a rectangle: (100, 100) and (200, 140) both hit the first. (170,
    // 130) lies in both item rectangles and gives the earlier one, 0, while (200.1, 130) has left
    // the first and gives 1.
    const Case cases[] = {
        {100, 100, MenuHitRect::kItem, 0},   {200, 140, MenuHitRect::kItem, 0},  {99.9f, 120, MenuHitRect::kItem, -1},
        {200.1f, 130, MenuHitRect::kItem, 1}, {170, 130, MenuHitRect::kItem, 0}, {300, 160, MenuHitRect::kItem, 1},
        {301, 160, MenuHitRect::kItem, -1},  {150, 120, MenuHitRect::kChoice, 2}, {150, 120, MenuHitRect::kSlider, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuHitTest(table, c.kind, c.x, c.y), c.expected) << c.x << "," << c.y << " kind " << c.kind;
    // The count says 5 but there are no rectangles, so the test must look at the pointer and not
    // trust the count.
    const MenuHitTable empty = {nullptr, 5, nullptr};
    EXPECT_EQ(MenuHitTest(empty, MenuHitRect::kItem, 0, 0), -1);
}

TEST(MenuHitTableTest, TheCameraTablesDifferOnlyInThePromptRectangles)
{
    const MenuHitTable& japanese = cOptionCameraPage::HitTableFor(0);
    const MenuHitTable& german = cOptionCameraPage::HitTableFor(3);
    ASSERT_EQ(japanese.count, 25u);
    // Compares the left edges of rectangles 0 to 22. The remaining two of the 25 are the ones
    // allowed to differ by language.
    for (std::uint32_t i = 0; i < 23; ++i)
        EXPECT_EQ(japanese.rects[i].left, german.rects[i].left) << i;
    EXPECT_EQ(german.rects[23].left, 850);
    EXPECT_EQ(german.rects[23].right, 1000);
    EXPECT_EQ(cOptionCameraPage::HitTableFor(1).rects[23].left, 940) << "English takes the others' table";
    // The back prompt and an item row's edge.
    EXPECT_EQ(MenuHitTest(japanese, MenuHitRect::kChoice, 1175, 685), 22);
    EXPECT_EQ(MenuHitTest(japanese, MenuHitRect::kItem, 470, 160), 10);
}

TEST(MenuSliderTest, LiveValuesReadAsPositionsAndTheFallback)
{
    // There are 17 positions, 0 to 16, and position k is stored as k / 17. Each must survive the
    // trip through float unchanged.
    for (int k = 0; k <= 16; ++k)
        EXPECT_EQ(MenuSlider::PositionOf(static_cast<float>(k) / 17.0f), k) << k;
    struct Case {
        float value;
        int expected;
    };
    // Values round to the nearest position: 15.49 gives 15, 15.5 gives 16, and -0.4 still gives 0.
    // Whatever falls outside the range after that, with NaN and infinity, gives 16. So -1.0 reads
    // as 16, not 0.
    const Case cases[] = {
        {16.0f / 17.0f, 16},
        {1.0f, 16},
        {2.0f, 16},
        {15.49f / 17.0f, 15},
        {15.5f / 17.0f, 16},
        {-0.4f / 17.0f, 0},
        {-1.0f, 16},
        {std::numeric_limits<float>::quiet_NaN(), 16},
        {std::numeric_limits<float>::infinity(), 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuSlider::PositionOf(c.value), c.expected) << c.value;
    // Here the arguments are a pointer x, the bar's left edge and its width. With 340 for 17
    // positions each is 20 wide, so x = 910 is 5.5 positions in and gives 5: this call cuts off
    // where PositionOf rounds. Beyond either end it clamps, and a zero width gives 0 instead of
    // dividing.
    EXPECT_EQ(MenuSlider::PositionAt(800.0f, 800.0f, 340.0f), 0);
    EXPECT_EQ(MenuSlider::PositionAt(800.0f + 340.0f * 5.5f / 17.0f, 800.0f, 340.0f), 5);
    EXPECT_EQ(MenuSlider::PositionAt(2000.0f, 800.0f, 340.0f), 16);
    EXPECT_EQ(MenuSlider::PositionAt(-5.0f, 800.0f, 340.0f), 0);
    EXPECT_EQ(MenuSlider::PositionAt(900.0f, 800.0f, 0.0f), 0);
}

TEST(MenuBackdropTest, AlphaJumpsWithoutTheAnimateFlagAndTakesTenFramesWithIt)
{
    MenuBackdrop::Reset();
    MenuBackdrop::SetAlpha(0.0f, 0);
    EXPECT_FLOAT_EQ(MenuBackdrop::Alpha(), 0.0f);
    // With the animate flag the call only sets the target; the value stays at 0 until the first
    // Step.
    MenuBackdrop::SetAlpha(1.0f, 1);
    EXPECT_FLOAT_EQ(MenuBackdrop::Alpha(), 0.0f);
    // Nine of the ten steps must come close to the target without reaching it; a linear tween
    // would stand at 0.9.
    for (int i = 0; i < 9; ++i)
        MenuBackdrop::Step();
    EXPECT_LT(MenuBackdrop::Alpha(), 1.0f);
    EXPECT_GT(MenuBackdrop::Alpha(), 0.85f);
    MenuBackdrop::Step();
    EXPECT_FLOAT_EQ(MenuBackdrop::Alpha(), 1.0f);
    MenuBackdrop::Step();
    EXPECT_FLOAT_EQ(MenuBackdrop::Alpha(), 1.0f) << "held at the target";
    EXPECT_EQ(MenuBackdrop::ElementFor(-1), MenuBackdrop::kPlainId);
    EXPECT_EQ(MenuBackdrop::ElementFor(0xA60), MenuBackdrop::kPlainId);
    EXPECT_EQ(MenuBackdrop::ElementFor(0x100), MenuBackdrop::kStageId);
    // The backdrop's state is static, so it is reset for whichever test runs next.
    MenuBackdrop::Reset();
}

TEST(OptionBackdropTest, ChapterAndDifficultyCellsWithTheirRangesChecked)
{
    // Chapters 1 to 19 map to the cell one below their number, chapter 0 takes cell 19, and 20 or
    // -1 has no cell.
    const int chapters[][2] = {{0, 19}, {1, 0}, {19, 18}, {20, -1}, {-1, -1}};
    for (const auto& c : chapters)
        EXPECT_EQ(cOptionBackdrop::ChapterCell(c[0]), c[1]) << c[0];
    // Difficulties follow no formula: 2 and 3 keep their own number, while 0, 1 and 4 go to cells
    // 5, 6 and 7.
    const int difficulties[][2] = {{0, 5}, {1, 6}, {2, 2}, {3, 3}, {4, 7}, {5, -1}, {-1, -1}};
    for (const auto& d : difficulties)
        EXPECT_EQ(cOptionBackdrop::DifficultyCell(d[0]), d[1]) << d[0];
}

} // namespace menu_tables_test
