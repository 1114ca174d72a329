// The placement search of the paired moves on collision rooms our writer
// builds: the first candidate on open ground, the smallest turn first, the
// shift limits and a closed room where every candidate fails; the linked
// actions' step and line probes and the weapons' rest motion.

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kCeiling = 2.0f;

// A downward-facing ceiling quad (and its upward twin) at height y.
void AddCeilingQuad(fixtures::ColBlockSpec& spec, float x, float z, float sx, float sz, float y)
{
    const D3DXVECTOR3 a(x, y, z), b(x + sx, y, z), c(x + sx, y, z + sz), d(x, y, z + sz);
    fixtures::AddColTriangle(spec, a, b, c);
    fixtures::AddColTriangle(spec, a, c, d);
    fixtures::AddColTriangle(spec, a, c, b);
    fixtures::AddColTriangle(spec, a, d, c);
}

struct ClearPlacementTest : ::testing::Test {
    Hw::cHeapSystem heap;
    std::vector<std::unique_ptr<fixtures::Bytes>> blocks;
    pl0000* p = nullptr;
    cGameObj* partner = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        p = ObjNew<pl0000>(&heap);
        ASSERT_NE(p, nullptr);
        partner = ObjNew<cGameObj>(&heap);
        ASSERT_NE(partner, nullptr);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The partner lies along +x: the heading is 90 degrees.
        partner->Position() = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        if (partner != nullptr)
            partner->Destroy(true);
        if (p != nullptr)
            p->Destroy(true);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }
    // The next case's world: the meshes, their list and the blocks let go.
    void EmptyWorld()
    {
        ColMeshManager::Shutdown();
        ColckList::Shutdown();
        blocks.clear();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
    }
    void Add(const fixtures::ColBlockSpec& spec)
    {
        blocks.push_back(std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(spec)));
        ASSERT_NE(ColMeshManager::Register(blocks.back()->data(), blocks.back()->size(), nullptr, 0), nullptr);
    }
    // A floor of unit quads over x and z from -n to n.
    static void Floor(fixtures::ColBlockSpec& spec, int n)
    {
        for (int x = -n; x < n; ++x)
            for (int z = -n; z < n; ++z)
                fixtures::AddColFloorQuad(spec, D3DXVECTOR3(float(x), 0.0f, float(z)), 1.0f, 1.0f);
    }
    int Search() { return p->FindClearPlacement(partner, -1.0f, 3.0f, 5.0f, 1.0f, 1); }
};

