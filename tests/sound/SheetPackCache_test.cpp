// The cue-sheet pack writer keeps its packs per process: each of its three
// inputs picks its own pack, and what a caller gets is its own copy.

#include "fixtures/BdxWriter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(SheetPackCache, EachInputHasItsOwnPackAndEveryCallerItsOwnCopy)
{
    const fixtures::Bytes first = fixtures::BdxSheetPack(2, 480, true);
    struct Case {
        const char* what;
        int cues;
        std::uint32_t frames;
        bool loops;
    };
    const Case others[] = {
        {"one more cue", 3, 480, true},
        {"one more frame", 2, 481, true},
        {"not looping", 2, 480, false},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(fixtures::BdxSheetPack(c.cues, c.frames, c.loops), first);
    }
    fixtures::Bytes edited = fixtures::BdxSheetPack(2, 480, true);
    ASSERT_EQ(edited, first);
    edited[edited.size() / 2] ^= 0xFF;
    edited.push_back(7);
    EXPECT_EQ(fixtures::BdxSheetPack(2, 480, true), first);
}

} // namespace
