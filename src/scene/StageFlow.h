#pragma once
// The stage flow: the room load slots of the area and their streaming.
// Stand-in until room streaming exists: no room file is loaded, and each
// state the scene manager waits for is reached the moment it is asked for.

namespace StageFlow {

enum eState : int {
    kStateIdle = 0,
    kStateLoading = 1,
    kStateFirstRoomsReady = 9,
    kStatePlay = 12,
    kStateReleaseAll = 13,
    kStateReleaseHeld = 14,
    kStateFinishRelease = 15,
    kStateEmpty = 16,
};

void Init();
void End();
// The game task's frame step, before its task list.
void UpdateFrame();
// Takes the area's rooms from the progress record and starts loading them.
void CaptureRoomsAndLoad();
// Play begins: the flow follows the player from now on.
void RequestChange();
// Enters one of the release states (13 or 15).
void SetState(int state);
int GetState();
// Drops every room slot (the scene reset).
void ReleaseAll();
// The area room a room belongs to, or -1 when it belongs to none.
int GetAreaRoom(int room);

} // namespace StageFlow
