#pragma once
// The in-game menu: opened on the menu button when a menu may open now (a
// press the player refuses is held for 60 frames), run as element
// 0x60b00900 (cHudPauseMenu) until it is finished, then a fade to black and the player given
// back control. A pending page (the item notice's question) opens it at that
// page on the next poll. Runs on the UI update step.

#include "ui/element/UiController.h"

#include <cstdint>

class cHudWork;

namespace MenuFlow {

constexpr int kOwner = 26;
constexpr int kPriority = 255;
constexpr std::uint32_t kMenuButton = 0x200;
constexpr int kHoldFrames = 60;
constexpr std::size_t kMinFreeHeap = 0x600000;
constexpr int kFadePass = 123;

// What the menu asks of the player, the input and the heap; app installs
// them, each may be null (no player: the menu never opens).
struct cHooks {
    std::uint32_t (*triggeredButtons)() = nullptr;
    int (*hasPlayer)() = nullptr;
    int (*playerAllowsMenu)() = nullptr;
    void (*enterMenu)() = nullptr;
    // changed: the menu element changed the equipment.
    void (*leaveMenu)(int changed) = nullptr;
    int (*hotkeySet)() = nullptr;
    std::size_t (*largestFreeBlock)() = nullptr;
    void (*resumeSound)() = nullptr;
    cHudWork* (*createElement)(std::uint32_t hudId, int priority) = nullptr;
    // The pause menu closed on the quick item: the player's quick-item
    // action in place of the plain resume.
    void (*useQuickItem)() = nullptr;
    // The menu input words of this frame, rebuilt while the element runs.
    void (*menuInput)(std::uint32_t* trigger, std::uint32_t* direction) = nullptr;
};
void SetHooks(const cHooks& hooks);
void SoundResumeForMenu();

class cMenuFlow : public UiController {
public:
    void Init(int owner) override;
    void Term() override { initialised = 0; }
    void Update() override;

    void Enable() { enabled = 1; }
    void SetEnabled(int value) { enabled = value; }
    void SetCooldown(int frames) { cooldown = frames; }
    int GetCooldown() const { return cooldown; }
    void SetPendingPage(int page)
    {
        pendingFlag = 1;
        pendingPage = page;
    }
    int IsElementRunning();
    void CloseElement();
    void PollOpen();
    void Open();
    void Close();

    // The layout menu of MenuMode 2 (no element held).
    void LayoutStep();
    void Finish();
    void ReleaseLayoutPages();
    int IsLayoutPageBuilt(int page) const;
    // The group a layout page built from its first (0) or second (1) scene,
    // -1 none.
    int GetLayoutGroup(int page, int half) const;
    // The weapon page's slot list group while one is open, -1 none.
    int GetWeaponListGroup() const;
    int GetRequestedPage() const { return requestedPage; }
    int GetSubState() const { return subState; }
    int GetTabCursor() const { return tabCursor; }

    int IsInitialised() const { return initialised; }
    int HasHeldRequest() const { return heldRequest; }
    int HasPendingPage() const { return pendingFlag; }
    cHudWork* GetElement() const { return element; }
    int GetButtonTimer() const { return buttonTimer; }

private:
    void TabInput();
    void PageInput();

    std::int32_t initialised = 0;
    std::int32_t pageChanged = 0, fadeTimer = 0, openTimeout = 0, tabCursor = 0;
    std::int32_t requestedPage = 0, previousPage = 0, currentPage = 0, lastPage = 0, pageStep = 0, subState = 0,
                 openStep = 0;
    std::int32_t cooldown = 0;
    std::int32_t enabled = 0;
    cHudWork* element = nullptr;
    std::int32_t elementMode = 0;
    std::int32_t heldRequest = 0, heldTimer = 0;
    std::int32_t pendingFlag = 0, pendingPage = 0;
    std::int32_t buttonTimer = 0;
};

// The single controller.
cMenuFlow& Get();
void Init();
void Term();
void PollOpen();
void Update();
void Close();
void Enable();
void SetEnabled(int value);
void SetCooldown(int frames);
void SetPendingPage(int page);
int IsElementRunning();
void CloseElement();
void Open();

} // namespace MenuFlow
