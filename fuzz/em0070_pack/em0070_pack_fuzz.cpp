// The em0070's pack: the input as "em0070.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0070 (start
// mode 0) is made and stepped 60 frames, its action pushed outside the
// table halfway; then retired and deleted, and the pack let go as the file
// manager lets it go.

#include "EnemyPackWorld.h"
#include "enemy/SoldierWorld.h"
#include "enemy/em0070.h"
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
    if (enemytest::cSoldierServices::Add(pack, "em0070.dat")) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
        em0070* e = AsEm0070(maker.Make(em0070::kFirstId, spawn));
        for (int f = 0; e != nullptr && f < kFrames && !e->IsRetired(); ++f) {
            if (f == kFrames / 2)
                e->action = -1;
            enemytest::cSoldierMaker::Step(*e);
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    enemyfuzz::ReleaseInput({&pack});
    return 0;
}
