// The em0040 in the player's hands and under a status: the pin during a
// link (its hit pose, its end, the pin not outliving the link), the catch's
// pull before the player and the missed catch, the swing toward the hand
// with its two releases, the status holds' ends; the warp's wait ended by
// a frozen player; the halves of the player's linked actions (the last
// blow by the presses, the strike's signal, damage and stun, the
// finisher's steps by the player's phase and its damage on a copy); and
// every row of the action table entered once.

#include "enemy/em0040/Em0040World.h"
#include "enemy/em0040/em0040Shared.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/HitInfo.h"
#include "obj/PlayerPairedHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// A player with the paired-hold record the holds read and a frozen state.
class cLinkPlayer : public cGimmickTestPlayer {
public:
    cPlayerPairedHold* PairedHold() override { return &hold; }
    Hw::cSharedWord<std::int32_t>* LinkSignal() override { return &signal; }
    int IsFrozen() const override { return frozen; }
    cObj* EnemyLink(int slot) const override { return slot == 1 ? partner : nullptr; }
    cPlayerPairedHold hold;
    cObj* partner = nullptr;
    Hw::cSharedWord<std::int32_t> signal = 0;
    int frozen = 0;
};

class Em0040HeldTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player.Position() = player.centre = At(0.0f, 0.0f);
        player.hp = 100;
        player.groundFlag = 1;
        player.UpdateMatrices();
        gPlayer = &player;
    }
    void TearDown() override
    {
        player.partner = nullptr;
        gPlayer = nullptr;
    }
    em0040* In(int action, int step = 0, int parameter = 0, const D3DXVECTOR4& at = At(0.0f, 4.0f))
    {
        return world.EnemyIn(action, step, parameter, at);
    }
    // The frame reset, the action and the matrices (the bones the holds
    // place the body by).
    static void Frame(em0040& e)
    {
        e.ResetFrame();
        e.RunAction();
        e.UpdateMatrices();
    }
    static bool Playing(em0040& e, int number)
    {
        const MotFile m = em0040Shared::kMotions.FindMotion(number);
        return m.IsValid() && e.motion.GetMotion().Data() == m.Data();
    }
    // 20-frame motions for the held and linked rows.
    static std::vector<fixtures::DatMember> HeldMembers()
    {
        fixtures::MotSpec m;
        m.frameCount = 20;
        const fixtures::Bytes mot = fixtures::WriteMot(m);
        std::vector<fixtures::DatMember> out;
        for (int n : {0x200, 0x201, 0x207, 0x213, 0x214, 0x216, 0x217, 0x230, 0x257, 0x258, 0x311, 0x400, 0x401, 0x402,
                      0x537, 0x538, 0x600, 0x601, 0x602}) {
            char name[32];
            std::snprintf(name, sizeof name, "em0040_%03x.mot", n);
            out.push_back({name, "mot", mot});
        }
        return out;
    }
    cArmouredWorld world{HeldMembers()};
    cLinkPlayer player;
};

// The held actions run their first step in the frame they start: the
// motion has moved on.
TEST_F(Em0040HeldTest, TheHeldActionsRunTheirFirstStepAsTheyStart)
{
    player.hold.linkedFrame = 1;
    for (const int action : {em0040::kActPinned, em0040::kActCaught, em0040::kActSwung, em0040::kActStrike,
                             em0040::kActFinisher}) {
        SCOPED_TRACE(action);
        em0040* e = In(action);
        ASSERT_NE(e, nullptr);
        Frame(*e);
        EXPECT_TRUE(e->IsActionStep(0, action, 1));
        EXPECT_GT(e->motion.GetFrame(), 0.0f);
    }
}

