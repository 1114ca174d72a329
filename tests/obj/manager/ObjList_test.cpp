/*
 * Checks the object lists on their own, without the manager: how insertion orders objects by
 * category, and how a phase run deals them to worker buckets. The fixture puts probe objects from
 * its own heap into a main list, a test runs a phase, and the buckets left by that run are then
 * read together with the probes' call counters. The worker count is a static shared by the tests,
 * so a test that lowers it sets it back to 4 at its end. Update costs steer the balanced dealing
 * and are overwritten by each update run, so they are set again before the next one.
 */
#include "obj/ObjTestSupport.h"

#include "obj/ObjCost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using objtest::cProbeObj;

// Owns the heap, the environment and one main list of 64 objects. A derived fixture can change the
// list's kind in its constructor, before SetUp reads it.
struct ObjListTest : ::testing::Test {
    void SetUp() override
    {
        objtest::cManagerEnv::ClearFlags();
        ASSERT_EQ(heap.Create(8u << 20), 1);
        // The lambda captures nothing and reads the static, so a test can change the worker count
        // after the list was set up.
        env.workerCount = [] { return gWorkers; };
        list.SetEnv(&env);
        ASSERT_EQ(list.Init(64, &heap, kind), 1);
    }
    void TearDown() override
    {
        // The objects and the list use the heap, so they go before it does.
        list.DeleteAll();
        list.Shutdown();
        heap.Destroy();
    }
    // Allocates a probe and inserts it; the list deletes it in TearDown. The default id is one for
    // which these tests expect no pinning and no heavy mark.
    cProbeObj* Add(int category, std::uint32_t id = 0x80000)
    {
        auto* o = ObjNew<cProbeObj>(&heap);
        o->objId = id;
        o->category = category;
        list.Insert(o, false);
        return o;
    }
    // The objects from front to back, for comparing with an expected order.
    std::vector<cObj*> Order() const
    {
        std::vector<cObj*> out;
        objtest::ForEachIn(list, [&](cObj* o) { out.push_back(o); });
        return out;
    }

    static inline int gWorkers = 4;
    int kind = 0;
    Hw::cHeapSystem heap;
    cObjListEnv env;
    cObjMainList list;
};

TEST_F(ObjListTest, InsertKeepsCategoriesSortedWithTheLatestFirst)
{
    cProbeObj* a = Add(3);
    cProbeObj* b = Add(1);
    cProbeObj* c = Add(3);
    // Category 1 comes before 3, and within 3 the later c stands ahead of a.
    EXPECT_EQ(Order(), (std::vector<cObj*>{b, c, a}));
    EXPECT_EQ(cObjListBase::ObjOf(list.CategoryStart(3)), c);
    // A category without objects has no start, even when its neighbours have one.
    EXPECT_EQ(list.CategoryStart(2), nullptr);

    cProbeObj* d = Add(5);
    cProbeObj* e = Add(0);
    EXPECT_EQ(Order().front(), e);
    EXPECT_EQ(cObjListBase::ObjOf(list.CategoryStart(0)), e);
    EXPECT_EQ(Order().back(), d);

    // Out-of-range categories are stored clamped, not only placed so.
    cProbeObj* f = Add(20);
    // The valid range is 0 to 15, so 20 becomes 15 and -3 becomes 0.
    cProbeObj* g = Add(-3);
    EXPECT_EQ(f->category, 15);
    EXPECT_EQ(g->category, 0);
    EXPECT_EQ(Order().back(), f);

    // Erasing a category's first object moves its start to the next one of
    // that category, or clears it.
    list.Erase(list.CategoryStart(3));
    EXPECT_EQ(cObjListBase::ObjOf(list.CategoryStart(3)), a);
    list.Erase(list.CategoryStart(3));
    EXPECT_EQ(list.CategoryStart(3), nullptr);
}

TEST_F(ObjListTest, RoundRobinDealsSevenObjectsOverThreeWorkers)
{
    gWorkers = 3;
    std::vector<cProbeObj*> objects;
    for (int i = 0; i < 7; ++i)
        objects.push_back(Add(2));
    // The qualified name calls the base class's version, which deals in turn and ignores costs.
    list.cObjList::RunPreUpdate();
    EXPECT_EQ(list.BucketCount(0), 3);
    EXPECT_EQ(list.BucketCount(1), 2);
    EXPECT_EQ(list.BucketCount(2), 2);
    // With three workers, bucket 0 holds the objects at positions 0, 3 and 6 of the list.
    const std::vector<cObj*> order = Order();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.BucketAt(0, i), order[3 * i]);
    for (cProbeObj* o : objects)
        EXPECT_EQ(o->calls[objtest::kPre], 1);
    gWorkers = 4;
}

