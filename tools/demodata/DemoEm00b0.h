#pragma once
// The em00b0's pack, laid out as the object file manager finds it under
// data/: "em/em00b0.dat", a box creature on the bones its volumes and parts
// read (0-4, 15-17 the limbs, 28-37 the tail, 42 em00b1's, 43 the
// weapon's), a texture, "em00b0.eff" and the em0100_NNN motions of its
// three set-ups: the descent (029), the big form's entrance (008) and the
// idle (021). Its texture is a solid violet (kEm00b0Argb).

#include "fixtures/DatWriter.h"

#include <cstdint>

namespace demodata {

inline constexpr char kEm00b0PackPath[] = "data/em/em00b0.dat";
inline constexpr std::uint32_t kEm00b0Argb = 0xFF8040C0u;

fixtures::Bytes Em00b0Pack();

} // namespace demodata
