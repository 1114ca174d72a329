// The walker em00a0 and its parts on the demo's packs: the action table
// and its rows, the openings by startMode, the hit response, the walks
// along the home line, the weapon choices and programmes (salvo sizes,
// full tubes, the cannon's stop, the no-combo mark), the death's timing,
// the arm's motion chain, the missile's launch and formation and the arm
// shot's catch.

#include "enemy/em00a0/Em00a0World.h"
#include "enemy/em00c0/em00c0Actions.h"

#include "demodata/DemoEm00a0.h"
#include "StubPlayerView.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "model/cAddMotion.h"
#include "model/node/cModelNode.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/ObjCommandQueue.h"
#include "esp/EspCallEffect.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjectSoundTable.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using em00a0test::cEm00a0World;
using em00a0test::cHitLists;

// Gives each test its own world and a fixed random seed, so weapon and action choices come out the
// same in each run. The two fatal checks in SetUp stop a test whose world or packs are not there.
class Em00a0Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.packs);
        gRandom.SetSeed(0xa0);
    }
    // The start mode travels in spawn word B and the start flags in the spawn flags, the two
    // inputs that decide the opening, the size and the variant. Callers have to check the result
    // for null.
    em00a0* Walker(std::int32_t startMode = 0, std::uint32_t startFlags = 0)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordB = static_cast<std::uint32_t>(startMode);
        spawn.spawnFlags = startFlags;
        return AsEm00a0(world.Make(em00a0::kId, spawn, false));
    }
    // A walker loaded from its own pack (as the object manager loads one),
    // so that its collision member is made.
    em00a0* WalkerOnItsPack()
    {
        std::uint32_t size = 0;
        void* pack = FindFile("em00a0.dat", &size);
        cObj* o = pack != nullptr ? ObjFactoryCreate(ObjManager::Heap(), em00a0::kId) : nullptr;
        if (o == nullptr)
            return nullptr;
        // The id, the build context and the pack are set before Init, which builds the walker from
        // them. The object enters both lists before Init runs, so it is cleaned up even if Init
        // fails.
        o->objId = em00a0::kId;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack, size);
        world.made.push_back(o);
        onPack.push_back(o);
        return o->Init() == 1 ? AsEm00a0(o) : nullptr;
    }
    // Their meshes go with them, before the world is taken down.
    void TearDown() override
    {
        // GoogleTest calls TearDown before it destroys the fixture's members, so the world still
        // exists here. The walkers are retired first and the mesh list is pruned after that, when
        // their meshes have lost their owners.
        for (cObj* o : onPack)
            o->Retire();
        if (!onPack.empty())
            ColMeshManager::Prune();
    }
    std::vector<cObj*> onPack;
    cGameObj* PlayerAt(float x, float z) { return world.Player(enemytest::At(x, z)); }
    static void Frame(cObj& o) { enemytest::cSoldierWorld::Step(o); }
    // The blow always lands on damage volume 0 and has no attacker, so the tests see the walker's
    // own response without anything that depends on a player. The power is what OnHit receives;
    // the return value is passed through.
    int Hit(em00a0& e, int type, int power)
    {
        cDmgWk& d = e.bodyDmg(0);
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        d.attacker = nullptr;
        d.attackerSecondOwner = nullptr;
        return e.OnHit(d);
    }
    cEm00a0World world;
};

// ---- the tables

TEST(Em00a0Table, TwelveActionsWithTheirMotionsAndTheEm00c0Twenty)
{
    // The counts and the two em00c0 indices are checked at compile time, so a shifted action
    // number stops the build before any test runs.
    static_assert(em00a0::kActionCount == 12);
    static_assert(em00c0Actions::kActionCount == 20 && em00c0Actions::kActDeath == 19 && em00c0Actions::kActHover == 12);
    // Each row's first motion (-1: none): the turn's 004, the flinch's 201.
    const int motions[12] = {0x000, 0x001, 0x002, 0x004, 0x006, 0x100, 0x101, 0x201, -1, -1, 0x000, 0x100};
    for (int a = 0; a < em00a0::kActionCount; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(em00a0::kActionRows[a].motion, motions[a]);
        EXPECT_NE(em00a0::ActionExecTable[a], nullptr);
    }
    // Only actions 0-4 decide.
    for (int a = 5; a < em00a0::kActionCount; ++a)
        EXPECT_EQ(em00a0::ActionCheckTable[a], &em00a0::CheckNone) << a;
    EXPECT_EQ(kEm00a0ShakeOff, 6);
    EXPECT_EQ(kEm00a0Flinch, 7);
    // The table has entries 0 to 11, so 12 is the first number past its end. Such a number, or a
    // negative one, becomes the idle instead of indexing outside the table, while 11 is still
    // accepted.
    for (std::int32_t a : {12, 13, 1000, -1})
        EXPECT_EQ(em00a0::DispatchedAction(a), kEm00a0Idle) << a;
    EXPECT_EQ(em00a0::DispatchedAction(11), kEm00a0RideCarrier);
}

TEST(Em00a0Table, OpeningsByStartMode)
{
    struct cCase {
        std::int32_t mode, action, parameter;
    };
    // Modes 0, 3 and 5 and the unknown -1 all open in the idle. Mode 4 is the one listed that also
    // hands over a parameter, 1.
    const cCase cases[] = {{0, 0, 0}, {1, 10, 0}, {2, 11, 0}, {3, 0, 0}, {4, 4, 1}, {5, 0, 0}, {-1, 0, 0}};
    for (const cCase& c : cases) {
        // Starting from -7 shows whether the parameter is written in each case; a mode that left
        // it alone would be caught here.
        std::int32_t parameter = -7;
        EXPECT_EQ(em00a0::OpeningAction(c.mode, &parameter), c.action) << c.mode;
        EXPECT_EQ(parameter, c.parameter) << c.mode;
    }
}

TEST(Em00a0Table, HitSoundsByTypeAndSlowMotion)
{
    struct cCase {
        int type;
        bool slow;
        int entry;
        std::uint32_t table;
    };
    const std::uint32_t own = em00a0::kOwner;
    // In slow motion 18, 24, 32 and 500 share entry 13, but 60 has its own, 21. Types 10 and 323
    // take their entry from table 7 and not from the walker's, so entry and table have to be used
    // together. Type 277 has no sound, given as -1.
    const cCase cases[] = {
        {0, false, 14, own},  {3, false, 23, own},  {6, false, 15, own},   {10, false, 14, 7},  {323, false, 15, 7},
        {18, false, 10, own}, {18, true, 13, own},  {24, false, 17, own},  {24, true, 13, own}, {32, true, 13, own},
        {60, false, 16, own}, {60, true, 21, own},  {113, false, 19, own}, {160, false, 25, own},
        {240, false, 20, own}, {290, false, 24, own}, {277, false, -1, own}, {500, false, 11, own},
        {500, true, 13, own},
    };
    for (const cCase& c : cases) {
        const em00a0::cHitSound s = em00a0::HitSoundOf(c.type, c.slow);
        EXPECT_EQ(s.entry, c.entry) << c.type << " " << c.slow;
        EXPECT_EQ(s.table, c.table) << c.type;
    }
}

