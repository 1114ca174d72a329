// The em0000's target tracking and attack choice on the demo's packs and
// the battle floor: the distance it keeps by crowd and difficulty, the
// approach and back-off at that distance, the shared attack wait on several
// workers, the power-up, the weapon stance, the leash, the ranged rolls and
// the rally's queued close-in.

#include "enemy/SoldierWorld.h"

#include "enemy/em0000/PlayerWatch.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr std::uint32_t kTargetFlags = cObj::kFlagGameObj | cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;

// Covers the four unarmed strikes. The weapon stance's eActCloseStrike is left out on purpose, so
// tests can tell the two kinds apart.
bool CloseAttack(int action)
{
    return action == eActStrikeA || action == eActStrikeB || action == eActStrikeC || action == eActStrikeD;
}

class Em0000DecisionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        gGameProgress.difficulty = 2;
        // The player stands at the origin, so a soldier's distance from it can be read straight
        // from the soldier's own coordinates.
        player = world.Player(At(0.0f, 0.0f));
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override
    {
        gGameProgress.difficulty = 0;
        // Tests hand over the address of a local cStandInWords, which is gone once the test body
        // returns, so the pointer has to be dropped here.
        em0000Player::SetStandInWords(nullptr);
        em0000::strikesHeld = 0;
    }
    // A soldier standing at the point, its matrices placed, facing +z.
    em0000* SoldierAt(const D3DXVECTOR4& at)
    {
        em0000* e = world.Soldier();
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    // Another target of the manager's lists at the point.
    cGameObj* TargetAt(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        auto* o = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
        if (o != nullptr) {
            o->Position() = o->centre = at;
            // The flags are added to those Create left, not written over them. The hit point
            // matters as well: a target at 0 hp is not counted among the closer ones.
            o->flags.fetch_or(kTargetFlags);
            o->hp = 1;
        }
        return o;
    }
    // A weapon in one of the soldier's slots (an object of the lists).
    cGameObj* Arm(cObjRef& slot)
    {
        ObjSpawnInfo spawn;
        auto* o = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
        slot.Set(o);
        return o;
    }
    // The measures of this frame (its line of sight included).
    static void Measure(em0000& e)
    {
        // The order matters: the snapshot takes in targets placed or changed since the last one,
        // ChooseTarget picks from the current state, and MeasureTarget then measures to the target
        // picked.
        ObjManager::SnapshotTargets();
        e.ChooseTarget();
        e.MeasureTarget();
    }

    cSoldierWorld world;
    cGameObj* player = nullptr;
};

