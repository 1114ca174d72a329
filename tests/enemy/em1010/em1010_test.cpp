// em1010 on its fixture packs: the load and its costume, the decision
// layer, the hit intake's chain, the surfaces and guns, the actions'
// chains, the flight of action 30 and two em1010 at once.

#include "enemy/em1010/Em1010World.h"

#include "StubPlayerView.h"

#include "enemy/em1010/Em1010Names.h"
#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "esp/EspManager.h"
#include "esp/EspRuntime.h"
#include "effectobj/et000f.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cCameraView.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "obj/HitInfo.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/PlayerPairedHold.h"
#include "obj/PlayerSideCharacters.h"
#include "player/PlayerCourseRide.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using em1010test::At;
using em1010test::cEm1010World;
using E = em1010;

// One camera for the whole program: the port's function in CameraOnIt captures nothing, so what it
// hands out must have static storage. TearDown takes the port away but leaves the eye and target
// here as they were last set.
Hw::cCameraView gView;

// A floor at y -7 under room 0x210's course (x -520..-480, z -700..-400).
struct cCourse {
    static constexpr int kRoom = 0x210;
    fixtures::Bytes collision;
    cCourse()
    {
        // The corner plus the two sizes give the floor: x runs from -520 to -480 and z from -700
        // to -400, all at y -7. The flight tests start at x -500, the middle of the strip, so they
        // have ground on both sides.
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-520.0f, -7.0f, -700.0f), 40.0f, 300.0f);
        collision = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom);
    }
    // The room goes while the bytes are still there, because a destructor's body runs before its
    // members are destroyed. Whatever LoadRoom keeps of the collision pointer therefore stays
    // valid for as long as the room is loaded.
    ~cCourse() { ColMeshManager::RemoveRoom(kRoom); }
};

// Each test gets a fresh world with both packs loaded, and the globals the tests touch are put
// back in TearDown. Most cases set waits, distances and flags on em1010 by hand and call one of
// its methods, so a result depends on that method and not on a run of frames leading up to it.
class Em1010Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test's body, so the bodies
        // can rely on both packs without checking again.
        ASSERT_TRUE(world.packReady);
        ObjCommandQueue::Clear();
        // A fixed seed makes the random rolls repeat from run to run, which the count of dodges in
        // 400 trials relies on. The queue is cleared first so that a test reading commands sees
        // its own.
        gRandom.SetSeed(1234);
    }
    void TearDown() override
    {
        // The camera port, the command queue and the character selector are globals that outlive
        // the world. A selector left at 1 would give the next test's em1010 the other guns.
        SetObjCameraPort(ObjCameraPort{});
        ObjCommandQueue::Clear();
        gPlayerCourseRide.character = 0;
    }
    // A camera behind the origin looking down +z.
    static void CameraOnIt()
    {
        ObjCameraPort port;
        port.currentView = [] { return static_cast<const Hw::cCameraView*>(&gView); };
        SetObjCameraPort(port);
        gView.SetEye(D3DXVECTOR4(0.0f, 2.0f, -10.0f, 1.0f));
        gView.SetTarget(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    }
    // A hit on hurt volume 0 travelling along -z (from em1010's front).
    static HitInfo FrontHit(E& e, int type, int damage, cGameObj* attacker = nullptr)
    {
        // The direction, not the contact point, says which side was struck: em1010 faces +z at yaw
        // 0, so a blow travelling along -z meets its front. The contact lies 1 up and 0.3 ahead of
        // its position, the point a deflected shot is later expected to leave from. Volume 0 is
        // written over by each call, so the second owner is cleared as well as the first being
        // set.
        cDmgWk& d = e.hurtVolume(0);
        d.SetHit(type, damage, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), e.Position() + D3DXVECTOR4(0, 1, 0.3f, 0));
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return HitFromVolume(d);
    }
    // Its up axis turned about z by the angle (pi/2: a wall, pi: a ceiling).
    static void Tilt(E& e, float angle)
    {
        // With row vectors the up axis is the matrix's second row, (-sin, cos, 0): (0, 1, 0)
        // becomes (-1, 0, 0) at pi/2 and (0, -1, 0) at pi. The inverse is rebuilt after the
        // rotation is set and the matrices after both, so that no later step works with a stale
        // turn.
        D3DXMATRIX r;
        D3DXMatrixRotationZ(&r, angle);
        e.SetRotationMatrix(r);
        e.RebuildInverseRotation();
        e.UpdateMatrices();
    }
    // The dispatcher alone, n frames.
    static void Dispatch(E& e, int n)
    {
        // Unlike the world's Frames, this runs no Step, so a test that uses it sets what it needs
        // by hand, such as timeScale, groundFlag or the player's distance, and those values are
        // not refreshed between frames by the test.
        for (int i = 0; i < n; ++i)
            e.Dispatch();
    }

    cEm1010World world;
};

// ---- the class (load, costume, guns)

TEST_F(Em1010Test, TheLevelWordChoosesTheFirstActionAndTheSelectorTheGuns)
{
    // The first two rows differ in the level word alone, which changes the action and its motion
    // but not the guns. The first and third differ in the selector alone, which moves the gun id
    // from 0x30000 to 0x30020 and the muzzle effects from 72 upward to 76 upward.
    const struct {
        std::uint32_t level;
        std::int32_t character;
        std::int32_t action;
        const char* motion;
        std::uint32_t gun;
        int firstMuzzle;
    } cases[] = {{0, 0, E::kActIdle, "pl0010_000.mot", 0x30000, 72},
                 {1, 0, E::kActDash, "pl0010_14a.mot", 0x30000, 72},
                 {0, 1, E::kActIdle, "pl0010_000.mot", 0x30020, 76}};
    for (const auto& c : cases) {
        // The selector has to be set and the log capture opened before the enemy is made: the
        // costume and gun line is expected from its making and would otherwise be missed.
        gPlayerCourseRide.character = c.character;
        Hw::cDebugCapture log;
        E* e = world.Enemy(c.level);
        ASSERT_NE(e, nullptr) << c.level;
        EXPECT_EQ(e->action, c.action) << c.level;
        EXPECT_STREQ(e->lastMotion, c.motion) << c.level;
        EXPECT_EQ(e->motionMissing, 0) << c.motion;
        EXPECT_EQ(E::GunId(), c.gun);
        for (int s = 0; s < E::kGuns; ++s)
            EXPECT_EQ(E::MuzzleEffect(s), c.firstMuzzle + s);
        EXPECT_EQ(e->hp, E::kMaxHp);
        EXPECT_EQ(e->costumeId, 0x10000);
        EXPECT_TRUE(log.Contains(c.character == 1 ? "[em1010] costume 0x10000 guns wp0020"
                                                  : "[em1010] costume 0x10000 guns wp0000"))
            << log.Text();
        EXPECT_EQ(e->IsFinished(), 0);
        // The action number is written directly instead of through Start, so nothing of these
        // actions runs. The check is that IsFinished stays 0 whatever the number, the last two
        // table entries included.
        for (int a : {0, 13, 29, 30, 31}) {
            e->action = a;
            EXPECT_EQ(e->IsFinished(), 0) << a;
        }
    }
}

TEST(Em1010Load, ACostumeThatDoesNotLoadFailsInitAndTheBodyRunsWithoutBankCopyGunsOrPlayer)
{
    {
        // Leaving the costume out does not clear packReady, since the first half of its condition
        // then holds without a load. So the null enemy below comes from making it, not from a pack
        // that failed. The inner scope ends this world before the next one starts the same shared
        // hit lists again.
        cEm1010World bare(false);
        ASSERT_TRUE(bare.packReady);
        EXPECT_EQ(bare.Enemy(0), nullptr) << "no box costume: Init fails";
    }
    // With the costume but no bank, body copy, guns or player, frames run.
    cEm1010World world(true, false);
    E* e = world.Enemy(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->em0080Obj.Get(), nullptr) << "no body copy in the pack";
    EXPECT_EQ(e->guns[0].Get(), nullptr);
    cEm1010World::Frames(*e, 30);
    // With no player to measure, the squared distance is expected to read 25, which is 5 units,
    // after 30 frames. The decisions thus have a usable number even when gPlayer is null.
    EXPECT_EQ(e->playerDistSq, 25.0f);
}

