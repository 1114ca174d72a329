// The swinging doors gm0210 and gm0211: the side rule, the script entries
// and signals, the step cues, the held-ajar wings and the wide volumes.

#include "DoorFixture.h"

#include "gimmick/gm02/gm0210.h"
#include "gimmick/gm02/gm0211.h"
#include "demodata/DemoGm012f.h"
#include "hit/ColMeshManager.h"
#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "obj/cRoomObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Tests the doors gm0210 and gm0211 by frames, script calls and switch signals. On top of the base
// swing these doors keep a kick block, worked out from the player's side and the last opening
// side, and a script lock that holds the block up. An update makes its offer before it works the
// block out anew, so a change of side reaches the offers one frame late. The hit tests need the
// hit lists started and their volumes updated before the door's PreUpdate. Doors that a test
// destroys itself are first taken out of the fixture's object list.
constexpr std::uint32_t kGm0210 = 0x50210, kGm012f = 0x5012f, kGm023a = 0x5023a, kGm0211 = 0x50211;
constexpr float kPi210 = std::numbers::pi_v<float>;

struct Gm0210Test : DoorFixture {
    gm0210* door = nullptr;

    void SetUp() override
    {
        DoorFixture::SetUp();
        door = MakeDoor<gm0210>(kGm0210);
        ASSERT_NE(door, nullptr);
    }
    // Frames until the door is at the step of the action (at most limit).
    int RunTo(int action, int step, int limit = 300)
    {
        // The action is compared as well as the step, because idle and swing both use low step
        // numbers. Reaching the limit is not a failure in itself.
        int frames = 0;
        while (!(door->action == action && door->step == step) && frames < limit) {
            Frame(*door);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Gm0210Test, EveryIdOfItsRowIsTheClassAndAPackWithoutCollisionOrBankStillSwingsSilently)
{
    for (std::uint32_t id : {kGm012f, kGm023a, kGm0210})
        EXPECT_NE(MakeDoor<gm0210>(id), nullptr) << std::hex << id;
    EXPECT_NE(MakeDoor<gm0211>(kGm0211), nullptr);
    EXPECT_EQ(door->mesh, nullptr);
    EXPECT_EQ(door->hp, 99999);
    door->OpenFromSide(0);
    EXPECT_LT(RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepOpen), 100);
    // The open door waits while the player is near, so without this move it would not get back to
    // idle.
    PlacePlayer(20.0f, 20.0f);
    EXPECT_LT(RunTo(cSwingDoorObj::kActionIdle, 0), 200);
    EXPECT_EQ(door->WingYaw(0), 0.0f);
}

TEST_F(Gm0210Test, ItsDoorwayIsWalledOnlyWhileShut)
{
    // The demo door's pack: a collision file 0 across the doorway.
    const fixtures::Bytes pack = demodata::Gm012fPack();
    ASSERT_EQ(ColMeshManager::Startup(&env.heap), 1);
    // Shuts the manager down on each way out of the test, a failed assertion included.
    struct cDown {
        ~cDown() { ColMeshManager::Shutdown(); }
    } down;
    // Made by hand and not by MakeDoor, because the pack must be in place before Init, which takes
    // the collision mesh from it.
    gm0210* walled = Make<gm0210>(kGm012f);
    ASSERT_NE(walled, nullptr);
    walled->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ASSERT_EQ(walled->Init(), 1);
    ASSERT_NE(walled->mesh, nullptr);
    // The doorway is walled while the mesh's disabled bit is clear; the door keeps its mesh and
    // switches the bit.
    const auto walledNow = [&] { return (walled->mesh->GetFlags() & cRoomObj::kMeshDisabled) == 0; };
    EXPECT_TRUE(walledNow());
    walled->OpenFromSide(0);
    int frames = 0;
    while (walled->step != cSwingDoorObj::kStepOpen && frames++ < 100) {
        Frame(*walled);
        if (walled->step >= cSwingDoorObj::kStepSwinging) {
            EXPECT_FALSE(walledNow()) << "step " << walled->step;
        }
    }
    for (int i = 0; i < 5; ++i)
        Frame(*walled);
    EXPECT_FALSE(walledNow()) << "open and waiting";
    PlacePlayer(20.0f, 20.0f);
    // `frames` carries on from the opening loop, so 300 bounds both together.
    while (walled->action != cSwingDoorObj::kActionIdle && frames++ < 300)
        Frame(*walled);
    EXPECT_TRUE(walledNow());
    // Gone before the collision meshes are.
    objects.erase(std::find(objects.begin(), objects.end(), walled));
    // Off the list first, so the fixture's teardown does not meet a destroyed door.
    walled->Destroy(true);
}

TEST_F(Gm0210Test, TheKickBlockFollowsThePlayersSideOfTheDoorAndItsLastOpening)
{
    struct Case {
        const char* name;
        float yaw;
        float x, z;
        std::uint32_t openSide;
        std::uint32_t blocked;
    };
    // The block is up when the player's side differs from the last opening side. Behind is side 1,
    // so a door last opened to side 1 is free from behind and blocked from the front. At a yaw of
    // a quarter turn the front faces +x.
    const Case cases[] = {
        {"in front", 0.0f, 0.0f, 3.0f, 0, 0},
        {"behind", 0.0f, 0.0f, -3.0f, 0, 1},
        {"behind, opened to side 1", 0.0f, 0.0f, -3.0f, 1, 0},
        {"in front, opened to side 1", 0.0f, 0.0f, 3.0f, 1, 1},
        {"just inside the side", 0.0f, 3.0f, 0.01f, 0, 0},
        {"just past the side", 0.0f, 3.0f, -0.01f, 0, 1},
        {"turned door, player at its front", kPi210 / 2.0f, 3.0f, 0.0f, 0, 0},
        {"turned door, player at its back", kPi210 / 2.0f, -3.0f, 0.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        door->Angles().y = c.yaw;
        door->openSide = c.openSide;
        // Starts as the opposite of the expected value, so an Update that left it alone would
        // fail.
        door->kickBlock = 1 - c.blocked;
        PlacePlayer(c.x, c.z);
        door->Update();
        EXPECT_EQ(door->kickBlock, c.blocked);
    }
    // No player: no block and no offer, never a read of one.
    door->Angles().y = 0.0f;
    door->openSide = 0;
    gPlayer = nullptr;
    door->kickBlock = 1;
    Frame(*door);
    EXPECT_EQ(door->kickBlock, 0u);
    EXPECT_EQ(door->PlayerSide(nullptr), 0);
    EXPECT_EQ(door->offered, 0u);
}

TEST_F(Gm0210Test, TheKickBlockIsLoggedOnceAsItComesAndOnceAsItGoes)
{
    Hw::cDebugCapture log;
    PlacePlayer(0.0f, 3.0f);
    for (int i = 0; i < 3; ++i)
        Frame(*door);
    // The bare word also matches inside "unblocked", so this rules out both messages. The later
    // counts include the bracket to tell the two apart.
    EXPECT_EQ(Count(log.Text(), "blocked"), 0) << log.Text();
    PlacePlayer(0.0f, -3.0f);
    for (int i = 0; i < 3; ++i)
        Frame(*door);
    PlacePlayer(0.0f, 3.0f);
    for (int i = 0; i < 3; ++i)
        Frame(*door);
    EXPECT_EQ(Count(log.Text(), "] blocked\n"), 1) << log.Text();
    EXPECT_EQ(Count(log.Text(), "] unblocked\n"), 1) << log.Text();
    EXPECT_LT(log.Text().find("] blocked\n"), log.Text().find("] unblocked\n"));
}

TEST_F(Gm0210Test, BlockedFromBehindItOffersNothingAndInFrontItOffers)
{
    cGimmickTestPlayer view;
    view.doorOffered = 1;
    gPlayer = &view;
    view.Position() = D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f);
    Frame(*door);
    Frame(*door);
    // Frame one offers and then raises the block; frame two finds it raised and offers nothing.
    EXPECT_EQ(view.doorOffers, 1) << "the first frame offered before the rule ran";
    view.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
    Frame(*door);
    Frame(*door);
    // The same delay the other way: the first frame in front still meets the old block and lifts
    // it after the offer, and the second offers, making two in all.
    EXPECT_EQ(view.doorOffers, 2);
    EXPECT_EQ(door->offered, 1u);
    // Pointed back before the local player goes out of scope.
    gPlayer = &player;
}

TEST_F(Gm0210Test, PlayerSideIsOneAtOrBehindTheDoorsPlane)
{
    struct Case {
        float yaw, x, z;
        int side;
    };
    // A player exactly on the plane, at z 0, counts as behind and gives side 1.
    for (const Case c : {Case{0.0f, 0.0f, 2.0f, 0}, Case{0.0f, 0.0f, -2.0f, 1}, Case{0.0f, 5.0f, 0.0f, 1},
                         Case{kPi210, 0.0f, 2.0f, 1}, Case{kPi210, 0.0f, -2.0f, 0}}) {
        door->Angles().y = c.yaw;
        // No frame is run between the turn and the question, so the matrices are rebuilt by hand.
        door->UpdateMatrices();
        PlacePlayer(c.x, c.z);
        // Null stands for the global player, so both calls must agree.
        EXPECT_EQ(door->PlayerSide(nullptr), c.side) << c.yaw << " " << c.x << " " << c.z;
        EXPECT_EQ(door->PlayerSide(&player), c.side);
    }
}

TEST_F(Gm0210Test, SetClosedWithFlagZeroStillClosesAHeldDoorAndUnlocksIt)
{
    // The lock does not stop a script's SetOpen: the door stands open below with its kick block
    // down.
    door->SetLock(1);
    door->SetOpen(1, 90.0f);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
    EXPECT_NEAR(door->WingYaw(0), kPi210 / 2.0f, 1e-5f);
    EXPECT_NEAR(door->WingYaw(1), -kPi210 / 2.0f, 1e-5f);
    EXPECT_EQ(door->kickBlock, 0u);
    for (int i = 0; i < 10; ++i)
        Frame(*door);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen) << "held open";
    // The first argument becomes the script lock, the second the closing turn in radians a frame.
    // With 0 the door is unlocked, but it closes all the same.
    door->SetClosed(0, 2.0f);
    EXPECT_EQ(door->scriptLock, 0u);
    EXPECT_EQ(door->holdOpen, 0u);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepCloseStart);
    // 2 radians a frame: shut at once, then the settle's ten frames.
    EXPECT_EQ(RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepSettling), 2);
    // Nine and not ten, because the first settle frame is the one that reached the settling step.
    EXPECT_EQ(RunTo(cSwingDoorObj::kActionIdle, 0), 9);

    // (0, 20): side 0 is negative.
    door->SetOpen(0, 20.0f);
    EXPECT_NEAR(door->WingYaw(0), -20.0f * kPi210 / 180.0f, 1e-5f);
    door->SetClosed(1, 0.01f);
    EXPECT_EQ(door->scriptLock, 1u);
    EXPECT_EQ(door->kickBlock, 1u);
    Frame(*door);
    // 20 degrees is about 0.349 radians, so one turn of 0.01 leaves wing 0 near -0.339.
    EXPECT_NEAR(door->WingYaw(0), -20.0f * kPi210 / 180.0f + 0.01f, 1e-5f) << "slowly";
}