// The companion as a target: the nearer of her and the player with a
// 2-unit margin against switching, only while she fights.
TEST_F(Em0000DecisionsTest, TheTargetSwitchesBetweenPlayerAndCompanionWithATwoUnitMargin)
{
    em0000* e = SoldierAt(At(0.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    player->Position() = At(0.0f, 10.0f);
    cGameObj* companion = TargetAt(At(0.0f, -9.0f));
    ASSERT_NE(companion, nullptr);
    gCompanion.Set(companion);
    SetPl0045Fighting(1);
    struct cStep {
        float companionZ;
        bool chosen;
    };
    // Player 10 away: she must come within 8 to be taken, and the player
    // within (her distance - 2) to be taken back.
    const cStep steps[] = {{-9.0f, false}, {-8.1f, false}, {-7.9f, true}, {-9.0f, true},
                           {-11.9f, true}, {-12.1f, false}, {-9.0f, false}};
    // The steps build on each other, because the margin depends on who is the target already. The
    // companion at 9 is refused at first, kept once she has been taken at 7.9, and refused again
    // after she was lost at 12.1.
    for (const cStep& s : steps) {
        SCOPED_TRACE(s.companionZ);
        companion->Position() = At(0.0f, s.companionZ);
        e->ChooseTarget();
        EXPECT_EQ(e->target.Get(), s.chosen ? static_cast<cObj*>(companion) : static_cast<cObj*>(player));
    }
    // At 1 unit against the player's 10 she would win by distance, so only the fighting state can
    // turn her down.
    companion->Position() = At(0.0f, -1.0f);
    SetPl0045Fighting(0);
    e->ChooseTarget();
    EXPECT_EQ(e->target.Get(), player) << "not while she does not fight";
    gCompanion.Set(nullptr);
}

struct cKeepCase {
    int difficulty;
    int closer;
    float keepSq;
};

TEST_F(Em0000DecisionsTest, TheDistanceKeptGrowsWithTheEnemiesCloserByDifficulty)
{
    // The values are squares: at difficulty 2 nobody closer gives 2.5 units, one gives 3, two give
    // 6, and from six on it stays at 8. With two closer, difficulty 3 comes nearer, at 3.5, and
    // difficulty 0 stays back, at 6.5.
    const cKeepCase cases[] = {
        {2, 0, 6.25f}, {2, 1, 9.0f}, {2, 2, 36.0f}, {2, 3, 42.25f}, {2, 6, 64.0f}, {2, 8, 64.0f},
        {3, 2, 12.25f}, {4, 4, 25.0f}, {3, 6, 49.0f}, {1, 1, 36.0f}, {0, 2, 42.25f}, {1, 6, 72.25f},
    };
    em0000* e = SoldierAt(At(0.0f, 9.0f));
    ASSERT_NE(e, nullptr);
    std::vector<cGameObj*> others;
    for (int i = 0; i < 8; ++i)
        others.push_back(TargetAt(At(0.0f, 1.0f + 0.5f * float(i))));
    for (const cKeepCase& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        // All eight stand between 1 and 4.5 units, nearer than the soldier at 9. Switching hit
        // points sets how many count without moving anyone.
        for (int i = 0; i < 8; ++i)
            others[i]->hp = i < c.closer ? 1 : 0;
        Measure(*e);
        EXPECT_EQ(e->closerCount, c.closer) << c.difficulty << " " << c.closer;
        EXPECT_FLOAT_EQ(e->keepDistSq, c.keepSq) << c.difficulty << " " << c.closer;
    }
    EXPECT_FLOAT_EQ(e->targetDistSqXZ, 81.0f);
    EXPECT_EQ(e->lineOfSight, 1);

    // The overrides: a close-in, a rally and a power-up.
    gGameProgress.difficulty = 2;
    // Six living targets remain closer from the last case, yet the close-in reports none and keeps
    // 3 units. Each override is cleared before the next, so that one acts at a time.
    e->closeInTime = 10.0f;
    Measure(*e);
    EXPECT_FLOAT_EQ(e->keepDistSq, 9.0f);
    EXPECT_EQ(e->closerCount, 0);
    e->closeInTime = 0.0f;
    e->rallyCooldown = 10.0f;
    Measure(*e);
    EXPECT_FLOAT_EQ(e->keepDistSq, 64.0f) << "at least 64 while the rally's cool-down runs";
    e->rallyCooldown = 0.0f;
    e->BeginTimedState(600);
    Measure(*e);
    EXPECT_FLOAT_EQ(e->keepDistSq, 9.0f) << "powered up it comes close";
}

TEST_F(Em0000DecisionsTest, WithTwoCloserAnApproachingSoldierInsideItsDistanceBacksOffAndAtItStillApproaches)
{
    gGameProgress.difficulty = 2;
    TargetAt(At(0.0f, 1.0f));
    TargetAt(At(0.0f, 2.0f));
    struct {
        float z;
        int action;
    } cases[] = {{6.0f, eActApproach}, {5.9f, eActBackOff}, {7.0f, eActApproach}};
    for (const auto& c : cases) {
        em0000* e = SoldierAt(At(0.0f, c.z));
        ASSERT_NE(e, nullptr);
        // The soldier stands on the player's +z side and would face away from it without this half
        // turn.
        e->Angles().y = 3.1415927f;
        e->SetAction(cObj::kModeNormal, eActApproach, 1, 0);
        e->attackCooldown = 100.0f; // no attack in reach
        ObjManager::SnapshotTargets();
        cSoldierWorld::Step(*e);
        EXPECT_EQ(e->closerCount, 2) << c.z;
        EXPECT_FLOAT_EQ(e->keepDistSq, 36.0f) << c.z;
        // The comparison is strict: 5.9 squared is 34.81, below 36, and backs off, while 6 squared
        // is exactly 36 and goes on approaching.
        EXPECT_EQ(e->action, c.action) << "at " << c.z << " (kept 6): exactly at it it keeps approaching";
        // Left in place, the soldier at 5.9 would count as a third closer enemy for the one at 7.
        e->Retire();
    }
}

TEST_F(Em0000DecisionsTest, OneOfFiveSoldiersDecidingOnFiveWorkersStartsACloseAttackPerWait)
{
    // All five are about 2 units from the player (1.4 on both axes gives 1.98), so any of them
    // could strike and the shared wait alone separates them.
    const D3DXVECTOR4 points[] = {At(2, 0), At(-2, 0), At(0, 2), At(0, -2), At(1.4f, 1.4f)};
    std::vector<em0000*> soldiers;
    for (const D3DXVECTOR4& p : points) {
        em0000* e = SoldierAt(p);
        ASSERT_NE(e, nullptr);
        soldiers.push_back(e);
    }
    // Difficulty 3 first: it starts no wait, so the second round finds it over.
    for (const int difficulty : {3, 2}) {
        gGameProgress.difficulty = difficulty;
        ObjManager::SetDifficultySource([] { return gGameProgress.difficulty; });
        for (em0000* e : soldiers) {
            e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
            Measure(*e);
            ASSERT_EQ(e->lineOfSight, 1);
        }
        // The workers spin on this until all have been created, so that the decisions overlap as
        // much as possible and compete for the same wait.
        std::atomic<int> go{0};
        std::vector<std::thread> workers;
        for (em0000* e : soldiers)
            workers.emplace_back([&go, e] {
                while (go.load() == 0) {
                }
                e->DecideNextAction();
            });
        go = 1;
        // The joins must come before the actions are read, since the workers write them.
        for (std::thread& w : workers)
            w.join();
        int attacks = 0;
        for (em0000* e : soldiers)
            attacks += CloseAttack(e->action) ? 1 : 0;
        // Difficulty 3 starts no wait: every soldier gets through.
        EXPECT_EQ(attacks, difficulty == 2 ? 1 : 5) << "difficulty " << difficulty;
        // At difficulty 2 the one soldier that gets through sets the wait to 150, and that turns
        // the other four away.
        EXPECT_EQ(ObjManager::WaitB(), difficulty == 2 ? 150.0f : 0.0f);
    }
    ObjManager::SetDifficultySource(nullptr);
}

TEST_F(Em0000DecisionsTest, APoweredUpSoldierIgnoresTheWaitForCloseAttacks)
{
    em0000* e = SoldierAt(At(0, 2));
    ASSERT_NE(e, nullptr);
    Measure(*e);
    ObjManager::ExtendWaitB(300.0f);
    EXPECT_EQ(e->DecideNextAction(), 0) << "the wait runs";
    EXPECT_EQ(e->action, eActCombatWait);
    e->BeginTimedState(600);
    ASSERT_EQ(e->DecideNextAction(), 1);
    EXPECT_TRUE(CloseAttack(e->action)) << e->action;
    // A strike asks for a shorter wait than the 300 already running, and the longer one stays.
    EXPECT_EQ(ObjManager::WaitB(), 300.0f) << "started again, not lowered";
}

TEST_F(Em0000DecisionsTest, InWeaponStanceTheOnlyMeleeIsTheCloseStrike)
{
    gGameProgress.difficulty = 3; // no wait between the attacks
    // ObjManager takes its difficulty from this source, so it is set along with gGameProgress for
    // the two to agree.
    ObjManager::SetDifficultySource([] { return 3; });
    em0000* e = SoldierAt(At(0, 2));
    ASSERT_NE(e, nullptr);
    Measure(*e);
    // Many seeds are tried, so that the result does not hang on one lucky draw.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        gRandom.SetSeed(seed * 7919u);
        e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
        e->weaponStance = 1;
        EXPECT_EQ(e->DecideNextAction(), 0) << "no weapon to strike with, seed " << seed;
    }
    Arm(e->childWp0101);
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        gRandom.SetSeed(seed * 7919u);
        e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
        e->weaponStance = 1;
        ASSERT_EQ(e->DecideNextAction(), 1);
        EXPECT_EQ(e->action, eActCloseStrike) << "seed " << seed;
        e->weaponStance = 0;
        ASSERT_EQ(e->DecideNextAction(), 1);
        EXPECT_TRUE(CloseAttack(e->action)) << "without the stance the strikes, seed " << seed;
    }
    ObjManager::SetDifficultySource(nullptr);
}

