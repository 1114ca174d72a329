/*
 * Times a cDvdFst file table over a generated tree of 12,000 files, then archive slot lookup and
 * the idle server call on a started file system. The tree and the started system are built by the
 * constructors of cBigTree and cMounted, and the benchmarks reach them through Tree() and
 * Mounted(). The two table rows make their own cDvdFst and build it on the tree's heap. The other
 * rows depend on startup and both mounts having succeeded, so they test ok first and skip when it
 * is false.
 */
#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "file/cDvdFst.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/memory/HwHeapOs.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 120;
constexpr int kFilesPerFolder = 100; // 12,000 files

struct cBigTree {
    fixtures::DataDirBuilder dir;
    Hw::cHeapSystem heap;
    cBigTree()
    {
        heap.Create(64u << 20);
        char name[64];
        for (int d = 0; d < kFolders; ++d) {
            for (int f = 0; f < kFilesPerFolder; ++f) {
                // The file number runs on across folders while the folder is in hex: d = 79, f =
                // 19 gives st4f/R07919.dat.
                std::snprintf(name, sizeof name, "st%02x/R%05d.dat", d, d * kFilesPerFolder + f);
                // Sizes run from 1 to 100 bytes within a folder, so file 7919 holds 20 bytes.
                dir.AddFile(name, std::string(static_cast<std::size_t>(f + 1), 'x'));
            }
        }
    }
};

cBigTree& Tree()
{
    cBigTree& tree = benchsupport::Shared<cBigTree>();
    return tree;
}

void BM_DvdFstBuild12000(benchmark::State& state)
{
    cBigTree& tree = Tree();
    Hw::cDvdFst fst;
    fst.SetLimits(128, 12000, 256000);
    for (auto _ : state) {
        const int ok = fst.Build(tree.dir.Root().c_str(), &tree.heap);
        benchmark::DoNotOptimize(ok);
        // A build that succeeds but finds a different number of files also counts as a failure.
        if (!ok || fst.GetFileCount() != kFolders * kFilesPerFolder)
            state.SkipWithError("build failed");
        // Inside the timed loop, so the row covers teardown as well as the build.
        fst.Destroy();
    }
}
BENCHMARK(BM_DvdFstBuild12000)->Unit(benchmark::kMillisecond);

void BM_DvdFstGetSize(benchmark::State& state)
{
    cBigTree& tree = Tree();
    Hw::cDvdFst fst;
    fst.SetLimits(128, 12000, 256000);
    fst.Build(tree.dir.Root().c_str(), &tree.heap);
    int i = 0;
    char path[64];
    for (auto _ : state) {
        const int n = (i++ * 7919) % (kFolders * kFilesPerFolder);
        // The query differs from the name on disk in letter case and separator: n = 7919 asks for
        // ST4F\r07919.dat where the tree has st4f/R07919.dat. Formatting the path is part of the
        // measured time.
        std::snprintf(path, sizeof path, "ST%02X\\r%05d.dat", n / kFilesPerFolder, n);
        benchmark::DoNotOptimize(fst.GetSize(path));
    }
}
BENCHMARK(BM_DvdFstGetSize);

// A started file system: 1,000 loose files and two archives of 2,000 entries.
struct cMounted {
    // Members are destroyed in reverse order, so this guard goes last, after the shutdown in the
    // destructor body and after dir and heap.
    fixtures::WorkingDirectoryGuard cwd;
    fixtures::DataDirBuilder dir;
    Hw::cHeapSystem heap;
    bool ok = false;
    cMounted()
    {
        heap.Create(128u << 20);
        char name[64];
        for (int i = 0; i < 1000; ++i) {
            std::snprintf(name, sizeof name, "st%02x/loose%04d.dat", i % 10, i);
            dir.AddFile(name, "x");
        }
        for (int a = 0; a < 2; ++a) {
            std::vector<fixtures::CpkEntry> entries;
            for (int i = 0; i < 2000; ++i) {
                // Both archives use the folder obj and the ids 0 to 1999; only the a0_ or a1_
                // prefix keeps their names apart.
                std::snprintf(name, sizeof name, "a%d_%04d.dat", a, i);
                entries.push_back({"obj", name, static_cast<std::uint32_t>(i), fixtures::Bytes(16, 'a'), false, ""});
            }
            dir.AddArchive(a == 0 ? "data01.cpk" : "data02.cpk", entries);
        }
        Hw::SetDataPath(dir.Root().c_str());
        // Startup has to come before the mounts, and the first failure leaves ok false without
        // trying the rest.
        ok = Hw::FileSystemStartup(&heap) && Hw::MountArchive("data01.cpk", 30720) &&
             Hw::MountArchive("data02.cpk", 25600) && Hw::GetArchiveSlot(1)->IsBound();
    }
    // Runs before the members are destroyed, so the heap given to FileSystemStartup still exists
    // during shutdown.
    ~cMounted() { Hw::FileSystemShutdown(); }
};

cMounted& Mounted()
{
    cMounted& mounted = benchsupport::Shared<cMounted>();
    return mounted;
}

void BM_FindArchiveSlotFor(benchmark::State& state)
{
    if (!Mounted().ok) {
        state.SkipWithError("file system did not start");
        return;
    }
    // In order: a loose file, an entry of the first archive, the last entry of the second, and a
    // name found in neither archive nor among the loose files.
    static const char* const kPaths[] = {"st03\\loose0503.dat", "obj\\a0_1234.dat", "obj\\a1_1999.dat",
                                         "obj\\none.dat"};
    const char* path = kPaths[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(Hw::FindArchiveSlotFor(path));
    state.SetLabel(path);
}
// The range has to match the four entries of kPaths, which is indexed without a bounds check.
BENCHMARK(BM_FindArchiveSlotFor)->DenseRange(0, 3);

void BM_IdlePump(benchmark::State& state)
{
    if (!Mounted().ok) {
        state.SkipWithError("file system did not start");
        return;
    }
    for (auto _ : state)
        Hw::FileSystemServer();
}
BENCHMARK(BM_IdlePump);

} // namespace
