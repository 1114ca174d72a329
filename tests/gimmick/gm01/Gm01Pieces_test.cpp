// The smaller pieces of stage area 1: the rising barrier gm0185/gm0186
// taking its collision on as its motion passes frame 80, the raised block
// gm0187 settling on progress flag 1545, and the barricade gm0188 wearing
// down by the power of each hit (the wear as its motion's frame), one post
// a frame, breaking at 0.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/SampleEf2.h"
#include "effectobj/SoundLog.h"
#include "esp/EspCallEffect.h"
#include "obj/ObjectSoundTable.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/CityGimmicks.h"
#include "gimmick/gm01/gm0101.h"
#include "gimmick/gm01/gm0103.h"
#include "event/TumbleBoxClassMake.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "gimmick/gm01/bm0700.h"
#include "gimmick/gm01/gm0100.h"
#include "gimmick/gm01/gm01b1.h"
#include "gimmick/gm01/gm01b3.h"
#include "obj/OnMoveObjList.h"
#include "gimmick/gm01/gm0108.h"
#include "gimmick/gm01/gm0145.h"
#include "gimmick/gm01/gm0157.h"
#include "gimmick/gm01/gm0162.h"
#include "gimmick/gm01/gm0163.h"
#include "gimmick/gm01/gm017e.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et0206.h"
#include "gimmick/AircraftGimmicks.h"
#include "gimmick/gm01/gm0109.h"
#include "gimmick/gm01/gm010a.h"
#include "gimmick/gm01/gm010c.h"
#include "gimmick/gm01/gm011e.h"
#include "gimmick/gm01/gm0119.h"
#include "gimmick/gm01/gm0122.h"
#include "gimmick/gm01/gm0123.h"
#include "gimmick/gm01/gm0125.h"
#include "gimmick/gm01/gm0127.h"
#include "gimmick/gm01/gm0129.h"
#include "gimmick/gm01/gm012b.h"
#include "gimmick/gm01/gm012c.h"
#include "gimmick/gm01/gm0185.h"
#include "gimmick/gm01/gm0187.h"
#include "gimmick/gm01/gm0188.h"
#include "gimmick/gm01/gm018f.h"
#include "gimmick/gm01/gm0191.h"
#include "gimmick/gm01/gm01b0.h"
#include "gimmick/gm022b.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/SlowMotionManager.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "state/GameProgress.h"

#include <vector>

namespace {

// The base for the tests of this area's pieces. A test makes its object, sets up the hit or the
// player's place, and then runs frames one at a time. Global state such as the difficulty, the
// room and the progress flags is changed directly, so the tests put it back themselves.
struct Gm01PiecesTest : SmallGimmickTest {
    // A motion of `frames` frames, bone 1 rising along it.
    static fixtures::DatMember RiseMotion(int frames)
    {
        // The height is 0.01 times the frame, a slow rise. The member is simply called "m"; tests
        // that need a file name take its data and give it their own.
        std::vector<float> y(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f)
            y[static_cast<std::size_t>(f)] = static_cast<float>(f) * 0.01f;
        fixtures::MotSpec mot;
        mot.frameCount = frames;
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, y));
        return {"m", "mot", fixtures::WriteMot(mot), false};
    }
    // This records the hit and runs no frame, unlike the Strike of the gm0165 and gm017d tests.
    // The hit takes effect in the next Frame, which lets a test leave hits on two posts for the
    // same frame.
    static void Strike(cGameObj& g, cDmgWk* v, int type, int power)
    {
        v->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), g.Position());
    }
};

TEST_F(Gm01PiecesTest, WithoutAModelEachInitGivesZero)
{
    // Make builds the bare object without a pack, so Init finds no model. It has to report 0 and
    // leave an object that can still be torn down.
    for (std::uint32_t id : {gm0185::kId, gm0185::kIdGm0186, gm0187::kId, gm0188::kId}) {
        cObj* o = Make<cObj>(id);
        ASSERT_NE(o, nullptr) << std::hex << id;
        EXPECT_EQ(o->Init(), 0) << std::hex << id;
    }
}

TEST_F(Gm01PiecesTest, TheBarrierStartsHiddenAndTakesItsCollisionOnInTheFrameItsMotionPassesEighty)
{
    // The motion has 120 frames so that it runs well past frame 80, where the collision comes on.
    auto* g = MakeSmall<gm0185>(gm0185::kId, "other", true, {RiseMotion(120)});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->flags.load() & cObj::kFlagCollision, 0u);
    g->StartOperate();
    int frames = 0;
    while ((g->flags.load() & cObj::kFlagCollision) == 0 && frames < 200) {
        // Keeping the frame from before each step pins down the exact step: the collision comes on
        // when the motion goes from below 80 to 80 or more. One frame to start and 80 frames of
        // motion give about 81.
        const float before = g->motion.GetFrame();
        Frame(*g);
        ++frames;
        if ((g->flags.load() & cObj::kFlagCollision) != 0) {
            EXPECT_LT(before, gm0185::kCollisionFrame);
            EXPECT_GE(g->motion.GetFrame(), gm0185::kCollisionFrame);
        }
    }
    EXPECT_NE(g->flags.load() & cObj::kFlagCollision, 0u) << "after " << frames << " frames";
    EXPECT_NEAR(frames, 81, 1);
    EXPECT_EQ(g->IsActive(), 1) << "shown from its run's start";
    // The reset takes back the run: the barrier is hidden and idle again, as it was after Init.
    g->ResetToStart();
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->action, cGimmickObj::kActionIdle);
}

TEST_F(Gm01PiecesTest, TheBlockWaitsFiveUpAndStandsOnItsPlaceOnceFlag1545IsSet)
{
    // The false leaves Init to the test, because Init takes the position it finds as the resting
    // place. The place is set first: y = 2 is kept and the block waits at 2 + 5 = 7.
    auto* g = MakeSmall<gm0187>(gm0187::kId, "other", false);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    EXPECT_FLOAT_EQ(g->Position().y, 7.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, 7.0f);
    // The flag is looked at each frame, so the block drops to its place in the next one. Progress
    // flags are global, which is why this one is cleared again at the end.
    SetProgressFlag(gm0187::kSettleFlag);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, 2.0f);
    ClearProgressFlag(gm0187::kSettleFlag);
}

TEST_F(Gm01PiecesTest, TheBarricadesWearShowsAsItsFrameByDifficulty)
{
    const int saved = gGameProgress.difficulty;
    struct Case {
        int difficulty;
        float durability, frame;
    };
    // (600 - 290) / 600 x 120 = 62; (600 - 590) / 600 x 120 = 2.
    for (const Case c : {Case{1, 300.0f, 62.0f}, Case{0, 300.0f, 62.0f}, Case{2, 600.0f, 2.0f}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        auto* g = MakeSmall<gm0188>(gm0188::kId);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->durability, c.durability);
        Strike(*g, g->Post(0), 100, 10);
        Frame(*g);
        EXPECT_FLOAT_EQ(g->durability, c.durability - 10.0f);
        EXPECT_NEAR(g->motion.GetFrame(), c.frame, 1e-3f);
        // The hit's own frame already uses up one frame of the shake.
        EXPECT_FLOAT_EQ(g->shake, gm0188::kShakeFrames - 1.0f);
    }
    gGameProgress.difficulty = saved;
}

TEST_F(Gm01PiecesTest, TheBarricadeTakesOnePostAFrameAndBreaksAtZeroIgnoringLaterHits)
{
    const int saved = gGameProgress.difficulty;
    gGameProgress.difficulty = 2;
    auto* g = MakeSmall<gm0188>(gm0188::kId);
    ASSERT_NE(g, nullptr);
    // Both posts are hit before the same frame. The first post's 50 gives 600 - 50 = 550. The
    // other 70 is dropped and not kept for later, which the unchanged value after the second frame
    // shows.
    Strike(*g, g->Post(0), 100, 50);
    Strike(*g, g->Post(1), 100, 70);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 550.0f) << "the first post's hit";
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 550.0f) << "the second one was let go";
    // The power is far more than what is left, and the durability stops at 0 and does not go
    // negative. From then on the barricade is broken and takes no hit.
    Strike(*g, g->Post(1), 100, 5000);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f);
    EXPECT_EQ(g->broken, 1);
    EXPECT_EQ(g->lastCue, 0);
    Strike(*g, g->Post(0), 100, 10);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f) << "broken, it takes no hit";
    gGameProgress.difficulty = saved;
}


TEST_F(Gm01PiecesTest, TheRoomsBarrierTakesTheFirstPostsHitNeverBelowZeroAndThenLetsThePlayerThrough)
{
    auto* g = MakeSmall<gm012c>(gm012c::kId);
    ASSERT_NE(g, nullptr);
    // The durability is what the hits wear down. The hit points stay apart from it at 1000 and go
    // to 0 when the barrier breaks.
    EXPECT_FLOAT_EQ(g->durability, 300.0f);
    EXPECT_EQ(g->hp, 1000);
    EXPECT_NE(g->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_FLOAT_EQ(g->lockOnOffset.y, 3.2f);
    // Two posts are hit before one frame, and the lower one wins whatever the power: 300 - 40 =
    // 260. The 90 on the second post is lost.
    Strike(*g, g->Post(0), 100, 40);
    Strike(*g, g->Post(1), 100, 90);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 260.0f) << "the first post's hit alone";
    EXPECT_FLOAT_EQ(g->shake, gm012c::kShakeFrames - 1.0f);
    // Breaking does several things in one frame: the durability stops at 0, the hit points go to
    // 0, the barrier turns inactive and its posts are switched off so that the player can pass.
    Strike(*g, g->Post(1), 100, 9999);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f);
    EXPECT_EQ(g->broken, 1);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->IsActive(), 0);
    ASSERT_NE(g->GetHitMesh(), nullptr);
    EXPECT_NE(g->Post(0)->flags & 0x1u, 0u) << "its posts switched off";
    Strike(*g, g->Post(0), 100, 10);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->durability, 0.0f);
}

TEST_F(Gm01PiecesTest, TheLockOnTargetRegistersAHitOnlyAfterItsCoolDown)
{
    // Its collision is one block bound to bone 0.
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    // The fixture's collision is replaced before MakeSmall, which puts it into the object's pack.
    // A later change would not reach this object.
    collision = fixtures::BuildColBlock(spec);
    auto* g = MakeSmall<gm0129>(gm0129::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, 129);
    Strike(*g, g->Capsule(), 100, 10);
    Frame(*g);
    EXPECT_EQ(g->hitFlag, 1);
    // The count starts at 1 for the frame that took the hit. The cool-down of 180 frames then ends
    // at about 181. Had the hit at frame 90 restarted it, the count would be near 270, which the
    // limit of 400 still lets through to be reported.
    int frames = 1;
    while (g->hitFlag != 0 && frames < 400) {
        if (frames == 90)
            Strike(*g, g->Capsule(), 100, 10);
        Frame(*g);
        ++frames;
    }
    EXPECT_NEAR(frames, 181, 1) << "the hit at frame 90 did not restart the cool-down";
    Strike(*g, g->Capsule(), 100, 10);
    Frame(*g);
    EXPECT_EQ(g->hitFlag, 1);
}


