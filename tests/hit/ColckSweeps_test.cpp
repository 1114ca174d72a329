// Registered sweeps: the slide that pushes an owner out of a wall, the carry
// and the position-set flag, the plain step, the fetch by owner over the
// workers, the room 0x300 rule, and the list's upkeep.

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"

#include "fixtures/ColWriter.h"
#include "fixtures/FakeMeshOwner.h"
#include "hit/ColMeshManager.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "scene/HitSceneHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace fixtures;

namespace {

// Always a point with w = 1; no test here needs another w.
D3DXVECTOR4 P(float x, float y, float z) { return {x, y, z, 1}; }

void Place(D3DXMATRIX* m, const D3DXVECTOR4& at)
{
    D3DXMatrixTranslation(m, at.x, at.y, at.z);
}

// Adds to the collision systems a list with no sweeps in it and the global switches at rest. Tests
// assert exact list counts and worker counts, so anything left over from an earlier test would
// make them fail.
class ColckSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(root_.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ColckList::Startup();
        InstallHitSceneHooks();
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        // The per-thread sphere objects leave at the first retire step.
        ColckList::DropDead();
        ASSERT_EQ(ColckList::GetCount(), 0);
        GameFlags::Store(2, 0);
    }
    void TearDown() override
    {
        GameFlags::Store(2, 0);
        ColckList::SetSpecialSceneQuery(nullptr);
        // A test may leave its local JobManager installed; by now that object is destroyed, so the
        // pointer has to go before anything else uses the list.
        ColckList::SetWorkers(nullptr);
        ThreadShutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
    void Room(const ColBlockSpec& spec)
    {
        // Each block is held through its own pointer so that it stays in place when the vector
        // grows, since the mesh manager was given the address of its data.
        blocks_.push_back(std::make_unique<Bytes>(BuildColBlock(spec)));
        ASSERT_NE(ColMeshManager::Register(blocks_.back()->data(), blocks_.back()->size(), nullptr, 0), nullptr);
    }
    // A sweep of radius 0.5 on bone 0 of the owner, its restart consumed
    // with the bone at `rest`.
    void Arm(cColck& q, cFakeMeshOwner& owner, const D3DXVECTOR4& rest)
    {
        Place(&owner.bones[0], rest);
        // Previous and current matrices are made equal, so the arming step sees a bone at rest and
        // cannot push the owner.
        owner.previous[0] = owner.bones[0];
        ASSERT_EQ(q.BeginAttackSweep(P(0, 0, 0), 0.5f, 0, &owner, 0, 0), 1);
        ColckList::RunSweeps();
    }

    Hw::cHeapSystem root_;
    std::vector<std::unique_ptr<Bytes>> blocks_;
};

// The wall faces +x at x = 0; a sphere of radius 0.5 swept from x = 1 into it
// stops with its centre at 0.5 and slides out to 0.51.
TEST_F(ColckSweepTest, SweepsPushTheirOwnerOutOfAWall)
{
    Room(ColWall());
    // moveX is the slid centre minus where the bone went. Into the wall that is 0.51 - (-0.5) =
    // 1.01, and carried to the front it is 0.51 - 0.2 = 0.31.
    struct Case {
        const char* what;
        D3DXVECTOR4 from, to;
        bool pushed, carried, positionSet;
        float moveX; // expected change of the owner's x; NAN: never written
    } cases[] = {
        {"into the wall", P(1, 0.7f, 0.6f), P(-0.5f, 0.7f, 0.6f), true, false, false, 1.01f},
        {"without flag 4", P(1, 0.7f, 0.6f), P(-0.5f, 0.7f, 0.6f), false, false, false, NAN},
        {"leaving the wall", P(0.6f, 0.7f, 0.6f), P(1.5f, 0.7f, 0.6f), true, false, false, NAN},
        {"from behind the wall", P(-1, 0.7f, 0.6f), P(0.2f, 0.7f, 0.6f), true, false, false, NAN},
        {"carried to the front", P(-1, 0.7f, 0.6f), P(0.2f, 0.7f, 0.6f), true, true, false, 0.31f},
        {"placed: no carry", P(-1, 0.7f, 0.6f), P(0.2f, 0.7f, 0.6f), true, true, true, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new owner and query for each case keep the write counts separate. The query is
        // declared second, so it is destroyed and leaves the list while its owner still exists.
        cFakeMeshOwner owner;
        owner.position = P(3, 4, 5);
        cColck q;
        Arm(q, owner, c.from);
        // The flags are set after arming because the arming step is a sweep too and would consume
        // positionSet.
        owner.pushed = c.pushed;
        owner.carried = c.carried;
        owner.positionSet = c.positionSet;
        // The carry moves the sweep's start by 2 in x. From x = -1, behind the wall, it becomes 1,
        // in front of it, and the sweep to 0.2 then hits. With positionSet the carry is skipped,
        // the start stays behind and nothing is hit.
        D3DXMatrixTranslation(&owner.carry.current, 2, 0, 0);
        // The old matrix has to be saved before the bone is moved on the next line; the other way
        // round, the sweep would have no length.
        owner.previous[0] = owner.bones[0];
        Place(&owner.bones[0], c.to);
        ColckList::RunSweeps();
        EXPECT_FALSE(owner.positionSet) << "the flag is consumed";
        // NAN marks the cases without a push, and needs isnan because it compares unequal even to
        // itself.
        if (std::isnan(c.moveX)) {
            EXPECT_EQ(owner.positionWrites, 0);
            continue;
        }
        EXPECT_EQ(q.GetHitCount(), 1);
        EXPECT_EQ(owner.positionWrites, 1);
        EXPECT_FLOAT_EQ(owner.position.x, Geom::RoundDecimals(3 + c.moveX, 4)) << "three decimals";
        EXPECT_EQ(owner.position.y, 4);
        EXPECT_EQ(owner.position.z, 5);
        EXPECT_NEAR(q.Result().GetResolvedPos().x, 0.51f, 1e-6f);
        EXPECT_NEAR(q.Result().GetNormal().x, 1, 1e-6f);
    }
}

TEST_F(ColckSweepTest, ThePlainStepPlacesTheOwnerFromItsSavedPosition)
{
    Room(ColWall());
    cFakeMeshOwner owner;
    owner.position = P(9, 9, 9);
    // Position and saved position differ on every axis, so the result shows which of them the step
    // builds on.
    owner.savedPosition = P(5, 0, 0);
    owner.pushed = true;
    cColck q;
    Arm(q, owner, P(1, 0.7f, 0.6f));
    // Hit checks off: from the previous point (x = 1) to the bone's point.
    GameFlags::Store(2, GameFlags::kEventSoundSync);
    Place(&owner.bones[0], P(0.2f, 0.7f, 0.6f));
    // Both matrices now hold x = 0.2, so the owner's matrices show no movement; a hit can only
    // come from the query's own previous point at x = 1.
    owner.previous[0] = owner.bones[0];
    ColckList::RunSweeps();
    ASSERT_EQ(owner.positionWrites, 1);
    // The centre goes from 1 to 0.51, a move of -0.49, which added to the saved 5 gives 4.51.
    // Starting from the position instead would give 8.51.
    EXPECT_FLOAT_EQ(owner.position.x, Geom::RoundDecimals(5 + 0.51f - 1, 4));
    EXPECT_EQ(owner.position.y, 0);
    // A restart takes the plain step from the bone's own point: in front of
    // the wall and still, it meets nothing.
    q.RestartSweep();
    GameFlags::Store(2, 0);
    // previous[0] still holds x = 0.2, so this also shows that a restarted step does not start
    // from the owner's old matrix.
    Place(&owner.bones[0], P(1, 0.7f, 0.6f));
    ColckList::RunSweeps();
    EXPECT_EQ(owner.positionWrites, 1);
}

TEST_F(ColckSweepTest, AttackSweepSetUp)
{
    cFakeMeshOwner owner;
    Place(&owner.bones[3], P(1, 2, 3));
    cColck q;
    ASSERT_EQ(q.BeginAttackSweep(P(0, 1, 0), 0.25f, 3, &owner, 0x4, 0x8), 1);
    EXPECT_EQ(owner.tracked, 3) << "the owner keeps the bone's previous matrices";
    EXPECT_EQ(q.GetMode(), cColck::kSweep);
    EXPECT_EQ(q.GetRadius(), 0.25f);
    EXPECT_EQ(q.Filter().fixedExclude, 0x4u);
    // Both ends of a new sweep start at the bone's point, (1, 2, 3) plus the offset (0, 1, 0), so
    // the sweep has no length until the bone moves.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(*q.GetWorldPoint(i, false), P(1, 3, 3)) << i;
    EXPECT_EQ(ColckList::GetCount(), 1);
    EXPECT_EQ(q.BeginSweep(0.25f, &owner, 0, 0), 1);
    EXPECT_EQ(ColckList::GetCount(), 1) << "listed once";
    q.SetSweepPointOnBone(P(0, 0, 1), 0.5f, 7);
    EXPECT_EQ(*q.GetWorldPoint(0, false), P(0, 0, 1));
    EXPECT_EQ(q.GetRadius(), 0.5f);
    {
        // The list holds addresses, so a copy must neither be added nor, when it is destroyed,
        // take the original's entry out; the check of GetAt(0) after this block covers the second
        // half.
        cColck copy(q);
        EXPECT_EQ(ColckList::GetCount(), 1) << "a copy is not listed";
    }
    EXPECT_EQ(ColckList::GetAt(0), &q);
    {
        cColck gone;
        ASSERT_EQ(gone.BeginSweep(0.1f, &owner, 0, 0), 1);
        EXPECT_EQ(ColckList::GetCount(), 2);
    }
    EXPECT_EQ(ColckList::GetCount(), 1) << "a destroyed query leaves the list";
}

TEST_F(ColckSweepTest, TheRetireStepDropsDeadOwners)
{
    cFakeMeshOwner alive, retired, dead;
    retired.retired = true;
    dead.dead = true;
    cColck q[5];
    // A query without an owner is dropped like those of retired and dead owners, which leaves
    // queries 0 and 4 in their old order.
    cFakeMeshOwner* owners[5] = {&alive, &retired, nullptr, &dead, &alive};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(q[i].BeginSweep(0.1f, owners[i], 0, 0), 1);
    ColckList::DropDead();
    ASSERT_EQ(ColckList::GetCount(), 2);
    EXPECT_EQ(ColckList::GetAt(0), &q[0]);
    EXPECT_EQ(ColckList::GetAt(1), &q[4]);
    EXPECT_EQ(q[1].BeginSweep(0.1f, &alive, 0, 0), 1) << "a dropped query may register again";
    EXPECT_EQ(ColckList::GetCount(), 3);
}

namespace {
// The hook is a plain function pointer and cannot capture, so the test sets its answer through
// this global.
int gSpecialAnswer = 0;
int SpecialSceneAnswer()
{
    return gSpecialAnswer;
}
} // namespace

TEST_F(ColckSweepTest, TheSpecialSceneSweepsOnOneWorker)
{
    struct Case {
        bool installed;
        int answer;
        int workers;
    } cases[] = {{true, 1, 1}, {true, 0, 4}, {false, 1, 4}};
    // One worker is used only when a hook is installed and answers nonzero. The last row keeps the
    // answer at 1 without a hook, and the count stays 4.
    for (const Case& c : cases) {
        gSpecialAnswer = c.answer;
        ColckList::SetSpecialSceneQuery(c.installed ? SpecialSceneAnswer : nullptr);
        EXPECT_EQ(ColckList::SweepWorkerCount(), c.workers) << c.installed << c.answer;
    }
    GameFlags::Store(2, 0x4000);
    ColckList::SetSpecialSceneQuery(nullptr);
    EXPECT_EQ(ColckList::SweepWorkerCount(), 3) << "the scene mode";

    JobManager move;
    ASSERT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    ColckList::SetWorkers(&move);
    gSpecialAnswer = 1;
    ColckList::SetSpecialSceneQuery(SpecialSceneAnswer);
    // RunSweeps returns the number of workers used. The 0x4000 bit that gave 3 above is still
    // stored, so the special scene takes precedence over it.
    EXPECT_EQ(ColckList::RunSweeps(), 1);
    ColckList::SetSpecialSceneQuery(nullptr);
    GameFlags::Store(2, 0x10000);
    EXPECT_EQ(ColckList::RunSweeps(), 5);
    ColckList::SetWorkers(nullptr);
    EXPECT_EQ(ColckList::RunSweeps(), 0) << "no workers: the calling thread";
    move.Shutdown();
}

// An owner that records, for each swept step, the query's bone and the
// query slot that ran it.
class cRecordingOwner : public cFakeMeshOwner {
public:
    const D3DXMATRIX* GetPreviousBoneMatrix(int id) const override
    {
        std::lock_guard<std::mutex> g(mutex);
        steps.push_back({id, ColQuerySlot()});
        return cFakeMeshOwner::GetPreviousBoneMatrix(id);
    }
    struct Step {
        int bone, slot;
    };
    // Mutable because the getter is const. The lock keeps the record whole even if two workers
    // were to sweep the same owner, which is the very failure the test looks for.
    mutable std::mutex mutex;
    mutable std::vector<Step> steps;
};

TEST_F(ColckSweepTest, EachOwnersSweepsRunOnOneWorkerInListOrder)
{
    Room(ColFloor(4));
    constexpr int kOwners = 6, kPerOwner = 5;
    cRecordingOwner owners[kOwners];
    // Sized once and never grown, because the list refers to the queries by address.
    std::vector<cColck> queries(kOwners * kPerOwner);
    // Interleaved registration: owner k's j-th query on bone j.
    for (int j = 0; j < kPerOwner; ++j)
        for (int k = 0; k < kOwners; ++k) {
            owners[k].pushed = true;
            // With the centre at 0.3 and a radius of 0.2, the sphere's lowest point is 0.1 above
            // the floor, so no sweep pushes although every owner allows it.
            Place(&owners[k].bones[j], P(0.5f + k * 0.5f, 0.3f, 0.5f + j * 0.5f));
            owners[k].previous[j] = owners[k].bones[j];
            ASSERT_EQ(queries[std::size_t(j * kOwners + k)].BeginAttackSweep(P(0, 0, 0), 0.2f, j, &owners[k], 0, 0),
                      1);
        }
    // Index 7 is j * kOwners + k with j = 1 and k = 1. The stopped query must add no steps, nor
    // disturb the order of the owner's others.
    queries[7].StopAttackSweep(); // owner 1, bone 1
    JobManager move;
    ASSERT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    ColckList::SetWorkers(&move);
    GameFlags::Store(2, 0x10000);
    for (int frame = 0; frame < 3; ++frame)
        ColckList::RunSweeps(); // the first consumes the restarts
    move.Shutdown();
    for (int k = 0; k < kOwners; ++k) {
        SCOPED_TRACE(k);
        const std::vector<cRecordingOwner::Step>& s = owners[k].steps;
        const int expected = k == 1 ? kPerOwner - 1 : kPerOwner;
        // Three frames are run and the first records nothing, which leaves two: 10 steps for an
        // owner, or 8 for owner 1 with its stopped query.
        ASSERT_EQ(int(s.size()), 2 * expected);
        for (int frame = 0; frame < 2; ++frame) {
            int bone = 0;
            for (int i = 0; i < expected; ++i, ++bone) {
                // Owner 1's bones run 0, 2, 3, 4: at i = 1 the expected bone is moved from 1 to 2,
                // and the loop counts on from there.
                if (k == 1 && bone == 1)
                    ++bone;
                const cRecordingOwner::Step& st = s[std::size_t(frame * expected + i)];
                EXPECT_EQ(st.bone, bone) << "list order";
                // The slot is compared with the first step of the same frame only, since an owner
                // may go to another worker in the next frame.
                EXPECT_EQ(st.slot, s[std::size_t(frame * expected)].slot) << "one worker per owner and frame";
            }
        }
    }
    for (cRecordingOwner& o : owners)
        EXPECT_EQ(o.positionWrites, 0) << "spheres above the floor stay put";
}

TEST_F(ColckSweepTest, PreStepUpdatesOwnedSweepsOnly)
{
    cFakeMeshOwner owner;
    cColck owned, stopped, segment;
    ASSERT_EQ(owned.BeginAttackSweep(P(0, 0, 0), 0.1f, 0, &owner, 0, 0), 1);
    ASSERT_EQ(stopped.BeginAttackSweep(P(0, 0, 0), 0.1f, 0, &owner, 0, 0), 1);
    stopped.StopAttackSweep();
    ASSERT_EQ(segment.BeginAttackSweep(P(0, 0, 0), 0.1f, 0, &owner, 0, 0), 1);
    // The mode is changed after registration, so this query still has its owner and bone, and only
    // the mode can keep PreStep from updating it.
    segment.SetMode(cColck::kSegment);
    Place(&owner.bones[0], P(4, 5, 6));
    ColckList::PreStep();
    EXPECT_EQ(*owned.GetWorldPoint(0, false), P(4, 5, 6));
    EXPECT_EQ(*stopped.GetWorldPoint(0, false), P(0, 0, 0));
    EXPECT_EQ(*segment.GetWorldPoint(0, false), P(0, 0, 0));
}

TEST_F(ColckSweepTest, AlignToSurfaceTurnsUpOntoTheHitNormal)
{
    Room(ColRamp());
    D3DXVECTOR4 pos;
    D3DXMATRIX m;
    ASSERT_EQ(ColQueryThreadAlignToSurface(&pos, P(1, 0.6f, 1), &m, 0.3f), 1);
    const float s = 1 / std::sqrt(5.0f);
    D3DXVECTOR3 up(0, 1, 0), turned;
    // TransformNormal ignores the matrix's translation, so only the rotation is tested. The ramp
    // rises 1 for every 2 in z, which makes its normal (0, 2, -1) / sqrt(5), about (0, 0.894,
    // -0.447).
    D3DXVec3TransformNormal(&turned, &up, &m);
    EXPECT_NEAR(turned.x, 0, 1e-5f);
    EXPECT_NEAR(turned.y, 2 * s, 1e-5f);
    EXPECT_NEAR(turned.z, -s, 1e-5f);
    EXPECT_NEAR(pos.y, 0.5f, 0.05f) << "on the ramp below the centre";
    // At y = 3 the sphere is far out of reach of the ramp. The miss still writes both outputs, the
    // centre and an identity matrix, and so replaces the rotation left in m by the first call.
    ASSERT_EQ(ColQueryThreadAlignToSurface(&pos, P(1, 3, 1), &m, 0.3f), 0);
    EXPECT_EQ(pos, P(1, 3, 1));
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(m, identity);
}

} // namespace
