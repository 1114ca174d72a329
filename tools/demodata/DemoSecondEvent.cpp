/*
 * Builds an event of two cuts without actors and serialises it: the fixed cameras stand 6 units to
 * either side of the same target, and one function record sits on the last frame of the first cut.
 */
#include "demodata/DemoSecondEvent.h"

#include "demodata/DemoEvents.h"

#include <cstring>

namespace demodata {

using namespace fixtures;

EventSpec DemoSecondEventSpec()
{
    constexpr int kFunctionSlot = 17;
    constexpr std::size_t kFunctionBytes = 100;
    constexpr std::int32_t kWait = 12;
    EventSpec spec;
    spec.settings.frameRate = 60;
    spec.hasActors = false;
    for (int c = 0; c < 2; ++c) {
        EventCameraEntry fixed;
        fixed.type = 2;
        fixed.length = static_cast<std::uint16_t>(kDemoSecondEventCuts[c]);
        const float side = c == 0 ? -6.0f : 6.0f;
        fixed.points = {kDemoEventTarget[0] + side, 3.0f, -6.0f, kDemoEventTarget[0], 1.0f, 0.0f, 0.0f, 0.87266463f};
        // Only the first pass makes the cell, so both cuts land in cell 0, in order.
        if (spec.cutSet.cells.empty())
            spec.cutSet.cells.resize(1);
        spec.cutSet.cells[0].push_back({fixed});
    }
    EventRecordSpec wait;
    wait.actorId = kEventCameraActor;
    wait.cut = 0;
    wait.frame = kDemoWaitFrame;
    // The body is 100 - 32 = 68 zero bytes; the copy below puts the type in its first four.
    wait.body.assign(kFunctionBytes - 32, 0);
    std::memcpy(wait.body.data(), &kWait, sizeof kWait);
    EventTrackSpec function;
    function.slot = kFunctionSlot;
    function.records = {wait};
    spec.tracks = {function};
    return spec;
}

std::vector<cGameFile> DemoSecondEventFiles() { return {{kDemoSecondEventPath, WriteEvent(DemoSecondEventSpec()).bytes}}; }

} // namespace demodata
