// One frame of room 0x520 (the floor query over areas 40-47, both lamps,
// the floor sets, the flyer timer, the ambient spawner and the chain's 38
// links) with the player inside floor 4 and lamp 0's area, against the
// same room's trigger walk and watcher walk alone.

#include "camera/CameraManager.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/Player.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR520.h"
#include "state/GameProgress.h"
#include "scene/SceneFlagStore.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

cObj* TowerBenchNone(std::uint32_t, int, int)
{
    return nullptr;
}

cObj* TowerBenchCreate(std::uint32_t, const ObjSpawnInfo*)
{
    return nullptr;
}

constexpr OpeningRooms::cHooks kTowerBenchHooks = {TowerBenchNone, TowerBenchCreate, nullptr, nullptr, nullptr};

// The room's own watcher rows, each with a function that does nothing.
std::vector<RoomWatcherRow> BareRows(const RoomWatcherRow* rows)
{
    std::vector<RoomWatcherRow> bare;
    for (; rows->function != nullptr; ++rows) {
        RoomWatcherRow row = *rows;
        row.function = RoomWatchOf<&cR520::NoWatch>();
        bare.push_back(row);
    }
    bare.push_back({nullptr, -1, -1, RoomTriggerRow::kEnd});
    return bare;
}

struct cTowerField {
    Hw::cHeapSystem heap;
    std::vector<std::uint8_t> pack;
    cGameObj player;
    cR520 room{};

    cTowerField()
    {
        CameraManager::Init();
        cGameProgress::Clear();
        heap.Create(4u << 20);
        SceneFlagStore::Init(&heap);
        using namespace fixtures;
        std::vector<ScaArea> areas;
        // The floor areas 40-47 along x, lamp areas 0, 1, 26, 27 and the
        // flyers' area 37; the player stands in 43 (floor 4), 0 and 37.
        for (std::uint16_t flag = 40; flag <= 47; ++flag)
            areas.push_back({flag, 0, 0, TriggerSphere(D3DXVECTOR3(10.0f * (flag - 43), 0, 0), 4.0f)});
        for (std::uint16_t flag : {0, 26})
            areas.push_back({flag, 0, 0, TriggerSphere(D3DXVECTOR3(0, 0, 0), flag == 0 ? 2.0f : 6.0f)});
        for (std::uint16_t flag : {1, 27})
            areas.push_back({flag, 0, 0, TriggerSphere(D3DXVECTOR3(200, 0, 0), 2.0f)});
        areas.push_back({37, 0, 0, TriggerSphere(D3DXVECTOR3(0, 0, 0), 50.0f)});
        RoomPackSpec spec;
        spec.room = cR520::kRoom;
        spec.others = {RoomMember(cR520::kRoom, "sca", BuildSca(areas))};
        pack = BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = cR520::kRoom;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
        SceneFlagStore::UpdateAt(D3DXVECTOR3(0, 0, 0));
        OpeningRooms::SetHooks(&kTowerBenchHooks);
        // Past the startup and the title, the floor sets on; no link fires.
        for (int f : {cR520::kStartupEvent, cR520::kInIzavelArea, cR520::kR52aRelease})
            SetProgressFlag(f);
        gPlayer = &player;
        player.SetHp(1000, 1000);
        room.roomId = cR520::kRoom;
        room.Start();
    }
    ~cTowerField()
    {
        room.Release();
        OpeningRooms::SetHooks(nullptr);
        gPlayer = nullptr;
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
        cGameProgress::Clear();
        CameraManager::Release();
    }
};

void BM_R520Update(benchmark::State& state)
{
    cTowerField field;
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.lastFloor);
    }
}
BENCHMARK(BM_R520Update);

void BM_R520TriggerAndWatcherWalk(benchmark::State& state)
{
    cTowerField field;
    const std::vector<RoomWatcherRow> before = BareRows(cR520::kBeforeChain);
    const std::vector<RoomWatcherRow> after = BareRows(cR520::kAfterChain);
    for (auto _ : state) {
        RunWatcherTable(field.room, before.data());
        benchmark::DoNotOptimize(RunTriggerTable(field.room, cR520::kTriggers));
        RunWatcherTable(field.room, after.data());
    }
}
BENCHMARK(BM_R520TriggerAndWatcherWalk);

} // namespace
