// File requests and file sets over the save folder and a remote storage:
// what reaches the disk, the descriptors' results, the dialogs.

#include "EventWait.h"
#include "ServiceTestRig.h"

#include "hw/os/MessageDialog.h"
#include "platform/service/ServiceCallback.h"
#include "save/ServiceFileRequest.h"
#include "save/ServiceFileSetRequest.h"
#include "save/cRemoteStorage.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using servicetest::Bytes;
using servicetest::Pattern;
using servicetest::ServiceTest;
using servicetest::Shown;

// Silences the dialogs for missing and for rejected files; a plain failure still shows its own.
constexpr std::uint32_t kQuiet = ServiceFileRequest::kQuietNotFound | ServiceFileRequest::kQuietCorrupt;

// Used as a descriptor's check: the file itself reads well, and the value returned here becomes
// its result.
std::int32_t RejectAsCorrupt(ServiceFileDesc*)
{
    return kServiceCorrupt;
}

std::int32_t RejectAsOtherUser(ServiceFileDesc*)
{
    return kServiceOtherUser;
}

// A remote storage that holds files in memory.
class cCloud final : public Platform::ServiceRemoteStorage {
public:
    std::map<std::string, Bytes> files;
    bool FileWrite(const char* name, const void* data, std::int32_t size) override
    {
        const auto* b = static_cast<const std::uint8_t*>(data);
        // Keeps a copy, so the caller's buffer may change or go after the write.
        files[name] = Bytes(b, b + size);
        return true;
    }
    std::int32_t FileRead(const char* name, void* buffer, std::int32_t size) override
    {
        // Throws for a name that is not stored, so a read is expected only after the file is known
        // to exist.
        const Bytes& f = files.at(name);
        const std::size_t n = std::min<std::size_t>(f.size(), static_cast<std::size_t>(size));
        std::memcpy(buffer, f.data(), n);
        return static_cast<std::int32_t>(n);
    }
    bool FileDelete(const char* name) override { return files.erase(name) == 1; }
    bool FileExists(const char* name) override { return files.count(name) == 1; }
    bool FilePersisted(const char* name) override { return FileExists(name); }
    std::int32_t FileSize(const char* name) override
    {
        // Asks first, because the index operator would add an empty file under a missing name.
        return FileExists(name) ? static_cast<std::int32_t>(files[name].size()) : 0;
    }
    // This storage offers only the direct calls; the asynchronous and shared ones answer 0, which
    // stands for no call started.
    std::uint64_t FileWriteAsync(const char*, const void*, std::uint32_t) override { return 0; }
    std::uint64_t FileShare(const char*) override { return 0; }
    std::uint64_t SharedFileDownload(std::uint64_t, std::uint32_t) override { return 0; }
    std::int32_t SharedFileRead(std::uint64_t, void*, std::int32_t, std::uint32_t, int) override { return 0; }
};

// The disk is full after the first half of the first write.
ssize_t FullDiskWrite(int fd, const void* data, std::size_t size)
{
    // Set once for each thread and not reset, so on a thread that has been here before even the
    // first write fails.
    static thread_local bool wrote = false;
    if (!wrote) {
        wrote = true;
        // Reports a short count, as a real write may, so the caller has to come back for the rest
        // and only then meets the error.
        return ::write(fd, data, size / 2);
    }
    errno = ENOSPC;
    return -1;
}

} // namespace

TEST_F(ServiceTest, AWrittenSaveReadsBackByteExact)
{
    const Bytes record = Pattern(70992, 9);
    Bytes out = record;
    ServiceFileDesc write = Desc("data00", out.data(), 70992);
    std::uint32_t bytes = 0;
    const ServiceHandle set = ServiceWriteFile(0, &write, 1, nullptr, 0);
    ASSERT_EQ(Wait(set, &bytes), kServiceSuccess);
    EXPECT_EQ(bytes, 70992u);
    EXPECT_EQ(write.result, kServiceSuccess);
    EXPECT_EQ(Contents("data00"), record);
    // The write goes through a file ending in .tmp, which must be gone once the save is in place.
    EXPECT_FALSE(fs::exists(saves / "data00.tmp"));

    Bytes in(70992);
    ServiceFileDesc read = Desc("data00", in.data(), 70992);
    const ServiceHandle query = ServiceQueryFilesLocalFirst(0, &read, 1, nullptr, 0);
    ASSERT_EQ(Wait(query, &bytes), kServiceSuccess);
    EXPECT_EQ(bytes, 70992u);
    EXPECT_EQ(read.size, 70992u);
    EXPECT_EQ(in, record);
    EXPECT_TRUE(Shown().empty());
}

