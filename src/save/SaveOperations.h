#pragma once
// The save layer's operation starters, its state words, its frame step and
// the storage it declares. Stand-in: no operation runs (SaveData.h), so
// every starter that is not refused starts and the layer stays idle.

#include "save/ServiceUser.h"

#include <cstdint>

// The storage the save data may take (declared at start-up).
constexpr std::uint32_t kSaveStorageBytes = 0x29B000;

// Resets the save layer's request state and declares the storage to the
// service layer once: 1.
int DeclareSaveStorage();
// The service layer's storage total.
std::uint32_t GetDeclaredStorage();

// Starters: 1 when started, 0 when refused (busy, or a type or mode the
// operation does not take).
int RequestSaveCheckpoint();
int IsSaveIdle();
int StartSystemSave(int type);
int StartChapterListRead();
int StartChapterSave(int mode);
int StartSlotDelete(int slot);
int StartSlotCopy(int mode, int value);
int StartOperation21();

// Save layer state.
void SetSaveLayerFlag(int on);
int GetSaveLayerFlag();
void ResetSaveServices();
int IsSaveBusy();

// Play time grows by one a frame in a room, but not in the boot, title and
// menu rooms, and stops at its largest value.
void SavePlayTimeStep();
// Once a frame before the application phase (from the presence update): the
// play time and the save layer.
void SaveFrameStep();
// The achievement of that table row, when the user is signed in.
int UnlockAchievement(int index);
// The progress record at start-up: cleared for a signed-in user (the
// camera and display option bits set unless the platform's settings flag
// is), else reset keeping the options; then the display settings applied.
void InitProgressAtStart();
