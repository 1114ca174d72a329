// One mash frame of the flurry of hand code 9 (a press every frame: the
// press effect, the attack sphere with its three draws, the sound timer)
// beside one frame of the set's first string hit and of the string hit of
// the set of hand codes 2 and 16, on one fixture player in one run (goal:
// the mash frame at most 1.3x the string frames).

#include "HandFixture.h"

#include "demodata/DemoGunMotions.h"
#include "demodata/DemoWp00a3Motions.h"
#include "file/FileRegistry.h"
#include "player/action/wset/Wp00a3Set.h"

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
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::Wp00a3MotionMembers());
    fixtures::Bytes gunPack = fixtures::BuildDat(demodata::GunMotionMembers());
    pl0000* player = nullptr;
    cBench()
    {
        if (!w.MakeWith(OwnPack()) ||
            FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp00a3.dat") != 1 ||
            FileRegistry::Add(gunPack.data(), static_cast<std::uint32_t>(gunPack.size()), "wp00a9.dat") != 1)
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

void RunStringFrames(benchmark::State& state, int code, int action)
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

void BM_Wp00a3StringFrame(benchmark::State& state) { RunStringFrames(state, 9, 195); }
BENCHMARK(BM_Wp00a3StringFrame);

void BM_GunStringFrame(benchmark::State& state) { RunStringFrames(state, 2, 95); }
BENCHMARK(BM_GunStringFrame);

// The mash step with a new hand press in every frame, the rate held at 1
// (the loop plays its 60 frames at its own speed) and the minimum time
// never out; the loop restarts at its end, so its blend-in (10 frames)
// comes once a pass as in play.
void BM_Wp00a3MashFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(9);
    pl0000& p = *b.player;
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % demodata::kWp00a3FlurryLoopFrames == 0)
            p.SetAction(pl0000::kModeNormal, 197, 2, 0);
        p.actionWork.SetFloat(wset::wp3::kMashRate, 1.0f);
        p.actionWork.SetFloat(wset::wp3::kMinTime, 1000.0f);
        p.mPadInput.pressed = hand;
        p.DispatchAction();
        benchmark::DoNotOptimize(p.mAttackRequest.size);
    }
    p.mPadInput.pressed = 0;
}
BENCHMARK(BM_Wp00a3MashFrame);

} // namespace
