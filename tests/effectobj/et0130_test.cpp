// The prop that leaves (et0130): idle while the player's head point stays
// 2.5 or more away, then the leave, a fade of a tenth a frame, and
// inactive for good.

#include "EffectFixture.h"

#include "effectobj/et0000.h"
#include "effectobj/et0130.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

namespace et0130_test {

struct Et0130Test : effectobj_test::cCoreFixture {
    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        RegisterPack("et0130");
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        effectobj_test::cCoreFixture::TearDown();
    }
};

TEST_F(Et0130Test, ThePlayerWithinReachMakesItLeaveAndFadeOut)
{
    auto* prop = MakeOwn<et0130>(et0130::kId);
    ASSERT_NE(prop, nullptr);
    prop->Position() = D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f);
    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    player->Position() = D3DXVECTOR4(2.6f, 0.0f, 0.0f, 1.0f);
    player->UpdateMatrices();
    gPlayer = player;
    prop->Update();
    EXPECT_EQ(prop->action, 0) << "2.6 away";
    player->Position() = D3DXVECTOR4(2.4f, 0.0f, 0.0f, 1.0f);
    player->UpdateMatrices();
    prop->Update();
    EXPECT_EQ(prop->action, 1);
    int f = 0;
    for (; f < 30 && prop->IsActive() != 0; ++f)
        prop->Update();
    EXPECT_EQ(prop->IsActive(), 0);
    EXPECT_FLOAT_EQ(prop->colourAlpha, 0.0f);
    EXPECT_LE(f, 12) << "a tenth a frame";
}

} // namespace et0130_test
