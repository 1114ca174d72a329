// The swinging arm machine gm0165 on a four-bone model with its named pack
// "gm0165.dat" (the swing motions and the sampling motion): the break
// total, the freeze, the speed profile, the arm-box and root queries, the
// sampled arm, the dropped spheres and the room's guide point.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm01/gm0165.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Adds named packs to the small-gimmick world, since the machine takes its motions from
// "gm0165.dat". The pack has to be registered before the object is made. MakeArm does both in that
// order; a test that needs another motion length calls RegisterPack and MakeSmall itself.
struct Gm0165Test : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    // A motion of `frames` frames moving bone 1 (so that a frozen pose shows).
    static fixtures::Bytes Swing(int frames)
    {
        // Bone 1's height is 0.1 times the frame, so 100 frames run from 0 to 9.9. A height read
        // from the bone therefore tells which frame the pose came from, and a frozen pose cannot
        // be mistaken for the first frame.
        std::vector<float> y(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f)
            y[static_cast<std::size_t>(f)] = static_cast<float>(f) * 0.1f;
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        const std::size_t n = static_cast<std::size_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(1, 0, std::vector<float>(n, 1.0f)));
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, y));
        mot.curves.push_back(fixtures::MotFloatCurve(1, 2, std::vector<float>(n, 0.0f)));
        return fixtures::WriteMot(mot);
    }
    // The sampling motion: bone 1 out 5 on x, bone 2 up 3, bone 3 on 4 in z.
    static fixtures::Bytes Sample(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        const std::size_t n = static_cast<std::size_t>(frames);
        // Row b - 1 belongs to bone b. The values are the same in every frame, so the sampled arm
        // comes out the same whichever frame is read.
        const float at[3][3] = {{5.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 4.0f}};
        for (int b = 1; b <= 3; ++b)
            for (int c = 0; c < 3; ++c)
                mot.curves.push_back(fixtures::MotFloatCurve(b, c, std::vector<float>(n, at[b - 1][c])));
        return fixtures::WriteMot(mot);
    }

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
    }
    // Undoes SetUp in reverse. The countdown bit lives in a global flag word and the speed test
    // leaves it set, so without the clear here it would hold the speed factor at 1 in whatever
    // test runs next.
    void TearDown() override
    {
        named.Stop();
        GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kCountdownPaused);
        SmallGimmickTest::TearDown();
    }
    // Three of the four motions share the swing curve; 003 alone holds the sampling pose. The two
    // lengths are separate so that a test can shorten the swings without touching the sampled arm.
    void RegisterPack(int swingFrames = 100, int sampleFrames = 100)
    {
        named.Add("gm0165.dat", {{"gm0165_000.mot", "mot", Swing(swingFrames), false},
                                 {"gm0165_002.mot", "mot", Swing(swingFrames), false},
                                 {"gm0165_800.mot", "mot", Swing(swingFrames), false},
                                 {"gm0165_003.mot", "mot", Sample(sampleFrames), false}});
    }
    gm0165* MakeArm()
    {
        RegisterPack();
        // The fifth argument names mesh 0 and the second names mesh 1, so N51 is mesh 0 and N15 is
        // mesh 1 in the Shown checks. The 4 gives the root and the three bones that the sampling
        // motion moves.
        return MakeSmall<gm0165>(gm0165::kId, "N15", true, {}, "N51", 4);
    }
    static bool Shown(gm0165& g, int mesh) { return (g.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
    // The player's centre at a point of bone 1's space.
    void PlayerAtArm(gm0165& g, const D3DXVECTOR3& local)
    {
        const D3DXMATRIX& w = g.GetBone(1)->world;
        const D3DXVECTOR4 p(local.x, local.y, local.z, 1.0f);
        D3DXVECTOR4 at;
        D3DXVec4Transform(&at, &p, &w);
        player.Position() = at;
        player.centre = at;
    }
};

TEST_F(Gm0165Test, AHeavyActionCountsAsExactly300WithoutABreakAndTheNextHitBreaksIt)
{
    gm0165* g = MakeArm();
    ASSERT_NE(g, nullptr);
    cDmgWk* arm = g->ArmVolume();
    ASSERT_NE(arm, nullptr);
    const D3DXVECTOR4 rest = g->GetBone(3)->translation;
    // Each of these actions has a power of 1 yet brings the total to exactly 300. The total goes
    // back to 0 each round, because a second heavy action on top of the first would pass 300 and
    // break the arm early.
    for (int action : {279, 285, 289, 306}) {
        g->damageTotal = 0;
        Strike(*g, arm, action, 1);
        EXPECT_EQ(g->damageTotal, gm0165::kBreakPower) << action;
        EXPECT_EQ(g->IsBroken(), 0) << "300 is not past 300";
    }
    // Action 286 adds its own power, 0 + 40 = 40. Action 290 is a heavy one and adds 300 in place
    // of its 40, which gives 340. That is past 300, so the arm breaks in this strike.
    g->damageTotal = 0;
    Strike(*g, arm, 286, 40);
    EXPECT_EQ(g->damageTotal, 40) << "other actions count their power";
    Strike(*g, arm, 290, 40);
    EXPECT_EQ(g->damageTotal, 340);
    EXPECT_EQ(g->IsBroken(), 1);
    EXPECT_EQ(g->GetStateWord(), 1);
    EXPECT_FALSE(Shown(*g, 0)) << "N51 hidden";
    EXPECT_FALSE(Shown(*g, 1)) << "N15 hidden";
    EXPECT_EQ(g->swingMode, gm0165::kModeStart) << "a break starts the swing";
    EXPECT_EQ(arm->silent, 0) << "only the script's Break silences the arm";
    EXPECT_FLOAT_EQ(g->shakeFrames, gm0165::kShakeFrames - 1.0f) << "the strike's frame shakes first";
    // The count starts at 1 because the strike's own frame has used one frame of the shake.
    // Fourteen more calls of PreUpdate make the 15. The limit of 40 ends the loop if the shake
    // does not run out.
    int shaken = 1;
    while (g->shakeFrames > 0.0f && shaken < 40) {
        g->PreUpdate();
        ++shaken;
        EXPECT_LE(std::fabs(g->GetBone(3)->translation.x), 0.05f);
        EXPECT_LE(std::fabs(g->GetBone(3)->translation.y), 0.01f);
    }
    EXPECT_EQ(shaken, 15);
    EXPECT_NE(g->GetBone(3)->translation.x, rest.x) << "bone 3 left where the shake put it";
    Strike(*g, arm, 290, 40);
    EXPECT_EQ(g->damageTotal, 340) << "broken: hits count no more";
}

TEST_F(Gm0165Test, TheScriptsBreakSilencesTheArmAndDropUpperSpheresTurnsOffTheFirstFour)
{
    gm0165* g = MakeArm();
    ASSERT_NE(g, nullptr);
    // Break is called directly, with no strike, so the damage total plays no part. It hides the
    // meshes like a break by damage, but it also silences the arm and starts no shake.
    g->Break();
    EXPECT_EQ(g->IsBroken(), 1);
    EXPECT_EQ(g->ArmVolume()->silent, 1);
    EXPECT_FLOAT_EQ(g->shakeFrames, 0.0f) << "no shake";
    EXPECT_FALSE(Shown(*g, 0));
    for (int i = 0; i < gm0165::kBodySpheres; ++i)
        EXPECT_EQ(g->BodySphere(i)->active, 1) << i;
    // The body spheres outlive the break and are switched off by this separate call: indices 0 to
    // 3 go and the higher ones stay active.
    g->DropUpperSpheres();
    for (int i = 0; i < gm0165::kBodySpheres; ++i)
        EXPECT_EQ(g->BodySphere(i)->active, i < 4 ? 0 : 1) << i;
}

TEST_F(Gm0165Test, TheSpeedFactorIs1Point5MidSwingAnd1AtTheEndsAndOutsideTheSwingModes)
{
    gm0165* g = MakeArm();
    ASSERT_NE(g, nullptr);
    // The motions have 100 frames. An unbroken swing is at 1.5 by frame 50 and halfway back to 1
    // at frame 75, hence 1.25. A broken arm has its 1.5 at frame 25 and is back at 1 by frame 75.
    // The start mode stays at 1 even at frame 50.
    struct Case {
        int mode;
        float frame;
        bool broken;
        float factor;
    } cases[] = {
        {gm0165::kModeSwing, 50.0f, false, 1.5f},  {gm0165::kModeSwing, 0.0f, false, 1.0f},
        {gm0165::kModeWide, 75.0f, false, 1.25f},  {gm0165::kModeReturn, 49.0f, false, 1.5f},
        {gm0165::kModeStart, 50.0f, false, 1.0f},  {gm0165::kModeSwing, 25.0f, true, 1.5f},
        {gm0165::kModeSwing, 75.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        // The state is written directly so that each case begins at a known mode and frame; one
        // Update then works out the factor and passes it to the motion as factor times base speed.
        g->broken = c.broken ? 1u : 0u;
        g->swingMode = c.mode;
        g->PlayMode(c.mode, c.frame);
        g->Update();
        EXPECT_NEAR(g->speedFactor, c.factor, 1e-5f) << c.mode << " at " << c.frame << (c.broken ? " broken" : "");
        EXPECT_NEAR(g->motion.GetSpeed(), c.factor * g->baseSpeed, 1e-5f);
        EXPECT_EQ(g->IsSwingSlow(), c.factor <= 1.05f ? 1 : 0);
    }
    // This is the first case again, unbroken at frame 50, which gave 1.5. The flag is the one
    // thing that differs, so the factor of 1 must come from it.
    g->broken = 0;
    g->swingMode = gm0165::kModeSwing;
    g->PlayMode(gm0165::kModeSwing, 50.0f);
    GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kCountdownPaused);
    g->Update();
    EXPECT_FLOAT_EQ(g->speedFactor, 1.0f) << "held by the paused countdown";
}

TEST_F(Gm0165Test, AOneFrameSwingHasNoMiddleAndKeepsFactorOne)
{
    // Calls RegisterPack itself because MakeArm always registers 100 frames. With one frame there
    // is no distance from an end to the middle, so a factor worked out as a share of that distance
    // would have nothing to divide by.
    RegisterPack(1);
    gm0165* g = MakeSmall<gm0165>(gm0165::kId, "N15", true, {}, "N51", 4);
    ASSERT_NE(g, nullptr);
    g->swingMode = gm0165::kModeSwing;
    g->PlayMode(gm0165::kModeSwing, 0.0f);
    g->Update();
    EXPECT_FLOAT_EQ(g->speedFactor, 1.0f);
}

TEST_F(Gm0165Test, StartSwingsThenSignalZeroFreezesTheSavedPoseAndAWideSwingMakesTheNextStartFast)
{
    gm0165* g = MakeArm();
    ASSERT_NE(g, nullptr);
    g->OnSignal(1);
    EXPECT_EQ(g->swingMode, gm0165::kModeStart);
    EXPECT_EQ(g->startCuePlayed, 1u);
    int frames = 0;
    while (g->swingMode == gm0165::kModeStart && frames++ < 200)
        Frame(*g);
    EXPECT_EQ(g->swingMode, gm0165::kModeSwing) << "the start motion's end";
    EXPECT_FLOAT_EQ(g->baseSpeed, 1.5f);

    for (int i = 0; i < 20; ++i)
        Frame(*g);
    // A start signal in mid-swing saves the frame the swing had reached, and signal 0 then freezes
    // the pose of that frame. The height is above 0, which rules out a freeze at the motion's
    // first frame.
    g->OnSignal(1);
    const float saved = g->savedFrame;
    EXPECT_GT(saved, 0.0f);
    g->OnSignal(0);
    const float y = g->GetBone(1)->translation.y;
    EXPECT_GT(y, 0.0f);
    for (int i = 0; i < 5; ++i)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(1)->translation.y, y) << "frozen";

    g->OnSignal(2);
    EXPECT_EQ(g->swingMode, gm0165::kModeWide);
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), gm0165::kWideStartFrame);
    // A start signal during the wide swing sets the fast mark. The start motion then leads back
    // into the wide swing, where the earlier start led into the ordinary one, and the speed of 1.5
    // is kept through the return.
    g->OnSignal(1);
    EXPECT_EQ(g->fast, 1u);
    frames = 0;
    while (g->swingMode == gm0165::kModeStart && frames++ < 200)
        Frame(*g);
    EXPECT_EQ(g->swingMode, gm0165::kModeWide) << "fast: the wide swing again";
    EXPECT_FLOAT_EQ(g->baseSpeed, 1.5f);
    frames = 0;
    while (g->swingMode == gm0165::kModeWide && frames++ < 200)
        Frame(*g);
    EXPECT_EQ(g->swingMode, gm0165::kModeReturn);
    EXPECT_FLOAT_EQ(g->baseSpeed, 1.5f) << "the return fast too";
    EXPECT_NE(g->GetBone(1)->flags & 0x10000u, 0u);
}

