// The layout object manager: building groups from scenes (recreate, handle
// reuse, the node limit, draw order), look-ups by node number, release and
// purge, the subtree walk over links that cycle, the object heap's size, the
// split of the objects among workers and halves, the draw list with
// attached objects, and the debug check on writes while the objects step.

#include "WorkManagerTestSupport.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using manager_test::cManager;
using manager_test::kKind;
using manager_test::Roots;
namespace M = IdWorkManager;

// Every object of the list marked updated and visible, as the frame step
// leaves a shown object whose texture is in: only drawable objects enter
// the draw list.
void MarkUpdated()
{
    // Tests that build the draw list without stepping the objects first call this in place of the
    // step. Both marks matter: an object that lacks kUpdated or still has kInvisible would be
    // missing from the counts they check.
    cFixedList* l = M::GetList(M::kListObjects);
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
        static_cast<cIdWorkBase*>(n->value)->playState.Raise(IdPlayState::kUpdated);
    // Built objects start invisible until their first visible frame.
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
        static_cast<cIdWorkBase*>(n->value)->playState.Lower(IdPlayState::kInvisible);
}

// Adds nothing to cManager. Unlike IdWorkManagerFrame it hands the manager no workers, so
// KickUpdate puts the whole list into update array 0.
class IdWorkManagerTest : public cManager {};

