// em0200's pack: the first byte picks which run of the action sweep
// runs, the rest is "em0200.dat", registered for FindFile; over the battle
// room's floor, with a stand-in player, one em0200 is made and stepped,
// each action of the run (of 0-61: 61 is past the table) started in turn
// for two frames on the pack's motions and sequences, a hit on the body
// taken every tenth frame, one on its own volume halfway; then retired and
// deleted, and the pack let go as the file manager lets it go.

#include "Em0200Input.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0200.h"
#include "obj/HitInfo.h"
#include "scene/ComboManager.h"

#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFramesAnAction = 2;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    // The tear-off's struggle starts a button mash, which counts a combo
    // hit: the scene's lock made.
    ComboManager::Restore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return enemyfuzz::StepOneEnemyRun<cFuzzEnvironment>(
        data, size, "em0200.dat", em0200::kId, AsEm0200, em0200::kActionCount + 1, kFramesAnAction, em0200fuzz::kRuns,
        [](em0200& e, int f, const fuzzruns::cRun& run) {
            if (const int action = run.ActionAt(f); action >= 0)
                e.StartAction(action);
            HitInfo hit;
            hit.type = 11;
            hit.damage = 50000;
            hit.contact = e.Position();
            if (f % 10 == 0)
                e.TakeHit(hit, &e, false);
            else if (f == run.frames / 2)
                e.TakeHit(hit, &e, true);
        });
}
