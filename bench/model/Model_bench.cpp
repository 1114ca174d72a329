// cModel::UpdateMatrices of a 120-bone model (at rest, every bone turned and
// held, every bone turned anew each time)
// beside 120 bare matrix multiplies; cModel::Setup and Release of a 20-mesh
// model on the reference backend.

#include "model/ModelFixture.h"
#include "model/cModel.h"
#include "model/cModelBuildContext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kBones = 120;
constexpr int kMeshes = 20;

fixtures::WmbModel BenchModel(int bones, int meshes)
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    for (int i = 0; i < bones; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = i - 1;
        b.relative[1] = 0.1f;
        m.bones.push_back(b);
    }
    m.meshes.clear();
    for (int i = 0; i < meshes; ++i) {
        fixtures::WmbMesh mesh;
        mesh.name = "part" + std::to_string(i);
        mesh.boundsKind = 1;
        mesh.radius = 1.0f;
        fixtures::WmbBatch batch;
        batch.hasBones = bones != 0;
        if (bones != 0)
            batch.bones = {0};
        mesh.batches = {batch, batch};
        m.meshes.push_back(mesh);
    }
    return m;
}

// Each benchmark sets up its own environment: the model heap, the pools and
// the device are process-wide, so no two may live at once.
struct cBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
};

void BM_UpdateMatrices120Bones(benchmark::State& state)
{
    cBench b;
    const fixtures::WmbImage image = fixtures::WriteWmb(BenchModel(kBones, 1));
    cModel model;
    if (!b.env.ready || !model.Setup(image.bytes.data(), image.bytes.size(), b.bank.bytes.data(),
                                     b.bank.bytes.size(), ObjManager::BuildContext())) {
        state.SkipWithError("set-up failed");
        return;
    }
    // Argument 1: every bone turned about three axes and held; 2: every
    // bone turned to new angles before each update (a motion moving them
    // all); 3: the pose of 1 held while the root moves before each update
    // (an object walking); 0: the bind pose.
    const auto turn = [&model](float step) {
        for (int i = 0; i < kBones; ++i)
            model.GetBoneAt(i)->rotation = D3DXVECTOR4(0.01f * static_cast<float>(i) + step, 0.2f, -0.3f, 1.0f);
    };
    if (state.range(0) != 0)
        turn(0.0f);
    float step = 0.0f;
    for (auto _ : state) {
        if (state.range(0) == 2)
            turn(step += 0.001f);
        if (state.range(0) == 3)
            model.Root().translation.x = step += 0.001f;
        model.UpdateMatrices();
        benchmark::DoNotOptimize(model.GetBoneAt(kBones - 1)->world);
    }
}
BENCHMARK(BM_UpdateMatrices120Bones)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_Multiply120(benchmark::State& state)
{
    D3DXMATRIX a[kBones], out[kBones];
    for (int i = 0; i < kBones; ++i)
        D3DXMatrixRotationY(&a[i], 0.01f * static_cast<float>(i));
    for (auto _ : state) {
        for (int i = 0; i < kBones; ++i)
            D3DXMatrixMultiply(&out[i], &a[i], &a[(i + 1) % kBones]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Multiply120);

void BM_Setup20Meshes(benchmark::State& state)
{
    cBench b;
    if (!b.env.ready) {
        state.SkipWithError("set-up failed");
        return;
    }
    const fixtures::WmbImage image = fixtures::WriteWmb(BenchModel(8, kMeshes));
    for (auto _ : state) {
        cModel model;
        const int ok = model.Setup(image.bytes.data(), image.bytes.size(), b.bank.bytes.data(), b.bank.bytes.size(),
                                   ObjManager::BuildContext());
        benchmark::DoNotOptimize(ok);
        model.Release();
    }
}
BENCHMARK(BM_Setup20Meshes);

} // namespace
