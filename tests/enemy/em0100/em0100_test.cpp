// The boss em0100 and its heads em0102/em0103 on the demo packs: the raise
// request and the hit-point floors by broken heads, the stagger totals, the
// intake through the heads and the armour, the reset action table, the
// room scripts' entry points, the movement rules, and the heads' motion
// table, follow-ups, layer weights, window attacks and bone copies.

#include "enemy/em0100/Em0100World.h"

#include "ClothSteps.h"

#include "obj/ObjFactoryTable.h"

#include "gimmick/gm0110.h"
#include "gimmick/gm0135.h"
#include "gimmick/gm0136.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCameraRecord.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/ShowHold.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using em0100test::cEm0100World;

// A gimmick of the fight made bare (no Init: its model plays no part),
// destroyed with the holder.
struct cBare {
    // A null from the factory is kept as it is and the id left unwritten. The tests therefore
    // check the cast pointer before they use the object.
    explicit cBare(std::uint32_t id) : o(ObjFactoryCreate(ObjManager::Heap(), id))
    {
        if (o != nullptr)
            o->objId = id;
    }
    // The holder owns its object. Locals die in reverse order, so a holder declared after the
    // world destroys its object while the world still stands; keep that order when adding one.
    ~cBare()
    {
        if (o != nullptr)
            o->Destroy(true);
    }
    cObj* o;
};

// A new world with one boss and both of its heads for each test. The pointers a test takes from it
// are good for that test only.
class Em0100Made : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes gtest skip the test body. That is why the tests can use
    // boss, Head(0) and Head(1) without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->Head(0), nullptr);
        ASSERT_NE(boss->Head(1), nullptr);
    }
    // Writes the broken word directly on both heads, so a table case leaves nothing over for the
    // next one. em0102::Break does more: it also changes the mesh group and puts the head's motion
    // back to 0. Both heads must still be attached here, since neither pointer is checked.
    void BreakHeads(bool a, bool b)
    {
        boss->Head(0)->broken = a ? 1 : 0;
        boss->Head(1)->broken = b ? 1 : 0;
    }
    cEm0100World world;
    em0100* boss = nullptr;
};

TEST(Em0100Frame, NoModelNoBossAndAHeadOfAnotherIdIsNone)
{
    enemytest::cSoldierWorld bare;
    ASSERT_TRUE(bare.ready);
    EXPECT_EQ(bare.Make(em0100::kId, ObjSpawnInfo{}, false), nullptr);
    EXPECT_EQ(bare.Make(em0102::kIdA, ObjSpawnInfo{}, false), nullptr);
    // Each row is an id and the side expected for it: 1 for head A, 2 for head B, and 0 for an id
    // that is no head. The neighbour 0x20104 and plain 0 show that an unknown id doesn't fall to
    // one of the sides.
    const std::uint32_t ids[][2] = {{0x20102, 1}, {0xb0701, 1}, {0x20103, 2}, {0xb0702, 2}, {0x20104, 0}, {0, 0}};
    for (const auto& c : ids)
        EXPECT_EQ(em0102::SideOf(c[0]), static_cast<int>(c[1])) << std::hex << c[0];
}

TEST_F(Em0100Made, InitStartsTheRaisedIdleOnItsFirstChannelOnce)
{
    EXPECT_EQ(boss->hp, em0100::kStartHp);
    EXPECT_EQ(boss->action, em0100::kActRaisedIdle);
    EXPECT_FLOAT_EQ(boss->Scale().y, 2.0f);
    // The channel has to be read between the two Updates. The first one runs on channel 1 and
    // marks firstUpdateDone, the second moves the handle to channel 2. The cooldown is read at the
    // same point, where it is still exactly 3600.
    boss->Update();
    ASSERT_NE(boss->timeScaleHandle.GetNode(), nullptr);
    EXPECT_EQ(boss->timeScaleHandle.GetNode()->channel, 1) << "the first Update";
    EXPECT_EQ(boss->firstUpdateDone, 1);
    EXPECT_FLOAT_EQ(boss->strongCooldown, 3600.0f);
    EXPECT_EQ(boss->strongArmed, 0);
    boss->Update();
    EXPECT_EQ(boss->timeScaleHandle.GetNode()->channel, 2) << "later ones";
}

// Each head loads its two cloths (the second with its capsule) and steps
// both in the cloth phase; bone 4 is its centre.
TEST_F(Em0100Made, EachHeadLoadsAndStepsItsTwoCloths)
{
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        em0102* head = boss->Head(side);
        EXPECT_EQ(head->GetCenterBoneId(), 4);
        // One UpdateCloth call is expected to step both cloths, but ClothTipMoves watches a single
        // one. The frame is therefore run once for each index, and a head that stepped only its
        // first cloth would fail at index 1.
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(head->cloth(i)->GetPointCount(), 2) << i;
            EXPECT_TRUE(ClothTipMoves(*head->cloth(i), [head] { head->UpdateCloth(); })) << i;
        }
    }
}

// Init's set-up of the body: the three cloths of its pack (the first steps
// in Update, back on its bones while a reset is asked; the other two in the
// cloth phase), bone 0 as its centre and the meshes' two distances scaled by
// the doubled body.
TEST_F(Em0100Made, InitLoadsTheThreeClothsAndTheBodysMeshDistances)
{
    EXPECT_EQ(boss->GetCenterBoneId(), 0);
    // Without at least one mesh the loop below would check nothing and still pass.
    ASSERT_GT(boss->GetMeshCount(), 0);
    for (int m = 0; m < boss->GetMeshCount(); ++m) {
        SCOPED_TRACE(m);
        EXPECT_FLOAT_EQ(boss->GetMesh(m)->GetLodDistance(0), 1000.0f);
        EXPECT_FLOAT_EQ(boss->GetMesh(m)->GetLodDistance(1), 2000.0f);
    }
    for (int i = 0; i < em0100::kCloths; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boss->cloth(i)->GetPointCount(), 2);
        EXPECT_EQ(boss->cloth(i)->GetPointModel(), boss);
    }
    // Each cloth has two points, checked just above, so index 1 is the free end.
    const auto tip = [this](int i) { return boss->cloth(i)->GetPoints()[1].position; };
    const auto moves = [this](int i, const auto& frame) { return ClothTipMoves(*boss->cloth(i), frame); };
    const auto update = [this] { boss->Update(); };
    const auto clothPhase = [this] { boss->UpdateCloth(); };
    // Every cloth is tried in the phase that should move it, and cloths 0 and 1 also in the one
    // that should not. Moving a cloth to the other phase, or stepping it in both, turns one of
    // these checks round.
    EXPECT_TRUE(moves(0, update));
    EXPECT_FALSE(moves(1, update)) << "not in Update";
    EXPECT_TRUE(moves(1, clothPhase));
    EXPECT_TRUE(moves(2, clothPhase));
    EXPECT_FALSE(moves(0, clothPhase)) << "only in Update";
    // The reset is a one-time request: Update takes it and writes 0 back. In that same frame the
    // tip must lie at the height of bone 51 (_42 is the y of the bone's world position), within
    // 0.05.
    boss->clothReset = 1;
    boss->Update();
    EXPECT_EQ(boss->clothReset, 0);
    const cModelNode* bone = boss->GetBone(51);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(tip(0).y, bone->world._42, 0.05f);
}

