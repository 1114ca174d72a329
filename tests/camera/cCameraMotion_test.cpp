/*
 * Plays camera motions from memory through cCameraBase and checks the pose they produce. Two kinds
 * of data occur: key lists, which hold one pose per frame, and channel motions, which hold curves
 * on an eye bone and a target bone. PlayMotionByName or PlayMotionById checks the data and stores
 * it with its speed, start frame and flags; each UpdateMotion then shows the current frame in the
 * direct pose, the view and the fovy, and steps on. The motion keeps pointing at the caller's
 * bytes, so these must outlive its playing.
 */
#include "camera/cCameraBase.h"

#include "fixtures/CamWriter.h"
#include "fixtures/RoomAreaWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "state/CameraSetStore.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;

class CameraMotionTest : public ::testing::Test {
protected:
    void SetUp() override { MotInitHalfTable(); }
    cCameraBase camera;
};

// Eye (1, 2, 3), target (4, 5, 6), fovy 0.6, roll 0.2 on the camera bones.
Bytes CameraMot(int frames, bool lens = true)
{
    fixtures::MotSpec spec;
    spec.frameCount = std::uint16_t(frames);
    for (int c = 0; c < 3; ++c)
        spec.curves.push_back(fixtures::MotConstCurve(CameraMotion::kEyeBone, c, 1.0f + float(c)));
    // Fovy and roll are optional tracks 3 and 4 of the eye bone; a motion without them still
    // plays, on defaults.
    if (lens) {
        spec.curves.push_back(fixtures::MotConstCurve(CameraMotion::kEyeBone, 3, 0.6f));
        spec.curves.push_back(fixtures::MotConstCurve(CameraMotion::kEyeBone, 4, 0.2f));
    }
    for (int c = 0; c < 3; ++c)
        spec.curves.push_back(fixtures::MotConstCurve(CameraMotion::kTargetBone, c, 4.0f + float(c)));
    Bytes image = fixtures::WriteMot(spec);
    fixtures::SetTag(image, "mot");
    return image;
}

// One playback of a four-key list. The sample keys count up in eye x, so keyX is also the index of
// the key shown, and the fovy goes with it: key 3 has 0.5 + 0.03 = 0.53.
struct KeyRunCase {
    const char* name;
    float speed;
    float start;
    int flags;
    int steps;      // steps taken; the last one is checked
    float keyX;     // eye x of the key shown by the last step
    int lastResult; // UpdateMotion's answer in the last step
    bool kept;      // the data is still there afterwards
    // The motion's frame after the last step, which has already moved on from the frame shown.
    float frame;
};

class CameraKeyRunTest : public CameraMotionTest, public ::testing::WithParamInterface<KeyRunCase> {};

TEST_P(CameraKeyRunTest, StepsShowsAndEnds)
{
    const KeyRunCase& c = GetParam();
    const Bytes cam = fixtures::BuildCam(fixtures::SampleCamKeys(4));
    camera.PlayMotionByName(cam.data(), cam.size(), nullptr, 0.0f, c.speed, c.start, c.flags);
    ASSERT_EQ(camera.motion.kind, CameraMotion::kKeys);
    // Starts at a value that none of the cases expects, so a loop that took no step would fail.
    int result = -1;
    for (int i = 0; i < c.steps; ++i)
        result = camera.UpdateMotion();
    EXPECT_EQ(result, c.lastResult);
    EXPECT_EQ(camera.motion.data != nullptr, c.kept);
    EXPECT_FLOAT_EQ(camera.motion.frame, c.frame);
    EXPECT_FLOAT_EQ(camera.direct.eye.x, c.keyX);
    EXPECT_FLOAT_EQ(camera.View().GetEye().x, c.keyX);
    EXPECT_FLOAT_EQ(camera.GetFovy(), 0.5f + 0.01f * c.keyX);
    EXPECT_EQ(camera.direct.active, 1);
}

