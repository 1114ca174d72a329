#pragma once
// The demo's screen timelines: "data/hudtl.dat" with "core000.htl", one
// track that shows the demo banner (element 0x201) over frames 0-120 and
// ends there ("[DEV_SCREEN] 0" opens it); and the pause menu's timelines
// (DemoPauseScreens).

#include "demodata/DemoRooms.h"
#include "fixtures/HtlWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kScreenPackPath[] = "data/hudtl.dat";
inline constexpr std::uint32_t kDemoScreenId = 0x0;
inline constexpr std::uint32_t kDemoScreenElement = 0x201;
inline constexpr int kDemoScreenFrames = 120;

fixtures::HtlSpec DemoCore000Timeline();
std::vector<cGameFile> DemoScreenFiles();

} // namespace demodata
