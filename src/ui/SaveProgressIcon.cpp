#include "ui/SaveProgressIcon.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <atomic>

namespace SaveProgressIcon {
namespace {

std::atomic<int> gShown{0};

} // namespace

void Show()
{
    if (gShown.exchange(1) != 0)
        return;
    // Found by id, not kept: the sweep may free an element closed elsewhere.
    if (HudWorkManager::Find(kHudId) == nullptr)
        HudWorkManager::Create(kHudId, kPriority, -1);
    HwDebugNotice("[SaveProgressIcon] shown");
}

void Release()
{
    if (gShown.exchange(0) == 0)
        return;
    if (cHudWork* icon = HudWorkManager::Find(kHudId))
        icon->Close();
    HwDebugNotice("[SaveProgressIcon] closing");
}

int IsShown()
{
    return gShown.load();
}

} // namespace SaveProgressIcon
