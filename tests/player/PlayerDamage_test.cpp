// The player's damage: the vitality rules, the attack requests and
// sequence attack volumes, and, over the real hit lists, an enemy double
// whose attack volume strikes the set-up player: the intake's order and
// protection windows, the pending hit and its reactions, the knock-down to
// the game over, the slow state and the dodge.

#include "player/pl0000.h"
#include "player/side/costume/cCostumePart.h"

#include "EnemyDouble.h"
#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0001.h"
#include "effectobj/et0013.h"
#include "PlayerFixture.h"

#include "demodata/DemoEnemies.h"
#include "demodata/DemoWeapons.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjectSoundTable.h"

#include "fixtures/motion/SeqWriter.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "obj/AttackTypeTables.h"
#include "obj/ObjCommandQueue.h"
#include "scene/BattleResults.h"
#include "scene/ComboManager.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PairedRequest.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cEnemyObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerAttackTable.h"
#include "scene/GameOver.h"
#include "sound/SoundApi.h"
#include "gimmick/gm02/gm022a.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "obj/SlowMotionManager.h"
#include "state/WeaponSetState.h"
#include "ui/HudStatusTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using player_test::cPlayerWorld;

constexpr float kPi = 3.14159265f;
constexpr float kQuarter = 0.7853982f;
constexpr float kThreeQuarter = 2.3561945f;

// The motions of the dodge, the parry and the damage block: 20 frames each,
// every one with a sequence; "pl0010_011" carries attack windows.
fixtures::Bytes DamageMotions(const std::vector<fixtures::SeqWindowSpec>& windows)
{
    std::vector<fixtures::DatMember> entries;
    entries.push_back({"pl0010_000.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(60, 0))});
    const char* const names[] = {"018", "01b", "01a", "019", "004", "011", "10e", "400", "401", "402", "403",
                                 "404", "405", "406", "407", "408", "409", "40a", "40b", "40c", "40d", "410",
                                 "411", "417", "421", "43c", "43d", "434", "41d"};
    for (const char* n : names) {
        const std::string base = std::string("pl0010_") + n;
        entries.push_back({base + ".mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(20, 0))});
        fixtures::SeqSpec seq;
        if (base == "pl0010_011")
            seq.windows = windows;
        entries.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(seq)});
    }
    return fixtures::BuildDat(entries);
}

using player_test::cEnemyDouble;

fixtures::SeqWindowSpec Window(std::int16_t id)
{
    fixtures::SeqWindowSpec w;
    w.start = 0.0f;
    w.end = 100.0f;
    w.kind = id;
    w.bone = 0;
    w.size[0] = 0.5f;
    return w;
}

struct PlayerDamageTest : ::testing::Test {
    std::unique_ptr<cPlayerWorld> world;
    pl0000* p = nullptr;
    cEnemyDouble* enemy = nullptr;

    void Build(const std::vector<fixtures::SeqWindowSpec>& windows = {})
    {
        AtHitList::Startup();
        DmgWkList::Startup();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameOverReset();
        SlowMotionManager::Init();
        world = std::make_unique<cPlayerWorld>(player_test::cPlayerPacks().costume, DamageMotions(windows));
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        gGameProgress.difficulty = 2;
        PlayerCharacterKind = 0;
        p->hp = p->vitality = 1000;
        p->regenDelay = 1.0e9f;
        p->groundFlag = 1;
        enemy = ObjNew<cEnemyDouble>(ObjManager::Heap().GetHeap());
        ASSERT_NE(enemy, nullptr);
    }
    void TearDown() override
    {
        if (enemy != nullptr)
            enemy->Destroy(true);
        world.reset();
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        PlayerCharacterKind = 0;
    }
    // One frame: the volumes brought up to date, the three phases, the
    // attack list emptied (attack volumes live one frame).
    void Frame()
    {
        UpdateHitVolumes();
        world->Frame();
        AtHitList::Clear();
    }
    // The enemy's attack from a yaw of the player's facing, two units away.
    void StrikeFrom(float yaw, int type, int power, float knock = 0.0f, int slowLength = 0)
    {
        // A wide sphere: the sample motions move the bones about.
        const D3DXVECTOR4 at(p->Position().x + std::sin(yaw), p->Position().y + 1.0f, p->Position().z + std::cos(yaw),
                             1.0f);
        const D3DXVECTOR4 toward(-std::sin(yaw), 0.0f, -std::cos(yaw), 0.0f);
        enemy->Strike(type, power, at, 8.0f, knock, slowLength, &toward);
    }
    bool Plays(const char* name) const
    {
        const std::string path = std::string("pl0010.dat\\") + name + ".mot";
        return p->motion.GetMotion().Data() == static_cast<const std::uint8_t*>(FindFile(path.c_str()));
    }
};

// ---- vitality

struct PlayerVitalityTest : ::testing::Test {
    Hw::cHeapSystem heap;
    pl0000* p = nullptr;
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        cGameProgress::Clear();
        PlayerCharacterKind = 0;
        p = ObjNew<pl0000>(&heap);
        ASSERT_NE(p, nullptr);
        p->maxHp = 100000;
    }
    void TearDown() override
    {
        p->Destroy(true);
        heap.Destroy();
        PlayerCharacterKind = 0;
    }
};

TEST_F(PlayerVitalityTest, DamageFollowsDifficultyCharacterAndKeepAlive)
{
    struct cCase {
        const char* name;
        int difficulty, kind, doubled, items;
        std::int32_t before, damage;
        std::int32_t vitalityAfter, hpAfter;
    };
    const cCase cases[] = {
        {"difficulty 0 takes 2 of 2", 0, 0, 0, 0, 1000, 2, 998, 1000},
        {"difficulty 0 halves 3", 0, 0, 0, 0, 1000, 3, 999, 1000},
        {"difficulty 2 as given", 2, 0, 0, 0, 1000, 300, 700, 1000},
        {"difficulty 3 doubles", 3, 0, 0, 0, 1000, 100, 800, 1000},
        {"difficulty 4 with double damage", 4, 0, 1, 0, 1000, 100, 400, 1000},
        {"kind 1 adds half", 2, 1, 0, 0, 1000, 100, 850, 1000},
        {"kind 2 always 7900", 2, 2, 0, 0, 10000, 5, 2100, 10000},
        {"from 10 a blow leaves 1", 2, 0, 0, 0, 10, 999999, 1, 10},
        {"at 9 it kills", 2, 0, 0, 0, 9, 999999, 0, 0},
        {"the revive item", 2, 0, 0, 1, 5, 100, 2000, 2000},
        // 2e9 x 2 x 3 is far past int32: clamped, not wrapped into a heal.
        {"no wrap in 64 bits", 4, 1, 1, 0, 1000, 2000000000, 1, 1000},
        {"negative damage heals uncapped", 2, 0, 0, 0, 100, -50, 150, 100},
    };
    for (const cCase& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        PlayerCharacterKind = c.kind;
        p->mDoubleDamageFlag = c.doubled;
        gGameProgress.itemCounts[pl0000::kReviveItem] = c.items;
        p->hp = p->vitality = c.before;
        HudStatusTimer = 0;
        const int notices = HudReviveNoticeCount();
        p->ApplyDamage(c.damage, 0);
        EXPECT_EQ(p->vitality, c.vitalityAfter) << c.name;
        EXPECT_EQ(p->hp, c.hpAfter) << c.name;
        EXPECT_EQ(HudStatusTimer.load(), kHudStatusShowFrames) << c.name;
        EXPECT_EQ(gGameProgress.itemCounts[pl0000::kReviveItem], 0) << c.name;
        EXPECT_EQ(HudReviveNoticeCount() - notices, c.items) << c.name;
    }
    // A second blow at 1 kills.
    gGameProgress.difficulty = 2;
    PlayerCharacterKind = 0;
    p->mDoubleDamageFlag = 0;
    p->hp = p->vitality = 10;
    p->ApplyDamage(999999, 0);
    p->ApplyDamage(999999, 0);
    EXPECT_EQ(p->vitality, 0);
    EXPECT_EQ(p->hp, 0);
    // Keep-alive by argument or by word.
    p->hp = p->vitality = 5;
    p->ApplyDamage(100, 1);
    EXPECT_EQ(p->vitality, 1);
    p->mKeepAlive = 1;
    p->ApplyDamage(100, 0);
    EXPECT_EQ(p->vitality, 1);
}

TEST_F(PlayerVitalityTest, HitCountModeHealAndCatchUp)
{
    p->challenge.mHitCountMode = 1;
    p->challenge.mHitCounter[0] = p->challenge.mHitCounter[1] = 5;
    p->hp = p->vitality = 1000;
    gGameProgress.difficulty = 0;
    EXPECT_EQ(p->ApplyDamage(100, 0), 100);
    EXPECT_EQ(p->challenge.mHitCounter[1], 5);
    gGameProgress.difficulty = 2;
    p->ApplyDamage(100, 0);
    p->ApplyDamage(100, 0);
    EXPECT_EQ(p->challenge.mHitCounter[1], 4) << "one count per grace";
    EXPECT_EQ(p->vitality, 1000);
    EXPECT_EQ(p->UpdateHpCatchUp(), 1);
    EXPECT_EQ(p->challenge.mHitCounter[0], 4);
    p->challenge.mHitCountMode = 0;

    // Healing: nothing on a dead player, capped at the maximum.
    p->hp = p->vitality = 0;
    p->Heal(100);
    EXPECT_EQ(p->vitality, 0);
    p->hp = p->vitality = 99990;
    p->Heal(100);
    EXPECT_EQ(p->hp, 100000);
    EXPECT_EQ(p->vitality, 100000);

    // hp trails: the first catch-up is at once, later ones take two frames.
    p->hp = p->vitality = 1000;
    p->ApplyDamage(100, 0);
    EXPECT_EQ(p->hp, 1000);
    EXPECT_EQ(p->UpdateHpCatchUp(), 1);
    EXPECT_EQ(p->hp, 900);
    p->ApplyDamage(100, 0);
    EXPECT_EQ(p->UpdateHpCatchUp(), 0);
    EXPECT_EQ(p->hp, 900);
    EXPECT_EQ(p->UpdateHpCatchUp(), 1);
    EXPECT_EQ(p->hp, 800);
}

TEST_F(PlayerVitalityTest, KillNowPicksTheDeathAction)
{
    struct cCase {
        int riding, alternate;
        int action, step;
    };
    for (const cCase& c : {cCase{0, 0, 451, 0}, cCase{1, 0, 391, 16}, cCase{0, 1, 405, 0}}) {
        p->hp = p->vitality = 100;
        p->rideActive = c.riding;
        p->alternateDeath = c.alternate;
        EXPECT_EQ(p->KillNow(), 1);
        EXPECT_TRUE(p->IsActionStep(0, c.action, c.step)) << c.action;
        EXPECT_EQ(p->vitality, 0);
        EXPECT_EQ(p->KillNow(), 0) << "already dead";
    }
}

// ---- the attack table

TEST(PlayerAttackTableTest, TheRowsHold193TypesWithPowersFromZeroTo5000AndTheStringsBlowsCut)
{
    std::set<int> types;
    int lowest = INT_MAX, highest = INT_MIN;
    for (int id = 0; id < PlayerAttackTable::kRows; ++id) {
        const PlayerAttackRow* row = PlayerAttackTable::Find(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->id, id);
        types.insert(row->type);
        lowest = std::min(lowest, static_cast<int>(row->power));
        highest = std::max(highest, static_cast<int>(row->power));
    }
    EXPECT_EQ(types.size(), 193u);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 5000);
    // The strings' blows (the ids the prop condition halves) carry both
    // cutting categories, so a string can split what it kills.
    std::set<int> categories;
    for (int id = 530; id <= 679; ++id)
        categories.insert(AttackTypes::kHitCategories.LookupInt(PlayerAttackTable::Find(id)->type));
    EXPECT_EQ(categories, (std::set<int>{0, 1, 2}));
}

