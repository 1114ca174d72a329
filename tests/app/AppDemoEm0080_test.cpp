// The rival's demo set in-process (room 0x191, set 11 alone: one em0080
// that walks up to the player, dodges and strikes, is worn down by the
// settings' hit and ends in the player's paired finisher), from a fixed
// seed on five "MoveJob" workers and again on one: every frame each em0080
// (action, step, parameter, hit points, weapon set, place to a hundredth)
// and the player's vitality fold into one hash, the same on both; the
// first entries of their actions they log are the same on both.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0080.h"
#include "enemy/em0080.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kRivalSeed = 0x80e8;
// Past the approach, the first strings and their blows on the player, the
// settings' wearing hit, the player's blow, the finisher and the death.
constexpr int kRivalFrames = 900;

struct cRivalTrace {
    std::vector<std::string> entries; // the first-entry lines, sorted
    cFrameHash frameHash;
    int mostRivals = 0;
    int firstVitality = -1;
    int playerHurt = 0;

    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 8>> rivals;
        for (int n = 0;; ++n) {
            em0080* e = AsEm0080(ObjManager::FindByIdIndex(em0080::kId, n));
            if (e == nullptr)
                break;
            const D3DXVECTOR4& p = e->Position();
            rivals.push_back({std::int64_t(e->action), std::int64_t(e->step), std::int64_t(e->parameter),
                              std::int64_t(e->hp), std::int64_t(e->weaponSet), std::int64_t(std::lround(p.x * 100.0f)),
                              std::int64_t(std::lround(p.y * 100.0f)), std::int64_t(std::lround(p.z * 100.0f))});
        }
        mostRivals = std::max(mostRivals, static_cast<int>(rivals.size()));
        frameHash.FoldRows(std::move(rivals));
        if (const pl0000* player = MainPlayer()) {
            frameHash.Fold(player->vitality);
            if (firstVitality < 0)
                firstVitality = player->vitality;
            playerHurt = std::max(playerHurt, firstVitality - player->vitality);
        }
    }
};

struct AppDemoEm0080 : AppDemoSetRun {
    void Play(cRivalTrace& trace)
    {
        AppDemoSetRun::Play(kRivalSeed, kRivalFrames, "em0080", trace.entries, [&trace] { trace.FoldFrame(); });
    }
};

TEST_F(AppDemoEm0080, TheRivalsFightPlaysAlikeOnFiveWorkersAndOnOne)
{
    cRivalTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0080SettingsName, [&](int run) { Play(run == 0 ? five : one); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(five.mostRivals, 1);
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("hp 5000 set 0"), 1);
    EXPECT_GE(has("action (19|20|21)"), 1) << "a string";
    EXPECT_GT(five.playerHurt, 0) << "its blows hurt the player";
    EXPECT_EQ(has("offers its finisher"), 1);
    EXPECT_EQ(has("action 44"), 1) << "the paired finisher";
    EXPECT_EQ(has("action 51"), 1) << "its death";
    ExpectAlike(five, one);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash.value));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash.value));
}

} // namespace
