// The ambient creatures on the demo's packs: the visibility rule, the spawn
// word, the motion table, the path steps (jittered arrival, plain steering,
// a missing path, the blocked nearest point, ties), the actions' edge
// cases, the alarm that wakes other runners, the redirected cries and the
// holder's bank.

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "demodata/DemoAmbient.h"
#include "esp/EspManager.h"
#include "fixtures/ColWriter.h"
#include "fixtures/RoomPathWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjectSoundTable.h"
#include "obj/RoomPathTable.h"
#include "obj/cMarkerTable.h"
#include "player/side/SummonedBodies.h"
#include "player/side/pl0101/pl0101.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

// Read as ReadPathWord splits it: bit 31 says that a path is named, bits 8 to 23 hold the table
// key (0x0110) and the low byte the path number (1).
constexpr std::uint32_t kPathWord = 0x80011001u; // table 0x110, path 1

// The fixture keeps the pack and path bytes as members, so the pointers that SetUp hands to the
// registry and the path tables stay good for the whole test body.
struct AmbientTest : ::testing::Test {
    body_test::cBodyWorld w;
    fixtures::Bytes creature = demodata::AmbientCreaturePack("pl0101");
    fixtures::Bytes creature5 = demodata::AmbientCreaturePack("pl0105");
    fixtures::Bytes creature3 = demodata::AmbientCreaturePack("pl0103");
    fixtures::Bytes holderPack = demodata::AmbientHolderPack();
    // One straight path along z: point i lies at z = 5 * i, so the indices and distances in the
    // tests below can be worked out by hand (index 4 is z = 20, the last index 5 is z = 25).
    fixtures::Bytes paths = fixtures::BuildRoomPaths(
        0x110, {{{0, 0, 0, 1}, {0, 0, 5, 1}, {0, 0, 10, 1}, {0, 0, 15, 1}, {0, 0, 20, 1}, {0, 0, 25, 1}}});

    // Everything a creature reads while it is being made has to be in place here: the packs by
    // name and the path table by key. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (auto [bytes, name] : {std::pair{&creature, "pl0101.dat"}, std::pair{&creature5, "pl0105.dat"},
                                   std::pair{&creature3, "pl0103.dat"}, std::pair{&holderPack, "pl0100.dat"}})
            ASSERT_EQ(FileRegistry::Add(bytes->data(), static_cast<std::uint32_t>(bytes->size()), name), 1);
        // Path tables and markers are shared by the whole process, so they are emptied before use
        // as well as in TearDown; table 0x110 is then the one attached table.
        RoomPaths::Reset();
        ASSERT_TRUE(RoomPaths::Attach(0x110, paths.data(), paths.size()));
        cMarkerTable::Clear();
    }
    void TearDown() override
    {
        cMarkerTable::Clear();
        RoomPaths::Reset();
    }
    // Makes a creature in the order that Init relies on: id, spawn word, build context and
    // position first, then Init, then the children. Returns null when the factory or Init fails,
    // so callers assert on the result. The id has to build a pl0101, because the cast's result is
    // used at once.
    pl0101* Make(std::uint32_t id, std::uint32_t word, const D3DXVECTOR4& at = D3DXVECTOR4(0, 0, 0, 1))
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->spawnWordA = word;
        o->buildContext = &ObjManager::BuildContext();
        // The position goes in before Init because Init already picks the starting path point by
        // distance; the wall test reads pathIndex straight after Make.
        o->Position() = at;
        // A creature whose Init returns 0 is destroyed here and does not join w.made, so that list
        // receives only objects that came up.
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        w.made.push_back(o);
        o->CreateChildren();
        auto* c = dynamic_cast<pl0101*>(o);
        // The tests count time in Steps, so each creature runs at a time scale of 1.
        c->timeScale = 1.0f;
        return c;
    }
};

