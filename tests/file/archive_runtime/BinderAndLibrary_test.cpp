// Binder and library start-up: limits, misuse and their exact texts, id
// paths, failed binds, and a clean stop.

#include "TempPattern.h"
#include "ArchiveRuntime.h"

#include "file/archive/CriFsIo.h"
#include "hw/debug/HwDebug.h"

#include <filesystem>

using namespace fixtures;
using namespace archive_test;

namespace {

// Fixture for the binder tests. The folder, the running library and WaitBind come from
// cArchiveLibrary; this class adds a shorthand for starting a bind.
class Binder : public cArchiveLibrary {
protected:
    // Starts a bind and returns its id at once. The 0 checked here only means the request was
    // taken: a junk file or a missing one passes too, and its failure shows later through
    // WaitBind. No work area is supplied (null and 0).
    CriFsBinderId Bind(CriFsBinderHn handle, const char* path)
    {
        CriFsBinderId id = 0;
        EXPECT_EQ(criFsBinder_BindCpk(handle, nullptr, path, nullptr, 0, &id), 0);
        return id;
    }
};

TEST_F(Binder, HandleLimitAndMisuseAnswerTheirTexts)
{
    Hw::cDebugCapture capture;
    // The fixture's configuration allows exactly 33 created binders, so this vector uses up the
    // limit and the next create must answer -1. The bind made further down still succeeds, so a
    // bind does not count against that limit.
    std::vector<CriFsBinderHn> handles(33);
    for (CriFsBinderHn& h : handles)
        ASSERT_EQ(criFsBinder_Create(&h), 0);
    CriFsBinderHn extra = nullptr;
    EXPECT_EQ(criFsBinder_Create(&extra), -1);
    EXPECT_TRUE(capture.Contains("E2008121601:No more binder handle. (Increase num_binders of CriFsConfiguration.)"));
    // A null out pointer is a bad argument and answers -2, unlike the -1 for an exhausted pool.
    EXPECT_EQ(criFsBinder_Create(nullptr), -2);
    EXPECT_TRUE(capture.Contains("E2008091110"));

    WriteFile(folder_ + "/a.cpk", BuildCpk(SampleEntries()).bytes);
    const CriFsBinderId bind = Bind(handles[0], "a.cpk");
    ASSERT_EQ(WaitBind(bind), kBinderComplete);
    // A bind has a node of the same handle type as a created binder, and GetBinder gives it out.
    // Destroy has to tell the two apart and refuse the bind's node, which only Unbind may remove.
    CriFsBinderHn bindNode = nullptr;
    ASSERT_EQ(criFsBinder_GetBinder(bind, &bindNode), 0);
    EXPECT_EQ(criFsBinder_Destroy(bindNode), -1);
    EXPECT_TRUE(capture.Contains("E2008122690:This CriFsBinderHn is not created by criFsBinder_Create."));
    EXPECT_EQ(criFsBinder_Destroy(nullptr), -2);
    EXPECT_TRUE(capture.Contains("E2008071610"));

    // Looks up the id of a created handle by asking GetBinder for the node of each id from 1 up
    // until one matches. Id 0 stands for "not found", so the loop can stop on the first nonzero
    // handleId.
    CriFsBinderHn handleNode = handles[1];
    CriFsBinderId handleId = 0;
    for (CriFsBinderId id = 1; id < 100 && !handleId; ++id) {
        CriFsBinderHn n = nullptr;
        if (criFsBinder_GetBinder(id, &n) == 0 && n == handleNode)
            handleId = id;
    }
    ASSERT_NE(handleId, 0u);
    // The opposite misuse: a created handle also has an id, but Unbind must leave it alone,
    // because its owner ends it with Destroy.
    EXPECT_EQ(criFsBinder_Unbind(handleId), -1);
    EXPECT_TRUE(capture.Contains("E2008122691:It is created by criFsBinder_Create."));

    // A work area supplied by the caller is measured, and 512 bytes are not enough. With null and
    // 0, as Bind passes them, this check does not stop the bind.
    char small[512];
    CriFsBinderId id = 0;
    EXPECT_EQ(criFsBinder_BindCpk(handles[0], nullptr, "a.cpk", small, sizeof(small), &id), -2);
    EXPECT_TRUE(capture.Contains("E2008071621:The designate work size is too small.  To inquire about tha minimum "
                                 "size, use CriFsBinder_GetWorkSizeBindCpk function."));
    EXPECT_EQ(criFsBinder_BindCpk(handles[0], nullptr, nullptr, nullptr, 0, &id), -2);
    EXPECT_TRUE(capture.Contains("E2008071620"));

    // The id can still be asked about after the unbind and reports the removed state. A second
    // unbind changes nothing and answers -2 with a warning text.
    EXPECT_EQ(criFsBinder_Unbind(bind), 0);
    int status = 0;
    EXPECT_EQ(criFsBinder_GetStatus(bind, &status), 0);
    EXPECT_EQ(status, kBinderRemoved);
    EXPECT_EQ(criFsBinder_Unbind(bind), -2);
    EXPECT_TRUE(capture.Contains("W2008071660:The BinderId is already unbinded or ivalid binderid."));
    // The misuse above must have left the handles intact: each of the 33 is still destroyed with
    // 0, handles[1] included, whose id was passed to Unbind.
    for (CriFsBinderHn h : handles)
        EXPECT_EQ(criFsBinder_Destroy(h), 0);
}

TEST_F(Binder, FailedBindsReachTheErrorStatus)
{
    // This file opens and reads normally but has no CPK header, so the bind fails in the analysis
    // step. The missing file below fails earlier, at the open, and gives a different text.
    Bytes junk(4096, 0x11);
    WriteFile(folder_ + "/junk.cpk", junk);
    Hw::cDebugCapture capture;
    const CriFsBinderId bad = Bind(nullptr, "junk.cpk");
    EXPECT_EQ(WaitBind(bad), kBinderError);
    EXPECT_TRUE(capture.Contains("E2011022805:CPK Analyzer::Cannot possibly analyze the CPK File. Not a CPK format."));
    const CriFsBinderId missing = Bind(nullptr, "nothing.cpk");
    EXPECT_EQ(WaitBind(missing), kBinderError);
    EXPECT_TRUE(capture.Contains("W2007060101:Can not open file."));
    // A failed bind keeps its id until it is unbound, and that unbind succeeds like one of a
    // complete bind.
    EXPECT_EQ(criFsBinder_Unbind(bad), 0);
    EXPECT_EQ(criFsBinder_Unbind(missing), 0);
}

TEST_F(Binder, IdPathsAndAsyncUnbind)
{
    // The ID= paths need an archive with an id table, which the writer's default options do not
    // give.
    CpkWriterOptions o;
    o.itoc = eCpkItoc::kIdTable;
    WriteFile(folder_ + "/id.cpk", BuildCpk(SampleEntries(), o).bytes);
    CriFsBinderHn handle = nullptr;
    ASSERT_EQ(criFsBinder_Create(&handle), 0);
    const CriFsBinderId bind = Bind(handle, "id.cpk");
    ASSERT_EQ(WaitBind(bind), kBinderComplete);

    // One lookup: the path asked for, whether it must be found, and the extracted size. A size of
    // -1 leaves the size unchecked; rows that are not found ignore it.
    struct cCase {
        const char* path;
        bool found;
        std::int64_t size;
    };
    // ID= is taken as an id with or without a folder before it. 4294967296 is 2^32, one more than
    // 32 bits hold, so it must not wrap round to id 0. The last row reaches the same 100 bytes as
    // ID=3, which shows that letter case and the kind of slash do not matter in a name.
    const cCase cases[] = {
        {"any/ID=5", true, 3000},    // B.bin by id
        {"ID=3", true, 100},         // a.bin
        {"any/ID=05", false, 0},     // a leading zero makes it a path
        {"ID=4294967296", false, 0}, // past 32 bits: refused
        {"*000000000", true, -1},    // TOC row 0
        {"DATA\\A.BIN", true, 100},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.path);
        CriFsBinderFileInfo info{};
        // Starting at -1 makes a Find that never writes the flag fail the rows that expect no
        // match.
        int found = -1;
        // A name that is not there is no error: Find still answers 0 and reports the miss through
        // the flag alone.
        ASSERT_EQ(criFsBinder_Find(handle, c.path, &info, &found), 0);
        EXPECT_EQ(found != 0, c.found);
        if (c.found && c.size >= 0) {
            EXPECT_EQ(info.extractSize, c.size);
        }
        if (c.found) {
            EXPECT_EQ(info.binderId, bind);
        }
    }