// The raise request: hp 120000 or less with both heads, 60000 or less with
// one broken, never with both broken or a head missing.
TEST_F(Em0100Made, RaiseRequestByHitPointsAndHeads)
{
    struct cCase {
        std::int32_t hp;
        bool brokenA, brokenB;
        int request;
    };
    // The limits are tried on both sides. With both heads whole, 120000 asks and 120001 doesn't;
    // with one broken, 60000 asks and 60001 doesn't. 100000 with one broken shows that the higher
    // limit no longer counts then, and 1000 with both broken that no hit points are low enough.
    const cCase cases[] = {
        {120000, false, false, 1}, {120001, false, false, 0}, {60000, true, false, 1}, {60000, false, true, 1},
        {60001, false, true, 0},   {100000, true, false, 0},  {1000, true, true, 0},   {15000, true, true, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.hp);
        BreakHeads(c.brokenA, c.brokenB);
        boss->hp = c.hp;
        // BeginFrame works the request out from the hit points and the broken words and stores it
        // as a float, so both have to be set before this call.
        boss->BeginFrame();
        EXPECT_FLOAT_EQ(boss->raiseRequest, static_cast<float>(c.request));
    }
    // The heads are made whole before part B is cleared, because BreakHeads goes through Head(1).
    // With 1000 hit points and no head broken the request would be 1, so the 0 below can come only
    // from the missing head. RaiseRequestNow gives the answer at once, without a BeginFrame.
    BreakHeads(false, false);
    boss->parts[em0100::kPartHeadB].Clear();
    boss->hp = 1000;
    EXPECT_EQ(boss->RaiseRequestNow(), 0) << "a head missing";
}

// One hit through OnHit: the floors of the heads and the final phase, the
// totals that take the hp lost, and the stagger only outside the request.
TEST_F(Em0100Made, HitPointFloorsAndTheStagger)
{
    struct cCase {
        const char* what;
        std::int32_t hp;
        bool brokenA, brokenB, final;
        std::int32_t damage, hpAfter, total;
        std::int32_t action;
        int finished;
    };
    // Row one: 140000 - 15000 = 125000, no request stands, so action 59 starts. Row two: 115000 is
    // under 120000, so the request stands and holds the stagger back; 100000 would remain, but the
    // floor gives 110000. Row three: 37000 is lifted to 50000. Row four: with both broken there is
    // no request, 5000 is lifted to 15000 and the stagger comes.
    const cCase cases[] = {
        {"both whole, staggers", 140000, false, false, false, 15000, 125000, 15000, 59, 0},
        {"the 110000 floor", 115000, false, false, false, 15000, 110000, 15000, 21, 0},
        {"one broken", 52000, true, false, false, 15000, 50000, 15000, 21, 0},
        {"both broken, staggers", 20000, true, true, false, 15000, 15000, 15000, 59, 0},
        {"final phase", 100, true, true, true, 15000, 1, 100, 21, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new boss for each row: the totals add up from hit to hit, so a shared one would carry
        // the damage of the rows before.
        em0100* e = world.Boss();
        ASSERT_NE(e, nullptr);
        e->Head(0)->broken = c.brokenA ? 1 : 0;
        e->Head(1)->broken = c.brokenB ? 1 : 0;
        e->finalPhase = c.final ? 1 : 0;
        e->hp = c.hp;
        e->timeScale = 1.0f;
        // The hit reads the request that BeginFrame stored, so the hit points and broken words of
        // the row must be in place first. In row one the stored request comes from 140000, not
        // from the 125000 left after the hit.
        e->BeginFrame();
        e->OnHit(cEm0100World::Hit(11, c.damage));
        EXPECT_EQ(e->hp, c.hpAfter);
        // The total in the table is the blow before a floor cuts it. Row two counts 15000 although
        // only 5000 hit points go, while the final phase row counts 100 of 15000, as there were no
        // more to take. Of the five rows only that 100 stays in partReactDamage; each 15000 is
        // past 250 and leaves 0.
        EXPECT_EQ(e->partReactDamage, c.total > 250 ? 0 : c.total) << "past 250 it starts again";
        // The stagger uses up its total. In rows two and three nothing starts, so the 15000 stays
        // gathered.
        EXPECT_EQ(e->staggerDamage, c.action == 59 ? 0 : c.total);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->finished, c.finished);
        EXPECT_EQ(e->IsFinished(), c.finished);
    }
}

TEST_F(Em0100Made, SmallHitsAddUpToAStaggerThatArmourHoldsBack)
{
    boss->timeScale = 1.0f;
    // Three hits of 3000 make 9000, which is still short of a stagger, so the raised idle goes on
    // and the total is kept. The fourth, with armourHold above 0, brings the sum to 12000 and must
    // not start one either.
    for (int i = 0; i < 3; ++i)
        boss->OnHit(cEm0100World::Hit(11, 3000));
    EXPECT_EQ(boss->action, em0100::kActRaisedIdle);
    EXPECT_EQ(boss->staggerDamage, 9000);
    EXPECT_FLOAT_EQ(boss->shakeTimer, 10.0f);
    boss->armourHold = 30.0f;
    boss->OnHit(cEm0100World::Hit(11, 3000));
    EXPECT_EQ(boss->action, em0100::kActRaisedIdle) << "held back by the armour";
    boss->armourHold = 0.0f;
    // The ground flag chooses the kind of stagger: with 0 it is kActAirStagger with a stun of 360,
    // where the floors test gets action 59. A hit of 100 is enough here, and the total begins
    // again at 0.
    boss->groundFlag = 0;
    boss->OnHit(cEm0100World::Hit(11, 100));
    EXPECT_EQ(boss->action, em0100::kActAirStagger) << "off the ground";
    EXPECT_FLOAT_EQ(boss->stunTimer, 360.0f);
    EXPECT_EQ(boss->staggerDamage, 0);
}

// The intake: a head's weak volume takes hit points, none in hit stop; a
// limb deflects; while held nothing is taken and the body is pushed down.
TEST_F(Em0100Made, IntakeThroughTheHeadsNotInHitStopNorWhileHeld)
{
    world.player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(world.player, nullptr);
    em0102* a = boss->Head(0);
    a->Update();
    // The same strike (volume 1 of head A, kind 11, 500) is made three times, and only the gate
    // changes: hit stop, held, then neither. Each gate is cleared before the next is set, so a
    // strike that takes nothing has one cause.
    boss->noDamageTimer = 2.0f;
    world.Strike(*boss, a->damageVolume(1), 11, 500);
    EXPECT_EQ(boss->hp, em0100::kStartHp) << "in hit stop";
    boss->noDamageTimer = 0.0f;
    boss->pairHeld = 1;
    world.Strike(*boss, a->damageVolume(1), 11, 500);
    EXPECT_EQ(boss->hp, em0100::kStartHp) << "held";
    // The held branch does more than refuse the damage: it also sets the downward push, here
    // exactly -0.3.
    EXPECT_FLOAT_EQ(boss->pushVelocity.y, -0.3f);
    boss->pairHeld = 0;
    world.Strike(*boss, a->damageVolume(1), 11, 500);
    EXPECT_LT(boss->hp, em0100::kStartHp) << "a weak hit on head A";

    // The hit points are taken after the weak hit, which has already lowered them; kStartHp would
    // be the wrong value to compare with.
    const std::int32_t before = boss->hp;
    // The hit just taken may have started a hit stop. With the timer cleared, unchanged hit points
    // must come from the limb's deflection and not from that gate.
    boss->noDamageTimer = 0.0f;
    boss->UpdateMatrices();
    world.Strike(*boss, boss->damageVolume(3), 20, 500);
    EXPECT_EQ(boss->hp, before) << "a limb deflects";
    EXPECT_FLOAT_EQ(boss->sparkInterval, 60.0f);
}

