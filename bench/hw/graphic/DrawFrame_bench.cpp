// Device calls that reach the backend for a synthetic frame of 2,000 draws,
// through the caching layer and through plain pass-through calls.

#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/HwVertexStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Sends one synthetic frame to a counting device in two ways and reports how many calls each way
// makes. Both frame functions walk the same meshes and materials in the same order, so their
// counts can be compared. RunFrame makes a new device and scene, counts one frame of each kind,
// and then times only the kind it was given. Both benchmarks therefore report both counts.
constexpr int kDraws = 2000;
constexpr int kMeshes = 40;           // draws are sorted by mesh: 50 per mesh
constexpr int kMaterialsPerMesh = 5;  // blend, cull and depth change per material
constexpr UINT kVertices = 24;
constexpr UINT kIndices = 36;

// Adds nothing to its base. The scene holds two so that opaque and blended draws set different
// shader objects.
class cBenchShader : public Hw::cShader {};

struct cMesh {
    Hw::cVertexStream positions, uvs;
    Hw::cIndexStream indices;
};

struct cMaterial {
    int alphaBlend, src, dest, cull, zWrite;
};

// Neighbouring rows differ, and so do the last and the first, so each change of material changes
// some state. Rows 2 and 4 are equal but never follow one another.
const cMaterial kMaterials[kMaterialsPerMesh] = {
    {0, D3DBLEND_ONE, D3DBLEND_ZERO, D3DCULL_CCW, 1},
    {0, D3DBLEND_ONE, D3DBLEND_ZERO, D3DCULL_NONE, 1},
    {1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DCULL_CCW, 0},
    {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DCULL_NONE, 0},
    {1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DCULL_CCW, 0},
};

// The destructor also runs after a Build that stopped half way, since RunFrame returns early then.
// The releases must therefore stand a pool that was never created.
struct cScene {
    Hw::cVertexPool vertexPool;
    Hw::cIndexPool indexPool;
    std::vector<cMesh> meshes = std::vector<cMesh>(kMeshes);
    cBenchShader shaders[2];

    bool Build()
    {
        // 20 bytes per vertex are the 12 of a position and the 8 of a uv, which are allocated as
        // separate streams from the one pool: 40 * 24 * 20 = 19,200 bytes.
        if (Hw::CreateStandardDeclarations() == 0 || vertexPool.Create(kMeshes * kVertices * 20) == 0 ||
            indexPool.Create(2, kMeshes * kIndices) == 0)
            return false;
        for (cMesh& m : meshes) {
            if (m.positions.Alloc(12, kVertices, vertexPool) == 0 || m.uvs.Alloc(8, kVertices, vertexPool) == 0 ||
                m.indices.Alloc(kIndices, indexPool) == 0)
                return false;
        }
        return true;
    }
    ~cScene()
    {
        vertexPool.Release();
        indexPool.Release();
        Hw::ReleaseStandardDeclarations();
    }
};

// Every draw sets its full state, as drawing code does; the layer decides
// what reaches the device.
void CachedFrame(cScene& scene)
{
    Hw::BeginFrame();
    for (int i = 0; i < kDraws; ++i) {
        // Multiplies before it divides, because kMeshes / kDraws is 0 in integers. Draw 49 gives
        // 1960 / 2000 = 0, draw 50 gives mesh 1 and draw 1999 gives mesh 39.
        cMesh& mesh = scene.meshes[static_cast<std::size_t>(i * kMeshes / kDraws)];
        // Ten draws per material: draws 40 to 49 use row 4, and draw 50 starts again at row 0
        // together with the next mesh.
        const cMaterial& mat = kMaterials[(i / 10) % kMaterialsPerMesh];
        Hw::SetZEnable(1);
        Hw::SetZWriteEnable(mat.zWrite);
        Hw::SetCullMode(mat.cull);
        Hw::SetAlphaBlendEnable(mat.alphaBlend);
        Hw::SetBlendFunc(mat.src, mat.dest, D3DBLENDOP_ADD);
        Hw::SetVertexDeclaration(&Hw::DeclPos3Tex);
        Hw::SetStreamSource(0, &mesh.positions);
        Hw::SetStreamSource(1, &mesh.uvs);
        Hw::SetIndices(&mesh.indices);
        // alphaBlend doubles as the index here, so it must stay 0 or 1.
        Hw::SetCurrentShader(&scene.shaders[mat.alphaBlend]);
        Hw::DrawIndexedPrimitives(D3DPT_TRIANGLELIST);
    }
    Hw::EndFrame();
}

