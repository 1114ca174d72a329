/*
 * Drives the fixture's cMotion over small motions built in memory and checks what an update leaves
 * in the bones, root motion, key cursors, camera, effects and sounds. The usual path is Build for
 * the model, a MotSpec turned into a cMotImage, Play to start it and Update, which poses the
 * current frame and then steps on. Bone values that should outlast a Play without a crossfade are
 * set after it, since such a Play resets translation and scale. Expected values are worked out
 * from the curves, evaluated straight from the same file, or taken from a second player that has
 * no key cursors.
 */
#include "model/MotionPlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "obj/EspHandle.h"
#include "obj/EspMotionEffects.h"
#include "esp/EspTestSupport.h"
#include "fixtures/Corruption.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/MotionSweep.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "model/cModel.h"
#include "model/cMotion.h"
#include "sound/MotionSoundSink.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

using fixtures::MotCurveSpec;
using fixtures::MotKey;
using fixtures::MotSpec;
using motion_test::cMotImage;

using motion_test::Samples;

namespace {

using cMotionTest = motion_test::cMotionPlayerTest;

TEST_F(cMotionTest, UpdateWithoutAMotionReportsEnded)
{
    Build(2);
    EXPECT_EQ(motion.Update(), 1);
    // Nine slots per node with the root counted in: (2 + 1) x 9 = 27.
    EXPECT_EQ(motion.GetKeyCursorCount(), 27);
}

// The root moves one unit a frame over a loop of 60 frames, and its curve falls from 59 to 0 at
// the wrap. The delta has to stay 1 there rather than -59, so the previous position must be
// rebased. Update 60, which is k = 59, steps from frame 59 to 60 and reports the end.
TEST_F(cMotionTest, PoseRootMotionAndItsRebaseAtTheWrap)
{
    Build(2);
    MotSpec spec;
    spec.frameCount = 61;
    spec.flags = MotLayout::kFlagLoop;
    spec.curves = {Samples(-1, 0, 61, [](int f) { return float(f); }), fixtures::MotConstCurve(-1, 1, 0.0f),
                   fixtures::MotConstCurve(-1, 2, 0.0f), Samples(1, 0, 61, [](int f) { return 2.0f * f; }),
                   fixtures::MotConstCurve(1, 1, 5.0f), fixtures::MotConstCurve(1, 2, 6.0f)};
    cMotImage m(spec);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    // Play already evaluates the root at the start frame and sets the previous position to the
    // same point, which is why the first update has a delta of 0.
    EXPECT_EQ(motion.RootPos(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(motion.RootPosPrev(), D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(motion.Update(), 0);
    EXPECT_EQ(motion.RootPosDelta().x, 0.0f);
    EXPECT_EQ(Bone(1).translation, D3DXVECTOR4(0, 5, 6, 1));
    EXPECT_EQ(Bone(0).translation.x, 0.0f); // not animated: the bind pose
    for (int k = 1; k < 70; ++k) {
        const int ended = motion.Update();
        EXPECT_EQ(motion.RootPosDelta().x, 1.0f) << "update " << k;
        EXPECT_EQ(ended, k == 59 ? 1 : 0) << k;
    }
    // Started at frame 10, the first update moves nothing either.
    motion.Play(m.file, 0.0f, 10.0f, 1.0f, 0, 0);
    EXPECT_EQ(motion.RootPos().x, 10.0f);
    motion.Update();
    EXPECT_EQ(motion.RootPosDelta().x, 0.0f);
    EXPECT_EQ(Bone(1).translation.x, 20.0f);
}

TEST_F(cMotionTest, FrameAdvanceLoopsAndStops)
{
    Build(1);
    struct Case {
        bool loop;
        float start, speed;
        std::uint32_t flags;
        float frame;
        int ended;
    };
    // 61 frames make a loop length of 60. Stepping to 60.5 gives 0.5, or exactly 0 with flag
    // 0x100, which drops the overshoot; -0.5 gives 59.5. Without the loop flag the frame stops at
    // 0 or 60. A step of 6e6 is 100000 whole loops and returns to 3. A NaN speed leaves frame 0
    // and no end, and flag 0x1 holds the frame. A frame of -1 in the table means that just the
    // range is checked.
    const Case cases[] = {
        {true, 59.5f, 1.0f, 0, 0.5f, 1},        {true, 59.5f, 1.0f, 0x100, 0.0f, 1}, {true, 10.0f, 1.0f, 0, 11.0f, 0},
        {true, 0.5f, -1.0f, 0, 59.5f, 1},       {false, 0.5f, -1.0f, 0, 0.0f, 1},    {false, 59.5f, 1.0f, 0, 60.0f, 1},  {false, 58.5f, 1.0f, 0, 59.5f, 0},
        {false, 60.0f, 1.0f, 0, 60.0f, 1},      {true, 3.0f, 1e30f, 0, -1.0f, 1},    {true, 3.0f, 6e6f, 0, 3.0f, 1},
        {true, 3.0f, NAN, 0, 0.0f, 0},          {false, 3.0f, 1.0f, 0x1, 3.0f, 0},
    };
    for (const Case& c : cases) {
        MotSpec spec;
        spec.frameCount = 61;
        spec.flags = c.loop ? MotLayout::kFlagLoop : 0;
        spec.curves = {Samples(0, 0, 61, [](int f) { return float(f); })};
        cMotImage m(spec);
        motion.Play(m.file, 0.0f, c.start, c.speed, c.flags, 0);
        EXPECT_EQ(motion.Update(), c.ended) << c.start << " " << c.speed;
        // A huge step lands anywhere inside the loop.
        if (c.frame < 0.0f) {
            EXPECT_GE(motion.GetFrame(), 0.0f);
            EXPECT_LT(motion.GetFrame(), 60.0f);
        } else {
            EXPECT_FLOAT_EQ(motion.GetFrame(), c.frame) << c.start << " " << c.speed;
        }
        if (!c.loop && c.speed < 0.0f) {
            // A motion that has stopped at frame 0 keeps reporting the end and does not run below
            // it.
            EXPECT_EQ(motion.Update(), 1);
            EXPECT_EQ(motion.GetFrame(), 0.0f);
        }
        if ((c.flags & 0x1) != 0) {
            // The last step is the distance really moved, so a held frame gives 0 whatever the
            // speed.
            EXPECT_EQ(motion.GetLastStep(), 0.0f);
        }
    }
}

// The share covered by an update is 1 / (frames left + 1). With 3 left, 8 gives 8 / 4 = 2; with 2
// left, the remaining 6 gives 6 / 3 more, so 4. The share grows as the frames run out, and that
// makes the bone arrive instead of only drawing nearer.
TEST_F(cMotionTest, CrossfadeMovesAQuarterWithThreeFramesLeft)
{
    Build(3);
    MotSpec spec;
    spec.frameCount = 10;
    for (int bone : {1, 2}) {
        spec.curves.push_back(fixtures::MotConstCurve(bone, 0, 8.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, 1, 8.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, 2, 8.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, 3, 0.8f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, 4, 0.0f));
        spec.curves.push_back(fixtures::MotConstCurve(bone, 5, 0.0f));
    }
    cMotImage m(spec);
    Bone(1).translation = Bone(2).translation = D3DXVECTOR4(0, 0, 0, 7);
    Bone(2).flags |= cMotion::kNodeFadeAtOnce;
    // Bone 0 has no curves at all, so its scale shows where a crossfade leads without a target: 3
    // + (1 - 3) / 4 = 2.5.
    Bone(0).scale = D3DXVECTOR4(3, 3, 3, 0);
    motion.Play(m.file, 3.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
    // w stays at 7 because the crossfade moves x, y and z alone.
    EXPECT_EQ(Bone(1).translation, D3DXVECTOR4(2, 2, 2, 7));
    EXPECT_NEAR(Bone(1).rotation.x, 0.2f, 1e-5f);
    EXPECT_EQ(Bone(1).rotation.w, 1.0f);
    EXPECT_EQ(Bone(2).translation.x, 8.0f);
    EXPECT_NEAR(Bone(2).rotation.x, 0.8f, 1e-5f);
    // Without a scale curve the crossfade heads for (1, 1, 1).
    EXPECT_FLOAT_EQ(Bone(0).scale.x, 2.5f);
    EXPECT_EQ(motion.GetBlendFrames(), 2.0f);
    motion.Update();
    EXPECT_FLOAT_EQ(Bone(1).translation.x, 2.0f + 6.0f / 3.0f);
    motion.Update();
    motion.Update();
    EXPECT_EQ(motion.GetBlendFrames(), 0.0f);
    motion.Update();
    // By now the crossfade has run out and the bone stands on its curve's value.
    EXPECT_EQ(Bone(1).translation.x, 8.0f);
}

// Bones without rotation curves turn toward the rest pose in a crossfade,
// each by its own angles, order and weight (bones at the same angles share
// one result, never bones at other angles or weights).
TEST_F(cMotionTest, ACrossfadeTurnsEachCurvelessBoneFromItsOwnAngles)
{
    Build(6);
    MotSpec spec;
    spec.frameCount = 10;
    // The only curve is a translation on bone 0, so bones 1 to 5 have nothing to turn toward but
    // the rest pose.
    spec.curves.push_back(fixtures::MotConstCurve(0, 0, 1.0f));
    cMotImage m(spec);
    struct cBone {
        int id;
        D3DXVECTOR3 angles;
        bool atOnce;
    };
    // Bones 1 and 2 may share a result. Bone 3 has their angles but another weight, and bone 4 has
    // other angles and another order. Bone 5 starts at minus zero, which compares equal to plain
    // zero although its bits differ.
    const cBone bones[] = {
        {1, {0.3f, 0.0f, 0.0f}, false},  {2, {0.3f, 0.0f, 0.0f}, false}, {3, {0.3f, 0.0f, 0.0f}, true},
        {4, {0.5f, -0.2f, 0.1f}, false}, {5, {-0.0f, 0.0f, 0.0f}, false},
    };
    Bone(4).order = 3;
    for (const cBone& b : bones) {
        Bone(b.id).rotation = D3DXVECTOR4(b.angles, 1.0f);
        if (b.atOnce)
            Bone(b.id).flags |= cMotion::kNodeFadeAtOnce;
    }
    motion.Play(m.file, 3.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
    for (const cBone& b : bones) {
        SCOPED_TRACE(b.id);
        D3DXQUATERNION old, rest, q;
        QuaternionFromEuler(&old, b.angles, Bone(b.id).order);
        D3DXQuaternionIdentity(&rest);
        // The share is 1 / (3 + 1) for a three-frame crossfade. The quaternion steps repeat the
        // player's own, in the same order, because the result is compared bit for bit.
        D3DXQuaternionSlerp(&q, &old, &rest, b.atOnce ? 1.0f : 0.25f);
        D3DXVECTOR4 expected;
        QuaternionToEulerW1(&expected, q, Bone(b.id).order);
        // A bytewise comparison also tells -0.0 from 0.0, which == would let pass.
        EXPECT_EQ(std::memcmp(&Bone(b.id).rotation, &expected, sizeof expected), 0);
    }
    // Three quarters of 0.3 remain after the first step; bone 3 takes the whole step and ends at
    // rest.
    EXPECT_NEAR(Bone(1).rotation.x, 0.225f, 1e-4f);
    EXPECT_NEAR(Bone(3).rotation.x, 0.0f, 1e-6f);
}

// Bones between and after the animated ones: without a crossfade their
// values stay as others left them and the later bone's curves still land;
// a crossfade pulls them toward the rest pose.
TEST_F(cMotionTest, BonesWithoutCurvesKeepTheirValuesUnlessACrossfadePullsThem)
{
    Build(5);
    MotSpec spec;
    spec.frameCount = 10;
    // Bones 1 and 3 are animated so that bone 2 lies between them and bone 4 after them. Channel 6
    // belongs to none of the three groups and gets no curve.
    for (int bone : {1, 3})
        for (int channel = 0; channel < 10; ++channel)
            if (channel != 6)
                spec.curves.push_back(
                    fixtures::MotConstCurve(bone, channel, channel < 3 ? 4.0f : channel < 6 ? 0.4f : 2.0f));
    cMotImage m(spec);
    struct cCase {
        float blend;
        // Bones 2 and 4 after one update.
        float translationX, rotationX, scaleX;
    };
    // With a crossfade the rotation keeps 0.75 x 0.6 = 0.45 and the scale goes to 3 + (1 - 3) / 4
    // = 2.5. Translation stays at 5 in both cases: a bone without translation curves is not pulled
    // back.
    const cCase cases[] = {
        {0.0f, 5.0f, 0.6f, 3.0f},
        // One frame of a three-frame crossfade: a quarter of the way.
        {3.0f, 5.0f, 0.45f, 2.5f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.blend);
        motion.Play(m.file, c.blend, 0.0f, 1.0f, 0, 0);
        // These values come after Play because the case without a crossfade would reset
        // translation and scale.
        for (int bone : {2, 4}) {
            Bone(bone).translation = D3DXVECTOR4(5, 5, 5, 1);
            Bone(bone).rotation = D3DXVECTOR4(0.6f, 0, 0, 1);
            Bone(bone).scale = D3DXVECTOR4(3, 3, 3, 1);
        }
        motion.Update();
        for (int bone : {2, 4}) {
            SCOPED_TRACE(bone);
            EXPECT_FLOAT_EQ(Bone(bone).translation.x, c.translationX);
            EXPECT_NEAR(Bone(bone).rotation.x, c.rotationX, 1e-4f);
            EXPECT_NEAR(Bone(bone).scale.x, c.scaleX, 1e-5f);
        }
        // Bone 3 comes after the curveless bone 2, so its exact values show that passing a bone
        // does not shift the curves of the next one.
        if (c.blend == 0.0f) {
            EXPECT_EQ(Bone(3).translation.x, 4.0f);
            EXPECT_NEAR(Bone(3).rotation.x, 0.4f, 1e-5f);
            EXPECT_EQ(Bone(3).scale.x, 2.0f);
        }
    }
}

// A root that does not move hands on the rotation matrix's translation row
// as its delta, as the turned move of a moving root carries it.
TEST_F(cMotionTest, AStillRootsDeltaIsTheRotationMatrixsTranslationRow)
{
    Build(2);
    MotSpec spec;
    spec.frameCount = 10;
    spec.curves.push_back(fixtures::MotConstCurve(1, 0, 1.0f));
    cMotImage m(spec);
    D3DXMATRIX r;
    D3DXMatrixIdentity(&r);
    // With row vectors, a zero move turned as a point comes out as the matrix's fourth row, so
    // these three numbers are the expected delta.
    r._41 = 0.5f;
    r._42 = -2.0f;
    r._43 = 3.0f;
    model.SetRotationMatrix(r);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    // The second round shows that the row is handed on anew by each update and does not add up.
    for (int f = 0; f < 2; ++f) {
        motion.Update();
        EXPECT_EQ(motion.RootPosDelta().x, 0.5f);
        EXPECT_EQ(motion.RootPosDelta().y, -2.0f);
        EXPECT_EQ(motion.RootPosDelta().z, 3.0f);
    }
}

// Curves go to the partner with translation x and rotation y and z negated; translation y,
// rotation x and scale keep their sign. Bone 1 holds x = 1.1, so bone 2 gets -1.1. A partner the
// model does not have leaves the values on the bone itself, still negated: bone 3 gets -3.1.
TEST_F(cMotionTest, MirroredCurvesLandOnThePartnerNegated)
{
    // Bone 1 and 2 are partners; bone 3 names a bone the model lacks.
    Build(4, {{1, 2}, {2, 1}, {3, 40}});
    MotSpec spec;
    spec.frameCount = 4;
    for (int bone : {1, 3}) {
        const float b = float(bone);
        for (int ch = 0; ch < 3; ++ch)
            spec.curves.push_back(fixtures::MotConstCurve(bone, ch, b + 0.1f * float(ch + 1)));
        for (int ch = 3; ch < 6; ++ch)
            spec.curves.push_back(fixtures::MotConstCurve(bone, ch, 0.1f * float(ch)));
        for (int ch = 7; ch < 10; ++ch)
            spec.curves.push_back(fixtures::MotConstCurve(bone, ch, 2.0f));
    }
    cMotImage m(spec);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, cMotion::kPlayMirror, 0);
    // Read after Play, which may reset it. Bone 1 sends its curves away and bone 2 has none to
    // send back, so the value must outlast the update.
    const D3DXVECTOR4 bind1 = Bone(1).translation;
    motion.Update();
    EXPECT_EQ(Bone(2).translation.x, -1.1f);
    EXPECT_EQ(Bone(2).translation.y, 1.2f);
    EXPECT_EQ(Bone(2).rotation.x, 0.3f);
    EXPECT_EQ(Bone(2).rotation.y, -0.4f);
    EXPECT_EQ(Bone(2).rotation.z, -0.5f);
    EXPECT_EQ(Bone(2).scale.x, 2.0f);
    EXPECT_EQ(Bone(1).translation, bind1);
    EXPECT_EQ(Bone(3).translation.x, -3.1f);
    EXPECT_EQ(Bone(3).rotation.z, -0.5f);
    // Without a mirror table the mirrored path leaves the pose alone.
    cModel plain;
    fixtures::WmbImage plainImage = fixtures::WriteWmb(fixtures::MotionTestModel(4));
    ASSERT_EQ(plain.Setup(plainImage.bytes.data(), plainImage.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                          ObjManager::BuildContext()),
              1);
    cMotion other;
    // A null second argument binds the player without key cursors, as the cursor comparison
    // further down confirms.
    other.Bind(&plain, nullptr);
    other.Play(m.file, 0.0f, 0.0f, 1.0f, cMotion::kPlayMirror, 0);
    other.Update();
    // The bind value of 1 is still there, neither 1.1 nor -1.1, while the frame moves on as usual.
    EXPECT_EQ(plain.GetBone(1)->translation.x, 1.0f);
    EXPECT_EQ(other.GetFrame(), 1.0f);
    plain.Release();
}

// The motion has no curves and no update runs, so the changes seen are the work of Play. Without a
// crossfade it resets translation and scale unless the keep flags are set, and leaves rotation
// alone. With a crossfade it keeps the pose as the starting point, apart from a rotation that
// kPlayResetRotation resets.
TEST_F(cMotionTest, PlayResetsThePoseByItsFlags)
{
    Build(2);
    MotSpec spec;
    spec.frameCount = 4;
    cMotImage m(spec);
    struct Case {
        std::uint32_t flags;
        float blend;
        bool translationKept, scaleKept, rotationKept;
    };
    const Case cases[] = {{0, 0.0f, false, false, true},
                          {cMotion::kPlayKeepTranslation | cMotion::kPlayKeepScale, 0.0f, true, true, true},
                          {cMotion::kPlayResetRotation, 2.0f, true, true, false},
                          {0, 2.0f, true, true, true}};
    for (const Case& c : cases) {
        Bone(1).translation = D3DXVECTOR4(9, 9, 9, 1);
        Bone(1).scale = D3DXVECTOR4(4, 4, 4, 0);
        Bone(1).rotation = D3DXVECTOR4(1, 1, 1, 1);
        motion.Play(m.file, c.blend, 0.0f, 1.0f, c.flags, 0);
        EXPECT_EQ(Bone(1).translation.x == 9.0f, c.translationKept) << std::hex << c.flags;
        EXPECT_EQ(Bone(1).scale.x == 4.0f, c.scaleKept) << std::hex << c.flags;
        EXPECT_EQ(Bone(1).rotation.x == 1.0f, c.rotationKept) << std::hex << c.flags;
    }
    // The last case kept this value, so the reset that follows has something to undo.
    EXPECT_EQ(Bone(1).translation.x, 9.0f);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    EXPECT_EQ(Bone(1).translation.x, 1.0f);
    // The mark takes a node out of Play's reset; the same call has just put this bone back to 1.
    Bone(1).flags |= cMotion::kNodeNoReset;
    Bone(1).translation.x = 9.0f;
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    EXPECT_EQ(Bone(1).translation.x, 9.0f);
}

TEST_F(cMotionTest, APartialLayerPosesOnlyTheBonesOfItsMask)
{
    // Bones 1-3 carry curves; the mask lets bone 2 through. The other two
    // keep what the body's own motion left, through the reset of the play,
    // the pose, its crossfade and the layered pass.
    Build(4);
    MotSpec spec;
    spec.frameCount = 4;
    for (int bone : {1, 2, 3}) {
        for (int ch = 0; ch < 3; ++ch)
            spec.curves.push_back(fixtures::MotConstCurve(bone, ch, 10.0f + float(bone)));
        for (int ch = 7; ch < 10; ++ch)
            spec.curves.push_back(fixtures::MotConstCurve(bone, ch, 2.0f));
    }
    cMotImage m(spec);
    cBoneMask mask;
    mask.Add(2);
    motion.SetBoneMask(&mask);
    // Setting a mask also marks the player as partial, and taking the mask away clears the mark
    // again.
    EXPECT_EQ(motion.LayerFlags() & cMotion::kLayerPartial, cMotion::kLayerPartial);
    struct Case {
        float blend;
        bool layered;
    };
    // Without a crossfade bone 2 lands on 10 + 2 = 12. The layered case plays one file as main
    // motion and layer, so 0.5 x 12 + 0.5 x 12 gives 12 too. During a crossfade it is merely on
    // its way from 7.
    for (const Case c : {Case{0.0f, false}, Case{2.0f, false}, Case{0.0f, true}}) {
        for (int bone : {1, 2, 3}) {
            Bone(bone).translation = D3DXVECTOR4(7, 7, 7, 1);
            Bone(bone).scale = D3DXVECTOR4(3, 3, 3, 0);
        }
        if (c.layered) {
            ASSERT_EQ(motion.AllocLayers(), 1);
        }
        motion.Play(m.file, c.blend, 0.0f, 1.0f, 0, 0);
        if (c.layered) {
            ASSERT_NE(motion.AddLayer(m.file, 0.5f, 0), nullptr);
        }
        // Checked once before the update as well, since Play's own reset has to respect the mask.
        for (int bone : {1, 3}) {
            EXPECT_EQ(Bone(bone).translation.x, 7.0f) << "bone " << bone << " blend " << c.blend;
            EXPECT_EQ(Bone(bone).scale.x, 3.0f) << "bone " << bone << " blend " << c.blend;
        }
        motion.Update();
        for (int bone : {1, 3}) {
            EXPECT_EQ(Bone(bone).translation.x, 7.0f) << "bone " << bone << " blend " << c.blend;
            EXPECT_EQ(Bone(bone).scale.x, 3.0f) << "bone " << bone << " blend " << c.blend;
        }
        EXPECT_NE(Bone(2).translation.x, 7.0f) << "blend " << c.blend << " layered " << c.layered;
        if (c.blend == 0.0f) {
            EXPECT_EQ(Bone(2).translation.x, 12.0f) << "layered " << c.layered;
        }
        // Called in each round, so the cases without layers do not run with those of an earlier
        // one.
        motion.FreeLayers();
    }
    // Without the mask the motion poses every bone again.
    motion.SetBoneMask(nullptr);
    EXPECT_EQ(motion.LayerFlags() & cMotion::kLayerPartial, 0u);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
    for (int bone : {1, 2, 3})
        EXPECT_EQ(Bone(bone).translation.x, 10.0f + float(bone)) << "bone " << bone;
}

// At frame 9.5 the rotation is evaluated at frames 9 and 10. Frame 10 is itself a key, so the two
// lie on different sides of a key change, and the cursor must still end where frame 9 leaves it.
// Otherwise a later update would start its search from the wrong place.
TEST_F(cMotionTest, FractionalRotationsFollowTheFloorCursor)
{
    Build(1);
    MotSpec spec;
    spec.frameCount = 21;
    const float peaks[3] = {1.0f, 0.5f, -0.3f};
    for (int ch = 3; ch < 6; ++ch)
        spec.curves.push_back(
            fixtures::MotCurveOfKind(0, ch, 4, {MotKey{0, 0.0f}, MotKey{10, peaks[ch - 3]}, MotKey{20, 0.0f}}));
    cMotImage m(spec);
    motion.Play(m.file, 0.0f, 9.5f, 1.0f, 0, 0);
    motion.Update();
    // A + slerp(0, B - A, 0.5) in the node's order, A and B the floor and ceiling angles.
    D3DXVECTOR3 a, b, d;
    ASSERT_EQ(MotFindBoneRotation(&a, m.file, 9.0f, 0), 1);
    ASSERT_EQ(MotFindBoneRotation(&b, m.file, 10.0f, 0), 1);
    // The plain path turns the difference of the angles, unlike the layered one, which slerps
    // between two quaternions. The same function is called here so that x, y and z can be compared
    // exactly.
    Hw::EulerSlerp(&d, D3DXVECTOR3(0, 0, 0), b - a, 0.5f, Bone(0).order);
    EXPECT_EQ(Bone(0).rotation.x, a.x + d.x);
    EXPECT_EQ(Bone(0).rotation.y, a.y + d.y);
    EXPECT_EQ(Bone(0).rotation.z, a.z + d.z);
    // A check that does not rely on the formula above: halfway between two frames the angle lies
    // close to their mean.
    EXPECT_NEAR(Bone(0).rotation.x, 0.5f * (a.x + b.x), 0.02f);
    EXPECT_EQ(Bone(0).rotation.w, 1.0f);
    // The cursors stand where a floor-frame evaluation leaves them.
    MotKeyCursor floor{};
    (void)MotEval(m.file, 0, &floor, 9.0f);
    EXPECT_EQ(motion.GetKeyCursors()[0].key, floor.key);
}

// A random motion of every key kind on the root and `bones` bones: keys from
// frame 0 at gaps of 0 to 5 frames (a repeated frame included), each channel
// of a group sometimes missing; with `falling`, keys after the first now
// and then set back by up to 8 frames.
MotSpec RandomMotion(std::uint32_t seed, int bones, int frames, bool falling = false)
{
    // The state is unsigned and wraps on overflow, which is defined, so a seed gives the same
    // motion on each run and a failing seed can be played again.
    std::uint32_t state = seed * 2654435761u + 1u;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped before the remainder is taken. n must not be 0.
        return (state >> 8) % n;
    };
    // 2001 steps of 0.001, from -1 to 1 inclusive.
    const auto value = [&next] { return static_cast<float>(next(2001)) / 1000.0f - 1.0f; };
    MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.flags = MotLayout::kFlagLoop;
    // Starting at -1 gives the root curves too. Channel 6 is left out because the groups start at
    // 0, 3 and 7.
    for (int bone = -1; bone < bones; ++bone)
        for (const int first : {0, 3, 7})
            for (int ch = first; ch < first + 3; ++ch) {
                // One channel in eight is missing on average, so a group can have one, two or no
                // curves.
                if (next(8) == 0)
                    continue;
                std::vector<MotKey> keys;
                // A gap of 0 repeats the frame in a second key. The loop still ends, because the
                // gaps drawn are not 0 for ever.
                for (int f = 0; f < frames; f += static_cast<int>(next(6))) {
                    // The tests before next(3) cut the draw short, so rising motions use up no
                    // numbers here; one seed gives different motions with and without falling.
                    // Going back stops at frame 0.
                    const int back = falling && f > 0 && next(3) == 0 ? static_cast<int>(next(9)) : 0;
                    keys.push_back({std::max(f - back, 0), value(), value(), value()});
                }
                // The last key has to stand on the last frame so that the curve covers the whole
                // motion. The loop above runs at least once, so back() has a key to return.
                if (keys.back().frame != frames - 1)
                    keys.push_back({frames - 1, value(), value(), value()});
                spec.curves.push_back(fixtures::MotCurveOfKind(bone, ch, static_cast<int>(next(8)), keys));
            }
    return spec;
}

// The pose of a player with key cursors (and whatever it keeps between
// updates) against a second player of the same model without any, update
// after update, bit for bit: steps below, at and above a frame, forward and
// back, crossfading or not, and a second motion played over the first; in
// motions whose key frames rise and in ones whose frames fall.
TEST_F(cMotionTest, PosesAreTheSameWithAndWithoutKeyCursors)
{
    constexpr int kBones = 5;
    Build(kBones);
    cModel plain;
    // Both models come from the same image, so the two players start from equal poses and a
    // difference must come from the cursors.
    ASSERT_EQ(plain.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                          ObjManager::BuildContext()),
              1);
    cMotion reference;
    reference.Bind(&plain, nullptr);
    ASSERT_NE(motion.GetKeyCursors(), nullptr);
    ASSERT_EQ(reference.GetKeyCursors(), nullptr);
    struct Case {
        float start;
        float speed;
        float blend;
    };
    // The seed picks the case by its remainder, so the ten cases run six times each: four times
    // with rising and twice with falling keys.
    const Case cases[] = {{0.25f, 0.5f, 0.0f},  {3.1f, 0.25f, 0.0f}, {0.0f, 1.0f / 3.0f, 0.0f}, {7.5f, 0.5f, 4.0f},
                          {2.0f, 1.0f, 0.0f},   {5.7f, 0.7f, 0.0f},  {20.25f, -0.5f, 0.0f},     {1.5f, 1.5f, 2.0f},
                          {0.1f, 0.125f, 0.0f}, {9.0f, 0.5f, 30.0f}};
    // Bytes are compared because == would take -0.0 for 0.0 and would fail on equal NaNs.
    const auto same = [](const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const Case& c = cases[seed % std::size(cases)];
        const bool falling = seed >= 40;
        // Lengths of 24 to 30 frames shift the wrap against the step, and 70 updates take the
        // faster cases through it more than once.
        cMotImage first(RandomMotion(seed, kBones, 24 + static_cast<int>(seed % 7), falling));
        cMotImage second(RandomMotion(seed + 1000, kBones, 30, falling));
        if (falling) {
            // Makes sure that at least one motion of the pair really has a key frame that falls;
            // otherwise the seed would test nothing new.
            ASSERT_FALSE(first.file.KeysRise() && second.file.KeysRise()) << "seed " << seed;
        }
        for (cMotion* m : {&motion, &reference})
            m->Play(first.file, c.blend, c.start, c.speed, 0, 0);
        for (int step = 0; step < 70; ++step) {
            // Changing motion halfway leaves cursors that belong to the first file. If Play did
            // not reset them, the second motion would be read from stale keys.
            if (step == 40)
                for (cMotion* m : {&motion, &reference})
                    m->Play(second.file, c.blend, c.start + 0.5f, c.speed, 0, 0);
            EXPECT_EQ(motion.Update(), reference.Update());
            for (int b = 0; b < kBones; ++b) {
                const cModelNode& x = Bone(b);
                const cModelNode& y = *plain.GetBone(b);
                // Stops at the first difference, since later updates would only repeat it.
                ASSERT_TRUE(same(x.rotation, y.rotation) && same(x.translation, y.translation) &&
                            same(x.scale, y.scale))
                    << "seed " << seed << " step " << step << " bone " << b;
            }
        }
    }
    reference.Release();
    plain.Release();
}

TEST_F(cMotionTest, MoreRecordsThanCursorSlotsEvaluateWithoutCursors)
{
    Build(1); // 18 slots
    MotSpec spec;
    spec.frameCount = 30;
    // 30 root records come first, so bone 0's three are numbers 30 to 32, beyond the 18 slots.
    // They have to be evaluated without a cursor instead of writing past the slots.
    for (int k = 0; k < 30; ++k)
        spec.curves.push_back(fixtures::MotConstCurve(-1, 10 + (k % 3), 0.0f));
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotCurveOfKind(0, ch, 4, {MotKey{0, 1.0f}, MotKey{29, 30.0f}}));
    cMotImage m(spec);
    motion.Play(m.file, 0.0f, 12.0f, 1.0f, 0, 0);
    motion.Update();
    // The direct query uses no cursor from the player, so exact equality shows that leaving the
    // slots out costs no precision.
    D3DXVECTOR3 expected;
    ASSERT_EQ(MotFindBonePosition(&expected, m.file, 12.0f, 0), 1);
    EXPECT_EQ(Bone(0).translation.x, expected.x);
    EXPECT_EQ(Bone(0).translation.z, expected.z);
}

TEST_F(cMotionTest, AnimatedFlagOnNodesThatAskForIt)
{
    Build(3);
    MotSpec spec;
    spec.frameCount = 3;
    // A record of any channel counts as animation: 12 lies outside the translation, rotation and
    // scale groups and still earns bone 1 the mark.
    spec.curves = {fixtures::MotConstCurve(1, 12, 0.0f)};
    cMotImage m(spec);
    Bone(1).flags |= cMotion::kNodeWantsAnimated;
    // Bone 2 starts with the mark and has no curves, so the update has to take it away. Bone 0
    // does not ask for the mark and stays without it.
    Bone(2).flags |= cMotion::kNodeWantsAnimated | cMotion::kNodeAnimated;
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
    EXPECT_NE(Bone(1).flags & cMotion::kNodeAnimated, 0u);
    EXPECT_EQ(Bone(2).flags & cMotion::kNodeAnimated, 0u);
    EXPECT_EQ(Bone(0).flags & cMotion::kNodeAnimated, 0u);
}

// The walk follows the nodes' order: a node after a higher bone finds its
// records passed and keeps its values, and a node without curves loses its
// animated mark unless hold flag 1 keeps it; the plain and layered walks alike.
TEST_F(cMotionTest, ANodeAfterAHigherBoneFindsItsCurvesPassed)
{
    Build(4);
    MotSpec spec;
    spec.frameCount = 4;
    for (int bone : {0, 2})
        for (int channel = 0; channel < 3; ++channel)
            spec.curves.push_back(fixtures::MotConstCurve(bone, channel, 4.0f));
    cMotImage m(spec);
    // Root, bone 2, bone 0, bone 1, bone 3.
    cModelNode& root = model.Root();
    // The records lie in bone order and are walked once. When bone 2 has taken its own, those of
    // bone 0 are already behind the walk and are not looked for again.
    root.next = &Bone(2);
    Bone(2).next = &Bone(0);
    Bone(0).next = &Bone(1);
    Bone(1).next = &Bone(3);
    Bone(3).next = nullptr;
    ASSERT_EQ(motion.AllocLayers(), 1);
    for (const bool layered : {false, true}) {
        for (const int hold : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "layered " << layered << " hold " << hold);
            // Play also drops the layer of the round before, so the plain and the layered walk
            // each get a fresh start.
            motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
            if (layered) {
                ASSERT_NE(motion.AddLayer(m.file, 0.5f, 0), nullptr);
            }
            motion.SetHoldFlags(hold);
            for (int bone = 0; bone < 4; ++bone) {
                // Set after Play, whose reset would overwrite the 5 that marks an untouched bone.
                Bone(bone).translation = D3DXVECTOR4(5, 5, 5, 1);
                Bone(bone).flags |= cMotion::kNodeWantsAnimated | cMotion::kNodeAnimated;
            }
            motion.Update();
            // Layered, the same file blends with itself, 0.5 x 4 + 0.5 x 4, so the plain result
            // holds for both walks.
            EXPECT_EQ(Bone(2).translation.x, 4.0f);
            EXPECT_NE(Bone(2).flags & cMotion::kNodeAnimated, 0u);
            for (int bone : {0, 1, 3}) {
                SCOPED_TRACE(bone);
                EXPECT_EQ(Bone(bone).translation.x, 5.0f);
                EXPECT_EQ((Bone(bone).flags & cMotion::kNodeAnimated) != 0, hold != 0);
            }
        }
    }
    motion.SetHoldFlags(0);
}

// A list that leaves the bone array partway through a run of passed nodes
// is followed by its links: the unlinked bone is never touched and the
// nodes after it still take their curves.
TEST_F(cMotionTest, AListThatLeavesTheBoneArrayMidRunIsFollowedByItsLinks)
{
    Build(5);
    MotSpec spec;
    spec.frameCount = 4;
    // Bones 0 to 2 have no curves and form the run that a walk may pass quickly. It must not
    // assume that the next node is the next array element.
    for (int bone : {3, 4})
        for (int channel = 0; channel < 3; ++channel)
            spec.curves.push_back(fixtures::MotConstCurve(bone, channel, 4.0f));
    cMotImage m(spec);
    struct Case {
        const char* name;
        std::vector<int> order; // the list after the root
    };
    // The first list skips bone 2, the second visits it late, and the third is the plain order to
    // compare with.
    const Case cases[] = {
        {"bone 2 unlinked", {0, 1, 3, 4}},
        {"bones 3 and 2 swapped", {0, 1, 3, 2, 4}},
        {"in array order", {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is linked again from the root for each case, because the case before left its
        // own links in the nodes.
        cModelNode* previous = &model.Root();
        for (int bone : c.order) {
            previous->next = &Bone(bone);
            previous = &Bone(bone);
        }
        // Ends the list at its last bone, whose old link could lead to a node already visited.
        previous->next = nullptr;
        motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
        for (int bone = 0; bone < 5; ++bone) {
            Bone(bone).translation = D3DXVECTOR4(5, 5, 5, 1);
            Bone(bone).flags |= cMotion::kNodeWantsAnimated | cMotion::kNodeAnimated;
        }
        motion.Update();
        auto linked = [&](int bone) { return std::find(c.order.begin(), c.order.end(), bone) != c.order.end(); };
        for (int bone = 0; bone < 5; ++bone) {
            SCOPED_TRACE(bone);
            const bool animated = bone >= 3;
            // Bones 3 and 4 take their curves in all three orders, so neither the gap nor the swap
            // costs a later node its records.
            EXPECT_EQ(Bone(bone).translation.x, animated ? 4.0f : 5.0f);
            // Bones passed in the walk lose the mark; an unlinked one keeps it.
            EXPECT_EQ((Bone(bone).flags & cMotion::kNodeAnimated) != 0, animated || !linked(bone));
        }
    }
}

// AddLayer returns null until AllocLayers has made room, and again once five layers are in place.
// A refused call leaves the count at 5.
TEST_F(cMotionTest, LayersFiveAtMost)
{
    Build(1);
    MotSpec spec;
    cMotImage m(spec);
    EXPECT_EQ(motion.AddLayer(m.file, 0.5f, 0), nullptr);
    ASSERT_EQ(motion.AllocLayers(), 1);
    for (int k = 0; k < 5; ++k)
        ASSERT_NE(motion.AddLayer(m.file, 0.1f, k), nullptr) << k;
    EXPECT_EQ(motion.AddLayer(m.file, 0.1f, 5), nullptr);
    EXPECT_EQ(motion.AddLayer(MotFile(), 0.1f, 0), nullptr);
    EXPECT_NE(motion.GetPlayFlags() & cMotion::kPlayLayered, 0u);
    EXPECT_EQ(motion.GetLayerCount(), 5);
    // Play starts without layers but keeps the room for them, and it puts the root scale back to
    // ones.
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    EXPECT_EQ(motion.GetLayerCount(), 0);
    EXPECT_EQ(motion.GetLayerRoots()[0].scale, D3DXVECTOR4(1, 1, 1, 1));
}

// One effect started through each of the three handles tied to the motion,
// and the sounds the motion plays.
struct cPlayObservers {
    static constexpr std::uint32_t kOwner = 0x20030;
    esp_test::cEffectSystem effects;
    EspMotionEffects handles;
    std::vector<SoundSeCall> sounds;
    SoundSeObserver previousSounds;
    // The constructor keeps the observer it replaces so that the destructor can put it back. The
    // new one holds a pointer to this object, so the object must not be copied or moved while it
    // is installed.
    cPlayObservers()
    {
        fixtures::Ef2Spec spec;
        spec.effects1 = {esp_test::Effect(0, {esp_test::Entry(0, 5)})};
        effects.Register(kOwner, "em0030", spec);
        previousSounds = SoundSetSeObserver([this](const SoundSeCall& c) { sounds.push_back(c); });
        InstallMotionSoundSink();
    }
    // The destructor body runs before the members are destroyed, so no call can reach the sounds
    // vector after it is gone.
    ~cPlayObservers() { SoundSetSeObserver(previousSounds); }
    // An ASSERT in here leaves this function only and not the calling test, so the tests go on to
    // check the handles themselves.
    void Start(cMotion& motion)
    {
        motion.SetEffects(&handles);
        for (EspHandle* h : {&handles.effectA, &handles.effectB, &handles.effectC})
            ASSERT_EQ(EspManager::CallEffectOnHandle(h, kOwner, 0, nullptr, nullptr, 0, nullptr, 0), 1);
    }
};

// Each Play deals with what the motion before it started. Effect A is killed only with
// kPlayKillEffectA, B goes in both plays shown, and C is ended with a fade unless kPlayKeepEffectC
// is set. Sounds are stopped unless kPlayKeepSounds is set.
TEST_F(cMotionTest, PlayEndsTheMotionsEffectsAndSounds)
{
    Build(1);
    MotSpec spec;
    cMotImage m(spec);
    cPlayObservers seen;
    ASSERT_TRUE(seen.effects.Ready());
    seen.Start(motion);
    EspInstance* rootC = seen.handles.effectC.First();
    ASSERT_NE(rootC, nullptr);
    // Added with a fade of 0 frames, which reaches the sound call as 3; the 10 given further down
    // is passed on unchanged.
    motion.sounds.Add(77, 0.0f);
    motion.SetEffectFadeFrames(12.0f);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, cMotion::kPlayKillEffectA, 0);
    EXPECT_EQ(seen.handles.effectA.Count(), 0);
    EXPECT_EQ(seen.handles.effectB.Count(), 0);
    ASSERT_EQ(seen.handles.effectC.First(), rootC) << "ended, not killed";
    EXPECT_EQ(rootC->endLength, 12.0f);
    ASSERT_EQ(seen.sounds.size(), 1u);
    EXPECT_EQ(seen.sounds[0].id, 77);
    EXPECT_EQ(seen.sounds[0].frames, 3.0f);

    // The ended effect C is still fading, so it is killed and one effect frame is run before new
    // effects start on the same handles.
    seen.handles.effectC.KillAll(1);
    esp_test::cEffectSystem::Frame();
    seen.sounds.clear();
    seen.Start(motion);
    rootC = seen.handles.effectC.First();
    EspInstance* rootA = seen.handles.effectA.First();
    motion.sounds.Add(78, 10.0f);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, cMotion::kPlayKeepEffectC | cMotion::kPlayKeepSounds, 0);
    EXPECT_EQ(seen.handles.effectA.First(), rootA) << "A is kept without the flag";
    EXPECT_EQ(seen.handles.effectB.Count(), 0);
    // An end length of 0 shows that no fade was started on the effect.
    EXPECT_EQ(rootC->endLength, 0.0f) << "C is kept with the flag";
    EXPECT_TRUE(seen.sounds.empty());
    // The sound kept by the last Play is still listed, so this one stops it. Sound 77 is not
    // stopped a second time.
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    ASSERT_EQ(seen.sounds.size(), 1u);
    EXPECT_EQ(seen.sounds[0].frames, 10.0f);
    // The 12 frames set earlier served one Play alone.
    EXPECT_EQ(rootC->endLength, 30.0f) << "the fade length falls back to 30";
}

TEST_F(cMotionTest, CameraTracksSetTheCurrentCamerasDirectView)
{
    Build(1);
    ASSERT_EQ(CameraManager::Init(), 1);
    InstallCameraModelHooks();
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    MotSpec spec;
    // With the value flag the spare field of the eye's channel 3 curve names a bone, here 321.
    // Without the flag that field is not read.
    spec.flags = MotLayout::kFlagCamera | MotLayout::kFlagCameraValue;
    spec.frameCount = 4;
    // Camera set 1: eye 0x0F62, target 0x0F63, lens 0x0F81.
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(0x0F62, ch, 1.0f + float(ch)));
    MotCurveSpec fov = fixtures::MotConstCurve(0x0F62, 3, 0.9f);
    fov.spare = 321;
    spec.curves.push_back(fov);
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(0x0F63, ch, 10.0f + float(ch)));
    // The lens track overrides the field of view: 0.6 replaces the 0.9 of the eye track. Its
    // channel 4 gives the roll.
    spec.curves.push_back(fixtures::MotConstCurve(0x0F81, 3, 0.6f));
    spec.curves.push_back(fixtures::MotConstCurve(0x0F81, 4, 0.25f));
    cMotImage m(spec);
    // The last argument chooses the camera set, and 1 matches the ids above.
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 1);
    EXPECT_EQ(motion.UsesCameraTracks(), 1);
    motion.Update();
    ASSERT_EQ(camera->direct.active, 1);
    const cCameraBase::cDirectView& r = camera->direct;
    EXPECT_EQ(r.eye.x, 1.0f);
    EXPECT_EQ(r.eye.z, 3.0f);
    EXPECT_EQ(r.target.y, 11.0f);
    EXPECT_EQ(r.fovy, 0.6f);
    EXPECT_EQ(r.roll, 0.25f);
    EXPECT_EQ(r.bone, 321);
    EXPECT_EQ(r.object->model, &model);
    EXPECT_EQ(r.up, D3DXVECTOR4(0, 1, 0, 1));
    // Cleared by hand so that a 1 seen later must come from a new update.
    camera->direct.active = 0;
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, cMotion::kPlayNoCamera, 1);
    EXPECT_EQ(motion.UsesCameraTracks(), 0);
    motion.Update();
    EXPECT_EQ(camera->direct.active, 0);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0); // camera set 0 is absent
    motion.Update();
    EXPECT_EQ(camera->direct.active, 0);
    // The camera manager is shared by the whole test program, so the test selects camera 0 again
    // before it ends.
    CameraManager::SetCurrent(0);
}

