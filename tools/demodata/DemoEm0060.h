#pragma once
// The em0060's pack, laid out as the object file manager finds it under
// data/: "em/em0060.dat", a box figure on bones 0, 4, 5, 14 and 65-67 with
// meshes 0-7 (mesh n on the bone of its row), a texture, "em0060.eff",
// the cue table "em0060" and the motions (member names in hex) of its
// hover and relocation (000-006, 020-023) with the sequences of the
// appearance (bit 8: no hits over its first frames) and the vanish (bit 8
// throughout, bit 7: hidden over its last frames), the flinches and falls (050-055, 060, 072),
// and its attacks: the strike 103 (windows of kinds 0 and 1, over frames
// kEm0060StrikeFrom to kEm0060StrikeTo), the combo 106 (kind 2), the strike 107 (kind 1), the volley
// 100, the burst 101 and the barrage 109 (their bit-6 windows fire). Its
// texture is a solid teal (kEm0060Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0060PackPath[] = "data/em/em0060.dat";
inline constexpr int kEm0060Meshes = 8;
inline constexpr std::uint32_t kEm0060Argb = 0xFF20B0A0u;
// The motions' lengths in frames.
inline constexpr int kEm0060AppearFrames = 30, kEm0060VanishFrames = 20;
inline constexpr int kEm0060StrikeFrom = 2, kEm0060StrikeTo = 20;

// The model alone, with the bones of these ids (fewer for tests).
fixtures::Bytes Em0060Model(const std::vector<int>& boneIds = {0, 4, 5, 14, 65, 66, 67});
fixtures::Bytes Em0060PackWith(fixtures::Bytes model);
fixtures::Bytes Em0060Pack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm0060Set holds one em0060 at
// the room's far end, more than 30 units from the player's start, so that
// after its first idle it vanishes and comes back near the player. The
// settings file ("demo-em0060-settings.txt") arms that set alone.
inline constexpr int kEm0060Set = 9;
inline constexpr char kEm0060SettingsName[] = "demo-em0060-settings.txt";
inline constexpr float kEm0060At[3] = {-18.0f, 0.0f, 40.0f};
fixtures::EtbSetSpec Em0060Set();
std::string Em0060SettingsText();
std::vector<cGameFile> DemoEm0060Files();

} // namespace demodata
