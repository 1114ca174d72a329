#pragma once
// The settings file of the demo's battle room with hand weapon code 18
// ("demo-code18-settings.txt"): the battle room's start keys, code 18 in
// weapon set 0 and techniques 8, 10, 11 and 12 owned (the probe strike, the
// lunge string, the guard burst and the foot technique); and
// "demo-code18-actions-settings.txt", the same with the soldiers' strikes
// held and 218, 219, 221, 230 and 232, which no input starts, started by
// "[DEV_ACTIONS]" 80 frames apart.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr char kCode18SettingsName[] = "demo-code18-settings.txt";
inline constexpr char kCode18ActionsSettingsName[] = "demo-code18-actions-settings.txt";
inline constexpr char kCode18UnreachedActions[] = "120 218 0, 200 219 0, 280 221 0, 360 230 0, 440 232 0";

std::vector<cGameFile> DemoCode18Files();

} // namespace demodata