TEST(Em00a0Table, SalvoSizesAndTheDifficultyGate)
{
    // Difficulties 0 and 1 give 3 missiles and the higher ones 6. The second argument overrides
    // this with 12 at any of the five difficulties.
    const int sizes[5] = {3, 3, 6, 6, 6};
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(em00a0::SalvoLimit(d, false), sizes[d]) << d;
        EXPECT_EQ(em00a0::SalvoLimit(d, true), 12) << d;
    }
    EXPECT_TRUE(em00a0::GateOpen(0, 0));
    // The same second argument of 1 is refused at difficulty 1 and passes at 2, where 2 in turn is
    // refused. At difficulty 4 even 9 passes.
    EXPECT_FALSE(em00a0::GateOpen(1, 1));
    EXPECT_TRUE(em00a0::GateOpen(2, 1));
    EXPECT_FALSE(em00a0::GateOpen(2, 2));
    EXPECT_TRUE(em00a0::GateOpen(4, 9));
}

TEST(Em00a0Table, TubesAlternateSidesInPairsAndTheRingKeepsItsOrder)
{
    // Even tubes lie at x 0.43 and odd ones at -0.43, and an odd tube shares its z with the even
    // one before it. Tubes 0 and 1, for example, form the first pair, 10 and 11 the last.
    for (int k = 0; k < 12; ++k) {
        const D3DXVECTOR4 t = em00a0::TubePoint(k);
        EXPECT_FLOAT_EQ(t.x, k % 2 == 0 ? 0.43f : -0.43f) << k;
        EXPECT_FLOAT_EQ(t.y, 2.8f);
        if (k % 2 == 1) {
            EXPECT_FLOAT_EQ(t.z, em00a0::TubePoint(k - 1).z) << k;
        }
    }
    EXPECT_FLOAT_EQ(em00a0::TubePoint(11).z, -4.51f);
    // Points 0, 3 and 9 lie at the top, at +x and at -x, which fits twelve points spaced 30
    // degrees apart around a radius of 10.
    EXPECT_FLOAT_EQ(em00a0::RingPoint(0).y, 10.0f);
    EXPECT_FLOAT_EQ(em00a0::RingPoint(3).x, 10.0f);
    EXPECT_FLOAT_EQ(em00a0::RingPoint(9).x, -10.0f);
    EXPECT_FLOAT_EQ(em00a0::RingPoint(11).z, 6.0f);
}

TEST(Em00a0Table, MissileFormationAndSpeedRule)
{
    const float xy[12][2] = {{0, 0}, {1.5f, 0}, {-1.5f, 0}, {0, 1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f},
                             {0, 3}, {3, 0},    {-3, 0},    {0, 1.5f}, {3, 1.5f},    {-3, 1.5f}};
    // The pattern repeats after twelve missiles and is scaled by the second argument. Missile 13
    // takes slot 1, so its offset is 1.5 * 2 = 3 in x. The scale goes into w as well, so w is 2
    // here and not 1.
    for (std::uint32_t n = 0; n < 24; ++n) {
        const D3DXVECTOR4 o = em00a2::FormationOffset(n, 2.0f);
        EXPECT_FLOAT_EQ(o.x, xy[n % 12][0] * 2.0f) << n;
        EXPECT_FLOAT_EQ(o.y, xy[n % 12][1] * 2.0f) << n;
        EXPECT_FLOAT_EQ(o.w, 2.0f);
    }
    EXPECT_FLOAT_EQ(em00a2::RuledSpeed(0.25f, false, 2), 1.0f);
    EXPECT_FLOAT_EQ(em00a2::RuledSpeed(1.5f, false, 2), 1.6f);
    // With the flag set, the last argument decides an upper limit: 0.3 for 0, 0.4 for 2 and 0.5
    // for 3. A speed already below it, such as 0.2, is left as it is.
    EXPECT_FLOAT_EQ(em00a2::RuledSpeed(0.9f, true, 2), 0.4f);
    EXPECT_FLOAT_EQ(em00a2::RuledSpeed(0.9f, true, 3), 0.5f);
    EXPECT_FLOAT_EQ(em00a2::RuledSpeed(0.9f, true, 0), 0.3f);
    EXPECT_FLOAT_EQ(em00a2::RuledSpeed(0.2f, true, 0), 0.2f);
    // An id without a row gives null, so callers have to test the result before reading a radius
    // from it.
    EXPECT_EQ(em00a2::RowOf(0x200a3), nullptr);
    ASSERT_NE(em00a2::RowOf(em00a2::kLargeId), nullptr);
    EXPECT_FLOAT_EQ(em00a2::RowOf(em00a2::kLargeId)->nearRadius, 30.0f);
}

// ---- the frame

TEST_F(Em00a0Made, InitByStartModeAndAMissingModel)
{
    struct cCase {
        std::int32_t mode;
        int hp;
        float scale;
        std::int32_t action;
    };
    // Mode 1 is the giant, with three times the hit points and twelve times the size. Mode 4 keeps
    // the ordinary body and differs in its opening action.
    for (const cCase& c : {cCase{0, 5000, 1.0f, 0}, cCase{1, 15000, 12.0f, 10}, cCase{4, 5000, 1.0f, 4}}) {
        SCOPED_TRACE(c.mode);
        Hw::cDebugCapture log;
        em00a0* e = Walker(c.mode);
        ASSERT_NE(e, nullptr) << log.Text();
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_FLOAT_EQ(e->Scale().y, c.scale);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->giant, c.mode == 1 ? 1 : 0);
        EXPECT_EQ(e->lockOnBone, 33);
        EXPECT_EQ(e->IsFinished(), 0) << "nothing sets finishReady";
    }
}

TEST(Em00a0Pack, WithoutItsModelNoneIsMadeAndWithoutItsCollisionNobodyStandsOnIt)
{
    {
        // The lists are declared before the world, so C++ destroys them after it and they outlive
        // the objects made in it. The block ends before the next world is built, since two must
        // not exist at once.
        cHitLists lists;
        enemytest::cSoldierWorld bare;
        ASSERT_TRUE(bare.ready);
        Hw::cDebugCapture log;
        // Without packs neither the walker nor its missile is made: the caller gets null and the
        // log says why, in place of a half-built object.
        EXPECT_EQ(bare.Make(em00a0::kId, ObjSpawnInfo{}, false), nullptr);
        EXPECT_EQ(bare.Make(em00a2::kId, ObjSpawnInfo{}, false), nullptr);
        EXPECT_NE(log.Text().find("does not load"), std::string::npos);
    }
    cEm00a0World world(false);
    ASSERT_TRUE(world.ready && world.packs);
    Hw::cDebugCapture log;
    em00a0* e = AsEm00a0(world.Make(em00a0::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(e, nullptr);
    EXPECT_NE(log.Text().find("no collision member"), std::string::npos);
    ASSERT_NE(world.Player(enemytest::At(0.0f, 0.0f)), nullptr);
    // The player is at the walker's own spot, but with no collision mesh there is nothing to stand
    // on. The time spent standing must therefore stay at 0 over the five frames.
    EXPECT_FALSE(e->PlayerStandsOn());
    for (int i = 0; i < 5; ++i)
        enemytest::cSoldierWorld::Step(*e);
    EXPECT_FLOAT_EQ(e->standTime, 0.0f);
}

// The own table's cues sound from bones 34 and 36; another table's cue
// keeps the bone it had.
TEST_F(Em00a0Made, OwnCuesSoundFromTheHeadAndCannonBones)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    const ObjectSoundTable own{em00a0::kOwner, "em00a0", nullptr, 40};
    const ObjectSoundTable shared{7, "core", nullptr, 40};
    struct cCase {
        const ObjectSoundTable* table;
        int index, before, part;
    };
    // Own cues 29 and 31 go to bone 34, and 32 and 34 to bone 36. The neighbours 28 and 35 fall
    // back to 0 even when the other bone was set before. For the shared table, 30 lies in the same
    // range and still changes nothing.
    const cCase cases[] = {
        {&own, 29, 0, 34},    {&own, 31, 0, 34},    {&own, 32, 0, 36},   {&own, 34, 0, 36},
        {&own, 28, 36, 0},    {&own, 35, 34, 0},    {&shared, 30, 0, 0}, {&shared, 5, 36, 36},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table->ownerId << " " << c.index);
        // The bone is preset because the mapping may leave it alone, and that can be told only
        // from a known value. The cue's index itself comes back unchanged in each case.
        e->soundPart = c.before;
        EXPECT_EQ(e->MapSoundIndex(c.table, c.index), c.index);
        EXPECT_EQ(e->soundPart, c.part);
    }
}

