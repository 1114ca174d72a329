// The player object without files: the pose history ring, attach points,
// the action machine (dispatcher order, clamps, the end of an action),
// vitality arithmetic, placement and the per-frame request block.

#include "player/pl0000.h"

#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/Player.h"
#include "player/PlayerMoveTable.h"
#include "hw/math/HwAngle.h"
#include "obj/TargetManager.h"
#include "obj/cEnemyObj.h"
#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"
#include "ui/UiInputCapture.h"
#include "OpenProgressPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <cmath>
#include <vector>

namespace {

// A player whose handlers a test can put into its own tables.
class cTestPlayer : public pl0000 {
public:
    // Stands in for a check handler that changes the action. The old number goes into the trace
    // before SetPlayerAction replaces it, so a player in action 3 records 1003 and then stands in
    // action 5 at step 0. Recording after the change would give 1005 and hide which check ran.
    void CheckToFive()
    {
        trace.push_back(1000 + action);
        SetPlayerAction(kModeNormal, 5, 0, 0);
    }
    // Writes the action field directly instead of calling SetPlayerAction, because the point is to
    // leave the number 500, which lies outside the 466-entry tables, behind for the dispatcher.
    // From action 7 the trace gets 1007 before the field changes.
    void CheckToBig()
    {
        trace.push_back(1000 + action);
        action = 500;
    }
    // Packs action and step into one number: action 5 at step 0 gives 50, idle at step 0 gives 0.
    // The value can be read back only while the step stays below 10.
    void ExecRecord() { trace.push_back(action * 10 + step); }
    void ExecRaise()
    {
        trace.push_back(action * 10 + step);
        frame.request = 1;
    }
    // Holds the handler calls in the order they ran. With the small action numbers used here,
    // check entries are 1000 or more and exec entries stay below that, so one list shows both
    // which handler ran and in what order. Tests clear it between dispatches.
    std::vector<int> trace;
};

// Turns a pointer to a cTestPlayer member into the handler type of the base class. That direction
// is not an implicit conversion in C++, hence the static_cast. Calling the result is valid only on
// an object that really is a cTestPlayer, so tables holding such handlers must not be dispatched
// on another kind of player.
template <class F>
pl0000::Handler H(F f)
{
    return static_cast<pl0000::Handler>(f);
}

// Gives each test its own object heap and resets the shared globals around it. Objects come from
// Make, are remembered in the list and end in TearDown, so a test neither destroys them itself nor
// keeps them after its body.
struct PlayerTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<cObj*> objects;

    // Runs before each test body. Progress, the current player and the flag words are globals that
    // would otherwise carry a weapon, an accessory or a stop flag from one test into the next.
    void SetUp() override
    {
        // 64 << 20 is 67,108,864 bytes. An ASSERT that fails in SetUp makes the test framework
        // skip the body, so no test runs without its heap.
        ASSERT_EQ(heap.Create(64 << 20), 1);
        cGameProgress::Clear();
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    void TearDown() override
    {
        // The global pointer goes first, so that it no longer names a player while the objects are
        // being destroyed.
        gPlayer = nullptr;
        for (cObj* o : objects)
            o->Destroy(true);
        // The heap must outlive every object allocated from it, so it is destroyed last, after the
        // loop has emptied the list of live objects.
        heap.Destroy();
    }
    // Creates an object on the fixture's heap and registers it for TearDown. Without a template
    // argument the result is a cTestPlayer, so Make() gives a player and Make<cGameObj>() a plain
    // object. EXPECT is used because the ASSERT macros return without a value and cannot stand in
    // a function that returns a pointer.
    template <class T = cTestPlayer>
    T* Make()
    {
        T* p = ObjNew<T>(&heap);
        EXPECT_NE(p, nullptr);
        objects.push_back(p);
        return p;
    }
};

TEST_F(PlayerTest, PoseHistoryGivesTheFrameOfNFramesAgo)
{
    cTestPlayer* p = Make();
    cGameObj* target = Make<cGameObj>();
    p->ClearPoseHistory();
    // 75 frames: the index wraps from 69 to 0 and on to 5.
    for (int f = 1; f <= 75; ++f) {
        // The x translation of the root matrix serves as a frame stamp: frame 42 is recorded as
        // 42.0. Whole numbers this small are exact in a float, so the later comparisons need no
        // tolerance.
        p->Root().world._41 = static_cast<float>(f);
        p->RecordPose();
    }
    EXPECT_EQ(p->mPoseHistoryIndex, 75 % pl0000::kPoseFrames);
    struct cCase {
        int framesAgo;
        float frame;  // -1: nothing copied
    };
    // The newest record is 75, so n frames ago is 75 - n. That makes 69 the oldest one still held,
    // frame 6, as a ring of 70 keeps frames 6 to 75. An argument of 70 goes once round and meets
    // the newest record again, while 140 and the negative numbers must be refused, INT_MIN
    // included because negating it would overflow.
    const cCase cases[] = {{0, 75}, {1, 74}, {69, 6}, {70, 75}, {-1, -1}, {-70, -1}, {140, -1}, {INT_MIN, -1}};
    for (const cCase& c : cases) {
        // Both fields return to -1 before each copy. Otherwise a refused request would leave the
        // previous case's frame in the target and could pass for a copy.
        target->Root().world._41 = -1.0f;
        target->centre.x = -1.0f;
        p->CopyPoseHistory(target, c.framesAgo);
        EXPECT_EQ(target->Root().world._41, c.frame) << c.framesAgo;
        EXPECT_EQ(target->centre.x, c.frame) << c.framesAgo;
    }
    // A null target must be tolerated. Nothing is compared here; the test passes this line by not
    // crashing.
    p->CopyPoseHistory(nullptr, 0);
}

TEST_F(PlayerTest, AttachPointsAreTheClothsAndTheCompanionsOnly)
{
    cTestPlayer* p = Make();
    // Addresses are compared, so the answer must be the player's own cloth entry and not a copy of
    // it.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p->GetAttachPoint(i), &p->mCloth[i]) << i;
    // The list probes just below the range, directly after the six cloths, and far beyond. On a
    // newly made player all of these answer null, so a caller has to test the result before using
    // it.
    const int none[] = {-1, 6, 7, 8, 9, 10, 15, 19, 20, 100};
    for (int i : none)
        EXPECT_EQ(p->GetAttachPoint(i), nullptr) << i;
}

TEST_F(PlayerTest, DispatcherRunsTheNewActionsExecInTheSameFrame)
{
    cTestPlayer* p = Make();
    pl0000::HandlerTable check = pl0000::ActionCheckTable();
    pl0000::HandlerTable exec = pl0000::ActionExecTable();
    check[3] = H(&cTestPlayer::CheckToFive);
    exec[3] = H(&cTestPlayer::ExecRecord);
    exec[5] = H(&cTestPlayer::ExecRecord);
    check[7] = H(&cTestPlayer::CheckToBig);
    exec[0] = H(&cTestPlayer::ExecRecord);
    // Starting at step 4 makes the reset visible. The check records 1003 and sets action 5 at step
    // 0, after which the exec records 5 x 10 + 0 = 50; a step that survived the change would give
    // 54.
    p->SetAction(0, 3, 4, 0);
    p->DispatchWith(check, exec);
    EXPECT_EQ(p->trace, (std::vector<int>{1003, 50}));
    // An out-of-range number runs idle's pair; so does one a check leaves.
    for (int start : {466, 1000, -1}) {
        // With 466 entries the last valid action is 465, so 466 is the first one outside. The
        // single 0 in the trace is idle's exec at action 0, step 0, which shows that the
        // dispatcher rewrote the number and did not merely choose another handler. Idle's own
        // check is left in place and records nothing.
        p->trace.clear();
        p->action = start;
        p->DispatchWith(check, exec);
        EXPECT_EQ(p->trace, (std::vector<int>{0})) << start;
    }
    p->trace.clear();
    p->SetAction(0, 7, 0, 0);
    // The number is valid when the check is looked up and invalid when the exec is. Check 7
    // records 1007 and leaves 500, so the dispatcher has to test the range a second time before it
    // indexes the exec table; the final 0 proves that it did.
    p->DispatchWith(check, exec);
    EXPECT_EQ(p->trace, (std::vector<int>{1007, 0}));
}

// The actions still on the dispatcher's default handler.
std::vector<int> UnhandledActions()
{
    std::vector<int> unhandled;
    // Collects the numbers instead of counting them, so a failing comparison prints which actions
    // are affected. The scan starts at 1 and therefore says nothing about idle.
    for (std::size_t a = 1; a < pl0000::ActionExecTable().size(); ++a) {
        if (pl0000::ActionExecTable()[a] == pl0000::Handler(&pl0000::DefaultExec))
            unhandled.push_back(static_cast<int>(a));
    }
    return unhandled;
}

TEST_F(PlayerTest, EveryActionHasItsOwnHandlerAndTheDefaultEndsIntoIdle)
{
    EXPECT_EQ(pl0000::ActionCheckTable().size(), 466u);
    // The dispatcher calls through this table, so an empty entry would be a call through a null
    // member pointer.
    for (const pl0000::Handler& h : pl0000::ActionExecTable())
        EXPECT_NE(h, nullptr);
    EXPECT_EQ(UnhandledActions(), std::vector<int>{});
    // An action left on the default pair ends into idle and drops its
    // pending move.
    cTestPlayer* p = Make();
    pl0000::HandlerTable check = pl0000::ActionCheckTable();
    pl0000::HandlerTable exec = pl0000::ActionExecTable();
    // Three arbitrary entries are switched to the default pair in the tables passed to
    // DispatchWith. Step 3, parameter 2 and the pending move are nonzero at the start, so each of
    // them has to be reset for the checks to hold.
    for (int a : {303, 390, 407}) {
        check[static_cast<std::size_t>(a)] = pl0000::Handler(&pl0000::DefaultCheck);
        exec[static_cast<std::size_t>(a)] = pl0000::Handler(&pl0000::DefaultExec);
        p->SetAction(0, a, 3, 2);
        // Set after SetAction, so that the zero found later can only come from the dispatch.
        p->mPendingMove = 1;
        p->DispatchWith(check, exec);
        EXPECT_TRUE(p->IsActionStepParam(0, 0, 0, 0)) << a;
        EXPECT_EQ(p->mPendingMove, 0) << a;
    }
}

// Each row puts a new player into one state, ends its action and compares the action, step and
// parameter that follow. Together the rows pin the precedence: riding, carrying a real object and
// two particular partners all win over the wish for the stance.
TEST_F(PlayerTest, EndActionChoosesTheNeutralActionOfTheState)
{
    struct cCase {
        const char* name;
        // A plain function pointer that prepares the player before EndAction runs. Lambdas without
        // captures convert to it, which keeps the rows in a simple array.
        void (*state)(pl0000&);
        int prefer;
        int action, step, parameter;
    };
    // Static, because the lambdas below capture nothing and can name a local object only if it has
    // static storage.
    static cGameObj gimmick;
    static cGameObj carried;
    // Some rows exist as pairs. A pending move ends in 107 at step 2 in the air and in 99 at step
    // 4 on the ground, and only when its argument is 1; with argument 2 it is ignored. The
    // carrying flag suppresses the stance only together with an object. The partner ids 0x50189
    // and 0x5018a force idle, while the neighbouring 0x50188 does not.
    const cCase cases[] = {
        {"plain", [](pl0000&) {}, 0, 0, 0, 0},
        {"prefer stance", [](pl0000&) {}, 1, 1, 0, 0},
        {"lock held", [](pl0000& p) { p.mLockOnHeld = 1; }, 0, 1, 0, 0},
        {"riding", [](pl0000& p) { p.rideActive = 1; p.flyerRecord.mounted = 1; }, 1, 391, 0, 0},
        {"heavy shot", [](pl0000& p) { p.flyerRecord.mounted = 1; }, 0, 390, 0, 0},
        {"pending air", [](pl0000& p) { p.mPendingMove = p.mPendingMoveArg = 1; }, 0, 107, 2, 0},
        {"pending ground", [](pl0000& p) { p.mPendingMove = p.mPendingMoveArg = 1; p.groundFlag = 1; }, 0, 99, 4, 0},
        {"pending other arg", [](pl0000& p) { p.mPendingMove = 1; p.mPendingMoveArg = 2; }, 0, 0, 0, 0},
        {"heavy carry", [](pl0000& p) { p.heavyCarry = 1; }, 0, 269, 2, 3},
        {"ride gimmick", [](pl0000& p) { p.gimmickRideActive = 1; }, 1, 394, 0, 0},
        {"carrying", [](pl0000& p) { p.carrying = 1; p.carriedObj = &carried; p.mLockOnHeld = 1; }, 1, 0, 0, 0},
        {"carry flag alone", [](pl0000& p) { p.carrying = 1; }, 1, 1, 0, 0},
        {"enemy ride", [](pl0000& p) { p.ridingEnemy = 1; p.mRideEm0603Obj = &carried; }, 0, 11, 0, 2},
        {"gm0189 partner", [](pl0000& p) { gimmick.objId = 0x50189; p.linkPartner = &gimmick; p.mLockOnHeld = 1; }, 1, 0, 0, 0},
        {"gm018a partner", [](pl0000& p) { gimmick.objId = 0x5018a; p.linkPartner = &gimmick; }, 1, 0, 0, 0},
        {"other partner", [](pl0000& p) { gimmick.objId = 0x50188; p.linkPartner = &gimmick; }, 1, 1, 0, 0},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        // Action 200, step 5 and parameter 6 occur in no expected result, so a field that
        // EndAction left untouched would show up at once.
        p->SetAction(0, 200, 5, 6);
        c.state(*p);
        p->EndAction(c.prefer);
        EXPECT_TRUE(p->IsActionStepParam(0, c.action, c.step, c.parameter))
            << c.name << ": " << p->action << " " << p->step << " " << p->parameter;
    }
}

TEST_F(PlayerTest, SetPlayerActionRefusesNegativeNumbersAndKeepsWorkWords)
{
    cTestPlayer* p = Make();
    p->actionWork.SetWordA(0, 7);
    p->actionWork.SetTimer(7, 2.5f);
    p->SetPlayerAction(0, 12, 1, 0);
    // A negative action must change nothing at all: the action stays 12 and the step stays 1 from
    // the call before.
    p->SetPlayerAction(0, -3, 0, 0);
    EXPECT_TRUE(p->IsActionStep(0, 12, 1));
    EXPECT_EQ(p->actionWork.WordA(0), 7);
    EXPECT_EQ(p->actionWork.Timer(7), 2.5f);
    // The same storage is read as a timer and as an integer word. Timer 7 lies at kTimerFirst + 7,
    // and the comparison ties that place to word 13, so moving the timers inside the work block
    // breaks this line.
    EXPECT_EQ(p->actionWork.Int(13), p->actionWork.Int(cPlayerActionWork::kTimerFirst + 7));
    EXPECT_EQ(p->actionWork.Int(20), 0);
}

TEST_F(PlayerTest, MaximumVitalityIsClampedToInt32)
{
    // The figures follow (first x 5 + second) x 400: (0 + 10) x 400 = 4000 and (2 x 5 + 5) x 400 =
    // 6000.
    EXPECT_EQ(pl0000::MaxVitalityOf(0, 10), 4000);
    EXPECT_EQ(pl0000::MaxVitalityOf(2, 5), 6000);
    // With both arguments at INT_MAX the product is about 5 x 10^12, far beyond 32 bits. The sum
    // therefore has to be formed in a wider type and clamped afterwards; 32-bit arithmetic would
    // overflow before any clamp could act.
    EXPECT_EQ(pl0000::MaxVitalityOf(INT_MAX, INT_MAX), INT32_MAX);
    EXPECT_EQ(pl0000::MaxVitalityOf(INT_MIN, INT_MIN), INT32_MIN);
}

TEST_F(PlayerTest, WorldSlowDownsByKindAndFlag)
{
    struct cCase {
        int kind, flag;
        float scale, frames;
    };
    // Both arguments matter: flag 22 gives scale 0.1 for 10 frames with kind 1, but 0.125 for 16
    // frames with kind 7. Kinds 0, 7 and -1 also get an entry, which matters because the function
    // returns a reference and has to refer to something for any kind.
    const cCase cases[] = {{1, 22, 0.1f, 10}, {2, 23, 0.25f, 120}, {3, 24, 0.05f, 100}, {0, 25, 0.25f, 30},
                           {7, 22, 0.125f, 16}, {-1, 24, 0.05f, 20}, {1, 25, 0.25f, 15}};
    for (const cCase& c : cases) {
        const cPlayerWorldSlow& s = pl0000::WorldSlowDown(c.kind, c.flag);
        EXPECT_EQ(s.scale, c.scale) << c.kind << " " << c.flag;
        EXPECT_EQ(s.frames, c.frames) << c.kind << " " << c.flag;
    }
}

TEST_F(PlayerTest, WarpToIdleRefusesNonFiniteSpotsAndStartsIdle)
{
    cTestPlayer* p = Make();
    p->SetAction(0, 40, 3, 1);
    const D3DXVECTOR4 angles(0.0f, 1.5f, 0.0f, 1.0f);
    const float nan = std::nanf("");
    // Two refused calls, one with a NaN in the position and one with an infinite angle. Each has
    // only one bad component, so position and angles must both be tested before anything is
    // written; the action, the step and the position stay as they were.
    p->WarpToIdle(D3DXVECTOR4(nan, 0.0f, 0.0f, 1.0f), angles, 0, 1, 1, 0, 0);
    p->WarpToIdle(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, INFINITY, 0.0f, 1.0f), 0, 1, 1, 0, 0);
    EXPECT_TRUE(p->IsActionStep(0, 40, 3));
    EXPECT_EQ(p->Position().x, 0.0f);
    p->mJumpCount = 2;
    // The position is passed with w = 0 and must be stored with w = 1, as a point needs for matrix
    // transforms. The y angle becomes the target angle, so the player does not turn back to an
    // older direction after the warp.
    p->WarpToIdle(D3DXVECTOR4(4.0f, 2.0f, -3.0f, 0.0f), angles, 0, 1, 1, 0, 0);
    EXPECT_TRUE(p->IsActionStepParam(0, 0, 0, 0));
    EXPECT_EQ(p->Position().x, 4.0f);
    EXPECT_EQ(p->Position().w, 1.0f);
    EXPECT_EQ(p->targetAngle, 1.5f);
    // The warp also wipes what belonged to the old place: the two jumps used are forgotten, root
    // motion is suppressed for 30, the player is held by the command and the first cloth is asked
    // to reset.
    EXPECT_EQ(p->mJumpCount, 0);
    EXPECT_EQ(p->rootMotionSuppress, 30.0f);
    EXPECT_EQ(p->IsHeldByCommand(), 1);
    EXPECT_EQ(p->mCloth[0].resetRequest, 1u);
}