TEST_F(Gm01PiecesTest, TheWeightFallsOnlyAtZeroPointsAndUntilTheGroundUnderItsBone)
{
    auto* g = MakeSmall<gm0125>(gm0125::kId);
    ASSERT_NE(g, nullptr);
    // The far room's floor is 200 below its centre.
    g->Position() = D3DXVECTOR4(0.0f, -190.0f, 0.0f, 1.0f);
    g->UpdateMatrices();
    // Each hit takes one point, so this leaves exactly one. The 30 idle frames after it show that
    // the weight does not fall while any point is left.
    for (int i = 0; i < gm0125::kHitPoints - 1; ++i) {
        Strike(*g, g->Capsule(), 100, 1);
        Frame(*g);
        ASSERT_NE(g->action, gm0125::kActionFalling) << "hit " << i;
    }
    EXPECT_EQ(g->hp, 1);
    for (int f = 0; f < 30; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, -190.0f) << "it hangs still";
    Strike(*g, g->Capsule(), 100, 1);
    Frame(*g);
    EXPECT_EQ(g->action, gm0125::kActionFalling);
    // attackOn is added up frame by frame, so a sum equal to the frame count means that the sphere
    // was out in each falling frame. The weight must not be targetable at any point of the fall.
    int frames = 0, attacks = 0;
    while (g->action == gm0125::kActionFalling && frames < 500) {
        Frame(*g);
        attacks += g->attackOn;
        EXPECT_EQ(g->flags.load() & cObj::kFlagTargetable, 0u);
        ++frames;
    }
    EXPECT_EQ(g->action, gm0125::kActionLanded);
    EXPECT_GT(frames, 10);
    EXPECT_EQ(attacks, frames) << "the deadly sphere in every falling frame";
    // Where it lands is measured at bone 1 and not at the object's own position. The fall ends
    // when that bone reaches the floor at -200.
    const cModelNode* foot = g->GetBone(1);
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(foot->world._42, -200.0f, 0.6f);
    const float rest = g->Position().y;
    for (int f = 0; f < 20; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().y, rest);
    Strike(*g, g->Capsule(), 100, 1);
    Frame(*g);
    EXPECT_EQ(g->action, gm0125::kActionLanded) << "no hit taken once down";
}


TEST_F(Gm01PiecesTest, ATriggerFiresOnceAndGm0101AgainOnlyAfterItIsRearmed)
{
    // The third column says whose place is tested: gm0107 follows the player, while the other two
    // test a stored watch point.
    const struct {
        std::uint32_t id;
        float radius;
        bool watchesPlayer;
    } cases[] = {{gm0101::kId, 13.0f, false}, {gm0106::kId, 8.0f, false}, {gm0107::kId, 11.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        auto* t = MakeSmall<cProximityTrigger>(c.id);
        ASSERT_NE(t, nullptr);
        t->Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
        D3DXVECTOR4& tested = c.watchesPlayer ? player.Position() : t->watchPoint;
        // The trigger stands at z = 50. With a radius of 13 the point starts at 36.5, which is
        // 13.5 away, and the step of 1 brings it to 12.5 and inside.
        tested = D3DXVECTOR4(0.0f, 0.0f, 50.0f - c.radius - 0.5f, 1.0f);
        Frame(*t);
        EXPECT_EQ(t->fired, 0) << "just outside the radius";
        tested.z += 1.0f;
        // The log starts just before the first firing and stays open over the re-arm, so its count
        // is 1 and later 2. The extra frame before the first count shows that staying inside the
        // radius does not fire again.
        Hw::cDebugCapture log;
        Frame(*t);
        EXPECT_EQ(t->fired, 1);
        EXPECT_EQ(t->IsActive(), 0);
        Frame(*t);
        EXPECT_EQ(small_gimmick::CountOf(log.Text(), "] fired"), 1) << "once";
        // The cast is null for the two triggers that cannot be re-armed. For gm0101 the watch
        // point is still inside the radius, so it fires in the first frame after the re-arm.
        if (auto* g = AsGm0101(t)) {
            g->Rearm();
            EXPECT_EQ(g->fired, 0);
            EXPECT_EQ(g->IsActive(), 1);
            Frame(*g);
            EXPECT_EQ(small_gimmick::CountOf(log.Text(), "] fired"), 2) << "again after the re-arm";
        }
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    }
}

TEST_F(Gm01PiecesTest, ATriggerWatchingARetiredObjectDropsItAndTestsNothingThatFrame)
{
    auto* t = MakeSmall<gm0101>(gm0101::kId);
    auto* other = MakeSmall<gm0106>(gm0106::kId);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(other, nullptr);
    // While an object is watched, its fired word decides and not its distance: it stands on the
    // same spot here and nothing happens until it has fired.
    t->watched.Set(other);
    other->Position() = t->Position();
    Frame(*t);
    EXPECT_EQ(t->fired, 0) << "the watched trigger has not fired";
    // The watched trigger fires and retires before the next frame. The retirement counts first, so
    // the reference is dropped and its fired word is not used.
    other->fired = 1;
    other->Retire();
    // The watch point is put on the trigger itself, so any test of it would fire. Not firing in
    // this frame therefore proves that no test was made.
    t->watchPoint = t->Position();
    Frame(*t);
    EXPECT_EQ(t->watched.Get(), nullptr);
    EXPECT_EQ(t->fired, 0) << "nothing tested in the frame it was dropped";
    Frame(*t);
    EXPECT_EQ(t->fired, 1) << "then the watch point";
}

TEST_F(Gm01PiecesTest, TheObstacleBreaksTheFrameAfterItsHitAndIsRemovedSilentlyOncePassed)
{
    // Turns the owner sound tables on for this test alone. The destructor turns them off again
    // even when an ASSERT leaves the test early.
    struct cOwnerTables {
        cOwnerTables() { UseOwnerSoundTables(true); }
        ~cOwnerTables() { UseOwnerSoundTables(false); }
    } tables;
    effectobj_test::cSoundLog sounds;
    // Counts the plays of one cue from the room's bank. The same number played from another bank
    // does not count.
    const auto played = [](int cue) {
        int n = 0;
        for (const auto& c : effectobj_test::cSoundLog::plays)
            n += c.cue == cue && c.bank == "room" ? 1 : 0;
        return n;
    };
    auto* near = MakeSmall<gm0103>(gm0103::kId);
    ASSERT_NE(near, nullptr);
    near->Position() = D3DXVECTOR4(0.0f, 0.0f, 6.0f, 1.0f);
    player.UpdateMatrices();
    Frame(*near);
    EXPECT_EQ(near->approachSounded, 1);
    EXPECT_EQ(played(gm0103::kApproachCue), 1) << "the room's entry 33 as it comes near";
    auto* hit = MakeSmall<gm0103>(gm0103::kId);
    ASSERT_NE(hit, nullptr);
    hit->Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    Frame(*hit);
    ASSERT_NE(hit->Box(0), nullptr);
    EXPECT_EQ(hit->Box(0)->attackType, gm0103::kAttackType);
    // Writing the hit word stands in for the hit system landing the box on something. The obstacle
    // reads it in its next frame and then breaks, turns inactive and loses its hit points
    // together.
    hit->Box(1)->hit.store(1);
    Frame(*hit);
    EXPECT_EQ(played(gm0103::kBreakCue), 1) << "the room's entry 32 as it breaks";
    EXPECT_EQ(hit->broken, 1);
    EXPECT_EQ(hit->hp, 0);
    EXPECT_EQ(hit->IsActive(), 0);

    auto* passed = MakeSmall<gm0103>(gm0103::kId);
    ASSERT_NE(passed, nullptr);
    // The player is at z = 1, so the obstacle lies 10.5 behind him. It counts as passed and is
    // removed in its first frame, without the approach sound.
    passed->Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f - 10.5f, 1.0f);
    player.UpdateMatrices();
    Frame(*passed);
    EXPECT_EQ(passed->broken, 1);
    EXPECT_EQ(passed->approachSounded, 0) << "silently";

    // Once the player's run has ended it goes while still 100 ahead.
    auto* ahead = MakeSmall<gm0103>(gm0103::kId);
    ASSERT_NE(ahead, nullptr);
    // The obstacle is 50 ahead, so its place is no reason to remove it, as the first frame shows.
    // The second frame differs by the player's run-end word alone, and that removes it.
    ahead->Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f + 50.0f, 1.0f);
    Frame(*ahead);
    EXPECT_EQ(ahead->broken, 0);
    player.runEndWord = 1;
    Frame(*ahead);
    player.runEndWord = 0;
    EXPECT_EQ(ahead->broken, 1);
    EXPECT_EQ(ahead->IsActive(), 0);
}


TEST_F(Gm01PiecesTest, TheHeavyObjectStartsByItsVariantAndStrikesOnlyInItsAttackingActions)
{
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    collision = fixtures::BuildColBlock(spec);
    // The variant picks the starting action. Variants 0 and 3 start in action 5 and are inactive,
    // 1 and 2 stand active in action 0, and 10 starts in action 1, which strikes.
    const struct {
        int variant, action;
        bool active, attacks;
    } cases[] = {{0, 5, false, false}, {3, 5, false, false}, {1, 0, true, false}, {2, 0, true, false},
                 {10, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        auto* g = MakeSmall<gm0123>(gm0123::kId, "other", false);
        ASSERT_NE(g, nullptr);
        // The variant has to be set before Init, which chooses the action from it. That is why
        // MakeSmall is told not to call Init.
        g->variant = c.variant;
        ASSERT_EQ(g->Init(), 1);
        EXPECT_EQ(g->action, c.action);
        EXPECT_EQ(g->hp, gm0123::kHitPoints);
        // Adding attackOn over 61 frames tells a strike in every frame, which gives 61, from no
        // strike at all, which gives 0.
        int attacks = 0;
        for (int f = 0; f < 61; ++f) {
            Frame(*g);
            attacks += g->attackOn;
        }
        EXPECT_EQ(g->IsActive() != 0, c.active);
        EXPECT_EQ(attacks, c.attacks ? 61 : 0);
        if (c.attacks) {
            ASSERT_NE(g->Volume(3), nullptr);
            EXPECT_EQ(g->Volume(3)->attackType, gm0123::kAttackType);
        }
    }
    auto* g = MakeSmall<gm0123>(gm0123::kId);
    ASSERT_NE(g, nullptr);
    g->MarkPlayerDone();
    EXPECT_EQ(g->playerDone, 1);
}


// A pod's pack: its model and the four motions 000-003 of 11 frames.
TEST_F(Gm01PiecesTest, APodBurstsOnlyOnItsTwoStrikeTypesWithThePlayerInItsOrientationAndReversesItsOpening)
{
    std::vector<fixtures::DatMember> motions;
    for (const char* n : {"000", "001", "002", "003"})
        motions.push_back({std::string("gm0119_") + n + ".mot", "mot", RiseMotion(11).data, false});
    fixtures::Bytes pack = fixtures::BuildDat(motions);
    // Create gives 1 only if this call made the registry. The test then destroys it at the end; a
    // registry that was there before is left alone.
    const bool ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    // The registry is given the address of the pack's bytes, and Remove finds the entry by that
    // address. The pack must stay in place until it has been removed.
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0119.dat"), 1);
    auto* pod = MakeSmall<gm0119>(gm0119::kId);
    ASSERT_NE(pod, nullptr);
    pod->Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    pod->UpdateMatrices();
    cDmgWk* v = pod->Sphere();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsAcceptType(258) && v->IsAcceptType(259));
    EXPECT_FALSE(v->IsAcceptType(100)) << "the hit system lets only its two types through";
    // The player stands on it: it opens, holds, waits and closes backward.
    Frame(*pod);
    EXPECT_EQ(pod->action, cPodObj::kActionOpening);
    // The first frame started the opening with the player on the pod. He then goes far away, so
    // nothing keeps the pod open and it runs through its hold, its wait and the way back.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    int frames = 0;
    while (pod->action == cPodObj::kActionOpening && frames < 100) {
        Frame(*pod);
        ++frames;
    }
    EXPECT_EQ(pod->action, cPodObj::kActionIdle);
    EXPECT_NEAR(frames, 4 + 4 + 6, 3) << "hold 3.6, wait 4, then back from 3.6";
    // Struck with the player turned away: nothing; in its orientation: it bursts.
    player.Position() = pod->Position();
    D3DXMATRIX turned;
    // A quarter turn about x puts the player's up axis at right angles to the pod's. The place and
    // the type of the strike are right, so the orientation is the one reason for the refusal.
    D3DXMatrixRotationX(&turned, 1.5707964f);
    player.SetRotationMatrix(turned);
    Strike(*pod, pod->Sphere(), 258, 10);
    Frame(*pod);
    EXPECT_EQ(pod->podFlags & cPodObj::kStruckHeld, 0) << "the player does not stand in its orientation";
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    player.SetRotationMatrix(upright);
    Strike(*pod, pod->Sphere(), 258, 10);
    Frame(*pod);
    EXPECT_NE(pod->podFlags & cPodObj::kStruckHeld, 0);
    // The motions have 11 frames, so 40 frames are more than enough for the burst to run to its
    // end.
    for (int f = 0; f < 40; ++f)
        Frame(*pod);
    EXPECT_EQ(pod->action, cPodObj::kActionBurstDone);
    Hw::cDebugCapture log;
    pod->Reset();
    EXPECT_EQ(pod->action, cPodObj::kActionIdle);
    EXPECT_EQ(pod->burstState, 0);
    FileRegistry::Remove(pack.data());
    if (ownsRegistry)
        FileRegistry::Destroy();
}

