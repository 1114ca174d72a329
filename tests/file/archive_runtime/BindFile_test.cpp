// File binds: a loose file or a file inside a bound archive, found by its
// path through the bind's binder, with the bind's information, and released
// (closing what it opened) by unbind.

#include "ArchiveRuntime.h"

#include "file/archive/CriFsIo.h"

using namespace fixtures;
using namespace archive_test;

namespace {

class BindFile : public cArchiveLibrary {};

// Takes a loose file and an archived one through the same steps, from bind to unbind, then tries
// two files that cannot be bound.
TEST_F(BindFile, LooseAndArchivedFilesLoadThroughTheirBind)
{
    const Bytes loose = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const Bytes inner(5000, 0x5A);
    WriteFile(folder_ + "/se/loose.bin", loose);
    // inner.bin is stored as it is and packed.bin is compressed; the first can be bound as a plain
    // range of the archive, and the second has to fail further down.
    const CpkImage cpk = BuildCpk({{"se", "inner.bin", 3, inner, false, ""}, {"se", "packed.bin", 4, Bytes(4000, 1), true, ""}});
    WriteFile(folder_ + "/pack.cpk", cpk.bytes);
    CriFsBinderHn source = nullptr;
    ASSERT_EQ(criFsBinder_Create(&source), 0);
    CriFsBinderId archive = 0;
    ASSERT_EQ(criFsBinder_BindCpk(source, nullptr, "pack.cpk", nullptr, 0, &archive), 0);
    ASSERT_EQ(WaitBind(archive), kBinderComplete);
    // Taken after the archive is bound, so whatever that bind keeps open is part of the count each
    // file bind must return to.
    const std::size_t before = criFsIo_OpenCount();

    // offset is where the data starts within the file that holds it: 0 for a loose file, the
    // entry's position for one inside the archive.
    struct Case {
        const char* name;
        const char* path;
        const Bytes* data;
        std::int64_t offset;
    } cases[] = {
        {"loose file", "se\\loose.bin", &loose, 0},
        {"file in a bound archive", "se/inner.bin", &inner, std::int64_t(cpk.entries[0].position)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CriFsBinderId id = 0;
        ASSERT_EQ(criFsBinder_BindFile(nullptr, source, c.path, nullptr, 0, &id), 0);
        // Read once, with no wait: a file bind has to be complete by the time BindFile returns.
        int status = 0;
        ASSERT_EQ(criFsBinder_GetStatus(id, &status), 0);
        EXPECT_EQ(status, kBinderComplete);
        CriFsBinderInfo info{};
        ASSERT_EQ(criFsBinder_GetBinderIdInfo(id, &info), 0);
        EXPECT_EQ(info.type, kBindTypeFile);
        EXPECT_EQ(info.status, kBinderComplete);
        EXPECT_EQ(info.fileSize, std::int64_t(c.data->size()));
        EXPECT_STREQ(info.path, c.path);
        // BindFile was given no binder of its own, so the one to search and load through is
        // fetched by the bind's id.
        CriFsBinderHn bound = nullptr;
        ASSERT_EQ(criFsBinder_GetBinder(id, &bound), 0);
        EXPECT_EQ(bound, info.binder);
        CriFsBinderFileInfo where{};
        int found = 0;
        // Matches "se\\loose.bin" despite the other case and slash. For the archived file it must
        // find nothing, as this binder holds just that one bind.
        ASSERT_EQ(criFsBinder_Find(bound, "SE/LOOSE.BIN", &where, &found), 0);
        EXPECT_EQ(found != 0, c.data == &loose);
        ASSERT_EQ(criFsBinder_Find(bound, c.path, &where, &found), 0);
        ASSERT_TRUE(found);
        EXPECT_EQ(where.offset, c.offset);
        // A part of the file through the bind.
        CriFsLoaderHn loader = nullptr;
        ASSERT_EQ(criFsLoader_Create(&loader), 0);
        Bytes part(4, 0);
        // Four bytes from offset 2, which for the loose file are 3, 4, 5 and 6. For the archived
        // one the offset counts from the start of the entry.
        ASSERT_EQ(criFsLoader_Load(loader, bound, c.path, 2, 4, part.data(), 4), 0);
        EXPECT_EQ(WaitLoad(loader), kLoaderComplete);
        EXPECT_EQ(part, Bytes(c.data->begin() + 2, c.data->begin() + 6));
        criFsLoader_Destroy(loader);
        EXPECT_EQ(criFsBinder_Unbind(id), 0);
        EXPECT_EQ(criFsBinder_GetBinderIdInfo(id, &info), -2);
        EXPECT_EQ(criFsIo_OpenCount(), before);
    }

    // A file that is not there, or compressed in its archive, fails its bind.
    for (const char* path : {"se/missing.bin", "se/packed.bin"}) {
        SCOPED_TRACE(path);
        CriFsBinderId id = 0;
        // The call returns 0 even here; the failure shows only in the bind's status, and the id
        // still has to be unbound.
        ASSERT_EQ(criFsBinder_BindFile(nullptr, source, path, nullptr, 0, &id), 0);
        int status = 0;
        criFsBinder_GetStatus(id, &status);
        EXPECT_EQ(status, kBinderError);
        criFsBinder_Unbind(id);
    }
    CriFsBinderInfo info{};
    ASSERT_EQ(criFsBinder_GetBinderIdInfo(archive, &info), 0);
    EXPECT_EQ(info.type, kBindTypeCpk);
    EXPECT_EQ(info.contents, 2u);
    EXPECT_GT(criFsBinder_GetHandleSize(), sizeof(void*));
    // The archive stays bound up to this point because the file binds above look their paths up
    // through source.
    criFsBinder_Unbind(archive);
    criFsBinder_Destroy(source);
}

} // namespace
