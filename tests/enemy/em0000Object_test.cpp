// The em0000 object on the demo's packs: its numbers by id, variant and
// entry, its entry actions and corpses, the dispatcher over its tables and
// its frame on broken data.

#include "enemy/SoldierWorld.h"

#include "enemy/em0000/PlayerWatch.h"
#include "enemy/em0000/em0000Roles.h"
#include "enemy/em0000/em0000Types.h"
#include "model/cBoneCtrlSet.h"
#include "model/cMotion.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using enemytest::cSoldierPacks;
using enemytest::cSoldierWorld;

// Each test gets its own world, so soldiers and changed words do not carry over from one test to
// the next.
class Em0000Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.ready); }
    cSoldierWorld world;
};

// One row of the table below; what is printed with a failure to name the row. The variant is
// signed, so -1 stands for the word 0xffffffff.
struct cNumbersCase {
    const char* what;
    std::uint32_t id;
    std::int32_t variant;
    std::uint32_t entry;
    int type, weaponClass, hp;
    float scale;
    int currency;
};

// The type comes from id and variant together, and class, hit points, size and currency follow
// from it. Unlisted variants such as 13 and -1 fall back to type 1. A strong entry raises only the
// hit points: class 0 goes from 2000 to 5000, class 1 from 4500 to 10000, class 2 from 3500 to
// 8000.
TEST_F(Em0000Test, EachTypeOfTheSoldiersModelGetsItsClassHitPointsAndSize)
{
    const cNumbersCase cases[] = {
        {"variant 0", 0x20000, 0, 6, 1, 0, 2000, 0.7f, 100},
        {"variant 13", 0x20000, 13, 6, 1, 0, 2000, 0.7f, 100},
        {"variant 0xffffffff", 0x20000, -1, 6, 1, 0, 2000, 0.7f, 100},
        {"variant 12", 0x20000, 12, 6, 12, 1, 4500, 1.2f, 300},
        {"em0003 keeps its variant", 0x20003, 6, 6, 6, 2, 3500, 1.2f, 300},
        {"class 4", 0x20000, 8, 6, 8, 4, 500, 0.7f, 150},
        {"strong entry, class 0", 0x20000, 1, 28, 1, 0, 5000, 0.7f, 100},
        {"strong entry, class 1", 0x20000, 4, 34, 4, 1, 10000, 1.2f, 300},
        {"strong entry, class 2", 0x20000, 6, 41, 6, 2, 8000, 1.2f, 300},
    };
    for (const cNumbersCase& c : cases) {
        em0000* e = world.Soldier(c.id, c.variant, c.entry);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->type, c.type) << c.what;
        EXPECT_EQ(e->variant, c.type) << c.what << ": the type is written back";
        // grade is a pointer to a member, so the field is read through the name the roles code
        // gives it.
        EXPECT_EQ(e->*em0000Roles::grade, c.weaponClass) << c.what;
        EXPECT_EQ(e->hp, c.hp) << c.what;
        EXPECT_EQ(e->maxHp, c.hp) << c.what;
        EXPECT_FLOAT_EQ(e->Scale().x, c.scale) << c.what;
        EXPECT_FLOAT_EQ(e->baseScale.y, c.scale) << c.what;
        EXPECT_EQ(e->currencyAmount, c.currency) << c.what;
        EXPECT_EQ(e->strong, em0000Types::IsStrongEntry(c.entry) ? 1 : 0) << c.what;
        // Either flag is enough, since the mask is only tested for being non-zero.
        EXPECT_NE(e->flags.load() & (cObj::kFlagTargetable | cObj::kFlagAlwaysLockable), 0u) << c.what;
    }
}

TEST_F(Em0000Test, ATypeWhosePackIsNotThereIsNotMade)
{
    EXPECT_EQ(world.Soldier(0x20006, 1), nullptr) << "type 22 needs em0006.dat";
    EXPECT_EQ(world.Soldier(0x20002, 0), nullptr) << "type 3 needs em0002.dat";
}

// The expected state straight after the spawn, before any frame has run.
struct cEntryCase {
    std::uint32_t entry;
    eAct action;
    int step, parameter;
    bool active;
};

