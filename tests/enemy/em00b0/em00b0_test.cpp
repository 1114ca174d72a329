// The creature em00b0's class frame: the set-ups by startMode, the hit
// sounds by attack type, the dispatcher's range, a missing pack, Init on
// the demo pack, the hit intake (types that never kill, the death) and the
// forwarding of Disable and Enable to its parts.

#include "enemy/em00b0/Em00b0World.h"
#include "effectobj/et0002.h"

#include "ClothSteps.h"

#include "demodata/DemoEm00b0.h"
#include "hit/ColMeshManager.h"
#include "demodata/DemoBattleRoom.h"

#include "fixtures/motion/ExpWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/ExpFile.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/place/PlaceAreaManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"

#include "enemy/WindowSequence.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using em00b0test::cEm00b0World;

TEST(Em00b0Frame, SetUpsByStartMode)
{
    struct cCase {
        std::int32_t startMode, hp;
        float scale;
        std::int32_t action, step, parameter, motion;
        bool bigForm;
    };
    const cCase cases[] = {
        {0, 10000, 0.0f, 15, 2, 1, 0x029, false}, {1, 160000, 12.0f, 22, 0, 0, 0x008, true},
        {2, 10000, 0.0f, 0, 0, 0, 0x021, false},  {3, 10000, 0.0f, 15, 2, 1, 0x029, false},
        {-1, 10000, 0.0f, 15, 2, 1, 0x029, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.startMode);
        const em00b0::cStart& s = em00b0::StartOf(c.startMode);
        EXPECT_EQ(s.hp, c.hp);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.step, c.step);
        EXPECT_EQ(s.parameter, c.parameter);
        EXPECT_EQ(s.motion, c.motion);
        EXPECT_EQ(s.bigForm, c.bigForm);
    }
}

TEST(Em00b0Frame, MotionsAreEm0100NumbersInItsOwnPack)
{
    char path[64];
    ASSERT_TRUE(em00b0::Motions().MotionPath(0x029, path, sizeof path));
    EXPECT_STREQ(path, "em00b0.dat\\em0100_029.mot");
}

TEST(Em00b0Frame, HitSoundByAttackType)
{
    struct cCase {
        int type;
        bool slow;
        int entry;
        std::uint32_t table;
    };
    constexpr std::uint32_t kOwn = em00b0::kSoundTable;
    const cCase cases[] = {
        {0, false, 21, kOwn},  {4, false, 21, kOwn},   {3, false, 26, kOwn},   {6, false, 22, kOwn},
        {10, false, 14, 7},    {323, false, 16, 7},    {11, false, 16, kOwn},  {11, true, 20, kOwn},
        {24, true, 20, kOwn},  {24, false, 18, kOwn},  {32, true, 20, kOwn},   {18, true, 16, kOwn},
        {264, true, 16, kOwn}, {47, false, 23, kOwn},  {268, false, 23, kOwn}, {113, false, 24, kOwn},
        {160, false, 102, kOwn}, {277, false, -1, kOwn}, {290, false, 27, kOwn}, {9, false, 17, kOwn},
        {500, true, 17, kOwn},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        const em00b0::cHitSound s = em00b0::HitSoundOf(c.type, c.slow);
        EXPECT_EQ(s.entry, c.entry);
        if (c.entry >= 0) {
            EXPECT_EQ(s.table, c.table);
        }
    }
}

TEST(Em00b0Frame, DispatcherRunsIdleOutsideItsTable)
{
    const std::int32_t cases[][2] = {{0, 0}, {23, 23}, {24, 0}, {-1, 0}, {1000, 0}, {15, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(em00b0::DispatchedAction(c[0]), c[1]) << c[0];
}

TEST(Em00b0Frame, FadeTargetFromTheEye)
{
    const D3DXVECTOR4 eye(0.0f, 0.0f, 0.0f, 1.0f), player(0.0f, 0.0f, 20.0f, 1.0f);
    struct cCase {
        D3DXVECTOR4 bone;
        float target;
    };
    const cCase cases[] = {
        {D3DXVECTOR4(0.0f, 0.0f, 5.9f, 1.0f), 0.0f},    // within 6 units
        {D3DXVECTOR4(0.0f, 1.0f, 10.0f, 1.0f), 0.3f},   // between, same direction
        {D3DXVECTOR4(10.0f, 0.0f, 10.0f, 1.0f), 1.0f},  // between, aside
        {D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f), 1.0f},   // behind the player
        {D3DXVECTOR4(0.0f, 0.0f, -10.0f, 1.0f), 1.0f},  // behind the eye
    };
    for (const cCase& c : cases)
        EXPECT_FLOAT_EQ(em00b0::FadeTarget(eye, c.bone, player), c.target) << c.bone.x << " " << c.bone.z;
    EXPECT_FLOAT_EQ(em00b0::FadeStep(1.0f, 0.3f), 0.9f);
    EXPECT_FLOAT_EQ(em00b0::FadeStep(0.35f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(em00b0::FadeStep(0.25f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(em00b0::FadeStep(0.0f, 1.0f), 0.1f);
}

TEST(Em00b0Frame, WithoutItsPackNoneIsMade)
{
    cEm00b0World world;
    ASSERT_TRUE(world.ready);
    EXPECT_EQ(world.Make(em00b0::kId, ObjSpawnInfo{}), nullptr);
}

// The expression of its pack runs after the motion: a record that sets
// bone 2's x shows in PostUpdate.
TEST(Em00b0Frame, ItsExpressionRunsInPostUpdate)
{
    cEm00b0World world;
    ASSERT_TRUE(world.ready);
    fixtures::ExpRecordSpec r;
    r.bone = 2;
    r.channel = 0;
    r.program1 = {fixtures::ExpConst(ExpOperand::kAdd, 7.0f)};
    fixtures::ExpSpec spec;
    spec.records = {r};
    ASSERT_TRUE(world.AddPack(demodata::Em00b0PackWith({{"em00b0.exp", "exp", fixtures::WriteExp(spec)}}),
                              "em00b0.dat"));
    em00b0* e = world.Body(2);
    ASSERT_NE(e, nullptr);
    cModelNode* bone = e->GetBone(2);
    ASSERT_NE(bone, nullptr);
    bone->translation.x = 0.0f;
    e->PostUpdate();
    EXPECT_FLOAT_EQ(bone->translation.x, 7.0f);
    e->Release();
}

class Em00b0Bare : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        body = AsEm00b0(world.Bare(em00b0::kId));
        ASSERT_NE(body, nullptr);
    }
    int Hit(int type, int power)
    {
        cDmgWk& d = body->damageVolume(0);
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), body->Position());
        d.attacker = nullptr;
        d.attackerSecondOwner = nullptr;
        return body->OnHit(d);
    }
    cEm00b0World world;
    em00b0* body = nullptr;
};

TEST_F(Em00b0Bare, TypesThatNeverKillLeaveOneHp)
{
    for (int type : {18, 66, 67, 78, 264}) {
        SCOPED_TRACE(type);
        body->SetHp(100, -1);
        body->action = 0;
        EXPECT_EQ(Hit(type, 500), 0);
        EXPECT_EQ(body->hp, 1);
        EXPECT_FLOAT_EQ(body->hitShake, 10.0f);
    }
    body->SetHp(100, -1);
    EXPECT_EQ(Hit(11, 500), 1);
    EXPECT_EQ(body->hp, 0);
    EXPECT_EQ(body->action, em00b0::kActDeath);
}

TEST_F(Em00b0Bare, DisableTwiceEnableOnceLeavesAllEnabledAndSkipsTheEmptySlot)
{
    const std::uint32_t ids[] = {0x200b1, 0x200b2, 0x200b3, 0x200b4};
    const em00b0::ePart slots[] = {em00b0::kPartB1, em00b0::kPartB2, em00b0::kPartB3, em00b0::kPartB4};
    std::vector<cObj*> made;
    for (int i = 0; i < 4; ++i) {
        cObj* o = world.Bare(ids[i]);
        ASSERT_NE(o, nullptr);
        body->parts[slots[i]].Set(o);
        made.push_back(o);
    }
    ASSERT_EQ(body->parts[em00b0::kPartFifth].Get(), nullptr);
    body->Disable();
    body->Disable();
    EXPECT_NE(body->flags.load() & cObj::kFlagDisabled, 0u);
    for (cObj* o : made)
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    body->Enable();
    EXPECT_EQ(body->flags.load() & cObj::kFlagDisabled, 0u);
    for (cObj* o : made)
        EXPECT_EQ(o->flags.load() & cObj::kFlagDisabled, 0u);
    body->SetFreeze(4.0f);
    body->SetSortKeyForced(3);
}

} // namespace

