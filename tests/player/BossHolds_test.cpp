// The boss holds 326-362 on fixture packs against a scripted partner: the
// shared hold (placements by side, the release check, the struggle gauge)
// and the em0300 actions, with partners retired at every step.

#include "PlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/cScriptedPartner.h"
#include "file/FileRegistry.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/motion/Gm0523Packs.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/gm05/gm0523.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerBossFinished.h"
#include "obj/cObjList.h"
#include "camera/CameraManager.h"
#include "scene/ComboManager.h"
#include "scene/GameOver.h"
#include "scene/InputMode.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace boss_holds_test {

// Flag bits count from the top of the word: kA(0) is 0x80000000, kA(2) is 0x20000000 and kA(6) is
// 0x02000000. The bit has to lie in 0 to 31, since a larger shift of a 32-bit value is undefined.
// The same helper serves the A and the B word; which one it lands in depends on the argument of
// Flags it is passed as.
constexpr std::uint32_t kA(int bit) { return 0x80000000u >> bit; }

// One motion file of a fixture pack, with the sequence that goes beside it. The entries are
// written as braced lists, so the order of the fields matters, and a field added in the middle
// would shift the values of the longer ones.
struct cMember {
    const char* pack;
    int number;
    bool seq;
    fixtures::SeqSpec spec;
    // The start pose of bone 1024: translation z and rotation y.
    float poseZ = 0.0f, poseYaw = 0.0f;
};

// A sequence with a single window that carries both flag words, so A and B flags given in one call
// share their frames. Windows at different frames need another push_back, as the counter's
// sequence in Members shows.
fixtures::SeqSpec Flags(float start, float end, std::uint32_t a, std::uint32_t b = 0)
{
    fixtures::SeqSpec s;
    s.flagWindows.push_back({start, end, a, b});
    return s;
}

// The one list of player motions. Pack writes the files from it and SetUp builds the name lookup
// from it, so a motion added here reaches both. A number can stand under two packs (0xb08 does, in
// em0300 and em0500), and a trace shows the same name for either.
std::vector<cMember> Members()
{
    std::vector<cMember> m;
    // Motions added this way get an empty sequence: no flags and no change to the idle pose.
    // Whatever flags a test sees while one of them plays come from the action's code.
    const auto add = [&](const char* pack, std::initializer_list<int> numbers) {
        for (int n : numbers)
            m.push_back({pack, n, true, {}});
    };
    add("em0300.dat", {0x681, 0x682, 0x683, 0x684, 0x685, 0x686, 0x687, 0x688, 0x689, 0x68b, 0x68c, 0x68f, 0x69a,
                       0x69b, 0x69c, 0x69d, 0x69e, 0xb06, 0xb07, 0xb08, 0xc07, 0xc1b, 0xc1c});
    // The set-down: 2 units in front of the partner, the release window
    // A2 at frames 10-20.
    m.push_back({"em0300.dat", 0x680, true, Flags(10.0f, 20.0f, kA(2)), 2.0f, 0.0f});
    add("em0600.dat", {0x7d0, 0x7d2, 0x7d3, 0x7d4, 0x7d9, 0x7db, 0x7dc, 0x7dd, 0x7df, 0x7f6, 0xb11, 0xb12, 0xc18,
                       0xc19, 0xc1a});
    // The counter: authored 30 units out along z in world space, two A6
    // windows.
    fixtures::SeqSpec windows = Flags(10.0f, 20.0f, kA(6));
    // A second, separate window, so that the counter's test can tell one call for each window (2
    // calls) from one call for each motion (1) or for each frame inside the windows (many).
    windows.flagWindows.push_back({30.0f, 35.0f, kA(6), 0});
    m.push_back({"em0600.dat", 0x7f5, true, windows, 30.0f, 0.0f});
    add("em0500.dat", {0x785, 0x786, 0x788, 0x789, 0x78a, 0x78b, 0x78c, 0x78d, 0x78e, 0x790, 0x791, 0x792, 0x793,
                       0x950, 0x951, 0x952, 0x953, 0x954, 0x956, 0x957, 0x960, 0x961, 0x962, 0x963, 0x970, 0x971,
                       0x972, 0x973, 0x974, 0xb01, 0xb08, 0xb0d, 0xb0e, 0xb0f, 0xc16});
    // The push: its answer window A6 at frames 20-40.
    m.push_back({"em0500.dat", 0x787, true, Flags(20.0f, 40.0f, kA(6))});
    add("em100e.dat", {0x472, 0x474, 0x476, 0x479, 0x47a, 0x47b, 0x47c, 0x7a3, 0x7a5, 0x7a6});
    // The struggle's prompt starts at flag B7.
    m.push_back({"em100e.dat", 0x471, true, Flags(5.0f, 8.0f, 0, kA(7))});
    return m;
}

// Three lower-case hex digits, as the file names have them: 0x7d0 becomes "7d0". The strings the
// tests expect from Playing and Trace are in this form.
std::string MotName(int number)
{
    char name[16];
    std::snprintf(name, sizeof(name), "%03x", static_cast<unsigned>(number));
    return name;
}

// Builds one pack's archive from the members that name it. Every motion is the idle motion with at
// most two constant curves added, so the motions differ in name, sequence and start pose and not
// in length; the frame counts in the tests rest on that.
fixtures::Bytes Pack(const std::string& pack)
{
    std::vector<fixtures::DatMember> members;
    for (const cMember& m : Members()) {
        if (pack != m.pack)
            continue;
        fixtures::MotSpec spec = player_test::IdleMotion();
        // The records stay in bone order.
        auto at = std::find_if(spec.curves.begin(), spec.curves.end(),
                               [](const fixtures::MotCurveSpec& c) { return c.bone > 1024; });
        // The insert can move the vector's storage, so the iterator is taken anew from its result.
        // It then points at the yaw curve, and the z curve inserted before it gives bone 1024 its
        // curves in the order 2, 4.
        if (m.poseYaw != 0.0f)
            at = spec.curves.insert(at, fixtures::MotConstCurve(1024, 4, m.poseYaw));
        if (m.poseZ != 0.0f)
            spec.curves.insert(at, fixtures::MotConstCurve(1024, 2, m.poseZ));
        // Motion and sequence share a base name: 0x680 gives pl0010_680.mot and pl0010_680_0.seq.
        const std::string base = "pl0010_" + MotName(m.number);
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(spec)});
        if (m.seq)
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(m.spec)});
    }
    return fixtures::BuildDat(members);
}

// The machine's motions by its table's files; type 5's starts bone 1024 3
// units along z.
fixtures::Bytes MachinePack()
{
    // Bone 0, the frame the platform places in, stands still.
    fixtures::MotSpec idle = player_test::IdleMotion();
    // This has to come before the copy below, so that both the idle motion and the one set ahead
    // leave bone 0 alone.
    std::erase_if(idle.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == 0; });
    fixtures::MotSpec ahead = idle;
    auto at = std::find_if(ahead.curves.begin(), ahead.curves.end(),
                           [](const fixtures::MotCurveSpec& c) { return c.bone > 1024; });
    // These 3 units are what TheMachinePlacesThePlayer measures: with the machine at z = -6 the
    // player has to stand at z = -3.
    ahead.curves.insert(at, fixtures::MotConstCurve(1024, 2, 3.0f));
    // Row 5's number is read from the table, while the name of its file is written out below. If
    // that row changes, the two have to be brought into line again.
    static constexpr std::uint16_t kType5[] = {gm0523::MotionRow(5).number};
    std::vector<fixtures::DatMember> members =
        fixtures::Gm0523MotionMembers(fixtures::WriteMot(idle), fixtures::WriteSeq(fixtures::SeqSpec{}), kType5);
    members.push_back({"gm0523_005.mot", "mot", fixtures::WriteMot(ahead)});
    return fixtures::BuildDat(members);
}

// The least model that still has a bone to place by: one material and one mesh whose single batch
// uses bone 0. The em0500 fixture loads it into the machine.
fixtures::Bytes OneBoneModel()
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    fixtures::WmbMesh mesh;
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    mesh.batches[0].hasBones = true;
    mesh.batches[0].bones = {0};
    m.meshes = {mesh};
    fixtures::WmbBone b;
    b.id = 0;
    // A parent of -1 makes bone 0 the root, so its matrix follows the object itself.
    b.parent = -1;
    m.bones.push_back(b);
    return fixtures::WriteWmb(m).bytes;
}

