#pragma once
// The boss attack object's demo: its settings file
// ("demo-et0003-settings.txt") starts in the battle room 0x190 and makes
// an et0003 in front of the player every 120 frames ("[DEV_ET0003]"),
// taking the variants in turn: the mortar bomb 8 (with its landing marker
// 9) and the beam 49 (an et0001 line).

#include "demodata/DemoRooms.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEt0003SettingsName[] = "demo-et0003-settings.txt";
inline constexpr int kEt0003DemoVariants[] = {8, 49};

std::string Et0003SettingsText();
std::vector<cGameFile> DemoEt0003Files();

} // namespace demodata
