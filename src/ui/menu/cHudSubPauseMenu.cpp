/*
 * Steps a pause menu through opening, loading, its tabs and leaving, with at most one state
 * handler per frame. StateOpen changes the menu mode, sound and flags, StateLoad waits for the
 * message files, and the tab states then open and close rows of `screens`. StateLeave ends the
 * pause and sets `done`, but screens and messages are held until OnClose. If `done` is still 0
 * there, OnClose ends the pause itself.
 */
#include "ui/menu/cHudSubPauseMenu.h"

#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "scene/ItemInventory.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/MenuMode.h"
#include "ui/hud/HudFacade.h"
#include "ui/menu/cHudPauseMenu.h"
#include "ui/menu/cHudPauseMenuHold.h"
#include "ui/mess/MessDataManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudMenuOpenFlag.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"

namespace {

constexpr std::uint32_t kSubPauseStateBit = 0x100u;
constexpr int kSubPauseStateWord = 14, kSubPauseMenuMode = 2, kSubPauseFadeFrames = 20;
// EnsureScreen opens nothing for such a row and returns 0 every time, so a state that waits on one
// would never get past it.
constexpr std::uint32_t kNoSubScreen = 0xFFFFFFFFu;
// The message id that ends every text player.
constexpr std::uint32_t kEveryText = 0x7fffffffu;

} // namespace

const std::uint32_t cHudSubPauseMenu::PauseMenuScreenTable[kScreenRows] = {
    0x60000000u, 0x60003000u, 0x60015000u, 0x60016000u, 0x60006000u, 0x60020000u, 0x60021000u,
    0x60024000u, 0x60022000u, kNoSubScreen, kNoSubScreen, 0x60024000u, 0x60023000u, kNoSubScreen,
    kNoSubScreen, 0x60030000u, 0x60035000u, kNoSubScreen, 0x60036000u, kNoSubScreen, 0x60037000u,
    kNoSubScreen, kNoSubScreen, 0x60031000u, 0x60038000u, 0x60039000u, 0x60040000u, 0x60032000u,
    0x60050000u, 0x60051000u, 0x60052000u, 0x60053000u, kNoSubScreen,
};

const int cHudSubPauseMenu::PauseMenuTabStateTable[kTabs] = {kWeapons, kItems, kFiles, kLeaveTab};

int cHudSubPauseMenu::Start()
{
    const int result = cHudInputWork::Start();
    HudHideForMenu();
    // StateLoad enters this state, so the menu comes up inside the weapons tab; the tab bar takes
    // input only after a cancel there.
    startState = kWeapons;
    messKind = 4;
    ChangeState(kOpen);
    tab = previousTab = 0;
    openedFrames = delay = done = 0;
    return result;
}

void cHudSubPauseMenu::OnOpen()
{
    for (cHudScreen*& s : screens)
        s = nullptr;
    RefreshShortcuts();
}

void cHudSubPauseMenu::RefreshShortcuts()
{
    for (int slot = 0; slot < 3; ++slot) {
        shortcutItems[slot] = ItemGetShortcut(slot);
        shortcutCounts[slot] = ItemGetShortcutCount(slot);
    }
}

cHudScreen* cHudSubPauseMenu::GetScreen(int row)
{
    if (row < 0 || row >= kScreenRows)
        return nullptr;
    HudScreenManager::DropEnded(screens, kScreenRows, &screensFreed);
    return screens[row];
}

int cHudSubPauseMenu::EnsureScreen(int row)
{
    if (row < 0 || row >= kScreenRows)
        return 0;
    if (cHudScreen* s = GetScreen(row))
        return s->IsReady();
    if (PauseMenuScreenTable[row] != kNoSubScreen)
        screens[row] = HudSystem::OpenScreen(PauseMenuScreenTable[row]);
    return 0;
}

void cHudSubPauseMenu::CloseRow(int row)
{
    if (cHudScreen* s = GetScreen(row))
        HudSystem::CloseScreen(s);
    if (row >= 0 && row < kScreenRows)
        screens[row] = nullptr;
}

void cHudSubPauseMenu::Update()
{
    // RunFrame has several early returns; the pair stays out here so that EndFrame follows on all
    // of them.
    watch.BeginFrame();
    RunFrame();
    watch.EndFrame("cHudSubPauseMenu", GetState());
}

void cHudSubPauseMenu::RunFrame()
{
    cHudWork::Update();
    if (openedFrames < kOpenedFrames)
        ++openedFrames;
    if (openedFrames >= kOpenedFrames && IsTriggerMask(kLeaveTrigger) != 0 && GetState() != kLeave) {
        ChangeState(kLeave);
        return;
    }
    // States 0 to 2 skip this wait: StateOpen is what opens row 0, and leaving works even when the
    // tab bar is not ready.
    if (GetState() >= kTabBar) {
        cHudScreen* root = GetScreen(0);
        if (root == nullptr || root->IsReady() == 0) {
            watch.Wait("its tab bar");
            return;
        }
    }
    lastState = GetState();
    // A delay of 5 goes 4, 3, 2, 1 over four skipped frames and the handler runs on the fifth.
    // Without a delay the count drops to -1, and the reset below keeps it from sinking further.
    if (--delay > 0)
        return;
    delay = 0;
    switch (GetState()) {
    case kOpen:
        StateOpen();
        break;
    case kLeave:
        StateLeave();
        break;
    case kLoad:
        StateLoad();
        break;
    case kTabBar:
        StateTabBar();
        break;
    case kWeapons:
    case kItems:
    case kFiles:
    case kLeaveTab:
        StateTab();
        break;
    default:
        break;
    }
    cHudPauseMenu::RefreshPlayerStatus();
}

