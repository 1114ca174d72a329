#pragma once
// The em0030's tests' world: the em0000 family's world (services, the
// battle room's floor and walls as room 0x190, a maker) with the crawler's
// packs ("em0030.dat", "wp0200.dat"), and crawlers made by their placement
// words and stepped phase by phase.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0030.h"
#include "enemy/em0030.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

namespace em0030test {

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

struct cCrawlerWorld : cHitLists, enemytest::cSoldierWorld {
    bool packsReady = false;

    explicit cCrawlerWorld(fixtures::Bytes pack = demodata::Em0030Pack())
    {
        packsReady = ready && AddPack(std::move(pack), "em0030.dat") && AddPack(demodata::Wp0200Pack(), "wp0200.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cCrawlerWorld()
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }

    // A crawler of the start type with parameter word B and flag word C.
    em0030* Crawler(const D3DXVECTOR4& at, std::int32_t type, std::uint32_t wordB = 0, std::uint32_t wordC = 0)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = type;
        spawn.spawnWordB = wordB;
        spawn.spawnWordC = wordC;
        em0030* e = AsEm0030(Make(em0030::kId, spawn));
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    static void Frames(em0030& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em0030test
