#pragma once
// The input of the em0000 pack target: a little-endian 32-bit length, that
// many bytes of the soldier's model pack ("em0000.dat"), then the family's
// motion pack ("em000e.dat"). A length beyond the input takes all of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace em0000fuzz {

struct cPackSplit {
    std::vector<std::uint8_t> model;
    std::vector<std::uint8_t> motions;
};

inline cPackSplit SplitPacks(const std::uint8_t* data, std::size_t size)
{
    cPackSplit out;
    if (size < 4)
        return out;
    const std::size_t length = std::min<std::size_t>(
        size - 4, std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
                      std::uint32_t(data[3]) << 24);
    out.model.assign(data + 4, data + 4 + length);
    out.motions.assign(data + 4 + length, data + size);
    return out;
}

inline std::vector<std::uint8_t> JoinPacks(const std::vector<std::uint8_t>& model,
                                           const std::vector<std::uint8_t>& motions)
{
    const std::uint32_t n = static_cast<std::uint32_t>(model.size());
    std::vector<std::uint8_t> out = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                                     std::uint8_t(n >> 24)};
    out.insert(out.end(), model.begin(), model.end());
    out.insert(out.end(), motions.begin(), motions.end());
    return out;
}

} // namespace em0000fuzz
