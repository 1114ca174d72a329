#pragma once
// The frame loop and its phases.

#include <cstdint>

namespace Hw {
class WorkerFrameContext;
}

// The exit code the window's quit message carries.
constexpr int kQuitExitCode = 0;
// The platform notify bit that pauses the game while the window is inactive.
constexpr int kOverlayPauseBit = 1;

// Runs passes until the OS step reports the quit; returns its exit code.
int AppMainLoop();
// One pass of the loop; 0 (nothing run) once the OS step reports the quit.
int AppMainLoopPass();
void AppPreApp();
void AppKickSystemJobs();
void SystemJobUpdate();
void SystemJobDraw();
void SystemJobSound();
void AppUpdateTasks();
void AppPollPads();
void AppFrameEnd();
void AppTrans();
void AppVSyncPresent();
void AppRequestSuspend();
// The frame geometry buffer of the calling thread: buffer i for "MoveJob"
// worker i (1 to 4) while that queue's work is kicked, else buffer 0.
Hw::WorkerFrameContext* GetWorkerContext();

// Alt+Enter toggles between the window (mode index 2) and the full-screen
// mode last left; saved starts at 0. Returns the new index.
constexpr int kWindowedDisplayMode = 2;
int NextDisplayMode(int current, int& saved);
// The loop's Alt+Enter step: the current settings take the next display
// mode and are applied (the stored settings stay as the options left them).
void AppDisplaySwitch();
void AppEndSuspend();

// Presents since start-up and the clock times (ms on the frame clock) of
// the last one and of the one that starts the measured span; for the
// frame-rate report. Within the span, the pacer's resyncs and the time they
// gave up (how far behind its target the frame was): what the machine held
// the program back; and the first and last presents that came on time (the
// count, the time and the time given up until then), between which the
// rate over the time kept is measured. The process's run-queue wait (ms,
// all its threads) at the span's first present.
struct cFrameStats {
    struct cOnTime {
        std::uint64_t present = 0;
        double time = 0.0;
        double lost = 0.0;
    };
    std::uint64_t presents = 0;
    std::uint64_t measuredFrom = 30;
    std::uint64_t lateFrames = 0;
    std::uint64_t resyncs = 0;
    double resyncLost = 0.0;
    double queueWaitAtFirst = -1.0;
    bool onTimeSeen = false;
    cOnTime firstOnTime;
    cOnTime lastOnTime;
    double firstPresent = 0.0;
    double lastPresent = 0.0;
};
const cFrameStats& AppFrameStats();
