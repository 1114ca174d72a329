// The boss em00e0 on the demo pack: its load and the missing children,
// the hit intake (a killing hit keeps 1, the defeated word, 60 hit-stop
// frames and the stagger; the stagger past 1500), the damage phases and
// their mesh groups, the action table's reset form, the decision by the
// front distance and the draw, the strong sequences and effects, the
// counter before flag 6, and room 0x520's end of the fight; room 0x520's
// battle script on the real boss: opened, the defeated word seen, closed.

#include "enemy/SoldierWorld.h"

#include "demodata/DemoEm00d0.h"
#include "demodata/DemoEm0400.h"
#include "enemy/LabTowerWords.h"
#include "enemy/em00e0.h"
#include "enemy/em0400.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "room/LabTowerServices.h"
#include "room/RoomScriptRig.h"
#include "room/TowerRegistry.h"
#include "room/cR520.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include "obj/OnMoveObjList.h"

#include "model/node/cModelNode.h"

#include "enemy/BodyDrawWords.h"
#include "enemy/DrawSetUp.h"
#include "enemy/WindowSequence.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "hit/cAtHit.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "obj/cLookAtCtrl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds the attack and damage lists up for as long as it lives. It is the first base of the boss's
// world, and C++ builds bases in order and destroys them in reverse, so the lists stand before the
// soldier world is built and go down only after it is gone.
struct cHitLists {
    cHitLists()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
    }
    ~cHitLists()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }
};

// A soldier world with the boss's pack added and the shared game state brought to a known start.
// The destructor body runs before either base is destroyed, so the globals are reset while the
// world and the hit lists still exist.
struct cEm00e0World : cHitLists, enemytest::cSoldierWorld {
    bool packReady = false;
    // Saved by the member initialiser, which runs before the constructor body puts 2 there, so the
    // destructor can give the earlier value back.
    int difficulty = gGameProgress.difficulty;
    cEm00e0World()
    {
        // Of the settings 0 to 4 the tests here try, 2 is the one where a hit's damage is not
        // doubled (0 and 1 double it) and the boss is not strong (3 and 4 make it so). Tests that
        // count plain hit points rely on it.
        gGameProgress.difficulty = 2;
        // When the base world did not come up, the && stops before AddPack and packReady stays
        // false, which the fixtures assert on first.
        packReady = ready && AddPack(demodata::Em00e0Pack(), "em00e0.dat");
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
    }
    ~cEm00e0World()
    {
        gGameProgress.difficulty = difficulty;
        // The global pointer is dropped with the world, so the next test does not start with this
        // one's player.
        gPlayer = nullptr;
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        TargetManager::Reset();
        ComboManager::Shutdown();
        ObjCommandQueue::Clear();
        LabTowerWords::Clear();
    }
};

// Fills in the type and damage alone; the other fields keep what HitInfo starts with.
HitInfo Hit(int type, int damage)
{
    HitInfo hit;
    hit.type = type;
    hit.damage = damage;
    return hit;
}

// Makes the boss and a player for each test. The tests then drive the boss by hand, through Frame
// or through single methods, so nothing advances between two calls unless the test asks for it.
class Em00e0Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = AsEm00e0(world.Make(em00e0::kId, ObjSpawnInfo{}, true));
        ASSERT_NE(boss, nullptr);
        // 200 units along z puts the player well past the 40 units (1600 squared) beyond which the
        // idle picks its long attack. Tests that start the fight count on that distance.
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 200.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    // One frame of the boss alone, in the order pre-update, update, post-update. No room and no
    // other object takes a turn.
    void Frame()
    {
        boss->PreUpdate();
        boss->Update();
        boss->PostUpdate();
    }
    cEm00e0World world;
    em00e0* boss = nullptr;
    cGameObj* player = nullptr;
};

TEST(Em00e0Frame, NoModelNoBoss)
{
    // This world is given no em00e0 pack, so the maker has no model to build from and must hand
    // back null instead of a half-made boss.
    enemytest::cSoldierWorld bare;
    ASSERT_TRUE(bare.ready);
    EXPECT_EQ(bare.Make(em00e0::kId, ObjSpawnInfo{}, false), nullptr);
}

