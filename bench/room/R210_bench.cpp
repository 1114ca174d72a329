// One frame of room 0x210 (its 32 trigger rows and 28 watchers) on a
// phase-10 record, nothing firing and no objects, against the 60 bare
// flag-pair tests the rows and watchers stand for.

#include "RoomRowPairs.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR210.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

namespace {

struct cChapterFiveField {
    cGameObj player;
    cR210 room{};

    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    cChapterFiveField()
    {
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        // What a chapter started at phase 10 presets: groups 0-9.
        for (int f = cR210::SCE_FLAG_MISSION_START; f <= cR210::SCE_FLAG_R213_ARCH_FIGHT_BEGIN; ++f)
            SetProgressFlag(f);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(-500.0f, 0.0f, -600.0f, 1.0f);
        room.roomId = cR210::kRoom;
    }
    ~cChapterFiveField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

void BM_R210Update(benchmark::State& state)
{
    cChapterFiveField field;
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.soundAreaCounter);
    }
}
BENCHMARK(BM_R210Update);

void BM_R210BareFlagPairs(benchmark::State& state)
{
    cChapterFiveField field;
    const auto pairs = RoomRowFlagPairs(cR210::kTriggers, cR210::kWatchers);
    for (auto _ : state)
        benchmark::DoNotOptimize(CountHeldFlagPairs(pairs));
}
BENCHMARK(BM_R210BareFlagPairs);

} // namespace
