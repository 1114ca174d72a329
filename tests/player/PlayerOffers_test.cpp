// The offers: the distance and facing bounds, the rules and gates, the
// priority and prompt choices, the shared interaction test, and the
// callbacks resolving the offering object's handle.

#include "player/PlayerOffers.h"

#include "PartnerDouble.h"
#include "FixturePlayerTest.h"

#include "hw/app/GameFlags.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwAngle.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "player/PlayerInputHooks.h"
#include "obj/SlowMotionManager.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using player_test::cPartnerDouble;

struct PlayerOffersTest : player_test::cFixturePlayerTest {
    cInputGameHooks savedHooks;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        if (HasFatalFailure())
            return;
        savedHooks = InputHooks();
        cInputGameHooks hooks = savedHooks;
        PlayerFillInputHooks(hooks);
        SetInputGameHooks(hooks);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->UpdatePlayerMatrices();
        p->groundFlag = 1;
        gPlayer = p;
        gActionPromptManager.Clear();
    }
    void TearDown() override
    {
        gActionPromptManager.Clear();
        SetInputGameHooks(savedHooks);
        SlowMotionManager::primaryRunning = 0;
    }
    const ActionPromptManager::cSlot& Slot() const { return gActionPromptManager.slots[0]; }
    bool Offered()
    {
        const bool offered = Slot().conditionKind != 0;
        gActionPromptManager.Clear();
        return offered;
    }
};

constexpr float kDegree = 0.017453292f;

TEST_F(PlayerOffersTest, Offer322ReachesFourUnitsAndNinetyDegrees)
{
    struct Case {
        float distance, degrees;
        bool offered;
    } cases[] = {{4.0f, 90.0f, true}, {4.01f, 90.0f, false}, {4.0f, 91.0f, false}, {2.0f, 0.0f, true},
                 {3.0f, -90.0f, true}};
    for (const Case& c : cases) {
        const float a = c.degrees == 90.0f ? 1.5707964f : c.degrees * kDegree;
        cPartnerDouble* e = cPartnerDouble::Place(
            0x20000, {c.distance * std::sin(a), 0.0f, c.distance * std::cos(a), 1.0f});
        OfferAction322(e, nullptr);
        const ActionPromptManager::cSlot s = Slot();
        EXPECT_EQ(Offered(), c.offered) << c.distance << " " << c.degrees;
        if (c.offered) {
            EXPECT_EQ(s.conditionKind, 1);
            EXPECT_EQ(s.promptKind, 3);
            EXPECT_EQ(s.priority, 4);
            EXPECT_EQ(s.user, OfferHandle(e));
        }
        e->Retire();
    }
}

// A neutral check in an arena challenge with the partner rule offers the
// partner call (prompt 119) while no partner is out; the challenge's end
// dismisses one still out.
TEST_F(PlayerOffersTest, TheArenaPartnerRuleOffersThePartnerCall)
{
    cGameObj* partner = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(partner, nullptr);
    struct Case {
        int active, rule4;
        bool partnerOut;
        bool offered;
    } cases[] = {{1, 1, false, true}, {1, 0, false, false}, {0, 1, false, false}, {1, 1, true, false}};
    for (const Case& c : cases) {
        p->SetPlayerAction(cObj::kModeNormal, 0, 0, 0);
        p->challenge.mChallengeActive = c.active;
        p->challenge.mChallengeRule4 = c.rule4;
        p->switchCharacter = c.partnerOut ? partner : nullptr;
        EXPECT_EQ(p->CheckCommonTransitions(1), 0);
        const ActionPromptManager::cSlot s = Slot();
        EXPECT_EQ(Offered(), c.offered) << c.active << c.rule4 << c.partnerOut;
        if (c.offered) {
            EXPECT_EQ(s.conditionKind, 1);
            EXPECT_EQ(s.promptKind, 119);
        }
    }
    p->switchCharacter = partner;
    p->EndChallenge();
    EXPECT_EQ(p->switchCharacter, nullptr);
    EXPECT_EQ(p->challenge.mChallengeActive, 0);
    EXPECT_EQ(p->challenge.mChallengeRule4, 0);
    partner->Destroy(true);
}

