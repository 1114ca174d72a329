// The file API's request and loader state machines, on a data folder built
// on disk and a scripted archive runtime.

#include "ScriptedArchiveRuntime.h"

#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/TaskManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using fixtures::DataDirBuilder;
using fixtures::WorkingDirectoryGuard;

// Turns a read that hangs into a failed test. It has to stay well above the 63 pumps that a
// retried read needs before its second start.
constexpr int kPumpLimit = 1000;

// Holds a data folder, a heap and a scripted runtime for one test. SetUp stops short of starting
// the file system, so a test can still add files or change limits that start-up takes into
// account; Start() then builds the tables and mounts two archives. A file added after Start() is
// not in the table of loose files.
class FileApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(64u << 20));
        dir.AddFile("core.dat", std::string(5000, 'c'));
        dir.AddFile("core_us.dat", std::string(10, 'u'));
        dir.AddFile("hud.dat", std::string(20, 'h'));
        dir.AddFile("St1/R100.dat", "loose room");
        dir.AddFile("St1/Room/inroom.dat", "x");
        dir.AddFile(".svn/entries", "x");
        dir.AddFile("data01.cpk", "archive one");
        dir.AddFile("DATA02.CPK", "archive two");
        // The contents overlap on purpose: r100.dat is also a loose file and both.dat is in both
        // archives, so the text that is read tells which source won.
        rt.archives["data01.cpk"] = {{"st1\\r100.dat", "archive room"}, {"only01.dat", "one"}, {"both.dat", "from01"}};
        rt.archives["DATA02.CPK"] = {{"both.dat", "from02"}, {"only02.dat", "two"}};
        Hw::SetArchiveRuntime(&rt);
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
    }
    // Shutdown comes first, while the runtime it gives loaders and binders back to is still set.
    // The settings are process-wide and would leak into the next test. The live counts are checked
    // last, when nothing should be held any more.
    void TearDown() override
    {
        Hw::FileSystemShutdown();
        Hw::SetArchiveRuntime(nullptr);
        Hw::SetLoaderCount(192);
        Hw::SetFileItemLimit(12000);
        Hw::SetLocalization(0);
        Hw::SetLanguageSource(nullptr);
        Hw::SetReadStatistics(0);
        Hw::SetReadStatisticsCallback(nullptr);
        Hw::SetRecentFileNameCallback(nullptr);
        EXPECT_EQ(rt.liveLoaders, 0);
        EXPECT_EQ(rt.liveBinders, 0);
    }
    void Start()
    {
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
        ASSERT_EQ(Hw::MountArchive("data01.cpk", 30720), 1);
        // The file on disk is DATA02.CPK, so this mount also relies on look-ups ignoring case. The
        // two archives take slots 0 and 1, which leaves slot 2 as the next free one.
        ASSERT_EQ(Hw::MountArchive("data02.cpk", 25600), 1);
    }
    // Pumps until the read is no longer busy; the number of pumps, or -1.
    static int Pump(int handle)
    {
        // The pump comes before the question, so the smallest answer is 1, even for a read that
        // was cancelled before it started.
        for (int n = 1; n <= kPumpLimit; ++n) {
            Hw::FileSystemServer();
            if (!Hw::IsReadBusy(handle))
                return n;
        }
        return -1;
    }
    std::string ReadText(const char* name, int* pumps = nullptr)
    {
        // The extra byte keeps a terminator behind the rounded size, and the zero fill ends the
        // string where short content ends. For an unknown name the size is 0 and the buffer one
        // byte; the read is then refused with handle 0.
        std::vector<char> buffer(Hw::GetFileSize(name) + 1, 0);
        const int handle = Hw::ReadFileAsync(buffer.data(), static_cast<std::uint32_t>(buffer.size()), name, 0);
        if (handle == 0)
            return "<refused>";
        const int n = Pump(handle);
        if (pumps != nullptr)
            *pumps = n;
        return Hw::IsReadFailed(handle) ? "<failed>" : std::string(buffer.data());
    }

    WorkingDirectoryGuard cwd; // first in, last out: start-up enters the data folder
    Hw::cHeapSystem heap;
    DataDirBuilder dir;
    test::cScriptedArchiveRuntime rt;
};

