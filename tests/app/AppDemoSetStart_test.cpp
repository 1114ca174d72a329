// Where a demo set run starts counting: two runs of one set, one of them on
// a disk that takes wall-clock time for every read, find the player at the
// same frame of its motion when the first counted frame comes. With reads
// running beside the frames the slow run steps the player through more
// frames of the entry than the other.

#include "AppDemoSetRun.h"

#include "SlowDiskRuntime.h"

#include "demodata/DemoEm0070.h"

namespace {

struct AppDemoSetStart : AppDemoSetRun {
    cSlowDiskRuntime slowDisk;

    cPlayerStart PlayFrom(fixtures::DataDirBuilder& folder)
    {
        std::vector<std::string> entries;
        Start(folder, demodata::kEm0070SettingsName);
        if (HasFatalFailure())
            return {};
        Play(0x70e7, 1, "em0070", entries, [] {});
        End();
        return playerStart;
    }
};

TEST_F(AppDemoSetStart, TheFirstCountedFrameFindsThePlayerAtOneFrameOnASlowDiskAndAFastOne)
{
    SetMoveJobWorkers(1);
    const cPlayerStart fast = PlayFrom(game);
    ASSERT_FALSE(HasFatalFailure());
    Hw::SetArchiveRuntime(&slowDisk);
    const cPlayerStart slow = PlayFrom(again);
    Hw::SetArchiveRuntime(nullptr);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(fast.motionFrame, 0.0f) << "the player's motion plays";
    EXPECT_EQ(fast, slow);
}

} // namespace
