// cModel::DrawWithCurrentCamera of a 120-bone, 8-mesh skinned model per mesh
// beside one bare OTGManager::Entry, and the bone palette fill of a mesh of
// 120 bones beside a copy of the same matrices.

#include "model/ModelFixture.h"

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"
#include "model/cMirrorPlane.h"
#include "model/cModel.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "render/OTGManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr int kBones = 120;
constexpr int kMeshes = 8;
// Entries and frame-heap blocks pile up: the tables and the heap start
// again every so many iterations (outside the timing).
constexpr int kResetEvery = 256;

Hw::cHeapOneTime* gFrameHeap = nullptr;

bool Eye(D3DXVECTOR3* eye)
{
    *eye = D3DXVECTOR3(0, 0, 10);
    return true;
}

// Meshes of one skinned batch each, every mesh its own share of the bones
// (or, with `oneMesh`, one mesh of four batches of 30).
fixtures::WmbModel DrawModel(bool oneMesh)
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    for (int i = 0; i < kBones; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = i - 1;
        b.relative[1] = 0.01f;
        b.absolute[1] = 0.01f * static_cast<float>(i);
        m.bones.push_back(b);
    }
    m.meshes.clear();
    const int meshes = oneMesh ? 1 : kMeshes;
    const int batches = oneMesh ? 4 : 1;
    const int perBatch = kBones / meshes / batches;
    for (int i = 0; i < meshes; ++i) {
        fixtures::WmbMesh mesh;
        mesh.name = "part" + std::to_string(i);
        mesh.boundsKind = 1;
        mesh.radius = 1.0f;
        mesh.boxMax[0] = mesh.boxMax[1] = mesh.boxMax[2] = 1.0f;
        mesh.boxMin[0] = mesh.boxMin[1] = mesh.boxMin[2] = -1.0f;
        mesh.batches.clear();
        for (int j = 0; j < batches; ++j) {
            fixtures::WmbBatch batch;
            batch.hasBones = true;
            for (int k = 0; k < perBatch; ++k)
                batch.bones.push_back(static_cast<std::uint8_t>((i * batches + j) * perBatch + k));
            mesh.batches.push_back(batch);
        }
        m.meshes.push_back(mesh);
    }
    return m;
}

struct cMarker final : cDrawItem {
    void Draw() override {}
};

// The model environment with the pass list's tables, camera 0 on the
// origin, the palette pool and a frame heap for the items; one a benchmark
// (what it starts is process-wide).
struct cDrawBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    Hw::cHeapOneTime frame;
    bool ready = false;

    cDrawBench()
    {
        if (!env.ready || frame.Create(32 << 20, &env.heap) != 1)
            return;
        gFrameHeap = &frame;
        ModelDrawServices::SetWorkerHeapSource([] { return gFrameHeap; });
        ModelDrawServices::SetItemDrawer([](const cModelDrawItem&) {});
        if (OTGManager::Startup(nullptr, &env.heap) != 1)
            return;
        OTGManager::SetEyeSource(Eye);
        CameraManager::Init();
        InstallCameraModelHooks();
        CameraManager::SetCurrent(0);
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1),
                                            D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        cMirrorPlane::Init();
        ready = cPaletteTexturePool::Startup() == 1;
    }
    ~cDrawBench()
    {
        cPaletteTexturePool::Shutdown();
        OTGManager::SetEyeSource(nullptr);
        OTGManager::Cleanup();
        ModelDrawServices::SetItemDrawer(nullptr);
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        frame.Destroy();
    }
    void Reset()
    {
        OTGManager::ResetTables();
        frame.Reset();
    }
};

// Per mesh: the time of one iteration over the 8 meshes.
void BM_ModelDrawPerMesh(benchmark::State& state)
{
    cDrawBench b;
    const fixtures::WmbImage image = fixtures::WriteWmb(DrawModel(false));
    cModel model;
    if (!b.ready || model.Setup(image.bytes.data(), image.bytes.size(), b.bank.bytes.data(), b.bank.bytes.size(),
                                ObjManager::BuildContext()) != 1) {
        state.SkipWithError("set-up failed");
        return;
    }
    model.UpdateMatrices();
    b.Reset();
    int n = 0;
    for (auto _ : state) {
        model.SetMatricesValid(1);
        model.DrawWithCurrentCamera();
        if (++n == kResetEvery) {
            state.PauseTiming();
            b.Reset();
            n = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kMeshes);
    state.counters["per_mesh"] =
        benchmark::Counter(kMeshes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    model.Release();
    b.Reset();
}
BENCHMARK(BM_ModelDrawPerMesh);

void BM_BareEntry(benchmark::State& state)
{
    cDrawBench b;
    if (!b.ready) {
        state.SkipWithError("set-up failed");
        return;
    }
    cMarker item;
    b.Reset();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OTGManager::Entry(&item, 111, 0));
        if (++n == kResetEvery * kMeshes) {
            state.PauseTiming();
            b.Reset();
            n = 0;
            state.ResumeTiming();
        }
    }
    b.Reset();
}
BENCHMARK(BM_BareEntry);

// One mesh of four 30-bone batches: its palette texture filled from the
// model's 120 matrices (three texels a matrix).
void BM_FillPalettes120(benchmark::State& state)
{
    cDrawBench b;
    const fixtures::WmbImage image = fixtures::WriteWmb(DrawModel(true));
    cModel model;
    if (!b.ready || model.Setup(image.bytes.data(), image.bytes.size(), b.bank.bytes.data(), b.bank.bytes.size(),
                                ObjManager::BuildContext()) != 1) {
        state.SkipWithError("set-up failed");
        return;
    }
    model.UpdateMatrices();
    if (model.BuildPalettes(&b.env.heap) != 1) {
        state.SkipWithError("no palettes");
        return;
    }
    cModelMesh& mesh = *model.GetMesh(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.FillPalettes());
    model.ReleasePalettes();
    model.Release();
    for (int i = 0; i < 3; ++i)
        cPaletteTexturePool::Tick();
}
BENCHMARK(BM_FillPalettes120);

void BM_MemcpyMatrices120(benchmark::State& state)
{
    D3DXMATRIX from[kBones], to[kBones];
    for (int i = 0; i < kBones; ++i)
        D3DXMatrixRotationY(&from[i], 0.01f * static_cast<float>(i));
    for (auto _ : state) {
        std::memcpy(to, from, sizeof from);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyMatrices120);

} // namespace
