#pragma once
// The orders a carrier gives the character it holds, through the
// character's command queue: hang on bone 8 of the object of the value's
// serial (bit 28: the right side; the character's be-held action takes the
// side), and take the scale whose float bits the value holds.

#include <cstdint>

namespace HeldCharacterOrders {

constexpr std::int32_t kBeHeld = 0x7ebf, kScale = 0x7ecb;
constexpr int kHoldBone = 8;
constexpr std::uint32_t kSideBit = 0x10000000u, kSerialMask = 0x0fffffffu;

constexpr std::int32_t BeHeldValue(std::uint32_t serial, int side)
{
    return static_cast<std::int32_t>((serial & kSerialMask) | (side == 1 ? kSideBit : 0u));
}
constexpr std::uint32_t SerialOf(std::int32_t value) { return static_cast<std::uint32_t>(value) & kSerialMask; }
constexpr int SideOf(std::int32_t value) { return (static_cast<std::uint32_t>(value) & kSideBit) != 0 ? 1 : 0; }

} // namespace HeldCharacterOrders
