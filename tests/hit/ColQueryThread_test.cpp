/*
 * Checks that collision queries give the same answers whichever thread runs them. The fixture
 * registers a floor at y = 0 and a wall at x = 0, and most tests first collect answers on the
 * calling thread, then repeat the queries on a five-worker JobManager and compare. Workers split
 * the queries by index stride, so each result element has one writer and the arrays need no lock.
 * Results are read only once the job manager is through with the work. The later tests add a
 * writer, worker 0, that moves, binds or switches meshes while workers 1 to 4 query.
 */
#include "hit/ColQueryThread.h"

#include "fixtures/ColWriter.h"
#include "fixtures/FakeMeshOwner.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace fixtures;

namespace {

// Brings the collision systems up in dependency order and takes them down in reverse. The heap and
// the block bytes are members, so they are destroyed only after TearDown has shut down the mesh
// manager that was given them.
class ColQueryThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(root_.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&root_), 1);
        ColckList::Startup();
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        // Both meshes are registered without an owner, so no bone moves them and every test can
        // count on the same two planes.
        for (const ColBlockSpec& spec : {ColFloor(4), ColWall()}) {
            blocks_.push_back(BuildColBlock(spec));
            ASSERT_NE(ColMeshManager::Register(blocks_.back().data(), blocks_.back().size(), nullptr, 0), nullptr);
        }
    }
    void TearDown() override
    {
        ThreadShutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }

    Hw::cHeapSystem root_;
    std::vector<Bytes> blocks_;
};

// With w left at 1 the result is a point; tests pass another w only to see whether a query keeps
// it.
D3DXVECTOR4 P(float x, float y, float z, float w = 1) { return {x, y, z, w}; }

// Each worker writes its slot's query objects at every query: no cache line
// may hold bytes of two slots' objects.
TEST(ColQuerySlots, NoTwoSlotsQueryObjectsShareACacheLine)
{
    constexpr std::uintptr_t kLine = cHitScrBase::kVisitLine;
    struct cSpan {
        std::uintptr_t first, last;
    };
    const auto lines = [](const cColck& q) {
        const auto at = reinterpret_cast<std::uintptr_t>(&q);
        return cSpan{at / kLine, (at + sizeof(cColck) - 1) / kLine};
    };
    // Starting b at a + 1 compares each pair of slots once. Objects of the same slot are not
    // compared, since one thread owns them all and may share lines between them.
    for (int a = 0; a < ColQueryThread::kSlots; ++a)
        for (int b = a + 1; b < ColQueryThread::kSlots; ++b)
            for (cColck* qa : {&ColQueryThread::SegmentObject(a), &ColQueryThread::SphereObject(a),
                               &ColQueryThread::CapsuleObject(a)})
                for (cColck* qb : {&ColQueryThread::SegmentObject(b), &ColQueryThread::SphereObject(b),
                                   &ColQueryThread::CapsuleObject(b)}) {
                    const cSpan x = lines(*qa), y = lines(*qb);
                    // Two inclusive spans are apart only if one ends strictly before the other
                    // begins; an equal line number means a shared line.
                    EXPECT_TRUE(x.last < y.first || y.last < x.first) << "slots " << a << " and " << b;
                }
}

