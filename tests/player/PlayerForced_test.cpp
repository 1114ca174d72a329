// The actions other objects start on the player: the normalisation, the
// entry points' rows against a recording partner, the placements, and the
// entries that choose by the player's state (131, 388).

#include "PartnerDouble.h"
#include "FixturePlayerTest.h"

#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <string>

namespace {

using player_test::cPartnerDouble;

// Adds to the shared player fixture a cleanup of the global weapon set and a short way to place a
// recording partner. The tests leave the player in known wrong values, call one entry, then read
// what it wrote on both sides.
struct PlayerForcedTest : player_test::cFixturePlayerTest {

    // The weapon sets live in the global progress, so a hand code written by one test would still
    // be there for the next; code 0 goes back into slot 0 of the active set.
    void TearDown() override { gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 0); }
    cPartnerDouble* Partner(std::uint32_t id = 0x20000, const D3DXVECTOR4& at = {0.0f, 0.0f, 2.0f, 1.0f})
    {
        return cPartnerDouble::Place(id, at);
    }
};

TEST_F(PlayerForcedTest, SpendingNormalisationTakes400FromTheGaugeAndShowsItFor180Frames)
{
    // Gauge before and after: 1000 - 400 leaves 600, while 250 is less than the cost and stops at
    // 0 instead of going to -150.
    const float cases[][2] = {{250.0f, 0.0f}, {1000.0f, 600.0f}};
    for (const auto& c : cases) {
        gGameProgress.gauge = c[0];
        // The timer, the pending move and the return word start at values other than the expected
        // ones, so each pass proves that the call itself wrote them.
        gGaugeUseTimer = 0;
        p->mPendingMove = 7;
        p->mReturnToStance = 1;
        p->PrepareForcedAction(1);
        EXPECT_FLOAT_EQ(gGameProgress.gauge, c[1]) << c[0];
        EXPECT_EQ(gGaugeUseTimer, 180);
        EXPECT_EQ(p->mPendingMove, 0);
        EXPECT_EQ(p->mReturnToStance, 0);
        EXPECT_FLOAT_EQ(p->noDamageTimer, 3.0f);
        EXPECT_EQ(p->frame.mSkipHitCheck, 1);
    }
    // With argument 0 nothing is spent: 500 stays 500.
    gGameProgress.gauge = 500.0f;
    p->PrepareForcedAction(0);
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 500.0f);
}

TEST_F(PlayerForcedTest, NormalisationResetsChannelOneOnlyInTheSpecialMode)
{
    // The time scale manager must be up before a channel can be requested, and it is taken down
    // again at the end of the test.
    TimeScaleManager::Init();
    for (int active : {0, 1}) {
        // The request is made anew in each pass. With the mode off the call must leave both the
        // 0.25 here and the player's own 0.4; with it on, both become 1.
        TimeScaleNode* channel = TimeScaleManager::SetChannelScale(1, 0.25f);
        ASSERT_NE(channel, nullptr);
        p->mSpecialModeActive = active;
        p->mSpecialModeScale = 0.4f;
        p->PrepareForcedAction(0);
        EXPECT_FLOAT_EQ(p->mSpecialModeScale, active != 0 ? 1.0f : 0.4f) << active;
        EXPECT_FLOAT_EQ(channel->requestValue, active != 0 ? 1.0f : 0.25f) << active;
    }
    TimeScaleManager::Shutdown();
}

TEST_F(PlayerForcedTest, PolePlacementClampsTheHeightOnTheGimmicksAxis)
{
    // Heights are relative to a pole standing at y 0. The low limit is 0.5 and the high one
    // depends on the id: from 9, 0x50000 gives 3 and 0x57f04 gives 4. A height between the limits
    // ends half a unit lower, so 2 gives 1.5.
    struct Case {
        std::uint32_t id;
        float y;
        float expected;
    } cases[] = {{0x50000, -2.0f, 0.5f}, {0x50000, 9.0f, 3.0f}, {0x57f04, 9.0f, 4.0f}, {0x50000, 2.0f, 1.5f}};
    for (const Case& c : cases) {
        cPartnerDouble* pole = Partner(c.id, {5.0f, 0.0f, 5.0f, 1.0f});
        // The player starts half a unit off in x and one unit off in z, so reading 5 and 5
        // afterwards shows that it was moved onto the axis.
        p->Position() = D3DXVECTOR4(5.5f, c.y, 4.0f, 1.0f);
        p->EnterAction374(pole);
        EXPECT_FLOAT_EQ(p->Position().y, c.expected) << c.id << " " << c.y;
        EXPECT_FLOAT_EQ(p->Position().x, 5.0f);
        EXPECT_FLOAT_EQ(p->Position().z, 5.0f);
        EXPECT_EQ(p->poleObject, pole);
        EXPECT_EQ(p->mAttachedToLink, 1);
        EXPECT_EQ(p->action, 374);
    }
}