// ---- attack requests, combo count and direction classes

TEST_F(PlayerVitalityTest, AttackTableRowsAndRequests)
{
    struct cRow {
        int id, type, power;
    };
    for (const cRow& r : {cRow{0, 11, 80}, cRow{8, 12, 200}, cRow{9, 20, 20}, cRow{155, 77, 2500},
                          cRow{530, 47, 250}, cRow{679, 11, 80}, cRow{680, 229, 500}, cRow{822, 238, 500}}) {
        const PlayerAttackRow* row = PlayerAttackTable::Find(r.id);
        ASSERT_NE(row, nullptr) << r.id;
        EXPECT_EQ(row->id, r.id);
        EXPECT_EQ(row->type, r.type) << r.id;
        EXPECT_EQ(row->power, r.power) << r.id;
    }
    EXPECT_EQ(PlayerAttackTable::Find(823), nullptr);
    EXPECT_EQ(PlayerAttackTable::Find(-1), nullptr);

    AtHitList::Startup();
    // The last of two requests wins; a box keeps the sphere's words.
    p->RequestAttackSphere(D3DXVECTOR4(0, 1, 0, 1), 2.0f, 15, 300);
    p->RequestAttackSphere(D3DXVECTOR4(0, 1, 2, 1), 1.0f, 27, 400);
    p->ApplyAttackRequest();
    EXPECT_EQ(p->mAttackRequest.kind, 0);
    EXPECT_EQ(p->mRequestVolume.attackType, 27);
    EXPECT_EQ(p->mRequestVolume.power, 400);
    EXPECT_EQ(p->mRequestVolume.hasDirection, 0) << "type 27 carries no direction";
    p->RequestAttackBox(3.0f);
    p->ApplyAttackRequest();
    EXPECT_EQ(p->mRequestVolume.attackType, 247);
    EXPECT_EQ(p->mRequestVolume.power, 200);
    EXPECT_EQ(p->mAttackRequest.type, 27);
    EXPECT_EQ(p->mAttackRequest.power, 400);
    // Type 261 goes forward-left or forward-right, never straight.
    bool left = false, right = false;
    for (int i = 0; i < 40; ++i) {
        p->RequestAttackSphere(D3DXVECTOR4(0, 1, 0, 1), 1.0f, 261, 100);
        p->ApplyAttackRequest();
        EXPECT_EQ(p->mRequestVolume.hasDirection, 1);
        EXPECT_NE(p->mRequestVolume.direction.x, 0.0f);
        left = left || p->mRequestVolume.direction.x < 0.0f;
        right = right || p->mRequestVolume.direction.x > 0.0f;
    }
    EXPECT_TRUE(left && right);
    AtHitList::Clear();
    AtHitList::Shutdown();

    // The combo count: capped at 9999; 0 refreshes the timer only.
    p->mComboCount = 9990;
    EXPECT_EQ(p->AddComboCount(50), 50);
    EXPECT_EQ(p->mComboCount, 9999);
    EXPECT_EQ(p->GetComboRank(), 4);
    p->mComboTimer = 1.0f;
    p->AddComboCount(0);
    EXPECT_EQ(p->mComboCount, 9999);
    EXPECT_EQ(p->mComboTimer, 300.0f);
    p->ResetComboCount();
    EXPECT_EQ(p->HasComboCount(), 0);
}

TEST(PlayerDamageSector, StrictBoundsFallIntoTheFront)
{
    struct cCase {
        float a;
        int sector;
    };
    const cCase cases[] = {{kQuarter, 0},      {-kQuarter, 0},  {kThreeQuarter, 0}, {-kThreeQuarter, 0},
                           {0.0f, 0},          {kPi, 1},        {-kPi, 1},          {2.4f, 1},
                           {-kPi / 2.0f, 2},   {-1.0f, 2},      {kPi / 2.0f, 3},    {1.0f, 3}};
    for (const cCase& c : cases)
        EXPECT_EQ(pl0000::DamageSector(c.a, std::fabs(c.a)), c.sector) << c.a;
}

// ---- the intake over the real hit lists

TEST_F(PlayerDamageTest, DefaultHitDefersTheStaggerByDirection)
{
    Build();
    struct cCase {
        const char* name;
        float yaw;
        const char* motion;
    };
    for (const cCase& c : {cCase{"front", 0.0f, "pl0010_404"}, cCase{"behind", kPi, "pl0010_405"}}) {
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = 0.0f;
        p->groundFlag = 1;
        p->Angles().y = 0.0f;
        p->UpdatePlayerMatrices();
        StrikeFrom(c.yaw, 410, 300);
        Frame();
        ASSERT_TRUE(p->IsAction(0, 409)) << c.name << " " << p->action;
        EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), 1.0f) << c.name;
        EXPECT_EQ(Hw::GetPadVibrationRight(0), 0.0f) << c.name;
        EXPECT_EQ(p->vitality, 700) << c.name;
        EXPECT_EQ(p->hp, 1000) << c.name << ": hp waits for the window";
        EXPECT_GE(p->noDamageTimer, 9.0f) << c.name;
        EXPECT_EQ(p->mPendingReaction.action, 414) << c.name;
        // The window counts unscaled frames, even at a low time scale.
        int frames = 1;
        while (p->IsAction(0, 409) && frames < 10) {
            StrikeFrom(c.yaw, 410, 300);
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 5) << c.name;
        EXPECT_TRUE(p->IsAction(0, 414)) << c.name;
        EXPECT_TRUE(Plays(c.motion)) << c.name << " " << p->mHitRelYaw;
        EXPECT_EQ(p->hp, 700) << c.name;
        EXPECT_EQ(p->vitality, 700) << c.name << ": no new hit while protected";
    }
}

// A hit's damage, as the player takes it, reaches the running verse's and
// the chapter's tallies once: not again on the frames after it (the pending
// reaction, the protection window), nor while the tallies are off; with the
// fixed-damage word the verse counts 400.
TEST_F(PlayerDamageTest, AHitsDamageReachesTheRunningVersesAndTheChaptersTalliesOnce)
{
    Build();
    // A verse's start restarts the combo scoring, made at scene set-up.
    ComboManager::Restore();
    const struct {
        const char* name;
        int verseState, chapterOn, fixed;
        int verse, chapter;
    } cases[] = {
        {"both running", 1, 1, 0, 300, 300},
        {"no verse, the chapter on", 0, 1, 0, 0, 300},
        {"a graded verse, the chapter off", 2, 0, 0, 0, 0},
        {"the fixed-damage word", 1, 1, 1, 400, 300},
    };
    for (const auto& c : cases) {
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = 0.0f;
        p->groundFlag = 1;
        // A fresh tally of verse 1, then the state of the case.
        VerseStart(1, nullptr, nullptr);
        gGameProgress.verseState = c.verseState;
        ChapterTallyReset();
        SetChapterTallyEnabled(c.chapterOn);
        gPlayerRecord.fixedDamage.store(c.fixed);
        StrikeFrom(0.0f, 410, 300);
        Frame();
        ASSERT_EQ(p->vitality, 700) << c.name;
        // Struck again inside the protection window, then the reaction plays.
        for (int i = 0; i < 4; ++i) {
            StrikeFrom(0.0f, 410, 300);
            Frame();
        }
        for (int i = 0; i < 10; ++i)
            Frame();
        EXPECT_EQ(p->vitality, 700) << c.name << ": one hit";
        EXPECT_EQ(RunningTally().damage, c.verse) << c.name;
        EXPECT_EQ(ChapterTallyNow().damage, c.chapter) << c.name;
    }
    gPlayerRecord.fixedDamage.store(0);
    gGameProgress.verseState = 0;
    ChapterTallyReset();
    ComboManager::Shutdown();
}

// Set-up fills the special gauge and the form's ground time: placing the player ends the special mode
// without the penalty of a spent gauge, so a hit is taken as given; a gauge
// spent when the mode ends still doubles the damage taken.
TEST_F(PlayerDamageTest, ASetUpPlayerIsPlacedWithAFullSpecialGaugeAndTakesAHitAsGiven)
{
    Build();
    EXPECT_EQ(p->mSpecialGauge, 100.0f);
    EXPECT_EQ(p->mSpecialGaugeSaved, 100.0f);
    EXPECT_EQ(p->mSpecialGaugeMax, 100.0f);
    EXPECT_EQ(p->mFormGroundTime, 200.0f);
    EXPECT_EQ(p->formGroundLimit, 200.0f);
    EXPECT_EQ(p->formGroundReached, 1);
    ASSERT_NE(cGameProgress::TestFlagSet3(0), 0) << "technique 0 is learned from the start";
    p->PlacePlayer(p->Position(), p->Angles(), 0, 0, 0, 0);
    EXPECT_EQ(p->mDoubleDamageFlag, 0);
    p->hp = p->vitality = 2000;
    EXPECT_EQ(p->ApplyDamage(1000, 0), 1000);

    p->mSpecialGauge = p->mSpecialGaugeSaved = 0.0f;
    p->EndSpecialMode(0);
    EXPECT_EQ(p->mDoubleDamageFlag, 1);
    p->hp = p->vitality = 2000;
    EXPECT_EQ(p->ApplyDamage(1000, 0), 1);
}

// A battle's start reaches the player through its queue: with technique 0
// usable its effect 12 starts, without it nothing.
TEST_F(PlayerDamageTest, TheBattleStartHookStartsEffect12OnlyWithTechniqueZero)
{
    Build();
    ASSERT_EQ(gPlayer, p);
    for (const int usable : {1, 0}) {
        if (usable != 0) {
            cGameProgress::SetFlagSet3(0);
        } else {
            cGameProgress::ClearFlagSet3(0);
        }
        ObjCommandQueue::Clear();
        const int calls = EspManager::EffectCallCount();
        gPlayerRecord.BattleStartHook();
        EXPECT_EQ(EspManager::EffectCallCount(), calls) << "nothing before the player's own update";
        ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr);
        ASSERT_EQ(EspManager::EffectCallCount(), calls + usable) << usable;
        if (usable != 0) {
            EXPECT_EQ(EspManager::LastEffectCall().effect, 12);
            EXPECT_EQ(EspManager::LastEffectCall().parent, p);
        }
    }
    cGameProgress::SetFlagSet3(0);
}

