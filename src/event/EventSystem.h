#pragma once
// Cut-scene event system. Stand-in: no event ever plays, so the frame end's
// sound sync never runs and frame skipping stays off.

#include "hw/app/FramePacer.h"

void EventSystemStart();
void EventSystemStep();
void EventSystemEnd();
bool IsCurrentEventPlaying();
int GetCurrentEventNumber();
// The sound sync record the frame end reads and writes.
Hw::cEventSoundSync& EventSoundSync();