TEST_F(Em0000DecisionsTest, BeyondItsHomeRadiusByMoreThanFiveItWalksHomeOnlyWhenMoreThanThreeFromIt)
{
    // With a radius of 10 the leash starts beyond 15, so a player at 16 trips it and one at 14
    // does not. The soldier then leaves for home at 4 units from it, but at 2 it stays in the
    // combat wait with the leash on.
    struct {
        const char* what;
        float playerX, soldierX;
        int leash, returned, action;
    } cases[] = {
        {"player 16 from home, soldier 4", 16.0f, 4.0f, 1, 1, eActVanish},
        {"player 16 from home, soldier 2", 16.0f, 2.0f, 1, 0, eActCombatWait},
        {"player 14 from home: inside radius + 5", 14.0f, 4.0f, 0, 0, eActCombatWait},
    };
    for (const auto& c : cases) {
        em0000* e = SoldierAt(At(c.soldierX, 0.0f));
        ASSERT_NE(e, nullptr);
        e->SetHome(At(0, 0), 10.0f, e->RotationMatrix());
        player->Position() = player->centre = At(c.playerX, 0.0f);
        Measure(*e);
        EXPECT_EQ(e->DecideNextAction(), c.returned) << c.what;
        EXPECT_EQ(e->leashActive, c.leash) << c.what;
        EXPECT_EQ(e->action, c.action) << c.what;
        // The leash ends inside the plain radius, without the extra 5 that starting it needs: 9 is
        // below 10.
        if (c.leash != 0) {
            player->Position() = player->centre = At(9.0f, 0.0f);
            e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
            Measure(*e);
            e->DecideNextAction();
            EXPECT_EQ(e->leashActive, 0) << c.what << ": back inside the radius";
        }
        e->Retire();
    }
}