TEST_F(PlayerForcedTest, BarPlacementHangsWithinTheBarsReach)
{
    cPartnerDouble* bar = Partner(0x50000, {0.0f, 0.0f, 0.0f, 1.0f});
    // The placement is measured from a bone, so the bar needs a model; it borrows the costume
    // pack, whose bytes the world owns.
    bar->ownPack.Set(world.packs.costume.data(), static_cast<std::uint32_t>(world.packs.costume.size()));
    ASSERT_EQ(bar->LoadOwnModel(), 1);
    // The bone's world matrix is read right below, so it has to be computed first.
    bar->UpdateMatrices();
    const cModelNode* bone = bar->GetBoneAt(0);
    ASSERT_NE(bone, nullptr);
    // D3DX matrices keep the translation in row 3, which makes this the bone's world position.
    const D3DXVECTOR4 origin(bone->world.m[3][0], bone->world.m[3][1], bone->world.m[3][2], 1.0f);
    // Offset of the player's centre from the bone in x, and the offset kept. The range is -1 to 0:
    // 0.4 becomes 0, -2 becomes -1, and -0.5 passes unchanged.
    const float cases[][2] = {{0.4f, 0.0f}, {-2.0f, -1.0f}, {-0.5f, -0.5f}};
    for (const auto& c : cases) {
        // Only the centre is set here; the position checked below is the result of the entry.
        p->centre = D3DXVECTOR4(origin.x + c[0], origin.y, origin.z, 1.0f);
        p->EnterAction376(bar);
        EXPECT_NEAR(p->mActionWorkVec.x, c[1], 1e-5f) << c[0];
        EXPECT_NEAR(p->Position().x, origin.x + c[1], 1e-4f) << c[0];
        EXPECT_EQ(p->linkPartner, bar);
        EXPECT_EQ(p->mForcedAction, 1);
    }
}

TEST_F(PlayerForcedTest, CallerArgumentsBecomeTheActionParameter)
{
    cPartnerDouble* e = Partner();
    // 364 passes 2 through but turns 3 into 0. 324 and 325 reduce their argument to a flag, so 5
    // and -1 both become 1.
    struct Case {
        std::function<void()> enter;
        int action, parameter;
    } cases[] = {
        {[&] { p->EnterAction364(e, 3); }, 364, 0}, {[&] { p->EnterAction364(e, 2); }, 364, 2},
        {[&] { p->EnterAction324(5); }, 324, 1},    {[&] { p->EnterAction324(0); }, 324, 0},
        {[&] { p->EnterAction327(e, 1); }, 327, 1}, {[&] { p->EnterAction325(-1); }, 325, 1},
    };
    for (const Case& c : cases) {
        c.enter();
        EXPECT_EQ(p->action, c.action);
        EXPECT_EQ(p->parameter, c.parameter) << c.action;
    }
}

TEST_F(PlayerForcedTest, Entry327TurnsBothFaceToFace)
{
    // The partner stands along +x, so the player's yaw is atan2(2, 0), a quarter turn, and the
    // partner looks back with the opposite sign.
    cPartnerDouble* e = Partner(0x20000, {2.0f, 0.0f, 0.0f, 1.0f});
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p->EnterAction327(e, 0);
    EXPECT_NEAR(p->Angles().y, 1.5707964f, 1e-5f);
    EXPECT_NEAR(e->Angles().y, -1.5707964f, 1e-5f);
    EXPECT_EQ(e->action, 35);
}

using Entry = void (*)(pl0000*, cGameObj*);
// Pastes the argument onto the method name, which is why 448Alt2 works as well as a plain number.
// The lambda captures nothing and so converts to the plain function pointer in Entry.
#define ENTER(n) [](pl0000* q, cGameObj* o) { q->EnterAction##n(o); }

// One row is an entry point with the player's expected action, step and parameter. A partnerAction
// of -1 means that the partner is given no paired action.
struct EnemyEntry {
    Entry enter;
    int action, step, parameter, partnerAction;
};

