// The enemy weapon base on wp0101: the start from the spawn variant, the
// dropped weapon's clock near the player, the clean-up of older lying
// weapons, the worn-out drop, the thrown weapon's hits, the recovery of a
// weapon that fell out of the level, the held motion switch; wp0100's
// motions and looks; the pack holders.

#include "EnemyWeaponWorld.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/Wp0128Fly.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cWeaponSetPack.h"
#include "weapon/wp0100.h"
#include "weapon/wp0140.h"
#include "weapon/cTakeableWeapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Base of the tests in this file. gtest builds a new fixture object for each test, so world, pack
// tables and made weapons start afresh, while gPlayer is a global and has to be cleared by hand on
// both sides of a test.
struct EnemyWeaponTest : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    // A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope with
    // tables being null; resetting an empty unique_ptr does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(enemy_weapon_world::AddPacks(w));
        gPlayer = nullptr;
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    // gPlayer is cleared before the made objects are destroyed, so the global never points at a
    // destroyed player.
    void TearDown() override
    {
        tables.reset();
        gPlayer = nullptr;
        w.DestroyMade();
    }
    // Makes and activates a wp0101 whose first action follows from the variant bits. Gives null
    // when the object can't be made or is no wp0101, so callers assert on the result before they
    // use it.
    wp0101* Weapon(std::int32_t variant)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        auto* o = AsWp0101(w.Make(Wp(0x101), spawn));
        if (o != nullptr)
            o->Activate();
        return o;
    }
    // Steps the object at most n times and stops once it is retired, so a generous count such as
    // 700 is an upper limit and a retired object is not stepped again.
    static void Frames(cObj& o, int n)
    {
        for (int i = 0; i < n && !o.IsRetired(); ++i)
            cWeaponWorld::Step(o);
    }
};

TEST_F(EnemyWeaponTest, TheSpawnVariantPicksTheFirstAction)
{
    // The sign bit alone gives a dropped weapon at step 0, 0x40000000 one held by an enemy, and 0
    // a dropped one that starts at step 2 with parameter 1. The -1 used by other tests has both
    // top bits set and still comes out dropped, so the sign bit wins over 0x40000000.
    struct Case {
        std::int32_t variant;
        int action, step, parameter, channel;
    } cases[] = {
        {static_cast<std::int32_t>(0x80000000u), cEnemyWeapon::kDropped, 0, 0, 1},
        {0x40000000, cEnemyWeapon::kHeldByEnemy, 0, 0, 2},
        {0, cEnemyWeapon::kDropped, 2, 1, 1},
    };
    for (const Case& c : cases) {
        wp0101* weapon = Weapon(c.variant);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->action, c.action) << std::hex << c.variant;
        EXPECT_EQ(weapon->step, c.step) << std::hex << c.variant;
        EXPECT_EQ(weapon->parameter, c.parameter) << std::hex << c.variant;
        EXPECT_EQ(weapon->durability, wp0101::kDurability);
        EXPECT_EQ(weapon->gripBBone, wp0101::kGripBBone);
    }
}

TEST_F(EnemyWeaponTest, ADroppedWeaponNearThePlayerNeverTimesOut)
{
    wp0101* near = Weapon(-1);
    ASSERT_NE(near, nullptr);
    near->noSpin = 1;
    cGameObj* player = w.Player(near->Position());
    ASSERT_NE(player, nullptr);
    // The player keeps within reach of the falling weapon.
    for (int i = 0; i < 400 && !near->IsRetired(); ++i) {
        // The weapon moves during its step, so the player is put back onto it before each one; a
        // player left standing could end up out of reach and let the clock run. 400 frames are
        // more than twice the 180 of the clock.
        player->Position() = near->Position();
        cWeaponWorld::Step(*near);
    }
    EXPECT_FALSE(near->IsRetired()) << "within 50 units the 180-frame clock stands";
    EXPECT_GT(near->timer, 0.0f);

    // 100 units along x alone are already beyond the reach of 50, wherever the weapon has fallen
    // to. The 400 frames cover the 180 of the clock and the fade after it.
    player->Position() = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    Frames(*near, 400);
    EXPECT_TRUE(near->IsRetired()) << "farther off it runs out and the weapon fades";
}

