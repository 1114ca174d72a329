#pragma once
// The em0090's tests' world: the em0000 family's world (services, the
// battle room's floor as room 0x190, a maker) with the em0090's and its
// companions' demo packs, and em0090 made by its words and stepped phase
// by phase.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0090.h"
#include "enemy/em0090.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

namespace em0090test {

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

struct cEm0090World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    cEm0090World()
    {
        packReady = ready && AddPack(demodata::Em0090Pack(), "em0090.dat");
        for (int n = 1; n <= 5 && packReady; ++n)
            packReady = AddPack(demodata::Em0090CompanionPack(n), demodata::Em0090CompanionPackName(n).c_str());
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0090World()
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    // An em0090 by its words with its five companions made by this world's
    // maker (the object manager here has no load areas for their packs),
    // placed in its slots inactive as CreateChildren leaves them.
    em0090* Enemy(const D3DXVECTOR4& at, std::int32_t startMode = 0, std::uint32_t startFlags = 0,
                  bool companions = true)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = startMode;
        spawn.spawnWordA = startFlags;
        em0090* e = AsEm0090(Make(em0090::kId, spawn, false));
        if (e == nullptr)
            return nullptr;
        e->Position() = at;
        e->UpdateMatrices();
        for (int i = 0; companions && i < em0090::kCompanions; ++i)
            if (cObj* o = Make(em0091::kId + static_cast<std::uint32_t>(i), ObjSpawnInfo{}, false)) {
                o->Deactivate();
                AsEm009xCompanion(o)->driven = 1;
                e->companions[static_cast<std::size_t>(i)].Set(o);
            }
        return e;
    }
    static void Frames(cObj& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em0090test
