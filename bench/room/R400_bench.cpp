// One frame of room 0x400 on the deck with all 20 hazard slots active and
// the four attack volumes set, against the same frame with every slot free
// and no hazard placement near.

#include "camera/CameraManager.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/Player.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "room/cR400.h"
#include "state/GameProgress.h"
#include "scene/SceneFlagStore.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times room.Update() on one prepared room, with the hazard slots either filled or left as
// ResetHazards leaves them. cDeckField brings up the camera, progress flags, heap, scene flags and
// placement hooks, then fills the room. Its destructor undoes all of this, because much of the
// state is global. Both benchmarks build the field once, outside the timed loop, so room state
// carries from one iteration to the next.
struct cDeckField {
    Hw::cHeapSystem heap;
    std::vector<std::uint8_t> pack;
    cGameObj player;
    cGameObj hazards[cR400::kHazardSlots];
    cR400 room{};

    static int Position(D3DXVECTOR4*, std::uint32_t, int) { return 0; }
    static cObj* Create(std::uint32_t, int, std::uint32_t) { return nullptr; }
    static cObj* Find(std::uint32_t, int) { return nullptr; }
    static constexpr cR400::cPlacementHooks kHooks = {Position, Create, Find};

    explicit cDeckField(bool hazardsOn)
    {
        CameraManager::Init();
        cGameProgress::Clear();
        heap.Create(4u << 20);
        SceneFlagStore::Init(&heap);
        using namespace fixtures;
        RoomPackSpec spec;
        spec.room = cR400::kRoom;
        spec.others = {RoomMember(cR400::kRoom, "sca",
                                  BuildSca({{20, 20, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 50, -10, 10)}}))};
        pack = BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = cR400::kRoom;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
        SceneFlagStore::UpdateAt(D3DXVECTOR3(0, 0, 0));
        cR400::SetPlacementHooks(&kHooks);
        // Past the hold fight: no trigger row holds on the deck.
        for (int f : {2049, 2057, 2058, 2060, 2062})
            SetProgressFlag(f);
        gPlayer = &player;
        player.SetHp(100, 100);
        // The reset must come before the slots are filled, or it would undo them.
        room.ResetHazards();
        for (int i = 0; hazardsOn && i < cR400::kHazardSlots; ++i) {
            cR400::cHazardSlot& s = room.hazards[i];
            hazards[i].objId = i < 10 ? cR400::kEt007a : cR400::kEt007b;
            s.object.Set(&hazards[i]);
            s.active = 1;
            // A float near 1.0e9 moves in steps of 64, so taking a few units off it at a time
            // leaves it unchanged.
            s.countdown = 1.0e9f;
            // Entries restart for the second object id: slot 13 is entry 3 of kEt007b.
            s.entry = i % 10;
            s.id = hazards[i].objId;
            // Index 3 is skipped: slot 2 gets 2, slot 3 gets 4 and slot 19 gets 20.
            s.index = i < 3 ? i : i + 1;
            s.position = D3DXVECTOR4(static_cast<float>(i), 0, 0, 1);
        }
        // The volumes are set whether or not hazardsOn is true, so the two timings differ only by
        // the slots. Their y offsets are 0, 2, 4 and 6.
        for (int i = 0; i < 4; ++i) {
            room.attack[i].SetTypePower(378, 100, 0.0f);
            room.attack[i].SetSphereDirOnBone(3, &hazards[0].hitOwner, 0, D3DXVECTOR4(0, 2.0f * i, 0, 1), 2.0f,
                                              D3DXVECTOR4(0, 1, 0, 0));
        }
        room.cameraMode = 0;
    }
    ~cDeckField()
    {
        // The slots refer to the hazards array, so they let go before the members are destroyed.
        // Slots that were never filled are cleared too.
        for (cR400::cHazardSlot& s : room.hazards)
            s.object.Set(nullptr);
        cR400::SetPlacementHooks(nullptr);
        gPlayer = nullptr;
        // The store was given this heap in Init, so it releases before the heap is destroyed.
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
        cGameProgress::Clear();
        CameraManager::Release();
    }
};

void BM_R400UpdateHazardsOn(benchmark::State& state)
{
    cDeckField field(true);
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.sinceHazard);
    }
}
BENCHMARK(BM_R400UpdateHazardsOn);

void BM_R400UpdateHazardsOff(benchmark::State& state)
{
    cDeckField field(false);
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.sinceHazard);
    }
}
BENCHMARK(BM_R400UpdateHazardsOff);

} // namespace
