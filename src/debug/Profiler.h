#pragma once
// The frame profiler's start-up, frame entries and readouts; the recorders
// (ProfBegin, ProfEnd, ProfBar) are in hw/debug/ProfileMark.h. The frame
// loop calls ProfNewFrame early in each drawn frame's pre-app phase,
// ProfResync in its place on a substitute pass, and ProfFrameTick at the
// frame end after the present pacing. With "profile" in ZORVANE_DEBUG the
// frame tick logs, once a second, each mark's last and mean duration, each
// lane's total and the frame span ("[Prof] ...").
//
// Also the debug page stand-ins: the page shown is always 0 (none).

namespace Hw {
class cHeap;
}

// Takes the profiler's block (32-byte aligned, zero-filled) from the heap
// and resets it. Always 1: without the block the profiler stays off and
// every call does nothing.
int ProfStartup(Hw::cHeap* heap);
void ProfShutdown();
// The frame reset.
void ProfNewFrame();
// Frame base and lane times moved to now, nothing cleared (skipped frames).
void ProfResync();
// Records this frame's start among the last 60; with the setting, logs the
// readout at the first tick and then once a second.
void ProfFrameTick();
// The readout's lines: each mark ended this frame with its last and mean
// duration, each lane's total, the frame span.
void ProfLogReadout();
// (frame start[0] - frame start[59]) x 0.001.
float ProfGetFrameSpan();
// 0 when both are 0 (or missing); else (end - begin) x 0.06, x 0.03 in
// 30-frame mode.
float ProfMsToFrames(const float* begin, const float* end);

// The frame loop's and start-up's names of the same entries.
inline int ProfilerStartup(void* heap) { return ProfStartup(static_cast<Hw::cHeap*>(heap)); }
inline void ProfilerShutdown() { ProfShutdown(); }
inline void ProfilerFrameStart() { ProfNewFrame(); }
inline void ProfilerFrameMark() { ProfResync(); }
inline void ProfilerFrameHistory() { ProfFrameTick(); }

// The debug text overlay's per-frame flip.
void DebugTextFlip();

int DebugPageStartup();
void DebugPageEnd();
// The debug page shown: always 0 (none).
int GetDebugPage();
