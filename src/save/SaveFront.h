#pragma once
// The save-data manager front: the one entry through which the game loads
// and saves. Its storage flags tell every save-data kind whether saving is
// possible; the operations themselves run in the sequencer
// (SaveSequencer.h), the copies of the progress record in
// ProgressSnapshot.h. Main thread, pre-application phase; no locks.

namespace SaveFront {

// The progress record reset to its defaults. 1.
int Init();

// The storage-state handler the service layer is given: nothing when
// ignore is nonzero; type 0 marks the storage unavailable, 1 usable again,
// 2 unavailable and unusable; those three clear lost and reset the kinds'
// statuses.
void SetStorageState(int ignore, int type);
// Unavailable, unusable and lost cleared; reselected = the save folder is
// set.
void ResetFlags();
// The four flags cleared, the system and continue statuses reset and the
// chapter slot table set up again (title and menu screens).
void ResetAll();

// Unavailable or reselected (the save screens restart their step).
int StorageChanged();
int IsLost();
// Neither unavailable nor lost.
int StorageOk();
int IsUnavailable();
int IsUnusable();
// A storage request reported the storage gone, or met it unusable.
void MarkLost();
// A chapter enumeration starts.
void ClearReselected();

} // namespace SaveFront