// Every enemy-paired entry point that takes the partner alone, but 131,
// 388 and the gimmick-held ones.
const EnemyEntry kEnemyEntries[] = {
    {ENTER(282), 282, 0, 0, 78},  {ENTER(322), 322, 0, 0, -1},
    {ENTER(295), 295, 0, 0, 80},  {ENTER(296), 296, 0, 0, 81},
    {ENTER(297), 297, 0, 0, 82},  {ENTER(298), 298, 0, 0, 83},
    {ENTER(293), 293, 0, 0, 28},  {ENTER(299), 299, 0, 0, 43},
    {ENTER(300), 300, 0, 0, 44},  {ENTER(284), 284, 0, 0, 18},
    {ENTER(285), 285, 0, 0, 29},  {ENTER(301), 301, 0, 0, 51},
    {ENTER(302), 302, 0, 0, 47},  {ENTER(303), 303, 0, 0, 56},
    {ENTER(304), 304, 0, 0, 34},  {ENTER(305), 305, 0, 0, 35},
    {ENTER(306), 306, 0, 0, 44},  {ENTER(307), 307, 0, 0, 12},
    {ENTER(308), 308, 0, 0, 52},  {ENTER(309), 309, 0, 0, 53},
    {ENTER(310), 310, 0, 0, 54},  {ENTER(311), 311, 0, 0, 55},
    {ENTER(312), 312, 0, 0, 56},  {ENTER(313), 313, 0, 0, 51},
    {ENTER(314), 314, 0, 0, 52},  {ENTER(315), 315, 0, 0, 53},
    {ENTER(316), 316, 0, 0, 54},  {ENTER(317), 317, 0, 0, 55},
    {ENTER(448), 448, 0, 0, 21},  {ENTER(448Alt2), 448, 0, 1, 28},
    {ENTER(329), 329, 0, 0, 37},  {ENTER(330), 330, 0, 0, 38},
    {ENTER(333), 333, 0, 0, 40},  {ENTER(335), 335, 0, 0, 67},
    {ENTER(336), 336, 0, 0, 65},  {ENTER(360), 360, 0, 0, 34},
    {ENTER(361), 361, 0, 0, 35},  {ENTER(362), 362, 0, 0, 36},
    {ENTER(338), 338, 0, 0, 19},  {ENTER(339), 339, 0, 0, -1},
    {ENTER(340), 340, 0, 0, 25},  {ENTER(347), 347, 0, 0, 30},
    {ENTER(365), 365, 0, 0, 2},   {ENTER(348), 348, 0, 0, 63},
    {ENTER(349), 349, 0, 0, 25},  {ENTER(331), 331, 2, 0, 39},
    {ENTER(294), 294, 0, 0, 79},  {ENTER(319), 319, 0, 0, 84},
    {ENTER(320), 320, 0, 0, 85},
};

TEST_F(PlayerForcedTest, EnemyEntriesStartBothActionsAndSetTheForcedFields)
{
    // Set once for the whole table, at five times the 400 that a spending normalisation takes.
    gGameProgress.gauge = 2000.0f;
    for (const EnemyEntry& c : kEnemyEntries) {
        // The partner is placed for each row, so its record must hold this row's call alone.
        cPartnerDouble* e = Partner();
        p->SetAction(0, 0, 0, 0);
        p->mForcedAction = 0;
        // 5 and 77 are values no row expects to be written: they show whether the entry replaced
        // them or, as 331 does with the damage, left them alone.
        p->mHoldState = 5;
        p->mForcedDamage = 77;
        c.enter(p, e);
        EXPECT_EQ(p->action, c.action);
        EXPECT_EQ(p->step, c.step) << c.action;
        EXPECT_EQ(p->parameter, c.parameter) << c.action;
        EXPECT_EQ(p->linkPartner, e) << c.action;
        EXPECT_EQ(p->mForcedAction, 1) << c.action;
        // 331 is the exception in the table: it starts at step 2, sets the hold state to 1 and
        // keeps the earlier forced damage.
        if (c.action == 331) {
            EXPECT_EQ(p->mHoldState, 1);
            EXPECT_EQ(p->mForcedDamage, 77);
        } else {
            EXPECT_EQ(p->mHoldState, 0) << c.action;
            EXPECT_EQ(p->mForcedDamage, 10) << c.action;
        }
        if (c.partnerAction < 0) {
            EXPECT_TRUE(e->paired.empty()) << c.action;
        } else {
            // This has to stop the test on failure, because the first element is read next.
            ASSERT_EQ(e->paired.size(), 1u) << c.action;
            EXPECT_EQ(e->paired[0].first, c.partnerAction) << c.action;
            EXPECT_EQ(e->action, c.partnerAction) << c.action;
            EXPECT_EQ(e->pairHeld, 1) << c.action;
        }
    }
}

