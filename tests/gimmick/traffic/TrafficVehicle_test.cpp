// The road vehicle: its tables (lanes, wheels, crate timer, swerve,
// velocity), the follower's speed across the road's end, the hits by id and
// phase, the wreck's course, and the crates a rider launches from another
// worker landing at the vehicle's next Update.

#include "SmallGimmickWorld.h"
#include "GimmickPackWorld.h"
#include "SoundLog.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/MotWriter.h"

#include "gimmick/cCarrierSlots.h"
#include "gimmick/traffic/cTrafficVehicle.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "obj/HighwayPhases.h"
#include "obj/ObjManager.h"
#include "obj/cRoomObj.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(TrafficVehicleTables, LanesWheelsCrateTimerAndSwerve)
{
    // Lanes 1 to 4 have their own offsets. Any other number tried, negative ones included, falls
    // back to 13.
    const struct {
        int lane;
        float x;
    } lanes[] = {{1, 4.5f}, {2, -4.5f}, {3, -13.0f}, {4, 0.0f}, {0, 13.0f}, {5, 13.0f}, {-1, 13.0f}};
    for (const auto& c : lanes)
        EXPECT_EQ(cTrafficVehicle::LaneOffsetX(c.lane), c.x) << c.lane;

    // The bone range is inclusive at both ends, so a gm0550 turns twelve wheel bones, 3 to 14. The
    // last column marks the vehicles whose wheels turn at twice the computed angle.
    const struct {
        std::uint32_t id;
        int first, last;
        float circumference;
        int doubled;
    } wheels[] = {
        {0x50550, 3, 14, 1.0f, 0}, {0x50554, 4, 11, 1.4f, 0}, {0x50555, 2, 5, 0.8f, 1}, {0x50556, 2, 5, 0.8f, 1}};
    for (const auto& c : wheels) {
        const cTrafficVehicle::WheelRow* w = cTrafficVehicle::Wheels(c.id);
        ASSERT_NE(w, nullptr) << c.id;
        EXPECT_EQ(w->firstBone, c.first);
        EXPECT_EQ(w->lastBone, c.last);
        EXPECT_FLOAT_EQ(w->circumference, c.circumference);
        EXPECT_EQ(w->doubled, c.doubled);
    }
    // An id without a row gives null, so callers have to check before they read the bones.
    EXPECT_EQ(cTrafficVehicle::Wheels(0x50307), nullptr);
    // One circumference of road turns the wheel once: back where it was.
    EXPECT_NEAR(cTrafficVehicle::SpinWheelAngle(0.5f, 1.5f * 1.4f * kPi, 1.5f, 1.4f, 1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(cTrafficVehicle::SpinWheelAngle(0.0f, 0.25f * 1.5f * 1.4f * kPi, 1.5f, 1.4f, 1.0f), kPi / 2.0f, 1e-4f);
    // The angle is kept within half a turn of 0: 3.0 + 1.57 = 4.57 passes pi, so a full turn is
    // taken off and about -1.71 is left.
    EXPECT_NEAR(cTrafficVehicle::SpinWheelAngle(3.0f, 0.25f * 1.5f * 1.4f * kPi, 1.5f, 1.4f, 1.0f),
                3.0f + kPi / 2.0f - 2.0f * kPi, 1e-4f);
    // A scale of 0 would divide the distance by a wheel of no size, so the angle stays as it was.
    EXPECT_EQ(cTrafficVehicle::SpinWheelAngle(0.3f, 5.0f, 0.0f, 1.4f, 1.0f), 0.3f);

    const float timers[] = {120.0f, 120.0f, 60.0f, 30.0f, 30.0f};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(cTrafficVehicle::CrateTimerFor(d), timers[d]) << d;

    // Each step moves 0.1 further from the middle of the road, on the side where the vehicle
    // already is. Exactly 0 counts as the negative side.
    EXPECT_FLOAT_EQ(cTrafficVehicle::SwerveStep(4.5f), 4.6f);
    EXPECT_FLOAT_EQ(cTrafficVehicle::SwerveStep(-4.5f), -4.6f);
    EXPECT_FLOAT_EQ(cTrafficVehicle::SwerveStep(0.0f), -0.1f);
    // 16.95 + 0.1 would give 17.05, so the step is clamped. The limit of 17 holds on both sides.
    EXPECT_EQ(cTrafficVehicle::SwerveStep(16.95f), 17.0f);
    EXPECT_EQ(cTrafficVehicle::SwerveStep(-17.0f), -17.0f);
}

TEST(TrafficVehicleTables, SteeringLeansIntoTheTurnAndSettles)
{
    // Each step covers 2 percent of the way to its goal, times the time scale. From 0.5 toward -1
    // the way is 1.5, so the weight drops by 0.03 to 0.47; from 0.5 back toward 0 it drops by 0.01
    // to 0.49.
    const struct {
        float weight, change, scale, want;
    } rows[] = {
        {0.0f, 0.01f, 1.0f, 0.02f},     // turning left: toward +1
        {0.5f, -0.01f, 1.0f, 0.47f},    // turning right: toward -1
        {0.5f, 0.003f, 1.0f, 0.49f},    // below 0.2 degrees: back toward 0
        {0.5f, 0.005f, 2.0f, 0.48f},    // the bound scales with time
        {0.0f, 2.0f * kPi + 0.01f, 1.0f, 0.02f}, // a change wrapped
    };
    for (const auto& r : rows)
        EXPECT_NEAR(cTrafficVehicle::SteerWeight(r.weight, r.change, r.scale), r.want, 1e-5f) << r.weight << " " << r.change;
}

TEST(TrafficVehicleTables, OncomingRamsCarryTheLethalPower)
{
    // The argument is the vehicle's oncoming flag. Same-direction traffic still gets an attack of
    // its own type, but with a power of 0.
    EXPECT_EQ(cTrafficVehicle::FrontAttack(0).type, 393);
    EXPECT_EQ(cTrafficVehicle::FrontAttack(0).power, 0);
    EXPECT_EQ(cTrafficVehicle::FrontAttack(1).type, 394);
    EXPECT_EQ(cTrafficVehicle::FrontAttack(1).power, 99999);
}

TEST(TrafficVehicleTables, VelocityKeepsTheLastAtAScaleOfZeroOrNotFinite)
{
    // The three components differ, so a result that mixes them up or falls back to zero shows in
    // the checks below.
    const D3DXVECTOR4 last(1.0f, 2.0f, 3.0f, 1.0f);
    const D3DXVECTOR4 move(2.0f, 0.0f, 4.0f, 0.0f);
    // The velocity is the frame's move divided by the time scale: 2 / 0.5 = 4 and 4 / 0.5 = 8.
    const D3DXVECTOR4 v = cTrafficVehicle::VelocityOf(move, 0.5f, last);
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_EQ(v.z, 8.0f);
    // A test for 0 alone would not be enough: NaN compares unequal to everything and would spread
    // into the velocity.
    for (float scale : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const D3DXVECTOR4 k = cTrafficVehicle::VelocityOf(move, scale, last);
        EXPECT_EQ(k.x, 1.0f);
        EXPECT_EQ(k.y, 2.0f);
        EXPECT_EQ(k.z, 3.0f);
    }
}

TEST(TrafficVehicleTables, FollowerMatchesItsLeaderAcrossTheRoadsEnd)
{
    // FollowSpeed takes the own speed, the leader's speed, the target frame, the own frame, the
    // road length and the time scale. The gap is wrapped to the shorter way round: 20 - 1990 =
    // -1970 becomes +30, so the follower is behind. Without a road length it stays -1970 and the
    // same follower counts as far ahead.
    const float n = 2000.0f, s = 1.0f;
    // The leader has just passed the end (its target near 0), the follower
    // is near the last frame: it is behind and speeds up.
    EXPECT_GT(cTrafficVehicle::FollowSpeed(s, s, 20.0f, 1990.0f, n, 1.0f), s);
    // The follower has passed the end, the leader not: it is ahead and slows.
    EXPECT_LT(cTrafficVehicle::FollowSpeed(s, s, 1990.0f, 20.0f, n, 1.0f), s);
    // Close behind or ahead: the leader's speed.
    EXPECT_FLOAT_EQ(cTrafficVehicle::FollowSpeed(s, s, 505.0f, 500.0f, n, 1.0f), s);
    // A gap of 5 either way is inside the dead band, which stops the follower from hunting back
    // and forth around its target.
    EXPECT_FLOAT_EQ(cTrafficVehicle::FollowSpeed(s, s, 495.0f, 500.0f, n, 1.0f), s);
    // k = 0.1: (0.9 x 1) + 0.1 x 1.2 and (0.9 x 1) + 0.1 x 0.5.
    EXPECT_FLOAT_EQ(cTrafficVehicle::FollowSpeed(s, s, 600.0f, 500.0f, n, 1.0f), 1.02f);
    // The goal is 1.2 times the leader's speed when behind and 0.5 times when ahead, and one step
    // goes a tenth of the way there.
    EXPECT_FLOAT_EQ(cTrafficVehicle::FollowSpeed(s, s, 400.0f, 500.0f, n, 1.0f), 0.95f);
    // No road length: no wrap.
    EXPECT_LT(cTrafficVehicle::FollowSpeed(s, s, 20.0f, 1990.0f, 0.0f, 1.0f), s);
}

// Kept at namespace scope because the query lambda captures nothing and has to find the word
// somewhere that outlives SetPhase.
std::uint32_t gPhaseWord = 0;

// Base for the tests that need live vehicles. A test makes one with Vehicle, puts it on a road
// with OnRoad if it has to drive, and advances it with Frame. Vehicles read the phase word both
// when they are made and later, so a test that depends on the phase sets it before either step.
struct TrafficVehicleTest : SmallGimmickTest {
    // In the highway's ride (no road fight): no fall without ground.
    void SetUp() override
    {
        // The object world has to exist before the combo manager and the phase are set on top of
        // it; TearDown takes them off again before the world goes.
        SmallGimmickTest::SetUp();
        ComboManager::Restore();
        SetPhase(HighwayPhases::kInRoom | HighwayPhases::kRide);
    }
    void TearDown() override
    {
        ComboManager::Shutdown();
        // The query is global, so it is removed here; otherwise later tests would still read this
        // file's phase word.
        HighwayPhases::SetQuery(nullptr);
        gGameProgress.difficulty = 0;
        SmallGimmickTest::TearDown();
    }
    // Replaces the whole word, so a caller must name each bit it wants to keep, kInRoom included.
    static void SetPhase(std::uint32_t word)
    {
        gPhaseWord = word;
        HighwayPhases::SetQuery([] { return gPhaseWord; });
    }
    // MakeSmall is told not to initialise the object, so the fields that Init may read can be set
    // first. Returns null when either the making or Init fails, and callers assert on that.
    cTrafficVehicle* Vehicle(std::uint32_t id, std::uint32_t serial = 0)
    {
        auto* v = MakeSmall<cTrafficVehicle>(id, "other", false);
        if (v == nullptr)
            return nullptr;
        v->serial = serial;
        return v->Init() == 1 ? v : nullptr;
    }
    // A road carrier the vehicle drives on (any object with a bone 2).
    void OnRoad(cTrafficVehicle& v)
    {
        // An ordinary gm0307 serves as the road. Its matrices are built before it is attached,
        // because the vehicle takes its place from the world matrix of bone 2.
        cTrafficVehicle* c = Vehicle(0x50307);
        ASSERT_NE(c, nullptr);
        c->UpdateMatrices();
        v.carrier.Set(c);
        // Gives the road a length, so that frames wrap at 2000.
        v.routeFrames = 2000.0f;
    }
    // Writes the hit straight into the damage volume, as if a collision had been found, and runs
    // one frame so that the vehicle reacts to it. The result can be read as soon as this returns.
    void Hit(cTrafficVehicle& v, int type, int power, bool byPlayer)
    {
        cDmgWk* w = v.DamageVolume();
        ASSERT_NE(w, nullptr);
        w->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
        w->hit = 1;
        // The attacker's owner is how the vehicle tells a hit by the player from any other; null
        // stands for no owner.
        w->attacker = byPlayer ? &player.hitOwner : nullptr;
        Frame(v);
    }
};

// With the crates' pack: the object manager makes bm0301s.
struct TrafficCrateTest : TrafficVehicleTest {
    // Loaded in SetUp only after the base world is there, since the packs are registered in it.
    // Tests that want LoadCrates to succeed must use this fixture.
    gimmicktest::cGimmickPackWorld packs;
    static constexpr std::uint32_t kCrate = 0xc0301;

    void SetUp() override
    {
        TrafficVehicleTest::SetUp();
        ASSERT_TRUE(packs.Start(std::vector<std::uint32_t>{kCrate},
                                {{kCrate, fixtures::GimmickPack(fixtures::cGimmickPackSpec("bm0301", 1))}}));
    }
    void TearDown() override
    {
        // The vehicles (retiring their crates) go before the object manager.
        TrafficVehicleTest::TearDown();
        // Releases the pack against the heap of a world whose objects are already gone, so no
        // crate can still be using its data.
        packs.StopAfterObjects({kCrate}, &env.heap);
    }
};

TEST_F(TrafficVehicleTest, SetUpByIdAndTheGenericRows)
{
    const struct {
        std::uint32_t id;
        float scale;
        int hp, mayDestroy;
        float bounds;
    } rows[] = {{0x50550, 2.0f, 200, 0, 1.5f}, {0x50554, 1.5f, 200, 0, 1.0f}, {0x50555, 1.5f, 200, 0, 1.0f},
                {0x50556, 1.5f, 100, 1, 1.0f}, {0x50307, 1.5f, 200, 0, 1.0f}, {0x5030d, 1.5f, 200, 0, 1.0f}};
    // Serves as the yardstick for the bounds column. Dividing by its span leaves only the factor
    // that depends on the id, whatever the size of the test model.
    cTrafficVehicle* plain = Vehicle(0x50307);
    ASSERT_NE(plain, nullptr);
    const float plainSpan = plain->GetBoundsMax().x - plain->GetBoundsMin().x;
    ASSERT_GT(plainSpan, 0.0f);
    for (const auto& r : rows) {
        cTrafficVehicle* v = Vehicle(r.id);
        ASSERT_NE(v, nullptr) << r.id;
        EXPECT_EQ(v->Scale().x, r.scale) << r.id;
        // Only the gm0550 has enlarged bounds, half as wide again as the plain vehicle's.
        EXPECT_FLOAT_EQ((v->GetBoundsMax().x - v->GetBoundsMin().x) / plainSpan, r.bounds) << r.id;
        EXPECT_EQ(v->hp, r.hp) << r.id;
        EXPECT_EQ(v->playerMayDestroy, r.mayDestroy) << r.id;
        EXPECT_EQ(v->action, cTrafficVehicle::kDrive);
        // Starts from a plain cObj pointer, so the cast has to find the carrier interface at run
        // time.
        EXPECT_NE(dynamic_cast<cRiderCarrier*>(static_cast<cObj*>(v)), nullptr);
        EXPECT_EQ(v->battlePhase, 0);
    }
    // Made in the highway's battle: the battle-phase vehicle.
    SetPhase(HighwayPhases::kInRoom | HighwayPhases::kBattle);
    // The flag is settled while the vehicle is being made, so the phase has to be in place before
    // this call.
    cTrafficVehicle* battle = Vehicle(0x50555);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->battlePhase, 1);
}

TEST_F(TrafficVehicleTest, TheDamageCapsuleRunsAlongTheBodyOnTheRootBone)
{
    const struct {
        std::uint32_t id;
        float y, z, radius;
    } rows[] = {{0x50550, 1.5f, 7.0f, 2.3f}, {0x50555, 0.8f, 2.0f, 1.8f}};
    for (const auto& r : rows) {
        cTrafficVehicle* v = Vehicle(r.id);
        ASSERT_NE(v, nullptr);
        // A turn and an offset from the origin make a capsule left in local space, or one that
        // ignores the yaw, miss the expected points.
        v->Angles().y = 0.7f;
        v->Position() = D3DXVECTOR4(5.0f, 1.0f, -3.0f, 1.0f);
        v->UpdateMatrices();
        cDmgWk* w = v->DamageVolume();
        ASSERT_NE(w, nullptr);
        // The order matters: the bone matrices come first, then the capsule's ends are carried
        // into the world by them.
        w->UpdateWorld();
        const D3DXMATRIX& root = v->GetBone(0)->world;
        D3DXVECTOR3 a, b;
        // The ends lie at +z and -z on the body's long axis, raised by y: for a gm0550 from (0,
        // 1.5, 7) to (0, 1.5, -7) in the root bone's space.
        const D3DXVECTOR3 la(0.0f, r.y, r.z), lb(0.0f, r.y, -r.z);
        D3DXVec3TransformCoord(&a, &la, &root);
        D3DXVec3TransformCoord(&b, &lb, &root);
        EXPECT_NEAR(w->worldA.x, a.x, 1e-3f) << r.id;
        EXPECT_NEAR(w->worldA.z, a.z, 1e-3f) << r.id;
        EXPECT_NEAR(w->worldB.x, b.x, 1e-3f) << r.id;
        EXPECT_NEAR(w->worldB.y, b.y, 1e-3f) << r.id;
        EXPECT_NEAR(w->worldB.z, b.z, 1e-3f) << r.id;
        EXPECT_FLOAT_EQ(w->radius, r.radius) << r.id;
    }
}

TEST_F(TrafficVehicleTest, OnTheHighwayAgm0555HidesItsN01MeshesAndAgm0556IsATarget)
{
    // The name goes to mesh 1, and only the N01 in it gets a mesh hidden. Mesh 0 stays visible as
    // the control.
    auto* van = MakeSmall<cTrafficVehicle>(0x50555, "door_N01_a");
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->GetMesh(1)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NE(van->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u);
    // The same model made outside the highway keeps its mesh, so the phase decides this and not
    // the name alone.
    SetPhase(0);
    auto* away = MakeSmall<cTrafficVehicle>(0x50555, "door_N01_a");
    ASSERT_NE(away, nullptr);
    EXPECT_NE(away->GetMesh(1)->GetFlags() & cModelMesh::kShown, 0u);
    // The phase word is still 0 here: being a target depends on the id, not on the highway.
    cTrafficVehicle* gun = Vehicle(0x50556);
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_NE(gun->flags.load() & cObj::kFlagAlwaysLockable, 0u);
    EXPECT_EQ(gun->lockOnBone, 1);
}

TEST_F(TrafficVehicleTest, HitsByIdAndPhase)
{
    // In the highway's ride without its road fight no hit is taken.
    cTrafficVehicle* ride = Vehicle(0x50556);
    ASSERT_NE(ride, nullptr);
    // 5000 against 100 hit points would destroy it, so an unchanged count shows that the hit was
    // dropped whole, not reduced.
    Hit(*ride, 1, 5000, true);
    EXPECT_EQ(ride->hp, 100);
    EXPECT_EQ(ride->action, cTrafficVehicle::kDrive);
    // Vehicles made from here on can be hit. Each case below uses a new one, because a wreck would
    // carry its state over.
    SetPhase(HighwayPhases::kInRoom | HighwayPhases::kRoadFight);

    // A gm0554 hit by the player keeps a hit point; the first hit wrecks it.
    cTrafficVehicle* car = Vehicle(0x50554);
    ASSERT_NE(car, nullptr);
    Hit(*car, 1, 5000, true);
    // The damage of 5000 exceeds the 200 hit points, but the count is held at 1 because this id
    // may not be destroyed by the player.
    EXPECT_EQ(car->hp, 1);
    EXPECT_EQ(car->action, cTrafficVehicle::kWreck);
    EXPECT_EQ(car->hitOnce, 1);
    EXPECT_STREQ(car->lastBump, "et00a0.dat\\gm0554_005.mot");

    // A gm0556 can be destroyed by the player: the wreck from step 2.
    cTrafficVehicle* van = Vehicle(0x50556);
    ASSERT_NE(van, nullptr);
    Hit(*van, 1, 5000, true);
    EXPECT_EQ(van->hp, 0);
    // Step 2 is where destruction starts; a vehicle that is merely wrecked begins at step 0 and
    // rolls to a stop first.
    EXPECT_TRUE(van->IsActionStep(cObj::kModeNormal, cTrafficVehicle::kWreck, 2));
    EXPECT_STREQ(van->lastBump, "et00a0.dat\\gm0555_007.mot");

    // The battle phase keeps 1 against every hit and still wrecks.
    cTrafficVehicle* battle = Vehicle(0x50555);
    ASSERT_NE(battle, nullptr);
    // Set by hand, so that the battle rule is tested while the phase word still says road fight.
    battle->battlePhase = 1;
    Hit(*battle, 1, 5000, false);
    EXPECT_EQ(battle->hp, 1);
    EXPECT_TRUE(battle->IsActionStep(cObj::kModeNormal, cTrafficVehicle::kWreck, 0));

    // Type 410 destroys at once; the gm0550 has no bump.
    cTrafficVehicle* truck = Vehicle(0x50550);
    ASSERT_NE(truck, nullptr);
    // Gives the truck some speed, to show that destruction stops it at once instead of letting it
    // coast.
    truck->speed = 0.8f;
    // A power of 1 against 200 hit points: the type alone destroys, and it also overrides the rule
    // that the player may not destroy a gm0550.
    Hit(*truck, cTrafficVehicle::kTypeDestroy, 1, true);
    EXPECT_EQ(truck->hp, 0);
    EXPECT_EQ(truck->speed, 0.0f);
    EXPECT_TRUE(truck->IsActionStep(cObj::kModeNormal, cTrafficVehicle::kWreck, 2));
    EXPECT_EQ(truck->lastBump, nullptr);
}

TEST_F(TrafficVehicleTest, DestroyedMotionsByIdAndSerialParity)
{
    // Odd serials take the first motion of a pair, even ones the second, so neighbours in the
    // stream do not fall alike. A gm0554 has no pair of its own here and borrows the gm0555's.
    const struct {
        std::uint32_t id, serial;
        const char* path;
    } rows[] = {{0x50550, 1, "et00a0.dat\\gm0550_005.mot"},
                {0x50550, 2, "et00a0.dat\\gm0550_006.mot"},
                {0x50554, 3, "et00a0.dat\\gm0555_003.mot"},
                {0x50555, 4, "et00a0.dat\\gm0555_004.mot"}};
    for (const auto& r : rows) {
        cTrafficVehicle* v = Vehicle(r.id, r.serial);
        ASSERT_NE(v, nullptr);
        EXPECT_STREQ(v->DestroyedMotion(), r.path) << r.id << " " << r.serial;
    }
}

TEST_F(TrafficVehicleTest, OnlyAgm0556GoesOnToExplodeFromItsWreck)
{
    for (std::uint32_t id : {0x50550u, 0x50554u, 0x50555u, 0x50556u}) {
        cTrafficVehicle* v = Vehicle(id);
        ASSERT_NE(v, nullptr);
        OnRoad(*v);
        v->speed = 0.5f;
        // Enters the wreck directly at step 0, with no hit behind it, so the course depends only
        // on the id and the road.
        v->SetAction(cObj::kModeNormal, cTrafficVehicle::kWreck, 0, 0);
        int frames = 0;
        // Stops early once step 2 is reached. The others use up the full 200 frames, which is well
        // past the moment when a gm0556 leaves step 1.
        for (; frames < 200 && v->step < 2; ++frames)
            Frame(*v);
        if (id == 0x50556) {
            EXPECT_GE(v->step, 2);
            // The wait is about 120 frames plus the one that enters the step; the tolerance of 1
            // allows for rounding in the countdown.
            EXPECT_NEAR(frames, 121, 1);
        } else {
            // The others stay in step 1 as standing wrecks, with the speed of 0.5 braked down to
            // exactly 0.
            EXPECT_EQ(v->step, 1) << id;
            EXPECT_EQ(v->speed, 0.0f) << id;
        }
    }
}

TEST_F(TrafficVehicleTest, TheLaneLiesAcrossTheRoadAndTheVehicleFacesAlongIt)
{
    cTrafficVehicle* v = Vehicle(0x50554);
    ASSERT_NE(v, nullptr);
    OnRoad(*v);
    auto* road = static_cast<cGameObj*>(v->carrier.Get());
    // The road runs along world x at this point.
    road->Angles().y = kPi / 2.0f;
    road->Position() = D3DXVECTOR4(50.0f, 0.0f, 20.0f, 1.0f);
    road->UpdateMatrices();
    v->timeScale = 1.0f;
    // The offset is set by hand, so the vehicle sits in lane 3 from the start and has no lane
    // change to make.
    v->laneOffset.x = cTrafficVehicle::LaneOffsetX(3);
    // A speed of 0 keeps the vehicle at frame 10, so its place comes from the road and the lane
    // alone.
    v->SetRoute(0, 3, 10.0f, 0.0f, 1.0f);
    // In these row-vector matrices the first row is the sideways axis and the fourth the origin,
    // so the lane's point is the origin plus -13 times row one.
    const D3DXMATRIX& b = road->GetBone(2)->world;
    // -13 along the road's own sideways axis, not along world x.
    EXPECT_NEAR(v->Position().x, b._41 - 13.0f * b._11, 1e-3f);
    EXPECT_NEAR(v->Position().z, b._43 - 13.0f * b._13, 1e-3f);
    // Rules out an offset along world x, which would leave z unchanged.
    EXPECT_GT(std::fabs(v->Position().z - b._43), 10.0f);
    EXPECT_NEAR(v->Angles().y, kPi / 2.0f, 1e-3f);
}

TEST_F(TrafficVehicleTest, TheFrontAttackBySideOfTheRoadAndTheWheelsTurn)
{
    const struct {
        std::uint32_t id;
        int oncoming, type, power;
        float radius;
    } rows[] = {{0x50555, 0, 393, 0, 2.0f}, {0x50555, 1, 394, 99999, 2.0f}, {0x50550, 1, 394, 99999, 2.5f}};
    for (const auto& r : rows) {
        cTrafficVehicle* v = Vehicle(r.id);
        ASSERT_NE(v, nullptr);
        OnRoad(*v);
        // The flag is set directly on the vehicle, with no stream involved. It decides type and
        // power, while the radius follows from the id.
        v->oncoming = r.oncoming;
        // A wreck still rolling in step 1 keeps its front attack, so it can ram until it has
        // stopped.
        v->SetAction(cObj::kModeNormal, cTrafficVehicle::kWreck, 1, 0);
        Frame(*v);
        cAtHit* a = v->AttackVolume(0);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->attackType, r.type) << r.id;
        EXPECT_EQ(a->power, r.power) << r.id;
        EXPECT_FLOAT_EQ(a->radius, r.radius) << r.id;
    }
    // gm0555's wheels (bones 2-5) turn at twice the wheel angle.
    cTrafficVehicle* van = Vehicle(0x50555);
    ASSERT_NE(van, nullptr);
    van->timeScale = 1.0f;
    // SpinWheels derives the distance from the velocity and the time scale, so both are set and no
    // road is needed.
    van->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f);
    van->SpinWheels();
    EXPECT_GT(van->wheelAngle, 0.0f);
    // Bone 2 belongs to a row marked as doubled, so its rotation is twice the angle kept in the
    // vehicle.
    EXPECT_FLOAT_EQ(van->GetBone(2)->rotation.x, 2.0f * van->wheelAngle);
}

