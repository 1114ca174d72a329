// One move frame of the sixteen pieces of a shattering object in a box
// room (each piece: gravity, the segment and sphere queries, the spin and
// its bone) beside sixteen bare segment and sphere queries from the same
// points, in the same run (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "ShotRoom.h"

#include "fixtures/ColWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/gm02/ShatterPieces.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "model/cModel.h"
#include "obj/ObjManager.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

namespace {

// Launches sixteen pieces from a small skeleton inside a box room, then times one move frame of
// all of them against the bare collision queries for the same paths. Both benchmarks get their
// world from World(), and both start from the launched array, a copy of the pieces taken right
// after launch. The move benchmark restores that copy at every iteration, while the bare one only
// reads it. The collision room must be loaded before either runs, and ready turns true only at the
// end of a complete set-up.
constexpr int kRoom = 0x191;
// Bone 0 is left out, as it is the parent of the sixteen.
constexpr int kBones[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct cPieceBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes collision;
    fixtures::WmbImage wmb;
    cModel model;
    ShatterPieces<16> pieces{kBones};
    ShatterPiece launched[16];
    bool ready = false;

    cPieceBench()
    {
        if (!env.ready || ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        fixtures::ColBlockSpec spec;
        effectobj_test::AddInwardBox(spec, 3.0f);
        collision = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom) == nullptr)
            return;
        // 17 bones: the root and one for each piece.
        fixtures::WmbModel m = fixtures::MotionTestModel(17);
        for (std::size_t i = 1; i < m.bones.size(); ++i) {
            // Each piece bone hangs directly from the root with x = 0 and y = 1, so no piece's
            // bone moves another's.
            m.bones[i].parent = 0;
            m.bones[i].relative[0] = m.bones[i].absolute[0] = 0.0f;
            m.bones[i].relative[1] = m.bones[i].absolute[1] = 1.0f;
        }
        wmb = fixtures::WriteWmb(m);
        if (model.SetupSkeleton(wmb.bytes.data(), wmb.bytes.size(), ObjManager::BuildContext()) != 1)
            return;
        // The bone matrices are brought up to date before the launch is given the model.
        model.UpdateMatrices();
        pieces.LaunchAll(model);
        for (int i = 0; i < 16; ++i)
            launched[i] = pieces.piece[i];
        ready = true;
    }
    ~cPieceBench()
    {
        // The model goes first, then the room, the query list and the mesh manager, the reverse of
        // their set-up.
        model.Release();
        ColMeshManager::RemoveRoom(kRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
};

cPieceBench& World()
{
    return benchsupport::Shared<cPieceBench>();
}

void BM_SixteenPiecesMoveOneFrame(benchmark::State& state)
{
    cPieceBench& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        // Without this the pieces would fly on from one iteration to the next, and the run would
        // time ever later frames. The sixteen copies are part of the measured time.
        for (int i = 0; i < 16; ++i)
            w.pieces.piece[i] = w.launched[i];
        w.pieces.MoveAll(w.model, 1.0f, ShatterPieceRules::kSpinShatter);
        benchmark::ClobberMemory();
    }
    // Looks at the state after the last move: a piece already inactive one frame after launch
    // would mean the loop had not timed a flight.
    if (w.pieces.piece[0].active == 0)
        state.SkipWithError("the pieces do not fly");
}
BENCHMARK(BM_SixteenPiecesMoveOneFrame);

void BM_SixteenBareSegmentsAndSpheres(benchmark::State& state)
{
    cPieceBench& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (const ShatterPiece& p : w.launched) {
            // The fourth row of a D3DX matrix holds the translation, so this is where the piece
            // was launched.
            const D3DXVECTOR4 from(p.work._41, p.work._42, p.work._43, 1.0f);
            // One frame of travel at step 1: y = 1.0 with a velocity of -0.1 ends at 0.9. The
            // sphere is then tested at this end point.
            const D3DXVECTOR4 to(from.x + p.velocity.x, from.y + p.velocity.y, from.z + p.velocity.z, 1.0f);
            cColInfo segment, sphere;
            benchmark::DoNotOptimize(ColQueryThreadSegment(&segment, from, to, 0, 0, nullptr));
            benchmark::DoNotOptimize(ColQueryThreadSphereInfo(&sphere, to, 0.2f, 0, 0, nullptr));
        }
    }
}
BENCHMARK(BM_SixteenBareSegmentsAndSpheres);

} // namespace
