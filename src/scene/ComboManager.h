#pragma once
// Combo scoring: every hit the player lands opens or extends a combo slot;
// when the fighting pauses the combo is committed into the progress
// record's running total, its bonus shown and paid, and its score added to
// the total the battle grading reads. One static manager holds the record
// (ComboRecord) under its lock; a copy goes into the progress record every
// frame so that a checkpoint restart restores it.
//
// Threads: hits arrive from enemy updates on the job workers while the
// per-frame step runs on the update thread; every operation that changes
// the record holds the lock, which the scene set-up makes (Restore).
//
// Target objects are kept in the record as 32-bit handles of the manager's
// own table: a handle resolves to null once its object has retired, and
// every handle does after a restore.

#include "scene/ComboRecord.h"

class cObj;

namespace ComboManager {

constexpr int kFrameCounterCap = 1000;
constexpr int kRunLongFrames = 300;

// Counts a hit of a category (stacking or chain, chain value 0).
void AddHit(int category, const cObj* object);
// Counts a player attack of a hit type on an object with its hit value.
void AddAttackHit(int type, const cObj* object, int value);
// Once per frame from the object frame.
void Update();
// Score of the running combo plus the score total.
int GetScore();
void Settle(int score);
// Scene set-up: the lock, the record back from the progress record.
void Restore();
void Shutdown();
void CommitAndAward();
void CommitAndClearCounter();
// Closes the running combo: its points go to the score total.
void CloseCombo();
void ResetFor(int mode);
void SetFrozen(int flag);
inline void FreezeScoring() { SetFrozen(1); }
inline void UnfreezeScoring() { SetFrozen(0); }
void Freeze();
void BlockChain();
int HasRunLong();
void ResetWithGauge();
// The manager's state word: 2 while a scoring hit's window is open.
constexpr int kScoreModeWindow = 2;
void SetScoreMode();
int ScoreMode();
// Back to 0 (tests).
void ClearScoreMode();
// The running combo ends unscored: the record reset, the frame counter
// cleared.
void DropCombo();

// The record as it stands (tests, benchmarks); the lock is not taken.
ComboRecord& Record();
// The object of a slot's target handle, or null.
const cObj* ResolveTarget(std::uint32_t handle);

} // namespace ComboManager

// The progress record's running total.
int GetComboRunningTotal();
