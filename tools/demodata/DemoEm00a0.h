#pragma once
// The walker em00a0's packs, laid out as the object file manager finds
// them under data/: "em/em00a0.dat", a box walker on the bones its volumes,
// weapons and arms read (0 the body, 1-9 the frame, 5 the launcher, 24 the
// arms', 32 the beam's, 33 the head, 34 the cannon, 36 and 37 the hatch
// doors), meshes 0-3 the body's damage groups and 4-15 the missiles in the
// tubes, a collision member, "em00a0.eff" and the motions its actions play
// with their sequences (one table of rows); and the packs of its arm
// (em00a1), missile (em00a2) and arm shot (em00a3). Its texture is a solid
// steel blue (kEm00a0Argb).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm00a0PackPath[] = "data/em/em00a0.dat";
inline constexpr std::uint32_t kEm00a0Argb = 0xFF4060A0u;
inline constexpr std::uint32_t kEm00a2Argb = 0xFFE0A020u;
// The beam's sequences hold the aim flag (3) from kEm00a0AimFrom and the
// scorch flag (6) from kEm00a0ScorchFrom to their end.
inline constexpr float kEm00a0AimFrom = 5.0f, kEm00a0ScorchFrom = 20.0f;
inline constexpr int kEm00a0BeamFrames = 60;

fixtures::Bytes Em00a0Pack();
// A pack without its collision member (the fuzz seeds and the tests).
fixtures::Bytes Em00a0PackWithoutCollision();
// "em00a1.dat", "em00a2.dat", "em00a3.dat".
fixtures::Bytes Em00a1Pack();
fixtures::Bytes Em00a2Pack();
fixtures::Bytes Em00a3Pack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm00a0Set holds one em00a0
// (startMode 0) 24 units ahead of the player's start, facing it; the
// settings file ("demo-em00a0-settings.txt") arms that set alone.
inline constexpr int kEm00a0Set = 14;
inline constexpr char kEm00a0SettingsName[] = "demo-em00a0-settings.txt";
inline constexpr float kEm00a0At[3] = {0.0f, 0.0f, 24.0f};
fixtures::EtbSetSpec Em00a0Set();
std::string Em00a0SettingsText();
// Its pack, its parts' packs and the settings file.
std::vector<cGameFile> DemoEm00a0Files();

} // namespace demodata
