// The em0070 family's demo set in-process (room 0x191, set 10 alone: two
// em0070 and three em0073 ahead of the player), from a fixed seed on five
// "MoveJob" workers and again on one: every frame each body of the family
// (id, action, step, parameter, hit points, place to a hundredth) and the
// player's vitality fold into one hash, the same on both; the lines the
// family logs are the same on both. The em0073 group forms, the leader
// fuses with its partners, the figures' strikes hurt the player and the
// player's scripted blows break a figure's armour stage. And the lone
// figure of the finisher set.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm0070.h"
#include "enemy/em0070.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kFamilySeed = 0x70e7;
// Past the group's forming, the fusion and the first attacks.
constexpr int kFamilyFrames = 900;
// Past the wearing hit, the strikes, the stun, the prompt and the death
// (all in by frame 600), and 300 frames on in which nothing comes twice.
constexpr int kFinisherFrames = 900;

struct cFamilyTrace {
    std::vector<std::string> entries; // the logged lines, sorted
    cFrameHash frameHash;
    int mostBodies = 0;
    int firstVitality = -1;
    int playerHurt = 0;
    // The armour stages an em0070 lost in a frame whose last hit was the
    // player's, by each figure's pieces of the frame before.
    int stagesByBlow = 0;
    std::map<std::int64_t, std::uint32_t> figurePieces;

    void FoldFrame()
    {
        std::vector<std::array<std::int64_t, 9>> bodies;
        for (const std::uint32_t id : {em0070::kFirstId, em0070::kEm0073})
            for (int n = 0;; ++n) {
                em0070* e = AsEm0070(ObjManager::FindByIdIndex(id, n));
                if (e == nullptr)
                    break;
                if (id == em0070::kFirstId) {
                    std::uint32_t& before = figurePieces[e->serial];
                    const pl0000* player = MainPlayer();
                    if ((e->pieceDamage & ~before) != 0 && player != nullptr &&
                        e->lastAttackerId == static_cast<std::int32_t>(player->objId))
                        ++stagesByBlow;
                    before = e->pieceDamage;
                }
                const D3DXVECTOR4& p = e->Position();
                bodies.push_back({std::int64_t(id), std::int64_t(e->action), std::int64_t(e->step),
                                  std::int64_t(e->parameter), std::int64_t(e->hp), std::int64_t(std::lround(p.x * 100.0f)),
                                  std::int64_t(std::lround(p.y * 100.0f)), std::int64_t(std::lround(p.z * 100.0f)),
                                  std::int64_t(std::lround(e->Scale().y * 100.0f))});
            }
        mostBodies = std::max(mostBodies, static_cast<int>(bodies.size()));
        frameHash.FoldRows(std::move(bodies));
        if (const pl0000* player = MainPlayer()) {
            frameHash.Fold(player->vitality);
            if (firstVitality < 0)
                firstVitality = player->vitality;
            playerHurt = std::max(playerHurt, firstVitality - player->vitality);
        }
    }
};

struct AppDemoEm0070 : AppDemoSetRun {
    void Play(cFamilyTrace& trace)
    {
        AppDemoSetRun::Play(kFamilySeed, kFamilyFrames, "em0070", trace.entries, [&trace] { trace.FoldFrame(); });
    }
};

TEST_F(AppDemoEm0070, TheFamilysFightPlaysAlikeOnFiveWorkersAndOnOne)
{
    cFamilyTrace five, one;
    PlayOnFiveThenOne(demodata::kEm0070SettingsName, [&](int run) { Play(run == 0 ? five : one); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(five.mostBodies, 5);
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("action 32"), 1) << "one leader";
    EXPECT_EQ(has("action 33"), 2) << "two partners";
    EXPECT_GE(has("action (1[3-9]|20|2[3-8])"), 1) << "an attack";
    EXPECT_GT(five.playerHurt, 0) << "its strikes hurt the player";
    EXPECT_GE(has("armour stage [0-9]+"), 1) << "an armour break";
    EXPECT_GE(five.stagesByBlow, 1) << "the player's blows break a figure's stage";
    EXPECT_EQ(has("fused: hp 15000"), 1);
    ExpectAlike(five, one);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash.value));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash.value));
}

// Two runs on one worker, each from its own folder: the same frames, the
// player's blows and the figures' strikes meeting at the same frames. Left
// out under the race detector, as PlayOnFiveThenOne's one-worker run is.
TEST_F(AppDemoEm0070, TheFamilysFightPlaysAlikeTwiceOnOneWorker)
{
    if (!kPlaysOnOneWorker)
        GTEST_SKIP() << "one worker under the race detector: the five workers' run holds its threads";
    cFamilyTrace first, second;
    SetMoveJobWorkers(1);
    Start(game, demodata::kEm0070SettingsName);
    ASSERT_FALSE(HasFatalFailure());
    Play(first);
    const cPlayerStart firstStart = playerStart;
    ASSERT_FALSE(HasFatalFailure());
    End();
    Start(again, demodata::kEm0070SettingsName);
    ASSERT_FALSE(HasFatalFailure());
    Play(second);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(firstStart, playerStart);
    EXPECT_GE(first.stagesByBlow, 1);
    EXPECT_EQ(first.entries, second.entries);
    EXPECT_EQ(first.frameHash.value, second.frameHash.value);
    RecordProperty("frame_hash_first", std::to_string(first.frameHash.value));
    RecordProperty("frame_hash_second", std::to_string(second.frameHash.value));
}

// The lone em0070 of the finisher set (38): worn down by the settings' hit,
// struck by the player until its killing blow is held at 1 hit point, it
// is stunned (37) and offers the finisher; the pad's prompt takes 304, the
// body plays its side (34), dies and the set clears.
TEST_F(AppDemoEm0070, TheLoneFigureIsStunnedOffersTheFinisherAndTheSetClears)
{
    std::vector<std::string> entries;
    bool paired = false, posed = false;
    Start(game, demodata::kEm0070FinisherSettingsName);
    ASSERT_FALSE(HasFatalFailure());
    AppDemoSetRun::Play(kFamilySeed, kFinisherFrames, "(?:em0070|EnemySet|DevHit)", entries, [&paired, &posed] {
        if (const pl0000* player = MainPlayer()) {
            paired = paired || player->action == 304;
            posed = posed || (player->action == 304 && player->motion.GetMotion().IsValid());
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(entries, pattern); };
    EXPECT_EQ(has("frame [0-9]+: 20070 hit [0-9]+, hit points 15000 -> 300"), 1) << "worn down";
    EXPECT_GE(has("action 37"), 1) << "stunned";
    EXPECT_EQ(has("offers its finisher"), 1);
    EXPECT_TRUE(paired) << "the player's 304";
    EXPECT_TRUE(posed) << "its throw's motions (570-573 of em007e)";
    EXPECT_EQ(has("action 34"), 1) << "the body's side of it";
    EXPECT_GE(has("armour stage [0-9]+"), 1);
    EXPECT_GE(has("id 20070 hp 0 mode 0"), 1) << "a piece flies off as a copy";
    EXPECT_EQ(has("room 191: set 38 cleared"), 1);
}

} // namespace