namespace {

// The creature made by its words from the demo pack (its parts' packs are
// not there: their slots stay empty).
class Em00b0Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.AddBodyPack());
    }
    em00b0* Make(std::int32_t startMode) { return world.Body(startMode); }
    cEm00b0World world;
};

TEST_F(Em00b0Made, InitTakesTheSetUpOfItsStartMode)
{
    for (std::int32_t mode : {0, 1, 2, 7}) {
        SCOPED_TRACE(mode);
        Hw::cDebugCapture log;
        em00b0* e = Make(mode);
        ASSERT_NE(e, nullptr) << log.Text();
        const em00b0::cStart& s = em00b0::StartOf(mode);
        EXPECT_EQ(e->hp, s.hp);
        EXPECT_EQ(e->maxHp, s.hp);
        EXPECT_TRUE(e->IsAction(0, s.action));
        EXPECT_EQ(e->bigForm, s.bigForm ? 1 : 0);
        EXPECT_FLOAT_EQ(e->Scale().y, s.bigForm ? 12.0f : 1.0f);
        EXPECT_TRUE(e->motion.GetMotion().IsValid());
        // The timed-state glow leaves its meshes alone.
        const float alpha = e->GetAlpha();
        e->SetHighlight(true);
        EXPECT_FLOAT_EQ(e->GetAlpha(), alpha);
        // Without the parts' packs only the empty slots are left.
        for (em00b0::ePart p : {em00b0::kPartB1, em00b0::kPartB2, em00b0::kPartB3, em00b0::kPartB4})
            EXPECT_EQ(e->parts[p].Get(), nullptr);
        e->Release();
    }
}

// Its words for the searches, the camera and the meshes' detail by form:
// reached from anywhere, framed at radius 5, near the player and among
// the enemies the nearest-enemy search takes; detail at 500 and 1000 times
// the scale (the big form's twice that).
TEST_F(Em00b0Made, InitWordsForSearchesCameraAndMeshDetailByForm)
{
    struct cCase {
        std::int32_t mode;
        float lodNear, lodFar;
    };
    for (const cCase& c : {cCase{0, 500.0f, 1000.0f}, cCase{1, 12000.0f, 24000.0f}}) {
        SCOPED_TRACE(c.mode);
        em00b0* e = Make(c.mode);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->aimFloatA, 999999.9f);
        EXPECT_FLOAT_EQ(e->aimFloatC, 5.0f);
        EXPECT_EQ(e->contactTest, 1u);
        EXPECT_EQ(e->enemyCandidate, 1u);
        ASSERT_NE(e->GetMesh(0), nullptr);
        EXPECT_FLOAT_EQ(e->GetMesh(0)->GetLodDistance(0), c.lodNear);
        EXPECT_FLOAT_EQ(e->GetMesh(0)->GetLodDistance(1), c.lodFar);
        e->Release();
    }
}

// In an event's moving frames the body still moves by its velocity.
TEST_F(Em00b0Made, AnEventFrameMovesTheBodyByItsVelocity)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    e->Position() = D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f);
    e->timeScale = 1.0f;
    e->SetAction(1, 2, 0, 1);
    e->velocity = D3DXVECTOR4(0.5f, 0.0f, 0.0f, 1.0f);
    e->EventUpdate();
    EXPECT_NEAR(e->Position().x, 0.5f, 1e-3f);
    e->Release();
}

// The camera's record follows the air-action flag of the frame.
TEST_F(Em00b0Made, ItsCameraRecordIsSpecialInFlight)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    const cObjCameraRecord* record = e->CameraRecord();
    ASSERT_EQ(record, &e->cameraRecord);
    e->airAction = 1;
    e->PostUpdate();
    EXPECT_EQ(record->special, 1);
    enemytest::cSoldierWorld::Step(*e);
    EXPECT_EQ(record->special, 0) << "cleared with the frame's reset";
}

// The timed state begins on a full gauge, never in the big form, and ends
// under an event.
TEST_F(Em00b0Made, TimedStateByGaugeFormAndEvent)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    e->damageTotal = 999.0f;
    e->UpdateTimedState();
    EXPECT_EQ(e->timedStateActive, 0u);
    e->damageTotal = 1000.0f;
    e->UpdateTimedState();
    EXPECT_NE(e->timedStateActive, 0u);
    GameFlags::SetBits(2, 0x40000000u);
    e->UpdateTimedState();
    EXPECT_EQ(e->timedStateActive, 0u) << "an event ends it";
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    e->bigForm = 1;
    e->damageTotal = 5000.0f;
    e->UpdateTimedState();
    EXPECT_EQ(e->timedStateActive, 0u) << "never in the big form";
}

// The window attack volumes: kinds 0 and 9 strike with 331 (extra 120),
// 7 and 8 with 401 and 404 (extra 0); the timed state doubles the power.
TEST_F(Em00b0Made, WindowAttacksByKind)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    const fixtures::Bytes seq = enemytest::WindowSequence({0, 7, 8, 9});
    const MotFile m = em00b0::Motions().FindMotion(0x021);
    ASSERT_TRUE(m.IsValid());
    e->motion.PlaySeq(m, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    e->motion.Update();
    e->UpdateMatrices();
    const int expectedType[4] = {331, 401, 404, 331};
    const float expectedExtra[4] = {120.0f, 0.0f, 0.0f, 120.0f};
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        e->timedStateActive = timed ? 1u : 0u;
        ASSERT_EQ(e->SetAttackWindows(), 4);
        for (int i = 0; i < 4; ++i) {
            const cAtHit& a = e->windowAttack(i);
            const int k = e->seqWindows[i].kind;
            const int row = k == 0 ? 0 : k == 7 ? 1 : k == 8 ? 2 : 3;
            EXPECT_EQ(a.attackType, expectedType[row]) << k;
            EXPECT_FLOAT_EQ(a.attackValue, expectedExtra[row]) << k;
            EXPECT_EQ(a.power, timed ? 100 : 50) << k;
        }
    }
    e->timeScale = 0.01f;
    EXPECT_EQ(e->SetAttackWindows(), 0) << "none at a time scale of 0.01";
}

