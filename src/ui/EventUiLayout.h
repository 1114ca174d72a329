#pragma once
// The UI layout a numbered event shows beside its cut-scene. Stand-in:
// until the layouts' request lists exist no event has one, so a request
// does nothing and the layout reads as loaded at once.

void EventUiLayoutRequest(int number);
// 1 when loaded, and for an event without a layout.
int EventUiLayoutIsLoaded(int number);
void EventUiLayoutRelease(int number);