TEST_F(cMotionTest, CameraTracksWithoutValuesAttachTheCameraToTheOwnersRoot)
{
    Build(1);
    ASSERT_EQ(CameraManager::Init(), 1);
    InstallCameraModelHooks();
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    MotSpec spec;
    spec.flags = MotLayout::kFlagCamera;
    spec.frameCount = 4;
    // Camera set 0 has its eye at 0x0F60 and its target at 0x0F61, two below the ids of set 1. No
    // lens track is given here.
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(0x0F60, ch, 1.0f + float(ch)));
    MotCurveSpec fov = fixtures::MotConstCurve(0x0F60, 3, 0.9f);
    fov.spare = 7; // read only with the value flag
    spec.curves.push_back(fov);
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(0x0F61, ch, 10.0f + float(ch)));
    cMotImage m(spec);
    motion.Play(m.file, 0.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
    ASSERT_EQ(camera->direct.active, 1);
    // No bone is named without the value flag, so the view gets -1 and follows the root, although
    // the spare field holds 7.
    EXPECT_EQ(camera->direct.bone, -1);
    // The matrix changes after the update and still counts, because the camera applies the root
    // when it runs its own frame: eye y is 2 + 5 = 7 and target y is 11 + 5 = 16.
    D3DXMatrixTranslation(&model.Root().world, 0.0f, 5.0f, 0.0f);
    camera->DirectViewFrame();
    EXPECT_EQ(camera->View().GetEye().y, 7.0f) << "the eye follows the root";
    EXPECT_EQ(camera->View().GetTarget().y, 16.0f);
    camera->direct.active = 0;
    CameraManager::SetCurrent(0);
}