// The additive flinch runs at the walker's time scale.
TEST_F(Em00a0Made, TheFlinchLayerFollowsTheTimeScale)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    Frame(*e);
    // Setting the channel is not enough by itself: the groups are recomputed so that the walker's
    // next frame picks up the half speed.
    TimeScaleManager::SetChannelValue(2, 0.5f);
    TimeScaleManager::RecomputeGroups();
    ASSERT_EQ(Hit(*e, 11, 10), 0);
    ASSERT_EQ(e->flinchOn, 1);
    Frame(*e);
    // The scales are global and are reset before the last checks, so a failure there does not
    // leave them slowed. The walker keeps the 0.5 it took during the frame, and its flinch layer
    // has moved on by 0.5 instead of 1.
    TimeScaleManager::ResetAllValues();
    TimeScaleManager::RecomputeGroups();
    ASSERT_FLOAT_EQ(e->timeScale, 0.5f);
    EXPECT_FLOAT_EQ(e->flinch().GetFrame(), 0.5f);
}

// ---- hits

TEST_F(Em00a0Made, TypesThatNeverKillLeaveOneHp)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    for (int type : {18, 66, 67, 78, 264}) {
        SCOPED_TRACE(type);
        // One walker serves for all the types, so its hit points and action are restored before
        // each blow. A power of 5000 against 100 points must then stop at 1 with the idle
        // unbroken.
        e->SetHp(100, -1);
        e->SetAction(0, kEm00a0Idle, 0, 0);
        Hit(*e, type, 5000);
        EXPECT_EQ(e->hp, 1);
        EXPECT_EQ(e->action, kEm00a0Idle);
    }
    e->SetHp(100, -1);
    // The counterpart with an ordinary type: the same 5000 points kill, which shows that the hit
    // points above were held because of the type and not because of the setup.
    EXPECT_EQ(Hit(*e, 11, 5000), 1);
    EXPECT_EQ(e->action, kEm00a0Death);
}

TEST_F(Em00a0Made, ReactionsByTypeVariantAndGiant)
{
    struct cCase {
        std::int32_t mode;
        int type;
        int result;
        std::int32_t action;
        int flinch;
    };
    // Type 285 gives the ordinary walker a full flinch action. The walker of mode 4 stays in its
    // repositioning and gets the additive flinch instead, and the giant shows neither, though the
    // result is 1 for all three. Types 286 and 11 add the layer without breaking the idle.
    const cCase cases[] = {
        {0, 285, 1, kEm00a0Flinch, 0}, {0, 290, 1, kEm00a0Flinch, 0}, {0, 286, 0, kEm00a0Idle, 1},
        {0, 11, 0, kEm00a0Idle, 1},    {4, 285, 1, kEm00a0Reposition, 1}, {1, 285, 1, kEm00a0GiantIdle, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.type);
        em00a0* e = Walker(c.mode);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Hit(*e, c.type, 10), c.result);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->flinchOn, c.flinch);
    }
}

// ---- the actions

TEST_F(Em00a0Made, HomeBehindHandsOverToWalkBackOrRepositionAndWalkBackNeverToReposition)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 60.0f), nullptr);
    std::set<std::int32_t> fromWalk, fromBack;
    for (int i = 0; i < 64; ++i) {
        // Local -z is behind the walker, so its home is 11 units back while it walks forward.
        // Further down the sign is turned round, which puts the home ahead of a walker that is
        // going backward.
        e->homePos = e->ToWorld(D3DXVECTOR4(0.0f, 0.0f, -11.0f, 1.0f));
        e->SetAction(0, kEm00a0WalkForward, 1, 0);
        e->CheckWalkForward();
        fromWalk.insert(e->action);
        e->homePos = e->ToWorld(D3DXVECTOR4(0.0f, 0.0f, 11.0f, 1.0f));
        e->SetAction(0, kEm00a0WalkBack, 1, 0);
        e->CheckWalkBack();
        fromBack.insert(e->action);
    }
    // Comparing the sets demands that both ways of turning back appear within the 64 draws, and
    // that walking back leads to the forward walk alone. Staying in the old action would fail too,
    // since it would show up as an extra member.
    EXPECT_EQ(fromWalk, (std::set<std::int32_t>{kEm00a0WalkBack, kEm00a0Reposition}));
    EXPECT_EQ(fromBack, (std::set<std::int32_t>{kEm00a0WalkForward}));
}

TEST_F(Em00a0Made, NegativeStartFlagsNeverWalkHomeOrTurn)
{
    em00a0* e = Walker(0, 0x80000000u);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 60.0f), nullptr);
    // The home lies 30 units behind and the home heading is a full radian off, so there is reason
    // both to walk and to turn. The top bit of the start flags has to hold the walker in its idle
    // through all 200 checks.
    e->homePos = e->ToWorld(D3DXVECTOR4(0.0f, 0.0f, -30.0f, 1.0f));
    e->homeYaw = WrapAngle(e->Angles().y + 1.0f);
    for (int i = 0; i < 200; ++i) {
        e->CheckIdle();
        ASSERT_EQ(e->action, kEm00a0Idle) << i;
    }
}

TEST_F(Em00a0Made, TheWalkPushIsCappedAndDecaysOutsideTheWalks)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->SetAction(0, kEm00a0WalkForward, 0, 0);
    for (int i = 0; i < 40; ++i) {
        e->moving = 0;
        e->ActWalkForward();
        const D3DXVECTOR4& v = e->velocity;
        // The limit is on the squared length: 0.0004 is 0.02 squared. Forty pushes are enough to
        // reach it, after which the speed must stay there rather than go on growing.
        ASSERT_LE(v.x * v.x + v.y * v.y + v.z * v.z, 0.0004f + 1e-7f) << i;
    }
    EXPECT_NEAR(e->velocity.z, 0.02f, 1e-5f);
    e->moving = 0;
    // With moving at 0 the velocity loses a tenth in one step, from 0.02 to 0.018.
    e->StepVelocity();
    EXPECT_NEAR(e->velocity.z, 0.018f, 1e-5f) << "10% of the time scale a frame";
}

TEST_F(Em00a0Made, TheTurnEndsWithinAHundredthOfADegree)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->homeYaw = WrapAngle(e->Angles().y + 0.3f);
    e->SetAction(0, kEm00a0Turn, 0, 0);
    int frames = 0;
    // The turn covers 0.3 radians at no more than 0.5 degrees (0.0087266) a call, so at least 35
    // calls are needed. The bound of 2000 keeps a turn that never ends from hanging the test.
    while (e->action == kEm00a0Turn && frames < 2000) {
        const float before = std::fabs(WrapAngle(e->homeYaw - e->Angles().y));
        e->ActTurn();
        // Checked while the turn goes on: the rest must still be at least 0.01 degrees, since
        // below that the turn should have ended. On ending, the heading is set to the home heading
        // exactly, as the last check shows.
        if (e->action == kEm00a0Turn) {
            ASSERT_GE(std::fabs(WrapAngle(e->homeYaw - e->Angles().y)), 0.00017453292f);
            ASSERT_LE(before - std::fabs(WrapAngle(e->homeYaw - e->Angles().y)), 0.0087267f);
        }
        ++frames;
    }
    EXPECT_EQ(e->action, kEm00a0Idle);
    EXPECT_FLOAT_EQ(e->Angles().y, e->homeYaw);
}