TEST_F(TrafficCrateTest, PartnersAndCratesOnlyForSameDirectionVehiclesSlowerThanOne)
{
    // The speed bound is exclusive: 0.9 on route 0 loads twelve crates and exactly 1.0 loads none.
    // Route 1 gets none even at 0.9.
    const struct {
        int route;
        float speed;
        int crates;
    } rows[] = {{0, 0.9f, 12}, {0, 1.0f, 0}, {1, 0.9f, 0}, {0, 1.2f, 0}};
    for (const auto& r : rows) {
        cTrafficVehicle* truck = Vehicle(0x50550);
        ASSERT_NE(truck, nullptr);
        truck->timeScale = 1.0f;
        // SetRoute itself loads the crates, so the count can be read without running a frame.
        truck->SetRoute(r.route, 0, 0.0f, r.speed, 1.0f);
        EXPECT_EQ(truck->CarriedCount(), r.crates) << r.route << " " << r.speed;
    }
}

TEST_F(TrafficVehicleTest, DriversAndFollowersStartTheirEngineCue)
{
    // Must exist before the first frame to catch the cues. Its list is static and also holds plays
    // by other objects.
    effectobj_test::cSoundLog sounds;
    for (int follow : {0, 1}) {
        cTrafficVehicle* v = Vehicle(0x50555);
        ASSERT_NE(v, nullptr);
        OnRoad(*v);
        cTrafficVehicle* lead = Vehicle(0x50554);
        ASSERT_NE(lead, nullptr);
        // Without a leader the vehicle stays in its drive action. Both actions have to start the
        // engine on their first step.
        if (follow != 0)
            v->FollowLeader(lead, 5.0f);
        Frame(*v);
        EXPECT_EQ(v->step, 1) << follow;
        EXPECT_NE(v->engineSound, 0u) << follow;
        // Filtering by object leaves out the leader and the vehicle of the previous pass. Exactly
        // one play is expected, as a second would layer the engine over itself.
        int cue1 = 0;
        for (const auto& c : effectobj_test::cSoundLog::plays)
            cue1 += c.cue == 1 && c.object == v ? 1 : 0;
        EXPECT_EQ(cue1, 1) << follow;
    }
}