TEST_F(ClearPlacementTest, OpenGroundTakesTheFirstCandidateFacingThePartner)
{
    fixtures::ColBlockSpec spec;
    Floor(spec, 12);
    Add(spec);
    p->Position().y = 0.4f;
    ASSERT_EQ(Search(), 1);
    EXPECT_EQ(p->placementCandidates, 1);
    EXPECT_EQ(p->placementQueries, 5) << "two segments and three spheres";
    EXPECT_NEAR(p->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(p->Position().y, 0.0f, 1e-4f) << "snapped to the ground";
    EXPECT_NEAR(p->Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(p->Angles().y, Hw::kPi / 2.0f, 1e-5f);
    // Without a partner the player's own yaw is the base.
    p->Angles().y = 0.25f;
    ASSERT_EQ(p->FindClearPlacement(nullptr, -1.0f, 3.0f, 5.0f, 1.0f, 0), 1);
    EXPECT_FLOAT_EQ(p->Angles().y, 0.25f);
}

TEST_F(ClearPlacementTest, TheShiftStaysWithinItsLimits)
{
    struct cCase {
        const char* what;
        float ceilingEnd;  // the ceiling covers x below this
        int found;
    };
    // reach = 5 + 1 = 6: the forward shift goes to 1.1 x 6 = 6.6 at most,
    // which puts the first sphere's edge near 4.6.
    const cCase cases[] = {
        {"clear one reach ahead", 3.5f, 1},
        {"clear only past 1.1 reach", 5.0f, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(EmptyWorld());
        fixtures::ColBlockSpec spec;
        Floor(spec, 20);
        AddCeilingQuad(spec, -20.0f, -20.0f, 20.0f + c.ceilingEnd, 40.0f, kCeiling);
        Add(spec);
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles().y = 0.0f;
        ASSERT_EQ(Search(), c.found);
        if (c.found == 1) {
            EXPECT_GT(p->Position().x, 5.0f) << "shifted forward along the heading";
            EXPECT_LE(p->Position().x, 6.6f + 1e-3f);
            EXPECT_NEAR(p->Angles().y, Hw::kPi / 2.0f, 0.09f) << "turned as little as possible";
        } else {
            EXPECT_EQ(p->Position().x, 0.0f);
            EXPECT_EQ(p->Angles().y, 0.0f) << "nothing moved";
        }
    }
}

TEST_F(ClearPlacementTest, AClosedRoomRejectsEveryCandidate)
{
    fixtures::ColBlockSpec spec;
    Floor(spec, 20);
    AddCeilingQuad(spec, -20.0f, -20.0f, 40.0f, 40.0f, kCeiling);
    Add(spec);
    p->Position() = D3DXVECTOR4(0.5f, 0.0f, -0.5f, 1.0f);
    p->Angles().y = 0.3f;
    EXPECT_EQ(Search(), 0);
    EXPECT_EQ(p->placementCandidates, 19 * 12 * 7 * 8);
    EXPECT_EQ(p->placementCandidates, 12768);
    EXPECT_EQ(p->Position(), D3DXVECTOR4(0.5f, 0.0f, -0.5f, 1.0f));
    EXPECT_FLOAT_EQ(p->Angles().y, 0.3f);
}

TEST_F(ClearPlacementTest, ABlockedBodyShiftsSidewaysBeforeItTurns)
{
    // A thin pillar beside the body's middle point: the unturned body meets
    // it; the side shifts of the same yaw come before any turn, the first
    // sign (+) before the others.
    fixtures::ColBlockSpec spec;
    Floor(spec, 12);
    for (const float y : {0.5f, 1.5f, 2.5f})
        AddCeilingQuad(spec, 3.6f, -0.15f, 0.3f, 0.3f, y);
    Add(spec);
    ASSERT_EQ(Search(), 1);
    EXPECT_FLOAT_EQ(p->Angles().y, Hw::kPi / 2.0f) << "no turn";
    const float shift = std::sqrt(p->Position().x * p->Position().x + p->Position().z * p->Position().z);
    EXPECT_NEAR(shift, 1.0f, 1e-3f);
    // Five side factors (0-0.8) of eight signs each, then the first sign of
    // side 1.0.
    EXPECT_EQ(p->placementCandidates, 41);
}

TEST_F(ClearPlacementTest, TheStepProbeFindsTheHighestGroundAheadOrBehind)
{
    struct cCase {
        const char* what;
        float stepZ;   // a raised quad over z from stepZ to stepZ + 1 (none: 0)
        float height;
        float expected;
    };
    const cCase cases[] = {
        {"flat open ground", 0.0f, 0.0f, 0.0f},
        {"a step only behind", -1.5f, 0.5f, 0.5f},
        {"a step four ahead", 3.5f, 0.75f, 0.75f},
        {"a step between the probes", 2.0f, 0.75f, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(EmptyWorld());
        fixtures::ColBlockSpec spec;
        Floor(spec, 8);
        if (c.height > 0.0f)
            fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-1.0f, c.height, c.stepZ), 2.0f, 1.0f);
        Add(spec);
        EXPECT_NEAR(p->GetStepHeightAhead(), c.expected, 1e-4f);
    }
}

TEST_F(ClearPlacementTest, TheLineProbeStopsAtTheFirstBlockedLine)
{
    fixtures::ColBlockSpec spec;
    Floor(spec, 8);
    // A wall across +z at 2, from the floor to 3.
    const D3DXVECTOR3 a(-3.0f, 0.0f, 2.0f), b(3.0f, 0.0f, 2.0f), c(3.0f, 3.0f, 2.0f), d(-3.0f, 3.0f, 2.0f);
    fixtures::AddColTriangle(spec, a, b, c);
    fixtures::AddColTriangle(spec, a, c, d);
    fixtures::AddColTriangle(spec, a, c, b);
    fixtures::AddColTriangle(spec, a, d, c);
    Add(spec);
    const D3DXVECTOR4 back(0.0f, 1.0f, -1.5f, 1.0f), side(1.5f, 1.0f, 0.0f, 1.0f), ahead(0.0f, 1.0f, 3.0f, 1.0f);
    const D3DXVECTOR4 clear[] = {back, side};
    const D3DXVECTOR4 blocked[] = {back, ahead, side};
    EXPECT_EQ(p->AreLinesClear(nullptr, 3, 0), 0);
    EXPECT_EQ(p->AreLinesClear(clear, 0, 0), 1);
    EXPECT_EQ(p->AreLinesClear(clear, 2, 0), 1);
    EXPECT_EQ(p->AreLinesClear(blocked, 3, 0), 0);
    // Turned half round, the wall lies behind the player.
    p->Angles().y = Hw::kPi;
    EXPECT_EQ(p->AreLinesClear(blocked + 1, 1, 0), 1);
    // The stored blend target's frame instead of the player's own.
    p->anchorPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p->anchorAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    D3DXMatrixIdentity(&p->baseMatrix);
    EXPECT_EQ(p->AreLinesClear(blocked + 1, 1, 1), 0);
}

// A wall across x = at (both faces), from the floor to 3, for z in -8..8.
void AddWallX(fixtures::ColBlockSpec& spec, float at)
{
    const D3DXVECTOR3 a(at, 0.0f, -8.0f), b(at, 0.0f, 8.0f), c(at, 3.0f, 8.0f), d(at, 3.0f, -8.0f);
    fixtures::AddColTriangle(spec, a, b, c);
    fixtures::AddColTriangle(spec, a, c, d);
    fixtures::AddColTriangle(spec, a, c, b);
    fixtures::AddColTriangle(spec, a, d, c);
}

TEST_F(ClearPlacementTest, TheDoubleStrugglesCameraTakesTheFirstClearListElseTheThirdSet)
{
    // Lists G (both points left of the player, x < 0) and H (both right).
    constexpr int kListG = 6, kListH = 7;
    struct cCase {
        const char* what;
        std::vector<float> walls;
        int choice;
    };
    const cCase cases[] = {{"open", {}, 0}, {"G blocked", {-1.0f}, 1}, {"both blocked", {-1.0f, 1.0f}, 2}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        fixtures::ColBlockSpec spec;
        Floor(spec, 8);
        for (float x : c.walls)
            AddWallX(spec, x);
        Add(spec);
        // The stored blend target's frame, where the paired entry leaves it.
        p->anchorPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->anchorAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        D3DXMatrixIdentity(&p->baseMatrix);
        p->DoubleCameraChoice(kListG, kListH);
        EXPECT_EQ(p->actionWork.actInt[4], c.choice);
    }
}

// A weapon object that records the motion types it is given.
class cRestMotionWeapon : public cPlayerWeapon {
public:
    void SetMotion(int code) override { types.push_back(code); }
    std::vector<int> types;
};

TEST_F(ClearPlacementTest, TheWeaponsRestMotionFollowsTheCodesAndVariants)
{
    struct cCase {
        const char* what;
        int hand, handVariant, foot, footVariant;
        int expected[4]; // the type each slot gets (-1: none)
    };
    const cCase cases[] = {
        {"hand code 2: slot 0 at rest", 2, 0, 0, 0, {0, -1, -1, -1}},
        {"hand code 16", 16, 1, 0, 0, {0, -1, -1, -1}},
        {"hand code 6 variant 1: both hand slots 46", 6, 1, 0, 0, {46, 46, -1, -1}},
        {"hand code 14 variant 0", 14, 0, 0, 0, {0, 0, -1, -1}},
        {"foot code 6 variant 1 whatever the hand", 9, 0, 6, 1, {-1, -1, 46, 46}},
        {"foot code 14 with hand code 3", 3, 0, 14, 0, {0, -1, 0, 0}},
        {"codes that rest nothing", 7, 1, 8, 1, {-1, -1, -1, -1}},
    };
    cRestMotionWeapon* w[4] = {};
    for (auto*& o : w) {
        o = ObjNew<cRestMotionWeapon>(&heap);
        ASSERT_NE(o, nullptr);
    }
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponSetState& sets = gGameProgress.weaponSets;
        sets.Reset();
        sets.SetBothSets(1);
        sets.SetWeapon(1, 0, c.hand);
        sets.SetWeapon(1, 1, c.foot);
        sets.SetActiveVariant(0, c.handVariant);
        sets.SetActiveVariant(1, c.footVariant);
        for (int i = 0; i < 4; ++i) {
            w[i]->types.clear();
            p->mWeaponObj[1][i] = w[i];
            p->mWeaponObj[0][i] = nullptr;
        }
        p->ResetWeaponMotions();
        for (int i = 0; i < 4; ++i) {
            if (c.expected[i] < 0) {
                EXPECT_TRUE(w[i]->types.empty()) << "slot " << i;
            } else {
                EXPECT_EQ(w[i]->types, std::vector<int>{c.expected[i]}) << "slot " << i;
            }
        }
    }
    // Missing objects are skipped.
    for (auto& o : p->mWeaponObj[1])
        o = nullptr;
    p->ResetWeaponMotions();
    for (cRestMotionWeapon* o : w)
        o->Destroy(true);
    gGameProgress.weaponSets.Reset();
}

// The leap's landing probe: the wall-run probes ahead, the high ones for
// parameter 1; a hit starts the wall run (24) there.
TEST_F(ClearPlacementTest, TheLeapsProbeFindsAWallAheadAtItsHeight)
{
    struct cCase {
        const char* what;
        float bottom;  // a wall across z = 0.9 from this height to 3 (none: -1)
        int parameter;
        int started;
    };
    const cCase cases[] = {
        {"no wall", -1.0f, 1, 0},
        {"a wall from the floor, low probes", 0.0f, 0, 1},
        {"a wall from the floor, high probes", 0.0f, 1, 1},
        {"a high wall, low probes", 1.6f, 0, 0},
        {"a high wall, high probes", 1.6f, 1, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(EmptyWorld());
        fixtures::ColBlockSpec spec;
        Floor(spec, 4);
        if (c.bottom >= 0.0f) {
            const float h = 3.0f - c.bottom;
            fixtures::AddColWallQuad(spec, D3DXVECTOR3(-2.0f, c.bottom, 0.9f), D3DXVECTOR3(4.0f, 0.0f, 0.0f), h);
            fixtures::AddColWallQuad(spec, D3DXVECTOR3(2.0f, c.bottom, 0.9f), D3DXVECTOR3(-4.0f, 0.0f, 0.0f), h);
        }
        Add(spec);
        // Upright at the origin (an earlier wall run turned it onto its wall).
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles().y = 0.0f;
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
        p->UpdatePlayerMatrices();
        p->SetAction(cObj::kModeNormal, 125, 1, c.parameter);
        EXPECT_EQ(p->ProbeLeapTarget(c.parameter) != 0, c.started != 0);
        EXPECT_EQ(p->action, c.started != 0 ? 24 : 125);
    }
}

// The search as the plain loop over every candidate, one placement test
// each, for the comparison below: 1 and the spot and yaw of the first clear
// one, else 0; the candidates tried.
struct cPlainPlacement {
    int found = 0;
    D3DXVECTOR4 spot{};
    float yaw = 0.0f;
    int candidates = 0;
};

D3DXVECTOR4 PlainThrough(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR4 v(x, y, z, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &v, &m);
    return out;
}

cPlainPlacement PlainSearch(pl0000& p, cGameObj& partner, float front, float middle, float back, float radius)
{
    cPlainPlacement r;
    const D3DXMATRIX& rot = p.RotationMatrix();
    D3DXVECTOR4 base = p.Position();
    const D3DXVECTOR4 up = PlainThrough(rot, 0.0f, 1.0f, 0.0f);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, D3DXVECTOR4(base.x + up.x, base.y + up.y, base.z + up.z, 1.0f),
                                 D3DXVECTOR4(base.x - up.x, base.y - up.y, base.z - up.z, 1.0f), 0, 2, nullptr) != 0)
        base = D3DXVECTOR4(hit.x, hit.y, hit.z, base.w);
    const D3DXMATRIX& inv = p.InverseRotationMatrix();
    const D3DXVECTOR4 own = PlainThrough(inv, p.Position().x, p.Position().y, p.Position().z);
    const D3DXVECTOR4 other = PlainThrough(inv, partner.Position().x, partner.Position().y, partner.Position().z);
    const float baseYaw = std::atan2(other.x - own.x, other.z - own.z);
    const float reach = std::max({std::fabs(front), std::fabs(middle), std::fabs(back)}) + radius;
    for (float yo = 0.0f; yo <= 1.5707964f; yo += 0.08726646f)
        for (float ff = 0.0f; ff <= 1.2f; ff += 0.1f)
            for (float sf = 0.0f; sf <= 1.2f; sf += 0.2f)
                for (int i = 0; i < 8; ++i) {
                    const float side = (i & 1) != 0 ? -(sf * radius) : sf * radius;
                    const float forward = (i & 2) != 0 ? -(ff * reach) : ff * reach;
                    const float yaw = (i & 4) != 0 ? baseYaw - yo : baseYaw + yo;
                    D3DXMATRIX turn, m;
                    D3DXMatrixRotationY(&turn, yaw);
                    D3DXMatrixMultiply(&m, &turn, &rot);
                    m._41 = base.x;
                    m._42 = base.y;
                    m._43 = base.z;
                    ++r.candidates;
                    if (p.IsPlacementClear(PlainThrough(m, side, 0.0f, forward + front),
                                           PlainThrough(m, side, 0.0f, forward + middle),
                                           PlainThrough(m, side, 0.0f, forward + back), radius) == 0)
                        continue;
                    const D3DXVECTOR4 at = PlainThrough(m, side, 0.0f, forward);
                    r.found = 1;
                    r.spot = D3DXVECTOR4(at.x, at.y, at.z, base.w);
                    r.yaw = yaw;
                    return r;
                }
    return r;
}