TEST_F(PlayerDamageTest, AFatalHitKnocksDownIntoTheGameOver)
{
    Build();
    p->hp = p->vitality = 9;
    StrikeFrom(0.0f, 410, 300);
    Frame();
    ASSERT_TRUE(p->IsAction(0, 409));
    EXPECT_EQ(p->mPendingReaction.action, 417);
    EXPECT_EQ(p->mPendingReaction.parameter, 1);
    std::vector<int> seen;
    for (int f = 0; f < 200 && GameOverIsIdle() != 0; ++f) {
        // The fall itself is the velocity step's (not part of this test):
        // the falling player is put on the ground plane.
        if (p->IsActionStep(0, 417, 3))
            p->Position().y = 0.0f;
        Frame();
        if (seen.empty() || seen.back() != p->action)
            seen.push_back(p->action);
    }
    EXPECT_EQ(GameOverIsIdle(), 0) << "the game over started";
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 409);
    EXPECT_EQ(seen[1], 417);
    EXPECT_EQ(seen[2], 418);
    EXPECT_EQ(p->hp, 0);
    // A staggering player whose hp is gone dies through the check.
    p->SetAction(0, 414, 1, 0);
    p->DispatchAction();
    EXPECT_TRUE(p->IsAction(0, 451));
}

// The second variant of weapon codes 6 and 14 shrugs the throws off: on the
// feet type 371, on hands and feet type 373.
TEST_F(PlayerDamageTest, TheSecondVariantOfCodes6And14IgnoresTheThrows)
{
    Build();
    struct cCase {
        int type;
        int hand, handVariant, foot, footVariant;
        bool ignored;
    };
    const cCase cases[] = {{371, 0, 0, 6, 1, true},   {371, 0, 0, 14, 1, true}, {371, 0, 0, 6, 0, false},
                           {371, 6, 1, 0, 0, false},  {373, 6, 1, 14, 1, true}, {373, 0, 0, 6, 1, false}};
    WeaponSetState& sets = gGameProgress.weaponSets;
    const int set = sets.GetActiveSet();
    for (const cCase& c : cases) {
        sets.SetWeapon(set, 0, c.hand);
        sets.SetVariant(set, 0, c.handVariant);
        sets.SetWeapon(set, 1, c.foot);
        sets.SetVariant(set, 1, c.footVariant);
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = 0.0f;
        StrikeFrom(0.0f, c.type, 300);
        Frame();
        EXPECT_EQ(p->vitality == 1000, c.ignored) << c.type << " " << c.hand << "/" << c.handVariant << " " << c.foot
                                                  << "/" << c.footVariant;
    }
    sets.SetWeapon(set, 0, 0);
    sets.SetWeapon(set, 1, 0);
}

TEST_F(PlayerDamageTest, IntakeOrderWindowsAndTypes)
{
    Build();
    // Volume 9 (types 412, 413) is spaced by its own 60 frames, even while
    // the body is protected.
    p->noDamageTimer = 100.0f;
    StrikeFrom(0.0f, 412, 100);
    Frame();
    EXPECT_EQ(p->vitality, 900);
    EXPECT_EQ(p->mSpecialHurtTimer > 58.0f, true);
    p->SetAction(0, 0, 0, 0);
    StrikeFrom(0.0f, 412, 100);
    Frame();
    EXPECT_EQ(p->vitality, 900) << "a second hit within 60 frames";

    // The special mode turns any hit into 408 and costs nothing.
    p->noDamageTimer = p->mSpecialHurtTimer = 0.0f;
    p->SetAction(0, 0, 0, 0);
    p->mSpecialModeActive = 1;
    p->mSpecialIntroTimer = 5.0f;
    StrikeFrom(0.0f, 410, 300);
    Frame();
    EXPECT_TRUE(p->IsAction(0, 408));
    EXPECT_EQ(p->vitality, 900);
    p->mSpecialModeActive = 0;
    p->mSpecialIntroTimer = 0.0f;
}

// The throws 371 and 373 start the player's hit effect 30, but not in play
// mode 2 (the bank is not loaded here: the call says so in the log).
TEST_F(PlayerDamageTest, TheThrowsHitEffectIsLeftOutInPlayModeTwo)
{
    Build();
    struct cCase {
        int type, playMode;
        bool effect;
    };
    for (const cCase& c : {cCase{371, 0, true}, cCase{373, 0, true}, cCase{373, 2, false}, cCase{371, 2, false},
                           cCase{371, 1, true}}) {
        cGameProgress::SetPlayMode(c.playMode);
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = 0.0f;
        p->throwTimer = 0.0f;
        Hw::cDebugCapture log;
        StrikeFrom(0.0f, c.type, 10);
        Frame();
        EXPECT_EQ(p->throwTimer > 0.0f, true) << c.type << " " << c.playMode << ": the throw was taken";
        EXPECT_EQ(log.Text().find("(effect 30)") != std::string::npos, c.effect)
            << c.type << " " << c.playMode << "\n"
            << log.Text();
    }
    cGameProgress::SetPlayMode(0);
}

TEST_F(PlayerDamageTest, OrbsSoakButTheDeadlyTypesStillKill)
{
    Build();
    struct cCase {
        int type;
        int action;  // after the frame
        std::int32_t vitality;
    };
    for (const cCase& c : {cCase{410, 0, 1000}, cCase{394, 417, 0}, cCase{396, 420, 1}}) {
        cGameObj* orb = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(orb, nullptr);
        orb->objId = 0x60015;
        p->mOrbList.slots[0] = orb;
        p->mOrbList.count = 1;
        p->hp = p->vitality = 1000;
        p->noDamageTimer = 0.0f;
        p->SetAction(0, 0, 0, 0);
        StrikeFrom(0.0f, c.type, 300);
        Frame();
        EXPECT_EQ(p->mOrbList.count, 0) << c.type << ": the orb is spent";
        EXPECT_TRUE(orb->IsRetired()) << c.type;
        EXPECT_EQ(p->action, c.action) << c.type;
        EXPECT_EQ(p->vitality, c.vitality) << c.type;
        if (c.type == 410) {
            EXPECT_GT(p->noDamageTimer, 28.0f) << "a soaked hit protects";
        }
        orb->Destroy(true);
    }
}

TEST_F(PlayerDamageTest, AFullPushTowardTheHitParries)
{
    Build();
    gGameProgress.weaponSets.EquipAccessory(0, 8);
    struct cCase {
        float offDegrees;
        int parried;
    };
    for (const cCase& c : {cCase{46.0f, 0}, cCase{44.0f, 1}}) {
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = p->mAttackResetTimer = p->mLateParryWindow = 0.0f;
        enemy->parried = 0;
        // The hit comes from the front: its yaw is 0.
        p->stick.mFullStartYaw = c.offDegrees * kPi / 180.0f;
        p->stick.mFullStartTimer = 5.0f;
        StrikeFrom(0.0f, 410, 300);
        enemy->attack.hitCount = 0;
        UpdateHitVolumes();
        p->PreUpdate();
        AtHitList::Clear();
        EXPECT_EQ(p->IsAction(0, 20) ? 1 : 0, c.parried) << c.offDegrees;
        EXPECT_EQ(enemy->parried, c.parried) << c.offDegrees;
        // A failed parry wears the attack: its only hit spent, it stops
        // before the body volumes are asked.
        EXPECT_EQ(enemy->attack.active, c.parried) << c.offDegrees;
        EXPECT_EQ(p->vitality, 1000) << c.offDegrees;
    }
}

