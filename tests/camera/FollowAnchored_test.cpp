// The object-anchored sub-modes: the view through an object (68), the
// player framed with the second player-side object (33), a look-at bone
// with and without its point (32), and the fallbacks of each without its
// object (35 and 67 included).

#include "FollowRig.h"

#include "hw/math/HwAngle.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

// Calls the object-anchored handlers directly on a prepared camera and compares the goals they
// leave (eye, target, fovy, lags) with points worked out by hand. The fixture places the player
// and runs one frame first, so a shown view exists for the handlers that start from it. A test
// then links its object through the camera, the partner global or an enemy record, and makes a
// single handler call. The fallback tests obtain their expected target by running handler 0 on the
// same state.
const D3DXVECTOR4 kOpen = P(25, 0, 4);

// Stands in for the partner interface: the state and range queries answer 0, so a handler can
// learn nothing from it but the object. The pointer is borrowed from the test.
class PartnerObject final : public cPlayerPartner {
public:
    int IsActiveState() override { return 0; }
    int IsSecondState() override { return 0; }
    int IsWithinRange(float) override { return 0; }
    cGameObj* Object() override { return object; }
    cGameObj* object = nullptr;
};

class AnchoredRig : public FollowRig {
protected:
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
    }
    void TearDown() override
    {
        // These two point at objects made by a test, so they are cleared before the base teardown
        // and no later frame can follow them.
        camera.viewObject = nullptr;
        camera.lookAtObject = nullptr;
        FollowRig::TearDown();
    }
    // One direct call with no frame around it, so the fields read afterwards are the handler's own
    // output.
    void Run(int subMode) { cCamera::HandlerOf(subMode)(camera); }
    // What the default handler leaves from this state.
    D3DXVECTOR4 DefaultTarget()
    {
        // Handler 0 overwrites NewTarget, so the old value is put back. Nothing else is restored:
        // other fields that handler 0 writes keep their new values for the Run that follows.
        const D3DXVECTOR4 saved = camera.NewTarget;
        cCamera::HandlerOf(0)(camera);
        const D3DXVECTOR4 t = camera.NewTarget;
        camera.NewTarget = saved;
        return t;
    }
};

TEST_F(AnchoredRig, SubMode68LooksThroughTheViewObject)
{
    // At the origin the expected points read directly as offsets: the eye 1 behind along z and the
    // target 0.5 ahead, which add up to the expected distance of 1.5.
    cGameObj* o = Thing(0xb010c, P(0, 0, 0));
    ASSERT_NE(o, nullptr);
    camera.viewObject = o;
    Run(68);
    EXPECT_NEAR(Distance(camera.NewEye, P(0, 0, -1)), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(camera.NewTarget, P(0, 0, 0.5f)), 0.0f, 1e-6f);
    EXPECT_NEAR(camera.NewUp.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 1.5f);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(10.0f));
    for (int lag : {cCamera::kLagEyeXZ, cCamera::kLagEyeY, cCamera::kLagTargetXZ, cCamera::kLagTargetY,
                    cCamera::kLagUp, cCamera::kLagFovy})
        EXPECT_FLOAT_EQ(camera.FollowLag[lag], 30.0f);
}

// The partner stands apart units along +x from the player; eyeFromMix is measured in the x/z
// plane, and swing is in degrees from the bearing that leads from the partner to the player.
struct PairCase {
    const char* name;
    float apart;
    float eyeFromMix, swing; // swing 0: along the line from the mix point to the eye
};