// The mesh flag 0x10 switch reaches the costume part; events 89 and 163
// alone build palettes, and only on the player's own costume; the cloth
// step takes the position each frame unless the cloths are held.
TEST_F(Em1010Test, TheMeshSwitchReachesThePartAndTheEventPalettesAndClothStepKeepTheirRules)
{
    // The pack must be in place before the object 0x10012 is made from it further down.
    ASSERT_TRUE(world.AddPack(demodata::Em1000BodyPack("pl0012"), "pl0012.dat"));
    E* e = world.Enemy(0);
    ASSERT_NE(e, nullptr);
    // The test world makes no children: a costume part is made here.
    auto* part = dynamic_cast<cGameObj*>(world.Make(0x10012, ObjSpawnInfo{}, false));
    ASSERT_NE(part, nullptr);
    e->costumePart.Set(part);
    ASSERT_NE(part->GetMesh(0), nullptr);
    // The run 0, 1, 0 checks clearing as well as setting: the last 0 would fail if the switch
    // could turn the flag on but not off, on the body or on the part.
    for (int on : {0, 1, 0}) {
        e->SetMeshFlag10(on);
        EXPECT_EQ((e->GetMesh(0)->GetFlags() & 0x10u) != 0, on != 0);
        EXPECT_EQ((part->GetMesh(0)->GetFlags() & 0x10u) != 0, on != 0) << "the part follows";
    }

    // Events 88 and 164 are the neighbours of the two that build, so a range test in place of the
    // two numbers would fail. The last two rows use the right events with other costumes, so the
    // event alone is not enough either.
    const struct {
        std::int32_t costume;
        int event;
        bool builds;
    } cases[] = {{0x10000, 89, true},   {0x10000, 163, true},  {0x10000, 88, false},
                 {0x10000, 164, false}, {0x10020, 89, false}, {0x10030, 163, false}};
    for (const auto& c : cases)
        EXPECT_EQ(E::EventBuildsPalettes(c.costume, c.event), c.builds) << std::hex << c.costume << std::dec << " "
                                                                        << c.event;
    // No event runs: an end releases what a begin built, never more.
    e->OnEventBegin(0);
    e->OnEventEnd(0);
    EXPECT_EQ(e->GetMesh(0)->PalettesReady(), 0);

    e->Position() = At(1.0f, 2.0f);
    e->UpdateCloth();
    EXPECT_EQ(e->clothPositionSet, 1);
    EXPECT_FLOAT_EQ(e->clothPosition.z, e->Position().z);
    // Bit 0x40000000 of flag word 6 is the hold. The body moves to x 3 while the cloth keeps x 1,
    // and the first update after the bit is cleared takes it straight to 3.
    GameFlags::SetBits(6, 0x40000000u);
    e->Position() = At(3.0f, 4.0f);
    e->UpdateCloth();
    EXPECT_FLOAT_EQ(e->clothPosition.x, 1.0f) << "held: the step does not run";
    GameFlags::ClearBits(6, 0x40000000u);
    e->UpdateCloth();
    EXPECT_FLOAT_EQ(e->clothPosition.x, 3.0f);
}

// An action outside the tables runs action 0; the fade follows the eye
// (no camera here: up) in 0.3-1 and is opaque under the scripted scene's
// bits or while locked.
TEST_F(Em1010Test, ActionsOutsideTheTablesRunTheIdleAndTheFadeStaysInItsRange)
{
    // Far from the origin (the eye of a camera there would fade it).
    E* e = world.Enemy(0, At(30.0f, 30.0f));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(30.0f, 31.0f)), nullptr);
    // The tables cover 0 to 31, so -1 and 32 are the nearest numbers outside on each side. The
    // long decision wait and a squared distance of 1, under the 6.25 at which an approach starts,
    // keep the idle action from moving on in the same call and hiding the result.
    for (int a : {-1, 32, 1000}) {
        e->action = a;
        e->step = 1;
        e->decideWait = 100.0f;
        e->playerDistSq = 1.0f;
        e->Dispatch();
        EXPECT_EQ(e->action, E::kActIdle) << a;
    }
    // One call adds 0.1 to the fade, so 0.5 becomes 0.6, and 1.0 stays at its ceiling. In the
    // other rows the fade jumps from 0.3 to 1.0 at once, without steps, for either bit of word 2
    // or for the lock.
    const struct {
        float before;
        std::uint32_t appBits;
        int locked;
        float after;
    } cases[] = {{0.5f, 0, 0, 0.6f}, {1.0f, 0, 0, 1.0f}, {0.3f, 0x400000u, 0, 1.0f}, {0.3f, 0x80000000u, 0, 1.0f},
                 {0.3f, 0, 1, 1.0f}};
    for (const auto& c : cases) {
        // Each row begins with all words cleared, or the 0x400000 of one row would still force the
        // fade to 1 in the next.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        if (c.appBits != 0)
            GameFlags::SetBits(2, c.appBits);
        e->fade = c.before;
        e->fadeLocked = c.locked;
        e->UpdateFade();
        EXPECT_NEAR(e->fade, c.after, 1.0e-6f) << c.before << " " << c.appBits << " " << c.locked;
    }
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

// ---- the decision layer

TEST_F(Em1010Test, NoDecisionWhileItsWaitRunsAndAWallWaits180)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 2.0f)), nullptr);
    e->MeasurePlayer();
    // The player stands 2 units away, yet Decide returns 0 and leaves the action alone while the
    // wait is above zero.
    e->decideWait = 5.0f;
    EXPECT_EQ(e->Decide(0), 0);
    EXPECT_EQ(e->action, E::kActIdle);
    // On a wall (up axis across the player's) it re-checks in 180 frames.
    e->decideWait = 0.0f;
    e->rangedWait = 100.0f;
    Tilt(*e, 1.5707964f);
    // The player is moved twice without MeasurePlayer being called again. The distance that
    // decides between waiting on the wall and dodging must therefore come from the player's
    // position at the time of Decide, not from the earlier measurement.
    gPlayer->Position() = At(0.0f, 30.0f);
    EXPECT_EQ(e->Decide(0), 0);
    EXPECT_EQ(e->decideWait, 180.0f);
    EXPECT_EQ(e->Decide(0), 0) << "waiting";
    // Close across the surfaces it dodges (parameter 1).
    e->decideWait = 0.0f;
    gPlayer->Position() = At(0.0f, 1.0f);
    EXPECT_EQ(e->Decide(0), 1);
    EXPECT_TRUE(e->IsAction(cObj::kModeNormal, E::kActDodge));
    EXPECT_EQ(e->parameter, 1);
}

TEST_F(Em1010Test, ExactlySixPointTwoFiveDoesNotStartTheApproach)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    // 6.25 is 2.5 units squared and the comparison is strict: at exactly 2.5 units it stays idle,
    // and at 6.26 it sets off. The wait of 100 keeps the decision layer from choosing an action of
    // its own, and Start puts it back to idle after a row that began the approach.
    const struct {
        float distSq;
        std::int32_t action;
    } cases[] = {{6.25f, E::kActIdle}, {6.26f, E::kActApproach}, {30.0f, E::kActApproach}};
    for (const auto& c : cases) {
        e->Start(E::kActIdle);
        e->decideWait = 100.0f;
        e->playerDistSq = c.distSq;
        e->CheckIdle();
        EXPECT_EQ(e->action, c.action) << c.distSq;
    }
}