// A step shows its key first and then adds the speed. From 0 at speed 1 the fourth step shows key
// 3 and leaves frame 4, which is still within the count; the fifth shows key 3 again, would reach
// 5, and so ends with the frame held at 4. Starting at 10 ends the same way after one step. A
// start of 1.5 shows key 1, the fraction being dropped.
INSTANTIATE_TEST_SUITE_P(
    Keys, CameraKeyRunTest,
    ::testing::Values(KeyRunCase{"SpeedZeroHolds", 0.0f, 2.0f, 0, 50, 2.0f, 0, true, 2.0f},
                      KeyRunCase{"BackwardFromZeroEndsAtOnce", -1.0f, 0.0f, 0, 1, 0.0f, 1, false, 0.0f},
                      KeyRunCase{"FrameBeyondKeysUsesLast", 1.0f, 10.0f, 0, 1, 3.0f, 1, false, 4.0f},
                      KeyRunCase{"ForwardRunsToTheFrameCount", 1.0f, 0.0f, 0, 4, 3.0f, 0, true, 4.0f},
                      KeyRunCase{"ForwardEndsPastTheCount", 1.0f, 0.0f, 0, 5, 3.0f, 1, false, 4.0f},
                      KeyRunCase{"KeptAfterItsEnd", 1.0f, 0.0f, CameraMotion::kFlagKeep, 6, 3.0f, 1, true, 4.0f},
                      KeyRunCase{"FractionalFrameTakesItsKey", 0.5f, 1.5f, 0, 1, 1.0f, 0, true, 2.0f}),
    [](const ::testing::TestParamInfo<KeyRunCase>& info) { return std::string(info.param.name); });