// The scripted knock-off keeps its point, direction and variant for the
// answer and offers prompt 125; nothing is pending until it is taken.
TEST_F(PlayerOffersTest, KnockOffOfferKeepsItsPointForTheAnswer)
{
    const D3DXVECTOR4 point(1.0f, 2.0f, 3.0f, 1.0f), dir(0.0f, 0.0f, 1.0f, 0.0f);
    p->mKnockOffPending = 1;
    p->OfferKnockOff(point, dir, 1);
    EXPECT_EQ(p->mKnockOffPending, 0);
    EXPECT_EQ(p->mBounceTarget, point);
    EXPECT_EQ(p->mStoredDir, dir);
    EXPECT_EQ(p->mKnockOffAlt, 1);
    const ActionPromptManager::cSlot s = Slot();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(s.conditionKind, 14);
    EXPECT_EQ(s.promptKind, 125);
    EXPECT_EQ(s.priority, 16);
}

TEST_F(PlayerOffersTest, GatesAndRulesRefuseTheOffer)
{
    cPartnerDouble* e = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
    struct Case {
        const char* what;
        std::function<void()> set, clear;
    } cases[] = {
        {"forced action", [&] { p->mForcedAction = 1; }, [&] { p->mForcedAction = 0; }},
        {"hurt", [&] { p->frame.mHurtFlag = 1; }, [&] { p->frame.mHurtFlag = 0; }},
        {"double damage", [&] { p->mDoubleDamageFlag = 1; }, [&] { p->mDoubleDamageFlag = 0; }},
        {"form 4", [&] { p->mFormRequest = 4; }, [&] { p->mFormRequest = 0; }},
        {"event mode", [&] { p->mode = cObj::kModeEvent; }, [&] { p->mode = cObj::kModeNormal; }},
        {"script control", [] { GameFlags::SetBits(2, 0x80000000u); }, [] { GameFlags::ClearBits(2, 0x80000000u); }},
        {"interaction block", [] { GameFlags::SetBits(6, 0x4000000u); }, [] { GameFlags::ClearBits(6, 0x4000000u); }},
    };
    for (const Case& c : cases) {
        OfferAction322(e, nullptr);
        EXPECT_TRUE(Offered()) << c.what;
        c.set();
        OfferAction322(e, nullptr);
        EXPECT_FALSE(Offered()) << c.what;
        c.clear();
    }
}

// A beaten enemy's release prompt ends its stun under a 60-frame hit stop
// and raises the scene's bit 24; its signal prompt raises the enemy's
// promptAccepted and leaves the stun. Both are prompt 19 within 30 units.
TEST_F(PlayerOffersTest, TheReleaseAndSignalPromptsOfABeatenEnemy)
{
    cPartnerDouble* e = cPartnerDouble::Place(0x20070, {0.0f, 0.0f, 20.0f, 1.0f});
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release);
        GameFlags::ClearBits(18, 0x1000000u);
        e->stunTimer = 100.0f;
        e->noDamageTimer = 0.0f;
        e->promptAccepted = 0;
        const auto offer = release ? &OfferPlayerReleasePrompt : &OfferPlayerSignalPrompt;
        e->Position() = D3DXVECTOR4(0.0f, 0.0f, 31.0f, 1.0f);
        e->UpdateMatrices();
        offer(e);
        EXPECT_FALSE(Offered()) << "beyond 30";
        e->Position() = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
        e->UpdateMatrices();
        offer(e);
        const ActionPromptManager::cSlot s = Slot();
        ASSERT_TRUE(Offered());
        EXPECT_EQ(s.promptKind, 19);
        s.callback(s.user);
        EXPECT_EQ(e->stunTimer, release ? 0.0f : 100.0f);
        EXPECT_EQ(e->noDamageTimer, release ? 60.0f : 0.0f);
        EXPECT_EQ(GameFlags::Test(18, 0x1000000u), release);
        EXPECT_EQ(e->promptAccepted, release ? 0 : 1);
    }
    GameFlags::ClearBits(18, 0x1000000u);
}

