// em0100's pack: the first byte picks which run of the action sweep
// runs, the rest is "em0100.dat", registered for FindFile; over the battle
// room's floor, with a stand-in player, one em0100 is made and stepped,
// each action of the run (of the ground and raised actions 0-33 and the
// final-stance, linked, stagger and defeat actions 39-61) started in turn
// for six frames on the pack's motions and sequences, a hit taken halfway
// and an armour hit after it; then retired and deleted, and the pack let go
// as the file manager lets it go.

#include "Em0100Input.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0100.h"
#include "obj/HitInfo.h"

#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 6;
// 0-33, then 39-61 (the perch's 34-38 stay out).
constexpr int kFirstRun = em0100::kActLedgeAttack + 1;
constexpr int kActions = kFirstRun + em0100::kActionCount - em0100::kActFinalIdle;

int ActionAt(int i)
{
    return i < kFirstRun ? i : i - kFirstRun + em0100::kActFinalIdle;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return enemyfuzz::StepOneEnemyRun<cFuzzEnvironment>(
        data, size, "em0100.dat", em0100::kId, AsEm0100, kActions, kFramesAnAction, em0100fuzz::kRuns,
        [](em0100& e, int f, const fuzzruns::cRun& run) {
            if (const int action = run.ActionAt(f); action >= 0)
                e.StartAction(ActionAt(action));
            HitInfo hit;
            hit.type = 11;
            hit.damage = 20000;
            hit.contact = e.Position();
            if (f == run.frames / 2)
                e.OnHit(hit);
            else if (f == run.frames / 2 + 1)
                e.OnArmourHit(hit);
        });
}
