#pragma once
// The station area's fixture game folder (demodata --station <folder>):
// room 0x110's pack ("data/st1/r110.dat") with the members its script
// reads: a scene flag area of flag 43 (the bridge) round the origin, where
// the player stands, and the restart points 0, 4 and 5; and a settings
// file that starts the game in area 0x110 at phase 8.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kStationRoom = 0x110;
inline constexpr char kStationRoomPath[] = "data/st1/r110.dat";
inline constexpr char kStationSettingsName[] = "station-settings.txt";

fixtures::Bytes StationRoomPack();
std::vector<cGameFile> DemoStationFiles();

} // namespace demodata
