// With the single-threaded model only server calls step the devices: a size
// query has to drive its own probe, and destroying a loader whose load nobody
// stepped must still end (a watchdog bounds every test here).

#include "TempPattern.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsLoader.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kUnsteppedModel = 1;
constexpr unsigned kWatchdogSeconds = 20;

// Ends the program when a test body does not finish in time, so that a hang
// shows as a failure instead of stalling the run.
void OnWatchdog(int)
{
    // Only write and _exit are used because a signal handler may run in the middle of any other
    // call, where stdio or exit could deadlock. The length drops the terminating zero of the
    // array.
    static const char text[] = "watchdog: an archive test hung\n";
    (void)!write(2, text, sizeof(text) - 1);
    _exit(1);
}

class SingleThreadModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::signal(SIGALRM, OnWatchdog);
        // The alarm is armed before any library call and cleared as the last step of TearDown, so
        // a hang in finalization is bounded too.
        alarm(kWatchdogSeconds);
        std::string pattern = TempPattern("zv_arcst_");
        // mkdtemp replaces the trailing characters of the pattern in place, so the string must be
        // writable and holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The temporary stream closes at the end of this statement, so all 1234 bytes are on disk
        // before the library starts.
        std::ofstream(folder_ + "/loose.bin", std::ios::binary) << std::string(1234, 'x');
        criFs_SetDataFolder(folder_.c_str());
        CriFsConfiguration c = criFs_DefaultConfiguration();
        c.thread_model = kUnsteppedModel;
        ASSERT_EQ(criFs_Initialize(&c, nullptr, 0), 0);
    }
    void TearDown() override
    {
        // The library may already be down here, either because SetUp stopped at a failed assertion
        // or because the test body finalized it itself.
        if (criFs_IsInitialized()) {
            EXPECT_EQ(criFs_FinalizeLibrary(), 0);
        }
        EXPECT_EQ(criFsIo_OpenCount(), 0u);
        criFs_SetDataFolder(nullptr);
        std::filesystem::remove_all(folder_);
        alarm(0);
    }

    std::string folder_;
};

// Counts only the callbacks during which the loader reports the stop status. The argument points
// to the caller's int, which must outlive the loader.
void CountStops(void* argument, CriFsLoaderHn loader)
{
    int status = -1;
    criFsLoader_GetStatus(loader, &status);
    if (status == kLoaderStop)
        ++*static_cast<int*>(argument);
}

} // namespace

TEST_F(SingleThreadModel, SizeOfAFileMissingFromTheBinderIsProbedWithoutServerCalls)
{
    CriFsBinderHn binder = nullptr;
    ASSERT_EQ(criFsBinder_Create(&binder), 0);
    std::int64_t size = 0;
    // Nothing was bound to this binder and no server call is made, so the 1234 has to come from
    // the loose file in the data folder.
    EXPECT_EQ(criFsBinder_GetFileSize(binder, "loose.bin", &size), 0);
    EXPECT_EQ(size, 1234);
    EXPECT_EQ(criFsIo_OpenCount(), 0u);

    Hw::cDebugCapture capture;
    EXPECT_EQ(criFsBinder_GetFileSize(binder, "missing.bin", &size), -1);
    // The variable still held 1234 from the first query, so this shows that a failed query
    // overwrites the result.
    EXPECT_EQ(size, -1);
    EXPECT_TRUE(capture.Contains("2012092102"));
    EXPECT_EQ(criFsIo_OpenCount(), 0u);
    EXPECT_EQ(criFsBinder_Destroy(binder), 0);
}

TEST_F(SingleThreadModel, DestroyStopsALoadNobodyStepped)
{
    char buffer[64] = {};
    struct cCase {
        const char* name;
        bool closeAfterLoad;
    };
    for (const cCase& c : {cCase{"close after load", true}, cCase{"keep the file", false}}) {
        SCOPED_TRACE(c.name);
        CriFsLoaderHn loader = nullptr;
        ASSERT_EQ(criFsLoader_Create(&loader), 0);
        int stops = 0;
        criFsLoader_SetCallback(loader, CountStops, &stops);
        criFsLoader_SetCloseAfterLoad(loader, c.closeAfterLoad);
        ASSERT_EQ(criFsLoader_Load(loader, nullptr, "loose.bin", 0, sizeof(buffer), buffer, sizeof(buffer)), 0);
        int status = -1;
        criFsLoader_GetStatus(loader, &status);
        EXPECT_EQ(status, kLoaderLoading);
        EXPECT_EQ(criFsLoader_Destroy(loader), 0);
        // The load was still in progress before the destroy call, so the single stop was reported
        // from inside it.
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(criFsIo_OpenCount(), 0u);
    }
    // A load that one server call left half done: file open, nothing read.
    CriFsLoaderHn loader = nullptr;
    ASSERT_EQ(criFsLoader_Create(&loader), 0);
    ASSERT_EQ(criFsLoader_Load(loader, nullptr, "loose.bin", 0, sizeof(buffer), buffer, sizeof(buffer)), 0);
    criFs_ExecuteServer();
    EXPECT_EQ(criFsIo_OpenCount(), 1u);
    EXPECT_EQ(criFsLoader_Destroy(loader), 0);
    EXPECT_EQ(criFsIo_OpenCount(), 0u);
}

TEST_F(SingleThreadModel, ServerCallsStillCompleteLoadsAndFinalizeEndsUnsteppedOnes)
{
    char buffer[2000] = {};
    CriFsLoaderHn done = nullptr, pending = nullptr;
    ASSERT_EQ(criFsLoader_Create(&done), 0);
    ASSERT_EQ(criFsLoader_Create(&pending), 0);
    ASSERT_EQ(criFsLoader_Load(done, nullptr, "loose.bin", 0, sizeof(buffer), buffer, sizeof(buffer)), 0);
    // Starting as loading lets the loop run at least once. The limit of 100 steps turns a stalled
    // load into a failed check below.
    int status = kLoaderLoading;
    for (int i = 0; i < 100 && status == kLoaderLoading; ++i) {
        criFs_ExecuteServer();
        criFsLoader_GetStatus(done, &status);
    }
    EXPECT_EQ(status, kLoaderComplete);
    std::int64_t loaded = 0;
    criFsLoader_GetLoadSize(done, &loaded);
    // The request asked for 2000 bytes, but the reported size is what the file really holds.
    EXPECT_EQ(loaded, 1234);
    EXPECT_EQ(criFsLoader_Destroy(done), 0);

    // Started only after the stepping loop has ended, so no server call ever advances this load
    // before finalization.
    ASSERT_EQ(criFsLoader_Load(pending, nullptr, "loose.bin", 0, sizeof(buffer), buffer, sizeof(buffer)), 0);
    EXPECT_EQ(criFs_FinalizeLibrary(), 0);
}
