#include "save/Achievements.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "save/AchievementNames.h"
#include "save/AchievementNotice.h"
#include "save/HwAchievements.h"
#include "save/ServiceUser.h"
#include "scene/BattleResults.h"
#include "scene/ChallengeTable.h"
#include "scene/ChapterRecords.h"
#include "scene/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"

#include <algorithm>

namespace {

enum class eCondition : std::uint8_t {
    kChapters,       // chapters first..last cleared on the difficulty
    kStatistic,      // statistics word `first` at least `value` (unsigned)
    kGradedTopRanks, // after a graded battle: top-rank marks at least `value`
    kMark,           // mark bit `first`
    kSomeTechniques, // `value` of the technique list (not while game-flags bit 0x4)
    kAllTechniques,
    kWeapons,        // `value` of the nine weapon items usable
    kTreasure,       // treasure percentage at least `value`
    kSecretsFound,
    kSecretsCleared,
    kBooks,          // items 40 to 67 usable
};

struct cAchievementEntry {
    eCondition kind;
    std::int8_t difficulty;
    std::uint8_t first;
    std::uint8_t last;
    std::uint32_t value;
};

constexpr std::int8_t kAny = kAnyDifficulty;

// Entry k at index k - 1.
constexpr cAchievementEntry kAchievementTable[kAchievementCount] = {
    {eCondition::kChapters, kAny, 1, 1, 0},
    {eCondition::kChapters, kAny, 5, 5, 0},
    {eCondition::kChapters, kAny, 8, 8, 0},
    {eCondition::kChapters, kAny, 12, 12, 0},
    {eCondition::kChapters, kAny, 14, 14, 0},
    {eCondition::kChapters, kAny, 17, 17, 0},
    {eCondition::kChapters, kAny, 18, 18, 0},
    {eCondition::kChapters, 2, 2, 5, 0},
    {eCondition::kChapters, 2, 6, 8, 0},
    {eCondition::kChapters, 2, 9, 12, 0},
    {eCondition::kChapters, 2, 13, 14, 0},
    {eCondition::kChapters, 2, 15, 18, 0},
    {eCondition::kChapters, 2, 1, 18, 0},
    {eCondition::kChapters, 3, 2, 5, 0},
    {eCondition::kChapters, 3, 6, 8, 0},
    {eCondition::kChapters, 3, 9, 12, 0},
    {eCondition::kChapters, 3, 13, 14, 0},
    {eCondition::kChapters, 3, 15, 18, 0},
    {eCondition::kChapters, 3, 1, 18, 0},
    {eCondition::kChapters, 4, 1, 18, 0},
    {eCondition::kStatistic, 0, 52, 0, 1},
    {eCondition::kStatistic, 0, 52, 0, 50},
    {eCondition::kStatistic, 0, 66, 0, 10},
    {eCondition::kStatistic, 0, 53, 0, 10},
    {eCondition::kGradedTopRanks, 0, 0, 0, 10},
    {eCondition::kStatistic, 0, 54, 0, 20},
    {eCondition::kMark, 0, 5, 0, 0},
    {eCondition::kStatistic, 0, 57, 0, 10},
    {eCondition::kStatistic, 0, 55, 0, 10},
    {eCondition::kStatistic, 0, 56, 0, 3},
    {eCondition::kStatistic, 0, 59, 0, 5},
    {eCondition::kStatistic, 0, 61, 0, 1},
    {eCondition::kStatistic, 0, 61, 0, 20},
    {eCondition::kStatistic, 0, 60, 0, 20},
    {eCondition::kStatistic, 0, 62, 0, 10},
    {eCondition::kStatistic, 0, 63, 0, 20},
    {eCondition::kSomeTechniques, 0, 0, 0, 3},
    {eCondition::kAllTechniques, 0, 0, 0, 0},
    {eCondition::kWeapons, 0, 0, 0, 3},
    {eCondition::kWeapons, 0, 0, 0, 7},
    {eCondition::kTreasure, 0, 0, 0, 50},
    {eCondition::kTreasure, 0, 0, 0, 100},
    {eCondition::kSecretsFound, 0, 0, 0, 100},
    {eCondition::kSecretsCleared, 0, 0, 0, 50},
    {eCondition::kSecretsCleared, 0, 0, 0, 100},
    {eCondition::kBooks, 0, 40, 67, 0},
    {eCondition::kMark, 0, 0, 0, 0},
    {eCondition::kMark, 0, 1, 0, 0},
    {eCondition::kMark, 0, 2, 0, 0},
    {eCondition::kMark, 0, 3, 0, 0},
};

constexpr int kListedTechniques[] = {8, 10, 6, 7, 15, 18, 16, 13, 14, 4, 3, 23};
// Every one but technique 4, which the all-techniques entry tests apart.
constexpr int kRequiredTechniques[] = {8, 10, 6, 7, 15, 18, 16, 13, 14, 3, 23};
constexpr int kOptionalTechnique = 4;
constexpr std::int32_t kOptionalVariantClass = 1;
constexpr int kWeaponItems[] = {18, 19, 22, 25, 29, 33, 37, 38, 39};
// Game-flags word 2 bit that holds the technique entries back.
constexpr std::uint32_t kTechniquesHeld = 0x4;

struct cAchievementState {
    bool enabled = false;
    int pendingId = -1;
    int pendingEntry = -1;
};

cAchievementState gAchievementState;

bool ChaptersCleared(int difficulty, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (!ChapterRecordIsCleared(c, difficulty))
            return false;
    return true;
}

int CountTechniques()
{
    int n = 0;
    for (int t : kListedTechniques)
        n += cGameProgress::IsTechniqueOwned(t) ? 1 : 0;
    return n;
}

bool AllTechniques()
{
    for (int t : kRequiredTechniques)
        if (!cGameProgress::IsTechniqueOwned(t))
            return false;
    return cGameProgress::IsTechniqueOwned(kOptionalTechnique) || gGameProgress.variantClass == kOptionalVariantClass;
}

int CountWeapons()
{
    int n = 0;
    for (int item : kWeaponItems)
        n += ItemIsUsable(item) == 1 ? 1 : 0;
    return n;
}

bool TechniquesHeld()
{
    return (GameFlags::Word(2).load(std::memory_order_relaxed) & kTechniquesHeld) != 0;
}

// Values several entries test, read once a pass (-1: not yet).
struct cPassValues {
    int weapons = -1;
    int treasure = -1;
    int secretsCleared = -1;

