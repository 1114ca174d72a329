// Collision meshes: checking and binding the 20,000-face room block beside a
// memcpy of its bytes; and the manager's update over a 5,000-face rigid copy
// and a 5,000-face skinned mesh of 40 bone groups, beside one plain
// matrix-times-vector loop over the same vertices.
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"

#include "fixtures/ColWriter.h"
#include "fixtures/FakeMeshOwner.h"
#include "hw/memory/HwHeapOs.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Each timed job has a plain loop beside it as its floor. The room block is built once and shared,
// so the check-and-bind pass and the memcpy pass go over the same bytes and both report bytes per
// second. The update pass starts the manager on the shared root heap, binds two blocks, moves the
// bones and updates in each iteration, then shuts the manager down.
constexpr int kGroups = 40;

// Made on the first call. The second static exists so that Create runs just once, with 256 MiB,
// after root has been constructed.
Hw::cHeapSystem& Root()
{
    static Hw::cHeapSystem root;
    static const bool created = root.Create(256u << 20) == 1;
    (void)created;
    return root;
}

const fixtures::Bytes& LargeRoom()
{
    static const fixtures::Bytes bytes = fixtures::BuildColBlock(fixtures::ColLargeRoom());
    return bytes;
}

void BM_CheckAndBindLargeRoom(benchmark::State& state)
{
    const fixtures::Bytes& block = LargeRoom();
    cHitScr instance;
    for (auto _ : state)
        benchmark::DoNotOptimize(instance.Init(block.data(), block.size(), &Root(), 0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_CheckAndBindLargeRoom)->Unit(benchmark::kMicrosecond);

void BM_MemcpyLargeRoom(benchmark::State& state)
{
    const fixtures::Bytes& block = LargeRoom();
    std::vector<std::uint8_t> copy(block.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size());
        // The compiler must assume that all memory is read here, so it cannot drop a copy whose
        // result nothing uses.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_MemcpyLargeRoom)->Unit(benchmark::kMicrosecond);

// Deals the faces out to the groups in turn: face 43 goes to group 43 % 40 = 3. Each face
// overwrites slot 0 of its vertices, so a vertex shared by several faces keeps the bone of the
// last one, at weight 100.
fixtures::ColBlockSpec SkinnedFloor()
{
    fixtures::ColBlockSpec spec = fixtures::ColFloor(50);
    spec.skinned = true;
    spec.weights.resize(spec.vertices.size());
    spec.groups.resize(kGroups);
    for (std::uint32_t f = 0; f < spec.faces.size(); ++f) {
        const int g = static_cast<int>(f % kGroups);
        spec.groups[g].faces.push_back(f);
        for (std::uint32_t v : spec.faces[f].v) {
            spec.weights[v].bone[0] = static_cast<std::uint8_t>(g);
            spec.weights[v].weight[0] = 100;
        }
    }
    for (int g = 0; g < kGroups; ++g)
        spec.groups[g].bone = static_cast<std::int16_t>(g);
    return spec;
}

// Turns bone b about Y first and then moves it to (b, 0, 1), since D3DX products apply from left
// to right. At t = 0.5, bone 10 turns by 0.6.
void MoveBones(fixtures::cFakeMeshOwner& owner, float t)
{
    for (int b = 0; b < kGroups; ++b) {
        D3DXMATRIX r, m;
        D3DXMatrixRotationY(&r, t + 0.01f * float(b));
        D3DXMatrixTranslation(&m, float(b), 0, 1);
        owner.bones[b] = r * m;
    }
}

void BM_UpdateAll(benchmark::State& state)
{
    const fixtures::Bytes rigid = fixtures::BuildColBlock(fixtures::ColFloor(50));
    const fixtures::Bytes skinned = fixtures::BuildColBlock(SkinnedFloor());
    ColMeshManager::Startup(&Root());
    fixtures::cFakeMeshOwner a, b;
    ColMeshManager::BindBlock(rigid.data(), rigid.size(), &a, 1, 1);
    ColMeshManager::BindBlock(skinned.data(), skinned.size(), &b, -1, 1);
    float t = 0;
    for (auto _ : state) {
        // Moving the bones is inside the timed loop, so 80 matrix products per iteration count
        // towards the result.
        MoveBones(a, t);
        MoveBones(b, t);
        t += 0.01f;
        ColMeshManager::UpdateAll();
        benchmark::ClobberMemory();
    }
    ColMeshManager::Shutdown();
}
BENCHMARK(BM_UpdateAll)->Unit(benchmark::kMicrosecond);

void BM_PlainTransformLoop(benchmark::State& state)
{
    const fixtures::ColBlockSpec spec = fixtures::ColFloor(50);
    std::vector<D3DXVECTOR3> source, out;
    // Two copies of the floor, to match the two meshes that BM_UpdateAll binds.
    for (int k = 0; k < 2; ++k)
        source.insert(source.end(), spec.vertices.begin(), spec.vertices.end());
    out.resize(source.size());
    D3DXMATRIX m;
    float t = 0;
    for (auto _ : state) {
        D3DXMatrixRotationY(&m, t);
        t += 0.01f;
        for (std::size_t i = 0; i < source.size(); ++i) {
            const D3DXVECTOR3& p = source[i];
            out[i] = D3DXVECTOR3(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41,
                p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42, p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainTransformLoop)->Unit(benchmark::kMicrosecond);

} // namespace
