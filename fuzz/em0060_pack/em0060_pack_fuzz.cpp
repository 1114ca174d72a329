// The em0060's pack: the input as "em0060.dat", registered for FindFile;
// over the battle room's floor, with a stand-in player, one em0060 (the
// appearing start) is made and stepped 60 frames, its relocation cycle
// started halfway; then retired and deleted, and the pack let go as the
// file manager lets it go.

#include "enemy/SoldierWorld.h"
#include "enemy/em0060.h"
#include "hit/HitVolumeLists.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/ObjManager.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct cFuzzEnvironment {
    enemytest::cSoldierServices services;
    enemytest::cSoldierFloor floor{&services.env.heap};
    fixtures::Bytes core = fixtures::BuildDat(demodata::CoreEnemyMembers());
    bool ready = false;
    cFuzzEnvironment()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
        ready = services.ready && floor.floorReady && enemytest::cSoldierServices::Add(core, "core.dat");
    }
    ~cFuzzEnvironment()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
};

cFuzzEnvironment* gEnvironment = nullptr;

constexpr int kFrames = 60;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gEnvironment = new cFuzzEnvironment;
    std::atexit([] {
        delete gEnvironment;
        gEnvironment = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (gEnvironment == nullptr || !gEnvironment->ready || size > (1u << 20))
        return 0;
    const std::vector<std::uint8_t> pack(data, data + size);
    if (enemytest::cSoldierServices::Add(pack, "em0060.dat")) {
        enemytest::cSoldierMaker maker;
        cGameObj* player = maker.Player(D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
        em0060* e = AsEm0060(maker.Make(em0060::kId, spawn));
        for (int f = 0; e != nullptr && f < kFrames && !e->IsRetired(); ++f) {
            if (f == kFrames / 2)
                e->SetAction(0, em0060::kActVanish, 0, 0);
            enemytest::cSoldierMaker::Step(*e);
        }
        if (player != nullptr)
            player->Retire();
        gPlayer = nullptr;
    }
    ObjManager::PurgeAllLists();
    ObjManager::PurgeAllLists();
    if (!pack.empty()) {
        FileRegistry::Remove(pack.data());
        Hw::ReleaseGpuResourcesInRange(pack.data(), pack.size());
    }
    return 0;
}