// Each file keeps its own result, while the set as a whole succeeds: one missing and one rejected
// file do not stop the third from being read.
TEST_F(ServiceTest, MissingRejectedAndGoodFilesWithQuietFlagsShowNoDialog)
{
    Put("data02", Pattern(100, 2));
    Put("data03", Pattern(100, 3));
    Bytes buffers[3] = {Bytes(100), Bytes(100), Bytes(100)};
    ServiceFileDesc descs[] = {Desc("data01", buffers[0].data(), 100),
                               Desc("data02", buffers[1].data(), 100, RejectAsCorrupt),
                               Desc("data03", buffers[2].data(), 100)};
    const ServiceHandle set = ServiceQueryFiles(0, descs, 3, nullptr, kQuiet);
    EXPECT_EQ(Wait(set), kServiceSuccess);
    EXPECT_EQ(descs[0].result, kServiceNotFound);
    EXPECT_EQ(descs[1].result, kServiceCorrupt);
    EXPECT_EQ(descs[2].result, kServiceSuccess);
    EXPECT_EQ(buffers[2], Pattern(100, 3));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ServiceTest, WithoutQuietFlagsTheSetWaitsForEachDialogAndGoesOn)
{
    Put("data02", Pattern(100, 2));
    Put("data03", Pattern(100, 3));
    Bytes buffers[3] = {Bytes(100), Bytes(100), Bytes(100)};
    ServiceFileDesc descs[] = {Desc("data01", buffers[0].data(), 100),
                               Desc("data02", buffers[1].data(), 100, RejectAsOtherUser),
                               Desc("data03", buffers[2].data(), 100)};
    const ServiceHandle set = ServiceQueryFiles(0, descs, 3, nullptr, 0);
    // Without the boxes being shown the set holds at the first dialog: once
    // the set has posted it (the queue's first box), for 300 frames more.
    testwait::Until([] { return SystemMessageQueue::GetState(1) == SystemMessageQueue::kPending; },
                    [this] {
                        Frame(false);
                        usleep(200);
                    });
    ASSERT_EQ(SystemMessageQueue::GetState(1), SystemMessageQueue::kPending) << "the first dialog was never posted";
    for (int i = 0; i < 300; ++i) {
        Frame(false);
        usleep(200);
    }
    // The third file waits too: the set handles its descriptors in order and does not pass one
    // whose dialog is open.
    EXPECT_EQ(ServiceGetStatus(nullptr, set), kServiceRunning);
    EXPECT_EQ(descs[0].result, 0) << "the dialog holds the file's result back";
    EXPECT_EQ(Wait(set), kServiceSuccess);
    // A file of another user is shown with the same text as a corrupt one; only the descriptor's
    // result tells them apart.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Read data error", "Corrupt save data"}));
    EXPECT_EQ(descs[0].result, kServiceNotFound);
    EXPECT_EQ(descs[1].result, kServiceOtherUser);
    EXPECT_EQ(descs[2].result, kServiceSuccess);
}

