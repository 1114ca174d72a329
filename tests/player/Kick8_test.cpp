// Foot weapon code 8 on scripted pads: the fixture player with the set's
// authored motions ("wp00a5.dat" and the foot string of "pl0010.dat")
// holds its kicks into flurries and spins, counts the flurry's presses,
// spins and snaps back to its start yaw, circles into the stick spin and
// rises in the dash jump kick; the move rows, the check rows and the
// starters that lead into the set.

#include "EnemyDouble.h"
#include "Kick8Fixture.h"
#include "SetTestSteps.h"

#include "file/FileRegistry.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjHeap.h"
#include "obj/TargetManager.h"
#include "player/PlayerMoveTable.h"
#include "player/action/kick8/Kick8Set.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kDegree = 0.017453292f;

// The code-9 hand weapon's kick and recovery, in the shape of a foot kick.
fixtures::Bytes Kick8AltPack()
{
    std::vector<fixtures::DatMember> kick = demodata::Kick8OwnMotionMembers();
    std::vector<fixtures::DatMember> members;
    for (const fixtures::DatMember& m : kick) {
        if (m.name == "pl0010_110.mot")
            members.push_back({"pl0010_49c.mot", "mot", m.data});
        if (m.name == "pl0010_110_0.seq")
            members.push_back({"pl0010_49c_1.seq", "seq", m.data});
        if (m.name == "pl0010_111.mot")
            members.push_back({"pl0010_49d.mot", "mot", m.data});
        if (m.name == "pl0010_111_0.seq")
            members.push_back({"pl0010_49d_0.seq", "seq", m.data});
    }
    return fixtures::BuildDat(members);
}

struct Kick8Test : ::testing::Test {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = player_test::Kick8SetPack();
    fixtures::Bytes altPack = Kick8AltPack();
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    std::uint32_t F = 0;

    void SetUp() override
    {
        ASSERT_TRUE(w.MakeWith(player_test::Kick8OwnPack()));
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        ASSERT_EQ(FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp00a5.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(altPack.data(), static_cast<std::uint32_t>(altPack.size()), "wp00a3.dat"), 1);
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 8);
        p->timeScale = 1.0f;
        Frame();
    }
    void TearDown() override
    {
        gGameProgress.weaponSets.ClearAccessorySlot(0);
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 0);
    }
    void Frame(std::uint32_t down = 0, float x = 0.0f, float y = 0.0f) { w.Frame(down, x, y); }
    void Start(int action, int parameter = 0, int step = 0)
    {
        p->SetPlayerAction(pl0000::kModeNormal, action, step, parameter);
    }
    bool Playing(int number, const char* pack = "wp00a5.dat") { return p->IsPlayingMotion(pack, number); }
    // Frames (holding down) until the action or step differs; the frames run.
    int Until(int action, int step, std::uint32_t down = 0, int limit = 300)
    {
        int n = 0;
        while (n < limit && !(p->action == action && p->step == step)) {
            Frame(down);
            ++n;
        }
        return n;
    }
    int UntilLeft(int action, std::uint32_t down = 0, int limit = 400)
    {
        int n = 0;
        while (n < limit && p->action == action) {
            Frame(down);
            ++n;
        }
        return n;
    }
    std::string Where() const
    {
        return player_test::ActionWhere(*p);
    }
};

TEST_F(Kick8Test, TheFootBlockRowsAreTheSetsTable)
{
    struct cCase {
        int code;
        bool air;
        int action;
        int parameter;
    };
    const cCase cases[] = {
        {2, false, 183, 0},  {26, false, 183, 1}, {30, false, 183, 2}, {34, false, 183, 3}, {6, false, 193, 0},
        {10, false, 187, 0}, {11, false, 194, 0}, {14, false, 190, 0}, {50, false, 190, 1}, {54, false, 190, 2},
        {42, false, 188, 0}, {46, false, 189, 0}, {10, true, 191, 0},  {14, true, 192, 0},  {50, true, 192, 1},
        {54, true, 192, 2},
    };
    constexpr int kFootBlock = 4 * PlayerMoveTable::kFootBlockSpan;
    for (int hand = 0; hand < 8; ++hand)
        for (const cCase& c : cases) {
            SCOPED_TRACE("hand block " + std::to_string(hand) + " code " + std::to_string(c.code));
            const cPlayerMove& m = PlayerMoveTable::At(640 * hand + kFootBlock + (c.air ? 64 : 0) + c.code);
            // H H, pause, F of the hand block of codes 6 and 14 (variant 0) is 80.
            const int action = hand == 4 && c.code == 11 && !c.air ? 80 : c.action;
            EXPECT_EQ(m.action, action);
            EXPECT_EQ(m.parameter, c.parameter);
        }
}