TEST_F(TrafficVehicleTest, TheBumpAddsOnceAFrameAtTheTimeScaleOnTheDrivePose)
{
    // The drive motion holds bone 1 at height 0.5; the bump raises it by
    // its frame number over six frames.
    fixtures::MotSpec drive;
    // Ten frames at double speed would run out soon; looping keeps the drive pose being written
    // while the bump plays.
    drive.flags = MotLayout::kFlagLoop;
    drive.frameCount = 10;
    drive.curves = {fixtures::MotConstCurve(1, 0, 0.0f), fixtures::MotConstCurve(1, 1, 0.5f),
                    fixtures::MotConstCurve(1, 2, 0.0f)};
    fixtures::MotSpec bump;
    bump.frameCount = 6;
    bump.curves = {fixtures::MotConstCurve(1, 0, 0.0f), fixtures::MotFloatCurve(1, 1, {0, 1, 2, 3, 4, 5}),
                   fixtures::MotConstCurve(1, 2, 0.0f)};
    // Starts and stops the packs with the object's lifetime, so an assertion that leaves the test
    // early still releases them, and before TearDown removes the world.
    struct cPacks : gimmicktest::cNamedPacks {
        cPacks() { Start(); }
        ~cPacks() { Stop(); }
    } named;
    named.Add("et00a0.dat", {{"gm0550_001.mot", "mot", fixtures::WriteMot(drive), false},
                             {"gm0555_007.mot", "mot", fixtures::WriteMot(bump), false}});
    cTrafficVehicle* v = Vehicle(0x50555);
    ASSERT_NE(v, nullptr);
    // At a time scale of 2 the six-frame bump is over after three steps, at frames 0, 2 and 4.
    v->timeScale = 2.0f;
    v->PlayVehicleMotion("et00a0.dat\\gm0550_001.mot");
    v->Bump();
    ASSERT_EQ(v->bumpPlaying, 1);
    // Frames 0, 2, 4: the bump's rise at the frame, added once to the pose.
    for (float rise : {0.0f, 2.0f, 4.0f}) {
        // The drive motion rewrites the pose before the rise is added. If the rises piled up, the
        // third step would give 0.5 + 0 + 2 + 4 = 6.5 instead of 4.5.
        v->StepVehicleMotion();
        EXPECT_FLOAT_EQ(v->GetBone(1)->translation.y, 0.5f + rise) << rise;
    }
    EXPECT_EQ(v->bumpPlaying, 0);
    // Still stepped once the vehicle's own motion has ended.
    v->PlayVehicleMotion("et00a0.dat\\none.mot");
    v->Bump();
    v->StepVehicleMotion();
    v->StepVehicleMotion();
    EXPECT_FLOAT_EQ(v->GetBone(1)->translation.y, 0.5f + 2.0f);
}

