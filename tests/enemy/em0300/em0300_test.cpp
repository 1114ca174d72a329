// The boss em0300 on the demo packs: its load and parts, the reset action
// table and a check that switches the action, the halt bit, the hit intake
// through the faces (hit points queued to the parts, the face down, the
// types that keep one hit point), the hit sounds, the saved layouts, the
// lying variant and its gauge, and the entry points the room and the
// player's holds call.

#include "enemy/em0300/Em0300World.h"

#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/cLinkedPartnerOps.h"
#include "enemy/DrawSetUp.h"
#include "obj/PropCommands.h"
#include "esp/EspCallEffect.h"

#include "obj/ObjCameraRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using em0300test::cEm0300World;

// Each test gets its own world, boss and player, so state written in one test cannot reach the
// next through them. The asserts in SetUp are fatal, and a fatal failure there keeps the test body
// from running, so the tests may use Face, Side and player without checking them again.
class Em0300Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        for (int i = 0; i < em0300::kFaces; ++i)
            ASSERT_NE(boss->Face(i), nullptr) << i;
        for (int i = 0; i < em0300::kSides; ++i)
            ASSERT_NE(boss->Side(i), nullptr) << i;
        // Ahead of face 0, within the five degrees of its aim.
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    cEm0300World world;
    // Both pointers are borrowed: the world makes the objects, and no test deletes them.
    em0300* boss = nullptr;
    cGameObj* player = nullptr;
};

TEST(Em0300Frame, NoModelNoBoss)
{
    enemytest::cSoldierWorld bare;
    // Asserted first, so that the nulls below come from the absent models and not from a world
    // that failed to start.
    ASSERT_TRUE(bare.ready);
    EXPECT_EQ(bare.Make(em0300::kId, ObjSpawnInfo{}, false), nullptr);
    EXPECT_EQ(bare.Make(em0302::kId, ObjSpawnInfo{}, false), nullptr);
    EXPECT_EQ(bare.Make(em0303::kId, ObjSpawnInfo{}, false), nullptr);
}

TEST(Em0300Frame, NoPartPacksLeaveEmptySlots)
{
    // With false the body still loads, but the packs of its parts do not, so each slot has to be
    // read as possibly null.
    cEm0300World world(false);
    ASSERT_TRUE(world.packReady);
    em0300* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Face(0), nullptr);
    EXPECT_EQ(boss->Side(0), nullptr);
    // Called by hand on a boss whose parts cannot be made: the call has to leave the slots empty
    // and return.
    boss->CreateChildren();
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    // 90 frames is longer than the start delay of 60 a new boss holds, so the run goes well past
    // the quiet start with empty slots.
    for (int f = 0; f < 90; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->FireFaceShot(0), 0);
    EXPECT_EQ(boss->FireSideShot(0), 0);
    EXPECT_EQ(boss->ChooseAttack(), 0) << "no front face, no parts to strike with";
}

