// The em0050's hit intake and body on its demo packs: the first volume's
// hit taken (the sweeps skipped while ignored), the kills by category, the
// hits that leave one hit point, the evasion never from behind, the light
// hit's shake, the armour's stages with one cue and one effect a call,
// the look sets switched by key, the stun meter filled by the first
// volume's hits in the active look, and the stun marker above bone 6.

#include "enemy/em0050/Em0050World.h"

#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjFactoryTable.h"
#include "obj/PlayerRecord.h"
#include "obj/StunMarker.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using em0050test::At;
using em0050test::cArmourWorld;

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class Em0050HitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player = world.Player(At(0, 0));
        ASSERT_NE(player, nullptr);
    }
    em0050* Ready(float x, std::uint32_t id = em0050::kId)
    {
        em0050* e = world.Armoured(At(x, 3.0f), 4, 0, id);
        if (e != nullptr)
            e->noDamageTimer = 0.0f;
        return e;
    }
    cArmourWorld world;
    cGameObj* player = nullptr;
};

// The player's spheres at a volume's points, as the hit phase places them,
// then the intake.
TEST_F(Em0050HitsTest, ASweepWhileIgnoredPassesToTheNextVolume)
{
    for (int ignored = 0; ignored < 2; ++ignored) {
        em0050* e = Ready(ignored * 6.0f);
        ASSERT_NE(e, nullptr);
        e->sweepIgnoreTimer = ignored != 0 ? 10.0f : 0.0f;
        const cModelNode* foot = e->GetBone(28);
        ASSERT_NE(foot, nullptr);
        for (int i = 0; i < em0050::kDamageVolumes; ++i)
            e->damageVolume(i).UpdateWorld();
        // The sweep at the head volume's far end, before the face, where no
        // other volume reaches.
        cAtHit sweep, blow;
        sweep.SetTypePower(266, 700, 0.0f);
        sweep.SetSphere(1, &player->hitOwner, e->damageVolume(0).worldB, 0.05f);
        sweep.UpdateWorld();
        blow.SetTypePower(11, 100, 0.0f);
        blow.SetSphere(1, &player->hitOwner, D3DXVECTOR4(foot->world._41, foot->world._42, foot->world._43, 1.0f), 0.05f);
        blow.UpdateWorld();
        e->PreUpdate();
        sweep.Reset();
        blow.Reset();
        EXPECT_EQ(e->damageSinceEvade, ignored != 0 ? 100 : 700)
            << (ignored != 0 ? "the leg's blow, the sweep skipped" : "the head's sweep first");
    }
}

TEST_F(Em0050HitsTest, AKillingHitByCategory)
{
    struct Case {
        int type, action, parameter;
        std::uint32_t wordC;
        int controlGroup;
    };
    // Category 1 (68): SplitInTwo(1), bit 28, mesh 20; category 2 (56):
    // SplitInTwo(0), bit 30, mesh 22; category 0 (11): action 35.
    const Case cases[] = {{68, em0050::kActHalf, 3, 0x10000000u, 5},
                          {56, em0050::kActHalf, 1, 0x40000000u, 3},
                          {11, em0050::kActFlinch, 0, 0u, 1}};
    float x = 0.0f;
    for (const Case& c : cases) {
        em0050* e = Ready(x);
        x += 5.0f;
        ASSERT_NE(e, nullptr);
        e->OnHit(cArmourWorld::PutHit(*e, 0, player, c.type, 20000));
        EXPECT_EQ(e->hp, 0) << c.type;
        EXPECT_TRUE(e->IsActionStepParam(0, c.action, 0, c.parameter)) << c.type << " " << e->action;
        EXPECT_EQ(e->spawnWordC & 0xf0000000u, c.wordC) << c.type;
        EXPECT_EQ(e->breakBits, 0xfe000000u) << "all seven stages at 0";
        e->PostUpdate();
        EXPECT_EQ(e->meshCtrl(0).GetCurrent(), c.controlGroup) << c.type;
    }
}

TEST_F(Em0050HitsTest, HitsThatNeverKillLeaveOneHitPoint)
{
    for (int type : {18, 66, 67, 78, 264}) {
        em0050* e = Ready(static_cast<float>(type % 9));
        ASSERT_NE(e, nullptr);
        e->OnHit(cArmourWorld::PutHit(*e, 0, player, type, 20000));
        EXPECT_EQ(e->hp, 1) << type;
        EXPECT_NE(e->action, em0050::kActDeath) << type;
    }
}

