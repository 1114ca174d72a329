#pragma once
// The em00b0's tests' world: the soldiers' world (services, the battle
// room's floor, a maker) with the class made bare (no Init) or from the
// demo packs, and the body carrying em00b1-em00b4 in their slots; a frame
// steps the body and then its parts, as the phases do.

#include "enemy/SoldierWorld.h"
#include "enemy/em00b0.h"

#include "demodata/DemoEm00b0.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"

#include <string>
#include <vector>

namespace em00b0test {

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

struct cEm00b0World : cHitLists, enemytest::cSoldierWorld {
    std::vector<cObj*> bare;
    cEm00b0World() { GameFlags::ClearWords(0, GameFlags::kWordCount); }
    ~cEm00b0World()
    {
        for (cObj* o : bare)
            o->Destroy(true);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
    }
    cObj* Bare(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o != nullptr) {
            o->objId = id;
            bare.push_back(o);
        }
        return o;
    }
    bool AddBodyPack() { return AddPack(demodata::Em00b0Pack(), "em00b0.dat"); }
    bool AddPartPacks()
    {
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "em00b" + std::to_string(n) + ".dat";
            if (!AddPack(demodata::Em00b0PartPack(n), name.c_str()))
                return false;
        }
        return true;
    }
    em00b0* Body(std::int32_t startMode)
    {
        ObjSpawnInfo spawn;
        spawn.variant = startMode;
        return AsEm00b0(Make(em00b0::kId, spawn));
    }
    em00b0Part* Part(std::uint32_t id) { return AsEm00b0Part(Make(id, ObjSpawnInfo{})); }
    // The body on the ground with em00b1-em00b4 made here and carried in
    // their slots (the object manager's own make needs the packs on disk).
    em00b0* BodyWithParts(std::int32_t startMode)
    {
        em00b0* e = Body(startMode);
        if (e == nullptr)
            return nullptr;
        e->groundFlag = 1;
        struct cSlot {
            std::uint32_t id;
            em00b0::ePart slot;
            int bone;
        };
        for (const cSlot& s : {cSlot{0x200b1, em00b0::kPartB1, 42}, cSlot{0x200b2, em00b0::kPartB2, 1},
                               cSlot{0x200b3, em00b0::kPartB3, 1}, cSlot{0x200b4, em00b0::kPartB4, 1}}) {
            em00b0Part* p = Part(s.id);
            if (p == nullptr)
                return nullptr;
            p->link.Attach(e, s.bone);
            p->attached = 1;
            e->parts[s.slot].Set(p);
        }
        return e;
    }
    static void Frame(em00b0& e)
    {
        Step(e);
        for (std::size_t i = 0; i < em00b0::kParts; ++i)
            if (cObj* p = e.parts[i].Get(); p != nullptr && !p->IsRetired())
                Step(*p);
    }
};

} // namespace em00b0test
