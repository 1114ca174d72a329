/*
 * Builds small motions in memory and checks what the query functions read back from them. The
 * helpers describe curves as specs, cMotImage turns a spec into bytes plus a view, and the tests
 * hand that view to the queries. Outputs are often preset to odd values, which shows whether a
 * failed query writes a default or leaves the caller's value alone. The camera motion test skips
 * the writer and lays out its file field by field.
 */
#include "model/MotionTestSupport.h"

#include "model/MotQuery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using fixtures::MotCurveSpec;
using fixtures::MotKey;
using fixtures::MotSpec;
using motion_test::cMotImage;

namespace {

// A bone moving along x at one unit per frame over `frames` frames.
MotCurveSpec LinearX(int bone, int frames, float far = 0.0f, int farFrom = 1 << 30)
{
    std::vector<float> x;
    for (int f = 0; f < frames; ++f)
        x.push_back(f < farFrom ? float(f) + far : float(f));
    return fixtures::MotFloatCurve(bone, 0, x);
}

// Bone 2 has rotation alone (channels 3 to 5), bone 3 position alone (channels 0 to 2) and bone
// 1030 a single channel 7, so a test can ask one bone for data that just another one has.
MotSpec PoseMotion()
{
    MotSpec spec;
    spec.frameCount = 10;
    spec.curves = {fixtures::MotConstCurve(2, 3, 0.5f), fixtures::MotConstCurve(2, 4, 0.25f),
                   fixtures::MotConstCurve(2, 5, -1.0f), fixtures::MotConstCurve(3, 0, 1.0f),
                   fixtures::MotConstCurve(3, 1, 2.0f),  fixtures::MotConstCurve(3, 2, 3.0f),
                   fixtures::MotConstCurve(1030, 7, 4.0f)};
    return spec;
}

TEST(MotQuery, MissingBonesGiveTheDefaults)
{
    cMotImage m(PoseMotion());
    D3DXVECTOR3 v(9, 9, 9);
    EXPECT_EQ(MotGetBoneScale(&v, m.file, 0.0f, 3), 0);
    EXPECT_EQ(v, D3DXVECTOR3(1, 1, 1));
    EXPECT_EQ(MotGetBonePosition(&v, m.file, 0.0f, 7), 0);
    EXPECT_EQ(v, D3DXVECTOR3(0, 0, 0));
    // Reset, because the position query has just zeroed the vector. A missing rotation must leave
    // it untouched, while missing scale and position write a default and also return 0.
    v = D3DXVECTOR3(9, 9, 9);
    EXPECT_EQ(MotFindBoneRotation(&v, m.file, 0.0f, 3), 0);
    EXPECT_EQ(v, D3DXVECTOR3(9, 9, 9));
    EXPECT_EQ(MotGetBonePosition(&v, m.file, 4.0f, 3), 1);
    EXPECT_EQ(v, D3DXVECTOR3(1, 2, 3));
    float f = 7.0f;
    EXPECT_EQ(MotGetChannel(&f, m.file, 0.0f, 2, 4), 1);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(MotGetChannel(&f, m.file, 0.0f, 2, 7), 0);
    EXPECT_EQ(MotFrameCount(m.file), 10);
    EXPECT_EQ(MotHasCurves(m.file, 2), 1);
    EXPECT_EQ(MotHasCurves(m.file, 4), 0);
    MotGetBoneScaleX1030(m.file, &f, 0.0f);
    EXPECT_EQ(f, 4.0f);
    // An empty view writes nothing, so the 4.0 of the call before remains.
    MotGetBoneScaleX1030(MotFile(), &f, 0.0f);
    EXPECT_EQ(f, 4.0f);
}

TEST(MotQuery, StartPoseOfARotationOnlyBone)
{
    cMotImage m(PoseMotion());
    D3DXVECTOR3 p(9, 9, 9), r(9, 9, 9);
    // Both outputs are filled even if the bone has curves for one of them; the other becomes zero,
    // not the preset nines.
    MotGetBoneStartPose(m.file, &p, &r, 2);
    EXPECT_EQ(p, D3DXVECTOR3(0, 0, 0));
    EXPECT_EQ(r, D3DXVECTOR3(0.5f, 0.25f, -1.0f));
    MotGetBoneStartPose(m.file, &p, &r, 3);
    EXPECT_EQ(p, D3DXVECTOR3(1, 2, 3));
    EXPECT_EQ(r, D3DXVECTOR3(0, 0, 0));
}

TEST(MotQuery, NearestFrame)
{
    // Far away (x + 10000) up to frame 90, on the point after it: a walk
    // that evaluated a frame past 90 would find it.
    {
        MotSpec spec;
        spec.frameCount = 100;
        spec.curves = {LinearX(0, 100, 10000.0f, 91)};
        cMotImage m(spec);
        // Steps of 15 land on 0, 15 and so on to 90, and the next, 105, lies past the motion. The
        // points visited have x from 10000 to 10090, so frame 0 is nearest to 95.
        EXPECT_EQ(MotFindNearestFrame(D3DXVECTOR3(95, 0, 0), m.file, 0, 15.0f), 0.0f);
        EXPECT_GT(MotFindNearestFrame(D3DXVECTOR3(95, 0, 0), m.file, 0, 1.0f), 90.0f);
    }
    MotSpec spec;
    spec.frameCount = 40;
    spec.curves = {LinearX(0, 40)};
    cMotImage m(spec);
    EXPECT_EQ(MotFindNearestFrame(D3DXVECTOR3(20, 0, 0), m.file, 0, 10.0f), 20.0f);
    // The answer may lie between two steps: on the segment from frame 10 to 20 the point projects
    // to 0.75 of the way, 10 + 0.75 * 10 = 17.5.
    EXPECT_FLOAT_EQ(MotFindNearestFrame(D3DXVECTOR3(17.5f, 3, 0), m.file, 0, 10.0f), 17.5f);
    // Steps that reach the frame count of 40, or are not positive, give frame 0. NaN is listed
    // because it fails every ordered comparison, so a plain "step <= 0" test would let it through.
    for (const float step : {40.0f, 100.0f, 0.0f, -1.0f, std::nanf("")})
        EXPECT_EQ(MotFindNearestFrame(D3DXVECTOR3(20, 0, 0), m.file, 0, step), 0.0f) << step;
    // A step too small to cross the motion in bounded segments still ends.
    EXPECT_LT(MotFindNearestFrame(D3DXVECTOR3(20, 0, 0), m.file, 0, 1e-30f), 1.0f);
    EXPECT_EQ(MotFindNearestFrame(D3DXVECTOR3(20, 0, 0), m.file, 5, 10.0f), 0.0f);
    EXPECT_EQ(MotFindNearestFrame(D3DXVECTOR3(20, 0, 0), MotFile(), 0, 10.0f), 0.0f);
    float s = 0.0f;
    // The point projects to 12 / 10 = 1.2, which is clamped to the end of the segment: s is 1 and
    // the squared distance 2 * 2 + 3 * 3 = 13.
    EXPECT_EQ(PointSegmentDistanceSq(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(10, 0, 0), D3DXVECTOR3(12, 3, 0), &s), 13.0f);
    EXPECT_EQ(s, 1.0f);
}

// Camera n: eye bone 0x0F60 + 2n, target 0x0F61 + 2n, lens 0x0F80 + n.
void AddCamera(MotSpec& spec, int n, float base)
{
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(0x0F60 + 2 * n, ch, base + float(ch)));
    for (int ch = 0; ch < 3; ++ch)
        spec.curves.push_back(fixtures::MotConstCurve(0x0F61 + 2 * n, ch, base + 10.0f + float(ch)));
}