TEST_F(Gm0165Test, TheArmBoxTakesItsBoundsWithinOneHundredthAndTheRootReachIsNine)
{
    gm0165* g = MakeArm();
    ASSERT_NE(g, nullptr);
    // The box spans -32.1 to 22 in x, -1 to 17 in y and -10.3 to 9 in z, with 0.01 allowed outside
    // each bound. So x = 22.009 is still inside and 22.02 is out. Each failing row breaks one
    // bound and keeps the other two.
    struct Case {
        D3DXVECTOR3 local;
        int inside;
    } box[] = {
        {{0.0f, 0.0f, 0.0f}, 1},        {{22.009f, 17.009f, 9.009f}, 1}, {{-32.109f, -1.009f, -10.309f}, 1},
        {{22.02f, 0.0f, 0.0f}, 0},      {{0.0f, -1.02f, 0.0f}, 0},       {{0.0f, 0.0f, -10.32f}, 0},
    };
    for (const Case& c : box) {
        PlayerAtArm(*g, c.local);
        EXPECT_EQ(g->IsPlayerInArmBox(), c.inside) << c.local.x << " " << c.local.y << " " << c.local.z;
        EXPECT_EQ(g->HasPlayerInArmBox(), c.inside);
    }
    // The two points lie 8.99 and 9.02 from (-6, 0, 0) in bone 1's space, one on each side of the
    // reach of nine.
    PlayerAtArm(*g, D3DXVECTOR3(-6.0f, 8.99f, 0.0f));
    EXPECT_EQ(g->IsPlayerNearArmRoot(), 1);
    PlayerAtArm(*g, D3DXVECTOR3(-6.0f, 9.02f, 0.0f));
    EXPECT_EQ(g->IsPlayerNearArmRoot(), 0);
    // With no player each query must answer 0 and read nothing through the null pointer. The
    // pointer is put back at once for the code that follows.
    gPlayer = nullptr;
    EXPECT_EQ(g->IsPlayerInArmBox(), 0);
    EXPECT_EQ(g->HasPlayerInArmBox(), 0);
    EXPECT_EQ(g->IsPlayerNearArmRoot(), 0);
    gPlayer = &player;
    // The w of the result is -1, not the 0 of a plain direction. Transformed as a four-part vector
    // it would pick up the negated translation too.
    const D3DXVECTOR4 down = g->GetArmDown();
    EXPECT_FLOAT_EQ(down.y, -1.0f);
    EXPECT_FLOAT_EQ(down.w, -1.0f);
}

