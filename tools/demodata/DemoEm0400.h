#pragma once
// em0400's packs, laid out as the object file manager finds them under
// data/: "em/em0400.dat", a box body on bone 0 with its bones 1-23 (the
// leg chains), 90-93 (the weapons'), 96, 97, 139 (the face) and 140-143
// (the pods'), a texture, "em0400.eff", the wait 000 (its root drifting), the walks 10d/10e
// (travelling kEm0400WalkTravel over their frames), the turns 10b/10c
// (turning a quarter turn), the ground attack 100 (a kind-1 window on bone
// 139 over frames kEm0400StrikeFrom to kEm0400StrikeTo), the extra loops
// 00c/00d/00e/20a, the small wait 502, the pose 900, the additive
// reactions 203-208, the burrowing's 005-008 and 201/202, the catches'
// 102/103/116 (flag 6), the layered attacks 126/128/11e/12a/113/114 (flag
// 3) with their layers, 10a, the shot 110 (flag 6), the throw 117 (second
// word kEm0400ThrowFlagsB), 131, 132, the reactions' 200, 209 (travelling
// 10) and 508, the wall stage's motions (30b, 009/00a, 118-122, 124/125,
// 12c-12e, 133-141, 210-212), the mount's 001-004, the ride's 30x and
// 410/411, the defeat's 400-402, each with its _0 and _1 sequences,
// on bones 99, 132-138, 200-209 and 211-217 besides; "em/em0404.dat", a
// pod box on bones 0 and 400 (the muzzle) with its idle 000 and its shots
// 016/017 (flag 6 over frames 20-22); "em/em0402.dat", a head box on the
// chain of bones 0-14 with its idle 009, 118, the strike 119 (a kind-1
// window on bone 14) and 11a; "em/em0403.dat", a face box with its idle
// and flinches named em0404_000, 102 and 103. Its texture is a rust brown
// (kEm0400Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0400PackPath[] = "data/em/em0400.dat";
// The body pack's expression: bone 97 a quarter unit along its x.
inline constexpr int kEm0400ExpressionBone = 97;
inline constexpr float kEm0400ExpressionX = 0.25f;
inline constexpr char kEm0401PackPath[] = "data/em/em0401.dat";
inline constexpr char kEm0402PackPath[] = "data/em/em0402.dat";
inline constexpr char kEm0403PackPath[] = "data/em/em0403.dat";
inline constexpr char kEm0404PackPath[] = "data/em/em0404.dat";
inline constexpr char kEm040ePackPath[] = "data/em/em040e.dat";
inline constexpr std::uint32_t kEm0400Argb = 0xFF8A4B2Au;
inline constexpr int kEm0400StrikeFrom = 15, kEm0400StrikeTo = 25;
inline constexpr int kEm0400AttackFrames = 40, kEm0400WalkFrames = 40;
inline constexpr float kEm0400WalkTravel = 20.0f;
// The dive, emerge and turn-and-sink's frames; the throw's second flag
// word (parts 0-9, the six bombs 10-15 and the homing volley 21) on its
// first strike frame.
inline constexpr int kEm0400DiveFrames = 20;
// The wall stage's looped motions (each plays twice).
inline constexpr int kEm0400WallLoopFrames = 15;
inline constexpr std::uint32_t kEm0400ThrowFlagsB = 0xffff0400u;

// The body's pack; without the pods' bones 139-143 when `parts` is false
// (tests of the missing bones).
fixtures::Bytes Em0400Pack(bool partBones = true);
fixtures::Bytes Em0402Pack();
fixtures::Bytes Em0403Pack();
fixtures::Bytes Em0404Pack();
// The thrown part em0401: a small box on bone 0.
fixtures::Bytes Em0401Pack();
// The arena objects' packs: em0406 (bones 0-5, its opening 000, circling
// 001 with a type-3 window on bone 5, closing 002), em040a (its three
// motions of kEm040aMotionFrames) and em040e (a hidden box).
inline constexpr int kEm0406CircleFrames = 40, kEm040aMotionFrames = 10;
fixtures::Bytes Em0406Pack();
fixtures::Bytes Em040aPack();
fixtures::Bytes Em040ePack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm0400Set holds one em0400 60
// units from the player's start, facing it; the settings file
// ("demo-em0400-settings.txt") arms that set alone.
inline constexpr int kEm0400Set = 20;
inline constexpr char kEm0400SettingsName[] = "demo-em0400-settings.txt";
inline constexpr float kEm0400At[3] = {0.0f, 0.0f, 60.0f};
fixtures::EtbSetSpec Em0400Set();
std::string Em0400SettingsText();
// The developer boss arena's settings: the same set alone with
// "[DEV_BOSS] 20400" and the first action (the ground attack 7, whose
// motion 100 carries the attack window); after it the boss waits and
// decides: it turns to the player, walks and strikes.
inline constexpr char kBossArenaEm0400SettingsName[] = "demo-bossarena-em0400-settings.txt";
inline constexpr int kBossArenaEm0400Action = 7;
std::string BossArenaEm0400SettingsText(int firstAction);
// Its packs and the settings files.
std::vector<cGameFile> DemoEm0400Files();

} // namespace demodata
