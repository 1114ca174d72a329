// The rising columns gm0212: the motion queue (ten slots, the eleventh
// refused), the self-driven wait and its missing motion, the rising edge
// that arms a column's attack, the player's range for the attacks and the
// collision mesh, and the stop.

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm02/gm0212.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "obj/cRoomObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// At namespace scope so that the query lambda can read it without a capture. 0 makes the columns
// drive themselves, 1 makes them wait for queued motions.
int gScripted = 0;

// Makes columns in either mode. The query is installed before a test creates its object, because
// the starting action already depends on the answer; a scripted test therefore sets gScripted
// before it calls Columns.
struct Gm0212Test : SmallGimmickTest {
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        gScripted = 0;
        gm0212::SetScriptedModeQuery([] { return gScripted; });
    }
    void TearDown() override
    {
        // The query is set on the class, not on an object, so it would otherwise stay installed
        // for later tests.
        gm0212::SetScriptedModeQuery(nullptr);
        SmallGimmickTest::TearDown();
    }
    // Bone 1 rises from 0 to 9 over the motion's ten frames.
    static fixtures::Bytes Rising()
    {
        fixtures::MotSpec mot;
        mot.frameCount = 10;
        std::vector<float> y;
        for (int f = 0; f < 10; ++f)
            y.push_back(static_cast<float>(f));
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, y));
        return fixtures::WriteMot(mot);
    }
    // With false, the pack has no motion 0, which is how a test reaches the missing motion case.
    gm0212* Columns(bool withMotion = true)
    {
        std::vector<fixtures::DatMember> extra;
        if (withMotion)
            extra.push_back({"gm0212_000", "mot", Rising(), false});
        return MakeSmall<gm0212>(gm0212::kId, "other", true, extra);
    }
    // A piece without a mesh counts as not off, so a mesh that failed to load cannot pass for a
    // disabled one.
    static bool MeshOff(const gm0212& g)
    {
        return g.GetHitMesh() != nullptr && g.GetHitMesh()->TestFlags(cRoomObj::kMeshDisabled);
    }
};

TEST_F(Gm0212Test, TheEleventhQueuedMotionIsRefusedAndChangesOnlyTheDelayAndNumber)
{
    gScripted = 1;
    gm0212* g = Columns();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, 0) << "scripted columns wait for the queue";
    for (int i = 0; i < gm0212::kSlots; ++i)
        EXPECT_EQ(g->QueueMotion(16 + i % 4, 10.0f * static_cast<float>(i), 1.0f), 1) << i;
    EXPECT_EQ(g->action, 1);
    // A copy of the full queue, to show that the refused call overwrites no slot.
    gm0212::cSlot before[gm0212::kSlots];
    std::copy(std::begin(g->slots), std::end(g->slots), before);
    // The delay and the number are stored even though no slot is free. Kind 18 gives number 6,
    // just as kind 16 gives 4.
    EXPECT_EQ(g->QueueMotion(18, 77.0f, 2.0f), 0);
    EXPECT_EQ(g->startDelay, 77.0f);
    EXPECT_EQ(g->motionNumber, 6);
    for (int i = 0; i < gm0212::kSlots; ++i) {
        EXPECT_EQ(g->slots[i].motion, before[i].motion) << i;
        EXPECT_EQ(g->slots[i].delay, before[i].delay) << i;
    }
    // Kinds outside 16-19 keep the number.
    g->slots[3].motion = -1;
    // Slot 3 was freed by hand with -1, so this call succeeds. Kind 5 sets no number of its own,
    // and the slot receives the 6 left by the refused call.
    EXPECT_EQ(g->QueueMotion(5, 1.0f, 1.0f), 1);
    EXPECT_EQ(g->slots[3].motion, 6);
    EXPECT_EQ(gm0212::QueueMotion(nullptr, 16, 0.0f, 1.0f), 0);
}

