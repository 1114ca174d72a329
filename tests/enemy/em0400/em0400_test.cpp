// The boss em0400 on the demo packs: its load by variant (the room that
// forces the small form), the first decision's delay, the category it
// asks for between frames, the attack volumes of a near-still frame, the
// gauge over missing pods, the fade and the timed state's stop; the hit
// intake through the shell, the pods and the exposed body; the decision on
// laid-out positions; the walks, turns and single-motion attacks; and the
// pods' aim and fire.

#include "enemy/em0400/Em0400World.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjFlags.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ObjPlayerHooks.h"
#include "enemy/DrawSetUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using em0400test::cEm0400World;

// The float nearest to pi lies slightly above it. Halving a float is exact, so tests that pass kPi
// / 2 add no rounding of their own at the boundary they check.
constexpr float kPi = 3.1415927f;

using em0400test::Em0400Made;

// ---- the class and its life

TEST(Em0400Frame, NoModelNoBossAndNoPodPackLeavesEmptySlots)
{
    {
        // The inner scope ends this bare world before the next one is built. With no packs loaded,
        // Make gives back null for the boss and for a pod alike.
        enemytest::cSoldierWorld bare;
        ASSERT_TRUE(bare.ready);
        EXPECT_EQ(bare.Make(em0400::kId, ObjSpawnInfo{}, false), nullptr);
        EXPECT_EQ(bare.Make(em0404::kId, ObjSpawnInfo{}, false), nullptr);
    }

    cEm0400World world(false, false);
    ASSERT_TRUE(world.packReady);
    em0400* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    boss->CreateChildren();
    EXPECT_EQ(boss->Part(0), nullptr);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    // 120 frames run well past the sixty-frame wait before the first decision, so the boss also
    // has to choose and start actions with its pod slots empty.
    for (int f = 0; f < 120; ++f)
        cEm0400World::Frame(*boss);
    int now = 0, max = 0;
    // With each slot empty the sums fall back to the body's own hit points, current and maximum.
    boss->GaugeSum(&now, &max);
    EXPECT_EQ(now, boss->hp);
    EXPECT_EQ(max, boss->maxHp);
}

TEST(Em0400Frame, TheVariantPicksActionHitPointsAndScaleAndRoom520ForcesTheSmallForm)
{
    // One row per start: the variant, whether room 0x520 is set up, then the action, hit points
    // and form expected right after creation. The room wins over the variant: variant 2 alone
    // gives the pose with 0 hit points, in the room it gives the small wait with 2000.
    struct cCase {
        int variant;
        bool room520;
        int action, hp, small;
    };
    const cCase cases[] = {
        {0, false, em0400::kActWait, 80000, 0},
        {1, false, em0400::kActSmallWait, 2000, 1},
        {2, false, em0400::kActPose, 0, 0},
        {0, true, em0400::kActSmallWait, 2000, 1},
        {2, true, em0400::kActSmallWait, 2000, 1},
    };
    for (const cCase& c : cases) {
        cEm0400World world;
        ASSERT_TRUE(world.packReady);
        // gGameProgress is shared by the whole test program, so the room number is kept here and
        // put back as soon as the boss exists. That comes before the ASSERT, which would otherwise
        // leave 0x520 set for later tests when it fails.
        const int room = gGameProgress.checkpoint.areaRoom;
        if (c.room520) {
            gGameProgress.checkpoint.areaRoom = 0x520;
            // The forced form is set up by both the room number and bit 0x1000 of flag word 2. The
            // two are set together here, so these rows don't tell which one alone would do.
            GameFlags::SetBits(2, 0x1000);
        }
        em0400* boss = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), c.variant, false);
        gGameProgress.checkpoint.areaRoom = room;
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->action, c.action) << c.variant << " " << c.room520;
        EXPECT_EQ(boss->hp, c.hp) << c.variant << " " << c.room520;
        EXPECT_EQ(boss->smallForm, c.small) << c.variant << " " << c.room520;
        if (c.small != 0) {
            EXPECT_FLOAT_EQ(boss->Scale().x, em0400::kSmallScale);
        }
    }
}

// Init's set-up: draw layer and sort key 8, mesh flag 2 on and 8 off, the
// moved-object list, bone flag 1 on every bone, the home matrix and range.
TEST(Em0400Frame, InitSetsUpItsDrawBonesAndHome)
{
    // Declared before the world so that it is destroyed after it: the list is there both when the
    // boss enters it and when the boss goes away.
    const enemytest::cMovedObjectList list;
    cEm0400World world;
    ASSERT_TRUE(world.packReady);
    em0400* boss = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0, false);
    ASSERT_NE(boss, nullptr);
    enemytest::ExpectDrawSetUp(*boss, 8, 8u);
    EXPECT_TRUE(enemytest::cMovedObjectList::Holds(boss));
    EXPECT_FLOAT_EQ(boss->territoryRadius, 100.0f);
}

// The hit that takes a pod's last hit points breaks it at once (its bit
// and its effect, keyed 4-7 to the body for the revival's fade), the pod's
// hit points still queued to it.
TEST_F(Em0400Made, TheKillingHitBreaksThePodAtOnce)
{
    // Indexed by pod, and not in numeric order: pod 1 breaks with effect 58 and pod 2 with 57.
    constexpr int kEffects[em0400::kParts] = {56, 58, 57, 59};
    for (int k = 0; k < em0400::kParts; ++k) {
        em0404* pod = boss->Part(k);
        ASSERT_NE(pod, nullptr);
        boss->reactionLock = 1;
        const int calls = EspManager::EffectCallCount();
        // Ten points more than the pod has left, so the hit overshoots zero and must still count
        // as the killing one.
        boss->TakeHit(cEm0400World::Hit(11, pod->hp + 10), *pod);
        // The broken bits run downwards from kPartBroken0: pod 0 owns that bit, pod 3 the one
        // three places lower. The bit is read before the pod has been stepped, so it has to come
        // from the hit itself.
        EXPECT_NE(boss->partFlags & (em0400::kPartBroken0 >> k), 0u) << k;
        // The call count must have risen before the last call is looked at; otherwise the effect
        // of the pod broken in the previous round could be taken for this one's.
        ASSERT_GT(EspManager::EffectCallCount(), calls) << k;
        bool seen = false;
        const EspManager::cEffectCall last = EspManager::LastEffectCall();
        // Traced for pod 2: effect 57, key 4 + 2 = 6, owned by the boss and not by the pod.
        seen = last.effect == kEffects[k] && last.key == 4 + k && last.keyOwner == boss;
        EXPECT_TRUE(seen) << k << ": effect " << last.effect << " key " << last.key;
    }
}

// The small form's wait and the pose blend in over 20 frames, as every
// action's motion.
TEST_F(Em0400Made, TheSmallWaitAndThePoseBlendInOverTwentyFrames)
{
    for (const int action : {em0400::kActSmallWait, em0400::kActPose}) {
        // The action's function is called straight from the table after its step is set to 0, so
        // exactly one frame of the action runs and no other part of the update can touch the
        // blend.
        boss->SetAction(cObj::kModeNormal, action, 0, 0);
        (boss->*em0400::ActionExecTable[action])();
        EXPECT_GE(boss->motion.GetBlendFrames(), 19.0f) << action << ": one frame of twenty run";
    }
}