TEST_F(Em0000DecisionsTest, AFailedRollStillSetsTheRangedCoolDown)
{
    gGameProgress.difficulty = 1; // a 5 in 100 chance
    em0000* e = SoldierAt(At(0, 5));
    ASSERT_NE(e, nullptr);
    Arm(e->childWp0101);
    // Seeds whose first draw misses and hits the chance.
    std::uint32_t miss = 0, hit = 0;
    // Each draw goes to hit or miss, and the later seed replaces the earlier until both are found.
    // Seeds start at 1, so 0 can mean that none was found.
    for (std::uint32_t s = 1; (miss == 0 || hit == 0) && s < 100000; ++s) {
        cRandom r;
        r.SetSeed(s);
        (r.RangeInt(0, 100) <= 5 ? hit : miss) = s;
    }
    ASSERT_NE(miss, 0u);
    ASSERT_NE(hit, 0u);
    Measure(*e);
    // Set after Measure and by hand, so the soldier counts as having had the player in view long
    // enough for a ranged attack.
    e->inViewTime = 50.0f;
    gRandom.SetSeed(miss);
    EXPECT_EQ(e->DecideNextAction(), 0);
    EXPECT_FLOAT_EQ(e->rangedCooldown, 60.0f) << "one roll a second";
    EXPECT_EQ(e->DecideNextAction(), 0) << "no second roll while it runs";
    e->rangedCooldown = 0.0f;
    // Reseeding right before the call makes the ranged roll take the seed's first draw, the one
    // the search tested. The cool-down of 60 had to be cleared first, or no roll would take place.
    gRandom.SetSeed(hit);
    ASSERT_EQ(e->DecideNextAction(), 1);
    EXPECT_EQ(e->action, eActRangedAttackA);
    EXPECT_FLOAT_EQ(e->rangedCooldown, 600.0f);
}

