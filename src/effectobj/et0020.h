#pragma once
// The pieces (et0020) an em0000 breaks into: each started with a command
// number, kept as the parameter of its action 0.

#include <cstdint>

class cObj;

namespace et0020 {
inline constexpr std::uint32_t kId = 0x60020;
void SetActionNo(cObj* piece, int command);
} // namespace et0020