// Entries without a start of their own, such as 200, go to eActReappear at step 0 and stay
// inactive. Entry 10 uses the same action but starts at step 4 with parameter 3 and is active at
// once, so the action alone does not tell whether a soldier is hidden.
TEST_F(Em0000Test, EachEntryKindStartsItsActionAndTheUnlistedOnesWaitHidden)
{
    const cEntryCase cases[] = {
        {6, eActCombatWait, 0, 0, true},      {12, eActCombatWait, 0, 0, true},   {7, eActIdle, 0, 1, false},
        {8, eActIdle, 0, 1, true},            {0, eActReappear, 0, 0, false},     {11, eActReappear, 0, 0, false},
        {30, eActReappear, 0, 0, false},      {10, eActReappear, 4, 3, true},     {42, eActReappear, 0, 0, false},
        {200, eActReappear, 0, 0, false},     {1, eActEntryStand, 0, 1, true},    {22, eActEntryStand, 0, 0, false},
        {9, eActFall, 0, 1, true},            {21, eActReadyStance, 0, 1, true},  {23, eActEntryShootB, 0, 0, true},
        {29, eActEntryShootC, 0, 0, true},    {33, eActEntryShootD, 0, 0, true},  {32, eActRideCarrier, 0, 0, true},
        {3, eActEntrySpreadShot, 0, 0, true}, {28, eActCarrierThrow, 0, 0, true}, {37, eActCarrierRideThrow, 0, 0, true},
    };
    for (const cEntryCase& c : cases) {
        em0000* e = world.Soldier(em0000::kId, 1, c.entry);
        ASSERT_NE(e, nullptr) << "entry " << c.entry;
        EXPECT_EQ(e->action, c.action) << "entry " << c.entry;
        EXPECT_EQ(e->step, c.step) << "entry " << c.entry;
        EXPECT_EQ(e->parameter, c.parameter) << "entry " << c.entry;
        EXPECT_EQ(e->IsActive() != 0, c.active) << "entry " << c.entry;
        // Set for the hidden entries too: it records that the entry was handled, not that the
        // soldier can be seen.
        EXPECT_EQ(e->entryDone, 1) << "entry " << c.entry;
    }
}

TEST_F(Em0000Test, EntriesSetTheirWordsAndHitPoints)
{
    // This variant normally has 2000 hit points, so the entry has to write its own value after the
    // type's numbers are set. The same goes for the 500 hit points and the size of 1.0 of entry 3.
    em0000* rider = world.Soldier(em0000::kId, 1, 32);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->hp, 1) << "entry 32 starts with one hit point";
    EXPECT_EQ(rider->flags.load() & (cObj::kFlagBodyPush | cObj::kFlagBackground), 0u);

    em0000* shooter = world.Soldier(em0000::kId, 1, 3);
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->hp, 500);
    EXPECT_EQ(shooter->weaponStance.load(), 1);
    EXPECT_FLOAT_EQ(shooter->Scale().x, 1.0f);

    em0000* faller = world.Soldier(em0000::kId, 1, 13);
    ASSERT_NE(faller, nullptr);
    EXPECT_EQ(faller->groundFlag, 0u);
    EXPECT_EQ(faller->noReaction, 1);

    em0000* appearing = world.Soldier(em0000::kId, 1, 1);
    ASSERT_NE(appearing, nullptr);
    // The entry starts fully transparent, with its motion already running and without body push.
    EXPECT_FLOAT_EQ(appearing->fadeAlpha, 0.0f);
    EXPECT_EQ(appearing->timeScaleSwitch, 1);
    EXPECT_TRUE(appearing->motion.GetMotion()) << "motion 001 is playing";
    EXPECT_EQ(appearing->flags.load() & cObj::kFlagBodyPush, 0u);

    // No spawn bits are passed here, so both words come from the entry itself. The next soldier
    // gets the same two words through entry 6 and its spawn bits.
    em0000* pending = world.Soldier(em0000::kId, 1, 27);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->noWarp, 1);
    EXPECT_EQ(pending->decisionPending, 1);

    em0000* flagged = world.Soldier(em0000::kId, 1, 6, (1u << 30) | (1u << 29) | (1u << 28) | (1u << 27) | (1u << 23));
    ASSERT_NE(flagged, nullptr);
    EXPECT_EQ(flagged->decisionPending, 1);
    EXPECT_EQ(flagged->startAction122, 1);
    EXPECT_EQ(flagged->noWarp, 1);
    EXPECT_EQ(flagged->waitSameUp, 1);
    EXPECT_EQ(flagged->meshMarkWord, 1);
    EXPECT_EQ(flagged->GetMeshFlag40000(), 1);
}

