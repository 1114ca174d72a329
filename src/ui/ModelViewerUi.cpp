/*
 * Creates the viewer's two HUD elements when they are missing and closes and releases them
 * together, so repeated Open calls make no duplicates.
 */
#include "ui/ModelViewerUi.h"

#include "ui/UiSystem.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr int kViewerPriority = 100;

// Takes the pointer by reference so it ends null, which lets a later Open create the element
// again.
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