TEST_F(Em0300Made, InitSetsTheBodyUpAndTheFirstUpdateRunsOnChannelOne)
{
    // The body itself holds a single hit point; the rest of the gauge lies in the faces and
    // segments, as the sums in the lying variant's test show.
    EXPECT_EQ(boss->hp, 1);
    EXPECT_EQ(boss->maxHp, 1);
    EXPECT_EQ(boss->action, em0300::kActIdle);
    EXPECT_EQ(boss->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_NE(boss->flags.load() & cObj::kFlagAlwaysLockable, 0u);
    EXPECT_FLOAT_EQ(boss->startDelay, 60.0f);
    EXPECT_EQ(boss->lyingVariant, 0);
    EXPECT_EQ(boss->timeScaleReset, 1);
    // The two Updates have to be read apart. The first finds timeScaleReset at 1, takes channel 1
    // and clears the word; the second finds it at 0 and takes channel 2.
    boss->Update();
    ASSERT_NE(boss->timeScaleHandle.GetNode(), nullptr);
    EXPECT_EQ(boss->timeScaleHandle.GetNode()->channel, 1);
    EXPECT_EQ(boss->timeScaleReset, 0);
    boss->Update();
    EXPECT_EQ(boss->timeScaleHandle.GetNode()->channel, 2);
    EXPECT_EQ(boss->Face(0)->hp, em0302::kHp);
    EXPECT_EQ(boss->Segment(0)->hp, em0301::kHp);
}

// Init's draw set-up: layer and sort key 8, mesh flag 2 on and 8 off, the
// moved-object list, bone flag 1 on every bone, the defeated look (mesh
// 13) hidden, the plates (meshes 1-12) in the second ordered list, and
// effect 1 on the body keyed to it.
TEST(Em0300Frame, InitSetsUpItsDrawBonesAndFirstEffect)
{
    // Declared outside the inner block so that it exists before the boss is made and is destroyed
    // after the world that holds the boss.
    const enemytest::cMovedObjectList list;
    {
        cEm0300World world;
        ASSERT_TRUE(world.packReady);
        // The effect record is shared by the whole program. Counting before the spawn proves that
        // the last call read below was made by this boss and not by an earlier test.
        const int calls = EspManager::EffectCallCount();
        em0300* boss = AsEm0300(world.Make(em0300::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(boss, nullptr);
        ASSERT_GT(EspManager::EffectCallCount(), calls);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, static_cast<int>(em0300::kOwner));
        EXPECT_EQ(call.effect, 1);
        EXPECT_EQ(call.parent, boss);
        EXPECT_EQ(call.keyOwner, boss);
        EXPECT_EQ(call.timeScale, &boss->timeScaleHandle);
        EXPECT_EQ(call.flags, 0u);
        enemytest::ExpectDrawSetUp(*boss, 8, 8u);
        EXPECT_TRUE(enemytest::cMovedObjectList::Holds(boss));
        ASSERT_EQ(boss->GetMeshCount(), 14);
        for (int n = 0; n < 14; ++n) {
            const cModelMesh* mesh = boss->GetMesh(n);
            ASSERT_NE(mesh, nullptr);
            // Mesh 0 is the body and mesh 13 the defeated look, so the plates are exactly 1 to 12.
            // The flag check runs on all 14 meshes, which also proves that 0 and 13 stay out of
            // the plates' list.
            const bool plate = n >= 1 && n <= 12;
            EXPECT_EQ((mesh->GetFlags() & cModelMesh::kShown) != 0, n != 13) << n;
            EXPECT_EQ((mesh->GetFlags() & 0x2000u) != 0, plate) << n;
            if (plate) {
                EXPECT_EQ(mesh->DrawState()->byte84, 20) << n;
            }
            EXPECT_NE(mesh->GetFlags() & 0x2u, 0u) << n;
        }
    }
}

TEST_F(Em0300Made, AnUnplacedBossTakesTheArenasPointAPlacedOneKeepsItsOwn)
{
    struct cCase {
        int variant;
        D3DXVECTOR4 at, expected;
    };
    // A spawn at the origin counts as unplaced and gets the point of its variant. Any offset keeps
    // the spawn's place: the last row has x at 0 and is still kept, so x alone does not decide.
    const cCase cases[] = {
        {0, {0.0f, 0.0f, 0.0f, 1.0f}, {-3480.0f, -5.0f, -109.0f, 1.0f}},
        {1, {0.0f, 0.0f, 0.0f, 1.0f}, {-87.0f, 780.0f, 59.0f, 1.0f}},
        {0, {5.0f, 0.0f, 40.0f, 1.0f}, {5.0f, 0.0f, 40.0f, 1.0f}},
        {1, {0.0f, 2.0f, 40.0f, 1.0f}, {0.0f, 2.0f, 40.0f, 1.0f}},
    };
    for (const cCase& c : cases) {
        ObjSpawnInfo spawn;
        spawn.variant = c.variant;
        spawn.position = c.at;
        em0300* b = AsEm0300(world.Make(em0300::kId, spawn, false));
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->Position().x, c.expected.x) << c.variant;
        EXPECT_FLOAT_EQ(b->Position().y, c.expected.y) << c.variant;
        EXPECT_FLOAT_EQ(b->Position().z, c.expected.z) << c.variant;
        // The home point has to follow the corrected position: for the first row it is -3480, not
        // the 0 that came with the spawn.
        EXPECT_FLOAT_EQ(b->homePosition.x, c.expected.x);
        EXPECT_EQ(b->action, c.variant == 1 ? em0300::kActLyingIdle : em0300::kActIdle);
        if (c.variant == 1) {
            // On its side: the up axis along +z.
            EXPECT_NEAR(b->RotationMatrix()._23, 1.0f, 1e-3f);
        }
    }
}

TEST_F(Em0300Made, ActionsOutsideTheTableRunTheIdle)
{
    // The numbers lie past the end as well as below zero, so the action has to be checked at both
    // ends before it is used as an index.
    for (const std::int32_t outside : {42, 43, 1000, -1}) {
        boss->SetAction(cObj::kModeNormal, outside, 0, 0);
        boss->Update();
        EXPECT_EQ(boss->action, em0300::kActIdle) << outside;
        EXPECT_EQ(boss->step, 1) << outside << ": the idle's body ran";
        EXPECT_EQ(boss->idleFlag, 1) << outside;
    }
}

TEST_F(Em0300Made, ACheckThatSwitchesRunsTheNewBodyInTheSameFrame)
{
    // Behind the body: face 2 is the nearest of the three.
    player->Position() = player->centre = D3DXVECTOR4(5.0f, 0.0f, -60.0f, 1.0f);
    // One Update does both halves: the idle's check picks the turn, then the body of the new
    // action runs its step 0. Had the body waited for the next frame, step would still read 0.
    boss->Update();
    EXPECT_EQ(boss->action, em0300::kActTurnFace);
    EXPECT_EQ(boss->step, 1) << "action 1's step 0 ran in the frame its check was left for it";
    EXPECT_EQ(boss->faceIndex, 2);
    // The front face, its side and its core form one set taken from the same layout; changing
    // faceIndex without the other two would leave the boss using parts of another face.
    const em0300::cFaceLayout l = em0300::LayoutOf(2);
    EXPECT_EQ(boss->sideA, l.sideA);
    EXPECT_EQ(boss->coreIndex, l.core);
}

TEST_F(Em0300Made, TheHaltBitStopsEveryPhase)
{
    GameFlags::SetBits(6, 0x20000000u);
    const float delay = boss->startDelay;
    // Action 50 lies outside the table, so an Update that ran at all would replace it with the
    // idle. Finding 50 afterwards proves that nothing ran, and the delay and the channel word back
    // this up.
    boss->SetAction(cObj::kModeNormal, 50, 0, 0);
    boss->PreUpdate();
    boss->Update();
    boss->PostUpdate();
    EXPECT_EQ(boss->action, 50);
    EXPECT_FLOAT_EQ(boss->startDelay, delay);
    EXPECT_EQ(boss->timeScaleReset, 1);
    // The flag words are global, so the bit has to be cleared before the test ends. The same
    // Update now turns 50 into the idle, which shows that the bit alone was holding it.
    GameFlags::ClearBits(6, 0x20000000u);
    boss->Update();
    EXPECT_EQ(boss->action, em0300::kActIdle);
}

TEST_F(Em0300Made, AFaceAtZeroComesFrontAndGoesDownInPhaseZeroAndKeepsOneLater)
{
    struct cCase {
        int phase, faceHit, type;
        bool down;
        int hpAfter;
    };
    // Only phase 0 lets a face reach zero and fall, and only for types that do not spare it: type
    // 11 takes face 1 or 2 down there. In phases 1 and 2 the same hit leaves 1 point, and types
    // 18, 66, 67, 78 and 264 leave 1 even in phase 0.
    const cCase cases[] = {
        {0, 1, 11, true, 0}, {0, 2, 11, true, 0}, {1, 1, 11, false, 1}, {2, 0, 11, false, 1},
        {0, 1, 18, false, 1}, {0, 1, 66, false, 1}, {0, 1, 67, false, 1}, {0, 1, 78, false, 1},
        {0, 1, 264, false, 1},
    };
    for (const cCase& c : cases) {
        // A new boss for each row, because the hit points, the damage total and the action would
        // carry over.
        em0300* b = world.Boss();
        ASSERT_NE(b, nullptr);
        b->phase = c.phase;
        em0302* f = b->Face(c.faceHit);
        ASSERT_NE(f, nullptr);
        // OnHit is given 5000 more than the face holds, so the result is decided by the clamp and
        // not by the exact damage. The face's hit points change only once its own Update takes the
        // queued hit, hence the call to f->Update before the checks.
        const int r = b->OnHit(cEm0300World::Hit(c.type, em0302::kHp + 5000), *f, 1);
        EXPECT_EQ(r, 0) << c.type;
        f->Update();
        EXPECT_EQ(f->hp, c.hpAfter) << "phase " << c.phase << " type " << c.type;
        EXPECT_EQ(b->action == em0300::kActFaceDown, c.down) << "phase " << c.phase << " type " << c.type;
        if (c.down) {
            // The struck face becomes the front one whichever was in front before, and the core
            // index follows its layout.
            EXPECT_EQ(b->faceIndex, c.faceHit);
            EXPECT_EQ(b->chosenFace, c.faceHit);
            EXPECT_EQ(b->coreIndex, em0300::LayoutOf(c.faceHit).core);
        }
        // The total counts the whole hit, including the 5000 points beyond what the face had left.
        EXPECT_EQ(b->damageTotalA, em0302::kHp + 5000);
        EXPECT_EQ(b->lastHitType, c.type);
    }
}

TEST_F(Em0300Made, TheSegmentNeverStaysAtZeroAndGrabTypesAnswerOne)
{
    em0301* core = boss->Segment(boss->coreIndex);
    ASSERT_NE(core, nullptr);
    // Twice the segment's hit points, so the result would be negative without the clamp. The
    // return value depends on the type: 300 lies within 279 to 322, while 11 below answers 0.
    EXPECT_EQ(boss->OnHit(cEm0300World::Hit(300, em0301::kHp * 2), *core, 1), 1) << "types 279-322 answer 1";
    core->Update();
    EXPECT_EQ(core->hp, 1);
    // The second hit starts from 1 point: 100 off it is clamped to 0 and raised to 1 again, so
    // repeated hits never wear the segment out.
    EXPECT_EQ(boss->OnHit(cEm0300World::Hit(11, 100), *core, 1), 0);
    core->Update();
    EXPECT_EQ(core->hp, 1) << "never under 0, then given 1 back";
}

TEST_F(Em0300Made, FaceHitsLandThroughTheFacesVolumesNoneWhileLinkedDownOrInHitStop)
{
    cGameObj* striker = world.Player(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    ASSERT_NE(striker, nullptr);
    // The global player is set to the fixture's object again after the striker is made, because
    // the fallen case lowers that object's centre and the boss has to see it.
    gPlayer = player;
    // The body's matrices come first and the parts step after them, so the face's damage volumes
    // stand on the current pose when they are struck.
    boss->UpdateMatrices();
    cEm0300World::StepParts(*boss);
    em0302* face = boss->Face(1);
    cDmgWk* d = face->damageVolume(0);
    ASSERT_NE(d, nullptr);
    struct cCase {
        const char* what;
        float hitStop;
        int linked, exposed, down;
        bool lands;
        bool fallen = false;
    };
    // The fall's catch starts in the same pre-update and the hit lands all
    // the same.
    const cCase cases[] = {
        {"in hit stop", 2.0f, 0, 0, 0, false}, {"a face linked", 0.0f, 1, 0, 0, false},
        {"the core exposed", 0.0f, 0, 1, 0, false}, {"the face down", 0.0f, 0, 0, 1, false},
        {"in play", 0.0f, 0, 0, 0, true}, {"the player fallen", 0.0f, 0, 0, 0, true, true},
    };
    for (const cCase& c : cases) {
        // The centre is never raised again, which is harmless only while the fallen row is the
        // last.
        if (c.fallen)
            player->centre.y = -60.0f;
        // All four gates are written in each pass, so a row tests just the one it sets.
        boss->noDamageTimer = c.hitStop;
        boss->faceLinked = c.linked;
        boss->coreExposed = c.exposed;
        face->down = c.down;
        const std::int32_t before = boss->damageTotalA;
        world.Strike(*boss, *d, *striker, 11, 500);
        // The strike only reaches the face's hit points and flinch count in this Update; the
        // boss's damage total is compared with its value from before the strike.
        face->Update();
        EXPECT_EQ(boss->damageTotalA > before, c.lands) << c.what;
        EXPECT_EQ(face->hp < em0302::kHp, c.lands) << c.what;
        EXPECT_EQ(face->mountFlinches > 0, c.lands) << c.what;
        EXPECT_EQ(boss->action == em0300::kActCatch, c.fallen) << c.what;
    }
    boss->faceLinked = boss->coreExposed = 0;
    face->down = 0;
}

TEST(Em0300Hits, HitSoundByType)
{
    struct cCase {
        int type, entry, slow;
    };
    // Each row gives the entry at normal speed and the one in slow motion. Type 12 gives 5 and
    // then 6, type 47 gives 9 and then 12, while types such as 0, 3 or 113 keep theirs. Types
    // without an entry of their own, even 500 and -1, fall back to 2 and 6.
    const cCase cases[] = {
        {0, 7, 7},     {4, 7, 7},    {3, 13, 13},  {6, 8, 8},    {12, 5, 6},   {40, 5, 6},   {265, 5, 6},
        {13, 4, 6},    {219, 4, 6},  {16, 3, 6},   {275, 3, 6},  {47, 9, 12},  {268, 9, 12}, {113, 10, 10},
        {130, 11, 11}, {160, 11, 11}, {11, 2, 6},   {500, 2, 6},  {-1, 2, 6},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(em0300::HitSoundEntry(c.type, false), c.entry) << c.type;
        EXPECT_EQ(em0300::HitSoundEntry(c.type, true), c.slow) << c.type;
    }
}

TEST_F(Em0300Made, SavedLayoutsDestroyTheirFacesAndSetThePhase)
{
    struct cCase {
        int layout;
        bool destroyed[3];
        int phase;
    };
    // The phase follows the number of faces gone: none or one gives phase 1, two give phase 2.
    // Numbers outside 1 to 6, such as 0, -3 and 7, act as layout 1 and destroy nothing, so a
    // resumed fight never starts in phase 0.
    const cCase cases[] = {
        {1, {false, false, false}, 1}, {2, {false, true, false}, 1}, {3, {false, false, true}, 1},
        {4, {false, true, true}, 2},   {5, {true, false, true}, 2},  {6, {true, true, false}, 2},
        {0, {false, false, false}, 1}, {-3, {false, false, false}, 1}, {7, {false, false, false}, 1},
    };
    for (const cCase& c : cases) {
        em0300* b = world.Boss();
        ASSERT_NE(b, nullptr);
        em0300::ResumeCheckpoint(b, c.layout);
        // The parts take their step before they are read, since what the boss sends them lands in
        // their own update.
        cEm0300World::StepParts(*b);
        EXPECT_EQ(b->phase, c.phase) << c.layout;
        EXPECT_EQ(b->sceneDone, 1) << c.layout;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(b->Face(i)->down, c.destroyed[i] ? 1 : 0) << c.layout << " face " << i;
            // Face i and segment i go together: a destroyed face leaves its segment at 0 points
            // and in motion 8, the others keep full points and motion 0.
            EXPECT_EQ(b->Segment(i)->hp, c.destroyed[i] ? 0 : em0301::kHp) << c.layout << " segment " << i;
            EXPECT_EQ(b->Segment(i)->motionNumber, c.destroyed[i] ? 8 : 0) << c.layout;
        }
    }
    // No boss: nothing (the room may call it before the spawn).
    em0300::ResumeCheckpoint(nullptr, 2);
}

TEST_F(Em0300Made, TheLyingVariantTakesFacesOneAndTwoOutButTheGaugeAddsTheirMaxima)
{
    em0300* lying = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1);
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->lyingVariant, 1);
    EXPECT_EQ(lying->action, em0300::kActLyingIdle);
    EXPECT_EQ(lying->Face(0)->down, 0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(lying->Face(i)->down, 1) << i;
        EXPECT_EQ(lying->Face(i)->hp, 0) << i;
        EXPECT_EQ(lying->Face(i)->PlayMotion(3), 0) << "a face out of play refuses its motions";
    }
    EXPECT_EQ(lying->FacesInPlay(), 1);
    int now = 0, max = 0;
    lying->GaugeSum(&now, &max);
    // The current sum is the body's 1, face 0 and three segments. The maximum still counts all
    // three faces, so this variant's gauge starts two faces short of full.
    EXPECT_EQ(now, 1 + em0302::kHp + 3 * em0301::kHp);
    EXPECT_EQ(max, 1 + 3 * em0302::kHp + 3 * em0301::kHp);
}