TEST(Em00e0Frame, TheHitSoundsByAttackTypeAndUnderSlowMotion)
{
    struct cCase {
        int type, entry, slow;
    };
    // Each row is an attack type, its entry at normal speed and its entry under slow motion; -1
    // means no entry. Some types keep one entry in both (0, 3, 240 and 408), type 100 goes from 49
    // to 55, and 27, 20, 13 and 9999 all meet at 46.
    const cCase cases[] = {{277, -1, -1}, {27, 40, 46}, {0, 47, 47},  {3, 57, 57},   {20, 43, 46}, {13, 50, 46},
                           {100, 49, 55}, {240, 53, 53}, {408, 58, 58}, {9999, 41, 46}};
    for (const cCase& c : cases) {
        EXPECT_EQ(em00e0::HitSoundEntry(c.type, false), c.entry) << c.type;
        EXPECT_EQ(em00e0::HitSoundEntry(c.type, true), c.slow) << c.type;
    }
}

TEST_F(Em00e0Made, InitSetsItUpAtItsScaleAndMissingChildrenLeaveEmptySlots)
{
    EXPECT_EQ(boss->hp, em00e0::kHp);
    EXPECT_EQ(boss->maxHp, em00e0::kHp);
    EXPECT_EQ(boss->action, em00e0::kActOpening);
    EXPECT_FLOAT_EQ(boss->Scale().x, 0.6f);
    EXPECT_EQ(boss->battle, 0);
    // This world makes no weapons and no em0403 pack was added.
    EXPECT_EQ(boss->face.Get(), nullptr);
    // 40 frames is a cap, not the opening's length. Looking only at the end works because the
    // fight-start word is still down, so once the boss reaches its idle it stays there.
    for (int f = 0; f < 40; ++f)
        Frame();
    EXPECT_EQ(boss->action, em00e0::kActIdle) << "the opening hands over to the idle";
}

// Its search and lock-on words, draw switches, marked bones, the carry of
// its floor and the timed state's hands off its meshes.
TEST_F(Em00e0Made, InitTargetingDrawSwitchesAndTheCarry)
{
    EXPECT_FLOAT_EQ(boss->aimFloatA, 20.0f);
    EXPECT_FLOAT_EQ(boss->aimFloatB, 4.0f);
    EXPECT_EQ(boss->highlightLock, 1u);
    enemytest::ExpectOpaqueUnculledMarked(*boss, true);
}