TEST_F(Em1010Test, TheCeilingDropHappensOnceFromACeilingAndOnlyInSight)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 40.0f)), nullptr);
    // One point under a fifth of full health, the range in which the drop may be armed. The ranged
    // and dash waits are set high so that neither of those attacks is picked in its place.
    e->hp = E::kMaxHp / 5 - 1;
    e->decideWait = 0.0f;
    e->rangedWait = 100.0f;
    e->dashWait = 100.0f;
    e->playerDistSq = 100.0f;
    Tilt(*e, 3.1415927f);
    e->onWall = 1;
    // Out of the camera's sight: armed, not dropped.
    EXPECT_EQ(e->Decide(2), 0);
    // Arming and dropping are separate: the first Decide sets the armed word and returns 0 because
    // the camera does not see it, and the word keeps the drop pending until a later Decide finds
    // it in the camera's cone.
    EXPECT_EQ(e->ceilingDropArmed, 1);
    CameraOnIt();
    ASSERT_EQ(e->IsInCameraCone(), 1);
    EXPECT_EQ(e->Decide(2), 1);
    EXPECT_EQ(e->action, E::kActCeilingDrop);
    // Once dropping and no longer rising, the Check turns it upright.
    e->step = 1;
    e->velocity.y = 0.0f;
    e->CheckCeilingDrop();
    EXPECT_EQ(e->action, E::kActTurnUpright);
    EXPECT_EQ(e->ceilingDropArmed, 0);
    e->Start(E::kActIdle);
    EXPECT_EQ(e->Decide(2), 0) << "latched: never armed again";
    // On a wall (not hanging) an armed drop waits.
    e->ceilingDropArmed = 1;
    Tilt(*e, 1.5707964f);
    EXPECT_EQ(e->Decide(2), 0);
}

// ---- the hit intake

TEST_F(Em1010Test, TheEighthCounterableFrontHitAfterFiftyDamageCounters)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    cGameObj* p = world.Player(At(0.0f, 3.0f));
    ASSERT_NE(p, nullptr);
    // Nine is the player's 3 units squared. It is written here because no frame runs in this test
    // to measure it.
    e->playerDistSq = 9.0f;
    gGameProgress.difficulty = 4;
    // Type 113 doubles the chance to 1: every hit passes the roll.
    const HitInfo hit = FrontHit(*e, 113, 10);
    // At 49 the hits are not merely refused, they are not counted: the counter is still 0 after
    // ten of them, so none carries over once the damage reaches 50.
    e->escapeDamage = 49;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e->Counter(hit), 0) << "below 50 damage";
    EXPECT_EQ(e->counterHits, 0);
    e->escapeDamage = 50;
    // Seven hits are counted and return 0. The eighth returns 1, starts the taunt and sets the
    // counter back to 0, so the next counter needs eight more.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(e->Counter(hit), 0) << i;
    EXPECT_EQ(e->Counter(hit), 1);
    EXPECT_EQ(e->action, E::kActTaunt);
    EXPECT_EQ(e->counterHits, 0);
    bool recoil = false;
    for (const auto& c : enemytest::TakeCommands(*p))
        recoil = recoil || c.command == kPlayerRecoilRequest;
    EXPECT_TRUE(recoil) << "the player's countered word through its queue";
    // A type outside the list never counts, nor a hit from behind.
    EXPECT_EQ(e->Counter(FrontHit(*e, 1, 10)), 0);
    EXPECT_EQ(e->counterHits, 0);
    HitInfo behind = hit;
    // Only the direction is turned round; the contact point is still the one in front. A blow
    // travelling along +z goes the way em1010 faces, so it counts as coming from behind.
    behind.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(e->Counter(behind), 0) << i;
    EXPECT_EQ(e->counterHits, 0);
}

TEST_F(Em1010Test, ShotsFromWithinFourUnitsAreNotDeflected)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    // Sixteen is 4 units squared and is itself far enough, while 15.9 is not. The last two rows
    // hold the distance at 30 and show that type 7 is deflected and type 8 is not.
    const struct {
        float distSq;
        int type;
        int deflected;
    } cases[] = {{15.9f, 0, 0}, {16.0f, 0, 1}, {30.0f, 7, 1}, {30.0f, 8, 0}};
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    for (const auto& c : cases) {
        e->Start(E::kActIdle);
        // The cooldown is cleared for each row, so that a refusal comes from the distance or the
        // type and not from the deflection of the row before.
        e->flinchCooldown = 0.0f;
        e->playerDistSq = c.distSq;
        // The count before the call is also the zero-based index of the shot the call adds: with
        // none there the new one is at 0, with one there it is at 1. No frame runs between the
        // rows, so the earlier shots are still listed.
        const int shots = ObjManager::CountById(et0004::kId, 0);
        const HitInfo hit = FrontHit(*e, c.type, 10);
        EXPECT_EQ(e->Deflect(hit), c.deflected) << c.distSq << " " << c.type;
        EXPECT_EQ(e->action, c.deflected != 0 ? E::kActDeflect : E::kActIdle);
        ASSERT_EQ(ObjManager::CountById(et0004::kId, 0), shots + c.deflected);
        if (c.deflected != 0) {
            // The shot sent back leaves from where it struck.
            cObj* shot = ObjManager::FindByIdIndex(et0004::kId, shots);
            ASSERT_NE(shot, nullptr);
            const D3DXVECTOR4 p = static_cast<cGameObj*>(shot)->Position();
            EXPECT_NEAR(p.x, hit.contact.x, 1e-4f);
            EXPECT_NEAR(p.y, hit.contact.y, 1e-4f);
            EXPECT_NEAR(p.z, hit.contact.z, 1e-4f);
        }
    }
}

TEST_F(Em1010Test, AfterThreeHundredDamageAHitIsDodgedOneTimeInFour)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    const HitInfo hit = FrontHit(*e, 20, 10);
    e->escapeDamage = 299;
    EXPECT_EQ(e->RandomDodge(hit), 0);
    int dodges = 0;
    constexpr int kTrials = 400;
    for (int i = 0; i < kTrials; ++i) {
        // A dodge sets the damage back to 0 and changes the action, so both are restored before
        // each trial. Without this, trials after the first dodge would fall under the 300 limit
        // and never roll.
        e->escapeDamage = 300;
        e->Start(E::kActIdle);
        if (e->RandomDodge(hit) != 0) {
            ++dodges;
            EXPECT_EQ(e->action, E::kActDodge);
            EXPECT_GE(e->parameter, 1);
            EXPECT_LE(e->parameter, 4);
            EXPECT_EQ(e->escapeDamage, 0);
            EXPECT_EQ(e->noDamageTimer, 15.0f);
        }
    }
    // One in four of 400 is 100 dodges, and the two bounds accept 61 to 139. The standard
    // deviation is about 8.7, so the margin is over four and a half of them, wide enough for a
    // fair roll yet far from one in two or one in eight.
    EXPECT_GT(dodges, kTrials / 4 - 40);
    EXPECT_LT(dodges, kTrials / 4 + 40);
}

