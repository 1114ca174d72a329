#pragma once
// The pause menu of element 0x60000900 over the "subscr" screens of its
// own table: a handler table of 43 states with the tab bar (3), the four
// tabs (weapons 4, items 7, files 16, leave 42) and the leave state (1),
// which fades back in and marks the menu done; its owner then closes it.
// Nothing opens it in the game yet.

#include "ui/element/cHudMenuWork.h"
#include "ui/menu/HudWaitWatch.h"

#include <cstdint>

class cHudScreen;

class cHudSubPauseMenu : public cHudInputWork {
public:
    static constexpr std::uint32_t kHudId = 0x60000900u;
    static constexpr int kScreenRows = 33, kStates = 43, kTabs = 4, kOpenedFrames = 30, kTabDelay = 5;
    static constexpr int kMessFiles = 6;
    static constexpr int kMessNumbers[kMessFiles] = {0, 2, 3, 4, 6, 7};
    static constexpr std::uint32_t kLeaveTrigger = 0x200;
    enum eState : int { kOpen = 0, kLeave = 1, kLoad = 2, kTabBar = 3, kWeapons = 4, kItems = 7, kFiles = 16,
                        kLeaveTab = 42 };
    static const std::uint32_t PauseMenuScreenTable[kScreenRows];
    static const int PauseMenuTabStateTable[kTabs];

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    int IsDone() const { return done; }
    const cHudWaitWatch& GetWatch() const { return watch; }
    int GetTab() const { return tab; }
    int GetPreviousTab() const { return previousTab; }
    cHudScreen* GetScreen(int row);
    // 1 when the row's screen is open and ready; else opens it (once).
    int EnsureScreen(int row);
    void CloseRow(int row);
    void EnterTab(int to, int from);
    // The three shortcut items and their counts read again (-1 empty).
    void RefreshShortcuts();
    int GetShortcutItem(int slot) const { return slot >= 0 && slot < 3 ? shortcutItems[slot] : -1; }
    int GetShortcutCount(int slot) const { return slot >= 0 && slot < 3 ? shortcutCounts[slot] : 0; }

private:
    void RunFrame();
    void StateOpen();
    void StateLeave();
    void StateLoad();
    void StateTabBar();
    void StateTab();
    // 1 when a page trigger switched the tab.
    int SwitchTabByPage();

    cHudWaitWatch watch;
    std::int32_t openedFrames = 0;
    std::int32_t startState = kWeapons;
    std::int32_t messKind = 4;
    cHudScreen* screens[kScreenRows] = {};
    std::uint32_t screensFreed = 0;
    std::int32_t lastState = -1;
    std::int32_t tab = 0, previousTab = 0;
    std::int32_t delay = 0;
    std::int32_t done = 0;
    std::int32_t filterOn = 0, oldMenuMode = 0, requested = 0;
    std::int32_t shortcutItems[3] = {-1, -1, -1};
    std::int32_t shortcutCounts[3] = {};
};
