#pragma once
// The falling rocks' demo: the rock's pack ("data/gm/gm000b.dat": a red-brown
// block "gm000b_rock" on bone 0, the effect bank "gm000b.eff" with its break
// and bounce effects 0 and 1, a cue table with cues 0, 2, 3 and 10), the
// coin it0002's pack ("data/it/it0002.dat", a small gold box) and the
// settings ("demo-rocks-settings.txt"): the families' room 0x191 with none
// of its sets armed and both packs loaded with the room, a rock made 12
// units above the player and 2 ahead of it every 120 frames ("[DEV_DROP_ROCKS]"), and a pad
// that taps the hand button so the player strikes at what falls on it.
// "demo-rocks-strike-settings.txt" drops each rock 1 unit over the ground
// 2.5 ahead, where a strike meets it before it meets the player: the
// strike breaks it and its coin it0002 is picked up.
// "demo-rocks-wall-settings.txt" drops them 4 units up beside the room's
// far wall (z 30), far from the player, where those that roll toward the
// wall bounce off it.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kRocksPackPath[] = "data/gm/gm000b.dat";
inline constexpr char kRocksCoinPackPath[] = "data/it/it0002.dat";
inline constexpr char kRocksSettingsName[] = "demo-rocks-settings.txt";
inline constexpr std::uint32_t kRockId = 0x5000b, kRockCoinId = 0x90002;
inline constexpr std::uint32_t kRockArgb = 0xFFC04020u, kRockCoinArgb = 0xFFF0C030u;
inline constexpr float kRockHalf = 0.5f;
inline constexpr int kRockStride = 120, kRockNoSet = 6;
inline constexpr float kRockHeight = 12.0f, kRockAhead = 2.0f;
inline constexpr std::uint32_t kRockCues[] = {0, 2, 3, 10};
// The pad: the hand button tapped from kRockFirstTap every kRockTapStride frames.
// The scripted pad holds at most 64 steps (a longer script is refused).
inline constexpr int kRockFirstTap = 10, kRockTapFrames = 4, kRockTapStride = 12, kRockTaps = 60;
inline constexpr unsigned kRockHandBit = 0x80;
inline constexpr char kRocksStrikeSettingsName[] = "demo-rocks-strike-settings.txt";
inline constexpr float kRockStrikeHeight = 1.0f, kRockStrikeAhead = 2.5f;
inline constexpr int kRockStrikeFirstTap = 0;
inline constexpr char kRocksWallSettingsName[] = "demo-rocks-wall-settings.txt";
inline constexpr int kRockWallStride = 15;
inline constexpr float kRockWallHeight = 4.0f, kRockWallX = -20.0f, kRockWallZ = 28.5f;

fixtures::Bytes RocksPack();
fixtures::Bytes RockCoinPack();
std::string RocksSettingsText();
std::string RocksStrikeSettingsText();
std::string RocksWallSettingsText();
std::vector<cGameFile> DemoRocksFiles();

} // namespace demodata