// The forced word and the grip last while a hold raises them each frame and
// are gone the frame after: once the hold has let go, the pull (which wants
// no forced action) is offered again and the soldier can pin the player
// again.
TEST_F(PlayerOffersTest, ThePullIsOfferedAgainTheFrameAfterAForcedHoldEnds)
{
    cPartnerDouble* holder = cPartnerDouble::Place(0x20010, {0.0f, 0.0f, -1.0f, 1.0f});
    cPartnerDouble* e = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
    auto pullOffered = [&] {
        gActionPromptManager.Clear();
        OfferAction322(e, nullptr);
        return Slot().conditionKind == 1 && Slot().promptKind == 3;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        p->noDamageTimer = 0.0f;
        ASSERT_EQ(p->StartHeldByEm0000(holder), 1);
        EXPECT_FALSE(pullOffered()) << "entered";
        for (int f = 0; f < 3; ++f) {
            world.Frame();
            ASSERT_EQ(p->action, 424);
            EXPECT_EQ(p->mForcedAction, 1) << f;
            EXPECT_EQ(p->mGripped, 1) << f;
            EXPECT_FALSE(pullOffered()) << "held, frame " << f;
        }
        p->SetAction(cObj::kModeNormal, 0, 0, 0);
        world.Frame();
        EXPECT_EQ(p->mForcedAction, 0) << "action " << p->action << " stopped " << GameFlags::Test(6, 0x40000000u);
        EXPECT_EQ(p->mGripped, 0);
        EXPECT_TRUE(pullOffered()) << "let go";
    }
    gActionPromptManager.Clear();
    holder->Retire();
    e->Retire();
}

TEST_F(PlayerOffersTest, Rule6WaitsForSlowMotion)
{
    cPartnerDouble* e = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
    p->challenge.mChallengeRule6 = 1;
    OfferAction295(e);
    EXPECT_FALSE(Offered());
    SlowMotionManager::primaryRunning = 1;
    OfferAction295(e);
    EXPECT_TRUE(Offered());
    p->challenge.mChallengeRule5 = 1;
    OfferAction295(e);
    EXPECT_FALSE(Offered());
    p->challenge.mChallengeRule5 = p->challenge.mChallengeRule6 = 0;
}

