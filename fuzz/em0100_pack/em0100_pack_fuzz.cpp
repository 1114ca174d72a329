// em0100's pack: the input as "em0100.dat", registered for FindFile; over
// the battle room's floor, with a stand-in player, one em0100 is made and
// stepped, each ground and raised action (0-33) and each final-stance,
// linked, stagger and defeat action (39-61) started in turn for six frames
// on the pack's motions and sequences, a hit taken halfway and an
// armour hit after it; then retired and deleted, and the pack let go as
// the file manager lets it go.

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
constexpr int kFrames = kActions * kFramesAnAction;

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
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em0100.dat", em0100::kId, AsEm0100, kFrames,
                                                      [](em0100& e, int f) {
        if (f % kFramesAnAction == 0)
            e.StartAction(ActionAt(f / kFramesAnAction % kActions));
        HitInfo hit;
        hit.type = 11;
        hit.damage = 20000;
        hit.contact = e.Position();
        if (f == kFrames / 2)
            e.OnHit(hit);
        else if (f == kFrames / 2 + 1)
            e.OnArmourHit(hit);
    });
}
