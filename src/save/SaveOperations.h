#pragma once
// The progress glue of the save layer: the storage it declares, its state
// words, the frame duties of the save subsystem, and the progress record's
// reset at start-up.

#include "save/ServiceUser.h"

#include <cstdint>

// The storage the save data may take (declared at start-up).
constexpr std::uint32_t kSaveStorageBytes = 0x29B000;

// Resets the save layer's request state and declares the storage to the
// service layer once: 1.
int DeclareSaveStorage();
// The service layer's storage total.
std::uint32_t GetDeclaredStorage();

// Save layer state.
void SetSaveLayerFlag(int on);
int GetSaveLayerFlag();
void ResetSaveServices();
int IsSaveBusy();

// Once a frame before the application phase (from the presence update),
// and while start-up waits for a save operation: the service layer's step,
// the play time and the save sequencer.
void SaveFrameStep();
// The achievement of that table row, when the user is signed in.
int UnlockAchievement(int index);
// The progress record's defaults: cleared for a signed-in user (the
// camera and display option bits set unless the platform's settings flag
// is), else reset keeping the options.
void ResetProgressToDefaults();
// The defaults, then the options applied (the display settings).
void InitProgressAtStart();
