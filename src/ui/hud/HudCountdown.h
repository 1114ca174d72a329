#pragma once
// Least forms of the HUD calls room 0x5a0 makes: the countdown timer, the
// event work element (0x10200000) and the loading icon. Each keeps its
// state for the HUD's later elements and the tests, and logs its changes.

#include <cstdint>

// The countdown: the value shown, -1 while reset.
void HudTimerSetValue(std::int32_t frames);
void HudTimerReset();
std::int32_t HudTimerValue();

// The event work: 0 closed, 1 open, 2 playing, 3 ended.
void HudOpenEventWork();
void HudPlayEventWork();
void HudEndEventWork();
void HudCloseEventWork();
int HudEventWorkState();

void HudOpenLoadingIcon(int kind);
void HudCloseLoadingIcon();
int HudIsLoadingIconOpen();