// The cases bracket the limits of the rule. At 9.9 the view does not matter. Coming into view
// needs a cosine of 0.8 and a distance limit between 44 and 47. A creature already partly shown
// (alpha above 0) is kept at 47 but not at 50. A forced one shows at any distance. The gap between
// the two far limits stops a creature on the border from flickering.
TEST(AmbientRules, VisibilityByDistanceAndViewCone)
{
    struct cCase {
        bool forced;
        // The squared distance from the eye, the cosine between the view and the direction to the
        // creature, and the creature's current visibility alpha.
        float d2, c, alpha;
        bool wanted;
    };
    const cCase cases[] = {
        {false, 9.9f * 9.9f, -1.0f, 0.0f, true},  {false, 9.9f * 9.9f, 0.0f, 1.0f, true},
        {false, 47.0f * 47.0f, 1.0f, 0.0f, false}, {false, 47.0f * 47.0f, 1.0f, 0.5f, true},
        {false, 44.0f * 44.0f, 0.8f, 0.0f, true},  {false, 44.0f * 44.0f, 0.79f, 0.0f, false},
        {false, 50.0f * 50.0f, 1.0f, 1.0f, false}, {true, 1.0e6f, -1.0f, 0.0f, true},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.d2);
        EXPECT_EQ(pl0101::Wanted(k.forced, k.d2, k.c, k.alpha), k.wanted);
    }
    const D3DXVECTOR4 eye(1, 2, 3, 1);
    // With eye and creature on the same point the direction has no length, and a plain division
    // would be 0/0. NaN fails every comparison, so the function has to answer with a definite 0,
    // which lies outside the cone.
    const float c = pl0101::ViewCosine(eye, eye, D3DXVECTOR4(1, 2, 10, 1));
    EXPECT_EQ(c, 0.0f) << "the eye on the creature: 0, not NaN";
    // View and creature both lie along +z from the eye, at 7 and 47 units, so the lengths must
    // cancel and leave exactly the cosine 1.
    EXPECT_NEAR(pl0101::ViewCosine(D3DXVECTOR4(1, 2, 50, 1), eye, D3DXVECTOR4(1, 2, 10, 1)), 1.0f, 1e-6f);
}

// The frame's cone test without a root agrees with the cosine's: ahead,
// behind, to the side, just inside and just outside 0.8, the eye on the
// creature and the eye on its target.
TEST(AmbientRules, TheConeTestAgreesWithTheCosine)
{
    // The view runs 10 units along +z, so for a point also 10 ahead the cone's edge lies 7.5 to
    // the side: 10 / sqrt(100 + 56.25) = 0.8.
    const D3DXVECTOR4 eye(1, 2, 3, 1), target(1, 2, 13, 1);
    struct cCase {
        D3DXVECTOR4 p;
        bool inCone;
    };
    // The pair at 7.4 and 7.6 straddles that edge: 10 / 12.44 is about 0.804 and 10 / 12.56 about
    // 0.796. The case offset in y shows that the cone is round, not a flat angle in xz.
    const cCase cases[] = {
        {D3DXVECTOR4(1, 2, 33, 1), true},          {D3DXVECTOR4(1, 2, -27, 1), false},
        {D3DXVECTOR4(31, 2, 3, 1), false},         {D3DXVECTOR4(1 + 7.4f, 2, 13, 1), true},
        {D3DXVECTOR4(1 + 7.6f, 2, 13, 1), false},  {eye, false},
        {D3DXVECTOR4(1, 2 - 7.4f, 13, 1), true},   {D3DXVECTOR4(-20, 2, 3.5f, 1), false},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.p.x << " " << k.p.y << " " << k.p.z);
        const float dx = k.p.x - eye.x, dy = k.p.y - eye.y, dz = k.p.z - eye.z;
        // InViewCone takes the squared distance from the caller, so it has to belong to the same
        // point and eye; the last check passes 900 for a point 30 away.
        const float d2 = dx * dx + dy * dy + dz * dz;
        // Both functions are held to the table and not just to each other, so an error common to
        // the two would still show.
        EXPECT_EQ(pl0101::InViewCone(k.p, d2, eye, target), k.inCone);
        EXPECT_EQ(pl0101::ViewCosine(k.p, eye, target) >= 0.8f, k.inCone);
    }
    // A view without direction has no cone, so nothing is inside it, however the creature lies.
    EXPECT_FALSE(pl0101::InViewCone(D3DXVECTOR4(1, 2, 33, 1), 900.0f, eye, eye)) << "the eye on its target";
}

