// The em0000 special movers on the demo's packs: the lifted group's limit
// at the serial point, the waiting circler, the drawn part put away, the
// lunge's drive; the air guard's fall, the block's re-entry, the counter
// window and the rally; the poses' variants and the rally's followers; the
// entrances' frame counts and ends; the posts' throws, facing and turns,
// the course's one pause; the giants' size, throw timer, carrier and check.

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"

#include "gimmick/cCarrierSlots.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

// These ids are registered as plain objects by the fixture, so a soldier's weapon slot can be
// filled without any weapon behaviour running.
constexpr std::uint32_t kMoverWp0103 = 0x30103, kMoverWp0106 = 0x30106, kMoverWp0107 = 0x30107;
constexpr float kMoverDegrees = 0.017453292f;

struct cSlotCarrier : enemytest::cPlainObj, cCarrierSlots {};

// Takes the length of x, y and z only. The w component stays out because the lunge test sets it to
// 1, which would read as a speed of 1 on a soldier at rest.
float SpeedOf(const em0000& e)
{
    return std::sqrt(e.workVec.x * e.workVec.x + e.workVec.y * e.workVec.y + e.workVec.z * e.workVec.z);
}

// Most tests drive one soldier through RunAction or a single check by hand instead of through
// whole frames. Inputs that a full frame would refresh, such as targetDistSqXZ or groundFlag,
// therefore keep the value a test writes until the test or the body changes them.
class Em0000MoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use player
        // and e without checking them again.
        ASSERT_TRUE(world.ready);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        // A fixed seed gives each test the same sequence of draws, so the tests that count random
        // outcomes give the same result on every run.
        gRandom.SetSeed(98);
        // The player stands 10 units along +z and the soldier at the origin with angle 0, so by
        // default the player is straight ahead.
        player = world.Player(At(0, 10));
        ASSERT_NE(player, nullptr);
        e = Soldier(At(0, 0));
        ASSERT_NE(e, nullptr);
    }
    void TearDown() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        // Runs while world and plain are still alive, since members are destroyed only after
        // TearDown returns.
        ObjManager::RetireAll();
    }
    // A soldier facing +z at the point, steady and out of the decisions.
    em0000* Soldier(const D3DXVECTOR4& at)
    {
        // Can return null, so callers assert the result before they use it.
        em0000* s = world.Soldier();
        if (s == nullptr)
            return nullptr;
        // The current, previous and centre points are set together, so no distance or movement is
        // read between the spawn place and the test's place.
        s->Position() = s->previousPosition = s->centre = at;
        s->Angles().y = 0.0f;
        // Comes after the position and angle, because the matrices are built from them.
        s->UpdateMatrices();
        s->timeScale = 1.0f;
        // Full hit points keep the soldier away from the low-health pose, which starts at a
        // quarter of the maximum.
        s->hp = s->maxHp = 5000;
        s->scriptHold = 1;
        s->ignoreLeash = 1;
        // Class 0 makes a plain follower. Tests that need a leader set weaponClass to 1
        // afterwards.
        s->weaponClass = 0;
        return s;
    }
    cGameObj* Plain(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        // The cast is unchecked, so the id has to name a class that derives from cGameObj, as the
        // ids registered in plain do.
        return static_cast<cGameObj*>(world.Make(id, spawn, false));
    }
    // Bodies alone until the action changes: the frames run, limit + 1
    // when it did not.
    int FramesIn(int action, int limit, int ground = 0)
    {
        // Counting starts at 1, so a change during the 180th run returns 180. With a limit of 200
        // and no change the result is 201, which no real change can give.
        for (int f = 1; f <= limit; ++f) {
            // Written before every run, so the body sees the ground state the test chose even if
            // an earlier run altered it.
            e->groundFlag = static_cast<std::uint32_t>(ground);
            e->RunAction();
            if (e->action != action)
                return f;
        }
        return limit + 1;
    }
    // Compares the addresses of the motion data, not the contents: the soldier must be playing the
    // very entry that FindMotion returns for that number.
    bool Playing(int number) const { return e->motion.GetMotion().Data() == em0000::FindMotion(number).Data(); }

    // Declared before world, so the ids are registered before the world is built and stay
    // registered until it is gone.
    enemytest::cPlainObjects plain{std::initializer_list<std::uint32_t>{kMoverWp0103, kMoverWp0106, kMoverWp0107}};
    cSoldierWorld world;
    cGameObj* player = nullptr;
    em0000* e = nullptr;
};

// ---- lifted circling