TEST_F(EnemyWeaponTest, WithThreeLyingWeaponsTheOldestFadesAtOnce)
{
    wp0101* lying[3];
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = -1;
    // These three come straight from ObjManager and not through w.Make, which is why the test
    // retires them itself at its end. Each is put directly into step 3, the lying one, with a full
    // timer, so no floor or landing is needed.
    for (wp0101*& l : lying) {
        l = AsWp0101(ObjManager::Create(Wp(0x101), &spawn, -1));
        ASSERT_NE(l, nullptr);
        l->SetAction(0, cEnemyWeapon::kDropped, 3, 0);
        l->timer = cEnemyWeapon::kLyingFrames;
    }
    // The serial stands for age here: the expectations below hold only if lying[0] is the oldest,
    // so the order is asserted first.
    ASSERT_LT(lying[0]->serial, lying[1]->serial);
    ASSERT_LT(lying[1]->serial, lying[2]->serial);
    // The searches read what the weapons published at their last update.
    for (int frame = 0; frame < 2; ++frame)
        for (wp0101* l : lying)
            cWeaponWorld::Step(*l);
    // In the first round lying[0] is stepped before the other two have published anything, so the
    // second round is the first in which it can count both. lying[1] has one newer weapon and
    // lying[2] none, which is too few to end their timers.
    EXPECT_LE(lying[0]->timer, 0.0f) << "two newer lying weapons exist";
    EXPECT_GT(lying[1]->timer, 0.0f);
    EXPECT_GT(lying[2]->timer, 0.0f);
    // The keep flag takes effect within a single step: the timer is raised to at least
    // kKeepFrames, even with other lying weapons about.
    lying[2]->keepFlag = 1;
    cWeaponWorld::Step(*lying[2]);
    EXPECT_GE(lying[2]->timer, cEnemyWeapon::kKeepFrames);
    for (wp0101* l : lying)
        l->Retire();
}

TEST_F(EnemyWeaponTest, ADroppedWp0128NeverTimesOut)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = -1;
    auto* gem = dynamic_cast<wp0128*>(w.Make(Wp(0x128), spawn));
    ASSERT_NE(gem, nullptr);
    gem->Activate();
    // The test doesn't set the flag: the wp0128 has it raised by the time it is activated, and
    // that is what holds its timer up below.
    EXPECT_EQ(gem->keepFlag, 1);
    w.Player(D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f));
    Frames(*gem, 700);
    EXPECT_FALSE(gem->IsRetired()) << "far from the player, past the 180-frame clock";
    EXPECT_EQ(gem->action, cEnemyWeapon::kDropped);
    // The margin of 1 accepts a timer that was topped up and then counted down by one frame.
    EXPECT_GE(gem->timer, cEnemyWeapon::kKeepFrames - 1.0f);
}

// Adds the wp0128 counterpart of Weapon(); the set-up, the clean-up and Frames() come from the
// base fixture.
struct Wp0128Test : EnemyWeaponTest {
    wp0128* Gem(std::int32_t variant)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        auto* gem = dynamic_cast<wp0128*>(w.Make(Wp(0x128), spawn));
        if (gem != nullptr)
            gem->Activate();
        return gem;
    }
    // Alpha is the top byte of the packed colour, scaled from 0-255 to 0-1. A byte of 26 gives
    // 0.102, so one step of the byte is about 0.004 and a comparison needs a tolerance wider than
    // that.
    static float Alpha(cModelMesh* mesh) { return static_cast<float>(mesh->GetColorPacked() >> 24) / 255.0f; }
};

