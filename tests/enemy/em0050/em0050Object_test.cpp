// The em0050 as an object on its demo packs: the starts by its placement
// words, the hooks the player and scripts call, its sound requests and the
// dispatcher's guard, and every action stepped on a body made without Init
// (no model, piece or motion).

#include "enemy/em0050/Em0050World.h"

#include "model/cMeshCtrl.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/SeqAttackVolumes.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using em0050test::At;
using em0050test::cArmourWorld;

// Googletest builds a new fixture, and with it a new world, for each test, so enemies and their
// state don't carry over from one test to the next. A failed ASSERT here also skips the test body,
// which would otherwise work with enemies that could not be made.
class Em0050ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    cArmourWorld world;
};

// The start type picks the first action while word C is 0. A bit among the top four of word C
// overrides it with the half's action, whose parameter is 31 minus the bit: 0x80000000 is bit 31
// and gives 0, 0x10000000 is bit 28 and gives 3. Such a half starts at 0 hit points, though its
// maxHp stays 10000.
TEST_F(Em0050ObjectTest, TheStartTypeAndFlagWordCGiveTheFirstAction)
{
    struct Case {
        std::int32_t type;
        std::uint32_t wordC;
        int action, parameter, hp;
        float noExtra;
    };
    const Case cases[] = {
        {4, 0, em0050::kActIdle, 0, 10000, 0.0f},          {6, 0, em0050::kActCloseSpecial, 1, 10000, 60.0f},
        {5, 0, em0050::kActShot, 0, 10000, 60.0f},          {1, 0, em0050::kActStart, 0, 10000, 0.0f},
        {2, 0, em0050::kActAppear, 0, 10000, 0.0f},         {9, 0, em0050::kActStart, 0, 10000, 0.0f},
        {4, 0x80000000u, em0050::kActHalf, 0, 0, 0.0f},     {4, 0x40000000u, em0050::kActHalf, 1, 0, 0.0f},
        {4, 0x20000000u, em0050::kActHalf, 2, 0, 0.0f},     {4, 0x10000000u, em0050::kActHalf, 3, 0, 0.0f},
    };
    // The rows share one world and their enemies are not removed, so each row places its own 4
    // further along x.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " word C " << std::hex << c.wordC);
        em0050* e = world.Armoured(At(x, 10.0f), c.type, c.wordC);
        x += 4.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->maxHp, 10000);
        EXPECT_FLOAT_EQ(e->noExtraTimer, c.noExtra);
        // The three drop and bonus flags are already 1 at birth, so a half starts with its rewards
        // marked as given.
        if (c.wordC != 0) {
            EXPECT_EQ(e->breakBits, 0xfe000000u) << "a half is born with its armour broken";
            EXPECT_EQ(e->currencyDropped, 1u);
            EXPECT_EQ(e->itemDropped, 1u);
            EXPECT_EQ(e->comboBonusGiven, 1u);
            EXPECT_EQ(e->timedStateEnable, 0u) << "no start effects for a half";
        }
    }
}

TEST_F(Em0050ObjectTest, StartType4IdlesInTheActiveLookAndType6KeepsNoExtraFor60Frames)
{
    em0050* idle = world.Armoured(At(0, 10.0f), 4);
    em0050* spin = world.Armoured(At(6, 10.0f), 6);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(spin, nullptr);
    cArmourWorld::Step(*idle);
    EXPECT_EQ(idle->action, em0050::kActIdle);
    EXPECT_EQ(idle->activeLook, 1) << "the active look on its first frame";
    EXPECT_EQ(idle->meshCtrl(2).GetCurrent(), 2) << "the chest's active plate";
    // The timer starts at 60 and loses 1 a step here: after 59 steps it must still be above 0, and
    // the step after the checks below must end it.
    for (int f = 0; f < 59; ++f)
        cArmourWorld::Step(*spin);
    EXPECT_GT(spin->noExtraTimer, 0.0f) << "frame 59";
    // Starting at -1, which is no row's answer, shows that the call really wrote the value.
    // SeqAttackType is static and knows nothing of this enemy's timer, so it reports 120 even
    // while noExtraTimer runs.
    float extra = -1.0f;
    EXPECT_EQ(em0050::SeqAttackType(4, &extra), 359);
    EXPECT_FLOAT_EQ(extra, 120.0f) << "the kind's own extra, dropped while noExtraTimer runs";
    cArmourWorld::Step(*spin);
    EXPECT_LE(spin->noExtraTimer, 0.0f) << "frame 60";
}