TEST_F(FileApiTest, LooseFilesOverrideArchivesWhichKeepMountOrder)
{
    Start();
    char cwdNow[1024];
    ASSERT_NE(getcwd(cwdNow, sizeof cwdNow), nullptr);
    EXPECT_EQ(std::string(cwdNow) + "/", dir.Root());
    EXPECT_STREQ(Hw::GetDataPath(), dir.Root().c_str());

    EXPECT_EQ(ReadText("st1\\R100.DAT"), "loose room");
    EXPECT_EQ(rt.loadedPaths.back(), "St1/R100.dat") << "opened by its name on disk";
    EXPECT_EQ(ReadText("both.dat"), "from01");
    EXPECT_EQ(ReadText("only02.dat"), "two");
    EXPECT_EQ(Hw::FindArchiveSlotFor("st1\\r100.dat"), Hw::GetLooseSlot());
    EXPECT_EQ(Hw::FindArchiveSlotFor("only02.dat"), Hw::GetArchiveSlot(1));

    // Sizes are rounded up to 4096-byte blocks: the 5000 bytes of core.dat give 8192 and the 3
    // bytes of only01.dat give 4096. A size of 0 means not found, which here covers a file two
    // folders deep, one in a folder starting with a dot, and a known file name under the wrong
    // folder.
    const struct {
        const char* name;
        std::uint32_t size;
    } sizes[] = {
        {"core.dat", 8192}, {"CORE.DAT", 8192}, {"only01.dat", 4096}, {"missing.dat", 0},
        {"st1\\room\\inroom.dat", 0}, {".svn\\entries", 0}, {"st9\\r100.dat", 0},
    };
    for (const auto& s : sizes) {
        EXPECT_EQ(Hw::GetFileSize(s.name), s.size) << s.name;
        EXPECT_EQ(Hw::FileExists(s.name), s.size != 0 ? 1 : 0) << s.name;
    }
    char buffer[4096];
    EXPECT_EQ(Hw::ReadFileAsync(buffer, sizeof buffer, "missing.dat", 0), 0);
    EXPECT_EQ(Hw::ReadFileAsync(buffer, sizeof buffer, "core.dat", 0), 0) << "8192 bytes do not fit";
    EXPECT_EQ(Hw::MountArchive("absent.cpk", 5120), 1) << "a missing archive counts as mounted";
    // An absent archive reports success but must not use up a slot.
    EXPECT_FALSE(Hw::GetArchiveSlot(2)->InUse());
}

TEST_F(FileApiTest, TransientFailureIsRetriedAfterSixtyPumps)
{
    Start();
    // One load fails and the failure is not permanent, so the second attempt succeeds.
    rt.failures["core.dat"] = {1, false};
    std::vector<char> buffer(8192, 0);
    const int handle = Hw::ReadFileAsync(buffer.data(), 8192, "core.dat", 0);
    ASSERT_NE(handle, 0);
    int pumps = 0;
    // Stops at the second start of the load, so the count takes in the first attempt, the wait and
    // the restart, but not the rest of the second read.
    while (rt.loadsStarted < 2 && pumps < kPumpLimit) {
        Hw::FileSystemServer();
        ++pumps;
        EXPECT_TRUE(Hw::IsReadBusy(handle)) << "a retrying read stays busy";
    }
    // Pump 2 sees the error; pump 62 re-arms the read and pump 63 starts it.
    EXPECT_EQ(pumps, 2 + 60 + 1);
    EXPECT_GT(Pump(handle), 0);
    EXPECT_EQ(Hw::IsReadFailed(handle), 0);
    EXPECT_EQ(std::string(buffer.data(), 5000), std::string(5000, 'c'));
}

TEST_F(FileApiTest, PermanentFailuresEndAsFailedWithoutRetry)
{
    Start();
    rt.failures["both.dat"] = {1000, true}; // checksum or decode error in the archive
    rt.shortEntries["only01.dat"] = "o";     // entry shorter than its table size
    // A single start and fewer than 10 pumps rule out the 60-pump wait of a retry. The 1000
    // scripted failures make sure that a retry could not succeed and hide the mistake.
    for (const char* name : {"both.dat", "only01.dat"}) {
        const int started = rt.loadsStarted;
        int pumps = 0;
        EXPECT_EQ(ReadText(name, &pumps), "<failed>") << name;
        EXPECT_LT(pumps, 10) << name;
        EXPECT_EQ(rt.loadsStarted, started + 1) << name;
    }
    // A loose file that vanished after the table was built.
    dir.Remove("hud.dat");
    int pumps = 0;
    // The table still knows the size, so the request is accepted; the missing file shows when the
    // first pump tries to open it.
    EXPECT_EQ(ReadText("hud.dat", &pumps), "<failed>");
    EXPECT_EQ(pumps, 1);
}

