// The shop room's extra-boss fight (room 0xf00) on the real em0510, frame
// by frame: the room's placements hold the boss disabled outside the fight,
// the fight enables it, and the boss's ForceDeath is the defeat the fight
// waits for.

#include "enemy/em0500/Em0500World.h"

#include "room/RoomScriptRig.h"
#include "room/TowerRegistry.h"
#include "enemy/em0510.h"
#include "hw/debug/HwDebug.h"
#include "prop/ScenePropWords.h"
#include "room/cRf00.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

using em0500test::cEm0500World;

struct Em0510ShopRoom : roomtest::RoomFactoryTestOf<cRf00> {
    void TearDown() override
    {
        End();
        gPlayer = nullptr;
        RoomFactoryTest::TearDown();
    }
    // One frame: the room, then the boss.
    void Tick()
    {
        Frame();
        if (boss != nullptr && !boss->IsRetired())
            cEm0500World::Frame(*boss);
    }
    template <class Done>
    int Until(Done done, int limit)
    {
        int n = 0;
        while (!done() && n < limit) {
            Tick();
            ++n;
        }
        return done() ? n : -1;
    }

    em0510* boss = nullptr;
};

TEST_F(Em0510ShopRoom, TheFightEnablesTheBossAndItsForcedDeathEndsIt)
{
    cEm0500World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0510Pack(), "em0510.dat"));
    ASSERT_TRUE(world.AddPack(demodata::Es0024Pack(), "es0024.dat"));
    boss = AsEm0510(world.Make(em0510::kId, ObjSpawnInfo{}, true));
    ASSERT_NE(boss, nullptr);
    em0500test::cStrugglePlayer player;
    player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    player.hp = 100;
    gPlayer = &player;
    const int difficulty = gGameProgress.difficulty;

    // The room finds the boss through its placement (any entry number).
    roomtest::cTowerRegistry registry({{cRf00::kEm0510, -1}}, cRf00::kRoom);
    ASSERT_TRUE(registry.started);
    roomtest::cTowerRegistry::Bind(cRf00::kEm0510, -1, boss);
    em0510::SetAllDisabled(1);
    EXPECT_EQ(roomtest::cTowerRegistry::Suppressed(cRf00::kEm0510, -1), 1) << "held out of the shop";

    Hw::cDebugCapture log;
    gGameProgress.checkpoint.entryPoint = 1;
    Begin(cRf00::kRoom, "cRf00");
    ASSERT_EQ(room->state, cRf00::kStateRodanBattle);
    ASSERT_GE(Until([&] { return room->stateStep == 12; }, 60), 0);
    EXPECT_EQ(roomtest::cTowerRegistry::Suppressed(cRf00::kEm0510, -1), 0) << "the fight enables it";
    EXPECT_EQ(gGameProgress.difficulty, 4);
    for (int f = 0; f < 30; ++f)
        Tick();
    EXPECT_EQ(room->stateStep, 12) << "the fight waits for the defeat";
    EXPECT_EQ(boss->IsDefeated(), 0);

    boss->ForceDeath(0);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->action, em0510::kActDeath);
    ASSERT_GE(Until([&] { return room->stateStep != 12; }, 10), 0);
    EXPECT_EQ(boss->IsDefeated(), 1);
    EXPECT_TRUE(log.Contains("[Rf00] boss defeated"));
    EXPECT_TRUE(log.Contains("[em0510] #" + std::to_string(boss->serial) + " action " +
                             std::to_string(em0510::kActDeath) + "\n"));
    End();
    gGameProgress.difficulty = difficulty;
}

} // namespace