// The player stands at the origin with one scripted partner, and the tests drive both by hand.
// Frame runs the player's action and the partner alone; a test that needs the player's whole
// update, with its queue and target pass, calls world.Frame() and steps the partner itself.
struct BossHoldsTest : ::testing::Test {
    player_test::cPlayerWorld world;
    pl0000* p = nullptr;
    // The registry and the machine's own pack are given bare pointers into these buffers, so the
    // bytes are kept for the life of the test. A map leaves its entries where they are when others
    // are added; assigning to a name already registered would free bytes that may still be in use.
    std::map<std::string, fixtures::Bytes> packs;
    // Maps the address of a motion's data to its short name. The key is what FindFile returns, so
    // the lookup works as long as the motion plays from the registered bytes.
    std::map<const void*, std::string> names;
    cScriptedPartner* e = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        gPlayer = p;
        // The button prompts, the combo record, the game over and the difficulty are global and
        // outlive a test. They are put back here and in TearDown, so that no test starts from what
        // another one left.
        cButtonMash::Reset();
        ComboManager::Restore();
        GameOverReset();
        GameOverClearFlags();
        packs["gm0523.dat"] = MachinePack();
        ASSERT_EQ(FileRegistry::Add(packs["gm0523.dat"].data(), static_cast<std::uint32_t>(packs["gm0523.dat"].size()),
                                    "gm0523.dat"),
                  1);
        for (const char* name : {"em0300.dat", "em0600.dat", "em0500.dat", "em100e.dat"}) {
            packs[name] = Pack(name);
            ASSERT_EQ(FileRegistry::Add(packs[name].data(), static_cast<std::uint32_t>(packs[name].size()), name), 1);
        }
        // Runs after the packs are registered, because FindFile searches them. A motion it doesn't
        // find is left out of the map and would show up as "?" in a trace.
        for (const cMember& m : Members()) {
            const std::string path = std::string(m.pack) + "\\pl0010_" + MotName(m.number) + ".mot";
            std::uint32_t size = 0;
            if (void* data = FindFile(path.c_str(), &size))
                names[data] = MotName(m.number);
        }
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        // The default partner is an em0300 at (10, 0, 5). Tests of other bosses put their own
        // object in e; Frame steps whatever e points to at that moment.
        e = Place(0x20300, D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f));
    }
    // Undoes the global state the tests change: the difficulty some of them set, the prompts, the
    // combo record and the game over flags.
    void TearDown() override
    {
        cButtonMash::Reset();
        ComboManager::Shutdown();
        GameOverClearFlags();
        cGameProgress::SetDifficulty(0);
        gInputModeWord.store(0);
    }
    // Makes a partner on the object manager's heap and puts it in the main list. The id decides
    // which boss or gimmick it stands for. The fixture keeps no list of these objects: a test that
    // places a second one in e simply leaves the first in the world.
    cScriptedPartner* Place(std::uint32_t id, const D3DXVECTOR4& at)
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // The position is set before UpdateMatrices, so the matrices already agree with it when
        // the object enters the list and a hold can place the player by them at once.
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        // The lock covers the insertion and is let go when the function returns; the object is
        // complete by then.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    // One frame of a hold: the player's action first, then the partner. What the player writes is
    // read by the partner in the same call, but what the partner writes reaches the player in the
    // next one. The frame counts of the let-go tests depend on this order.
    void Frame(std::initializer_list<int> buttons = {})
    {
        // Presses are cleared at the start of each call, so a button counts as pressed for the one
        // frame it is passed in. The numbers are action indices, turned into pad masks by
        // GetActionButtons.
        p->mPadInput.pressed = 0;
        for (int b : buttons)
            p->mPadInput.pressed |= cGameProgress::GetActionButtons(b);
        p->DispatchAction();
        e->Step();
    }
    // Compares the address of the data being played, not a number kept by the player, so it shows
    // which file was really bound. A "?" means a motion outside the Members list.
    std::string Playing() const
    {
        const auto it = names.find(p->motion.GetMotion().Data());
        return it != names.end() ? it->second : "?";
    }
    // Runs the action for at most the given frames and lists its motions, each run of the same
    // motion once. A motion that comes back after another is listed again. The list starts after
    // the first Frame made here, so what played before the call shows only if it is still playing.
    std::vector<std::string> Trace(int action, int frames, std::initializer_list<int> buttons = {})
    {
        std::vector<std::string> trace;
        for (int f = 0; f < frames && p->IsAction(0, action); ++f) {
            Frame(buttons);
            const std::string now = Playing();
            // The action is checked again after the frame: on the frame that ends the hold the
            // motion may already belong to the next action and must not enter the trace.
            if (p->IsAction(0, action) && (trace.empty() || trace.back() != now))
                trace.push_back(now);
        }
        return trace;
    }
    // Stops at the target step or the first one past it, at the frame limit, or when the action
    // ends. Reaching the step is therefore not certain, and callers check p->step afterwards.
    void RunToStep(int action, int target, int frames = 200)
    {
        for (int f = 0; f < frames && p->IsAction(0, action) && p->step < target; ++f)
            Frame();
    }
};

using Strings = std::vector<std::string>;

// ---- the shared hold

TEST_F(BossHoldsTest, TheSideTurnsThePlacementByMinusOrPlusOneHundredTwentyDegrees)
{
    struct cCase {
        int side;
        float yaw;
    };
    // The turns are a third of a circle, 2.0943952 radians. Sides 3 and -1 lie outside the known
    // values and have to act like side 0.
    const cCase cases[] = {{0, 0.0f}, {1, -2.0943952f}, {2, 2.0943952f}, {3, 0.0f}, {-1, 0.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.side);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->EnterAction327(e, c.side);
        ASSERT_TRUE(p->IsAction(0, 327));
        // The entry turned the partner, so its matrices are brought up to date before the first
        // frame places the player by them.
        e->UpdateMatrices();
        Frame();
        // The player's forward axis turned by the side; 2 units from the
        // partner, on the side the turn gives.
        // (The entry turned the partner to face the player.)
        const float yaw = WrapAngle(e->Angles().y + c.yaw);
        const D3DXMATRIX& r = p->RotationMatrix();
        // The third row of the matrix is the forward axis, and atan2(x, z) gives its yaw. The
        // difference is wrapped rather than the two angles compared, since the same direction can
        // read as just under pi on one side and just over -pi on the other.
        EXPECT_NEAR(WrapAngle(std::atan2(r._31, r._33) - yaw), 0.0f, 1e-4f);
        const D3DXVECTOR4 d = p->Position() - e->Position();
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 2.0f, 1e-3f);
        // The direction from the player to the partner equals the player's own yaw, so on each
        // side the player looks at the partner.
        EXPECT_NEAR(WrapAngle(std::atan2(-d.x, -d.z) - yaw), 0.0f, 1e-3f);
        // The hold turns the player through the rotation matrix and leaves the angles as they
        // were.
        EXPECT_FLOAT_EQ(p->Angles().y, 0.0f);
    }
}

TEST_F(BossHoldsTest, TheReleaseCheckLeavesOnlyInWindowA2WithTheStickBeyondThreeHundred)
{
    struct cCase {
        float stick;
        bool grounded;
        int frame;
        int action, parameter;
    };
    // The window opens at frame 10 of the set-down (the check runs before
    // the frame's update).
    // On the ground EndAction(1): with the stick pushed, the walk.
    const cCase cases[] = {{95000.0f, true, 13, 1, 0},  {90000.0f, true, 13, 327, -1},
                           {95000.0f, true, 5, 327, -1}, {95000.0f, false, 13, 11, 2}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.stick);
        SCOPED_TRACE(c.frame);
        p->EnterAction327(e, 0);
        ASSERT_TRUE(p->IsAction(0, 327));
        // The stick is at rest during the run-up, so an early exit can't come from the window
        // itself; the one frame after the loop is the one that is tested.
        p->stick.mStickMag2 = 0.0f;
        for (int f = 0; f < c.frame; ++f)
            Frame();
        p->groundFlag = c.grounded ? 1 : 0;
        // The value is the square of the stick's length. 300 squared is 90000, and the case at
        // exactly 90000 must stay in the hold, so the limit itself does not count; 95000 is a
        // length of about 308.
        p->stick.mStickMag2 = c.stick;
        Frame();
        EXPECT_EQ(p->action, c.action);
        // A parameter of -1 in the table means that the case stays in 327 and its parameter is not
        // looked at. The airborne case has to end in action 11 with parameter 2.
        if (c.parameter >= 0) {
            EXPECT_EQ(p->parameter, c.parameter);
        }
        p->stick.mStickMag2 = 0.0f;
        p->groundFlag = 1;
    }
}

TEST_F(BossHoldsTest, TheGaugeRisesByAPressAndFallsFromThreeToOneInTwoHundredFrames)
{
    e->phaseWord = 0;
    p->EnterAction330(e);
    ASSERT_TRUE(p->IsAction(0, 330));
    RunToStep(330, 3);
    ASSERT_EQ(p->step, 3);
    // References into the action's own work words: slot 1 is the gauge and slot 0 the time left.
    // They mean this only while action 330 runs.
    float& gauge = p->actionWork.actFloat[1];
    float& left = p->actionWork.actFloat[0];
    EXPECT_FLOAT_EQ(gauge, 1.0f);
    // One press: -0.01 + 0.2 (the floor of 1.0 applies after the press).
    Frame({4});
    // 1.0 - 0.01 + 0.2 = 1.19. If the floor were applied before the press was added, the result
    // would be 1.2.
    EXPECT_NEAR(gauge, 1.19f, 1e-5f);
    EXPECT_NEAR(p->pairedHold.motionSpeedFactor, gauge, 1e-6f);
    EXPECT_NEAR(e->speedTrace.back(), gauge, 1e-6f) << "the partner reads the struggle's speed";
    // Other buttons do nothing.
    Frame({0});
    EXPECT_NEAR(gauge, 1.18f, 1e-5f);
    // A press every 20 frames holds it.
    gauge = 2.0f;
    // Far more time than the 281 frames that follow, so the struggle does not run out while the
    // gauge is being measured.
    left = 1000.0f;
    // 60 frames lose 0.6 and the presses at frames 0, 20 and 40 add 0.6, so the gauge comes back
    // to 2.0.
    for (int f = 0; f < 60; ++f) {
        if (f % 20 == 0)
            Frame({4});
        else
            Frame();
    }
    EXPECT_NEAR(gauge, 2.0f, 1e-3f);
    // Presses never take it past 3.0; then 200 frames bring it to 1.0.
    for (int f = 0; f < 20; ++f)
        Frame({4});
    // Each of the 20 pressed frames gains 0.19, which would pass 3.0 at the sixth; the exact
    // compare shows that the gauge stops at the limit.
    EXPECT_FLOAT_EQ(gauge, 3.0f);
    // 199 frames from 3.0 leave 3.0 - 1.99 = 1.01, just above the floor.
    for (int f = 0; f < 199; ++f)
        Frame();
    EXPECT_GT(gauge, 1.0f);
    EXPECT_LT(gauge, 1.02f);
    // The first of the two frames brings the gauge to about 1.0. The second absorbs the rounding
    // of 200 small subtractions, so that the floor gives exactly 1.0.
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(gauge, 1.0f);
}

