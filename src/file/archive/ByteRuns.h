#pragma once
// Scans over runs of file fields, read with byte-safe loads as ByteLoad's
// (no alignment assumed, explicit byte order) and written so that the
// compiler can vectorise them.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ByteLoad {

// The largest of count little-endian 16-bit values from p (0 for none).
// Each value is read whole through memcpy, so the loop vectorises.
inline std::uint16_t HighestLE16(const std::uint8_t* p, std::size_t count)
{
    std::uint16_t highest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t v;
        std::memcpy(&v, p + 2 * i, 2);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        v = __builtin_bswap16(v);
#endif
        highest = v > highest ? v : highest;
    }
    return highest;
}

} // namespace ByteLoad
