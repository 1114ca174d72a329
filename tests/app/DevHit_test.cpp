// The developer hit ("[DEV_HIT] frame amount"): on the player its line gives
// the vitality the hit took from, also while the player's hp still trails an
// earlier hit; several entries land each once at its own frame, and one
// entry that does not parse leaves the key without hits.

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

TEST_F(DevHitTest, EachEntryOfAListLandsOnceAtItsFrameAndABadEntryDropsTheKey)
{
    const struct {
        const char* key;
        int lines;
    } cases[] = {
        {"[DEV_HIT] 0 100, 2 200,3 300\n", 3},
        {"[DEV_HIT] 0 100, 2 -5\n", 0},
        {"[DEV_HIT] 0 100,\n", 0},
    };
    for (const auto& c : cases) {
        player->hp = player->vitality = 2000;
        DevSettings::SetText(c.key, std::char_traits<char>::length(c.key));
        DevSettings::Parse();
        Hw::cDebugCapture capture;
        DevHit::Configure();
        const std::string configured = capture.Text();
        for (int frame = 0; frame < 6; ++frame)
            DevHit::Step();
        const std::string text = capture.Text();
        int lines = 0;
        for (std::size_t at = text.find("[DevHit] frame"); at != std::string::npos;
             at = text.find("[DevHit] frame", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.lines) << c.key << text;
        if (c.lines == 3) {
            EXPECT_TRUE(capture.Contains("[DevHit] frame 0: hit 100, vitality 2000 -> 1900")) << text;
            EXPECT_TRUE(capture.Contains("[DevHit] frame 2: hit 200, vitality 1900 -> 1700")) << text;
            EXPECT_TRUE(capture.Contains("[DevHit] frame 3: hit 300, vitality 1700 -> 1400")) << text;
        } else {
            EXPECT_NE(configured.find("ignored"), std::string::npos) << c.key;
        }
    }
}

} // namespace
