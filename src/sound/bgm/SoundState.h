#pragma once
// The sound situation word: one bit per game situation (slow time, finish,
// summon, barrier, battle, night, water, sub-screen, explanation screens,
// battle music, replay, result, global pause, special duck, room-0 music),
// each with an enter and a leave operation that switches music tracks,
// plays or stops a cue and runs a mix scene. Every change of a bit is
// mirrored into the sound log, from which a checkpoint restart restores the
// music. Words only: callers on any game thread, the update in the scene.

#include <cstdint>

namespace SoundState {

constexpr std::uint32_t kSlow = 0x1;
constexpr std::uint32_t kFinish = 0x2;
constexpr std::uint32_t kSummon = 0x4;
constexpr std::uint32_t kBarrier = 0x8;
constexpr std::uint32_t kBattle = 0x10;
constexpr std::uint32_t kNight = 0x20;
constexpr std::uint32_t kWater = 0x40;
constexpr std::uint32_t kSubScreen = 0x80;
constexpr std::uint32_t kExplanations = 0x700;
// Sub-screen and the three explanation screens.
constexpr std::uint32_t kMenuBits = kSubScreen | kExplanations;
constexpr std::uint32_t kMissionStart = 0x800;
constexpr std::uint32_t kGameOver = 0x2000;
// Sub-screen up to game over.
constexpr std::uint32_t kMenuHeldBits = 0x3F80;
constexpr std::uint32_t kBattleMusic = 0x4000;
constexpr std::uint32_t kReplay = 0x8000;
constexpr std::uint32_t kReplayJingle = 0x10000;
constexpr std::uint32_t kResult = 0x20000;
constexpr std::uint32_t kPause = 0x40000;
constexpr std::uint32_t kSpecialDuck = 0x80000;
constexpr std::uint32_t kSpecialDuckEnding = 0x100000;
constexpr std::uint32_t kRoomMusic = 0x200000;

// Locks.
constexpr std::uint32_t kLockBattle = 0x1;
constexpr std::uint32_t kBlockBattle = 0x2;
constexpr std::uint32_t kLockBarrier = 0x4;
constexpr std::uint32_t kLockSummonMusic = 0x8;
constexpr std::uint32_t kLockRestoring = 0x10;

// Sound start-up: bits, locks and counters 0.
void Clear();
// Scene reset: as Clear, the music effect word 0, area type 1; the
// sub-screen bit survives in the special game mode.
void Reset();
std::uint32_t GetBits();
// Tests and the mix's own scenes: the bits as they stand (no log).
void SetBits(std::uint32_t bits);
std::uint32_t GetLocks();
std::int32_t GetMusicEffectWord();
void SetMusicEffectWord(std::int32_t word);
std::int32_t GetAreaType();
// A nonzero type replaces the area type.
void SetAreaType(std::int32_t type);
std::int32_t GetFinishFrames();
std::int32_t GetDuckCountdown();
std::int32_t GetWaterSound();
bool Test(std::uint32_t bits);
bool IsMenuHeld();
bool IsRestoring();

void SlowEnter();
void SlowLeave();
void FinishEnter(std::int32_t frames, std::int32_t kind);
void FinishLeave();
void SummonEnter(std::int32_t kind);
void SummonLeave();
void BarrierEnter(std::uint32_t flags);
void BarrierLeave(std::uint32_t flags);
void BeginBattle(std::uint32_t flags, std::int32_t bank, std::int32_t track);
void EndBattle(std::uint32_t flags);
void BattleMusicOn(std::uint32_t flags, std::int32_t bank, std::int32_t track);
void BattleMusicOff(std::uint32_t flags);
void NightEnter();
void NightLeave();
void WaterEnter();
void WaterLeave();
// Scene end.
void StopWaterSound();
void SubScreenEnter();
void SubScreenLeave();
// bit: 0x100, 0x200 or 0x400.
void ExplanationEnter(std::uint32_t bit);
void ExplanationLeave(std::uint32_t bit);
void ReplayEnter();
void ReplayJingleEnter();
void ResultEnter();
void ResultLeave();
void PauseEnter();
void PauseLeave();
void SpecialDuckEnter();
void SpecialDuckLeave();
void SpecialDuckEnd();
void RoomMusicEnter();
void RoomMusicLeave();

// When a scene begins to play, right after the selector's begin.
void BeginScene();
// Every frame in the scene's sound update.
void Update();

} // namespace SoundState
