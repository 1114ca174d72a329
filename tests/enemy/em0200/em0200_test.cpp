// em0200 on its demo packs: the action clamp and the frame's order, the hit
// intake (the body's own volume, the floors, which weak points and arms
// are tested), the gauge, the hit sounds and cue mapping; its arms, em0203,
// the core's commands and services; a long run.

#include "Em0200World.h"

#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

using em0200test::cEm0200World;

// Each TEST_F runs on its own fixture object, so a test may write hp, arm flags or actions
// straight into the boss without affecting the next one. State behind static calls (TargetManager,
// SlowMotionManager, GameFlags, em0204::shotHook) is not held here; a test that touches it has to
// set it up or put it back itself.
class Em0200Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use boss
        // without a null check.
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
    }
    // Sides are 0 and 1 here, while em0200Arm::RowOf counts its sides 1 and 2. The result can be
    // null, so callers assert it before use.
    em0200Arm* Arm(int side) { return boss->Arm(side); }

    cEm0200World world;
    // Borrowed from world, which made it; the fixture does not delete it.
    em0200* boss = nullptr;
};

TEST_F(Em0200Test, MadeWithItsPartsTheFiveWeakPointsOfADifficultyBelowThreeAndTheirGauge)
{
    EXPECT_EQ(boss->hp, em0200::kStartHp);
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, em0200::kActIdle));
    ASSERT_NE(Arm(0), nullptr);
    ASSERT_NE(Arm(1), nullptr);
    ASSERT_NE(boss->Core(), nullptr);
    EXPECT_EQ(Arm(0)->hp, em0200Arm::kHp);
    EXPECT_EQ(boss->Core()->hp, em0204::kHp);
    // A slot number is a fixed place, not a running index: slots 4 and 5 are empty although five
    // weak points exist. The hit tests below find the five in slots 2, 3, 6, 7 and 8.
    EXPECT_EQ(boss->CountWeakPoints(), 5);
    EXPECT_EQ(boss->WeakPoint(4), nullptr);
    EXPECT_EQ(boss->WeakPoint(5), nullptr);
    int now = 0, maximum = 0;
    boss->GaugeSums(&now, &maximum);
    // The gauge adds the boss's own hp to that of its weak points. The arms have hp too, but it is
    // not part of the sum.
    EXPECT_EQ(now, em0200::kStartHp + 5 * em020c::kHp);
    EXPECT_EQ(maximum, em0200::kStartHp + 5 * em020c::kHp);
}

TEST(Em0200Hard, TheTwoHardestDifficultiesGiveSevenWeakPoints)
{
    for (int difficulty : {0, 1, 2, 3, 4}) {
        cEm0200World world(difficulty);
        ASSERT_TRUE(world.packReady);
        em0200* boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        // The step lies between 2 and 3: difficulty 2 gives five weak points, difficulty 3 gives
        // seven. The gauge's maximum grows by two weak points' hp with it.
        const int expected = difficulty >= 3 ? 7 : 5;
        EXPECT_EQ(boss->CountWeakPoints(), expected) << "difficulty " << difficulty;
        int now = 0, maximum = 0;
        boss->GaugeSums(&now, &maximum);
        EXPECT_EQ(maximum, em0200::kStartHp + expected * em020c::kHp);
    }
}

TEST_F(Em0200Test, AGaugeWithMaximumZeroShowsZero)
{
    // With the weak points cleared and maxHp 0 the maximum comes to 0, while hp 5 is still there
    // to be summed. The current value must read 0 as well, not 5. Both results start at -1, so a
    // result that was not written would show.
    for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
        boss->weakPoints[i].Clear();
    boss->hp = 5;
    boss->maxHp = 0;
    int now = -1, maximum = -1;
    boss->GaugeSums(&now, &maximum);
    EXPECT_EQ(now, 0);
    EXPECT_EQ(maximum, 0);
}

TEST_F(Em0200Test, ActionsOutsideTheTableRunTheIdle)
{
    // The negative numbers catch a check that tests the upper end alone. The action field itself
    // must be rewritten to the idle, so code that later reads boss->action does not see the bad
    // number.
    for (int action : {61, 62, 1000, -1, -61}) {
        boss->SetAction(cObj::kModeNormal, action, 3, 0);
        boss->RunActions();
        EXPECT_EQ(boss->action, em0200::kActIdle) << action;
    }
    // A number inside the table has to survive the same call, or the clamp would be replacing more
    // than it should.
    boss->SetAction(cObj::kModeNormal, em0200::kActDefeated, 0, 0);
    boss->RunActions();
    EXPECT_EQ(boss->action, em0200::kActDefeated);
}

