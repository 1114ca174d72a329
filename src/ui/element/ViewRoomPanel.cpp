/*
 * Creates the view room's two elements, passes settings on to the list, and closes both together.
 * Each list call wraps the stored pointer in a temporary cHudViewList, so only the two pointers
 * are kept here.
 */
#include "ui/element/ViewRoomPanel.h"

#include "ui/element/HudWorkManager.h"
#include "ui/hud/cHudViewList.h"

namespace ViewRoomPanel {

// Open applies this, so a change made while the panel is up shows from the next Open.
std::int32_t ViewKind = 0;

namespace {

cHudWork* gViewFrame = nullptr;
cTheatreList* gViewList = nullptr;
constexpr int kSpecialKindA = 5, kSpecialKindB = 6, kSpecialCell = 10;

} // namespace

void Open()
{
    gViewFrame = HudWorkManager::Create(kFrameId, kPriority, -1);
    if (gViewFrame != nullptr)
        gViewFrame->SetGroupParam(1);
    gViewList = dynamic_cast<cTheatreList*>(HudWorkManager::Create(cTheatreList::kId, kPriority, -1));
    cHudViewList(gViewList).SetKind(ViewKind);
    if (gViewFrame != nullptr && (ViewKind == kSpecialKindA || ViewKind == kSpecialKindB))
        gViewFrame->SetPartCell(1, kSpecialCell, 1, 0);
}

void Tick() {}

// Gives 1 when at least one element was there to close. The pointers are cleared afterwards, so a
// second call in a row gives 0.
int Close()
{
    int result = 0;
    if (gViewFrame != nullptr) {
        gViewFrame->Close();
        result = 1;
    }
    if (gViewList != nullptr) {
        gViewList->Close();
        result = 1;
    }
    gViewFrame = nullptr;
    gViewList = nullptr;
    return result;
}

int GetSelectedView()
{
    return cHudViewList(gViewList).GetSelectedView();
}

void SetListInputOff(int flag)
{
    cHudViewList(gViewList).SetInputOff(flag);
}

void SetListHidden(int flag)
{
    cHudViewList(gViewList).SetHidden(flag);
}

void SetListMarker(int flag)
{
    cHudViewList(gViewList).SetMarker(flag);
}

void SetListGuide(int flag)
{
    cHudViewList(gViewList).SetGuide(flag);
}

} // namespace ViewRoomPanel
