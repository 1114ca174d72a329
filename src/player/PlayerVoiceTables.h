#pragma once
// The voice tables of the player: calm lines that replace battle lines, and
// the lines the variant characters speak in other objects' tables.

#include <cstdint>

namespace player_voice {

struct cCalmLine {
    std::int16_t battle;
    std::int16_t calm;
};
extern const cCalmLine kCalmLines[];
extern const int kCalmLineCount;

// A line by variant: -1 is silent; with playSecond the second variant's
// line is a cue of the second voice table, played at once.
struct cVariantLine {
    std::uint32_t table;
    std::int16_t entry;
    std::int16_t first;
    std::int16_t second;
    std::uint8_t playSecond;
};
extern const cVariantLine kVariantLines[];
extern const int kVariantLineCount;

constexpr std::uint32_t kSecondVoiceTable = 0x10023;

// The calm line of a battle line, or the line itself.
int CalmLine(int entry);
// The row of the table's entry, or null.
const cVariantLine* FindVariantLine(std::uint32_t table, int entry);

} // namespace player_voice
