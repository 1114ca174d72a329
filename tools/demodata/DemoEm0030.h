#pragma once
// The crawler's packs, laid out as the object file manager finds them
// under data/: "em/em0030.dat" (a low body of boxes on bones 0, 1, 6, 10
// and 11, meshes 0-6 (0 the body, 1 its intact shell, 2 the damaged shell,
// 3-6 the half pieces), a texture, "em0030.eff", the cue table "em0030",
// the motions its actions play with their sequences, the swings' windows
// of kind 1 on bone 1) and "wp/wp0200.dat" (a blade of two boxes).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kEm0030PackPath[] = "data/em/em0030.dat";
inline constexpr char kWp0200PackPath[] = "data/wp/wp0200.dat";
inline constexpr int kEm0030Meshes = 7;

// The model alone, with the bones of these ids (fewer for tests).
fixtures::Bytes Em0030Model(const std::vector<int>& boneIds = {0, 1, 6, 10, 11}, int meshes = kEm0030Meshes);
fixtures::Bytes Em0030Pack();
// The pack with its model replaced (a model without some bones or meshes).
fixtures::Bytes Em0030PackWith(fixtures::Bytes model, bool motions = true);
fixtures::Bytes Wp0200Pack();
std::vector<cGameFile> DemoEm0030Files();

} // namespace demodata