TEST_F(Kick8Test, EveryActionOfTheSetHasItsOwnHandlers)
{
    for (int a = 183; a <= 194; ++a) {
        EXPECT_EQ(pl0000::ActionCheckTable()[static_cast<std::size_t>(a)], &pl0000::CheckKick8) << a;
        EXPECT_EQ(pl0000::ActionExecTable()[static_cast<std::size_t>(a)], &pl0000::ExecKick8) << a;
    }
}

TEST_F(Kick8Test, AFootHoldOfTenScaledFramesTurnsTheKickIntoTheFlurry)
{
    struct cCase {
        int held;  // frames the foot stays down (from the press)
        int action;
    };
    const cCase cases[] = {{6, 183}, {9, 183}, {14, 186}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.held);
        p->EndAction(0);
        p->ResetCombo(0);
        Frame();
        Frame(F);
        ASSERT_EQ(p->action, 183) << Where();
        ASSERT_EQ(p->parameter, 0);
        for (int f = 1; f < c.held && p->action == 183; ++f)
            Frame(F);
        for (int k = 0; k < 120 && p->action == 183 && p->step < 2; ++k)
            Frame();
        if (c.action == 186) {
            EXPECT_EQ(p->action, 186) << Where();
            EXPECT_EQ(p->parameter, 0);
        } else {
            EXPECT_EQ(p->action, 183) << Where();
            EXPECT_GE(p->step, 2);
            EXPECT_TRUE(Playing(0x111, "pl0010.dat"));
        }
    }
}

// The prop condition: the prop mode alone, or accessory 11 while props
// are not blocked.
TEST_F(Kick8Test, ThePropConditionIsTheModeOrTheUnblockedAccessory)
{
    struct cCase {
        int mode, accessory, blocked;
        bool holds;
    };
    const cCase cases[] = {{0, 0, 0, false}, {1, 0, 0, true}, {1, 0, 1, true},   {0, 11, 0, true},
                           {0, 11, 1, false}, {0, 12, 0, false}, {1, 11, 1, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.accessory) + " " + std::to_string(c.blocked));
        p->mCompanionMode = c.mode;
        gGameProgress.weaponSets.ClearAccessorySlot(0);
        if (c.accessory != 0)
            gGameProgress.weaponSets.EquipAccessory(0, c.accessory);
        p->kick8.specialPropBlocked = c.blocked;
        EXPECT_EQ(p->PropConditionMet(), c.holds);
    }
    p->mCompanionMode = 0;
    p->kick8.specialPropBlocked = 0;
}

// The kicks whose A25 spawns a prop spawn it only under the prop condition.
TEST_F(Kick8Test, TheKicksSpawnTheirA25PropsOnlyUnderThePropCondition)
{
    for (const int action : {kick8::FootKickString, kick8::DoubleHandKick, kick8::AirDoubleHandKick}) {
        for (const int mode : {0, 1}) {
            SCOPED_TRACE(std::to_string(action) + " mode " + std::to_string(mode));
            p->mCompanionMode = mode;
            Start(action);
            bool spawned = false;
            for (int f = 0; f < 12 && p->action == action && p->step <= 1; ++f) {
                p->mNoAttackTimer = 0.0f;
                p->DispatchAction();
                // A spawn holds attacks off for thirty frames.
                spawned = spawned || p->mNoAttackTimer >= 30.0f;
            }
            EXPECT_EQ(spawned, mode == 1);
            p->EndAction(0);
        }
    }
    p->mCompanionMode = 0;
}

