// The carrier gunner gm0511 on its packs: the shot type its placement
// parameter draws, the muzzles and bar patterns of the shot types (the
// crossed wall's six bars), the track-bound shot that waits for the
// carrier's track position 1, the player's depth window and the standing
// gunner's look, the volley on every frame of the firing window, and its
// deaths.

#include "RiderWorld.h"

#include "effectobj/EffectClassMakes.h"
#include "effectobj/et000f.h"

#include <gtest/gtest.h>

namespace {

using Gm0511Test = RiderTest;

TEST(Gm0511Shots, ThePlacementParameterDrawsTheShotType)
{
    struct Case {
        std::uint32_t placement;
        float r;
        int type, spread;
    };
    const Case cases[] = {
        {0, 0.1f, 1, 0}, {0, 0.9f, 1, 0}, {1, 0.4f, 1, 0}, {1, 0.6f, 0, 0}, {2, 0.2f, 1, 0}, {2, 0.5f, 0, 0},
        {2, 0.9f, 4, 0}, {3, 0.2f, 1, 3}, {3, 0.5f, 0, 3}, {3, 0.9f, 4, 3}, {4, 0.1f, 0, 0}, {4, 0.9f, 0, 0},
        {9, 0.5f, 1, 0},
    };
    for (const Case& k : cases) {
        const gm0511::cShot s = gm0511::ChooseShot(k.placement, k.r);
        EXPECT_EQ(s.type, k.type) << k.placement << " " << k.r;
        EXPECT_EQ(s.spread, k.spread) << k.placement << " " << k.r;
    }
    EXPECT_FLOAT_EQ(gm0511::RollOf(0), 0.0f);
    EXPECT_FLOAT_EQ(gm0511::RollOf(1), 0.034906585f);
    EXPECT_FLOAT_EQ(gm0511::RollOf(2), -0.034906585f);
}

TEST(Gm0511Shots, EachShotTypeHasItsMuzzleAndPattern)
{
    struct Case {
        int type;
        float x, y;
        // Bars ahead and from the carrier, and the first bar's start.
        int ahead, carried;
        float x0, y0;
    };
    const Case cases[] = {
        {0, 0.0f, 1.3f, 3, 3, -10.0f, -1.0f}, {1, 0.0f, 2.0f, 3, 3, -1.0f, -10.0f},
        {2, 2.0f, 2.0f, 3, 3, -1.0f, -10.0f}, {3, -2.0f, 2.0f, 3, 3, -1.0f, -10.0f},
        {4, 0.0f, 1.5f, 6, 6, -10.0f, 1.0f},  {7, 0.0f, 1.3f, 3, 3, -10.0f, -1.0f},
        {-1, 0.0f, 1.3f, 3, 3, -10.0f, -1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        const D3DXVECTOR4 m = gm0511::Muzzle(k.type);
        EXPECT_FLOAT_EQ(m.x, k.x);
        EXPECT_FLOAT_EQ(m.y, k.y);
        EXPECT_FLOAT_EQ(m.z, 1.0f);
        const auto ahead = gm0511::Pattern(k.type, false);
        ASSERT_EQ(static_cast<int>(ahead.size()), k.ahead);
        EXPECT_FLOAT_EQ(ahead[0].a.x, k.x0);
        EXPECT_FLOAT_EQ(ahead[0].a.y, k.y0);
        EXPECT_EQ(static_cast<int>(gm0511::Pattern(k.type, true).size()), k.carried);
    }
    // From the carrier only type 1 is vertical (2 and 3 are horizontal).
    EXPECT_FLOAT_EQ(gm0511::Pattern(2, true)[0].a.x, -10.0f);
    EXPECT_FLOAT_EQ(gm0511::Pattern(1, true)[0].a.x, -1.0f);
}

TEST_F(Gm0511Test, TheCrossedWallAddsSixBars)
{
    InstallEffectClassMakes();
    for (int type : {0, 1, 4}) {
        et000f* bar = Make<et000f>(et000f::kId);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(gm0511::ArmBar(*bar, type, false), type == 4 ? 6 : 3) << type;
        EXPECT_EQ(bar->segmentCount, type == 4 ? 6 : 3);
    }
}

TEST_F(Gm0511Test, SetsUpStandingOrRidingByItsSpawnFlag)
{
    gm0511* standing = Rider<gm0511>(false, 0, 0);
    gm0511* riding = Rider<gm0511>(true, 2, 1);
    ASSERT_NE(standing, nullptr);
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(standing->action, gm0511::kStandAndFire);
    EXPECT_FLOAT_EQ(standing->Scale().x, 1.6f);
    EXPECT_EQ(riding->action, gm0511::kRideAndFire);
    EXPECT_FLOAT_EQ(riding->Scale().x, 1.2f);
    EXPECT_EQ(standing->hp, 60);
    EXPECT_EQ(standing->currencyAmount, 400);
    standing->hp = 1;
    Frame(*standing);
    EXPECT_EQ(standing->IsFinished(), 0) << "nothing allows the gunner's finish";
    standing->ForceDeath(0);
    EXPECT_EQ(standing->action, gm0511::kQuietDeath);
    EXPECT_EQ(standing->hp, 0);
}

TEST_F(Gm0511Test, AKillingHitThrowsARiderOffAndBurstsAStandingOne)
{
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -100.0f, 1.0f);
    gm0511* standing = Rider<gm0511>(false, 0, 0);
    gm0511* riding = Rider<gm0511>(true, 0, 1);
    ASSERT_NE(standing, nullptr);
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(standing->OnHit(Blow(0, 1000)), 1);
    EXPECT_EQ(standing->action, gm0511::kBurstDeath);
    EXPECT_EQ(riding->OnHit(Blow(0, 1000)), 1);
    EXPECT_EQ(riding->action, gm0511::kThrownOff);
    Frame(*riding);
    EXPECT_FLOAT_EQ(riding->velocity.x, 0.2f);
    EXPECT_FLOAT_EQ(riding->velocity.y, 0.0f);
    EXPECT_EQ(riding->CarrierObject(), nullptr);
}

TEST_F(Gm0511Test, FireFromCarrierWaitsForTrackPositionOne)
{
    gm0511* g = Rider<gm0511>(true, 0, 1);
    ASSERT_NE(g, nullptr);
    carrier.track = 0.5f;
    g->FireFromCarrier(1, 0);
    EXPECT_EQ(g->volleys, 0);
    carrier.track = 1.0f;
    g->FireFromCarrier(1, 0);
    EXPECT_EQ(g->volleys, 1);
    gPlayer = nullptr;
    g->FireFromCarrier(1, 0);
    EXPECT_EQ(g->volleys, 1) << "no player";
    gPlayer = &player;
    gm0511* standing = Rider<gm0511>(false, 0, 0);
    ASSERT_NE(standing, nullptr);
    standing->FireFromCarrier(1, 0);
    EXPECT_EQ(standing->volleys, 0) << "no carrier";
}

// A standing gunner facing +z with the player's centre at depth d: the
// volleys of its first firing motion, and the frames from the idle that
// follows to the next firing motion (-1: none within the frames).
struct Volley {
    int volleys, look;
};

TEST_F(Gm0511Test, FiresOnEveryFrameOfItsWindowAtAPlayerBetween60And200AheadAfterItsLook)
{
    const auto run = [this](float depth) {
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, depth, 1.0f);
        player.centre = player.Position();
        gm0511* g = Rider<gm0511>(false, 4, 0);
        Volley v{0, -1};
        if (g == nullptr)
            return v;
        int idleFrom = -1;
        for (int f = 0; f < 80; ++f) {
            Frame(*g);
            if (idleFrom < 0 && g->volleys > 0 && g->step < 2)
                idleFrom = f;
            if (idleFrom >= 0 && g->step >= 2) {
                v.look = f - idleFrom;
                break;
            }
            if (idleFrom < 0)
                v.volleys = g->volleys;
        }
        return v;
    };
    const Volley ahead = run(100.0f);
    EXPECT_GE(ahead.volleys, 3) << "one volley a frame of the window, no once-a-motion guard";
    EXPECT_LE(ahead.volleys, static_cast<int>(fixtures::kGunnerFireTo - fixtures::kGunnerFireFrom) + 1);
    EXPECT_GE(ahead.look, 30) << "the look runs out first";
    for (float depth : {50.0f, -100.0f, 250.0f}) {
        const Volley v = run(depth);
        EXPECT_EQ(v.volleys, 0) << depth;
    }
}

} // namespace