TEST_F(Em1010Test, NoHitWhileTheHitStopRunsAndAHitNeverTakesTheLastPoint)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->noDamageTimer, 3.0f) << "no hits for its first frames";
    EXPECT_EQ(e->TakesHits(), 0);
    e->noDamageTimer = 0.0f;
    EXPECT_EQ(e->TakesHits(), 1);
    // TakeHit is called directly and does not ask TakesHits first. That is why the second, deadly
    // hit below still lands although the first one's stop is running.
    e->TakeHit(FrontHit(*e, 20, 100));
    EXPECT_EQ(e->hp, E::kMaxHp - 100);
    EXPECT_GE(e->noDamageTimer, 3.0f);
    EXPECT_EQ(e->TakesHits(), 0) << "the hit's own stop";
    EXPECT_EQ(e->escapeDamage, 100);
    EXPECT_EQ(e->defeatedWord, 0);
    e->TakeHit(FrontHit(*e, 20, 100000));
    // The damage of 100000 leaves 1 point, and the defeat is told by defeatedWord. Code that waits
    // for hp to reach 0 would not see this defeat.
    EXPECT_EQ(e->hp, 1);
    EXPECT_EQ(e->defeatedWord, 1);
    EXPECT_EQ(e->IsDefeated(), 1);
    // While it carries someone nothing is taken, and it is no target.
    cGameObj* child = world.Player(At(0.0f, 5.0f));
    e->Hold(child);
    // Health and the no-damage timer are put back, so that while it holds someone the hold is the
    // one thing left to refuse the hit. The same two questions answer 1 as soon as the hold ends.
    e->hp = 100;
    e->noDamageTimer = 0.0f;
    EXPECT_EQ(e->TakesHits(), 0);
    EXPECT_EQ(e->IsTargetable(), 0);
    e->EndHold();
    EXPECT_EQ(e->TakesHits(), 1);
    EXPECT_EQ(e->IsTargetable(), 1);
}

TEST_F(Em1010Test, TheReactionClassesChooseTheirActions)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->groundFlag = 1;
    // These lookups are static and are called without an enemy. A pair of numbers picks the
    // motion: 2.5 twice gives 405, 1 twice gives 407, 0.2 twice gives 404, and a negative first
    // number with a positive second gives 406. A number and a flag pick the sound cue in the same
    // way.
    EXPECT_STREQ(E::DirectionalMotion(2.5f, 2.5f), "pl0010_405.mot");
    EXPECT_STREQ(E::DirectionalMotion(-1.0f, 1.0f), "pl0010_406.mot");
    EXPECT_STREQ(E::DirectionalMotion(1.0f, 1.0f), "pl0010_407.mot");
    EXPECT_STREQ(E::DirectionalMotion(0.2f, 0.2f), "pl0010_404.mot");
    EXPECT_EQ(E::HitSoundCue(3, false), 42);
    EXPECT_EQ(E::HitSoundCue(50, true), 46);
    EXPECT_EQ(E::HitSoundCue(12, true), 41);
    EXPECT_EQ(E::HitSoundCue(120, false), 47);
    EXPECT_EQ(E::HitSoundCue(999, false), 16);
}

// ---- surfaces and guns

TEST_F(Em1010Test, ItFallsAtAThirdOfItsGravityAndRisesAtFull)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    // Falling, it loses 0.0035 in a frame, so -0.1 becomes -0.1035. Rising, it loses 0.01, so 0.1
    // becomes 0.09. A speed of exactly 0 is treated as falling, which makes the top of a jump the
    // point where the weaker pull begins.
    const struct {
        float before, after;
    } cases[] = {{-0.1f, -0.1035f}, {0.0f, -0.0035f}, {0.1f, 0.09f}};
    for (const auto& c : cases) {
        e->physicsOn = 1;
        e->velocity = D3DXVECTOR4(0.0f, c.before, 0.0f, 1.0f);
        e->ApplyVelocity();
        EXPECT_NEAR(e->velocity.y, c.after, 1.0e-6f) << c.before;
    }
    e->physicsOn = 0;
    e->velocity.y = 0.5f;
    e->ApplyVelocity();
    EXPECT_EQ(e->velocity.y, 0.5f) << "suspended for the frame";
}

TEST_F(Em1010Test, ItsVelocityMovesItAlongItsFacing)
{
    // Own-frame z ahead: +z at yaw 0, +x at a quarter turn, -z turned round.
    constexpr float kPi = 3.14159265f;
    struct Case {
        float yaw, x, z;
    };
    for (const Case c : {Case{0.0f, 0.0f, 1.0f}, Case{0.5f * kPi, 1.0f, 0.0f}, Case{kPi, 0.0f, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw);
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        // The yaw takes effect through the matrices, so they are updated before the velocity is
        // applied. At a quarter turn the own-frame velocity (0, 0, 0.5) then moves it 0.5 along
        // +x. Gravity changes y in the same call, which is why x and z alone are compared.
        e->Angles().y = c.yaw;
        e->UpdateMatrices();
        e->timeScale = 1.0f;
        const D3DXVECTOR4 from = e->Position();
        e->physicsOn = 1;
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.5f, 1.0f);
        e->ApplyVelocity();
        EXPECT_NEAR(e->Position().x - from.x, 0.5f * c.x, 1e-4f);
        EXPECT_NEAR(e->Position().z - from.z, 0.5f * c.z, 1e-4f);
        e->Retire();
    }
}

// Standing tilted on the floor: below 0.7 it follows the surface's normal,
// above it the world up; either way a degree a frame at most.
TEST_F(Em1010Test, TheUpAxisFollowsTheSurfaceAtMostADegreeAFrame)
{
    // The two tilts, in radians, fall on either side of the limit. The floor is flat, so its
    // normal and the world's up are the same direction, and the same checks serve both rules.
    for (float tilt : {0.5f, 1.2f}) {
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        Tilt(*e, tilt);
        e->timeScale = 1.0f;
        e->groundFlag = 1;
        e->previousPosition = e->Position();
        float last = std::acos(e->RotationMatrix()._22);
        int turned = 0;
        for (int i = 0; i < 5; ++i) {
            // Each pass clears the velocity and sets the flag bit again, so every SnapToGround
            // starts from the same state and the up axis is the one thing that carries over from
            // frame to frame.
            e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            e->flags.fetch_or(4u);
            if (e->SnapToGround() == 0)
                break;
            // Rounding can lift the matrix entry slightly above 1, where acos would give a value
            // that is not a number and the comparisons below would fail. The entry is the cosine
            // of the tilt, because Tilt turns about z alone.
            const float now = std::acos(std::min(1.0f, e->RotationMatrix()._22));
            // A degree is about 0.01745 radians, so 0.0175 leaves a little room for rounding. The
            // line after it lets the tilt grow by no more than float noise.
            EXPECT_LE(last - now, 0.0175f) << tilt;
            EXPECT_GE(last - now, -1.0e-4f) << tilt;
            turned += last - now > 1.0e-4f ? 1 : 0;
            last = now;
        }
        // The loop stops early when the probe finds no ground. Without this check a probe that
        // failed on the first frame would pass the test with nothing measured.
        EXPECT_GT(turned, 0) << tilt;
    }
}

// Its ground probe passes through faces of flags 0x400000 and 0x2 (three
// units above the floor, out of the probe's reach below).
TEST_F(Em1010Test, TheGroundProbePassesThroughFacesOfItsFilterMask)
{
    constexpr int kRoom = 0x211;
    // A face without flags and one with 0x1000 both hold it, so it is the two filtered bits that
    // matter and not the mere presence of a flag.
    const struct {
        std::uint32_t faceFlags;
        int lands;
    } cases[] = {{0u, 1}, {0x400000u, 0}, {0x2u, 0}, {0x1000u, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.faceFlags);
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(40.0f, 3.0f, 40.0f), 4.0f, 4.0f, 255, c.faceFlags);
        const fixtures::Bytes collision = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        ASSERT_NE(ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom), nullptr);
        // The centre of the 4 by 4 quad, which runs from 40 to 44 in x and z, so the edges play no
        // part in the result.
        E* e = world.Enemy(0, At(42.0f, 3.0f, 42.0f));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->groundFlag = 1;
        e->previousPosition = e->Position();
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        e->flags.fetch_or(4u);
        EXPECT_EQ(e->SnapToGround(), c.lands);
        e->Retire();
        // The room is removed in every pass, before its collision bytes go out of scope and before
        // the next row loads the same room number with other face flags.
        ColMeshManager::RemoveRoom(kRoom);
    }
}

