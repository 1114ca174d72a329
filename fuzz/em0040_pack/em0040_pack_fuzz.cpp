// The armoured enemy's packs: the input split (as the em0000 target's) into
// the model pack ("em0040.dat") and the family pack ("em004f.dat"),
// registered for FindFile; over the battle room's floor, with a stand-in
// player, one em0040 that fights where it stands and one split half are
// made, stepped 60 frames (the first struck now and then by the player's
// sphere), then retired and deleted, and the packs let go as the file
// manager lets them go.

#include "em0000_pack/PackSplit.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0040.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"
#include "scene/ComboManager.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct cFuzzEnvironment : enemyfuzz::cWorld {
    cFuzzEnvironment() { ComboManager::Restore(); }
    ~cFuzzEnvironment() { ComboManager::Shutdown(); }
};

constexpr int kFrames = 60;
constexpr int kStrikeEvery = 7;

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
    if (enemytest::cSoldierServices::Add(packs.model, "em0040.dat") &&
        enemytest::cSoldierServices::Add(packs.motions, "em004f.dat")) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        em0040* enemies[2] = {};
        for (int i = 0; i < 2; ++i) {
            ObjSpawnInfo spawn;
            spawn.position = D3DXVECTOR4(i == 0 ? 0.0f : 3.0f, 0.0f, 4.0f, 1.0f);
            spawn.variant = 6;
            spawn.spawnWordC = i == 0 ? 0u : 0x20000000u;
            enemies[i] = AsEm0040(maker.Make(em0040::kFirstId, spawn));
        }
        for (int f = 0; f < kFrames; ++f) {
            cAtHit strike;
            if (enemies[0] != nullptr && player != nullptr && f % kStrikeEvery == 0) {
                cDmgWk& d = enemies[0]->damageVolume(0);
                d.UpdateWorld();
                strike.SetTypePower(11 + f % 60, 400, 0.0f);
                strike.SetSphere(1, &player->hitOwner, d.worldA, 0.5f);
                strike.UpdateWorld();
            }
            for (em0040* e : enemies)
                if (e != nullptr && !e->IsRetired())
                    enemytest::cSoldierMaker::Step(*e);
            strike.Reset();
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    // The hits' combo record names the objects that are about to go.
    ComboManager::Shutdown();
    ComboManager::Restore();
    enemyfuzz::ReleaseInput({&packs.model, &packs.motions});
    return 0;
}