TEST_F(PlayerTest, SetHiddenRaisesAndClearsTheDisabledFlag)
{
    cTestPlayer* p = Make();
    cGameObj* weapon = Make<cGameObj>();
    // The weapon sits in slot [1][2] and not in the first one, so hiding must walk both dimensions
    // of the array.
    p->mWeaponObj[1][2] = weapon;
    p->SetHidden(1);
    EXPECT_NE(p->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(weapon->flags.load() & cObj::kFlagDisabled, 0u);
    // Enable has to undo the hiding for the player and for the linked weapon alike; a weapon left
    // disabled would stay hidden beside a visible player.
    p->Enable();
    EXPECT_EQ(p->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(weapon->flags.load() & cObj::kFlagDisabled, 0u);
    // The link is cut before TearDown, since the weapon is in the fixture's list and is destroyed
    // from there.
    p->mWeaponObj[1][2] = nullptr;
}

TEST_F(PlayerTest, ARequestRaisedByAnActionLivesOneFrame)
{
    cTestPlayer* p = Make();
    p->hp = p->vitality = p->maxHp = 1000;
    // Raised by hand to stand for a request left over from an earlier frame. Code that wants to
    // see a request has to read it in the frame in which the action raised it.
    p->frame.request = 1;
    p->Update();
    // Cleared before the dispatcher (idle raises nothing); the same frame's
    // post-update saw the block as the action left it.
    EXPECT_EQ(p->frame.request, 0);
    EXPECT_EQ(gPlayer, p);
    p->PostUpdate();
    // Stopped phases leave the timers alone.
    p->mCommandedTimer = 5.0f;
    // While this bit is set the update must leave the timer at exactly 5. Once it is cleared the
    // same call counts down. Only "less than 5" is asked for then, because this test does not set
    // the time scale.
    GameFlags::SetBits(6, 0x40000000u);
    p->Update();
    EXPECT_EQ(p->mCommandedTimer, 5.0f);
    GameFlags::ClearBits(6, 0x40000000u);
    p->Update();
    EXPECT_LT(p->mCommandedTimer, 5.0f);
}

TEST_F(PlayerTest, CostumeIdsWithoutALoaderFail)
{
    cTestPlayer* p = Make();
    // A stale id is planted first. A failed load must not keep it: afterwards every entry has to
    // read kNoEffectBank, so effects of the former costume cannot be looked up by mistake.
    p->mBaseEffectId[0] = 5;
    EXPECT_EQ(p->LoadCostume(0x10010), 0);
    EXPECT_EQ(p->LoadCostume(0x10000), 0);  // no pack registered
    for (std::uint32_t id : p->mBaseEffectId)
        EXPECT_EQ(id, pl0000::kNoEffectBank);
    EXPECT_TRUE(pl0000::IsSecondCostumeGroup(0x10052));
    EXPECT_FALSE(pl0000::IsSecondCostumeGroup(0x10023));
    EXPECT_EQ(p->LoadOrbModel(nullptr), 0);
}

} // namespace

namespace {

// Calls PreUpdate on its own and checks three things in turn: the maximum that follows the
// progress data, damage over time with and without death, and the vibration of a running channel.
// The sections build on each other's state, so their order matters.
TEST_F(PlayerTest, PreUpdateFollowsTheMaximumAndTicksDamageOverTime)
{
    cTestPlayer* p = Make();
    p->hp = p->vitality = p->maxHp = 1000;
    p->regenDelay = 1000.0f;
    p->timeScale = 1.0f;
    // Difficulty 2 with five units: (0 x 5 + 5) x 400.
    p->PreUpdate();
    // The player was full at 1000 of 1000 and is full again at 2000 of 2000, so a changed maximum
    // does not leave a full player short. With three units the same formula gives 3 x 400 = 1200,
    // and both vitality words come down with it.
    EXPECT_EQ(p->maxHp, 2000);
    EXPECT_EQ(p->hp, 2000);
    EXPECT_EQ(p->vitality, 2000);
    gGameProgress.vitalityUnits = 3;
    p->PreUpdate();
    EXPECT_EQ(p->maxHp, 1200);
    EXPECT_EQ(p->hp, 1200);
    EXPECT_EQ(p->vitality, 1200);
    // A channel-3 tick of 100 that empties vitality (taken at 9 or less, so
    // the keep-alive rule does not hold) starts the death at once.
    p->hp = p->vitality = 9;
    // Index 2 is the third channel. Its timer of 0.5 runs out within one frame at time scale 1, so
    // the damage falls in this very call. 9 - 100 is held at 0 and does not go negative.
    p->dotSource[2] = 1;
    p->dotTimer[2] = 0.5f;
    p->PreUpdate();
    EXPECT_EQ(p->vitality, 0);
    EXPECT_EQ(p->hp, 0);
    EXPECT_TRUE(p->IsAction(0, pl0000::kActionDeath));
    // One that leaves the player alive starts the heavy hit and restarts at 60.
    p->hp = p->vitality = 500;
    // The timer is put back to 0.5 so that the next call ticks again. The hit direction gets the
    // values -2 and 2, so that the later zeros prove a reset, and the action returns to 0 because
    // the player is still in the death action.
    p->dotTimer[2] = 0.5f;
    p->mHitRelYaw = -2.0f;
    p->mHitRelYawAbs = 2.0f;
    p->SetAction(0, 0, 0, 0);
    p->PreUpdate();
    EXPECT_EQ(p->vitality, 400);
    EXPECT_EQ(p->hp, 500);  // the shown word lags one hit behind
    EXPECT_TRUE(p->IsAction(0, pl0000::kActionHitHeavy));
    EXPECT_EQ(p->dotTimer[2], 60.0f);
    // Its reaction faces no hit: the last real hit's direction goes.
    EXPECT_EQ(p->mHitRelYaw, 0.0f);
    EXPECT_EQ(p->mHitRelYawAbs, 0.0f);
    // Every frame a channel runs the pad shakes lightly; the first channel
    // also runs from the one-frame source word, which the post-update drops.
    p->dotSource[2] = 0;
    // Only the one-frame word drives the first channel here, as dotSource[2] has just been
    // cleared. The timer goes from 5 to 4 without running out, so this frame brings vibration but
    // no damage.
    p->dotSourceFrame = 1;
    p->dotTimer[0] = 5.0f;
    p->SetAction(0, 0, 0, 0);
    // The counter is taken as a base because the ticks above may have raised it already; only the
    // increase by one belongs to this frame.
    const int shakes = p->vibrations;
    p->PreUpdate();
    EXPECT_EQ(p->vibrations, shakes + 1);
    EXPECT_EQ(p->vibrationStrength, 0.2f);
    EXPECT_EQ(p->vibrationFrames, 2);
    EXPECT_EQ(p->dotTimer[0], 4.0f);
    p->PostUpdate();
    EXPECT_EQ(p->dotSourceFrame, 0);
}

// The dodge series ends whenever its timer is not running (also one that
// never ran) and never builds up in play mode 1; the flight form leaves the
// fall-reset timer as it stands on the ground.
TEST_F(PlayerTest, TheDodgeSeriesAndTheFallResetTimerByTheirRules)
{
    cTestPlayer* p = Make();
    p->timeScale = 1.0f;
    struct cDodge {
        float timer;
        int playMode;
        int count;
    };
    // The count starts at 2 in each row. A timer of 5 keeps it, 0.5 runs out in the same step and
    // clears it, and 0 clears it without ever having run. In play mode 1 it is cleared although
    // the timer is still running, whereas mode 2 behaves like mode 0.
    for (const cDodge& c : {cDodge{0.0f, 0, 0}, cDodge{5.0f, 0, 2}, cDodge{0.5f, 0, 0}, cDodge{5.0f, 1, 0},
                            cDodge{5.0f, 2, 2}}) {
        cGameProgress::SetPlayMode(c.playMode);
        p->mDodgeCount = 2;
        p->evadeChainTimer = c.timer;
        p->StepTimers();
        EXPECT_EQ(p->mDodgeCount, c.count) << c.timer << " " << c.playMode;
    }
    cGameProgress::SetPlayMode(0);
    struct cFall {
        int grounded;
        int form;
        float timer;
    };
    // The 7 is a marker value. On the ground forms 0 and 2 set the timer to 420, form 3 leaves the
    // 7, and in the air nothing is written.
    for (const cFall& c : {cFall{1, 0, 420.0f}, cFall{1, 2, 420.0f}, cFall{1, 3, 7.0f}, cFall{0, 0, 7.0f}}) {
        p->groundFlag = c.grounded;
        p->mFormRequest = c.form;
        p->fallResetTimer = 7.0f;
        p->NoteGrounded();
        EXPECT_EQ(p->fallResetTimer, c.timer) << c.grounded << " " << c.form;
    }
    // The landing frame: grounded after a note in the air, once.
    p->mFormRequest = 0;
    // Clears the landing word before each note, so the returned value belongs to this one call.
    // Without that a landing seen once would be reported by every later call as well.
    const auto note = [&](int grounded) {
        p->landedThisFrame = 0;
        p->groundFlag = grounded;
        p->NoteGrounded();
        return p->landedThisFrame.Load();
    };
    // The result is ignored on purpose. The last row above was in the air, so this first note on
    // the ground counts as a landing itself; it only brings the player to a standing state for the
    // checks that follow.
    note(1);
    EXPECT_EQ(note(1), 0) << "standing";
    EXPECT_EQ(note(0), 0) << "in the air";
    EXPECT_EQ(note(1), 1) << "landed";
    EXPECT_EQ(note(1), 0) << "one frame";
}

// Both attack buttons on the ground with the gauge at 200 start the
// accessory action only with accessory 1, 2 or 3 on, or in play mode 2
// without one.
TEST_F(PlayerTest, TheAccessoryActionNeedsAnAccessoryOutsidePlayModeTwo)
{
    cTestPlayer* p = Make();
    p->groundFlag = 1;
    // The object is a local, so the previous progress player has to be put back before the test
    // ends. Otherwise the global registration would point at a destroyed object.
    cOpenProgressPlayer open;
    cProgressPlayer* const before = SetProgressPlayer(&open);
    cGameProgress::SetGauge(400.0f);
    struct cCase {
        int accessory, playMode;
        int started;
    };
    // Accessory 2 starts the action in mode 0 and accessory 5 does not, so wearing something is
    // not enough. Without any accessory mode 2 starts it, while modes 0 and 1 refuse.
    for (const cCase& c : {cCase{0, 0, 0}, cCase{2, 0, 1}, cCase{0, 2, 1}, cCase{0, 1, 0}, cCase{5, 0, 0}}) {
        WeaponSetState& sets = gGameProgress.weaponSets;
        // All three slots are emptied for each row; the accessory equipped by the row before would
        // otherwise still count.
        for (int s = 0; s < 3; ++s)
            sets.ClearAccessorySlot(s);
        if (c.accessory != 0)
            sets.EquipAccessory(0, c.accessory);
        cGameProgress::SetPlayMode(c.playMode);
        // Back to idle, so that an action 321 started by an earlier row is not taken for a new
        // start.
        p->SetAction(0, 0, 0, 0);
        // Both button masks are combined, as the action wants the two attack buttons down
        // together. The masks come from the progress data and not from constants, so the test
        // follows the active control scheme.
        p->mPadInput.down = cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1);
        EXPECT_EQ(p->CheckAccessoryAction(0), c.started) << c.accessory << " " << c.playMode;
        EXPECT_EQ(p->IsAction(0, 321) != 0, c.started != 0) << c.accessory << " " << c.playMode;
    }
    cGameProgress::SetPlayMode(0);
    SetProgressPlayer(before);
}

} // namespace