// When the room intro ends its effects keyed 15 fade out: still alive the
// frame after, gone once the fade has run.
TEST_F(Em1010Test, TheIntroEffectsFadeOutWhenTheIntroEnds)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    // Counts the living instances that carry both the key 15 and this enemy as owner. The owner is
    // kept as an address in integer form, so the pointer is cast for the comparison. Effects of
    // other owners with the same key are left out.
    const auto keyed = [e] {
        int n = 0;
        const EspInstanceList& list = EspManager::Instances().CreationOrder();
        for (const EspInstanceList::Node* i = list.First(); i != nullptr && i != list.End(); i = i->next)
            n += i->instance->IsAlive() && i->instance->key == 15 &&
                         i->instance->keyOwner == reinterpret_cast<std::uintptr_t>(e)
                     ? 1
                     : 0;
        return n;
    };
    const auto frame = [] {
        EspManager::Update();
        EspManager::Reclaim();
    };
    GameFlags::Store(2, 0x100000u);
    // The watch works on a change between two calls: this one sees the intro bit set, and the one
    // after the bit is cleared sees it gone and starts the fade. Without the first call there
    // would be no end to notice.
    e->WatchIntroEffect();
    ASSERT_EQ(EspManager::CallEffectOnObject(E::kId, 0, &e->timeScaleHandle, e, 15, e, 0), 1);
    frame();
    ASSERT_GT(keyed(), 0);
    GameFlags::Store(2, 0u);
    e->WatchIntroEffect();
    frame();
    EXPECT_GT(keyed(), 0) << "fading, not killed";
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(keyed(), 0);
}

// The attacks' effects go on the main motion's keep handle, so a reaction
// that kills its effects ends them with the attack.
TEST_F(Em1010Test, TheAttacksEffectsGoWithTheirMotion)
{
    for (int n : {E::kActString, E::kActDash, E::kActSpin}) {
        SCOPED_TRACE(n);
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        // Start only selects the action; its motion and effects come with the first Dispatch. That
        // is why each count is read after a Dispatch and not right after Start.
        e->Start(n);
        e->Dispatch();
        EXPECT_GT(e->motionEffects.effectA.Count(), 0);
        e->Start(E::kActLightHit);
        e->Dispatch();
        EXPECT_EQ(e->motionEffects.effectA.Count(), 0);
        e->Retire();
    }
}

// Juggled by an airborne player close by, it is lifted toward the
// player's height (80 percent of the way, a tenth of the rest a frame for
// 15 frames), not away from it.
TEST_F(Em1010Test, TheJuggleLiftsItTowardAnAirbornePlayer)
{
    // The player hovers 2 units up and half a unit ahead, with grounded at 0 below, which makes it
    // the airborne attacker the lift needs.
    cStubPlayerView player;
    player.Position() = player.centre = At(0.0f, 2.0f, 0.5f);
    player.hp = 100;
    player.grounded = 0;
    gPlayer = &player;
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->lastHitAttacker = &player;
    e->Start(E::kActJuggled);
    for (int i = 0; i < 40 && e->action == E::kActJuggled; ++i)
        e->Dispatch();
    // The target is 80 percent of 2, so 1.6. Each of the 15 frames closes a tenth of what is left,
    // leaving 0.9 to the power 15, about 0.206, of the way. The expected height is therefore 1.6
    // times 0.794, about 1.27.
    EXPECT_NEAR(e->Position().y, 1.6f * (1.0f - std::pow(0.9f, 15.0f)), 0.01f);
    // The stub lives on this test's stack, while the enemy points at it as the last attacker and
    // gPlayer does too. Both are dealt with here, since the world's own clearing comes after the
    // stub is gone.
    e->Retire();
    gPlayer = nullptr;
}

TEST_F(Em1010Test, DuringTheIntroItTakesToAWallBehindItAsItFacesAndNeverToOneAhead)
{
    // A wall at z = -1.2 facing +z. Facing +z (yaw 0) em1010 has it behind;
    // turned round (yaw pi) ahead, its surface turn the same either way.
    constexpr int kWallRoom = enemytest::cSoldierFloor::kRoom + 1;
    constexpr float kPi = 3.14159265f;
    fixtures::ColBlockSpec spec;
    // The quad starts at x 5 and runs 10 units towards -x, from y -1 up to 4. The enemy at the
    // origin is thus opposite its middle and well away from the edges.
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(5.0f, -1.0f, -1.2f), D3DXVECTOR3(-10.0f, 0.0f, 0.0f), 5.0f);
    const fixtures::Bytes wall = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    ASSERT_NE(ColMeshManager::LoadRoom(wall.data(), wall.size(), nullptr, 0, kWallRoom), nullptr);
    struct Case {
        float yaw;
        bool intro, attaches;
    };
    // The first two cases differ in the yaw alone and the first and third in the intro bit alone,
    // so both the facing and the bit are shown to be needed.
    for (const Case c : {Case{0.0f, true, true}, Case{kPi, true, false}, Case{0.0f, false, false}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " intro " << c.intro);
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        if (c.intro)
            GameFlags::SetBits(2, 0x100000);
        else
            GameFlags::ClearBits(2, 0x100000);
        // Both positions are set, so the frame holds no movement: the wall is found by the reach
        // behind it, 1.2 units here, and not by having travelled into it.
        e->Position() = e->previousPosition = At(0.0f, 0.0f);
        e->Angles().y = c.yaw;
        e->SetRotationMatrix(D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        e->RebuildInverseRotation();
        e->UpdateMatrices();
        EXPECT_EQ(e->IntroWallAttach(), c.attaches ? 1 : 0);
        if (c.attaches) {
            EXPECT_NEAR(e->Position().z, -1.2f, 1e-3f) << "on the wall";
            EXPECT_NEAR(e->RotationMatrix()._23, 1.0f, 1e-3f) << "its up axis along the wall's normal";
            EXPECT_EQ(e->action, E::kActLand);
        }
        e->Retire();
    }
    GameFlags::ClearBits(2, 0x100000);
    ColMeshManager::RemoveRoom(kWallRoom);
}

TEST_F(Em1010Test, InactiveSlotsNeverTurnOrFireAndTheSweepStartsOnlySlotOne)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 20.0f)), nullptr);
    // The slots are stopped first, so that 60 frames of full-rate aiming run with none of them
    // active. A return other than 0, or a single shot, would mean an idle slot had turned or
    // fired.
    e->StopAims();
    e->timeScale = 1.0f;
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(e->UpdateAims(1.0f), 0);
    EXPECT_EQ(e->shotsFired, 0);
    // The sweep is entered at step 2 through the third argument, so one Dispatch brings it to step
    // 3, where slot 1 is active and the firing count begins.
    e->Start(E::kActGunSweep, 0, 2);
    e->Dispatch();
    EXPECT_EQ(e->step, 3);
    for (int s = 0; s < E::kGuns; ++s)
        EXPECT_EQ(e->gunSlots[s].mActive, s == 1 ? 1 : 0) << s;
    Dispatch(*e, 29);
    EXPECT_EQ(e->shotsFired, 0) << "the first shot after 30 frames";
    // These 13 frames end at frame 42 of the count, which takes in the shots at 30, 36 and 42. The
    // 29 frames before them stop one short of the first shot.
    Dispatch(*e, 13);
    EXPECT_EQ(e->shotsFired, 3) << "then every 6";
    EXPECT_EQ(E::SeqHitType(1), 335);
    EXPECT_EQ(E::SeqHitType(6), 335);
    EXPECT_EQ(E::SeqHitType(2), 336);
    EXPECT_EQ(E::SeqHitType(3), 337);
    EXPECT_EQ(E::SeqHitType(4), 334);
    EXPECT_EQ(E::SeqHitType(9), 334);
}

