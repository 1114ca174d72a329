/*
 * Keeps the arena's wave index and pending item, and finds the current wave through the table row
 * of the scene's entry point. Start clears both values; a challenge battle's row has no arena key
 * and so no waves.
 */
#include "scene/ArenaTable.h"

#include "scene/ChallengeTable.h"
#include "scene/SceneManager.h"

namespace {

int gArenaWaveIndex = 0;
int gArenaPendingItem = -1;

} // namespace

namespace ArenaWave {

void Start()
{
    gArenaWaveIndex = 0;
    gArenaPendingItem = -1;
    EnterChallenge();
}

int GetIndex()
{
    return gArenaWaveIndex;
}

void SetIndexForTest(int index)
{
    gArenaWaveIndex = index;
}

int Next()
{
    // The index moves on even when no such wave exists, so after the last wave it stands one past
    // the end.
    ++gArenaWaveIndex;
    return Get() != nullptr ? 1 : 0;
}

void MarkCleared()
{
    WinChallenge();
}

const ArenaTableRow* GetRow()
{
    return ArenaTable::Row(SceneManager::GetEntryPoint());
}

int IsArenaMode()
{
    const ArenaTableRow* row = GetRow();
    return row != nullptr && row->arenaKey != ArenaTableRow::kChallenge ? 1 : 0;
}

const ArenaWaveRow* Get(int wave)
{
    const ArenaTableRow* row = GetRow();
    if (row == nullptr || row->arenaKey == ArenaTableRow::kChallenge)
        return nullptr;
    return ArenaWaveTable::Find(row->arenaKey, wave == -1 ? gArenaWaveIndex : wave);
}

int GetPendingItem()
{
    return gArenaPendingItem;
}

void SetPendingItem(int item)
{
    gArenaPendingItem = item;
}

} // namespace ArenaWave