TEST(AmbientRules, TheSpawnWordIsReadUnsigned)
{
    struct cCase {
        std::uint32_t word;
        bool path;
        std::uint32_t key, number;
    };
    // 0x80011016 gives key 0x0110 and number 0x16 = 22. All bits set must give 0xFFFF and 0xFF: a
    // signed shift or a signed byte would turn them negative. With bit 31 clear the rest of the
    // word is ignored and key and number come back as 0.
    const cCase cases[] = {
        {0xFFFFFFFFu, true, 0xFFFF, 0xFF}, {0x80011016u, true, 0x110, 22}, {0x00011016u, false, 0, 0}, {0, false, 0, 0}};
    for (const cCase& k : cases) {
        const pl0101::cPathWord p = pl0101::ReadPathWord(k.word);
        EXPECT_EQ(p.path, k.path) << std::hex << k.word;
        EXPECT_EQ(p.key, k.key);
        EXPECT_EQ(p.number, k.number);
    }
}

// Families share most motions through pl0100.dat and replace single ones from their own pack. The
// kind is an index into the table and not the number in the file name: kind 3 gives 041 and kind 4
// gives 040. A motion without a sequence has a null seq.
TEST(AmbientRules, TheMotionTableByFamilyAndKind)
{
    struct cCase {
        int family, kind;
        const char* motion;
        const char* seq;
    };
    const cCase cases[] = {
        {pl0101::kFamilyA, 0, "pl0100.dat\\pl0101_000.mot", nullptr},
        {pl0101::kFamilyA, 2, "pl0100.dat\\pl0101_030.mot", "pl0100.dat\\pl0101_030_0.seq"},
        {pl0101::kFamilyC, 2, "pl0105.dat\\pl0105_030.mot", nullptr},
        {pl0101::kFamilyD, 3, "pl0100.dat\\pl0101_041.mot", nullptr},
        {pl0101::kFamilyC, 4, "pl0100.dat\\pl0101_040.mot", "pl0100.dat\\pl0101_040_0.seq"},
        {pl0101::kFamilyD, 7, "pl0106.dat\\pl0106_073.mot", "pl0106.dat\\pl0106_073_0.seq"},
        {pl0101::kFamilyB, 15, "pl0100.dat\\pl0102_080.mot", nullptr},
        {pl0101::kFamilyD, 26, "pl0100.dat\\pl0101_061.mot", nullptr},
        {pl0101::kFamilyC, 18, "pl0100.dat\\pl0101_007.mot", nullptr},
        {pl0101::kFamilyA, 27, nullptr, nullptr},
        {pl0101::kNoFamily, 0, nullptr, nullptr},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.kind);
        // A kind past the end (27) or no family gives two null names instead of reading outside
        // the table. EXPECT_STREQ accepts null and treats it as equal only to null, so these rows
        // need no branch.
        const pl0101::cMotionEntry e = pl0101::MotionOf(k.family, k.kind);
        EXPECT_STREQ(e.motion, k.motion);
        EXPECT_STREQ(e.seq, k.seq);
    }
    // The family does not follow from the order of the ids: 0x1010c belongs to none although
    // 0x1010e has one, and 0x10200 shares family C.
    EXPECT_EQ(pl0101::FamilyOf(0x1010c), pl0101::kNoFamily);
    EXPECT_EQ(pl0101::FamilyOf(0x10200), pl0101::kFamilyC);
    EXPECT_EQ(pl0101::FamilyOf(0x1010e), pl0101::kFamilyB);
}

