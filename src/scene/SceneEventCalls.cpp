/*
 * Forwards each scene request to the event system through one shared record of function pointers.
 * Small helpers, one per call shape, test the pointer and supply the answer for an empty entry, so
 * the scene runs with any part of the record unset.
 */
#include "scene/SceneEventCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSceneEventCalls gSceneEventCalls;

void EventTell(void (*call)())
{
    if (call != nullptr)
        call();
}

int EventAsk(int (*call)(), int otherwise)
{
    return call != nullptr ? call() : otherwise;
}

int EventStart(int (*call)(int, int, int), int kind, int number, int noStep)
{
    return call != nullptr ? call(kind, number, noStep) : 0;
}

} // namespace

// The reference is writable, and the pointers are read at each request, so an entry set later
// takes effect from the next call.
cSceneEventCalls& SceneEventCalls()
{
    return gSceneEventCalls;
}

namespace SceneEvent {

void Startup() { EventTell(gSceneEventCalls.startup); }
void Update() { EventTell(gSceneEventCalls.update); }
void LateUpdate() { EventTell(gSceneEventCalls.lateUpdate); }
void Stop() { EventTell(gSceneEventCalls.stop); }
void PlayerShutdown() { EventTell(gSceneEventCalls.playerShutdown); }
void EnablePreload() { EventTell(gSceneEventCalls.enablePreload); }
// An empty entry answers 1 here, unlike the other queries, so that waiting for the preload can
// end.
int IsRoomPreloadReady() { return EventAsk(gSceneEventCalls.roomPreloadReady, 1); }
int Play(int kind, int number, int noStep) { return EventStart(gSceneEventCalls.play, kind, number, noStep); }
int PlayParallel(int kind, int number, int noStep) { return EventStart(gSceneEventCalls.playParallel, kind, number, noStep); }

int IsPlaying(int kind, int number)
{
    return gSceneEventCalls.isPlaying != nullptr ? gSceneEventCalls.isPlaying(kind, number) : 0;
}

int IsCurrentPlaying() { return EventAsk(gSceneEventCalls.currentIsPlaying, 0); }
int CurrentNumber() { return EventAsk(gSceneEventCalls.currentNumber, 0); }
int PlayerCounter() { return EventAsk(gSceneEventCalls.playerCounter, 0); }

} // namespace SceneEvent