TEST_F(Wp0128Test, ItsGlowScrollsTheBandAndFadesTheGemIn)
{
    wp0128* gem = Gem(0x40000000);
    ASSERT_NE(gem, nullptr);
    gem->AttachToBone(w.holder, 12);
    Frames(*gem, 10);
    cModelMesh* band = gem->GetMesh(1);
    cModelMesh* glow = gem->GetMesh(2);
    ASSERT_TRUE(band != nullptr && glow != nullptr);
    // Ten frames after the start the band is already at its top value, while the glow is still on
    // its way: alpha 0.1 and scroll 0.05 fit a steady 0.01 and 0.005 a frame from zero.
    EXPECT_FLOAT_EQ(band->GetUvScroll()[1], wp0128::kGlowTop);
    EXPECT_NE(glow->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NEAR(Alpha(glow), 0.1f, 0.01f);
    EXPECT_NEAR(glow->GetUvScroll()[1], 0.05f, 1e-4f);
}

TEST_F(Wp0128Test, ItsShowLiftsItOnBone3ThenTurnsItOnBone12AndRests)
{
    wp0128* gem = Gem(0x40000000);
    ASSERT_NE(gem, nullptr);
    gem->AttachToBone(w.holder, 12);
    gem->StartShow();
    Frames(*gem, 1);
    EXPECT_EQ(gem->attachBone, 3);
    EXPECT_TRUE(fullbody_world::Playing(*gem, "wp0128.dat\\wp0105_846.mot"));
    EXPECT_EQ(gem->specialStep, 1);
    int frames = 0;
    // The count goes up only while the step is still below 3, so it ends as the number of frames
    // run. A show that never got there would leave 21, not 20, because the last failing test still
    // increments it.
    while (gem->specialStep < 3 && frames++ < 20)
        Frames(*gem, 1);
    EXPECT_EQ(frames, 6) << "five frames of lift, then the turn starts";
    EXPECT_EQ(gem->attachBone, 12);
    EXPECT_TRUE(fullbody_world::Playing(*gem, "wp0128.dat\\wp0128_000.mot"));
    // The turn motion is entered part-way: when it is first seen its frame is already 5 or more,
    // not 0.
    EXPECT_GE(gem->motion.GetFrame(), 5.0f);
    Frames(*gem, 10);
    // The show runs through specialStep alone and rests at 7, and the action stays kHeldByEnemy
    // throughout. StartShowLoop then goes back to step 5 with the second turn motion, so it can be
    // called from the resting state.
    EXPECT_EQ(gem->specialStep, 7);
    EXPECT_EQ(gem->action, cEnemyWeapon::kHeldByEnemy);
    gem->StartShowLoop();
    Frames(*gem, 3);
    EXPECT_EQ(gem->specialStep, 5);
    EXPECT_TRUE(fullbody_world::Playing(*gem, "wp0128.dat\\wp0128_001.mot"));
}

TEST_F(Wp0128Test, ItLightsAsItStartsToLieAndFliesToTheStandsPoint)
{
    wp0128* gem = Gem(-1);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->step, 0);
    // The effect belongs to the first update of the dropped action and not to the spawn, so one
    // frame has to run before it can be counted.
    Frames(*gem, 1);
    EXPECT_EQ(weapon_world::CountLive(0x30128, 0), 1);
    const D3DXVECTOR4 point(3.0f, 4.0f, 5.0f, 1.0f);
    Wp0128FlyTo(gem, point);
    EXPECT_EQ(gem->action, cEnemyWeapon::kFlyToPoint);
    EXPECT_FLOAT_EQ(gem->targetPoint.x, point.x);
    EXPECT_FLOAT_EQ(gem->targetPoint.z, point.z);
}

TEST_F(EnemyWeaponTest, AWornOutWeaponDroppedByThePlayerBreaks)
{
    wp0101* weapon = Weapon(0x40000000);
    ASSERT_NE(weapon, nullptr);
    cGameObj* player = w.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    weapon->TakeInGripA(w.holder);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kHeldByPlayer);
    // The weapon must stay usable up to its last use. With a durability of 3 the check reads 0
    // before the first, second and third AddWear, and 1 only after the third.
    for (std::uint32_t i = 0; i < wp0101::kDurability; ++i) {
        EXPECT_EQ(weapon->IsWornOut(), 0);
        weapon->AddWear();
    }
    EXPECT_EQ(weapon->IsWornOut(), 1);
    // Drop() chooses by wear: a worn-out weapon goes to kBreaking and is not free to be taken,
    // while the fresh one further down goes to kDropped and is ready at once.
    weapon->Drop();
    EXPECT_EQ(weapon->action, cEnemyWeapon::kBreaking);
    EXPECT_EQ(weapon->IsFree(), 0);
    Frames(*weapon, 700);
    EXPECT_TRUE(weapon->IsRetired()) << "it breaks and fades";
    static_cast<void>(player);

    wp0101* fresh = Weapon(0x40000000);
    ASSERT_NE(fresh, nullptr);
    fresh->Drop();
    EXPECT_EQ(fresh->action, cEnemyWeapon::kDropped);
    EXPECT_EQ(fresh->IsReady(), 1);
}

