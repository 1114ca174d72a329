// Motion and sequence names of a borrowed set: the player's motions in
// another pack.

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/MotionNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(MotionNamesTest, ABorrowedSetIsFoundAsStoredAndItsFirstMissingMemberReportedOnce)
{
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::MotSpec spec;
    spec.curves.push_back(fixtures::MotConstCurve(0, 0, 1.0f));
    // Add is handed a raw pointer into this buffer, so pack has to stay in scope until the
    // registry is destroyed at the end.
    fixtures::Bytes pack = fixtures::BuildDat(
        {{"pl0010_001.mot", "mot", fixtures::WriteMot(spec)}, {"pl0010_001_1.seq", "seq", fixtures::Bytes(32, 0)}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0043.dat"), 1);
    const MotionNames names{"pl0043.dat", "pl0010", "pl0010"};

    char path[64];
    ASSERT_TRUE(names.MotionPath(1, path, sizeof path));
    EXPECT_STREQ(path, "pl0043.dat\\pl0010_001.mot");
    // The full path has 25 characters and needs 26 bytes with its terminator.
    EXPECT_FALSE(names.MotionPath(1, path, 8)) << "a buffer too small";
    EXPECT_TRUE(static_cast<bool>(names.FindMotion(1)));
    std::uint32_t size = 0;
    EXPECT_NE(names.FindSequence(1, 1, &size), nullptr);
    EXPECT_EQ(size, 32u);
    // The pack holds only the sequence ending in _1, so number 0 of the same motion is not found.
    EXPECT_EQ(names.FindSequence(1, 0, &size), nullptr);

    // Capturing starts here, and FindMotion is tried before NeedMotion, so the first check of the
    // text sees the output of FindMotion alone.
    Hw::cDebugCapture capture;
    EXPECT_FALSE(static_cast<bool>(names.FindMotion(2)));
    EXPECT_EQ(capture.Text().find("missing"), std::string::npos) << "FindMotion is quiet";
    // Members 2 and 3 are both absent, yet only 2 is named: the report is spent per set, not per
    // member.
    EXPECT_FALSE(static_cast<bool>(names.NeedMotion(2)));
    EXPECT_FALSE(static_cast<bool>(names.NeedMotion(3)));
    const std::string text = capture.Text();
    EXPECT_NE(text.find("pl0043.dat\\pl0010_002.mot is missing"), std::string::npos) << text;
    EXPECT_EQ(text.find("pl0010_003"), std::string::npos) << "once for the set: " << text;
    FileRegistry::Destroy();
}

// The paths are built without the general formatter: byte for byte what
// it gives, truncated ones included, over every number and the k range.
TEST(MotionNamesTest, PathsMatchTheFormattedOnesInEveryBufferSize)
{
    // Each row is pack, motion prefix, sequence prefix. The last two differ in some rows, so
    // mixing them up would show.
    const char* const names[][3] = {
        {"pl0043.dat", "pl0010", "pl0010"}, {"em00d0.dat", "em00d0", "em00d0s"}, {"", "", ""}, {"a", "bb", "c"}};
    // Only the low 12 bits reach the name: 0x12345 gives 345, 0x1000 gives 000, -1 gives fff and
    // -0x100 gives f00.
    const int numbers[] = {0, 1, 9, 0xa, 0xf, 0x10, 0xff, 0x100, 0x3a7, 0xfff, 0x1000, 0x12345, -1, -0x100};
    for (const auto& n : names) {
        const MotionNames set{n[0], n[1], n[2]};
        for (int number : numbers) {
            // The remainder keeps its sign in C++: 12 is written as 2, but -12 as -2, which makes
            // the name one character longer.
            for (int k = -12; k <= 12; ++k) {
                // The longest path here has 29 characters, so these sizes run from no buffer at
                // all through each truncation to room to spare.
                for (std::size_t size = 0; size <= 40; ++size) {
                    SCOPED_TRACE(testing::Message() << n[0] << " " << number << " k " << k << " size " << size);
                    char want[48], got[48];
                    // Both buffers start with the same filler and are compared over all 48 bytes,
                    // so a write beyond size, or beyond the terminator, shows up as a difference.
                    std::memset(want, '#', sizeof want);
                    std::memset(got, '#', sizeof got);
                    const unsigned hex = static_cast<unsigned>(number) & 0xFFFu;
                    int len = std::snprintf(want, size, "%s\\%s_%03x.mot", n[0], n[1], hex);
                    // snprintf returns the length the whole text would have, without the
                    // terminator, so the path fitted only if that is less than size: 25 characters
                    // fail at size 25 and pass at 26.
                    EXPECT_EQ(set.MotionPath(number, got, size), len > 0 && static_cast<std::size_t>(len) < size);
                    EXPECT_EQ(std::memcmp(want, got, sizeof want), 0) << "motion " << want << " / " << got;
                    std::memset(want, '#', sizeof want);
                    std::memset(got, '#', sizeof got);
                    len = std::snprintf(want, size, "%s\\%s_%03x_%d.seq", n[0], n[2], hex, k % 10);
                    EXPECT_EQ(set.SequencePath(number, k, got, size), len > 0 && static_cast<std::size_t>(len) < size);
                    EXPECT_EQ(std::memcmp(want, got, sizeof want), 0) << "sequence " << want << " / " << got;
                }
            }
        }
    }
}

} // namespace
