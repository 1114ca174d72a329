#pragma once
// em1000's tests' world: the em0000 family's world (services, the battle
// room's floor as room 0x190, a maker) with the family's demo packs (the
// bodies of em1000 and em1003, "em100f.dat"), em1000 made by its words and
// stepped phase by phase, and a stand-in player.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm1000.h"
#include "enemy/em1000.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <utility>

namespace em1000test {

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

struct cEm1000World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    // The body pack given replaces the demo's em1000 body.
    explicit cEm1000World(bool motions = true, fixtures::Bytes body = demodata::Em1000BodyPack("em1000"))
    {
        packReady = ready && AddPack(std::move(body), "em1000.dat") &&
                    AddPack(demodata::Em1000BodyPack("pl0010"), "em1003.dat") &&
                    (!motions || AddPack(demodata::Em100fPack(), "em100f.dat"));
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        gGameProgress.difficulty = 2;
    }
    ~cEm1000World()
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    // An em1000-em1003 by its words (variant, level), made with its
    // children as the object manager makes it.
    em1000* Enemy(std::uint32_t id, std::int32_t variant, std::uint32_t level, const D3DXVECTOR4& at = At(0, 0))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = variant;
        spawn.spawnWordA = level;
        em1000* e = AsEm1000(Make(id, spawn, true));
        if (e == nullptr)
            return nullptr;
        e->Position() = at;
        e->UpdateMatrices();
        return e;
    }
    static void Frames(cObj& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em1000test
