// The ground creature (et0110): an action of 4 or more runs as 0; a marker
// over it makes it flee from the marker's centre; with the camera away it
// goes inactive, within 10 units it stays present whatever the view.

#include "CameraView.h"
#include "EffectFixture.h"

#include "effectobj/et0110.h"
#include "obj/cMarkerTable.h"

#include <gtest/gtest.h>

namespace et0110_test {

D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

struct Et0110Test : effectobj_test::cCoreFixture {
    effectobj_test::cCameraFixture camera;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        RegisterPack("et0110");
        cMarkerTable::Clear();
    }
    void TearDown() override
    {
        cMarkerTable::Clear();
        effectobj_test::cCoreFixture::TearDown();
    }
};

TEST_F(Et0110Test, AnActionOutsideRunsAsIdleAMarkerMakesItFleeAndTheCameraSetsItsPresence)
{
    auto* c = MakeOwn<et0110>(et0110::kId);
    ASSERT_NE(c, nullptr);
    effectobj_test::cCameraFixture::Look(At(0, 2, -30), At(0, 2, 0));
    c->SetAction(cObj::kModeNormal, 4, 0, 0);
    c->Update();
    EXPECT_EQ(c->action, 0);
    for (int f = 0; f < 10; ++f)
        c->Update();
    EXPECT_FLOAT_EQ(c->presence, 1.0f);
    EXPECT_EQ(c->IsActive(), 1);
    cMarkerTable::Add(1, At(1, 0, 0), 3.0f, 5.0f);
    c->Update();
    EXPECT_EQ(c->action, 2);
    EXPECT_FLOAT_EQ(c->scarePoint.x, 1.0f);
    // Looking away 30 units off: it goes; 9 units off it stays.
    cMarkerTable::Clear();
    effectobj_test::cCameraFixture::Look(At(0, 2, -30), At(0, 2, -60));
    for (int f = 0; f < 11; ++f)
        c->Update();
    EXPECT_FLOAT_EQ(c->presence, 0.0f);
    EXPECT_EQ(c->IsActive(), 0);
    effectobj_test::cCameraFixture::Look(At(0, 2, -9), At(0, 2, -60));
    c->Update();
    EXPECT_GT(c->presence, 0.0f);
}

} // namespace et0110_test
