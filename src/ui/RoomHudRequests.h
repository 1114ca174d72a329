#pragma once
// What room scripts ask of the HUD in least form: the battle HUD's layout
// file (kind 3, number 48) requested, waited for and released through
// IdDataManager, one reference a request; the HUD overlay word; and the
// signals rooms send to the UI flow (request 5 + n). The overlay and the
// signals are kept and logged until their screens exist.

namespace RoomHudRequests {

constexpr int kLayoutKind = 3, kLayoutNumber = 48;
constexpr int kSignalBase = 5;

// The overlay shown (-1 none) and the last flow request (-1 none).
int OverlayWord();
int LastFlowRequest();
// How many references the requests hold.
int LayoutReferences();
// Scene reset: the references dropped, no overlay, no request.
void Reset();

} // namespace RoomHudRequests

// One more reference to the layout file (reading starts when not cached).
void HudLayoutRequest();
// 1 when the layout file is loaded or not requested, else 0.
int HudLayoutIsReady();
// One reference let go (nothing when none is held).
void HudLayoutRelease();
// The overlay word n shown (-1 closes it); the clear closes a set one.
void HudOverlaySet(int n);
void HudOverlayClear();
void UiFlowSignal(int n);
