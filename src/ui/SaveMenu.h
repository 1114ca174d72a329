#pragma once
// The glue between the game and the save and load screen: its UI element,
// one-line forwarders to its controller, a busy word, and the load screen's
// confirm step.

class cHudWork;

// Creates UI element 5 (priority 254, draw priority 0, group parameter 2)
// unless one is open; the element, or null when none could be made.
cHudWork* OpenSaveMenu();
// Closes the element (its close slot) / hands it back to the element manager.
void CloseSaveMenu();
void ReleaseSaveMenu();
cHudWork* SaveMenuWork();

void SaveMenuStartSave();
void SaveMenuStartLoad();
void SaveMenuStep();
int SaveMenuIsActive();
void SaveMenuClearFinished();
void SaveMenuClose();

void SetSaveMenuBusy();
void ClearSaveMenuBusy();
int IsSaveMenuBusy();

// With the controller's element: the chosen slot into the load record, the
// chapter load requested and a room change to the record's start room
// posted with entry value 5. 1 when posted, else 0 (no element, or
// the slot holds no valid record).
int StartLoadedChapter();