TEST_F(EnemyWeaponTest, ADropKeepsTheTurnOnTheBoneAndTakesThePlayersWhenFree)
{
    // Two different turns tell the sources apart. For a turn about y, _11 is the cosine and _13
    // the negated sine: about 0.540 and -0.841 for the holder's 1.0 radian, 0.878 and -0.479 for
    // the player's 0.5.
    D3DXMATRIX holderTurn, playerTurn;
    D3DXMatrixRotationY(&holderTurn, 1.0f);
    D3DXMatrixRotationY(&playerTurn, 0.5f);
    w.holder->SetRotationMatrix(holderTurn);
    // The inverse is rebuilt straight after the rotation is set so that the two agree, and the
    // matrices follow last, so that the holder's bones carry the turn before a weapon is attached.
    w.holder->RebuildInverseRotation();
    w.holder->UpdateMatrices();
    cGameObj* player = w.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    player->SetRotationMatrix(playerTurn);
    player->RebuildInverseRotation();
    for (const bool onBone : {true, false}) {
        wp0101* weapon = Weapon(0x40000000);
        ASSERT_NE(weapon, nullptr);
        if (onBone) {
            weapon->AttachToBone(w.holder, 12);
            // The weapon has to have followed the bone once before the drop; without these two
            // updates it would have no turn from the bone to keep.
            weapon->UpdateAttach();
            weapon->UpdateMatrices();
        }
        weapon->Drop();
        const D3DXMATRIX& expected = onBone ? holderTurn : playerTurn;
        EXPECT_NEAR(weapon->RotationMatrix()._11, expected._11, 1e-5f) << onBone;
        EXPECT_NEAR(weapon->RotationMatrix()._13, expected._13, 1e-5f) << onBone;
        EXPECT_EQ(weapon->GetAttachParent(), nullptr);
        EXPECT_EQ(weapon->action, cEnemyWeapon::kDropped);
    }
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    w.holder->SetRotationMatrix(identity);
    w.holder->RebuildInverseRotation();
    w.holder->UpdateMatrices();
}

