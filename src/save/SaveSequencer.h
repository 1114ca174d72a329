#pragma once
// The save front's sequencer: one operation at a time, run as a chain of
// save-data kind operations (the storage check, the system, continue and
// chapter data), one kind at a time, stepped once a frame on the main thread
// before the update. The game asks for operations with the requests below
// (from the update or the main thread, never both at once); IsSaveIdle is
// the completion test of all of them.

namespace SaveSequencer {

enum eOperation : int {
    kOpNone = 0,
    kOpStartupCheck = 1,
    kOpLoadContinue = 3,
    kOpEnumerateChapters = 4,
    kOpCheckpointSave = 5,
    kOpContinueSave = 6,
    kOpChapterSave = 7,
    kOpChapterDelete = 9,
};
enum eSaveMode : int { kModeNone = 0, kModeLoad = 1, kModeSave = 2 };

// Idle with no operation; then the storage check and the kinds set up. 1
// when all of them are.
int Init();
// The current state's action, and the next ones' while they need no
// waiting; an idle sequencer then starts a pending checkpoint save, else a
// pending continue save.
void Step();
// The state when the storage is unusable (1) or the save folder set, else
// the operation finished at once (0).
int Start(int state);

int State();
int Operation();
int SaveMode();
int PendingCheckpoint();
int PendingContinueSave();

} // namespace SaveSequencer

// 1 when accepted; 0 while another operation runs (except where a pending
// save is kept instead) or for an argument the request does not take.
// Type 0 and 1 load the system and continue data, type 2 saves them; type
// 0 is the first start (a record without valid system data is reset to its
// defaults).
int RequestStartupCheck(int type);
int RequestLoadContinue();
// save 0: read every slot; 1: the same after a save-mode storage check.
int RequestEnumerateChapters(int save);
// The system data, then the continue data; while busy, kept for later.
int RequestSaveCheckpoint();
// The continue data; while busy, kept for later.
int RequestSaveContinue();
// Slots 0-29.
int RequestSaveChapter(int slot);
int RequestDeleteChapter(int save, int slot);
int RequestLoadSystemImage();
// While busy, a checkpoint save is kept for later instead.
int RequestSaveSystemImage();
int IsSaveIdle();
