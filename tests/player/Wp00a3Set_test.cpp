// The weapon set of hand code 9 on scripted pads: the fixture player with
// the set's authored motions ("wp00a3.dat") and the code-9 weapon (its
// thrown copy is the stand-in et0041) plays the strings and the charged
// shot, the flurry's mash rate and finishers, the throw and the catch, the
// dives' give-up, the technique-8 charge and the paired finisher.

#include "HandFixture.h"
#include "PartnerDouble.h"
#include "SetTestSteps.h"

#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "demodata/DemoWp00a3Motions.h"
#include "fixtures/motion/MotWriter.h"
#include "effectobj/et0041.h"
#include "file/FileRegistry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjFactoryTable.h"
#include "obj/TargetManager.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerMoveTable.h"
#include "player/action/wset/Wp00a3Set.h"
#include "state/GameProgress.h"
#include "weapon/wp0003.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kPack[] = "wp00a3.dat";
constexpr std::uint32_t kWp0003 = 0x30003;

// The weapon's packs: its model and the neutral motion beside the set's
// player motions.
fixtures::Bytes WeaponPack()
{
    return fixtures::BuildDat({{"wp0003.wmb", "wmb", demodata::WeaponPiecesModel(33, {{1}, {2}, {3}, {4}})},
                               {"wp0003.wtb", "wtb", demodata::TextureImage()}});
}

fixtures::Bytes SetPack()
{
    // The neutral motion joins the set's motions in this pack, while WeaponPack holds just the
    // model and its texture, so a test needs both packs registered.
    fixtures::MotSpec neutral = fixtures::SampleMotion(30, 0);
    neutral.flags = 1;
    std::vector<fixtures::DatMember> members = demodata::Wp00a3MotionMembers();
    members.push_back({"wp0003_000.mot", "mot", fixtures::WriteMot(neutral)});
    return fixtures::BuildDat(members);
}

// A partner whose activity can be switched off. This lets a test have it leave the pairing without
// being retired, which is a separate case in the paired tests.
class cPartner : public player_test::cPartnerDouble {
public:
    int IsPartnerActive() override { return active; }
    int active = 1;
};

// Puts a real wp0003 into hand slot 0 of the fixture player, where the world's own rows would make
// a counting test weapon. The pack bytes are members because the file registry is handed pointers
// to them, so they have to outlive SetUp.
struct Wp00a3Test : ::testing::Test {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = SetPack();
    fixtures::Bytes weaponPack = WeaponPack();
    pl0000* p = nullptr;
    std::uint32_t H = 0;

