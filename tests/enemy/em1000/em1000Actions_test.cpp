// em1000's action bodies 0-22 on fixture motion packs: the stance and
// movement, the defences, the companion form, the ground and air strings,
// the recoil that ends any of them, the one-frame words and the motions
// that did not load.

#include "enemy/em1000/Em1000World.h"

#include "demodata/DemoEm1000.h"
#include "demodata/DemoEnemies.h"
#include "state/GameProgress.h"
#include "fixtures/DatWriter.h"
#include "enemy/em100c.h"
#include "enemy/em100e.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "enemy/em1000/em1000Shared.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "effectobj/et0011.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjFactoryTable.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "model/node/cModelNode.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using demodata::cEm1000Motion;
using demodata::Em1000FlagBit;
using em1000test::At;
using em1000test::cEm1000World;

// The unnamed namespaces further down are the same namespace as this one, as they share one
// translation unit. kPi, MotionsWith, Named and RunWhile therefore serve the tests of all the
// later sections, and defining one of these names again below would clash.
constexpr float kPi = 3.1415927f;

// The demo's motions with some rows changed by name.
std::vector<cEm1000Motion> MotionsWith(const std::function<void(cEm1000Motion&)>& change)
{
    // The rows are a copy, so a change made for one test stays in that test's pack. The callback
    // gets each row by reference and may rename it, lengthen it or clear its flags; the number of
    // rows stays the same unless the caller adds some afterwards.
    std::vector<cEm1000Motion> rows = demodata::Em1000Motions();
    for (cEm1000Motion& r : rows)
        change(r);
    return rows;
}

// Compares the text, not the pointers, and with case: "pl0010_15A.mot" and "pl0010_15a.mot" are
// different members. The row's motion must not be null. A name that matches no row changes nothing
// and gives no error, so a misspelt name leaves the demo's motion in place.
bool Named(const cEm1000Motion& r, const char* name)
{
    return std::strcmp(r.motion, name) == 0;
}

// Steps until the action is no longer n (at most cap frames); the frames
// it took.
int RunWhile(em1000& e, int n, int cap = 600)
{
    // The frame that leaves the action is counted: a flinch whose fifteenth step starts the death
    // returns 15. An action that is not n on entry returns 0. A body that never leaves returns
    // cap, which is why callers that care compare the result with "less than" their cap.
    int frames = 0;
    while (e.action == n && frames < cap) {
        cEm1000World::Step(e);
        ++frames;
    }
    return frames;
}

// The world here is built without "em100f.dat", so each test chooses the motions itself, through
// Motions() or AddPack, before it makes its enemy. gtest builds a new fixture for each test, so
// the world's destructor clears the player, the flags and the targets between them.
class Em1000ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        // The command queue is static and outlives the world, so it is emptied on both sides of a
        // test; a command left for an earlier object would otherwise still be queued. The fixed
        // seed makes the rolls inside the action bodies repeat from run to run.
        ObjCommandQueue::Clear();
        gRandom.SetSeed(7);
    }
    void TearDown() override { ObjCommandQueue::Clear(); }

    // The world's "em100f.dat": the demo's, or changed rows of it.
    void Motions(const std::vector<cEm1000Motion>& rows = demodata::Em1000Motions())
    {
        // An ASSERT returns from the function it stands in and so needs one that returns void; a
        // failure here ends this helper, not the calling test.
        ASSERT_TRUE(world.AddPack(demodata::Em100fPackOf(rows), "em100f.dat"));
    }
    em1000* Make(std::uint32_t id = em1000::kId, std::uint32_t level = 1, const D3DXVECTOR4& at = At(0, 0),
                 std::int32_t variant = 1)
    {
        // The enemy comes out with its previous place equal to its place and no velocity, so the
        // first step starts from rest at any height. Without this a body made at y 20 could count
        // the way there as movement. The id and level defaults give a plain em1000 of variant 1,
        // which has no companion.
        em1000* e = world.Enemy(id, variant, level, at);
        if (e != nullptr) {
            e->previousPosition = at;
            e->velocity = D3DXVECTOR4(0, 0, 0, 1);
        }
        return e;
    }
    cEm1000World world{false};
};

// The family's effect bank is em100f's: "em100f.dat\\em1000.eff"; a bank
// member in "em100e.dat" is not registered.
TEST_F(Em1000ActionsTest, TheFamilysEffectBankComesFromEm100f)
{
    // Both packs are made in each pass and the bank member goes into just one of them, so the two
    // passes differ only in where the bank lies. With it in "em100f.dat" the bank is registered
    // under em1000's owner; with it in "em100e.dat" it is not.
    for (const bool inF : {true, false}) {
        SCOPED_TRACE(testing::Message() << "in em100f " << inF);
        std::vector<fixtures::DatMember> f = demodata::Em100fMembersOf(demodata::Em1000Motions());
        std::vector<fixtures::DatMember> e;
        (inF ? f : e).push_back(demodata::Em1000BankMember());
        ASSERT_TRUE(world.AddPack(fixtures::BuildDat(f), "em100f.dat"));
        // The address is taken right after its AddPack, while back() is still that pack. It is the
        // key by which the pack is removed at the end of the pass.
        const void* packF = world.extraPacks.back()->data();
        ASSERT_TRUE(world.AddPack(fixtures::BuildDat(e), "em100e.dat"));
        const void* packE = world.extraPacks.back()->data();
        cObj* holderE = world.Make(em100e::kId, ObjSpawnInfo{}, false);
        cObj* holderF = world.Make(em100f::kId, ObjSpawnInfo{}, false);
        ASSERT_NE(holderE, nullptr);
        ASSERT_NE(holderF, nullptr);
        EXPECT_EQ(EspManager::HasBank(em1000::kOwner), inF ? 1 : 0);
        // Retiring the holder is what lets the bank go, so the check below must read 0 in both
        // passes, whether or not the bank was ever there.
        holderE->Retire();
        holderF->Retire();
        EXPECT_EQ(EspManager::HasBank(em1000::kOwner), 0) << "released with its holder";
        // Both packs leave the registry so that the second pass works on its own two; an
        // "em100f.dat" with the bank left over from the first would spoil the expectation of 0.
        FileRegistry::Remove(packF);
        FileRegistry::Remove(packE);
    }
}

// ---- stance and movement

TEST_F(Em1000ActionsTest, AWalkOffTheGroundWalksTenFramesAndFallsOnTheEleventh)
{
    // The flag is cleared after Start and the body stands at y 20, well above the floor, so each
    // of these steps is an airborne one. The walk has to bear ten of them: a single frame without
    // ground, as at a step or an edge, must not end it.
    Motions();
    em1000* e = Make(em1000::kId, 1, At(0.0f, 20.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 20.0f, 20.0f)), nullptr);
    e->Start(em1000::kActWalk);
    e->groundFlag = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        cEm1000World::Step(*e);
        ASSERT_EQ(e->action, em1000::kActWalk) << "frame " << frame;
    }
    cEm1000World::Step(*e);
    EXPECT_EQ(e->action, em1000::kActFall) << "the eleventh airborne frame";
}

// The move phase refreshes each object's ground from its record and drops
// a flag that has no mesh: a walk on the floor stays grounded through it.
TEST_F(Em1000ActionsTest, AWalkOnTheFloorKeepsItsGroundThroughTheMovePhase)
{
    Motions();
    em1000* e = Make(em1000::kId, 1, At(-8.0f, 0.0f, 12.0f));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(-8.0f, 0.0f, 30.0f)), nullptr);
    e->Start(em1000::kActWalk);
    for (int frame = 1; frame <= 20; ++frame) {
        cEm1000World::Step(*e);
        // RefreshGround stands for the move phase, which the test does not run by itself. It comes
        // after each step, so the next step already sees the flag that the refresh left.
        e->RefreshGround();
        ASSERT_EQ(e->groundFlag, 1u) << "frame " << frame;
        ASSERT_EQ(e->action, em1000::kActWalk) << "frame " << frame;
    }
}

// The turn toward the player is cut to a quarter turn. A player straight behind, at z -8, asks for
// a half turn and gets 90 degrees; one at x 8 asks for exactly 90 and gets it; one straight ahead
// leaves the yaw at 0. The turn belongs to the first frame alone.
TEST_F(Em1000ActionsTest, AJumpTurnsOnceByAtMostAQuarterTurn)
{
    Motions();
    struct Case {
        float playerX, playerZ;
        float yaw;
    };
    const Case cases[] = {{0.0f, -8.0f, kPi / 2.0f}, {8.0f, 0.0f, kPi / 2.0f}, {0.0f, 8.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.playerX << ", " << c.playerZ);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        cGameObj* p = world.Player(At(c.playerX, 0.0f, c.playerZ));
        ASSERT_NE(p, nullptr);
        e->Start(em1000::kActJump);
        cEm1000World::Step(*e);
        // The sign is dropped because a player exactly behind may be reached by either side.
        // WrapAngle comes first so that a yaw kept a full turn away still compares.
        EXPECT_NEAR(std::fabs(WrapAngle(e->Angles().y)), c.yaw, 1e-3f);
        const float after = e->Angles().y;
        for (int i = 0; i < 5; ++i)
            cEm1000World::Step(*e);
        EXPECT_EQ(e->action, em1000::kActJump);
        EXPECT_NEAR(e->Angles().y, after, 1e-4f) << "only at its start";
        EXPECT_GT(e->velocity.y, 0.0f) << "it rises";
    }
}

// The action's parameter says what was landed on: 1 for a wall, which leads on to the pose, and 0
// for the floor, which leads to the stand. TryWallLanding starts the same action with 1, as the
// next test shows.
TEST_F(Em1000ActionsTest, ALandingGoesOnToThePoseOnAWallAndStandsOnTheFloor)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    for (int parameter : {1, 0}) {
        SCOPED_TRACE(parameter);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActLand, parameter);
        EXPECT_LT(RunWhile(*e, em1000::kActLand), 30);
        EXPECT_EQ(e->action, parameter != 0 ? em1000::kActPose : em1000::kActStand);
        EXPECT_EQ(e->lastCue, 3) << "the landing's cue";
    }
}

