#pragma once
// Runs a test against SDL's offscreen video driver with a private runtime
// folder, so parallel test processes never share the instance lock.

#include "TempPattern.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

#include <filesystem>

class cOffscreenEnv {
public:
    cOffscreenEnv()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string pattern = TempPattern("zv-os-test-");
        const char* dir = mkdtemp(pattern.data());
        folder_ = dir ? dir : "/tmp";
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    ~cOffscreenEnv()
    {
        std::error_code ec;
        if (folder_ != "/tmp")
            std::filesystem::remove_all(folder_, ec);
    }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};
