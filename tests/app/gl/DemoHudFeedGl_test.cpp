// The battle demo on GL with the player HUD feed: the HUD is shown while the
// set's soldiers stand near the player (the feed's shown row, its gauge row
// with the player's vitality and the gauge's front bar drawn), and hidden
// again (the bar no longer drawn) once every soldier has
// fallen, the coins that fly to the player are collected, the currency
// counter their collection shows has run its 180 frames, and 200 frames
// have passed.

#include "DemoGameGl.h"
#include "app/glsets/GaugeTintGl.h"
#include "demodata/DemoBattleRoom.h"
#include "enemy/em0000.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"
#include "scene/ItemCollect.h"
#include "ui/HudStatusTimer.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudFacadeFeed.h"

#include <cstdio>

namespace {

// Passes for the set to arm and its first soldier to come near.
constexpr int kPassesToNear = 1500;
// Passes for every soldier of both sets to be felled (each as it comes).
constexpr int kPassesToClear = 2000;
constexpr int kAfterClear = 200;
// Passes after the HUD shows before its gauge is read (its fade in takes 8).
constexpr int kFadeInPasses = 20;
constexpr std::uint32_t kCoinId = 0x90000;

int StandingSoldiers()
{
    int n = 0;
    for (int i = 0; i < TargetManager::Count(); ++i) {
        const em0000* e = AsEm0000(TargetManager::Entry(i));
        n += e != nullptr && e->hp > 0 ? 1 : 0;
    }
    return n;
}

// Coins on their way to the player or being collected (a coin that lies out
// of reach shows nothing).
int FlyingCoins()
{
    int n = 0;
    for (int i = 0; i < 64; ++i)
        if (const cObj* c = ObjManager::FindByIdIndex(kCoinId, i))
            n += c->step >= 2 ? 1 : 0;
    return n;
}

class DemoHudFeedGl : public demo_gl::DemoGameGl {
protected:
    DemoHudFeedGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override
    {
        // The record outlives a game: an earlier one's near flag would end
        // the first wait at once.
        HudFeedRecordReset();
        Start(demodata::DemoGameFilesOnce(), demodata::kBattleSettingsName);
    }
};

} // namespace

TEST_F(DemoHudFeedGl, TheHudShowsNearTheSoldiersAndHidesTwoHundredFramesAfterTheLastFalls)
{
    if (IsSkipped())
        return;
    int passes = 0;
    for (; passes < kPassesToNear && HudFeedRecord().nearEnemy == 0; ++passes)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_EQ(HudFeedRecord().nearEnemy, 1) << passes << " passes";
    // Shown within 30 passes of the first soldier coming near.
    for (int i = 0; i < 30 && HudFeedRecord().shown == 0; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    EXPECT_EQ(HudFeedRecord().shown, 1);
    const pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(HudFeedRecord().gauge[0], player->maxHp);
    EXPECT_EQ(HudFeedRecord().gauge[1], player->hp);
    for (int i = 0; i < kFadeInPasses; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cGaugeBarRead shown = demo_gl::ReadGaugeBar(Presented());
    std::printf("gauge bar near the soldiers: %d front-bar pixels of %d\n", shown.front, shown.area);
    EXPECT_GE(shown.front, shown.area / 3) << "the gauge's front bar drawn";
    // Every soldier falls as it stands; the sets run out.
    int quiet = 0;
    for (passes = 0; passes < kPassesToClear && quiet < kAfterClear; ++passes) {
        for (int i = 0; i < TargetManager::Count(); ++i)
            if (em0000* e = AsEm0000(TargetManager::Entry(i)); e != nullptr && e->hp > 0)
                e->ForceDeath(1);
        ASSERT_NE(AppMainLoopPass(), 0);
        const bool coinsIn = FlyingCoins() == 0 && ItemNoticeQueued() == 0 && HudStatusShown() == 0;
        quiet = StandingSoldiers() == 0 && HudFeedRecord().nearEnemy == 0 && coinsIn ? quiet + 1 : 0;
    }
    std::printf("cleared after %d passes; shown %d\n", passes, HudFeedRecord().shown);
    ASSERT_EQ(quiet, kAfterClear) << "the sets did not run out";
    EXPECT_EQ(HudFeedRecord().shown, 0);
    const demo_gl::cGaugeBarRead hidden = demo_gl::ReadGaugeBar(Presented());
    std::printf("gauge bar after the sets: %d front-bar pixels of %d\n", hidden.front, hidden.area);
    EXPECT_LE(hidden.front, hidden.area / 50) << "the gauge faded out";
}
