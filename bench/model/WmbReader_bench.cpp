// A 2 MB model file (packed, skinned, two UV sets: main and second streams,
// one large triangle list) bound, checked and turned into device buffers on
// the reference backend, beside memcpy of the same bytes; and the packed
// normal expansion beside memcpy of its output.

#include "fixtures/wmb/WmbWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/HwVertexStream.h"
#include "model/ModelLayerLock.h"
#include "model/cWmbReader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Times two stages of model loading, each beside a memcpy that moves as many bytes as the stage is
// credited with. The model images are built once, kept in function statics and shared by
// reference, so writing them stays out of the timed loops. Each benchmark reports bytes per
// second, which lets a stage be read directly against its copy. The buffer benchmark needs a live
// cBenchDevice, while the normal expansion runs on a bound reader alone.
constexpr std::uint32_t kVertices = 45000;

const fixtures::WmbImage& BigModel()
{
    static const fixtures::WmbImage image = [] {
        fixtures::WmbModel model = fixtures::SampleWmbModel(23, true, kVertices);
        fixtures::WmbBatch& big = model.meshes[0].batches[0];
        big.indices.resize(3 * kVertices);
        // 7919 shares no factor with 45000, so each run of 45000 indices visits every vertex once
        // in scattered order: i = 5 gives 39595, i = 6 gives 2514. The largest product, 134999 *
        // 7919, fits in 32 bits, and every result is below 65536, so the cast loses nothing.
        for (std::uint32_t i = 0; i < big.indices.size(); ++i)
            big.indices[i] = static_cast<std::uint16_t>((i * 7919u) % kVertices);
        return fixtures::WriteWmb(model);
    }();
    return image;
}

// gfx is a member, so it is constructed before the constructor's body and destroyed after the
// destructor's: the buffer managers start and shut down while the device exists.
struct cBenchDevice {
    cCountedGraphicDevice gfx;
    cBenchDevice()
    {
        Hw::VertexBufferManager::Startup();
        Hw::IndexBufferManager::Startup();
        ModelLayerLock().Init();
    }
    ~cBenchDevice()
    {
        Hw::VertexBufferManager::Shutdown();
        Hw::IndexBufferManager::Shutdown();
        ModelLayerLock().Delete();
    }
};

void BM_BindCheckCreateBuffers2MB(benchmark::State& state)
{
    const fixtures::Bytes& file = BigModel().bytes;
    cBenchDevice device;
    for (auto _ : state) {
        cWmbReader reader;
        Hw::cVertexStream normals;
        // The && chain stops at the first failure, so buffers are created only from a file that
        // Bind accepted.
        const int made = reader.Bind(file.data(), file.size()) && reader.CreateBuffers() &&
                         reader.CreateNormalBuffer(&normals);
        if (!made) {
            state.SkipWithError("the model did not load");
            break;
        }
        // The release is by the file's address range, and each pass binds the same bytes. Pausing
        // around it keeps its cost out of the load time.
        state.PauseTiming();
        Hw::VertexBufferManager::ReleaseRange(file.data(), file.size());
        Hw::IndexBufferManager::ReleaseRange(file.data(), file.size());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_BindCheckCreateBuffers2MB)->Unit(benchmark::kMicrosecond);

void BM_Memcpy2MB(benchmark::State& state)
{
    const fixtures::Bytes& file = BigModel().bytes;
    // Allocated before the loop, so the passes time the copy and no allocation.
    std::vector<std::uint8_t> copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_Memcpy2MB)->Unit(benchmark::kMicrosecond);

// Packed models of `vertices` vertices (kind 23: a 32-byte main stream).
const fixtures::Bytes& PackedModel(std::uint32_t vertices)
{
    // A map keeps references to its elements valid when others are inserted, so a returned image
    // stays usable after a later call adds another size.
    static std::map<std::uint32_t, fixtures::Bytes> models;
    auto it = models.find(vertices);
    if (it == models.end())
        it = models.emplace(vertices, fixtures::WriteWmb(fixtures::SampleWmbModel(23, true, vertices)).bytes).first;
    return it->second;
}

void BM_ExpandNormalsPacked(benchmark::State& state)
{
    const auto vertices = static_cast<std::uint32_t>(state.range(0));
    const fixtures::Bytes& file = PackedModel(vertices);
    cWmbReader reader;
    reader.Bind(file.data(), file.size());
    // Three floats a vertex: 4096 vertices give 12288 floats, or 49152 bytes. ExpandNormals takes
    // the capacity in bytes, not in floats.
    std::vector<float> normals(std::size_t{vertices} * 3);
    for (auto _ : state) {
        reader.ExpandNormals(normals.data(), normals.size() * sizeof(float));
        benchmark::DoNotOptimize(normals.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * normals.size() * sizeof(float)));
}
BENCHMARK(BM_ExpandNormalsPacked)->Arg(4096)->Arg(16384)->Arg(kVertices)->Unit(benchmark::kMicrosecond);

void BM_MemcpyNormalBytes(benchmark::State& state)
{
    // Sized like the expansion's output for the same argument, so equal arguments compare equal
    // byte counts. to takes its size from from, which must therefore be declared first.
    std::vector<float> from(static_cast<std::size_t>(state.range(0)) * 3, 0.5f), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(float));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * from.size() * sizeof(float)));
}
BENCHMARK(BM_MemcpyNormalBytes)->Arg(4096)->Arg(16384)->Arg(kVertices)->Unit(benchmark::kMicrosecond);

} // namespace
