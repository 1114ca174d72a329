#include "save/StatsObject.h"

#include <string>
#include <vector>

#include "platform/service/LocalServiceStore.h"
#include "save/AchievementNames.h"

namespace StatsObject {

void RegisterAchievements()
{
    std::vector<std::string> names;
    for (int i = 1; i <= kAchievementCount; ++i)
        names.emplace_back(AchievementTableName(i));
    Platform::GetLocalServiceStore().SetAchievementNames(names);
}

const char* GetAchievementName(int position) { return Platform::GetLocalServiceStore().AchievementName(position); }

int Unlock(const char* name) { return name && Platform::GetLocalServiceStore().Unlock(name) ? 1 : 0; }

int IsUnlocked(const char* name) { return name && Platform::GetLocalServiceStore().IsUnlocked(name) ? 1 : 0; }

void ResetLocal() {}

} // namespace StatsObject