TEST_F(TrafficVehicleTest, InTheBattleTheCollisionIsOffWhileThePlayerRides)
{
    cTrafficVehicle* v = Vehicle(0x50554);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->GetHitMesh(), nullptr);
    // Two separate switches, one on the hit mesh and one on the object. They have to change
    // together, or the vehicle would be half solid.
    auto meshOff = [&] { return (v->GetHitMesh()->GetFlags() & cRoomObj::kMeshDisabled) != 0; };
    auto collides = [&] { return (v->flags.load() & cObj::kFlagCollision) != 0; };
    // The order of the rows matters. The third switches the collision off, and the last two show
    // that nothing restores it outside the battle, even with the player out of the seat. The
    // battle bit without kInRoom does not count as the battle.
    const struct {
        std::uint32_t phase;
        int seat;
        bool off;
    } rows[] = {{HighwayPhases::kInRoom | HighwayPhases::kBattle, 1, true},
                {HighwayPhases::kInRoom | HighwayPhases::kBattle, 0, false},
                {HighwayPhases::kInRoom | HighwayPhases::kBattle, 1, true},
                // Outside the battle it stays as it was.
                {HighwayPhases::kInRoom | HighwayPhases::kRide, 0, true},
                {HighwayPhases::kBattle, 0, true}};
    for (const auto& r : rows) {
        SetPhase(r.phase);
        player.carSeat = r.seat;
        v->PostUpdate();
        EXPECT_EQ(meshOff(), r.off) << r.phase << " " << r.seat;
        EXPECT_EQ(collides(), !r.off) << r.phase << " " << r.seat;
    }
    // The player belongs to the fixture, so the seat is emptied before the vehicle is torn down.
    player.carSeat = 0;
}