// The same frame with every state and binding sent straight to the device.
void UncachedFrame(cScene& scene)
{
    IDirect3DDevice9Ex* device = Hw::GetDevice();
    Hw::BeginFrame();
    for (int i = 0; i < kDraws; ++i) {
        cMesh& mesh = scene.meshes[static_cast<std::size_t>(i * kMeshes / kDraws)];
        const cMaterial& mat = kMaterials[(i / 10) % kMaterialsPerMesh];
        // Each draw issues 14 calls from here to the draw itself, or 28,000 a frame, whether or
        // not a value has changed.
        Hw::SetRenderState(D3DRS_ZENABLE, 1);
        Hw::SetRenderState(D3DRS_ZWRITEENABLE, mat.zWrite);
        Hw::SetRenderState(D3DRS_CULLMODE, mat.cull);
        Hw::SetRenderState(D3DRS_ALPHABLENDENABLE, mat.alphaBlend);
        Hw::SetRenderState(D3DRS_SRCBLEND, mat.src);
        Hw::SetRenderState(D3DRS_DESTBLEND, mat.dest);
        Hw::SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        device->SetVertexDeclaration(Hw::DeclPos3Tex.Get());
        device->SetStreamSource(0, mesh.positions.buffer, mesh.positions.offset, mesh.positions.stride);
        device->SetStreamSource(1, mesh.uvs.buffer, mesh.uvs.offset, mesh.uvs.stride);
        device->SetIndices(mesh.indices.buffer);
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        // The base vertex is 0 because the stream offsets already lead to this mesh's vertices.
        // The start index picks its part of the shared index buffer, and 36 / 3 gives 12
        // triangles.
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, kVertices, mesh.indices.start, kIndices / 3);
    }
    Hw::EndFrame();
}

std::size_t CallsPerFrame(cGpuCountingBackend& backend, cScene& scene, void (*frame)(cScene&))
{
    // Clears what came before, so that set-up calls are not counted as part of the frame.
    backend.ClearCounts();
    frame(scene);
    return backend.Total();
}

void RunFrame(benchmark::State& state, void (*frame)(cScene&))
{
    // Declared before the scene, so the scene releases its pools and declarations while the device
    // still exists.
    cCountedGraphicDevice gfx;
    cScene scene;
    if (!gfx.Created() || !scene.Build()) {
        state.SkipWithError("device set-up failed");
        return;
    }
    // The cached frame is counted first, before UncachedFrame has set bindings on the device
    // without going through the layer.
    const std::size_t cached = CallsPerFrame(gfx.Backend(), scene, CachedFrame);
    const std::size_t uncached = CallsPerFrame(gfx.Backend(), scene, UncachedFrame);
    for (auto _ : state) {
        gfx.Backend().ClearCounts();
        frame(scene);
    }
    state.counters["calls_cached"] = static_cast<double>(cached);
    state.counters["calls_uncached"] = static_cast<double>(uncached);
    // The share of calls the layer keeps back: 7,000 cached against 28,000 uncached would give
    // 0.75. The test avoids a division by zero.
    state.counters["calls_saved_ratio"] = uncached > 0 ? 1.0 - static_cast<double>(cached) / uncached : 0.0;
    state.counters["draws"] = kDraws;
}

void BM_FrameCached(benchmark::State& state)
{
    RunFrame(state, CachedFrame);
}

void BM_FrameUncached(benchmark::State& state)
{
    RunFrame(state, UncachedFrame);
}

} // namespace

BENCHMARK(BM_FrameCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUncached)->Unit(benchmark::kMicrosecond);
