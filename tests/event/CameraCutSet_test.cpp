// The camera cut set's samplers and lengths, the two layouts, and the ease
// and mix curves of the camera blends.

#include "EventFixture.h"
#include "camera/CameraManager.h"
#include "event/CameraCutSet.h"
#include "fixtures/RoomAreaWriter.h"
#include "state/CameraSetStore.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eventtest;

namespace {

constexpr float kPi = 3.14159265f;

// Keeps the event's bytes next to the data read from them. The data points into that buffer, so
// the bytes must live as long as it does; members are destroyed in reverse order, which makes the
// declaration order matter.
struct Loaded {
    Bytes bytes;
    EventData data;
    explicit Loaded(const fixtures::EventSpec& spec) : bytes(fixtures::WriteEvent(spec).bytes)
    {
        EXPECT_EQ(data.Read(bytes.data(), bytes.size()), 1);
    }
    const CameraCutSet& Set() const { return *data.GetCutSet(); }
    CameraCutSet& Set() { return *data.GetCutSet(); }
};

fixtures::EventSpec OneCell(const fixtures::EventCameraEntry& e)
{
    fixtures::EventSpec spec;
    // The nesting is lane, then cut, then take: here one of each, so the entry is reached as (0,
    // 0, 0).
    spec.cutSet.cells = {{{e}}};
    spec.hasActors = false;
    return spec;
}

fixtures::EventCameraEntry KeysEntry(int count)
{
    fixtures::EventCameraEntry e;
    e.type = 0;
    // Each channel grows with the key number, so a sampled value tells which key was read: key 9
    // has eye x 90, eye y 9, roll 0.9 and field of view 0.59.
    for (int i = 0; i < count; ++i)
        e.keys.push_back(Key(static_cast<float>(10 * i), static_cast<float>(i), 0, 0.1f * i, 0.5f + 0.01f * i));
    return e;
}

EventCameraState Captured()
{
    EventCameraState s;
    s.eye = D3DXVECTOR4(7, 8, 9, 1);
    s.target = D3DXVECTOR4(7, 8, 10, 1);
    s.roll = 0.3f;
    s.fov = 0.9f;
    return s;
}

// Compares exactly, because both sides should come from the same values or the same arithmetic.
// Flags and time-scale values are not compared.
void ExpectState(const EventCameraState& s, const EventCameraState& want, const char* what)
{
    EXPECT_EQ(s.eye, want.eye) << what;
    EXPECT_EQ(s.target, want.target) << what;
    EXPECT_EQ(s.roll, want.roll) << what;
    EXPECT_EQ(s.fov, want.fov) << what;
}

TEST(CameraCutSet, KeyframesSampleByFrameClampedToTheLastKey)
{
    fixtures::EventCameraEntry keys = KeysEntry(10);
    // One value per key. Index 1 of the array is the one that the kScale2 flag reports.
    keys.scales[1] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Loaded e(OneCell(keys));
    const CameraCutSet& set = e.Set();
    EXPECT_EQ(set.GetLength(0, 0), 10.0f);
    EventCameraState s;
    // Frame 9 is the last of ten keys and 12 lies past it; both must give key 9.
    for (float frame : {9.0f, 12.0f}) {
        set.Sample(&s, 0, 0, 0, frame);
        EXPECT_EQ(s.eye, D3DXVECTOR4(90, 9, 0, 1)) << frame;
        EXPECT_EQ(s.target, D3DXVECTOR4(90, 9, 1, 1)) << frame;
        EXPECT_FLOAT_EQ(s.roll, 0.9f) << frame;
        EXPECT_FLOAT_EQ(s.fov, 0.59f) << frame;
        EXPECT_EQ(s.flags, EventCameraState::kScale2) << frame;
        EXPECT_EQ(s.scale[1], 10.0f) << frame;
    }
    // Halfway between keys 4 and 5 the eye x is blended from 40 and 50 to 45, while the time scale
    // is taken whole from key 4, which holds 5.
    set.Sample(&s, 0, 0, 0, 4.5f);
    EXPECT_FLOAT_EQ(s.eye.x, 45.0f);
    EXPECT_EQ(s.scale[1], 5.0f) << "the time-scale values are not blended";
    set.Sample(&s, 0, 0, 0, -3.0f);
    EXPECT_EQ(s.eye.x, 0.0f);
    // NaN fails every ordered comparison, so a plain pair of range checks would let it through to
    // the conversion to an index, which is undefined for NaN.
    set.Sample(&s, 0, 0, 0, std::nanf(""));
    EXPECT_EQ(s.eye.x, 0.0f) << "an unordered frame reads key 0";
}

TEST(CameraCutSet, KeyDataOfNoFramesIsNoKeyData)
{
    fixtures::EventSpec spec = OneCell(KeysEntry(3));
    Bytes bytes = fixtures::WriteEvent(spec).bytes;
    // The probe is read only to find where the key data lies. Its block points into the same
    // bytes, so the write below changes what the second Read sees.
    EventData probe;
    ASSERT_EQ(probe.Read(bytes.data(), bytes.size()), 1);
    const EventBlock keyData = probe.GetCutSet()->GetKeyData(0, 0, 0);
    ASSERT_TRUE(keyData);
    keyData.data[6] = keyData.data[7] = 0; // frame count 0
    EventData data;
    ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
    data.GetCutSet()->SetCaptured(Captured());
    // A length of 1 and not 0: the cut still lasts a frame although it has no key to show.
    EXPECT_EQ(data.GetCutSet()->GetLength(0, 0), 1.0f);
    EventCameraState s;
    data.GetCutSet()->Sample(&s, 0, 0, 0, 0.0f);
    ExpectState(s, Captured(), "no keys: the captured game camera");
}

TEST(CameraCutSet, EntriesOfEachTypeAndTheirLengths)
{
    fixtures::EventCameraEntry fixed = FixedEntry(0);
    fixtures::EventCameraEntry deflt;
    deflt.type = 3;
    fixtures::EventCameraEntry cont;
    cont.type = 4;
    fixtures::EventCameraEntry live;
    live.type = -1;
    live.flags = 1; // keeps the game camera's eye
    fixtures::EventCameraEntry odd;
    odd.type = 9;
    fixtures::EventSpec spec;
    spec.hasActors = false;
    // One lane of five cuts: fixed points, continue, default camera, an unknown type, continue.
    // The second continue follows the unknown type on purpose.
    spec.cutSet.cells = {{{fixed}, {cont}, {deflt}, {odd}, {cont}}};
    Loaded e(spec);
    CameraCutSet& set = e.Set();
    set.SetCaptured(Captured());
    EXPECT_EQ(set.GetCutCount(), 5);
    EXPECT_EQ(set.GetLaneCount(), 1);
    // The entry's own length is 0, so the 60 is the type's default; an entry with a length of 45
    // reports 45 in the older-layout test.
    EXPECT_EQ(set.GetLength(0, 0), 60.0f) << "fixed points by type";
    EXPECT_EQ(set.GetLength(0, 3), 0.0f) << "an unknown type";
    // The cuts are numbered 0 to 4, so cut 5 is the first one past the end.
    EXPECT_EQ(set.GetLength(0, 5), 1.0f) << "no entry";
    EXPECT_EQ(set.GetEntryType(0, 1, 0), 4);
    // Take 1 does not exist. The -1 returned for it is also the type number the live-camera entry
    // uses, so the result alone does not prove that an entry is missing.
    EXPECT_EQ(set.GetEntryType(0, 1, 1), -1);
    EXPECT_EQ(set.FindOwnType(0, 1, 0), 2) << "continue looks back";
    // The search back stops at the first entry that is not a continue, even one of unknown type:
    // cut 4 finds the 9 of cut 3 and does not go on to cut 2.
    EXPECT_EQ(set.FindOwnType(0, 4, 0), 9);
    EXPECT_EQ(set.FindOwnType(0, 1, 1), -1);

    EventCameraState s, end;
    set.Sample(&s, 0, 0, 0, 10.0f);
    EXPECT_EQ(s.eye, D3DXVECTOR4(1, 2, 3, 1));
    EXPECT_EQ(s.target, D3DXVECTOR4(4, 5, 6, 1));
    EXPECT_EQ(s.roll, 0.25f);
    EXPECT_EQ(s.fov, 0.5f);
    // The frame asked for does not matter to a continue cut. It holds frame 59 of cut 0, the last
    // of that cut's 60.
    set.Sample(&s, 0, 1, 0, 3.0f);
    set.Sample(&end, 0, 0, 0, 59.0f);
    ExpectState(s, end, "continue: the previous cut's last frame");
    set.Sample(&s, 0, 2, 0, 0.0f);
    EXPECT_EQ(s.roll, 0.0f);
    EXPECT_FLOAT_EQ(s.fov, 0.87266f) << "the default game camera: 50 degrees";
    // An unknown type and a missing lane end differently: the first gives a zeroed state, the
    // second the captured camera.
    set.Sample(&s, 0, 3, 0, 0.0f);
    ExpectState(s, EventCameraState{}, "an unknown type: the zeroed state");
    set.Sample(&s, 1, 0, 0, 0.0f);
    ExpectState(s, Captured(), "a missing lane: the captured state");
    EXPECT_EQ(set.GetLength(1, 0), 1.0f) << "a missing lane: length 1";

    // With a continue on cut 0 there is no earlier cut to hold, so the captured state takes its
    // place.
    fixtures::EventSpec first = OneCell(cont);
    Loaded f(first);
    f.Set().SetCaptured(Captured());
    f.Set().Sample(&s, 0, 0, 0, 0.0f);
    ExpectState(s, Captured(), "continue on cut 0");

    Loaded l(OneCell(live));
    l.Set().SetCaptured(Captured());
    // The state is put together from two sources: the eye from the capture, because of the flag,
    // and the target from the main camera as it stands now.
    l.Set().Sample(&s, 0, 0, 0, 0.0f);
    const D3DXVECTOR4& liveTarget = CameraManager::MainCamera().View().GetTarget();
    EXPECT_EQ(s.eye, Captured().eye) << "flag bit 0: the captured eye";
    EXPECT_EQ(s.target.x, liveTarget.x);
    EXPECT_EQ(s.target.z, liveTarget.z);
}

TEST(CameraCutSet, TheOlderLayoutReadsEaseButNoBoneActorsOrFlags)
{
    // Every field checked below is given a nonzero value, so one that the older layout lacks shows
    // up as 0 and cannot pass by chance.
    fixtures::EventCameraEntry e = FixedEntry(45);
    e.easeType = 3;
    e.easeParam = 12;
    e.blendType = 2;
    e.blendLength = 20;
    e.bone = 7;
    e.flags = 1;
    e.actors[0] = 0x10000;
    for (bool older : {false, true}) {
        fixtures::EventSpec spec = OneCell(e);
        spec.cutSet.older = older;
        Loaded l(spec);
        EXPECT_EQ(l.Set().IsOlderLayout(), older);
        const CameraEntry entry = l.Set().GetEntry(0, 0, 0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry.type, 2);
        EXPECT_EQ(entry.length, 45);
        EXPECT_EQ(entry.easeType, 3);
        EXPECT_EQ(entry.easeParam, 12);
        EXPECT_EQ(entry.blendType, 2);
        EXPECT_EQ(entry.blendLength, 20);
        EXPECT_EQ(entry.bone, older ? 0 : 7);
        EXPECT_EQ(entry.flags, older ? 0 : 1);
        EXPECT_EQ(entry.actors[0], older ? 0 : 0x10000);
        EXPECT_EQ(l.Set().GetLength(0, 0), 45.0f);
        l.Set().SetCaptured(Captured());
        EventCameraState s;
        l.Set().Sample(&s, 0, 0, 0, 0.0f);
        // The older layout reads the flags as 0, so the entry's own eye (1, 2, 3) is used; in the
        // newer one bit 0 replaces it with the captured eye.
        EXPECT_EQ(s.eye, older ? D3DXVECTOR4(1, 2, 3, 1) : Captured().eye) << "older entries keep no eye";
    }
}

TEST(CameraCutSet, ARoomCameraOfTheCurrentRoomOrTheLiveCamera)
{
    fixtures::EventCameraEntry e;
    e.type = 1;
    e.words = {0, 1};
    // The event is loaded before any room data is attached, and the same cut set answers
    // differently afterwards. The room camera is therefore looked up at the time of the call and
    // not when the event is read.
    Loaded l(OneCell(e));
    EventCameraState s;
    EXPECT_EQ(l.Set().GetLength(0, 0), 60.0f) << "no such camera: 60 frames";
    l.Set().Sample(&s, 0, 0, 0, 0.0f);
    EXPECT_EQ(s.eye.x, CameraManager::MainCamera().View().GetEye().x) << "no such camera: the live camera";

    std::vector<fixtures::CmsTable> tables(17);
    tables[16] = {Bytes{'c', 'a', 'm', 0}, fixtures::CmsKeyList({{1, 2, 3, 4, 5, 6, 0, 0.7f}, {3, 2, 3, 4, 5, 6, 0, 0.7f}})};
    const Bytes cms = fixtures::BuildCms(tables);
    const int room = SceneManager::GetCurrentRoom();
    // The store is shared by the whole process. It is emptied before the attach and again at the
    // end, so no other test finds this room's cameras.
    CameraSetStore::Reset();
    ASSERT_EQ(CameraSetStore::Attach(room, cms.data(), cms.size()), 1);
    EXPECT_EQ(l.Set().GetLength(0, 0), 2.0f) << "its key count";
    // Frame 0.5 lies midway between the two keys, whose eye x is 1 and 3, hence 2. The field of
    // view is 0.7 in both and stays so.
    l.Set().Sample(&s, 0, 0, 0, 0.5f);
    EXPECT_FLOAT_EQ(s.eye.x, 2.0f);
    EXPECT_FLOAT_EQ(s.fov, 0.7f);
    CameraSetStore::Reset();
}

TEST(CameraCutSet, RecordChecksOfNumberedAndSoftEvents)
{
    Loaded l(SampleSpec());
    std::uint8_t bytes[32] = {};
    // The record is a view on the array, so each call of the helper below changes what it reads
    // without building a new one.
    const EventRecord r(bytes);
    const auto at = [&](int lane, int cut, int take, int frame) {
        EventLayout::StoreS32(bytes + EventLayout::kActorNumber, lane);
        EventLayout::StoreS32(bytes + EventLayout::kCut, cut);
        EventLayout::StoreS32(bytes + EventLayout::kTake, take);
        EventLayout::StoreS32(bytes + EventLayout::kFrame, frame);
    };
    // Frame 39 is the last of the 40 in lane 1's cut 1, and 40 is the first refused. The soft
    // check ignores the record's lane and measures against lane 0, where frame 39 is already past
    // the end.
    at(1, 1, 0, 39);
    EXPECT_EQ(l.Set().IsRecordValid(r), 1);
    EXPECT_EQ(l.Set().IsSoftRecordValid(r), 0) << "lane 0's cut 1 is 30 frames";
    at(1, 1, 0, 40);
    EXPECT_EQ(l.Set().IsRecordValid(r), 0);
    at(1, 2, 1, 0);
    EXPECT_EQ(l.Set().IsRecordValid(r), 1) << "the second take of lane 1";
    EXPECT_EQ(l.Set().IsSoftRecordValid(r), 0) << "lane 0 has one take";
    // Lane -1 matches no lane, so the ordinary check fails, while the soft check does not need the
    // number and accepts the record.
    at(-1, 0, 0, 0);
    EXPECT_EQ(l.Set().IsRecordValid(r), 0);
    EXPECT_EQ(l.Set().IsSoftRecordValid(r), 1);
}

TEST(EaseCurves, LinearSineAndPowerForms)
{
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_FLOAT_EQ(EaseIn(t, 0.0f), t);
        EXPECT_FLOAT_EQ(EaseOut(t, 0.0f), t);
        // Parameter 10 is the plain sine form: 1 + cos(x + pi) equals 1 - cos(x), so t = 0.5 gives
        // about 0.293. Parameter 0 is a straight line, and 255 raises the same sine form to the
        // 11th power.
        EXPECT_NEAR(EaseIn(t, 10.0f), 1.0f + std::cos(t * kPi / 2 + kPi), 1e-6f);
        EXPECT_NEAR(EaseOut(t, 10.0f), std::sin(t * kPi / 2), 1e-6f);
        EXPECT_NEAR(EaseIn(t, 255.0f), std::pow(1.0f + std::cos(t * kPi / 2 + kPi), 11.0f), 1e-5f) << t;
        EXPECT_EQ(Ease(t, 0, 8.0f), t);
        // An unknown ease type falls back to the straight line, as type 0 does.
        EXPECT_EQ(Ease(t, 7, 8.0f), t);
        EXPECT_EQ(Ease(t, 1, 8.0f), EaseIn(t, 8.0f));
    }
    EXPECT_EQ(EaseInOut(0.5f, 3.0f), 0.5f);
    // Each half of the range is a full curve at half height: 0.25 reads the ease-in at 0.5 and
    // gives about 0.146, and 0.75 reads the ease-out at 0.5 and gives about 0.854.
    EXPECT_FLOAT_EQ(EaseInOut(0.25f, 10.0f), 0.5f * EaseIn(0.5f, 10.0f));
    EXPECT_FLOAT_EQ(EaseInOut(0.75f, 10.0f), 0.5f + 0.5f * EaseOut(0.5f, 10.0f));
    EXPECT_LT(EaseOut(1.5f, 8.0f), EaseOut(1.0f, 8.0f)) << "no clamp: past 1 the curve turns back";
}