    int Weapons() { return weapons >= 0 ? weapons : (weapons = CountWeapons()); }
    int Treasure() { return treasure >= 0 ? treasure : (treasure = std::max(TreasurePercent(), 0)); }
    int SecretsCleared()
    {
        return secretsCleared >= 0 ? secretsCleared : (secretsCleared = std::max(ChallengeWonPercent(), 0));
    }
};

bool Holds(const cAchievementEntry& e, cPassValues& pass)
{
    const auto percent = static_cast<int>(e.value);
    switch (e.kind) {
    case eCondition::kChapters:
        return ChaptersCleared(e.difficulty, e.first, e.last);
    case eCondition::kStatistic:
        return cGameProgress::GetStatisticsWord(e.first) >= e.value;
    case eCondition::kGradedTopRanks:
        if (!GetTopRankChanged())
            return false;
        ClearTopRankChanged();
        return CountTopRanks() >= static_cast<int>(e.value);
    case eCondition::kMark:
        return cGameProgress::TestMarkBit(e.first) != 0;
    case eCondition::kSomeTechniques:
        return !TechniquesHeld() && CountTechniques() >= static_cast<int>(e.value);
    case eCondition::kAllTechniques:
        return !TechniquesHeld() && AllTechniques();
    case eCondition::kWeapons:
        return pass.Weapons() >= static_cast<int>(e.value);
    case eCondition::kTreasure:
        return pass.Treasure() >= percent;
    case eCondition::kSecretsFound:
        return ChallengeEnteredPercent() >= percent;
    case eCondition::kSecretsCleared:
        return pass.SecretsCleared() >= percent;
    case eCondition::kBooks:
        for (int item = e.first; item <= e.last; ++item)
            if (ItemIsUsable(item) != 1)
                return false;
        return true;
    }
    return false;
}

bool HasPending()
{
    return gAchievementState.pendingId != -1;
}

void ClearPending()
{
    gAchievementState.pendingId = -1;
    gAchievementState.pendingEntry = -1;
}

} // namespace

int AchievementInit()
{
    ClearPending();
    gAchievementState.enabled = false;
    return 1;
}

void AchievementSetEnabled(int on)
{
    gAchievementState.enabled = on != 0;
}

int AchievementIsEnabled()
{
    return gAchievementState.enabled ? 1 : 0;
}

bool AchievementConditionHolds(int k)
{
    cPassValues pass;
    return k >= 1 && k <= kAchievementCount && Holds(kAchievementTable[k - 1], pass);
}

void AchievementStep()
{
    if (!gAchievementState.enabled || !IsUserSignedIn(0) ||
        (GameFlags::Word(2).load(std::memory_order_relaxed) & GameFlags::kInRoom) == 0)
        return;
    const int room = SceneManager::GetRoomId();
    if (room == 0 || room == static_cast<int>(kNoAchievementRoom))
        return;
    AchievementCheck();
    AchievementCommit();
    AchievementSync();
}

// Every entry is tested: all that hold are unlocked, the last stays pending.
void AchievementCheck()
{
    if (HasPending())
        return;
    // The logged-on state cannot change within the pass: asked once.
    if (!IsUserLoggedOn(0, 1))
        return;
    cPassValues pass;
    for (int k = 1; k <= kAchievementCount; ++k) {
        if (Holds(kAchievementTable[k - 1], pass)) {
            AchievementUnlock(0, k);
            gAchievementState.pendingId = k;
            gAchievementState.pendingEntry = k;
        }
    }
}

int AchievementCommit()
{
    if (!HasPending())
        return -1;
    const int id = gAchievementState.pendingId;
    const int k = gAchievementState.pendingEntry;
    if (const int error = AchievementGetWriteError(0, id))
        return error;
    // Announced once: an achievement whose condition goes on holding is
    // pending again every pass.
    if (AchievementIsUnlocked(0, id) && !ItemTestExtraBit(k)) {
        DiscoveryMark(k);
        AchievementNotice::Start();
        HwDebugPrint("[Achievements] %s unlocked", AchievementTableName(k));
    }
    ClearPending();
    return 0;
}

void AchievementSync()
{
    if (HasPending())
        return;
    for (int k = 1; k <= kAchievementCount; ++k)
        if (!ItemTestExtraBit(k) && AchievementIsUnlocked(0, k))
            DiscoveryMarkSilent(k);
}

int AchievementIsUnlockedAt(int k)
{
    return IsUserSignedIn(0) ? AchievementIsUnlocked(0, k + 1) : 0;
}

int AchievementPending()
{
    return gAchievementState.pendingEntry;
}
