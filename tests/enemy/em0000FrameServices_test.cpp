// The em0000's per-frame services on the demo's packs and the battle floor
// (a steep slope beside it): the per-frame words, the timers, the fall's
// gravity, the ground step on flat, rising and steep ground and the fade
// near the camera.

#include "enemy/SoldierWorld.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "enemy/em0000/PlayerWatch.h"
#include "fixtures/ColWriter.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr int kSlopeRoom = 0x191;
// The slope spans x 95 to 105, well away from the tests on the flat floor at x 0 to 3, so it can't
// catch their ground probes.
constexpr float kSlopeX = 100.0f;

// A slope of 60 degrees rising along +z from (100, 0, 0), 10 wide.
fixtures::Bytes SteepSlope()
{
    fixtures::ColBlockSpec spec;
    // tan 60° is about 1.732, so over 4 units of z the slope climbs 6.93. The surface height at
    // any z on it is 1.732 * z, which the slope tests below rely on.
    const float rise = std::tan(1.0471976f) * 4.0f;
    const D3DXVECTOR3 a(kSlopeX - 5.0f, 0, 0), b(kSlopeX + 5.0f, 0, 0), c(kSlopeX - 5.0f, rise, 4.0f),
        d(kSlopeX + 5.0f, rise, 4.0f);
    fixtures::AddColTriangle(spec, a, b, c);
    // The second half shares the edge b-c, and the order d, c, b gives it the same winding as a,
    // b, c, so both halves face the same side.
    fixtures::AddColTriangle(spec, d, c, b);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

class Em0000FrameServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_NE(ColMeshManager::LoadRoom(slope.data(), slope.size(), nullptr, 0, kSlopeRoom), nullptr);
    }
    void TearDown() override
    {
        // The room and the area word are global state. Left behind, the slope or the 0x1c0 that
        // the tilt test ends on would carry over into later tests.
        ColMeshManager::RemoveRoom(kSlopeRoom);
        gGameProgress.checkpoint.areaRoom = 0;
    }
    // Both positions are set together, so the first ground step sees no movement behind the
    // soldier. The result can be null, so callers assert on it before use.
    em0000* SoldierAt(const D3DXVECTOR4& at)
    {
        em0000* e = world.Soldier();
        if (e != nullptr) {
            e->Position() = e->previousPosition = at;
            e->UpdateMatrices();
        }
        return e;
    }
    // Element _22 is the height of the body's up axis, the cosine of its tilt: 1 upright, 0.5 on
    // the 60 degree slope.
    static float UpY(const em0000& e) { return e.RotationMatrix()._22; }

    cSoldierWorld world;
    // Held by the fixture so that the bytes passed to LoadRoom outlive the room, which TearDown
    // removes before members are destroyed.
    fixtures::Bytes slope = SteepSlope();
};

