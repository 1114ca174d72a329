#pragma once
// Cut-scene event system. Stand-in: no event ever plays, so the frame end's
// sound sync never runs, frame skipping stays off and no event object is
// ever found.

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
