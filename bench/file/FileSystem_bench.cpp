#include "file/cDvdFst.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/memory/HwHeapOs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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
                std::snprintf(name, sizeof name, "st%02x/R%05d.dat", d, d * kFilesPerFolder + f);
                dir.AddFile(name, std::string(static_cast<std::size_t>(f + 1), 'x'));
            }
        }
    }
};

cBigTree& Tree()
{
    static cBigTree tree;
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
        if (!ok || fst.GetFileCount() != kFolders * kFilesPerFolder)
            state.SkipWithError("build failed");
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
        std::snprintf(path, sizeof path, "ST%02X\\r%05d.dat", n / kFilesPerFolder, n);
        benchmark::DoNotOptimize(fst.GetSize(path));
    }
}
BENCHMARK(BM_DvdFstGetSize);

} // namespace
