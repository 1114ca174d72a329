#pragma once
// The room script library's free functions: the player's placement, script
// control, events, battles and the screen fade. Most forward with one
// decision added; the waits suspend the calling scenario task one frame at
// a time (ScenarioManager::Wait), so they run only in scenario tasks. The
// placement functions are cRoom's (cRoom.h); the battle finish camera is in
// BattleFinishCamera.h.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cObj;

// ---- placements of every room
// Force spawn on every entry the registry's range test accepts for the point.
void ForcePlacementsAt(const D3DXVECTOR4& point);
void ClearPlacementForce();
// A spawn request around the point under (1, key).
void RequestPlacementsAround(const D3DXVECTOR4& point, int key);
void RequestPlacementsAroundXYZ(float x, float y, float z, int key);
void CancelPlacementRequests(int key);
// The room scripts' names for a request under (1, value) and its cancel.
inline void PlaceObjectRequest(const D3DXVECTOR4& point, int value) { RequestPlacementsAround(point, value); }
inline void CancelRoomPlacementRequests(int key) { CancelPlacementRequests(key); }
// The registry's reference point under the keys (a, b): a spawn request
// there, cancelled with ObjSetCancelRequests(a, b or -1).
void PlacementRegistrySetPoint(const D3DXVECTOR4& point, int a, int b);
// Always 1: requests need no wait.
int PlacementRequestsDone(int key);

// ---- the player
void PlacePlayerAt(float x, float y, float z, float yaw, int action);
// The player on the current room's marker (its matrix taken, the inverse
// rebuilt) in idle; 0 without a player or without that marker.
int WarpPlayerToRoomMarker(int marker, int action);
// Start point n: marker n of the current area room, taken in idle; 0
// (nothing) without the player or the point.
inline int WarpPlayerToStartPoint(int n)
{
    return WarpPlayerToRoomMarker(n, 0);
}
// The player on the position-jump spot in idle; 0 when it did not move.
int WarpPlayerToJump(int entry);
// The same with the camera reset (1) or left (0).
int WarpPlayerToJump(int entry, int resetCamera);
// The gate placements' object (cRoom::PlacePlayerAtGate) reports open
// through this query, which its class installs (null: none is open).
namespace RoomGate {
constexpr std::uint32_t kObjectId = 0x50025;
using OpenQuery = int (*)(cObj* gate);
void SetOpenQuery(OpenQuery query);
// 1 when the gate of the entry exists and reports open.
int IsOpen(cObj* gate);
} // namespace RoomGate
// The player held by the script and put into idle; waits up to the frames,
// less once it has settled.
void WaitPlayerSettled(int frames);
inline void StopPlayerAndWait(int frames) { WaitPlayerSettled(frames); }
// 1 when the player's vitality is above 0 and no blocking screen is open.
int IsPlayerControllable();

// The room's trigger volumes of that number follow the object (and bone);
// nothing without an object.
class cGameObj;
void AttachRoomTriggerToObject(int trigger, cGameObj* object, int bone, int room);

// ---- control
void ScriptBeginControl(std::uint32_t flags);
// Unless flags has 0x10000000: waits while the player is dead or a
// blocking screen is open; then ScriptBeginControl.
void ScriptBeginControlWhenReady(std::uint32_t flags);
void ScriptEndControl(int flags);

// ---- events
int PlayEventAndWait(int kind, int number);
int StartEvent(int kind, int number);
// Starts the event in the event player's second module; does not wait.
int PlayParallelEvent(int kind, int number);
// Started at once, no wait (the value is the event's own).
inline int StartEventNoWait(int kind, int number, int) { return StartEvent(kind, number); }
// While the event system's IsEventPlaying holds.
void WaitEventEnd(int kind, int number);
namespace ScenarioManager {
// The wait for an event started by PlayParallelEvent.
inline void WaitParallelEvent(int kind, int number)
{
    WaitEventEnd(kind, number);
}
} // namespace ScenarioManager

// ---- battles
void StartBattle(int set, int barrier, int barrierFlags);
int WaitBattleEnd();
cGameObj* WaitEnemyInSet(int set, int n);

// ---- the screen
// A screen fade over the frames, not waited for.
void StartScreenFade(std::uint32_t from, std::uint32_t to, int frames, std::uint32_t flags);
void FadeScreenAndWait(std::uint32_t from, std::uint32_t to, int frames);
void FadeScreenAndWaitEx(std::uint32_t from, std::uint32_t to, int frames, std::uint32_t flags);
inline void ScreenFadeAndWait(std::uint32_t from, std::uint32_t to, int frames, std::uint32_t flags)
{
    FadeScreenAndWaitEx(from, to, frames, flags);
}
inline void ScreenFadeAndWaitPlain(std::uint32_t from, std::uint32_t to, int frames)
{
    FadeScreenAndWait(from, to, frames);
}
inline void FadeAndWait(std::uint32_t from, std::uint32_t to, int frames, std::uint32_t flags)
{
    FadeScreenAndWaitEx(from, to, frames, flags);
}
// The screen effect of the core bank on (251) or off (250) under its own
// key, replacing the one before; each waits 20 frames.
void ScreenEffectOnAndWait();
void ScreenEffectOffAndWait();
int IsScreenEffectOn();
// 1: the intro started, then held; 0: only its active flag set, then held.
void SetRoomIntro(int on);
// 1: the intro stopped (its closing starts), then released; 0: released,
// then its active flag cleared.
void EndRoomIntro(int on);
// Kept for the debug message display, which draws nothing.
void ShowScriptMessage(const char* text, int frames, int kind);
namespace ScenarioManager {
// The debug caption of the room scripts.
inline void SetDebugCaption(const char* text, int frames) { ShowScriptMessage(text, frames, 0); }
} // namespace ScenarioManager
const char* ScriptMessageText();