// Room 0x210's switch names reach a live door only.
TEST_F(Gm0210Test, TheSwitchNamesActOnALiveDoorAndNothingElse)
{
    // Sets the lock, the hold and the block together but leaves the door shut, with no swing
    // begun.
    GimmickSwitchSetState(door, 1);
    EXPECT_EQ(door->scriptLock, 1u);
    EXPECT_EQ(door->holdOpen, 1u);
    EXPECT_EQ(door->kickBlock, 1u);
    EXPECT_EQ(door->step, 0) << "nothing started";
    GimmickSwitchTilt(door, 0, 30.0f);
    EXPECT_NEAR(door->WingYaw(0), -30.0f * kPi210 / 180.0f, 1e-5f);
    EXPECT_NEAR(door->WingYaw(1), 30.0f * kPi210 / 180.0f, 1e-5f);
    EXPECT_EQ(door->kickBlock, 0u);
    // Closes at 2 radians a frame and locks, like SetClosed with a first argument of 1.
    GimmickSwitchSet(door, 1, 2.0f);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepCloseStart);
    EXPECT_EQ(door->scriptLock, 1u);
    EXPECT_EQ(door->kickBlock, 1u);

    GimmickSwitchSet(nullptr, 1, 2.0f);
    // The player is an object but no such door. These calls must pass over it, as the one before
    // passes over null.
    GimmickSwitchSetState(&player, 1);
    GimmickSwitchTilt(&player, 1, 10.0f);
    door->Retire();
    // Would clear the lock if it acted, so a lock still at 1 shows that the call was refused.
    GimmickSwitchSetState(door, 0);
    EXPECT_EQ(door->scriptLock, 1u) << "a retired door is left alone";
}

