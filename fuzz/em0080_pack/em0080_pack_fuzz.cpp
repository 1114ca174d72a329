// The em0080's pack: the input as "em0080.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0080 (the
// plain start) is made and stepped 60 frames, a hit taken at frame 10 (its
// reaction's motion read from the pack), its costume broken halfway (the
// mesh groups of every piece shown); then retired and deleted, and the pack
// let go as the file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0080.h"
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
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em0080.dat", em0080::kId, AsEm0080, kFrames,
                                                      [](em0080& e, int f) {
        if (f == 10) {
            HitInfo hit;
            hit.type = 11;
            hit.damage = 100;
            hit.contact = e.Position();
            e.RunHitChain(hit);
        }
        if (f == kFrames / 2) {
            e.hp = e.maxHp / 4;
            e.TestCostumeDamage(0);
        }
    });
}
