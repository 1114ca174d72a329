/*
 * Runs the exchange list. Start sets up the list's layout, Fill adds a row for each entry, and
 * Step updates the list and copies the current row into the members that the getters return. Mouse
 * hits arrive through the published table and ShopPanelHit at PointerEvent, which moves the cursor
 * or raises the cancel trigger.
 */
#include "ui/menu/cBonusShopPanel.h"

#include "ui/element/cHudListItem.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cBonusShopRow.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::int32_t kShopPartTable[cBonusShopPanel::kSlots] = {1, 2, 3, 4, 5, 6, 7};
constexpr std::uint32_t kShopCancelTrigger = 0x20u;
constexpr int kShopCursorCue = 31;

// The panel's mouse rectangles: the five visible rows (events 0, 2 .. 8),
// the back button (12) and the scroll bar (13, dragged at the pointer's y).
constexpr int kShopRowRects = 5, kShopBackRect = 5, kShopBarRect = 6, kShopRects = 7;
constexpr MenuHitRect kShopRectTable[kShopRects] = {
    {MenuHitRect::kItem, 300, 230, 900, 278},    {MenuHitRect::kItem, 300, 282, 900, 330},
    {MenuHitRect::kItem, 300, 334, 900, 382},    {MenuHitRect::kItem, 300, 386, 900, 434},
    {MenuHitRect::kItem, 300, 438, 900, 486},    {MenuHitRect::kItem, 1000, 620, 1200, 680},
    {MenuHitRect::kSlider, 910, 230, 950, 490},
};

int ShopPanelHit(cHudWork* page, int rect)
{
    auto* panel = dynamic_cast<cBonusShopPanel*>(page);
    // The table's callback receives a plain element, so the type is checked before use; a wrong
    // page or rectangle counts as not handled.
    if (panel == nullptr || rect < 0 || rect >= kShopRects)
        return 0;
    // Rectangle 3 becomes event 6, which PointerEvent halves again to the third row below the top
    // one.
    if (rect < kShopRowRects)
        return panel->PointerEvent(rect * 2, MenuPointer.y);
    return panel->PointerEvent(rect == kShopBackRect ? 12 : 13, MenuPointer.y);
}

constexpr MenuHitTable kShopHitTable = {ShopPanelHit, kShopRects, kShopRectTable};
// ShopPanelHit treats whatever is neither a row nor the back button as the scroll bar, so the bar
// has to stay the last rectangle.
static_assert(kShopBarRect == kShopRects - 1);
} // namespace

const MenuHitTable* cBonusShopPanel::HitTable()
{
    return &kShopHitTable;
}

int cBonusShopPanel::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kShopPartTable, kSlots);
    SetVisibleRows(kVisible);
    SetSlotCount(kSlots);
    SetRowMovingPart(1);
    SetScrollBar(kBarPart, kBarPartTop, kBarPartBottom);
    CreateSource(kSourceId);
    item = kDefaultItem;
    price = kDefaultPrice;
    message = 0;
    soldOut = 0;
    return 1;
}

void cBonusShopPanel::OnOpen()
{
    frame = CreateChild(kFrameId, 255);
    if (frame != nullptr)
        frame->SetPriority(0);
    decoration = CreateChild(kDecorationId, 255);
}

void cBonusShopPanel::OnClose()
{
    HudCloseHeld(frame);
    HudCloseHeld(decoration);
}

void cBonusShopPanel::Close()
{
    RemoveAll(1, 1);
    cHudList::Close();
}

void cBonusShopPanel::Fill(const cEntry* entries, int count)
{
    if (entries == nullptr || count <= 0)
        return;
    // The first entry is taken as the selection at once, so the getters already match the list
    // before the first Step.
    item = entries[0].item;
    price = entries[0].price;
    message = entries[0].message;
    for (int i = 0; i < count; ++i) {
        cHudListItem* made = AddItem(kRowId, GetPriority() + 1, entries[i].item, entries[i].price, 0);
        if (auto* row = dynamic_cast<cBonusShopRow*>(made)) {
            row->SetEntry(entries[i].item, entries[i].price, entries[i].message);
            row->SetPriority(1);
        }
    }
}

void cBonusShopPanel::Step()
{
    MenuPublishHitTable(&kShopHitTable, this);
    cHudListItem* current = Update(0);
    // When Update reports no row the one under the cursor is used; if there is none either, the
    // last selection stays.
    if (current == nullptr)
        current = GetCurrentRow();
    if (auto* row = dynamic_cast<cBonusShopRow*>(current)) {
        item = row->GetItem();
        price = row->GetPrice();
        message = row->GetMessage();
        soldOut = row->IsSoldOut();
    }
}

void cBonusShopPanel::ClearRowTints()
{
    for (int i = 0; i < GetRowCount(); ++i) {
        if (cHudListItem* row = GetRow(i))
            row->ResetPartColor(3);
    }
}

void cBonusShopPanel::TintRows()
{
    if (decoration == nullptr)
        return;
    const D3DXVECTOR4 colour = decoration->GetPartBaseColor(1);
    for (int i = 0; i < GetRowCount(); ++i) {
        if (cHudListItem* row = GetRow(i))
            row->SetPartColor(3, colour);
    }
}

int cBonusShopPanel::DragRow(float y, int rows)
{
    if (rows <= 0)
        return 0;
    // Maps the bar's height evenly onto the rows: with 10 rows, y 365 gives 5.19 and so row 5. A
    // drag past the end, such as y 500, gives 10 and is clamped to 9; one above the top gives 0.
    const int index = static_cast<int>((y - kBarTop) * (1.0f / kBarHeight) * static_cast<float>(rows));
    return std::clamp(index, 0, rows - 1);
}

void cBonusShopPanel::Select(int index)
{
    // Stops a held drag from playing the cue and laying out the rows again while it stays on the
    // same row.
    if (index == GetCursorIndex())
        return;
    SetCursor(index, 1);
    PlaySe(kShopCursorCue);
    LayoutRows(0, 0);
}

int cBonusShopPanel::PointerEvent(int event, float y)
{
    const int top = GetScrollTop();
    switch (event) {
    case 0:
        Select(top);
        return 1;
    case 2: case 4: case 6: case 8:
        // With the top row at 2, event 6 selects 5, or 3 if the list has only four items. The
        // inner max keeps the limit at 0 for an empty list.
        Select(std::min(top + event / 2, std::max(GetItemCount() - 1, 0)));
        return 1;
    case 12:
        // Raises the trigger bit instead of closing here, so a click reaches the reader of that
        // word like a cancel press.
        HudMenuTrigger |= kShopCancelTrigger;
        return 1;
    case 13:
        Select(DragRow(y, GetItemCount()));
        return 1;
    default:
        return 0;
    }
}
