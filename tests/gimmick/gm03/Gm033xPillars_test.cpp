// The fading pillars gm0334/gm0337, the burner plate gm0336 (under a
// gm030b, and its flames burning down key by key) and the scrolling hazard
// gm0339 (still parts below difficulty 2, parts on the path above).

#include "SmallGimmickWorld.h"

#include "gimmick/Chapter9Gimmicks.h"
#include "gimmick/gm03/gm030b.h"
#include "gimmick/gm03/gm0334.h"
#include "gimmick/gm03/gm0336.h"
#include "gimmick/gm03/gm0337.h"
#include "gimmick/gm03/gm0339.h"
#include "hit/cHitScr.h"
#include "fixtures/motion/MotWriter.h"
#include "model/node/cModelNode.h"
#include "state/GameProgress.h"

#include <vector>

namespace {

// The difficulty is global state that some of these tests change, so it is saved before each test
// and put back after it, whether or not the test passed.
struct Gm033xTest : SmallGimmickTest {
    std::int32_t difficulty = 0;
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        difficulty = gGameProgress.difficulty;
    }
    void TearDown() override
    {
        gGameProgress.difficulty = difficulty;
        SmallGimmickTest::TearDown();
    }
    // An object without a mesh counts as not off, so an expected true also proves that there is a
    // mesh.
    static bool MeshOff(const cRoomObj& o) { return o.mesh != nullptr && (o.mesh->GetFlags() & cRoomObj::kMeshDisabled) != 0; }
    static bool Active(const cObj& o) { return (o.flags.load() & cObj::kFlagActive) != 0; }
};

TEST_F(Gm033xTest, APillarRisesFadesInAndOutAndCommandTwoShowsItWithoutTheShownFlag)
{
    auto* p = MakeSmall<gm0334>(gm0334::kId);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->mesh, nullptr);
    EXPECT_EQ(p->action, gm0334::kActRise);
    Frame(*p);
    EXPECT_EQ(p->action, gm0334::kActFadeIn) << "no motion: the rise ends at once";
    int n = 0;
    while (p->action != gm0334::kActShown && n < 100) {
        Frame(*p);
        ++n;
    }
    // 60 steps of 1/60 (one more where the sum rounds short).
    EXPECT_NEAR(n, 60, 1);
    // Sixty float steps of 1/60 need not add up to exactly 1, so an exact 1 means the last step is
    // held at the end value.
    EXPECT_EQ(p->alpha, 1.0f);
    EXPECT_FALSE(MeshOff(*p));
    p->FadeShown(0);
    for (n = 0; p->action != gm0334::kActHidden && n < 100; ++n)
        Frame(*p);
    EXPECT_NEAR(n, 60, 1);
    EXPECT_FALSE(Active(*p));
    EXPECT_TRUE(MeshOff(*p));

    // Command 2 takes effect at once, with no frame and no fade, and leaves shown at 0. That is
    // why SetShown(0) below finds nothing to change, although the pillar is in view.
    p->OnEventCommand(2);
    EXPECT_EQ(p->action, gm0334::kActShown);
    EXPECT_TRUE(Active(*p));
    EXPECT_FALSE(MeshOff(*p));
    EXPECT_EQ(p->shown, 0);
    p->SetShown(0);
    EXPECT_EQ(p->action, gm0334::kActShown) << "not shown by its flag: nothing to hide";
    EXPECT_TRUE(Active(*p));

    auto* twin = MakeSmall<gm0337>(gm0337::kId);
    ASSERT_NE(twin, nullptr);
    twin->OnEventCommand(2);
    EXPECT_EQ(twin->action, gm0334::kActRise) << "the twin knows only 0 and 1";
    // No frame runs between the command and the check: the twin is hidden directly, without fading
    // out.
    twin->OnEventCommand(0);
    EXPECT_EQ(twin->action, gm0334::kActHidden);
    EXPECT_FALSE(Active(*twin));
    // The room's switch word: only 1 and 0 move it.
    for (const int flag : {2, -1})
        Chapter9Gimmicks::SetSwitch(twin, flag);
    EXPECT_EQ(twin->action, gm0334::kActHidden);
    EXPECT_EQ(twin->shown, 0);
    Chapter9Gimmicks::SetSwitch(twin, 1);
    EXPECT_EQ(twin->action, gm0334::kActRise);
}

TEST_F(Gm033xTest, APlateIsThereOnlyWhileItsBallIsRolledUp)
{
    auto* plate = MakeSmall<gm0336>(gm0336::kId);
    auto* ball = Make<gm030b>(gm030b::kId);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(ball, nullptr);
    plate->attachParent = ball;
    // The form decides whether the plate is active at all. Being armed only takes its mesh away,
    // so form 1 armed is the one state that is active and yet not drawn. The last row repeats the
    // first to show that the plate comes back after it was gone.
    struct Case {
        int form;
        int armed;
        bool active;
        bool meshOff;
    };
    for (const Case c : {Case{1, 0, true, false}, Case{2, 0, false, true}, Case{1, 1, true, true},
                         Case{2, 1, false, true}, Case{1, 0, true, false}}) {
        ball->SetForm(c.form);
        plate->armed = c.armed;
        // Cleared for each row, so that nothing left from the row before decides the result.
        plate->disarmed = 0;
        Frame(*plate);
        EXPECT_EQ(Active(*plate), c.active) << c.form << " " << c.armed;
        EXPECT_EQ(MeshOff(*plate), c.meshOff) << c.form << " " << c.armed;
    }
    // The link was set by hand, so it is also cut by hand before the fixture takes the two objects
    // down.
    plate->attachParent = nullptr;
}

