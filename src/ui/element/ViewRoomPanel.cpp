#include "ui/element/ViewRoomPanel.h"

#include "ui/element/HudWorkManager.h"
#include "ui/menu/cTheatreList.h"

namespace ViewRoomPanel {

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
    if (gViewList != nullptr)
        gViewList->BuildList(ViewKind);
    if (gViewFrame != nullptr && (ViewKind == kSpecialKindA || ViewKind == kSpecialKindB))
        gViewFrame->SetPartCell(1, kSpecialCell, 1, 0);
}

void Tick() {}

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
    return gViewList != nullptr ? gViewList->GetSelectedValue() : 0;
}

void SetListInputOff(int flag)
{
    if (gViewList != nullptr)
        gViewList->SetInputOff(flag);
}

void SetListHidden(int flag)
{
    if (gViewList != nullptr)
        gViewList->SetBusy(flag);
}

void SetListMarker(int flag)
{
    if (gViewList != nullptr)
        gViewList->SetCurrentValue(flag);
}

void SetListGuide(int flag)
{
    if (gViewList != nullptr)
        gViewList->SetPromptFlag(flag);
}

} // namespace ViewRoomPanel