struct cCorpseCase {
    std::uint32_t second;
    eAct action;
    int pose;
};

// Bits 31 to 28 select poses 0 to 3 and the highest one set wins: 0x7 has bit 30 on top and gives
// pose 1, 0x3 has bit 29 and gives pose 2. In the last row bit 31 still gives pose 0, while the
// low bit 1 changes the standing corpse to a lying one.
TEST_F(Em0000Test, ACorpsePlacementTakesTheHighestCorpseBitAndEndsInTheDeath)
{
    const cCorpseCase cases[] = {
        {0xF0000000u, eActSlicedStanding, 0},
        {0x70000000u, eActSlicedStanding, 1},
        {0x30000000u, eActSlicedStanding, 2},
        {0x10000000u, eActSlicedStanding, 3},
        {0x90000002u, eActSlicedLying, 0},
    };
    for (const cCorpseCase& c : cases) {
        em0000* e = world.Soldier(em0000::kId, 1, 6, 0, c.second);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action) << std::hex << c.second;
        EXPECT_EQ(e->parameter, c.pose) << std::hex << c.second;
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->mainWeaponBroken, 1);
        // All six top part bits have to be set, so the masked value is compared with the mask
        // itself and not with zero.
        EXPECT_EQ(e->partBits & 0xFC000000u, 0xFC000000u);
        EXPECT_EQ(e->entryDone, 0) << "a corpse does not enter";
        cSoldierWorld::Step(*e);
        EXPECT_FALSE(e->IsRetired()) << "the half runs its own body";
        bool died = false;
        // Death is remembered as soon as it is seen, because the soldier goes on to retire. The
        // 600 frames are an upper limit for a corpse that never finishes.
        for (int n = 0; n < 600 && !e->IsRetired(); ++n) {
            cSoldierWorld::Step(*e);
            died = died || e->action == eActDeath;
        }
        EXPECT_TRUE(died) << std::hex << c.second;
        EXPECT_TRUE(e->IsRetired()) << std::hex << c.second;
    }
}

TEST_F(Em0000Test, ChildrenWithoutTheirPacksLeaveTheirSlotsEmpty)
{
    // The word asks for bit 14 and bits 16 to 23. With no child made for them, they must be gone
    // from spawnWordC afterwards.
    em0000* e = world.Soldier(em0000::kId, 1, 6, 0, 0xFF4000u);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->spawnWordC & 0xFF4000u, 0u) << "the arm weapon bits are rebuilt (none came)";
    for (const cObjRef* slot : {&e->childHolder, &e->childWp0110, &e->childWp0120, &e->childWp0100, &e->childWp0101,
                                &e->childWp0200})
        EXPECT_EQ(slot->Get(), nullptr) << "no object packs: the holder and the weapons are refused";
    ASSERT_NE(e->childMarker.Get(), nullptr) << "the marker needs no pack";
    EXPECT_EQ(e->childMarker.Get()->objId, 0x60005u);
    ASSERT_NE(e->childEscort.Get(), nullptr);
    EXPECT_EQ(e->childEscort.Get()->spawnWordA, 1u);
    // The raw pointer is kept because Retire empties the slot, and the marker's own state is still
    // to be checked.
    cObj* marker = e->childMarker.Get();
    e->Retire();
    EXPECT_TRUE(marker->IsRetired()) << "the enemy's release retires its children";
    EXPECT_EQ(e->childMarker.Get(), nullptr);
}

// Test tables: every check empty, every body ExecLater, but for the rows a
// test sets.
struct cTables {
    std::array<em0000::Handler, em0000::kActionCount> check;
    std::array<em0000::Handler, em0000::kActionCount> exec;
    cTables()
    {
        check.fill(&em0000::CheckNone);
        exec.fill(&em0000::ExecLater);
    }
};

