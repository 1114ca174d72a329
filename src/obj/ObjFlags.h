#pragma once
// The application state bits the object system reads (GameFlags words), the
// object state and flag bits, and the object id kinds it tests.

#include "hw/app/GameFlags.h"

#include <cstdint>

namespace ObjFlags {

// Word 2.
constexpr int kAppWord = 2;
constexpr std::uint32_t kPhasesOff = 0x800;
constexpr std::uint32_t kEventPlaying = 0x800000;
constexpr std::uint32_t kSceneMode3 = 0x4000;
constexpr std::uint32_t kSceneMode5 = 0x10000;
constexpr std::uint32_t kEventListRouting = 0x4000000;
// A script has control: nothing is carried by moving meshes.
constexpr std::uint32_t kScriptControl = 0x20000000;
constexpr std::uint32_t kCountdownPaused = 0x80000000;
// Any of these: the occlusion fades hold every object fully opaque.
constexpr std::uint32_t kFullOpacity = 0x20 | 0x40400000;
// A room intro is running.
constexpr std::uint32_t kRoomIntro = 0x100000;
// Word 3: retirements are also flagged (state bit 3).
constexpr int kRetireWord = 3;
constexpr std::uint32_t kFlaggedRetire = 0x20000000;
// Word 6: the pause masks (bit 31 everything, 30 player side, 29 enemies,
// 28 every other object).
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPauseAll = 0x80000000;
constexpr std::uint32_t kPausePlayer = 0x40000000;
constexpr std::uint32_t kPauseEnemy = 0x20000000;
constexpr std::uint32_t kPauseOther = 0x10000000;
// Debug bitset from word 14, bit n most significant first.
constexpr int kDebugSpecialList = 7;
constexpr int kDebugHideScroll = 3;
constexpr int kDebugHideMain = 32;

// The pause mask of every other object is set: their matrices hold.
inline bool OthersHeld()
{
    return GameFlags::Test(kPauseWord, kPauseOther);
}

inline bool DebugBit(int n)
{
    return GameFlags::Test(14 + n / 32, 0x80000000u >> (n % 32));
}

// Object state word.
constexpr std::uint32_t kStateRetired = 0x1;
constexpr std::uint32_t kStateMarked = 0x2;
constexpr std::uint32_t kStateFlagged = 0x8;
// Object flag word.
constexpr std::uint32_t kFlagGameObj = 0x10;
constexpr std::uint32_t kFlagEnemyWeapon = 0x40;
constexpr std::uint32_t kFlagDisabled = 0x80;
constexpr std::uint32_t kFlagDead = 0x100;
// Set by the enemy weapons with kFlagEnemyWeapon.
constexpr std::uint32_t kFlagWeaponSet = 0x800;
constexpr std::uint32_t kFlagCategoryChange = 0x2000;
constexpr std::uint32_t kFlagSpawnOption = 0x4000;

} // namespace ObjFlags