TEST_F(Em00a0Made, RepeaterStaysInItsRepositionAction)
{
    em00a0* e = Walker(4);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    for (int i = 0; i < 600; ++i) {
        e->motion.SetSpeed(4.0f);
        // Mode 4 opens in this action with parameter 1, which makes it repeat. None of the 600
        // calls may drop the walker back to the idle.
        e->ActReposition();
        ASSERT_EQ(e->action, kEm00a0Reposition) << i;
    }
}

// The death stops the motion's sounds at once; the body's collision goes
// off with the drop, not before.
TEST_F(Em00a0Made, TheDeathStopsMotionSoundsAndTurnsItsCollisionOffAfterTheDrop)
{
    // The walker has to come from its own pack here, because the body's collision mesh is looked
    // at and the world's maker would not build it.
    em00a0* e = WalkerOnItsPack();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->bodyHit, nullptr);
    // A sound is put into the first slot by hand, so that its disappearance after one call can be
    // laid to the death and not to an empty list.
    e->motion.sounds.Add(77, 3.0f);
    e->SetHp(10, -1);
    Hit(*e, 11, 100);
    ASSERT_EQ(e->action, kEm00a0Death);
    e->ActDeath();
    EXPECT_EQ(e->motion.sounds.GetId(0), 0);
    // The call before the loop was the first, so these are calls 2 to 61 and the collision must
    // still be on after each. The drop comes in call 61; the one after the loop, the 62nd,
    // switches the collision off.
    for (int f = 2; f <= 61; ++f) {
        e->ActDeath();
        EXPECT_FALSE(e->bodyHit->TestFlags(cHitScrBase::kDisabled)) << f;
    }
    e->ActDeath();
    EXPECT_TRUE(e->bodyHit->TestFlags(cHitScrBase::kDisabled));
}

// On the carrier, off the sequence's aim window, the aim layers still
// follow a player above.
TEST_F(Em00a0Made, TheCarrierRidePullsTheAimOffTheAimWindow)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(enemytest::At(0.0f, 20.0f, 30.0f)), nullptr);
    e->SetAction(0, kEm00a0RideCarrier, 3, 0);
    e->timeScale = 1.0f;
    // Flag 3 of the sequence marks the aim window. Checking that it is clear makes sure the aim
    // moves because of the carrier ride and not because the window happens to be open. The player
    // is at height 20, and looking up is a negative pitch.
    ASSERT_EQ(e->motion.seq.TestFlagA(3), 0);
    e->ActRideCarrier();
    EXPECT_LT(e->aimPitch, 0.0f);
    EXPECT_LT(e->actionTimer3, 0.0f);
}

TEST_F(Em00a0Made, TheDropComesOnceSixtyFramesAfterTheKillAndRetirementAt242)
{
    for (std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        em00a0* e = Walker(mode);
        ASSERT_NE(e, nullptr);
        // The frame counts below hold at normal speed alone, so the test first makes sure that
        // nothing has left the time scale changed.
        ASSERT_FLOAT_EQ(GlobalTimeScaleHandles[2].GetScale(), 1.0f);
        e->SetHp(10, -1);
        Hit(*e, 11, 100);
        ASSERT_EQ(e->action, kEm00a0Death);
        Hw::cDebugCapture log;
        int dropAt = -1, drops = 0, retiredAt = -1;
        for (int f = 1; f <= 300 && retiredAt < 0; ++f) {
            e->ActDeath();
            // The captured text keeps growing, so the message is counted over the whole of it in
            // each frame. The first frame in which the count rises is the frame of the drop, and
            // the final count proves that there was just one.
            const std::string text = log.Text();
            int n = 0;
            for (std::size_t p = text.find("dropped its currency"); p != std::string::npos;
                 p = text.find("dropped its currency", p + 1))
                ++n;
            if (n > drops && dropAt < 0)
                dropAt = f;
            drops = n;
            if (e->IsRetired())
                retiredAt = f;
        }
        EXPECT_EQ(drops, 1);
        // The giant has no countdown: its drop follows in call 2. The ordinary walker needs its
        // opening call and 60 more. Both are retired in call 243, that is 242 calls after the
        // first.
        EXPECT_EQ(dropAt, mode == 1 ? 2 : 61) << "the step-0 frame, then the countdown";
        EXPECT_EQ(retiredAt, 243);
    }
}

// ---- the weapons

TEST_F(Em00a0Made, SalvoSizesByDifficultyAndTimedState)
{
    struct cCase {
        int difficulty;
        bool timed;
        int launched;
    };
    for (const cCase& c : {cCase{0, false, 3}, cCase{1, false, 3}, cCase{2, false, 6}, cCase{4, false, 6},
                           cCase{0, true, 12}}) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.timed);
        gGameProgress.difficulty = c.difficulty;
        em00a0* e = Walker();
        ASSERT_NE(e, nullptr);
        ASSERT_NE(PlayerAt(0.0f, 60.0f), nullptr);
        e->timeScale = 1.0f;
        e->timedStateActive = c.timed ? 1 : 0;
        e->salvoRequest = 1;
        int frames = 0;
        // The request stays set while the salvo runs and is cleared when the hatch closes, so it
        // serves as the end signal. The body runs before the test, and the frame bound ends a
        // salvo that never finishes.
        do {
            e->UpdateMissiles();
        } while (e->salvoRequest != 0 && ++frames < 2000);
        EXPECT_EQ(e->salvoRequest, 0) << "the salvo closes its hatch";
        EXPECT_EQ(e->missileCount, c.launched);
        // The missiles themselves are never updated in this loop, so none can hit or expire and
        // the live count has to equal the number launched.
        EXPECT_EQ(e->LiveMissiles(), c.launched);
    }
}

TEST_F(Em00a0Made, TwelveLiveMissilesLaunchNothingAndTheHundredthAndFirstTakesNoCombo)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 60.0f), nullptr);
    // The counter is set close to the limit to avoid launching a hundred missiles. The next launch
    // is the 100th and still counts for the combo; the one after it does not.
    e->missileCount = 99;
    e->LaunchMissile(0);
    em00a2* first = AsEm00a2(e->missiles[0].Get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->noCombo, 0);
    e->LaunchMissile(1);
    em00a2* second = AsEm00a2(e->missiles[1].Get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->noCombo, 1) << "the 101st";
    e->missileCount = 0;
    // Ten launches fill the remaining tubes, so twelve missiles are alive and the counter stands
    // at 10. The launch that follows is refused before anything is made: neither the world's list
    // nor the counter moves.
    for (int k = 2; k < 12; ++k)
        e->LaunchMissile(k);
    ASSERT_EQ(e->LiveMissiles(), 12);
    const std::size_t made = world.made.size();
    e->LaunchMissile(0);
    EXPECT_EQ(world.made.size(), made);
    EXPECT_EQ(e->missileCount, 10);
    // A missile gone (retired, not yet purged) leaves its tube to the next.
    first->Retire();
    EXPECT_EQ(e->LiveMissiles(), 11);
    e->LaunchMissile(0);
    EXPECT_EQ(e->LiveMissiles(), 12);
    EXPECT_EQ(e->missileCount, 11);
    // The tube must hold a new object and not the retired one, whose memory is still there at this
    // point.
    EXPECT_NE(e->missiles[0].Get(), first);
}

