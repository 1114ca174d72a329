/*
 * Style 3, row 4 gives 134; style 15, row 15 reaches 265 and becomes 254.
 */
#include "ui/element/HudMenuPriority.h"

int HudMenuPriority(int style, int row)
{
    if (style < 0 || style > 15 || row < 0 || row > 15)
        return 100;
    const int p = 100 + style * 10 + row;
    return p > 254 ? 254 : p;
}
