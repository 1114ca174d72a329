#pragma once
// A world for the em0000 family's tests, benchmark and fuzz target: what
// models need, the object manager and the effect manager (the services),
// the demo battle room's collision (its floor with the mound, its walls)
// as room 0x190, and the family's packs registered for FindFile
// ("em0000.dat", "em000e.dat" and "core.dat" with the placeholder model;
// the demo's unless given). Enemies are made as the object manager makes
// them (class, words, Init, children) and stepped phase by phase; their
// children are refused but for the marker and the escort, which need no
// pack (no object packs are loaded).

#include "ContentClassMakes.h"
#include "model/ModelFixture.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEnemies.h"
#include "effectobj/et0011.h"
#include "enemy/em0000.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace enemytest {

// The commands queued for the object, taken off the queue in the order
// pushed.
inline std::vector<ObjCommandQueue::cCommand> TakeCommands(cObj& target)
{
    std::vector<ObjCommandQueue::cCommand> out;
    ObjCommandQueue::Drain(
        target,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* v) {
            static_cast<std::vector<ObjCommandQueue::cCommand>*>(v)->push_back(c);
        },
        &out);
    return out;
}

// A point of the world, and one on the floor (y 0).
inline D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}
inline D3DXVECTOR4 At(float x, float z)
{
    return At(x, 0.0f, z);
}

// The services; one at a time.
struct cSoldierServices {
    model_test::cModelEnvironment env;
    bool ready = false;

    cSoldierServices()
    {
        gPlayer = nullptr;
        ObjManager::ClearTargetSnapshot();
        InstallContentClassMakes();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        ready = env.ready && FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        if (ready)
            EspManager::Init(&env.heap);
    }
    ~cSoldierServices()
    {
        EspManager::Shutdown();
        FileRegistry::Destroy();
        Hw::ClearDefaultHeap();
    }
    static bool Add(const fixtures::Bytes& bytes, const char* name)
    {
        return bytes.empty() ||
               FileRegistry::Add(const_cast<std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                                 name) == 1;
    }
};

// Collision meshes as a room: the battle room's unless given. Started
// before any soldier is made (their body sweeps register at Init).
struct cSoldierFloor {
    static constexpr int kRoom = demodata::kBattleRoom;
    fixtures::Bytes collision;
    bool floorReady = false;

    explicit cSoldierFloor(Hw::cHeap* heap, fixtures::Bytes given = demodata::BattleFloorCollision())
        : collision(std::move(given))
    {
        floorReady = ColMeshManager::Startup(heap) == 1;
        ColckList::Startup();
        floorReady =
            floorReady && ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom) != nullptr;
    }
    ~cSoldierFloor()
    {
        ColMeshManager::RemoveRoom(kRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
};

// The objects made, retired (when they are not yet) and deleted with it.
struct cSoldierMaker {
    std::vector<cObj*> made;

    cSoldierMaker() = default;
    cSoldierMaker(const cSoldierMaker&) = delete;
    cSoldierMaker& operator=(const cSoldierMaker&) = delete;
    ~cSoldierMaker()
    {
        for (cObj* o : made) {
            if (!o->IsRetired())
                o->Retire();
            o->Destroy(true);
        }
    }

    // An object of the id made and set up with the record's words (of the
    // class of classId when given); null when its Init fails (the object is
    // then gone).
    cObj* Make(std::uint32_t id, const ObjSpawnInfo& spawn, bool children = true, std::uint32_t classId = 0)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), classId != 0 ? classId : id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        spawn.ApplyTo(*o);
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        made.push_back(o);
        if (children)
            o->CreateChildren();
        return o;
    }
    // An em0000 object of this id (any, even one without a factory row) and
    // variant, entering by this kind with these spawn flag words.
    em0000* Soldier(std::uint32_t id = em0000::kId, std::int32_t variant = 1, std::uint32_t entry = 6,
                    std::uint32_t first = 0, std::uint32_t second = 0)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        spawn.spawnWordA = entry;
        spawn.spawnWordB = first;
        spawn.spawnWordC = second;
        return AsEm0000(Make(id, spawn, true, em0000::kId));
    }
    // One frame of an object's phases, as the object manager runs them.
    static void Step(cObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
        o.UpdateFade();
        o.UpdateCenter();
        o.UpdateCloth();
    }
    // A stand-in player of the object manager's (an object without a model
    // that is not a target) at the point, as gPlayer; the world's last.
    cGameObj* Player(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        auto* p = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
        if (p == nullptr)
            return nullptr;
        p->Position() = p->centre = at;
        p->hp = 100;
        p->groundFlag = 1;
        gPlayer = p;
        return p;
    }
};

struct cSoldierPacks {
    fixtures::Bytes soldier = demodata::SoldierPack();
    fixtures::Bytes family = demodata::FamilyPack();
    fixtures::Bytes core = fixtures::BuildDat(demodata::CoreEnemyMembers());
};

struct cSoldierPackSet {
    cSoldierPacks packs;
    std::vector<std::unique_ptr<fixtures::Bytes>> extraPacks;
};

// The services, the floor, the packs and a maker (the objects go before
// the packs they were made from): one test's world.
struct cSoldierWorld : cSoldierServices, cSoldierFloor, cSoldierPackSet, cSoldierMaker {
    explicit cSoldierWorld(cSoldierPacks given = {})
        : cSoldierFloor(&env.heap), cSoldierPackSet{std::move(given), {}}
    {
        ready = ready && floorReady && Add(packs.soldier, "em0000.dat") &&
                Add(packs.family, "em000e.dat") && Add(packs.core, "core.dat");
    }
    ~cSoldierWorld() { gPlayer = nullptr; }
    // One more pack for FindFile, kept while the world lives.
    bool AddPack(fixtures::Bytes bytes, const char* name)
    {
        extraPacks.push_back(std::make_unique<fixtures::Bytes>(std::move(bytes)));
        return Add(*extraPacks.back(), name);
    }
};

} // namespace enemytest
