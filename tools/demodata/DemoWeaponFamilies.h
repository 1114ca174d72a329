#pragma once
// The enemy weapon families in the demo: the breakable shield
// ("data/wp/wp010a.dat": fifteen plates on bone 0 of a 13-bone model, the
// four that break off meshes 4, 7, 13 and 14; its three motions and its
// bank), the linked throwing pair ("data/wp/wp0126.dat" and
// "data/wp/wp0127.dat": two boxes each), its pack holder
// ("data/wp/wp0162.dat": the pieces' idle motions and the bank 0x30126),
// the em0040 family pack ("data/em/em004f.dat": the pieces' flight, pin
// and rest motions) and the holder em0040 ("data/em/em0040.dat": the demo
// figure with bone 12 at its middle).
//
// Room 0x191 of stage 1 ("data/st1/r191.dat"): the battle room's floor,
// walls and area with one em0000 carrying the shield (spawn word C bit
// 0x8000) just ahead of the player, and a second set of one em0040 ahead
// on the left, facing +x, which carries the wp0126 pair on bone 12 and
// throws it across the view now and then. Its settings file
// ("demo-families-settings.txt") starts there with a soldier of many hit
// points that strikes nobody and a scripted pad of held whip strikes that
// take the shield's parts one by one and break it.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kFamiliesRoom = 0x191;
inline constexpr char kFamiliesRoomPath[] = "data/st1/r191.dat";
inline constexpr char kFamiliesSettingsName[] = "demo-families-settings.txt";
inline constexpr char kShieldPackPath[] = "data/wp/wp010a.dat";
inline constexpr char kPairFirstPackPath[] = "data/wp/wp0126.dat";
inline constexpr char kPairSecondPackPath[] = "data/wp/wp0127.dat";
inline constexpr char kPairHolderPackPath[] = "data/wp/wp0162.dat";
inline constexpr char kPairFamilyPackPath[] = "data/em/em004f.dat";
inline constexpr char kPairCarrierPackPath[] = "data/em/em0040.dat";
inline constexpr std::uint32_t kShieldSpawnBit = 0x8000;
inline constexpr std::uint32_t kPairCarrierId = 0x20040;
inline constexpr int kShieldBones = 13;
inline constexpr int kShieldMeshes = 15;
// The carrier starts fighting where it stands (start type 6) and has no
// hand weapons (spawn word C 0x400): it carries the pair instead.
inline constexpr std::uint8_t kPairCarrierStart = 6;
inline constexpr std::uint32_t kPairCarrierNoWeapons = 0x400;
// The carrier's set (one entry), where it stands (ahead of the player on
// its left, in the camera's view, 8 to 15 units off: there the em0040
// approaches, and without the approach's motion in the pack keeps its
// place; farther off it would jump in) and its facing (in steps of 2
// degrees: +x, across the view behind the soldier).
inline constexpr int kPairCarrierSet = 2;
inline constexpr float kPairCarrierAt[3] = {-7.0f, 0.0f, 11.5f};
inline constexpr std::int8_t kPairCarrierYaw = 45;
// Where the soldier enters (just ahead of the player, facing it), its hit
// points, and the pad: with the whip in hand (code 3), the hand button held
// from the first frame for a while, again every stride. Each held strike
// catches the soldier and pulls it in (200 damage, the shield's too). Nine
// catches only: the tenth unlocks the whip's achievement, whose notice
// pauses the game until it is answered, and the pad does not answer it.
// Short taps follow, plain strikes that take the shield's other parts and
// break it.
inline constexpr float kFamiliesSoldierAt[3] = {0.0f, 0.0f, 3.0f};
inline constexpr int kFamiliesSoldierHp = 20000;
inline constexpr char kFamiliesHandWeapon[] = "WHIP";
inline constexpr int kFamiliesPresses = 18;
inline constexpr int kFamiliesFirstPress = 60;
inline constexpr int kFamiliesPressFrames = 20;
inline constexpr int kFamiliesPressStride = 40;
inline constexpr int kFamiliesTaps = 45;
inline constexpr int kFamiliesTapFrames = 4;
inline constexpr int kFamiliesTapStride = 24;
inline constexpr unsigned kFamiliesHandBit = 0x80;

fixtures::Bytes ShieldPack();
fixtures::Bytes PairPiecePack(bool second);
fixtures::Bytes PairHolderPack();
fixtures::Bytes PairFamilyPack();
fixtures::Bytes PairCarrierPack();
fixtures::Bytes FamiliesRoomPack();
std::string FamiliesSettingsText();
std::vector<cGameFile> DemoWeaponFamilyFiles();

} // namespace demodata
