#include "save/HwAchievements.h"

#include <cstring>

#include "hw/debug/HwDebug.h"
#include "save/AchievementNames.h"
#include "save/StatsObject.h"

namespace {

struct AchievementState {
    std::int32_t unlocked[kAchievementCount + 1] = {};
    std::int32_t result = 0;
    std::int32_t pendingWord = 0;
    bool pending = false;
};

AchievementState gAchievements;

} // namespace

const char* AchievementName(int index)
{
    const char* name = AchievementTableName(index);
    if (!name)
        return nullptr;
    const char* client = StatsObject::GetAchievementName(index - 1);
    if (!client || std::strcmp(name, client) != 0) {
        HwDebugPrint("[Service] achievement %d is not known to the client", index);
        return nullptr;
    }
    return name;
}

int AchievementTableReset()
{
    AchievementPendingClear();
    StatsObject::ResetLocal();
    for (auto& word : gAchievements.unlocked)
        word = 0;
    return 1;
}

void AchievementPendingClear()
{
    gAchievements.pendingWord = 0;
    gAchievements.pending = false;
    gAchievements.result = 0;
}

int AchievementPendingClearZero()
{
    AchievementPendingClear();
    return 0;
}

int AchievementPendingSet()
{
    gAchievements.pending = true;
    return 1;
}

int AchievementUnlock(int index)
{
    const char* name = AchievementName(index);
    if (!name)
        return 0;
    if (gAchievements.unlocked[index])
        return 1;
    gAchievements.result = StatsObject::Unlock(name);
    if (gAchievements.result)
        gAchievements.unlocked[index] = 1;
    return gAchievements.unlocked[index];
}

int AchievementIsMarked(int index)
{
    return index >= 1 && index <= kAchievementCount ? gAchievements.unlocked[index] : 0;
}

std::int32_t AchievementResultWord() { return gAchievements.result; }