// The room's wall stands at z 30: at level 3 a back to it lands on it
// (action 4 with parameter 1), at level 1 nothing does.
TEST_F(Em1000ActionsTest, TheWallLandingTakesTheWallBehindAtLevelsZeroAndThree)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    for (std::uint32_t level : {3u, 0u, 1u}) {
        SCOPED_TRACE(level);
        // Levels 0 and 3 share the wall landing; level 1 stands for those without it and must
        // leave both calls at 0.
        const bool wallLevel = level != 1;
        em1000* ahead = Make(em1000::kId, level, At(0.0f, 0.0f, 29.2f));
        ASSERT_NE(ahead, nullptr);
        // It stands 0.8 from the wall but has it in front: a new enemy's yaw is 0 and it looks
        // along +z. The nearness of a wall is thus not enough, it must be at the back.
        EXPECT_EQ(ahead->HasWallBehind(), 0) << "it faces the wall";
        EXPECT_EQ(ahead->TryWallLanding(0), 0);
        // The same distance at the other end of the room, where the wall is at its back. A
        // successful call moves it the last 0.8 units, from z -29.2 to -30, and starts the landing
        // at once, without a step between.
        em1000* e = Make(em1000::kId, level, At(0.0f, 0.0f, -29.2f));
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActStand);
        EXPECT_EQ(e->HasWallBehind(), wallLevel ? 1 : 0);
        EXPECT_EQ(e->TryWallLanding(0), wallLevel ? 1 : 0);
        if (wallLevel) {
            EXPECT_EQ(e->action, em1000::kActLand);
            EXPECT_EQ(e->parameter, 1);
            EXPECT_NEAR(e->Position().z, -30.0f, 0.05f) << "on the wall";
            // _22 is the height part of the body's up axis: 1 when it stands upright and near 0
            // when the axis lies level, as it does for a body that stands on a wall.
            EXPECT_LT(e->RotationMatrix()._22, 0.1f) << "its up axis along the wall's normal";
        }
    }
}

// The look-at and the turn are separate parts of the stand, and the script bit stops just the
// turn. The player is off to the side, at x 6, so a body that turns must gain yaw within five
// frames, while under the script it stays at exactly 0.
TEST_F(Em1000ActionsTest, UnderScriptControlTheStandKeepsItsLookAtButStopsTurning)
{
    Motions();
    cGameObj* p = world.Player(At(6.0f, 0.0f));
    ASSERT_NE(p, nullptr);
    for (bool script : {true, false}) {
        SCOPED_TRACE(script);
        em1000* e = Make(em1000::kId, 0);
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActStand);
        if (script)
            GameFlags::SetBits(em1000Shared::kAppWord, em1000Shared::kScriptControl);
        // Cleared so that the check of x below shows the point was written during these five steps
        // and not left over from the making.
        e->lookAtPoint = D3DXVECTOR4(0, 0, 0, 1);
        for (int i = 0; i < 5; ++i)
            cEm1000World::Step(*e);
        // Cleared right after the steps and before the checks: the flag words are global, and the
        // second pass must run without the bit.
        GameFlags::ClearBits(em1000Shared::kAppWord, em1000Shared::kScriptControl);
        EXPECT_EQ(e->lookAtPoint.x, p->centre.x) << "the head follows the player";
        if (script) {
            EXPECT_FLOAT_EQ(e->Angles().y, 0.0f);
        } else {
            EXPECT_GT(e->Angles().y, 0.05f) << "it turns toward the player";
        }
    }
}

// ---- defences

TEST_F(Em1000ActionsTest, AnEscapeRepeatsFourDodgesAtLevelZeroAndTwoElsewhereBeforeTheBackFlip)
{
    // Parameter 4 starts the dodge as an escape. The body starts its motion again until dodgeCount
    // reaches the level's number, four at level 0 and two at levels 1 and 2, and then chooses what
    // follows by the player's distance; 15 units is beyond the 8 that lead to the back flip.
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 15.0f)), nullptr);
    struct Case {
        std::uint32_t level;
        int dodges;
    };
    for (const Case& c : {Case{0, 4}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.level);
        gRandom.SetSeed(3);
        em1000* e = Make(em1000::kId, c.level);
        ASSERT_NE(e, nullptr);
        // The count is kept on the enemy and compared at the end, so it is set to a known 0 before
        // the start.
        e->dodgeCount = 0;
        e->Start(em1000::kActDodge, 4);
        int escapes = 0;
        int previousStep = -1;
        for (int frame = 0; frame < 600 && e->action == em1000::kActDodge; ++frame) {
            cEm1000World::Step(*e);
            if (e->action == em1000::kActDodge && e->step == 1 && previousStep != 1)
                ++escapes;
            previousStep = e->action == em1000::kActDodge ? e->step : -1;
            // Judged only while the dodge still runs. The frame that leaves for the back flip may
            // already have dropped the word, and checking it there would tie the test to the next
            // action.
            if (e->action == em1000::kActDodge) {
                EXPECT_EQ(e->forceEscape, 1);
            }
        }
        EXPECT_EQ(e->dodgeCount, c.dodges);
        EXPECT_EQ(e->action, em1000::kActBackFlip) << "the player beyond 8 units";
    }
}

TEST_F(Em1000ActionsTest, TheDodgeHoldsThePlayersComboThroughItsQueueEachFrame)
{
    // The dodge does not touch the player directly: each of its frames pushes a command to the
    // player's queue, and the player would take it on its own turn. Three frames, each drained at
    // once, give three commands.
    Motions();
    cGameObj* p = world.Player(At(0.0f, 15.0f));
    ASSERT_NE(p, nullptr);
    em1000* e = Make();
    ASSERT_NE(e, nullptr);
    e->Start(em1000::kActDodge, 1);
    int holds = 0;
    for (int frame = 0; frame < 3; ++frame) {
        cEm1000World::Step(*e);
        // The callback has no captures, so the counter travels through Drain's context pointer.
        // Draining within the loop empties the queue before the next frame adds to it.
        ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand& c, void* n) {
            if (c.command == kPlayerFreezeCombo)
                ++*static_cast<int*>(n);
        }, &holds);
    }
    EXPECT_EQ(holds, 3);
    e->Start(em1000::kActStand);
    cEm1000World::Step(*e);
    // Drain gives back 0 when the queue holds nothing, so this covers commands of every kind: one
    // frame of the stand sends the player none.
    EXPECT_EQ(ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr), 0);
}

// The flip holds its height and hands the fall a starting speed of -0.2. That speed is set on the
// frame the flip ends and has not yet moved the body, so the height still matches y 20 to a
// thousandth when the loop stops.
TEST_F(Em1000ActionsTest, ABackFlipEndingInTheAirFallsAtMinusPointTwo)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 20.0f, 10.0f)), nullptr);
    em1000* e = Make(em1000::kId, 1, At(0.0f, 20.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->groundFlag = 0;
    e->Start(em1000::kActBackFlip);
    const float height = e->Position().y;
    RunWhile(*e, em1000::kActBackFlip);
    EXPECT_EQ(e->action, em1000::kActFall);
    EXPECT_FLOAT_EQ(e->velocity.y, -0.2f);
    EXPECT_NEAR(e->Position().y, height, 1e-3f) << "no gravity while it flips";
}

// The same enemy is used three times on purpose, as the alternation runs on its deflectCount,
// which outlives Start. The first and third deflections play 051 with effect 4, the second plays
// 050 with effect 2. A new enemy for each would play 051 every time.
TEST_F(Em1000ActionsTest, DeflectionsAlternateTheirMotionsAndEffectsFromTheFirst)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    em1000* e = Make();
    ASSERT_NE(e, nullptr);
    const struct {
        const char* motion;
        int effect;
    } expected[] = {{"pl0010_051.mot", 4}, {"pl0010_050.mot", 2}, {"pl0010_051.mot", 4}};
    for (const auto& x : expected) {
        e->Start(em1000::kActDeflect);
        cEm1000World::Step(*e);
        ASSERT_NE(e->lastMotion, nullptr);
        EXPECT_STREQ(e->lastMotion, x.motion);
        EXPECT_EQ(e->lastEffect, x.effect);
        EXPECT_EQ(e->holdRequest, 1) << "the deflection's hold counts";
    }
    EXPECT_EQ(e->deflectCount, 3);
}

// ---- the companion form

TEST_F(Em1000ActionsTest, WithoutACompanionTheRunStillMovesSixtyFramesAndNothingSwaps)
{
    // The run's walk without travel of its own: only the run moves it.
    Motions(MotionsWith([](cEm1000Motion& r) {
        if (Named(r, "pl0010_001.mot"))
            r.forward = 0.0f;
    }));
    // The player is 50 units away from the start at z -10, far enough that the run of about 15
    // units does not reach it.
    ASSERT_NE(world.Player(At(0.0f, 40.0f)), nullptr);
    em1000* e = Make(em1000::kId, 1, At(0.0f, -10.0f), 1);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->companion.Get(), nullptr) << "variant 1 has none";
    e->Start(em1000::kActCompanionRun);
    // hiddenFrame keeps the first frame on which the swap showed, cueFrame the latest on which the
    // cue counter moved. With the counter at 1 in the end there was just one such frame, so
    // comparing the two shows that cue and swap came together.
    int hiddenFrame = -1, cueFrame = -1, runFrames = 0;
    float runFrom = 0.0f;
    for (int frame = 0; frame < 300 && e->action == em1000::kActCompanionRun; ++frame) {
        const int cues = e->hiddenCues;
        cEm1000World::Step(*e);
        if (e->swapVisible != 0 && hiddenFrame < 0)
            hiddenFrame = frame;
        if (e->hiddenCues != cues)
            cueFrame = frame;
        if (e->step == 3) {
            // The start is read after the first frame that ends in step 3, so that frame's own
            // movement is not part of the distance. Of the 59 frames counted, 58 moves remain: 58
            // x 0.2666667 is about 15.47 units.
            if (runFrames == 0)
                runFrom = e->Position().z;
            ++runFrames;
        }
        EXPECT_EQ(e->IsActive(), 1) << "nothing to swap with";
    }
    EXPECT_EQ(e->action, em1000::kActCompanionBack);
    EXPECT_EQ(runFrames, 59) << "the sixtieth frame starts the change back";
    EXPECT_NEAR(e->Position().z - runFrom, 58.0f * 0.2666667f, 0.05f);
    EXPECT_EQ(e->hiddenCues, 1) << "cue 130 once";
    EXPECT_EQ(cueFrame, hiddenFrame) << "on the first hidden frame";
    EXPECT_EQ(e->lastCue, 130);
}

