/*
 * Checks two ways of combining motions on one model: weighted layers blended over a main motion,
 * and cAddMotion, which adds a motion's change onto the pose already in the bones. The layer tests
 * call AllocLayers once and then Play, AddLayer and Update in that order, because Play empties the
 * layer list. Expected rotations take the same trip through a quaternion as a blended rotation, so
 * the angles can be compared directly. The additive tests run their own cAddMotion on the
 * fixture's model and read the result from the same bones.
 */
#include "model/MotionPlayerFixture.h"

#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "model/cAddMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using fixtures::MotConstCurve;
using fixtures::MotKey;
using fixtures::MotSpec;
using motion_test::cMotImage;
using motion_test::Samples;

namespace {

using cLayerTest = motion_test::cMotionPlayerTest;

// Constant translation, rotation and scale groups of one bone.
void AddPose(MotSpec& spec, int bone, const D3DXVECTOR3& t, const D3DXVECTOR3& r, const D3DXVECTOR3& s)
{
    // Channels 0 to 2 hold translation, 3 to 5 rotation and 7 to 9 scale, so channel 6 is stepped
    // over: scale x has k = 6 and goes to channel 7. A NaN component writes no curve, which is how
    // a test leaves a group out.
    const float v[9] = {t.x, t.y, t.z, r.x, r.y, r.z, s.x, s.y, s.z};
    for (int k = 0; k < 9; ++k)
        if (!std::isnan(v[k]))
            spec.curves.push_back(MotConstCurve(bone, k < 6 ? k : k + 1, v[k]));
}

// Zero would be a valid pose value, so NaN marks absence; it has to be found with isnan, since NaN
// compares unequal even to itself.
constexpr float kNone = __builtin_nanf("");
const D3DXVECTOR3 kAbsent(kNone, kNone, kNone);

// Frame numbers run from 0 to frames - 1, so a looping motion of 21 frames has a loop length of
// 20.
MotSpec Frames(int frames, std::uint8_t flags = 0)
{
    MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.flags = flags;
    return spec;
}

// The same turn can come back from a quaternion as slightly different angles, so the expected
// value has to make the trip too, in the bone's own order.
D3DXVECTOR4 ViaQuaternion(const D3DXVECTOR3& angles, int order)
{
    D3DXQUATERNION q;
    QuaternionFromEuler(&q, angles, order);
    D3DXVECTOR4 out;
    QuaternionToEulerW1(&out, q, order);
    return out;
}

void ExpectNear(const D3DXVECTOR4& got, const D3DXVECTOR4& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-5f) << what;
}

// The main motion weighs what the layers leave over, here 1 - weight. Weight 0 therefore has to
// give the main pose and weight 1 the layer's, with nothing of the other mixed in.
TEST_F(cLayerTest, OneLayerWeightsPickTheMainOrTheLayerRotation)
{
    Build(2);
    ASSERT_EQ(motion.AllocLayers(), 1);
    const D3DXVECTOR3 mainRot(0.1f, 0.2f, 0.3f), layerRot(0.4f, -0.2f, 0.1f);
    MotSpec mainSpec = Frames(4), layerSpec = Frames(4);
    AddPose(mainSpec, 1, D3DXVECTOR3(1, 2, 3), mainRot, kAbsent);
    AddPose(layerSpec, 1, D3DXVECTOR3(5, 6, 7), layerRot, kAbsent);
    cMotImage mainMot(mainSpec), layerMot(layerSpec);
    const int order = Bone(1).order;
    struct Case {
        float weight;
        D3DXVECTOR4 rotation, translation;
    };
    const Case cases[] = {{0.0f, ViaQuaternion(mainRot, order), D3DXVECTOR4(1, 2, 3, 1)},
                          {1.0f, ViaQuaternion(layerRot, order), D3DXVECTOR4(5, 6, 7, 1)}};
    for (const Case& c : cases) {
        // Play drops the layer of the case before; without it the second case would blend three
        // entries.
        motion.Play(mainMot.file, 0.0f, 0.0f, 1.0f, 0, 0);
        ASSERT_NE(motion.AddLayer(layerMot.file, c.weight, 0), nullptr);
        motion.Update();
        ExpectNear(Bone(1).rotation, c.rotation, "rotation");
        ExpectNear(Bone(1).translation, c.translation, "translation");
    }
}