TEST_F(Em0050HitsTest, ALightHitOnlyShakesTheBodyAndCancelsTheHitStop)
{
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    e->OnHit(cArmourWorld::PutHit(*e, 0, player, 0, 10));
    EXPECT_FLOAT_EQ(e->shakeTimer, 10.0f);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 0.0f);
    EXPECT_TRUE(e->IsAction(0, em0050::kActIdle)) << "no reaction action";
    // During the status effect a surviving hit holds it (44).
    e->statusActive = 1;
    e->OnHit(cArmourWorld::PutHit(*e, 0, player, 11, 10));
    EXPECT_TRUE(e->IsAction(0, em0050::kActStatusHit));
}

// The stun meter fills from the first volume's hits while the look is
// active: twenty hits of type 11 (5 each, the threshold 100) stun it for
// 360 frames, logged once; in the calm look or on another volume the hits
// add nothing.
TEST_F(Em0050HitsTest, TheFirstVolumesHitsInTheActiveLookStunIt)
{
    gGameProgress.difficulty = 2;
    struct Case {
        int volume, look;
        bool stuns;
    };
    const Case cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        em0050* e = Ready(x);
        x += 5.0f;
        ASSERT_NE(e, nullptr);
        e->stunMeter = 0.0f;
        e->stunTimer = 0.0f;
        // The frame's threshold outside the charge's loop.
        e->stunThreshold = 100.0f;
        Hw::cDebugCapture log;
        int hits = 0;
        for (; hits < 40 && e->stunTimer <= 0.0f; ++hits) {
            e->activeLook = c.look;
            e->OnHit(cArmourWorld::PutHit(*e, c.volume, player, 11, 10));
        }
        for (int more = 0; more < 5; ++more) {
            e->activeLook = c.look;
            e->OnHit(cArmourWorld::PutHit(*e, c.volume, player, 11, 10));
        }
        const std::string where = "volume " + std::to_string(c.volume) + ", look " + std::to_string(c.look);
        if (c.stuns) {
            EXPECT_EQ(hits, 20) << where;
            EXPECT_GT(e->stunTimer, 350.0f) << where;
        } else {
            EXPECT_EQ(hits, 40) << where;
            EXPECT_FLOAT_EQ(e->stunTimer, 0.0f) << where;
            EXPECT_FLOAT_EQ(e->stunMeter, 0.0f) << where;
        }
        EXPECT_EQ(Count(log.Text(), "stunned by the hits"), c.stuns ? 1 : 0) << where << ": " << log.Text();
    }
}

TEST_F(Em0050HitsTest, AHitFromBehindIsNeverEvaded)
{
    gGameProgress.difficulty = 4;
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    int frontEvasions = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        for (int side = 0; side < 2; ++side) {
            gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
            e->SetAction(0, em0050::kActIdle, 0, 0);
            e->damageSinceEvade = 100;
            e->playerDistSq = 4.0f;
            e->groundFlag = 1;
            // Along +z it comes from behind (the enemy faces +z).
            const D3DXVECTOR4 along(0.0f, 0.0f, side == 0 ? 1.0f : -1.0f, 0.0f);
            const int evaded = e->TryEvadeOnHit(cArmourWorld::PutHit(*e, 0, player, 11, 10, along));
            if (side == 0)
                EXPECT_EQ(evaded, 0) << "seed " << seed;
            else
                frontEvasions += evaded;
        }
    }
    EXPECT_GT(frontEvasions, 50) << "half the draws at difficulty 4";
    EXPECT_FLOAT_EQ(em0050::EvadeChance(1, 11), 0.1f);
    EXPECT_FLOAT_EQ(em0050::EvadeChance(2, 113), 0.5f);
    EXPECT_FLOAT_EQ(em0050::EvadeChance(7, 11), 0.25f);
    EXPECT_FALSE(em0050::IsEvadableType(65));
    EXPECT_TRUE(em0050::IsEvadableType(219));
    gGameProgress.difficulty = 2;
}

