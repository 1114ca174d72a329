// The em00a0's pack: the input as "em00a0.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em00a0 is made
// and stepped 30 frames with a salvo and the cannon asked for at once and
// a heavy hit taken halfway; then retired and deleted, and the pack let go
// as the file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em00a0.h"
#include "hit/cDmgWk.h"

#include <cstdint>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFrames = 30;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enemyfuzz::MakeWorld<cFuzzEnvironment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em00a0.dat", em00a0::kId, AsEm00a0, kFrames,
                                                      [](em00a0& e, int f) {
        if (f == 0) {
            e.salvoRequest = 1;
            e.cannonRequest = 1;
            e.SetAction(0, kEm00a0Beam, 0, 0);
        }
        if (f != kFrames / 2)
            return;
        cDmgWk& d = e.bodyDmg(0);
        d.SetHit(285, 100, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        d.attacker = nullptr;
        d.attackerSecondOwner = nullptr;
        e.OnHit(d);
    });
}
