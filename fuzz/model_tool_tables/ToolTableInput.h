#pragma once
// The model tool target's input: a byte choosing the table (clp, clh, clw
// or the sequence area, by its value mod 4), a byte giving the point
// entries (last bone id + 1, at least 1), then the parsed dump block.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tool_input {

enum eTable : std::uint8_t { kClp, kClh, kClw, kSeq };

inline std::vector<std::uint8_t> Join(eTable table, std::uint8_t entries, const std::vector<std::uint8_t>& block)
{
    std::vector<std::uint8_t> out = {table, entries};
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

} // namespace tool_input