TEST_F(ColQueryThreadTest, OutputsAndFilters)
{
    // The normal starts with values no hit could give, so the checks can tell which components the
    // query wrote: x, y and z change, while the 7 in w must survive.
    D3DXVECTOR4 pos, normal = P(9, 9, 9, 7);
    // The segment stops at y = 0.5, above the floor, so this is a miss that still writes both
    // outputs. The call at y = -1 below crosses the floor and returns 1.
    EXPECT_EQ(ColQueryThreadSegmentPosNormal(&pos, &normal, P(2, 1, 2), P(2, 0.5f, 2), 0, 0, nullptr), 0);
    EXPECT_EQ(pos, P(2, 0.5f, 2)) << "the end point";
    EXPECT_EQ(normal, P(0, 1, 0, 7)) << "(0, 1, 0), w kept";
    EXPECT_EQ(ColQueryThreadSegmentPosNormal(&pos, &normal, P(2, 1, 2), P(2, -1, 2), 0, 0, nullptr), 1);
    EXPECT_NEAR(pos.y, 0, 1e-4f);

    // A mask pair on the first query is not kept for the second.
    EXPECT_EQ(ColQueryThreadSphere(P(2, 0.1f, 2), 0.3f, 0, 1u, nullptr), 0) << "type 0 masked";
    EXPECT_EQ(ColQueryThreadSphere(P(2, 0.1f, 2), 0.3f, 0, 0, nullptr), 1) << "a cleared filter";
    cColInfo info;
    // 5 is a marker: a miss that cleared or filled the info would replace it.
    info.hit = 5;
    EXPECT_EQ(ColQueryThreadSegment(&info, P(2, 1, 2), P(2, 0.5f, 2), 0, 0, nullptr), 0);
    EXPECT_EQ(info.hit, 5) << "untouched without a hit";
    EXPECT_EQ(ColQueryThreadStaticCapsuleInfo(&info, P(1, 0, 1), P(3, 0, 1), 0.2f, P(2, 0, 1), 0, 0, nullptr), 1);
    EXPECT_NE(info.GetHitMesh(), nullptr);
    D3DXVECTOR4 stay = P(5, 5, 5);
    // The capsule's lowest point is at y = 1.8, clear of the floor. On a miss this query leaves
    // the position alone, unlike the segment query above, which stores the end point; callers must
    // not treat the two alike.
    EXPECT_EQ(ColQueryThreadStaticCapsulePos(&stay, P(1, 2, 1), P(3, 2, 1), 0.2f, P(2, 2, 1), 0, 0, nullptr), 0);
    EXPECT_EQ(stay, P(5, 5, 5)) << "nothing written";
}

TEST_F(ColQueryThreadTest, OtherThreadsUseSlotZero)
{
    int slot = -1;
    // The thread never sets a slot, and must still get a usable query slot. The join makes the
    // write to slot visible before it is read.
    std::thread t([&slot] { slot = ColQuerySlot(); });
    t.join();
    EXPECT_EQ(slot, 0);
    std::thread u([&slot] {
        // A thread slot that belongs to another kind of job also maps to query slot 0, so such
        // threads share the query objects of slot 0.
        Hw::SetThreadSlot(Hw::kThreadSlotLowerJob);
        slot = ColQuerySlot();
    });
    u.join();
    EXPECT_EQ(slot, 0);
}

TEST_F(ColQueryThreadTest, CameraRequestsRunOnFourWorkersAndMatchOneThread)
{
    JobManager move;
    ASSERT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    D3DXVECTOR4 pos = P(0, 0, 0);
    cColInfo info;
    ColCameraRequests::Clear();
    ColCameraRequests::SetPos(2, &pos, P(1, 1, 1), P(-1, 1, 1), 0, 0, nullptr);
    // Request 4 would meet the floor at x = 1 and write to the same pos, so an x near 0 below
    // shows that it was not carried out.
    ColCameraRequests::SetPos(4, &pos, P(1, 1, 1), P(1, -1, 1), 0, 0, nullptr); // ignored
    ASSERT_EQ(ColCameraRequests::Run(move), 1);
    EXPECT_NEAR(pos.x, 0, 1e-4f) << "the wall, from request 2 alone";
    EXPECT_EQ(ColCameraRequests::GetHitCount(2), 1);

    // Segment 0 crosses the wall, 1 the floor, 2 the wall again from x = 0.5 to -2, and 3 stops at
    // y = 1 without meeting anything, so one run covers hits and a miss across the four kinds of
    // request.
    const D3DXVECTOR4 a[4] = {P(1, 1, 1), P(2, 1, 2), P(0.5f, 0.2f, 3), P(3, 2, 3)};
    const D3DXVECTOR4 b[4] = {P(-1, 1, 1), P(2, -1, 2), P(-2, 0.2f, 3), P(3, 1, 3)};
    D3DXVECTOR4 got[4];
    D3DXVECTOR4 gotNormal = P(0, 0, 0, 1);
    ColCameraRequests::Clear();
    ColCameraRequests::SetTest(0, a[0], b[0], 0, 0, nullptr);
    ColCameraRequests::SetPos(1, &got[1], a[1], b[1], 0, 0, nullptr);
    ColCameraRequests::SetPosNormal(2, &got[2], &gotNormal, a[2], b[2], 0, 0, nullptr);
    ColCameraRequests::SetInfo(3, &info, a[3], b[3], 0, 0, nullptr);
    ASSERT_EQ(ColCameraRequests::Run(move), 1);
    EXPECT_EQ(ColCameraRequests::GetHitCount(0), 1);
    // Only requests 1 and 2 store a position. Request 0 is judged by its hit count, and request 3
    // by its count and its info.
    for (int i = 1; i < 3; ++i) {
        D3DXVECTOR4 expect;
        ColQueryThreadSegmentPos(&expect, a[i], b[i], 0, 0, nullptr);
        EXPECT_EQ(got[i], expect) << i;
    }
    EXPECT_EQ(ColCameraRequests::GetHitCount(3), 0);
    EXPECT_EQ(info.hit, 0);
    move.Shutdown();
}

