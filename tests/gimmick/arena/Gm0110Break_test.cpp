// The area break's notice on a rising object (the search's reach and mode
// rule are the object queries' tests): it is queued by the searching
// worker and lands as the struck state, parameter 1, at the object's own
// Update; a second notice leaves it struck.

#include "SmallGimmickWorld.h"

#include "gimmick/gm0110.h"
#include "obj/ObjQueryTarget.h"

#include <gtest/gtest.h>

namespace {

using Gm0110BreakTest = SmallGimmickTest;

TEST_F(Gm0110BreakTest, TheNearbyNoticeStrikesTheObjectAtItsOwnUpdate)
{
    for (std::uint32_t id : {0x50111u, 0x50112u, 0x50114u}) {
        SCOPED_TRACE(id);
        auto* g = MakeSmall<gm0110>(id);
        ASSERT_NE(g, nullptr);
        cObjQueryTarget* t = ObjQueryTargetOf(*g);
        ASSERT_NE(t, nullptr);
        t->OnNearbyNotice();
        EXPECT_NE(g->action, gm0110::kStruck) << "not from the searching worker";
        Frame(*g);
        EXPECT_EQ(g->action, gm0110::kStruck);
        EXPECT_EQ(g->parameter, 1);
        g->step = 3;
        t->OnNearbyNotice();
        Frame(*g);
        EXPECT_EQ(g->action, gm0110::kStruck);
        EXPECT_EQ(g->step, 3) << "a struck object is not struck again";
    }
}

} // namespace