// ---- the actions' chains

TEST_F(Em1010Test, DodgeFourChainsFiveThenTheBackJumpAtThirtyThreeFrames)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->Start(E::kActDodge, 4);
    int frame = 0;
    // The parameter is part of the condition because dodge 5 is the same action with another
    // parameter; watching the action alone would run on through both dodges. The limit of 100
    // keeps a chain that breaks from hanging the test.
    while (e->action == E::kActDodge && e->parameter == 4 && frame < 100) {
        e->Dispatch();
        ++frame;
    }
    EXPECT_TRUE(e->IsAction(cObj::kModeNormal, E::kActDodge));
    EXPECT_EQ(e->parameter, 5);
    EXPECT_EQ(frame, 34) << "step 0, then 33 frames";
    frame = 0;
    while (e->action == E::kActDodge && frame < 100) {
        e->Dispatch();
        ++frame;
    }
    EXPECT_EQ(e->action, E::kActBackJump);
    EXPECT_EQ(frame, 34);
    // Another dodge ends at its motion's end (40 frames), not its timer.
    e->Start(E::kActDodge, 2);
    frame = 0;
    while (e->action == E::kActDodge && frame < 100) {
        e->Dispatch();
        ++frame;
    }
    EXPECT_EQ(e->action, E::kActIdle);
    EXPECT_GT(frame, 34);
}

TEST_F(Em1010Test, TheStringsThirdPartNeedsAHitAndFlagABitFour)
{
    for (bool landed : {false, true}) {
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->Start(E::kActString);
        bool third = false;
        for (int i = 0; i < 200 && e->action == E::kActString; ++i) {
            // A landed blow is faked by setting the hit word of the first attack sequence, and
            // only during step 1, the string's first part. The word is set ahead of Dispatch so
            // that the same frame can read it.
            if (landed && e->step == 1)
                e->seqHits(0).hit.store(1);
            e->Dispatch();
            // The third part is recognised by its motion's name at any time in the run, because
            // the action has gone back to idle by the end. The null check comes first, since a
            // string cannot be built from a null pointer.
            third = third || (e->lastMotion != nullptr && std::string(e->lastMotion) == "pl0010_14f.mot");
        }
        EXPECT_EQ(third, landed);
        EXPECT_EQ(e->action, E::kActIdle);
    }
}

// The demo's motions with the one named changed by `change`.
template <typename F>
std::vector<demodata::cEm1000Motion> MotionsWith(const char* name, F change)
{
    // The change is made to a copy, so the demo's own list stays whole for other tests. A name
    // that matches no motion changes nothing and gives no error, so the names passed in must match
    // the list exactly.
    std::vector<demodata::cEm1000Motion> motions = demodata::Em1010Motions();
    for (demodata::cEm1000Motion& m : motions)
        if (std::string(m.motion) == name)
            change(m);
    return motions;
}

// A landed first part without bit 4 of flag A in the second's sequence
// never reaches the third; dodge 5 on a motion shorter than 33 frames
// back-jumps at its end.
TEST(Em1010Chains, TheStringsThirdPartNeedsFlagABitFourAndDodgeFiveLeavesAtItsMotionsEnd)
{
    {
        // Only the flags of the second part's motion are cleared. The hit is still faked below, so
        // the missing bit is the one difference from the string that does reach its third part.
        cEm1010World world(true, true, MotionsWith("pl0010_1c1.mot", [](auto& m) { m.flags.clear(); }));
        ASSERT_TRUE(world.packReady);
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->Start(E::kActString);
        bool third = false;
        for (int i = 0; i < 200 && e->action == E::kActString; ++i) {
            if (e->step == 1)
                e->seqHits(0).hit.store(1);
            e->Dispatch();
            third = third || (e->lastMotion != nullptr && std::string(e->lastMotion) == "pl0010_14f.mot");
        }
        // Shows that the blow was noticed. The third part is therefore left out because of the
        // flag, not because the hit was lost.
        EXPECT_EQ(e->attackLanded, 1);
        EXPECT_FALSE(third);
        EXPECT_EQ(e->action, E::kActIdle);
    }
    // Twenty frames end before the 33-frame timer, so the motion's end must cause the back jump.
    // The first world was closed by its scope, which matters because the worlds share the global
    // hit lists.
    cEm1010World world(true, true, MotionsWith("pl0010_01b.mot", [](auto& m) { m.frames = 20; }));
    ASSERT_TRUE(world.packReady);
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->Start(E::kActDodge, 5);
    int frame = 0;
    while (e->action == E::kActDodge && frame < 100) {
        e->Dispatch();
        ++frame;
    }
    EXPECT_EQ(e->action, E::kActBackJump);
    EXPECT_LT(frame, 34) << "before its 33-frame timer";
}

TEST_F(Em1010Test, TheThrowAlwaysGoesOnToTheDashWithTheDecisionFree)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    e->timeScale = 1.0f;
    // A wait of 50 is set so that the 0 expected afterwards is the throw's doing. With the wait
    // left running, Decide would return 0 during the dash.
    e->decideWait = 50.0f;
    e->Start(E::kActBarGridThrow);
    int i = 0;
    for (; i < 100 && e->action == E::kActBarGridThrow; ++i)
        e->Dispatch();
    EXPECT_EQ(e->action, E::kActDash);
    EXPECT_EQ(e->decideWait, 0.0f);
    EXPECT_EQ(e->gridRequests, 1);
    EXPECT_EQ(e->lastGridType, 4) << "the crossed grid";
}

TEST_F(Em1010Test, TheGridLeavesAheadOfItAsItFaces)
{
    // The crossed grid stands 1.5 up and 1 ahead and flies ahead at 0.2,
    // ahead being where em1010 faces: +z at yaw 0, -z turned round.
    constexpr float kPi = 3.14159265f;
    ASSERT_NE(world.Player(At(0.0f, 5.0f)), nullptr);
    for (const float yaw : {0.0f, kPi}) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        e->Angles().y = yaw;
        e->UpdateMatrices();
        e->SpawnBarGrid(4, 1);
        et000f* grid = nullptr;
        // The grid is looked for among the first eight of its id. A retired one is passed over, so
        // in the second pass the grid of the first cannot be taken for the new one.
        for (int i = 0; grid == nullptr && i < 8; ++i)
            if (et000f* g = AsEt000f(ObjManager::FindByIdIndex(et000f::kId, i)); g != nullptr && !g->IsRetired())
                grid = g;
        ASSERT_NE(grid, nullptr);
        const float ahead = yaw == 0.0f ? 1.0f : -1.0f;
        EXPECT_NEAR(grid->Position().x, e->Position().x, 1e-3f);
        EXPECT_NEAR(grid->Position().y, e->Position().y + 1.5f, 1e-3f);
        EXPECT_NEAR(grid->Position().z, e->Position().z + ahead, 1e-3f);
        // The speed turns with the facing as the offset does: 0.2 along +z at yaw 0 and 0.2 along
        // -z at yaw pi, with no sideways part in either case.
        EXPECT_NEAR(grid->velocity.z, 0.2f * ahead, 1e-4f);
        EXPECT_NEAR(grid->velocity.x, 0.0f, 1e-4f);
        grid->Retire();
        e->Retire();
    }
}

