// One frame of room 0x320 (its 34 trigger rows and 22 watchers) on a
// record past the bonus fight (flags 1920-1953), nothing firing and no
// objects, against the 56 bare flag-pair tests the rows and watchers
// stand for.

#include "RoomRowPairs.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR320.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

namespace {

struct cChapterTenField {
    cGameObj player;
    cR320 room{};

    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    cChapterTenField()
    {
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        for (int f = cR320::SCE_FLAG_MISSION_START; f <= cR320::SCE_FLAG_R325_BONUS_TUME_END; ++f)
            SetProgressFlag(f);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(300.0f, -20.0f, 180.0f, 1.0f);
        room.roomId = cR320::kRoom;
    }
    ~cChapterTenField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

void BM_R320Update(benchmark::State& state)
{
    cChapterTenField field;
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.waterFrames);
    }
}
BENCHMARK(BM_R320Update);

void BM_R320BareFlagPairs(benchmark::State& state)
{
    cChapterTenField field;
    const auto pairs = RoomRowFlagPairs(cR320::kTriggers, cR320::kWatchers);
    for (auto _ : state)
        benchmark::DoNotOptimize(CountHeldFlagPairs(pairs));
}
BENCHMARK(BM_R320BareFlagPairs);

} // namespace
