// The game task mounts its archives on its task, sleeping a pass at a time
// while each binds, so the other tasks of the list and the frames go on.

#include "app/GameTask.h"
#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kPassLimit = 5000;

fixtures::Bytes Text(const std::string& s)
{
    return fixtures::Bytes(s.begin(), s.end());
}

struct GameTaskMount : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(64u << 20));
        // Four of the six are missing: they count as mounted.
        dir.AddArchive("data01.cpk", {{"", "first.dat", 0, Text("from data01"), false, ""}});
        dir.AddArchive("data11.cpk", {{"", "second.dat", 0, Text("from data11"), false, ""}});
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        ASSERT_EQ(tasks.Startup(4, 8192, nullptr, "GameTask"), 1);
    }
    void TearDown() override
    {
        tasks.Shutdown();
        ThreadShutdown();
        Hw::FileSystemShutdown();
        heap.Destroy();
    }
    static void MountTask(void* data)
    {
        GameTask::MountGameArchives();
        *static_cast<int*>(data) = 1;
        for (;;)
            TaskSleep(1);
    }

    fixtures::WorkingDirectoryGuard cwd;
    Hw::cHeapSystem heap;
    fixtures::DataDirBuilder dir;
    TaskManager tasks;
};

TEST_F(GameTaskMount, TheArchivesBindOverSeveralPassesOfTheTaskList)
{
    int done = 0;
    ASSERT_NE(tasks.CreateTask(MountTask, &done, 0, -1), 0);
    int passes = 0;
    while (done == 0 && passes < kPassLimit) {
        tasks.Run();
        ++passes;
        Hw::FileSystemServer();
        Platform::SleepMilliseconds(1);
    }
    ASSERT_EQ(done, 1);
    // A mount that waited on the task's own thread would end in the first pass.
    EXPECT_GT(passes, 1);
    EXPECT_TRUE(Hw::GetArchiveSlot(0)->IsBound());
    EXPECT_TRUE(Hw::GetArchiveSlot(1)->IsBound());
    EXPECT_FALSE(Hw::GetArchiveSlot(2)->InUse());
}

} // namespace