TEST_F(FileApiTest, CancelledReadsLeaveThePoolWithoutTouchingTheBuffer)
{
    Start();
    // Five polls keep a load running beyond one pump, which gives the second part of this test
    // time to cancel in the middle of a read.
    rt.pollsPerLoad = 5;
    std::vector<char> buffer(4096, 'A');
    const int queued = Hw::ReadFileAsync(buffer.data(), 4096, "hud.dat", 0);
    ASSERT_NE(queued, 0);
    // Cancelled before a pump has run, the read must end without starting a load, and a cancel
    // does not count as a failure.
    Hw::CancelRead(queued);
    EXPECT_EQ(Pump(queued), 1);
    EXPECT_EQ(rt.loadsStarted, 0);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(Hw::IsReadFailed(queued), 0);

    const int reading = Hw::ReadFileAsync(buffer.data(), 4096, "hud.dat", 0);
    Hw::FileSystemServer();
    ASSERT_EQ(Hw::IsReadBusy(reading), 1);
    Hw::CancelRead(reading);
    // The loader is told to stop inside CancelRead itself; the pump that follows takes the read
    // out of the pool.
    EXPECT_EQ(rt.stops, 1);
    EXPECT_EQ(Pump(reading), 1);
    EXPECT_EQ(buffer[0], 'A');

    // With a failure scripted, this read would go into the retry wait if it were left alone. The
    // cancel comes one pump after the request and has to win over the retry.
    rt.failures["hud.dat"] = {1, false};
    rt.pollsPerLoad = 1;
    const int retrying = Hw::ReadFileAsync(buffer.data(), 4096, "hud.dat", 0);
    Hw::FileSystemServer();
    const int started = rt.loadsStarted;
    Hw::CancelRead(retrying);
    EXPECT_EQ(Pump(retrying), 1);
    EXPECT_EQ(rt.loadsStarted, started) << "a cancelled read is not retried";
    EXPECT_EQ(Hw::GetActiveReadCount(), 0);
}

TEST_F(FileApiTest, RefusesNamesLongerThanTheBuffers)
{
    // 60 + 4 = 64 characters, which need 65 bytes with the terminator. The second name has 59 + 4
    // = 63 and just fits into 64 bytes. Both are added before Start(), so the refusal is about
    // length and not about a file missing from the table.
    const std::string longName = std::string(60, 'n') + ".dat"; // 64 characters
    dir.AddFile(longName, "x");
    dir.AddFile(std::string(59, 'm') + ".dat", "fits"); // 63
    Start();
    Hw::cDebugCapture capture;
    EXPECT_EQ(Hw::GetFileSize(longName.c_str()), 0u);
    char buffer[4096];
    EXPECT_EQ(Hw::ReadFileAsync(buffer, sizeof buffer, longName.c_str(), 0), 0);
    EXPECT_TRUE(capture.Contains("longer than 63"));
    EXPECT_EQ(ReadText((std::string(59, 'm') + ".dat").c_str()), "fits");
    // "core.dat" has 8 characters and needs a ninth byte for the terminator.
    char small[8];
    EXPECT_EQ(Hw::LocalizeFileName(small, sizeof small, "core.dat"), 0);
    EXPECT_EQ(Hw::SetDataPath(std::string(2000, 'p').c_str()), 0);
}

