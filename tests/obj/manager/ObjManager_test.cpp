/*
 * Drives the object manager through whole frames and checks how objects are created, run, retired
 * and deleted. Probe objects go into the main, overflow, event or third list; UpdateFrame runs the
 * main list's phases, while the other lists have calls of their own. Deletion takes two steps: a
 * frame's purge marks a retired object, and the next frame's purge deletes it. The probes count
 * their phase calls, and global counters record failed Inits and destroyed objects. Pause flags,
 * the difficulty source, extra factory rows and the probes' static switches are global, so a test
 * that changes them puts them back.
 */
#include "obj/ObjTestSupport.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/math/cRandom.h"
#include "obj/ObjFlags.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameServices.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using objtest::cProbeObj;
using objtest::kProbeBase;

// Each test gets a fresh manager environment; SetUp stops the test if that could not be started.
struct ObjManagerTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(env.ready); }
    // Creates the probe of row n, by default in the category its row names, so Make(7) lands in
    // category 7. Null when the manager refuses, which several tests rely on.
    static cProbeObj* Make(int n, int category = ObjManager::kCategoryAsTable)
    {
        return objtest::Probe(ObjManager::Create(kProbeBase + static_cast<std::uint32_t>(n), nullptr, category));
    }
    // Walks the list itself, so it shows where the object really is, whatever its own fields say.
    static bool InList(eObjList list, const cObj* o)
    {
        bool found = false;
        objtest::ForEachIn(ObjManager::List(list), [&](cObj* x) { found |= x == o; });
        return found;
    }
    objtest::cManagerEnv env;
};

TEST_F(ObjManagerTest, LookupsFallBackByKind)
{
    const struct {
        std::uint32_t id;
        std::uint32_t rowId;
        int category;
    } cases[] = {
        {0x2FFFF, kObjFactoryDefaultId, 9}, // no row: the default row
        {0xB0012, 0xB0000, 9},              // scene prop without a row: the part's last row
        {0x41234, 0x41000, 1},              // bg1234: its thousands digit's class
        {0x41FFF, 0x41000, 1},
        {0x43000, kObjFactoryDefaultId, 9}, // bg3000: none
        {0x50058, 0x50058, 9},              // gm0058: the first of its two rows
    };
    // The row and the category are checked separately, since both lookups have to take the same
    // fallback.
    for (const auto& c : cases) {
        const ObjFactoryRow& row = ObjFactoryLookup(c.id);
        EXPECT_EQ(row.id, c.rowId) << std::hex << c.id;
        EXPECT_EQ(ObjFactoryCategory(c.id), c.category) << std::hex << c.id;
        EXPECT_NE(row.create, nullptr);
    }
}

TEST_F(ObjManagerTest, RefusalsLeaveNothingBehind)
{
    // Category 255: the overflow list with category 0, never run by the frame.
    cProbeObj* overflow = Make(1, ObjManager::kCategoryOverflow);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->category, 0);
    EXPECT_TRUE(InList(kObjListOverflow, overflow));
    ObjManager::UpdateFrame();
    EXPECT_EQ(overflow->calls[objtest::kUpdate], 0);
    // The frame leaves this list alone; the kick starts its job, and the join has to come before
    // the counter is read.
    ObjManager::KickOverflowJob();
    ObjManager::JoinOverflowJob();
    EXPECT_EQ(overflow->calls[objtest::kUpdate], 1);

    // Categories outside 0-15 other than -1 and 255.
    for (int category : {16, -2, 254})
        EXPECT_EQ(Make(2, category), nullptr) << category;
    // A pack that is not loaded (an id that needs one, nothing started).
    EXPECT_EQ(ObjManager::Create(0x20010, nullptr, 3), nullptr);
    // -1 takes the table's category; an id without a row gets the default
    // row's generic object, whose Init fails here for want of a model.
    cProbeObj* byTable = Make(7);
    ASSERT_NE(byTable, nullptr);
    EXPECT_EQ(byTable->category, 7);
    // Read before the failing Create, so the difference shows the number that call used up.
    const std::uint32_t serial = ObjManager::NextSerial();
    EXPECT_EQ(ObjManager::Create(0x8FFFF, nullptr, -1), nullptr);
    EXPECT_EQ(ObjManager::PendingFailedCount(), 1);
    EXPECT_EQ(ObjManager::NextSerial(), serial + 1) << "the failed Init keeps its serial";

    // The object heap exhausted: the create function gives null.
    static const ObjFactoryRow kFull[] = {{kProbeBase + 3, [](cObjHeap&) -> cObj* { return nullptr; }, 3}};
    // Replaces the probe rows with one whose create function finds no memory, so the probe rows
    // must be installed again before the next Make.
    ObjFactorySetExtraRows(kFull, 1);
    EXPECT_EQ(Make(3), nullptr);
    objtest::InstallProbeRows();

    // A full list refuses before anything else.
    const int room = ObjManager::List(kObjListMain).Capacity() - ObjManager::List(kObjListMain).Count();
    // Fills what is left of the main list. The count is taken at run time because earlier steps
    // already left an object there.
    for (int i = 0; i < room; ++i)
        ASSERT_NE(Make(4), nullptr) << i;
    EXPECT_EQ(Make(4), nullptr);
    EXPECT_EQ(ObjManager::Create(0x20010, nullptr, 3), nullptr);
}

