#pragma once
// Byte-safe loads (and stores) of file fields: no alignment
// assumed, explicit byte order.

#include <cstdint>
#include <cstring>

namespace ByteLoad {

inline std::uint16_t BE16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t BE32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
inline std::uint64_t BE64(const std::uint8_t* p) { return (std::uint64_t(BE32(p)) << 32) | BE32(p + 4); }

inline std::uint16_t LE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t LE32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

inline float LEF32(const std::uint8_t* p)
{
    const std::uint32_t bits = LE32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

inline void StoreLE32(std::uint8_t* p, std::uint32_t value)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    value = __builtin_bswap32(value);
#endif
    std::memcpy(p, &value, 4);
}

// Writes the low width bytes of value, most significant first.
inline void StoreBE(std::uint8_t* p, std::uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        p[i] = static_cast<std::uint8_t>(value);
}

// Little-endian stores, for records that keep a file's byte order.
inline void StoreLE16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreLEF32(std::uint8_t* p, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    StoreLE32(p, bits);
}

// True when [offset, offset + length) lies inside [0, size); no overflow.
inline bool InRange(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

} // namespace ByteLoad