void AddLens(MotSpec& spec, int n, float fov, float roll)
{
    spec.curves.push_back(fixtures::MotConstCurve(0x0F80 + n, 3, fov));
    spec.curves.push_back(fixtures::MotConstCurve(0x0F80 + n, 4, roll));
}

TEST(MotQuery, CameraTracksOfOneAndTwoCameras)
{
    MotSpec one;
    one.flags = 0x2;
    AddCamera(one, 0, 100.0f);
    // The order of these calls matters: the lens records must directly follow the target's records
    // to be read.
    AddLens(one, 0, 0.5f, 0.1f);
    cMotImage m(one);
    D3DXVECTOR3 eye, target;
    float v3 = -5.0f, v4 = -5.0f;
    EXPECT_EQ(MotHasCamera(m.file, 0), 1);
    EXPECT_EQ(MotHasCamera(m.file, 1), 0);
    EXPECT_EQ(MotGetCamera(m.file, 0, 0.0f, &eye, &target, &v3, &v4), 1);
    EXPECT_EQ(eye, D3DXVECTOR3(100, 101, 102));
    EXPECT_EQ(target, D3DXVECTOR3(110, 111, 112));
    EXPECT_EQ(v3, 0.5f);
    EXPECT_EQ(v4, 0.1f);

    MotSpec two;
    two.flags = 0x2;
    AddCamera(two, 0, 100.0f);
    AddCamera(two, 1, 200.0f);
    AddLens(two, 0, 0.5f, 0.1f);
    AddLens(two, 1, 0.7f, 0.2f);
    cMotImage m2(two);
    v3 = v4 = -5.0f;
    EXPECT_EQ(MotGetCamera(m2.file, 0, 0.0f, &eye, &target, &v3, &v4), 1);
    EXPECT_EQ(target, D3DXVECTOR3(110, 111, 112));
    // Camera 1's eye follows camera 0's target here, so the lens outputs keep their preset -5
    // although the call succeeds.
    EXPECT_EQ(v3, -5.0f);
    EXPECT_EQ(v4, -5.0f);
    EXPECT_EQ(MotGetCamera(m2.file, 1, 0.0f, &eye, &target, &v3, &v4), 1);
    EXPECT_EQ(eye, D3DXVECTOR3(200, 201, 202));
    EXPECT_EQ(v3, -5.0f); // camera 0's lens records follow camera 1's target

    two.flags = 0;
    cMotImage off(two);
    EXPECT_EQ(MotGetCamera(off.file, 0, 0.0f, &eye, &target, &v3, &v4), 0);
}

