#pragma once
// The frame profiler's recorders, callable from any layer and any thread:
// named marks (ProfBegin / ProfEnd bracket a stretch of work, with a history
// of 30 durations per name) and coloured bars (ProfBar closes a bar on a
// lane, from the lane's previous bar to now, up to 400 a frame). Both live in
// one block that the profiler's start-up (debug/Profiler.h) attaches with
// its clock and the frame-skip record; before that, or when the block could
// not be had, every call does nothing.
//
// Marks record only while enabled: debug switch 4 or 28, or "profile" in
// ZORVANE_DEBUG (hw/debug/HwDebug.h), read at every reset. Bars record
// always. A name is registered by its first ProfBegin and records from the
// next reset on; a name owns its slot (one caller begins and ends it). Bars
// claim their index atomically, so the update, draw and object workers may
// record at once; the reset runs before the frame's jobs start.

#include "hw/app/FramePacer.h"
#include "hw/thread/HwCriticalSection.h"

#include <atomic>
#include <cstdint>

constexpr int kProfLanes = 17;
constexpr int kProfLaneHistory = 60;
constexpr int kProfBars = 400;
constexpr int kProfMarks = 64;
constexpr int kProfMarkHistory = 30;
constexpr int kProfNameSize = 1024;
constexpr int kProfFrameStarts = 60;
// Mark flags.
constexpr std::uint32_t kProfMarkBegun = 0x80000000u;
constexpr std::uint32_t kProfMarkEnded = 0x40000000u;

struct ProfTimeline {
    std::atomic<float> laneLast[kProfLanes];
    // Per lane, per run of skipped frames (0 on a normal frame): bar time.
    std::atomic<float> laneHistory[kProfLanes][kProfLaneHistory];
    std::atomic<float> laneTotal[kProfLanes];
    // Bars recorded since the reset, never above kProfBars.
    std::atomic<std::uint32_t> barCount;
    float barDuration[kProfBars];
    // Alpha divided by 4 on skipped frames.
    std::uint32_t barColour[kProfBars];
    std::uint32_t barValue[kProfBars];
    std::uint32_t barLane[kProfBars];
    // Start times of the last 60 frame ticks, newest first.
    float frameStart[kProfFrameStarts];
};

struct ProfMarkTable {
    std::uint32_t markColour[kProfMarks];
    float frameBase;
    // Row 0: the last duration of each slot; rows 1..29 the ones before.
    float markDuration[kProfMarkHistory][kProfMarks];
    // Relative to the frame base.
    float markBegin[kProfMarks];
    float markEnd[kProfMarks];
    std::uint32_t markFlags[kProfMarks];
    // Current names, read without the lock; "" is a free slot.
    char names[kProfMarks][kProfNameSize];
    // Names registered since start-up, written under the lock.
    char pendingNames[kProfMarks][kProfNameSize];
    HwCriticalSection lock;
    std::atomic<std::uint32_t> namesChanged;
    std::atomic<std::uint32_t> enabled;
    // Ours: each current name's hash and length, and an open-addressed
    // index of hash to slot + 1, so a lookup compares one name, not 64; the
    // number of pending names, so a full table refuses a new name without
    // the lock; the duration rows filled since the slot got its name (up to
    // 30), for the mean.
    static constexpr int kIndexSize = 2 * kProfMarks;
    std::uint64_t nameHash[kProfMarks];
    std::uint32_t nameLength[kProfMarks];
    std::uint8_t nameIndex[kIndexSize];
    std::atomic<std::uint32_t> pendingCount;
    std::uint32_t markRows[kProfMarks];
};

// The one block both records live in (32-byte aligned, zero-filled).
struct alignas(32) ProfBlock {
    ProfTimeline timeline;
    ProfMarkTable marks;
};

// What the recorders read besides the block.
struct cProfSources {
    float (*now)() = nullptr;                     // milliseconds
    const Hw::cFrameSkipState* skip = nullptr;    // this frame's skip flag and run
};

// The block's two records; null while no block is attached.
extern ProfTimeline* gProfTimeline;
extern ProfMarkTable* gProfMarkTable;
// The attached table's enabled flag (a flag that stays 0 while none is), so
// a disabled mark costs one test at its call.
extern const std::atomic<std::uint32_t>* gProfMarksEnabled;

// Attaches a zero-filled, constructed block (the lock initialised) and the
// sources; null detaches.
void ProfAttach(ProfBlock* block, const cProfSources& sources);
// The sources' clock (0 without one).
float ProfNow();

// The frame reset: bar count 0, frame base and every lane's last time now,
// totals and histories 0, the pending names made current when any came,
// mark flags cleared, the enabled flag read again.
void ProfReset();
// Frame base and every lane's last time = now; nothing cleared.
void ProfResyncTimes();

// Starts the named mark; the colour when recorded, 0 while disabled (or for
// a name not current yet). Names compare on at most 1,023 characters.
std::uint32_t ProfBeginEnabled(const char* name, std::uint32_t colour);
void ProfEndEnabled(const char* name);
inline std::uint32_t ProfBegin(const char* name, std::uint32_t colour)
{
    return gProfMarksEnabled->load(std::memory_order_relaxed) != 0 ? ProfBeginEnabled(name, colour) : 0;
}
inline void ProfEnd(const char* name)
{
    if (gProfMarksEnabled->load(std::memory_order_relaxed) != 0)
        ProfEndEnabled(name);
}
// Closes a bar on lane 0..16 (another lane drops the bar).
void ProfBar(std::uint32_t colour, int lane, std::uint32_t value);

// The slot of a current name, or -1.
int ProfFindMark(const char* name);