// The player's offsets are taken in the body's own frame: a body hanging
// upside down sees a player below it as above its own up.
TEST_F(Em00b0Made, DistancesAndVelocityInTheOwnFrame)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    e->UpdateDistances();
    EXPECT_FLOAT_EQ(e->playerDistSq, 25.0f) << "without a player";
    cGameObj* player = world.Player(D3DXVECTOR4(3.0f, -10.0f, 4.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    e->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX flip;
    D3DXMatrixRotationZ(&flip, 3.14159265f);
    e->SetRotationMatrix(flip);
    e->RebuildInverseRotation();
    e->UpdateDistances();
    EXPECT_NEAR(e->playerRise, 10.0f, 1e-4f);
    EXPECT_NEAR(e->playerRiseAbs, 10.0f, 1e-4f);
    EXPECT_NEAR(e->playerDistSq, 25.0f, 1e-3f);
    // Rising along its own Y moves it down the world's; the rise decays by
    // the step, a fall by 0.35 of it.
    e->timeScale = 1.0f;
    e->velocity = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    e->StepVelocity();
    EXPECT_NEAR(e->velocity.y, 0.49f, 1e-6f);
    EXPECT_NEAR(e->Position().y, -0.49f, 1e-5f);
    e->velocity.y = -0.1f;
    e->StepVelocity();
    EXPECT_NEAR(e->velocity.y, -0.1035f, 1e-6f);
    e->applyVelocity = 0;
    const float y = e->Position().y;
    e->StepVelocity();
    EXPECT_FLOAT_EQ(e->Position().y, y) << "a flying action stops it";
    player->Retire();
    gPlayer = nullptr;
}

// The arena dash only in room 0x320 (800), toward the first of its fixed
// points that lies 25 or more away within 10 degrees of its heading; else
// nothing changes.
TEST_F(Em00b0Made, TheArenaDashOnlyInItsRoomTowardAFarPointAhead)
{
    struct cCase {
        const char* what;
        int room;
        float yaw;
        float back;
        bool dashes;
    };
    const cCase cases[] = {
        {"40 ahead in the arena", 800, 0.0f, 40.0f, true},
        {"the same elsewhere", 0x191, 0.0f, 40.0f, false},
        {"turned away", 800, 1.5707964f, 40.0f, false},
        {"within 25", 800, 0.0f, 10.0f, false},
    };
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    const auto room = gGameProgress.checkpoint.areaRoom;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameFlags::SetBits(2, 0x1000u);
        gGameProgress.checkpoint.areaRoom = c.room;
        // Every fixed point lies near (130, -40, 120): the first is ahead.
        e->Position() = D3DXVECTOR4(139.0f, -41.0f, 111.0f - c.back, 1.0f);
        e->Angles().y = c.yaw;
        e->UpdateMatrices();
        e->SetAction(em00b0::kModeNormal, em00b0::kActIdle, 0, 0);
        EXPECT_EQ(e->ChooseArenaDash(), c.dashes ? 1 : 0);
        if (c.dashes) {
            EXPECT_TRUE(e->action == em00b0::kActDash || e->action == em00b0::kActCloseIn) << e->action;
        } else {
            EXPECT_EQ(e->action, em00b0::kActIdle);
        }
    }
    gGameProgress.checkpoint.areaRoom = room;
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

// The battle room's floor at height 0: a body falling onto it lands, one
// moving up its own Y never snaps, one well above it stays in the air.
TEST_F(Em00b0Made, GroundBelowItsOwnMinusY)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->flags.fetch_or(0x04u);
    struct cCase {
        float from, to;
        int landed;
    };
    const cCase cases[] = {{0.6f, -0.3f, 1}, {-0.3f, 0.2f, 0}, {5.0f, 4.0f, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.from);
        e->groundFlag = 0;
        e->previousPosition = D3DXVECTOR4(0.0f, c.from, 0.0f, 1.0f);
        e->Position() = D3DXVECTOR4(0.0f, c.to, 0.0f, 1.0f);
        EXPECT_EQ(e->CheckGround(), c.landed);
        EXPECT_EQ(e->groundFlag, static_cast<std::uint32_t>(c.landed));
        if (c.landed != 0) {
            EXPECT_NEAR(e->Position().y, 0.0f, 1e-3f);
        }
    }
    e->flags.fetch_and(~0x04u);
    e->previousPosition = D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f);
    e->Position() = D3DXVECTOR4(0.0f, -0.3f, 0.0f, 1.0f);
    EXPECT_EQ(e->CheckGround(), 0) << "without flag 0x04";
}

// The ground probe passes through water faces (surface type 1): over a
// pool, a body sinking through the water's plane is not stood on it.
TEST_F(Em00b0Made, ItsGroundIsNotTheWatersSurface)
{
    const demodata::cFloorPool pool{-10.0f, -10.0f, 10.0f, 10.0f, 4.0f, 0.5f};
    const fixtures::Bytes col = demodata::BattleFloorCollisionWithPool(pool);
    const int room = enemytest::cSoldierWorld::kRoom;
    ColMeshManager::RemoveRoom(room);
    ASSERT_NE(ColMeshManager::LoadRoom(col.data(), col.size(), nullptr, 0, room), nullptr);
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->flags.fetch_or(0x04u);
    e->groundFlag = 0;
    e->previousPosition = D3DXVECTOR4(0.0f, -0.3f, 0.0f, 1.0f);
    e->Position() = D3DXVECTOR4(0.0f, -0.6f, 0.0f, 1.0f);
    EXPECT_EQ(e->CheckGround(), 0);
    EXPECT_FLOAT_EQ(e->Position().y, -0.6f);
    e->previousPosition = D3DXVECTOR4(0.0f, -3.8f, 0.0f, 1.0f);
    e->Position() = D3DXVECTOR4(0.0f, -4.2f, 0.0f, 1.0f);
    EXPECT_EQ(e->CheckGround(), 1) << "the pool's bottom holds it";
    EXPECT_NEAR(e->Position().y, -4.0f, 1e-3f);
    e->Release();
}

// The hit-stop frames: 3 after Init, falling by one a frame (PreUpdate
// takes no hit while they last).
// A blow on one damage volume alone (the others switched off for it), from
// the stand-in player; the hit points after the intake.
int StrikeVolume(em00b0& e, int volume, int type, int power)
{
    e.UpdateMatrices();
    std::int32_t active[em00b0::kDamageVolumes] = {};
    for (int i = 0; i < em00b0::kDamageVolumes; ++i) {
        cDmgWk& d = e.damageVolume(i);
        d.UpdateWorld();
        active[i] = d.active;
        if (i != volume)
            d.active = 0;
    }
    cAtHit blow;
    blow.SetTypePower(type, power, 0.0f);
    blow.SetSphere(1, &gPlayer->hitOwner, e.damageVolume(volume).worldA, 0.05f);
    blow.UpdateWorld();
    e.noDamageTimer = 0.0f;
    e.PreUpdate();
    blow.Reset();
    for (int i = 0; i < em00b0::kDamageVolumes; ++i)
        e.damageVolume(i).active = active[i];
    return e.hp;
}

