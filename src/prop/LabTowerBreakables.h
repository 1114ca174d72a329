#pragma once
// The laboratory tower's breakables as room 0x520 reads them: bm0520's
// break-state word (bit 2 once it reported its break) and the bm0521
// variants (0 and 99 a pair, 1 alone; the class bm0521) that em00c0 breaks
// through the room. bm0520's word is kept per object; tests set it.

#include "prop/break/BreakVolumeSets.h"

#include <cstdint>

class cObj;

namespace bm0520 {
constexpr std::uint32_t kObjectId = 0xc0520;
constexpr std::uint32_t kBrokenReported = 0x4;
std::uint32_t BreakState(const cObj* object);
void SetBreakState(const cObj* object, std::uint32_t bits);
void Clear();
} // namespace bm0520
