#include "save/SaveData.h"

#include "save/HwAchievements.h"
#include "save/LeaderboardService.h"
#include "save/PlatformService.h"
#include "save/SaveOperations.h"
#include "platform/service/LocalServiceStore.h"

#include <cstdio>
#include <string>

namespace {
constexpr const char* kGameTitle = "Zorvanela";
constexpr std::size_t kSavePathSize = 260;
char gSaveFolder[kSavePathSize] = {};
cSaveRequest gLastRequest;
} // namespace

// The ranking's start, step and end: the platform service chains, the
// leaderboard reader and the score uploader.
int RankingStartup()
{
    return PlatformServiceStartup() && Leaderboards::Startup() ? 1 : 0;
}

void RankingPump()
{
    PlatformServiceUpdate();
    Leaderboards::Step();
}

void RankingShutdown()
{
    Leaderboards::Shutdown();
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
// save kinds and the statistics have nothing to reset until the save layer
// exists; the achievements do.
int SaveFolderSetup()
{
    gSaveFolder[0] = '\0';
    if (!Platform::DataHomeFolder().empty() && !SaveFolderPath(gSaveFolder, sizeof gSaveFolder, kGameTitle))
        return 0;
    if (!DeclareSaveStorage())
        return 0;
    return AchievementTableReset();
}

// There is nothing to load or store, so an operation ends as it starts.
int SaveStart(int operation, int requestKind, int storageMode)
{
    gLastRequest = cSaveRequest{operation, requestKind, storageMode};
    return 1;
}

const cSaveRequest& SaveLastRequest()
{
    return gLastRequest;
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