TEST_F(EnemyWeaponTest, ALyingOrFlyingWeaponOnAColliderTurnsUpOntoItsNormal)
{
    // A unit vector leaning 0.5 radian from straight up towards x, about (0.479, 0.878, 0). The
    // second row of a D3DX rotation matrix is the object's own up axis, so _21 and _22 must equal
    // its x and y once the weapon is aligned.
    const D3DXVECTOR4 normal(std::sin(0.5f), std::cos(0.5f), 0.0f, 0.0f);
    for (const int action : {cEnemyWeapon::kDropped, cEnemyWeapon::kFlyToPoint}) {
        wp0101* weapon = Weapon(-1);
        ASSERT_NE(weapon, nullptr);
        if (action == cEnemyWeapon::kFlyToPoint)
            weapon->FlyToPoint(D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
        // The contact is written by hand and Update() called directly, so the alignment is tested
        // without a real collider or floor.
        weapon->groundFlag = 1;
        weapon->contact.SetTouching();
        weapon->contact.SetNormal(normal);
        weapon->Update();
        const D3DXMATRIX& m = weapon->RotationMatrix();
        EXPECT_NEAR(m._21, normal.x, 1e-4f) << action;
        EXPECT_NEAR(m._22, normal.y, 1e-4f) << action;
        EXPECT_EQ(weapon->GetSlopeAlign(), 1) << action;
    }
}

TEST_F(EnemyWeaponTest, AThrownWeaponDropsOnAnEnemyAndBreaksOnALockableObject)
{
    w.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    for (bool lockable : {false, true}) {
        wp0101* weapon = Weapon(0x40000000);
        ASSERT_NE(weapon, nullptr);
        weapon->Throw(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
        EXPECT_EQ(weapon->action, cEnemyWeapon::kThrown);
        // The first frame starts where the weapon is: no direction, no
        // wall test.
        cWeaponWorld::Step(*weapon);
        EXPECT_EQ(weapon->action, cEnemyWeapon::kThrown);
        EXPECT_GT(weapon->Position().z, 0.0f);
        cGameObj* target = w.holder;
        // The flag decides between the two outcomes. The atomic or/and change this one bit and
        // leave the holder's other flags as they are.
        if (lockable)
            target->flags.fetch_or(cObj::kFlagAlwaysLockable);
        else
            target->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        // Stands in for a real hit: the thrown attack's first victim is filled in by hand, and the
        // next step reads it and ends the flight.
        weapon->thrownAttack.firstVictim.store(&target->hitOwner);
        cWeaponWorld::Step(*weapon);
        EXPECT_EQ(weapon->action, lockable ? cEnemyWeapon::kBreaking : cEnemyWeapon::kDropped);
    }
    // The last pass leaves the holder lockable, so the bit is taken off again.
    w.holder->flags.fetch_and(~cObj::kFlagAlwaysLockable);
}

// On the demo battle room's floor with its walls (half size 30, 4 high).
struct EnemyWeaponFloorTest : EnemyWeaponTest {
    // Built on the heap of w, which is a base class member and so is constructed before the floor
    // and destroyed after it.
    enemytest::cSoldierFloor floor{&w.env.heap};
};

// A thrown weapon that meets a wall stops short of it and drops, or breaks
// when it is worn out.
TEST_F(EnemyWeaponFloorTest, AThrownWeaponDropsOnAWallAndBreaksWhenWornOut)
{
    ASSERT_TRUE(floor.floorReady);
    constexpr float kWallZ = demodata::kBattleHalfSize;
    constexpr int kFlightLimit = 40;
    struct Case {
        bool wornOut;
        int action;
    } cases[] = {{false, cEnemyWeapon::kDropped}, {true, cEnemyWeapon::kBreaking}};
    for (const Case& c : cases) {
        wp0101* weapon = Weapon(0x40000000);
        ASSERT_NE(weapon, nullptr);
        // Starts 4 units short of the wall. At 0.5 a frame that is about 8 frames of flight if the
        // speed holds, far below the limit of 40.
        weapon->Position() = D3DXVECTOR4(0.0f, 1.0f, kWallZ - 4.0f, 1.0f);
        weapon->UpdateMatrices();
        // Wear has to be complete before the throw, because the weapon's state at the wall decides
        // whether it drops or breaks.
        if (c.wornOut)
            weapon->WearOut();
        weapon->Throw(D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
        ASSERT_EQ(weapon->action, cEnemyWeapon::kThrown);
        int frames = 0;
        for (; frames < kFlightLimit && weapon->action == cEnemyWeapon::kThrown; ++frames)
            cWeaponWorld::Step(*weapon);
        EXPECT_EQ(weapon->action, c.action) << "worn out " << c.wornOut;
        EXPECT_LT(frames, kFlightLimit) << "the wall stopped the flight";
        EXPECT_LT(weapon->Position().z, kWallZ) << "short of the wall";
        // Together with the check before it this pins the stop to the last unit before the wall:
        // between 29 and 30 for a half size of 30.
        EXPECT_GT(weapon->Position().z, kWallZ - 1.0f) << "at the wall";
    }
}

// The log says once each that the weapon lies, is taken, is worn out and
// breaks, in that order (the running program's tests read these lines).
TEST_F(EnemyWeaponFloorTest, TheLogNamesEachChangeOnce)
{
    ASSERT_TRUE(floor.floorReady);
    // The capture starts before the weapon exists, so no line it writes can be missed.
    Hw::cDebugCapture log;
    wp0101* weapon = Weapon(static_cast<std::int32_t>(0x80000000u));
    ASSERT_NE(weapon, nullptr);
    weapon->Position() = D3DXVECTOR4(2.0f, 0.0f, 3.0f, 1.0f);
    Frames(*weapon, 60);
    ASSERT_EQ(weapon->action, cEnemyWeapon::kDropped);
    ASSERT_EQ(weapon->step, 3) << "landed and lying";
    weapon->TakeInGripA(w.holder);
    // The weapon gets two updates after each change, so lines that are written during an update
    // are in the log before the next change comes.
    Frames(*weapon, 2);
    for (std::uint32_t i = 0; i < wp0101::kDurability; ++i)
        weapon->AddWear();
    Frames(*weapon, 2);
    weapon->Drop();
    Frames(*weapon, 2);
    const std::string& text = log.Text();
    // The first entry ends after the x value, which leaves the rest of that line open. The third
    // one spells out the durability as 3, so it has to change along with wp0101::kDurability.
    const std::vector<std::string> lines = {"[wp0101] lying at (2.00, ", "[wp0101] taken by the player (hand)\n",
                                            "[wp0101] worn out: 3 of 3 uses\n", "[wp0101] broken\n"};
    // The search position moves to the end of each match. A line is therefore found only after the
    // one before it, which checks the order, and a second search from there on must find nothing,
    // which catches a repeat.
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after " << at << " in:\n" << text;
        EXPECT_EQ(text.find(line, found + line.size()), std::string::npos) << "twice: " << line;
        at = found + line.size();
    }
}

TEST_F(EnemyWeaponTest, TenFramesWithoutGroundBringItToTheRecoveryPoint)
{
    wp0101* weapon = Weapon(-1);
    ASSERT_NE(weapon, nullptr);
    // Turns on the count of frames without ground; this fixture has no floor, so the frames run
    // below can add to it.
    weapon->fallCheck = 1;
    Frames(*weapon, 9);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kDropped);
    // Nine frames are still under the limit of ten, and three more make twelve, which leaves a
    // little room for the frame in which the action changes.
    Frames(*weapon, 3);
    ASSERT_EQ(weapon->action, cEnemyWeapon::kRecover);
    // Waits for the recovery to end by itself; the limit of 400 keeps a weapon that never arrives
    // from hanging the test, and the next check then fails.
    for (int i = 0; i < 400 && weapon->action == cEnemyWeapon::kRecover; ++i)
        cWeaponWorld::Step(*weapon);
    EXPECT_EQ(weapon->action, cEnemyWeapon::kDropped);
    const D3DXVECTOR4 at = weapon->Position();
    EXPECT_NEAR(at.x, cEnemyWeapon::kRecoveryPoint.x, 0.5f);
    EXPECT_NEAR(at.y, cEnemyWeapon::kRecoveryPoint.y, 0.5f);
    EXPECT_NEAR(at.z, cEnemyWeapon::kRecoveryPoint.z, 0.5f);
}

TEST_F(EnemyWeaponTest, GripAVariantNinePlays919OnceAndHoldsIt)
{
    wp0101* weapon = Weapon(0x40000000);
    ASSERT_NE(weapon, nullptr);
    weapon->TakeInGripA(w.holder);
    weapon->playerMotionState = 9;
    const auto* m919 = static_cast<const std::uint8_t*>(FindFile("wp012e.dat\\wp0101_919.mot"));
    ASSERT_NE(m919, nullptr);
    // Starts below any valid frame, so a first frame of 0 still counts as an advance.
    float last = -1.0f;
    for (int i = 0; i < 20; ++i) {
        // The variant is set again before every update, as if the player's request stayed on. The
        // motion state moves from 9 to 27 in the first update and must stay there: choosing the
        // motion anew would set its frame back and fail the check that it grows.
        weapon->gripAVariant = 9;
        weapon->Update();
        EXPECT_EQ(weapon->playerMotionState, 27);
        // Compares addresses, not contents: the motion must be the very data that FindFile gives
        // for the 919 file.
        EXPECT_EQ(weapon->motion.GetMotion().Data(), m919);
        EXPECT_GT(weapon->motion.GetFrame(), last) << "frame " << i << ": never restarted";
        last = weapon->motion.GetFrame();
    }
    float blend = 0.0f;
    weapon->gripAVariant = 2;
    // Asked directly from the held state 27, other variants lead out of it again: 2 gives state 12
    // and 0 gives state 8.
    EXPECT_EQ(HeldMotionSwitch::Select(*weapon, HeldMotionSwitch::kWp0101, &blend), 12);
    weapon->gripAVariant = 0;
    EXPECT_EQ(HeldMotionSwitch::Select(*weapon, HeldMotionSwitch::kWp0101, &blend), 8);
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0105, 20), "849");
    // A state without a motion of its own gives null instead of a name, so callers of MotionOf
    // have to check for it.
    EXPECT_EQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0105, 26), nullptr);
}