TEST_F(Em00e0Made, AKillingHitKeepsOneAndStaggersPastFifteenHundredToo)
{
    struct cCase {
        const char* what;
        int hpBefore, damage;
        int hp, defeated;
        float hitStop;
        bool stagger;
    };
    // The killing row deals only 500, so its stagger comes from the defeat and not from the damage
    // count: 100 - 500 would be below zero and is held at 1. The other two rows sit on both sides
    // of the limit: 1500 does not stagger, 1501 does.
    const cCase cases[] = {
        {"killing", 100, 500, 1, 1, 60.0f, true},
        {"exactly 1500", 10000, 1500, 8500, 0, 3.0f, false},
        {"1501", 10000, 1501, 8499, 0, 3.0f, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        boss->hp = c.hpBefore;
        boss->defeated = 0;
        // The 1500 row ends without a stagger, so its count would carry over. Cleared here, the
        // last row has to pass the limit with its own 1501.
        boss->staggerDamage = 0;
        // The case before leaves 60 or 3 hit-stop frames here; each case starts with none so the
        // value read afterwards is its own.
        boss->noDamageTimer = 0.0f;
        boss->SetAction(cObj::kModeNormal, em00e0::kActIdle, 1, 0);
        EXPECT_EQ(boss->OnHit(Hit(20, c.damage)), 1);
        EXPECT_EQ(boss->hp, c.hp);
        EXPECT_EQ(boss->defeated, c.defeated);
        EXPECT_FLOAT_EQ(boss->noDamageTimer, c.hitStop);
        EXPECT_EQ(boss->action == em00e0::kActStagger, c.stagger);
        // The count is checked only for the stagger that damage caused; the killing hit's count is
        // left open.
        if (c.stagger && c.defeated == 0) {
            EXPECT_EQ(boss->staggerDamage, 0) << "the count starts again";
        }
    }
}

TEST_F(Em00e0Made, TheDamagePhasesRiseAtTwoThirdsOneThirdAndOne)
{
    struct cCase {
        int hp;
        std::uint32_t phases;
        int group;
    };
    // The edges fit thirds of 10000 hit points: two thirds is 6666.67, so 6667 is still phase-free
    // and 6666 is not; one third is 3333.33, so 3334 and 3333 part the same way. The last phase
    // needs exactly 1, since 2 does not raise it. The rows must run from high to low, because the
    // bits pile up on the one boss.
    const cCase cases[] = {{6667, 0u, 0},
                           {6666, em00e0::kPhaseTwoThirds, 1},
                           {3334, em00e0::kPhaseTwoThirds, 1},
                           {3333, em00e0::kPhaseTwoThirds | em00e0::kPhaseOneThird, 2},
                           {2, em00e0::kPhaseTwoThirds | em00e0::kPhaseOneThird, 2},
                           {1, em00e0::kPhaseTwoThirds | em00e0::kPhaseOneThird | em00e0::kPhaseLast, 3}};
    for (const cCase& c : cases) {
        boss->hp = c.hp;
        boss->CheckDamagePhases();
        EXPECT_EQ(boss->damagePhases, c.phases) << c.hp;
        EXPECT_EQ(em00e0::PhaseGroup(boss->damagePhases), c.group) << c.hp;
    }
    // All three bits are set by now, so hit points back above every edge must clear none of them.
    boss->hp = 9000;
    boss->CheckDamagePhases();
    EXPECT_EQ(boss->damagePhases, em00e0::kPhaseTwoThirds | em00e0::kPhaseOneThird | em00e0::kPhaseLast)
        << "phases only move forward";
}

TEST_F(Em00e0Made, ActionsOfNineOrMoreRunAsZero)
{
    // The valid actions are 0 to 8. The list takes the first value past the end, two larger ones
    // and a negative one, which must be caught as well.
    for (const std::int32_t outside : {9, 10, 1000, -1}) {
        boss->SetAction(cObj::kModeNormal, outside, 0, 0);
        boss->Update();
        EXPECT_EQ(boss->action, em00e0::kActOpening) << outside;
        // Step 1 shows that action 0 really ran its first step in the same Update, and that the
        // number was not merely replaced.
        EXPECT_EQ(boss->step, 1) << outside;
    }
}

TEST_F(Em00e0Made, TheIdleDecidesByTheFrontDistance)
{
    struct cCase {
        float front2, draw;
        int action;
    };
    // Distances are squared: under 400 (20 units) the draw picks a close action, from 400 to 1600
    // inclusive the answer is -1 for no action, and above 1600 (40 units) it is the long attack.
    // In the close band 0.33 still gives A, 0.34 and 0.66 give B, and 0.9 gives the counterable
    // one.
    const cCase cases[] = {{399.9f, 0.9f, em00e0::kActCounterable}, {399.9f, 0.66f, em00e0::kActCloseB},
                           {399.9f, 0.34f, em00e0::kActCloseB},      {399.9f, 0.33f, em00e0::kActCloseA},
                           {399.9f, 0.0f, em00e0::kActCloseA},       {400.0f, 0.9f, -1},
                           {1000.0f, 0.9f, -1},                      {1600.0f, 0.9f, -1},
                           {1600.1f, 0.0f, em00e0::kActLong}};
    for (const cCase& c : cases)
        EXPECT_EQ(em00e0::DecisionFor(c.front2, c.draw), c.action) << c.front2 << " " << c.draw;
    // The idle waits for the battle switch (the room's fight-start word).
    boss->SetAction(cObj::kModeNormal, em00e0::kActIdle, 1, 0);
    // No frame has run yet, so the distance that Decide reads has to be worked out by hand first.
    boss->UpdateRanges();
    ASSERT_GT(boss->frontDistance2, 1600.0f);
    boss->Decide();
    EXPECT_EQ(boss->action, em00e0::kActIdle);
    // Same boss, same distance; only this word changes between the two Decide calls, so it alone
    // accounts for the different result.
    LabTowerWords::For(boss)->fightStart = 1;
    boss->Decide();
    EXPECT_EQ(boss->action, em00e0::kActLong);
}

TEST_F(Em00e0Made, TheIdleDecidesAgainOnTheFirstFrameAfterAnAttack)
{
    LabTowerWords::For(boss)->fightStart = 1;
    boss->SetAction(cObj::kModeNormal, em00e0::kActCloseA, 0, 0);
    int frames = 0;
    // Stops on the frame that leaves the attack. The cap of 100 keeps an attack that never ends
    // from hanging the test; the assert after the loop then fails.
    while (boss->action == em00e0::kActCloseA && frames < 100) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(boss->action, em00e0::kActIdle);
    // Past 1600 the expected action is known in advance, so the next frame's decision can be named
    // exactly.
    ASSERT_GT(boss->frontDistance2, 1600.0f);
    Frame();
    EXPECT_EQ(boss->action, em00e0::kActLong) << "no post-attack wait is read";
}

TEST_F(Em00e0Made, HardDifficultiesUseTheStrongSequencesAndEffects)
{
    struct cCase {
        int action, effect, strongEffect;
    };
    // At difficulty 2 each of these actions starts the effect with its own number; from 3 up the
    // effects are 20 to 23 in the same order.
    const cCase cases[] = {{2, 2, 20}, {3, 3, 21}, {4, 4, 22}, {6, 6, 23}};
    for (int d : {2, 3, 4}) {
        gGameProgress.difficulty = d;
        for (const cCase& c : cases) {
            // Going back to step 0 makes the next Update run the action's start again, which is
            // where strong and lastEffect are expected to be set for the current difficulty.
            boss->SetAction(cObj::kModeNormal, c.action, 0, 0);
            boss->Update();
            const bool hard = d >= 3;
            EXPECT_EQ(boss->strong, hard ? 1 : 0) << d << " " << c.action;
            EXPECT_EQ(boss->lastEffect, hard ? c.strongEffect : c.effect) << d << " " << c.action;
        }
    }
}

TEST_F(Em00e0Made, ACounterBeforeFlagSixWaitsForItThenRecoils)
{
    boss->SetAction(cObj::kModeNormal, em00e0::kActCounterable, 0, 0);
    Frame();
    EXPECT_EQ(boss->AcceptsCounter(), 1);
    // The counter is marked by hand one frame in, well before flag 6, so the loop can watch the
    // boss hold it back.
    boss->countered = 1;
    int frames = 0;
    while (boss->action == em00e0::kActCounterable && frames < 60) {
        // Read before the frame, because the frame that acts on the flag also changes the action.
        // The check then holds in both directions: no recoil while the flag is down, and a recoil
        // in the very frame that begins with it up.
        const bool flagSix = boss->motion.seq.TestFlagA(6) != 0;
        Frame();
        EXPECT_EQ(boss->action == em00e0::kActRecoil, flagSix) << "the recoil comes with flag 6, frame " << frames;
        ++frames;
    }
    EXPECT_EQ(boss->action, em00e0::kActRecoil);
    // One frame already ran before the loop, so the loop's count lies one behind the motion's and
    // 19 here matches frame 20.
    EXPECT_GE(frames, 19) << "flag 6 opens at frame 20";
}

TEST_F(Em00e0Made, TheRoomsFightEndForcesTheFinalPhaseAndHidesTheGauge)
{
    // Called on an untouched boss with full hit points, so the phases and the mesh group are
    // forced by the call and not reached through damage.
    em00e0::EndFight(boss);
    EXPECT_EQ(boss->damagePhases, em00e0::kPhaseTwoThirds | em00e0::kPhaseOneThird | em00e0::kPhaseLast);
    EXPECT_EQ(boss->meshGroup, 3);
    EXPECT_EQ(boss->gaugeEnabled, 0u);
    const cLabBossWords* w = LabTowerWords::For(boss);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lastCall, 6);
}

} // namespace