TEST_F(Em0000FrameServicesTest, AWordABodyStopsRaisingIsClearFromThatFrameOn)
{
    em0000* e = SoldierAt(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    cSoldierWorld::Step(*e);
    // What a reaction's body raises during its frame.
    e->downFlag = e->attackingFlag = e->armored = e->moveAnimFlag = 1;
    e->weaponStance = 1;
    // This word works the other way round: a body clears it, and the next frame's start sets it
    // back to 1.
    e->finishAllowed = 0;
    EXPECT_EQ(e->downFlag, 1) << "it holds until the next frame starts";
    cSoldierWorld::Step(*e);
    EXPECT_EQ(e->downFlag, 0) << "standing from the frame whose body did not raise it";
    EXPECT_EQ(e->attackingFlag, 0);
    EXPECT_EQ(e->armored, 0);
    EXPECT_EQ(e->weaponStance.load(), 0);
    EXPECT_EQ(e->finishAllowed, 1);
    EXPECT_EQ(e->moveAnimFlag, 0) << "the combat wait does not walk";
}

TEST_F(Em0000FrameServicesTest, TimersFallByTheTimeScaleAndTheHitStopByOne)
{
    em0000* e = SoldierAt(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    for (float* t : {&e->rangedCooldown, &e->closeCooldown, &e->attackCooldown, &e->rallyCooldown, &e->closeInTime,
                     &e->chargeTimer, &e->ambientCueTimer, &e->reactLockTime})
        *t = 10.0f;
    e->noDamageTimer = 10.0f;
    e->timeScale = 0.25f;
    // At a scale of 0.25 the eight timers go from 10 to 9.75, while the hit stop ignores the scale
    // and loses a whole 1.
    e->BeginFrame();
    for (const float t : {e->rangedCooldown, e->closeCooldown, e->attackCooldown, e->rallyCooldown, e->closeInTime,
                          e->chargeTimer, e->ambientCueTimer, e->reactLockTime})
        EXPECT_FLOAT_EQ(t, 9.75f);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 9.0f);
    e->noDamageTimer = 0.0f;
    e->rangedCooldown = -1.0f;
    e->BeginFrame();
    EXPECT_FLOAT_EQ(e->noDamageTimer, 0.0f) << "only while positive";
    EXPECT_FLOAT_EQ(e->rangedCooldown, -1.0f);
}

TEST_F(Em0000FrameServicesTest, FallingWithoutArmourTakesAThirdOfTheGravityAndRisingTakesAllOfIt)
{
    // With gravity 0.01, an unarmoured fall gains 0.35 of it, 0.0035, and a rise loses it all, 0.2
    // to 0.19. A vertical speed of exactly 0 already counts as falling.
    struct {
        const char* what;
        float vy;
        int armored;
        float after;
    } cases[] = {
        {"falling", 0.0f, 0, -0.0035f},
        {"falling armoured", 0.0f, 1, -0.01f},
        {"rising", 0.2f, 0, 0.19f},
    };
    for (const auto& c : cases) {
        em0000* e = SoldierAt(At(0, 5, 0));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->velocity = D3DXVECTOR4(0.0f, c.vy, 0.0f, 1.0f);
        e->armored = c.armored;
        e->gravity = 0.01f;
        e->ApplyVelocity();
        EXPECT_FLOAT_EQ(e->velocity.y, c.after) << c.what;
        // The height moves by the new speed, not the old one: gravity is applied first, so the
        // rising case ends at 5.19 and not 5.2.
        EXPECT_FLOAT_EQ(e->Position().y, 5.0f + c.after) << c.what;
        e->Retire();
    }
    em0000* held = SoldierAt(At(0, 5, 0));
    ASSERT_NE(held, nullptr);
    held->timeScale = 1.0f;
    held->reactLockTime = 5.0f;
    held->ApplyVelocity();
    EXPECT_FLOAT_EQ(held->velocity.y, 0.0f) << "a reaction's lock holds it";
}

TEST_F(Em0000FrameServicesTest, TheGroundStepLandsFallingAndNeverRising)
{
    em0000* e = SoldierAt(At(3, -0.2f, -10));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    // From 0.1 to -0.2 the move crosses the floor, so the upward speed alone is what keeps the
    // first call from landing.
    e->previousPosition = At(3, 0.1f, -10);
    e->velocity.y = 0.1f;
    EXPECT_EQ(e->UpdateGround(), 0) << "rising, even inside the floor";
    EXPECT_EQ(e->groundFlag, 0u);
    EXPECT_FLOAT_EQ(e->Position().y, -0.2f);
    e->velocity.y = -0.1f;
    EXPECT_EQ(e->UpdateGround(), 1);
    EXPECT_EQ(e->groundFlag, 1u);
    EXPECT_NEAR(e->Position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(e->Position().x, 3.0f) << "only the height is taken";
    // Standing, it follows the floor down within half a unit, not further.
    e->Position().y = 0.4f;
    // Moving the previous position too leaves no downward sweep to cross the floor. What is tested
    // is the reach of a body already standing, so these cases depend on the ground flag and zero
    // speed left by the landing above.
    e->previousPosition = e->Position();
    EXPECT_EQ(e->UpdateGround(), 1);
    EXPECT_NEAR(e->Position().y, 0.0f, 1e-4f);
    e->Position().y = 0.6f;
    e->previousPosition = e->Position();
    EXPECT_EQ(e->UpdateGround(), 0) << "more than 0.5 above: in the air";
}

TEST_F(Em0000FrameServicesTest, ASteepSlopeTiltsTheBodyByADegreeAFrameButNeverInRoom1c0)
{
    for (const int room : {0x190, 0x1c0}) {
        gGameProgress.checkpoint.areaRoom = room;
        // At z 2 the surface is at 3.464, so the soldier starts 0.064 below it and, moving down,
        // lands at once.
        em0000* e = SoldierAt(At(kSlopeX, 3.4f, 2.0f));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->velocity.y = -0.1f;
        e->groundFlag = 0;
        ASSERT_EQ(e->UpdateGround(), 1) << room;
        if (room == 0x1c0) {
            EXPECT_FLOAT_EQ(UpY(*e), 1.0f) << "no tilt in room 0x1c0";
        } else {
            EXPECT_NEAR(std::acos(UpY(*e)), 0.017453292f, 1e-4f) << "one degree toward the slope";
            // The second row is the up axis. The slope rises along +z, so its normal points toward
            // -z, and a negative z part shows the body turning the right way.
            EXPECT_LT(e->RotationMatrix()._23, 0.0f) << "leaning into the slope";
        }
        e->Retire();
    }
    em0000* flat = SoldierAt(At(0, 0.2f, -10));
    ASSERT_NE(flat, nullptr);
    D3DXMATRIX leaning;
    D3DXMatrixRotationX(&leaning, 0.1f);
    flat->SetRotationMatrix(leaning);
    // The inverse is kept apart from the rotation, so it has to be rebuilt after the matrix is set
    // by hand.
    flat->RebuildInverseRotation();
    flat->tilted = 1;
    flat->timeScale = 1.0f;
    flat->velocity.y = -0.1f;
    ASSERT_EQ(flat->UpdateGround(), 1);
    // One step only has to bring the tilt below the 0.1 radians it started with, yet the tilted
    // word is already 0 after it.
    EXPECT_GT(UpY(*flat), std::cos(0.1f)) << "back toward upright on flat ground";
    EXPECT_EQ(flat->tilted, 0);
}

// Placed, the body stands on ground found straight along its up axis up to
// a unit above or below; a steep slope turns it onto the slope at once.
TEST_F(Em0000FrameServicesTest, APlacedBodyStandsOnTheGroundWithinAUnit)
{
    const float slopeY = std::tan(1.0471976f) * 2.0f;
    const struct {
        D3DXVECTOR4 at;
        float y, upY;
        const char* what;
    } cases[] = {
        {At(3, 0.8f, -10), 0.0f, 1.0f, "above the floor"},
        {At(3, -0.6f, -10), 0.0f, 1.0f, "sunk into it"},
        {At(3, 1.5f, -10), 1.5f, 1.0f, "more than a unit above: left there"},
        {At(kSlopeX, slopeY + 0.4f, 2.0f), slopeY, 0.5f, "over the steep slope"},
    };
    for (const auto& c : cases) {
        em0000* e = SoldierAt(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->SnapToGround(c.at, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0);
        EXPECT_NEAR(e->Position().y, c.y, 1e-3f) << c.what;
        EXPECT_NEAR(e->Position().x, c.at.x, 1e-4f) << c.what;
        // On the slope this also shows that the search ran straight down: a move along the slope's
        // normal would have shifted z.
        EXPECT_NEAR(e->Position().z, c.at.z, 1e-4f) << c.what;
        EXPECT_NEAR(UpY(*e), c.upY, 1e-4f) << c.what;
        e->Retire();
    }
}

TEST_F(Em0000FrameServicesTest, TheCameraInsideTheBodyFadesItToTheFloorAlpha)
{
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    cGameObj* player = world.Player(At(0, 0, 0));
    ASSERT_NE(player, nullptr);
    em0000* e = SoldierAt(At(0, 0, 3));
    ASSERT_NE(e, nullptr);
    const cModelNode* root = e->GetBone(0);
    ASSERT_NE(root, nullptr);
    const D3DXVECTOR4 body(root->world._41, root->world._42, root->world._43, 1.0f);
    // The camera sits about 0.71 from the root bone, well inside the 2 units. The squared distance
    // to the player, 3 units away, is set by hand because no full frame runs here.
    camera->View().Set(body + D3DXVECTOR4(0.5f, 0.5f, 0.0f, 0.0f), body, D3DXVECTOR4(0, 1, 0, 0));
    e->targetDistSqXZ = 9.0f;
    // The fade may take several calls, so the loop gives it twelve to settle before the value is
    // read.
    for (int f = 0; f < 12; ++f)
        e->UpdateFade();
    EXPECT_FLOAT_EQ(e->fadeAlpha, 0.3f) << "inside 2 units: down to 0.3";
    // The tolerance is half a step of an 8-bit alpha channel.
    EXPECT_NEAR(e->GetAlpha(), 0.3f, 0.5f / 255.0f) << "the meshes take it";

    // In a paired move of the player with another object nearby: to 0.
    em0000Player::cStandInWords words;
    words.pairedBusy = 1;
    words.held = player;
    // The words are a local passed by address, so they must be withdrawn with a null before this
    // scope ends.
    em0000Player::SetStandInWords(&words);
    for (int f = 0; f < 12; ++f)
        e->UpdateFade();
    EXPECT_FLOAT_EQ(e->fadeAlpha, 0.0f);
    e->inPairedThrow = 1;
    e->UpdateFade();
    EXPECT_FLOAT_EQ(e->fadeAlpha, 1.0f) << "a paired body keeps it whole";
    em0000Player::SetStandInWords(nullptr);

    e->inPairedThrow = 0;
    camera->View().Set(body + D3DXVECTOR4(0.0f, 3.0f, -8.0f, 0.0f), body, D3DXVECTOR4(0, 1, 0, 0));
    for (int f = 0; f < 12; ++f)
        e->UpdateFade();
    EXPECT_FLOAT_EQ(e->fadeAlpha, 1.0f) << "the camera away: back to whole";
}

TEST_F(Em0000FrameServicesTest, TheStunRunsDownByTheTimeScaleAndAHeavyDamageTotalEndsIt)
{
    em0000* e = SoldierAt(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->timeScale = 0.5f;
    e->stunTimer = 3.0f;
    e->UpdateStunMarker();
    EXPECT_FLOAT_EQ(e->stunTimer, 2.5f);
    e->damageTotal = 1000.0f;
    // Without the damage total this call would only take the timer from 2.5 to 2.0.
    e->UpdateStunMarker();
    EXPECT_FLOAT_EQ(e->stunTimer, 0.0f) << "a damage total of 1000 breaks the stun";
    EXPECT_EQ(e->stunFxObj.Get(), nullptr);
}

} // namespace

namespace {

TEST_F(Em0000FrameServicesTest, ARoomsDropPutsTheSoldierOnTheFloorWithinAUnitAndFallsAtTenGravities)
{
    const struct {
        float y;
        bool lands;
    } cases[] = {{0.8f, true}, {-0.5f, true}, {1.5f, false}};
    for (const auto& c : cases) {
        em0000* e = SoldierAt(At(3, c.y, -10));
        ASSERT_NE(e, nullptr);
        // Raised beforehand so that the 1.5 case shows the drop clearing it when no ground is
        // within reach.
        e->groundFlag = 1;
        e->DropToGround();
        EXPECT_EQ(e->groundFlag != 0, c.lands) << c.y;
        EXPECT_NEAR(e->Position().y, c.lands ? 0.0f : c.y, 1e-4f) << c.y;
        // The downward speed and the action are the same in all three cases, so a soldier that
        // landed also keeps this speed after the call.
        EXPECT_FLOAT_EQ(e->velocity.y, -10.0f * e->gravity);
        EXPECT_TRUE(e->IsAction(cObj::kModeNormal, 4)) << c.y;
    }
}

} // namespace
