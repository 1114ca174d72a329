// The em0078's pack: the input as "em0078.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0078 is made
// and stepped 60 frames, its action pushed outside the table halfway; then
// retired and deleted, and the pack let go as the file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0078.h"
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
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em0078.dat", em0078::kId, AsEm0078, kFrames,
                                                      [](em0078& e, int f) {
        if (f == kFrames / 2)
            e.action = -1;
    });
}