TEST_F(Em0000MoversTest, OfThreeLiftedNearTheTargetTheFirstToRetryDropsAndTwoCircleOn)
{
    std::vector<em0000*> group = {e, Soldier(At(1, 1)), Soldier(At(-1, 1))};
    for (em0000* s : group)
        ASSERT_NE(s, nullptr);
    // Gives the count a fresh start before the first soldier circles.
    TargetManager::Update();
    // Holds the frame on which each soldier fell, with -1 for one that has not fallen.
    std::vector<int> fellAt(group.size(), -1);
    for (int f = 0; f < 400; ++f) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            em0000* s = group[i];
            // Each frame starts clear; they join the circling five frames apart.
            s->weaponStance.store(0);
            // The joins come at frames 0, 5 and 10. The update ending frame 10 is the first that
            // can count three, so the third soldier meets that count in its run on frame 11 and
            // drops.
            if (f == static_cast<int>(i) * 5)
                s->SetAction(cObj::kModeNormal, eActReadyStance, 0, 0);
            // A soldier that has not joined or has already fallen is not run, and its stance was
            // cleared just above, so it adds nothing to the count.
            if (f < static_cast<int>(i) * 5 || fellAt[i] >= 0)
                continue;
            // The squared distance for 2 units. It is written by hand because RunAction is called
            // without the rest of the frame.
            s->targetDistSqXZ = 4.0f;
            s->RunAction();
            if (s->action == eActFall)
                fellAt[i] = f;
        }
        // The serial point: the lifted count the next frame reads.
        TargetManager::Update();
    }
    int fell = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (fellAt[i] >= 0)
            ++fell;
        else {
            EXPECT_EQ(group[i]->action, eActReadyStance) << i;
        }
    }
    EXPECT_EQ(fell, 1) << "one drops, two circle on";
    EXPECT_EQ(fellAt[2], 11) << "the last to join retries first (its timer starts at 0)";
    EXPECT_EQ(TargetManager::CountEm0000Flagged(), 2);
}

// weaponStance is each soldier's own word, while the count is a snapshot taken by
// TargetManager::Update. The expected counts run 0, 2, 2, 1: two stances are stored, the update
// counts both, BeginFrame clears one without touching the snapshot, and the next update finds only
// the other.
TEST_F(Em0000MoversTest, TheLiftedCountHoldsThroughTheFrameUntilTheSerialPoint)
{
    em0000* other = Soldier(At(3, 0));
    ASSERT_NE(other, nullptr);
    TargetManager::Update();
    ASSERT_EQ(TargetManager::CountEm0000Flagged(), 0);
    e->weaponStance.store(1);
    other->weaponStance.store(1);
    EXPECT_EQ(TargetManager::CountEm0000Flagged(), 0) << "not counted before the serial point";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountEm0000Flagged(), 2);
    e->BeginFrame();
    EXPECT_EQ(e->weaponStance.load(), 0);
    EXPECT_EQ(TargetManager::CountEm0000Flagged(), 2) << "a worker's frame start changes no one's count";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountEm0000Flagged(), 1);
}

TEST_F(Em0000MoversTest, AWaitingCirclerOnlyDriftsUntilHitOrThePlayerComesWithinFifty)
{
    // Sixty units is outside the wake range of 50, so nothing but the test's own changes can end
    // the wait.
    player->Position() = player->centre = At(0, 60);
    e->target.Set(player);
    e->SetAction(cObj::kModeNormal, eActReadyStance, 0, 1);
    const D3DXVECTOR4 start = e->Position();
    // 201 is the limit plus one, meaning that the action never changed in 200 runs.
    EXPECT_EQ(FramesIn(eActReadyStance, 200), 201);
    EXPECT_EQ(e->parameter, 1);
    EXPECT_FLOAT_EQ(e->Position().x, start.x);
    EXPECT_FLOAT_EQ(e->Position().z, start.z);
    EXPECT_FLOAT_EQ(SpeedOf(*e), 0.0f) << "it neither steers nor decides";
    e->hitThisFrame = 1;
    e->CheckCircle();
    EXPECT_EQ(e->parameter, 0) << "a hit wakes it";
    // The hit is taken back and the waiting parameter restored, so the second wake can come only
    // from the distance.
    e->hitThisFrame = 0;
    e->parameter = 1;
    // Only the centre moves; Position stays at 60. The wake at 49 therefore depends on the centre.
    player->centre = At(0, 49);
    e->CheckCircle();
    EXPECT_EQ(e->parameter, 0) << "so does the player within 50";
}