TEST_F(Gm0212Test, AQueuedSlotPlaysWhenItsDelayRunsOutAndIsFreed)
{
    gScripted = 1;
    gm0212* g = Columns();
    ASSERT_NE(g, nullptr);
    // Kind 16 is motion 4, which this pack lacks: the slot is freed all the same.
    ASSERT_EQ(g->QueueMotion(16, 2.0f, 1.0f), 1);
    // Swapped for motion 0, which the pack does have, so that playback can be checked too. The
    // delay of 2 then goes 1, 0, -1, and the slot plays and is freed on the third frame, because 0
    // itself is not yet below 0.
    g->slots[0].motion = 0;
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->slots[0].motion, 0);
    Frame(*g);
    EXPECT_EQ(g->slots[0].motion, -1) << "below 0 after three frames";
    EXPECT_EQ(g->slots[0].rate, -1.0f);
    EXPECT_TRUE(static_cast<bool>(g->motion.GetMotion()));
}

TEST_F(Gm0212Test, SelfDrivenColumnsWaitTheirDelayAndAMissingMotionKeepsStepOne)
{
    gm0212* g = Columns(false);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, 1);
    EXPECT_GE(g->startDelay, 0.0f);
    EXPECT_LE(g->startDelay, 300.0f);
    EXPECT_NE(g->GimmickFlags & gm0212::KeepOperating, 0u);
    // Replaces the delay chosen at Init, which may be anything from 0 to 300. 2.5 goes 1.5, 0.5,
    // -0.5, so the wait ends on the third frame.
    g->startDelay = 2.5f;
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->step, 0);
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    for (int f = 0; f < 3; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 1) << "no motion 0 in the pack";
    gm0212* h = Columns();
    ASSERT_NE(h, nullptr);
    // The counterpart with the motion present: one frame ends the wait and the next starts the
    // motion, which moves on to step 2.
    h->startDelay = 0.0f;
    Frame(*h);
    Frame(*h);
    EXPECT_EQ(h->step, 2);
}

TEST_F(Gm0212Test, AColumnThatKeepsRisingDoesNotReArmButAOneFramePauseDoes)
{
    gm0212* g = Columns();
    ASSERT_NE(g, nullptr);
    gm0212::cColumn& c = g->columns[1];
    ASSERT_EQ(c.bone, 1);
    cModelNode* b = g->GetBone(1);
    const float heights[] = {-15.0f, -14.0f, -13.0f, -12.0f, -12.0f, -11.0f, -10.0f};
    // An edge is a rise that follows a reading without one. -15 to -14 gives 1, and the climb to
    // -12 gives 0. The repeated -12 ends the rise, so -11 gives 1 again.
    const int edges[] = {0, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 7; ++i) {
        // The bone's matrix is written by hand and SplashColumn called directly, so no motion
        // overwrites it. x and z stay at the column's base, leaving the height as the only change.
        b->world._42 = heights[i] + g->Position().y;
        b->world._41 = c.base.x;
        b->world._43 = c.base.z;
        // Lowered during the first rise, so that the refill to kAttackFrames at index 5 can be
        // seen.
        if (i == 3)
            c.attackCountdown = 7;
        g->SplashColumn(c);
        EXPECT_EQ(static_cast<int>(c.risingEdge), edges[i]) << i;
        if (i == 1 || i == 5) {
            EXPECT_EQ(c.attackCountdown, gm0212::kAttackFrames) << i;
        }
    }
    EXPECT_EQ(c.attackCountdown, gm0212::kAttackFrames) << "the ongoing rise keeps its countdown";
    // Sinking ends the attack at once instead of letting the countdown run out.
    b->world._42 = -20.0f;
    g->SplashColumn(c);
    EXPECT_EQ(c.attackCountdown, 0);
    EXPECT_EQ(c.rising, 0u);
}

