// em0300 with the real player in-process: the fall's catch queued for the
// player and taken at its next Update, the player's linked moves reaching
// the boss's entries (329 to 37, 330 to 38, 331 to 39 at step 2, 333 to
// 40, 327 through the core break to 35) and the link results the boss
// waits on.

#include "enemy/em0300/Em0300World.h"

#include "demodata/DemoEm0300.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm03/gm0370.h"
#include "obj/ObjFactoryTable.h"
#include "obj/PlayerCore.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "player/PlayerFixture.h"
#include "player/pl0000.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"

#include <gtest/gtest.h>

namespace {

using em0300test::cEm0300World;

class Em0300WithPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(packs.costume, "pl0000.dat"));
        ASSERT_TRUE(world.AddPack(packs.motions, "pl0010.dat"));
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        // In the main list under a serial of its own, as the program keeps
        // it: the player finds its partner by serial.
        boss->serial = 0x0fff0300u;
        {
            HwLockGuard hold(ObjManager::Lock());
            node = ObjManager::List(kObjListMain).Insert(boss, false);
        }
        p = cEm0300World::InProcessPlayer(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(p, nullptr);
        cEm0300World::Frame(*boss);
    }
    void TearDown() override
    {
        if (node != nullptr) {
            HwLockGuard hold(ObjManager::Lock());
            static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(node);
        }
        gPlayer = nullptr;
        if (p != nullptr) {
            p->Release();
            p->Destroy(true);
        }
    }
    // The player's next Update takes its queue first.
    void PlayerTakesItsQueue() { ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr); }
    void Start(int action, int step = 0) { boss->SetAction(cObj::kModeNormal, action, step, 0); }
    player_test::cPlayerPacks packs;
    cEm0300World world;
    em0300* boss = nullptr;
    pl0000* p = nullptr;
    cObjListBase::cNode* node = nullptr;
};

// The ride's burst under a grounded player is the et0003 of variant 10 at
// the player's place; none for a player in the air.
TEST_F(Em0300WithPlayer, TheRidesBurstIsVariant10UnderTheGroundedPlayer)
{
    const em0300test::cIdsWithoutLoad ids({em0300::kEt0003});
    p->groundFlag = 0;
    EXPECT_EQ(boss->SpawnBurstAtPlayer(), 0);
    EXPECT_EQ(ObjManager::FindByIdIndex(em0300::kEt0003, 0), nullptr);
    p->groundFlag = 1;
    ASSERT_EQ(boss->SpawnBurstAtPlayer(), 1);
    cObj* burst = ObjManager::FindByIdIndex(em0300::kEt0003, 0);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->variant, 10);
    EXPECT_FLOAT_EQ(burst->Position().z, p->Position().z);
    burst->Retire();
}

// The fall below y -50: the boss starts its catch in its phase; the player
// is re-actioned only when it takes its queue (the next frame), into the
// fatal catch with the boss as partner. The catch's answer (331) moves the
// boss to step 2 and the catch ends in the idle.
TEST_F(Em0300WithPlayer, TheFallIsCaughtOnThePlayersNextUpdateAndTheAnswerEndsInTheIdle)
{
    p->Position().y = p->centre.y = -60.0f;
    boss->PreUpdate();
    EXPECT_EQ(boss->action, em0300::kActCatch);
    EXPECT_FALSE(p->IsAction(0, 331)) << "not from the boss's worker";
    PlayerTakesItsQueue();
    EXPECT_TRUE(p->IsAction(0, 331));
    EXPECT_EQ(p->LinkedObject(), boss);

    p->Position().y = p->centre.y = 0.0f;
    p->EnterAction331(boss);
    EXPECT_EQ(boss->action, em0300::kActCatch);
    EXPECT_EQ(boss->step, 2);
    for (int f = 0; f < 200 && boss->action == em0300::kActCatch; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->action, em0300::kActIdle);
}