// The search from the player's place against the plain loop: the same
// answer, candidates, spot and yaw to the bit; nothing moved on a miss.
// Leaves the player where it was; 1 when a spot was found.
int SearchAsThePlainLoop(ClearPlacementTest& t)
{
    pl0000* p = t.p;
    const D3DXVECTOR4 startAt = p->Position();
    const float startYaw = p->Angles().y;
    const cPlainPlacement plain = PlainSearch(*p, *t.partner, -1.0f, 3.0f, 5.0f, 1.0f);
    EXPECT_EQ(p->Position(), startAt);
    const int result = t.Search();
    EXPECT_EQ(result, plain.found);
    EXPECT_EQ(p->placementCandidates, plain.candidates);
    if (result == 1) {
        EXPECT_EQ(std::memcmp(&p->Position(), &plain.spot, sizeof(D3DXVECTOR4)), 0);
        EXPECT_EQ(std::memcmp(&p->Angles().y, &plain.yaw, sizeof(float)), 0);
    } else {
        EXPECT_EQ(p->Position(), startAt);
        EXPECT_FLOAT_EQ(p->Angles().y, startYaw);
    }
    p->Position() = startAt;
    p->Angles().y = startYaw;
    return result;
}

// On random rooms (a floor under pillars, walls and a ceiling patch at
// random), the search answers what the plain loop answers, to the bit.
TEST_F(ClearPlacementTest, TheSearchAnswersAsThePlainLoopOnRandomRooms)
{
    std::mt19937 random(157);
    std::uniform_real_distribution<float> at(-3.0f, 3.0f), size(0.2f, 2.5f), height(0.5f, 3.0f), yaw(-3.1f, 3.1f);
    int found = 0;
    for (int room = 0; room < 16; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        ASSERT_NO_FATAL_FAILURE(EmptyWorld());
        fixtures::ColBlockSpec spec;
        Floor(spec, 10);
        const int pieces = 1 + room % 6;
        for (int k = 0; k < pieces; ++k) {
            const float x = at(random), z = at(random), y = height(random);
            switch (k % 3) {
            case 0:
                for (float h = 0.5f; h < y; h += 1.0f)
                    AddCeilingQuad(spec, x, z, 0.3f, 0.3f, h);
                break;
            case 1:
                AddWallX(spec, x);
                break;
            default:
                AddCeilingQuad(spec, x, z, size(random), size(random), y);
                break;
            }
        }
        Add(spec);
        p->Position() = D3DXVECTOR4(at(random) * 0.3f, 0.0f, at(random) * 0.3f, 1.0f);
        p->Angles().y = yaw(random);
        partner->Position() = D3DXVECTOR4(at(random), 0.0f, at(random), 1.0f);
        found += SearchAsThePlainLoop(*this);
    }
    // Both outcomes occur among the rooms.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, 16);
}

