// The operated gimmicks gm00a0, gm005a and gm00a1: the operate prompt only
// with the offer flag (and the glow ended on the first update without it),
// the let-go before the loop going to the release (gm00a1 after its 600
// frames), the loop's flags, gm00a1's room-intro countdown once, gm005a's
// collision off through the use and its bone linkage.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"
#include "ShotRoom.h"

#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm00a0.h"
#include "hit/cHitScr.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "scene/RoomIntro.h"

#include <vector>

namespace {

// Checks gimmicks that the player operates in stages: an offered prompt, a use, a held loop and a
// release back to idle. MakeOperated builds one with a four-bone model and this small collision
// wall, inside a running shot world. BeginUse and BeginOperate stand in for the player's side of
// the exchange, and operateHold tells the gimmick whether the player still holds on. BeginUse
// comes first, then at least one frame, then BeginOperate. The tests step whole frames and read
// flags that last a single frame, so they look after each one.
fixtures::Bytes OperatedCollision()
{
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-0.5f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

fixtures::Bytes WideRoom()
{
    fixtures::ColBlockSpec spec;
    // The box faces inward and is far larger than the distances used here, so the gimmicks and the
    // player stand well inside it.
    effectobj_test::AddInwardBox(spec, 50.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// The room and collision bytes are members, so they are built before SetUp and outlive the world
// that is started from them.
struct Gm00a0Test : GimmickFixture {
    cGimmickTestPlayer player;
    effectobj_test::cShotWorld world;
    fixtures::Bytes room = WideRoom();
    fixtures::Bytes collision = OperatedCollision();

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        // The world takes its heap from the environment that the base SetUp prepares, so it starts
        // after that and is stopped before the base TearDown.
        ASSERT_TRUE(world.Start(&env.heap, {}, {}, room, 0x191));
        RoomIntro::Reset();
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        gPlayer = &player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        RoomIntro::Reset();
        world.Stop();
        GimmickFixture::TearDown();
    }
    template <class T>
    T* MakeOperated(std::uint32_t id)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        // Four bones are needed because gm005a drives bones 2 and 3 from bone 1. The collision
        // member is what gives the gimmick its collisionMesh.
        const fixtures::WmbModel m = fixtures::MotionTestModel(4);
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                            {"m", "wtb", bank.bytes, false},
                                            {"m", "col", collision, false}}));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(gm00a0& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    // Frames until the gimmick is idle again (or the cap).
    static int FramesToIdle(gm00a0& g, int cap)
    {
        // A frame runs before the action is checked, so the result counts from 1, and -1 means
        // that the cap was reached first.
        for (int f = 1; f <= cap; ++f) {
            Frame(g);
            if (g.action == gm00a0::kActionIdle)
                return f;
        }
        return -1;
    }
};

TEST_F(Gm00a0Test, WithoutAModelInitGivesZero)
{
    for (std::uint32_t id : {gm00a0::kId, gm005a::kId, gm00a1::kId}) {
        auto* g = Make<gm00a0>(id);
        ASSERT_NE(g, nullptr) << std::hex << id;
        EXPECT_EQ(g->Init(), 0) << std::hex << id;
    }
}

TEST_F(Gm00a0Test, ThePromptNeedsTheOfferFlagAndTheGlowEndsOnTheFirstUpdateWithoutIt)
{
    gm00a0* g = MakeOperated<gm00a0>(gm00a0::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->glow, 1) << "its keyed effect 1 runs from Init";
    Frame(*g);
    EXPECT_EQ(player.operateOffers, 1) << "upright together";
    // The offer is withdrawn by hand. One update later the glow must be off, and the prompt count
    // must stay at 1.
    g->offer = 0;
    Frame(*g);
    EXPECT_EQ(g->glow, 0);
    EXPECT_EQ(player.operateOffers, 1);
    // gm00a1 offers within 4.5 of the player, not by the up axes.
    gm00a1* a1 = MakeOperated<gm00a1>(gm00a1::kId);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->glow, 0);
    // The player is shared with the first gimmick, so its count is cleared before gm00a1 is
    // measured.
    player.operateOffers = 0;
    Frame(*a1);
    EXPECT_EQ(player.operateOffers, 1);
    // 4.6 is just beyond the 4.5 limit, so this frame must add no offer to the one made from a
    // distance of 1.
    player.Position() = D3DXVECTOR4(4.6f, 0.0f, 0.0f, 1.0f);
    Frame(*a1);
    EXPECT_EQ(player.operateOffers, 1);
}

