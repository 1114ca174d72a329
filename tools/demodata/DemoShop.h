#pragma once
// The shop's fixture game folder (demodata --shop <folder>, after --game):
// room 0xf00's pack ("data/stf/rf00.dat") on the battle room's floor, with
// no events, and a settings file that starts the game in the shop with
// money to pay and a scripted menu: item 3 bought, then a trial of
// technique 18; a settings file that starts in the chapter menu; and the
// room's text file ("subscrf00.mes": the offer
// panel's descriptions at their message indices).

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kShopRoom = 0xf00;
inline constexpr char kShopRoomPath[] = "data/stf/rf00.dat";
inline constexpr char kShopSettingsName[] = "shop-settings.txt";
// The chapter menu room's extended menu, from which SHOP leads to room 0xf00
// by keys ("scripts/run --demo shop-menu").
inline constexpr char kShopMenuSettingsName[] = "demo-shop-menu-settings.txt";
inline constexpr char kShopMessPath[] = "data/mess/jp/subscrf00.mes";

fixtures::Bytes ShopRoomPack();
fixtures::Bytes DemoShopMes();
std::vector<cGameFile> DemoShopFiles();

} // namespace demodata