TEST_F(EnemyWeaponTest, Wp0107WearsOutAfterOneUseAndIgnoresTheGrip)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = 0x40000000;
    wp0107* gun = AsWp0107(w.Make(Wp(0x107), spawn));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->action, cEnemyWeapon::kHeldByEnemy);
    EXPECT_EQ(gun->gripABone, 3);
    gun->TakeInGripB(w.holder, 0);
    gun->AddWear();
    EXPECT_EQ(gun->IsWornOut(), 1);
    // Starts at a value other than the expected one, so the later check for 0 proves that Select
    // wrote the blend.
    float blend = 1.0f;
    gun->playerMotionState = 2;
    gun->gripAVariant = 1;
    EXPECT_EQ(HeldMotionSwitch::Select(*gun, HeldMotionSwitch::kWp0107, &blend), 4) << "grip B, variant 1: 85d";
    EXPECT_EQ(blend, 0.0f);
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0107, 4), "85d");
    gun->gripAVariant = 7;
    EXPECT_EQ(HeldMotionSwitch::Select(*gun, HeldMotionSwitch::kWp0107, &blend), 2);
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0107, 2), "010");
}

TEST_F(EnemyWeaponTest, Wp0103PicksItsOwnPairs)
{
    wp0101* words = Weapon(0x40000000);
    ASSERT_NE(words, nullptr);
    // One row holds the current state, the five grip inputs and the expected next state with its
    // blend length. The blend can depend on the state that is left: with the alternate grip B,
    // state 0 goes to 4 with no blend, but state 3 goes to 4 over 10.
    struct Case {
        int state, gripA, variant, normal, alternate, changed;
        int next;
        float blend;
    } cases[] = {
        {0, 1, 0, 0, 0, 0, 6, 0.0f},  {1, 0, 0, 1, 0, 0, 2, 0.0f},  {0, 0, 0, 0, 1, 0, 4, 0.0f},
        {7, 1, 2, 0, 0, 0, 8, 0.0f},  {9, 1, 1, 0, 0, 0, 6, 0.0f},  {7, 1, 5, 0, 0, 0, 7, 0.0f},
        {7, 1, 1, 0, 0, 1, 6, 0.0f},  {7, 0, 0, 1, 0, 0, 2, 0.0f},  {3, 0, 0, 0, 1, 0, 4, 10.0f},
        {5, 0, 0, 0, 1, 0, 5, 10.0f},
    };
    for (const Case& c : cases) {
        // The object is a wp0101; the motion set comes in as an argument to Select, so any weapon
        // with these fields set can drive the wp0103 rules. All six inputs are rewritten for every
        // row, so nothing carries over from the row before.
        words->playerMotionState = c.state;
        words->gripAActive = c.gripA;
        words->gripAVariant = c.variant;
        words->gripBNormal = c.normal;
        words->gripBAlternate = c.alternate;
        words->gripChanged = c.changed;
        float blend = -1.0f;
        EXPECT_EQ(HeldMotionSwitch::Select(*words, HeldMotionSwitch::kWp0103, &blend), c.next) << c.state;
        EXPECT_EQ(blend, c.blend) << c.state;
    }
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0103, 8), "806");
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0103, 4), "804");
}

