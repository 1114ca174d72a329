#pragma once
// The sound situation word. Stand-in: holds the situation bits and the
// music effect word for the mixing desk; the situations' enter and leave
// operations come with the music.

#include <cstdint>

namespace SoundState {

constexpr std::uint32_t kSlow = 0x1;
constexpr std::uint32_t kFinish = 0x2;
constexpr std::uint32_t kBarrier = 0x8;
constexpr std::uint32_t kBattle = 0x10;
constexpr std::uint32_t kWater = 0x40;
constexpr std::uint32_t kSubScreen = 0x80;
constexpr std::uint32_t kExplanations = 0x700;
// Sub-screen and the three explanation screens.
constexpr std::uint32_t kMenuBits = kSubScreen | kExplanations;
constexpr std::uint32_t kGameOver = 0x2000;
constexpr std::uint32_t kBattleMusic = 0x4000;
constexpr std::uint32_t kReplay = 0x8000;

// Bits and music effect word 0.
void Clear();
std::uint32_t GetBits();
void SetBits(std::uint32_t bits);
std::int32_t GetMusicEffectWord();
void SetMusicEffectWord(std::int32_t word);

} // namespace SoundState
