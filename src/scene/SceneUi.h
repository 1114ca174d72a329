#pragma once
// What the scene spine asks of the UI, the HUD, the menus and the message
// players. Stand-in until they exist: they are ready, nothing is open or
// held, nothing plays, and every closing reports finished at once. The
// HUD's reset, script layer mode and target, the play set-up, the UI flow
// word, the game menu's poll, the layout halves the scene frame kicks and
// joins, and the UI's room steps are the UI's: it hands them in from static
// initialisers beside them; a call not handed in does nothing (the flow
// lets the menu open).

class cObj;
class JobManager;
struct cRoomContext;

struct cSceneUiCalls {
    void (*hudReset)(int flag) = nullptr;
    void (*hudSetOff)(int off) = nullptr;
    void (*hudSetTarget)(const void* target) = nullptr;
    void (*playSetUp)() = nullptr;
    void (*flowSetBits)(unsigned mask) = nullptr;
    void (*flowClearBits)(unsigned mask) = nullptr;
    int (*flowCanOpen)() = nullptr;
    void (*menuPollOpen)() = nullptr;
    void (*layoutKickHalves)(JobManager* sceneLowerJob) = nullptr;
    void (*layoutJoinKickedHalves)(JobManager* sceneLowerJob) = nullptr;
    void (*roomStart)(const cRoomContext& room) = nullptr;
    void (*roomRelease)(const cRoomContext& room) = nullptr;
    void (*messageRoomRelease)(const cRoomContext& room) = nullptr;
};

// The one record of the calls.
cSceneUiCalls& SceneUiCalls();

namespace SceneUi {
// HUD: the switch set at entry, the hold flag entry waits on, the
// notification at the end of entry, its reset, on and off, its target.
void HudSetSwitch(int on);
int HudHoldFlag();
void HudNotify(int notice);
void HudReset(int flag);
void HudSetOff(int off);
void HudSetTarget(cObj* target);
// The loading screen and its page.
void ShowLoadingScreen();
void RefreshLoadingPage();
// Layout steps of play start and leave, and the room-0 hook.
void LayoutStartStep(int frames);
void LayoutCleanUp();
void RoomZeroHook();
// The 2D screen manager asks for a black cover at a scene edge.
int ScreensWantFade();
void ScreensReset();
// The menu state opened over play.
int MenuIsOpen();
void MenuClose();
// Play set-up, leave and the restart sequence's closing steps.
void PlaySetUp();
void Leave();
void BeginClose();
int IsClosed();
void FinishClose();
// The UI flow word's bits (the scene spine's) and whether a menu may open.
void FlowSetBits(unsigned mask);
void FlowClearBits(unsigned mask);
int FlowCanOpen();
// The game menu's open poll over play.
void MenuPollOpen();
// The layout objects' halves on the scene's lower job (null: alone).
void LayoutKickHalves(JobManager* sceneLowerJob);
void LayoutJoinKickedHalves(JobManager* sceneLowerJob);
// The UI's room steps: started, released, and the message players' release.
void RoomStart(const cRoomContext& room);
void RoomRelease(const cRoomContext& room);
void MessageRoomRelease(const cRoomContext& room);
} // namespace SceneUi
