/*
 * Finds the rectangle under a point by walking a page's table in order, and publishes a table with
 * its page as the current pointer target.
 */
#include "ui/menu/MenuHitTable.h"

#include "ui/element/HudMenuInput.h"

MenuPointerPosition MenuPointer;

int MenuHitTest(const MenuHitTable& table, int kind, float x, float y)
{
    if (table.rects == nullptr)
        return -1;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        const MenuHitRect& r = table.rects[i];
        // Both edges count as inside, so on a shared edge the earlier rectangle wins. An empty
        // entry has right = -1 below left = 0, so it takes no point but keeps the later numbers in
        // place.
        if (r.kind == kind && static_cast<float>(r.left) <= x && x <= static_cast<float>(r.right) &&
            static_cast<float>(r.top) <= y && y <= static_cast<float>(r.bottom))
            return static_cast<int>(i);
    }
    return -1;
}

int MenuHitTestActive(const MenuHitTable& table, float x, float y)
{
    if (table.rects == nullptr)
        return -1;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        const MenuHitRect& r = table.rects[i];
        if (r.kind != MenuHitRect::kHover && static_cast<float>(r.left) <= x && x <= static_cast<float>(r.right) &&
            static_cast<float>(r.top) <= y && y <= static_cast<float>(r.bottom))
            return static_cast<int>(i);
    }
    return -1;
}

int MenuHitLanguageSlot(int language)
{
    switch (language) {
    case 0: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return 5;
    }
}

void MenuPublishHitTable(const MenuHitTable* table, cHudWork* page)
{
    // Only the pointers are stored, so table and page must outlive their use as the target.
    HudPointerSelection.hitMap = table;
    HudPointerSelection.mode = 2;
    HudPointerSelection.owner = page;
}