TEST_F(ObjManagerTest, AFailedInitIsRetiredAtOnceAndDeletedAtTheNextPurge)
{
    // A static switch that reaches every probe, so it is cleared right after the one creation that
    // should fail.
    cProbeObj::failInit = true;
    EXPECT_EQ(Make(5), nullptr);
    cProbeObj::failInit = false;
    EXPECT_EQ(objtest::gInitFailures, 1);
    EXPECT_EQ(objtest::gDestroyed, 0) << "workers may still hold its records";
    // The failed object has left the list, yet it is not destroyed until the next frame's purge.
    EXPECT_EQ(ObjManager::List(kObjListMain).Count(), 0);
    cProbeObj* next = Make(5);
    ASSERT_NE(next, nullptr);
    ObjManager::UpdateFrame();
    EXPECT_EQ(objtest::gDestroyed, 1);
    EXPECT_EQ(ObjManager::PendingFailedCount(), 0);
    // The event list's creation path has the same undo.
    cProbeObj::failInit = true;
    EXPECT_EQ(ObjManager::CreateEventObj(kProbeBase + 6), nullptr);
    EXPECT_EQ(ObjManager::CreateListThreeObj(kProbeBase + 6), nullptr);
    cProbeObj::failInit = false;
    // One from the event list and one from the third list; both wait in the same pending count.
    EXPECT_EQ(ObjManager::PendingFailedCount(), 2);
}

TEST_F(ObjManagerTest, ARetiredObjectIsDeletedAtTheNextFramesPurgeEvenWhilePaused)
{
    for (bool paused : {false, true}) {
        cProbeObj* o = Make(3);
        ASSERT_NE(o, nullptr);
        const int destroyed = objtest::gDestroyed;
        // Retires itself in the post phase, so it has run normally up to there and only the phases
        // after it are skipped.
        o->script = [](cProbeObj& self, int phase) {
            if (phase == objtest::kPost)
                self.Retire();
        };
        ObjManager::UpdateFrame(); // retired in the post phase, marked at the purge
        // The pause starts between marking and deletion, so the second frame has to purge although
        // all groups stand still.
        if (paused)
            GameFlags::SetBits(ObjFlags::kPauseWord, ObjFlags::kPauseAll);
        EXPECT_EQ(objtest::gDestroyed, destroyed);
        EXPECT_EQ(o->calls[objtest::kNon], 0) << "retired: skipped by the later phases";
        EXPECT_NE(o->state.load() & cObj::kStateMarked, 0u);
        ObjManager::UpdateFrame();
        EXPECT_EQ(objtest::gDestroyed, destroyed + 1) << "paused " << paused;
        // Clears the word for the following round and for later tests.
        GameFlags::Store(ObjFlags::kPauseWord, 0);
    }
}

