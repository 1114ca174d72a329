#pragma once
// The em00b0's pack, laid out as the object file manager finds it under
// data/: "em/em00b0.dat", a box creature on the bones its volumes and parts
// read (0-4, 15-17 the limbs, 28-37 the tail, 42 em00b1's, 43 the
// weapon's), a texture, "em00b0.eff" and the em0100_NNN motions of its
// three set-ups: the descent (029), the big form's entrance (008) and the
// idle (021); and the packs of its five parts. Its texture is a solid violet (kEm00b0Argb).

#include "fixtures/DatWriter.h"

#include <cstdint>

namespace demodata {

inline constexpr char kEm00b0PackPath[] = "data/em/em00b0.dat";
inline constexpr std::uint32_t kEm00b0Argb = 0xFF8040C0u;

fixtures::Bytes Em00b0Pack();
// The pack of part n (1-5: "em00b1.dat" .. "em00b5.dat"): a box on bones 0
// and 1, and its motions (em00b2's pack holds em00b2's and em00b3's
// em0102_NNN; em00b5 has none).
fixtures::Bytes Em00b0PartPack(int n);

} // namespace demodata