TEST_F(Kick8Test, TheHoldCountsScaledFramesAndAReleaseClearsIt)
{
    Start(183, 0);
    Frame(F);
    // At half speed the hold rises after 20 frames.
    p->actionWork.SetFloat(kick8::kHoldTime, 0.0f);
    p->attackHold = 0;
    p->timeScale = 0.5f;
    for (int k = 0; k < 19; ++k) {
        kick8::CountFootHold(*p, false);
        ASSERT_EQ(p->attackHold, 0) << k;
    }
    kick8::CountFootHold(*p, false);
    EXPECT_EQ(p->attackHold, 1);
    // The cancel words drop it only where the kick asks.
    p->holdSuppressA = 1;
    kick8::CountFootHold(*p, false);
    EXPECT_EQ(p->attackHold, 1);
    kick8::CountFootHold(*p, true);
    EXPECT_EQ(p->attackHold, 0);
    p->holdSuppressA = 0;
    // Up for one frame: the count starts again.
    Frame();
    kick8::CountFootHold(*p, false);
    EXPECT_EQ(p->attackHold, 0);
    EXPECT_EQ(p->actionWork.Float(kick8::kHoldTime), 0.0f);
}

TEST_F(Kick8Test, TheAutoInputAccessoryStartsTheFollowUpWithoutAHold)
{
    gGameProgress.weaponSets.EquipAccessory(0, 12);
    auto* target = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    Start(183, 2);
    // The kick's own frames with the target kept (the player's update
    // chooses its own); the range answers once a move, so it is asked
    // afresh each frame.
    for (int k = 0; k < 60 && p->action == 183 && p->step < 2; ++k) {
        p->mAttackTarget = target;
        p->mAutoRangeAsked = 0;
        p->ExecKick8();
    }
    EXPECT_EQ(p->action, 186) << Where();
    EXPECT_EQ(p->parameter, 2);
    p->mAttackTarget = nullptr;
}

TEST_F(Kick8Test, AFlurryWithoutPressesLoopsWhileItsWindowIsOpen)
{
    Start(186, 0);
    int loops = 0;
    int frames = 0;
    int lastLoop = 0;
    while (frames < 200 && p->action == 186 && p->step < 9) {
        const int before = p->step;
        Frame();
        ++frames;
        if ((p->step == 3 && before != 3) || (p->step == 5 && before != 5)) {
            ++loops;
            lastLoop = frames;
        }
    }
    // Each loop kick starts at the previous one's end while the 45 frames
    // last, then the closing motion plays.
    EXPECT_GE(loops, 45 / demodata::kKick8LoopFrames - 1);
    EXPECT_LE(lastLoop, 45 + demodata::kKick8OpeningFrames + demodata::kKick8LoopFrames + 2);
    ASSERT_EQ(p->action, 186) << Where();
    EXPECT_EQ(p->step, 9);
    EXPECT_TRUE(Playing(0x157, "pl0010.dat"));
    EXPECT_EQ(p->attackHold, 1);
    EXPECT_GT(UntilLeft(186), 0);
    EXPECT_NE(p->action, 186);
}

TEST_F(Kick8Test, FourPressesEndTheLastFlurryWithItsFinisher)
{
    struct cCase {
        int parameter;
        int presses;
        int closing;
        int step;
    };
    const cCase cases[] = {
        {3, 4, 0x3f2, 7}, {3, 3, 0x3f1, 9}, {0, 4, 0x157, 9}, {1, 5, 0x3e6, 9}, {2, 4, 0x3ec, 9}, {4, 4, 0x3f1, 9},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.parameter) + " " + std::to_string(c.presses));
        p->EndAction(0);
        Frame();
        Start(186, c.parameter);
        Until(186, 3);
        int pressed = 0;
        for (int f = 0; f < 200 && p->action == 186 && p->step < 6; ++f) {
            const bool press = pressed < c.presses && f % 4 == 0;
            pressed += press ? 1 : 0;
            Frame(press ? F : 0);
        }
        ASSERT_EQ(p->action, 186) << Where();
        EXPECT_EQ(p->actionWork.WordA(kick8::kPresses), c.presses);
        for (int f = 0; f < 3 && p->step != c.step; ++f)
            Frame();
        EXPECT_EQ(p->step, c.step) << Where();
        const char* pack = c.closing == 0x157 ? "pl0010.dat" : "wp00a5.dat";
        EXPECT_TRUE(Playing(c.closing, pack)) << std::hex << c.closing;
    }
}

