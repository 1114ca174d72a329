// ObjLiveAs on objects of several classes: the cast of each object, many
// objects in turn (more than the remembered casts), and null once retired.

#include "obj/ObjLiveAs.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <deque>
#include <new>
#include <vector>

namespace {

struct cKindA : cGameObj {};
struct cKindB : cGameObj {};
struct cKindA2 : cKindA {};

TEST(ObjLiveAsTest, EachObjectCastsAsItsOwnClassOverManyObjectsInTurn)
{
    // Objects of the kit are not deleted through a pointer: each class in a deque.
    std::deque<cKindA> as;
    std::deque<cKindB> bs;
    std::deque<cKindA2> a2s;
    std::vector<cGameObj*> objects;
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0)
            objects.push_back(&as.emplace_back());
        else if (i % 3 == 1)
            objects.push_back(&bs.emplace_back());
        else
            objects.push_back(&a2s.emplace_back());
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(i);
            cObj* o = objects[static_cast<std::size_t>(i)];
            const bool a = i % 3 != 1;
            EXPECT_EQ(ObjLiveAs<cKindA>(o), a ? static_cast<cKindA*>(objects[static_cast<std::size_t>(i)]) : nullptr);
            EXPECT_EQ(ObjLiveAs<cKindB>(o) != nullptr, i % 3 == 1);
            EXPECT_EQ(ObjLiveAs<cKindA2>(static_cast<const cObj*>(o)) != nullptr, i % 3 == 2);
            EXPECT_EQ(ObjLiveAs<cGameObj>(o), objects[static_cast<std::size_t>(i)]);
        }
    }
    objects[4]->Retire();
    EXPECT_EQ(ObjLiveAs<cKindB>(objects[4]), nullptr);
    EXPECT_EQ(ObjLiveAs<cKindA>(static_cast<cObj*>(nullptr)), nullptr);
}

// An object replaced in place by one of another class casts as the new one.
TEST(ObjLiveAsTest, AnObjectMadeAgainInTheSamePlaceCastsAsItsNewClass)
{
    alignas(cKindA2) unsigned char place[sizeof(cKindA2) > sizeof(cKindB) ? sizeof(cKindA2) : sizeof(cKindB)];
    auto* a = new (place) cKindA2();
    EXPECT_NE(ObjLiveAs<cKindA>(static_cast<cObj*>(a)), nullptr);
    EXPECT_EQ(ObjLiveAs<cKindB>(static_cast<cObj*>(a)), nullptr);
    a->~cKindA2();
    auto* b = new (place) cKindB();
    EXPECT_EQ(ObjLiveAs<cKindA>(static_cast<cObj*>(b)), nullptr);
    EXPECT_NE(ObjLiveAs<cKindB>(static_cast<cObj*>(b)), nullptr);
    b->~cKindB();
}

} // namespace
