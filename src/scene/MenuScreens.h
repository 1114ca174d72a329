#pragma once
// Screen holders that room scripts drive without keeping the screens: the
// menu screen with its music (the weapon sets held in their menu mode
// while it is open) and the shop room's three list screens. Game task only.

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

// The shop room's list, detail and message screens.
namespace ShopScreens {
enum eScreen : int { kList, kDetail, kMessage, kScreens };
constexpr int kNoAnswer = 0, kConfirm = 1, kCancel = 2;
// Opens the three screens (only when none is open) with the list's rows
// and rows per page; all or none: a screen that cannot open closes the
// others.
int Open(const unsigned ids[kScreens], int rows, int pageRows);
void Close();
int IsOpen();
cHudScreen* Screen(int which);
// The list's cursor (0 when closed).
int Cursor();
// The cursor moved by rows, or by pages, wrapping around the list.
void MoveCursor(int rows);
void MovePage(int pages);
// The list's answer: 1 confirm, 2 cancel, 0 none (also when closed); the
// list screen's decide or cancel press, kept until it is taken.
int Decision();
int IsSelected();
int IsCancelled();
// The answer taken: none again.
void ClearDecision();
// The stock flags of the shop's items refreshed.
void RefreshStock();
} // namespace ShopScreens
