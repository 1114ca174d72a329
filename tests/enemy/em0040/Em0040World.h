#pragma once
// The em0040's tests' world: the em0000 family's world (services, the
// battle room's floor as room 0x190, a maker) with the em0040 packs of
// the demo writer: the four variants' models and the family pack.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0040.h"
#include "demodata/DemoWeapons.h"
#include "enemy/em0040.h"
#include "fixtures/DatWriter.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace em0040test {

using enemytest::At;

// The family's effect bank with these effects (the actions' glows the tests
// count on the motions' handles).
inline fixtures::DatMember EffectBank(const std::vector<int>& effects)
{
    return {"em0040.eff", "eff", demodata::WeaponBank(effects)};
}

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

struct cArmouredWorld : cHitLists, enemytest::cSoldierWorld {
    bool packsReady = false;

    // The family pack of the demo writer, with the extra members after its
    // own.
    explicit cArmouredWorld(std::vector<fixtures::DatMember> extra = {})
    {
        std::vector<fixtures::DatMember> family = demodata::Em004fMembers();
        // An extra member of a name the pack has takes its place.
        for (fixtures::DatMember& m : extra) {
            const auto same = std::find_if(family.begin(), family.end(),
                                           [&](const fixtures::DatMember& f) { return f.name == m.name; });
            if (same != family.end())
                *same = std::move(m);
            else
                family.push_back(std::move(m));
        }
        packsReady = ready && AddPack(fixtures::BuildDat(family), "em004f.dat");
        for (const char* name : {"em0040", "em0041", "em0042", "em0043"}) {
            char pack[16];
            std::snprintf(pack, sizeof pack, "%s.dat", name);
            packsReady = packsReady && AddPack(demodata::Em0040Pack(name), pack);
        }
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cArmouredWorld()
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }

    // An enemy of the id (the scene actors by the class of 0x20040) with
    // the start type and spawn word C.
    em0040* Enemy(std::uint32_t id, std::int32_t type = 6, std::uint32_t wordC = 0,
                  const D3DXVECTOR4& at = At(0.0f, 4.0f))
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = type;
        spawn.spawnWordC = wordC;
        auto* e = dynamic_cast<em0040*>(Make(id, spawn, true, em0040::kFirstId));
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    // An em0040 of the first id at the point, at time scale 1, set to the
    // action's step with the parameter.
    em0040* EnemyIn(int action, int step, int parameter, const D3DXVECTOR4& at)
    {
        em0040* e = Enemy(em0040::kFirstId, 6, 0, at);
        if (e == nullptr)
            return nullptr;
        e->timeScale = 1.0f;
        e->SetAction(0, action, step, parameter);
        return e;
    }
    static void Frames(em0040& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
};

} // namespace em0040test