TEST_F(AmbientTest, ACreatureNearTheEyeShowsWhateverTheViewAndOneFarAheadKeepsItsState)
{
    // The current camera as it stands (not set up: other tests take its rest
    // state); its view goes back as it was.
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    struct cRestore {
        cCameraBase* camera;
        Hw::cCameraView view;
        // The destructor puts the view back on each way out, including the early return of a
        // failed ASSERT, so the camera shared with other tests does not stay moved.
        ~cRestore() { camera->View() = view; }
    } restore{camera, camera->View()};
    pl0101* c = Make(0x10101, 0);
    ASSERT_NE(c, nullptr);
    // A copy, so that both views are built round the same point. The offsets added to it have w =
    // 0, which leaves w at 1.
    const D3DXVECTOR4 p = c->Position();
    // Looking away, 9.9 off.
    camera->View().Set(p + D3DXVECTOR4(0, 0, -9.9f, 0), p + D3DXVECTOR4(0, 0, -20.0f, 0), D3DXVECTOR4(0, 1, 0, 0));
    c->UpdateVisibility();
    // One update raises the alpha from 0 by a step of 0.1; the second update below brings it to
    // 0.2.
    EXPECT_FLOAT_EQ(c->visibilityAlpha, 0.1f);
    EXPECT_TRUE(c->IsActive());
    // 47 straight ahead: stays shown while shown...
    camera->View().Set(p + D3DXVECTOR4(0, 0, -47.0f, 0), p, D3DXVECTOR4(0, 1, 0, 0));
    c->UpdateVisibility();
    EXPECT_FLOAT_EQ(c->visibilityAlpha, 0.2f);
    // ...and, once gone, does not come back from there.
    c->visibilityAlpha = 0.0f;
    // Same eye and same distance as before; only the alpha differs. At 0 the stricter limit for
    // appearing applies, so the creature stays hidden and inactive.
    c->UpdateVisibility();
    EXPECT_FLOAT_EQ(c->visibilityAlpha, 0.0f);
    EXPECT_FALSE(c->IsActive());
}

TEST_F(AmbientTest, APathCreatureLoadsItsPathArrivesByTheJitteredPointAndSteersByThePlainOne)
{
    // The capture has to start before Make, because the line about the path is written while the
    // creature is being made.
    Hw::cDebugCapture log;
    pl0101* c = Make(0x10101, kPathWord, D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(log.Text().find("[pl0101] path 1 points 6"), std::string::npos) << log.Text();
    EXPECT_TRUE(c->IsAction(0, pl0101::kPathRun));
    ASSERT_EQ(c->pathPoints.size(), 6u);
    EXPECT_EQ(c->pathIndex, 0);
    // The jitter is an offset from the path point. Point 0 is the origin, so the arrival target
    // becomes (2, 0, 0), which is 2 away from the plain point and outside the arrival radius of
    // 1.5.
    c->pathJitter = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    c->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXVECTOR4 out;
    ASSERT_EQ(c->NextPathPoint(&out), 0);
    EXPECT_EQ(c->pathIndex, 0) << "on the plain point but 2 from the jittered one: not arrived";
    EXPECT_FLOAT_EQ(out.x, 0.0f) << "steering takes the plain point";
    // Now 0.5 from the jittered point, so the point counts as reached: the index moves on to 1 and
    // the output is the plain point 1 at z = 5, already in the same call.
    c->Position() = D3DXVECTOR4(2.0f, 0.0f, 0.5f, 1.0f);
    ASSERT_EQ(c->NextPathPoint(&out), 0);
    EXPECT_EQ(c->pathIndex, 1) << "within 1.5 of the jittered point";
    EXPECT_FLOAT_EQ(out.z, 5.0f);
    // Arriving draws a new jitter for the next point, at most 0.7 to each side on x and z; the set
    // value of 2 must be gone. The small addition allows for rounding.
    EXPECT_LE(std::fabs(c->pathJitter.x), 0.7f + 1e-5f);
    EXPECT_LE(std::fabs(c->pathJitter.z), 0.7f + 1e-5f);
    // Past the far end: finished, out = the position.
    c->pathIndex = 5;
    // With no jitter the creature stands exactly on the last point, so arrival is certain and the
    // call has to step past the end.
    c->pathJitter = D3DXVECTOR4(0, 0, 0, 1);
    c->Position() = D3DXVECTOR4(0.0f, 0.0f, 25.0f, 1.0f);
    EXPECT_EQ(c->NextPathPoint(&out), 1);
    EXPECT_FLOAT_EQ(out.z, 25.0f);
}

TEST_F(AmbientTest, AMissingPathIsAFinishedPathAndSendsTheRunnerToFadeAway)
{
    // Three ways to name no path: path 2 in a table that has one, a key (0x0222) that is not
    // attached, and number 0, since paths count from 1.
    for (std::uint32_t word : {0x80011002u, 0x80022201u, 0x80011000u}) {
        SCOPED_TRACE(word);
        pl0101* c = Make(0x10101, word);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->pathPoints.empty());
        // The creature still comes up with an empty path. Its first Step treats that as the end of
        // the run, so no point is ever read from the empty list.
        c->Step();
        EXPECT_TRUE(c->IsAction(0, pl0101::kFadeAway));
    }
}

