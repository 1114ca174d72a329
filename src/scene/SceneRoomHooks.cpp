/*
 * Passes a room's start and release on to the stores that keep per-room data. A start hands over
 * the whole room context, its number, or a member found in its pack, while a release goes by the
 * room number alone. That number ties the two halves together, so both must see the same one. One
 * script word, not kept per room, sits beside them.
 */
#include "scene/SceneRoomHooks.h"

#include "obj/RoomContext.h"
#include "obj/RoomPathTable.h"
#include "state/CameraSetStore.h"
#include "scene/EnvMapSet.h"
#include "scene/EventTriggers.h"
#include "scene/MessageAreaManager.h"
#include "scene/RoomAreaData.h"
#include "camera/RoomCameraPathTable.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomZoneSet.h"
#include "scene/ScenarioManager.h"
#include "scene/RouteStore.h"
#include "scene/StageRoomState.h"

#include <atomic>

namespace ScenarioManager {
void StartRoom(const cRoomContext& room)
{
    // The int argument picks the overload that takes a room number, so this is not a call to
    // itself.
    StartRoom(room.roomId);
}
void ReleaseRoom(const cRoomContext& room)
{
    ReleaseRoom(room.roomId);
}
} // namespace ScenarioManager

namespace RoomLevelManagers {
void StartFirst(const cRoomContext& room)
{
    StageRoomState::LoadAreaMap(room);
    RoomCameraPathTable::LoadRoom(room);
}
void ReleaseFirst(const cRoomContext& room)
{
    StageRoomState::ReleaseAreaMap(room.roomId);
    RoomCameraPathTable::ReleaseRoom(room.roomId);
}
void StartSecond(const cRoomContext&) {}
void ReleaseSecond(const cRoomContext&) {}
} // namespace RoomLevelManagers

namespace ProgressRoomHooks {
void Start(const cRoomContext&) {}
void Forward(const cRoomContext&) {}
void Release(const cRoomContext&) {}
void ForwardRelease(const cRoomContext&) {}
// The saved room-object parameters replay once the room's things exist.
void Final(const cRoomContext& room) { RoomObjectParams::ApplyRoomObjectParams(room.roomId); }
} // namespace ProgressRoomHooks

namespace AreaCaptureService {
void StartRoom(const cRoomContext& room)
{
    EnvMapSet::RegisterRoom(room);
}
void ReleaseRoom(const cRoomContext& room)
{
    EnvMapSet::QueueRelease(room.roomId);
}
} // namespace AreaCaptureService

namespace ProgressFlagService {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace ProgressFlagService

namespace RoomAreaHooks {
namespace {
// The room pack's first member of the extension: data and size.
void* Member(const cRoomContext& room, const char* extension, std::size_t* size)
{
    // Index 0 is a valid member, so only a negative result means absent. The size is then set to 0
    // as well, which lets one size variable serve several lookups in a row.
    const int member = room.pack.IndexByExt(extension, 0);
    *size = member >= 0 ? room.pack.GetSize(member) : 0;
    return member >= 0 ? room.pack.GetData(member) : nullptr;
}
} // namespace
void StartRoom(const cRoomContext& room)
{
    // Each store is attached only when the pack has its member: a room with just an "rtp" gets
    // routes, and the other lookups return null and are skipped.
    std::size_t size = 0;
    if (void* dea = Member(room, "dea", &size))
        RoomAreaData::Attach(room.roomId, dea, size);
    if (void* cms = Member(room, "cms", &size))
        CameraSetStore::Attach(room.roomId, cms, size);
    if (void* rtp = Member(room, "rtp", &size))
        RouteStore::Attach(room.roomId, rtp, size);
    MessageAreaManager::RegisterRoom(room);
    if (void* eva = Member(room, "eva", &size))
        EventTriggers::AddRoom(room.roomId, eva, size);
    if (void* rsp = Member(room, cRestartPointSet::kExtension, &size))
        RestartPoints::Attach(room.roomId, rsp, size);
    if (void* foz = Member(room, cFallOutZoneSet::kExtension, &size))
        RoomZoneSet::Attach(room.roomId, foz, size);
    // This member is found by its full name, not its extension, and the lookup writes a 32-bit
    // size, so the shared size_t cannot be passed here.
    std::uint32_t pathSize = 0;
    if (void* paths = room.pack.FindByName(RoomPathTable::kMember, &pathSize))
        RoomPaths::Attach(room.roomId, paths, pathSize);
}
void ReleaseRoom(int room)
{
    // No record is kept of which members were present, so every detach runs, even for a store this
    // room never filled.
    RoomAreaData::Detach(room);
    CameraSetStore::Detach(room);
    RouteStore::Detach(room);
    MessageAreaManager::ReleaseRoom(room);
    EventTriggers::RemoveRoom(room);
    RestartPoints::Detach(room);
    RoomZoneSet::Detach(room);
    RoomPaths::Detach(room);
}
} // namespace RoomAreaHooks

namespace RoomScriptWord {
namespace {
// Starts at 1, the same value a room release puts back. Each load or store is atomic alone; a Get
// followed by a Set is not one step.
std::atomic<int> gWord{1};
} // namespace
int Get()
{
    return gWord.load();
}
void Set(int value)
{
    gWord.store(value);
}
} // namespace RoomScriptWord
