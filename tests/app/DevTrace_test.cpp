// The play trace: a frame folds the same whatever order the workers left
// its objects in, and any change of an object's id, action or place, of the
// room or of the count gives another hash. The key turns the file system's
// lockstep reads and the movies' frame clock (a frame's time a frame) on
// for the run and off again at its end.

#include "app/DevTrace.h"
#include "file/FileSystem.h"
#include "hw/app/FramePacer.h"
#include "hw/os/DevSettings.h"
#include "movie/MovieKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DevTrace::cEntry;

constexpr std::uint64_t kStart = 1469598103934665603u;

std::uint64_t Fold(std::vector<cEntry> entries, int room = 0x190)
{
    return DevTrace::FoldFrame(kStart, room, entries.data(), static_cast<int>(entries.size()));
}

const std::vector<cEntry> kFrame = {{0x10000, 6, 0, 42, 576}, {0x20000, 5, 300, 0, 800}, {0x20000, 107, 1000, 0, 0}};

TEST(DevTraceTest, AFrameFoldsTheSameInAnyOrderAndDiffersOnAnyChange)
{
    const std::uint64_t base = Fold(kFrame);
    EXPECT_EQ(Fold({kFrame[2], kFrame[0], kFrame[1]}), base);
    EXPECT_EQ(Fold({kFrame[1], kFrame[2], kFrame[0]}), base);
    const struct {
        const char* what;
        std::vector<cEntry> entries;
        int room;
    } changes[] = {
        {"id", {{0x10001, 6, 0, 42, 576}, kFrame[1], kFrame[2]}, 0x190},
        {"action", {{0x10000, 7, 0, 42, 576}, kFrame[1], kFrame[2]}, 0x190},
        {"x", {{0x10000, 6, 1, 42, 576}, kFrame[1], kFrame[2]}, 0x190},
        {"y", {{0x10000, 6, 0, 43, 576}, kFrame[1], kFrame[2]}, 0x190},
        {"z", {{0x10000, 6, 0, 42, 575}, kFrame[1], kFrame[2]}, 0x190},
        {"room", kFrame, 0x100},
        {"one object fewer", {kFrame[0], kFrame[1]}, 0x190},
        {"one object more", {kFrame[0], kFrame[1], kFrame[2], kFrame[2]}, 0x190},
    };
    for (const auto& c : changes)
        EXPECT_NE(Fold(c.entries, c.room), base) << c.what;
    // Frames chain: the same frame twice is not the frame once.
    std::vector<cEntry> again = kFrame;
    EXPECT_NE(DevTrace::FoldFrame(base, 0x190, again.data(), 3), base);
}

TEST(DevTraceTest, TheKeyRunsTheReadsInLockstepAndTheMoviesOnTheFrameClockUntilTheEnd)
{
    const struct {
        const char* text;
        int lockstep;
    } cases[] = {
        {"[DEV_TRACE] 600\n", 1},
        {"[DEV_TRACE] 0\n", 0},
        {"[DEV_TRACE] 2000000\n", 0},
        {"[DEV_TRACE] many\n", 0},
        {"[DEV_PAD] 10 5 1 0 0\n", 0},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevTrace::Configure();
        EXPECT_EQ(Hw::GetLockstepReads(), c.lockstep) << c.text;
        EXPECT_EQ(MovieFrameClock(), c.lockstep ? Hw::kFramePeriod60 / 1000.0 : 0.0) << c.text;
        DevTrace::End();
        EXPECT_EQ(Hw::GetLockstepReads(), 0) << c.text;
        EXPECT_EQ(MovieFrameClock(), 0.0) << c.text;
        DevSettings::Clear();
    }
}

} // namespace
