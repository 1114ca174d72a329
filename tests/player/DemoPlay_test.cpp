// The demo player on a scripted pad record for 600 frames: the demo packs'
// costume and motions (movement, hand moves, kicks) on the plane, and the
// action trace it leaves: a walk, a jump, the full ground hand string and
// the kick string; the motion layers' rest motions. The double evade on
// the demo's dodge motions.

#include "PlayerFixture.h"
#include "PlayRecord.h"
#include "demodata/DemoPlayer.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace play_record;

TEST(DemoPlay, AScriptedPadWalksJumpsAndPlaysTheHandAndKickStrings)
{
    auto world = std::make_unique<player_test::cPlayerWorld>(demodata::PlayerCostumePack(),
                                                             demodata::PlayerMotionPack());
    ASSERT_TRUE(world->ready);
    gGameProgress.difficulty = 2;
    pl0000* p = world->MakePlayer();
    ASSERT_NE(p, nullptr);
    gPadCombined = Hw::cPadState{};
    world->Frame();
    // Layers A, C and D run the pack's rest motions; layer B rests empty.
    for (int layer : {pl0000::kLayerA, pl0000::kLayerC, pl0000::kLayerD})
        EXPECT_TRUE(p->mMotionLayer[layer].GetMotion().IsValid()) << layer;
    EXPECT_FALSE(p->mMotionLayer[pl0000::kLayerB].GetMotion().IsValid());

    std::vector<cTraceEntry> trace;
    int frames = 0;
    for (const cSegment& s : kRecord) {
        for (int f = 0; f < s.frames; ++f) {
            const std::uint32_t down = ButtonDown(s, f) ? cGameProgress::GetActionButtons(s.button) : 0;
            gPadCombined.pressed = down & ~gPadCombined.down;
            gPadCombined.released = gPadCombined.down & ~down;
            gPadCombined.down = down;
            gPadCombined.leftX = 0.0f;
            gPadCombined.leftY = s.forward ? -600.0f : 0.0f;
            world->Frame();
            ++frames;
            Note(trace, p->action, p->parameter);
        }
    }
    gPadCombined = Hw::cPadState{};
    EXPECT_EQ(frames, 600);
    ExpectWalkJumpHandAndKickStrings(trace);
}

// With the double step owned, a second evade press 13 frames after the
// first (inside the dodge's chain window) changes into the body form (27);
// one press only dodges (17).
TEST(DemoPlay, ASecondEvadePressInTheDodgeEntersTheBodyForm)
{
    constexpr int kEvadeButton = 8, kDoubleStep = 2;
    struct cCase {
        std::vector<int> presses;
        int want, notWant;
    };
    for (const cCase& c : {cCase{{10, 23}, 27, -1}, cCase{{10}, 17, 27}}) {
        auto world = std::make_unique<player_test::cPlayerWorld>(demodata::PlayerCostumePack(),
                                                                 demodata::PlayerMotionPack());
        ASSERT_TRUE(world->ready);
        cGameProgress::SetFlagSet3(kDoubleStep);
        pl0000* p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        gPadCombined = Hw::cPadState{};
        bool sawWant = false, sawNot = false;
        for (int f = 0; f < 40; ++f) {
            bool press = false;
            for (int at : c.presses)
                press = press || f == at || f == at + 1;
            const std::uint32_t down = press ? cGameProgress::GetActionButtons(kEvadeButton) : 0;
            gPadCombined.pressed = down & ~gPadCombined.down;
            gPadCombined.released = gPadCombined.down & ~down;
            gPadCombined.down = down;
            gPadCombined.leftY = -600.0f;
            world->Frame();
            sawWant = sawWant || p->action == c.want;
            sawNot = sawNot || p->action == c.notWant;
        }
        EXPECT_TRUE(sawWant) << c.presses.size();
        EXPECT_FALSE(sawNot) << c.presses.size();
        cGameProgress::ClearFlagSet3(kDoubleStep);
    }
    gPadCombined = Hw::cPadState{};
}

} // namespace
