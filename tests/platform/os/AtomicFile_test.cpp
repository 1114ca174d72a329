// Whole-file reads and crash-safe replacements: writers that die at every
// step of a replacement, or are killed at random, leave the old or the new
// bytes, never a mix; failed writes leave the old file.

#include "platform/os/AtomicFile.h"
#include "platform/os/FileCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Exit status of a child ended by one of the hooks below. It differs from the 0 a child returns
// when it gets through the replacement, and from InChild's -1.
constexpr int kSeamExit = 42;

// The i * 7 part repeats every 256 bytes, so i >> 8 is added to tell the blocks apart: with seed
// 3, byte 0 is 3 and byte 256 is 4. A block written at the wrong place therefore shows.
Bytes Pattern(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    return bytes;
}

// A file that cannot be opened reads as empty, which equals neither of the test patterns.
Bytes Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// Runs body in a forked child; its exit status (-1 when it did not exit).
int InChild(const std::function<int()>& body)
{
    // The child works on a copy of this process's memory: it sees globals set before the fork, and
    // file calls it replaces stay replaced only there. _exit ends it without running the parent's
    // exit handlers or flushing its copied output buffers.
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Lets one fsync hook tell the sync of the written file from that of its folder. A descriptor that
// fstat rejects counts as a file.
bool IsFolder(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Where the seam ends the writing process.
enum eExitPoint { kBeforeFileSync, kAfterFileSync, kBeforeRename, kBeforeFolderSync };
// Set in the parent before the fork, read by the hooks in the child.
eExitPoint gExitPoint = kBeforeFileSync;

int ExitingSync(int fd)
{
    const bool folder = IsFolder(fd);
    if ((gExitPoint == kBeforeFileSync && !folder) || (gExitPoint == kBeforeFolderSync && folder))
        _exit(kSeamExit);
    // The real sync runs first, so kAfterFileSync ends the process with the data synced but the
    // rename still to come.
    const int result = ::fsync(fd);
    if (gExitPoint == kAfterFileSync && !folder)
        _exit(kSeamExit);
    return result;
}

int ExitingRename(const char* from, const char* to)
{
    if (gExitPoint == kBeforeRename)
        _exit(kSeamExit);
    return std::rename(from, to);
}

// Writes half of what it is given once, then the disk is full.
ssize_t FullDiskWrite(int fd, const void* data, std::size_t size)
{
    // Never reset, so only the first call in the process writes anything. Asked for 70992 bytes it
    // writes 35496, and the caller meets ENOSPC when it comes back for the rest.
    static bool wrote = false;
    if (!wrote) {
        wrote = true;
        return ::write(fd, data, size / 2);
    }
    errno = ENOSPC;
    return -1;
}

// Every other call is interrupted; the others write at most 7 bytes.
ssize_t ChoppyWrite(int fd, const void* data, std::size_t size)
{
    // Odd calls write, even ones fail with EINTR. A caller that retries and continues after short
    // writes needs 143 writes for 1000 bytes (142 of 7 and one of 6) with 142 interruptions
    // between them.
    static int calls = 0;
    if (++calls % 2 == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, std::min<std::size_t>(size, 7));
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Test name and process id keep tests running in parallel out of each other's folders;
        // remove_all clears what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("zv_atomic_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "data00").string();
    }
    void TearDown() override
    {
        // File calls are process-wide, so a hook left in place by a test that stopped early would
        // reach the next one.
        Platform::ResetFileCalls();
        fs::remove_all(folder);
    }
    // A failed ASSERT here returns from Replace only; the calling test goes on.
    void Replace(const Bytes& bytes) { ASSERT_EQ(Platform::ReplaceFile(path.c_str(), bytes.data(), bytes.size()), 0); }
    // The suffix has to match the name ReplaceFile gives its temporary, or this check looks at the
    // wrong file.
    bool NoTemporary() const { return !fs::exists(path + ".tmp"); }

    fs::path folder;
    std::string path;
    // Old and new differ in length as well as in content, so a truncated or mixed file equals
    // neither.
    const Bytes oldBytes = Pattern(1680, 3);
    const Bytes newBytes = Pattern(70992, 11);
};

} // namespace

