// The effect renderer's vertex memory: the static meshes and random quads
// its builders make, the static pool they fill, and the two sets of worker
// pools with their resets.

#include "esp/EspPrimitiveMeshes.h"
#include "esp/EspRenderer.h"
#include "hw/graphic/GraphicFixture.h"
#include "hw/memory/HwHeapOneTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace EspMeshes;

float F(const D3DXFLOAT16& h)
{
    float f = 0.0f;
    D3DXFloat16To32Array(&f, &h, 1);
    return f;
}

// Each mesh's vertex count and position size, a few of its vertices and
// weights, and its texture coordinates' mirror sets.
TEST(EspMeshes, TheStreamsHoldTheirShapes)
{
    const struct {
        int stream, count, floats;
    } counts[] = {{0, 4, 3},   {1, 12, 3}, {2, 18, 3},  {3, 24, 3},  {4, 12, 3},  {5, 24, 3},  {6, 36, 3}, {7, 0, 3},
                  {8, 54, 4},  {9, 96, 4}, {10, 216, 4}, {11, 80, 3}, {12, 36, 3}, {13, 0, 3}, {14, 0, 3}, {15, 3, 3}};
    auto mesh = std::make_unique<cMesh>();
    for (const auto& c : counts) {
        SCOPED_TRACE(c.stream);
        Build(c.stream, mesh.get());
        EXPECT_EQ(mesh->count, c.count);
        if (c.count != 0) {
            EXPECT_EQ(mesh->positionFloats, c.floats);
        }
    }
    const struct {
        const char* what;
        int stream, vertex;
        float x, y, z, w, u, v;
    } vertices[] = {
        {"quad top-left", 0, 0, -1, 0, 0, 0, 0, 0},
        {"quad bottom-right", 0, 3, 0, -1, 0, 0, 1, 1},
        {"triangle tip", 15, 2, -0.5f, -1, 0, 0, 0.5f, 1},
        {"left half, top-right", 4, 1, -0.5f, 0, 0, 0, 1, 0},
        {"right half mirrored, outer edge", 4, 7, 0, 0, 0, 0, 0, 0},
        {"grid 3, inner line", 8, 0, -1.0f / 3.0f, 0, 0, 0.75f, 2.0f / 3.0f, 0},
        {"grid 3, outer line", 8, 1, 0, 0, 0, 0.5f, 1, 0},
        {"grid 4, cell (1, 1) fifth", 9, 6 * 5 + 4, -0.5f, -0.5f, 0, 1.0f, 0.5f, 0.5f},
        {"grid 4, cell (3, 3) second", 9, 6 * 15 + 1, -0.75f, -0.75f, 0, 0.75f, 0.25f, 0.75f},
        {"grid 6, any vertex", 10, 100, -1, -1, 0, 0.5f, 0, 0},
    };
    for (const auto& v : vertices) {
        SCOPED_TRACE(v.what);
        Build(v.stream, mesh.get());
        const float* p = &mesh->positions[v.vertex * mesh->positionFloats];
        if (v.stream != 10) {
            EXPECT_NEAR(p[0], v.x, 1e-6f);
            EXPECT_NEAR(p[1], v.y, 1e-6f);
            EXPECT_NEAR(p[2], v.z, 1e-6f);
            EXPECT_NEAR(mesh->uv[2 * v.vertex], v.u, 1e-6f);
            EXPECT_NEAR(mesh->uv[2 * v.vertex + 1], v.v, 1e-6f);
        }
        if (mesh->positionFloats == 4) {
            EXPECT_EQ(p[3], v.w);
        }
    }
    // The rays close on their first vertex.
    Build(11, mesh.get());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(mesh->positions[79 * 3 + k], mesh->positions[k]);
    // Mirror sets: 1 u, 2 v, 3 both.
    for (int set = 0; set < kUvSets; ++set) {
        float uv[2] = {0.25f, 0.125f};
        Mirror(uv, 1, set);
        EXPECT_EQ(uv[0], (set & 1) != 0 ? 0.75f : 0.25f) << set;
        EXPECT_EQ(uv[1], (set & 2) != 0 ? 0.875f : 0.125f) << set;
    }
    EXPECT_EQ(UvStreamOf(15), kUvTriangle);
    EXPECT_EQ(UvStreamOf(7), -1);
    EXPECT_EQ(UvStreamOf(13), -1);
}

