#pragma once
// The current battle record beside the battle control: a numbered battle
// begun by the scripts (or at room start in the replay mode), ended with a
// result (0 failed or void, 1 won, 2 won the other way) that the last-ended
// copy keeps. The replay mode names one battle that each room start begins
// at once. Game task only.

#include <cstdint>

namespace BattleRecord {

// Record flags: a won battle ends with result 2; a battle ends with 0
// whatever happened.
constexpr std::uint32_t kAltResult = 0x1;
constexpr std::uint32_t kNoResult = 0x2;

constexpr int kFailed = 0;
constexpr int kWon = 1;
constexpr int kWonAlt = 2;

struct cRecord {
    int number = -1;          // -1: none
    std::uint32_t flags = 0;
    int result = -1;          // -1 while it runs
};

// The result a battle of these flags ends with.
int ResultFor(int success, std::uint32_t flags);

// Scene set-up: no current and no ended record (the replay mode stays).
void Reset();
// BattleEnd's work.
void End(int success);
// A record for the battle; one still running ends first without success.
void Start(int number, std::uint32_t flags);
const cRecord& Current();
int IsRunning();
// The record ended last (number -1 before the first end).
const cRecord& Last();

// The replay mode and the battle it begins (number -1 turns it off).
void SetReplay(int on, int battle);
int IsReplay();
int ReplayBattle();
// Room start: in the replay mode the chosen battle's record begins and its
// verse, when the room holds one, starts.
void RoomStart(int room);

} // namespace BattleRecord

// Ends the current battle record (nothing when none runs) with result 1, or
// 2 under kAltResult, or 0 without success or under kNoResult; then no
// battle is current.
void BattleEnd(int success);
int IsBattleReplayMode();
// The current battle's number; -1 when none runs.
int GetCurrentBattleNumber();
