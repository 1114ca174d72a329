#pragma once
// The cloth target's input: a 5-byte head (the ".clp" and ".clh" lengths as
// little-endian u16, a settings byte), then the ".clp", the ".clh" and, in
// the rest, the ".clw". Lengths beyond the input are cut to it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cloth_input {

// Settings bits.
constexpr std::uint8_t kGround = 0x1;
constexpr std::uint8_t kPlaneLockShift = 1; // two bits
constexpr std::uint8_t kForceLinks = 0x8;
constexpr std::uint8_t kFollowModel = 0x10;
constexpr std::uint8_t kFollowStrength = 0x20;
constexpr std::uint8_t kResetRequest = 0x40;
constexpr std::uint8_t kOwnWind = 0x80;

struct Parts {
    std::vector<std::uint8_t> clp, clh, clw;
    std::uint8_t settings = 0;
};

inline Parts Split(const std::uint8_t* data, std::size_t size)
{
    Parts p;
    if (size < 5)
        return p;
    std::size_t clp = data[0] | (data[1] << 8), clh = data[2] | (data[3] << 8);
    p.settings = data[4];
    std::size_t at = 5;
    clp = clp < size - at ? clp : size - at;
    p.clp.assign(data + at, data + at + clp);
    at += clp;
    clh = clh < size - at ? clh : size - at;
    p.clh.assign(data + at, data + at + clh);
    at += clh;
    p.clw.assign(data + at, data + size);
    return p;
}

inline std::vector<std::uint8_t> Join(const Parts& p)
{
    std::vector<std::uint8_t> out = {std::uint8_t(p.clp.size()), std::uint8_t(p.clp.size() >> 8),
                                     std::uint8_t(p.clh.size()), std::uint8_t(p.clh.size() >> 8), p.settings};
    out.insert(out.end(), p.clp.begin(), p.clp.end());
    out.insert(out.end(), p.clh.begin(), p.clh.end());
    out.insert(out.end(), p.clw.begin(), p.clw.end());
    return out;
}

} // namespace cloth_input