TEST_F(Em0300Made, TheStandPointIsBeforeTheFrontFaceAndTheLinkWordsFollowIt)
{
    D3DXVECTOR4 at, rot;
    for (int f = 0; f < 3; ++f) {
        boss->SetFaceLayout(f);
        ASSERT_EQ(em0300::GetPlayerStandPoint(boss, &at, &rot), 1);
        const float yaw = boss->GetFaceYaw();
        // The boss stands at the origin, so the point is simply 83 units along the front face's
        // yaw, at height 1. A yaw of 0 would give (0, 1, 83) with the player turned by pi.
        EXPECT_NEAR(at.x, 83.0f * std::sin(yaw), 1e-3f) << f;
        EXPECT_NEAR(at.z, 83.0f * std::cos(yaw), 1e-3f) << f;
        EXPECT_NEAR(at.y, 1.0f, 1e-4f);
        // The difference is wrapped first and then taken without its sign, because a half turn may
        // come out as plus or minus pi.
        EXPECT_NEAR(std::fabs(WrapAngle(rot.y - yaw)), 3.1415927f, 1e-4f) << "facing the face";
    }
    // Without a boss the call answers 0, so a caller has to test the result before using the two
    // vectors.
    EXPECT_EQ(em0300::GetPlayerStandPoint(nullptr, &at, &rot), 0);
    boss->SetFaceLayout(2);
    boss->phase = 1;
    boss->Update();
    cLinkedPartnerOps* ops = LinkedPartnerOps(boss);
    ASSERT_NE(ops, nullptr);
    // Compared with the index after the Update and not with 2, since an Update may itself bring
    // another face to the front.
    EXPECT_EQ(ops->bossLink.side, boss->faceIndex);
    EXPECT_EQ(ops->bossLink.variant, 0);
    // A fatal check, because the element is read below. The bone's _42 is the height in its world
    // matrix, so the node has to follow the posed bone.
    ASSERT_EQ(ops->bossLink.grabNodes.size(), 1u);
    const cModelNode* bone = boss->GetBone(1);
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(ops->bossLink.grabNodes[0]._42, bone->world._42);
    EXPECT_EQ(boss->phaseWord, 1);
}