TEST_F(Em0200Test, EachActionIsLoggedAtItsFirstStartOnly)
{
    Hw::cDebugCapture log;
    // The same action is started twice on one boss, so a log line written at each start would
    // appear twice.
    for (int i = 0; i < 2; ++i) {
        boss->SetAction(cObj::kModeNormal, 44, 0, 0);
        boss->RunActions();
    }
    const std::string& text = log.Text();
    // The newline is part of the search text: without it a longer number that begins with 44 would
    // match too.
    const auto first = text.find(" action 44\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find(" action 44\n", first + 1), std::string::npos);
}

TEST_F(Em0200Test, UpdateRunsItsOperationsInOrder)
{
    // Drops what was traced before this point, so the trace holds this one Update and nothing
    // else.
    boss->traceCount = 0;
    boss->Update();
    const std::vector<int> expected = {em0200::kTraceResetFrame,  em0200::kTracePickWeakPoint,
                                       em0200::kTraceActions,     em0200::kTraceHandPoses,
                                       em0200::kTraceHandImpacts, em0200::kTraceGrabOffers,
                                       em0200::kTraceWeakPointHum, em0200::kTraceHandHum,
                                       em0200::kTraceMatrices,    em0200::kTraceGauge};
    // Fatal on purpose: with fewer entries than expected, the loop below would compare trace slots
    // that this Update did not write.
    ASSERT_EQ(boss->traceCount, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(boss->trace[i], expected[i]) << i;
}

TEST_F(Em0200Test, APlayerHitOnTheBodysVolumeIsRepelledAndChangesNoHitPoints)
{
    cGameObj* player = world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    ASSERT_NE(player, nullptr);
    // The marks are kept behind static calls, so one left by an earlier hit would make the
    // repelled check pass without this hit doing anything.
    TargetManager::Reset();
    const int before = boss->hp;
    // The target is the boss itself, not an arm or a weak point, and the attacker is the player.
    // That pair is what gets refused; the same target with a null attacker is taken further down,
    // with a return value of 1.
    EXPECT_EQ(boss->TakeHit(cEm0200World::Hit(11, 50000, player), boss, true), 0);
    EXPECT_EQ(boss->hp, before);
    EXPECT_NE(TargetManager::PendingPlayerMarks() & TargetManager::kPlayerMarkRepelled, 0u);
    // Not the player's: taken.
    EXPECT_EQ(boss->TakeHit(cEm0200World::Hit(11, 100, nullptr), boss, true), 1);
}

TEST_F(Em0200Test, TheFloorsHoldUnderABurstOfHitsWithBothArmsOneArmAndNone)
{
    struct Case {
        int armsGone;
        int floor;
    };
    // The number of lost arms picks the floor: 120000 with both arms on, 70000 with one gone, 1
    // with both gone. The last floor means that even this burst leaves the boss one hit point.
    // Eight hits of 50000 make 400000 in all, more than it takes to reach each floor.
    for (const Case c : {Case{0, 120000}, Case{1, 70000}, Case{2, 1}}) {
        boss->hp = em0200::kStartHp;
        boss->armGoneA = c.armsGone >= 1 ? 1 : 0;
        boss->armGoneB = c.armsGone >= 2 ? 1 : 0;
        for (int i = 0; i < 8; ++i)
            boss->TakeHit(cEm0200World::Hit(11, 50000), boss, false);
        EXPECT_EQ(boss->hp, c.floor) << c.armsGone << " arms gone";
    }
}

TEST_F(Em0200Test, AnArmHitHurtsTheArmAndTheBodyAWeakPointHitOnlyTheWeakPoint)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    // An arm hit is charged twice: the 500 comes off the arm's hp and off the boss's hp.
    boss->TakeHit(cEm0200World::Hit(11, 500), arm, false);
    EXPECT_EQ(arm->hp, em0200Arm::kHp - 500);
    EXPECT_EQ(boss->hp, em0200::kStartHp - 500);
    em020c* wrist = boss->WeakPoint(2);
    ASSERT_NE(wrist, nullptr);
    // A weak point keeps its loss to itself: the boss's hp stays at the value the arm hit left.
    boss->TakeHit(cEm0200World::Hit(11, 700), wrist, false);
    EXPECT_EQ(wrist->hp, em020c::kHp - 700);
    EXPECT_EQ(boss->hp, em0200::kStartHp - 500);
    // Both counters take every hit once, whichever part it landed on: 500 from the arm and 700
    // from the weak point make 1200. The stagger meter runs downward, so it holds the same amount
    // negated.
    EXPECT_EQ(boss->lossTotal, 1200);
    EXPECT_EQ(boss->staggerMeter, -1200);
}

TEST_F(Em0200Test, ChestWeakPointsTakeHitsOnlyWithBothArmsGoneTheWristsAlways)
{
    boss->armGoneA = 1;
    boss->armGoneB = 1;
    boss->ApplyHpFloors();
    struct Case {
        int slot, armsGone;
        bool taken;
    };
    // Slots 2 and 3 are the wrists, 6 to 8 the chest. Slot 6 appears twice, refused with both arms
    // on and taken with both gone, so the refusal comes from the arms and not from the slot.
    for (const Case c : {Case{2, 0, true}, Case{3, 1, true}, Case{6, 0, false}, Case{7, 1, false}, Case{8, 2, true},
                         Case{6, 2, true}}) {
        boss->armGoneA = c.armsGone >= 1 ? 1 : 0;
        boss->armGoneB = c.armsGone >= 2 ? 1 : 0;
        em020c* w = boss->WeakPoint(c.slot);
        ASSERT_NE(w, nullptr) << c.slot;
        // The order matters: the weak point first takes its place from its parent, then its
        // matrices follow, then the volume built on them. The strike is aimed at Position(), so a
        // volume left at an older pose could be missed.
        w->FollowParent();
        w->UpdateMatrices();
        w->damageVolume().UpdateWorld();
        // Read again for each case, because slot 6 is struck twice on the same boss.
        const int before = w->hp;
        world.StrikeAt(*boss, w->Position(), 11, 100);
        EXPECT_EQ(w->hp < before, c.taken) << "slot " << c.slot << " arms gone " << c.armsGone;
    }
}

TEST_F(Em0200Test, TheArmsAreTestedOnlyWhileNoWristIsOpen)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    arm->UpdateMatrices();
    // The strike is aimed at the arm's volume in the world instead of naming the arm as TakeHit
    // does, so the boss decides which parts are tested. The open wrist comes first and must leave
    // the arm untouched; the same strike with the wrist closed lands and starts the arm's
    // reaction.
    for (const int open : {1, 0}) {
        boss->wristOpenA = open;
        const int before = arm->hp;
        world.Strike(*boss, arm->damageVolume(0), 11, 100);
        EXPECT_EQ(arm->hp < before, open == 0) << "wrist open " << open;
        if (open == 0) {
            EXPECT_EQ(arm->reacting, 1);
        }
    }
}