// The random quads are the same on every build; corner 3 lies in [0, 1]
// with the quad number last; corners 0 and 1 inside the unit sphere (or on
// it); the expanded quads repeat the corners with the corner index last.
TEST(EspMeshes, TheRandomQuadsAreFixedAndInRange)
{
    std::vector<D3DXFLOAT16> a(4 * kRandomCorners), b(4 * kRandomCorners);
    BuildRandomCorners(a.data());
    BuildRandomCorners(b.data());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i].value, b[i].value) << i;
    for (int q = 0; q < kRandomQuads; ++q) {
        SCOPED_TRACE(q);
        const D3DXFLOAT16* c = &a[static_cast<std::size_t>(16 * q)];
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(F(c[12 + k]), 0.0f);
            EXPECT_LE(F(c[12 + k]), 1.0f);
        }
        EXPECT_EQ(F(c[15]), static_cast<float>(q));
        for (int corner = 0; corner < 2; ++corner) {
            const float x = F(c[4 * corner]), y = F(c[4 * corner + 1]), z = F(c[4 * corner + 2]);
            EXPECT_LE(std::sqrt(x * x + y * y + z * z), 1.0f + 2e-3f);
        }
        for (int k = 0; k < 12; ++k) {
            EXPECT_GE(F(c[k]), -1.0f);
            EXPECT_LE(F(c[k]), 1.0f);
        }
    }
    std::vector<D3DXFLOAT16> expanded(static_cast<std::size_t>(kExpandedVertices) * kHalvesPerVertex);
    ExpandRandomQuads(a.data(), expanded.data());
    const std::uint16_t indices[6] = {0x0000, 0x3C00, 0x4000, 0x4000, 0x4200, 0x0000};
    for (int q : {0, 511, kRandomQuads - 1}) {
        for (int k = 0; k < 6; ++k) {
            const D3DXFLOAT16* v = &expanded[static_cast<std::size_t>((6 * q + k) * kHalvesPerVertex)];
            EXPECT_EQ(v[15].value, indices[k]) << q << " " << k;
            for (int h = 0; h < 15; ++h)
                EXPECT_EQ(v[h].value, a[static_cast<std::size_t>(16 * q + h)].value);
        }
    }
    EXPECT_EQ(EspHalfFloat(1.0f), 0x3C00);
    EXPECT_EQ(EspHalfFloat(3.0f), 0x4200);
}