// While burrowed the body holds every pod's fire at 60 each frame.
TEST_F(Em0400Made, ThePodsHoldTheirFireWhileTheBodyIsBurrowed)
{
    // The long delay keeps the body from deciding on an action during the test, which could change
    // the burrowed state or the timers.
    boss->decisionDelay = 100000.0f;
    // A timer at 0 is one that no longer holds the pod's fire, so a value near 60 afterwards can
    // come only from the body's frame.
    for (int k = 0; k < em0400::kParts; ++k)
        boss->Part(k)->fireTimer = 0.0f;
    boss->burrowed = 1;
    cEm0400World::Frame(*boss);
    // The range 59 to 60 takes both orders: the pod may or may not have counted one frame off the
    // 60 by the time it is read.
    for (int k = 0; k < em0400::kParts; ++k)
        EXPECT_NEAR(boss->Part(k)->fireTimer, 59.5f, 0.5f) << k;
    boss->burrowed = 0;
}

// The pods and the face piece set up their draw as the body does (mesh
// flag 2 on and 8 off, sort key 8, bone flag 1); the head piece its sort
// key.
TEST_F(Em0400Made, ThePodsAndHeadPiecesSetUpTheirDraw)
{
    std::vector<cGameObj*> pieces;
    for (int k = 0; k < em0400::kParts; ++k)
        pieces.push_back(boss->Part(k));
    pieces.push_back(cEm0400World::Face(*boss));
    for (cGameObj* p : pieces) {
        ASSERT_NE(p, nullptr);
        enemytest::ExpectDrawSetUp(*p, 8, 8u);
    }
    ASSERT_NE(cEm0400World::Head(*boss), nullptr);
    // The sort key is read back through GetLightMask.
    EXPECT_EQ(cEm0400World::Head(*boss)->GetLightMask(), 8u);
}

// The pack's expression runs every post-update: the head bone's local x.
TEST_F(Em0400Made, ThePacksExpressionRunsInThePostUpdate)
{
    enemytest::ExpectExpressionRuns(*boss, demodata::kEm0400ExpressionBone, demodata::kEm0400ExpressionX);
}

TEST_F(Em0400Made, SixtyFramesPassBeforeTheFirstDecision)
{
    // The player close ahead: every decision starts an action at once.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 45.0f, 1.0f);
    // FramesIn runs frames until the action is no longer the given one, with 200 as its limit. The
    // two frames of slack above sixty leave room for the frame that decides and the one that
    // starts the action.
    const int frames = FramesIn(em0400::kActWait, 200);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
    EXPECT_NE(boss->action, em0400::kActWait);
    EXPECT_EQ(boss->decisions, 1);
}

// The developer arena's first action: only with "[DEV_BOSS]" naming this
// id, one of the ground stage's actions and the ground form; it starts at
// the next update, before the first decision's delay is out.
TEST_F(Em0400Made, TheArenasFirstActionNeedsItsIdAGroundActionAndTheGroundForm)
{
    struct cCase {
        const char* text;
        int small, first;
    };
    // The rows change one condition at a time: two accepted actions, another boss's id, action 34
    // from outside the ground stage, action 0, which reads as none, and last the first row again
    // in the small form.
    for (const cCase& c : {cCase{"[DEV_BOSS] 20400\n[DEV_BOSS_ACTION] 7\n", 0, 7},
                           cCase{"[DEV_BOSS] 20400\n[DEV_BOSS_ACTION] 1\n", 0, 1},
                           cCase{"[DEV_BOSS] 20600\n[DEV_BOSS_ACTION] 7\n", 0, 0},
                           cCase{"[DEV_BOSS] 20400\n[DEV_BOSS_ACTION] 34\n", 0, 0},
                           cCase{"[DEV_BOSS] 20400\n[DEV_BOSS_ACTION] 0\n", 0, 0},
                           cCase{"[DEV_BOSS] 20400\n[DEV_BOSS_ACTION] 7\n", 1, 0}}) {
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        ASSERT_EQ(DevSettings::Parse(), 1);
        // The form matters just while the setting is read. It goes back to 0 two lines on, so the
        // frame below runs as the ground form in the last row too.
        boss->smallForm = c.small;
        boss->TakeDevFirstAction();
        boss->smallForm = 0;
        EXPECT_EQ(boss->devFirstAction, c.first) << c.text;
        // Back to the wait with a long delay, so that the stored first action is the one thing
        // that can end it. In the refused rows the expected value is 0, which is the wait's own
        // number.
        boss->StartAction(em0400::kActWait);
        boss->decisionDelay = 1000.0f;
        cEm0400World::Frame(*boss);
        EXPECT_EQ(boss->action, c.first) << c.text;
        // The stored action is used once: the frame that starts it also clears it, so a later
        // return to the wait doesn't start it again.
        EXPECT_EQ(boss->devFirstAction, 0);
    }
    // The settings text is shared by the whole program and would otherwise give its first action
    // to bosses of later tests.
    DevSettings::Clear();
}

// Bone palettes only while event 61 plays (none plays here) and never in
// mode 1; the end with nothing built is harmless.
TEST_F(Em0400Made, NoEventPlayingOrModeOneBuildsNoBonePalettesAndTheEndReleasesThem)
{
    // Counts the meshes that hold a palette texture. GetMesh may give null when the model has
    // fewer meshes than kPaletteMeshes, and such an index isn't counted.
    const auto built = [&] {
        int n = 0;
        for (int m = 0; m < em0400::kPaletteMeshes; ++m)
            if (const cModelMesh* mesh = boss->GetMesh(m); mesh != nullptr && mesh->PaletteTexture(0) != nullptr)
                ++n;
        return n;
    };
    // Without at least one mesh the count below would be 0 whatever the event code did.
    ASSERT_GT(boss->GetMeshCount(), 0);
    for (int mode : {1, 0}) {
        boss->OnEventBegin(mode);
        EXPECT_EQ(built(), 0) << mode;
    }
    boss->OnEventEnd(0);
    EXPECT_EQ(built(), 0);
}

TEST_F(Em0400Made, TheCategoryChangeIsPendingUntilTheManagerAppliesIt)
{
    // The boss stands in category 3 and asks to go to 0. Update turns the request into a pending
    // change: the effective category becomes 0, the flag is raised and the request is cleared,
    // while the category itself stays at 3. Changing it here would move the object between groups
    // while they are being run.
    boss->category = 3;
    boss->categoryZero = 1;
    boss->Update();
    EXPECT_EQ(boss->category, 3) << "never moved mid-phase";
    EXPECT_EQ(boss->effectiveCategory, 0);
    EXPECT_NE(boss->flags.load() & ObjFlags::kFlagCategoryChange, 0u);
    EXPECT_EQ(boss->categoryZero, 0);
}

TEST_F(Em0400Made, ANearStillFrameKeepsTheLastFramesAttackVolumes)
{
    // The delay must outlast the frames run below, or a decision could replace the attack before
    // its strike window opens.
    boss->decisionDelay = 1000.0f;
    boss->StartAction(em0400::kActAttack100);
    // Three frames past the window's first frame, so the volume is already on when the time scale
    // drops.
    for (int f = 0; f < demodata::kEm0400StrikeFrom + 3; ++f)
        cEm0400World::Frame(*boss);
    ASSERT_NE(boss->attackVolume(0).active, 0) << "inside the demo's window";
    boss->timeScale = 0.01f;
    boss->UpdateAttackVolumes();
    EXPECT_NE(boss->attackVolume(0).active, 0) << "kept at 0.01";
    boss->timeScale = 1.0f;
    // Motion 0x000 has no strike window and is started with no blend, so the next rebuild finds
    // nothing to switch on. The same call at a time scale of 0.01 would have left the old volumes
    // standing.
    boss->motion.Play(em0400::Motions().FindMotion(0x000), 0.0f, 0.0f, 1.0f, 0, 0);
    boss->UpdateAttackVolumes();
    EXPECT_EQ(boss->attackVolume(0).active, 0) << "rebuilt at 1.0: no window";
}

