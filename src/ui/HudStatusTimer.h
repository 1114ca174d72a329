#pragma once
// The HUD's status display: the vitality, gauge and currency panel stays up
// while its timer (state/HudStatusWord.h) runs; the HUD counts it down.

#include "state/HudStatusWord.h"

// The HUD frame's step: one frame off a running timer (a store of the full
// time made meanwhile is kept whole), then the revive notices asked since.
void HudStatusTimerStep();
// 1 while the timer runs: the HUD's status display is busy.
int HudStatusShown();

// The revive notice (the revive item was used): asked from any worker, shown
// by the HUD frame's step (HudSystem::ShowReviveNotice), once per request.
// The count is of every request made.
void HudReviveNotice();
int HudReviveNoticeCount();
