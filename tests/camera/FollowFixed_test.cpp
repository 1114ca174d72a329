// The fixed-shot and look-around sub-modes: where each shot puts the eye
// and the target, with and without the object it rides on, the ride pulled
// back onto its circle, the arena ceiling, the side view's program-wide
// intro lags and the view from the head.

#include "FollowRig.h"
#include "StubPlayerView.h"

#include "camera/RoomScriptStateWords.h"
#include "hw/math/HwGeometry.h"

#include <limits>
#include <string>

using namespace follow_test;
using Hw::Xyz;

namespace {

// Checks where the fixed shots put the eye and target by calling a handler once, or by requesting
// the mode over many frames where cuts and lags depend on time. Setup functions prepare the
// partner, ride or room state before the first frame, so the view shown at that moment can serve
// as the expected result for shots that hold still. Room words and the side view's intro counters
// are shared by the whole program, so the fixture resets them to keep one test's state out of the
// next.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

class FixedRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        // The accessor returns a reference to shared state, so assigning a fresh value resets the
        // words for whoever reads them. It is done again in TearDown for the tests that follow.
        RoomScriptStateWords() = cRoomScriptStateWords();
    }
    void TearDown() override
    {
        RoomScriptStateWords() = cRoomScriptStateWords();
        // The side view's intro plays once per program run. Without this reset, a later test of it
        // would find the slow frames already used up.
        cCamera::sideViewIntroState = cCamera::sideViewIntroFrames = 0;
        FollowRig::TearDown();
    }

public:
    // Forwards to the base method from the public section, because the setup functions below are
    // free functions and cannot reach a protected member.
    cGameObj* Thing(std::uint32_t kind, const D3DXVECTOR4& p) { return FollowRig::Thing(kind, p); }
    // The em0200 partner with its own camera record (its anchor and linked
    // object).
    cGameObj* Boss(const D3DXVECTOR4& p)
    {
        // Kept under its full type as well as returned, since Linked must write to the record,
        // which a plain cGameObj pointer does not offer.
        boss = FollowRig::Thing<cRecordedFoe>(0x20200, p);
        return boss;
    }
    cRecordedFoe* boss = nullptr;
    void At(const D3DXVECTOR4& p) { Place(p, 0.0f); }
};

// setup runs before the first frame. An eye or target whose x is NaN means the view shown before
// the handler ran; with overCentre the target is an offset from the player's centre.
struct ShotCase {
    const char* name;
    int subMode;
    void (*setup)(FixedRig&);
    D3DXVECTOR3 eye, target; // kAny: the shown view's
    bool overCentre = false;  // the target is relative to the player's centre
};

void Plain(FixedRig&) {}
void Partner(FixedRig& r) { PlayerCameraWords().partner = r.Boss(P(5, 0, 5)); }
void Linked(FixedRig& r)
{
    // Must come first: it creates the boss whose record the next line fills in.
    Partner(r);
    r.boss->record.linked = r.Thing(0x20201, P(1, 0, 0));
}
void Origin(FixedRig& r) { r.At(P(0, 0, 0)); }
void Ride(FixedRig& r) { PlayerCameraWords().rideObject = r.Thing(0x50001, P(0, 200, 0)); }
// A progress of 0 already counts as a running set piece: it selects the other viewpoint of
// sub-mode 61, while the freshly reset state gives the one in the m61_no_set_piece_at_b row.
void SetPieceStart(FixedRig&) { RoomScriptStateWords().setPieceProgress = 0.0f; }

// NaN cannot be mistaken for a real coordinate. It has to be recognised with isnan, as it compares
// unequal even to itself.
const D3DXVECTOR3 kShown(kAny, kAny, kAny);

class FixedShotTest : public FixedRig, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(FixedShotTest, TheShotPlacesTheEyeAndTheTarget)
{
    const ShotCase& c = GetParam();
    c.setup(*this);
    Frame();
    // Copied before the handler runs, so a hold shot is measured against the view it started from.
    const D3DXVECTOR4 eye = camera.View().GetEye(), target = camera.View().GetTarget();
    camera.SubModeStep = 0;
    cCamera::HandlerOf(c.subMode)(camera);
    const D3DXVECTOR3 wantEye = std::isnan(c.eye.x) ? Xyz(eye) : c.eye;
    D3DXVECTOR3 wantTarget = std::isnan(c.target.x) ? Xyz(target) : c.target;
    // Added after the marker has been resolved, and from the live centre, so the row holds however
    // high the centre lies above the player's position.
    if (c.overCentre)
        wantTarget += Xyz(player->centre);
    EXPECT_NEAR(camera.NewEye.x, wantEye.x, 2e-3f);
    EXPECT_NEAR(camera.NewEye.y, wantEye.y, 2e-3f);
    EXPECT_NEAR(camera.NewEye.z, wantEye.z, 2e-3f);
    EXPECT_NEAR(camera.NewTarget.x, wantTarget.x, 2e-3f);
    EXPECT_NEAR(camera.NewTarget.y, wantTarget.y, 2e-3f);
    EXPECT_NEAR(camera.NewTarget.z, wantTarget.z, 2e-3f);
    // The shot hands the player back with the angles of the shown view.
    EXPECT_EQ(camera.TargetObject, player);
}