TEST_F(Em0100Made, ArmourSparksAtMostOncePerSixtyFrames)
{
    boss->timeScale = 1.0f;
    // Kind 3 leaves the interval at 0, so it uses up no spark: the kind 20 hit right after it can
    // still start the 60 frames.
    boss->OnArmourHit(cEm0100World::Hit(3, 100));
    EXPECT_FLOAT_EQ(boss->sparkInterval, 0.0f) << "a light hit deflects, no spark";
    boss->OnArmourHit(cEm0100World::Hit(20, 100));
    EXPECT_FLOAT_EQ(boss->sparkInterval, 60.0f);
    // Thirty frames at a time scale of 1 take the interval from 60 to 30. The next hit must leave
    // it at 30; a restart would show 60. After thirty more it has run out and a hit sets 60 again.
    for (int i = 0; i < 30; ++i)
        boss->BeginFrame();
    boss->OnArmourHit(cEm0100World::Hit(20, 100));
    EXPECT_FLOAT_EQ(boss->sparkInterval, 30.0f) << "no second spark within 60 frames";
    for (int i = 0; i < 30; ++i)
        boss->BeginFrame();
    boss->OnArmourHit(cEm0100World::Hit(20, 100));
    EXPECT_FLOAT_EQ(boss->sparkInterval, 60.0f);
    // All four hits went to the armour, so not one of them may have cost hit points.
    EXPECT_EQ(boss->hp, em0100::kStartHp);
    // The second list takes numbers right beside the first: 10 after 9, 224 after 223, 270 between
    // 269 and 271, 286 after 285, 293 after 292 and 327 after 326. Widening a range by one
    // therefore fails here.
    const int keepPace[] = {8, 9, 222, 223, 256, 269, 271, 285, 289, 292, 324, 326};
    for (int k : keepPace)
        EXPECT_TRUE(em0100::ArmourKeepsPace(k)) << k;
    for (int k : {0, 10, 224, 270, 286, 293, 327})
        EXPECT_FALSE(em0100::ArmourKeepsPace(k)) << k;
}

