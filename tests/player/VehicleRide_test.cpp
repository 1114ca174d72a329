// The vehicle ride (391) and its operations, the dismount (392) and crash
// (393), and the gm0148 mount ride (394, 395) on the fixture player with a
// fixture vehicle: the lean, the throttle and brake factors, the landing,
// the crash into the game over, the scripted jumps, the speeds in km/h,
// the steering, the stance switch, the burst, and the ride flags cleared by
// their owners and the resets.

#include "PlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "file/FileRegistry.h"
#include "enemy/em0400.h"
#include "gimmick/gm0148.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/RoomContext.h"
#include "obj/cObjList.h"
#include "player/PlayerRocketWords.h"
#include "player/PlayerRoomEntry.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "player/SpeedEffect.h"
#include "prop/RideVehicle.h"
#include "scene/GameOver.h"
#include "scene/ScenarioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the ride actions on motion packs written in memory, whose frame counts set several of the
// expected durations. Build makes the player, registers the packs and makes the vehicle; Ride, or
// Mount for the second ride, then brings the action to its first steady step. From there a test
// writes the stick, a step or a work value by hand, calls Frame and reads back the player, the
// vehicle, the camera request or the log. The actions keep their running values in actionWork,
// where float slots 1, 2 and 3 are the throttle, the brake and the air time. Game over, speed
// effect and script control are global, so TearDown puts them back, and it takes the placed
// objects out of the list before the world goes.
constexpr float kHalfPi = 1.5707964f;

// Drops the sample's curves for bone -1 and keeps those of numbered bones, so the distances the
// tests measure come from the ride's own movement.
fixtures::MotSpec StillRideMotion(int frames)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

// A pack of "pl0010_NNN.mot" members of the frames given.
fixtures::Bytes RidePack(const std::vector<std::pair<std::string, int>>& motions)
{
    std::vector<fixtures::DatMember> members;
    // The code in the name is hexadecimal: the member "0a5" is the motion the tests ask for as
    // 0x0a5.
    for (const auto& [n, frames] : motions)
        members.push_back({"pl0010_" + n + ".mot", "mot", fixtures::WriteMot(StillRideMotion(frames))});
    return fixtures::BuildDat(members);
}

struct VehicleRideTest : ::testing::Test {
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* p = nullptr;
    RideVehicle* vehicle = nullptr;
    // Held as members so the bytes handed to the file registry outlive Build.
    fixtures::Bytes ridePack, mountPack;
    // What Make put into the object list, so that TearDown takes out these objects and no others.
    std::vector<cObj*> placed;

    // The ride's motions; longJump the frames of 7f4 (0: missing).
    void Build(int longJump = 31)
    {
        // Called by each test rather than by SetUp, because some need another length of 7f4 and
        // some build a fresh world for each case.
        world = std::make_unique<player_test::cPlayerWorld>();
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        p->groundFlag = 1;
        std::vector<std::pair<std::string, int>> motions;
        for (const char* n : {"0a0", "0a1", "0a2", "0a3", "0aa", "0ab", "0b7", "0b8", "0b9", "0ba", "0c0", "0c1",
                              "0c2", "0c3", "0bb", "c15"})
            motions.push_back({n, 40});
        for (const char* n : {"0a5", "0a6", "0ac", "0ad", "0a8", "0a9", "0ae", "0af"})
            motions.push_back({n, 20});
        motions.push_back({"0a4", 100});
        motions.push_back({"7f1", 60});
        // The dismount eases from frame 60 to frame 354 of its motion, so that motion needs to be
        // longer than the others here.
        motions.push_back({"7f2", 400});
        if (longJump > 0)
            motions.push_back({"7f4", longJump});
        ridePack = RidePack(motions);
        ASSERT_EQ(FileRegistry::Add(ridePack.data(), static_cast<std::uint32_t>(ridePack.size()), "es016e.dat"), 1);
        mountPack = RidePack({{"710", 40}, {"711", 40}, {"712", 40}, {"715", 40}});
        ASSERT_EQ(FileRegistry::Add(mountPack.data(), static_cast<std::uint32_t>(mountPack.size()), "gm0148.dat"), 1);
        vehicle = dynamic_cast<RideVehicle*>(Make(RideVehicle::kId));
        ASSERT_NE(vehicle, nullptr);
        // The game-over state is global, and tests wait for it to leave 0, so it has to start
        // there.
        GameOverClearFlags();
        GameOverReset();
        SpeedEffect::Install(1);
    }
    void TearDown() override
    {
        {
            // Held over the whole sweep and released at the end of the block, before the world is
            // destroyed.
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            // Erase returns the node after the removed one, so the walk never reads the next
            // pointer of an erased node.
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(placed.begin(), placed.end(), cObjListBase::ObjOf(n)) != placed.end() ? list.Erase(n) : n->next;
        }
        // Tests that rebuild in a loop call TearDown themselves and the framework calls it once
        // more, so no old pointer may stay here to be matched again.
        placed.clear();
        p = nullptr;
        world.reset();
        GameOverClearFlags();
        GameOverReset();
        SpeedEffect::Install(0);
        GameFlags::ClearBits(2, 0x2000000u);
        // The crash takes the script control.
        ScenarioManager::EndScriptControl(0);
    }
    // Makes an object by its id and gives it its id, build context, flag, time scale and matrices
    // before it enters the list, so nothing that walks the list meets it half set up. Returns null
    // when the factory gives no game object; callers check their cast result.
    cGameObj* Make(std::uint32_t id)
    {
        auto* o = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), id));
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->flags.fetch_or(cObj::kFlagGameObj);
        o->Activate();
        o->timeScale = 1.0f;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        placed.push_back(o);
        return o;
    }
    // The stick in the player's frame: side (right positive) and back
    // (forward negative), 0-1000.
    void Stick(float side, float back)
    {
        // The squared magnitude keeps the raw push even when it is too small to count, while the
        // two local axes then read zero.
        p->stick.mStickMag2 = side * side + back * back;
        const bool pushed = p->stick.mStickMag2 > cPlayerStick::kPushed;
        p->stick.mStickLocal[0] = pushed ? side : 0.0f;
        p->stick.mStickLocal[1] = pushed ? back : 0.0f;
    }
    void Frame(std::uint32_t pressed = 0)
    {
        p->mPadInput.pressed = pressed;
        p->DispatchAction();
        // There is no floor under the player, so the ground contact is written back after every
        // frame. Tests that need air time write it into its slot instead.
        p->groundFlag = 1;
    }
    void Ride(int speedKmh = 100)
    {
        // Beginning leaves the action at step 0; the frame after it does the entry and moves on to
        // step 1.
        p->BeginVehicleRide(vehicle, speedKmh);
        Frame();
        ASSERT_TRUE(p->IsAction(0, 391));
        ASSERT_EQ(p->step, 1);
    }
    // Throttle and brake both rest at 1.0 and multiply the ride's velocity: with throttle 1.0 and
    // brake 0.75, rideSpeed is three quarters of it.
    float Throttle() const { return p->actionWork.actFloat[1]; }
    float Brake() const { return p->actionWork.actFloat[2]; }
};

