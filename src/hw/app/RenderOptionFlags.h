#pragma once
// The render option word. The light list sets its shadow bits from the sun
// light each frame; the shadow passes and the shadow fit read them.

#include <atomic>
#include <cstdint>

namespace RenderOption {

// With kShadowTranslucentApart, translucent batches are left out of the receiver pass.
constexpr std::uint32_t kShadowSkipTranslucent = 0x4000;
// The receiver pass draws translucent batches with their own variant.
constexpr std::uint32_t kShadowTranslucentApart = 0x8000;
// The shadow fit hands out the warped light view and projection.
constexpr std::uint32_t kWarpedShadowFit = 0x10000;
constexpr std::uint32_t kSunShadowBit = 0x20000;

} // namespace RenderOption

std::atomic<std::uint32_t>& RenderOptionFlags();