TEST_F(Em0040HeldTest, ThePinPlaysItsHitPoseAndEndsWithTheLink)
{
    player.hold.linkedFrame = 1;
    em0040* e = In(em0040::kActPinned);
    ASSERT_NE(e, nullptr);
    e->poseFlag = 1;
    Frame(*e);
    EXPECT_TRUE(Playing(*e, 0x213));
    EXPECT_EQ(e->pinnedHit, 1);
    EXPECT_EQ(e->downFlag, 1);
    // A hit during the link keeps a hit point and plays the pinned hit.
    e->hp = 10;
    HitInfo hit;
    hit.type = 11;
    hit.damage = 500;
    hit.attacker = gPlayer;
    hit.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(e->OnHit(hit), 1);
    EXPECT_GE(e->hp, 1);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActPinned, 2));
    Frame(*e);
    EXPECT_TRUE(Playing(*e, 0x214));
    int frames = 0;
    while (e->step != 1 && frames++ < 40)
        Frame(*e);
    EXPECT_EQ(e->step, 1);
    EXPECT_TRUE(Playing(*e, 0x213));
    // The link ends: the get-up, and the next hit is an ordinary one.
    player.hold.linkedFrame = 0;
    Frame(*e);
    EXPECT_TRUE(e->IsAction(0, em0040::kActGetUp));
    Frame(*e);
    EXPECT_EQ(e->pinnedHit, 0);
    e->hp = 1000;
    e->noDamageTimer = 0.0f;
    e->OnHit(hit);
    EXPECT_FALSE(e->IsAction(0, em0040::kActPinned));
}

TEST_F(Em0040HeldTest, TheCatchPullsBeforeThePlayerOnlyWithoutTheFarParameter)
{
    struct cCase {
        int parameter;
        bool grounded;
        bool pulled;
    };
    for (const cCase& c : {cCase{0, true, true}, cCase{1, true, false}}) {
        SCOPED_TRACE(c.parameter);
        em0040* e = In(em0040::kActCaught, 0, c.parameter, At(0.0f, 6.0f));
        ASSERT_NE(e, nullptr);
        Frame(*e);
        // The pull's aim: 1.5 before the player (its forward +z).
        EXPECT_NEAR(e->workVec.z, 1.5f - 6.0f, 0.05f);
        // The 10-frame wait counts from the first frame.
        for (int i = 0; i < 9; ++i)
            Frame(*e);
        EXPECT_EQ(e->step, c.pulled ? 2 : 1);
        const float before = e->Position().z;
        for (int i = 0; i < 6 && e->IsAction(0, em0040::kActCaught); ++i)
            Frame(*e);
        if (c.pulled) {
            EXPECT_TRUE(Playing(*e, 0x207));
            // Three tenths of what is left a frame: near the point.
            EXPECT_LT(e->Position().z, before - 3.0f);
            EXPECT_GT(e->Position().z, 1.2f);
        }
        int frames = 0;
        while (e->IsAction(0, em0040::kActCaught) && frames++ < 60)
            Frame(*e);
        EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
        e->Retire();
    }
    // A stunned one goes on stunned; a missed catch plays 230.
    em0040* e = In(em0040::kActCaught, 4);
    ASSERT_NE(e, nullptr);
    e->stunTimer = 100.0f;
    Frame(*e);
    EXPECT_TRUE(Playing(*e, 0x230));
    int frames = 0;
    while (e->IsAction(0, em0040::kActCaught) && frames++ < 60)
        Frame(*e);
    EXPECT_TRUE(e->IsAction(0, em0040::kActStunned));
}

TEST_F(Em0040HeldTest, TheMissedCatchIsRefusedWhileHeldOrFlinchLocked)
{
    struct cCase {
        int hp;
        float flinchLock;
        std::uint32_t status;
        bool caught;
    };
    for (const cCase& c : {cCase{100, 0.0f, 0, true}, cCase{0, 0.0f, 0, false}, cCase{100, 5.0f, 0, false},
                           cCase{100, 0.0f, 1, false}}) {
        em0040* e = In(em0040::kActIdle);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        e->flinchLock = c.flinchLock;
        e->statusActive = c.status;
        e->OnCatchMissed();
        EXPECT_EQ(e->IsActionStep(0, em0040::kActCaught, 4), c.caught) << c.hp << " " << c.flinchLock;
        e->Retire();
    }
}

