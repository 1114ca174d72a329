// The enemy base: the hit intake, stun, status, gauge gains and the health
// gauge, the defeat report, the combo and slow-motion words, and the
// player's counters raised from several workers at once.

#include "obj/gameobj/GameObjFixture.h"

#include "esp/EspCallEffect.h"
#include "obj/HitInfo.h"
#include "obj/cEnemyObj.h"
#include "ui/element/HudWorkManager.h"
#include "ui/hud/HudEnemyGaugeManager.h"
#include "ui/hud/HudManagerSet.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace gameobj_test;

// Records what ForceDeath saw.
class cDyingEnemy : public cEnemyObj {
public:
    // Copies the health at the moment of the call, which TakeHit changes again once this returns.
    // The base version is not called, so a test sees the arguments and the timing of a death
    // without the rest of it.
    void ForceDeath(int value) override
    {
        hpAtDeath = hp;
        deathValue = value;
        ++deaths;
    }
    // The -1 in both fields stands for no call yet, since 0 is a value that either of them may
    // really receive.
    int hpAtDeath = -1;
    int deathValue = -1;
    int deaths = 0;
};

struct EnemyTest : GameObjTest {
    cGameObj* player = nullptr;

    // The base set-up runs first because it creates the heap that New needs and also sets gPlayer
    // to null. A player made or assigned before it would fail or be lost.
    void SetUp() override
    {
        GameObjTest::SetUp();
        player = New();
        player->objId = 0x10000;
        gPlayer = player;
    }
    // Passing -1 as the second argument of SetHp makes the maximum equal to the given health, so
    // each enemy starts at full health. The fixture's object list owns the enemy and destroys it
    // at tear-down, so tests never delete it.
    cDyingEnemy* Enemy(std::uint32_t id = 0x20010, int hp = 1000)
    {
        auto* e = New<cDyingEnemy>();
        e->objId = id;
        e->SetHp(hp, -1);
        return e;
    }
    // Builds a hit that the player struck, which is what makes the combo, kill and last-attacker
    // checks below apply. Fields not set here keep the defaults of HitInfo.
    HitInfo Hit(int type, int damage) const
    {
        HitInfo r;
        r.type = type;
        r.damage = damage;
        r.attacker = player;
        return r;
    }
};

// The same enemy takes both hits. The refused one must leave every field as it was, or the exact
// numbers expected after the second would be off.
TEST_F(EnemyTest, AHitDuringHitStopIsIgnoredCompletely)
{
    cDyingEnemy* e = Enemy();
    e->hitStopLength = 2.0f;
    // The effect count is a running total over all calls, so the checks compare with this snapshot
    // and not with zero.
    const int effects = EspManager::EffectCallCount();
    EXPECT_EQ(e->TakeHit(Hit(16, 50), 1), 0);
    EXPECT_EQ(e->hp, 1000);
    EXPECT_EQ(e->stunMeter, 0.0f);
    EXPECT_EQ(e->lastHitAttacker, nullptr);
    EXPECT_EQ(ComboManager::Record().ActiveSlots(), 0);
    EXPECT_EQ(EspManager::EffectCallCount(), effects) << "no spark";

    // A remaining length of 1.0 no longer blocks a hit, while 2.0 did. The hit then takes 50 from
    // 1000, adds 5.0 to the stun meter and starts a new hit stop of 4 frames, replacing the 1.0.
    e->hitStopLength = 1.0f;
    EXPECT_EQ(e->TakeHit(Hit(13, 50), 1), 1);
    EXPECT_EQ(e->hp, 950);
    EXPECT_EQ(e->stunMeter, 5.0f);
    EXPECT_EQ(e->lastHitAttacker, player);
    EXPECT_EQ(e->lastAttackerId, 0x10000);
    EXPECT_EQ(ComboManager::Record().ActiveSlots(), 1);
    EXPECT_EQ(gPlayerRecord.comboCounter.load(), 1);
    EXPECT_EQ(e->hitStopLength, 4.0f) << "type 13 hit by the player: 4 frames";
    EXPECT_EQ(EspManager::EffectCallCount(), effects + 1);
}