// The companion is an object of its own, yet its double drives it. The test steps both each frame,
// as the manager would, and its step counter must still rise by one and not by two. While the swap
// is on, the companion is shown at the double's place and the double is hidden.
TEST_F(Em1000ActionsTest, TheCompanionIsSteppedOnlyByItsDoubleAndShownInItsPlace)
{
    Motions();
    ASSERT_TRUE(world.AddPack(demodata::Em1000BodyPack("pl0001"), "em100c.dat"));
    ASSERT_NE(world.Player(At(0.0f, 40.0f)), nullptr);
    // Category 3 is updated before category 4, so the double has already moved by the time its
    // companion runs in the same frame.
    EXPECT_EQ(ObjFactoryCategory(em1000::kId1003), 3);
    EXPECT_EQ(ObjFactoryCategory(em100c::kId), 4) << "it runs after its double's category";
    em1000* e = Make(em1000::kId1003, 1, At(0.0f, -10.0f), 0);
    ASSERT_NE(e, nullptr);
    // The test world makes no children through the object manager: the
    // companion is made as em1000 makes it, inactive.
    em100c* c = AsEm100c(world.Make(em100c::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(c, nullptr);
    // The order matters: it is made, put to sleep and only then handed to the double, so the
    // double finds it in the inactive state it expects before the change.
    c->Deactivate();
    e->companion.Set(c);
    EXPECT_EQ(c->IsActive(), 0);
    c->Update();
    EXPECT_EQ(c->steps, 0) << "its own Update does not step it";
    e->Start(em1000::kActCompanionRun);
    bool shown = false;
    int frames = 0;
    for (; frames < 300 && e->action != em1000::kActStand; ++frames) {
        // The count is read before both objects are stepped, so the difference covers the double's
        // drive and the companion's own Update together.
        const int before = c->steps;
        cEm1000World::Step(*e);
        cEm1000World::Step(*c);
        if (e->action == em1000::kActCompanionRun || e->action == em1000::kActCompanionBack ||
            e->swapVisible != 0) {
            EXPECT_EQ(c->steps, before + 1) << "frame " << frames;
        }
        if (e->swapVisible != 0) {
            // Remembered across the loop, because the swap covers just the middle of the run: in
            // at least one frame the companion must be active while its double is not.
            shown = shown || (c->IsActive() != 0 && e->IsActive() == 0);
            EXPECT_FLOAT_EQ(c->Position().z, e->Position().z);
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(c->action, em100c::kActRest) << "the strike ran to its rest";
    EXPECT_EQ(c->IsActive(), 0) << "hidden once the double shows again";
}

// ---- ground strings

TEST_F(Em1000ActionsTest, TheKickStringChainsItsParameterWhileThePlayerStaysClose)
{
    // At 2.5 units each kick starts the action again with the parameter one higher; at 5 units the
    // string ends after the first. The parameter also picks the motion: 1 plays 112, 3 plays 116,
    // and 4 falls back to 110.
    Motions();
    struct Case {
        float distance;
        std::vector<int> parameters;
    };
    const Case cases[] = {{2.5f, {0, 1, 2, 3, 4}}, {5.0f, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ASSERT_NE(world.Player(At(0.0f, c.distance)), nullptr);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActKickString, 0);
        std::vector<int> seen;
        std::vector<std::string> firsts;
        // Stops at five entries, as close by the parameter would go on rising and the expected
        // list holds 0 to 4.
        for (int frame = 0; frame < 400 && e->action == em1000::kActKickString && seen.size() < 5; ++frame) {
            cEm1000World::Step(*e);
            // A kick is noted once, when its step 1 is first seen with a new parameter. The later
            // frames of the same step carry the same parameter and are passed over.
            if (e->action == em1000::kActKickString && e->step == 1 && (seen.empty() || seen.back() != e->parameter)) {
                seen.push_back(e->parameter);
                firsts.emplace_back(e->lastMotion);
            }
            // Reads as "if it still kicks, the attacking word is set"; the frame that leaves the
            // string is exempt.
            EXPECT_TRUE(e->action != em1000::kActKickString || e->attackingWord == 1);
        }
        EXPECT_EQ(seen, c.parameters);
        if (seen.size() == 5) {
            EXPECT_EQ(firsts[1], "pl0010_112.mot");
            EXPECT_EQ(firsts[3], "pl0010_116.mot");
            EXPECT_EQ(firsts[4], "pl0010_110.mot") << "past 3 the other row again";
        }
    }
}

// The finisher, steps 6 and up, depends on a roll as well as on the level. Eight seeds are tried
// for each level: 0 and 4 must not show it in any of them, while level 2 has to show it at least
// once, since a single seed could miss it.
TEST_F(Em1000ActionsTest, TheHandStringReachesItsFinisherOnlyOutsideLevelsZeroAndFour)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    for (std::uint32_t level : {0u, 4u, 2u}) {
        SCOPED_TRACE(level);
        int finishers = 0;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            gRandom.SetSeed(seed);
            em1000* e = Make(em1000::kId, level);
            ASSERT_NE(e, nullptr);
            e->Start(em1000::kActHandString);
            bool finisher = false;
            for (int frame = 0; frame < 300 && e->action == em1000::kActHandString; ++frame) {
                cEm1000World::Step(*e);
                finisher = finisher || (e->action == em1000::kActHandString && e->step >= 6);
            }
            finishers += finisher ? 1 : 0;
        }
        if (level == 2) {
            EXPECT_GT(finishers, 0);
        } else {
            EXPECT_EQ(finishers, 0);
        }
    }
}

TEST_F(Em1000ActionsTest, TheHeldKicksLoopLastsSixFramesTwoCloseByAndEndsWhenItLands)
{
    // The held motion is made 60 frames long, looping and free of flags, so neither its end nor
    // one of its windows can end the hold. What remains is the body's own count, the distance and
    // the hit.
    Motions(MotionsWith([](cEm1000Motion& r) {
        if (Named(r, "pl0010_239.mot")) {
            r.frames = 60;
            r.loop = true;
            r.flags.clear();
        }
    }));
    struct Case {
        float distance;
        int landAt;
        int frames;
    };
    const Case cases[] = {{5.0f, -1, 6}, {1.5f, -1, 2}, {5.0f, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, landing at " << c.landAt);
        ASSERT_NE(world.Player(At(0.0f, c.distance)), nullptr);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActHeldKick);
        // The frames that ran the held step: those ending in it and the one
        // that left it.
        int held = 0;
        for (int frame = 0; frame < 200 && e->action == em1000::kActHeldKick && e->step <= 3; ++frame) {
            const int before = e->step;
            // Raised just before the step that would be held frame landAt. With 3, two frames are
            // counted, the hit is set, and the next step sees it and leaves, which makes three.
            // The -1 of the other cases matches no frame, so nothing lands there.
            if (before == 3 && held + 1 == c.landAt)
                e->seqHit(0).hit.store(1);
            cEm1000World::Step(*e);
            if (e->step == 3 || before == 3)
                ++held;
        }
        EXPECT_EQ(held, c.frames);
        // All three ways out of the hold, by time, by closeness and by a hit, lead to the same
        // step.
        EXPECT_EQ(e->step, 4);
    }
}

TEST_F(Em1000ActionsTest, TheRisingHandStillAirborneAtItsEndFalls)
{
    // Its rise long enough to reach the top of the jump.
    Motions(MotionsWith([](cEm1000Motion& r) {
        if (Named(r, "pl0010_109.mot"))
            r.frames = 90;
    }));
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    em1000* e = Make();
    ASSERT_NE(e, nullptr);
    e->Start(em1000::kActRisingHand);
    float top = 0.0f;
    bool hung = false;
    for (int frame = 0; frame < 300 && e->action == em1000::kActRisingHand; ++frame) {
        cEm1000World::Step(*e);
        top = std::max(top, e->Position().y);
        // Both conditions must hold in one frame. At the top of a plain jump the speed may pass
        // through 0 while the physics still runs; hanging means the physics is off and the speed
        // is 0.
        hung = hung || (e->physicsOn == 0 && e->velocity.y == 0.0f);
    }
    EXPECT_TRUE(hung);
    EXPECT_GT(top, 1.0f);
    EXPECT_EQ(e->action, em1000::kActFall);
}

// The three-part kick's last motion, the sword finisher's opening and the
// grab's closing kick play their normal sequences: a strong form left by an
// earlier string is not played (the test's strong ones open window A bit 9).
TEST_F(Em1000ActionsTest, TheThreeKickTheFinisherAndTheGrabsKickPlayOnlyTheirOwnSequences)
{
    // The 116 row gives up its strong sequence here and the loop below adds "em1000_116_1.seq" on
    // a row of its own, with a window that can be recognised. Each added row opens bit 9 from
    // frame 0 to 24, its whole length, so a strong sequence played by mistake would show at
    // whatever frame it is looked at.
    std::vector<cEm1000Motion> rows = MotionsWith([](cEm1000Motion& r) {
        if (Named(r, "pl0010_116.mot"))
            r.strongSeq = nullptr;
    });
    for (const auto& [motion, strong] : {std::pair{"pl0010_15A.mot", "em1000_15a_1.seq"},
                                         std::pair{"pl0010_1F2.mot", "em1000_1F2_1.seq"},
                                         std::pair{"pl0010_116.mot", "em1000_116_1.seq"}})
        rows.push_back({motion, strong, nullptr, 24, false, 0.0f, {{0.0f, 24.0f, Em1000FlagBit(9), 0}}});
    Motions(rows);
    ASSERT_NE(world.Player(At(0.0f, 2.0f)), nullptr);
    struct Case {
        int action, parameter, step;
        const char* motion;
    };
    // The grab is entered at step 6, its closing kick, since the steps before it need a player
    // that can be held.
    const Case cases[] = {{em1000::kActThreeKick, 0, 0, "pl0010_15A.mot"},
                          {em1000::kActSwordFinisher, 0, 0, "pl0010_1F2.mot"},
                          {em1000::kActGrab, 0, 6, "pl0010_116.mot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        // This is the strong form left behind by an earlier string. It is set before Start, so the
        // body has to ignore it and not merely find it clear.
        e->hardVariant = 1;
        e->Start(c.action, c.parameter, c.step);
        int frames = 0;
        for (int frame = 0; frame < 200 && e->action == c.action; ++frame) {
            cEm1000World::Step(*e);
            // Frames are judged while the action lasts and the motion in question is the last one
            // played; the strings have other motions, and those may open any window they like.
            if (e->action != c.action || e->lastMotion == nullptr || std::strcmp(e->lastMotion, c.motion) != 0)
                continue;
            ++frames;
            EXPECT_EQ(e->WindowA(9), 0) << "frame " << frame;
        }
        // Guards the loop above: if the motion never played, no frame would be judged and the
        // check of bit 9 would pass without having looked at anything.
        EXPECT_GT(frames, 0);
    }
}

// The recoil the player asks for ends every attack in the frame it comes,
// step 0's included; the attack's one-frame words go with it.
TEST_F(Em1000ActionsTest, ARecoilRequestEndsEveryAttackOnItsFirstFrame)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 2.0f)), nullptr);
    for (int n : {13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        SCOPED_TRACE(n);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(n);
        // Set after Start and before the first step, so the request meets the attack in its step
        // 0. The same request would be lost if the body were allowed to run step 0 first and look
        // at it a frame later, as the dispatcher clears it each frame.
        e->recoilRequest = 1;
        cEm1000World::Step(*e);
        EXPECT_EQ(e->action, em1000::kActRecoil);
        EXPECT_EQ(e->recoilRequest, 0) << "cleared after the dispatcher";
        // Starts the attack again from the recoil, this time without a request, to see its words
        // while it runs and then after it.
        e->Start(n);
        for (int i = 0; i < 12; ++i)
            cEm1000World::Step(*e);
        // Twelve frames in, an attack that is still going must report its attack step. 17 and 21
        // are left out, and so is an attack that has already ended by then.
        if (e->action == n && n != 17 && n != 21) {
            EXPECT_EQ(e->attackActive, 1) << "its attack step";
        }
        e->Start(em1000::kActStand);
        // These words are written anew each frame by the body that wants them. One frame of the
        // stand is therefore enough for them to return to rest: three at 0 and physicsOn at 1.
        cEm1000World::Step(*e);
        EXPECT_EQ(e->attackActive, 0);
        EXPECT_EQ(e->attackingWord, 0);
        EXPECT_EQ(e->noCounter, 0);
        EXPECT_EQ(e->physicsOn, 1);
    }
}

