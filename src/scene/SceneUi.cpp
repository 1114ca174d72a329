/*
 * Gives the scene one set of UI functions to call. Some forward through a record the UI fills, and
 * the rest answer with fixed values. The record is read afresh at each call, so a pointer set
 * later takes effect from the next call on.
 */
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
    // Only the address crosses as an untyped pointer. The receiver must cast it back to cObj, not
    // straight to a derived class, or the address may be wrong under multiple inheritance.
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

void FlowSetBits(unsigned mask)
{
    if (gSceneUiCalls.flowSetBits != nullptr)
        gSceneUiCalls.flowSetBits(mask);
}
void FlowClearBits(unsigned mask)
{
    if (gSceneUiCalls.flowClearBits != nullptr)
        gSceneUiCalls.flowClearBits(mask);
}
int FlowCanOpen()
{
    // The default is 1, not 0, so a missing flow never blocks a menu.
    return gSceneUiCalls.flowCanOpen != nullptr ? gSceneUiCalls.flowCanOpen() : 1;
}
void MenuPollOpen()
{
    if (gSceneUiCalls.menuPollOpen != nullptr)
        gSceneUiCalls.menuPollOpen();
}
void LayoutKickHalves(JobManager* sceneLowerJob)
{
    // The job pointer goes on unchanged, null included. Kick and join are tested separately, so a
    // UI that sets one should set the other, or kicked halves have no join through here.
    if (gSceneUiCalls.layoutKickHalves != nullptr)
        gSceneUiCalls.layoutKickHalves(sceneLowerJob);
}
void LayoutJoinKickedHalves(JobManager* sceneLowerJob)
{
    if (gSceneUiCalls.layoutJoinKickedHalves != nullptr)
        gSceneUiCalls.layoutJoinKickedHalves(sceneLowerJob);
}
void RoomStart(const cRoomContext& room)
{
    if (gSceneUiCalls.roomStart != nullptr)
        gSceneUiCalls.roomStart(room);
}
void RoomRelease(const cRoomContext& room)
{
    if (gSceneUiCalls.roomRelease != nullptr)
        gSceneUiCalls.roomRelease(room);
}
void MessageRoomRelease(const cRoomContext& room)
{
    if (gSceneUiCalls.messageRoomRelease != nullptr)
        gSceneUiCalls.messageRoomRelease(room);
}

} // namespace SceneUi
