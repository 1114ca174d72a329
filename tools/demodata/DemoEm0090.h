#pragma once
// The em0090's packs, laid out as the object file manager finds them under
// data/: "em/em0090.dat", a ring of 40 boxes (segment bone b bound to its
// mesh by em0090's segment table) around bone 0 with the core box (mesh
// 40) on bone 42, a texture, "em0090.eff", the cue table "em0090" and its
// motions (the drift 000, the entry 002, the stun 010-012 with sequence
// flag 0 set throughout, the attacks 050-091 with their layers 092/093,
// the finisher 100-104); and "em/em0091.dat" .. "em/em0095.dat", each a
// small box figure with its attack motions, whose sequences ("_0" and
// "_1") strike over frames kEm0090StrikeFrom to kEm0090StrikeTo. Every
// "_1" sequence also holds flag kEm0090HardFlag throughout.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0090PackPath[] = "data/em/em0090.dat";
inline constexpr int kEm0090Meshes = 41;
inline constexpr float kEm0090RingRadius = 4.0f, kEm0090RingHeight = 6.0f;
inline constexpr std::uint32_t kEm0090Argb = 0xFF6070A0u;
inline constexpr int kEm0090StrikeFrom = 10, kEm0090StrikeTo = 25;
inline constexpr int kEm0090HardFlag = 5;
// The companions' attack motions' length in frames.
inline constexpr int kEm0090AttackFrames = 40;

fixtures::Bytes Em0090Model();
fixtures::Bytes Em0090Pack();
// Companion n (1..5: em0091..em0095).
fixtures::Bytes Em0090CompanionPack(int n);
// "em0091.dat" .. "em0095.dat", the names of their packs.
std::string Em0090CompanionPackName(int n);

// In room 0x191 (DemoWeaponFamilies.h) set kEm0090Set holds one em0090 at
// 14 units from the player's start; the settings file
// ("demo-em0090-settings.txt") arms that set alone.
inline constexpr int kEm0090Set = 12;
inline constexpr char kEm0090SettingsName[] = "demo-em0090-settings.txt";
inline constexpr float kEm0090At[3] = {0.0f, 0.0f, 14.0f};
fixtures::EtbSetSpec Em0090Set();
std::string Em0090SettingsText();
std::vector<cGameFile> DemoEm0090Files();

} // namespace demodata
