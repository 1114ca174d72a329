#pragma once
// The em00c0's packs, laid out as the object file manager finds them under
// data/: "em/em00c0.dat", a box giant on the bones its volumes and parts
// read, a texture, "em00c0.eff", the em0200_NNN motions its actions reach
// and the finisher's sequence (its flag windows 2, 4 and 6); and the packs
// of its limbs em00c1/em00c2 (a box on a 50-bone chain, their em0201 and
// em0202 motions), its turret em00c4 and its skin em00c5. Its texture is a
// solid teal (kEm00c0Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm00c0PackPath[] = "data/em/em00c0.dat";
inline constexpr std::uint32_t kEm00c0Argb = 0xFF20A0A0u;
// The finisher's sequence: flag 2 over frames 5-10, flag 6 over 12-14,
// flag 4 from frame 20 (its motion lasts 40 frames).
inline constexpr float kEm00c0FinisherEndFrame = 20.0f;

fixtures::Bytes Em00c0Pack();
// The pack of a part by id (0x200c1, 0x200c2, 0x200c4, 0x200c5), or empty.
fixtures::Bytes Em00c0PartPack(std::uint32_t id);
const char* Em00c0PartPackName(std::uint32_t id);

// In room 0x191 (DemoWeaponFamilies.h) set kEm00c0Set holds one em00c0
// (start mode 0: it chooses on its rail) 30 units ahead of the player's
// start; the settings file ("demo-em00c0-settings.txt") arms that set alone.
inline constexpr int kEm00c0Set = 15;
inline constexpr char kEm00c0SettingsName[] = "demo-em00c0-settings.txt";
inline constexpr float kEm00c0At[3] = {0.0f, 0.0f, 30.0f};
fixtures::EtbSetSpec Em00c0Set();
std::string Em00c0SettingsText();
// Its pack, its parts' packs and the settings file.
std::vector<cGameFile> DemoEm00c0Files();

} // namespace demodata