TEST_F(Gm01PiecesTest, TheBladeSpinsFifteenDegreesAFrameAndIsHarmlessWhileThePlayerIsProtected)
{
    auto* g = MakeSmall<gm0109>(gm0109::kId);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ASSERT_NE(g->GetBone(0), nullptr);
    EXPECT_EQ(g->attackOn, 1);
    ASSERT_NE(g->Blade(), nullptr);
    EXPECT_EQ(g->Blade()->attackType, gm0109::kAttackType);
    const float before = g->GetBone(0)->rotation.y;
    Frame(*g);
    // The yaw wraps at a full turn, so the difference can come out negative. Going from 350 to 5
    // degrees gives -345, and adding 360 gives the true step of 15.
    float step = g->GetBone(0)->rotation.y - before;
    if (step < 0.0f)
        step += 6.2831853f;
    EXPECT_NEAR(step, gm0109::kTurn, 1e-4f);
    // Protection takes the attack box away while the turning goes on. The box is back in the first
    // frame after the protection ends.
    player.protectedWord = 1;
    const float spinning = g->GetBone(0)->rotation.y;
    Frame(*g);
    EXPECT_EQ(g->attackOn, 0) << "no box while the player is protected";
    EXPECT_NE(g->GetBone(0)->rotation.y, spinning) << "it spins on";
    player.protectedWord = 0;
    Frame(*g);
    EXPECT_EQ(g->attackOn, 1);
}


TEST_F(Gm01PiecesTest, TheColumnsPushCylinderWidensToTwoAndAHalfOverSixtyFramesAndSnapsBack)
{
    auto* g = MakeSmall<gm0122>(gm0122::kId);
    ASSERT_NE(g, nullptr);
    g->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The player stands about 1.12 from the column, which starts the widening. The radius goes
    // from 1 to 2.5 over 60 frames, so after 30 it is 1 + 1.5 x 30 / 60 = 1.75. The 60 frames that
    // follow pass the end, and the radius stays at 2.5.
    player.centre = D3DXVECTOR4(1.0f, 0.0f, 0.5f, 1.0f);
    for (int f = 0; f < 30; ++f)
        Frame(*g);
    EXPECT_NEAR(g->pushRadius, 1.75f, 1e-4f) << "half way";
    for (int f = 0; f < 60; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->pushRadius, 2.5f) << "held at 60 frames";
    // At 3 away the player is outside even the widened radius. The radius and its timer go back at
    // once and not step by step.
    player.centre = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->pushRadius, 1.0f) << "snapped back";
    EXPECT_FLOAT_EQ(g->pushTimer, 0.0f);
    // Shown, it glows; with the player unprotected and no slow motion it is
    // passable, protected it is solid.
    EXPECT_EQ(g->glow, 1);
    ASSERT_NE(g->collisionMesh, nullptr);
    // Bit 0x2 set means passable and clear means solid. It follows the player's protection from
    // frame to frame.
    EXPECT_NE(g->flags.load() & 0x2u, 0u);
    player.protectedWord = 1;
    Frame(*g);
    EXPECT_EQ(g->flags.load() & 0x2u, 0u) << "solid while the player is protected";
    player.protectedWord = 0;
}

} // namespace

namespace {

TEST_F(Gm01PiecesTest, TheClimbBreaksAPieceAtEachHeightOnceAndItsSignalsRunItsStates)
{
    auto* g = MakeSmall<gm018f>(gm018f::kId, "m_N01_", false);
    ASSERT_NE(g, nullptr);
    // The heights are measured from the object's own y, so the position is set before Init, which
    // the false leaves to the test.
    g->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    cModelMesh* piece = g->FindMesh("m_N01_");
    ASSERT_NE(piece, nullptr);
    // The player is 31 - 10 = 21 above the base, past the height of 20.4 and short of 24. The
    // index runs the other way from the height: entry 2 is the lowest of the three and entry 0 the
    // highest.
    player.Position() = D3DXVECTOR4(0.0f, 31.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->reached[2], 1) << "above 20.4";
    EXPECT_EQ(g->reached[1], 0);
    EXPECT_NE(piece->GetFlags() & cModelMesh::kShown, 0u);
    // Exactly y + 24: the second height too.
    player.Position().y = 34.0f;
    Frame(*g);
    EXPECT_EQ(g->reached[1], 1);
    EXPECT_EQ(piece->GetFlags() & cModelMesh::kShown, 0u) << "its piece broke away";
    player.Position().y = 0.0f;
    Frame(*g);
    EXPECT_EQ(g->reached[1], 1) << "a drop undoes nothing";
    EXPECT_EQ(g->reached[0], 0);

    // Code 10 shows the pieces again and 11 changes a mesh without touching the action. Code 0
    // starts the collapse and 1 goes to the collapsed state. Code 5 means nothing here and leaves
    // the state as it is.
    g->SetSwitch(10);
    EXPECT_NE(piece->GetFlags() & cModelMesh::kShown, 0u) << "shown whole";
    g->SetSwitch(11);
    EXPECT_EQ(g->action, gm018f::kActionIdle) << "hiding B001 keeps the action";
    g->SetSwitch(0);
    EXPECT_EQ(g->action, gm018f::kActionCollapse);
    g->SetSwitch(1);
    EXPECT_EQ(g->action, gm018f::kActionCollapsed);
    g->SetSwitch(5);
    EXPECT_EQ(g->action, gm018f::kActionCollapsed);
}

TEST_F(Gm01PiecesTest, TheSoundPropLoopsOnlyInRoom120WithTheAmbientSwitch)
{
    const int saved = gGameProgress.checkpoint.areaRoom;
    // The flag bit and the ambient progress flag are both set, so the room number is the one
    // condition that fails. The object's switch shows and hides the prop separately from the loop.
    GameFlags::SetBits(2, 0x1000);
    SetProgressFlag(gm0191::kAmbientFlag);
    gGameProgress.checkpoint.areaRoom = 0x130;
    auto* g = MakeSmall<gm0191>(gm0191::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->loop, 0) << "another room";
    g->SetSwitch(1);
    EXPECT_EQ(g->IsActive(), 1);
    g->SetSwitch(0);
    EXPECT_EQ(g->IsActive(), 0);
    ClearProgressFlag(gm0191::kAmbientFlag);
    GameFlags::ClearBits(2, 0x1000);
    gGameProgress.checkpoint.areaRoom = saved;
}

TEST_F(Gm01PiecesTest, TheObstacleFadesOverFrames680To749AndIsThenFinishedAndOff)
{
    auto* g = MakeSmall<gm01b0>(gm01b0::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsFinished(), 0);
    g->SetAction(cObj::kModeNormal, gm01b0::kActionRun, 0, 0);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 1);
    struct Case {
        // The fade covers 749 - 680 = 69 frames. Frame 714.5 is 34.5 into it, exactly half, so the
        // alpha is 0.5.
        float frame, alpha;
    };
    for (const Case c : {Case{680.0f, 1.0f}, Case{714.5f, 0.5f}}) {
        // The motion is moved straight to the frame in question, which saves running some 700
        // frames to get there.
        g->motion.SetFrame(c.frame);
        Frame(*g);
        EXPECT_NEAR(g->alpha, c.alpha, 1e-4f) << c.frame;
        EXPECT_EQ(g->IsFinished(), 0);
    }
    // At frame 749 the obstacle reports itself finished while it is still active, and it turns off
    // one frame later. A caller that checks IsFinished can see it before the object goes.
    g->motion.SetFrame(749.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->alpha, 0.0f);
    EXPECT_EQ(g->IsFinished(), 1);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    // The general fade must not bring the obstacle back: its alpha stays at 0 after the motion's
    // own fade has ended.
    g->UpdateFade();
    EXPECT_FLOAT_EQ(g->GetFadeAlpha(), 0.0f);
}

} // namespace

TEST_F(Gm01PiecesTest, TheWheelSpinsUntilItsRunDownAndStops174FramesAfterItFromOneDegree)
{
    auto* w = MakeSmall<gm012b>(gm012b::kId);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->stopped, 1);
    EXPECT_EQ(w->Root().order, gm012b::kRotationOrder);
    Frame(*w);
    EXPECT_EQ(w->Angles().z, 0.0f) << "a stopped wheel stands";

    gm012b::StartSpin(w, gm012b::kOneDegree);
    // At one degree a frame 1000 frames are almost three turns, so the wrap is passed more than
    // once and the angle has to stay below a full turn each time.
    for (int i = 0; i < 1000; ++i) {
        Frame(*w);
        ASSERT_GE(w->Angles().z, 0.0f);
        ASSERT_LT(w->Angles().z, 6.2831855f) << "the angle wraps at a turn";
    }
    EXPECT_EQ(w->stopped, 0) << "without a decay it never stops";
    EXPECT_FLOAT_EQ(w->spinSpeed, gm012b::kOneDegree);

    // RunDown gives the spin a decay, and the speed then shrinks until the wheel counts as
    // stopped. The angle it stops at is kept.
    gm012b::RunDown(w);
    int frames = 0;
    while (w->stopped == 0 && frames < 400) {
        Frame(*w);
        ++frames;
    }
    EXPECT_EQ(frames, 174);
    const float z = w->Angles().z;
    Frame(*w);
    EXPECT_EQ(w->Angles().z, z);

    // Spinning backwards for 800 frames passes -360 degrees twice, so the wrap has to work for
    // negative angles as well. The decay is back at 1, so the earlier run-down does not slow the
    // new spin.
    gm012b::StartSpin(w, -gm012b::kOneDegree);
    for (int i = 0; i < 800; ++i)
        Frame(*w);
    EXPECT_GT(w->Angles().z, -6.2831855f) << "backwards it wraps too";
    EXPECT_FLOAT_EQ(w->decay, 1.0f) << "a new spin takes the decay back";

    // Only a live wheel takes the rooms' writes.
    auto* other = MakeSmall<gm0109>(gm0109::kId);
    ASSERT_NE(other, nullptr);
    // The blade is a live object but not a wheel, and the other two calls pass null. Nothing is
    // checked afterwards: the calls have to return without touching what they were given.
    gm012b::StartSpin(other, 1.0f);
    gm012b::RunDown(nullptr);
    gm012b::StartSpin(nullptr, 1.0f);
}

TEST_F(Gm01PiecesTest, TheDoorOpensAndClosesFromTheMirroredFrameWithItsEffectTimersAndRestsDone)
{
    // The two motions have different lengths, 30 frames for opening and 20 for closing, so
    // mirroring a frame with the wrong length would give a different number.
    auto* d = MakeSmall<gm0127>(gm0127::kId, "other", true, {RiseMotion(30), RiseMotion(20)});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->done, 1);
    EXPECT_EQ(d->motionState, cTwoMotionDoorObj::kStateB) << "it starts closed";

    d->SetAction(cTwoMotionDoorObj::kStartA, 0, 0, 0);
    Frame(*d);
    EXPECT_EQ(d->mode, cTwoMotionDoorObj::kPlaying);
    EXPECT_EQ(d->motionState, cTwoMotionDoorObj::kStateA);
    EXPECT_FLOAT_EQ(d->effectTimer0, gm0127::kEffect0Period);
    EXPECT_FLOAT_EQ(d->motion.GetFrame(), 10.0f) << "closed at B's end mirrors to A's frame 30 - 20";
    // Timer 0 was set in the first frame and has lost 5 by now. Timer 1 was set again one frame
    // later, so it has lost 4.
    for (int i = 0; i < 5; ++i)
        Frame(*d);
    EXPECT_FLOAT_EQ(d->effectTimer0, gm0127::kEffect0Period - 5.0f);
    EXPECT_FLOAT_EQ(d->effectTimer1, gm0127::kEffect1Period - 4.0f) << "timer 1 restarted on the first frame";
    // The opening is turned round in mid-way. The closing motion takes over at 20 minus the frame
    // reached: with the opening at frame 15 it would go on from frame 5, where the door is in the
    // same place.
    const float reached = d->motion.GetFrame();

    d->SetAction(cTwoMotionDoorObj::kStartB, 0, 0, 0);
    Frame(*d);
    EXPECT_EQ(d->motionState, cTwoMotionDoorObj::kStateB);
    EXPECT_FLOAT_EQ(d->motion.GetFrame(), 20.0f - reached) << "reversed without a jump";
    EXPECT_FLOAT_EQ(d->effectTimer1, gm0127::kEffect1Period);
    int frames = 0;
    while (d->mode == cTwoMotionDoorObj::kPlaying && frames < 100) {
        Frame(*d);
        ++frames;
    }
    EXPECT_EQ(d->done, 1);
    EXPECT_EQ(d->mode, cTwoMotionDoorObj::kIdle);
    EXPECT_LE(frames, 20);
    // The door is idle now, and one more frame must leave both timers exactly as they are. They
    // count while a motion plays.
    const float t0 = d->effectTimer0, t1 = d->effectTimer1;
    Frame(*d);
    EXPECT_EQ(d->effectTimer0, t0) << "the timers stand while the door rests";
    EXPECT_EQ(d->effectTimer1, t1);

    // This request plays no motion. The door is in its open state and idle again after one frame.
    d->SetAction(cTwoMotionDoorObj::kChildOpen, 0, 0, 0);
    Frame(*d);
    EXPECT_EQ(d->motionState, cTwoMotionDoorObj::kStateChildOpen) << "snapped open";
    EXPECT_EQ(d->mode, cTwoMotionDoorObj::kIdle);
}

