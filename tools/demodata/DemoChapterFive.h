#pragma once
// Chapter 5's fixture game folder (demodata --chapter5 <folder>): room
// 0x210's pack ("data/st2/r210.dat") with the scene flag area of key 31 (the
// boss area) round the origin, where the player stands, and restart point
// 16; and a settings file that starts area 0x210 at phase 14 (the airport
// before the wind boss).

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kChapterFiveRoom = 0x210;
inline constexpr char kChapterFiveRoomPath[] = "data/st2/r210.dat";
inline constexpr char kChapterFiveSettingsName[] = "chapter5-settings.txt";

fixtures::Bytes ChapterFiveRoomPack();
std::vector<cGameFile> DemoChapterFiveFiles();

} // namespace demodata