// Three cases split the choice. A drawn part is stowed through eActChargedFire even at 0 frames on
// screen, 44 frames start nothing, and 45 frames allow a shot.
TEST_F(Em0000MoversTest, ADrawnPartIsPutAwayFirstAndNothingStartsBefore45FramesOnScreen)
{
    cGameObj* weapon = Plain(kMoverWp0106);
    ASSERT_NE(weapon, nullptr);
    e->childWp0106.Set(weapon);
    struct Case {
        int drawn;
        float inView;
        bool leaves;
        bool onlyStow;
    };
    const Case cases[] = {{1, 0.0f, true, true}, {0, 44.0f, false, false}, {0, 45.0f, true, false}};
    for (const Case& c : cases) {
        int stow = 0, shots = 0, trials = 0;
        // Repeated because the circling makes random draws: a wrong choice that comes up only now
        // and then would slip past a single trial.
        for (int t = 0; t < 20; ++t) {
            e->SetAction(cObj::kModeNormal, eActReadyStance, 0, 0);
            e->drawnWord = c.drawn;
            // RunAction leaves inViewTime as it is set here. If it counted up, the 44 case would
            // reach 45 during the 240 frames and leave.
            e->inViewTime = c.inView;
            const int frames = FramesIn(eActReadyStance, 60 * 4);
            // A trial that never left is not counted. In the 44 case trials stays 0, and the
            // comparisons of stow and shots below then hold with zeros.
            if (frames > 60 * 4)
                continue;
            ++trials;
            stow += e->action == eActChargedFire ? 1 : 0;
            shots += e->action == eActSpreadShot || e->action == eActChargedShot ? 1 : 0;
        }
        EXPECT_EQ(trials > 0, c.leaves) << c.drawn << " " << c.inView;
        if (c.onlyStow) {
            EXPECT_EQ(stow, trials);
        } else {
            EXPECT_EQ(stow, 0);
            EXPECT_EQ(shots, trials);
        }
    }
}

TEST_F(Em0000MoversTest, TheLungeWindsUpThirtyFramesThenDrivesOrStopsInsideTwoAndAHalfUnits)
{
    e->target.Set(player);
    for (float distance : {10.0f, 2.0f}) {
        player->Position() = At(0, distance);
        // The far pass drives the soldier forward, so the position and the speed vector are both
        // reset before the near pass.
        e->Position() = At(0, 0);
        e->workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        e->SetAction(cObj::kModeNormal, eActCloseStrike, 0, 0);
        std::vector<float> speeds;
        for (int f = 0; f < 60 && e->action == eActCloseStrike; ++f) {
            e->RunAction();
            speeds.push_back(SpeedOf(*e));
        }
        // Also protects the reads of speeds[31] and speeds[35] below, which need at least 36
        // entries.
        ASSERT_GE(speeds.size(), 36u) << "the demo's lunge runs 40 frames";
        if (distance > 2.5f) {
            // Indices 0 to 29 are the first thirty runs, as each speed is stored after its run.
            for (std::size_t f = 0; f < 30; ++f)
                EXPECT_FLOAT_EQ(speeds[f], 0.0f) << "frame " << f << ": still winding up";
            EXPECT_GT(speeds[35], speeds[31]) << "then it drives toward a far target";
            EXPECT_LE(speeds.back(), 0.1f + 1e-6f);
        } else {
            for (float s : speeds)
                EXPECT_FLOAT_EQ(s, 0.0f) << "no drive inside 2.5 units";
        }
        // The flag is set in both passes, so it marks the lunge itself and not whether the soldier
        // moved.
        EXPECT_EQ(e->lungeFlag, 1);
    }
}

// ---- guards and gestures

TEST_F(Em0000MoversTest, TheAirGuardStanceFallsWhenItEndsAirborneElseWaitsOrWalks)
{
    for (int ground : {0, 1}) {
        e->airborne = 1;
        e->SetAction(cObj::kModeNormal, eActAirGuard, 0, 0);
        // The first run starts the motion; it is checked here because FramesIn returns only after
        // the stance has been left.
        e->RunAction();
        ASSERT_TRUE(Playing(0x080));
        EXPECT_LT(FramesIn(eActAirGuard, 200, ground), 200);
        if (ground == 0) {
            EXPECT_EQ(e->action, eActFall);
        } else {
            EXPECT_TRUE(e->action == eActCombatWait || e->action == eActWalkAround) << e->action;
        }
    }
}

