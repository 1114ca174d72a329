// The swing door: the open, shake, wait, close and settle of its wings,
// the held door, Close's one state, the first closing frame and the hit
// test's refusals.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "gimmick/base/cSwingDoorObj.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"

#include <cmath>
#include <string>
#include <numbers>

namespace {

// Drives one cSwingDoorObj a frame at a time and checks its action, step, wing yaws, flags and
// log. A test starts the door through Open, OpenHeld, SetOpenAngles or TestHit, then lets Update
// carry it forward, mostly through RunTo. The door finds the player through the global gPlayer,
// which SetUp points at a plain object and some tests replace or clear. Frame counts and log text
// are compared exactly in places, so a change to the door's timing or messages shows up here.
constexpr std::uint32_t kGm012f = 0x5012f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Yaw checks rely on the two wings mirroring each other: at full opening they stand at opposite
// quarter turns, and openSide decides the signs.
struct SwingDoor : GimmickFixture {
    cSwingDoorObj* door = nullptr;
    // A stand-in for the player the door measures from.
    cGameObj* player = nullptr;

    void SetUp() override
    {
        // The base runs first because Make and GiveModel use what it sets up. The door gets its
        // model before Init, and the player gets one before LoadOwnModel.
        GimmickFixture::SetUp();
        door = Make<cSwingDoorObj>(kGm012f);
        ASSERT_NE(door, nullptr);
        GiveModel(*door);
        ASSERT_EQ(door->Init(), 1);
        player = Make<cGameObj>(0x50300);
        ASSERT_NE(player, nullptr);
        GiveModel(*player);
        ASSERT_EQ(player->LoadOwnModel(), 1);
        gPlayer = player;
        PlacePlayer(0.0f, 3.0f);
    }
    void TearDown() override
    {
        // Cleared ahead of the base teardown, so the global does not outlive the player object the
        // fixture made.
        gPlayer = nullptr;
        GimmickFixture::TearDown();
    }
    void PlacePlayer(float x, float z) { player->Position() = D3DXVECTOR4(x, 0.0f, z, 1.0f); }
    // Updates until the door is in the step (at most `limit` frames); the
    // frames taken.
    int RunTo(int step, int limit = 200)
    {
        // Gives 0 if the door is already there. A step that is not reached gives `limit` and no
        // failure, so a caller must check the count or the step itself.
        int frames = 0;
        while (!(door->action == cSwingDoorObj::kActionSwing && door->step == step) && frames < limit) {
            door->Update();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SwingDoor, OpensSwingsShakesWaitsAndClosesOnceThePlayerIsEightUnitsOff)
{
    Hw::cDebugCapture log;
    door->Open(0);
    EXPECT_EQ(RunTo(cSwingDoorObj::kStepSwinging), 33);
    EXPECT_EQ(door->swinging, 1u);
    // Nine turns of 10 degrees: the first in the frame the swing starts.
    EXPECT_EQ(RunTo(cSwingDoorObj::kStepShakeStart), 8);
    // A tolerance is needed here because the yaw is a sum of turns. Once the shake is over the
    // comparison is exact, so the shake has to end by setting the final angle rather than adding
    // to it.
    EXPECT_NEAR(door->WingYaw(0), -kHalfPi, 1e-4f);
    EXPECT_NEAR(door->WingYaw(1), kHalfPi, 1e-4f);
    door->Update();
    EXPECT_NEAR(door->WingYaw(0), -kHalfPi, cSwingDoorObj::kOpenShake);
    EXPECT_EQ(RunTo(cSwingDoorObj::kStepOpen), 10);
    EXPECT_EQ(door->WingYaw(0), -kHalfPi);
    EXPECT_EQ(door->WingYaw(1), kHalfPi);
    // Near: it waits.
    EXPECT_EQ(RunTo(cSwingDoorObj::kStepCloseStart, 30), 30);
    // Six on both axes is about 8.49 units from the origin, past the eight of the test's name,
    // although neither axis reaches eight alone.
    PlacePlayer(6.0f, 6.0f);
    door->Update();
    EXPECT_EQ(door->step, cSwingDoorObj::kStepCloseStart);
    // Measured from the close start. A quarter turn in about 45 frames is roughly 2 degrees a
    // frame.
    const int closing = RunTo(cSwingDoorObj::kStepSettleStart);
    EXPECT_GE(closing, 45);
    EXPECT_LE(closing, 47);
    int settle = 0;
    // The bound of 20 turns a door that does not settle into a failed count below instead of an
    // endless loop.
    while (door->action != cSwingDoorObj::kActionIdle && settle < 20) {
        door->Update();
        ++settle;
    }
    EXPECT_EQ(settle, 10);
    EXPECT_EQ(door->WingYaw(0), 0.0f);
    EXPECT_EQ(door->WingYaw(1), 0.0f);
    // The last settle frame sets the idle action. This further Update is the first to run with it,
    // and the idle flags are read after that.
    door->Update();
    EXPECT_EQ(door->idling, 1u);
    EXPECT_EQ(door->swinging, 0u);
    // The whole text is compared, so a repeated or additional message fails as well.
    EXPECT_EQ(log.Text(), "[gm012f] swing\n[gm012f] open\n[gm012f] closing\n[gm012f] idle\n");
}

TEST_F(SwingDoor, SideOneTurnsTheWingsTheOtherWay)
{
    door->Open(1);
    RunTo(cSwingDoorObj::kStepOpen);
    EXPECT_EQ(door->WingYaw(0), kHalfPi);
    EXPECT_EQ(door->WingYaw(1), -kHalfPi);
}

TEST_F(SwingDoor, TheIdleDoorOffersItselfEveryFrameAndLogsEachOfferAsItBegins)
{
    cGimmickTestPlayer view;
    gPlayer = &view;
    Hw::cDebugCapture log;
    // doorOffered is the state the test player reports, and doorOffers counts the calls it
    // receives. Three frames offered, one not and one offered again make five calls but two
    // beginnings, so logging each call would give a count other than 2.
    view.doorOffered = 1;
    for (int i = 0; i < 3; ++i)
        door->Update();
    view.doorOffered = 0;
    door->Update();
    view.doorOffered = 1;
    door->Update();
    EXPECT_EQ(view.doorOffers, 5);
    int offers = 0;
    for (std::size_t at = log.Text().find("[gm012f] offer"); at != std::string::npos;
         at = log.Text().find("[gm012f] offer", at + 1))
        ++offers;
    EXPECT_EQ(offers, 2) << log.Text();
    // Blocked from kicks it offers nothing.
    door->kickBlock = 1;
    door->Update();
    EXPECT_EQ(view.doorOffers, 5);
}

TEST_F(SwingDoor, AHeldDoorStaysOpenUntilClose)
{
    door->OpenHeld(0);
    door->Update();
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
    // Far beyond the closing distance, so the hold is what keeps the door open.
    PlacePlayer(50.0f, 50.0f);
    for (int i = 0; i < 20; ++i)
        door->Update();
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
    door->Close();
    // Close moves the step at once, but the closing flag waits for the next Update.
    EXPECT_EQ(door->step, cSwingDoorObj::kStepCloseStart);
    door->Update();
    EXPECT_EQ(door->closing, 1u);
}

TEST_F(SwingDoor, WithoutAPlayerTheOpenDoorWaitsAndNoHitIsTested)
{
    gPlayer = nullptr;
    EXPECT_EQ(door->CheckHit(), 0);
    EXPECT_EQ(door->action, cSwingDoorObj::kActionIdle);
    door->Open(0);
    RunTo(cSwingDoorObj::kStepOpen);
    // Asserted because RunTo ends quietly at its limit, and the wait below would then prove
    // nothing.
    ASSERT_EQ(door->step, cSwingDoorObj::kStepOpen);
    for (int i = 0; i < 20; ++i)
        door->Update();
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
}

TEST_F(SwingDoor, CloseActsOnlyOnTheOpenWaitingDoor)
{
    door->Close();
    EXPECT_EQ(door->action, cSwingDoorObj::kActionIdle);
    door->Open(0);
    // Listed in the order the swing passes them. RunTo goes forward, so a step already behind the
    // door would use up the whole limit.
    for (int step : {cSwingDoorObj::kStepWait, cSwingDoorObj::kStepSwinging, cSwingDoorObj::kStepShaking}) {
        RunTo(step);
        door->Close();
        EXPECT_EQ(door->step, step);
    }
}

TEST_F(SwingDoor, AWingAtZeroIsDoneInTheFirstClosingFrame)
{
    door->SetOpenAngles(0.0f, 0.5f);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(door->holdOpen, 1u);
    door->Close();
    // One Update goes through the close start and makes the first closing turn: wing 0 has nothing
    // left to turn, while wing 1 goes from 0.5 to 0.5 less kCloseStep.
    door->Update();
    EXPECT_EQ(door->step, cSwingDoorObj::kStepClosing);
    EXPECT_EQ(door->wingDone[0], 1u);
    EXPECT_EQ(door->wingDone[1], 0u);
    EXPECT_EQ(door->WingYaw(0), 0.0f);
    EXPECT_NEAR(door->WingYaw(1), 0.5f - cSwingDoorObj::kCloseStep, 1e-6f);
}

TEST_F(SwingDoor, TheHitTestRefusesWeakOrFarAttacksAndOpensAwayOnAStrongNearOne)
{
    // The attacker: an object whose root stands `distance` in front.
    cGameObj* attacker = Make<cGameObj>(0x50306);
    ASSERT_NE(attacker, nullptr);
    GiveModel(*attacker);
    ASSERT_EQ(attacker->LoadOwnModel(), 1);
    struct cCase {
        int attackAction;
        float distance;
        int opens;
    };
    // Two attacks too weak at 3 units, a strong one too far at 9, then the strong one at 3. The
    // opening case stays last because the checks after the loop read the state it leaves.
    for (const cCase c : {cCase{9, 3.0f, 0}, cCase{5, 3.0f, 0}, cCase{10, 9.0f, 0}, cCase{10, 3.0f, 1}}) {
        // Back to idle for each case, since a door left swinging would not be in the state the
        // case is about.
        door->SetAction(cObj::kModeNormal, cSwingDoorObj::kActionIdle, 0, 0);
        attacker->Position() = D3DXVECTOR4(0.0f, 0.0f, c.distance, 1.0f);
        attacker->UpdateMatrices();
        cDmgWk& v = door->dmgWk[0];
        v.attackType = c.attackAction;
        v.attacker = &attacker->hitOwner;
        // Zeroed so that the value read after TestHit must come from this case.
        door->hitAttackAction = 0;
        EXPECT_EQ(door->TestHit(v), c.opens) << c.attackAction << " " << c.distance;
        // The test ran (and the hit effect with it) before any refusal.
        EXPECT_EQ(door->hitAttackAction, static_cast<std::uint32_t>(c.attackAction));
        EXPECT_EQ(door->action, c.opens != 0 ? cSwingDoorObj::kActionSwing : cSwingDoorObj::kActionIdle);
    }
    // The player in front (+z): side 0, step 2 at once.
    EXPECT_EQ(door->step, cSwingDoorObj::kStepSwingStart);
    EXPECT_EQ(door->openSide, 0u);
    EXPECT_EQ(door->openedByHit, 1u);
    // Swinging: no hit test at all.
    EXPECT_EQ(door->CheckHit(), 0);
    EXPECT_EQ(door->action, cSwingDoorObj::kActionSwing);

    // The player behind: side 1.
    PlacePlayer(0.0f, -3.0f);
    door->SetAction(cObj::kModeNormal, cSwingDoorObj::kActionIdle, 0, 0);
    // The volume still holds attack 10 from the attacker at +3. Only the player has moved, so the
    // side follows the player and not the attacker.
    EXPECT_EQ(door->TestHit(door->dmgWk[0]), 1);
    EXPECT_EQ(door->openSide, 1u);
}

// A door turned round opens away from a player in front of it, whether the
// turn is in its yaw or in its rotation matrix.
TEST_F(SwingDoor, ATurnedDoorOpensAwayFromThePlayerWhereverItsTurnIsHeld)
{
    cGameObj* attacker = Make<cGameObj>(0x50306);
    ASSERT_NE(attacker, nullptr);
    GiveModel(*attacker);
    ASSERT_EQ(attacker->LoadOwnModel(), 1);
    attacker->Position() = D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f);
    attacker->UpdateMatrices();
    PlacePlayer(0.0f, -3.0f);
    D3DXMATRIX round, identity;
    D3DXMatrixRotationY(&round, std::numbers::pi_v<float>);
    D3DXMatrixIdentity(&identity);
    // The half turn goes into one place while the other is made neutral. Half a turn in both would
    // add up to a full one and face the door forward again.
    for (const bool inMatrix : {false, true}) {
        SCOPED_TRACE(inMatrix ? "in the matrix" : "in the yaw");
        door->Angles().y = inMatrix ? 0.0f : std::numbers::pi_v<float>;
        door->SetRotationMatrix(inMatrix ? round : identity);
        door->RebuildInverseRotation();
        door->SetAction(cObj::kModeNormal, cSwingDoorObj::kActionIdle, 0, 0);
        cDmgWk& v = door->dmgWk[0];
        v.attackType = 10;
        v.attacker = &attacker->hitOwner;
        ASSERT_EQ(door->TestHit(v), 1);
        EXPECT_EQ(door->openSide, 0u) << "in front of the turned door";
        EXPECT_LT(door->hitRelativeAbs, kHalfPi);
    }
}

} // namespace