TEST_F(Em0300Made, ReleaseRetiresItsPartsButNotTheRingNorTheFinaleProp)
{
    cGameObj* ring = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    cGameObj* prop = world.Player(D3DXVECTOR4(0.0f, 0.0f, 70.0f, 1.0f));
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(prop, nullptr);
    gPlayer = player;
    boss->ring.Set(ring);
    boss->finaleProp.Set(prop);
    // Both pointers are taken before the release, as the slots answer null afterwards. The objects
    // can still be asked whether they are retired, because retiring only marks them here.
    em0302* face = boss->Face(0);
    em0301* segment = boss->Segment(10);
    boss->ReleaseChildren();
    EXPECT_TRUE(face->IsRetired());
    EXPECT_TRUE(segment->IsRetired());
    EXPECT_EQ(boss->Face(0), nullptr);
    EXPECT_FALSE(ring->IsRetired());
    EXPECT_FALSE(prop->IsRetired());
    EXPECT_EQ(boss->Ring(), ring);
    // The release leaves the ring's slot filled. The slot is emptied by DropRetiredRing, and only
    // after the ring itself has been retired.
    ring->Retire();
    boss->DropRetiredRing();
    EXPECT_EQ(boss->ring.Get(), nullptr);
}

TEST_F(Em0300Made, TheRoomsCallsReachTheObjectAndTheCameraReadsItsCues)
{
    em0300::EnterEventPose(boss);
    EXPECT_EQ(boss->eventPose, 1);
    // Leaving disables the body and its faces through their flags, but leaves down at 0; a parked
    // face must not count as a destroyed one. SetPartsDisabled(0) then lifts the flag from the
    // faces.
    em0300::Leave(boss);
    EXPECT_EQ(boss->left, 1);
    EXPECT_NE(boss->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(boss->Face(0)->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(boss->Face(0)->down, 0) << "the park keeps the faces in play";
    boss->SetPartsDisabled(0);
    EXPECT_EQ(boss->Face(0)->flags.load() & cObj::kFlagDisabled, 0u);
    // The room's calls accept a null boss and do nothing with it.
    em0300::EnterEventPose(nullptr);
    em0300::Leave(nullptr);

    boss->cameraCueAttack = 1;
    boss->coreExposed = 1;
    // The camera reads a record and not the boss's own words, so they have to be published before
    // the record is read. With these two set, slots 0 and 7 hold 1 and slot 1 stays 0.
    boss->PublishCameraWords();
    const cObjCameraRecord* r = boss->CameraRecord();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->stage[0], 1);
    EXPECT_EQ(r->stage[1], 0);
    EXPECT_EQ(r->stage[7], 1);
}

} // namespace

