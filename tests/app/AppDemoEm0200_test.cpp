// em0200's demo set in-process (room 0x191, its set alone: the boss 40
// units from the player), from a fixed seed on five "MoveJob" workers and
// again on one: every frame the boss, its arms, core, weak points, overlays
// and platforms (id, action, step, parameter, hit points, place to a
// hundredth) and the player's vitality fold into one hash, the same on
// both, and the lines they log are the same on both. The boss is made with
// its parts, idles, chooses its attacks and lays its platforms; in its
// tear-off run it struggles for its A arm and loses it.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0200.h"
#include "enemy/em0200.h"
#include "enemy/em0200/em0200Overlays.h"
#include "obj/ObjManager.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kArenaSeed = 0x0200;
constexpr int kArenaFrames = 3000;
constexpr std::uint32_t kTraced[] = {em0200::kId, em0200Arm::kIdA, em0200Arm::kIdB, em0204::kId, em020c::kId,
                                     em0205::kId,  em0208::kId,     0x50241u,         0x50242u,    0x50243u};

struct cArenaTrace {
    std::vector<std::string> entries; // the logged lines, sorted
    cFrameHash frameHash;

    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 8>> rows;
        for (const std::uint32_t id : kTraced)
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

struct AppDemoEm0200 : AppDemoSetRun {};

TEST_F(AppDemoEm0200, TheTwoArmedBossPlaysAlikeOnFiveWorkersAndOnOne)
{
    cArenaTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0200SettingsName, [&](int run) {
        cArenaTrace& t = run == 0 ? five : one;
        Play(kArenaSeed, kArenaFrames, "em0200", t.entries, [&t] { t.FoldFrame(); });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("hp 160000 weak points [57] parts 4 platform [01]"), 1) << "made with both arms, core and em0205";
    EXPECT_GE(has("action 0"), 1) << "the idle";
    EXPECT_GE(has("chose action ([2-9]|1[0-9]|20)"), 1) << "an attack chosen";
    EXPECT_GE(has("platform 5024[123] laid"), 1) << "a platform laid";
    EXPECT_EQ(five.entries, one.entries);
    EXPECT_EQ(five.frameHash.value, one.frameHash.value);
}

// The tear-off run: the boss put into its first struggle as it stands loses
// its A arm after the mash, alike on five workers and on one.
constexpr int kTearOffFrames = 600;

TEST_F(AppDemoEm0200, TheTearOffStrugglePlaysAlikeOnFiveWorkersAndOnOne)
{
    cArenaTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0200TearOffSettingsName, [&](int run) {
        cArenaTrace& t = run == 0 ? five : one;
        Play(kArenaSeed, kTearOffFrames, "em0200", t.entries, [&t] { t.FoldFrame(); });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("action 51"), 1) << "the struggle started";
    EXPECT_EQ(has("tear-off A score [0-9]+\\.[0-9] damage [0-9]+"), 1) << "the mash's damage";
    EXPECT_EQ(has("arm A torn off"), 1);
    EXPECT_EQ(five.entries, one.entries);
    EXPECT_EQ(five.frameHash.value, one.frameHash.value);
}

} // namespace
