#pragma once
// The prologue's fixture game folder (demodata --prologue <folder>, written
// over the demo game folder): room 0x1c0 ("data/st1/r1c0.dat") on a floor,
// with enemy set 0 (one em0000 of variant 1 beside the player's start, the
// punch battle's foe) and the scene flag area 1 round the start (the area
// event's volume); and two settings files that start the room at phase 0:
// "prologue-settings.txt" on the hardest difficulty (a first play: the
// strike drill runs) and "prologue-leave-settings.txt" on the normal one
// (the tutorials are skipped; the foe is felled by a development hit, so
// the room walks on to its leave and room 0x1b0 entry 1). In the first the
// foe strikes nobody and the scripted pad walks the strike tutorial's
// pages: five hand presses finish the hand string on page 0, the menu
// button closes it, three kicks finish the foot string on page 1, and the
// menu button closes page 2 after its 240 frames.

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
// The scripted pad of the strike tutorial (frames of play): the string's
// presses a stride apart, each page's close well after its prompt.
inline constexpr int kPrologueHandFrom = 100;
inline constexpr int kPrologueFootFrom = 600;
inline constexpr int kProloguePressStride = 14;
inline constexpr int kPrologueHandPresses = 5;
inline constexpr int kPrologueFootPresses = 3;
inline constexpr int kPrologueCloseFrames[2] = {400, 1100};
inline constexpr unsigned kPrologueHandBit = 0x80;
inline constexpr unsigned kPrologueFootBit = 0x20;
inline constexpr unsigned kPrologueMenuBit = 0x200;

fixtures::Bytes PrologueRoomPack();
std::string PrologueSettingsText(int phase, bool felled);
// The strike tutorial's keys of the first settings file.
std::string PrologueTutorialPadText();
std::vector<cGameFile> DemoPrologueFiles();

} // namespace demodata