    void SetUp() override
    {
        ASSERT_TRUE(w.Make());
        p = w.p;
        H = w.Button(0);
        ASSERT_EQ(FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), kPack), 1);
        ASSERT_EQ(FileRegistry::Add(weaponPack.data(), static_cast<std::uint32_t>(weaponPack.size()), "wp0003.dat"),
                  1);
        // The thrown copy is made without a pack.
        w.weapons.noPack.insert(w.weapons.noPack.end() - 1, static_cast<int>(et0041::kId));
        // The insert may move the vector's storage, so the table must take the pointer again. The
        // id goes in before the last entry because -1 ends the list.
        w.weapons.tables.noPackIds = w.weapons.noPack.data();
        ObjPackTables::Set(&w.weapons.tables);
        // A flight of 6 frames brings the copy home well within the 30-frame wait of the catch
        // test. TearDown sets the default again, since the setting is static and would carry over
        // into later tests.
        et0041::SetFlightFrames(6);
        gGameProgress.weaponSets.SetWeapon(0, 0, wset::wp3::kCode);
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, static_cast<unsigned>(wset::wp3::kCode)), 1);
        // The weapon's own class in the hand slot, stepped by the frame.
        ObjFactorySetExtraRows(nullptr, 0);
        // The extra rows map this id to cTestWeapon, so they are taken out for this one call. With
        // them in place the cast to wp0003 below would give null.
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), kWp0003);
        // Put back at once, so that later creations by id find the test classes again.
        ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
        ASSERT_NE(o, nullptr);
        // The factory is called directly here, so the id and the build context are filled in by
        // hand before Init, and the children are made after it.
        o->objId = kWp0003;
        o->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(o->Init(), 1);
        o->CreateChildren();
        weapon = dynamic_cast<wp0003*>(o);
        ASSERT_NE(weapon, nullptr);
        // The object that CreateWeaponObjects put in the slot is kept aside, and TearDown puts it
        // back. It is read after the cast has been checked, so a non-null weapon there means that
        // held was saved too.
        held = p->mWeaponObj[0][0];
        p->mWeaponObj[0][0] = weapon;
        // Weapon() goes through SlotWeapon(0), so this confirms that the player's own lookup finds
        // the exchanged object, not just the array entry.
        ASSERT_EQ(Weapon(), weapon);
        p->timeScale = 1.0f;
        // A fixed seed makes the draws from gRandom repeat from run to run.
        gRandom.SetSeed(158);
        Frame();
        Frame();
    }
    // Googletest runs this even after a fatal failure in SetUp, hence the null test. The slot gets
    // its former object back before the weapon is destroyed, so the player is not left pointing at
    // a dead one.
    void TearDown() override
    {
        et0041::SetFlightFrames(et0041::kDefaultFlightFrames);
        if (weapon != nullptr) {
            p->mWeaponObj[0][0] = held;
            weapon->Release();
            weapon->Destroy(true);
        }
    }
    wp0003* Weapon() const { return dynamic_cast<wp0003*>(p->SlotWeapon(0)); }
    // One step of player, thrown copy and weapon, in that order. The world does not step the
    // exchanged weapon or its copy, so a test that calls w.Frame directly would freeze both.
    // Before the weapon exists just the world runs.
    void Frame(std::uint32_t down = 0, float x = 0.0f)
    {
        w.Frame(down, x);
        if (weapon == nullptr)
            return;
        // The copy flies, then the weapon's pre-update sees it back.
        if (et0041* copy = AsEt0041(weapon->thrown.Get()); copy != nullptr && !copy->IsRetired())
            copy->Update();
        // Runs after the copy's update, so a copy that arrives in this frame is noticed in the
        // same frame.
        weapon->PreUpdate();
    }
    wp0003* weapon = nullptr;
    cObj* held = nullptr;
    bool Playing(int number) { return p->IsPlayingMotion(kPack, number); }
    void Start(int action, int step = 0, int parameter = 0)
    {
        p->SetAction(pl0000::kModeNormal, action, step, parameter);
    }
    // Frames with the buttons held until the action leaves `action` (at most
    // `limit`); the frames run.
    int RunWhile(int action, int limit, std::uint32_t down = 0)
    {
        // The action is compared before each frame, so the count is 0 if it has already left. A
        // result equal to the limit can also mean that it is still running.
        int f = 0;
        for (; f < limit && p->action == action; ++f)
            Frame(down);
        return f;
    }
    // The flurry (197) and the paired finisher (214) keep their mash rate in the same work slot,
    // so both groups of tests read it here. The ranges differ: up to 3 for the flurry, up to 4 for
    // the pair.
    float Rate() const { return p->actionWork.Float(wset::wp3::kMashRate); }
    std::string Where() const
    {
        return player_test::ActionWhere(*p);
    }
};

TEST_F(Wp00a3Test, TheMoveTableUsesTheSetsBlockUntilTheCopyIsThrown)
{
    struct cCase {
        int code;
        bool air;
        int action;
        int parameter;
    };
    const cCase cases[] = {
        {0, false, 195, 0}, {4, false, 195, 1}, {8, false, 195, 2}, {12, false, 195, 3}, {16, false, 197, 0},
        {9, false, 203, 0}, {13, false, 205, 0}, {36, false, 207, 0}, {5, false, 210, 1}, {25, false, 210, 1},
        {37, false, 210, 1}, {45, false, 210, 1}, {0, true, 196, 0},   {12, true, 196, 3},  {16, true, 198, 0},
        {9, true, 204, 0},   {13, true, 206, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.air ? " air" : " ground"));
        for (int foot = 0; foot < 5; ++foot) {
            // The set's block starts at 4480 and has five parts of 128 entries, the upper 64 of
            // each for the air. For example, foot 2 in the air with code 12 is 4480 + 256 + 64 +
            // 12 = 4812, which must give action 196 with parameter 3.
            const cPlayerMove& m = PlayerMoveTable::At(4480 + 128 * foot + (c.air ? 64 : 0) + c.code);
            EXPECT_EQ(m.action, c.action);
            EXPECT_EQ(m.parameter, c.parameter);
        }
    }
    // The index is read from the weapon at every call.
    p->groundFlag = 1;
    EXPECT_EQ(p->GetMoveIndex(0), 4480);
    // With the copy out the base falls to 0, so the same input reads the common moves instead of
    // the set's.
    Weapon()->Throw();
    EXPECT_EQ(p->GetMoveIndex(0), 0);
    EXPECT_EQ(p->IsHandWeaponDeployed(), 1);
    // workG without a copy in flight is no throw.
    Weapon()->CancelThrow();
    Weapon()->workG = 1;
    EXPECT_EQ(p->GetMoveIndex(0), 4480);
    Weapon()->workG = 0;
}