    std::int32_t size = 0;
    // A count of zero is refused with -2. For two entries only a lower bound of 32 bytes is
    // checked, so the exact layout of the table stays free.
    EXPECT_EQ(criFsBinder_GetWorkSizeForIdAccessTable(bind, 0, &size), -2);
    ASSERT_EQ(criFsBinder_GetWorkSizeForIdAccessTable(bind, 2, &size), 0);
    EXPECT_GE(size, 32);

    // No server pass is run before the status is read, so the removed state has to be visible as
    // soon as UnbindAsync returns.
    EXPECT_EQ(criFsBinder_UnbindAsync(bind), 0);
    int status = 0;
    EXPECT_EQ(criFsBinder_GetStatus(bind, &status), 0);
    EXPECT_EQ(status, kBinderRemoved);
    EXPECT_EQ(criFsBinder_Destroy(handle), 0);
}

// A plain TEST without the fixture, because the first checks need the library to be stopped. A
// refused Initialize must leave it stopped, which the FinalizeLibrary call answering -1 confirms
// after two refusals.
TEST(ArchiveLibrary, ConfigurationChecksAndStartStop)
{
    Hw::cDebugCapture capture;
    CriFsConfiguration c = criFs_DefaultConfiguration();
    c.library_version = 0x02610800;
    EXPECT_EQ(criFs_Initialize(&c, nullptr, 0), -1);
    EXPECT_TRUE(capture.Contains("E2013031201F:Mismatch between header version and linked library version. (Library "
                                 "version is 0x02610900, but the specified version is 0x02610800.)"));
    // The configuration is built afresh so that the wrong version set above cannot answer in place
    // of the bad max_files.
    c = criFs_DefaultConfiguration();
    c.max_files = -1;
    EXPECT_EQ(criFs_Initialize(&c, nullptr, 0), -2);
    EXPECT_TRUE(capture.Contains("E2008072811"));
    EXPECT_EQ(criFs_FinalizeLibrary(), -1);
    EXPECT_TRUE(capture.Contains("E2008072816:criFs_FinalizeLibrary function has been called before "
                                 "criFs_InitializeLibrary function."));

    // A max_path of 0 brings a warning, not a refusal: the work size is still calculated, and the
    // library started with this configuration reports a maximum path of 28.
    c = criFs_DefaultConfiguration();
    c.max_path = 0;
    std::int32_t work = 0;
    ASSERT_EQ(criFs_CalculateWorkSize(&c, &work), 0);
    EXPECT_TRUE(capture.Contains("W2008091620:max_path of CriFsConfig should be more than 0."));
    std::vector<std::uint8_t> area(static_cast<std::size_t>(work));
    // The calculated size is exact: one byte less answers -3, and the same area with its full size
    // is accepted right after.
    EXPECT_EQ(criFs_Initialize(&c, area.data(), work - 1), -3);
    EXPECT_TRUE(capture.Contains("E2009071603:Insufficient buffer size."));
    ASSERT_EQ(criFs_Initialize(&c, area.data(), work), 0);
    std::int32_t maxPath = 0;
    EXPECT_EQ(criFs_GetMaxPath(&maxPath), 0);
    EXPECT_EQ(maxPath, 28);
    // The second start is refused without disturbing the first, which the calls below go on using.
    EXPECT_EQ(criFs_Initialize(&c, area.data(), work), -1);
    EXPECT_TRUE(capture.Contains("E2008072813:criFs_Initialize function has been called twice."));

    // One reference is enough to block the stop. The refused stop leaves the library running and
    // the count at 1, so the first release succeeds and the second finds 0.
    EXPECT_EQ(criFs_AddReference(), 0);
    EXPECT_EQ(criFs_FinalizeLibrary(), -1);
    EXPECT_TRUE(capture.Contains("E2011102801:CRI File System Library still used from other libraries."));
    EXPECT_EQ(criFs_ReleaseReference(), 0);
    EXPECT_EQ(criFs_ReleaseReference(), -1);
    EXPECT_TRUE(capture.Contains("E2011102800:Reference counter has been already 0."));
    // The server runs many times with no request waiting, then the library stops. The stop has to
    // come before area goes out of scope, since the library was started in that memory.
    for (int i = 0; i < 200; ++i)
        criFs_RunServer();
    EXPECT_EQ(criFs_FinalizeLibrary(), 0);
    EXPECT_FALSE(criFs_IsInitialized());

    CriFsLoaderHn loader = nullptr;
    EXPECT_EQ(criFsLoader_Create(&loader), -1);
    EXPECT_TRUE(
        capture.Contains("E2008102820:criFsLoader_Create has been called before the library initialization."));
}

