#include "ui/SceneUi.h"

#include "ui/element/UiFlow.h"

namespace SceneUi {

void HudSetSwitch(int) {}
int HudHoldFlag()
{
    return 0;
}
void HudNotify(int) {}
void HudReset(int) {}
void HudSetOff(int) {}
void HudSetTarget(cObj*) {}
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
