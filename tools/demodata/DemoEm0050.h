#pragma once
// The armoured enemy's packs, laid out as the object file manager finds
// them under data/: "em/em0050.dat" (a box figure on the bones its volumes,
// pieces and effects name, bone 6 the head; meshes 0-22 as its mesh groups
// name them: the body 0, the armour plates 3-8 and their broken forms 9,
// 12-16, the look plates 1, 2, 10, 11, mesh 18 on the blade bone, the
// halves 19-22; a texture), "em/em005f.dat" (the family's "em0050.eff" with
// the effects its code starts, the cue table "em0050", and the motions of
// its start and fighting loop with their sequences; the strikes' windows of
// kind 1 on bone 147) and "wp/wp0201.dat" (a plate, the held piece).

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kEm0050PackPath[] = "data/em/em0050.dat";
inline constexpr char kEm005fPackPath[] = "data/em/em005f.dat";
inline constexpr char kWp0201PackPath[] = "data/wp/wp0201.dat";
inline constexpr int kEm0050Meshes = 23;
inline constexpr std::uint32_t kEm0050Argb = 0xFF5080C0u;

// The model alone, with the bones of these ids (all when empty).
fixtures::Bytes Em0050Model(const std::vector<int>& boneIds = {}, int meshes = kEm0050Meshes);
// The model pack under the members "name.wmb" and "name.wtb" (em0051 the
// same figure).
fixtures::Bytes Em0050PackWith(fixtures::Bytes model, const char* name = "em0050");
fixtures::Bytes Em0050Pack();
// The family pack; without its motions when `motions` is false.
fixtures::Bytes Em005fPack(bool motions = true);
fixtures::Bytes Wp0201Pack();

} // namespace demodata