// Two ids make TakeHit pass 1 to ForceDeath and the other three pass 0. The last two ids do not
// raise the enemy's own kill counter, yet all five count among the player's kills, so the two
// tallies are separate.
TEST_F(EnemyTest, AKillingHitRunsForceDeathWithOneHitPointLeft)
{
    const struct {
        std::uint32_t id;
        int value;
        int counted;
    } cases[] = {{0x20000, 1, 1}, {0x20060, 1, 1}, {0x20010, 0, 1}, {0x200b0, 0, 0}, {0x200c0, 0, 0}};
    // One counter is shared by all five enemies through killCounter, so the expected value is a
    // running sum: 1, 2, 3, 3, 3.
    std::int32_t killed = 0;
    int expectedKills = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        cDyingEnemy* e = Enemy(c.id, 30);
        e->killCounter = &killed;
        // A hit of 100 on 30 health would go far below zero. Health is held at 1 while ForceDeath
        // runs and drops to 0 only after it returns, so an override can't rely on reading 0.
        EXPECT_EQ(e->TakeHit(Hit(20, 100), 0), 1);
        EXPECT_EQ(e->deaths, 1);
        EXPECT_EQ(e->hpAtDeath, 1) << "ForceDeath reads 1";
        EXPECT_EQ(e->deathValue, c.value);
        EXPECT_EQ(e->hp, 0) << "and 0 afterwards";
        expectedKills += c.counted;
        EXPECT_EQ(killed, expectedKills);
    }
    EXPECT_EQ(gPlayerRecord.kills.load(), 5) << "the player struck last each time";
}

// Type 16 stuns on the fifth hit at difficulties 0 and 5, but on the tenth at 3 and 4, so the
// highest difficulty is not the hardest to stun at. Types 0 and 277 never stun within the ten hits
// tried.
TEST_F(EnemyTest, StunNeedsHalfAsMuchAgainAtTheHardDifficulties)
{
    const struct {
        int type;
        int difficulty;
        int stunsOnHit; // 0: none in ten hits
    } cases[] = {{0, 0, 0}, {16, 0, 5}, {16, 3, 10}, {16, 4, 10}, {16, 5, 5}, {277, 0, 0}, {100, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " difficulty " << c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        cDyingEnemy* e = Enemy();
        int stunned = 0;
        // The loop ends at the first hit that reports a stun, so the result is that hit's number
        // counted from 1. It stays 0 when ten hits are not enough.
        for (int hit = 1; hit <= 10 && stunned == 0; ++hit)
            if (e->AddStunDamage(c.type) != 0)
                stunned = hit;
        EXPECT_EQ(stunned, c.stunsOnHit);
        // Starting a stun empties the meter and sets the timer. Until the stun ends, further stun
        // damage is refused, so the meter can't fill up for a second stun straight after the
        // first, and the enemy can't flinch.
        if (stunned != 0) {
            EXPECT_EQ(e->stunTimer, cEnemyObj::kStunFrames);
            EXPECT_EQ(e->stunMeter, 0.0f);
            EXPECT_EQ(e->AddStunDamage(c.type), 0) << "no meter while stunned";
            EXPECT_EQ(e->stunMeter, 0.0f);
            EXPECT_EQ(e->CanFlinch(0), 0);
        }
    }
}

// CanGuard is static and is given only the hit, so this test needs no heap, enemy or player.
TEST(EnemyGuard, TheWideFormGuardsEveryTypeFrom11To254AndTheNarrowOnlyItsRanges)
{
    struct Case {
        int type, narrow, wide;
    };
    // Most rows sit at the edge of a range. The wide form begins between 10 and 11 and ends
    // between 254 and 255; the narrow form starts at 80, still holds at 112 and 127, and is off
    // again at 113 and 128.
    const Case cases[] = {{10, 0, 0},  {11, 0, 1},  {79, 0, 1},  {80, 1, 1},  {112, 1, 1}, {113, 0, 1},
                          {124, 1, 1}, {127, 1, 1}, {128, 0, 1}, {221, 1, 1}, {253, 1, 1}, {254, 0, 1},
                          {255, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        HitInfo h;
        h.type = c.type;
        EXPECT_EQ(cEnemyObj::CanGuard(&h, 0), c.narrow) << c.type;
        EXPECT_EQ(cEnemyObj::CanGuard(&h, 1), c.wide) << c.type;
    }
    // A null hit counts as one that can't be guarded, even in the wide form.
    EXPECT_EQ(cEnemyObj::CanGuard(nullptr, 1), 0);
}

// Types 200 and 214 start a status on the seventh hit and type 198 on the twentieth. The limit of
// 30 hits in the loop leaves room for the slowest of them.
TEST_F(EnemyTest, StatusBuildsUpByTypeAndIsTalliedOncePerEnemy)
{
    const struct {
        int type;
        int hits;
    } cases[] = {{198, 20}, {200, 7}, {214, 7}};
    for (const auto& c : cases) {
        cDyingEnemy* e = Enemy();
        int started = 0;
        for (int hit = 1; hit <= 30 && started == 0; ++hit)
            if (e->AddStatusBuildup(c.type) != 0)
                started = hit;
        EXPECT_EQ(started, c.hits) << c.type;
        EXPECT_EQ(e->statusTimer, cEnemyObj::kStatusFrames);
    }
    // Three enemies have each had one status by now, which gives the 3. The tally is global to the
    // progress record, so the later check builds on it.
    EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyStatus), 3);
    cDyingEnemy* again = Enemy();
    EXPECT_EQ(again->AddStatusBuildup(193), 0) << "not a status type";
    for (int hit = 0; hit < 7; ++hit)
        again->AddStatusBuildup(200);
    // Ends the status by hand and empties the meter, so that the same enemy can go through a
    // second full build-up of seven hits. The status does start again, but the tally stays at 3 +
    // 1 = 4 because this enemy was already counted.
    again->statusActive = 0;
    again->statusMeter = 0.0f;
    for (int hit = 0; hit < 7; ++hit)
        again->AddStatusBuildup(200);
    EXPECT_EQ(again->statusActive, 1u);
    EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyStatus), 4) << "the second status of one enemy";
}

