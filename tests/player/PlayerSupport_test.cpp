// Player support services: the d-pad shortcut item use and the leash.

#include "PlayerFixture.h"
#include "effectobj/et0004.h"
#include "effectobj/et0015.h"
#include "obj/ObjManager.h"
#include "esp/EspCallEffect.h"
#include "file/ObjPackTables.h"
#include "hw/app/GameFlags.h"
#include "scene/ItemInventory.h"
#include "state/ProgressPlayer.h"
#include "state/WeaponSetState.h"

#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <vector>

namespace {

// Drives single player services by hand on a freshly made player and checks the fields, counters
// and effect calls they leave behind. The fixture gives each test its own world and a player with
// 100 hp at normal time scale, and a derived fixture adds the object tables that shots need.
// Services that count frames or latch are called repeatedly, so the order of calls within a test
// is part of what it checks. Several tests also write shared state such as gGameProgress,
// GameFlags and the installed progress player, which outlives the fixture, and put it back by hand
// at their end.
struct PlayerSupportTest : ::testing::Test {
    player_test::cPlayerWorld world;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->timeScale = 1.0f;
        p->hp = 100;
    }
    // The inventory is not part of the world member, so shortcuts and counts set by one test would
    // otherwise reach the next.
    void TearDown() override { ItemResetInventory(); }
    // Frames of the quick item with these pad bits held.
    void Hold(std::uint32_t bits, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Written before every call so that each update sees the same held bits; passing 0
            // stands for a released pad.
            p->mPadInput.down = bits;
            p->UpdateQuickItem();
        }
    }
};

TEST_F(PlayerSupportTest, ThirtyFramesOfAHeldDirectionUseOneItemUntilReleased)
{
    constexpr int kItem = 1;
    ItemSetShortcut(0, kItem);
    ItemSetCount(kItem, 3);
    // The hold carries over between calls of Hold, so these 29 frames and the single one below
    // make 30 in a row and pin the exact threshold.
    Hold(Hw::kPadUp, 29);
    EXPECT_EQ(ItemGetCount(kItem), 3) << "29 frames are not enough";
    Hold(Hw::kPadUp, 1);
    EXPECT_EQ(ItemGetCount(kItem), 2) << "the 30th frame uses one";
    // Ninety more frames would give three more uses if the count simply started again after each
    // use.
    Hold(Hw::kPadUp, 90);
    EXPECT_EQ(ItemGetCount(kItem), 2) << "no second use without a release";
    // One frame without bits is enough to arm the direction again; the next 30 frames then take
    // the count from 2 to 1.
    Hold(0, 1);
    Hold(Hw::kPadUp, 30);
    EXPECT_EQ(ItemGetCount(kItem), 1) << "released and held again";
    Hold(0, 1);
    // Left has no shortcut set in this test, so a full hold must leave the count of item 1 alone.
    Hold(Hw::kPadLeft, 30);
    EXPECT_EQ(ItemGetCount(kItem), 1) << "an empty second slot uses nothing";
}

TEST_F(PlayerSupportTest, ItemElevenAsksForTheItemAction)
{
    constexpr int kActionItem = 11;
    // The shortcut index is 2, while the request below reports slot 3, one above the index.
    ItemSetShortcut(2, kActionItem);
    ItemSetCount(kActionItem, 1);
    Hold(Hw::kPadRight, 30);
    EXPECT_EQ(p->mItemActionRequest, 1);
    EXPECT_EQ(p->mItemActionSlot, 3);
    EXPECT_EQ(ItemGetCount(kActionItem), 1) << "not used here";
    Hold(Hw::kPadRight, 1);
    EXPECT_EQ(p->mItemActionRequest, 0) << "the request lasts one frame";
    // Ends the hold that has already made its request; without a release the same hold could not
    // ask again, riding or not.
    Hold(0, 1);
    p->rideActive = 1;
    Hold(Hw::kPadRight, 60);
    EXPECT_EQ(p->mItemActionRequest, 0) << "riding holds the use back";
}

