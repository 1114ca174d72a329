#pragma once
// em0600's tests' world: the em0000 family's world (services, a floor, a
// maker) with em0600's, its limbs' and their faces' demo packs; the boss
// made by its words with its seven limbs on their bones and two faces on
// each (the object manager here has no load areas for its pieces), and one
// frame of the body, its limbs and faces in the order the categories run.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0600.h"
#include "enemy/em0600.h"
#include "enemy/em060c.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/BossCheckpoint.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <vector>

namespace em0600test {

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

struct cEm0600World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    int difficulty = gGameProgress.difficulty;
    explicit cEm0600World(fixtures::Bytes body = demodata::Em0600Pack(), fixtures::Bytes limb = demodata::Em0601Pack(),
                          fixtures::Bytes face = demodata::Em060cPack())
    {
        gGameProgress.difficulty = 2;
        packReady = ready && AddPack(std::move(body), "em0600.dat") && AddPack(std::move(limb), "em0601.dat") &&
                    AddPack(std::move(face), "em060c.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        BossCheckpoint::Word() = 0;
        BossCheckpoint::SetArenaWord(0);
        ComboManager::Restore();
    }
    ~cEm0600World()
    {
        gGameProgress.difficulty = difficulty;
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        BossCheckpoint::Word() = 0;
        BossCheckpoint::SetArenaWord(0);
        TargetManager::Reset();
        ComboManager::Shutdown();
        ObjCommandQueue::Clear();
    }
    // A limb of the variant with its two faces (null when it does not load).
    em0601* Limb(int variant, bool faces = true)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        em0601* l = AsEm0601(Make(em0601::kId, spawn, false));
        if (l == nullptr || !faces)
            return l;
        for (int i = 0; i < em0601::kFaces; ++i)
            if (em060c* f = AsEm060c(Make(em060c::kId, ObjSpawnInfo{}, false))) {
                f->link.Attach(l, em0601::kBone);
                l->faces[i].Set(f);
            }
        return l;
    }
    // The boss at the centre (facing +z) with its limbs and their faces.
    em0600* Boss(bool limbs = true)
    {
        em0600* e = AsEm0600(Make(em0600::kId, ObjSpawnInfo{}, false));
        if (e == nullptr || !limbs)
            return e;
        for (int k = 0; k < em0600::kLimbs; ++k)
            if (em0601* l = Limb(k)) {
                l->link.Attach(e, em0600::kLimbBones[k]);
                e->parts[k].Set(l);
            }
        return e;
    }
    static void StepFaces(em0601& l, bool post)
    {
        for (int i = 0; i < em0601::kFaces; ++i)
            if (em060c* f = l.Face(i))
                post ? f->PostUpdate() : f->Update();
    }
    static void StepLimb(em0601& l)
    {
        l.Update();
        StepFaces(l, false);
        l.PostUpdate();
        StepFaces(l, true);
        l.UpdateFade();
    }
    // One frame: the body's phases, then its limbs' and their faces'.
    static void Frame(em0600& e)
    {
        e.PreUpdate();
        e.Update();
        for (int k = 0; k < em0600::kLimbs; ++k)
            if (em0601* l = e.Limb(k)) {
                l->Update();
                StepFaces(*l, false);
            }
        e.PostUpdate();
        for (int k = 0; k < em0600::kLimbs; ++k)
            if (em0601* l = e.Limb(k)) {
                l->PostUpdate();
                StepFaces(*l, true);
            }
    }
    // The commands queued for an object, drained (its queue emptied).
    static std::vector<ObjCommandQueue::cCommand> Taken(cObj& o)
    {
        std::vector<ObjCommandQueue::cCommand> out;
        ObjCommandQueue::Drain(
            o, [](cObj&, const ObjCommandQueue::cCommand& c, void* to) {
                static_cast<std::vector<ObjCommandQueue::cCommand>*>(to)->push_back(c);
            },
            &out);
        return out;
    }
    static int Count(const std::vector<ObjCommandQueue::cCommand>& list, std::int32_t command)
    {
        int n = 0;
        for (const auto& c : list)
            n += c.command == command ? 1 : 0;
        return n;
    }
    // A sphere of the attacker's of the radius at a point, then the boss's
    // intake.
    void StrikeAt(em0600& boss, const D3DXVECTOR4& at, float radius, cGameObj& attacker, int type, int power)
    {
        attack.Reset();
        attack.SetTypePower(type, power, 0.0f);
        attack.SetSphere(1, &attacker.hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), radius);
        attack.UpdateWorld();
        boss.PreUpdate();
        attack.Reset();
    }
    static D3DXVECTOR4 CentreOf(cDmgWk& d)
    {
        d.UpdateWorld();
        return d.worldA;
    }
    cAtHit attack;
    static HitInfo Hit(int type, int damage, cObj* attacker = nullptr)
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = damage;
        hit.attacker = attacker;
        return hit;
    }
};

} // namespace em0600test
