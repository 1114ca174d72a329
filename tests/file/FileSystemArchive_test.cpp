// The file API on the archive library, over a data folder with loose files
// and two mounted archives.

#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::CpkEntry;
using fixtures::DataDirBuilder;
using fixtures::WorkingDirectoryGuard;

// Bounds a pump loop so that a stuck read fails its test instead of hanging it. With the one
// millisecond sleep in Pump this comes to at least about five seconds.
constexpr int kPumpLimit = 5000;

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Repeatable filler in runs of seven equal bytes. The literal has 19 characters, so the modulo
// never reaches its terminator. With seed 1, bytes 0 to 6 are 'o' and bytes 7 to 13 are 'd', and
// the whole repeats after 133 bytes.
Bytes Pattern(std::size_t size, std::uint8_t seed)
{
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>("model texture room "[(i / 7 + seed) % 19]);
    return b;
}

class FileSystemArchiveTest : public ::testing::Test {
protected:
    // Lays out names that collide on purpose of the lookup order: st1/r100.dat is both loose and
    // archived, and both.dat is in both archives, each copy with its own text so a read shows
    // which source answered. Nothing is started or mounted yet.
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(128u << 20));
        dir.AddFile("core.dat", Pattern(6000, 1));
        dir.AddFile("St1/R100.dat", Text("loose room"));
        dir.AddFile("St1/Room/inroom.dat", Text("hidden"));
        dir.AddFile(".svn/entries", Text("svn"));
        first = dir.AddArchive("Data01.cpk", {
                                                 {"st1", "r100.dat", 0, Text("archived room"), false, ""},
                                                 {"", "both.dat", 1, Text("from data01"), false, ""},
                                                 {"obj", "big.dat", 2, Pattern(20000, 3), true, ""},
                                                 {"obj", "broken.dat", 3, Pattern(9000, 5), true, ""},
                                             });
        dir.AddArchive("data02.cpk", {
                                         {"", "both.dat", 0, Text("from data02"), false, ""},
                                         {"st2", "only02.dat", 1, Text("second archive"), false, ""},
                                     });
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
    }
    void TearDown() override
    {
        // Lockstep is switched on by a single test and is not part of the fixture object, so it is
        // put back here before the next test runs.
        Hw::SetLockstepReads(0);
        Hw::FileSystemShutdown();
    }
    // Kept apart from SetUp so that a test can still change the data folder before anything is
    // mounted, or start up with no archives at all.
    void Start()
    {
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
        // The file on disk is spelled Data01.cpk, so this mount also shows that case does not
        // matter. The order of the two mounts decides the slot numbers, 0 and 1, and which archive
        // answers first for a shared name.
        ASSERT_EQ(Hw::MountArchive("data01.cpk", 30720), 1);
        ASSERT_EQ(Hw::MountArchive("data02.cpk", 25600), 1);
        ASSERT_TRUE(Hw::GetArchiveSlot(0)->IsBound());
        ASSERT_TRUE(Hw::GetArchiveSlot(1)->IsBound());
    }
    // A pump a millisecond, as frames would give the device threads time.
    static int Pump(int handle)
    {
        // Returns how many server calls were made, counting from 1, because the handle is looked
        // at after each call. A handle that is already finished therefore gives 1, and one that
        // never finishes gives -1.
        for (int n = 1; n <= kPumpLimit; ++n) {
            Hw::FileSystemServer();
            Platform::SleepMilliseconds(1);
            if (!Hw::IsReadBusy(handle))
                return n;
        }
        return -1;
    }
    // The bytes read, or "<failed>" / "<refused>".
    std::string Read(const char* name)
    {
        // This is the rounded size, which the request and the buffer both have to use. For a name
        // that is not found it is 0, the buffer is empty and the request comes back as handle 0.
        const std::uint32_t size = Hw::GetFileSize(name);
        std::vector<char> buffer(size, 0);
        const int handle = Hw::ReadFileAsync(buffer.data(), size, name, 0);
        if (handle == 0)
            return "<refused>";
        EXPECT_GT(Pump(handle), 0) << name;
        if (Hw::IsReadBusy(handle))
            return "<busy>";
        if (Hw::IsReadFailed(handle))
            return "<failed>";
        // The buffer holds the padded read, so the text is cut to the exact size. Otherwise "loose
        // room" would be compared with its padding attached.
        const std::uint32_t exact = Hw::GetSourceFileSize(name);
        const std::string text(buffer.data(), exact);
        // Long contents are reduced to a hash so that a mismatch does not print thousands of
        // bytes.
        return text.size() > 64 ? "hash " + std::to_string(std::hash<std::string>()(text)) : text;
    }

    // Members are destroyed in reverse order, so being declared first makes this the last to go,
    // after the data folder and the heap.
    WorkingDirectoryGuard cwd;
    Hw::cHeapSystem heap;
    DataDirBuilder dir;
    // Keeps the bytes of the first archive and the position of each entry, so that a test can
    // damage one entry and write the archive again.
    fixtures::CpkImage first;
};