namespace {

// The lock-on button held in this frame's pad copy makes the end of an
// action prefer the stance; the game's pad cut drops it.
TEST_F(PlayerTest, TheLockButtonOfThePadCopyChoosesTheStance)
{
    cTestPlayer* p = Make();
    p->hp = p->vitality = p->maxHp = 1000;
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    // A zero mask would make the first row identical to the second, so the test stops here instead
    // of reporting a wrong choice of action.
    ASSERT_NE(lock, 0u);
    struct cCase {
        std::uint32_t down;
        std::uint32_t word2;
        int action;
    };
    const cCase cases[] = {{lock, 0, 1}, {0, 0, 0}, {lock, 0x100, 0}};
    for (const cCase& c : cases) {
        gPadCombined = Hw::cPadState{};
        gPadCombined.down = c.down;
        GameFlags::Store(2, c.word2);
        // A frame takes the pad copy; an action's end then reads it.
        p->SetAction(0, 0, 0, 0);
        // Update has to run first, because it refreshes the player's pad copy. Action 40 is set
        // only afterwards: set earlier, it would be dispatched and could be gone before EndAction.
        // The argument 0 asks for no stance, so action 1 can come only from the button.
        p->Update();
        p->SetAction(0, 40, 0, 0);
        p->EndAction(0);
        EXPECT_TRUE(p->IsAction(0, c.action)) << c.down << " " << c.word2;
    }
    // The flag word and the merged pad are globals, and this fixture's TearDown does not reset the
    // pad. They are emptied here so that no later test sees the lock button held.
    GameFlags::Store(2, 0);
    gPadCombined = Hw::cPadState{};
}

} // namespace

namespace {

TEST_F(PlayerTest, AMenuStopsThePlayerOnlyWhenItsActionIsUnchanged)
{
    struct cCase {
        std::uint32_t mode;
        int actionAtClose;
        bool stopped;
    };
    // The first row keeps action 40 and is stopped although the step went from 2 to 3, so the step
    // is not part of the comparison. A different action keeps running. In mode 1 even the same
    // action 40 is left alone.
    const cCase cases[] = {{0, 40, true}, {0, 41, false}, {1, 40, false}};
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        p->SetAction(c.mode, 40, 2, 0);
        // Save and stop belong together: the first call keeps the state as the menu opens, the
        // second compares it with the state when the menu closes.
        p->SaveActionState();
        p->SetAction(c.mode, c.actionAtClose, 3, 0);
        p->StopIfActionUnchanged();
        EXPECT_EQ(p->IsAction(0, 0), c.stopped) << c.mode << " " << c.actionAtClose;
        EXPECT_EQ(p->IsHeldByCommand(), c.stopped ? 1 : 0);
    }
}

} // namespace

namespace {

// One frame of a scripted pad: the edges of the held bits, the pad copy and
// the timers, as the update runs them before the dispatcher.
void PadFrame(pl0000& p, std::uint32_t held)
{
    // The order matters. The edges are worked out against the bits held before, then copied into
    // the player, and the timers step last. Passing the same bits twice therefore gives a press in
    // the first call and only a held button in the second.
    Hw::UpdateButtonEdges(gPadCombined, held);
    p.CopyPadInput();
    p.StepTimers();
}

// Adds the emptying of the global pad to the player fixture, so buttons held at the end of one
// test are not held at the start of the next. The base TearDown follows, since it destroys the
// players.
struct PlayerButtonTest : PlayerTest {
    void TearDown() override
    {
        gPadCombined = Hw::cPadState{};
        PlayerTest::TearDown();
    }
    // Puts accessory 12 into the first slot of the global progress data. The base SetUp clears
    // that data, so each test that wants automatic input has to call this itself.
    static void EquipAutoInput() { gGameProgress.weaponSets.EquipAccessory(0, 12); }
};

TEST_F(PlayerButtonTest, HeldAndTriggeredButtonsThroughTheScheme)
{
    constexpr std::uint32_t kY = 128, kX = 64, kB = 32;
    struct cCase {
        std::uint32_t scheme;
        std::uint32_t pad;
        int button;
    };
    // Scheme 1 swaps hand and foot to X and Y.
    const cCase cases[] = {{0, kY, 0}, {0, kB, 1}, {1, kX, 0}, {1, kY, 1}, {2, 2048, 4}, {0, 8192, 5}};
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        gGameProgress.controlScheme = c.scheme;
        gPadCombined = Hw::cPadState{};
        std::vector<int> down, triggered, other;
        // The same bits are held for four frames. The button must read as down in each of them but
        // as triggered only in the first, and a second button is watched to catch a scheme that
        // maps one pad bit to both attacks.
        for (int f = 0; f < 4; ++f) {
            PadFrame(*p, c.pad);
            down.push_back(p->IsButtonDown(c.button));
            triggered.push_back(p->IsButtonTriggered(c.button));
            other.push_back(p->IsButtonTriggered(c.button == 0 ? 1 : 0));
        }
        EXPECT_EQ(down, (std::vector<int>{1, 1, 1, 1})) << c.scheme << " " << c.pad;
        EXPECT_EQ(triggered, (std::vector<int>{1, 0, 0, 0})) << c.scheme << " " << c.pad;
        EXPECT_EQ(other, (std::vector<int>{0, 0, 0, 0})) << c.scheme << " " << c.pad;
        EXPECT_EQ(p->mAutoInputUsed, 0);
    }
    gGameProgress.controlScheme = 0;
    // Hand held unless the foot just went down.
    cTestPlayer* p = Make();
    // Three frames in sequence: the hand alone answers 1, the frame in which the foot goes down
    // answers 0, and with the foot still held the answer is 1 again. Only the edge of the second
    // button blocks the first.
    PadFrame(*p, kY);
    EXPECT_EQ(p->IsButtonDownUnlessPressed(0, 1), 1);
    PadFrame(*p, kY | kB);
    EXPECT_EQ(p->IsButtonDownUnlessPressed(0, 1), 0);
    PadFrame(*p, kY | kB);
    EXPECT_EQ(p->IsButtonDownUnlessPressed(0, 1), 1);
}

TEST_F(PlayerButtonTest, AutoInputPressesEveryTenFrames)
{
    EquipAutoInput();
    cTestPlayer* p = Make();
    std::vector<int> pressedAt;
    for (int f = 1; f <= 25; ++f) {
        PadFrame(*p, 0);
        if (p->IsButtonTriggered(3) != 0)
            pressedAt.push_back(f);
    }
    // With a period of ten and a start in the first frame, 25 frames hold exactly the presses 1,
    // 11 and 21. The pad stays empty throughout, so each press comes from the accessory, and the
    // used word records that it answered.
    EXPECT_EQ(pressedAt, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(p->mAutoInputUsed, 1);
    // A hand press answers at once, and holds every button down.
    PadFrame(*p, 128);
    EXPECT_EQ(p->IsButtonTriggered(3), 1);
    EXPECT_EQ(p->IsButtonDown(5), 1);
    PadFrame(*p, 0);
    EXPECT_EQ(p->IsButtonDown(5), 0);
    // The word is cleared first, so that the 1 read afterwards must have been written by this
    // query. Callers use it to see that the accessory has already answered.
    p->mAutoInputUsed = 0;
    EXPECT_EQ(p->IsButtonDownUnlessPressed(0, 1), 1);
    EXPECT_EQ(p->mAutoInputUsed, 1);
    // Without the accessory the plain answers come back.
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    PadFrame(*p, 0);
    EXPECT_EQ(p->IsButtonTriggered(3), 0);
    EXPECT_EQ(p->IsButtonDownUnlessPressed(0, 1), 0);
}

TEST_F(PlayerButtonTest, AutoAttackRangeByWeaponCode)
{
    EquipAutoInput();
    constexpr float kRadius = 2.0f;
    // One row is one question to the range check: weapon code and slot, the place of the target,
    // the expected answer and whether the accessory counts as used.
    struct cCase {
        int slot;
        int code;
        float distance;  // horizontal, beyond the radius
        float height;    // of the target point above the reference point
        int answer;
        int used;
    };
    // Rows for one code bracket its limits: code 6 in slot 0 accepts distance 5 at height 3 but
    // neither height 7 nor distance 7. Codes 0 and 18 also have a near limit, refusing 3 and 7.
    // The slot counts too: code 9 answers in slot 0 only. Code 7 in slot 1 is the one row that
    // answers without marking the accessory as used.
    const cCase cases[] = {
        {0, 6, 5.0f, 7.0f, 0, 0},   {0, 6, 5.0f, 3.0f, 1, 1},   {0, 6, 7.0f, 3.0f, 0, 0},
        {0, 0, 5.0f, 20.0f, 1, 1},  {0, 0, 3.0f, 0.0f, 0, 0},   {0, 2, 5.0f, 7.0f, 0, 0},
        {0, 18, 9.0f, 0.0f, 1, 1},  {0, 18, 7.0f, 0.0f, 0, 0},  {0, 7, 0.0f, 50.0f, 1, 1},
        {1, 7, 0.0f, 50.0f, 1, 0},  {1, 8, 2.0f, 0.0f, 1, 1},   {1, 8, 3.0f, 0.0f, 0, 0},
        {1, 2, 50.0f, 0.0f, 0, 0},  {0, 3, 50.0f, 0.0f, 0, 0},  {0, 9, 5.0f, 0.0f, 1, 1},
        {1, 9, 5.0f, 0.0f, 0, 0},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        cTestPlayer* target = Make();
        gGameProgress.weaponSets.SetWeapon(0, c.slot, c.code);
        target->aimFloatA = kRadius;
        // The target's radius is added to its z, so what remains after subtracting it is the
        // distance of the row. The 1 added to the height allows for a reference point one unit
        // above the player's origin.
        target->Position() = D3DXVECTOR4(0.0f, 1.0f + c.height, kRadius + c.distance, 1.0f);
        EXPECT_EQ(p->AutoAttackInRange(c.slot, target), c.answer) << c.slot << " " << c.code << " " << c.distance;
        EXPECT_EQ(p->mAutoInputUsed, c.used) << c.slot << " " << c.code;
        // Once per move; another action asks afresh.
        EXPECT_EQ(p->AutoAttackInRange(c.slot, target), 0);
        // The question is remembered together with the action. Changing the number reopens it
        // once, and the call after that is refused again.
        ++p->action;
        EXPECT_EQ(p->AutoAttackInRange(c.slot, target), c.answer) << c.slot << " " << c.code;
        EXPECT_EQ(p->AutoAttackInRange(c.slot, target), 0);
        // The memory is cleared so that the refusal can be due only to the null target. Such a
        // call must not use up the one question of the move either, so the word has to stay 0.
        p->mAutoRangeAsked = 0;
        EXPECT_EQ(p->AutoAttackInRange(c.slot, nullptr), 0);
        EXPECT_EQ(p->mAutoRangeAsked, 0);
    }
    // Not without the accessory, nor for a stored code outside 0-18.
    cTestPlayer* p = Make();
    cTestPlayer* target = Make();
    // The code is written straight into the stored set and not through SetWeapon, as it stands for
    // stored data that holds an unexpected number. The range check has to reject it before using
    // it as an index.
    gGameProgress.weaponSets.sets[0].code[0] = 40;
    EXPECT_EQ(p->AutoAttackInRange(0, target), 0);
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    // Code 7 in slot 0 was accepted above, so with the question reopened only the removed
    // accessory can explain the refusal here.
    gGameProgress.weaponSets.SetWeapon(0, 0, 7);
    p->mAutoRangeAsked = 0;
    EXPECT_EQ(p->AutoAttackInRange(0, target), 0);
}

// The pad copy takes the input mapper's first page (the merged pad with the
// bound keys), its alternate page while held, and the merged pad itself while
// nothing feeds the mapper.
struct PlayerKeyBindingTest : PlayerButtonTest {
    // The order matters. The base clears the progress data, then the hook is installed through
    // which the mapper asks for button masks, and only after that are the masks built from the
    // default bindings.
    void SetUp() override
    {
        PlayerButtonTest::SetUp();
        cInputGameHooks hooks{};
        hooks.actionButtons = cGameProgress::GetActionButtons;
        SetInputGameHooks(hooks);
        gInputMapper = cInputMapper{};
        gInputMapper.SetDefaults();
        gInputMapper.BuildButtonMasks();
    }
    // The global mapper, keys and hooks return to their empty state before the base TearDown, so
    // tests of other fixtures read the pad without a mapper.
    void TearDown() override
    {
        gInputMapper = cInputMapper{};
        gKeyState.Clear();
        SetInputGameHooks(cInputGameHooks{});
        PlayerButtonTest::TearDown();
    }
    // One frame with the key down (pressed on this frame), mapped and copied.
    static void KeyFrame(pl0000& p, int key)
    {
        // All keys are released at the start of each frame, and a negative key leaves it so, which
        // gives a frame without input. Down and pressed are set separately. The mapper must run
        // before the copy, or the player would get the pages of the frame before.
        gKeyState.Clear();
        if (key >= 0) {
            gKeyState.SetDown(key, true);
            gKeyState.SetPressed(key);
        }
        gInputMapper.Update();
        p.CopyPadInput();
    }
};

TEST_F(PlayerKeyBindingTest, TheJumpFollowsItsBoundKey)
{
    constexpr int kJ = 'J';
    const struct {
        bool rebound;
        int held;
        int key;
        int jump;
    } cases[] = {
        {false, 0, kKeySpace, 1}, {false, 0, kJ, 0},
        {true, 0, kJ, 1},         {true, 0, kKeySpace, 0},
        // Held (1), riding (2) or on the flying mount (3), the alternate
        // page's Space (its button 48) is the A bit.
        {true, 1, kKeySpace, 1},  {true, 1, kJ, 0},
        {true, 2, kKeySpace, 1},  {true, 2, kJ, 0},
        {true, 3, kKeySpace, 1},  {true, 3, kJ, 0},
    };
    for (const auto& c : cases) {
        cTestPlayer* p = Make();
        gInputMapper.SetDefaults();
        // Only the first page is rebound. That is why J jumps in the normal state, while the rows
        // that hold, ride or fly still jump with Space even after the rebinding.
        if (c.rebound)
            gInputMapper.SetBinding(3, 0, kJ);
        gInputMapper.SetSourcePad(&gPadCombined);
        p->mHeld = c.held == 1 ? 1 : 0;
        p->rideActive = c.held == 2 ? 1 : 0;
        p->flyerRecord.mounted = c.held == 3 ? 1 : 0;
        // An empty frame comes first, so the key of the frame after it is a new press; a trigger
        // is an edge and not just a held state.
        KeyFrame(*p, -1);
        KeyFrame(*p, c.key);
        EXPECT_EQ(p->IsButtonTriggered(3), c.jump) << c.rebound << " " << c.held << " key " << c.key;
        EXPECT_EQ(p->IsButtonDown(3), c.jump) << c.rebound << " " << c.held << " key " << c.key;
        p->mHeld = p->rideActive = p->flyerRecord.mounted = 0;
    }
    // The pad's A comes through the mapper as it is.
    cTestPlayer* p = Make();
    gInputMapper.SetSourcePad(&gPadCombined);
    Hw::UpdateButtonEdges(gPadCombined, Hw::kPadA);
    KeyFrame(*p, -1);
    EXPECT_EQ(p->IsButtonTriggered(3), 1);
    // Without a source the mapper's pages are empty; the merged pad is read.
    gInputMapper.SetSourcePad(nullptr);
    // J is bound to the jump at this point but cannot reach the player without a source. The
    // trigger comes from A, whose edge is still set because nothing has updated the merged pad
    // since. With the pad emptied below, Space gives no jump.
    KeyFrame(*p, kJ);
    EXPECT_EQ(p->IsButtonTriggered(3), 1) << "A still pressed on the merged pad";
    gPadCombined = Hw::cPadState{};
    KeyFrame(*p, kKeySpace);
    EXPECT_EQ(p->IsButtonTriggered(3), 0) << "keys need the mapper";
}

} // namespace

