/*
 * Tests the camera tracks: volumes loaded per room that take over the camera while the player
 * stands inside them. A test builds a room's records in memory, loads them, places the player and
 * runs an update; the set then picks a track, applies its view and starts a blend on the camera.
 * Rail tracks also fetch a path and camera keys through lookup functions, which here answer from
 * one global rail. The set is static, so the fixture resets it on both sides of each test. Later
 * tests swap in a real player object, run whole follow frames and attach a track to a moving
 * object.
 */
#include "FollowRig.h"

#include "camera/CameraTrackSet.h"
#include "fixtures/CamWriter.h"
#include "fixtures/CutWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/debug/HwDebug.h"
#include "player/pl0000.h"
#include "camera/RoomCameraPathTable.h"

namespace {

using namespace follow_test;
using fixtures::Bytes;
using fixtures::CutRecordSpec;

constexpr std::uint32_t kWorld = CameraTrackLayout::WorldAxes;

// A rail through (0, 0, 0), (10, 0, 0), (20, 0, 0) and three keys whose
// eye x is the key index.
struct cRail {
    // The motion file is made from these bytes, so they are kept beside the path and live as long
    // as it does.
    Bytes motion;
    RoomCameraPath path;
    Bytes keys = fixtures::BuildCam(fixtures::SampleCamKeys(3));
    // One point gives a path without a single segment, which the tests use as an unusable rail.
    explicit cRail(int points = 3)
    {
        fixtures::MotSpec spec;
        spec.frameCount = std::uint16_t(points);
        std::vector<float> xs, zeros(std::size_t(points), 0.0f);
        for (int i = 0; i < points; ++i)
            xs.push_back(10.0f * float(i));
        // Curves 0, 1 and 2 hold x, y and z. Only x varies, by 10 per point, so a position along
        // the rail can be read straight from x.
        spec.curves.push_back(fixtures::MotFloatCurve(1, 0, xs));
        spec.curves.push_back(fixtures::MotFloatCurve(1, 1, zeros));
        spec.curves.push_back(fixtures::MotFloatCurve(1, 2, zeros));
        motion = fixtures::WriteMot(spec);
        path.motion = MotFile::Make(motion.data(), motion.size());
        path.room = 1;
    }
};
// The lookups are plain functions with no context argument, so the rail reaches them through this
// pointer. It owns nothing: the rail is a local of the running test, and it must be set before the
// room is loaded.
cRail* gRail = nullptr;

// Answers for id 0 only. The size is written on a miss too, so null always comes with 0.
const std::uint8_t* RailKeys(int, int id, std::size_t* size)
{
    *size = id == 0 && gRail ? gRail->keys.size() : 0;
    return id == 0 && gRail ? gRail->keys.data() : nullptr;
}
const RoomCameraPath* RailPath(int, int id) { return id == 0 && gRail ? &gRail->path : nullptr; }

// Makes a sphere volume whose view looks at its centre from 3 above and 8 back along z: a centre
// of (0, 0, 30) puts the eye at (0, 3, 22). Keys should not be 0, which CurrentKey returns for no
// track.
CutRecordSpec Track(std::uint16_t key, std::uint16_t kind, std::uint16_t priority, const D3DXVECTOR3& centre,
                    float radius = 5.0f)
{
    CutRecordSpec r;
    r.key = key;
    r.kind = kind;
    r.priority = priority;
    r.volume = fixtures::TriggerSphere(centre, radius);
    r.target = D3DXVECTOR4(centre.x, centre.y, centre.z, 1.0f);
    r.eye = D3DXVECTOR4(centre.x, centre.y + 3.0f, centre.z - 8.0f, 1.0f);
    r.flags = kWorld;
    return r;
}

class CameraTrackSetTest : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        CameraTrackSet::Init();
    }
    void TearDown() override
    {
        // Resets the set before the lookups and the rail pointer go, and before the rig that the
        // set reads its player and camera from.
        CameraTrackSet::Init();
        CameraTrackSet::SetLookups(nullptr, nullptr);
        gRail = nullptr;
        FollowRig::TearDown();
    }
    void Load(int room, const std::vector<CutRecordSpec>& records, float version = 2.1f)
    {
        // The buffer is kept until the fixture ends because the set goes on using it: enabling or
        // disabling a track writes into these very bytes.
        members_.push_back(fixtures::BuildCut(records, version));
        CameraTrackSet::LoadRoomTracks(room, members_.back().data(), members_.back().size());
    }
    // One camera step with the player at p; the blend frames it started
    // (-1: none).
    float Step(const D3DXVECTOR4& p)
    {
        Place(p, 0.0f);
        // -1 is a marker that no blend in these tests uses, so finding it unchanged after the
        // update means that none was started.
        camera.BlendFrames = -1.0f;
        CameraTrackSet::Update();
        return camera.BlendFrames;
    }
    void ExpectEye(const D3DXVECTOR4& e)
    {
        EXPECT_NEAR(camera.View().GetEye().x, e.x, 1e-4f);
        EXPECT_NEAR(camera.View().GetEye().y, e.y, 1e-4f);
        EXPECT_NEAR(camera.View().GetEye().z, e.z, 1e-4f);
    }
    // A rail track (key 1) over the rail's points and keys, which the
    // lookups then answer.
    static CutRecordSpec RailTrack(cRail& rail)
    {
        // The rail and the lookups are set here, ahead of the Load that resolves ids 0 and 0. The
        // radius of 500 keeps the player inside for every position on the 20-unit rail, so only
        // the rail decides the view.
        gRail = &rail;
        CameraTrackSet::SetLookups(RailKeys, RailPath);
        CutRecordSpec r = Track(1, CameraTrackKind::Rail, 0, D3DXVECTOR3(0, 0, 0), 500.0f);
        r.keyListId = 0, r.railId = 0;
        return r;
    }
    int CurrentKey() const
    {
        const CameraTrack* t = CameraTrackSet::Current();
        return t != nullptr ? t->GetKey() : 0;
    }
    std::vector<Bytes> members_;
};

