#pragma once
// The storage check the sequencer runs before a start-up load or save:
// the storage dialogs when the storage is unusable, the platform's save
// notice, and in save mode the search for earlier save data on the storage.
// One action a step; a countdown holds it while a dialog waits to be posted
// again.

namespace StorageCheck {

int Init();
// Refused (0) while a check runs; 1 when started.
int Start(int firstStart);
void Step();
int IsIdle();
int State();

} // namespace StorageCheck
