#pragma once
// The online ranking browser's six layouts for the demo: "result500.idd"
// with the header (scene 0: a title bar over kDemoRankHeader, parts 100
// and 101), the option marker (20), the row list (10: slot parts 1-9, slot
// 1 the first visible row, kDemoRankRowStep apart), the row (5: part 1 the
// root the slot moves, the rank's six digits 8-13 tinted kDemoRankTint
// over kDemoRankDigits of the row, the time's digits 14-21, the rest as
// specks), the list's cursor (101) and the empty notice (15);
// "result501.idd", "result502.idd" and "result503.idd" with a speck each;
// "result800.idd" with the total detail (15) and "result801.idd" with the
// chapter detail (12) and the loading marker (20).

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"

#include <cstdint>
#include <vector>

namespace demodata {

// 1280 x 720, top left origin.
inline constexpr cDemoScreenRect kDemoRankHeader = {140.0f, 40.0f, 1140.0f, 90.0f};
// The first visible row's rank digits; row n lies n x kDemoRankRowStep lower.
inline constexpr cDemoScreenRect kDemoRankDigits = {180.0f, 130.0f, 432.0f, 190.0f};
inline constexpr float kDemoRankRowStep = 64.0f;
inline constexpr std::uint32_t kDemoRankTint = 0x30C0FFu;

std::vector<cGameFile> DemoRankingLayouts();

} // namespace demodata
