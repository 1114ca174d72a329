// The action tables on a fixture class of three actions.

#include "KitFixture.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"

#include <string>
#include <vector>

namespace {

class cThreeActions : public cGameObj {
public:
    int Init() override { return 1; }
    void CheckStay() { ran.push_back("check" + std::to_string(action)); }
    void CheckSwitch()
    {
        ran.push_back("check" + std::to_string(action));
        action = 2;
    }
    void Body0() { ran.push_back("body0"); }
    void Body1() { ran.push_back("body1"); }
    void Body2() { ran.push_back("body2"); }
    std::vector<std::string> ran;
    std::uint32_t logged[1] = {};
};

using Reset = ObjActionTable<cThreeActions, 3>;
using NoGuard = ObjActionTable<cThreeActions, 3, eActionGuard::kNoGuard>;

constinit const Reset::Handler kCheck[3] = {&cThreeActions::CheckStay, &cThreeActions::CheckSwitch,
                                            &cThreeActions::CheckStay};
constinit const Reset::Handler kExec[3] = {&cThreeActions::Body0, &cThreeActions::Body1, &cThreeActions::Body2};

using kittest::KitTest;

TEST_F(KitTest, TheResetFormRunsActionZeroForMinusOneAndN)
{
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
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "one line for the class: " << text;
}

TEST_F(KitTest, ACheckThatSwitchesRunsTheNewBodyInTheSameFrame)
{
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
    Reset::Run(*o, kCheck, kExec, entered);
    Reset::Run(*o, kCheck, kExec, entered);
    EXPECT_EQ(o->logged[0], 1u << 2) << "action 2 entered, never action 1";
    const std::string text = capture.Text();
    const auto first = text.find("[fixture] #7 action 2\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("[fixture] #7 action 2\n", first + 1), std::string::npos) << text;
}

} // namespace
