// The sound archives' bind handles over the archive library: bound, failed
// and released exactly once.

#include "sound/ArchiveBindHandle.h"

#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::Bytes;
using fixtures::DataDirBuilder;

class ArchiveBindHandleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(32u << 20));
        dir.AddArchive("Se/se_a.cpk", {{"", "a.awb", 0, Bytes(64, 7), false, ""}});
        dir.AddFile("Se/se_bad.cpk", std::string(64, 'x'));
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
    }
    void TearDown() override { Hw::FileSystemShutdown(); }
    // Updates until the bind settles; the number of updates, -1 past the bound.
    static int Settle(ArchiveBindHandle& h)
    {
        for (int n = 0; n < 5000; ++n) {
            if (h.IsSettled())
                return n;
            Hw::FileSystemServer();
            h.Update();
            Platform::SleepMilliseconds(1);
        }
        return -1;
    }

    Hw::cHeapSystem heap;
    DataDirBuilder dir;
};

} // namespace

TEST_F(ArchiveBindHandleTest, BindsOnceAndReleasesOnce)
{
    ArchiveBindHandle h;
    EXPECT_EQ(h.IsSettled(), 1) << "an empty handle";
    EXPECT_EQ(h.IsBound(), 0);
    ASSERT_EQ(h.BindAndWait("Se\\se_a.cpk", 0), 1);
    EXPECT_EQ(h.IsBound(), 1);
    EXPECT_EQ(h.IsSettled(), 1);
    EXPECT_NE(h.Binder()->GetBinder(), nullptr);
    EXPECT_EQ(h.BindStart("Se\\se_a.cpk", 0), 0) << "a binder is held";
    h.Release();
    EXPECT_EQ(h.Binder(), nullptr);
    EXPECT_EQ(h.IsBound(), 0);
    h.Release();
    EXPECT_EQ(h.IsSettled(), 1);
}

TEST_F(ArchiveBindHandleTest, AStartedBindSettlesThroughUpdates)
{
    ArchiveBindHandle h;
    ASSERT_EQ(h.BindStart("se\\SE_A.CPK", 0), 1);
    ASSERT_GE(Settle(h), 0);
    EXPECT_EQ(h.IsBound(), 1);
}

TEST_F(ArchiveBindHandleTest, AFailedBindIsReleasedAndReadsSettledNotBound)
{
    const struct {
        const char* name;
        bool wait;
    } cases[] = {
        {"Se\\missing.cpk", true},
        {"Se\\missing.cpk", false},
        {"Se\\se_bad.cpk", true},
        {"Se\\se_bad.cpk", false},
    };
    for (const auto& c : cases) {
        ArchiveBindHandle h;
        if (c.wait) {
            EXPECT_EQ(h.BindAndWait(c.name, 0), 0) << c.name;
        } else if (h.BindStart(c.name, 0)) {
            EXPECT_GE(Settle(h), 0) << c.name;
        }
        EXPECT_EQ(h.Binder(), nullptr) << c.name << (c.wait ? " waited" : " started");
        EXPECT_EQ(h.IsSettled(), 1);
        EXPECT_EQ(h.IsBound(), 0);
    }
}
