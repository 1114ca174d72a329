#pragma once
// The demo's battle arena, room 0xb00 ("data/stb/rb00.dat"): the battle
// room's floor, walls and area with one set (0) of three em0000, the
// limits of verse 0, and its position jumps ("data/posjump.dat" member
// "rb00.pos"): the start 99 and wave 0's rule entries for every
// difficulty (0, 25, 50, 75: a countdown, five hits; 120 seconds at
// difficulty 2, 3 at the others). The settings file
// "demo-b00-settings.txt" starts in the arena at entry point 0 in phase 1
// (the extra chapter, where the challenge's battle is graded), with the blade in hand, soldiers of 160 hit points that
// strike nobody and a scripted pad of hand presses with the lock held,
// which carries the strings to the soldiers and fells them.

#include "demodata/DemoRooms.h"
#include "fixtures/PosWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr int kArenaBattleRoom = 0xb00;
inline constexpr char kArenaBattlePath[] = "data/stb/rb00.dat";
inline constexpr char kPosJumpPath[] = "data/posjump.dat";
inline constexpr char kArenaBattleSettingsName[] = "demo-b00-settings.txt";
inline constexpr int kArenaStartJump = 99;
inline constexpr float kArenaTimeSeconds = 3.0f;
inline constexpr float kArenaClearSeconds = 120.0f;
inline constexpr float kArenaHits = 5.0f;
inline constexpr int kArenaPhase = 1;
inline constexpr int kArenaSoldierHp = 160;
inline constexpr int kArenaBattlePresses = 36;
inline constexpr int kArenaBattleFirstPress = 200;
inline constexpr int kArenaBattlePressStride = 14;
inline constexpr unsigned kArenaBattleHandBit = 0x80;
inline constexpr unsigned kArenaBattleLockBit = 0x2000;
// The lock is held from this many frames before the first press to the
// last press's stride.
inline constexpr int kArenaBattleLockLead = 50;

std::vector<fixtures::PosSpot> ArenaBattleJumpSpots();
fixtures::Bytes ArenaPosJumpPack();
fixtures::Bytes ArenaBattlePack();
std::string ArenaBattleSettingsText();
std::vector<cGameFile> DemoArenaBattleFiles();

} // namespace demodata
