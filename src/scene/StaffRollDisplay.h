#pragma once
// The staff roll of the playable ending: started with the mode, advanced by
// the ending timer every frame, closed section by section. Stand-in:
// nothing is drawn; it keeps what it is told so the game side can be
// checked.

namespace StaffRollDisplay {

void Start();
void Reset();
// The ending timer (frames) of this frame.
void SetTimer(int frames);
// Section 1, 2 or 3 has ended.
void EndSection(int section);

int IsStarted();
int Timer();
// Bit n - 1 set once section n has ended.
unsigned EndedSections();

} // namespace StaffRollDisplay