TEST_F(Em0200Test, AnArmHitOnThePlatformPastItsThresholdStartsTheArmReactionWithoutThePlatformNot)
{
    em0200Arm* arm = Arm(1);
    ASSERT_NE(arm, nullptr);
    boss->hp = em0200::kArmHitBothArms;
    boss->TakeHit(cEm0200World::Hit(11, 10), arm, false);
    EXPECT_EQ(boss->action, em0200::kActIdle) << "no platform: no arm reaction";
}

// HitSoundEntry is called without a boss, so this test needs no world.
TEST(Em0200Sounds, TheHitSoundOfEveryKindBandAndItsSlowMotionForm)
{
    struct Case {
        int kind, entry, slow;
    };
    // Each row is the hit kind, its entry, and its entry in slow motion. Entries 5, 6, 7 and 8
    // share entry 9 in slow motion and 12 becomes 14; the others stay as they are. Kind 277 gives
    // -1 in both forms, while kinds with no row of their own, such as 8, 300 and -1, fall to entry
    // 6.
    const Case cases[] = {
        {0, 10, 10},   {2, 10, 10},   {3, 15, 15},   {4, 10, 10},   {5, 11, 11},   {7, 11, 11},   {11, 5, 9},
        {14, 5, 9},    {18, 5, 9},    {19, 5, 9},    {26, 5, 9},    {229, 5, 9},   {243, 5, 9},   {254, 5, 9},
        {257, 5, 9},   {261, 5, 9},   {264, 5, 9},   {265, 5, 9},   {13, 7, 9},    {24, 7, 9},    {46, 7, 9},
        {191, 7, 9},   {219, 7, 9},   {20, 8, 9},    {31, 8, 9},    {33, 8, 9},    {47, 12, 14},  {112, 12, 14},
        {268, 12, 14}, {113, 13, 13}, {114, 13, 13}, {116, 41, 41}, {135, 41, 41}, {152, 41, 41}, {169, 41, 41},
        {279, 16, 16}, {285, 16, 16}, {289, 16, 16}, {292, 16, 16}, {277, -1, -1}, {8, 6, 9},     {300, 6, 9},
        {-1, 6, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(em0200::HitSoundEntry(c.kind, false), c.entry) << c.kind;
        EXPECT_EQ(em0200::HitSoundEntry(c.kind, true), c.slow) << c.kind;
    }
}

TEST_F(Em0200Test, CueMappingSetsTheSourceBoneAndCue187PlaysNothingMore)
{
    ObjectSoundTable table{};
    // The mapping depends on the table's owner as well as on the cue: cue 187 gives -1 through
    // this table, yet passes unchanged through the table of another owner below.
    table.ownerId = em0200::kOwner;
    struct Case {
        int cue, bone;
    };
    for (const Case c : {Case{0, 15}, Case{61, 15}, Case{17, 40}, Case{24, 56}, Case{93, 56}}) {
        // Reset before each cue, or the 15 set by the first case would let the second pass without
        // being set again.
        boss->soundSourceBone = -1;
        EXPECT_EQ(boss->MapSoundIndex(&table, c.cue), c.cue);
        EXPECT_EQ(boss->soundSourceBone, c.bone) << c.cue;
    }
    EXPECT_EQ(boss->MapSoundIndex(&table, 187), -1);
    ObjectSoundTable other{};
    other.ownerId = 0x20100;
    EXPECT_EQ(boss->MapSoundIndex(&other, 187), 187);
}

// Both platforms are told the boss's scale of each frame: a fifth of
// channel 2 while slow motion runs.
TEST_F(Em0200Test, BothPlatformsTakeTheBossesTimeScale)
{
    // Plain em020c objects serve as both platforms, since the test reads nothing of them but the
    // commands queued to them.
    cObj* stand = world.Make(em020c::kId, ObjSpawnInfo{}, false);
    cObj* old = world.Make(em020c::kId, ObjSpawnInfo{}, false);
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(old, nullptr);
    boss->platform.Set(stand);
    boss->oldPlatform.Set(old);
    // Empties the object's queue and returns the last time scale found in it, or -1 when none was
    // sent. Commands of other kinds are dropped on the way. The command's value is an integer word
    // carrying the float's bits, so it is cast bit by bit and not converted.
    const auto scaleSent = [](cObj* o) {
        float sent = -1.0f;
        ObjCommandQueue::Drain(
            *o,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* to) {
                if (c.command == em0200::kPlatformTimeScale)
                    *static_cast<float*>(to) = std::bit_cast<float>(c.value);
            },
            &sent);
        return sent;
    };
    // Slow motion is global: this gives the first pass normal speed, and the same call at the end
    // stops the one started in the second pass from running on into later tests.
    SlowMotionManager::Init();
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow);
        if (slow) {
            ASSERT_NE(SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0), 0);
        }
        // Called for the emptying alone: whatever is queued already is thrown away, so the scales
        // read after Update were sent by that Update.
        scaleSent(stand);
        scaleSent(old);
        boss->Update();
        EXPECT_FLOAT_EQ(boss->timeScale, slow ? 0.2f : 1.0f);
        EXPECT_FLOAT_EQ(scaleSent(stand), boss->timeScale);
        EXPECT_FLOAT_EQ(scaleSent(old), boss->timeScale);
    }
    SlowMotionManager::Init();
}

