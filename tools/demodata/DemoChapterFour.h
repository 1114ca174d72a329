#pragma once
// Chapter 4's fixture game folder (demodata --chapter4 <folder>): room
// 0x200's pack ("data/st2/r200.dat") with the bridge boss area (scene flag
// 17) as a tall cylinder round the origin, where the player stands, and
// restart points 10 and 14; a settings file that starts area 0x200 at
// phase 8 (the tower entrance, the wall walk next) and one at phase 15 (before the bridge) whose
// walk lifts the player, so that the ride fails.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kChapterFourRoom = 0x200;
inline constexpr char kChapterFourRoomPath[] = "data/st2/r200.dat";
inline constexpr char kChapterFourSettingsName[] = "chapter4-settings.txt";
inline constexpr char kChapterFourRideSettingsName[] = "chapter4-ride-settings.txt";

fixtures::Bytes ChapterFourRoomPack();
std::vector<cGameFile> DemoChapterFourFiles();

} // namespace demodata
