#pragma once
// A menu's pointer regions: rectangles in 1280x720 UI space, each an event
// (its index) of the owner's pointer handler. Kind 0 takes no action, 1 a
// row, 2 a button, 3 a scroll bar.

#include <cstdint>

struct MenuHitRect {
    std::int32_t kind;
    float left, top, right, bottom;
};

struct MenuHitTable {
    int (*onEvent)(void* owner, int event, float y) = nullptr;
    int count = 0;
    const MenuHitRect* rects = nullptr;
};

// The event of the first active region (kind other than 0) under the
// point, -1 for none.
inline int MenuHitTest(const MenuHitTable& table, float x, float y)
{
    if (table.rects == nullptr)
        return -1;
    for (int i = 0; i < table.count; ++i) {
        const MenuHitRect& r = table.rects[i];
        if (r.kind != 0 && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return i;
    }
    return -1;
}