// Both ways of losing a pod are covered: Part(2) is retired but still in its slot, and slot 3 is
// emptied with its pod still alive. Each must drop out of the current sum and of the maximum, so
// the gauge shrinks and doesn't show a permanent gap.
TEST_F(Em0400Made, AMissingPodCountsZeroInTheGauge)
{
    int now = 0, max = 0;
    boss->GaugeSum(&now, &max);
    EXPECT_EQ(now, 80000 + 4 * em0404::kHp);
    boss->Part(2)->Retire();
    boss->parts[3].Clear();
    boss->GaugeSum(&now, &max);
    EXPECT_EQ(now, 80000 + 2 * em0404::kHp);
    EXPECT_EQ(max, 80000 + 2 * em0404::kHp);
}

TEST(Em0400Rules, TheFadeStaysWithinItsLimitsAndTheScriptBitsShowItWhole)
{
    struct cCase {
        float alpha;
        bool inside;
        std::uint32_t word2;
        float next;
    };
    // Inside, the fade falls by 0.1 a frame to no less than 0.3: 0.35 gives 0.3 and not 0.25.
    // Outside it rises to no more than 1.0: 0.95 gives 1.0. Bits 31, 30, 25 and 22 of the flag
    // word give 1.0 at once; bit 24 is the counterexample, and 0.5 goes on to 0.4.
    const cCase cases[] = {
        {1.0f, true, 0, 0.9f},          {0.35f, true, 0, 0.3f},           {0.3f, true, 0, 0.3f},
        {0.95f, false, 0, 1.0f},        {0.3f, true, 0x80000000u, 1.0f},  {0.3f, true, 0x40000000u, 1.0f},
        {0.3f, true, 0x02000000u, 1.0f}, {0.3f, true, 0x00400000u, 1.0f}, {0.5f, true, 0x01000000u, 0.4f},
    };
    for (const cCase& c : cases)
        EXPECT_NEAR(em0400::NextFade(c.alpha, c.inside, c.word2), c.next, 1.0e-5f)
            << c.alpha << " " << c.inside << " " << std::hex << c.word2;
}

TEST(Em0400Rules, TheTimedStateStopsOnScriptControlAsAnUnsignedWord)
{
    // 0x3fffffff has every bit below bit 30 set and still doesn't stop the state; 0x40000000 does.
    // As a signed number 0x80000000 would be negative and fall below that limit, which is why the
    // comparison has to be unsigned.
    EXPECT_FALSE(em0400::TimedStateStops(1000, 0x3fffffffu));
    EXPECT_TRUE(em0400::TimedStateStops(1000, 0x40000000u));
    EXPECT_TRUE(em0400::TimedStateStops(1000, 0x80000000u)) << "bit 31 is script control";
    // No time left stops the state by itself, with no script bit set.
    EXPECT_TRUE(em0400::TimedStateStops(0, 0));
}

// ---- hits

TEST_F(Em0400Made, Type277DealsDamageWithoutASound)
{
    // -1 means no sound. A type that isn't known, such as 9999, falls back to 41, so the absence
    // of a sound has to be a case of its own.
    EXPECT_EQ(em0400::HitSoundFor(277, false), -1);
    EXPECT_EQ(em0400::HitSoundFor(3, false), 57);
    EXPECT_EQ(em0400::HitSoundFor(50, true), 55);
    EXPECT_EQ(em0400::HitSoundFor(11, true), 46);
    EXPECT_EQ(em0400::HitSoundFor(9999, false), 41);
    // Exposed and without the hit point floor, the body takes the 500 in full and nothing else can
    // alter the result.
    boss->bodyExposed = 1;
    boss->noHpFloor = 1;
    const int before = boss->hp;
    boss->TakeHit(cEm0400World::Hit(277, 500), *boss);
    EXPECT_EQ(boss->hp, before - 500);
}

TEST_F(Em0400Made, OnePodHitAFrameTheFirstInOrder)
{
    // A few frames place the pods and their damage volumes before the centres are read.
    for (int f = 0; f < 3; ++f)
        cEm0400World::Frame(*boss);
    boss->noDamageTimer = 0.0f;
    const D3DXVECTOR4 a = cEm0400World::CentreOf(*boss->Part(0)->damageVolume());
    const D3DXVECTOR4 b = cEm0400World::CentreOf(*boss->Part(1)->damageVolume());
    const D3DXVECTOR4 mid((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f);
    // Half the horizontal distance between the two centres plus one unit, so a strike at the
    // midpoint overlaps both pods. With centres 10 apart the reach is 6, one unit past each. The
    // height difference is left out of it.
    const float reach = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)) * 0.5f + 1.0f;
    const int bodyHp = boss->hp;
    world.StrikeAt(*boss, mid, reach, *player, 50, 1000);
    // The pods lose their hit points in their own step, so these may be read only after StepPods.
    cEm0400World::StepPods(*boss, false);
    EXPECT_LT(boss->Part(0)->hp, em0404::kHp) << "the first pod in order";
    EXPECT_EQ(boss->Part(1)->hp, em0404::kHp) << "the second waits";
    EXPECT_EQ(boss->hp, bodyHp) << "a pod hit never hurts the body";
    EXPECT_EQ(boss->Part(0)->flinches, 1);
}

TEST_F(Em0400Made, HitStopTakesNoHitAndTheExposedBodyIgnoresPodHits)
{
    cEm0400World::Frame(*boss);
    const D3DXVECTOR4 a = cEm0400World::CentreOf(*boss->Part(0)->damageVolume());
    // Any time left on this timer refuses hits. The same strike is made again below with the timer
    // at 0, and there it is the exposed body that keeps the pod untouched.
    boss->noDamageTimer = 1.0f;
    world.StrikeAt(*boss, a, 1.0f, *player, 50, 1000);
    cEm0400World::StepPods(*boss, false);
    EXPECT_EQ(boss->Part(0)->hp, em0404::kHp) << "hit stop";
    boss->noDamageTimer = 0.0f;
    boss->bodyExposed = 1;
    world.StrikeAt(*boss, a, 1.0f, *player, 50, 1000);
    cEm0400World::StepPods(*boss, false);
    EXPECT_EQ(boss->Part(0)->hp, em0404::kHp) << "exposed: the pods are not tested";
}

TEST_F(Em0400Made, TheBodyHitPointsByStage)
{
    struct cCase {
        int exposed, noFloor, wall, small;
        int hp, damage;
        int hpAfter, action;
    };
    // The rows trace the arithmetic: 41000 - 5000 would be 36000 and is held at 40000; 60000 -
    // 5000 = 55000 stays above the floor and starts nothing; 100 - 5000 is held at 1 in the wall
    // stage; 7600 passes the 7500 needed for a stagger; and 100 - 500 ends at 0, not below.
    const cCase cases[] = {
        // The floor holds at 40000 and starts the damage reaction.
        {1, 0, 0, 0, 41000, 5000, 40000, em0400::kActDamage},
        {1, 0, 0, 0, 60000, 5000, 55000, em0400::kActWait},
        // The wall stage never drops under 1 and goes down at 1.
        {1, 1, 1, 0, 100, 5000, 1, em0400::kActWallDown},
        // Staggers every 7500.
        {1, 1, 0, 0, 30000, 7600, 22400, em0400::kActStagger},
        // The small form dies at 0.
        {1, 1, 0, 1, 100, 500, 0, em0400::kActSmallDeath},
    };
    for (const cCase& c : cases) {
        boss->bodyExposed = c.exposed;
        boss->noHpFloor = c.noFloor;
        boss->wallPhase = c.wall;
        boss->smallForm = c.small;
        boss->hp = c.hp;
        // The stagger sum and the reaction lock carry over from hit to hit. Both are cleared, and
        // the wait set again, so that no row sees what the one before it left.
        boss->staggerDamage = 0;
        boss->reactionLock = 0;
        boss->SetAction(cObj::kModeNormal, em0400::kActWait, 0, 0);
        boss->TakeHit(cEm0400World::Hit(50, c.damage), *boss);
        EXPECT_EQ(boss->hp, c.hpAfter) << c.hp << " " << c.damage;
        EXPECT_EQ(boss->action, c.action) << c.hp << " " << c.damage;
    }
}

