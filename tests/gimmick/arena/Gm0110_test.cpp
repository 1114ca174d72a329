// The rising and throwable objects gm0110-gm0114: Init by id (gm0113 has no
// bank and starts no effect but takes every action), the splash once past
// height -30, the catch prompt offered only in flight, the throw with a
// velocity by three queued words from bone 0's place, an uncaught throw
// breaking after 900 frames, the pulse of the offered object, and the
// grab test.

#include "SmallGimmickWorld.h"

#include "gimmick/gm0110.h"
#include "hit/cHitScr.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

// Steps a gm0110 with Frame and checks its public fields between frames. MakeObject sets the
// height before Init runs and returns null when creation or Init fails, so the tests assert the
// pointer before using it. Throw words go through ObjCommandQueue and take effect only in the
// object's next frame. The rise also depends on the global time channels, which the test that
// slows one puts back itself.
struct Gm0110Test : SmallGimmickTest {
    gm0110* MakeObject(std::uint32_t id, float y = 0.0f)
    {
        // The false leaves Init to this helper, so the start height is already in place when Init
        // runs.
        auto* g = MakeSmall<gm0110>(id, "other", false);
        if (g == nullptr)
            return nullptr;
        g->Position().y = y;
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Gm0110Test, InitTakesTheFiveIdsWithTheirBanksAndAnUprightTurn)
{
    EXPECT_EQ(MakeSmall<gm0110>(0x50115), nullptr) << "another id fails";
    for (std::uint32_t id = gm0110::kFirstId; id <= gm0110::kLastId; ++id) {
        SCOPED_TRACE(id);
        gm0110* g = MakeObject(id, -50.0f);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->bank, id == 0x50113 ? 0u : id);
        EXPECT_FLOAT_EQ(g->targetHeight, 150.0f);
        ASSERT_NE(g->collisionMesh, nullptr);
        const float tilt = std::fabs(g->Angles().x);
        // The tilt is drawn in Init, so two outcomes are valid: a lean within kMostTilt, or
        // exactly kSideTilt. The first id must stay in the small range.
        EXPECT_TRUE(tilt <= gm0110::kMostTilt + 1e-6f || std::fabs(tilt - gm0110::kSideTilt) < 1e-6f) << tilt;
        if (id == gm0110::kFirstId) {
            EXPECT_LE(tilt, gm0110::kMostTilt + 1e-6f) << "gm0110 never lies on its side";
        }
    }
}

TEST_F(Gm0110Test, TheSplashFiresOncePastMinus30AndTheRiseKeepsItsVelocity)
{
    gm0110* g = MakeObject(0x50113, -31.0f);
    ASSERT_NE(g, nullptr);
    // One frame's rise from -31 is too short to reach -30, so this checks the side where no splash
    // is due; the ten frames after it cross the line.
    Frame(*g);
    EXPECT_EQ(g->splashes, 0) << "below -30";
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    EXPECT_GT(g->Position().y, -30.0f);
    EXPECT_EQ(g->splashes, 1);
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    EXPECT_EQ(g->splashes, 1) << "once";
    EXPECT_GT(g->velocity.y, 0.0f) << "this frame's move kept as the velocity";
}

TEST_F(Gm0110Test, TheRiseFollowsItsTimeChannelsScaleFromFrameToFrame)
{
    gm0110* g = MakeObject(0x50110, 0.0f);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    float y = g->Position().y;
    // A frame moves by the factor held when it starts, so riseFactor is read before each measured
    // frame, here and again for the full-speed one.
    const float factor = g->riseFactor;
    TimeScaleManager::SetChannelValue(3, 0.5f);
    TimeScaleManager::RecomputeGroups();
    Frame(*g);
    // The scale is read while the channel is slowed, then the channel is reset before the ASSERT
    // below can leave the test, since other tests share it.
    const float scale = TimeScaleManager::GetChannelScale(3);
    TimeScaleManager::ResetChannelValue(3);
    TimeScaleManager::RecomputeGroups();
    ASSERT_LT(scale, 1.0f);
    EXPECT_NEAR(g->Position().y - y, 0.04f * scale * factor, 1e-5f) << "the slowed channel slows the rise";
    y = g->Position().y;
    const float next = g->riseFactor;
    Frame(*g);
    EXPECT_NEAR(g->Position().y - y, 0.04f * next, 1e-5f) << "and the full scale comes back with it";
}

TEST_F(Gm0110Test, AThrowByItsThreeWordsFliesOffersTheCatchAndBreaksAfter900)
{
    gm0110* g = MakeObject(0x50113, 10.0f);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(player.catchOffers, 0) << "no prompt while it rises";
    // The queue carries integers, so each float travels as its bit pattern. A numeric conversion
    // would turn 0.5 into 0.
    ObjCommandQueue::Push(g, gm0110::kCommandThrowX, std::bit_cast<std::int32_t>(0.5f));
    ObjCommandQueue::Push(g, gm0110::kCommandThrowY, std::bit_cast<std::int32_t>(0.0f));
    ObjCommandQueue::Push(g, gm0110::kCommandThrowZ, std::bit_cast<std::int32_t>(-0.25f));
    EXPECT_EQ(g->action, gm0110::kRise);
    Frame(*g);
    ASSERT_EQ(g->action, gm0110::kThrown);
    EXPECT_FLOAT_EQ(g->velocity.x, 0.5f);
    EXPECT_FLOAT_EQ(g->velocity.z, -0.25f);
    const float x = g->Position().x;
    Frame(*g);
    EXPECT_NEAR(g->Position().x - x, 0.5f, 1e-5f);
    EXPECT_GT(player.catchOffers, 0);
    EXPECT_EQ(player.lastOffered, g);
    // Starts at 2 for the frame that took the three words and the one that moved by 0.5, so the
    // 900 includes the frame of the throw. The cap of 1000 ends the loop if the object never
    // breaks.
    int frames = 2;
    while (g->action == gm0110::kThrown && frames < 1000) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(frames, 900);
    EXPECT_EQ(g->action, gm0110::kStruck);
    Frame(*g);
    EXPECT_NE(g->collisionMesh->GetFlags() & 2u, 0u) << "solid off once broken";
    EXPECT_EQ(g->IsActive(), 0);
}

TEST_F(Gm0110Test, TheOfferedObjectPulsesAndOnlyTheMiddleIdsCanBeGrabbed)
{
    gm0110* g = MakeObject(0x50111);
    ASSERT_NE(g, nullptr);
    g->UpdateColour();
    EXPECT_FLOAT_EQ(g->colour, 1.0f);
    g->pulseRequest.store(1);
    g->UpdateColour();
    // The angle is read after the call, so the colour has to match the angle the call leaves
    // behind. The result lies between 1.5 and 4.5, above the resting 1.
    EXPECT_FLOAT_EQ(g->colour, (std::sin(g->pulseAngle) + 2.0f) * 1.5f);
    EXPECT_EQ(g->pulseRequest.load(), 0);
    g->Activate();
    EXPECT_EQ(g->CanBeGrabbed(), 1);
    g->Deactivate();
    EXPECT_EQ(g->CanBeGrabbed(), 0);
    // Active like the one before it, so only its id can explain the refusal.
    gm0110* big = MakeObject(0x50110);
    ASSERT_NE(big, nullptr);
    big->Activate();
    EXPECT_EQ(big->CanBeGrabbed(), 0);
}

} // namespace
