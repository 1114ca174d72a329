/*
 * Forwards start-up, per-frame and shut-down calls to the Hw file layer. The bind count, data path
 * and language source are set before the file system itself starts.
 */
#include "app/StartupHooks.h"

#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/HwOs.h"

namespace StartupHooks {

int FileSystemStartup(const char* dataPath)
{
    constexpr int kArchiveBindCount = 32;
    Hw::SetBindCount(kArchiveBindCount);
    // A refused data path ends start-up here, before the file system is started.
    if (!Hw::SetDataPath(dataPath))
        return 0;
    Hw::SetLanguageSource(GetLanguage);
    return Hw::FileSystemStartup(Hw::GetGameHeap(Hw::kHeapGlobal));
}

int MountArchive(const char* name, int binderWorkSize)
{
    return Hw::MountArchive(name, binderWorkSize);
}

int MountArchives(const cArchiveMount* archives, std::size_t count, const char** failed)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!MountArchive(archives[i].name, archives[i].binderWorkSize)) {
            if (failed != nullptr)
                *failed = archives[i].name;
            // Archives mounted before the failing one stay mounted, and later ones are not tried.
            return 0;
        }
    return 1;
}

void FileSystemShutdown()
{
    Hw::FileSystemShutdown();
}

void PumpFileSystem()
{
    Hw::FileSystemServer();
}

void LooseFileFlagReset()
{
    Hw::SetReadSpeedEmulation(0);
    Hw::SetReadStatistics(0);
}

} // namespace StartupHooks