// The main motion weighs 0.5 and each layer 0.25. Translation x is 0.5 x 4 + 0.25 x 8 = 4, z is
// 0.5 x 12 - 0.25 x 4 = 5, and w is the sum of the weights that took part, 0.75. The scale blend
// has no layer left, so the main value applies whole: 2, not 0.5 x 2 = 1.
TEST_F(cLayerTest, LayersThatLackAGroupDropOutOfItsBlend)
{
    Build(3);
    ASSERT_EQ(motion.AllocLayers(), 1);
    MotSpec mainSpec = Frames(4), first = Frames(4), second = Frames(4);
    AddPose(mainSpec, 1, D3DXVECTOR3(4, 8, 12), kAbsent, D3DXVECTOR3(2, 2, 2));
    AddPose(first, 1, D3DXVECTOR3(8, 16, -4), kAbsent, kAbsent);
    AddPose(second, 1, kAbsent, D3DXVECTOR3(1, 1, 1), D3DXVECTOR3(6, 6, 6));
    // Bone 2: only the layers animate it.
    AddPose(first, 2, D3DXVECTOR3(9, 9, 9), D3DXVECTOR3(1, 1, 1), D3DXVECTOR3(9, 9, 9));
    cMotImage a(mainSpec), b(first), c(second);
    motion.Play(a.file, 0.0f, 0.0f, 1.0f, 0, 0);
    motion.AddLayer(b.file, 0.25f, 0);
    motion.AddLayer(c.file, 0.25f, 0);
    // Copied after Play, which resets translation and scale when it starts without a crossfade, so
    // a later difference can come only from the update.
    const cModelNode before = Bone(2);
    // No motion here holds this value, so it survives only if the update leaves the rotation
    // alone.
    Bone(1).rotation = D3DXVECTOR4(0.5f, 0, 0, 1);
    motion.Update();
    // The main motion counts as an entry beside the two layers, even where an entry drops out of a
    // group.
    EXPECT_EQ(motion.GetEntryCount(), 3);
    // 0.5 x main + 0.25 x the first layer; the second's share is dropped.
    EXPECT_EQ(Bone(1).translation, D3DXVECTOR4(4, 8, 5, 0.75f));
    // The main motion has no rotation: the layer's does not apply.
    EXPECT_EQ(Bone(1).rotation, D3DXVECTOR4(0.5f, 0, 0, 1));
    // The second layer stands on its rotation, not its scale: it drops out.
    EXPECT_EQ(Bone(1).scale.x, 2.0f);
    EXPECT_EQ(Bone(2).translation, before.translation);
    EXPECT_EQ(Bone(2).rotation, before.rotation);
    EXPECT_EQ(Bone(2).scale, before.scale);
}