TEST_F(TrafficVehicleTest, ADestroyedWreckEndsDeactivated)
{
    cTrafficVehicle* v = Vehicle(0x50555);
    ASSERT_NE(v, nullptr);
    OnRoad(*v);
    // Destroy enters the wreck at its destruction step, so six frames are enough to run through to
    // the end.
    v->Destroy();
    for (int i = 0; i < 6; ++i)
        Frame(*v);
    EXPECT_EQ(v->step, 5);
    EXPECT_EQ(v->IsActive(), 0);
    // The serial is 0, which counts as even and picks the second motion of the pair.
    EXPECT_STREQ(v->lastMotion, "et00a0.dat\\gm0555_004.mot");
}

TEST_F(TrafficCrateTest, ALaunchFromAnotherWorkerThrowsCratesAtTheNextUpdate)
{
    cTrafficVehicle* truck = Vehicle(0x50550);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(CarrierHasRiders(truck), 0);
    // Fills the slots directly, without SetRoute and its conditions on route and speed.
    truck->LoadCrates(12);
    EXPECT_EQ(CarrierHasRiders(truck), 1);
    // The return value is what the vehicle has promised, not what has left it: the riders' call
    // only notes a request, because another worker may be using the slots.
    EXPECT_EQ(CarrierLaunchRiders(truck, 3), 3);
    // Nothing written across: the count waits for the vehicle's Update.
    EXPECT_EQ(truck->CarriedCount(), 12);
    Frame(*truck);
    EXPECT_EQ(truck->CarriedCount(), 9);
    // A request for more than is left is cut to the nine that are there, so a rider is never
    // promised a crate that does not exist.
    EXPECT_EQ(CarrierLaunchRiders(truck, 20), 9);
    Frame(*truck);
    EXPECT_EQ(truck->HasCrates(), 0);
    // With the slots empty the request is refused at once and nothing is left pending for the next
    // frame.
    EXPECT_EQ(CarrierLaunchRiders(truck, 1), 0);
}

