#pragma once
// The settings file of the demo room with foot weapon code 8
// ("demo-kick8-settings.txt"): the first room of stage 1, with no soldier
// to stop a long run, and the skates on the foot of weapon set 0.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr char kKick8SettingsName[] = "demo-kick8-settings.txt";

std::vector<cGameFile> DemoKick8Files();

} // namespace demodata
