// The weapon grid's cursor on two rows of five, and its owned and locked
// cells.

#include "ListTestSupport.h"

#include "hw/input/InputPoll.h"
#include "state/GameProgress.h"
#include "ui/element/cHudWeaponGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Moves the weapon grid's cursor by direction words and by keyboard keys, and checks which element
// a weapon's cell holds. Cells 0 to 4 form the upper row and 5 to 9 the lower one, so up and down
// normally change the index by five. Cell 4 is empty, and the moves that would land on it are the
// special cases. Press covers the direction word, while the key test writes the key state itself.
constexpr std::uint32_t kWeaponGridId = 0x60040003u;

class cWeaponGridTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        ASSERT_EQ(RegisterFor(kWeaponGridId, {Numbered(3, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), Numbered(13, {1, 10, 11}),
                                        Numbered(14, {1}), Numbered(102, {1})}),
                  1);
    }
    void TearDown() override
    {
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // Returns the weapon that Step reports for the cell under the cursor.
    static int Press(cHudWeaponGrid* grid, std::uint32_t direction)
    {
        HudMenuDirection = direction;
        const int weapon = grid->Step();
        HudMenuDirection = 0;
        return weapon;
    }
};

struct cMove {
    int from;
    std::uint32_t direction;
    int to;
};

TEST_F(cWeaponGridTest, CursorMovesOnTwoRowsOfFive)
{
    auto* grid = dynamic_cast<cHudWeaponGrid*>(HudWorkManager::Create(kWeaponGridId, 30, -1));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCell(4), nullptr) << "the cell of weapon 18 stays empty";
    // Each move starts where the one before ended, so the order matters and the assertion stops at
    // the first break in the chain. Right from cell 3 stays put, because cell 4 is empty, and up
    // from cell 9 lands on 3 instead of 4. Row ends do not wrap.
    for (const cMove& m : {cMove{0, HudMenuInput::kRight, 1}, {1, HudMenuInput::kRight, 2}, {2, HudMenuInput::kRight, 3},
                           {3, HudMenuInput::kRight, 3}, {3, HudMenuInput::kDown, 8}, {8, HudMenuInput::kRight, 9},
                           {9, HudMenuInput::kUp, 3}, {3, HudMenuInput::kLeft, 2}, {2, HudMenuInput::kUp, 2},
                           {2, HudMenuInput::kDown, 7}, {7, HudMenuInput::kDown, 7}, {7, HudMenuInput::kLeft, 6},
                           {6, HudMenuInput::kLeft, 5}, {5, HudMenuInput::kLeft, 5}}) {
        ASSERT_EQ(grid->GetCursor(), m.from);
        Press(grid, m.direction);
        EXPECT_EQ(grid->GetCursor(), m.to) << m.from << " " << m.direction;
    }
    EXPECT_EQ(Press(grid, 0), 8) << "cell 5 is weapon 8";
}

// The keyboard keys move as the direction bits; 191 and 192 step through
// the ten cells with wrap, over the empty one.
TEST_F(cWeaponGridTest, KeyboardKeysMoveTheCursor)
{
    auto* grid = dynamic_cast<cHudWeaponGrid*>(HudWorkManager::Create(kWeaponGridId, 30, -1));
    ASSERT_NE(grid, nullptr);
    struct cKeyMove {
        int from;
        int key;
        int to;
    };
    // Key 191 steps back and 192 forward. They wrap from 0 to 9 and from 9 to 0, and they pass
    // over cell 4 both ways: 3 to 5 and 5 to 3.
    for (const cKeyMove& m : {cKeyMove{0, 172, 1}, {1, 68, 2}, {2, 142, 3}, {3, 172, 3}, {3, 168, 8}, {8, 83, 8},
                              {8, 174, 3}, {3, 170, 2}, {2, 65, 1}, {1, 141, 0}, {0, 140, 5}, {5, 87, 0},
                              {0, 191, 9}, {9, 192, 0}, {0, 192, 1}, {1, 192, 2}, {2, 192, 3}, {3, 192, 5},
                              {5, 191, 3}, {3, 143, 3}}) {
        ASSERT_EQ(grid->GetCursor(), m.from);
        // The key state is cleared before and after the step, so only one key counts as pressed at
        // a time.
        gKeyState.Clear();
        gKeyState.SetPressed(m.key);
        grid->Step();
        gKeyState.Clear();
        EXPECT_EQ(grid->GetCursor(), m.to) << m.from << " key " << m.key;
    }
}

TEST_F(cWeaponGridTest, OwnedWeaponsGetTheirCells)
{
    // The weapon is stored before the grid is created, since the cells are inspected straight
    // after creation with no step between.
    gGameProgress.weaponSets.SetWeapon(0, 0, 2);
    auto* grid = dynamic_cast<cHudWeaponGrid*>(HudWorkManager::Create(kWeaponGridId, 30, -1));
    ASSERT_NE(grid, nullptr);
    // The expected element is derived from the progress state itself: one id for an owned weapon
    // and the other for a locked one.
    const int owned = gGameProgress.weaponSets.IsWeaponOwned(2);
    ASSERT_NE(grid->GetCell(1), nullptr);
    EXPECT_EQ(grid->GetCell(1)->GetHudId(), owned != 0 ? 0x60040013u : 0x60040014u);
    EXPECT_EQ(grid->GetCell(9)->GetHudId(), 0x60040014u) << "weapon 17 is not owned";
}

} // namespace
