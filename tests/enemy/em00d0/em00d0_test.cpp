// The boss em00d0 on the demo packs: its load and parts, the hit routing
// through the arm and the front segment (hit points queued to the parts,
// the arm down, the segment kept at 1, the light types), the gauge, the
// timed state under accessory 7, the face order, the gate and the chain
// window, the lowered arm and the ride, the core phase and the finisher,
// the arena's collision group 61 switched at the serial point, the arm
// down's repair, the death camera, the player's pin queued across frames,
// and the parts' motion tables, follow-ups, breaks and repairs.

#include "enemy/em00d0/Em00d0World.h"

#include "gimmick/gm03/gm0370.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSet.h"
#include "obj/cLinkedPartnerOps.h"
#include "scene/RoomObjectParams.h"

#include "obj/OnMoveObjList.h"

#include "effectobj/et0012.h"

#include "state/TimeScale.h"

#include "enemy/WindowSequence.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "obj/EspHandle.h"

#include "model/cAddMotion.h"

#include "hit/cAtHit.h"
#include "hit/cColliderSet.h"
#include "hit/cObjHit.h"

#include "obj/catalogue/ObjMemberRecords.h"

#include "enemy/BodyDrawWords.h"
#include "enemy/MainListObjects.h"
#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using em00d0test::cEm00d0World;

// gtest builds a new fixture for each test, so the world's constructor runs every time: the packs
// are loaded again, the difficulty is back at 2 and the game flags are cleared. A test may
// therefore change any of these without affecting the next one.
class Em00d0Made : public ::testing::Test {
protected:
    // The asserts stop a test before its body when a part is absent, which is why the tests use
    // Arm(0), Segment(0) and both side pieces without checking them again. Arms 1 and 2 exist too,
    // but the world has already killed them.
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->Arm(0), nullptr);
        ASSERT_NE(boss->Segment(0), nullptr);
        ASSERT_NE(boss->Side(0), nullptr);
        ASSERT_NE(boss->Side(1), nullptr);
        // Straight ahead of face 0, level with the body.
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    // Steps the boss and its parts only. The player is not updated here, so it stays where a test
    // puts it, and commands queued for it remain on the queue until the test takes them.
    void Frames(int n)
    {
        for (int f = 0; f < n; ++f)
            cEm00d0World::Frame(*boss);
    }
    // The player at a point of the front face's space (probed through the
    // boss's own measure: its axes are the rows of the face frame).
    void PlaceInFaceSpace(float x, float y, float z)
    {
        // Finds the face frame by measurement instead of reading it from the boss. The player is
        // put one unit from the body along each world axis in turn, and the point the boss reports
        // for it becomes that axis's row.
        const D3DXVECTOR4 b = boss->Position();
        D3DXVECTOR4 axes[3];
        for (int j = 0; j < 3; ++j) {
            D3DXVECTOR4 d(0.0f, 0.0f, 0.0f, 0.0f);
            (&d.x)[j] = 1.0f;
            // Position and centre move together, so the measure gives the same answer whichever of
            // the two it reads. The boss stands still between the three probes; a frame run here
            // would mix rows from different poses.
            player->Position() = player->centre = D3DXVECTOR4(b.x + d.x, b.y + d.y, b.z + d.z, 1.0f);
            boss->GetPlayerInFaceSpace(&axes[j]);
        }
        D3DXVECTOR4 at = b;
        // Goes back from face space to the world with the transpose, which is the inverse only
        // because the frame is a pure rotation about the body's position. With an unturned frame
        // the rows are the unit axes, so (5, 0, 60) adds 5 to x and 60 to z.
        for (int j = 0; j < 3; ++j)
            (&at.x)[j] += x * axes[j].x + y * axes[j].y + z * axes[j].z;
        player->Position() = player->centre = at;
    }
    // Runs frames until the condition holds (at most cap).
    template <class F>
    bool FramesUntil(F&& done, int cap)
    {
        // The condition is tested before each frame, so none is run if it already holds. The test
        // after the loop counts a condition met by the very last frame: a cap of 200 runs at most
        // 200 frames and asks at most 201 times.
        for (int f = 0; f < cap; ++f) {
            if (done())
                return true;
            cEm00d0World::Frame(*boss);
        }
        return done();
    }
    cEm00d0World world;
    em00d0* boss = nullptr;
    cGameObj* player = nullptr;
};

TEST(Em00d0Frame, NoModelNoBossAndNoPartPacksLeaveEmptySlots)
{
    {
        // The bare world has no em00d0 packs, so making the body, an arm or a side piece gives
        // null. Its scope closes before the next world is built, so the two do not exist together.
        enemytest::cSoldierWorld bare;
        ASSERT_TRUE(bare.ready);
        EXPECT_EQ(bare.Make(em00d0::kId, ObjSpawnInfo{}, false), nullptr);
        EXPECT_EQ(bare.Make(em00d2::kId, ObjSpawnInfo{}, false), nullptr);
        EXPECT_EQ(bare.Make(em00d3::kId, ObjSpawnInfo{}, false), nullptr);
    }
    cEm00d0World world(false);
    ASSERT_TRUE(world.packReady);
    em00d0* boss = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), false);
    ASSERT_NE(boss, nullptr);
    // Only the body's pack is loaded here, so the body is made but its children cannot be.
    // CreateChildren has to accept that and leave the slots null.
    boss->CreateChildren();
    EXPECT_EQ(boss->Arm(0), nullptr);
    EXPECT_EQ(boss->Segment(0), nullptr);
    EXPECT_EQ(boss->Side(0), nullptr);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    // There is no expectation inside this loop: what it checks is that the first five frames of
    // every action get through with null arms, segments and side pieces. A new action that uses a
    // part without testing its slot would fail here.
    for (int a = 0; a < em00d0::kActionCount; ++a) {
        boss->SetAction(cObj::kModeNormal, a, 0, 0);
        for (int f = 0; f < 5; ++f)
            cEm00d0World::Frame(*boss);
    }
    // The actions run above can leave hp at 0, as the death does, so it is put back to the body's
    // starting value before the decision is asked for.
    boss->hp = 1;
    boss->SetAction(cObj::kModeNormal, em00d0::kActIdle, 1, 0);
    EXPECT_EQ(boss->Decide(), 0) << "no parts: nothing is idle to attack with";
}

TEST_F(Em00d0Made, InitSetsTheBodyUpAndTheGaugeSumsBodyArmAndSegment)
{
    EXPECT_EQ(boss->hp, 1);
    EXPECT_EQ(boss->action, em00d0::kActRise);
    EXPECT_EQ(boss->placed, 1);
    EXPECT_EQ(boss->flags.load() & cObj::kFlagTargetable, 0u);
    int now = 0, max = 0;
    // The sum takes the body's own 1, one arm and one segment. Segments 3 and 4 and the two arms
    // that are down add nothing, although they exist, so the bar covers only what stands at the
    // front.
    boss->GaugeSum(&now, &max);
    EXPECT_EQ(max, 1 + em00d2::kHp + em00d1::kHp);
    EXPECT_EQ(now, 1 + em00d2::kHp + em00d1::kHp);
    // Arms 1 and 2 have no segment: down from the start, and they stay
    // inactive every frame.
    for (int i : {1, 2}) {
        ASSERT_NE(boss->Arm(i), nullptr);
        EXPECT_EQ(boss->Arm(i)->dead, 1) << i;
        EXPECT_EQ(boss->Arm(i)->noNotify, 1) << i;
    }
    Frames(3);
    for (int i : {1, 2})
        EXPECT_FALSE(boss->Arm(i)->IsActive()) << i;
}