TEST_F(EnemyWeaponTest, Wp0100ReturnsToRestMotionsAndShowsItsLooks)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    wp0100* armour = AsWp0100(w.Make(Wp(0x100), spawn));
    ASSERT_NE(armour, nullptr);
    armour->Activate();
    // These types play once and fall back by themselves: 7 and 8 to rest type 6, 10 to rest type
    // 9. Forty frames are enough for each of them to finish.
    struct Case {
        int type, rest;
    } cases[] = {{7, 6}, {8, 6}, {10, 9}};
    for (const Case& c : cases) {
        wp0100::SetState(armour, c.type);
        EXPECT_EQ(armour->motionType, c.type);
        Frames(*armour, 40);
        EXPECT_EQ(armour->motionType, c.rest) << "type " << c.type;
    }
    bool seq = false;
    // A number without a motion of its own falls back to the suffix "000" and leaves the sequence
    // flag false.
    EXPECT_STREQ(wp0100::MotionSuffix(33, &seq), "000");
    EXPECT_FALSE(seq);
    wp0100::SetState(armour, 40);
    EXPECT_EQ(armour->actionPose, 0) << "a type outside 1-32 rests";
    const auto* mesh = static_cast<cMeshCtrl*>(ObjClassMember(*armour, ObjMem::MeshCtrl, 0));
    ASSERT_NE(mesh, nullptr);
    wp0100::MarkBroken(armour);
    // The look changes in the weapon's step, not in the call that asks for it, so one step runs
    // before each check. Mesh 3 is the broken look, and a new state 7 takes the weapon out of it
    // to mesh 1.
    cWeaponWorld::Step(*armour);
    EXPECT_EQ(mesh->GetCurrent(), 3);
    wp0100::SetState(armour, 7);
    cWeaponWorld::Step(*armour);
    EXPECT_EQ(mesh->GetCurrent(), 1);
}