TEST_F(Wp00a3Test, AHeldStrikeBecomesTheChargedShotUnlessAHoldBlockIsSet)
{
    struct cCase {
        const char* name;
        bool room;
        bool enemy;
        bool charge;
    };
    const cCase cases[] = {
        {"no block", false, false, true},
        {"room block", true, false, false},
        {"enemy block", false, true, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a cleared combo and an ended action, with one frame without
        // buttons so that H below is a new press.
        p->ResetCombo(0);
        p->EndAction(0);
        Frame();
        p->roomHoldBlock = c.room ? 1 : 0;
        p->enemyHoldBlock = c.enemy ? 1 : 0;
        Frame(H);
        ASSERT_EQ(p->action, 195) << Where();
        EXPECT_TRUE(Playing(0x490));
        EXPECT_EQ(Weapon()->motionCode, 8);
        EXPECT_EQ(p->stringStartTarget, p->mAttackTarget);
        // Held through the cancel window (frame 14 on).
        const int f = RunWhile(195, 40, H);
        // RunWhile also stops when a blocked strike ends normally or at its limit, so the action
        // it stopped in decides the case, not the number of frames.
        EXPECT_EQ(p->action == 212, c.charge) << Where();
        if (c.charge) {
            // The press frame ran before the count began, so a cancel in frame 14 of the strike
            // gives f = 13.
            EXPECT_GE(f, 13);
            EXPECT_LE(f, static_cast<int>(demodata::kWp00a3CancelFrom) + 1);
        }
        // The blocks are cleared before the rest plays out. RunWhile takes the action by value, so
        // it waits for whichever action is current now to end.
        p->roomHoldBlock = p->enemyHoldBlock = 0;
        RunWhile(p->action, 200);
    }
}

TEST_F(Wp00a3Test, TheHoldBlocksComeThroughTheTargetListsQueue)
{
    using TM = TargetManager;
    struct cCase {
        std::uint32_t marks;
        int room;
        int enemy;
    };
    // The rows build on each other, since the flags are not reset between them. Room-on keeps the
    // enemy block of the row before (1, 1), enemy-off then leaves (1, 0), and when off and on come
    // together for the room, on wins.
    const cCase cases[] = {
        {TM::kPlayerMarkEnemyHoldBlockOn, 0, 1},
        {TM::kPlayerMarkRoomHoldBlockOn, 1, 1},
        {TM::kPlayerMarkEnemyHoldBlockOff, 1, 0},
        {TM::kPlayerMarkRoomHoldBlockOff | TM::kPlayerMarkRoomHoldBlockOn, 1, 0},
        {TM::kPlayerMarkRoomHoldBlockOff, 0, 0},
    };
    for (const cCase& c : cases) {
        p->TakeEnemyMarks(c.marks);
        EXPECT_EQ(p->roomHoldBlock, c.room) << c.marks;
        EXPECT_EQ(p->enemyHoldBlock, c.enemy) << c.marks;
    }
    // The names are the hold's own words.
    p->roomHoldBlock = 1;
    // Setting roomHoldBlock must show under holdSuppressA, the name the hold logic uses.
    EXPECT_EQ(p->holdSuppressA, 1);
    p->roomHoldBlock = 0;
    // A finisher's slow beat slows the world for 30 frames, forced, unless
    // the world's slowing is blocked.
    p->mSlowClock = 0;
    // The blocked case comes first, while the clock is still 0. After the other case a clock of 30
    // could not show whether the mark had been ignored.
    p->mWorldSlowBlocked = 1;
    p->TakeEnemyMarks(TM::kPlayerMarkFinisherSlow);
    EXPECT_EQ(p->mSlowClock, 0);
    p->mWorldSlowBlocked = 0;
    p->TakeEnemyMarks(TM::kPlayerMarkFinisherSlow);
    EXPECT_EQ(p->mSlowClock, 30);
}

TEST_F(Wp00a3Test, TheChargeLevelFollowsTheFramesCharged)
{
    EXPECT_EQ(wset::wp3::ShotLevelOf(29.0f), 0);
    EXPECT_EQ(wset::wp3::ShotLevelOf(30.0f), 1);
    EXPECT_EQ(wset::wp3::ShotLevelOf(59.0f), 1);
    EXPECT_EQ(wset::wp3::ShotLevelOf(60.0f), 2);
    struct cCase {
        int heldFrames;
        int level;
    };
    // The held times fall into the three ranges of ShotLevelOf: below 30, from 30 to 59, and 60 or
    // more. The values 31 and 61 lie one past the borders.
    for (const cCase c : {cCase{10, 0}, cCase{31, 1}, cCase{61, 2}}) {
        SCOPED_TRACE("held " + std::to_string(c.heldFrames));
        p->EndAction(0);
        // The button is already down when the charge starts, so the action finds it held from its
        // first frame.
        Frame(H);
        Start(212);
        // Held (the release timer lets go by itself after 60 frames), then
        // up: the release step starts in the next frame.
        for (int f = 0; f < c.heldFrames && p->step < 2; ++f)
            Frame(H);
        EXPECT_EQ(p->action, 212);
        Frame();
        Frame();
        EXPECT_GE(p->step, 3) << Where();
        EXPECT_EQ(p->chargeLevel, c.level);
        EXPECT_TRUE(Playing(0x4a4));
        EXPECT_EQ(Weapon()->motionCode, 34);
        RunWhile(212, 100);
        EXPECT_NE(p->action, 212);
    }
}

TEST_F(Wp00a3Test, TheChargeOpeningEndsIntoTheLoopAndTheGunHoldKeepsItWithTheButtonUp)
{
    Frame(H);
    Start(212);
    Frame(H);
    EXPECT_TRUE(Playing(0x4ac));
    EXPECT_EQ(Weapon()->motionCode, 32);
    // Three frames more than the opening's length leave room for the change into the loop. The
    // loop is told apart by its motion, the weapon's code 33 and step 1.
    for (int f = 0; f < demodata::kWp00a3ChargeOpeningFrames + 3; ++f)
        Frame(H);
    EXPECT_TRUE(Playing(0x4ad)) << Where();
    EXPECT_EQ(Weapon()->motionCode, 33);
    EXPECT_EQ(p->step, 1);
    // Button up while the gun hold timer runs: the charge goes on.
    for (int f = 0; f < 10; ++f) {
        // Renewed before every frame, so that the timer cannot run out during the ten frames and
        // the hold alone keeps the charge in its loop.
        p->mGunHoldTimer = 5.0f;
        Frame();
        ASSERT_EQ(p->step, 1) << "frame " << f;
        EXPECT_TRUE(Playing(0x4ad));
    }
    // With the timer at 0 and the button up nothing holds the charge any longer, and the shot
    // follows within two frames.
    p->mGunHoldTimer = 0.0f;
    Frame();
    Frame();
    EXPECT_GE(p->step, 3) << Where();
    EXPECT_TRUE(Playing(0x4a4));
}

TEST_F(Wp00a3Test, TheFlurryRateIgnoresTwoPressesStaysInItsRangeAndFallsBack)
{
    Start(197);
    Frame();
    RunWhile(197, 20);
    ASSERT_EQ(p->step, 3) << Where();
    ASSERT_TRUE(Playing(0x495));
    EXPECT_EQ(Weapon()->motionCode, 13);
    // Two new presses: no rise.
    for (int press = 0; press < 2; ++press) {
        // A press counts when the button goes down, so each one needs a frame with it up before
        // the next. The third press, after this loop, is the first to raise the rate, from 1.0 to
        // 1.2.
        Frame(H);
        Frame();
        EXPECT_FLOAT_EQ(Rate(), 1.0f) << press;
    }
    Frame(H);
    EXPECT_NEAR(Rate(), 1.2f, 1e-5f);
    // Mashing: never above 3.
    float highest = 0.0f;
    for (int f = 0; f < 24 && p->step == 3; ++f) {
        // The loop plays at the rate the frame began with.
        const float before = Rate();
        // Even frames release because the third press has just left the button down. Starting with
        // H would merge with that press and lose one.
        Frame(f % 2 == 0 ? 0u : H);
        highest = std::max(highest, Rate());
        EXPECT_LE(Rate(), 3.0f);
        if (p->step == 3) {
            // A raised rate reaches the motion one frame late: the frame that lifts it from 1.0 to
            // 1.2 still plays at 1.0.
            EXPECT_EQ(p->mashSpeed, before);
        }
    }
    // Shows that the mashing did raise the rate. Without this the upper limit could hold simply
    // because nothing was counted.
    EXPECT_GT(highest, 1.2f);
}

TEST_F(Wp00a3Test, TheMashStepsPinTheCompanionEveryFrameAndTheFinisherCallsItIn)
{
    cGameObj companion;
    p->mCompanionPart = &companion;
    Start(197);
    Frame();
    for (int f = 0; f < 20 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3);
    // The request counter runs on from earlier calls, so just the difference is compared: five
    // frames in the loop must add exactly five requests.
    const int before = LastCompanionFollow().requests;
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_EQ(LastCompanionFollow().requests, before + 5);
    EXPECT_EQ(LastCompanionFollow().time, 2.0f);
    EXPECT_EQ(LastCompanionFollow().mode, 0);
    // Mashed out to the strong finisher: the companion's offset of 60.
    for (int f = 0; f < 200 && p->step == 3; ++f)
        Frame(f % 2 == 1 ? H : 0u);
    ASSERT_EQ(p->step, 4);
    // Dispatched without a full frame, so that the request read next comes from the finisher's
    // first step.
    p->DispatchAction();
    EXPECT_EQ(LastCompanionFollow().time, 60.0f);
    p->mCompanionPart = nullptr;
    p->EndAction(0);
}

TEST_F(Wp00a3Test, TheRateFallsBackTwentyFramesAfterThePress)
{
    Start(197);
    Frame();
    RunWhile(197, 20);
    ASSERT_EQ(p->step, 3);
    for (int f = 0; f < 2; ++f) {
        Frame(H);
        Frame();
    }
    Frame(H);
    const float raised = Rate();
    ASSERT_GT(raised, 1.0f);
    // 19 more frames hold the rate, the 20th lowers it by 0.2, on to 1.
    for (int f = 0; f < 19; ++f)
        Frame();
    // The press frame itself is not among the 19. From a rate of 1.2 the single step of 0.2 in the
    // next frame already reaches 1.0.
    EXPECT_FLOAT_EQ(Rate(), raised);
    Frame();
    EXPECT_NEAR(Rate(), raised - 0.2f, 1e-5f);
    for (int f = 0; f < 10; ++f)
        Frame();
    // Ten more frames without a press must not take the rate below its floor of 1.
    EXPECT_FLOAT_EQ(Rate(), 1.0f);
}

TEST_F(Wp00a3Test, TheFlurryEndsInTheWeakFinisherBelowRate12AndElseTheStrongOne)
{
    // Idle, the rate stays at 1.0, below 1.2, and the loop leaves for step 6, the weak finisher.
    // Mashed, it leaves for step 4, the strong one.
    for (bool mash : {false, true}) {
        SCOPED_TRACE(mash ? "mashed" : "idle");
        p->EndAction(0);
        Frame();
        Start(197);
        Frame();
        int f = 0;
        for (; f < 200 && p->action == 197 && p->step <= 3; ++f)
            Frame(mash && f % 2 == 1 ? H : 0u);
        ASSERT_EQ(p->step, mash ? 4 : 6) << Where();
        // The finisher starts in the next frame; held, the finisher button
        // keeps the hold up.
        Frame(w.Button(1));
        ASSERT_EQ(p->action, 197) << Where();
        EXPECT_TRUE(Playing(mash ? 0x497 : 0x496)) << Where();
        EXPECT_EQ(Weapon()->motionCode, mash ? 15 : 14);
        EXPECT_EQ(p->attackHold, 1);
        Frame();
        // One frame with the button up is enough to drop the hold, so it depends on the button and
        // not on the finisher's length.
        EXPECT_EQ(p->attackHold, 0);
        RunWhile(197, 100);
    }
}

TEST_F(Wp00a3Test, TheThrowLeavesTheSetUntilTheCopyIsBackAndTheCatchTakesIt)
{
    // The count of copies made is static and includes those of earlier tests, so the throw is
    // measured as a difference of one.
    const int before = et0041::Created();
    Start(199);
    Frame();
    EXPECT_TRUE(Playing(0x498));
    EXPECT_EQ(Weapon()->motionCode, 16);
    for (int f = 0; f < 40 && Weapon()->workG == 0; ++f)
        Frame();
    ASSERT_EQ(Weapon()->workG, 1u) << Where();
    EXPECT_EQ(et0041::Created(), before + 1);
    // The exit window's later frames throw nothing more.
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_EQ(et0041::Created(), before + 1);
    EXPECT_EQ(p->IsHandWeaponDeployed(), 1);
    p->groundFlag = 1;
    EXPECT_EQ(p->GetMoveIndex(0), 0);
    // The copy comes back: the common transitions start the catch.
    int f = 0;
    for (; f < 30 && p->action != 201; ++f) {
        // The transitions are asked by hand once the throw has ended. As soon as the catch starts
        // no more frames run in this loop, so the Frame after it is the catch's first.
        if (p->action != 199)
            p->CheckCommonTransitions(0);
        if (p->action != 201)
            Frame();
    }
    ASSERT_EQ(p->action, 201) << Where();
    Frame();
    EXPECT_TRUE(Playing(0x499));
    EXPECT_EQ(Weapon()->motionCode, 17);
    Frame();
    // The thrown state ends in the catch's second frame, and with it the move index returns to the
    // set's block.
    EXPECT_EQ(Weapon()->workG, 0u);
    EXPECT_EQ(p->GetMoveIndex(0), 4480);
}

TEST_F(Wp00a3Test, TheCatchNeedsCode9TheFirstNodeAndTheReturnedCopy)
{
    struct cCase {
        const char* name;
        int code;
        std::uint32_t node;
        std::uint32_t workG;
        std::uint32_t returned;
        bool ground;
        int action;  // 0: no catch
    };
    // The four rows without a catch each change one condition of the ground row, so a failure
    // names the condition that was missed. The air row changes just the ground flag and must give
    // 202.
    const cCase cases[] = {
        {"ground", 9, 0, 1, 1, true, 201},          {"air", 9, 0, 1, 1, false, 202},
        {"not returned", 9, 0, 1, 0, true, 0},      {"not thrown", 9, 0, 0, 1, true, 0},
        {"inside a string", 9, 2, 1, 1, true, 0},   {"other hand code", 2, 0, 1, 1, true, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        gGameProgress.weaponSets.SetWeapon(0, 0, c.code);
        // Action 0 is the starting point, so an expected action of 0 means that the call left the
        // player where it was.
        p->SetAction(pl0000::kModeNormal, 0, 0, 0);
        p->mComboNode = c.node;
        p->groundFlag = c.ground ? 1 : 0;
        Weapon()->workG = c.workG;
        Weapon()->returned = c.returned;
        EXPECT_EQ(p->TryCatchThrownWeapon(), c.action != 0 ? 1 : 0);
        EXPECT_EQ(p->action, c.action);
    }
    // The flags were written by hand with no copy in flight, so they are cleared together with the
    // hand code before the fixture is torn down.
    Weapon()->workG = Weapon()->returned = 0;
    gGameProgress.weaponSets.SetWeapon(0, 0, wset::wp3::kCode);
}

TEST_F(Wp00a3Test, ACopyRetiredInFlightGivesTheStringsBackTheNextFrame)
{
    Weapon()->Throw();
    Frame();
    ASSERT_NE(Weapon()->thrown.Get(), nullptr);
    ASSERT_EQ(p->IsHandWeaponDeployed(), 1);
    // Frame no longer updates a retired copy, so it can never arrive home. The weapon has to count
    // as back in hand without a catch.
    Weapon()->thrown.Get()->Retire();
    Frame();
    EXPECT_EQ(p->IsHandWeaponDeployed(), 0);
    p->groundFlag = 1;
    EXPECT_EQ(p->GetMoveIndex(0), 4480);
}

TEST_F(Wp00a3Test, ADiveThatFallsTooLongFallsWithoutTheStrike)
{
    struct cCase {
        bool shortFall;
        int limit;
    };
    for (const cCase c : {cCase{false, 45}, cCase{true, 20}}) {
        SCOPED_TRACE(c.shortFall ? "short fall" : "plain");
        p->EndAction(0);
        Frame();
        p->shortFallMode = c.shortFall ? 1 : 0;
        // Starts directly in the falling step with the fall counter at 0, which leaves the opening
        // out of the count.
        Start(204, 3);
        p->actionWork.SetFloat(wset::wp3::kFallFrames, 0.0f);
        int f = 0;
        for (; f < 100 && p->action == 204; ++f) {
            // Ground flag and height are written again before every dispatch, so the dive cannot
            // land and just the counter can end it.
            p->groundFlag = 0;
            p->Position().y = 50.0f;
            p->DispatchAction();
        }
        EXPECT_EQ(p->action, pl0000::kActionFall);
        EXPECT_EQ(p->parameter, 2);
        // The dive gives way two dispatches past the limit: 47 for the plain fall with its limit
        // of 45, and 22 for the short one with 20.
        EXPECT_EQ(f, c.limit + 2);
        EXPECT_FALSE(Playing(0x4bc));
        p->shortFallMode = 0;
    }
}

TEST_F(Wp00a3Test, TheTechnique8ChargeEndsAfter18Frames)
{
    Start(208);
    Frame();
    for (int f = 0; f < 20 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_TRUE(Playing(0x4a1));
    // This index lies outside the five ground and air parts of the set's block, which end at 4480
    // + 5 * 128 - 1 = 5119.
    EXPECT_EQ(p->mLastMoveIndex, 5560);
    // The loop's first frame counted one of the 18.
    int f = 0;
    for (; f < 30 && p->step == 3; ++f)
        Frame();
    EXPECT_EQ(f, 17);
    Frame();
    EXPECT_TRUE(Playing(0x4a2)) << Where();
    EXPECT_EQ(Weapon()->motionCode, 30);
}

TEST_F(Wp00a3Test, TheTechnique8ChargeEndsOnItsFirstHit)
{
    Start(208);
    Frame();
    for (int f = 0; f < 20 && p->step < 3; ++f)
        Frame();
    ASSERT_EQ(p->step, 3) << Where();
    Frame();
    // A frame without a hit leaves the charge running, so the change of step below can be put down
    // to the hit.
    EXPECT_EQ(p->step, 3);
    // A hit of one of the sequence's volumes: the finisher follows.
    p->mSeqVolume[0].hit.store(1);
    // The hit stands for this one dispatch and is cleared before the next, so the finisher starts
    // without it.
    p->DispatchAction();
    p->mSeqVolume[0].hit.store(0);
    EXPECT_EQ(p->step, 4);
    p->DispatchAction();
    EXPECT_TRUE(Playing(0x4a2)) << Where();
}

TEST_F(Wp00a3Test, TheDelayedStrikeStartsNoSlotAimsWithCode9)
{
    Start(207);
    Frame();
    EXPECT_TRUE(Playing(0x49f));
    EXPECT_EQ(Weapon()->motionCode, 24);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ(p->CurrentAim(slot).mActive, 0) << slot;
}

// The steps that call the companion in (and 214's finisher) note a close
// lockable target; the weak finisher and 204's landing do not.
TEST_F(Wp00a3Test, TheCompanionStepsNoteACloseTarget)
{
    struct cCase {
        int action;
        int step;
        bool noted;
    };
    // Action 197 appears twice because the step decides: its strong finisher (4) notes the target,
    // its weak one (6) does not.
    const cCase cases[] = {{205, 0, true}, {207, 0, true}, {206, 4, true}, {197, 4, true},
                           {214, 4, true}, {204, 4, false}, {197, 6, false}};
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
    target->Position() = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
    target->centre = target->Position();
    target->hp = 10;
    target->UpdateMatrices();
    // Listed, so that the strikes' own target choice keeps it.
    ASSERT_EQ(TargetManager::Add(target), 1);
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << " step " << c.step);
        p->EndAction(0);
        Frame();
        Start(c.action, c.step);
        // Cleared before the step runs, so a distance and frame count of 0 mean that nothing was
        // noted. A note reads 60 and 10 in each step that makes one.
        p->nearTargetNote = {};
        // Set after the frame and the start, directly before the dispatch, so the step under test
        // sees exactly this target.
        p->mLockTarget = p->mAttackTarget = target;
        p->DispatchAction();
        EXPECT_EQ(p->nearTargetNote.distance, c.noted ? 60.0f : 0.0f) << Where();
        EXPECT_EQ(p->nearTargetNote.frames, c.noted ? 10.0f : 0.0f);
    }
    // The player's pointers go first, then the list entry, then the object, so nothing refers to
    // the target once it is destroyed.
    p->mLockTarget = p->mAttackTarget = nullptr;
    p->EndAction(0);
    Frame();
    TargetManager::Remove(target);
    target->Destroy(true);
}

struct Wp00a3PairedTest : Wp00a3Test {
    cPartner* partner = nullptr;
    // Separate from SetUp because the leaving test needs a new partner in each round. It stands 4
    // units along z and is put into the main object list under the manager's lock, which is held
    // until the function returns.
    void Place()
    {
        partner = ObjNew<cPartner>(ObjManager::Heap().GetHeap());
        partner->objId = 0x20000;
        partner->buildContext = &ObjManager::BuildContext();
        const D3DXVECTOR4 at(0.0f, 0.0f, 4.0f, 1.0f);
        partner->Position() = at;
        partner->centre = at;
        partner->hp = partner->maxHp = 500;
        partner->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(partner, false);
        p->partnerObject = partner;
    }
};

TEST_F(Wp00a3PairedTest, TheMashCountsAfterTenFramesAndStaysWithinOneAndFour)
{
    Place();
    Start(214);
    Frame();
    ASSERT_EQ(p->action, 214);
    // The first 10 frames count no press.
    for (int f = 0; f < 9; ++f) {
        Frame(f % 2 == 0 ? H : 0u);
        EXPECT_FLOAT_EQ(Rate(), 1.0f) << f;
    }
    float last = Rate();
    int pressed = 0;
    for (int f = 0; f < 120 && p->action == 214 && p->step <= 3; ++f) {
        const bool press = f % 2 == 0;
        Frame(press ? H : 0u);
        const float r = Rate();
        EXPECT_GE(r, 1.0f);
        EXPECT_LE(r, 4.0f);
        if (press && p->step == 3)
            ++pressed;
        if (!press && p->step == 3 && last > 1.0f) {
            // Without a press the rate drops by 0.01 a frame, for example from 1.50 to 1.49, and
            // stops at 1. This is far slower than the flurry's fall of 0.2.
            EXPECT_NEAR(r, std::max(1.0f, last - 0.01f), 1e-4f);
        }
        last = r;
    }
    // Makes sure that the loop really spent more than ten pressed frames in the mash step, so the
    // range checks above were put to use.
    EXPECT_GT(pressed, 10);
    EXPECT_GT(Rate(), 1.5f);
}

TEST_F(Wp00a3PairedTest, APartnerThatLeavesIsDroppedAndTheFinisherGoesOn)
{
    for (bool retire : {false, true}) {
        SCOPED_TRACE(retire ? "retired" : "inactive");
        p->EndAction(0);
        Frame();
        Place();
        Start(214);
        for (int f = 0; f < 3; ++f)
            Frame();
        ASSERT_EQ(p->partnerObject, partner);
        if (retire)
            partner->Retire();
        else
            partner->active = 0;
        Frame();
        // One frame is enough for the player to let go of a partner that is retired or has turned
        // inactive.
        EXPECT_EQ(p->partnerObject, nullptr);
        // The step test without a partner: the finisher.
        int f = 0;
        for (; f < 60 && p->step < 4; ++f)
            Frame();
        ASSERT_EQ(p->step, 4) << Where();
        Frame();
        EXPECT_TRUE(Playing(0x4a9));
        RunWhile(214, 100);
        EXPECT_NE(p->action, 214);
        // The inactive partner is still in the object list. It is retired here, and two frames
        // pass before the next round places another.
        if (!retire)
            partner->Retire();
        Frame();
        Frame();
    }
}

} // namespace