TEST_F(PlayerSupportTest, LeashPullsBackTowardTheRadiusForOneFrame)
{
    struct Case {
        float x;
        float radius;
        float after;
    };
    // A tenth of the excess over the radius is taken off per call: 10 is 6 outside radius 4, so it
    // moves 0.6 to 9.4; -20 is 10 outside radius 10 and moves to -19. A point within the radius, 3
    // against 4, stays where it is.
    const Case cases[] = {{10.0f, 4.0f, 9.4f}, {3.0f, 4.0f, 3.0f}, {-20.0f, 10.0f, -19.0f}};
    for (const Case& c : cases) {
        p->Position() = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        p->SetLeash(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), c.radius);
        p->ApplyLeash();
        EXPECT_NEAR(p->Position().x, c.after, 1e-5f) << c.x;
        // The first call used the leash up. Were it still set, 9.4 would move on to 8.86 here.
        p->ApplyLeash();
        EXPECT_NEAR(p->Position().x, c.after, 1e-5f) << "one frame only";
    }
}

// Adds a copy of the object pack tables that lists the charge shot's id among those without a
// pack. The copy is a member because its address is what gets installed.
struct PlayerShotTest : PlayerSupportTest {
    cObjPackTables tables = ObjPackTables::Get();
    void SetUp() override
    {
        PlayerSupportTest::SetUp();
        // Static because the installed tables go on referring to the list after SetUp has
        // returned; -1 ends it.
        static const int kNoPack[] = {static_cast<int>(et0004::kId), -1};
        tables.noPackIds = kNoPack;
        ObjPackTables::Set(&tables);
    }
    void TearDown() override
    {
        // The installed tables are a member of this fixture, so they are withdrawn before it is
        // destroyed.
        ObjPackTables::Set(nullptr);
        PlayerSupportTest::TearDown();
    }
};

TEST_F(PlayerShotTest, ChargeShotLevelsByKindAndString)
{
    struct Case {
        int kind, level, comboLog;
        int type, power, life;
        float speed;
    };
    // For kinds 1 and 2 the level comes from the combo count, one less and at most 2: count 5
    // gives 2, count 2 gives 1, count 1 gives 0. Kinds 5, 6 and 8 use the argument, also limited
    // to 2, so 7 acts as 2. Levels 0, 1 and 2 give types 124, 125 and 126 with power 1000, 1500
    // and 2000, except that kind 5 at level 0 has type 127 and a life of 2.
    const Case cases[] = {
        {2, 0, 5, 126, 2000, 180, 4.0f},  // the fifth move: level 2 (clamped)
        {2, 2, 1, 124, 1000, 180, 0.5f},  // the first move: level 0, whatever the argument
        {1, 0, 2, 125, 1500, 180, 2.0f},
        {5, 0, 5, 127, 1000, 2, 2.0f},    // kinds 4-7 at level 0
        {6, 1, 0, 125, 1500, 180, 2.0f},  // kinds 4-8 take the argument
        {8, 0, 0, 124, 1000, 180, 1.5f},
        {8, 7, 0, 126, 2000, 180, 4.0f},
    };
    for (const Case& c : cases) {
        // Must be set before the shot is fired, since kinds 1 and 2 read their level from it.
        p->mComboLogCount = c.comboLog;
        et0004* shot = p->FireChargeShot(c.kind, c.level);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->shot.attackType, c.type) << c.kind << " " << c.comboLog;
        EXPECT_EQ(shot->shot.power, c.power) << c.kind;
        EXPECT_EQ(shot->life, c.life) << c.kind;
        const D3DXVECTOR4& v = shot->shot.velocity;
        // Only the length of the velocity is compared, so the check does not depend on where the
        // player faces.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), c.speed, 1e-5f) << c.kind;
        EXPECT_EQ(shot->shot.owner.Get(), p);
    }
    et0004* straight = p->FireStraightShot(1);
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->shot.attackType, 325);
    EXPECT_EQ(straight->shot.power, 2000);
    EXPECT_EQ(straight->life, 30);
}

