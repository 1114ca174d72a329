// One exec frame of the borrowed ground string's first hit (246: the
// object's command, the use latch and the break rule) beside one frame of
// hand code 18's first hit (215), on one fixture player in one run (goal:
// at most 1.1x).

#include "HandFixture.h"

#include "demodata/DemoBorrowedMotions.h"
#include "demodata/DemoCode18Motions.h"
#include "file/FileRegistry.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "ui/WeaponSelection.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRestartEvery = 12;  // frames: within the hits' strike

// A held weapon without model or motions.
class cBenchWeapon : public cEnemyWeapon {
public:
    int Init() override { return 1; }
    void CreateChildren() override {}
    void Update() override {}
    void PostUpdate() override {}
};

struct cBorrowedBench {
    player_test::cHandWorld w;
    fixtures::Bytes code18Pack = fixtures::BuildDat(demodata::Code18MotionMembers());
    fixtures::Bytes weaponPack = fixtures::BuildDat(demodata::BorrowedWeaponMembers());
    pl0000* player = nullptr;
    cBenchWeapon* weapon = nullptr;
    cBorrowedBench()
    {
        if (!w.Make() ||
            FileRegistry::Add(code18Pack.data(), static_cast<std::uint32_t>(code18Pack.size()), "wp0034.dat") != 1 ||
            FileRegistry::Add(weaponPack.data(), static_cast<std::uint32_t>(weaponPack.size()), "wp012e.dat") != 1)
            return;
        weapon = ObjNew<cBenchWeapon>(ObjManager::Heap().GetHeap());
        if (weapon == nullptr)
            return;
        weapon->objId = 0x30101;
        weapon->durability = 0xffffffffu;
        ApplyWeaponSelection(0, 0, 18);
        if (w.p->CreateWeaponObjects(0, 0, 18) != 1)
            return;
        player = w.p;
        player->timeScale = 1.0f;
    }
};

cBorrowedBench& Bench()
{
    cBorrowedBench& bench = benchsupport::Shared<cBorrowedBench>();
    return bench;
}

void RunHitFrames(benchmark::State& state, int action, bool held)
{
    cBorrowedBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.player->mPartner = held ? b.weapon : nullptr;
    b.player->mTakenWeaponReady = held ? 1 : 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kRestartEvery == 0) {
            b.player->SetAction(pl0000::kModeNormal, action, 0, 0);
            b.player->DispatchAction();
            continue;
        }
        b.player->DispatchAction();
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
    b.player->mPartner = nullptr;
}

void BM_Code18HitFrame(benchmark::State& state) { RunHitFrames(state, 215, false); }
BENCHMARK(BM_Code18HitFrame);

void BM_BorrowedHitFrame(benchmark::State& state) { RunHitFrames(state, 246, true); }
BENCHMARK(BM_BorrowedHitFrame);

} // namespace
