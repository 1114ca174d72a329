#pragma once
// The difficulty screen's layout for the demo: element 0x00101010, scene 10
// of "core.idd" (a checker panel over kDemoDifficultyPanel; its left and
// right arrows, parts 100 and 101, checker squares beside the panel's
// sides), on track 1 of the screen's timeline "core101".

#include "demodata/DemoShopScreens.h"
#include "fixtures/DatWriter.h"
#include "fixtures/IddWriter.h"

#include <cstdint>

namespace demodata {

inline constexpr std::uint32_t kDemoDifficultyElement = 0x00101010u;
// 1280 x 720, top left origin: below the title's attract picture and prompt.
inline constexpr cDemoScreenRect kDemoDifficultyPanel = {440.0f, 600.0f, 840.0f, 690.0f};
inline constexpr cDemoScreenRect kDemoDifficultyLeftArrow = {360.0f, 615.0f, 420.0f, 675.0f};
inline constexpr cDemoScreenRect kDemoDifficultyRightArrow = {860.0f, 615.0f, 920.0f, 675.0f};

void AddDemoDifficultyScene(fixtures::IddSpec& spec, std::uint16_t pattern);
// "core101.htl" of "hudtl.dat".
fixtures::DatMember DemoDifficultyTimeline();

} // namespace demodata
