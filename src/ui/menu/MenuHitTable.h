#pragma once
// The mouse rectangles of a menu page, in the 1280 x 720 screen space: a
// point is inside when left <= x <= right and top <= y <= bottom. A page
// keeps one table per game language; the hit test takes the first
// rectangle of the kind, in table order. MenuPointer is the UI pointer in
// that space (the mouse layer sets it; tests set it).

#include <cstdint>

class cHudWork;

struct MenuHitRect {
    enum eKind : std::int32_t { kHover = 0, kItem = 1, kChoice = 2, kSlider = 3 };
    std::int32_t kind;
    std::int32_t left, top, right, bottom;
};

// The entry forms of the menus' pointer maps: an empty entry that takes
// nothing, a hover rectangle and a click rectangle.
constexpr MenuHitRect kMenuHitNone = {MenuHitRect::kHover, 0, 0, -1, -1};
constexpr MenuHitRect MenuHitHover(int x0, int y0, int x1, int y1)
{
    return {MenuHitRect::kHover, x0, y0, x1, y1};
}
constexpr MenuHitRect MenuHitClick(int x0, int y0, int x1, int y1)
{
    return {MenuHitRect::kChoice, x0, y0, x1, y1};
}

struct MenuHitTable {
    // The page's handler of rectangle `rect`: 1 when handled (0 for a null page).
    int (*callback)(cHudWork* page, int rect);
    std::uint32_t count;
    const MenuHitRect* rects;
};

struct MenuPointerPosition {
    float x = -1.0f;
    float y = -1.0f;
};
extern MenuPointerPosition MenuPointer;

// The number of the first rectangle of the kind holding the point, or -1.
int MenuHitTest(const MenuHitTable& table, int kind, float x, float y);
// The number of the first rectangle holding the point that takes an action
// (any kind but hover), or -1.
int MenuHitTestActive(const MenuHitTable& table, float x, float y);
inline int MenuHitTest(const MenuHitTable& table, int kind) { return MenuHitTest(table, kind, MenuPointer.x, MenuPointer.y); }
// The slot of a language among a page's six tables: Japanese 0, German 1,
// French 2, Spanish 3, Italian 4, the others 5 (language indices 0, 3, 4,
// 5, 6 as the platform reports them).
int MenuHitLanguageSlot(int language);
// The table published as the current mouse target (mode 2) with the page.
void MenuPublishHitTable(const MenuHitTable* table, cHudWork* page);
