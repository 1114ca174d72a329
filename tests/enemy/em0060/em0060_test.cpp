// The em0060 on its demo pack: the starts by the variant and flag words,
// the hit intake (the types that leave a hit point, the cues, the shield
// while the player's 0x40000 state is off), the dispatcher's guard and its
// note of the actions only outside callers start, and
// the relocation cycle: the idle's 120-frame wait, the vanish, the glide
// at 8 % a frame with the hits held off, the appearance.

#include "enemy/BaseFrameChecks.h"
#include "enemy/em0060/Em0060World.h"
#include "esp/EspCallEffect.h"

#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using em0060test::At;
using em0060test::cEm0060World;

// The difficulty is not saved here, as these tests leave it alone.
class Em0060Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    static int Hit(em0060& e, cGameObj* attacker, int type, int power)
    {
        cDmgWk& d = e.bodyDamage();
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        // Without an attacker the owner is null, so a hit from nobody can be given too. The second
        // owner is cleared because the record is reused.
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return e.OnHit(d);
    }

    cEm0060World world;
};

TEST_F(Em0060Test, TheVariantAndFlagWordGiveHitPointsAndTheFirstAction)
{
    struct Case {
        std::int32_t variant;
        std::uint32_t flagWord;
        int action, step, hp, dormant;
    };
    // The first five rows vary the variant with an empty flag word, the last three vary the flag
    // word with variant 0. There the flag word wins over the variant: 0 hit points instead of
    // 2000, and a body or half body instead of the appearance.
    const Case cases[] = {
        {0, 0, em0060::kActAppear, 1, 2000, 0},
        {1, 0, em0060::kActTurret, 0, 3000, 0},
        {2, 0, em0060::kActCarried, 0, 3000, 0},
        {3, 0, em0060::kActLaunch, 0, 2000, 0},
        {4, 0, em0060::kActIdle, 1, 2000, 1},
        {0, 0x80000000u, em0060::kActHalf, 0, 0, 0},
        {0, 0x40000002u, em0060::kActHalfDown, 0, 0, 0},
        {0, 0x08000000u, em0060::kActCorpse, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " flag word " << std::hex << c.flagWord);
        em0060* e = world.Enemy(At(0, 0, 0), c.variant, c.flagWord);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->dormant, c.dormant);
        // A body that starts dead has both drops marked as given, so it yields nothing. The step
        // column is compared for these rows alone.
        if (c.hp == 0) {
            EXPECT_EQ(e->itemDropped, 1u);
            EXPECT_EQ(e->currencyDropped, 1u);
            EXPECT_EQ(e->step, c.step);
        }
    }
}

// Event 163 builds the palettes of meshes 0 to 5, never for argument 1.
TEST_F(Em0060Test, EventOneSixtyThreeBuildsThePalettesOfTheFirstSixMeshes)
{
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(e, nullptr);
    // The expected 6 is the number of meshes handled, so a model with fewer would make the next
    // lines meaningless.
    ASSERT_GE(e->GetMeshCount(), 6);
    EXPECT_EQ(e->BuildEventPalettes(0, 163), 6);
    EXPECT_EQ(e->BuildEventPalettes(2, 163), 6);
    // Argument 1 yields nothing even for event 163, and event 162 yields nothing with an argument
    // that works for 163.
    EXPECT_EQ(e->BuildEventPalettes(1, 163), 0);
    EXPECT_EQ(e->BuildEventPalettes(0, 162), 0);
    e->OnEventEnd(0);
}

// A paired move's carry is the frame's move delta after the post-update.
TEST_F(Em0060Test, ACarriedFrameGivesTheMoveDelta)
{
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(e, nullptr);
    // With both positions equal at first, the 0.5 added next is the whole of the frame's move.
    e->previousPosition = e->Position();
    e->Position().x += 0.5f;
    // The paired blend runs before the post-update, the order in which the delta is expected to
    // hold the carry.
    e->UpdatePairedBlend();
    e->PostUpdate();
    EXPECT_NEAR(e->frameMoveDelta.x, 0.5f, 1e-5f);
}