// Numbers past the end and below zero must both be caught before they index a table. Only row 0
// retires the soldier, so a retired soldier proves which body ran.
TEST_F(Em0000Test, ActionsOutsideTheTablesRunActionZero)
{
    cTables t;
    t.exec[eActIdle] = &em0000::ExecRetire;
    for (std::int32_t a : {127, 200, -1, -127}) {
        em0000* e = world.Soldier();
        ASSERT_NE(e, nullptr);
        // Written directly, so the bad number reaches the dispatcher as it is.
        e->action = a;
        e->RunActionWith(t.check.data(), t.exec.data());
        EXPECT_EQ(e->action, eActIdle) << a;
        EXPECT_TRUE(e->IsRetired()) << "action " << a << " ran the body of action 0";
    }
}

// The check runs first and the body is looked up from the action it leaves behind. A lookup made
// before the check would run ExecRetire for a soldier that has already switched.
TEST_F(Em0000Test, ACheckThatSwitchesRunsTheNewBodyInTheSameFrameAndNotTheOld)
{
    cTables t;
    t.check[eActBackOff] = &em0000::ExecLater; // leaves for the combat wait
    t.exec[eActBackOff] = &em0000::ExecRetire;
    t.exec[eActCombatWait] = &em0000::ExecCombatWait;
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    // Starts at step 3 so that the 1 read at the end shows the step was set back before the new
    // body ran.
    e->SetAction(cObj::kModeNormal, eActBackOff, 3, 2);
    e->RunActionWith(t.check.data(), t.exec.data());
    EXPECT_FALSE(e->IsRetired()) << "the old body did not run";
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_EQ(e->step, 1) << "the new body ran its first step";
}

TEST_F(Em0000Test, TheClassTablesSendBodiesToComeToTheCombatWaitAndDeathsAway)
{
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    // Every row has its body now: a body to come is the shared later one.
    cTables t;
    // No row is set in these tables, so eActScene101 runs the shared ExecLater, which hands over
    // to the combat wait.
    e->SetAction(cObj::kModeNormal, eActScene101, 0, 0);
    e->RunActionWith(t.check.data(), t.exec.data());
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_FALSE(e->IsRetired());
    e->SetAction(cObj::kModeNormal, eActDeath, 0, 0);
    cSoldierWorld::Step(*e);
    EXPECT_FALSE(e->IsRetired()) << "a death burns out and waits before it retires";
    // The defeat is recorded on the first frame of the death, long before the object goes away.
    EXPECT_EQ(e->defeated, 1);
    for (int n = 0; n < 600 && !e->IsRetired(); ++n)
        cSoldierWorld::Step(*e);
    EXPECT_TRUE(e->IsRetired());
}

TEST_F(Em0000Test, TheCombatWaitLoopsMotion000ForItsPauseThenWalksAroundOrTaunts)
{
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    const MotFile stand = em0000::FindMotion(0x000);
    ASSERT_TRUE(stand);
    // Each log word holds 32 actions, so action 40 is bit 8 of word 1. The log is read because the
    // new action could have moved on by the end of the frame.
    const auto entered = [e](int a) { return (e->actionsLogged[a / 32] & (1u << (a % 32))) != 0; };
    // The pause covers exactly these ten frames, and the step after the loop is the first that may
    // leave. Which action follows is a random choice, so either is accepted.
    for (int f = 0; f < 10; ++f) {
        cSoldierWorld::Step(*e);
        ASSERT_EQ(e->action, eActCombatWait) << "its pause, frame " << f;
        EXPECT_EQ(e->motion.GetMotion().Data(), stand.Data()) << "frame " << f;
        EXPECT_EQ(e->groundFlag, 1u) << "it stands on the floor, frame " << f;
    }
    EXPECT_FALSE(entered(eActWalkAround) || entered(eActTaunt));
    cSoldierWorld::Step(*e);
    EXPECT_TRUE(entered(eActWalkAround) || entered(eActTaunt)) << "the next check leaves it";
    EXPECT_TRUE(e->FaceMotion().GetMotion()) << "the face motion 00f was started";
}