namespace {

// The set's special props follow the special-prop condition of every set:
// companion mode 1, or accessory 11 outside a room battle; the gauge's
// special mode alone spawns none.
TEST_F(Wp00a3Test, ThePropsFollowTheSpecialPropCondition)
{
    struct cCase {
        int companionMode, specialMode, accessory, roomBattle;
        bool props;
    };
    // The third and fourth rows differ just in the room battle, which switches accessory 11 off.
    // The last shows that the special mode is not enough by itself.
    const cCase cases[] = {
        {0, 0, 0, 0, false}, {1, 0, 0, 0, true}, {0, 0, 11, 0, true}, {0, 0, 11, 1, false}, {0, 1, 0, 0, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("companion " + std::to_string(c.companionMode) + ", special " + std::to_string(c.specialMode) +
                     ", accessory " + std::to_string(c.accessory) + ", room battle " + std::to_string(c.roomBattle));
        p->mCompanionMode = c.companionMode;
        p->mSpecialModeActive = c.specialMode;
        // Equipped accessories stay in the global progress, so the slot is emptied for every case.
        // Otherwise accessory 11 would still count in the last row.
        gGameProgress.weaponSets.ClearAccessorySlot(0);
        if (c.accessory != 0)
            gGameProgress.weaponSets.EquipAccessory(0, c.accessory);
        p->challenge.mRoomBattleFlag = c.roomBattle;
        EXPECT_EQ(wset::wp3::PropsOn(*p), c.props);
    }
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    p->mCompanionMode = 0;
    p->mSpecialModeActive = 0;
    p->challenge.mRoomBattleFlag = 0;
}

} // namespace

namespace {

// The dives hang at their height while the opening plays, and a dive that
// has fallen too long gives up also in the frame in which it lands.
TEST_F(Wp00a3Test, TheDivesHangAtTheirHeightAndGiveUpAfterTooLongAFall)
{
    for (const int action : {204, 206}) {
        SCOPED_TRACE("action " + std::to_string(action));
        p->EndAction(1);
        Frame();
        const D3DXVECTOR4 floor = p->Position();
        // Both positions are moved together, so the lift of 40 leaves no difference between the
        // previous and the current one.
        p->Position() = p->previousPosition = D3DXVECTOR4(floor.x, floor.y + 40.0f, floor.z, 1.0f);
        p->groundFlag = 0;
        Start(action);
        Frame();
        // Taken after the first frame, so the opening is measured against the height it really
        // hangs at and not the one that was set.
        const float height = p->Position().y;
        for (int f = 0; f < 30 && p->action == action && p->step == 1; ++f) {
            Frame();
            EXPECT_FLOAT_EQ(p->Position().y, height) << Where();
        }
        Frame();
        ASSERT_EQ(p->step, 3) << Where();
        // Grounded with 46 frames fallen: the plain fall, no landing strike.
        p->Position() = p->previousPosition = floor;
        p->groundFlag = 1;
        // 46 is one past the plain limit of 45. Being grounded and having fallen too long are true
        // together here, and the second must win.
        p->actionWork.SetFloat(wset::wp3::kFallFrames, 46.0f);
        p->CheckWp00a3();
        EXPECT_EQ(p->action, pl0000::kActionFall) << Where();
        EXPECT_EQ(p->parameter, 2);
    }
}

} // namespace

namespace {

// The paired finisher's mash rate is its motion's speed and the factor the
// partner reads.
TEST_F(Wp00a3Test, ThePairedFinishersMashRateDrivesItsMotion)
{
    // Starting at step 2 passes over the early frames that ignore presses, so the one press below
    // counts at once. No partner is placed, yet the factor is still written.
    Start(214, 2);
    p->actionWork.SetFloat(wset::wp3::kMashRate, 2.0f);
    Frame(H);
    ASSERT_EQ(p->action, 214) << Where();
    ASSERT_EQ(p->step, 3) << Where();
    EXPECT_GT(Rate(), 2.0f);
    // Unlike the flurry, the motion takes the new rate in the frame of the press. Its speed
    // includes the player's time scale, while the partner's factor is the bare rate.
    EXPECT_FLOAT_EQ(p->motion.GetSpeed(), Rate() * p->timeScale);
    EXPECT_FLOAT_EQ(p->pairedHold.motionSpeedFactor, Rate());
}

} // namespace