TEST_F(Kick8Test, TheSecondFlurrysFirstLoopKickIsItsSecondMotion)
{
    Start(186, 1);
    Until(186, 3);
    EXPECT_TRUE(Playing(0x3e2));
    Start(186, 2);
    Until(186, 3);
    EXPECT_TRUE(Playing(0x3e8));
}

TEST_F(Kick8Test, TheHandKickWithCodeNineChoosesByTheAttachment)
{
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 9);
    cPlayerWeapon* hand = p->SlotWeapon(0);
    ASSERT_NE(hand, nullptr);
    struct cCase {
        std::uint32_t attachment;
        int variant;
        int number;
        const char* pack;
        int flurry;
    };
    const cCase cases[] = {{0, 1, 0x49c, "wp00a3.dat", 0}, {1, 0, 0x1c0, "pl0010.dat", 4}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.attachment);
        p->EndAction(0);
        Frame();
        hand->workG = c.attachment;
        Start(193, 0);
        Frame(F);
        EXPECT_EQ(p->parameter, c.variant);
        EXPECT_TRUE(Playing(c.number, c.pack));
        UntilLeft(193, F, 80);
        EXPECT_EQ(p->action, 186) << Where();
        EXPECT_EQ(p->parameter, c.flurry);
    }
    hand->workG = 0;
}

TEST_F(Kick8Test, TheAirDoubleHandKickAlwaysEndsInTheFall)
{
    Start(191, 0);
    UntilLeft(191);
    EXPECT_EQ(p->action, pl0000::kActionFall) << Where();
    EXPECT_EQ(p->parameter, 2);
    // Through its flurry too.
    p->EndAction(0);
    Frame();
    Start(191, 0, 4);
    UntilLeft(191);
    EXPECT_EQ(p->action, pl0000::kActionFall) << Where();
}

// The yaw turned in one frame, unwrapped.
float SpinTurned(float before, float after) { return WrapAngle(after - before); }

TEST_F(Kick8Test, ASpinTurnsTwentyDegreesAFrameUntilItComesRoundToItsStart)
{
    Start(190, 0, 4);
    Until(190, 7);
    ASSERT_EQ(p->step, 7) << Where();
    const float start = p->actionWork.Float(kick8::kSavedYaw);
    int frames = 1;
    float before = p->Angles().y;
    while (frames < 200 && p->step == 7) {
        Frame();
        ++frames;
        if (p->step != 7)
            break;
        EXPECT_NEAR(SpinTurned(before, p->Angles().y), 20.0f * kDegree, 1e-4f) << frames;
        before = p->Angles().y;
    }
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 45 + 18);
    EXPECT_GE(p->step, 8);
    EXPECT_FLOAT_EQ(p->Angles().y, start);
}

TEST_F(Kick8Test, PressesSpeedTheSpinUpAndLengthenIt)
{
    Start(190, 0, 4);
    Until(190, 7);
    ASSERT_EQ(p->step, 7);
    // Twelve presses: +0.2 each up to 2.0; the first ten add 3 frames.
    for (int k = 0; k < 12; ++k) {
        const float window = p->actionWork.Float(kick8::kWindow);
        Frame(F);
        const float factor = p->actionWork.Float(kick8::kCompanion);
        EXPECT_NEAR(factor, std::min(1.0f + 0.2f * static_cast<float>(k + 1), 2.0f), 1e-5f) << k;
        const float now = p->actionWork.Float(kick8::kWindow);
        EXPECT_NEAR(now - window, k < 10 ? 2.0f : -1.0f, 1e-4f) << k;
        Frame();
    }
    // 20 frames without a press keep the factor, then it decays by 0.01.
    const float top = p->actionWork.Float(kick8::kCompanion);
    for (int k = 0; k < 18; ++k)
        Frame();
    EXPECT_FLOAT_EQ(p->actionWork.Float(kick8::kCompanion), top);
    Frame();
    EXPECT_NEAR(p->actionWork.Float(kick8::kCompanion), top - 0.01f, 1e-5f);
}