// ---- launcher, air strings, dives

TEST_F(Em1000ActionsTest, TheLauncherThatMissesSkipsTheRepeatedKick)
{
    // The player stands 12 units off, too far to be struck, so the hit is given by hand. Without
    // it the launcher goes past step 5, the repeated kick; with it step 5 is played. Step 7 comes
    // in both runs.
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 12.0f)), nullptr);
    for (bool land : {false, true}) {
        SCOPED_TRACE(land);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActLauncher);
        std::set<int> steps;
        for (int frame = 0; frame < 400 && e->action == em1000::kActLauncher; ++frame) {
            // The flag is raised before each step for as long as step 3 lasts, so it does not
            // matter in which frame the body reads it.
            if (land && e->step == 3)
                e->seqHit(1).hit.store(1);
            cEm1000World::Step(*e);
            if (e->action == em1000::kActLauncher)
                steps.insert(e->step);
        }
        EXPECT_EQ(steps.count(5), land ? 1u : 0u);
        EXPECT_EQ(steps.count(7), 1u) << "the last kick always";
    }
}

// The distances are squared: 4 is 2 units, 25 is 5, 9 is 3, 64 is 8 and 100 is 10. Close by the
// choice is action 20, at 5 units it is 21, and between them, at 3 units, there is a gap with no
// choice at all. em1003 alone may take 24 in place of 21.
TEST_F(Em1000ActionsTest, TheChainChoiceByDistanceAndOnlyEm1003TakesTheAirBarrage)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    struct Case {
        std::uint32_t id;
        float distSq;
        std::set<int> started;
    };
    const Case cases[] = {
        {em1000::kId, 4.0f, {20}},     {em1000::kId, 25.0f, {21}},     {em1000::kId, 9.0f, {}},
        {em1000::kId, 64.0f, {}},      {em1000::kId1003, 4.0f, {20}},  {em1000::kId1003, 25.0f, {21, 24}},
        {em1000::kId1003, 100.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " at " << c.distSq);
        em1000* e = Make(c.id);
        ASSERT_NE(e, nullptr);
        std::set<int> started;
        int barrages = 0;
        gRandom.SetSeed(11);
        for (int roll = 0; roll < 40; ++roll) {
            e->Start(em1000::kActFall);
            e->playerDistSq = c.distSq;
            if (e->ChainChoice() != 0) {
                started.insert(e->action);
                barrages += e->action == em1000::kActBarrageAir ? 1 : 0;
            }
        }
        EXPECT_EQ(started, c.started);
        if (c.started.count(24) != 0) {
            // Of 40 rolls about 20 are expected to be barrages; the bounds leave room for the seed
            // but would catch a choice that leans strongly to one side.
            EXPECT_GT(barrages, 10);
            EXPECT_LT(barrages, 30) << "about half";
        }
    }
}

TEST_F(Em1000ActionsTest, TheSlantedDiveOnTheGroundLandsAtOnceTheStraightOneWaits)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 20.0f)), nullptr);
    struct Case {
        int action;
        int after;
    };
    // Both dives start while standing on the floor. The slanted one finds the ground on its first
    // frame and lands. The straight one stays in its own action, number 20, and just moves from
    // step 0 to step 1.
    for (const Case& c : {Case{em1000::kActDiveSlant, em1000::kActLand}, Case{em1000::kActDiveDown, 20}}) {
        SCOPED_TRACE(c.action);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(c.action);
        cEm1000World::Step(*e);
        EXPECT_EQ(e->action, c.after);
        if (c.action == em1000::kActDiveDown) {
            EXPECT_EQ(e->step, 1);
        }
    }
}

// The push is 0.4 ahead and 0.25 up at the lower difficulties. At 3 and 4 both parts grow by half,
// to 0.6 and 0.375, so the direction stays the same: up is 0.625 of ahead in each case.
TEST_F(Em1000ActionsTest, TheAirStringPushesHalfAgainHarderAtDifficultiesThreeAndFour)
{
    Motions();
    ASSERT_NE(world.Player(At(0.0f, 30.0f)), nullptr);
    struct Case {
        int difficulty;
        float z;
    };
    for (const Case& c : {Case{0, 0.4f}, Case{2, 0.4f}, Case{3, 0.6f}, Case{4, 0.6f}}) {
        SCOPED_TRACE(c.difficulty);
        // Set before the enemy is made and started, so whichever of the two reads the difficulty
        // gets the case's value.
        gGameProgress.difficulty = c.difficulty;
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActAirString);
        float most = 0.0f, up = 0.0f;
        for (int frame = 0; frame < 200 && e->action == em1000::kActAirString; ++frame) {
            cEm1000World::Step(*e);
            if (e->action == em1000::kActAirString) {
                EXPECT_EQ(e->airStringWord, 1);
            }
            // The strict comparison keeps the first frame of the peak. Later frames with the same
            // speed ahead would carry an upward speed that gravity has already eaten into.
            if (e->velocity.z > most) {
                most = e->velocity.z;
                up = e->velocity.y;
            }
        }
        EXPECT_FLOAT_EQ(most, c.z);
        EXPECT_NEAR(up, c.z * 0.625f, 0.02f) << "0.25 up for 0.4 ahead";
    }
    // Difficulty is global state; this puts back the 2 that the world's constructor sets.
    gGameProgress.difficulty = 2;
}

// ---- motions that did not load

TEST_F(Em1000ActionsTest, AMissingMotionCountsAsEndedAndIsReportedOncePerMember)
{
    // The three rows stay in the pack under a name nobody asks for, so the pack itself is found
    // and just these members are missing from it.
    Motions(MotionsWith([](cEm1000Motion& r) {
        if (Named(r, "pl0010_007.mot") || Named(r, "pl0010_020.mot") || Named(r, "pl0010_011.mot"))
            r.motion = "unused_000.mot";
    }));
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    // The motion set remembers which members it has already reported. Without forgetting them
    // first, a report used up by an earlier test would leave the log empty here.
    em1000Shared::kMotionSet.ForgetReports();
    Hw::cDebugCapture log;
    struct Case {
        int action, parameter, next;
    };
    // Four cases share three missing members, so at least one member is asked for twice, by two
    // different enemies, and its message must still appear once. Each action goes on to the same
    // successor it would have after playing its motion.
    const Case cases[] = {{em1000::kActLand, 0, em1000::kActStand},
                          {em1000::kActLand, 1, em1000::kActPose},
                          {em1000::kActPose, 0, em1000::kActStand},
                          {em1000::kActCounter, 0, em1000::kActStand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        em1000* e = Make();
        ASSERT_NE(e, nullptr);
        e->Start(c.action, c.parameter);
        cEm1000World::Step(*e);
        EXPECT_EQ(e->action, c.next) << "ended in the frame it was asked for";
        EXPECT_EQ(e->motionMissing, 1);
    }
    // Counts the places where the message occurs in the captured text, so a second report of the
    // same member would give 2 and fail.
    const auto count = [&](const char* needle) {
        int n = 0;
        for (std::size_t at = log.Text().find(needle); at != std::string::npos; at = log.Text().find(needle, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("em100f.dat\\pl0010_007.mot is missing"), 1);
    EXPECT_EQ(count("em100f.dat\\pl0010_020.mot is missing"), 1);
    EXPECT_EQ(count("em100f.dat\\pl0010_011.mot is missing"), 1);
}

// Without "em100f.dat", and with an empty one, every body of 0-51 runs and
// none stays: a missing motion counts as ended.
TEST_F(Em1000ActionsTest, WithoutMotionsEveryActionToFiftyOneRunsAndNoneFreezes)
{
    ASSERT_NE(world.Player(At(0.0f, 4.0f)), nullptr);
    for (bool emptyPack : {false, true}) {
        SCOPED_TRACE(emptyPack);
        if (emptyPack) {
            // The first pass has no "em100f.dat" at all, the second has one without members. The
            // two are different failures, a missing pack and a missing member, and both have to
            // count as an ended motion.
            ASSERT_TRUE(world.AddPack(fixtures::BuildDat({}), "em100f.dat"));
        }
        em1000* e = Make(em1000::kId1003, 2, At(0.0f, 0.0f), 0);
        ASSERT_NE(e, nullptr);
        for (int n = 0; n <= 51; ++n) {
            SCOPED_TRACE(n);
            // One enemy goes through all 52 actions, so what one leaves behind must not decide the
            // next. It is put back on the floor and at rest, and its hit points are filled up,
            // because falls take some away and a flinch at 0 would turn into a death.
            e->Position() = e->previousPosition = At(0.0f, 0.0f);
            e->velocity = D3DXVECTOR4(0, 0, 0, 1);
            e->hp = e->maxHp;
            // The dodge is started as an escape, its longest form, which repeats its motion and
            // would hang first if a missing motion did not count as ended.
            e->Start(n, n == em1000::kActDodge ? 4 : 0);
            const int frames = RunWhile(*e, n, 400);
            // The stand and the walk last; the others all leave.
            if (n != em1000::kActStand && n != em1000::kActWalk) {
                EXPECT_LT(frames, 400) << "left its action";
            }
        }
    }
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// ---- the gun barrages

struct cBarrageRun {
    int frames = 0;     // frames of the held aim
    int firstShot = -1; // its frame of the first shot
    float most = 0.0f;  // the sweep's widest offset
    float last = 0.0f;  // and where it ended
    int after = -1;     // the action it left for
};

// Starts the action and follows it to its end, measuring step 3, the held aim. A frame counts when
// it began or ended in that step, so both the one that entered and the one that left are in the
// total. The callback runs before a step that begins in the hold and gets the frames counted so
// far, first 1.
cBarrageRun RunBarrage(em1000& e, int action, const std::function<void(int)>& eachHeldFrame = {})
{
    cBarrageRun r;
    e.Start(action);
    for (int frame = 0; frame < 600 && e.action == action; ++frame) {
        const int before = e.step;
        const int shots = e.shotsFired;
        if (before == 3 && eachHeldFrame)
            eachHeldFrame(r.frames);
        cEm1000World::Step(e);
        if (before == 3 || (e.action == action && e.step == 3)) {
            ++r.frames;
            // Found by comparing the shot counter across the step. The number is counted from 1
            // within the hold, as r.frames has already been raised for this frame.
            if (r.firstShot < 0 && e.shotsFired != shots)
                r.firstShot = r.frames;
            r.most = std::max(r.most, e.timer2);
            // Overwritten each frame, so after the loop it holds the sweep's offset on the frame
            // that left the hold.
            r.last = e.timer2;
        }
    }
    r.after = e.action;
    return r;
}

TEST(Em1000Barrages, TheGroundBarrageHoldsSweepsAndFiresByKind)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 12.0f)), nullptr);
    constexpr float kDegree = 0.017453292f;
    struct Case {
        std::uint32_t id;
        int frames, firstShot;
        float sweep;
    };
    // em1003 aims for 60 frames, fires first on the 15th and sweeps out to 15 degrees; em1000
    // needs 90 and 30 and reaches 30 degrees. Both end at -30 degrees, on the other side of the
    // start.
    const Case cases[] = {{em1000::kId1003, 60, 15, 15.0f}, {em1000::kId, 90, 30, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        em1000* e = world.Enemy(c.id, 1, 1);
        ASSERT_NE(e, nullptr);
        const cBarrageRun r = RunBarrage(*e, em1000::kActBarrage);
        EXPECT_EQ(r.frames, c.frames);
        EXPECT_EQ(r.firstShot, c.firstShot);
        EXPECT_NEAR(r.most, c.sweep * kDegree, 1.5f * kDegree);
        EXPECT_NEAR(r.last, -30.0f * kDegree, 1.5f * kDegree) << "30 degrees past where it started";
        EXPECT_EQ(r.after, em1000::kActStand);
        // A lower bound in whole numbers: 60 / 4 - 8 is 7 and 90 / 4 - 8 is 14. A shot every 4
        // frames after the first gives about 11 and 15, so a few may be missing but the rhythm may
        // not be halved.
        EXPECT_GE(e->shotsFired, c.frames / 4 - 8) << "every 4 frames after the first";
    }
}

// Unlike the attacks 13 to 22, which a request ends on the frame it comes, the barrages on the
// ground and in the air pay it no heed: the hold keeps its full 90 frames.
TEST(Em1000Barrages, ARecoilRequestDuringABarrageIsIgnored)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 12.0f)), nullptr);
    for (int action : {em1000::kActBarrage, em1000::kActBarrageAir}) {
        SCOPED_TRACE(action);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        const cBarrageRun r = RunBarrage(*e, action, [e](int frame) {
            // Reached before the eleventh held frame, well inside the hold and, on the ground,
            // ahead of the first shot on the 30th.
            if (frame == 10)
                e->recoilRequest = 1;
        });
        EXPECT_EQ(r.frames, 90) << "the barrage ran its time";
        EXPECT_NE(r.after, em1000::kActRecoil);
    }
}

