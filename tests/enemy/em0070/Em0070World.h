#pragma once
// The em0070's tests' world: the em0000 family's world (services, the
// battle room's floor as room 0x190, a maker) with the em0070 family's
// demo packs ("em0070.dat", "em0073.dat", "em007f.dat", "em007e.dat"),
// and em0070 made by their spawn words and stepped phase by phase.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0070.h"
#include "enemy/em0070.h"
#include "obj/ObjCommandQueue.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

namespace em0070test {

using enemytest::At;

struct cHitLists {
    cHitLists()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
    }
    ~cHitLists()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
};

struct cEm0070World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    explicit cEm0070World(fixtures::Bytes model = demodata::Em0070Model())
    {
        packReady = ready && AddPack(demodata::Em0070Pack("em0070", std::move(model)), "em0070.dat") &&
                    AddPack(demodata::Em0070Pack("em0073"), "em0073.dat") &&
                    AddPack(demodata::Em007xPack('f'), "em007f.dat") && AddPack(demodata::Em007xPack('e'), "em007e.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0070World()
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    // An em0070 of the id with spawn kind, start mode and start damage.
    em0070* Enemy(std::uint32_t id, std::uint32_t startMode = 0, std::uint32_t startDamage = 0, std::int32_t kind = 1,
                  const D3DXVECTOR4& at = At(0, 0, 0))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = kind;
        spawn.spawnWordB = startMode;
        spawn.spawnWordC = startDamage;
        return AsEm0070(Make(id, spawn, true, em0070::kFirstId));
    }
    // n frames of the body alone, each a frame of the object manager's.
    static void Frames(em0070& e, int n)
    {
        for (int i = 0; i < n; ++i) {
            ObjCommandQueue::BeginFrame();
            Step(e);
        }
    }
};

} // namespace em0070test
