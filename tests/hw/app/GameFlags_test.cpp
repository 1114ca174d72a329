// The flag bit set from word 10 on: bits counted from the most significant
// bit of each word, refused past the last word.

#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

namespace {

// Checks three bit readers that index the same global flag words from different starting words.
// Each row pairs a bit number with the word and mask it must map to, so a test can store the mask
// directly and read it back by number. The words outlive a test, so each one clears them before
// and after use.
struct cBitCase {
    int n;
    int word;
    std::uint32_t mask;
};

TEST(GameFlags, TestBitReadsTheBitSetFromWordTen)
{
    // Bit 39 is 32 + 7: one word past word 10, then 0x80000000 shifted right by 7, giving
    // 0x01000000 in word 11.
    const cBitCase cases[] = {{0, 10, 0x80000000u}, {31, 10, 0x1u}, {32, 11, 0x80000000u}, {39, 11, 0x01000000u},
                              {(GameFlags::kWordCount - 10) * 32 - 1, GameFlags::kWordCount - 1, 0x1u}};
    for (const cBitCase& c : cases) {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        EXPECT_FALSE(GameFlags::TestBit(c.n)) << c.n;
        GameFlags::Store(c.word, c.mask);
        EXPECT_TRUE(GameFlags::TestBit(c.n)) << c.n;
        GameFlags::Store(c.word, ~c.mask);
        EXPECT_FALSE(GameFlags::TestBit(c.n)) << c.n << ": only its own bit counts";
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    // With every word filled, an out-of-range number can return false only by being refused, not
    // by landing on a clear bit.
    for (int w = 0; w < GameFlags::kWordCount; ++w)
        GameFlags::Store(w, 0xFFFFFFFFu);
    EXPECT_FALSE(GameFlags::TestBit(-1));
    EXPECT_FALSE(GameFlags::TestBit((GameFlags::kWordCount - 10) * 32));
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

TEST(GameFlags, TestBitBReadsTheBitSetFromWordFourteen)
{
    const cBitCase cases[] = {{0, 14, 0x80000000u}, {30, 14, 0x2u}, {31, 14, 0x1u}, {32, 15, 0x80000000u},
                              {(GameFlags::kWordCount - 14) * 32 - 1, GameFlags::kWordCount - 1, 0x1u}};
    for (const cBitCase& c : cases) {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        EXPECT_FALSE(GameFlags::TestBitB(c.n)) << c.n;
        GameFlags::Store(c.word, c.mask);
        EXPECT_TRUE(GameFlags::TestBitB(c.n)) << c.n;
        // The same number read from word 10 falls four words lower, which is still clear.
        EXPECT_FALSE(GameFlags::TestBit(c.n)) << c.n << ": not the bit set of word 10";
        GameFlags::Store(c.word, ~c.mask);
        EXPECT_FALSE(GameFlags::TestBitB(c.n)) << c.n << ": only its own bit counts";
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    for (int w = 0; w < GameFlags::kWordCount; ++w)
        GameFlags::Store(w, 0xFFFFFFFFu);
    EXPECT_FALSE(GameFlags::TestBitB(-1));
    EXPECT_FALSE(GameFlags::TestBitB((GameFlags::kWordCount - 14) * 32)) << "past the last word";
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

TEST(GameFlags, TestStateBitReadsTheBitSetFromWordSix)
{
    // These rows stay within words 6 to 9, below the range TestBit reads, so its check must fail
    // for each.
    const cBitCase cases[] = {{0, 6, 0x80000000u}, {31, 6, 0x1u}, {33, 7, 0x40000000u}, {127, 9, 0x1u}};
    for (const cBitCase& c : cases) {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::Store(c.word, c.mask);
        // The result is compared with 1, so returning the raw mask would not pass.
        EXPECT_EQ(GameFlags::TestStateBit(static_cast<std::uint32_t>(c.n)), 1) << c.n;
        EXPECT_FALSE(GameFlags::TestBit(c.n)) << c.n << ": not the bit set of word 10";
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    GameFlags::Store(GameFlags::kWordCount - 1, 0xFFFFFFFFu);
    EXPECT_EQ(GameFlags::TestStateBit((GameFlags::kWordCount - 6) * 32), 0) << "past the last word";
    // The parameter is unsigned, so this is what -1 becomes.
    EXPECT_EQ(GameFlags::TestStateBit(0xFFFFFFFFu), 0);
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

} // namespace
