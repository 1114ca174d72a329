#pragma once
// The em0060's tests' world: the em0000 family's world (services, the
// battle room's floor and walls as room 0x190, a maker) with the em0060's
// demo pack ("em0060.dat"), and em0060 made by their spawn words and
// stepped phase by phase.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0060.h"
#include "enemy/em0060.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

namespace em0060test {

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

struct cEm0060World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    cEm0060World()
    {
        packReady = ready && AddPack(demodata::Em0060Pack(), "em0060.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0060World()
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    em0060* Enemy(const D3DXVECTOR4& at, std::int32_t variant, std::uint32_t flagWord = 0)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = variant;
        spawn.spawnWordA = flagWord;
        em0060* e = AsEm0060(Make(em0060::kId, spawn));
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    static void Frames(em0060& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em0060test
