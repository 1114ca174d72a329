#pragma once
// The system data: the system record in "system_data", exchanged with the
// progress record's first part (the options), and its image, exchanged with
// the second system-data image (the save folder first). Only a record that
// passed its checks, written by this user, reaches the progress record.

namespace SystemData {

int Init();
// 1 when started or the storage is unusable, 0 when refused (an operation
// runs, or no save folder).
int Load();
int Save();
int LoadImage();
// Straight into the image write, no checks.
void SaveImage();
int IsIdle();
void Step();

// 1 loaded, 2 corrupt, 0 otherwise.
int GetResult();
// Both statuses 3 unless keep is nonzero. 3.
int ResetStatus(int keep);
void ResetAll();
// The operation's state (tests).
int State();

} // namespace SystemData
