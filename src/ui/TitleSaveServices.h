#pragma once
// The save services the title room asks for: the continue save's state and
// its read, the save-slot screen in load mode, the hand-over of a loaded
// save to the scene manager and the achievement query.

// 0 when no continue save exists, 1 (read) or 2 (corrupt) when one does.
int ContinueSaveState();
// Starts reading the continue save unless the save layer is busy.
void ContinueReadStart();
int ContinueReadIsIdle();
// When the read succeeded: the record into place (the pending load), 1;
// else 0.
int ContinueReadApply();

// The save-slot screen (the save menu's element) in load mode.
void SaveSlotScreenOpenLoad();
// Nonzero once it has finished (a slot chosen, or cancelled); a screen that
// is not open counts as finished.
int SaveSlotScreenStep();
// 1 when the screen's slot was loaded into the pending record.
int SaveSlotScreenHasLoaded();
void SaveSlotScreenClose();
// Tests: the screen's outcome (1 a slot loaded, 0 cancelled; 1 unset).
void SaveSlotScreenSetOutcomeForTest(int loaded);

// The loaded record is applied at the next scene's start, which enters its
// room (entry kind 5).
void ApplyLoadedChapterSave();

// 1 when the platform reports achievement n (1-50) unlocked.
int IsAchievementUnlocked(int n);