namespace {

// A press of a combo string: the button (0 hand, 1 foot), the hold argument,
// and whether the running move showed its pause window before it.
struct cPress {
    int button;
    int hold = 0;
    bool pauseWindow = false;
};

// A snapshot of the three numbers that describe a started move. The defaulted comparison lets
// whole sequences be compared in one check.
struct cMoveSeen {
    int action, step, parameter;
    bool operator==(const cMoveSeen&) const = default;
};

// The test framework finds this operator by the argument's type and prints moves in the form "55
// s0 p1" when two sequences differ.
std::ostream& operator<<(std::ostream& o, const cMoveSeen& m)
{
    return o << m.action << " s" << m.step << " p" << m.parameter;
}

TEST_F(PlayerTest, CombosWalkTheTreeThroughTheMoveTable)
{
    // A row holds the weapon codes, the state of the player, the presses and the moves they must
    // give one after another, and finally the tree node on which the string ends.
    struct cCase {
        const char* name;
        int hand, foot, footVariant;
        bool grounded, charged, armAlt;
        std::vector<cPress> presses;
        std::vector<cMoveSeen> moves;
        unsigned node;
    };
    // Short names for the four kinds of press used in the table; the third value marks a press
    // made after the pause window has shown.
    const cPress H{0}, F{1}, pausedH{0, 0, true}, heldH{0, 1};
    // Four hands raise the parameter from 0 to 3, the fifth starts 67 and the sixth begins again
    // at 55 on node 1. Code 3 has no fourth move, so the string restarts and five presses end on
    // node 2. The charged foot repeats 184 with parameter 0 while the node still advances to 8, so
    // action and node have to be checked separately.
    const cCase cases[] = {
        {"five hands", 0, 0, 0, true, false, false, {H, H, H, H, H, H},
         {{55, 0, 0}, {55, 0, 1}, {55, 0, 2}, {55, 0, 3}, {67, 0, 0}, {55, 0, 0}}, 1},
        {"five hands in the air", 0, 0, 0, false, false, false, {H, H, H, H, H},
         {{56, 0, 0}, {56, 0, 1}, {56, 0, 2}, {56, 0, 3}, {68, 0, 0}}, 5},
        {"three feet, code 8", 0, 8, 0, true, false, false, {F, F, F}, {{183, 0, 0}, {183, 0, 1}, {183, 0, 2}}, 8},
        {"three feet, charged", 0, 8, 0, true, true, false, {F, F, F}, {{184, 0, 0}, {184, 0, 0}, {184, 0, 0}}, 8},
        {"paused third hand", 0, 0, 0, true, false, false, {H, H, pausedH}, {{55, 0, 0}, {55, 0, 1}, {63, 0, 0}}, 14},
        {"after the pause, no weapon", 0, 0, 0, true, false, false, {H, H, pausedH, H},
         {{55, 0, 0}, {55, 0, 1}, {63, 0, 0}, {55, 0, 0}}, 1},
        {"after the pause, code 2", 2, 0, 0, true, false, false, {H, H, pausedH, H},
         {{95, 0, 0}, {95, 0, 1}, {97, 0, 0}, {97, 0, 1}}, 15},
        {"held hand at the start", 0, 0, 0, true, false, false, {heldH}, {{55, 0, 0}}, 1},
        {"code 3 restarts at 12", 3, 0, 0, true, false, false, {H, H, H, H, H},
         {{116, 0, 0}, {116, 0, 1}, {116, 0, 2}, {116, 0, 0}, {116, 0, 1}}, 2},
        // Code 16 has no entry there either: the restart drops the armed block.
        {"code 3 armed", 3, 0, 0, true, false, true, {H, H, H, H, H},
         {{129, 0, 0}, {129, 0, 1}, {129, 0, 2}, {129, 0, 3}, {116, 0, 0}}, 1},
        {"code 18 ignores the foot", 18, 8, 0, true, false, false, {F, F}, {{243, 0, 0}, {243, 0, 1}}, 7},
        {"foot variant 1", 0, 6, 1, true, false, false, {F}, {{136, 0, 0}}, 6},
        {"hand then foot", 0, 0, 0, true, false, false, {H, F}, {{55, 0, 0}, {79, 0, 0}}, 9},
    };
    for (const cCase& c : cases) {
        // Weapons and use counts live in the global progress data, so each row starts from an
        // empty one and then sets its own codes.
        cGameProgress::Clear();
        cTestPlayer* p = Make();
        gGameProgress.weaponSets.SetWeapon(0, 0, c.hand);
        gGameProgress.weaponSets.SetWeapon(0, 1, c.foot);
        gGameProgress.weaponSets.SetVariant(0, 1, c.footVariant);
        p->groundFlag = c.grounded ? 1 : 0;
        p->footChargeFlag = c.charged ? 1 : 0;
        if (c.armAlt) {
            EXPECT_EQ(p->ArmAltHandBlock(), 1);
        }
        std::vector<cMoveSeen> seen;
        for (const cPress& press : c.presses) {
            // Flags are dropped before each press and flag 11 is raised only for a paused one.
            // Left standing, it would turn the following press into a paused press too. It has to
            // be set before ComboStep, which reads it to choose the branch.
            p->motion.seq.Reset();
            if (press.pauseWindow)
                p->motion.seq.SetFlagB(11);
            EXPECT_EQ(p->ComboStep(press.button, press.hold), 1);
            seen.push_back({p->action, p->step, p->parameter});
        }
        EXPECT_EQ(seen, c.moves) << c.name;
        EXPECT_EQ(p->mComboNode, c.node) << c.name;
        // The pause is spent by the press that used it, so a finished step leaves nothing latched
        // for the next one.
        EXPECT_EQ(p->mComboPause, 0) << c.name;
        p->motion.seq.Reset();
    }
}

// Follows the data a string leaves behind: log, last index, use counts, resets, refused indices
// and the latched pause. All of it runs on one player, so each part sets the fields it depends on
// before it acts.
TEST_F(PlayerTest, ComboBookkeeping)
{
    cTestPlayer* p = Make();
    p->groundFlag = 1;
    // The log kinds, the last index and the counted use.
    p->ComboStep(0, 0);
    p->ComboStep(0, 0);
    p->motion.seq.SetFlagB(11);
    p->ComboStep(0, 0);
    p->motion.seq.Reset();
    EXPECT_EQ(std::vector<int>(p->mComboLog, p->mComboLog + p->mComboLogCount), (std::vector<int>{1, 1, 3}));
    // An index in the tree is 4 x node + column. The three hands are node 0 column 0, node 1
    // column 0 and node 2 column 1 for the paused press, which gives 0, 4 and 9. The held foot
    // further down is node 1 column 3, hence 7.
    EXPECT_EQ(p->mLastMoveIndex, 9);
    EXPECT_EQ(gGameProgress.moveUse[0], 1u);
    EXPECT_EQ(gGameProgress.moveUse[4], 1u);
    EXPECT_EQ(gGameProgress.moveUse[9], 1u);
    p->ResetCombo(0);
    p->ComboStep(0, 0);
    p->ComboStep(1, 1);
    EXPECT_EQ(std::vector<int>(p->mComboLog, p->mComboLog + p->mComboLogCount), (std::vector<int>{1, 4}));
    EXPECT_TRUE(p->IsAction(0, 70));
    EXPECT_EQ(p->mLastMoveIndex, 7);
    // A node out of the tree is reset before use.
    p->mComboNode = 40;
    p->ComboStep(0, 0);
    EXPECT_TRUE(p->IsAction(0, 55));
    EXPECT_EQ(p->parameter, 0);
    EXPECT_EQ(p->mComboNode, 1u);
    // The reset ends the string.
    p->mAltHandBlock = 1;
    p->mPendingMove = 3;
    p->mComboTime = 20.0f;
    // The argument decides only about the alternate hand block: 1 keeps it and 0 drops it, as the
    // second call shows. Node, log, pending move, time and last index are cleared with 1 already.
    p->ResetCombo(1);
    EXPECT_EQ(p->mComboNode, 0u);
    EXPECT_EQ(p->mComboLogCount, 0);
    EXPECT_EQ(p->mAltHandBlock, 1);
    EXPECT_EQ(p->mPendingMove, 0);
    EXPECT_EQ(p->mComboTime, 0.0f);
    EXPECT_EQ(p->mLastMoveIndex, pl0000::kNoMoveIndex);
    p->ResetCombo(0);
    EXPECT_EQ(p->mAltHandBlock, 0);
    // Indices without an entry or outside the table start nothing.
    p->SetAction(0, 3, 0, 0);
    p->mComboNode = 4;
    p->mAltHandBlock = 1;
    // 1 lies in the table but has no entry, 5245 is one past the largest filled index, and the
    // other two are outside altogether. A refused start keeps action 3 but still ends the string:
    // node and alternate block are seeded before the loop and must be 0 after the first index.
    for (int index : {1, 5245, -1, 100000}) {
        EXPECT_EQ(p->StartMoveByIndex(index), 0) << index;
        EXPECT_TRUE(p->IsAction(0, 3));
        EXPECT_EQ(p->mComboNode, 0u);
        EXPECT_EQ(p->mAltHandBlock, 0);
    }
    // The foot-512 cell that keeps the current parameter.
    p->SetAction(0, 3, 0, 7);
    // The parameter is 7 beforehand and stays 7, so this entry changes the action only. A starter
    // that wrote the parameter from the table without looking would lose it.
    EXPECT_EQ(p->StartMoveByIndex(512 + 46), 1);
    EXPECT_TRUE(p->IsAction(0, 189));
    EXPECT_EQ(p->parameter, 7);
    // The update latches the pause window and flag B 30 clears it.
    p->motion.seq.SetFlagB(11);
    p->LatchComboPause();
    EXPECT_EQ(p->mComboPause, 1);
    EXPECT_EQ(p->mInPauseWindow, 1);
    p->motion.seq.Reset();
    p->LatchComboPause();
    EXPECT_EQ(p->mComboPause, 1);
    EXPECT_EQ(p->mInPauseWindow, 0);
    p->motion.seq.SetFlagB(30);
    p->LatchComboPause();
    EXPECT_EQ(p->mComboPause, 0);
    p->motion.seq.Reset();
}

TEST(PlayerMoveTableTest, CellsAndIndices)
{
    int filled = 0, largest = -1;
    // The scan runs upwards, so the last index stored is the largest one. The two totals pin the
    // whole table: an entry added or lost changes the count even if none of the sampled cells
    // below is touched.
    for (int i = 0; i < PlayerMoveTable::kIndices; ++i)
        if (PlayerMoveTable::At(i).Present()) {
            ++filled;
            largest = i;
        }
    EXPECT_EQ(filled, 1932);
    EXPECT_EQ(largest, 5244);
    struct cCase {
        int index;
        int action, step, parameter;
    };
    // action -1: no entry.
    const cCase cases[] = {
        {0, 55, 0, 0},        {64, 56, 0, 0},          {640 + 16, 100, 4, 0}, {1280 + 18, -1, 0, 0},
        {1280 + 128 + 22, -1, 0, 0}, {640 + 18, 87, 0, 0}, {2560 + 512 + 11, 80, 0, 0}, {512 + 11, 194, 0, 0},
        {1920 + 256 + 26, 136, 0, 0}, {1920 + 128 + 26, 137, 0, 1}, {512 + 33, 58, 0, 0}, {640 + 512 + 33, 103, 0, 0},
        {3200 + 512 + 33, 161, 0, 0}, {33, -1, 0, 0},      {1280 + 64 + 25, 119, 0, 0}, {1280 + 128 + 64 + 25, -1, 0, 0},
        {5120 + 42, 231, 2, 0}, {5120 + 64 + 60, 223, 0, 2}, {5120 + 64 + 61, -1, 0, 0}, {3840 + 384 + 31, 169, 0, 3},
    };
    // Step and parameter are compared only for entries that exist. For an empty cell the action of
    // -1 is all that is expected.
    for (const cCase& c : cases) {
        const cPlayerMove& m = PlayerMoveTable::At(c.index);
        EXPECT_EQ(m.action, c.action) << c.index;
        if (m.Present()) {
            EXPECT_EQ(m.step, c.step) << c.index;
            EXPECT_EQ(m.parameter, c.parameter) << c.index;
        }
    }
    // Every cell of the tree has code 4 n + c.
    for (unsigned n = 0; n < PlayerComboTree::kNodes; ++n)
        for (int col = 0; col < PlayerComboTree::kColumns; ++col)
            EXPECT_EQ(PlayerComboTree::Cell(n, col).moveCode, static_cast<int>(4 * n) + col);
}

} // namespace

