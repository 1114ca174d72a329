// Room r500's missile gm003d: the distance factor of a launch, the aimless
// flight along its up axis that ages twice as fast, the end by frame 300 or
// below height 0, the strong-attack power, and a target that retires while
// the missile homes (never read again); its sound companion gm0042, the
// glowing set piece gm0040 and the inert anchor gm003c.

#include "GimmickFixture.h"
#include "GimmickPackWorld.h"
#include "GimmickTestPlayer.h"

#include "esp/EspCallEffect.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm003c.h"
#include "gimmick/gm00/gm003d.h"
#include "gimmick/gm00/gm0040.h"
#include "gimmick/gm00/gm0042.h"
#include "hit/cAtHit.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"

#include <cmath>

namespace {

// Lets a test choose the word that decides the missile's attack power.
struct cStrongPlayer : cGimmickTestPlayer {
    int strong = 0;
    int StrongAttackWord() const override { return strong; }
};

struct Gm003dTest : GimmickFixture {
    cStrongPlayer player;
    // Targets that live in the fixture, so a retired one is still valid memory and the test can
    // check how the missile lets go of it.
    cGimmickTestPlayer mark, doomed;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        gPlayer = &player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        GimmickFixture::TearDown();
    }
    // The position is written after Init, so the given start can't be overwritten by it.
    gm003d* MakeMissile(const D3DXVECTOR4& at)
    {
        auto* g = Make<gm003d>(gm003d::kId);
        if (g == nullptr)
            return nullptr;
        GiveModel(*g);
        g->Activate();
        if (g->Init() != 1)
            return nullptr;
        g->Position() = at;
        return g;
    }
    static void Frame(gm003d& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    // Frames until it explodes (step 2 run), at most the limit.
    static int FlyUntilExplodes(gm003d& g, int limit)
    {
        // Gives the number of frames run, the exploding one included, or -1 when the limit passes
        // without an explosion.
        for (int f = 1; f <= limit; ++f) {
            Frame(g);
            if (g.explosions != 0)
                return f;
        }
        return -1;
    }
};

TEST_F(Gm003dTest, TheDistanceFactorIsZeroAt100AndOneAt400AndBeyond)
{
    // The factor rises in a straight line over the 300 units between 100 and 400: at 250 it is 150
    // / 300, or 0.5. Having no target counts as the farthest case.
    const struct {
        float d, factor;
    } cases[] = {{0.0f, 0.0f}, {100.0f, 0.0f}, {250.0f, 0.5f}, {400.0f, 1.0f}, {5000.0f, 1.0f},
                 {gm003d::kNoTarget, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(gm003d::DistanceFactor(c.d), c.factor, 1e-5f) << c.d;
}

TEST_F(Gm003dTest, WithoutATargetItFollowsItsUpAxisAndAgesTwiceAsFast)
{
    gm003d* lone = MakeMissile(D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f));
    ASSERT_NE(lone, nullptr);
    lone->Launch(nullptr, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(lone->aimless, 1u);
    EXPECT_EQ(lone->distanceFactor, 1.0f);
    // Far enough off that the aimed missile can't arrive within the 11 frames compared here.
    mark.Position() = D3DXVECTOR4(0.0f, 50.0f, -100000.0f, 1.0f);
    gm003d* aimed = MakeMissile(D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f));
    ASSERT_NE(aimed, nullptr);
    aimed->Launch(&mark, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    // The first frame is the launch step and adds no age. The other ten add 2 each without a
    // target, making 20, and 1 each with one, making 10.
    for (int f = 0; f < 11; ++f) {
        Frame(*lone);
        Frame(*aimed);
    }
    EXPECT_EQ(lone->timer, 20.0f);
    EXPECT_EQ(aimed->timer, 10.0f);
    EXPECT_EQ(lone->Position().x, 0.0f);
    EXPECT_EQ(lone->Position().z, 0.0f);
    EXPECT_GT(lone->Position().y, 50.0f) << "along +y";
    EXPECT_LT(aimed->Position().z, 0.0f) << "toward the target";
}

TEST_F(Gm003dTest, ItExplodesByFrame300OrBelowHeightZero)
{
    // Too far to reach and high above 0, so age is the one thing left to end this flight.
    mark.Position() = D3DXVECTOR4(0.0f, 5000.0f, -1.0e7f, 1.0f);
    gm003d* g = MakeMissile(D3DXVECTOR4(0.0f, 5000.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    g->Launch(&mark, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    const int f = FlyUntilExplodes(*g, 400);
    EXPECT_GT(f, 290);
    EXPECT_LE(f, 303) << "launch step, 300 frames, the explosion";
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->IsActive(), 0);
    for (int n = 0; n < 40 && !g->IsRetired(); ++n)
        Frame(*g);
    EXPECT_TRUE(g->IsRetired());

    gm003d* down = MakeMissile(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
    ASSERT_NE(down, nullptr);
    // A half turn about x points the up axis straight down. From height 5 the missile passes 0
    // long before age could end it, even at 2 a frame.
    down->Angles().x = 3.14159265f; // up axis toward -y
    down->Launch(nullptr, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_LT(FlyUntilExplodes(*down, 60), 20) << "below height 0";
}

// The explosion stands where the missile is, at its own size.
TEST_F(Gm003dTest, TheExplosionStartsAtTheMissilesWorldMatrixWithoutItsScale)
{
    gm003d* g = MakeMissile(D3DXVECTOR4(5.0f, 2.0f, 7.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    g->Angles().x = 3.14159265f; // down, below height 0 at once
    g->Launch(nullptr, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_GT(FlyUntilExplodes(*g, 60), 0);
    // Read right after the frame that exploded, while the explosion is still the latest effect
    // call.
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.effect, 1);
    EXPECT_NEAR(call.matrix._41, g->Position().x, 1e-3f);
    EXPECT_NEAR(call.matrix._42, g->Position().y, 1e-3f);
    EXPECT_NEAR(call.matrix._43, g->Position().z, 1e-3f);
    EXPECT_NEAR(call.matrix._41, 5.0f, 1e-3f);
    // The length of the matrix's first row is its scale along x. It would be 10 if the missile's
    // scale were still in it.
    const float row0 = std::sqrt(call.matrix._11 * call.matrix._11 + call.matrix._12 * call.matrix._12 +
                                 call.matrix._13 * call.matrix._13);
    EXPECT_NEAR(row0, 1.0f, 1e-4f) << "the scale of 10 taken out";
}

TEST_F(Gm003dTest, PowerIs10000WhileTheStrongAttackWordIsPositive)
{
    // -1 is there to show that the test is for a positive word, not merely a non-zero one: it
    // keeps the ordinary 5000.
    for (const int strong : {0, 1, -1}) {
        player.strong = strong;
        gm003d* g = MakeMissile(D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f));
        ASSERT_NE(g, nullptr);
        g->Launch(nullptr, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        // The launch step has to run once before the attack volume is looked at.
        Frame(*g);
        ASSERT_NE(g->Attack(), nullptr);
        EXPECT_EQ(g->Attack()->power, strong > 0 ? 10000 : 5000) << strong;
        EXPECT_EQ(g->Attack()->radius, 18.0f) << "1.8 x scale 10";
    }
}

TEST_F(Gm003dTest, ATargetThatRetiresWhileHomingIsDroppedAndNeverRead)
{
    doomed.Position() = D3DXVECTOR4(300.0f, 50.0f, -3000.0f, 1.0f);
    gm003d* g = MakeMissile(D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    g->Launch(&doomed, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    // Runs past the launch step into the homing, so the retirement below strikes a missile that is
    // really following its target.
    for (int f = 0; f < 4; ++f)
        Frame(*g);
    EXPECT_EQ(g->Target(), &doomed);
    const D3DXVECTOR3 last = g->heading;
    doomed.Retire();
    const float timer = g->timer;
    Frame(*g);
    EXPECT_EQ(g->Target(), nullptr);
    EXPECT_EQ(g->timer - timer, 2.0f) << "ages twice as fast once the target is gone";
    // Compared exactly, since any steering in this frame, even toward the target's old position,
    // would have changed the heading.
    EXPECT_EQ(g->heading, last) << "flies on along its last heading";
}

// gm0040 shows the one mesh of its model its placement names (the
// variant) and hides the others; without its model it is not made.
TEST_F(Gm003dTest, TheGlowingPieceShowsOnlyTheMeshItsVariantNames)
{
    fixtures::WmbModel m = fixtures::MotionTestModel(3);
    // Two copies of mesh 0 make a model of three, enough to try the first, middle and last as the
    // variant.
    m.meshes.push_back(m.meshes[0]);
    m.meshes.push_back(m.meshes[0]);
    packs.push_back(fixtures::BuildDat(
        {{"gm0040", "wmb", fixtures::WriteWmb(m).bytes, false}, {"gm0040", "wtb", bank.bytes, false}}));
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        auto* g = Make<gm0040>(gm0040::kId);
        ASSERT_NE(g, nullptr);
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        // Set before Init, which is where the one mesh is picked and the rest are hidden.
        g->variant = shown;
        ASSERT_EQ(g->Init(), 1);
        ASSERT_EQ(g->GetMeshCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((g->GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0, i == shown) << i;
        EXPECT_EQ(g->bank.registered, 0) << "the pack has no effect bank";
    }
    auto* bare = Make<gm0040>(gm0040::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0) << "no model";
}

// The missile's sound companion gm0042 (the class the missile's 0x50042
// is made as) and the inert anchor gm003c: the core pack's hidden
// placeholder model, inactive; without the placeholder neither is made.
TEST_F(Gm003dTest, TheSoundCompanionAndTheInertAnchorStandInactiveOnThePlaceholder)
{
    // Tried before "core.dat" exists, so the same two classes are seen to fail without the
    // placeholder and to succeed with it.
    auto* none = Make<gm0042>(gm003d::kCompanionId);
    ASSERT_NE(none, nullptr) << "0x50042 is made as gm0042";
    EXPECT_EQ(none->Init(), 0) << "no core pack";
    auto* noAnchor = Make<gm003c>(gm003c::kId);
    ASSERT_NE(noAnchor, nullptr);
    EXPECT_EQ(noAnchor->Init(), 0);
    gimmicktest::cNamedPacks named;
    named.Start();
    named.Add("core.dat", {{"et0000.wmb", "wmb", wmb.bytes, false}, {"et0000.wtb", "wtb", bank.bytes, false}});
    auto* h = Make<gm0042>(gm003d::kCompanionId);
    auto* a = Make<gm003c>(gm003c::kId);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(a, nullptr);
    for (cGameObj* o : {static_cast<cGameObj*>(h), static_cast<cGameObj*>(a)}) {
        SCOPED_TRACE(o->objId);
        // Activated first, so being inactive afterwards must be the work of Init.
        o->Activate();
        EXPECT_EQ(o->Init(), 1);
        EXPECT_EQ(o->IsActive(), 0);
        EXPECT_GT(o->GetBoneCount(), 0) << "on the placeholder model";
    }
    EXPECT_EQ(h->bankRegistered, 0) << "cues only";
    // Gone before the pack they were built from.
    for (int i = 0; i < 2; ++i) {
        // The last two objects made are the companion and the anchor. They are destroyed here and
        // taken off the list, so the fixture doesn't handle them again and nothing built on the
        // core pack is left when named stops.
        objects.back()->Destroy(true);
        objects.pop_back();
    }
    named.Stop();
}

} // namespace
