#pragma once
// The opening's fixture game folder, written over the demo game folder
// (demodata --opening <folder> after --game): room 0x1a0 ("data/st1/r1a0.dat")
// with the first platform gm01e0 (entry 1) on a floor, enemy sets 0 and 1
// of em0000 (scripted spawns only: no arming volumes) and soft events 0 to
// 6 (the demo's one-cut soft event each), gm01e0's pack (the demo figure)
// and event 86 (the demo's cut-scene), whose end leads on to room 0x1b0.

#include "demodata/DemoRooms.h"
#include "fixtures/EtbWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kOpeningRoom = 0x1a0;
inline constexpr char kOpeningRoomPath[] = "data/st1/r1a0.dat";
inline constexpr char kOpeningPlatformPath[] = "data/gm/gm01e0.dat";
inline constexpr char kOpeningFinalEventPath[] = "data/event/ev56.dat";
inline constexpr std::uint32_t kOpeningPlatformId = 0x501e0;
inline constexpr int kOpeningSoftEvents = 7;
inline constexpr int kOpeningSetEnemies = 4;
inline constexpr int kOpeningSetLimit = 2;

std::vector<fixtures::EtbSetSpec> OpeningSets();
fixtures::Bytes OpeningRoomPack();
std::vector<cGameFile> DemoOpeningFiles();

} // namespace demodata
