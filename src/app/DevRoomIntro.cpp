/*
 * Reads a frame number into gAt and, on the Step where gAt comes due, fires it and starts the room
 * intro held.
 */
#include "app/DevRoomIntro.h"

#include "app/DevPlayFrame.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/RoomIntro.h"

#include <cstdio>

namespace DevRoomIntro {

namespace {

cDevPlayFrame gAt;

} // namespace

void Configure()
{
    gAt = cDevPlayFrame{};
    const char* value = DevSettings::GetString("DEV_ROOM_INTRO");
    if (value == nullptr)
        return;
    // A local takes the parse, so a refused value leaves gAt as reset; "12x" still reads as 12.
    int frame = 0;
    if (std::sscanf(value, "%d", &frame) != 1 || frame < 0) {
        HwDebugNotice("[DevRoomIntro] DEV_ROOM_INTRO wants a frame of 0 or more: ignored");
        return;
    }
    gAt.frame = frame;
}

void Step()
{
    if (gAt.Due() == 0)
        return;
    gAt.Fire();
    RoomIntro::StartHeld(1);
    char line[64];
    std::snprintf(line, sizeof line, "[DevRoomIntro] frame %d: room intro held", gAt.Current());
    HwDebugNotice(line);
}

} // namespace DevRoomIntro
