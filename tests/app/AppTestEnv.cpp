// The program's start-up opens its window and sound on SDL's headless
// drivers, and takes its single-instance lock in a runtime folder of its own,
// so parallel test programs never ask each other to close.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "TempPattern.h"

namespace {

class cAppTestEnv {
public:
    cAppTestEnv()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The device logs commands on the reference backend.
        setenv("ZORVANE_GPU", "reference", 1);
        std::string pattern = TempPattern("zv-app-test-");
        if (const char* dir = mkdtemp(pattern.data())) {
            folder_ = dir;
            setenv("XDG_RUNTIME_DIR", dir, 1);
            // The local service store lives under the data home.
            setenv("XDG_DATA_HOME", dir, 1);
        }
    }
    ~cAppTestEnv()
    {
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

const cAppTestEnv gEnv;

} // namespace
