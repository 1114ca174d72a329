#pragma once
// The armoured em0070's packs: "em0070.dat" (a figure of boxes on bones
// 0-36, 81, 82 and 93 with 46 meshes, the armour groups' meshes apart, and
// a texture), and the holders' packs from one motion-row table:
// "em007f.dat" (the base pose 000 and the layer motions 002, 003, 02b, the
// bank "em0070.eff" of two particles) and "em007e.dat" (the stand 010).

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kEm0070Meshes = 46;
inline constexpr std::uint32_t kEm0070Argb = 0xFF6070A0u;

// The figure's bone ids (tests drop some).
std::vector<int> Em0070BoneIds();
fixtures::Bytes Em0070Model(const std::vector<int>& boneIds = Em0070BoneIds());
// The variant's pack ("em0070" ... "em0076") of that model.
fixtures::Bytes Em0070Pack(const char* name = "em0070", fixtures::Bytes model = Em0070Model());
// A holder's pack by its letter ('c' to 'f'); em007f carries the bank.
fixtures::Bytes Em007xPack(char letter);

} // namespace demodata
