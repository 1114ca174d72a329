#include "app/StartupHooks.h"

#include "hw/debug/HwDebug.h"

namespace StartupHooks {

// STAND-IN: the platform facade that keeps the game language is not built;
// the game task's record holds the code.
void SetGameLanguage(int) {}

// STAND-IN files: no loose-file table and no archives; a missing archive
// counts as mounted.
int FileSystemStartup(const char*)
{
    return 1;
}

int MountArchive(const char*, int)
{
    return 1;
}

int MountArchives(const cArchiveMount* archives, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!MountArchive(archives[i].name, archives[i].binderWorkSize))
            return 0;
    return 1;
}

void FileSystemShutdown() {}
void PumpFileSystem() {}
void LooseFileFlagReset() {}

// STAND-IN graphics device: nothing to draw into or present.
void* FrameGeometryBuffer(int)
{
    return nullptr;
}

int FrameGeometryBuffersCreate(int, std::size_t, std::size_t, std::size_t, void*)
{
    return 1;
}

void FrameGeometryBuffersDestroy() {}
void FrameGeometryBuffersFlip() {}
void FrameGeometryBuffersReset() {}
void ResetDeviceStreams() {}
void PresentFrame() {}

} // namespace StartupHooks