TEST_F(AmbientTest, EqualDistancesChooseTheLaterPoint)
{
    pl0101* c = Make(0x10101, kPathWord);
    ASSERT_NE(c, nullptr);
    // Points 0 and 1 are both 2.5 away; the tie goes to the later one, index 1.
    c->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.5f, 1.0f);
    c->ChoosePathDirection(D3DXVECTOR4(0.0f, 0.0f, -10.0f, 1.0f));
    EXPECT_EQ(c->pathIndex, 1);
    EXPECT_EQ(c->pathDirection, 0) << "an index of 1 keeps forward";
    // Among the last two: backward.
    c->Position() = D3DXVECTOR4(0.0f, 0.0f, 21.0f, 1.0f);
    c->ChoosePathDirection(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    EXPECT_EQ(c->pathIndex, 4);
    EXPECT_EQ(c->pathDirection, 1);
    // In the middle, away from a threat ahead: back down the path.
    c->Position() = D3DXVECTOR4(0.0f, 0.0f, 11.0f, 1.0f);
    c->ChoosePathDirection(D3DXVECTOR4(0.0f, 0.0f, 14.0f, 1.0f));
    EXPECT_EQ(c->pathDirection, 1);
    c->ChoosePathDirection(D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    EXPECT_EQ(c->pathDirection, 0) << "a threat behind: on up the path";
}

TEST_F(AmbientTest, AGoToAlreadyThereExitsOnTheFirstFrame)
{
    pl0101* c = Make(0x10101, 0);
    ASSERT_NE(c, nullptr);
    // The target is half a unit off, inside the arrival distance. The last three arguments say
    // what follows on arrival: the action, its step (4) and its parameter (7).
    c->MoveTo(1, c->Position() + D3DXVECTOR4(0.5f, 0.0f, 0.0f, 0.0f), pl0101::kPathIdle, 4, 7);
    EXPECT_TRUE(c->IsAction(0, pl0101::kGoTo));
    c->Step();
    EXPECT_EQ(c->action, pl0101::kPathIdle);
    EXPECT_EQ(c->parameter, 7);
    // The following action is entered by this Step but does not run in it, so its step is still
    // the one that was asked for.
    EXPECT_EQ(c->step, 4) << "entered at step 4";
}

// Both long idles run out into their own motions (steps 4 and 8); only a
// marker's step 10 ends the idle in an alarm.
TEST_F(AmbientTest, ThePathIdlesRunOutIntoTheirOwnMotions)
{
    pl0101* c = Make(0x10101, 0);
    ASSERT_NE(c, nullptr);
    for (const auto& [from, to] : {std::pair{1, 4}, std::pair{7, 8}}) {
        SCOPED_TRACE(testing::Message() << "step " << from);
        c->SetAction(0, pl0101::kPathIdle, from, 0);
        // Set after SetAction, so whatever the change of action leaves in the timer is replaced.
        // Half a frame runs out within the single Step that follows.
        c->timer = 0.5f;
        c->Step();
        EXPECT_TRUE(c->IsActionStep(0, pl0101::kPathIdle, to));
    }
}

TEST_F(AmbientTest, Pl0105sWanderAfterItsWaitAlwaysTakesStepFourteen)
{
    pl0101* c = Make(0x10105, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->Scale().x, 1.0f) << "pl0105 is never smaller than 1";
    // The other ids choose at random at this point, so one run would prove little; sixteen in a
    // row have to give 14.
    for (int run = 0; run < 16; ++run) {
        c->SetAction(0, pl0101::kWander, 1, 0);
        c->timer = 0.5f;
        c->Step();
        EXPECT_EQ(c->step, 14);
    }
    pl0101* other = Make(0x10101, 0);
    ASSERT_NE(other, nullptr);
    bool two = false, eight = false;
    // 64 runs give both outcomes ample room to turn up. Each run must land on 2 or 8, and both
    // have to be seen by the end.
    for (int run = 0; run < 64; ++run) {
        other->SetAction(0, pl0101::kWander, 1, 0);
        other->timer = 0.5f;
        other->Step();
        two = two || other->step == 2;
        eight = eight || other->step == 8;
        EXPECT_TRUE(other->step == 2 || other->step == 8);
    }
    EXPECT_TRUE(two && eight);
}

TEST_F(AmbientTest, TheThirdKeyThreeMarkerSendsARunnerToStepTwoAndResetsItsCount)
{
    pl0101* c = Make(0x10101, kPathWord);
    ASSERT_NE(c, nullptr);
    struct cCase {
        std::uint32_t key;
        std::int32_t count3, other;
        std::int32_t action, step, after3, afterOther;
    };
    // Rows give the marker key and the two counts before, then action, step and counts after. The
    // third key-3 marker (count 2) goes to step 2, which runs in the same Step and leaves 3, and
    // clears the count; the second only counts. Key 5 needs no count. Keys 1 and 2 raise the other
    // count, and the last row goes over to the alarm.
    const cCase cases[] = {
        {3, 2, 0, pl0101::kPathRun, 3, 0, 0}, {3, 1, 0, pl0101::kPathRun, 1, 2, 0},
        {5, 0, 0, pl0101::kPathRun, 3, 0, 0}, {1, 0, 1, pl0101::kPathRun, 5, 0, 2},
        {2, 0, 2, pl0101::kPathAlarm, 3, 0, 3},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.key);
        // Each case needs its marker alone in the table, or the one left from the case before
        // would be read too.
        cMarkerTable::Clear();
        c->Position() = D3DXVECTOR4(0.0f, 0.0f, 7.0f, 1.0f);
        c->SetAction(0, pl0101::kPathRun, 1, 0);
        // Markers are read only once the second timer has run out, so it is cleared for each case.
        c->timer2 = 0.0f;
        c->key3Count = k.count3;
        c->otherCount = k.other;
        ASSERT_NE(cMarkerTable::Add(k.key, c->Position(), 2.0f, 10.0f), nullptr);
        c->Step();
        EXPECT_EQ(c->action, k.action);
        EXPECT_EQ(c->step, k.step);
        EXPECT_EQ(c->key3Count, k.after3);
        EXPECT_EQ(c->otherCount, k.afterOther);
    }
    // While the second timer runs nothing is read.
    cMarkerTable::Clear();
    // The same setting as the first case, a third key-3 marker in range, but with 5 left on the
    // timer: neither the step nor the count may change.
    c->SetAction(0, pl0101::kPathRun, 1, 0);
    c->timer2 = 5.0f;
    c->key3Count = 2;
    cMarkerTable::Add(3, c->Position(), 2.0f, 10.0f);
    c->Step();
    EXPECT_EQ(c->step, 1);
    EXPECT_EQ(c->key3Count, 2);
}