// A player view that lets the gauge be set and charged.
struct cGaugePlayer : cProgressPlayer {
    int Vitality() const override { return 1; }
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int, int) override {}
};

TEST_F(PlayerSupportTest, AccessorySlowLengthByGaugeAndDifficulty)
{
    cGaugePlayer view;
    // The view is a local object, so the previous one has to be installed again before the test
    // returns.
    cProgressPlayer* previous = SetProgressPlayer(&view);
    struct Case {
        float gauge;
        int difficulty;
        float length;
    };
    // Length depends on both values: at difficulty 3 a gauge of 1000 gives 120 and one of 40 gives
    // nothing, while difficulty 1 gives 120 even with an empty gauge.
    const Case cases[] = {{120.0f, 2, 60.0f}, {1000.0f, 3, 120.0f}, {160.0f, 4, 45.0f}, {0.0f, 1, 120.0f}, {40.0f, 3, 0.0f}};
    gGameProgress.weaponSets.EquipAccessory(0, 4);
    for (const Case& c : cases) {
        // Clears the slow left by the row before; the last row expects 0 right after one that set
        // 120.
        p->mSlowRemaining = 0.0f;
        p->accessorySlowLength = 0.0f;
        cGameProgress::ClearGauge();
        cGameProgress::SetGauge(c.gauge);
        gGameProgress.difficulty = c.difficulty;
        p->AccessoryHitSlow();
        EXPECT_EQ(p->mSlowRemaining, c.length) << c.gauge << " at " << c.difficulty;
    }
    // Difficulty is still 3 from the last row and the gauge goes back to 1000, a pair that gave
    // 120 above, so the missing accessory alone explains the 0.
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    p->mSlowRemaining = 0.0f;
    cGameProgress::SetGauge(1000.0f);
    p->AccessoryHitSlow();
    EXPECT_EQ(p->mSlowRemaining, 0.0f) << "without accessory 4";
    SetProgressPlayer(previous);
}

TEST_F(PlayerSupportTest, AirKillsMarkTheProgressRecord)
{
    // Zero means off the ground. Two kills leave bit 4 clear and the third sets it.
    p->groundFlag = 0;
    p->CountAirKill();
    p->CountAirKill();
    EXPECT_EQ(cGameProgress::TestMarkBit(4), 0);
    p->CountAirKill();
    EXPECT_EQ(cGameProgress::TestMarkBit(4), 1);
    p->groundFlag = 1;
    // Set together with the ground flag to show that bit 5 stays clear on the ground even with
    // this word on.
    p->finisherWord = 1;
    p->CountAirKill();
    EXPECT_EQ(cGameProgress::TestMarkBit(5), 0) << "on the ground nothing counts";
}

TEST_F(PlayerSupportTest, WaterEntryAndExitSplash)
{
    // Surface 12 is the material of a water volume and depth class 2 is wading, as the water state
    // reports them; with a downward speed this counts as an entry.
    p->groundSurface = 12;
    p->mWaterDepthClass = 2;
    p->mVelocity.y = -0.5f;
    int before = EspManager::EffectCallCount();
    p->UpdateWaterSplash();
    EXPECT_EQ(EspManager::EffectCallCount(), before + 1);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 142);
    EXPECT_EQ(p->splashLatch, 1);
    before = EspManager::EffectCallCount();
    p->UpdateWaterSplash();
    EXPECT_EQ(EspManager::EffectCallCount(), before) << "the latch holds the second splash";
    // Moving up with the surface point one unit above the player gives the exit effect, which also
    // releases the latch for the next entry.
    p->mVelocity.y = 1.0f;
    p->mWaterSurfacePoint = p->Position();
    p->mWaterSurfacePoint.y += 1.0f;
    p->UpdateWaterSplash();
    EXPECT_EQ(EspManager::LastEffectCall().effect, 143);
    EXPECT_EQ(p->splashLatch, 0);
    p->mInWater = 1;
    p->mVelocity.y = -0.4f;
    p->UpdateWaterSplash();
    EXPECT_EQ(p->wadeEffectOn, 1);
    EXPECT_FLOAT_EQ(p->mVelocity.y, -0.2f) << "entering halves a downward speed";
}