// The hit stop follows the attack type, not the player's action; a
// launching hit (class 16) takes over the player's base frame.
TEST_F(Em0060Test, TheHitStopFollowsTheTypeAndALaunchTakesThePlayersFrame)
{
    cGameObj* player = world.Player(At(0, 0, 0));
    ASSERT_NE(player, nullptr);
    // The player's base frame is tilted, so it differs visibly from the enemy's own and a takeover
    // can be recognised.
    const D3DXMATRIX tilted = enemytest::TiltedIdlePlayer(*player);
    for (const enemytest::cHitStopCase& c : enemytest::kHitStopCases) {
        SCOPED_TRACE(c.type);
        // A fresh enemy for each type, so a frame taken over from the player by one hit cannot
        // show up in the next case.
        em0060* e = world.Enemy(At(0, 0, 3), 4);
        ASSERT_NE(e, nullptr);
        Hit(*e, player, c.type, 10);
        EXPECT_EQ(e->hitStopLength, c.hitStop);
        // One off-diagonal element stands for the whole frame. The comparison is exact because a
        // takeover copies the value, and it must hold for launching types and fail for the rest.
        EXPECT_EQ(e->RotationMatrix()._12 == tilted._12, c.launched);
    }
}

// The orientation turns keep bone 0 where it was.
TEST_F(Em0060Test, TheOrientationTurnsKeepBoneZeroInPlace)
{
    ASSERT_NE(world.Player(At(0, 0, 0)), nullptr);
    for (int routine = 0; routine < 3; ++routine) {
        SCOPED_TRACE(routine);
        em0060* e = world.Enemy(At(0, 0, 3), 4);
        ASSERT_NE(e, nullptr);
        // The helper receives the turn as a callable, so it can note where bone 0 is, run one of
        // the three routines, and compare.
        enemytest::ExpectTurnKeepsBoneZero(*e, [&] {
            if (routine == 0)
                e->SnapUpright();
            else if (routine == 1)
                e->SnapUpToPlayer();
            else
                e->AlignUpToTarget();
        });
    }
}

TEST_F(Em0060Test, SomeAttackTypesLeaveOneHitPointAndOthersKill)
{
    cGameObj* player = world.Player(At(0, 0, 3));
    ASSERT_NE(player, nullptr);
    // Each type strikes with 500 against 10 hit points, enough to kill many times over. Type 5 is
    // the control that does kill; the others stop at 1.
    for (int type : {18, 66, 67, 78, 264, 5}) {
        SCOPED_TRACE(type);
        em0060* e = world.Enemy(At(0, 0, 0), 0);
        ASSERT_NE(e, nullptr);
        e->hp = 10;
        EXPECT_EQ(Hit(*e, player, type, 500), 1);
        EXPECT_EQ(e->hp, type == 5 ? 0 : 1);
        // A light class-4 hit: the knock-down death.
        if (type == 5) {
            EXPECT_EQ(e->action, 34);
        }
    }
}

TEST_F(Em0060Test, TheHitCueTable)
{
    struct Case {
        int type;
        bool slow;
        int cue, table;
    };
    // A cue of -1 means no sound, as for type 277. The slow flag matters for some types: type 11
    // goes from 15 to 18 and type 200 from 16 to 18, in the same table.
    const Case cases[] = {
        {277, false, -1, 0}, {10, false, 14, 7},  {323, false, 15, 7}, {0, false, 19, 0x20060},
        {3, false, 28, 0x20060}, {11, false, 15, 0x20060}, {11, true, 18, 0x20060}, {47, true, 26, 0x20060},
        {200, false, 16, 0x20060}, {200, true, 18, 0x20060}, {408, false, 29, 0x20060},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const em0060::cHitCue got = em0060::HitCue(c.type, c.slow);
        EXPECT_EQ(got.cue, c.cue);
        // Without a cue the table says nothing, so it is not compared.
        if (c.cue >= 0) {
            EXPECT_EQ(got.table, c.table);
        }
    }
}

TEST_F(Em0060Test, TheDamageStagesCrossOnceEach)
{
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(e, nullptr);
    e->hp = 1500;
    e->PlayHpCues(0);
    // 1500 of the 2000 hit points crosses the first stage, which sets the top bit.
    EXPECT_EQ(e->damageStage, 0x80000000u);
    e->hp = 400;
    e->PlayHpCues(0);
    // The fall to 400 crosses two more stages in one call, adding 0x40000000 and 0x20000000 to the
    // bit already there. The bits stay set, which is how a stage crossed once is known.
    EXPECT_EQ(e->damageStage, 0xe0000000u);
}