TEST_F(ColQueryThreadTest, FiveWorkersAgreeWithOneThread)
{
    constexpr int kQueries = 200;
    auto run = [](int i, D3DXVECTOR4* out) {
        // x runs from 0.1 at i = 0 to 3.881 at i = 199, so the queries move along the floor's
        // diagonal and begin close to the wall.
        const float x = 0.1f + 0.019f * float(i);
        D3DXVECTOR4 p;
        int hits = ColQueryThreadSegmentPos(&p, P(x, 1, x), P(x, -1, x), 0, 0, nullptr);
        out[0] = p;
        hits += ColQueryThreadSpherePos(&p, P(x, 0.2f, 1), 0.25f, 0, 0, nullptr);
        out[1] = p;
        hits += ColQueryThreadCapsulePos(&p, P(x, 0.1f, 0.5f), P(x, 0.1f, 2.5f), 0.2f, 0, 0, nullptr);
        // The last position's w is replaced by the number of hits, 0 to 3, so comparing the
        // vectors compares the return values too.
        out[2] = P(p.x, p.y, p.z, float(hits));
    };
    std::vector<D3DXVECTOR4> single(kQueries * 3), parallel(kQueries * 3);
    float hits = 0;
    for (int i = 0; i < kQueries; ++i) {
        run(i, &single[std::size_t(i) * 3]);
        hits += single[std::size_t(i) * 3 + 2].w;
    }
    EXPECT_GT(hits, float(kQueries)) << "most queries hit something";

    // The job callback takes a plain pointer and captures nothing, so the closure and the output
    // array travel through this struct. It lives on the stack and must outlast the job.
    struct Work {
        decltype(run)* fn;
        D3DXVECTOR4* out;
    } work{&run, parallel.data()};
    JobManager move;
    ASSERT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    move.SetProcess(
        [](void*, void* data) {
            const Work& w = *static_cast<Work*>(data);
            const int slot = ColQuerySlot();
            // The query slot doubles as the worker's share: slot 2 takes 2, 7, 12 and so on up to
            // 197. This needs the five workers to have the distinct slots 0 to 4; two workers on
            // one slot would leave a share undone.
            for (int i = slot; i < kQueries; i += 5)
                (*w.fn)(i, w.out + std::size_t(i) * 3);
        },
        &work, -1);
    move.Kick(5, 0);
    move.Shutdown();
    for (int i = 0; i < kQueries * 3; ++i)
        EXPECT_EQ(parallel[i], single[i]) << i;
}

// A moving owner's mesh is queried where the frame's serial update placed
// it: the owner moving its bone on one worker during the object phase is
// seen by no query until the next update, on five workers or on one.
struct cMovingFloor {
    static constexpr int kFrames = 6;
    static constexpr int kQueries = 40;
    // Worker 0 writes the same placement this many times to stretch the move over the time in
    // which the others query.
    static constexpr int kWrites = 400;