TEST_F(ObjManagerTest, ARetiredObjectsCollisionMeshesGoBeforeItIsDeleted)
{
    // The mesh manager starts before the collision list and shuts down after it.
    ASSERT_EQ(ColMeshManager::Startup(&env.heap), 1);
    ColckList::Startup();
    const fixtures::Bytes floor = fixtures::BuildColBlock(fixtures::ColFloor(2));
    const fixtures::Bytes room = fixtures::BuildColContainer({floor});
    ASSERT_NE(ColMeshManager::LoadRoom(room.data(), room.size(), nullptr, 0, 0x101), nullptr);
    cProbeObj* o = Make(3);
    ASSERT_NE(o, nullptr);
    // Its mesh lies on its root, above the room's floor.
    D3DXMatrixTranslation(&o->Root().world, 0.0f, 5.0f, 0.0f);
    ASSERT_NE(ColMeshManager::BindBlock(floor.data(), floor.size(), &o->colOwner, -1, 1), nullptr);
    // One mesh from the room and one bound to the object.
    ASSERT_EQ(ColMeshManager::GetCount(), 2);
    const int destroyed = objtest::gDestroyed;
    o->Retire();
    // The first frame removes the mesh; the object itself is deleted only in the second one.
    ObjManager::UpdateFrame();
    EXPECT_EQ(ColMeshManager::GetCount(), 1) << "gone in the retire step";
    ObjManager::UpdateFrame();
    ASSERT_EQ(objtest::gDestroyed, destroyed + 1);
    ObjManager::UpdateFrame();
    cColck q;
    // The segment falls from y 9 to y -1 and would meet the object's mesh at 5 before the floor at
    // 0, so a hit at 0 proves that the mesh is gone.
    EXPECT_EQ(q.TestSegment({0.5f, 9, 0.5f, 1}, {0.5f, -1, 0.5f, 1}, 0, 0), 1);
    EXPECT_NEAR(q.Result().position.y, 0.0f, 1e-4f) << "the room's floor, not the deleted object's mesh";
    ColMeshManager::RemoveRoom(0x101);
    EXPECT_EQ(ColMeshManager::GetCount(), 0);
    ColckList::Shutdown();
    ColMeshManager::Shutdown();
}

// Which phases each kind of object runs in one frame.
TEST_F(ObjManagerTest, ExactlyOncePerPhase)
{
    // The bit is needed only during this one creation and is cleared before the checks, so the
    // frame below runs without it.
    GameFlags::SetWord14Bit(ObjFlags::kDebugSpecialList, true);
    cProbeObj* special = objtest::Probe(ObjManager::Create(0xB0012, nullptr, 2));
    GameFlags::SetWord14Bit(ObjFlags::kDebugSpecialList, false);
    ASSERT_EQ(special, nullptr) << "scene props are generic objects: no model, no object";

    cProbeObj* live = Make(1);
    cProbeObj* disabled = Make(2);
    disabled->Disable();
    cProbeObj* event = Make(3);
    // In event mode the event update takes the place of the normal update; the other phases run as
    // usual.
    event->mode = cObj::kModeEvent;
    cProbeObj* retiredEarly = Make(4);
    // Retired by an object of a lower category in the update phase: no
    // update of its own, nothing after.
    live->script = [retiredEarly](cProbeObj&, int phase) {
        if (phase == objtest::kUpdate)
            retiredEarly->Retire();
    };
    cProbeObj* overflow = Make(5, ObjManager::kCategoryOverflow);
    ObjManager::UpdateFrame();
    // The early retired object still has its pre-update, because it was live until the update
    // phase. The disabled object and the one in the overflow list run nothing.
    const struct {
        cProbeObj* o;
        int pre, update, eventUpdate, post, non, serial;
    } cases[] = {
        {live, 1, 1, 0, 1, 1, 1}, {disabled, 0, 0, 0, 0, 0, 0}, {event, 1, 0, 1, 1, 1, 1},
        {retiredEarly, 1, 0, 0, 0, 0, 0}, {overflow, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.o->objId);
        EXPECT_EQ(c.o->calls[objtest::kPre], c.pre);
        EXPECT_EQ(c.o->calls[objtest::kUpdate], c.update);
        EXPECT_EQ(c.o->calls[objtest::kEventUpdate], c.eventUpdate);
        EXPECT_EQ(c.o->calls[objtest::kPost], c.post);
        EXPECT_EQ(c.o->calls[objtest::kNon], c.non);
        EXPECT_EQ(c.o->calls[objtest::kSerial], c.serial);
    }
}

