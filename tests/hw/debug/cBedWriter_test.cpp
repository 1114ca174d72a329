/*
 * Checks a writer that turns values into tagged text lines, counts their binary size and stops at
 * a fixed text capacity, with Open before the writes and Finish adding the size line.
 */
#include "hw/debug/cBedWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Goes by the length, so it does not rely on a terminator when the text fills the capacity.
std::string TextOf(const cBedWriter& w) { return std::string(w.Text(), w.Length()); }

} // namespace

TEST(cBedWriter, LinesFollowTheDumpFormat)
{
    cBedWriter w;
    ASSERT_EQ(w.Open("obj/pl0010"), 1);
    EXPECT_STREQ(w.FileName(), "obj/pl0010.bed");
    w.WriteU4(0xFFFFFFFFu);
    const std::uint8_t bytes[2] = {1, 255};
    w.WriteU1Array(bytes, 2);
    w.WriteF4(1.0f);
    w.WriteS1(-1);
    w.WriteU2(40000);
    w.WriteS2(-2);
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    w.WriteMatrix(m);
    w.Finish();
    // u4 is printed signed while u2 is not, and floats appear as the hex of their bits without
    // leading zeros, so 0.0 is "0". The size is 4 + 2 + 4 + 1 + 2 + 2 + 64 = 79.
    EXPECT_EQ(TextOf(w), "u4 -1\nu1 1,255\nf4 3f800000\ns1 -1\nu2 40000\ns2 -2\n"
                         "f4 3f800000,0,0,0,0,3f800000,0,0,0,0,3f800000,0,0,0,0,3f800000\nsize=79\n");
    EXPECT_EQ(w.ValueSize(), 79u);
}

TEST(cBedWriter, TextBeyondTheCapacityIsDroppedAndNotStored)
{
    cBedWriter w;
    ASSERT_EQ(w.Open("small", 8), 1);
    w.WriteS4(123456789);
    // "s4 " takes 3 of the 8 characters, which leaves room for five digits.
    EXPECT_EQ(TextOf(w), "s4 12345");
    EXPECT_EQ(w.ValueSize(), 4u) << "the value size grows by the full width";
    w.WriteS4(1);
    EXPECT_EQ(w.Length(), 8u);
    EXPECT_EQ(w.ValueSize(), 8u);
    EXPECT_EQ(w.Close(), 0);
    EXPECT_EQ(w.Text(), nullptr);
    w.WriteU1(1); // no buffer: nothing happens
    EXPECT_EQ(w.Length(), 0u);
}