TEST_F(Em0000DecisionsTest, ThePlayersPairedMoveSendsANearSoldierBack)
{
    em0000Player::cStandInWords words;
    words.pairedBusy = 1;
    em0000Player::SetStandInWords(&words);
    em0000* e = SoldierAt(At(0, 3));
    ASSERT_NE(e, nullptr);
    Measure(*e);
    ASSERT_EQ(e->DecideNextAction(), 1);
    EXPECT_EQ(e->action, eActBackOff);
}

TEST_F(Em0000DecisionsTest, ARallysCloseInReachesTheSoldiersNearThePlayerAtTheTargetListsUpdate)
{
    em0000* near = SoldierAt(At(0, 5));
    em0000* far = SoldierAt(At(0, 25));
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    for (em0000* e : {near, far})
        cSoldierWorld::Step(*e);
    TargetManager::NotifyEm0000NearPlayer(20.0f, 300);
    // Two calls are queued, and the soldier at 5 lies within both radii. It ends with 300, not
    // 600, so the times are not added up.
    TargetManager::NotifyEm0000NearPlayer(10.0f, 300);
    EXPECT_FLOAT_EQ(near->closeInTime, 0.0f) << "queued, not written from the caller's worker";
    TargetManager::Update();
    EXPECT_FLOAT_EQ(near->closeInTime, 300.0f);
    EXPECT_FLOAT_EQ(far->closeInTime, 0.0f);
    // Cleared by hand, so that a request still in the queue would show as 300 again after the
    // second Update.
    near->closeInTime = 0.0f;
    TargetManager::Update();
    EXPECT_FLOAT_EQ(near->closeInTime, 0.0f) << "applied once";
}

// A seed whose first draw of the shared generator passes a difficulty-3
// chance (95 in 100).
std::uint32_t PassingSeed()
{
    for (std::uint32_t s = 1; s < 100000; ++s) {
        cRandom r;
        r.SetSeed(s);
        if (r.RangeInt(0, 100) <= 95)
            return s;
    }
    // Zero means no seed was found. The search does not try it, and the caller asserts on it.
    return 0;
}

