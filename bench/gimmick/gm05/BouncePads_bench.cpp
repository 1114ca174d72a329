// The pad search over 300 objects of which 15 are pads (each asked for its
// point, none within reach) beside a locked walk of the same 300 testing
// flag 0x10, in one run (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/BouncePads.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/cObjList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Fills the main object list with a ring of plain objects and bounce pads, then times two readers
// of that list: the manager's pad search, and a hand-written walk that takes the lock and tests
// one flag per object. Each benchmark builds its own cPadBench, whose constructor links the
// objects in and whose destructor unlinks them, so the list holds this scene just for that run.
// The scene also borrows two globals, the player pointer and the player core's grounded field, and
// puts both back to null and 0. Neither loop starts unless the number of pads that loaded equals
// kPads.
constexpr int kObjects = 300, kPads = 15;

class cPlainObj : public cGameObj {
public:
    int Init() override { return 1; }
};

struct cPadBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    cPlainObj* player = nullptr;
    std::vector<cObjListBase::cNode*> nodes;
    int pads = 0;

    cPadBench()
    {
        // An environment that is not ready leaves pads at 0, which makes both benchmarks skip, and
        // leaves player null and nodes empty, which the destructor copes with.
        if (!env.ready)
            return;
        InstallGimmickClassMakes();
        pack = fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(1)).bytes, false},
                                   {"m", "wtb", model_test::TextureBank({0}).bytes, false}});
        player = ObjNew<cPlainObj>(ObjManager::Heap().GetHeap());
        player->objId = 0x10000;
        player->buildContext = &ObjManager::BuildContext();
        player->UpdateMatrices();
        gPlayer = player;
        PlayerCore().grounded = 1;
        for (int i = 0; i < kObjects; ++i) {
            cObj* o = nullptr;
            // The angle runs from -1 up to just under 1 radian. For i = 150 it is 0, which places
            // the object at (0, 0, 60); the radius stays 60 for every i.
            const float a = -1.0f + 2.0f * float(i) / float(kObjects);
            // 300 / 15 = 20, so i = 0, 20, ..., 280 become pads, 15 in all. The division has to
            // come out even: with 16 pads it would give 18, and so 17 pads made, and the check on
            // the count would skip both runs.
            if (i % (kObjects / kPads) == 0) {
                o = ObjFactoryCreate(ObjManager::Heap(), gm056c::kId);
                if (o == nullptr)
                    continue;
                o->objId = gm056c::kId;
                o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
                o->buildContext = &ObjManager::BuildContext();
                // A pad counts only once its model has loaded; one that fails is not linked in
                // either, and the short count then stops the benchmark.
                if (o->LoadOwnModel() != 1)
                    continue;
                ++pads;
            } else {
                o = ObjNew<cPlainObj>(ObjManager::Heap().GetHeap());
                o->objId = 0x50000 + static_cast<std::uint32_t>(i);
                o->buildContext = &ObjManager::BuildContext();
            }
            // Ahead of the player, every pad beyond the search's 50.
            o->Position() = D3DXVECTOR4(60.0f * std::sin(a), 0.0f, 60.0f * std::cos(a), 1.0f);
            o->UpdateMatrices();
            HwLockGuard hold(ObjManager::Lock());
            nodes.push_back(ObjManager::List(kObjListMain).Insert(o, false));
        }
    }
    ~cPadBench()
    {
        {
            // The inner scope lets go of the lock before the player is destroyed.
            HwLockGuard hold(ObjManager::Lock());
            for (cObjListBase::cNode* n : nodes)
                ObjManager::List(kObjListMain).Erase(n);
        }
        PlayerCore().grounded = 0;
        gPlayer = nullptr;
        if (player != nullptr)
            player->Destroy(true);
    }
};

void BM_FindPadBounceTarget(benchmark::State& state)
{
    cPadBench b;
    if (b.pads != kPads) {
        state.SkipWithError("no pads");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjManager::FindPadBounceTarget(nullptr, cBouncePad::kSearchAngle,
                                                                 cBouncePad::kSearchDistance));
}
BENCHMARK(BM_FindPadBounceTarget);

void BM_LockedFlagWalk(benchmark::State& state)
{
    cPadBench b;
    if (b.pads != kPads) {
        state.SkipWithError("no pads");
        return;
    }
    for (auto _ : state) {
        int n = 0;
        // Taken inside the iteration, so that the price of locking and unlocking is part of each
        // timed walk.
        HwLockGuard hold(ObjManager::Lock());
        cObjListBase& list = ObjManager::List(kObjListMain);
        for (cObjListBase::cNode* node = list.Begin(); node != list.End(); node = node->next)
            n += (cObjListBase::ObjOf(node)->flags.load() & cObj::kFlagGameObj) != 0 ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LockedFlagWalk);

} // namespace