TEST_F(AmbientTest, TheAlarmMarksEveryFrameUntilItsPathEndsAndWakesRunnersInRange)
{
    pl0101* alarm = Make(0x10101, kPathWord, D3DXVECTOR4(0.0f, 0.0f, 19.0f, 1.0f));
    pl0101* runner = Make(0x10101, kPathWord, D3DXVECTOR4(1.0f, 0.0f, 19.0f, 1.0f));
    pl0101* far = Make(0x10101, kPathWord, D3DXVECTOR4(10.0f, 0.0f, 19.0f, 1.0f));
    ASSERT_TRUE(alarm != nullptr && runner != nullptr && far != nullptr);
    alarm->SetAction(0, pl0101::kPathAlarm, 1, 0);
    // Index 4 forward with the alarm at z = 19 leaves points 4 and 5 to go, enough path for it to
    // mark several times before the end.
    alarm->pathIndex = 4;
    alarm->pathDirection = 0;
    for (pl0101* r : {runner, far}) {
        r->SetAction(0, pl0101::kPathRun, 1, 0);
        r->timer2 = 0.0f;
    }
    // The alarm has to step before the runners: its Step places the marker that theirs look for.
    alarm->Step();
    int marks = 0;
    // Goes through every slot of the table and counts by key, so it does not depend on which slot
    // the marker took.
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i)
        marks += cMarkerTable::Get(i).key == 5 ? 1 : 0;
    EXPECT_EQ(marks, 1);
    runner->Step();
    far->Step();
    EXPECT_EQ(runner->step, 3) << "the key-5 marker within 3: step 2, which ran";
    EXPECT_EQ(far->step, 1);
    // It goes on marking each frame to the end of its path.
    int frames = 0;
    // The loop ends with the alarm's action; the cap of 200 only keeps an alarm that never
    // finishes from hanging the test.
    while (alarm->action == pl0101::kPathAlarm && frames < 200) {
        // Moved by hand half a unit a frame, so that progress does not depend on the motion: 19 +
        // 0.5 * 12 = 25 is the last point, far below the cap.
        alarm->Position() = D3DXVECTOR4(0.0f, 0.0f, 19.0f + 0.5f * static_cast<float>(frames), 1.0f);
        alarm->Step();
        ++frames;
    }
    EXPECT_EQ(alarm->action, pl0101::kFadeAway);
    marks = 0;
    for (int i = 0; i < cMarkerTable::kMarkerCount; ++i)
        marks += cMarkerTable::Get(i).key == 5 ? 1 : 0;
    // The extra one is the Step before the loop. The Step that ends the path is among the frames
    // too, so it must also have left its marker.
    EXPECT_EQ(marks, frames + 1) << "one a frame until the last point";
}