TEST_F(ServiceTest, AnUnreadableFileKeepsTwoAndTheReadSetGoesOnAWriteSetStops)
{
    // A folder under the file's name makes both the read and the later write fail, and that holds
    // even for a user with all rights.
    fs::create_directories(saves / "data01"); // not a regular file
    Put("data02", Pattern(10, 2));
    Bytes buffers[2] = {Bytes(10), Bytes(10)};
    ServiceFileDesc reads[] = {Desc("data01", buffers[0].data(), 10), Desc("data02", buffers[1].data(), 10)};
    const ServiceHandle query = ServiceQueryFiles(0, reads, 2, nullptr, kQuiet);
    EXPECT_EQ(Wait(query), kServiceSuccess);
    EXPECT_EQ(reads[0].result, kServiceFailure);
    EXPECT_EQ(reads[1].result, kServiceSuccess);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Read data error"}) << "failure 2 shows its dialog whatever the flags";

    Shown().clear();
    Put("data03", Pattern(10, 3));
    Bytes a = Pattern(10, 7);
    // The second descriptor could be written without trouble, so its result of 0 and the old
    // contents of data03 show that it was not tried.
    ServiceFileDesc writes[] = {Desc("data01", a.data(), 10), Desc("data03", a.data(), 10)};
    const ServiceHandle write = ServiceWriteFile(0, writes, 2, nullptr, kQuiet);
    EXPECT_EQ(Wait(write), kServiceFailure);
    EXPECT_EQ(writes[0].result, kServiceFailure);
    EXPECT_EQ(writes[1].result, 0) << "the set stopped";
    EXPECT_EQ(Contents("data03"), Pattern(10, 3));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Write data error"});
}

// With nothing to do, one frame brings each kind of set to success; none of them may wait for a
// file that never comes.
TEST_F(ServiceTest, ASetOfNoDescriptorsFinishesAtOnce)
{
    for (ServiceHandle set : {ServiceQueryFiles(0, nullptr, 0, nullptr, 0), ServiceWriteFile(0, nullptr, 0, nullptr, 0),
                              ServiceWriteFilesLocalFirst(0, nullptr, 0, nullptr, 0)}) {
        Frame();
        EXPECT_EQ(ServiceGetStatus(nullptr, set), kServiceSuccess);
        ServiceRelease(set);
    }
}

TEST_F(ServiceTest, DeletesSucceedForMissingFilesAndSyncTheFolder)
{
    Put("data05", Pattern(10, 5));
    // A delete needs only the name, hence no buffer and a size of 0. The second file was never
    // there, and that counts as deleted.
    ServiceFileDesc descs[] = {Desc("data05", nullptr, 0), Desc("data06", nullptr, 0)};
    const ServiceHandle set = ServiceDeleteFiles(0, descs, 2, nullptr, 0);
    EXPECT_EQ(Wait(set), kServiceSuccess);
    EXPECT_EQ(descs[0].result, kServiceSuccess);
    EXPECT_EQ(descs[1].result, kServiceSuccess);
    EXPECT_FALSE(fs::exists(saves / "data05"));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ServiceTest, AFileLongerThanTheBufferFillsItAndReportsItsLength)
{
    const Bytes file = Pattern(300, 4);
    Put("system_data", file);
    // The buffer is 20 bytes longer than the capacity given to the descriptor, so a write past
    // byte 99 would change a 0xEE.
    Bytes buffer(120, 0xEE);
    ServiceFileDesc desc = Desc("system_data", buffer.data(), 100);
    std::uint32_t bytes = 0;
    ASSERT_EQ(Wait(ServiceStartFileRead(&desc, 0, 0), &bytes), kServiceSuccess);
    EXPECT_EQ(desc.size, 300u) << "the true length";
    // The two numbers differ on purpose: 100 bytes were delivered, while the descriptor's size of
    // 300 lets the caller see that the file was cut.
    EXPECT_EQ(bytes, 100u);
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 100, buffer.begin()));
    EXPECT_EQ(buffer[100], 0xEE) << "nothing past the capacity";
}

