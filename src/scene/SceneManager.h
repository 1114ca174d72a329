#pragma once
// The scene manager: one stay in one stage area is a scene. Its state
// machine waits until a scene may start, enters the area behind the loading
// screen, runs the play frame, and tears the scene down on the next request.
// GameTaskMain runs it on the "GameTask" list, one Update a pass; every
// scene begins on a fresh task and a fresh 24 MiB scene heap. Requests only
// set fields and the leave state; the change happens over later frames.
//
// Everything here runs on the game task or on tasks the task lists resume
// one at a time, so nothing takes a lock.

#include "platform/math/D3DXMath.h"

class cGameObj;

namespace SceneManager {

enum eState : int {
    kStateWait = 0,
    kStateEntry = 1,
    kStateBeginPlay = 2,
    kStatePlay = 3,
    kStateLeave = 4,
    kStateRestart = 5,
    kStateEnded = 6,
};

// The entry's step that waits for its fade out (to black or white) to end;
// a few passes of the entry and of the begin-play state follow it before
// play.
constexpr int kEntryFadeOutStep = 6;
// Whether an entry of this fade kind (GetEntryFadeKind) fades out before
// play.
constexpr bool EntryFadesOut(int kind) { return kind < 3 || kind > 5; }

// Bytes of the scene heap made by Init.
constexpr int kSceneHeapSize = 0x1800000;
// Frames a wait lasts before it is named in the log (once).
constexpr int kWaitLogFrames = 600;

// ---- state machine and task ----
// Clears the scene's flag words and fields, makes the scene heap and starts
// the per-scene managers; state 0. 0 when the heap cannot be made.
int Init();
// One frame of the state machine.
void Update();
// The game task's scene loop; restarts itself as a new task when a scene ends.
void GameTaskMain(void* data);
// Application exit: the scene reset and the end-of-scene bookkeeping; the
// state is "ended" after it.
void Stop();

// ---- requests ----
void RequestRoom(int room, int entry, int value);
void RequestChapterStart(int chapter, int value);
// The room a new game (chapter 0's start) goes to in place of the
// chapter's first room, at entry 0; -1 (the default) keeps the chapter's.
void SetNewGameRoom(int room);
void RequestRoomA00(int chapter);
void RequestRoomA10KeepHud(int chapter);
void RequestRoomA10(int chapter);
void RequestChapterEnd();
// The chapter-end flag RequestChapterEnd raises (a word outside the
// progress record, so never saved); the chapter result screen clears it as
// it ends.
int IsChapterEnded();
void ClearChapterEnded();
// Null position or direction: (0, 0, 0, 1); null matrix: identity.
void RequestRoomF00(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
void RequestRoomF00Default();
void RequestRoomB00(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix, int value);
void RequestRoomC00();
// Back to the room and point the last B00 request stored (entry kind 5).
void RequestReturnRoom();
void RequestResumeA();
void RequestResumeB();
void RequestResumeC();
// The continue record, read into the pending load, entered at its room
// (entry kind 5) as a loaded chapter save is.
void EnterContinueRoom();
void RequestBootRoom();
void RequestBootRoomAndRestart();
// The room scripts' names for the requests above.
inline void RequestTitle() { RequestBootRoom(); }
inline void RequestShop() { RequestRoomF00Default(); }
inline void RequestChapterMap(int chapter) { RequestRoomA00(chapter); }
inline void RequestChapterMenu(int chapter) { RequestRoomA10KeepHud(chapter); }
inline void RequestContinue() { RequestResumeB(); }
// The room the next scene starts in (no state change).
void SetEntryRoom(int room, int entry);
void SetChapter(int chapter);

// ---- queries ----
// The area room while a scene is active (GameFlags word 2 bit 0x1000), else -1.
int GetRoomId();
// The room override when set, else the next room (the current sub-room).
int GetCurrentRoom();
int GetChapter();
int GetEntryPoint();
int GetEntry();
int GetEntryKind();
int GetEntryValue();
int GetEntryArgument();
int GetRequestedRoom();
// The rocket room's name of the scene request's entry point.
inline int GetTargetEntry() { return GetEntryArgument(); }
int GetRequestedSubRoom();
int GetRequestFlags();
int GetSavedChapter();
// The room scripts' name: the chapter of the scene request.
inline int GetRequestedChapter() { return GetSavedChapter(); }
int GetLastRoom();
// The sound's name: the room the scene came from.
inline int GetPreviousRoomId() { return GetLastRoom(); }
// Tests: the room the scene came from, the state and step.
void SetLastRoomForTest(int room);
// Tests: the scene's current entry point (-1 none).
void SetEntryForTest(int entry);
void SetStateForTest(int state, int step);
// Tests: every word of the scene as at program start (no room, no request,
// no restart, the chapter end clear).
void ResetForTest();
int GetRestartFlag();
int GetState();
int GetStep();
int GetTransformFlag();
int IsEntering();
int IsPlaying();
int IsLeaving();
int IsEnded();
int IsWaitingToPlay();
int IsChapterMarked();
int IsChapterCleared(int difficulty);
// Fade kind 0-6 of the requested entry.
int GetEntryFadeKind();
// The scene kind the objects read (the entry fade kind).
inline int GetSceneKind() { return GetEntryFadeKind(); }
// The sound's name: the kind of the scene change (5 into the gallery).
inline int GetTransitionKind() { return GetEntryFadeKind(); }
int ShowsLoadingScreen();
int IsQuickEntryRoom();
// The frames Update has run since Init.
int GetFrameCount();

// The three entry fades on the reserved screen fade.
void FadeForLoading();
void FadeOutForEntry();
void FadeInForEntry();
void UpdateGameMenu();

// The player object (set by the player when it is created) and the position
// refreshed from its centre every play frame.
void SetPlayerObject(cGameObj* player);
cGameObj* GetPlayerObject();
const D3DXVECTOR4& GetPlayerPosition();

} // namespace SceneManager
