// em0609: the turn blend toward +/-1 at 2 degrees a frame and its fade by
// 0.9; no strike volume for 60 frames after one lands; gone after 360
// frames of crawling and 121 of vanishing.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0609.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0600test::cEm0600World;

// Checks em0609's turn blend, the pause after a strike lands, and its lifetime. Crawler places one
// on the floor with its hit stop length at zero, and the tests step it by hand. The blend and
// lifetime tests need only Update, while the strike test also runs PostUpdate before it looks at
// the attack volumes.
struct Em0609Test : ::testing::Test {
    cEm0600World world;
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0609Pack(), "em0609.dat"));
    }
    em0609* Crawler()
    {
        em0609* c = AsEm0609(world.Make(em0609::kId, ObjSpawnInfo{}, false));
        if (c != nullptr) {
            c->Position() = D3DXVECTOR4(0.0f, 0.0f, -15.0f, 1.0f);
            c->hitStopLength = 0.0f;
            c->UpdateMatrices();
        }
        return c;
    }
    // A single active volume is enough, so the strike test does not depend on which one the
    // crawler uses.
    static bool AnyVolume(em0609& c)
    {
        for (int i = 0; i < em0609::kVolumes; ++i)
            if (c.AttackVolume(i)->active != 0)
                return true;
        return false;
    }
};

TEST_F(Em0609Test, TheTurnBlendLeansIntoASteadyTurnAndFades)
{
    constexpr float kTwo = 0.034906585f;
    struct cCase {
        float turn;
        float sign;
    };
    for (const cCase c : {cCase{kTwo, 1.0f}, cCase{-kTwo, -1.0f}, cCase{2.0f * kTwo, 1.0f}}) {
        em0609* e = Crawler();
        ASSERT_NE(e, nullptr);
        e->Update();
        // The yaw is turned by hand before each Update. If each frame keeps 0.9 of the blend and
        // adds 0.1 of the target, 60 frames leave a gap of 0.9^60, about 0.002, inside the 0.01
        // allowed. The 4 degree case shows that a faster turn still stops at 1.
        for (int f = 0; f < 60; ++f) {
            e->Angles().y = WrapAngle(e->Angles().y + c.turn);
            e->Update();
        }
        EXPECT_NEAR(e->turnBlend, c.sign, 0.01f) << c.turn;
        const float lean = c.sign > 0.0f ? e->turnLayerRight->weight : e->turnLayerLeft->weight;
        const float other = c.sign > 0.0f ? e->turnLayerLeft->weight : e->turnLayerRight->weight;
        EXPECT_NEAR(lean, 1.0f, 0.01f);
        EXPECT_EQ(other, 0.0f);
        const float before = e->turnBlend;
        e->Update();
        EXPECT_NEAR(e->turnBlend, before * 0.9f, 1e-5f);
    }
    // Half the full turn: m = 0.5.
    EXPECT_NEAR(em0609::NextTurnBlend(0.0f, kTwo * 0.5f), 0.05f, 1e-4f);
    // A turn of 0.001 radians, about 0.06 degrees, adds nothing, so only the fade is left: 0.5 x
    // 0.9 = 0.45.
    EXPECT_EQ(em0609::NextTurnBlend(0.5f, 0.001f), 0.45f);
}

TEST_F(Em0609Test, NoStrikeForSixtyFramesAfterOneLands)
{
    em0609* c = Crawler();
    ASSERT_NE(c, nullptr);
    bool struck = false;
    for (int f = 0; f < 30; ++f) {
        c->Update();
        c->PostUpdate();
        struck = struck || AnyVolume(*c);
    }
    // Without this check, a crawler that never put up a volume would pass the quiet frames below.
    EXPECT_TRUE(struck);
    // Setting the hit flag by hand stands in for a landed strike. The Update right after it is the
    // first quiet frame and the loop adds 59 more, which makes the 60.
    c->AttackVolume(0)->hit.store(1);
    c->Update();
    c->PostUpdate();
    EXPECT_FALSE(AnyVolume(*c));
    for (int f = 1; f < 60; ++f) {
        c->Update();
        c->PostUpdate();
        ASSERT_FALSE(AnyVolume(*c)) << f;
    }
    bool again = false;
    for (int f = 0; f < 30; ++f) {
        c->Update();
        c->PostUpdate();
        again = again || AnyVolume(*c);
    }
    EXPECT_TRUE(again);
}

TEST_F(Em0609Test, GoneAfter360FramesOfCrawling)
{
    em0609* c = Crawler();
    ASSERT_NE(c, nullptr);
    int frames = 0;
    while (c->IsAction(0, em0609::kActCrawl) && frames < 500) {
        c->Update();
        ++frames;
    }
    // The count includes the update that leaves the crawl, hence 361 for 360 frames of crawling.
    EXPECT_EQ(frames, 361);
    int vanish = 0;
    while (!c->IsRetired() && vanish < 500) {
        c->Update();
        ++vanish;
    }
    EXPECT_EQ(vanish, 121);
}

} // namespace
