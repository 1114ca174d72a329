#pragma once
// The ground strike folder (demodata --ground-strike <folder>, written over
// a demo folder; scripts/run --demo ground-strike): the family pack
// "em000e.dat" with a soldier's action-24 motion (0x069, its release on
// flag 6 over frames 10-20), which the shared pack leaves out so that no
// other demo's soldier plays it, and a settings file that starts the
// battle room as --demo battle does and puts the first soldier in action
// 24 at kGroundStrikeFrame ("[DEV_OBJ_ACTION]"). At its release the soldier
// drops et001b under the player: a teal warning for 60 frames, then the
// strike where the player stood ("[et001b] strike at ...").

#include "demodata/DemoRooms.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kGroundStrikeSettingsName[] = "demo-ground-strike-settings.txt";
inline constexpr int kGroundStrikeFrame = 200;
inline constexpr int kGroundStrikeMotion = 0x069;

fixtures::Bytes GroundStrikeFamilyPack();
std::string GroundStrikeSettingsText();
std::vector<cGameFile> DemoGroundStrikeFiles();

} // namespace demodata