TEST_F(Kick8Test, TheTurnSoundPlaysInTheFirstSpinFrameThenEverySix)
{
    Start(188, 0, 4);
    Until(188, 7);
    ASSERT_EQ(p->step, 7);
    // The turn-sound timer: played and set to 6 in the first frame.
    EXPECT_FLOAT_EQ(p->actionWork.Float(kick8::kHoldTime), 6.0f);
    std::vector<int> plays;
    for (int f = 1; f <= 18 && p->step == 7; ++f) {
        Frame();
        if (p->actionWork.Float(kick8::kHoldTime) == 6.0f)
            plays.push_back(f);
    }
    EXPECT_EQ(plays, (std::vector<int>{6, 12, 18}));
}

TEST_F(Kick8Test, TheLastTripleHandKickNeverSpinsItsAirTwinDoes)
{
    struct cCase {
        int action;
        int parameter;
        bool spins;
    };
    const cCase cases[] = {{190, 2, false}, {192, 2, true}, {190, 0, true}, {188, 0, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " p" + std::to_string(c.parameter));
        p->EndAction(0);
        Frame();
        Start(c.action, c.parameter);
        int top = 0;
        for (int f = 0; f < 60 && p->action == c.action; ++f) {
            Frame(F);
            top = std::max(top, p->step);
        }
        EXPECT_EQ(top >= 4, c.spins) << Where();
    }
}

// The last triple hand kick held through its follow-up point goes to the
// recovery there; let go it plays its kick out first.
TEST_F(Kick8Test, TheLastTripleHandKickHeldGoesToItsRecoveryAtTheFollowUpPoint)
{
    int recoveryAt[2] = {};
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        p->EndAction(0);
        Frame();
        Start(kick8::TripleHandKick, 2);
        int f = 0;
        for (; f < 60 && p->action == kick8::TripleHandKick && p->step < 2; ++f)
            Frame(held ? F : 0);
        ASSERT_EQ(p->action, kick8::TripleHandKick) << Where();
        EXPECT_GE(p->step, 2);
        EXPECT_TRUE(Playing(0x1f1, "pl0010.dat"));
        recoveryAt[held ? 1 : 0] = f;
    }
    EXPECT_LT(recoveryAt[1], recoveryAt[0]);
    EXPECT_LE(recoveryAt[1], static_cast<int>(demodata::kKick8CancelFrom) + 2);
}

