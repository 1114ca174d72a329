// One frame of room 0x120 on a phase-5 record (its chain, the crowd of 13
// lanes, the camera rules) against 60 bare flag-pair tests; one frame of
// room 0x130 with both lava-ball spawners and the hazard rule.

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR120.h"
#include "room/cR130.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

namespace {

struct cChapterField {
    cGameObj player;

    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static constexpr OpeningRooms::cHooks kHooks = {Find, nullptr, nullptr, nullptr, nullptr};

    explicit cChapterField(std::initializer_list<int> flags)
    {
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        for (int f : flags)
            SetProgressFlag(f);
        gPlayer = &player;
        player.SetHp(100, 100);
        player.Position() = D3DXVECTOR4(-229.7f, -40.0f, -167.3f, 1.0f);
        player.centre = player.Position();
    }
    ~cChapterField()
    {
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

// Groups 0-4 of a scene started at phase 5.
constexpr std::initializer_list<int> kPhase5 = {384, 385, 438, 440, 441, 442, 390, 391, 392, 395, 435, 445, 446, 447,
                                                443, 393, 444, 396, 448, 398, 399, 436, 449, 400, 401, 403, 405, 404,
                                                437, 451, 450, 453, 455, 406};

void BM_R120Update(benchmark::State& state)
{
    cChapterField field(kPhase5);
    cR120 room{};
    room.roomId = cR120::kRoom;
    room.restartMarker = cR120::kDefaultMarker;
    room.crowd.Init(cR120::kCrowdRow);
    room.SetCrowd(1);
    for (auto _ : state) {
        room.Update();
        benchmark::DoNotOptimize(room.restartMarker);
    }
    room.crowd.Release();
}
BENCHMARK(BM_R120Update);

void BM_R120BareWork(benchmark::State& state)
{
    cChapterField field(kPhase5);
    for (auto _ : state) {
        int both = 0;
        for (int i = 0; i < 60; ++i)
            both += IsProgressFlagSet(384 + i) != 0 && IsProgressFlagSet(385 + i) == 0 ? 1 : 0;
        benchmark::DoNotOptimize(both);
    }
}
BENCHMARK(BM_R120BareWork);

void BM_R130Update(benchmark::State& state)
{
    // Past the bazaar with the lava balls running; the player 300 from both
    // spawners, so they count down and test the range every frame.
    cChapterField field({513, 514, 515, 516, 548, 522, 524});
    field.player.Position() = field.player.centre = D3DXVECTOR4(0.0f, -40.0f, 0.0f, 1.0f);
    cR130 room{};
    room.roomId = cR130::kRoom;
    room.spawners[0] = {D3DXVECTOR4(-274.0f, -40.0f, -393.0f, 1.0f), 0.17453292f, 0.0f};
    room.spawners[1] = {D3DXVECTOR4(-374.0f, -40.0f, -491.0f, 1.0f), 0.08726646f, 0.0f};
    for (auto _ : state) {
        room.Update();
        benchmark::DoNotOptimize(room.hazardCountdown);
    }
}
BENCHMARK(BM_R130Update);

} // namespace