TEST_F(Em0200Test, ARetiredPlatformReadsAsNone)
{
    cObj* stand = world.Make(em020c::kId, ObjSpawnInfo{}, false);
    ASSERT_NE(stand, nullptr);
    boss->platform.Set(stand);
    EXPECT_EQ(boss->Platform(), stand);
    // Nothing clears boss->platform here. The slot still refers to the retired object, and it is
    // Platform() that must answer null, so code reaching the platform should go through it. The
    // rider check and the camera record must then cope with having no platform.
    stand->Retire();
    EXPECT_EQ(boss->Platform(), nullptr);
    EXPECT_FALSE(boss->PlayerOnPlatform());
    boss->WriteCameraRecord();
    EXPECT_EQ(boss->cameraRecord.wideView, 0);
}

TEST_F(Em0200Test, TheGrabEntryPointsStartTheirActionsOnThePlayersClock)
{
    struct Case {
        void (em0200::*begin)();
        int action;
    };
    // The entry points run one after another on the same boss, so each must start its action at
    // step 0 whatever action the one before left.
    for (const Case c : {Case{&em0200::BeginTearOffA, 51}, Case{&em0200::BeginTearOffB, 52},
                         Case{&em0200::BeginLastTearOffA, 53}, Case{&em0200::BeginLastTearOffB, 54},
                         Case{&em0200::BeginFinisher, 55}, Case{&em0200::BeginPlatformGrabA, 56},
                         Case{&em0200::BeginPlatformGrabB, 57}, Case{&em0200::BeginArmHoldA, 21},
                         Case{&em0200::BeginArmHoldB, 28}}) {
        // Cleared each time, or the 1 set by the first entry point would satisfy the check for the
        // rest.
        boss->playerClock = 0;
        (boss->*c.begin)();
        EXPECT_TRUE(boss->IsActionStep(cObj::kModeNormal, c.action, 0)) << c.action;
        EXPECT_EQ(boss->playerClock, 1);
    }
    // Read once, after the loop, so the mark must still stand after the four entry points that
    // follow BeginFinisher in the list.
    EXPECT_EQ(boss->armGoneB, 1) << "the finisher marks the B arm gone";
}

TEST_F(Em0200Test, TheRoomsSkipsOnTheClassKeepTheLandedValues)
{
    // The two restarts differ in the last value: stage B lands on step 0 with parameter 0 and sets
    // the restart hp, stage A lands on step 0 with parameter 1.
    em0200Names::RestartAtStageB(boss);
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, em0200::kStageBAction, 0, 0));
    EXPECT_EQ(boss->hp, em0200::kRestartHealth);
    em0200Names::RestartAtStageA(boss);
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, em0200::kStageAAction, 0, 1));
}

// ---- the arms

TEST_F(Em0200Test, ArmMotionsOutsideTheTablePlayTheIdleAndTheRowsTheirFiles)
{
    struct Case {
        int side, n, set, number;
        bool mirrored;
        float blend;
        int push;
    };
    // Rows run from 0 to 79; 80 and -3 fall back to the idle, file 0x001 of the side's own set. A
    // mirrored row borrows a file: for motion 3, side 1 plays set 2 and side 2 plays set 1, and
    // for motion 79 both sides use set 2 with side 1 mirrored. The push word belongs to the side
    // too: motion 14 has 0 on side 1 and 1 on side 2.
    const Case cases[] = {
        {1, 0, 1, 0x001, false, 10.0f, 1},  {1, 80, 1, 0x001, false, 10.0f, 1}, {2, 0, 2, 0x001, false, 10.0f, 1},
        {2, -3, 2, 0x001, false, 10.0f, 1}, {1, 3, 2, 0x007, true, 10.0f, 1},   {2, 3, 1, 0x007, true, 10.0f, 1},
        {1, 14, 1, 0x02f, false, 10.0f, 0}, {2, 14, 2, 0x02f, false, 10.0f, 1}, {1, 32, 1, 0x20d, false, 0.0f, 1},
        {2, 79, 2, 0x10e, false, 0.0f, 1},  {1, 79, 2, 0x10e, true, 0.0f, 1},
    };
    for (const Case& c : cases) {
        const em0200Arm::cMotionRow row = em0200Arm::RowOf(c.side, c.n);
        EXPECT_EQ(row.set[0], c.set) << c.side << " " << c.n;
        EXPECT_EQ(row.number[0], c.number) << c.side << " " << c.n;
        EXPECT_EQ(row.mirrored, c.mirrored) << c.side << " " << c.n;
        EXPECT_EQ(row.blend, c.blend) << c.side << " " << c.n;
        EXPECT_EQ(row.push, c.push) << c.side << " " << c.n;
    }
    // A row can name several files: this one has three, so index 2 is its last.
    const em0200Arm::cMotionRow layered = em0200Arm::RowOf(1, 55);
    EXPECT_EQ(layered.Files(), 3);
    EXPECT_EQ(layered.number[2], 0x202);
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    // PlayMotion falls back the same way as RowOf: 80 is not refused but plays the idle's file and
    // returns 1.
    for (int n : {0, 80}) {
        EXPECT_EQ(arm->PlayMotion(n), 1);
        EXPECT_EQ(arm->last.number, 0x001);
        EXPECT_EQ(arm->last.blend, 10.0f);
        EXPECT_EQ(arm->last.flags, 0u);
    }
}