EventCameraState View(D3DXVECTOR3 eye, D3DXVECTOR3 target, float roll = 0.0f, float fov = 1.0f)
{
    EventCameraState s;
    s.eye = D3DXVECTOR4(eye, 1.0f);
    s.target = D3DXVECTOR4(target, 1.0f);
    s.roll = roll;
    s.fov = fov;
    return s;
}

TEST(CameraMix, PlainMixTakesTheShortWayRound)
{
    const EventCameraState a = View({0, 0, 0}, {0, 0, 1}, 3.0f, 1.0f);
    EventCameraState b = View({10, 0, 0}, {10, 0, 1}, -3.0f, 2.0f);
    b.flags = EventCameraState::kScale1;
    b.scale[0] = 0.5f;
    EventCameraState s;
    // Rolls of 3 and -3 are 6 apart directly but only about 0.283 apart through pi. Half of that
    // added to 3 gives about 3.142; a plain average would give 0 and turn the picture upside down.
    // The sign is left open, as pi and -pi are the same angle.
    MixCameraState(&s, a, b, 0.5f);
    EXPECT_EQ(s.eye, D3DXVECTOR4(5, 0, 0, 1));
    EXPECT_FLOAT_EQ(s.fov, 1.5f);
    EXPECT_NEAR(std::fabs(s.roll), kPi, 1e-5f) << "between 3 and -3 through pi";
    // Flags are not mixed; they come from the state being blended to.
    EXPECT_EQ(s.flags, b.flags);
    MixCameraState(&s, a, b, 1.0f);
    EXPECT_EQ(s.eye, b.eye);
}