// Its draw switches: opaque meshes (flag 2), no culling (flag 8 off), the
// parts' meshes 1-12 with flag 0x2000; all its bones marked; carried by the
// floor it stands on.
TEST_F(Em00d0Made, InitDrawSwitchesBonesAndTheCarry)
{
    enemytest::ExpectOpaqueUnculledMarked(*boss, true);
    // Meshes that the demo pack lacks come back null and are passed over, so the flag is checked
    // on those present.
    for (int m = 1; m <= 12; ++m)
        if (const cModelMesh* mesh = boss->GetMesh(m)) {
            EXPECT_NE(mesh->GetFlags() & 0x2000u, 0u) << m;
        }
}

// The texture scroll: mesh 0 takes the body's running (U, V), the parts'
// meshes run their V down by 0.005 a frame, wrapping to 1.
TEST_F(Em00d0Made, TheTextureScrollReachesItsMeshes)
{
    const cModelMesh* body = boss->GetMesh(0);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetUvScroll(), nullptr);
    // A time scale of 1 makes each call one whole frame. Three calls lower the parts' V by 3 x
    // 0.005 = 0.015, so it is expected at 0.985, while the body's V rises from 0.
    boss->timeScale = 1.0f;
    for (int f = 0; f < 3; ++f)
        boss->ScrollUv();
    EXPECT_FLOAT_EQ(body->GetUvScroll()[0], boss->uvScroll[0]);
    EXPECT_FLOAT_EQ(body->GetUvScroll()[1], boss->uvScroll[1]);
    EXPECT_GT(boss->uvScroll[1], 0.0f);
    if (const cModelMesh* part = boss->GetMesh(1)) {
        ASSERT_NE(part->GetUvScroll(), nullptr);
        EXPECT_NEAR(part->GetUvScroll()[1], 1.0f - 0.015f, 1e-5f);
    }
}

// While its timer runs the trail mark on the front arm's tip is made and
// started.
TEST_F(Em00d0Made, TheTrailMarkIsStartedWhileItsTimerRuns)
{
    boss->trailTimer = 10.0f;
    boss->timeScale = 1.0f;
    boss->UpdateTrail();
    auto* mark = dynamic_cast<et0012*>(boss->trail.Get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->started, 1);
}

// The death stops the motion's sounds at once and waits out its 121
// frames on the world's time: at half speed twice as long.
TEST_F(Em00d0Made, TheDeathStopsItsSoundsAndWaitsOnTheWorldsTime)
{
    // The id 77 is arbitrary; it only fills sound slot 0, so that the first ActDeath call can be
    // seen to empty it.
    boss->motion.sounds.Add(77, 3.0f);
    boss->SetAction(cObj::kModeNormal, em00d0::kActDeath, 0, 0);
    boss->ActDeath();
    EXPECT_EQ(boss->motion.sounds.GetId(0), 0);
    // The glow (Update's) brought to its top.
    boss->colourValue = 10.0f;
    // ActDeath is called on its own, without Update, so nothing else would raise the glow that
    // these steps wait for. The loop brings the action to step 3, where the timed wait begins.
    for (int f = 0; f < 200 && boss->step < 3; ++f)
        boss->ActDeath();
    ASSERT_EQ(boss->step, 3);
    // Slowed only now, so that the earlier steps do not count. At half speed the 121 frames take
    // about 242 calls: the lower bound of 240 leaves room for rounding, and the cap of 400 ends
    // the loop if the boss does not retire.
    TimeScaleManager::SetChannelValue(2, 0.5f);
    TimeScaleManager::RecomputeGroups();
    int frames = 0;
    while (!boss->IsRetired() && frames < 400) {
        boss->ActDeath();
        ++frames;
    }
    // The time scales are global, so they are reset before the expectations and would otherwise
    // slow the tests that follow. The groups are recomputed after this change as after the first.
    TimeScaleManager::ResetAllValues();
    TimeScaleManager::RecomputeGroups();
    EXPECT_TRUE(boss->IsRetired());
    EXPECT_GE(frames, 240);
}

// The death kills the effects keyed to the body; the glow it starts next
// stays.
TEST_F(Em00d0Made, TheDeathKillsTheBodysKeyedEffects)
{
    EspHandle keyed;
    // The last two arguments key the effect to the boss with key 0. That key is what the death
    // uses to find it; the handle itself is the test's own and the boss knows nothing of it.
    ASSERT_NE(EspManager::CallEffectOnHandle(&keyed, em00d0::kOwner, 1, &boss->timeScaleHandle, boss, 0, boss, 0), 0);
    ASSERT_NE(keyed.First(), nullptr);
    ASSERT_TRUE(keyed.First()->IsAlive());
    boss->SetAction(cObj::kModeNormal, em00d0::kActDeath, 0, 0);
    boss->ActDeath();
    // Either outcome counts as killed: the handle may have let go of the effect already, or may
    // still hold one that is no longer alive.
    EXPECT_TRUE(keyed.First() == nullptr || !keyed.First()->IsAlive());
    EXPECT_EQ(boss->glow, 1);
}

// A segment and a side piece draw opaque and unculled with all their
// bones marked.
TEST_F(Em00d0Made, ASegmentsAndASidePiecesDrawSwitchesAndBones)
{
    // Both parts are taken as cGameObj so that one loop can check them; the trace gives the object
    // id, which tells a failing segment from a failing side piece.
    for (cGameObj* part : {static_cast<cGameObj*>(boss->Segment(0)), static_cast<cGameObj*>(boss->Side(0))}) {
        ASSERT_NE(part, nullptr);
        SCOPED_TRACE(part->objId);
        enemytest::ExpectOpaqueUnculledMarked(*part, false);
    }
}

// The tip's broken look is its mesh group 1 (meshes 0, 2, 3), group 0
// (meshes 0, 1) again once the repair's timer runs out.
TEST_F(Em00d0Made, TheTipsBrokenLookIsItsSecondMeshGroup)
{
    em00d2* a = boss->Arm(0);
    ASSERT_NE(a, nullptr);
    em00d5* tip = a->Tip();
    ASSERT_NE(tip, nullptr);
    // A mesh missing from the pack reads as not shown, so the expectations on meshes 1 and 2 are
    // made only where the mesh exists. Otherwise a missing mesh would fail the positive check and
    // pass the negative one for no reason.
    const auto shown = [tip](int m) {
        const cModelMesh* mesh = tip->GetMesh(m);
        return mesh != nullptr && (mesh->GetFlags() & cModelMesh::kShown) != 0;
    };
    tip->PostUpdate();
    EXPECT_TRUE(shown(0));
    if (tip->GetMesh(2) != nullptr) {
        EXPECT_FALSE(shown(2));
    }
    // The mesh flags are read after a PostUpdate both times. Mesh 0 belongs to both groups and
    // stays shown throughout, while 1 and 2 change places.
    tip->ShowBroken();
    tip->PostUpdate();
    EXPECT_TRUE(shown(0));
    if (tip->GetMesh(1) != nullptr) {
        EXPECT_FALSE(shown(1));
    }
    if (tip->GetMesh(2) != nullptr) {
        EXPECT_TRUE(shown(2));
    }
    EXPECT_EQ(tip->GetFlag2Switch(), 1);
    EXPECT_EQ(tip->GetCullingSwitch(), 0);
}

