#pragma once
// The in-game sub-screen flow: whether a sub-screen may open, the freeze
// while one runs (pause bits, sound, movie, cut-scene, fades, layer filter),
// the element's opening hand-shake and the result it hands back: 2 quit to
// the menu room, 3 restart, 4 resume with the resume hooks, other values a
// plain close. Runs on the UI update step; GameFlags are written through
// their atomic operations since the object and sound threads read them.
//
// The flow word (SetBits/ClearBits/GetBits) is the scene spine's: bits 1, 2
// and 0x40000000 are the scene's.

#include <cstdint>

class cHudWork;
class HudSubScreenWork;

namespace UiFlow {

enum UiFlowType : int { kPause, kPauseRestricted, kPauseC00, kScript, kScriptB, kHotkey, kHotkey1, kHotkey2, kHotkey3,
                         kTypeCount };
enum UiFlowResult : int { kResultQuit = 2, kResultRestart = 3, kResultResume = 4 };
enum eUiFlowState : int { kCreate = 0, kWaitReady = 3, kActivate = 4, kWaitOpened = 5, kOpened = 6, kWaitFinished = 7,
                          kReadResult = 10, kQuit = 11, kRestart = 12, kWaitFrame = 13, kEnd = 14 };

struct cEntry {
    std::uint32_t hudId;
    std::int32_t guideType;
    std::int32_t backdrop;
};
// UiFlowEntryTable: one row a type.
const cEntry& UiFlowEntryTable(int type);

constexpr int kElementPriority = 7;
constexpr int kElementLayer = 44;
constexpr int kFadeId = -3;
constexpr int kFadeFrames = 60;
constexpr int kFadePass = 124, kFadePosition = 15;
constexpr std::uint32_t kStartButton = 0x100;
// Frames the flow waits for its element before it says so once.
constexpr int kElementWatchFrames = 600;

// What the flow asks of the game task, the input and the players; app
// installs them, each may be null.
struct cHooks {
    std::uint32_t (*triggeredButtons)() = nullptr;
    // The sub-screen hotkey index pressed this frame (1-3 a page, another
    // value the hotkey screen), -1 none or not allowed (accessory 10).
    int (*hotkeyIndex)() = nullptr;
    // GameTask::IsSpecialMode, and its resume word (SetResumeWord) that
    // the resume with hooks raises in that mode.
    int (*isSpecialMode)() = nullptr;
    void (*pauseMovie)(int on) = nullptr;
    void (*messPauseFlag)(int on) = nullptr;
    void (*resetGameState)() = nullptr;
    // GameTask::SetResumeWord.
    void (*resumePlay)() = nullptr;
    void (*requestRestart)() = nullptr;
    // The menu input words of this frame (the sub-screen's trigger and
    // direction bits), rebuilt while a run shows.
    void (*menuInput)(std::uint32_t* trigger, std::uint32_t* direction) = nullptr;
    // A run began (1) or ended (0).
    void (*runChanged)(int open) = nullptr;
    // The element of a run (null: HudWorkManager::Create).
    cHudWork* (*createElement)(std::uint32_t hudId, int priority) = nullptr;
};
void SetHooks(const cHooks& hooks);
const cHooks& GetHooks();
// The hooks' movie pause and the text players' pause flag (nothing without a hook).
void PauseMovie(int on);
void MessPause(int on);

void Init();
void Shutdown();
void Abort();
void SetMode(int value);
int GetMode();
void Enable();
void SetCooldown(int frames);
int Block();
void Unblock();
void SetScreenParam(int value);
int IsPauseRunning();
int CanOpen();
void Open(int type);
int PollOpen();
int OpenByHotkey();
int Update();
void Finish();
void CloseElements();
// Result 4: the playing cut-scene's resume step (its skip), the link
// manager's release while it holds, the game task's resume word in its
// special mode.
void ResumePlay();
// The game task's special mode (0 while the hook is not installed).
int IsSpecialMode();

// The run's words (tests, the log).
int GetState();
int IsIdle();
int GetType();
HudSubScreenWork* GetElement();

// The scene spine's flow word.
void SetBits(unsigned mask);
void ClearBits(unsigned mask);
unsigned GetBits();

} // namespace UiFlow

// The sibling that freezes the game the same way while the platform overlay
// shows, with one centred message.
namespace UiOverlayPause {
constexpr std::uint32_t kMessage = 0x10000014;
constexpr int kFadeId = -4, kLayer = 43;
constexpr std::uint32_t kFadeColour = 0x80000000u;
void Init();
int IsAvailable();
void Open();
// keyPressed: any bound game key down this frame.
void Update(int keyPressed);
void Close();
int IsIdle();
} // namespace UiOverlayPause