// How the frame's hit pass and the player's own ask treat an attack in
// each sensing volume. The proximity sphere (0, 2.5 round the centre) and
// the bone-0 sphere (11) watch: the hit is theirs to read but does not count
// on the attack. The guard's front sphere (2, 1.5 ahead) is tested only by
// the player's ask while the guard is up: an attack that merely passes
// through it is not spent. So a shot flies on through both to the parry
// sphere (1), which counts, where a parry can send it back.
TEST_F(PlayerDamageTest, AnAttackPassesTheSensingVolumesUnspentToTheParrySphere)
{
    Build();
    UpdateHitVolumes();
    const D3DXVECTOR4 centre = p->mHurtVol[1].worldA;
    const D3DXVECTOR4 front = p->mHurtVol[2].worldA;
    const D3DXVECTOR4 ahead((front.x - centre.x) / 1.5f, (front.y - centre.y) / 1.5f, (front.z - centre.z) / 1.5f,
                            0.0f);
    auto along = [&](float d) {
        return D3DXVECTOR4(centre.x + ahead.x * d, centre.y + ahead.y * d, centre.z + ahead.z * d, 1.0f);
    };
    struct cCase {
        const char* name;
        int volume;
        int type;
        D3DXVECTOR4 at;
        int passHit;       // the volume's hit after the frame's pass
        int passCounts;    // the attack spent by the pass
        int askCounts;     // the attack spent by the player's own ask
    } cases[] = {
        {"proximity ring, behind", 0, 410, along(-2.0f), 1, 0, 0},
        {"guard sphere, ahead", 2, 410, along(2.6f), 0, 0, 1},
        {"bone 0", 11, 372, p->mHurtVol[11].worldA, 1, 0, 0},
        {"parry sphere", 1, 410, centre, 1, 1, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto clear = [this] {
            enemy->attack.hit = 0;
            enemy->attack.hitCount = 0;
            enemy->attack.firstVictim = nullptr;
        };
        clear();
        enemy->Strike(c.type, 300, c.at, 0.2f);
        RunHitChecks();
        cDmgWk& v = p->mHurtVol[c.volume];
        EXPECT_EQ(v.hit, c.passHit);
        EXPECT_EQ(enemy->attack.hit.load(), c.passCounts);
        EXPECT_EQ(enemy->attack.hitCount.load() > 0 ? 1 : 0, c.passCounts);
        EXPECT_EQ(enemy->attack.firstVictim.load() != nullptr ? 1 : 0, c.passCounts);
        clear();
        ASSERT_EQ(v.IsHit(), 1) << "the player's ask finds the hit";
        EXPECT_EQ(v.attack, &enemy->attack) << "the volume holds the hit's data";
        EXPECT_EQ(enemy->attack.hit.load(), c.askCounts);
        AtHitList::Clear();
    }
}

// The guard bursts of hand code 18 raise blockHitsFrame: a hit that
// reaches the player then is turned back on its attacker.
TEST_F(PlayerDamageTest, WhileHitsAreBlockedAHitIsTurnedBackWithoutDamage)
{
    Build();
    for (int blocked : {0, 1}) {
        SCOPED_TRACE(blocked != 0 ? "blocked" : "open");
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = p->mAttackResetTimer = p->mLateParryWindow = 0.0f;
        enemy->parried = 0;
        p->frame.blockHitsFrame = blocked;
        StrikeFrom(0.0f, 410, 300);
        UpdateHitVolumes();
        p->PreUpdate();
        AtHitList::Clear();
        EXPECT_EQ(enemy->parried, blocked);
        EXPECT_EQ(p->vitality == 1000, blocked != 0) << p->vitality;
        p->frame.blockHitsFrame = 0;
    }
}

// A ground wave whose sphere meets the player: a guard (the guard word on
// the front volume, or the blocking burst's word on an arm) queues the
// block for the wave, which ends at its next Update as blocked (its loop
// sound stopped over 3 frames, its start effect left to play out); an
// open player takes the hit and the wave ends as hit (the sound faded over
// 60 frames, its effects killed).
struct cWaveStops {
    static inline std::vector<std::pair<std::uint32_t, float>> stops;
    static inline std::uint32_t next = 0;
    ObjSoundPort previous = GetObjSoundPort();
    cWaveStops()
    {
        stops.clear();
        next = 500;
        ObjSoundPort port = previous;
        port.playSeOnObject = [](const char*, std::int32_t, const cObj*, std::int32_t) { return ++next; };
        port.stop = [](std::uint32_t handle, float frames) { stops.emplace_back(handle, frames); };
        SetObjSoundPort(port);
        UseOwnerSoundTables(true);
    }
    ~cWaveStops()
    {
        UseOwnerSoundTables(false);
        SetObjSoundPort(previous);
    }
    cWaveStops(const cWaveStops&) = delete;
    cWaveStops& operator=(const cWaveStops&) = delete;
};

TEST_F(PlayerDamageTest, AGuardedGroundWaveEndsBlockedAndAnOpenPlayerTakesItsHit)
{
    Build();
    fixtures::Bytes core = fixtures::BuildDat(demodata::CoreEnemyMembers());
    ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    const fixtures::Bytes bank = demodata::WeaponBank({11, 16, 17});
    const bool startedEffects = EspManager::IsInitialised() == 0;
    if (startedEffects)
        EspManager::Init(&world->env.heap);
    EspManager::RegisterBank(0x20040, "em0040", bank.data(), static_cast<std::uint32_t>(bank.size()));
    cWaveStops sounds;
    struct cCase {
        const char* name;
        int guard, blockBurst;
        int volume;
        bool blocked;
    } cases[] = {
        {"guard, front volume", 1, 0, 2, true},
        {"blocking burst, arm volume", 0, 1, 6, true},
        {"open, arm volume", 0, 0, 6, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = p->mAttackResetTimer = p->mLateParryWindow = 0.0f;
        sounds.stops.clear();
        ObjCommandQueue::Clear();
        ObjSpawnInfo spawn;
        spawn.variant = 0;
        spawn.position = D3DXVECTOR4(p->Position().x, p->Position().y + 40.0f, p->Position().z, 1.0f);
        et0013* w = AsEt0013(ObjManager::Create(et0013::kId, &spawn, -1));
        ASSERT_NE(w, nullptr);
        // The start frame far above: the start effect and the loop sound.
        w->Update();
        AtHitList::Clear();
        const std::uint32_t loop = w->LoopSound();
        ASSERT_NE(loop, 0u);
        ASSERT_EQ(w->StartEffect().Count(), 1);
        // Set down so that this frame's step forward puts its sphere on
        // the volume's centre.
        UpdateHitVolumes();
        const D3DXVECTOR4 aim = p->mHurtVol[c.volume].worldA;
        w->Position() = D3DXVECTOR4(aim.x, aim.y - et0013::kLift, aim.z - w->Speed() * w->timeScale, 1.0f);
        w->UpdateMatrices();
        w->Update();
        ASSERT_NEAR(w->WaveHit()->pointA.z, aim.z, 1e-3f);
        p->mGuardActive = c.guard;
        p->frame.blockHitsFrame = c.blockBurst;
        UpdateHitVolumes();
        p->PreUpdate();
        AtHitList::Clear();
        p->mGuardActive = 0;
        p->frame.blockHitsFrame = 0;
        EXPECT_EQ(p->vitality == 1000, c.blocked) << p->vitality;
        ASSERT_FALSE(w->IsRetired()) << "the player's worker wrote nothing into the wave";
        // One block for each of the player's volumes the sphere met.
        EXPECT_EQ(ObjCommandQueue::Pending() > 0, c.blocked) << "the block waits in the wave's queue";
        w->Update();
        EXPECT_TRUE(w->IsRetired());
        EXPECT_EQ(w->Step(), et0013::kEnded);
        ASSERT_EQ(sounds.stops.size(), 1u);
        EXPECT_EQ(sounds.stops[0].first, loop);
        EXPECT_FLOAT_EQ(sounds.stops[0].second, c.blocked ? 3.0f : 60.0f);
        EXPECT_EQ(w->StartEffect().Count(), c.blocked ? 1 : 0);
        EXPECT_EQ(ObjCommandQueue::Pending(), 0);
        ObjManager::PurgeAllLists();
    }
    if (startedEffects)
        EspManager::Shutdown();
}

// ---- attack windows

TEST_F(PlayerDamageTest, SequenceWindowsBecomeVolumes)
{
    Build({Window(679), Window(8), Window(823), Window(static_cast<std::int16_t>(0x8005))});
    auto build = [this] {
        p->SetAction(0, 412, 0, 0);
        p->PlayPlMotion("pl0010_011");
        p->motion.Update();
        p->timeScale = 1.0f;
        p->BuildSeqAttackVolumes();
    };
    build();
    ASSERT_EQ(p->seqWindowCount, 4);
    EXPECT_EQ(p->mSeqAttackWindow[0].damage, 80);
    EXPECT_EQ(p->mSeqVolume[0].attackType, 11);
    EXPECT_EQ(p->mSeqVolume[1].attackType, 12);
    EXPECT_EQ(p->mSeqVolume[1].power, 200);
    EXPECT_EQ(p->mSeqVolume[2].active, 0) << "id 823 is outside the table";
    EXPECT_EQ(p->mSeqVolume[3].active, 0) << "bit 15 skips the window";
    // Id 679 (of the halved 530-679) halved for the companion; kept with
    // accessory 11 in a room battle.
    p->mCompanionMode = 1;
    build();
    EXPECT_EQ(p->mSeqAttackWindow[0].damage, 40);
    p->mCompanionMode = 0;
    gGameProgress.weaponSets.EquipAccessory(0, 11);
    p->challenge.mRoomBattleFlag = 1;
    build();
    EXPECT_EQ(p->mSeqAttackWindow[0].damage, 80);
    // Doubled power words scale the volume.
    p->mPowerDoubleFlag = 1;
    build();
    EXPECT_EQ(p->mSeqVolume[1].power, 400);
    // Nothing at time scale 0.01.
    p->SetAction(0, 412, 0, 0);
    p->timeScale = 0.01f;
    p->BuildSeqAttackVolumes();
    EXPECT_EQ(p->mSeqVolume[0].active, 0);
    AtHitList::Clear();
}

// ---- slow state

TEST_F(PlayerDamageTest, SlowStateKindsRateAndDrain)
{
    Build();
    struct cCase {
        std::uint32_t kind;
        float length;
        float remaining;
        int isLong;
    };
    for (const cCase& c : {cCase{0, 0, 180, 0}, cCase{4, 0, 180, 0}, cCase{2, 0, 240, 0}, cCase{3, 0, 600, 1},
                           cCase{5, 90, 90, 0}, cCase{1, 90, 0, 0}}) {
        p->EndSlowState(1);
        p->mSlowLong = 0;
        p->StartSlowState(c.kind, c.length);
        EXPECT_EQ(p->mSlowRemaining, c.remaining) << c.kind;
        EXPECT_EQ(p->mSlowLong, c.isLong) << c.kind;
    }
    // Running, the long state shows its screen effect; its end clears it.
    p->EndSlowState(1);
    p->StartSlowState(3, 0);
    p->UpdateSlowState();
    EXPECT_EQ(p->mSlowEffectShown, 1);
    EXPECT_NE(SlowMotionManager::playerSlowState.load(), 0);
    EXPECT_EQ(SlowMotionManager::timedRunning.load(), 1);
    p->EndSlowState(1);
    EXPECT_EQ(p->mSlowLong, 0);
    EXPECT_EQ(p->mSlowEffectShown, 0);
    EXPECT_EQ(SlowMotionManager::playerSlowState.load(), 0);
    // No restart while running.
    p->StartSlowState(5, 40);
    p->StartSlowState(5, 90);
    EXPECT_EQ(p->mSlowRemaining, 40.0f);
    // Two heavy hits bring the rate to its floor.
    p->SlowHitResponse(0.5f);
    p->SlowHitResponse(0.5f);
    EXPECT_FLOAT_EQ(p->mSlowRate, 0.4f);
    p->EndSlowState(0);
    EXPECT_EQ(p->mSlowRate, 1.0f);

    // The accessory drain: 1.6666666 a frame, twice on difficulty 4; the
    // 2-frame guard after an end and the 30-frame cooldown after a drain.
    gGameProgress.weaponSets.EquipAccessory(0, 10);
    gGameProgress.gauge = 100.0f;
    p->mPadInput.down = cGameProgress::GetActionButtons(11);
    p->UpdateSlowState();
    EXPECT_EQ(p->mSlowDrainMode, 0) << "the restart guard holds";
    p->mSlowRestartGuard = 0;
    gGameProgress.difficulty = 4;
    p->UpdateSlowState();
    EXPECT_EQ(p->mSlowDrainMode, 1);
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 100.0f - 3.3333332f);
    p->mPadInput.down = 0;
    p->UpdateSlowState();
    EXPECT_EQ(p->mSlowDrainMode, 0);
    EXPECT_EQ(p->mSlowCooldown, 30.0f);
    p->mPadInput.down = cGameProgress::GetActionButtons(11);
    p->UpdateSlowState();
    EXPECT_EQ(p->mSlowDrainMode, 0) << "the cooldown holds";

    // The special gauge's recharge ends exactly at 100.
    p->mSpecialGauge = 99.98f;
    p->RechargeSpecialGauge();
    EXPECT_EQ(p->mSpecialGauge, 100.0f);
}

// ---- the dodge and the late parry

TEST_F(PlayerDamageTest, APerfectDodgeSlowsTheWorldThenStartsTheSlowState)
{
    Build();
    struct cCase {
        int difficulty;
        int hitFrame;
        bool fires;
        bool blocked = false;
    };
    const cCase cases[] = {{2, 5, true}, {2, 13, false}, {0, 16, true}, {0, 18, false}, {4, 7, true},
                           {4, 9, false}, {2, 5, true, true}};
    for (const cCase& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        p->EndSlowState(1);
        p->mSlowBlocked = c.blocked ? 1 : 0;
        const int dodgesA = cGameProgress::GetTally(cGameProgress::kTallyDodgesA);
        const int dodgesB = cGameProgress::GetTally(cGameProgress::kTallyDodgesB);
        p->mDodgeCount = 0;
        p->SetAction(0, 17, 0, 0);
        for (int f = 0; f < 21; ++f) {
            if (f == c.hitFrame)
                // Type 411 reaches the dodge volume 0 but not the parry
                // volume 1.
                enemy->Strike(411, 100, D3DXVECTOR4(p->Position().x, p->Position().y + 1.0f, p->Position().z, 1.0f),
                              8.0f, 0.0f, 300);
            if (p->IsAction(0, 17)) {
                p->UpdatePlayerMatrices();
                UpdateHitVolumes();
                p->ExecDodge();
                AtHitList::Clear();
            }
        }
        EXPECT_EQ(p->mPerfectDodge, c.fires ? 1 : 0) << c.difficulty << " " << c.hitFrame;
        // The slow state starts 20 frames after the dodge, with the attack's
        // length; difficulty 4 takes the length away.
        const bool slows = c.fires && c.difficulty != 4 && !c.blocked;
        EXPECT_EQ(p->mSlowRemaining, slows ? 300.0f : 0.0f) << c.difficulty << " " << c.hitFrame;
        // Both dodge counters of the progress record count a slow start.
        EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyDodgesA) - dodgesA, slows ? 1 : 0) << c.difficulty;
        EXPECT_EQ(cGameProgress::GetTally(cGameProgress::kTallyDodgesB) - dodgesB, slows ? 1 : 0) << c.difficulty;
        p->mPerfectDodge = 0;
        p->mSlowBlocked = 0;
    }
}

