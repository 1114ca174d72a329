// The colosseum platform gm0136: made where the room puts it; the boss's hold
// through its queue starts the orbit about the point 60 ahead of it, which
// stays put; its step word resets the transform and walks the motion series
// to its end (motions missing from the pack end at once) and deactivates.

#include "SmallGimmickWorld.h"

#include "gimmick/gm0136.h"
#include "hit/cHitScr.h"
#include "obj/ObjCommandQueue.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Runs the platform through its two behaviours, the orbit and the stepped motion series, and
// checks its transform after each. Commands reach it in two ways: pushed on ObjCommandQueue, where
// they wait for the platform's own frame, or given straight to ApplyCommand. Ahead turns the point
// one orbit radius in front of the platform into world space, which is how the tests find the
// orbit's centre.
struct Gm0136Test : SmallGimmickTest {
    gm0136* MakePlatform() { return MakeSmall<gm0136>(gm0136::kId); }
    static D3DXVECTOR4 Ahead(gm0136& g)
    {
        // The w of 1 makes the transform add the root's translation. The result is only as fresh
        // as the root's world matrix, so it is taken after a frame.
        const D3DXVECTOR4 local(0.0f, 0.0f, gm0136::kOrbitRadius, 1.0f);
        D3DXVECTOR4 at;
        D3DXVec4Transform(&at, &local, &g.Root().world);
        return at;
    }
};

TEST_F(Gm0136Test, MadeWhereTheRoomPutsItStillUntilHeld)
{
    auto* g = MakeSmall<gm0136>(gm0136::kId, "other", false);
    ASSERT_NE(g, nullptr);
    // Placed before Init, because the test checks that Init and the frames after it leave the
    // place alone.
    g->Position() = D3DXVECTOR4(0.0f, 150.0f, 150.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    ASSERT_NE(g->collisionMesh, nullptr);
    EXPECT_NE(g->collisionMesh->GetFlags() & gm0136::kCollisionFlag, 0u);
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 1);
    EXPECT_EQ(g->orbit, 0);
    EXPECT_FLOAT_EQ(g->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(g->Position().y, 150.0f) << "the spawn place is kept";
    EXPECT_FLOAT_EQ(g->Position().z, 150.0f);
}

TEST_F(Gm0136Test, TheHoldStartsAnOrbitAboutAFixedPointAtRadius60)
{
    gm0136* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ObjCommandQueue::Push(g, gm0136::kCommandHold, 1);
    EXPECT_EQ(g->orbit, 0) << "not before its own Update";
    Frame(*g);
    ASSERT_EQ(g->orbit, 1);
    EXPECT_EQ(g->holding, 1);
    // Taken when the first orbit frame is already done, so it also serves as the reference for the
    // 100 frames that follow.
    const D3DXVECTOR4 pivot = Ahead(*g);
    const D3DXVECTOR4 start = g->Position();
    for (int f = 0; f < 100; ++f)
        Frame(*g);
    const D3DXVECTOR4 now = Ahead(*g);
    EXPECT_NEAR(now.x, pivot.x, 1e-2f);
    EXPECT_NEAR(now.y, pivot.y, 1e-2f);
    EXPECT_NEAR(now.z, pivot.z, 1e-2f);
    const D3DXVECTOR4& p = g->Position();
    const float r = std::sqrt((p.x - pivot.x) * (p.x - pivot.x) + (p.y - pivot.y) * (p.y - pivot.y) +
                              (p.z - pivot.z) * (p.z - pivot.z));
    EXPECT_NEAR(r, 60.0f, 1e-2f);
    // A platform that stood still would pass the pivot and radius checks too, so real movement is
    // checked separately.
    EXPECT_GT(std::fabs(p.x - start.x) + std::fabs(p.y - start.y), 1.0f) << "it moved round";
    // 101 steps: the frame that took the hold and the 100 after it. Pitch goes down while yaw goes
    // up.
    EXPECT_NEAR(g->Angles().x, -101.0f * gm0136::kPitchStep, 1e-4f);
    EXPECT_NEAR(g->Angles().y, 101.0f * gm0136::kYawStep, 1e-4f);
}

TEST_F(Gm0136Test, TheStepWordResetsTheTransformAndWalksTheSeriesToDeactivation)
{
    gm0136* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    // Twenty frames of orbit first, so that there is a changed position and rotation for the step
    // word to reset.
    g->ApplyCommand(gm0136::kCommandHold, 1);
    for (int f = 0; f < 20; ++f)
        Frame(*g);
    ObjCommandQueue::Push(g, gm0136::kCommandStep, 2);
    Frame(*g);
    // Word 2 does its reset and moves on to 3 within a single frame; 3 then waits for another
    // word.
    EXPECT_EQ(g->step, 3);
    EXPECT_FLOAT_EQ(g->Position().y, 0.0f);
    EXPECT_FLOAT_EQ(g->Angles().x, 0.0f);
    EXPECT_FLOAT_EQ(g->RotationMatrix()._11, 1.0f);
    for (int f = 0; f < 5; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 3) << "holds";
    g->ApplyCommand(gm0136::kCommandStep, 4);
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 9) << "4 to 9 through motions 001-003";
    // The last part, 10 to 12, ends with the active flag cleared.
    g->ApplyCommand(gm0136::kCommandStep, 10);
    for (int f = 0; f < 4; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 12);
    EXPECT_EQ(g->flags.load() & cObj::kFlagActive, 0u);
}

} // namespace