TEST_F(Gm0210Test, ALockedDoorStaysShutAndOffersNothingFromEitherSide)
{
    cGimmickTestPlayer view;
    // The player reports the offer throughout, so the lock is what holds the count at zero.
    view.doorOffered = 1;
    gPlayer = &view;
    door->SetLock(1);
    for (float z : {3.0f, -3.0f}) {
        view.Position() = D3DXVECTOR4(0.0f, 0.0f, z, 1.0f);
        for (int i = 0; i < 5; ++i)
            Frame(*door);
        EXPECT_EQ(door->kickBlock, 1u) << "the script's lock holds";
    }
    EXPECT_EQ(view.doorOffers, 0);
    EXPECT_EQ(door->action, cSwingDoorObj::kActionIdle);
    // Shut and locked by a script from open: nothing offered while it
    // settles either.
    door->SetOpen(1, 90.0f);
    door->SetClosed(1, 2.0f);
    // Closing at this speed takes 2 frames to reach the settling and 9 more to reach idle, so the
    // last few of the 15 also cover the shut, locked door.
    for (int i = 0; i < 15; ++i)
        Frame(*door);
    EXPECT_EQ(door->action, cSwingDoorObj::kActionIdle);
    EXPECT_EQ(view.doorOffers, 0);
    door->SetLock(0);
    view.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
    // Two frames, because the first may still meet the old block when it makes its offer.
    Frame(*door);
    Frame(*door);
    EXPECT_GE(view.doorOffers, 1);
    gPlayer = &player;
}

