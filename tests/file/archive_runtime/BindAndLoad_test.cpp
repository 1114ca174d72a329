// An archive written to the data folder (or held in memory) binds, and every
// entry loads back equal to its source through each road a file can take.

#include "ArchiveRuntime.h"

#include "file/archive/CriFsIo.h"
#include "hw/debug/HwDebug.h"

#include <cstdio>
#include <cstring>

using namespace fixtures;
using namespace archive_test;

namespace {

// One way of writing the archive; name becomes the suffix of the test's name.
struct cVariant {
    const char* name;
    bool masked;
    bool sorted;
    eCpkItoc itoc;
};

class BindAndLoad : public cArchiveLibrary, public ::testing::WithParamInterface<cVariant> {
protected:
    CpkWriterOptions Options() const
    {
        CpkWriterOptions o;
        o.masked = GetParam().masked;
        o.sorted = GetParam().sorted;
        o.itoc = GetParam().itoc;
        return o;
    }
};

// Loads each entry by path, and a second time by id if byId is set. A failed ASSERT ends this
// helper but not the test that called it, so the caller's clean-up still runs.
void ExpectEveryEntryLoads(CriFsBinderHn binder, const CpkImage& image, bool byId)
{
    for (const CpkManifestEntry& m : image.entries) {
        SCOPED_TRACE(FullPath(m));
        Bytes got;
        // The size asked for is the extracted one, so a compressed entry has to come back unpacked
        // to equal its source.
        ASSERT_EQ(LoadWhole(binder, FullPath(m), m.extractedSize, &got), kLoaderComplete);
        EXPECT_EQ(got, m.source);
        if (!byId)
            continue;
        CriFsLoaderHn loader = nullptr;
        ASSERT_EQ(criFsLoader_Create(&loader), 0);
        // The spare byte keeps the buffer from being empty for an entry of size 0; it is cut off
        // again before the comparison.
        Bytes buffer(m.extractedSize + 1, 0);
        ASSERT_EQ(criFsLoader_LoadById(loader, binder, static_cast<std::int32_t>(m.id), 0, m.extractedSize,
                                       buffer.data(), m.extractedSize),
                  0);
        EXPECT_EQ(WaitLoad(loader), kLoaderComplete);
        buffer.resize(m.extractedSize);
        EXPECT_EQ(buffer, m.source);
        criFsLoader_Destroy(loader);
    }
}

} // namespace

TEST_P(BindAndLoad, NativeFileBindsAndEveryEntryMatches)
{
    const CpkWriterOptions o = Options();
    const CpkImage image = BuildCpk(SampleEntries(), o);
    WriteFile(folder_ + "/arc/test.cpk", image.bytes);

    CriFsBinderHn binder = nullptr;
    ASSERT_EQ(criFsBinder_Create(&binder), 0);
    CriFsBinderId id = 0;
    ASSERT_EQ(criFsBinder_BindCpk(binder, nullptr, "arc/test.cpk", nullptr, 0, &id), 0);
    ASSERT_EQ(WaitBind(id), kBinderComplete);
    // Loading by id is tried only for archives written with the id table.
    ExpectEveryEntryLoads(binder, image, o.itoc == eCpkItoc::kIdTable);

    std::int64_t size = 0;
    ASSERT_EQ(criFsBinder_GetFileSize(binder, "data/packed.bin", &size), 0);
    EXPECT_EQ(size, 5000);
    EXPECT_EQ(criFsBinder_Unbind(id), 0);
    EXPECT_EQ(criFsBinder_Destroy(binder), 0);
}

TEST_P(BindAndLoad, MemoryArchiveBindsAndEveryEntryMatches)
{
    const CpkWriterOptions o = Options();
    const CpkImage image = BuildCpk(SampleEntries(), o);
    char path[128];
    // Fills path with a name that stands for this block of memory, which BindCpk then takes like a
    // file path. The bytes have to stay in place until the path is revoked.
    ASSERT_TRUE(criFs_IssueMemoryPath(image.bytes.data(), image.bytes.size(), path, sizeof(path)));

    CriFsBinderHn binder = nullptr;
    ASSERT_EQ(criFsBinder_Create(&binder), 0);
    CriFsBinderId id = 0;
    ASSERT_EQ(criFsBinder_BindCpk(binder, nullptr, path, nullptr, 0, &id), 0);
    ASSERT_EQ(WaitBind(id), kBinderComplete);
    ExpectEveryEntryLoads(binder, image, o.itoc == eCpkItoc::kIdTable);
    // The bind is still there when its binder is destroyed, unlike in the test above. The path is
    // revoked after that, once nothing is bound to the block.
    EXPECT_EQ(criFsBinder_Destroy(binder), 0);
    criFs_RevokeMemoryPath(image.bytes.data());
}

