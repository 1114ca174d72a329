// Room 0x200 on a phase-9 record (groups 0-8 preset), no objects: one
// frame of Update (the pack rules and every per-frame rule) against the
// flag tests and parameter setter calls of that frame alone, and Start's
// rebuild from the flags against its setter calls alone.

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/cR200.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"

#include <benchmark/benchmark.h>

namespace {

// Splits the cost of a room's frame and of its start into the rules themselves and the flag tests
// and setters they lead to. The field prepares the progress record, the player and hooks that
// neither find nor create an object. Each room call is paired with a benchmark that replays a
// fixed list of calls by hand. Those lists do not follow the room code by themselves, so a change
// to its setters has to be repeated in them for the comparison to hold.
struct cTowerField {
    cGameObj player;
    cR200 room{};

    static cObj* Find(std::uint32_t, int, int) { return nullptr; }
    static cObj* Create(std::uint32_t, const ObjSpawnInfo*) { return nullptr; }
    static constexpr OpeningRooms::cHooks kHooks = {Find, Create, nullptr, nullptr, nullptr};

    cTowerField()
    {
        OpeningRooms::SetHooks(&kHooks);
        cGameProgress::Clear();
        // Sets the range with both ends included, apart from six flags that stay clear. The loop
        // goes by number, so a flag added between the two ends would be set as well unless it is
        // excluded here.
        for (int f = cR200::SCE_FLAG_ROOM_START_EXEC; f <= cR200::SCE_FLAG_CEILING_BATTLE_READY; ++f)
            if (f != cR200::SCE_FLAG_CEILING_SWITCH_EXEC && f != cR200::SCE_FLAG_CEILING_SWITCH_END &&
                f != cR200::SCE_FLAG_CEILING_CHECK_STATUE && f != cR200::kPassageLatchA &&
                f != cR200::kPassageLatchB && f != cR200::kDescentSoundLatch)
                SetProgressFlag(f);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(-282.0f, 203.0f, -166.5f, 1.0f);
        room.roomId = cR200::kRoom;
    }
    ~cTowerField()
    {
        // Runs before the globals are taken down, so the room is released while its player, hooks
        // and flags are still there.
        room.Release();
        gPlayer = nullptr;
        OpeningRooms::SetHooks(nullptr);
        cGameProgress::Clear();
    }
};

// The flags the rules of a phase-9 frame test, each once.
int TowerFlagTests()
{
    int n = 0;
    // Two separate inclusive ranges are read. The sum has no meaning of its own; returning it lets
    // the caller keep the lookups from being optimised away.
    for (int f = cR200::SCE_FLAG_ROOM_START_EXEC; f <= cR200::SCE_FLAG_SPIRAL_SNAKE_READY; ++f)
        n += IsProgressFlagSet(f);
    for (int f = cR200::SCE_FLAG_ENTRANCE_DOOR_OPEN; f <= cR200::SCE_FLAG_CEILING_TOWER_EXIT; ++f)
        n += IsProgressFlagSet(f);
    return n;
}

// The parameter setters a phase-9 frame calls.
void TowerFrameSetters()
{
    SetRoomCollisionParam(0, 40, -1);
    SetRoomObjectDisplayParam(0, 40, cR200::kBridgeRoom);
    SetRoomCollisionParam(0, 41, -1);
    SetRoomObjectDisplayParam(0, 41, cR200::kBridgeRoom);
    SetRoomFilterAll(0, cR200::kClawRoom);
    for (int room : {cR200::kEntranceRoom, cR200::kCeilingRoom, cR200::kBridgeRoom}) {
        // The entrance room gets 1 and the other two rooms get 0, for both filter setters.
        SetRoomFilterAll(room == cR200::kEntranceRoom ? 1 : 0, room);
        SetRoomFilterAll2(room == cR200::kEntranceRoom ? 1 : 0, room);
    }
    SetRoomFilterAll2(0, cR200::kClawRoom);
    SetRoomObjectDisplayParam(1, 77, cR200::kEntranceRoom);
    SetRoomFlagAll(0, cR200::kBridgeRoom);
    SetRoomCollisionAll(1, cR200::kCeilingRoom);
    for (int e : {0, 1, 3, 4, 20, 21})
        SetRoomEffectParam(0, e, -1);
    SetRoomEffectParam(1, 0, cR200::kEntranceRoom);
}

void BM_R200Update(benchmark::State& state)
{
    // Start is not called here, so the first frame works on a zeroed room with just its id set;
    // later frames continue from the state the earlier ones left.
    cTowerField field;
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.room.mLookState);
    }
}
BENCHMARK(BM_R200Update);

void BM_R200UpdateTestsAndSetters(benchmark::State& state)
{
    cTowerField field;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TowerFlagTests());
        TowerFrameSetters();
    }
}
BENCHMARK(BM_R200UpdateTestsAndSetters);

// Start's setters on a phase-9 record.
void TowerStartSetters()
{
    // The two entries get opposite values: 16 is given 1 and 17 is given 0. Display is set for the
    // claw room, but collision for the main room.
    for (int g : {16, 17}) {
        SetRoomObjectDisplayParam(g == 16 ? 1 : 0, g, cR200::kClawRoom);
        SetRoomCollisionParam(g == 16 ? 1 : 0, g, cR200::kRoom);
    }
    SetRoomCollisionParam(1, 26, cR200::kEntranceRoom);
    SetRoomObjectDisplayParam(0, 1, cR200::kRoom);
    SetRoomObjectDisplayParam(0, 15, cR200::kClawRoom);
    for (int e : {0, 1, 2})
        SetRoomEffectParam(1, e, cR200::kEntranceRoom);
    SetRoomObjectDisplayParam(1, 30, cR200::kCeilingRoom);
    SetRoomCollisionParam(1, 30, cR200::kCeilingRoom);
    // The frame setters pass 0 for this same effect, so the two lists are not interchangeable.
    SetRoomEffectParam(1, 21, -1);
}

void BM_R200Start(benchmark::State& state)
{
    cTowerField field;
    for (auto _ : state) {
        // Start is repeated on the same room without a Release in between, so passes after the
        // first rebuild over an already started room.
        field.room.Start();
        benchmark::DoNotOptimize(field.room.mEnvMode);
    }
}
BENCHMARK(BM_R200Start);

void BM_R200StartSetters(benchmark::State& state)
{
    cTowerField field;
    for (auto _ : state) {
        // The same flag tests as in the frame comparison are used here, so the two setter
        // benchmarks differ just in their setter lists.
        benchmark::DoNotOptimize(TowerFlagTests());
        TowerStartSetters();
    }
}
BENCHMARK(BM_R200StartSetters);

} // namespace
