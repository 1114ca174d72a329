#pragma once
// The UI's scene hooks and the entry points around them: the scene reset
// and releases, the area room's layout table and layout list, the HUD's
// gauge layout variant, the layout pre-draw step and the event layouts.
// Every one does nothing (0; 1 for the ready tests) while the UI is not
// running.

// Scene start: the layout debug page and the tutorial displays reset, the
// mode words cleared.
void UiSceneReset();
// Scene end: the holders closed, the HUD managers reset, the flow's
// holders ended, released groups retired, the area layout table cleared
// and the cache's released entries cleaned up. The second also ends the
// epilogue presentation first.
void UiSceneRelease();
void UiSceneReleaseAll();
// Scene loading: its first frame skips the next layout object update and
// raises the scene-loading request bit (2); its end clears the bit.
void UiSceneLoadingBegin();
void UiSceneLoadingEnd();
// The current area room's layout load table (unchanged for a room without
// one).
void UiSelectSceneName();
// The current area room's layout list requested: 1 when the area has one.
int UiRequestAreaLayouts();
// 1 when every layout of that list is in (or there is none).
int UiAreaLayoutsReady();
// The HUD's layout group 0x300 held in place of 0x100 (nothing when it is
// already the one held).
void GaugeLayoutSelect300();
// The layout pre-draw step, unless GameFlags word 15 has bit 0x4000000.
void UiLayoutPreUpdate();
// The layout a numbered event shows: request, ready (1 also for an event
// without one), release.
void UiEventLayoutRequest(int key);
int UiEventLayoutIsReady(int key);
void UiEventLayoutRelease(int key);
// The hooks above handed to the scene (UiStartup), and taken back.
void UiInstallSceneHooks();
void UiRemoveSceneHooks();