// Both cases build over a handle that already holds a group. Without recreate, Build returns 1 and
// leaves the three objects alone. With it the old three are retired but stay in the list beside
// the new three, so 6 are listed until PurgeDead brings the list back to 3.
TEST_F(IdWorkManagerTest, AHandleInUseIsKeptWithoutRecreateAndRebuiltWithIt)
{
    ASSERT_EQ(Register(1, {Roots(10, 3)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    ASSERT_EQ(h, 0);
    const std::vector<cIdWorkBase*> first = List();
    ASSERT_EQ(first.size(), 3u);

    struct cCase {
        int recreate;
        std::size_t listedBeforePurge, listedAfterPurge;
    };
    for (const cCase c : {cCase{0, 3, 3}, cCase{1, 6, 3}}) {
        SCOPED_TRACE(c.recreate);
        // The snapshots are compared by pointer and order. After a recreate the new objects must
        // have other addresses, because the old ones are still allocated while the new ones are
        // built.
        const std::vector<cIdWorkBase*> before = List();
        EXPECT_EQ(Build(&h, 1, 10, 0, c.recreate), 1);
        EXPECT_EQ(h, 0) << "the lowest free handle is the released one";
        EXPECT_EQ(List().size(), c.listedBeforePurge);
        M::PurgeDead(M::kListObjects);
        const std::vector<cIdWorkBase*> after = List();
        EXPECT_EQ(after.size(), c.listedAfterPurge);
        EXPECT_EQ(after == before, c.recreate == 0);
        EXPECT_EQ(M::GetGroupCount(h), 3);
    }
    EXPECT_EQ(M::CountNodeRecords(), 3) << "the records of the purged objects are free again";
}

TEST_F(IdWorkManagerTest, HandlesAreHandedOutLowestFirst)
{
    ASSERT_EQ(Register(1, {Roots(10, 1)}), 1);
    int h[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Build(&h[i], 1, 10), 1);
        EXPECT_EQ(h[i], i);
    }
    // ReleaseGroup frees the handle at once, without waiting for a purge. So h[3] is given handle
    // 1 next, and h[1], built after it, gets 3, the lowest one then free.
    M::ReleaseGroup(&h[1]);
    EXPECT_EQ(h[1], -1);
    EXPECT_EQ(M::IsGroupInUse(1), 0);
    ASSERT_EQ(Build(&h[3], 1, 10), 1);
    EXPECT_EQ(h[3], 1);
    ASSERT_EQ(Build(&h[1], 1, 10), 1);
    EXPECT_EQ(h[1], 3);
}

TEST_F(IdWorkManagerTest, NodeNumbersOutside1To999AreNeverFound)
{
    fixtures::IddScene s = Roots(10, 3);
    // A number outside the range does not stop the build: the group is made with three objects,
    // and two of them simply can't be looked up by number. The last two cases below ask for a good
    // number in groups that don't exist.
    s.nodes[0].number = 0;
    s.nodes[1].number = 1000;
    s.nodes[2].number = 999;
    ASSERT_EQ(Register(1, {s}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    const struct {
        int group, number;
        bool found;
    } cases[] = {{h, 0, false}, {h, 1000, false}, {h, 999, true}, {-1, 999, false}, {513, 999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(M::FindObject(c.group, c.number) != nullptr, c.found);
        EXPECT_EQ(M::HasObject(c.group, c.number), c.found ? 1 : 0);
    }
    // The way back is checked too: the record found for number 999 must lead to the same object
    // that FindObject returns for it.
    IdNodeRecord* r = nullptr;
    ASSERT_EQ(M::FindNodeRecord(&r, h, 999), 1);
    EXPECT_EQ(M::FindObjectByNodeRecord(M::kListObjects, r), M::FindObject(h, 999));
}

TEST_F(IdWorkManagerTest, AScene256NodesLongBuildsAndOneOf257IsRefused)
{
    // One file holds both: only the scene of 257 fails to build, and it
    // leaves nothing behind.
    Hw::cDebugCapture capture;
    // Registering accepts the scene of 257 nodes. The limit is applied only when a group is built
    // from it, so the other scene in the same data stays usable.
    ASSERT_EQ(Register(1, {Roots(10, 256), Roots(11, 257)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    EXPECT_EQ(M::GetGroupCount(h), 256);
    int g = -1;
    // The refused build leaves g at -1, handle 1 unused and the record count at the 256 of the
    // first group, so a caller has nothing to release after a failure.
    EXPECT_EQ(Build(&g, 1, 11), 0);
    EXPECT_EQ(g, -1);
    EXPECT_EQ(M::IsGroupInUse(1), 0);
    EXPECT_EQ(M::CountNodeRecords(), 256);
    EXPECT_NE(capture.Text().find("scene 11 of layout"), std::string::npos) << capture.Text();
    EXPECT_EQ(Build(&g, 1, 12), 0) << "no such scene";
    // The release only retires the objects. It takes the purge as well to give back their 256 node
    // records before the scene is built again.
    M::ReleaseGroup(&h);
    M::PurgeDead(M::kListObjects);
    ASSERT_EQ(Build(&g, 1, 10), 1) << "the other scene builds again";
    EXPECT_EQ(M::GetGroupCount(g), 256);
}

TEST_F(IdWorkManagerTest, EleventhGroupOf256FillsThePoolAndTheTwelfthFails)
{
    // Eleven groups of 256 make 2,816 objects, which is exactly kObjects, so the eleventh group
    // takes the last free record and the twelfth finds none.
    ASSERT_EQ(Register(1, {Roots(10, 256)}), 1);
    EXPECT_GE(M::ObjectHeapSize(), sizeof(cIdWorkBase) * M::kObjects);
    int h[12];
    for (int i = 0; i < 11; ++i) {
        h[i] = -1;
        ASSERT_EQ(Build(&h[i], 1, 10), 1) << i;
    }
    EXPECT_EQ(M::CountNodeRecords(), M::kObjects);
    h[11] = -1;
    EXPECT_EQ(Build(&h[11], 1, 10), 0);
    EXPECT_EQ(h[11], -1);
    EXPECT_EQ(M::IsGroupInUse(11), 0);
    EXPECT_EQ(M::CountNodeRecords(), M::kObjects);
    // Without workers every object falls to one array: those past 2,000 are
    // stepped in its second pass.
    for (int i = 0; i < 11; ++i)
        M::PlayGroup(h[i], cIdWorkBase::kPlay);
    // The groups were set playing first, so the scroll clock counts steps. A value of exactly 1 on
    // each object shows that none was skipped and none was stepped twice across the two passes.
    M::KickUpdate(M::kListObjects);
    EXPECT_EQ(M::GetUpdateCount(0), M::kObjects);
    for (const cIdWorkBase* o : List())
        ASSERT_EQ(o->scrollClock, 1.0f);
}

TEST_F(IdWorkManagerTest, ANodeOfAnUnknownTypeFailsItsGroupAndLeavesNothingBehind)
{
    fixtures::IddScene s = Roots(10, 3);
    // Only the last of the three nodes has the unknown type. The two good ones must not survive it
    // either: objects, node records, the handle and the group table's records all end at nothing.
    s.nodes[2].type = 0x50;
    ASSERT_EQ(Register(1, {s}), 1);
    int h = -1;
    EXPECT_EQ(Build(&h, 1, 10), 0);
    EXPECT_EQ(h, -1);
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(M::CountNodeRecords(), 0);
    EXPECT_EQ(M::IsGroupInUse(0), 0);
    EXPECT_EQ(IdGroupTable::CountRecords(), 0);
}

TEST_F(IdWorkManagerTest, GroupsDrawByPriorityThenTheirOrderKeysAndALaterGroupAfterAnEqualOne)
{
    ASSERT_EQ(Register(1, {Roots(10, 3), Roots(20, 2)}), 1);
    int a = -1, b = -1, c = -1;
    // The lower priority draws first, so b with 5 comes before a with 10 although it was built
    // later. Group c has the same 10 as a and is built after it, so it goes behind a.
    ASSERT_EQ(Build(&a, 1, 10, 10), 1);
    ASSERT_EQ(Build(&b, 1, 20, 5), 1);
    ASSERT_EQ(Build(&c, 1, 20, 10), 1);
    std::vector<std::pair<int, int>> order;
    for (const cIdWorkBase* o : List())
        order.push_back({o->groupHandle, Number(o)});
    // Order keys run n..1, so the nodes stand backwards within a group.
    const std::vector<std::pair<int, int>> want = {{b, 2}, {b, 1}, {a, 3}, {a, 2}, {a, 1}, {c, 2}, {c, 1}};
    EXPECT_EQ(order, want);
}

TEST_F(IdWorkManagerTest, ReleasedGroupsAreRetiredAndPurgedWithTheirRecords)
{
    ASSERT_EQ(Register(1, {Roots(10, 4)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    cIdWorkBase* o = M::FindObject(h, 2);
    ASSERT_NE(o, nullptr);
    // ReleaseGroup writes -1 into the handle it is given, so a copy is kept to ask about the old
    // group afterwards.
    const int group = h;
    M::ReleaseGroup(&h);
    EXPECT_EQ(h, -1);
    // The object may still be read here because a release only marks it retired. It stays in the
    // list until PurgeDead, and the pointer must not be used after that.
    EXPECT_NE(o->lifeFlags & cIdWorkBase::kRetired, 0u);
    EXPECT_EQ(M::IsGroupFinished(group), 1) << "a handle without a group";
    EXPECT_EQ(M::IsGroupFinished(-1), 1);
    EXPECT_EQ(List().size(), 4u);
    M::PurgeDead(M::kListObjects);
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(M::CountNodeRecords(), 0);
    EXPECT_EQ(IdGroupTable::CountRecords(), 0);
}

TEST_F(IdWorkManagerTest, NodeRecordsAreTakenLowestFirstAfterAPurge)
{
    ASSERT_EQ(Register(1, {Roots(10, 4)}), 1);
    int a = -1, b = -1, c = -1;
    ASSERT_EQ(Build(&a, 1, 10), 1);
    ASSERT_EQ(Build(&b, 1, 10), 1);
    // Group a held records 0 to 3 and b holds 4 to 7. Once a is purged, c has to fill the gap at 0
    // to 3 rather than go on from 8.
    M::ReleaseGroup(&a);
    M::PurgeDead(M::kListObjects);
    ASSERT_EQ(Build(&c, 1, 10), 1);
    std::vector<int> records;
    for (const cIdWorkBase* o : List())
        if (o->groupHandle == c)
            records.push_back(static_cast<int>(o->node - M::GetNodeRecord(0)));
    // The list stands in draw order, not in record order, so the record indexes are sorted before
    // they are compared.
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (std::vector<int>{0, 1, 2, 3}));
}

// A root whose children's sibling links run 1 -> 2 -> 3 -> 1.
fixtures::IddScene CyclingSiblings()
{
    fixtures::IddScene s = Roots(10, 4);
    // Links in a scene are node indexes counted from 0, while the numbers given by Roots count
    // from 1. Index 1 is therefore the object that FindObject knows as number 2.
    s.nodes[0].firstChild = 1;
    for (int i = 1; i <= 3; ++i) {
        s.nodes[static_cast<std::size_t>(i)].parent = 0;
        // The ring is closed in both directions: the next link of 3 goes back to 1, and the prev
        // link of 1 goes to 3. Following either one would not come to an end by itself.
        s.nodes[static_cast<std::size_t>(i)].next = static_cast<std::int16_t>(i == 3 ? 1 : i + 1);
        s.nodes[static_cast<std::size_t>(i)].prev = static_cast<std::int16_t>(i == 1 ? 3 : i - 1);
    }
    return s;
}

TEST_F(IdWorkManagerTest, WalksOverSiblingLinksThatCycleStop)
{
    ASSERT_EQ(Register(1, {CyclingSiblings()}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    cIdWorkBase* root = M::FindObject(h, 1);
    ASSERT_NE(root, nullptr);
    int visits = 0;
    // A result of 0 tells the caller that the walk was cut off. A walk that reaches its natural
    // end returns 1, as the subtree test below shows. The bound is the group's object count, here
    // 4.
    EXPECT_EQ(M::WalkTree(root, [](cIdWorkBase*, void* n) { ++*static_cast<int*>(n); }, &visits), 0);
    EXPECT_EQ(visits, 4) << "each object of the group once, then the walk stops";
    // Playing the tree and asking whether it is finished go over the same ring, so merely
    // returning from these calls is part of the test.
    M::PlayObjectTree(root, cIdWorkBase::kPlay);
    EXPECT_EQ(M::IsTreeFinished(root), 1);
    MarkUpdated();
    M::BuildDrawList(M::kListObjects);
    EXPECT_EQ(M::GetDrawListCount(), 4);
}

TEST_F(IdWorkManagerTest, LinksToPurgedObjectsAreDroppedBeforeTheLinkingObjectsStep)
{
    // The child is a particle node: the stop of its build retires it.
    fixtures::IddScene s = Roots(10, 2);
    s.nodes[0].firstChild = 1;
    s.nodes[1].parent = 0;
    s.nodes[1].flags = Idd::kNodeParticle;
    ASSERT_EQ(Register(1, {s}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    cIdWorkBase* root = M::FindObject(h, 1);
    // The child is already retired at this point but still linked. It is PurgeDead, not the
    // retirement, that clears the link.
    ASSERT_NE(root->firstChild, nullptr);
    MarkUpdated();
    // The draw list is built while the child is still linked, so the count of 1 after the purge
    // shows that no entry for the child is left in it.
    M::BuildDrawList(M::kListObjects);
    M::PurgeDead(M::kListObjects);
    EXPECT_EQ(root->firstChild, nullptr);
    // The link is kept twice, in the object and in its node record, and both copies have to be
    // cleared.
    EXPECT_EQ(root->node->firstChild, nullptr);
    EXPECT_EQ(M::GetDrawListCount(), 1);
    EXPECT_EQ(M::GetGroupCount(h), 1);
    // Nothing is checked after this step. It has to run through without following a link to the
    // purged child.
    M::KickUpdate(M::kListObjects);
}

TEST_F(IdWorkManagerTest, ASubtreeWalkKeepsToTheRootsDescendants)
{
    // Root 1 with children 2 and 3; 3 has child 4; 5 is 1's sibling.
    fixtures::IddScene s = Roots(10, 5);
    auto& n = s.nodes;
    n[0].firstChild = 1;
    n[0].next = 4;
    n[1].parent = 0;
    n[1].next = 2;
    n[2].parent = 0;
    n[2].prev = 1;
    n[2].firstChild = 3;
    n[3].parent = 2;
    n[4].prev = 0;
    ASSERT_EQ(Register(1, {s}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    std::vector<int> seen;
    const auto visit = [](cIdWorkBase* o, void* v) { static_cast<std::vector<int>*>(v)->push_back(Number(o)); };
    // The sibling links of the start object itself are not followed. The walk from 1 leaves out 5,
    // and the walk from 3 goes neither to its sibling 2 nor up to 1.
    EXPECT_EQ(M::WalkTree(M::FindObject(h, 1), visit, &seen), 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    seen.clear();
    EXPECT_EQ(M::WalkTree(M::FindObject(h, 3), visit, &seen), 1);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST_F(IdWorkManagerTest, AnAttachedObjectIsDrawnRightAfterItsOwner)
{
    ASSERT_EQ(Register(1, {Roots(10, 3)}), 1);
    int a = -1, b = -1;
    // With priorities 1 and 9, the whole of group a stands ahead of group b in the object list.
    // Without the attachment, a's node 1 would follow the owner. The count stays at 6, so the
    // attached object is moved and not drawn a second time.
    ASSERT_EQ(Build(&a, 1, 10, 1), 1);
    ASSERT_EQ(Build(&b, 1, 10, 9), 1);
    cIdWorkBase* owner = M::FindObject(a, 2);
    cIdWorkBase* attached = M::FindObject(b, 3);
    owner->SetAttached(attached);
    MarkUpdated();
    M::DrawPrepare();
    ASSERT_EQ(M::GetDrawListCount(), 6);
    int at = -1;
    for (int i = 0; i < 6; ++i)
        if (M::GetDrawListObject(i) == owner)
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(M::GetDrawListObject(at + 1), attached);
}

TEST_F(IdWorkManagerTest, LayersOutside0To72AreIgnored)
{
    // The two values just outside the range, -1 and 73, must read back as 0 even right after they
    // were set. The valid ends 0 and 72 are cleared again before the next pass.
    for (int layer : {-1, 0, 72, 73}) {
        SCOPED_TRACE(layer);
        M::SetLayerHidden(layer, 1);
        EXPECT_EQ(M::IsLayerHidden(layer), layer >= 0 && layer <= 72 ? 1 : 0);
        M::SetLayerHidden(layer, 0);
        EXPECT_EQ(M::IsLayerHidden(layer), 0);
    }
}

TEST_F(IdWorkManagerTest, SingleObjectsTakeAHandleAndARecordAndGiveThemBackOnFailure)
{
    IdNodeRecord* none = nullptr;
    // The record pointer passed is null and the count still rises to 1, so the manager took a
    // record of its own for the object.
    cIdWorkBase* o = M::CreateSingleObject(M::kListSecond, none, 72, -1, kIdKindSubScreen, 1, 1, ~0u, 0);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->groupHandle, 0);
    EXPECT_EQ(M::CountNodeRecords(), 1);
    EXPECT_TRUE(o->playState.Has(IdPlayState::kUpdated)) << "its first frame ran";
    // The second list holds one object.
    EXPECT_EQ(M::CreateSingleObject(M::kListSecond, none, 72, -1, kIdKindSubScreen, 1, 1, ~0u, 0), nullptr);
    EXPECT_EQ(M::IsGroupInUse(1), 0);
    EXPECT_EQ(M::CountNodeRecords(), 1);
}

TEST_F(IdWorkManagerTest, SpawnedParticlesFollowTheEmitterAndTheirCountIsReturned)
{
    ASSERT_EQ(Register(1, {Roots(10, 2)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    cIdWorkBase* emitter = M::FindObject(h, 2);
    EXPECT_EQ(M::SpawnParticles(M::kListObjects, emitter, 3), 3);
    const std::vector<cIdWorkBase*> list = List();
    ASSERT_EQ(list.size(), 5u);
    // Node 2 stands first because order keys run backwards within a group. The new particles are
    // linked right behind their emitter and ahead of node 1, which ends up last of the five.
    EXPECT_EQ(list[0], emitter);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(list[static_cast<std::size_t>(i)]->IsParticle());
        EXPECT_EQ(list[static_cast<std::size_t>(i)]->parent, emitter);
    }
    EXPECT_EQ(M::SpawnParticles(M::kListObjects, nullptr, 3), 0);
    EXPECT_EQ(M::SpawnParticles(M::kListObjects, emitter, 400), 256) << "at most 256 a call";
    EXPECT_EQ(M::GetGroupCount(h), 2 + 3 + 256);
}

TEST_F(IdWorkManagerTest, GroupSettersReachEveryObjectAndSkipParticlesWhereTheySay)
{
    ASSERT_EQ(Register(1, {Roots(10, 3)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    ASSERT_EQ(M::SpawnParticles(M::kListObjects, M::FindObject(h, 1), 1), 1);
    // With 0 as the last argument the setter passes over particles, so the three nodes are hidden
    // and the spawned particle is not. The call further down passes 1 and reaches the particle as
    // well.
    M::SetGroupHideBits(h, 0, 0, 0);
    M::SetGroupLayer(h, 9);
    M::SetGroupDrawPass(h, 2);
    // Only the clocks named in the mask are written, so the position clock keeps its 0 while scale
    // and alpha take 7.
    M::SetGroupClock(h, 7.0f, M::kClockScale | M::kClockAlpha);
    int hiddenParticles = 0, hiddenNodes = 0;
    for (const cIdWorkBase* o : List()) {
        (o->IsParticle() ? hiddenParticles : hiddenNodes) += o->IsVisible() == 0 ? 1 : 0;
        EXPECT_EQ(o->layer, 9u);
        EXPECT_EQ(o->node->Header()[Idd::kNodePassAt], 2);
        EXPECT_EQ(o->scaleClock, 7.0f);
        EXPECT_EQ(o->alphaClock, 7.0f);
        EXPECT_EQ(o->positionClock, 0.0f);
    }
    EXPECT_EQ(hiddenNodes, 3);
    EXPECT_EQ(hiddenParticles, 0);
    M::SetGroupHideBits(h, 0, 0, 1);
    for (const cIdWorkBase* o : List())
        EXPECT_EQ(o->IsVisible(), 0);
}

// ---- the frame

struct cQueues {
    JobManager moveJob;
    JobManager sceneLowerJob;
    cQueues()
    {
        // The thread system is started before the two queues, and the destructor goes the other
        // way round: both queues are shut down before ThreadShutdown.
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(moveJob.Startup(5, nullptr, 0, nullptr, "TestMoveJob"), 1);
        EXPECT_EQ(sceneLowerJob.Startup(2, nullptr, 0, nullptr, "TestSceneLowerJob"), 1);
    }
    ~cQueues()
    {
        moveJob.Shutdown();
        sceneLowerJob.Shutdown();
        ThreadShutdown();
    }
};

class IdWorkManagerFrame : public cManager {
protected:
    // Goes past cManager::SetUp straight to cPatternCache::SetUp, because the queues must exist
    // and SetWorkers must have been called before M::Startup runs.
    void SetUp() override
    {
        cPatternCache::SetUp();
        GameFlags::ClearWords(2, 1);
        queues = std::make_unique<cQueues>();
        M::SetWorkers(&queues->moveJob);
        ASSERT_EQ(M::Startup(), 1);
    }
    // The base class is torn down while the queues still exist, since the manager was given a
    // pointer to moveJob.
    void TearDown() override
    {
        cManager::TearDown();
        queues.reset();
    }
    // Held by pointer so that the queues can be made and destroyed at a chosen point inside SetUp
    // and TearDown, not with the fixture itself.
    std::unique_ptr<cQueues> queues;
};

TEST_F(IdWorkManagerFrame, AGroupIsSteppedByItsHandleModuloTheWorkersOrItsParity)
{
    ASSERT_EQ(Register(1, {Roots(10, 2)}), 1);
    int h[6];
    for (int& x : h) {
        x = -1;
        ASSERT_EQ(Build(&x, 1, 10), 1);
    }
    for (int i = 1; i < 5; ++i)
        M::ReleaseGroup(&h[i]);
    M::PurgeDead(M::kListObjects);
    // Groups 0 and 5 are left.
    const struct {
        std::uint32_t word2;
        int workers;
    } modes[] = {{0x4000, 3}, {0, 4}, {0x10000, 5}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.workers);
        GameFlags::Store(2, m.word2);
        M::KickUpdate(M::kListObjects);
        for (int w = 0; w < 5; ++w) {
            // Group 0 goes to worker 0 in each mode. Group 5 goes to worker 2 of 3, to worker 1 of
            // 4, and with 5 workers to worker 0, which then has 4 objects. Workers that get no
            // group must report 0.
            const int want = (w == 0 ? 2 : 0) + (w == 5 % m.workers ? 2 : 0);
            EXPECT_EQ(M::GetUpdateCount(w), want) << "worker " << w;
        }
    }
    GameFlags::Store(2, 0);
    // The halves go by parity: the even group 0 falls to half 0 and the odd group 5 to half 1, two
    // objects each.
    M::SplitHalves(M::kListObjects);
    EXPECT_EQ(M::GetUpdateCount(0), 2);
    EXPECT_EQ(M::GetUpdateCount(1), 2);
}

TEST_F(IdWorkManagerFrame, TheHalvesAndTheWorkersStepEveryObjectOnceAFrame)
{
    ASSERT_EQ(Register(1, {CyclingSiblings(), Roots(11, 50)}), 1);
    std::vector<int> groups;
    for (int i = 0; i < 40; ++i) {
        int h = -1;
        ASSERT_EQ(Build(&h, 1, i % 2 == 0 ? 10 : 11, i % 7), 1);
        M::PlayGroup(h, cIdWorkBase::kPlay);
        groups.push_back(h);
    }
    GameFlags::Store(2, 0x10000);
    constexpr int kFrames = 6;
    for (int f = 0; f < kFrames; ++f) {
        M::ComputeModeMask();
        M::PreUpdate();
        // Even frames step the objects on the halves and odd frames leave them to FrameUpdate.
        // After a joined half step, FrameUpdate must not step them again, or the clocks would end
        // above 6.
        if (f % 2 == 0) {
            M::KickHalves(&queues->sceneLowerJob);
            // This must hold however quickly the halves finish, so it is the join that ends the
            // stepping state and not the last job.
            EXPECT_EQ(M::IsStepping(), 1);
            M::JoinKickedHalves(&queues->sceneLowerJob);
            EXPECT_EQ(M::GetLayoutsUpdated(), 1);
        }
        M::FrameUpdate();
        EXPECT_EQ(M::IsStepping(), 0);
    }
    for (const cIdWorkBase* o : List())
        ASSERT_EQ(o->scrollClock, static_cast<float>(kFrames)) << "one step a frame on either path";
}

TEST_F(IdWorkManagerFrame, ModeMaskBitsComeFromTheAppWordAndNoneGivesTheHighHalf)
{
    // Bits add up in the last row: 0x80000000 gives 0x1 as in the second row, so 0x08000000
    // contributes 0x20 and the two together give 0x21.
    const struct {
        std::uint32_t word2;
        std::uint32_t mask;
    } cases[] = {{0, 0xFFFF0000u},       {0x80000000u, 0x1},   {0x04000000u, 0x8},
                 {0x00800000u, 0x80},    {0x00002000u, 0x8000}, {0x88000000u, 0x21}};
    for (const auto& c : cases) {
        GameFlags::Store(2, c.word2);
        M::ComputeModeMask();
        EXPECT_EQ(M::GetModeMask(), c.mask) << std::hex << c.word2;
        EXPECT_EQ(M::GetPauseMask(), 0u);
    }
}

TEST_F(IdWorkManagerFrame, AnObjectOutsideTheDisplayModesIsHiddenButStillSteps)
{
    ASSERT_EQ(Register(1, {Roots(10, 1)}), 1);
    int h = -1;
    // The object's mask 0xFFFFFDF8 lacks bit 0. App word 0x80000000 makes the mode mask 0x1, which
    // shares no bit with it, so the object is hidden. App word 0 makes it 0xFFFF0000, which does
    // share bits, and the object shows again.
    ASSERT_EQ(M::CreateGroup(&h, 0, M::kListObjects, 72, kKind, 1, 10, 0, 0xFFFFFDF8u, 0), 1);
    M::PlayGroup(h, cIdWorkBase::kPlay);
    cIdWorkBase* o = M::FindObject(h, 1);
    GameFlags::Store(2, 0x80000000u);
    M::ComputeModeMask();
    M::KickUpdate(M::kListObjects);
    EXPECT_TRUE(o->playState.Has(IdPlayState::kModeHidden));
    EXPECT_TRUE(o->playState.Has(IdPlayState::kHiddenByDisplay));
    EXPECT_EQ(o->scrollClock, 1.0f);
    GameFlags::Store(2, 0);
    M::ComputeModeMask();
    M::KickUpdate(M::kListObjects);
    EXPECT_FALSE(o->playState.Has(IdPlayState::kModeHidden));
    EXPECT_FALSE(o->playState.Has(IdPlayState::kFrozen)) << "the pause mask holds 0";
}

TEST_F(IdWorkManagerFrame, ALayerTheFilterOrTheDisplayModeHoldsIsNotStepped)
{
    ASSERT_EQ(Register(1, {Roots(10, 1)}), 1);
    int on7 = -1, on44 = -1, on72 = -1;
    ASSERT_EQ(Build(&on7, 1, 10, 0, 0, 7), 1);
    ASSERT_EQ(Build(&on44, 1, 10, 0, 0, 44), 1);
    ASSERT_EQ(Build(&on72, 1, 10, 0, 0, 72), 1);
    for (int g : {on7, on44, on72})
        M::PlayGroup(g, cIdWorkBase::kPlay);
    const auto clocks = [&] {
        std::vector<float> c;
        for (int g : {on7, on44, on72})
            c.push_back(M::FindObject(g, 1)->scrollClock);
        return c;
    };
    // The clocks add up from step to step. With the filter on 7, layers 7 and 72 advance and 44 is
    // held. With display mode 0, layer 7 is held instead, and in mode 3 all three advance.
    M::SetLayerFilter(7);
    M::KickUpdate(M::kListObjects);
    EXPECT_EQ(clocks(), (std::vector<float>{1, 0, 1}));
    M::ClearLayerFilter();
    HudLayerFilter::SetMode(0);
    M::KickUpdate(M::kListObjects);
    EXPECT_EQ(clocks(), (std::vector<float>{1, 1, 2}));
    HudLayerFilter::SetMode(3);
    M::KickUpdate(M::kListObjects);
    EXPECT_EQ(clocks(), (std::vector<float>{2, 2, 3}));
}

#ifndef NDEBUG
TEST_F(IdWorkManagerFrame, WritingObjectsWhileTheyStepStopsTheProgram)
{
    // The threadsafe style runs the death test in a freshly started process. The fixture already
    // has worker threads running, and a plain fork would copy only the calling one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(Register(1, {Roots(10, 1)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    EXPECT_DEATH(
        {
            M::BeginHalves();
            M::SetGroupAlpha(h, 2, 0.5f);
        },
        "");
    // BeginHalves ran only in the child process, so here the objects are not stepping and the same
    // write goes through.
    M::SetGroupAlpha(h, 2, 0.5f);
    EXPECT_EQ(M::FindObject(h, 1)->fadeAlpha, 0.5f);
}
#endif

TEST_F(IdWorkManagerFrame, TheVertexPoolsAlternate)
{
    EXPECT_EQ(M::GetVertexIndex(), 0);
    M::SwapVertexBuffers();
    EXPECT_EQ(M::GetVertexIndex(), 1);
    M::SwapVertexBuffers();
    EXPECT_EQ(M::GetVertexIndex(), 0);
    ASSERT_NE(M::GetVertexPool(), nullptr);
    EXPECT_EQ(M::GetVertexPool()->GetSize(), M::kVertexPoolBytes);
}

} // namespace

namespace {

// The join hook is a plain function without arguments, so the queue it has to join is handed over
// through this global.
JobManager* gJoinQueue = nullptr;

// Needs gJoinQueue to be set, so the tests set the queue before they register this function and
// clear it only after taking the hook out.
void JoinTestHalves()
{
    IdWorkManager::JoinKickedHalves(gJoinQueue);
}

} // namespace

// Emitters spawning on the halves take the manager lock: an edit from the
// update thread joins the halves before it takes the lock, so neither waits
// on the other.
TEST_F(IdWorkManagerFrame, AnEditWhileTheHalvesSpawnParticlesJoinsThemFirst)
{
    fixtures::IddScene s = Roots(10, 40);
    for (fixtures::IddNode& n : s.nodes) {
        n.flags = Idd::kNodeEmitter;
        fixtures::IddEmitterBlockSpec h;
        // Two particles an emission, an interval of 1 and a life of 4 keep objects coming and
        // going during the 30 frames, which makes the halves want the manager lock often.
        h.count = 2;
        h.interval = 1;
        h.lifetime = 4;
        n.blocks[Idd::kBlockH] = h.Image();
    }
    ASSERT_EQ(Register(1, {s}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    M::PlayGroup(h, cIdWorkBase::kPlay);
    gJoinQueue = &queues->sceneLowerJob;
    M::SetStepJoin(JoinTestHalves);
    GameFlags::Store(2, 0x10000);
    for (int f = 0; f < 30; ++f) {
        M::ComputeModeMask();
        M::PreUpdate();
        M::KickHalves(&queues->sceneLowerJob);
        M::EnterObjectEdit("test edit");
        EXPECT_EQ(M::IsStepping(), 0) << "joined before the lock";
        M::LeaveObjectEdit();
        M::FrameUpdate();
    }
    M::SetStepJoin(nullptr);
    gJoinQueue = nullptr;
    int particles = 0;
    // Only a lower bound is checked, because how many particles are alive at the end depends on
    // how many have been retired and purged.
    for (const cIdWorkBase* o : List())
        particles += o->IsParticle() ? 1 : 0;
    EXPECT_GT(particles, 40) << "the emitters spawned on the halves";
}

// Every object the halves step reads its layer's hidden bit: hiding a layer
// from the update thread while they run joins them before the bit changes.
TEST_F(IdWorkManagerFrame, HidingALayerWhileTheHalvesStepJoinsThemFirst)
{
    ASSERT_EQ(Register(1, {Roots(10, 40)}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10, 0, 0, 7), 1);
    M::PlayGroup(h, cIdWorkBase::kPlay);
    gJoinQueue = &queues->sceneLowerJob;
    M::SetStepJoin(JoinTestHalves);
    GameFlags::Store(2, 0x10000);
    for (int f = 0; f < 30; ++f) {
        M::ComputeModeMask();
        M::PreUpdate();
        M::KickHalves(&queues->sceneLowerJob);
        // Checked first so that the 0 after SetLayerHidden proves that this call did the joining.
        ASSERT_EQ(M::IsStepping(), 1) << "the halves run, frame " << f;
        M::SetLayerHidden(7, f % 2);
        EXPECT_EQ(M::IsStepping(), 0) << "joined before the bit changed, frame " << f;
        EXPECT_EQ(M::IsLayerHidden(7), f % 2);
        M::FrameUpdate();
    }
    // The last frame, 29, leaves the layer hidden, so the bit is cleared before the test ends.
    M::SetLayerHidden(7, 0);
    M::SetStepJoin(nullptr);
    gJoinQueue = nullptr;
}