// Type 12 is worth 32 here. Play mode 2 doubles it to 64, and an active timed state doubles that
// to 128. A gauge lock, the enemy's noBonus word or an attacker other than the player brings the
// gain to nothing.
TEST_F(EnemyTest, GaugeGainsDoubleByPlayModeAndTimedState)
{
    gGameProgress.difficulty = 2;
    gGameProgress.gaugeUnits = 100;
    const struct {
        int type;
        int playMode;
        std::uint32_t timed;
        bool byPlayer;
        std::uint32_t lock;
        std::uint32_t noBonus;
        float gain;
    } cases[] = {
        {12, 0, 0, true, 0, 0, 32.0f},  {12, 2, 0, true, 0, 0, 64.0f},  {12, 2, 1, true, 0, 0, 128.0f},
        {1, 0, 0, true, 0, 0, 0.32f},   {257, 2, 1, true, 0, 0, 0.0f},  {12, 0, 0, false, 0, 0, 0.0f},
        {12, 0, 0, true, 1, 0, 0.0f},   {12, 0, 0, true, 0, 1, 0.0f},   {500, 0, 0, true, 0, 0, 8.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.playMode);
        cDyingEnemy* e = Enemy();
        cGameProgress::SetPlayMode(c.playMode);
        e->timedStateActive = c.timed;
        e->noBonus = c.noBonus;
        // The gauge, its lock and the flash timer are global, so they are set again for each row.
        // Otherwise the gain of one row would add to the next.
        gPlayerRecord.gaugeLock = c.lock;
        gPlayerRecord.gaugeFlashTimer = 0.0f;
        gGameProgress.gauge = 0.0f;
        // Where the player is not the attacker, the enemy itself is passed, which gives a valid
        // object that is not gPlayer.
        e->AddGaugeForHit(c.type, c.byPlayer ? player : e, 1.0f);
        EXPECT_FLOAT_EQ(gGameProgress.gauge, c.gain);
        // The flash always lasts 60, whatever the size of the gain: 0.32 starts it just as 128
        // does. A gain of zero must not start it at all.
        EXPECT_EQ(gPlayerRecord.gaugeFlashTimer.load(), c.gain > 0.0f ? 60.0f : 0.0f);
    }
    gPlayerRecord.gaugeLock = 0;
    // The last row left play mode at 0, so this gain is a plain one. With the gauge share set, it
    // also starts the call timer at 300.
    cGameProgress::SetGaugeShare(1);
    Enemy()->AddGaugeForHit(12, player, 1.0f);
    EXPECT_EQ(gPlayerRecord.gaugeCallTimer.load(), 300.0f) << "the share call";
}

