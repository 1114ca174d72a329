#pragma once
// The tutorial rooms' on-screen instructions: nine slots, each holding at
// most one element of the tutorial layout files 0x80100000 and 0x80101000,
// the action-button widget and the current mode (TutorialModeTable), and
// the banner (0x80100200) of mode 2, shown 90 frames after it is entered.

#include <cstdint>

class ActionButtonHud;
class cHudWork;

namespace TutorialPromptSlots {

constexpr int kModes = 13;
constexpr std::uint32_t kLayoutA = 0x80100000u, kLayoutB = 0x80101000u;
constexpr int kSlotCount = 9;

struct cModeRow {
    std::int32_t captionKind;
    std::int32_t captionType;
    std::int32_t page;
};
// TutorialModeTable; row 0 outside 0..12.
const cModeRow& TutorialModeTable(int mode);

// Cues of the "room" table (null: none).
void SetCueHook(void (*playRoomCue)(int cue));

void Init();
void Shutdown();
void Reset();
void Release();
void LoadLayouts(const void* data);
int AreLayoutsReady();
void UnloadLayouts();

void SetMode(int mode);
int GetMode();
void SetCaptionPlay(int value);
void ShowMarker(int show);
void ShowMarkerQuiet(int show);
void ShowFlash();
void StartDelayed();
void ShowCount();
void CloseCount();
int IsCountDone();
void ShowPanelA();
void ShowPanelB(int value);
void ShowPanelC();
void HidePanelA();
void HidePanelB();
void HidePanelC();
void Finish(int closeAll);
void ApplyPositionOffset();
void Update();

// The slots' elements (tests): 0 layout, 1 page, 2 flash, 3 delayed,
// 4 marker, 5 count, 6-8 panels A-C.
cHudWork* SlotElement(int slot);
int SlotLoaded(int slot);
ActionButtonHud& Widget();
int GetPage();

} // namespace TutorialPromptSlots

namespace TutorialBanner {
constexpr std::uint32_t kHudId = 0x80100200u;
void Open(int value);
void Close();
cHudWork* Get();
} // namespace TutorialBanner