TEST_F(EnemyWeaponTest, LeavingAnEventResetsWp0140sTransformByItsLook)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    auto* prop = dynamic_cast<wp0140*>(w.Make(Wp(0x140), spawn));
    ASSERT_NE(prop, nullptr);
    for (int look : {0, 1}) {
        // The look picks the resting place that LeaveEventMode restores: 0 for y and z with look
        // 0, but y 0.2 and z -0.1 with look 1. Angles and scale go back to 0 and 1 for both looks,
        // whatever the event left in them.
        prop->alternateLook = look;
        prop->EnterEventMode();
        EXPECT_EQ(prop->eventFlags & 1u, 1u);
        prop->Position() = D3DXVECTOR4(5.0f, 6.0f, 7.0f, 1.0f);
        prop->Angles() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        prop->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
        prop->LeaveEventMode();
        EXPECT_EQ(prop->eventFlags & 1u, 0u);
        EXPECT_FLOAT_EQ(prop->Position().y, look != 0 ? 0.2f : 0.0f) << look;
        EXPECT_FLOAT_EQ(prop->Position().z, look != 0 ? -0.1f : 0.0f) << look;
        EXPECT_FLOAT_EQ(prop->Angles().x, 0.0f);
        EXPECT_FLOAT_EQ(prop->Scale().x, 1.0f);
    }
}

TEST_F(EnemyWeaponTest, PackHoldersAreNeverDrawnAndTheirBanksGoWithTheCreator)
{
    wp0101* weapon = Weapon(0x40000000);
    ASSERT_NE(weapon, nullptr);
    // The plain pointer is taken before Release(), since the test still has to look at the holder
    // afterwards. Releasing the weapon retires the holder, and a retired object can still be read
    // here.
    cObj* holder = weapon->motionHolder.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->IsActive(), 0);
    EXPECT_EQ(cWeaponSetPack::IsHolderId(holder->objId), 1);
    ASSERT_NE(dynamic_cast<cWeaponSetPack*>(holder), nullptr);
    // A nonzero bankHeld shows that the holder really has a bank to give up when its creator goes.
    EXPECT_NE(dynamic_cast<cWeaponSetPack*>(holder)->bankHeld, 0u);
    weapon->Release();
    EXPECT_TRUE(holder->IsRetired());
}

} // namespace