// ---- 391: the lean, the factors, the landing

// The side slide's slow start counts a perfect dodge in both counters,
// not while the player's slow is blocked nor at difficulty 4.
TEST_F(VehicleRideTest, TheSlidesSlowStartCountsBothDodgeCounters)
{
    Build();
    Ride();
    struct cCase {
        int difficulty;
        bool blocked;
        int counted;
    };
    for (const cCase& c : {cCase{2, false, 1}, cCase{2, true, 0}, cCase{4, false, 0}}) {
        gGameProgress.difficulty = c.difficulty;
        p->mSlowBlocked = c.blocked ? 1 : 0;
        p->timeScale = 1.0f;
        // The tallies run on from case to case, so only the difference across the call is
        // compared.
        const int a = cGameProgress::GetTally(cGameProgress::kTallyDodgesA);
        const int b = cGameProgress::GetTally(cGameProgress::kTallyDodgesB);
        // Places the slide by hand at the point where its slow start is decided, so RideSlide can
        // be called directly without playing a slide up to it.
        p->actionWork.actFloat[5] = 0.0f;
        p->actionWork.actFloat[6] = 1.0f;
        p->actionWork.actFloat[7] = 100.0f;
        p->RideSlide();
        EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyDodgesA) - a, c.counted) << c.difficulty;
        EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyDodgesB) - b, c.counted) << c.difficulty;
        // Ends the slow state the case may have started, so the next one begins without it.
        p->EndSlowState(1);
    }
    p->mSlowBlocked = 0;
    // The difficulty is global and the last case left it at 4.
    gGameProgress.difficulty = 2;
}

