#pragma once
// The save indicator the continue save shows while it writes. Stand-in
// until the HUD draws it: a flag, and a line to the debug log as it opens
// and closes.

void SaveIndicatorOpen();
void SaveIndicatorClose();
int IsSaveIndicatorOpen();
