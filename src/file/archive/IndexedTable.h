#pragma once
// Look-ups shared by the sound tables that map numbers through an index of
// u16 record numbers (0xFFFF = none) to fixed-size records, with names in a
// string pool: each checks the record or name against the table's size.

#include "file/archive/ByteLoad.h"

#include <cstdint>
#include <cstring>

namespace IndexedTable {

constexpr std::uint16_t kNoEntry = 0xFFFF;

struct Layout {
    std::uint32_t size;
    std::uint32_t count;
    std::uint32_t indexAt;
    std::uint32_t recordsAt;
    std::uint32_t recordSize;
};

// The byte offset of number n's record; false past the index, for an
// 0xFFFF entry, or when the record does not lie inside the table. The
// index itself must already be known to lie inside it.
inline bool RecordAt(const std::uint8_t* data, const Layout& t, std::uint32_t n, std::uint32_t* at)
{
    if (data == nullptr || n >= t.count)
        return false;
    const std::uint16_t entry = ByteLoad::LE16(data + t.indexAt + 2 * std::uint64_t(n));
    if (entry == kNoEntry)
        return false;
    const std::uint64_t offset = t.recordsAt + std::uint64_t(t.recordSize) * entry;
    if (!ByteLoad::InRange(offset, t.recordSize, t.size))
        return false;
    *at = static_cast<std::uint32_t>(offset);
    return true;
}

// The zero-terminated text at poolAt + offset; null unless it ends inside
// the table.
inline const char* PoolString(const std::uint8_t* data, std::uint32_t size, std::uint32_t poolAt,
                              std::uint32_t offset)
{
    const std::uint64_t at = std::uint64_t(poolAt) + offset;
    if (data == nullptr || at >= size)
        return nullptr;
    const auto* s = reinterpret_cast<const char*>(data + at);
    return std::memchr(s, 0, size - at) != nullptr ? s : nullptr;
}

} // namespace IndexedTable
