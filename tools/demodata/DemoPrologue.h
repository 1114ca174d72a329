#pragma once
// The prologue's fixture game folder (demodata --prologue <folder>, written
// over the demo game folder): room 0x1c0 ("data/st1/r1c0.dat") on a floor,
// with enemy set 0 (one em0000 of variant 1 beside the player's start, the
// punch battle's foe) and the scene flag area 1 round the start (the area
// event's volume); and two settings files that start the room at phase 0:
// "prologue-settings.txt" on the hardest difficulty (a first play: the
// strike drill runs) and "prologue-leave-settings.txt" on the normal one
// (the tutorials are skipped; the foe is felled by a development hit, so
// the room walks on to its leave and room 0x1b0 entry 1).

#include "demodata/DemoRooms.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr int kPrologueRoom = 0x1c0;
inline constexpr char kPrologueRoomPath[] = "data/st1/r1c0.dat";
inline constexpr char kPrologueSettingsName[] = "prologue-settings.txt";
inline constexpr char kPrologueLeaveSettingsName[] = "prologue-leave-settings.txt";
// The foe's place, 3 units before the player's start at the origin.
inline constexpr float kPrologueFoeZ = 3.0f;
inline constexpr int kPrologueHitFrame = 240;

fixtures::Bytes PrologueRoomPack();
std::string PrologueSettingsText(int phase, bool felled);
std::vector<cGameFile> DemoPrologueFiles();

} // namespace demodata
