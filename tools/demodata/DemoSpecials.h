#pragma once
// The player's special props in the battle room: the packs of et0062, et0063
// and et0064 ("data/et/et006N.dat": a model of two halves, boxes of one
// colour each that no other demo model shows, on bones the props' fade
// reads, and an effect bank), the props' kinds in the player's pack (one
// motion table: et0062's kind 4 "et0062_001.mot" with "_001_0.seq", et0063's
// kind 0 "et0063_001.mot" with "_001_0.seq", et0064's strike 0
// "et0064_000.mot" with two attack windows, of types 9 and 0), and the
// settings file "demo-specials-settings.txt": the battle room, the props'
// packs preloaded, a full gauge and "[DEV_SPECIALS]", which fires the
// player's kinds 3, 6 and 20 (one prop of each) at the nearest soldier in
// turn.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kSpecialsSettingsName[] = "demo-specials-settings.txt";
// The player's kinds the key fires, in turn, and the props they start.
inline constexpr int kSpecialsKinds[] = {3, 6, 20};
inline constexpr std::uint32_t kSpecialsPropIds[] = {0x60062, 0x60063, 0x60064};
// Frames between the key's specials (its own stride is 120).
inline constexpr int kSpecialsStride = 120;
// The props' colours (opaque): a magenta, a cyan and a lime.
inline constexpr std::uint32_t kSpecialsArgb[] = {0xFFF028E8u, 0xFF20E8F0u, 0xFF90F020u};
inline constexpr float kSpecialsHalf = 0.45f;
// The props' motions: long enough to be seen, then the fade.
inline constexpr int kSpecialsMotionFrames = 60;
// The attack windows of the motions (frames), on bone 1 (radius 1).
inline constexpr float kSpecialsWindowFrom = 6.0f, kSpecialsWindowTo = 30.0f;

// The members the props' kinds add to "pl0010.dat".
std::vector<fixtures::DatMember> SpecialsPlayerMembers();
// The pack of one prop (0x60062, 0x60063 or 0x60064).
fixtures::Bytes SpecialsPropPack(std::uint32_t id);
std::string SpecialsSettingsText();
std::vector<cGameFile> DemoSpecialsFiles();

} // namespace demodata