// The arm's flinch plays one of its two flinch layers with its sound; its
// breaking and repair start effect 44; its kind-1 windows strike with
// extra 120; it draws opaque and unculled.
TEST_F(Em00d0Made, TheArmsFlinchBreakAndWindows)
{
    em00d2* a = boss->Arm(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetFlag2Switch(), 1);
    EXPECT_EQ(a->GetCullingSwitch(), 0);
    a->StartFlinch();
    ASSERT_NE(a->Flinch(), nullptr);
    if (a->Flinch()->GetMotion().IsValid()) {
        EXPECT_EQ(a->flinchPlaying, 1);
    }
    EXPECT_FLOAT_EQ(a->tipSoundCooldown, 60.0f);
    // The hit points are written directly and the two checks called by hand, so the break and the
    // repair are seen apart from the arm's normal frame. CheckBroken needs 0, and CheckRepaired
    // needs a broken arm with points again.
    a->hp = 0;
    a->CheckBroken();
    EXPECT_EQ(EspManager::LastEffectCall().effect, 44);
    EXPECT_EQ(EspManager::LastEffectCall().parent, a);
    a->hp = 10;
    const int before = EspManager::EffectCallCount();
    a->CheckRepaired();
    EXPECT_EQ(EspManager::EffectCallCount(), before + 2) << "effect 44, then the tip's repair (27)";
    // The repair sets the points rather than adding to them: the 10 given above is replaced by a
    // quarter of the maximum.
    EXPECT_EQ(a->hp, a->maxHp / 4);
    // Builds a sequence with one window of each kind 1, 2 and 0, so a single update fills three
    // attack volumes. The loop below reads the kind from the arm's own windows and expects 120 for
    // kind 1 and 0 for the others.
    const fixtures::Bytes seq = enemytest::WindowSequence({1, 2, 0}, 49);
    const MotFile m = em00d2::Motions().FindMotion(0x000);
    ASSERT_TRUE(m.IsValid());
    a->motion.PlaySeq(m, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    a->motion.Update();
    a->UpdateMatrices();
    a->timeScale = 1.0f;
    a->blockWord = 0;
    ASSERT_EQ(a->UpdateAttackVolumes(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(static_cast<cAtHit*>(a->Member(ObjMem::AtHit, i))->attackValue,
                        a->seqWindows[i].kind == 1 ? 120.0f : 0.0f)
            << i;
    // Its own timed state (the body's, passed on) leaves its power: it hangs
    // on a segment, not on the body.
    std::int32_t power[3] = {};
    // The powers are kept from the update made before the flag is set. The volumes are then filled
    // again with the flag on, and each must come out with the same power as before.
    for (int i = 0; i < 3; ++i)
        power[i] = static_cast<cAtHit*>(a->Member(ObjMem::AtHit, i))->power;
    a->timedStateActive = 1;
    ASSERT_EQ(a->UpdateAttackVolumes(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<cAtHit*>(a->Member(ObjMem::AtHit, i))->power, power[i]) << i;
    a->timedStateActive = 0;
}

TEST_F(Em00d0Made, AnUnplacedBossTakesTheArenasPointAPlacedOneKeepsItsOwn)
{
    ObjSpawnInfo spawn;
    // Made directly and not through the world's Boss, which writes homePosition itself and would
    // hide the value chosen when the body is set up. The fixture's boss is still there and plays
    // no part.
    em00d0* unplaced = AsEm00d0(world.Make(em00d0::kId, spawn, false));
    ASSERT_NE(unplaced, nullptr);
    EXPECT_FLOAT_EQ(unplaced->homePosition.x, -86.0f);
    EXPECT_FLOAT_EQ(unplaced->homePosition.y, 664.0f);
    spawn.position = D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f);
    em00d0* placed = AsEm00d0(world.Make(em00d0::kId, spawn, false));
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->homePosition.z, 40.0f);
}

TEST_F(Em00d0Made, TheFaceOrderTakesFacesOutsideItsTableAsFaceZero)
{
    struct cCase {
        int front;
        em00d0::cFaceOrder order;
    };
    // Slots 0 to 2 list the faces from the front one on, slots 3 to 5 give the place of faces 0, 1
    // and 2 in that list, and slot 6 is the front again. For front 1 the list is 1, 2, 0; face 0
    // is then at place 2, face 1 at 0 and face 2 at 1, giving 2, 0, 1. A changed row must keep
    // both halves in step.
    const cCase cases[] = {{0, {{0, 1, 2, 0, 1, 2, 0}}},  {1, {{1, 2, 0, 2, 0, 1, 1}}},
                           {2, {{2, 0, 1, 1, 2, 0, 2}}},  {3, {{0, 1, 2, 0, 1, 2, 0}}},
                           {-1, {{0, 1, 2, 0, 1, 2, 0}}}, {0x7fffffff, {{0, 1, 2, 0, 1, 2, 0}}}};
    for (const cCase& c : cases) {
        const em00d0::cFaceOrder o = em00d0::FaceOrderOf(c.front);
        for (int i = 0; i < em00d0::kFaceSlots; ++i)
            EXPECT_EQ(o.slot[i], c.order.slot[i]) << c.front << " slot " << i;
    }
}

TEST_F(Em00d0Made, AnArmBroughtUnderOneStartsTheArmDownWithoutAFlinch)
{
    em00d2* arm = boss->Arm(0);
    boss->SetAction(cObj::kModeNormal, em00d0::kActIdle, 1, 0);
    EXPECT_EQ(boss->ApplyPartHit(cEm00d0World::Hit(280, 10), *arm, 1), 1) << "a flinch type that leaves it alive";
    // The earlier 10 and this full amount together exceed what the arm has, yet it ends at exactly
    // 0 below. The body changes its action inside this call, before the arm has lost anything.
    EXPECT_EQ(boss->ApplyPartHit(cEm00d0World::Hit(280, em00d2::kHp), *arm, 1), 0);
    EXPECT_EQ(boss->action, em00d0::kActArmDown);
    EXPECT_EQ(boss->parameter, 0);
    // Its hit points are the arm's to write: queued, landed at its Update.
    EXPECT_GT(arm->hp, 0);
    arm->Update();
    EXPECT_EQ(arm->hp, 0);
}

TEST_F(Em00d0Made, ASegmentsKillingHitLeavesOneAndTheCoreOffersTheFinisherNextPreUpdate)
{
    em00d1* core = boss->FrontSegment();
    ASSERT_NE(core, nullptr);
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    // Two frames carry the core action into phase 1, which the assert confirms before the hit is
    // given.
    Frames(2);
    ASSERT_EQ(boss->corePhase, 1);
    EXPECT_EQ(boss->ApplyPartHit(cEm00d0World::Hit(20, 5000), *core, 1), 0);
    EXPECT_EQ(core->hp, em00d1::kHp) << "queued, not written by the body";
    const int offers = boss->finisherOffers;
    // The same order as in a frame: the body first, then the segment, whose Update takes the
    // queued hit points. The 5000 stops at 1, so the segment stays alive for the finisher, and the
    // offer is counted only at the next PreUpdate, the first to see that 1.
    boss->Update();
    core->Update();
    EXPECT_EQ(core->hp, 1);
    boss->PreUpdate();
    EXPECT_EQ(boss->finisherOffers, offers + 1);
}

TEST_F(Em00d0Made, LightHitsOnTheCoreStartNoArmReaction)
{
    em00d1* core = boss->FrontSegment();
    em00d2* arm = boss->FrontArm();
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    Frames(2);
    struct cCase {
        int type;
        int reactions;
    };
    // Types 0, 3 and 7 count as light and leave the arm alone, and 8 is already heavy enough to
    // make it react. A type of -1 reacts as well, so a test for lightness must not let negative
    // numbers through.
    const cCase cases[] = {{0, 0}, {3, 0}, {7, 0}, {8, 1}, {20, 1}, {-1, 1}};
    for (const cCase& c : cases) {
        cAtHit attack;
        ASSERT_NE(core->DamageVolume(), nullptr);
        core->DamageVolume()->UpdateWorld();
        // The sphere is put at one end of the core's damage volume, refreshed just above, so the
        // two surely overlap. The player's hit owner is given as the attacker, and a power of 1
        // keeps the damage small.
        const D3DXVECTOR4 mid = core->DamageVolume()->worldA;
        attack.SetTypePower(c.type, 1, 0.0f);
        attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.5f);
        attack.UpdateWorld();
        const int before = arm->secondFlinches;
        // Set back for every case, because the hit before may have started the timer or moved the
        // phase, and then a missing reaction would say nothing about the attack type.
        boss->noDamageTimer = 0.0f;
        boss->corePhase = 1;
        boss->PreUpdate();
        attack.Reset();
        // The arm reacts in its own Update and not during the body's PreUpdate, so the count is
        // read only after this call.
        arm->Update();
        EXPECT_EQ(arm->secondFlinches - before, c.reactions) << c.type;
    }
}

TEST(Em00d0Frame, TheHitSoundsByAttackTypeAndUnderSlowMotion)
{
    struct cCase {
        int type, entry, slow;
    };
    // Each row holds the type, the entry at normal speed and the entry in slow motion. In slow
    // motion entries 2 to 5 all become 6 and 9 becomes 12, while 7, 8, 10, 11 and 13 stay. Types
    // without an entry of their own, such as 999 and -1, take 2, and so 6 when slowed.
    const cCase cases[] = {{0, 7, 7},    {3, 13, 13},  {6, 8, 8},    {12, 5, 6},   {24, 4, 6},  {222, 3, 6},
                           {47, 9, 12},  {268, 9, 12}, {113, 10, 10}, {160, 11, 11}, {999, 2, 6}, {-1, 2, 6}};
    for (const cCase& c : cases) {
        EXPECT_EQ(em00d0::HitSoundEntry(c.type, false), c.entry) << c.type;
        EXPECT_EQ(em00d0::HitSoundEntry(c.type, true), c.slow) << c.type;
    }
}

TEST_F(Em00d0Made, AccessorySevenStartsTheTimedStateAtOnceAndHoldsIt)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    // The weapon sets are global, so a copy is kept. Giving it back below is also part of the
    // test, as it takes the accessory off and lets the state run down.
    const WeaponSetState saved = sets;
    sets.SetAccessoryOwned(cEnemyObj::kTimedAccessory);
    sets.EquipAccessory(0, cEnemyObj::kTimedAccessory);
    boss->timeScale = 1.0f;
    boss->UpdateTimedState();
    EXPECT_NE(boss->timedStateActive, 0u) << "the worn accessory fills the gauge and begins it";
    // The same 700 frames serve both halves: with the accessory the state must outlast them, and
    // without it the state must end within them. That shows it was held and not merely long.
    for (int f = 0; f < 700; ++f)
        boss->UpdateTimedState();
    EXPECT_NE(boss->timedStateActive, 0u) << "held while worn";
    sets = saved;
    int frames = 0;
    while (boss->timedStateActive != 0 && frames < 700) {
        boss->UpdateTimedState();
        ++frames;
    }
    EXPECT_EQ(boss->timedStateActive, 0u);
}