TEST_F(TrafficVehicleTest, CratesNotMadeAreNotCarried)
{
    // No crate pack here: no bm0301 is made, so none is offered to a rider.
    cTrafficVehicle* truck = Vehicle(0x50550);
    ASSERT_NE(truck, nullptr);
    // The order for twelve crates comes to nothing. Counting what was ordered instead of what was
    // made would promise riders crates that are not there.
    truck->LoadCrates(12);
    EXPECT_EQ(truck->HasCrates(), 0);
    EXPECT_EQ(CarrierHasRiders(truck), 0);
    EXPECT_EQ(CarrierLaunchRiders(truck, 3), 0);
    EXPECT_EQ(truck->ThrowCrates(12), 0);
}

TEST_F(TrafficCrateTest, ACrateGoneFromItsSlotIsNoLongerCarried)
{
    cTrafficVehicle* truck = Vehicle(0x50550);
    ASSERT_NE(truck, nullptr);
    truck->LoadCrates(4);
    ASSERT_EQ(truck->CarriedCount(), 4);
    // Removes a crate behind the truck's back, as happens when something else destroys it.
    truck->crates[1].Get()->Retire();
    // The frame lets the vehicle notice the empty slot; the count then falls from 4 to 3.
    Frame(*truck);
    EXPECT_EQ(truck->CarriedCount(), 3);
    // A throw of two takes the two first crates still there.
    EXPECT_EQ(truck->ThrowCrates(2), 2);
    EXPECT_EQ(truck->crates[0].Get(), nullptr);
    EXPECT_EQ(truck->crates[2].Get(), nullptr);
    EXPECT_NE(truck->crates[3].Get(), nullptr);
    EXPECT_EQ(truck->CarriedCount(), 1);
}