TEST(Em0100Hits, HitSoundByKind)
{
    struct cCase {
        int kind;
        bool slow;
        int entry;
    };
    // Kinds listed twice show what the slow flag changes: 11 goes from 16 to 20, 10 from 17 to 20
    // and 47 from 23 to 25, while 113 stays at 24. Kind 277 is the one row that gives -1 instead
    // of an entry.
    const cCase cases[] = {
        {0, false, 21},   {4, false, 21},   {3, false, 26},   {7, false, 22},    {11, false, 16},  {11, true, 20},
        {261, false, 16}, {13, true, 20},   {219, false, 18}, {18, true, 20},    {264, false, 16}, {20, false, 19},
        {33, true, 20},   {47, false, 23},  {47, true, 25},   {268, true, 25},   {113, false, 24}, {113, true, 24},
        {130, false, 102}, {160, true, 102}, {277, false, -1}, {280, false, 27}, {10, false, 17},  {10, true, 20},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(em0100::HitSoundEntry(c.kind, c.slow), c.entry) << c.kind << (c.slow ? " slow" : "");
}

// The rows still to come (20-61) share the default body, which goes to
// the ground idle; the ground idle loops its motion.
TEST_F(Em0100Made, NoRowHasTheDefaultBodyAndANumberOutsideRunsTheGroundIdle)
{
    // Every number below kActionCount must have a body of its own. 62 isn't counted as a default
    // row either; what happens to numbers outside the table is checked through RunAction below.
    for (int n = 0; n < em0100::kActionCount; ++n)
        EXPECT_FALSE(em0100::IsDefaultRow(n)) << n;
    EXPECT_FALSE(em0100::IsDefaultRow(62));
    // Just past the last row, far past it, and negative. SetAction is given the number as it is,
    // and after RunAction the boss must stand in the ground idle instead of reading outside the
    // table.
    for (std::int32_t start : {62, 99, -1}) {
        SCOPED_TRACE(start);
        boss->SetAction(cObj::kModeNormal, start, 0, 0);
        boss->RunAction();
        EXPECT_EQ(boss->action, em0100::kActGroundIdle);
    }
    boss->timeScale = 1.0f;
    // Ninety frames in the ground idle must not lead to another action.
    for (int i = 0; i < 90; ++i)
        cEm0100World::Step(*boss);
    EXPECT_EQ(boss->action, em0100::kActGroundIdle) << "the idle loops";
}

TEST_F(Em0100Made, EnterFinalPhaseOnceWithAnAnchor)
{
    // A null anchor leaves the phase unentered, so the call with a real anchor below still counts
    // as the first.
    boss->EnterFinalPhase(nullptr, 1);
    EXPECT_EQ(boss->finalPhase, 0) << "no anchor";
    cGameObj* anchor = world.Player(D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(anchor, nullptr);
    // The anchor is made with the player helper only to have an object with a place. Clearing
    // gPlayer keeps it from also being taken for the player when the phase begins.
    gPlayer = nullptr;
    boss->hp = 70000;
    boss->EnterFinalPhase(anchor, 0);
    EXPECT_EQ(boss->finalPhase, 1);
    EXPECT_EQ(boss->hp, 70000) << "keep-hp 0 leaves hp";
    EXPECT_EQ(boss->action, em0100::kActFinalIdle);
    EXPECT_FLOAT_EQ(boss->finalTimer, 1200.0f);
    // Neither head was broken before the call: entering the phase breaks both.
    EXPECT_EQ(boss->BrokenHeads(), 2);
    EXPECT_EQ(boss->roomMessage, 4);
    // The anchor stands unturned at (10, 0, 0), so the boss's place shows the offset from it
    // directly: 0 in x, -34.8395 in y and 100 in z.
    EXPECT_NEAR(boss->Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(boss->Position().y, -34.8395f, 1e-3f);
    EXPECT_NEAR(boss->Position().z, 100.0f, 1e-3f);
    // Action 0 is set so that a second entry would show: it would bring back kActFinalIdle and,
    // with the second argument 1, write 50000 over the 70000.
    boss->SetAction(cObj::kModeNormal, 0, 0, 0);
    boss->EnterFinalPhase(anchor, 1);
    EXPECT_EQ(boss->hp, 70000) << "the second time nothing";
    EXPECT_EQ(boss->action, 0);

    // The first boss is already in its final phase and would ignore the call, so the other value
    // of the second argument needs a new one. Its 20000 is raised to 50000, which shows a fixed
    // value and not an upper limit.
    em0100* low = world.Boss();
    ASSERT_NE(low, nullptr);
    low->hp = 20000;
    low->EnterFinalPhase(anchor, 1);
    EXPECT_EQ(low->hp, em0100::kRestartHp) << "keep-hp 1 sets 50000 even below";
}

// The anchor's hold and the player's place are queued: the platform holds
// at its own Update, the player stands idle at anchor-space (0, 18, 78)
// facing back; the boss's up axis lies along the anchor's -z.
TEST_F(Em0100Made, TheFinalPhaseHoldsItsAnchorAndPutsThePlayerOnItThroughTheirQueues)
{
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(0.0f, 150.0f, 150.0f, 1.0f);
    cBare made(gm0136::kId);
    gm0136* anchor = AsGm0136(made.o);
    ASSERT_NE(anchor, nullptr);
    // The bare anchor had no Init, so its angle and its rotation matrix are set by hand and must
    // agree: both are a turn of 0.5 about y.
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 0.5f);
    anchor->Position() = spawn.position;
    anchor->Angles().y = 0.5f;
    anchor->SetRotationMatrix(turn);
    boss->EnterFinalPhase(anchor, 0);
    // EnterFinalPhase only queues the hold. The anchor takes it in its own Update, so the boss's
    // frame never writes into another object.
    EXPECT_EQ(anchor->holding, 0) << "not from the boss's frame";
    anchor->Update();
    EXPECT_EQ(anchor->holding, 1);

    D3DXVECTOR4 at;
    // With w 0 the transform turns the offset without moving it, and the anchor's place is added
    // afterwards. For 0.5 the offset becomes about (37.4, 18, 68.5), so the player should stand
    // near (37.4, 168, 218.5).
    const D3DXVECTOR4 local(0.0f, 18.0f, 78.0f, 0.0f);
    D3DXVec4Transform(&at, &local, &turn);
    std::vector<std::pair<std::int32_t, std::int32_t>> got;
    // Draining the queue here shows the commands themselves, without running a player frame. The
    // callback captures nothing and gets the vector through the context pointer.
    ObjCommandQueue::Drain(
        *player,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* ctx) {
            static_cast<std::vector<std::pair<std::int32_t, std::int32_t>>*>(ctx)->push_back({c.command, c.value});
        },
        &got);
    // The entries below are read by index, so the count is a fatal check. The order is tested as
    // well: the three coordinates come first, then the warp to idle with the heading. Each float
    // travels as the bits of a 32-bit integer and is read back with CommandFloat.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].first, kPlayerPlaceX);
    EXPECT_NEAR(CommandFloat(got[0].second), at.x, 1e-3f);
    EXPECT_EQ(got[1].first, kPlayerPlaceY);
    EXPECT_NEAR(CommandFloat(got[1].second), 150.0f + at.y, 1e-3f);
    EXPECT_EQ(got[2].first, kPlayerPlaceZ);
    EXPECT_NEAR(CommandFloat(got[2].second), 150.0f + at.z, 1e-3f);
    EXPECT_EQ(got[3].first, kPlayerWarpToIdle);
    EXPECT_NEAR(CommandFloat(got[3].second), WrapAngle(0.5f + 3.1415927f), 1e-4f);

    // With D3DX row vectors the second row of the matrix is the up axis and the third the z axis.
    // For a turn of 0.5 the boss's up axis is therefore about (-0.48, 0, -0.88): it lies flat.
    const D3DXMATRIX& r = boss->RotationMatrix();
    EXPECT_NEAR(r._21, -turn._31, 1e-3f);
    EXPECT_NEAR(r._22, -turn._32, 1e-3f);
    EXPECT_NEAR(r._23, -turn._33, 1e-3f);

    // The final blow's step order reaches the platform at its Update.
    anchor->ApplyCommand(gm0136::kCommandStep, 2);
    EXPECT_EQ(anchor->step, 2);
    player->Retire();
}

// gm0110-gm0114: the boss's seize and throw reach the platform's caught and
// thrown states at its Update; a struck platform is not struck again.
TEST(Em0100Platforms, SeizeThrowAndStrikeSetThePlatformsStates)
{
    cEm0100World world;
    ASSERT_TRUE(world.packReady);
    cBare made(0x50111);
    gm0110* p = AsLiftable(made.o);
    ASSERT_NE(p, nullptr);
    // A push changes nothing on the platform; the action is still 0 until its Update takes the
    // command. The value is the number of the bone that catches it.
    ObjCommandQueue::Push(p, em0100::kCommandPlatformSeize, 90);
    EXPECT_EQ(p->action, 0);
    p->Update();
    EXPECT_EQ(p->action, gm0110::kCaught);
    EXPECT_EQ(p->caughtBone, 90);
    // The heading is sent as the bits of the float, since a command holds a 32-bit integer. A
    // plain cast would cut -1.25 to -1.
    ObjCommandQueue::Push(p, em0100::kCommandPlatformThrow, std::bit_cast<std::int32_t>(-1.25f));
    p->Update();
    EXPECT_EQ(p->action, gm0110::kThrown);
    EXPECT_FLOAT_EQ(p->throwHeading, -1.25f);
    p->Strike();
    EXPECT_EQ(p->action, gm0110::kStruck);
    EXPECT_EQ(p->parameter, 1);
    // Step 3 is a mark: if the second Strike started the struck state anew, the step would not
    // stay as set.
    p->step = 3;
    p->Strike();
    EXPECT_EQ(p->step, 3) << "already struck";
}

// A seize with its holder carries the platform on the holder's bone at the
// platform's own Updates (it writes only itself); the throw lets it go; a
// holder gone breaks it; a seize without a holder stays where it is.
TEST(Em0100Platforms, TheSeizedPlatformFollowsItsHoldersBone)
{
    cEm0100World world;
    ASSERT_TRUE(world.packReady);
    em0100* boss = world.Boss(D3DXVECTOR4(10.0f, 0.0f, -4.0f, 1.0f), false);
    ASSERT_NE(boss, nullptr);
    // The holder is named by its serial in the command, not by a pointer, so the boss needs one
    // that the lookup below can compare.
    boss->serial = 0x4d2;
    // findHolder takes a plain function, so the lambda can't capture the boss and has to reach it
    // through a static.
    static em0100* holderOf = nullptr;
    holderOf = boss;
    // The lookup is shared by all platforms, so the usual one is kept here and put back at the
    // end.
    const auto find = gm0110::findHolder;
    gm0110::findHolder = [](std::uint32_t serial) -> cObj* {
        return holderOf != nullptr && serial == holderOf->serial ? holderOf : nullptr;
    };
    constexpr int kBone = 42;
    const cModelNode* bone = boss->GetBone(kBone);
    ASSERT_NE(bone, nullptr);
    // The bone pointer is read at each call, so the comparison always uses the place the bone has
    // now; _41 to _43 hold its world position.
    const auto onBone = [&](gm0110& p) {
        return std::fabs(p.Position().x - bone->world._41) < 1e-4f &&
               std::fabs(p.Position().y - bone->world._42) < 1e-4f &&
               std::fabs(p.Position().z - bone->world._43) < 1e-4f;
    };
    cBare made(0x50111);
    gm0110* p = AsLiftable(made.o);
    ASSERT_NE(p, nullptr);
    // The holder goes into the queue before the seize, and both are taken in one Update: the
    // platform must already know whom to follow when it is caught. The last part of the test shows
    // a seize alone, which catches but doesn't carry.
    ObjCommandQueue::Push(p, em0100::kCommandPlatformHolder, static_cast<std::int32_t>(boss->serial));
    ObjCommandQueue::Push(p, em0100::kCommandPlatformSeize, kBone);
    p->Update();
    EXPECT_EQ(p->action, gm0110::kCaught);
    EXPECT_EQ(p->carried, 1);
    EXPECT_TRUE(onBone(*p)) << "on the bone at the same Update";
    // The boss moves and its bones are worked out again, but the platform has had no Update. It
    // must still be at the old place, which shows that it reads the bone and is not written by the
    // boss.
    boss->Position() = D3DXVECTOR4(-20.0f, 5.0f, 30.0f, 1.0f);
    boss->UpdateMatrices();
    EXPECT_FALSE(onBone(*p)) << "the boss's write moves nothing of the platform";
    p->Update();
    EXPECT_TRUE(onBone(*p)) << "followed at its own Update";
    ObjCommandQueue::Push(p, em0100::kCommandPlatformThrow, std::bit_cast<std::int32_t>(0.5f));
    p->Update();
    EXPECT_EQ(p->action, gm0110::kThrown);
    EXPECT_EQ(p->carried, 0) << "let go";
    EXPECT_EQ(p->holder.Parent(), nullptr);

    // Held again, then the holder retires: it breaks.
    cBare again(0x50112);
    // The first platform has been thrown and has dropped its holder, so the case of a lost holder
    // needs a second one that is still carried. It ends in the same struck state that Strike
    // gives.
    gm0110* q = AsLiftable(again.o);
    ASSERT_NE(q, nullptr);
    ObjCommandQueue::Push(q, em0100::kCommandPlatformHolder, static_cast<std::int32_t>(boss->serial));
    ObjCommandQueue::Push(q, em0100::kCommandPlatformSeize, kBone);
    q->Update();
    ASSERT_EQ(q->carried, 1);
    boss->Retire();
    q->Update();
    EXPECT_EQ(q->action, gm0110::kStruck);
    EXPECT_EQ(q->carried, 0);

    // No holder given: caught where it is.
    cBare alone(0x50110);
    gm0110* r = AsLiftable(alone.o);
    ASSERT_NE(r, nullptr);
    // A place away from the origin, so that a jump to the bone or to zero would show in x.
    r->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    ObjCommandQueue::Push(r, em0100::kCommandPlatformSeize, kBone);
    r->Update();
    EXPECT_EQ(r->action, gm0110::kCaught);
    EXPECT_EQ(r->carried, 0);
    EXPECT_FLOAT_EQ(r->Position().x, 1.0f);
    // The hook is global: left in place, it would answer later tests with this boss. The static is
    // cleared too, so that it keeps no pointer to a boss that is gone.
    gm0110::findHolder = find;
    holderOf = nullptr;
}

// The debris dropped (its action 2) falls straight down onto the floor under
// it and stays there until it retires; the catalogue's other ids on its
// class fall the same way.
TEST(Em0100Platforms, TheDebrisFallsOntoTheFloorAndStays)
{
    cEm0100World world;
    ASSERT_TRUE(world.packReady);
    cBare made(gm0135::kIdB), other(0x5055a);
    gm0135* d = AsDebris(made.o);
    auto* o = dynamic_cast<gm0135*>(other.o);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(o, nullptr);
    // Both objects are of the same class, yet AsDebris refuses the second because its id isn't one
    // of the three it knows. AsDebrisPiece takes it, and so does the dynamic_cast.
    EXPECT_EQ(AsDebris(o), nullptr);
    EXPECT_EQ(AsDebrisPiece(o), o);
    for (gm0135* g : {d, o}) {
        g->Position() = D3DXVECTOR4(-20.0f, 30.0f, -20.0f, 1.0f);
        g->timeScale = 1.0f;
        g->SetAction(cObj::kModeNormal, gm0135::kActionDrop, 0, 0);
    }
    D3DXVECTOR4 floor;
    // The expected height comes from the collision world, by a segment straight down from y 30 to
    // y -30 at the same x and z, and is not written as a number. A changed test floor then doesn't
    // break the test.
    ASSERT_NE(ColQueryThreadSegmentPos(&floor, D3DXVECTOR4(-20.0f, 30.0f, -20.0f, 1.0f),
                                       D3DXVECTOR4(-20.0f, -30.0f, -20.0f, 1.0f), 0, 0, nullptr),
              0);
    int frames = 0;
    // The limit of 200 frames ends the loop if a piece never lands; the landed checks after it
    // then fail instead of the test hanging.
    while ((d->landed == 0 || o->landed == 0) && frames < 200) {
        d->Update();
        o->Update();
        ++frames;
    }
    EXPECT_EQ(d->landed, 1);
    EXPECT_EQ(o->landed, 1);
    EXPECT_GT(frames, 10) << "it falls, not jumps";
    EXPECT_NEAR(d->Position().y, floor.y, 1e-4f);
    for (int f = 0; f < 20; ++f)
        d->Update();
    EXPECT_NEAR(d->Position().y, floor.y, 1e-4f) << "it stays";
    EXPECT_NEAR(o->Position().y, floor.y, 1e-4f);
    EXPECT_FLOAT_EQ(d->Position().x, -20.0f) << "straight down";
    // From (-20, -20) the origin lies 20 away in x and 20 in z, so the heading is atan2(20, 20),
    // about 0.785.
    d->AimAt(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(d->Angles().y, std::atan2(20.0f, 20.0f), 1e-5f);
}

// The fixture's debris packs give each debris its collision surface: made
// from its pack, a debris piece carries the mesh the player stands on.
TEST(Em0100Platforms, TheFixturesDebrisHasItsStandingSurface)
{
    cEm0100World world;
    ASSERT_TRUE(world.packReady);
    const struct {
        std::uint32_t id;
        const char* tag;
    } kinds[] = {{gm0135::kId, "gm0135"}, {gm0135::kIdB, "gm013c"}, {gm0135::kIdC, "gm013d"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.tag);
        // The pack as the object manager hands it to the piece it makes.
        const fixtures::Bytes pack = demodata::DebrisPack(k.tag);
        // The pack is declared before the holder, so its bytes outlive the piece that was given a
        // pointer to them.
        cBare made(k.id);
        gm0135* d = AsDebris(made.o);
        ASSERT_NE(d, nullptr);
        // The pack and the build context have to be in place before Init, which makes the
        // collision mesh from them.
        d->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        d->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(d->Init(), 1);
        EXPECT_NE(d->collisionMesh, nullptr) << "its standing surface";
        // Gone as the object manager retires it: its mesh goes with it.
        d->Retire();
        // Pruned after the Retire in each round, so the mesh of one kind is not left over when the
        // next is made.
        ColMeshManager::Prune();
    }
    // Without a collision member a piece has none.
    cBare bare(gm0135::kId);
    // This one gets no pack and no Init, and its pointer is null. The mesh found in the loop must
    // therefore come from Init and not from the factory.
    gm0135* none = AsDebris(bare.o);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->collisionMesh, nullptr);
}

// The camera reads the boss's own record: this frame's preset as its stage
// word, the strike-camera word as the wide view; nothing once they are gone.
TEST_F(Em0100Made, TheCameraRecordHoldsThisFramesPresetOnly)
{
    const cObjCameraRecord* r = boss->CameraRecord();
    ASSERT_EQ(r, &boss->cameraRecord);
    struct Case {
        int preset, strike, word;
    };
    // Preset 16 sets word 9, 7 sets word 2 and 6 sets word 3; the strike camera sets word 6 with
    // no preset at all. The last case has both, so word 11 for preset 17 and word 6 stand together
    // and the sum is 2.
    for (const Case c : {Case{16, 0, 9}, Case{7, 0, 2}, Case{6, 0, 3}, Case{0, 1, 6}, Case{17, 1, 11}}) {
        boss->cameraRequest = c.preset;
        boss->strikeCamera = c.strike;
        boss->WriteCameraRecord();
        // Summing the whole array also finds words left over from the case before, which a look at
        // the expected word alone would miss.
        int set = 0;
        for (int w : r->bossStage)
            set += w;
        EXPECT_EQ(set, c.preset != 0 && c.strike != 0 ? 2 : 1) << c.preset;
        EXPECT_EQ(r->bossStage[c.word], 1) << c.preset;
    }
    // From here real frames fill the record. The action has to ask for its preset again in every
    // frame: one Update of the ground idle, which asks for none, leaves every word at 0.
    boss->StartAction(em0100::kActFinalPause);
    boss->Update();
    EXPECT_EQ(r->bossStage[cObjCameraRecord::BossStageOf(16)], 1) << "the pause asks for preset 16";
    boss->StartAction(em0100::kActGroundIdle);
    boss->Update();
    for (int w : r->bossStage)
        EXPECT_EQ(w, 0);
}

TEST_F(Em0100Made, ResetToRaisedIdleOnlyClearsStandByInAPerchOrTheFinalPhase)
{
    boss->SetAction(cObj::kModeNormal, 30, 2, 0);
    boss->standBy = 1;
    // Either guard is enough to keep action 30, so they are tried one at a time, with standBy set
    // again before each call because the one before cleared it.
    boss->noReset = 1;
    boss->ResetToRaisedIdle();
    EXPECT_EQ(boss->standBy, 0);
    EXPECT_EQ(boss->action, 30) << "a perch action";
    boss->noReset = 0;
    boss->finalPhase = 1;
    boss->standBy = 1;
    boss->ResetToRaisedIdle();
    EXPECT_EQ(boss->standBy, 0);
    EXPECT_EQ(boss->action, 30) << "the final phase";
    boss->finalPhase = 0;
    // Motion 5 makes the change visible: PlayMotion refuses 0 when the head is already in motion
    // 0. The boss only asks for the idles, and the heads start them in their own Updates, so those
    // must run before the check.
    boss->Head(0)->motionNumber = 5;
    boss->Head(1)->motionNumber = 5;
    boss->ResetToRaisedIdle();
    EXPECT_EQ(boss->action, em0100::kActRaisedIdle);
    for (int i = 0; i < 2; ++i)
        boss->Head(i)->Update();
    EXPECT_EQ(boss->Head(0)->played.n, 0) << "head A's idle";
    EXPECT_EQ(boss->Head(1)->played.n, 1) << "head B's idle";
}

TEST_F(Em0100Made, RoomOperationsForwardToTheBoss)
{
    // The retry leaves the heads uneven, with B broken and A whole, so a reset that treated both
    // alike would fail here.
    em0100::ResetForRetry(boss);
    EXPECT_EQ(boss->hp, em0100::kRetryHp);
    EXPECT_NE(boss->Head(1)->broken, 0);
    EXPECT_EQ(boss->Head(0)->broken, 0);
    em0100::OnEventEnd(boss);
    EXPECT_EQ(boss->hp, 0);
}

TEST(Em0100Move, SpacingZonesAndTowerSides)
{
    // The first column is a whole number kept as a float, hence the cast. 3 and 7 both give 225:
    // from 3 on the value is tested to stay the same.
    const float spacing[][2] = {{0, 1.44f}, {1, 64.0f}, {2, 144.0f}, {3, 225.0f}, {7, 225.0f}};
    for (const auto& c : spacing)
        EXPECT_FLOAT_EQ(em0100::SpacingFor(static_cast<int>(c[0])), c[1]);
    struct cZone {
        float x, z;
        int zone;
    };
    // (-11, 20) and (-12, 20) lie on two sides of the edge between zones 1 and 5. Zones 1 and 2
    // mirror each other through the origin: (-11, 20) gives 1 and (11, -20) gives 2.
    const cZone zones[] = {{-11.0f, 20.0f, 1}, {100.0f, 85.0f, 1}, {11.0f, -20.0f, 2}, {-100.0f, -85.0f, 2},
                           {-12.0f, 20.0f, 5}, {50.0f, 0.0f, 5},   {50.0f, 90.0f, 3},  {-50.0f, 90.0f, 4},
                           {0.0f, -90.0f, 3}};
    for (const cZone& c : zones)
        EXPECT_EQ(em0100::ArenaZoneOf(c.x, c.z), c.zone) << c.x << "," << c.z;
    // The height is looked at first: up to and including 20 the side is 0, whatever z is. Above
    // that the sign of z decides, and z 0 belongs to side 1.
    EXPECT_EQ(em0100::TowerSideOf(D3DXVECTOR4(0.0f, 20.0f, 5.0f, 1.0f)), 0) << "exactly 20 is low";
    EXPECT_EQ(em0100::TowerSideOf(D3DXVECTOR4(0.0f, 20.5f, 0.0f, 1.0f)), 1);
    EXPECT_EQ(em0100::TowerSideOf(D3DXVECTOR4(0.0f, 20.5f, -0.1f, 1.0f)), 2);
}

TEST_F(Em0100Made, PushOnlyWhileEnabledAndShotsNeedEveryPart)
{
    boss->timeScale = 1.0f;
    boss->pushVelocity = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    const D3DXVECTOR4 at = boss->Position();
    // The velocity is the same in both calls and only the enable word changes. The distance is
    // taken as an absolute value, so the test doesn't fix which way the push goes.
    boss->pushEnable = 0;
    boss->UpdatePushMove();
    EXPECT_FLOAT_EQ(boss->Position().z, at.z);
    boss->pushEnable = 1;
    boss->UpdatePushMove();
    EXPECT_GT(std::fabs(boss->Position().z - at.z), 0.5f);
    // A player is placed first, so that a missing target isn't what makes the shots return 0.
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_EQ(boss->FireHeadShot(kind), 0) << "no em0101: kind " << kind;
}

TEST_F(Em0100Made, SideChangeClearsTheWaypointsAndTheFinalHoldStepsAtMostPointThree)
{
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 30.0f, 10.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    boss->timeScale = 1.0f;
    // The side follows the player, at y 30 and so above the limit of 20, while the waypoints are
    // reached by the boss. From (27, 0, 7) waypoint 0 counts as reached on both sides. The
    // clearing therefore shows only at the third call, with the boss moved off to x 60.
    boss->Position() = D3DXVECTOR4(27.0f, 0.0f, 7.0f, 1.0f);
    boss->FollowRaisedPath();
    EXPECT_EQ(boss->towerSide, 1);
    EXPECT_EQ(boss->waypointReached[0], 1);
    player->Position().z = -10.0f;
    boss->FollowRaisedPath();
    EXPECT_EQ(boss->towerSide, 2);
    EXPECT_EQ(boss->waypointReached[0], 1) << "reached again from where it stands";
    boss->Position() = D3DXVECTOR4(60.0f, 0.0f, 0.0f, 1.0f);
    player->Position().z = 10.0f;
    boss->FollowRaisedPath();
    EXPECT_EQ(boss->waypointReached[0], 0) << "a side change clears them";

    EXPECT_EQ(boss->KeepFinalPosition(78.0f, 0.0f), 0) << "no anchor";
    // A second boss serves as the anchor; the hold needs an object with a place and nothing else
    // of it here.
    em0100* holder = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), false);
    ASSERT_NE(holder, nullptr);
    boss->anchor.Set(holder);
    // The step stays 0.3 at a time scale of 4, so the limit applies after the scale. The start is
    // set again in each round, far enough from the goal that the limit is what stops the move.
    for (float scale : {1.0f, 4.0f}) {
        boss->timeScale = scale;
        boss->Position() = D3DXVECTOR4(200.0f, 80.0f, -150.0f, 1.0f);
        const D3DXVECTOR4 from = boss->Position();
        ASSERT_EQ(boss->KeepFinalPosition(78.0f, 0.0f), 1);
        const float dx = boss->Position().x - from.x, dy = boss->Position().y - from.y,
                    dz = boss->Position().z - from.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 0.3f, 1e-3f) << scale;
    }
}