TEST_F(ObjManagerTest, PauseBitsStopTheirGroupOnlyInTheMainList)
{
    cProbeObj* other = Make(1);
    cProbeObj* inEvent = objtest::Probe(ObjManager::CreateEventObj(kProbeBase + 2));
    ASSERT_NE(inEvent, nullptr);
    GameFlags::SetBits(ObjFlags::kPauseWord, ObjFlags::kPauseOther);
    ObjManager::UpdateFrame();
    // The event list is not part of UpdateFrame and needs its own call.
    ObjManager::RunEventList();
    EXPECT_EQ(other->calls[objtest::kUpdate], 0);
    EXPECT_EQ(inEvent->calls[objtest::kUpdate], 1) << "lists of other kinds ignore the pause masks";
    // Store replaces the whole word, so the bit for other objects is gone and only players and
    // enemies stay paused.
    GameFlags::Store(ObjFlags::kPauseWord, ObjFlags::kPausePlayer | ObjFlags::kPauseEnemy);
    ObjManager::UpdateFrame();
    EXPECT_EQ(other->calls[objtest::kUpdate], 1);
    GameFlags::Store(2, ObjFlags::kPhasesOff);
    ObjManager::UpdateFrame();
    // The single pre-update is from the second frame: the paused first frame and this one added
    // none.
    EXPECT_EQ(other->calls[objtest::kPre], 1) << "phases off: nothing at all";
    GameFlags::Store(2, 0);
}

// The children an object makes as it is created draw their streams from
// its own: how many it makes never shifts the stream of an object made after
// it, on the main list's path and on the event list's.
TEST_F(ObjManagerTest, ChildrenMadeAtCreationLeaveTheSharedStreamToTheObjectsAfter)
{
    struct cSeeds {
        std::uint32_t maker = 0, after = 0;
        std::vector<std::uint32_t> children;
    };
    // Builds the same two objects from the same seed, with a given number of children, so that two
    // runs differ in that number alone.
    const auto run = [](bool event, int children) {
        cSeeds seeds;
        // Without the same start the seeds of two runs could not be compared.
        gRandom.SetSeed(0x5eed);
        cProbeObj::childId = kProbeBase + 8;
        cProbeObj::childrenToMake = children;
        cProbeObj* maker = objtest::Probe(event ? ObjManager::CreateEventObj(kProbeBase + 1) : Make(1));
        cProbeObj* after = objtest::Probe(event ? ObjManager::CreateEventObj(kProbeBase + 2) : Make(2));
        // An ASSERT can't be used in a lambda that returns a value, so the null check below
        // returns empty seeds instead.
        EXPECT_TRUE(maker != nullptr && after != nullptr);
        if (maker == nullptr || after == nullptr)
            return seeds;
        EXPECT_EQ(maker->children.size(), static_cast<std::size_t>(children));
        seeds.maker = maker->random.GetSeed();
        seeds.after = after->random.GetSeed();
        for (const cObj* c : maker->children)
            if (c != nullptr)
                seeds.children.push_back(c->random.GetSeed());
        return seeds;
    };
    for (bool event : {false, true}) {
        const cSeeds none = run(event, 0), three = run(event, 3);
        // If the children drew from the shared stream, three of them would move it on and the
        // second object would get another seed.
        EXPECT_EQ(none.after, three.after) << "event list " << event;
        EXPECT_NE(none.maker, three.maker) << "the children drew from their maker's stream";
        // Stops here on a wrong count, since the lines below index the children.
        ASSERT_EQ(three.children.size(), 3u);
        EXPECT_NE(three.children[0], three.children[1]);
        EXPECT_NE(three.children[1], three.children[2]);
    }
}

TEST_F(ObjManagerTest, EventAndThirdListObjectsHoldNoFileReference)
{
    cObj* e = ObjManager::CreateEventObj(kProbeBase + 1);
    cObj* t = ObjManager::CreateListThreeObj(kProbeBase + 2);
    cObj* m = Make(3);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(ObjManager::List(kObjListEvent).HoldsFiles(ObjManager::List(kObjListEvent).Begin()));
    EXPECT_FALSE(ObjManager::List(kObjListThird).HoldsFiles(ObjManager::List(kObjListThird).Begin()));
    EXPECT_TRUE(ObjManager::List(kObjListMain).HoldsFiles(ObjManager::List(kObjListMain).Begin()));
    static_cast<void>(m);
    // The third list runs in append order and purges itself.
    t->Retire();
    // The list is run by hand, twice, before the retired object is expected to be gone.
    ObjManager::RunListThree();
    ObjManager::RunListThree();
    EXPECT_EQ(ObjManager::List(kObjListThird).Count(), 0);
}

