#pragma once
// The spike (wp0108) an em0000 plants in the ground: the second piece of
// the paired weapons (the wp0106 class) started on its own, with no main
// piece; an object of another id handed to it retires instead.

#include <cstdint>

class cGameObj;

namespace wp0108 {
inline constexpr std::uint32_t kId = 0x30108;
void Start(cGameObj* spike);
} // namespace wp0108
