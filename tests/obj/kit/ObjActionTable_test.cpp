// The action tables on a fixture class of three actions.

#include "KitFixture.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjActionTable.h"
#include "obj/SlowMotionManager.h"

#include <string>
#include <thread>
#include <vector>

namespace {

// Each handler appends its name to ran, so a test can read back which handlers ran and in what
// order. The checks also add the action number they were called with.
class cThreeActions : public cGameObj {
public:
    int Init() override { return 1; }
    void CheckStay() { ran.push_back("check" + std::to_string(action)); }
    void CheckSwitch()
    {
        // Logged before the switch, so the entry reads check1 although action is 2 when the method
        // returns.
        ran.push_back("check" + std::to_string(action));
        action = 2;
    }
    void Body0() { ran.push_back("body0"); }
    void Body1() { ran.push_back("body1"); }
    void Body2() { ran.push_back("body2"); }
    std::vector<std::string> ran;
    // One bit per action, so a single word is enough for three actions.
    std::uint32_t logged[1] = {};
};

// The same actions with the rumble most classes take (flag 25 at 0.6, 26 at
// 0.2) and with one of their own (flag 27 at 0.5 for 2 frames, 28 at 0.9 for 4).
class cSharedRumble : public cThreeActions {
public:
    // A reference to the shared array, not a copy. The table finds the rumble through this member
    // name; cThreeActions has no such member and gets no rumble.
    static constexpr auto& kSeqRumble = kObjSeqRumble;
};
class cOwnRumble : public cThreeActions {
public:
    static constexpr ObjSeqRumble kSeqRumble[] = {{27, 0.5f}, {28, 0.9f, 4}};
};

using Reset = ObjActionTable<cThreeActions, 3>;
using NoGuard = ObjActionTable<cThreeActions, 3, eActionGuard::kNoGuard>;

// Indexed by action, in parallel with kExec: entry i of each belongs to action i. Only action 1
// has a check that switches.
constinit const Reset::Handler kCheck[3] = {&cThreeActions::CheckStay, &cThreeActions::CheckSwitch,
                                            &cThreeActions::CheckStay};
constinit const Reset::Handler kExec[3] = {&cThreeActions::Body0, &cThreeActions::Body1, &cThreeActions::Body2};

using kittest::KitTest;

TEST_F(KitTest, TheResetFormRunsActionZeroForMinusOneAndN)
{
    // Valid actions are 0 to 2. The values sit just outside each end and far beyond it, and all
    // are set to 0 before the check runs, hence check0 and then body0.
    for (std::int32_t a : {-1, 3, 200, -127}) {
        cThreeActions* o = New<cThreeActions>();
        o->action = a;
        EXPECT_EQ(Reset::Run(*o, kCheck, kExec), 1);
        EXPECT_EQ(o->action, 0) << a;
        EXPECT_EQ(o->ran, (std::vector<std::string>{"check0", "body0"})) << a;
    }
}

TEST_F(KitTest, TheNoGuardFormRunsNothingForMinusOneAndNAndSaysSoOnce)
{
    // The report is given once per class, so one already spent by another test would leave this
    // capture empty.
    NoGuard::ResetReports();
    Hw::cDebugCapture capture;
    for (std::int32_t a : {-1, 3}) {
        cThreeActions* o = New<cThreeActions>();
        o->action = a;
        EXPECT_EQ(NoGuard::Run(*o, kCheck, kExec), 0);
        EXPECT_EQ(o->action, a) << "the action is left as it was";
        EXPECT_TRUE(o->ran.empty()) << a;
    }
    const std::string text = capture.Text();
    const std::string line = "outside the 3 actions";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    // Two refused runs, -1 and 3, must leave a single line, so a second search starting just after
    // the first match has to fail.
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "one line for the class: " << text;
}

// The count sums the dispatches of every thread, whether each has a slot
// of its own or shares the last; a no-guard table that ran nothing counts
// nothing.
TEST_F(KitTest, TheDispatchCountAddsEveryThreadsDispatches)
{
    struct cRunner {
        int slot;
        std::int32_t action;
        bool guarded;
        int counted;
    };
    constexpr int kRuns = 2000;
    // Six runners count 2000 each, two of them on the same slot, and the last is refused for
    // action -1 and adds 0: 12000 in all.
    const cRunner runners[] = {
        {Hw::kThreadSlotMoveJob, 0, true, kRuns},      {Hw::kThreadSlotMoveJob + 1, 2, true, kRuns},
        {Hw::kThreadSlotMoveJob + 4, 1, false, kRuns}, {Hw::kThreadSlotLowerJob, 0, false, kRuns},
        {Hw::kThreadSlotOther, 0, true, kRuns},        {Hw::kThreadSlotOther, 2, true, kRuns},
        {Hw::kThreadSlotMoveJob + 2, -1, false, 0},
    };
    // Objects are made here, before any thread starts, because New appends to the fixture's list
    // without a lock. Each thread then works on its own object.
    std::vector<cThreeActions*> objects;
    int expected = 0;
    for (const cRunner& r : runners) {
        objects.push_back(New<cThreeActions>());
        objects.back()->action = r.action;
        expected += r.counted;
    }
    NoGuard::ResetReports();
    Hw::cDebugCapture capture; // the no-guard runner's line
    // The count runs on across tests, so only the difference is compared.
    const std::uint64_t before = ObjActionDispatchCount();
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(runners); ++i)
        threads.emplace_back([&, i] {
            // Set inside the new thread, since the slot belongs to the calling thread. The index i
            // is captured by value because the loop goes on changing it; the rest is by reference
            // and is still there at the join.
            Hw::SetThreadSlot(runners[i].slot);
            cThreeActions& o = *objects[i];
            for (int n = 0; n < kRuns; ++n) {
                // Keeps the log from growing by an entry on each of the 2000 runs.
                o.ran.clear();
                if (runners[i].guarded)
                    Reset::RunEntry(o, kExec);
                else
                    NoGuard::RunEntry(o, kExec);
            }
        });
    // The total is read only after every thread has ended; read earlier it could miss dispatches.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(ObjActionDispatchCount() - before, static_cast<std::uint64_t>(expected));
}