TEST_F(cMotionTest, SequenceRangesAndFlagsFollowTheFrame)
{
    Build(1);
    MotSpec spec;
    spec.frameCount = 40;
    cMotImage m(spec);
    fixtures::SeqSpec seqSpec;
    // Between frames 10 and 20 the motion runs at half speed. From 9.5, half a step reaches the
    // range and the other half covers 0.25, so the frame is 10.25 and the step 0.75. One speed for
    // the whole step would give 10.5 or 10.
    seqSpec.ranges = {{10.0f, 20.0f, 0.5f}};
    seqSpec.flagWindows = {{10.0f, 12.0f, 0x20000000u, 0u}};
    const fixtures::Bytes seqBytes = fixtures::WriteSeq(seqSpec);
    motion.PlaySeq(m.file, seqBytes.data(), seqBytes.size(), 0.0f, 9.5f, 1.0f, 0, 0);
    motion.Update();
    EXPECT_EQ(motion.GetFrame(), 10.25f);
    EXPECT_EQ(motion.GetLastStep(), 0.75f);
    // The bits are counted from the top: 0x80000000 shifted right by 2 is 0x20000000. The new
    // frame, 10.25, lies inside the window from 10 to 12.
    EXPECT_EQ(motion.seq.TestFlagA(2), 1);
    // A plain Play lets go of the sequence, so the half-speed range cannot act on the new motion.
    motion.Play(m.file, 0.0f, 9.5f, 1.0f, cMotion::kPlayHold, 0);
    motion.Update();
    EXPECT_EQ(motion.GetFrame(), 9.5f);
    EXPECT_EQ(motion.seq.IsBound(), 0);
}