TEST_F(FileApiTest, LocalisedNamesArePreferredWhenTheyExist)
{
    Start();
    Hw::SetLocalization(1);
    Hw::SetLanguageSource([] { return 1; });
    char name[64];
    // The name is built without asking whether it exists: there is no core_us.dat under St1. The
    // choice between the two names is made by the size and read calls, so core.dat gives the 4096
    // bytes of core_us.dat rather than 8192, while hud.dat, which has no localised twin, falls
    // back to itself.
    ASSERT_EQ(Hw::LocalizeFileName(name, sizeof name, "st1\\core.dat"), 1);
    EXPECT_STREQ(name, "st1\\core_us.dat");
    EXPECT_EQ(Hw::GetFileSize("core.dat"), 4096u);
    EXPECT_EQ(ReadText("core.dat"), std::string(10, 'u'));
    EXPECT_EQ(ReadText("hud.dat"), std::string(20, 'h'));
    // A language without a suffix still reports success and leaves the name as it was.
    Hw::SetLanguageSource([] { return 9; });
    ASSERT_EQ(Hw::LocalizeFileName(name, sizeof name, "core.dat"), 1);
    EXPECT_STREQ(name, "core.dat");
}

TEST_F(FileApiTest, ExhaustedPoolsRefuseAtStart)
{
    // Set ahead of Start(), so that start-up already sees the small pool.
    Hw::SetLoaderCount(2);
    Start();
    char a[4096], b[4096], c[4096];
    EXPECT_NE(Hw::ReadFileAsync(a, 4096, "hud.dat", 0), 0);
    EXPECT_NE(Hw::ReadFileAsync(b, 4096, "hud.dat", 0), 0);
    EXPECT_EQ(Hw::ReadFileAsync(c, 4096, "hud.dat", 0), 0);
    EXPECT_EQ(Hw::GetActiveReadCount(), 2);
    for (int i = 0; i < 5; ++i)
        Hw::FileSystemServer();
    EXPECT_EQ(Hw::GetActiveReadCount(), 0);
    // Both entries of the pool are free again, so this refusal can come from nothing but the
    // runtime's own limit.
    rt.loaderLimit = 0;
    EXPECT_EQ(Hw::ReadFileAsync(c, 4096, "hud.dat", 0), 0) << "no library loader";
}

TEST_F(FileApiTest, PrioritiesAndTheSingleRunnerGate)
{
    Start();
    char a[4096], b[4096];
    const struct {
        int asked, passed;
    } priorities[] = {{1, 1}, {2, 2}, {-1, -1}, {-2, -2}, {0, 0}, {3, 0}, {-7, 0}};
    // Values from -2 to 2 are passed on and the others become 0. The priority is visible before a
    // pump, so the runtime receives it with the request. The cancel before pumping also keeps
    // loadedPaths empty for the check further down.
    for (const auto& p : priorities) {
        const int h = Hw::ReadFileAsync(a, 4096, "hud.dat", p.asked);
        EXPECT_EQ(rt.PriorityOfLast(), p.passed) << p.asked;
        Hw::CancelRead(h);
        Pump(h);
    }
    Hw::SetReadStatistics(1);
    // With statistics and their callback set, reads run one at a time. `low` is asked for first,
    // yet one pump starts just `high`.
    Hw::SetReadStatisticsCallback([](const char*, std::uint32_t) { return 3; });
    const int low = Hw::ReadFileAsync(a, 4096, "hud.dat", 0);
    const int high = Hw::ReadFileAsync(b, 4096, "only01.dat", 2);
    Hw::FileSystemServer();
    ASSERT_EQ(rt.loadedPaths.size(), 1u);
    EXPECT_EQ(rt.loadedPaths.back(), "only01.dat") << "the higher priority runs alone first";
    Pump(high);
    Pump(low);
    EXPECT_EQ(rt.loadedPaths.size(), 2u);
    EXPECT_EQ(std::string(a, 20), std::string(20, 'h'));
    EXPECT_EQ(Hw::GetReadRate(9), 0u);
}