TEST_F(Em0000DecisionsTest, HeldStrikesStartNoAttackOfAnyKindAndTakeNoWaitButTheOtherChoicesStay)
{
    gGameProgress.difficulty = 3;
    ObjManager::SetDifficultySource([] { return 3; });
    const std::uint32_t seed = PassingSeed();
    ASSERT_NE(seed, 0u);
    struct cCase {
        const char* what;
        float z;
        int stance, poweredUp;
        // A pointer to the member slot, so one table can name different weapon slots. Null means
        // the soldier stays unarmed.
        cObjRef em0000::* weapon;
        float leash; // > 0: the player that far from the soldier at its home (radius 10)
        bool (*attack)(int);
    } cases[] = {
        {"the close strikes", 2.0f, 0, 0, nullptr, 0.0f, [](int a) { return CloseAttack(a); }},
        {"powered up, past the wait", 2.0f, 0, 1, nullptr, 0.0f, [](int a) { return CloseAttack(a); }},
        {"the stance's close strike", 2.0f, 1, 0, &em0000::childWp0101, 0.0f,
         [](int a) { return a == eActCloseStrike; }},
        {"the arm's shot", 5.0f, 0, 0, &em0000::childWp0101, 0.0f, [](int a) { return a == eActRangedAttackA; }},
        {"the throw from home", 0.0f, 0, 0, &em0000::childWp0103, 16.0f, [](int a) { return a == eActThrowShot; }},
    };
    for (const cCase& c : cases) {
        em0000* e = SoldierAt(At(0, c.z));
        ASSERT_NE(e, nullptr) << c.what;
        if (c.weapon != nullptr)
            Arm(e->*c.weapon);
        if (c.poweredUp != 0)
            e->BeginTimedState(600);
        if (c.leash > 0.0f) {
            // Home is the soldier's own place, so with the player 16 away the leash is on but
            // there is no walk home to choose, which leaves the throw.
            e->SetHome(e->Position(), 10.0f, e->RotationMatrix());
            player->Position() = player->centre = At(0.0f, c.leash);
        }
        Measure(*e);
        // The held round goes first, because the free one may start waits and cool-downs. The same
        // seed and state then lead to an attack, which proves that the hold alone stopped it.
        for (const int held : {1, 0}) {
            em0000::strikesHeld = held;
            gRandom.SetSeed(seed);
            e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
            e->weaponStance = c.stance;
            e->inViewTime = 50.0f;
            e->rangedCooldown = 0.0f;
            // Read before the decision, since earlier cases may have left a wait running; the
            // check is for no change, not for zero.
            const float waitA = ObjManager::WaitA(), waitB = ObjManager::WaitB();
            if (held != 0) {
                EXPECT_EQ(e->DecideNextAction(), 0) << c.what;
                EXPECT_EQ(e->action, eActCombatWait) << c.what;
                EXPECT_EQ(ObjManager::WaitA(), waitA) << c.what << ": no wait taken";
                EXPECT_EQ(ObjManager::WaitB(), waitB) << c.what << ": no wait taken";
            } else {
                EXPECT_EQ(e->DecideNextAction(), 1) << c.what;
                EXPECT_TRUE(c.attack(e->action)) << c.what << " without the hold: " << e->action;
            }
        }
        e->Retire();
    }
    // What is no attack is still chosen: the walk home and the back-off.
    em0000::strikesHeld = 1;
    em0000* e = SoldierAt(At(4.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->SetHome(At(0, 0), 10.0f, e->RotationMatrix());
    player->Position() = player->centre = At(16.0f, 0.0f);
    Measure(*e);
    ASSERT_EQ(e->DecideNextAction(), 1);
    EXPECT_EQ(e->action, eActVanish);
    // Back at the origin, so the second soldier stands 3 units away, near enough for the paired
    // move to send it back.
    player->Position() = player->centre = At(0.0f, 0.0f);
    em0000Player::cStandInWords words;
    words.pairedBusy = 1;
    em0000Player::SetStandInWords(&words);
    em0000* near = SoldierAt(At(0, 3));
    ASSERT_NE(near, nullptr);
    Measure(*near);
    ASSERT_EQ(near->DecideNextAction(), 1);
    EXPECT_EQ(near->action, eActBackOff);
    ObjManager::SetDifficultySource(nullptr);
}

TEST_F(Em0000DecisionsTest, TheFirstSpawnWordsQuickFlagGivesUpAfterSixtyStillFrames)
{
    struct cCase {
        std::uint32_t first, second;
        bool quick;
    };
    // The same bit 25 is put once in the first spawn word and once in the second, so the test
    // shows which word is read for it.
    for (const cCase& c : {cCase{1u << 25, 0u, true}, cCase{0u, 1u << 25, false}}) {
        em0000* e = world.Soldier(em0000::kId, 1, 6, c.first, c.second);
        ASSERT_NE(e, nullptr);
        e->Position() = At(0.0f, 4.0f);
        e->UpdateMatrices();
        e->timeScale = 1.0f;
        int calls = 0;
        // Nothing moves the soldier between the calls, so each one counts as a still frame at time
        // scale 1. The count stops at 100 if it does not give up.
        while (calls < 100 && e->CheckGiveUp() == 0)
            ++calls;
        if (c.quick) {
            EXPECT_LT(calls, 70) << "60 still frames";
            EXPECT_EQ(e->action, eActVanish);
        } else {
            EXPECT_EQ(calls, 100) << "the second word's bit 25 is no quick give-up";
        }
    }
}

} // namespace
