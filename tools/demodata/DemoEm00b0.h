#pragma once
// The em00b0's pack, laid out as the object file manager finds it under
// data/: "em/em00b0.dat", a box creature on the bones its volumes and parts
// read (0-4, 15-17 the limbs, 28-37 the tail, 42 em00b1's, 43 the
// weapon's; 50-55 the three cloths' chains), a texture, "em00b0.eff", the
// three cloths ("em0100_0_0.clp" .. "em0100_0_2.clp", two links each)
// and the em0100_NNN motions its set-ups and actions reach (no
// sequences); and the packs of its five parts. Its texture is a solid
// violet (kEm00b0Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm00b0PackPath[] = "data/em/em00b0.dat";
inline constexpr std::uint32_t kEm00b0Argb = 0xFF8040C0u;

fixtures::Bytes Em00b0Pack();
// The same pack with more members (a test's expression file, say).
fixtures::Bytes Em00b0PackWith(std::vector<fixtures::DatMember> extra);
// The pack of part n (1-5: "em00b1.dat" .. "em00b5.dat"): a box on bone 0
// of the bones 0, 1, 3, 5 and 8, and its motions (em00b2's pack holds em00b2's and em00b3's
// em0102_NNN; em00b5 has none).
fixtures::Bytes Em00b0PartPack(int n);

// In room 0x191 (DemoWeaponFamilies.h) set kEm00b0Set holds one em00b0
// (start mode 0: it descends) 6 units up, 16 from the player's start; the
// settings file ("demo-em00b0-settings.txt") arms that set alone.
inline constexpr int kEm00b0Set = 13;
inline constexpr char kEm00b0SettingsName[] = "demo-em00b0-settings.txt";
inline constexpr float kEm00b0At[3] = {0.0f, 6.0f, 16.0f};
fixtures::EtbSetSpec Em00b0Set();
std::string Em00b0SettingsText();
// Its pack, its parts' packs and the settings file.
std::vector<cGameFile> DemoEm00b0Files();

} // namespace demodata
