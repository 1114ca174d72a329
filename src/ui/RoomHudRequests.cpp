/*
 * Counts the layout requests made here so that each can be paid back to IdDataManager, one by one
 * or all at once in Reset. The overlay and flow words are simply stored and logged.
 */
#include "ui/RoomHudRequests.h"

#include "hw/debug/HwDebug.h"
#include "ui/layout/IdDataManager.h"

namespace {

struct cRoomHudState {
    int layoutRefs = 0;
    int overlay = -1;
    int flowRequest = -1;
};

cRoomHudState gRoomHud;

} // namespace

namespace RoomHudRequests {

int OverlayWord()
{
    return gRoomHud.overlay;
}

int LastFlowRequest()
{
    return gRoomHud.flowRequest;
}

int LayoutReferences()
{
    return gRoomHud.layoutRefs;
}

void Reset()
{
    // The references go back before the state is wiped; wiping first would lose the count and
    // leave them held.
    while (gRoomHud.layoutRefs > 0)
        HudLayoutRelease();
    gRoomHud = cRoomHudState{};
}

} // namespace RoomHudRequests

void HudLayoutRequest()
{
    if (IdDataManager::Request(RoomHudRequests::kLayoutKind, RoomHudRequests::kLayoutNumber) == 0) {
        HwDebugPrint("[RoomHud] layout %d/%d not requested\n", RoomHudRequests::kLayoutKind,
                     RoomHudRequests::kLayoutNumber);
        return;
    }
    // Counted only once the manager has accepted the request, so a refused one needs no release.
    ++gRoomHud.layoutRefs;
}

int HudLayoutIsReady()
{
    // With nothing requested there is nothing to wait for, so a caller polling this does not
    // stall.
    if (gRoomHud.layoutRefs == 0)
        return 1;
    return IdDataManager::IsReady(RoomHudRequests::kLayoutKind, RoomHudRequests::kLayoutNumber) != 0 ? 1 : 0;
}

void HudLayoutRelease()
{
    if (gRoomHud.layoutRefs == 0)
        return;
    --gRoomHud.layoutRefs;
    IdDataManager::Release(RoomHudRequests::kLayoutKind, RoomHudRequests::kLayoutNumber);
}

void HudOverlaySet(int n)
{
    gRoomHud.overlay = n < 0 ? -1 : n;
    HwDebugPrint("[RoomHud] overlay %d\n", gRoomHud.overlay);
}

void HudOverlayClear()
{
    // A clear with no overlay set writes no log line.
    if (gRoomHud.overlay >= 0)
        HudOverlaySet(-1);
}

void UiFlowSignal(int n)
{
    gRoomHud.flowRequest = RoomHudRequests::kSignalBase + n;
    HwDebugPrint("[RoomHud] flow request %d\n", gRoomHud.flowRequest);
}