TEST_F(Em0040HeldTest, TheSwungBodyBlendsIntoTheHandAndIsLetGoOrThrown)
{
    player.hold.linkedFrame = 1;
    player.hold.handPoint = At(0.0f, 2.0f, 1.0f);
    em0040* e = In(em0040::kActSwung, 0, 0, At(0.0f, 5.0f));
    ASSERT_NE(e, nullptr);
    e->OnFlung();
    Frame(*e);
    EXPECT_TRUE(Playing(*e, 0x258));
    // A tenth of the way in the first frame, then 0.05 more a frame, up to
    // the hand.
    EXPECT_FLOAT_EQ(e->workTimer2, 0.15f);
    for (int i = 0; i < 30; ++i)
        Frame(*e);
    EXPECT_FLOAT_EQ(e->workTimer2, 1.0f);
    const D3DXVECTOR4 body = em0040Shared::BonePoint(*e, 0);
    EXPECT_NEAR(body.z, 1.0f, 0.05f);
    EXPECT_NEAR(body.y, 2.0f, 0.05f);
    EXPECT_EQ(e->areaForce, 0u);
    // Phase 1 throws it along the player's facing; a let-go blows it away
    // keeping its yaw.
    struct cCase {
        int linked, phase, next;
    };
    for (const cCase& c : {cCase{1, 1, em0040::kActHurled}, cCase{0, 0, em0040::kActBlownAway}}) {
        e->SetAction(0, em0040::kActSwung, 1, 0);
        e->Angles().y = 0.5f;
        player.hold.linkedFrame = c.linked;
        player.hold.linkState = c.phase;
        Frame(*e);
        EXPECT_TRUE(e->IsAction(0, c.next));
        EXPECT_EQ(e->poseFlag, 1);
        if (c.next == em0040::kActHurled) {
            EXPECT_NEAR(std::fabs(e->hitHeading), 3.1415927f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(e->hitHeading, e->Angles().y);
        }
        player.hold.linkState = 0;
    }
}

TEST_F(Em0040HeldTest, AStrikeOfTheSwungBodyIsCountedOnceAndItStaysAnAttack)
{
    player.hold.linkedFrame = 1;
    em0040* e = In(em0040::kActSwung, 1);
    ASSERT_NE(e, nullptr);
    e->bodyAttack().hitCount.store(2);
    Frame(*e);
    EXPECT_EQ(e->bodyAttack().hitCount.load(), 0);
    EXPECT_TRUE(e->IsAction(0, em0040::kActSwung));
}

TEST_F(Em0040HeldTest, TheStatusHoldsEndInTheFlinchOrTheDeath)
{
    struct cCase {
        int action;
        int hp;
        std::uint32_t status;
        int next;
    };
    const cCase cases[] = {
        {em0040::kActStatusHit, 100, 1, em0040::kActStatusHit},
        {em0040::kActStatusHit, 100, 0, em0040::kActFlinchDirectional},
        {em0040::kActStatusHit, 0, 1, em0040::kActDeath},
        {em0040::kActSpecialA, 100, 1, em0040::kActSpecialA},
        {em0040::kActSpecialA, 100, 0, em0040::kActFlinchDirectional},
        {em0040::kActSpecialA, 0, 1, em0040::kActDeath},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action * 1000 + c.hp + static_cast<int>(c.status));
        em0040* e = In(c.action);
        ASSERT_NE(e, nullptr);
        e->statusActive = 1;
        Frame(*e);
        EXPECT_TRUE(Playing(*e, 0x257));
        EXPECT_TRUE(e->IsActionStep(0, c.action, 1));
        e->hp = c.hp;
        e->statusActive = c.status;
        e->statusTimer = 50.0f;
        // The check alone (the flinch's motion is missing here, so its
        // body would end it at once), then the frame where it stays.
        (e->*em0040::ActionCheckTable[c.action])();
        EXPECT_TRUE(e->IsAction(0, c.next));
        if (c.next == c.action)
            Frame(*e);
        if (c.next == em0040::kActSpecialA) {
            // Suspended: the status does not run out, no hits, no target.
            EXPECT_FLOAT_EQ(e->statusTimer, 2.0f);
            EXPECT_GT(e->noDamageTimer, 0.0f);
            EXPECT_EQ(e->flags.load() & cObj::kFlagTargetable, 0u);
        }
        if (c.next == em0040::kActStatusHit) {
            EXPECT_EQ(e->statusPose, 1);
        }
        e->Retire();
    }
}

