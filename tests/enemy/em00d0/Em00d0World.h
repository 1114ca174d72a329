#pragma once
// em00d0's tests' world: the em0000 family's world (services, a floor, a
// maker) with em00d0's and its parts' demo packs; the boss made by its
// words with its segments, arms, side pieces and the front arm's tip on
// their bones, as CreateChildren leaves them (the object manager here has
// no load areas for its parts), and one frame of the body and its parts in
// the order the categories run.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm00d0.h"
#include "enemy/em00d0.h"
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

#include <vector>

namespace em00d0test {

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

struct cEm00d0World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    int difficulty = gGameProgress.difficulty;
    explicit cEm00d0World(bool partPacks = true)
    {
        gGameProgress.difficulty = 2;
        packReady = ready && AddPack(demodata::Em00d0Pack(), "em00d0.dat");
        if (partPacks)
            packReady = packReady && AddPack(demodata::Em00d1Pack(), "em00d1.dat") &&
                        AddPack(demodata::Em00d2Pack(), "em00d2.dat") && AddPack(demodata::Em00d3Pack(), "em00d3.dat") &&
                        AddPack(demodata::Em00d5Pack(), "em00d5.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm00d0World()
    {
        gGameProgress.difficulty = difficulty;
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
        ObjCommandQueue::Clear();
    }
    // The boss at the point with its parts (arms 1 and 2 down, as their
    // segments are missing).
    em00d0* Boss(const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), bool parts = true)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        em00d0* e = AsEm00d0(Make(em00d0::kId, spawn, false));
        if (e == nullptr)
            return nullptr;
        e->Position() = e->homePosition = e->entryHome = at;
        e->UpdateMatrices();
        if (!parts)
            return e;
        for (int i : {0, 3, 4})
            if (auto* s = dynamic_cast<em00d1*>(Make(em00d1::kId, ObjSpawnInfo{}, false))) {
                s->link.Attach(e, i + 1);
                e->segment[static_cast<std::size_t>(i)].Set(s);
            }
        for (int i = 0; i < em00d0::kArms; ++i) {
            ObjSpawnInfo record;
            record.variant = i;
            if (auto* a = dynamic_cast<em00d2*>(Make(em00d2::kId, record, false))) {
                if (em00d1* s = e->Segment(i))
                    a->link.Attach(s, 25);
                e->arm[static_cast<std::size_t>(i)].Set(a);
                if (i > 0)
                    a->Kill();
            }
        }
        if (em00d2* a = e->Arm(0))
            if (auto* t = dynamic_cast<em00d5*>(Make(em00d5::kId, ObjSpawnInfo{}, false))) {
                t->link.Attach(a, em00d2::kTipBone);
                a->tip.Set(t);
            }
        for (int i = 0; i < 2; ++i)
            if (auto* s = dynamic_cast<em00d3*>(Make(em00d3::kId, ObjSpawnInfo{}, false))) {
                s->link.Attach(e->Segment(3 + i), 25);
                e->sidePiece[static_cast<std::size_t>(i)].Set(s);
                s->PlayMotion(i, 0.0f);
            }
        return e;
    }
    // The parts' phases, as their categories run after the body's.
    template <class F>
    static void EachPart(em00d0& e, F&& f)
    {
        for (int i = 0; i < em00d0::kSegments; ++i)
            if (em00d1* s = e.Segment(i))
                f(*s);
        for (int i = 0; i < em00d0::kArms; ++i)
            if (em00d2* a = e.Arm(i)) {
                f(*a);
                if (em00d5* t = a->Tip())
                    f(*t);
            }
        if (em00d2* x = e.ExtraArm())
            f(*x);
        for (int i = 0; i < em00d0::kSides; ++i)
            if (em00d3* s = e.Side(i))
                f(*s);
    }
    // One frame: the body's PreUpdate and Update, the parts' Update, the
    // body's and the parts' PostUpdate.
    static void Frame(em00d0& e)
    {
        e.PreUpdate();
        e.Update();
        EachPart(e, [](cGameObj& p) { p.Update(); });
        e.PostUpdate();
        EachPart(e, [](cGameObj& p) { p.PostUpdate(); });
    }
    // The commands queued for an object, taken off the queue.
    static std::vector<ObjCommandQueue::cCommand> TakeCommands(cObj& target)
    {
        std::vector<ObjCommandQueue::cCommand> out;
        ObjCommandQueue::Drain(
            target,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                static_cast<std::vector<ObjCommandQueue::cCommand>*>(context)->push_back(c);
            },
            &out);
        return out;
    }
    static HitInfo Hit(int type, int damage)
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = damage;
        return hit;
    }
};

} // namespace em00d0test