TEST(Kick8Spin, TheSpinSnapsOnceItComesWithinReachOfItsStart)
{
    struct cCase {
        float yaw;
        float turn;
        bool snaps;
    };
    const float s = 1.0f;
    const cCase cases[] = {
        {s - 50.0f * kDegree, 20.0f * kDegree, false},  // still far
        {s - 44.0f * kDegree, 20.0f * kDegree, true},   // inside the window
        {s + 1.0f * kDegree, 20.0f * kDegree, false},   // past the start (the spin goes on)
        {s - 50.0f * kDegree, 40.0f * kDegree, false},  // turns below 45 degrees end as before
        {s - 60.0f * kDegree, 80.0f * kDegree, true},   // a wide turn would step over the window
        {s - 90.0f * kDegree, 80.0f * kDegree, false},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(kick8::SpinReachesStart(c.yaw, s, c.turn), c.snaps) << c.yaw << " " << c.turn;
}

TEST(Kick8Spin, TheCircleSenseFollowsTheSectorTimers)
{
    struct cCase {
        float timers[8];
        int sense;
    };
    const cCase cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1},
        {{8, 7, 6, 5, 4, 3, 2, 1}, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {{5, 4, 3, 2, 6, 7, 8, 9}, 1},
        {{5, 6, 7, 3, 2, 1, 0, 0}, 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(kick8::CircleSense(c.timers), c.sense);
}

TEST_F(Kick8Test, TheAttackInputEntryOfTheStickSpinKeepsTheSense)
{
    struct cCase {
        float first;
        float step;
        int parameter;
    };
    const cCase cases[] = {{1.0f, 1.0f, 3}, {8.0f, -1.0f, 2}};
    for (const cCase& c : cases) {
        for (int k = 0; k < 8; ++k)
            p->stick.mSampleHistory[k] = c.first + c.step * static_cast<float>(k);
        ASSERT_EQ(p->StartFootStrongMove(), 1);
        EXPECT_EQ(p->action, 185);
        EXPECT_EQ(p->parameter, c.parameter);
        for (float t : p->stick.mSampleHistory)
            EXPECT_EQ(t, 0.0f);
    }
}

TEST_F(Kick8Test, TheStickSpinLoopsWhileCircledAndFinishesOnAPress)
{
    Start(185, 0);
    Until(185, 3);
    ASSERT_EQ(p->step, 3) << Where();
    // Circling keeps two loops left; the spin goes on. (The action's own
    // frames: the stick's update would read the pad's real circling.)
    for (int f = 0; f < 100; ++f) {
        p->stick.mStickSpun = 1;
        p->ExecKick8();
        ASSERT_EQ(p->step, 3) << f;
        EXPECT_GE(p->actionWork.WordA(kick8::kExtensions), 1);
    }
    // The level rose with the time spent spinning.
    EXPECT_GE(p->actionWork.WordA(kick8::kLoopIndex), 1);
    // A buffered foot press finishes at the next loop end.
    p->stick.mStickSpun = 0;
    p->windows.mFootPressWindow = 5;
    p->ExecKick8();
    EXPECT_EQ(p->actionWork.WordA(kick8::kFinisher), 1);
    p->windows.mFootPressWindow = 0;
    for (int f = 0; f < 30 && p->step == 3; ++f)
        p->ExecKick8();
    EXPECT_EQ(p->step, 5);
    EXPECT_TRUE(Playing(0x3d4));
    EXPECT_EQ(p->mLastMoveIndex, 5617);
    // Then back to the run.
    UntilLeft(185);
    EXPECT_EQ(p->action, kick8::kRunAction) << Where();
    EXPECT_EQ(p->parameter, 0);
}

TEST_F(Kick8Test, TheStickSpinFromTheAttackInputFinishesAtOnceAtFrameSeven)
{
    for (int parameter : {2, 3}) {
        SCOPED_TRACE(parameter);
        p->EndAction(0);
        Frame();
        Start(185, parameter);
        Until(185, 5, 0, 40);
        ASSERT_EQ(p->step, 5) << Where();
        EXPECT_TRUE(Playing(0x3d4));
        EXPECT_EQ(p->actionWork.WordA(kick8::kLoopIndex), 0);
        EXPECT_GE(p->motion.GetFrame(), 7.0f);
        EXPECT_LE(p->motion.GetFrame(), 9.0f);
    }
}

TEST_F(Kick8Test, TheDashJumpKickRisesWhileTheFootStaysDown)
{
    struct cCase {
        int heldFrames;  // in the rise (step 3), then released
        bool handPress;
        int risen;
    };
    const cCase cases[] = {{30, false, 9}, {3, false, 3}, {30, true, 2}, {0, false, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.heldFrames) + (c.handPress ? " hand" : ""));
        p->EndAction(0);
        Frame();
        Start(184, 0);
        Until(184, 3, F, 60);
        ASSERT_EQ(p->step, 3) << Where();
        int risen = 0;
        for (int f = 0; f < 40 && p->step == 3; ++f) {
            std::uint32_t down = f < c.heldFrames ? F : 0;
            if (c.handPress && f == 2)
                down |= H;
            Frame(down);
            if (p->step == 3 && p->actionWork.WordA(kick8::kLoopIndex) != 0)
                ++risen;
        }
        EXPECT_EQ(risen, c.risen);
        UntilLeft(184, 0, 200);
        EXPECT_EQ(p->action, kick8::kRunAction) << Where();
        EXPECT_EQ(p->parameter, 1);
    }
}

TEST_F(Kick8Test, TheLongRunTurnsTheFirstFootKickIntoTheDashJumpKick)
{
    p->mSkateBoostReady = 1;
    ASSERT_EQ(p->StartMoveByIndex(4 * PlayerMoveTable::kFootBlockSpan + 2), 1);
    EXPECT_EQ(p->action, 184);
    EXPECT_EQ(p->mSkateBoostReady, 0);
    // Once taken, the next one is the plain kick; not with another foot.
    ASSERT_EQ(p->StartMoveByIndex(4 * PlayerMoveTable::kFootBlockSpan + 2), 1);
    EXPECT_EQ(p->action, 183);
    p->mSkateBoostReady = 1;
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 0);
    ASSERT_EQ(p->StartMoveByIndex(4 * PlayerMoveTable::kFootBlockSpan + 2), 1);
    EXPECT_EQ(p->action, 183);
}

