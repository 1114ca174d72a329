// The placement registry's two passes over 1,024 entries in mixed states
// (idle far away, ready and held, live near the player, excluded), with 60
// request points, beside a plain walk that touches each entry once. Goal:
// each pass at most 0.1 ms. The load pass is measured with the request
// points unchanged and with one point moved before every pass (every
// entry then tests all 60 points again).

#include "file/cDatPack.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "obj/ObiFile.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjTestSupport.h"
#include "obj/Player.h"
#include "obj/objset/ObjSetStage.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Measures the frame pass and the load pass of the placement registry on a generated room. Each
// benchmark builds its own cBenchWorld, which starts the object manager and the registry, creates
// a player, loads 1,024 records, adds the request points and runs four frames before timing
// starts. The registry and the player pointer are global, so two worlds must not exist at once.
// Labels report how the entries are spread over the states.
constexpr int kPlainIds = 63;
// Records use the 63 ids from the probe base on, and the player takes the next one, so no record
// shares its id.
constexpr std::uint32_t kPlayerId = objtest::kProbeBase + kPlainIds;
constexpr int kEntries = 1024;
constexpr int kPoints = 60;

struct cBenchWorld {
    // Declared first and so destroyed last: the load areas and the registry are set up on this
    // member's heap.
    objtest::cManagerEnv manager;
    objsetstage::cLoadAreas stage;
    std::vector<std::uint8_t> pack;
    bool ready = false;

    cBenchWorld()
    {
        cGameProgress::Clear();
        // Set before the room is loaded, since a quarter of the records carry a difficulty rule.
        gGameProgress.difficulty = 2;
        if (!manager.ready || !stage.Create(64u << 10, &manager.heap) || ObjSetStart(&manager.heap) != 1)
            return;
        ObjSpawnInfo s;
        s.Init();
        gPlayer = static_cast<cGameObj*>(ObjManager::Create(kPlayerId, &s, -1));
        if (gPlayer == nullptr)
            return;

        // A quarter each: live near the player, ready but held, idle far
        // away, and excluded by a difficulty rule; some with parents.
        std::vector<fixtures::ObiRecordSpec> records;
        for (int i = 0; i < kEntries; ++i) {
            fixtures::ObiRecordSpec r;
            r.id = objtest::kProbeBase + static_cast<std::uint32_t>(i % kPlainIds);
            r.number = i;
            const float angle = static_cast<float>(i) * 0.37f;
            // Record 6 lies 2,006 units from the origin, while record 57 lies at 5 + 7 = 12. The
            // near records stay within 54, inside the range of 60 that two thirds of the records
            // get.
            const float radius = i % 4 == 2 ? 2000.0f + static_cast<float>(i) : 5.0f + static_cast<float>(i % 50);
            r.position[0] = radius * std::cos(angle);
            r.position[2] = radius * std::sin(angle);
            r.range = i % 3 == 0 ? 0 : 60;
            if (i % 4 == 1)
                r.flags |= ObiFile::kRecordHeld;
            if (i % 4 == 3) {
                r.flags |= ObiFile::kRecordDifficultyRule;
                r.difficultyRule = 0;
            }
            // Link ids run from 1 to 200 and then repeat, which keeps them within a byte and off
            // 0.
            r.linkId = static_cast<std::uint8_t>(i % 200 + 1);
            if (i % 16 == 4)
                r.parentLinkId = static_cast<std::uint8_t>(i % 200);
            records.push_back(r);
        }
        // The pack is a member because cDatPack is built on a pointer to its bytes, which thus
        // last as long as the world.
        pack = fixtures::BuildRoomPack({objsetstage::gAreaRoom, fixtures::BuildObi(records), {}});
        ObjSetLoadRoom(objsetstage::gAreaRoom, &stage.areas[kAreaCommonRoom0],
                       cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
        for (int i = 0; i < kPoints; ++i)
            ObjSetAddRequestXyz(3000.0f + static_cast<float>(i) * 40.0f, 0, 0, 1, i);
        ObjSetBeginEntry();
        ObjSetEndEntry();
        // Registry update, loads and object frame run in this order four times, so the timed
        // passes meet entries that have already left their starting state.
        for (int f = 0; f < 4; ++f) {
            ObjSetUpdate();
            ObjSetUpdateLoads();
            ObjManager::UpdateFrame();
        }
        // A room that loaded only partly would make the passes look cheaper, so another count
        // leaves the world not ready.
        ready = ObjSetManager::Get().usedCount == kEntries;
    }
    ~cBenchWorld()
    {
        // Runs before the members are destroyed, while the registry's heap still exists.
        ObjSetShutdown();
        gPlayer = nullptr;
    }

    std::string Label() const
    {
        int states[4] = {};
        // The mask keeps the index within the four counters.
        ObjSetManager::ForEachEntry([&](ObjSetEntry& e) { ++states[e.state & 3]; });
        return "idle " + std::to_string(states[0]) + ", loading " + std::to_string(states[1]) + ", ready " +
               std::to_string(states[2]) + ", live " + std::to_string(states[3]);
    }
};

void BM_FramePass(benchmark::State& state)
{
    cBenchWorld w;
    if (!w.ready) {
        state.SkipWithError("world not ready");
        return;
    }
    for (auto _ : state)
        ObjSetUpdate();
    state.SetLabel(w.Label());
}
BENCHMARK(BM_FramePass)->Unit(benchmark::kMicrosecond);

void BM_LoadPass(benchmark::State& state)
{
    cBenchWorld w;
    if (!w.ready) {
        state.SkipWithError("world not ready");
        return;
    }
    for (auto _ : state)
        ObjSetUpdateLoads();
    state.SetLabel(w.Label());
}
BENCHMARK(BM_LoadPass)->Unit(benchmark::kMicrosecond);

void BM_LoadPassPointsMoved(benchmark::State& state)
{
    cBenchWorld w;
    if (!w.ready) {
        state.SkipWithError("world not ready");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Request 0 is cancelled and added again with the timer stopped, so the load pass alone is
        // measured. It returns at x 3,000, where the constructor put it, so the points tested are
        // the same as in BM_LoadPass.
        ObjSetCancelRequests(1, 0);
        ObjSetAddRequestXyz(3000.0f, 0, 0, 1, 0);
        state.ResumeTiming();
        ObjSetUpdateLoads();
    }
    state.SetLabel(w.Label());
}
BENCHMARK(BM_LoadPassPointsMoved)->Unit(benchmark::kMicrosecond);

void BM_PlainWalk(benchmark::State& state)
{
    cBenchWorld w;
    if (!w.ready) {
        state.SkipWithError("world not ready");
        return;
    }
    for (auto _ : state) {
        float sum = 0.0f;
        ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
            sum += e.position.x;
            // Flipping a bit makes the walk write to each entry as well as read it; a second walk
            // restores the flag.
            e.frameFlags ^= 0x80000000u;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMicrosecond);

} // namespace