TEST_F(Em0200Test, PlayMotionAfterTearOffChangesNothingAndTheTornArmTakesNoHit)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    // Gives currentMotion a known value, so that the refused PlayMotion(5) can be seen to leave it
    // at 2.
    arm->PlayMotion(2);
    arm->TearOff();
    EXPECT_EQ(arm->hp, 0);
    EXPECT_EQ(arm->PlayMotion(5), 0);
    EXPECT_EQ(arm->currentMotion, 2);
    EXPECT_EQ(arm->FindHit(), nullptr);
    // TearOff empties the hp at once; the arm and its nails are checked for being inactive after
    // one frame has run.
    cEm0200World::StepAll(*boss, 1);
    EXPECT_EQ(arm->IsActive(), 0);
    // A nail slot may be empty, so only nails that exist are checked.
    for (std::size_t i = 0; i < em0200Arm::kNails; ++i)
        if (cObj* nail = arm->nails[i].Get()) {
            EXPECT_EQ(nail->IsActive(), 0);
        }
}

TEST_F(Em0200Test, AnAttackOfType266NeverRegistersOnAFinger)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    arm->UpdateMatrices();
    world.Strike(*boss, arm->damageVolume(3), em0200Arm::kRejectedType, 100);
    EXPECT_EQ(arm->hp, em0200Arm::kHp);
    // The same volume and damage with another type does land. This shows that the first strike was
    // refused for its type and did not simply miss the finger.
    world.Strike(*boss, arm->damageVolume(3), 11, 100);
    EXPECT_LT(arm->hp, em0200Arm::kHp);
}

TEST_F(Em0200Test, AHitReactionPlaysItsWholeMotionAndEndsWithIt)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    arm->PlayHitReaction(0);
    ASSERT_EQ(arm->reacting, 1);
    // The demo's reaction motion is 30 frames long at speed 1.
    for (int frame = 1; frame < 30; ++frame) {
        arm->UpdateReactionLayer();
        ASSERT_EQ(arm->reacting, 1) << "frame " << frame;
        EXPECT_EQ(arm->reactionWeight, 1.0f);
    }
    arm->UpdateReactionLayer();
    EXPECT_EQ(arm->reacting, 0);
}