// 14's prompt answered: 329 starts 37; the result 2 moves it to step 6, the
// second prompt answered (330) starts 38; there the result 1 ends in 32.
TEST_F(Em0300WithPlayer, TheTwoLinksRunFromTheAnswersToTheFaceDown)
{
    p->EnterAction329(boss);
    ASSERT_EQ(boss->action, em0300::kActLinkA);
    for (int f = 0; f < 200 && boss->step != 3; ++f)
        cEm0300World::Frame(*boss);
    ASSERT_EQ(boss->step, 3);
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 2);
    PlayerTakesItsQueue();
    cEm0300World::Frame(*boss);
    EXPECT_GE(boss->step, 6) << "result 2: the second link's steps";

    p->EnterAction330(boss);
    ASSERT_EQ(boss->action, em0300::kActLinkB);
    for (int f = 0; f < 200 && boss->step != 3; ++f)
        cEm0300World::Frame(*boss);
    ASSERT_EQ(boss->step, 3);
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 3);
    PlayerTakesItsQueue();
    for (int f = 0; f < 20; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->step, 3) << "38 waits for the result 1";
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 1);
    PlayerTakesItsQueue();
    for (int f = 0; f < 200 && boss->action == em0300::kActLinkB; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->action, em0300::kActFaceDown);
    EXPECT_EQ(boss->parameter, 1);
    ASSERT_NE(boss->FrontFace(), nullptr);
    EXPECT_EQ(boss->FrontFace()->hp, 0);
}

TEST_F(Em0300WithPlayer, TheCrushsAnswerStartsTheFinale)
{
    Start(em0300::kActCrush);
    cEm0300World::Frame(*boss);
    p->EnterAction333(boss);
    EXPECT_TRUE(p->IsAction(0, 333));
    EXPECT_EQ(boss->action, em0300::kActFinale);
}

// The finale's struggle (step 7): the boss reads the gauge the player left
// at its last update, weights its 402 layer with it and asks the next step
// of the gauge, which the player takes on its own update.
TEST_F(Em0300WithPlayer, TheFinalesStruggleReadsThePlayersGaugeAndAsksItsNextStep)
{
    boss->EnterPairedAction(em0300::kActFinale, 0);
    for (int f = 0; f < 3000 && boss->action == em0300::kActFinale && boss->step < 7; ++f) {
        cEm0300World::Frame(*boss);
        PlayerTakesItsQueue();
    }
    ASSERT_EQ(boss->action, em0300::kActFinale);
    ASSERT_EQ(boss->step, 7);
    EXPECT_EQ(p->MashGauge(), 0.0f) << "the gauge reset as step 6 asked";
    for (int f = 0; f < 20 && boss->step == 7; ++f) {
        const float shown = p->MashGauge();
        cEm0300World::Frame(*boss);
        EXPECT_EQ(boss->aimWeight, shown) << f;
        ASSERT_NE(boss->finaleLayer, nullptr);
        EXPECT_EQ(boss->finaleLayer->weight, boss->aimWeight) << f;
        int steps = 0;
        ObjCommandQueue::Drain(
            *p,
            [](cObj& target, const ObjCommandQueue::cCommand& c, void* context) {
                if (c.command == kPlayerMashStep)
                    ++*static_cast<int*>(context);
                pl0000::ApplyCommand(target, c, nullptr);
            },
            &steps);
        EXPECT_EQ(steps, 1) << f;
    }
}

// The core at 1 hit point for 30 frames starts the player's finishing move
// (327), which snaps the boss to its ring and starts 35; the landed row also
// clears bit 0x4000000 of word 6.
TEST_F(Em0300WithPlayer, TheBrokenCoreStartsTheFinishingMoveAndTheDestruction)
{
    em0301* core = boss->Segment(boss->coreIndex);
    ASSERT_NE(core, nullptr);
    Start(em0300::kActCoreExposed);
    cEm0300World::Frame(*boss);
    ASSERT_EQ(boss->coreExposed, 1);
    core->hp = 1;
    for (int f = 0; f < 40 && boss->action != em0300::kActFaceDestroyed; ++f) {
        boss->coreExposed = 1;
        boss->Activate();
        boss->PreUpdate();
    }
    EXPECT_EQ(boss->action, em0300::kActFaceDestroyed);
    EXPECT_TRUE(p->IsAction(0, 327));
    EXPECT_EQ(GameFlags::Word(6).load() & 0x4000000u, 0u);
}

