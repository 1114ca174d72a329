#pragma once
// em0100's tests' world: the em0000 family's world (services, a floor, a
// maker) with em0100's and its heads' demo packs; the boss made by its
// words with its two heads in their slots on bone 1, as CreateChildren
// leaves them (the object manager here has no load areas for its parts).

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0100.h"
#include "enemy/em0100.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/HitInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "StubPlayerView.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

namespace em0100test {

// A player with the view the boss reads its link words from: the paired
// record (link signal, link word, struggle weight, linked-hit damage).
class cLinkPlayer : public cStubPlayerView {
public:
    cPlayerPairedHold* PairedHold() override { return &hold; }

    cPlayerPairedHold hold;
};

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

struct cEm0100World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    int difficulty = gGameProgress.difficulty;
    // On a difficulty that does not double the damage a lockable object
    // takes.
    cEm0100World()
    {
        gGameProgress.difficulty = 2;
        packReady = ready && AddPack(demodata::Em0100Pack(), "em0100.dat") &&
                    AddPack(demodata::Em0102Pack(), "em0102.dat") && AddPack(demodata::Em0103Pack(), "em0103.dat") &&
                     AddPack(demodata::Em0101Pack(), "em0101.dat") && AddPack(demodata::Em0104Pack(), "em0104.dat") &&
                     AddPack(demodata::Em0107Pack(), "em0107.dat") && AddPack(demodata::Em0105Pack(), "em0105.dat") &&
                     AddPack(demodata::Em0106Pack(), "em0106.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0100World()
    {
        gGameProgress.difficulty = difficulty;
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
    }
    em0102* HeadOf(std::uint32_t id)
    {
        return AsEm0102(Make(id, ObjSpawnInfo{}, false));
    }
    // The boss with both heads (or none) at the point.
    em0100* Boss(const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), bool heads = true)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        em0100* e = AsEm0100(Make(em0100::kId, spawn, false));
        if (e == nullptr)
            return nullptr;
        e->Position() = at;
        e->UpdateMatrices();
        for (int i = 0; heads && i < 2; ++i)
            if (em0102* h = HeadOf(i == 0 ? em0102::kIdA : em0102::kIdB)) {
                h->link.Attach(e, 1);
                e->parts[i == 0 ? em0100::kPartHeadA : em0100::kPartHeadB].Set(h);
            }
        return e;
    }
    static HitInfo Hit(int type, int damage)
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = damage;
        return hit;
    }
    // A sphere of the player's at the middle of a damage volume, as the hit
    // phase places it, then the boss's intake.
    void Strike(em0100& boss, cDmgWk& d, int type, int power)
    {
        d.UpdateWorld();
        const D3DXVECTOR4 mid = (d.worldA + d.worldB) * 0.5f;
        attack.Reset();
        attack.SetTypePower(type, power, 0.0f);
        attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        boss.PreUpdate();
        attack.Reset();
    }
    cGameObj* player = nullptr;
    cAtHit attack;
};

} // namespace em0100test