TEST_F(Em0050ObjectTest, TheSequenceWindowKindsGiveTheirAttackTypes)
{
    struct Case {
        int kind, type;
        float extra;
    };
    // Kinds 1 to 7 have their own rows, with 6 and 7 sharing type 342 and its extra of 60. The
    // values on either side, 0, 8 and -1, fall back to 330 with no extra.
    const Case cases[] = {{1, 331, 0}, {2, 332, 0}, {3, 333, 0}, {4, 359, 120}, {5, 400, 0},
                          {6, 342, 60}, {7, 342, 60}, {0, 330, 0}, {8, 330, 0}, {-1, 330, 0}};
    for (const Case& c : cases) {
        float extra = -1.0f;
        EXPECT_EQ(em0050::SeqAttackType(c.kind, &extra), c.type) << c.kind;
        EXPECT_FLOAT_EQ(extra, c.extra) << c.kind;
    }
}

// One enemy goes through all the hooks in turn, so the state left by one block is the start of the
// next. Keep the order, or set the fields again, when adding a block.
TEST_F(Em0050ObjectTest, TheHooksOfThePlayerAndTheScripts)
{
    em0050* e = world.Armoured(At(0, 10.0f), 4);
    ASSERT_NE(e, nullptr);
    struct Entry {
        int action, started;
    };
    for (const Entry& c : {Entry{31, 31}, Entry{32, 32}, Entry{47, 47}}) {
        // Cleared before each call, so that the 1 checked below must come from this call and not
        // from the row before.
        e->useChannel1 = 0;
        e->EnterPairedAction(c.action, 0);
        EXPECT_TRUE(e->IsActionStep(0, c.started, 0)) << c.action;
        EXPECT_EQ(e->useChannel1, 1) << c.action;
    }
    struct Command {
        int code, action, parameter;
        float noExtra;
    };
    for (const Command& c : {Command{0, 2, 0, 0.0f}, Command{7, 25, 0, 60.0f}, Command{8, 26, 1, 60.0f}}) {
        // The timer and the action are both put to values the row does not expect. Without this,
        // command 8 could pass on the 60 frames that command 7 left behind.
        e->noExtraTimer = 0.0f;
        e->SetAction(0, 11, 0, 0);
        e->OnCommand(c.code);
        EXPECT_TRUE(e->IsActionStepParam(0, c.action, 0, c.parameter)) << c.code;
        EXPECT_FLOAT_EQ(e->noExtraTimer, c.noExtra) << c.code;
    }
    // Command 3 arrives while action 26, started by command 8 in the last row, still stands, so an
    // unchanged action proves that it was ignored.
    e->OnCommand(3);
    EXPECT_TRUE(e->IsAction(0, 26)) << "other commands do nothing";

    // The hit points stay at 1 through the three checks and one field changes at a time: first
    // mode, then finishable. Each result can therefore be put down to that field.
    e->hp = 1;
    e->mode = 1;
    EXPECT_EQ(e->IsFinished(), 0) << "event mode at 1 hit point";
    e->mode = 0;
    EXPECT_EQ(e->IsFinished(), 1);
    e->finishable = 0;
    EXPECT_EQ(e->IsFinished(), 0);

    e->hp = 5000;
    EXPECT_EQ(e->CanBeCaught(), 0) << "before bit 31 breaks";
    // Set with |= so that other broken stages would be kept; bit 31 alone turns the answer from 0
    // to 1 at the same 5000 hit points.
    e->breakBits |= 0x80000000u;
    EXPECT_EQ(e->CanBeCaught(), 1);
    e->statusActive = 1;
    EXPECT_EQ(e->CanBeCaught(), 0) << "not in the status effect";
    e->statusActive = 0;

    e->OnSpecialReaction(7);
    EXPECT_EQ(e->reactionArg, 7);
    EXPECT_TRUE(e->IsAction(0, 45));
    e->ForceDeath(0);
    EXPECT_EQ(e->hp, 0);
    EXPECT_TRUE(e->IsAction(0, 49));
}

