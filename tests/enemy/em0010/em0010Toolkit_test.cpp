// The drones' toolkit: the up axis kept upright or turned to the player's
// on a wall, the height band's limits, the homing shot's speeds and the
// point past the camera's target.

#include "enemy/em0010/Em0010World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "gimmick/gm00/gm004f.h"
#include "room/cR500.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0010test::At;

// Places drones in the shared test world and calls their helper methods directly, judging each
// helper by the state it leaves behind. Movement helpers leave their push in moveDelta, so a test
// zeroes it, sets the time scale to 1 and reads the push afterwards. Turns are read back from the
// rotation matrix after UpdateMatrices. The homing speed and the course functions depend on the
// link between a drone and its carrier.
class Em0010ToolkitTest : public em0010test::Em0010Test {};

// The matrix works on row vectors, so its second row is the object's own y axis in world space.
// The w of 0 marks a direction, not a point.
D3DXVECTOR4 UpOf(const cGameObj& o)
{
    const D3DXMATRIX& m = o.RotationMatrix();
    return D3DXVECTOR4(m._21, m._22, m._23, 0.0f);
}

TEST_F(Em0010ToolkitTest, TheUpAxisFollowsThePlayersOrStaysUpright)
{
    cGameObj* player = Player(At(0, 0, 0));
    ASSERT_NE(player, nullptr);
    D3DXMATRIX wall;
    // A quarter turn about z takes the y axis (0, 1, 0) to (-1, 0, 0), so this player's up has no
    // upright part left.
    D3DXMatrixRotationZ(&wall, 1.5707964f);
    player->SetRotationMatrix(wall);
    const D3DXVECTOR4 playerUp = UpOf(*player);
    for (std::uint32_t flags : {0u, 0x08000000u}) {
        em0010* e = Drone(0x20010, 0, At(0, 3.0f, 8.0f), 0, flags);
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < 120; ++i) {
            e->AlignToPlayerUp();
            e->UpdateMatrices();
        }
        const D3DXVECTOR4 up = UpOf(*e);
        if (flags == 0) {
            EXPECT_NEAR(up.x * playerUp.x + up.y * playerUp.y + up.z * playerUp.z, 1.0f, 1e-3f);
        } else {
            EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "keepWorldUp stands upright beside a player on a wall";
        }
    }
}

TEST_F(Em0010ToolkitTest, TheSnapTurnsTheUpAxisAtOnceAboutBoneZero)
{
    cGameObj* player = Player(At(0, 0, 0));
    ASSERT_NE(player, nullptr);
    D3DXMATRIX wall;
    D3DXMatrixRotationX(&wall, 1.5707964f);
    player->SetRotationMatrix(wall);
    const D3DXVECTOR4 playerUp = UpOf(*player);
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 8.0f), 0, 0x08000000u);
    ASSERT_NE(e, nullptr);
    // Taken before the snap, since bone 0 is the pivot: a turn about another point would shift it
    // and fail the comparison below.
    const D3DXVECTOR4 pivot = e->BonePosition(0);
    e->SnapToPlayerUp();
    e->UpdateMatrices();
    const D3DXVECTOR4 up = UpOf(*e);
    EXPECT_NEAR(up.x * playerUp.x + up.y * playerUp.y + up.z * playerUp.z, 1.0f, 1e-4f)
        << "the player's up even with keepWorldUp";
    const D3DXVECTOR4 after = e->BonePosition(0);
    EXPECT_NEAR(after.x, pivot.x, 1e-3f);
    EXPECT_NEAR(after.y, pivot.y, 1e-3f);
    EXPECT_NEAR(after.z, pivot.z, 1e-3f);
}