TEST_F(PlayerDamageTest, TheLateParryCountersAndHoldsTheCamera)
{
    Build();
    p->SetAction(0, 20, 0, 1);
    int counterFrame = -1, slowFrame = -1;
    for (int f = 0; f < 40; ++f) {
        p->timeScale = 1.0f;
        p->ExecParry();
        if (counterFrame < 0 && p->step == 3)
            counterFrame = f;
        if (slowFrame < 0 && p->mSlowRemaining > 0.0f)
            slowFrame = f;
    }
    EXPECT_EQ(counterFrame, 10);
    // The camera is held in the counter's first 15 frames; the slow state
    // starts in the last of them.
    EXPECT_EQ(slowFrame, counterFrame + 14);
    EXPECT_EQ(p->mSlowRemaining > 170.0f, true);
}

TEST_F(PlayerDamageTest, TheFifthDodgeIsTheLongOne)
{
    Build();
    for (int n = 0; n < 4; ++n) {
        p->SetAction(0, 17, 0, 0);
        p->ExecDodge();
    }
    EXPECT_EQ(p->mDodgeCount, 4);
    p->SetAction(0, 0, 0, 0);
    p->windows.Window(pl0000::kJumpWindow) = 1;
    EXPECT_EQ(p->CheckJumpEvadeInput(), 1);
    EXPECT_TRUE(p->IsAction(0, 18));
    p->ExecLongDodge();
    EXPECT_EQ(p->mDodgeCount, 0);
}

TEST_F(PlayerDamageTest, ADodgeInThePendingWindowTakesTheHitBack)
{
    Build();
    cGameProgress::SetFlagSet3(4);
    StrikeFrom(0.0f, 410, 300);
    Frame();
    ASSERT_TRUE(p->IsAction(0, 409));
    EXPECT_EQ(p->vitality, 700);
    p->windows.Window(pl0000::kJumpWindow) = 1;
    p->groundFlag = 1;
    p->CheckPendingHit();
    EXPECT_FALSE(p->IsAction(0, 409));
    EXPECT_EQ(p->vitality, 1000) << "vitality back to the hp before the hit";
    EXPECT_EQ(p->mLateParryWindow, 0.0f);
}

// A hit that takes the player from above 30% of its maximum to 30% or less
// slows the world once the pending hit gives way to its reaction.
TEST_F(PlayerDamageTest, ThePendingHitSlowsTheWorldWhenItCrossesThePinchLine)
{
    Build();
    TimeScaleManager::Init();
    const std::int32_t grab = gPlayerGrabSwitch.load();
    gPlayerGrabSwitch.store(1);
    struct cCase {
        int hpBefore, vitalityAfter;
        bool slows;
    };
    for (const cCase c : {cCase{1000, 300, true}, cCase{1000, 301, false}, cCase{300, 100, false}}) {
        p->maxHp = 1000;
        p->hp = c.hpBefore;
        p->vitality = c.vitalityAfter;
        p->mPinchSlowTimer = 0.0f;
        p->mLateParryWindow = 0.0f;
        p->mPendingReaction = cPendingReaction{0, 414, 0, 0};
        p->SetAction(0, 409, 1, 0);
        p->CheckPendingHit();
        EXPECT_TRUE(p->IsAction(0, 414));
        EXPECT_EQ(p->mPinchSlowTimer, c.slows ? 60.0f : 0.0f) << c.hpBefore << " " << c.vitalityAfter;
    }
    gPlayerGrabSwitch.store(grab);
    TimeScaleManager::Shutdown();
}

// The finale's assistants stand where the player stands, each commanded
// with its own index.
TEST_F(PlayerDamageTest, TheAssistantsArePlacedAndCommandedByTheirIndex)
{
    Build();
    cObj* saved[std::size(p->mAssistantObjs)];
    std::vector<cEnemyDouble*> made;
    for (std::size_t i = 0; i < std::size(p->mAssistantObjs); ++i) {
        saved[i] = p->mAssistantObjs[i];
        made.push_back(ObjNew<cEnemyDouble>(ObjManager::Heap().GetHeap()));
        ASSERT_NE(made.back(), nullptr);
        made.back()->variant = -1;
        p->mAssistantObjs[i] = made.back();
    }
    p->Position() = D3DXVECTOR4(3.0f, 1.0f, -2.0f, 1.0f);
    p->PlaceAssistants();
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->variant, static_cast<int>(i));
        EXPECT_EQ(made[i]->Position().x, 3.0f);
        p->mAssistantObjs[i] = saved[i];
        made[i]->Destroy(true);
    }
}

// A holder that went away leaves its action by the exit rule, or starts the
// game over when the player is dead: none waits for ever.
TEST_F(PlayerDamageTest, HeldActionsLeaveWhenTheHolderIsGone)
{
    Build();
    struct cCase {
        int action;
        int hp;
        bool gameOver;
    };
    for (const cCase& c : {cCase{443, 1000, false}, cCase{443, 0, true}, cCase{455, 0, true}, cCase{456, 0, true}}) {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameOverReset();
        p->hp = p->vitality = c.hp;
        p->linkPartner = enemy;
        p->SetAction(0, c.action, 0, 0);
        p->DispatchAction();
        EXPECT_TRUE(p->IsAction(0, c.action)) << c.action << ": the holder holds";
        p->linkPartner = nullptr;
        for (int f = 0; f < 3; ++f)
            p->DispatchAction();
        if (c.gameOver)
            EXPECT_EQ(GameOverIsIdle(), 0) << c.action;
        else
            EXPECT_FALSE(p->IsAction(0, c.action)) << c.action;
    }
}

TEST_F(PlayerDamageTest, StagedGameOverWaitsForTheFlow)
{
    Build();
    for (int a : {453, 462}) {
        p->SetAction(0, a, 0, 0);
        p->DispatchAction();
        if (a == 453) {
            // 453 stops the world once the camera's 30-frame reset blend ran.
            cCamera& camera = CameraManager::MainCamera();
            EXPECT_EQ(p->step, 1) << "waiting for the camera";
            EXPECT_EQ(camera.BlendFrames, 30.0f);
            camera.EndBlend();
        }
        for (int f = 0; f < 4; ++f)
            p->DispatchAction();
        EXPECT_TRUE(p->IsAction(0, a)) << a;
        EXPECT_EQ(p->step, a == 453 ? 3 : 1) << a << ": waiting for the choice";
        EXPECT_EQ(p->mPhysicsOn, 0);
    }
}

