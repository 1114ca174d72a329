#pragma once
// The phase-flags word of room 0x300's script. Bit 0x1000 makes the input
// mapper's alternate page active while progress flag 1686 is clear.

#include <cstdint>

namespace R300PhaseFlags {

constexpr std::uint32_t kAlternatePage = 0x1000;
constexpr int kAlternatePageDoneFlag = 1686;

std::uint32_t Get();
void Set(std::uint32_t bits);
void Clear(std::uint32_t bits);
void Reset();
// Bit 0x1000 set and progress flag 1686 clear.
int WantsAlternatePage();

} // namespace R300PhaseFlags
