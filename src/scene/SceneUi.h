#pragma once
// What the scene spine asks of the UI, the HUD, the menus and the message
// players. Stand-in until they exist: they are ready, nothing is open or
// held, nothing plays, and every closing reports finished at once. The
// HUD's reset, script layer mode and target and the play set-up are the
// UI's: it hands them in from static initialisers beside them; a call not
// handed in does nothing.

class cObj;

struct cSceneUiCalls {
    void (*hudReset)(int flag) = nullptr;
    void (*hudSetOff)(int off) = nullptr;
    void (*hudSetTarget)(const void* target) = nullptr;
    void (*playSetUp)() = nullptr;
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
} // namespace SceneUi