TEST_F(Gm0165Test, TheSampledArmChainsTheFourBonesFromTheRootAndTheRoomGuidesThere)
{
    gm0165* g = MakeArm();
    ASSERT_NE(g, nullptr);
    // The root at x = 10 plus bone 1's 5 gives 15, and bone 2 adds 3 in y. Bone 3 lies 4 further
    // in z, so the direction is (0, 0, 1): a unit vector, not the offset of 4. UpdateMatrices has
    // to run first to carry the new position into the root's matrix.
    g->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    g->UpdateMatrices();
    D3DXVECTOR3 point, direction;
    ASSERT_EQ(g->SampleArm(&point, &direction), 1);
    EXPECT_NEAR(point.x, 15.0f, 1e-4f);
    EXPECT_NEAR(point.y, 3.0f, 1e-4f);
    EXPECT_NEAR(point.z, 0.0f, 1e-4f);
    EXPECT_NEAR(direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(direction.x * direction.x + direction.y * direction.y, 0.0f, 1e-6f);

    float guide[3] = {};
    // With the reported word at 0 the guide point cannot come from the room's stored words, so the
    // answer has to be the machine's sampled arm.
    RuinsGimmickWords().guideReported = 0;
    ASSERT_EQ(RuinsGimmicks::PavilionGuidePoint(g, guide), 1) << "the machine reports without the words";
    EXPECT_NEAR(guide[0], 15.0f, 1e-4f);
    EXPECT_NEAR(guide[1], 3.0f, 1e-4f);
}

TEST_F(Gm0165Test, TheMeshesFromTheSeventhFadeInBoneOnesSpaceAndWordTwoHoldsThemOpaque)
{
    // The view is static because the port takes a lambda without captures, which can reach it only
    // if it has static storage.
    static Hw::cCameraView view;
    const ObjCameraPort saved = GetObjCameraPort();
    ObjCameraPort port = saved;
    port.currentView = [] { return static_cast<const Hw::cCameraView*>(&view); };
    SetObjCameraPort(port);
    RegisterPack();
    auto* g = MakeSmall<gm0165>(gm0165::kId, "N15", true, {}, "N51", 4, 8);
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(3.0f, 1.0f, 2.0f, 1.0f);
    g->UpdateMatrices();
    cModelMesh* early = g->GetMesh(5);
    cModelMesh* late = g->GetMesh(6);
    ASSERT_NE(late, nullptr);
    // Both meshes get the same flags, so a difference between their alphas comes from their index:
    // 5 is in the first six and 6 is not.
    early->SetFlags(0x4000001, 1);
    late->SetFlags(0x4000001, 1);
    // The sight line through mesh 6's box, in bone 1's space.
    const D3DXMATRIX& w = g->GetBone(1)->world;
    const D3DXVECTOR3 mid = (late->GetBoxCorner0() + late->GetBoxCorner1()) * 0.5f;
    // Gives a world point on a line through the middle of mesh 6's box, with the offset taken
    // along bone 1's z. The player at -20 and the eye at 20 put the box between them. The model
    // stands at (3, 1, 2), so treating the box as world coordinates would use the wrong place.
    auto at = [&](float dz) {
        const D3DXVECTOR4 p(mid.x, mid.y, mid.z + dz, 1.0f);
        D3DXVECTOR4 out;
        D3DXVec4Transform(&out, &p, &w);
        return out;
    };
    struct Case {
        int word;
        std::uint32_t bits;
        bool held;
    };
    // Either of the two top bits of word 2 holds the meshes opaque. The third case puts the same
    // bit in word 6 to show that the word matters, and the last has no bit at all; in both of
    // these mesh 6 loses one fade step.
    for (const Case c : {Case{2, 0x40000000u, true}, Case{2, 0x80000000u, true}, Case{6, 0x80000000u, false},
                         Case{2, 0u, false}}) {
        late->SetFadeAlpha(1.0f);
        early->SetFadeAlpha(1.0f);
        player.Position() = at(-20.0f);
        player.UpdateMatrices();
        view.SetEye(at(20.0f));
        GameFlags::Store(c.word, c.bits);
        g->UpdateFade();
        GameFlags::Store(c.word, 0);
        EXPECT_FLOAT_EQ(late->GetFadeAlpha(), c.held ? 1.0f : 1.0f - g->GetFadeStep()) << c.word << " " << c.bits;
        EXPECT_FLOAT_EQ(early->GetFadeAlpha(), 1.0f) << "the first six meshes keep their alpha";
    }
    SetObjCameraPort(saved);
}

} // namespace