TEST_F(Em00d0Made, APlayerAboveOrBelowTheBodyNeverPassesTheGate)
{
    struct cCase {
        float dy;
        bool decides;
    };
    // The limit lies between 0.5 and 1.5 and is the same upwards and downwards. The player stays
    // 60 ahead in each case, so only the height decides whether CheckIdle comes to a decision.
    const cCase cases[] = {{1.5f, false}, {-1.5f, false}, {0.5f, true}, {0.0f, true}};
    for (const cCase& c : cases) {
        boss->SetAction(cObj::kModeNormal, em00d0::kActIdle, 1, 0);
        const int before = boss->decisions;
        player->Position() = player->centre = D3DXVECTOR4(0.0f, boss->Position().y + c.dy, 60.0f, 1.0f);
        boss->CheckIdle();
        EXPECT_EQ(boss->decisions != before, c.decides) << c.dy;
    }
}

TEST_F(Em00d0Made, AttacksChainFromTheirWindowOnlyOnDifficultiesTwoToFour)
{
    for (int d = 0; d <= 4; ++d) {
        // Replaces the fixture's difficulty on each pass; the world's destructor puts back the
        // value from before the test.
        gGameProgress.difficulty = d;
        // The parts settle into their idles (the player above the gate:
        // no decision), then the arm strikes.
        player->Position().y = player->centre.y = boss->Position().y + 5.0f;
        boss->SetAction(cObj::kModeNormal, em00d0::kActIdle, 0, 0);
        Frames(2);
        // 5 beside its front face, within reach of the second side piece:
        // the decision in the arm's window starts a side attack.
        PlaceInFaceSpace(5.0f, 0.0f, 60.0f);
        // Checks the placement itself first: were the face-space point wrong, the player would be
        // out of the side piece's reach and the missing decision would look like a matter of
        // difficulty.
        D3DXVECTOR4 local;
        boss->GetPlayerInFaceSpace(&local);
        ASSERT_NEAR(local.x, 5.0f, 1e-3f);
        boss->SetAction(cObj::kModeNormal, em00d0::kActArm1, 0, 0);
        const int before = boss->decisions;
        int frames = 0;
        // Stops as soon as the arm strike is left, so a decision taken later from idle is not
        // mistaken for one taken in the window. On difficulties 0 and 1 the loop must end with the
        // count unchanged.
        while (boss->action == em00d0::kActArm1 && boss->decisions == before && frames < 60) {
            cEm00d0World::Frame(*boss);
            ++frames;
        }
        EXPECT_EQ(boss->decisions != before, d >= 2) << "difficulty " << d;
    }
}

TEST_F(Em00d0Made, LeavingTheLoweredArmEitherWayStartsTheRide)
{
    struct cCase {
        const char* what;
        bool nearBone;
    };
    for (const cCase& c : {cCase{"walked off", false}, cCase{"at bone 1", true}}) {
        SCOPED_TRACE(c.what);
        boss->SetAction(cObj::kModeNormal, em00d0::kActOnArm, 0, 0);
        // The default point is 200 out at the body's height, clear of the arm. The other case
        // takes the world position of bone 1, which is the last row of its matrix. One Update must
        // start the ride from either place.
        D3DXVECTOR4 at(0.0f, boss->Position().y, 200.0f, 1.0f);
        if (c.nearBone)
            if (const cModelNode* b = boss->FrontArm()->GetBone(1))
                at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
        player->Position() = player->centre = at;
        boss->Update();
        EXPECT_EQ(boss->action, em00d0::kActRide);
    }
}

TEST_F(Em00d0Made, TheCorePhaseEndsOnlyByTheFinisher)
{
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    // Far more frames than the core action needs to settle: it reaches parameter 1 and stays, so
    // no timer ends it. Only StartFinisher below moves it on, and that leads to the death.
    Frames(400);
    EXPECT_EQ(boss->action, em00d0::kActCore);
    EXPECT_EQ(boss->parameter, 1);
    boss->StartFinisher();
    EXPECT_EQ(boss->action, em00d0::kActFinisher);
    ASSERT_TRUE(FramesUntil([&] { return boss->action == em00d0::kActDeath; }, 200));
    EXPECT_EQ(boss->FrontArm()->dead, 1);
    EXPECT_EQ(boss->ExtraArm(), nullptr);
}

TEST_F(Em00d0Made, TheArmDownReturnsTheArmWithAQuarterOfItsHitPoints)
{
    em00d2* arm = boss->FrontArm();
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 300.0f, 1.0f);
    boss->SetAction(cObj::kModeNormal, em00d0::kActArmDown, 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return boss->step >= 5; }, 900));
    // The body gives the arm its points through the queue, and they land in the arm's Update. One
    // whole frame more lets that happen before hp is read.
    Frames(1);
    EXPECT_EQ(arm->hp, em00d2::kHp / 4);
    ASSERT_TRUE(FramesUntil([&] { return boss->action == em00d0::kActIdle; }, 200));
}