TEST(CameraMix, PivotMixesSwingTheViewAndFallBackWhenNearlyParallel)
{
    const D3DXVECTOR3 up(0, 1, 0);
    // Looking along +z, then along +x: the swing turns the view through 45
    // degrees at the middle, its length kept.
    const EventCameraState a = View({0, 0, 0}, {0, 1, 2});
    const EventCameraState b = View({4, 0, 0}, {6, 1, 0});
    EventCameraState s;
    // The eye is mixed in a straight line to (2, 0, 0) and the target follows from the swung view.
    // Across the axis the two views are (0, 2) and (2, 0) in x and z, so the middle is about
    // (1.41, 1.41) with length 2, where a plain mix would shrink it to 1.41.
    PivotMixEye(&s, a, b, up, 0.5f);
    EXPECT_EQ(s.eye, D3DXVECTOR4(2, 0, 0, 1));
    const D3DXVECTOR3 d(s.target.x - s.eye.x, s.target.y - s.eye.y, s.target.z - s.eye.z);
    EXPECT_NEAR(d.y, 1.0f, 1e-5f) << "the part along the axis is blended";
    EXPECT_NEAR(d.x, d.z, 1e-5f);
    EXPECT_NEAR(std::hypot(d.x, d.z), 2.0f, 1e-5f);
    // The counterpart mixes the targets in a straight line, (0, 1, 2) and (6, 1, 0) to (3, 1, 1),
    // and leaves the eye to the swing.
    PivotMixTarget(&s, a, b, up, 0.5f);
    EXPECT_NEAR(s.target.x, 3.0f, 1e-5f);
    EXPECT_NEAR(s.target.z, 1.0f, 1e-5f);

    // Within 5 degrees: the plain mix.
    const EventCameraState near = View({4, 0, 0}, {4.1f, 1, 2});
    EventCameraState plain;
    MixCameraState(&plain, a, near, 0.3f);
    for (auto mix : {PivotMixEye, PivotMixTarget}) {
        mix(&s, a, near, up, 0.3f);
        ExpectState(s, plain, "nearly parallel");
    }
    // Straight up the axis there is nothing to swing.
    const EventCameraState upward = View({0, 0, 0}, {0, 5, 0});
    MixCameraState(&plain, upward, b, 0.5f);
    PivotMixEye(&s, upward, b, up, 0.5f);
    ExpectState(s, plain, "no part across the axis");

    D3DXVECTOR3 r;
    // Also about 2.9 degrees apart: the false return tells the caller that no swing was made.
    EXPECT_FALSE(SwingVector(&r, {1, 0, 0}, {1, 0, 0.05f}, up, 0.5f));
    // Opposite vectors have a zero cross product, and the axis passed in is zero too, so neither
    // gives an axis to turn about. Half of the 180 degrees ends on +z or -z, and either side is
    // accepted.
    ASSERT_TRUE(SwingVector(&r, {1, 0, 0}, {-1, 0, 0}, D3DXVECTOR3(0, 0, 0), 0.5f));
    EXPECT_NEAR(r.x, 0.0f, 1e-5f) << "opposite directions turn about the vertical";
    EXPECT_NEAR(std::fabs(r.z), 1.0f, 1e-5f);
}

