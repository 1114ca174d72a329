#pragma once
// The em0020's tests' world: the em0000 family's world (services, the
// battle room's floor and walls as room 0x190, a maker) with the serpent's
// packs ("em0020.dat", "em002f.dat", and "em0021.dat" of the same model),
// and serpents made by their placement words and stepped phase by phase.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm0020.h"
#include "enemy/em0020.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

namespace em0020test {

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

inline fixtures::Bytes Em0021Pack()
{
    return fixtures::BuildDat({{"em0021.wmb", "wmb", demodata::Em0020Model()},
                               {"em0021.wtb", "wtb", demodata::SolidTexture(demodata::kEm0020Argb)}});
}

struct cSerpentWorld : cHitLists, enemytest::cSoldierWorld {
    bool packsReady = false;

    explicit cSerpentWorld(fixtures::Bytes model = demodata::Em0020Pack(),
                           fixtures::Bytes family = demodata::Em002fPack())
    {
        packsReady = ready && AddPack(std::move(model), "em0020.dat") && AddPack(std::move(family), "em002f.dat") &&
                     AddPack(Em0021Pack(), "em0021.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        TargetManager::Reset();
    }
    ~cSerpentWorld()
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }

    // A serpent of the placement with the variant (2: scale 12) and word B.
    em0020* Serpent(std::int32_t placement, std::uint32_t id = em0020::kId, std::int32_t variant = 0,
                    std::uint32_t wordB = 0, const D3DXVECTOR4& at = At(0, 0, 0))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = variant;
        spawn.spawnWordA = static_cast<std::uint32_t>(placement);
        spawn.spawnWordB = wordB;
        return AsEm0020(Make(id, spawn, true, em0020::kId));
    }
    static void Frames(em0020& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em0020test
