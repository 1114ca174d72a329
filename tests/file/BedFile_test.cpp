/*
 * Checks the reader of text dumps, in which each line holds a type with its values and a closing
 * size line gives the byte count. Short dumps written by hand pin down the byte layout, output
 * from cBedWriter is read back and compared byte by byte, and damaged texts must give a null
 * block. The parsed block is owned by a small guard, so a failed assertion does not leak it.
 */
#include "file/BedFile.h"

#include "hw/debug/HwDebug.h"
#include "hw/debug/cBedWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Owns one parsed block and frees it on scope exit. After a failed parse the pointer is null, and
// FreeBedBlock is called with that null.
struct cBlock {
    void* data = nullptr;
    std::uint32_t size = 0;
    ~cBlock() { FreeBedBlock(data); }
};

// Parses from an exact-size heap copy so overreads are caught.
void Parse(const std::string& text, cBlock* out)
{
    // The copy has no terminating zero, so the parser must rely on the length it is given. An
    // empty text still gets one byte of storage.
    std::unique_ptr<char[]> copy(new char[text.size() ? text.size() : 1]);
    std::memcpy(copy.get(), text.data(), text.size());
    out->data = ParseBedText(copy.get(), text.size(), &out->size);
}

} // namespace

TEST(BedFile, HandWrittenDumpReadsBack)
{
    cBlock b;
    Parse("u4 1\ns4 -2\nsize=8\n", &b);
    ASSERT_NE(b.data, nullptr);
    ASSERT_EQ(b.size, 8u);
    // Values are packed in line order, low byte first; -2 as a signed 4-byte value becomes FE FF
    // FF FF.
    const std::uint8_t expected[8] = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(b.data, expected, 8));
    cBlock c;
    Parse("u2 1,2,3\nsize=6\n", &c);
    ASSERT_EQ(c.size, 6u);
    const std::uint8_t three[6] = {1, 0, 2, 0, 3, 0};
    EXPECT_EQ(0, std::memcmp(c.data, three, 6));
}

TEST(BedFile, WriterOutputReadsBackToTheSameValues)
{
    cBedWriter w;
    ASSERT_EQ(w.Open("tune"), 1);
    const std::uint8_t bytes[2] = {1, 255};
    const std::int16_t shorts[2] = {-300, 300};
    const float vec[3] = {1.0f, -2.5f, 0.125f};
    w.WriteU1Array(bytes, 2);
    w.WriteS1(-5);
    w.WriteU2(65535);
    w.WriteS2Array(shorts, 2);
    w.WriteU4(0xFFFFFFFFu);
    w.WriteU4(0x80000000u);
    w.WriteS4(-123456);
    w.WriteVec3(vec);
    w.Finish();
    cBlock b;
    Parse(std::string(w.Text(), w.Length()), &b);
    ASSERT_NE(b.data, nullptr);
    ASSERT_EQ(b.size, w.ValueSize());
    // Packed because the dump has no padding: the first u2 starts at offset 3, after two u1 and
    // one s1. The whole block comes to 33 bytes.
    struct __attribute__((packed)) cExpected {
        std::uint8_t u1[2];
        std::int8_t s1;
        std::uint16_t u2;
        std::int16_t s2[2];
        std::uint32_t u4a, u4b;
        std::int32_t s4;
        float f[3];
    } expected = {{1, 255}, -5, 65535, {-300, 300}, 0xFFFFFFFFu, 0x80000000u, -123456, {1.0f, -2.5f, 0.125f}};
    ASSERT_EQ(b.size, sizeof(expected));
    EXPECT_EQ(0, std::memcmp(b.data, &expected, sizeof(expected)));
    EXPECT_EQ(ReadBedFile("tune", nullptr, &b.size), nullptr) << "the host has no dumps";
    EXPECT_EQ(BedFileExists("tune"), 0);
    EXPECT_EQ(w.Close(), 0);
}

TEST(BedFile, MalformedDumpsFail)
{
    const char* const bad[] = {
        "x4 1\nsize=4\n",      // unknown type
        "u3 1\nsize=4\n",      // unknown width
        "u4 1\nsize4\n",       // no "="
        "u4 1,2\nsize=4\n",    // more values than the block
        "u4\nsize=4\n",        // short line
        "u4 \nsize=4\n",       // no digits
        "u4 1\n",              // no "=" at all
        "u4 1\nu4 2",          // unterminated, no size
        "u4 1 size=8",         // text ends before the block is full
        "size=99999999999\n",  // absurd size
        "size=-4\n",
        "u",
    };
    Hw::cDebugCapture capture;
    for (const char* text : bad) {
        cBlock b;
        Parse(text, &b);
        EXPECT_EQ(b.data, nullptr) << text;
    }
    cBlock empty;
    Parse("size=0\n", &empty);
    // An empty dump is valid, and the non-null pointer is what sets it apart from a failed parse.
    EXPECT_NE(empty.data, nullptr);
    EXPECT_EQ(empty.size, 0u);
    cBlock early;
    // Only the 4 bytes of the first value count; the second value and the size of 8 come after the
    // stop and are ignored.
    Parse("u4 7\nsi\nu4 8\nsize=8\n", &early);
    ASSERT_NE(early.data, nullptr) << "a line starting with \"si\" ends the parse";
    EXPECT_EQ(early.size, 4u);
}
