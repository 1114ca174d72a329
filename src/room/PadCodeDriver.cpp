/*
 * Ties the pad code service to the room's scene-flag areas, in two parts: entering an area
 * restarts the service, standing in one steps it.
 */
#include "room/PadCodeDriver.h"

#include "event/PadCodeUnlock.h"
#include "hw/app/GameFlags.h"
#include "scene/SceneFlagStore.h"
#include "scene/cRoom.h"

namespace PadCodeDriver {

void Update(const cRoom& room)
{
    bool inside = false;
    for (const cArea& a : kAreas) {
        // Clearing before enabling leaves one area's groups on; if two areas were entered in the
        // same frame, the later row of kAreas would win.
        if (room.TestSceneFlag(a.flag, SceneFlagStore::kEntered) != 0) {
            PadCodeUnlock::Reset();
            PadCodeUnlock::ClearGroups();
            PadCodeUnlock::EnableGroups(a.groups);
        }
        inside = inside || room.TestSceneFlag(a.flag, SceneFlagStore::kInside) != 0;
    }
    if (inside && !GameFlags::Test(2, 0x80000000u) && !GameFlags::Test(10, 0x80000000u))
        PadCodeUnlock::Step();
}

} // namespace PadCodeDriver
