// The menus' free cursor steps over the frame's direction word: the grid
// wrap rules, the neighbour links with their pass-through rows, and the
// inputs that must not move or hang (no items, no columns, a cycle of
// pass-through rows, an id the table lacks); the trigger tests and the
// byte key.

#include "ui/layout/HudMenuCursor.h"

#include "ui/element/HudMenuInput.h"

#include <gtest/gtest.h>

namespace {

using namespace HudMenuInput;

class HudMenuCursorTest : public ::testing::Test {
protected:
    void SetUp() override { HudMenuInputReset(); }
    void TearDown() override { HudMenuInputReset(); }
};

TEST_F(HudMenuCursorTest, GridStepsWrapWithinTheRowAndColumnOfTheStart)
{
    const struct {
        std::uint32_t direction;
        std::int32_t from, last, columns, rows, to, result;
    } cases[] = {
        // A 3 x 2 grid of five items.
        {kRight, 2, 4, 3, 2, 0, 1},
        {kDown, 2, 4, 3, 2, 2, 1},  // 5 is past the last item: back to 2
        {kUp, 1, 4, 3, 2, 4, 1},
        {kLeft, 3, 4, 3, 2, 4, 1},  // 5 is past the last: on to 4
        {kLeftRepeat, 0, 4, 3, 2, 2, 1},
        {kDownRepeat, 0, 4, 3, 2, 3, 1},
        // Left then right from the new value, in the row of the start.
        {kLeft | kRight, 1, 4, 3, 2, 1, 1},
        {0, 2, 4, 3, 2, 2, 0},
        // Nothing to move through: no columns, no rows, no items.
        {kRight, 0, 4, 0, 2, 0, 1},
        {kUp, 0, 4, 3, 0, 0, 1},
        {kLeft, 0, -1, 3, 2, 0, 1},
        {kUp, 5, 2, 3, 3, 2, 1},    // a row beyond the last item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from " << c.from);
        HudMenuDirection = c.direction;
        std::int32_t cursor = c.from;
        EXPECT_EQ(HudMoveGridCursor(&cursor, c.last, c.columns, c.rows, kHudCueCursor), c.result);
        EXPECT_EQ(cursor, c.to);
    }
}

TEST_F(HudMenuCursorTest, LinkStepsPassThroughOpenRowsAndStopOnBrokenTables)
{
    // 1 - 2 - 3 in a row; 2 passes a step on; 4 below 1.
    const HudLinkRow table[] = {
        {1, 1, 2, -1, -1, 4},
        {2, 0, 3, 1, -1, -1},
        {3, 1, -1, 2, -1, -1},
        {4, 1, -1, -1, 1, -1},
        {kHudLinkEnd, 0, 0, 0, 0, 0},
    };
    // Two rows passing each other a step on, round and round.
    const HudLinkRow cycle[] = {
        {1, 0, 2, 2, -1, -1},
        {2, 0, 1, 1, -1, -1},
        {kHudLinkEnd, 0, 0, 0, 0, 0},
    };
    const struct {
        const HudLinkRow* table;
        std::uint32_t direction;
        std::int32_t from, to, result;
    } cases[] = {
        {table, kRight, 1, 2, 1},   // 1 stops: one step
        {table, kRight, 2, 3, 1},
        {table, kLeft, 3, 2, 1},
        {table, kLeft, 2, 1, 1},
        {table, kDown, 1, 4, 1},
        {table, kUp, 4, 1, 1},
        {table, kUp, 1, 1, 1},      // no neighbour: stays
        {table, 0, 1, 1, 0},
        {table, kRight, 99, 99, 1}, // an id the table lacks
        {cycle, kRight, 1, 1, 1},   // ends after the step limit
        {nullptr, kRight, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from " << c.from);
        HudMenuDirection = c.direction;
        std::int32_t cursor = c.from;
        EXPECT_EQ(HudMoveLinkCursor(&cursor, c.table, kHudCueCursor), c.result);
        if (c.table != cycle) {
            EXPECT_EQ(cursor, c.to);
        }
    }
    EXPECT_EQ(HudFindLinkRow(3, table), &table[2]);
    EXPECT_EQ(HudFindLinkRow(kHudLinkEnd, table), nullptr);
}

TEST_F(HudMenuCursorTest, TriggersKeysAndMarks)
{
    HudMenuTrigger = kCancelB;
    EXPECT_EQ(HudIsCancelTriggered(), 1);
    EXPECT_EQ(HudIsDecideTriggered(), 0);
    HudMenuTrigger = kDecide | kAltDecide;
    EXPECT_EQ(HudIsDecideTriggered(), 1);
    EXPECT_EQ(HudIsAltDecideTriggered(), 1);
    EXPECT_EQ(HudIsCancelTriggered(), 0);

    HudByteKey key;
    key.Set(1, 2, 3);
    EXPECT_EQ(key.Match1(1), 1);
    EXPECT_EQ(key.Match2(1, 3), 0);
    EXPECT_EQ(key.Match3(1, 2, 3), 1);
    HudCursorMark mark{7, 1, 9};
    mark.Clear();
    EXPECT_EQ(mark.index, 0);
    EXPECT_EQ(mark.value, 0u);
    EXPECT_EQ(HudDebugBox(0, 0, 1, 1, 0xff00ff00u), 0xff00ff00u);
}

} // namespace