TEST_F(cMotionTest, TrackQueriesAndRootMotion)
{
    Build(1);
    MotSpec spec;
    spec.frameCount = 11;
    spec.curves = {Samples(-1, 0, 11, [](int f) { return 0.0f * f; }), Samples(-1, 1, 11, [](int) { return 0.0f; }),
                   Samples(-1, 2, 11, [](int f) { return 2.0f * f; }), Samples(0, 0, 11, [](int f) { return float(f); }),
                   fixtures::MotConstCurve(0, 1, 0.0f), fixtures::MotConstCurve(0, 2, 0.0f)};
    cMotImage m(spec);
    motion.Play(m.file, 0.0f, 4.0f, 1.0f, 0, 0);
    D3DXVECTOR3 v(7, 7, 7);
    // Reads the track at the player's current frame, 4 here, without stepping it.
    EXPECT_EQ(motion.EvalTrack(&v, 0), 1);
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_EQ(motion.EvalTrackAt(&v, 0, 6.5f), 1);
    EXPECT_EQ(v.x, 6.5f);
    // A group without curves returns 0 and leaves the output as it was, so a caller can fill in a
    // default beforehand.
    EXPECT_EQ(motion.EvalTrackScale(&v, 0), 0);
    EXPECT_EQ(v.x, 6.5f);
    // The root's position at the frame is taken off the given point: z is 1 - 2 x 3 = -5.
    cMotion::RootOffsetAt(m.file, &v, D3DXVECTOR3(1, 1, 1), 3.0f);
    EXPECT_EQ(v, D3DXVECTOR3(1, 1, -5));
    // The first update has no root move, so a second is needed to see the 2 units a frame.
    motion.Update();
    motion.Update();
    EXPECT_EQ(motion.RootPosDelta().z, 2.0f);
    model.Root().translation = D3DXVECTOR4(0, 0, 0, 1);
    // The first factor scales the move: 0.5 x 2 adds 1 to the root's z.
    motion.ApplyRootMotion(0.5f, 1.0f);
    EXPECT_EQ(model.Root().translation.z, 1.0f);
}

