// em0200's pack: the input as "em0200.dat", registered for FindFile; over
// the battle room's floor, with a stand-in player, one em0200 is made and
// stepped 120 frames, each action (0-60) started in turn for two frames on
// the pack's motions and sequences, a hit on the body taken every tenth
// frame, one on its own volume halfway; then retired and deleted, and the
// pack let go as the file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0200.h"
#include "obj/HitInfo.h"
#include "scene/ComboManager.h"

#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFrames = 120;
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
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em0200.dat", em0200::kId, AsEm0200, kFrames,
                                                      [](em0200& e, int f) {
        if (f % kFramesAnAction == 0)
            e.StartAction(f / kFramesAnAction % (em0200::kActionCount + 1));
        HitInfo hit;
        hit.type = 11;
        hit.damage = 50000;
        hit.contact = e.Position();
        if (f % 10 == 0)
            e.TakeHit(hit, &e, false);
        else if (f == kFrames / 2)
            e.TakeHit(hit, &e, true);
    });
}