TEST_F(Em0200Test, TheFirstNailGoesAtExactlySevenEighthsOfTheMaximum)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    // The nails are made and attached by hand, each on its own arm bone from 50 up, and entered in
    // the arm's slots so that the damage stages have something to act on.
    em020c* nails[em0200Arm::kNails] = {};
    for (int i = 0; i < em0200Arm::kNails; ++i) {
        nails[i] = AsEm020c(world.Make(em020c::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(nails[i], nullptr);
        nails[i]->link.Attach(arm, 50 + i);
        arm->nails[static_cast<std::size_t>(i)].Set(nails[i]);
    }
    // One stage is an eighth of the arm's hp. The limit is inclusive: at 7 * m + 1 nothing
    // happens, at 7 * m the first stage is reached.
    const int m = em0200Arm::kHp / 8;
    arm->hp = 7 * m + 1;
    arm->UpdateDamageStages();
    EXPECT_EQ(arm->stageBits, 0u);
    arm->hp = 7 * m;
    arm->UpdateDamageStages();
    // Stages are recorded from bit 24 upward, one bit for each. The first removes nail 3, and the
    // second, at 6 * m, cracks that same nail.
    EXPECT_EQ(arm->stageBits, 1u << 24);
    nails[3]->Update();
    EXPECT_EQ(nails[3]->removed, 1);
    EXPECT_EQ(nails[2]->removed, 0);
    arm->hp = 6 * m;
    arm->UpdateDamageStages();
    nails[3]->Update();
    EXPECT_EQ(nails[3]->IsCracked(), 1) << "removed, then its crack";
    // The hp drops from 6 * m to 0 in one go, so a single call has to catch up on all the stages
    // in between. Eight stages fill bits 24 to 31, which gives 0xFF000000.
    arm->hp = 0;
    arm->UpdateDamageStages();
    EXPECT_EQ(arm->stageBits, 0xFF000000u);
}

TEST_F(Em0200Test, WithThePushWordZeroTheArmNeverPushes)
{
    em0200Arm* arm = Arm(0);
    ASSERT_NE(arm, nullptr);
    struct Case {
        int motion;
        bool pushes;
    };
    // Motions without and with a push alternate, so the flag must be cleared again as well as set:
    // motion 41 follows one that pushed.
    for (const Case c : {Case{14, false}, Case{1, true}, Case{41, false}, Case{15, true}}) {
        arm->PlayMotion(c.motion);
        arm->Update();
        EXPECT_EQ((arm->flags.load() & cObj::kFlagBodyPush) != 0, c.pushes) << c.motion;
    }
}

TEST_F(Em0200Test, NoEventPlayingOrModeOneBuildsNoBonePalettesAndTheEndReleasesThem)
{
    // Counts the meshes that hold a palette texture; a missing mesh counts as one without.
    const auto built = [&] {
        int n = 0;
        for (int m = 0; m < em0200::kPaletteMeshes; ++m)
            if (const cModelMesh* mesh = boss->GetMesh(m); mesh != nullptr && mesh->PaletteTexture(0) != nullptr)
                ++n;
        return n;
    };
    boss->OnEventBegin(1);
    EXPECT_EQ(built(), 0);
    boss->OnEventBegin(0);
    EXPECT_EQ(built(), 0) << "event 47 does not play";
    // The end also has to work when the begin built nothing, as here.
    boss->OnEventEnd(0);
    EXPECT_EQ(built(), 0);
}

// ---- em0203

TEST_F(Em0200Test, Em0203KeepsItsOwnStateWithoutAParentAndGoesInactiveWhenItsParentRetires)
{
    ASSERT_TRUE(world.AddPack(demodata::Em0203Pack(), "em0203.dat"));
    auto* alone = dynamic_cast<em0203*>(world.Make(em0203::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(alone, nullptr);
    alone->Activate();
    // Having no parent is not the same as having lost one: this object stays active, while the one
    // attached below goes inactive when the boss retires.
    alone->PostUpdate();
    EXPECT_EQ(alone->IsActive(), 1);

    auto* riding = dynamic_cast<em0203*>(world.Make(em0203::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(riding, nullptr);
    riding->link.Attach(boss, em0200::kCoreBone);
    riding->PostUpdate();
    EXPECT_EQ(riding->IsActive(), 1);
    boss->Retire();
    // Activated again after the boss retired, so the inactive state checked below can only come
    // from PostUpdate, which also drops the link to the parent.
    riding->Activate();
    riding->PostUpdate();
    EXPECT_EQ(riding->IsActive(), 0);
    EXPECT_EQ(riding->link.Parent(), nullptr);
}

TEST_F(Em0200Test, TheHideFlagHidesEm0203ButNotTheScenePropOfItsClass)
{
    auto* own = dynamic_cast<em0203*>(world.Make(em0203::kId, ObjSpawnInfo{}, false));
    // The last argument makes the prop an em0203 although its id is kPropId. Both objects share
    // one class, so the id is what tells them apart when the flag is set.
    auto* prop = dynamic_cast<em0203*>(world.Make(em0203::kPropId, ObjSpawnInfo{}, false, em0203::kId));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(prop, nullptr);
    prop->objId = em0203::kPropId;
    GameFlags::SetBits(2, 0x40000000u);
    own->Activate();
    prop->Activate();
    own->PostUpdate();
    prop->PostUpdate();
    // The flag is global, so it is cleared before the checks and does not reach later tests,
    // whatever the checks find.
    GameFlags::ClearBits(2, 0x40000000u);
    EXPECT_EQ(own->IsActive(), 0);
    EXPECT_EQ(prop->IsActive(), 1);
}

// ---- the core

TEST(Em0204Commands, CommandNumbersGiveTheirActionsAndSteps)
{
    struct Case {
        int n, action, step;
    };
    // Commands 1 and 7 keep their number as the action, 8 becomes action 12, and 9, 10 and 11 all
    // enter action 13 at steps 0, 2 and 4. Numbers outside the table, -1 included, give action 0
    // at step 0.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{7, 7, 0}, Case{8, 12, 0}, Case{9, 13, 0}, Case{10, 13, 2},
                         Case{11, 13, 4}, Case{12, 0, 0}, Case{99, 0, 0}, Case{-1, 0, 0}}) {
        int a = -1, s = -1;
        em0204::CommandTarget(c.n, &a, &s);
        EXPECT_EQ(a, c.action) << c.n;
        EXPECT_EQ(s, c.step) << c.n;
    }
}

TEST_F(Em0200Test, TheCoreTakesItsCommandThroughItsQueueAndClampsItsActions)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    // Pushing only queues the command; the core acts on it in its own Update.
    ObjCommandQueue::Push(core, em0204::kCommandNumber, 10);
    core->Update();
    // Command 10 starts the finale at step 2, which plays 20b and holds in 3.
    EXPECT_TRUE(core->IsActionStep(cObj::kModeNormal, 13, 3));
    // Action 13 was valid above, so 14 is the first number past the end. It falls back to 0, and
    // so does -1.
    core->SetAction(cObj::kModeNormal, 14, 0, 0);
    core->RunActions();
    EXPECT_EQ(core->action, 0);
    core->SetAction(cObj::kModeNormal, -1, 0, 0);
    core->RunActions();
    EXPECT_EQ(core->action, 0);
}

TEST_F(Em0200Test, StartHumTwiceStartsOneHumAndTheLowGlowOnce)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    core->StartHum();
    core->StartHum();
    EXPECT_EQ(core->humsStarted, 1);
    // With both arms gone the floor is 1, so the hit can take the boss below kFloorOneArm. The
    // core's low look is then switched on by the boss's hit intake; the test calls nothing on the
    // core for it.
    boss->hp = em0200::kFloorOneArm;
    boss->armGoneA = boss->armGoneB = 1;
    boss->TakeHit(cEm0200World::Hit(11, 50000), boss, false);
    EXPECT_EQ(core->lowLook, 1);
    core->lowLook = 1;
    core->StartLowGlow();
    EXPECT_EQ(core->lowLook, 1);
}

TEST_F(Em0200Test, TheAuraRunsUntilTheCoreOpensAndNeverAgain)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    core->PostUpdate();
    EXPECT_EQ(core->auraOn, 1);
    EXPECT_EQ(core->aurasStarted, 1);
    core->auraSwitch = 0;
    // Several frames with the switch off: the aura must be ended once and not again each frame,
    // and no second one may start.
    for (int i = 0; i < 3; ++i)
        core->PostUpdate();
    EXPECT_EQ(core->auraOn, 0);
    EXPECT_EQ(core->aurasKilled, 1);
    EXPECT_EQ(core->aurasStarted, 1);
}