TEST(Em1000Barrages, WithoutAPlayerTheBarrageRunsItsTimeAndStillFires)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    gPlayer = nullptr;
    const cBarrageRun r = RunBarrage(*e, em1000::kActBarrage);
    EXPECT_EQ(r.frames, 90);
    EXPECT_EQ(r.firstShot, 30);
    EXPECT_EQ(r.after, em1000::kActStand);
}

// The air barrage hangs in the air and ends in a dive by the distance.
TEST(Em1000Barrages, TheAirBarrageHangsAndDivesByTheDistance)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    struct Case {
        float distance;
        int after;
    };
    // The ways out agree with the chain choice from a fall: 2 units gives the straight dive, 5 the
    // slanted one, and 12 is too far for either, so it falls.
    for (const Case& c : {Case{2.0f, em1000::kActDiveDown}, Case{5.0f, em1000::kActDiveSlant},
                          Case{12.0f, em1000::kActFall}}) {
        SCOPED_TRACE(c.distance);
        // The player is lifted to the same y 20, so the distance between the two is the level one
        // given by the case.
        ASSERT_NE(world.Player(At(0.0f, 20.0f, c.distance)), nullptr);
        em1000* e = world.Enemy(em1000::kId1003, 1, 1, At(0.0f, 20.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        e->previousPosition = e->Position();
        e->groundFlag = 0;
        const float height = e->Position().y;
        const cBarrageRun r = RunBarrage(*e, em1000::kActBarrageAir);
        // em1003 holds for 90 frames in the air, although its barrage on the ground lasts just 60.
        EXPECT_EQ(r.frames, 90);
        EXPECT_EQ(r.after, c.after);
        EXPECT_NEAR(e->Position().y, height, 1e-3f) << "it hung in the air";
    }
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// ---- the sword strings

// A stand-in for the weapon: an object the effects can attach to.
cObj* StandInWeapon()
{
    // The caller has to retire this object. It is an et0011, made with default spawn words; what
    // counts is that the weapon handle points at a live object.
    ObjSpawnInfo spawn;
    return ObjManager::Create(et0011::kId, &spawn, -1);
}

TEST(Em1000Sword, WithoutTheWeaponTheStringRunsWithoutSwordEffectsButEffectElevenPlays)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 2.5f)), nullptr);
    // The run without a weapon must be the same string as the one with it: same steps, same
    // finisher, same summon and effect 11. What goes missing are the effects that would be
    // attached to the sword.
    for (bool weapon : {false, true}) {
        SCOPED_TRACE(weapon);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        if (weapon) {
            cObj* w = StandInWeapon();
            ASSERT_NE(w, nullptr);
            // Set before Start, so the string finds the weapon from its first frame.
            e->wp0132Obj.Set(w);
        }
        e->Start(em1000::kActSword);
        bool eleven = false;
        int finisherStep = 0;
        for (int frame = 0; frame < 400 && e->action == em1000::kActSword; ++frame) {
            cEm1000World::Step(*e);
            eleven = eleven || e->lastEffect == 11;
            // The shown words are checked while the string lasts: hand guns away, sword out. On
            // the frame that ends it they may belong to the next action already.
            if (e->action == em1000::kActSword) {
                finisherStep = std::max(finisherStep, e->step);
                EXPECT_EQ(e->handGunsShown, 0);
                EXPECT_EQ(e->wp0132Shown, 1);
            }
        }
        EXPECT_TRUE(eleven);
        EXPECT_EQ(e->swordEffects > 0, weapon);
        EXPECT_EQ(finisherStep, 7) << "window A bit 4 always leads on to the finisher";
        EXPECT_EQ(e->summons, 1) << "one summoned strike";
        // The guns come back on the first frame that the sword string no longer runs, hence one
        // more step before the check.
        cEm1000World::Step(*e);
        EXPECT_EQ(e->handGunsShown, 1) << "the guns back once it ends";
        // Retired at the end of the pass through the same handle. In the pass without a weapon the
        // handle gives null and nothing is done.
        if (cObj* w = e->wp0132Obj.Get())
            w->Retire();
    }
}

// The long string's cuts: far at the first cut always hands over with 0;
// at the second distance or a roll hands over with 1; at the third and
// fourth both are needed (2 and 3).
TEST(Em1000Sword, TheLongStringsCutsHandOverByDistanceAndRoll)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    struct Case {
        float distance;
        std::set<int> finishers;
        bool reachesLast;
    };
    // At 7 units the first cut hands over with 0, so the last steps are never reached. At 2.5 no
    // cut is far: the second may still hand over with 1 by its roll, while the third and fourth
    // need distance as well and let the string go on to its end.
    const Case cases[] = {{7.0f, {0}, false}, {2.5f, {1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        cGameObj* p = world.Player(At(0.0f, c.distance));
        ASSERT_NE(p, nullptr);
        std::set<int> finishers;
        bool last = false;
        // Twelve seeds, because at 2.5 units the roll decides. Some must take the hand-over and
        // some must get past it, or one of the two expectations, finisher 1 or the last steps,
        // would not be met.
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            gRandom.SetSeed(seed * 7919u);
            em1000* e = world.Enemy(em1000::kId, 1, 1);
            ASSERT_NE(e, nullptr);
            e->Start(em1000::kActSword2);
            for (int frame = 0; frame < 400 && e->action == em1000::kActSword2; ++frame) {
                cEm1000World::Step(*e);
                last = last || (e->action == em1000::kActSword2 && e->step >= 8);
            }
            if (e->action == em1000::kActSwordFinisher)
                finishers.insert(e->parameter);
        }
        EXPECT_EQ(finishers, c.finishers);
        EXPECT_EQ(last, c.reachesLast);
    }
}

// Parameters 0 to 3, the ones the long string's cuts hand over with, each have their own opening.
// 4 shows what happens past the end of that range: it opens as 0 does.
TEST(Em1000Sword, TheFinishersOpeningMotionByItsParameter)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 2.5f)), nullptr);
    const char* const expected[] = {"pl0010_1F2.mot", "pl0010_1F3.mot", "pl0010_27F.mot", "pl0010_28B.mot",
                                    "pl0010_1F2.mot"};
    for (int parameter = 0; parameter <= 4; ++parameter) {
        SCOPED_TRACE(parameter);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActSwordFinisher, parameter);
        cEm1000World::Step(*e);
        ASSERT_NE(e->lastMotion, nullptr);
        EXPECT_STREQ(e->lastMotion, expected[parameter]);
        EXPECT_EQ(e->motionMissing, 0) << "the pack spells it so";
        EXPECT_LT(RunWhile(*e, em1000::kActSwordFinisher), 200);
    }
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// ---- summoned strikes and specials

TEST(Em1000Strikes, EachStrikeCallsAtMostOneObjectAndTheSelfStrikesNeedTheCompanionsVariants)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    struct Case {
        int action;
        std::uint32_t id;
        std::int32_t variant;
        int difficulty;
        int summons, effect, after;
    };
    // The same strike changes its effect with the kind and the difficulty: 29 plays effect 29 for
    // em1000 at difficulty 2, 58 at difficulty 3, and 59 for em1003. Action 34 summons nothing for
    // variant 1 and one object for variant 0. An effect of -1 means none was played, and an after
    // of 0 is the stand.
    const Case cases[] = {
        {29, em1000::kId, 1, 2, 1, 29, 0},    {29, em1000::kId, 1, 3, 1, 58, 0},   {29, em1000::kId1003, 1, 2, 1, 59, 0},
        {31, em1000::kId, 1, 2, 1, 30, 0},    {32, em1000::kId1003, 1, 4, 1, 57, 0}, {33, em1000::kId, 1, 2, 1, 31, 0},
        {34, em1000::kId, 1, 2, 0, -1, 0},    {34, em1000::kId, 0, 2, 1, -1, 0},   {36, em1000::kId, 3, 2, 1, -1, 0},
        {37, em1000::kId, 4, 2, 1, -1, em1000::kActDodge}, {38, em1000::kId, 1, 2, 1, 38, 0},
        {39, em1000::kId, 1, 2, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " kind " << (c.id & 3) << " variant "
                                        << c.variant << " difficulty " << c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        em1000* e = world.Enemy(c.id, c.variant, 1);
        ASSERT_NE(e, nullptr);
        // Reset to -1 so that the value at the end belongs to this strike; a strike that plays no
        // effect must leave it as it is.
        e->lastEffect = -1;
        e->Start(c.action);
        RunWhile(*e, c.action, 300);
        EXPECT_EQ(e->summons, c.summons);
        EXPECT_EQ(e->lastEffect, c.effect);
        EXPECT_EQ(e->action, c.after);
    }
    gGameProgress.difficulty = 2;
}

