#pragma once
// Chapter 9's fixture game folder (demodata --chapter9 <folder>): room
// 0x310's pack ("data/st3/r310.dat") with the scene flag areas 2 (the jump
// pads before the ship foe) and 25 (the ship's deck) round the phase's start
// point, the saved balls gm0055 80 and 81 placed beside it (their pack
// "data/gm/gm0055.dat"), the great ball gm030b parked as entry 31 with
// the stairs target gm0354 as entry 36 ("data/gm/gm030b.dat",
// "data/gm/gm0354.dat") and restart points 11 and 12; and a settings file
// that starts area 0x310 at phase 9 (every treasure box of the bazaar open)
// and sends command 6 (the ball's intro) at frame 120.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kChapterNineRoom = 0x310;
inline constexpr char kChapterNineRoomPath[] = "data/st3/r310.dat";
inline constexpr char kChapterNineBallPath[] = "data/gm/gm0055.dat";
inline constexpr char kChapterNineGiantPath[] = "data/gm/gm030b.dat";
inline constexpr char kChapterNineTargetPath[] = "data/gm/gm0354.dat";
inline constexpr char kChapterNineSettingsName[] = "chapter9-settings.txt";

fixtures::Bytes ChapterNineRoomPack();
fixtures::Bytes ChapterNineGiantPack();
fixtures::Bytes ChapterNineTargetPack();
std::vector<cGameFile> DemoChapterNineFiles();

} // namespace demodata
