// One firing-loop frame of the first hand string of the set of codes 6
// and 14 (both hand weapons held in their firing motion, the pulse, the
// motion, the air damping, the tail) beside one frame of the string hit of
// the set of hand code 9, on one fixture player in one run (goal: the
// firing-loop frame at most 1.2x the string frame). Also a frame of the
// kick flurry with a new foot press (the random sphere) beside a frame of
// the own foot string's kick (goal: at most 1.3x).

#include "demodata/DemoCode6Motions.h"
#include "demodata/DemoKickMotions.h"
#include "demodata/DemoWp00a3Motions.h"
#include "player/SetBench.h"
#include "player/action/wset/HeldFire.h"

namespace {

constexpr int kRestartEvery = 12;  // frames: within the hit's strike
constexpr int kLoopRestartEvery = 30;

constexpr int kKickRestartEvery = 8;  // frames: one flurry kick

// The own pack with the kick motions.
fixtures::Bytes OwnWithKicks()
{
    std::vector<fixtures::DatMember> members{
        {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::KickMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

set_bench::cSetBench& Bench()
{
    static set_bench::cSetBench bench({{"wp00ac.dat", fixtures::BuildDat(demodata::Code6HandMotionMembers())},
                                       {"wp00a3.dat", fixtures::BuildDat(demodata::Wp00a3MotionMembers())}},
                                      OwnWithKicks());
    return bench;
}

void BM_Wp00a3StringFrame(benchmark::State& state) { set_bench::RunHitFrames(state, Bench(), 9, 195, kRestartEvery); }
BENCHMARK(BM_Wp00a3StringFrame);

// The loop with the hand button down and the timer never out: no charged
// shot, the loop motion restarted from its start now and then as in play.
void BM_Code6FiringLoopFrame(benchmark::State& state)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(6);
    pl0000& p = *b.player;
    p.mPadInput.down = cGameProgress::GetActionButtons(0);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kLoopRestartEvery == 0)
            p.SetAction(pl0000::kModeNormal, 132, wset::HeldFire::kLoopStart, 0);
        p.actionWork.SetFloat(wset::c6::fireTimer, 1000.0f);
        p.DispatchAction();
        benchmark::DoNotOptimize(p.motion.GetFrame());
    }
    if (p.step != wset::HeldFire::kLoop)
        state.SkipWithError("the firing loop did not run");
    p.mPadInput.down = 0;
}
BENCHMARK(BM_Code6FiringLoopFrame);

// The own foot string's first kick (78), restarted within its strike.
void BM_KickStringFrame(benchmark::State& state) { set_bench::RunHitFrames(state, Bench(), 6, 78, kKickRestartEvery); }
BENCHMARK(BM_KickStringFrame);

// A flurry kick (149 from step 2) with a new foot press in every frame:
// the press counted and the random sphere posted.
void BM_Code6FlurryPressFrame(benchmark::State& state)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(6);
    gGameProgress.weaponSets.SetWeapon(0, 1, 6);
    pl0000& p = *b.player;
    const std::uint32_t foot = cGameProgress::GetActionButtons(1);
    int frame = 0;
    int spheres = 0;
    for (auto _ : state) {
        if (frame++ % kKickRestartEvery == 0) {
            p.SetAction(pl0000::kModeNormal, 149, 2, 0);
            p.actionWork.SetFloat(wset::c6::flurryTimer, 1000.0f);
        }
        p.mPadInput.down = p.mPadInput.pressed = foot;
        p.mAttackRequest.kind = 0;
        p.DispatchAction();
        spheres += p.mAttackRequest.kind != 0 ? 1 : 0;
        benchmark::DoNotOptimize(p.motion.GetFrame());
    }
    if (spheres == 0)
        state.SkipWithError("no random sphere was posted");
    p.mPadInput.down = p.mPadInput.pressed = 0;
    gGameProgress.weaponSets.SetWeapon(0, 1, 0);
}
BENCHMARK(BM_Code6FlurryPressFrame);

} // namespace
