#include "app/StartupHooks.h"

#include "app/ArchiveLibrary.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"

namespace StartupHooks {

// STAND-IN: the platform facade that keeps the game language is not built;
// the game task's record holds the code.
void SetGameLanguage(int) {}

// STAND-IN files: no loose-file table and no archives; a missing archive
// counts as mounted. Only the archive library itself starts, pumps and ends.
int FileSystemStartup(const char* dataPath)
{
    return ArchiveLibraryStartup(dataPath, Hw::GetGameHeap(Hw::kHeapGlobal));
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

void FileSystemShutdown()
{
    ArchiveLibraryShutdown();
}

void PumpFileSystem()
{
    ArchiveLibraryServer();
}
void LooseFileFlagReset() {}

} // namespace StartupHooks