// What Read gives for these bytes.
std::string AsString(const Bytes& b)
{
    // The 64 character limit and the "hash " form have to stay the same as in Read, or equal
    // contents would compare as different strings.
    const std::string text(b.begin(), b.end());
    return text.size() > 64 ? "hash " + std::to_string(std::hash<std::string>()(text)) : text;
}

// Covers the whole search order through Read: a loose file beats an archived one, then the archive
// mounted first beats the second. St1/Room/inroom.dat does exist on disk, one folder deeper than
// the others, and is still refused.
TEST_F(FileSystemArchiveTest, LooseFilesFirstThenArchivesInMountOrder)
{
    Start();
    const struct {
        const char* name;
        std::string expect;
    } cases[] = {
        {"ST1\\r100.dat", "loose room"},
        {"both.dat", "from data01"},
        {"st2\\only02.dat", "second archive"},
        {"obj\\big.dat", AsString(Pattern(20000, 3))},
        {"core.dat", AsString(Pattern(6000, 1))},
        {"missing.dat", "<refused>"},
        {"st1\\room\\inroom.dat", "<refused>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.name), c.expect) << c.name;
    EXPECT_EQ(Hw::GetFileSize("missing.dat"), 0u);
    EXPECT_EQ(Hw::FileExists("missing.dat"), 0);
    // The entry holds 20000 bytes and the reported size is rounded up to 20480, which is 5 times
    // 4096.
    EXPECT_EQ(Hw::GetFileSize("obj\\big.dat"), 20480u);
    EXPECT_EQ(Hw::FindArchiveSlotFor("st2\\only02.dat"), Hw::GetArchiveSlot(1));

    void* data = nullptr;
    std::uint32_t size = 0;
    // The call allocates the block from the given heap and the caller owns it, hence the Hw::Free
    // below. The text is compared by its length of 11, without counting on a terminator.
    ASSERT_EQ(Hw::LoadFileAllocSync(&data, &size, "both.dat", &heap, 4096, 0), 1);
    EXPECT_EQ(std::string(static_cast<char*>(data), 11), "from data01");
    Hw::Free(data);
}

// In lockstep a read ends in the server step that starts it, however the
// device threads are scheduled: pumped back to back, with no sleep.
TEST_F(FileSystemArchiveTest, LockstepReadsTakeTheSameServerStepsEveryTime)
{
    Start();
    Hw::SetLockstepReads(1);
    EXPECT_EQ(Hw::GetLockstepReads(), 1);
    // One loose file, one archive entry stored plain and one stored compressed, so each way of
    // reading is held to the same step count.
    for (const char* name : {"ST1\\r100.dat", "both.dat", "obj\\big.dat"}) {
        const std::uint32_t size = Hw::GetFileSize(name);
        std::vector<int> steps;
        for (int run = 0; run < 5; ++run) {
            std::vector<char> buffer(size, 0);
            const int handle = Hw::ReadFileAsync(buffer.data(), size, name, 0);
            ASSERT_NE(handle, 0) << name;
            int n = 1;
            // The loop's first clause already runs one server step, which is why n starts at 1.
            // After the loop n equals the number of steps taken.
            for (Hw::FileSystemServer(); Hw::IsReadBusy(handle) && n < kPumpLimit; Hw::FileSystemServer())
                ++n;
            EXPECT_FALSE(Hw::IsReadBusy(handle)) << name;
            EXPECT_FALSE(Hw::IsReadFailed(handle)) << name;
            steps.push_back(n);
        }
        // Compares the five runs with each other first, so a varying count is reported with all
        // its values before the exact count is checked.
        EXPECT_EQ(std::count(steps.begin(), steps.end(), steps.front()), 5) << name << " took " << steps[0] << ", "
                                                                              << steps[1] << ", " << steps[2] << ", "
                                                                              << steps[3] << ", " << steps[4];
        EXPECT_EQ(steps.front(), 1) << name << ": the read ends in the step that starts it";
    }
}

// The cancel comes before any server step, so the read is still queued and no byte may reach the
// buffer. A cancelled read ends as not busy and not failed, so a caller cannot tell it from a
// success by IsReadFailed alone.
TEST_F(FileSystemArchiveTest, QueuedReadsCanBeCancelled)
{
    Start();
    std::vector<char> buffer(8192, 'Z');
    const int handle = Hw::ReadFileAsync(buffer.data(), 8192, "core.dat", 0);
    ASSERT_NE(handle, 0);
    Hw::CancelRead(handle);
    EXPECT_EQ(Pump(handle), 1);
    EXPECT_EQ(Hw::IsReadFailed(handle), 0);
    EXPECT_EQ(buffer[0], 'Z');
    EXPECT_EQ(Hw::GetActiveReadCount(), 0);
}

// The archive also holds st1/r100.dat, yet the request must wait for the loose file and deliver
// its text, not fall back to "archived room".
TEST_F(FileSystemArchiveTest, ATransientFailureIsRetriedAfterSixtyPumps)
{
    Start();
    // The file turns into a folder for a while: opening or reading it fails.
    dir.Remove("St1/R100.dat");
    dir.AddFolder("St1/R100.dat");
    std::vector<char> buffer(4096, 0);
    const int handle = Hw::ReadFileAsync(buffer.data(), 4096, "st1\\r100.dat", 0);
    ASSERT_NE(handle, 0);
    int pumps = 0;
    // Thirty pumps is half of the retry delay, so the file can be put back while the request is
    // still waiting.
    while (pumps < 30) {
        Hw::FileSystemServer();
        Platform::SleepMilliseconds(1);
        ++pumps;
    }
    ASSERT_EQ(Hw::IsReadBusy(handle), 1) << "still waiting to retry";
    dir.Remove("St1/R100.dat");
    dir.AddFile("St1/R100.dat", Text("loose room"));
    const int more = Pump(handle);
    EXPECT_GT(more, 0);
    // Both counts are added because the delay runs from the failure, not from the repair. The
    // lower bound catches a retry that comes too early, and the upper one leaves up to 60 pumps
    // for the read itself.
    EXPECT_LE(pumps + more, 60 + 60) << "read again about 60 pumps after the failure";
    EXPECT_GE(pumps + more, 60);
    EXPECT_EQ(Hw::IsReadFailed(handle), 0);
    EXPECT_EQ(std::string(buffer.data(), 10), "loose room");
}

// Only the first 16 bytes of the entry's data change. The archive's directory stays whole, so it
// still mounts, the entry is still found, and the failure shows up in the read.
TEST_F(FileSystemArchiveTest, ACorruptArchiveEntryFails)
{
    // Spoil the compressed stream's header of one entry.
    for (const auto& e : first.entries) {
        if (e.name == "broken.dat") {
            for (std::size_t i = 0; i < 16; ++i)
                first.bytes[e.position + i] = 0xEE;
        }
    }
    // Replaces the archive on disk, which has to happen before Start mounts it.
    dir.AddFile("Data01.cpk", first.bytes);
    Start();
    EXPECT_EQ(Read("obj\\broken.dat"), "<failed>");
    EXPECT_EQ(Read("obj\\big.dat"), AsString(Pattern(20000, 3)));
    void* data = nullptr;
    // On failure the out pointer stays null, so the caller has nothing to free.
    EXPECT_EQ(Hw::LoadFileAllocSync(&data, "obj\\broken.dat", &heap, 4096, 0), 0);
    EXPECT_EQ(data, nullptr);
}

TEST_F(FileSystemArchiveTest, StartsWithNoArchivesAndUndoesTheDirectoryChange)
{
    const std::filesystem::path before = std::filesystem::current_path();
    {
        WorkingDirectoryGuard guard;
        DataDirBuilder empty;
        ASSERT_EQ(Hw::SetDataPath(empty.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
        // Mounting an archive that does not exist still returns 1. Whether something was mounted
        // has to be asked of the slot, which stays unused here.
        EXPECT_EQ(Hw::MountArchive("data00_jp.cpk", 20480), 1);
        EXPECT_FALSE(Hw::GetArchiveSlot(0)->InUse());
        for (int i = 0; i < 3; ++i)
            Hw::FileSystemServer();
        // TearDown shuts the file system down once more, so a second shutdown must do no harm.
        Hw::FileSystemShutdown();
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// Follows one slot through bind, refusal, unbind and reuse. Unbind only empties the slot, and the
// object itself lives until Destroy, so the same pointer can take a new bind.
TEST_F(FileSystemArchiveTest, ASingleFileBindsIntoASlotOfItsOwnAndHidesNothing)
{
    Start();
    Hw::ArchiveBinder* slot = Hw::ArchiveBinder::Create();
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->BindFileAndWait("core.dat"), 1);
    EXPECT_EQ(slot->GetKind(), Hw::ArchiveBinder::kBoundFile);
    EXPECT_TRUE(slot->IsBound());
    EXPECT_EQ(slot->Contains("core.dat"), 0) << "nothing is found through a file bind";
    EXPECT_EQ(slot->BindFile("St1/R100.dat"), 0) << "the slot is taken";
    slot->Unbind();
    EXPECT_FALSE(slot->InUse());
    EXPECT_EQ(slot->BindFileAndWait("missing.dat"), 0);
    EXPECT_FALSE(slot->InUse()) << "a refused bind leaves the slot free";
    Hw::ArchiveBinder::Destroy(slot);
    EXPECT_EQ(Read("St1/R100.dat"), "loose room") << "the mounted archives still answer as before";
}

} // namespace
