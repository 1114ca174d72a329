// em0608 outside room 0x5a0 falls onto the ground below (not the arena's
// sphere).

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0608.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using em0600test::cEm0600World;

TEST(Em0608, OutsideTheArenaRoomItFallsOntoTheGround)
{
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_NE(SceneManager::GetRoomId(), em0608::kArenaRoom);
    ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0608"), "em0608.dat"));
    em0608* c = AsEm0608(world.Make(em0608::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(c, nullptr);
    c->Position() = D3DXVECTOR4(0.0f, 0.5f, -15.0f, 1.0f);
    c->UpdateMatrices();
    for (int f = 0; f < 10; ++f)
        c->Update();
    EXPECT_EQ(c->onGround, 1);
    EXPECT_NEAR(c->Position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(c->IsAction(0, em0608::kActCrawl));
}

} // namespace