    fixtures::cFakeMeshOwner owner;
    int frame = 0;
    // Per frame and query: the heights where the segment and the sphere
    // meet the floor, or -1 on a miss, and the up axis the hit answers for
    // its normal (the floor's mesh has flag kUpAxisNormal).
    float heights[kFrames][kQueries][2] = {};
    D3DXVECTOR4 normals[kFrames][kQueries] = {};

    // The owner's bone at the frame's place: 10 up a frame.
    void Place(int at) { D3DXMatrixTranslation(&owner.bones[1], 50, 10.0f * float(at), 0); }
    void Query(int i)
    {
        // x stays between 50.1 and 51.855, over the floor that the bone carries to x = 50. The
        // queries reach at most 1 above and below this frame's height, so a mesh already at the
        // next place, 10 higher, would be missed and recorded as -1.
        const float x = 50.1f + 1.8f * float(i) / kQueries, y = 10.0f * float(frame);
        D3DXVECTOR4 p;
        float* out = heights[frame][i];
        out[0] = ColQueryThreadSegmentPos(&p, P(x, y + 1, 1.2f), P(x, y - 1, 1.2f), 0, 0, nullptr) ? p.y : -1;
        out[1] = ColQueryThreadSpherePos(&p, P(x, y + 0.1f, 0.7f), 0.25f, 0, 0, nullptr) ? p.y : -1;
        cColInfo info;
        if (ColQueryThreadSegment(&info, P(x, y + 1, 0.3f), P(x, y - 1, 0.3f), 0, 0, nullptr) != 0)
            normals[frame][i] = info.GetNormal();
    }
    // Each frame: the serial update, then the owner moving on to the next
    // frame's place while the queries run (worker 0 moves, 1-4 query).
    void Play(JobManager* move)
    {
        // Starting from place 0 again lets the same object be played twice, first on one thread
        // and then on the workers.
        Place(0);
        for (frame = 0; frame < kFrames; ++frame) {
            ColMeshManager::UpdateAll();
            if (move == nullptr) {
                // The bone moves before the queries even on one thread. In frame 2 the update
                // places the mesh at y = 20, the bone goes to 30, and the queries must still find
                // 20.
                Place(frame + 1);
                for (int i = 0; i < kQueries; ++i)
                    Query(i);
                continue;
            }
            move->SetProcess(
                [](void*, void* data) {
                    auto& self = *static_cast<cMovingFloor*>(data);
                    const int index = self.move_->GetWorkerIndex();
                    if (index == 0) {
                        for (int k = 0; k < kWrites; ++k)
                            self.Place(self.frame + 1);
                        return;
                    }
                    // Worker 0 is the writer, so the shares start at index - 1: worker 3 takes 2,
                    // 6, 10 and so on up to 38.
                    for (int i = index - 1; i < kQueries; i += 4)
                        self.Query(i);
                },
                this, -1);
            // The callback reads move_ to learn its worker index, so it has to be set before the
            // kick.
            move_ = move;
            // The loop changes frame and runs the next update as soon as this returns, so it
            // counts on the five workers being finished by then.
            move->Kick(5, 0);
        }
    }

private:
    JobManager* move_ = nullptr;
};

TEST_F(ColQueryThreadTest, AMovingOwnersMeshAnswersWhereTheUpdatePlacedIt)
{
    auto floor = std::make_unique<cMovingFloor>();
    const Bytes block = BuildColBlock(ColFloor(2));
    floor->Place(0);
    cHitScr* mesh = ColMeshManager::BindBlock(block.data(), block.size(), &floor->owner, 1, 1);
    ASSERT_NE(mesh, nullptr);
    mesh->SetFlags(cHitScrBase::kUpAxisNormal);
    floor->Play(nullptr);
    // The second run writes into the same arrays, so the one-thread answers are copied out first.
    const auto single = std::make_unique<cMovingFloor>(*floor);
    JobManager move;
    ASSERT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    floor->Play(&move);
    move.Shutdown();
    for (int frame = 0; frame < cMovingFloor::kFrames; ++frame)
        for (int i = 0; i < cMovingFloor::kQueries; ++i)
            for (int k = 0; k < 2; ++k) {
                // Checking against the known height as well as the other run matters: two runs
                // that both missed would agree on -1.
                EXPECT_NEAR(single->heights[frame][i][k], 10.0f * float(frame), 1e-3f) << frame << " " << i << " " << k;
                EXPECT_EQ(floor->heights[frame][i][k], single->heights[frame][i][k]) << frame << " " << i << " " << k;
            }
    for (int frame = 0; frame < cMovingFloor::kFrames; ++frame)
        for (int i = 0; i < cMovingFloor::kQueries; ++i) {
            EXPECT_EQ(single->normals[frame][i], D3DXVECTOR4(0, 1, 0, 1)) << frame << " " << i;
            EXPECT_EQ(floor->normals[frame][i], single->normals[frame][i]) << frame << " " << i;
        }
}

