#pragma once
// The current menu mode and the one before it: 2 while the layout menu runs,
// 1 and 3 hold the menu opening back, 0 none.
//
// Stand-in until the menu flow exists: nothing sets it, so it answers 0.

namespace MenuMode {

int Get();
int GetPrevious();
// A mode different from the current one becomes current; the old one is
// kept as the previous.
void Set(int mode);

} // namespace MenuMode