TEST_F(Em0060Test, TheShieldKeepsHitsOffWhileThePlayersStateIsOff)
{
    // A player with meshes (another em0060), whose 0x40000 state is read
    // from its first mesh.
    em0060* player = world.Enemy(At(0, 0, 3), 0);
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(e, nullptr);
    gPlayer = player;
    e->SetMeshFlag40000(1);
    // This timer also holds hits off, so it is emptied to make sure that the exclusion comes from
    // the shield.
    e->noDamageTimer = 0.0f;
    // The exclusion flag is worked out again in PreUpdate, so a change of either state shows after
    // the next call and not at once.
    e->PreUpdate();
    EXPECT_NE(e->bodyDamage().flags & cDmgWk::kFlagExcluded, 0u);
    EXPECT_EQ(e->CanBeCaught(), 0);
    // The qualified call sets the state on the model itself and passes by em0060's own version,
    // which is the one used for the enemy above.
    player->cModel::SetMeshFlag40000(1);
    e->PreUpdate();
    EXPECT_EQ(e->bodyDamage().flags & cDmgWk::kFlagExcluded, 0u);
    EXPECT_EQ(e->CanBeCaught(), 1);
}

TEST_F(Em0060Test, AnActionOutsideTheTableRunsTheAppearance)
{
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    // One value beyond each end of the action table. SetAction takes them as they are; Dispatch is
    // where they are caught and replaced, so no table entry is read with them.
    for (std::int32_t a : {65, -1}) {
        e->SetAction(0, a, 0, 0);
        e->Dispatch();
        EXPECT_EQ(e->action, em0060::kActAppear);
    }
}

TEST_F(Em0060Test, AnActionOnlyAnOutsideCallerStartsRunsAsWrittenAndIsNotedOnce)
{
    em0060* e = world.Enemy(At(0, 2, 0), 4);
    ASSERT_NE(e, nullptr);
    for (int a : {em0060::kActDownHitB, em0060::kActStagger}) {
        SCOPED_TRACE(a);
        // The notes are a bit set of 32 actions to a word: action 34, for example, would be bit 2
        // of word 1.
        const std::uint32_t bit = 1u << (a % 32);
        // Clear beforehand, so the bit found after Dispatch has to come from this call.
        EXPECT_EQ(e->outsideLogged[a / 32] & bit, 0u);
        e->SetAction(0, a, 0, 0);
        e->Dispatch();
        EXPECT_NE(e->outsideLogged[a / 32] & bit, 0u);
        EXPECT_GE(e->step, 1) << "its own body ran";
    }
    // An action its own routines start is not noted.
    e->SetAction(0, em0060::kActStrikeA, 0, 0);
    e->Dispatch();
    // Word 0 is enough here because this action's number is below 32.
    EXPECT_EQ(e->outsideLogged[0] & (1u << em0060::kActStrikeA), 0u);
}

TEST_F(Em0060Test, TheIdleWaitsItsFirstFramesBeforeItVanishesFromAFarPlayer)
{
    world.Player(At(0, 0, 40));
    em0060* e = world.Enemy(At(0, 0, 0), 0);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActIdle, 0, 0);
    // 100 frames lie inside the idle's wait of 120 and the 30 that follow reach past it, so the
    // vanish is known to come between frames 101 and 130.
    cEm0060World::Frames(*e, 100);
    EXPECT_EQ(e->action, em0060::kActIdle);
    cEm0060World::Frames(*e, 30);
    EXPECT_EQ(e->action, em0060::kActVanish);
}

// The appearance's and the vanish's effects ride the second handle: the
// next motion ends them.
TEST_F(Em0060Test, TheRelocationsEffectsEndWithTheNextMotion)
{
    world.Player(At(2, 0, 2));
    const struct {
        int action, effect;
    } cases[] = {{em0060::kActAppear, 20}, {em0060::kActVanish, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        em0060* e = world.Enemy(At(0, 0, 0), 4);
        ASSERT_NE(e, nullptr);
        // The count is taken before the action starts. Without it, the last effect call could be
        // one left from an earlier case.
        const int calls = EspManager::EffectCallCount();
        e->SetAction(0, c.action, 0, 0);
        world.Step(*e);
        ASSERT_GT(EspManager::EffectCallCount(), calls);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.effect, c.effect);
        EXPECT_EQ(call.handle, &e->motionEffects.effectB);
    }
}

// A player busy with something else close by: the idle backs away, never
// faster than the drift's cap.
TEST_F(Em0060Test, TheIdleBacksAwayFromAnEngagedPlayerAtMostAtTheCap)
{
    class cEngagedPlayer : public cGimmickTestPlayer {
    public:
        // The player names itself as its partner: someone is there, and it is not this enemy, so
        // the player counts as busy elsewhere.
        cGameObj* ActionPartner() const override { return const_cast<cEngagedPlayer*>(this); }
    };
    cEngagedPlayer player;
    player.Position() = player.centre = At(0, 0, 1);
    player.hp = 100;
    gPlayer = &player;
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActIdle, 0, 0);
    float fastest = 0.0f;
    // The loop also ends when the idle gives way to another action, so the speeds gathered belong
    // to the idle's own drift.
    for (int f = 0; f < 60 && e->action == em0060::kActIdle; ++f) {
        world.Step(*e);
        const D3DXVECTOR4& v = e->driftVelocity;
        fastest = std::max(fastest, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
    }
    // The lower bound is needed because an enemy that stood still would satisfy the cap as well.
    // The cap is 0.1, with a little room for rounding.
    EXPECT_GT(fastest, 0.05f) << "it backs away";
    EXPECT_LE(fastest, 0.1001f);
    // The player is a local object, so the global pointer must not outlive it.
    gPlayer = nullptr;
}