// The splash reads the column's own bone: the one found at filling, the
// one given later, none for a column without a bone.
TEST_F(Gm0212Test, TheSplashReadsTheBoneTheColumnHasNow)
{
    gm0212* g = Columns();
    ASSERT_NE(g, nullptr);
    gm0212::cColumn& c = g->columns[1];
    ASSERT_EQ(c.bone, 1);
    cModelNode* one = g->GetBone(1);
    cModelNode* two = g->GetBone(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The two bones are placed at different distances from the column's base, 3 along x and 4
    // along z, so the splash value tells which one was read.
    one->world._41 = c.base.x + 3.0f;
    one->world._42 = c.base.y;
    one->world._43 = c.base.z;
    two->world._41 = c.base.x;
    two->world._42 = c.base.y;
    two->world._43 = c.base.z + 4.0f;
    g->SplashColumn(c);
    EXPECT_FLOAT_EQ(c.splash, 3.0f);
    // Only the index changes. A bone pointer remembered from the first call would give 3 again.
    c.bone = 2;
    g->SplashColumn(c);
    EXPECT_FLOAT_EQ(c.splash, 4.0f);
    c.bone = -1;
    // A marker value: with no bone the call returns without writing the splash.
    c.splash = 7.0f;
    g->SplashColumn(c);
    EXPECT_EQ(c.splash, 7.0f) << "no bone: nothing";
}

TEST_F(Gm0212Test, BeyondTenUnitsNoColumnAttackIsSetAndTheMeshIsOff)
{
    gm0212* g = Columns();
    ASSERT_NE(g, nullptr);
    g->Activate();
    const struct {
        float x;
        bool attacks;
    } cases[] = {{5.0f, true}, {20.0f, false}, {80.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        player.Position() = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        // Position and centre are separate fields, and the test moves both so that a distance
        // taken from either agrees.
        player.centre = player.Position();
        g->columns[1].attackCountdown = 10;
        // Hold the column rising so that tracking keeps its countdown.
        g->columns[1].rising = 1;
        g->columns[1].splash = -1.0f;
        // The count keeps growing from case to case, so each case compares it with its own
        // starting value.
        const int armed = g->armed;
        g->PostUpdate();
        EXPECT_EQ(g->armed > armed, c.attacks);
        EXPECT_EQ(MeshOff(*g), !c.attacks);
    }
    const int armed = g->armed;
    player.Position() = D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f);
    player.centre = player.Position();
    g->Stop();
    // Stop made the columns inactive. They are activated again with the player 5 away, so distance
    // cannot be what keeps the mesh off, and the attack is still set.
    g->Activate();
    g->columns[1].attackCountdown = 10;
    g->columns[1].splash = -1.0f;
    g->PostUpdate();
    EXPECT_TRUE(MeshOff(*g)) << "stopped columns keep the mesh off";
    EXPECT_GT(g->armed, armed);
}

TEST_F(Gm0212Test, StopFreezesTheMotionOnFrameZeroAndIdlesAfter120Frames)
{
    gm0212* g = Columns();
    ASSERT_NE(g, nullptr);
    g->startDelay = 0.0f;
    for (int f = 0; f < 5; ++f)
        Frame(*g);
    ASSERT_EQ(g->step, 2);
    gm0212::Stop(g);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_TRUE(MeshOff(*g));
    EXPECT_EQ(g->stopFlag, 1u);
    EXPECT_EQ(g->motion.GetFrame(), 0.0f);
    int idle = -1;
    // f counts Updates from 1. The stop lasts kStopFrames of them and the next one moves to step
    // 3, hence the + 1. The motion has to stay on frame 0 throughout.
    for (int f = 1; f <= 200 && idle < 0; ++f) {
        g->Update();
        EXPECT_EQ(g->motion.GetFrame(), 0.0f);
        if (g->step == 3)
            idle = f;
    }
    EXPECT_EQ(idle, gm0212::kStopFrames + 1);
    gm0212::Stop(nullptr);
}

} // namespace
