/*
 * Keeps a separate cursor element pointed at one of the panel's three slots. The cursor is made in
 * OnOpen and closed in OnClose; it may be null, and Select then just records the slot.
 */
#include "ui/menu/cHudShortcutPanel.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"

namespace {
// Indexed by slot, not in part order: Select(1) points at part 403.
constexpr std::int32_t kShortcutSlotParts[cHudShortcutPanel::kSlots] = {203, 403, 303};
constexpr int kShortcutCursorOffset = 10;
} // namespace

int cHudShortcutPanel::Start()
{
    cHudWork::Start();
    cursor = nullptr;
    selected = 0;
    return 1;
}

void cHudShortcutPanel::OnOpen()
{
    cursor = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kCursorId, GetPriority() + kShortcutCursorOffset, -1));
    if (cursor != nullptr) {
        cursor->SetTarget(this);
        cursor->SetPartTable(kShortcutSlotParts, kSlots);
        cursor->SetIndex(0, 1);
    }
}

void cHudShortcutPanel::OnClose()
{
    if (cursor != nullptr)
        cursor->Close();
    cursor = nullptr;
}

void cHudShortcutPanel::Select(int n)
{
    if (n < 0 || n >= kSlots)
        return;
    selected = n;
    if (cursor != nullptr)
        cursor->SetIndex(n, 0);
}