TEST_F(Gm0210Test, AStrongHitOpensItOnlyFromItsFrontAndALockedDoorRefusesItUnlessOptionBitFour)
{
    AtHitList::Startup();
    DmgWkList::Startup();
    // Ends both hit lists even if an assertion leaves the test early.
    struct cDown {
        ~cDown()
        {
            AtHitList::Shutdown();
            DmgWkList::Shutdown();
        }
    } down;
    cGameObj* attacker = Make<cGameObj>(0x50306);
    ASSERT_NE(attacker, nullptr);
    GiveModel(*attacker);
    ASSERT_EQ(attacker->LoadOwnModel(), 1);
    struct Case {
        const char* name;
        float z;
        int locked;
        std::uint32_t options;
        bool opens;
    };
    // The option overrides the side rule as well as the lock: its last row opens from behind,
    // where an unlocked door without it refuses.
    const Case cases[] = {
        {"in front", 3.0f, 0, 0, true},
        {"behind", -3.0f, 0, 0, false},
        {"locked, in front", 3.0f, 1, 0, false},
        {"locked, behind", -3.0f, 1, 0, false},
        {"locked, option bit 4, in front", 3.0f, 1, gm0210::kOptionHitAlways, true},
        {"locked, option bit 4, behind", -3.0f, 1, gm0210::kOptionHitAlways, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm0210* d = MakeDoor<gm0210>(kGm0210);
        ASSERT_NE(d, nullptr);
        d->SetLock(c.locked);
        d->options |= c.options;
        PlacePlayer(0.0f, c.z);
        // Works out the kick block for this player's side before the strike is made; a new door
        // has not applied the rule yet.
        d->Update();
        // The attacker beside the player; its strike on wing 0's middle.
        attacker->Position() = D3DXVECTOR4(0.0f, 0.0f, c.z * 0.5f, 1.0f);
        attacker->UpdateMatrices();
        cAtHit strike;
        strike.SetSphere(1, &attacker->hitOwner, D3DXVECTOR4(1.0f, 2.0f, 0.0f, 1.0f), 1.5f);
        // Uses the lowest attack type that opens a door, so a refusal cannot be put down to a weak
        // attack.
        strike.SetTypePower(cSwingDoorObj::kWeakestOpeningAction, 1, 0.0f);
        // Must come before PreUpdate, which runs the door's hit test on the volumes as they stand.
        UpdateHitVolumes();
        d->PreUpdate();
        EXPECT_EQ(d->action == cSwingDoorObj::kActionSwing, c.opens);
        d->SetAction(cObj::kModeNormal, cSwingDoorObj::kActionIdle, 0, 0);
        d->Release();
        // Each case has its own door, and its pointer leaves the list before the door is
        // destroyed.
        objects.erase(std::find(objects.begin(), objects.end(), d));
        d->Destroy(true);
    }
}

TEST_F(Gm0210Test, EachStepCuePlaysOnceAsItsStepBeginsAndAgainOnTheNextSwing)
{
    Hw::cDebugCapture log;
    for (int swing = 0; swing < 2; ++swing) {
        door->OpenFromSide(0);
        RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepOpen);
        PlacePlayer(20.0f, 20.0f);
        RunTo(cSwingDoorObj::kActionIdle, 0);
        // Back in front, so the next opening waits at the open step and does not start closing for
        // want of a player.
        PlacePlayer(0.0f, 3.0f);
    }
    const std::string text = log.Text();
    EXPECT_EQ(Count(text, "[gm0210] cue 0\n"), 2) << text;
    EXPECT_EQ(Count(text, "[gm0210] cue 2\n"), 2);
    EXPECT_EQ(Count(text, "[gm0210] cue 1\n"), 2);
    EXPECT_LT(text.find("cue 0"), text.find("cue 2"));
    EXPECT_LT(text.find("cue 2"), text.find("cue 1"));
    // Three cues in each of two swings, played in the order 0, 2, 1.
    EXPECT_EQ(door->cuesPlayed, 6u);

    // A script's close passes step 8 inside the frame: the closing cue
    // still plays, once.
    door->SetOpen(1, 90.0f);
    Frame(*door);
    door->SetClosed(0, 0.1f);
    Frame(*door);
    // A second frame after the close, to show that the cue is not played again while the door goes
    // on closing.
    Frame(*door);
    EXPECT_EQ(door->cuesPlayed, 7u);

    // Muted: none.
    door->Mute();
    // Lets the close begun above run out. Then a whole opening follows, which unmuted would add
    // cues 0 and 2 to the seven.
    RunTo(cSwingDoorObj::kActionIdle, 0);
    door->OpenFromSide(0);
    RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(door->cuesPlayed, 7u);
}