TEST_F(Em00d0Made, TheArmDownAsksTheCameraToLookAtTheArmForSixtyFrames)
{
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 300.0f, 1.0f);
    boss->SetAction(cObj::kModeNormal, em00d0::kActArmDown, 0, 0);
    cGameObj* looked = nullptr;
    float angle = 0.0f;
    int bone = -1, asked = 0;
    // Taking a request also removes it, so this call clears whatever was asked before. Without it
    // an older request could be counted in the loop.
    CameraObjectRequests::TakeLookAt(&looked, &angle, &bone);
    for (int f = 0; f < 70 && boss->action == em00d0::kActArmDown; ++f) {
        // The action is called alone, so each pass is one frame of it. 70 passes are offered and
        // 60 requests expected, so the last 10 show that the asking stops. The angle is 50 degrees
        // in radians.
        boss->ActArmDown();
        if (CameraObjectRequests::TakeLookAt(&looked, &angle, &bone)) {
            ++asked;
            EXPECT_EQ(looked, boss->FrontArm());
            EXPECT_NEAR(angle, 0.8726646f, 1e-6f);
            EXPECT_EQ(bone, 50);
        }
    }
    EXPECT_EQ(asked, 60);
}

TEST_F(Em00d0Made, TheArmDownsLastCheckStillEasesTheBodyToItsDepth)
{
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 300.0f, 1.0f);
    boss->SetAction(cObj::kModeNormal, em00d0::kActArmDown, 5, 0);
    boss->FrontArm()->endWord = 1;
    const float home = boss->homePosition.z;
    boss->Position().z = home + 5.0f;
    // The arm's endWord is set by hand, so this one call both returns to idle and moves the body.
    // It starts 5 past its home depth and ends 4.4 past it, a move of 0.6 that would be lost if
    // the action change came back early.
    boss->CheckArmDown();
    EXPECT_EQ(boss->action, em00d0::kActIdle);
    EXPECT_NEAR(boss->Position().z, home + 4.4f, 1e-4f);
}

TEST_F(Em00d0Made, TheDeathCameraWaitsFifteenFramesThenLooksSixty)
{
    boss->SetAction(cObj::kModeNormal, em00d0::kActDeath, 0, 0);
    cGameObj* looked = nullptr;
    float angle = 0.0f;
    int bone = -1;
    CameraObjectRequests::TakeLookAt(&looked, &angle, &bone);
    int first = -1, looks = 0, asked = 0;
    // Of the 120 updates, 0 to 14 wait, 15 to 74 look and the remaining 45 do neither. The long
    // tail shows that the look ends by itself, and counting both cameraLook and the requests shows
    // that they agree on every frame.
    for (int f = 0; f < 120; ++f) {
        boss->Update();
        if (boss->cameraLook == em00d0::kLookAtBody) {
            if (first < 0)
                first = f;
            ++looks;
        }
        if (CameraObjectRequests::TakeLookAt(&looked, &angle, &bone)) {
            ++asked;
            EXPECT_EQ(looked, boss);
            EXPECT_NEAR(angle, 0.8726646f, 1e-6f);
            EXPECT_EQ(bone, 0);
        }
    }
    EXPECT_EQ(first, 15) << "frames 0-14 wait";
    EXPECT_EQ(looks, 60);
    EXPECT_EQ(asked, 60) << "the camera is asked on each frame of the look";
    EXPECT_EQ(boss->defeated, 1);
    EXPECT_EQ(boss->hp, 0);
}

TEST_F(Em00d0Made, ThePinOntoTheCoreIsQueuedAndLandsAtThePlayersNextUpdate)
{
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    player->Position() = player->centre = boss->Position() + D3DXVECTOR4(0.0f, 0.0f, 5.0f, 0.0f);
    const D3DXVECTOR4 before = player->Position();
    // The player is not updated by these frames, so the commands pile up on its queue instead of
    // moving it, and its depth must be unchanged.
    Frames(2);
    EXPECT_FLOAT_EQ(player->Position().z, before.z) << "the body never moves the player itself";
    const auto commands = cEm00d0World::TakeCommands(*player);
    int pins = 0;
    for (const auto& c : commands)
        if (c.command == kPlayerPinToCore) {
            ++pins;
            // The command carries the boss's serial and not a pointer; the value is signed in the
            // queue and is cast back for the comparison.
            EXPECT_EQ(static_cast<std::uint32_t>(c.value), boss->serial);
        }
    EXPECT_GE(pins, 1);
    // The point lies 11 along the third axis of the segment's bone 0 from the bone's own position:
    // _41 is the position's x and _31 that axis's x. Only x is compared here.
    const D3DXVECTOR4& at = boss->bossLink.coreSnapPoint;
    const cModelNode* bone = boss->FrontSegment()->GetBone(0);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(at.x, bone->world._41 + 11.0f * bone->world._31, 1e-3f);
}

