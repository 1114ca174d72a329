#pragma once
// The switches that hide the HUD while a loading screen is up: the HUD
// facade's disabled flag and manager reset, and the HUD's remaining
// stand-in switches.

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"

// A refresh of the HUD asked for (counted).
void HudRequestRefresh();
int HudRefreshRequestCount();
// The HUD gauges shown for the frames (40 after a fall), unless the HUD
// is off. Stand-in: the last request's frames are kept (0 before any).
void HudShowGauge(int frames);
int HudGaugeShowFrames();
// The HUD's hint condition (the in-station hint of room 0x110 waits on
// it). Stand-in: whatever was last set (0 at start).
void HudSetHintCondition(int on);
int HudHintCondition();
