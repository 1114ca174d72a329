#pragma once
// The device gamma ramp follows the screen filter's gamma offset: every
// entry is raised by the offset in ramp units. The ramp is rebuilt and sent
// only when the offset changes.

#include "platform/gpu/GpuTypes.h"

#include <cstdint>

class cGammaCache {
public:
    static constexpr std::int32_t kUncached = -1;

    // The offset in ramp units: offset x 65535, truncated toward zero.
    static std::int32_t RampOffset(float offset);
    // Entry i of red, green and blue: clamp(value + 256 i, 0, 65535).
    static void Build(std::int32_t value, D3DGAMMARAMP* ramp);

    // True (and the ramp built) when the offset differs from the last one
    // sent; the new value is then remembered.
    bool Update(float offset, D3DGAMMARAMP* ramp);
    std::int32_t Cached() const { return cached_; }
    void Forget() { cached_ = kUncached; }

private:
    std::int32_t cached_ = kUncached;
};