TEST_F(VehicleRideTest, LeanDecaysTenPercentOrFollowsTheSideStick)
{
    Build();
    Ride();
    struct cCase {
        const char* what;
        float start, side, after;
    };
    // The side stick aims at (|side| - 300) / 700 with its sign, and the lean gains 5 % of the
    // gap. At -650 the aim is -0.5, giving -0.025 from 0; at 1000 from a lean of -1 the gap is 2,
    // giving -0.9.
    const cCase cases[] = {
        {"centred decays 10 %", 1.0f, 0.0f, 0.9f},
        {"centred from the other side", -0.5f, 0.0f, -0.45f},
        {"inside 300 counts as centred", 0.5f, 290.0f, 0.45f},
        {"full side gains 5 % of the gap", 0.0f, 1000.0f, 0.05f},
        {"against the lean", -1.0f, 1000.0f, -0.9f},
        {"half way (650) aims at 0.5", 0.0f, -650.0f, -0.025f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        p->blendLayerWeight = c.start;
        Stick(c.side, 0.0f);
        Frame();
        EXPECT_NEAR(p->blendLayerWeight, c.after, 1e-6f);
    }
    // The step is clamped to 0.2 before the time scale: at scale 3 a full
    // lean decays by at most 0.6.
    p->timeScale = 3.0f;
    p->blendLayerWeight = 1.0f;
    Stick(0.0f, 0.0f);
    // Keeps an air time from turning this frame into a landing, which would change the step.
    p->actionWork.actFloat[3] = 0.0f;
    Frame();
    // Ten percent of 1.0 is 0.1, under the clamp, and the time scale of 3 makes it 0.3.
    EXPECT_NEAR(p->blendLayerWeight, 0.7f, 1e-6f);
}

TEST_F(VehicleRideTest, ThrottleAndBrakeMoveAtTheirRatesAndABumpForcesBoth)
{
    Build();
    Ride();
    Stick(0.0f, -1000.0f);
    int frames = 0;
    // The gap of 0.5 at 0.005 a frame takes 100 frames; the release further down covers the same
    // gap at 0.01 in 50. The limit of 200 ends the loop if the factor never arrives.
    while (Throttle() < 1.5f && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 100, 1) << "1.0 to 1.5 at 0.005 a frame";
    EXPECT_TRUE(p->IsActionStep(0, 391, 9)) << "full forward is the throttle pose";
    Frame();
    EXPECT_FLOAT_EQ(Throttle(), 1.5f) << "and stops on it";
    Stick(0.0f, 0.0f);
    frames = 0;
    while (Throttle() > 1.0f && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 1) << "back at 0.01 a frame";
    EXPECT_EQ(p->step, 1) << "the throttle pose ends 10 frames after the release";

    Stick(0.0f, 1000.0f);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_NEAR(Brake(), 0.75f, 1e-5f) << "full back brakes to 0.75";
    EXPECT_EQ(vehicle->brakeLight, 1);
    // The throttle is back at 1.0 by now, so the brake alone scales the speed.
    EXPECT_NEAR(p->rideSpeed, p->rideVelocity.z * 0.75f, 1e-6f);

    Stick(0.0f, -1000.0f);
    // The throttle has to be above 1.0 first, or its forced return to 1.0 at the bump would prove
    // nothing.
    for (int i = 0; i < 20; ++i)
        Frame();
    ASSERT_GT(Throttle(), 1.0f);
    // Step 12 is entered by hand in place of a bump in the road; its frame sets both factors and
    // goes on to 13.
    p->step = 12;
    Frame();
    EXPECT_TRUE(p->IsActionStep(0, 391, 13));
    EXPECT_FLOAT_EQ(Brake(), 0.5f);
    EXPECT_FLOAT_EQ(Throttle(), 1.0f);
    EXPECT_EQ(vehicle->rideMotion, 9) << "the grounded bump";
}

TEST_F(VehicleRideTest, LandingFollowsTheAirTimeOfThePose)
{
    Build();
    struct cCase {
        const char* what;
        bool throttle;
        float air;
        bool lands;
    };
    // The limit depends on the pose: riding lands at 16 frames but not at 15, the throttle pose at
    // 31 but not at 30. The longer limit lets 30 frames pass there that would already land the
    // riding pose.
    const cCase cases[] = {
        {"riding, 16 frames", false, 16.0f, true},  {"riding, 15 frames", false, 15.0f, false},
        {"riding, 2 frames", false, 2.0f, false},   {"throttle, 30 frames", true, 30.0f, false},
        {"throttle, 31 frames", true, 31.0f, true},
    };
    Ride();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pose is entered one step early, 0 for riding and 8 for the throttle, and the frame
        // below brings it to 1 or 9.
        p->SetAction(0, 391, c.throttle ? 8 : 0, 1);
        Stick(0.0f, c.throttle ? -1000.0f : 0.0f);
        Frame();
        ASSERT_EQ(p->step, c.throttle ? 9 : 1);
        // Written after the entry frame, so the next frame judges exactly this air time with the
        // ground flag set.
        p->actionWork.actFloat[3] = c.air;
        Frame();
        EXPECT_EQ(p->step == 5, c.lands);
        if (c.lands) {
            EXPECT_TRUE(p->IsPlayingMotion("es016e.dat", 0x0a5));
        }
    }
}

TEST_F(VehicleRideTest, TheJumpBindingB8WorksOnlyWhileRiding)
{
    Build();
    Ride();
    // Step 1 is the riding pose and step 9 the throttle pose; the same press must jump from the
    // first and do nothing in the second.
    for (int s : {1, 9}) {
        SCOPED_TRACE(s);
        p->SetAction(0, 391, s == 1 ? 0 : 8, 1);
        Stick(0.0f, s == 1 ? 0.0f : -1000.0f);
        Frame();
        ASSERT_EQ(p->step, s);
        // Code 0xb8 is a binding of the mouse's second button.
        gMouseState.pressed |= 2u;
        Frame();
        gMouseState.pressed &= ~2u;
        EXPECT_EQ(p->step == 3, s == 1);
    }
}

// ---- the crash and the scripted jumps

