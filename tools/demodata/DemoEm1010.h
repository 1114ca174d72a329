#pragma once
// em1010's pack "em1010.dat": the demo player's motions as pl0010 members,
// each with em1010's sequence where it has one (Em1010Motions), a box body
// copy "em0080.wmb"/"em0080.wtb" and the bank "em0080.eff".

#include "demodata/DemoEm1000.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr char kEm1010PackPath[] = "data/em/em1010.dat";
inline constexpr std::uint32_t kEm1010CopyArgb = 0xFF8040C0u;

// The motions: the strings' sequences strike in their middle third, open
// window A bit 4 (the chain) after it; the flight's attacks window A bit 6.
std::vector<cEm1000Motion> Em1010Motions();
// Without the body copy when bodyCopy is false.
fixtures::Bytes Em1010PackOf(const std::vector<cEm1000Motion>& motions, bool bodyCopy = true);
fixtures::Bytes Em1010Pack();

} // namespace demodata