// An empty path turns saving off, and each request answers in its own way: a read finds nothing, a
// delete has nothing to remove and succeeds, and a write fails. Only the write shows a dialog, as
// the quiet flags do not cover a failure.
TEST_F(ServiceTest, WithoutASaveFolderNothingIsThereAndNothingIsWritten)
{
    ServiceSetSavePath("");
    Bytes data(10);
    ServiceFileDesc read = Desc("data00", data.data(), 10);
    ServiceFileDesc write = Desc("data00", data.data(), 10);
    ServiceFileDesc remove = Desc("data00", nullptr, 0);
    EXPECT_EQ(Wait(ServiceStartFileRead(&read, 0, kQuiet)), kServiceNotFound);
    EXPECT_EQ(Wait(ServiceStartLocalFileWrite(&write, 0, kQuiet)), kServiceFailure);
    EXPECT_EQ(Wait(ServiceStartFileDelete(&remove, 0, kQuiet)), kServiceSuccess);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Write data error"});
}

TEST_F(ServiceTest, PathsOverTheLimitAndBadNamesFailWithTwo)
{
    // Makes a folder path that fits the limit alone but not with the 11 characters of
    // "system_data" behind it. The length of the temporary folder differs between machines, so the
    // two assertions check that this really holds.
    const fs::path deep = saves / std::string(230, 'd');
    fs::create_directories(deep);
    ServiceSetSavePath((deep.string() + "/").c_str());
    ASSERT_LT(std::strlen(ServiceSavePath()), kServicePathSize);
    ASSERT_GT(std::strlen(ServiceSavePath()) + std::strlen("system_data"), kServicePathSize - 1);
    Bytes data(10);
    ServiceFileDesc longPath = Desc("system_data", data.data(), 10);
    EXPECT_EQ(Wait(ServiceStartLocalFileWrite(&longPath, 0, kQuiet)), kServiceFailure);
    ServiceSetSavePath((saves.string() + "/").c_str());
    ServiceFileDesc unterminated = Desc("x", data.data(), 10);
    // Fills the whole field and leaves no terminator, so the name has no end within its bounds.
    std::memset(unterminated.name, 'a', sizeof unterminated.name);
    // Would lead out of the save folder to root / "x", which the last check looks for.
    ServiceFileDesc climbing = Desc("../x", data.data(), 10);
    EXPECT_EQ(Wait(ServiceStartLocalFileWrite(&unterminated, 0, kQuiet)), kServiceFailure);
    EXPECT_EQ(Wait(ServiceStartLocalFileWrite(&climbing, 0, kQuiet)), kServiceFailure);
    EXPECT_FALSE(fs::exists(root / "x"));
}

