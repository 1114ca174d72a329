#pragma once
// The armoured em0040's packs for its tests and fuzz target: "em0040.dat"
// (a figure of kEm0040Bones bones and kEm0040Meshes meshes, boxes on its
// bones, with a texture) and the family pack "em004f.dat" (the bank
// "em0040.eff" and the start motions 000, 040, 302 and 30a).

#include "fixtures/DatWriter.h"

namespace demodata {

inline constexpr int kEm0040Bones = 37;
inline constexpr int kEm0040Meshes = 21;

// The variant's pack ("em0040" to "em0043") with a model of so many bones.
fixtures::Bytes Em0040Pack(const char* name = "em0040", int bones = kEm0040Bones, int meshes = kEm0040Meshes);
fixtures::Bytes Em004fPack(bool motions = true);

} // namespace demodata