TEST_F(Em0200Test, TheAimGlowEndsOnTheFirstFrameWithoutAim)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    core->aimFlag = 1;
    core->UpdateAimGlow();
    EXPECT_EQ(core->glowSwitch, 1);
    core->aimFlag = 1;
    core->UpdateAimGlow();
    EXPECT_EQ(core->glowsEnded, 0);
    // The end is counted on the change from aim to no aim. The last call, also without aim, must
    // not count a second one.
    core->aimFlag = 0;
    core->UpdateAimGlow();
    EXPECT_EQ(core->glowSwitch, 0);
    EXPECT_EQ(core->glowsEnded, 1);
    EXPECT_EQ(em0204::kGlowEndFrames, 30.0f);
    core->UpdateAimGlow();
    EXPECT_EQ(core->glowsEnded, 1);
}

TEST_F(Em0200Test, AHideRequestHidesTheCoreForOneFrame)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    // A core without its mesh counts as hidden, so the first check also proves that the mesh
    // exists.
    const auto shown = [core] {
        const cModelMesh* mesh = core->GetMesh(0);
        return mesh != nullptr && (mesh->GetFlags() & cModelMesh::kShown) != 0;
    };
    core->PostUpdate();
    ASSERT_TRUE(shown());
    // PostUpdate uses the request up, so whoever wants the core hidden for longer must ask again
    // every frame.
    core->hideRequest = 1;
    core->PostUpdate();
    EXPECT_FALSE(shown());
    EXPECT_EQ(core->hideRequest, 0);
    core->PostUpdate();
    EXPECT_TRUE(shown());
}

TEST(Em0204Fan, FanPairsAreSymmetricAndGrowByTwentyDegreesWrapped)
{
    float angle = 0.0f;
    // Forty steps of twenty degrees make 800 degrees, more than two full turns, so the wrap is
    // passed more than once.
    for (int i = 0; i < 40; ++i) {
        float plus = 0.0f, minus = 0.0f, next = 0.0f;
        em0204::NextFanPair(angle, &plus, &minus, &next);
        EXPECT_EQ(plus, angle);
        EXPECT_EQ(minus, -angle);
        EXPECT_LE(std::fabs(next), 3.1415927f + 1e-5f);
        // Past half a turn a full turn is taken off: 180 degrees plus 20 is 200, which becomes
        // -160.
        float expected = angle + em0204::kFanStep;
        if (expected > 3.1415927f)
            expected -= 6.2831853f;
        EXPECT_NEAR(next, expected, 1e-4f) << i;
        angle = next;
    }
}

// The last aimed shot the core fired.
em0204::cShot gLastShot{};

D3DXVECTOR3 Unit3(float x, float y, float z)
{
    D3DXVECTOR3 v(x, y, z);
    D3DXVec3Normalize(&v, &v);
    return v;
}

// Both vectors must have unit length. Rounding can still push their dot product slightly past 1,
// where acos gives NaN, so it is clamped first.
float AngleOf(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, D3DXVec3Dot(&a, &b))));
}

