/*
 * Assembles the demo event from its camera, actors, tracks and extra blocks, and adds a short soft
 * event and the triggers that start both. DemoEventSpec gathers the parts from the actor, media
 * and looks builders, and DemoEvent writes them out as bytes. DemoEventRoomMembers hands the
 * triggers and the soft event to one room.
 */
#include "demodata/DemoEvents.h"

#include "demodata/DemoEventActors.h"
#include "demodata/DemoEventLooks.h"
#include "demodata/DemoEventMedia.h"
#include "demodata/DemoRooms.h"
#include "fixtures/RoomAreaWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/SevWriter.h"

namespace demodata {
namespace {

using namespace fixtures;

// 50 degrees in radians.
constexpr float kFov = 0.87266463f;

// As t goes from 0 to 1 the eye slides along x from -6 to 6, passing 0 at t 0.5, while the target
// stays put.
EventCameraKey KeyAt(float t)
{
    EventCameraKey k;
    k.eye[0] = -6.0f + 12.0f * t;
    k.eye[1] = 2.5f;
    k.eye[2] = -7.0f;
    k.target[0] = 0.0f;
    k.target[1] = 1.2f;
    k.target[2] = 0.0f;
    k.fov = kFov;
    return k;
}

} // namespace

EventSpec DemoEventSpec()
{
    EventSpec spec;
    spec.settings.frameRate = 60;
    spec.settings.endElement = 1;

    EventCameraEntry fixed;
    fixed.type = 2;
    fixed.length = static_cast<std::uint16_t>(kDemoEventCuts[0]);
    // The eight values are the eye, the target, a zero and the field of view.
    fixed.points = {kDemoEventEye[0],    kDemoEventEye[1],    kDemoEventEye[2], kDemoEventTarget[0],
                    kDemoEventTarget[1], kDemoEventTarget[2], 0.0f,             kFov};
    EventCameraEntry keys;
    keys.type = 0;
    keys.blendType = 1;
    keys.blendLength = 30;
    keys.easeType = 3;
    keys.easeParam = 10;
    for (int i = 0; i < kDemoEventCuts[1]; ++i)
        keys.keys.push_back(KeyAt(static_cast<float>(i) / static_cast<float>(kDemoEventCuts[1] - 1)));
    EventCameraEntry game;
    game.type = 3;
    // One cell for each cut, in playing order: the fixed shot, the keyed slide, then the type 3
    // entry, which has neither points nor keys.
    spec.cutSet.cells = {{{fixed}, {keys}, {game}}};
    spec.settings.options = kDemoEventOptions;
    spec.actors = DemoEventActors();
    spec.tracks = {DemoEventMoves()};
    for (const EventTrackSpec& t : DemoEventMediaTracks())
        spec.tracks.push_back(t);
    for (const EventTrackSpec& t : DemoEventLooksTracks())
        spec.tracks.push_back(t);
    spec.extras = DemoEventMediaExtras();
    return spec;
}

Bytes DemoEvent() { return WriteEvent(DemoEventSpec()).bytes; }

EventCameraKey DemoEventKey(int frame)
{
    // This must stay the same formula as in DemoEventSpec, so that the result equals the key
    // stored for that frame.
    return KeyAt(static_cast<float>(frame) / static_cast<float>(kDemoEventCuts[1] - 1));
}

// A fixed shot from ahead of the walk, high up, onto the soft event's line.
Bytes DemoSoftEvent()
{
    EventSpec spec;
    spec.settings.frameRate = 60;
    spec.hasActors = false;
    EventCameraEntry fixed;
    fixed.type = 2;
    fixed.length = static_cast<std::uint16_t>(kDemoSoftEventFrames);
    const float x = kDemoSoftEventFrom;
    // The eye stands 6 units further along x than the target, 4 higher and 6 to the side.
    fixed.points = {x + 6.0f, 5.0f, 6.0f, x, 1.0f, 0.0f, 0.0f, kFov};
    spec.cutSet.cells = {{{fixed}}};
    return WriteEvent(spec).bytes;
}

Bytes DemoSoftEvents() { return BuildSev({DemoSoftEvent()}); }

Bytes DemoEventTriggers()
{
    EvaTriggerSpec event;
    event.number = 1;
    event.id = 1;
    event.volume = DemoSpan(kDemoEventFrom, kDemoEventTo);
    event.commands = {EvaCommandSpec{0, kDemoEvent, 0, 0}};
    EvaTriggerSpec soft;
    soft.number = 2;
    soft.id = 2;
    soft.volume = DemoSpan(kDemoSoftEventFrom, kDemoSoftEventTo);
    soft.commands = {EvaCommandSpec{2, kDemoSoftEvent, 0, 0}};
    return BuildEva({event, soft});
}

std::vector<DatMember> DemoEventRoomMembers(int room)
{
    // Other rooms get an empty list, so a caller can ask for whichever room it is building.
    if (room != kDemoEventRoom)
        return {};
    return {RoomMember(room, "eva", DemoEventTriggers()), RoomMember(room, "sev", DemoSoftEvents())};
}

} // namespace demodata
