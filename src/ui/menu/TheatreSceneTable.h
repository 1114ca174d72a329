#pragma once
// The event theatre's scenes by chapter group 0..7 (any other group reads
// as 0): each entry a title message and its scene value (group x 256 +
// index), and TheatreSceneUnlockBit, the bit of the progress record's
// unlock bits 2 a title needs (-1: always listed).

#include <cstdint>

struct cTheatreScene {
    std::uint32_t title;
    std::int32_t value;
};

namespace TheatreSceneTable {

constexpr int kGroups = 8;
// The group's entries and their count.
const cTheatreScene* Group(int group, int* count);

} // namespace TheatreSceneTable

int TheatreSceneUnlockBit(std::uint32_t title);