TEST_F(KitTest, ACheckThatSwitchesRunsTheNewBodyInTheSameFrame)
{
    // With both tables the action is read again after the check, so body2 runs and not body1. With
    // a null second table nothing follows the check.
    for (bool twoTables : {true, false}) {
        cThreeActions* o = New<cThreeActions>();
        o->action = 1;
        Reset::Run(*o, kCheck, twoTables ? kExec : nullptr);
        EXPECT_EQ(o->action, 2);
        if (twoTables)
            EXPECT_EQ(o->ran, (std::vector<std::string>{"check1", "body2"}));
        else
            EXPECT_EQ(o->ran, (std::vector<std::string>{"check1"})) << "one table: the check is the body";
    }
}

TEST_F(KitTest, TheEntryHookSeesTheActionTheBodyRunsAndLogsItsFirstEntryOnce)
{
    Hw::cDebugCapture capture;
    cThreeActions* o = New<cThreeActions>();
    o->action = 1;
    const auto entered = [](cThreeActions& x) { ObjLogFirstEntry("fixture", x.logged, 7, x.action); };
    // The first run starts at action 1, the check moves it to 2, and the hook then sets bit 2. The
    // second run starts at 2 and finds the bit set, so it prints nothing more.
    Reset::Run(*o, kCheck, kExec, entered);
    Reset::Run(*o, kCheck, kExec, entered);
    EXPECT_EQ(o->logged[0], 1u << 2) << "action 2 entered, never action 1";
    const std::string text = capture.Text();
    const auto first = text.find("[fixture] #7 action 2\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("[fixture] #7 action 2\n", first + 1), std::string::npos) << text;
}

// The strength the pad holds after one frame of T with sequence flag `flag`
// set (none: -1), slow motion running or not.
template <class T>
float RumbleAfterOneFrame(kittest::KitTest& test, int flag, bool slow)
{
    using Table = ObjActionTable<T, 3>;
    constinit static const typename Table::Handler kStay[3] = {&T::CheckStay, &T::CheckStay, &T::CheckStay};
    // Pad strength is global, so it is cleared before the run and again after reading; otherwise
    // one case would leak into the next.
    Hw::StopPadVibration(0);
    T* o = test.New<T>();
    if (flag >= 0)
        o->motion.seq.SetFlagA(flag);
    // Raised only around the one dispatch and put back to 0, because later cases and tests share
    // this state.
    SlowMotionManager::gimmickSlowState.store(slow ? 1 : 0);
    EXPECT_EQ(Table::Run(*o, kStay), 1);
    SlowMotionManager::gimmickSlowState.store(0);
    const float left = Hw::GetPadVibrationLeft(0);
    EXPECT_EQ(Hw::GetPadVibrationRight(0), left) << "both motors";
    Hw::StopPadVibration(0);
    return left;
}

TEST_F(KitTest, TheClassRumbleFollowsItsSequenceFlagsOutsideSlowMotion)
{
    struct cCase {
        int flag;
        bool slow;
        float shared, own, none;
    };
    const cCase cases[] = {
        {25, false, 0.6f, 0.0f, 0.0f}, {26, false, 0.2f, 0.0f, 0.0f}, {27, false, 0.0f, 0.5f, 0.0f},
        {28, false, 0.0f, 0.9f, 0.0f}, {25, true, 0.0f, 0.0f, 0.0f},  {28, true, 0.0f, 0.0f, 0.0f},
        {-1, false, 0.0f, 0.0f, 0.0f},
    };
    // A class's own table replaces the shared one and does not add to it: flag 25 gives 0.6 with
    // the shared table but 0 with the own one, and flag 28 gives 0 and 0.9.
    for (const cCase& c : cases) {
        EXPECT_FLOAT_EQ(RumbleAfterOneFrame<cSharedRumble>(*this, c.flag, c.slow), c.shared) << c.flag << c.slow;
        EXPECT_FLOAT_EQ(RumbleAfterOneFrame<cOwnRumble>(*this, c.flag, c.slow), c.own) << c.flag << c.slow;
        EXPECT_FLOAT_EQ(RumbleAfterOneFrame<cThreeActions>(*this, c.flag, c.slow), c.none) << c.flag << c.slow;
    }
}

} // namespace
