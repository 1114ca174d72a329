// Footfall cues by surface row and event column, the deep-water rows, the
// wall-running columns and the entries that pass unchanged.

#include "player/FootfallCueTable.h"

#include <gtest/gtest.h>

namespace {

// The expected cues can be checked against the table. Row 17 begins with 272 and 273 and runs on
// from 274 in column 2, so event 12 gives 274 + 10 = 284.
TEST(FootfallCue, ByTableSurfaceDepthAndWallRunning)
{
    struct Case {
        int table, entry, surface, depth;
        bool wall;
        int cue;
        const char* what;
    };
    // Depth moves surface 12 down the table: depths 1, 2 and 3 read rows 12, 13 and 14, whose
    // first cues are 92, 107 and 122. An entry that maps to no column comes back as it was, as 13
    // does: column 13 exists, but off the wall it is reached by event 20.
    const Case cases[] = {
        {0, 0, 3, 0, false, 137, "a left step on surface 3"},
        {0, 1, 3, 0, false, 138, "a right step"},
        {0, 12, 17, 0, false, 284, "event 12 of the last row"},
        {0, 20, 0, 0, false, 45, "event 20 is column 13"},
        {0, 21, 0, 0, false, 46, "event 21 is column 14"},
        {0, 2, 9, 0, false, 64, "surface 9 shares the run of 10"},
        {0, 2, 10, 0, false, 64, ""},
        {0, 0, 10, 0, false, 77, ""},
        {0, 0, 12, 1, false, 92, "shallow water keeps row 12"},
        {0, 0, 12, 2, false, 107, "depth 2 is row 13"},
        {0, 0, 12, 3, false, 122, "depth 3 is row 14"},
        {0, 2, 12, 3, false, 229, ""},
        {0, 0, 11, 3, false, 77, "only surface 12 changes row by depth"},
        {0, 0, 5, 0, true, 180, "wall running: column 13 for entries 0 and 1"},
        {0, 1, 5, 0, true, 180, ""},
        {0, 2, 5, 0, true, 181, "column 14 for entries 2 and 3"},
        {0, 3, 5, 0, true, 181, ""},
        {0, 4, 5, 0, true, 179, "column 12 for entry 4"},
        {0, 5, 5, 0, true, 172, "entries above 4 keep their column"},
        {0, 13, 3, 0, false, 13, "entries outside the columns pass"},
        {0, 18, 3, 0, false, 18, ""},
        {0, -1, 3, 0, false, -1, ""},
        {1, 0, 3, 0, false, 0, "other tables pass"},
        {0x10010, 2, 3, 0, false, 2, ""},
        {0, 0, 18, 0, false, 0, "surface 18 is past the table"},
        {0, 4, -1, 0, false, 4, "no ground"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(footfall::MapCue(c.table, c.entry, c.surface, c.depth, c.wall), c.cue)
            << c.what << " (entry " << c.entry << ", surface " << c.surface << ")";
}

TEST(FootfallCue, EveryRowStartsWithItsListedPair)
{
    // Rows 10 and 11 share a pair. Row 9 has the pair of row 0, although its later columns match
    // row 10.
    const int firstTwo[footfall::kSurfaceRows][2] = {{20, 21},   {47, 48},   {62, 63},   {137, 138}, {152, 153},
                                                      {167, 168}, {182, 183}, {197, 198}, {212, 213}, {20, 21},
                                                      {77, 78},   {77, 78},   {92, 93},   {107, 108}, {122, 123},
                                                      {242, 243}, {257, 258}, {272, 273}};
    for (int r = 0; r < footfall::kSurfaceRows; ++r) {
        EXPECT_EQ(footfall::kCueTable[r][0], firstTwo[r][0]) << r;
        EXPECT_EQ(footfall::kCueTable[r][1], firstTwo[r][1]) << r;
        // Starts at column 3 because column 2 opens a new run and need not follow column 1. Row 0
        // goes 20, 21 and then 34, which puts column 13 at 45.
        for (int c = 3; c < footfall::kColumns; ++c)
            EXPECT_EQ(footfall::kCueTable[r][c], footfall::kCueTable[r][c - 1] + 1) << r << " " << c;
    }
}

} // namespace

#include "player/LandingFeedbackTable.h"

namespace {

// Covers the fallbacks as well as the plain rows. Surfaces -1 and 40 still give a cue, while a
// kind outside 0 to 3 gives -1 for both effect and cue. An effect of -1 alone does not silence the
// landing: kind 2 on surface 8 still plays cue 207.
TEST(LandingFeedback, ByKindSurfaceDepthAndWallRunning)
{
    struct Case {
        int kind, surface, depth;
        bool wall;
        int effect, playerBank, cue;
    };
    // Wall running changes some surfaces only. On surface 3 effect 100 becomes 111 and cue 4
    // becomes 12; surface 6 keeps 100 and 173.
    const Case cases[] = {
        {0, 6, 0, false, 100, 0, 173},  {1, 6, 0, false, 4, 1, 179},   {2, 8, 0, false, -1, 0, 207},
        {3, 9, 0, false, 134, 0, 226},  {0, 11, 1, false, 110, 0, 98}, {1, 11, 3, false, 117, 0, 119},
        {2, 11, 0, false, 103, 0, 87},  {0, 12, 1, false, 110, 0, 98}, {0, 12, 2, false, 128, 0, 113},
        {1, 12, 0, false, 133, 0, 89},  {0, 17, 0, false, 134, 0, 263}, {0, 18, 0, false, 100, 0, 278},
        {0, 18, 0, true, 111, 0, 286},  {0, 3, 0, false, 100, 0, 4},   {0, 3, 0, true, 111, 0, 12},
        {0, -1, 0, false, 100, 0, 4},   {0, 6, 0, true, 100, 0, 173},  {2, 40, 0, false, -1, 0, 8},
        {4, 6, 0, false, -1, 0, -1},    {-1, 6, 0, false, -1, 0, -1},
    };
    for (const Case& c : cases) {
        const landing::cLandingFeedback f = landing::Lookup(c.kind, c.surface, c.depth, c.wall);
        EXPECT_EQ(f.effect, c.effect) << c.kind << " " << c.surface;
        EXPECT_EQ(f.playerBank, c.playerBank) << c.kind << " " << c.surface;
        EXPECT_EQ(f.cue, c.cue) << c.kind << " " << c.surface << " depth " << c.depth;
    }
    // The lead effect depends on kind and wall running alone. Kind 0 takes 104 from the player's
    // bank, or 111 on a wall, and kind 2 has none.
    EXPECT_EQ(landing::Lead(0, false).effect, 104);
    EXPECT_EQ(landing::Lead(0, false).playerBank, 1);
    EXPECT_EQ(landing::Lead(0, true).effect, 111);
    EXPECT_EQ(landing::Lead(1, false).effect, 4);
    EXPECT_EQ(landing::Lead(2, false).effect, -1);
}

} // namespace