TEST_F(VehicleRideTest, TheCrashBrakesOutOverItsFramesIntoTheGameOver)
{
    Build();
    Ride();
    // Enters the crash at step 16 directly; the checks below find it at 17, where it brakes until
    // the game over.
    p->SetAction(0, 391, 16, 1);
    int frames = 0;
    while (GameOverState() == 0 && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 181, 1) << "brake x throttle under 0.001 after 180 frames at full brake";
    EXPECT_TRUE(p->IsActionStep(0, 391, 17));
    EXPECT_EQ(vehicle->effectsStopped, 1);
    EXPECT_EQ(vehicle->rideMotion, 12) << "the vehicle's slide after its crash motion";
    // Keeps running after the game over has begun, as a second start would stop the vehicle's
    // effects again and raise the count above 1.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(vehicle->effectsStopped, 1) << "the game over starts once";
}

TEST_F(VehicleRideTest, TheShortScriptedJumpTakesSixtyFramesAndLands)
{
    Build();
    Ride();
    const D3DXVECTOR4 start = p->Position();
    const D3DXVECTOR4 target(0.0f, 0.0f, 30.0f, 1.0f), landing(10.0f, 0.0f, 40.0f, 1.0f);
    p->RideJump(target, landing, 0);
    ASSERT_TRUE(p->IsActionStep(0, 391, 18));
    int frames = 0;
    while ((p->step == 18 || p->step == 19) && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(p->step, 4);
    // Thirty units in 60 frames is 0.5 a frame, so the tolerance allows about one frame of travel.
    EXPECT_NEAR(p->Position().z, target.z, 0.6f) << "from " << start.z;
    Frame();
    EXPECT_TRUE(p->IsPlayingMotion("es016e.dat", 0x0a5)) << "through the landing step";
}

TEST_F(VehicleRideTest, TheLongJumpTakesItsMotionAndIsOverAtOnceBelowTwoFrames)
{
    struct cCase {
        int frames;
        int expected;
    };
    // A motion of n frames has n - 1 intervals, so 31 frames take 30 and 2 frames take 1. With 1
    // or 0 frames there is no interval to divide by, and the jump has to end in its first frame
    // with a finite position.
    for (const cCase& c : {cCase{31, 30}, cCase{2, 1}, cCase{1, 1}, cCase{0, 1}}) {
        SCOPED_TRACE(c.frames);
        Build(c.frames);
        Ride();
        // The line of the long jump starts at this point, not at the player's own position.
        p->rideEventStart = D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f);
        const D3DXVECTOR4 target(5.0f, 0.0f, 35.0f, 1.0f);
        p->RideJump(target, target, 1);
        int frames = 0;
        while ((p->step == 20 || p->step == 21) && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.expected);
        EXPECT_EQ(p->step, 4);
        EXPECT_TRUE(std::isfinite(p->Position().z));
        EXPECT_NEAR(p->Position().z, target.z, 1.5f) << "the jump reaches its target";
        // The next case builds a new world, so this one is taken down here; the framework's own
        // call at the end then finds nothing placed.
        TearDown();
    }
}

// The long jump runs its progress by 1 / (frames - 1) a frame along the
// line to its target, and the brake factor comes out of it untouched.
TEST_F(VehicleRideTest, TheLongJumpMovesEvenlyAndKeepsTheBrakeFactor)
{
    Build(31);
    Ride();
    p->rideEventStart = D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f);
    const D3DXVECTOR4 target(5.0f, 0.0f, 35.0f, 1.0f);
    p->RideJump(target, target, 1);
    // Thirty units over 30 intervals is one unit a frame, so frame k stands at z = 5 + k. Twenty
    // frames stay well inside the jump, before its last frame changes the step.
    for (int k = 1; k <= 20; ++k) {
        Frame();
        ASSERT_EQ(p->step, 21);
        EXPECT_NEAR(p->Position().z, 5.0f + static_cast<float>(k), 1e-3f) << "frame " << k;
    }
    for (int n = 0; p->step == 21 && n < 50; ++n)
        Frame();
    ASSERT_EQ(p->step, 4);
    EXPECT_FLOAT_EQ(Brake(), 1.0f);
}

// ---- the operations

TEST_F(VehicleRideTest, SpeedsAreKilometresAnHourOverTwoHundredSixteen)
{
    Build();
    EXPECT_EQ(p->GetVehicleSpeed(), 0.0f) << "no ride";
    p->BeginVehicleRide(vehicle, 216);
    // The division by 216 makes 216 km/h one unit a frame, and the 20 km/h set below 20 / 216 =
    // 0.0926.
    EXPECT_NEAR(p->GetVehicleSpeed(), 1.0f, 1e-6f);
    EXPECT_EQ(vehicle->rideFlag, 1);
    EXPECT_EQ(vehicle->scale[0], 0.9f * p->savedScale.x);
    p->SetVehicleSpeed(20.0f);
    EXPECT_NEAR(p->GetVehicleSpeed(), 0.09259259f, 1e-7f);
    EXPECT_NEAR(p->rideSpeed, 1.0f, 1e-6f) << "the set speed reaches rideSpeed only through the ride's frame";
    Frame();
    EXPECT_NEAR(p->rideSpeed, 0.09259259f, 1e-6f);
    EXPECT_NEAR(p->Position().z, 0.09259259f, 1e-5f) << "moved one frame along the yaw";
    EXPECT_EQ(SpeedEffect::Last().high, 1.5f);
    EXPECT_EQ(SpeedEffect::Last().low, 0.5f);
}

