/*
 * Carries a room's life cycle to the layout, preload and message caches: create starts the
 * requests, ready is polled until they are in, then start and release follow. Most steps are
 * skipped while the UI is not running.
 */
#include "ui/UiRoomHooks.h"

#include "obj/RoomContext.h"
#include "ui/MessPlayerHud.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdPreload.h"
#include "ui/mess/MessDataManager.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/UiEntryPoints.h"

void UiRoomCreate(const cRoomContext& room)
{
    if (UiWords::IsRunning() == 0)
        return;
    IdDataManager::OnRoomCreate(room);
    IdPreload::ApplyRoom(room.roomId);
    MessDataManager::RequestRoom(room.roomId);
}

int UiRoomReady(const cRoomContext& room)
{
    // With no UI nothing was requested, so the room counts as ready and its loader is not kept
    // waiting.
    if (UiWords::IsRunning() == 0)
        return 1;
    return IdPreload::IsRoomReady(room.roomId) != 0 && IdDataManager::IsRoomReady(room) != 0 &&
                   MessDataManager::IsRoomReady(room.roomId) != 0
               ? 1
               : 0;
}

void UiRoomStart(const cRoomContext& room)
{
    if (UiWords::IsRunning() != 0)
        IdDataManager::OnRoomStart(room);
}

// The facade's room-release step: ended screens deleted, dead elements
// swept; the layouts the room's preload list holds released.
void UiRoomRelease(const cRoomContext& room)
{
    // These two sweeps run even when the UI is not running; only the preload release depends on
    // it.
    HudScreenManager::DeleteEnded();
    HudWorkManager::KillDead();
    if (UiWords::IsRunning() != 0)
        IdPreload::ReleaseRoom(room.roomId);
}

void MessageRoomRelease(const cRoomContext& room)
{
    // The room's players go before its texts are released, so that none is left using them.
    MessPlayerManager::KillRoom(room.roomId);
    MessDataManager::ReleaseRoom(room.roomId);
}