TEST_F(Gm00a0Test, LettingGoBeforeTheLoopGoesToTheReleaseAndGm00a1WaitsItsSixHundredFrames)
{
    struct Case {
        std::uint32_t id;
        int first, last;
    };
    // The first two classes let go within two frames, while gm00a1 may return to idle from frame
    // 600 to 603. The cap of 700 below leaves room for that.
    for (const Case c : {Case{gm00a0::kId, 1, 2}, Case{gm005a::kId, 1, 2}, Case{gm00a1::kId, 600, 603}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        gm00a0* g = MakeOperated<gm00a0>(c.id);
        ASSERT_NE(g, nullptr);
        player.operateHold = 0;
        g->BeginUse();
        Frame(*g);
        EXPECT_EQ(g->ready, 0);
        int releasingSeen = 0;
        int idle = -1;
        for (int f = 1; f <= 700 && idle < 0; ++f) {
            Frame(*g);
            // The releasing flag is cleared on later updates, so it is summed frame by frame;
            // reading it after the loop could miss it.
            releasingSeen += g->releasing;
            if (g->action == gm00a0::kActionIdle)
                idle = f;
        }
        EXPECT_GE(idle, c.first);
        EXPECT_LE(idle, c.last);
        EXPECT_GE(releasingSeen, 1);
        EXPECT_EQ(g->uses, 0) << "no loop ran";
    }
}

TEST_F(Gm00a0Test, HeldThroughTheLoopItRaisesItsFlagsAndTheLetGoEndsAUse)
{
    gm005a* g = MakeOperated<gm005a>(gm005a::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(gm005a::IsOpened(g), 0);
    player.operateHold = 1;
    g->BeginUse();
    // Holding on without BeginOperate keeps the gimmick in its use action; the loop does not start
    // by itself.
    for (int f = 0; f < 5; ++f)
        Frame(*g);
    EXPECT_EQ(g->action, gm00a0::kActionUse);
    g->BeginOperate();
    Frame(*g);
    EXPECT_EQ(g->operating, 0) << "the loop's first frame starts its motion";
    for (int f = 0; f < 5; ++f) {
        Frame(*g);
        EXPECT_EQ(g->operating, 1) << f;
        EXPECT_EQ(g->releasing, 0);
    }
    player.operateHold = 0;
    EXPECT_GE(FramesToIdle(*g, 10), 1);
    EXPECT_EQ(g->operating, 0) << "one-frame flags, cleared each update";
    // A use is counted once the loop has run and the player lets go, and IsOpened turns from 0 to
    // 1 with it.
    EXPECT_EQ(g->uses, 1);
    EXPECT_EQ(gm005a::IsOpened(g), 1);
    EXPECT_EQ(gm005a::IsOpened(nullptr), 0);
}

TEST_F(Gm00a0Test, Gm005aSwitchesItsCollisionOffForTheUseAndLinksItsBones)
{
    gm005a* g = MakeOperated<gm005a>(gm005a::kId);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->collisionMesh, nullptr);
    Frame(*g);
    // Flag 0x2 set means that the collision is off, so it is clear in idle and set from the first
    // frame of the use.
    EXPECT_FALSE(g->collisionMesh->TestFlags(0x2));
    player.operateHold = 1;
    g->BeginUse();
    Frame(*g);
    EXPECT_TRUE(g->collisionMesh->TestFlags(0x2));
    g->BeginOperate();
    Frame(*g);
    EXPECT_TRUE(g->collisionMesh->TestFlags(0x2));
    player.operateHold = 0;
    ASSERT_GE(FramesToIdle(*g, 10), 1);
    EXPECT_FALSE(g->collisionMesh->TestFlags(0x2)) << "on again in idle";

    // Bone 2 turns twice as far as bone 1. Bone 3 turns three times as far the other way from an
    // offset of -5 degrees: for x = 0.1 they read 0.2 and about -0.387.
    for (float x : {0.0f, 0.1f, -0.4f}) {
        SCOPED_TRACE(x);
        ASSERT_NE(g->GetBone(1), nullptr);
        g->GetBone(1)->rotation.x = x;
        Frame(*g);
        EXPECT_FLOAT_EQ(g->GetBone(2)->rotation.x, 2.0f * x);
        EXPECT_FLOAT_EQ(g->GetBone(3)->rotation.x, -0.08726646f - 3.0f * x);
    }
}

TEST_F(Gm00a0Test, Gm00a1sCountdownOfTwentyStartsTheRoomIntroOnceAndThenStaysOff)
{
    gm00a1* g = MakeOperated<gm00a1>(gm00a1::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->introCountdown, -1);
    player.operateHold = 1;
    g->BeginUse();
    Frame(*g);
    g->BeginOperate();
    Frame(*g);
    // The first loop frame sets the countdown to its full 20 without taking one off, so the frames
    // below count from there.
    EXPECT_EQ(g->introCountdown, gm00a1::kIntroCountdown);
    int startedAt = -1;
    // The count runs out on frame 20. The other 80 frames, still held, show that it stays at -1
    // and starts no second intro.
    for (int f = 1; f <= 100; ++f) {
        Frame(*g);
        if (startedAt < 0 && g->introsStarted == 1)
            startedAt = f;
    }
    EXPECT_EQ(startedAt, gm00a1::kIntroCountdown);
    EXPECT_EQ(g->introsStarted, 1);
    EXPECT_EQ(g->introCountdown, -1);
    EXPECT_EQ(RoomIntro::IsStartQueued(), 1) << "the intro's own step takes it";
    EXPECT_EQ(g->operating, 1) << "past the loop's end it operates while held";
    // The gimmick just queues the intro; this step turns the request into a playing one, and
    // introDone must wait until it has finished.
    RoomIntro::Update();
    EXPECT_EQ(RoomIntro::IsPlaying(), 1);
    Frame(*g);
    EXPECT_EQ(g->introDone, 0) << "not while the intro runs";
}

} // namespace
