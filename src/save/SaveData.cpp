#include "save/SaveData.h"

#include "save/PlatformService.h"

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

int SaveFolderSetup()
{
    return 1;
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
