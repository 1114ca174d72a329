// Room 0x420's script on the real em0400 with the real player in-process:
// the fight begins, the player's ride row (336) starts the ride (65), whose
// exposed end reports the first stage done; the room's dive enters the
// wall stage (66) and its final begin; the player's finisher row (335)
// starts the defeat (67), whose defeated word ends the fight.

#include "enemy/em0400/Em0400World.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "player/PlayerFixture.h"
#include "player/PlayerInputHooks.h"
#include "player/pl0000.h"
#include "room/RoomScriptRig.h"
#include "room/cR420.h"
#include "scene/BossCheckpoint.h"

#include <gtest/gtest.h>

#include <memory>

namespace em0400_room {

using em0400test::cEm0400World;

struct Em0400SeaRoom : roomtest::RoomScriptTest {
    Em0400SeaRoom() { playerHp = 0; }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        em0400::State() = cEm0400State();
        // A checkpoint an earlier test's wall stage wrote would resume the
        // fight at the final form.
        BossCheckpoint::Word() = 0;
        world = std::make_unique<cEm0400World>();
        ASSERT_TRUE(world->packReady);
        ASSERT_TRUE(world->AddPack(packs.costume, "pl0000.dat"));
        ASSERT_TRUE(world->AddPack(packs.motions, "pl0010.dat"));
        boss = world->Boss();
        ASSERT_NE(boss, nullptr);
        boss->decisionDelay = 100000.0f;
        // In the main list under a serial of its own: the player finds its
        // partner by serial.
        boss->serial = 0x0fff0420u;
        {
            HwLockGuard hold(ObjManager::Lock());
            node = ObjManager::List(kObjListMain).Insert(boss, false);
        }
        p = dynamic_cast<pl0000*>(ObjFactoryCreate(ObjManager::Heap(), 0x10000));
        ASSERT_NE(p, nullptr);
        p->objId = 0x10000;
        p->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(p->Setup(), 1);
        p->hp = p->maxHp = 1000;
        p->Position() = p->centre = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
        p->groundFlag = 1;
        gPlayer = p;
        placements.placed[{cR420::kEm0400, cR420::kBossEntry}] = boss;
        LoadAreas(cR420::kRoom, {});
    }
    void TearDown() override
    {
        DropRoom();
        placements.placed.clear();
        if (node != nullptr) {
            HwLockGuard hold(ObjManager::Lock());
            static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(node);
        }
        gPlayer = nullptr;
        if (p != nullptr) {
            p->Release();
            p->Destroy(true);
        }
        world.reset();
        em0400::State() = cEm0400State();
        BossCheckpoint::Word() = 0;
        RoomScriptTest::TearDown();
    }
    // A frame of the room and its scripts, of the boss, then the player's
    // queue taken as its next Update does.
    void BothFrame()
    {
        Frame();
        cEm0400World::Frame(*boss);
        ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr);
    }
    template <typename Done>
    void FramesUntil(Done&& done, int cap)
    {
        for (int f = 0; f < cap && !done(); ++f)
            BothFrame();
    }

    roomtest::cPlacements placements;
    player_test::cPlayerPacks packs;
    std::unique_ptr<cEm0400World> world;
    em0400* boss = nullptr;
    pl0000* p = nullptr;
    cObjListBase::cNode* node = nullptr;
};