TEST_F(Em0400Made, TheLastPodLostStartsTheDamageReaction)
{
    // The other pods' hit points are set to 0 directly, with no hit and so no reaction of their
    // own. The hit on pod 0 is then the one that loses the last pod.
    for (int k = 1; k < em0400::kParts; ++k)
        boss->Part(k)->hp = 0;
    // The reaction starts within TakeHit, though pod 0 loses its hit points only when it is
    // stepped two lines on. The test for the last pod therefore can't wait for the pod's own
    // count.
    boss->TakeHit(cEm0400World::Hit(50, em0404::kHp), *boss->Part(0));
    EXPECT_EQ(boss->action, em0400::kActDamage);
    cEm0400World::StepPods(*boss, false);
    EXPECT_EQ(boss->Part(0)->hp, 0);
    // Sixty frames less the one that StepPods has just run.
    EXPECT_FLOAT_EQ(boss->Part(0)->focusFrames, 59.0f) << "the destroyed focus started and ran a frame";
}

TEST_F(Em0400Made, TheShellRicochetsThroughThePlayersShotMaker)
{
    struct cShot {
        int type, power;
    };
    // Static, so the lambda can reach it without a capture. It outlives the test body and is
    // cleared for the case where the test is run again in the same process.
    static std::vector<cShot> shots;
    shots.clear();
    // The hooks are shared by the whole program. A copy with one entry replaced is installed for
    // the two hits, and the saved set goes back before the first ASSERT could leave the test.
    cObjPlayerHooks hooks = ObjPlayerHooks();
    const cObjPlayerHooks saved = hooks;
    hooks.spawnAimedBullet = [](const cObj*, int type, const D3DXVECTOR4&, const D3DXVECTOR4&, int power) {
        shots.push_back({type, power});
    };
    SetObjPlayerHooks(hooks);
    EXPECT_EQ(boss->OnShellHit(cEm0400World::Hit(3, 120, player)), 1);
    // Type 50 is taken by the shell as well, with the same result of 1, but makes no shot. The
    // single entry in the list must therefore be the type 3 hit, with its power of 120 passed on
    // unchanged.
    EXPECT_EQ(boss->OnShellHit(cEm0400World::Hit(50, 120, player)), 1);
    SetObjPlayerHooks(saved);
    ASSERT_EQ(shots.size(), 1u) << "types 0-7 and 10 ricochet";
    EXPECT_EQ(shots[0].type, 3);
    EXPECT_EQ(shots[0].power, 120);
    EXPECT_EQ(boss->hp, 80000) << "the shell takes no damage";
}

// ---- decision

struct cDraws {
    // Stands in for the random numbers: the decision gets these values in the order it asks for
    // them, so a case fixes which branch each draw takes.
    std::vector<float> values;
    std::size_t next = 0;
    float operator()()
    {
        // Once the list is used up each further draw is 0.0, the lowest value. An empty list
        // therefore means a run of zeros, not an absence of draws.
        return next < values.size() ? values[next++] : 0.0f;
    }
};

int DecideWith(const cEm0400Sight& s, cEm0400Mind m, std::vector<float> draws, int* parameter = nullptr)
{
    int p = 0;
    cDraws d{std::move(draws)};
    // std::ref keeps a single position in the list even if Decide copies its draw function along
    // the way; copies would each start again from the same value. p starts at 0, so an action
    // without a parameter reports 0.
    const int n = em0400::Decide(s, m, std::ref(d), &p);
    if (parameter != nullptr)
        *parameter = p;
    return n;
}

// Builds what the boss sees from a position in its own frame, with z ahead. The off angle is given
// separately and not worked out from x and z, so a case can put it exactly on a limit.
cEm0400Sight Sight(float x, float z, float offAngle, const std::int32_t (&hp)[4])
{
    cEm0400Sight s;
    s.x = x;
    s.z = z;
    s.offAngle = offAngle;
    s.distSq = x * x + z * z;
    // The front distance is taken from a point 40 ahead of the body. For x = 0 and z = 90 the
    // squares are 8100 from the body and 2500 from that point.
    s.frontDistSq = x * x + (z - 40.0f) * (z - 40.0f);
    for (int k = 0; k < 4; ++k)
        s.partHp[k] = hp[k];
    return s;
}

TEST(Em0400Decide, TheCentreLineCountsPositiveForThePodPair)
{
    cEm0400Mind m;
    // Marks the loss of pods as already answered. Otherwise the two missing pods here would start
    // the dive before the rule under test is reached.
    m.partsLostReacted = 1;
    m.diveCooldown = 100.0f;
    // Only the right-hand pods live: at x = 0 the near pod is part 2.
    const std::int32_t right[4] = {0, 5000, 0, 5000};
    int p = -1;
    // At exactly x = 0 the pod consulted is part 2, which is gone, so the boss walks in. Parameter
    // 1 makes it a walk that doesn't turn.
    EXPECT_EQ(DecideWith(Sight(0.0f, 90.0f, 0.0f, right), m, {0.9f}, &p), em0400::kActWalkForward);
    EXPECT_EQ(p, 1);
    // A hair to the left: the near pods are gone, 6 stands.
    EXPECT_EQ(DecideWith(Sight(-0.01f, 90.0f, 0.0f, right), m, {0.9f, 0.0f}, &p), em0400::kActAttack010);
}

TEST(Em0400Decide, TheCentreLineCountsNegativeFor19Against20)
{
    cEm0400Mind m;
    m.bodyExposed = 1;
    m.diveCooldown = 100.0f;
    const std::int32_t none[4] = {0, 0, 0, 0};
    // Here x = 0 falls on the negative side and gives 113, while the pod rule in the test above
    // puts 0 on the positive side. One shared sign test for both rules would break one of the two
    // tests.
    EXPECT_EQ(DecideWith(Sight(0.0f, 70.0f, 0.0f, none), m, {0.1f}), em0400::kActAttack113);
    EXPECT_EQ(DecideWith(Sight(1.0f, 70.0f, 0.0f, none), m, {0.1f}), em0400::kActAttack114);
}

TEST(Em0400Decide, HalfATurnOffUsesTheFrontRules)
{
    cEm0400Mind m;
    m.bodyExposed = 1;
    m.diveCooldown = 100.0f;
    const std::int32_t none[4] = {0, 0, 0, 0};
    // Far ahead at exactly pi/2: the front's far rule (dive), not the rear's.
    cEm0400Sight s = Sight(0.0f, 200.0f, kPi / 2.0f, none);
    // The limit itself belongs to the front. A thousandth of a radian more, with position, mind
    // and draw unchanged, counts as behind.
    EXPECT_EQ(DecideWith(s, m, {0.0f}), em0400::kActDive);
    s.offAngle = kPi / 2.0f + 1.0e-3f;
    EXPECT_EQ(DecideWith(s, m, {0.0f}), em0400::kActTurnToPlayer) << "behind: the turn";
}

TEST(Em0400Decide, Action6StandsWhenNothingElseMatches)
{
    cEm0400Mind m;
    m.partsLostReacted = 1;
    const std::int32_t right[4] = {0, 5000, 0, 5000};
    // Left of the line, the left pods gone, mid-distance ahead: no rule
    // after the pods' starts anything.
    EXPECT_EQ(DecideWith(Sight(-15.0f, 75.0f, 0.3f, right), m, {0.9f}), em0400::kActAttack010);
}

