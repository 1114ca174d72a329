#pragma once
// The em0022's tests' world: the em0000 family's world (services, the
// battle room's floor, a maker) with the great serpent's pack, the hit
// lists, and a soldier standing in as a player with bones.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0022.h"
#include "enemy/em0022.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

namespace em0022test {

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

struct cGreatSerpentWorld : cHitLists, enemytest::cSoldierWorld {
    bool packsReady = false;

    explicit cGreatSerpentWorld(fixtures::Bytes pack = demodata::Em0022Pack())
    {
        packsReady = ready && AddPack(std::move(pack), "em0022.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        TargetManager::Reset();
    }
    ~cGreatSerpentWorld()
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }

    em0022* Serpent(const D3DXVECTOR4& at = At(0, 0, 0))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        return AsEm0022(Make(em0022::kId, spawn));
    }
    // A soldier (a model with bones 0-2) as gPlayer at the point.
    cGameObj* BonedPlayer(const D3DXVECTOR4& at)
    {
        cGameObj* p = Soldier();
        if (p == nullptr)
            return nullptr;
        p->Position() = p->centre = at;
        p->UpdateMatrices();
        gPlayer = p;
        return p;
    }
    static void Frames(em0022& e, int n)
    {
        for (int i = 0; i < n && !e.IsRetired(); ++i)
            Step(e);
    }
};

} // namespace em0022test
