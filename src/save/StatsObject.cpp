/*
 * Wraps the platform client's user statistics interface for achievement names and unlocks. Apart
 * from the name registration, which goes to the local service store, each call that needs the
 * interface fetches it anew, so nothing is kept between calls. Without an interface they return
 * null or 0.
 */
#include "save/StatsObject.h"

#include <string>
#include <vector>

#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/AchievementNames.h"

namespace StatsObject {

void RegisterAchievements()
{
    // The table counts from 1 but positions count from 0: entry 1 is stored first and becomes
    // position 0.
    std::vector<std::string> names;
    for (int i = 1; i <= kAchievementCount; ++i)
        names.emplace_back(AchievementTableName(i));
    Platform::GetLocalServiceStore().SetAchievementNames(names);
}

namespace {

Platform::ServiceUserStats* Stats()
{
    return Platform::GetServiceContext().userStats;
}

} // namespace

const char* GetAchievementName(int position)
{
    Platform::ServiceUserStats* stats = Stats();
    // The sign test comes before the cast, since -1 would turn into position 4294967295.
    return stats != nullptr && position >= 0 ? stats->AchievementName(static_cast<std::uint32_t>(position)) : nullptr;
}

int Unlock(const char* name)
{
    Platform::ServiceUserStats* stats = Stats();
    return name && stats != nullptr && stats->SetAchievement(name) ? 1 : 0;
}

int IsUnlocked(const char* name)
{
    Platform::ServiceUserStats* stats = Stats();
    bool achieved = false;
    // Needs both a successful query and a set flag, so a name the client does not know reads as 0,
    // like a locked one.
    return name && stats != nullptr && stats->GetAchievement(name, &achieved) && achieved ? 1 : 0;
}

void ResetLocal() {}

} // namespace StatsObject