TEST_F(Em1010Test, ALightHitsFirstEightFramesRunOnThePlayersChannel)
{
    for (int a : {E::kActLightHit, E::kActDirectionalHit}) {
        E* e = world.Enemy();
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->Start(a);
        int own = 0;
        for (int i = 0; i < 15; ++i) {
            // The word is cleared before each frame, so the sum counts the frames in which the
            // action itself asks for the clock, 8 of the 15, and not a value left standing from
            // the first.
            e->useOwnClock = 0;
            e->Dispatch();
            own += e->useOwnClock;
        }
        EXPECT_EQ(own, 8) << a;
    }
    // In slow motion (its channel at a quarter, the player's at full) the
    // first 8 frames step at the player's scale, the rest at its own.
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    TimeScaleManager::SetChannelValue(2, 0.25f);
    TimeScaleManager::SetChannelValue(1, 1.0f);
    TimeScaleManager::RecomputeGroups();
    e->Start(E::kActLightHit);
    // This first Update is not recorded. The list begins with the second, and its first 8 entries
    // read 1, the player's scale, before the enemy's own 0.25 takes over.
    e->Update();
    std::vector<float> scales;
    for (int i = 0; i < 12; ++i) {
        e->Update();
        scales.push_back(e->timeScale);
    }
    // The channels are global, so they are reset before the comparison and the next test starts at
    // normal speed even if this one fails.
    TimeScaleManager::ResetAllValues();
    TimeScaleManager::RecomputeGroups();
    const std::vector<float> want = {1, 1, 1, 1, 1, 1, 1, 1, 0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(scales, want);
}

// Flung, it follows the point the player holds it at while the player
// holds it, through faces of flags 0x400000 (a wall of them stands between
// the player and the point); the throw's direction byte sends it away from
// the player's facing.
TEST_F(Em1010Test, FlungItFollowsThePlayersHoldPointAndTheThrowSendsItAway)
{
    constexpr int kRoom = 0x211;
    fixtures::ColBlockSpec wall;
    const D3DXVECTOR3 a(-2.0f, 0.0f, 3.25f), b(2.0f, 0.0f, 3.25f), c(2.0f, 4.0f, 3.25f), d(-2.0f, 4.0f, 3.25f);
    // The two triangles of the wall are added in both windings, so the wall has a face towards
    // each side. Passing through it is then due to the face flag and not to the probe meeting a
    // back face.
    for (const auto& t : {std::array{a, b, c}, std::array{a, c, d}, std::array{a, c, b}, std::array{a, d, c}})
        fixtures::AddColTriangle(wall, t[0], t[1], t[2], 255, 0x400000u);
    const fixtures::Bytes collision = fixtures::BuildColContainer({fixtures::BuildColBlock(wall)});
    ASSERT_NE(ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom), nullptr);
    struct cHolding : cStubPlayerView {
        cPlayerPairedHold hold;
        const cObj* held = nullptr;
        cPlayerPairedHold* PairedHold() override { return &hold; }
        cObj* EnemyLink(int slot) const override { return slot == 1 ? const_cast<cObj*>(held) : nullptr; }
    };
    cHolding player;
    player.Position() = player.centre = At(0.0f, 0.0f, 3.0f);
    player.hp = 100;
    player.Angles().y = 0.5f;
    player.UpdateMatrices();
    player.hold.handPoint = At(0.0f, 2.5f, 3.5f);
    gPlayer = &player;
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    // The link is set before OnFlung. Without a player who holds it, the first Dispatch would go
    // straight to the knock-down, as the next test shows.
    player.held = e;
    e->OnFlung();
    for (int i = 0; i < 30; ++i) {
        e->Dispatch();
        e->UpdateMatrices();
    }
    ASSERT_EQ(e->action, E::kActFlung);
    const cModelNode* root = e->GetBone(0);
    ASSERT_NE(root, nullptr);
    // The root bone is measured, not the object's position, as it is the body that has to hang at
    // the hold point (0, 2.5, 3.5). Entries _42 and _43 are the y and z of its world translation,
    // kept current by the UpdateMatrices in the loop.
    EXPECT_NEAR(root->world._42, 2.5f, 0.05f);
    EXPECT_NEAR(root->world._43, 3.5f, 0.05f);
    // Changing the link state releases the hold as a throw. The hit angle then points opposite to
    // the player's yaw: 0.5 minus pi, about -2.64.
    player.hold.linkState = 1;
    e->Dispatch();
    EXPECT_EQ(e->action, E::kActKnockDown);
    EXPECT_EQ(e->thrownWord, 1);
    EXPECT_NEAR(e->hitAngle, 0.5f - 3.1415927f, 1e-4f);
    e->Retire();
    gPlayer = nullptr;
    ColMeshManager::RemoveRoom(kRoom);
}

TEST_F(Em1010Test, AThrowKnocksDownWithParameterZeroAndTheSlamCostsItsFallingFrames)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 2.0f)), nullptr);
    e->timeScale = 1.0f;
    e->OnFlung();
    EXPECT_EQ(e->action, E::kActFlung);
    e->Dispatch();
    EXPECT_EQ(e->action, E::kActKnockDown) << "a stand-in player holds nothing";
    EXPECT_EQ(e->parameter, 0);
    EXPECT_EQ(e->thrownWord, 1);
    // The slam: 12 frames falling, then 12 points on landing.
    e->Start(E::kActSlam);
    e->groundFlag = 0;
    // The ground flag is kept at 0 so that each of the 12 calls counts as a falling frame. The
    // damage is one point a frame, taken when the flag comes back and not during the fall, so
    // health is read just before landing.
    Dispatch(*e, 12);
    const int before = e->hp;
    e->groundFlag = 1;
    e->Dispatch();
    EXPECT_EQ(e->slamDamage, 12);
    EXPECT_EQ(before - e->hp, 12);
    EXPECT_EQ(e->action, E::kActKnockDown);
    EXPECT_EQ(e->step, 5) << "at step 4, its motion started";
}

TEST_F(Em1010Test, RemovalTakesOneHundredTwentyOneGlobalFrames)
{
    E* e = world.Enemy();
    ASSERT_NE(e, nullptr);
    e->ForceDeath(0);
    EXPECT_EQ(e->action, E::kActRemoval);
    e->Dispatch();
    EXPECT_EQ(e->hp, 0);
    // At a quarter speed its own clock would need about four times as many frames, so removal at
    // the 121st after the opening one shows that the count runs on global time.
    e->timeScaleHandle.SetOwnScale(0.25f);
    Dispatch(*e, 120);
    EXPECT_FALSE(e->IsRetired()) << "its own clock does not slow it";
    e->Dispatch();
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(e->finishedWord, 1);
    EXPECT_EQ(e->IsDefeated(), 1);
}

// ---- the flight (action 30)