TEST_F(Em0060Test, TheGlideCoversEightPercentAFrameUnhittableAndEndsWithinAThird)
{
    world.Player(At(2, 0, 2));
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    // The glide heads for workVec, so it is filled before the action is entered straight at step
    // 2, the moving part.
    e->workVec = At(0, 0, 5);
    e->SetAction(0, em0060::kActGlide, 2, 1);
    world.Step(*e);
    // 8 % of the 5 units is 0.4 in the first frame. Each later frame covers 8 % of what is left,
    // so the glide slows as it arrives.
    EXPECT_NEAR(e->Position().z, 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
    int frames = 1;
    while (e->action == em0060::kActGlide && frames < 200) {
        world.Step(*e);
        // The timer is renewed every frame and not left to run down, so the body cannot be hit
        // however long the glide takes.
        EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
        ++frames;
    }
    EXPECT_EQ(e->action, em0060::kActAppear);
    EXPECT_EQ(e->parameter, 2);
    EXPECT_LT(std::fabs(e->Position().z - 5.0f), 0.3f);
    // The frame after the n moves that leave 5 x 0.92^n below 0.3 ends it.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::log(0.3 / 5.0) / std::log(0.92))) + 1);
}

TEST_F(Em0060Test, TheStrikeWindowsGiveTheirTypesRebuiltEveryFrameAndDoubledWhenTimed)
{
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    const auto strike = [&](int motion, bool timed) {
        e->timedStateActive = timed ? 1 : 0;
        e->timeScale = 1.0f;
        e->PlayMotion(motion, 0.0f, 0, true);
        // Five updates bring the motion inside its strike window; the volumes are built from where
        // the motion stands, so this comes before BuildSeqAttacks.
        for (int i = 0; i < 5; ++i)
            e->motion.Update();
        e->BuildSeqAttacks();
    };
    strike(0x103, false);
    EXPECT_EQ(e->seqAttacks(0).attackType, 334);
    EXPECT_EQ(e->seqAttacks(1).attackType, 335);
    EXPECT_EQ(e->seqAttacks(2).active, 0);
    // Kept now, because the next strike writes over the same slot and its doubled power is
    // measured against this.
    const int plain = e->seqAttacks(0).power;
    EXPECT_FLOAT_EQ(e->seqAttacks(0).attackValue, 120.0f);
    EXPECT_EQ(e->seqAttacks(0).targetFilter, 0) << "the strikes spare the other enemies";
    EXPECT_EQ(e->seqAttacks(1).targetFilter, 0);
    strike(0x106, true);
    EXPECT_EQ(e->seqAttacks(0).attackType, 336);
    // Slot 1 was in use by the motion before. That it is empty now shows that the volumes are
    // rebuilt and nothing is carried over.
    EXPECT_EQ(e->seqAttacks(1).active, 0);
    EXPECT_EQ(e->seqAttacks(0).power, plain * 2);
    // Past the windows' end the volumes are gone at once.
    for (int i = 0; i < 20; ++i)
        e->motion.Update();
    e->BuildSeqAttacks();
    EXPECT_EQ(e->seqAttacks(0).active, 0);
}

TEST_F(Em0060Test, TheHoverRisesOverTheFloorWhateverThePlayersHeight)
{
    // The player is 20 units below the enemy. If the hover aimed at the player's height, the enemy
    // would sink; it has to rise.
    world.Player(At(0, -20, 3));
    em0060* e = world.Enemy(At(0, 0.5f, 0), 4);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    const float y0 = e->Position().y;
    for (int i = 0; i < 5; ++i)
        e->HoverToPlayerHeight(2.5f);
    EXPECT_GT(e->hoverSpeed, 0.0f);
    EXPECT_GT(e->Position().y, y0);
}

TEST_F(Em0060Test, AfterItsWaitTheIdleTurnsAroundOrSetsOffTowardAFarPlayer)
{
    struct Case {
        float playerZ;
        float yaw;
        int action;
    };
    // Yaw 0 faces +z; the player at z 8 is beyond 2.5 + 2 units.
    const Case cases[] = {{8.0f, 0.0f, em0060::kActApproach}, {8.0f, 3.1f, em0060::kActTurnAround},
                          {3.0f, 0.0f, em0060::kActIdle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        world.Player(At(0, 0, c.playerZ));
        em0060* e = world.Enemy(At(0, 0, 0), 0);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0060::kActIdle, 1, 0);
        e->Angles().y = c.yaw;
        // An empty timer stands for a wait that is already over.
        e->workTimer = 0.0f;
        e->timeScale = 1.0f;
        // The relation depends on the yaw just written, so it is refreshed before CheckIdle uses
        // it.
        e->UpdatePlayerRelation();
        e->CheckIdle();
        EXPECT_EQ(e->action, c.action);
    }
}

TEST_F(Em0060Test, RisingNeverLandsAndFallingTakesAThirdOfTheGravity)
{
    em0060* e = world.Enemy(At(0, 0.2f, 0), 4);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->flags.fetch_or(cObj::kFlagBackground);
    e->previousPosition = e->Position();
    // Marked as grounded by hand, so the 0 expected below has to be FollowSurface lifting it off,
    // although the floor is just 0.2 beneath.
    e->groundFlag = 1;
    e->velocity = D3DXVECTOR4(0.0f, 0.05f, 0.0f, 1.0f);
    EXPECT_EQ(e->FollowSurface(), 0);
    EXPECT_EQ(e->groundFlag, 0u);
    EXPECT_FLOAT_EQ(e->velocity.y, 0.05f);

    struct Case {
        float vy;
        int hard;
        float after;
    };
    // With a gravity of 0.01, rising loses all of it: 0.05 becomes 0.04. Falling takes 0.35 of it,
    // so -0.1 becomes -0.1035, and a speed of exactly 0 already counts as falling. Hard mode falls
    // with all of it, to -0.11.
    const Case cases[] = {{0.05f, 0, 0.04f}, {0.0f, 0, -0.0035f}, {-0.1f, 0, -0.1035f}, {-0.1f, 1, -0.11f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vy << " hard " << c.hard);
        e->velocity.y = c.vy;
        e->hardMode = c.hard;
        // Everything the velocity step reads is written again for each row, so no row depends on
        // the one before.
        e->gravity = 0.01f;
        e->gravityOn = 1;
        e->moveHoldTimer = 0.0f;
        e->ApplyVelocity();
        EXPECT_NEAR(e->velocity.y, c.after, 1e-6f);
    }
}

TEST_F(Em0060Test, AFlinchEndsAliveInTheHoverAndAFatalOneGlowsIntoTheDeath)
{
    cGameObj* player = world.Player(At(0, 0, 3));
    ASSERT_NE(player, nullptr);
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActFlinchSide, 0, 0);
    // The frame bound keeps a flinch that never ends from hanging the test; the action check after
    // the loop would then fail.
    for (int i = 0; i < 25 && e->action == em0060::kActFlinchSide; ++i)
        world.Step(*e);
    EXPECT_TRUE(e->action == em0060::kActIdle || e->action == em0060::kActGroundWait) << e->action;
    EXPECT_GT(e->hp, 0);
    EXPECT_EQ(e->defeated, 0);

    // The same flinch again, now with no hit points left: the first frame marks the enemy as
    // defeated and starts the glow, and the death follows within 25 more frames.
    e->hp = 0;
    e->SetAction(0, em0060::kActFlinchSide, 0, 0);
    world.Step(*e);
    EXPECT_EQ(e->defeated, 1);
    EXPECT_EQ(e->glowRising, 1);
    cEm0060World::Frames(*e, 25);
    EXPECT_EQ(e->action, em0060::kActFallDeath);
}

TEST_F(Em0060Test, AfterTheBodySphereHitsItIsAbsentForTenFrames)
{
    em0060* e = world.Enemy(At(0, 0, 0), 4);
    ASSERT_NE(e, nullptr);
    e->SetBodyAttack(1.0f, 100, 334);
    EXPECT_NE(e->attackB().active, 0);
    // A landed blow is faked by raising the volume's hit flag, which the next SetBodyAttack finds.
    e->attackB().hit.store(1);
    e->SetBodyAttack(1.0f, 100, 334);
    EXPECT_FLOAT_EQ(e->attackBPause, 10.0f);
    // The call that starts the pause also takes back the hit, so one blow starts one pause.
    EXPECT_EQ(e->attackB().hit.load(), 0);
}

} // namespace