// The big form is hurt by shots only on volume 0: on the others they are
// sent back and it keeps its hit points; a blow (not a shot) hurts there,
// and the small form takes the shot there too.
TEST_F(Em00b0Made, TheBigFormSendsShotsBackOffAllButItsFirstVolume)
{
    struct cCase {
        std::int32_t startMode;
        int volume, type;
        bool hurt;
    };
    const cCase cases[] = {
        {1, 0, 10, true}, {1, 3, 10, false}, {1, 9, 10, false}, {1, 3, 11, true}, {2, 3, 10, true},
    };
    ASSERT_NE(world.Player(enemytest::At(0.0f, 0.0f, -200.0f)), nullptr);
    // The player's blows count into the combo.
    ComboManager::Restore();
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start mode " << c.startMode << " volume " << c.volume << " type " << c.type);
        em00b0* e = Make(c.startMode);
        ASSERT_NE(e, nullptr);
        const std::int32_t hp = e->hp;
        const std::int32_t after = StrikeVolume(*e, c.volume, c.type, 500);
        if (c.hurt) {
            EXPECT_LT(after, hp);
        } else {
            EXPECT_EQ(after, hp);
        }
        e->Release();
    }
    ComboManager::Shutdown();
}

// The three cloths load from the pack; the first steps in Update (placed
// on its bones while a reset is asked, still with the cloth switch off),
// the other two in the cloth phase, which stands while objects are frozen.
TEST_F(Em00b0Made, ItsThreeClothsStepInTheirPhases)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < em00b0::kCloths; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e->cloth(i).GetPointCount(), 2);
        EXPECT_EQ(e->cloth(i).GetPointModel(), e);
    }
    const auto tip = [e](int i) { return e->cloth(i).GetPoints()[1].position; };
    const auto moves = [e](int i, const auto& frame) { return ClothTipMoves(e->cloth(i), frame); };
    const auto update = [e] { e->Update(); };
    const auto clothPhase = [e] { e->UpdateCloth(); };
    e->clothEnabled = 0;
    EXPECT_FALSE(moves(0, update)) << "the switch off";
    e->clothEnabled = 1;
    EXPECT_TRUE(moves(0, update));
    EXPECT_FALSE(moves(1, update)) << "not in Update";
    EXPECT_TRUE(moves(1, clothPhase));
    EXPECT_TRUE(moves(2, clothPhase));
    EXPECT_FALSE(moves(0, clothPhase)) << "only in Update";
    GameFlags::SetBits(6, 0x20000000u);
    EXPECT_FALSE(moves(2, clothPhase)) << "frozen";
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    // Asked to reset, the first cloth goes back onto its bones.
    e->clothReset = 1;
    e->Update();
    EXPECT_EQ(e->clothReset, 0);
    const cModelNode* bone = e->GetBone(51);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(tip(0).y, bone->world._42, 0.05f);
}

// The knock-back request other objects raise: PreUpdate takes it as a fall
// at 0.3 into action 20 (not while hit-stopped or dead); Update takes it
// along the player's down axis when PreUpdate did not; the frame's reset
// clears it, so the knock-back is entered once and runs on.
TEST_F(Em00b0Made, TheKnockBackRequestFallsIntoActionTwentyOnce)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(e->IsAction(0, em00b0::kActFall));
    e->noDamageTimer = 2.0f;
    e->fallRequest = 1;
    e->PreUpdate();
    EXPECT_FALSE(e->IsAction(0, em00b0::kActFall)) << "hit-stopped: nothing taken";
    e->noDamageTimer = 0.0f;
    e->velocity = D3DXVECTOR4(0.2f, 0.0f, 0.1f, 1.0f);
    e->PreUpdate();
    EXPECT_TRUE(e->IsAction(0, em00b0::kActFall));
    EXPECT_FLOAT_EQ(e->velocity.y, -0.3f);
    EXPECT_FLOAT_EQ(e->velocity.x, 0.2f) << "only the vertical velocity";
    enemytest::cSoldierWorld::Step(*e);
    EXPECT_EQ(static_cast<int>(e->fallRequest), 0) << "cleared by the frame's reset";
    EXPECT_EQ(e->inReaction, 1);
    EXPECT_EQ(e->step, 1);
    enemytest::cSoldierWorld::Step(*e);
    EXPECT_EQ(e->step, 1) << "entered once";

    // From Update alone: along the player's down axis, or straight down.
    for (const bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer ? "with a player" : "without a player");
        em00b0* b = Make(2);
        ASSERT_NE(b, nullptr);
        gPlayer = withPlayer ? world.Player(enemytest::At(0.0f, 0.0f, 30.0f)) : nullptr;
        b->fallRequest = 1;
        b->Update();
        EXPECT_TRUE(b->IsAction(0, em00b0::kActFall));
        EXPECT_EQ(static_cast<int>(b->fallRequest), 0);
        // The fall itself (the ground snap of the frame zeroed it): a player
        // rolled a quarter turns it sideways.
        if (gPlayer != nullptr) {
            gPlayer->Angles() = D3DXVECTOR4(0.0f, 0.0f, 1.5707964f, 0.0f);
            gPlayer->UpdateMatrices();
        }
        b->TakeFallRequest(true);
        EXPECT_NEAR(std::fabs(b->velocity.x), withPlayer ? 0.3f : 0.0f, 1e-4f);
        EXPECT_NEAR(b->velocity.y, withPlayer ? 0.0f : -0.3f, 1e-4f);
        gPlayer = nullptr;
    }
}

// The mesh groups: mesh 5 shown and mesh 6 hidden while the switch is 0
// (it always is), the other way round for a switch set.
TEST_F(Em00b0Made, TheMeshSwitchShowsMeshFiveOrSix)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    const cModelMesh* five = e->GetMesh(5);
    const cModelMesh* six = e->GetMesh(6);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(six, nullptr);
    const auto shown = [](const cModelMesh* m) { return (m->GetFlags() & cModelMesh::kShown) != 0; };
    e->PostUpdate();
    EXPECT_TRUE(shown(five));
    EXPECT_FALSE(shown(six));
    e->meshGroup = 1;
    e->PostUpdate();
    EXPECT_FALSE(shown(five));
    EXPECT_TRUE(shown(six));
}

TEST_F(Em00b0Made, NoHitInTheFirstThreeFrames)
{
    em00b0* e = Make(2);
    ASSERT_NE(e, nullptr);
    const float expected[] = {3.0f, 2.0f, 1.0f, 0.0f, 0.0f};
    for (float left : expected) {
        EXPECT_FLOAT_EQ(e->noDamageTimer, left);
        enemytest::cSoldierWorld::Step(*e);
    }
}

} // namespace

