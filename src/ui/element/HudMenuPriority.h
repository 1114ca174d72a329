#pragma once
// HudMenuPriority: the priority byte of a menu style's row. Least form:
// the rows of a style stand above the previous style's, 100 + style x 10 +
// row, capped at 254; styles and rows outside 0..15 take 100.

int HudMenuPriority(int style, int row);