// At difficulties 0 and 1 a strike plays to its end; above them its chain
// window may call the next strike.
TEST(Em1000Strikes, AtTheEasyDifficultiesAStrikeLeavesOnlyAtItsEnd)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    // Ten seeds are run at each difficulty. At 0 and 1 no run may chain, whatever the roll; at 2
    // at least one has to. The enemy is of level 2 here, while the table of single strikes above
    // uses level 1.
    for (int difficulty : {0, 1, 2}) {
        SCOPED_TRACE(difficulty);
        gGameProgress.difficulty = difficulty;
        int chained = 0;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            gRandom.SetSeed(seed * 104729u);
            em1000* e = world.Enemy(em1000::kId, 1, 2);
            ASSERT_NE(e, nullptr);
            e->Start(29);
            RunWhile(*e, 29, 300);
            if (e->action >= 29 && e->action <= 32) {
                ++chained;
                // A chained strike carries its place in the chain in the parameter; the strike
                // started by hand has 0, so the next one has 1.
                EXPECT_EQ(e->parameter, 1) << "the chain counts";
            } else {
                EXPECT_EQ(e->action, em1000::kActStand);
            }
        }
        if (difficulty <= 1) {
            EXPECT_EQ(chained, 0);
        } else {
            EXPECT_GT(chained, 0);
        }
    }
    gGameProgress.difficulty = 2;
}

// "Close" needs both the distance and the height: 3 units on the same floor is near, 8 units is
// not, and neither is 3 units with the player 1 unit higher. The strike at the end of the special
// comes in all three cases.
TEST(Em1000Strikes, TheSpecialSlowsTheWorldAndOffersTheLinkedActionOnlyClose)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    struct Case {
        float distance, height;
        bool near;
    };
    for (const Case& c : {Case{3.0f, 0.0f, true}, Case{8.0f, 0.0f, false}, Case{3.0f, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, " << c.height << " up");
        // The queue is read once, after the whole special has run, so commands of the pass before
        // must be gone first.
        ObjCommandQueue::Clear();
        cGameObj* p = world.Player(At(0.0f, c.height, c.distance));
        ASSERT_NE(p, nullptr);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActLowHpSpecial);
        RunWhile(*e, em1000::kActLowHpSpecial, 300);
        struct Seen {
            int slow = 0, slowFrames = 0, offers = 0;
            std::int32_t offered = 0;
        } seen;
        // Goes through everything the special sent. The slow-down may be sent more than once; its
        // latest value is kept, and at difficulty 2 that is 80 frames. The offer carries the
        // enemy's serial, which tells the player whom the linked action is with.
        ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand& cmd, void* out) {
            auto& s = *static_cast<Seen*>(out);
            if (cmd.command == kPlayerSlowWorld) {
                ++s.slow;
                s.slowFrames = cmd.value;
            } else if (cmd.command == kPlayerOfferLinked348) {
                ++s.offers;
                s.offered = cmd.value;
            }
        }, &seen);
        EXPECT_EQ(seen.slow > 0, c.near);
        EXPECT_EQ(seen.offers > 0, c.near);
        if (c.near) {
            EXPECT_EQ(seen.slowFrames, 80) << "difficulty 2";
            EXPECT_EQ(seen.offered, static_cast<std::int32_t>(e->serial));
        }
        EXPECT_EQ(e->summons, 1) << "the late strike either way";
        cEm1000World::Step(*e);
        EXPECT_EQ(e->handGunsShown, 1) << "back after it";
    }
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// ---- recoil, stun and reactions

TEST(Em1000Reactions, TheDirectionalFlinchByTheHitsAngle)
{
    // The hit's angle is sorted into four quarters: within 45 degrees of the front gives 404,
    // beyond 135 gives 405, and the sides between give 407 for positive and 406 for negative
    // angles. Exactly 45 or 135 belongs to neither of the strict ranges and falls back to 404.
    constexpr float k45 = 0.7853982f, k135 = 2.3561945f;
    struct Case {
        float relative;
        const char* motion;
    };
    const Case cases[] = {
        {0.0f, "pl0010_404.mot"},   {3.1f, "pl0010_405.mot"},   {-3.1f, "pl0010_405.mot"},
        {2.5f, "pl0010_405.mot"},   {1.5f, "pl0010_407.mot"},   {-1.5f, "pl0010_406.mot"},
        {k45, "pl0010_404.mot"},    {-k45, "pl0010_404.mot"},   {k135, "pl0010_404.mot"},
        {-k135, "pl0010_404.mot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_STREQ(em1000::DirectionalFlinch(c.relative, std::fabs(c.relative)), c.motion);
    }
}

// With no hit points left a flinch dies at its motion's end, or 15 frames
// in when the motion is longer.
TEST(Em1000Reactions, AFlinchWithoutHitPointsDiesAtItsEndOrFifteenFramesIn)
{
    struct Case {
        int frames;
        int dieAfter;
    };
    for (const Case& c : {Case{30, 15}, Case{8, 8}}) {
        SCOPED_TRACE(c.frames);
        // The world is made anew for each case because the motions differ in length; it goes away
        // at the end of the pass together with its packs.
        cEm1000World world(false);
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em100fPackOf(MotionsWith([&](cEm1000Motion& r) {
                                      // Both flinch motions are set to the same length, so it does
                                      // not matter which of the two the body picks. With 30 frames
                                      // the limit of 15 comes first; with 8 the motion's end does.
                                      if (Named(r, "pl0010_400.mot") || Named(r, "pl0010_401.mot"))
                                          r.frames = c.frames;
                                  })),
                                  "em100f.dat"));
        ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->hp = 0;
        e->Start(em1000::kActFlinch);
        EXPECT_EQ(RunWhile(*e, em1000::kActFlinch, 100), c.dieAfter);
        EXPECT_EQ(e->action, em1000::kActDeath);
        EXPECT_EQ(e->lastCue, 39);
    }
}

TEST(Em1000Reactions, WhileTheClockStandsTheAirReactionsKeepTheirStep)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    for (int n : {em1000::kActTurnedHit, em1000::kActAirFlinch}) {
        SCOPED_TRACE(n);
        em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 10.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        // Cleared so that it can show below that no motion was started while the clock stood.
        e->lastMotion = nullptr;
        e->Start(n);
        // The body's frames with the clock at 0.
        for (int i = 0; i < 5; ++i) {
            // The scale is put back to 0 before each pass and the two calls are made directly, so
            // nothing between them can set it again. The body still marks the enemy as reacting
            // and hurt, but its step 0 waits for time to pass before it plays anything.
            e->timeScale = 0.0f;
            e->BeginFrame();
            e->Dispatch();
        }
        EXPECT_EQ(e->action, n);
        EXPECT_EQ(e->step, 0);
        EXPECT_EQ(e->lastMotion, nullptr) << "nothing played";
        EXPECT_EQ(e->reactingWord, 1);
        EXPECT_EQ(e->hurtWord, 1);
        RunWhile(*e, n, 100);
        EXPECT_EQ(e->action, em1000::kActFall) << "in the air it falls";
    }
}

// The flinches run on their own clock for their first frames, then blend
// back to the slowed channel.
TEST(Em1000Reactions, TheFlinchsClockIsItsOwnForSevenFramesThenBlendsBack)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    e->Start(em1000::kActSpinHit, 1);
    std::vector<int> own;
    for (int frame = 0; frame < 9; ++frame) {
        // Cleared before the step, so a value above 0 afterwards was written in this frame. The
        // list holds 2 for a blending frame, 1 for one on the flinch's own clock and 0 for
        // neither: seven frames, one blend, then the ordinary clock.
        e->timeBlend = 0.0f;
        cEm1000World::Step(*e);
        own.push_back(e->timeBlend > 0.0f ? 2 : e->attackLanded > 0 ? 1 : 0);
    }
    EXPECT_EQ(own, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 0}));
    // The 30 is set in the first of the nine frames after that frame's countdown has gone by, so
    // eight countdowns follow and 22 remains.
    EXPECT_FLOAT_EQ(e->flinchCooldown, 30.0f - 8.0f) << "set after the first frame's count";
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// ---- blown away, the fall, the deaths

TEST(Em1000KnockDown, ABlownBodyThatHitsSomethingStopsInTheJuggledReaction)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 5.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->Start(em1000::kActBlown);
    for (int i = 0; i < 3; ++i)
        cEm1000World::Step(*e);
    ASSERT_EQ(e->action, em1000::kActBlown);
    EXPECT_EQ(e->reactBlock, 1);
    // Stands for the flying body striking something. It is raised after three frames, when the
    // flight is under way, and the next step must turn the flight into the air flinch and take
    // away its forward speed.
    e->burstHit().hit.store(1);
    cEm1000World::Step(*e);
    EXPECT_EQ(e->action, em1000::kActAirFlinch);
    EXPECT_FLOAT_EQ(e->velocity.z, 0.0f) << "its flight stopped";
}

// Blown away, it takes the player's frame about its bone 0: a lying
// player turns the body over where it is.
TEST(Em1000KnockDown, TheBlownBodyTakesThePlayersFrameAboutItsBoneZero)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    cGameObj* player = world.Player(At(0.0f, 5.0f));
    ASSERT_NE(player, nullptr);
    D3DXMATRIX lying;
    D3DXMatrixRotationX(&lying, kPi * 0.5f);
    player->SetRotationMatrix(lying);
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 5.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->groundFlag = 0;
    // One frame before the blow, so that the bone's world matrix holds its real place before it is
    // read.
    cEm1000World::Step(*e);
    const cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 before(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // The test means something only if bone 0 is away from the body's origin. Were the two at one
    // point, turning about the bone and turning about the origin would look the same.
    ASSERT_GT(std::fabs(before.y - e->Position().y), 0.5f) << "bone 0 above the origin";
    e->hitAngle = e->Angles().y;
    e->Start(em1000::kActBlown);
    cEm1000World::Step(*e);
    ASSERT_EQ(e->action, em1000::kActBlown);
    EXPECT_NEAR(e->RotationMatrix()._22, lying._22, 1e-4f);
    const D3DXVECTOR4 after(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // The bone may move by the first frame's flight, but not by the swing that a quarter turn
    // about the origin, more than 0.5 below it, would give.
    EXPECT_LT(std::hypot(after.x - before.x, after.y - before.y, after.z - before.z), 0.3f);
}

// At y 5000 the floor cannot be reached in the time the body has. The limit of 360 frames in step
// 3, counted with the frame that leaves it, is what keeps a body blown out of the room from
// falling for ever; it takes the hit points to 0 and goes to the death.
TEST(Em1000KnockDown, ABlownBodyThatNeverLandsDiesAfter360Frames)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 5000.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->previousPosition = e->Position();
    e->groundFlag = 0;
    e->Start(em1000::kActBlown);
    int falling = 0;
    for (int frame = 0; frame < 1000 && e->action == em1000::kActBlown; ++frame) {
        const int before = e->step;
        cEm1000World::Step(*e);
        if (before == 3 || (e->action == em1000::kActBlown && e->step == 3))
            ++falling;
    }
    EXPECT_EQ(e->action, em1000::kActDeath);
    EXPECT_EQ(falling, 360);
    EXPECT_EQ(e->hp, 0);
}