TEST_F(Em0010ToolkitTest, TheHeightBandPushesOnlyBeyondItsLimits)
{
    cGameObj* player = Player(At(0, 0, 0));
    ASSERT_NE(player, nullptr);
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 8.0f));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    struct Case {
        float playerY, dy;
    };
    // The enemy at 3: the player 2 above, 3 below (at the limits), beyond.
    for (const Case c : {Case{5.0f, 0.0f}, Case{0.0f, 0.0f}, Case{5.5f, 0.001f}, Case{-0.5f, -0.001f}}) {
        player->Position().y = c.playerY;
        // One drone serves all four cases, so the push of the case before must be cleared or it
        // would count here.
        e->moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        // The limits apply to the player's height less the drone's: 5.5 - 3 = 2.5 is over 2 and
        // lifts by 0.001, -0.5 - 3 = -3.5 is under -3 and sinks by the same, while exactly 2 and
        // -3 give nothing.
        e->KeepHeightBand(2.0f, -3.0f, 0.001f);
        EXPECT_NEAR(e->moveDelta.y, c.dy, 1e-7f) << c.playerY;
    }
}

TEST_F(Em0010ToolkitTest, TheHomingShotFlies6Or10And14Or16WithALoadedCarrier)
{
    em0010* small = Drone(0x20010, 0, At(0, 3.0f, 8.0f));
    em0010* large = Drone(0x20011, 0, At(3.0f, 3.0f, 8.0f));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_FLOAT_EQ(small->HomingSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(large->HomingSpeed(), 10.0f);
    ObjSpawnInfo spawn;
    gm004f* carrier = AsGm004f(ObjManager::Create(gm004f::kId, &spawn, -1));
    ASSERT_NE(carrier, nullptr);
    small->carrierObj.Set(carrier);
    EXPECT_FLOAT_EQ(small->HomingSpeed(), 6.0f) << "an empty carrier";
    // What raises the speed is the carrier's attach target, not the carrier itself; the large
    // drone serves only as that load.
    carrier->attachTarget.Set(large);
    for (int d : {0, 2, 3, 4}) {
        gGameProgress.difficulty = d;
        EXPECT_FLOAT_EQ(small->HomingSpeed(), d >= 3 ? 16.0f : 14.0f) << d;
    }
    carrier->attachTarget.Set(nullptr);
    // The difficulty is still 4 from the loop, so this 6 shows that the difficulty adds nothing
    // once the load is gone.
    EXPECT_FLOAT_EQ(small->HomingSpeed(), 6.0f) << "emptied again";
}

TEST_F(Em0010ToolkitTest, TheViewPointLiesFiveToFifteenPastTheTarget)
{
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 8.0f));
    ASSERT_NE(e, nullptr);
    D3DXVECTOR4 out(1.0f, 2.0f, 3.0f, 1.0f);
    e->PickViewPointNear(out, 15.0f);
    EXPECT_EQ(out.x, 1.0f) << "no player: untouched";
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const D3DXVECTOR4 target(0.0f, 1.0f, 10.0f, 1.0f);
    // The eye looks along +z at a target 10 away, so a point 5 to 15 past it keeps x 0 and y 1 and
    // has z between 15 and 25.
    camera->View().Set(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), target, D3DXVECTOR4(0, 1, 0, 0));
    for (int i = 0; i < 50; ++i) {
        e->PickViewPointNear(out, 15.0f);
        EXPECT_NEAR(out.x, 0.0f, 1e-4f);
        EXPECT_NEAR(out.y, 1.0f, 1e-4f);
        EXPECT_GE(out.z - target.z, 5.0f - 1e-4f);
        EXPECT_LE(out.z - target.z, 15.0f + 1e-4f);
    }
}

} // namespace

