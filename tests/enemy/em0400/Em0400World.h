#pragma once
// em0400's tests' world: the em0000 family's world (services, a floor, a
// maker) with em0400's and its pods' demo packs; the boss made by its
// words with its four pods on their bones, as CreateChildren leaves them
// (the object manager here has no load areas for its pieces), and one
// frame of the body and its pods in the order the categories run.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0400.h"
#include "enemy/em0400.h"
#include "enemy/em00a0.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace em0400test {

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

struct cEm0400World : cHitLists, enemytest::cSoldierWorld {
    // The world the thrown parts are made in.
    static inline cEm0400World* current = nullptr;
    bool packReady = false;
    int difficulty = gGameProgress.difficulty;
    explicit cEm0400World(bool podPack = true, bool partBones = true)
    {
        gGameProgress.difficulty = 2;
        packReady = ready && AddPack(demodata::Em0400Pack(partBones), "em0400.dat");
        if (podPack)
            packReady = packReady && AddPack(demodata::Em0404Pack(), "em0404.dat") &&
                        AddPack(demodata::Em0402Pack(), "em0402.dat") && AddPack(demodata::Em0403Pack(), "em0403.dat") &&
                        AddPack(demodata::Em0406Pack(), "em0406.dat") && AddPack(demodata::Em040aPack(), "em040a.dat") &&
                        AddPack(demodata::Em040ePack(), "em040e.dat") && AddPack(demodata::Em0401Pack(), "em0401.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        current = this;
        em00a0::partMaker = [](std::uint32_t id, const ObjSpawnInfo& spawn) -> cObj* {
            return current->Make(id, spawn, false);
        };
    }
    ~cEm0400World()
    {
        em00a0::partMaker = nullptr;
        current = nullptr;
        gGameProgress.difficulty = difficulty;
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
        ObjCommandQueue::Clear();
    }
    // The boss at the point (facing +z) with its pods and head pieces.
    em0400* Boss(const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), int variant = 0, bool pods = true)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = variant;
        em0400* e = AsEm0400(Make(em0400::kId, spawn, false));
        if (e == nullptr)
            return nullptr;
        e->Position() = at;
        e->UpdateMatrices();
        if (!pods)
            return e;
        constexpr int kBones[em0400::kParts] = {140, 141, 142, 143};
        for (int k = 0; k < em0400::kParts; ++k)
            if (auto* p = dynamic_cast<em0404*>(Make(em0404::kId, ObjSpawnInfo{}, false))) {
                p->link.Attach(e, kBones[k]);
                e->parts[static_cast<std::size_t>(k)].Set(p);
            }
        if (auto* h = dynamic_cast<em0402*>(Make(em0402::kId, ObjSpawnInfo{}, false))) {
            h->link.Attach(e, 2);
            e->em0402Child.Set(h);
        }
        if (auto* f = dynamic_cast<em0403*>(Make(em0403::kId, ObjSpawnInfo{}, false))) {
            f->link.Attach(e, 139);
            e->em0403Child.Set(f);
        }
        return e;
    }
    static em0402* Head(em0400& e) { return dynamic_cast<em0402*>(e.em0402Child.Get()); }
    static em0403* Face(em0400& e) { return dynamic_cast<em0403*>(e.em0403Child.Get()); }
    static void StepPods(em0400& e, bool post)
    {
        for (MotionTablePart* h : {static_cast<MotionTablePart*>(Head(e)), static_cast<MotionTablePart*>(Face(e))})
            if (h != nullptr)
                post ? h->PostUpdate() : h->Update();
        for (int k = 0; k < em0400::kParts; ++k)
            if (em0404* p = e.Part(k))
                post ? p->PostUpdate() : p->Update();
    }
    // One frame: the body's PreUpdate and Update, the pods', the body's
    // PostUpdate and the pods'.
    static void Frame(em0400& e)
    {
        e.PreUpdate();
        e.Update();
        StepPods(e, false);
        e.PostUpdate();
        StepPods(e, true);
    }
    // A sphere of the attacker's of the radius at a point, then the boss's
    // intake.
    void StrikeAt(em0400& boss, const D3DXVECTOR4& at, float radius, cGameObj& attacker, int type, int power)
    {
        attack.Reset();
        attack.SetTypePower(type, power, 0.0f);
        attack.SetSphere(1, &attacker.hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), radius);
        attack.UpdateWorld();
        boss.PreUpdate();
        attack.Reset();
    }
    // The centre of a sphere damage volume, as the hit phase places it.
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

// The boss at the origin with its pods and head pieces, the player 60
// ahead.
class Em0400Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        for (int k = 0; k < em0400::kParts; ++k)
            ASSERT_NE(boss->Part(k), nullptr) << k;
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    // Frames until the action is not `n` (at most cap).
    int FramesIn(int n, int cap)
    {
        int f = 0;
        while (boss->action == n && f < cap) {
            cEm0400World::Frame(*boss);
            ++f;
        }
        return f;
    }
    cEm0400World world;
    em0400* boss = nullptr;
    cGameObj* player = nullptr;
};

} // namespace em0400test
