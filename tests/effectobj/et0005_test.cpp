// The ground marker (et0005): an owner's marker stops in the first
// post-update without a placement; the player's ring by its height above
// the ground; the burst's cooldown; the marker effect by owner and room.

#include "EffectFixture.h"

#include "effectobj/et0000.h"
#include "effectobj/et0005.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

namespace {

using MarkerTest = effectobj_test::cCoreFixture;

TEST_F(MarkerTest, AMissedPlacementEndsTheEffectInThatPostUpdate)
{
    RegisterCore({"et0000"});
    auto* marker = Make<et0005>(et0005::kId);
    auto* owner = Make<et0000>(et0000::kId);
    ASSERT_TRUE(marker != nullptr && owner != nullptr);
    owner->Position() = D3DXVECTOR4(3.0f, 0.0f, -2.0f, 1.0f);
    for (int f = 0; f < 3; ++f) {
        et0005::FollowOwner(marker, owner);
        marker->PostUpdate();
        EXPECT_EQ(marker->effectOn, 1) << f;
        EXPECT_FLOAT_EQ(marker->Position().x, 3.0f);
    }
    marker->PostUpdate();
    EXPECT_EQ(marker->effectOn, 0) << "no call this frame";
    // Anything but a marker is left alone.
    et0005::FollowOwner(owner, marker);
    marker->Retire();
    owner->Retire();
}

TEST_F(MarkerTest, ASecondBurstWithinTheCooldownDoesNothing)
{
    RegisterCore({"et0000"});
    auto* marker = Make<et0005>(et0005::kId);
    ASSERT_NE(marker, nullptr);
    marker->timeScale = 1.0f;
    marker->Burst();
    EXPECT_FLOAT_EQ(marker->burstCooldown, et0005::kBurstFrames);
    for (int f = 0; f < 60; ++f)
        marker->PostUpdate();
    marker->Burst();
    EXPECT_FLOAT_EQ(marker->burstCooldown, et0005::kBurstFrames - 60.0f) << "not restarted";
    // Hidden during the cooldown, whatever asks for it.
    marker->UpdatePlayerMarker(marker, 1, 0, 1);
    EXPECT_EQ(marker->effectOn, 0);
    marker->Retire();
}

// The marker runs on channel 1: at half speed the cooldown lasts twice as
// many frames.
TEST_F(MarkerTest, TheCooldownRunsOnChannelOne)
{
    RegisterCore({"et0000"});
    TimeScaleManager::SetChannelValue(1, 0.5f);
    TimeScaleManager::RecomputeGroups();
    auto* marker = Make<et0005>(et0005::kId);
    ASSERT_NE(marker, nullptr);
    marker->Burst();
    for (int f = 0; f < 120; ++f) {
        marker->Update();
        marker->PostUpdate();
    }
    EXPECT_FLOAT_EQ(marker->burstCooldown, 60.0f);
    TimeScaleManager::ResetAllValues();
    marker->Retire();
}

TEST(MarkerRules, ThePlayerRingByItsHeightAboveTheGround)
{
    // The distance is from the point one unit above the player.
    const struct {
        const char* what;
        bool hit;
        std::uint32_t surface;
        float distance;
        bool opaque;
        bool visible;
        float alpha;
    } cases[] = {
        {"standing", true, 0, 1.0f, false, false, 0.0f},
        {"standing, asked opaque", true, 0, 1.0f, true, true, 1.0f},
        {"two units up", true, 0, 3.0f, false, true, 0.5f},
        {"four units up", true, 0, 5.0f, false, true, 1.0f},
        {"high", true, 0, 40.0f, false, true, 1.0f},
        {"no ground within 51", false, 0, 0.0f, false, false, 1.0f},
        {"a face without markers", true, 0x1000, 3.0f, false, false, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const et0005::cRingShow ring = et0005::PlayerRingShow(c.hit, c.surface, c.distance, c.opaque);
        EXPECT_EQ(ring.visible, c.visible);
        EXPECT_FLOAT_EQ(ring.alpha, c.alpha);
    }
}

TEST(MarkerRules, TheMarkerEffectByOwnerAndRoom)
{
    const struct {
        std::uint32_t owner;
        int room;
        std::uint32_t bank;
        int effect;
        bool own;
    } cases[] = {
        {0x20000, 0x5a0, 0xF5A0, 32, false}, {0x20000, 0x100, 1, 32, false}, {0x20000, -1, 1, 32, false},
        {0x21000, 0x5a0, 0x21000, 6, true},  {0x21002, 0x100, 0x21000, 6, true}, {0x21003, 0x100, 1, 32, false},
    };
    for (const auto& c : cases) {
        const et0005::cMarkerEffect e = et0005::MarkerEffectFor(c.owner, c.room);
        EXPECT_EQ(e.owner, c.bank) << std::hex << c.owner << " " << c.room;
        EXPECT_EQ(e.effect, c.effect);
        EXPECT_EQ(e.ownerEffect, c.own);
    }
    EXPECT_EQ(et0005::PlayerMarkerEffect(0), 2);
    EXPECT_EQ(et0005::PlayerMarkerEffect(3), 230);
}

} // namespace
