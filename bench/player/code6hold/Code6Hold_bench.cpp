// One loop frame of the offered hold of codes 6 and 14 (163: the mash, the
// prompts, the camera request, the slot shots of the loop) beside one loop
// frame of the paired mashing finisher of hand code 2 (115), on one fixture
// player in one run (goal: the hold's frame at most 1.3x the finisher's).

#include "demodata/DemoCode6Motions.h"
#include "demodata/DemoGunMotions.h"
#include "obj/ObjManager.h"
#include "player/SetBench.h"
#include "player/action/wset/Code6Set.h"

namespace code6_hold_bench {

constexpr int kRestartEvery = 20;  // frames: within the loop motions
constexpr int kLoopStep = 3;

set_bench::cSetBench& Bench()
{
    static set_bench::cSetBench bench({{"wp00ac.dat", fixtures::BuildDat(demodata::Code6HandMotionMembers())},
                                       {"wp00a9.dat", fixtures::BuildDat(demodata::GunMotionMembers())}});
    return bench;
}

// A partner that takes part while it has hit points: the loop goes on.
class cHoldPartner : public cGameObj {
public:
    int GetHoldPartnerState() override { return hp > 0 ? 1 : 0; }
};

cGameObj* Partner()
{
    static cGameObj* partner = [] {
        cGameObj* g = ObjNew<cHoldPartner>(ObjManager::Heap().GetHeap());
        if (g != nullptr)
            g->hp = g->maxHp = 500;
        return g;
    }();
    return partner;
}

// The loop step of the action restarted now and then, a press every other
// frame.
void RunLoopFrames(benchmark::State& state, int code, int action)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr || Partner() == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(code);
    pl0000& p = *b.player;
    p.partnerObject = Partner();
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    int frame = 0;
    for (auto _ : state) {
        if (frame % kRestartEvery == 0)
            p.SetAction(pl0000::kModeNormal, action, kLoopStep - 1, 0);
        p.mPadInput.pressed = p.mPadInput.down = frame % 2 == 0 ? hand : 0;
        ++frame;
        p.DispatchAction();
        benchmark::DoNotOptimize(p.motion.GetFrame());
    }
    if (p.action != action || p.step != kLoopStep)
        state.SkipWithError("the loop did not run");
    p.mPadInput.pressed = p.mPadInput.down = 0;
    p.partnerObject = nullptr;
}

void BM_GunMashLoopFrame(benchmark::State& state) { RunLoopFrames(state, 2, 115); }
BENCHMARK(BM_GunMashLoopFrame);

void BM_Code6HoldLoopFrame(benchmark::State& state) { RunLoopFrames(state, 6, 163); }
BENCHMARK(BM_Code6HoldLoopFrame);

} // namespace code6_hold_bench
