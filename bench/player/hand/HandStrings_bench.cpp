// One frame of the ground string's hit 3 (two slot aims armed and firing
// with the hand held, six attack windows open) beside an idle frame of the
// same fixture player, in one run (goal: at most 1.5x); and one frame of
// the haul of a soldier (282: paired motion, mash, tether) beside the hit
// frame (goal: at most 1.2x); and one frame of the em0100 struggle (310:
// the link block, the mash gauge, the layer's weight) beside the hit frame
// (goal: at most 1.2x).

#include "HandFixture.h"
#include "fixtures/motion/SeqWriter.h"
#include "effectobj/et0001.h"
#include "enemy/cScriptedPartner.h"
#include "file/FileRegistry.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kHit3 = 0x102;
constexpr int kRestartEvery = 20;  // frames: within the 24-frame hit

// The hand pack with hit 3's sequence carrying six attack windows over the
// first 21 frames (no cancel window).
fixtures::Bytes BenchPack()
{
    std::vector<fixtures::DatMember> members{
        {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    char seqName[32];
    std::snprintf(seqName, sizeof(seqName), "pl0010_%03x_0.seq", kHit3);
    for (fixtures::DatMember& m : demodata::HandMotionMembers()) {
        if (m.name == seqName) {
            fixtures::SeqSpec seq;
            for (int w = 0; w < 6; ++w) {
                fixtures::SeqWindowSpec win;
                win.start = 0.0f;
                win.end = 21.0f;
                win.kind = demodata::kHandAttackId;
                win.bone = static_cast<std::int16_t>(w);
                win.offset[1] = 0.2f * float(w);
                win.size[0] = 0.5f;
                seq.windows.push_back(win);
            }
            seq.flagWindows.push_back({0.0f, 21.0f, 0, 0x80000000u});
            m.data = fixtures::WriteSeq(seq);
        }
        members.push_back(std::move(m));
    }
    return fixtures::BuildDat(members);
}

struct cBench {
    weapon_test::cTestWeaponRows weapons;
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* player = nullptr;
    cBench()
    {
        world = std::make_unique<player_test::cPlayerWorld>(player_test::cPlayerPacks().costume, BenchPack());
        gGameProgress.difficulty = 2;
        if (world->ready)
            weapons.Install();
        player = world->ready ? world->MakePlayer() : nullptr;
        if (player != nullptr && !player_test::ArmTestWeapons(player))
            player = nullptr;
        if (player != nullptr)
            world->Frame();
    }
    void Pad(std::uint32_t down)
    {
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.down = down;
    }
};

cBench& Bench()
{
    cBench& bench = benchsupport::Shared<cBench>();
    return bench;
}

void BM_IdleFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.player->EndAction(0);
    b.Pad(0);
    for (auto _ : state) {
        b.world->Frame();
        benchmark::DoNotOptimize(b.player->Root().world);
    }
}
BENCHMARK(BM_IdleFrame);

void BM_HandHitFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.Pad(cGameProgress::GetActionButtons(0));
    int frame = 0;
    int windows = 0;
    for (auto _ : state) {
        if (frame++ % kRestartEvery == 0)
            b.player->SetAction(pl0000::kModeNormal, 55, 0, 2);
        b.world->Frame();
        windows += b.player->seqWindowCount;
        benchmark::DoNotOptimize(b.player->Root().world);
    }
    state.counters["windows"] = benchmark::Counter(windows, benchmark::Counter::kAvgIterations);
    state.counters["shots"] = b.player->slotShotCount;
    b.Pad(0);
}
BENCHMARK(BM_HandHitFrame);

// The haul's motions in the soldiers' pack and a scripted soldier 2 ahead.
struct cHaulBench {
    fixtures::Bytes pack;
    cScriptedPartner* soldier = nullptr;
    et0001* line = nullptr;
    explicit cHaulBench(cBench& b)
    {
        if (b.player == nullptr)
            return;
        std::vector<fixtures::DatMember> members;
        for (const char* n : {"511", "512", "513", "514", "515"}) {
            const std::string base = std::string("pl0010_") + n;
            members.push_back({base + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
        pack = fixtures::BuildDat(members);
        if (FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em000e.dat") != 1)
            return;
        soldier = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        line = dynamic_cast<et0001*>(ObjManager::Create(et0001::kId, nullptr, ObjManager::kCategoryAsTable));
        if (soldier == nullptr)
            return;
        soldier->objId = 0x20000;
        soldier->buildContext = &ObjManager::BuildContext();
        soldier->Position() = soldier->centre = b.player->Position() + D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f);
        soldier->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(soldier, false);
        b.player->tetherObject = line;
    }
};

void BM_HaulFrame(benchmark::State& state)
{
    cBench& b = Bench();
    static cHaulBench haul(b);
    if (b.player == nullptr || haul.soldier == nullptr) {
        state.SkipWithError("no fixture player or soldier");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame % kRestartEvery == 0)
            b.player->EnterAction282(haul.soldier);
        b.Pad(frame++ % 2 == 0 ? cGameProgress::GetActionButtons(0) : 0);
        b.world->Frame();
        benchmark::DoNotOptimize(b.player->Root().world);
    }
    state.counters["action"] = b.player->action;
    state.counters["step"] = b.player->step;
    b.Pad(0);
    b.player->EndAction(0);
}
BENCHMARK(BM_HaulFrame);

// The struggle's base, layer and release motions in em0100's pack and a
// scripted boss.
struct cStruggleBench {
    fixtures::Bytes pack;
    cScriptedPartner* boss = nullptr;
    explicit cStruggleBench(cBench& b)
    {
        if (b.player == nullptr)
            return;
        std::vector<fixtures::DatMember> members;
        for (const char* n : {"559", "55a", "55b", "c10"})
            members.push_back({std::string("pl0010_") + n + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
        pack = fixtures::BuildDat(members);
        if (FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em0100.dat") != 1)
            return;
        boss = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        if (boss == nullptr)
            return;
        boss->objId = 0x20100;
        boss->buildContext = &ObjManager::BuildContext();
        boss->Position() = boss->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        boss->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(boss, false);
    }
};

void BM_StruggleFrame(benchmark::State& state)
{
    cBench& b = Bench();
    static cStruggleBench struggle(b);
    if (b.player == nullptr || struggle.boss == nullptr) {
        state.SkipWithError("no fixture player or boss");
        return;
    }
    b.player->EnterAction310(struggle.boss);
    b.world->Frame();
    int frame = 0;
    for (auto _ : state) {
        // Held in the struggle: the timer and the gauge kept from the end.
        b.player->actionWork.actFloat[0] = 100.0f;
        if (b.player->step != 1)
            b.player->EnterAction310(struggle.boss);
        b.Pad(frame++ % 2 == 0 ? 64u : 0u);
        b.world->Frame();
        benchmark::DoNotOptimize(b.player->blendLayerWeight);
    }
    state.counters["step"] = b.player->step;
    b.Pad(0);
    b.player->EndAction(0);
}
BENCHMARK(BM_StruggleFrame);

} // namespace
