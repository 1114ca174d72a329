/*
 * Sorts presented frames by a code that packs the room and the pause bit. Step and SetPaused leave
 * the latest values in two atomics; Present joins them, announces a changed code and passes the
 * times to gStages, which Report prints. Everything but the two atomics is unguarded, so Report
 * must not overlap a Present.
 */
#include "app/FrameStages.h"

#include "hw/debug/HwDebug.h"
#include "scene/SceneManager.h"

#include <atomic>
#include <cstdio>

namespace FrameStages {
namespace {

constexpr const char* kFrameStatsVariable = "ZORVANE_FRAME_STATS";

// Written by the game task and the pause hooks, read at the present.
std::atomic<int> gRoom{-1};
std::atomic<int> gPaused{0};
// The present's thread only.
Hw::cFrameStages gStages;
// -1 means the switch has not been read yet. The first Present settles it to 0 or 1, and a Report
// before that prints nothing.
int gOn = -1;
// Code gives 0 to 0x1ffff, so -1 matches no stage and the first counted present is announced.
int gShown = -1;
std::uint64_t gPresents = 0;

void RoomName(int code, char* name, std::size_t size)
{
    // kNoRoom doubles as the mask of the room bits: 0x1ffff prints "none paused" and 0x10190
    // prints "R190 paused".
    if ((code & kNoRoom) == kNoRoom)
        std::snprintf(name, size, "none%s", (code & kPausedBit) != 0 ? " paused" : "");
    else
        std::snprintf(name, size, "R%03x%s", static_cast<unsigned>(code & kNoRoom), (code & kPausedBit) != 0 ? " paused" : "");
}

} // namespace

void Format(const Hw::cFrameStages::cStage& s, char* line, std::size_t size)
{
    char room[24];
    RoomName(s.code, room, sizeof room);
    const double frames = static_cast<double>(s.frames);
    // The tests keep an empty stage from dividing by zero. 120 frames in 2 seconds give fps=60.00
    // and ms=16.67.
    const double fps = s.seconds > 0.0 ? frames / s.seconds : 0.0;
    const double ms = s.frames > 0 ? s.seconds * 1000.0 / frames : 0.0;
    const double busy = s.frames > 0 ? s.busy * 1000.0 / frames : 0.0;
    std::snprintf(line, size, "zorvane: stage %s frames=%llu seconds=%.3f fps=%.2f ms=%.2f busy=%.2f worst=%.2f", room,
                  static_cast<unsigned long long>(s.frames), s.seconds, fps, ms, busy, s.worst);
}

void Step()
{
    gRoom.store(SceneManager::GetRoomId(), std::memory_order_relaxed);
}

void SetPaused(int paused)
{
    gPaused.store(paused != 0 ? 1 : 0, std::memory_order_relaxed);
}

void Present(double now, double waited)
{
    if (gOn < 0)
        gOn = HwEnvSwitchOn(kFrameStatsVariable) ? 1 : 0;
    if (gOn == 0)
        return;
    // The two loads are separate, so a present that falls between a room change and a pause change
    // can count under one old and one new value.
    const int code = Code(gRoom.load(std::memory_order_relaxed), gPaused.load(std::memory_order_relaxed) != 0);
    ++gPresents;
    if (code != gShown) {
        // Each change is said as it comes, so a watcher can follow the run.
        gShown = code;
        char room[24];
        RoomName(code, room, sizeof room);
        std::fprintf(stderr, "zorvane: stage %s from present %llu\n", room, static_cast<unsigned long long>(gPresents));
    }
    gStages.Present(code, now, waited);
}

void Report()
{
    if (gOn <= 0)
        return;
    for (const Hw::cFrameStages::cStage& s : gStages.Stages()) {
        char line[160];
        Format(s, line, sizeof line);
        std::fprintf(stderr, "%s\n", line);
    }
}

} // namespace FrameStages