// On a device Init fills the static pool with every stream; the random
// streams need the heap's two temporary blocks.
TEST(EspRenderer, InitWritesEveryStaticStreamIntoTheStaticPool)
{
    graphic_test::cGraphicFixture gfx;
    EXPECT_EQ(EspRenderer::StaticStreamBytes(), 258028u);
    EXPECT_LE(EspRenderer::StaticStreamBytes(), EspRenderer::kStaticPoolBytes);
    const struct {
        const char* what;
        std::size_t heapBytes; // 0: no heap
        bool packed, expanded;
    } rows[] = {
        {"a heap with room", 1 << 20, true, true},
        {"room for the corners only", 64 << 10, true, false},
        {"no heap", 0, false, false},
    };
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(4 << 20), 1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Hw::cHeapOneTime heap; // refuses what does not fit
        if (r.heapBytes != 0) {
            ASSERT_EQ(heap.Create(r.heapBytes, &root), 1);
        }
        auto renderer = std::make_unique<EspRenderer>();
        EXPECT_EQ(renderer->Init(r.heapBytes != 0 ? &heap : nullptr), 1);
        EXPECT_TRUE(renderer->IsReady());
        EXPECT_EQ(renderer->CurrentSet(), 0);
        std::size_t want = EspRenderer::StaticStreamBytes();
        if (!r.expanded)
            want -= EspRenderer::kExpandedBlockBytes;
        if (!r.packed)
            want -= kRandomQuads * kRandomStride;
        EXPECT_EQ(renderer->Pool(EspRenderer::kStaticPool).GetFill(), want);
        EXPECT_EQ(renderer->Positions(kRandomPacked).IsValid(), r.packed);
        EXPECT_EQ(renderer->Positions(kRandomExpanded).IsValid(), r.expanded);
        const struct {
            const Hw::cVertexStream* stream;
            UINT count;
        } streams[] = {
            {&renderer->Positions(kQuad), 4},   {&renderer->Positions(3), 24},     {&renderer->Positions(10), 216},
            {&renderer->Positions(kTriangle), 3}, {&renderer->Uv(3, kUvTriangle), 3}, {&renderer->Uv(2, 12), 36},
            {&renderer->TurnedUv(3), 4},         {&renderer->Positions(kUnbuiltMesh), 0},
        };
        for (const auto& s : streams)
            EXPECT_EQ(s.stream->GetCount(), s.count);
        renderer->Release();
        EXPECT_FALSE(renderer->IsReady());
        EXPECT_FALSE(renderer->Positions(kQuad).IsValid());
        if (r.heapBytes != 0) {
            heap.Destroy();
        }
    }
    root.Destroy();
}

// Workers reserve from their pool of the current set; the pre-update reset
// empties it, the draw job's swap makes the other set current and empty;
// after SetNotReady both do nothing and the fills stay until Init.
TEST(EspRenderer, ThePoolResetsFollowTheReadyFlag)
{
    graphic_test::cGraphicFixture gfx;
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    auto renderer = std::make_unique<EspRenderer>();
    ASSERT_EQ(renderer->Init(&heap), 1);
    Hw::cVertexStream s;
    enum eOp { kReserve, kReset, kSwap, kNotReady, kInit };
    const struct {
        const char* what;
        eOp op;
        int set;
        std::uint64_t fill1; // worker 1's pool of the current set
    } steps[] = {
        {"reserve", kReserve, 0, 160},       {"reset", kReset, 0, 0},       {"reserve again", kReserve, 0, 160},
        {"swap", kSwap, 1, 0},               {"reserve in set 1", kReserve, 1, 160}, {"swap back", kSwap, 0, 0},
        {"reserve in set 0", kReserve, 0, 160}, {"not ready", kNotReady, 0, 160}, {"no reset", kReset, 0, 160},
        {"no swap", kSwap, 0, 160},          {"init", kInit, 0, 0},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        switch (st.op) {
        case kReserve: EXPECT_EQ(renderer->GetPool(1).Reserve(&s, 16, 10), 1); break;
        case kReset: renderer->ResetPools(); break;
        case kSwap: renderer->SwapPools(); break;
        case kNotReady: renderer->SetNotReady(); break;
        case kInit: EXPECT_EQ(renderer->Init(&heap), 1); break;
        }
        EXPECT_EQ(renderer->CurrentSet(), st.set);
        EXPECT_EQ(renderer->GetPool(1).GetFill(), st.fill1);
    }
    EXPECT_EQ(&renderer->GetPool(7), &renderer->GetPool(0)) << "other workers take worker 0's pool";
    renderer->Release();
    heap.Destroy();
}

// Without a device the pools stay empty: every reservation fails.
TEST(EspRenderer, WithoutADeviceEveryReservationFails)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    auto renderer = std::make_unique<EspRenderer>();
    EXPECT_EQ(renderer->Init(&heap), 1);
    Hw::cVertexStream s;
    EXPECT_EQ(renderer->GetPool(0).Reserve(&s, 16, 1), 0);
    EXPECT_FALSE(renderer->Positions(kQuad).IsValid());
    renderer->Release();
    heap.Destroy();
}

} // namespace