namespace {

TEST(Em00b0Parts, KindsAndMotionSetsById)
{
    struct cCase {
        std::uint32_t id;
        int kind;
        const char* pack;
    };
    const cCase cases[] = {
        {0x200b1, em00b0Part::kB1, "em00b1.dat"}, {0x200b2, em00b0Part::kB2, "em00b2.dat"},
        {0x200b3, em00b0Part::kB3, "em00b2.dat"}, {0x200b4, em00b0Part::kB4, "em00b4.dat"},
        {0x200b5, em00b0Part::kB5, nullptr},      {0x200b0, -1, nullptr},
        {0x200b6, -1, nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(em00b0Part::KindOf(c.id), c.kind);
        const MotionNames* names = em00b0Part::MotionsOf(c.kind);
        if (c.pack == nullptr) {
            EXPECT_EQ(names, nullptr);
        } else {
            ASSERT_NE(names, nullptr);
            EXPECT_STREQ(names->Pack(), c.pack);
        }
    }
    char path[64];
    ASSERT_TRUE(em00b0Part::MotionsOf(em00b0Part::kB1)->MotionPath(0x16a, path, sizeof path));
    EXPECT_STREQ(path, "em00b1.dat\\em0101_16a.mot");
}

class Em00b0WithParts : public Em00b0Made {
protected:
    void SetUp() override
    {
        Em00b0Made::SetUp();
        ASSERT_TRUE(world.AddPartPacks());
    }
    em00b0Part* Part(std::uint32_t id) { return world.Part(id); }
};

TEST_F(Em00b0WithParts, EachPartLoadsAndTheSidePartsStartWithTheirHp)
{
    for (std::uint32_t id = 0x200b1; id <= 0x200b5; ++id) {
        SCOPED_TRACE(id);
        em00b0Part* p = Part(id);
        ASSERT_NE(p, nullptr);
        const bool side = id == 0x200b2 || id == 0x200b3;
        EXPECT_EQ(p->hp, side ? em00b0Part::kSideHp : p->hp);
        EXPECT_EQ(p->motion.GetMotion().IsValid(), id != 0x200b5);
        EXPECT_EQ(p->motionNumber, id == 0x200b3 ? 1 : id == 0x200b5 ? -1 : 0);
    }
}

// The paired parts' targeting words, voice bone and push volumes; they
// count as attacking while they have hit points.
TEST_F(Em00b0WithParts, ThePairedPartsTargetingPushAndAttackerWords)
{
    for (std::uint32_t id : {0x200b2u, 0x200b3u}) {
        SCOPED_TRACE(id);
        em00b0Part* p = Part(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->lockOnBone, 8);
        EXPECT_EQ(p->subAimBone, 8);
        EXPECT_FLOAT_EQ(p->lockOnOffset.y, 0.3f);
        EXPECT_FLOAT_EQ(p->lockOnOffset.z, 2.0f);
        EXPECT_FLOAT_EQ(p->aimFloatA, 999999.9f);
        EXPECT_FLOAT_EQ(p->aimFloatB, 1.5f);
        EXPECT_FLOAT_EQ(p->aimFloatC, 5.0f);
        EXPECT_EQ(p->soundPart, 7);
        EXPECT_EQ(p->IsAttacking(), 1);
        p->hp = 0;
        EXPECT_EQ(p->IsAttacking(), 0);
    }
    em00b0Part* b4 = Part(0x200b4);
    ASSERT_NE(b4, nullptr);
    EXPECT_EQ(b4->IsAttacking(), 0);
}

// After their motion the parts' chosen bones stand in the body's skeleton:
// em00b2's bone 1 in 38, em00b3's in 40, em00b4's 0 and 5 in 39 and 41.
TEST_F(Em00b0WithParts, ThePartsBonesAreCopiedIntoTheBody)
{
    em00b0* e = world.BodyWithParts(2);
    ASSERT_NE(e, nullptr);
    cEm00b0World::Frame(*e);
    e->PostUpdate();
    struct cCase {
        em00b0::ePart slot;
        int partBone, bodyBone;
    };
    for (const cCase& c : {cCase{em00b0::kPartB2, 1, 38}, cCase{em00b0::kPartB3, 1, 40}, cCase{em00b0::kPartB4, 0, 39},
                           cCase{em00b0::kPartB4, 5, 41}}) {
        SCOPED_TRACE(c.bodyBone);
        auto* part = AsEm00b0Part(e->parts[c.slot].Get());
        ASSERT_NE(part, nullptr);
        const cModelNode* from = part->GetBone(c.partBone);
        const cModelNode* to = e->GetBone(c.bodyBone);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_FLOAT_EQ(to->world._41, from->world._41);
        EXPECT_FLOAT_EQ(to->world._42, from->world._42);
        EXPECT_FLOAT_EQ(to->world._43, from->world._43);
    }
}

// A paired part's sequence windows strike: type 331, extra 120 (0 for
// window kind 4), the power doubled while the body's timed state runs.
TEST_F(Em00b0WithParts, APairedPartsWindowsStrike)
{
    em00b0* e = world.BodyWithParts(2);
    ASSERT_NE(e, nullptr);
    auto* b2 = AsEm00b0Part(e->parts[em00b0::kPartB2].Get());
    ASSERT_NE(b2, nullptr);
    const fixtures::Bytes seq = enemytest::WindowSequence({0, 4});
    const MotFile m = em00b0Part::MotionsOf(em00b0Part::kB2)->FindMotion(0x000);
    ASSERT_TRUE(m.IsValid());
    b2->motion.PlaySeq(m, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    b2->motion.Update();
    b2->UpdateMatrices();
    b2->timeScale = 1.0f;
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        e->timedStateActive = timed ? 1u : 0u;
        ASSERT_EQ(b2->SetAttackWindows(), 2);
        for (int i = 0; i < 2; ++i) {
            const cAtHit& a = *static_cast<cAtHit*>(b2->Member(ObjMem::AtHit, i));
            EXPECT_EQ(a.attackType, 331);
            EXPECT_FLOAT_EQ(a.attackValue, b2->seqWindows[i].kind == 4 ? 0.0f : 120.0f);
            EXPECT_EQ(a.power, timed ? 100 : 50);
        }
    }
    b2->windowsOff = 1;
    EXPECT_EQ(b2->SetAttackWindows(), 0);
}

// The body's and the paired parts' window attacks reach the player's side
// and never the creature's own volumes (side 1).
TEST_F(Em00b0WithParts, ItsWindowAttacksNeverStrikeItsOwnVolumes)
{
    em00b0* e = world.BodyWithParts(2);
    ASSERT_NE(e, nullptr);
    auto* b2 = AsEm00b0Part(e->parts[em00b0::kPartB2].Get());
    ASSERT_NE(b2, nullptr);
    const fixtures::Bytes seq = enemytest::WindowSequence({0}, 1, 20.0f);
    const MotFile body = em00b0::Motions().FindMotion(0x021);
    const MotFile side = em00b0Part::MotionsOf(em00b0Part::kB2)->FindMotion(0x000);
    ASSERT_TRUE(body.IsValid() && side.IsValid());
    e->motion.PlaySeq(body, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    e->motion.Update();
    e->UpdateMatrices();
    b2->motion.PlaySeq(side, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    b2->motion.Update();
    b2->UpdateMatrices();
    b2->timeScale = e->timeScale = 1.0f;
    ASSERT_EQ(e->SetAttackWindows(), 1);
    ASSERT_EQ(b2->SetAttackWindows(), 1);
    cAtHit& bodyAttack = e->windowAttack(0);
    cAtHit& sideAttack = *static_cast<cAtHit*>(b2->Member(ObjMem::AtHit, 0));
    bodyAttack.UpdateWorld();
    sideAttack.UpdateWorld();
    for (int i = 0; i < 3; ++i) {
        auto* d = static_cast<cDmgWk*>(b2->Member(ObjMem::DmgWk, i));
        ASSERT_NE(d, nullptr);
        d->UpdateWorld();
        EXPECT_EQ(bodyAttack.TestDmgWk(*d), 0) << i;
    }
    for (int i = 0; i < em00b0::kDamageVolumes; ++i) {
        e->damageVolume(i).UpdateWorld();
        EXPECT_EQ(sideAttack.TestDmgWk(e->damageVolume(i)), 0) << i;
    }
    EXPECT_EQ(bodyAttack.targetFilter, 0);
    EXPECT_EQ(sideAttack.targetFilter, 0);
}

// em00b1 passes Disable and Enable on to the em00b7 it carries.
TEST_F(Em00b0WithParts, DisablingEm00b1DisablesItsEm00b7)
{
    em00b0Part* b1 = Part(0x200b1);
    ASSERT_NE(b1, nullptr);
    cObj* b7 = world.Bare(0x200b7);
    ASSERT_NE(b7, nullptr);
    b1->carried.Set(b7);
    b1->Disable();
    EXPECT_NE(b1->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(b7->flags.load() & cObj::kFlagDisabled, 0u);
    b1->Enable();
    EXPECT_EQ(b7->flags.load() & cObj::kFlagDisabled, 0u);
    b1->carried.Clear();
}

TEST_F(Em00b0WithParts, APartFollowsItsBodyAndOneWithoutKeepsItsOwnState)
{
    em00b0* body = Make(2);
    ASSERT_NE(body, nullptr);
    em00b0Part* carried = Part(0x200b4);
    em00b0Part* loose = Part(0x200b2);
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(loose, nullptr);
    carried->link.Attach(body, 1);
    carried->attached = 1;
    body->parts[em00b0::kPartB4].Set(carried);
    body->Position() = D3DXVECTOR4(5.0f, 0.0f, -3.0f, 1.0f);
    body->UpdateMatrices();
    loose->Activate();
    body->Deactivate();
    carried->Update();
    loose->Update();
    EXPECT_EQ(carried->IsActive(), 0) << "takes the body's state";
    EXPECT_EQ(loose->IsActive(), 1) << "keeps its own";
    EXPECT_NEAR(carried->Position().x, body->GetBone(1)->world._41, 1e-4f);
    // Retired under the body, its slot reads empty.
    const int live = body->parts.CountLive();
    carried->Retire();
    EXPECT_EQ(body->parts.CountLive(), live - 1);
    body->Disable();
    body->Enable();
}

TEST_F(Em00b0WithParts, RetirePartsRetiresEachPartAndClearsItsSlot)
{
    em00b0* body = Make(2);
    ASSERT_NE(body, nullptr);
    em00b0Part* side = Part(0x200b2);
    em00b0Part* top = Part(0x200b1);
    ASSERT_NE(side, nullptr);
    ASSERT_NE(top, nullptr);
    body->parts[em00b0::kPartB2].Set(side);
    body->parts[em00b0::kPartB1].Set(top);
    body->RetireParts();
    EXPECT_TRUE(side->IsRetired());
    EXPECT_TRUE(top->IsRetired());
    for (std::size_t i = 0; i < em00b0::kParts; ++i)
        EXPECT_EQ(body->parts[i].Get(), nullptr) << i;
}

} // namespace

// ---- the actions and the parts' motions

namespace {

TEST(Em00b0Parts, TheMotionThatFollowsAnEndedOne)
{
    using P = em00b0Part;
    struct cCase {
        int kind, n, next;
    };
    const cCase cases[] = {
        {P::kB2, 0, 1},  {P::kB3, 1, 0},  {P::kB2, 21, -1}, {P::kB2, 25, 0},  {P::kB3, 25, 1}, {P::kB3, 10, 1},
        {P::kB2, 38, -1}, {P::kB2, 39, 0}, {P::kB2, 8, -1},  {P::kB1, 1, 0},   {P::kB1, 3, 0},  {P::kB1, 2, -1},
        {P::kB4, 2, 3},  {P::kB4, 11, 3}, {P::kB4, 5, 0},   {P::kB4, 13, 0},  {P::kB4, 6, -1}, {P::kB4, 19, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.n);
        EXPECT_EQ(P::NextAfterEnd(c.kind, c.n), c.next);
    }
}

TEST(Em00b0Body, LandingProbesAndShotSpeeds)
{
    const bool all[5] = {true, true, true, true, true};
    bool oneMissing[5] = {true, true, true, true, true};
    oneMissing[3] = false;
    const std::uint32_t plain[5] = {0, 0x10, 0, 0, 0};
    std::uint32_t marked[5] = {0, 0, 0, 0, 0};
    marked[4] = 0x1000;
    EXPECT_TRUE(em00b0::LandingHolds(all, plain));
    EXPECT_FALSE(em00b0::LandingHolds(oneMissing, plain));
    EXPECT_FALSE(em00b0::LandingHolds(all, marked));

    struct cCase {
        int difficulty;
        bool big;
        float speed;
    };
    const cCase cases[] = {{0, false, 0.3f}, {1, false, 0.45f}, {2, false, 0.6f}, {4, false, 0.6f},
                           {5, false, 0.3f}, {1, true, 5.8f},   {2, true, 7.0f},  {3, true, 9.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_FLOAT_EQ(em00b0::ShotSpeed(c.difficulty, c.big), c.speed);
    }
}

// The creature with its parts, made from the demo packs, and a stand-in
// player; the frames step the body and then its parts, as the phases do.
class Em00b0Acting : public Em00b0WithParts {
protected:
    void SetUp() override
    {
        Em00b0WithParts::SetUp();
        gGameProgress.difficulty = 0;
    }
    void TearDown() override
    {
        gGameProgress.difficulty = 0;
        gPlayer = nullptr;
    }
    em00b0* Body(std::int32_t startMode) { return world.BodyWithParts(startMode); }
    static void Frame(em00b0& e) { cEm00b0World::Frame(e); }
    em00b0Part* SidePart(em00b0& e, em00b0::ePart slot) { return AsEm00b0Part(e.parts[slot].Get()); }
    cGameObj* PlayerAt(float x, float y, float z) { return world.Player(D3DXVECTOR4(x, y, z, 1.0f)); }
};

// The decision on foot by where the player stands (none of these places
// draws a random number): the bones first, bone 3 before 16, the paired
// part's strike only with em00b2, the close burst, the turns.
TEST_F(Em00b0Acting, TheDecisionOnFootByThePlayersPlace)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->PartIn(em00b0::kPartB2), nullptr);
    e->Scale() = D3DXVECTOR4(0.4f, 0.4f, 0.4f, 1.0f);
    e->UpdateMatrices();
    const cModelNode* b3 = e->GetBone(3);
    const cModelNode* b16 = e->GetBone(16);
    ASSERT_NE(b3, nullptr);
    ASSERT_NE(b16, nullptr);
    cGameObj* player = PlayerAt(0.0f, 0.0f, 0.0f);
    ASSERT_NE(player, nullptr);
    e->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    e->UpdateMatrices();
    const D3DXVECTOR4 at16(b16->world._41, b16->world._42, b16->world._43, 1.0f);
    e->Scale() = D3DXVECTOR4(0.4f, 0.4f, 0.4f, 1.0f);
    e->UpdateMatrices();
    struct cCase {
        const char* what;
        D3DXVECTOR4 at;
        bool withB2;
        int action;
        float scale = 1.0f;
    };
    const D3DXVECTOR4 between((b3->world._41 + b16->world._41) * 0.5f, (b3->world._42 + b16->world._42) * 0.5f,
                              (b3->world._43 + b16->world._43) * 0.5f, 1.0f);
    const cCase cases[] = {
        {"near both bones", between, true, em00b0::kActStrikeA, 0.4f},
        {"at bone 16", at16, true, em00b0::kActStrikeB},
        {"4 ahead", D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f), true, em00b0::kActPartStrike},
        {"4 ahead without em00b2", D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f), false, -1},
        {"2.5 ahead", D3DXVECTOR4(0.0f, 0.0f, 2.5f, 1.0f), true, em00b0::kActCloseBurst},
        {"12 behind", D3DXVECTOR4(0.0f, 0.0f, -12.0f, 1.0f), true, em00b0::kActTurnAround},
        {"12 aside", D3DXVECTOR4(12.0f, 0.0f, 0.0f, 1.0f), true, em00b0::kActTurn},
    };
    cObj* b2 = e->parts[em00b0::kPartB2].Get();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withB2)
            e->parts[em00b0::kPartB2].Set(b2);
        else
            e->parts[em00b0::kPartB2].Clear();
        e->Scale() = D3DXVECTOR4(c.scale, c.scale, c.scale, 1.0f);
        e->UpdateMatrices();
        player->Position() = player->centre = c.at;
        e->UpdateDistances();
        e->groundFlag = 1;
        e->SetAction(em00b0::kModeNormal, em00b0::kActIdle, 1, 0);
        EXPECT_EQ(e->ChooseAction(), c.action >= 0 ? 1 : 0);
        EXPECT_EQ(e->action, c.action >= 0 ? c.action : em00b0::kActIdle);
    }
    e->parts[em00b0::kPartB2].Set(b2);
}