namespace {

// A mount of variant 1 on the face's bone 50, as the face's set-up makes it.
em0305* MountOn(cEm0300World& world, em0302& face)
{
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    // The cast gives null both when nothing was made and when the object is of another type, so
    // callers have to check the result.
    auto* m = dynamic_cast<em0305*>(world.Make(em0305::kId, spawn, false));
    if (m != nullptr) {
        // The tie goes both ways: the mount's link keeps it on the face's bone, and the face's
        // slot is how the face passes on its motions, flinches and shutdown. With one half missing
        // the mount would either not follow or not react.
        m->link.Attach(&face, em0302::kShotBone);
        face.mount.Set(m);
    }
    return m;
}

// Bit i stands for mesh i, so the whole mount reads 0b0011 and the broken one 0b1101. A mesh that
// does not exist counts as hidden.
std::uint32_t ShownMeshes(const em0305& m)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        if (const cModelMesh* mesh = m.GetMesh(i); mesh != nullptr && (mesh->GetFlags() & cModelMesh::kShown) != 0)
            bits |= 1u << i;
    return bits;
}

} // namespace

// The face's mount: whole (meshes 0 and 1) until the face's hit points
// are gone, broken (0, 2, 3) from the frame after, and, given hit points
// back, whole again 30 frames after its revival starts; the face's shut
// down takes it away.
TEST(Em0305Mount, TheFaceBreaksItsMountAndItRevivesIn30Frames)
{
    cEm0300World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0305Pack(), "em0305.dat"));
    em0300* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    em0302* face = boss->Face(0);
    ASSERT_NE(face, nullptr);
    em0305* m = MountOn(world, *face);
    ASSERT_NE(m, nullptr);
    // It sets up as the face does; the face's shot (its motion 7) plays
    // the mount's motion 1.
    enemytest::ExpectDrawSetUp(*m, 8, 8u);
    ASSERT_EQ(face->PlayMotion(7), 1);
    // The motion asked for by the face is taken in the mount's own Update, so it cannot be read
    // before this call.
    m->Update();
    EXPECT_EQ(m->motionNumber, 1);
    m->PlayMotion(0);
    m->PostUpdate();
    EXPECT_EQ(ShownMeshes(*m), 0b0011u);
    EXPECT_EQ(m->playedCode, 0x001) << "variant 1's idle";

    // Breaking takes three steps: the face's PostUpdate notices the zero and tells the mount, the
    // mount's Update changes its mesh group, and the mount's PostUpdate shows the meshes of that
    // group.
    face->hp = 0;
    face->PostUpdate();
    EXPECT_EQ(m->meshGroup, 0) << "nothing before the mount's Update";
    m->Update();
    m->PostUpdate();
    EXPECT_EQ(m->meshGroup, 1);
    EXPECT_EQ(ShownMeshes(*m), 0b1101u);

    // Any points above zero start the revival, but the value given is not kept: the face's
    // PostUpdate sets it to a quarter of the maximum, so 5 does not remain 5.
    face->hp = 5;
    face->PostUpdate();
    EXPECT_EQ(face->hp, face->maxHp / 4);
    int frames = 0;
    // Counts the Updates until the group is 0 again. The limit of 100 makes a revival that never
    // ends fail the check instead of hanging the test.
    do {
        m->Update();
        ++frames;
    } while (m->meshGroup != 0 && frames < 100);
    EXPECT_EQ(frames, 30);
    m->PostUpdate();
    EXPECT_EQ(ShownMeshes(*m), 0b0011u);

    face->ShutDown();
    EXPECT_TRUE(m->IsRetired());
    EXPECT_EQ(face->mount.Get(), nullptr);
}

