#pragma once
// The settings file of the demo's battle room with hand weapon code 18
// ("demo-code18-settings.txt"): the battle room's start keys, code 18 in
// weapon set 0 and techniques 8, 10, 11 and 12 owned (the probe strike, the
// lunge string, the guard burst and the foot technique).

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr char kCode18SettingsName[] = "demo-code18-settings.txt";

std::vector<cGameFile> DemoCode18Files();

} // namespace demodata
