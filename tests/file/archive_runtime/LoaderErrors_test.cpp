// The loader's refusals and failures answer their codes and texts, and a
// fault-injecting back-end drives the retry and error paths.

#include "ArchiveRuntime.h"

#include "file/archive/CriFsDevice.h"
#include "file/archive/CriFsIo.h"
#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <atomic>
#include <thread>

using namespace fixtures;
using namespace archive_test;

namespace {

// Fixture with a bound archive and one loader ready, for tests that provoke refusals. The bind is
// waited for in SetUp, since entries can be found only once it is complete.
class LoaderErrors : public cArchiveLibrary {
protected:
    void SetUp() override
    {
        cArchiveLibrary::SetUp();
        image_ = BuildCpk(SampleEntries());
        WriteFile(folder_ + "/test.cpk", image_.bytes);
        ASSERT_EQ(criFsBinder_Create(&binder_), 0);
        ASSERT_EQ(criFsBinder_BindCpk(binder_, nullptr, "test.cpk", nullptr, 0, &id_), 0);
        ASSERT_EQ(WaitBind(id_), kBinderComplete);
        ASSERT_EQ(criFsLoader_Create(&loader_), 0);
    }
    void TearDown() override
    {
        // FaultyDevice gives the device a pointer to its own member, so that pointer has to be
        // replaced before the fixture is destroyed. The loader goes next, while the library is
        // still up.
        criFsDevice_SetIoInterface(kCriFsNativeDevice, nullptr);
        criFsLoader_Destroy(loader_);
        cArchiveLibrary::TearDown();
    }
    // Returns a reference into image_, valid as long as image_ is not changed. An unknown name
    // gives the first entry instead of a failure, so a misspelt name would test the wrong entry.
    const CpkManifestEntry& Entry(const char* name)
    {
        for (const CpkManifestEntry& m : image_.entries)
            if (m.name == name)
                return m;
        return image_.entries[0];
    }