TEST(Em0400Decide, TheGroundRulesTable)
{
    const std::int32_t all[4] = {5000, 5000, 5000, 5000};
    const std::int32_t two[4] = {5000, 0, 0, 5000};
    struct cCase {
        const char* what;
        cEm0400Sight sight;
        cEm0400Mind mind;
        std::vector<float> draws;
        int action;
    };
    // The minds build on each other by copying: closed has its lost pods answered and the dive
    // resting, and the later ones change one field of it or of exposed. A change to closed
    // therefore reaches nearly all the rows; fresh alone is built from the defaults.
    cEm0400Mind closed;
    closed.partsLostReacted = 1;
    closed.diveCooldown = 100.0f;
    cEm0400Mind late = closed;
    // Just past the limit of 480, which lets the dive through although the cooldown copied from
    // closed is still 100.
    late.timeSinceDive = 481.0f;
    // Lacks partsLostReacted, so two missing pods still count as news and start the dive. This is
    // the one difference between it and closed.
    cEm0400Mind fresh;
    fresh.diveCooldown = 100.0f;
    cEm0400Mind bored = closed;
    bored.waitTime = 601.0f;
    cEm0400Mind exposed = closed;
    exposed.bodyExposed = 1;
    // With the back-off resting, a player close ahead can be caught; without the cooldown the
    // exposed boss walks back from the same spot.
    cEm0400Mind resting = exposed;
    resting.backOffCooldown = 100.0f;
    cEm0400Mind sideOnce = exposed;
    sideOnce.sideAttackCount = 1;
    // The first match decides, so each row must slip past the rules above the one it names. Rows
    // with no draws run on zeros and would also pass any chance test that a low draw passes.
    const cCase cases[] = {
        {"dive after 480", Sight(0, 60, 0, all), late, {}, em0400::kActDive},
        {"two pods lost", Sight(0, 60, 0, two), fresh, {}, em0400::kActDive},
        {"front window, 1+3 alive", Sight(0, 60, 0, all), closed, {0.9f}, em0400::kActTurnRight},
        {"rear window", Sight(0, -60, 3.0f, all), closed, {0.9f}, em0400::kActTurnLeft},
        {"bored", Sight(25, 60, 0.3f, all), bored, {0.1f, 0.9f}, em0400::kActTurnLeft},
        {"side band", Sight(-35, 20, 1.0f, all), exposed, {}, em0400::kActAttack126},
        {"side band again", Sight(-35, 20, 1.0f, all), sideOnce, {}, em0400::kActMotion131},
        {"rear band", Sight(-35, -30, 2.0f, all), exposed, {}, em0400::kActAttack11e},
        {"behind close", Sight(0, -20, 3.0f, all), exposed, {}, em0400::kActAttack10a},
        {"close ahead, 20%", Sight(0, 45, 0, all), resting, {0.5f, 0.3f}, em0400::kActCatch},
        {"close ahead, exposed backs off", Sight(0, 45, 0, all), exposed, {}, em0400::kActWalkBack},
        {"close ahead, back off", Sight(0, 45, 0, all), closed, {0.1f, 0.95f}, em0400::kActWalkBack},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(DecideWith(c.sight, c.mind, c.draws), c.action) << c.what;
}

TEST(Em0400Decide, Actions10And12NeverComeOfTheDecision)
{
    const std::int32_t all[4] = {5000, 5000, 5000, 5000};
    // The sweep covers 97 by 113 positions, five draw values and both body states, about 110,000
    // decisions. The step of 2.5 is exact in a float, so the loops hit x = 0 and both end values
    // precisely.
    for (int exposed = 0; exposed <= 1; ++exposed)
        for (float x = -120.0f; x <= 120.0f; x += 2.5f)
            for (float z = -120.0f; z <= 160.0f; z += 2.5f)
                for (float r : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
                    cEm0400Mind m;
                    m.bodyExposed = exposed;
                    m.partsLostReacted = 1;
                    // The off angle matches the position for a body at the origin facing along z:
                    // 0 straight ahead, pi straight behind.
                    const float off = std::fabs(std::atan2(x, z));
                    const int n = DecideWith(Sight(x, z, off, all), m, {r, r, r, r});
                    // ASSERT and not EXPECT, so a broken rule reports the first position it fails
                    // at and doesn't print thousands.
                    ASSERT_NE(n, em0400::kActAttack128) << x << " " << z;
                    ASSERT_NE(n, em0400::kActAttack12a) << x << " " << z;
                }
}

TEST(Em0400Decide, TheWallRules)
{
    const std::int32_t none[4] = {0, 0, 0, 0};
    cEm0400Mind m;
    m.wallPhase = 1;
    // Enough wall damage decides before distance is looked at; the player is 100 away, too far for
    // the close attacks below.
    m.wallDamage = 5000;
    EXPECT_EQ(DecideWith(Sight(0, 100, 0, none), m, {}), em0400::kActMotion136);
    cEm0400Mind close;
    close.wallPhase = 1;
    const cEm0400Sight near = Sight(0, 45, 0, none);
    // The close attacks cycle with the count: 51, then 49/50 by the circle
    // angle, then 53 or 51.
    cEm0400Sight left = near;
    // Just the circle angle differs from the near sight, so 49 against 50 rests on that field
    // alone: -0.6 gives 49 and the default gives 50.
    left.circle = -0.6f;
    EXPECT_EQ(DecideWith(near, close, {}), em0400::kActWallCatch);
    close.wallAttackCount = 1;
    EXPECT_EQ(DecideWith(left, close, {}), em0400::kActWallAttack124);
    EXPECT_EQ(DecideWith(near, close, {}), em0400::kActWallAttack125);
    close.wallAttackCount = 2;
    EXPECT_EQ(DecideWith(near, close, {0.9f}), em0400::kActWallAttack12c);
    cEm0400Mind rubble;
    // The sight is the one that gives the close attacks above, so the different result shows that
    // the rubble phase is asked before them.
    rubble.wallPhase = rubble.rubblePhase = 1;
    EXPECT_EQ(DecideWith(near, rubble, {}), em0400::kActMotion138);
}

TEST_F(Em0400Made, ADecisionDelayDecidesNothing)
{
    // Half a frame left still blocks the decision: the delay has to reach 0 and not merely fall
    // below one frame.
    boss->decisionDelay = 0.5f;
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 45.0f, 1.0f);
    // No frame runs here, so the distances must be brought up to date by hand after the player is
    // moved.
    boss->UpdatePlayerDistances();
    EXPECT_EQ(boss->ChooseAction(), 0);
    boss->wallPhase = 1;
    EXPECT_EQ(boss->ChooseAction(), 0) << "the wall stage too";
    boss->decisionDelay = 0.0f;
    // A result of 1 tells that an action was started, 0 that none was. The wall stage is still set
    // for this last call.
    EXPECT_EQ(boss->ChooseAction(), 1);
}

TEST_F(Em0400Made, Actions10And12AreReachableByNumberAndGoBack)
{
    // Each plays its motion (and its layer) to the end, then the wait.
    for (int n : {em0400::kActAttack128, em0400::kActAttack12a}) {
        boss->decisionDelay = 1000.0f;
        boss->StartAction(n);
        cEm0400World::Frame(*boss);
        EXPECT_EQ(boss->action, n);
        EXPECT_NE(boss->steerLayerA, nullptr) << n;
        // One frame of the motion was already run above, hence the count one short of the motion's
        // length.
        EXPECT_EQ(FramesIn(n, 200), demodata::kEm0400AttackFrames - 1) << n;
        EXPECT_EQ(boss->action, em0400::kActWait) << n;
    }
}

// ---- walks, turns and single-motion attacks