struct PriorityCase {
    const char* name;
    int priorityA, priorityB;
    bool twoRooms;
    int winner;
};

class TrackPriorityTest : public CameraTrackSetTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(TrackPriorityTest, HighestPriorityThenFirstMet)
{
    const PriorityCase& c = GetParam();
    // The spheres of radius 5 around x = 0 and x = 2 overlap, and the player at x = 1 is inside
    // both, so priority alone decides.
    const CutRecordSpec a = Track(1, CameraTrackKind::FixedView, std::uint16_t(c.priorityA), D3DXVECTOR3(0, 0, 0));
    const CutRecordSpec b = Track(2, CameraTrackKind::FixedView, std::uint16_t(c.priorityB), D3DXVECTOR3(2, 0, 0));
    if (c.twoRooms) {
        // Loading order fixes the slots: room 0x100 takes the earlier one, which is what wins the
        // tie.
        Load(0x100, {a});
        Load(0x101, {b});
    } else {
        Load(0x100, {a, b});
    }
    Step(P(1, 0, 0));
    EXPECT_EQ(CurrentKey(), c.winner);
    EXPECT_EQ(CameraTrackSet::EventBits(), CameraTrackSet::kEventInside | CameraTrackSet::kEventNewGroup);
    EXPECT_EQ(CameraTrackSet::IsApplied(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackPriorityTest,
                         ::testing::Values(PriorityCase{"FiveOverThree", 3, 5, false, 2},
                                           PriorityCase{"ThreeUnderFive", 5, 3, false, 1},
                                           PriorityCase{"TieKeepsEarlierRecord", 4, 4, false, 1},
                                           PriorityCase{"TieKeepsEarlierSlot", 4, 4, true, 1}),
                         [](const ::testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTrackSetTest, FixedViewShowsItsPointsAndKindFiveAppliesNothing)
{
    CutRecordSpec fixed = Track(1, CameraTrackKind::FixedView, 0, D3DXVECTOR3(0, 0, 0));
    // Kind 5 has the higher priority and a blend-in of 12, yet selecting it must neither start
    // that blend nor move the eye.
    CutRecordSpec five = Track(2, 5, 9, D3DXVECTOR3(20, 0, 0));
    five.blendIn = 12.0f;
    Load(0x100, {fixed, five});
    Step(P(1, 0, 0));
    ExpectEye(P(0, 3, -8));
    Place(P(21, 0, 0), 0.0f);
    const D3DXVECTOR4 before = camera.View().GetEye();
    EXPECT_EQ(Step(P(21, 0, 0)), -1.0f);
    EXPECT_EQ(CurrentKey(), 2);
    EXPECT_EQ(CameraTrackSet::IsApplied(), 0);
    EXPECT_EQ(camera.View().GetEye().x, before.x);
}

// The track callback is a plain function without arguments, so it can only count through a global.
// A test must zero it first.
int gEntered = 0;
void CountEntry() { ++gEntered; }

TEST_F(CameraTrackSetTest, AVolumeWithoutABlendStillCallsBackWhileCurrent)
{
    // An inert volume and a kind-5 one: no blend, but the enter callback.
    Load(0x100, {Track(1, CameraTrackKind::Inert, 0, D3DXVECTOR3(0, 0, 0)), Track(2, 5, 0, D3DXVECTOR3(20, 0, 0))});
    for (int key : {1, 2})
        CameraTrackSet::SetTrackCallback(CountEntry, key, 0x100);
    gEntered = 0;
    // The callback runs on every update while the track is current, not just on entry: two steps
    // in volume 1 make 2 calls, and one in volume 2 makes 3.
    EXPECT_EQ(Step(P(1, 0, 0)), -1.0f);
    EXPECT_EQ(Step(P(1, 0, 0)), -1.0f);
    EXPECT_EQ(gEntered, 2);
    EXPECT_EQ(Step(P(21, 0, 0)), -1.0f);
    EXPECT_EQ(gEntered, 3);
    Step(P(40, 0, 0)); // leaving calls nothing
    EXPECT_EQ(gEntered, 3);
}

TEST_F(CameraTrackSetTest, BlendsBetweenVolumesAndOut)
{
    CutRecordSpec a = Track(1, CameraTrackKind::FixedView, 0, D3DXVECTOR3(0, 0, 0));
    // Volume b covers x from 3 to 13 and a covers -5 to 5, so x = 12 is in b alone and x = 40 is
    // in neither.
    CutRecordSpec b = Track(2, CameraTrackKind::FixedView, 0, D3DXVECTOR3(8, 0, 0));
    a.blendIn = 11.0f, a.blendOut = 7.0f;
    b.blendIn = 13.0f, b.blendOut = 17.0f;
    b.group = 1;
    Load(0x100, {a, b});
    EXPECT_EQ(Step(P(0, 0, 0)), 11.0f);
    // Straight into the next volume: its blend-in, no blend-out of the first.
    EXPECT_EQ(Step(P(12, 0, 0)), 13.0f);
    EXPECT_EQ(CameraTrackSet::EventBits() & CameraTrackSet::kEventLeft, 0u);
    EXPECT_EQ(Step(P(40, 0, 0)), 17.0f);
    EXPECT_EQ(CameraTrackSet::EventBits(), CameraTrackSet::kEventLeft);
    EXPECT_EQ(CameraTrackSet::Previous(), nullptr);
    // The blend-out belongs to the step that leaves; staying outside starts nothing more.
    EXPECT_EQ(Step(P(41, 0, 0)), -1.0f);
}

TEST_F(CameraTrackSetTest, KeepPreviousHoldsTheFixedView)
{
    CutRecordSpec fixed = Track(1, CameraTrackKind::FixedView, 0, D3DXVECTOR3(0, 0, 0));
    fixed.blendIn = 11.0f, fixed.blendOut = 7.0f;
    // Covers x from 3 to 13, so at x = 10 the player has left the fixed volume. The blends of 99
    // and 98 must never show: while the fixed track is held, its own 11 and 7 are used.
    CutRecordSpec keep = Track(2, CameraTrackKind::KeepPrevious, 1, D3DXVECTOR3(8, 0, 0));
    keep.blendIn = 99.0f, keep.blendOut = 98.0f;
    Load(0x100, {fixed, keep});
    // The fixed track has to be current first, or there would be no view for the next volume to
    // keep.
    Step(P(0, 0, 0));
    EXPECT_EQ(Step(P(10, 0, 0)), 11.0f);
    EXPECT_EQ(CurrentKey(), 2);
    ASSERT_NE(CameraTrackSet::Held(), nullptr);
    EXPECT_EQ(CameraTrackSet::Held()->GetKey(), 1);
    ExpectEye(P(0, 3, -8));
    EXPECT_EQ(CameraTrackSet::IsApplied(), 1);
    EXPECT_EQ(Step(P(40, 0, 0)), 7.0f);
    EXPECT_EQ(CameraTrackSet::Held(), nullptr);
}

TEST_F(CameraTrackSetTest, FollowSettingsBlendOnlyFromVersionTwoPointOne)
{
    // Versions from 2.0 load and apply the follow settings, but the blend-in of 9 counts only from
    // 2.1. Version 1.9 is refused as a whole and leaves the room with no tracks.
    for (float version : {2.0f, 2.05f, 2.1f, 1.9f}) {
        CameraTrackSet::Init();
        CutRecordSpec follow = Track(1, CameraTrackKind::FollowSettings, 0, D3DXVECTOR3(0, 0, 0));
        follow.blendIn = 9.0f;
        follow.flags |= CameraTrackLayout::TurnToPoint;
        follow.target = D3DXVECTOR4(4, 5, 6, 1);
        Load(0x100, {follow}, version);
        // Cleared on each pass, so a 1 afterwards comes from this version's update and not from
        // the one before.
        camera.turnToPoint = 0;
        const float blend = Step(P(0, 0, 0));
        SCOPED_TRACE(version);
        if (version < 2.0f) {
            EXPECT_EQ(CameraTrackSet::CountTracks(0x100), 0);
            EXPECT_EQ(CurrentKey(), 0);
            continue;
        }
        EXPECT_EQ(blend, version >= 2.1f ? 9.0f : -1.0f);
        EXPECT_EQ(camera.turnToPoint, 1);
        EXPECT_FLOAT_EQ(camera.turnRate, kDegree);
        EXPECT_EQ(camera.turnPoint.z, 6.0f);
        // The turn point only for follow settings that turn.
        EXPECT_EQ(GetCameraTrackTurnPoint(1)->y, 0.0f); // not the current room
    }
}

TEST_F(CameraTrackSetTest, ScriptCutSurvivesAnEarlierEvaluate)
{
    Load(0x100, {Track(1, CameraTrackKind::FixedView, 0, D3DXVECTOR3(0, 0, 0))});
    // The eye comes first, then the point looked at; both lie far from track 1's view, so the eye
    // position shows which of the two is in use.
    SetCameraScriptCut(P(50, 1, 2), P(50, 0, 10), kWorld, 0.0f, 0.0f);
    D3DXVECTOR4 out;
    // Evaluate is given a position inside track 1 and hands it back in out. It must not use up the
    // waiting script cut, which belongs to the next Update.
    CameraTrackSet::Evaluate(&out, P(1, 0, 0));
    EXPECT_EQ(out.x, 1.0f);
    Step(P(1, 0, 0));
    ExpectEye(P(50, 1, 2));
    // Used for one selection only.
    Step(P(1, 0, 0));
    EXPECT_EQ(CurrentKey(), 1);
    ExpectEye(P(0, 3, -8));
}

TEST_F(CameraTrackSetTest, EnableDisableWriteTheMemberAndMissesDoNothing)
{
    Load(0x100, fixtures::SampleCutRecords());
    std::uint8_t* record = CameraTrackSet::DisableTrack(1, 0x100);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, members_[0].data() + fixtures::kCutHeaderSize);
    // Disabling sets the top bit of byte 11 in the first record of the loaded buffer itself, and
    // not in a private copy.
    EXPECT_NE(members_[0][fixtures::kCutHeaderSize + 11] & 0x80, 0);
    Step(P(0, 0, 0));
    EXPECT_EQ(CurrentKey(), 0);
    EXPECT_NE(CameraTrackSet::EnableTrack(1, 0x100), nullptr);
    Step(P(0, 0, 0));
    EXPECT_EQ(CurrentKey(), 1);
    EXPECT_EQ(CameraTrackSet::DisableTrack(9, 0x100), nullptr);
    EXPECT_EQ(CameraTrackSet::DisableTrack(1, 0x555), nullptr);
    int slot = 7;
    // Records are 112 bytes apart, so key 2 starts one record after the header. The slot starts as
    // 7 to show that it is written on a hit (0) and on a miss (-1).
    EXPECT_EQ(CameraTrackSet::FindRecord(2, 0x100, &slot), members_[0].data() + fixtures::kCutHeaderSize + 112);
    EXPECT_EQ(slot, 0);
    CameraTrackSet::ReleaseRoom(0x100);
    EXPECT_EQ(CameraTrackSet::Current(), nullptr);
    EXPECT_EQ(CameraTrackSet::FindRecord(2, 0x100, &slot), nullptr);
    EXPECT_EQ(slot, -1);
}

TEST_F(CameraTrackSetTest, BadMembersAreRefused)
{
    Bytes good = fixtures::BuildCut(fixtures::SampleCutRecords());
    // Three kinds of damage: 8 bytes where the header needs 16, a second record cut off after 50
    // of its 112 bytes, and an offset in the first record that points far beyond the buffer.
    Bytes shortHeader(good.begin(), good.begin() + 8);
    Bytes cutRecords(good.begin(), good.begin() + 16 + 112 + 50); // one whole record
    Bytes farVolume = good;
    fixtures::SetLE32(farVolume, 16 + 0x0c, 0xFFFFFF00u);
    int room = 0x200;
    for (Bytes* bad : {&shortHeader, &cutRecords, &farVolume}) {
        CameraTrackSet::Init();
        CameraTrackSet::LoadRoomTracks(room, bad->data(), bad->size());
        // No result is checked in this loop; loading each buffer and stepping through both sample
        // positions without a crash is the test.
        Step(P(0, 0, 0));
        Step(P(20, 0, 0));
    }
    CameraTrackSet::Init();
    CameraTrackSet::LoadRoomTracks(room, cutRecords.data(), cutRecords.size());
    // Whole records before the cut still load: 16 + 112 bytes hold one, and the 50 left over are
    // dropped.
    EXPECT_EQ(CameraTrackSet::CountTracks(room), 1);
    // Five rooms: the fifth finds no slot.
    CameraTrackSet::Init();
    // There are four room slots. Rooms 1 to 4 take them with two tracks each, and room 5 is turned
    // away without pushing out an earlier one.
    for (int r = 1; r <= 5; ++r)
        Load(r, fixtures::SampleCutRecords());
    EXPECT_EQ(CameraTrackSet::CountTracks(5), 0);
    EXPECT_EQ(CameraTrackSet::CountTracks(4), 2);
}

struct SegmentCase {
    const char* name;
    D3DXVECTOR3 point;
    int firstSegment;
    int segment;
    float fraction;
};

class RailSegmentTest : public CameraTrackSetTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(RailSegmentTest, NearestSegmentAndFraction)
{
    const SegmentCase& c = GetParam();
    cRail rail;
    gRail = &rail;
    CameraTrackSet::SetLookups(RailKeys, RailPath);
    CutRecordSpec r = Track(1, CameraTrackKind::Rail, 0, D3DXVECTOR3(0, 0, 0), 500.0f);
    r.keyListId = 0, r.railId = 0, r.firstSegment = c.firstSegment;
    Load(0x100, {r});
    const CameraTrack* t = CameraTrackSet::FindTrack(1, 0x100);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->HasRail());
    // Segment 0 runs from x = 0 to 10 and segment 1 from 10 to 20. The fraction is how far along
    // the segment the point projects: x = 15 on segment 1 gives (15 - 10) / 10 = 0.5.
    const int a = t->NearestRailSegment(c.point);
    EXPECT_EQ(a, c.segment);
    EXPECT_NEAR(t->RailSegmentFraction(c.point, a), c.fraction, 1e-5f);
}

// The search begins at firstSegment, so x = 2 starting from 1 stays on segment 1 with its fraction
// clamped to 0. A point beyond the search range falls back to segment 0 wherever the search began:
// at height 200, x = 15 clamps to 1.0 there, while height 173 is still in range.
INSTANTIATE_TEST_SUITE_P(
    Rails, RailSegmentTest,
    ::testing::Values(SegmentCase{"OnFirst", D3DXVECTOR3(2.5f, 1, 0), 0, 0, 0.25f},
                      SegmentCase{"OnSecond", D3DXVECTOR3(15, 0, 3), 0, 1, 0.5f},
                      SegmentCase{"FirstSearchedLater", D3DXVECTOR3(2, 0, 0), 1, 1, 0.0f},
                      SegmentCase{"FarFromAllGivesZero", D3DXVECTOR3(15, 200, 0), 1, 0, 1.0f},
                      SegmentCase{"JustInsideTheRange", D3DXVECTOR3(15, 173.0f, 0), 1, 1, 0.5f}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTrackSetTest, RailKeysClampAndShortPartsAreMissing)
{
    cRail rail;
    CutRecordSpec r = RailTrack(rail);
    Load(0x100, {r});
    const CameraTrack* t = CameraTrackSet::FindTrack(1, 0x100);
    ASSERT_NE(t, nullptr);
    // The position is scaled by the number of keys, not by the last index, and then clamped: 0.5 *
    // 3 = 1.5 lies between keys 1 and 2, and 1.0 * 3 = 3 is held at key 2.
    EXPECT_FLOAT_EQ(t->KeyAt(1.0f).eye.x, 2.0f);
    EXPECT_FLOAT_EQ(t->KeyAt(0.5f).eye.x, 1.5f);
    EXPECT_FLOAT_EQ(t->KeyAt(0.0f).eye.x, 0.0f);
    // The camera shows the key at (segment + fraction) / points.
    Step(P(10, 0, 0));
    EXPECT_EQ(CameraTrackSet::IsApplied(), 1);
    // At x = 10 the player is one whole segment along, so the position is 1 / 3 of the way and 1 /
    // 3 * 3 lands on key 1, whose eye x is 1.
    EXPECT_NEAR(camera.View().GetEye().x, 1.0f, 1e-4f);

    // Variant 0 has a single point and variant 1 has no keys. Either one leaves the track without
    // a rail: it loads and can be found, but it starts no blend and applies nothing.
    for (int variant = 0; variant < 2; ++variant) {
        cRail bad(variant == 0 ? 1 : 3);
        if (variant == 1)
            bad.keys = fixtures::BuildCam({});
        gRail = &bad;
        CameraTrackSet::Init();
        Load(0x100, {r});
        EXPECT_FALSE(CameraTrackSet::FindTrack(1, 0x100)->HasRail());
        EXPECT_EQ(Step(P(10, 0, 0)), -1.0f);
        EXPECT_EQ(CameraTrackSet::IsApplied(), 0);
    }
}

TEST_F(CameraTrackSetTest, CameraStickTakesARailBack)
{
    cRail rail;
    CutRecordSpec r = RailTrack(rail);
    r.blendIn = 5.0f;
    Load(0x100, {r});
    // The stick is already pushed on the first step, so the take-over blend replaces the rail's
    // own blend-in of 5.
    gPadCombined.rightX = 1000.0f;
    EXPECT_EQ(Step(P(5, 0, 0)), CameraTrackSet::kStickTakeBlend);
    EXPECT_EQ(CameraTrackSet::IsStickHeld(), 1);
    EXPECT_EQ(CameraTrackSet::IsApplied(), 0);
    EXPECT_EQ(Step(P(5, 0, 0)), -1.0f);
    // Released without moving: manual control stays.
    gPadCombined.rightX = 0.0f;
    EXPECT_EQ(Step(P(5, 0, 0)), -1.0f);
    EXPECT_EQ(CameraTrackSet::IsStickHeld(), 1);
    // Moving hands the camera back to the rail.
    gPadCombined.leftY = 1000.0f;
    // The left stick alone ends manual control; letting go of the camera stick did not.
    Step(P(5, 0, 0));
    EXPECT_EQ(CameraTrackSet::IsStickHeld(), 0);
    EXPECT_EQ(CameraTrackSet::IsApplied(), 1);
    // Camera stick while moving: held, no 30-frame blend.
    gPadCombined.rightX = 1000.0f;
    EXPECT_EQ(Step(P(5, 0, 0)), -1.0f);
    EXPECT_EQ(CameraTrackSet::IsStickHeld(), 1);
}

// A pl0000 stands in for the rig's player while the test runs: the tracks
// read its state flag and enemy-link slots.
class PlayerWordsTest : public CameraTrackSetTest {
protected:
    void SetUp() override
    {
        CameraTrackSetTest::SetUp();
        ASSERT_EQ(plHeap_.Create(8 << 20), 1);
        // Built in a heap of its own, after the rig is up, and only then made the global player.
        pl = ObjNew<pl0000>(&plHeap_);
        ASSERT_NE(pl, nullptr);
        gPlayer = pl;
    }
    void TearDown() override
    {
        // The rig's player goes back first, so the global never points at a destroyed object. Then
        // pl is destroyed, and the heap it lives in goes after it.
        gPlayer = player;
        if (pl != nullptr)
            pl->Destroy(true);
        plHeap_.Destroy();
        CameraTrackSetTest::TearDown();
    }
    // Does what Step does, but moves pl, the player the tracks now read.
    float StepAt(const D3DXVECTOR4& p)
    {
        pl->Position() = p;
        camera.BlendFrames = -1.0f;
        CameraTrackSet::Update();
        return camera.BlendFrames;
    }
    pl0000* pl = nullptr;
    Hw::cHeapSystem plHeap_;
};

TEST_F(PlayerWordsTest, TracksFlaggedForThePlayersStateFlagFollowIt)
{
    using namespace CameraTrackLayout;
    // When both bits are set the first one wins: the track is considered with the flag at 1 and
    // skipped at 0, as if only OnlyWithPlayerFlag were there.
    const struct {
        std::uint32_t flags;
        int stateFlag;
        bool considered;
    } cases[] = {
        {OnlyWithPlayerFlag, 0, false},
        {OnlyWithPlayerFlag, 1, true},
        {OnlyWithoutPlayerFlag, 0, true},
        {OnlyWithoutPlayerFlag, 1, false},
        {OnlyWithPlayerFlag | OnlyWithoutPlayerFlag, 1, true},
        {OnlyWithPlayerFlag | OnlyWithoutPlayerFlag, 0, false},
    };
    for (const auto& c : cases) {
        CameraTrackSet::Init();
        CutRecordSpec r = Track(1, CameraTrackKind::FixedView, 1, D3DXVECTOR3(0, 0, 0));
        r.flags |= c.flags;
        Load(0x100, {r});
        pl->trackStateFlag = c.stateFlag;
        StepAt(P(0, 0, 0));
        EXPECT_EQ(CurrentKey(), c.considered ? 1 : 0) << std::hex << c.flags << " flag " << c.stateFlag;
    }
}

TEST_F(PlayerWordsTest, ALiveEnemyLinkNarrowsARailFor70Frames)
{
    cRail rail;
    CutRecordSpec r = RailTrack(rail);
    r.flags |= CameraTrackLayout::kNarrowWhileHolding;
    Load(0x100, {r});
    // 20 degrees in radians. It is compared with ==, so it has to be the exact float that the rail
    // sets.
    constexpr float kNarrow = 0.34906584f;
    StepAt(P(10, 0, 0));
    // Read before any link exists, as the angle to expect again once the countdown is over.
    const float wide = camera.GetFovy();
    ASSERT_NE(wide, kNarrow);

    cGameObj* enemy = Thing(0x20000, P(5, 0, 0));
    const struct {
        const char* what;
        int slot;
        std::uint32_t flags;
        bool narrows;
    } cases[] = {
        {"slot 0", 0, 0, true},
        {"slot 1", 1, 0, true},
        {"excluded from the camera", 0, 0x20000, false},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 80; ++i)
            StepAt(P(10, 0, 0)); // any countdown runs out
        enemy->flags.store(c.flags);
        // Saved because the slot 1 case has to change it for linkPartner to count as a link.
        const std::int32_t action = pl->action;
        if (c.slot == 0) {
            pl->mAttackTarget = enemy;
        } else {
            pl->linkPartner = enemy; // read as the link only while a linked action runs
            pl->action = 282;
        }
        StepAt(P(10, 0, 0));
        EXPECT_EQ(camera.GetFovy() == kNarrow, c.narrows) << c.what;
        // Both links are dropped after one narrow frame, so what follows is the countdown alone
        // and nothing starts it again.
        pl->mAttackTarget = pl->linkPartner = nullptr;
        pl->action = action;
        if (!c.narrows)
            continue;
        // The linked step was frame 1 and these are frames 2 to 69, all narrow. Frame 70, after
        // the loop, is the first wide one.
        for (int i = 0; i < 68; ++i) {
            StepAt(P(10, 0, 0));
            ASSERT_EQ(camera.GetFovy(), kNarrow) << c.what << ", frame " << i + 2;
        }
        StepAt(P(10, 0, 0));
        EXPECT_FLOAT_EQ(camera.GetFovy(), wide) << c.what << ": the countdown ran out";
    }
    // The last case leaves the exclusion bit set on the enemy, so it is cleared before the rig is
    // taken down.
    enemy->flags.store(0);
}

} // namespace

