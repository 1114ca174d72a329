// The em0060's pack: the input as "em0060.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0060 (the
// appearing start) is made and stepped 60 frames, its relocation cycle
// started halfway; then retired and deleted, and the pack let go as the
// file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0060.h"
#include "hit/HitVolumeLists.h"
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
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em0060.dat", em0060::kId, AsEm0060, kFrames,
                                                      [](em0060& e, int f) {
        if (f == kFrames / 2)
            e.SetAction(0, em0060::kActVanish, 0, 0);
    });
}