// ---- room 0x520's fourth boss battle on the real em00e0

namespace tower_room {

// The room script world, the boss's world made after it (and gone before
// it), the boss as the room's placement 50.
struct Em00e0TowerRoom : roomtest::RoomScriptTest {
    Em00e0TowerRoom() { playerHp = 0; }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so the failure
        // has to be asked for before building on it.
        if (HasFatalFailure())
            return;
        LabTowerServices::Reset();
        LabTowerWords::Clear();
        // Set before the world is made: the world saves this 0 and puts 2 in its place, so the
        // battle itself runs on difficulty 2.
        gGameProgress.difficulty = 0;
        player.hp = 1000;
        player.timeScale = 1.0f;
        world = std::make_unique<cEm00e0World>();
        ASSERT_TRUE(world->packReady);
        boss = AsEm00e0(world->Make(em00e0::kId, ObjSpawnInfo{}, true));
        ASSERT_NE(boss, nullptr);
        // Set after the world, so the room and the boss both follow the script fixture's own
        // player, 200 units from the origin at height 1077, the height the boss is later expected
        // at.
        gPlayer = &player;
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 1077.0f, 200.0f, 1.0f);
        placements.placed[{cR520::kEm00e0, 50}] = boss;
        registry = std::make_unique<roomtest::cTowerRegistry>(
            std::initializer_list<std::pair<std::uint32_t, int>>{{cR520::kEm00e0, 50}});
        ASSERT_TRUE(registry->started);
        LoadAreas(cR520::kRoom, {});
    }
    void TearDown() override
    {
        // Taken down from the users to the owner: first the room, then the placement's links to
        // the boss, and last the world that made the boss. In another order the room or the
        // registry would still refer to a boss that is gone.
        DropRoom();
        // SetUp may have stopped before the registry was made; then there is no binding to undo.
        if (registry != nullptr)
            roomtest::cTowerRegistry::Bind(cR520::kEm00e0, 50, nullptr);
        placements.placed.clear();
        registry.reset();
        world.reset();
        RoomScriptTest::TearDown();
    }
    cR520* Tower()
    {
        // Both progress flags are raised before the room is made, so its load and start already
        // see them.
        SetProgressFlag(cR520::kStartupEvent);
        SetProgressFlag(cR520::kInIzavelArea);
        if (MakeRoom(cR520::kRoom, "cR520") != nullptr) {
            room->BeginLoad();
            room->Start();
        }
        return static_cast<cR520*>(room);
    }
    // A frame of the room and its scripts, then of the boss.
    void BothFrame()
    {
        // The room goes first so that a word its script raises reaches the boss in the same call.
        // The battle test depends on this: right after the fight start appears, it expects the
        // boss to have left its idle.
        Frame();
        boss->PreUpdate();
        boss->Update();
        boss->PostUpdate();
    }
    template <typename Done>
    int FramesUntil(Done&& done, int cap)
    {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Reaching the cap is not an error here; callers check the condition themselves
        // afterwards.
        int f = 0;
        for (; f < cap && !done(); ++f)
            BothFrame();
        return f;
    }

    roomtest::cPlacements placements;
    std::unique_ptr<cEm00e0World> world;
    std::unique_ptr<roomtest::cTowerRegistry> registry;
    em00e0* boss = nullptr;
};