TEST_F(EnemyTest, TheHealthGaugeSizesItsDropsAndFinishesAtZero)
{
    // The heaps come first, then the id work, then the HUD work; the end of the test takes them
    // down in the opposite order.
    ASSERT_EQ(Hw::InitHeaps(), 1);
    ASSERT_EQ(IdWorkManager::Startup(), 1);
    ASSERT_EQ(HudWorkManager::Startup(), 1);
    HudEnemyGaugeManager& gauges = HudEnemyGauges();
    gauges.Start();
    cDyingEnemy* e = Enemy(0x20100);
    e->gaugeEnabled = 1;
    // The first update with gaugeEnabled set creates the gauge and stores it in healthGauge. The
    // enemy's id makes it a boss gauge, and the 7 selects the styled name plate.
    e->UpdateHealthGauge(1000, 1000, 7);
    cHudEnemyGauge* g = static_cast<cHudEnemyGauge*>(e->healthGauge);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(gauges.LiveCount(), 1);
    EXPECT_EQ(g->IsBoss(), 1);
    EXPECT_EQ(g->PlateId(), cHudEnemyGauge::kPlateStyledId) << "name style 7";
    // Each row starts from the health of the row before, so the losses are 200, 300, 100 and 151
    // out of 1000, with sizes 1, 2, 0 and 1. Size 0 uses the small flash and the other sizes use
    // the big one.
    const struct {
        int hp;
        int size;
    } drops[] = {{800, 1}, {500, 2}, {400, 0}, {249, 1}};
    for (const auto& d : drops) {
        e->UpdateHealthGauge(d.hp, 1000, 7);
        // The gauge manager has to run a frame after each update before the flash and the fill are
        // read. The flash timer reads 59 after every row, so each drop starts it afresh.
        gauges.Frame();
        EXPECT_EQ(e->gaugeDropSize, static_cast<std::uint32_t>(d.size)) << d.hp;
        EXPECT_EQ(g->GetLastFlash(), d.size != 0 ? cHudEnemyGauge::kBigFlashNode : cHudEnemyGauge::kSmallFlashNode)
            << d.hp;
        EXPECT_FLOAT_EQ(g->GetFill(), static_cast<float>(d.hp) / 1000.0f);
        EXPECT_EQ(e->gaugeFlashTimer, 59.0f);
    }
    // Empty health marks the gauge as finished but does not remove it. Only the next update with
    // gaugeEnabled cleared releases it, after which g must not be used.
    e->UpdateHealthGauge(0, 1000, 7);
    gauges.Frame();
    EXPECT_FLOAT_EQ(g->GetFill(), 0.0f);
    EXPECT_EQ(e->gaugeFinished, 1u);
    e->gaugeEnabled = 0;
    e->UpdateHealthGauge(0, 1000, 7);
    EXPECT_EQ(e->healthGauge, nullptr);
    EXPECT_EQ(e->gaugeFinished, 0u);
    EXPECT_EQ(gauges.LiveCount(), 0) << "released";
    gauges.Reset();
    HudWorkManager::Shutdown();
    IdWorkManager::Shutdown();
    Hw::ShutdownHeaps();
    Hw::DestroyRootHeaps();
}

// The refused report at full health leaves defeatReported clear, so the same enemy can still
// report once it has been hurt. After one report the flag stays set, and even a forced call
// returns 0.
TEST_F(EnemyTest, ADefeatIsReportedOnceAndNotAtFullHealthUnlessForced)
{
    cDyingEnemy* e = Enemy();
    EXPECT_EQ(e->ReportDefeat(0), 0);
    EXPECT_EQ(e->defeatReported, 0u);
    e->hp = 10;
    EXPECT_EQ(e->ReportDefeat(0), 1) << "can be called again later";
    EXPECT_NE(e->defeatReported, 0u);
    EXPECT_EQ(e->ReportDefeat(1), 0) << "once";
    EXPECT_EQ(Enemy()->ReportDefeat(1), 1) << "forced at full health";
}

