#pragma once
// The soldiers' shots: a gunner in room 0x191 (DemoWeaponFamilies.h), set
// kBattleShotsSet, one em0000 of variant 2 (type 2: the wp0103 gun on its
// arm) fighting where it stands (entry kind 6) ahead of the player, facing
// it, with its gun ("data/wp/wp0103.dat": a barrel of two boxes, its bank
// and motions). Out of its strike reach and within its shot range, it
// fires the shot et0002 at the player now and then; the shots fly with
// their trails and burst on the player.
//
// Its settings file ("demo-battle-shots-settings.txt") starts there with
// only that set armed, the parry accessory worn and a scripted pad that
// flicks the stick toward the gunner every kBattleShotsFlickStride frames
// from kBattleShotsFirstFlick (after the first shot has burst on the
// player, before the second arrives): a shot that meets the player inside
// a flick's window is parried and flies back at the gunner. The gunner has many hit points, so the fight
// goes on.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kBattleShotsSet = 50;
inline constexpr char kBattleShotsSettingsName[] = "demo-battle-shots-settings.txt";
inline constexpr char kGunPackPath[] = "data/wp/wp0103.dat";
inline constexpr std::uint32_t kGunId = 0x30103;
inline constexpr std::uint8_t kBattleShotsVariant = 2;
// Where the gunner stands: ahead of the player, farther than its strikes
// reach and nearer than its shots' 20.
inline constexpr float kBattleShotsAt[3] = {0.0f, 0.0f, 9.0f};
inline constexpr int kBattleShotsHp = 20000;
// Spawn word C: no secondary weapon (the arm weapon stays).
inline constexpr std::uint32_t kBattleShotsNoSecondary = 0x80;
// The parry accessory and the pad's flicks (the stick full ahead).
inline constexpr int kParryAccessory = 8;
inline constexpr int kBattleShotsFirstFlick = 760;
inline constexpr int kBattleShotsFlickFrames = 1;
inline constexpr int kBattleShotsFlickStride = 9;
inline constexpr int kBattleShotsFlicks = 20;

fixtures::EtbSetSpec BattleShotsSet();
fixtures::Bytes GunPack();
std::string BattleShotsSettingsText();
std::vector<cGameFile> DemoBattleShotsFiles();

} // namespace demodata
