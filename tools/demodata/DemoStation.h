#pragma once
// The station area's fixture game folder (demodata --station <folder>):
// room 0x110's pack ("data/st1/r110.dat") with the members its script
// reads: the scene flag areas of flags 43 (the bridge) round phase 8's
// start point and 13 (the stairs) and 29 (the stair battle lost) round
// phase 9's, where the player starts, the restart points 0, 4 and 5 and the
// bridge gm0140 (entry 33) placed by phase 8's; the packs of gm0140, of the
// bridge enemy em0071 and of its device motions (em007d: 700 to 705, 700
// holding the device over frames 5-10); and two settings files that start
// the game in area 0x110 at phase 8 and at phase 9.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kStationRoom = 0x110;
inline constexpr char kStationRoomPath[] = "data/st1/r110.dat";
inline constexpr char kStationSettingsName[] = "station-settings.txt";
inline constexpr char kStationStairsSettingsName[] = "station-stairs-settings.txt";

fixtures::Bytes StationRoomPack();
std::vector<cGameFile> DemoStationFiles();

} // namespace demodata
