// The room-driven set pieces on small models and their named motions: the
// debris gm0168's reach from bone 1, its rumble and slowed channel 4; the
// sinking bone and meshes of gm016a; gm017f's collision by its run; the
// poses of gm0154 and gm0155/gm016d.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm01/gm0154.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds small models whose motions are looked up by pack name. Bone 1 moves by one unit a frame,
// so a pose can be read back as a frame number.
struct Gm0154Test : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    // Bone 1 out along x by the frame: 0 at frame 0, f at frame f.
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        std::vector<float> x(static_cast<std::size_t>(frames));
        // The values start at 0, so the last frame of a motion holds its length less one: 30
        // frames end at x = 29.
        for (int f = 0; f < frames; ++f)
            x[static_cast<std::size_t>(f)] = static_cast<float>(f);
        mot.curves.push_back(fixtures::MotFloatCurve(1, 0, x));
        // Flat curves for the other two axes hold them at zero, so only x tells the frame.
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, std::vector<float>(x.size(), 0.0f)));
        mot.curves.push_back(fixtures::MotFloatCurve(1, 2, std::vector<float>(x.size(), 0.0f)));
        return fixtures::WriteMot(mot);
    }
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
    }
    // Channel scales are global, and a test that ends in the middle of the rumble would leave this
    // one slowed for the next. The value is reset first, then the groups are recomputed from it.
    void TearDown() override
    {
        named.Stop();
        TimeScaleManager::ResetChannelValue(gm0168::kSlowChannel);
        TimeScaleManager::RecomputeGroups();
        SmallGimmickTest::TearDown();
    }
    static bool Shown(cModel& m, int i) { return (m.GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0; }
};

TEST_F(Gm0154Test, TheDebrisGoesWithinItsReachOfBoneOneRumbles46FramesAndSlowsChannelFour)
{
    const struct {
        int variant;
        float reach;
    } cases[] = {{0, 20.0f}, {7, 7.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        auto* d = MakeSmall<gm0168>(gm0168::kId, "other", false, {}, "B1_MERGE_gareki");
        ASSERT_NE(d, nullptr);
        // The variant must be set before Init, which derives the radius from it. That is why the
        // object is made without being initialised.
        d->variant = c.variant;
        ASSERT_EQ(d->Init(), 1);
        EXPECT_FLOAT_EQ(d->radius, c.reach);
        ASSERT_EQ(d->debris, d->GetMesh(0));
        // Bone 1 stands at x = 1: the reach counts from there.
        player.centre = D3DXVECTOR4(1.0f + c.reach + 0.01f, 0.0f, 0.0f, 1.0f);
        Frame(*d);
        EXPECT_EQ(d->action, gm0168::kWait);
        // With a reach of 20 the player waits at 21.01 and triggers at 21, so the distance equal
        // to the reach already counts as near.
        player.centre.x = 1.0f + c.reach;
        Frame(*d);
        EXPECT_EQ(d->action, gm0168::kVanish);
        // The debris takes two frames to go: the first only changes the action to kVanish, and
        // this one hides the mesh and moves on to the aftermath.
        Frame(*d);
        EXPECT_FALSE(Shown(*d, 0)) << "the debris mesh goes";
        EXPECT_TRUE(Shown(*d, 1));
        EXPECT_EQ(d->action, gm0168::kAftermath);
        int frames = 0;
        // The scale is read after the object's frame, its serial update and the manager's update,
        // in that order, so a request made in this frame is already in force when it is checked.
        // The limit of 100 ends a run that does not reach step 3.
        while (d->step != 3 && frames < 100) {
            Frame(*d);
            d->SerialUpdate();
            TimeScaleManager::Update();
            if (d->step == 1) {
                EXPECT_NEAR(TimeScaleManager::GetChannelScale(gm0168::kSlowChannel), gm0168::kSlowScale, 1e-6f);
            }
            ++frames;
        }
        EXPECT_EQ(d->rumbles, 46);
        EXPECT_FLOAT_EQ(TimeScaleManager::GetChannelScale(gm0168::kSlowChannel), 1.0f) << "back the frame after";
        // One more than the rumbles: after 46 rumbling frames it takes another to reach step 3,
        // and by then the channel is back at 1.
        EXPECT_EQ(frames, 47);
    }
}

TEST_F(Gm0154Test, SignalZeroSinksBoneOneFromFiveAndAgainFromFiveMidSink)
{
    auto* g = MakeSmall<gm016a>(gm016a::kId, "x_N013", true, {}, "x_N012");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Shown(*g, 0));
    EXPECT_FALSE(Shown(*g, 1));
    g->SetMeshState(1);
    EXPECT_FALSE(Shown(*g, 0));
    EXPECT_TRUE(Shown(*g, 1));
    // Checked without a frame in between, so the refusal belongs to the signal itself. Code 3 must
    // leave the action at 0.
    g->SetSwitch(3);
    EXPECT_EQ(g->action, 0) << "only code 0";
    g->SetSwitch(0);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(1)->translation.y, 5.0f - 0.025f);
    // After 51 frames the bone stands at 5 - 51 * 0.025 = 3.725. A second signal must put it back
    // to 5 before the next step, giving 4.975 and not 3.7.
    for (int i = 0; i < 50; ++i)
        Frame(*g);
    g->SetSwitch(0);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(1)->translation.y, 5.0f - 0.025f) << "from 5 again";
    // Starts at 1 for the frame already run after the second signal. The way of 5 at 0.025 a frame
    // takes 200 frames, and the tolerance of one allows for rounding in the repeated subtraction.
    int frames = 1;
    while (g->action == 1 && frames < 500) {
        Frame(*g);
        ++frames;
    }
    EXPECT_NEAR(frames, 200, 1);
    // The end is exactly 0, so the last step is cut off at the rest height and does not overshoot.
    EXPECT_FLOAT_EQ(g->GetBone(1)->translation.y, 0.0f);
}