// The hub (variant 0) holds no weapon and idles on 001; variants 2 and 3
// idle on 002 and 003, and kind 1 plays 010.
TEST(Em0305Mount, VariantsPickTheirIdleAndOnlyTheFacesMountsHoldAWeapon)
{
    cEm0300World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0305Pack(), "em0305.dat"));
    // The idle is picked for 2 and 3 alone; every other number here, including 4 and -1, gets 001.
    for (const int v : {0, 1, 2, 3, 4, -1})
        EXPECT_EQ(em0305::IdleOf(v), v == 2 ? 0x002 : v == 3 ? 0x003 : 0x001) << v;
    ObjSpawnInfo hubSpawn;
    auto* hub = dynamic_cast<em0305*>(world.Make(em0305::kId, hubSpawn, true));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->weapon.Get(), nullptr);
    hub->PlayMotion(1);
    EXPECT_EQ(hub->playedCode, 0x010);
    // The limit of 40 ends the loop if 010 never gives way to the idle, and the check below then
    // fails.
    for (int f = 0; f < 40 && hub->motionNumber != 0; ++f)
        hub->Update();
    EXPECT_EQ(hub->motionNumber, 0) << "back to its idle once 010 ends";
    EXPECT_EQ(world.Make(em0305::kId, hubSpawn, false) != nullptr, true);
}

// A face's hit: the face and its mount flinch for the types 279-322 the
// hit intake answers 1 for, only the mount for the others; the flinch's 60
// frames of rest; all of it taken in the parts' own Updates.
TEST(Em0305Mount, AFacesHitFlinchesItsMountAndTheFaceOnlyForTheCountedTypes)
{
    cEm0300World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0305Pack(), "em0305.dat"));
    em0300* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    cGameObj* striker = world.Player(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    ASSERT_NE(striker, nullptr);
    boss->UpdateMatrices();
    cEm0300World::StepParts(*boss);
    em0302* face = boss->Face(0);
    ASSERT_NE(face, nullptr);
    em0305* m = MountOn(world, *face);
    ASSERT_NE(m, nullptr);
    cDmgWk* d = face->damageVolume(0);
    ASSERT_NE(d, nullptr);
    struct cCase {
        int type;
        int faceFlinches;
    };
    // 279 is the first type that counts and 323 the first past the end, so an error of one at
    // either place shows up here.
    for (const cCase c : {cCase{11, 0}, cCase{300, 1}, cCase{279, 1}, cCase{323, 0}}) {
        // The counters and both timers are cleared for each type. The rest left by the previous
        // hit would otherwise hold back the next flinch, and hit stop would refuse the strike
        // altogether.
        face->flinches = face->mountFlinches = m->flinches = 0;
        face->flinchCooldown = 0.0f;
        boss->noDamageTimer = 0.0f;
        world.Strike(*boss, *d, *striker, c.type, 10);
        EXPECT_EQ(face->mountFlinches, 0) << "nothing before the face's Update";
        face->Update();
        EXPECT_EQ(face->flinches, c.faceFlinches) << c.type;
        EXPECT_EQ(face->mountFlinches, 1) << c.type;
        // The rest is set to 60 and counted down within the same Update, so at a time scale of 1
        // it already reads 59.
        EXPECT_FLOAT_EQ(face->flinchCooldown, 60.0f - face->timeScale) << "its rest, counted from this Update" << c.type;
        m->Update();
        // The face's own flinch also reaches the mount, on top of the one the hit gives it: type
        // 11 makes 1 and type 300 makes 2.
        EXPECT_EQ(m->flinches, 1 + c.faceFlinches) << c.type;
        face->hp = face->maxHp;
    }
}

