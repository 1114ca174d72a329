#pragma once
// HudIconCellOf: the cell byte of an item or weapon code in the button-icon
// table, the first row's cell for a code not in it. Least form: the table
// is installed by its owner; without one every code gives cell 0.

#include <cstdint>

struct cHudIconCellRow {
    std::int32_t code;
    std::uint8_t cell;
};
void SetHudIconCellTable(const cHudIconCellRow* rows, int count);
int HudIconCellOf(int code);
