// The hurt-box lattice gm0514: inactive from Init with its ninety boxes
// registered on its bones, an action that settles once, other actions
// that run nothing.

#include "SmallGimmickWorld.h"

#include "gimmick/gm05/gm0514.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Gm0514Test = SmallGimmickTest;

int Gm0514Registered(const gm0514& g)
{
    int n = 0;
    for (int i = 0; i < DmgWkList::Count(); ++i) {
        const cDmgWk* v = DmgWkList::At(i);
        if (v != nullptr && v->owner == &g.hitOwner)
            ++n;
    }
    return n;
}

TEST_F(Gm0514Test, InitLeavesItInactiveWithNinetyBoxesOnItsBones)
{
    auto* g = MakeSmall<gm0514>(gm0514::kId, "other", true, {}, "after", gm0514::kBoxes);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(Gm0514Registered(*g), gm0514::kBoxes);
    std::set<const D3DXMATRIX*> bones;
    for (int i = 0; i < gm0514::kBoxes; ++i) {
        const cDmgWk* v = g->Box(i);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->side, 2) << i;
        EXPECT_EQ(v->kind, kDmgWkBox) << i;
        EXPECT_FLOAT_EQ(v->boxSize.x, 1.0f);
        EXPECT_FLOAT_EQ(v->boxSize.y, 5.0f);
        EXPECT_FLOAT_EQ(v->boxSize.z, 1.0f);
        EXPECT_FLOAT_EQ(v->localA.x, 0.0f);
        EXPECT_FLOAT_EQ(v->localA.y, 0.0f);
        bones.insert(v->bones[0]);
    }
    // Each box on a bone of its own.
    EXPECT_EQ(bones.count(nullptr), 0u);
    EXPECT_EQ(static_cast<int>(bones.size()), gm0514::kBoxes);
    EXPECT_EQ(g->Box(gm0514::kBoxes), nullptr);
}

TEST_F(Gm0514Test, TheActionSettlesOnceAndOtherActionsRunNothing)
{
    small_gimmick::cDebugLines log;
    auto* g = MakeSmall<gm0514>(gm0514::kId, "other", true, {}, "after", gm0514::kBoxes);
    ASSERT_NE(g, nullptr);
    g->timer = 9.0f;
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    EXPECT_FLOAT_EQ(g->timer, 0.0f);
    // Later runs change nothing.
    g->timer = 4.0f;
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    EXPECT_FLOAT_EQ(g->timer, 4.0f);
    // An action outside the table leaves the object as it stands.
    g->action = 3;
    g->step = 0;
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->step, 0);
    EXPECT_FLOAT_EQ(g->timer, 4.0f);
    EXPECT_EQ(g->IsActive(), 0);
}

} // namespace