// The texture scroll: mesh 0 takes the body's scroll as its first offset,
// the plates' second value goes down by 0.005 a frame, wrapped into [0, 1].
TEST_F(Em0300Made, TheScrollMovesTheBodyAndLowersThePlates)
{
    ASSERT_EQ(boss->GetMeshCount(), 14);
    // The plates start on either side of the wrap. 0.002 less 0.005 is -0.003, which becomes
    // 0.997, while 0.5 simply becomes 0.495. The first value must come through unchanged.
    boss->GetMesh(1)->SetUvScroll(0.25f, 0.002f);
    boss->GetMesh(2)->SetUvScroll(0.0f, 0.5f);
    // Fixed at 1 so that a single PostUpdate moves the scroll by exactly one frame's worth.
    boss->timeScale = 1.0f;
    boss->PostUpdate();
    const float* body = boss->GetMesh(0)->GetUvScroll();
    EXPECT_FLOAT_EQ(body[0], boss->uvScroll[0]);
    EXPECT_FLOAT_EQ(body[1], boss->uvScroll[1]);
    EXPECT_GT(boss->uvScroll[1], 0.0f);
    EXPECT_FLOAT_EQ(boss->GetMesh(1)->GetUvScroll()[0], 0.25f);
    EXPECT_NEAR(boss->GetMesh(1)->GetUvScroll()[1], 0.997f, 1e-6f);
    EXPECT_NEAR(boss->GetMesh(2)->GetUvScroll()[1], 0.495f, 1e-6f);
    EXPECT_NEAR(boss->GetMesh(13)->GetUvScroll()[1], 0.0f, 1e-6f) << "the defeated look does not scroll";
}

// The player's lock: the faces while none is linked and the core hidden;
// the core segment (alone of segments 0-2) while it is exposed.
TEST_F(Em0300Made, FacesAreLockableUntilLinkedTheCoreOnceExposed)
{
    // The bit is taken off first, so finding it set after the frame proves that the frame put it
    // there.
    for (int i = 0; i < em0300::kFaces; ++i)
        boss->Face(i)->flags.fetch_and(~cObj::kFlagTargetable);
    cEm0300World::Frame(*boss);
    const auto targetable = [](const cObj* o) { return (o->flags.load() & cObj::kFlagTargetable) != 0; };
    for (int i = 0; i < em0300::kFaces; ++i)
        EXPECT_TRUE(targetable(boss->Face(i))) << "in play: face " << i;
    struct cCase {
        int linked, exposed, core;
    };
    // The faces can be locked only when both words are 0. An exposed core wins even while a face
    // is linked: in the third row only segment 2 can be locked.
    for (const cCase c : {cCase{1, 0, 0}, cCase{0, 1, 1}, cCase{1, 1, 2}, cCase{0, 0, 0}}) {
        boss->faceLinked = c.linked;
        boss->coreExposed = c.exposed;
        boss->coreIndex = c.core;
        // The boss decides who can be locked, but each part changes its own flag in its step, so
        // the flags are read after both calls.
        boss->UpdatePartTargets();
        cEm0300World::StepParts(*boss);
        for (int i = 0; i < em0300::kFaces; ++i)
            EXPECT_EQ(targetable(boss->Face(i)), c.linked == 0 && c.exposed == 0) << c.linked << c.exposed << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(targetable(boss->Segment(i)), c.exposed != 0 && i == c.core) << c.exposed << i;
    }
}

// The defeated look: mesh 13 alone, the body's keyed effects killed and
// effect 2 started on it; the rings go.
TEST_F(Em0300Made, ShowDefeatedShowsMesh13AndStartsEffect2)
{
    boss->ShowDefeated();
    for (int n = 0; n < boss->GetMeshCount(); ++n)
        EXPECT_EQ((boss->GetMesh(n)->GetFlags() & cModelMesh::kShown) != 0, n == 13) << n;
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.owner, static_cast<int>(em0300::kOwner));
    EXPECT_EQ(call.effect, 2);
    EXPECT_EQ(call.parent, boss);
    EXPECT_EQ(boss->ringsAway, 1);
    // The front slot is empty too: the parts are released together with the change of look.
    EXPECT_EQ(boss->Face(0), nullptr);
}

// Under the script or no-hit bits the body shows whole, alive or not.
TEST_F(Em0300Made, TheScriptBitsShowTheBodyWholeEvenAtZero)
{
    for (const int hp : {1, 0}) {
        boss->hp = hp;
        // Starting at half and checking for exactly 1 after a single call shows that the body is
        // set to full at once and does not fade there.
        boss->fadeAlpha = 0.5f;
        GameFlags::SetBits(2, 0x80000000u);
        boss->UpdateFade();
        GameFlags::ClearBits(2, 0x80000000u);
        EXPECT_FLOAT_EQ(boss->fadeAlpha, 1.0f) << hp;
    }
}

