#pragma once
// The laboratory tower's breakables as room 0x520 reads them: bm0520's
// break-state word (bit 2 once it reported its break) and the bm0521
// variants (0 and 99 a pair, 1 alone) that em00c0 breaks
// through the room. Least form until the classes exist: bm0520's word is
// kept per object; tests set it.

#include <cstdint>

class cObj;

namespace bm0520 {
constexpr std::uint32_t kObjectId = 0xc0520;
constexpr std::uint32_t kBrokenReported = 0x4;
std::uint32_t BreakState(const cObj* object);
void SetBreakState(const cObj* object, std::uint32_t bits);
void Clear();
} // namespace bm0520

namespace bm0521 {
constexpr std::uint32_t kObjectId = 0xc0521;
constexpr int kPairFirst = 0, kPairSecond = 99, kSingle = 1;
} // namespace bm0521
