// Process entry of zorvane.

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/FrameStages.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "platform/os/Clock.h"
#include "platform/os/ProgramFile.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr const char* kFrameStatsVariable = "ZORVANE_FRAME_STATS";

std::atomic<int> gQuitSignal{0};

extern "C" void OnQuitSignal(int)
{
    gQuitSignal.store(1);
    Hw::RequestQuit();
}

// SIGINT and SIGTERM end the loop as the game's quit request does. Installed
// before the video system starts, which then leaves them in place.
void InstallQuitSignals()
{
    struct sigaction sa{};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// queueWaitAtEnd: the process's run-queue wait when the loop ended (its
// threads still running).
void ReportFrameStats(double queueWaitAtEnd)
{
    if (!HwEnvSwitchOn(kFrameStatsVariable))
        return;
    const cFrameStats& s = AppFrameStats();
    // How long the machine kept the threads from a core during the span.
    const double waited =
        s.queueWaitAtFirst >= 0.0 && queueWaitAtEnd >= s.queueWaitAtFirst ? (queueWaitAtEnd - s.queueWaitAtFirst) / 1000.0 : -1.0;
    const double seconds = (s.lastPresent - s.firstPresent) / 1000.0;
    const double lost = s.resyncLost / 1000.0;
    const double frames = s.presents > s.measuredFrom ? static_cast<double>(s.presents - s.measuredFrom) : 0.0;
    const double rate = seconds > 0.0 ? frames / seconds : 0.0;
    // The rate between the first and the last present on time, over the
    // time the machine let the pacer keep.
    const cFrameStats::cOnTime& a = s.firstOnTime;
    const cFrameStats::cOnTime& b = s.lastOnTime;
    const double kept = (b.time - a.time - (b.lost - a.lost)) / 1000.0;
    const double paced = s.onTimeSeen && kept > 0.0 ? static_cast<double>(b.present - a.present) / kept : 0.0;
    std::fprintf(stderr,
                 "zorvane: frames=%llu late=%llu resyncs=%llu lost=%.6f waited=%.6f seconds=%.6f fps=%.4f paced=%.4f\n",
                 static_cast<unsigned long long>(s.presents), static_cast<unsigned long long>(s.lateFrames),
                 static_cast<unsigned long long>(s.resyncs), lost, waited, seconds, rate, paced);
    FrameStages::Report();
}

} // namespace

int main()
{
    // The game folder holds win32/ when it is a full install; without it the
    // current folder is used.
    char start[kStartFolderSize];
    char folder[kStartFolderSize + 8];
    const bool debugger = Platform::IsDebuggerAttached();
    ChooseWorkingFolder(debugger, debugger && getcwd(start, sizeof start) != nullptr ? start : nullptr, folder,
                        sizeof folder);
    if (chdir(folder) != 0) {
        // No such folder: stay where we are.
    }
    InstallQuitSignals();
    const bool started = AppInit() != 0;
    // The platform start-up clears the quit flag; a signal that came before
    // it still counts.
    if (gQuitSignal.load())
        Hw::RequestQuit();
    double queueWaitAtEnd = -1.0;
    if (started) {
        AppPrepareFirstFrame();
        AppMainLoop();
        queueWaitAtEnd = Platform::ProcessQueueWaitMilliseconds();
    }
    const int code = AppExit();
    if (!started) {
        const char* detail = AppFailedDetail();
        std::fprintf(stderr, "zorvane: start-up failed at step %s%s%s%s\n", AppFailedStep() ? AppFailedStep() : "(unknown)",
                     detail ? " (" : "", detail ? detail : "", detail ? ")" : "");
        return EXIT_FAILURE;
    }
    ReportFrameStats(queueWaitAtEnd);
    return code;
}
