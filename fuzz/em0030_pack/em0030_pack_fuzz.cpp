// The crawler's packs: the input split (as the em0000 target's) into the
// em0030 pack ("em0030.dat") and the blade's ("wp0200.dat"), registered for
// FindFile; over the battle room's floor, with a stand-in player, three
// em0030 (start types 1 and 2 and a half piece) are made, the first given
// a blade made from the blade's pack, and stepped 60 frames; then retired
// and deleted, and the packs let go as the file manager lets them go.

#include "em0000_pack/PackSplit.h"
#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0030.h"
#include "hit/HitVolumeLists.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "weapon/cHeldWeapon.h"

#include <cstdint>
#include <cstdlib>

namespace {

using cFuzzEnvironment = enemyfuzz::cWorld;

constexpr int kFrames = 60;
constexpr std::uint32_t kWp0200 = 0x30200;

struct cCrawlerStart {
    std::int32_t type;
    std::uint32_t wordC;
    float x, y, z;
};
constexpr cCrawlerStart kStarts[] = {{1, 0, 0.0f, 0.0f, 4.0f}, {2, 0, 3.0f, 0.0f, 4.0f}, {1, 0x20000000u, -3.0f, 1.0f, 4.0f}};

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
    if (enemytest::cSoldierServices::Add(packs.model, "em0030.dat") &&
        enemytest::cSoldierServices::Add(packs.motions, "wp0200.dat")) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        em0030* crawlers[3] = {};
        for (int i = 0; i < 3; ++i) {
            const cCrawlerStart& s = kStarts[i];
            ObjSpawnInfo spawn;
            spawn.position = D3DXVECTOR4(s.x, s.y, s.z, 1.0f);
            spawn.variant = s.type;
            spawn.spawnWordC = s.wordC;
            crawlers[i] = AsEm0030(maker.Make(em0030::kId, spawn));
        }
        cObj* blade = crawlers[0] != nullptr ? maker.Make(kWp0200, ObjSpawnInfo{}, false) : nullptr;
        if (blade != nullptr) {
            crawlers[0]->weapons[0].Set(blade);
            cHeldWeapon::AttachTo(static_cast<cGameObj*>(blade), crawlers[0], 1);
        }
        for (int f = 0; f < kFrames; ++f)
            for (em0030* e : crawlers)
                if (e != nullptr && !e->IsRetired())
                    enemytest::cSoldierMaker::Step(*e);
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    enemyfuzz::ReleaseInput({&packs.model, &packs.motions});
    return 0;
}