class PairTest : public AnchoredRig, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, TheEyeFramesThePlayerAndThePartner)
{
    const PairCase& c = GetParam();
    Place(kOpen + D3DXVECTOR4(0, 1, 0, 0), 0.0f); // the mix point clear of the floor
    cGameObj* o = Thing(0x10001, player->centre + D3DXVECTOR4(c.apart, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    PartnerObject partner;
    partner.object = o;
    // The global points at a local object, so it is cleared right after the call. The ASSERT
    // stands before this line, so its early return cannot leave the pointer set.
    gPlayerPartner = &partner;
    // Read before the handler runs, because the rows with swing 0 keep the direction of this eye.
    const D3DXVECTOR4 eye = camera.View().GetEye();
    Run(33);
    gPlayerPartner = nullptr;
    // The mix point leans toward the partner: four apart, it is 2.4 from the player and 1.6 from
    // the partner.
    const D3DXVECTOR4 C = o->centre * 0.6f + player->centre * 0.4f;
    EXPECT_NEAR(Distance(camera.NewTarget, C), 0.0f, 1e-5f);
    EXPECT_NEAR(camera.NewEye.y, o->centre.y + 3.0f, 1e-5f);
    const float dx = camera.NewEye.x - C.x, dz = camera.NewEye.z - C.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c.eyeFromMix, 1e-4f);
    if (c.swing == 0.0f) {
        const float ex = eye.x - C.x, ez = eye.z - C.z;
        // A zero cross product alone would also accept an eye on the opposite side of the mix
        // point; the positive dot product below rules that out.
        EXPECT_NEAR(dx * ez - dz * ex, 0.0f, 1e-3f); // on the line to the eye
        EXPECT_GT(dx * ex + dz * ez, 0.0f);          // on the eye's side
    } else {
        // Bearings are atan2(x, z), so 0 is +z. With the partner on +x this one is -90 degrees;
        // six apart, the eye must then lie at 1.5 or 178.5 degrees. The absolute value accepts
        // either side.
        const float a1 = std::atan2(player->centre.x - o->centre.x, player->centre.z - o->centre.z);
        EXPECT_NEAR(std::fabs(WrapAngle(std::atan2(dx, dz) - a1)), Deg(c.swing), 1e-4f);
    }
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagEyeXZ], 15.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetXZ], 15.0f);
}

