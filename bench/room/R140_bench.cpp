// Room 0x140: Start rebuilding its groups from a phase-17 record against
// the same parameter setter calls alone, and one frame of Update on the
// mountain path (every rule tested, none firing).

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR140.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"

#include <benchmark/benchmark.h>

namespace {

// Measures what a room start costs beyond its parameter setters, and what a frame costs when the
// rules are tested without firing. The field supplies the progress flags that Start reads, a
// lookup hook that finds no object, and the player. The start benchmark calls Start again and
// again on one room, while the update benchmark calls it once before timing begins.
struct cCaveField {
    cGameObj player;
    cR140 room{};

    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    cCaveField()
    {
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        for (int f : {640, 641, 642, 643, 644, 645, 647, 648, 649, 650, 655, 656, 657, 661, 662, 663, 664, 665, 666,
                      667, 668, 669})
            SetProgressFlag(f);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(-300.0f, -80.0f, -1200.0f, 1.0f);
        room.roomId = cR140::kRoom;
    }
    ~cCaveField()
    {
        // Comes first, while the player, hooks and flags are still in place. It also runs after
        // the setter benchmark, which never calls Start, so Release has to cope with a room that
        // was not started.
        room.Release();
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

void BM_R140StartPhase17(benchmark::State& state)
{
    cCaveField field;
    for (auto _ : state) {
        field.room.Start();
        benchmark::DoNotOptimize(field.room.pitchFar);
    }
}
BENCHMARK(BM_R140StartPhase17);

// The collision, display, effect and camera-area switches Start makes on
// that record, alone.
void BM_R140StartSettersAlone(benchmark::State& state)
{
    cCaveField field;
    for (auto _ : state) {
        SetRoomObjectDisplayParam(1, 2, cR140::kCaveRoom);
        SetRoomCollisionParam(1, 2, cR140::kCaveRoom);
        SetRoomCollisionParam(0, 5, cR140::kCaveRoom);
        SetRoomObjectDisplayParam(0, 50, cR140::kCaveRoom);
        SetRoomEffectParam(1, 4, cR140::kRoom);
        SetRoomEffectParam(0, 16, cR140::kRoom);
        SetRoomEffectParam(1, 15, cR140::kRoom);
        SetRoomCollisionParam(1, 60, -1);
        SetRoomObjectDisplayParam(0, 60, cR140::kShaftRoom);
        SetRoomCollisionParam(0, 3, -1);
        // Reading the count gives the loop a result that depends on the parameter store; its cost
        // is part of each timed pass.
        benchmark::DoNotOptimize(RoomObjectParams::CountUsed());
    }
}
BENCHMARK(BM_R140StartSettersAlone);

void BM_R140Update(benchmark::State& state)
{
    cCaveField field;
    field.room.Start();
    float step = 0.0f;
    for (auto _ : state) {
        // The small step gives each frame a new position instead of a constant one: x is about
        // -299.999 on the first frame and about -299 after 1000.
        field.player.Position().x = -300.0f + (step += 0.001f);
        field.room.Update();
        benchmark::DoNotOptimize(field.room.trackPitch);
    }
}
BENCHMARK(BM_R140Update);

} // namespace
