#pragma once
// The game over's continue flow for the demo: "result400.idd" with the
// continue screen (scene 0: a checker panel, part 1, over
// kDemoContinuePanel; its two items, parts 20 and 21, below it, part 30
// the first one's place, where the screen moves it; the markers' places
// 60-64 above it, parts 22 and 100 as specks) and the
// marker (scene 1: part 1, a checker square); "result401.idd", the game
// over room's second layout, a speck; in "core.idd" the quit
// screen (scene 9: a checker panel over kDemoQuitPanel) and the item
// screen (scene 61: a panel over kDemoItemPanel, its items 10 and 11).

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"
#include "fixtures/IddWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

// 1280 x 720, top left origin.
inline constexpr cDemoScreenRect kDemoContinuePanel = {340.0f, 200.0f, 940.0f, 320.0f};
inline constexpr cDemoScreenRect kDemoContinueFirstItem = {400.0f, 340.0f, 620.0f, 380.0f};
inline constexpr cDemoScreenRect kDemoContinueSecondItem = {660.0f, 340.0f, 880.0f, 380.0f};
inline constexpr cDemoScreenRect kDemoQuitPanel = {440.0f, 440.0f, 840.0f, 520.0f};
inline constexpr cDemoScreenRect kDemoItemPanel = {440.0f, 560.0f, 840.0f, 640.0f};

std::vector<cGameFile> DemoGameOverLayouts();
void AddDemoGameOverScenes(fixtures::IddSpec& coreSpec, std::uint16_t pattern);

} // namespace demodata