// The combo record and the combo counter follow different rules. A player's hit of type 0 fills a
// slot without raising the counter, type 277 does neither, and type 260 does both even when
// another object struck.
TEST_F(EnemyTest, HitsRaiseTheComboAndShortenSlowMotion)
{
    cDyingEnemy* e = Enemy();
    cGameObj* other = New();
    const struct {
        int type;
        bool byPlayer;
        int comboHits;
        int counter;
    } cases[] = {{0, true, 1, 0}, {277, true, 0, 0}, {16, true, 1, 1}, {100, false, 0, 0}, {260, false, 1, 1}};
    for (const auto& c : cases) {
        ComboManager::Record().Init();
        gPlayerRecord.comboCounter = 0;
        e->NotifyPlayerHit(c.type, c.byPlayer ? player : other, 5);
        EXPECT_EQ(ComboManager::Record().ActiveSlots(), c.comboHits) << c.type;
        EXPECT_EQ(gPlayerRecord.comboCounter.load(), c.counter) << c.type;
    }
    // With slow motion running, a type 0 hit takes 0.1 from the timer and a type 16 hit takes 0.5:
    // 2.0 to 1.9 to 1.4.
    SlowMotionManager::primaryRunning = 1;
    gPlayerRecord.slowTimer = 2.0f;
    e->NotifyPlayerHit(0, player, 5);
    EXPECT_FLOAT_EQ(gPlayerRecord.slowTimer.load(), 1.9f);
    e->NotifyPlayerHit(16, player, 5);
    EXPECT_FLOAT_EQ(gPlayerRecord.slowTimer.load(), 1.4f);
    // Five more hits would take 2.5, but the timer goes 1.4, 0.9, 0.4 and then stays there. The
    // heavy count still rises with each one, to 1 + 5 = 6.
    for (int i = 0; i < 5; ++i)
        e->NotifyPlayerHit(16, player, 5);
    EXPECT_FLOAT_EQ(gPlayerRecord.slowTimer.load(), 0.4f) << "not below 0.4";
    EXPECT_EQ(gPlayerRecord.slowLightHits.load(), 1);
    EXPECT_EQ(gPlayerRecord.slowHeavyHits.load(), 6);
    EXPECT_EQ(e->AddComboBonusOnce(), 1);
    EXPECT_EQ(e->AddComboBonusOnce(), 0);
    // The leading 1 is left from the last table row, the 6 are the type 16 hits, and the bonus
    // adds 20 only once. The type 0 hit adds nothing here.
    EXPECT_EQ(gPlayerRecord.comboCounter.load(), 1 + 6 + 20) << "20 during slow motion";
}

// Each enemy is used by one worker only, so what the threads share is the player record, the combo
// record and the progress record. A lost update in any of these shows as a total below 2000.
TEST_F(EnemyTest, EnemiesOnSeveralWorkersLoseNoCountsOrGauge)
{
    gGameProgress.difficulty = 2;
    // Large enough for the whole gain of 16000, so a cap on the gauge can't hide or imitate a lost
    // update.
    gGameProgress.gaugeUnits = 10000;
    constexpr int kWorkers = 4;
    constexpr int kHits = 500;
    std::vector<cDyingEnemy*> enemies;
    // All enemies are made before the threads start, so the heap and the object list are used by
    // one thread only. The last attacker is written by hand because these enemies never go through
    // TakeHit.
    for (int i = 0; i < kWorkers * kHits; ++i) {
        enemies.push_back(Enemy(0x20010, 1));
        enemies.back()->lastHitAttacker = player;
        enemies.back()->lastAttackerId = static_cast<std::int32_t>(player->objId);
    }
    std::vector<std::thread> workers;
    // The worker number is captured by value, as the loop changes w while earlier threads are
    // already running.
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kHits; ++i) {
                // Gives each worker its own block of 500: worker 0 has 0 to 499 and worker 1 has
                // 500 to 999.
                cDyingEnemy* e = enemies[static_cast<std::size_t>(w * kHits + i)];
                // Type 64: combo + 1, gauge + 8, a throw kill by the player.
                e->NotifyPlayerHit(64, player, 10);
                e->AddGaugeForHit(64, player, 1.0f);
                e->CountKillByPlayer(64, player);
            }
        });
    // All threads must have finished before the totals are read, and before the enemies are
    // destroyed at tear-down.
    for (std::thread& t : workers)
        t.join();
    constexpr int kAll = kWorkers * kHits;
    EXPECT_EQ(gPlayerRecord.comboCounter.load(), kAll);
    EXPECT_EQ(gPlayerRecord.kills.load(), kAll);
    EXPECT_EQ(ComboManager::Record().chainCounter, kAll) << "every hit reached the combo record";
    EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyThrowKills), kAll);
    // Every partial sum is a multiple of 8 and at most 16000, which a float holds exactly. The
    // order in which the workers add therefore can't change the total.
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 8.0f * kAll);
}

} // namespace