TEST_F(Em00d0Made, TheCameraRecordAimsAtTheFrontSegmentInTheCorePhaseOnly)
{
    boss->SetAction(cObj::kModeNormal, em00d0::kActIdle, 0, 0);
    Frames(2);
    // The pointer is taken once and read again after the core action, so the body must go on
    // updating this same record in place.
    const cObjCameraRecord* r = boss->CameraRecord();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->aimOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(r->aimOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(r->aimOffset.z, 0.0f);
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    // Only the body's three phases run, not the parts', so the segment's point measured below is
    // still the one the body used when it wrote the offset.
    boss->PreUpdate();
    boss->Update();
    boss->PostUpdate();
    D3DXVECTOR4 body, core;
    ASSERT_NE(boss->GetSubTargetPos(&body), 0);
    ASSERT_NE(boss->FrontSegment()->GetSubTargetPos(&core), 0);
    EXPECT_NEAR(r->aimOffset.x, core.x - body.x, 1e-3f);
    EXPECT_NEAR(r->aimOffset.y, core.y - body.y, 1e-3f);
    EXPECT_NEAR(r->aimOffset.z, core.z - body.z, 1e-3f);
}

TEST_F(Em00d0Made, WhileFaceOneIsInFrontTheArmAttacksHoldTheSidePieces)
{
    boss->SetFaceOrder(1);
    em00d3* piece = boss->SecondSide();
    ASSERT_NE(piece, nullptr);
    boss->SetAction(cObj::kModeNormal, em00d0::kActArm1, 0, 0);
    Frames(3);
    EXPECT_EQ(piece->hold, 1);
    // Three frames of the attack ask for the hold each time, yet the motion may start only once.
    // Starting it anew on each request would keep it at its first frame, which the frame check
    // below would catch.
    EXPECT_EQ(piece->holdMotions, 1) << "the open-close motion starts once for the hold";
    ASSERT_NE(piece->SecondMotion(), nullptr);
    EXPECT_TRUE(piece->SecondMotion()->GetMotion() == em00d3::Motions().FindMotion(em00d3::kHoldMotion));
    EXPECT_GT(piece->SecondMotion()->GetFrame(), 0.0f) << "stepped each frame";
    boss->SetFaceOrder(0);
    boss->SetAction(cObj::kModeNormal, em00d0::kActIdle, 0, 0);
    Frames(2);
    EXPECT_EQ(piece->hold, 0) << "its next motion lets it go";
    // The count covers both motions, one start for the hold and one for letting go, so 2 means
    // that neither was repeated.
    EXPECT_EQ(piece->holdMotions, 2);
    EXPECT_TRUE(piece->SecondMotion()->GetMotion() == em00d3::Motions().FindMotion(em00d3::kLetGoMotion));
    // Makes sure that the hold motion is really in the pack, so the comparison above was made with
    // a motion that was found.
    ASSERT_TRUE(em00d3::Motions().FindMotion(em00d3::kHoldMotion));
    // Its body volume stands on bone 54.
    ASSERT_NE(piece->BodyVolume(), nullptr);
    EXPECT_NE(piece->BodyVolume()->owner, nullptr);
}

// ---- the parts

TEST_F(Em00d0Made, SegmentKindsOutsideItsTableAndZeroPlayItsBaseMotion)
{
    em00d1* s = boss->Segment(0);
    struct cCase {
        int kind, code;
    };
    // Kinds 6 and 100 lie above the table and -1 below it, and all three must fall back to 0x000,
    // the motion kind 0 plays. Checking only the upper end would leave -1 reading in front of the
    // table.
    const cCase cases[] = {{0, 0x000}, {1, 0x001}, {2, 0x010}, {4, 0x200}, {5, 0x201}, {6, 0x000}, {100, 0x000},
                           {-1, 0x000}};
    for (const cCase& c : cases) {
        s->PlayMotion(c.kind);
        EXPECT_EQ(s->playedCode, c.code) << c.kind;
    }
}

TEST_F(Em00d0Made, TheTipReturnsToItsPoseByItself)
{
    em00d5* tip = boss->Arm(0)->Tip();
    ASSERT_NE(tip, nullptr);
    tip->PlayMotion(1);
    EXPECT_EQ(tip->playedCode, 0x010);
    // Only the tip's own Update runs, so neither the arm nor the body can be what sends it back.
    // It must be at number 0 again within 60 frames.
    for (int f = 0; f < 60 && tip->motionNumber != 0; ++f)
        tip->Update();
    EXPECT_EQ(tip->motionNumber, 0);
    EXPECT_EQ(tip->playedCode, em00d5::PoseOf(0));
}

TEST_F(Em00d0Made, ArmKindsOutsideItsTableAndTheirFollowUps)
{
    em00d2* arm = boss->Arm(0);
    for (int kind : {28, 1000, -1}) {
        arm->PlayMotion(kind);
        EXPECT_EQ(arm->motionNumber, 0) << kind;
        EXPECT_EQ(arm->idleMotion, 1) << kind;
    }
    struct cCase {
        int kind, next;
    };
    // The second number is the motion that comes after the first, with -1 where none does. Most of
    // these attacks go back to idle 0, but 12 goes on to 15.
    const cCase cases[] = {{1, 0}, {5, 0}, {8, 0}, {19, 0}, {12, 15}, {6, -1}, {13, -1}, {0, -1}};
    for (const cCase& c : cases)
        EXPECT_EQ(em00d2::FollowUp(c.kind), c.next) << c.kind;
}

TEST_F(Em00d0Made, TheExtraArmWaitsForTheFinishersWord)
{
    ObjSpawnInfo record;
    auto* extra = dynamic_cast<em00d2*>(world.Make(em00d2::kId, record, false));
    ASSERT_NE(extra, nullptr);
    extra->link.Attach(boss->Segment(0), 25);
    // This arm is put in no slot of the boss, so Frame would pass over it and its phases are
    // called by hand. With keepActive at 0 it is switched off by the end of its first frame.
    extra->keepActive = 0;
    boss->Update();
    extra->Update();
    extra->PostUpdate();
    EXPECT_FALSE(extra->IsActive());
    // The command only waits on the queue at this point. The arm takes it in its next Update, and
    // the PostUpdate after that leaves the arm active.
    ObjCommandQueue::Push(extra, Em00d0Commands::kOperation, Em00d0Commands::kKeepActive);
    extra->Update();
    extra->PostUpdate();
    EXPECT_TRUE(extra->IsActive());
}

TEST_F(Em00d0Made, ARepairedArmHasAQuarterOnceAndMeshTenStaysHidden)
{
    em00d2* arm = boss->Arm(0);
    cModelMesh* plate = arm->GetMesh(em00d2::kBrokenMesh);
    ASSERT_NE(plate, nullptr);
    EXPECT_NE(plate->GetFlags() & cModelMesh::kShown, 0u);
    arm->hp = 0;
    arm->PostUpdate();
    EXPECT_EQ(arm->broken, 1);
    EXPECT_EQ(plate->GetFlags() & cModelMesh::kShown, 0u);
    // The body's repair, then the arm's own: the same quarter.
    ObjCommandQueue::Push(arm, Em00d0Commands::kSetHp, em00d2::kHp / 4);
    arm->Update();
    arm->PostUpdate();
    // Both repairs write the same quarter instead of adding one, so the arm does not end with
    // half. The further PostUpdate below finds it already repaired and changes nothing.
    EXPECT_EQ(arm->hp, em00d2::kHp / 4);
    EXPECT_EQ(arm->broken, 0);
    EXPECT_EQ(plate->GetFlags() & cModelMesh::kShown, 0u);
    arm->PostUpdate();
    EXPECT_EQ(arm->hp, em00d2::kHp / 4);
}

TEST_F(Em00d0Made, SidePiecesReturnToTheirSidesIdle)
{
    struct cCase {
        int kind, side, next;
    };
    // Kinds such as 8, 9, 12 and 24 return the side's own number, which is also that side's idle.
    // 53 and 54 go to 32, and 55 and 56 to 33, whatever the side. -1 means that nothing follows.
    // Kind 40 still returns to its side, although it plays the idle motion itself.
    const cCase cases[] = {{8, 0, 0},   {9, 1, 1},   {12, 2, 2},  {53, 0, 32}, {54, 1, 32},
                           {55, 0, 33}, {56, 2, 33}, {0, 1, -1},  {28, 0, -1}, {57, 1, -1},
                           {51, 0, -1}, {40, 2, 2},  {24, 1, 1}};
    for (const cCase& c : cases)
        EXPECT_EQ(em00d3::FollowUp(c.kind, c.side), c.next) << c.kind << " from side " << c.side;
    // A real one: the second piece's kind 9 leaves it on side 1 and comes
    // back to kind 1 when its motion ends.
    em00d3* piece = boss->Side(1);
    piece->PlayMotion(9, 10.0f);
    EXPECT_EQ(piece->stance, 1);
    for (int f = 0; f < 80 && piece->motionNumber == 9; ++f)
        piece->Update();
    EXPECT_EQ(piece->motionNumber, 1);
}

TEST_F(Em00d0Made, SideKindsThirtyFourToFiftyTwoPlayTheIdleMotion)
{
    em00d3* piece = boss->Side(0);
    // Covers both ends of the gap, 34 and 52, a number within it, and numbers beyond the table on
    // either side. Kind 8 afterwards shows that idleMotion is written by each PlayMotion and does
    // not stay set.
    for (int kind : {34, 40, 52, 59, 1000, -1}) {
        piece->PlayMotion(kind, 10.0f);
        EXPECT_EQ(piece->playedCode, 0x000) << kind;
        EXPECT_EQ(piece->playedSeq, 0) << kind;
        EXPECT_EQ(piece->idleMotion, 1) << kind;
    }
    piece->PlayMotion(8, 10.0f);
    EXPECT_EQ(piece->idleMotion, 0);
}

TEST_F(Em00d0Made, TheSideKindsTurnByTheSideTheyStartFrom)
{
    em00d3* piece = boss->Side(0);
    struct cCase {
        int from, kind, code;
        std::uint32_t flags;
    };
    // The flags are 2 in each row that starts from side 1 and 0 in the others. They must be
    // checked along with the code, because one motion can serve two turns: 0x006 is kind 3 from
    // side 1 with flags 2, and kind 4 from side 0 with none.
    const cCase cases[] = {{1, 3, 0x006, 2}, {2, 3, 0x007, 0}, {0, 3, 0x000, 0}, {1, 4, 0x001, 2},
                           {2, 4, 0x008, 0}, {0, 4, 0x006, 0}, {1, 5, 0x00a, 2}, {2, 5, 0x002, 0},
                           {0, 5, 0x009, 0}};
    for (const cCase& c : cases) {
        // Written before every case, since PlayMotion moves the piece to a new side and the next
        // row would otherwise start from there.
        piece->stance = c.from;
        piece->PlayMotion(c.kind, 10.0f);
        EXPECT_EQ(piece->playedCode, c.code) << c.kind << " from " << c.from;
        EXPECT_EQ(piece->playedFlags, c.flags) << c.kind << " from " << c.from;
    }
}

} // namespace

