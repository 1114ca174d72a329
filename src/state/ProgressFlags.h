#pragma once
// The progress flag set of the progress record (state/GameProgress.h):
// flag n (0-4095), 0 or 1; setting a number outside the set does nothing.
// Room scripts and triggers read and set these and nothing else of the
// record, so they include this alone.

int IsProgressFlagSet(int n);
void SetProgressFlag(int n);
void ClearProgressFlag(int n);
// 1 when flag a is set and flag b clear (the same flag twice: 0).
int IsProgressFlagWindow(int a, int b);
