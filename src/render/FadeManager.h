#pragma once
// Screen fades: up to four coloured full-screen overlays that blend from a
// start colour to an end colour over a number of frames. The update job
// counts them down once per frame; the transfer step enters each visible one
// as a 1280 x 720 rectangle into its ordering table and bucket. Setters and
// Update run in the update job, Draw on the main thread after the jobs:
// there is no lock.

#include <cstdint>

namespace Hw {
class cHeap;
class WorkerFrameContext;
} // namespace Hw

namespace cFadeManager {

// Flag bits of a fade.
constexpr std::uint32_t kHold = 1;             // stays, drawing its end colour, after it finishes
constexpr std::uint32_t kExplicitProgress = 2; // the level comes from SetProgress
constexpr int kScreenFadeId = -2;
// The ordering table the screen fades draw in (screen space, after the
// screen filter).
constexpr int kScreenFadeTable = 119;
constexpr int kMaxFades = 4;

// 1/0: the record heap and the order list from the root heap (or `heap`);
// the id counter and the solo id 0.
int Init();
int Init(Hw::cHeap* heap);
// Frees every record, the heap and the list.
void Shutdown();

// The fade's id (the next counter value for 0), or 0 when no record could be
// had (a fifth fade, not started). An existing fade of the id is restarted
// in place, keeping its order; a new one follows the fades of equal order.
// A bucket of -1 is the last bucket of the ordering table.
int Set(int id, std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags, int order,
        int orderingTable, int bucket);
// Replaces every fade by the screen fade (-2, order 0, fades table and
// bucket); -2, or 0 when not started.
int StartScreenFade(std::uint32_t startColour, std::uint32_t endColour, int frames, std::uint32_t flags);
void Remove(int id);
void RemoveAll();
// 1 when no fade has the id or it has counted down.
int IsDone(int id);
// The frames the fade of `id` has yet to count down (its delay and its
// remaining frames); 0 when done or when there is none.
int FramesLeft(int id);
void SetDelay(int id, int frames);
void SetProgress(int id, float progress);
void SetOrderingTable(int id, int number);
void SetBucket(int id, int bucket);
// While the solo id is nonzero only that fade counts down; removal of
// finished fades goes on for all.
void SetSoloFade(int id);
void ClearSoloFade();

// Once per frame in the update job.
void Update();
// The frame's transfer step: enters the visible fades in list order.
void Draw();

// Where Draw builds its rectangles: the calling thread's frame geometry
// buffer (null: the shared one).
using GeometrySource = Hw::WorkerFrameContext* (*)();
void SetGeometrySource(GeometrySource source);

// 1 with the colour (0xAARRGGBB) the fade of `id` draws now; 0 when it is
// invisible (alpha 0) or there is none.
int GetColour(int id, std::uint32_t* argb);
// Number of live fades.
int Count();
// The id of the fade at `index` in list (drawing) order; 0 past the end.
int GetIdAt(int index);

} // namespace cFadeManager
