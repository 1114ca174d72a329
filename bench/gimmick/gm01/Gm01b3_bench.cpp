// The balance gm01b3's weighing with 20 objects standing on its pans (ten
// a pan) in the move list, beside 20 bare ground-mesh compares of the same
// objects (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "effectobj/ShotRoom.h"

#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm01b3.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Even indices go to pan 0 and odd ones to pan 1, so 20 puts ten on each. The rows also compare
// the built count with this and skip if it is short.
constexpr int kStanding = 20;

struct cBalanceBench {
    model_test::cModelEnvironment env;
    // The collision services the pans' meshes register with.
    effectobj_test::cShotWorld world;
    fixtures::Bytes room;
    fixtures::Bytes named;
    fixtures::Bytes own;
    // Set only when Create reports success here, so the destructor leaves alone a registry that
    // was already there. startedList does the same for the move list.
    bool ownsRegistry = false;
    bool startedList = false;
    gm01b3* balance = nullptr;
    std::vector<cGameObj*> standing;

    cBalanceBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        fixtures::ColBlockSpec box;
        effectobj_test::AddInwardBox(box, 200.0f);
        room = fixtures::BuildColContainer({fixtures::BuildColBlock(box)});
        if (!world.Start(&env.heap, {}, {}, room, 0x191))
            return;
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        named = fixtures::BuildDat({{"gm01b3.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes, false},
                                    {"gm01b3.wtb", "wtb", model_test::TextureBank({0}).bytes, false}});
        // The model and textures are registered under the pack's name before the balance is
        // initialised; its own pack below carries nothing but the collision block. The data
        // pointer is also the key for Remove, so this buffer must stay put until then.
        if (FileRegistry::Add(named.data(), static_cast<std::uint32_t>(named.size()), "gm01b3.dat") != 1)
            return;
        fixtures::ColBlockSpec spec;
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
        own = fixtures::BuildDat({{"c", "col", fixtures::BuildColBlock(spec), false}});
        balance = dynamic_cast<gm01b3*>(ObjFactoryCreate(ObjManager::Heap(), gm01b3::kId));
        if (balance == nullptr)
            return;
        balance->objId = gm01b3::kId;
        balance->buildContext = &ObjManager::BuildContext();
        balance->ownPack.Set(own.data(), static_cast<std::uint32_t>(own.size()));
        // Init returning 1 is not enough: the objects are stood on both pans' meshes and the bare
        // row compares against one, so a missing mesh counts as a failed setup.
        if (balance->Init() != 1 || balance->sides[0].mesh == nullptr || balance->sides[1].mesh == nullptr) {
            balance->Destroy(true);
            balance = nullptr;
            return;
        }
        if (!OnMoveObjList::IsStarted()) {
            OnMoveObjList::Init();
            startedList = true;
        }
        for (int i = 0; i < kStanding; ++i) {
            // The standing objects are gm01b3 instances that never go through Init; they get just
            // an id, a ground flag and a ground mesh.
            auto* o = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), gm01b3::kId));
            if (o == nullptr)
                continue;
            // Every third object gets the heavy id: 0, 3, 6 and so on to 18, seven in all. Four of
            // them (0, 6, 12, 18) land on pan 0 and three (3, 9, 15) on pan 1, so both pans hold a
            // mix.
            o->objId = i % 3 == 0 ? gm01b3::kHeavyId : gm01b3::kId;
            o->groundFlag = 1;
            o->SetGroundMesh(balance, balance->sides[i % 2].mesh);
            OnMoveObjList::Add(o, 1, 1);
            standing.push_back(o);
        }
    }
    ~cBalanceBench()
    {
        // The standing objects go first, since they were given the balance's meshes as ground.
        // Each leaves the move list before it is destroyed, or the list would keep a dead pointer.
        for (cGameObj* o : standing) {
            OnMoveObjList::Forget(o);
            o->Destroy(true);
        }
        if (startedList)
            OnMoveObjList::Shutdown();
        if (balance != nullptr)
            balance->Destroy(true);
        if (!named.empty())
            FileRegistry::Remove(named.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        world.Stop();
    }
};

void BM_BalanceWeighsTwentyStanding(benchmark::State& state)
{
    cBalanceBench b;
    if (b.balance == nullptr || b.standing.size() != kStanding) {
        state.SkipWithError("no balance");
        return;
    }
    for (auto _ : state) {
        b.balance->Weigh();
        benchmark::DoNotOptimize(b.balance->sides[0].weightTotal);
    }
    // Read after the loop, so it shows what the last weighing left on pan 0, where ten of the
    // objects were placed.
    state.counters["count0"] = b.balance->sides[0].count;
}
BENCHMARK(BM_BalanceWeighsTwentyStanding);

void BM_TwentyBareGroundMeshCompares(benchmark::State& state)
{
    cBalanceBench b;
    if (b.balance == nullptr || b.standing.size() != kStanding) {
        state.SkipWithError("no balance");
        return;
    }
    // Only pan 0's mesh is compared, yet all 20 objects are visited; the even-indexed ten were
    // given this mesh.
    const cHitScr* pan = b.balance->sides[0].mesh;
    for (auto _ : state) {
        int on = 0;
        for (const cGameObj* o : b.standing)
            on += o->LiveGroundMesh() == pan ? 1 : 0;
        benchmark::DoNotOptimize(on);
    }
}
BENCHMARK(BM_TwentyBareGroundMeshCompares);

} // namespace
