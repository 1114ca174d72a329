// The em0000 put on the shooting course's vehicle deck: ResetForCourse
// gives back its class's scale and stagger word and starts action 0.

#include "enemy/SoldierWorld.h"

#include "enemy/em0000/em0000Types.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

namespace {

using enemytest::cSoldierWorld;

TEST(Em0000CourseTest, ResetForCourseRestoresScaleStaggerAndActionZero)
{
    cSoldierWorld world;
    ASSERT_TRUE(world.ready);
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    const em0000Types::cClassRow& row = em0000Types::ClassRow(e->weaponClass);
    e->Scale() = D3DXVECTOR4(3.0f, 3.0f, 3.0f, 1.0f);
    e->baseScale = e->Scale();
    e->staggerValue = row.stagger + 77;
    e->SetAction(0, eActCount - 1, 3, 2);
    e->ResetForCourse();
    EXPECT_FLOAT_EQ(e->Scale().x, row.scale);
    EXPECT_FLOAT_EQ(e->Scale().z, row.scale);
    EXPECT_FLOAT_EQ(e->baseScale.y, row.scale);
    EXPECT_EQ(e->staggerValue, row.stagger);
    EXPECT_EQ(e->action, 0);
    EXPECT_EQ(e->step, 0);
    ObjManager::RetireAll();
}

} // namespace
