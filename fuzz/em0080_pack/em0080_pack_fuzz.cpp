// The em0080's pack: the input as "em0080.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0080 (the
// plain start) is made and stepped 60 frames, its costume broken halfway
// (the mesh groups of every piece shown); then retired and deleted, and the
// pack let go as the file manager lets it go.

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
    if (!enemyfuzz::Takes<cFuzzEnvironment>(size))
        return 0;
    const std::vector<std::uint8_t> pack(data, data + size);
    if (enemytest::cSoldierServices::Add(pack, "em0080.dat")) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
        em0080* e = AsEm0080(maker.Make(em0080::kId, spawn));
        for (int f = 0; e != nullptr && f < kFrames && !e->IsRetired(); ++f) {
            if (f == kFrames / 2) {
                e->hp = e->maxHp / 4;
                e->TestCostumeDamage(0);
            }
            enemytest::cSoldierMaker::Step(*e);
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    enemyfuzz::ReleaseInput({&pack});
    return 0;
}