TEST_F(Gm01PiecesTest, TheTrackFollowerStandsOnlyOnceStartedWhereThePlayerIsOnTheGroundFacingHisWay)
{
    const bool ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    // The follower has no model of its own here and stands on the shared placeholder, so the pack
    // is registered as "core.dat" before Init is called.
    fixtures::Bytes core =
        fixtures::BuildDat({{"et0000.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes, false},
                            {"et0000.wtb", "wtb", bank.bytes, false}});
    ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    auto* f = Make<gm010a>(gm010a::kId);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Init(), 1) << "the core pack's placeholder model";
    // The follower starts 10 above the floor at -200, and the player is at a different height and
    // place. Each coordinate checked later can thus come from one source only.
    f->Position() = D3DXVECTOR4(0.0f, -190.0f, 0.0f, 1.0f);
    player.Position() = D3DXVECTOR4(3.0f, -195.0f, 4.0f, 1.0f);
    player.Angles().y = 0.5f;
    player.UpdateMatrices();
    for (int i = 0; i < 3; ++i)
        Frame(*f);
    EXPECT_EQ(f->started, 0);
    EXPECT_EQ(f->Position().x, 0.0f) << "it never moves before it starts";
    EXPECT_EQ(f->Position().y, -190.0f);

    // The ride's request, as the player makes it.
    f->SetAction(f->mode, gm010a::kActionStart, 0, 0);
    Frame(*f);
    EXPECT_EQ(f->started, 1);
    EXPECT_FLOAT_EQ(f->Position().x, 3.0f) << "no track: the player's own place";
    EXPECT_FLOAT_EQ(f->Position().z, 4.0f);
    // x and z come from the player but the height does not: he is at -195, while the follower goes
    // down to the floor at -200.
    EXPECT_NEAR(f->Position().y, -200.0f, 1e-3f) << "snapped to the floor below";
    EXPECT_NEAR(f->Angles().y, 0.5f, 1e-4f) << "facing the point ahead of the player";

    // The player object is moved while the pointer is null. A follower that still read it would
    // jump to x = 50.
    gPlayer = nullptr;
    player.Position().x = 50.0f;
    Frame(*f);
    EXPECT_FLOAT_EQ(f->Position().x, 3.0f) << "no player: it stands";
    gPlayer = &player;
    FileRegistry::Remove(core.data());
    if (ownsRegistry)
        FileRegistry::Destroy();
}

TEST(Gm010cNames, AWallPieceTakesItsNamesFirstGroupTagAndGroup0WithoutOne)
{
    // A tag is _N, two digits and a closing underscore, and groups go up to 29. So N30 gives 0,
    // and so does N3 with its single digit. With two tags the first one counts: _N12_ is read as
    // 12 if in range, but the table states the group expected for each name.
    const struct {
        const char* name;
        int group;
    } cases[] = {{"wall_N03_a", 3}, {"_N29_", 29}, {"wall_N30_a", 0}, {"wall_N3_a", 0},
                 {"a_N12__N05_", 5}, {"plain", 0},     {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(gm010c::GroupOfName(c.name), c.group) << c.name;
    EXPECT_EQ(gm010c::GroupOfName(nullptr), 0);
}

TEST_F(Gm01PiecesTest, AWallGroupFadesToTheOccludedAlphaWhileItHidesThePlayerAndToZeroWithTheCameraInside)
{
    static Hw::cCameraView view;
    const ObjCameraPort saved = GetObjCameraPort();
    ObjCameraPort port = saved;
    port.currentView = [] { return static_cast<const Hw::cCameraView*>(&view); };
    SetObjCameraPort(port);
    // The tagged name goes to mesh 0 and the plain one to mesh 1, which gives one wall in group 3
    // and one mesh in group 0 to compare it with.
    auto* w = MakeSmall<gm010c>(gm010c::kId, "plain", true, {}, "wall_N03_a");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->meshGroup[0], 3);
    EXPECT_EQ(w->meshGroup[1], 0);
    EXPECT_EQ(w->stageState, gm010c::kStageState);
    w->UpdateMatrices();
    cModelMesh* wall = w->GetMesh(0);
    cModelMesh* plain = w->GetMesh(1);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(plain, nullptr);
    wall->SetFlags(0x4000001, 1);
    plain->SetFlags(0x1, 0); // not tested: its group keeps its alpha
    const D3DXVECTOR3 mid = (wall->GetBoxCorner0() + wall->GetBoxCorner1()) * 0.5f;

    // The sight line through the wall's middle, the camera outside it.
    player.Position() = D3DXVECTOR4(mid.x, mid.y, mid.z - 20.0f, 1.0f);
    player.UpdateMatrices();
    view.SetEye(D3DXVECTOR4(mid.x, mid.y, mid.z + 20.0f, 1.0f));
    w->UpdateFade();
    EXPECT_FLOAT_EQ(w->groupAlpha[3], 1.0f - w->GetFadeStep());
    EXPECT_FLOAT_EQ(wall->GetFadeAlpha(), w->groupAlpha[3]);
    EXPECT_FLOAT_EQ(w->groupAlpha[0], 1.0f);
    // One call lowers the alpha by one step. Forty calls are enough to reach the occluded alpha,
    // where it must stop and not run on to 0.
    for (int i = 0; i < 40; ++i)
        w->UpdateFade();
    EXPECT_FLOAT_EQ(w->groupAlpha[3], w->GetFadeAlpha()) << "held at the occluded alpha";
    EXPECT_FLOAT_EQ(plain->GetFadeAlpha(), 1.0f);

    // The camera inside the wall: the group goes to 0.
    view.SetEye(D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f));
    for (int i = 0; i < 20; ++i)
        w->UpdateFade();
    EXPECT_FLOAT_EQ(w->groupAlpha[3], 0.0f);

    // The debug word shows every wall opaque at once.
    GameFlags::Store(2, 0x40000000u);
    w->UpdateFade();
    EXPECT_FLOAT_EQ(wall->GetFadeAlpha(), 1.0f);
    GameFlags::Store(2, 0);

    // Off the sight line: back toward 1.
    player.Position() = D3DXVECTOR4(mid.x + 100.0f, mid.y, mid.z - 20.0f, 1.0f);
    player.UpdateMatrices();
    view.SetEye(D3DXVECTOR4(mid.x + 100.0f, mid.y, mid.z + 20.0f, 1.0f));
    w->groupAlpha[3] = 0.5f;
    w->UpdateFade();
    EXPECT_FLOAT_EQ(w->groupAlpha[3], 0.5f + w->GetFadeStep());
    SetObjCameraPort(saved);
}

TEST_F(Gm01PiecesTest, APlateCountsNinetyFramesAfterThePlayerLeavesItAndOnlyInItsOrientation)
{
    auto* plate = MakeSmall<gm011e>(gm011e::kId);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->GetBone(0), nullptr);
    const float rest = plate->restPosition.y;
    // The player stands 1 from the plate, inside its range. The first near frame sets the
    // countdown to 89, and it does not go lower while he stays.
    player.UpdateMatrices();
    Frame(*plate);
    EXPECT_EQ(plate->action, gm011e::kWatch);
    EXPECT_EQ(plate->nearFlag, 1) << "the player stands 1 from it, within 1.58";
    EXPECT_FLOAT_EQ(plate->countdown, 89.0f);
    EXPECT_FLOAT_EQ(plate->GetBone(0)->translation.y, rest - gm011e::kNearDepth);
    Frame(*plate);
    EXPECT_FLOAT_EQ(plate->countdown, 89.0f) << "held while the player stays";

    player.Position().z = 3.0f;
    player.UpdateMatrices();
    Frame(*plate);
    EXPECT_EQ(plate->nearFlag, 0);
    // The first frame without the player counts down to 88. The plate's depth follows the count:
    // 88 / 90 of the pressed depth of 0.3 is about 0.293, so the plate comes up slowly as the time
    // runs out.
    EXPECT_FLOAT_EQ(plate->countdown, 88.0f);
    EXPECT_NEAR(plate->GetBone(0)->translation.y, rest - 88.0f / 90.0f * gm011e::kPressedDepth, 1e-5f);
    for (int i = 0; i < 87; ++i)
        Frame(*plate);
    EXPECT_FLOAT_EQ(plate->countdown, 1.0f);
    EXPECT_EQ(plate->IsCounting(), 1);
    // From 1 the countdown goes to -1 and not to 0, so a plate that has run out is told by a
    // negative value.
    Frame(*plate);
    EXPECT_FLOAT_EQ(plate->countdown, -1.0f) << "run out";
    EXPECT_FLOAT_EQ(plate->GetBone(0)->translation.y, rest);
    EXPECT_EQ(plate->Ratio(), 0.0f);

    // Upside down (walking on a ceiling) the player does not count here.
    player.Position().z = 1.0f;
    player.Angles().x = 3.1415927f;
    player.UpdateMatrices();
    Frame(*plate);
    EXPECT_EQ(plate->nearFlag, 0);
    player.Angles().x = 0.0f;
    player.UpdateMatrices();

    // The room's signals: 1 does nothing unless pressed; 0 presses it down.
    EXPECT_EQ(plate->OnSignal(1), 1);
    EXPECT_EQ(plate->action, gm011e::kWatch);
    // An event's or room script's signal comes in through the object's switch.
    static_cast<cGameObj*>(plate)->SetSwitch(0);
    Frame(*plate);
    EXPECT_EQ(plate->action, gm011e::kPressed);
    EXPECT_FLOAT_EQ(plate->GetBone(0)->translation.y, rest - gm011e::kPressedDepth);
    plate->OnSignal(1);
    // From the pressed depth of 0.3 at 0.003 a frame the rise takes 100 frames, with one more to
    // change the action. The plate then returns to its start action and watches again.
    int frames = 0;
    while (plate->action != gm011e::kRisen && frames < 200) {
        Frame(*plate);
        ++frames;
    }
    EXPECT_NEAR(frames, 101, 1) << "0.3 at 0.003 a frame";
    EXPECT_FLOAT_EQ(plate->GetBone(0)->translation.y, rest);
    Frame(*plate);
    EXPECT_EQ(plate->action, gm011e::kStart);
}

