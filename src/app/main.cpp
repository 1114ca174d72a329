// Process entry of zorvane.

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/StartupHooks.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr const char* kWorkingFolder = "win32";
constexpr const char* kFrameStatsVariable = "ZORVANE_FRAME_STATS";

void ReportFrameStats()
{
    if (!std::getenv(kFrameStatsVariable))
        return;
    const cFrameStats& s = AppFrameStats();
    const double seconds = (s.lastPresent - s.firstPresent) / 1000.0;
    const double rate =
        s.presents > s.measuredFrom && seconds > 0.0 ? static_cast<double>(s.presents - s.measuredFrom) / seconds : 0.0;
    std::fprintf(stderr, "zorvane: frames=%llu late=%llu seconds=%.6f fps=%.4f\n",
                 static_cast<unsigned long long>(s.presents), static_cast<unsigned long long>(s.lateFrames), seconds, rate);
}

} // namespace

int main()
{
    // The game folder holds win32/ when it is a full install; without it the
    // current folder is used.
    if (chdir(kWorkingFolder) != 0) {
        // No win32/ folder: stay where we are.
    }
    StartupHooks::InstallQuitSignals();
    const bool started = AppInit() != 0;
    if (started) {
        AppPrepareFirstFrame();
        AppMainLoop();
    }
    const int code = AppExit();
    if (!started) {
        std::fprintf(stderr, "zorvane: start-up failed at step %s\n", AppFailedStep() ? AppFailedStep() : "(unknown)");
        return EXIT_FAILURE;
    }
    ReportFrameStats();
    return code;
}
