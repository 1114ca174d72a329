/*
 * Runs segment, sphere and capsule queries against small collision rooms and checks the hit, its
 * point, its normal and the mesh it names. Rooms are built as byte blocks and registered with the
 * mesh manager, whose state is shared by every query; many cases restart the manager so that only
 * their own room is present. A query object is begun first, then tested, and its result is read
 * afterwards; the same object may be tested again. Expected values come from hand-worked geometry,
 * from trying each face in turn, or from a second way of binding the same room.
 */
#include "hit/cColck.h"

#include "fixtures/ColWriter.h"
#include "fixtures/FakeMeshOwner.h"
#include "hit/ColFaceSet.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace fixtures;

namespace {

// Gives each test its own heap, mesh manager and sweep list. The heap and the blocks are members,
// so they outlive the shutdown calls in TearDown.
class ColckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap must exist before the manager that is started on it.
        ASSERT_EQ(root_.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ColckList::Startup();
    }
    void TearDown() override
    {
        // The hooks are static and lead to objects local to a test, so they are cleared before the
        // next test can query through them. The shutdowns then run in reverse order of the
        // startups.
        cColck::SetPlayerHooks({});
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
    // Registers the room without an owner and without copies, in the block's own place.
    cHitScr* Room(const ColBlockSpec& spec)
    {
        // The bytes stay alive until the test ends, and each block keeps its address when the list
        // grows, because only the pointers move.
        blocks_.push_back(std::make_unique<Bytes>(BuildColBlock(spec)));
        return ColMeshManager::Register(blocks_.back()->data(), blocks_.back()->size(), nullptr, 0);
    }

    Hw::cHeapSystem root_;
    std::vector<std::unique_ptr<Bytes>> blocks_;
};

D3DXVECTOR4 P(float x, float y, float z) { return {x, y, z, 1}; }

// Compares x, y and z within a thousandth; w is not looked at.
void ExpectNear(const D3DXVECTOR4& v, const D3DXVECTOR3& e, const std::string& what)
{
    EXPECT_NEAR(v.x, e.x, 1e-3f) << what;
    EXPECT_NEAR(v.y, e.y, 1e-3f) << what;
    EXPECT_NEAR(v.z, e.z, 1e-3f) << what;
}

enum RoomKind { kFloor, kRamp, kWall, kStairs };

ColBlockSpec Spec(RoomKind r)
{
    switch (r) {
    case kFloor:
        return ColFloor(2);
    case kRamp:
        return ColRamp();
    case kWall:
        return ColWall();
    default:
        return ColStairs();
    }
}

TEST_F(ColckTest, GoldenSegmentsOnTheFixtureRooms)
{
    // The ramp rises 1 for every 2 along z, so its normal is (0, 2, -1) divided by the root of 5,
    // about (0, 0.894, -0.447).
    const float s = 1.0f / std::sqrt(5.0f);
    // Faces answer from their front side only: the same line through the floor or the wall hits
    // one way and misses the other. Position and normal are left empty for a miss, as they are not
    // compared.
    struct Case {
        const char* what;
        RoomKind room;
        D3DXVECTOR4 a, b;
        int hit;
        D3DXVECTOR3 pos, normal;
    } cases[] = {
        {"floor from above", kFloor, P(0.5f, 1, 0.5f), P(0.5f, -1, 0.5f), 1, {0.5f, 0, 0.5f}, {0, 1, 0}},
        {"floor from behind", kFloor, P(0.5f, -1, 0.5f), P(0.5f, 1, 0.5f), 0, {}, {}},
        {"leaving the floor", kFloor, P(0.5f, 0, 0.5f), P(0.5f, 1, 0.5f), 0, {}, {}},
        {"slanting onto the floor", kFloor, P(0.2f, 1, 0.2f), P(1.8f, -1, 1.8f), 1, {1, 0, 1}, {0, 1, 0}},
        {"ramp", kRamp, P(1, 5, 1), P(1, -5, 1), 1, {1, 0.5f, 1}, {0, 2 * s, -s}},
        {"wall", kWall, P(1, 1, 1), P(-1, 1, 1), 1, {0, 1, 1}, {1, 0, 0}},
        {"wall from behind", kWall, P(-1, 1, 1), P(1, 1, 1), 0, {}, {}},
        {"stair tread", kStairs, P(1, 5, 1.25f), P(1, -5, 1.25f), 1, {1, 0.75f, 1.25f}, {0, 1, 0}},
        {"first riser", kStairs, P(1, 0.1f, -1), P(1, 0.1f, 3), 1, {1, 0.1f, 0}, {0, 0, -1}},
        {"A = B above the floor", kFloor, P(0.5f, 1, 0.5f), P(0.5f, 1, 0.5f), 0, {}, {}},
        {"past the floor's edge", kFloor, P(3, 1, 3), P(3, -1, 3), 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the room of the previous case, whose faces would otherwise answer too.
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ASSERT_NE(Room(Spec(c.room)), nullptr);
        cColck q;
        q.BeginOwnerQuery(nullptr, 0, 0);
        EXPECT_EQ(q.TestSegment(c.a, c.b, 0, 0), c.hit);
        // The result read below is the one this second call left in the query, so the cached
        // form's point and normal are checked as well.
        EXPECT_EQ(q.TestSegmentCached(c.a, c.b, 0, 0), c.hit) << "the cached form agrees";
        if (c.hit == 0)
            continue;
        ExpectNear(q.Result().GetPos(), c.pos, "position");
        ExpectNear(q.Result().GetNormal(), c.normal, "normal");
        // A hit pulls the segment's second point back to where it met the face; a later reader of
        // the points sees the shortened segment.
        ExpectNear(*q.GetWorldPoint(1, false), c.pos, "the segment ends at the hit");
        EXPECT_NE(q.Result().GetHitMesh(), nullptr);
        EXPECT_GE(q.Result().GetFace(), 0);
    }
}

// The drones' ground probe (0.6 down their body's axis, upright and
// tilted) from a table of points over the fixture rooms: the walk's answer
// is the answer of every front face tried in turn, and its point the
// nearest of theirs.
TEST_F(ColckTest, GroundProbesAgreeWithEveryFace)
{
    const ColBlockSpec rooms[] = {ColFloor(8), ColStairs(), ColRamp()};
    // Each probe is about 0.6 long: the second offset measures 0.601 and the third 0.597.
    const D3DXVECTOR3 downs[] = {{0, -0.6f, 0}, {0.21f, -0.55f, 0.12f}, {-0.3f, -0.5f, -0.13f}};
    const float heights[] = {0.13f, 0.31f, 0.59f, 0.61f, 0.83f, 1.7f};
    for (const ColBlockSpec& spec : rooms) {
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        cHitScr* room = Room(spec);
        ASSERT_NE(room, nullptr);
        const std::uint32_t faces = room->GetBlock().faceCount;
        int hits = 0, probes = 0;
        for (int ix = 0; ix < 5; ++ix)
            for (int iz = 0; iz < 5; ++iz)
                for (float h : heights)
                    for (const D3DXVECTOR3& down : downs) {
                        const float x = 0.37f + 0.83f * static_cast<float>(ix), z = -0.29f + 0.77f * static_cast<float>(iz);
                        // The start rises by 0.25 per unit of z, half the ramp's slope, so over
                        // sloping ground the probes begin at varied distances from the surface,
                        // some of them beneath it.
                        const D3DXVECTOR3 a(x, h + 0.25f * z, z), b = a + down;
                        bool met = false;
                        float best = 0;
                        D3DXVECTOR3 nearest;
                        // The reference answer tries every face without the tree, so a leaf passed
                        // over by the walk shows up as a difference.
                        for (std::uint32_t f = 0; f < faces; ++f) {
                            D3DXVECTOR3 v[3], at;
                            const D3DXVECTOR3 normal = room->GetFaceNormal(f);
                            // A face counts only if its normal points against the probe. A dot
                            // product of 0 is a probe parallel to the face, which is skipped like
                            // a face seen from behind.
                            if (!room->GetFaceVertices(f, v) || D3DXVec3Dot(&normal, &down) >= 0 ||
                                Geom::SegmentTriangleIntersect(&at, a, b, v[0], v[1], v[2]) == 0)
                                continue;
                            const D3DXVECTOR3 d = at - a;
                            // The first face met sets the distance; until then best holds no
                            // measured value. Squared lengths suffice because only their order
                            // matters.
                            if (!met || D3DXVec3LengthSq(&d) < best) {
                                best = D3DXVec3LengthSq(&d);
                                nearest = at;
                            }
                            met = true;
                        }
                        cColck q;
                        q.BeginOwnerQuery(nullptr, 0, 0);
                        SCOPED_TRACE(::testing::Message() << "from " << a.x << ", " << a.y << ", " << a.z << " by "
                                                          << down.x << ", " << down.y << ", " << down.z);
                        ++probes;
                        ASSERT_EQ(q.TestSegment(P(a.x, a.y, a.z), P(b.x, b.y, b.z), 0, 0), met ? 1 : 0);
                        if (!met)
                            continue;
                        ++hits;
                        ExpectNear(q.Result().GetPos(), nearest, "the nearest face's point");
                    }
        // Both outcomes must occur in each room, or the comparison would hold without testing
        // much.
        EXPECT_GT(hits, 0);
        EXPECT_LT(hits, probes);
    }
}

// A level floor's bounds have no height, so the walk must accept a point lying exactly on their
// edge. In the first case the segment falls 1.2 from y = 0.7 and meets 0.3 after a third of its
// length, a fraction that binary floats cannot hold exactly.
TEST_F(ColckTest, SegmentsFindRaisedAndMovedFloors)
{
    struct Case {
        D3DXVECTOR3 corner;
        D3DXVECTOR4 a, b;
    } cases[] = {
        {{-2, 0.3f, -2}, P(0.5f, 0.7f, 0.5f), P(0.5f, -0.5f, 0.5f)},
        {{-2, 0.3f, -2}, P(0.5f, 1.7f, 0.5f), P(0.5f, 0, 0.5f)},
        {{-2, 0, -2}, P(0.5f, 0.4f, 0.5f), P(0.5f, -0.8f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner.y);
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ColBlockSpec spec;
        AddColFloorQuad(spec, c.corner, 4, 4);
        ASSERT_NE(Room(spec), nullptr);
        cColck q;
        q.BeginOwnerQuery(nullptr, 0, 0);
        EXPECT_EQ(q.TestSegment(c.a, c.b, 0, 0), 1) << "the flat box's edge point is inside it";
        ExpectNear(q.Result().GetPos(), {0.5f, c.corner.y, 0.5f}, "position");
    }
    // A rigid copy on an owner's bone, moved away from its block's place.
    ColMeshManager::Shutdown();
    ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
    cFakeMeshOwner owner;
    D3DXMatrixTranslation(&owner.bones[0], 10, 2, 0);
    blocks_.push_back(std::make_unique<Bytes>(BuildColBlock(ColFloor(2))));
    // Bone 0 with copies asked for: the bone carries the floor by (10, 2, 0), so it spans x from
    // 10 to 12 at height 2.
    ASSERT_NE(ColMeshManager::BindBlock(blocks_.back()->data(), blocks_.back()->size(), &owner, 0, 1), nullptr);
    ColMeshManager::UpdateAll();
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    EXPECT_EQ(q.TestSegment(P(0.5f, 1, 0.5f), P(0.5f, -1, 0.5f), 0, 0), 0) << "not where the block lies";
    EXPECT_EQ(q.TestSegment(P(10.5f, 3, 0.5f), P(10.5f, 1, 0.5f), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {10.5f, 2, 0.5f}, "on the moved copy");
    EXPECT_EQ(q.Result().GetMeshOwner(), &owner);
    cColck sphere;
    sphere.BeginQuery(cColck::kSweep, nullptr, 0, 0);
    // The centre is 0.2 above the floor with radius 0.3, so the sphere reaches it and the point
    // reported is straight below the centre.
    EXPECT_EQ(sphere.TestSphere(P(11.5f, 2.2f, 1.5f), 0.3f, 0, 0), 1);
    ExpectNear(sphere.Result().GetPos(), {11.5f, 2, 1.5f}, "below the sphere");
}

// What a query answers, compared bit for bit.
struct Answer {
    int hit;
    std::int32_t face;
    D3DXVECTOR4 pos, resolved, contactNormal;
    bool operator==(const Answer& o) const
    {
        // Comparing bytes is stricter than comparing floats: 0 and -0 count as different, and no
        // tolerance hides a rounding difference between the two paths.
        return hit == o.hit && face == o.face && std::memcmp(&pos, &o.pos, sizeof pos) == 0 &&
               std::memcmp(&resolved, &o.resolved, sizeof resolved) == 0 &&
               std::memcmp(&contactNormal, &o.contactNormal, sizeof contactNormal) == 0;
    }
};

// The same random segments, sweeps and capsules on each fixture room bound
// without copies (the faces' records) and with copies (their corners).
TEST_F(ColckTest, FaceRecordsAnswerAsTheCorners)
{
    constexpr int kCases = 300;
    // The modes take turns, so the 300 cases give each of them 75.
    const int modes[] = {cColck::kSegment, cColck::kSweptSphere, cColck::kSweep, cColck::kCapsule};
    for (RoomKind room : {kFloor, kRamp, kWall, kStairs}) {
        SCOPED_TRACE(room);
        std::vector<Answer> answers[2];
        for (int copy = 0; copy < 2; ++copy) {
            ColMeshManager::Shutdown();
            ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
            // Read after the restart and before the binding, so the growth checked below belongs
            // to this mesh alone.
            const std::size_t before = cHitScrBase::RecordBytes();
            blocks_.push_back(std::make_unique<Bytes>(BuildColBlock(Spec(room))));
            cHitScr* mesh = ColMeshManager::Register(blocks_.back()->data(), blocks_.back()->size(), nullptr, copy);
            ASSERT_NE(mesh, nullptr);
            const std::uint32_t faces = mesh->GetBlock().faceCount;
            if (copy == 0) {
                ASSERT_NE(mesh->GetFaceRecord(0), nullptr);
                // An index one past the last face gives null, not the memory behind the records.
                EXPECT_EQ(mesh->GetFaceRecord(faces), nullptr);
                EXPECT_EQ(cHitScrBase::RecordBytes(), before + faces * sizeof(Geom::TriangleRecord));
            } else {
                EXPECT_EQ(mesh->GetFaceRecord(0), nullptr) << "moving faces keep no records";
                EXPECT_EQ(cHitScrBase::RecordBytes(), before);
            }
            // Seeded afresh in each pass, so case i has the same input with and without copies and
            // the answers can be compared by index.
            std::mt19937 rng(91);
            std::uniform_real_distribution<float> at(-1.0f, 5.0f), radius(0.05f, 1.0f);
            for (int i = 0; i < kCases; ++i) {
                // Drawn in order: argument order would differ between compilers.
                float v[6];
                for (float& x : v)
                    x = at(rng);
                // Lowering y by 2 turns the range -1 to 5 into -3 to 3, so the segments run both
                // above and below the floor.
                const D3DXVECTOR4 a = P(v[0], v[1] - 2.0f, v[2]), b = P(v[3], v[4] - 2.0f, v[5]);
                const float r = radius(rng);
                const int mode = modes[i % 4];
                cColck q;
                int hit;
                if (mode == cColck::kSegment) {
                    q.BeginOwnerQuery(nullptr, 0, 0);
                    hit = q.TestSegment(a, b, 0, 0);
                } else if (mode == cColck::kCapsule) {
                    q.BeginCapsuleQuery(a, b, r, nullptr, 0, 0);
                    hit = q.TestCapsule(a, b, r, 0, 0);
                } else {
                    q.BeginQuery(mode, nullptr, 0, 0);
                    // Both sweeping modes share the capsule test; only the mode given when the
                    // query begins tells them apart.
                    hit = q.TestCapsule(a, b, r, 0, 0);
                }
                answers[copy].push_back(
                    {hit, q.Result().GetFace(), q.Result().GetPos(), q.Result().GetResolvedPos(),
                     q.Result().GetContactNormal()});
            }
        }
        int hits = 0;
        for (int i = 0; i < kCases; ++i) {
            // Misses are compared too, with whatever point and face the query holds after them.
            EXPECT_TRUE(answers[0][std::size_t(i)] == answers[1][std::size_t(i)]) << "case " << i;
            hits += answers[0][std::size_t(i)].hit != 0;
        }
        // More than 15 of the 300 cases must hit in each room; otherwise equal answers could be
        // nothing but equal misses.
        EXPECT_GT(hits, kCases / 20) << "the table reaches the faces";
    }
    ColMeshManager::Shutdown();
    EXPECT_EQ(cHitScrBase::RecordBytes(), 0u) << "released with their meshes";
    // TearDown shuts the manager down once more, so it is started again to leave the state it
    // expects.
    ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
}

TEST_F(ColckTest, AEqualsBSkipsTheWalk)
{
    ASSERT_NE(Room(ColLargeRoom()), nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    EXPECT_EQ(q.TestSegment(P(50.5f, 0.5f, 50.5f), P(50.5f, 0.5f, 50.5f), 0, 0), 0);
    // No step is counted, so the answer comes before the tree is entered and not from a walk that
    // found nothing.
    EXPECT_EQ(q.GetWalkSteps(), 0);
}

TEST_F(ColckTest, SegmentsThatGatherNoLeafMissAfterAHit)
{
    // The same query object first hits the floor, then meets no leaf: in a
    // world without meshes, and beside a floor far from the segment.
    for (const bool floorStays : {false, true}) {
        SCOPED_TRACE(floorStays ? "floor far away" : "no mesh");
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ASSERT_NE(Room(ColFloor(2)), nullptr);
        cColck q;
        q.BeginOwnerQuery(nullptr, 0, 0);
        ASSERT_EQ(q.TestSegment(P(0.5f, 1, 0.5f), P(0.5f, -1, 0.5f), 0, 0), 1);
        if (!floorStays) {
            ColMeshManager::Shutdown();
            ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        }
        // One end is 3 units away and the other only about 0.001, so an ordinary segment and a
        // nearly empty one are both tried.
        for (const D3DXVECTOR4& end : {P(40, 1, 43), P(40, 1, 40.001f)}) {
            EXPECT_EQ(q.TestSegment(P(40, 1, 40), end, 0, 0), 0);
            // A miss has to clear what the earlier hit left: the count, the steps and the
            // candidates. Stale values here would pass for a fresh answer.
            EXPECT_EQ(q.GetHitCount(), 0);
            EXPECT_EQ(q.GetWalkSteps(), 0);
            EXPECT_EQ(q.Candidates().count, 0);
            EXPECT_EQ(q.GetWorldPoint(1, false)->z, end.z) << "the segment keeps its end";
        }
    }
}

TEST_F(ColckTest, LongSegmentsAreWalkedWithinTheStepLimit)
{
    // The large floor with a riser facing -x standing at x = 60.
    ColBlockSpec spec = ColLargeRoom();
    // At z = 0.5 this triangle reaches up to y = 0.75, so the segment at height 0.1 below meets
    // it.
    AddColTriangle(spec, {60, 0, 0}, {60, 1, 0}, {60, 0, 2});
    ASSERT_NE(Room(spec), nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    // The height falls from 0.5 to -0.5, so the floor is crossed halfway, at (50, 0, 50), well
    // past the riser's reach in z.
    EXPECT_EQ(q.TestSegment(P(0.5f, 0.5f, 0.5f), P(99.5f, -0.5f, 99.5f), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {50, 0, 50}, "slanting onto the far floor");
    // Sixty units along the floor, leaf after leaf, to the riser.
    EXPECT_EQ(q.TestSegment(P(0.5f, 0.1f, 0.5f), P(99.5f, 0.1f, 0.5f), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {60, 0.1f, 0.5f}, "riser");
    ExpectNear(q.Result().GetNormal(), {-1, 0, 0}, "riser normal");
    EXPECT_GT(q.GetWalkSteps(), 10);
    // A 100-unit segment lying in the floor meets nothing within 101 steps.
    EXPECT_EQ(q.TestSegment(P(0.1f, 0, 10.5f), P(100.1f, 0, 10.5f), 0, 0), 0);
    EXPECT_GT(q.GetWalkSteps(), 10);
    EXPECT_LE(q.GetWalkSteps(), 101);
    // The cached walk stops after 11 steps: the riser is out of its reach.
    cColck c;
    c.BeginOwnerQuery(nullptr, 0, 0);
    EXPECT_EQ(c.TestSegmentCached(P(0.5f, 0.1f, 0.5f), P(99.5f, 0.1f, 0.5f), 0, 0), 0);
    EXPECT_EQ(c.GetWalkSteps(), 11);
}

// A slanting face listed in the start's leaf is met far along the segment;
// a riser nearer the start stands only in leaves further on: the walk after
// the first hit finds it.
TEST_F(ColckTest, AHitInTheStartLeafIsNotTheLastWord)
{
    ColBlockSpec spec = ColFloor(40);
    // On this face x is 35.5 - 35.5 * z / 35, so at z = 0.5 it is met near x = 35, behind the
    // riser at x = 20.
    AddColTriangle(spec, {35.5f, 0, 0}, {35.5f, 1, 0}, {0, 0.5f, 35});
    AddColTriangle(spec, {20, 0, 0}, {20, 1, 0}, {20, 0, 2});
    ASSERT_NE(Room(spec), nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    ASSERT_EQ(q.TestSegment(P(0.5f, 0.5f, 0.5f), P(39.5f, 0.5f, 0.5f), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {20, 0.5f, 0.5f}, "the nearer riser");
    ExpectNear(q.Result().GetNormal(), {-1, 0, 0}, "riser normal");
    // Beyond the riser's reach the slanting face is the answer.
    ASSERT_EQ(q.TestSegment(P(0.5f, 0.5f, 3.5f), P(39.5f, 0.5f, 3.5f), 0, 0), 1);
    // The riser ends at z = 2, so at z = 3.5 the segment passes it and meets the slanting face at
    // x = 31.95.
    EXPECT_NEAR(q.Result().GetPos().x, 35.5f - 35.5f * 3.5f / 35, 1e-2f);
}

// A floor with a ramp and a raised quad beside it in one block: the tree's
// leaves over the floor are uneven, and a leaf's side borders several
// leaves while it names one. Straight down, every point of the floor is met
// and so are the ramp and the quad.
TEST_F(ColckTest, AWalkGoesOnInTheLeafPastItsCrossing)
{
    ColBlockSpec spec = ColFloor(4);
    // Two triangles form a ramp with y = z / 2, which gives the height 0.5 expected at z = 1.
    AddColTriangle(spec, {6, 0, 0}, {8, 0, 0}, {6, 1, 2});
    AddColTriangle(spec, {8, 1, 2}, {6, 1, 2}, {8, 0, 0});
    AddColFloorQuad(spec, {10, 0.4f, 0}, 2, 4);
    ASSERT_NE(Room(spec), nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    // The probes sit at the centres of quarter-unit cells, 16 by 16 of them. The values are exact
    // in binary, so none drifts onto a whole-unit edge.
    for (float x = 0.125f; x < 4; x += 0.25f)
        for (float z = 0.125f; z < 4; z += 0.25f) {
            ASSERT_EQ(q.TestSegment(P(x, 1, z), P(x, -1, z), 0, 0), 1) << x << " " << z;
            ExpectNear(q.Result().GetPos(), {x, 0, z}, "floor");
        }
    EXPECT_EQ(q.TestSegment(P(7, 2, 1), P(7, -1, 1), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {7, 0.5f, 1}, "ramp");
    EXPECT_EQ(q.TestSegment(P(11, 2, 2), P(11, -1, 2), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {11, 0.4f, 2}, "raised quad");
}

// A skinned floor follows its bones: the queries meet it where the last
// update skinned it, in the groups the query reaches, and not at the bind
// pose; a disabled one is passed over, and the gathered face sets leave such
// a box to the thread queries.
TEST_F(ColckTest, SkinnedMeshesAnswerWhereTheirBonesAre)
{
    ColBlockSpec spec = ColFloor(2);
    spec.skinned = true;
    spec.weights.resize(spec.vertices.size());
    // Each vertex follows bone 1 with its whole weight, so the floor moves rigidly and its place
    // can be told from that bone's matrix.
    for (ColSkinWeightSpec& w : spec.weights)
        w.bone[0] = 1, w.weight[0] = 100;
    // One group tied to bone 1 takes in every face, so its reach is the reach of the whole floor.
    spec.groups = {{1, {}, 0.0f}};
    for (std::uint32_t f = 0; f < spec.faces.size(); ++f)
        spec.groups[0].faces.push_back(f);
    const Bytes block = BuildColBlock(spec);
    cFakeMeshOwner owner;
    D3DXMatrixTranslation(&owner.bones[1], 10, 5, 0);
    cHitScr* skin = ColMeshManager::BindBlock(block.data(), block.size(), &owner, -1, 1);
    ASSERT_NE(skin, nullptr);

    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    // No update has run since the binding, so binding alone must already have skinned the floor to
    // height 5.
    ASSERT_EQ(q.TestSegment(P(11, 6, 1), P(11, 4, 1), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {11, 5, 1}, "the skinned floor");
    EXPECT_EQ(q.Result().meshOwner, &owner);
    EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), 0, 0), 0) << "nothing at the bind pose";
    cColck cap;
    // The capsule given here is only a filler; the one that matters is passed to the test below.
    cap.BeginCapsuleQuery(P(0, 0, 0), P(0, 0, 0), 0, nullptr, 0, 0);
    // The axis runs 0.1 above the floor with radius 0.2. It is parallel to the floor, and the
    // point reported lies below its middle, at x = 11.
    EXPECT_EQ(cap.TestCapsuleDirect(P(10.2f, 5.1f, 1), P(11.8f, 5.1f, 1), 0.2f, 0, 0), 1);
    ExpectNear(cap.Result().GetPos(), {11, 5, 1}, "capsule lying on the skinned floor");

    // The bones move: the next update skins the floor where they are now.
    D3DXMatrixTranslation(&owner.bones[1], 10, 7, 0);
    ColMeshManager::UpdateAll();
    ASSERT_EQ(q.TestSegment(P(11, 8, 1), P(11, 4, 1), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {11, 7, 1}, "moved with its bone");

    cColFaceSet set;
    // The box takes its upper corner first. It surrounds the moved floor, and 0 tells the caller
    // that the set cannot stand in for the queries here; the box 40 units further along x returns
    // 1.
    EXPECT_EQ(set.Gather(D3DXVECTOR3(13, 8, 3), D3DXVECTOR3(9, 6, -1), 0, 0), 0) << "left to the thread queries";
    EXPECT_EQ(set.Gather(D3DXVECTOR3(53, 8, 3), D3DXVECTOR3(49, 6, -1), 0, 0), 1) << "out of its groups' reach";

    skin->SetFlags(cHitScrBase::kDisabled);
    EXPECT_EQ(q.TestSegment(P(11, 8, 1), P(11, 4, 1), 0, 0), 0) << "disabled";
}

// A mesh bound to an object's bone without asking for copies is still met
// where the bone places it, by segments and capsules, and moves with it.
TEST_F(ColckTest, OwnedMeshesAreMetWhereTheirBonePlacesThem)
{
    const Bytes block = BuildColBlock(ColFloor(2));
    cFakeMeshOwner owner;
    D3DXMatrixTranslation(&owner.bones[1], 20, 3, 0);
    // The last argument asks for no copies, yet the bone must still place the floor: (20, 3, 0)
    // puts it at x from 20 to 22 and height 3.
    ASSERT_NE(ColMeshManager::BindBlock(block.data(), block.size(), &owner, 1, 0), nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    ASSERT_EQ(q.TestSegment(P(20.5f, 4, 0.5f), P(20.5f, 2, 0.5f), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {20.5f, 3, 0.5f}, "segment");
    EXPECT_EQ(q.TestSegment(P(0.5f, 1, 0.5f), P(0.5f, -1, 0.5f), 0, 0), 0) << "nothing in the block's own place";
    cColck cap;
    cap.BeginCapsuleQuery(P(0, 0, 0), P(0, 0, 0), 0, nullptr, 0, 0);
    EXPECT_EQ(cap.TestCapsuleDirect(P(20.2f, 3.1f, 1), P(21.8f, 3.1f, 1), 0.2f, 0, 0), 1) << "capsule";
    D3DXMatrixTranslation(&owner.bones[1], 20, 6, 0);
    // The new matrix takes effect through this update. The next segment starts above height 6 and
    // ends below the old height 3, so the point shows which place was used.
    ColMeshManager::UpdateAll();
    ASSERT_EQ(q.TestSegment(P(20.5f, 7, 0.5f), P(20.5f, 2, 0.5f), 0, 0), 1);
    ExpectNear(q.Result().GetPos(), {20.5f, 6, 0.5f}, "moved with the bone");
}

// The hooks are plain functions without arguments, so each case passes its player and its
// alternate state through these two variables.
const cColMeshOwner* gPlayerObj = nullptr;
bool gAlt = false;
const cColMeshOwner* ThePlayer() { return gPlayerObj; }
bool Alternate() { return gAlt; }

// Bits 24 to 27 of a face's flags hold its type, and the type mask rejects type n by bit n:
// 0x03000000 is type 3 and falls to 1 << 3. The exclude mask works on the low 24 bits. Separate
// rules for 0x800 and 0x80000 depend on who asks.
TEST_F(ColckTest, FaceFilters)
{
    cFakeMeshOwner player, enemy;
    enum Who { kNobody, kPlayer, kEnemy };
    struct Case {
        const char* what;
        std::uint32_t faceFlags;
        std::uint32_t exclude, type;
        // With no player present neither bit is tested. Otherwise the player skips 0x800, or
        // 0x80000 in the alternate state, and anyone else, even a query without an owner, skips
        // both.
        bool havePlayer, alternate;
        Who owner;
        int hit;
    } cases[] = {
        {"type 3 masked", 0x03000000, 0, 1u << 3, false, false, kNobody, 0},
        {"type 3, other bit", 0x03000000, 0, 1u << 2, false, false, kNobody, 1},
        {"type 0 decided by bit 0", 0, 0, 1u, false, false, kNobody, 0},
        {"type 2, bit 0", 0x02000000, 0, 1u, false, false, kNobody, 1},
        {"exclude bit", 0x4, 0x4, 0, false, false, kNobody, 0},
        {"exclude ignores bits above 23", 0x20000000, 0x20000000, 0, false, false, kNobody, 1},
        {"player skips 0x800", 0x800, 0, 0, true, false, kPlayer, 0},
        {"player takes 0x80000", 0x80000, 0, 0, true, false, kPlayer, 1},
        {"alternate player takes 0x800", 0x800, 0, 0, true, true, kPlayer, 1},
        {"alternate player skips 0x80000", 0x80000, 0, 0, true, true, kPlayer, 0},
        {"enemy skips 0x800", 0x800, 0, 0, true, false, kEnemy, 0},
        {"enemy skips 0x80000", 0x80000, 0, 0, true, false, kEnemy, 0},
        {"no player, no owner: no rule", 0x80800, 0, 0, false, false, kNobody, 1},
        {"a player and no owner", 0x800, 0, 0, true, false, kNobody, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ColBlockSpec spec;
        AddColFloorQuad(spec, {0, 0, 0}, 2, 2, 255, c.faceFlags);
        ASSERT_NE(Room(spec), nullptr);
        // Set before the query begins, so the hooks already give this case's player when the owner
        // is handed over.
        gPlayerObj = c.havePlayer ? &player : nullptr;
        gAlt = c.alternate;
        cColck::SetPlayerHooks({&ThePlayer, &Alternate});
        cColck q;
        q.BeginOwnerQuery(c.owner == kPlayer ? &player : (c.owner == kEnemy ? &enemy : nullptr), 0, 0);
        EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), c.exclude, c.type), c.hit);
    }
}

TEST_F(ColckTest, InstanceWordsAndRemovalMask)
{
    ColBlockSpec spec;
    // Type 3 with bit 0x4 set, so the face can be refused by the exclude mask or by type bit 3,
    // and each word below can be seen to change one of these.
    AddColFloorQuad(spec, {0, 0, 0}, 2, 2, 255, 0x03000004);
    cHitScr* m = Room(spec);
    ASSERT_NE(m, nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), 0x4, 0), 0);
    m->SetRemovalMask(0x4);
    EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), 0x4, 0), 1) << "the removal mask lifts the exclusion";
    // The reported flags are those left after the removal: 0x4 is gone and the type remains.
    EXPECT_EQ(q.Result().GetSurfaceFlags(), 0x03000000u);
    // The override replaces the type in the test: the face is still type 3, but 0x2 shares a bit
    // with the mask 0x2 and is refused.
    m->SetSurfaceOverride(0x2);
    EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), 0, 0x2), 0) << "word B against the type mask";
    // All bits set is a special value and not an ordinary mask: it shares bit 0x8 with the type
    // mask, and type 3 would fall to that bit as well, yet the face is accepted.
    m->SetSurfaceOverride(0xFFFFFFFFu);
    EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), 0, 0x8), 1) << "word B -1 accepts";
    m->SetFlags(cHitScrBase::kDisabled);
    EXPECT_EQ(q.TestSegment(P(1, 1, 1), P(1, -1, 1), 0, 0), 0) << "disabled";
}

TEST_F(ColckTest, UpAxisNormalAndMatchSurface)
{
    cHitScr* m = Room(ColRamp());
    ASSERT_NE(m, nullptr);
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    ASSERT_EQ(q.TestSegment(P(1, 5, 1), P(1, -5, 1), 0, 0), 1);
    // Set after the query has run: GetNormal looks at the mesh's flags when it is called, so the
    // same result now answers with the up axis.
    m->SetFlags(cHitScrBase::kUpAxisNormal);
    ExpectNear(q.Result().GetNormal(), {0, 1, 0}, "up axis");
    ExpectNear(q.Result().GetContactNormal(), {0, 2 / std::sqrt(5.0f), -1 / std::sqrt(5.0f)}, "face normal kept");

    cColckResult r;
    // A mask bit n matches type n, up to 0x8000 for type 15. A high bit such as 0x10000000 is
    // compared with the flags themselves, and when it is absent the match fails even though bit 3
    // fits type 3. An empty mask matches nothing.
    struct Case {
        std::uint32_t flags, mask;
        int match;
    } cases[] = {
        {0x03000000, 0, 0},          {0x03000000, 1u << 3, 1}, {0x03000000, 1u << 2, 0},
        {0x13000000, 0x10000000, 1}, {0x03000000, 0x10000008, 0}, {0x0F000000, 0x8000, 1},
        {0x0F000000, 0x4000, 0},
    };
    for (const Case& c : cases) {
        r.surfaceFlags = c.flags;
        EXPECT_EQ(r.MatchSurface(c.mask), c.match) << std::hex << c.flags << " " << c.mask;
    }
    r.surfaceFlags = 0x03000005;
    // Every low bit asked for must be present, 5 within 5 but not 7 within 5. The type bits do not
    // count: 0x0F asks for more than the 0x03 stored and still passes.
    EXPECT_EQ(r.HasFlags(0x0F000005), 1);
    EXPECT_EQ(r.HasFlags(0x7), 0);
}

TEST_F(ColckTest, CapsulesTouchWhatSegmentsLeave)
{
    ASSERT_NE(Room(ColFloor(2)), nullptr);
    // Both queries face the same floor. The segment starts on it and moves away from its front,
    // which is no crossing, while the capsule only asks how near the face is.
    cColck seg, cap;
    seg.BeginOwnerQuery(nullptr, 0, 0);
    EXPECT_EQ(seg.TestSegment(P(0.5f, 0, 0.5f), P(0.5f, 1, 0.5f), 0, 0), 0) << "mode 1 leaving the face";
    cap.BeginCapsuleQuery(P(0, 0, 0), P(0, 0, 0), 0, nullptr, 0, 0);
    EXPECT_EQ(cap.TestCapsuleDirect(P(0.5f, 0, 0.5f), P(0.5f, 1, 0.5f), 0.2f, 0, 0), 1) << "mode 7 touching it";
    ExpectNear(cap.Result().GetPos(), {0.5f, 0, 0.5f}, "closest face point");
    // The axis is 0.1 above the floor and the radius 0.2, so they overlap; at 0.3 the next one
    // falls short. The axis is parallel to the floor, and the point is taken below its middle, x =
    // 1.
    EXPECT_EQ(cap.TestCapsule(P(0.2f, 0.1f, 0.5f), P(1.8f, 0.1f, 0.5f), 0.2f, 0, 0), 1) << "lying on the floor";
    ExpectNear(cap.Result().GetPos(), {1, 0, 0.5f}, "below the centre");
    EXPECT_EQ(cap.TestCapsule(P(0.2f, 0.3f, 0.5f), P(1.8f, 0.3f, 0.5f), 0.2f, 0, 0), 0) << "out of reach";
    // Height and radius are those of the capsule that touched, but z = 3.5 is 1.5 beyond the
    // floor's edge at z = 2.
    EXPECT_EQ(cap.TestCapsule(P(0.2f, 0.1f, 3.5f), P(1.8f, 0.1f, 3.5f), 0.2f, 0, 0), 0) << "past the edge";
}

TEST_F(ColckTest, WorldPointsAndTheFullList)
{
    cColck q;
    q.SetTriangle(P(1, 0, 0), P(2, 0, 0), P(3, 0, 0), true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(q.GetWorldPoint(i, false)->x, float(i + 1));
    // Only 0 to 2 name points. 256 and 257 would become 0 and 1 if the index were cut to a byte,
    // so they must give null as well.
    for (int i : {3, 256, 257, -1})
        EXPECT_EQ(q.GetWorldPoint(i, false), nullptr) << i;

    // The per-thread sphere objects hold their entries from the start.
    EXPECT_EQ(ColckList::GetCount(), 5);
    // Takes every free entry, so the next sweep finds the list full.
    std::vector<cColck> many(std::size_t(ColckList::kCapacity - ColckList::GetCount()));
    for (cColck& c : many)
        ASSERT_EQ(c.BeginSweep(0.5f, nullptr, 0, 0), 1);
    cColck late;
    // A mode and radius other than those of the sweep, so that a partial change by the refused
    // call would show.
    late.SetModeRadius(cColck::kSegment, 2);
    EXPECT_EQ(late.BeginSweep(0.5f, nullptr, 0, 0), 0);
    EXPECT_EQ(late.GetMode(), cColck::kSegment) << "a refused sweep leaves the query unchanged";
    EXPECT_EQ(late.GetRadius(), 2);
    // The refused sweep has taken no entry, and the count stays at the capacity.
    EXPECT_EQ(ColckList::GetCount(), ColckList::kCapacity);
}

} // namespace
