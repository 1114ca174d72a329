#pragma once
// The laboratory tower's breakables as room 0x520 reads them: bm0520's
// break-state word (its part's state: bit 2 from its break on) and the
// bm0521 variants (0 and 99 a pair, 1 alone; the class bm0521) that em00c0
// breaks through the room.

#include "prop/break/BreakVolumeSets.h"

#include <cstdint>

class cObj;

namespace bm0520 {
constexpr std::uint32_t kObjectId = 0xc0520;
constexpr std::uint32_t kBrokenReported = 0x4;
// The object's part 0 state (BreakObjData::eState: 4 broken, 5 waiting at
// its last stage, 6 done); 0 for a null object, another class or no part.
std::uint32_t BreakState(const cObj* object);
} // namespace bm0520
