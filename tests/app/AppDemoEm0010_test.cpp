// The drones' demo set in-process (room 0x191, set 5 alone: two drones and
// the leader with its ring), from a fixed seed on five "MoveJob" workers and
// again on one: every frame the drones (variant, action, step, hit points,
// place to a hundredth) fold into one hash, the same on both; the first
// entries of their actions they log are the same on both.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0010.h"
#include "enemy/em0010.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kSeed = 0xd12e;
// Past the leader's first volley (some 170 frames in).
constexpr int kFrames = 360;

struct cDroneTrace {
    std::vector<std::string> entries; // the first-entry lines, sorted
    cFrameHash frameHash;
    int mostDrones = 0;

    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 7>> drones;
        for (std::uint32_t id = em0010::kFirstId; id <= em0010::kLeaderId; ++id)
            for (int n = 0;; ++n) {
                em0010* e = AsEm0010(ObjManager::FindByIdIndex(id, n));
                if (e == nullptr)
                    break;
                const D3DXVECTOR4& p = e->Position();
                drones.push_back({std::int64_t(e->variant), std::int64_t(e->action), std::int64_t(e->step),
                                  std::int64_t(e->hp), std::int64_t(std::lround(p.x * 100.0f)),
                                  std::int64_t(std::lround(p.y * 100.0f)), std::int64_t(std::lround(p.z * 100.0f))});
            }
        mostDrones = std::max(mostDrones, static_cast<int>(drones.size()));
        frameHash.FoldRows(std::move(drones));
    }
};

struct AppDemoEm0010 : AppDemoSetRun {
    void Play(cDroneTrace& trace)
    {
        AppDemoSetRun::Play(kSeed, kFrames, "em0010", trace.entries, [&trace] { trace.FoldFrame(); });
    }
};

TEST_F(AppDemoEm0010, TheDronesSetPlaysAlikeOnFiveWorkersAndOnOne)
{
    cDroneTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0010SettingsName, [&](int run) { Play(run == 0 ? five : one); });
    ASSERT_FALSE(HasFatalFailure());
    // The leader, its seven followers and the two drones.
    EXPECT_EQ(five.mostDrones, 10);
    const auto has = [&](const char* line) {
        return std::count(five.entries.begin(), five.entries.end(), std::string(line));
    };
    EXPECT_EQ(has("variant 3 hp 1500 followers 7"), 1);
    EXPECT_GE(has("action 49") + has("action 50"), 1) << "the leader's volley";
    ExpectAlike(five, one);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash.value));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash.value));
}

} // namespace