TEST_F(Gm0210Test, SignalZeroOpensAwayFromThePlayerHeldAndSignalOneClosesAndLocks)
{
    // Behind the door, so that opening away from the player means side 1.
    PlacePlayer(0.0f, -3.0f);
    door->SetSwitch(gm0210::kSignalOpen);
    EXPECT_EQ(door->openSide, 1u);
    EXPECT_NE(door->options & gm0210::kOptionOpenFlag, 0u);
    EXPECT_EQ(door->holdOpen, 1u);
    RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepOpen);
    // Far enough for an ordinary open door to close; this one stays because the signal set the
    // hold.
    PlacePlayer(20.0f, 20.0f);
    for (int i = 0; i < 5; ++i)
        Frame(*door);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen) << "held";
    door->SetSwitch(gm0210::kSignalClose);
    EXPECT_EQ(door->scriptLock, 1u);
    EXPECT_EQ(door->kickBlock, 1u);
    EXPECT_FLOAT_EQ(door->swingStep, gm0210::kSignalCloseStep);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepCloseStart);
    // A signal the door does not know leaves its step alone.
    door->SetSwitch(7);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepCloseStart);
}

TEST_F(Gm0210Test, OptionBitEightClearsTheKickBlockAsEachUpdateStarts)
{
    door->SetLock(1);
    door->options |= gm0210::kOptionClearKickBlock;
    cGimmickTestPlayer view;
    view.doorOffered = 1;
    gPlayer = &view;
    view.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
    Frame(*door);
    EXPECT_EQ(view.doorOffers, 1) << "cleared before the offer";
    // The block that SetLock raised is still down when the frame ends, so the lock by itself does
    // not raise it again during the update.
    EXPECT_EQ(door->kickBlock, 0u);
    gPlayer = &player;
}