TEST_F(Em0000Test, ForcedDeathTakesTheHitPointsAndLeavesTheEnemyDefeated)
{
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IsDefeated(), 0);
    // Hit points and defeat are both checked before any frame runs, so ForceDeath has to settle
    // them itself and not leave them to the next update.
    e->ForceDeath(1);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->IsDefeated(), 1);
    cSoldierWorld::Step(*e);
    EXPECT_FALSE(e->IsRetired());
}

TEST_F(Em0000Test, ThePlacementServicesWorkOnTheClass)
{
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    const D3DXVECTOR4 point(4.0f, 0.0f, -2.0f, 1.0f);
    EnemySpawnPlacement(e, point);
    EXPECT_EQ(e->hasSpawnPoint, 1);
    EXPECT_FLOAT_EQ(e->spawnPoint.x, 4.0f);
    EXPECT_FLOAT_EQ(e->spawnPoint.z, -2.0f);
    // A null enemy has to be accepted quietly; the test passes if this call returns.
    EnemySpawnPlacement(nullptr, point);

    // Home, current position and move target all differ, so the checks can tell a glide from a
    // jump home. Position must keep its 9, and w going from 0 to 1 shows that a move target was
    // written.
    e->homePoint = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    e->Position() = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    e->moveTarget = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    EnemyReturnAction(e);
    EXPECT_EQ(e->action, em0000::kReturnAction);
    EXPECT_EQ(e->step, 2);
    EXPECT_EQ(e->parameter, 1);
    EXPECT_FLOAT_EQ(e->Position().x, 9.0f) << "an em0000 glides back from where it is";
    EXPECT_FLOAT_EQ(e->moveTarget.w, 1.0f) << "to the reappear point it picked";
    // With no hit points left the call must change nothing, so the combat wait set on the next
    // line has to survive it.
    e->hp = 0;
    e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
    EnemyReturnAction(e);
    EXPECT_EQ(e->action, eActCombatWait) << "a dead enemy stays";
}

// The return value is the index of the slot that was cleared, and kStuckSlots means nothing was
// found. One call clears one slot, so an object held in slots 1 and 3 takes two calls.
TEST_F(Em0000Test, RemoveStuckObjectClearsTheFirstSlotHoldingIt)
{
    em0000* e = world.Soldier();
    em0000* other = world.Soldier();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(other, nullptr);
    e->stuckObjects[1].Set(other);
    e->stuckObjects[3].Set(other);
    EXPECT_EQ(e->RemoveStuckObject(other), 1);
    EXPECT_EQ(e->stuckObjects[1].Get(), nullptr);
    EXPECT_EQ(e->RemoveStuckObject(other), 3);
    EXPECT_EQ(e->RemoveStuckObject(other), em0000::kStuckSlots);
    // Empty slots also read as null, so null has to be refused before the search. A plain
    // comparison would match the first empty slot and return its index.
    EXPECT_EQ(e->RemoveStuckObject(nullptr), em0000::kStuckSlots);
}

TEST_F(Em0000Test, Em0006IsNeitherTargetNorPushedUntilThePlayerMarksIt)
{
    ASSERT_NE(world.Player(enemytest::At(0.0f, 8.0f)), nullptr);
    em0000Player::cStandInWords words;
    em0000Player::SetStandInWords(&words);
    const std::uint32_t bits = cObj::kFlagBodyPush | cObj::kFlagTargetable;
    struct cCase {
        std::uint32_t id;
        int marked;
        std::uint32_t expected;
    };
    // The rows change one thing at a time: the mark switches both flags for 0x20006, while the
    // plain em0000 has them without any mark.
    const cCase cases[] = {{0x20006, 0, 0u}, {0x20006, 1, bits}, {em0000::kId, 0, bits}};
    for (const cCase& c : cases) {
        words.em0006Targetable = c.marked;
        em0000* e = world.Soldier();
        ASSERT_NE(e, nullptr);
        // Changed after the soldier is made, so only the code that reads objId during the frame
        // sees the other id.
        e->objId = c.id; // the em0006 model is not among the demo's packs
        cSoldierWorld::Step(*e);
        EXPECT_EQ(e->flags.load() & bits, c.expected) << std::hex << c.id << " marked " << c.marked;
    }
    em0000Player::SetStandInWords(nullptr);
}