TEST_F(Em0100Made, TheHeadsBoneOneLandsOnTheBossBonesAfterTheirUpdate)
{
    // PostUpdate copies the heads' bone 1 into the body, so the heads must have had their Updates
    // first; otherwise the body would get the place of an earlier frame.
    for (int i = 0; i < 2; ++i)
        boss->Head(i)->Update();
    boss->PostUpdate();
    for (int i = 0; i < 2; ++i) {
        const cModelNode* from = boss->Head(i)->GetBone(1);
        const cModelNode* to = boss->GetBone(i == 0 ? em0100::kHeadBoneA : em0100::kHeadBoneB);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_FLOAT_EQ(to->world._41, from->world._41) << i;
        EXPECT_FLOAT_EQ(to->world._43, from->world._43) << i;
    }
}

// ---- the heads

TEST(Em0102Head, MotionRowsAndTheirFlagsBySide)
{
    struct cCase {
        int n, set, number, seqSet, k;
        float blend;
        std::uint32_t flagsA, flagsB;
        int layerA, layerB;
    };
    // Rows such as 0, 8 and 29 show bit 0x2 added for side 2 (0x20 becomes 0x22), which mirrors a
    // file of head A. Row 34 has that bit for both sides, and rows such as 92 and 106 have the
    // same flags on both without it.
    const cCase cases[] = {
        {0, 2, 0x000, 0, -1, 0.0f, 0x20, 0x22, 0, 0},       {3, 3, 0x061, 3, 0, 20.0f, 0, 0, 0, 0},
        {5, 3, 0x061, 3, 1, 20.0f, 0, 0, 0, 0},             {8, 2, 0x151, 0, -1, 1.0f, 0x40, 0x42, 0, 0},
        {23, 2, 0x04d, 3, 0, 20.0f, 0, 0, 0, 0},            {29, 2, 0x005, 0, -1, 20.0f, 0x20, 0x22, 0, 0},
        {33, 2, 0x052, 3, 0, 20.0f, 0x20, 0x22, 0, 0},      {34, 3, 0x050, 0, -1, 20.0f, 0x2, 0x2, 0, 0},
        {35, 3, 0x050, 0, -1, 20.0f, 0, 0, 0, 0},           {47, 2, 0x05a, 0, -1, 1.0f, 0x20, 0x22, 0, 0},
        {62, 3, 0x169, 3, 1, 20.0f, 0x20, 0x20, 0, 0},      {72, 3, 0x301, 0, -1, 0.0f, 0x22, 0x22, 0x302, 0},
        {77, 3, 0x30b, 3, 0, 0.0f, 0x22, 0x22, 0, 0},       {85, 2, 0x30b, 0, -1, 0.0f, 0x22, 0x22, 0, 0},
        {92, 2, 0x309, 0, -1, 0.0f, 0x20, 0x20, 0x30a, 0},  {101, 3, 0x30b, 3, 0, 0.0f, 0x20, 0x20, 0, 0},
        {106, 3, 0x103, 0, -1, 0.0f, 0x20, 0x20, 0, 0},     {108, 2, 0x180, 2, 1, 20.0f, 0x20, 0x20, 0x186, 0x183},
        {110, 2, 0x182, 0, -1, 0.0f, 0x20, 0x20, 0x188, 0x185}, {119, 3, 0x18d, 0, -1, 0.0f, 0x20, 0x20, 0x187, 0x184},
        {124, 3, 0x200, 3, 1, 3.0f, 0x20, 0x20, 0, 0},      {125, 3, 0x330, 0, -1, 0.0f, 0x22, 0x22, 0x331, 0},
        {130, 2, 0x333, 0, -1, 0.0f, 0x22, 0x22, 0, 0},     {136, 3, 0x333, 3, 0, 0.0f, 0x20, 0x20, 0, 0},
        {146, 3, 0x074, 0, -1, 0.0f, 0x20, 0x20, 0, 0},     {152, 3, 0x80e, 0, -1, 10.0f, 0x20, 0x20, 0, 0},
        {155, 2, 0x173, 2, 1, 10.0f, 0x20, 0x20, 0, 0},     {160, 3, 0x191, 3, 1, 10.0f, 0x20, 0x20, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.n);
        const em0102::cMotionRow r = em0102::RowOf(c.n);
        EXPECT_EQ(r.set, c.set);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.seqSet, c.seqSet);
        EXPECT_EQ(r.k, c.k);
        // Rows 0 and 1 are the idles. Their blend depends on the motion they follow, so it is
        // tested with PlayMotion and not read from the row.
        if (c.n > 1) {
            EXPECT_FLOAT_EQ(r.blend, c.blend);
        }
        EXPECT_EQ(em0102::FlagsOf(r, 1), c.flagsA);
        EXPECT_EQ(em0102::FlagsOf(r, 2), c.flagsB);
        EXPECT_EQ(r.layerA, c.layerA);
        EXPECT_EQ(r.layerB, c.layerB);
    }
    EXPECT_EQ(em0102::RowOf(161).set, 0) << "above 160 nothing";
}