// In the air the choice is the air volley, once the cooldown is over and
// the player is ahead within 25 units; the cooldown becomes 900.
TEST_F(Em00b0Acting, InTheAirOnlyTheAirVolley)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 0.0f, 10.0f), nullptr);
    e->UpdateDistances();
    e->groundFlag = 0;
    e->airVolleyCooldown = 5.0f;
    EXPECT_EQ(e->ChooseAction(), 0);
    e->airVolleyCooldown = 0.0f;
    EXPECT_EQ(e->ChooseAction(), 1);
    EXPECT_EQ(e->action, em00b0::kActAirVolley);
    EXPECT_FLOAT_EQ(e->airVolleyCooldown, 900.0f);
}

// Action 1 plays its motion twice, then idles with parameter 1, which puts
// both paired parts back on motion 0.
TEST_F(Em00b0Acting, TheRepeatAttackRunsTwiceAndResetsTheParts)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 0.0f, 30.0f), nullptr);
    em00b0Part* b3 = SidePart(*e, em00b0::kPartB3);
    ASSERT_NE(b3, nullptr);
    e->SetAction(em00b0::kModeNormal, em00b0::kActRepeatAttack, 0, 0);
    int starts = 0, frames = 0;
    while (e->action == em00b0::kActRepeatAttack && frames < 400) {
        if (e->step == 0)
            ++starts;
        Frame(*e);
        ++frames;
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(e->action, em00b0::kActIdle);
    EXPECT_EQ(e->parameter, 1);
    // A player down: the idle check chooses nothing, the idle starts.
    gPlayer->hp = 0;
    Frame(*e);
    Frame(*e);
    EXPECT_EQ(b3->motionNumber, 0) << "the idle's command A 0";
}

