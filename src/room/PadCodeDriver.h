#pragma once
// Room 0x120's use of the pad codes: entering one of its scene-flag areas
// 50, 51 and 52 starts the service over with one reward group enabled, and
// every frame the player stands in one of them (while no script holds
// control and GameFlags word 10 bit 31 is clear) the service is stepped.
// The room's script calls Update from its own once a frame.

#include <cstdint>

class cRoom;

namespace PadCodeDriver {

struct cArea {
    int flag;            // scene-flag area of the room
    std::int32_t groups; // reward groups it enables
};
constexpr cArea kAreas[] = {{50, 2}, {51, 4}, {52, 1}};
constexpr int kRoom = 0x120;

void Update(const cRoom& room);

} // namespace PadCodeDriver
