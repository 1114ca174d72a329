#pragma once
// A world for the em0000 family's tests, benchmark and fuzz target: what
// models need, the object manager and the effect manager (the services),
// and the family's packs registered for FindFile ("em0000.dat",
// "em000e.dat" and "core.dat" with the placeholder model; the demo's unless
// given). Enemies are made as the object manager makes them (class, words,
// Init, children) and stepped phase by phase; their children are refused
// but for the marker and the escort, which need no pack (no object packs
// are loaded).

#include "ContentClassMakes.h"
#include "model/ModelFixture.h"

#include "demodata/DemoEnemies.h"
#include "enemy/em0000.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace enemytest {

// The services; one at a time.
struct cSoldierServices {
    model_test::cModelEnvironment env;
    bool ready = false;

    cSoldierServices()
    {
        gPlayer = nullptr;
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
        o.UpdateCloth();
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

// The services, the packs and a maker (the objects go before the packs
// they were made from): one test's world.
struct cSoldierWorld : cSoldierServices, cSoldierPackSet, cSoldierMaker {
    explicit cSoldierWorld(cSoldierPacks given = {}) : cSoldierPackSet{std::move(given), {}}
    {
        ready = ready && Add(packs.soldier, "em0000.dat") && Add(packs.family, "em000e.dat") &&
                Add(packs.core, "core.dat");
    }
    // One more pack for FindFile, kept while the world lives.
    bool AddPack(fixtures::Bytes bytes, const char* name)
    {
        extraPacks.push_back(std::make_unique<fixtures::Bytes>(std::move(bytes)));
        return Add(*extraPacks.back(), name);
    }
};

} // namespace enemytest
