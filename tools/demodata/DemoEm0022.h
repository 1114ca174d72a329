#pragma once
// The great serpent's pack "em/em0022.dat": the serpent's 33-bone box
// figure as "em0022.wmb" (each box scaled 20 by the body), a texture of
// kEm0022Argb, the effect bank "em0020.eff" and the family's motions under
// em0020 names: the opening pose 12d, the opening 41c, the main loop 41a
// with its sequence (flag 2, a volley, at kEm0022VolleyFrame; flag 4, the
// body's boxes off, from frame 100 to 140; one window on the head), the
// overlays 110 and 111, the shot layer 112 and the collapse 11f.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0022PackPath[] = "data/em/em0022.dat";
inline constexpr std::uint32_t kEm0022Argb = 0xFF7040C0u;
inline constexpr int kEm0022OpeningFrames = 30;
inline constexpr int kEm0022LoopFrames = 200;
inline constexpr int kEm0022VolleyFrame = 20;
inline constexpr int kEm0022ShotLayerFrames = 60;
// The model with the bones of ids below `boneCount` (fewer for tests).
fixtures::Bytes Em0022Model(int boneCount = 33);
fixtures::Bytes Em0022PackWith(fixtures::Bytes model, bool motions = true);
fixtures::Bytes Em0022Pack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm0022Set holds one em0022 at
// kEm0022At facing the start; "demo-em0022-settings.txt" arms it alone.
inline constexpr int kEm0022Set = 27;
inline constexpr char kEm0022SettingsName[] = "demo-em0022-settings.txt";
inline constexpr float kEm0022At[3] = {0.0f, 0.0f, 60.0f};
fixtures::EtbSetSpec Em0022Set();
std::string Em0022SettingsText();
// Its pack and the settings file.
std::vector<cGameFile> DemoEm0022Files();

} // namespace demodata