// "plain" has no id table, so it covers loading by path alone; the other two change masking and
// sorting one at a time and load by id as well.
INSTANTIATE_TEST_SUITE_P(Archives, BindAndLoad,
                         ::testing::Values(cVariant{"plain", false, true, eCpkItoc::kNone},
                                           cVariant{"masked", true, true, eCpkItoc::kIdTable},
                                           cVariant{"unsorted", false, false, eCpkItoc::kIdTable}),
                         [](const auto& info) { return std::string(info.param.name); });

using PlainFiles = cArchiveLibrary;

TEST_F(PlainFiles, NamesMissingFromTheBinderLoadFromTheDataFolder)
{
    const CpkImage image = BuildCpk(SampleEntries());
    WriteFile(folder_ + "/test.cpk", image.bytes);
    const Bytes loose = SampleEntries()[2].data;
    WriteFile(folder_ + "/loose/dir/file.bin", loose);

    CriFsBinderHn binder = nullptr, empty = nullptr;
    ASSERT_EQ(criFsBinder_Create(&binder), 0);
    ASSERT_EQ(criFsBinder_Create(&empty), 0);
    CriFsBinderId id = 0;
    ASSERT_EQ(criFsBinder_BindCpk(binder, nullptr, "test.cpk", nullptr, 0, &id), 0);
    ASSERT_EQ(WaitBind(id), kBinderComplete);

    // Set up after the bind, so it holds just what the loads report.
    Hw::cDebugCapture capture;
    Bytes got;
    // 1 << 20 is far more than the file holds; LoadWhole shrinks the buffer to the loaded size,
    // which makes the comparison with loose exact.
    EXPECT_EQ(LoadWhole(binder, "loose/dir/file.bin", 1 << 20, &got), kLoaderComplete);
    EXPECT_EQ(got, loose);
    EXPECT_TRUE(capture.Contains("W2008082701:Specified file was not found in the binder. (path = loose/dir/file.bin)"));
    // The warning just found has to go, or the check below that the next two loads give none would
    // fail.
    capture.Clear();
    // A handle without binds, and no binder at all, take plain paths silently.
    EXPECT_EQ(LoadWhole(empty, "loose\\dir\\file.bin", 1 << 20, &got), kLoaderComplete);
    EXPECT_EQ(got, loose);
    EXPECT_EQ(LoadWhole(nullptr, "loose/dir/file.bin", 1 << 20, &got), kLoaderComplete);
    EXPECT_EQ(got, loose);
    EXPECT_FALSE(capture.Contains("W2008082701"));

    // Two absolute paths, one of them with backslashes, and two that climb out of the data folder,
    // one after first going down into it. Each has to fail at opening, whether or not such a file
    // exists.
    for (const char* outside : {"/etc/hostname", "../outside.bin", "loose/../../outside.bin", "\\etc\\hostname"}) {
        SCOPED_TRACE(outside);
        capture.Clear();
        EXPECT_EQ(LoadWhole(nullptr, outside, 64, &got), kLoaderError);
        EXPECT_TRUE(capture.Contains("W2007060101:Can not open file."));
    }
    EXPECT_EQ(LoadWhole(nullptr, "loose/missing.bin", 64, &got), kLoaderError);
}

TEST_F(PlainFiles, OnlyIssuedMemoryPathsOpen)
{
    Bytes block(512);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7);
    char path[128];
    ASSERT_TRUE(criFs_IssueMemoryPath(block.data(), block.size(), path, sizeof(path)));
    Bytes got;
    // Asks for 1024 bytes of a 512-byte block: the load still completes and stops at the size
    // given when the path was issued.
    EXPECT_EQ(LoadWhole(nullptr, path, 1024, &got), kLoaderComplete);
    EXPECT_EQ(got, block);

    // The address form of the format: the address's digits, a full stop and
    // 00000100. All 16 digits: a heap low enough for 8 (as under valgrind)
    // would make the path too short to parse.
    Bytes other(256, 0x5A);
    char forged[64];
    std::snprintf(forged, sizeof(forged), "CRIFSMEM:/%016llx.00000100",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(other.data())));
    std::uint64_t address = 0, size = 0;
    // Parsing succeeds, with 00000100 read as hexadecimal 256. That shows the text is well formed,
    // so the refusal below is about the address, which was not issued.
    ASSERT_EQ(criFs_ParseMemoryPath(forged, std::strlen(forged), &address, &size), 0);
    EXPECT_EQ(size, 256u);
    Hw::cDebugCapture capture;
    EXPECT_EQ(LoadWhole(nullptr, forged, 256, &got), kLoaderError);
    EXPECT_TRUE(capture.Contains("E2010111522:Invalid memory address."));

    criFs_RevokeMemoryPath(block.data());
    // The block is still alive and the path unchanged; revoking alone makes it stop opening.
    EXPECT_EQ(LoadWhole(nullptr, path, 1024, &got), kLoaderError);
    // A length of 9 covers just the prefix, with no address after it.
    EXPECT_EQ(criFs_ParseMemoryPath("CRIFSMEM:", 9, &address, &size), -1);
    EXPECT_TRUE(capture.Contains("E2011051108:Invalid memory file path."));
}