TEST_F(Em0400Made, ATurnWithNoErrorPlaysTheLeftTurnWithoutTurning)
{
    boss->decisionDelay = 1000.0f;
    // Straight ahead of the boss, so the angle to turn through is 0. The action still needs a
    // motion to play and falls to the left turn, with a turn scale of 0 cancelling the rotation in
    // it.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
    const float yaw = boss->Angles().y;
    boss->StartAction(em0400::kActTurnToPlayer);
    cEm0400World::Frame(*boss);
    EXPECT_TRUE(boss->motion.GetMotion() == em0400::Motions().FindMotion(0x10b));
    EXPECT_FLOAT_EQ(boss->turnScale, 0.0f);
    for (int f = 0; f < 10; ++f)
        cEm0400World::Frame(*boss);
    // The difference is wrapped so that two equal directions on either side of the half turn don't
    // read as a full turn apart.
    EXPECT_NEAR(WrapAngle(boss->Angles().y - yaw), 0.0f, 1.0e-5f);
}

TEST_F(Em0400Made, AWalkWithParameterOneNeverTurns)
{
    boss->decisionDelay = 1000.0f;
    // The player stands a quarter turn to the side, so a walk that steers at all shows it within
    // ten frames.
    player->Position() = player->centre = D3DXVECTOR4(60.0f, 0.0f, 0.0f, 1.0f);
    // Parameter 1 goes first because it leaves the yaw as it was: the steering walk after it still
    // starts with a large angle to the player.
    for (int parameter : {1, 0}) {
        const float yaw = boss->Angles().y;
        boss->StartAction(em0400::kActWalkForward, parameter);
        for (int f = 0; f < 10; ++f)
            cEm0400World::Frame(*boss);
        const float turned = std::fabs(WrapAngle(boss->Angles().y - yaw));
        if (parameter == 1) {
            EXPECT_LT(turned, 1.0e-5f);
        } else {
            EXPECT_GT(turned, 0.05f);
        }
    }
}

TEST_F(Em0400Made, TheWaitStandsStillThoughItsMotionDrifts)
{
    const D3DXVECTOR4 at = boss->Position();
    boss->decisionDelay = 1000.0f;
    for (int f = 0; f < 40; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->action, em0400::kActWait);
    // The wait must drop the movement in its motion's root, or the boss would creep forward while
    // idle. The walk below uses that same kind of movement and has to keep it.
    EXPECT_NEAR(boss->Position().z, at.z, 1.0e-4f);
    boss->StartAction(em0400::kActWalkForward, 1);
    for (int f = 0; f < 20; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_GT(boss->Position().z, at.z + 1.0f) << "the walk moves by its root";
}

TEST_F(Em0400Made, TheWalksAndAttacksGoBackToTheStagesBase)
{
    struct cCase {
        int small, wall, base;
    };
    // The action to return to depends on the stage, not on the action that ends: the ground stage,
    // the wall stage and the small form each have a wait of their own.
    const cCase stages[] = {{0, 0, em0400::kActWait}, {0, 1, em0400::kActWallWait}, {1, 0, em0400::kActSmallWait}};
    for (const cCase& c : stages)
        for (int n : {em0400::kActWalkForward, em0400::kActWalkBack, em0400::kActAttack108}) {
            boss->smallForm = c.small;
            boss->wallPhase = c.wall;
            boss->decisionDelay = 10000.0f;
            boss->StartAction(n, 1);
            int f = 0;
            // Leaves as soon as the action changes. The limit of 200 turns an action that never
            // ends into a failed test instead of a hang.
            while (boss->action == n && f < 200) {
                boss->Update();
                ++f;
            }
            EXPECT_EQ(boss->action, c.base) << n << " " << c.small << c.wall;
            EXPECT_LT(f, 200);
        }
}

TEST_F(Em0400Made, HardIsDecidedOnceAtTheStart)
{
    boss->decisionDelay = 1000.0f;
    // The difficulty is read on the action's first frame and kept in hardVariant. Dropping it to 0
    // in the middle must not switch an attack over to its other form half way.
    gGameProgress.difficulty = 3;
    boss->StartAction(em0400::kActAttack108);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->hardVariant, 1);
    gGameProgress.difficulty = 0;
    for (int f = 0; f < 5; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->hardVariant, 1) << "kept to the end";
    // The difficulty is global, so it is put back to 2 for the tests that follow.
    gGameProgress.difficulty = 2;
}

TEST_F(Em0400Made, TheTurnsAndAttack010KeepTheTimeSinceTheDive)
{
    boss->decisionDelay = 1000.0f;
    for (int n : {em0400::kActTurnLeft, em0400::kActTurnRight, em0400::kActAttack010, em0400::kActAttack100}) {
        // Set again for each action, since kActAttack100 clears it. Below 2 afterwards means it
        // was cleared and at most counted on for a frame; above 100 means the frame was added to
        // the old value.
        boss->timeSinceDive = 100.0f;
        boss->StartAction(n);
        cEm0400World::Frame(*boss);
        if (n == em0400::kActAttack100) {
            EXPECT_LT(boss->timeSinceDive, 2.0f) << n;
        } else {
            EXPECT_GT(boss->timeSinceDive, 100.0f) << n;
        }
    }
}

// ---- pods

TEST_F(Em0400Made, APodFiresOnlyWithinFiveDegreesOnScreenAndOffScript)
{
    struct cCase {
        float aimError;
        int onScreen;
        std::uint32_t word2;
        bool fires;
    };
    // The first row meets all the conditions and each later row breaks one. An error of exactly
    // kFireCone doesn't fire, so the limit itself is outside the cone.
    const cCase cases[] = {
        {0.05f, 1, 0, true},
        {em0404::kFireCone, 1, 0, false},
        {0.05f, 0, 0, false},
        {0.05f, 1, 0x80000000u, false},
    };
    for (const cCase& c : cases) {
        em0404* pod = boss->Part(0);
        // Back to the idle motion, number 0, so that a different number after the update means the
        // pod has fired.
        pod->PlayMotion(0);
        pod->fireTimer = 0.0f;
        pod->aimError = c.aimError;
        pod->onScreen = c.onScreen;
        GameFlags::Store(2, c.word2);
        pod->Update();
        EXPECT_EQ(pod->motionNumber != 0, c.fires) << c.aimError << " " << c.onScreen << " " << c.word2;
        if (c.word2 != 0) {
            // Under script control the pod doesn't just miss this shot: its timer is pushed up, so
            // it can't fire the moment control returns.
            EXPECT_FLOAT_EQ(pod->fireTimer, em0404::kScriptHold);
        }
        GameFlags::Store(2, 0);
    }
}

TEST(Em0404Rules, TheAimTurnsADegreeAFrameWithinThirtyOfTheMount)
{
    // Each step is a tenth of the remaining angle, capped at kAimStep: a tenth of 1.0 is far over
    // the cap, so the cap is what comes out.
    EXPECT_NEAR(em0404::AimStep(0.0f, 1.0f, 1.0f), em0404::kAimStep, 1.0e-6f);
    // The target of 1.0 is first cut to 0.5235988, the mount's limit. That leaves 0.0235988 to go,
    // and a tenth of it is below the cap, giving about 0.50236.
    EXPECT_NEAR(em0404::AimStep(0.5f, 1.0f, 1.0f), 0.5f + 0.1f * 0.0235988f, 1.0e-5f) << "clamped at 30 degrees";
    EXPECT_NEAR(em0404::AimStep(0.5235988f, 1.0f, 1.0f), 0.5235988f, 1.0e-6f) << "held at the limit";
    EXPECT_NEAR(em0404::AimStep(0.0f, 0.005f, 1.0f), 0.0005f, 1.0e-6f);
    // The last argument scales the step with time, and the cap keeps its size when turning the
    // other way.
    EXPECT_NEAR(em0404::AimStep(0.0f, -1.0f, 0.5f), -em0404::kAimStep * 0.5f, 1.0e-6f);
}