TEST_F(Em00e0TowerRoom, TheBattleOpensOnTheRealBossEndsOnItsDefeatedWordAndTheEscapeClosesIt)
{
    cR520* r = Tower();
    ASSERT_NE(r, nullptr);
    // The placement held as the room's rule leaves it before the battle.
    ObjSetHold(cR520::kEm00e0, 50, 1, cR520::kRoom);
    ASSERT_TRUE(roomtest::cTowerRegistry::Held(cR520::kEm00e0, 50));
    // From here the script runs only as frames pass: the first one must release the placement.
    r->StartScriptTask(&cR520::Task4stBossBattleBegin, 0);
    BothFrame();
    EXPECT_FALSE(roomtest::cTowerRegistry::Held(cR520::kEm00e0, 50)) << "the placement released";
    roomtest::cTowerRegistry::Bind(cR520::kEm00e0, 50, boss);
    // The battle's start: the boss raised and held; it waits in its idle
    // until the room raises the fight start.
    FramesUntil([] { return IsProgressFlagSet(cR520::k4stBossFight) != 0; }, 800);
    ASSERT_EQ(IsProgressFlagSet(cR520::k4stBossFight), 1);
    EXPECT_EQ(ObjManager::FindByIdIndex(em00e0::kId, 1), nullptr) << "the placed boss, no second one";
    EXPECT_FLOAT_EQ(boss->Position().y, 1077.0f);
    const cLabBossWords* w = LabTowerWords::Find(boss);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->hold, 1);
    EXPECT_FALSE(boss->BattleOn());
    bool idled = true;
    FramesUntil(
        [&] {
            // Checked on each pass until the fight starts. One action other than the idle while
            // the word is down turns idled false for good, and the frame that raises the word may
            // already carry a new action.
            idled = idled && (boss->BattleOn() || boss->action == em00e0::kActIdle);
            return boss->BattleOn();
        },
        400);
    ASSERT_TRUE(boss->BattleOn()) << "the fight start word";
    EXPECT_TRUE(idled) << "an action before the fight start";
    EXPECT_NE(boss->action, em00e0::kActIdle) << "the idle decides once the fight starts";
    BothFrame();
    EXPECT_EQ(IsProgressFlagSet(cR520::k4stBossBattleEnd), 0);
    // The killing hit: the boss keeps 1 and is defeated; the room sees it.
    boss->noDamageTimer = 0.0f;
    // 100 hit points against 500 damage is the killing case: the boss stays at 1 and only the
    // defeated word tells the room.
    boss->hp = 100;
    ASSERT_EQ(boss->OnHit(Hit(20, 500)), 1);
    ASSERT_EQ(boss->IsDefeated(), 1);
    FramesUntil([] { return IsProgressFlagSet(cR520::kEscapeBegin) != 0; }, 60);
    EXPECT_EQ(IsProgressFlagSet(cR520::k4stBossBattleEnd), 1);
    ASSERT_EQ(IsProgressFlagSet(cR520::kEscapeBegin), 1);
    // The escape's start ends the fight on the boss.
    FramesUntil([&] { return boss->gaugeEnabled == 0u; }, 60);
    EXPECT_EQ(boss->gaugeEnabled, 0u);
    EXPECT_EQ(boss->damagePhases, em00e0::kPhaseTwoThirds | em00e0::kPhaseOneThird | em00e0::kPhaseLast);
    // Read through the pointer found before the fight, so the boss's words must keep their place
    // for the whole battle.
    EXPECT_EQ(w->fight, 0);
}

} // namespace tower_room

