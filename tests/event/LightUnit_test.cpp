// The light unit inside a Module: the event's light block and context block
// from Start to End, the actors' lights given back before the other units
// end, the lights reset without blocks, and option 0x4000.

#include "UnitFixture.h"

#include "event/units/LightUnit.h"
#include "fixtures/EvlWriter.h"

using namespace unittest;

namespace {

constexpr int kLightSlot = 3;

// One light set of zeros and a 32-byte context are enough, as the tests look only at the calls and
// not at the lighting values.
std::vector<fixtures::EventExtraSpec> Blocks()
{
    fixtures::CutLightSpec lights;
    lights.sets = {{0, 0, 0, 0, 0, 0}};
    return {{fixtures::kEventLightBlock, fixtures::BuildCutSceneLights(lights)},
            {fixtures::kEventLightContext, Bytes(32, 1)}};
}

std::vector<std::string> LightCalls(const cRecordingUnits& units)
{
    std::vector<std::string> out;
    // "light" may stand anywhere in a call, which also catches "restore actor lights"; the context
    // calls are matched by their beginning.
    for (const std::string& c : units.calls)
        if (c.find("light") != std::string::npos || c.rfind("context", 0) == 0 || c.rfind("release context", 0) == 0 ||
            c == "reset switches")
            out.push_back(c);
    return out;
}

using LightUnitTest = UnitTest;

TEST_F(LightUnitTest, TheBlocksLastFromStartToEndAndTheActorsLightsComeBackFirst)
{
    // There are no records in the track: the blocks alone cause the calls.
    PlayTrack({10}, kLightSlot, {}, Blocks());
    PlayToEnd();
    // The whole list is compared, so the order counts too: the actors' lights come back before the
    // event's lights and context are let go.
    const std::vector<std::string> expected = {"light reset request", "event lights set", "context -1 set",
                                               "restore actor lights", "reset switches", "event lights none",
                                               "release context", "reset event lights"};
    EXPECT_EQ(LightCalls(units), expected);
}

TEST_F(LightUnitTest, WithoutBlocksTheLightsAreStillResetAtTheEnd)
{
    PlayTrack({10}, kLightSlot, {});
    PlayToEnd();
    // The context is still set, to none, but there is nothing to release at the end, so "event
    // lights none" and "release context" are missing.
    const std::vector<std::string> expected = {"light reset request", "context -1 none", "restore actor lights",
                                               "reset switches", "reset event lights"};
    EXPECT_EQ(LightCalls(units), expected);
}

TEST_F(LightUnitTest, Option4000LeavesTheLightingAlone)
{
    // The blocks are supplied although the option is set, to show that they are ignored. The
    // switch reset remains, so it does not depend on this option.
    PlayTrack({10}, kLightSlot, {}, Blocks(), ConfigUnit::kLightOff);
    PlayToEnd();
    const std::vector<std::string> expected = {"reset switches"};
    EXPECT_EQ(LightCalls(units), expected);
}

} // namespace
