/*
 * Turns a gamma offset into whole ramp units and rebuilds the ramp when that whole number changes,
 * so offsets that truncate alike count as equal.
 */
#include "render/cGammaCache.h"

#include "hw/math/HwFloatToInt.h"

#include <algorithm>

namespace {
constexpr float kRampScale = 65535.0f;
constexpr std::int64_t kRampMax = 65535;
constexpr std::int64_t kEntryStep = 256;
constexpr int kEntries = 256;
} // namespace

std::int32_t cGammaCache::RampOffset(float offset)
{
    return Hw::TruncateToInt32(offset * kRampScale);
}

void cGammaCache::Build(std::int32_t value, D3DGAMMARAMP* ramp)
{
    for (int i = 0; i < kEntries; ++i) {
        // The sum is formed in 64 bits, so no value overflows it before the clamp. With value
        // 6553, entry 255 is 71833 and becomes 65535.
        const WORD entry = static_cast<WORD>(std::clamp<std::int64_t>(value + kEntryStep * i, 0, kRampMax));
        ramp->red[i] = entry;
        ramp->green[i] = entry;
        ramp->blue[i] = entry;
    }
}

bool cGammaCache::Update(float offset, D3DGAMMARAMP* ramp)
{
    const std::int32_t value = RampOffset(offset);
    if (value == cached_)
        return false;
    cached_ = value;
    Build(value, ramp);
    return true;
}