TEST_F(AmbientTest, CriesFromAnotherTablePlayFromTheOwnAndReturnMinusOne)
{
    pl0101* a = Make(0x10101, 0);
    pl0101* b = Make(0x10103, 0);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    const ObjectSoundTable t101{0x10101, "pl0101", nullptr, 0}, t102{0x10102, "pl0102", nullptr, 0},
        other{0x10010, "pl0010", nullptr, 0};
    struct cCase {
        pl0101* c;
        std::int32_t voice;
        const ObjectSoundTable* table;
        int index, result;
        float cooldown;
    };
    // For its own table the result is the index plus 4 for each voice: index 2 with voice 1 gives
    // 6, index 3 with voice 2 gives 11. A cry asked for by another creature table gives -1. Index
    // 5 and a table outside the family pass unchanged and start no cooldown.
    const cCase cases[] = {
        {a, 1, &t101, 2, 6, 300.0f}, {a, 2, &t101, 3, 11, 300.0f}, {a, 0, &t101, 1, 1, 300.0f},
        {a, 1, &t102, 2, -1, 300.0f}, {b, 0, &t101, 2, -1, 300.0f}, {a, 1, &t101, 5, 5, 0.0f},
        {a, 1, &other, 2, 2, 0.0f},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.index);
        k.c->voiceVariant = k.voice;
        // A handled cry leaves 300 here, and while that runs indices pass unchanged, so it has to
        // be cleared for each row.
        k.c->cryCooldown = 0.0f;
        EXPECT_EQ(k.c->MapSoundIndex(k.table, k.index), k.result);
        EXPECT_FLOAT_EQ(k.c->cryCooldown, k.cooldown);
    }
    a->cryCooldown = 10.0f;
    a->voiceVariant = 1;
    // The same call gave -1 with the cooldown at 0.
    EXPECT_EQ(a->MapSoundIndex(&t102, 2), 2) << "while the cooldown runs: unchanged";
}

TEST_F(AmbientTest, TheFadeAwayFadesTheLifeAlphaAndRetiresTheCreature)
{
    pl0101* c = Make(0x10101, 0);
    ASSERT_NE(c, nullptr);
    c->SetAction(0, pl0101::kFadeAway, 0, 0);
    int frames = 0;
    // The cap turns a fade that never ends into a failed IsRetired check instead of an endless
    // loop.
    while (!c->IsRetired() && frames < 400) {
        c->Step();
        ++frames;
    }
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(c->IsDefeated(), 1);
    EXPECT_FLOAT_EQ(c->lifeAlpha, 0.0f);
    // A lower bound of 171 Steps: the creature must not vanish early, while the exact frame is
    // left open.
    EXPECT_GE(frames, 50 + 121);
}

