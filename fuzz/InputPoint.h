#pragma once
// Points taken from a fuzz input: three floats at an offset, zero where the
// input is too short.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzzinput {

inline D3DXVECTOR3 PointAt(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    float v[3] = {0, 0, 0};
    if (offset <= size && size - offset >= sizeof v)
        std::memcpy(v, data + offset, sizeof v);
    return {v[0], v[1], v[2]};
}

} // namespace fuzzinput