TEST_F(VehicleRideTest, OneSteerCallSteersOneFrameAndItsOwnSpotKeepsTheYaw)
{
    Build();
    // At speed 0 the player stays at the origin, so the direction to the target does not change
    // between the frames.
    Ride(0);
    p->Angles().y = 0.0f;
    // The target lies a quarter turn away, so the turn is cut to the 0.05 given with the call.
    p->SteerVehicleTo(D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f), 0.05f);
    Frame();
    EXPECT_NEAR(p->Angles().y, 0.05f, 1e-6f);
    Frame();
    EXPECT_NEAR(p->Angles().y, 0.05f, 1e-6f) << "the request lasts one frame";
    p->Angles().y = 1.0f;
    // The direction to its own position has no length and so no angle; the allowed turn of 0.5
    // would make a wrong turn plain to see.
    p->SteerVehicleTo(p->Position(), 0.5f);
    Frame();
    EXPECT_EQ(p->Angles().y, 1.0f) << "no direction toward the own spot";
}

TEST_F(VehicleRideTest, CruiseTurnsTheRiderAroundToShootBackward)
{
    Build();
    Ride();
    p->SetVehicleCruise(108.0f);
    EXPECT_NEAR(p->GetVehicleSpeed(), 0.5f, 1e-6f);
    EXPECT_EQ(p->rideFacingBack, 1);
    EXPECT_EQ(vehicle->turnedAround, 1);
    Frame();
    EXPECT_EQ(CameraManager::MainCamera().RequestedSubMode, 65);
    // Set in the held word, not in pressed, and for one frame only; it takes the rider into the
    // aiming step.
    p->mPadInput.down = 0x20;
    Frame();
    p->mPadInput.down = 0;
    EXPECT_TRUE(p->IsActionStep(0, 391, 15));
    EXPECT_EQ(p->actionWork.actInt[3], 1) << "aiming backward";
    EXPECT_TRUE(p->IsPlayingMotion("es016e.dat", 0x0c0));
    // The same 108 km/h as the cruise, so it is the call and not the speed that turns the rider
    // forward and brings the camera back to 64.
    p->SetVehicleSpeed(108.0f);
    Frame();
    EXPECT_EQ(CameraManager::MainCamera().RequestedSubMode, 64);
}

