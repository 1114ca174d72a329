/*
 * Builds the challenge rows and wave rows as constant tables and answers questions about them for
 * the current scene entry point. The entry point is the row index, and that index is also the bit
 * number in the progress words, so moving a row changes which bit it owns. EnterChallenge resets
 * the wave counter and the pending value, and NextChallengeWave then steps the counter. Winning
 * and the second goal each set a bit in a lasting word and in a word of the run.
 */
#include "scene/ChallengeTable.h"

#include "state/GameProgress.h"
#include "state/ProgressBits.h"
#include "scene/SceneManager.h"

#include <array>
#include <bit>
#include <utility>

namespace {

// Rows 0 and 1 are ours, not the game's: the demo's challenge gates (rooms
// 0x003 and 0x191, number 1), without waves.
constexpr ChallengeRow Row(int i)
{
    if (i == 0)
        return ChallengeRow{0x003, 1, 0, 0, 0, -1, 0, ChallengeRow::kNoWaves, 0};
    if (i == 1)
        return ChallengeRow{0x191, 1, 1, 0, 0, -1, 0, ChallengeRow::kNoWaves, 0};
    // Row 30 alone belongs to wave group 0. The filler rows have room -1, so a search for a real
    // room passes over them.
    return i == 30 ? ChallengeRow{0, 1, 30, 0, 0, -1, 0, 0, 0}
                   : ChallengeRow{-1, 0, static_cast<std::uint32_t>(i), 0, 0, -1, 0, ChallengeRow::kNoWaves, 0};
}

// The index pack expands to Row(0), Row(1) and so on, which lets the whole table be built at
// compile time.
template <std::size_t... I>
constexpr auto MakeRows(std::index_sequence<I...>)
{
    return std::array<ChallengeRow, sizeof...(I)>{Row(static_cast<int>(I))...};
}

// The wave rows: group 0 has its waves 1-50 in the first rows; the rest end
// the table (group 0xFFFF). Their parameters are the room script's data.
constexpr ChallengeWaveRow Wave(int i)
{
    // Index 49 gives wave 50; index 50 is the closing row.
    return i < 50 ? ChallengeWaveRow{0, static_cast<std::int16_t>(i + 1), {}} : ChallengeWaveRow{0xFFFF, -1, {}};
}

template <std::size_t... I>
constexpr auto MakeWaves(std::index_sequence<I...>)
{
    return std::array<ChallengeWaveRow, sizeof...(I)>{Wave(static_cast<int>(I))...};
}

constexpr auto ChallengeTable = MakeRows(std::make_index_sequence<kChallengeRows>{});
constexpr auto ChallengeWaveTable = MakeWaves(std::make_index_sequence<kChallengeWaveRows>{});

constexpr int kEntered = 0;
constexpr int kWon = 1;
constexpr int kSecond = 2;

int gWaveCounter = 0;
int gPending = -1;

int CurrentIndex()
{
    return SceneManager::GetEntryPoint();
}

template <typename F>
void ForEachWave(const ChallengeRow* row, F f)
{
    // The kNoWaves test is needed because the closing wave row has the same group value, 0xFFFF,
    // and would otherwise match a row without waves.
    if (row == nullptr || row->waveGroup == ChallengeRow::kNoWaves)
        return;
    for (const ChallengeWaveRow& w : ChallengeWaveTable)
        if (w.group == row->waveGroup)
            f(w);
}

// Bits 0 to kChallengeCount - 1, most significant first.
int CountBits(std::uint32_t word)
{
    static_assert(kChallengeCount > 0 && kChallengeCount < 32);
    // For 21 challenges the shift gives 0x7FF and its inverse 0xFFFFF800, which keeps the top 21
    // bits. The assertion keeps the shift below the word's width.
    return std::popcount(word & ~(0xFFFFFFFFu >> kChallengeCount));
}

void SetCurrentBit(std::uint32_t& word)
{
    // Entry points 21 to 30 have rows but no progress bits, so for them nothing is set.
    const int i = CurrentIndex();
    if (IsChallengeIndexValid(i))
        ProgressBits::Set(word, i);
}

int RunBit(const std::uint32_t& word, int room, int variant)
{
    // A failed search gives 31, which the validity test turns into 0 before any bit is read.
    const int i = FindChallengeIndex(room, variant);
    return IsChallengeIndexValid(i) && ProgressBits::Test(word, i) ? 1 : 0;
}

} // namespace

