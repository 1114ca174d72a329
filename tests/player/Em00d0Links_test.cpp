// The em00d0 grabs (363, 364) and the em060c counter (365) on the fixture
// player against a scripted partner and em00d0's least form.

#include "FixturePlayerTest.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/cScriptedPartner.h"
#include "enemy/em00d0.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace em00d0_links_test {

// Radians in one degree: 120 times it is about 2.094, the turn the side cases expect.
constexpr float kDegree = 0.0174532924f;

// Builds a pack in memory in which each number gives one motion and its sequence: "680" becomes
// pl0010_680.mot and pl0010_680_1.seq. All the motions are the same still one, so what moves the
// player in these tests is the action's own placement.
fixtures::Bytes GrabPack(const std::vector<const char*>& numbers)
{
    fixtures::MotSpec still = fixtures::SampleMotion(20, 0);
    // With the curves of bones -1 and 0x400 gone, the motion brings no movement of its own for
    // them that would blur the position checks at 1e-4.
    std::erase_if(still.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1 || c.bone == 0x400; });
    std::vector<fixtures::DatMember> members;
    for (const char* n : numbers) {
        const std::string base = std::string("pl0010_") + n;
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(still)});
        // An empty SeqSpec has no flag windows, so nothing in these actions is triggered by a
        // sequence flag.
        members.push_back({base + "_1.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

// Puts the player at the origin and a scripted partner 5 ahead on z, with the packs of both
// enemies registered. The tests enter an action with the partner and step it by Frame(), which
// runs the action alone; one test uses world.Frame() for the whole update.
struct Em00d0LinksTest : player_test::cFixturePlayerTest {
    // These are members because their data() pointers go to FileRegistry::Add: the buffers have to
    // outlive SetUp.
    fixtures::Bytes em00d0Pack, em060cPack;
    cScriptedPartner* e = nullptr;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        em00d0Pack = GrabPack({"680", "681", "682", "683"});
        em060cPack = GrabPack({"508", "50c"});
        ASSERT_EQ(FileRegistry::Add(em00d0Pack.data(), static_cast<std::uint32_t>(em00d0Pack.size()), "em00d0.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em060cPack.data(), static_cast<std::uint32_t>(em060cPack.size()), "em060c.dat"), 1);
        e = MakePartner();
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Makes a partner, puts it in the main object list and returns it. A test that retires its
    // partner calls this again for a fresh one.
    cScriptedPartner* MakePartner()
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x2060c;
        o->buildContext = &ObjManager::BuildContext();
        // Position and centre are set together and the matrices are rebuilt after them, so all of
        // them agree on z = 5 before the object can be found in the list.
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
        o->UpdateMatrices();
        // The status word must not be 0 for the counter's hold: clearing it is how the counter
        // test makes the partner let go.
        o->filterWords[0] = 1;
        // The lock is taken once the object is complete and is held until the return, so the
        // insertion happens under it.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
    void Frame()
    {
        p->mPadInput.pressed = 0;
        p->DispatchAction();
    }
};

TEST_F(Em00d0LinksTest, TheSecondPlacementTurnsByTheSide)
{
    struct cCase {
        int side;
        float turn;
    };
    // Side 1 turns by -120 degrees, giving _31 = -0.866 and _33 = -0.5; side 2 gives +0.866 and
    // -0.5; side 0 leaves the player unturned with 0 and 1.
    for (const cCase& c : {cCase{1, -120.0f}, cCase{2, 120.0f}, cCase{0, 0.0f}}) {
        SCOPED_TRACE(c.side);
        p->EnterAction363(e, c.side);
        ASSERT_TRUE(p->IsAction(0, 363));
        EXPECT_EQ(p->parameter, c.side);
        // The limit of 100 frames keeps a stuck action from hanging the test; the step is then
        // asserted on its own.
        for (int n = 0; p->IsAction(0, 363) && p->step < 3 && n < 100; ++n)
            Frame();
        ASSERT_EQ(p->step, 3);
        EXPECT_NEAR(p->RotationMatrix()._31, std::sin(c.turn * kDegree), 1e-4f);
        EXPECT_NEAR(p->RotationMatrix()._33, std::cos(c.turn * kDegree), 1e-4f);
        EXPECT_NEAR(p->Position().z, 5.0f, 1e-4f) << "at the partner";
        // The rest of the action is played out so that the next side is entered from outside 363.
        while (p->IsAction(0, 363))
            Frame();
    }
}

TEST_F(Em00d0LinksTest, TheSetDownIsPlacedByTheSideAndHeldByTheSharedBlock)
{
    struct cCase {
        int side;
        float turn;
    };
    // A partner with its own yaw shows that the two turns add up: side 2 expects 0.5 + 2.094 =
    // 2.594, side 1 expects -1.594, and side 5, which is neither 1 nor 2, just 0.5.
    e->Angles().y = 0.5f;
    e->UpdateMatrices();
    for (const cCase& c : {cCase{1, -120.0f}, cCase{2, 120.0f}, cCase{5, 0.0f}}) {
        SCOPED_TRACE(c.side);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Cleared in each case, so the 1 read after the frame was written by that frame.
        p->frame.boneCtrlOffFrame = 0;
        p->EnterAction364(e, c.side);
        ASSERT_TRUE(p->IsAction(0, 364));
        Frame();
        // The start pose against the partner: its position, its turn and
        // the side's.
        const float yaw = 0.5f + c.turn * kDegree;
        // The yaw is recovered from the third row of the rotation matrix, and the difference is
        // wrapped so that headings a full turn apart compare equal.
        EXPECT_NEAR(WrapAngle(std::atan2(p->RotationMatrix()._31, p->RotationMatrix()._33) - yaw), 0.0f, 1e-4f);
        EXPECT_NEAR(p->Position().z, 5.0f, 1e-4f);
        // The turn lives in the rotation matrix; the Euler yaw stays at 0.
        EXPECT_FLOAT_EQ(p->Angles().y, 0.0f);
        EXPECT_EQ(p->frame.boneCtrlOffFrame, 1);
        EXPECT_EQ(p->frame.forcedActionFrame, 1);
        EXPECT_FLOAT_EQ(p->noDamageTimer, 2.0f);
        EXPECT_FLOAT_EQ(p->damageImmuneFrames, 2.0f);
        EXPECT_EQ(p->flags.load() & 0x6u, 0u);
        for (int n = 0; p->IsAction(0, 364) && n < 100; ++n)
            Frame();
        EXPECT_TRUE(p->IsAction(0, 0)) << "without em00d0 the set-down plays in place and ends";
    }
}

TEST_F(Em00d0LinksTest, TheGrabsWithoutAPartnerPlayInPlace)
{
    for (int action : {363, 364}) {
        SCOPED_TRACE(action);
        // Each pass retires its partner, so the next one needs a new one.
        e = MakePartner();
        if (action == 363)
            p->EnterAction363(e, 2);
        else
            p->EnterAction364(e, 2);
        ASSERT_TRUE(p->IsAction(0, action));
        e->Retire();
        // The spot is far from the partner's (0, 0, 5), so any placement against the retired
        // partner would show in x and z.
        p->Position() = D3DXVECTOR4(7.0f, 0.0f, -2.0f, 1.0f);
        int frames = 0;
        for (; p->IsAction(0, action) && frames < 100; ++frames)
            Frame();
        EXPECT_GT(frames, 3) << "the grab is not ended by a lost partner";
        EXPECT_NEAR(p->Position().x, 7.0f, 1e-4f);
        EXPECT_NEAR(p->Position().z, -2.0f, 1e-4f);
        EXPECT_TRUE(p->IsAction(0, 0));
    }
}

TEST_F(Em00d0LinksTest, TheGrabKeepsItsPartnerThroughThePlayersWholeUpdate)
{
    p->EnterAction363(e, 1);
    ASSERT_TRUE(p->IsAction(0, 363));
    for (int f = 0; f < 3; ++f)
        world.Frame();
    EXPECT_TRUE(p->IsAction(0, 363));
    EXPECT_EQ(p->linkPartner, e);
}

TEST_F(Em00d0LinksTest, AGrabNodeIndexOutsideTheTableHoldsNoOne)
{
    auto* made = dynamic_cast<em00d0*>(ObjFactoryCreate(ObjManager::Heap(), em00d0::kId));
    ASSERT_NE(made, nullptr) << "the catalogue makes the least form";
    em00d0& grabber = *made;
    grabber.grabNodes[0] = 3;
    // The indices lie on both sides of the table: -1 just below its start, 4 and up past its end,
    // the last being the largest int.
    for (int index : {-1, 4, 7, 0x7fffffff}) {
        grabber.grabNodeIndex = index;
        EXPECT_EQ(grabber.GrabNode(), nullptr) << index;
    }
    grabber.side = 2;
    grabber.Angles().y = 0.0f;
    D3DXVECTOR4 at;
    float yaw = 0.0f;
    grabber.GrabStandPoint(&at, &yaw);
    // Side 2 stands 83 out at 120 degrees, so x is 83 * 0.866 = 71.9. The yaw adds half a turn to
    // look back at the grabber: 300 degrees, which wraps to -60.
    EXPECT_NEAR(at.x, 83.0f * std::sin(120.0f * kDegree), 1e-3f);
    EXPECT_NEAR(at.y, 1.0f, 1e-5f);
    EXPECT_NEAR(WrapAngle(yaw - (120.0f * kDegree + 3.14159265f)), 0.0f, 1e-5f);
    made->Destroy(true);
}

TEST_F(Em00d0LinksTest, TheBossesQueuedMovesLandWhenThePlayerTakesItsCommands)
{
    struct cCase {
        const char* what;
        std::int32_t command;
    };
    for (const cCase& c : {cCase{"pin onto the core", kPlayerPinToCore}, cCase{"push back", kPlayerArenaPushOut}}) {
        SCOPED_TRACE(c.what);
        const D3DXVECTOR4 at(3.0f, 4.0f, -7.0f, 1.0f);
        // Both target points get the same value, so one set of checks serves either command.
        e->bossLink.coreSnapPoint = e->bossLink.pushOutPoint = at;
        e->bossLink.coreSnapAxis = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The command names the partner by its serial and not by pointer, which is what lets a
        // stale one be ignored when the queue is drained.
        ObjCommandQueue::Push(p, c.command, static_cast<std::int32_t>(e->serial));
        EXPECT_FLOAT_EQ(p->Position().x, 0.0f) << "nothing moves before the player's frame";
        ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr);
        EXPECT_FLOAT_EQ(p->Position().x, at.x);
        EXPECT_FLOAT_EQ(p->Position().y, at.y);
        EXPECT_FLOAT_EQ(p->Position().z, at.z);
        // A serial no longer alive moves nothing.
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        ObjCommandQueue::Push(p, c.command, static_cast<std::int32_t>(e->serial + 100000));
        ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr);
        EXPECT_FLOAT_EQ(p->Position().x, 0.0f);
    }
}

TEST_F(Em00d0LinksTest, TheFinisherEntryStartsTheRealBossesFinisher)
{
    auto* boss = dynamic_cast<em00d0*>(ObjFactoryCreate(ObjManager::Heap(), em00d0::kId));
    ASSERT_NE(boss, nullptr);
    boss->objId = em00d0::kId;
    // Starting at step 1 of another action makes both changes visible: the entry has to set the
    // finisher and also step 0.
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 1, 0);
    p->EnterAction364(boss, 0);
    ASSERT_TRUE(p->IsAction(0, 364));
    EXPECT_EQ(boss->action, em00d0::kActFinisher);
    EXPECT_EQ(boss->step, 0);
    // The player leaves the action and drops its partner pointer before the boss is destroyed, so
    // it keeps no pointer to a dead object.
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    p->linkPartner = nullptr;
    boss->Destroy(true);
}

TEST_F(Em00d0LinksTest, TheCounterSteersOnlyFarAndSidewaysAndStaysImmune)
{
    struct cCase {
        const char* what;
        float magnitude;
        float angle;
        float turn; // degrees a frame
    };
    // Steering needs both distance and a sideways push: 700000 counts as far and 600000 does not,
    // and a stick straight ahead gives no turn. A push to the left raises the heading by 5 degrees
    // a frame.
    const cCase cases[] = {{"far left", 700000.0f, -1.57f, 5.0f},
                           {"far right", 700000.0f, 1.57f, -5.0f},
                           {"far ahead", 700000.0f, 0.0f, 0.0f},
                           {"pushed but not far", 600000.0f, -1.57f, 0.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The end of each case sets this word to 0, so it is raised again before the next entry.
        e->filterWords[0] = 1;
        p->EnterAction365(e);
        ASSERT_TRUE(p->IsAction(0, 365));
        p->frame.freezeComboScore = 0;
        Frame();
        ASSERT_EQ(p->step, 1);
        EXPECT_EQ(p->frame.freezeComboScore, 1) << "comboFreezeFrame";
        // The stick is set after the start frame, so the change in actFloat[6] comes from one
        // frame of step 1.
        p->stick.mStickMag2 = c.magnitude;
        p->stickAngle = c.angle;
        const float before = p->actionWork.actFloat[6];
        CameraManager::MainCamera().adjustOffFrame = 0;
        Frame();
        EXPECT_NEAR(WrapAngle(p->actionWork.actFloat[6] - before), c.turn * kDegree, 1e-4f);
        EXPECT_EQ(CameraManager::MainCamera().adjustOffFrame, 1) << "the hold's camera";
        EXPECT_FLOAT_EQ(p->noDamageTimer, 30.0f);
        EXPECT_FLOAT_EQ(p->damageImmuneFrames, 30.0f);
        p->stick.mStickMag2 = 0.0f;
        // The partner's status word going 0 lets it go; the Check ends.
        e->filterWords[0] = 0;
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_FALSE(p->IsAction(0, 365));
        EXPECT_EQ(p->linkPartner, nullptr);
    }
}

} // namespace em00d0_links_test