TEST_F(Em0000MoversTest, AGuardStanceHoldsItsGuardEffectFromItsFirstFrameWithoutARestart)
{
    for (eAct stance : {eActGuardSlide, eActAirGuard}) {
        // The air guard is entered with airborne set and the guard slide without it, so each
        // stance runs in its own condition.
        e->airborne = stance == eActAirGuard ? 1 : 0;
        e->SetAction(cObj::kModeNormal, stance, 0, 0);
        int starts = 0, frames = 0;
        bool was = false;
        // Stops at step 4, where the hold ends, so the effect going out afterwards is not mistaken
        // for a break in the hold. The 200 limit catches a stance that never gets there.
        for (; frames < 200 && e->action == stance && e->step < 4; ++frames) {
            e->RunAction();
            // The effect follows the state that RunAction has just set, so it is updated after the
            // body. In the opposite order it would miss the stance's first frame.
            e->UpdateImpactFx();
            const bool on = e->impactFxActive != 0;
            if (frames == 0) {
                EXPECT_TRUE(on) << stance << ": the guard shows on the stance's first frame";
            }
            // Counts changes from off to on. An effect that dropped out for one frame and came
            // back would make this 2.
            starts += on && !was ? 1 : 0;
            was = on;
        }
        EXPECT_EQ(e->step, 4) << stance;
        EXPECT_EQ(starts, 1) << stance << ": one guard effect (and its cue) for the whole hold";
    }
}

// Re-entering step 2 with parameter 1 stands for another block taken during the hold. The run uses
// the parameter up, sets workInt0 back to 3 and moves to step 3 without restarting motion 071.
TEST_F(Em0000MoversTest, ABlockTakenAtStepTwoOnlyRestoresThreeHolds)
{
    e->SetAction(cObj::kModeNormal, eActGuardStrike, 2, 0);
    e->RunAction();
    ASSERT_TRUE(Playing(0x071));
    // Moves the motion well past its start, so that a restart and a continuation give clearly
    // different frame numbers.
    for (int f = 0; f < 8; ++f)
        e->RunAction();
    // Lowered from outside so that the 3 read below can only come from the re-entry.
    e->workInt0 = 1;
    const float frame = e->motion.GetFrame();
    e->SetAction(cObj::kModeNormal, eActGuardStrike, 2, 1);
    e->RunAction();
    EXPECT_EQ(e->workInt0, 3);
    EXPECT_EQ(e->parameter, 0);
    EXPECT_EQ(e->step, 3);
    EXPECT_GT(e->motion.GetFrame(), frame) << "the hold motion goes on";
    e->SetAction(cObj::kModeNormal, eActGuardStrike, 2, 0);
    e->RunAction();
    EXPECT_LT(e->motion.GetFrame(), frame) << "without the parameter it starts again";
}