TEST_F(PlayerForcedTest, LinkedEntriesSetThePartnersHitStopDefeatAndTheLinkDamage)
{
    // partnerStop is the partner's expected noDamageTimer. defeat says whether the entry reports
    // the defeat of a partner that has already lost vitality.
    struct Case {
        Entry enter;
        int action;
        float partnerStop;
        int defeat;
    } const cases[] = {
        {ENTER(282), 282, 2.0f, 0}, {ENTER(283), 283, 0.0f, 0}, {ENTER(284), 284, 0.0f, 1},
        {ENTER(285), 285, 0.0f, 0}, {ENTER(286), 286, 3.0f, 1}, {ENTER(287), 287, 3.0f, 1},
        {ENTER(288), 288, 3.0f, 1}, {ENTER(293), 293, 3.0f, 0}, {ENTER(294), 294, 3.0f, 1},
        {ENTER(295), 295, 3.0f, 1}, {ENTER(296), 296, 3.0f, 1}, {ENTER(297), 297, 3.0f, 1},
        {ENTER(298), 298, 3.0f, 1}, {ENTER(299), 299, 0.0f, 1}, {ENTER(300), 300, 3.0f, 1},
    };
    gGameProgress.gauge = 2000.0f;
    for (const Case& c : cases) {
        for (int hurt : {0, 1}) {
            cPartnerDouble* e = Partner();
            // One point below the maximum already counts as hurt.
            e->hp = e->maxHp - hurt;
            p->SetAction(0, 0, 0, 0);
            // What an earlier paired action left.
            p->pairedHold.linkDamage = 6000;
            c.enter(p, e);
            ASSERT_EQ(p->action, c.action);
            EXPECT_FLOAT_EQ(e->noDamageTimer, c.partnerStop) << c.action;
            // The product is 1 only when both are: 284 reports a hurt partner but not one at full
            // vitality, and 282 reports neither.
            EXPECT_EQ(static_cast<int>(e->defeatReported), c.defeat * hurt) << c.action << " hurt " << hurt;
            // 10 instead of the 6000 set above shows that the entry does not inherit the earlier
            // link damage.
            EXPECT_EQ(p->pairedHold.linkDamage, 10) << c.action;
            EXPECT_EQ(p->pairedHold.linkedFrame, 1) << c.action;
        }
    }
}

TEST_F(PlayerForcedTest, EnemyEntriesWithoutAPartnerChangeNothing)
{
    for (const EnemyEntry& c : kEnemyEntries) {
        // Action 1 is a marker: no row starts it, so still finding it means that the entry
        // returned without starting anything.
        p->SetAction(0, 1, 0, 0);
        p->mForcedAction = 0;
        p->linkPartner = nullptr;
        c.enter(p, nullptr);
        EXPECT_EQ(p->action, 1) << c.action;
        EXPECT_EQ(p->mForcedAction, 0) << c.action;
    }
    // Every lambda has its own type, so each is converted to Entry to give the list a single
    // element type.
    for (Entry e : {Entry(ENTER(131)), Entry(ENTER(388)), Entry(ENTER(350)), Entry(ENTER(354)),
                    Entry(ENTER(358)), Entry(ENTER(318))}) {
        e(p, nullptr);
        EXPECT_EQ(p->action, 1);
    }
}

TEST_F(PlayerForcedTest, GimmickEntriesNeedTheEnemyTheyHold)
{
    cPartnerDouble* gimmick = Partner(0x50000);
    p->SetAction(0, 1, 0, 0);
    // The gimmick holds nobody yet, so the entry is refused although the gimmick itself is valid.
    p->EnterAction350(gimmick);
    EXPECT_EQ(p->action, 1);
    cPartnerDouble* enemy = Partner();
    gimmick->partner = enemy;
    p->EnterAction350(gimmick);
    EXPECT_EQ(p->action, 350);
    // 350 links the player to the gimmick, yet both the held enemy and the gimmick receive a
    // paired action, 64 and 5.
    EXPECT_EQ(p->linkPartner, gimmick);
    ASSERT_EQ(enemy->paired.size(), 1u);
    EXPECT_EQ(enemy->paired[0].first, 64);
    ASSERT_EQ(gimmick->paired.size(), 1u);
    EXPECT_EQ(gimmick->paired[0].first, 5);
    // 318 pairs with the held enemy itself: 57 with parameter 1 from the
    // gimmick's state 2, else 56.
    for (int state : {0, 2}) {
        gimmick->action = state;
        p->EnterAction318(gimmick);
        EXPECT_EQ(p->action, 318);
        EXPECT_EQ(p->parameter, state == 2 ? 1 : 0);
        EXPECT_EQ(p->linkPartner, enemy);
        // The enemy's record grows through the test, 64 from 350, then 56, then 57, so only the
        // last element belongs to this pass.
        EXPECT_EQ(enemy->paired.back().first, state == 2 ? 57 : 56);
    }
}