namespace {

// The pack's expression runs every post-update: the head bone's local x.
TEST_F(Em00e0Made, ThePacksExpressionRunsInThePostUpdate)
{
    enemytest::ExpectExpressionRuns(*boss, demodata::kEm00e0ExpressionBone, demodata::kEm00e0ExpressionX);
}

// A hit's damage goes through the common damage rule: doubled on the two
// easiest settings.
TEST_F(Em00e0Made, AHitsDamageIsDoubledOnTheEasiestSettings)
{
    for (int d = 0; d <= 4; ++d) {
        gGameProgress.difficulty = d;
        // Hit points, hit-stop and stagger count all go back for each setting, so each result
        // comes from one hit: 10000 - 200 = 9800 on 0 and 1, 10000 - 100 = 9900 on 2 to 4.
        boss->hp = 10000;
        boss->noDamageTimer = 0.0f;
        boss->staggerDamage = 0;
        EXPECT_EQ(boss->OnHit(Hit(20, 100)), 1);
        EXPECT_EQ(boss->hp, d < 2 ? 9800 : 9900) << "difficulty " << d;
    }
    gGameProgress.difficulty = 2;
}

// Its kind-1 windows strike without the extra value; kinds 2 and others
// with 120.
TEST_F(Em00e0Made, KindOneWindowsStrikeWithoutTheExtraValue)
{
    // One window each of kinds 1, 2 and 0, so the exception and both ordinary cases are live in
    // the same frame.
    const fixtures::Bytes seq = enemytest::WindowSequence({1, 2, 0}, 139);
    const MotFile m = em00e0::Motions().FindMotion(0x500);
    ASSERT_TRUE(m.IsValid());
    boss->motion.PlaySeq(m, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    // The order matters: the motion step opens the windows, the matrices put the bones where that
    // frame has them, and only then are the attack volumes set from both.
    boss->motion.Update();
    boss->UpdateMatrices();
    boss->timeScale = 1.0f;
    boss->UpdateAttackVolumes();
    int seen = 0;
    for (int i = 0; i < em00e0::kAttackVolumes; ++i) {
        const cAtHit* a = boss->attackVolume(i);
        if (a == nullptr || a->active == 0)
            continue;
        ++seen;
        // Volume i is judged by window i, so the two arrays must stay in step.
        EXPECT_FLOAT_EQ(a->attackValue, boss->seqWindows[i].kind == 1 ? 0.0f : 120.0f) << i;
    }
    // Without this count the loop would also pass if no volume had become active.
    EXPECT_EQ(seen, 3);
}

// The head turns on bone 17 toward the point asked this frame; the flinch
// runs at the boss's time scale.
TEST_F(Em00e0Made, TheHeadLooksAtTheAskedPointAndTheFlinchRunsAtItsTimeScale)
{
    cLookAtCtrl* look = boss->HeadLook();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->bone, em00e0::kHeadBone);
    EXPECT_NEAR(look->yawLimit, 3.1415927f / 3.0f, 1e-5f);
    const cModelNode* head = boss->GetBone(em00e0::kHeadBone);
    ASSERT_NE(head, nullptr);
    // 30 to the side and 5 ahead is about 80 degrees off the z axis, more than the 60 degree yaw
    // limit checked above, so the head has a clear turn to make.
    const D3DXVECTOR4 aside(head->world._41 + 30.0f, head->world._42, head->world._43 + 5.0f, 1.0f);
    for (int f = 0; f < 5; ++f) {
        // The request is used up by each step, as the 0 after the loop shows, so it must be made
        // again every frame to keep the head turning.
        boss->SetLookAtPoint(aside);
        boss->StepHeadLookAt();
    }
    EXPECT_EQ(boss->lookAtRequest, 0);
    EXPECT_NE(look->currentAngles.y, 0.0f) << "turned toward the point";

    boss->PlayFlinch();
    ASSERT_NE(boss->Flinch(), nullptr);
    // Changed after the flinch has begun: the step has to pass the boss's current time scale on to
    // the motion.
    boss->timeScale = 0.5f;
    boss->StepFlinchMotion();
    EXPECT_FLOAT_EQ(boss->Flinch()->Speed(), 0.5f);
}

} // namespace