TEST_F(Em0050ObjectTest, TheBaseTablesIndex17PlaysOnlyItsOwnCue)
{
    em0050* e = world.Armoured(At(0, 10.0f), 4);
    ASSERT_NE(e, nullptr);
    // The two tables differ in id and name, and index 17 is asked of both: the base one answers
    // -1, the enemy's own passes 17 through. Index 5 shows that other requests to the base table
    // are kept.
    const ObjectSoundTable base{0x20000, "em0000", nullptr, 0};
    const ObjectSoundTable other{0x20050, "em0050", nullptr, 0};
    EXPECT_EQ(e->MapSoundIndex(&base, 17), -1) << "the request is dropped";
    EXPECT_EQ(e->MapSoundIndex(&other, 17), 17);
    EXPECT_EQ(e->MapSoundIndex(&base, 5), 5);
    // The mapping also has a side effect: index 18 leaves bone 158 in soundBone. It must be read
    // before the next request, since index 4 puts it back to -1.
    EXPECT_EQ(e->MapSoundIndex(&base, 18), 18);
    EXPECT_EQ(e->soundBone, 158);
    EXPECT_EQ(e->MapSoundIndex(&base, 4), 4);
    EXPECT_EQ(e->soundBone, -1) << "each request clears the bone";
}

TEST_F(Em0050ObjectTest, AnActionOutsideTheTableRunsActionZero)
{
    em0050* e = world.Armoured(At(0, 10.0f), 4);
    ASSERT_NE(e, nullptr);
    // The values lie on both sides of the table, as a negative action would index before its
    // start. They are written straight into the field, with step cleared by hand, and RunAction
    // must rewrite the action itself to 0.
    for (std::int32_t bad : {51, 1000, -1}) {
        e->action = bad;
        e->step = 0;
        e->RunAction();
        EXPECT_EQ(e->action, 0) << bad;
    }
}

// Its near-player test is on; the cut-scene events 43, 162 and 163 build
// the palettes of em0050 and em0051 only (never for argument 1).
TEST_F(Em0050ObjectTest, TheNearTestIsOnAndThreeEventsBuildThePalettes)
{
    struct cCase {
        std::uint32_t id;
        int argument, event;
        bool asked;
    };
    // The last three rows each spoil one condition: the argument, the event number or the enemy's
    // id.
    const cCase cases[] = {
        {em0050::kId, 0, 43, true},  {em0050::kId, 2, 162, true},     {em0050::kId, 0, 163, true},
        {em0050::kId, 1, 43, false}, {em0050::kId, 0, 44, false},     {em0050::kEventId, 0, 43, false},
    };
    float x = 0.0f;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " " << c.argument << " " << c.event);
        em0050* e = world.Armoured(At(x, 10.0f), 4, 0, c.id);
        x += 4.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->contactTest, 1u);
        EXPECT_EQ(e->BuildEventPalettes(c.argument, c.event) > 0, c.asked);
        e->OnEventEnd(0);
    }
}

// Its dispatcher shakes the pad at sequence flags 25 (0.6) and 26 (0.2).
TEST(Em0050RumbleTest, TheSequenceFlagsTwentyFiveAndTwentySixShakeThePad)
{
    // The size is asserted first, so the entries are not read if the table has another length.
    ASSERT_EQ(std::size(em0050::kSeqRumble), 2u);
    EXPECT_EQ(em0050::kSeqRumble[0].flag, 25);
    EXPECT_FLOAT_EQ(em0050::kSeqRumble[0].strength, 0.6f);
    EXPECT_EQ(em0050::kSeqRumble[1].flag, 26);
    EXPECT_FLOAT_EQ(em0050::kSeqRumble[1].strength, 0.2f);
    EXPECT_EQ(em0050::kSeqRumble[0].frames, 2);
}

TEST_F(Em0050ObjectTest, TheTwinAndTheEventDoublesLoadTheirModels)
{
    // em0051 has no pack in this world: it is not made.
    EXPECT_EQ(world.Armoured(At(0, 10.0f), 4, 0, em0050::kTwinId), nullptr);
    // The pack holds the em0050's demo model under the twin's name. The null result above and the
    // enemy below, made with the same arguments, show that the pack makes the difference.
    ASSERT_TRUE(world.AddPack(demodata::Em0050PackWith(demodata::Em0050Model(), "em0051"), "em0051.dat"));
    em0050* twin = world.Armoured(At(0, 10.0f), 4, 0, em0050::kTwinId);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->noLeap, 1) << "em0051 never leaps";
    EXPECT_NE(world.Armoured(At(4, 10.0f), 4, 0, em0050::kEventId), nullptr);
}

