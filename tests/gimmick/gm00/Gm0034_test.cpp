// Room r500's tower gm0034: one hit kills it (not during a hit-stop above
// 1), its effect and its going; the slide along z at 16 a frame to past 150;
// killed while sliding, half speed rising by 0.06 a frame and gone 120
// frames later; actions outside its table run the wait.

#include "GimmickFixture.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0034.h"
#include "hit/cDmgWk.h"

namespace {

// Steps the tower through whole frames and hits its one tested volume directly. A hit set before
// Frame is dealt with in that same frame, which the kill tests count on.
struct Gm0034Test : GimmickFixture {
    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
    }
    gm0034* MakeTower()
    {
        auto* g = Make<gm0034>(gm0034::kId);
        if (g == nullptr)
            return nullptr;
        GiveModel(*g);
        g->Activate();
        // Null when Init fails, as it does for a tower without a model.
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(gm0034& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    static void Strike(gm0034& g)
    {
        g.Volume(0)->SetHit(20, 5, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f));
    }
};

TEST_F(Gm0034Test, OneHitKillsItUnlessAHitStopRunsAndItGoesWithItsEffect)
{
    auto* bare = Make<gm0034>(gm0034::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    gm0034* g = MakeTower();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, 1);
    EXPECT_EQ(g->Volume(0)->kind, kDmgWkBox);
    // The same strike is tried on both sides of the limit: at 2 the tower keeps its 1 hp, at 1 it
    // dies.
    g->hitStopLength = 2.0f;
    Strike(*g);
    Frame(*g);
    EXPECT_EQ(g->dead, 0u) << "a hit-stop above 1 holds it";
    EXPECT_EQ(g->hp, 1);
    g->hitStopLength = 1.0f;
    Strike(*g);
    Frame(*g);
    EXPECT_EQ(g->dead, 1u);
    EXPECT_EQ(g->hp, 0);
    // Counted from the frame after the death, with 5 as the limit so a tower that stays gives -1.
    int gone = -1;
    for (int f = 1; f <= 5 && gone < 0; ++f) {
        Frame(*g);
        if (g->IsRetired())
            gone = f;
    }
    EXPECT_EQ(g->effects, 1);
    EXPECT_EQ(gone, 2) << "the effect, then it goes";
}

TEST_F(Gm0034Test, OperatedItSlidesSixteenAFrameUntilPast150)
{
    gm0034* g = MakeTower();
    ASSERT_NE(g, nullptr);
    g->StartOperate();
    // The first operated frame moves nothing, so the slide's frames count from the next one and z
    // is 16 times f.
    Frame(*g);
    EXPECT_EQ(g->Position().z, 0.0f) << "the stopwatch is cleared first";
    int past = -1;
    for (int f = 1; f <= 20 && past < 0; ++f) {
        Frame(*g);
        EXPECT_EQ(g->Position().z, 16.0f * static_cast<float>(f));
        if (g->step == 4)
            past = f;
    }
    // Nine frames reach 144, still short of 150; the tenth reaches 160.
    EXPECT_EQ(past, 10) << "160 is past 150";
    EXPECT_EQ(g->stopwatch, 10.0f);
    Frame(*g);
    EXPECT_TRUE(g->IsRetired());
    EXPECT_EQ(g->effects, 0);
}

TEST_F(Gm0034Test, KilledWhileSlidingItSlowsToHalfSpeedsUpAndGoes120FramesLater)
{
    gm0034* g = MakeTower();
    ASSERT_NE(g, nullptr);
    g->StartOperate();
    Frame(*g);
    // The first frame clears the stopwatch and the second slides, so the strike meets a tower in
    // motion.
    Frame(*g);
    Strike(*g);
    Frame(*g);
    ASSERT_EQ(g->dead, 1u);
    ASSERT_EQ(g->step, 2);
    Frame(*g);
    EXPECT_EQ(g->effects, 1);
    EXPECT_EQ(g->IsActive(), 0);
    const float z = g->Position().z;
    Frame(*g);
    EXPECT_NEAR(g->Position().z - z, 8.0f, 1e-4f) << "half speed first";
    Frame(*g);
    // The factor starts at 0.5 and is 0.56 in the second frame: 8 and then 8.96 units of the full
    // 16.
    EXPECT_NEAR(g->Position().z - z, 8.0f + 0.56f * 16.0f, 1e-3f);
    // Two frames have already run since z was taken, so the count starts at 2; 200 ends the loop
    // if the tower never goes.
    int gone = 2;
    while (!g->IsRetired() && gone < 200) {
        Frame(*g);
        ++gone;
    }
    EXPECT_EQ(gone, 120);
    // From 0.5, steps of 0.06 pass 1 at the ninth, and the factor is held at 1 from there.
    EXPECT_EQ(g->speedFactor, 1.0f);
}

TEST_F(Gm0034Test, KilledInTheFrameItSlidesPast150ItStillDiesWithItsEffect)
{
    gm0034* g = MakeTower();
    ASSERT_NE(g, nullptr);
    g->StartOperate();
    Frame(*g);
    // One slide of 16 takes 140 to 156, so the hit and the end of the slide fall in the same
    // frame. The death must win: step 2, not the slide's end at step 4.
    g->Position().z = 140.0f;
    Strike(*g);
    Frame(*g);
    ASSERT_EQ(g->dead, 1u);
    EXPECT_EQ(g->step, 2);
    Frame(*g);
    EXPECT_EQ(g->effects, 1);
}

TEST_F(Gm0034Test, ActionsOutsideItsTableRunTheWait)
{
    // 2 and 5 lie past the table and -1 before it. One frame both corrects the action and runs the
    // wait's first step.
    for (int a : {2, 5, -1}) {
        gm0034* g = MakeTower();
        ASSERT_NE(g, nullptr);
        g->SetAction(0, a, 0, 0);
        Frame(*g);
        EXPECT_EQ(g->action, gm0034::kActionWait) << a;
        EXPECT_EQ(g->step, 1) << a;
    }
}

} // namespace
