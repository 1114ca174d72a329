#pragma once
// The tumbling box's demo: area 0x120 of stage 1 with its first room 0x12b
// ("data/st1/r120.dat", "data/st1/r12b.dat"), a floor of 120 x 120 units
// round the origin with walls round it, and a bm0700 box placed beside the
// walk's path, above the floor ("data/bm/bm0700.dat": a cube model of half
// size 1.5 on bone 0, its collision cube). The settings file starts there
// with a slow walk past the box ("demo-box-settings.txt"); the kick
// settings ("demo-box-kick.txt") walk the player to it and kick it.

#include "demodata/DemoRooms.h"
#include "fixtures/TriggerVolumeWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr int kBoxArea = 0x120;
inline constexpr int kBoxRoom = 0x12b;
inline constexpr char kBoxAreaPath[] = "data/st1/r120.dat";
inline constexpr char kBoxRoomPath[] = "data/st1/r12b.dat";
inline constexpr char kBoxPackPath[] = "data/bm/bm0700.dat";
inline constexpr char kBoxSettingsName[] = "demo-box-settings.txt";
inline constexpr char kBoxKickSettingsName[] = "demo-box-kick.txt";
inline constexpr std::uint32_t kBoxId = 0xc0700;
inline constexpr float kBoxHalfSize = 1.5f;
inline constexpr float kBoxRoomHalfSize = 60.0f;
// Where the box is placed: 3 up, just ahead of the player's start (which
// faces +z), beside the walk along +x.
inline constexpr float kBoxPosition[3] = {0.0f, 3.0f, 2.6f};
inline constexpr float kBoxWalkStep = 0.05f;

// The room's floor as a region (the room's whole square) and its collision:
// the floor and the four walls round it.
fixtures::TriggerVolumeSpec BoxRoomSpan();
fixtures::Bytes BoxRoomCollision();
fixtures::Bytes TumbleBoxModel();
// A cube of the half size on bone 0, of the demo's material and texture 0,
// its middle raised this far above the bone.
fixtures::Bytes BoxModel(float halfSize, float raise = 0.0f);
fixtures::Bytes TumbleBoxPack();
fixtures::Bytes BoxRoomPack(int room);
std::string BoxSettingsText(bool kick);
std::vector<cGameFile> DemoTumbleBoxFiles();

} // namespace demodata
