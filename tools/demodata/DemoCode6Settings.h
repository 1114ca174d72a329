#pragma once
// The battle room with hand and foot weapon code 6 ("demo-claw-settings.txt",
// `scripts/run --demo claw`): the battle settings without the paired catch,
// and "[WEP_A_HAND] CLOW", "[WEP_A_FOOT] CLOW".

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr char kClawSettingsName[] = "demo-claw-settings.txt";

std::vector<cGameFile> DemoCode6Files();

} // namespace demodata