// The offers an enemy asks for by the action they start, through the player
// view: the finisher 301 (prompt 16 of kind 2) and the weapon strike 285 on
// the piece the enemy holds out (prompt 86); none without the piece or for
// an action that has no offer.
TEST_F(PlayerOffersTest, TheEnemysOffersByActionReachThePrompts)
{
    cPartnerDouble* e = cPartnerDouble::Place(0x20040, {0.0f, 0.0f, 2.0f, 1.0f});
    cPartnerDouble* piece = cPartnerDouble::Place(0x30126, {0.0f, 0.0f, 1.0f, 1.0f});
    const struct {
        int action;
        cGameObj* piece;
        int prompt;
    } cases[] = {{301, nullptr, 16}, {285, piece, 86}, {285, nullptr, 0}, {286, piece, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        p->OfferEnemyAction(c.action, e, c.piece);
        const ActionPromptManager::cSlot s = Slot();
        EXPECT_EQ(Offered(), c.prompt != 0);
        if (c.prompt != 0) {
            EXPECT_EQ(s.conditionKind, 2);
            EXPECT_EQ(s.promptKind, c.prompt);
            EXPECT_EQ(s.user, OfferHandle(e));
        }
    }
    piece->Retire();
    e->Retire();
}

TEST_F(PlayerOffersTest, TheFinisherPriorityFollowsTheEnemysScale)
{
    const float cases[][2] = {{1.0f, 9.0f}, {1.3f, 9.0f}, {0.8f, 8.0f}};
    for (const auto& c : cases) {
        cPartnerDouble* e = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
        e->Scale().y = c[0];
        OfferAction295(e);
        EXPECT_EQ(Slot().priority, static_cast<int>(c[1])) << c[0];
        EXPECT_EQ(Slot().promptKind, 9);
        gActionPromptManager.Clear();
        e->Retire();
    }
}

TEST_F(PlayerOffersTest, TheWeaponPickupPromptDependsOnTheSpecialWeapon)
{
    p->frame.mInteractWindow = 1;
    p->frame.moves.mNeutralMove = 1;
    cPartnerDouble* special = cPartnerDouble::Place(0x30128, {0.0f, 0.0f, 2.0f, 1.0f});
    cPartnerDouble* other = cPartnerDouble::Place(0x30100, {0.0f, 0.0f, 2.0f, 1.0f});
    OfferAction245(special, nullptr);
    EXPECT_EQ(Slot().promptKind, 82);
    gActionPromptManager.Clear();
    OfferAction245(other, nullptr);
    EXPECT_EQ(Slot().promptKind, 81);
    gActionPromptManager.Clear();
    p->mPartner = special;
    OfferAction245(other, nullptr);
    EXPECT_FALSE(Offered());
    OfferAction245(special, nullptr);
    EXPECT_TRUE(Offered());
    p->mPartner = nullptr;
}

// The arena's pick-up delay: no pick-up is offered while it runs; it
// counts down with the player's timers.
TEST_F(PlayerOffersTest, NoPickupIsOfferedWhileThePickupDelayRuns)
{
    p->frame.mInteractWindow = 1;
    p->frame.moves.mNeutralMove = 1;
    cPartnerDouble* weapon = cPartnerDouble::Place(0x30100, {0.0f, 0.0f, 2.0f, 1.0f});
    p->timeScale = 1.0f;
    p->SetPickupDelay(2.0f);
    for (int frame = 0; frame < 2; ++frame) {
        OfferAction245(weapon, nullptr);
        EXPECT_FALSE(Offered()) << frame;
        p->StepTimers();
    }
    EXPECT_EQ(p->pickupDelay, 0.0f);
    OfferAction245(weapon, nullptr);
    EXPECT_TRUE(Offered());
    gActionPromptManager.Clear();
}

// A lying enemy weapon in reach offers the pick-up, whose acceptance starts
// 245 with the weapon pending.
TEST_F(PlayerOffersTest, ALyingEnemyWeaponOffersThePickUp)
{
    p->frame.mInteractWindow = 1;
    p->frame.moves.mNeutralMove = 1;
    auto* weapon = ObjNew<cEnemyWeapon>(ObjManager::Heap().GetHeap());
    ASSERT_NE(weapon, nullptr);
    weapon->objId = 0x30101;
    weapon->SetAction(0, cEnemyWeapon::kDropped, 0, 0);
    weapon->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    weapon->buildContext = &ObjManager::BuildContext();
    weapon->UpdateMatrices();
    {
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(weapon, false);
    }
    p->OfferWeaponPickup(weapon);
    const ActionPromptManager::cSlot s = Slot();
    EXPECT_EQ(s.promptKind, 81);
    ASSERT_NE(s.callback, nullptr);
    gActionPromptManager.Clear();
    s.callback(s.user);
    EXPECT_EQ(p->action, 245);
    EXPECT_EQ(p->pendingHeldObject, weapon);
    p->pendingHeldObject = nullptr;
    p->SetAction(0, 0, 0, 0);
    weapon->Retire();
}

// The actions that raise mark B (idle, walk, run) open the interaction
// window of their frame: with no test setting it, a frame of idle lets a
// kind-2 interaction start, a frame of falling does not.
TEST_F(PlayerOffersTest, AMarkBFrameOpensTheInteractionWindow)
{
    struct Case {
        int action;
        int window;
    } cases[] = {{pl0000::kActionIdle, 1}, {pl0000::kActionFall, 0}};
    for (const Case& c : cases) {
        p->SetAction(pl0000::kModeNormal, c.action, 0, 0);
        p->groundFlag = 1;
        p->PreUpdate();
        p->Update();
        EXPECT_EQ(p->frame.mInteractWindow, c.window) << "action " << c.action;
        EXPECT_EQ(p->frame.mInteractWindow, p->frame.moves.mFlagMarkB) << "action " << c.action;
        if (p->IsAction(pl0000::kModeNormal, pl0000::kActionIdle)) {
            EXPECT_EQ(p->CanStartInteraction(2), 1);
        }
        p->PostUpdate();
    }
    p->SetAction(0, 0, 0, 0);
}

TEST_F(PlayerOffersTest, CanStartInteractionByKind)
{
    cPartnerDouble* held = cPartnerDouble::Place(0x30100, {0.0f, 0.0f, 2.0f, 1.0f});
    struct Case {
        int kind;
        bool lockAndPartner, grounded, window;
        int expected;
    } cases[] = {
        {7, true, true, true, 0},  {7, false, true, true, 1},  {2, false, false, true, 0},
        {2, false, true, true, 1}, {3, false, true, false, 0}, {4, false, false, true, 1},
        {4, true, true, true, 0},  {1, true, true, true, 1},   {6, false, false, false, 1},
    };
    for (const Case& c : cases) {
        p->mLockOnHeld = c.lockAndPartner ? 1 : 0;
        p->mPartner = c.lockAndPartner ? held : nullptr;
        p->groundFlag = c.grounded ? 1 : 0;
        p->frame.mInteractWindow = p->frame.moves.mNeutralMove = c.window ? 1 : 0;
        EXPECT_EQ(p->CanStartInteraction(c.kind), c.expected) << c.kind << c.lockAndPartner << c.grounded;
    }
    p->mLockOnHeld = 0;
    p->mPartner = nullptr;
    p->frame.mActionBusy = 1;
    EXPECT_EQ(p->CanStartInteraction(1), 0);
    // A linked action's frame takes no prompt either.
    p->frame.mActionBusy = 0;
    EXPECT_EQ(p->CanStartInteraction(1), 1);
    p->frame.forcedActionFrame = 1;
    EXPECT_EQ(p->CanStartInteraction(1), 0);
}

TEST_F(PlayerOffersTest, TheCallbackCallsTheEntryPointOnlyForALivingObject)
{
    cPartnerDouble* e = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
    OfferAction322(e, nullptr);
    const ActionPromptManager::cSlot s = Slot();
    ASSERT_NE(s.callback, nullptr);
    gActionPromptManager.Clear();
    e->state.fetch_or(cObj::kStateRetired);
    s.callback(s.user);
    EXPECT_NE(p->action, 322);
    EXPECT_EQ(p->linkPartner, nullptr);
    e->state.fetch_and(~cObj::kStateRetired);
    s.callback(s.user + 1000);
    EXPECT_NE(p->action, 322);
    s.callback(s.user);
    EXPECT_EQ(p->action, 322);
    EXPECT_EQ(p->linkPartner, e);
}

// The room's lift offer is the draw to the object: its prompt (89) takes
// the player into 371 with the object as the draw partner.
TEST_F(PlayerOffersTest, TheLiftOfferTakesThePlayerToTheObject)
{
    cPartnerDouble* crate = cPartnerDouble::Place(0x50112, {0.0f, 0.0f, 12.0f, 1.0f});
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    p->frame.mInteractWindow = p->frame.moves.mNeutralMove = 1;
    OfferLiftableObject(crate);
    const ActionPromptManager::cSlot s = Slot();
    EXPECT_EQ(s.conditionKind, 1);
    EXPECT_EQ(s.promptKind, 89);
    EXPECT_EQ(s.priority, 1);
    ASSERT_NE(s.callback, nullptr);
    gActionPromptManager.Clear();
    s.callback(s.user);
    EXPECT_EQ(p->action, 371);
    EXPECT_EQ(p->drawPartner, crate);
    p->drawPartner = nullptr;
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    p->groundFlag = 0;
    OfferLiftableObject(crate);
    EXPECT_FALSE(Offered()) << "in the air";
    p->groundFlag = 1;
    crate->Retire();
}

// The haul's prompt (kind 10) is taken by a hand press only while the
// player's foot attacks are open (prompt condition B); condition A is the
// hand's. Once taken it is not offered again during the haul.
TEST_F(PlayerOffersTest, TheHaulPromptTakesAHandPressWhileFootAttacksAreOpen)
{
    struct Case {
        const char* what;
        std::uint32_t block;
        int rule2, handCount, footCount;
        int conditionA, conditionB;
        bool taken;
    } cases[] = {
        {"foot blocked", 0x2, 0, 0, 0, 1, 0, false},
        {"foot limit reached", 0, 1, 0, 3, 1, 0, false},
        {"hand limit reached", 0, 1, 3, 0, 0, 1, true},
        {"open", 0, 0, 0, 0, 1, 1, true},
        {"hand blocked", 0x1, 0, 0, 0, 0, 1, true},
    };
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    ASSERT_NE(hand, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->SetAction(cObj::kModeNormal, 0, 0, 0);
        p->mForcedAction = 0;
        p->mControlBlock = c.block;
        p->challenge.mChallengeRule2 = c.rule2;
        p->challenge.mHandAttackCount = c.handCount;
        p->challenge.mFootAttackCount = c.footCount;
        p->challenge.mHandAttackLimit = p->challenge.mFootAttackLimit = 3;
        EXPECT_EQ(InputHooks().playerCondition(0), c.conditionA);
        EXPECT_EQ(InputHooks().playerCondition(1), c.conditionB);
        cPartnerDouble* e = cPartnerDouble::Place(0x20000, {0.0f, 3.0f, 2.0f, 1.0f});
        OfferAction282(e);
        ASSERT_EQ(gActionPromptManager.slots[1].conditionKind, 10);
        gInputMapper.recordE = {};
        gInputMapper.recordE.pressed = gInputMapper.recordE.down = hand;
        gActionPromptManager.Update();
        gInputMapper.recordE = {};
        EXPECT_EQ(p->action == 282, c.taken);
        EXPECT_EQ(p->linkPartner == e, c.taken);
        if (c.taken) {
            // Hauling, the next hand press mashes: the haul is not offered
            // again (taking it would start the haul over).
            gActionPromptManager.Clear();
            p->frame = cPlayerFrameWords{};  // the next frame's words
            OfferAction282(e);
            EXPECT_EQ(gActionPromptManager.slots[1].conditionKind, 0);
        }
        p->linkPartner = nullptr;
        p->pairedHold.End();
        e->Retire();
    }
    p->mControlBlock = 0;
    p->challenge = cPlayerChallenge{};
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    p->mForcedAction = 0;
}

TEST_F(PlayerOffersTest, ShowFunctionsShowTheirPromptAtPriority17)
{
    ShowActionPrompt64();
    EXPECT_EQ(Slot().conditionKind, 8);
    EXPECT_EQ(Slot().promptKind, 64);
    EXPECT_EQ(Slot().priority, 17);
    gActionPromptManager.Clear();
    gPlayer = nullptr;
    ShowActionPrompt122();
    EXPECT_EQ(Slot().conditionKind, 0);
    ShowActionPrompt111();
    EXPECT_EQ(Slot().promptKind, 111);
    gPlayer = p;
}

} // namespace