// The shooting course writes a drone's carrier, not the drone: its mirror
// flag (and fire enable, factors, attach target) are the carrier's fields.
TEST_F(Em0010ToolkitTest, TheCourseFindsTheCarrierOfADroneThatRidesOneAndWritesIt)
{
    ObjSpawnInfo spawn;
    // With word A at 1 the drone rides: it puts a carrier at the placement, z 8, and takes itself
    // to x 6000.
    spawn.spawnWordA = 1;
    spawn.position = At(0, 3.0f, 8.0f);
    em0010* rider = AsEm0010(ObjManager::Create(0x20010, &spawn, -1));
    ASSERT_NE(rider, nullptr);
    gm004f* carrier = cR500::CourseCarrier(rider);
    ASSERT_NE(carrier, nullptr) << "a rider makes its carrier where it was placed";
    EXPECT_FLOAT_EQ(carrier->Position().z, 8.0f);
    EXPECT_FLOAT_EQ(rider->Position().x, 6000.0f) << "and waits far off";
    // The flag is stored as 0 or 1, so 3 comes back as 1.
    cR500::SetCarrierMirror(rider, 3);
    EXPECT_EQ(carrier->mirror, 1);
    cR500::SetCarrierMirror(rider, 0);
    EXPECT_EQ(carrier->mirror, 0);

    em0010* plain = Drone(0x20010, 0, At(3.0f, 3.0f, 8.0f));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cR500::CourseCarrier(plain), nullptr);
    cR500::SetCarrierMirror(plain, 1);
    EXPECT_EQ(cR500::CourseCarrier(nullptr), nullptr);
}

#include "StubPlayerView.h"

namespace {

using em0010test::At;

class cModePlayer : public cStubPlayerView {
public:
    int SpecialModeWord() const override { return special; }
    int special = 0;
};

// Start mode 3 keeps the drone 2 to 2.5 above the player, 1 to 1.5 below
// it in the player's special mode; other start modes keep no such band.
TEST_F(Em0010ToolkitTest, StartModeThreeKeepsItsBandByThePlayersMode)
{
    cModePlayer player;
    player.Position() = At(0, 0, 0);
    player.hp = 100;
    gPlayer = &player;
    struct Case {
        std::uint32_t startMode;
        int special;
        float climb;
    };
    float x = -6.0f;
    // The drone hovers 0.5 above the player: under the 2 to 2.5 band it climbs by 0.004, over the
    // band of -1.5 to -1 it sinks by 0.01, and with start mode 0 it gets no push even in the
    // special mode.
    for (const Case c : {Case{3, 0, 0.004f}, Case{3, 1, -0.01f}, Case{0, 1, 0.0f}}) {
        em0010* e = Drone(0x20010, 0, At(x, 0.5f, 8.0f), c.startMode);
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        player.special = c.special;
        e->timeScale = 1.0f;
        e->moveDelta = D3DXVECTOR4(0, 0, 0, 0);
        e->KeepStartBand();
        EXPECT_NEAR(e->moveDelta.y, c.climb, 1e-6f) << c.startMode << " special " << c.special;
        e->Retire();
    }
    gPlayer = nullptr;
}

} // namespace

namespace {

using em0010test::At;

// The ground probe runs in the root's frame, so a small drone (scale 0.6)
// reaches 0.36 of a 0.6 probe and a large one all of it.
TEST_F(Em0010ToolkitTest, TheGroundProbeReachesAsFarAsTheBodyIsScaled)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    struct Case {
        std::uint32_t id;
        float height;
        int met;
    };
    float x = -9.0f;
    // Small drones reach 0.6 * 0.6 = 0.36, so 0.3 meets the floor and 0.5 does not; large ones
    // reach the full 0.6, so 0.5 meets it and 0.7 does not.
    for (const Case c : {Case{0x20010, 0.3f, 1}, Case{0x20010, 0.5f, 0}, Case{0x20011, 0.5f, 1},
                         Case{0x20011, 0.7f, 0}}) {
        em0010* e = Drone(c.id, 0, At(x, c.height, 8.0f));
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        e->Position() = At(e->Position().x, c.height, 8.0f);
        e->UpdateMatrices();
        e->timeScale = 1.0f;
        e->moveDelta = D3DXVECTOR4(0, 0, 0, 0);
        EXPECT_EQ(e->ProbeGround(-0.6f, 0.003f), c.met) << std::hex << c.id << std::dec << " at " << c.height;
        EXPECT_FLOAT_EQ(e->moveDelta.y, c.met != 0 ? 0.003f : 0.0f);
        e->Retire();
    }
}

} // namespace