TEST_F(Em0040HeldTest, AFrozenPlayerEndsTheWarpsWaitAtOnce)
{
    for (int frozen : {0, 1}) {
        SCOPED_TRACE(frozen);
        em0040* e = In(em0040::kActWarpTravel, 3, 3);
        ASSERT_NE(e, nullptr);
        e->warpPos = e->Position();
        e->workTimer = 30.0f;
        player.frozen = frozen;
        Frame(*e);
        EXPECT_EQ(e->IsAction(0, em0040::kActReappear), frozen == 1);
        e->Retire();
    }
    player.frozen = 0;
}

TEST_F(Em0040HeldTest, ThePressesBlowsPlayOnThePairAndTheLastLandsWhenTheLinkEnds)
{
    struct cCase {
        int presses;
        int damage;
    };
    player.hold.linkedFrame = 1;
    for (const cCase& c : {cCase{1, 1500}, cCase{4, 3000}, cCase{5, 5000}}) {
        SCOPED_TRACE(c.presses);
        em0040* e = In(em0040::kActStruggle, 8);
        ASSERT_NE(e, nullptr);
        player.partner = e;
        // Damage as dealt (no doubling of always-lockable objects).
        e->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        e->hp = e->maxHp = 9000;
        e->linkPresses = c.presses;
        e->RunAction();
        EXPECT_TRUE(Playing(*e, 0x537));
        // Its motion over, it holds while the player's link runs.
        for (int i = 0; i < 30; ++i)
            e->RunAction();
        EXPECT_TRUE(e->IsActionStep(0, em0040::kActStruggle, 9));
        EXPECT_EQ(e->hp, 9000);
        player.partner = nullptr;
        Hw::cDebugCapture log;
        e->RunAction();
        // The get-up (its motion missing here, it ends at once).
        EXPECT_NE(log.Text().find("action 27"), std::string::npos) << log.Text();
        EXPECT_FALSE(e->IsAction(0, em0040::kActStruggle));
        EXPECT_EQ(9000 - e->hp, c.damage);
        e->Retire();
    }
    // A failed press: it breaks free and holds until let go.
    em0040* e = In(em0040::kActStruggle, 10);
    ASSERT_NE(e, nullptr);
    player.partner = e;
    e->RunAction();
    EXPECT_TRUE(Playing(*e, 0x538));
    for (int i = 0; i < 30; ++i)
        e->RunAction();
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActStruggle, 11));
    player.partner = nullptr;
    e->RunAction();
    EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
}