// Corridors (two walls and a ceiling, at a slant) and closed boxes of random
// sizes, which reject many or all candidates: the gathered faces answer as
// the plain loop's queries.
TEST_F(ClearPlacementTest, TheSearchAnswersAsThePlainLoopInCorridorsAndBoxes)
{
    std::mt19937 random(9157);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto in = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    int found = 0;
    constexpr int kRooms = 6;
    for (int room = 0; room < kRooms; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        ASSERT_NO_FATAL_FAILURE(EmptyWorld());
        fixtures::ColBlockSpec spec;
        Floor(spec, 9);
        const float h = in(1.8f, 4.0f), w = in(1.2f, 4.0f), slant = in(-2.0f, 2.0f);
        if (room % 2 == 0) {
            for (const float x : {-w * 0.5f, w * 0.5f}) {
                fixtures::AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, -9.0f), D3DXVECTOR3(slant, 0.0f, 18.0f), h);
                fixtures::AddColWallQuad(spec, D3DXVECTOR3(x + slant, 0.0f, 9.0f), D3DXVECTOR3(-slant, 0.0f, -18.0f),
                                         h);
            }
            AddCeilingQuad(spec, -w * 0.5f - 2.0f, -9.0f, w + 4.0f, 18.0f, h);
        } else {
            const float d = in(2.0f, 7.0f);
            AddWallX(spec, -w);
            AddWallX(spec, d);
            AddCeilingQuad(spec, -9.0f, -9.0f, 18.0f, 18.0f, h);
        }
        Add(spec);
        p->Position() = D3DXVECTOR4(in(-0.3f, 0.3f), 0.0f, in(-0.3f, 0.3f), 1.0f);
        p->Angles().y = in(-3.1f, 3.1f);
        partner->Position() = D3DXVECTOR4(in(-3.0f, 3.0f), 0.0f, in(-3.0f, 3.0f), 1.0f);
        found += SearchAsThePlainLoop(*this);
    }
    EXPECT_LT(found, kRooms) << "some rooms reject every candidate";
}

} // namespace