struct Gm0211Test : DoorFixture {};

TEST_F(Gm0211Test, HeldAjarItsWingsShowTenDegreesEvenMidSwing)
{
    gm0211* door = MakeDoor<gm0211>(kGm0211);
    ASSERT_NE(door, nullptr);
    door->SetSwitch(gm0211::kSignalHoldAjar);
    EXPECT_EQ(door->holdFlag, 1u);
    EXPECT_EQ(door->swingDistance, 0.0f);
    Frame(*door);
    EXPECT_NEAR(door->WingYaw(0), gm0211::kAjarAngle, 1e-6f);
    EXPECT_NEAR(door->WingYaw(1), -gm0211::kAjarAngle, 1e-6f);
    door->Open(0);
    int frames = 0;
    // The small bound is part of the test: an ordinary opening spends far more than five frames
    // waiting before it swings.
    while (door->step != cSwingDoorObj::kStepSwinging && frames++ < 5)
        Frame(*door);
    ASSERT_EQ(door->step, cSwingDoorObj::kStepSwinging) << "no wait before the swing";
    // The swing runs on underneath, but the shown yaws stay at the ajar angle while the hold flag
    // is set.
    Frame(*door);
    EXPECT_NEAR(door->WingYaw(0), gm0211::kAjarAngle, 1e-6f);
    EXPECT_NEAR(door->WingYaw(1), -gm0211::kAjarAngle, 1e-6f);
    // Signals 0 and 1 are not this class's.
    door->SetSwitch(gm0210::kSignalClose);
    // On a gm0210 this signal would have set the script lock, so a lock still at 0 shows that it
    // was not passed on.
    EXPECT_EQ(door->scriptLock, 0u);
    // 3 lets go and opens it held.
    door->SetSwitch(gm0211::kSignalRelease);
    EXPECT_EQ(door->holdFlag, 0u);
    EXPECT_EQ(door->holdOpen, 1u);
}

TEST_F(Gm0211Test, WidenedItsVolumesAreLongerAndThickerAndItStartsNoHitEffect)
{
    gm0211* door = MakeDoor<gm0211>(kGm0211);
    ASSERT_NE(door, nullptr);
    const float before = door->dmgWk[0].radius;
    // Set by hand so that Widen has something to clear.
    door->holdFlag = 1;
    door->Widen();
    EXPECT_EQ(door->holdFlag, 0u);
    EXPECT_EQ(door->swingOn, 0u);
    EXPECT_EQ(before, 1.0f);
    for (const cDmgWk& v : door->dmgWk) {
        // Twice the radius of 1 read before widening, on each of the door's volumes.
        EXPECT_EQ(v.radius, 2.0f);
        EXPECT_NE(v.flags & 0x2u, 0u);
    }
    EXPECT_EQ(door->dmgWk[0].localB.y, 8.0f);
    EXPECT_EQ(door->dmgWk[1].localA.x, 1.0f);
}

} // namespace
