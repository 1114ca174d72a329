#pragma once
// The demo's debug arena: room 0x003 of stage 0 ("data/st0/r003.dat", the
// room the player's start table places at the origin), which runs the
// arena class cR003. Besides the plain room's members (DemoRooms.h) its
// pack holds the arena's collision and its effect bank (owner 0xF003, one
// effect of one particle). The floor spans x -20..20 and z -20..4; past it,
// over z 4..20, is the fall area: no floor, only the walls round the room,
// which reach down to y -60.
//
// Its settings file ("demo-arena-settings.txt") starts the game there and
// scripts pad 0 ([DEV_PAD]): first the left stick forward, which walks the
// player into the fall area, where 240 frames into its long fall the room
// puts it back at the origin; then, with the player standing there, the
// spawn chord (held L3 with L1, which forces em0000, and R1 pressed) a few
// times. The soldiers it brings fight, so they come after the walk.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr int kArenaRoom = kPlayerRoom;
inline constexpr char kArenaSettingsName[] = "demo-arena-settings.txt";
inline constexpr float kArenaHalfSize = 20.0f;
inline constexpr float kArenaFloorEnd = 4.0f; // z where the fall area starts
inline constexpr float kArenaWallTop = 4.0f, kArenaWallBottom = -60.0f;
inline constexpr std::uint32_t kArenaEffectOwner = 0xF000u + kArenaRoom;
// The script: the stick forward from kArenaWalkFrom for kArenaWalkFrames
// frames (the pit's edge comes about 300 frames into play, the rescue 420
// frames later); the chord held from kArenaChordFrom for kArenaChordFrames
// frames, R1 pressed kArenaPresses times every kArenaPressEvery frames
// from kArenaFirstPress.
inline constexpr int kArenaWalkFrom = 30, kArenaWalkFrames = 450;
inline constexpr int kArenaChordFrom = 800, kArenaChordFrames = 150;
inline constexpr int kArenaFirstPress = 810, kArenaPressEvery = 20, kArenaPresses = 6, kArenaPressFrames = 4;

// The members the arena adds to the room's pack (none for another room).
std::vector<fixtures::DatMember> ArenaRoomMembers(int room);
// The "col" member.
fixtures::Bytes ArenaCollision();
// The "eff" member.
fixtures::Bytes ArenaEffectBank();
std::string ArenaSettingsText();
// The settings file at its path.
std::vector<cGameFile> DemoArenaFiles();

} // namespace demodata