// The spin's last frame still cues the camera by its direction.
TEST_F(Em0300Made, TheSpinsLastFrameCuesTheCamera)
{
    boss->startDelay = 0.0f;
    boss->SetAction(cObj::kModeNormal, em0300::kActSpinToFace, 0, 0);
    cEm0300World::Frame(*boss);
    ASSERT_EQ(boss->action, em0300::kActSpinToFace);
    // Read after the first frame, once the action has run, because the direction decides which of
    // the two cues has to be set at the end.
    const std::int32_t direction = boss->parameter;
    int frames = 0;
    // The loop stops right after the frame that switched back to the idle, so the cues checked
    // below are those of the spin's last frame. The limit of 200 keeps a spin that never ends from
    // hanging the test.
    while (boss->action == em0300::kActSpinToFace && frames < 200) {
        cEm0300World::Frame(*boss);
        ++frames;
    }
    ASSERT_EQ(boss->action, em0300::kActIdle) << frames;
    EXPECT_EQ(boss->cameraCueSpinA, direction == 0 ? 1 : 0);
    EXPECT_EQ(boss->cameraCueSpinB, direction == 0 ? 0 : 1);
}

// The up-axis alignments carry the link prop along: the body's place and
// rotation with the front face's yaw, queued to the prop.
TEST_F(Em0300Made, TheAlignmentsCarryTheLinkProp)
{
    cGameObj* prop = world.Player(D3DXVECTOR4(0.0f, 0.0f, -30.0f, 1.0f));
    ASSERT_NE(prop, nullptr);
    boss->linkProp.Set(prop);
    boss->Angles().y = 0.3f;
    boss->SetFaceLayout(1);
    for (const bool upright : {false, true}) {
        // Empties the prop's queue without applying anything, so the second drain sees only what
        // this alignment sent.
        ObjCommandQueue::Drain(*prop, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
        if (upright)
            boss->AlignUpright(1.0f, 3.1415927f);
        else
            boss->AlignUpToTarget(1.0f, 3.1415927f);
        // The alignment only queues the pose; the prop does not move until its commands are
        // drained, which the test does by hand since the prop is not updated here.
        ObjCommandQueue::Drain(
            *prop,
            [](cObj& o, const ObjCommandQueue::cCommand& c, void*) {
                PropCommands::ApplyPose(static_cast<cGameObj&>(o), c.command, c.value);
            },
            nullptr);
        EXPECT_FLOAT_EQ(prop->Position().z, boss->Position().z) << upright;
        EXPECT_FLOAT_EQ(prop->Angles().y, boss->GetFaceYaw()) << upright;
        EXPECT_FLOAT_EQ(prop->RotationMatrix()._22, boss->RotationMatrix()._22) << upright;
        EXPECT_FLOAT_EQ(prop->RotationMatrix()._31, boss->RotationMatrix()._31) << upright;
    }
}

// The words the ring, the camera and the player's moves read: linked while
// a face is linked or the core exposed, the late phase from the third face,
// the second aim point the core's while it is exposed.
TEST_F(Em0300Made, TheLinkPhaseAndAimWordsOthersRead)
{
    struct cCase {
        int linked, exposed, phase;
        int isLinked, late;
    };
    // Either word alone makes the boss linked, and the answer is 1 even when both are set. The
    // late phase begins at 2, so phase 1 still answers 0.
    for (const cCase c : {cCase{0, 0, 0, 0, 0}, cCase{1, 0, 1, 1, 0}, cCase{0, 1, 2, 1, 1}, cCase{1, 1, 2, 1, 1}}) {
        boss->faceLinked = c.linked;
        boss->coreExposed = c.exposed;
        boss->phase = c.phase;
        EXPECT_EQ(boss->IsFaceLinked(), c.isLinked) << c.linked << c.exposed;
        EXPECT_EQ(boss->IsLatePhase(), c.late) << c.phase;
    }
    boss->UpdateMatrices();
    cEm0300World::StepParts(*boss);
    // The last row above left coreExposed at 1, and the next checks rely on that: the boss's
    // second aim point then has to be that of segment 1.
    boss->coreIndex = 1;
    D3DXVECTOR4 core, aim;
    ASSERT_NE(boss->Segment(1)->GetSubTargetPos(&core), 0);
    ASSERT_NE(boss->GetSubTargetPos(&aim), 0);
    EXPECT_FLOAT_EQ(aim.x, core.x);
    EXPECT_FLOAT_EQ(aim.y, core.y);
    EXPECT_FLOAT_EQ(aim.z, core.z);
    boss->coreExposed = 0;
    D3DXVECTOR4 own;
    // The qualified name calls the base version directly and passes over the boss's own, which
    // gives the plain body point to compare with once the core is hidden. A linked face alone does
    // not move the aim: faceLinked is still 1 here.
    ASSERT_NE(boss->cGameObj::GetSubTargetPos(&own), 0);
    ASSERT_NE(boss->GetSubTargetPos(&aim), 0);
    EXPECT_FLOAT_EQ(aim.y, own.y);
    boss->faceLinked = 0;
}

// The death: the body's motion effects and sounds stop, it is taken from
// the target count and its model turns black.
TEST_F(Em0300Made, TheDeathStopsItsEffectsAndTurnsTheBodyBlack)
{
    // Set to 1 first, so that the 0 found after the Update must come from the death.
    boss->setWords.counted = 1;
    boss->SetAction(cObj::kModeNormal, em0300::kActDeath, 0, 0);
    boss->Update();
    EXPECT_EQ(boss->setWords.counted, 0u);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_FLOAT_EQ(boss->bodyColour, 0.0f);
    // The colour word alone changes nothing on screen; UpdateFade carries it to the meshes. The
    // top byte is masked off below, so only the three colour bytes have to be zero.
    boss->UpdateFade();
    EXPECT_EQ(boss->GetMesh(0)->GetColorPacked() & 0x00ffffffu, 0u);
}
