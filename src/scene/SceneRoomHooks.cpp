#include "scene/SceneRoomHooks.h"

#include <atomic>

namespace ScenarioManager {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace ScenarioManager

namespace SceneFlagStore {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(int) {}
} // namespace SceneFlagStore

namespace RoomLevelManagers {
void StartFirst(const cRoomContext&) {}
void ReleaseFirst(const cRoomContext&) {}
void StartSecond(const cRoomContext&) {}
void ReleaseSecond(const cRoomContext&) {}
} // namespace RoomLevelManagers

namespace ProgressRoomHooks {
void Start(const cRoomContext&) {}
void Forward(const cRoomContext&) {}
void Release(const cRoomContext&) {}
void ForwardRelease(const cRoomContext&) {}
void Final(const cRoomContext&) {}
} // namespace ProgressRoomHooks

namespace AreaCaptureService {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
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
