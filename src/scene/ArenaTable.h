#pragma once
// The battle arena's tables: ArenaTable, one row per scene entry point of
// room 0xb00 (0-31; the battle a challenge replays, or the arena's key),
// and ArenaWaveTable, the arena's waves by key (verse, restart placement,
// the boss flag of a wave that ends a block, the difficulty group).
// ArenaWave keeps the arena's wave counter, which outlives retries.

#include <cstdint>

struct ArenaTableRow {
    static constexpr std::int16_t kChallenge = -1;
    std::int32_t room;          // -1 ends the table
    std::int32_t entryPoint;
    std::int32_t verse;
    std::int32_t restartObject; // -1 none
    std::int32_t restartEntry;
    std::int32_t placementObject; // -1 none
    std::int32_t placementEntry;
    std::int16_t arenaKey;      // kChallenge: a challenge battle
    std::int16_t spare;
};

struct ArenaWaveRow {
    std::int16_t arenaKey;      // -1 ends the table
    std::int16_t wave;
    std::int16_t verse;
    std::int32_t restartObject; // -1 none
    std::int16_t restartEntry;
    std::int16_t bossFlag;      // 1: the wave ends a block
    std::int16_t group;         // the difficulty of the wave
};

namespace ArenaTable {
constexpr int kRows = 32;
constexpr int kArenaEntryPoint = 30;
// The row of an entry point, compared unsigned; null past the table or
// on its end row.
const ArenaTableRow* Row(int entryPoint);
// The first row of that room and entry point; kRows when none.
int RowIndex(int room, int entryPoint);
} // namespace ArenaTable

namespace ArenaWaveTable {
constexpr int kWaves = 51;
const ArenaWaveRow* Rows();
// The wave of the key, or null.
const ArenaWaveRow* Find(int arenaKey, int wave);
} // namespace ArenaWaveTable

namespace ArenaWave {
// The arena's wave index 0, no pending item; the entry point's battle
// marked visited.
void Start();
int GetIndex();
void SetIndexForTest(int index);
// The wave index on by one: 1 when the arena has that wave.
int Next();
// The entry point's battle marked cleared.
void MarkCleared();
// Arena mode: the current entry point's row has an arena key.
int IsArenaMode();
// The entry point's row (null outside the table).
const ArenaTableRow* GetRow();
// The wave of the current key (-1: the current index), or null.
const ArenaWaveRow* Get(int wave = -1);
int GetPendingItem();
void SetPendingItem(int item);
} // namespace ArenaWave