// The run sets the dash-ready flag in each frame of a long run; a foot
// kick in such a frame is the dash jump kick, one in any later frame (the
// run over, or left without a kick) is the plain opener.
TEST_F(Kick8Test, TheDashReadyFlagHoldsOnlyInTheFramesOfTheLongRun)
{
    struct cCase {
        bool running;  // pressed from the long run, or after it ended
        int action;
    };
    const cCase cases[] = {{true, 184}, {false, 183}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.running ? "running" : "after the run");
        p->EndAction(0);
        p->ResetCombo(0);
        Frame();
        p->mSkateRunTime = 200.0f;
        Start(kick8::kRunAction, 1);
        Frame(0, 0.0f, 0.5f);
        ASSERT_EQ(p->action, kick8::kRunAction) << Where();
        ASSERT_EQ(p->mSkateBoostReady, 1);
        if (!c.running) {
            p->EndAction(0);
            Frame();
            Frame();
        }
        Frame(F, 0.0f, c.running ? 0.5f : 0.0f);
        EXPECT_EQ(p->action, c.action) << Where();
    }
}

TEST_F(Kick8Test, TheRunStartsTheStickSpinAfterFifteenCircledFrames)
{
    p->SetAction(pl0000::kModeNormal, kick8::kRunAction, 0, 0);
    p->stick.mStickSpun = 1;
    for (int k = 0; k < 8; ++k)
        p->stick.mSampleHistory[k] = 8.0f - static_cast<float>(k);
    int calls = 0;
    while (calls < 30 && !kick8::RunCircleCheck(*p))
        ++calls;
    EXPECT_EQ(calls, 15);
    EXPECT_EQ(p->action, 185);
    EXPECT_EQ(p->parameter, 0);
    // A pause in the circling starts the count again.
    p->stick.mStickSpun = 1;
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(kick8::RunCircleCheck(*p));
    p->stick.mStickSpun = 0;
    EXPECT_FALSE(kick8::RunCircleCheck(*p));
    EXPECT_FLOAT_EQ(p->kick8.stickCircleTime, 0.0f);
}

TEST_F(Kick8Test, TheRunsCircleCountComesLastAndRestsUnderFlag23)
{
    struct cCase {
        bool flag23;
        bool lock;
        int action;
    };
    // A circled full stick through the run's own check: the spin, none under
    // flag 23, and the lock taken in the frame the count runs out strafes.
    const cCase cases[] = {{false, false, 185}, {true, false, kick8::kRunAction}, {false, true, 4}};
    for (const cCase& c : cases) {
        SetStateFlagWord(0, c.flag23 ? 0x80000000u >> 23 : 0);
        p->SetAction(pl0000::kModeNormal, kick8::kRunAction, 1, 0);
        p->kick8.stickCircleTime = 0.0f;
        for (int n = 0; n < 20 && p->action == kick8::kRunAction; ++n) {
            p->stick.mStickSpun = 1;
            p->stick.mStickMag2 = 1.0e6f;
            p->mLockOnHeld = c.lock && n == 15 ? 1 : 0;
            p->CheckRun();
        }
        EXPECT_EQ(p->action, c.action) << c.flag23 << c.lock;
    }
    p->mLockOnHeld = 0;
    SetStateFlagWord(0, 0);
}

} // namespace