TEST_F(ObjManagerTest, WaitTimersAndTheBaseline)
{
    ObjManager::ExtendWaitA(10.0f);
    // Extending keeps the longer wait: 4 after 10 leaves 10.
    ObjManager::ExtendWaitA(4.0f);
    EXPECT_EQ(ObjManager::WaitA(), 10.0f);
    ObjManager::StartWaitC();
    // Starting again does not add up: the wait is 30, not 60.
    ObjManager::StartWaitC();
    EXPECT_EQ(ObjManager::WaitC(), 30.0f);
    ObjManager::ExtendWaitB(400.0f);
    ObjManager::StartWaitB();
    EXPECT_EQ(ObjManager::WaitB(), 400.0f) << "never lowered";

    ObjManager::SetDifficultySource([] { return 3; });
    ObjManager::ExtendWaitB(400.5f);
    // Each frame takes 1 off while the wait is above 0: after 400 frames 0.5 is left, frame 401
    // makes it -0.5, and frame 402 leaves it there.
    for (int i = 0; i < 402; ++i)
        ObjManager::UpdateFrame();
    EXPECT_EQ(ObjManager::WaitB(), -0.5f) << "the last step is not clamped at 0";
    EXPECT_EQ(ObjManager::IsWaitBOver(), 1);
    const float b = ObjManager::WaitB();
    ObjManager::StartWaitB();
    // A start with no wait to add still lifts the negative rest to 0, which also counts as over.
    EXPECT_EQ(ObjManager::WaitB(), std::max(b, 0.0f)) << "difficulty 3 adds no wait";
    EXPECT_EQ(ObjManager::IsWaitBOver(), 1);
    // While this is set, a start gives 150 even at difficulty 3.
    SlowMotionManager::secondaryRunning = 1;
    ObjManager::StartWaitB();
    EXPECT_EQ(ObjManager::WaitB(), 150.0f);
    SlowMotionManager::secondaryRunning = 0;
    ObjManager::SetDifficultySource(nullptr);
    // The waits of 10 and 30 ran out during the 402 frames above.
    EXPECT_EQ(ObjManager::IsWaitAOver(), 1);
    EXPECT_EQ(ObjManager::IsWaitCOver(), 1);

    for (int n = 0; n < 34; ++n) {
        // Checked before each creation, so n is the number of objects so far. Only exactly 33 is
        // the baseline: 32 is not, and neither is 34 after the loop.
        EXPECT_EQ(ObjManager::IsAtBaseline(), n == 33 ? 1 : 0) << n;
        ASSERT_NE(Make(0), nullptr);
    }
    EXPECT_EQ(ObjManager::IsAtBaseline(), 0);
}

TEST_F(ObjManagerTest, OneCallerOfManyClaimsAWaitThatIsOver)
{
    // Difficulty 2 gives a wait of 150, so the first claim closes the wait for the others.
    ObjManager::SetDifficultySource([] { return 2; });
    constexpr int kCallers = 8;
    std::atomic<int> go{0}, claimedB{0}, claimedA{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&] {
            // Holds the threads until all are started, so that their claims really compete.
            while (go.load() == 0) {
            }
            claimedB += ObjManager::ClaimWaitB();
            claimedA += ObjManager::ClaimWaitA(600.0f);
        });
    go = 1;
    for (std::thread& t : callers)
        t.join();
    // Each claim returns 1 or 0, so the sums count the callers that got through. Testing and
    // starting the wait must be one step, or two callers could both find it over.
    EXPECT_EQ(claimedB.load(), 1);
    EXPECT_EQ(claimedA.load(), 1);
    EXPECT_EQ(ObjManager::WaitB(), 150.0f) << "the claim starts the wait of the difficulty";
    EXPECT_EQ(ObjManager::WaitA(), 600.0f);
    EXPECT_EQ(ObjManager::ClaimWaitB(), 0) << "while it runs";

    ObjManager::SetDifficultySource([] { return 3; });
    // A shorter wait changes nothing, so the 150 from the claim still has to run down.
    ObjManager::ExtendWaitB(-1.0f);
    // 150 frames bring the wait to 0, which counts as over; the loop runs one more than that.
    for (int i = 0; i < 151; ++i)
        ObjManager::UpdateFrame();
    EXPECT_EQ(ObjManager::ClaimWaitB(), 1);
    EXPECT_EQ(ObjManager::ClaimWaitB(), 1) << "difficulty 3 adds no wait: every caller gets through";
    ObjManager::SetDifficultySource(nullptr);
}

} // namespace