TEST_F(ObjListTest, BalancedDealingFollowsCostsTiesHeavyAndPinnedWorkers)
{
    gWorkers = 3;
    // Equal costs: the lower bucket; the costs then decide.
    cProbeObj* a = Add(1);
    cProbeObj* b = Add(1);
    cProbeObj* c = Add(1);
    // The player's row pins it to worker 0 and marks it heavy.
    cProbeObj* player = Add(1, 0x10000);
    for (cProbeObj* o : {a, b, c})
        o->updateCost = 10;
    player->updateCost = 5;
    list.RunUpdate();
    // Heavy first: the player to 0 (5); then c, b, a in list order to the
    // least loaded: 1 (the lower of two empty ones), 2, then 0 (5 < 10).
    EXPECT_EQ(list.BucketAt(0, 0), player);
    EXPECT_EQ(list.BucketCount(0), 2);
    EXPECT_EQ(list.BucketCount(1), 1);
    EXPECT_EQ(list.BucketCount(2), 1);

    // Pinned to 0 even when 0 is the most loaded. The run measured every
    // cost: the test sets them again.
    player->updateCost = 1000;
    for (cProbeObj* o : {a, b, c})
        o->updateCost = 10;
    // The player stays on 0 with its 1000, so c goes to 1, b to 2 and a, on a tie of 10 each, to 1
    // again.
    list.RunUpdate();
    EXPECT_EQ(list.BucketAt(0, 0), player);
    EXPECT_EQ(list.BucketCount(0), 1);

    // A pinned worker past W runs on the last worker instead of never.
    player->pinnedWorker = 4;
    player->updateCost = 100;
    for (cProbeObj* o : {a, b, c})
        o->updateCost = 10;
    // With three workers the last one is 2, so worker 4 becomes 2. The player's 100 fills it, and
    // c, b and a go to 0, 1 and 0, which gives bucket 0 two objects.
    list.RunUpdate();
    EXPECT_EQ(list.BucketCount(2), 1);
    EXPECT_EQ(list.BucketAt(2, 0), player);
    EXPECT_EQ(list.BucketCount(0), 2);
    EXPECT_EQ(player->calls[objtest::kUpdate], 3);
    EXPECT_GE(player->updateCost, 1u) << "a measured cost is never 0";
    gWorkers = 4;
}

TEST_F(ObjListTest, AFilteredCategoryIsStillDealtAndKicked)
{
    cProbeObj* a = Add(4);
    cProbeObj* b = Add(4);
    a->Disable();
    b->Retire();
    const int before = list.JobsRun();
    // Disabled and retired objects still take a place in a bucket and cost a job; they are skipped
    // only when the job reaches them.
    list.RunPreUpdate();
    EXPECT_EQ(list.JobsRun(), before + 1);
    EXPECT_EQ(list.BucketCount(0) + list.BucketCount(1), 2);
    EXPECT_EQ(a->calls[objtest::kPre] + b->calls[objtest::kPre], 0);
}

TEST_F(ObjListTest, CategoryChangesMoveObjectsToTheFrontOfTheirNewCategory)
{
    cProbeObj* a = Add(2);
    cProbeObj* b = Add(5);
    cProbeObj* c = Add(5);
    a->effectiveCategory = 5;
    // The flag marks the change as waiting; applying it clears the flag and writes the new
    // category.
    a->flags.fetch_or(cObj::kFlagEffectiveCategory);
    list.ApplyCategoryChanges();
    EXPECT_EQ(Order(), (std::vector<cObj*>{a, c, b}));
    EXPECT_EQ(a->category, 5);
    EXPECT_EQ(a->flags.load() & cObj::kFlagEffectiveCategory, 0u);
    EXPECT_EQ(list.CategoryStart(2), nullptr);
}

TEST_F(ObjListTest, CostsOfZeroTicksAreStoredAsOne)
{
    cProbeObj* a = Add(0);
    a->BeginPostCost();
    // Moves the start far ahead of the clock, so the elapsed time can't be positive and the lower
    // limit of 1 has to apply.
    a->costStart += 1000000000ull;
    a->EndPostCost();
    EXPECT_EQ(a->GetPostCost(), 1u);
    a->BeginMatrixCost();
    a->EndMatrixCost();
    EXPECT_GE(a->GetMatrixCost(), 1u);
    a->BeginCost();
    a->costStart += 1000000000ull;
    a->EndCost();
    EXPECT_EQ(a->GetCost(), 1u);
}

struct SpecialListTest : ObjListTest {
    // SetUp passes the kind to the list's Init, so it has to be set by then.
    SpecialListTest() { kind = 4; }
};

TEST_F(SpecialListTest, TheSimpleNonPhaseKeepsFourPlayerIdsOnWorkerZero)
{
    gWorkers = 3;
    cObjList special;
    special.SetEnv(&env);
    ASSERT_EQ(special.Init(16, &heap, 4), 1);
    std::vector<cProbeObj*> others;
    for (int i = 0; i < 5; ++i) {
        auto* o = ObjNew<cProbeObj>(&heap);
        // The third of five stands in the middle of the list, whichever end the objects are
        // inserted at.
        o->objId = i == 2 ? 0x10011 : 0x80000;
        special.Insert(o, false);
        others.push_back(o);
    }
    special.RunNonPhase();
    // List order m = 1..5: buckets 1, 2, (pl0011) 0, 1, 2.
    EXPECT_EQ(special.BucketCount(0), 1);
    EXPECT_EQ(special.BucketAt(0, 0)->objId, 0x10011u);
    EXPECT_EQ(special.BucketCount(1), 2);
    EXPECT_EQ(special.BucketCount(2), 2);
    // This list is local but its objects lie in the fixture's heap, so it is emptied before
    // TearDown destroys that heap.
    special.DeleteAll();
    special.Shutdown();
    gWorkers = 4;
}

} // namespace