TEST_F(FileApiTest, SynchronousAndWaitingReadsReportFailure)
{
    Start();
    void* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(Hw::LoadFileAllocSync(&data, &size, "only02.dat", &heap, 4096, 0), 1);
    EXPECT_EQ(size, 4096u);
    EXPECT_EQ(std::memcmp(data, "two", 3), 0);
    // The buffer belongs to the caller, and the next call overwrites the pointer.
    Hw::Free(data);
    // The same passing failure that an asynchronous read retries ends a synchronous one: it
    // returns 0 and clears both the pointer and the size.
    rt.failures["only01.dat"] = {1, false};
    EXPECT_EQ(Hw::LoadFileAllocSync(&data, &size, "only01.dat", &heap, 4096, 0), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(heap.GetUsedSize() > 0, true); // the tables remain

    // -1 means not finished. `bad` is written last, so the loop below can wait for it alone. The
    // job lives on this stack and must outlast the task, which tasks.Shutdown() takes care of
    // before the function returns.
    struct cJob {
        int good = -1, bad = -1;
        char buffer[4096];
    } job;
    rt.failures["both.dat"] = {1000, true};
    ASSERT_EQ(ThreadStartup(8), 1);
    TaskManager tasks;
    ASSERT_EQ(tasks.Startup(1, 1 << 16, &heap, "FileTask"), 1);
    TaskManager::SetCurrent(&tasks);
    tasks.CreateTask(
        [](void* p) {
            cJob* j = static_cast<cJob*>(p);
            j->good = Hw::ReadFileIntoWait(j->buffer, sizeof j->buffer, "only02.dat", 0);
            j->bad = Hw::ReadFileIntoWait(j->buffer, sizeof j->buffer, "both.dat", 0);
        },
        &job, 0, 0);
    // The waiting read depends on this loop: the task runs until it has to wait, and the pump then
    // moves its read forward. Without the pump the task would wait until the 200 rounds are used
    // up.
    for (int i = 0; i < 200 && job.bad < 0; ++i) {
        tasks.Run();
        Hw::FileSystemServer();
    }
    tasks.Shutdown();
    TaskManager::SetCurrent(nullptr);
    ThreadShutdown();
    EXPECT_EQ(job.good, 1);
    EXPECT_EQ(job.bad, 0);
}

TEST_F(FileApiTest, RecentNamesAreShownForSixtyFrames)
{
    Start();
    static int shown = 0;
    static std::string last;
    // The callback captures nothing and reports through statics, which keep their values when the
    // test is repeated in one process.
    shown = 0;
    Hw::SetRecentFileNameCallback([](const char* name) {
        ++shown;
        last = name;
    });
    EXPECT_EQ(ReadText("st1\\r100.dat"), "loose room");
    EXPECT_STREQ(Hw::GetRecentFileName(), "r100.dat");
    // 100 calls are well past the limit, so a count of 60 shows that the name expires and is not
    // merely still being shown.
    for (int i = 0; i < 100; ++i)
        Hw::ShowRecentFileName();
    EXPECT_EQ(shown, 60);
    EXPECT_EQ(last, "r100.dat");
}

TEST_F(FileApiTest, AMissingFolderStartsEmptyAndAFullTableFails)
{
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // A path to a missing folder is accepted here, and start-up then succeeds with an empty table.
    ASSERT_EQ(Hw::SetDataPath((dir.Root() + "nothing").c_str()), 1);
    EXPECT_EQ(Hw::FileSystemStartup(&heap), 1);
    EXPECT_EQ(Hw::FileExists("a.dat"), 0);
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before) << "no folder to enter";
    Hw::FileSystemShutdown();
    ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
    // The data folder holds more than three files, so start-up fails. The start after it, with the
    // usual limit, shows that the failure left nothing in the way, and the empty heap at the end
    // shows that no memory was kept.
    Hw::SetFileItemLimit(3);
    EXPECT_EQ(Hw::FileSystemStartup(&heap), 0);
    Hw::SetFileItemLimit(12000);
    EXPECT_EQ(Hw::FileSystemStartup(&heap), 1);
    Hw::FileSystemShutdown();
    EXPECT_EQ(heap.GetUsedSize(), 0u);
    Hw::FileSystemShutdown(); // twice is harmless
}

TEST_F(FileApiTest, RelativeDataPathsAreMadeAbsolute)
{
    ASSERT_EQ(chdir(dir.Root().c_str()), 0);
    dir.AddFile("sub/data/x.dat", "x");
    // Resolved against the working directory; the stored path gets forward slashes and a closing
    // slash. Unlike SetDataPath, this call refuses a folder that does not exist.
    ASSERT_EQ(Hw::ChangeDataPath("sub\\data"), 1);
    EXPECT_EQ(std::string(Hw::GetDataPath()), dir.Root() + "sub/data/");
    EXPECT_EQ(Hw::ChangeDataPath("no\\such"), 0);
}

} // namespace

