// The em00c0's pack: the input as "em00c0.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em00c0 (the
// usual start, on its rail) is made and stepped 30 frames, a hit taken
// halfway and the room's entrance call made at frame 10; then retired and
// deleted, and the pack let go as the file manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em00c0.h"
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
    return enemyfuzz::StepOneEnemy<cFuzzEnvironment>(data, size, "em00c0.dat", em00c0::kId, AsEm00c0, kFrames,
                                                      [](em00c0& e, int f) {
        if (f == 10)
            em00c0::StartEntrance(&e);
        if (f != kFrames / 2)
            return;
        cDmgWk& d = e.damageVolume(0);
        d.SetHit(11, 100, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        d.attacker = nullptr;
        d.attackerSecondOwner = nullptr;
        e.OnHit(d);
    });
}