// The exposed core takes a player within 20 units of the body onto its
// point (0, 0, 11) of the core's bone 0, turned up onto +z: queued in the
// boss's Update, the player placed as it takes its queue.
TEST_F(Em0300WithPlayer, ThePlayerNearTheExposedCoreIsSetOnItAtItsNextUpdate)
{
    Start(em0300::kActCoreExposed);
    p->Position() = p->centre = D3DXVECTOR4(0.0f, 0.0f, 15.0f, 1.0f);
    cEm0300World::Frame(*boss);
    const D3DXVECTOR4 before = p->Position();
    const D3DXVECTOR4 point = boss->bossLink.coreSnapPoint;
    EXPECT_FLOAT_EQ(before.z, 15.0f) << "not moved from the boss's worker";
    PlayerTakesItsQueue();
    EXPECT_NEAR(p->Position().x, point.x, 1e-3f);
    EXPECT_NEAR(p->Position().y, point.y, 1e-3f);
    EXPECT_NEAR(p->Position().z, point.z, 1e-3f);
    // The rotation turns up onto +z.
    const D3DXMATRIX& r = p->RotationMatrix();
    EXPECT_NEAR(r._21, 0.0f, 1e-4f);
    EXPECT_NEAR(r._23, 1.0f, 1e-4f);

    // Beyond 20 units, or with the core hidden, nothing is asked.
    ObjCommandQueue::Clear();
    p->Position() = p->centre = D3DXVECTOR4(0.0f, 0.0f, 25.0f, 1.0f);
    cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->SnapPlayerToCore(), 0);
    Start(em0300::kActIdle);
    p->Position() = p->centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->SnapPlayerToCore(), 0);
}

} // namespace

namespace {

using em0300test::PromptAsked;

} // namespace

// The crush's open prompt: the Update offers the first link (prompt 37)
// while the body lives and is active, not once the word is down or the
// body is beaten.
TEST_F(Em0300WithPlayer, TheUpdateOffersTheFirstLinkWhileThePromptIsOpen)
{
    constexpr int kLinkPrompt = 37;
    cInputGameHooks hooks{};
    hooks.playerExists = [] { return 1; };
    hooks.playerHitPoints = [] { return 100; };
    SetInputGameHooks(hooks);
    for (const bool open : {false, true}) {
        gActionPromptManager.Clear();
        boss->linkPromptOpen = open ? 1 : 0;
        boss->UpdateLinkOffer();
        EXPECT_EQ(PromptAsked(kLinkPrompt), open) << open;
    }
    gActionPromptManager.Clear();
    boss->linkPromptOpen = 1;
    boss->hp = 0;
    boss->UpdateLinkOffer();
    EXPECT_FALSE(PromptAsked(kLinkPrompt)) << "a beaten body offers nothing";
    boss->hp = boss->maxHp;
    boss->linkPromptOpen = 0;
    gActionPromptManager.Clear();
    SetInputGameHooks(cInputGameHooks{});
}

// The face crush (14) with the player on the bound ring: striking part A's
// sequence flag 2 opens the prompt, and the same frame's Update offers the
// first link (prompt 37); 329 answered starts 37.
TEST_F(Em0300WithPlayer, TheCrushOpensTheFirstLinksPromptWithThePlayerOnTheRing)
{
    constexpr int kLinkPrompt = 37;
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    const fixtures::Bytes& pack = *world.extraPacks.back();
    InstallGimmickClassMakes();
    auto* ring = dynamic_cast<gm0370*>(ObjFactoryCreate(ObjManager::Heap(), gm0370::kIdA));
    ASSERT_NE(ring, nullptr);
    ring->objId = gm0370::kIdA;
    ring->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ring->buildContext = &ObjManager::BuildContext();
    ring->Position() = p->Position();
    ASSERT_EQ(ring->Init(), 1);
    world.made.push_back(ring);
    ring->Activate();
    cObjListBase::cNode* ringNode = nullptr;
    {
        HwLockGuard hold(ObjManager::Lock());
        ringNode = ObjManager::List(kObjListMain).Insert(ring, false);
    }
    PlayerCore().grounded = 1;
    PlayerCore().groundOwner = &ring->colOwner;
    cInputGameHooks hooks{};
    hooks.playerExists = [] { return 1; };
    hooks.playerHitPoints = [] { return 100; };
    SetInputGameHooks(hooks);
    boss->ring.Set(ring);
    Start(em0300::kActFaceCrush);
    bool offered = false;
    for (int f = 0; f < 60 && !offered && boss->action == em0300::kActFaceCrush; ++f) {
        gActionPromptManager.Clear();
        cEm0300World::Frame(*boss);
        offered = PromptAsked(kLinkPrompt);
        if (offered) {
            EXPECT_EQ(boss->linkPromptOpen, 1);
        }
    }
    EXPECT_TRUE(offered) << "no prompt in the crush (action " << boss->action << ")";
    p->EnterAction329(boss);
    EXPECT_EQ(boss->action, em0300::kActLinkA);
    gActionPromptManager.Clear();
    SetInputGameHooks(cInputGameHooks{});
    PlayerCore().grounded = 0;
    PlayerCore().groundOwner = nullptr;
    {
        HwLockGuard hold(ObjManager::Lock());
        static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(ringNode);
    }
}
