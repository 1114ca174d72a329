#pragma once
// em1010's tests' world: the soldiers' world (services, the battle room's
// floor as room 0x190, a maker) with the box costume "pl0000.dat" (the
// demo player's model, the costume 0x10000 em1010 wears without a player of
// its own) and "em1010.dat", em1010 made by its level word and stepped
// phase by phase, and a stand-in player.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm1000.h"
#include "demodata/DemoEm1010.h"
#include "demodata/DemoEnemies.h"
#include "enemy/em1010/em1010.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

namespace em1010test {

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

struct cEm1010World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    // The core pack also holds the bar grids' model (et0001).
    static enemytest::cSoldierPacks Packs()
    {
        enemytest::cSoldierPacks packs;
        std::vector<fixtures::DatMember> core = demodata::CoreEnemyMembers();
        core.push_back({"et0001.wmb", "wmb", demodata::ModelImage(2)});
        core.push_back({"et0001.wtb", "wtb", demodata::TextureImage()});
        packs.core = fixtures::BuildDat(core);
        return packs;
    }
    // `motions` in place of the demo's where a case needs others.
    explicit cEm1010World(bool costume = true, bool bodyCopy = true,
                          const std::vector<demodata::cEm1000Motion>& motions = demodata::Em1010Motions())
        : enemytest::cSoldierWorld(Packs())
    {
        packReady = ready && (!costume || AddPack(demodata::Em1000BodyPack("pl0010"), "pl0000.dat")) &&
                    AddPack(demodata::Em1010PackOf(motions, bodyCopy), "em1010.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        gGameProgress.difficulty = 2;
    }
    ~cEm1010World()
    {
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
    }
    em1010* Enemy(std::uint32_t level = 0, const D3DXVECTOR4& at = At(0, 0))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.spawnWordA = level;
        em1010* e = AsEm1010(Make(em1010::kId, spawn, true));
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

} // namespace em1010test
