#pragma once
// Chapter 2's fixture game folder, written over the demo game folder
// (demodata --chapter2 <folder> after --game): area 0x120's pack
// ("data/st1/r120.dat") whose regions, both of the box room 0x12b, are
// round the origin and round the first battle's place, with enemy set 10
// (group 10) of one em1001 there; room 0x12b's pack ("data/st1/r12b.dat",
// floors at both places), the em1001 packs (the demo figure), and the
// settings that start area 0x120 at phase 0 on a fresh record and hit
// em1001 with a developer hit once play has run a while
// ("chapter2-settings.txt").

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kChapterTwoArea = 0x120;
inline constexpr char kChapterTwoAreaPath[] = "data/st1/r120.dat";
inline constexpr char kChapterTwoJaennePath[] = "data/em/em1001.dat";
inline constexpr char kChapterTwoJaenneFamilyPath[] = "data/em/em100e.dat";
inline constexpr char kChapterTwoSettingsName[] = "chapter2-settings.txt";
inline constexpr std::uint32_t kChapterTwoJaenneId = 0x21001;
inline constexpr int kChapterTwoSet = 10;
// Where room 0x120's first battle puts the player.
inline constexpr float kChapterTwoBattlePlace[3] = {-327.0f, -29.8f, 319.0f};
// The developer hit: from this frame of play on, once em1001 exists.
inline constexpr int kChapterTwoHitFrame = 600;
// Its damage: all of level 0's hit points.
inline constexpr int kChapterTwoHitDamage = 5000;

fixtures::Bytes ChapterTwoAreaPack();
fixtures::Bytes ChapterTwoBoxRoomPack();
std::string ChapterTwoSettingsText();
std::vector<cGameFile> DemoChapterTwoFiles();

} // namespace demodata
