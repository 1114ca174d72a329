/*
 * Finds a cell by linear search, so the first of duplicate codes wins; only the table's pointer is
 * stored, and its owner must keep it alive.
 */
#include "ui/element/HudIconCell.h"

namespace {
const cHudIconCellRow* gIconCellRows = nullptr;
int gIconCellCount = 0;
} // namespace

void SetHudIconCellTable(const cHudIconCellRow* rows, int count)
{
    // Ensures that a non-null table has a row 0 to fall back on.
    gIconCellRows = count > 0 ? rows : nullptr;
    gIconCellCount = gIconCellRows != nullptr ? count : 0;
}

int HudIconCellOf(int code)
{
    if (gIconCellRows == nullptr)
        return 0;
    for (int i = 0; i < gIconCellCount; ++i) {
        if (gIconCellRows[i].code == code)
            return gIconCellRows[i].cell;
    }
    return gIconCellRows[0].cell;
}
