#pragma once
// em00d0's packs, laid out as the object file manager finds them under
// data/: "em/em00d0.dat", a box body on bones 0-13 (1, 4 and 5 carry its
// segments, 13 the weapon) with its effect bank and the motions it plays
// of the three-faced set (em0300_000 idle, 010 core, 108 the platform
// break, 200 the ride with flag 30 over frames 5-8, 201 the finisher with
// flag 6 over frames 20-22) and the player's motions of its grabs;
// "em/em00d1.dat", a segment box on bones 0, 1 and 25 with kinds 000,
// 001, 010, 200, 201, 208; "em/em00d2.dat", an arm on bones 0-2 and 45-50
// (the tip on 50, its damage capsule 49-50) with its kinds (100: a kind-1
// window on bone 50 over frames kEm0300StrikeFrom-kEm0300StrikeTo and
// flag 2 over its last ten frames); "em/em00d3.dat", a side piece on
// bones 0, 53, 54 and 61 (102: flag 3 throughout, a kind-2 window on 53;
// 107: flag 6 over frames 20-24); "em/em00d5.dat", the tip on bones 0 and
// 1 with its poses 001-003 and strike 010. Its texture is a copper brown
// (kEm00d0Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm00d0PackPath[] = "data/em/em00d0.dat";
inline constexpr char kEm00d1PackPath[] = "data/em/em00d1.dat";
inline constexpr char kEm00d2PackPath[] = "data/em/em00d2.dat";
inline constexpr char kEm00d3PackPath[] = "data/em/em00d3.dat";
inline constexpr char kEm00d5PackPath[] = "data/em/em00d5.dat";
inline constexpr std::uint32_t kEm00d0Argb = 0xFFB0643Cu;
// The part attacks' length in frames.
inline constexpr int kEm00d0AttackFrames = 40;

fixtures::Bytes Em00d0Pack();
fixtures::Bytes Em00d1Pack();
fixtures::Bytes Em00d2Pack();
fixtures::Bytes Em00d3Pack();
fixtures::Bytes Em00d5Pack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm00d0Set holds one em00d0 40
// units ahead of the player's start; the settings file
// ("demo-em00d0-settings.txt") arms that set alone.
inline constexpr int kEm00d0Set = 23;
inline constexpr char kEm00d0SettingsName[] = "demo-em00d0-settings.txt";
inline constexpr float kEm00d0At[3] = {0.0f, 0.0f, 40.0f};
fixtures::EtbSetSpec Em00d0Set();
std::string Em00d0SettingsText();
// Its packs and the settings file.
std::vector<cGameFile> DemoEm00d0Files();

// em00e0's pack "em/em00e0.dat": the long body at its own scale on bones
// 0-22, 90-93 (its weapons), 96, 97 and 139-143 (139 the face piece and
// the damage sphere), 22 box meshes (17-21 the damage phases' groups), its
// effect bank, the motions em0400_500 (opening), 502 (idle), 503-508 (the
// attacks, recoil and stagger: a kind-1 window on bone 139 over frames
// kEm0300StrikeFrom-kEm0300StrikeTo; 505 flag 6 over frames 20-24), 00c,
// 207, 208, with their sequences "em00e0_NNN_0/1.seq".
inline constexpr char kEm00e0PackPath[] = "data/em/em00e0.dat";
inline constexpr std::uint32_t kEm00e0Argb = 0xFF6B8E4Eu;
// Its expression moves the head bone 17 along its x.
inline constexpr int kEm00e0ExpressionBone = 17;
inline constexpr float kEm00e0ExpressionX = 0.25f;
fixtures::Bytes Em00e0Pack();
// Set kEm00e0Set of room 0x191 holds one em00e0 40 units ahead of the
// player's start ("demo-em00e0-settings.txt" arms it alone).
inline constexpr int kEm00e0Set = 24;
inline constexpr char kEm00e0SettingsName[] = "demo-em00e0-settings.txt";
fixtures::EtbSetSpec Em00e0Set();

} // namespace demodata
