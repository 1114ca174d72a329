#pragma once
// The em0080's tests' world: the em0000 family's world (services, the
// battle room's floor and walls as room 0x190, a maker) with the em0080's
// demo packs ("em0080.dat", "em008f.dat"), and em0080 made by their
// placement words and stepped phase by phase. The object manager makes
// em0080 (its copies and halves) and its pack holder em008f with the
// packs already in place (no object pack of their own to load). The core
// pack also holds the line model of the line waves (et0001).

#include "enemy/PlainObjects.h"
#include "enemy/SoldierWorld.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm0080.h"
#include "enemy/em0080.h"
#include "enemy/em0080/em008f.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/BattleControl.h"
#include "scene/ComboManager.h"

namespace em0080test {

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

// The placement words: 0 spawnKind, 2 startMode, 3 startFlags, 4 startDamage.
struct cPlacement {
    std::uint32_t spawnKind = 0;
    std::uint32_t startMode = 0;
    std::uint32_t startFlags = 0;
    std::uint32_t startDamage = 0;
};

struct cEm0080World : cHitLists, enemytest::cSoldierWorld {
    enemytest::cPlainObjects packless{{}, {em0080::kId, em008f::kId}};
    bool packReady = false;
    static enemytest::cSoldierPacks Packs()
    {
        enemytest::cSoldierPacks packs;
        std::vector<fixtures::DatMember> core = demodata::CoreEnemyMembers();
        core.push_back({"et0001.wmb", "wmb", demodata::ModelImage(2)});
        core.push_back({"et0001.wtb", "wtb", demodata::TextureImage()});
        packs.core = fixtures::BuildDat(core);
        return packs;
    }
    cEm0080World() : enemytest::cSoldierWorld(Packs())
    {
        packReady = ready && AddPack(demodata::Em0080Pack(), "em0080.dat") &&
                    AddPack(demodata::Em008fPack(), "em008f.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        // The copies join their maker's enemy set.
        packReady = packReady && BattleSceneInit() == 1;
    }
    ~cEm0080World()
    {
        BattleSceneEnd();
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ObjCommandQueue::Clear();
        ComboManager::Shutdown();
    }
    em0080* Enemy(const D3DXVECTOR4& at, const cPlacement& p = {})
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.spawnKey = p.spawnKind;
        spawn.spawnWordA = p.startMode;
        spawn.spawnWordB = p.startFlags;
        spawn.spawnFlags = p.startDamage;
        em0080* e = AsEm0080(Make(em0080::kId, spawn));
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    static void Frames(em0080& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em0080test
