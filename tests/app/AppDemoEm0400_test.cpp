// em0400's demo set in-process (room 0x191, its set alone: the boss 60
// units from the player), from a fixed seed on five "MoveJob" workers and
// again on one: every frame the boss and its pods and head pieces (id,
// action, step, parameter, hit points, place to a hundredth) and the
// player's vitality fold into one hash, the same on both, and the lines
// they log are the same on both. The boss waits, decides, dives (29),
// chases (31), lunges (33) and comes up again (30).

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0400.h"
#include "enemy/em0400.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kSeaSeed = 0x0400;
constexpr int kSeaFrames = 2000;

struct cSeaTrace {
    std::vector<std::string> entries; // the logged lines, sorted
    cFrameHash frameHash;

    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 8>> rows;
        for (const std::uint32_t id : {em0400::kId, em0404::kId, em0402::kId, em0403::kId, em0406::kId})
            for (int n = 0;; ++n) {
                cObj* o = ObjManager::FindByIdIndex(id, n);
                if (o == nullptr)
                    break;
                if ((o->flags.load() & cObj::kFlagGameObj) == 0)
                    continue;
                auto* g = static_cast<cGameObj*>(o);
                const D3DXVECTOR4& p = g->Position();
                rows.push_back({std::int64_t(id), std::int64_t(g->action), std::int64_t(g->step),
                                std::int64_t(g->parameter), std::int64_t(g->hp),
                                std::int64_t(std::lround(p.x * 100.0f)), std::int64_t(std::lround(p.y * 100.0f)),
                                std::int64_t(std::lround(p.z * 100.0f))});
            }
        frameHash.FoldRows(std::move(rows));
        if (const pl0000* player = MainPlayer())
            frameHash.Fold(player->vitality);
    }
};

struct AppDemoEm0400 : AppDemoSetRun {};

TEST_F(AppDemoEm0400, TheBurrowingBossPlaysAlikeOnFiveWorkersAndOnOne)
{
    cSeaTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0400SettingsName, [&](int run) {
        cSeaTrace& t = run == 0 ? five : one;
        Play(kSeaSeed, kSeaFrames, "em0400", t.entries, [&t] { t.FoldFrame(); });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("action 0"), 1) << "the wait";
    EXPECT_EQ(has("action 29"), 1) << "the dive";
    EXPECT_EQ(has("action 30"), 1) << "the emergence";
    EXPECT_EQ(has("action 31"), 1) << "the chase";
    EXPECT_EQ(has("action 33"), 1) << "the lunge";
    EXPECT_EQ(five.entries, one.entries);
    EXPECT_EQ(five.frameHash.value, one.frameHash.value);
}

} // namespace