namespace {

// Adds a living player that stands on the ground, the starting point the transition checks need,
// and cuts partner links before the objects are destroyed.
struct PlayerCheckTest : PlayerTest {
    cTestPlayer* Ready()
    {
        cTestPlayer* p = Make();
        p->hp = p->vitality = p->maxHp = 1000;
        p->groundFlag = 1;
        return p;
    }
    void TearDown() override
    {
        // A partner in these tests is another object of the same list, so the links have to go
        // before the base destroys the objects one after another. The cast picks out the players,
        // as the list also holds plain objects and weapons.
        for (cObj* o : objects)
            if (auto* p = dynamic_cast<pl0000*>(o))
                p->mPartner = nullptr;
        PlayerTest::TearDown();
    }
};

TEST_F(PlayerCheckTest, NeutralCheckKeepsThePlayerAliveAndStartsPresses)
{
    cTestPlayer* p = Ready();
    // At zero vitality the neutral check raises both words to 1 and reports that nothing started.
    // Whoever relies on a dead player keeping 0 has to read it before this check runs.
    p->hp = p->vitality = 0;
    EXPECT_EQ(p->CheckCommonTransitions(1), 0);
    EXPECT_EQ(p->hp, 1);
    EXPECT_EQ(p->vitality, 1);
    EXPECT_EQ(p->noTransition, 1);
    // A hand press through the idle's check starts the first hand move (whose
    // default handler ends it in the same frame).
    gPadCombined = Hw::cPadState{};
    // The press is written to both words of the pad, because no edge update runs between here and
    // the player's copy.
    gPadCombined.down = gPadCombined.pressed = cGameProgress::GetActionButtons(0);
    p->SetAction(0, 0, 0, 0);
    p->Update();
    EXPECT_EQ(p->mComboNode, 1u);
    EXPECT_EQ(p->mLastMoveIndex, 0);
    EXPECT_EQ(gGameProgress.moveUse[0], 1u);
    gPadCombined = Hw::cPadState{};
    // Waiting words hold every transition back.
    p->windows.Window(pl0000::kHandWindow) = 10;
    p->mPendingMove = 1;
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(p->CheckCommonTransitions(1), 0);
    EXPECT_TRUE(p->IsAction(0, 0));
    p->mPendingMove = 0;
    p->mNoTargeting = 1;
    EXPECT_EQ(p->CheckCommonTransitions(1), 1);
    EXPECT_TRUE(p->IsAction(0, 55));
    // Carrying an object holds the presses back too.
    p->SetAction(0, 0, 0, 0);
    p->carrying = 1;
    EXPECT_EQ(p->CheckCommonTransitions(1), 0);
    EXPECT_TRUE(p->IsAction(0, 0));
    p->carrying = 0;
    // A pending item use starts 366 and is consumed.
    p->mItemActionRequest = 1;
    EXPECT_EQ(p->CheckCommonTransitions(1), 1);
    EXPECT_TRUE(p->IsAction(0, 366));
    EXPECT_EQ(p->mItemActionRequest, 0);
}

TEST_F(PlayerCheckTest, AttackInputModes)
{
    struct cCase {
        const char* name;
        // The mode limits what a press may do. The rows show 3 refusing the hand, 4 the foot, 5
        // both unless a taken weapon is ready, and 6 a hand whose weapon code is not 3.
        int mode;
        int handCode;
        bool hand, foot;
        std::uint32_t partnerId;  // 0: no taken weapon
        int action;               // -1: nothing started
        // A refused foot press stays buffered in modes 4 and 5. It also stays after action 251,
        // whereas the other starts in the table leave no foot press behind.
        bool footWindowLeft;
    };
    const cCase cases[] = {
        {"hand", 0, 0, true, false, 0, 55, false},
        {"foot", 0, 0, false, true, 0, 78, false},
        {"mode 3 hand", 3, 0, true, false, 0, -1, false},
        {"mode 4 foot", 4, 0, false, true, 0, -1, true},
        {"mode 5 hand", 5, 0, true, false, 0, -1, false},
        {"mode 5 foot", 5, 0, false, true, 0, -1, true},
        {"mode 5 taken hand", 5, 0, true, false, 0x30106, 257, false},
        {"mode 6, code 3", 6, 3, true, false, 0, 116, false},
        {"mode 6, code 0", 6, 0, true, false, 0, -1, false},
        {"taken 0x30170 hand", 0, 0, true, true, 0x30170, 253, false},
        {"taken 0x30170 foot", 0, 0, false, true, 0x30170, 255, false},
        {"taken other foot", 0, 0, false, true, 0x31234, 251, true},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Ready();
        cTestPlayer* partner = nullptr;
        gGameProgress.weaponSets.SetWeapon(0, 0, c.handCode);
        if (c.partnerId != 0) {
            partner = Make();
            // A taken weapon needs all three: an object with a matching id, the partner link and
            // the ready word. The id then selects the actions: 0x30170 gives 253 for the hand and
            // 255 for the foot. When both are pressed, the hand wins.
            partner->objId = c.partnerId;
            p->mPartner = partner;
            p->mTakenWeaponReady = 1;
        }
        p->SetAction(0, 0, 0, 0);
        p->windows.Window(pl0000::kHandWindow) = c.hand ? 10 : 0;
        p->windows.Window(pl0000::kFootWindow) = c.foot ? 10 : 0;
        const int started = p->CheckAttackInput(c.mode);
        EXPECT_EQ(started, c.action >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(p->action, c.action >= 0 ? c.action : 0) << c.name;
        EXPECT_EQ(p->windows.Window(pl0000::kFootWindow) != 0, c.footWindowLeft) << c.name;
        // A hand press that is not allowed is left buffered.
        const bool handLeft = c.hand && c.mode == 6 && c.handCode != 3;
        EXPECT_EQ(p->windows.Window(pl0000::kHandWindow) != 0, handLeft) << c.name;
    }
    // The UI holding the input starts nothing.
    cTestPlayer* p = Ready();
    p->windows.Window(pl0000::kHandWindow) = 10;
    // The captured input must neither start a move nor eat the press: after the release the same
    // buffer of 10 starts it. The capture is a global, so it has to be switched off again here.
    SetUiInputCapture(1);
    EXPECT_EQ(p->CheckAttackInput(0), 0);
    SetUiInputCapture(0);
    EXPECT_EQ(p->CheckAttackInput(0), 1);
}

TEST_F(PlayerCheckTest, JumpsAndEvades)
{
    const std::uint32_t jump = cGameProgress::GetActionButtons(3);
    struct cCase {
        const char* name;
        bool ground, lock;
        float stick;
        int jumpCount, evadeCount;
        float cooldown;
        int action;  // -1: refused
    };
    // On the ground the lock turns the jump button into an evade, but only with the stick tilted;
    // without tilt, or in the air, it stays a jump. Evades 1 to 4 of a series use action 17, and
    // with four already counted the next one is 18. Two jumps used, or a cooldown still running,
    // refuse the press.
    const cCase cases[] = {
        {"jump", true, false, 0.0f, 0, 0, 0.0f, 11},
        {"air jump", false, false, 0.0f, 1, 0, 0.0f, 11},
        {"third air jump", false, false, 0.0f, 2, 0, 0.0f, -1},
        {"cooling down", true, false, 0.0f, 0, 0, 3.0f, -1},
        {"evade", true, true, 1000.0f, 0, 0, 0.0f, 17},
        {"fourth evade", true, true, 1000.0f, 0, 3, 0.0f, 17},
        {"fifth evade", true, true, 1000.0f, 0, 4, 0.0f, 18},
        {"lock without stick", true, true, 0.0f, 0, 0, 0.0f, 11},
        {"lock in the air", false, true, 1000.0f, 0, 0, 0.0f, 11},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Ready();
        p->groundFlag = c.ground ? 1 : 0;
        p->mLockOnHeld = c.lock ? 1 : 0;
        // The field holds the squared length, so a stick value of 1000 is stored as 1,000,000.
        p->stick.mStickMag2 = c.stick * c.stick;
        p->mJumpCount = c.jumpCount;
        p->mDodgeCount = c.evadeCount;
        p->mJumpCooldown = c.cooldown;
        p->mPadInput.down = p->mPadInput.pressed = jump;
        p->SetAction(0, 0, 0, 0);
        EXPECT_EQ(p->CheckJumpEvadeInput(), c.action >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(p->action, c.action >= 0 ? c.action : 0) << c.name;
        // An accepted jump counts itself, starts a cooldown of 10 and notes whether it began in
        // the air. The count is what refuses a further air jump later.
        if (c.action == 11) {
            EXPECT_EQ(p->mJumpCount, c.jumpCount + 1) << c.name;
            EXPECT_EQ(p->mJumpCooldown, 10.0f) << c.name;
            EXPECT_EQ(p->airJumpWord, c.ground ? 0 : 1) << c.name;
        }
    }
    // A buffered press of the third window evades on the ground.
    cTestPlayer* p = Ready();
    // Neither a button nor the lock is set here, so the evade comes from the buffer alone. It is
    // emptied by the start, and the second call therefore finds nothing and raises noJump.
    p->windows.Window(pl0000::kJumpWindow) = 15;
    EXPECT_EQ(p->CheckJumpEvadeInput(), 1);
    EXPECT_TRUE(p->IsAction(0, 17));
    EXPECT_EQ(p->windows.Window(pl0000::kJumpWindow), 0);
    EXPECT_EQ(p->CheckJumpEvadeInput(), 0);
    EXPECT_EQ(p->noJump, 1);
}

TEST_F(PlayerCheckTest, StatusHitsFireOnceInTheirOrder)
{
    struct cCase {
        const char* name;
        std::vector<int> requests;
        int vitality;
        float graceB, graceD;
        int action;  // -1: none
        int vitalityAfter;
    };
    // A status costs 300: 1000 becomes 700, while 9 is held at 0 and leads to a different action,
    // 451 for A and 460 for D. A grace timer above 0 ignores B or D without any loss. With several
    // requests B goes before D and D before C, and only the first one takes vitality.
    const cCase cases[] = {
        {"A", {pl0000::kStatusA}, 1000, 0, 0, 421, 700},
        {"A fatal", {pl0000::kStatusA}, 9, 0, 0, 451, 0},
        {"B on the ground", {pl0000::kStatusB}, 1000, 0, 0, 414, 700},
        {"B in grace", {pl0000::kStatusB}, 1000, 5, 0, -1, 1000},
        {"C", {pl0000::kStatusC}, 1000, 0, 0, 423, 700},
        {"D", {pl0000::kStatusD}, 1000, 0, 0, 422, 700},
        {"D fatal", {pl0000::kStatusD}, 9, 0, 0, 460, 0},
        {"D in grace", {pl0000::kStatusD}, 1000, 0, 5, -1, 1000},
        {"B before C and D", {pl0000::kStatusC, pl0000::kStatusD, pl0000::kStatusB}, 1000, 0, 0, 414, 700},
        {"D before C", {pl0000::kStatusC, pl0000::kStatusD}, 1000, 0, 0, 422, 700},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Ready();
        p->hp = p->vitality = c.vitality;
        p->statusBGrace = c.graceB;
        p->mShockGrace = c.graceD;
        // The requests are stored by kind, so their order in the row has no effect. The mixed rows
        // list the winner in different places to show just that.
        for (int r : c.requests)
            p->mStatusHit[r].request = 1;
        p->SetAction(0, 0, 0, 0);
        EXPECT_EQ(p->CheckStatusHits(), c.action >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(p->action, c.action >= 0 ? c.action : 0) << c.name;
        EXPECT_EQ(p->vitality, c.vitalityAfter) << c.name;
        // Only rows with a single request are asked again. With several raised, the ones not
        // served may still be waiting, and a second start would then prove nothing.
        if (c.action >= 0 && c.requests.size() == 1) {
            p->SetAction(0, 0, 0, 0);
            EXPECT_EQ(p->CheckStatusHits(), 0) << c.name << ": fires once";
        }
    }
}

TEST_F(PlayerCheckTest, WeaponSetsAndForcedDeaths)
{
    cTestPlayer* p = Ready();
    WeaponSetState& sets = gGameProgress.weaponSets;
    // Requesting and activating are separate: this only changes the requested set to 1, and the
    // active one stays 0 until a switch is applied.
    sets.CycleRequestedSet();
    p->mComboNode = 3;
    p->mWeaponSwitchLock = 1;
    // The lock holds even with argument 1. After it is lifted, argument 0 still asks for technique
    // 22, while argument 1 switches without it. The switch also ends an open string, as the node
    // goes from 3 to 0.
    p->ApplyWeaponSetSwitch(1);
    EXPECT_EQ(sets.GetActiveSet(), 0);
    p->mWeaponSwitchLock = 0;
    p->ApplyWeaponSetSwitch(0);
    EXPECT_EQ(sets.GetActiveSet(), 0) << "technique 22 not owned";
    p->ApplyWeaponSetSwitch(1);
    EXPECT_EQ(sets.GetActiveSet(), 1);
    EXPECT_EQ(p->mComboNode, 0u);
    p->EnterWeaponSet2();
    EXPECT_EQ(sets.GetActiveSet(), 2);
    // Leaving set 2 returns to set 1, which was active before it, and not to set 0.
    p->LeaveWeaponSet2();
    EXPECT_EQ(sets.GetActiveSet(), 1);
    // A direct switch has to move the requested set along with the active one. If the request
    // stayed at 1, the next applied switch would go straight back.
    p->SwitchToWeaponSet(0);
    EXPECT_EQ(sets.GetActiveSet(), 0);
    EXPECT_EQ(sets.GetRequestedSet(), 0);
    p->ForceDeath();
    EXPECT_TRUE(p->IsActionStepParam(0, 454, 0, 0));
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(p->vitality, 0);
    p->ForceDeathAlt();
    EXPECT_TRUE(p->IsActionStepParam(0, 454, 0, 1));
}

// The rooms' forced death takes only a live player that hangs on nothing.
TEST_F(PlayerCheckTest, ForcedDeathIfAliveNeedsALiveUnattachedPlayer)
{
    cTestPlayer* p = Ready();
    cGameObj holder;
    p->hp = p->vitality = 300;
    // The holder is a local object, so the link must be cut again before the test ends. While it
    // is set, the call has to leave action and vitality untouched.
    p->attachParent = &holder;
    EXPECT_EQ(p->ForceDeathIfAlive(), 0);
    EXPECT_EQ(p->hp, 300);
    EXPECT_FALSE(p->action == pl0000::kActionDeath);
    p->attachParent = nullptr;
    EXPECT_EQ(p->ForceDeathIfAlive(), 1);
    EXPECT_TRUE(p->IsActionStepParam(0, pl0000::kActionDeath, 0, 0));
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(p->vitality, 0);
    // Vitality is still 0 here, only the action is idle again. The second refusal therefore rests
    // on the vitality and not on the running death action.
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(p->ForceDeathIfAlive(), 0) << "already dead";
    EXPECT_EQ(p->action, 0);
}

} // namespace

namespace {

TEST_F(PlayerCheckTest, AttackLimitsWaitForTheOpenString)
{
    cTestPlayer* p = Ready();
    p->challenge.StartChallenge();
    p->challenge.SetAttackLimits(1, 1);
    EXPECT_EQ(p->AreAttackLimitsReached(), 0);
    p->challenge.CountHand();
    p->challenge.CountFoot();
    // Both limits of 1 are reached by now, but node 2 means that a string is open, and the answer
    // stays 0 until the node is back at 0. A string in progress may thus be finished after its
    // first attack used up the limit.
    p->mComboNode = 2;
    EXPECT_EQ(p->AreAttackLimitsReached(), 0);
    p->mComboNode = 0;
    EXPECT_EQ(p->AreAttackLimitsReached(), 1);
    // A reached hand limit buffers no hand press.
    gPadCombined = Hw::cPadState{};
    PadFrame(*p, cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1));
    p->UpdateInputWindows();
    EXPECT_EQ(p->windows.Window(pl0000::kHandWindow), 0);
    EXPECT_EQ(p->windows.Window(pl0000::kFootWindow), 0);
    p->challenge.EndChallenge();
    // No new pad frame lies in between, so the very same press is offered again. Refused during
    // the challenge, it now fills the hand window with 10, which shows that the limit alone had
    // held it back.
    p->UpdateInputWindows();
    EXPECT_EQ(p->windows.Window(pl0000::kHandWindow), 10);
    gPadCombined = Hw::cPadState{};
}

} // namespace

namespace {

TEST_F(PlayerTest, AReleasedObjectLeavesNoReferenceBehind)
{
    cTestPlayer* p = Make();
    cTestPlayer* other = Make();
    cTestPlayer* kept = Make();
    gPlayer = p;
    int fields = 0;
    // The visitor hands out each field by reference, so this pass can point all of them at one
    // object and count them. The number is a fixed expectation: a field added to or dropped from
    // the visitor changes it and has to be matched here.
    p->VisitObjectRefs([&](cObj*& o) {
        o = other;
        ++fields;
    });
    // (The slot aims' targets are object references that clear themselves.)
    EXPECT_EQ(fields, 138);
    p->mLockTarget = kept;
    // Works on the current player, which is why gPlayer was set above. Every field that names the
    // released object must be emptied, while the lock target, pointed at another object just
    // before, must survive.
    PlayerForgetObject(other);
    int left = 0;
    p->VisitObjectRefs([&](cObj*& o) { left += o == other ? 1 : 0; });
    EXPECT_EQ(left, 0);
    EXPECT_EQ(p->mLockTarget, kept);
    // Forgetting null must change nothing; the lock target is read once more to prove it.
    p->ForgetObject(nullptr);
    EXPECT_EQ(p->mLockTarget, kept);
    p->mLockTarget = nullptr;
}

TEST_F(PlayerTest, TheAutoInputAccessoryIsOffInRoomF00AndInTheArenasRoomBattles)
{
    struct cCase {
        int room;
        int battle;
        int on;
    };
    // Room 0xf00 switches the accessory off without a battle, room 0xb00 only with one, and in
    // room 0x100 the battle makes no difference. Both values have to be set for each row, because
    // the answer depends on the pair.
    const cCase cases[] = {{0x100, 0, 1}, {0x100, 1, 1}, {0xf00, 0, 0}, {0xb00, 0, 1}, {0xb00, 1, 0}};
    cTestPlayer* p = Make();
    gGameProgress.weaponSets.accessorySlots[0] = 12;
    GameFlags::SetBits(2, 0x1000u);
    for (const cCase& c : cases) {
        gGameProgress.checkpoint.areaRoom = c.room;
        p->challenge.mRoomBattleFlag = c.battle;
        EXPECT_EQ(p->IsAutoInputAccessory(), c.on) << std::hex << c.room << " " << c.battle;
    }
    GameFlags::ClearBits(2, 0x1000u);
    gGameProgress.checkpoint.areaRoom = 0;
    gGameProgress.weaponSets.accessorySlots[0] = 0;
    p->challenge.mRoomBattleFlag = 0;
}

TEST_F(PlayerTest, TheQuietStateResetEndsTheFadeAndTheOverlayLayer)
{
    cTestPlayer* p = Make();
    p->mDecayLevel = 0.5f;
    p->layerState[pl0000::kLayerB] = 3;
    // Index 1 is set in both groups and index 0 in the second one, so the test can tell a reset of
    // the whole array from one that spares the first word.
    p->boneGroupASuppress[1] = p->boneGroupBSuppress[1] = 1;
    p->boneGroupBSuppress[0] = 1;
    p->ResetPlayerState();
    EXPECT_EQ(p->mDecayLevel, 0.0f);
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 0);
    EXPECT_EQ(p->boneGroupASuppress[1], 0);
    EXPECT_EQ(p->boneGroupBSuppress[1], 0);
    // The first words belong to the character switch.
    EXPECT_EQ(p->boneGroupBSuppress[0], 1);
}

TEST_F(PlayerTest, AStopCommandDetachesWhereTheCarrierHeldThePlayer)
{
    struct cCase {
        int keepAction;
        float storedW;
    };
    // Both rows detach the player in the same way. With 0 the action is dropped and the stored w
    // becomes 0; with 1 action 40 and the value 7 remain.
    const cCase cases[] = {{0, 0.0f}, {1, 7.0f}};
    for (const cCase& c : cases) {
        cTestPlayer* p = Make();
        cGameObj* carrier = Make<cGameObj>();
        carrier->Position() = D3DXVECTOR4(5.0f, 2.0f, -3.0f, 1.0f);
        carrier->UpdateMatrices();
        ASSERT_EQ(p->AttachToBone(carrier, -1), 1);
        // Once attached, the player's position is relative to the carrier. (1, 0.5, 0) on a
        // carrier at (5, 2, -3) puts it at (6, 2.5, -3) in the world, and these are the values the
        // position has to hold after detaching. The attach and the matrices must be updated first,
        // since they carry that world place.
        p->Position() = D3DXVECTOR4(1.0f, 0.5f, 0.0f, 1.0f);
        p->UpdateAttach();
        p->UpdateMatrices();
        p->mStoredDir.w = 7.0f;
        p->SetAction(0, 40, 2, 0);
        p->StopCommand(c.keepAction);
        EXPECT_EQ(p->IsAttached(), 0) << c.keepAction;
        EXPECT_FLOAT_EQ(p->Position().x, 6.0f) << c.keepAction;
        EXPECT_FLOAT_EQ(p->Position().y, 2.5f) << c.keepAction;
        EXPECT_EQ(p->mStoredDir.w, c.storedW) << c.keepAction;
        EXPECT_EQ(p->IsAction(0, 40), c.keepAction != 0) << c.keepAction;
        EXPECT_EQ(p->IsHeldByCommand(), 1);
    }
}

TEST_F(PlayerTest, AReleasedCarrierLeavesThePlayerDetachedWhereItsBoneHeldIt)
{
    cTestPlayer* p = Make();
    cGameObj* carrier = Make<cGameObj>();
    cGameObj* other = Make<cGameObj>();
    gPlayer = p;
    carrier->Position() = D3DXVECTOR4(5.0f, 2.0f, -3.0f, 1.0f);
    carrier->UpdateMatrices();
    ASSERT_EQ(p->AttachToBone(carrier, -1), 1);
    p->Position() = D3DXVECTOR4(1.0f, 0.5f, 0.0f, 1.0f);
    p->UpdateAttach();
    p->UpdateMatrices();
    // Another object's release leaves the ride alone.
    PlayerForgetObject(other);
    EXPECT_EQ(p->GetAttachParent(), carrier);
    // Releasing the carrier must do more than empty the pointer. The player becomes free, its root
    // loses the parent, and its position is turned from relative into world values; otherwise it
    // would jump from (6, 2.5, -3) to (1, 0.5, 0).
    PlayerForgetObject(carrier);
    EXPECT_EQ(p->IsAttached(), 0);
    EXPECT_EQ(p->Root().parent, nullptr);
    EXPECT_FLOAT_EQ(p->Position().x, 6.0f);
    EXPECT_FLOAT_EQ(p->Position().y, 2.5f);
    EXPECT_FLOAT_EQ(p->Position().z, -3.0f);
}

} // namespace

namespace {

// Adds a running target manager and a helper that registers candidates. The manager is shared
// state, started after the base SetUp and shut down before the objects it lists are destroyed.
struct PlayerTargetTest : PlayerCheckTest {
    void SetUp() override
    {
        PlayerCheckTest::SetUp();
        TargetManager::Init();
    }
    void TearDown() override
    {
        TargetManager::Shutdown();
        PlayerCheckTest::TearDown();
    }
    // Makes a candidate that passes the search: targetable, always lockable, alive with 10
    // vitality and registered. The centre is copied by hand, since no update of the object runs
    // here that could place it. Tests then weaken one property at a time.
    cGameObj* Target(float x, float z)
    {
        cGameObj* o = ObjNew<cGameObj>(&heap);
        EXPECT_NE(o, nullptr);
        objects.push_back(o);
        o->Position() = D3DXVECTOR4(x, 0.0f, z, 1.0f);
        o->centre = o->Position();
        o->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
        o->hp = 10;
        EXPECT_EQ(TargetManager::Add(o), 1);
        return o;
    }
};

TEST_F(PlayerTargetTest, LockOnAcquiresKeepsAndDropsTargets)
{
    cTestPlayer* p = Ready();
    cGameObj* far = Target(0.0f, -30.0f);
    // Only the far search behind finds it.
    p->AcquireLockTarget(1);
    EXPECT_EQ(p->mLockTarget, nullptr);
    p->AcquireLockTarget(0);
    EXPECT_EQ(p->mLockTarget, far);
    // A nearer target ahead is not taken while the lock is usable.
    cGameObj* near = Target(0.0f, 3.0f);
    p->AcquireLockTarget(0);
    EXPECT_EQ(p->mLockTarget, far);
    // Out of reach or dead: dropped, and the search finds the other.
    far->Position() = D3DXVECTOR4(0.0f, 0.0f, -60.0f, 1.0f);
    p->ValidateLockTarget();
    EXPECT_EQ(p->mLockTarget, near);
    near->hp = 0;
    p->ValidateLockTarget();
    EXPECT_EQ(p->mLockTarget, nullptr);
    // The lock-on button of the update.
    near->hp = 10;
    // With the button held, the update locks the near target. Letting go clears the lock but keeps
    // the object as the previous target.
    p->mLockOnHeld = 1;
    p->UpdateTargets();
    EXPECT_EQ(p->mLockTarget, near);
    p->mLockOnHeld = 0;
    p->UpdateTargets();
    EXPECT_EQ(p->mLockTarget, nullptr);
    EXPECT_EQ(p->mPrevLockTarget, near);
    // Facing: toward the object, not when it stands on the player unless forced.
    p->targetAngle = 1.0f;
    p->FaceObject(near, 0);
    EXPECT_NEAR(p->targetAngle, 0.0f, 1e-5f);
    // About 0.14 away the direction means little, so the unforced call keeps the angle of 1. The
    // forced one computes it: equal x and z give a quarter of pi. A null object leaves the angle
    // as it is even when forced.
    near->Position() = D3DXVECTOR4(0.1f, 0.0f, 0.1f, 1.0f);
    p->targetAngle = 1.0f;
    p->FaceObject(near, 0);
    EXPECT_EQ(p->targetAngle, 1.0f);
    p->FaceObject(near, 1);
    EXPECT_NEAR(p->targetAngle, Hw::kPi / 4.0f, 1e-5f);
    p->FaceObject(nullptr, 1);
    EXPECT_NEAR(p->targetAngle, Hw::kPi / 4.0f, 1e-5f);
}

} // namespace

namespace {

enum eStarter { kHandRising, kFootRising, kHandDash, kFootDash, kHandStrong, kFootStrong, kHandFinish, kFootFinish };

// Lets the table name a starter by value. The yaw reaches only the four special moves; strong
// moves and finishers take no direction.
int RunStarter(pl0000& p, eStarter s, float yaw)
{
    switch (s) {
    case kHandRising: return p.StartHandRisingSpecial(yaw);
    case kFootRising: return p.StartFootRisingSpecial(yaw);
    case kHandDash: return p.StartHandDashSpecial(yaw);
    case kFootDash: return p.StartFootDashSpecial(yaw);
    case kHandStrong: return p.StartHandStrongMove();
    case kFootStrong: return p.StartFootStrongMove();
    case kHandFinish: return p.StartHandFinisher();
    default: return p.StartFootFinisher();
    }
}

TEST_F(PlayerCheckTest, MoveStartersByWeaponCode)
{
    // One row is one starter with the weapon in its own slot, the player's state and the expected
    // move. Fields that do not apply to a starter are simply 0 or false.
    struct cCase {
        const char* name;
        eStarter starter;
        int code;  // of the starter's slot
        int variant;
        bool ground, charged, owned, limit;
        int action;  // -1: nothing started
        int parameter;
        int moveIndex;  // finishers: the index counted
    };
    // For the finishers the counted index tells more than the action: the hand finisher of code 9
    // counts 5573 on the ground and 5599 in the air, 26 higher, and the plain one likewise 5261
    // and 5287. A charged code 9 falls back to the plain moves, or to none for the strong move.
    const cCase cases[] = {
        {"hand rising, code 2 ground", kHandRising, 2, 0, true, false, true, false, 105, 0, 0},
        {"hand rising, code 16 air", kHandRising, 16, 0, false, false, true, false, 107, 0, 0},
        {"hand rising, code 3", kHandRising, 3, 0, true, false, true, false, 122, 0, 0},
        {"hand rising, other", kHandRising, 0, 0, true, false, true, false, 60, 0, 0},
        {"hand rising, no technique", kHandRising, 0, 0, true, false, false, false, -1, 0, 0},
        {"hand rising, hand limit", kHandRising, 0, 0, true, false, true, true, -1, 0, 0},
        {"foot rising", kFootRising, 0, 0, true, false, true, false, 76, 0, 0},
        {"foot rising, foot limit", kFootRising, 0, 0, true, false, true, true, -1, 0, 0},
        {"hand dash, code 6 air", kHandDash, 6, 0, false, false, true, false, 157, 0, 0},
        {"hand dash, code 9", kHandDash, 9, 0, true, false, true, false, 208, 0, 0},
        {"hand dash, code 9 charged", kHandDash, 9, 0, true, true, true, false, 59, 0, 0},
        {"hand dash, code 18", kHandDash, 18, 0, true, false, true, false, 239, 0, 0},
        {"foot dash, code 14", kFootDash, 14, 0, true, false, true, false, 162, 0, 0},
        {"foot dash, other", kFootDash, 1, 0, true, false, true, false, 74, 0, 0},
        {"hand strong, code 7 air", kHandStrong, 7, 0, false, false, false, false, 171, 0, 0},
        {"hand strong, code 9", kHandStrong, 9, 0, false, false, false, false, 200, 0, 0},
        {"hand strong, code 9 charged", kHandStrong, 9, 0, true, true, false, false, -1, 0, 0},
        {"hand strong, other", kHandStrong, 0, 0, true, false, false, false, 49, 0, 0},
        {"foot strong, code 8", kFootStrong, 8, 0, true, false, false, false, 185, 3, 0},
        {"foot strong, code 7 air", kFootStrong, 7, 0, false, false, false, false, 88, 0, 0},
        {"foot strong, other ground", kFootStrong, 0, 0, true, false, false, false, 52, 0, 0},
        {"hand finisher, code 6 variant 1 air", kHandFinish, 6, 1, false, false, false, false, 155, 0, 5495},
        {"hand finisher, code 9", kHandFinish, 9, 0, true, false, false, false, 210, 0, 5573},
        {"hand finisher, code 9 air", kHandFinish, 9, 0, false, false, false, false, 211, 0, 5599},
        {"hand finisher, code 9 charged", kHandFinish, 9, 0, true, true, false, false, 57, 0, 5261},
        {"hand finisher, other air", kHandFinish, 0, 0, false, false, false, false, 57, 0, 5287},
        {"foot finisher, code 14 variant 1", kFootFinish, 14, 1, true, false, false, false, 70, 0, 5470},
        {"foot finisher, code 18 air", kFootFinish, 18, 0, false, false, false, false, 241, 0, 5704},
        {"foot finisher, code 8", kFootFinish, 8, 0, true, false, false, false, 70, 0, 5626},
    };
    const int techniques[] = {6, 7, 8, 10};
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        if (c.owned)
            for (int t : techniques)
                cGameProgress::SetFlagSet3(t);
        cTestPlayer* p = Ready();
        const bool foot = c.starter == kFootRising || c.starter == kFootDash || c.starter == kFootStrong ||
                          c.starter == kFootFinish;
        // The code goes into the slot the starter reads, 1 for the foot moves and 0 for the hand
        // moves.
        gGameProgress.weaponSets.SetWeapon(0, foot ? 1 : 0, c.code);
        gGameProgress.weaponSets.SetVariant(0, foot ? 1 : 0, c.variant);
        p->groundFlag = c.ground ? 1 : 0;
        cPlayerWeapon* weapon = Make<cPlayerWeapon>();
        weapon->deployed = c.charged ? 1 : 0;
        p->mWeaponObj[0][0] = weapon;
        // Limits of 0 count as reached before any attack, so the row needs no counted hits. The
        // rule word must be on for them to apply.
        if (c.limit) {
            p->challenge.mChallengeRule2 = 1;
            p->challenge.mHandAttackLimit = p->challenge.mFootAttackLimit = 0;
        }
        // Values that a started move has to clear: an open string, a finished stick spin, one
        // stick sample and a buffered foot press. They are planted before the start so that the
        // later zeros mean something.
        p->mComboNode = 3;
        p->stick.mStickSpun = 1;
        p->stick.mSampleHistory[5] = 7.0f;
        p->windows.Window(pl0000::kFootWindow) = 5;
        p->SetAction(0, 0, 0, 0);
        EXPECT_EQ(RunStarter(*p, c.starter, 0.5f), c.action >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(p->action, c.action >= 0 ? c.action : 0) << c.name;
        EXPECT_EQ(p->parameter, c.parameter) << c.name;
        // A refused start has no effects to check. The weapon link is still cut, as on the normal
        // way out, because the weapon belongs to the fixture's list.
        if (c.action < 0) {
            p->mWeaponObj[0][0] = nullptr;
            continue;
        }
        EXPECT_EQ(p->mComboNode, 0u) << c.name;
        // Each family leaves its own trace: rising and dash moves keep the yaw in separate fields,
        // strong moves use up the stick spin that called for them, and finishers count their
        // index.
        switch (c.starter) {
        case kHandRising:
        case kFootRising: EXPECT_EQ(p->mMoveDirYawA, 0.5f) << c.name; break;
        case kHandDash:
        case kFootDash: EXPECT_EQ(p->mMoveDirYawB, 0.5f) << c.name; break;
        case kHandStrong:
        case kFootStrong:
            EXPECT_EQ(p->stick.mStickSpun, 0) << c.name;
            EXPECT_EQ(p->stick.mSampleHistory[5], 0.0f) << c.name;
            break;
        default:
            EXPECT_EQ(p->mLastMoveIndex, c.moveIndex) << c.name;
            EXPECT_EQ(gGameProgress.moveUse[c.moveIndex], 1u) << c.name;
            break;
        }
        if (foot && c.starter != kFootRising && c.starter != kFootDash) {
            EXPECT_EQ(p->windows.Window(pl0000::kFootWindow), 0) << c.name;
        }
        p->mWeaponObj[0][0] = nullptr;
    }
    // Carried orbs: held until dropped, then released.
    {
        cTestPlayer* q = Ready();
        cTestPlayer* orb = Make();
        EXPECT_EQ(q->HasOrbsOrCharge(), 0);
        // Slot and count are set together, as a list with one entry needs both. Dropping empties
        // the slot and retires the orb object; the fixture still destroys it at the end.
        q->mOrbList.slots[0] = orb;
        q->mOrbList.count = 1;
        EXPECT_EQ(q->HasOrbsOrCharge(), 1);
        q->DropOrbs();
        EXPECT_EQ(q->HasOrbsOrCharge(), 0);
        EXPECT_EQ(q->mOrbList.slots[0], nullptr);
        EXPECT_TRUE(orb->IsRetired());
    }
    // Which special was used.
    cGameProgress::Clear();
    for (int t : techniques)
        cGameProgress::SetFlagSet3(t);
    cTestPlayer* p = Ready();
    p->StartHandDashSpecial(0.0f);
    p->StartFootRisingSpecial(0.0f);
    EXPECT_EQ(p->mSpecialUsed[0], 1);
    EXPECT_EQ(p->mSpecialUsed[1], 0);
    EXPECT_EQ(p->mSpecialUsed[3], 1);
    // Without a fallback the strong moves of plain codes start nothing.
    p->mNoFallbackMove = 1;
    // Code 0 gave moves 49 and 52 in the table above. With the word set the same starters answer
    // 0, so a caller cannot expect a strong move from each weapon.
    EXPECT_EQ(p->StartHandStrongMove(), 0);
    EXPECT_EQ(p->StartFootStrongMove(), 0);
}

TEST_F(PlayerCheckTest, SlideShootingAndLockDash)
{
    cTestPlayer* p = Ready();
    // The foot slide needs its technique; it clears the rise timer.
    p->mRiseTimer = 5.0f;
    EXPECT_EQ(p->StartFootSlide(), 0);
    cGameProgress::SetFlagSet3(16);
    EXPECT_EQ(p->StartFootSlide(), 1);
    EXPECT_TRUE(p->IsAction(0, 72));
    EXPECT_EQ(p->mRiseTimer, 0.0f);
    EXPECT_EQ(p->mSpecialUsed[4], 1);
    // Shooting: the stance on the ground, once; in the air action 10.
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(p->TryStartShooting(), 0);
    // The first call had nothing to fire and was refused; one counted shot is enough to start. On
    // the ground a further call is refused while the stance runs, but leaving the ground allows
    // action 10 at once.
    p->mAutoFireCount = 1;
    EXPECT_EQ(p->TryStartShooting(), 1);
    EXPECT_TRUE(p->IsAction(0, 2));
    EXPECT_EQ(p->shootTimer, 30.0f);
    EXPECT_EQ(p->TryStartShooting(), 0);
    p->groundFlag = 0;
    EXPECT_EQ(p->TryStartShooting(), 1);
    EXPECT_TRUE(p->IsAction(0, 10));
    p->mControlBlock = 0x40;
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(p->TryStartShooting(), 0);
    // A lock dash with too little gauge spends every charge.
    cTestPlayer* target = Make();
    cGameProgress::SetFlagSet3(3);
    cGameProgress::SetFlagSet3(23);
    p->lockDashEnabled = 1;
    p->mLockDashCharges = 2;
    p->mLockTarget = target;
    // Returns 0 and still changes state: both charges are gone. The techniques, the enabling word
    // and a lock target are all in place, so the empty gauge is what refuses the dash.
    EXPECT_EQ(p->TryStartLockDash(), 0);
    EXPECT_EQ(p->mLockDashCharges, 0);
    p->mLockTarget = nullptr;
    // Action 8 holds for the taunt.
    p->groundFlag = 1;
    p->SetAction(0, 0, 0, 0);
    // Action 8 from a long hold of button 11 (30 frames are not enough).
    p->timeScale = 1.0f;
    p->mPadInput.down = cGameProgress::GetActionButtons(11);
    for (int f = 0; f < 30; ++f)
        p->UpdateInputWindows();
    p->mPadInput.down = 0;
    p->mPadInput.repeat = 0;
    EXPECT_EQ(p->TryStartAction8(0), 0);
    // The release has to pass through UpdateInputWindows, which remembers it. The pad bit is
    // cleared again before the question, so action 8 starts from that memory and not from the bit
    // itself. The same question before the release was refused.
    p->mPadInput.released = cGameProgress::GetActionButtons(11);
    p->UpdateInputWindows();
    p->mPadInput.released = 0;
    EXPECT_EQ(p->TryStartAction8(0), 1);
    EXPECT_TRUE(p->IsActionStep(0, 8, 2));
}

TEST_F(PlayerCheckTest, HandAndFootSpecialsOfAPress)
{
    struct cCase {
        const char* name;
        bool foot;
        int technique;
        float backFlick, repeatFlick;
        bool lock, full, back, ground;
        int spun;
        int action;  // -1: none
    };
    // The techniques pair up with the gestures: 6 and 7 for the back flicks, 8 and 10 for the
    // repeated flicks, 11 and 12 for the spins, and 17 for the dive in the air. The finishers need
    // none, but the lock, a full stick and a stick pointing back. Without the technique a gesture
    // starts nothing here and the press is left to others.
    const cCase cases[] = {
        {"back flick, hand rising", false, 6, 5, 0, false, false, false, true, 0, 60},
        {"back flick without technique", false, 0, 5, 0, false, false, false, true, 0, -1},
        {"repeat flick, hand dash", false, 8, 0, 5, false, false, false, true, 0, 59},
        {"spin, hand strong", false, 11, 0, 0, false, false, false, true, 1, 49},
        {"lock, full, back-turned: finisher", false, 0, 0, 0, true, true, true, true, 0, 57},
        {"lock, full, forward: hand dash", false, 8, 0, 0, true, true, false, true, 0, 59},
        {"lock, not full", false, 8, 0, 0, true, false, false, true, 0, -1},
        {"foot back flick, foot rising", true, 7, 5, 0, false, false, false, true, 0, 76},
        {"foot repeat flick, foot dash", true, 10, 0, 5, false, false, false, true, 0, 74},
        {"foot repeat flick in the air: dive", true, 17, 0, 5, false, false, false, false, 0, 73},
        {"foot spin, foot strong", true, 12, 0, 0, false, false, false, true, 1, 52},
        {"foot lock, back-turned: finisher", true, 0, 0, 0, true, true, true, true, 0, 70},
    };
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        if (c.technique != 0)
            cGameProgress::SetFlagSet3(c.technique);
        cTestPlayer* p = Ready();
        p->groundFlag = c.ground ? 1 : 0;
        p->stick.mBackFlick = c.backFlick;
        p->stick.mFlickYaw = 1.0f;
        p->stick.mRepeatFlick = c.repeatFlick;
        p->stick.mRepeatFlickYaw = -1.0f;
        p->stick.mStickSpun = c.spun;
        p->mLockOnHeld = c.lock ? 1 : 0;
        // The squared length again: 700,000 is a stick length of about 837. A yaw of pi points
        // away from the player's facing of 0.
        p->stick.mStickMag2 = c.full ? 700000.0f : 0.0f;
        p->stick.mStickYaw = c.back ? Hw::kPi : 0.0f;
        p->SetAction(0, 0, 0, 0);
        const int started = c.foot ? p->CheckFootSpecial(0) : p->CheckHandSpecial(0);
        EXPECT_EQ(started, c.action >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(p->action, c.action >= 0 ? c.action : 0) << c.name;
    }
    // A back flick turns the player to its direction first.
    cGameProgress::Clear();
    cGameProgress::SetFlagSet3(6);
    cTestPlayer* p = Ready();
    p->stick.mBackFlick = 5.0f;
    p->stick.mFlickYaw = 1.0f;
    // This time the press goes through CheckAttackInput, the route of a real press. The angle
    // itself must change at once, not just the target angle, because the move starts in the new
    // direction.
    p->windows.Window(pl0000::kHandWindow) = 10;
    EXPECT_EQ(p->CheckAttackInput(0), 1);
    EXPECT_TRUE(p->IsAction(0, 60));
    EXPECT_EQ(p->Angles().y, 1.0f);
    EXPECT_EQ(p->mMoveDirYawA, 1.0f);
}

TEST_F(PlayerCheckTest, AutoAttackWalksTheComboByItsOwnRules)
{
    gGameProgress.weaponSets.EquipAccessory(0, 12);
    cTestPlayer* p = Ready();
    // The first hand press on the ground is the first hand move.
    p->windows.Window(pl0000::kHandWindow) = 10;
    EXPECT_EQ(p->CheckAttackInput(0), 1);
    EXPECT_TRUE(p->IsActionStep(0, 55, 0));
    EXPECT_EQ(p->windows.Window(pl0000::kHandWindow), 0);
    // Once the accessory answered this frame, nothing more.
    p->mAutoInputUsed = 1;
    p->windows.Window(pl0000::kHandWindow) = 10;
    EXPECT_EQ(p->AutoAttack(0), 0);
    p->mAutoInputUsed = 0;
    // Mode 3 skips the hand; the foot press still runs.
    p->ResetCombo(0);
    p->windows.Window(pl0000::kFootWindow) = 10;
    // The return value reports the foot move. The hand press is skipped but not used up: its
    // window still holds 10 afterwards.
    EXPECT_EQ(p->AutoAttack(3), 1);
    EXPECT_EQ(p->windows.Window(pl0000::kHandWindow), 10);
    EXPECT_TRUE(p->IsAction(0, 78));
    // Without presses: no attack input.
    p->windows.Window(pl0000::kHandWindow) = 0;
    p->mNoAttackInput = 0;
    EXPECT_EQ(p->AutoAttack(0), 0);
    EXPECT_EQ(p->mNoAttackInput, 1);
    // A lock target 4 above within 3 units: the jump toward it.
    cTestPlayer* target = Make();
    // Height is measured from the point one unit above the origin, so y = 5 means 4 above. The
    // jump's parameter keeps the button that asked for it: 5 for the hand and 6 for the foot.
    target->Position() = D3DXVECTOR4(0.0f, 5.0f, 1.0f, 1.0f);
    p->mLockTarget = target;
    p->windows.Window(pl0000::kHandWindow) = 10;
    EXPECT_EQ(p->AutoAttack(0), 1);
    EXPECT_TRUE(p->IsActionStepParam(0, 11, 0, 5));
    p->windows.Window(pl0000::kFootWindow) = 10;
    EXPECT_EQ(p->AutoAttack(0), 1);
    EXPECT_TRUE(p->IsActionStepParam(0, 11, 0, 6));
    p->mLockTarget = nullptr;
    // The air attack: a target more than 0.8 above (not 2 below) starts nothing.
    p->mAttackTarget = target;
    // y = 2 is 1 above the reference point and thus over the limit of 0.8, so the target is too
    // high for an attack and still too low for the other rule. The action has to stay idle.
    target->Position() = D3DXVECTOR4(0.0f, 2.0f, 1.0f, 1.0f);
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(p->AutoAirAttack(), 0);
    EXPECT_TRUE(p->IsAction(0, 0));
    // Far below and near: the foot combo step.
    target->Position() = D3DXVECTOR4(0.0f, -3.0f, 1.0f, 1.0f);
    p->ResetCombo(0);
    EXPECT_EQ(p->AutoAirAttack(), 1);
    EXPECT_TRUE(p->IsAction(0, 78));
    p->mAttackTarget = nullptr;
}

} // namespace

namespace {

TEST_F(PlayerTargetTest, AutoTargetSearchRules)
{
    constexpr float kDeg = Hw::kPi / 180.0f;
    struct cCase {
        const char* name;
        float headingDeg, distance;
        bool lockable;   // the candidate is always lockable
        bool lockableNear;  // another always-lockable object within 40 units, behind
        float cone;
        bool found;
    };
    // The search range is 12 and the radius of 2 is added to the distance: 9 + 2 = 11 is inside,
    // 10.5 + 2 = 12.5 is not. A lockable object nearby halves the range to 6, so 3 + 2 passes and
    // 5 + 2 fails. The narrowed cone applies only to candidates that are not always lockable.
    const cCase cases[] = {
        // Ranges count from the target's radius (2 here).
        {"ordinary, none lockable near: full range", 0, 9, false, false, 60, true},
        {"ordinary, none lockable near: beyond", 0, 10.5f, false, false, 60, false},
        {"ordinary, one lockable near: only half range", 0, 5, false, true, 60, false},
        {"ordinary, one lockable near, half range", 0, 3, false, true, 60, true},
        {"cone 60 narrows to 15: 14 degrees", 14, 9, false, false, 60, true},
        {"cone 60 narrows to 15: 17 degrees", 17, 9, false, false, 60, false},
        {"cone 40 narrows to 12: 14 degrees", 14, 9, false, false, 40, false},
        {"lockable in the wide cone", 50, 9, true, false, 60, true},
        {"lockable outside the cone", 70, 9, true, false, 60, false},
    };
    for (const cCase& c : cases) {
        cTestPlayer* p = Ready();
        const float h = c.headingDeg * kDeg;
        // Heading 0 points along +z, so x takes the sine and z the cosine. The cone is counted to
        // each side of that axis.
        cGameObj* t = Target(c.distance * std::sin(h), c.distance * std::cos(h));
        if (!c.lockable)
            t->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        // It stands 20 units straight behind, outside each cone used, so it is never the answer
        // itself. Its mere presence shortens the range for ordinary candidates.
        cGameObj* behind = c.lockableNear ? Target(0.0f, -20.0f) : nullptr;
        p->FindAutoTarget(0.0f, 12.0f, nullptr, c.cone * kDeg);
        EXPECT_EQ(p->mLockTarget, c.found ? t : nullptr) << c.name;
        // The manager is shared by all rows. A candidate left in the list could be found by the
        // next row or halve its range.
        for (cGameObj* o : {t, behind})
            if (o != nullptr)
                TargetManager::Remove(o);
        TargetManager::Compact();
    }
}

TEST_F(PlayerTargetTest, TurnForAttackModes)
{
    cTestPlayer* p = Ready();
    cGameObj* ahead = Target(0.0f, 5.0f);
    // Mode 2: a found target does not turn the player; no target: the stick.
    p->stick.mStickMag2 = 200000.0f;
    p->stick.mStickYaw = 1.0f;
    p->TurnForAttack(2);
    EXPECT_EQ(p->mAttackTarget, ahead);
    EXPECT_EQ(p->targetAngle, 0.0f);
    // A dead target is no longer found, and now the stick turns the player to 1.0. In the call
    // before, the found target had kept the stick from doing so.
    ahead->hp = 0;
    p->TurnForAttack(2);
    EXPECT_EQ(p->mAttackTarget, nullptr);
    EXPECT_EQ(p->targetAngle, 1.0f);
    // Facing kept: the stick does not turn it.
    p->mKeepFacing = 1;
    p->TurnForAttack(2);
    EXPECT_EQ(p->targetAngle, 0.0f);
    p->mKeepFacing = 0;
    // Mode 1: a target at the player's height is below the pitch window; the
    // stick direction stays. Lower down it is found and faced.
    ahead->hp = 10;
    p->TurnForAttack(1);
    EXPECT_EQ(p->mAttackTarget, nullptr);
    EXPECT_EQ(p->targetAngle, 1.0f);
    // Two units lower it falls inside the pitch window. Equal x and z give a quarter of pi, and
    // the target wins over the stick at 0.5.
    ahead->Position() = D3DXVECTOR4(3.0f, -2.0f, 3.0f, 1.0f);
    p->stick.mStickYaw = 0.5f;
    p->TurnForAttack(1);
    EXPECT_EQ(p->mAttackTarget, ahead);
    EXPECT_NEAR(p->targetAngle, Hw::kPi / 4.0f, 1e-5f);
    // Mode 5: an attack target within 60 degrees of the stick is kept.
    p->targetAngle = 0.25f;
    p->stick.mStickYaw = 0.0f;
    p->TurnForAttack(5);
    EXPECT_EQ(p->mAttackTarget, ahead);
    EXPECT_EQ(p->targetAngle, 0.25f);
    // Mode 4 searches around the facing and keeps it.
    p->mLockTarget = p->mAttackTarget = nullptr;
    p->TurnForAttack(4);
    EXPECT_EQ(p->mAttackTarget, ahead);
    EXPECT_EQ(p->targetAngle, 0.0f);
    // Mode 6 with the dash direction: the target lies 45 degrees off 0.
    p->mMoveDirYawB = 0.0f;
    p->TurnForAttack(6);
    EXPECT_EQ(p->mAttackTarget, ahead);
    // With the only target dead, the dash direction itself becomes the angle to face.
    p->mMoveDirYawB = -1.0f;
    ahead->hp = 0;
    p->TurnForAttack(6);
    EXPECT_EQ(p->mAttackTarget, nullptr);
    EXPECT_EQ(p->targetAngle, -1.0f);
    // No targeting: every target goes.
    ahead->hp = 10;
    // All three references are filled, so the test shows that each of them is cleared and not just
    // the one the mode would search for.
    p->mLockTarget = p->mAttackTarget = p->mBehindTarget = ahead;
    p->mNoTargeting = 1;
    p->TurnForAttack(1);
    EXPECT_EQ(p->mLockTarget, nullptr);
    EXPECT_EQ(p->mAttackTarget, nullptr);
    EXPECT_EQ(p->mBehindTarget, nullptr);
}

TEST_F(PlayerTargetTest, BehindOutsideAngleAndTheFrameChecks)
{
    cTestPlayer* p = Ready();
    cGameObj* ahead = Target(0.0f, 5.0f);
    cGameObj* behind = Target(0.0f, -5.0f);
    p->mLockTarget = ahead;
    p->mAttackTarget = ahead;
    // The search behind fills its own field and must not disturb the lock, which still names the
    // object ahead.
    p->FindTargetBehind();
    EXPECT_EQ(p->mBehindTarget, behind);
    EXPECT_EQ(p->mLockTarget, ahead);
    EXPECT_EQ(p->FindTargetForward(0.0f), ahead);
    // Off the forward axis by more than the limit.
    p->mAttackTarget = behind;
    // The object behind lies pi, about 3.14, off the forward axis and exceeds the limit of 2. The
    // one ahead lies at 0 and stays even with a limit of 0.1.
    p->DropAttackTargetOutsideAngle(2.0f);
    EXPECT_EQ(p->mAttackTarget, nullptr);
    p->mAttackTarget = ahead;
    p->DropAttackTargetOutsideAngle(0.1f);
    EXPECT_EQ(p->mAttackTarget, ahead);
    // The frame's checks: a dead attack target starts the death timer.
    p->mTargetsValid = 1;
    ahead->hp = 0;
    p->UpdateTargets();
    EXPECT_EQ(p->mAttackTarget, nullptr);
    EXPECT_EQ(p->mTargetsValid, 0);
    EXPECT_EQ(p->mTargetDeathTimer, 60.0f);
    EXPECT_EQ(p->mBehindTarget, nullptr);
    // Without a valid move the second target goes too.
    p->mSecondTarget = behind;
    p->UpdateTargets();
    EXPECT_EQ(p->mSecondTarget, nullptr);
    // The near targets by the third and fourth filter getters; the second
    // stays empty in the special mode.
    auto* enemy = Make<cEnemyObj>();
    enemy->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    enemy->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
    enemy->hp = 10;
    ASSERT_EQ(TargetManager::Add(enemy), 1);
    // The two words are raised one after the other to show that each near target has its own
    // filter. The object stands at z = 10; moved to 20 it is too far and the first field empties
    // as well.
    enemy->filterWords[3] = 1;
    p->UpdateTargets();
    EXPECT_EQ(p->mNearTargetA, enemy);
    EXPECT_EQ(p->mNearTargetB, nullptr);
    enemy->filterWords[4] = 1;
    p->UpdateTargets();
    EXPECT_EQ(p->mNearTargetB, enemy);
    p->mSpecialModeActive = 1;
    p->UpdateTargets();
    EXPECT_EQ(p->mNearTargetB, nullptr);
    enemy->Position().z = 20.0f;
    p->UpdateTargets();
    EXPECT_EQ(p->mNearTargetA, nullptr);
    // The marked targets: the same one twice is shown once.
    p->mMarkedTargetA = p->mMarkedTargetB = behind;
    p->UpdateMarkedTargetFlags();
    EXPECT_EQ(p->mMarkedTargetAShown, 1);
    EXPECT_EQ(p->mMarkedTargetB, nullptr);
    EXPECT_EQ(p->mMarkedTargetBShown, 0);
    p->mMarkedTargetA = nullptr;
}

TEST_F(PlayerTargetTest, LockMarkerArrivesUnlessBlocked)
{
    for (int block : {0, 1}) {
        cTestPlayer* p = Ready();
        cGameObj* t = Target(0.0f, 5.0f);
        p->mLockTarget = t;
        p->mLockOnHeld = 1;
        p->mLockMarkerBlock = block;
        p->timeScale = 1.0f;
        int shownAt = -1;
        // The loop ends when the marker shows or after 40 frames. At time scale 1 it arrives in
        // frame 20, so 40 frames leave ample room to prove that the blocked marker does not come.
        for (int f = 1; f <= 40 && shownAt < 0; ++f) {
            p->UpdateLockMarker();
            if (p->mLockMarkerShown != 0)
                shownAt = f;
        }
        EXPECT_EQ(shownAt, block != 0 ? -1 : 20) << block;
        // Releasing the button drops the marker.
        p->mLockOnHeld = 0;
        p->UpdateLockMarker();
        EXPECT_EQ(p->mLockMarkerShown, 0);
        // The second pass makes its own target, so the first one leaves the manager here and
        // cannot be chosen again.
        TargetManager::Remove(t);
        TargetManager::Compact();
        p->mLockTarget = nullptr;
    }
}

} // namespace

namespace {

TEST_F(PlayerCheckTest, TheSwitchButtonTogglesTheRequestedSet)
{
    cTestPlayer* p = Ready();
    WeaponSetState& sets = gGameProgress.weaponSets;
    // The press is set in the player's own pad copy and no new pad frame replaces it. Each call
    // below therefore sees a new press, and the requested set goes from 0 to 1 and back to 0.
    p->mPadInput.pressed = cGameProgress::GetActionButtons(7);
    p->CheckWeaponSwitchButton();
    EXPECT_EQ(sets.GetRequestedSet(), 0) << "technique 22 not owned";
    cGameProgress::SetFlagSet3(22);
    p->CheckWeaponSwitchButton();
    EXPECT_EQ(sets.GetRequestedSet(), 1);
    EXPECT_EQ(sets.GetActiveSet(), 0);
    p->CheckWeaponSwitchButton();
    EXPECT_EQ(sets.GetRequestedSet(), 0);
    // Held by a game-state flag, a block word or a hold.
    SetStateFlagWord(0, 0x80000000u >> 6);
    p->CheckWeaponSwitchButton();
    SetStateFlagWord(0, 0);
    p->weaponSwitchBlock = 1;
    p->CheckWeaponSwitchButton();
    p->weaponSwitchBlock = 0;
    p->mHeld = 1;
    p->CheckWeaponSwitchButton();
    p->mHeld = 0;
    p->mPadInput.pressed = 0;
    p->CheckWeaponSwitchButton();
    EXPECT_EQ(sets.GetRequestedSet(), 0);
    // The next attack input applies it.
    p->mPadInput.pressed = cGameProgress::GetActionButtons(7);
    p->CheckWeaponSwitchButton();
    // Planted so that the reset shows. The button only changed the request; the attack press
    // applies it before its move starts, so the move already belongs to the new set, and the
    // follow-up time of the old one ends.
    p->followUpTimer = 5.0f;
    p->windows.Window(pl0000::kHandWindow) = 10;
    EXPECT_EQ(p->CheckAttackInput(0), 1);
    EXPECT_EQ(sets.GetActiveSet(), 1);
    EXPECT_EQ(p->followUpTimer, 0.0f);
}

} // namespace

namespace {

// A target that allows the kick. Only the one virtual answer differs from a plain object, so the
// test does not need a real enemy.
struct cFlingable : cGameObj {
    int CanBeFlung() override { return 1; }
};

TEST_F(PlayerCheckTest, AFootPressOnAWallKicksAFlingableTarget)
{
    cTestPlayer* p = Ready();
    cFlingable* t = Make<cFlingable>();
    t->hp = 10;
    t->flags.fetch_or(cObj::kFlagTargetable);
    t->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    // No target manager runs in this fixture, so the lock is set by hand instead of being searched
    // for.
    p->mLockTarget = t;
    p->mLockOnHeld = 1;
    struct cCase {
        const char* name;
        float up;        // vertical part of the player's up axis
        float distance;  // of the target
        int action;
    };
    // The kick needs both conditions: the up axis tilted, where 0.5 corresponds to 60 degrees, and
    // the target near, 2 units but not 3.5. If either fails, the same press becomes the ordinary
    // foot move 78.
    const cCase cases[] = {
        {"upright: the combo", 1.0f, 2.0f, 78},
        {"on a wall: the kick", 0.5f, 2.0f, 323},
        {"on a wall, target too far", 0.5f, 3.5f, 78},
    };
    for (const cCase& c : cases) {
        p->Root().world._22 = c.up;
        t->Position().z = c.distance;
        p->ResetCombo(0);
        // Emptied for each row, so that a partner found afterwards was set by this kick and not by
        // the row before.
        p->linkPartner = nullptr;
        p->SetAction(0, 0, 0, 0);
        p->windows.Window(pl0000::kFootWindow) = 10;
        EXPECT_EQ(p->CheckAttackInput(0), 1) << c.name;
        EXPECT_EQ(p->action, c.action) << c.name;
        EXPECT_EQ(p->linkPartner, c.action == 323 ? t : nullptr) << c.name;
    }
    // Both links name an object from the fixture's list and are cut before TearDown destroys it.
    p->mLockTarget = p->linkPartner = nullptr;
}

} // namespace