TEST_F(Em0000MoversTest, TheGuardLeavesOnTheFirstFrameOfItsExitWindowAndRalliesOnlyUnlifted)
{
    // Three followers 5-9 from the player, this enemy 2 from it.
    std::vector<em0000*> followers = {Soldier(At(0, 5)), Soldier(At(0, 3)), Soldier(At(0, 1))};
    for (em0000* f : followers)
        ASSERT_NE(f, nullptr);
    // The serial point records where the followers stand.
    TargetManager::Update();
    for (bool lifted : {false, true}) {
        // A leader's class, which lets the guard end in the rally call.
        e->weaponClass = 1;
        // Reset on each pass, because the unlifted pass leaves it at 600 and that alone would stop
        // a rally in the lifted one.
        e->rallyCooldown = 0.0f;
        e->targetDistSqXZ = 4.0f;
        e->SetAction(cObj::kModeNormal, eActParryCounter, 0, 0);
        int frames = 0;
        while (e->action == eActParryCounter && frames < 100) {
            // Stored before each run so that the soldier counts as lifted on the frame when the
            // exit window opens.
            if (lifted)
                e->weaponStance.store(1);
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(frames, 30) << "the window opens on the 30th frame of 084 (it runs 40)";
        EXPECT_EQ(e->action == eActRallyCall, !lifted) << e->action;
        if (!lifted) {
            EXPECT_FLOAT_EQ(e->rallyCooldown, 600.0f);
        }
    }
}

// Holds the soldiers' strikes for one test.
struct cHeldStrikes {
    // strikesHeld is shared by all soldiers, so it is bound to a scope and cleared even when a
    // failed assertion leaves the test early. The destructor writes 0 and not the earlier value,
    // so two holds must not overlap.
    cHeldStrikes() { em0000::strikesHeld = 1; }
    ~cHeldStrikes() { em0000::strikesHeld = 0; }
    // Copying is ruled out because the destruction of a copy would end the hold while the first
    // object is still in scope.
    cHeldStrikes(const cHeldStrikes&) = delete;
    cHeldStrikes& operator=(const cHeldStrikes&) = delete;
};

TEST_F(Em0000MoversTest, WithTheStrikesHeldTheGuardPlaysOutWithoutItsCounterAndThePostsNeitherThrowNorStrike)
{
    // The guard may answer with different strikes, so any of these five counts as its counter. The
    // lambda captures nothing, which lets it convert to a plain function pointer.
    bool (*strike)(int) = [](int a) {
        return a == eActStrikeA || a == eActStrikeB || a == eActStrikeD || a == eActWeaponStrikeA ||
               a == eActWeaponStrikeC;
    };
    e->targetDistSqXZ = 4.0f;
    for (const int held : {0, 1}) {
        // Declared inside the loop, so the hold begins only in the second pass and ends with it.
        // The post loop below starts without a hold again.
        std::optional<cHeldStrikes> hold;
        if (held != 0)
            hold.emplace();
        e->SetAction(cObj::kModeNormal, eActParryCounter, 0, 0);
        int frames = 0;
        while (e->action == eActParryCounter && frames < 100) {
            e->RunAction();
            ++frames;
        }
        if (held != 0) {
            EXPECT_GT(frames, 30) << "past the exit window's first frame";
            EXPECT_LT(frames, 100);
            EXPECT_TRUE(e->action == eActCombatWait || e->action == eActWalkAround) << e->action;
        } else {
            EXPECT_EQ(frames, 30);
            EXPECT_TRUE(strike(e->action)) << e->action;
        }
    }
    // A post facing the player with its throw ready, and the close guard's strike of 122.
    e->childWp0103.Set(Plain(kMoverWp0103));
    e->targetHeightAbs = 0.0f;
    for (const int held : {0, 1}) {
        std::optional<cHeldStrikes> hold;
        if (held != 0)
            hold.emplace();
        // Twenty units away, with facing 0 and workFloat0 at 0, the post has nothing else to wait
        // for. A change from step 1 to 2 is the throw, and staying at 1 shows the hold.
        e->targetDistSqXZ = 400.0f;
        e->SetAction(cObj::kModeNormal, eActEntryShootA, 1, 0);
        e->workFloat0 = 0.0f;
        e->Angles().y = 0.0f;
        e->CheckPost();
        EXPECT_EQ(e->step, held != 0 ? 1 : 2) << "the throw, held " << held;
        e->targetDistSqXZ = 1.0f;
        e->SetAction(cObj::kModeNormal, eActEntryShootC, 1, 0);
        // Set after SetAction and read by CheckPost; together with a distance of 1 unit it brings
        // on the close guard's strike.
        e->startAction122 = 1;
        e->CheckPost();
        EXPECT_EQ(e->action == eActStrikeB, held == 0) << "the close guard's strike, held " << held;
        EXPECT_EQ(e->action, held != 0 ? eActEntryShootC : eActStrikeB);
    }
}

// ---- poses and rally

TEST_F(Em0000MoversTest, APoseAtAQuarterOfTheMaximumTakesVariantThree)
{
    // A quarter of 5003 is 1250.75, so 1250 lies just inside the limit and 1251 just outside it.
    e->maxHp = 5003;
    for (int hp : {1250, 1251}) {
        int threes = 0;
        // The variant is otherwise drawn at random, so all 50 tries have to agree before the
        // result counts as forced.
        for (int t = 0; t < 50; ++t) {
            e->hp = hp;
            e->SetAction(cObj::kModeNormal, eActTaunt, 0, 0);
            e->RunAction();
            threes += e->parameter == 3 ? 1 : 0;
        }
        EXPECT_EQ(threes, hp == 1250 ? 50 : 0) << hp;
    }
}

// The expected shares 0.2178, 0.4422 and 0.34 add up to 1, leaving nothing for variant 3 at full
// health. One draw reused for both choices would not give the products 0.33 x 0.66 and 0.67 x
// 0.66.
TEST_F(Em0000MoversTest, TheTwoPoseDrawsAreIndependent)
{
    int counts[4] = {};
    constexpr int kDraws = 10000;
    for (int t = 0; t < kDraws; ++t) {
        e->SetAction(cObj::kModeNormal, eActTaunt, 0, 0);
        e->RunAction();
        // The mask keeps the index inside the four counters whatever the parameter holds.
        ++counts[e->parameter & 3];
    }
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[0] / double(kDraws), 0.33 * 0.66, 0.02);
    // With 10000 draws the standard deviation of a share is at most 0.005, so the margin of 0.02
    // is four of them.
    EXPECT_NEAR(counts[1] / double(kDraws), 0.67 * 0.66, 0.02);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.34, 0.02);
}

