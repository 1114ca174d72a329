#include "ui/ModelViewerUi.h"

#include "ui/UiSystem.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr int kViewerPriority = 100;
constexpr int kLoadingIconPriority = 10;
constexpr unsigned kLoadingIconId = 0x52;
constexpr unsigned kLoadingIconAltId = 0x51;

cHudWork* gHeldWork = nullptr;

void CloseWork(cHudWork*& work)
{
    if (work == nullptr)
        return;
    work->Close();
    HudSystem::ReleaseWork(work);
    work = nullptr;
}

} // namespace

void ModelViewerUi::Open(int set)
{
    modelSet = set;
    if (frame == nullptr)
        frame = HudSystem::CreateWork(kFrameId, kViewerPriority);
    if (list == nullptr)
        list = HudSystem::CreateWork(kListId, kViewerPriority);
    listShown = 1;
}

void ModelViewerUi::Close()
{
    CloseWork(list);
    CloseWork(frame);
}

void HudOpenLoadingIcon(int kind)
{
    if (gHeldWork != nullptr)
        return;
    gHeldWork = HudSystem::CreateWork(kind == 1 ? kLoadingIconId : kLoadingIconAltId, kLoadingIconPriority);
}

int HudCloseGlobalWork()
{
    if (gHeldWork == nullptr)
        return 0;
    CloseWork(gHeldWork);
    return 1;
}