TEST_F(Em0050HitsTest, TheArmourBreaksInStagesWithOneCueAndOneEffectACall)
{
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    e->armourPattern = 2;
    {
        Hw::cDebugCapture log;
        e->hp = 6800;
        e->UpdateArmourBreak(0);
        EXPECT_EQ(e->breakBits, (1u << 28) | (1u << 27) | (1u << 26)) << "0.9, 0.7 and 0.8 reached, 0.6 not";
        EXPECT_EQ(Count(log.Text(), "[em0050] armour bit"), 3) << log.Text();
        EXPECT_EQ(Count(log.Text(), "cue 26"), 1) << "one cue for the three";
        EXPECT_EQ(Count(log.Text(), "cue -1"), 2);
        e->UpdateArmourBreak(0);
        EXPECT_EQ(Count(log.Text(), "[em0050] armour bit"), 3) << "a bit breaks once";
    }
    em0050* full = Ready(5.0f);
    ASSERT_NE(full, nullptr);
    Hw::cDebugCapture log;
    full->hp = 0;
    full->UpdateArmourBreak(0);
    EXPECT_EQ(full->breakBits, 0xfe000000u);
    EXPECT_EQ(Count(log.Text(), "[em0050] armour bit 31 cue 27"), 1) << log.Text();
    EXPECT_EQ(Count(log.Text(), "cue -1"), 6);
    struct Case {
        int index, pattern;
        float threshold;
    };
    const Case cases[] = {{0, 0, 0.3f}, {1, 0, 0.4f}, {2, 3, 0.5f}, {3, 1, 0.8f}, {4, 1, 0.9f},
                          {5, 3, 0.7f}, {6, 3, 0.8f}, {3, 4, 0.9f}, {6, 4, 0.6f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(em0050::BreakThreshold(c.index, c.pattern), c.threshold) << c.index << " " << c.pattern;
}

TEST_F(Em0050HitsTest, TheLookSetsSwitchByKeyWithTheActiveLook)
{
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    e->activeLook = 1;
    e->UpdateAuraFx();
    EXPECT_EQ(e->auraFxActive, 1);
    e->activeLook = 0;
    e->UpdateAuraFx();
    EXPECT_EQ(e->auraFxActive, 0);
    EXPECT_EQ(e->auraFxIdle, 1);
    e->breakBits |= 1u << 29;
    e->UpdateAuraFx();
    EXPECT_EQ(e->auraFxIdle, 0) << "bit 29 ends the aura";
    e->UpdateBrokenFx();
    EXPECT_EQ(e->brokenFxIdle, 1);
    e->activeLook = 1;
    e->UpdateBrokenFx();
    EXPECT_EQ(e->brokenFxIdle, 0);
    EXPECT_EQ(e->brokenFxActive, 1);
    e->hp = 0;
    e->UpdateBrokenFx();
    EXPECT_EQ(e->brokenFxActive, 0);
}

// A flinch at 0 hit points dies on frame 15 at time scale 1 (the timer's
// rule), and earlier by the 15 frames of grace at a lower one.
TEST_F(Em0050HitsTest, AFlinchAtZeroHitPointsDiesOnFrame15)
{
    for (float scale : {1.0f, 0.5f}) {
        em0050* e = Ready(scale * 8.0f);
        ASSERT_NE(e, nullptr);
        e->hp = 0;
        e->SetAction(0, em0050::kActFlinch, 0, 0);
        int frames = 0;
        for (; frames < 40 && e->action == em0050::kActFlinch; ++frames) {
            e->timeScale = scale;
            e->RunAction();
        }
        EXPECT_EQ(e->action, em0050::kActDeath) << scale;
        EXPECT_EQ(frames, 15) << scale;
    }
}

TEST_F(Em0050HitsTest, TheFlinchsRollSendsAPlayerWithin5ToTheQuickDash)
{
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    int dashes = 0, rolls = 0;
    for (int seed = 1; seed <= 400; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        e->SetAction(0, em0050::kActFlinchLight, 0, 0);
        e->stunTimer = 0.0f;
        e->playerDistSq = 9.0f;
        for (int f = 0; f < 15 && e->action == em0050::kActFlinchLight; ++f) {
            e->timeScale = 1.0f;
            e->RunAction();
        }
        ++rolls;
        dashes += e->action == em0050::kActStep ? 1 : 0;
    }
    // 26 of the 101 draws pass.
    EXPECT_NEAR(static_cast<double>(dashes) / rolls, 26.0 / 101.0, 0.07);
    e->SetAction(0, em0050::kActFlinchLight, 0, 0);
    e->stunTimer = 50.0f;
    for (int f = 0; f < 15; ++f)
        e->RunAction();
    EXPECT_EQ(e->action, em0050::kActStun);
}

// Frame 15 of each flinch: the heavy one's stun test passes at 0, the
// guarded one only dies, the light one rolls.
TEST_F(Em0050HitsTest, TheFlinchTimersOnTheir15thFrame)
{
    const struct {
        int action, hp;
        float stun, distSq;
        int after;
    } cases[] = {{em0050::kActHeavyFlinch, 500, 0.0f, 9.0f, em0050::kActStun},
                 {em0050::kActFlinchLight, 500, 0.0f, 400.0f, em0050::kActFlinchLight},
                 {em0050::kActGuarded, 500, 50.0f, 9.0f, em0050::kActGuarded},
                 {em0050::kActGuarded, 0, 0.0f, 9.0f, em0050::kActDeath}};
    for (const auto& c : cases) {
        em0050* e = Ready(0.0f);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        e->SetAction(0, c.action, 0, 0);
        for (int f = 0; f < 15; ++f) {
            e->stunTimer = c.stun;
            e->playerDistSq = c.distSq;
            e->timeScale = 1.0f;
            e->RunAction();
        }
        EXPECT_EQ(e->action, c.after) << c.action << " " << c.hp;
    }
}

TEST_F(Em0050HitsTest, AHoldAfterTheStatusEndedLeavesToTheFlinchAtOnce)
{
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    e->statusActive = 1;
    e->SetAction(0, em0050::kActStatusHit, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->action, em0050::kActStatusHit);
    EXPECT_EQ(e->offerPrompt, 1);
    e->statusActive = 0;
    e->RunAction();
    EXPECT_EQ(e->action, em0050::kActFlinch);
    e->SetAction(0, em0050::kActSpecialReaction, 0, 0);
    e->hp = 0;
    e->RunAction();
    EXPECT_EQ(e->action, em0050::kActDeath);
}

// A flight that never lands ends after 360 frames of its time scale; with
// the time scale at 0 it is kept, not killed.
TEST_F(Em0050HitsTest, AFlightThatNeverLandsEndsAt360FramesOfItsTimeScale)
{
    for (float scale : {1.0f, 0.0f}) {
        em0050* e = Ready(scale * 8.0f);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0050::kActBlownAway, 2, 0);
        e->groundFlag = 0;
        int frames = 0;
        for (; frames < 400 && e->action == em0050::kActBlownAway; ++frames) {
            e->timeScale = scale;
            e->groundFlag = 0;
            e->RunAction();
        }
        if (scale > 0.0f) {
            EXPECT_EQ(e->action, em0050::kActDeath);
            EXPECT_EQ(frames, 361) << "the set-up frame and 360 of flight";
            EXPECT_EQ(e->hp, 0);
        } else {
            EXPECT_EQ(e->action, em0050::kActBlownAway) << "frozen: kept";
            EXPECT_GT(e->hp, 0);
        }
    }
}

// The get-up entered from the hazard fall at 0 hit points has its own 15
// frames of grace: the enemy reaches its death.
TEST_F(Em0050HitsTest, AGetUpAtZeroHitPointsFromTheHazardFallReachesDeath)
{
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0050::kActHazard, 1, 0);
    e->workFlag = 1 << 30;
    e->workTimer = 20000.0f;
    e->groundFlag = 1;
    e->timeScale = 1.0f;
    e->RunAction();
    ASSERT_TRUE(e->IsActionStep(0, em0050::kActBlownAway, 5)) << e->action << " " << e->step;
    EXPECT_EQ(e->hp, 0);
    int frames = 1;
    for (; frames < 40 && e->action == em0050::kActBlownAway; ++frames) {
        e->timeScale = 1.0f;
        e->RunAction();
    }
    EXPECT_EQ(e->action, em0050::kActDeath);
    EXPECT_LE(frames, 16);
}

