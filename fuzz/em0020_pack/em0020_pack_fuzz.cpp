// The flying serpent's packs: the input split (as the em0000 target's) into
// the serpent's pack ("em0020.dat") and the family pack ("em002f.dat"),
// registered for FindFile; over the battle room's floor, with a stand-in
// player, two em0020 (placements 0 and 1) are made and stepped 60 frames,
// the second struck on its tail each frame; then retired and deleted, and
// the packs let go as the file manager lets them go.

#include "em0000_pack/PackSplit.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0020.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"
#include "scene/ComboManager.h"

#include <cstdint>
#include <cstdlib>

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
    if (!enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    em0000fuzz::cPackSplit packs = em0000fuzz::SplitPacks(data, size);
    if (enemytest::cSoldierServices::Add(packs.model, "em0020.dat") &&
        enemytest::cSoldierServices::Add(packs.motions, "em002f.dat")) {
        // The combo record the strikes feed lives with this input's objects.
        ComboManager::Restore();
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f));
        em0020* serpents[2] = {};
        for (int i = 0; i < 2; ++i) {
            ObjSpawnInfo spawn;
            spawn.spawnWordA = static_cast<std::uint32_t>(i);
            serpents[i] = AsEm0020(maker.Make(em0020::kId, spawn));
        }
        if (player != nullptr && serpents[1] != nullptr)
            player->Position() = player->centre = serpents[1]->Position() + D3DXVECTOR4(0.0f, 0.0f, 12.0f, 0.0f);
        cAtHit strike;
        for (int f = 0; f < kFrames; ++f) {
            if (em0020* e = serpents[1]; e != nullptr && !e->IsRetired() && player != nullptr) {
                cDmgWk& d = e->damageVolume(f % em0020::kDamageVolumes);
                d.UpdateWorld();
                strike.Reset();
                strike.SetTypePower(f % 3 == 0 ? 287 : 12, 700, 0.0f);
                strike.SetSphere(1, &player->hitOwner, D3DXVECTOR4(d.worldA.x, d.worldA.y, d.worldA.z, 1.0f), 0.5f);
                strike.UpdateWorld();
            }
            for (em0020* e : serpents)
                if (e != nullptr && !e->IsRetired())
                    enemytest::cSoldierMaker::Step(*e);
        }
        strike.Reset();
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
        ComboManager::Shutdown();
    }
    enemyfuzz::ReleaseInput({&packs.model, &packs.motions});
    return 0;
}
