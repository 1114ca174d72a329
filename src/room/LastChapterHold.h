#pragma once
// The last chapter's scripted holds: control taken with 0x40000000, the
// caption on the debug display, 180 waits of one frame, control given back.
// Scenario tasks only.

namespace LastChapter {

constexpr int kHoldFrames = 180;
constexpr unsigned kHoldControl = 0x40000000u;

void Hold(const char* caption);

} // namespace LastChapter