TEST_F(CameraMotionTest, DataOfNeitherKindKeepsTheKindAndShowsNothing)
{
    const Bytes mot = CameraMot(10);
    camera.PlayMotionByName(mot.data(), mot.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    ASSERT_EQ(camera.motion.kind, CameraMotion::kChannels);
    // "cam" later in the data is no tag.
    Bytes other = fixtures::BuildCam(fixtures::SampleCamKeys(2));
    // The kind is read from the tag at the front of the data. With its first byte changed the
    // block fits neither kind, so the pointer is replaced while the kind of the previous motion
    // stays.
    other[0] = 'x';
    camera.PlayMotionByName(other.data(), other.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(camera.motion.kind, CameraMotion::kChannels);
    EXPECT_EQ(camera.motion.data, other.data());
    const D3DXVECTOR4 before = camera.View().GetEye();
    // The new data cannot be read as channels, so the step reports no end, leaves the view alone
    // and keeps the data.
    EXPECT_EQ(camera.UpdateMotion(), 0);
    EXPECT_EQ(camera.View().GetEye().x, before.x);
    EXPECT_EQ(camera.motion.data, other.data());
}

TEST_F(CameraMotionTest, BadBlocksAreRefused)
{
    const Bytes good = fixtures::BuildCam(fixtures::SampleCamKeys(3));
    Bytes noKeys = fixtures::BuildCam({});
    Bytes shortKeys = good;
    shortKeys.resize(shortKeys.size() - 1);
    Bytes farKeys = good;
    // An offset this close to the 32-bit limit wraps when a size is added in 32 bits: 0xFFFFFFF0 +
    // 0x10 is 0. A bounds check on such a sum would let it through.
    fixtures::SetLE32(farKeys, fixtures::kCamKeysField, 0xFFFFFFF0u);
    Bytes header = good;
    header.resize(8);
    Bytes badMot = CameraMot(10);
    fixtures::SetLE32(badMot, 8, 0x7FFFFFFFu);
    for (const Bytes* bad : {&noKeys, &shortKeys, &farKeys, &header, &badMot}) {
        // The good motion is loaded again for every block, so an unchanged data pointer shows that
        // this very block was refused and the running motion kept.
        camera.PlayMotionByName(good.data(), good.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
        camera.PlayMotionByName(bad->data(), bad->size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
        EXPECT_EQ(camera.motion.data, good.data());
        EXPECT_EQ(camera.motion.kind, CameraMotion::kKeys);
    }
    camera.PlayMotionByName(nullptr, 0, nullptr, 0.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(camera.motion.data, good.data());
    // StopMotion drops the data, after which UpdateMotion has nothing to show and answers 0, the
    // same as for a motion still running.
    EXPECT_EQ(camera.StopMotion(), 0);
    EXPECT_EQ(camera.motion.data, nullptr);
    EXPECT_EQ(camera.UpdateMotion(), 0);
}

TEST_F(CameraMotionTest, AMotionWithoutTheTargetTracksReplacesTheLastAndShowsNothing)
{
    const Bytes good = fixtures::BuildCam(fixtures::SampleCamKeys(3));
    fixtures::MotSpec spec;
    spec.frameCount = 10;
    // One eye track and no target bone. Unlike the damaged blocks above, this is a well-formed
    // motion, so it does replace the one before it.
    spec.curves.push_back(fixtures::MotConstCurve(CameraMotion::kEyeBone, 0, 1.0f));
    Bytes noTarget = fixtures::WriteMot(spec);
    fixtures::SetTag(noTarget, "mot");
    camera.PlayMotionByName(good.data(), good.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    camera.PlayMotionByName(noTarget.data(), noTarget.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(camera.motion.data, noTarget.data());
    EXPECT_EQ(camera.motion.kind, CameraMotion::kChannels);
    const D3DXVECTOR4 before = camera.View().GetEye();
    // Twelve steps are more than the ten frames of the motion. The frame staying at 0 shows that a
    // motion which cannot be shown does not advance either, and so does not end.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(camera.UpdateMotion(), 0) << i;
    EXPECT_EQ(camera.View().GetEye(), before);
    EXPECT_EQ(camera.direct.active, 0);
    EXPECT_FLOAT_EQ(camera.motion.frame, 0.0f);
}

TEST_F(CameraMotionTest, MotionTracksMirrorAndDefaults)
{
    const Bytes mot = CameraMot(10);
    camera.PlayMotionByName(mot.data(), mot.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(camera.UpdateMotion(), 0);
    EXPECT_FLOAT_EQ(camera.direct.eye.x, 1.0f);
    EXPECT_FLOAT_EQ(camera.direct.eye.z, 3.0f);
    EXPECT_FLOAT_EQ(camera.direct.target.y, 5.0f);
    EXPECT_FLOAT_EQ(camera.direct.roll, 0.2f);
    EXPECT_FLOAT_EQ(camera.GetFovy(), 0.6f);

    // Mirroring is a reflection in x: the x of eye and target and the roll change sign, while the
    // heights stay.
    camera.PlayMotionByName(mot.data(), mot.size(), nullptr, 0.0f, 1.0f, 0.0f, CameraMotion::kFlagMirror);
    camera.UpdateMotion();
    EXPECT_FLOAT_EQ(camera.direct.eye.x, -1.0f);
    EXPECT_FLOAT_EQ(camera.direct.target.x, -4.0f);
    EXPECT_FLOAT_EQ(camera.direct.eye.y, 2.0f);
    EXPECT_FLOAT_EQ(camera.direct.roll, -0.2f);

    // Without lens tracks: the present fovy and roll 0.
    const Bytes bare = CameraMot(10, false);
    // Set before the motion starts, to differ from both the default and the 0.6 of the motion
    // played before.
    camera.SetFovy(0.9f);
    camera.PlayMotionByName(bare.data(), bare.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    camera.UpdateMotion();
    EXPECT_FLOAT_EQ(camera.GetFovy(), 0.9f);
    EXPECT_FLOAT_EQ(camera.direct.roll, 0.0f);
}

TEST_F(CameraMotionTest, BlendInMovesFromTheShownView)
{
    // The shown view differs from the motion in eye x (11 against 1), target z (16 against 6) and
    // fovy (1.0 against 0.6). Halfway these give 6, 11 and 0.8, and the roll goes from 0 to 0.1.
    camera.View().Set(D3DXVECTOR4(11, 2, 3, 1), D3DXVECTOR4(4, 5, 16, 1), D3DXVECTOR4(0, 1, 0, 1));
    camera.SetFovy(1.0f);
    const Bytes mot = CameraMot(10);
    camera.PlayMotionByName(mot.data(), mot.size(), nullptr, 2.0f, 1.0f, 0.0f, 0);
    camera.UpdateMotion(); // r = 1/2
    EXPECT_FLOAT_EQ(camera.direct.eye.x, 6.0f);
    EXPECT_FLOAT_EQ(camera.direct.target.z, 11.0f);
    EXPECT_FLOAT_EQ(camera.GetFovy(), 0.8f);
    EXPECT_FLOAT_EQ(camera.direct.roll, 0.1f);
    camera.UpdateMotion(); // r = 1: on the motion
    EXPECT_FLOAT_EQ(camera.direct.eye.x, 1.0f);
    EXPECT_FLOAT_EQ(camera.direct.target.z, 6.0f);
    EXPECT_FLOAT_EQ(camera.motion.blendInFrames, 0.0f);

    // A blend shorter than a frame step lands on the motion, no overshoot.
    camera.View().Set(D3DXVECTOR4(11, 2, 3, 1), D3DXVECTOR4(4, 5, 16, 1), D3DXVECTOR4(0, 1, 0, 1));
    // One step over half a frame would be a ratio of 2 and put eye x at 11 - 20 = -9; the ratio
    // has to stop at 1.
    camera.PlayMotionByName(mot.data(), mot.size(), nullptr, 0.5f, 1.0f, 0.0f, 0);
    camera.UpdateMotion();
    EXPECT_FLOAT_EQ(camera.direct.eye.x, 1.0f);
}

TEST_F(CameraMotionTest, SetParamsKeepsDataAndKind)
{
    const Bytes cam = fixtures::BuildCam(fixtures::SampleCamKeys(4));
    const cCameraAttachTarget object;
    camera.PlayMotionByName(cam.data(), cam.size(), nullptr, 0.0f, 1.0f, 0.0f, 0);
    const Bytes other = CameraMot(5);
    // The data argument differs from the running motion on purpose: SetMotionParams leaves data
    // and kind as they are and takes the object, speed, frame and flags.
    camera.SetMotionParams(other.data(), &object, 3.0f, -1.0f, 2.0f, CameraMotion::kFlagKeep);
    EXPECT_EQ(camera.motion.data, cam.data());
    EXPECT_EQ(camera.motion.kind, CameraMotion::kKeys);
    EXPECT_EQ(camera.attachObject, &object);
    EXPECT_FLOAT_EQ(camera.motion.speed, -1.0f);
    EXPECT_FLOAT_EQ(camera.motion.frame, 2.0f);
    EXPECT_EQ(camera.motion.flags, CameraMotion::kFlagKeep);
}

TEST_F(CameraMotionTest, PlayByIdTakesTheRoomsCameraSetEntry)
{
    CameraSetStore::Reset();
    const Bytes cam = fixtures::BuildCam(fixtures::SampleCamKeys(4));
    std::vector<fixtures::CmsTable> tables(18);
    // Camera paths of table n are found at 16 + n, so this is table 1. Entry 0 is a four-byte
    // filler, which makes the motion entry 1.
    tables[16 + 1] = {Bytes{'x', 0, 0, 0}, cam};
    const Bytes cms = fixtures::BuildCms(tables);
    ASSERT_EQ(CameraSetStore::Attach(0x321, cms.data(), cms.size()), 1);
    const CameraSetStore::cEntry entry = CameraSetStore::GetCameraPath(0x321, 1, 1);
    ASSERT_TRUE(entry);

    struct Case {
        int room, table, index;
        bool plays;
    };
    // After the one that plays come an index past the two entries, a table with no entries, and a
    // room that was not attached.
    for (const Case& c : {Case{0x321, 1, 1, true}, Case{0x321, 1, 2, false}, Case{0x321, 0, 0, false},
                          Case{0x322, 1, 1, false}}) {
        // A new camera for each case, so that data left from the case that plays cannot hide a
        // failed lookup.
        cCameraBase fresh;
        fresh.PlayMotionById(c.room, c.table, c.index, nullptr, 0.0f, 2.0f, 1.0f, CameraMotion::kFlagKeep);
        if (c.plays) {
            // The same pointer, not equal bytes: the camera plays the store's entry in place.
            EXPECT_EQ(fresh.motion.data, entry.data);
            EXPECT_EQ(fresh.motion.kind, CameraMotion::kKeys);
            EXPECT_FLOAT_EQ(fresh.motion.speed, 2.0f);
            EXPECT_EQ(fresh.motion.flags, CameraMotion::kFlagKeep);
        } else {
            EXPECT_EQ(fresh.motion.data, nullptr) << c.room << " " << c.table << " " << c.index;
        }
    }
    // The store is static, so the room is taken out again before cms goes out of scope.
    CameraSetStore::Reset();
}

} // namespace