TEST_F(Gm01PiecesTest, TheGateOpensOnlyWhileAllThreePlatesCountAndLowersSoonAfterUnlessThePlayerIsInItsDoorway)
{
    gm011e* plates[3];
    for (gm011e*& p : plates) {
        p = MakeSmall<gm011e>(gm011e::kId);
        ASSERT_NE(p, nullptr);
    }
    auto* gate = MakeSmall<gm011f>(gm011f::kId);
    ASSERT_NE(gate, nullptr);
    gate->Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    gate->UpdateMatrices();
    // The base height is 0, so the gate's y can be compared directly with the rise.
    gate->baseHeight = 0.0f;
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f);
    // The gate reads the plates before its own frame runs. The plates get no frames in this test,
    // so the countdowns written by hand stay as they are.
    auto frame = [&] {
        gate->UpdateFromPlates(plates[0], plates[1], plates[2]);
        Frame(*gate);
    };

    // Two plates are counting, which gives the bits 0x1 + 0x2 = 0x3. The gate also hands out the
    // plates' indices, even to the one that is not lit.
    plates[0]->countdown = 50.0f;
    plates[1]->countdown = 50.0f;
    frame();
    EXPECT_EQ(gate->IsClosed(), 1) << "two plates are not enough";
    EXPECT_EQ(gate->litPlates, 0x3u);
    EXPECT_EQ(plates[2]->plateIndex, 2);

    plates[2]->countdown = 50.0f;
    frame();
    EXPECT_EQ(gate->step, gm011f::kRising);
    EXPECT_FLOAT_EQ(gate->riseFrames, 15.0f);
    // The rise takes 15 frames, so 16 bring the gate to the top and into its holding step.
    for (int i = 0; i < 16; ++i)
        frame();
    EXPECT_EQ(gate->step, gm011f::kHolding);
    EXPECT_FLOAT_EQ(gate->Position().y, gm011f::kRise);

    // A plate runs out: lowered within 5 frames.
    plates[1]->countdown = -1.0f;
    int frames = 0;
    while (gate->IsClosed() == 0 && frames < 50) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 8);
    EXPECT_FLOAT_EQ(gate->Position().y, 0.0f);

    // Up until lowered; the player in its doorway keeps it up.
    gate->Open(0.0f, gm011f::kHoldUntilLowered, 5.0f);
    for (int i = 0; i < 200; ++i)
        Frame(*gate);
    EXPECT_EQ(gate->step, gm011f::kHolding);
    EXPECT_FLOAT_EQ(gate->Position().y, gm011f::kRise);
    gate->UpdateCenter();
    // One unit from the gate's centre is inside the doorway. The order to lower is kept and not
    // lost: the gate waits, and closes by itself once the player is 20 away.
    player.centre = gate->centre - D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    gate->LowerNow(5.0f);
    for (int i = 0; i < 20; ++i)
        Frame(*gate);
    EXPECT_EQ(gate->step, gm011f::kWaiting) << "not while the player stands in the doorway";
    player.centre = gate->centre + D3DXVECTOR4(0.0f, 0.0f, 20.0f, 0.0f);
    for (int i = 0; i < 8; ++i)
        Frame(*gate);
    EXPECT_EQ(gate->IsClosed(), 1);

    // The room's names reach the same gate.
    cGameObj* pieces[3] = {plates[0], plates[1], plates[2]};
    EXPECT_EQ(gm022b::IsIdle(gate), 1);
    // The plates are lit again by hand. The line-up call then goes to the same gate through the
    // room's names and sets it moving, so it is idle no longer.
    for (gm011e* p : plates)
        p->countdown = 30.0f;
    EXPECT_EQ(gm022b::CheckLineUp(gate, pieces, 180.0f), 1);
    EXPECT_EQ(gm022b::IsIdle(gate), 0);
    // An object that is not a gate gives 0 here, and the null in the next call has to be ignored.
    EXPECT_EQ(gm022b::IsIdle(plates[0]), 0) << "a plate is no gate";
    gm022b::StartMove(nullptr, 0.0f, 0.0f, 0.0f);
}

// The vent and the trap stand on the core pack's shared model, which the
// file manager holds.
struct Gm01HazardTest : Gm01PiecesTest {
    // Holds the file side of this world. The core file has to be in its directory before the load,
    // and the load has to finish before any object is made, because Init looks for the model
    // there.
    gimmicktest::cGimmickPackWorld packs;
    void SetUp() override
    {
        Gm01PiecesTest::SetUp();
        packs.files.dir.AddFile(
            "core.dat", fixtures::BuildDat({{"et0000.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes, false},
                                            {"et0000.wtb", "wtb", bank.bytes, false}}));
        const std::vector<std::uint32_t> ids = {gm0108::kId, gm013f::kId};
        ASSERT_TRUE(packs.Start(ids, {}));
        ASSERT_NE(FileManager::LoadPumped(kFileClassCore, "core.dat", &packs.fileHeap), nullptr);
    }
    // Order matters here. The objects are destroyed and taken off the list first, so that the base
    // does not do it again; then the core file is released and the packs stop. The slow-motion
    // words and the room flags are static and would carry over into the next test.
    void TearDown() override
    {
        // The made objects go before the model they stand on.
        for (cObj* o : objects)
            o->Destroy(true);
        objects.clear();
        FileManager::ReleaseByName("core.dat");
        packs.Stop();
        SlowMotionManager::primaryRunning = 0;
        SlowMotionManager::secondaryRunning = 0;
        gm0108::roomFlags = 0;
        Gm01PiecesTest::TearDown();
    }
    // Sets the variant between Make and Init, as Init reads it. A failed Init gives null, which
    // the tests check for.
    template <class T>
    T* MakeShared(std::uint32_t id, int variant = 0)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        g->variant = variant;
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Gm01HazardTest, TheVentBurstsOnItsFirstFramePushesOutwardAndInSlowMotionOnlyMidCycle)
{
    auto* v = MakeShared<gm0108>(gm0108::kId);
    ASSERT_NE(v, nullptr);
    // The timer reads 0 after the first frame, so a new vent bursts at once and does not wait for
    // a full cycle.
    Frame(*v);
    EXPECT_FLOAT_EQ(v->cycleTimer, 0.0f) << "the first frame bursts";
    ASSERT_NE(v->Push(), nullptr);
    EXPECT_EQ(v->pushOn, 1);
    EXPECT_EQ(v->Push()->attackType, gm0108::kPushType);
    EXPECT_FLOAT_EQ(v->Push()->direction.x, 0.5f);
    // The room bit is read while the vent runs: the push turns round in the next frame without a
    // restart.
    gm0108::roomFlags = gm0108::kReverseBit;
    Frame(*v);
    EXPECT_FLOAT_EQ(v->Push()->direction.z, -0.5f) << "room 0x130's bit turns the push round";
    // One frame has passed since the burst. These 44 make 45, and the timer is back at 0.
    for (int i = 0; i < 44; ++i)
        Frame(*v);
    EXPECT_FLOAT_EQ(v->cycleTimer, 0.0f) << "45 frames a cycle";

    // Both slow-motion words: a 70-frame cycle, pushing only in 5-35.
    SlowMotionManager::primaryRunning = 1;
    SlowMotionManager::secondaryRunning = 1;
    v->cycleTimer = 0.0f;
    int pushed = 0, cycle = 0;
    for (int i = 0; i < 70; ++i) {
        Frame(*v);
        // The push needs the timer to be strictly between 5 and 35. Values 6 to 34 make 29 frames.
        pushed += v->pushOn;
        if (v->cycleTimer == 0.0f)
            cycle = i + 1;
    }
    EXPECT_EQ(cycle, 70);
    EXPECT_EQ(pushed, 29) << "timer 6 .. 34";
}

TEST_F(Gm01HazardTest, ATrapStrikesByItsVariantSendsAHitPlayerDownTheSlopeAndRetiresWithin100Frames)
{
    // The last two rows ask for variants 58 and 71 and get the same values as variant 0, so a
    // variant without a row of its own falls back to the first. The third value is the length and
    // the fourth the x of the direction.
    const struct {
        int variant;
        int action;
        float length;
        float dirX;
    } rows[] = {{0, 0, 50, 0}, {1, 1, 50, 0}, {2, 1, 20, 0}, {4, 1, 60, 0}, {53, 1, 20, 0.9f},
                {59, 1, 60, -0.5f}, {66, 1, 20, -1}, {58, 0, 50, 0}, {71, 0, 50, 0}};
    for (const auto& r : rows) {
        const gm013f::cTrapRow row = gm013f::RowOf(r.variant);
        EXPECT_EQ(row.action, r.action) << r.variant;
        EXPECT_EQ(row.length, r.length) << r.variant;
        EXPECT_EQ(row.direction[0], r.dirX) << r.variant;
    }
    // The strike is worked out from the variant separately from its row. Variant 3 sends the
    // player down the slope and 56 does not, and 68 has a direction.
    EXPECT_TRUE(gm013f::StrikeOf(3).slopeStart);
    EXPECT_FALSE(gm013f::StrikeOf(56).slopeStart);
    EXPECT_TRUE(gm013f::StrikeOf(68).directional);
    EXPECT_EQ(gm013f::StrikeOf(9).type, 401);

    // Variant 2: a wide sphere at height -55, for 20 frames, gone after 100.
    auto* wide = MakeShared<gm013f>(gm013f::kId, 2);
    ASSERT_NE(wide, nullptr);
    wide->Position() = D3DXVECTOR4(4.0f, 10.0f, 0.0f, 1.0f);
    // The loop runs until the trap retires and counts the frames with the volume out. One frame to
    // begin, 100 counted and one to retire make 102, and the volume is there for 20 of them.
    int struck = 0, frames = 0;
    while (!wide->IsRetired() && frames < 200) {
        Frame(*wide);
        struck += wide->volumeOn;
        ++frames;
        if (wide->volumeOn != 0) {
            EXPECT_FLOAT_EQ(wide->Volume()->pointA.y, gm013f::kWideHeight);
            EXPECT_FLOAT_EQ(wide->Volume()->pointA.x, 4.0f);
        }
    }
    EXPECT_EQ(struck, 20);
    EXPECT_EQ(frames, 102) << "begin, 100 counts, then retire";

    // A slope variant that hits the player: the player's queue gets the
    // slope start, and the trap ends.
    auto* trap = MakeShared<gm013f>(gm013f::kId, 50);
    ASSERT_NE(trap, nullptr);
    player.hp = 10;
    // The strike's volume is out by the second frame. The queue is cleared after that, so the one
    // command found later can only come from the player being hit.
    Frame(*trap);
    Frame(*trap);
    EXPECT_EQ(trap->volumeOn, 1);
    EXPECT_TRUE(trap->Volume()->hasDirection != 0);
    ObjCommandQueue::Clear();
    // The trap learns of its hit from the player's reaction word, which is set by hand here. It
    // queues the slope start, goes to its done step in the same frame and retires in the next.
    player.hitReaction = 1;
    Frame(*trap);
    EXPECT_EQ(ObjCommandQueue::Pending(), 1);
    EXPECT_EQ(trap->step, gm013f::kDone);
    Frame(*trap);
    EXPECT_TRUE(trap->IsRetired());
    player.hitReaction = 0;
}

TEST_F(Gm01PiecesTest, TheFloatingBreakableStandsOnTheTumblingBaseAndComesToRestOnItsLowerProbe)
{
    // The event system's box first, then the gimmicks' class in its place.
    InstallTumbleBoxClassMake();
    // The second call replaces the maker that the first one put in, so the order decides which
    // class the id makes. The check after it confirms that the gimmick class won.
    InstallGimmickClassMakes();
    EXPECT_EQ(ObjClassMakeOf(ObjClasses::bm0700), &ObjClassMakeAs<bm0700>);

    // The object is asked for by the tumble box's id and still comes out as a bm0700, because the
    // replaced maker is used.
    auto* b = MakeSmall<bm0700>(cTumbleBox::kId);
    ASSERT_NE(b, nullptr);
    b->Position() = D3DXVECTOR4(0.0f, -195.0f, 0.0f, 1.0f);
    b->UpdateMatrices();
    // The box starts 5 above the floor and gets 400 frames to settle. The 30 frames after that
    // must not move it, which tells a box at rest from one still creeping.
    for (int i = 0; i < 400; ++i)
        Frame(*b);
    const float settled = b->Position().y;
    for (int i = 0; i < 30; ++i)
        Frame(*b);
    EXPECT_NEAR(b->Position().y, settled, 1e-3f) << "at rest";
    // Works back from the object's place to the centre of its lower probe: the root bone's height
    // is added and the probe's offset taken off. At rest that centre is one probe radius above the
    // floor at -200.
    const float bottom = b->Position().y + b->GetRootBone()->translation.y - bm0700::kProbeOffset;
    EXPECT_NEAR(bottom, -200.0f + cTumbleBox::kProbeRadius, 0.05f) << "on its lower probe sphere";
}

TEST_F(Gm01PiecesTest, TheFallingBlockMovesRushesCrushingAPlayerUnderItAndDriftsOnASignal)
{
    auto* block = MakeSmall<gm0145>(gm0145::kId, "other", true, {RiseMotion(100)});
    ASSERT_NE(block, nullptr);
    block->variant = 0;
    // The call makes a request, and the block's next frame changes the action. The motion's frame
    // moves on in the frame after that.
    AircraftGimmicks::StartFall(block);
    Frame(*block);
    EXPECT_EQ(block->action, gm0145::kMove);
    EXPECT_EQ(block->moving, 1);
    Frame(*block);
    EXPECT_GT(block->motion.GetFrame(), 0.0f);
    EXPECT_EQ(AircraftGimmicks::HasRoot(block), 1);

    // The rush: a player within 3 in x and below bone 0, however far in z.
    const cModelNode* bone = block->GetBone(0);
    ASSERT_NE(bone, nullptr);
    // The player is 2.5 off in x, inside the limit of 3, and 1 below bone 0. The 40 in z is there
    // to show that the distance in z is not tested.
    player.centre = D3DXVECTOR4(bone->world._41 + 2.5f, bone->world._42 - 1.0f, bone->world._43 + 40.0f, 1.0f);
    Hw::cDebugCapture log;
    AircraftGimmicks::Land(block);
    Frame(*block);
    EXPECT_EQ(block->action, gm0145::kRush);
    EXPECT_NE(log.Text().find("[gm0145] rush\n"), std::string::npos);
    EXPECT_EQ(block->crushOn, 1);
    ASSERT_NE(block->Crush(), nullptr);
    EXPECT_EQ(block->Crush()->attackType, gm0145::kCrushType);
    // Nothing has set the crush volume's hit word, so the strike counts as missed and the box
    // comes out again without a pause.
    Frame(*block);
    EXPECT_EQ(block->crushOn, 1) << "a missed strike comes again next frame";
    // Marks the strike as landed. The block is then quiet for 29 frames and the box is back in the
    // 30th. The loop counts the quiet frames, with the one before it included.
    block->Crush()->hit = 1;
    int quiet = 0;
    Frame(*block);
    while (block->crushOn == 0 && quiet < 40) {
        ++quiet;
        Frame(*block);
    }
    EXPECT_EQ(quiet, 29) << "30 frames after a strike that hit";
    player.centre.x += 10.0f;
    Frame(*block);
    EXPECT_EQ(block->crushOn, 0) << "more than 3 off in x";
    // The motion has 100 frames and runs at seven times the speed, so the rush needs about 15
    // frames and ends well before 60.
    int frames = 0;
    while (block->IsActive() != 0 && frames < 60) {
        Frame(*block);
        ++frames;
    }
    EXPECT_EQ(block->IsActive(), 0) << "the rush ends with the motion at seven times the speed";

    // A variant with no motion of its number plays nothing.
    auto* still = MakeSmall<gm0145>(gm0145::kIdGm0147, "other", false, {RiseMotion(100)});
    ASSERT_NE(still, nullptr);
    still->variant = 3;
    ASSERT_EQ(still->Init(), 1);
    still->StartMove();
    Frame(*still);
    EXPECT_EQ(still->moving, 0);
    EXPECT_EQ(gm0145::MoveEffect(gm0145::kIdGm0147, 3), -1);
    EXPECT_EQ(gm0145::MoveEffect(gm0145::kIdGm0146, 4), 2);

    // Drifting: profile 3 still sinks by profile 4's 0.05; other types set
    // the profile back to 0 and change nothing else.
    static_cast<cGameObj*>(still)->SetSwitch(3);
    EXPECT_EQ(still->action, gm0145::kDrift) << "the signal comes through the switch";
    const D3DXVECTOR4 before = still->Position();
    Frame(*still);
    EXPECT_NEAR(still->Position().y - before.y, -0.05f, 1e-5f);
    EXPECT_NEAR(still->Position().z - before.z, -0.1f, 1e-5f);
    // Profile 0 takes in all five, which makes 0.65 a frame in z. The place is read again just
    // before the frame so that the earlier drift does not count.
    still->OnSignal(0);
    const D3DXVECTOR4 again = still->Position();
    Frame(*still);
    EXPECT_NEAR(still->Position().z - again.z, -0.65f, 1e-4f) << "profiles 0 to 4";
    // An unknown signal still changes something: the profile goes to 0. The drift itself goes on.
    still->OnSignal(9);
    EXPECT_EQ(still->driftProfile, 0);
    EXPECT_EQ(still->action, gm0145::kDrift);

    // The walkable flag and the landing point of room 0x400's calls.
    AircraftGimmicks::SetContactFlag(still, 1);
    ASSERT_NE(still->GetHitMesh(), nullptr);
    EXPECT_NE(still->GetHitMesh()->GetFlags() & gm0145::kWalkableFlag, 0u);
    AircraftGimmicks::SetContactFlag(still, 0);
    EXPECT_EQ(still->GetHitMesh()->GetFlags() & gm0145::kWalkableFlag, 0u);
    block->UpdateMatrices();
    const cModelNode* top = still->GetBone(0);
    // The reference point is 100 further along z than the bone, so the landing point has to be on
    // that side of the block. A point on the other side would pick the opposite edge.
    const D3DXVECTOR4 edge = AircraftGimmicks::GetLandingPoint(still, D3DXVECTOR4(0.0f, 0.0f, top->world._43 + 100.0f, 1.0f));
    EXPECT_GT(edge.z, top->world._43) << "the edge on the reference's side";
    EXPECT_EQ(AircraftGimmicks::HasRoot(&player), 0) << "the player is no panel";
}

// The chase pieces and the row load their models by name from the file
// registry.
struct Gm01NamedPackTest : Gm01PiecesTest {
    // Starts after the base world and stops before it. The chase bit is cleared in the teardown,
    // because the obstacle's test sets it in a global word.
    gimmicktest::cNamedPacks named;
    void SetUp() override
    {
        Gm01PiecesTest::SetUp();
        named.Start();
    }
    void TearDown() override
    {
        named.Stop();
        GameFlags::ClearBits(gm0158::kChaseWord, gm0158::kChaseBit);
        Gm01PiecesTest::TearDown();
    }
    void Register(const char* name, std::vector<fixtures::DatMember> members) { named.Add(name, members); }
    fixtures::DatMember Model(const char* name, const fixtures::WmbModel& m) const
    {
        return {name, "wmb", fixtures::WriteWmb(m).bytes, false};
    }
};

TEST_F(Gm01NamedPackTest, TheLevelRisesOnceStartedAndKillsAPlayerWithin1Point5AboveItOnce)
{
    Register("core.dat", {Model("et0000.wmb", fixtures::MotionTestModel(3)), {"et0000.wtb", "wtb", bank.bytes, false}});
    auto* level = Make<gm0157>(gm0157::kId);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Init(), 1);
    player.hp = 100;
    // The player is 1 above the level, close enough to be killed, so the ten quiet frames show
    // that it is the missing start that spares him.
    player.Position() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 10; ++i)
        Frame(*level);
    EXPECT_EQ(level->Position().y, 0.0f) << "never started: never moves";
    EXPECT_EQ(level->done, 0u) << "and never kills";

    level->Start();
    // PreUpdate makes the kill test and Update raises the level. They are called one by one, so
    // the level's height is known at each test: 1.51 above is out of reach.
    player.Position().y = 1.51f;
    ObjCommandQueue::Clear();
    level->PreUpdate();
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "1.51 above lives";
    level->Update();
    EXPECT_NEAR(level->Position().y, gm0157::kRiseFast, 1e-6f);
    // The level has risen, so the player is placed from its new height. Exactly 1.5 is still a
    // kill. It goes into the command queue, and the done word stops a second one.
    player.Position().y = level->Position().y + 1.5f;
    level->PreUpdate();
    EXPECT_EQ(ObjCommandQueue::Pending(), 1) << "1.5 above dies";
    EXPECT_EQ(level->done, 1u);
    level->PreUpdate();
    EXPECT_EQ(ObjCommandQueue::Pending(), 1) << "once";
    level->Update();
    EXPECT_TRUE(level->IsRetired()) << "a kill retires it on its next update";
    ObjCommandQueue::Clear();
}