// The deaths of enemies and scripts normalise the player first (a pending
// weapon move goes); the forced death stops gimmicks and effect objects.
TEST_F(PlayerDamageTest, TheEnemyDeathsNormaliseAndTheForcedDeathStopsTheGimmicks)
{
    Build();
    struct cCase {
        const char* name;
        void (*start)(pl0000*, cObj*);
        int action;
    };
    const cCase cases[] = {
        {"pinned", [](pl0000* p, cObj* h) { p->StartPinnedDeath456(h, 0); }, 456},
        {"frozen", [](pl0000* p, cObj*) { p->StartDeath457(); }, 457},
        {"scripted", [](pl0000* p, cObj*) { p->StartDeath459(); }, 459},
    };
    for (const cCase& c : cases) {
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->mPendingMove = 1;
        c.start(p, enemy);
        EXPECT_EQ(p->action, c.action) << c.name;
        EXPECT_EQ(p->mPendingMove, 0) << c.name;
    }
    auto* gimmick = ObjNew<cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(gimmick, nullptr);
    gimmick->objId = 0x50abc;
    auto* node = [&] {
        HwLockGuard hold(ObjManager::Lock());
        return ObjManager::List(kObjListMain).Insert(gimmick, false);
    }();
    p->hp = p->vitality = 1000;
    p->SetAction(0, 454, 0, 0);
    p->DispatchAction();
    EXPECT_NE(gimmick->flags.load() & cObj::kFlagDisabled, 0u);
    {
        // Erasing the node deletes the object.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Erase(node);
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

// The carried gm022a takes the player's stagger (event 6 + the hit's
// sector) and its death (event 6).
TEST_F(PlayerDamageTest, ACarriedGimmickStaggersAndFallsWithThePlayer)
{
    Build();
    auto* artefact = dynamic_cast<gm022a*>(ObjFactoryCreate(ObjManager::Heap(), gm022a::kId));
    ASSERT_NE(artefact, nullptr);
    artefact->objId = gm022a::kId;
    struct cCase {
        int action, hp;
        float relYaw;
        int step;
    };
    for (const cCase& c : {cCase{414, 1000, 0.0f, 12}, cCase{414, 1000, 1.5f, 18}, cCase{451, 0, 0.0f, 12}}) {
        GameOverReset();
        p->carrying = 1;
        p->carriedObj = artefact;
        p->hp = p->vitality = c.hp;
        p->mHitRelYaw = c.relYaw;
        p->mHitRelYawAbs = std::fabs(c.relYaw);
        artefact->SetAction(0, 0, 0, 0);
        p->SetAction(0, c.action, 0, 0);
        p->DispatchAction();
        EXPECT_EQ(artefact->action, gm022a::kActionHeld) << c.action;
        EXPECT_EQ(artefact->step, c.step) << c.action << " " << c.relYaw;
    }
    p->carrying = 0;
    p->carriedObj = nullptr;
    GameOverReset();
    artefact->Destroy(true);
}

// The pin's bites slow the world once, when they take the player below 30%.
TEST_F(PlayerDamageTest, APinsBiteBelowThePinchLineSlowsTheWorldOnce)
{
    Build();
    TimeScaleManager::Init();
    p->maxHp = 1000;
    p->hp = p->vitality = 350;
    p->noDamageTimer = 0.0f;
    p->mGripped = 0;
    p->groundFlag = 1;
    p->mPinchSlowTimer = 0.0f;
    ASSERT_EQ(p->StartHeldByEm0000(enemy), 1);
    p->hp = 1000;
    p->DispatchAction();
    ASSERT_TRUE(p->IsAction(0, 424));
    EXPECT_EQ(p->mPinchSlowTimer, 60.0f) << "the first bite (100) crosses 300";
    EXPECT_EQ(p->actionWork.Int(1), 0);
    TimeScaleManager::Shutdown();
}

// A press in the dodge, then the hand button held alone for 15 frames: the
// spinning gunfire in the dodge's direction (technique 13, on the ground
// since the last air spin).
TEST_F(PlayerDamageTest, AHandChargedInTheDodgeStartsTheSpinningGunfire)
{
    Build();
    const std::uint32_t hand = cGameProgress::GetActionButtons(0), foot = cGameProgress::GetActionButtons(1);
    struct cCase {
        bool technique;
        std::uint32_t held;
        int action;
    };
    for (const cCase c : {cCase{true, hand, 64}, cCase{false, hand, 17}, cCase{true, hand | foot, 17}}) {
        if (c.technique)
            cGameProgress::SetFlagSet3(13);
        else
            cGameProgress::ClearFlagSet3(13);
        p->spinFireReady = 1;
        p->mDodgeCount = 0;
        p->SetAction(0, 17, 0, 0);
        p->mPadInput = {};
        p->ExecDodge();
        for (int f = 0; f < 16 && p->IsAction(0, 17); ++f) {
            p->mPadInput.pressed = f == 0 ? hand : 0;
            p->mPadInput.down = c.held;
            p->ExecDodge();
        }
        EXPECT_EQ(p->action, c.action) << c.technique << " " << c.held;
        if (c.action == 64) {
            EXPECT_EQ(p->parameter, 1) << "the dodge went back";
        }
    }
    p->mPadInput = {};
    cGameProgress::ClearFlagSet3(13);
}

// A pinning holder that is hurt lets go: the pin ends.
TEST_F(PlayerDamageTest, APinEndsWhenItsHolderIsHurt)
{
    Build();
    p->hp = p->vitality = 1000;
    p->noDamageTimer = 0.0f;
    p->mGripped = 0;
    p->groundFlag = 1;
    ASSERT_EQ(p->StartHeldByEm0000(enemy), 1);
    p->DispatchAction();
    ASSERT_TRUE(p->IsAction(0, 424));
    enemy->mHurtFlag = 1;
    p->DispatchAction();
    EXPECT_FALSE(p->IsAction(0, 424));
    EXPECT_EQ(p->linkPartner, nullptr);
    enemy->mHurtFlag = 0;
}

TEST_F(PlayerDamageTest, EntriesOfHoldersAndScripts)
{
    Build();
    struct cCase {
        const char* name;
        int hp;
        int (*start)(pl0000*, cObj*);
        int accepted;
        int action;
    };
    const cCase cases[] = {
        {"pinned by em0000", 1000, [](pl0000* p, cObj* h) { return p->StartHeldByEm0000(h); }, 1, 424},
        {"pinned without a holder", 1000, [](pl0000* p, cObj*) { return p->StartHeldByEm0000(nullptr); }, 0, 0},
        {"pinned while dead", 0, [](pl0000* p, cObj* h) { return p->StartHeldByEm0000(h); }, 0, 0},
        {"knocked down by em0200", 1000, [](pl0000* p, cObj* h) { return p->StartHold443(h); }, 1, 443},
        {"knocked down while dead", 0, [](pl0000* p, cObj* h) { return p->StartHold443(h); }, 0, 0},
        {"pinned death", 1000, [](pl0000* p, cObj* h) { return p->StartPinnedDeath456(h, 0); }, 1, 456},
        {"pinned death without a holder", 1000, [](pl0000* p, cObj*) { return p->StartPinnedDeath456(nullptr, 0); },
         0, 0},
    };
    for (const cCase& c : cases) {
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = c.hp;
        p->noDamageTimer = 0.0f;
        p->mGripped = 0;
        p->groundFlag = 1;
        p->linkPartner = nullptr;
        EXPECT_EQ(c.start(p, enemy), c.accepted) << c.name;
        EXPECT_EQ(p->action, c.action) << c.name;
        if (c.accepted != 0) {
            EXPECT_EQ(p->linkPartner, enemy) << c.name;
        }
        if (c.action == 456) {
            EXPECT_EQ(p->hp, 0) << "the pinned death takes the vitality";
        }
    }
    p->hp = p->vitality = 1000;
    p->StartLaunch449(D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f));
    EXPECT_TRUE(p->IsAction(0, 449));
    for (int f = 0; f < 5; ++f)
        p->DispatchAction();
    EXPECT_TRUE(p->IsActionStep(0, 449, 1)) << "the flight waits for the script";
    p->SkipLaunch449();
    EXPECT_TRUE(p->IsActionStep(0, 449, 2));
}

// The main player's view follows the object in gPlayer: none for another
// kind of object, the player's own once it is back.
TEST_F(PlayerDamageTest, TheMainViewFollowsTheObjectInGPlayer)
{
    Build();
    EXPECT_EQ(MainPlayerView(), static_cast<cPlayerView*>(p));
    gPlayer = enemy;
    EXPECT_EQ(MainPlayerView(), nullptr);
    EXPECT_FALSE(MainPlayerGrounded());
    gPlayer = p;
    EXPECT_EQ(MainPlayerView(), static_cast<cPlayerView*>(p));
    EXPECT_TRUE(MainPlayerGrounded());
}

// The view's reaction lock is the frame's own: raised while a knock-down
// runs, gone the frame after the player is back in its idle; a hit that
// lands meanwhile starts no reaction.
TEST_F(PlayerDamageTest, TheViewAnswersTheReactionLockOfTheRunningFrame)
{
    Build();
    ASSERT_EQ(MainPlayerView(), static_cast<cPlayerView*>(p));
    const cPlayerView& view = *p;
    p->SetAction(0, 0, 0, 0);
    Frame();
    EXPECT_EQ(view.ReactionLock(), 0) << "idle";
    ASSERT_EQ(p->StartHold443(enemy), 1);
    for (int f = 0; f < 3; ++f) {
        Frame();
        ASSERT_TRUE(p->IsAction(0, 443)) << f;
        EXPECT_EQ(view.ReactionLock(), 1) << "knocked down, frame " << f;
    }
    p->noDamageTimer = 0.0f;
    const std::int32_t before = p->vitality;
    StrikeFrom(0.0f, 410, 300);
    Frame();
    EXPECT_TRUE(p->IsAction(0, 443)) << "no reaction while locked";
    EXPECT_EQ(p->vitality, before);
    p->SetAction(0, 0, 0, 0);
    Frame();
    EXPECT_EQ(view.ReactionLock(), 0) << "back in the idle";
}

// A hit that catches the player (a hold type) queues the catch-confirmed
// command for the attacker, which applies it at its own Update; other hits
// queue nothing.
TEST_F(PlayerDamageTest, ACatchingHitConfirmsTheCatchOnTheAttackerThroughItsQueue)
{
    Build();
    struct cCase {
        int type;
        bool confirms;
    };
    for (const cCase& c : {cCase{362, true}, cCase{359, true}, cCase{370, true}, cCase{410, false},
                           cCase{367, false}, cCase{331, false}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(pl0000::CatchesPlayer(c.type), c.confirms);
        p->SetAction(0, 0, 0, 0);
        p->hp = p->vitality = 1000;
        p->noDamageTimer = p->mSpecialHurtTimer = 0.0f;
        p->groundFlag = 1;
        p->mHeld = 0;
        p->mForcedAction = 0;
        StrikeFrom(0.0f, c.type, 100);
        Frame();
        EXPECT_LT(p->vitality, 1000) << "the hit was taken";
        int counts[2] = {0, 0};
        ObjCommandQueue::Drain(
            *enemy,
            [](cObj&, const ObjCommandQueue::cCommand& command, void* n) {
                ++static_cast<int*>(n)[command.command == kCatchConfirmedCommand && command.value == 1 ? 0 : 1];
            },
            counts);
        EXPECT_EQ(counts[0], c.confirms ? 1 : 0);
        EXPECT_EQ(counts[1], 0);
    }
}

// The link signal another object queues for the player lands as the
// player's Update starts, not before; commands it does not know change
// nothing.
TEST_F(PlayerDamageTest, TheQueuedLinkSignalLandsAtThePlayersNextUpdate)
{
    Build();
    p->pairedHold.linkState = 0;
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 2);
    ObjCommandQueue::Push(p, 0x7e99, 5);
    EXPECT_EQ(p->pairedHold.linkState.Load(), 0);
    Frame();
    EXPECT_EQ(p->pairedHold.linkState.Load(), 2);
    int left = 0;
    ObjCommandQueue::Drain(
        *p, [](cObj&, const ObjCommandQueue::cCommand&, void* n) { ++*static_cast<int*>(n); }, &left);
    EXPECT_EQ(left, 0) << "both taken";
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 1);
    Frame();
    EXPECT_EQ(p->pairedHold.linkState.Load(), 1);
}