// The facing test decides by a fast angle away from the limit and by the
// exact one near it: both give the answer of the wrapped atan2 difference,
// for points at the limit and a few rounding errors either side of it, far
// and near, at wrapped and unwrapped yaws, and on the player itself.
TEST_F(PlayerOffersTest, TheFacingTestAnswersAsTheExactAngleDoes)
{
    const float yaws[] = {0.0f, 0.7f, -2.9f, 3.1415925f, 40.0f, -100.0f};
    const float limits[] = {1.0471976f, 1.5707964f, 0.3f};
    const float deltas[] = {0.0f, 1e-7f, -1e-7f, 1e-6f, -1e-6f, 1e-5f, -1e-5f, 2e-5f, -2e-5f,
                            5e-5f, -5e-5f, 1e-3f, -1e-3f, 0.5f, -0.5f};
    const float reaches[] = {0.01f, 1.0f, 3.0f, 250.0f};
    int faced = 0, notFaced = 0;
    for (const float yaw : yaws) {
        p->Angles().y = yaw;
        p->UpdatePlayerMatrices();
        const D3DXMATRIX& r = p->RotationMatrix();
        const auto exact = [&](const D3DXVECTOR4& at, float limit) {
            return std::fabs(WrapAngle(p->GetAngleToPos(at) - yaw)) <= limit;
        };
        for (const float limit : limits) {
            EXPECT_EQ(OfferFaces(*p, p->Position(), limit), exact(p->Position(), limit)) << yaw;
            for (const float delta : deltas)
                for (const float side : {1.0f, -1.0f})
                    for (const float reach : reaches) {
                        const float a = yaw + side * (limit + delta);
                        const float x = reach * std::sin(a), z = reach * std::cos(a);
                        const D3DXVECTOR4 at(p->Position().x + x * r._11 + z * r._31,
                                             p->Position().y + x * r._12 + z * r._32,
                                             p->Position().z + x * r._13 + z * r._33, 1.0f);
                        const bool want = exact(at, limit);
                        EXPECT_EQ(OfferFaces(*p, at, limit), want)
                            << "yaw " << yaw << " limit " << limit << " delta " << delta << " side " << side
                            << " reach " << reach;
                        ++(want ? faced : notFaced);
                    }
        }
    }
    EXPECT_GT(faced, 100);
    EXPECT_GT(notFaced, 100);
}
