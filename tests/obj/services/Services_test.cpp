/*
 * Checks two services driven by bits of game flag word 2: the worker count of the scene mode, and
 * a countdown table whose slots free themselves at zero.
 */
#include "hw/app/GameFlags.h"
#include "model/CountdownTable.h"
#include "state/GameServices.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneModeTest, WorkersFollowTheSceneModeBits)
{
    // When both bits are set, 0x4000 wins over 0x10000 and gives 3.
    const struct {
        std::uint32_t word2;
        int workers;
    } cases[] = {{0, 4}, {0x4000, 3}, {0x10000, 5}, {0x14000, 3}, {0x800, 4}};
    for (const auto& c : cases) {
        GameFlags::Store(2, c.word2);
        EXPECT_EQ(SceneManager::GetSceneMode(), c.workers) << std::hex << c.word2;
    }
    GameFlags::Store(2, 0);
}

TEST(CountdownTableTest, SlotsCountDownAndFreeThemselvesButNotUnderScriptControl)
{
    CountdownTable::Init();
    const int a = CountdownTable::Start(2.0f);
    const int b = CountdownTable::Start(5.0f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(CountdownTable::Start(0.0f), -1);
    // While this bit is set, an update takes nothing off.
    GameFlags::Store(2, 0x80000000u);
    CountdownTable::Update();
    EXPECT_EQ(CountdownTable::Left(a), 2.0f);
    GameFlags::Store(2, 0);
    // Two counted updates bring 2 down to 0 and 5 to 3.
    CountdownTable::Update();
    CountdownTable::Update();
    EXPECT_EQ(CountdownTable::Left(a), 0.0f);
    EXPECT_EQ(CountdownTable::Left(b), 3.0f);
    EXPECT_EQ(CountdownTable::Start(1.0f), 0) << "the freed slot is taken again";
    CountdownTable::End();
    EXPECT_EQ(CountdownTable::Left(b), 0.0f);
}

} // namespace
