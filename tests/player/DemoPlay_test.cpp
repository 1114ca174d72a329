// The demo player on a scripted pad record for 600 frames: the demo packs'
// costume and motions (movement, hand moves, kicks) on the plane, and the
// action trace it leaves: a walk, a jump, the full ground hand string and
// the kick string.

#include "PlayerFixture.h"
#include "demodata/DemoPlayer.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "scene/GameProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A stretch of the record: frames with the stick pushed forward by y and
// the logical button held (-1: none), or tapped every `every` frames
// (0: held throughout).
struct cSegment {
    int frames;
    float y;
    int button;
    int every;
};

constexpr cSegment kRecord[] = {
    {40, -600.0f, -1, 0},  // walk
    {20, 0.0f, -1, 0},     // stop
    {8, 0.0f, 3, 0},       // jump
    {60, 0.0f, -1, 0},     // fall and land
    {70, 0.0f, 0, 14},     // P, PP, PPP, PPPP, PPPPP
    {200, 0.0f, -1, 0},    // the barrage runs out
    {42, 0.0f, 1, 14},     // K, KK, KKK
    {160, 0.0f, -1, 0},    // recovery and rest
};

struct cTraceEntry {
    int action;
    int parameter;
    bool operator==(const cTraceEntry&) const = default;
};

std::string Show(const std::vector<cTraceEntry>& trace)
{
    std::string s;
    for (const cTraceEntry& e : trace)
        s += std::to_string(e.action) + "/" + std::to_string(e.parameter) + " ";
    return s;
}

bool Contains(const std::vector<cTraceEntry>& trace, const std::vector<cTraceEntry>& run)
{
    for (std::size_t i = 0; i + run.size() <= trace.size(); ++i)
        if (std::equal(run.begin(), run.end(), trace.begin() + static_cast<std::ptrdiff_t>(i)))
            return true;
    return false;
}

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

    std::vector<cTraceEntry> trace;
    int frames = 0;
    for (const cSegment& s : kRecord) {
        for (int f = 0; f < s.frames; ++f) {
            std::uint32_t down = 0;
            if (s.button >= 0 && (s.every == 0 || f % s.every == 0))
                down = cGameProgress::GetActionButtons(s.button);
            gPadCombined.pressed = down & ~gPadCombined.down;
            gPadCombined.released = gPadCombined.down & ~down;
            gPadCombined.down = down;
            gPadCombined.leftX = 0.0f;
            gPadCombined.leftY = s.y;
            world->Frame();
            ++frames;
            const cTraceEntry e{p->action, p->parameter};
            if (trace.empty() || !(trace.back() == e))
                trace.push_back(e);
        }
    }
    gPadCombined = Hw::cPadState{};
    EXPECT_EQ(frames, 600);
    SCOPED_TRACE(Show(trace));
    EXPECT_TRUE(Contains(trace, {{3, 0}})) << "a walk";
    EXPECT_TRUE(Contains(trace, {{11, 0}})) << "a jump";
    EXPECT_TRUE(Contains(trace, {{55, 0}, {55, 1}, {55, 2}, {55, 3}, {67, 0}})) << "the hand string";
    EXPECT_TRUE(Contains(trace, {{78, 0}, {78, 1}, {78, 2}})) << "the kick string";
}

} // namespace