// The press's player within `local` of bone 1: one frame, the kills it queued.
struct Gm01PressTest : Gm01NamedPackTest {
    // Puts the player at a point of bone 1's space, runs one frame and gives the number of
    // commands it queued. The queue is cleared before and after, so nothing from other calls is
    // counted. Without a bone 1 it gives -1, which matches no expected count.
    int KillsAt(gm0162& press, const D3DXVECTOR4& local)
    {
        const cModelNode* b1 = press.GetBone(1);
        if (b1 == nullptr)
            return -1;
        D3DXVECTOR4 at;
        D3DXVec4Transform(&at, &local, &b1->world);
        player.Position() = at;
        player.centre = at;
        ObjCommandQueue::Clear();
        Frame(press);
        const int kills = ObjCommandQueue::Pending();
        ObjCommandQueue::Clear();
        return kills;
    }
    // Clears the queue, the flag that stops the tests and the difficulty, all of which the press
    // tests change and which outlast the object.
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        GameFlags::ClearBits(gm0162::kNoTestWord, gm0162::kNoTestBit);
        gGameProgress.difficulty = 0;
        Gm01NamedPackTest::TearDown();
    }
};

TEST_F(Gm01PressTest, FaceAKillsWithin1Point5BelowFrame180AndNotAfterThenThePressIsDown)
{
    // The motion has 200 frames, so it passes both frame 180, where face A ends, and 182.5, where
    // the loop sound stops.
    Register("gm0162.dat", {{"gm0162_000.mot", "mot", RiseMotion(200).data, false}});
    auto* press = MakeSmall<gm0162>(gm0162::kId);
    ASSERT_NE(press, nullptr);
    player.hp = 100;
    Frame(*press);
    Hw::cDebugCapture log;
    // The signal as a cut-scene event's move unit sends it.
    static_cast<cGameObj*>(press)->SetSwitch(1);
    EXPECT_NE(log.Text().find("[gm0162] press\n"), std::string::npos);
    EXPECT_EQ(KillsAt(*press, D3DXVECTOR4(0.0f, 15.0f, 0.0f, 1.0f)), 1) << "the first frame tests face A";
    EXPECT_EQ(press->loopOn, 1u);
    // The limit of 1.5 is tested in x on both sides: 1.4 and -1.4 kill and 1.6 does not. The last
    // row goes back to the middle to show that the miss did not end the testing.
    const struct {
        float x;
        int kills;
    } rows[] = {{1.4f, 1}, {-1.4f, 1}, {1.6f, 0}, {0.0f, 1}};
    for (const auto& r : rows)
        EXPECT_EQ(KillsAt(*press, D3DXVECTOR4(r.x, 15.0f, 0.0f, 1.0f)), r.kills) << r.x;
    GameFlags::SetBits(gm0162::kNoTestWord, gm0162::kNoTestBit);
    EXPECT_EQ(KillsAt(*press, D3DXVECTOR4(0.0f, 15.0f, 0.0f, 1.0f)), 0) << "the flag stops every test";
    GameFlags::ClearBits(gm0162::kNoTestWord, gm0162::kNoTestBit);

    int killsBelow = 0, framesBelow = 0, killsAfter = 0;
    while (press->action == gm0162::kPress && framesBelow < 400) {
        // KillsAt moves the motion on before the face is tested, so the frame that counts is the
        // current one plus 1. Each result goes into one of two sums: below 180 each frame has to
        // kill once, and from 180 on none may.
        const bool below = press->motion.GetFrame() + 1.0f < gm0162::kFaceAEndFrame;
        const int k = KillsAt(*press, D3DXVECTOR4(0.0f, 15.0f, 0.0f, 1.0f));
        (below ? killsBelow : killsAfter) += k;
        framesBelow += below ? 1 : 0;
    }
    EXPECT_EQ(killsBelow, framesBelow) << "every frame below 180";
    EXPECT_EQ(killsAfter, 0) << "face A is harmless from frame 180 on";
    EXPECT_EQ(press->rumbleDone, 1u);
    EXPECT_EQ(press->loopOn, 0u) << "the loop stops at 182.5";
    // The motion is over, and the next frame changes to the pressed action. The room reads the
    // same state as its done word, and the face no longer kills.
    Frame(*press);
    EXPECT_EQ(press->action, gm0162::kPressedIdle);
    EXPECT_EQ(CityGimmicks::IsDropped(press), 1) << "the room's done word";
    EXPECT_EQ(KillsAt(*press, D3DXVECTOR4(0.0f, 15.0f, 0.0f, 1.0f)), 0) << "pressed: harmless";
}

