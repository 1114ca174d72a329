/*
 * Builds the event's actors, with one take for each of the three cuts, and the move records that
 * place them at the start. TakeAt writes a mark into a motion's root channels, and both ActorAt
 * and DemoEventStillTake go through it. DemoEventMoves uses the same cut-0 marks as the takes, so
 * the actor list and the move track have to change together.
 */
#include "demodata/DemoEventActors.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEvents.h"
#include "demodata/DemoSceneProps.h"
#include "fixtures/motion/MotWriter.h"

#include <cstring>

namespace demodata {
namespace {

using namespace fixtures;

constexpr std::uint16_t kLoopCut = 0x2;
constexpr std::size_t kMoveBodyBytes = 96;
// Move record fields, from the record's start.
constexpr std::size_t kMovePosition = 0x28, kMoveAngles = 0x34, kMovePositionMode = 0x7c;

// The take's motion with the mark in the root's translation and rotation
// groups.
Bytes TakeAt(MotSpec spec, const cDemoMark& mark, int frames)
{
    // The spec is a copy, so setting its length and adding root curves leaves the caller's alone.
    // The six root channels go in front of the spec's own curves: 0 to 2 hold the position, 4 the
    // yaw, and 3 and 5 stay zero.
    spec.frameCount = static_cast<std::uint16_t>(frames);
    const std::vector<MotCurveSpec> root = {MotConstCurve(-1, 0, mark.x),   MotConstCurve(-1, 1, mark.y),
                                            MotConstCurve(-1, 2, mark.z),   MotConstCurve(-1, 3, 0.0f),
                                            MotConstCurve(-1, 4, mark.yaw), MotConstCurve(-1, 5, 0.0f)};
    spec.curves.insert(spec.curves.begin(), root.begin(), root.end());
    return WriteMot(spec);
}

EventActorSpec ActorAt(std::int32_t id, const cDemoMark (&marks)[3])
{
    EventActorSpec a;
    a.id = id;
    for (int c = 0; c < 3; ++c)
        a.cuts.push_back({{0, kLoopCut, TakeAt(MotionSpec(), marks[c], kDemoEventCuts[c]), {}}});
    return a;
}

// Offsets count from the record's start, but the body leaves out the first 32 bytes. The position
// at 0x28 therefore lands at body byte 8, and an offset below 32 would write in front of the
// buffer.
void PutF32(Bytes& body, std::size_t at, float v) { std::memcpy(body.data() + at - 32, &v, 4); }

} // namespace

EventTakeSpec DemoEventStillTake(const cDemoMark& mark, int frames)
{
    // The empty MotSpec adds no curves of its own, so the root mark is all the take holds, unlike
    // ActorAt's takes with their sway.
    return {0, kLoopCut, TakeAt(MotSpec{}, mark, frames), {}};
}

EventRecordSpec DemoEventPlaceAt(std::int32_t id, const cDemoMark& mark)
{
    EventRecordSpec r;
    r.actorId = id;
    r.body.assign(kMoveBodyBytes, 0);
    r.body[kMovePositionMode - 32] = 1;
    PutF32(r.body, kMovePosition, mark.x);
    PutF32(r.body, kMovePosition + 4, mark.y);
    PutF32(r.body, kMovePosition + 8, mark.z);
    PutF32(r.body, kMoveAngles + 4, mark.yaw);
    return r;
}

std::vector<EventActorSpec> DemoEventActors()
{
    std::vector<EventActorSpec> actors = {ActorAt(kEventPlayerActor, kDemoPlayerMarks),
                                          ActorAt(kDemoPropId, kDemoPropMarks)};
    // The scene props, standing on one mark through the cuts.
    const cDemoMark es0009[3] = {kDemoEs0009Mark, kDemoEs0009Mark, kDemoEs0009Mark};
    const cDemoMark es0005[3] = {kDemoEs0005Mark, kDemoEs0005Mark, kDemoEs0005Mark};
    actors.push_back(ActorAt(kDemoEs0009, es0009));
    actors.push_back(ActorAt(kDemoEs0005, es0005));
    return actors;
}

EventTrackSpec DemoEventMoves()
{
    EventTrackSpec t;
    t.slot = 0;
    t.records = {DemoEventPlaceAt(kEventPlayerActor, kDemoPlayerMarks[0]), DemoEventPlaceAt(kDemoPropId, kDemoPropMarks[0])};
    // The scene props.
    t.records.push_back(DemoEventPlaceAt(kDemoEs0009, kDemoEs0009Mark));
    t.records.push_back(DemoEventPlaceAt(kDemoEs0005, kDemoEs0005Mark));
    return t;
}

} // namespace demodata