namespace group61 {

// The collision switches applied, and the area room the object sets see.
std::vector<std::pair<int, int>> applied;
// Kept outside the test because the lambda that reads it captures nothing.
int areaRoom = 0;

// The value comes first in the call but is stored second, so a pair reads as key, then value: {61,
// 0} is group 61 switched off.
void Record(std::int32_t value, int key, int)
{
    applied.push_back({key, value});
}

} // namespace group61

TEST_F(Em00d0Made, TheLoweredArmSwitchesGroup61OffInTheTowerAndTheFinishersEndOnAtTheSerialPoint)
{
    // The apply function and the object set services are global. The earlier function is kept so
    // that the end of the test can put it back, and the services are then replaced by default
    // ones.
    const RoomObjectParams::ApplyFn before =
        RoomObjectParams::SetApplyFunction(RoomObjectParams::kCollision, group61::Record);
    cObjSetServices services;
    services.areaRoom = [] { return group61::areaRoom; };
    ObjSetSetServices(services);
    player->Position() = player->centre = D3DXVECTOR4(0.0f, boss->Position().y, 300.0f, 1.0f);
    for (const int room : {0x520, 0x191}) {
        SCOPED_TRACE(room);
        group61::areaRoom = room;
        group61::applied.clear();
        boss->SetAction(cObj::kModeNormal, em00d0::kActArmLowered, 0, 0);
        cEm00d0World::Frame(*boss);
        // Asked from the worker: nothing switched before the serial point.
        EXPECT_TRUE(group61::applied.empty());
        boss->SerialUpdate();
        // The finisher is started from the core action, and its end must ask for the group to be
        // switched on again. That request too waits for the serial point.
        boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
        boss->StartFinisher();
        ASSERT_TRUE(FramesUntil([&] { return boss->action == em00d0::kActDeath; }, 200));
        boss->SerialUpdate();
        // The second call must add nothing: a request is used up once applied, so the list holds
        // one switch off and one switch on. In room 0x191 the same course leaves it empty.
        boss->SerialUpdate();
        if (room == 0x520) {
            EXPECT_EQ(group61::applied, (std::vector<std::pair<int, int>>{{61, 0}, {61, 1}}));
        } else {
            EXPECT_TRUE(group61::applied.empty());
        }
    }
    ObjSetSetServices(cObjSetServices{});
    RoomObjectParams::SetApplyFunction(RoomObjectParams::kCollision, before);
}

// The platform the player stands on (gm0370's class on a small model pack).
TEST_F(Em00d0Made, TheFinisherAndThePlatformBreakQueueTheirCallsToTheLinkedPlatform)
{
    const fixtures::Bytes pack = demodata::Em00d5Pack();
    // Made straight from the factory, so its id, build context and pack have to be filled in by
    // hand before Init, which needs them to build the model. The object is also entered in the
    // world's list of made objects.
    cObj* made = ObjFactoryCreate(ObjManager::Heap(), gm0370::kIdA);
    ASSERT_NE(made, nullptr);
    world.made.push_back(made);
    auto* platform = dynamic_cast<gm0370*>(made);
    ASSERT_NE(platform, nullptr);
    platform->objId = gm0370::kIdA;
    platform->buildContext = &ObjManager::BuildContext();
    platform->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ASSERT_EQ(platform->Init(), 1);
    platform->Activate();
    boss->gimmickLink.Set(platform);

    boss->SetAction(cObj::kModeNormal, em00d0::kActBreakPlatforms, 0, 0);
    cEm00d0World::Frame(*boss);
    // Taking the commands empties the queue, so the next check sees only what the following frame
    // adds. The break word is back at 0 after the first frame, which is why the second one sends
    // nothing.
    std::vector<ObjCommandQueue::cCommand> got = cEm00d0World::TakeCommands(*platform);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].command, gm0370::kCmdSetCollisionAttr0);
    EXPECT_EQ(boss->breakWord, 0);
    cEm00d0World::Frame(*boss);
    EXPECT_TRUE(cEm00d0World::TakeCommands(*platform).empty()) << "once per break word";

    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    boss->StartFinisher();
    cEm00d0World::Frame(*boss);
    // The finisher's request is still on the queue here. The platform starts motion 1 only in its
    // own Update, which also empties the queue before the last part of the test.
    EXPECT_EQ(platform->motionNumber, 0) << "nothing played on the boss's worker";
    platform->Update();
    EXPECT_EQ(platform->motionNumber, 1);
    EXPECT_STREQ(platform->motionPath, "gm0370.dat\\gm0370_001.mot");

    // Without a link the finisher asks nothing.
    boss->gimmickLink.Clear();
    boss->SetAction(cObj::kModeNormal, em00d0::kActCore, 0, 0);
    boss->StartFinisher();
    cEm00d0World::Frame(*boss);
    EXPECT_TRUE(cEm00d0World::TakeCommands(*platform).empty());
}

TEST(Em00d0WithPlayer, TheHazardAtThePlayerStandsTurnedAsThePlayer)
{
    player_test::cPlayerPacks packs;
    cEm00d0World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(packs.costume, "pl0000.dat"));
    ASSERT_TRUE(world.AddPack(packs.motions, "pl0010.dat"));
    em00d0* boss = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), false);
    ASSERT_NE(boss, nullptr);
    pl0000* p = enemytest::MakeRealPlayer(D3DXVECTOR4(3.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    gPlayer = p;
    D3DXMATRIX turned;
    D3DXMatrixRotationY(&turned, 1.2f);
    p->SetRotationMatrix(turned);
    const int made = boss->SpawnHazardAtPlayer();
    auto* hazard = static_cast<cGameObj*>(ObjManager::FindByIdIndex(em00d0::kEt0003, 0));
    gPlayer = nullptr;
    // The matrix is copied because the player is destroyed next. The asserts wait until after
    // that, so a failed one cannot leave the player alive or gPlayer pointing at it.
    const D3DXMATRIX want = p->RotationMatrix();
    p->Release();
    p->Destroy(true);
    ASSERT_EQ(made, 1);
    ASSERT_NE(hazard, nullptr);
    const D3DXMATRIX& got = hazard->RotationMatrix();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR((&got._11)[i], (&want._11)[i], 1e-5f) << i;
    }
}