// A turn of 0.3 radians plays with rotation scale 0.3 x 2 / pi.
TEST_F(Em00b0Acting, ATurnScalesItsRotationByTheAngle)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(15.0f * std::sin(0.3f), 0.0f, 15.0f * std::cos(0.3f)), nullptr);
    e->SetAction(em00b0::kModeNormal, em00b0::kActTurn, 0, 0);
    Frame(*e);
    EXPECT_NEAR(e->turnScale, 0.191f, 1e-3f);
}

// The volley on foot fires two shots, one from each paired part, and goes
// back to idle; without em00b1 none leaves.
// A shot leaves along the body's facing turned toward the player: facing
// +x with the player straight ahead it flies at the player, whatever the
// world's z.
TEST_F(Em00b0Acting, AShotLeavesAlongTheFacingTowardThePlayer)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    e->Angles().y = 1.5707964f;
    Frame(*e);
    ASSERT_NEAR(e->Angles().y, 1.5707964f, 1e-4f);
    em00b0Part* b2 = SidePart(*e, em00b0::kPartB2);
    ASSERT_NE(b2, nullptr);
    const cModelNode* bone = b2->GetBone(8);
    ASSERT_NE(bone, nullptr);
    ASSERT_NE(PlayerAt(bone->world._41 + 30.0f, bone->world._42, bone->world._43), nullptr);
    const int before = ObjManager::CountById(et0002::kId, 0);
    e->FireShot(0);
    ASSERT_EQ(ObjManager::CountById(et0002::kId, 0), before + 1);
    et0002* shot = AsEt0002(ObjManager::FindByIdIndex(et0002::kId, before));
    ASSERT_NE(shot, nullptr);
    const D3DXVECTOR4& v = shot->velocity;
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    ASSERT_GT(len, 0.0f);
    EXPECT_GT(v.x / len, 0.99f);
}

// The gust blows the player away while the player's centre (not its feet)
// is within 5 units of the body's height.
TEST_F(Em00b0Acting, TheGustBlowsOnlyAPlayerWhoseCentreIsNear)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    e->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    e->UpdateMatrices();
    cGameObj* player = PlayerAt(5.0f, 4.5f, 0.0f);
    ASSERT_NE(player, nullptr);
    struct cCase {
        float feet, centre;
        bool blown;
    };
    for (const cCase& c : {cCase{4.5f, 5.5f, false}, cCase{3.5f, 4.5f, true}}) {
        SCOPED_TRACE(c.feet);
        player->Position().y = c.feet;
        player->centre = D3DXVECTOR4(5.0f, c.centre, 0.0f, 1.0f);
        e->UpdateDistances();
        AreaForceSetCenter(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
        AreaForceClear();
        e->SetAction(em00b0::kModeNormal, em00b0::kActGust, 1, 0);
        e->ActGust();
        D3DXVECTOR4 force;
        PlaceAreaManager::GetForceAt(D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f), &force);
        EXPECT_EQ(force.x > 0.0f, c.blown);
    }
    AreaForceSetCenter(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    AreaForceClear();
}

