// The em0090's pack: the input as "em0090.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0090 (the
// entry start; its companions, whose packs are not there, stay null) is
// made and stepped 60 frames, a closed hit that stuns it and an attack
// started on the way; then retired and deleted, and the pack let go as the
// file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0090.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFrames = 60;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em0090.dat", em0090::kId, AsEm0090, kFrames,
                                                      [](em0090& e, int f) {
        if (f == kFrames / 3) {
            cDmgWk& d = e.bodyDamage();
            d.SetHit(11, em0090::kGaugeFull, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
            e.OnHit(d);
        }
        if (f == 2 * kFrames / 3)
            e.SetAction(0, em0090::kActStrike94B, 0, 0);
    });
}