TEST_F(Gm033xTest, OffThePlateTheFlamesDieKeyByKeyOverItsBurnLength)
{
    auto* plate = MakeSmall<gm0336>(gm0336::kId);
    ASSERT_NE(plate, nullptr);
    // An identity root and a centre just above the origin put the player on the plate, which was
    // left where it was made.
    D3DXMatrixIdentity(&player.Root().world);
    player.centre = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    plate->Arm();
    for (int i = 0; i < 30; ++i)
        Frame(*plate);
    EXPECT_EQ(plate->burning, 1);
    // The timer is filled and then counted down within the same frame, so it reads one less than
    // the full length.
    EXPECT_FLOAT_EQ(plate->burnTimer, gm0336::kBurnLength - 1.0f) << "kept full while standing";
    for (int k = 0; k < gm0336::kFlameKeys; ++k)
        EXPECT_EQ(plate->IsKeyRunning(k), 1) << k;
    // Fifty units to the side is well off the plate. From here on the timer is no longer refilled.
    player.centre = D3DXVECTOR4(50.0f, 0.5f, 0.0f, 1.0f);
    // The frame each key went (keys 5, 4, 3, 2, then 0 and 1 together): the
    // 180 frames run from the last frame on the plate.
    std::vector<int> gone(gm0336::kFlameKeys, -1);
    // Running to 200 passes the end of the burn, so the checks after the loop see the state it
    // settles in. Only the first frame of each key's absence is kept; -1 would mean that it never
    // went.
    for (int f = 1; f <= 200; ++f) {
        Frame(*plate);
        for (int k = 0; k < gm0336::kFlameKeys; ++k)
            if (gone[k] < 0 && plate->IsKeyRunning(k) == 0)
                gone[k] = f;
    }
    EXPECT_EQ(plate->burning, 0);
    // The timer stands at 179 when the player leaves and loses 1 a frame, so after frame f it is
    // 179 - f. The keys go at 144, 108, 72, 36 and 0, a fifth of the 180 apart: 179 - 35 = 144 for
    // key 5, and 179 - 179 = 0 for keys 0 and 1. One more frame brings the final -1.
    EXPECT_EQ(gone, (std::vector<int>{179, 179, 143, 107, 71, 35}));
    EXPECT_EQ(plate->burnTimer, -1.0f);
    EXPECT_EQ(plate->IsCounting(), 0);
}

TEST_F(Gm033xTest, TheHazardNeverMovesItsPartsBelowDifficultyTwo)
{
    gGameProgress.difficulty = 1;
    auto* h = MakeSmall<gm0339>(gm0339::kId);
    ASSERT_NE(h, nullptr);
    // Copied before the first frame and compared after each one, so a part that moved and came
    // back would still be noticed.
    const D3DXVECTOR4 part = h->GetBone(1)->translation;
    const std::uint32_t meshFlags = h->mesh->GetFlags();
    // The player stands right at the hazard, so a reaction to being close would show as well.
    player.centre = h->Position();
    for (int i = 0; i < 300; ++i) {
        Frame(*h);
        // An assert rather than an expectation: a failure stops the test at its first frame
        // instead of repeating for the rest of the 300.
        ASSERT_EQ(h->GetBone(1)->translation, part) << i;
        ASSERT_EQ(h->mesh->GetFlags(), meshFlags) << i;
    }
    EXPECT_FLOAT_EQ(h->scrollV, 0.28f);
    EXPECT_EQ(h->GetModeFlag(), 1);
}

TEST_F(Gm033xTest, AtDifficultyTwoTheHazardsPartsStandOnTheirPathPoints)
{
    gGameProgress.difficulty = 2;
    fixtures::MotSpec path;
    path.frameCount = 100;
    // Constant curves give the same offset at any phase, so the expected point needs no timing:
    // (10, 1, 0) + (3, 0.5, -2) = (13, 1.5, -2).
    path.curves = {fixtures::MotConstCurve(-1, 0, 3.0f), fixtures::MotConstCurve(-1, 1, 0.5f),
                   fixtures::MotConstCurve(-1, 2, -2.0f)};
    auto* h = MakeSmall<gm0339>(gm0339::kId, "other", true, {{"gm0339_000.mot", "mot", fixtures::WriteMot(path), false}});
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(static_cast<bool>(h->pathMotion));
    h->Position() = D3DXVECTOR4(10.0f, 1.0f, 0.0f, 1.0f);
    player.centre = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    Frame(*h);
    // V wrapped to 0.998: point 2 at phase 0.188 is on the path, point 7 not.
    ASSERT_EQ(h->points[2].active, 1);
    ASSERT_EQ(h->points[7].active, 0);
    const cModelNode* part = h->GetBone(1);
    // The flag goes with a world matrix that is written directly. Its fourth row holds the
    // translation, which is compared with the point below.
    EXPECT_NE(part->flags & cModelNode::kWorldFixed, 0u);
    EXPECT_FLOAT_EQ(part->world._41, h->points[2].position.x);
    EXPECT_FLOAT_EQ(part->world._42, h->points[2].position.y);
    EXPECT_FLOAT_EQ(part->world._43, h->points[2].position.z);
    // The root track itself, moved by the position (the world matrix is the identity).
    EXPECT_FLOAT_EQ(h->points[2].position.x, 13.0f);
    EXPECT_FLOAT_EQ(h->points[2].position.y, 1.5f);
    EXPECT_FLOAT_EQ(h->points[2].position.z, -2.0f);
    EXPECT_FALSE(MeshOff(*h)) << "the player is clear of every point";
}

} // namespace
