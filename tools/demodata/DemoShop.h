#pragma once
// The shop's fixture game folder (demodata --shop <folder>, after --game):
// room 0xf00's pack ("data/stf/rf00.dat") on the battle room's floor, with
// no events, and a settings file that starts the game in the shop with
// money to pay and a scripted menu: item 3 bought, then a trial of
// technique 18.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kShopRoom = 0xf00;
inline constexpr char kShopRoomPath[] = "data/stf/rf00.dat";
inline constexpr char kShopSettingsName[] = "shop-settings.txt";

fixtures::Bytes ShopRoomPack();
std::vector<cGameFile> DemoShopFiles();

} // namespace demodata