namespace {

TEST_F(Kick8Test, TheCancelWordsStopOnlyTheHandFlurriesHolds)
{
    struct cCase {
        int action;
        int follow;  // the action the hold leads to, or the step inside
        int step;
    };
    const cCase cases[] = {{183, 186, 0}, {193, 186, 0}, {194, 186, 0}, {187, 187, 2}, {191, 191, 2}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        p->EndAction(0);
        Frame();
        Start(c.action, 0);
        for (int f = 0; f < 80 && p->action == c.action && p->step < 2; ++f) {
            p->holdSuppressA = 1;
            Frame(F);
        }
        p->holdSuppressA = 0;
        EXPECT_EQ(p->action, c.follow) << Where();
        if (c.follow == c.action) {
            EXPECT_GE(p->step, c.step);
            EXPECT_LT(p->step, 4);
        }
    }
}

// The companion set-ups of 188, 189, 194 and of the flurry's finisher note
// a close target for the camera; the closing kicks' set-up (190 and 192
// with parameter 2) and the plain kicks do not.
TEST_F(Kick8Test, TheCompanionSetUpsNoteACloseTarget)
{
    auto* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
    target->hp = 10;
    TargetManager::Init();
    ASSERT_EQ(TargetManager::Add(target), 1);
    struct cCase {
        int action;
        int parameter;
        int step;
        float distance;
        bool noted;
    };
    const cCase cases[] = {
        {188, 0, 0, 3.0f, true},  {189, 0, 0, 3.0f, true},  {194, 0, 0, 3.0f, true},  {186, 3, 6, 3.0f, true},
        {188, 0, 0, 12.0f, false}, {190, 2, 0, 3.0f, false}, {192, 2, 0, 3.0f, false}, {183, 0, 0, 3.0f, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " p" + std::to_string(c.parameter) + " at " +
                     std::to_string(c.distance));
        p->EndAction(0);
        Frame();
        const D3DXVECTOR4& at = p->Position();
        const float yaw = p->Angles().y;
        target->Position() =
            D3DXVECTOR4(at.x + c.distance * std::sin(yaw), at.y, at.z + c.distance * std::cos(yaw), 1.0f);
        target->centre = target->Position();
        Start(c.action, c.parameter, c.step);
        p->mAttackTarget = target;
        p->nearTargetNote = {};
        p->ExecKick8();
        EXPECT_EQ(p->nearTargetNote.distance, c.noted ? 60.0f : 0.0f) << Where();
        EXPECT_EQ(p->nearTargetNote.frames, c.noted ? 10.0f : 0.0f);
    }
    p->mAttackTarget = p->mLockTarget = nullptr;
    TargetManager::Shutdown();
    target->Destroy(true);
}

TEST_F(Kick8Test, ThePauseKicksCompanionDelayRunsOutThroughItsSecondCount)
{
    auto* companion = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(companion, nullptr);
    p->mCompanionPart = companion;
    Start(194, 0);
    p->kick8.companionAttackLatch = 0;
    // The kick's own frames; the start falls through into the first frame
    // of step 1.
    p->ExecKick8();
    int frames = 1;
    while (frames < 40 && p->kick8.companionAttackLatch == 0 && p->step == 1) {
        p->ExecKick8();
        ++frames;
    }
    p->mCompanionPart = nullptr;
    EXPECT_EQ(p->kick8.companionAttackLatch, 1);
    EXPECT_EQ(frames, 15);
}

TEST_F(Kick8Test, TheRecoilParametersFollowTheMembersTable)
{
    struct cCase {
        int action;
        int parameter;
        int handCode;
        int recoil;
    };
    const cCase cases[] = {
        {183, 1, 0, 0}, {186, 0, 0, 3}, {187, 0, 0, 3}, {188, 0, 0, 3}, {189, 0, 0, 3}, {190, 0, 0, 3},
        {190, 1, 0, 2}, {190, 2, 0, 3}, {191, 0, 0, 3}, {192, 1, 0, 2}, {193, 0, 0, 2}, {193, 0, 9, 3},
        {194, 0, 0, 2}, {184, 0, 0, 2}, {185, 0, 0, 2},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " p" + std::to_string(c.parameter));
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, c.handCode);
        p->SetAction(pl0000::kModeNormal, c.action, 1, c.parameter);
        p->repelledFlag = 1;
        p->CheckKick8();
        p->repelledFlag = 0;
        EXPECT_EQ(p->action, 410);
        EXPECT_EQ(p->parameter, c.recoil);
    }
}

} // namespace
