/*
 * Fills a list with the view rows of one kind and shows, hides or slides its parts on request.
 * Start must succeed first, as it sets up the part table and the resting position that SetHidden
 * returns to.
 */
#include "ui/hud/cHudViewList.h"

#include "ui/element/cHudListItem.h"

namespace {

constexpr std::int32_t kViewSlots[7] = {10, 2, 3, 4, 5, 6, 20};
constexpr int kViewVisible = 5;
constexpr int kViewCounts[cHudViewList::kKinds] = {4, 4, 6, 6, 8, 8, 3, 2};
constexpr float kViewSlideX = 360.0f;

} // namespace

int cHudViewList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kViewSlots, 7);
    SetVisibleRows(kViewVisible);
    SetRowMovingPart(1);
    // No valid kind equals -1, so the first SetKind is not dropped as a repeat.
    kind = -1;
    shownX = GetPartBasePosition(1).x;
    inputOff = hidden = marker = guide = 0;
    return 1;
}

int cHudViewList::ViewCount(int k)
{
    return k >= 0 && k < kKinds ? kViewCounts[k] : 0;
}

void cHudViewList::SetKind(int k)
{
    if (k < 0 || k >= kKinds || k == kind)
        return;
    kind = k;
    RemoveAll(1, 1);
    for (int i = 0; i < ViewCount(k); ++i)
        AddItem(kRowId, GetPriority() + 1, k * 16 + i, 0, 0);
    SetCursor(0, 1);
}

int cHudViewList::GetSelectedView() const
{
    const cHudListItem* row = GetRow(GetCursorIndex());
    return row != nullptr ? row->GetData0() : -1;
}

void cHudViewList::SetHidden(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    hidden = flag;
    const D3DXVECTOR4 at = GetPartBasePosition(1);
    SetPartPosition(1, D3DXVECTOR4(flag != 0 ? kViewSlideX : shownX, at.y, at.z, at.w));
}

void cHudViewList::SetMarker(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    marker = flag;
    SetPartVisible(kMarkerPart, flag, 1);
}

void cHudViewList::SetGuide(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    guide = flag;
    // This includes the marker part, so the later of SetGuide and SetMarker decides its
    // visibility.
    for (int part : {kGuidePart, kGuidePart2, kMarkerPart})
        SetPartVisible(part, flag, 1);
}
