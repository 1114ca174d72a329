#pragma once
// The title's achievement screens for the demo: the list (screen
// 0x60050000, timeline "subscr050": element 0x60050010, scene 10 of
// "subscr050.idd", a checker panel over kDemoAchievementList), its count
// panel outside a room (element 0x60039110, scene 110 of "subscr039.idd": a
// checker panel over kDemoAchievementCounts, its digit parts 10-25 as
// specks), the list's extra layout ("subscr075.idd", a speck) and the
// detail (0x60051000, "subscr051": element 0x60051010, scene 10 of
// "subscr051.idd": a checker panel over kDemoAchievementDetail, the
// picture 100, the unlocked mark 101 and the number's digits 10 and 11 as
// specks). The panels lie beside the title's attract picture.

#include "demodata/DemoRooms.h"
#include "demodata/DemoShopScreens.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kDemoAchievementListElement = 0x60050010u;
inline constexpr std::uint32_t kDemoAchievementDetailElement = 0x60051010u;
// 1280 x 720, top left origin.
inline constexpr cDemoScreenRect kDemoAchievementList = {20.0f, 20.0f, 220.0f, 700.0f};
inline constexpr cDemoScreenRect kDemoAchievementCounts = {1060.0f, 20.0f, 1260.0f, 140.0f};
inline constexpr cDemoScreenRect kDemoAchievementDetail = {1060.0f, 160.0f, 1260.0f, 700.0f};

std::vector<cGameFile> DemoAchievementLayouts();
// "subscr050.htl" and "subscr051.htl" of "hudtl.dat".
std::vector<fixtures::DatMember> DemoAchievementTimelines();

} // namespace demodata
