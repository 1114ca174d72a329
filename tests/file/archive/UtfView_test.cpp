// The positional view of "@UTF" tables: reads by column number, the column
// limit, in-place writes and images that do not fit.

#include "file/archive/UtfView.h"

#include "fixtures/Corruption.h"
#include "fixtures/UtfWriter.h"
#include "platform/kit/Kit.h"
#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;

namespace {

// The tests address columns by their place in this list, so "u16" is 2 and "u32" is 6. The second
// row holds the edge values: no string and an empty blob.
Bytes Sample()
{
    UtfWriter w("t");
    w.AddColumn("u8", 0, eUtfStorage::kPerRow);
    w.AddColumn("const", 2, eUtfStorage::kConstant, UtfCell::Int(0xBEEF));
    w.AddColumn("u16", 2, eUtfStorage::kPerRow);
    w.AddColumn("f", 8, eUtfStorage::kPerRow);
    w.AddColumn("s", 10, eUtfStorage::kPerRow);
    w.AddColumn("d", 11, eUtfStorage::kPerRow);
    w.AddColumn("u32", 4, eUtfStorage::kPerRow);
    w.AddRow({UtfCell::Int(7), {}, UtfCell::Int(0x1234), UtfCell::Int(0x3FC00000), UtfCell::Str("alpha"),
              UtfCell::Blob({1, 2, 3}), UtfCell::Int(70000)});
    w.AddRow({UtfCell::Int(8), {}, UtfCell::Int(2), UtfCell::Int(0), UtfCell::NoStr(), UtfCell::Blob({}),
              UtfCell::Int(1)});
    return w.Build();
}

TEST(UtfView, ReadsByColumnNumber)
{
    Bytes image = Sample();
    UtfView v;
    // The limit is inclusive: seven columns open with a limit of 7, and the next test shows them
    // refused with 6.
    ASSERT_TRUE(v.Open(image.data(), image.size(), 7));
    EXPECT_EQ(v.Columns(), 7);
    EXPECT_EQ(v.Rows(), 2u);
    EXPECT_EQ(v.ReadU8(0, 0), 7);
    EXPECT_EQ(v.ReadU16(1, 1), 0xBEEF);  // a constant answers for every row
    EXPECT_EQ(v.ReadU16(0, 2), 0x1234);
    EXPECT_EQ(v.ReadU32(0, 0), 7u);      // integers by the column's own width
    // 0x3FC00000 is the bit pattern of 1.5f.
    EXPECT_FLOAT_EQ(v.ReadF32(0, 3), 1.5f);
    EXPECT_STREQ(v.ReadString(0, 4), "alpha");
    // A cell without a string reads as the text "<NULL>" and not as a null pointer; null is kept
    // for reads that fail, such as a wrong column type.
    EXPECT_STREQ(v.ReadString(1, 4), "<NULL>");
    std::uint32_t size = 0;
    const std::uint8_t* d = v.ReadData(0, 5, &size);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(d[2], 3);
    EXPECT_EQ(v.ReadU32(0, 6), 70000u);
    // Out of range and wrong types answer nothing.
    EXPECT_EQ(v.ReadU16(2, 2), 0);
    EXPECT_EQ(v.ReadU16(0, 7), 0);
    EXPECT_EQ(v.ReadString(0, 2), nullptr);
    EXPECT_EQ(v.ReadData(0, 4, &size), nullptr);
    EXPECT_EQ(v.ReadF32(0, 2), 0.0f);
}

TEST(UtfView, RefusesMoreColumnsThanAllowed)
{
    Bytes image = Sample();
    std::string seen;
    Kit::SetErrorCallback([](void* s, int, const char* t) { *static_cast<std::string*>(s) = t; }, &seen);
    UtfView v;
    EXPECT_FALSE(v.Open(image.data(), image.size(), 6));
    EXPECT_EQ(seen, "E2010090700B:The number of Field exceeds the number of MAX Field.");
    EXPECT_FALSE(v.IsOpen());
    // The callback holds a pointer to seen, so it has to be removed before seen goes out of scope,
    // or a later error would write into a dead string.
    Kit::SetErrorCallback(nullptr, nullptr);
}

TEST(UtfView, WritesInPlaceIntoRowColumnsOnly)
{
    Bytes image = Sample();
    UtfView v;
    ASSERT_TRUE(v.Open(image.data(), image.size(), 7));
    EXPECT_TRUE(v.WriteU16(1, 2, 0xCAFE));
    EXPECT_TRUE(v.WriteU32(1, 6, 0x01020304));
    EXPECT_TRUE(v.WriteU8(1, 0, 9));
    EXPECT_FALSE(v.WriteU16(0, 1, 1));   // constant
    EXPECT_FALSE(v.WriteU16(2, 2, 1));   // past the rows
    EXPECT_FALSE(v.WriteU32(0, 4, 1));   // a string column
    // A second view over the same bytes shows that the writes reached the image and not just state
    // inside v. Row 0 of "u16" is read as well, to see that its neighbour's write left it alone.
    UtfView again;
    ASSERT_TRUE(again.Open(image.data(), image.size(), 7));
    EXPECT_EQ(again.ReadU16(1, 2), 0xCAFE);
    EXPECT_EQ(again.ReadU32(1, 6), 0x01020304u);
    EXPECT_EQ(again.ReadU8(1, 0), 9);
    EXPECT_EQ(again.ReadU16(0, 2), 0x1234);
}

TEST(UtfView, ImagesThatDoNotFitAreRefused)
{
    Platform::cLogCapture quiet;
    const Bytes image = Sample();
    // The lambdas take their copy by value because Open is given a buffer that can be written to,
    // while image is const.
    ForEachTruncation(image, 1, [](Bytes copy) {
        UtfView v;
        EXPECT_FALSE(v.Open(copy.data(), copy.size(), 7)) << copy.size();
    });
    // Bad pool offsets inside the rows answer null, never outside the image.
    ForEachBitFlip(image, 5, 500, [](Bytes copy) {
        // A limit of 64 instead of 7 lets tables whose column count was flipped upwards open too,
        // so more of the damage reaches the reads below.
        UtfView v;
        if (!v.Open(copy.data(), copy.size(), 64))
            return;
        // Both loops go one past the end on purpose, to cover the first missing row and column; r
        // < 4 keeps a damaged row count from making the loop endless.
        for (std::uint32_t r = 0; r <= v.Rows() && r < 4; ++r)
            for (int c = 0; c <= v.Columns(); ++c) {
                if (const char* s = v.ReadString(r, c)) {
                    ASSERT_GE(reinterpret_cast<const std::uint8_t*>(s), copy.data());
                    // Strictly less, because the terminator that strlen stopped at must also lie
                    // inside the image.
                    ASSERT_LT(reinterpret_cast<const std::uint8_t*>(s) + std::strlen(s), copy.data() + copy.size());
                }
                std::uint32_t size = 0;
                if (const std::uint8_t* d = v.ReadData(r, c, &size)) {
                    ASSERT_LE(d + size, copy.data() + copy.size());
                }
                v.ReadU32(r, c);
            }
    });
}

} // namespace
