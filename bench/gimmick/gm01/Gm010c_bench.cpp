// The see-through walls gm010c's fade with 60 wall pieces in 30 groups and
// a sight line that touches none, beside 60 bare sphere-overlap tests of
// the same pieces (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm010c.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/math/cCameraView.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Pieces share a group number in pairs, so this has to stay even for every group to have two
// pieces, and 60 pieces make 30 groups.
constexpr int kWallPieces = 60;

// The port's lambda captures nothing and hands out this address, so the view needs static storage
// and must not be a local of the constructor.
Hw::cCameraView gWallView;

struct cWallBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    gm010c* walls = nullptr;
    cGameObj* player = nullptr;
    // Read before the constructor body runs, so the destructor has a port to put back even when
    // setup returns early.
    ObjCameraPort saved = GetObjCameraPort();

    cWallBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // Taken by value because the mesh list is cleared next; a reference into it would dangle.
        const fixtures::WmbMesh piece = m.meshes[0];
        m.meshes.clear();
        for (int i = 0; i < kWallPieces; ++i) {
            char name[32];
            // i / 2 is the group and i % 2 the piece in it: 0 and 1 give wall_N00_0 and
            // wall_N00_1, and 59 gives wall_N29_1.
            std::snprintf(name, sizeof name, "wall_N%02d_%d", i / 2, i % 2);
            m.meshes.push_back(piece);
            m.meshes.back().name = name;
        }
        pack = fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                   {"m", "wtb", model_test::TextureBank({0}).bytes, false}});
        walls = dynamic_cast<gm010c*>(ObjFactoryCreate(ObjManager::Heap(), gm010c::kId));
        // A second gm010c that never goes through Init stands in as the player; the setup only
        // gives it a position and matrices.
        player = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), gm010c::kId));
        if (walls == nullptr || player == nullptr)
            return;
        walls->objId = gm010c::kId;
        walls->buildContext = &ObjManager::BuildContext();
        walls->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (walls->Init() != 1) {
            // Cleared after the destroy, so the rows skip on the null and the destructor does not
            // destroy it a second time.
            walls->Destroy(true);
            walls = nullptr;
            return;
        }
        walls->UpdateMatrices();
        for (int i = 0; i < walls->GetMeshCount(); ++i)
            walls->GetMesh(i)->SetFlags(0x4000001, 1);
        // The sight line far off every piece.
        player->Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
        player->UpdateMatrices();
        gPlayer = player;
        gWallView.SetEye(D3DXVECTOR4(520.0f, 0.0f, 0.0f, 1.0f));
        // Starts from the saved port and replaces the view alone, so the other entries keep
        // working as they were.
        ObjCameraPort port = saved;
        port.currentView = [] { return static_cast<const Hw::cCameraView*>(&gWallView); };
        SetObjCameraPort(port);
    }
    ~cWallBench()
    {
        // The port and gPlayer are reset before the objects go, so neither global is left pointing
        // at this bench's data.
        SetObjCameraPort(saved);
        gPlayer = nullptr;
        if (walls != nullptr)
            walls->Destroy(true);
        if (player != nullptr)
            player->Destroy(true);
    }
};

void BM_WallFadeNoOverlap(benchmark::State& state)
{
    cWallBench b;
    if (b.walls == nullptr) {
        state.SkipWithError("no walls");
        return;
    }
    for (auto _ : state) {
        b.walls->UpdateFade();
        benchmark::DoNotOptimize(b.walls->groupAlpha[0]);
    }
}
BENCHMARK(BM_WallFadeNoOverlap);

void BM_SixtyBareSphereTests(benchmark::State& state)
{
    cWallBench b;
    if (b.walls == nullptr) {
        state.SkipWithError("no walls");
        return;
    }
    ObjOcclusionFade::cSight s;
    // The sight is fetched once ahead of the timed loop, so this row pays for the sphere tests and
    // not for building the sight.
    ObjOcclusionFade::CurrentSight(&s);
    const D3DXMATRIX& w = b.walls->Root().world;
    for (auto _ : state) {
        int overlaps = 0;
        // There is no early exit: each pass takes every mesh's centre through the root matrix and
        // tests it, as the row is meant to cost the full 60.
        for (int i = 0; i < b.walls->GetMeshCount(); ++i) {
            const cModelMesh* mesh = b.walls->GetMesh(i);
            overlaps += Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(),
                                               s.centre, s.radius);
        }
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(BM_SixtyBareSphereTests);

} // namespace
