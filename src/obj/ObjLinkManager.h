#pragma once
// The object-link manager's flag word, the part the pause screens read:
// bit 2 the hold (a link holds the game), bit 4 the release the pause
// screen's skip asks for. Least form: no link in the game raises the hold
// yet, so TestHold answers 0 until one does.

#include <cstdint>

namespace ObjLinkManager {

constexpr std::uint32_t kHoldBit = 1u << 2, kReleaseBit = 1u << 4;

int TestHold();
void SetRelease();
// The flag word (tests, the linking objects).
void SetFlags(std::uint32_t mask, int on);
std::uint32_t GetFlags();

} // namespace ObjLinkManager