// The fall's damage is its frames: every frame the body ran, the landing's
// included.
TEST(Em1000KnockDown, TheFallCostsItsFramesInHitPointsAndGetsUp)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    for (int airborne : {60, 20}) {
        SCOPED_TRACE(airborne);
        em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 5000.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        e->previousPosition = e->Position();
        e->groundFlag = 0;
        e->Start(50);
        for (int i = 0; i < airborne; ++i)
            cEm1000World::Step(*e);
        ASSERT_EQ(e->action, 50);
        ASSERT_EQ(e->groundFlag, 0);
        // Moved by hand: the ground probe's sweep starts again there.
        e->Position() = e->previousPosition = At(0.0f, 0.05f, 0.0f);
        e->groundQuery().RestartSweep();
        // Read after the flight and before the landing. As the difference is still the whole
        // number of frames, 61 for 60 in the air and 21 for 20, the cost is taken in one piece at
        // the landing and not bit by bit on the way.
        const int before = e->hp;
        cEm1000World::Step(*e);
        cEm1000World::Step(*e);
        EXPECT_EQ(before - e->hp, airborne + 1);
        EXPECT_EQ(e->action, em1000::kActBlown);
        EXPECT_GE(e->step, 4) << "getting up";
    }
}

// Frames are counted from 1. The drop comes on frame 31 and happens once, the removal on frame
// 243; until then the body stays as a defeated one.
TEST(Em1000KnockDown, TheDeathDropsAfter30FramesAndRetiresAfter242)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    // The counter is shared by all tests, so it is compared with its value before the death and
    // not with 0.
    const int killed = SlowMotionManager::slowMotionKillCount.load();
    // A sound is put in by hand so that its absence after the first frame shows that the death
    // cleared the list.
    e->motion.sounds.Add(77, 3.0f);
    e->Start(em1000::kActDeath);
    int dropAt = -1, retiredAt = -1;
    for (int frame = 1; frame <= 300 && retiredAt < 0; ++frame) {
        cEm1000World::Step(*e);
        if (frame == 1) {
            EXPECT_EQ(e->motion.sounds.GetId(0), 0) << "the motion's sounds stopped";
        }
        if (dropAt < 0 && e->drops == 1)
            dropAt = frame;
        if (e->IsRetired())
            retiredAt = frame;
        EXPECT_EQ(e->defeatedWord, 1);
    }
    EXPECT_EQ(dropAt, 31) << "30 frames after the death's first";
    EXPECT_EQ(retiredAt, 243);
    EXPECT_EQ(e->drops, 1);
    EXPECT_EQ(e->lastCue, 132);
    EXPECT_EQ(SlowMotionManager::slowMotionKillCount.load(), killed) << "no slow motion ran";
}

TEST(Em1000KnockDown, TheForcedDeathHidesAtOnceAndReleasesItsChildrenAfterTheWait)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    ObjSpawnInfo spawn;
    cObj* child = ObjManager::Create(et0011::kId, &spawn, -1);
    ASSERT_NE(child, nullptr);
    // The child hangs on one of the enemy's own handles. It must be retired by the time its parent
    // is, or it would stay behind with nobody to remove it.
    e->markerObj.Set(child);
    e->ForceDeath(0);
    int frames = 0;
    while (!e->IsRetired() && frames < 300) {
        cEm1000World::Step(*e);
        ++frames;
        // Hidden by the second frame, while the object itself lives on for another 120: it is out
        // of sight long before it is retired.
        if (frames == 2) {
            EXPECT_EQ(e->IsActive(), 0);
        }
    }
    EXPECT_EQ(frames, 122) << "the kit's 121 frames after the first";
    EXPECT_EQ(e->finishedWord, 1);
    EXPECT_TRUE(child->IsRetired()) << "its children first";
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// Caught close by it is pulled in to 1.5 units in front of the player;
// from afar it plays the catch to its end where it stands.
TEST(Em1000Caught, CloseByItIsPulledInFromAfarItStays)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    cGameObj* p = world.Player(At(0.0f, -6.0f));
    ASSERT_NE(p, nullptr);
    // Parameter 0 is the catch from close by and 1 the one from afar. The player is at z -6, so
    // the close one must be drawn from z 0 to about -4.5, which happens in step 3; the other must
    // not enter that step and stays near 0.
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->Start(em1000::kActCaught, parameter);
        bool pulled = false;
        for (int frame = 0; frame < 300 && e->action == em1000::kActCaught; ++frame) {
            cEm1000World::Step(*e);
            pulled = pulled || (e->action == em1000::kActCaught && e->step == 3);
            if (e->action == em1000::kActCaught) {
                EXPECT_EQ(e->reactingWord, 1);
            }
        }
        EXPECT_EQ(pulled, parameter == 0);
        const float front = p->Position().z + 1.5f;
        if (parameter == 0) {
            EXPECT_NEAR(e->Position().z, front, 0.35f) << "close to the player's front";
        } else {
            EXPECT_NEAR(e->Position().z, 0.0f, 0.3f) << "where it was caught";
        }
        EXPECT_TRUE(e->action == em1000::kActStand || e->action == em1000::kActFall) << e->action;
    }
}

} // namespace

namespace {

// A player whose paired-action record the test sets.
class cHoldingPlayer : public cGimmickTestPlayer {
public:
    // The enemy gets this record through gPlayer and keeps to what it says, so a test plays the
    // player's part by writing linkedFrame and linkState. The record lives inside the player:
    // gPlayer has to be cleared before the player goes out of scope.
    cPlayerPairedHold* PairedHold() override { return &hold; }
    cPlayerPairedHold hold;
};

// Held and swung: its bone 0 is drawn onto the player's hand point, never
// finished while held; the hold's end blows it away at its own yaw, the
// throw (outcome 1) away from the player; both mark it thrown.
TEST(Em1000Swung, ItFollowsTheHoldPointAndTheHoldsEndOrTheThrowBlowsItAway)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    struct Case {
        std::int32_t linked, outcome;
        bool thrown;
        float yaw;
    };
    // While linkedFrame is 1 and the outcome 0 the swing goes on. The hold's end, linkedFrame 0,
    // and the throw, outcome 1, both let it fly. The throw's direction is the player's yaw of 0.5
    // less half a turn, about -2.64.
    const Case cases[] = {{1, 0, false, 0.0f}, {0, 0, true, 0.5f}, {1, 1, true, 0.5f - 3.1415927f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "linked " << c.linked << " outcome " << c.outcome);
        cHoldingPlayer player;
        player.Position() = At(0.0f, 3.0f);
        player.Angles().y = 0.5f;
        player.UpdateMatrices();
        // High enough that the body's middle (its first bone) can hang
        // there above the floor.
        player.hold.handPoint = At(0.0f, 2.5f, 2.0f);
        player.hold.linkedFrame = 1;
        gPlayer = &player;
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->OnFlung();
        ASSERT_EQ(e->action, em1000::kActSwung);
        // Thirty frames let the body settle on the hand point before its place is measured, and
        // show that it does not leave the swing by itself.
        for (int frame = 0; frame < 30; ++frame) {
            cEm1000World::Step(*e);
            ASSERT_EQ(e->action, em1000::kActSwung) << frame;
            EXPECT_EQ(e->IsFinished(), 0);
        }
        const cModelNode* root = e->GetBone(0);
        ASSERT_NE(root, nullptr);
        EXPECT_NEAR(root->world._43, 2.0f, 0.05f) << "on the hand point";
        EXPECT_NEAR(root->world._42, 2.5f, 0.05f);
        EXPECT_EQ(e->GetThrownWord(), 0);
        player.hold.linkedFrame = c.linked;
        player.hold.linkState = c.outcome;
        // Read before the step that lets go, since for the hold's end the flight must follow the
        // yaw the body had until then.
        const float yaw = e->Angles().y;
        cEm1000World::Step(*e);
        EXPECT_EQ(e->GetThrownWord(), c.thrown ? 1 : 0);
        if (c.thrown) {
            EXPECT_EQ(e->action, em1000::kActBlown);
            // The difference is wrapped before it is compared, so an angle stored a full turn away
            // counts as the same direction.
            EXPECT_NEAR(WrapAngle(e->hitAngle - (c.outcome == 1 ? c.yaw : yaw)), 0.0f, 1.0e-4f);
        } else {
            EXPECT_EQ(e->action, em1000::kActSwung);
        }
        e->Retire();
        gPlayer = nullptr;
    }
}

} // namespace

