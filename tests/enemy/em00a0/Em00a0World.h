#pragma once
// A world for the em00a0 family's tests and benchmark: the soldiers' world
// (services, the battle floor, a maker) with the walker's four demo packs
// for FindFile (the body's with or without its collision member), the
// hit-volume lists, and the walker's launched parts made by the world's
// maker (the object manager loads no packs here). One at a time.

#include "enemy/SoldierWorld.h"
#include "enemy/em00a0.h"

#include "demodata/DemoEm00a0.h"

#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

namespace em00a0test {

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

// The soldiers' world with the walker's four packs; the walker's launched
// parts are made by the world.
struct cEm00a0World : cHitLists, enemytest::cSoldierWorld {
    static inline cEm00a0World* current = nullptr;
    bool packs = false;
    explicit cEm00a0World(bool collision = true)
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        gGameProgress.difficulty = 0;
        packs = AddPack(collision ? demodata::Em00a0Pack() : demodata::Em00a0PackWithoutCollision(), "em00a0.dat") &&
                AddPack(demodata::Em00a1Pack(), "em00a1.dat") && AddPack(demodata::Em00a2Pack(), "em00a2.dat") && AddPack(demodata::Em00a3Pack(), "em00a3.dat");
        current = this;
        em00a0::partMaker = [](std::uint32_t id, const ObjSpawnInfo& spawn) -> cObj* {
            return current->Make(id, spawn, false);
        };
    }
    ~cEm00a0World()
    {
        em00a0::partMaker = nullptr;
        current = nullptr;
        gGameProgress.difficulty = 0;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
    }
};

} // namespace em00a0test
