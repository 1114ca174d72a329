// The wandering creature (et0050): its scatter draws a velocity, adds 0.1
// upward, slows it by a tenth a frame and leaves for the wander after 30
// frames; the player within 6 makes it flee.

#include "EffectFixture.h"

#include "effectobj/et0000.h"
#include "effectobj/et0050.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

namespace et0050_test {

// Steps one creature by hand through its scatter and then into its flight from a player. The
// player stays null during the scatter, so only the scatter's own time ends it. TearDown clears
// the player before the base fixture goes, as it points to an object made there.
struct Et0050Test : effectobj_test::cCoreFixture {
    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        effectobj_test::cCoreFixture::TearDown();
    }
    static void Step(et0050& c)
    {
        c.PreUpdate();
        c.Update();
        c.PostUpdate();
    }
};

TEST_F(Et0050Test, TheScatterRisesByATenthAndEndsAfterThirtyFrames)
{
    auto* c = MakeOwn<et0050>(et0050::kId);
    ASSERT_NE(c, nullptr);
    gRandom.SetSeed(1234);
    // Drawing from a copy leaves gRandom where the seed put it, so the creature must draw the same
    // three numbers, in x, y, z order.
    cRandom replay(gRandom);
    const float vx = replay.RangeFloat(-0.26f, 0.26f);
    const float vy = replay.RangeFloat(-0.26f, 0.26f);
    const float vz = replay.RangeFloat(-0.26f, 0.26f);
    Step(*c);
    const float ts = c->timeScale;
    ASSERT_GT(ts, 0.0f);
    const float slow = 1.0f - ts * 0.1f;
    EXPECT_NEAR(c->velocity.x, vx * slow, 1e-5f);
    EXPECT_NEAR(c->velocity.y, (vy + 0.1f) * slow, 1e-5f);
    EXPECT_NEAR(c->velocity.z, vz * slow, 1e-5f);
    int frames = 1;
    for (; frames < 100 && c->action == 0; ++frames)
        Step(*c);
    // The window runs from 30 to 30 + 2 ts: at a time scale of 1, 30 to 32 steps pass, the first
    // one above included.
    EXPECT_NEAR(static_cast<float>(frames) * ts, et0050::kScatterFrames + ts, ts + 1e-3f);
    EXPECT_EQ(c->action, 1);

    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    player->Position() = c->Position() + D3DXVECTOR4(3.0f, 0.0f, 0.0f, 0.0f);
    gPlayer = player;
    Step(*c);
    EXPECT_EQ(c->action, 3) << "it flees the player within 6";
}

} // namespace et0050_test