TEST_F(Em00a0Made, TheCannonStopsInsideSevenUnits)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 60.0f), nullptr);
    e->timeScale = 1.0f;
    e->cannonRequest = 1;
    // The cannon is driven until it reaches state 5 with its six shots loaded. The bound of 200
    // calls makes a programme that gets stuck fail at the assertion instead of looping on.
    for (int i = 0; i < 200 && e->cannonState != 5; ++i)
        e->UpdateCannon();
    ASSERT_EQ(e->cannonState, 5);
    EXPECT_EQ(e->cannonShots, 6);
    // The square of 7 is 49, so 48 is just inside. The remaining six shots are dropped within the
    // next twelve calls and the programme moves on to state 7.
    e->playerDistSq = 48.0f;
    for (int i = 0; i < 12; ++i)
        e->UpdateCannon();
    EXPECT_EQ(e->cannonShots, 0);
    EXPECT_EQ(e->cannonState, 7);
}

TEST_F(Em00a0Made, AStandingPlayerBlocksWeaponsAndGetsTheShakeOffAfter300Frames)
{
    em00a0* e = Walker();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(PlayerAt(0.0f, 20.0f), nullptr);
    e->weaponWait = 0.0f;
    e->playerDistSq = 400.0f;
    // Any time spent standing is enough to hold the weapons back: the wait is over and the
    // distance is 20 units, yet none of the three requests is set.
    e->standTime = 1.0f;
    EXPECT_EQ(e->ChooseWeapon(), 0);
    EXPECT_EQ(e->salvoRequest + e->cannonRequest + e->armShotRequest, 0);
    // The limit is exclusive. At exactly 300 frames nothing is chosen, at 301 the shake-off starts
    // and sets the time back to 0.
    e->standTime = 300.0f;
    e->beamWait = 100.0f;
    EXPECT_EQ(e->ChooseAction(), 0);
    e->standTime = 301.0f;
    EXPECT_EQ(e->ChooseAction(), 1);
    EXPECT_EQ(e->action, kEm00a0ShakeOff);
    EXPECT_FLOAT_EQ(e->standTime, 0.0f);
    e->standTime = 0.0f;
    e->SetAction(0, kEm00a0Idle, 0, 0);
    EXPECT_EQ(e->ChooseWeapon(), 1) << "nobody stands on it: a programme starts";
    // The three requests are added up, so the sum of 1 means that one programme has started and
    // the other two have not.
    EXPECT_EQ(e->salvoRequest + e->cannonRequest + e->armShotRequest, 1);
}

// A giant never starts the arm shots and never enters the timed state; the
// usual walker does both.
TEST_F(Em00a0Made, GiantsNeverShootTheirArmsNorEnterTheTimedState)
{
    for (std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        em00a0* e = Walker(mode);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(PlayerAt(0.0f, 20.0f), nullptr);
        e->playerDistSq = 400.0f;
        int armShots = 0;
        for (int i = 0; i < 64; ++i) {
            // Requests and waits are cleared in each round, otherwise the first programme would
            // block the following choices. Over 64 rounds the ordinary walker must pick the arm
            // shots at least once and the giant not at all.
            e->salvoRequest = e->cannonRequest = e->armShotRequest = 0;
            e->weaponWait = e->armShotWait = 0.0f;
            e->standTime = 0.0f;
            ASSERT_EQ(e->ChooseWeapon(), 1);
            armShots += e->armShotRequest;
        }
        if (mode == 1) {
            EXPECT_EQ(armShots, 0);
        } else {
            EXPECT_GT(armShots, 0);
        }
        // The same amount of damage is given to both. It is enough to bring the ordinary walker
        // into its timed state, so a giant that stays out does so because of its kind.
        e->damageTotal = 1000.0f;
        e->UpdateTimedState();
        EXPECT_EQ(e->timedStateActive != 0, mode == 0);
    }
}

TEST_F(Em00a0Made, TheRingOfVariantThreeIsLaunchedBeforeTheFirstFrame)
{
    ObjSpawnInfo spawn;
    spawn.spawnWordB = 3;
    // The size is noted first, so the loop below looks just at the objects that came into being
    // with this walker, in which its ring is found.
    const std::size_t before = world.made.size();
    em00a0* e = AsEm00a0(world.Make(em00a0::kId, spawn, true));
    ASSERT_NE(e, nullptr);
    int ring = 0;
    for (std::size_t i = before; i < world.made.size(); ++i)
        if (em00a2* m = AsEm00a2(world.made[i])) {
            ++ring;
            EXPECT_EQ(m->launched, 1);
            EXPECT_FLOAT_EQ(m->delayWord, 60.0f);
            EXPECT_NEAR(m->flight.forward.z, 0.3f, 1e-6f);
        }
    EXPECT_EQ(ring, 12);
    // The limit of twelve live missiles goes by the tubes' slots. As the ring is not entered
    // there, it takes nothing away from the walker's first salvo.
    EXPECT_EQ(e->LiveMissiles(), 0) << "the ring is not kept in the tubes' slots";
}

// ---- the parts

TEST_F(Em00a0Made, TheArmRaisesHoldsAndRestsOnItsOwnAndIgnoresType4)
{
    ObjSpawnInfo spawn;
    em00a1* arm = AsEm00a1(world.Make(em00a1::kId, spawn, false));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(em00a1::MotionOf(2, 1), 0x105);
    EXPECT_EQ(em00a1::MotionOf(3, 0), 0x004);
    EXPECT_EQ(em00a1::MotionOf(4, 0), -1);
    arm->PlayArmMotion(2);
    // Starts with the type just played and adds one when it changes, so a motion that lasts many
    // frames appears once. The result 2, 3, 0 is the raise, the hold and the rest, reached without
    // any further call.
    std::vector<int> types{arm->armType};
    for (int f = 0; f < 200 && !(types.size() >= 3); ++f) {
        arm->Update();
        if (arm->armType != types.back())
            types.push_back(arm->armType);
    }
    EXPECT_EQ(types, (std::vector<int>{2, 3, 0}));
    // Type 4 has no motion (-1), so the request is dropped and the arm stays at rest with type 0.
    arm->PlayArmMotion(4);
    EXPECT_EQ(arm->armType, 0);
}

