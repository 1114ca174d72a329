// Rooms 0x300 and 0x310: one frame of cR310::Update (the chain, the settle
// timer, the surface direction over its 21 areas) against the 21 area tests
// alone, and one frame of cR300::Update during the ride. Room 0x310's 21
// surface areas are loaded as scene flag areas, the player in the last of
// the order, so every test reads a real area.

#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "gimmick/HighwayManager.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/RoomContext.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR300.h"
#include "room/cR310.h"
#include "state/GameProgress.h"
#include "scene/SceneFlagStore.h"

#include <benchmark/benchmark.h>

namespace {

cObj* FindNone300(std::uint32_t, int, int)
{
    return nullptr;
}
constexpr OpeningRooms::cHooks kNoPlacements = {FindNone300, nullptr, nullptr, nullptr, nullptr};

// The 21 surface areas of room 0x310 along the x axis, 100 apart; the
// player stands in the last one of the order (area 61).
struct cSurfaceAreas310 {
    Hw::cHeapSystem heap;
    std::vector<std::uint8_t> pack;
    static constexpr float kSpacing = 100.0f;

    cSurfaceAreas310()
    {
        heap.Create(4u << 20);
        SceneFlagStore::Init(&heap);
        using namespace fixtures;
        std::vector<ScaArea> areas;
        float x = 0.0f;
        for (int area : cR310::kAreaOrder) {
            areas.push_back({static_cast<std::uint16_t>(area), 0, 0, TriggerSphere(D3DXVECTOR3(x, 0, 0), 20.0f)});
            x += kSpacing;
        }
        RoomPackSpec spec;
        spec.room = cR310::kRoom;
        spec.others = {RoomMember(cR310::kRoom, "sca", BuildSca(areas))};
        pack = BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = cR310::kRoom;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
    }
    static D3DXVECTOR4 LastArea() { return D3DXVECTOR4(kSpacing * (cR310::kAreas - 1), 0.0f, 0.0f, 1.0f); }
    ~cSurfaceAreas310()
    {
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
    }
};

struct cBenchField {
    cGameObj player;
    explicit cBenchField(std::initializer_list<int> flags)
    {
        OpeningRooms::SetHooks(&kNoPlacements);
        cGameProgress::Clear();
        for (int f : flags)
            SetProgressFlag(f);
        gPlayer = &player;
        player.timeScale = 1.0f;
        player.Position() = D3DXVECTOR4(1500.0f, 1400.0f, 2200.0f, 1.0f);
    }
    ~cBenchField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

void BM_R310Update(benchmark::State& state)
{
    cSurfaceAreas310 areas;
    cBenchField field({cR310::SCE_FLAG_STARTUP_EVENT, cR310::SCE_FLAG_DISAPPEAR_ON_FOUNTAIN});
    field.player.Position() = cSurfaceAreas310::LastArea();
    cR310 room{};
    room.roomId = cR310::kRoom;
    room.Start();
    for (auto _ : state) {
        room.Update();
        benchmark::DoNotOptimize(room.settleTimer);
    }
    room.Release();
}
BENCHMARK(BM_R310Update);

void BM_R310AreaTestsAlone(benchmark::State& state)
{
    cSurfaceAreas310 areas;
    cBenchField field({});
    field.player.Position() = cSurfaceAreas310::LastArea();
    cR310 room{};
    room.roomId = cR310::kRoom;
    for (auto _ : state) {
        int hits = 0;
        for (int area : cR310::kAreaOrder)
            hits += room.IsObjectInFlagArea(&field.player, area);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_R310AreaTestsAlone);

void BM_R300UpdateRiding(benchmark::State& state)
{
    cBenchField field({cR300::kStartupEvent, cR300::kStartEventEnd, cR300::kFirstBattleBegin, cR300::kFirstBattleEnd,
                       cR300::kCarChaseBegin, cR300::kCarChaseEnd, cR300::kRoadBattleBegin, cR300::kRoadBattleEnd,
                       cR300::kBikeRideAction, cR300::kBikeStart, cR300::kBikeHelp});
    cR300 room{};
    room.roomId = cR300::kRoom;
    room.Start();
    for (auto _ : state) {
        room.Update();
        benchmark::DoNotOptimize(room.mLastSection);
    }
    room.Release();
    HighwayManager::Reset();
}
BENCHMARK(BM_R300UpdateRiding);

} // namespace
