/*
 * Builds the two tracks that change the scene's look during the demo event: one scrolls the prop's
 * texture, the other hides pillars. Each record is a zeroed byte body filled field by field
 * through PutLooksField, which takes offsets from the record's start and subtracts the 32 bytes
 * the body leaves out.
 */
#include "demodata/DemoEventLooks.h"

#include "demodata/DemoEvents.h"
#include "demodata/DemoScenery.h"

#include <cstring>

namespace demodata {
namespace {

using namespace fixtures;

constexpr int kScrHideSlot = 7, kLooksSlot = 19;
constexpr std::size_t kLooksBytes = 164, kScrHideBytes = 48;

template <typename T>
void PutLooksField(Bytes& body, std::size_t at, T value)
{
    std::memcpy(body.data() + at - 32, &value, sizeof value);
}

// Command 0: the first UV pair of the prop's mesh 0 at (u, 0).
EventRecordSpec Scroll(int frame, float u)
{
    Bytes b(kLooksBytes - 32, 0);
    PutLooksField(b, 0x20, std::int32_t(0));
    for (std::size_t group : {std::size_t(0x24), std::size_t(0x44)})
        for (int k = 0; k < 4; ++k)
            PutLooksField(b, group + 16 + 4 * std::size_t(k), std::int32_t(group == 0x24 && k == 0 ? 0 : -1));
    PutLooksField(b, 0x24 + 8, u);
    EventRecordSpec r;
    r.actorId = kDemoPropId;
    r.cut = 1;
    r.frame = frame;
    r.body = std::move(b);
    return r;
}

// Mode 0 (hide) of the room's pillars.
EventRecordSpec HidePillars(int room)
{
    Bytes b(kScrHideBytes - 32, 0);
    PutLooksField(b, 0x20, std::int32_t(0));
    PutLooksField(b, 0x24, std::int32_t(room));
    PutLooksField(b, 0x28, std::int16_t(0));
    PutLooksField(b, 0x2a, std::uint16_t(kPillarPiece));
    EventRecordSpec r;
    r.actorId = kEventCameraActor;
    r.cut = 2;
    r.frame = 0;
    r.body = std::move(b);
    return r;
}

} // namespace

std::vector<EventTrackSpec> DemoEventLooksTracks()
{
    EventTrackSpec looks;
    looks.slot = kLooksSlot;
    for (int i = 0; i < kDemoScrollRecords; ++i)
        looks.records.push_back(Scroll(i * kDemoScrollFrames, kDemoScrollStep * static_cast<float>(i + 1)));
    EventTrackSpec hide;
    hide.slot = kScrHideSlot;
    // A record holds one room number, so each room needs its own.
    hide.records = {HidePillars(kDemoEventRoom), HidePillars(kDemoMarksRoom)};
    return {looks, hide};
}

} // namespace demodata
