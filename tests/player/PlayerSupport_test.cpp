// Player support services: the d-pad shortcut item use and the leash.

#include "PlayerFixture.h"
#include "scene/ItemInventory.h"

#include <gtest/gtest.h>

namespace {

struct PlayerSupportTest : ::testing::Test {
    player_test::cPlayerWorld world;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->timeScale = 1.0f;
        p->hp = 100;
    }
    void TearDown() override { ItemResetInventory(); }
    // Frames of the quick item with these pad bits held.
    void Hold(std::uint32_t bits, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            p->padInput.down = bits;
            p->UpdateQuickItem();
        }
    }
};

TEST_F(PlayerSupportTest, ThirtyFramesOfAHeldDirectionUseOneItemUntilReleased)
{
    constexpr int kItem = 1;
    ItemSetShortcut(0, kItem);
    ItemSetCount(kItem, 3);
    Hold(Hw::kPadUp, 29);
    EXPECT_EQ(ItemGetCount(kItem), 3) << "29 frames are not enough";
    Hold(Hw::kPadUp, 1);
    EXPECT_EQ(ItemGetCount(kItem), 2) << "the 30th frame uses one";
    Hold(Hw::kPadUp, 90);
    EXPECT_EQ(ItemGetCount(kItem), 2) << "no second use without a release";
    Hold(0, 1);
    Hold(Hw::kPadUp, 30);
    EXPECT_EQ(ItemGetCount(kItem), 1) << "released and held again";
    Hold(0, 1);
    Hold(Hw::kPadLeft, 30);
    EXPECT_EQ(ItemGetCount(kItem), 1) << "an empty second slot uses nothing";
}

TEST_F(PlayerSupportTest, ItemElevenAsksForTheItemAction)
{
    constexpr int kActionItem = 11;
    ItemSetShortcut(2, kActionItem);
    ItemSetCount(kActionItem, 1);
    Hold(Hw::kPadRight, 30);
    EXPECT_EQ(p->pendingItemAction, 1);
    EXPECT_EQ(p->itemActionSlot, 3);
    EXPECT_EQ(ItemGetCount(kActionItem), 1) << "not used here";
    Hold(Hw::kPadRight, 1);
    EXPECT_EQ(p->pendingItemAction, 0) << "the request lasts one frame";
    Hold(0, 1);
    p->riding = 1;
    Hold(Hw::kPadRight, 60);
    EXPECT_EQ(p->pendingItemAction, 0) << "riding holds the use back";
}

TEST_F(PlayerSupportTest, LeashPullsBackTowardTheRadiusForOneFrame)
{
    struct Case {
        float x;
        float radius;
        float after;
    };
    const Case cases[] = {{10.0f, 4.0f, 9.4f}, {3.0f, 4.0f, 3.0f}, {-20.0f, 10.0f, -19.0f}};
    for (const Case& c : cases) {
        p->Position() = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        p->SetLeash(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), c.radius);
        p->ApplyLeash();
        EXPECT_NEAR(p->Position().x, c.after, 1e-5f) << c.x;
        p->ApplyLeash();
        EXPECT_NEAR(p->Position().x, c.after, 1e-5f) << "one frame only";
    }
}

} // namespace
