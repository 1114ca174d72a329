#pragma once
// The UI's words and plain entry points for game code: the UI-running word
// (1 from the end of UiStartup to the start of UiShutdown), the IdApp skip
// word the scene sets for one frame, the facade's global slot element, the
// request bits of element 0x51, the display mode, and the full-screen-menu
// word. Every entry point but the word reads does nothing while the UI is
// not running.

#include <cstdint>

class cHudWork;

namespace UiWords {
int IsRunning();
void SetRunning(int on);
// IdApp skips the layout object update while it is set and clears it.
void SetIdAppSkip();
int TakeIdAppSkip();
} // namespace UiWords

// Element 0x51 (which 0) or 0x52 (which 1) at priority 10 into the empty
// global slot, its group parameter 2; nothing for another which or a
// taken slot.
void HudOpenGlobalWork(int which);
void HudCloseGlobalWork();
int HudIsGlobalWorkOpen();
cHudWork* HudGetGlobalWork();

// The request element's bits: bit 1 and bit 2 (scene loading) are the
// scene's.
constexpr std::uint32_t kUiRequestSceneLoading = 0x4;
void UiShowRequest(std::uint32_t bits);
void UiClearRequest(std::uint32_t bits);
void UiShowRequestBit1();
void UiClearRequestBit1();
std::uint32_t UiGetRequestBits();

// The request element (0x51, priority 255): made while any request bit is
// set and the chapter display is stopped, closed when no bit is set or the
// chapter display runs. Update runs in IdPreApp; Clear forgets it.
namespace UiRequestElement {
void Update(int chapterDisplayStopped = 1);
void Clear();
cHudWork* Get();
} // namespace UiRequestElement

// The display mode that decides the hidden HUD layers.
void UiSetDisplayMode(int mode);
void UiSetDisplayMode3();

void UiSetFullScreenMenu();
void UiClearFullScreenMenu();
int UiIsFullScreenMenu();
