// Room 0x5a0's hooks on the real em0603 and em0606, headless: the room finds
// them through its placement hooks; soft event 30 stops the body's part
// effects (and the body goes on), soft event 6 settles em0606, its spawn
// callback starts its follow, which hands over to the hold the next frame.

#include "enemy/em0600/Em0600World.h"

#include "enemy/RocketAscentEnemies.h"
#include "enemy/em0600/em0603.h"
#include "enemy/em0600/em0606.h"
#include "event/EventHookTables.h"
#include "room/cR5a0.h"

#include <gtest/gtest.h>

namespace {

using em0600test::cEm0600World;

struct Room5a0Bodies : ::testing::Test {
    cEm0600World world;
    static inline em0603* body = nullptr;
    static inline em0606* carrier = nullptr;
    static cObj* Find(std::uint32_t id, int, int)
    {
        if (id == cR5a0::kEm0603)
            return body;
        if (id == cR5a0::kEm0606)
            return carrier;
        return nullptr;
    }
    static int Position(D3DXVECTOR4*, std::uint32_t, int, int) { return 0; }
    static void Hold(std::uint32_t, int, int, int) {}
    static int PackReady(std::uint32_t) { return 1; }
    static constexpr cR5a0::cPlacementHooks kHooks = {Find, Position, Hold, PackReady, nullptr};

    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0603Pack(), "em0603.dat"));
        ASSERT_TRUE(world.AddPack(demodata::Em0606Pack(), "em0606.dat"));
        RocketAscentEnemies::Reset();
        body = AsEm0603(world.Make(em0603::kId, ObjSpawnInfo{}, false));
        carrier = AsEm0606(world.Make(em0606::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(body, nullptr);
        ASSERT_NE(carrier, nullptr);
        world.Player(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
        cR5a0::SetPlacementHooks(&kHooks);
    }
    void TearDown() override
    {
        cR5a0::SetPlacementHooks(nullptr);
        RocketAscentEnemies::Reset();
        body = nullptr;
        carrier = nullptr;
    }
};

TEST_F(Room5a0Bodies, TheRoomsHooksReachTheBodyAndTheCarrier)
{
    ASSERT_EQ(cR5a0::Placed(cR5a0::kEm0603, 0), body);
    body->Update();
    body->PostUpdate();
    const EventHookContext context{nullptr};
    cR5a0::OnSoftEvent30Start(context);
    cR5a0::OnSoftEvent30Frame(context);
    EXPECT_EQ(RocketAscentEnemies::StopEffectsCount(), 2);
    // The body is untouched otherwise: its parts and hit points stand and it
    // goes on updating.
    body->Update();
    body->PostUpdate();
    EXPECT_EQ(body->hp, em0603::kStartHp);
    EXPECT_EQ(body->IsPartDead(1), 0);
    EXPECT_FALSE(body->IsRetired());

    cR5a0::OnSpawnEm0606(carrier);
    EXPECT_TRUE(carrier->IsAction(0, em0606::kActFollow));
    carrier->Update();
    EXPECT_TRUE(carrier->IsAction(0, em0606::kActHold));
    cR5a0::OnSoftEvent6Start(context);
    EXPECT_TRUE(carrier->IsAction(0, em0606::kActSettle));
    carrier->Update();
    EXPECT_FALSE(carrier->IsRetired());
}

} // namespace