// With three crossfade frames left, an update goes 1 / (3 + 1) of the way: 8 gives 2 and 0.8 gives
// 0.2. The turn is about a single axis, so the slerp divides its angle evenly. A node marked
// kNodeFadeAtOnce takes the whole step.
TEST_F(cLayerTest, CrossfadeMovesAQuarterAndFadeAtOnceJumps)
{
    Build(3);
    ASSERT_EQ(motion.AllocLayers(), 1);
    MotSpec mainSpec = Frames(10), layerSpec = Frames(10);
    // The main motion and the layers hold the same pose, so their blend is that pose for one layer
    // or two, and the numbers show the crossfade alone.
    for (int bone : {1, 2}) {
        AddPose(mainSpec, bone, D3DXVECTOR3(8, 8, 8), D3DXVECTOR3(0.8f, 0, 0), kAbsent);
        AddPose(layerSpec, bone, D3DXVECTOR3(8, 8, 8), D3DXVECTOR3(0.8f, 0, 0), kAbsent);
    }
    cMotImage a(mainSpec), b(layerSpec);
    for (int layers : {1, 2}) {
        SCOPED_TRACE(layers);
        // The crossfade has to move x, y and z and leave w, which 7 makes visible. Setting the
        // bones before Play works because a Play with a crossfade keeps the pose.
        Bone(1).translation = Bone(2).translation = D3DXVECTOR4(0, 0, 0, 7);
        Bone(1).rotation = Bone(2).rotation = D3DXVECTOR4(0, 0, 0, 1);
        Bone(2).flags |= cMotion::kNodeFadeAtOnce;
        motion.Play(a.file, 3.0f, 0.0f, 1.0f, 0, 0);
        for (int k = 0; k < layers; ++k)
            motion.AddLayer(b.file, 0.25f, 0);
        motion.Update();
        EXPECT_FLOAT_EQ(Bone(1).translation.x, 2.0f);
        EXPECT_EQ(Bone(1).translation.w, 7.0f);
        EXPECT_NEAR(Bone(1).rotation.x, 0.2f, 1e-5f);
        EXPECT_FLOAT_EQ(Bone(2).translation.x, 8.0f);
        EXPECT_NEAR(Bone(2).rotation.x, 0.8f, 1e-5f);
    }
}

// Bone 1's curves land on bone 2 with translation x and rotation y and z negated; scale passes
// unchanged. Layered blending has to mirror its result just as the plain path does.
TEST_F(cLayerTest, MirroredLayersLandOnThePartnerNegated)
{
    Build(3, {{1, 2}, {2, 1}});
    ASSERT_EQ(motion.AllocLayers(), 1);
    MotSpec mainSpec = Frames(4), layerSpec = Frames(4);
    AddPose(mainSpec, 1, D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(0.1f, 0.2f, 0.3f), D3DXVECTOR3(2, 3, 4));
    AddPose(layerSpec, 1, D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(0.1f, 0.2f, 0.3f), D3DXVECTOR3(2, 3, 4));
    cMotImage a(mainSpec), b(layerSpec);
    const D3DXVECTOR4 want = ViaQuaternion(D3DXVECTOR3(0.1f, -0.2f, -0.3f), Bone(2).order);
    for (int layers : {1, 2}) {
        for (float blend : {0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << layers << " layers, blend " << blend);
            // Bone 2 starts at the expected pose, so a one-frame crossfade has no distance to
            // cover and both blend lengths must end at the same values.
            Bone(2).translation = D3DXVECTOR4(-1, 2, 3, 1);
            Bone(2).rotation = want;
            Bone(2).scale = D3DXVECTOR4(2, 3, 4, 0);
            const D3DXVECTOR4 bind1 = Bone(1).translation;
            motion.Play(a.file, blend, 0.0f, 1.0f, cMotion::kPlayMirror | cMotion::kPlayKeepTranslation, 0);
            // One layer of 0.5 or two of 0.25: the main motion keeps 0.5 either way.
            for (int k = 0; k < layers; ++k)
                motion.AddLayer(b.file, 0.5f / float(layers), 0);
            motion.Update();
            ExpectNear(Bone(2).translation, D3DXVECTOR4(-1, 2, 3, 1), "translation");
            ExpectNear(Bone(2).rotation, want, "rotation");
            EXPECT_FLOAT_EQ(Bone(2).scale.x, 2.0f);
            EXPECT_FLOAT_EQ(Bone(2).scale.z, 4.0f);
            EXPECT_EQ(Bone(1).translation, bind1);
        }
    }
}