TEST_F(Em0400Made, ReviveGivesAQuarterAndKillEndsThePod)
{
    em0404* pod = boss->Part(1);
    pod->Kill();
    // Hit points and hit volume go at once, so nothing can strike a dead pod in the same frame;
    // the pod is switched off only by its next PostUpdate.
    EXPECT_EQ(pod->hp, 0);
    EXPECT_EQ(pod->GetHitVolume(), nullptr);
    pod->PostUpdate();
    EXPECT_FALSE(pod->IsActive());
    pod->Revive();
    EXPECT_EQ(pod->hp, 1250);
}

} // namespace

namespace {

// ---- head pieces

TEST_F(Em0400Made, TheHeadPieceGoesBackToItsIdleOnlyAfterMotion4)
{
    em0402* head = cEm0400World::Head(*boss);
    ASSERT_NE(head, nullptr);
    for (int n : {4, 1}) {
        // The command is queued and takes effect in the head's own Update, as the body would send
        // it.
        ObjCommandQueue::Push(head, Em0400Commands::kHeadMotion, n);
        for (int f = 0; f < 60; ++f)
            head->Update();
        // Sixty updates outlast motion 4, which hands back to motion 0. Motion 1 has no such
        // return and stays.
        EXPECT_EQ(head->motionNumber, n == 4 ? 0 : 1) << n;
    }
    head->PlayMotion(99);
    EXPECT_EQ(head->motionNumber, 1) << "a number outside the table does nothing";
}

TEST_F(Em0400Made, TheFacePieceShowsWithHeadStateOneAndStaysOffOnceSwitchedOff)
{
    em0403* face = cEm0400World::Face(*boss);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(em0403::Motions().FindMotion(0x000)) << "its motions are em0404's in em0403.dat";
    // Bit 30 without bit 29 is the state that shows the face; adding bit 29 hides it again below.
    // Two frames are run after each change so that it can pass from the body to the piece.
    boss->partFlags = 1u << 30;
    cEm0400World::Frame(*boss);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(face->shown, 1);
    EXPECT_TRUE(face->IsActive());
    boss->partFlags = (1u << 30) | (1u << 29);
    cEm0400World::Frame(*boss);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(face->shown, 0);
    EXPECT_FALSE(face->IsActive());
    boss->partFlags = 1u << 30;
    face->SwitchOff();
    for (int f = 0; f < 3; ++f)
        cEm0400World::Frame(*boss);
    // The body goes on reporting the face as shown, but SwitchOff overrides that, so the two
    // values differ from here on.
    EXPECT_EQ(face->shown, 1);
    EXPECT_FALSE(face->IsActive()) << "switched off for good";
}

TEST_F(Em0400Made, ABodyReactionFlinchesTheFacePiece)
{
    boss->PlayHitReaction(0);
    EXPECT_EQ(boss->hitAddPlaying, 1);
    cEm0400World::StepPods(*boss, false);
    EXPECT_EQ(cEm0400World::Face(*boss)->flinches, 1);
}

TEST(Em0400Rules, TheMeshGroupsFollowThePartFlagsAndTheStage)
{
    int v[em0400::kMeshGroups] = {};
    // Pods 0 and 3 are broken: pod k has mesh group 2 + k, so groups 2 and 5 change to 1 while
    // group 3, for pod 1, stays at 0.
    em0400::MeshVariants(em0400::kPartBroken0 | (em0400::kPartBroken0 >> 3), 0, 100, v);
    EXPECT_EQ(v[2], 1);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[5], 1);
    em0400::MeshVariants(1u << 29, 1, 1, v);
    EXPECT_EQ(v[1], 3) << "head state 2 at 1 hit point";
    EXPECT_EQ(v[6], 2);
    // The array still holds the last call's values, so groups 6 and 7 must be written as kNoGroup
    // and can't just be left alone.
    em0400::MeshVariants(1u << 31, 1, 100, v);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[6], cMeshCtrl::kNoGroup);
    EXPECT_EQ(v[7], cMeshCtrl::kNoGroup);
}

} // namespace

