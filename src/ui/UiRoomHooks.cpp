#include "ui/UiRoomHooks.h"

#include "ui/element/HudWorkManager.h"

namespace ScreenService2D {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace ScreenService2D

namespace UiRoomHooks {
void StartRoom(const cRoomContext&) {}
void ReleaseRoom(const cRoomContext&) {}
} // namespace UiRoomHooks

// The current room's release sweeps the dead elements.
void UiElementRoomRelease(const cRoomContext&)
{
    HudWorkManager::KillDead();
}
void MessageRoomRelease(const cRoomContext&) {}