namespace {

using follow_test::P;

// The follow frame hands the view to a fixed-view track and takes it back
// when the player leaves.
TEST_F(CameraTrackSetTest, FollowFrameCutsThereAndBack)
{
    // The volume reaches from z = 25 to 35: the player at z = 10 is outside, and at z = 30 at its
    // centre.
    Load(0x100, {Track(1, CameraTrackKind::FixedView, 0, D3DXVECTOR3(0, 0, 30))});
    Place(P(0, 0, 10), 0.0f);
    Frames(3);
    EXPECT_NE(camera.LastSubMode, cCamera::kSubModeCutFrame);
    Place(P(0, 0, 30), 0.0f);
    // Capturing starts after three frames, numbered 0 to 2, so the cut is logged as frame 3 and
    // the first follow frame after it as frame 4.
    Hw::cDebugCapture capture;
    Frame();
    EXPECT_EQ(camera.LastSubMode, cCamera::kSubModeCutFrame);
    ExpectEye(P(0, 3, 22));
    Place(P(0, 0, 10), 0.0f);
    Frames(2);
    EXPECT_NE(camera.LastSubMode, cCamera::kSubModeCutFrame);
    EXPECT_EQ(CameraTrackSet::Current(), nullptr);
    // The log names the cut with its eye, and the follow sub-mode after it.
    EXPECT_TRUE(capture.Contains("[Camera] follow frame 3: track 1 eye 0.000 3.000 22.000\n")) << capture.Text();
    EXPECT_TRUE(capture.Contains("[Camera] follow frame 4: sub-mode 0 ")) << capture.Text();
}

} // namespace

