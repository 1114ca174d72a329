// The developer hit ("[DEV_HIT] frame amount"): on the player its line gives
// the vitality the hit took from, also while the player's hp still trails an
// earlier hit.

#include "app/DevHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/DevSettings.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DevHitTest : ::testing::Test {
    Hw::cHeapSystem heap;
    pl0000* player = nullptr;
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        cGameProgress::Clear();
        gGameProgress.difficulty = 2; // the hit as given
        player = ObjNew<pl0000>(&heap);
        ASSERT_NE(player, nullptr);
        player->maxHp = 2000;
        SceneManager::SetPlayerObject(player);
        SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
    }
    void TearDown() override
    {
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        SceneManager::SetPlayerObject(nullptr);
        DevSettings::Clear();
        DevHit::Configure();
        player->Destroy(true);
        heap.Destroy();
        cGameProgress::Clear();
    }
};

TEST_F(DevHitTest, ThePlayersLineGivesTheVitalityTheHitTookFrom)
{
    const struct {
        int hp, vitality;
        const char* line;
    } cases[] = {
        {2000, 2000, "[DevHit] frame 0: hit 1000, vitality 2000 -> 1000"},
        // An earlier hit of 1500: the hp still shows 2000 until it catches up.
        {2000, 500, "[DevHit] frame 0: hit 1000, vitality 500 -> 1"},
    };
    for (const auto& c : cases) {
        player->hp = c.hp;
        player->vitality = c.vitality;
        const std::string text = "[DEV_HIT] 0 1000\n";
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevHit::Configure();
        Hw::cDebugCapture capture;
        DevHit::Step();
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Text();
        DevHit::Step();
        EXPECT_EQ(capture.Text().find("[DevHit]"), capture.Text().rfind("[DevHit]")) << "once";
    }
}

} // namespace
