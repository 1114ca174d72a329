// The small gm035x objects: gm0352's wait, circle and landing effect, its
// dispatcher outside the table, gm0353's spheres and its one hit, and the
// stairs targets' two states.

#include "SmallGimmickWorld.h"

#include "gimmick/gm03/gm0338.h"
#include "gimmick/gm03/gm0352.h"
#include "gimmick/gm03/gm0353.h"
#include "hit/cAtHit.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"
#include "scene/ComboManager.h"

#include <cmath>

namespace {

using Gm035xTest = SmallGimmickTest;

// Distance on the ground plane, with height left out: points 3 apart in x and 4 in z give 5,
// whatever their y. Any rise or fall of the platform therefore does not disturb the checks of its
// circle.
float Across(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

TEST_F(Gm035xTest, ThePlatformWaitsSixHundredFramesThenCirclesWithRadiusThirteenInFourEightyFrames)
{
    auto* p = MakeSmall<gm0352>(gm0352::kId);
    ASSERT_NE(p, nullptr);
    // Both are moved together, since the circle is laid out from base and not from the current
    // position.
    p->Position() = p->base = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    // With no rotation the platform's side lies along the world's x axis, which lets the centre
    // below be written as base.x - 15.
    D3DXMatrixIdentity(&const_cast<D3DXMATRIX&>(p->RotationMatrix()));
    int n = 0;
    while (p->action == gm0352::kActWait && n < 1000) {
        Frame(*p);
        ++n;
    }
    EXPECT_EQ(n, 600);
    // The circle's centre sits 15 to the side of the base.
    const D3DXVECTOR4 centre(p->base.x - 15.0f, 0.0f, p->base.z, 1.0f);
    // The ramp has reached 1 by the end of these frames. The half and whole turns are measured
    // only after that, once the circle runs evenly.
    for (int i = 0; i < 120; ++i)
        Frame(*p);
    EXPECT_FLOAT_EQ(p->ramp, 1.0f);
    EXPECT_NEAR(Across(p->Position(), centre), gm0352::kRadius, 1e-3f);
    const D3DXVECTOR4 at = p->Position();
    // 240 of the 480 frames are half a circle, so the platform is a diameter away: 2 x 13 = 26.
    // The next 240 bring it back.
    for (int i = 0; i < 240; ++i)
        Frame(*p);
    EXPECT_NEAR(Across(p->Position(), at), 2.0f * gm0352::kRadius, 1e-2f) << "half a turn across";
    for (int i = 0; i < 240; ++i)
        Frame(*p);
    EXPECT_NEAR(Across(p->Position(), at), 0.0f, 1e-2f) << "a whole turn";
    p->PauseCircle();
    const D3DXVECTOR4 still = p->Position();
    Frame(*p);
    EXPECT_NEAR(Across(p->Position(), still), 0.0f, 1e-4f);
}

TEST_F(Gm035xTest, ThePlatformsEffectEndsAtTheFirstLandingForGood)
{
    auto* p = MakeSmall<gm0352>(gm0352::kId);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    EXPECT_EQ(p->effectRunning, 1);
    player.groundObject = p;
    Frame(*p);
    EXPECT_EQ(p->effectRunning, 0);
    // Cleared so that the effect staying off later comes from the earlier landing, not from a
    // player still standing there.
    player.groundObject = nullptr;
    // Back to the wait (its effect would start there) and on to the circle.
    p->SetAction(cObj::kModeNormal, gm0352::kActCircle, 0, 0);
    for (int i = 0; i < 5; ++i)
        Frame(*p);
    EXPECT_EQ(p->effectRunning, 0);
}

TEST_F(Gm035xTest, AnActionOutsideThePlatformsTableRunsNothingAndSaysSoOnce)
{
    small_gimmick::cDebugLines log;
    // The record of what was already reported is shared by all users of this table type. Without
    // the reset, an earlier test could have used up the one line that is counted here.
    ObjActionTable<gm0352, gm0352::kActionCount, eActionGuard::kNoGuard>::ResetReports();
    auto* p = MakeSmall<gm0352>(gm0352::kId);
    ASSERT_NE(p, nullptr);
    // With five actions, 5 is one past the last and -1 one before the first. The number is kept as
    // given, and the two bad values together produce a single report.
    for (const int a : {5, -1}) {
        p->SetAction(cObj::kModeNormal, a, 0, 0);
        const D3DXVECTOR4 at = p->Position();
        Frame(*p);
        EXPECT_EQ(p->action, a);
        EXPECT_EQ(p->Position(), at);
    }
    EXPECT_EQ(log.Count("outside the 5 actions"), 1);
}

TEST_F(Gm035xTest, TheClustersSpheresAreSetAtOnceAndAgainAHundredTwentyFramesAfterTheyWentOff)
{
    auto* c = MakeSmall<gm0353>(gm0353::kId, "other", true, {}, "after", 11);
    ASSERT_NE(c, nullptr);
    Frame(*c);
    for (int i = 0; i < gm0353::kSpheres; ++i) {
        ASSERT_NE(c->Sphere(i), nullptr);
        EXPECT_EQ(c->Sphere(i)->attackType, 331) << i;
        EXPECT_NE(c->Sphere(i)->active, 0) << i;
    }
    for (int i = 0; i < 5; ++i)
        Frame(*c);
    for (int i = 0; i < gm0353::kSpheres; ++i) {
        // Imitates spheres that have gone off, without needing a collision. The attack type coming
        // back on sphere 0 then marks the end of the wait.
        c->Sphere(i)->active = 0;
        c->Sphere(i)->attackType = 0;
    }
    int n = 0;
    while (c->Sphere(0)->attackType == 0 && n < 300) {
        Frame(*c);
        ++n;
    }
    EXPECT_NEAR(n, gm0353::kRearmFrames, 1);

    ComboManager::Restore();
    // The count belongs to the class and not to this object, so it is compared with its value
    // before the hit instead of with 0.
    const int before = gm0353::DestroyedCount();
    c->HurtVolume()->SetHit(1, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
    Frame(*c);
    EXPECT_EQ(c->action, gm0353::kActDestroyed);
    EXPECT_EQ(c->hp, 0);
    EXPECT_EQ(gm0353::DestroyedCount(), before + 1);
    // The twelve further frames let the cluster finish and would also reveal a second count for
    // the same hit.
    for (int i = 0; i < 12; ++i)
        Frame(*c);
    EXPECT_EQ(c->IsActive(), 0);
    EXPECT_EQ(gm0353::DestroyedCount(), before + 1) << "one hit, one count";
    ComboManager::Shutdown();
}

TEST_F(Gm035xTest, ATargetOpensAndClosesWithItsMeshesAndIgnoresOtherStates)
{
    auto* t = MakeSmall<gm0338>(gm0338::kId);
    ASSERT_NE(t, nullptr);
    // Reads the flags anew at each call, so one lambda serves before and after every change of
    // state.
    const auto shown = [&](int i) { return (t->GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0; };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    t->SetOpen(2);
    // The target still has its starting value of -1, which is neither open nor closed, although
    // mesh 0 is shown as it is for closed.
    EXPECT_EQ(t->openState, -1);
    EXPECT_TRUE(shown(0));
    t->SetOpen(1);
    EXPECT_EQ(t->openState, 1);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    t->SetOpen(0);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    // Its frame is the room object's: a script's motion step, the matrices.
    t->Position() = D3DXVECTOR4(12.0f, 3.0f, -4.0f, 1.0f);
    t->Update();
    EXPECT_EQ(t->Root().world._41, 12.0f);
    EXPECT_EQ(t->Root().world._43, -4.0f);
}

} // namespace