TEST_F(AtomicFileTest, AWriterEndedAtEachStepLeavesTheOldOrTheNewFile)
{
    const struct {
        eExitPoint point;
        const char* name;
        bool replaced;
    } cases[] = {
        {kBeforeFileSync, "after the writes", false},
        {kAfterFileSync, "after the file sync", false},
        {kBeforeRename, "before the rename", false},
        {kBeforeFolderSync, "before the folder sync", true},
    };
    // Each round starts from the old bytes, because the last case leaves the new ones. Only that
    // case is past the rename, the step at which the new content appears under path.
    for (const auto& c : cases) {
        Replace(oldBytes);
        gExitPoint = c.point;
        const int status = InChild([this] {
            // The hooks are installed in the child alone, so the Replace calls in the parent run
            // with the real functions.
            Platform::FileCalls calls = Platform::RealFileCalls();
            calls.fsync = ExitingSync;
            calls.rename = ExitingRename;
            Platform::SetFileCalls(calls);
            Platform::ReplaceFile(path.c_str(), newBytes.data(), newBytes.size());
            return 0;
        });
        EXPECT_EQ(status, kSeamExit) << c.name;
        EXPECT_EQ(Contents(path), c.replaced ? newBytes : oldBytes) << c.name;
        Replace(oldBytes);
        EXPECT_TRUE(NoTemporary()) << c.name << ": the next replacement takes the stale temporary's place";
    }
}