// A paired enemy's requests: the player takes its frame, is not attached
// to a body without bone 1, lets go, takes the link signal, and is taken
// once by the enemy (the forced death, the killer's serial kept); a
// serial no longer alive moves nothing.
TEST_F(PlayerDamageTest, APairedEnemysRequestsMoveThePlayerAndTakeIt)
{
    using namespace PlayerPairedRequest;
    Build();
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(5.0f, 1.0f, 7.0f, 1.0f);
    auto* body = dynamic_cast<cGameObj*>(ObjManager::Create(et0001::kId, &spawn, -1));
    ASSERT_NE(body, nullptr);
    body->Position() = spawn.position;
    body->Angles() = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 0.5f);
    body->SetRotationMatrix(turn);
    body->RebuildInverseRotation();

    p->TakePairedRequest(PairedRequest::Make(kTakeFrame, *body));
    EXPECT_EQ(p->Position(), body->Position());
    EXPECT_EQ(p->Angles().y, 0.5f);
    EXPECT_EQ(p->RotationMatrix(), body->RotationMatrix());
    p->TakePairedRequest(PairedRequest::Make(kAttachBone1, *body));
    EXPECT_EQ(p->IsAttached(), 0) << "the body has no bone 1";
    p->TakePairedRequest(PairedRequest::Make(kDetach, *body));
    EXPECT_EQ(p->IsAttached(), 0);
    p->TakePairedRequest(PlayerBossRequest::Make(kLinkSignal, 2));
    EXPECT_EQ(p->linkSignal.Load(), 2);

    const std::uint32_t gone = body->serial + 1000;
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p->TakePairedRequest(PlayerBossRequest::Make(kTakeFrame, gone));
    EXPECT_EQ(p->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)) << "no body of that serial";

    ObjCommandQueue::Push(p, kPlayerPairedRequest, PairedRequest::Make(kDieByEnemy, *body));
    EXPECT_EQ(p->hp, 1000) << "not before its Update";
    Frame();
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(p->vitality, 0);
    EXPECT_EQ(p->deathByEnemySerial, body->serial);
    EXPECT_EQ(p->deathByEnemyKind, 3);
    EXPECT_EQ(p->DieByEnemy(body, 3), 0) << "once";
    body->Retire();
}

// An enemy's counter of the string (the queued recoil) raises the repelled
// word as the player's next Update starts, for that frame's checks; the
// PostUpdate clears it.
TEST_F(PlayerDamageTest, TheQueuedRecoilRaisesTheRepelledWordForTheNextUpdate)
{
    Build();
    Frame();
    ObjCommandQueue::Push(p, kPlayerRecoilRequest, 1);
    p->PreUpdate();
    EXPECT_EQ(p->repelledFlag, 0) << "not before its Update";
    p->Update();
    EXPECT_EQ(p->repelledFlag, 1);
    p->PostUpdate();
    EXPECT_EQ(p->repelledFlag, 0);
}

// The physics word is one frame's: an action clears it for its frame, and
// the next frame starts with the velocity step on again.
TEST_F(PlayerDamageTest, ThePhysicsWordTurnsBackOnAsTheNextFrameStarts)
{
    Build();
    Frame();
    p->mPhysicsOn = 0;
    p->PreUpdate();
    p->Update();
    EXPECT_EQ(p->mPhysicsOn, 1);
}

// A double's dodge holds the combo scoring through the player's queue: the
// record is frozen as the player's next Update takes the command.
TEST_F(PlayerDamageTest, ADoublesQueuedComboHoldFreezesTheRecordAtTheNextUpdate)
{
    Build();
    Frame();
    ComboManager::Restore();
    ComboManager::Record().frozen = 0;
    ObjCommandQueue::Push(p, kPlayerFreezeCombo, 1);
    p->PreUpdate();
    EXPECT_EQ(ComboManager::Record().frozen, 0) << "not before its Update";
    p->Update();
    EXPECT_EQ(ComboManager::Record().frozen, 1);
    ComboManager::Shutdown();
}

// A carry an object asks for from its worker moves the player only as the
// player's next Update starts, and once.
TEST_F(PlayerDamageTest, ACarryRequestMovesThePlayerAtItsNextUpdateOnce)
{
    Build();
    Frame();
    const D3DXVECTOR4 start = p->Position();
    D3DXMATRIX carry;
    D3DXMatrixTranslation(&carry, 2.0f, 0.0f, 0.0f);
    p->RequestCarry(carry);
    EXPECT_FLOAT_EQ(p->Position().x, start.x) << "not before its Update";
    p->PreUpdate();
    p->Update();
    p->PostUpdate();
    const float carried = p->Position().x;
    EXPECT_NEAR(carried, start.x + 2.0f, 0.01f);
    D3DXMATRIX left;
    EXPECT_EQ(p->TakeCarry(&left), 0);
    Frame();
    // Its own steps move it little; a second carry would move it by 2.
    EXPECT_LT(std::fabs(p->Position().x - carried), 1.0f) << "taken once";
}

// A turning carry turns the player with it and counts in the frame's move.
TEST_F(PlayerDamageTest, ATurningCarryTurnsThePlayerAndCountsInItsMove)
{
    Build();
    Frame();
    const D3DXMATRIX facing = p->RotationMatrix();
    D3DXMATRIX turn, shift, carry;
    D3DXMatrixRotationY(&turn, 1.5707964f);
    D3DXMatrixTranslation(&shift, 3.0f, 0.0f, 0.0f);
    D3DXMatrixMultiply(&carry, &turn, &shift);
    p->RequestCarry(carry);
    p->frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const D3DXVECTOR4 start = p->Position();
    p->PreUpdate();
    p->Update();
    D3DXMATRIX expected;
    D3DXMatrixMultiply(&expected, &facing, &carry);
    EXPECT_NEAR(p->RotationMatrix()._11, expected._11, 0.01f);
    EXPECT_NEAR(p->RotationMatrix()._13, expected._13, 0.01f);
    EXPECT_NEAR(p->RotationMatrix()._31, expected._31, 0.01f);
    const D3DXVECTOR3 from(start.x, start.y, start.z);
    D3DXVECTOR3 moved;
    D3DXVec3TransformCoord(&moved, &from, &carry);
    EXPECT_NEAR(p->frameMoveDelta.x, moved.x - start.x, 0.5f);
    EXPECT_NEAR(p->frameMoveDelta.z, moved.z - start.z, 0.5f);
    p->PostUpdate();
}

// The hit-reaction read other objects make through the view is the frame's
// hurt word as the player's PostUpdate leaves it: clear before a hit,
// raised over the reaction's frames, and unchanged by the Update before.
TEST_F(PlayerDamageTest, TheViewsHitReactionReadIsTheHurtWordOfTheLastPostUpdate)
{
    Build();
    Frame();
    cPlayerView* view = MainPlayerView();
    ASSERT_EQ(view, static_cast<cPlayerView*>(p));
    EXPECT_EQ(view->InHitReaction(), 0);
    StrikeFrom(0.0f, 410, 300);
    int raised = 0, last = 0;
    for (int f = 0; f < 60; ++f) {
        UpdateHitVolumes();
        p->PreUpdate();
        p->Update();
        EXPECT_EQ(view->InHitReaction(), last) << f;
        const int hurt = p->frame.mHurtFlag != 0 ? 1 : 0;
        const std::int32_t busy[2] = {p->frame.mHurtFlag, p->frame.mActionBusy};
        p->PostUpdate();
        AtHitList::Clear();
        EXPECT_EQ(view->InHitReaction(), hurt) << f;
        // The two busy words the gimmicks test before they attack.
        EXPECT_EQ(view->gimmickBusy[0].load(), busy[0]) << f;
        EXPECT_EQ(view->gimmickBusy[1].load(), busy[1]) << f;
        raised += hurt;
        last = hurt;
    }
    EXPECT_GT(raised, 0) << "the reaction raised it";
}

// A boss's world slow-down (its finisher window) is the player's own call
// at its next Update: the slow clock takes the frames; 0 frames is nothing.
TEST_F(PlayerDamageTest, TheQueuedWorldSlowDownLandsAtThePlayersNextUpdate)
{
    Build();
    p->mWorldSlowBlocked = 0;
    p->mSlowClock = 0;
    ObjCommandQueue::Push(p, kPlayerSlowWorld, 0);
    Frame();
    EXPECT_EQ(p->mSlowClock, 0);
    ObjCommandQueue::Push(p, kPlayerSlowWorld, 40);
    EXPECT_EQ(p->mSlowClock, 0) << "not before its Update";
    Frame();
    EXPECT_GE(p->mSlowClock, 39);
    EXPECT_LE(p->mSlowClock, 40);
}

// The slow sound's kind raised by a summon lasts that frame: a later slow
// of the world plays only the plain slow cue.
TEST_F(PlayerDamageTest, TheSlowSoundKindLastsOneUpdate)
{
    Build();
    Frame();
    p->mWorldSlowBlocked = 0;
    p->noSlowSound = 0;
    p->seqSlowMod = 1;
    Frame();
    EXPECT_EQ(p->seqSlowMod, 0);
    std::vector<int> cues;
    const SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) {
        if (c.bank == "pl0010")
            cues.push_back(c.cue);
    });
    p->SlowWorldTime(0.25f, 30.0f, 1);
    SoundSetSeObserver(previous);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), 499), 0);
}

// em0100's final phase puts the player on its anchor through the queue: at
// the player's next Update it stands idle at the placed point turned to the
// yaw given.
TEST_F(PlayerDamageTest, TheQueuedWarpToTheAnchorLandsAtThePlayersNextUpdate)
{
    Build();
    Frame();
    p->SetPlayerAction(cObj::kModeNormal, 11, 0, 0);
    ObjCommandQueue::Push(p, kPlayerPlaceX, PlayerCommandFloat(3.0f));
    ObjCommandQueue::Push(p, kPlayerPlaceY, PlayerCommandFloat(0.0f));
    ObjCommandQueue::Push(p, kPlayerPlaceZ, PlayerCommandFloat(-7.5f));
    ObjCommandQueue::Push(p, kPlayerWarpToIdle, PlayerCommandFloat(2.5f));
    EXPECT_NE(p->Position().x, 3.0f) << "not before its Update";
    p->PreUpdate();
    p->Update();
    // The rest of its Update (the idle's motion) moves it a little.
    EXPECT_NEAR(p->Position().x, 3.0f, 0.3f);
    EXPECT_NEAR(p->Position().y, 0.0f, 0.3f);
    EXPECT_NEAR(p->Position().z, -7.5f, 0.3f);
    EXPECT_FLOAT_EQ(p->targetAngle, 2.5f);
    EXPECT_EQ(p->action, pl0000::kActionIdle);
}

// A boss's holds and throws come as queued commands and land at the
// player's next Update, each as its action and kind.
TEST_F(PlayerDamageTest, TheBossesQueuedHoldsAndThrowsLandAtTheNextUpdate)
{
    Build();
    struct Case {
        std::int32_t command, value;
        int action;
    };
    for (const Case c : {Case{kPlayerHoldByEnemy, 1, 442}, Case{kPlayerKnockByEnemy, 0, 443},
                         Case{kPlayerThrowByEnemy, 3, 444}, Case{kPlayerFlingByEnemy, 0, 445},
                         Case{kPlayerReactWeakPoint, 6, 446}, Case{kPlayerReactCoreHit, 4, 447}}) {
        const int before = p->enemyActionCount;
        ObjCommandQueue::Push(p, c.command, c.value);
        EXPECT_EQ(p->enemyActionCount, before);
        Frame();
        EXPECT_EQ(p->enemyActionCount, before + 1) << c.action;
        EXPECT_EQ(p->enemyAction, c.action);
        EXPECT_EQ(p->enemyActionKind, c.value);
    }
}