namespace {

// The exchange of the player's 348 (63) follows the player's outcome: the
// knock-away (1) costs the linked damage and blows it away, the escape (2)
// ends in the pose, 3 goes on to the second stage; the linked word's end
// stands it down. Without motions each stage ends the frame it starts.
TEST(Em1000Linked, TheExchangeOf348FollowsThePlayersOutcome)
{
    cEm1000World world(false);
    ASSERT_TRUE(world.packReady);
    struct Case {
        std::int32_t linked, outcome;
        int step, action;
        int damage;
    };
    // A step of -1 means the action is left and its step is not checked. Only outcome 1 costs hit
    // points, the 700 that the player's record names; the escape, the plain end and the wait cost
    // nothing.
    const Case cases[] = {{1, 0, 1, em1000::kActLinked348, 0}, {0, 0, -1, em1000::kActStand, 0},
                          {1, 1, -1, em1000::kActBlown, 700},  {1, 2, -1, em1000::kActPose, 0},
                          {1, 3, 3, em1000::kActLinked348, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "linked " << c.linked << " outcome " << c.outcome);
        cHoldingPlayer player;
        player.Position() = At(0.0f, 3.0f);
        player.UpdateMatrices();
        player.hold.linkDamage = 700;
        gPlayer = &player;
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        const std::int32_t hp = e->hp;
        player.hold.linkedFrame = 1;
        e->OnPlayerEnterAction348();
        // The entry only sets the action up; this first Dispatch brings it to step 1, where it
        // waits. The outcome is written after that, so the second Dispatch is the one that reads
        // it.
        e->Dispatch();
        ASSERT_EQ(e->action, em1000::kActLinked348);
        EXPECT_EQ(e->step, 1) << "waits for the player";
        EXPECT_EQ(e->pairedWord, 1);
        player.hold.linkedFrame = c.linked;
        player.hold.linkState = c.outcome;
        e->Dispatch();
        EXPECT_EQ(e->action, c.action);
        if (c.step >= 0) {
            EXPECT_EQ(e->step, c.step);
        }
        EXPECT_EQ(e->hp, hp - c.damage);
        e->Retire();
        gPlayer = nullptr;
    }
}

// The exchange of the player's 350 (64) runs at the player's linked speed;
// outcome 3 ends it with 3,000 damage, the knock-away and the camera focus,
// 1 goes on to the second motion, then 2 to the third and 4 to the pose.
TEST(Em1000Linked, TheExchangeOf350RunsAtThePlayersSpeedAndEndsByItsOutcome)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    cHoldingPlayer player;
    player.Position() = At(0.0f, 3.0f);
    player.UpdateMatrices();
    gPlayer = &player;
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    const std::int32_t hp = e->hp;
    player.hold.linkedFrame = 1;
    player.hold.motionSpeedFactor = 0.5f;
    e->OnPlayerEnterAction350();
    e->Dispatch();
    ASSERT_EQ(e->action, em1000::kActLinked350);
    EXPECT_EQ(e->specialBlocked, 1);
    EXPECT_EQ(e->step, 1);
    // The motion does not run at the enemy's own pace alone: the player's factor of 0.5 is
    // multiplied with its time scale, which keeps the two bodies of the exchange in step.
    EXPECT_FLOAT_EQ(e->motion.GetSpeed(), 0.5f * e->timeScale);
    // The outcomes are given in the order the player would reach them, one before each Dispatch. 1
    // leads to step 5 and 2 to step 7; 3 then ends the exchange from there.
    player.hold.linkState = 1;
    e->Dispatch();
    EXPECT_EQ(e->step, 5) << "the second motion";
    player.hold.linkState = 2;
    e->Dispatch();
    EXPECT_EQ(e->step, 7) << "the third";
    player.hold.linkState = 3;
    e->Dispatch();
    EXPECT_EQ(e->action, em1000::kActBlown);
    // The 3,000 belongs to the exchange itself: this test puts no damage into the player's record,
    // unlike the one for 348.
    EXPECT_EQ(e->hp, hp - 3000);
    EXPECT_FLOAT_EQ(e->camFocusFrames, 60.0f);
    EXPECT_FLOAT_EQ(e->camFocusWait, 5.0f);

    // The player's forced entry of 350 hands it action 64 the same way.
    em1000* f = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(f, nullptr);
    // Set back to 0 first, because the record still holds the 3 that ended the exchange above and
    // would end this one too.
    player.hold.linkState = 0;
    f->EnterPairedAction(em1000::kActLinked350, 0);
    EXPECT_EQ(f->specialBlocked, 1);
    EXPECT_EQ(f->useOwnClock, 1);
    f->Dispatch();
    player.hold.linkState = 1;
    f->Dispatch();
    ASSERT_EQ(f->step, 5);
    player.hold.linkState = 4;
    f->Dispatch();
    EXPECT_EQ(f->action, em1000::kActPose);
    gPlayer = nullptr;
}

} // namespace

namespace {

// A holding player that reacts (a forced action runs) and presses what the
// test says.
class cReactingPlayer : public cHoldingPlayer {
public:
    // The two answers the grab asks of a player: whether it is reacting to the hold, and which
    // buttons went down in this frame. Both stay as the test last set them, so a press has to be
    // taken back by hand.
    int InForcedAction() const override { return reacting; }
    std::uint32_t PressedButtons() const override { return pressed; }
    int reacting = 0;
    std::uint32_t pressed = 0;
};

// em100e.dat with the linked rows' motions, `frames` long each.
fixtures::Bytes LinkedPack(int frames)
{
    // One member is built for each row of the linked motion set, so every linked motion is found
    // and all have the same length. That length decides how long a hold or a stage of the struggle
    // lasts.
    std::vector<fixtures::DatMember> members;
    for (const cPlayerMotionRow& r : em1000Shared::kLinkedMotionSet.Rows())
        members.push_back({r.motion, "mot", demodata::FamilyMotionImage({0, frames, false, 0.0f, 0, 0, 0})});
    return fixtures::BuildDat(members);
}

// Reading also empties the queue: a second call gives just what was sent since the first. The
// order of the commands is kept.
std::vector<std::int32_t> PlayerCommands(cGameObj& player)
{
    std::vector<std::int32_t> out;
    ObjCommandQueue::Drain(
        player,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            static_cast<std::vector<std::int32_t>*>(context)->push_back(c.command);
        },
        &out);
    return out;
}

// The grab that lands holds the player: while the player reacts its prompt
// 63 shows and the second press of action button 1 enters the player's
// struggle (349) on em1000; without presses the hold ends with the kick.
TEST(Em1000Grab, TwoPressesInTheHoldEnterThePlayersStruggle)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(LinkedPack(30), "em100e.dat"));
    ObjCommandQueue::Clear();
    cReactingPlayer player;
    player.Position() = At(0.0f, 2.0f);
    player.UpdateMatrices();
    gPlayer = &player;
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    // Started at step 4, past the reach and the hit, so the test begins where the grab takes hold.
    // The first Dispatch goes on to step 5 and sets the two presses that are needed, counted down
    // in attackLanded.
    e->Start(em1000::kActGrab, 0, 4);
    e->Dispatch();
    ASSERT_EQ(e->step, 5);
    EXPECT_EQ(e->attackLanded, 2) << "presses needed";
    // Throws away what the start of the hold sent, so the counts below cover just the four frames
    // that follow.
    PlayerCommands(player);
    player.reacting = 1;
    cGameProgress::SetDefaultButtonConfigs();
    const std::uint32_t button = cGameProgress::GetActionButtons(1);
    // With a button mask of 0 the presses below would press nothing, so the default configuration
    // is loaded first and the mask checked.
    ASSERT_NE(button, 0u);
    std::vector<std::int32_t> seen;
    // Each press is one frame down and one frame up, so two presses take four frames. The prompt
    // is sent in all four, as the player reacts throughout, while the struggle is asked for once,
    // on the frame of the second press.
    for (int press = 0; press < 2; ++press) {
        player.pressed = button;
        e->Dispatch();
        player.pressed = 0;
        e->Dispatch();
        for (std::int32_t c : PlayerCommands(player))
            seen.push_back(c);
    }
    EXPECT_EQ(e->attackLanded, 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kPlayerShowPrompt63), 4) << "each reacting frame";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), kPlayerEnterLinked349), 1) << "the second press";
    e->OnPlayerEnterAction349();
    e->Dispatch();
    EXPECT_EQ(e->action, em1000::kActGrab);
    EXPECT_EQ(e->step, 9) << "the struggle";
    EXPECT_EQ(e->pairedWord, 1);

    player.reacting = 0;
    em1000* f = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(f, nullptr);
    f->Start(em1000::kActGrab, 0, 4);
    // Forty frames are enough for the hold, whose motion is 30 long. With no press and no reaction
    // it runs out into the kick at step 7, and neither the prompt nor the struggle is sent.
    for (int frame = 0; frame < 40 && f->step < 7; ++frame)
        f->Dispatch();
    EXPECT_EQ(f->step, 7) << "the hold ran out: the kick";
    const std::vector<std::int32_t> after = PlayerCommands(player);
    EXPECT_EQ(std::count(after.begin(), after.end(), kPlayerEnterLinked349), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), kPlayerShowPrompt63), 0) << "the player did not react";
    gPlayer = nullptr;
    ObjCommandQueue::Clear();
}

// The struggle's last stage follows the player: its linked word's end lets
// go (2), outcome 1 loses (14), outcome 2 wins (12).
TEST(Em1000Grab, TheStrugglesEndFollowsThePlayersOutcome)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(LinkedPack(10), "em100e.dat"));
    struct Case {
        std::int32_t linked, outcome;
        int step;
    };
    // The steps are one past those named above: stages 2, 14 and 12 start and move on within the
    // same Dispatch, so 3, 15 and 13 are seen after it. With the link kept and no outcome it stays
    // at 11.
    const Case cases[] = {{1, 0, 11}, {0, 0, 3}, {1, 1, 15}, {1, 2, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "linked " << c.linked << " outcome " << c.outcome);
        cHoldingPlayer player;
        player.Position() = At(0.0f, 2.0f);
        player.UpdateMatrices();
        player.hold.linkedFrame = 1;
        gPlayer = &player;
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->OnPlayerEnterAction349();
        // The earlier stages play motions of 10 frames each, so step 11 comes within the 30 frames
        // allowed; the ASSERT after it stops the test if it does not.
        for (int frame = 0; frame < 30 && e->step < 11; ++frame)
            e->Dispatch();
        ASSERT_EQ(e->step, 11);
        e->Dispatch();
        EXPECT_EQ(e->step, 11) << "held while the player holds";
        player.hold.linkedFrame = c.linked;
        player.hold.linkState = c.outcome;
        e->Dispatch();
        EXPECT_EQ(e->action, em1000::kActGrab);
        EXPECT_EQ(e->step, c.step);
        e->Retire();
        gPlayer = nullptr;
    }
}

} // namespace

namespace {

using em1000test::At;
using em1000test::cEm1000World;

// The velocity is em1000's own: turned by the root node (its facing), so a
// forward push goes where it faces; falling without the full-gravity
// request gains 0.35 of the gravity a frame, rising and full gravity all.
TEST(Em1000Velocity, TheVelocityFollowsTheFacingAndFallingGainsThirtyFivePercent)
{
    cEm1000World world(false);
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 20.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    struct Case {
        float yaw, vy;
        int full;
        float dx, dz, vyAfter;
    };
    // Each case moves one frame at 0.1 ahead. At yaw 0 that goes to +z, at a quarter turn to +x,
    // at a half turn to -z. With gravity at 0.01, a speed of 0 counts as falling and gains 0.01 x
    // 0.35 = 0.0035; the full request gives 0.01; rising at 0.1 loses the whole 0.01 and keeps
    // 0.09.
    for (const Case c : {Case{0.0f, 0.0f, 0, 0.0f, 0.1f, -0.0035f}, Case{1.5707964f, 0.0f, 1, 0.1f, 0.0f, -0.01f},
                         Case{3.1415927f, 0.1f, 0, 0.0f, -0.1f, 0.09f}}) {
        SCOPED_TRACE(c.yaw);
        e->Position() = At(0.0f, 20.0f, 0.0f);
        e->Angles().y = c.yaw;
        // The velocity is turned by the root node's matrix and not by the angle, so the new yaw
        // has no effect until the matrices are made again.
        e->UpdateMatrices();
        e->timeScale = 1.0f;
        e->physicsOn = 1;
        e->gravity = 0.01f;
        e->fullGravity = c.full;
        e->velocity = D3DXVECTOR4(0.0f, c.vy, 0.1f, 1.0f);
        e->StepVelocity();
        EXPECT_NEAR(e->velocity.y, c.vyAfter, 1.0e-6f);
        EXPECT_NEAR(e->Position().x, c.dx, 1.0e-5f);
        EXPECT_NEAR(e->Position().z, c.dz, 1.0e-5f);
    }
}

} // namespace
