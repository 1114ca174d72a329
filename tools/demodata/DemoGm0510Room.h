#pragma once
// The carrier rifleman's demo room, written over the demo game folder
// (demodata --gm0510-room <folder> after --game): room 0x2d0 of stage 2
// ("data/st2/r2d0.dat", the tumbling box's flat floor with walls round it)
// placing one gm0510 kGm0510RoomAhead ahead of the start, facing the
// player a little to the side (so the player does not hide it from the
// camera), on no carrier; its pack ("data/gm/gm0510.dat", the demo
// soldier's box figure and texture, the rifle on bone 17) and the family
// pack "em000e.dat" with the rifleman's motions added (307, 308 with
// "_0.seq" raising flag A bit 4 at the shot, 03c, 145, 045, 040, 042, 220).
//
// The settings file ("demo-gm0510-settings.txt") preloads the rifleman's
// children (the family's bank holder, the demo's wp0103 rifle, the held
// weapon and the shot) and, once it has fired a while, strikes it (the
// player's strike, type 11) so that it collapses, burns, bursts with a
// currency drop and retires.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kGm0510Room = 0x2d0;
inline constexpr char kGm0510RoomPath[] = "data/st2/r2d0.dat";
inline constexpr char kGm0510PackPath[] = "data/gm/gm0510.dat";
inline constexpr char kGm0510SettingsName[] = "demo-gm0510-settings.txt";
inline constexpr std::uint32_t kRoomGm0510 = 0x50510;
inline constexpr float kGm0510RoomAhead = 10.0f, kGm0510RoomAside = 4.0f;
// The firing motion's length and the frames of its shot flag.
inline constexpr int kGm0510FireFrames = 40;
inline constexpr float kGm0510ShotFrom = 20.0f, kGm0510ShotTo = 22.0f;
// The frame of play of the strike, its type and power, and the sphere's
// place and radius (round the rifleman).
inline constexpr int kGm0510StrikeFrame = 400;
inline constexpr int kGm0510StrikeType = 11, kGm0510StrikePower = 1000;
inline constexpr float kGm0510StrikeRadius = 4.0f;

fixtures::Bytes Gm0510RoomPack();
fixtures::Bytes Gm0510DemoPack();
fixtures::Bytes Gm0510FamilyPack();
std::string Gm0510SettingsText();
std::vector<cGameFile> DemoGm0510RoomFiles();

} // namespace demodata
