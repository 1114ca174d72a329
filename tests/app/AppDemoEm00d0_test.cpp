// The tower bosses' demo sets in-process (room 0x191: set 23, the em00d0
// with its three segments, three arms and two side pieces; set 24, the
// em00e0 with its face piece), from a fixed seed on five "MoveJob" workers
// and again on one: every frame each body and part (id, action, step,
// parameter, hit points, place to a hundredth) and the player's vitality
// fold into one hash, the same on both, and the lines they log are the
// same on both. The em00d0 rises into place and attacks with a part, and
// with its arm lowered carries the player through the ride, the core phase
// and the finisher; the em00e0 opens, idles, fights and is defeated.

#include "AppDemoSetRun.h"

#include "demodata/DemoEm00d0.h"
#include "enemy/em00d0.h"
#include "enemy/LabTowerWords.h"
#include "enemy/em00e0.h"
#include "model/node/cModelNode.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kTowerSeed = 0xd0e0;
// Past the rise and the first part attacks; past the opening into the idle.
constexpr int kEm00d0Frames = 600;
constexpr int kEm00e0Frames = 300;
constexpr int kFightAt = 60, kDefeatAt = 150;
// The ride: the arm lowered at this frame, then as many frames again for
// the ride, the core phase, the finisher and the death.
constexpr int kLowerAt = 240;
constexpr int kRideFrames = 900;

struct AppDemoEm00d0 : AppDemoSetRun {};

TEST_F(AppDemoEm00d0, TheTowerBossPlaysAlikeOnFiveWorkersAndOnOne)
{
    cObjectsTrace five, one;
    PlayOnFiveThenOne(demodata::kEm00d0SettingsName, [&](int run) {
        cObjectsTrace& t = run == 0 ? five : one;
        Play(kTowerSeed, kEm00d0Frames, "em00d[0-5]", t.entries, [&t] {
            t.FoldFrame({em00d0::kId, em00d1::kId, em00d2::kId, em00d3::kId, em00d5::kId});
        });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.entries, pattern); };
    EXPECT_EQ(has("parts segments 3 arms 3 sides 2"), 1);
    EXPECT_GE(has("action 1"), 1) << "the rise";
    EXPECT_GE(has("action ([3-9]|1[0-7])"), 1) << "a part's attack";
    EXPECT_GE(five.mostObjects, 9) << "the body and its eight parts";
    ExpectAlike(five, one);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash.value));
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash.value));
}

// The boss's arm lowered by the test at kLowerAt and the player put at the
// arm's bone 1: the boss rides (23) with the player in its 363, the core
// phase follows (21); the front segment worn to 1 hit point there (the
// test stands in for the player's strikes), the offer enters the player's
// 364, which starts the finisher (24); the death (25) follows.
TEST_F(AppDemoEm00d0, TheRideCorePhaseAndFinisherPlayAlikeOnFiveWorkersAndOnOne)
{
    struct cRun {
        cObjectsTrace trace;
        int frame = 0, stage = 0;
        int offers = 0;
        bool grabbed = false;
    } five, one;
    PlayOnFiveThenOne(demodata::kEm00d0SettingsName, [&](int r) {
        cRun& run = r == 0 ? five : one;
        Play(kTowerSeed, kLowerAt + kRideFrames, "em00d[0-5]", run.trace.entries, [&run] {
            ++run.frame;
            em00d0* boss = AsEm00d0(ObjManager::FindByIdIndex(em00d0::kId, 0));
            pl0000* player = MainPlayer();
            if (boss != nullptr && player != nullptr) {
                if (run.stage == 0 && run.frame >= kLowerAt) {
                    boss->SetAction(cObj::kModeNormal, em00d0::kActArmLowered, 0, 0);
                    run.stage = 1;
                } else if (run.stage == 1 && boss->action == em00d0::kActArmLowered && boss->FrontArm() != nullptr) {
                    if (const cModelNode* bone = boss->FrontArm()->GetBone(1))
                        player->Position() = player->centre =
                            D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
                } else if (run.stage == 1 && boss->action == em00d0::kActCore && boss->FrontSegment() != nullptr) {
                    boss->FrontSegment()->hp = 1;
                    run.stage = 2;
                }
                run.grabbed = run.grabbed || player->action == 363;
                run.offers = std::max(run.offers, boss->finisherOffers);
            }
            run.trace.FoldFrame({em00d0::kId, em00d1::kId, em00d2::kId, em00d3::kId, em00d5::kId});
        });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.trace.entries, pattern); };
    EXPECT_EQ(five.stage, 2) << "the core phase reached";
    EXPECT_GE(has("action 23"), 1) << "the ride";
    EXPECT_GE(has("action 21"), 1) << "the core phase";
    // The finisher starts only from the player's 364, which the offer enters.
    EXPECT_EQ(five.offers, 1);
    EXPECT_GE(has("action 24"), 1) << "the finisher";
    EXPECT_GE(has("action 25"), 1) << "the death";
    EXPECT_TRUE(five.grabbed) << "the player's 363";
    ExpectAlike(five.trace, one.trace);
}

// The em00e0 opens and idles; the test raises the room's fight start at
// kFightAt and lands a killing blow at kDefeatAt (standing in for the
// room's battle and the player's strikes): it keeps 1 hit point, is
// defeated and staggers.
TEST_F(AppDemoEm00d0, TheSecondTowerBossPlaysAlikeOnFiveWorkersAndOnOne)
{
    struct cRun {
        cObjectsTrace trace;
        int frame = 0, defeated = 0, hpAfter = -1;
    } five, one;
    PlayOnFiveThenOne(demodata::kEm00e0SettingsName, [&](int r) {
        cRun& run = r == 0 ? five : one;
        // The room's words outlive a game of the program.
        LabTowerWords::Clear();
        Play(kTowerSeed, kEm00e0Frames, "em00e0", run.trace.entries, [&run] {
            ++run.frame;
            if (em00e0* boss = AsEm00e0(ObjManager::FindByIdIndex(em00e0::kId, 0))) {
                if (run.frame == kFightAt)
                    LabTowerWords::For(boss)->fightStart = 1;
                if (run.frame == kDefeatAt) {
                    HitInfo hit;
                    hit.type = 20;
                    hit.damage = boss->hp + 500;
                    boss->noDamageTimer = 0.0f;
                    boss->OnHit(hit);
                    run.hpAfter = boss->hp;
                }
                run.defeated = boss->IsDefeated();
            }
            run.trace.FoldFrame({em00e0::kId});
        });
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto has = [&](const char* pattern) { return CountMatching(five.trace.entries, pattern); };
    EXPECT_EQ(has("action 0"), 1) << "the opening";
    EXPECT_GE(has("action 1"), 1) << "the idle";
    EXPECT_EQ(has("action 7"), 1) << "the killing blow's stagger";
    EXPECT_EQ(five.hpAfter, 1);
    EXPECT_EQ(five.defeated, 1);
    EXPECT_EQ(five.trace.mostObjects, 1);
    ExpectAlike(five.trace, one.trace);
    LabTowerWords::Clear();
}

} // namespace