TEST_F(Em00a0Made, ALaunchFliesAlongTheSpawnOrientationAtTheVelocitysLength)
{
    ObjSpawnInfo spawn;
    // The part is turned a quarter about y while the velocity points elsewhere. This separates the
    // two inputs: the velocity (3, 0, 4) gives just its length, 5, and the rotation gives the
    // direction.
    D3DXMatrixRotationY(&spawn.rotation, 1.5707964f);
    em00a2* m = AsEm00a2(world.Make(em00a2::kId, spawn, false));
    ASSERT_NE(m, nullptr);
    // Unarmed it asks nothing of the camera; armed, distance 12, height
    // 1.5 (rate 0.1, step 0.05) and pitch 20 degrees (limit 30) each frame.
    CameraObjectRequests::Reset();
    float distance = 0.0f, height[3] = {}, pitch[2] = {};
    m->Update();
    EXPECT_FALSE(CameraObjectRequests::TakeDistance(&distance));
    EXPECT_FALSE(CameraObjectRequests::TakeHeight(&height[0], &height[1], &height[2]));
    EXPECT_FALSE(CameraObjectRequests::TakePitch(&pitch[0], &pitch[1]));
    m->Launch(enemytest::At(0.0f, 5.0f, 0.0f), D3DXVECTOR4(3.0f, 0.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(m->flight.forward.z, 5.0f);
    EXPECT_EQ(m->hp, 1);
    m->Update();
    ASSERT_TRUE(CameraObjectRequests::TakeDistance(&distance));
    EXPECT_FLOAT_EQ(distance, em00a2::kCameraDistance);
    ASSERT_TRUE(CameraObjectRequests::TakeHeight(&height[0], &height[1], &height[2]));
    EXPECT_FLOAT_EQ(height[0], 1.5f);
    EXPECT_FLOAT_EQ(height[1], 0.1f);
    EXPECT_FLOAT_EQ(height[2], 0.05f);
    ASSERT_TRUE(CameraObjectRequests::TakePitch(&pitch[0], &pitch[1]));
    EXPECT_FLOAT_EQ(pitch[0], 0.3490658f);
    EXPECT_FLOAT_EQ(pitch[1], 30.0f);
    ASSERT_FLOAT_EQ(m->timeScale, 1.0f);
    ASSERT_EQ(m->step, 1);
    const D3DXMATRIX& r = m->RotationMatrix();
    const D3DXVECTOR4& p = m->Position();
    EXPECT_NEAR(std::fabs(r._31), 1.0f, 1e-4f) << "turned a quarter about y";
    // The third row of the matrix is the forward direction, so after one update the missile must
    // be 5 units along it from its launch point, at an unchanged height of 5.
    EXPECT_NEAR(p.x, 5.0f * r._31, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f * r._33, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
}

TEST_F(Em00a0Made, AGimmicksMissileLaunchesThroughThePartnerCallCarriedAndHoming)
{
    ASSERT_NE(gEnemyPartnerCalls.launchHomingMissile, nullptr) << "the enemy library's make steps fill it";
    em00a2* m = AsEm00a2(world.Make(em00a2::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(m, nullptr);
    // The three vectors are the launch point, the velocity and the drift that carries the missile
    // along. The drift is kept apart from the forward speed, which stays 0.5, the velocity's own
    // length.
    EXPECT_EQ(EnemyPartnerCalls::LaunchHomingMissile(m, enemytest::At(0.0f, 5.0f, 0.0f),
                                                     D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f),
                                                     D3DXVECTOR4(0.25f, 0.0f, -0.5f, 0.0f)),
              1);
    EXPECT_EQ(m->launched, 1);
    EXPECT_FLOAT_EQ(m->flight.forward.z, 0.5f);
    EXPECT_FLOAT_EQ(m->drift.x, 0.25f);
    EXPECT_FLOAT_EQ(m->drift.z, -0.5f);
    // The call also sets the homing by itself: five frames of delay, then 300 frames of steering
    // with a limit of 0.06981317 radians, 4 degrees, a frame.
    EXPECT_FLOAT_EQ(m->flight.steerDelay, 5.0f);
    EXPECT_FLOAT_EQ(m->flight.homingTime, 300.0f);
    EXPECT_FLOAT_EQ(m->flight.turnRate, 0.2f);
    EXPECT_FLOAT_EQ(m->flight.turnLimit, 0.06981317f);
}

// After its steering delay the missile turns toward a player off to its
// side, at most the turn limit a frame, and its speed stays the launch's
// (spawn word 1 is 0: no speed rule).
TEST_F(Em00a0Made, AMissileCurvesTowardThePlayerWithinItsTurnLimit)
{
    ASSERT_NE(world.Player(enemytest::At(30.0f, 5.0f, 30.0f)), nullptr);
    em00a2* m = AsEm00a2(world.Make(em00a2::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(m, nullptr);
    m->Launch(enemytest::At(0.0f, 5.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f));
    // Gives the cosine of the angle between the flight direction and the line to the player's
    // centre, so 1 means heading straight at it. The player stands 45 degrees off the launch line,
    // so the value starts near 0.71.
    const auto towardPlayer = [m] {
        const D3DXVECTOR4 f = cHomingFlight::Forward(*m);
        const D3DXVECTOR4& p = m->Position();
        const D3DXVECTOR4& c = gPlayer->centre;
        const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
        return (f.x * dx + f.y * dy + f.z * dz) / std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const float before = towardPlayer();
    float yaw = m->Angles().y;
    for (int f = 0; f < 40; ++f) {
        enemytest::cSoldierWorld::Step(*m);
        // The missile has to stay in flight for all 40 frames; once it had struck something, the
        // check on the turn would prove nothing. The bound of 0.10471976 is 6 degrees a frame.
        ASSERT_EQ(m->step, 1) << f;
        ASSERT_LE(std::fabs(WrapAngle(m->Angles().y - yaw)), 0.10471976f + 1e-5f) << f;
        yaw = m->Angles().y;
    }
    EXPECT_GT(towardPlayer(), before + 0.2f);
    EXPECT_FLOAT_EQ(m->flight.forward.z, 0.2f);
}

// A launched part made by id with its spawn pitch, steering at once.
cGameObj* PartPitched(cEm00a0World& world, std::uint32_t id, float pitch, float steerDelay)
{
    ObjSpawnInfo spawn;
    spawn.angles[0] = pitch;
    cObj* o = world.Make(id, spawn, false);
    // The missile and the shot each hold a flight of their own, so the object is cast to one and
    // then to the other to reach its delay. Any other id gives null.
    if (em00a2* m = AsEm00a2(o)) {
        m->flight.steerDelay = steerDelay;
        return m;
    }
    if (em00a3* a = AsEm00a3(o)) {
        a->flight.steerDelay = steerDelay;
        return a;
    }
    return nullptr;
}

void LaunchPart(cGameObj& part, const D3DXVECTOR4& at, float speed)
{
    // The vector along z supplies the speed; the direction comes from the pitch given at the
    // spawn. That is how one helper can send a part up, down or level.
    const D3DXVECTOR4 v(0.0f, 0.0f, speed, 0.0f);
    if (em00a2* m = AsEm00a2(&part))
        m->Launch(at, v);
    else if (em00a3* a = AsEm00a3(&part))
        a->Launch(at, v);
}

// Launched straight up, both parts bring their pitch down toward a player
// level with them while their heading turns toward it: the angles approach
// the pitch and heading the aim has in the part's own frame.
TEST_F(Em00a0Made, PartsLaunchedUpwardPitchDownAndTurnTowardThePlayerTogether)
{
    ASSERT_NE(world.Player(enemytest::At(30.0f, 5.0f, 0.0f)), nullptr);
    for (std::uint32_t id : {em00a2::kId, em00a3::kId}) {
        SCOPED_TRACE(id);
        cGameObj* m = PartPitched(world, id, -1.5707964f, 0.0f);
        ASSERT_NE(m, nullptr);
        LaunchPart(*m, enemytest::At(0.0f, 5.0f, 0.0f), 0.2f);
        m->Update();
        // A pitch of -1.5707964 is straight up, so a growing value means the nose is coming down.
        // Both angles must move in this one update, and the heading by less than 0.2, so neither
        // waits for the other.
        EXPECT_GT(m->Angles().x, -1.5707964f + 0.05f) << "the pitch comes down";
        EXPECT_GT(m->Angles().y, 0.05f) << "the heading turns toward +x";
        EXPECT_LT(m->Angles().y, 0.2f);
    }
}

// The override target's time runs down every frame, the steering delay's
// too.
TEST_F(Em00a0Made, TheOverrideTimeRunsDuringTheSteeringDelay)
{
    ASSERT_NE(world.Player(enemytest::At(30.0f, 5.0f, 0.0f)), nullptr);
    em00a2* m = AsEm00a2(world.Make(em00a2::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(m, nullptr);
    m->Launch(enemytest::At(0.0f, 5.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f));
    m->SetSteering(5.0f, 600.0f, 0.2f, 0.1f);
    m->SetOverrideTarget(enemytest::At(0.0f, 5.0f, 500.0f), 10.0f);
    // All five updates fall within the steering delay of 5, yet the override time must drop from
    // 10 to 5.
    for (int f = 0; f < 5; ++f)
        m->Update();
    EXPECT_FLOAT_EQ(m->flight.overrideTime, 5.0f);
}

// A part that flies into a wall surface (0x20000000) leaves the core
// bank's mark 121 where it struck.
TEST_F(Em00a0Made, APartStrikingAWallSurfaceMarksItWhereItStruck)
{
    // The battle floor's meshes are given the wall bit, so a part that simply falls onto the floor
    // counts as striking a wall.
    for (int i = 0; i < ColMeshManager::GetCount(); ++i)
        if (cHitScr* mesh = ColMeshManager::GetAt(i); mesh != nullptr && mesh->GetRoom() == enemytest::cSoldierFloor::kRoom)
            mesh->OrAttrWordChain(0x20000000u);
    for (std::uint32_t id : {em00a2::kId, em00a3::kId}) {
        SCOPED_TRACE(id);
        // The pitch is straight down, and the delay of 1000 frames keeps the homing from bending
        // the path. The part therefore lands below its launch point with x and z unchanged, which
        // the effect's matrix is checked against.
        cGameObj* m = PartPitched(world, id, 1.5707964f, 1000.0f);
        ASSERT_NE(m, nullptr);
        LaunchPart(*m, enemytest::At(3.0f, 2.0f, 4.0f), 0.5f);
        // At 0.5 a frame, 20 updates cover up to 10 units, plenty from a height of 2. A step of 10
        // or more means that the flight has ended.
        for (int f = 0; f < 20 && m->step < 10; ++f)
            m->Update();
        ASSERT_GE(m->step, 10);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, 1);
        EXPECT_EQ(call.effect, 121);
        EXPECT_NEAR(call.matrix._41, 3.0f, 1e-3f);
        EXPECT_LT(call.matrix._42, 2.0f);
        EXPECT_NEAR(call.matrix._43, 4.0f, 1e-3f);
    }
}

// The shot's flags each frame: 0x20008, pushable only while it has hit
// points.
TEST_F(Em00a0Made, TheShotIsPushableOnlyWhileItHasHitPoints)
{
    em00a3* shot = AsEm00a3(world.Make(em00a3::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(shot, nullptr);
    // Before its launch the shot has no hit points: the two fixed flag bits are set and the push
    // bit is not. After Launch the next update sets it, since the flags are worked out anew each
    // frame.
    shot->Update();
    EXPECT_EQ(shot->flags.load() & 0x20008u, 0x20008u);
    EXPECT_EQ(shot->flags.load() & cObj::kFlagBodyPush, 0u);
    shot->Launch(enemytest::At(0.0f, 2.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.3f, 0.0f));
    shot->Update();
    EXPECT_NE(shot->flags.load() & cObj::kFlagBodyPush, 0u);
}

TEST_F(Em00a0Made, ACaughtShotHangsOnThePlayerUntilItsPartnerActionEnds)
{
    cGameObj* player = PlayerAt(0.0f, 10.0f);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(em00a3::CaughtMotion(1), 0x006);
    EXPECT_EQ(em00a3::CaughtMotion(0), 0x003);
    ObjSpawnInfo spawn;
    spawn.spawnWordA = 1;
    em00a3* shot = AsEm00a3(world.Make(em00a3::kId, spawn, false));
    ASSERT_NE(shot, nullptr);
    shot->Launch(enemytest::At(0.0f, 2.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.3f, 0.0f));
    shot->Update();
    ASSERT_EQ(shot->step, 1);
    const float speed = shot->flight.forward.z;
    // Purging first removes entries that are already marked as gone, so the answer reflects the
    // shot's present state and not a leftover in the list.
    const auto listed = [shot] {
        OnMoveObjList::Purge();
        for (cGameObj* o : OnMoveObjList::Entries())
            if (o == shot)
                return true;
        return false;
    };
    ASSERT_TRUE(listed());
    // Both words are set by hand in place of a real catch. The update moves the shot to step 3,
    // and it is the PostUpdate after it that takes the shot off the list.
    shot->caught = 1;
    shot->partnerActive = 1;
    shot->Update();
    EXPECT_EQ(shot->step, 3);
    shot->PostUpdate();
    EXPECT_FALSE(listed()) << "a caught shot leaves the carry list at once";
    shot->Update();
    EXPECT_EQ(shot->step, 3) << "held while the partner action runs";
    EXPECT_FLOAT_EQ(shot->flight.forward.z, speed) << "a shot never changes its speed";
    // Clearing the partner word is the release: while it was set, a further update left step 3
    // alone, and now a single one ends the shot at step 11.
    shot->partnerActive = 0;
    shot->Update();
    EXPECT_EQ(shot->step, 11) << "ends in the first update after the partner action";
}

// With the player's camera cut-off word set, a missile or shot behind the
// camera keeps at most 30 frames of life; one ahead of it, or any while
// the word is clear, keeps its own.
TEST_F(Em00a0Made, PartsBehindTheCameraKeepThirtyFramesWhileTheCutOffWordIsSet)
{
    cStubPlayerView player;
    // Both the position and the centre are set. The player is a local object, so the global
    // pointer to it has to be cleared before the test returns.
    player.Position() = player.centre = enemytest::At(0.0f, 0.0f, 40.0f);
    player.hp = 100;
    gPlayer = &player;
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The camera stands at z 0 and looks along +z, which puts a part at z -10 behind it and one at
    // z 10 ahead.
    camera->View().Set(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 5.0f, 10.0f, 1.0f),
                       D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    struct cCase {
        float z;
        std::int32_t cutOff;
        bool cut;
    };
    const cCase cases[] = {{-10.0f, 1, true}, {10.0f, 1, false}, {-10.0f, 0, false}};
    for (const cCase& c : cases)
        for (const std::uint32_t id : {em00a2::kId, em00a3::kId}) {
            SCOPED_TRACE(testing::Message() << std::hex << id << std::dec << " at z " << c.z << " word " << c.cutOff);
            player.cameraCutOff = c.cutOff;
            cGameObj* o = static_cast<cGameObj*>(world.Make(id, ObjSpawnInfo{}, false));
            ASSERT_NE(o, nullptr);
            cHomingFlight* flight = nullptr;
            if (em00a2* m = AsEm00a2(o)) {
                m->SetSteering(1000.0f, 0.0f, 0.0f, 0.0f);
                m->Launch(enemytest::At(0.0f, 5.0f, c.z), D3DXVECTOR4(0.0f, 0.0f, 0.1f, 0.0f));
                flight = &m->flight;
            } else if (em00a3* shot = AsEm00a3(o)) {
                shot->Launch(enemytest::At(0.0f, 5.0f, c.z), D3DXVECTOR4(0.0f, 0.0f, 0.1f, 0.0f));
                flight = &shot->flight;
            }
            ASSERT_NE(flight, nullptr);
            o->Update();
            ASSERT_EQ(o->step, 1);
            // The update also uses up one frame of life. A part that is cut goes from 30 to 29,
            // the others from their full 1800 to 1799, so the cut must come before the countdown.
            if (c.cut)
                EXPECT_FLOAT_EQ(flight->life, 29.0f);
            else
                EXPECT_FLOAT_EQ(flight->life, 1799.0f);
            o->Retire();
        }
    gPlayer = nullptr;
    CameraManager::Release();
}

// The return flight: turned straight at its point, the contact attack on,
// moving toward it with the point carried by a moving floor, and ended
// after its 600 frames.
TEST_F(Em00a0Made, TheReturnFlightTurnsAtItsPointAndEndsAfter600Frames)
{
    em00a2* m = AsEm00a2(world.Make(em00a2::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(m, nullptr);
    m->Launch(enemytest::At(0.0f, 5.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.05f, 0.0f));
    m->Update();
    ASSERT_EQ(m->step, 1);
    D3DXMATRIX shift;
    D3DXMatrixTranslation(&shift, 0.0f, 0.0f, 2.0f);
    m->BeginReturn(enemytest::At(20.0f, 5.0f, 0.0f));
    // The shift is applied after the return has begun, when the point is already stored. Its z has
    // to become 2, otherwise the missile would fly to where the floor used to be.
    m->TransformPositions(shift);
    EXPECT_FLOAT_EQ(m->returnPoint.z, 2.0f) << "the point moves with the floor";
    // This first update turns the missile at the point in one go, without the usual turn limit,
    // switches the contact attack on and uses one of the 600 frames.
    m->Update();
    ASSERT_EQ(m->step, 3);
    EXPECT_EQ(m->contactOn, 1);
    EXPECT_FLOAT_EQ(m->returnTime, em00a2::kReturnFrames - 1.0f);
    const D3DXVECTOR4 f = cHomingFlight::Forward(*m);
    const D3DXVECTOR4& p = m->Position();
    const float dx = 20.0f - p.x, dz = m->returnPoint.z - p.z;
    EXPECT_NEAR((f.x * dx + f.z * dz) / std::sqrt(dx * dx + dz * dz), 1.0f, 1e-3f) << "headed straight at it";
    const float x = p.x;
    m->PostUpdate();
    // Counting starts at 1 because the first frame of the return has already run. The total must
    // come to exactly 600, after which the step is in the range of an ended flight.
    int frames = 1;
    while (m->step == 3 && frames < 700) {
        m->Update();
        ++frames;
    }
    EXPECT_GT(m->Position().x, x) << "it flew toward the point";
    EXPECT_EQ(frames, static_cast<int>(em00a2::kReturnFrames));
    EXPECT_GE(m->step, 10);
}

// ---- writes into the player and the camera

// What the walker queued for an object, in order (and taken).
using enemytest::TakeCommands;

// The player on the walker's back: each frame the follow rates (0.1) and the
// camera hold go to the player's queue and distance 12 to the camera's
// requests; nothing of it before the frame, nothing once the player is off.
TEST_F(Em00a0Made, ARiderGetsItsFloorWordsQueuedAndTheCameraIsAskedForTwelve)
{
    em00a0* e = WalkerOnItsPack();
    ASSERT_NE(e, nullptr);
    cGameObj* player = PlayerAt(0.0f, 0.0f);
    ASSERT_NE(player, nullptr);
    CameraObjectRequests::Reset();
    // Commands left from the setup are thrown away here, so that what is found later was queued by
    // the walker's frame.
    TakeCommands(*player);
    // The walker counts as stood on when the player's ground mesh is its own. The mesh is found by
    // its owner, which is why the walker has to be built from its pack.
    player->groundMesh = ColMeshManager::FindByOwner(&e->colOwner, nullptr);
    ASSERT_TRUE(e->PlayerStandsOn());
    float distance = 0.0f;
    EXPECT_TRUE(TakeCommands(*player).empty());
    EXPECT_FALSE(CameraObjectRequests::TakeDistance(&distance));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frame(*e);
        // Taking the commands empties the queue, so the second round shows that they are queued
        // again each frame. Their order is fixed; the first value is a float carried in an integer
        // word and is read back with CommandFloat.
        const std::vector<ObjCommandQueue::cCommand> queued = TakeCommands(*player);
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0].command, kPlayerFloorFollowRates);
        EXPECT_FLOAT_EQ(CommandFloat(queued[0].value), 0.1f);
        EXPECT_EQ(queued[1].command, kPlayerHoldCameraFollow);
        EXPECT_EQ(queued[1].value, 1);
        ASSERT_TRUE(CameraObjectRequests::TakeDistance(&distance));
        EXPECT_FLOAT_EQ(distance, 12.0f);
        EXPECT_FALSE(CameraObjectRequests::TakeDistance(&distance)) << "taken once";
    }
    // Clearing the ground mesh is all it takes for the player to be off. The next frame must then
    // leave both the queue and the camera requests empty.
    player->groundMesh = nullptr;
    Frame(*e);
    EXPECT_TRUE(TakeCommands(*player).empty());
    EXPECT_FALSE(CameraObjectRequests::TakeDistance(&distance));
}

// A hit the walker takes offers it as the player's target only with a
// player and the gauge at 400 or more, and only through the player's queue
// (the walker's serial); a guarded or refused hit offers nothing.
TEST_F(Em00a0Made, ATakenHitWithTheGaugeAt400QueuesTheWalkerAsOfferedTarget)
{
    struct cCase {
        float gauge;
        int type;
        bool offered;
    };
    // The bound is inclusive: 400 is enough. The last row has the gauge but a type that OnHit
    // answers with 0, so nothing is offered.
    const cCase cases[] = {
        {400.0f, 285, true}, {1000.0f, 285, true}, {0.0f, 285, false}, {400.0f, 286, false},
    };
    cGameObj* player = PlayerAt(0.0f, 20.0f);
    ASSERT_NE(player, nullptr);
    // The player's blows reach its combo bookkeeping.
    struct cCombo {
        cCombo() { ComboManager::Restore(); }
        ~cCombo()
        {
            ComboManager::Shutdown();
            gGameProgress.gauge = 0.0f;
        }
    } combo;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge << " " << c.type);
        em00a0* e = Walker();
        ASSERT_NE(e, nullptr);
        TakeCommands(*player);
        gGameProgress.gauge = c.gauge;
        // The player's blow at the head's volume, taken by the walker's
        // own intake.
        e->UpdateMatrices();
        for (int i = 0; i < em00a0::kDamageVolumes; ++i)
            e->bodyDmg(i).UpdateWorld();
        const cModelNode* head = e->GetBone(33);
        ASSERT_NE(head, nullptr);
        cAtHit blow;
        blow.SetTypePower(c.type, 10, 0.0f);
        blow.SetSphere(1, &player->hitOwner, D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 1.0f),
                       0.05f);
        blow.UpdateWorld();
        // A running no-damage timer would make the walker ignore the blow, so it is cleared before
        // PreUpdate, where the hit is taken in.
        e->noDamageTimer = 0.0f;
        e->PreUpdate();
        blow.Reset();
        // The lost hit points show that the blow landed even in the rows without an offer, so an
        // empty queue there is a decision and not a miss.
        EXPECT_LT(e->hp, e->maxHp) << "the blow was taken";
        const std::vector<ObjCommandQueue::cCommand> queued = TakeCommands(*player);
        ASSERT_EQ(queued.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(queued[0].command, kPlayerOfferedTarget);
            // The walker is named by its serial number and not by a pointer, so the queue holds no
            // address that could outlive it.
            EXPECT_EQ(static_cast<std::uint32_t>(queued[0].value), e->serial);
        }
    }
}

} // namespace
