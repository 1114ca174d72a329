#pragma once
// Cut-scene event system. Stand-in: no event ever plays, so the frame end's
// sound sync never runs, frame skipping stays off and no event object is
// ever found; the event manager is ready at once and an event start plays
// nothing.

#include "hw/app/FramePacer.h"

class cObj;

void EventSystemStart();
void EventSystemStep();
void EventSystemEnd();
bool IsCurrentEventPlaying();
int GetCurrentEventNumber();
// The object of the playing event with that id and index, or null when no
// event plays or it has no such object.
cObj* FindCurrentEventObject(int id, int index);
// The sound sync record the frame end reads and writes.
Hw::cEventSoundSync& EventSoundSync();

// What the scenes ask of the event manager and the event player.
namespace EventManager {
// Entry: the start flag once the first rooms are in; ready once it has
// started; stopped when the scene leaves.
void SetStartFlag();
int IsReady();
void Stop();
// The manager's step inside the scene frame.
void SceneStep();
} // namespace EventManager

// An event (soft: a soft event) of a kind and number; the player's result.
int EventPlayerStart(int kind, int number, int soft);
int IsSoftEventPlaying(int kind, int number);
int GetEventPlayerCounter();
