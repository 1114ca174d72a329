#pragma once
// The em0050's tests' world: the em0000 family's world (services, the
// battle room's floor as room 0x190, a maker) with the armoured enemy's
// packs ("em0050.dat", "em005f.dat", "wp0201.dat"), enemies made by their
// placement words and stepped phase by phase, and hits put on a volume.
// Each world starts at the game's default difficulty (a test's own choice
// does not carry over).

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0050.h"
#include "enemy/em0050.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

namespace em0050test {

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

struct cArmourWorld : cHitLists, enemytest::cSoldierWorld {
    bool packsReady = false;

    // `extra`: family pack members in place of the demo's.
    explicit cArmourWorld(fixtures::Bytes model = demodata::Em0050Pack(), bool motions = true,
                          std::vector<fixtures::DatMember> extra = {})
    {
        packsReady = ready && AddPack(std::move(model), "em0050.dat") &&
                     AddPack(demodata::Em005fPack(motions, std::move(extra)), "em005f.dat") &&
                     AddPack(demodata::Wp0201Pack(), "wp0201.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        cGameProgress::ResetDifficulty();
    }
    ~cArmourWorld()
    {
        cGameProgress::ResetDifficulty();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }

    // An em0050 of the start type and flag word C, facing +z.
    em0050* Armoured(const D3DXVECTOR4& at, std::int32_t type = 4, std::uint32_t wordC = 0,
                     std::uint32_t id = em0050::kId)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = type;
        spawn.spawnWordC = wordC;
        em0050* e = AsEm0050(Make(id, spawn));
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    static void Frames(em0050& e, int n)
    {
        for (int i = 0; i < n; ++i)
            Step(e);
    }
    // A hit of the attacker's on volume n, its vector `along`.
    static cDmgWk& PutHit(em0050& e, int n, cGameObj* attacker, int type, int power,
                          const D3DXVECTOR4& along = D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f))
    {
        cDmgWk& d = e.damageVolume(n);
        d.SetHit(type, power, along, e.Position());
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return d;
    }
};

} // namespace em0050test