int FindChallengeIndex(int room, int variant)
{
    for (int i = 0; i < kChallengeRows; ++i)
        if (ChallengeTable[i].room == room && static_cast<int>(ChallengeTable[i].variant) == variant)
            return i;
    return kChallengeRows;
}

const ChallengeRow* GetChallengeRowByIndex(int i)
{
    return i >= 0 && i < kChallengeRows ? &ChallengeTable[static_cast<std::size_t>(i)] : nullptr;
}

const ChallengeRow* GetChallengeRow()
{
    return GetChallengeRowByIndex(CurrentIndex());
}

int ChallengeHasWaves()
{
    const ChallengeRow* r = GetChallengeRow();
    return r != nullptr && r->waveGroup != ChallengeRow::kNoWaves ? 1 : 0;
}

const ChallengeWaveRow* GetChallengeWave(int n)
{
    const int wave = n == -1 ? gWaveCounter : n;
    const ChallengeWaveRow* found = nullptr;
    ForEachWave(GetChallengeRow(), [&](const ChallengeWaveRow& w) {
        // The walk cannot be stopped early, so the null test is what keeps the first match.
        if (found == nullptr && w.wave == wave)
            found = &w;
    });
    return found;
}

int GetChallengeLastWave()
{
    // Stays 0 when the current row has no waves.
    int last = 0;
    ForEachWave(GetChallengeRow(), [&](const ChallengeWaveRow& w) {
        if (w.wave > last)
            last = w.wave;
    });
    return last;
}

int NextChallengeWave()
{
    // The counter is 0 after entry, so the first call reaches wave 1. It moves even when no wave
    // follows: after wave 50 it stands at 51 and the result is 0.
    ++gWaveCounter;
    return GetChallengeWave(gWaveCounter) != nullptr ? 1 : 0;
}

int IsLastChallengeWave()
{
    // On a row without waves both sides are 0 right after entry, so the answer is 1.
    return gWaveCounter == GetChallengeLastWave() ? 1 : 0;
}

int GetChallengeWaveCounter()
{
    return gWaveCounter;
}

int GetChallengeCount()
{
    return kChallengeCount;
}

void EnterChallenge()
{
    gWaveCounter = 0;
    gPending = -1;
    SetCurrentBit(gGameProgress.challengeBits[kEntered]);
}

void WinChallenge()
{
    SetCurrentBit(gGameProgress.challengeBits[kWon]);
    SetCurrentBit(gGameProgress.runChallengeBits[0]);
}

void ReachChallengeSecondGoal()
{
    SetCurrentBit(gGameProgress.challengeBits[kSecond]);
    SetCurrentBit(gGameProgress.runChallengeBits[1]);
}

int IsChallengeWonThisRun(int room, int variant)
{
    return RunBit(gGameProgress.runChallengeBits[0], room, variant);
}

int IsChallengeSecondGoalThisRun(int room, int variant)
{
    return RunBit(gGameProgress.runChallengeBits[1], room, variant);
}

int IsChallengeSecondGoal(int room, int variant)
{
    return RunBit(gGameProgress.challengeBits[kSecond], room, variant);
}

int CountChallengesEntered()
{
    return CountBits(gGameProgress.challengeBits[kEntered]);
}

int CountChallengesWon()
{
    return CountBits(gGameProgress.challengeBits[kWon]);
}

int ChallengeEnteredPercent()
{
    // The division rounds down: 20 of 21 gives 95, and 100 needs all 21.
    return CountChallengesEntered() * 100 / kChallengeCount;
}

int ChallengeWonPercent()
{
    return CountChallengesWon() * 100 / kChallengeCount;
}

int TestChallengeFlagA(int room, int variant)
{
    return RunBit(gGameProgress.challengeBits[kEntered], room, variant);
}

int TestChallengeFlagB(int room, int variant)
{
    return RunBit(gGameProgress.challengeBits[kWon], room, variant);
}

int IsChallengeIndexValid(int i)
{
    return i >= 0 && i < kChallengeCount ? 1 : 0;
}

void SetPendingChallengeValue(int v)
{
    gPending = v;
}

void TakePendingChallengeValue(int* out)
{
    if (out == nullptr)
        return;
    *out = -1;
    // Taking the value clears it, so it is handed out once. On a row without waves it stays
    // pending, and -1 itself cannot be a pending value.
    if (ChallengeHasWaves() && gPending != -1) {
        *out = gPending;
        gPending = -1;
    }
}