TEST_F(AtomicFileTest, AWriterKilledAtRandomLeavesOneWholeVersion)
{
    Replace(oldBytes);
    // The fixed seed repeats the same delays, up to 4 ms, though where each kill lands still
    // depends on scheduling.
    std::mt19937 random(136);
    std::uniform_int_distribution<int> delay(0, 4000);
    constexpr int kKills = 20;
    for (int i = 0; i < kKills; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Runs until killed. round wraps from 255 to 0, which keeps old and new alternating.
            for (std::uint8_t round = 0;; ++round) {
                const Bytes& bytes = round % 2 ? newBytes : oldBytes;
                Platform::ReplaceFile(path.c_str(), bytes.data(), bytes.size());
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the writer is gone before the file is read, and leaves no zombie
        // behind.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const Bytes now = Contents(path);
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "kill " << i << ": " << now.size() << " bytes";
    }
    // A kill may have left a temporary; a complete replacement must still succeed and leave none.
    Replace(newBytes);
    EXPECT_EQ(Contents(path), newBytes);
    EXPECT_TRUE(NoTemporary());
}

TEST_F(AtomicFileTest, AFullDiskOrAFileSizeLimitLeavesTheOldFile)
{
    Replace(oldBytes);
    Platform::FileCalls calls = Platform::RealFileCalls();
    calls.write = FullDiskWrite;
    Platform::SetFileCalls(calls);
    EXPECT_EQ(Platform::ReplaceFile(path.c_str(), newBytes.data(), newBytes.size()), ENOSPC);
    Platform::ResetFileCalls();
    EXPECT_EQ(Contents(path), oldBytes);
    EXPECT_TRUE(NoTemporary());

    // A child is used because the lowered limit holds for the whole process, and without
    // privileges a hard limit cannot be raised again.
    const int status = InChild([this] {
        const rlimit limit{4096, 4096};
        // By default SIGXFSZ ends the process. Ignored, it lets the write beyond 4096 bytes fail
        // with EFBIG, which comes back as the exit status.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        return Platform::ReplaceFile(path.c_str(), newBytes.data(), newBytes.size());
    });
    EXPECT_EQ(status, EFBIG);
    EXPECT_EQ(Contents(path), oldBytes);
    EXPECT_TRUE(NoTemporary());
}

TEST_F(AtomicFileTest, InterruptedAndShortWritesStillWriteEveryByte)
{
    Platform::FileCalls calls = Platform::RealFileCalls();
    calls.write = ChoppyWrite;
    Platform::SetFileCalls(calls);
    const Bytes bytes = Pattern(1000, 5);
    Replace(bytes);
    Platform::ResetFileCalls();
    EXPECT_EQ(Contents(path), bytes);
    // The new file is readable and writable by its owner alone, mode 0600.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, ReadsBackByteExactUpToTheCapacityWithTheTrueLength)
{
    Replace(newBytes);
    // bytes is the smaller of capacity and file size, while length stays 70992, so a caller can
    // tell that its buffer was too small.
    const struct {
        std::size_t capacity;
        std::size_t bytes;
    } cases[] = {{70992, 70992}, {100000, 70992}, {1680, 1680}, {0, 0}};
    for (const auto& c : cases) {
        Platform::FileReadResult read;
        ASSERT_EQ(Platform::ReadFile(path.c_str(), c.capacity, std::malloc, std::free, &read), 0);
        EXPECT_EQ(read.length, newBytes.size());
        ASSERT_EQ(read.bytes, c.bytes);
        EXPECT_TRUE(std::equal(newBytes.begin(), newBytes.begin() + std::ptrdiff_t(c.bytes),
                               static_cast<const std::uint8_t*>(read.buffer)));
        // The buffer came from the allocator passed in and belongs to the caller on success; with
        // capacity 0, free accepts a null pointer as well.
        std::free(read.buffer);
    }
    Platform::FileReadResult read;
    EXPECT_EQ(Platform::ReadFile((folder / "missing").c_str(), 16, std::malloc, std::free, &read), ENOENT);
    EXPECT_EQ(Platform::ReadFile((folder / "missing" / "x").c_str(), 16, std::malloc, std::free, &read), ENOENT);
    EXPECT_EQ(Platform::ReadFile((path + "/x").c_str(), 16, std::malloc, std::free, &read), ENOTDIR);
    EXPECT_EQ(Platform::ReadFile(folder.c_str(), 16, std::malloc, std::free, &read), EINVAL) << "not a regular file";
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(Platform::ReadFile((folder / "fifo").c_str(), 16, std::malloc, std::free, &read), EINVAL)
        << "a FIFO is refused without blocking";
    // An allocator that fails must give ENOMEM and a null buffer, not a pointer kept from an
    // earlier read.
    EXPECT_EQ(Platform::ReadFile(path.c_str(), 16, [](std::size_t) -> void* { return nullptr; }, std::free, &read),
              ENOMEM);
    EXPECT_EQ(read.buffer, nullptr);
}

TEST_F(AtomicFileTest, ReadsIntoTheCallersBufferUpToItsCapacity)
{
    Replace(newBytes);
    // The buffer is larger than the capacity passed, and its filler exposes an overrun: byte 1680
    // of the file is 1 (11 + 11760 + 6, modulo 256), not 0xEE.
    Bytes buffer(2000, 0xEE);
    Platform::FileReadResult read;
    ASSERT_EQ(Platform::ReadFileInto(path.c_str(), buffer.data(), 1680, &read), 0);
    EXPECT_EQ(read.buffer, buffer.data());
    EXPECT_EQ(read.length, newBytes.size());
    EXPECT_EQ(read.bytes, 1680u);
    EXPECT_TRUE(std::equal(newBytes.begin(), newBytes.begin() + 1680, buffer.begin()));
    EXPECT_EQ(buffer[1680], 0xEE) << "nothing past the capacity";
    EXPECT_EQ(Platform::ReadFileInto((folder / "missing").c_str(), buffer.data(), 16, &read), ENOENT);
    EXPECT_EQ(read.buffer, nullptr);
    EXPECT_EQ(Platform::ReadFileInto(folder.c_str(), buffer.data(), 16, &read), EINVAL) << "not a regular file";
    EXPECT_EQ(Platform::ReadFileInto(path.c_str(), nullptr, 16, &read), EINVAL);
}

TEST_F(AtomicFileTest, RemovalAndFolders)
{
    Replace(oldBytes);
    // Starts as the opposite of what is expected, so the call has to write it.
    bool absent = true;
    EXPECT_EQ(Platform::RemoveFile(path.c_str(), &absent), 0);
    EXPECT_FALSE(absent);
    EXPECT_FALSE(fs::exists(path));
    // Removing a file that is already gone succeeds too; only absent tells the two cases apart.
    EXPECT_EQ(Platform::RemoveFile(path.c_str(), &absent), 0);
    EXPECT_TRUE(absent);
    const fs::path deep = folder / "a" / "b" / "save";
    // Creates a, b and save in one call, and the trailing slash must not matter.
    EXPECT_EQ(Platform::MakeFolders((deep.string() + "/").c_str(), 0700), 0);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(Platform::MakeFolders(deep.c_str(), 0700), 0) << "an existing folder";
    // The temporary stream closes at the end of this statement, so a regular file stands in the
    // way of the next call.
    std::ofstream(folder / "file") << "x";
    EXPECT_NE(Platform::MakeFolders((folder / "file" / "below").c_str(), 0700), 0);
}