TEST_F(ServiceTest, AFullDiskFailsTheWriteAndLeavesTheOldSave)
{
    const Bytes old = Pattern(1680, 1);
    Put("system_data", old);
    Platform::FileCalls calls = Platform::RealFileCalls();
    // Replaces the write alone; opening, renaming and removing still work on the real disk, so the
    // clean-up after the error can be observed.
    calls.write = FullDiskWrite;
    Platform::SetFileCalls(calls);
    Bytes data = Pattern(1680, 2);
    ServiceFileDesc desc = Desc("system_data", data.data(), 1680);
    EXPECT_EQ(Wait(ServiceStartFileWrite(&desc, 0, 0)), kServiceFailure);
    // The calls are global, so the real ones return before the checks and the tests that follow.
    Platform::ResetFileCalls();
    EXPECT_EQ(desc.result, kServiceFailure);
    // The old save survives because the new bytes go to the .tmp file and replace it only when
    // complete.
    EXPECT_EQ(Contents("system_data"), old);
    EXPECT_FALSE(fs::exists(saves / "system_data.tmp"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Write data error"});
}

TEST_F(ServiceTest, TheRemoteStorageTakesWritesReadsAndDeletesWhenItCan)
{
    cCloud cloud;
    // Keeps a pointer to a local object, so it must be taken back before the test ends, as is done
    // further down.
    Platform::SetServiceRemoteStorage(&cloud);
    Bytes data = Pattern(500, 6);
    ServiceFileDesc write = Desc("data07", data.data(), 500);
    ASSERT_EQ(Wait(ServiceWriteFile(0, &write, 1, nullptr, 0)), kServiceSuccess);
    EXPECT_EQ(cloud.files["data07"], data);
    EXPECT_FALSE(fs::exists(saves / "data07")) << "only the cloud was written";

    Bytes local(500);
    ServiceFileDesc localWrite = Desc("data08", data.data(), 500);
    // The local-first write leaves the cloud out although it is there; the plain write above did
    // the opposite.
    ASSERT_EQ(Wait(ServiceWriteFilesLocalFirst(0, &localWrite, 1, nullptr, 0)), kServiceSuccess);
    EXPECT_EQ(Contents("data08"), data) << "local first";
    EXPECT_EQ(cloud.files.count("data08"), 0u);

    Bytes in(500);
    ServiceFileDesc read = Desc("data07", in.data(), 500);
    // The file exists only in the cloud, so a successful read proves where it came from.
    ASSERT_EQ(Wait(ServiceStartFileRead(&read, 0, 0)), kServiceSuccess);
    EXPECT_EQ(in, data);
    ServiceFileDesc remove = Desc("data07", nullptr, 0);
    ASSERT_EQ(Wait(ServiceStartFileDelete(&remove, 0, 0)), kServiceSuccess);
    EXPECT_EQ(cloud.files.count("data07"), 0u);

    Platform::SetServiceRemoteStorage(nullptr);
    Platform::ServiceShutdown();
    EXPECT_EQ(GetRemoteStorage().Interface(), nullptr) << "no client, no remote storage";
    ServiceFileDesc offline = Desc("data09", data.data(), 500);
    // With no remote storage the same call falls back to the save folder and still succeeds.
    ASSERT_EQ(Wait(ServiceStartFileWrite(&offline, 0, 0)), kServiceSuccess);
    EXPECT_EQ(Contents("data09"), data);
}

TEST_F(ServiceTest, ANotificationOfTheRemoteStorageCompletesItsState)
{
    const Platform::ServiceFileWriteDone done{1};
    // Queuing alone changes nothing: the state moves when the callbacks are run.
    Platform::ServiceQueueNotification(Platform::ServiceFileWriteDone::kId, &done, sizeof done, 0);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(GetRemoteStorage().State(), cRemoteStorage::kDone);
}

TEST_F(ServiceTest, ADialogThatFindsTheQueueFullIsPostedAgainSixtyFramesLater)
{
    // Takes every slot of the queue with plain boxes, so the request's own dialog finds no room.
    SystemMessageTable filler{};
    filler.kind = 1;
    std::uint32_t boxes[Hw::MessageBoxQueue::kSlotCount];
    for (std::uint32_t& box : boxes)
        ASSERT_NE(box = SystemMessageQueue::PostPlain(nullptr, &filler), 0u);
    ServiceSetSavePath(""); // the read fails in its first step, with no I/O
    ServiceFileDesc desc = Desc("data00", nullptr, 0);
    const ServiceHandle handle = ServiceStartFileRead(&desc, 0, 0);
    Frame(false);
    // Handles are given out in order, so the request's dialog will get the number after the last
    // filler. Until it is posted, asking for that number gives 3; once it is queued, 0.
    const std::uint32_t next = boxes[Hw::MessageBoxQueue::kSlotCount - 1] + 1;
    EXPECT_EQ(MessageDialogGetClosed(next), 3) << "not posted: the queue is full";
    SystemMessageQueue::Step();
    // Frees one slot at once, yet the dialog is not posted at the next chance: the request waits
    // out its full count of frames.
    MessageDialogRelease(boxes[0]);
    // Starts at 1 and so runs 59 frames, one short of the retry; the single frame after the check
    // is the 60th.
    for (int i = 1; i < kServiceDialogRetryFrames; ++i)
        Frame(false);
    EXPECT_EQ(MessageDialogGetClosed(next), 3) << "59 frames later";
    Frame(false);
    EXPECT_EQ(MessageDialogGetClosed(next), 0) << "60 frames later it is queued";
    // The late dialog does not change the outcome: once it is answered the request ends with the
    // result of its first step.
    EXPECT_EQ(Wait(handle), kServiceNotFound);
}
