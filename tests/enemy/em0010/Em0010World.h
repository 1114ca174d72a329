#pragma once
// The drones' tests' world: the object packs of the drones on disk (the
// demo's "em0013.dat" with the two models and the motions, the banks
// em0010-em0012, the weapon wp0200) loaded by the object file manager, the
// object manager, the model, hit and effect services, the battle room's
// floor; drones made by the object manager from their spawn words and
// stepped phase by phase.

#include "ContentClassMakes.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoEm0010.h"
#include "demodata/DemoEm0030.h"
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

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace em0010test {

inline D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

class Em0010Test : public ::testing::Test {
protected:
    static constexpr std::uint32_t kPackIds[] = {0x20010, 0x20011, 0x20012, 0x20013, 0x30200, 0x5004f};
    static constexpr int kRoom = demodata::kBattleRoom;

    void SetUp() override
    {
        InstallContentClassMakes();
        gPlayer = nullptr;
        gGameProgress.difficulty = 2;
        ASSERT_TRUE(fileHeap.Create(16u << 20));
        ASSERT_TRUE(modelHeap.Create(32u << 20));
        ASSERT_TRUE(models.Start(&modelHeap));
        ASSERT_TRUE(files.Start(kPackIds, &fileHeap,
                                {{0x20013, DronePack()},
                                 {0x20010, demodata::Em0010BankPack(0x20010)},
                                 {0x20011, demodata::Em0010BankPack(0x20011)},
                                 {0x20012, demodata::Em0010BankPack(0x20012)},
                                 {0x30200, demodata::Wp0200Pack()}}));
        core = fixtures::BuildDat(demodata::CoreEnemyMembers());
        ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
        ASSERT_TRUE(stage.Create(1u << 20, &fileHeap));
        manager = std::make_unique<objtest::cManagerEnv>();
        ASSERT_TRUE(manager->ready);
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        EspManager::Init(&modelHeap);
        AtHitList::Startup();
        DmgWkList::Startup();
        ASSERT_EQ(ColMeshManager::Startup(&modelHeap), 1);
        ColckList::Startup();
        collision = demodata::BattleFloorCollision();
        ASSERT_NE(ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom), nullptr);
        for (std::uint32_t id : kPackIds)
            if (Loaded(id))
                ASSERT_TRUE(LoadPack(id)) << std::hex << id;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        ASSERT_EQ(BattleSceneInit(), 1);
        gRandom.SetSeed(7);
    }
    void TearDown() override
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
    // Whether the world loads the object pack of the id (all of them).
    virtual bool Loaded(std::uint32_t id) { return id != 0; }
    // "em0013.dat" as the world loads it.
    virtual fixtures::Bytes DronePack() { return demodata::Em0013Pack(); }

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

    Hw::cHeapSystem fileHeap;
    Hw::cHeapSystem modelHeap;
    model_test::cModelServices models;
    objsetstage::cLoadAreas stage;
    test::cObjectPackFiles files;
    std::unique_ptr<objtest::cManagerEnv> manager;
    fixtures::Bytes collision;
    fixtures::Bytes core;
};

} // namespace em0010test
