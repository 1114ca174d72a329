#pragma once
// What the enemy classes' set-ups share, checked in one place: the
// moved-object list started for a test's scope, a model's draw layer, sort
// key, mesh flags 2 and 8 and bone flag 1, and a pack's expression running
// in the post-update.

#include "model/node/cModelNode.h"
#include "obj/OnMoveObjList.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace enemytest {

// The moved-object list for a test's scope: started here unless it runs
// already (declare it before the world, whose objects go first).
struct cMovedObjectList {
    bool running = OnMoveObjList::IsStarted();
    cMovedObjectList()
    {
        if (!running)
            OnMoveObjList::Init();
    }
    ~cMovedObjectList()
    {
        if (!running)
            OnMoveObjList::Shutdown();
    }
    cMovedObjectList(const cMovedObjectList&) = delete;
    cMovedObjectList& operator=(const cMovedObjectList&) = delete;
    static bool Holds(const cGameObj* o)
    {
        const auto entries = OnMoveObjList::Entries();
        return std::find(entries.begin(), entries.end(), o) != entries.end();
    }
};

// The draw layer and sort key given, mesh flag 2 on (unless told not to
// look) and 8 off, bone flag 1 on every bone.
inline void ExpectDrawSetUp(cGameObj& o, int layer, std::uint32_t sortKey, bool meshFlag2 = true)
{
    SCOPED_TRACE(o.objId);
    EXPECT_EQ(o.GetDrawLayer(), layer);
    EXPECT_EQ(o.GetLightMask(), sortKey);
    if (meshFlag2) {
        EXPECT_EQ(o.GetFlag2Switch(), 1);
    }
    EXPECT_EQ(o.GetMeshFlag8(), 0);
    ASSERT_GT(o.GetBoneCount(), 0);
    for (int i = 0; i < o.GetBoneCount(); ++i)
        EXPECT_NE(o.GetBoneAt(i)->flags & cModelNode::kScaleCompensation, 0u) << i;
}

// The pack's expression writes the bone's local x in the post-update.
inline void ExpectExpressionRuns(cGameObj& o, int bone, float x)
{
    cModelNode* node = o.GetBone(bone);
    ASSERT_NE(node, nullptr);
    node->translation.x = -9.0f;
    o.PostUpdate();
    EXPECT_FLOAT_EQ(node->translation.x, x);
}

} // namespace enemytest
