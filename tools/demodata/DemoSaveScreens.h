#pragma once
// The save and load screens' layout "save000.idd" for the demo: the prompt
// (scene 0), the title (1: parts 100, 101), the slot list (4: slot parts
// 1-7, slot 1 the first visible row, kDemoSaveRowStep apart) and the slot
// row (3): the slot number's digits
// (30, 31), the play time's six digits (110-160, tinted kDemoSaveTimeTint)
// over kDemoSaveTimeRect of the row, the chapter, marks, count and new parts
// as specks, and the empty placeholders 190 and 290 left of the time.

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"

#include <cstdint>
#include <vector>

namespace demodata {

// The first visible row's play time (1280 x 720, top left origin); row n
// below it lies n x kDemoSaveRowStep lower.
inline constexpr cDemoScreenRect kDemoSaveTimeRect = {740.0f, 142.0f, 912.0f, 178.0f};
inline constexpr float kDemoSaveRowStep = 95.0f;
// The play time digits' colour (the digit strip's white times it).
inline constexpr std::uint32_t kDemoSaveTimeTint = 0xFF30FFu;

std::vector<cGameFile> DemoSaveLayouts();

} // namespace demodata
