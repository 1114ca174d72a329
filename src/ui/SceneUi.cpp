#include "ui/SceneUi.h"

#include "ui/hud/HudFacade.h"

#include <atomic>

namespace UiFlow {
namespace {
std::atomic<unsigned> gBits{0};
} // namespace

void SetBits(unsigned mask)
{
    gBits.fetch_or(mask);
}

void ClearBits(unsigned mask)
{
    gBits.fetch_and(~mask);
}

unsigned GetBits()
{
    return gBits.load();
}

int MenuGate()
{
    return 0;
}

void RunMenu() {}

} // namespace UiFlow

namespace SceneUi {

void HudSetSwitch(int) {}
int HudHoldFlag()
{
    return 0;
}
void HudNotify(int) {}
void HudReset(int flag)
{
    HudSuspend(flag);
}
void HudSetOff(int off)
{
    HudSetScriptLayerMode(off);
}
void HudSetTarget(cObj* target)
{
    ::HudSetTarget(static_cast<const void*>(target));
}
void ShowLoadingScreen() {}
void RefreshLoadingPage() {}
void LayoutStartStep(int) {}
void LayoutCleanUp() {}
void RoomZeroHook() {}
int ScreensWantFade()
{
    return 0;
}
void ScreensReset() {}
int MenuIsOpen()
{
    return 0;
}
void MenuClose() {}
void PlaySetUp() {}
void Leave() {}
void BeginClose() {}
int IsClosed()
{
    return 1;
}
void FinishClose() {}

} // namespace SceneUi
