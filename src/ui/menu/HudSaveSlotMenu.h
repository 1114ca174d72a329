#pragma once
// The save and load menus' controller: it shows the slot list element,
// reads the slot catalogue, lets the player choose a slot, asks through the
// message window and writes, loads or deletes through the save layer's
// asynchronous operations. The owner starts it, updates it once a frame
// and ends it.

class cSaveMenuPanel;

namespace HudSaveSlotMenu {

enum eState : int { kScan = 0, kList = 1, kChoose = 2, kDelete = 3, kSetup = 4, kLoadConfirm = 5, kSave = 6 };
enum eMode : int { kModeSave = 0, kModeLoad = 1 };
constexpr int kListPriority = 210, kIndicatorPriority = 213, kWindowPriority = 220;
constexpr int kSaveHoldFrames = 60;

void StartSave();
void StartLoad();
void End();
// The slot list exists and the player did not back out.
int WasConfirmed();
// A confirmed load's slot into the live save record and the restart of its
// progress requested: 1, else 0.
int LoadChosenSlot();
// 1 when the menu ends this frame (a cancel; for the load menu also a
// confirmed load), else 0.
int UpdateSave();
int UpdateLoad();

int IsOpen();
int GetState();
int GetStep();
int GetMode();
int IsCancelled();
// The cancel flag cleared: the menu goes on choosing.
void ClearCancel();
// The list's current slot (0 without one).
int ChosenSlot();
cSaveMenuPanel* GetPanel();

} // namespace HudSaveSlotMenu
