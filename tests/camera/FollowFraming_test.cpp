// The player-and-enemy framing sub-modes: the near-state hysteresis of 39,
// the down enemy of 41, the gimmick-held eye of 42 and the view-bearing
// rule's rates, limits and dead bands.

#include "FollowRig.h"

#include "camera/Gm0516Words.h"
#include "camera/RoomScriptStateWords.h"
#include "gimmick/gm05/gm0516.h"
#include "obj/ObjCameraRecord.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "room/RoomGimmickObjects.h"

#include <string>
#include <vector>

using namespace follow_test;

namespace {

const D3DXVECTOR4 kOpen = P(25, 0, 4);

// An em0090 with its own camera record.
class cRecordedEnemy : public cGameObj {
public:
    // Hands out the address of the member itself, so a test that writes to record changes what the
    // camera reads next. The pointer lasts as long as the enemy does.
    const cObjCameraRecord* CameraRecord() const override { return &record; }
    cObjCameraRecord record;
};

class FramingRig : public FollowRig {
protected:
    // The base set-up comes first because it provides the player that Place moves. The one frame
    // then brings the camera to the new spot before a test reads or changes it.
    void SetUp() override
    {
        FollowRig::SetUp();
        Place(kOpen, 0.0f);
        Frame();
    }
};

// The state depends on the one before it, so the steps form a path and cannot be reordered.
// Distance 12 comes up three times: state 0 on the way in, 1 after 9.9 has switched it to near,
// and 0 again once 15.1 has released it.
TEST_F(FramingRig, SubMode39TurnsNearWithinTenUnitsAndHoldsUntilFifteen)
{
    auto* e = Enemy<cRecordedEnemy>(0x20090, kOpen);
    ASSERT_NE(e, nullptr);
    struct Step {
        float distance;
        int state;
    };
    for (const Step& s : std::vector<Step>{{20, 0}, {12, 0}, {9.9f, 1}, {12, 1}, {14.9f, 1}, {15.1f, 0}, {12, 0}}) {
        e->Position() = player->centre + D3DXVECTOR4(0, 0, s.distance, 0);
        // The sum takes its w from the player's centre, so it is set to 1 to make the result a
        // plain point.
        e->Position().w = 1.0f;
        e->centre = e->Position();
        Frame();
        EXPECT_EQ(camera.LastSubMode, 39);
        EXPECT_EQ(camera.SubModeStep, s.state) << s.distance;
    }
    // The wide view wins.
    e->record.wideView = 1;
    // The enemy is still at 12 units, where the distance alone gave state 0, so the 2 comes from
    // the record's word.
    Frame();
    EXPECT_EQ(camera.SubModeStep, 2);
}

// The second enemy has its word set from the start but stands about 57 units off, against 12 for
// the framed one. The state must stay 0 until the framed enemy's own word is set.
TEST_F(FramingRig, OnlyTheFramedEnemysOwnWideViewWordCounts)
{
    auto* framed = Enemy<cRecordedEnemy>(0x20090, player->centre + D3DXVECTOR4(0, 0, 12, 0));
    auto* other = Enemy<cRecordedEnemy>(0x20090, player->centre + D3DXVECTOR4(40, 0, 40, 0));
    ASSERT_NE(framed, nullptr);
    ASSERT_NE(other, nullptr);
    framed->Position().w = other->Position().w = 1.0f;
    other->record.wideView = 1;
    Frame();
    EXPECT_EQ(camera.LastSubMode, 39);
    ASSERT_EQ(camera.specialEnemy, framed);
    EXPECT_EQ(camera.SubModeStep, 0) << "the other enemy's word does not count";
    framed->record.wideView = 1;
    Frame();
    EXPECT_EQ(camera.SubModeStep, 2);
}

struct DownCase {
    const char* name;
    int phase, hp;
    // Zero in either column stands for no special treatment: distance 0 expects DefaultDistance,
    // and heightGoal 0 expects the height override to stay off.
    float distance, heightGoal; // distance 0: the default distance
};

class Em00c0Test : public FramingRig, public ::testing::WithParamInterface<DownCase> {};

TEST_P(Em00c0Test, TheLatePhaseAndTheDownEnemyPullTheCameraBack)
{
    const DownCase& c = GetParam();
    cGameObj* e = Enemy(0x200c0, kOpen + D3DXVECTOR4(0, 0, 8, 0), c.phase);
    ASSERT_NE(e, nullptr);
    e->hp = c.hp;
    // The handler is called directly, without the frame that would choose the enemy, so the test
    // has to name it.
    camera.specialEnemy = e;
    // Cleared because the frame in SetUp may have left them on; a 1 found afterwards was then
    // written by the handler.
    camera.overrides.heightOn = camera.overrides.ratesOn = 0;
    cCamera::HandlerOf(41)(camera);
    EXPECT_FLOAT_EQ(camera.TargetDistance, c.distance > 0.0f ? c.distance : camera.DefaultDistance);
    EXPECT_EQ(camera.overrides.heightOn, c.heightGoal > 0.0f ? 1 : 0);
    if (c.heightGoal > 0.0f) {
        EXPECT_FLOAT_EQ(camera.overrides.heightGoal, c.heightGoal);
        EXPECT_EQ(camera.overrides.ratesOn, 1);
        EXPECT_FLOAT_EQ(camera.overrides.rateGrow, 5.0f);
    }
}

// An enemy with hp 0 gets 25 whatever its phase: it beats the 20 of phase 5 and applies in phase 0
// too, where a living enemy would leave the default distance.
INSTANTIATE_TEST_SUITE_P(Phases, Em00c0Test,
                         ::testing::Values(DownCase{"phase0", 0, 100, 0, 0}, DownCase{"phase5", 5, 100, 20, 2},
                                           DownCase{"phase6", 6, 100, 20, 2}, DownCase{"down_phase5", 5, 0, 25, 2},
                                           DownCase{"down_phase0", 0, 0, 25, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null specialEnemy is a permitted input to this handler. With no enemy there is no bearing to
// turn to, so TargetYaw must come out exactly as it went in.
TEST_F(FramingRig, SubMode41WithoutAnEnemyKeepsTheYawAndTheDefaultDistance)
{
    camera.specialEnemy = nullptr;
    const float yaw = camera.TargetYaw;
    cCamera::HandlerOf(41)(camera);
    EXPECT_FLOAT_EQ(camera.TargetYaw, yaw);
    EXPECT_FLOAT_EQ(camera.TargetDistance, camera.DefaultDistance);
}

TEST_F(FramingRig, SubMode42HoldsTheGimmicksEyeWhileTheRoomConditionIsFalse)
{
    cGm0516Words& g = Gm0516Words();
    g.placed = 1;
    cCamera::HandlerOf(42)(camera);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(50.0f));
    EXPECT_FLOAT_EQ(camera.TargetDistance, 25.0f);
    // Following, the gimmick keeps the new pose.
    const D3DXVECTOR4 stored = g.eye;
    // The handler writes its eye back into the gimmick's record on this path. That stored eye is
    // what the hold below returns to, so the following call has to come first.
    EXPECT_FLOAT_EQ(stored.x, camera.NewEye.x);
    EXPECT_FLOAT_EQ(stored.z, camera.NewEye.z);

    RoomScriptStateWords().words[0] = 0x2000; // scene flag 52 is clear
    // New angles are given between the two calls, yet the eye must still equal the stored one: the
    // hold takes its position from the record.
    g.angles = D3DXVECTOR4(Deg(-13), Deg(40), 0, 0);
    cCamera::HandlerOf(42)(camera);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(20.0f));
    EXPECT_FLOAT_EQ(camera.NewEye.x, stored.x);
    EXPECT_FLOAT_EQ(camera.NewEye.y, stored.y);
    EXPECT_FLOAT_EQ(camera.NewEye.z, stored.z);
    EXPECT_FLOAT_EQ(camera.FollowLag[cCamera::kLagFovy], 50.0f);

    // Without the gimmick: the short distance, last frame's eye.
    g.placed = 0;
    // The room word still asks for the hold here, but with placed at 0 that no longer counts, and
    // the eye comes from this value instead.
    camera.lastNewEye = P(1, 2, 3);
    cCamera::HandlerOf(42)(camera);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 8.0f);
    EXPECT_FLOAT_EQ(camera.NewEye.x, 1.0f);
}

// Sub-mode 42 on the record the sinking tower writes: its hold while it
// advances (the room's bit set), its kept pose, and no gimmick once it is
// released.
TEST_F(FramingRig, SubMode42ReadsTheRecordTheSinkingTowerWrites)
{
    roomtest::cRoomGimmicks<gm0516> towers;
    gm0516* tower = towers.Make(ObjClasses::gm0516, gm0516::kId);
    ASSERT_NE(tower, nullptr);
    cGm0516Words& g = Gm0516Words();
    g.placed = 1; // as its Init leaves it
    RoomScriptStateWords().words[0] = gm0516::kRoomHoldBit;
    tower->SetCameraPoints(P(3, 4, 5), P(0, 1, 0), D3DXVECTOR4(Deg(-13), Deg(40), 0, 0));
    // In the advance's settling step the tower is moving: the camera holds
    // the tower's eye.
    tower->StartDescend();
    // Puts the tower straight into the step under test, with time left on its wait, instead of
    // playing the whole descent.
    tower->step = 4;
    tower->wait = 90.0f;
    // Has to run before the handler, because it is the tower's update that sets the hold word in
    // the shared record.
    tower->Update();
    EXPECT_EQ(g.hold, 1);
    cCamera::HandlerOf(42)(camera);
    EXPECT_FLOAT_EQ(camera.NewEye.x, 3.0f);
    EXPECT_FLOAT_EQ(camera.NewEye.z, 5.0f);
    EXPECT_FLOAT_EQ(camera.TargetFovy, Deg(20.0f));
    // Released: no gimmick, the short distance.
    tower->Release();
    // The room's hold bit is still set at this point, so the short distance below follows from the
    // release alone.
    EXPECT_EQ(g.placed, 0);
    EXPECT_EQ(g.hold, 0);
    cCamera::HandlerOf(42)(camera);
    EXPECT_FLOAT_EQ(camera.TargetDistance, 8.0f);
}

// The view looks `error` degrees short of the wanted bearing.
struct BearingCase {
    const char* name;
    int subMode;
    float error;
    float turn; // degrees of TargetYaw change
};

class BearingTest : public FramingRig, public ::testing::WithParamInterface<BearingCase> {};

TEST_P(BearingTest, TheYawTurnsByTheRateWithinItsLimitOutsideTheDeadBand)
{
    const BearingCase& c = GetParam();
    // In degrees, with 0 along +z and growing toward +x, which is why x is the first argument of
    // atan2.
    float wanted = 0.0f;
    if (c.subMode == 41) {
        cGameObj* e = Enemy(0x200c0, kOpen + D3DXVECTOR4(0, 0, 8, 0));
        ASSERT_NE(e, nullptr);
        camera.specialEnemy = e;
        D3DXVECTOR4 s;
        // The bearing goes to the enemy's sub-target point, which need not be its position.
        e->GetSubTargetPos(&s);
        wanted = std::atan2(s.x - player->centre.x, s.z - player->centre.z) / kDegree;
    } else {
        // These three sub-modes look along fixed directions. The height plays no part in the
        // bearing, so 43 and 44 share one of about 117.5 degrees, and 42 mirrors it at about
        // -117.5.
        const D3DXVECTOR3 d = c.subMode == 42   ? D3DXVECTOR3(-7.96f, 8, -4.14f)
                              : c.subMode == 43 ? D3DXVECTOR3(7.96f, -9, -4.14f)
                                                : D3DXVECTOR3(7.96f, 6, -4.14f);
        wanted = std::atan2(d.x, d.z) / kDegree;
    }
    LookAlong(Deg(wanted - c.error));
    const float yaw = camera.TargetYaw;
    cCamera::HandlerOf(c.subMode)(camera);
    // The remainder folds the difference into half a turn either way, so a small turn across the
    // 180 degree seam is not read as almost a full circle.
    EXPECT_NEAR(std::remainder(camera.TargetYaw - yaw, 2.0f * kPi), Deg(c.turn), 1e-4f);
}

// The rate works on the whole error and not on the part beyond the dead band: in 44, 30 degrees
// give 30/70, about 0.43. At -90 the same rate would give about -1.29, which the limit cuts to
// -0.5. Sub-mode 41 has a narrower dead band than the others, as it moves at 6 degrees while they
// rest at 9.
INSTANTIATE_TEST_SUITE_P(
    Rates, BearingTest,
    ::testing::Values(BearingCase{"m42_9_degrees_dead", 42, 9, 0}, BearingCase{"m43_9_degrees_dead", 43, 9, 0},
                      BearingCase{"m44_9_degrees_dead", 44, 9, 0}, BearingCase{"m42_30_degrees", 42, 30, 0.6f},
                      BearingCase{"m43_60_degrees_limit", 43, 60, 1.0f},
                      BearingCase{"m44_30_degrees", 44, 30, 30.0f / 70.0f},
                      BearingCase{"m44_half_degree_limit", 44, -90, -0.5f},
                      BearingCase{"m41_6_degrees_moves", 41, 6, 0.6f},
                      BearingCase{"m41_4_degrees_dead", 41, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
