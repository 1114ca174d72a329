#pragma once
// What the scene asks of the event system above it: its start (with the
// cut-scene callbacks), frame steps and stop, the room's event preload, and
// the events the room scripts play and wait for. The event system hands its
// calls in from a static initialiser beside it; a call not handed in does
// nothing and answers as an event system at rest: no event plays, the
// preload is ready, nothing is started.

struct cSceneEventCalls {
    void (*startup)() = nullptr;
    void (*update)() = nullptr;
    void (*lateUpdate)() = nullptr;
    void (*stop)() = nullptr;
    void (*playerShutdown)() = nullptr;
    void (*enablePreload)() = nullptr;
    int (*roomPreloadReady)() = nullptr;
    int (*play)(int kind, int number, int noStep) = nullptr;
    int (*playParallel)(int kind, int number, int noStep) = nullptr;
    int (*isPlaying)(int kind, int number) = nullptr;
    int (*currentIsPlaying)() = nullptr;
    int (*currentNumber)() = nullptr;
    int (*playerCounter)() = nullptr;
};

// The one record of the calls.
cSceneEventCalls& SceneEventCalls();

namespace SceneEvent {

// The event system's start, with the cut-scene callbacks installed.
void Startup();
void Update();
void LateUpdate();
void Stop();
// The event player's own end (after Stop).
void PlayerShutdown();
void EnablePreload();
// 1 when the room's events are in (1 without an event system).
int IsRoomPreloadReady();
int Play(int kind, int number, int noStep);
// On the event player's second (parallel) module.
int PlayParallel(int kind, int number, int noStep);
int IsPlaying(int kind, int number);
int IsCurrentPlaying();
int CurrentNumber();
int PlayerCounter();

} // namespace SceneEvent
