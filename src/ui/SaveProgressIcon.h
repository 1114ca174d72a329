#pragma once
// The saving icon (element 5 at priority 254) that saves started from the
// game show while they run: created once by Show, switched to its closing
// state by Release. Without the element manager only the shown word moves
// (and a line goes to the debug log).

namespace SaveProgressIcon {

constexpr unsigned kHudId = 5;
constexpr int kPriority = 254;

void Show();
void Release();
// 1 between Show and Release.
int IsShown();

} // namespace SaveProgressIcon
