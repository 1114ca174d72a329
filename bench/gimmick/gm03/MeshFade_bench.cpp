// The turntable gm0322's per-mesh fade (the flagged "AON" meshes through
// bone 1's matrix, with its rule for meshes 17 and 18) over a 129-mesh
// model against 129 bare sphere and segment-box tests of the same meshes
// and sight (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm03/gm0322.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjOcclusionFade.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Times the turntable's fade pass over a row of generated meshes, and beside it a loop that makes
// only the sphere and box tests with the same sight. The fixture builds the model, checks its
// shape and updates its matrices once; both benchmarks then read bone 1's world matrix by
// reference and never move the table. They test the ready flag, not the pointer, because a table
// that failed its checks still exists until the destructor.
constexpr int kMeshes = gm0322::kMaxFadeMeshes;

struct cTurntableBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::Bytes pack;
    gm0322* table = nullptr;
    bool ready = env.ready;
    // Across the row of meshes, the eye outside them.
    ObjOcclusionFade::cSight sight =
        ObjOcclusionFade::MakeSight(D3DXVECTOR3(0.0f, 0.0f, -20.0f), D3DXVECTOR3(0.0f, 0.0f, 20.0f));

    cTurntableBench()
    {
        // Unit boxes along x, half a unit apart: a third meet the sight.
        const fixtures::WmbModel m = fixtures::MeshRowModel(kMeshes, 0.5f, "AON%03d");
        const fixtures::WmbImage wmb = fixtures::WriteWmb(m);
        pack = fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}});
        InstallGimmickClassMakes();
        // An environment that is not ready gives null here, and dynamic_cast keeps null as null,
        // so the one check below covers both failures.
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), gm0322::kId) : nullptr;
        table = dynamic_cast<gm0322*>(o);
        if (table == nullptr) {
            ready = false;
            return;
        }
        table->objId = gm0322::kId;
        table->buildContext = &ObjManager::BuildContext();
        table->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        // The count must match exactly, because the loops and the item counts use kMeshes, and
        // bone 1 must exist, because both benchmarks dereference it.
        ready = table->Init() == 1 && table->GetMeshCount() == kMeshes && table->GetBone(1) != nullptr;
        if (ready) {
            table->SetMeshFlag(0x4000000, 1);
            // Needed before the timing: neither loop updates the matrices that it reads.
            table->UpdateMatrices();
        }
    }
    ~cTurntableBench()
    {
        if (table != nullptr)
            table->Destroy(true);
    }
};

void BM_TurntableMeshFade(benchmark::State& state)
{
    cTurntableBench b;
    if (!b.ready) {
        state.SkipWithError("no turntable");
        return;
    }
    const D3DXMATRIX& w = b.table->GetBone(1)->world;
    for (auto _ : state)
        ObjOcclusionFade::FadeFlaggedMeshes(*b.table, b.sight, w, b.table->meshFadeFlags, kMeshes, gm0322::kFadeStep,
                                            &gm0322::MeshMayFade);
    // Counts meshes, not passes: 10 iterations over 129 meshes report 1290 items, so the two rows
    // can also be compared per mesh.
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_TurntableMeshFade);

void BM_SphereAndSegmentBoxTests(benchmark::State& state)
{
    cTurntableBench b;
    if (!b.ready) {
        state.SkipWithError("no turntable");
        return;
    }
    const D3DXMATRIX& w = b.table->GetBone(1)->world;
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < kMeshes; ++i) {
            const cModelMesh* m = b.table->GetMesh(i);
            // The sphere test comes first and spares the box test for meshes far from the sight.
            // The centre is carried through the matrix here, while the box corners are passed as
            // they are, together with the matrix.
            if (Geom::PointInSphereSum(ObjMath::Through(m->GetSphereCentre(), w), m->GetRadius(), b.sight.centre,
                                       b.sight.radius) != 0)
                hits += Geom::SegmentObbTest(b.sight.player, b.sight.eye, m->GetBoxCorner0(), m->GetBoxCorner1(), w);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_SphereAndSegmentBoxTests);

} // namespace
