/*
 * Checks an intrusive list through its head, its links and the call each node gets when its list
 * is destroyed. Nodes write a letter to a log on that call, so the log shows the order of release.
 * The tests declare the log first, then the nodes, then the lists: the lists are destroyed first,
 * while the nodes they call and the log are still alive.
 */
#include "hw/sync/HwSyncList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A reference that detaches and clears its target when the list goes.
struct Ref : Hw::cSyncListNode {
    Ref(std::string* log, char name) : log(log), name(name) {}
    ~Ref() override
    {
        // After OnListReleased the node has no list any more, so a node that outlives its list
        // does not touch the destroyed one here.
        if (GetList() != nullptr) {
            Detach(*GetList());
        }
    }
    void OnListReleased(Hw::cSyncList& list) override
    {
        *log += name;
        Detach(list);
        target = nullptr;
    }
    std::string* log;
    char name;
    void* target = this;
};

TEST(HwSyncList, ReleasingTellsEveryNodeNewestFirst)
{
    std::string log;
    Ref a(&log, 'a'), b(&log, 'b'), c(&log, 'c');
    {
        Hw::cSyncList list;
        a.Attach(list);
        b.Attach(list);
        c.Attach(list);
    }
    // Attaching puts a node at the head, so a, b, c are linked as c, b, a and told in that order.
    EXPECT_EQ(log, "cba");
    for (Ref* r : {&a, &b, &c}) {
        EXPECT_EQ(r->target, nullptr);
        EXPECT_EQ(r->GetList(), nullptr);
        EXPECT_EQ(r->GetPrev(), nullptr);
        EXPECT_EQ(r->GetNext(), nullptr);
    }
}

TEST(HwSyncList, DetachFixesHeadAndClearsLinks)
{
    std::string log;
    Ref a(&log, 'a'), b(&log, 'b');
    Hw::cSyncList list;
    a.Attach(list);
    b.Attach(list);
    b.Detach(list);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(a.GetPrev(), nullptr);
    EXPECT_EQ(b.GetNext(), nullptr);
    a.Detach(list);
    EXPECT_EQ(list.GetHead(), nullptr);
}

TEST(HwSyncList, RemovingANodeThatIsNotAttachedDoesNothing)
{
    std::string log;
    Ref a(&log, 'a'), b(&log, 'b'), stranger(&log, 's'), elsewhere(&log, 'e'), x(&log, 'x');
    Hw::cSyncList list, other;
    a.Attach(list);
    b.Attach(list);
    x.Attach(other);
    elsewhere.Attach(other);
    // Before this call the order is elsewhere, x; attaching x again to its own list moves it to
    // the front without linking it twice.
    x.Attach(other);
    list.Remove(&stranger);
    list.Remove(&elsewhere);
    a.Detach(list);
    a.Detach(list);
    EXPECT_EQ(list.GetHead(), &b);
    EXPECT_EQ(b.GetNext(), nullptr);
    EXPECT_EQ(other.GetHead(), &x);
    EXPECT_EQ(x.GetNext(), &elsewhere);
    EXPECT_EQ(elsewhere.GetPrev(), &x);
}

TEST(HwSyncList, RetargetingMovesTheNodeToTheNewList)
{
    std::string log;
    Ref r(&log, 'r'), keep(&log, 'k');
    Hw::cSyncList first, second;
    keep.Attach(first);
    r.Attach(first);
    // No Detach comes first: attaching must itself take r out of the first list, where r was the
    // head before keep.
    r.Attach(second);
    EXPECT_EQ(first.GetHead(), &keep);
    EXPECT_EQ(keep.GetPrev(), nullptr);
    EXPECT_EQ(second.GetHead(), &r);
    EXPECT_EQ(r.GetList(), &second);
}

TEST(HwSyncList, AttachAndDetachFromManyThreads)
{
    std::string log;
    constexpr int kThreads = 4, kRounds = 2000;
    std::vector<std::unique_ptr<Ref>> refs;
    Hw::cSyncList list;
    for (int i = 0; i < kThreads; ++i) {
        refs.push_back(std::make_unique<Ref>(&log, 'r'));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            for (int n = 0; n < kRounds; ++n) {
                refs[i]->Attach(list);
                refs[i]->Detach(list);
            }
            // Each thread ends attached, so the walk below must find 4 nodes; a lost link would
            // change the count.
            refs[i]->Attach(list);
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    int count = 0;
    for (Hw::cSyncListNode* n = list.GetHead(); n != nullptr; n = n->GetNext()) {
        ++count;
    }
    EXPECT_EQ(count, kThreads);
}

} // namespace