TEST(CameraCutSet, TheOrbitShotEasesOverASecondAndSwingsBackAfter)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXVECTOR3 point(0, 0, 5), centre(0, 0, 0);
    EventCameraState start, second, later;
    // The three samples share the same point and centre, so only the frame sets them apart: the
    // start, the end of the ease at 60, and half a second beyond it.
    CameraCutSet::SampleOrbitShot(&start, point, identity, centre, 0.0f);
    CameraCutSet::SampleOrbitShot(&second, point, identity, centre, 60.0f);
    CameraCutSet::SampleOrbitShot(&later, point, identity, centre, 90.0f);
    EXPECT_NEAR(start.eye.x, -0.59f, 1e-5f);
    EXPECT_NEAR(start.eye.z, 1.9f, 1e-5f);
    EXPECT_NEAR(second.target.z, 0.2f, 1e-5f) << "view B after one second";
    EXPECT_FLOAT_EQ(start.fov, 0.35f);
    const auto gap = [&](const EventCameraState& s) {
        return std::hypot(s.target.x - start.target.x, s.target.z - start.target.z, s.target.y - start.target.y);
    };
    // The target is farther from its start at frame 60 than at 90, so the movement reverses and
    // does not hold at its end.
    EXPECT_GT(gap(second), gap(later));
    EXPECT_GT(gap(later), 0.0f) << "past 60 frames the shot swings back toward A";

    // Turned toward the point: behind the player on the other side.
    CameraCutSet::SampleOrbitShot(&second, D3DXVECTOR3(0, 0, -5), identity, centre, 0.0f);
    EXPECT_NEAR(second.eye.x, 0.59f, 1e-5f);
    EXPECT_NEAR(second.eye.z, -1.9f, 1e-5f);
    // Yaw is 0 toward +z, so a point on +x is a quarter turn.
    EXPECT_NEAR(CameraCutSet::YawToPoint(D3DXVECTOR3(5, 0, 0), identity, centre), kPi / 2, 1e-6f);
    EXPECT_NEAR(start.roll, 0.0f, 1e-6f) << "upright: no roll";
}

} // namespace