// The ride rows read as offsets: with the ride at height 200, the target is 4 above it and the eye
// 8.2 above and 28 out along z. m11 and m15 expect the same view of the partner, and m12 holds
// still because its partner has no linked object.
INSTANTIATE_TEST_SUITE_P(
    Shots, FixedShotTest,
    ::testing::Values(
        ShotCase{"m7_look_back_from_origin", 7, Origin, {0, 0.427f, -8.003f}, {0, 0, 0}},
        ShotCase{"m11_no_partner_holds", 11, Plain, kShown, kShown},
        ShotCase{"m11_partner", 11, Partner, {6.8f, 5.25f, 11.86f}, {3.79f, 4.44f, 7.63f}},
        ShotCase{"m15_partner", 15, Partner, {6.8f, 5.25f, 11.86f}, {3.79f, 4.44f, 7.63f}},
        ShotCase{"m12_no_linked_holds", 12, Partner, kShown, kShown},
        ShotCase{"m6_no_ride_holds", 6, Plain, kShown, kShown},
        ShotCase{"m6_ride_centred", 6, Ride, {0, 208.2f, 28}, {0, 204, 0}},
        ShotCase{"m61_no_set_piece_at_b", 61, Plain, {-16, -7.3f, -15.4f}, {0, 1, 0}, true},
        ShotCase{"m61_set_piece_start_at_a", 61, SetPieceStart, {-5.8f, -148, -5.1f}, {0, 1, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A player object that holds the partner of its forced action itself.
struct cHoldingPlayer : cStubPlayerView {
    cGameObj* ActionPartner() const override { return held; }
    cGameObj* held = nullptr;
};

TEST_F(FixedRig, TheViewsFixedToThePartnerTakeThePartnerThePlayerHolds)
{
    Frame();
    auto* holder = FollowRig::Thing<cHoldingPlayer>(0x10000, P(0, 0, 10));
    ASSERT_NE(holder, nullptr);
    holder->held = Boss(P(5, 0, 5));
    cGameObj* const saved = gPlayer;
    // The global player is swapped as well as the camera's target object. The ASSERT comes before
    // the swap, so an early return cannot leave the wrong player installed.
    gPlayer = holder;
    for (int subMode : {11, 15}) {
        camera.TargetObject = holder;
        cCamera::HandlerOf(subMode)(camera);
        // The same numbers as in the m11_partner row, since the boss stands at the same point.
        EXPECT_NEAR(camera.NewEye.x, 6.8f, 2e-3f) << subMode;
        EXPECT_NEAR(camera.NewEye.y, 5.25f, 2e-3f) << subMode;
        EXPECT_NEAR(camera.NewEye.z, 11.86f, 2e-3f) << subMode;
        EXPECT_NEAR(camera.NewTarget.x, 3.79f, 2e-3f) << subMode;
    }
    gPlayer = saved;
}

TEST_F(FixedRig, TheRideIsPulledBackOntoItsCircleThroughItsSetter)
{
    cGameObj* ride = Thing(0x50001, P(300, 400, 3));
    PlayerCameraWords().rideObject = ride;
    Frame();
    cCamera::HandlerOf(6)(camera);
    // The view's centre stops at (280, 380), and the ride may be 20 units from it. The ride at
    // (300, 400) is 28.3 away on the diagonal, so it comes back to 14.14 on both axes, near
    // (294.14, 394.14), with z untouched.
    const float k = 20.0f / std::sqrt(2.0f);
    EXPECT_NEAR(ride->Position().x, 280 + k, 1e-3f);
    EXPECT_NEAR(ride->Position().y, 380 + k, 1e-3f);
    EXPECT_FLOAT_EQ(ride->Position().z, 3.0f);
    // Shows that the move went through the object's position setter and was not written straight
    // into its position.
    EXPECT_EQ(ride->positionSet, 1);
    // The target follows the limited centre and not the ride: 280 across and 4 above 380.
    EXPECT_NEAR(camera.NewTarget.x, 280, 1e-3f);
    EXPECT_NEAR(camera.NewTarget.y, 384, 1e-3f);
    EXPECT_NEAR(camera.NewEye.z, 28, 1e-3f);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(75.0f));
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagUp], 4.0f);
    // Within the circle it stays where it is.
    ride->SetPosRot(P(0, 200, 0), ride->Angles(), 1);
    cCamera::HandlerOf(6)(camera);
    EXPECT_FLOAT_EQ(ride->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(ride->Position().y, 200.0f);
}

TEST_F(FixedRig, TheCarriedEyeKeepsItsPlaceToTheAnchorAsTheLinkedObjectMoves)
{
    Linked(*this);
    Frame();
    const D3DXVECTOR4 eye = camera.View().GetEye();
    cCamera::HandlerOf(12)(camera);
    // The linked object stands 1 unit along x, and the eye is carried by that same unit while its
    // other coordinates stay. The zero lags below make the view follow at once instead of trailing
    // behind.
    EXPECT_NEAR(camera.NewEye.x, eye.x + 1.0f, 1e-4f);
    EXPECT_NEAR(camera.NewEye.y, eye.y, 1e-4f);
    EXPECT_NEAR(camera.NewEye.z, eye.z, 1e-4f);
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 0.0f) << lag;
}

TEST_F(FixedRig, TheLookBackSlowsWhileTheRoomAsks)
{
    Frame();
    cCamera::HandlerOf(7)(camera);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeY], 15.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetXZ], 10.0f);
    // This bit is the room's request to slow down. It raises the four eye and target lags to 80,
    // where the call before it gave 15 and 10 to the two that are checked.
    RoomScriptStateWords().words[1] = 0x40000000;
    cCamera::HandlerOf(7)(camera);
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 80.0f) << lag;
}

