#pragma once
// A player of our own packs with its summoned bodies made from the demo's
// body packs: pl0001 (20 bones), pl0002, pl0003 and pl0004 (4 bones) and the
// partner pl0035, their motions in the player's "pl0010.dat", and the core
// pack's placeholder (the pl0010 holder's model). The partner's prop and
// orb come from packs the world does not load: a test hands it stand-ins.

#include "demodata/DemoEnemies.h"
#include "demodata/DemoSummonedBodies.h"
#include "file/FileRegistry.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "player/PlayerFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace body_test {

inline fixtures::Bytes MotionPackWithBodies()
{
    std::vector<fixtures::DatMember> members{
        {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    demodata::AddSummonedBodyMotions(members);
    return fixtures::BuildDat(members);
}

// Ids made here need no pack request.
inline constexpr int kNoPackIds[] = {0x10001, 0x10002, 0x10003, 0x10004, 0x10010, 0x10035, -1};

struct cBodyWorld {
    player_test::cPlayerWorld world{player_test::cPlayerPacks().costume, MotionPackWithBodies()};
    cObjPackTables tables = ObjPackTables::Get();
    std::vector<std::pair<std::string, fixtures::Bytes>> packs;
    std::vector<cObj*> made;
    std::vector<cObj*> bare;
    pl0000* p = nullptr;
    bool ready = false;

    cBodyWorld()
    {
        tables.noPackIds = kNoPackIds;
        ObjPackTables::Set(&tables);
        packs.emplace_back("pl0001.dat", demodata::SummonedBodyPack("pl0001", demodata::kBodyBones));
        packs.emplace_back("pl0002.dat", demodata::SummonedBodyPack("pl0002", demodata::kSmallBodyBones));
        packs.emplace_back("pl0003.dat", demodata::SummonedBodyPack("pl0003", demodata::kSmallBodyBones));
        packs.emplace_back("pl0004.dat", demodata::SummonedBodyPack("pl0004", demodata::kSmallBodyBones));
        packs.emplace_back("pl0035.dat", demodata::PartnerPack());
        packs.emplace_back("core.dat", fixtures::BuildDat(demodata::CoreEnemyMembers()));
        ready = world.ready;
        for (auto& [name, bytes] : packs)
            ready = ready &&
                    FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name.c_str()) == 1;
    }
    ~cBodyWorld()
    {
        if (p != nullptr) {
            p->mFormObj[0] = p->mFormObj[1] = nullptr;
            p->hitCompanion = nullptr;
            for (cObj*& o : p->summoned)
                o = nullptr;
        }
        for (cObj* o : made) {
            o->Release();
            if (!o->IsRetired())
                o->Retire();
            o->Destroy(true);
        }
        for (cObj* o : bare)
            o->Destroy(true);
        ObjPackTables::Set(nullptr);
    }
    bool MakePlayer()
    {
        p = world.MakePlayer();
        return p != nullptr;
    }
    template <class T>
    T* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        made.push_back(o);
        o->CreateChildren();
        return dynamic_cast<T*>(o);
    }
    // The class's object of the id, not set up (a child whose pack the
    // world does not load).
    template <class T>
    T* MakeBare(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        bare.push_back(o);
        return dynamic_cast<T*>(o);
    }
};

} // namespace body_test
