#pragma once
// A screen holder that room scripts drive without keeping the screen: the
// menu screen with its music (the weapon sets held in their menu mode
// while it is open). Game task only.

class cHudScreen;

// The weapon sets' menu mode: on while a menu screen holds the sets.
namespace WeaponSetMenuMode {
void Enter();
int IsOn();
void Reset();
} // namespace WeaponSetMenuMode

namespace MusicScreen {
constexpr unsigned kScreen = 0x70000000u;
constexpr int kMusicGroup = 0;
constexpr int kMusicTrack = 16;
constexpr float kFadeFrames = 90.0f;
// The screen opened (once), the menu mode on, track 16 started.
void Open();
// The screen closed and track 16 faded out; nothing when none is open.
void Close();
int IsOpen();
} // namespace MusicScreen
