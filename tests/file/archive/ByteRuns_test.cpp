// The byte-safe run scans: the highest of a run of little-endian 16-bit values
// read whole against the byte-by-byte reading it replaced.

#include "file/archive/ByteRuns.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::uint16_t HighestByBytes(const std::uint8_t* p, std::size_t count)
{
    std::uint16_t highest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        highest = v > highest ? v : highest;
    }
    return highest;
}

TEST(ByteRuns, HighestLE16MatchesTheByteReadingAtEveryLengthAndOffset)
{
    // Values whose high and low bytes each decide the order somewhere (a
    // swapped read would pick 0x01ff over 0xff01), the maximum last, first
    // or nowhere, at odd and even starts.
    std::vector<std::uint8_t> bytes(2 * 80 + 1);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 16);
    }
    const std::uint16_t planted[] = {0x01ff, 0xff01, 0x8000, 0x00ff, 0xffff};
    for (std::size_t at : {std::size_t{0}, std::size_t{1}})
        for (std::size_t count = 0; count <= 80; ++count)
            for (int plant = -1; plant < 5; ++plant) {
                std::vector<std::uint8_t> run(bytes);
                if (plant >= 0 && count > 0) {
                    const std::size_t i = (count * 7 + static_cast<std::size_t>(plant)) % count;
                    run[at + 2 * i] = static_cast<std::uint8_t>(planted[plant]);
                    run[at + 2 * i + 1] = static_cast<std::uint8_t>(planted[plant] >> 8);
                }
                ASSERT_EQ(ByteLoad::HighestLE16(run.data() + at, count), HighestByBytes(run.data() + at, count))
                    << "at " << at << ", count " << count << ", plant " << plant;
            }
    const std::uint8_t low[] = {0x34, 0x12, 0x12, 0x34};
    EXPECT_EQ(ByteLoad::HighestLE16(low, 2), 0x3412);
    EXPECT_EQ(ByteLoad::HighestLE16(low, 0), 0);
}

} // namespace