namespace {

// ---- arena objects

TEST_F(Em0400Made, Em0406MovesOnTheRingOnlyInStates2And3)
{
    // The player south of the centre, em0406 on the ring due west.
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    player->Position() = player->centre = D3DXVECTOR4(c.x, c.y, c.z - 40.0f, 1.0f);
    auto* ring = dynamic_cast<em0406*>(world.Make(em0406::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(ring, nullptr);
    // Due west is a bearing of -pi/2 and the player's is pi, a quarter of the ring away. That
    // leaves much more to travel than one step, so both moving states run at the full step.
    ring->Position() = D3DXVECTOR4(c.x - em0406::kRing, c.y - 30.0f, c.z, 1.0f);
    ring->UpdateMatrices();
    const auto bearing = [&] { return std::atan2(ring->Position().x - c.x, ring->Position().z - c.z); };
    // The standing states come first and the moving ones last, so each standing check starts from
    // the untouched position.
    for (int state : {0, 1, 4, 5, 2, 3}) {
        ring->step = state;
        const float x = ring->Position().x, z = ring->Position().z, before = bearing();
        ring->Update();
        const bool moved = std::fabs(ring->Position().x - x) + std::fabs(ring->Position().z - z) > 1.0e-4f;
        EXPECT_EQ(moved, state == 2 || state == 3) << state;
        if (moved) {
            EXPECT_NEAR(std::fabs(WrapAngle(bearing() - before)), em0406::kTurnStep, 1.0e-4f) << "half a degree";
        }
    }
    EXPECT_NEAR(em0406::NextBearing(0.0f, 1.0f, 1.0f), em0406::kTurnStep, 1.0e-6f);
    // Close to its target it covers a tenth of what is left, 0.0001 of 0.001, and so settles
    // without overshooting.
    EXPECT_NEAR(em0406::NextBearing(0.0f, 0.001f, 1.0f), 0.0001f, 1.0e-6f);
}

TEST(Em0400Rules, Em0406WindowTypes)
{
    struct cCase {
        int type, attack, filter;
        float extra;
    };
    // Type 3 alone has a filter and no extra. Types 0 and 9 stand for values outside 1 to 3 and
    // share the default attack 331.
    const cCase cases[] = {{1, 362, 0, 120.0f}, {2, 404, 0, 120.0f}, {3, 401, 4, 0.0f}, {0, 331, 0, 120.0f}, {9, 331, 0, 120.0f}};
    for (const cCase& c : cases) {
        // The filter and the extra start at -1, a value no row expects, so an output that isn't
        // written shows up as a failure.
        int attack = 0, filter = -1;
        float extra = -1.0f;
        em0406::WindowAttack(c.type, &attack, &filter, &extra);
        EXPECT_EQ(attack, c.attack) << c.type;
        EXPECT_EQ(filter, c.filter) << c.type;
        EXPECT_FLOAT_EQ(extra, c.extra) << c.type;
    }
}

// The arena objects' set-up: em0406 with bone flag 1, sort key 8, centre
// bone 4, mesh flag 8 off, in the moved-object list on the player's
// ground; em040a with bone flag 1, draw layer 7, sort key 2, object flag
// 0x800 and mesh flag 8 off.
TEST(Em0400Arena, TheArenaObjectsSetUpTheirDraw)
{
    const enemytest::cMovedObjectList list;
    {
        // The world has its own scope and so ends, with its objects, while the list is still
        // alive.
        cEm0400World world;
        ASSERT_TRUE(world.packReady);
        cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(player, nullptr);
        // The ground has to be set before em0406 is made, since it is copied from the player while
        // the piece is set up.
        player->groundFlag = 1;
        player->groundFace = 7;
        auto* ring = dynamic_cast<em0406*>(world.Make(em0406::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(ring, nullptr);
        enemytest::ExpectDrawSetUp(*ring, 8, 8u, false);
        EXPECT_EQ(ring->GetCenterBoneId(), 4);
        EXPECT_EQ(ring->groundFlag, 1u) << "the player's ground copied";
        EXPECT_EQ(ring->groundFace, 7);
        EXPECT_TRUE(enemytest::cMovedObjectList::Holds(ring));
        auto* prop = dynamic_cast<em040a*>(world.Make(em040a::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(prop, nullptr);
        enemytest::ExpectDrawSetUp(*prop, 7, 2u, false);
        EXPECT_NE(prop->flags.load() & 0x800u, 0u);
        player->groundFlag = 0;
    }
}

TEST_F(Em0400Made, Em040aRetiresTheFrameAfterItsThirdMotion)
{
    auto* prop = dynamic_cast<em040a*>(world.Make(em040a::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(prop, nullptr);
    int ended = -1;
    for (int f = 0; f < 200 && !prop->IsRetired(); ++f) {
        prop->Update();
        // Notes the first frame on which step 6 is reached. If the piece retired without reaching
        // it, ended would still be -1 and the frame check below would fail.
        if (ended < 0 && prop->step == 6)
            ended = f;
        if (prop->IsRetired()) {
            EXPECT_EQ(f, ended + 1);
            break;
        }
    }
    EXPECT_TRUE(prop->IsRetired());
    // Allows up to three frames less than three whole motions.
    EXPECT_GE(ended, 3 * demodata::kEm040aMotionFrames - 3);
}

TEST(Em0400Rules, Em040eFollowsTheFieldAFifthAFrameAndNeverRisesAbovethePlayer)
{
    EXPECT_NEAR(em040e::FollowHeight(0.0f, -10.0f, 0.0f), -2.0f, 1.0e-5f);
    // A fifth of the way to 5.0 would be 1.0, but the player's height of 0.1 plus 0.2 caps it at
    // 0.3. In the next line the fifth, 0.1, is under the cap and stands.
    EXPECT_NEAR(em040e::FollowHeight(0.0f, 5.0f, 0.1f), 0.3f, 1.0e-5f) << "capped at 0.2 above";
    EXPECT_NEAR(em040e::FollowHeight(0.0f, 0.5f, 0.0f), 0.1f, 1.0e-5f);
}

TEST_F(Em0400Made, Em040eKeepsUnderThePlayerAndHidden)
{
    auto* floor = dynamic_cast<em040e*>(world.Make(em040e::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(floor, nullptr);
    player->Position() = D3DXVECTOR4(12.0f, 3.0f, -7.0f, 1.0f);
    const float y = floor->Position().y;
    // PostUpdate alone does the following; x and z jump to the player at once, unlike the height,
    // which is eased.
    floor->PostUpdate();
    EXPECT_FLOAT_EQ(floor->Position().x, 12.0f);
    EXPECT_FLOAT_EQ(floor->Position().z, -7.0f);
    EXPECT_FLOAT_EQ(floor->Position().y, y) << "no field: the height is kept";
}

} // namespace

namespace {

// ---- room 0x420's calls on the real class

TEST_F(Em0400Made, TheRoomsCallsActOnTheRealBoss)
{
    // The state is static and shared by all bosses, so it is cleared before the counts are read
    // and again at the end.
    em0400::State() = cEm0400State();
    boss->hp = 12345;
    em0400::ResumeCheckpoint(boss);
    EXPECT_EQ(boss->hp, em0400::kResumeHp);
    em0400::EnterFinalForm(boss, 1);
    EXPECT_EQ(boss->hp, em0400::kFinalHp);
    EXPECT_EQ(boss->action, em0400::kFinalAction);
    EXPECT_EQ(em0400::State().finalForms, 1);
    EXPECT_EQ(em0400::IsSwimming(boss), 0);
    boss->burrowed = 1;
    EXPECT_EQ(em0400::IsSwimming(boss), 1) << "under the ground it swims";
    em0400::OnDiveCode(boss, 2);
    EXPECT_EQ(em0400::State().stateBits, 2);
    // Calls without a boss must be ignored: the resume count stays at the 1 made by the real call
    // above.
    em0400::ResumeCheckpoint(nullptr);
    em0400::EnterFinalForm(nullptr, 1);
    EXPECT_EQ(em0400::State().resumes, 1);
    em0400::State() = cEm0400State();
}

} // namespace

namespace {

TEST(Em0400Rules, TheStepCuesSoundFromTheirLegsFoot)
{
    // Pairs of cue and bone. Two different cues can share a foot, as 0 and 99 share bone 11. Cues
    // that belong to no leg, and -1, give 0.
    const int cases[][2] = {{0, 11}, {99, 11}, {5, 15}, {102, 15}, {18, 20}, {103, 20}, {28, 23}, {108, 23},
                            {12, 0}, {96, 0}, {109, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(em0400::SoundBoneFor(c[0]), c[1]) << c[0];
}

} // namespace

namespace {

TEST(Em0400Frame, PodsAndHeadsOnBonesTheBodyLacksRunClean)
{
    cEm0400World world(true, false);
    ASSERT_TRUE(world.packReady);
    em0400* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 45.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    boss->decisionDelay = 0.0f;
    for (int f = 0; f < 90; ++f) {
        // This hit comes before the action started on the same frame, so it can't hold up the
        // sequence of actions. Its 1000 points must come off pod 1 and leave the body at 80000.
        if (f == 30)
            boss->TakeHit(cEm0400World::Hit(50, 1000), *boss->Part(1));
        // A new action every ten frames, which takes the boss through numbers 0 to 8 in the ninety
        // frames.
        if (f % 10 == 0)
            boss->StartAction(f / 10 % em0400::kActionCount);
        cEm0400World::Frame(*boss);
        boss->UpdateFade();
        boss->UpdateCloth();
    }
    EXPECT_EQ(boss->hp, 80000);
    EXPECT_EQ(boss->Part(1)->hp, em0404::kHp - 1000);
}

} // namespace

namespace {

TEST(Em0400Rules, TheRingOfFourStandsAtThePlayersBearingAndTheQuarters)
{
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    const D3DXVECTOR4 player(c.x + 30.0f, c.y + 10.0f, c.z, 1.0f);
    // The player stands due east, a bearing of pi/2. Body 0 takes that bearing, 1 and 2 stand a
    // quarter turn to either side of it, and 3 is opposite.
    const float bearings[em0400::kRingBodies] = {kPi / 2.0f, kPi, 0.0f, -kPi / 2.0f};
    for (int i = 0; i < em0400::kRingBodies; ++i) {
        float yaw = 0.0f;
        const D3DXVECTOR4 p = em0400::RingSpawnPoint(i, player, &yaw);
        EXPECT_NEAR(std::hypot(p.x - c.x, p.z - c.z), em0400::kRingSpawnRadius, 1.0e-3f) << i;
        // Compared after wrapping, because atan2 may give pi or -pi for the same direction, as it
        // can for body 1.
        EXPECT_NEAR(std::fabs(WrapAngle(std::atan2(p.x - c.x, p.z - c.z) - bearings[i])), 0.0f, 1.0e-4f) << i;
        // The yaw equals the bearing from the centre, so each body points outwards.
        EXPECT_NEAR(std::fabs(WrapAngle(yaw - bearings[i])), 0.0f, 1.0e-4f) << i;
        EXPECT_NEAR(p.y, c.y + 10.0f - em0406::kBelowPlayer, 1.0e-4f) << i;
    }
}

} // namespace