TEST_F(Gm0154Test, TheRunsCollisionComesOnOnlyWithSignalOne)
{
    auto* g = MakeSmall<gm017f>(gm017f::kId);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->collisionMesh, nullptr);
    EXPECT_TRUE(g->collisionMesh->TestFlags(gm017f::kCollisionOff));
    // These codes must neither start the run nor clear the collision's off flag. All three go to
    // the same object, so none of them may leave anything behind for code 1.
    for (int code : {0, 2, 10}) {
        g->SetSwitch(code);
        Frame(*g);
        EXPECT_EQ(g->action, cGimmickObj::kActionIdle) << code;
        EXPECT_TRUE(g->collisionMesh->TestFlags(gm017f::kCollisionOff));
    }
    Hw::cDebugCapture log;
    g->SetSwitch(1);
    Frame(*g);
    EXPECT_FALSE(g->collisionMesh->TestFlags(gm017f::kCollisionOff));
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm017f] start\n"), 1);
}

TEST_F(Gm0154Test, TheMechanismAndThePiecesTakeTheirPoses)
{
    named.Add("gm0154.dat", {{"gm0154_000.mot", "mot", Motion(30), false}});
    named.Add("gm0155.dat", {{"gm0155_000.mot", "mot", Motion(20), false}});
    named.Add("gm016d.dat", {{"gm016d_000.mot", "mot", Motion(10), false}});
    auto* m = MakeSmall<gm0154>(gm0154::kId);
    ASSERT_NE(m, nullptr);
    m->ShowEndPose();
    Frame(*m);
    EXPECT_NEAR(m->GetBone(1)->translation.x, 29.0f, 1e-3f) << "the motion's last frame";
    // No frame is run after this call, so the bind pose has to be written at once. The end pose
    // above is read only after a frame.
    m->ShowBindPose();
    EXPECT_NEAR(m->GetBone(1)->translation.x, 1.0f, 1e-3f) << "the bind pose at once";

    for (std::uint32_t id : {gm0155::kId, gm0155::kIdGm016d}) {
        auto* p = MakeSmall<gm0155>(id);
        ASSERT_NE(p, nullptr);
        // The two ids share one class, and the id decides which motion is used: 20 frames end at
        // 19 and 10 frames at 9.
        p->objId = id;
        const float last = id == gm0155::kId ? 19.0f : 9.0f;
        p->SetHidden();
        Frame(*p);
        EXPECT_EQ(p->IsActive(), 0);
        // The pose is checked on an object that is already inactive, so hiding must still put the
        // last frame on the bones.
        EXPECT_NEAR(p->GetBone(1)->translation.x, last, 1e-3f) << std::hex << id;
        p->SetShown();
        Frame(*p);
        EXPECT_EQ(p->IsActive(), 1);
        EXPECT_NEAR(p->GetBone(1)->translation.x, 0.0f, 1e-3f);
    }
}

} // namespace
