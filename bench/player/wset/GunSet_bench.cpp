// One exec frame of the first hit of the set of hand codes 2 and 16 beside
// one frame of the own hand string's first hit (goal: at most 1.2x), and
// the hit's start step beside the two look-ups and the PlaySeq it makes
// (goal: at most 1.5x and under 20 us; also beside those with the one
// motion update the start step runs on into), on one fixture player in
// one run.

#include "HandFixture.h"

#include "demodata/DemoGunMotions.h"
#include "file/FileRegistry.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRestartEvery = 12;  // frames: within the hits' strike

fixtures::Bytes OwnPack()
{
    std::vector<fixtures::DatMember> members{
        {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::GunOwnMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

struct cBench {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::GunMotionMembers());
    pl0000* player = nullptr;
    cBench()
    {
        if (!w.MakeWith(OwnPack()) ||
            FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp00a9.dat") != 1)
            return;
        player = w.p;
        player->timeScale = 1.0f;
    }
    void HandCode(int code)
    {
        gGameProgress.weaponSets.SetWeapon(0, 0, code);
        player->CreateWeaponObjects(0, 0, static_cast<unsigned>(code));
    }
};

cBench& Bench()
{
    static cBench bench;
    return bench;
}

// The hit at parameter 1 (a weapon pack motion) from its start, every
// kRestartEvery frames.
void RunHitFrames(benchmark::State& state, int code, int action)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(code);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kRestartEvery == 0)
            b.player->SetAction(pl0000::kModeNormal, action, 0, 1);
        b.player->DispatchAction();
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}

void BM_OwnHandHitFrame(benchmark::State& state) { RunHitFrames(state, 0, 55); }
BENCHMARK(BM_OwnHandHitFrame);

void BM_GunHitFrame(benchmark::State& state) { RunHitFrames(state, 2, 95); }
BENCHMARK(BM_GunHitFrame);

// The start step alone: the exec of 95 at step 0 (which runs on into the
// first frame of step 1).
void BM_GunStartStep(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(2);
    for (auto _ : state) {
        b.player->SetAction(pl0000::kModeNormal, 95, 0, 1);
        b.player->ExecGunString();
        benchmark::DoNotOptimize(b.player->step);
    }
}
BENCHMARK(BM_GunStartStep);

// What the start step cannot avoid: the motion and sequence look-ups and
// the PlaySeq.
void BM_LookupsAndPlaySeq(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->PlayActionMotion("wp00a9.dat", 0x162, 0, 3.0f, 0.0f, 0);
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}
BENCHMARK(BM_LookupsAndPlaySeq);

} // namespace

namespace {

// The same with the one motion update the start step runs on into.
void BM_LookupsPlaySeqAndUpdate(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->PlayActionMotion("wp00a9.dat", 0x162, 0, 3.0f, 0.0f, 0);
        b.player->UpdateActionMotion();
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}
BENCHMARK(BM_LookupsPlaySeqAndUpdate);

} // namespace