TEST_F(Em0040HeldTest, TheStrikeSignalsThePlayerHurtsAndLeavesItStunnedOrDead)
{
    struct cCase {
        int hp;
        int phase;
        int motion;
        int next;
    };
    for (const cCase& c : {cCase{5000, 4, 0x402, em0040::kActStunned}, cCase{5000, 3, 0x401, em0040::kActStunned},
                           cCase{1500, 3, 0x401, em0040::kActDeath}}) {
        SCOPED_TRACE(c.hp + c.phase);
        player.hold.linkedFrame = 1;
        player.hold.linkState = 0;
        player.signal = 0;
        em0040* e = In(em0040::kActStrike);
        ASSERT_NE(e, nullptr);
        e->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        e->hp = e->maxHp = c.hp;
        e->RunAction();
        e->RunAction();
        EXPECT_EQ(e->step, 1);
        player.hold.linkState = 1;
        e->RunAction();
        EXPECT_TRUE(Playing(*e, 0x400));
        int frames = 0;
        while (e->step == 3 && frames++ < 40)
            e->RunAction();
        EXPECT_EQ(e->step, 4);
        EXPECT_EQ(static_cast<int>(player.signal), 2);
        player.hold.linkState = c.phase;
        e->RunAction();
        EXPECT_TRUE(Playing(*e, c.motion));
        EXPECT_EQ(e->hp, std::max(0, c.hp - 2000));
        frames = 0;
        while (e->IsAction(0, em0040::kActStrike) && frames++ < 40)
            e->RunAction();
        EXPECT_TRUE(e->IsAction(0, c.next));
        if (c.next == em0040::kActStunned) {
            EXPECT_FLOAT_EQ(e->stunTimer, 300.0f);
            EXPECT_EQ(e->dizzyAfterStrike, 1);
            EXPECT_EQ(e->poseFlag, 1);
        }
        e->Retire();
    }
    // The player breaking off frees it at once.
    em0040* e = In(em0040::kActStrike, 1);
    ASSERT_NE(e, nullptr);
    player.hold.linkedFrame = 0;
    e->RunAction();
    EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
}

TEST_F(Em0040HeldTest, TheFinisherFollowsThePlayersPhasesAndDamagesACopyFirst)
{
    player.hold.linkedFrame = 1;
    em0040* e = In(em0040::kActFinisher, 2);
    ASSERT_NE(e, nullptr);
    e->RunAction();
    EXPECT_EQ(e->step, 3);
    ASSERT_NE(e->finisherLayer, nullptr);
    player.hold.blendLayerWeight = 0.4f;
    e->RunAction();
    EXPECT_FLOAT_EQ(e->finisherLayer->weight, 0.4f);
    EXPECT_EQ(e->areaForce, 0u);
    player.hold.linkState = 1;
    e->RunAction();
    EXPECT_EQ(e->step, 5);
    // The blow: the damage on a copy, its result kept for the sequence.
    struct cCase {
        int hp;
        int value;
        int parameter;
    };
    for (const cCase& c : {cCase{3000, 500, 0}, cCase{800, 500, 1}}) {
        SCOPED_TRACE(c.hp);
        e->hp = e->maxHp = c.hp;
        e->workFlag = c.value;
        e->FinishingDamage(c.value);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->workFlag, 2 * c.value);
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->workFlag2 > 0, c.parameter == 0);
    }
    // Broken off in the struggles: alive it falls off (38), dead it dies
    // the long death.
    for (int hp : {100, 0}) {
        e->hp = hp;
        e->SetAction(0, em0040::kActFinisher, 3, 0);
        player.hold.linkedFrame = 0;
        (e->*em0040::ActionCheckTable[em0040::kActFinisher])();
        EXPECT_TRUE(e->IsAction(0, hp > 0 ? em0040::kActWallHit : em0040::kActDeath));
        EXPECT_EQ(e->parameter, hp > 0 ? 0 : 2);
    }
}

TEST_F(Em0040HeldTest, EveryRowIsEnteredOnceAndReachesItsOwnMotionOrStep)
{
    Hw::cDebugCapture log;
    for (int a = 0; a < em0040::kActionCount; ++a) {
        SCOPED_TRACE(a);
        em0040* e = In(a);
        ASSERT_NE(e, nullptr);
        const void* before = e->motion.GetMotion().Data();
        Frame(*e);
        EXPECT_TRUE(!e->IsActionStep(0, a, 0) || e->motion.GetMotion().Data() != before);
        for (int i = 0; i < 3; ++i)
            Frame(*e);
        e->Retire();
    }
    EXPECT_EQ(log.Text().find("is not built"), std::string::npos) << log.Text();
}

} // namespace
