#pragma once
// A world for the battle tests, benchmark and fuzz target: a data folder
// with the packs of em0000 (the demo's soldier and its family pack
// em000e), the stand-ins em0050 and em060c and the set anchor et000c, the file
// manager and the object file manager over their own load areas, the
// object manager (a probe stands in for the player), the area room 0x120,
// the battle, the combo scoring, the result sequencer and the finish
// camera started as a scene starts them, and an installed verse table.

#include "ContentClassMakes.h"
#include "file/ObjectPackFiles.h"
#include "model/ModelFixture.h"
#include "obj/ObjTestSupport.h"
#include "obj/objset/ObjSetStage.h"

#include "demodata/DemoEnemies.h"
#include "effectobj/et000c.h"
#include "enemy/em0000.h"
#include "enemy/em0050.h"
#include "enemy/em060c.h"
#include "file/ObjFileManager.h"
#include "file/cDatPack.h"
#include "fixtures/BrtWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/graphic/HwGpuResources.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/RoomContext.h"
#include "scene/BattleControl.h"
#include "scene/BattleFinishCamera.h"
#include "scene/BattleResults.h"
#include "scene/ComboManager.h"
#include "scene/EnemySetTable.h"
#include "state/GameProgress.h"
#include "scene/VerseTables.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace battletest {

constexpr int kRoom = 0x120;
constexpr std::uint32_t kInRoom = 0x1000;

// Verse 1 of chapter 5 on set 1 (group 1): starts when the set arms,
// graded and closed when the battle's barrier opens (kinds 3).
inline const VerseRow kVerses[] = {
    {1, 1, kRoom, {1, 1}, 1, 3, 3, 0, 0, {}, 500},
    {0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {}, 0},
};
inline const ChapterVerseRow kChapters[] = {{5, kVerses, 10000}, {-1, nullptr, 0}};
inline const cVerseTables kTables = {kChapters, nullptr};

struct cBattleWorld {
    static constexpr int kFrameLimit = 600;

    fixtures::WorkingDirectoryGuard cwd;
    Hw::cHeapSystem fileHeap;
    Hw::cHeapSystem battleHeap;      // the default heap: the sets and lists
    Hw::cHeapSystem modelHeap;       // the soldiers' models
    model_test::cModelServices models;
    bool modelsStarted = false;
    Hw::cHeap* previousDefault = nullptr;
    objsetstage::cLoadAreas stage;
    test::cObjectPackFiles files;
    std::unique_ptr<objtest::cManagerEnv> manager;
    std::vector<std::vector<std::uint8_t>> packs;
    std::vector<std::unique_ptr<cRoomContext>> rooms;
    cGameObj* player = nullptr;
    bool ready = false;

    // Further object packs of their own bytes beside the world's.
    explicit cBattleWorld(const std::vector<test::cObjectPackFiles::cOwnPack>& extra = {})
    {
        cGameProgress::Clear();
        gGameProgress.difficulty = 2;
        gGameProgress.chapter = 5;
        InstallContentClassMakes();
        SetVerseTables(&kTables);
        if (!fileHeap.Create(64u << 20) || !battleHeap.Create(16u << 20) || !modelHeap.Create(32u << 20))
            return;
        modelsStarted = true;
        if (!models.Start(&modelHeap))
            return;
        previousDefault = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(&battleHeap);
        constexpr std::uint32_t kPackIds[] = {em0000::kId, em0000::kHolderId, em0050::kFirstId, em060c::kId, et000c::kId};
        std::vector<test::cObjectPackFiles::cOwnPack> own = {{em0000::kId, demodata::SoldierPack()},
                                                             {em0000::kHolderId, demodata::FamilyPack()}};
        own.insert(own.end(), extra.begin(), extra.end());
        if (!files.Start(kPackIds, &fileHeap, own))
            return;
        // Packs that go take their textures and buffers with them, as in
        // the game.
        SetGpuRelease(Hw::ReleaseGpuResourcesInRange);
        if (!stage.Create(1u << 20, &fileHeap))
            return;
        manager = std::make_unique<objtest::cManagerEnv>();
        if (!manager->ready)
            return;
        player = static_cast<cGameObj*>(ObjManager::Create(objtest::kProbeBase + 63, nullptr, -1));
        if (player == nullptr)
            return;
        gPlayer = player;
        ResetScene();
        ready = BattleSceneInit() == 1;
    }