TEST_F(PlayerSupportTest, CarriedOrbsNeedTheirAccessoriesAndTheGauge)
{
    cGaugePlayer view;
    cProgressPlayer* previous = SetProgressPlayer(&view);
    std::vector<et0015*> orbs;
    // Puts one orb of each id straight into the player's list. The vector keeps its own pointers
    // because the update under test may empty that list, and the orbs must still be destroyed
    // afterwards.
    auto carry = [&] {
        p->mOrbList.Clear();
        orbs.clear();
        for (std::uint32_t id : {et0015::kFirstId, et0015::kSecondId}) {
            et0015* orb = ObjNew<et0015>(ObjManager::Heap().GetHeap());
            orb->objId = id;
            p->mOrbList.slots[p->mOrbList.count++] = orb;
            orbs.push_back(orb);
        }
    };
    // Empties the list before destroying the orbs, so that the player holds no pointer to a dead
    // object.
    auto cleanUp = [&] {
        p->mOrbList.Clear();
        for (et0015* o : orbs)
            o->Destroy(true);
        orbs.clear();
    };
    WeaponSetState& sets = gGameProgress.weaponSets;
    cGameProgress::SetGauge(100.0f);
    carry();
    sets.EquipAccessory(0, 2);
    p->UpdateAccessoryObjects();
    EXPECT_EQ(orbs[1]->IsVanishing(), 0) << "accessory 2 keeps the shots";
    EXPECT_EQ(orbs[0]->IsVanishing(), 1) << "no accessory 3: the shields vanish";
    cleanUp();
    carry();
    // Accessory 2 is still in slot 0, so both orbs now have the accessory they need and both stay.
    sets.EquipAccessory(1, 3);
    p->UpdateAccessoryObjects();
    EXPECT_EQ(p->mOrbList.count, 2);
    // Both accessories remain equipped here; the empty gauge alone clears the list.
    cGameProgress::ClearGauge();
    p->UpdateAccessoryObjects();
    EXPECT_EQ(p->mOrbList.count, 0) << "the gauge ran out";
    cleanUp();
    sets.ClearAccessorySlot(0);
    sets.ClearAccessorySlot(1);
    SetProgressPlayer(previous);
}

TEST_F(PlayerSupportTest, HeadLooksAtTheFirstTargetWhileRequested)
{
    cGameObj* near = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    cGameObj* lock = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    // The two targets mirror each other across x = 0, so looking at one or the other gives yaw
    // angles of opposite sign.
    near->Position() = D3DXVECTOR4(5.0f, 1.5f, 5.0f, 1.0f);
    lock->Position() = D3DXVECTOR4(-5.0f, 1.5f, 5.0f, 1.0f);
    p->mNearTargetB = near;
    p->mLockTarget = lock;
    p->UpdateLookAt();
    EXPECT_EQ(p->headLookActive, 0) << "no request, no look";
    p->lookRequest = 1;
    p->UpdateLookAt();
    EXPECT_EQ(p->headLookActive, 1);
    EXPECT_EQ(p->lookRequest, 0) << "the request lasts one update";
    const float yaw = p->headLook.currentAngles.y;
    EXPECT_NE(yaw, 0.0f);
    p->mNearTargetB = nullptr;
    p->lookRequest = 1;
    // The request is used up by each update, so it is renewed every frame; thirty frames give the
    // head time to swing past the middle to the other side.
    for (int i = 0; i < 30; ++i) {
        p->lookRequest = 1;
        p->UpdateLookAt();
    }
    EXPECT_LT(p->headLook.currentAngles.y * yaw, 0.0f) << "the next target, on the other side";
    // Bit 31 is the sign bit, which makes the word negative when read as a signed value.
    GameFlags::SetBits(2, 0x80000000u);
    p->UpdateLookAt();
    EXPECT_EQ(p->headLook.currentAngles.y, 0.0f) << "reset while the game-state word is negative";
    GameFlags::ClearBits(2, 0x80000000u);
    p->mLockTarget = nullptr;
    near->Destroy(true);
    lock->Destroy(true);
}

