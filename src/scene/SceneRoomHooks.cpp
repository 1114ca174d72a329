#include "scene/SceneRoomHooks.h"

#include "obj/RoomContext.h"
#include "scene/EnvMapSet.h"
#include "scene/RoomCameraPathTable.h"
#include "scene/RoomObjectParams.h"
#include "scene/ScenarioManager.h"
#include "scene/StageRoomState.h"

#include <atomic>

namespace ScenarioManager {
void StartRoom(const cRoomContext& room)
{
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

namespace RoomIntro {
void StartRoom(const cRoomContext&) {}
} // namespace RoomIntro

namespace RoomScriptWord {
namespace {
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
