#pragma once
// The challenge areas a scene can be entered at: one row per scene entry
// point (0-30), rows 0-20 the challenges, with their waves and the progress
// bits entered, won and second goal (persistent, and the won and second-goal
// bits of the current chapter run). The rows are data; the game's own
// challenge rows are still to come, so rows 1-29 name no room (room -1),
// row 0 is the demo's gate (room 0x003, variant 1) and row 30 (room 0,
// variant 1) is the one row with waves (group 0).

#include <cstdint>

struct ChallengeRow {
    static constexpr std::uint16_t kNoWaves = 0xFFFF;
    std::int32_t room;       // -1: none
    std::uint32_t variant;   // 0-2
    std::uint32_t index;
    std::uint32_t parameter;
    std::uint32_t number;
    std::int32_t objectId;   // -1 none
    std::uint32_t value;
    std::uint16_t waveGroup;
    std::uint16_t reserved;
};

struct ChallengeWaveRow {
    std::uint16_t group;
    std::int16_t wave;
    std::uint8_t parameters[20];
};

constexpr int kChallengeRows = 31;
constexpr int kChallengeCount = 21;
constexpr int kChallengeWaveRows = 51;

// Row index 0-30 of the first row with that room and variant; 31 when none.
int FindChallengeIndex(int room, int variant);
// The row of the current entry point, or null (no row for 31 and beyond).
const ChallengeRow* GetChallengeRow();
const ChallengeRow* GetChallengeRowByIndex(int i);
// The room gates' name of the table: row i (0-30), or null.
inline const ChallengeRow* ChallengeGateTable(int i) { return GetChallengeRowByIndex(i); }
int ChallengeHasWaves();
// Wave n of the current row's group (-1: the wave counter's), or null.
const ChallengeWaveRow* GetChallengeWave(int n);
int GetChallengeLastWave();
// Counter + 1; 1 when a row for that wave exists.
int NextChallengeWave();
int IsLastChallengeWave();
int GetChallengeWaveCounter();
int GetChallengeCount();
void EnterChallenge();
void WinChallenge();
void ReachChallengeSecondGoal();
int IsChallengeWonThisRun(int room, int variant);
int IsChallengeSecondGoalThisRun(int room, int variant);
int IsChallengeSecondGoal(int room, int variant);
int CountChallengesEntered();
int CountChallengesWon();
int ChallengeEnteredPercent();
int ChallengeWonPercent();
int IsChallengeIndexValid(int i);
// The entered (A) and won (B) bits of the challenge of that area room and
// number; 0 without a row or for rows 21 and up.
int TestChallengeFlagA(int room, int variant);
int TestChallengeFlagB(int room, int variant);
void SetPendingChallengeValue(int v);
// out = -1; the pending value when the current row has waves and one is
// pending (it is then taken).
void TakePendingChallengeValue(int* out);