TEST_F(TrafficCrateTest, Agm0556DropsACrateWhileThePlayersCentreIsInItsBand)
{
    // Counts the live crates by asking for each index in turn until the manager returns null.
    const auto crates = [] {
        int n = 0;
        while (ObjManager::FindByIdIndex(kCrate, n) != nullptr)
            ++n;
        return n;
    };
    // The centre is measured, not the feet: centre on the van with the feet
    // 500 away drops one; the feet on it with the centre away drops none.
    const struct {
        float centreAway, feetAway;
        int dropped;
    } rows[] = {{0.0f, 500.0f, 1}, {500.0f, 0.0f, 0}};
    for (const auto& r : rows) {
        cTrafficVehicle* van = Vehicle(0x50556);
        ASSERT_NE(van, nullptr);
        OnRoad(*van);
        van->timeScale = 1.0f;
        van->SetRoute(0, 4, 10.0f, 0.0f, 1.0f);
        // Read after SetRoute has placed the van, so the player can be set relative to its real
        // position.
        const D3DXVECTOR4 at = van->Position();
        // Away along the road: outside the band ahead or behind.
        player.centre = D3DXVECTOR4(at.x, at.y, at.z + r.centreAway, 1.0f);
        player.Position() = D3DXVECTOR4(at.x, at.y, at.z + r.feetAway, 1.0f);
        // The crate dropped in the first row may still be alive in the second, so only the
        // difference counts.
        const int before = crates();
        Frame(*van);
        EXPECT_EQ(crates() - before, r.dropped) << r.centreAway;
    }
}

TEST_F(TrafficCrateTest, DestructionThrowsTheCratesAndKnocksTheRidersOff)
{
    cTrafficVehicle* truck = Vehicle(0x50550);
    ASSERT_NE(truck, nullptr);
    OnRoad(*truck);
    truck->LoadCrates(12);
    truck->Destroy();
    // One frame takes the truck from step 2 to step 3, and both the throw and the signal to the
    // riders happen in it.
    Frame(*truck);
    EXPECT_EQ(truck->HasCrates(), 0);
    EXPECT_NE(truck->KnockOffWord(), 0);
    EXPECT_EQ(truck->step, 3);
}