TEST_F(Gm01PressTest, Signal11Then10StartsLateAndSlowByTheDifficultyAndTheRoomSizeWordsAreItsSpeed)
{
    Register("gm0162.dat", {{"gm0162_000.mot", "mot", RiseMotion(200).data, false}});
    auto* press = MakeSmall<gm0162>(gm0162::kId);
    ASSERT_NE(press, nullptr);
    // The four difficulties share two speeds: 0 and 1 start at 0.026, and 2 and 3 at 0.13.
    const struct {
        int difficulty;
        float speed;
    } rows[] = {{0, 0.026f}, {1, 0.026f}, {2, 0.13f}, {3, 0.13f}};
    for (const auto& r : rows) {
        gGameProgress.difficulty = r.difficulty;
        // Signal 0 and a frame stop the press from the round before. Code 11 then prepares the
        // late start and code 10 starts it, so the two have to be sent in this order.
        press->SetSwitch(0);
        Frame(*press);
        press->SetSwitch(11);
        press->SetSwitch(10);
        Frame(*press);
        EXPECT_FLOAT_EQ(press->motion.GetFrame(), gm0162::kFastPressFrame) << r.difficulty;
        EXPECT_FLOAT_EQ(press->motion.GetSpeed(), r.speed) << r.difficulty;
        EXPECT_FLOAT_EQ(CityGimmicks::CatchSize(press), r.speed) << r.difficulty;
    }
    // The room's size words are the press's start speed under another name: what the setter writes
    // is read straight from the press.
    CityGimmicks::SetCatchSize(press, 0.5f);
    EXPECT_FLOAT_EQ(press->fastStartSpeed, 0.5f) << "the room's setter is the press's";
    EXPECT_EQ(CityGimmicks::IsDropped(press), 0);
    press->SetSwitch(99);
    EXPECT_EQ(press->action, gm0162::kPress) << "other codes: nothing";
}

TEST_F(Gm01PressTest, SweptFaceCKillsForAsLongAsThePressStaysInAction4)
{
    // The pack holds motion 001 alone, which is the one the sweep plays.
    Register("gm0162.dat", {{"gm0162_001.mot", "mot", RiseMotion(30).data, false}});
    auto* press = MakeSmall<gm0162>(gm0162::kId);
    ASSERT_NE(press, nullptr);
    player.hp = 100;
    const D3DXVECTOR4 onC(-25.0f, 15.0f, 0.0f, 1.0f);
    press->SetSwitch(2);
    int frames = 0;
    while (press->action != gm0162::kSweptIdle && frames < 100) {
        // Both faces can reach this point while the press sweeps, so one frame can queue more than
        // one kill. Once it rests, face C alone is left and the count is exactly 1.
        EXPECT_GE(KillsAt(*press, onC), 1) << "sweeping: faces B and C";
        ++frames;
    }
    ASSERT_EQ(press->action, gm0162::kSweptIdle);
    // The motion has ended and the press is marked done, yet face C goes on killing in each of 40
    // further frames. It stops with signal 0 and not with the motion.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(KillsAt(*press, onC), 1) << i;
    EXPECT_EQ(press->done, 1u);
    EXPECT_EQ(KillsAt(*press, D3DXVECTOR4(-25.0f, 16.6f, 0.0f, 1.0f)), 0) << "1.6 above face C lives";
    press->SetSwitch(0);
    EXPECT_EQ(KillsAt(*press, onC), 0) << "stopped";
}

TEST_F(Gm01NamedPackTest, EachTriggerFindsItsEffectBankByItsOwnFileName)
{
    const fixtures::Bytes eff = fixtures::BuildEf2(fixtures::SampleEf2Spec());
    const struct {
        std::uint32_t id;
        const char* pack;
        const char* tag;
        const char* bankFile;
    } cases[] = {{gm0101::kId, "gm0101.dat", "gm0101", "Gm0101.eff"},
                 {gm0106::kId, "gm0106.dat", "gm0106", "gm0106.eff"},
                 {gm0107::kId, "gm0107.dat", "gm0107", "gm0107.eff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Register(c.pack, {{c.bankFile, "eff", eff, false}});
        auto* t = MakeSmall<cProximityTrigger>(c.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->bank.registered, 1);
        t->Release();
    }
}

TEST_F(Gm01NamedPackTest, TheColumnsGlowGoesByOneKeyInEveryRoom)
{
    Register("gm0122.dat", {{"gm0122.eff", "eff", fixtures::BuildEf2(fixtures::SampleEf2Spec()), false}});
    // The room decides which effect glows, 0 in an ordinary room and 10 in the glow room. The key
    // is the same in both, so a single key is enough to end whichever one is running.
    const struct {
        int room, effect;
    } cases[] = {{0x210, 0}, {gm0122::kGlowRoom, 10}};
    const std::int32_t room = gGameProgress.checkpoint.areaRoom;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        GameFlags::SetBits(2, 0x1000);
        gGameProgress.checkpoint.areaRoom = c.room;
        auto* g = MakeSmall<gm0122>(gm0122::kId);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->bank.registered, 1);
        Frame(*g);
        // The flag and the room are put back as soon as the frame has run. The checks read the
        // object and the last effect call, which keep what happened in that frame.
        GameFlags::ClearBits(2, 0x1000);
        gGameProgress.checkpoint.areaRoom = room;
        EXPECT_EQ(g->glow, 1);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.effect, c.effect);
        EXPECT_EQ(call.key, gm0122::kGlowKey) << "the key the fade and the release end";
        g->Release();
    }
}

TEST_F(Gm01NamedPackTest, TheObstacleGoesWithItsFirstAttacksStrikeOrOnceThePlayerIsFarPast)
{
    // The pack carries the obstacle's own name, but the model and textures inside it are named
    // after gm0103.
    Register("gm0158.dat", {Model("gm0103.wmb", fixtures::MotionTestModel(3)), {"gm0103.wtb", "wtb", bank.bytes, false}});
    auto* o = Make<gm0158>(gm0158::kId);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->Init(), 1);
    // The player is 50 short of the obstacle, so neither limit for a passed obstacle applies and
    // the hits alone decide.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -50.0f, 1.0f);
    Frame(*o);
    ASSERT_NE(o->Strike(1), nullptr);
    EXPECT_EQ(o->Strike(0)->attackType, gm0158::kStrikeType);
    EXPECT_EQ(o->Strike(0)->targetFilter, 0);
    EXPECT_EQ(o->Strike(1)->targetFilter, 1);
    // The two attacks have different target filters. A hit of the second changes nothing, while a
    // hit of the first retires the obstacle and takes its last point.
    o->Strike(1)->hit = 1;
    Frame(*o);
    EXPECT_EQ(o->hp, 1) << "the second attack alone leaves it armed";
    o->Strike(0)->hit = 1;
    Frame(*o);
    EXPECT_TRUE(o->IsRetired());
    EXPECT_EQ(o->hp, 0);

    // A player already 300 past it: retired on the first update.
    auto* far = Make<gm0158>(gm0158::kId);
    ASSERT_NE(far, nullptr);
    ASSERT_EQ(far->Init(), 1);
    // The limit is 300 past the obstacle, and 301 is just beyond it. The obstacle retires in its
    // first update, before it could strike.
    player.Position().z = 301.0f;
    Frame(*far);
    EXPECT_TRUE(far->IsRetired());
    // The chase's flag with the player less than 100 past: deactivated only.
    auto* held = Make<gm0158>(gm0158::kId);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->Init(), 1);
    // At 50 past, the distance is too small to retire the obstacle. With the chase's flag set it
    // is marked finished but stays in the world.
    player.Position().z = 50.0f;
    GameFlags::SetBits(gm0158::kChaseWord, gm0158::kChaseBit);
    Frame(*held);
    EXPECT_EQ(held->finished, 1u);
    EXPECT_FALSE(held->IsRetired());
    D3DXVECTOR4 half;
    float raise = 0.0f;
    gm0158::BoxOf(0, &half, &raise);
    EXPECT_EQ(half.y, 20.0f) << "variant 0 reaches 20 above and below";
    EXPECT_EQ(raise, 0.0f);
}

TEST_F(Gm01NamedPackTest, BreakingARowPartShowsItsStandingNeighboursEdgesAndTheWallFollowsToTheRight)
{
    // The row makes a wall of class et0206, so the effect classes have to be installed before the
    // row's Init.
    InstallEffectClassMakes();
    Register("core.dat", {Model("et0000.wmb", fixtures::MotionTestModel(3)), {"et0000.wtb", "wtb", bank.bytes, false}});
    fixtures::WmbModel m = fixtures::MotionTestModel(8);
    const fixtures::WmbMesh piece = m.meshes[0];
    m.meshes.clear();
    // Each part needs a mesh of its own, N00 and upward. They are copies of one mesh under
    // different names, since the row goes by the name. The model has 8 bones because the motion
    // pushes bone 7.
    for (int i = 0; i < gm017e::kParts; ++i) {
        m.meshes.push_back(piece);
        m.meshes.back().name = "N0" + std::to_string(i);
    }
    Register("gm017e.dat", {Model("gm017e.wmb", m), {"gm017e.wtb", "wtb", bank.bytes, false},
                            {"gm017e_000.mot", "mot", RiseMotion(20).data, false},
                            {"gm017e.eff", "eff", fixtures::BuildEf2(fixtures::SampleEf2Spec()), false}});
    const int difficulty = gGameProgress.difficulty;
    // The difficulty matters while Init runs, where the wall is put up or left out. It is restored
    // straight after.
    gGameProgress.difficulty = 0;
    auto* row = Make<gm017e>(gm017e::kId);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Init(), 1);
    gGameProgress.difficulty = difficulty;
    et0206* wall = ObjLiveAs<et0206>(row->wall.Get());
    ASSERT_NE(wall, nullptr) << "the easier settings put a wall up";
    EXPECT_EQ(wall->flags.load() & cObj::kFlagBodyPush, 0u) << "not pushing yet";

    // Records a break hit on one part and runs PreUpdate alone. The hit is dealt with, but the
    // timers do not move, so they still have their full value when they are checked.
    auto strike = [&](int i) {
        row->PartVolume(i)->SetHit(gm017e::kBreakType, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), row->Position());
        row->PreUpdate();
    };
    Hw::cDebugCapture log;
    strike(3);
    EXPECT_EQ(row->broken[3], 1u);
    EXPECT_NE(log.Text().find("[gm017e] part 3 broken\n"), std::string::npos);
    // Breaking part 3 shows the edges of 2 and 4, its direct neighbours, and not that of part 1.
    // When part 2 breaks next, part 3 is gone already, so the new edge is on part 1.
    EXPECT_EQ(row->edgeShown[2], 1u);
    EXPECT_EQ(row->edgeShown[4], 1u);
    EXPECT_EQ(row->edgeShown[1], 0u);
    EXPECT_FLOAT_EQ(row->collisionTimer[3], gm017e::kCollisionDelay);
    EXPECT_NE(wall->flags.load() & cObj::kFlagBodyPush, 0u) << "the wall follows part 4";
    EXPECT_GT(wall->framesLeft, 0.0f);
    strike(2);
    EXPECT_EQ(row->broken[2], 1u);
    EXPECT_EQ(row->edgeShown[1], 1u) << "part 1 gets its edge";

    // The broken part's collision goes 31 frames after the break.
    int frames = 0;
    // The idle value means that no wait is running, so the loop ends when the timer returns to it.
    // Update does the counting.
    while (row->collisionTimer[3] != gm017e::kIdleTimer && frames < 50) {
        row->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 31);

    // The last part's break effect carries no key, so the kill of its
    // keyed edge leaves it running.
    row->broken[5] = 1;
    strike(6);
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.effect, 6);
    EXPECT_EQ(call.keyOwner, nullptr);

    row->BreakAll();
    for (int i = 0; i < gm017e::kParts; ++i)
        EXPECT_EQ(row->broken[i], 1u) << i;
    row->Reset();
    for (int i = 0; i < gm017e::kParts; ++i)
        EXPECT_EQ(row->broken[i] + row->edgeShown[i], 0u) << i;

    // The motion: bone 7 pushed while the run is young, part 0 hidden at the end.
    row->StartMotion();
    // The three coordinates are added into one number, so a push along any axis shows as a change.
    // A sum is enough here because the test asks whether the bone moved and not where to.
    const float before = row->GetBone(gm017e::kPushedBone)->translation.x +
                         row->GetBone(gm017e::kPushedBone)->translation.y +
                         row->GetBone(gm017e::kPushedBone)->translation.z;
    row->Update();
    const cModelNode* pushed = row->GetBone(gm017e::kPushedBone);
    EXPECT_NE(pushed->translation.x + pushed->translation.y + pushed->translation.z, before);
    // The motion has 20 frames. The limit of 40 leaves room for it to end and still stops a run
    // that does not.
    for (int i = 0; i < 40 && row->running != 0; ++i)
        row->Update();
    EXPECT_EQ(row->running, 0u);
}

