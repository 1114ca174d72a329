#pragma once
// The continue flow's three screens of the game over: the continue screen,
// the item screen (continue by spending a revival item) and the quit
// screen. Stand-in: no screen is drawn; each answers what it was told to
// (by default the continue screen is decided at once on "continue", the
// item screen finished on "back", the quit screen finished at once).

namespace ContinueScreens {

enum eScreen : int { kContinue, kItem, kQuit, kScreenCount };

// HUD screen ids and layers.
constexpr unsigned kContinueScreenId = 0x50400000u;
constexpr int kContinueLayer = 230;
constexpr unsigned kItemScreenId = 97;
constexpr unsigned kQuitScreenId = 9;
constexpr int kItemLayer = 255;
constexpr int kQuitLayer = 255;

// 1 when it opened (0: already open).
int Open(eScreen screen, int argument = 0);
void Close(eScreen screen);
int IsOpen(eScreen screen);
// Decided / finished value and choice of an open screen (0 when closed).
int Decided(eScreen screen);
int Choice(eScreen screen);
// The finish value: the quit screen's is below 0 once it is done.
int Finished(eScreen screen);

// What a screen answers from its next Open on (tests).
struct cAnswer {
    int decided = 1;
    int choice = 0;
    int finished = 1;
};
void SetAnswer(eScreen screen, const cAnswer& answer);
// Every screen closed and the default answers back.
void Reset();
// How often the screen was opened since Reset.
int OpenCount(eScreen screen);

} // namespace ContinueScreens