// Each part's kinds start their effect of the boss's bank: through the
// motion's first or third handle or on the part, with the strong form's
// number on the hardest settings, sub-variants where the kind has one.
TEST_F(Em00d0Made, ThePartsKindsStartTheirEffects)
{
    enum ePart { kArm, kSegment, kSide };
    enum eRoute { kNone, kHandleA, kHandleC, kOnPart };
    struct cCase {
        ePart part;
        int kind, difficulty, effect;
        eRoute route;
        int sub;
        bool keyed;
    };
    // In order: part, kind, difficulty, effect (-1 for none), route, sub-variant (-1 for any) and
    // whether it is keyed to the part. The arm's kind 1 shows the change of strength: effect 40 at
    // difficulty 2 and 70 at 3.
    const cCase cases[] = {
        {kArm, 0, 2, -1, kNone, -1, false},      {kArm, 1, 2, 40, kHandleA, -1, false},
        {kArm, 1, 3, 70, kHandleA, -1, false},   {kArm, 2, 4, 71, kHandleA, -1, false},
        {kArm, 3, 2, 43, kHandleA, -1, false},   {kArm, 4, 2, 42, kHandleA, -1, false},
        {kArm, 6, 2, 45, kOnPart, -1, false},    {kArm, 9, 2, 45, kOnPart, -1, false},
        {kArm, 16, 2, 48, kOnPart, -1, true},    {kArm, 17, 2, 31, kOnPart, 2, false},
        {kArm, 18, 2, 31, kOnPart, 4, false},    {kSegment, 4, 2, 28, kHandleA, -1, false},
        {kSegment, 2, 2, -1, kNone, -1, false},  {kSide, 1, 2, -1, kNone, -1, false},
        {kSide, 6, 2, 11, kHandleA, -1, false},  {kSide, 7, 3, 72, kHandleA, -1, false},
        {kSide, 19, 2, 21, kHandleA, -1, false}, {kSide, 24, 2, 23, kHandleA, 5, false},
        {kSide, 25, 4, 78, kHandleA, 6, false},  {kSide, 26, 2, 61, kHandleC, -1, false},
        {kSide, 53, 2, 60, kHandleC, -1, false}, {kSide, 55, 3, 79, kHandleC, -1, false},
        {kSide, 54, 2, 57, kHandleA, 5, false},  {kSide, 56, 2, 57, kHandleA, 6, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " kind " << c.kind << " difficulty " << c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        MotionTablePart* part = nullptr;
        const int before = EspManager::EffectCallCount();
        if (c.part == kArm) {
            part = boss->Arm(0);
            boss->Arm(0)->PlayMotion(c.kind);
        } else if (c.part == kSegment) {
            part = boss->Segment(0);
            boss->Segment(0)->PlayMotion(c.kind);
        } else {
            part = boss->Side(0);
            boss->Side(0)->PlayMotion(c.kind, 10.0f);
        }
        // The arm's kind 5 asks its tip by the queue; none of these do.
        if (c.route == kNone) {
            // The count is the only thing to look at here, since LastEffectCall would still give
            // the case before. The other rows must add exactly one call.
            EXPECT_EQ(EspManager::EffectCallCount(), before);
            continue;
        }
        ASSERT_EQ(EspManager::EffectCallCount(), before + 1);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, static_cast<int>(em00d0::kOwner));
        EXPECT_EQ(call.effect, c.effect);
        EXPECT_EQ(call.parent, part);
        const EspHandle* handle = c.route == kHandleA   ? &part->motionEffects.effectA
                                  : c.route == kHandleC ? &part->motionEffects.effectC
                                                        : nullptr;
        // An effect started on the part itself goes through no handle, so null is expected for
        // that route.
        EXPECT_EQ(call.handle, handle);
        EXPECT_EQ(call.subVariant, c.sub >= 0 ? c.sub : EspManager::kAnyVariant);
        // Key 0 is a real key, so it cannot stand for "no key": an effect without one carries
        // 0x80000000 and a null owner. Mixing the two up would let a kill by key 0 miss or catch
        // the wrong effects.
        EXPECT_EQ(call.keyOwner, c.keyed ? static_cast<const void*>(part) : nullptr);
        EXPECT_EQ(call.key, c.keyed ? 0 : static_cast<int>(0x80000000u));
    }
}

// A side piece between the camera and the player fades its mesh 4 to 0.3
// and back; held, the model's fade goes back to 1.
TEST_F(Em00d0Made, ASidePieceBeforeThePlayerFadesItsMeshFour)
{
    em00d3* piece = boss->Side(0);
    cModelMesh* mesh = piece->GetMesh(em00d3::kFadeMesh);
    const cModelNode* b = piece->GetBone(61);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const D3DXVECTOR3 local(0.0f, 0.0f, 2.0f);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &b->world);
    // The eye is 20 in front of the piece's point on the z axis and the player 20 behind it, so
    // the line between them runs through the point, which is taken 2 along the local z axis of
    // bone 61.
    const D3DXVECTOR4 eye(at.x, at.y, at.z - 20.0f, 1.0f);
    camera->View().Set(eye, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    // The player's root 20 beyond the piece, one below the line (its up
    // axis raises it onto it).
    player->Position() = D3DXVECTOR4(at.x, at.y - 1.0f, at.z + 20.0f, 1.0f);
    // The centre is put 50 to the side on purpose: the piece can fade only if the line is drawn to
    // the player's root and not to its centre.
    player->centre = D3DXVECTOR4(at.x + 50.0f, at.y, at.z, 1.0f);
    player->UpdateMatrices();
    // Ten calls are more than enough to come down from 1 to 0.3, so this also shows that the fade
    // stops there. The mesh keeps its alpha in a byte, hence the tolerance of 0.01.
    for (int f = 0; f < 10; ++f)
        piece->UpdateFade();
    EXPECT_NEAR(mesh->GetAlpha(), 0.3f, 0.01f) << "a byte";
    // With the player 40 to the side the piece is out of the line, and a single call brings the
    // alpha up by 0.1, from 0.3 to 0.4.
    player->Position() = D3DXVECTOR4(at.x + 40.0f, at.y - 1.0f, at.z, 1.0f);
    player->UpdateMatrices();
    piece->UpdateFade();
    EXPECT_NEAR(mesh->GetAlpha(), 0.4f, 0.01f);
    piece->held = 1;
    // Holding skips the gradual return: one call takes the fade from 0.4 straight to 1, where
    // stepping would have given 0.5.
    piece->UpdateFade();
    EXPECT_FLOAT_EQ(piece->fadeAlpha, 1.0f);
    CameraManager::Release();
}

// Hiding either mesh set kills the effects keyed to the arm (its kind 16's).
TEST_F(Em00d0Made, HidingTheArmsMeshesKillsItsKeyedEffects)
{
    em00d2* arm = boss->Arm(0);
    for (const bool main : {true, false}) {
        SCOPED_TRACE(main ? "main" : "second");
        EspHandle keyed;
        // A fresh effect is needed on each pass because the one before has been killed. It is
        // keyed to the arm with key 0, just as the arm's kind 16 starts effect 48.
        ASSERT_NE(EspManager::CallEffectOnHandle(&keyed, em00d0::kOwner, 48, &arm->timeScaleHandle, arm, 0, arm, 0), 0);
        ASSERT_TRUE(keyed.First() != nullptr && keyed.First()->IsAlive());
        if (main) {
            arm->HideMainMeshes();
        } else {
            arm->HideSecondMeshes();
        }
        EXPECT_TRUE(keyed.First() == nullptr || !keyed.First()->IsAlive());
    }
}

// The segment's solid sphere and the arm's solid chain start off and are
// switched by their collider operations.
TEST_F(Em00d0Made, TheSegmentsAndTheArmsCollidersStartOffAndSwitch)
{
    em00d1* s = boss->Segment(0);
    em00d2* a = boss->Arm(0);
    ASSERT_NE(s->colliders, nullptr);
    ASSERT_NE(a->colliders, nullptr);
    int links = 0;
    // Each link joins one bone to the next, 1 to 2 up to 49 to 50, so 50 bones give 49 links. The
    // segment has a single collider and so no next one.
    for (const cCollider* c = a->colliders; c != nullptr; c = c->next)
        ++links;
    EXPECT_EQ(links, 49) << "bones 1 to 50 in turn";
    EXPECT_EQ(s->colliders->next, nullptr);
    for (cCollider* c : {s->colliders, a->colliders})
        EXPECT_FALSE(c->IsEnabled());
    s->EnableColliders();
    // Switching must reach the whole chain and not just its head, so every link is checked after
    // the arm's colliders are turned on.
    a->EnableColliders();
    EXPECT_TRUE(s->colliders->IsEnabled());
    for (const cCollider* c = a->colliders; c != nullptr; c = c->next)
        EXPECT_TRUE(c->IsEnabled());
    a->DisableColliders();
    EXPECT_FALSE(a->colliders->IsEnabled());
}