// The four candidates stand side by side, about 8 units from the caller, and differ in one
// property each: none, a wp0103, a wp0107 or the leader's class. Distance therefore cannot explain
// who is pressed.
TEST_F(Em0000MoversTest, TheRallyPressesPlainFollowersButNotThrowersOrLeaders)
{
    em0000* plainOne = Soldier(At(0, 8));
    em0000* thrower = Soldier(At(1, 8));
    em0000* streamer = Soldier(At(-1, 8));
    em0000* leader = Soldier(At(2, 8));
    for (em0000* s : {plainOne, thrower, streamer, leader})
        ASSERT_NE(s, nullptr);
    cGameObj* gun = Plain(kMoverWp0103);
    cGameObj* stream = Plain(kMoverWp0107);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(stream, nullptr);
    thrower->childWp0103.Set(gun);
    streamer->childWp0107.Set(stream);
    leader->weaponClass = 1;
    // The action is set directly, so the caller needs neither the leader's class nor a finished
    // cooldown.
    e->SetAction(cObj::kModeNormal, eActRallyCall, 0, 0);
    for (int f = 0; f < 20; ++f)
        e->RunAction();
    TargetManager::Update();
    EXPECT_FLOAT_EQ(plainOne->closeInTime, 300.0f);
    EXPECT_FLOAT_EQ(thrower->closeInTime, 0.0f);
    EXPECT_FLOAT_EQ(streamer->closeInTime, 0.0f);
    EXPECT_FLOAT_EQ(leader->closeInTime, 0.0f);
}

// ---- entrances

TEST_F(Em0000MoversTest, TheFadingAppearanceTakes300FramesWhateverTheTimeScale)
{
    for (float scale : {1.0f, 0.25f}) {
        e->SetAction(cObj::kModeNormal, eActEntryWalk, 0, 0);
        int frames = 0;
        float fadeAt119 = 0.0f, fadeAt120 = 0.0f;
        while (e->step < 2 && frames < 1000) {
            // Written before every run, so the chosen scale is in force on each frame. Equal
            // counts at 1.0 and 0.25 show that the timers count frames and not scaled time.
            e->timeScale = scale;
            e->RunAction();
            ++frames;
            if (frames == 119)
                fadeAt119 = e->fadeAlpha;
            if (frames == 120)
                fadeAt120 = e->fadeAlpha;
            EXPECT_EQ(e->fadeLock, 1);
            // Cleared by the test after each check, so the next frame passes only if the body sets
            // it again.
            e->fadeLock = 0;
        }
        EXPECT_EQ(frames, 300) << scale;
        EXPECT_LT(fadeAt119, 1.0f);
        EXPECT_FLOAT_EQ(fadeAt120, 1.0f);
        EXPECT_EQ(e->entering, 1);
    }
}

// FramesIn feeds groundFlag 0 by default, so the soldier never lands and only the time limit can
// end the jump.
TEST_F(Em0000MoversTest, TheJumpsInVanishWhenNotLanded180FramesAfterTheJump)
{
    for (eAct a : {eActEntryFallBlast, eActEntryFallBlastFx}) {
        e->SetAction(cObj::kModeNormal, a, 0, 0);
        EXPECT_EQ(FramesIn(a, 400), 180) << a;
        EXPECT_EQ(e->action, eActVanish);
    }
}

TEST_F(Em0000MoversTest, TheFlyingDescentWithParameterZeroSinksToTheGroundAndDivesDown)
{
    e->Position() = At(0, 30, 0);
    e->SetAction(cObj::kModeNormal, eActEntryClimbUp, 0, 0);
    float y = e->Position().y;
    for (int f = 0; f < 40; ++f) {
        e->groundFlag = 0;
        e->RunAction();
        // Each frame must sink by about 0.4, which makes some 16 units over the 40 frames.
        // Measuring frame by frame would also show a stop or a jump that the total could hide.
        EXPECT_NEAR(y - e->Position().y, 0.4f, 0.011f) << "frame " << f;
        y = e->Position().y;
    }
    EXPECT_EQ(e->step, 1);
    EXPECT_EQ(e->workInt0, 1) << "it never ends a descent to hover";
    // One run with ground contact is enough to leave the descent for step 3.
    e->groundFlag = 1;
    e->RunAction();
    EXPECT_EQ(e->step, 3);
    EXPECT_TRUE(Playing(0x087));
}

// A body with a height scale of 0 has to give exactly 1, while one of normal height may take any
// scale between 0.75 and 1.5.
TEST_F(Em0000MoversTest, TheDiveOfAFlatBodyKeepsTheNeutralRootMotionScale)
{
    for (float sy : {0.0f, 2.0f}) {
        e->Scale() = D3DXVECTOR4(1.0f, sy, 1.0f, 1.0f);
        e->SetAction(cObj::kModeNormal, eActEntryClimbUp, 2, 1);
        // Set after SetAction so that the step begins with a known value in this word.
        e->workInt1 = 0;
        e->RunAction();
        ASSERT_TRUE(Playing(0x086));
        if (sy == 0.0f) {
            EXPECT_FLOAT_EQ(e->workFloat2, 1.0f);
        } else {
            EXPECT_GE(e->workFloat2, 0.75f);
            EXPECT_LE(e->workFloat2, 1.5f);
        }
    }
}

