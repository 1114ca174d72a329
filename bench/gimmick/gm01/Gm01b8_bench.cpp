// The sinking tiles gm01b8's tile search over its 40 tiles with the player
// on none, beside 40 bare four-edge point tests of the same corners (goal:
// at most 1.5x).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm01b5.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

namespace {

// Times one tile search for a point that lies on no tile, with a plain loop of edge tests over the
// same tiles as its yardstick. Both benchmarks build their own fixture, whose tile pointer stays
// null when the setup fails; they check it and skip with an error. The model's buffers are
// members, so they outlive the object that the destructor body destroys.
struct cTilesBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes wmb, wtb;
    gm01b8* tiles = nullptr;
    // Off every tile: beside the field, at its height.
    D3DXVECTOR4 away{-30.0f, 1.4f, 2.0f, 1.0f};

    cTilesBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        wmb = fixtures::WriteWmb(fixtures::MotionTestModel(gm01b8::kTiles)).bytes;
        wtb = model_test::TextureBank({0}).bytes;
        tiles = dynamic_cast<gm01b8*>(ObjFactoryCreate(ObjManager::Heap(), gm01b8::kId));
        if (tiles == nullptr)
            return;
        tiles->objId = gm01b8::kId;
        tiles->buildContext = &ObjManager::BuildContext();
        if (tiles->LoadModel(wmb.data(), wmb.size(), wtb.data(), wtb.size()) == 0) {
            tiles->Destroy(true);
            tiles = nullptr;
            return;
        }
        tiles->UpdateMatrices();
        // LoadModel is called directly here, so the rest positions are filled by hand, tile i from
        // bone i.
        for (int i = 0; i < gm01b8::kTiles; ++i)
            tiles->restPosition[i] = tiles->GetBone(i)->translation;
    }
    ~cTilesBench()
    {
        if (tiles != nullptr)
            tiles->Destroy(true);
    }
};

void BM_TileSearchOnNone(benchmark::State& state)
{
    cTilesBench b;
    if (b.tiles == nullptr) {
        state.SkipWithError("no tiles");
        return;
    }
    for (auto _ : state) {
        int found = b.tiles->FindTile(b.away);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TileSearchOnNone);

// Twice the signed area of the triangle a, c, p in the xz plane; height plays no part. With a =
// (0, 0), c = (1, 0), p = (0.5, 1) gives 1 and p = (0.5, -1) gives -1.
float Side(const D3DXVECTOR4& a, const D3DXVECTOR4& c, const D3DXVECTOR4& p)
{
    return (c.x - a.x) * (p.z - a.z) - (c.z - a.z) * (p.x - a.x);
}

void BM_FortyBareFourEdgeTests(benchmark::State& state)
{
    cTilesBench b;
    if (b.tiles == nullptr) {
        state.SkipWithError("no tiles");
        return;
    }
    D3DXVECTOR4 corners[gm01b8::kTiles][4];
    // Done before the timed loop, so the row holds the edge tests alone.
    for (int i = 0; i < gm01b8::kTiles; ++i)
        b.tiles->TileCorners(i, corners[i]);
    for (auto _ : state) {
        int inside = 0;
        // A point on an edge counts as inside, and && stops at the first negative edge.
        for (const auto& c : corners)
            inside += Side(c[0], c[1], b.away) >= 0.0f && Side(c[1], c[2], b.away) >= 0.0f &&
                              Side(c[2], c[3], b.away) >= 0.0f && Side(c[3], c[0], b.away) >= 0.0f
                          ? 1
                          : 0;
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_FortyBareFourEdgeTests);

} // namespace