void cHudSubPauseMenu::StateOpen()
{
    HudSystem::MarkPauseMenuOpen();
    GameFlags::SetBits(kSubPauseStateWord, kSubPauseStateBit);
    SoundBeginMenuPause();
    filterOn = 1;
    // Read before Set, or the menu's own mode would be stored and OnClose would restore that.
    oldMenuMode = MenuMode::Get();
    MenuMode::Set(kSubPauseMenuMode);
    EnsureScreen(0);
    HudSetMenuOpen();
    ChangeState(kLoad);
}

void cHudSubPauseMenu::StateLeave()
{
    // The state stays kLeave until the owner closes the menu, so this handler is called again; the
    // guard starts the fade and ends the sound pause just once.
    if (done != 0)
        return;
    HudClearMenuOpen();
    cFadeManager::Set(0, cHudPauseMenuHold::kBlack, 0, kSubPauseFadeFrames, 0, 0, cHudPauseMenuHold::kFadePriority, -1);
    filterOn = 0;
    MenuMode::Set(0);
    GameFlags::ClearBits(2, HudPauseBit);
    GameFlags::ClearBits(kSubPauseStateWord, kSubPauseStateBit);
    SoundEndMenuPause();
    done = 1;
    HudTextPlayer::Start(kEveryText, 0, 0, 0, 0, 0, 0);
}

void cHudSubPauseMenu::StateLoad()
{
    if (requested == 0) {
        for (int n : kMessNumbers)
            MessDataManager::Request(messKind, n);
        // Keeps the request to one and also tells OnClose that there are files to release.
        requested = 1;
    }
    for (int n : kMessNumbers)
        if (MessDataManager::IsReady(messKind, n) == 0) {
            watch.Wait("its message files");
            return;
        }
    ChangeState(startState);
}

void cHudSubPauseMenu::StateTabBar()
{
    cHudScreen* root = GetScreen(0);
    int step = 0;
    if (IsRightMoved(1) != 0)
        step = 1;
    else if (IsLeftMoved(1) != 0)
        step = -1;
    if (step != 0) {
        // Adding kTabs keeps the sum from going negative: left from tab 0 gives (0 - 1 + 4) % 4 =
        // 3.
        tab = (tab + step + kTabs) % kTabs;
        // Moving along the bar uses keys 6 to 9; EnterTab uses keys 1 to 4 once a tab is entered.
        if (root != nullptr)
            root->JumpToKey(root->GetControlTrackId(), tab + 6, 0);
        return;
    }
    if (IsDecideTriggered() != 0) {
        EnterTab(tab, previousTab);
        previousTab = tab;
    } else if (IsCancelTriggered() != 0) {
        ChangeState(kLeave);
    }
}

void cHudSubPauseMenu::EnterTab(int to, int from)
{
    static constexpr int kRowsOfTab[kTabs][6] = {
        {1, 2, 3, 4, -1, -1}, {5, 6, 7, 8, 12, -1}, {15, -1, -1, -1, -1, -1}, {32, -1, -1, -1, -1, -1}};
    ChangeState(PauseMenuTabStateTable[to]);
    // Entering the same tab again keeps its rows open. Going from weapons (0) to items (1) closes
    // rows 1 to 4 and jumps the bar to key 2.
    if (to != from && from >= 0 && from < kTabs)
        for (int row : kRowsOfTab[from])
            if (row != -1)
                CloseRow(row);
    delay = kTabDelay;
    if (cHudScreen* root = GetScreen(0))
        root->JumpToKey(root->GetControlTrackId(), to + 1, 0);
}

int cHudSubPauseMenu::SwitchTabByPage()
{
    int step = 0;
    if (IsNextPageTriggered() != 0)
        step = 1;
    else if (IsPrevPageTriggered() != 0)
        step = -1;
    if (step == 0)
        return 0;
    const int from = tab;
    tab = (tab + step + kTabs) % kTabs;
    previousTab = from;
    EnterTab(tab, from);
    return 1;
}

// The tabs' own pages are the screens of their rows; here each opens its
// first row, answers cancel with the tab bar and leave on the leave tab.
void cHudSubPauseMenu::StateTab()
{
    if (SwitchTabByPage() != 0)
        return;
    const int state = GetState();
    // Checked before the row lookup because the leave tab has no screen to wait for. Cancel does
    // nothing here, though the page triggers above still switch tabs.
    if (state == kLeaveTab) {
        if (IsDecideTriggered() != 0)
            ChangeState(kLeave);
        return;
    }
    const int row = state == kWeapons ? 1 : state == kItems ? 5 : 15;
    if (EnsureScreen(row) == 0) {
        watch.Wait("a tab's page");
        return;
    }
    if (IsCancelTriggered() != 0)
        ChangeState(kTabBar);
}

void cHudSubPauseMenu::OnClose()
{
    HudShowAfterMenu();
    for (int row = 0; row < kScreenRows; ++row)
        CloseRow(row);
    if (requested != 0)
        for (int n : kMessNumbers)
            MessDataManager::Release(messKind, n);
    requested = 0;
    // Taken when the menu is closed without StateLeave having run; that handler sets `done`, so
    // the sound pause is not ended a second time here.
    if (done == 0) {
        HudClearMenuOpen();
        MenuMode::Set(oldMenuMode);
        GameFlags::ClearBits(kSubPauseStateWord, kSubPauseStateBit);
        SoundEndMenuPause();
    }
}