TEST_F(Em0000MoversTest, TheQuickAppearanceNeverStrafesThePlainOneOneTimeInFour)
{
    for (eAct a : {eActEntryStandB, eActEntryStand}) {
        int strafes = 0;
        constexpr int kTrials = 400;
        for (int t = 0; t < kTrials; ++t) {
            e->SetAction(cObj::kModeNormal, a, 2, 0);
            // Ground contact is fed on each run. The assertion makes sure every trial has left the
            // entrance, so a stuck one is not counted as "no strafe".
            ASSERT_LE(FramesIn(a, 200, 1), 200);
            strafes += e->action == eActWalkAround ? 1 : 0;
        }
        if (a == eActEntryStandB) {
            EXPECT_EQ(strafes, 0);
        } else {
            // A margin of 0.06 over 400 trials accepts 76 to 124 strafes around the expected 100.
            EXPECT_NEAR(strafes / double(kTrials), 0.25, 0.06);
        }
    }
}

// ---- posts and movers

TEST_F(Em0000MoversTest, APostWithBothWeaponsThrowsAndNothingStartsOffItsFacing)
{
    e->childWp0103.Set(Plain(kMoverWp0103));
    e->childWp0106.Set(Plain(kMoverWp0106));
    e->targetDistSqXZ = 400.0f;
    for (float degrees : {0.0f, 14.0f, 16.0f, 90.0f}) {
        e->SetAction(cObj::kModeNormal, eActEntryShootA, 1, 0);
        // A finished timer leaves the facing as the only thing that can hold the post back.
        e->workFloat0 = 0.0f;
        e->Angles().y = degrees * kMoverDegrees;
        e->CheckPost();
        EXPECT_EQ(e->step, degrees < 15.0f ? 2 : 1) << degrees;
    }
}

TEST_F(Em0000MoversTest, TheFarPostNeverLeavesAndThrowsAgainOnceItFacesThePlayer)
{
    e->childWp0103.Set(Plain(kMoverWp0103));
    player->Position() = At(0, 5);
    e->targetDistSqXZ = 25.0f;
    e->SetAction(cObj::kModeNormal, eActEntryShootD, 0, 0);
    int throws = 0;
    for (int f = 0; f < 300; ++f) {
        const int before = e->step;
        e->RunAction();
        // Checked on every frame, because a post that left and came back would look correct at the
        // end.
        ASSERT_EQ(e->action, eActEntryShootD) << "frame " << f;
        // A throw is counted when one run takes the post from resting at step 1 to step 2 or
        // later, so the frames inside a throw are not counted again.
        throws += before == 1 && e->step >= 2 ? 1 : 0;
    }
    EXPECT_GE(throws, 5) << "each throw's end rests no longer than a frame";
}

TEST_F(Em0000MoversTest, APostsAimedShotTurnsWhileItsShotIsPendingOnly)
{
    e->childWp0106.Set(Plain(kMoverWp0106));
    e->targetDistSqXZ = 400.0f;
    for (eAct a : {eActEntryShootA, eActEntryShootB, eActEntryShootC, eActEntryShootD}) {
        e->SetAction(cObj::kModeNormal, a, 4, 0);
        int pending = 0;
        for (int f = 0; f < 300 && e->action == a; ++f) {
            // Cleared before each run so that a flag left from the frame before cannot pass for a
            // new one.
            e->attackTurnFlag = 0;
            e->RunAction();
            // Once the action has changed, workInt0 belongs to the next action and must not be
            // compared.
            if (e->action != a)
                break;
            EXPECT_EQ(e->attackTurnFlag, e->workInt0) << a << " frame " << f;
            pending += e->workInt0;
        }
        // Without this the test would also pass for a post whose shot was never pending.
        EXPECT_GT(pending, 0) << a;
        EXPECT_EQ(e->action, eActReadyStance) << a << ": the shot ends in the circling";
    }
}

TEST_F(Em0000MoversTest, ThePostsOfAnyRangeAndOf30DoNotTurnWhileResting)
{
    // The player is 45 degrees off the soldier's facing, so a post that turns has something to
    // turn to. The squared distance 200 fits the same point: 10 x 10 + 10 x 10.
    player->Position() = At(10, 10);
    e->targetDistSqXZ = 200.0f;
    for (eAct a : {eActEntryShootA, eActEntryShootB, eActEntryShootC}) {
        e->Angles().y = 0.0f;
        e->SetAction(cObj::kModeNormal, a, 0, 0);
        for (int f = 0; f < 30; ++f)
            e->RunAction();
        if (a == eActEntryShootC) {
            EXPECT_GT(e->Angles().y, 0.1f);
        } else {
            EXPECT_FLOAT_EQ(e->Angles().y, 0.0f) << a;
        }
    }
}

