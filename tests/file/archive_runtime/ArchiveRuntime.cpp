/*
 * Gives each archive test its own temporary folder with the library running on it, and turns the
 * library's asynchronous binds and loads into blocking calls. SetUp names the data folder before
 * it starts the library; TearDown stops the library first, then checks that no file is still open,
 * and deletes the folder last. The waits poll once a millisecond until the status changes, the
 * status call fails or kWaitMs has passed, and LoadWhole is built on the loader wait.
 */
#include "TempPattern.h"
#include "ArchiveRuntime.h"

#include "file/archive/CriFsIo.h"
#include "fixtures/SampleCpk.h"
#include "platform/os/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace archive_test {

using namespace fixtures;

std::vector<CpkEntry> SampleEntries() { return SampleCpkEntries(); }

std::string FullPath(const CpkManifestEntry& m) { return m.directory.empty() ? m.name : m.directory + "/" + m.name; }

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

CriFsConfiguration cArchiveLibrary::Config()
{
    CriFsConfiguration c = criFs_DefaultConfiguration();
    c.num_binders = 33;
    c.max_binds = 33;
    c.num_loaders = 64;
    c.max_files = 64;
    return c;
}

void cArchiveLibrary::SetUp()
{
    std::string pattern = TempPattern("zv_arclib_");
    // mkdtemp writes the final name into the string it is given, so folder_ is set only after the
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    criFs_SetDataFolder(folder_.c_str());
    const CriFsConfiguration c = Config();
    ASSERT_EQ(criFs_Initialize(&c, nullptr, 0), 0);
}

void cArchiveLibrary::TearDown()
{
    // TearDown also runs when SetUp failed part way, and then there may be no library to stop.
    if (criFs_IsInitialized()) {
        EXPECT_EQ(criFs_FinalizeLibrary(), 0);
    }
    EXPECT_EQ(criFsIo_OpenCount(), 0u);
    criFs_SetDataFolder(nullptr);
    std::filesystem::remove_all(folder_);
}

// After a timeout the status is still kBinderBinding, so a caller that expects kBinderComplete
// fails instead of hanging.
int WaitBind(CriFsBinderId id)
{
    int status = kBinderBinding;
    const std::uint32_t start = Platform::GetMilliseconds();
    while (criFsBinder_GetStatus(id, &status) == 0 && status == kBinderBinding &&
           Platform::GetMilliseconds() - start < kWaitMs)
        Platform::SleepMilliseconds(1);
    return status;
}

int WaitLoad(CriFsLoaderHn loader)
{
    int status = kLoaderLoading;
    const std::uint32_t start = Platform::GetMilliseconds();
    while (criFsLoader_GetStatus(loader, &status) == 0 && status == kLoaderLoading &&
           Platform::GetMilliseconds() - start < kWaitMs)
        Platform::SleepMilliseconds(1);
    return status;
}

int LoadWhole(CriFsBinderHn binder, const std::string& path, std::int64_t size, Bytes* out)
{
    CriFsLoaderHn loader = nullptr;
    if (criFsLoader_Create(&loader) != 0)
        return -1;
    out->assign(static_cast<std::size_t>(size), 0xCD);
    // Stands as the answer when criFsLoader_Load refuses the request and there is nothing to wait
    // for.
    int status = kLoaderError;
    if (criFsLoader_Load(loader, binder, path.c_str(), 0, size, out->data(), size) == 0)
        status = WaitLoad(loader);
    std::int64_t loaded = -1;
    criFsLoader_GetLoadSize(loader, &loaded);
    // size may be larger than the file; a finished load cuts the buffer to what arrived, while a
    // failed one leaves it at full length.
    if (status == kLoaderComplete)
        out->resize(static_cast<std::size_t>(loaded));
    criFsLoader_Destroy(loader);
    return status;
}

} // namespace archive_test