struct ArenaCase {
    const char* name;
    float height;
    bool capped; // at the ceiling 304
};

class ArenaTest : public FixedRig, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaTest, TheEyeStaysBelowTheCeilingAcrossTheCentre)
{
    const ArenaCase& c = GetParam();
    // The player 10 units on +x of the centre: the eye swings to the -x side.
    At(P(-347.7f, c.height, -165.84f));
    Frame();
    const int cuts = PlayerCameraWords().cameraCuts;
    camera.RequestMode(60);
    Frame();
    // Entering the mode counts as one cut with a lag of 0. After 240 more frames the count must be
    // unchanged and the lag 6, so the cut belongs to the entry alone.
    EXPECT_EQ(PlayerCameraWords().cameraCuts, cuts + 1);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], 0.0f);
    for (int frame = 0; frame < 240; ++frame) {
        camera.RequestMode(60);
        Frame();
    }
    EXPECT_EQ(PlayerCameraWords().cameraCuts, cuts + 1);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], 6.0f);
    // The eye wants to be 13 above the player's centre, so the ceiling of 304 takes effect once
    // the centre passes 291.
    EXPECT_FLOAT_EQ(camera.NewEye.y, c.capped ? 304.0f : player->centre.y + 13.0f);
    EXPECT_NEAR(camera.NewEye.x, -357.7f - 5.0f, 0.05f);
    EXPECT_NEAR(camera.NewEye.z, -165.84f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ArenaTest,
                         ::testing::Values(ArenaCase{"low", 100, false}, ArenaCase{"above_291", 292, true},
                                           ArenaCase{"high", 295, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FixedRig, TheSideViewIntroIsSlowForItsFirst61FramesEver)
{
    Frame();
    for (int frame = 1; frame <= 62; ++frame) {
        camera.RequestMode(63);
        Frame();
        // Frames 1 to 61 use a lag of 60, and frame 62 is the first with 16.
        EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], frame <= 61 ? 60.0f : 16.0f) << frame;
    }
    // Leaving the mode and coming back must not replay the intro, so the lag is 16 from the first
    // frame of the second visit.
    camera.RequestMode(0);
    Frame();
    camera.RequestMode(63);
    Frame();
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagUp], 16.0f);
    // Without a target the player is framed alone, 7 units off.
    EXPECT_NEAR(Distance(camera.NewEye, camera.NewTarget), 7.0f, 1e-4f);
}

TEST_F(FixedRig, TheLookAroundTargetStaysTwoUnitsAheadOfTheEye)
{
    Place(P(0, 0, 10), Deg(30.0f));
    Frame();
    // Given a value other than 0 so that the check below proves the handler clears it.
    camera.manualPitchOffset = 0.5f;
    camera.lookAroundSecond = 0;
    cCamera::HandlerOf(70)(camera);
    EXPECT_FLOAT_EQ(camera.manualPitchOffset, 0.0f);
    const D3DXVECTOR4 d = camera.NewTarget - camera.NewEye;
    EXPECT_NEAR(Distance(camera.NewEye, camera.NewTarget), 2.0f, 1e-5f);
    // At a heading of 30 degrees the two units split into 1 along x and about 1.73 along z.
    EXPECT_NEAR(d.x, 2.0f * std::sin(Deg(30.0f)), 1e-4f);
    EXPECT_NEAR(d.z, 2.0f * std::cos(Deg(30.0f)), 1e-4f);
    EXPECT_NEAR(camera.NewEye.y, 1.6f, 1e-4f);
    // The yaw gives the side the camera looks from, half a turn from the heading: 30 - 180 = -150
    // degrees.
    EXPECT_NEAR(camera.TargetYaw, Deg(30.0f) - kPi, 1e-5f);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(50.0f));
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagFovy], 10.0f);
}

} // namespace