TEST_F(TrafficVehicleTest, AJackknifeCapableTruckJackknifesNearThePlayer)
{
    cTrafficVehicle* truck = MakeSmall<cTrafficVehicle>(0x50550, "other", false);
    ASSERT_NE(truck, nullptr);
    // Has to be set before Init, which derives the ability from it. That is why Vehicle, which
    // calls Init itself, cannot be used here.
    truck->spawnWordA = 2;
    ASSERT_EQ(truck->Init(), 1);
    EXPECT_EQ(truck->jackknifeCapable, 1);
    EXPECT_EQ(truck->GetMainBody(), truck);
    // The trigger distance lies between the two positions tried: at 300 the call changes nothing,
    // at 260 it starts the jackknife and records that nearness set it off.
    truck->Position() = D3DXVECTOR4(0.0f, 0.0f, 300.0f, 1.0f);
    truck->TryJackknife();
    EXPECT_EQ(truck->action, cTrafficVehicle::kDrive);
    truck->Position() = D3DXVECTOR4(0.0f, 0.0f, 260.0f, 1.0f);
    truck->TryJackknife();
    EXPECT_EQ(truck->action, cTrafficVehicle::kJackknife);
    EXPECT_EQ(truck->jackknifeByProximity, 1);
    // Made without the spawn word, so the same call leaves it driving.
    cTrafficVehicle* plain = Vehicle(0x50550);
    ASSERT_NE(plain, nullptr);
    plain->TryJackknife();
    EXPECT_EQ(plain->action, cTrafficVehicle::kDrive);
}

TEST_F(TrafficVehicleTest, TheJackknifeStrikesWithTwoBoxesAndAThirdWhenSwingingNearThePlayer)
{
    cTrafficVehicle* truck = MakeSmall<cTrafficVehicle>(0x50550, "other", false);
    ASSERT_NE(truck, nullptr);
    truck->spawnWordA = 2;
    ASSERT_EQ(truck->Init(), 1);
    // The turn makes a box centre that was not carried through its bone's matrix miss the expected
    // point.
    truck->Angles().y = 0.4f;
    truck->UpdateMatrices();
    // The swing near the player uses three boxes and the other case two. Volume 0 hangs on bone 2
    // and the others on the root, so the boxes follow the two parts of the truck separately.
    const struct {
        int proximity, volume, bone;
        float x, y, z, hx, hy, hz;
    } rows[] = {{1, 0, 2, 0.6f, 1.0f, -3.9f, 0.7f, 1.5f, 8.4f},  {1, 1, 0, 0.6f, 0.0f, 0.0f, 0.7f, 0.9f, 3.1f},
                {1, 2, 0, 0.6f, 0.0f, -11.8f, 0.7f, 0.9f, 1.9f}, {0, 0, 2, 0.0f, -0.7f, -5.6f, 1.4f, 0.8f, 6.7f},
                {0, 1, 0, 0.0f, 1.2f, 1.1f, 1.4f, 1.7f, 1.9f}};
    for (const auto& r : rows) {
        // Set again for each row along with the proximity flag; PostUpdate then lays out the boxes
        // for that case, with no jackknife motion running.
        truck->jackknifeAttack = 1;
        truck->jackknifeByProximity = r.proximity;
        truck->PostUpdate();
        cAtHit* a = truck->AttackVolume(r.volume);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->attackType, 413) << r.proximity << " " << r.volume;
        EXPECT_EQ(a->power, 100) << r.proximity << " " << r.volume;
        EXPECT_FLOAT_EQ(a->halfExtents.x, r.hx) << r.proximity << " " << r.volume;
        EXPECT_FLOAT_EQ(a->halfExtents.y, r.hy) << r.proximity << " " << r.volume;
        EXPECT_FLOAT_EQ(a->halfExtents.z, r.hz) << r.proximity << " " << r.volume;
        D3DXVECTOR3 at;
        const D3DXVECTOR3 local(r.x, r.y, r.z);
        // The offsets are in the bone's own space. Only the box's centre is compared with them,
        // not its orientation.
        D3DXVec3TransformCoord(&at, &local, &truck->GetBone(r.bone)->world);
        EXPECT_NEAR(a->boxMatrix._41, at.x, 1e-3f) << r.proximity << " " << r.volume;
        EXPECT_NEAR(a->boxMatrix._42, at.y, 1e-3f) << r.proximity << " " << r.volume;
        EXPECT_NEAR(a->boxMatrix._43, at.z, 1e-3f) << r.proximity << " " << r.volume;
    }
}

TEST_F(TrafficVehicleTest, RouteAndRiderMode)
{
    cTrafficVehicle* v = Vehicle(0x50554);
    ASSERT_NE(v, nullptr);
    v->timeScale = 1.0f;
    // Route type 7 is out of range and is stored as 0. The call also makes the first step along
    // the road: 100 + 0.5 x 1 = 100.5.
    v->SetRoute(7, 2, 100.0f, 0.5f, 1.2f);
    EXPECT_EQ(v->routeType, 0);
    EXPECT_EQ(v->lane, 2);
    EXPECT_FLOAT_EQ(v->GetRouteFrame(), 100.5f);
    EXPECT_FLOAT_EQ(v->laneScale, 1.2f);
    cTrafficVehicle* lead = Vehicle(0x50550);
    ASSERT_NE(lead, nullptr);
    // A null leader is ignored, and the vehicle goes on driving by itself.
    v->FollowLeader(nullptr, 5.0f);
    EXPECT_EQ(v->action, cTrafficVehicle::kDrive);
    // The offset is stored with its sign, so a negative one is a valid place relative to the
    // leader.
    v->FollowLeader(lead, -30.0f);
    EXPECT_EQ(v->action, cTrafficVehicle::kFollow);
    EXPECT_EQ(v->leaderOffset, -30.0f);

    const struct {
        // The last column is 1 when no riders are to come. Mode 0 never waits for them, mode 1
        // does even at difficulty 0, and mode 2 does at difficulty 2 but not at 1.
        int mode, difficulty, done;
    } modes[] = {{0, 3, 1}, {1, 0, 0}, {2, 1, 1}, {2, 2, 0}};
    for (const auto& m : modes) {
        gGameProgress.difficulty = m.difficulty;
        // Called repeatedly on the same vehicle, so each call must also clear a flag that the
        // previous row set.
        v->SetRiderMode(m.mode);
        EXPECT_EQ(v->ridersDone, m.done) << m.mode << " " << m.difficulty;
    }
}

} // namespace
