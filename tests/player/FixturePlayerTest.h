#pragma once
// A test with the set-up fixture player at vitality 1000 and time scale 1.

#include "PlayerFixture.h"

#include <gtest/gtest.h>

namespace player_test {

struct cFixturePlayerTest : ::testing::Test {
    cPlayerWorld world;
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
    }
};

} // namespace player_test