TEST_F(Gm01NamedPackTest, TheMachineRunsAtHalfSpeedRaisingItsMarksAt408And490AndClearsThemOnARestart)
{
    // With 500 frames the motion reaches both marks, at 408 and at 490, before it ends.
    Register("gm0163.dat", {{"gm0163_000.mot", "mot", RiseMotion(500).data, false}});
    auto* m = MakeSmall<gm0163>(gm0163::kId);
    ASSERT_NE(m, nullptr);
    Frame(*m);
    EXPECT_EQ(m->action, gm0163::kRest);
    EXPECT_EQ(gm0163::HasMashMark(m), 0);
    Hw::cDebugCapture log;
    m->SetSwitch(1);
    Frame(*m);
    EXPECT_FLOAT_EQ(m->motion.GetSpeed(), gm0163::kRunSpeed);
    int frames = 0;
    // At half speed the motion needs two frames for each of its own, so frame 408 comes after
    // about 816.
    while (m->IsPast408() == 0 && frames < 2000) {
        Frame(*m);
        ++frames;
    }
    EXPECT_NEAR(frames, 816, 2) << "408 frames at half speed";
    EXPECT_EQ(gm0163::HasMashMark(m), 1);
    const std::string text = log.Text();
    EXPECT_NE(text.find("[gm0163] past 408\n"), std::string::npos);
    // The first and the last place where the line is found are the same, so the line was written
    // once.
    EXPECT_EQ(text.find("[gm0163] past 408\n"), text.rfind("[gm0163] past 408\n")) << "once";
    EXPECT_EQ(gm0163::HasEndMark(m), 0);
    while (m->IsPast490() == 0 && frames < 2000) {
        Frame(*m);
        ++frames;
    }
    EXPECT_EQ(gm0163::HasEndMark(m), 1);
    // The switch starts the run again from the beginning, and both marks have to be taken back or
    // the room would take the new run as finished.
    m->SetSwitch(1);
    Frame(*m);
    EXPECT_EQ(m->IsPast408() + m->IsPast490(), 0) << "a restarted run clears both";
    // This goes straight to the end action without playing the motion. The end mark has to be
    // there all the same, since the room asks for the mark and not for the action.
    gm0163::SetFallen(m);
    Frame(*m);
    EXPECT_EQ(m->action, gm0163::kEnd);
    EXPECT_EQ(gm0163::HasEndMark(m), 1) << "the end pose counts as past 490";
    EXPECT_EQ(gm0163::HasMashMark(&player), 0) << "no machine, no mark";
}

TEST_F(Gm01NamedPackTest, TheTurningPieceTurnsThreeDegreesAFrameByTheScaleAndScrollsItsFirstMeshTenTimesSlower)
{
    // A second mesh is added because the first scrolls at its own, slower rate and the rest at
    // another. With one mesh the two could not be compared.
    fixtures::WmbModel two = fixtures::MotionTestModel(3);
    two.meshes.push_back(two.meshes[0]);
    two.meshes[1].name = "second";
    Register("gm0100.dat", {Model("gm0100.wmb", two), {"gm0100.wtb", "wtb", bank.bytes, false}});
    auto* g = Make<gm0100>(gm0100::kId);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Init(), 1);
    const struct {
        float scale, turn;
    } cases[] = {{1.0f, gm0100::kTurn}, {0.5f, gm0100::kTurn * 0.5f}};
    for (const auto& c : cases) {
        // The new scale takes effect when the groups are worked out again. At 0.5 the piece turns
        // 1.5 degrees in a frame and not 3, and both scrolls are halved with it.
        TimeScaleManager::SetChannelValue(3, c.scale);
        TimeScaleManager::RecomputeGroups();
        const float yaw = g->Angles().y;
        const float v0 = g->GetMesh(0)->GetUvScroll()[1], v1 = g->GetMesh(1)->GetUvScroll()[1];
        Frame(*g);
        EXPECT_NEAR(g->Angles().y - yaw, -c.turn, 1e-6f) << c.scale;
        EXPECT_NEAR(g->GetMesh(0)->GetUvScroll()[1] - v0, c.scale * gm0100::kFirstScroll, 1e-6f);
        EXPECT_NEAR(g->GetMesh(1)->GetUvScroll()[1] - v1, c.scale * gm0100::kOtherScroll, 1e-6f);
        // The yaw from before the frame is kept as the previous angle, so it must be stored before
        // the turn is applied.
        EXPECT_FLOAT_EQ(g->previousAngles.y, yaw);
    }
}

TEST_F(Gm01NamedPackTest, TheFollowerStaysUnseenUntilAttachedAndTheBone0PiecesNeedTheirCollision)
{
    Register("gm011b.dat", {Model("gm011b.wmb", fixtures::MotionTestModel(3)), {"gm011b.wtb", "wtb", bank.bytes, false}});
    auto* follower = MakeSmall<gm011b>(gm011b::kId);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->IsActive(), 0) << "unseen and inactive until something wakes it";
    auto* parent = MakeSmall<gm0109>(gm0109::kId);
    ASSERT_NE(parent, nullptr);
    parent->Position() = D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f);
    parent->UpdateMatrices();
    // Activating and attaching are two steps: the follower is inactive after Init, and the bone
    // gives it its place once its frame runs.
    follower->Activate();
    follower->AttachToBone(parent, 0);
    Frame(*follower);
    EXPECT_NEAR(follower->Root().world._41, parent->GetBone(0)->world._41, 1e-4f) << "it follows its parent";

    // gm0124 without its collision file fails; with it, it stands active and pushing.
    Register("gm0124.dat", {Model("gm0124.wmb", fixtures::MotionTestModel(3)), {"gm0124.wtb", "wtb", bank.bytes, false}});
    // The model comes from the named pack, so it is found. The collision has to be in the object's
    // own pack, and without it Init fails.
    auto* bare = Make<gm0124>(gm0124::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0) << "no collision in its pack";
    auto* press = Make<gm0124>(gm0124::kId);
    ASSERT_NE(press, nullptr);
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    // The object's pack holds the collision alone. The bytes are kept in the fixture because the
    // object is given their address, and they have to be set before Init.
    packs.push_back(fixtures::BuildDat({{"c", "col", fixtures::BuildColBlock(spec), false}}));
    press->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    ASSERT_EQ(press->Init(), 1) << "its collision bound to bone 0";
    EXPECT_NE(press->flags.load() & cObj::kFlagBodyPush, 0u);
    EXPECT_EQ(press->IsActive(), 1);
}

TEST_F(Gm01NamedPackTest, TheBalanceSinksEachPanByItsShareOfTheWeightTenPercentOfTheWayAFrame)
{
    Register("gm01b3.dat", {Model("gm01b3.wmb", fixtures::MotionTestModel(3)), {"gm01b3.wtb", "wtb", bank.bytes, false}});
    auto* b = Make<gm01b3>(gm01b3::kId);
    ASSERT_NE(b, nullptr);
    for (const gm01b3::cSide& s : b->sides) {
        EXPECT_EQ(s.smoothedShare, 1.0f) << "as constructed";
        EXPECT_EQ(s.changed, 1u);
    }
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    packs.push_back(fixtures::BuildDat({{"c", "col", fixtures::BuildColBlock(spec), false}}));
    b->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    ASSERT_EQ(b->Init(), 1);
    ASSERT_NE(b->sides[0].mesh, nullptr);
    // The rest heights are read before anything moves. Later places are compared with them and not
    // with fixed numbers.
    const float rest0 = b->sides[0].values[0], rest1 = b->sides[1].values[0];

    // Empty: both shares 0.5, the pans 1.5 below their rests in the end.
    b->SerialUpdate();
    EXPECT_FLOAT_EQ(b->sides[0].share, 0.5f);
    EXPECT_FLOAT_EQ(b->sides[0].smoothedShare, 0.95f) << "a tenth of the way";
    // SerialUpdate works out the shares and Frame moves the pans. After 200 rounds practically
    // nothing is left of the gap. A pan sinks 3 times its share, so 0.5 gives 1.5.
    for (int i = 0; i < 200; ++i) {
        b->SerialUpdate();
        Frame(*b);
    }
    EXPECT_NEAR(b->GetBone(0)->translation.y, rest0 - 1.5f, 1e-3f);
    EXPECT_NEAR(b->GetBone(1)->translation.y, rest1 - 1.5f, 1e-3f);

    // The player alone on pan 0: pan 0 toward -3, pan 1 toward its rest.
    if (!OnMoveObjList::IsStarted())
        GTEST_SKIP() << "no move list in this world";
    // The player is put on the move list, marked as on the ground and given pan 0's mesh as his
    // ground. All the weight is then on one side: the shares are 1 and 0, so pan 0 sinks by 3 and
    // pan 1 returns to its rest.
    ASSERT_EQ(OnMoveObjList::Add(&player, 1, 1), 1);
    player.groundFlag = 1;
    player.SetGroundMesh(b, b->sides[0].mesh);
    for (int i = 0; i < 200; ++i) {
        b->SerialUpdate();
        Frame(*b);
    }
    EXPECT_EQ(b->sides[0].count, 1);
    EXPECT_NEAR(b->GetBone(0)->translation.y, rest0 - 3.0f, 1e-3f);
    EXPECT_NEAR(b->GetBone(1)->translation.y, rest1, 1e-3f);
    // The player belongs to the fixture, and his ground is a mesh of the balance. Both links are
    // cut here so that neither the list nor the player is left pointing at the other side.
    OnMoveObjList::Forget(&player);
    player.ClearGround();
}

TEST_F(Gm01PiecesTest, TheSmallBreakablesTakeTheirVolumesAndGm01b2ShowsTheMeshItsParameterPicks)
{
    auto* one = MakeSmall<gm01b1>(gm01b1::kId);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->hp, gm01b1::kHitPoints);
    ASSERT_NE(one->Volume(), nullptr);
    EXPECT_EQ(one->Volume()->side, 1);

    // Parameter 0 shows the first mesh and 1 the second. Other values show neither; 0xffffffff
    // becomes -1 as a variant, so negative numbers are covered as well.
    const struct {
        std::uint32_t parameter;
        int shown0, shown1;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 0}, {0xffffffffu, 0, 0}};
    for (const auto& c : cases) {
        auto* two = MakeSmall<gm01b2>(gm01b1::kIdGm01b2, "other", false);
        ASSERT_NE(two, nullptr);
        two->variant = static_cast<std::int32_t>(c.parameter);
        two->spawnWordA = 1;
        ASSERT_EQ(two->Init(), 1) << c.parameter;
        EXPECT_EQ((two->GetMesh(0)->GetFlags() & cModelMesh::kShown) != 0 ? 1 : 0, c.shown0) << c.parameter;
        EXPECT_EQ((two->GetMesh(1)->GetFlags() & cModelMesh::kShown) != 0 ? 1 : 0, c.shown1) << c.parameter;
        EXPECT_NE(two->flags.load() & cObj::kFlagTargetable, 0u) << "made targetable";
    }
}
