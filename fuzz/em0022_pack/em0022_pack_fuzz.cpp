// The em0022's pack: the input as "em0022.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0022 is made
// and stepped 60 frames under a stream of shots, one a frame on a volume
// in turn, of type 10 (sent back) or 12; a volley is started every 20
// frames; then retired and deleted, and the pack let go as the file manager
// lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0022.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "obj/Player.h"
#include "scene/ComboManager.h"

#include <cstdint>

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
    // The combo record the weak point's hits feed lives with this input.
    ComboManager::Restore();
    cAtHit shot;
    const int result = enemyfuzz::StepOneEnemy<cFuzzEnvironment>(
        data, size, "em0022.dat", em0022::kId, AsEm0022, kFrames, [&shot](em0022& e, int f) {
            shot.Reset();
            if (f % 20 == 0)
                e.patternStep = em0022::kPatternVolley;
            if (gPlayer == nullptr)
                return;
            cDmgWk& d = e.damageVolume(f % em0022::kDamageVolumes);
            d.UpdateWorld();
            const D3DXVECTOR4 at = (d.worldA + d.worldB) * 0.5f;
            shot.SetTypePower(f % 2 == 0 ? 10 : 12, 500, 0.0f);
            shot.SetSphere(1, &gPlayer->hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 0.5f);
            shot.UpdateWorld();
        });
    shot.Reset();
    ComboManager::Shutdown();
    return result;
}