// The marker as an object that needs no files, made through the factory's
// extra row.
class cFixtureMarker : public cGameObj {
public:
    int Init() override { return 1; }
};

cObj* CreateMarker(cObjHeap& heap)
{
    return ObjNew<cFixtureMarker>(heap.GetHeap());
}

TEST_F(Em0050HitsTest, TheStunMarkerStandsOneAboveBone6AndGoesWithTheStun)
{
    ObjFactoryRow row{StunMarker::kMarkerId, CreateMarker, 9};
    ObjFactorySetExtraRows(&row, 1);
    em0050* e = Ready(0.0f);
    ASSERT_NE(e, nullptr);
    e->stunTimer = 100.0f;
    e->UpdateStunEffect();
    cObj* marker = e->stunEffect.Get();
    ASSERT_NE(marker, nullptr);
    const cModelNode* head = e->GetBone(6);
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(marker->Position().y, head->world._42 + 1.0f, 1e-4f);
    EXPECT_NEAR(marker->Position().z, head->world._43, 1e-4f);
    e->stunTimer = 0.0f;
    e->UpdateStunEffect();
    EXPECT_EQ(e->stunEffect.Get(), nullptr) << "removed on the first frame without a stun";
    EXPECT_TRUE(marker->IsRetired());
    ObjFactorySetExtraRows(nullptr, 0);
}

// A melee hit counts on the player's share tally, a shot does not.
TEST_F(Em0050HitsTest, AMeleeHitCountsOnThePlayersTally)
{
    struct cCase {
        int type;
        float tally;
    };
    float x = 0.0f;
    for (const cCase& c : {cCase{12, 1.0f}, cCase{5, 0.0f}}) {
        SCOPED_TRACE(c.type);
        gPlayerRecord.Reset();
        em0050* e = Ready(x);
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        e->OnHit(cArmourWorld::PutHit(*e, 0, player, c.type, 10));
        EXPECT_FLOAT_EQ(gPlayerRecord.shareTotal.load(), c.tally);
    }
    gPlayerRecord.Reset();
}

} // namespace
