/*
 * Refreshes the badge's parts from the game state on every Update, after the base cursor has done
 * its own. The mode selects what value means: a file kind for the "new" mark, or an item number
 * whose range decides between a count, a stock figure and a switch mark. Other modes and items
 * leave the parts untouched.
 */
#include "ui/element/cHudMenuBadge.h"

#include "scene/ItemInventory.h"
#include "state/GameProgress.h"
#include "ui/element/MenuCatalogue.h"

namespace {

constexpr int kOneDigitPart = 120, kTensPart = 121, kUnitsPart = 122;
constexpr int kStockPart = 100, kStockCountPart = 110, kStockMaxPart = 111;
constexpr int kSwitchPart = 200, kNewPart = 100;
// The switch bits of items 69..73.
constexpr int kSwitchBits[5] = {0, 2, 4, 3, 1};

} // namespace

int cHudMenuBadge::Start()
{
    // Value and mode are reset here, so an owner has to set them after Start.
    value = 0;
    mode = frontLook = 0;
    angle = shownAngle = 0.0f;
    return cHudCursor::Start();
}

void cHudMenuBadge::Update()
{
    cHudCursor::Update();
    if (mode == kNewMode) {
        // The two special files (entries 3 and 4) have no seen bits here.
        const int unseen = value >= 0 && value <= 2 ? MenuCatalogue::HasUnseenFile(value) : 0;
        SetPartVisible(kNewPart, unseen, 1);
        return;
    }
    if (mode != kCountMode)
        return;
    const int item = value;
    if (item >= 3 && item <= 13) {
        int count = ItemGetCount(item);
        // Clamped to what two digits can show: 120 is drawn as 9 and 9, while 7 uses the
        // single-digit part alone.
        count = count < 0 ? 0 : (count > 99 ? 99 : count);
        const int two = count >= 10 ? 1 : 0;
        SetPartVisible(kOneDigitPart, two ^ 1, 1);
        SetPartVisible(kTensPart, two, 1);
        SetPartVisible(kUnitsPart, two, 1);
        if (two != 0) {
            SetPartCell(kTensPart, count / 10, 0, 0);
            SetPartCell(kUnitsPart, count % 10, 0, 0);
        } else {
            SetPartCell(kOneDigitPart, count, 0, 0);
        }
    } else if (item == 15 || item == 17) {
        const int count = ItemGetCount(item);
        SetPartVisible(kStockPart, 1, 1);
        // This part holds one digit, so a negative count shows 0 and others show their last digit.
        SetPartCell(kStockCountPart, count < 0 ? 0 : count % 10, 0, 0);
        SetPartCell(kStockMaxPart, item == 15 ? 4 : 2, 0, 0);
    } else if (item >= 69 && item <= 73) {
        // Item 71 is entry 2 of the table and so tests bit 4.
        SetPartVisible(kSwitchPart, cGameProgress::TestSwitchBit(kSwitchBits[item - 69]) != 0 ? 1 : 0, 1);
    }
}