// The death: its drops once the effect wait of 20 frames is over, asked
// every frame after and given once; retired at 363 frames.
TEST_F(Em0050ObjectTest, TheDeathDropsOnceAndRetiresAt363Frames)
{
    em0050* e = world.Armoured(At(0, 10.0f), 4);
    ASSERT_NE(e, nullptr);
    e->ForceDeath(0);
    int frames = 0;
    // The counter is the index of the step inside the loop and the number of steps after it: the
    // item drops at index 20, the 21st step, and 363 steps have run when the loop ends. The limit
    // of 400 stops the test from hanging if the enemy never retires.
    for (; frames < 400 && !e->IsRetired(); ++frames) {
        cArmourWorld::Step(*e);
        EXPECT_EQ(e->itemDropped, frames >= 20 ? 1u : 0u) << "frame " << frames;
        EXPECT_EQ(e->defeated, 1);
    }
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(frames, 363);
    EXPECT_EQ(e->IsActive(), 0);
}

// The finisher without a player deals 500 (kept alive), then the last
// blow of 100 kills and drops.
TEST_F(Em0050ObjectTest, TheFinisherWithoutAPlayerDeals500ThenItsLastBlowKills)
{
    em0050* e = world.Armoured(At(0, 10.0f), 4);
    ASSERT_NE(e, nullptr);
    // Starting at step 6 goes straight to the blow of 500: one run takes the hit points from 10000
    // to 9500 and moves on to step 7.
    e->SetAction(0, em0050::kActTakedown, 6, 0);
    e->timeScale = 1.0f;
    e->RunAction();
    EXPECT_EQ(e->hp, 9500);
    EXPECT_EQ(e->step, 7);
    // With 50 left the last blow of 100 is more than enough, and the hit points must stop at 0,
    // not at -50.
    e->hp = 50;
    for (int f = 0; f < 80 && e->action == em0050::kActTakedown; ++f) {
        e->timeScale = 1.0f;
        e->RunAction();
    }
    EXPECT_EQ(e->action, em0050::kActDeath);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->itemDropped, 1u);
}

// Let go by the battle while it vanishes, it removes itself silently and
// never comes back.
TEST_F(Em0050ObjectTest, ADismissedEnemyNeverReturns)
{
    ASSERT_NE(world.Player(At(0, 0)), nullptr);
    em0050* e = world.Armoured(At(0, 10.0f), 4);
    ASSERT_NE(e, nullptr);
    e->mayReappear = 1;
    e->SetAction(0, em0050::kActLeave, 0, 1);
    for (int f = 0; f < 10; ++f)
        cArmourWorld::Step(*e);
    ASSERT_EQ(e->action, em0050::kActLeave) << "still vanishing";
    // The permission is withdrawn in mid-action, after ten steps with it granted, so the action
    // must look at the flag later than its start.
    e->mayReappear = 0;
    // Gathered over all frames, because a return could begin and end before the loop does and the
    // final action would not show it.
    bool returned = false;
    for (int f = 0; f < 600 && !e->IsRetired(); ++f) {
        cArmourWorld::Step(*e);
        returned = returned || e->action == em0050::kActWarpStrike;
    }
    EXPECT_FALSE(returned);
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(e->itemDropped, 0u) << "nothing dropped";
}

// Made by the factory without Init (no model, motion, pieces or bank) and
// stepped in every action, with and without a player: each phase runs
// clean.
TEST_F(Em0050ObjectTest, EveryActionStepsOnABodyMadeWithoutInit)
{
    // The pass without a player must come first, since the player made for the second pass stays
    // in the world.
    for (int withPlayer = 0; withPlayer < 2; ++withPlayer) {
        if (withPlayer != 0) {
            ASSERT_NE(world.Player(At(0, 0)), nullptr);
        }
        for (int a = 0; a < em0050::kActionCount; ++a) {
            auto* e = dynamic_cast<em0050*>(ObjFactoryCreate(ObjManager::Heap(), em0050::kId));
            ASSERT_NE(e, nullptr);
            // Init did not run, so the id and the hit points are filled in by hand; at 0 hit
            // points some actions would turn to death instead of running their own steps.
            e->objId = em0050::kId;
            e->hp = e->maxHp = 10000;
            e->SetAction(0, a, 0, a == 48 ? 2 : 0);
            for (int f = 0; f < 4; ++f)
                cArmourWorld::Step(*e);
            e->Destroy(true);
        }
    }
}

} // namespace
