#pragma once
// The drones' world (tests and benchmarks): the object packs of the drones
// on disk (the demo's "em0013.dat" with the two models and the motions,
// the banks em0010-em0012, the weapon wp0200) loaded by the object file
// manager, the object manager, the model, hit and effect services, the
// battle room's floor; drones made by the object manager from their spawn
// words and stepped phase by phase.

#include "ContentClassMakes.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEm0010.h"
#include "demodata/DemoEm0030.h"
#include "demodata/DemoGm004f.h"
#include "demodata/DemoEnemies.h"
#include "effectobj/et0011.h"
#include "enemy/em0010.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "file/ObjFileManager.h"
#include "file/ObjectPackFiles.h"
#include "hit/ColMeshManager.h"
#include "hit/HitVolumeLists.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "model/ModelFixture.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjTestSupport.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/objset/ObjSetStage.h"
#include "scene/BattleControl.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace em0010test {

inline D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

// The world, one at a time: ready when every service started and the
// packs of the ids `loaded` keeps were loaded.
struct cDroneWorld {
    static constexpr std::uint32_t kPackIds[] = {0x20010, 0x20011, 0x20012, 0x20013, 0x30200, 0x5004f};
    static constexpr int kRoom = demodata::kBattleRoom;

    Hw::cHeapSystem fileHeap;
    Hw::cHeapSystem modelHeap;
    model_test::cModelServices models;
    objsetstage::cLoadAreas stage;
    test::cObjectPackFiles files;
    std::unique_ptr<objtest::cManagerEnv> manager;
    fixtures::Bytes collision;
    fixtures::Bytes core;
    bool ready = false;

    explicit cDroneWorld(fixtures::Bytes dronePack = demodata::Em0013Pack(),
                         const std::function<bool(std::uint32_t)>& loaded = [](std::uint32_t) { return true; })
    {
        InstallContentClassMakes();
        gPlayer = nullptr;
        gGameProgress.difficulty = 2;
        ready = Start(std::move(dronePack), loaded);
    }
    ~cDroneWorld()
    {
        gPlayer = nullptr;
        BattleSceneEnd();
        manager.reset();
        Hw::ClearDefaultHeap();
        TargetManager::Reset();
        ComboManager::Shutdown();
        ColMeshManager::RemoveRoom(kRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        EspManager::Shutdown();
        stage.Remove();
        files.Stop();
        models.Stop();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        gGameProgress.difficulty = 2;
    }
    cDroneWorld(const cDroneWorld&) = delete;
    cDroneWorld& operator=(const cDroneWorld&) = delete;

    bool Start(fixtures::Bytes dronePack, const std::function<bool(std::uint32_t)>& loaded)
    {
        if (!fileHeap.Create(16u << 20) || !modelHeap.Create(32u << 20) || !models.Start(&modelHeap))
            return false;
        if (!files.Start(kPackIds, &fileHeap,
                         {{0x20013, std::move(dronePack)},
                          {0x20010, demodata::Em0010BankPack(0x20010)},
                          {0x20011, demodata::Em0010BankPack(0x20011)},
                          {0x20012, demodata::Em0010BankPack(0x20012)},
                          {0x30200, demodata::Wp0200Pack()},
                          {0x5004f, demodata::Gm004fPack()}}))
            return false;
        core = fixtures::BuildDat(demodata::CoreEnemyMembers());
        if (FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat") != 1 ||
            !stage.Create(1u << 20, &fileHeap))
            return false;
        manager = std::make_unique<objtest::cManagerEnv>();
        if (!manager->ready)
            return false;
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        EspManager::Init(&modelHeap);
        AtHitList::Startup();
        DmgWkList::Startup();
        ColckList::Startup();
        if (ColMeshManager::Startup(&modelHeap) != 1)
            return false;
        collision = demodata::BattleFloorCollision();
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom) == nullptr)
            return false;
        for (std::uint32_t id : kPackIds)
            if (loaded(id) && !LoadPack(id))
                return false;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        if (BattleSceneInit() != 1)
            return false;
        gRandom.SetSeed(7);
        return true;
    }
    static bool LoadPack(std::uint32_t id)
    {
        const int i = static_cast<int>(id);
        ObjFileManager::Request(i, 0, 0);
        for (int n = 0; n < 200 && !(ObjFileManager::IsReady(i, 0) && ObjFileManager::IsLoaded(i, 0)); ++n) {
            Hw::FileSystemServer();
            FileManager::Update();
        }
        return ObjFileManager::IsLoaded(i, 0) != 0;
    }

    // A drone of the id made by the object manager with these spawn words
    // (variant, start mode, flag word, death word), standing at `at`.
    static em0010* Drone(std::uint32_t id, std::int32_t variant, const D3DXVECTOR4& at, std::uint32_t startMode = 0,
                         std::uint32_t spawnFlags = 0, std::uint32_t deathWord = 0)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        spawn.spawnWordB = startMode;
        spawn.spawnFlags = spawnFlags;
        spawn.spawnWordC = deathWord;
        spawn.position = at;
        return AsEm0010(ObjManager::Create(id, &spawn, -1));
    }
    // A stand-in player (no model) at the point, as gPlayer.
    static cGameObj* Player(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        auto* p = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
        if (p == nullptr)
            return nullptr;
        p->Position() = p->centre = at;
        p->hp = 100;
        gPlayer = p;
        return p;
    }
    static void Step(cObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
};

} // namespace em0010test