    // The progress, flags, player, scoring, finish camera, result
    // sequencer, verses and the shared generator as the world starts them:
    // between a fuzz target's inputs, so one runs the same whatever ran
    // before it.
    void ResetScene()
    {
        cGameProgress::Clear();
        gGameProgress.difficulty = 2;
        gGameProgress.chapter = 5;
        gGameProgress.checkpoint.areaRoom = kRoom;
        for (int w : {2, 6, 10})
            GameFlags::Store(w, 0);
        GameFlags::SetBits(2, kInRoom);
        player->hp = 100;
        MovePlayer(1000, 0, 0);
        gPlayerRecord.Reset();
        gRandom.Reset();
        ComboManager::Restore();
        ResetBattleFinishCamera();
        SequencerInit();
        VerseSystemReset();
    }

    ~cBattleWorld()
    {
        ReleaseRooms();
        BattleSceneEnd();
        SequencerShutdown();
        ComboManager::Shutdown();
        gPlayer = nullptr;
        manager.reset();
        SetGpuRelease(nullptr);
        if (modelsStarted)
            models.Stop();
        stage.Remove();
        files.Stop();
        SetVerseTables(nullptr);
        Hw::SetDefaultHeap(previousDefault);
        cGameProgress::Clear();
        for (int w : {2, 6, 10})
            GameFlags::Store(w, 0);
    }

    static void SetGpuRelease(void (*release)(const void*, std::size_t))
    {
        FileManager::cHooks hooks = {};
        hooks.pumpFileSystem = Hw::FileSystemServer;
        hooks.releaseGpu = release;
        FileManager::SetHooks(hooks);
    }

    void MovePlayer(float x, float y, float z)
    {
        player->centre = D3DXVECTOR4(x, y, z, 1.0f);
        player->Position() = player->centre;
    }

    // The room's pack with these members, created and started as the room
    // hooks do; false when its packs do not come in.
    bool LoadRoom(const fixtures::Bytes& etb, const fixtures::Bytes& brt = {}, int room = kRoom)
    {
        fixtures::RoomPackSpec pack;
        pack.room = room;
        pack.etb = etb;
        pack.brt = brt;
        return LoadRoomPack(fixtures::BuildRoomPack(pack), room, kFrameLimit);
    }
    // A room pack's bytes (kept until the world goes), created and started;
    // false when the room is not ready within the frames.
    bool LoadRoomPack(std::vector<std::uint8_t> bytes, int room, int frames)
    {
        packs.push_back(std::move(bytes));
        const std::vector<std::uint8_t>& p = packs.back();
        auto ctx = std::make_unique<cRoomContext>();
        ctx->roomId = room;
        ctx->pack = cDatPack(p.data(), static_cast<std::uint32_t>(p.size()));
        BattleControl::StartRoom(*ctx);
        rooms.push_back(std::move(ctx));
        for (int n = 0; n < frames; ++n) {
            if (BattleRoomReady(room))
                return true;
            Frame();
        }
        return false;
    }
    // The rooms released as the room hooks release them.
    void ReleaseRooms()
    {
        for (auto& r : rooms)
            BattleControl::ReleaseRoom(*r);
        rooms.clear();
        packs.clear();
    }

    // The object's pack requested (once) and in.
    bool LoadPack(std::uint32_t id)
    {
        const int i = static_cast<int>(id);
        if (!ObjFileManager::IsLoaded(i, 0))
            ObjFileManager::Request(i, 0, 0);
        return RunUntil([&] { return ObjFileManager::IsReady(i, 0) && ObjFileManager::IsLoaded(i, 0); }) >= 0 ||
               ObjFileManager::IsLoaded(i, 0);
    }

    // One scene frame of the battle's parts.
    void Frame()
    {
        Hw::FileSystemServer();
        FileManager::Update();
        BattleFrame();
        VerseTickTime();
        SequencerStep();
        ObjManager::UpdateFrame();
        UpdateBattleFinishCamera();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the test holds (or the limit); the frames taken, -1.
    template <typename F>
    int RunUntil(F done)
    {
        for (int n = 1; n <= kFrameLimit; ++n) {
            Frame();
            if (done())
                return n;
        }
        return -1;
    }
};

inline bool InBattle()
{
    return GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress);
}

} // namespace battletest
