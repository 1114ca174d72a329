// The status a pause menu keeps current while it holds the game: the
// player's vitality (both bars) and the magic gauge posted to the player
// gauge for its next frame; nothing without a player or with the HUD off.

#include "player/PlayerStatusRefresh.h"

#include "hw/memory/HwHeapOs.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudPlayerGauge.h"

#include <gtest/gtest.h>

namespace {

struct PlayerStatusRefreshTest : ::testing::Test {
    Hw::cHeapSystem heap;
    cGameObj* player = nullptr;
    float keptGauge = 0.0f;

    void SetUp() override
    {
        ASSERT_EQ(heap.Create(1u << 20), 1);
        player = ObjNew<cGameObj>(&heap);
        ASSERT_NE(player, nullptr);
        keptGauge = gGameProgress.gauge;
        HudPlayerGauge().Reset();
        HudSetDisabled(0);
    }
    void TearDown() override
    {
        SceneManager::SetPlayerObject(nullptr);
        HudSetDisabled(0);
        HudPlayerGauge().Reset();
        gGameProgress.gauge = keptGauge;
        if (player != nullptr)
            player->Destroy(false);
        heap.Destroy();
    }
};

TEST_F(PlayerStatusRefreshTest, PostsThePlayersVitalityAndMagicOnlyWithAPlayerAndTheHudOn)
{
    struct {
        const char* what;
        bool withPlayer;
        int hudOff;
        int hp;
        float magic;
        bool posted;
    } const cases[] = {
        {"a player", true, 0, 3000, 0.4f, true},
        {"a full player", true, 0, 8000, 1.0f, true},
        {"no player", false, 0, 3000, 0.4f, false},
        {"the HUD off", true, 1, 3000, 0.4f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HudPlayerGauge().Reset();
        player->hp = c.hp;
        gGameProgress.gauge = c.magic;
        SceneManager::SetPlayerObject(c.withPlayer ? player : nullptr);
        HudSetDisabled(c.hudOff);
        PlayerStatusRefresh();
        const cHudPlayerGauge& gauge = HudPlayerGauge();
        ASSERT_EQ(gauge.GetPendingFlag() != 0, c.posted);
        if (c.posted) {
            EXPECT_EQ(gauge.GetPendingFirst(), c.hp);
            EXPECT_EQ(gauge.GetPendingSecond(), c.hp) << "both bars follow the one vitality";
            EXPECT_FLOAT_EQ(gauge.GetPendingMagic(), c.magic);
            EXPECT_EQ(gauge.IsAlternate(), 0) << "the plain gauge, not the alternate display";
        }
    }
}

// Called once a frame, each call posts the status as it stands then.
TEST_F(PlayerStatusRefreshTest, EachCallPostsTheStatusOfItsFrame)
{
    SceneManager::SetPlayerObject(player);
    gGameProgress.gauge = 0.25f;
    for (int hp : {5000, 4200, 0}) {
        player->hp = hp;
        PlayerStatusRefresh();
        EXPECT_EQ(HudPlayerGauge().GetPendingFirst(), hp);
    }
    EXPECT_FLOAT_EQ(HudPlayerGauge().GetPendingMagic(), 0.25f);
}

} // namespace
