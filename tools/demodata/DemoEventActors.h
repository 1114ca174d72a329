#pragma once
// The demo event's actors: the player (0x10000, 0) and the accessory
// display it0360 (actor 1, spawned from its pack), each with one take a cut
// (the demo sway, looped over the cut, its root channels holding the
// actor's mark of that cut), and the move track that puts both on their
// cut-0 marks at frame 0. The player faces the prop; the event leaves it
// where its last cut stood it (option 0x1).

#include "fixtures/EventWriter.h"

#include <vector>

namespace demodata {

struct cDemoMark {
    float x, y, z, yaw;
};
inline constexpr cDemoMark kDemoPlayerMarks[3] = {
    {64.0f, 0.0f, 0.0f, 0.0f}, {62.0f, 0.0f, 1.0f, 0.78539816f}, {63.0f, 0.0f, 0.0f, 0.0f}};
inline constexpr cDemoMark kDemoPropMarks[3] = {
    {64.0f, 0.0f, 4.0f, 3.14159265f}, {65.0f, 0.0f, 4.0f, -2.35619449f}, {63.0f, 0.0f, 5.0f, 3.14159265f}};
// The player stays where the event left it.
inline constexpr std::uint32_t kDemoEventOptions = 0x1;

std::vector<fixtures::EventActorSpec> DemoEventActors();
// A take that holds the actor still on the mark over a cut of that length.
fixtures::EventTakeSpec DemoEventStillTake(const cDemoMark& mark, int frames);
// A move record (slot 0) that puts the actor on the mark at frame 0.
fixtures::EventRecordSpec DemoEventPlaceAt(std::int32_t id, const cDemoMark& mark);
// Slot 0 of the event's tracks.
fixtures::EventTrackSpec DemoEventMoves();

} // namespace demodata