TEST_F(cLayerTest, RotationCursorsFollowTheFloorFrame)
{
    Build(1);
    ASSERT_EQ(motion.AllocLayers(), 1);
    MotSpec spec = Frames(41);
    for (int ch = 3; ch < 6; ++ch) {
        std::vector<MotKey> keys;
        // With a key on each fourth frame, frames 13 and 14 both lie between the keys at 12 and
        // 16.
        for (int f = 0; f <= 40; f += 4)
            keys.push_back(MotKey{f, 0.05f * float(f % 7) * float(ch)});
        spec.curves.push_back(fixtures::MotCurveOfKind(0, ch, 4, keys));
    }
    cMotImage m(spec);
    for (float start : {13.0f, 13.5f}) {
        SCOPED_TRACE(start);
        motion.Play(m.file, 0.0f, start, 1.0f, 0, 0);
        // The main motion keeps a weight of 0.4. The three entries read the same file but hold
        // separate cursors, so each set is checked.
        cMotion::Layer* layers[2] = {motion.AddLayer(m.file, 0.3f, 0), motion.AddLayer(m.file, 0.3f, 0)};
        motion.Update();
        // Where a floor-frame evaluation leaves a cursor (the root has no records: slots 0 to 2).
        for (int ch = 0; ch < 3; ++ch) {
            MotKeyCursor floor{};
            (void)MotEval(m.file, ch, &floor, 13.0f);
            EXPECT_EQ(motion.GetKeyCursors()[ch].key, floor.key) << ch;
            for (cMotion::Layer* layer : layers)
                EXPECT_EQ(layer->cursors[ch].key, floor.key) << ch;
        }
        // Three equal entries blend to the motion's own rotation.
        D3DXVECTOR3 a, b;
        MotFindBoneRotation(&a, m.file, 13.0f, 0);
        MotFindBoneRotation(&b, m.file, 14.0f, 0);
        D3DXQUATERNION qa, qb, q;
        QuaternionFromEuler(&qa, a, Bone(0).order);
        QuaternionFromEuler(&qb, b, Bone(0).order);
        // The fraction is 0 for a start of 13, which leaves the floor rotation, and 0.5 for 13.5.
        D3DXQuaternionSlerp(&q, &qa, &qb, start - 13.0f);
        D3DXVECTOR4 want;
        QuaternionToEulerW1(&want, q, Bone(0).order);
        ExpectNear(Bone(0).rotation, want, "rotation");
    }
}

// Each root curve drops from its top back to 0 at the wrap, so a plain difference would give the
// main root -19 instead of 1 there. The loop is 20 frames long, and 50 updates wrap at k = 19 and
// k = 39.
TEST_F(cLayerTest, PerLayerRootMotionStaysContinuousAcrossTheWrap)
{
    Build(1);
    ASSERT_EQ(motion.AllocLayers(), 1);
    auto rootMotion = [](float rate) {
        MotSpec spec = Frames(21, MotLayout::kFlagLoop);
        spec.curves = {Samples(-1, 0, 21, [rate](int f) { return rate * float(f); }), MotConstCurve(-1, 1, 0.0f),
                       MotConstCurve(-1, 2, 0.0f)};
        return spec;
    };
    cMotImage a(rootMotion(1.0f)), b(rootMotion(2.0f)), c(rootMotion(3.0f));
    motion.Play(a.file, 0.0f, 0.0f, 1.0f, cMotion::kPlayLayerRoots, 0);
    motion.AddLayer(b.file, 0.25f, 0);
    motion.AddLayer(c.file, 0.25f, 0);
    motion.Update();
    // The first update poses the start frame itself, so the root has not moved yet.
    EXPECT_EQ(motion.RootPosDelta().x, 0.0f);
    int wraps = 0;
    for (int k = 1; k < 50; ++k) {
        wraps += motion.Update();
        // 1 + 0.25 x (2 - 1) + 0.25 x (3 - 1)
        EXPECT_FLOAT_EQ(motion.RootPosDelta().x, 1.75f) << "update " << k;
        // Index 2 is the second layer. Its delta is stored before weighting, so it is the full 3 a
        // frame.
        EXPECT_FLOAT_EQ(motion.GetLayerRoots()[2].posDelta.x, 3.0f) << "update " << k;
    }
    EXPECT_EQ(wraps, 2);
}

// Additive motions.

using cAddTest = motion_test::cMotionPlayerTest;

