#include "save/SaveData.h"

#include "save/PlatformService.h"
#include "platform/service/LocalServiceStore.h"

#include <cstdio>
#include <string>

namespace {
constexpr const char* kGameTitle = "Zorvanela";
constexpr std::size_t kSavePathSize = 260;
char gSaveFolder[kSavePathSize] = {};
} // namespace

int ServiceStartup()
{
    return 1;
}
void ServicePump() {}
void ServiceShutdown() {}

// The ranking itself is not built; its start, step and end carry the
// platform service chains.
int RankingStartup()
{
    return PlatformServiceStartup();
}

void RankingPump()
{
    PlatformServiceUpdate();
}

void RankingShutdown()
{
    PlatformServiceShutdown();
}

int SaveFolderPath(char* buffer, std::size_t size, const char* name)
{
    if (buffer == nullptr || size == 0)
        return 0;
    buffer[0] = '\0';
    const std::string home = Platform::DataHomeFolder();
    if (home.empty() || name == nullptr)
        return 0;
    const int n = std::snprintf(buffer, size, "%s/%s/", home.c_str(), name);
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        buffer[0] = '\0';
        return 0;
    }
    return 1;
}

const char* SaveFolder()
{
    return gSaveFolder;
}

// Without a data home the folder stays empty and the set-up goes on. The
// storage declaration and the resets of the save kinds, achievements and
// statistics have nothing to do until the save layer exists.
int SaveFolderSetup()
{
    if (!ServiceStartup())
        return 0;
    if (Platform::DataHomeFolder().empty()) {
        gSaveFolder[0] = '\0';
        return 1;
    }
    return SaveFolderPath(gSaveFolder, sizeof gSaveFolder, kGameTitle);
}

// There is nothing to load or store, so an operation ends as it starts.
int SaveStart(int)
{
    return 1;
}

int SaveStartStep19()
{
    return 1;
}

int SaveIsIdle()
{
    return 1;
}

void SavePump() {}
void SaveEnd() {}

bool SystemSaveOptions(std::int32_t (&)[14], std::int32_t&)
{
    return false;
}