TEST_F(Em0400SeaRoom, TheFightRidesDivesIntoTheWallStageAndEndsOnTheDefeat)
{
    Hw::cDebugCapture log;
    // After the start event.
    SetProgressFlag(cR420::SCE_FLAG_BEGIN_EV);
    SetProgressFlag(cR420::SCE_FLAG_BEGIN_EV_END);
    ASSERT_NE(MakeRoom(cR420::kRoom, "cR420"), nullptr);
    room->BeginLoad();
    room->Start();
    FramesUntil([&] { return log.Contains("[cR420] fight begins"); }, 60);
    ASSERT_TRUE(log.Contains("[cR420] fight begins"));
    BothFrame();
    EXPECT_EQ(IsProgressFlagSet(cR420::SCE_FLAG_BOSS_INTO_SEA_EV), 0) << "the ground stage runs";
    // The ride: its exposed end reports the first stage done.
    boss->bodyExposed = 1;
    p->EnterAction336(boss);
    ASSERT_EQ(boss->action, em0400::kActRidden);
    FramesUntil([&] { return boss->step == 3; }, 100);
    boss->rideTimer = 1.0f;
    FramesUntil([&] { return boss->rideFinished != 0; }, 10);
    ASSERT_EQ(em0400::IsFirstStageDone(boss), 1);
    // The room's dive enters the wall stage, then its final begin.
    FramesUntil([] { return IsProgressFlagSet(cR420::SCE_FLAG_BOSS_FINAL_BEGIN) != 0; }, 400);
    EXPECT_EQ(IsProgressFlagSet(cR420::SCE_FLAG_BOSS_INTO_SEA_EV), 1);
    ASSERT_EQ(IsProgressFlagSet(cR420::SCE_FLAG_BOSS_FINAL_BEGIN), 1);
    EXPECT_EQ(boss->wallPhase, 1);
    EXPECT_GE(em0400::State().finalForms, 2);
    // The player's finisher row starts the defeat; its word ends the fight.
    p->EnterAction335(boss);
    ASSERT_EQ(boss->action, em0400::kActDefeat);
    FramesUntil([] { return IsProgressFlagSet(cR420::SCE_FLAG_BOSS_END) != 0; }, 900);
    EXPECT_EQ(boss->IsDefeated(), 1);
    EXPECT_EQ(IsProgressFlagSet(cR420::SCE_FLAG_BOSS_END), 1);
    for (const char* line : {"action 65", "action 66", "action 67"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

// The ground stage on its own: with the first decision's wait as Init
// leaves it the boss decides by itself; a blow to its hit-point floor starts
// the damage reaction, whose ride prompt (43) the player takes: row 336
// starts the ride.
TEST_F(Em0400SeaRoom, TheGroundStageDecidesByItselfAndItsDamageReactionOffersTheRide)
{
    // The player's prompt hooks, as the program installs them.
    struct cPromptHooks {
        cInputGameHooks saved = InputHooks();
        cPromptHooks()
        {
            cInputGameHooks hooks = saved;
            PlayerFillInputHooks(hooks);
            SetInputGameHooks(hooks);
            gActionPromptManager.Clear();
        }
        ~cPromptHooks()
        {
            gActionPromptManager.Clear();
            SetInputGameHooks(saved);
        }
    } promptHooks;
    boss->decisionDelay = em0400::kFirstDecisionDelay;
    SetProgressFlag(cR420::SCE_FLAG_BEGIN_EV);
    SetProgressFlag(cR420::SCE_FLAG_BEGIN_EV_END);
    ASSERT_NE(MakeRoom(cR420::kRoom, "cR420"), nullptr);
    room->BeginLoad();
    room->Start();
    FramesUntil([&] { return boss->decisions > 0; }, 200);
    ASSERT_GT(boss->decisions, 0) << "decided by itself once the wait ran out";

    FramesUntil([&] { return boss->action == em0400::kActWait; }, 600);
    ASSERT_EQ(boss->action, em0400::kActWait);
    boss->TakeHit(cEm0400World::Hit(1, boss->hp), *boss);
    ASSERT_EQ(boss->action, em0400::kActDamage);
    const ActionPromptManager::cSlot* offer = nullptr;
    for (int f = 0; f < 200 && offer == nullptr; ++f) {
        BothFrame();
        for (const ActionPromptManager::cSlot& slot : gActionPromptManager.slots)
            if (slot.callback != nullptr && slot.promptKind == 43)
                offer = &slot;
    }
    ASSERT_NE(offer, nullptr) << "the damage reaction offers the ride";
    EXPECT_GT(boss->rideOffers, 0);
    offer->callback(offer->user);
    EXPECT_EQ(boss->action, em0400::kActRidden);
}

} // namespace em0400_room
