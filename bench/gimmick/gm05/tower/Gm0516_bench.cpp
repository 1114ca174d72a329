// A frame of the sinking tower gm0516 with its 30 storeys dropping (the
// manager's descent, each storey's drop and matrices, the rider's carry
// through the queue) against 31 matrix updates of the same storey models
// (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0516.h"
#include "obj/ObjCarry.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Stacks the storeys under one tower object, starts its descent with a rider attached, and times a
// whole frame of that against bare matrix updates of the same storeys. A frame goes through the
// shared command queue: it is opened first, the tower and the storeys update, the tower's late
// update follows, and the rider drains its carry last. Frame() also lifts and restarts storeys
// that have finished, so the work stays alike however many iterations run. The global player
// pointer refers to a member of the bench, so it is cleared before that member goes away.
class cBenchRider : public cGameObj {
public:
    void Update() override
    {
        ObjCarry::Drain(*this);
    }
};

struct cTowerBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack = fixtures::Gm0515Pack();
    cGameObj player;
    cBenchRider rider;
    gm0516* tower = nullptr;
    std::vector<gm0515*> storeys;
    // Reads env, so env has to stay declared above it: members are initialised in declaration
    // order.
    bool ready = env.ready;

    cObj* Make(std::uint32_t id, bool withPack)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        if (withPack)
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        return o;
    }
    cTowerBench()
    {
        InstallGimmickClassMakes();
        tower = dynamic_cast<gm0516*>(Make(gm0516::kId, false));
        ready = ready && tower != nullptr;
        for (int i = 0; i < gm0516::kStoreys && ready; ++i) {
            auto* s = dynamic_cast<gm0515*>(Make(gm0515::kId, true));
            ready = s != nullptr && s->Init() == 1;
            // Only a null storey leaves early. One whose Init failed is still added to the list
            // below, so the destructor destroys it, and the loop then ends on ready.
            if (s == nullptr)
                break;
            s->Position().y = static_cast<float>(i) * gm0515::kHeight;
            storeys.push_back(s);
            tower->storeys[i].Set(s);
        }
        if (!ready)
            return;
        tower->SetRider(&rider);
        tower->StartDescend();
        player.centre = D3DXVECTOR4(0.0f, -100.0f, 0.0f, 1.0f);
        gPlayer = &player;
    }
    ~cTowerBench()
    {
        gPlayer = nullptr;
        // The queue is emptied while the storeys and the rider still exist.
        ObjCommandQueue::Clear();
        for (gm0515* s : storeys)
            s->Destroy(true);
        if (tower != nullptr)
            tower->Destroy(true);
    }
    void Frame()
    {
        ObjCommandQueue::BeginFrame();
        tower->timer = 0.0f; // the descent stays in its wait
        tower->Update();
        // Each storey back up as its drop ends, and dropping again: the
        // tower stays where it was built.
        for (gm0515* s : storeys) {
            // The count goes up only when the storey is idle. At 0 the storey is counted but not
            // lifted, as it has not dropped yet; from 1 on it is raised by one storey height,
            // undoing the drop just ended.
            if (s->action == gm0515::kIdle && s->dropRequests++ > 0)
                s->Position().y += gm0515::kHeight;
            // Tested again after the lift, so that a new drop starts from the restored height.
            if (s->action == gm0515::kIdle)
                s->StartDrop();
            s->Update();
        }
        tower->PostUpdate();
        rider.Update();
    }
};

void BM_TowerFrameThirtyStoreysDropping(benchmark::State& state)
{
    cTowerBench b;
    if (!b.ready) {
        state.SkipWithError("no tower");
        return;
    }
    for (auto _ : state)
        b.Frame();
}
BENCHMARK(BM_TowerFrameThirtyStoreysDropping);

void BM_ThirtyOneStoreyMatrixUpdates(benchmark::State& state)
{
    cTowerBench b;
    if (!b.ready) {
        state.SkipWithError("no tower");
        return;
    }
    for (auto _ : state) {
        for (gm0515* s : b.storeys)
            s->UpdateMatrices();
        // The first storey a second time: 30 from the loop and this one make 31.
        b.storeys.front()->UpdateMatrices();
    }
}
BENCHMARK(BM_ThirtyOneStoreyMatrixUpdates);

} // namespace
