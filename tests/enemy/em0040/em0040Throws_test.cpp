// The em0040's throws: a weapon gone at any check counts as back and the
// action ends through its recovery, and the flight after the hooked
// weapon B: 15 % of the way to two units before the player each frame,
// the arrival's idle or fall, and the 60-frame limit.

#include "enemy/em0040/Em0040World.h"

#include "fixtures/motion/MotWriter.h"

#include <gtest/gtest.h>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// Short recovery motions (3 frames, once).
std::vector<fixtures::DatMember> ThrowMembers()
{
    fixtures::MotSpec m;
    m.frameCount = 3;
    const fixtures::Bytes mot = fixtures::WriteMot(m);
    return {{"em0040_312.mot", "mot", mot}, {"em0040_317.mot", "mot", mot}};
}

class Em0040ThrowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player = world.Player(At(0.0f, 0.0f));
        ASSERT_NE(player, nullptr);
    }
    // An em0040 without hand weapons (they do not load here), out of
    // sight, in the action at the step.
    em0040* In(int action, int step, const D3DXVECTOR4& at = At(0.0f, 10.0f))
    {
        em0040* e = world.Enemy(em0040::kFirstId, 6, 0, at);
        if (e == nullptr)
            return nullptr;
        e->playerInSight = 0;
        e->timeScale = 1.0f;
        e->SetAction(0, action, step, 0);
        return e;
    }
    static void Frame(em0040& e, int action)
    {
        e.ResetFrame();
        (e.*em0040::ActionExecTable[action])();
    }
    cArmouredWorld world{ThrowMembers()};
    cGameObj* player = nullptr;
};

TEST_F(Em0040ThrowsTest, AWeaponGoneAtAnyCheckCountsAsBack)
{
    struct cCase {
        int action, step;
        std::int32_t thrown;
        int next;
    };
    const cCase cases[] = {
        // Thrown, in flight, stuck and pulling, hooked and hauling.
        {18, 1, 1, 4}, {18, 3, 0, 4}, {18, 9, 0, 4}, {19, 1, 1, 4}, {19, 3, 0, 4},
        // Not thrown yet: no check, the throw goes on.
        {18, 1, 0, 1}, {19, 1, 0, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " step " << c.step << " thrown " << c.thrown);
        em0040* e = In(c.action, c.step);
        ASSERT_NE(e, nullptr);
        e->workCount = c.thrown;
        e->workTimer = 50.0f;
        Frame(*e, c.action);
        EXPECT_TRUE(e->IsActionStep(0, c.action, c.next));
        EXPECT_EQ(e->attackRunning, 1);
        if (c.next != 4)
            continue;
        // The recovery plays out into the idle.
        for (int i = 0; i < 10 && e->IsAction(0, c.action); ++i)
            Frame(*e, c.action);
        EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
    }
    // The haul of 18 ends once the weapon is home, or gone.
    em0040* e = In(18, 13);
    ASSERT_NE(e, nullptr);
    Frame(*e, 18);
    EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
}

TEST_F(Em0040ThrowsTest, TheFlightAfterTheHookedWeaponB)
{
    // 15 % of the way to two units before the player, without gravity.
    em0040* e = In(19, 9);
    ASSERT_NE(e, nullptr);
    e->workTimer = 60.0f;
    const float z0 = e->Position().z;
    Frame(*e, 19);
    EXPECT_TRUE(e->IsActionStep(0, 19, 9));
    EXPECT_NEAR(e->Position().z, z0 - 0.15f * (z0 - 2.0f), 1e-3f);
    EXPECT_NEAR(e->Position().x, 0.0f, 1e-3f);
    EXPECT_EQ(e->gravityOn, 0);

    // Within a unit of the point (its bone 0 a unit above its feet, the
    // stand-in player's point on the floor): the idle on the ground, the
    // fall in the air (nothing for Think to start out of sight).
    for (const std::int32_t ground : {1, 0}) {
        SCOPED_TRACE(ground);
        em0040* f = In(19, 9, At(0.0f, -0.5f, 2.5f));
        ASSERT_NE(f, nullptr);
        f->workTimer = 60.0f;
        f->groundFlag = ground;
        f->ResetFrame();
        f->groundFlag = ground;
        f->ActThrowWeaponB();
        EXPECT_TRUE(f->IsAction(0, ground != 0 ? em0040::kActIdle : em0040::kActFall));
    }

    // Far off it never arrives: 60 frames end it.
    em0040* g = In(19, 9, At(0.0f, 500.0f));
    ASSERT_NE(g, nullptr);
    g->workTimer = 60.0f;
    int frames = 0;
    while (g->IsAction(0, 19) && frames < 100) {
        Frame(*g, 19);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}

} // namespace
