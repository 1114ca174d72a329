// The armoured enemy's packs: the input split (as the em0000 target's) into
// its model pack ("em0050.dat") and its family pack ("em005f.dat", the
// motions, sequences and effect bank), registered for FindFile; over the
// battle room's floor, with a stand-in player, three em0050 (start types 4
// and 6 and a half of a cut body) are made and stepped 60 frames, hit once
// on the way; then retired and deleted, and the packs let go as the file
// manager lets them go.

#include "em0000_pack/PackSplit.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0050.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"
#include "scene/ComboManager.h"

#include <cstdint>
#include <cstdlib>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFrames = 60, kHitFrame = 20;

struct cArmouredStart {
    std::int32_t type;
    std::uint32_t wordC;
    float x, z;
};
constexpr cArmouredStart kStarts[] = {{4, 0, 0.0f, 4.0f}, {6, 0, 4.0f, 4.0f}, {4, 0x40000000u, -4.0f, 4.0f}};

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
    if (enemytest::cSoldierServices::Add(packs.model, "em0050.dat") &&
        enemytest::cSoldierServices::Add(packs.motions, "em005f.dat")) {
        // The combo record the hits feed lives with this input's objects.
        ComboManager::Restore();
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        em0050* enemies[3] = {};
        for (int i = 0; i < 3; ++i) {
            const cArmouredStart& s = kStarts[i];
            ObjSpawnInfo spawn;
            spawn.position = D3DXVECTOR4(s.x, 0.0f, s.z, 1.0f);
            spawn.variant = s.type;
            spawn.spawnWordC = s.wordC;
            enemies[i] = AsEm0050(maker.Make(em0050::kId, spawn));
        }
        for (int f = 0; f < kFrames; ++f)
            for (em0050* e : enemies) {
                if (e == nullptr || e->IsRetired())
                    continue;
                if (f == kHitFrame && player != nullptr) {
                    cDmgWk& d = e->damageVolume(0);
                    d.SetHit(56, 4000, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), e->Position());
                    d.attacker = &player->hitOwner;
                    d.attackerSecondOwner = nullptr;
                    e->OnHit(d);
                }
                enemytest::cSoldierMaker::Step(*e);
            }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
        ComboManager::Shutdown();
    }
    enemyfuzz::ReleaseInput({&packs.model, &packs.motions});
    return 0;
}
