// One frame of room 0x110 on a phase-6 record (its rules in order, three
// crowds of 16 slots) against 74 bare flag tests and 48 slot reads.

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR110.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

namespace {

// Compares a full room update with the flag lookups and slot reads it is built on. The field
// prepares the global progress flags, hooks and gPlayer together with the room's own crowds, and
// both benchmarks use the same setup. Its destructor resets those three globals, so the next
// benchmark in the process starts without them.
struct cStationField {
    cGameObj player;
    cR110 room{};

    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    cStationField()
    {
        OpeningRooms::SetHooks(&kHooks);
        // Must come before the loop below, since the flags are global and a leftover one would
        // change which rules run.
        cGameProgress::Clear();
        // Groups 0-5 of a scene started at phase 6.
        for (int f : {257, 260, 264, 265, 268, 269, 270, 271, 272, 273, 274, 302, 275, 276, 277, 278, 303, 300})
            SetProgressFlag(f);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(-13.0f, -3.75f, 19.4f, 1.0f);
        room.roomId = cR110::kRoom;
        for (int i = 0; i < cR110::kCrowds; ++i)
            room.crowds[i].Init(i);
        room.lastHelp = -1;
        cR110::statics.crowd13Spawned = 1;
    }
    ~cStationField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

void BM_R110Update(benchmark::State& state)
{
    cStationField field;
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.hillFrames);
    }
}
BENCHMARK(BM_R110Update);

void BM_R110BareWork(benchmark::State& state)
{
    cStationField field;
    for (auto _ : state) {
        int set = 0;
        // The index wraps after 54 flags, so 257 to 310 are each read once and the last 20 tests
        // read 257 to 276 again.
        for (int i = 0; i < 74; ++i)
            set += IsProgressFlagSet(257 + (i % 54));
        int live = 0;
        for (const RoomCrowd& c : field.room.crowds)
            for (int s = 0; s < 16; ++s)
                live += c.slots[s].object.Get() != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(set);
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_R110BareWork);

} // namespace