// ---- em0300

TEST_F(BossHoldsTest, TheOutcomeStruggleEndsThroughItsLossWhateverIsPressed)
{
    // em0300's variant (or the phase word) above 1 gives parameter 1.
    struct cCase {
        int phase, variant;
        std::vector<int> buttons;
        Strings motions;
        std::int32_t state;
    };
    // Phase 2 and variant 2 each suffice for parameter 1, which gives 689 and link state 2.
    // Variant 1 is not above 1 and takes the other branch, 687 with state 1. Pressing changes
    // neither outcome.
    const cCase cases[] = {{2, 0, {}, {"685", "686", "689"}, 2},
                           {0, 2, {4}, {"685", "686", "689"}, 2},
                           {0, 1, {4}, {"685", "686", "687"}, 1},
                           {0, 0, {}, {"685", "686", "687"}, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.phase * 10 + c.variant);
        SCOPED_TRACE(c.buttons.size());
        // Both words are set in every round, since the same partner serves all the cases and would
        // otherwise carry one case's phase into the next.
        e->phaseWord = c.phase;
        e->bossLink.variant = c.variant;
        p->EnterAction329(e);
        ASSERT_TRUE(p->IsAction(0, 329));
        EXPECT_EQ(p->parameter, c.phase > 1 || c.variant > 1 ? 1 : 0);
        Strings trace;
        std::int32_t last = -1;
        for (int f = 0; f < 600 && p->IsAction(0, 329); ++f) {
            if (!c.buttons.empty() && f % 2 == 0)
                Frame({4});
            else
                Frame();
            // Leaves before the reads below, so that the last state and motion kept are the hold's
            // own and not those of the action after it.
            if (!p->IsAction(0, 329))
                break;
            last = p->pairedHold.linkState;
            if (trace.empty() || trace.back() != Playing())
                trace.push_back(Playing());
        }
        EXPECT_EQ(trace, c.motions);
        EXPECT_EQ(last, c.state);
        EXPECT_TRUE(p->IsAction(0, 0));
    }
}

TEST_F(BossHoldsTest, TheCatchAfterAFallIsSavedOnlyByTheBossInItsFirstTwoSteps)
{
    struct cCase {
        int saveFrame;  // -1: never
        bool gameOver;
        Strings motions;
    };
    // A save written after the game over has started comes too late.
    const cCase cases[] = {{-1, true, {"68c"}}, {5, false, {"68c", "68b", "681"}}, {65, true, {"68c"}}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.saveFrame);
        // The game over started by one case would otherwise still be running when the next one
        // checks for it.
        GameOverClearFlags();
        e = Place(0x20300, D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f));
        cScriptedPartner::cScript script;
        if (c.saveFrame >= 0)
            script.writes = {{c.saveFrame, cScriptedPartner::eField::LinkState, 1}};
        // The script makes the partner write link state 1 at the given frame of its own count,
        // which stands for the boss saving the player. The partner is new in each case, so that
        // count starts over.
        e->SetScript(script);
        // A combo running when the fall is caught ends unscored.
        ComboManager::AddHit(22, nullptr);
        // Makes sure there is a running combo to end; without it the zero slots checked after the
        // hold would prove nothing.
        ASSERT_GT(ComboManager::Record().ActiveSlots(), 0);
        p->EnterAction331Fatal(e, 0);
        ASSERT_TRUE(p->IsAction(0, 331));
        EXPECT_EQ(p->frame.forcedActionFrame, 1);
        const Strings trace = Trace(331, 100);
        EXPECT_EQ(ComboManager::Record().ActiveSlots(), 0);
        EXPECT_EQ(trace, c.motions);
        // GameOverIsIdle() returns 0 once the game over is running.
        EXPECT_EQ(GameOverIsIdle() == 0, c.gameOver);
        // Takes the player out of the hold by hand, so that the next case enters from idle
        // whatever this one ended in.
        p->SetAction(0, 0, 0, 0);
    }
}

