// Stage area 1's small and scripted set pieces on small models: the
// shutter's pieces by their bones' height and its opening, the watcher's
// look with no em1001, the looping mover's wrap and new look, the flare's
// rise, the monument's meshes by the room intro and its disabled frames,
// the crusher outside event mode and the fading wall without collision.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "gimmick/gm01/gm01be.h"
#include "gimmick/gm01/gm01df.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

// Brings named packs under the small-model fixture. Most pieces here need just the small model
// that MakeSmall supplies; the mover and the flare also need a pack registered by name through
// AddModelPack before they are made.
struct Gm01SetPiecesTest : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
    }
    void TearDown() override
    {
        // The monument test clears this bit itself, but a failed ASSERT leaves the test body
        // early. Clearing it again here keeps the intro from staying on for the next test.
        GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
        // Undone in the reverse of SetUp: the named packs stop while the base fixture still
        // stands.
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    static bool Shown(const cModel& m, int i) { return (m.GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0; }
    // A pack under the registry name with the small model (its mesh taken
    // `meshes` times) as "<tag>.wmb".
    void AddModelPack(const char* name, const char* tag, int meshes = 1)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // The extra meshes are copies of mesh 0, so they can be told apart by index alone. With
        // `meshes` at 1 the loop does nothing and the model stays as it was built.
        for (int i = 1; i < meshes; ++i)
            m.meshes.push_back(m.meshes[0]);
        named.Add(name, {{std::string(tag) + ".wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                         {std::string(tag) + ".wtb", "wtb", bank.bytes, false}});
    }
};

TEST_F(Gm01SetPiecesTest, TheShutterPiecesShowOnlyWhileTheirBonesStandBelowMinus32_4)
{
    const struct {
        float y;
        // The limit is strict: at exactly -32.4 a piece is still hidden, and at -32.5 it shows.
        bool shown;
    } cases[] = {{0.0f, false}, {-32.4f, false}, {-32.5f, true}, {-60.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        auto* s = MakeSmall<gm01be>(gm01be::kId, "shutter_01", true, {}, "shutter_00");
        ASSERT_NE(s, nullptr);
        s->Position().y = c.y;
        s->UpdateMatrices();
        Frame(*s);
        Frame(*s);
        EXPECT_EQ(Shown(*s, 0), c.shown) << "bone 0's piece";
        EXPECT_EQ(Shown(*s, 1), c.shown) << "bone 1's piece";
    }
}

TEST_F(Gm01SetPiecesTest, TheOpenedShutterSinksToMinus42In52FramesWithFourLoopCues)
{
    auto* s = MakeSmall<gm01be>(gm01be::kId, "shutter_01", true, {}, "shutter_00");
    ASSERT_NE(s, nullptr);
    // Starting at 10 separates the two heights: the bone's own translation ends at -52, while its
    // world height ends at 10 - 52 = -42. The pieces are shown by the world height.
    s->Position().y = 10.0f;
    s->SetAction(cObj::kModeNormal, gm01be::kActionOpen, 0, 0);
    for (int f = 0; f < 26; ++f)
        Frame(*s);
    // 26 frames give 25 steps, because the first frame leaves the shutter at 0. One step is 52 /
    // 52 = 1 unit, so the bone stands at -25 here.
    EXPECT_NEAR(s->GetBone(0)->translation.y, -52.0f * 25.0f / 52.0f, 1e-3f) << "halfway";
    for (int f = 0; f < 60; ++f)
        Frame(*s);
    EXPECT_EQ(s->step, 3);
    EXPECT_NEAR(s->GetBone(0)->translation.y, -52.0f, 1e-3f) << "world height -42";
    EXPECT_TRUE(Shown(*s, 0)) << "below -32.4 now";
    // The loop cues go on after the movement has ended. These 200 frames let them run out, so the
    // count must stop at kLoopCues and the flag must fall back to 0.
    for (int f = 0; f < 200; ++f)
        Frame(*s);
    EXPECT_EQ(s->cueCount, gm01be::kLoopCues);
    EXPECT_EQ(s->cueFlag, 0);
}

TEST_F(Gm01SetPiecesTest, TheWatcherLooksAtThePlayerWhenNoEm1001LivesWhateverItsChoice)
{
    auto* w = MakeSmall<gm01c6>(gm01c6::kId);
    ASSERT_NE(w, nullptr);
    player.centre = D3DXVECTOR4(3.0f, 1.5f, 4.0f, 1.0f);
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        w->choice = choice;
        // A timer of 1000 cannot run out in the single frame below, so the watcher has no occasion
        // to choose again and the choice set by the loop must survive.
        w->choiceTimer = 1000;
        D3DXVECTOR4 at;
        ASSERT_TRUE(w->LookTarget(&at));
        EXPECT_FLOAT_EQ(at.x, 3.0f);
        EXPECT_FLOAT_EQ(at.z, 4.0f);
        Frame(*w);
        EXPECT_EQ(w->choice, choice) << "the timer runs";
    }
}

TEST_F(Gm01SetPiecesTest, TheMoverWrapsAbove3900FadingInANewLookAndStaysWithSpeedZero)
{
    // The pack needs one mesh for each of the kLooks looks, since the mover uses its look as a
    // mesh index and shows that mesh alone.
    AddModelPack("gm01ca.dat", "gm01ca", gm01ca::kLooks);
    auto* m = MakeSmall<gm01ca>(gm01ca::kId);
    ASSERT_NE(m, nullptr);
    m->Position().y = 12.0f;
    Frame(*m);
    EXPECT_FLOAT_EQ(m->Position().y, 12.0f) << "speed 0: it stays where placed";
    m->speed = 100.0f;
    m->Position().y = 3850.0f;
    Frame(*m);
    // 3850 + 100 = 3950 passes the 3900 limit, and the wrap takes off 3900 twice, which puts the
    // mover at -3850, well below its origin.
    EXPECT_FLOAT_EQ(m->Position().y, 3950.0f - 3900.0f - 3900.0f);
    EXPECT_FLOAT_EQ(m->fadeAlpha, 0.0f) << "the new look fades in";
    int shown = 0;
    // All meshes are counted rather than just the new one checked, so an old look left on beside
    // the new one fails too.
    for (int i = 0; i < m->GetMeshCount(); ++i)
        shown += Shown(*m, i) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    ASSERT_LT(m->look, m->GetMeshCount());
    EXPECT_TRUE(Shown(*m, m->look));
    Frame(*m);
    EXPECT_NEAR(m->fadeAlpha, gm01ca::kFadeStep, 1e-6f);
}

TEST_F(Gm01SetPiecesTest, TheFlareRisesUntilItIs2000AboveThePlayer)
{
    AddModelPack("core.dat", "et0001");
    auto* f = MakeSmall<gm01ce>(gm01ce::kId);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->IsActive(), 0);
    player.Position().y = 100.0f;
    // The player is at 100, so the limit is a height of 2100. Rising 10 a frame, the flare stands
    // at 2090, then at 2100, which is exactly 2000 above and keeps it, then at 2110, where it
    // retires. The height is compared after the step.
    f->Position().y = 2080.0f;
    Frame(*f);
    EXPECT_EQ(f->action, 1);
    EXPECT_FLOAT_EQ(f->Position().y, 2090.0f);
    Frame(*f);
    EXPECT_FALSE(f->IsRetired()) << "2000 above is not more";
    Frame(*f);
    EXPECT_TRUE(f->IsRetired());
}

TEST_F(Gm01SetPiecesTest, TheMonumentShowsItsMeshesOnlyDuringTheIntroAndNothingWhileDisabled)
{
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        // Made without Init, because the variant has to be in place before Init runs.
        auto* m = MakeSmall<gm01e8>(gm01e8::kId, gm01e8::kMonumentMesh, false);
        ASSERT_NE(m, nullptr);
        m->variant = variant;
        ASSERT_EQ(m->Init(), 1);
        // Variant 0 has to be put into action 1 to follow the intro; variant 1 does so from the
        // state Init leaves it in.
        if (variant == 0)
            m->SetAction(cObj::kModeNormal, 1, 0, 0);
        GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
        Frame(*m);
        EXPECT_FALSE(Shown(*m, 0)) << "the intro: only the monument";
        EXPECT_TRUE(Shown(*m, 1));
        EXPECT_EQ(m->effectOn, 1);
        GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
        Frame(*m);
        Frame(*m);
        EXPECT_TRUE(Shown(*m, 0)) << "after it: every mesh";
        EXPECT_EQ(m->effectOn, 0);
        m->SetEnabled(0);
        EXPECT_EQ(m->IsActive(), 0);
        // The intro bit and, for variant 0, the action are set as in the first half, where one
        // frame hid mesh 0. That it stays shown now can come only from SetEnabled(0).
        GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
        if (variant == 0)
            m->SetAction(cObj::kModeNormal, 1, 0, 0);
        Frame(*m);
        EXPECT_TRUE(Shown(*m, 0)) << "disabled: nothing per frame";
        EXPECT_EQ(m->effectOn, 0);
        GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
    }
}

TEST_F(Gm01SetPiecesTest, TheCrusherOutsideEventModeOnlyKeepsItsMatricesAndBox)
{
    // The difficulty is global game state that the cases overwrite, so it is kept here and put
    // back after the loop.
    const int difficulty = gGameProgress.difficulty;
    const struct {
        // Variant 0 deals its plain damage at difficulty 2, while variant 1 deals the hard or the
        // easy damage at 2 and 1. The difficulty and the variant are both set before Init.
        int variant, difficulty, power;
    } cases[] = {{0, 2, gm01e7::kPlainDamage}, {1, 2, gm01e7::kHardDamage}, {1, 1, gm01e7::kEasyDamage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        gGameProgress.difficulty = c.difficulty;
        auto* e = MakeSmall<gm01e7>(gm01e7::kId, "other", false);
        ASSERT_NE(e, nullptr);
        e->variant = c.variant;
        ASSERT_EQ(e->Init(), 1);
        // Any value other than 0 would do: an event step would count it down, so an unchanged 7
        // shows that none ran.
        e->countdown = 7;
        Frame(*e);
        EXPECT_EQ(e->countdown, 7) << "no event step";
        const cAtHit* a = e->Attack();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->attackType, gm01e7::kAttackType);
        EXPECT_EQ(a->power, c.power);
        EXPECT_EQ(a->hasDirection, c.variant == 1 ? 1 : 0);
        // _42 is the height in a row-vector matrix: the box is carried by bone 0 and sits 2.1
        // above it.
        EXPECT_NEAR(a->boxMatrix._42, e->GetBone(0)->world._42 + 2.1f, 1e-4f);
    }
    gGameProgress.difficulty = difficulty;
}

TEST_F(Gm01SetPiecesTest, TheFadingWallKeepsFullAlphaWhileItsCollisionIsOff)
{
    auto* w = MakeSmall<gm01df>(gm01df::kId);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->GetHitMesh(), nullptr);
    w->DisableCollision();
    w->fadeAlpha = 0.4f;
    // With the collision off, the fade does not move on from 0.4 but jumps to full alpha in one
    // call.
    w->UpdateFade();
    EXPECT_FLOAT_EQ(w->fadeAlpha, 1.0f);
}

} // namespace
