#pragma once
// The UI side's per-room managers as the room hooks reach them. The element
// manager sweeps its dead elements at a room release; stand-ins otherwise:
// no screens or message players exist yet, so those calls do nothing.

struct cRoomContext;

// The 2D screen service.
namespace ScreenService2D {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace ScreenService2D

// The UI system's room hook.
namespace UiRoomHooks {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace UiRoomHooks

// The UI element manager drops the room's elements.
void UiElementRoomRelease(const cRoomContext& room);
// The message players and the message cache drop the room's texts.
void MessageRoomRelease(const cRoomContext& room);