TEST_F(Em0000Test, TheBoneControllersRestWhileTheSoldierIsInTheAir)
{
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    cSoldierWorld::Step(*e);
    ASSERT_EQ(e->airborne, 0);
    EXPECT_EQ(e->boneCtrls.flags & cBoneCtrlSet::kDisabled, 0u);
    e->Position().y += 5.0f;
    // Height alone is not enough: the ground contact left from the last frame is cleared as well,
    // so Update finds the soldier in the air.
    e->groundFlag = 0;
    e->Update();
    ASSERT_EQ(e->airborne, 1);
    // Update works out airborne and PostUpdate passes it on to the bone controllers, so the flag
    // is read only after both have run.
    e->PostUpdate();
    EXPECT_NE(e->boneCtrls.flags & cBoneCtrlSet::kDisabled, 0u) << "off in the air";
    e->Position().y -= 5.0f;
    // Landing may take more than one frame, so up to four are allowed. The assertion below then
    // separates a soldier that never landed from controllers that stayed off.
    for (int f = 0; f < 4 && e->airborne != 0; ++f)
        cSoldierWorld::Step(*e);
    ASSERT_EQ(e->airborne, 0);
    EXPECT_EQ(e->boneCtrls.flags & cBoneCtrlSet::kDisabled, 0u) << "on again once it stands";
}

// The soldier pack with another model.
cSoldierPacks PacksWithModel(const fixtures::Bytes& wmb, bool motions)
{
    cSoldierPacks p;
    p.soldier = fixtures::BuildDat({{"em0000.wmb", "wmb", wmb}, {"em0000.wtb", "wtb", demodata::SoldierTextureImage()}});
    if (!motions)
        p.family = fixtures::BuildDat({{"em0000.eff", "eff", fixtures::Bytes(16, 0)}});
    return p;
}

// Each model or motion set lacks something the per-frame code reads. The soldier must still be
// made and run 60 frames in four kinds of entry: waiting, appearing, falling and hidden.
TEST(Em0000BrokenData, AModelWithoutBonesOrMeshesOrWithoutMotionsRunsClean)
{
    struct cCase {
        const char* what;
        fixtures::Bytes wmb;
        bool motions;
    };
    const cCase cases[] = {
        {"no bones", demodata::SoldierModelImage(0), true},
        {"three bones", demodata::SoldierModelImage(3), true},
        {"one mesh", demodata::SoldierModelImage(demodata::kSoldierBones, 1), true},
        {"no motions", demodata::SoldierModelImage(), false},
    };
    for (const cCase& c : cases) {
        // The packs are handed over at construction, so each case needs a world of its own.
        cSoldierWorld world(PacksWithModel(c.wmb, c.motions));
        ASSERT_TRUE(world.ready) << c.what;
        for (std::uint32_t entry : {6u, 1u, 9u, 7u}) {
            em0000* e = world.Soldier(em0000::kId, 1, entry, 1u << 23);
            ASSERT_NE(e, nullptr) << c.what;
            for (int f = 0; f < 60; ++f)
                cSoldierWorld::Step(*e);
            // The event hooks are called after the frames, so they too have to cope with the
            // missing bones, meshes or motions.
            e->OnEventBegin(0);
            e->OnEventEnd(0);
            EXPECT_FALSE(e->IsRetired()) << c.what;
        }
    }
}

// Covers two ways to have no model: a pack with no wmb entry at all, and one whose entry is 40
// bytes that do not form a model. The world itself still has to be ready; only the soldier is
// refused.
TEST(Em0000BrokenData, WithoutItsModelTheSoldierIsNotMade)
{
    for (const fixtures::Bytes& wmb : {fixtures::Bytes{}, fixtures::Bytes(40, 0xEE)}) {
        cSoldierPacks p;
        p.soldier = wmb.empty() ? fixtures::BuildDat({{"em0000.wtb", "wtb", demodata::SoldierTextureImage()}})
                                : fixtures::BuildDat({{"em0000.wmb", "wmb", wmb}});
        cSoldierWorld world(p);
        ASSERT_TRUE(world.ready);
        EXPECT_EQ(world.Soldier(), nullptr) << wmb.size() << " bytes of model";
    }
}

} // namespace
