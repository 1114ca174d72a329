#pragma once
// The draw and carry words a boss or part sets at Init, checked alike:
// opaque meshes (flag 2), no culling (flag 8 off), its first bone marked,
// and, when asked, listed for the carry of the floor it stands on.

#include "model/node/cModelNode.h"
#include "obj/OnMoveObjList.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

namespace enemytest {

inline void ExpectOpaqueUnculledMarked(cGameObj& o, bool carried)
{
    EXPECT_EQ(o.GetFlag2Switch(), 1);
    EXPECT_EQ(o.GetCullingSwitch(), 0);
    if (const cModelNode* b0 = o.GetBone(0)) {
        EXPECT_NE(b0->flags & 1u, 0u);
    }
    if (!carried)
        return;
    bool listed = false;
    for (cGameObj* e : OnMoveObjList::Entries())
        listed = listed || e == &o;
    EXPECT_TRUE(listed);
}

} // namespace enemytest