TEST(Em1010Flight, ZonesByZ)
{
    // The range is closed at its upper end: -500 is still in zone 3 and -499 is in none. Below it,
    // -639 is already in zone 0 while -650 is outside, so both ends give -1.
    const struct {
        float z;
        int zone;
    } cases[] = {{-650.0f, -1}, {-639.0f, 0}, {-600.0f, 1}, {-570.0f, 2},
                 {-540.0f, 3},  {-500.0f, 3}, {-499.0f, -1}, {-400.0f, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(E::FlightZone(c.z), c.zone) << c.z;
}

// The world of the other tests with the course floor added and a character already in em1010's
// hold. As a derived member the course is built after the world and removed before it.
class Em1010FlightTest : public Em1010Test {
protected:
    // em1010 holding a character at the point, the player behind it.
    E* Flying(const D3DXVECTOR4& at)
    {
        E* e = world.Enemy(0, at);
        if (e == nullptr)
            return nullptr;
        ObjSpawnInfo spawn;
        spawn.position = at;
        child = static_cast<cGameObj*>(world.Make(0x60011, spawn, false));
        // The player stands 20 units behind along z, which is where the squared distance of 400
        // set below comes from.
        player = world.Player(at + D3DXVECTOR4(0.0f, 0.0f, -20.0f, 0.0f));
        if (child == nullptr || player == nullptr)
            return nullptr;
        e->timeScale = 1.0f;
        e->playerDistSq = 400.0f;
        // The hold comes last because it starts the carry action; the distance and time scale are
        // already in place when the first Dispatch runs.
        e->Hold(child);
        return e;
    }
    // The player was queued action 461 and the slow state's end.
    void ExpectTheFlightsEndCalls()
    {
        bool action461 = false, slowEnds = false;
        for (const auto& c : enemytest::TakeCommands(*player)) {
            action461 = action461 || c.command == kPlayerStartAction461;
            slowEnds = slowEnds || c.command == kPlayerEndSlowState;
        }
        EXPECT_TRUE(action461);
        EXPECT_TRUE(slowEnds);
    }
    cCourse course;
    cGameObj* child = nullptr;
    cGameObj* player = nullptr;
};

TEST_F(Em1010FlightTest, TheFlightOpensWithTheHorizontalGrid)
{
    E* e = Flying(At(-500.0f, -7.0f, -600.0f));
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 300 && e->gridRequests == 0; ++i)
        e->Dispatch();
    EXPECT_EQ(e->gridRequests, 1);
    EXPECT_EQ(e->lastGridType, 0);
    EXPECT_EQ(e->flightAttackDone, 1);
    // The height is the floor's -7 plus 2.5, so -4.5: it keeps its height over the ground below
    // and not over the world's zero.
    EXPECT_NEAR(e->Position().y, -7.0f + 2.5f, 0.05f) << "hovering over the ground";
    EXPECT_EQ(child->Position().x, e->Position().x) << "the carried character follows";
    EXPECT_EQ(child->Position().z, e->Position().z);
}

// Beyond -500 no zone: it waits in its opening motion and attacks nothing.
TEST_F(Em1010FlightTest, BeyondMinusFiveHundredNoZoneAndNoAttack)
{
    // The course floor reaches to z -400, so at -480 there is still ground beneath it. The missing
    // zone is the one reason for not attacking.
    E* e = Flying(At(-500.0f, -7.0f, -480.0f));
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 200; ++i) {
        e->Dispatch();
        ASSERT_NE(e->lastMotion, nullptr);
        for (const char* attack : {"pl0010_7c2.mot", "pl0010_7c3.mot", "pl0010_7c4.mot"})
            EXPECT_STRNE(e->lastMotion, attack) << i;
    }
    EXPECT_EQ(e->gridRequests, 0);
}

TEST_F(Em1010FlightTest, ArrivalHandsStageOneToTwoTheNextFrameAndTheWaitFollowsTheDifficulty)
{
    for (int difficulty : {0, 1, 2}) {
        gGameProgress.difficulty = difficulty;
        // It starts 2.7 units short of the -424.3 where the flight ends, inside the 6 units that
        // count as arrived, so the first Dispatch already ends stage one.
        E* e = Flying(At(-500.0f, -7.0f, -427.0f));
        ASSERT_NE(e, nullptr);
        e->Dispatch();
        EXPECT_EQ(e->step, 1);
        EXPECT_EQ(e->parameter, 1) << "arrived within 6 units";
        e->Dispatch();
        EXPECT_EQ(e->step, 2) << "stage 2 the next frame";
        int waited = 0;
        for (int i = 0; i < 400 && e->step < 6; ++i) {
            e->Dispatch();
            // Counts the frames spent in step 5, the wait: 2 at difficulty 0 and 1, but 180 at 2.
            // The limit of 400 frames leaves room for the longer one.
            waited += e->step == 5 ? 1 : 0;
        }
        EXPECT_EQ(waited, difficulty <= 1 ? 2 : 180) << difficulty;
        e->Dispatch();
        EXPECT_EQ(e->step, 7);
        EXPECT_EQ(e->fadeLocked, 1);
        EXPECT_NEAR(e->Position().z, -424.3f, 0.05f);
    }
}

// The player's calls of the flight's end and the carried character's stage
// go through their queues; em1010 runs before the carried pl0045's category.
TEST_F(Em1010FlightTest, TheStageWordAndThePlayersCallsGoThroughTheQueues)
{
    EXPECT_LT(ObjFactoryCategory(E::kId), ObjFactoryCategory(0x10045));
    // Difficulty 0 gives the 2-frame wait, so the 100 frames allowed below are enough to reach
    // step 7. The 180-frame wait of difficulty 2 would not fit in them.
    gGameProgress.difficulty = 0;
    E* e = Flying(At(-500.0f, -7.0f, -427.0f));
    ASSERT_NE(e, nullptr);
    Dispatch(*e, 3);
    std::vector<int> stages;
    for (const auto& c : enemytest::TakeCommands(*child))
        if (c.command == kCompanionCaptiveStage)
            stages.push_back(c.value);
    EXPECT_EQ(stages, (std::vector<int>{0, 7})) << "7c0, then 7c7 after arrival";
    for (int i = 0; i < 100 && e->step < 7; ++i)
        e->Dispatch();
    ASSERT_EQ(e->step, 7);
    ExpectTheFlightsEndCalls();
}

// A carried character that goes mid-flight leaves the flight running: it
// still reaches its end (player action 461, the slow state's end).
TEST_F(Em1010FlightTest, ACarriedCharacterThatGoesLeavesTheFlightToGoOnToItsEnd)
{
    gGameProgress.difficulty = 0;
    E* e = Flying(At(-500.0f, -7.0f, -430.0f));
    ASSERT_NE(e, nullptr);
    Dispatch(*e, 2);
    ASSERT_EQ(e->action, E::kActCarry);
    Hw::cDebugCapture log;
    // The test destroys the character itself, so it is first taken out of the world's list of made
    // objects; left there, the list would keep a pointer to an object that is gone.
    world.made.erase(std::remove(world.made.begin(), world.made.end(), static_cast<cObj*>(child)), world.made.end());
    child->Retire();
    child->Destroy(true);
    enemytest::TakeCommands(*player);
    for (int i = 0; i < 400 && e->step < 7; ++i) {
        e->Dispatch();
        // Checked in every frame, so a short fall back to idle when the character is lost would be
        // caught even if the flight somehow resumed.
        ASSERT_EQ(e->action, E::kActCarry) << i;
    }
    EXPECT_EQ(e->step, 7);
    EXPECT_NEAR(e->Position().z, -424.3f, 0.05f);
    ExpectTheFlightsEndCalls();
    const std::string& text = log.Text();
    // The search is repeated from just past the first find, so the message must be there and must
    // not come again in the frames that follow.
    const std::size_t first = text.find("the carried character went");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("the carried character went", first + 1), std::string::npos) << "said once";
}

TEST_F(Em1010Test, TwoEm1010KeepTheirOwnWordsWhileOneHolds)
{
    E* a = world.Enemy(0, At(-3.0f, 0.0f));
    E* b = world.Enemy(0, At(3.0f, 0.0f));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    cGameObj* child = world.Player(At(0.0f, 5.0f));
    EXPECT_EQ(Em1010Names::Grab(a, child), child);
    EXPECT_EQ(Em1010Names::IsGrabbing(a), 1);
    EXPECT_EQ(Em1010Names::IsGrabbing(b), 0);
    EXPECT_EQ(a->action, E::kActCarry);
    EXPECT_EQ(b->action, E::kActIdle);
    // The stage is refused on an enemy without a hold and stays at -1. Releasing such an enemy is
    // likewise harmless to the other, whose hold is checked again right after.
    Em1010Names::SetCaptiveStage(b, 4);
    EXPECT_EQ(b->captiveStage, -1) << "b holds no one";
    Em1010Names::ReleaseGrab(b);
    EXPECT_EQ(Em1010Names::IsGrabbing(a), 1);
    Em1010Names::ReleaseGrab(a);
    EXPECT_EQ(Em1010Names::IsGrabbing(a), 0);
    EXPECT_EQ(a->action, E::kActIdle);
    // Any other object: nothing.
    EXPECT_EQ(Em1010Names::Grab(child, a), nullptr);
    EXPECT_EQ(Em1010Names::IsGrabbing(child), 0);
}

} // namespace
