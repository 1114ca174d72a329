#pragma once
// The UI facade's element side: the slots it holds one element in each of
// (message window, button guides, banners and notices), the pause bit, the
// hold flag and the screen-state words, the combo layout and the per-frame
// cursor step. Screens (HudScreenManager) and the holders of other
// subsystems join in through hooks that the UI (src/ui) installs.

#include "ui/element/ComboLayout.h"

#include <cstdint>
#include <vector>

class cHudWork;
class cHudMessageWindow;

// Bit of GameFlags word 2 set while a notice, the message window or a
// sub-screen pauses the game.
constexpr std::uint32_t HudPauseBit = 0x4000000u;
// GameFlags word 14 bit 1: pad glyphs forced.
constexpr std::uint32_t HudForcePadGlyphs = 0x2u;

namespace HudSystem {

constexpr std::uint32_t kMessageWindowId = 0x302;
constexpr std::uint32_t kButtonGuideId = 0x312;
constexpr std::uint32_t kChapterEndBannerId = 0x100, kChapterEndFollowId = 0x102;
constexpr std::uint32_t kEventNoticeId = 0x912;
constexpr int kEventNoticePriority = 254;
constexpr float kEventNoticeFrames = 60.0f;
constexpr std::uint32_t kRoomNoticeId = 0x914;
constexpr std::uint32_t kStageResultId = 0x50100100;
constexpr int kNoWindow = 3;
constexpr int kSubGuideLayer = 44;
constexpr int kBannerPriority = 254;

// Hooks of the parts above the element library (none: nothing).
struct cFacadeHooks {
    // The screen manager's start-up and end, and the screens the facade
    // holds ended (CloseAll).
    void (*screensStart)() = nullptr;
    void (*screensShutdown)() = nullptr;
    void (*closeScreens)(int keepBanner) = nullptr;
    // The holders of other subsystems: start (forget) and end (close).
    void (*holdersStart)() = nullptr;
    void (*holdersEnd)(int keepBanner, int withArea) = nullptr;
    void (*closeObjectElements)() = nullptr;
    // MenuFlow: its element closed and enabled again; whether its element
    // still runs.
    void (*menuFlowClose)() = nullptr;
    int (*menuFlowRunning)() = nullptr;
    // Cue of the "core" table on an element.
    // Damage to the player character (the room notice).
    void (*damagePlayer)(int amount) = nullptr;
};
void SetFacadeHooks(const cFacadeHooks& hooks);
const cFacadeHooks& GetFacadeHooks();

// ---- life and frame
void Start();
// The element half of the frame: the element update, the cursor pool,
// the sweep.
void UpdateElements();
void CloseAll(int keepBanner = 0);
void Shutdown();
void ClearScratch();
int IsActive();
// Slots naming the element forgotten (the sweep is about to free it).
void ForgetSwept(const cHudWork* work);
// The lock's initialised word, read by save code as "interface up".
int IsInterfaceUp();

// ---- message window
cHudMessageWindow* OpenMessageWindow(std::uint32_t messageId, int priority, int cancelSelectsSecond, int frameChoice,
                                     int layer, int withChoice);
cHudMessageWindow* OpenNoticeWindow(std::uint32_t messageId, int priority, int layer);
int CloseMessageWindow();
int CloseMessageWindow2();
int GetMessageWindowState();
int GetMessageWindowState2();
int IsMessageWindowOpen();
// 1 while the facade holds a message window (an element or a scripted one).
inline int HasMessageWindow() { return IsMessageWindowOpen(); }
// The held window asks a yes / no question (its two choice words on).
void SetMessageWindowChoice();
// The message lock word: 1 keeps the room gates from asking their questions.
int GetMessageLock();
void SetMessageLock(int lock);
void SetMessageWindowPause();
int IsMessageWindowPausing();
int IsMessageWindowPausing2();
void SetMessageWindowKeep();
cHudMessageWindow* GetMessageWindow();

// ---- button guides
cHudWork* ShowButtonGuide(int type, int priority, float yOffset);
cHudWork* ShowSubButtonGuide(int type, int priority);
void CloseButtonGuide(int all);
void SetButtonGuideAlpha(float alpha);
void SetButtonGuidePriority(int priority);
cHudWork* GetButtonGuide();
void SetButtonGuide(cHudWork* guide);
cHudWork* GetSubButtonGuide();
void SetSubButtonGuide(cHudWork* guide);
void LayoutButtonGuide(cHudWork* guide, int type, int priority, float yOffset);
// The type a guide was last laid out for (-1 none).
int GetButtonGuideType(const cHudWork* guide);

// ---- flags
int GetHoldFlag();
void SetHoldFlag();
void ClearHoldFlag();
int GetAltPickupFlag();
void SetAltPickupFlag();
void ClearAltPickupFlag();
// Bit 0 the alt pickup flag, bit 1 the notice-shown flag.
int GetScreenStateFlags();
void SetNoticeHoldFlags(int hold, int altPickup, int noticeShown);
int IsNoticeShown();
void SetNoticeShown();
void ClearNoticeShown();
int IsResultScreenRunning();
void SetResultScreenRunning();
void ResetResultScreen();
void PauseGame();
int ResumeGame();
// The pause menus' hold: the menu-pause bit set; cleared only while neither
// the busy word nor the hold flag is set and the menu flow holds no
// unfinished pause menu (1 when cleared).
void MarkPauseMenuOpen();
int ClearPauseMenuOpen();

// ---- banners and notices
cHudWork* OpenChapterEndBanner();
cHudWork* FollowChapterEndBanner();
void CloseChapterEndBanner();
cHudWork* GetChapterEndBanner();
void ShowRoomBanners();
void ShowReviveNotice();
void ShowEventNotice();
cHudWork* OpenRoomNotice(int withSound);
void CloseRoomNotice(int withDamage);
int IsRoomNoticeFinished();
void SetRoomNotice(cHudWork* notice);
cHudWork* GetRoomNotice();
cHudWork* OpenStageResult(int value);
void CloseStageResult();
// The acquisition notice (0x902, priority 243) and the item notice (0x906),
// created once; the guide and item panels of the item code open them.
cHudWork* OpenAcquireNotice(int kind);
void CloseAcquireNotice();
cHudWork* OpenItemNotice(int n);
// The hotkey sub-screen run of the UI flow: mode 0-3 opens type 5-8.
void SetFlowMode(int mode);
void OpenGuidePanel(int messageKey, bool secondFiles);
void OpenItemPanel(int item);
// The mouse cursor (element 0x80), created once and given the layer.
cHudWork* OpenMouseCursor(int priority, int layer);
// HudWorkManager::Find.
cHudWork* FindWork(std::uint32_t hudId, int instanceKey = -1);

// ---- combo layout
int LoadComboLayout();
const ComboLayout& GetComboLayout();
// The held layout's entry of the weapon pair: 1 with its data and count.
inline int ComboLayoutLookup(int hand, int foot, int handVariant, int footVariant, const std::uint8_t** data,
                             int* count)
{
    return GetComboLayout().Lookup(hand, foot, handVariant, footVariant, data, count);
}
ComboLayout& ComboLayoutForTests();

// ---- scripted answers (dev settings, tests)
// Every held window reports the answer (-1: its own result); with one set,
// a window that cannot be created is held without an element.
void SetScriptedAnswer(int answer);
struct cWindowCall {
    std::uint32_t messageId = 0;
    bool question = false;
};
// The windows opened since the last clear.
const std::vector<cWindowCall>& WindowCalls();
void ClearWindowCalls();
// Save code's "choices enabled" count of the held window.
void EnableMessageWindowChoice();
int MessageWindowChoiceEnables();
// The interface-up word as tests set it.
void SetInterfaceUp(int up);

} // namespace HudSystem

// What the event clock calls near an event's end.
inline void OpenEventEndElement() { HudSystem::ShowEventNotice(); }