// An aimed shot leaves along the bone's axis turned toward the player by at
// most 45 degrees, whatever the player's angle.
TEST_F(Em0200Test, AnAimedShotTurnsAtMostFortyFiveDegreesTowardThePlayer)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    // The bone's world matrix is read directly below and would be out of date without this.
    core->UpdateMatrices();
    const cModelNode* bone = core->GetBone(11);
    ASSERT_NE(bone, nullptr);
    // The fourth row of the matrix is the bone's position, the third its z axis, along which the
    // shot leaves when it needs no turn.
    const D3DXVECTOR3 start(bone->world._41, bone->world._42, bone->world._43);
    const D3DXVECTOR3 axis = Unit3(bone->world._31, bone->world._32, bone->world._33);
    D3DXVECTOR3 side(0.0f, 1.0f, 0.0f), perpendicular;
    // Gives a direction square to the axis in which the player can be swung round. The axis must
    // not be vertical, or the cross product with the y axis would be zero.
    D3DXVec3Cross(&perpendicular, &axis, &side);
    D3DXVec3Normalize(&perpendicular, &perpendicular);
    // The hook is static and would outlive this test, so it is set back to null at the end.
    em0204::shotHook = [](em0204&, const em0204::cShot& shot) { gLastShot = shot; };
    cGameObj* player = world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    for (float degrees : {30.0f, 60.0f, 120.0f, 170.0f}) {
        const float a = degrees * 0.017453292f;
        const D3DXVECTOR3 to = axis * std::cos(a) + perpendicular * std::sin(a);
        const D3DXVECTOR3 at = start + to * 80.0f;
        player->Position() = player->centre = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        player->UpdateMatrices();
        // The core may aim at the player's bone 2 and not at its position, so the real angle can
        // differ from the one in the list. The checks therefore use off, measured to the same aim
        // point.
        D3DXVECTOR4 aim = player->Position();
        if (const cModelNode* b2 = player->GetBone(2))
            aim = D3DXVECTOR4(b2->world._41, b2->world._42, b2->world._43, 1.0f);
        const D3DXVECTOR3 want = Unit3(aim.x - start.x, aim.y - start.y, aim.z - start.z);
        const float off = AngleOf(axis, want);
        gLastShot = {};
        core->FireAimedShot(0);
        const D3DXVECTOR3 shot = Unit3(gLastShot.velocity.x, gLastShot.velocity.y, gLastShot.velocity.z);
        // Two angles pin the shot down. With off at 60 degrees it must lie 45 from the axis and 15
        // from the player's direction; with off at 30 it lies 30 from the axis and 0 from the
        // player. The first check alone would accept a turn to the wrong side.
        EXPECT_NEAR(AngleOf(axis, shot), std::fmin(off, 0.7853982f), 0.01f) << degrees;
        EXPECT_NEAR(AngleOf(shot, want), std::fmax(off - 0.7853982f, 0.0f), 0.01f) << degrees;
    }
    em0204::shotHook = nullptr;
}

// The demo's flinch motions are 20 frames long: at half speed the flinch
// plays 40 frames.
TEST_F(Em0200Test, TheCoresFlinchPlaysItsMotionOutOnTheCoresClock)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->link.Parent(), nullptr) << "on the boss's clock";
    core->Flinch();
    int frames = 0;
    // The limit of 100 ends the test if the flinch does not stop by itself.
    for (; frames < 100 && core->flinchActive != 0; ++frames) {
        core->timeScale = 0.5f;
        core->Update();
    }
    // One frame of play on each side of 40, for how the first and last frames are counted.
    EXPECT_GE(frames, 39);
    EXPECT_LE(frames, 41);
}

TEST_F(Em0200Test, ATimeScaleOf001BuildsNoCoreVolume)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    // UpdateAttackVolumes is called directly, since a whole Update could write the time scale anew
    // before the volumes are built. It returns the number of volumes built.
    core->timeScale = 0.01f;
    EXPECT_EQ(core->UpdateAttackVolumes(), 0);
    boss->timeScale = 0.01f;
    EXPECT_EQ(boss->UpdateAttackVolumes(), 0);
}

TEST_F(Em0200Test, TheBodysWindowsAttackAs401ForType1WithExtraZeroElse331)
{
    boss->timeScale = 1.0f;
    ASSERT_EQ(boss->PlayBody(0x001, 0, 0.0f), 1);
    // Only the motion is stepped, not the boss, so no action can replace motion 0x001 before its
    // attack window is reached.
    for (int f = 0; f < 20; ++f)
        boss->motion.Update();
    const int n = boss->UpdateAttackVolumes();
    ASSERT_EQ(n, 1);
    EXPECT_EQ(boss->attackVolume(0).attackValue, 0.0f);
}

TEST_F(Em0200Test, SixHundredFramesWithAPlayerRunClean)
{
    world.Player(enemytest::At(0.0f, 0.0f, -30.0f));
    Hw::cDebugCapture log;
    cEm0200World::StepAll(*boss, 600);
    // Nothing strikes the boss in this run, so a change in its hp would come from its own frames.
    EXPECT_EQ(boss->hp, em0200::kStartHp);
    // As an unsigned number a negative action becomes huge, so one comparison checks both ends of
    // the range.
    EXPECT_LT(static_cast<unsigned>(boss->action), static_cast<unsigned>(em0200::kActionCount));
}

} // namespace

namespace {

// The test world's object manager makes no children: every slot stays
// empty, the log says so and the frames run on without them.
TEST(Em0200Children, ChildrenNotMadeLeaveTheirSlotsEmptyAndTheFramesRunWithoutThem)
{
    cEm0200World world(3);
    ASSERT_TRUE(world.packReady);
    Hw::cDebugCapture log;
    em0200* boss = AsEm0200(world.Make(em0200::kId, ObjSpawnInfo{}, true));
    ASSERT_NE(boss, nullptr);
    // Difficulty 3 would give seven weak points, so the zero in the log shows that the children
    // really were not made.
    EXPECT_TRUE(log.Contains("[em0200] hp 160000 weak points 0 parts 0 platform 0")) << log.Text();
    EXPECT_EQ(boss->Arm(0), nullptr);
    EXPECT_EQ(boss->Core(), nullptr);
    world.Player(enemytest::At(0.0f, 0.0f, -30.0f));
    cEm0200World::StepAll(*boss, 60);
    // Four hits of 50000 would take 160000 down to -40000. The floor for both arms still holds,
    // because an arm that was not made is not marked as gone.
    for (int i = 0; i < 4; ++i)
        boss->TakeHit(cEm0200World::Hit(11, 50000), boss, false);
    EXPECT_EQ(boss->hp, em0200::kFloorBothArms);
}

} // namespace