TEST_F(cMotionTest, CorruptMotionsPlayWithoutReadingOutside)
{
    // The mirror table names partner 99 in a model of 8 bones, so the table is out of range as
    // well as the motion data.
    Build(8, {{1, 2}, {2, 1}, {5, 99}});
    ASSERT_EQ(CameraManager::Init(), 1);
    InstallCameraModelHooks();
    CameraManager::SetCurrent(0);
    // Hides the fixture's own image for the rest of this test; these bytes are the intact motion
    // from which the damaged ones are made.
    const fixtures::Bytes image = fixtures::WriteMot(fixtures::SampleMotion(9, 0x7));
    // Bound without key cursors, so the damaged data goes through both ways of finding a key. Both
    // players pose the same model.
    cMotion bare;
    bare.Bind(&model, nullptr);
    auto play = [&](fixtures::Bytes copy) {
        cMotImage m(std::move(copy));
        // Damage that makes the file unusable leaves it empty, and there is nothing to play.
        if (!m.file)
            return;
        fixtures::PlayMotion(motion, m.file);
        fixtures::PlayMotion(bare, m.file);
    };
    // The intact motion goes first, so a failure here points to the playing itself and not to the
    // damage.
    play(image);
    fixtures::ForEachTruncation(image, 97, play);
    fixtures::ForEachBitFlip(image, 53, 60, play);
    CameraManager::SetCurrent(0);
}

} // namespace