TEST_F(Em00b0Acting, TheVolleyFiresOncePerPairedPart)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 0.0f, 15.0f), nullptr);
    for (bool withB1 : {true, false}) {
        SCOPED_TRACE(withB1);
        cObj* b1 = e->parts[em00b0::kPartB1].Get();
        if (!withB1)
            e->parts[em00b0::kPartB1].Clear();
        e->shotsFired = 0;
        e->SetAction(em00b0::kModeNormal, em00b0::kActVolley, 0, 0);
        bool from[2] = {false, false};
        int frames = 0;
        while (e->action == em00b0::kActVolley && frames < 400) {
            Frame(*e);
            if (e->lastShotSource == 0 || e->lastShotSource == 1)
                from[e->lastShotSource] = true;
            ++frames;
        }
        EXPECT_EQ(e->action, em00b0::kActIdle);
        EXPECT_EQ(e->shotsFired, withB1 ? 2 : 0);
        if (withB1) {
            EXPECT_TRUE(from[0] && from[1]);
        }
        e->parts[em00b0::kPartB1].Set(b1);
        e->lastShotSource = -1;
    }
}

// The big form's barrage: two shot motions a volley on difficulties 0 and
// 1, heavy or not; the target height follows the player within [0, 320].
TEST_F(Em00b0Acting, TheBarrageOnLowDifficultyAndItsTargetHeight)
{
    em00b0* e = Body(1);
    ASSERT_NE(e, nullptr);
    cGameObj* player = PlayerAt(0.0f, 0.0f, 30.0f);
    ASSERT_NE(player, nullptr);
    for (int barrage : {0, 2}) {
        SCOPED_TRACE(barrage);
        e->barrage = barrage;
        e->SetAction(em00b0::kModeNormal, em00b0::kActBarrage, 0, 0);
        Frame(*e);
        EXPECT_EQ(e->shotsLeft, 2);
    }
    struct cCase {
        float playerY, height;
    };
    for (const cCase& c : {cCase{1000.0f, 320.0f}, cCase{-500.0f, 0.0f}, cCase{100.0f, 120.0f}}) {
        SCOPED_TRACE(c.playerY);
        player->Position().y = c.playerY;
        e->barrage = 1;
        e->burst = 0;
        e->SetAction(em00b0::kModeNormal, em00b0::kActBarrage, 3, 0);
        e->shotsLeft = 5;
        Frame(*e);
        EXPECT_NEAR(e->targetPoint.y, c.height, 1e-3f);
    }
}

// A descent that meets no ground hovers again after 10 frames, or 60 with
// parameter 1; one over the floor lands.
TEST_F(Em00b0Acting, ADescentWithoutGroundHoversAgain)
{
    em00b0* e = Body(2);
    ASSERT_NE(e, nullptr);
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        e->Position() = D3DXVECTOR4(0.0f, 500.0f, 0.0f, 1.0f);
        e->groundFlag = 0;
        e->SetAction(em00b0::kModeNormal, em00b0::kActDescend, 2, parameter);
        int frames = 0;
        while (e->action == em00b0::kActDescend && frames < 200) {
            Frame(*e);
            ++frames;
        }
        EXPECT_EQ(e->action, em00b0::kActHover);
        EXPECT_EQ(frames, parameter == 1 ? 61 : 11);
    }
    e->Position() = D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f);
    e->groundFlag = 0;
    e->SetAction(em00b0::kModeNormal, em00b0::kActDescend, 2, 1);
    for (int i = 0; i < 20 && e->action == em00b0::kActDescend; ++i)
        Frame(*e);
    EXPECT_EQ(e->action, em00b0::kActLand);
}

// Death: the brightness climbs 0.5 a frame to 20 (20 at once in the big
// form), the parts retire, and the body 121 frames later.
TEST_F(Em00b0Acting, DeathBrightensRetiresThePartsThenTheBody)
{
    struct cCase {
        std::int32_t startMode;
        int framesTo20;
    };
    for (const cCase& c : {cCase{2, 38}, cCase{1, 1}}) {
        SCOPED_TRACE(c.startMode);
        em00b0* e = Body(c.startMode);
        ASSERT_NE(e, nullptr);
        e->brightness = 1.0f;
        e->SetAction(em00b0::kModeNormal, em00b0::kActDeath, 0, 0);
        int frames = 0;
        while (e->step < 2 && frames < 100) {
            Frame(*e);
            ++frames;
            if (c.startMode == 2 && frames == 1) {
                EXPECT_FLOAT_EQ(e->brightness, 1.5f);
            }
        }
        EXPECT_EQ(frames, c.framesTo20);
        EXPECT_FLOAT_EQ(e->brightness, 20.0f);
        EXPECT_GT(e->parts.CountLive(), 0);
        Frame(*e);
        EXPECT_EQ(e->parts.CountLive(), 0) << "the parts go first";
        int after = 0;
        while (!e->IsRetired() && after < 300) {
            Frame(*e);
            ++after;
        }
        EXPECT_TRUE(e->IsRetired());
        EXPECT_EQ(after, 121);
    }
}

// The paired parts' commands: the idle one playing does not restart,
// em00b3's motion 8 plays with flags 0x42, a number above 71 changes
// nothing but the aim weight.
TEST_F(Em00b0WithParts, ThePairedPartsTakeTheirMotionCommands)
{
    em00b0Part* b2 = Part(0x200b2);
    em00b0Part* b3 = Part(0x200b3);
    ASSERT_NE(b2, nullptr);
    ASSERT_NE(b3, nullptr);
    b2->timeScale = b3->timeScale = 1.0f;
    for (int i = 0; i < 5; ++i)
        b2->motion.Update();
    const float frame = b2->motion.GetFrame();
    EXPECT_EQ(b2->PlayMotion(0), 1);
    EXPECT_FLOAT_EQ(b2->motion.GetFrame(), frame) << "no restart";
    EXPECT_EQ(b3->PlayMotion(8), 1);
    EXPECT_EQ(b3->motion.GetPlayFlags(), 0x42u);
    EXPECT_EQ(b3->motionNumber, 8);
    b3->aimWeight = 0.5f;
    EXPECT_EQ(b3->PlayMotion(72), 0);
    EXPECT_EQ(b3->motionNumber, 8);
    EXPECT_FLOAT_EQ(b3->aimWeight, 0.0f);
    // A command queued by the body lands as the part's Update starts.
    ObjCommandQueue::Push(b2, em00b0Part::kCommandMotion, 9);
    b2->Update();
    EXPECT_EQ(b2->motionNumber, 9);
}

} // namespace