// Update adds the curve's value at the current frame minus its value at frame 0, then steps on. At
// frame 3, translation x adds 8 - 5 = 3, and the frame then reads 4. The mirrored case puts the
// change on the partner with x and rotation y and z negated.
TEST_F(cAddTest, AddsTheChangeSinceFrameZero)
{
    Build(3, {{1, 2}, {2, 1}});
    MotSpec spec = Frames(10);
    spec.curves = {Samples(1, 0, 10, [](int f) { return 5.0f + float(f); }), MotConstCurve(1, 1, 4.0f),
                   Samples(1, 4, 10, [](int f) { return 0.1f * float(f); }),
                   Samples(1, 5, 10, [](int f) { return -0.1f * float(f); }),
                   Samples(1, 7, 10, [](int f) { return float(f); })};
    cMotImage m(spec);
    cAddMotion add;
    add.Init(&model);
    EXPECT_EQ(add.Update(), 1);
    struct Case {
        std::int32_t flags;
        int target;
        float tx, ry, rz;
    };
    const Case cases[] = {{0, 1, 3.0f, 0.3f, -0.3f}, {cAddMotion::kAddMirror, 2, -3.0f, -0.3f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The change is added to whatever the bones hold, so without this reset the second case
        // would build on the first.
        for (int bone : {1, 2}) {
            Bone(bone).translation = D3DXVECTOR4(10, 20, 30, 1);
            Bone(bone).rotation = D3DXVECTOR4(0, 0, 0, 1);
            Bone(bone).scale = D3DXVECTOR4(1, 1, 1, 0);
        }
        EXPECT_EQ(add.Play(m.file, 3.0f, 1.0f, c.flags), 0);
        EXPECT_EQ(add.Update(), 0);
        cModelNode& n = Bone(c.target);
        EXPECT_FLOAT_EQ(n.translation.x, 10.0f + c.tx);
        EXPECT_EQ(n.translation.y, 20.0f) << "a constant curve adds nothing";
        EXPECT_FLOAT_EQ(n.rotation.y, c.ry);
        EXPECT_FLOAT_EQ(n.rotation.z, c.rz);
        EXPECT_EQ(n.scale.x, 1.0f) << "scale curves do nothing";
        EXPECT_EQ(Bone(3 - c.target).translation.x, 10.0f);
        EXPECT_EQ(add.GetFrame(), 4.0f);
    }
}

TEST_F(cAddTest, AdvanceWrapsOnceAndStopsAtTheEnds)
{
    Build(1);
    MotSpec looping = Frames(31, MotLayout::kFlagLoop), once = Frames(31);
    cMotImage loop(looping), plain(once);
    cAddMotion add;
    add.Init(&model);
    struct Case {
        const MotFile* motion;
        float start, speed;
        std::int32_t flags;
        float frame;
        int report;
    };
    // The last frame is 30, which is also the loop length. A wrap takes it off or adds it once:
    // 30.5 gives 0.5, -0.5 gives 29.5, and 110 gives 80, still past the end. Without the loop flag
    // the frame stops at 0 or 30. kAddHold neither moves the frame nor reports an end.
    const Case cases[] = {{&loop.file, 29.5f, 1.0f, 0, 0.5f, 1},  {&loop.file, 28.0f, 1.0f, 0, 29.0f, 0},
                          {&loop.file, 0.5f, -1.0f, 0, 29.5f, 1}, {&loop.file, 10.0f, 100.0f, 0, 80.0f, 1},
                          {&plain.file, 29.5f, 1.0f, 0, 30.0f, 1}, {&plain.file, 0.5f, -1.0f, 0, 0.0f, 1},
                          {&plain.file, 29.5f, 1.0f, cAddMotion::kAddHold, 29.5f, 0}};
    for (const Case& c : cases) {
        add.Play(*c.motion, c.start, c.speed, c.flags);
        EXPECT_EQ(add.Update(), c.report) << c.start << " by " << c.speed;
        EXPECT_EQ(add.GetFrame(), c.frame) << c.start << " by " << c.speed;
    }
    EXPECT_EQ(add.GetFrameCount(), 31);
    add.Stop();
    // After Stop there is no motion, which Update reports with the same 1 as an end.
    EXPECT_EQ(add.Update(), 1);
}

} // namespace