// The shown lock target by slot: the lock target first, the second target
// when there is none, the second target (even none) while the
// alternative-lock word asks for it.
TEST_F(PlayerSupportTest, TheShownLockTargetIsTheLockSlotElseTheSecondOneTheSecondWhileAsked)
{
    cGameObj* lock = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    cGameObj* second = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(second, nullptr);
    // Either of these two bits makes LockMarkerTarget return nothing, so both are cleared before
    // the slot rules are compared.
    GameFlags::ClearBits(2, 0xC0000000u);
    p->pairedHold.linkedFrame = 0;
    const struct {
        cObj* lock;
        cObj* second;
        int altLock;
        cObj* shown;
    } kCases[] = {
        {lock, second, 0, lock},     {nullptr, second, 0, second}, {lock, nullptr, 0, lock},
        {nullptr, nullptr, 0, nullptr}, {lock, second, 1, second}, {lock, nullptr, 1, nullptr},
        {nullptr, second, 1, second},
    };
    for (const auto& c : kCases) {
        p->mLockTarget = c.lock;
        p->mSecondTarget = c.second;
        p->hudWords.altLock = c.altLock;
        const std::string what = std::string(c.lock != nullptr ? "lock" : "-") + "/" +
                                 (c.second != nullptr ? "second" : "-") + " alt " + std::to_string(c.altLock);
        EXPECT_EQ(p->ShownLockTarget(), c.shown) << what;
        EXPECT_EQ(p->LockMarkerTarget(), c.shown) << what;
        // The marker follows the shown target in every row until a paired action is linked; then
        // it gets none, whichever slots are filled.
        p->pairedHold.linkedFrame = 1;
        EXPECT_EQ(p->LockMarkerTarget(), nullptr) << what << ": a paired action runs";
        p->pairedHold.linkedFrame = 0;
    }
    // The player must let go of both objects before they are destroyed.
    p->mLockTarget = p->mSecondTarget = nullptr;
    p->hudWords.altLock = 0;
    lock->Destroy(true);
    second->Destroy(true);
}

TEST_F(PlayerSupportTest, TheLockOnMarkerIsGivenNoTargetInAPairedActionOrUnderScriptControl)
{
    cGameObj* lock = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(lock, nullptr);
    GameFlags::ClearBits(2, 0xC0000000u);
    p->mLockTarget = lock;
    p->pairedHold.linkedFrame = 0;
    EXPECT_EQ(p->LockMarkerTarget(), lock);
    p->pairedHold.linkedFrame = 1;
    EXPECT_EQ(p->LockMarkerTarget(), nullptr) << "a paired action runs";
    p->pairedHold.linkedFrame = 0;
    // Each bit is tried alone and cleared again, so either one is shown to be enough by itself.
    for (std::uint32_t bit : {0x40000000u, 0x80000000u}) {
        GameFlags::SetBits(2, bit);
        EXPECT_EQ(p->LockMarkerTarget(), nullptr) << bit;
        GameFlags::ClearBits(2, bit);
    }
    // The target returns once the conditions are gone, so nothing about the refusal is remembered.
    EXPECT_EQ(p->LockMarkerTarget(), lock);
    p->mLockTarget = nullptr;
    lock->Destroy(true);
}

} // namespace
