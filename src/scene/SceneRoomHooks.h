#pragma once
// The scene side's per-room managers as the room hooks reach them: each
// starts a room and drops it again. The room scripts, the first room-level
// manager (the room area maps and camera paths) and the capture service
// (the environment maps) are real; the others are stand-ins whose calls do
// nothing until their scene steps give the bodies. The room script word is
// real: scripts clear it, a room release sets it back to 1.

// The battle control's room hooks are BattleControl::StartRoom / ReleaseRoom.
#include "scene/BattleControl.h"

struct cRoomContext;

namespace ScenarioManager {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace ScenarioManager

// The scene's two room-level managers.
namespace RoomLevelManagers {
void StartFirst(const cRoomContext& room);
void ReleaseFirst(const cRoomContext& room);
void StartSecond(const cRoomContext& room);
void ReleaseSecond(const cRoomContext& room);
} // namespace RoomLevelManagers

// The progress record's room start and release, its forwarder and its
// final room hook.
namespace ProgressRoomHooks {
void Start(const cRoomContext& room);
void Forward(const cRoomContext& room);
void Release(const cRoomContext& room);
void ForwardRelease(const cRoomContext& room);
void Final(const cRoomContext& room);
} // namespace ProgressRoomHooks

// The area and cube-map capture service.
namespace AreaCaptureService {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace AreaCaptureService

namespace ProgressFlagService {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace ProgressFlagService

// The room intro's room start is RoomIntro::StartRoom.
#include "scene/RoomIntro.h"

// The room area data: exits and markers ("dea"), camera sets ("cms"),
// routes ("rtp"), message areas ("msa") and event triggers ("eva").
namespace RoomAreaHooks {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(int room);
} // namespace RoomAreaHooks

namespace RoomScriptWord {
int Get();
void Set(int value);
} // namespace RoomScriptWord