TEST_F(PlayerForcedTest, EnterAction131ChoosesByTheHandWeapon)
{
    // Only hand code 3 starts 131 itself and pairs the partner, with 87. The other codes start an
    // action of their own, and the partner gets one special reaction instead.
    struct Case {
        int handCode;
        int expected;
        int partnerAction; // -1: the special reaction instead
    } cases[] = {{3, 131, 87}, {2, 115, -1}, {14, 163, -1}, {15, 182, -1}, {9, 214, -1}, {0, 69, -1}};
    for (const Case& c : cases) {
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, c.handCode);
        cPartnerDouble* e = Partner();
        // A running timer, so that the 0 checked below proves the entry cleared it in both kinds
        // of case.
        e->damageRecordTimer = 40.0f;
        p->windows.Window(pl0000::kHandWindow) = 5;
        // The offer is taken while the running action raised the hand window.
        p->frame.catchWindow = 1;
        p->EnterAction131(e);
        EXPECT_EQ(p->action, c.expected) << c.handCode;
        EXPECT_FLOAT_EQ(e->damageRecordTimer, 0.0f);
        EXPECT_FLOAT_EQ(p->mActionWorkVec.z, 2.0f);
        if (c.partnerAction >= 0) {
            ASSERT_EQ(e->paired.size(), 1u);
            EXPECT_EQ(e->paired[0].first, c.partnerAction);
            EXPECT_EQ(e->specialReactions, 0);
        } else {
            EXPECT_TRUE(e->paired.empty()) << c.handCode;
            EXPECT_EQ(e->specialReactions, 1) << c.handCode;
        }
    }
    // No hand or foot input: the partner is kept, nothing starts.
    p->windows.Window(pl0000::kHandWindow) = 0;
    // The last case left action 69; action 1 makes a refused start recognisable.
    p->SetAction(0, 1, 0, 0);
    cPartnerDouble* e = Partner();
    p->EnterAction131(e);
    EXPECT_EQ(p->action, 1);
    EXPECT_EQ(p->linkPartner, e);
}

TEST_F(PlayerForcedTest, EnterAction388GivesTheRiddenEnemyFullVitalityOrTheEarlierOnes)
{
    cPartnerDouble* first = Partner();
    // Having no earlier partner selects the branch that gives full vitality, 100 of 100.
    p->linkPartner = nullptr;
    p->mForcedDamage = 33;
    p->EnterAction388(first);
    EXPECT_EQ(first->hp, 100);
    EXPECT_EQ(first->maxHp, 100);
    EXPECT_EQ(p->action, 388);
    EXPECT_EQ(p->step, 12);
    EXPECT_EQ(p->parameter, 1);
    ASSERT_EQ(first->paired.size(), 1u);
    EXPECT_EQ(first->paired[0].first, 105);
    // Unlike the entries of the table, which write 10, this one leaves the forced damage alone.
    EXPECT_EQ(p->mForcedDamage, 33);
    // 60 is the value to follow: the second enemy must take it over from the first while its
    // maximum stays 100.
    first->hp = 60;
    cPartnerDouble* second = Partner();
    p->EnterAction388(second);
    ASSERT_EQ(first->paired.size(), 2u);
    // The enemy being left gets a second paired action, 106 after its 105.
    EXPECT_EQ(first->paired[1].first, 106);
    EXPECT_EQ(second->hp, 60);
    EXPECT_EQ(second->maxHp, 100);
    EXPECT_EQ(p->linkPartner, second);
}

TEST_F(PlayerForcedTest, TwoTakersOfOneFrameRunOneAfterTheOther)
{
    cPartnerDouble* a = Partner();
    cPartnerDouble* b = Partner();
    // Either thread may come first, so the test accepts both winners. What it rules out is a
    // mixture, such as the partner of one entry with the action of the other.
    std::thread other([&] { p->EnterAction293(a); });
    p->EnterAction301(b);
    // The player is read only after the join; before it the other thread could still be writing.
    other.join();
    EXPECT_TRUE(p->linkPartner == a || p->linkPartner == b);
    // The action must belong to the linked partner: 293 goes with a, 301 with b.
    EXPECT_EQ(p->action, p->linkPartner == a ? 293 : 301);
    EXPECT_EQ(p->mForcedDamage, 10);
}

} // namespace
