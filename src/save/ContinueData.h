#pragma once
// The continue data: one chapter record in "data99", written at every
// checkpoint and read at start-up. A record reaches the game only through
// CopyToPendingLoad.

#include <cstdint>

namespace ContinueData {

int Init();
// 1 when started or the storage is unusable, 0 when refused (an operation
// runs, or no save folder).
int Load();
// Marks the continue data enabled once no operation runs, whatever follows.
int Save();
int IsIdle();
void Step();

// 1 loaded, 2 corrupt, 0 otherwise.
int GetResult();
// The record when both statuses are 1, else null.
const std::uint8_t* GetRecord();
// The record into the pending-load buffer when idle and loaded: 1, else 0.
int CopyToPendingLoad();
int IsEnabled();
// Both statuses 3 unless keep is nonzero; kind 1 also clears the enabled
// word. 3.
int ResetStatus(int keep, int kind);
int ResetAll();
// The operation's state (tests).
int State();

} // namespace ContinueData
