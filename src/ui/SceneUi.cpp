/*
 * Gives callers one set of UI calls, four of which pass through to the HUD or the UI flow. The
 * others do nothing or return a fixed answer: no hold, no fade wanted, no menu open, already
 * closed.
 */
#include "ui/SceneUi.h"

#include "ui/element/UiFlow.h"
#include "ui/hud/HudFacade.h"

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
void PlaySetUp()
{
    UiFlow::Enable();
}
void Leave() {}
void BeginClose() {}
int IsClosed()
{
    return 1;
}
void FinishClose() {}

} // namespace SceneUi