TEST(ArchiveLibrary, StopWithBindsAndLoadersStillAliveFreesEverything)
{
    // mkdtemp writes the final name into the string it is given, so the pattern must be writable
    // and is copied to folder only afterwards.
    std::string pattern = TempPattern("zv_arclib_");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    criFs_SetDataFolder(folder.c_str());
    WriteFile(folder + "/a.cpk", BuildCpk(SampleEntries()).bytes);
    const CriFsConfiguration c = criFs_DefaultConfiguration();
    ASSERT_EQ(criFs_Initialize(&c, nullptr, 0), 0);
    CriFsBinderHn handle = nullptr;
    ASSERT_EQ(criFsBinder_Create(&handle), 0);
    CriFsBinderId id = 0;
    // Neither this bind nor the load below is waited for, so the stop may meet both half done. The
    // handle, the bind and the loader are not released by the test.
    ASSERT_EQ(criFsBinder_BindCpk(handle, nullptr, "a.cpk", nullptr, 0, &id), 0);
    CriFsLoaderHn loader = nullptr;
    ASSERT_EQ(criFsLoader_Create(&loader), 0);
    // Declared before the stop and destroyed after it, so a load still running has a valid target
    // until the library is down.
    Bytes buffer(1 << 16);
    ASSERT_EQ(criFsLoader_Load(loader, nullptr, "a.cpk", 0, 1 << 16, buffer.data(), 1 << 16), 0);
    EXPECT_EQ(criFs_FinalizeLibrary(), 0);
    // A count of 0 shows that the stop closed the files of the bind and the load, so the folder
    // can be removed with none of them open.
    EXPECT_EQ(criFsIo_OpenCount(), 0u);
    criFs_SetDataFolder(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