namespace {

// The stamp moves with every change that can change a size or existence
// answer, after the change, and stands still over reads and pumps.
TEST_F(FileApiTest, TheSourcesStampMovesWithEveryChangeOfWhatANameFinds)
{
    // Static because the functions in the table below are plain pointers and cannot capture. It is
    // set again for each run, since the test leaves it at 2.
    static int language;
    language = 1;
    dir.AddFile("late.cpk", "cpk");
    rt.archives["late.cpk"] = {{"late.dat", "late"}};
    Start();
    std::uint32_t stamp = Hw::GetFileSourcesStamp();
    // Compares with the stamp of the previous call and then keeps the new one, so a call covers
    // just the time since the last.
    const auto moved = [&stamp] {
        const std::uint32_t now = Hw::GetFileSourcesStamp();
        const bool changed = now != stamp;
        stamp = now;
        return changed;
    };
    EXPECT_EQ(ReadText("only01.dat"), "one");
    for (int i = 0; i < 3; ++i)
        Hw::FileSystemServer();
    EXPECT_EQ(Hw::FileExists("late.dat"), 0);
    EXPECT_FALSE(moved()) << "reads, pumps and look-ups change nothing";

    // The rows run in order and build on one another; lateExists is the answer expected once the
    // row's change is made. late.dat has no localised twin, so it stays visible under its plain
    // name until the archives go. The row that sets `language` to 2 calls nothing in the file API,
    // so the stamp has to notice the source's new answer by itself.
    const struct {
        const char* change;
        void (*make)();
        int lateExists;
    } changes[] = {
        {"an archive mounted", [] { ASSERT_EQ(Hw::MountArchive("late.cpk", 5120), 1); }, 1},
        {"localisation on", [] { Hw::SetLocalization(1); }, 1},
        {"a language source", [] { Hw::SetLanguageSource([] { return language; }); }, 1},
        {"the source answering another language", [] { language = 2; }, 1},
        {"localisation off", [] { Hw::SetLocalization(0); }, 1},
        {"every archive unmounted", [] { Hw::UnmountAllArchives(); }, 0},
        {"shut down", [] { Hw::FileSystemShutdown(); }, 0},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_TRUE(moved()) << c.change;
        EXPECT_EQ(Hw::FileExists("late.dat"), c.lateExists) << c.change;
        // The look-up just made must not move the stamp, or a caller that caches answers by it
        // would never settle.
        EXPECT_FALSE(moved()) << "after " << c.change;
    }
    ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
    EXPECT_TRUE(moved()) << "started again";
    EXPECT_EQ(Hw::MountArchive("broken.cpk", 5120), 1) << "not a loose file: nothing mounted";
    EXPECT_FALSE(moved()) << "an archive that is not there changes nothing";
}

TEST_F(FileApiTest, SixteenSlotsAndFailedBindsFreeTheirSlot)
{
    for (int i = 0; i < 17; ++i) {
        const std::string name = "pack" + std::to_string(i) + ".cpk";
        dir.AddFile(name, "cpk");
        rt.archives[name] = {{"in" + std::to_string(i) + ".dat", "x"}};
    }
    dir.AddFile("broken.cpk", "not an archive"); // the runtime refuses to bind it
    Start();
    // This archive is on disk but cannot be bound, so the mount fails; an absent one would count
    // as mounted. Its slot must be given back, or the loop below would run out one pack early.
    EXPECT_EQ(Hw::MountArchive("broken.cpk", 5120), 0);
    EXPECT_FALSE(Hw::GetArchiveSlot(2)->InUse());
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(Hw::MountArchive(("pack" + std::to_string(i) + ".cpk").c_str(), 5120), 1) << i;
    EXPECT_EQ(Hw::MountArchive("pack14.cpk", 5120), 0) << "all sixteen slots are taken";
    // Start() took slots 0 and 1 and the fourteen packs took 2 to 15, so pack13.cpk is in the last
    // one.
    EXPECT_EQ(Hw::FindArchiveSlotFor("in13.dat"), Hw::GetArchiveSlot(15));
    Hw::UnmountAllArchives();
    EXPECT_EQ(rt.liveBinders, 0);
    EXPECT_EQ(Hw::FindArchiveSlotFor("in13.dat"), nullptr);
    EXPECT_EQ(Hw::MountArchive("pack16.cpk", 5120), 1);
}

} // namespace
