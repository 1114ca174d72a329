#pragma once
// The debug tools' demo (ZORVANE_DEBUG): area 0x1e0 of stage 1
// ("data/st1/r1e0.dat"), the floor and walls of the tumbling box's room
// (120 x 120 units round the origin), whose camera trigger ("isc") covers the square of the
// floor from z 15 to 35 across the player's walk and switches on layer 1 of
// room 0x1e5 while the camera's eye is in it. Two bm0700 boxes stand beyond
// the square on layer 1 of room 0x1e5: shown only while the eye is inside.
// The settings file ("demo-debug-settings.txt") starts there, walks the
// player along +z through the square and out of it, and fills the object
// inspector's quick slot 0 with em0000 ([DEV_QUICK_SLOTS]).
// "data/RoomInfo.rnm" holds the room information of 0x1e0 and 0x100.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kDebugArea = 0x1e0;
inline constexpr char kDebugAreaPath[] = "data/st1/r1e0.dat";
inline constexpr char kDebugSettingsName[] = "demo-debug-settings.txt";
inline constexpr char kRoomInfoPath[] = "data/RoomInfo.rnm";
// The room whose layer 1 the boxes stand on.
inline constexpr std::uint32_t kDebugLayerRoom = 0x1e5;
inline constexpr std::uint16_t kDebugBoxLayer = 1;
// The trigger's square: x from -20 to 20, z from 15 to 35.
inline constexpr float kDebugSquareHalfWidth = 20.0f;
inline constexpr float kDebugSquareFrom = 15.0f, kDebugSquareTo = 35.0f;
// The boxes, ahead of the square on the walk.
inline constexpr float kDebugBoxes[2][3] = {{-8.0f, 3.0f, 50.0f}, {8.0f, 3.0f, 50.0f}};
// The walk along +z, a frame's step: the eye (5.4 behind the player) is in
// the square from about frame 82 to 162 of play.
inline constexpr float kDebugWalkStep = 0.25f;
// The room information records: (room, phase) and their texts.
inline constexpr std::uint32_t kRoomInfoPhase = 0;

fixtures::Bytes DebugAreaPack();
fixtures::Bytes DemoRoomInfo();
std::string DebugSettingsText();
std::vector<cGameFile> DemoDebugToolFiles();

} // namespace demodata
