#pragma once
// The sliding door and the pot of the demo game: room 0x2c0 of stage 2
// ("data/st2/r2c0.dat", the tumbling box's flat floor with walls round it)
// with the door gm0582 ahead of the player's start ("data/gm/gm0582.dat":
// its leaves on bones 1 and 2, a mesh each, a solid blue texture, collision
// file 0 the two posts either side of the doorway, the effect bank of
// owner 0x50582 and its cue table "gm0582": cues 0 and 2, the opening and
// closing sounds) and the pot gm7f02 beyond it (the core pack's stand-in
// model; "data/gm/gm7f02.dat": collision file 0, its effect 0, cue 0).
// Its settings file "demo-gm0582-settings.txt" starts there with a
// scripted pad: the stick walks the player through the opening door up to
// the pot, the hand button strikes it (it breaks and pays out 1900), and
// the stick pulled back walks the player some 20 units off: the door
// closes behind and the pot comes back.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kDoorPotRoom = 0x2c0;
inline constexpr char kDoorPotRoomPath[] = "data/st2/r2c0.dat";
inline constexpr char kDoorPackPath[] = "data/gm/gm0582.dat";
inline constexpr char kPotPackPath[] = "data/gm/gm7f02.dat";
inline constexpr char kDoorPotSettingsName[] = "demo-gm0582-settings.txt";
inline constexpr std::uint32_t kDoorId = 0x50582, kPotId = 0x57f02;
inline constexpr std::uint32_t kDoorArgb = 0xFF3050D0u;
// The door's middle, the pot's place (the player starts at the origin
// facing +z; the door opens to a player within 10 of its middle).
inline constexpr float kDoorAt[3] = {0.0f, 0.0f, 12.0f};
inline constexpr float kPotAt[3] = {0.0f, 0.0f, 16.0f};
// A leaf: 3.2 wide (its slide), this high and thick; the posts stand past
// the open leaves.
inline constexpr float kLeafWidth = 3.2f, kLeafHeight = 4.0f, kLeafThickness = 0.2f, kPostX = 7.0f;
inline constexpr std::uint32_t kDoorCues[] = {0, 2};
inline constexpr std::uint32_t kPotCues[] = {0};
// The pad: the stick forward from kDoorWalkFrom for kDoorWalkFrames, the
// hand button tapped kDoorTaps times from kDoorFirstTap every
// kDoorTapStride frames, then the stick pulled back from kDoorBackFrom
// for kDoorBackFrames.
inline constexpr int kDoorWalkFrom = 30, kDoorWalkFrames = 90;
inline constexpr int kDoorFirstTap = 130, kDoorTapFrames = 4, kDoorTapStride = 20, kDoorTaps = 4;
inline constexpr int kDoorBackFrom = 230, kDoorBackFrames = 130;
inline constexpr unsigned kDoorHandBit = 0x80;

fixtures::Bytes DoorModel();
fixtures::Bytes DoorPack();
fixtures::Bytes PotPack();
fixtures::Bytes DoorPotRoomPack();
std::string DoorPotSettingsText();
std::vector<cGameFile> DemoDoorPotFiles();

} // namespace demodata