// The catch after em0300's fall and em0600's counter raise the camera's
// adjust-off word while their step-1 timer runs, and no longer after it.
TEST_F(BossHoldsTest, TheTimedHoldsRaiseTheCamerasAdjustOffWhileTheirTimerRuns)
{
    struct cCase {
        int action;
        std::uint32_t partner;
        int timer;
    };
    // The third number is the work slot of the step-1 timer: slot 1 for 331 and slot 0 for 340.
    for (const cCase& c : {cCase{331, 0x20300, 1}, cCase{340, 0x20600, 0}}) {
        SCOPED_TRACE(c.action);
        e = Place(c.partner, D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f));
        if (c.action == 331)
            p->EnterAction331Fatal(e, 0);
        else
            p->EnterAction340(e);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // Cleared before each frame, so that a 1 afterwards was written by that frame and is not
        // left from an earlier one.
        CameraManager::MainCamera().adjustOffFrame = 0;
        Frame();
        ASSERT_EQ(p->step, 1);
        EXPECT_EQ(CameraManager::MainCamera().adjustOffFrame, 1) << "while the timer runs";
        // Sets the timer to its end instead of waiting for it. The step is still 1 afterwards,
        // which shows that the camera word follows the timer and not the step.
        p->actionWork.actFloat[c.timer] = 0.0f;
        CameraManager::MainCamera().adjustOffFrame = 0;
        Frame();
        ASSERT_EQ(p->step, 1);
        EXPECT_EQ(CameraManager::MainCamera().adjustOffFrame, 0) << "after it";
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(BossHoldsTest, ThePromptAnswerHoldsAtItsLastStepCountingFrames)
{
    p->EnterAction333(e);
    ASSERT_TRUE(p->IsAction(0, 333));
    RunToStep(333, 4);
    ASSERT_EQ(p->step, 4);
    // At the last step the parameter serves as a frame counter, so the check is made against its
    // value on arrival: after f frames it is from + f.
    const int from = p->parameter;
    for (int f = 1; f <= 100; ++f) {
        Frame();
        ASSERT_TRUE(p->IsAction(0, 333));
        ASSERT_EQ(p->step, 4);
        EXPECT_EQ(p->parameter, from + f);
        // No fixture sequence has an A7 window, so this flag is raised by the action itself, and
        // it has to be there in each of the 100 frames.
        EXPECT_NE(p->motion.seq.TestFlagA(7), 0);
    }
    EXPECT_EQ(p->companionModelA.Get(), nullptr);
}

TEST_F(BossHoldsTest, TheNodeRideHoldsOnTheNodeAndAnIndexOutOfRangeIsNoHold)
{
    // A node turned by half a radian about y. The position goes into the fourth row, as the
    // matrices here keep it.
    D3DXMATRIX node;
    D3DXMatrixRotationY(&node, 0.5f);
    node._41 = 3.0f;
    node._42 = 7.0f;
    node._43 = -2.0f;
    e->bossLink.grabNodes = {node};
    e->bossLink.grabIndex = 0;
    p->EnterAction326(e, 2);
    ASSERT_TRUE(p->IsAction(0, 326));
    EXPECT_EQ(p->parameter, 2);
    Frame();
    EXPECT_EQ(Playing(), "682");
    EXPECT_NEAR(p->Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(p->Position().y, 7.0f, 1e-4f);
    const D3DXMATRIX& r = p->RotationMatrix();
    EXPECT_NEAR(std::atan2(r._31, r._33), 0.5f, 1e-3f) << "turned to the node's forward axis";
    // Variants pick their motions.
    e->bossLink.variant = 2;
    p->EnterAction326(e, 0);
    // The same table and index with variant 2 play 69a and 69b, where the entry above played 682.
    EXPECT_EQ(Trace(326, 200), (Strings{"69a", "69b"}));
    EXPECT_TRUE(p->IsAction(0, 0));
    // Index past the table: the standard end, no placement.
    for (std::uint32_t bad : {1u, 0x80000000u, 0xffffffffu}) {
        // The table has one node, so 1 is the first index past it. The other two would be negative
        // if read as signed and would slip through a check of the upper limit alone.
        SCOPED_TRACE(bad);
        e->bossLink.grabIndex = bad;
        p->Position() = D3DXVECTOR4(1.0f, 0.0f, 1.0f, 1.0f);
        p->EnterAction326(e, 1);
        Frame();
        EXPECT_FALSE(p->IsAction(0, 326));
        // The node lies at y = 7, so a height still at 0 shows that the player was not placed
        // before the hold ended.
        EXPECT_FLOAT_EQ(p->Position().y, 0.0f);
    }
}

TEST_F(BossHoldsTest, TheKnockEntryStartsTheBossActionAndLandsOnThePlatform)
{
    // An object at a height and place of its own, so that a landing by it can't be mistaken for
    // one by the boss at (10, 0, 5).
    cScriptedPartner* platform = Place(0x50370, D3DXVECTOR4(-4.0f, 2.0f, 6.0f, 1.0f));
    e->bossLink.mountObject.Set(platform);
    p->EnterAction328(e, 1);
    ASSERT_TRUE(p->IsAction(0, 328));
    // The entry itself starts the boss's action; the call is recorded before any frame has run.
    EXPECT_EQ(e->calls, (Strings{"StartAction35"}));
    EXPECT_EQ(p->pairedHold.linkDamage, 10);
    EXPECT_EQ(Trace(328, 200), (Strings{"688", "681"}));
    EXPECT_TRUE(p->IsAction(0, 0));
    EXPECT_NEAR(p->Position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(p->Position().z, 6.0f, 1e-3f);
    // Without a platform: em0300's stand point, 83 ahead and 1 up.
    e->bossLink.mountObject.Set(nullptr);
    p->EnterAction328(e, 0);
    // The trace is of no interest here; the call runs the hold to its end, where the position is
    // checked.
    Trace(328, 200);
    EXPECT_NEAR(p->Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(p->Position().y, 1.0f, 1e-3f);
    // With the boss at (10, 0, 5), 83 ahead along z gives 88 and 1 up gives y = 1.
    EXPECT_NEAR(p->Position().z, 88.0f, 1e-3f);
}

TEST_F(BossHoldsTest, AThrowLandsOnThePlatformFacingTheBossThenStepsBack)
{
    cScriptedPartner* platform = Place(0x50371, D3DXVECTOR4(0.0f, 0.0f, -10.0f, 1.0f));
    // The boss stands at z = 20 and the platform at z = -10, so facing the boss means looking
    // along +z, a yaw of 0.
    e->Position() = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
    e->bossLink.mountObject.Set(platform);
    p->EnterAction332(e);
    Frame();
    EXPECT_NEAR(p->Position().z, -10.0f, 1e-3f);
    EXPECT_NEAR(p->Angles().y, 0.0f, 1e-4f);
    Frame();
    Frame();
    // A step of -4 from the platform's z of -10, along a yaw of 0, ends at -14.
    EXPECT_NEAR(p->Position().z, -14.0f, 1e-3f) << "moved by (0, 0, -4) along its yaw";
    EXPECT_NE(p->motion.seq.TestFlagA(7), 0);
    EXPECT_EQ(Trace(332, 200), (Strings{"69e"}));
    EXPECT_TRUE(p->IsAction(0, 0));
}

// ---- es010c

// The steered missile's outcome (1 hit, 2 failure) lands in the player's
// PairedActionEnd word at its next update.
TEST_F(BossHoldsTest, TheMissilesOutcomeBecomesThePairedActionEndWord)
{
    for (int result : {1, 2}) {
        ObjCommandQueue::PushNextFrame(p, kPlayerPairedActionEnd, result);
        world.Frame();
        // The word may hold the result of the round before, so the check is that it differs from
        // the new one, not that it is zero.
        EXPECT_NE(p->pairedPropWords.PairedActionEnd, result) << "not within the frame it was sent";
        // The object manager's next frame.
        ObjCommandQueue::BeginFrame();
        // The queue has to be moved on by BeginFrame before this update; a command pushed for the
        // next frame is not delivered without it.
        world.Frame();
        EXPECT_EQ(p->pairedPropWords.PairedActionEnd, result);
    }
}

// ---- em0600

// em0600's queued requests land at the player's next update: its battle
// and boss-finished words, the phase end's hold (339) and the stagger's recoil (341) with the
// boss of the serial (a serial of nothing alive changes nothing), and the
// leash that puts a player beyond the radius back on the sphere.
TEST_F(BossHoldsTest, TheArenaBossesQueuedRequestsLandAtTheNextUpdate)
{
    e = Place(0x20600, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    ObjCommandQueue::Push(p, kPlayerEm0600Battle, 1);
    // A serial 1000 past the last one given out names no object. The request has to be dropped,
    // while the two sent along with it still land.
    ObjCommandQueue::Push(p, kPlayerEm0600PhaseEnd, static_cast<std::int32_t>(cObj::LastSerial() + 1000));
    ObjCommandQueue::Push(p, kPlayerBossFinished, 1);
    EXPECT_EQ(p->em0600Battle, 0) << "not before its update";
    EXPECT_EQ(p->bossFinished, 0);
    world.Frame();
    EXPECT_EQ(p->em0600Battle, 1);
    EXPECT_EQ(p->bossFinished, 1);
    EXPECT_TRUE(p->IsAction(0, 0)) << p->action;
    ObjCommandQueue::Push(p, kPlayerEm0600PhaseEnd, static_cast<std::int32_t>(e->serial));
    world.Frame();
    EXPECT_EQ(p->action, 339);
    // The request carries just a serial; the player has to find the boss by it and take it as
    // partner.
    EXPECT_EQ(p->linkPartner, e);
    p->SetAction(0, 0, 0, 0);
    ObjCommandQueue::Push(p, kPlayerEm0600Stagger, static_cast<std::int32_t>(e->serial));
    world.Frame();
    EXPECT_EQ(p->action, 341);
    p->SetAction(0, 0, 0, 0);

    // The position to start from, the leash's radius and the distance from the origin expected
    // after it.
    struct cCase {
        D3DXVECTOR4 at;
        float radius, length;
    };
    // 70 is pulled in to 60. (30, -40, 0) is 50 from the centre and stays. Radius 0 means no
    // leash, so 70 stays 70. A player at the centre has no direction to be moved along and has to
    // stay at 0; a division by that length would give a NaN and fail the check.
    for (const cCase c : {cCase{{0.0f, 0.0f, 70.0f, 1.0f}, 60.0f, 60.0f}, cCase{{30.0f, -40.0f, 0.0f, 1.0f}, 60.0f, 50.0f},
                          cCase{{0.0f, 0.0f, 70.0f, 1.0f}, 0.0f, 70.0f}, cCase{{0.0f, 0.0f, 0.0f, 1.0f}, 60.0f, 0.0f}}) {
        p->Position() = c.at;
        p->LeashToSphere(c.radius);
        const D3DXVECTOR4& q = p->Position();
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), c.length, 1e-3f) << c.at.z << " " << c.radius;
    }
}

TEST_F(BossHoldsTest, TheHoldAfterACounterHitLastsFourHundredTenFramesOfTimeOrUntilLetGo)
{
    struct cCase {
        float scale;
        int letGoFrame;  // -1: never
        int frames;
    };
    // The partner's write of frame 50 comes after the player's 51st
    // frame; the next frame's check ends the hold.
    const cCase cases[] = {{1.0f, -1, 410}, {0.5f, -1, 820}, {2.0f, -1, 205}, {1.0f, 50, 52}};
    // The hold measures 410 frames of scaled time: at half speed that is 820 calls, at double
    // speed 205. With a let-go at the partner's frame 50, counted from 0, the write comes in call
    // 51 and the player sees it in call 52.
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.scale);
        // Each case gets a partner whose frame count starts at 0; the script's frame numbers
        // depend on that.
        e = Place(0x20600, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
        cScriptedPartner::cScript script;
        if (c.letGoFrame >= 0)
            script.writes = {{c.letGoFrame, cScriptedPartner::eField::LinkState, 1}};
        e->SetScript(script);
        p->timeScale = c.scale;
        p->EnterAction339(e);
        ASSERT_TRUE(p->IsAction(0, 339));
        int frames = 0;
        // The limit of 1000 lies above the longest expected hold, 820, so a hold that doesn't end
        // fails the count instead of hanging the test.
        while (frames < 1000 && p->IsAction(0, 339)) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_TRUE(p->IsAction(0, 0));
    }
    p->timeScale = 1.0f;
}

TEST_F(BossHoldsTest, TheBlowReactionsKeepThePlayerImmuneAndEndInTheFallInTheAir)
{
    struct cCase {
        int action;
        bool grounded;
        const char* motion;
    };
    const cCase cases[] = {{342, true, "7d3"}, {343, true, "7db"}, {344, false, "7d4"}, {345, false, "7d9"}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        switch (c.action) {
        case 342: p->EnterAction342(); break;
        case 343: p->EnterAction343(); break;
        case 344: p->EnterAction344(); break;
        default: p->EnterAction345(); break;
        }
        ASSERT_TRUE(p->IsAction(0, c.action));
        int frames = 0;
        for (; frames < 200 && p->IsAction(0, c.action); ++frames) {
            // Written before every frame, so that each one sees the footing the case asks for,
            // whatever the frame before did with the flag.
            p->groundFlag = c.grounded ? 1 : 0;
            Frame();
            if (!p->IsAction(0, c.action))
                break;
            EXPECT_EQ(Playing(), c.motion);
            // Both protections read 60 after each frame of the motion, not just after the entry.
            ASSERT_FLOAT_EQ(p->noDamageTimer, 60.0f) << frames;
            ASSERT_FLOAT_EQ(p->damageImmuneFrames, 60.0f) << frames;
            ASSERT_EQ(p->frame.mActionBusy, 1);
            ASSERT_EQ(p->frame.forcedActionFrame, 1);
            ASSERT_EQ(p->frame.handPoseA, 0) << "no hand pose of its own";
            ASSERT_EQ(p->frame.costumePartRequest, 0);
        }
        EXPECT_GT(frames, 50) << "the whole motion, not a partner check";
        if (c.grounded) {
            EXPECT_FALSE(p->IsAction(0, 11));
        } else {
            // In the air the reaction goes over into action 11 with parameter 2, the same fall the
            // release check gives.
            EXPECT_TRUE(p->IsAction(0, 11));
            EXPECT_EQ(p->parameter, 2);
        }
        p->groundFlag = 1;
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(BossHoldsTest, TheCounterStandsAtItsAuthoredPlaceAndCallsForOneEm0612AWindow)
{
    // Two different starting places have to end at the same point, (0, 30): the motion's start
    // pose counts as a world position, and neither the player's place nor the boss's has a part in
    // it.
    for (const D3DXVECTOR4& from : {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(-40.0f, 3.0f, 9.0f, 1.0f)}) {
        SCOPED_TRACE(from.x);
        e = Place(0x20600, D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f));
        p->Position() = from;
        p->EnterAction338(e);
        ASSERT_TRUE(p->IsAction(0, 338));
        Frame();
        EXPECT_NEAR(p->Position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(p->Position().z, 30.0f, 1e-4f);
        Trace(338, 200);
        EXPECT_TRUE(p->IsAction(0, 0));
        // The partner is new in each round, so its record of calls holds those of this counter
        // alone.
        const auto spawns = std::count(e->calls.begin(), e->calls.end(), "SpawnEm0612");
        EXPECT_EQ(spawns, 2) << "one for each of the two A6 windows";
    }
}

TEST_F(BossHoldsTest, TheCompanionCounterMakesOneEt006aAndHoldsUntilTheBossLetsGo)
{
    e = Place(0x20600, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    // The fixture has no pack for et006a: each creation asks for it once.
    Hw::cDebugCapture log;
    p->EnterAction347(e);
    ASSERT_TRUE(p->IsAction(0, 347));
    EXPECT_EQ(Trace(347, 300), (Strings{"7dc", "7dd"}));
    ASSERT_TRUE(p->IsAction(0, 347));
    EXPECT_EQ(p->step, 5);
    int asks = 0;
    // Counts how often the id appears in the log. Since the model can't be made here, code that
    // asked again in each frame would show many lines instead of one.
    for (std::size_t at = log.Text().find("(0x6006a)"); at != std::string::npos;
         at = log.Text().find("(0x6006a)", at + 1))
        ++asks;
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(p->companionModelA.Get(), nullptr);
    EXPECT_NE(p->motion.seq.TestFlagA(7), 0);
    // em0600 lets go: the link rule ends the hold two frames on.
    e->SetScript({{}, {{e->Frame(), 0}}, -1});
    // In this call the player acts before the partner's script runs, so the letting go can't be
    // seen until the call after it.
    Frame();
    Frame();
    EXPECT_FALSE(p->IsAction(0, 347));
}

TEST_F(BossHoldsTest, TheKnockBackTurnsAQuarterAndWaitsSixtyFramesAfterItsMotion)
{
    p->Angles().y = 0.0f;
    p->EnterAction346();
    ASSERT_TRUE(p->IsAction(0, 346));
    Frame();
    // A quarter turn to the negative side, -pi/2, made by the first frame.
    EXPECT_NEAR(p->Angles().y, -1.5707964f, 1e-5f);
    // Starts at 1 because the frame that checked the turn already ran.
    int frames = 1;
    while (frames < 500 && p->IsAction(0, 346)) {
        Frame();
        ++frames;
    }
    // About 60 frames of motion and then 60 of waiting. The two frames of room allow for the
    // changes of step.
    EXPECT_GE(frames, 60 + 60);
    EXPECT_LE(frames, 60 + 62);
    // No hit points: no knock-back.
    p->vitality = 0;
    p->EnterAction346();
    EXPECT_FALSE(p->IsAction(0, 346));
}

// The knock-back keeps foot presses on the ground from starting anything
// until its 60 frames have counted down after it.
TEST_F(BossHoldsTest, AfterTheKnockBackGroundFootPressesWaitSixtyFrames)
{
    p->EnterAction346();
    for (int f = 0; f < 500 && p->IsAction(0, 346); ++f)
        Frame();
    ASSERT_FALSE(p->IsAction(0, 346));
    // The block is set to its full 60 when the knock-back ends, not when it starts.
    EXPECT_FLOAT_EQ(p->groundCheckBlockFrames, 60.0f);
    p->timeScale = 1.0f;
    // The timers are counted by hand here: one call at time scale 1 takes one frame off.
    p->StepTimers();
    EXPECT_FLOAT_EQ(p->groundCheckBlockFrames, 59.0f);
    p->SetAction(0, 0, 0, 0);
    p->groundFlag = 1;
    // Opens the foot button's input window directly, so the attack check finds a press without the
    // pad being involved.
    p->windows.Window(pl0000::kFootWindow) = 10;
    EXPECT_EQ(p->CheckAttackInput(0), 0);
    EXPECT_TRUE(p->IsAction(0, 0));
    // In the air the block does not hold.
    p->groundFlag = 0;
    // The window is not opened again before this call, so the check refused on the ground left the
    // press in place.
    EXPECT_EQ(p->CheckAttackInput(0), 1);
    p->SetAction(0, 0, 0, 0);
    p->groundFlag = 1;
    // 59 more calls after the first make 60 and use up the block.
    for (int f = 0; f < 59; ++f)
        p->StepTimers();
    EXPECT_LE(p->groundCheckBlockFrames, 0.0f);
    p->windows.Window(pl0000::kFootWindow) = 10;
    EXPECT_EQ(p->CheckAttackInput(0), 1);
}

// ---- em0500

struct BossHoldsEm0500Test : BossHoldsTest {
    // The boss keeps a link to the machine and the gimmick names the boss as its partner. An entry
    // given the gimmick thus reaches the boss, and through the boss the machine.
    cScriptedPartner* machine = nullptr;
    cScriptedPartner* gimmick = nullptr;
    void SetUp() override
    {
        BossHoldsTest::SetUp();
        e = Place(0x20500, D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f));
        machine = Place(0x50523, D3DXVECTOR4(20.0f, 0.0f, -6.0f, 1.0f));
        // A model of one bone: the platform places by its bone 0.
        packs["machine"] = fixtures::BuildDat({{"m", "wmb", OneBoneModel()}, {"m", "wtb", fixtures::PlaceholderWtb()}});
        // The pack takes a pointer to bytes the fixture's map holds, so the entry has to stay for
        // as long as the machine does.
        machine->ownPack.Set(packs["machine"].data(), static_cast<std::uint32_t>(packs["machine"].size()));
        ASSERT_EQ(machine->LoadOwnModel(), 1);
        // Place already built the matrices, but before the model was there. They are built again
        // so that the new bone has its place.
        machine->UpdateMatrices();
        gimmick = Place(0x5050b, D3DXVECTOR4(-3.0f, 0.0f, 0.0f, 1.0f));
        e->bossLink.gm0523Link.Set(machine);
        gimmick->partner = e;
    }
};

TEST_F(BossHoldsEm0500Test, ThePushBackRunsThreeAnsweredPassesEachHalfAStepFaster)
{
    p->EnterAction354(gimmick);
    ASSERT_TRUE(p->IsAction(0, 354));
    std::vector<float> passSpeeds;
    Strings trace;
    for (int f = 0; f < 2000 && p->IsAction(0, 354); ++f) {
        // The step before the frame is kept so that entering step 3 can be told from staying in
        // it; each pass then adds its speed once.
        const int before = p->step;
        // The prompt answered inside its window.
        if (p->step == 5 && p->motion.seq.TestFlagA(6) != 0)
            p->pairedHold.linkState = 2;
        // Cleared before each frame, so the check below tells whether this frame raised the word.
        CameraManager::MainCamera().adjustOffFrame = 0;
        Frame();
        if (p->IsAction(0, 354)) {
            ASSERT_EQ(CameraManager::MainCamera().adjustOffFrame, 1) << "every step of the passes, frame " << f;
        }
        if (p->step == 3 && before != 3)
            passSpeeds.push_back(p->pairedHold.motionSpeedFactor);
        if (p->IsAction(0, 354) && (trace.empty() || trace.back() != Playing()))
            trace.push_back(Playing());
    }
    EXPECT_EQ(passSpeeds, (std::vector<float>{1.0f, 1.5f, 2.0f}));
    // One run-in (785), three passes of 786, 787 and 788, and then the last push, 792 and 793. The
    // answer is given during 787, whose sequence has the A6 window at frames 20 to 40.
    EXPECT_EQ(trace, (Strings{"785", "786", "787", "788", "786", "787", "788", "786", "787", "788", "792", "793"}));
    EXPECT_TRUE(p->IsAction(0, 0));
    EXPECT_EQ(p->pairedHold.linkDamage, 2000);
}

TEST_F(BossHoldsEm0500Test, AnUnansweredPushGivesThePinThenTheCrush)
{
    p->EnterAction354(gimmick);
    ASSERT_TRUE(p->IsAction(0, 354));
    // Nothing writes the answer here, so the first window passes and the hold goes over to 355.
    for (int f = 0; f < 600 && p->IsAction(0, 354); ++f)
        Frame();
    ASSERT_TRUE(p->IsAction(0, 355));
    EXPECT_EQ(p->pairedHold.linkState, 4);
    EXPECT_EQ(Trace(355, 200), (Strings{"78b"}));
    ASSERT_TRUE(p->IsAction(0, 356));
    EXPECT_EQ(p->linkPartner, e) << "the pin hands over to em0500";
    // With hit points left: hurt, then idle; with none: the game over.
    for (std::int32_t left : {p->vitality, std::int32_t(1)}) {
        SCOPED_TRACE(left);
        p->vitality = left;
        // Enters 356 again by number, so that both rounds start at its first step with the hit
        // points just set. The round with 1 point shows the deadly case.
        p->SetAction(0, 356, 0, 0);
        Frame();
        EXPECT_LT(p->vitality, left);
        EXPECT_EQ(Playing(), p->vitality > 0 ? "78c" : "78d");
        for (int f = 0; f < 200 && p->IsAction(0, 356) && p->step < 12; ++f)
            Frame();
        EXPECT_EQ(p->IsAction(0, 0), left > 1);
        // With 1 hit point left the crush takes the last one: 78d plays, the player does not
        // return to idle and the game over starts.
        EXPECT_EQ(GameOverIsIdle() == 0, left == 1);
    }
}

TEST_F(BossHoldsEm0500Test, TheMachinePlacesThePlayerAndWithoutItThePlayerPlaysInPlace)
{
    struct cCase {
        int skip;
        bool machine;
        Strings motions;
    };
    // Any skip other than 0 becomes parameter 1 and leaves out 791; the 7 shows that the value
    // itself isn't kept. That case also has no machine.
    const cCase cases[] = {{0, true, {"790", "791"}}, {1, true, {"790"}}, {7, false, {"790"}}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.skip);
        e->bossLink.gm0523Link.Set(c.machine ? machine : nullptr);
        p->Position() = D3DXVECTOR4(1.0f, 0.0f, 1.0f, 1.0f);
        p->EnterAction351(e, c.skip);
        ASSERT_TRUE(p->IsAction(0, 351));
        EXPECT_EQ(p->parameter, c.skip != 0 ? 1 : 0);
        Frame();
        if (c.machine) {
            EXPECT_NEAR(p->Position().x, 20.0f, 1e-4f);
            EXPECT_NEAR(p->Position().z, -3.0f, 1e-4f) << "bone 1024's start pose in the machine's frame";
        } else {
            EXPECT_NEAR(p->Position().x, 1.0f, 1e-4f);
        }
        // Starts with the motion of the frame already run. Trace would report the same one first,
        // so repeats are dropped when the two are joined.
        Strings trace{Playing()};
        for (const std::string& m : Trace(351, 300))
            if (m != trace.back())
                trace.push_back(m);
        EXPECT_EQ(trace, c.motions);
        EXPECT_TRUE(p->IsAction(0, 0));
    }
}

TEST_F(BossHoldsEm0500Test, TheGimmickEntriesDoNothingWithoutTheirEm0500)
{
    // Without a partner the three entries have to return with the player still idle, instead of
    // starting a hold on nothing.
    gimmick->partner = nullptr;
    p->EnterAction353(gimmick);
    p->EnterAction355(gimmick);
    p->EnterAction359(gimmick);
    EXPECT_TRUE(p->IsAction(0, 0));
    gimmick->partner = e;
    p->EnterAction359(gimmick);
    EXPECT_TRUE(p->IsAction(0, 359));
    // One entry starts a paired action on both objects, 33 on the boss and 2 on the gimmick.
    EXPECT_EQ(e->calls.back(), "EnterPairedAction 33 0");
    EXPECT_EQ(gimmick->calls.back(), "EnterPairedAction 2 0");
}

TEST_F(BossHoldsEm0500Test, TheTimedPressEndsOnlyOnceItsTimerHasRunOut)
{
    // The spacing of the presses in frames, with 0 for none. The length has to come out the same
    // in each round, since the presses change the speed and not the time.
    for (int pressEvery : {0, 1, 2, 7}) {
        SCOPED_TRACE(pressEvery);
        p->EnterAction361(e);
        ASSERT_TRUE(p->IsAction(0, 361));
        RunToStep(361, 5, 400);
        ASSERT_EQ(p->step, 5);
        int frames = 0;
        float top = 0.0f;
        while (frames < 400 && p->IsAction(0, 361) && p->step == 5) {
            CameraManager::MainCamera().adjustOffFrame = 0;
            if (pressEvery != 0 && frames % pressEvery == 0)
                Frame({4});
            else
                Frame();
            if (p->step == 5) {
                ASSERT_EQ(CameraManager::MainCamera().adjustOffFrame, 0) << "the timed press leaves the camera alone";
            }
            // The highest speed seen over the whole step, so that a short rise past 2.0 is caught
            // even if the speed has fallen again by the end.
            top = std::max(top, p->pairedHold.motionSpeedFactor);
            ++frames;
        }
        // (Its first frame ran with the set-up.)
        EXPECT_GE(frames, 179);
        EXPECT_LE(frames, 180);
        EXPECT_LE(top, 2.0f);
        EXPECT_GE(p->pairedHold.motionSpeedFactor, 0.7f);
        Frame();
        // One more call after step 5 has to bring the hold to 7, with link state 1 set for the
        // partner.
        EXPECT_EQ(p->step, 7);
        EXPECT_EQ(p->pairedHold.linkState, 1);
        Trace(361, 200);
        EXPECT_TRUE(p->IsAction(0, 0));
    }
}

TEST_F(BossHoldsEm0500Test, TheLayerWeightFollowsTheMashGauge)
{
    p->EnterAction362(e);
    ASSERT_TRUE(p->IsAction(0, 362));
    RunToStep(362, 5, 400);
    ASSERT_EQ(p->step, 5);
    ASSERT_NE(p->blendLayerA, nullptr);
    float top = 0.0f;
    for (int f = 0; f < 170 && p->step == 5; ++f) {
        // The gauge's pad mask 64 pressed on every other frame of the first
        // 100.
        p->mPadInput.pressed = f < 100 && f % 2 == 0 ? 64u : 0u;
        // Does what Frame does, player first and partner second, but with the pad word set above;
        // Frame would overwrite it with an action's buttons.
        p->DispatchAction();
        e->Step();
        // Once the step has changed the layer need not be there any more, so it is read only while
        // step 5 lasts.
        if (p->step != 5)
            break;
        ASSERT_NE(p->blendLayerA, nullptr);
        EXPECT_FLOAT_EQ(p->blendLayerA->weight, p->blendLayerWeight);
        EXPECT_GE(p->blendLayerWeight, 0.0f);
        EXPECT_LE(p->blendLayerWeight, 1.0f);
        top = std::max(top, p->blendLayerWeight);
    }
    EXPECT_GT(top, 0.0f) << "the mashing raised the gauge";
}

// ---- the player-double

struct cVerdictCase {
    int difficulty, level;
    bool won;
    std::int32_t damage;
};
// The pairs on either side of a limit fix it: 8 wins and 7 loses at difficulty 2, 10 wins and 9
// loses at 3. Difficulties -1 and 5 lie outside 0 to 3 and must still give a result. The damage
// climbs from 2000 at level 10 through 3000 at 12 to 4000 at 14, and level 20 gives no more.
const cVerdictCase kVerdicts[] = {{0, 0, true, 2000},  {1, 3, true, 2000},   {2, 8, true, 2000},
                                  {2, 7, false, 2000}, {3, 10, true, 2000},  {3, 9, false, 2000},
                                  {-1, 9, false, 2000}, {3, 14, true, 4000}, {5, 20, true, 4000},
                                  {3, 12, true, 3000}};

TEST_F(BossHoldsTest, TheDoubleStruggleIsWonByLevelOverTheDifficultysThreshold)
{
    for (const cVerdictCase& c : kVerdicts) {
        SCOPED_TRACE(c.difficulty * 100 + c.level);
        // (The prompts run out only in the game's update.)
        cButtonMash::Reset();
        cGameProgress::SetDifficulty(c.difficulty);
        e = Place(0x21000, D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f));
        p->EnterAction348(e);
        ASSERT_TRUE(p->IsAction(0, 348));
        for (int f = 0; f < 200 && p->step <= 1; ++f) {
            Frame();
            // The prompt answers with the level.
            if (p->actionWork.actInt[0] >= 0)
                cButtonMash::SetSlotLevel(p->actionWork.actInt[0], static_cast<float>(c.level));
        }
        EXPECT_EQ(p->actionWork.actInt[2], c.level);
        EXPECT_EQ(p->pairedHold.linkDamage, c.damage);
        EXPECT_EQ(p->step, c.won ? 4 : 6);
        Frame();
        EXPECT_EQ(Playing(), c.won ? "472" : "474");
        EXPECT_EQ(p->pairedHold.linkState, c.won ? 1 : 2);
        Trace(348, 200);
        // A lost struggle sends the player into action 417; a won one must not.
        EXPECT_TRUE(c.won ? !p->IsAction(0, 417) : p->IsAction(0, 417));
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(BossHoldsTest, ThePowerUpStruggleRaisesThePowerToTwoAtLevelFourteen)
{
    struct cCase {
        int level;
        float power;
    };
    // At difficulty 3 the power runs from 1.0 at level 10 to 2.0 at 14, so 12 gives 1.5. Levels
    // below the limit keep 1.0 and those above 14 stay at 2.0.
    const cCase cases[] = {{0, 1.0f}, {10, 1.0f}, {12, 1.5f}, {14, 2.0f}, {20, 2.0f}};
    cGameProgress::SetDifficulty(3);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.level);
        cButtonMash::Reset();
        e = Place(0x21000, D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f));
        p->EnterAction349(e);
        ASSERT_TRUE(p->IsAction(0, 349));
        for (int f = 0; f < 400 && p->step <= 3; ++f) {
            // The prompt's slot is set by the time step 3 is reached. The level goes in before the
            // frame, so the frame that ends the step already reads it.
            if (p->step == 3)
                cButtonMash::SetSlotLevel(p->actionWork.actInt[0], static_cast<float>(c.level));
            Frame();
        }
        EXPECT_FLOAT_EQ(p->actionWork.actFloat[7], c.power);
        EXPECT_FLOAT_EQ(p->mAttackPowerScale, c.power);
        // The same limit of 10 decides between step 4 and step 6, even though level 10 itself adds
        // no power.
        EXPECT_EQ(p->step, c.level >= 10 ? 4 : 6);
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(BossHoldsTest, ThePassesEndAfterTheFirstMotionOnTheEasyDifficulties)
{
    for (int difficulty : {0, 1, 2}) {
        SCOPED_TRACE(difficulty);
        cGameProgress::SetDifficulty(difficulty);
        e = Place(0x21000, D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f));
        cScriptedPartner* g = Place(0x50507, D3DXVECTOR4(2.0f, 0.0f, 3.0f, 1.0f));
        g->partner = e;
        p->EnterAction350(g);
        ASSERT_TRUE(p->IsAction(0, 350));
        CameraManager::MainCamera().direct.resetReference = 0;
        Frame();
        // The number of passes still to come: none at difficulties 0 and 1, three at 2.
        EXPECT_EQ(p->actionWork.actInt[1], difficulty < 2 ? 0 : 3);
        EXPECT_EQ(CameraManager::MainCamera().direct.resetReference, 1) << "the camera's reference is reset";
        // The first frame ran above for the checks, so its motion opens the list and the repeat
        // that Trace reports is dropped.
        Strings trace{Playing()};
        for (const std::string& m : Trace(350, 400))
            if (m != trace.back())
                trace.push_back(m);
        if (difficulty < 2) {
            EXPECT_EQ(trace, (Strings{"7a3"}));
            EXPECT_EQ(p->pairedHold.linkState, 3);
        } else {
            // Unanswered: the first pass costs the player.
            EXPECT_EQ(trace, (Strings{"7a3", "7a5"}));
            EXPECT_TRUE(p->IsAction(0, 417));
            EXPECT_EQ(p->pairedHold.linkState, 4);
        }
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(BossHoldsEm0500Test, TheOtherHoldsPlayTheirMotionsAndEndOrWaitForEm0500)
{
    struct cCase {
        int action;
        std::function<void()> enter;
        Strings motions;
        bool held;  // still held when the motions have run
        std::int32_t state;
        Strings camera;  // the motions whose frames raise the camera's adjust-off word
    };
    // The entries are functions that read e and gimmick when they are called, not when the table
    // is built.
    const std::vector<cCase> cases = {
        {352, [this] { p->EnterAction352(e); }, {"789", "78a"}, false, 0, {"789"}},
        {353, [this] { p->EnterAction353(gimmick); }, {"78e"}, false, 0, {}},
        {357, [this] { p->EnterAction357(e); }, {"950", "951", "952"}, true, 0, {"950"}},
        {358, [this] { p->EnterAction358(gimmick); }, {"953", "954", "956", "793"}, false, 1, {"953", "954", "956", "793"}},
        {359, [this] { p->EnterAction359(gimmick); }, {"957"}, false, 0, {"957"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        cButtonMash::Reset();
        c.enter();
        ASSERT_TRUE(p->IsAction(0, c.action));
        Strings trace;
        std::int32_t state = -1;
        for (int f = 0; f < 600 && p->IsAction(0, c.action); ++f) {
            CameraManager::MainCamera().adjustOffFrame = 0;
            Frame();
            if (!p->IsAction(0, c.action))
                break;
            const bool camera = std::find(c.camera.begin(), c.camera.end(), Playing()) != c.camera.end();
            // Tested in both directions: a frame of a motion that isn't listed must leave the word
            // at 0. For 352 that means 789 raises it and 78a does not.
            ASSERT_EQ(CameraManager::MainCamera().adjustOffFrame, camera ? 1 : 0) << Playing() << " frame " << f;
            state = p->pairedHold.linkState;
            if (trace.empty() || trace.back() != Playing())
                trace.push_back(Playing());
        }
        EXPECT_EQ(trace, c.motions);
        // Of these, 357 stays in its hold until the boss lets go, so it is still active when the
        // 600 frames are over.
        EXPECT_EQ(p->IsAction(0, c.action), c.held);
        EXPECT_EQ(state, c.state);
        p->SetAction(0, 0, 0, 0);
    }
}

TEST_F(BossHoldsEm0500Test, TheFrozenHoldKeepsItsFrameUntilLetGo)
{
    cScriptedPartner::cScript script;
    script.writes = {{30, cScriptedPartner::eField::LinkState, 1}};
    e->SetScript(script);
    p->EnterAction360(e);
    ASSERT_TRUE(p->IsAction(0, 360));
    // The frame the motion stands at on entry; the hold must show this same frame for as long as
    // it lasts.
    const float at = p->motion.GetFrame();
    int frames = 0;
    while (frames < 100 && p->IsAction(0, 360)) {
        Frame();
        ++frames;
        if (p->IsAction(0, 360)) {
            EXPECT_FLOAT_EQ(p->motion.GetFrame(), at);
            EXPECT_NE(p->motion.seq.TestFlagA(7), 0);
        }
    }
    // The partner writes at its frame 30, which is its 31st step, and the player sees it one call
    // later, in the 32nd.
    EXPECT_EQ(frames, 32);
    EXPECT_TRUE(p->IsAction(0, 0));
}

// ---- through the player's whole update

TEST_F(BossHoldsEm0500Test, ThreeHoldsRunThroughThePlayersWholeUpdateWithoutAFaultLine)
{
    Hw::cDebugCapture log;
    // Runs the whole world update and then steps the partner by hand. It returns as soon as the
    // action number changes, so the next call can pick up the action that followed, as 355 does
    // after 354.
    const auto run = [this](int action, cScriptedPartner* partner, int frames) {
        Strings trace;
        for (int f = 0; f < frames && p->action == action; ++f) {
            world.Frame();
            partner->Step();
            if (p->action == action && (trace.empty() || trace.back() != Playing()))
                trace.push_back(Playing());
        }
        return trace;
    };
    cScriptedPartner* boss = Place(0x20300, D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f));
    boss->phaseWord = 2;
    p->EnterAction329(boss);
    EXPECT_EQ(run(329, boss, 600), (Strings{"685", "686", "689"}));
    EXPECT_TRUE(p->IsAction(0, 0));
    cScriptedPartner* big = Place(0x20600, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    p->EnterAction339(big);
    EXPECT_EQ(run(339, big, 600), (Strings{"7f6"}));
    EXPECT_TRUE(p->IsAction(0, 0));
    p->EnterAction354(gimmick);
    EXPECT_EQ(run(354, e, 600), (Strings{"785", "786", "787"}));
    EXPECT_EQ(run(355, e, 200), (Strings{"78b"}));
    EXPECT_EQ(run(356, e, 200), (Strings{"78c"}));
    EXPECT_TRUE(p->IsAction(0, 0));
    // Lines with "[Player]" or "missing" are those that report a fault, for instance a file that
    // could not be found; the whole log is printed if one turns up.
    EXPECT_FALSE(log.Contains("[Player]")) << log.Text();
    EXPECT_FALSE(log.Contains("missing")) << log.Text();
}

// The entries the bosses call directly keep their partner over the
// frame's target pass, which lets go of a partner outside a forced action.
TEST_F(BossHoldsEm0500Test, TheDirectEntriesHoldThroughThePlayersWholeUpdate)
{
    struct cCase {
        int action;
        std::uint32_t id;
        std::function<void(cScriptedPartner*)> enter;
    };
    const std::vector<cCase> cases = {
        {326, 0x20300, [this](cScriptedPartner* x) { p->EnterAction326(x, 1); }},
        {328, 0x20300, [this](cScriptedPartner* x) { p->EnterAction328(x, 2); }},
        {331, 0x20300, [this](cScriptedPartner* x) { p->EnterAction331Fatal(x, 0); }},
        {332, 0x20300, [this](cScriptedPartner* x) { p->EnterAction332(x); }},
        {341, 0x20600, [this](cScriptedPartner* x) { p->EnterAction341(x); }},
        {351, 0x20500, [this](cScriptedPartner* x) { p->EnterAction351(x, 0); }},
        {352, 0x20500, [this](cScriptedPartner* x) { p->EnterAction352(x); }},
        {356, 0x20500, [this](cScriptedPartner* x) { p->EnterAction356(x); }},
        {357, 0x20500, [this](cScriptedPartner* x) { p->EnterAction357(x); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        cScriptedPartner* partner = Place(c.id, D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f));
        partner->bossLink.gm0523Link.Set(machine);
        c.enter(partner);
        ASSERT_TRUE(p->IsAction(0, c.action));
        // The target pass is part of the whole update, so a partner that is let go by it would be
        // gone after the first of these frames.
        for (int f = 0; f < 3; ++f) {
            world.Frame();
            partner->Step();
        }
        EXPECT_TRUE(p->IsAction(0, c.action));
        EXPECT_EQ(p->linkPartner, partner);
        p->SetAction(0, 0, 0, 0);
        // Retired after the player has left the hold; one more update then passes before the next
        // case places its own partner.
        partner->Retire();
        world.Frame();
    }
}

// em0500's queued ride release lands at the player's next update as the
// late struggle end (356) with the body of the serial, which goes to its 29
// at step 2; a serial that names nothing alive changes nothing.
TEST_F(BossHoldsEm0500Test, TheQueuedRideReleaseEntersTheLateStruggleEndAtTheNextUpdate)
{
    ObjCommandQueue::Push(p, kPlayerRideRelease, static_cast<std::int32_t>(cObj::LastSerial() + 1000));
    world.Frame();
    EXPECT_TRUE(p->IsAction(0, 0)) << p->action;
    ObjCommandQueue::Push(p, kPlayerRideRelease, static_cast<std::int32_t>(e->serial));
    EXPECT_TRUE(p->IsAction(0, 0)) << "not before its update";
    world.Frame();
    EXPECT_TRUE(p->IsAction(0, 356)) << p->action;
    EXPECT_EQ(p->linkPartner, e);
    ASSERT_FALSE(e->calls.empty());
    // The partner's last recorded call is the body being sent to its 29, with 2 as the second
    // value.
    EXPECT_EQ(e->calls.back(), "EnterPairedAction 29 2");
}

// The traces of the struggle, the held hold and the passes (the lines
// ZORVANE_LOG=1 writes), run through the player's whole update.
TEST_F(BossHoldsEm0500Test, TheStruggleTheHeldHoldAndThePassesLeaveTheirTraces)
{
    Hw::cDebugCapture log;
    // Like the run of the test above, but it can also play the boss's answer: in step 5, inside
    // the A6 window, it sets link state 2.
    const auto run = [this](int action, cScriptedPartner* partner, int frames, bool answer) {
        for (int f = 0; f < frames && p->action == action; ++f) {
            if (answer && p->step == 5 && p->motion.seq.TestFlagA(6) != 0)
                p->pairedHold.linkState = 2;
            world.Frame();
            partner->Step();
        }
    };
    // Looks for each line after the end of the one found before it. This matters for the two "pass
    // 1 at speed 1.0" lines: the second has to come from the second run of 354 and can't be met by
    // the first.
    const auto inOrder = [&log](const Strings& lines) {
        std::size_t at = 0;
        for (const std::string& l : lines) {
            at = log.Text().find(l, at);
            if (at == std::string::npos)
                return testing::AssertionFailure() << "no \"" << l << "\" in order in:\n" << log.Text();
            at += l.size();
        }
        return testing::AssertionSuccess();
    };
    // 329 with parameter 1 is lost whatever is pressed.
    cScriptedPartner* boss = Place(0x20300, D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f));
    boss->phaseWord = 2;
    p->EnterAction329(boss);
    run(329, boss, 600, false);
    // 339 runs out its time at 1.0, or is let go.
    cScriptedPartner* big = Place(0x20600, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    p->EnterAction339(big);
    run(339, big, 600, false);
    cScriptedPartner::cScript letGo;
    // The write falls in the partner's 31st step, which is why the line expected below says 31
    // frames.
    letGo.writes = {{30, cScriptedPartner::eField::LinkState, 1}};
    cScriptedPartner* letting = Place(0x20600, D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    letting->SetScript(letGo);
    p->EnterAction339(letting);
    run(339, letting, 600, false);
    // 354 answered three times, then left unanswered.
    p->EnterAction354(gimmick);
    run(354, e, 2000, true);
    EXPECT_TRUE(p->IsAction(0, 0));
    p->EnterAction354(gimmick);
    run(354, e, 600, false);
    EXPECT_TRUE(inOrder({"[pl0000] hold 329: the struggle lost through pl0010_689",
                         "[pl0000] hold 339: its time ran out after 410 frames",
                         "[pl0000] hold 339: let go after 31 frames",
                         "[pl0000] hold 354: pass 1 at speed 1.0", "[pl0000] hold 354: pass 2 at speed 1.5",
                         "[pl0000] hold 354: pass 3 at speed 2.0", "[pl0000] hold 354: the last push after 3 passes",
                         "[pl0000] hold 354: pass 1 at speed 1.0", "[pl0000] hold 354: pass 1 unanswered, pinned"}));
    // No struggle is won in this test, so the word must not appear anywhere in the log.
    EXPECT_FALSE(log.Contains("won")) << log.Text();
    EXPECT_FALSE(log.Contains("[Player]")) << log.Text();
}

// Nothing moves 358 from step 5 to 6; entered there, the release plays
// without its sequence, lets go and ends as step 5 does.
TEST_F(BossHoldsEm0500Test, TheAnswersSecondReleaseLetsGoAndEndsAsTheFirst)
{
    p->EnterAction358(gimmick);
    ASSERT_TRUE(p->IsAction(0, 358));
    RunToStep(358, 5, 600);
    ASSERT_EQ(p->step, 5);
    EXPECT_EQ(p->linkModeWordB, 2);
    // A speed other than 1.0, so that the check of motionSpeedFactor below shows it was taken from
    // this work word.
    p->actionWork.actFloat[2] = 2.0f;
    // The step is set by hand, and a single frame then has to carry out step 6 and move on to 7.
    p->step = 6;
    Frame();
    EXPECT_EQ(p->step, 7);
    EXPECT_EQ(Playing(), "956");
    EXPECT_EQ(p->pairedHold.linkState, 2);
    EXPECT_FLOAT_EQ(p->pairedHold.motionSpeedFactor, 2.0f);
    // Compares addresses: the machine must be playing the registered bytes of file 016, which is
    // the file its type 18 uses.
    EXPECT_EQ(machine->motion.GetMotion().Data(), FindFile("gm0523.dat\\gm0523_016.mot", nullptr))
        << "the machine at its type 18";
    Strings trace;
    for (int f = 0; f < 600 && p->IsAction(0, 358); ++f) {
        Frame();
        if (p->IsAction(0, 358) && (trace.empty() || trace.back() != Playing()))
            trace.push_back(Playing());
    }
    EXPECT_EQ(trace, (Strings{"956", "793"}));
    EXPECT_TRUE(p->IsAction(0, 0));
}

// ---- partners retired

TEST_F(BossHoldsTest, APartnerRetiredAtAnyStepEndsTheHoldWithinThreeFrames)
{
    struct cCase {
        int action;
        std::function<void()> enter;
        int steps;
    };
    // Each entry reads e when it is called, so it takes the partner just placed for that round.
    // The last number is how many steps, counted from 0, are tried.
    const std::vector<cCase> cases = {
        {329, [this] { p->EnterAction329(e); }, 8},
        {331, [this] { p->EnterAction331Fatal(e, 0); }, 6},
        {333, [this] { p->EnterAction333(e); }, 5},
        {341, [this] { p->EnterAction341(e); }, 2},
        {347, [this] { p->EnterAction347(e); }, 6},
        {348, [this] { p->EnterAction348(e); }, 8},
        {361, [this] { p->EnterAction361(e); }, 8},
    };
    for (const cCase& c : cases) {
        for (int s = 0; s < c.steps; ++s) {
            SCOPED_TRACE(c.action * 100 + s);
            // A new partner for every step, because the one of the round before has been retired.
            // All seven actions get an em0300 here, whichever boss they belong to.
            e = Place(0x20300, D3DXVECTOR4(10.0f, 0.0f, 5.0f, 1.0f));
            c.enter();
            ASSERT_TRUE(p->IsAction(0, c.action));
            RunToStep(c.action, s, 400);
            // Some step numbers are passed over on the way or not reached without an answer. Those
            // rounds are skipped, since there is no moment in them at which to retire the partner.
            if (!p->IsAction(0, c.action) || p->step != s)
                continue;
            e->Retire();
            // Runs the player's action without Frame, which would also step the retired partner.
            // The hold has to notice by itself, within three calls, that its partner is gone.
            for (int f = 0; f < 3 && p->IsAction(0, c.action); ++f)
                p->DispatchAction();
            EXPECT_FALSE(p->IsAction(0, c.action));
            p->SetAction(0, 0, 0, 0);
        }
    }
}

} // namespace boss_holds_test