TEST_F(VehicleRideTest, TheDismountFollowsTheRideThenEasesToItsPoint)
{
    Build();
    Ride(216);
    const D3DXVECTOR4 point(20.0f, 0.0f, 0.0f, 1.0f);
    p->StartVehicleDismount(point);
    EXPECT_EQ(p->IsVehicleDismounting(), 1);
    Frame();
    const float z0 = p->Position().z;
    // The ride covers one unit a frame at 216 km/h, and up to frame 60 of its motion the dismount
    // keeps that movement.
    while (p->motion.GetFrame() < 59.0f)
        Frame();
    EXPECT_NEAR(p->Position().z - z0, 59.0f, 1.5f) << "one unit a frame along the ride";
    // Copied from the work values, where the ease keeps its starting point; the player's own
    // position has already moved on from it.
    const D3DXVECTOR4 from(p->actionWork.actVec[0], p->actionWork.actVec[1], p->actionWork.actVec[2], 1.0f);
    while (p->motion.GetFrame() < 207.0f)
        Frame();
    // At frame 207 this is 147 / 294 = 0.5, and the sine of a quarter of pi gives 0.707, about
    // 14.1 of the 20 units when the start is at x = 0. It is taken before the next frame, which
    // moves the player by the motion frame read here.
    const float t = (p->motion.GetFrame() - 60.0f) / 294.0f;
    const float e = std::sin(std::clamp(t, 0.0f, 1.0f) * kHalfPi);
    Frame();
    EXPECT_NEAR(p->Position().x, from.x + (point.x - from.x) * e, 0.3f) << "sine ease-out";
    int frames = 0;
    // Runs out the rest of the motion, after which the player must stand on the point itself and
    // the ride has let go of its vehicle.
    while (p->IsAction(0, 392) && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(p->Position().x, point.x, 1e-3f);
    EXPECT_TRUE(p->IsAction(0, 0));
    EXPECT_EQ(p->rideActive, 0);
    EXPECT_EQ(p->rideVehicle.Get(), nullptr);
    EXPECT_TRUE(vehicle->IsRetired());
}

TEST_F(VehicleRideTest, ARetiredVehicleIsDroppedAndTheRiderGoesOnAlone)
{
    Build();
    Ride();
    // The object goes while the ride still refers to it; the next frame must notice that and empty
    // the reference without leaving 391.
    vehicle->Retire();
    Frame();
    EXPECT_EQ(p->rideVehicle.Get(), nullptr);
    EXPECT_TRUE(p->IsAction(0, 391));
    p->StartVehicleCrash();
    for (int i = 0; i < 70 && GameOverState() == 0; ++i)
        Frame();
    EXPECT_NE(GameOverState(), 0) << "393 ends in the game over without its vehicle";
    // Starts again from the game over with no vehicle at all, which must still reach the steady
    // step.
    p->BeginVehicleRide(nullptr, 50);
    Frame();
    EXPECT_TRUE(p->IsActionStep(0, 391, 1)) << "a ride without a vehicle object";
}

// ---- a whole ride through the rooms' calls

// 600 frames: the start and the cruise through the chase room's calls, a
// steered stretch, the short jump, then the crash into the game over; the
// trace has each in order.
TEST_F(VehicleRideTest, ASixHundredFrameRideLeavesItsTraceInOrder)
{
    Build();
    // The PlayerRocket calls are given no player, so the global has to point at this one; it is
    // set back to null before the world is destroyed.
    gPlayer = p;
    Hw::cDebugCapture log;
    PlayerRocket::Reset();
    PlayerRocket::RideVehicle(vehicle, 215.0f);
    const D3DXVECTOR4 bend(200.0f, 0.0f, 200.0f, 1.0f);
    float yawBefore = 0.0f;
    for (int f = 0; f < 600; ++f) {
        if (f == 100)
            PlayerRocket::SetVehicleSpeed(108.0f);
        if (f == 150)
            yawBefore = p->Angles().y;
        // Steering lasts one frame for each call, so it is asked for on each of the 100 frames:
        // 100 x 0.01 = 1.0 radian. The bend stays further round than that, so no frame turns by
        // less than its limit.
        if (f >= 150 && f < 250)
            p->SteerVehicleTo(bend, 0.01f);
        if (f == 250) {
            EXPECT_NEAR(WrapAngle(p->Angles().y - yawBefore), 1.0f, 1e-3f) << "0.01 a frame toward the bend";
        }
        // The short jump takes 60 frames and is over by about 360, so the crash at 450 starts from
        // plain riding.
        if (f == 300)
            p->RideJump(p->Position() + D3DXVECTOR4(0.0f, 0.0f, 20.0f, 0.0f), bend, 0);
        if (f == 450)
            PlayerRocket::FallOffVehicle();
        Frame();
    }
    EXPECT_NE(GameOverState(), 0);
    const std::string& t = log.Text();
    std::size_t at = 0;
    for (const char* line : {"[Player] vehicle ride begins (215 km/h)", "[Player] vehicle cruise 108 km/h, facing back",
                             "[Player] ride jump (short)", "[Player] vehicle crash (393): game over"}) {
        SCOPED_TRACE(line);
        // The search starts where the last line was found, so a line that came too early is not
        // counted.
        const std::size_t next = t.find(line, at);
        ASSERT_NE(next, std::string::npos) << t;
        at = next;
    }
    gPlayer = nullptr;
}

// The ride room's calls through the player view: mounting es009d begins
// the ride on the vehicle, the dismount ends it.
TEST_F(VehicleRideTest, TheRideRoomsMountAndDismountReachTheRide)
{
    Build();
    // Called through the base reference, the way a room sees the player, so the calls have to
    // reach the ride from there.
    cPlayerView& view = *p;
    view.RideObject(RideVehicle::kId, 216);
    EXPECT_TRUE(p->IsActionStep(0, 391, 0));
    EXPECT_EQ(p->rideVehicle.Get(), vehicle);
    EXPECT_NEAR(p->GetVehicleSpeed(), 1.0f, 1e-6f);
    // An id other than the vehicle's must leave the ride as it is.
    view.RideObject(0xb0075, 10);
    EXPECT_EQ(p->rideVehicle.Get(), vehicle) << "another object is not the vehicle";
    view.Dismount();
    EXPECT_EQ(p->rideActive, 0);
    EXPECT_TRUE(p->IsAction(0, 0));
}

// ---- the flags

TEST_F(VehicleRideTest, EachOwnerAndResetClearsTheRideFlags)
{
    struct cCase {
        const char* what;
        void (*clear)(pl0000&);
    };
    // The scene reset is the one entry that ignores its argument and finds the player through
    // gPlayer, which is why each case sets the global.
    const cCase cases[] = {
        {"EndVehicleRide", [](pl0000& q) { q.EndVehicleRide(); }},
        {"EndGimmickRide", [](pl0000& q) { q.EndGimmickRide(); }},
        {"the quiet reset", [](pl0000& q) { q.ResetPlayerState(); }},
        {"the scene reset", [](pl0000&) { PlayerRoomEntry(cRoomContext{}); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        gPlayer = p;
        // Ending the gimmick ride needs that ride to have begun; the other three clear a vehicle
        // ride.
        const bool mount = std::string(c.what) == "EndGimmickRide";
        if (mount)
            p->BeginGimmickRide();
        else
            Ride();
        c.clear(*p);
        EXPECT_EQ(p->rideActive, 0);
        EXPECT_EQ(p->gimmickRideActive, 0);
        // EndAction picks what follows from the ride flags: with a gimmick ride still active it
        // goes back to 394. Reaching action 0 shows that no flag was left behind.
        p->EndAction(0);
        Frame();
        EXPECT_TRUE(p->IsAction(0, 0)) << "no way back into a ride";
        TearDown();
    }
}

// ---- 394 and 395

struct GimmickRideTest : VehicleRideTest {
    gm0148* mount = nullptr;
    // The ride begun; the fixture world has no object files, so the mount
    // is made here and attached as the begin would.
    void Mount()
    {
        Build();
        p->BeginGimmickRide();
        mount = dynamic_cast<gm0148*>(Make(gm0148::kId));
        ASSERT_NE(mount, nullptr);
        // The mount is referred to and attached before the action is started again, so that its
        // entry step runs with the mount present.
        p->rideGimmick.Set(mount);
        mount->AttachToBone(p, -1);
        p->SetAction(0, 394, 0, 0);
        Frame();
        ASSERT_TRUE(p->IsActionStep(0, 394, 1));
    }
};

TEST_F(GimmickRideTest, WithoutItsMountTheRideStillRuns)
{
    Build();
    p->BeginGimmickRide();
    EXPECT_EQ(p->rideGimmick.Get(), nullptr) << "no object files: the mount is not made";
    Frame();
    EXPECT_TRUE(p->IsActionStep(0, 394, 1));
    Stick(0.0f, -1000.0f);
    // The first frame sees the full stick and changes to 395; the second lets that action move, so
    // the velocity is no longer zero.
    Frame();
    Frame();
    EXPECT_TRUE(p->IsAction(0, 395));
    EXPECT_GT(std::fabs(p->rideVelocity.x) + std::fabs(p->rideVelocity.z), 0.0f);
}

TEST_F(GimmickRideTest, BeginMakesTheMountAndAFullStickSwitchesStance)
{
    Mount();
    EXPECT_EQ(p->gimmickRideActive, 1);
    EXPECT_EQ(mount->GetAttachParent(), p);
    EXPECT_EQ(mount->ridden, 1);
    EXPECT_EQ(mount->motionType, gm0148::kStance);
    // The limit is 900 squared: 899.99 gives about 809982, just short of it.
    Stick(0.0f, -899.99f);
    ASSERT_LT(p->stick.mStickMag2, 810000.0f);
    Frame();
    EXPECT_TRUE(p->IsAction(0, 394)) << "just under 810000";
    // Written directly so that the value is exactly the limit, which must count as full.
    p->stick.mStickMag2 = 810000.0f;
    Frame();
    EXPECT_TRUE(p->IsAction(0, 395)) << "exactly 810000";
    // A second begin must not leave two mounts, so the first is retired and the reference no
    // longer names it.
    p->BeginGimmickRide();
    EXPECT_TRUE(mount->IsRetired()) << "each begin replaces the mount";
    EXPECT_NE(p->rideGimmick.Get(), mount);
}

TEST_F(GimmickRideTest, ReleasingKeepsTheSpeedAndEndActionStopsTheMount)
{
    Mount();
    Stick(0.0f, -1000.0f);
    // Twenty frames are enough to reach the cap of 0.4, so the decay below starts from a known
    // speed.
    for (int i = 0; i < 20; ++i)
        Frame();
    ASSERT_TRUE(p->IsAction(0, 395));
    const float speed = std::sqrt(p->rideVelocity.x * p->rideVelocity.x + p->rideVelocity.z * p->rideVelocity.z);
    EXPECT_NEAR(speed, 0.4f, 1e-5f) << "the top speed";
    Stick(0.0f, 0.0f);
    Frame();
    // Parameter 1 marks an entry that keeps the speed; it then falls by the factor 0.95 a frame,
    // from 0.4 to 0.38 in the first.
    ASSERT_TRUE(p->IsActionStepParam(0, 394, 1, 1));
    const D3DXVECTOR4 kept = p->rideVelocity;
    Frame();
    EXPECT_NEAR(p->rideVelocity.z, kept.z * 0.95f, 1e-6f) << "5 % a frame";
    // Goes back to the start of 394 with parameter 0 instead, which drops the velocity to zero on
    // its next frame.
    p->EndAction(0);
    EXPECT_TRUE(p->IsActionStepParam(0, 394, 0, 0));
    Frame();
    EXPECT_EQ(p->rideVelocity.x, 0.0f);
    EXPECT_EQ(p->rideVelocity.z, 0.0f) << "parameter 0 stops the mount";
}

TEST_F(GimmickRideTest, LockOnAndTheBossLockHoldTheStandingStance)
{
    Mount();
    Stick(0.0f, -1000.0f);
    Frame();
    ASSERT_TRUE(p->IsAction(0, 395));
    p->lockOnDown = 1;
    Frame();
    EXPECT_TRUE(p->IsAction(0, 394)) << "the next Check";
    p->blendLayerWeight = 1.0f;
    // The local stick is centred while the pad's own axis is pushed, so the strafe is seen to come
    // from the pad value and not from a full stick.
    Stick(0.0f, 0.0f);
    p->mPadInput.leftY = -1000.0f;
    const D3DXVECTOR4 before = p->Position();
    // Zeroed so that the distance measured comes from the strafe and not from speed left over from
    // 395.
    p->rideVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    const float moved = std::hypot(p->Position().x - before.x, p->Position().z - before.z);
    EXPECT_GT(moved, 0.2f) << "the stick strafes";
    // Leaves room for 0.4 on both axes at once, about 0.566 along the diagonal.
    EXPECT_LT(moved, 0.4f * std::sqrt(2.0f) + 1e-4f);
    p->lockOnDown = 0;
    p->mPadInput.leftY = 0.0f;
    p->SetRideBossLock(1);
    Stick(0.0f, -1000.0f);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(p->IsAction(0, 394)) << "after the boss lock 395 never starts";
    // The lock outlives the stick and the action, so a new ride has to clear it or it could never
    // reach 395.
    p->BeginGimmickRide();
    EXPECT_EQ(p->rideBossLock.load(), 0) << "a begin clears the boss lock";
}

TEST_F(GimmickRideTest, Em0400sFinalFormSetsTheBossLockFromItsWorker)
{
    Mount();
    gPlayer = p;
    cGameObj* boss = Make(em0400::kId);
    ASSERT_NE(boss, nullptr);
    boss->hp = boss->maxHp = 1000;
    // A full stick would start 395 on the next frame, so staying in 394 below can only be the
    // lock's doing.
    Stick(0.0f, -1000.0f);
    // The boss's own frame runs on its worker while the player reads the
    // lock word; the player's frames follow once the boss is done with
    // its words (its hit points are the boss's own).
    std::thread worker([boss] { em0400::EnterFinalForm(boss, 0); });
    while (p->rideBossLock.load() == 0)
        std::this_thread::yield();
    // Joined before the player runs again, because only the lock word may be read while the worker
    // is still writing the boss.
    worker.join();
    EXPECT_EQ(p->rideBossLock.load(), 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(p->IsAction(0, 394));
    EXPECT_EQ(p->autoTarget, boss) << "the ride aims at em0400";
    gPlayer = nullptr;
}

TEST_F(GimmickRideTest, TheLeanRulesOfBothStances)
{
    Mount();
    p->blendLayerWeight = 1.0f;
    Stick(0.0f, 0.0f);
    Frame();
    EXPECT_NEAR(p->blendLayerWeight, 0.9f, 1e-6f) << "394 decays 10 %";
    p->timeScale = 4.0f;
    p->blendLayerWeight = 1.0f;
    Frame();
    // Ten percent of 1.0 is 0.1, and the scale of 4 makes it 0.4; without the scale the lean would
    // stand at 0.9.
    EXPECT_NEAR(p->blendLayerWeight, 0.6f, 1e-6f) << "at most 0.2 before the time scale";
    p->timeScale = 1.0f;
    Stick(0.0f, -1000.0f);
    Frame();
    ASSERT_TRUE(p->IsAction(0, 395));
    p->stick.mStickMag2 = 810000.0f;
    // The stick points along the heading, so there is no turn to lean into and only the decay
    // remains.
    p->stick.mStickYaw = p->Angles().y;
    p->blendLayerWeight = 0.5f;
    p->timeScale = 3.0f;
    Frame();
    // Ten percent of 0.5 leaves 0.45; with the scale of 3 applied it would be 0.35.
    EXPECT_NEAR(p->blendLayerWeight, 0.45f, 1e-6f) << "395 decays 10 % whatever the time scale";
}

TEST_F(GimmickRideTest, ALandingOnTheMountPlaysItsTypeFourThenDrivesItWithoutRestartingIt)
{
    Mount();
    p->mAirTargetRide = 1;
    // Action 16 finds the mount it lands on through these two fields. Both are cleared at the end
    // so that they do not keep naming it.
    p->mAirTargetRideObj = mount;
    p->SetAction(0, 16, 0, 0);
    Frame();
    EXPECT_EQ(mount->motionType, 4);
    // Set to zero after the entry frame, so that the 1 below comes from the following frame alone.
    mount->externalDriveFrame = 0;
    Frame();
    EXPECT_EQ(mount->externalDriveFrame, 1) << "the landing steps the mount";
    EXPECT_NE(mount->motionType, -1) << "stepped, never sent to a type outside the table";
    p->mAirTargetRide = 0;
    p->mAirTargetRideObj = nullptr;
}

TEST_F(GimmickRideTest, AFirePressRestartsTheBurstAtOnce)
{
    Mount();
    const std::uint32_t fire = cGameProgress::GetActionButtons(2);
    // With no button bound the presses would be empty and the list of shots would say nothing.
    ASSERT_NE(fire, 0u);
    std::vector<int> shots;
    for (int f = 0; f < 16; ++f) {
        const int before = p->actionWork.actInt[1];
        Frame(f == 0 || f == 6 ? fire : 0);
        // The counter changes when a shot is fired, so each change is noted as a shot in that
        // frame.
        if (p->actionWork.actInt[1] != before)
            shots.push_back(f);
    }
    // The second press counts its burst from 6, giving 6, 6 + 4 = 10 and 6 + 9 = 15, and the first
    // burst's shot at 9 falls away. Sixteen frames just take in the last shot.
    EXPECT_EQ(shots, (std::vector<int>{0, 4, 6, 10, 15})) << "a burst 0, 4, 9 restarted by the press at 6";
}

} // namespace
