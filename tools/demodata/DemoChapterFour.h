#pragma once
// Chapter 4's fixture game folder (demodata --chapter4 <folder>): room
// 0x200's pack ("data/st2/r200.dat") with the bridge boss area (scene flag
// 17) as a tall cylinder round the origin, where the player stands, and
// restart points 10 and 14; a settings file that starts area 0x200 at
// phase 8 (the tower entrance, the wall walk next) and one at phase 15 (before the bridge) whose
// walk lifts the player, so that the ride fails; the packs of the
// collapsing structure gm0141 (entry 43, bones 0-10, motions 001, 002 and
// 040) and the collapsing floor gm0142 (entry 44, bones 0-16, meshes
// "N00"-"N16"), each with a small collision file.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kChapterFourRoom = 0x200;
inline constexpr char kChapterFourRoomPath[] = "data/st2/r200.dat";
inline constexpr char kChapterFourSettingsName[] = "chapter4-settings.txt";
inline constexpr char kChapterFourRideSettingsName[] = "chapter4-ride-settings.txt";
inline constexpr char kChapterFourStructurePath[] = "data/gm/gm0141.dat";
inline constexpr char kChapterFourFloorPath[] = "data/gm/gm0142.dat";
inline constexpr std::uint32_t kChapterFourStructureId = 0x50141, kChapterFourFloorId = 0x50142;

fixtures::Bytes ChapterFourRoomPack();
std::vector<cGameFile> DemoChapterFourFiles();

} // namespace demodata