// From six apart on, the distances fit 3 + 0.8 * apart (7.8, 15, 27), while four apart expects 6.
// The swing grows from 91.5 degrees to 105 at fifteen and is the same at thirty.
INSTANTIATE_TEST_SUITE_P(Spreads, PairTest,
                         ::testing::Values(PairCase{"four_apart", 4.0f, 6.0f, 0.0f},
                                           PairCase{"six_apart", 6.0f, 7.8f, 90.0f + 1.5f},
                                           PairCase{"fifteen_apart", 15.0f, 15.0f, 105.0f},
                                           PairCase{"thirty_apart", 30.0f, 27.0f, 105.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown eye straight above the mix point gives no direction to keep:
// the eye goes behind the player, never onto the mix point.
TEST_F(AnchoredRig, SubMode33WithTheEyeAboveTheMixPointGoesBehindThePlayer)
{
    Place(kOpen + D3DXVECTOR4(0, 1, 0, 0), 0.0f);
    cGameObj* o = Thing(0x10001, player->centre + D3DXVECTOR4(2, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    PartnerObject partner;
    partner.object = o;
    gPlayerPartner = &partner;
    const D3DXVECTOR4 C = o->centre * 0.6f + player->centre * 0.4f;
    // Five units straight up leaves an x/z offset of zero between the eye and the mix point, so
    // normalising it would divide by zero.
    camera.View().Set(C + D3DXVECTOR4(0, 5, 0, 0), C + D3DXVECTOR4(0, 0, 1, 0), camera.View().GetUp());
    Run(33);
    gPlayerPartner = nullptr;
    EXPECT_NEAR(camera.NewEye.x, C.x, 1e-4f);
    // The player faces +z, so behind is -z, at the same 6 units as in the four_apart row.
    EXPECT_NEAR(camera.NewEye.z, C.z - 6.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(camera.NewEye.y));
}

TEST_F(AnchoredRig, SubMode32MovesOnlyTheTargetAndFovyWithoutThePoint)
{
    cGameObj* o = Thing(0x20001, P(30, 2, 8));
    ASSERT_NE(o, nullptr);
    const D3DXVECTOR4 eye = camera.View().GetEye();
    // With -1 no bone is asked for, and the target is the object's own position. The
    // look_at_no_bone row passes 3 instead, on an object without that bone.
    camera.SetLookAtObject(o, Deg(30.0f), -1);
    Run(32);
    EXPECT_NEAR(Distance(camera.NewTarget, P(30, 2, 8)), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(camera.NewEye, eye), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(camera.View().GetEye(), eye), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(30.0f));
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagTargetXZ], 8.0f);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagFovy], 30.0f);

    // With the point, the shown eye jumps there too; with the up, the up.
    camera.SetLookAtObjectPoint(o, P(20, 3, 0), Deg(30.0f), -1);
    // Despite its name, this call supplies the up direction: the vector comes out in NewUp.
    camera.SetLookAtPoint(D3DXVECTOR4(1, 0, 0, 0));
    Run(32);
    EXPECT_NEAR(Distance(camera.NewEye, P(20, 3, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(camera.View().GetEye(), P(20, 3, 0)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.NewUp.x, 1.0f);
}

TEST_F(AnchoredRig, SubMode67WithoutTheLinkedObjectTurnsAndKeepsItsPoints)
{
    player->step = 11;
    camera.TargetYaw = 0.0f; // the goal is behind the player, pi
    camera.TargetPitch = 0.0f;
    // Arbitrary marker points: if the handler placed either one, the comparisons at the end would
    // show it.
    camera.NewEye = P(1, 2, 3);
    camera.NewTarget = P(4, 5, 6);
    Run(67);
    // The goal is half a turn away, so both directions are equally short. The size of the step is
    // checked, 3 degrees in one call, and not its sign.
    EXPECT_NEAR(std::fabs(camera.TargetYaw), Deg(3.0f), 1e-5f);
    EXPECT_GT(camera.TargetPitch, 0.0f);
    EXPECT_EQ(camera.pitchSettling, 1);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 3.0f);
    EXPECT_NEAR(Distance(camera.NewEye, P(1, 2, 3)), 0.0f, 1e-6f);
    EXPECT_NEAR(Distance(camera.NewTarget, P(4, 5, 6)), 0.0f, 1e-6f);
}

// Each without its object runs the default handler.
struct MissingCase {
    const char* name;
    int subMode;
    bool objectWithoutBones; // the object is there, the bone is not
};

class MissingTest : public AnchoredRig, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTest, TheDefaultHandlerRunsInstead)
{
    const MissingCase& c = GetParam();
    cRecordedFoe* o = c.objectWithoutBones ? Thing<cRecordedFoe>(0x50180, kOpen + D3DXVECTOR4(0, 0, 6, 0)) : nullptr;
    if (c.subMode == 35) {
        camera.specialEnemy = o;
        // One foe plays both parts, the special enemy and the object its record names as ridden,
        // so sub-mode 35 gets past the missing-object case and falls back for want of the bone.
        if (o != nullptr) {
            o->record.rideObject = o;
            o->record.rideWords[0] = 1;
        }
    }
    if (c.subMode == 32 && o != nullptr)
        camera.SetLookAtObject(o, Deg(30.0f), 3);
    // Taken after the links are set and before the handler under test runs, so both calls see the
    // same links. The no_partner row sets nothing and needs gPlayerPartner to be null, as the pair
    // tests leave it.
    const D3DXVECTOR4 expected = DefaultTarget();
    Run(c.subMode);
    EXPECT_NEAR(Distance(camera.NewTarget, expected), 0.0f, 1e-5f);
    EXPECT_FALSE(std::isnan(camera.NewEye.x));
}

INSTANTIATE_TEST_SUITE_P(Objects, MissingTest,
                         ::testing::Values(MissingCase{"look_at_none", 32, false},
                                           MissingCase{"look_at_no_bone", 32, true},
                                           MissingCase{"no_partner", 33, false},
                                           MissingCase{"ride_not_gm0180", 35, false},
                                           MissingCase{"ride_no_bone", 35, true},
                                           MissingCase{"no_view_object", 68, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
