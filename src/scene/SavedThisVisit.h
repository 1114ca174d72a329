#pragma once
// Whether a chapter save was written during this visit of the results
// room: the save menu clears it on opening, the save flow sets it.

void SetSavedThisVisit(int on);
int IsSavedThisVisit();