namespace {

// The defeat kills its own actions' effects and stops its motion's sounds;
// another caller's effect under the same unowned key lives on.
TEST_F(Em00e0Made, TheDefeatEndsItsOwnEffectsAndSoundsOnly)
{
    // The control effect, called with the boss's owner key and time scale but held by its own
    // handle. If the defeat ended effects by key instead of by the boss's handle, this one would
    // die too.
    EspHandle other;
    ASSERT_NE(EspManager::CallEffectOnHandle(&other, em00e0::kOwner, 2, &boss->timeScaleHandle, player,
                                             static_cast<int>(0x80000000u), nullptr, 0),
              0);
    boss->SetAction(cObj::kModeNormal, em00e0::kActCloseA, 0, 0);
    boss->ActAttack();
    ASSERT_NE(boss->actionEffects.First(), nullptr);
    ASSERT_TRUE(boss->actionEffects.First()->IsAlive());
    boss->motion.sounds.Add(77, 3.0f);
    boss->SetAction(cObj::kModeNormal, em00e0::kActDefeat, 0, 0);
    boss->ActDefeat();
    // Either outcome counts as ended: the handle let go of the effect, or it still holds one that
    // is no longer alive.
    EXPECT_TRUE(boss->actionEffects.First() == nullptr || !boss->actionEffects.First()->IsAlive());
    ASSERT_NE(other.First(), nullptr);
    EXPECT_TRUE(other.First()->IsAlive());
    EXPECT_EQ(boss->motion.sounds.GetId(0), 0);
    EXPECT_EQ(boss->hp, 0);
}

} // namespace

namespace {

// Out of category 3 it asks for it; the manager moves it between frames.
TEST_F(Em00e0Made, ItAsksForCategoryThree)
{
    boss->category = 2;
    // Cleared first, so that finding the bit after Update proves that Update raised it.
    boss->flags.fetch_and(~ObjFlags::kFlagCategoryChange);
    boss->Update();
    EXPECT_EQ(boss->category, 2) << "never moved mid-phase";
    EXPECT_EQ(boss->effectiveCategory, 3);
    EXPECT_NE(boss->flags.load() & ObjFlags::kFlagCategoryChange, 0u);
}

} // namespace