// A boss's mash struggle: the mode command resets the gauge, each step
// command runs one frame of it for the mask, and the view reads the result
// (a press raises it, none lets it fall).
TEST_F(PlayerDamageTest, TheBossesMashCommandsRunTheGaugeAndTheViewReadsIt)
{
    Build();
    pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerMashMode, 0}, nullptr);
    EXPECT_FLOAT_EQ(p->MashGauge(), 0.0f);
    p->mPadInput.pressed = 64;
    pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerMashStep, 64}, nullptr);
    const float raised = p->MashGauge();
    EXPECT_GT(raised, 0.0f);
    p->mPadInput.pressed = 0;
    for (int f = 0; f < 40; ++f)
        pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerMashStep, 64}, nullptr);
    EXPECT_LT(p->MashGauge(), raised + 0.2f);
    EXPECT_FLOAT_EQ(p->MashGauge(), p->mMashGauge) << "the view shows the player's gauge";
    pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerMashMode, 0}, nullptr);
    EXPECT_FLOAT_EQ(p->MashGauge(), 0.0f);
}

// A catcher's struggle byte is the player's hold state (the hold's check
// reads 1, the struggle's end writes 2 or 3), and the catcher reads it back
// through the view once the player's frame has shown it, as it shows the
// struggle gauge (the hold's progress); a boss's up-turn command sets the
// up-turn rate and its cap.
TEST_F(PlayerDamageTest, TheStruggleByteIsTheHoldStateTheViewShowsAndTheUpTurnCommandSetsRateAndCap)
{
    Build();
    pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerStruggleByte, 1}, nullptr);
    EXPECT_EQ(p->mHoldState, 1);
    EXPECT_EQ(p->StruggleByte(), 0) << "shown only by the frame";
    p->mHoldState = 3;
    p->PostUpdate();
    EXPECT_EQ(p->StruggleByte(), 3);
    // The struggle gauge is the hold struggle's progress, 0 outside the holds.
    for (const int action : {426, 429, 430, 0}) {
        p->action = action;
        p->mRunLean = 0.4f;
        p->PostUpdate();
        EXPECT_FLOAT_EQ(p->StruggleGauge(), action == 0 ? 0.0f : 0.4f) << action;
    }
    p->mSurfaceGravity = p->mSurfaceGravityCap = 0.05f;
    pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerUpTurnRate, PlayerCommandFloat(0.2f)}, nullptr);
    EXPECT_FLOAT_EQ(p->mSurfaceGravity, 0.2f);
    EXPECT_FLOAT_EQ(p->mSurfaceGravityCap, 0.2f);
}

// A sliding part's slope-start command runs the player's own test as its
// queue is taken: tilted, off the ground, with the surface walk on, it
// starts the fall down the surface (25); without the surface walk nothing.
TEST_F(PlayerDamageTest, TheQueuedSlopeStartRunsThePlayersOwnTest)
{
    Build();
    constexpr int kSurfaceFall = 25;
    for (const int walkOn : {1, 0}) {
        SCOPED_TRACE(walkOn);
        p->SetPlayerAction(cObj::kModeNormal, 0, 0, 0);
        p->groundFlag = 0;
        p->mSurfaceWalkOn = walkOn;
        p->Angles().x = 0.5f;
        p->UpdateRotationMatrix();
        pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerSlopeStart, 1}, nullptr);
        if (walkOn != 0) {
            EXPECT_EQ(p->action, kSurfaceFall);
        } else {
            EXPECT_EQ(p->action, 0);
        }
    }
}

// A neutral check on a walk-on surface, walking the wall with the surface
// walk on,
// starts the fall down the surface before anything else.
TEST_F(PlayerDamageTest, TheCommonChecksStartTheSurfaceFallOnAWalkOnContact)
{
    Build();
    constexpr int kSurfaceFall = 25;
    for (const std::uint32_t surface : {0x1000u, 0u}) {
        SCOPED_TRACE(surface);
        p->SetPlayerAction(cObj::kModeNormal, 0, 0, 0);
        p->groundFlag = 1;
        p->mSliding = 0;
        p->mSurfaceWalkOn = 1;
        p->mWallWalk = 1;
        p->Angles().x = 0.5f;
        p->UpdateRotationMatrix();
        p->mGroundQuery.Result().surfaceFlags = surface;
        p->mGroundQuery.Result().normal = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
        const int started = p->CheckCommonTransitions(1);
        EXPECT_EQ(started != 0 && p->action == kSurfaceFall, surface != 0);
    }
}

// The dodge button held through its hold time starts the air-dodge attack
// from the attack check, with the technique and outside the second rule of
// a challenge.
TEST_F(PlayerDamageTest, ACompletedDodgeHoldStartsTheAirDodgeAttack)
{
    Build();
    struct cCase {
        bool ready, technique, rule2;
        bool started;
    };
    const cCase cases[] = {{true, true, false, true}, {false, true, false, false}, {true, false, false, false},
                           {true, true, true, false}};
    for (const cCase& c : cases) {
        if (c.technique)
            cGameProgress::SetFlagSet3(15);
        else
            cGameProgress::ClearFlagSet3(15);
        p->SetPlayerAction(cObj::kModeNormal, 0, 0, 0);
        p->mAirDodgeReady = c.ready ? 1 : 0;
        p->challenge.mChallengeActive = p->challenge.mChallengeRule2 = c.rule2 ? 1 : 0;
        p->CheckAttackInput(1);
        EXPECT_EQ(p->action == 65, c.started) << c.ready << c.technique << c.rule2;
    }
    p->challenge.mChallengeActive = p->challenge.mChallengeRule2 = 0;
    p->mAirDodgeReady = 0;
}

// The companion part's cloths are reset with the player's: by an instant
// warp, and by a sub-motion that asks for it.
TEST_F(PlayerDamageTest, AnInstantWarpOrAnAskingSubMotionResetsTheCompanionsCloths)
{
    Build();
    cCostumePart* part = AsCostumePart(ObjFactoryCreate(ObjManager::Heap(), 0x10012));
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->GetCloth(0), nullptr);
    p->mCompanionPart = part;
    std::uint32_t size = 0;
    void* data = FindFile("pl0010.dat\\pl0010_000.mot", &size);
    ASSERT_NE(data, nullptr);
    const MotFile idle = MotFile::Make(data, size);
    ASSERT_TRUE(static_cast<bool>(idle));
    struct cCase {
        bool warp;
        int ask;
        std::uint32_t reset;
    };
    const cCase cases[] = {{true, 1, 1u}, {true, 0, 0u}, {false, 1, 1u}, {false, 0, 0u}};
    for (const cCase& c : cases) {
        for (int i = 0; i < cCostumePart::kCloths; ++i)
            part->GetCloth(i)->resetRequest = 0;
        if (c.warp)
            p->WarpToIdle(p->Position(), p->Angles(), 0, 0, c.ask, 0, 0);
        else
            p->PlaySubMotion(idle, 0, 0.0f, c.ask);
        EXPECT_EQ(part->GetCloth(5)->resetRequest, c.reset) << c.warp << " " << c.ask;
    }
    p->mCompanionPart = nullptr;
    part->Destroy(true);
}

// A charging pad's queued command raises the pad charge by 2.5 up to its
// maximum and sets the charge flag; the operate-hold word is the player's
// action 368 before its release.
TEST_F(PlayerDamageTest, TheQueuedPadChargeGrowsToItsMaximumAndTheOperateHoldIsTheUseBeforeItsRelease)
{
    Build();
    p->padCharge = 0.0f;
    p->padChargeMax = 6.0f;
    p->padChargeFlag = 0;
    const float expected[] = {2.5f, 5.0f, 6.0f, 6.0f};
    for (float e : expected) {
        pl0000::ApplyCommand(*p, ObjCommandQueue::cCommand{kPlayerAddPadCharge, 0}, nullptr);
        EXPECT_FLOAT_EQ(p->padCharge, e);
    }
    EXPECT_EQ(p->padChargeFlag, 1);
    struct Case {
        int action, step, hold;
    };
    for (const Case c : {Case{368, 0, 1}, Case{368, 3, 1}, Case{368, 4, 0}, Case{368, 5, 0}, Case{0, 0, 0}}) {
        p->SetPlayerAction(cObj::kModeNormal, c.action, c.step, 0);
        EXPECT_EQ(p->OperateHold(), c.hold) << c.action << " step " << c.step;
    }
}

// A walker's words land at the player's next Update, never before: the
// offered target by serial (forgotten with the object; a serial retired
// before the Update gives none), both floor follow rates (the up-turn rate
// and its cap: the frame's surface smoothing eases the stored frame by 0.1
// over the Update's matrix refresh, which alone snaps it), and the camera
// hold for that one player frame: the floor then carries the player without
// the camera, and from the next frame with it.
TEST_F(PlayerDamageTest, TheWalkersQueuedWordsLandAtThePlayersNextUpdate)
{
    Build();
    cObj* walker = ObjManager::Create(et0001::kId, nullptr, -1);
    ASSERT_NE(walker, nullptr);
    ObjCommandQueue::Push(p, kPlayerOfferedTarget, static_cast<std::int32_t>(walker->serial));
    ObjCommandQueue::Push(p, kPlayerFloorFollowRates, PlayerCommandFloat(0.1f));
    ObjCommandQueue::Push(p, kPlayerHoldCameraFollow, 1);
    EXPECT_EQ(p->offeredTarget, nullptr);
    EXPECT_EQ(p->cameraFollowHeld, 0);
    Frame();
    EXPECT_EQ(p->offeredTarget, walker);
    EXPECT_FLOAT_EQ(p->mSurfaceGravity, 0.1f) << "the rate the smoothing used";
    EXPECT_FLOAT_EQ(p->mSurfaceGravityCap, 0.05f) << "the cap back after one frame";
    EXPECT_EQ(p->cameraFollowHeld, 1);

    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    D3DXMATRIX floor;
    D3DXMatrixTranslation(&floor, 1.0f, 0.0f, 0.0f);
    float eye = camera->View().GetEye().x;
    p->TransformPositions(floor);
    EXPECT_FLOAT_EQ(camera->View().GetEye().x, eye) << "held";
    Frame();
    EXPECT_EQ(p->cameraFollowHeld, 0) << "one player frame";
    eye = camera->View().GetEye().x;
    p->TransformPositions(floor);
    EXPECT_FLOAT_EQ(camera->View().GetEye().x, eye + 1.0f);
    EXPECT_FLOAT_EQ(p->mSurfaceGravity, 1.0f) << "off the floor the refresh snaps the frame again";

    p->ForgetObject(walker);
    EXPECT_EQ(p->offeredTarget, nullptr);
    ObjCommandQueue::Push(p, kPlayerOfferedTarget, static_cast<std::int32_t>(walker->serial));
    walker->Retire();
    Frame();
    EXPECT_EQ(p->offeredTarget, nullptr) << "retired before the player's Update";
}

} // namespace