// Objects register their meshes from their Init on workers, and switch
// their flags and surface words in their phases: meshes bound and switched
// on one worker while the others query the floor change no answer.
TEST_F(ColQueryThreadTest, MeshesBoundAndSwitchedOnAWorkerDuringQueriesChangeNoAnswer)
{
    constexpr int kBound = 120;
    constexpr int kQueries = 200;
    struct cWork {
        JobManager move;
        const Bytes block = BuildColBlock(ColFloor(2));
        fixtures::cFakeMeshOwner owners[kBound];
        int bound = 0;
        std::atomic<bool> done{false};
        // 0 while every round's query met the floor, else -1.
        float heights[kQueries] = {};
    };
    auto work = std::make_unique<cWork>();
    // At x = 1000 the new meshes are far from the queried strip, which ends at x = 3.881, so none
    // of them can rightly change an answer.
    for (fixtures::cFakeMeshOwner& o : work->owners)
        D3DXMatrixTranslation(&o.bones[1], 1000, 0, 0);
    ASSERT_EQ(work->move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    work->move.SetProcess(
        [](void*, void* data) {
            cWork& w = *static_cast<cWork*>(data);
            const int index = w.move.GetWorkerIndex();
            if (index == 0) {
                cHitScr* meshes[kBound] = {};
                for (int i = 0; i < kBound; ++i) {
                    meshes[i] = ColMeshManager::BindBlock(w.block.data(), w.block.size(), &w.owners[i], 1, 1);
                    w.bound += meshes[i] != nullptr;
                }
                for (int round = 0; round < 4; ++round)
                    for (cHitScr* m : meshes) {
                        // The mesh is disabled while its surface words change and enabled again
                        // last, so each round switches both flags and words under the running
                        // queries.
                        m->SetFlagsChain(cHitScrBase::kDisabled);
                        m->OrAttrWordChain(0x10);
                        m->SetRemovalMaskChain(0x10);
                        m->SetAttrWordChain(1);
                        m->ClearFlagsChain(cHitScrBase::kDisabled);
                    }
                // Relaxed order is enough because the flag only ends the loops; bound is read by
                // the test after the shutdown, not by the workers.
                w.done.store(true, std::memory_order_relaxed);
                return;
            }
            // Round after round until the binds are done, and one after.
            for (bool last = false; !last;) {
                // The flag is read before the round, not after it, so a worker that sees it set
                // still makes one full pass with every mesh bound.
                last = w.done.load(std::memory_order_relaxed);
                for (int i = index - 1; i < kQueries; i += 4) {
                    const float x = 0.1f + 0.019f * float(i);
                    D3DXVECTOR4 p;
                    const int hit = ColQueryThreadSegmentPos(&p, P(x, 1, x), P(x, -1, x), 0, 0, nullptr);
                    // A failure sticks: once the entry is -1 the >= 0 test fails in each later
                    // round, so one wrong answer in the middle is not hidden by a right one at the
                    // end.
                    w.heights[i] = hit != 0 && std::fabs(p.y) < 1e-4f && w.heights[i] >= 0 ? 0.0f : -1.0f;
                }
            }
        },
        work.get(), -1);
    work->move.Kick(5, 0);
    work->move.Shutdown();
    EXPECT_EQ(work->bound, kBound);
    for (int i = 0; i < kQueries; ++i)
        EXPECT_NEAR(work->heights[i], 0.0f, 1e-4f) << i;
}

} // namespace