TEST(Em0102Head, TheMotionAfterAnEndedOne)
{
    struct cCase {
        int side, n;
        bool severed;
        int next;
    };
    // The side chooses the idle to return to: after motion 3 side 1 gets 0 and side 2 gets 1.
    // Motion 77 gives -2 when severed and -1 when not. Most other rows here name a motion to go on
    // with.
    const cCase cases[] = {
        {2, 33, false, 30}, {2, 0, false, 1}, {2, 3, false, 1},  {1, 3, false, 0},   {1, 1, false, 0},
        {1, 32, false, 27}, {1, 6, false, -1}, {2, 146, false, -1}, {1, 77, true, -2}, {1, 77, false, -1},
        {2, 151, true, -2}, {1, 40, false, 0}, {2, 45, false, 1}, {1, 160, false, 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(em0102::NextAfterEnd(c.side, c.n, c.severed), c.next) << c.side << " " << c.n;
}

TEST(Em0102Head, LayerWeightsFromTheBossValue)
{
    struct cCase {
        int n;
        float value, a, b;
        int applies;
    };
    // Motion 110 turns the sign round and gives the first weight: -0.5 becomes 0.5. Motion 107
    // puts 0.25 into the second. Motion 72 keeps 0.3 and 134 keeps -0.2, both in the first. Motion
    // 5 has no layers and returns 0.
    const cCase cases[] = {
        {110, -0.5f, 0.5f, 0.0f, 1}, {110, 0.0f, 0.0f, 0.0f, 1}, {107, 0.25f, 0.0f, 0.25f, 1},
        {72, 0.3f, 0.3f, 0.0f, 1},   {134, -0.2f, -0.2f, 0.0f, 1}, {5, 0.4f, 0.0f, 0.0f, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.n);
        // Neither weight in the table is -9, so an output left unwritten shows. The weights are
        // compared only when the call says that they apply.
        float a = -9.0f, b = -9.0f;
        EXPECT_EQ(em0102::LayerWeights(c.n, c.value, &a, &b), c.applies);
        if (c.applies != 0) {
            EXPECT_FLOAT_EQ(a, c.a);
            EXPECT_FLOAT_EQ(b, c.b);
        }
    }
}

TEST_F(Em0100Made, IdlesBlendByWhereTheyComeFromAndMirrorOnce)
{
    em0102* a = boss->Head(0);
    em0102* b = boss->Head(1);
    // The empty record has motion -1. A refused PlayMotion must leave it so, which tells a refusal
    // from an idle started again.
    a->played = {};
    EXPECT_EQ(a->PlayMotion(0), 0) << "already in motion 0";
    EXPECT_EQ(a->played.n, -1);
    // Writing motionNumber pretends that the head comes from another motion: from 5 the idle
    // blends over 5, from the other idle, 1, it starts with no blend.
    a->motionNumber = 5;
    ASSERT_EQ(a->PlayMotion(0), 1);
    EXPECT_FLOAT_EQ(a->played.blend, 5.0f);
    a->motionNumber = 1;
    ASSERT_EQ(a->PlayMotion(0), 1);
    EXPECT_FLOAT_EQ(a->played.blend, 0.0f);
    EXPECT_EQ(a->played.flags, 0x20u);
    // Row 34 already has the mirror bit and side 2 would add it too. The result must be 0x2, so
    // the two neither cancel out nor add up.
    ASSERT_EQ(b->PlayMotion(34), 1);
    EXPECT_EQ(b->played.flags, 0x2u) << "head B's 34 mirrored once";
    ASSERT_EQ(b->PlayMotion(0), 1);
    EXPECT_EQ(b->played.set, 2);
    EXPECT_EQ(b->played.flags, 0x22u) << "head B mirrors head A's file";
    // Row 20 names em0102_050: head B mirrors it though the pack holds an
    // em0103_050 (rows 34 and 35).
    ASSERT_EQ(b->PlayMotion(20), 1);
    EXPECT_EQ(b->played.set, 2);
    EXPECT_EQ(b->played.number, 0x050);
    EXPECT_EQ(b->played.flags, 0x22u);
    ASSERT_EQ(b->PlayMotion(35), 1);
    EXPECT_EQ(b->played.set, 3);
    EXPECT_EQ(b->played.flags, 0u);
    EXPECT_EQ(a->PlayMotion(161), 0);
    // The confirmed catch lasts through the motions 125 to 136; starting one outside them, such as
    // 2, drops it.
    a->catchConfirmed = 1;
    a->PlayMotion(126);
    EXPECT_EQ(a->catchConfirmed, 1) << "kept in 125-136";
    a->PlayMotion(2);
    EXPECT_EQ(a->catchConfirmed, 0);
}

// Head motion 2 plays em0102_061 with its sequence 0: one window of kind 3
// on bone 7.
TEST_F(Em0100Made, AHeadWindowOfKindThreeIsA401WithoutExtraDoubledInTheTimedState)
{
    em0102* a = boss->Head(0);
    a->timeScale = 1.0f;
    ASSERT_EQ(a->PlayMotion(2), 1);
    // The window belongs to the running sequence and sits on a bone, so the motion is moved on and
    // the matrices worked out before the attacks are built.
    a->motion.Update();
    a->UpdateMatrices();
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        boss->timedStateActive = timed ? 1u : 0u;
        // The second round must again give 1 and not 2: each build begins afresh. Only the power
        // changes, from 100 to 200 in the timed state.
        ASSERT_EQ(a->BuildSeqAttacks(), 1);
        const cAtHit& hit = a->windowAttack(0);
        EXPECT_EQ(hit.attackType, 401);
        EXPECT_FLOAT_EQ(hit.attackValue, 0.0f);
        EXPECT_EQ(hit.targetFilter, 4);
        EXPECT_EQ(hit.power, timed ? 200 : 100);
    }
    a->timeScale = 0.01f;
    EXPECT_EQ(a->BuildSeqAttacks(), 0) << "none at a time scale of 0.01";
    // Head and body have separate tables: kind 3 is 401 on a head but 404 on the body. Numbers
    // without a type of their own, such as 0 and 9 on a head, fall to 331.
    const int kinds[][2] = {{1, 362}, {2, 404}, {3, 401}, {4, 331}, {0, 331}, {9, 331}};
    for (const auto& c : kinds)
        EXPECT_EQ(em0102::WindowType(c[0]), c[1]) << c[0];
    const int body[][2] = {{1, 404}, {2, 400}, {3, 404}, {4, 404}, {5, 403}, {6, 331}, {7, 401}, {8, 404}, {9, 331}};
    for (const auto& c : body)
        EXPECT_EQ(em0100::WindowType(c[0]), c[1]) << c[0];
}

// The head's one-mesh model: events 25, 26 and 87 ask mesh 0 for its
// palettes, argument 1 and other events nothing.
TEST_F(Em0100Made, AHeadBuildsItsEventPalettesAndTakesACounterWhileAlive)
{
    em0102* a = boss->Head(0);
    // Each row is the argument, the event number and the expected result. Events 24 and 88 lie
    // just beside numbers that do ask for palettes.
    const int cases[][3] = {{0, 25, 1}, {0, 26, 1}, {2, 87, 1}, {1, 25, 0}, {0, 24, 0}, {0, 88, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(a->BuildEventPalettes(c[0], c[1]), c[2]) << c[0] << " " << c[1];
        // Ended after every row, so that palettes built for one event can't affect the answer for
        // the next.
        a->OnEventEnd(0);
    }
    EXPECT_EQ(a->AcceptsCounter(), 1);
    a->hp = 0;
    EXPECT_EQ(a->AcceptsCounter(), 0);
}

// A head on no body (a scene's copy) runs on its own handle's scale; one
// on the boss on the boss's.
TEST_F(Em0100Made, AHeadTakesItsHandlesScaleOrItsBodys)
{
    em0102* loose = world.HeadOf(em0102::kPropA);
    ASSERT_NE(loose, nullptr);
    TimeScaleManager::SetChannelScale(2, 0.5f);
    // The channel's new scale reaches the handles in the manager's Update, so it has to run before
    // the head's.
    TimeScaleManager::Update();
    ASSERT_FLOAT_EQ(loose->timeScaleHandle.GetScale(), 0.5f);
    loose->Update();
    EXPECT_FLOAT_EQ(loose->timeScale, 0.5f);
    em0102* a = boss->Head(0);
    // The channel is still at 0.5 while the body is at 0.75, so the value the head ends with shows
    // which of the two it took.
    boss->timeScale = 0.75f;
    a->Update();
    EXPECT_FLOAT_EQ(a->timeScale, 0.75f);
    // The channel scale is shared by the whole program; put back to 1, it can't slow the tests
    // that follow.
    TimeScaleManager::SetChannelScale(2, 1.0f);
    TimeScaleManager::Update();
}

TEST_F(Em0100Made, ABrokenHeadShowsMeshSevenAndIsNoTarget)
{
    em0102* a = boss->Head(0);
    a->SetWoundA();
    EXPECT_EQ(a->MeshGroup(), 1);
    a->SetWoundB();
    EXPECT_EQ(a->MeshGroup(), 3);
    // A motion other than 0, so that Break's return to 0 can be seen.
    a->motionNumber = 40;
    a->Break();
    EXPECT_EQ(a->MeshGroup(), 4);
    EXPECT_EQ(a->motionNumber, 0);
    // The targetable flag is read after an Update, once the head has had a frame in its broken
    // state. Head B must still count as live, so breaking one head doesn't take the other out.
    a->Update();
    EXPECT_EQ(a->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_EQ(boss->LiveHead(0), nullptr);
    EXPECT_NE(boss->LiveHead(1), nullptr);
}

} // namespace

// The held artefact's show hold comes through the queue: the word takes
// the value and the own factor aims at 0.01 over 1000 frames.
TEST_F(Em0100Made, TheShowHoldComesThroughTheQueue)
{
    // A first Update brings the boss past its start frame before the push, so that what changes
    // afterwards comes from the command.
    boss->Update();
    EXPECT_EQ(boss->showHoldWord, 0);
    ObjCommandQueue::Push(boss, kEnemyShowHold, 1);
    EXPECT_EQ(boss->showHoldWord, 0) << "not before its update";
    boss->Update();
    EXPECT_EQ(boss->showHoldWord, 1);
    ASSERT_NE(boss->timeScaleHandle.GetNode(), nullptr);
    // Only the target is checked: the factor itself moves there over many frames and is not yet at
    // its end after one Update.
    EXPECT_FLOAT_EQ(boss->timeScaleHandle.GetNode()->ownTarget, kShowHoldFactor);
}
