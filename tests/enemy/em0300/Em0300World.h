#pragma once
// em0300's tests' world: the em0000 family's world (services, a floor, a
// maker) with em0300's and its parts' demo packs; the boss made by its
// words with its segments, faces and striking parts on their bones, as
// CreateChildren leaves them (the object manager here has no load areas
// for its parts), and one frame of the body and its parts in the order the
// categories run.

#include "enemy/MainListObjects.h"
#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm0300.h"
#include "enemy/em0300.h"
#include "file/ObjPackTables.h"
#include "hit/ColMeshManager.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/cRandom.h"
#include "obj/HitInfo.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace em0300test {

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

// Objects the object manager makes from the registered packs (the boss's
// seeds, sprouts, crawlers and rings): their ids among the no-pack ids
// while it lives.
struct cIdsWithoutLoad {
    const cObjPackTables* before = &ObjPackTables::Get();
    cObjPackTables tables = *before;
    std::vector<int> ids;
    cIdsWithoutLoad(std::initializer_list<std::uint32_t> added)
    {
        for (const int* i = before->noPackIds; i != nullptr && *i != -1; ++i)
            ids.push_back(*i);
        for (std::uint32_t id : added)
            ids.push_back(static_cast<int>(id));
        std::sort(ids.begin(), ids.end());
        ids.push_back(-1);
        tables.noPackIds = ids.data();
        tables.sortedNoPackCount = ids.size() - 1;
        ObjPackTables::Set(&tables);
    }
    ~cIdsWithoutLoad() { ObjPackTables::Set(before); }
    cIdsWithoutLoad(const cIdsWithoutLoad&) = delete;
    cIdsWithoutLoad& operator=(const cIdsWithoutLoad&) = delete;
};

// Whether a prompt of the kind is asked in a slot.
inline bool PromptAsked(int prompt)
{
    for (const ActionPromptManager::cSlot& s : gActionPromptManager.slots)
        if (s.conditionKind != 0 && s.promptKind == prompt)
            return true;
    return false;
}

struct cEm0300World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    int difficulty = gGameProgress.difficulty;
    explicit cEm0300World(bool partPacks = true)
    {
        gGameProgress.difficulty = 2;
        // The shots' spread draws from the shared sequence: every world
        // starts it where a fresh program does.
        gRandom.Reset();
        packReady = ready && AddPack(demodata::Em0300Pack(), "em0300.dat");
        if (partPacks)
            packReady = packReady && AddPack(demodata::Em0301Pack(), "em0301.dat") &&
                        AddPack(demodata::Em0302Pack(), "em0302.dat") && AddPack(demodata::Em0303Pack(), "em0303.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm0300World()
    {
        // Retired first, as the program retires them: the collision meshes
        // of the rings are pruned while their owners still stand.
        for (cObj* o : made)
            if (!o->IsRetired())
                o->Retire();
        ColMeshManager::Prune();
        gGameProgress.difficulty = difficulty;
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
        ObjCommandQueue::Clear();
    }
    // The boss (variant 1: lying) at the point with its parts.
    em0300* Boss(const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), int variant = 0, bool parts = true)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        spawn.variant = variant;
        em0300* e = AsEm0300(Make(em0300::kId, spawn, false));
        if (e == nullptr)
            return nullptr;
        if (variant != 1)
            e->Position() = at;
        e->homePosition = e->Position();
        e->UpdateMatrices();
        if (!parts)
            return e;
        constexpr int kSegmentBones[em0300::kSegments] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < em0300::kSegments; ++i)
            if (auto* s = dynamic_cast<em0301*>(Make(em0301::kId, ObjSpawnInfo{}, false))) {
                s->link.Attach(e, kSegmentBones[i]);
                e->segment[static_cast<std::size_t>(i)].Set(s);
            }
        for (int i = 0; i < em0300::kFaces; ++i) {
            ObjSpawnInfo face;
            face.variant = i;
            if (auto* f = dynamic_cast<em0302*>(Make(em0302::kId, face, false))) {
                f->link.Attach(e->Segment(i), 25);
                e->face[static_cast<std::size_t>(i)].Set(f);
            }
        }
        for (int i = 0; i < em0300::kSides; ++i)
            if (auto* s = dynamic_cast<em0303*>(Make(em0303::kId, ObjSpawnInfo{}, false))) {
                s->link.Attach(e->Segment(3 + i), 25);
                e->side[static_cast<std::size_t>(i)].Set(s);
            }
        if (variant == 1)
            for (int i = 1; i < em0300::kFaces; ++i)
                if (em0302* f = e->Face(i))
                    f->Disable();
        return e;
    }
    // The parts' Update, as their categories run after the body's.
    static void StepParts(em0300& e)
    {
        for (int i = 0; i < em0300::kSegments; ++i)
            if (em0301* s = e.Segment(i))
                s->Update();
        for (int i = 0; i < em0300::kFaces; ++i)
            if (em0302* f = e.Face(i))
                f->Update();
        for (int i = 0; i < em0300::kSides; ++i)
            if (em0303* s = e.Side(i))
                s->Update();
    }
    // One frame: the body's PreUpdate and Update, the parts', the body's
    // PostUpdate.
    static void Frame(em0300& e)
    {
        e.PreUpdate();
        e.Update();
        StepParts(e);
        e.PostUpdate();
    }
    // A sphere of the attacker's at the centre of a sphere damage volume,
    // as the hit phase places it, then the boss's intake.
    void Strike(em0300& boss, cDmgWk& d, cGameObj& attacker, int type, int power)
    {
        d.UpdateWorld();
        const D3DXVECTOR4 mid = d.worldA;
        attack.Reset();
        attack.SetTypePower(type, power, 0.0f);
        attack.SetSphere(1, &attacker.hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        boss.PreUpdate();
        attack.Reset();
    }
    // The real player (its packs added to the world) at the point, set up
    // and in play: 1,000 hit points, on the ground.
    static pl0000* InProcessPlayer(const D3DXVECTOR4& at)
    {
        pl0000* p = enemytest::MakeRealPlayer(at);
        if (p != nullptr)
            gPlayer = p;
        return p;
    }
    cAtHit attack;
    static HitInfo Hit(int type, int damage)
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = damage;
        return hit;
    }
};

} // namespace em0300test