    CpkImage image_;
    CriFsBinderHn binder_ = nullptr;
    CriFsBinderId id_ = 0;
    CriFsLoaderHn loader_ = nullptr;
};

TEST_F(LoaderErrors, RefusedLoadsAnswerTheirCodesAndTexts)
{
    const CpkManifestEntry& packed = Entry("packed.bin");
    Bytes buffer(packed.extractedSize + 16);
    // One refused load: the range asked for, the room claimed for the buffer, and the answer and
    // text expected.
    struct cCase {
        const char* what;
        std::int64_t offset, size, bufferSize;
        int result;
        const char* text;
    };
    const std::int64_t x = packed.extractedSize;
    // The rows bend a valid request of x bytes at offset 0 into x bytes of room. The first asks
    // for 2147483648 bytes, one more than a signed 32-bit number holds; its buffer is too small as
    // well, yet the size limit must answer first. Bad sizes answer -2, while requests that only a
    // compressed entry forbids answer -1.
    const cCase cases[] = {
        {"2 GiB", 0, std::int64_t(1) << 31, x, -2, "E2009051110:Can not load over 2GB size at a time."},
        {"offset", 16, x, x, -1, "E2008082703:Can not load compressed data from nonzero offset."},
        {"part", 0, x - 1, x, -1,
         "E2008090510:Can not load a part of compressed data. Load whole of data at a time."},
        {"buffer", 0, x, x - 1, -1, "E2008090511:Buffer size is insufficient to decompress data."},
        {"negative", 0, -1, x, -2, "E2008080181"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so a text left by an earlier row cannot satisfy the check.
        Hw::cDebugCapture capture;
        EXPECT_EQ(criFsLoader_Load(loader_, binder_, "data/packed.bin", c.offset, c.size, buffer.data(), c.bufferSize),
                  c.result);
        EXPECT_TRUE(capture.Contains(c.text)) << capture.Text();
    }
}

TEST_F(LoaderErrors, ACompressedEntryWithNothingStoredFails)
{
    // The TOC of a plain (unmasked) archive, patched: packed.bin stores 0 bytes.
    const CpkManifestEntry& packed = Entry("packed.bin");
    // A copy is patched, because the archive bound by the fixture and the manifest in image_ must
    // stay as they are.
    Bytes bytes = image_.bytes;
    // The stored size as the table holds it, highest byte first: 0x00012345 would become 00 01 23
    // 45.
    const std::uint8_t be[4] = {static_cast<std::uint8_t>(packed.storedSize >> 24),
                                static_cast<std::uint8_t>(packed.storedSize >> 16),
                                static_cast<std::uint8_t>(packed.storedSize >> 8),
                                static_cast<std::uint8_t>(packed.storedSize)};
    const auto toc = bytes.begin() + static_cast<std::ptrdiff_t>(image_.tocOffset);
    // Finds the first place in the TOC with these four bytes and overwrites it with zeros. The
    // same bytes could in principle occur in another field, so the readSize check below confirms
    // that the right one was hit.
    const auto at = std::search(toc, toc + static_cast<std::ptrdiff_t>(image_.tocSize), be, be + 4);
    ASSERT_NE(at, toc + static_cast<std::ptrdiff_t>(image_.tocSize));
    std::fill(at, at + 4, 0);
    char path[128];
    // The path stands for the memory of bytes itself, so the vector must not be resized or freed
    // until the path is revoked.
    ASSERT_TRUE(criFs_IssueMemoryPath(bytes.data(), bytes.size(), path, sizeof(path)));
    CriFsBinderHn binder = nullptr;
    ASSERT_EQ(criFsBinder_Create(&binder), 0);
    CriFsBinderId id = 0;
    ASSERT_EQ(criFsBinder_BindCpk(binder, nullptr, path, nullptr, 0, &id), 0);
    ASSERT_EQ(WaitBind(id), kBinderComplete);
    CriFsBinderFileInfo info{};
    int found = 0;
    ASSERT_EQ(criFsBinder_Find(binder, "data/packed.bin", &info, &found), 0);
    ASSERT_TRUE(found);
    ASSERT_EQ(info.readSize, 0);

    Hw::cDebugCapture capture;
    Bytes buffer(packed.extractedSize);
    const std::int64_t x = packed.extractedSize;
    // The load is refused at the call and also leaves the loader in its error state, so a caller
    // that only polls the status sees the failure.
    EXPECT_EQ(criFsLoader_Load(loader_, binder, "data/packed.bin", 0, x, buffer.data(), x), -1);
    int status = -1;
    criFsLoader_GetStatus(loader_, &status);
    EXPECT_EQ(status, kLoaderError);
    EXPECT_TRUE(capture.Contains("E2008090501:Failed to get compressed data size.")) << capture.Text();
    // The binder goes first, with its bind still attached. Only then is the memory path revoked,
    // since the bind reads from it.
    EXPECT_EQ(criFsBinder_Destroy(binder), 0);
    criFs_RevokeMemoryPath(bytes.data());
}

TEST_F(LoaderErrors, PartialLoadOfAStoredFileIsClampedToItsSize)
{
    // 100 bytes asked at 50 before the end deliver 50.
    const CpkManifestEntry& big = Entry("Big.dat");
    // A nonzero offset is allowed here because the entry is stored uncompressed; for packed.bin
    // the same kind of request is refused.
    const std::int64_t offset = big.extractedSize - 50;
    Bytes buffer(100, 0);
    ASSERT_EQ(criFsLoader_Load(loader_, binder_, FullPath(big).c_str(), offset, 100, buffer.data(), 100), 0);
    ASSERT_EQ(WaitLoad(loader_), kLoaderComplete);
    std::int64_t loaded = 0;
    criFsLoader_GetLoadSize(loader_, &loaded);
    EXPECT_EQ(loaded, 50);
    // Compares just the 50 bytes from the offset to the end of the source. The second half of the
    // buffer is not looked at.
    EXPECT_TRUE(std::equal(big.source.begin() + offset, big.source.end(), buffer.begin()));
}

TEST_F(LoaderErrors, RegisteredFileLoadsInPieces)
{
    const CpkManifestEntry& big = Entry("Big.dat");
    ASSERT_EQ(criFsLoader_RegisterFileById(loader_, binder_, static_cast<std::int32_t>(big.id)), -1)
        << "no id table in this archive";
    // Registering resolves the name once. The file size is then known without a load, and each
    // piece needs only its offset.
    ASSERT_EQ(criFsLoader_RegisterFile(loader_, binder_, FullPath(big).c_str()), 0);
    std::int64_t size = 0;
    criFsLoader_GetFileSize(loader_, &size);
    EXPECT_EQ(size, big.extractedSize);
    Bytes got(big.extractedSize);
    constexpr std::int64_t kPiece = 30000;
    // The last piece usually asks for more than is left and passes less room than it asks for.
    // With a file of 70000 bytes, the third piece at 60000 would ask for 30000 with room for
    // 10000. The request is cut to the file's end, so this must not fail as too small a buffer.
    for (std::int64_t at = 0; at < size; at += kPiece) {
        ASSERT_EQ(criFsLoader_LoadRegisteredFile(loader_, at, kPiece, got.data() + at, size - at), 0);
        // A loader takes one request at a time, so each piece has to finish before the next is
        // started.
        ASSERT_EQ(WaitLoad(loader_), kLoaderComplete);
    }
    EXPECT_EQ(got, big.source);
}

TEST_F(LoaderErrors, ByIdAndByNameMisuse)
{
    Hw::cDebugCapture capture;
    Bytes buffer(16);
    // A failed lookup by id answers -1 at once and puts the loader into its error state as well.
    EXPECT_EQ(criFsLoader_LoadById(loader_, binder_, 4242, 0, 16, buffer.data(), 16), -1);
    EXPECT_TRUE(capture.Contains("E2008082702:Specified file ID was not found in the binder. (ID = 4242)"));
    int status = -1;
    criFsLoader_GetStatus(loader_, &status);
    EXPECT_EQ(status, kLoaderError);
    // Longer than the configured max_path. The error state left by the load above does not block
    // this one: the answer is about the path, not about a remaining request.
    std::string longPath(300, 'a');
    EXPECT_EQ(criFsLoader_Load(loader_, nullptr, longPath.c_str(), 0, 16, buffer.data(), 16), -1);
    EXPECT_TRUE(capture.Contains("E2008092451:Can not store path. (Increase max_path of CriFsConfiguration.)"));
}

// Wraps the native back-end with scripted faults.
struct cFaults {
    // Counts down: each failing open uses up one, and at 0 the opens go through to the native
    // back-end. The fields are atomic because the back-end functions may run on a thread other
    // than the test's.
    std::atomic<int> openFailures{0};
    std::atomic<int> openCode{-1};
    std::atomic<int> readFailures{0};
    std::atomic<std::int64_t> readLimit{0}; // bytes per read, 0 = unlimited
    std::atomic<bool> readNothing{false};
    // Counts each attempt, failed ones included, so that a test can tell how often the loader
    // retried.
    std::atomic<int> opens{0};
};
// Global because the back-end is a table of plain functions with no argument for a context. Its
// values outlast a test, so FaultyDevice resets them.
cFaults gFaults;

// Fails with the scripted code while failures remain, otherwise opens natively. The handle it
// gives out is a native one, so the native functions can go on using it.
int FaultOpen(const char* path, int mode, int access, CriFsFileHn* out)
{
    ++gFaults.opens;
    if (gFaults.openFailures.load() > 0) {
        --gFaults.openFailures;
        *out = nullptr;
        return gFaults.openCode.load();
    }
    return criFsIo_NativeInterface()->open(path, mode, access, out);
}

// The faults are tried in a fixed order: a failure first, then an empty success, then a shortened
// read. The number of bytes read is reported in the file's lastRead, not in the return value, so
// the empty success has to set it to 0.
int FaultRead(CriFsFileHn file, std::int64_t position, std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (gFaults.readFailures.load() > 0) {
        --gFaults.readFailures;
        return -1;
    }
    if (gFaults.readNothing.load()) {
        file->lastRead = 0;
        return 0;
    }
    // Shortens the request, not the result: with a limit of 333, a read of 1000 bytes delivers 333
    // and the caller must ask again for the rest.
    const std::int64_t limit = gFaults.readLimit.load();
    if (limit > 0 && size > limit)
        size = limit;
    return criFsIo_NativeInterface()->read(file, position, size, buffer, bufferSize);
}

CriFsIoInterface FaultInterface()
{
    // Starts from a copy of the native table, so whatever is not replaced here keeps its native
    // function.
    CriFsIoInterface io = *criFsIo_NativeInterface();
    io.open = FaultOpen;
    io.read = FaultRead;
    return io;
}

// Fixture that puts the faulty back-end under the native device once the archive is bound.
class FaultyDevice : public LoaderErrors {
protected:
    void SetUp() override
    {
        // The archive is bound through the native back-end first, so its opens are neither counted
        // nor disturbed by the faults.
        LoaderErrors::SetUp();
        gFaults.openFailures = 0;
        gFaults.openCode = -1;
        gFaults.readFailures = 0;
        gFaults.readLimit = 0;
        gFaults.readNothing = false;
        gFaults.opens = 0;
        // Kept in a member because the device is given its address and uses it while the test
        // runs.
        io_ = FaultInterface();
        criFsDevice_SetIoInterface(kCriFsNativeDevice, &io_);
        // The plain contents of Big.dat, for loads that go to a file without a binder.
        WriteFile(folder_ + "/plain.bin", Entry("Big.dat").source);
    }
    CriFsIoInterface io_{};
};

TEST_F(FaultyDevice, OpenFailureIsAnErrorAndCodeMinus2IsRetried)
{
    Bytes got;
    // With the default code of -1 a single failed open is final. If the loader retried here, the
    // second attempt would succeed and the load would complete.
    gFaults.openFailures = 1;
    EXPECT_EQ(LoadWhole(nullptr, "plain.bin", 1 << 20, &got), kLoaderError);

    gFaults.openFailures = 2;
    gFaults.openCode = -2;
    EXPECT_EQ(LoadWhole(nullptr, "plain.bin", 1 << 20, &got), kLoaderComplete);
    EXPECT_EQ(got, Entry("Big.dat").source);
    // One open for the load that failed at once, then two answers of -2 and the open that worked:
    // four in all.
    EXPECT_EQ(gFaults.opens.load(), 1 + 3);

    // A back-end that never stops answering -2 gives up.
    gFaults.openFailures = 1000;
    // Far more failures than the loader may retry. The open code is still -2, so only a limit on
    // the retries can end this load.
    EXPECT_EQ(LoadWhole(nullptr, "plain.bin", 1 << 20, &got), kLoaderError);
    gFaults.openFailures = 0;
}

TEST_F(FaultyDevice, ReadFailureAndStalledReadsAreErrors)
{
    const CpkManifestEntry& big = Entry("Big.dat");
    Bytes got;
    // One failed read ends the load without a retry. The counter is then at 0, so the same load
    // completes the second time and shows that the failure left nothing blocked.
    gFaults.readFailures = 1;
    EXPECT_EQ(LoadWhole(binder_, FullPath(big), big.extractedSize, &got), kLoaderError);
    EXPECT_EQ(LoadWhole(binder_, FullPath(big), big.extractedSize, &got), kLoaderComplete);
    // A read that succeeds with 0 bytes makes no progress. The loader has to treat it as an error,
    // or it would ask for the same bytes for ever.
    gFaults.readNothing = true;
    EXPECT_EQ(LoadWhole(nullptr, "plain.bin", 1 << 20, &got), kLoaderError);
}

TEST_F(FaultyDevice, ShortReadsAreContinuedUntilTheEntryIsWhole)
{
    // An entry of 1000 stored bytes would take four reads: 333, 333, 333 and 1. Packed entries go
    // through the same loop, so they must be whole before they are unpacked.
    gFaults.readLimit = 333;
    for (const CpkManifestEntry& m : image_.entries) {
        SCOPED_TRACE(m.name);
        Bytes got;
        ASSERT_EQ(LoadWhole(binder_, FullPath(m), m.extractedSize, &got), kLoaderComplete);
        EXPECT_EQ(got, m.source);
    }
}

TEST_F(LoaderErrors, AnEntryCutShortByATruncatedArchiveFails)
{
    // The tables were read at bind time; then the file loses its tail.
    const CpkManifestEntry& big = Entry("Big.dat");
    const CpkManifestEntry& a = Entry("a.bin");
    // The cut leaves 10 bytes of Big.dat. The second half of the test is only valid if a.bin ends
    // before that point.
    ASSERT_LT(a.position + a.storedSize, big.position + 10);
    WriteFile(folder_ + "/test.cpk",
              Bytes(image_.bytes.begin(), image_.bytes.begin() + static_cast<std::ptrdiff_t>(big.position + 10)));
    Bytes got;
    // The tables still promise the full entry, but the file ends after its first 10 bytes. The
    // load must end in error instead of delivering a short result.
    EXPECT_EQ(LoadWhole(binder_, FullPath(big), big.extractedSize, &got), kLoaderError);
    EXPECT_EQ(LoadWhole(binder_, FullPath(a), a.extractedSize, &got), kLoaderComplete);
    EXPECT_EQ(got, a.source);
}

TEST_F(LoaderErrors, LoadWhileLoadingIsRefusedAndManyLoadsDrain)
{
    constexpr int kLoaders = 32;
    const CpkManifestEntry& big = Entry("Big.dat");
    CriFsLoaderHn loaders[kLoaders] = {};
    // One buffer for each loader, because the loads overlap in time. The outer vector is not
    // resized afterwards, so the pointers given to the loaders stay valid.
    std::vector<Bytes> buffers(kLoaders, Bytes(big.extractedSize));
    Hw::cDebugCapture capture;
    bool refused = false;
    for (int i = 0; i < kLoaders; ++i) {
        ASSERT_EQ(criFsLoader_Create(&loaders[i]), 0);
        // Spreads the loaders over the priorities 0, 1 and 2, so that requests of different rank
        // wait at the same time.
        criFsLoader_SetPriority(loaders[i], i % 3);
        ASSERT_EQ(criFsLoader_Load(loaders[i], binder_, FullPath(big).c_str(), 0, big.extractedSize,
                                   buffers[i].data(), big.extractedSize),
                  0);
        int status = 0;
        criFsLoader_GetStatus(loaders[i], &status);
        // A load may be done before its status is read, so the refusal is tried only on a loader
        // seen still loading, and at most once. The first request must survive the refusal: its
        // buffer is compared below.
        if (status == kLoaderLoading && !refused) {
            refused = true;
            EXPECT_EQ(criFsLoader_Load(loaders[i], binder_, FullPath(big).c_str(), 0, big.extractedSize,
                                       buffers[i].data(), big.extractedSize),
                      -1);
            EXPECT_TRUE(
                capture.Contains("E2008071750:Load function has been called though previous request remains."));
        }
    }
    // The loads are waited for one by one, in whatever order they finish. A loader is destroyed
    // only after its own load is over.
    for (int i = 0; i < kLoaders; ++i) {
        EXPECT_EQ(WaitLoad(loaders[i]), kLoaderComplete);
        EXPECT_EQ(buffers[i], big.source);
        criFsLoader_Destroy(loaders[i]);
    }
    // With the loads drained, no created device may still have work. Devices that were never
    // created are skipped.
    for (int id = 0; id < kCriFsDeviceCount; ++id) {
        if (criFsDevice_Get(id)->Created()) {
            EXPECT_TRUE(criFsDevice_Get(id)->Idle());
        }
    }
}

} // namespace