namespace {

// An attached track's volume and view ride with the object's root; a
// retired object leaves the volume empty until the track is detached.
TEST_F(CameraTrackSetTest, AttachedTrackRidesWithItsObject)
{
    Load(0x100, {Track(1, CameraTrackKind::FixedView, 0, D3DXVECTOR3(0, 0, 0))});
    cGameObj* carrier = Enemy(0x20000, P(0, 0, 0));
    ASSERT_NE(carrier, nullptr);
    CameraTrackSet::AttachTrack(1, carrier, -1, 0x100);
    carrier->Position() = P(40, 0, 0);
    // Setting the position alone does not move the root matrix that the track rides on, so the
    // matrices are rebuilt before the step.
    carrier->UpdateMatrices();
    Step(P(41, 0, 0));
    EXPECT_EQ(CurrentKey(), 1);
    ExpectEye(P(40, 3, -8));
    // The volume went with the carrier to x = 40, so the place where it was loaded no longer
    // selects the track.
    Step(P(1, 0, 0));
    EXPECT_EQ(CurrentKey(), 0);

    // Bit 0 marks the object as retired. The player stands where the track was found a moment ago,
    // but its volume is now empty.
    carrier->state.fetch_or(1u);
    Step(P(41, 0, 0));
    EXPECT_EQ(CurrentKey(), 0);
    carrier->state.fetch_and(~1u);
    CameraTrackSet::DetachTrack(1, 0x100);
    // Detached, the track is back at its loaded place although the carrier is still at x = 40: x =
    // 1 selects it and the eye is at (0, 3, -8) again.
    Step(P(1, 0, 0));
    EXPECT_EQ(CurrentKey(), 1);
    ExpectEye(P(0, 3, -8));
}

} // namespace