TEST_F(AmbientTest, TheHolderRegistersTheFamilyBankAndARefusedBankIsToldOnce)
{
    // The effect manager must be running before a holder is made, since the holder registers its
    // bank while it comes up. The small struct shuts it down on every way out of the test.
    EspManager::Init(&w.world.env.heap);
    struct cEsp {
        ~cEsp() { EspManager::Shutdown(); }
    } esp;
    pl0100* h = w.Make<pl0100>(pl0100::kId);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->bankRegistered, 1);
    EXPECT_FALSE(h->IsActive());
    // Release hands the bank back and clears the mark.
    h->Release();
    EXPECT_EQ(h->bankRegistered, 0);
    // A bank the effect manager refuses: the holder stands and says so once.
    fixtures::Bytes bad = fixtures::BuildDat({{"pl0100.eff", "eff", fixtures::Bytes(12, 0xEE)}});
    // The good pack leaves the registry, found by its data pointer, before the bad one takes the
    // same name, so the next holders can only find the bad one.
    FileRegistry::Remove(holderPack.data());
    // The mark is shared by the whole class; a report from an earlier test would otherwise swallow
    // the line expected here.
    pl0100::Spec().refusedReported.store(false);
    ASSERT_EQ(FileRegistry::Add(bad.data(), static_cast<std::uint32_t>(bad.size()), "pl0100.dat"), 1);
    Hw::cDebugCapture log;
    pl0100* a = w.Make<pl0100>(pl0100::kId);
    pl0100* b = w.Make<pl0100>(pl0100::kId);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->bankRegistered, 0);
    const std::string text = log.Text();
    const std::string line = "[pl0100] pl0100.dat\\pl0100.eff does not register";
    EXPECT_NE(text.find(line), std::string::npos) << text;
    // First and last occurrence being the same means exactly one line for two holders. The check
    // above is needed with it, because a missing line would make both results npos and equal as
    // well.
    EXPECT_EQ(text.find(line), text.rfind(line)) << "once for the class";
}

// A creature and two points on a floor with a wall between it and the
// nearer one.
struct AmbientWallTest : AmbientTest {
    // The collision manager's own heap. It has to be created before Startup and destroyed after
    // Shutdown, which fixes the order in SetUp and TearDown.
    Hw::cHeapSystem heap;
    std::unique_ptr<fixtures::Bytes> block;

    void SetUp() override
    {
        AmbientTest::SetUp();
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-50, 0, -50), 100, 100);
        // The wall stands at z = 2, from x = -5 to 5 and 5 high: it cuts the straight line from
        // the origin to (0, 0, 4) but not the one along -x.
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(-5, 0, 2), D3DXVECTOR3(10, 0, 0), 5);
        // Kept as a member so that the block's bytes live as long as the mesh registered from
        // them.
        block = std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(spec));
        ASSERT_NE(ColMeshManager::Register(block->data(), block->size(), nullptr, 0), nullptr);
    }
    void TearDown() override
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
        AmbientTest::TearDown();
    }
};

TEST_F(AmbientWallTest, StartPathSkipsABlockedNearestPoint)
{
    // The last point lies 4 away behind the wall, the first 8 away in the open.
    const fixtures::Bytes walled = fixtures::BuildRoomPaths(
        0x120, {{{-8, 0, 0, 1}, {-16, 0, 0, 1}, {-24, 0, 0, 1}, {-24, 0, 20, 1}, {0, 0, 4, 1}}});
    ASSERT_TRUE(RoomPaths::Attach(0x120, walled.data(), walled.size()));
    pl0101* c = Make(0x10101, 0x80012001u, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pathIndex, 0);
    EXPECT_EQ(c->pathDirection, 0);
    // Without the wall the nearer point wins, past the middle: backward.
    ColMeshManager::Shutdown();
    ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
    // An index that no choice can give, so that the value checked below must come from StartPath.
    c->pathIndex = -1;
    c->StartPath();
    EXPECT_EQ(c->pathIndex, 4);
    EXPECT_EQ(c->pathDirection, 1);
}

} // namespace
