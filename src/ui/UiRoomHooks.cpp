#include "ui/UiRoomHooks.h"

namespace ScreenService2D {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace ScreenService2D

namespace UiRoomHooks {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace UiRoomHooks

void UiElementRoomRelease(const cRoomContext&) {}
void MessageRoomRelease(const cRoomContext&) {}