TEST(MotQuery, CameraMotionTracksNeedTheSwitchAndTheFile)
{
    // A 28 byte header, then four frames of three floats: 76 bytes in all.
    fixtures::Bytes cam(28 + 4 * 3 * 4, 0);
    fixtures::SetLE(cam, 6, 4, 2);  // four frames
    fixtures::SetLE32(cam, 8, 28);  // keys
    fixtures::SetLE32(cam, 16, 28); // track A
    fixtures::SetLE32(cam, 20, 0);  // no track B
    fixtures::SetLE32(cam, 24, 40); // track C
    fixtures::SetF32(cam, 12, 0.5f);
    // The float at offset 12 is the switch: 0.5 hides the track and 1.0 shows it, with the offsets
    // unchanged.
    EXPECT_EQ(CamMotGetTrackA(cam.data(), cam.size()), nullptr);
    fixtures::SetF32(cam, 12, 1.0f);
    EXPECT_EQ(CamMotGetTrackA(cam.data(), cam.size()), cam.data() + 28);
    EXPECT_EQ(CamMotGetTrackB(cam.data(), cam.size()), nullptr);
    EXPECT_EQ(CamMotGetTrackC(cam.data(), cam.size()), cam.data() + 40);
    // With 55 bytes just 15 remain after offset 40, less than a float for each of the four frames.
    EXPECT_EQ(CamMotGetTrackC(cam.data(), 55), nullptr);
    std::size_t bytes = 0;
    EXPECT_EQ(CamMotGetKeys(cam.data(), cam.size(), &bytes), cam.data() + 28);
    EXPECT_EQ(bytes, cam.size() - 28);
    EXPECT_EQ(CamMotFrameCount(cam.data(), cam.size()), 4);
    EXPECT_EQ(CamMotGetKeys(cam.data(), 20, &bytes), nullptr);
}

} // namespace
