#pragma once
// The active user: which pad user index 0 stands for. With no active user
// (at start, and after a reset) indices map to themselves.

int PlatformSetActiveUser(int index);
void PlatformResetActiveUser();
// No active user: index. Index 0: the active user; the active user: 0; any
// other index: itself.
int PlatformMapUserIndex(int index);
