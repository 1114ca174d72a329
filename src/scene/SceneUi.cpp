#include "scene/SceneUi.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSceneUiCalls gSceneUiCalls;

} // namespace

cSceneUiCalls& SceneUiCalls()
{
    return gSceneUiCalls;
}

namespace SceneUi {

void HudSetSwitch(int) {}
int HudHoldFlag()
{
    return 0;
}
void HudNotify(int) {}
void HudReset(int flag)
{
    if (gSceneUiCalls.hudReset != nullptr)
        gSceneUiCalls.hudReset(flag);
}
void HudSetOff(int off)
{
    if (gSceneUiCalls.hudSetOff != nullptr)
        gSceneUiCalls.hudSetOff(off);
}
void HudSetTarget(cObj* target)
{
    if (gSceneUiCalls.hudSetTarget != nullptr)
        gSceneUiCalls.hudSetTarget(static_cast<const void*>(target));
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
    if (gSceneUiCalls.playSetUp != nullptr)
        gSceneUiCalls.playSetUp();
}
void Leave() {}
void BeginClose() {}
int IsClosed()
{
    return 1;
}
void FinishClose() {}

} // namespace SceneUi
