// The scene flag store's frame over 500 areas (125 in each of four rooms,
// cylinders and prisms, a quarter holding the point) beside 500 bare
// inside tests of the same volumes. Goal: the store's frame at most 1.3x.

#include "fixtures/RoomPackWriter.h"
#include "hit/TriggerVolume.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/RoomContext.h"
#include "scene/SceneFlagStore.h"
#include "scene/StageRoomState.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One room for each slot of the store; with four slots, 4 * 125 gives the 500 areas.
constexpr int kRooms = SceneFlagStore::kSlots;
constexpr int kAreasPerRoom = 125;

// Loads the store for both benchmarks, so they test identical volumes. A failed heap leaves ready
// false, and the benchmarks then skip.
struct cFlagWorld {
    Hw::cHeapSystem heap;
    // Keeps the built packs alive as long as the world, since each room's cDatPack is given a
    // pointer into them.
    std::vector<fixtures::Bytes> packs;
    bool ready = false;
    cFlagWorld()
    {
        if (heap.Create(8u << 20) != 1)
            return;
        SceneFlagStore::Init(&heap);
        for (int r = 0; r < kRooms; ++r) {
            std::vector<fixtures::ScaArea> areas;
            for (int i = 0; i < kAreasPerRoom; ++i) {
                // Every fourth area sits on the origin and the others stand clear of it: area 1
                // has x = 11, so its box runs from 9 to 13. Areas 0, 4 up to 124 make 32 holders
                // in each room, 128 in all. Their indices are even, so each holder is a cylinder
                // and each prism is a miss.
                const float x = static_cast<float>(i % 4 == 0 ? 0 : 10 + i);
                const D3DXVECTOR2 box[4] = {{x - 2, -2}, {x + 2, -2}, {x + 2, 2}, {x - 2, 2}};
                areas.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i % 8), 0,
                                 i % 2 == 0 ? fixtures::TriggerCylinder(D3DXVECTOR3(x, 0, 0), 3, -5, 5)
                                            : fixtures::TriggerPrism(box, -5, 5)});
            }
            fixtures::RoomPackSpec spec;
            // Room ids run upwards from 0x101; the check below and the bare benchmark count on the
            // same numbering.
            spec.room = 0x101 + r;
            spec.others = {fixtures::RoomMember(spec.room, "sca", fixtures::BuildSca(areas))};
            packs.push_back(fixtures::BuildRoomPack(spec));
            cRoomContext room;
            room.roomId = spec.room;
            room.pack = cDatPack(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
            SceneFlagStore::LoadRoom(room);
        }
        StageRoomState::SetFollowPoint(D3DXVECTOR3(0, 0, 0));
        int count = 0;
        // Only the last room is checked: its area list must exist and have its full 125 entries.
        ready = SceneFlagStore::RoomAreas(0x101 + kRooms - 1, &count) != nullptr && count == kAreasPerRoom;
    }
    // The store lets go of its rooms before the heap it was initialised with is destroyed.
    ~cFlagWorld()
    {
        StageRoomState::ClearFollowPoint();
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
    }
};

void BM_SceneFlagStoreUpdate500(benchmark::State& state)
{
    cFlagWorld world;
    if (!world.ready) {
        state.SkipWithError("areas not loaded");
        return;
    }
    // The follow point never moves, so every update tests the same point against the same areas.
    for (auto _ : state)
        SceneFlagStore::Update();
    benchmark::DoNotOptimize(SceneFlagStore::Test(0, SceneFlagStore::kInside, 0x101));
}
BENCHMARK(BM_SceneFlagStoreUpdate500);

void BM_BareContainsPoint500(benchmark::State& state)
{
    cFlagWorld world;
    if (!world.ready) {
        state.SkipWithError("areas not loaded");
        return;
    }
    // Pointers are gathered before the timing, leaving only the inside tests in the loop. They
    // point into the store's own areas and stay usable while world lives.
    std::vector<const cSceneFlagArea*> areas;
    for (int r = 0; r < kRooms; ++r) {
        int count = 0;
        const cSceneFlagArea* a = SceneFlagStore::RoomAreas(0x101 + r, &count);
        for (int i = 0; i < count; ++i)
            areas.push_back(&a[i]);
    }
    // The same point as the follow point set in cFlagWorld, so both benchmarks get the same hits
    // and misses.
    const D3DXVECTOR3 p(0, 0, 0);
    for (auto _ : state) {
        int inside = 0;
        for (const cSceneFlagArea* a : areas)
            inside += TriggerVolume::ContainsPoint(a->volume, a->volumeSize, p);
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_BareContainsPoint500);

} // namespace