TEST_F(Em0000MoversTest, TheCoursePausesOnceAtPointThree)
{
    e->SetAction(cObj::kModeNormal, eActScriptPoseA, 0, 0);
    int pauses = 0, pausedAt = -1;
    float last = 0.0f;
    int frames = 0;
    while (e->action == eActScriptPoseA && frames < 5000) {
        e->RunAction();
        ++frames;
        // The pause timer in workFloat0 only grows when a pause is set, so each rise marks one
        // pause. The point index in workInt0 has already moved on by then, which is why 4 is read
        // for point 3.
        if (e->workFloat0 > last) {
            ++pauses;
            pausedAt = e->workInt0;
        }
        last = e->workFloat0;
    }
    EXPECT_EQ(e->action, eActScriptPoseB);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(pausedAt, 4) << "the pause comes as point 3 is reached";
}

// ---- giants

TEST_F(Em0000MoversTest, TheGiantGrowsTo26AndOneThrowTimerServesBothWeapons)
{
    e->childWp0103.Set(Plain(kMoverWp0103));
    e->childWp0106.Set(Plain(kMoverWp0106));
    e->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    e->SetAction(cObj::kModeNormal, eActCarrierThrow, 0, 0);
    e->RunAction();
    EXPECT_FLOAT_EQ(e->Scale().x, 26.0f);
    EXPECT_FLOAT_EQ(e->baseScale.y, 26.0f);
    e->SetAction(cObj::kModeNormal, eActCarrierThrow, 2, 0);
    e->RunAction();
    int fired = 0;
    for (int f = 0; f < 200; ++f) {
        const float before = e->workFloat3;
        e->RunAction();
        const float now = e->workFloat3;
        // The timer drops by 2 on an ordinary frame, so any other change is a reload after a
        // throw. Both weapons reload this one word, and the value after the frame is 15 or 59.
        if (now == before - 2.0f)
            continue;
        ++fired;
        EXPECT_TRUE(now == 15.0f || now == 59.0f) << "frame " << f << ": " << before << " -> " << now;
    }
    EXPECT_GT(fired, 5);
}

// The carrier slot is left empty. The body must go through its steps without a carrier to follow,
// then stay at step 3 without reporting the set piece as done.
TEST_F(Em0000MoversTest, WithoutItsCarrierTheRiderPlaysInPlaceAndWaits)
{
    e->SetAction(cObj::kModeNormal, eActCarrierRideThrow, 0, 0);
    const D3DXVECTOR4 start = e->Position();
    for (int f = 0; f < 400; ++f)
        e->RunAction();
    EXPECT_EQ(e->action, eActCarrierRideThrow);
    EXPECT_EQ(e->step, 3);
    EXPECT_FLOAT_EQ(e->Position().x, start.x);
    EXPECT_FLOAT_EQ(e->Position().z, start.z);
    EXPECT_EQ(e->setPieceDone, 0);
}

TEST_F(Em0000MoversTest, TheCarriedCheckWaitsForABusyCarrierAndThePlayer20To150Ahead)
{
    auto* carrierObj = ObjNew<cSlotCarrier>(ObjManager::Heap().GetHeap());
    ASSERT_NE(carrierObj, nullptr);
    // Entered in the world's own list, as this object is not created through world.Make.
    world.made.push_back(carrierObj);
    e->carrier.Set(carrierObj);
    struct Case {
        int busy;
        float ahead;
        int step;
    };
    // Both ends of the range are exclusive: 20 and 150 are refused, 21 and 149 accepted. The idle
    // carrier fails at a good distance of 50, and a player 50 behind fails with a busy one.
    const Case cases[] = {{0, 50.0f, 0}, {1, 10.0f, 0}, {1, 20.0f, 0}, {1, 21.0f, 2},
                          {1, 149.0f, 2}, {1, 150.0f, 0}, {1, -50.0f, 0}};
    for (const Case& c : cases) {
        carrierObj->slotWords[7] = c.busy;
        player->centre = At(0, c.ahead);
        // Returns to step 0 for each case, because an accepted case leaves the action at step 2.
        e->SetAction(cObj::kModeNormal, eActRideCarrier, 0, 0);
        e->CheckGiantCarried();
        EXPECT_EQ(e->step, c.step) << c.busy << " " << c.ahead;
    }
}

} // namespace
