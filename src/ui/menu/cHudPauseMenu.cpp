/*
 * Runs the pause menu as a table of states: RunFrame checks the held screens, the input hold and
 * the tab bar, then calls one handler from kHandlers, which opens what it needs, steps its page
 * and picks the next state. Screens live in numbered rows, and Hold keeps typed views that must be
 * dropped with them. SwitchPage swaps the tabs' pages, and the collection tab leads on into the
 * viewer states. The pointer callback changes tab or pane directly, or adds bits to HudMenuTrigger
 * for the handlers. Closing ends in the finished flag; OnClose gives back what is still held.
 */
#include "ui/menu/cHudPauseMenu.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "scene/Accessory12State.h"
#include "scene/GameFlowRequest.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "scene/ShopCatalogue.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/hud/HudFacade.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/cMessPlayerHud.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/UiEntryPoints.h"
#include "ui/screen/cHudPausePage.h"
#include "ui/screen/cHudScreenSubscr038.h"
#include "ui/screen/cHudScreenSubscr040.h"
#include "ui/screen/cHudScreenSubscr050.h"
#include "ui/screen/cHudScreenSubscr052.h"
#include "ui/screen/cHudScreenSubscr053.h"
#include "ui/screen/cHudScreenSubscr080.h"
#include "ui/screen/cHudScreenSubscr085.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kPauseFadeInFrames = 15, kPauseFadeOutFrames = 20;
constexpr int kPauseGuideMenu = 4, kPauseGuidePriority = 240;
constexpr int kPauseTabBarRow = 0, kPauseReturnRow = 17;
constexpr int kPauseLockedNoticeStyle = 10;
// Menu trigger bit of game button 27 (cancel).
constexpr std::uint32_t kPauseCancelButton = HudMenuInput::kCancelA;

// One set of hooks shared by all pause menus. A null hook is allowed: CurrentRoom then asks
// SceneManager, and RefreshPlayerStatus does nothing.
cHudPauseMenu::cServices gPauseServices;

// The tab rows and their neighbours: 0-3 the tabs, 4 previous, 5 next, all
// y 38-98 (4 and 5: 70-98).
constexpr MenuHitRect kPauseBaseRows[6] = {
    {MenuHitRect::kChoice, 376, 38, 494, 98}, {MenuHitRect::kChoice, 520, 38, 634, 98},
    {MenuHitRect::kChoice, 657, 38, 773, 98}, {MenuHitRect::kChoice, 800, 38, 913, 98},
    {MenuHitRect::kChoice, 235, 70, 337, 98}, {MenuHitRect::kChoice, 955, 70, 1055, 98},
};

// The back prompt's left edge by game language (0 Japanese, 3 German,
// 4 French, 5 Spanish, 6 Italian, the others English).
int BackPromptLeft(int language)
{
    switch (language) {
    case 0:
        return 995;
    case 3:
        return 955;
    case 4:
    case 6:
        return 1000;
    case 5:
        return 980;
    default:
        return 1020;
    }
}

int CurrentRoom()
{
    return gPauseServices.currentRoom != nullptr ? gPauseServices.currentRoom() : SceneManager::GetCurrentRoom();
}

} // namespace

// The index is the row number used all through the menu: 0 the tab bar, 1-2 equipment, 3-4 items,
// 5-16 the collection and its viewer, 17 the return tab. Row 17 has no screen, and OpenReady
// refuses its 0xFFFFFFFF. A new screen must keep these groups, because CloseTabScreens closes by
// row number.
const std::uint32_t cHudPauseMenu::PauseScreenTable[kScreenRows] = {
    0x60080000u, 0x60085000u, 0x60086000u, 0x60087000u, 0x60088000u, 0x60089000u,
    0x60090000u, 0x60035000u, 0x60036000u, 0x60037000u, 0x60038000u, 0x60039000u,
    0x60040000u, 0x60050000u, 0x60051000u, 0x60052000u, 0x60053000u, 0xFFFFFFFFu,
};

const int cHudPauseMenu::PauseTabStateTable[kTabs] = {kEquipment, kItems, kCollection, kReturn};

// The last four numbers of a row are states, counted as in kHandlers: after load, intro, release
// and choice. The row with 9, 18, 7, 12 goes to StateViewerIntro, then StateExtrasList, and its
// release leads back to StateCollection.
const cHudPauseMenu::cViewerRow cHudPauseMenu::PauseViewerTable[kViewerRows] = {
    {0xa2000, 2, 7, 9, 11, 7, 12},   {0xa6000, 4, 8, 9, 11, 7, 12},   {0xa3000, 3, 9, 9, 11, 7, 12},
    {0xa4000, 16, 18, 9, 13, 7, 12}, {0xa4000, 16, 18, 9, 15, 7, 12}, {0xa5000, 6, 18, 9, 18, 7, 12},
    {0xa5000, 6, 18, 9, 16, 7, 12},
};

// RunFrame indexes this table by the state number itself, so an entry must stand at its state's
// place. Three states share StateSubScreen, which asks GetState which one it is serving.
const cHudPauseMenu::cHandler cHudPauseMenu::kHandlers[kStateCount] = {
    &cHudPauseMenu::StateOpen,          &cHudPauseMenu::StateFinished,      &cHudPauseMenu::StateClosing,
    &cHudPauseMenu::StateLoading,       &cHudPauseMenu::StateTabBar,        &cHudPauseMenu::StateEquipment,
    &cHudPauseMenu::StateItems,         &cHudPauseMenu::StateCollection,    &cHudPauseMenu::StateViewerLoad,
    &cHudPauseMenu::StateViewerIntro,   &cHudPauseMenu::StateViewerRelease, &cHudPauseMenu::StateViewerList,
    &cHudPauseMenu::StateViewerDetail,  &cHudPauseMenu::StateSubScreen,     &cHudPauseMenu::StateNothing,
    &cHudPauseMenu::StateSubScreen,     &cHudPauseMenu::StateSubScreen,     &cHudPauseMenu::StateEntryDetail,
    &cHudPauseMenu::StateExtrasList,    &cHudPauseMenu::StateExtrasEntry,   &cHudPauseMenu::StateReturn,
};

void cHudPauseMenu::SetServices(const cServices& services)
{
    gPauseServices = services;
}

const cHudPauseMenu::cServices& cHudPauseMenu::GetServices()
{
    return gPauseServices;
}

void cHudPauseMenu::RefreshPlayerStatus()
{
    if (gPauseServices.playerStatusRefresh != nullptr)
        gPauseServices.playerStatusRefresh();
}

cHudPauseMenu::cHudPauseMenu()
{
    hitTable = {&cHudPauseMenu::OnPointer, kHitRows, hitRows};
}

int cHudPauseMenu::Start()
{
    const int result = cHudInputWork::Start();
    hold.Begin();
    nextState = kEquipment;
    messKind = kMessKind;
    ChangeState(kOpen);
    banner = detailPanel = footer = nullptr;
    viewerObject = nullptr;
    // -1 means none here; ReleaseViewer tests viewerMessFile for it and so releases no file that
    // was not requested.
    viewerObjectId = shownData = previousData = viewerMessFile = -1;
    finished = quickItem = equipmentChanged = 0;
    PlaySe(kOpenCue);
    wheelRepeat = 0;
    hitTable = {&cHudPauseMenu::OnPointer, kHitRows, hitRows};
    // No built table has -1 in these values (HasPaneSwitch gives 0 or 1), so the first
    // InstallHitRows is sure to build the rows.
    rowsPaneSwitch = rowsBackLeft = -1;
    backLeft = BackPromptLeft(GetLanguage());
    return result;
}

void cHudPauseMenu::OnOpen()
{
    for (int row = 0; row < kScreenRows; ++row)
        Hold(row, nullptr);
}

// Opens the menu straight in the viewer, on viewer row 2, instead of on the equipment tab. Call it
// after Start, which sets nextState back to kEquipment, and before StateLoading reads it. The type
// becomes openMode, the way out of the viewer: 4 gives 2, which ends on the items tab with the
// right pane focused; 5 gives 1, which leads from the release to kPage038; others give 0 and
// follow the viewer table.
void cHudPauseMenu::SetOpenType(int type)
{
    openType = selectedEntry = type;
    openedWithType = 1;
    viewerRow = 2;
    nextState = kViewerLoad;
    if (type == 4) {
        openMode = 2;
        ItemAdd(1, 10);
    } else {
        openMode = type == 5 ? 1 : 0;
    }
}

// Update, once a frame. In: the facade's hold words, the menu input words,
// the tab bar's readiness. State: the state words, the opened-frame count
// and the state-change delay. Out: one state handler run, then the player's
// status refresh.
void cHudPauseMenu::Update()
{
    watch.BeginFrame();
    RunFrame();
    watch.EndFrame("cHudPauseMenu", GetState());
}

void cHudPauseMenu::RunFrame()
{
    cHudWork::Update();
    Revalidate();
    const int held = HudSystem::GetHoldFlag() != 0 || HudSystem::GetAltPickupFlag() != 0;
    // A change of the hold costs one frame: input is switched off or on and no handler runs. While
    // the hold lasts, later frames go on with input off, so loading and countdowns still advance.
    if (held) {
        if (IsInputEnabled() != 0) {
            ClearInputEnabled();
            return;
        }
    } else if (IsInputEnabled() == 0) {
        SetInputEnabled();
        return;
    }
    if (openedFrames < kOpenedFrames)
        ++openedFrames;
    // States below kTabBar are opening, loading, closing and finished, so the pause button cannot
    // cut into a load or restart the closing. ChangeTo puts the state under kTabBar, so the tab
    // bar test below no longer applies and closing goes on without a ready bar.
    if (HudMenuTrigger != 0 && openedFrames >= kOpenedFrames && GetState() >= kTabBar &&
        IsTriggerMask(kPauseTrigger) != 0)
        ChangeTo(kClosing);
    if (GetState() >= kTabBar) {
        cHudScreen* bar = Live(kPauseTabBarRow);
        if (bar == nullptr || bar->IsReady() == 0) {
            Watch("the tab bar");
            return;
        }
    }
    // A delay of n lets the next handler run on the nth frame that gets here: 8 counts 7, 6 and so
    // on to 1, returning each time, and runs at 0. With no delay set the count goes to -1 and is
    // put back to 0.
    if (--delay > 0)
        return;
    delay = 0;
    lastState = GetState();
    const int state = GetState();
    if (state >= 0 && state < kStateCount)
        (this->*kHandlers[state])();
    RefreshPlayerStatus();
}

void cHudPauseMenu::OnClose()
{
    hold.End(kPauseFadeOutFrames);
    // Rows whose screen has already ended are emptied first, so that CloseRow closes only screens
    // that still exist.
    Revalidate();
    for (int row = 0; row < kScreenRows; ++row)
        CloseRow(row);
    MessDataManager::Release(kMessKind, kMessNumber);
    ReleaseViewer();
    if (noticePushed != 0)
        cHudMessageStack::Pop();
    noticePushed = 0;
    // Pop takes whatever is on top, so the entry text is popped only while its id is there;
    // otherwise a different message would go.
    if (entryTextPushed != 0 && cHudMessageStack::Top() == entryTextId)
        cHudMessageStack::Pop();
    entryTextPushed = 0;
    entryText = nullptr;
    HudSystem::CloseButtonGuide(0);
    // The pause bit the finished state could not clear (the flow still
    // held the menu then).
    HudSystem::ClearPauseMenuOpen();
    if (HudPointerSelection.owner == this)
        HudPointerSelection = {};
}

// ---- screens

// Screens are freed only by the screen manager's update and teardown,
// never inside the menu's own frame: the held ones are checked once at the
// start of each frame (and of each outside call). With no banner held
// and no screen freed since the last check there is nothing to look at.
void cHudPauseMenu::Revalidate()
{
    if (banner != nullptr || HudScreenManager::GetFreedCount() != screensFreed)
        DropLost();
}

void cHudPauseMenu::DropLost()
{
    // The banner closed by another owner is forgotten once swept.
    if (banner != nullptr && HudWorkManager::Find(kBannerId) != banner) {
        HwDebugPrint("[cHudPauseMenu] the viewer's banner was closed under the menu: dropped\n");
        banner = nullptr;
    }
    if (HudScreenManager::DropEnded(screens, kScreenRows, &screensFreed) == 0)
        return;
    HwDebugPrint("[cHudPauseMenu] a screen ended under the menu: dropped\n");
    // pages, tabBar and weaponSets point at the same objects as screens; one left set after its
    // screen ended would make the next step call into a freed object.
    for (int row = 0; row < kScreenRows; ++row)
        if (screens[row] == nullptr)
            pages[row] = nullptr;
    if (screens[kPauseTabBarRow] == nullptr)
        tabBar = nullptr;
    if (screens[1] == nullptr)
        weaponSets = nullptr;
}

// The viewer's elements and its text file let go (the object with them).
void cHudPauseMenu::ReleaseViewer()
{
    // Can run twice in a row, as when a tab switch follows the release state: by then
    // viewerMessFile is back at -1, so the file is released once.
    for (cHudWork** child : {&banner, &detailPanel, &footer})
        HudCloseHeld(*child);
    viewerObject = nullptr;
    viewerObjectId = -1;
    if (viewerMessFile != -1)
        MessDataManager::Release(kMessKind, viewerMessFile);
    viewerMessFile = -1;
}

// Apart from DropLost this is the one place that sets a row, so the screen and its typed views
// change together. dynamic_cast gives null for null or for a screen of another class, which is why
// users of the views test them. The row is not checked here; callers pass a valid one.
void cHudPauseMenu::Hold(int row, cHudScreen* screen)
{
    screens[row] = screen;
    pages[row] = dynamic_cast<cHudPausePage*>(screen);
    if (row == kPauseTabBarRow)
        tabBar = dynamic_cast<cHudScreenSubscr080*>(screen);
    else if (row == 1)
        weaponSets = dynamic_cast<cHudScreenSubscr085*>(screen);
}

// Reads the row as last checked, without Revalidate; inside the frame that is enough, since
// RunFrame checked at its start. An invalid row gives null.
cHudScreen* cHudPauseMenu::Live(int row)
{
    return row >= 0 && row < kScreenRows ? screens[row] : nullptr;
}

cHudScreen* cHudPauseMenu::GetScreen(int row)
{
    Revalidate();
    return Live(row);
}

cHudPausePage* cHudPauseMenu::Page(int row)
{
    return row >= 0 && row < kScreenRows ? pages[row] : nullptr;
}

cHudScreenSubscr080* cHudPauseMenu::TabBar()
{
    return tabBar;
}

// Opens the row on the first call and answers null until the screen is ready, so a handler calls
// it again each frame and returns on null with its sub-state unchanged. A screen that failed to
// open is held as null and tried again on the next call.
cHudScreen* cHudPauseMenu::OpenReady(int row)
{
    if (row < 0 || row >= kScreenRows || PauseScreenTable[row] == 0xFFFFFFFFu)
        return nullptr;
    cHudScreen* s = Live(row);
    if (s == nullptr) {
        s = HudSystem::OpenScreen(PauseScreenTable[row]);
        Hold(row, s);
        if (s == nullptr) {
            Watch("a screen that does not open");
            return nullptr;
        }
    }
    if (s->IsReady() == 0) {
        Watch("a screen that is not ready");
        return nullptr;
    }
    return s;
}

void cHudPauseMenu::CloseRow(int row)
{
    if (cHudScreen* s = Live(row))
        HudSystem::CloseScreen(s);
    if (row >= 0 && row < kScreenRows)
        Hold(row, nullptr);
}

void cHudPauseMenu::ChangeTo(int state, int subState)
{
    ChangeState(state, subState);
    watch.Reset();
}

void cHudPauseMenu::ShowTab()
{
    if (cHudScreenSubscr080* bar = TabBar())
        bar->SetTab(tab);
}

// ---- states

void cHudPauseMenu::StateOpen()
{
    hold.BeginSound(kPauseFadeInFrames);
    Hold(kPauseTabBarRow, HudSystem::OpenScreen(PauseScreenTable[kPauseTabBarRow]));
    if (screens[kPauseTabBarRow] == nullptr) {
        // No timeline (an empty game folder): nothing can show.
        HwDebugPrint("[cHudPauseMenu] no tab bar timeline: the menu finishes at once\n");
        ChangeTo(kFinished);
        return;
    }
    HudSystem::ShowButtonGuide(kPauseGuideMenu, kPauseGuidePriority, 0.0f);
    ChangeTo(kLoading);
}

void cHudPauseMenu::StateFinished()
{
    // The state has no way out and its handler runs each frame until the menu is closed, so the
    // work below is done on the first one only.
    if (finished != 0)
        return;
    finished = 1;
    HudSystem::ClearPauseMenuOpen();
    HwDebugPrint("[cHudPauseMenu] finished%s\n", quickItem != 0 ? " on the quick item" : "");
}

// The first pass starts the fade and asks for the flow change; kCloseDelay then sets how long the
// first GameFlowIsIdle test is held back. The global work opened here is closed only once the flow
// is idle.
void cHudPauseMenu::StateClosing()
{
    if (GetSubState() == 0) {
        HudOpenGlobalWork(0);
        hold.BlackFade(kPauseFadeInFrames);
        GameFlowRequest(1);
        delay = kCloseDelay;
        ChangeState(kClosing, 1);
        return;
    }
    if (GameFlowIsIdle() == 0)
        return;
    HudCloseGlobalWork();
    ChangeTo(kFinished);
}

void cHudPauseMenu::StateLoading()
{
    if (GetSubState() == 0) {
        MessDataManager::Request(messKind, kMessNumber);
        ChangeState(kLoading, 1);
    }
    if (MessDataManager::IsReady(messKind, kMessNumber) == 0) {
        Watch("its message file");
        return;
    }
    hold.BeginFilter();
    hold.BeginMenuLook(kPauseFadeOutFrames);
    // Set by SetOpenType. No page of another tab was opened, so the collection is made both the
    // highlighted tab and the page tab, and a later SwitchPage closes rows 5-16.
    if (nextState == kViewerLoad) {
        tab = previousTab = pageTab = 2;
        ShowTab();
    }
    HwDebugPrint("[cHudPauseMenu] shown: tab %d, state %d\n", tab, nextState);
    ChangeTo(nextState);
}

void cHudPauseMenu::StateTabBar()
{
    cHudScreenSubscr080* bar = TabBar();
    if (GetSubState() == 0) {
        if (bar != nullptr) {
            bar->SetTab(tab);
            bar->SetSelectMode(1);
        }
        ChangeState(kTabBar, 1);
    }
    InstallHitRows();
    if (IsDecideTriggered() != 0) {
        PlaySe(kTabDecideCue);
        if (bar != nullptr)
            bar->SetSelectMode(0);
        // Moving along the bar changes only the highlight; the page behind it is swapped here.
        // Choosing the tab whose page is still open closes nothing and sets no delay.
        SwitchPage(tab);
        // SwitchPage has just set kReturn; this overrides it, so return chosen on the bar closes
        // the menu without a second decide. Reached by the page keys, the tab waits in StateReturn
        // instead.
        if (PauseTabStateTable[tab] == kReturn)
            ChangeTo(kClosing);
        return;
    }
    if (IsCancelTriggered() != 0) {
        PlayCancelSe();
        tab = 3;
        ShowTab();
        return;
    }
    int step = 0;
    if (IsRightMoved(1) != 0 || IsTriggerMask(kNextPage) != 0)
        step = 1;
    else if (IsLeftMoved(1) != 0 || IsTriggerMask(kPrevPage) != 0)
        step = -1;
    if (step != 0) {
        // kTabs is added so the remainder stays positive: left from tab 0 is (0 - 1 + 4) % 4 = 3,
        // right from tab 3 is 8 % 4 = 0.
        tab = (tab + step + kTabs) % kTabs;
        PlaySe(kTabMoveCue);
        ShowTab();
    }
}

// Returns 1 when it has changed the state; the caller must then return without touching its page,
// because SwitchPage may have closed it.
int cHudPauseMenu::TabKeys()
{
    if (HudMenuTrigger == 0)
        return 0;
    int step = 0;
    if (IsTriggerMask(kNextPage) != 0)
        step = 1;
    else if (IsTriggerMask(kPrevPage) != 0)
        step = -1;
    if (step == 0)
        return 0;
    const int from = tab;
    tab = (tab + step + kTabs) % kTabs;
    if (from != 3)
        previousTab = from;
    if (tab != from)
        PlaySe(kTabMoveCue);
    ShowTab();
    SwitchPage(tab);
    return 1;
}

// The page of tab `to` replaces the one open: unless the new tab is 3
// (return), what the old page had open closes and the next state waits 8
// frames. The return tab has no page: the one left stays open behind it
// until another tab replaces it.
void cHudPauseMenu::SwitchPage(int to)
{
    // pageTab is the tab whose screens are open and tab the one highlighted; they differ on the
    // return tab and while moving along the bar. Going 0, 3, 1: at 3 nothing closes and pageTab
    // stays 0; at 1 rows 1 and 2 close, the delay starts and pageTab becomes 1. Callers set tab to
    // the new value before the call, since the tests below read both.
    const int from = pageTab;
    if (to != from)
        HwDebugPrint("[cHudPauseMenu] tab %d\n", to);
    ChangeTo(PauseTabStateTable[to]);
    if (tab != 3) {
        CloseRow(kPauseReturnRow);
        if (to != from) {
            CloseTabScreens(from);
            delay = kSwitchDelay;
        }
    }
    if (to != from)
        LeaveLockedLook();
    if (to != 3)
        pageTab = to;
    ShowTab();
}

void cHudPauseMenu::LeaveLockedLook()
{
    if (lockedRoom == 0)
        return;
    if (cHudScreenSubscr080* bar = TabBar())
        bar->SetLook(0);
    if (noticePushed != 0)
        cHudMessageStack::Pop();
    noticePushed = 0;
    lockedRoom = 0;
}

void cHudPauseMenu::CloseTabScreens(int which)
{
    switch (which) {
    case 0:
        CloseRow(1);
        CloseRow(2);
        break;
    case 1:
        CloseRow(3);
        CloseRow(4);
        break;
    case 2:
        // A pointer press on a tab can leave from the middle of the viewer, without
        // StateViewerRelease, so its elements and file are let go here too.
        ReleaseViewer();
        for (int row = 5; row <= 16; ++row)
            CloseRow(row);
        break;
    default:
        CloseRow(kPauseReturnRow);
        break;
    }
    focus = 0;
}

// At most one of the two pages is active afterwards: pane 0 is the left row, 1 the right. Row 1
// also gets SetEditing, as StateEquipment steps the weapon set screen through Edit and not through
// StepPage.
void cHudPauseMenu::PaneFocus(int pane, int pageRowLeft, int pageRowRight)
{
    focus = pane;
    if (pageRowLeft == 1 && weaponSets != nullptr)
        weaponSets->SetEditing(pane == 0 ? 1 : 0);
    if (cHudPausePage* left = Page(pageRowLeft))
        left->SetActive(pane == 0 ? 1 : 0);
    if (cHudPausePage* right = Page(pageRowRight))
        right->SetActive(pane == 1 ? 1 : 0);
}

void cHudPauseMenu::StateEquipment()
{
    if (GetSubState() == 0) {
        cHudScreen* left = OpenReady(1);
        // Both are asked for before the test, so the two screens load side by side instead of one
        // after the other.
        cHudScreen* right = OpenReady(2);
        if (left == nullptr || right == nullptr)
            return;
        ShowTab();
        focus = 0;
        PaneFocus(0, 1, 2);
        HudGaugeLayerOverrideOn();
        ChangeState(kEquipment, 1);
    }
    InstallHitRows();
    cHudPausePage* accessories = Page(2);
    if (focus == 0) {
        cHudScreenSubscr085* sets = weaponSets;
        const int code = sets != nullptr ? sets->Edit() : 0;
        if (code == 1) {
            sets->SetEditing(0);
            ChangeTo(kTabBar);
            return;
        }
        // The weapon set page has placed the weapon itself.
        if (code == 3) {
            equipmentChanged = 1;
            return;
        }
        if (TabKeys() != 0 || HudMenuDirection == 0)
            return;
        if (IsRightMoved(0) != 0 && accessories != nullptr && accessories->GetEntryCount() > 0) {
            PlaySe(kPaneCue);
            PaneFocus(1, 1, 2);
        }
        return;
    }
    const int code = accessories != nullptr ? accessories->StepPage() : 0;
    if (code == 1) {
        if (accessories != nullptr)
            accessories->SetActive(0);
        ChangeTo(kTabBar);
        return;
    }
    if (code == 3) {
        EquipmentResult(code, accessories, 1);
        return;
    }
    if (TabKeys() != 0)
        return;
    if (IsLeftMoved(0) != 0) {
        PlaySe(kPaneCue);
        PaneFocus(0, 1, 2);
    }
}

// The accessory page chose an accessory for a slot: the same one again
// empties the slot, another is equipped there (leaving any other slot).
void cHudPauseMenu::EquipmentResult(int, cHudPausePage* page, int)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    const int accessory = page->GetChosen();
    const int slot = page->GetChosenSlot();
    if (slot < 0 || slot >= WeaponSetState::kAccessorySlots || accessory < 1 ||
        accessory >= WeaponSetState::kAccessoryIds)
        return;
    // With 5 in the slot, choosing 5 writes 0 and empties it; choosing 7 writes 7.
    const int removing = sets.GetEquippedAccessory(slot) == accessory ? 1 : 0;
    sets.EquipAccessory(slot, removing != 0 ? 0 : accessory);
    if (accessory == 12)
        Accessory12State::Set(removing != 0 ? Accessory12State::kRemoved : Accessory12State::kEquipped);
    equipmentChanged = 1;
    page->Refresh();
}

int cHudPauseMenu::IsLockedRoom() const
{
    const int room = CurrentRoom();
    return room == kLockedRoomA || room == kLockedRoomB ? 1 : 0;
}

void cHudPauseMenu::StateItems()
{
    if (GetSubState() == 0) {
        cHudScreen* left = OpenReady(3);
        cHudScreen* right = OpenReady(4);
        if (left == nullptr || right == nullptr)
            return;
        ShowTab();
        HudGaugeLayerOverrideOn();
        // openMode 2 comes from StateViewerRelease in a menu opened with type 4: the right pane
        // takes the focus that CloseTabScreens had just reset to the left.
        if (openMode == 2)
            focus = 1;
        const int locked = IsLockedRoom();
        if (cHudPausePage* items = Page(3))
            items->SetActive(locked == 0 && openMode != 2 && focus == 0 ? 1 : 0);
        if (cHudPausePage* mixing = Page(4))
            mixing->SetActive(locked == 0 && (focus == 1 || openMode == 2) ? 1 : 0);
        openMode = 0;
        if (locked != 0) {
            lockedRoom = 1;
            if (cHudScreenSubscr080* bar = TabBar())
                bar->SetLook(2);
            // The notice stays pushed when cancel goes to the tab bar, and coming back runs this
            // sub-state again, so the flag keeps a second copy off the stack.
            if (noticePushed == 0)
                cHudMessageStack::Push(kLockedNotice, kPauseLockedNoticeStyle);
            noticePushed = 1;
        }
        ChangeState(kItems, 1);
    }
    InstallHitRows();
    if (lockedRoom != 0) {
        if (IsCancelTriggered() != 0) {
            if (cHudPausePage* items = Page(3))
                items->SetActive(0);
            ChangeTo(kTabBar);
            return;
        }
        TabKeys();
        return;
    }
    if (focus == 0) {
        cHudPausePage* items = Page(3);
        // A missing page gives code 0, so the branches for other codes can use items without a
        // test.
        const int code = items != nullptr ? items->StepPage() : 0;
        if (code == 0) {
            if (TabKeys() != 0)
                return;
            if (IsRightMoved(0) != 0) {
                PlaySe(kPaneCue);
                PaneFocus(1, 3, 4);
            }
            return;
        }
        if (code == 1) {
            items->SetActive(0);
            ChangeTo(kTabBar);
            return;
        }
        ItemResult(code, items);
        return;
    }
    cHudPausePage* mixing = Page(4);
    const int code = mixing != nullptr ? mixing->StepPage() : 0;
    if (code == 0) {
        if (TabKeys() != 0)
            return;
        if (IsLeftMoved(0) != 0) {
            PlaySe(kPaneCue);
            PaneFocus(0, 3, 4);
        }
    } else if (code == 1) {
        mixing->SetActive(0);
        ChangeTo(kTabBar);
    } else if (code == 5) {
        if (cHudPausePage* items = Page(3))
            items->Refresh();
    }
}

// Item page results: 3 use (item 11 only off the shortcut slots; either
// way the menu closes for the quick item), 4 assign to a shortcut slot
// (the item already there empties it), 5 and 6 a switch item on and off.
void cHudPauseMenu::ItemResult(int code, cHudPausePage* page)
{
    const int item = page->GetChosen();
    if (code == 3) {
        if (item == kQuickItem) {
            int onSlot = 0;
            for (int i = 0; i < 3; ++i)
                onSlot |= ItemGetShortcut(i) == kQuickItem ? 1 : 0;
            if (onSlot == 0)
                ItemUse(item);
            quickItem = 1;
            ChangeTo(kClosing);
            return;
        }
        ItemUse(item);
        page->Refresh();
    } else if (code == 4) {
        const int slot = page->GetChosenSlot();
        if (slot < 0 || slot >= 3)
            return;
        // With item 6 in the slot, assigning 6 writes -1 and empties it; assigning 8 replaces it.
        ItemSetShortcut(slot, ItemGetShortcut(slot) == item ? -1 : item);
        page->Refresh();
    } else if (code == 5 || code == 6) {
        const int bit = SwitchBitOfItem(item);
        if (bit < 0)
            return;
        if (code == 5)
            cGameProgress::SetSwitchBit(bit);
        else
            cGameProgress::ClearSwitchBit(bit);
    }
}

int cHudPauseMenu::SwitchBitOfItem(int item)
{
    // The bits do not follow item order: kFirstSwitchItem uses bit 0, the next item bit 2, the
    // fifth bit 1.
    static constexpr int kBits[kSwitchItems] = {0, 2, 4, 3, 1};
    return item >= kFirstSwitchItem && item < kFirstSwitchItem + kSwitchItems ? kBits[item - kFirstSwitchItem] : -1;
}

void cHudPauseMenu::StateCollection()
{
    if (GetSubState() == 0) {
        HudGaugeLayerOverrideOff();
        OpenReady(5);
        cHudPausePage* page = Page(5);
        if (page == nullptr || page->IsReady() == 0)
            return;
        ShowTab();
        page->SetActive(1);
        page->SetLook(openedWithType != 0 ? 1 : 0);
        ChangeState(kCollection, 1);
    }
    InstallHitRows();
    cHudPausePage* page = Page(5);
    const int code = page != nullptr ? page->StepPage() : 0;
    if (code == 0) {
        TabKeys();
    } else if (code == 1) {
        page->SetActive(0);
        ChangeTo(kTabBar);
    } else if (code >= 3) {
        // Codes from 3 up are a choice. The chosen row is checked here, because the viewer states
        // after StateViewerLoad index PauseViewerTable with it unchecked.
        const int row = page->GetChosen();
        if (row >= 0 && row < kViewerRows) {
            viewerRow = row;
            ChangeTo(kViewerLoad);
        }
    }
}

// The viewer objects are the menu objects of the scene; until they are
// made the row shows no object and answers ready at once.
void cHudPauseMenu::StateViewerLoad()
{
    const cViewerRow& row = PauseViewerTable[viewerRow < 0 || viewerRow >= kViewerRows ? 0 : viewerRow];
    if (GetSubState() == 0) {
        // A menu opened through SetOpenType has not passed through StateCollection, so the page is
        // opened here; otherwise it is already held.
        OpenReady(5);
        cHudPausePage* page = Page(5);
        if (page == nullptr || page->IsReady() == 0)
            return;
        page->SetLook(openedWithType != 0 ? 1 : 0);
        if (cHudScreenSubscr080* bar = TabBar())
            bar->SetLook(1);
        viewerObjectId = row.objectId;
        viewerMessFile = row.messFile;
        MessDataManager::Request(kMessKind, viewerMessFile);
        ChangeState(kViewerLoad, 1);
        return;
    }
    if (MessDataManager::IsReady(kMessKind, viewerMessFile) == 0) {
        Watch("the viewer's message file");
        return;
    }
    HwDebugPrint("[cHudPauseMenu] viewer row %d: no viewer object 0x%x, ready at once\n", viewerRow,
                 static_cast<unsigned>(viewerObjectId));
    ChangeTo(row.afterLoad);
}

void cHudPauseMenu::StateViewerIntro()
{
    const cViewerRow& row = PauseViewerTable[viewerRow];
    if (GetSubState() == 0) {
        if (viewerObjectId == kPictureViewer && ItemIsUsable(kLastPicture) == 0) {
            int all = 1;
            for (int item = kFirstPicture; item <= kLastPictureRow && all != 0; ++item)
                if (item != kLastPicture && ItemIsUsable(item) == 0)
                    all = 0;
            // Every other picture found: the last one comes with them.
            if (all != 0)
                ItemAdd(kLastPicture, 1);
        }
        // Sub-state 0 repeats until the page below is ready; the test keeps it from creating a
        // second banner.
        if (banner == nullptr)
            banner = HudWorkManager::Create(kBannerId, kBannerPriority, -1);
        // The viewer rows with a page of their own open it here.
        static constexpr int kPageRows[kViewerRows] = {-1, -1, -1, 10, 12, kExtrasListRow, kCollectionListRow};
        // Opened during the intro so that the page is ready when its own state starts: viewer row
        // 3 opens row 10, and its next state, 13, uses row 10 in StateSubScreen.
        if (kPageRows[viewerRow] != -1 && OpenReady(kPageRows[viewerRow]) == nullptr)
            return;
        ChangeState(kViewerIntro, 1);
        return;
    }
    if (openedWithType != 0) {
        openedWithType = 0;
        ChangeTo(kViewerDetail);
        return;
    }
    ChangeTo(row.afterIntro);
}

void cHudPauseMenu::StateViewerRelease()
{
    const cViewerRow& row = PauseViewerTable[viewerRow];
    ReleaseViewer();
    if (cHudScreenSubscr080* bar = TabBar())
        bar->SetLook(0);
    ChangeTo(row.afterRelease);
    if (openMode == 1) {
        openMode = 0;
        ChangeTo(kPage038);
    } else if (openMode == 2) {
        // pageTab is still 2 here, so SwitchPage closes rows 5-16 and sets the delay. openMode
        // stays 2 for StateItems, which reads and clears it.
        tab = 1;
        SwitchPage(1);
    }
}

void cHudPauseMenu::StateViewerList()
{
    const cViewerRow& row = PauseViewerTable[viewerRow];
    // Cancel is read before the screen is asked for, so the viewer can be left even when its list
    // does not open.
    if (IsCancelTriggered() != 0) {
        PlayCancelSe();
        CloseRow(row.listRow);
        ChangeTo(kViewerRelease);
        return;
    }
    if (GetSubState() == 0) {
        if (row.listRow != kNoScreenRow && OpenReady(row.listRow) == nullptr)
            return;
        HudSystem::ShowButtonGuide(kPauseGuideMenu, kPauseGuidePriority, 0.0f);
        ChangeState(kViewerList, 4);
    }
    InstallHitRows();
    // Sub-state 4 waits for a decide and 5 counts down to the detail; cancel above still works
    // during the count.
    if (GetSubState() == 4 && IsDecideTriggered() != 0) {
        PlayDecideSe();
        detailCountdown = kChoiceCountdown;
        ChangeState(kViewerList, 5);
    } else if (GetSubState() == 5 && --detailCountdown <= 0) {
        ChangeTo(row.afterChoice);
    }
}

void cHudPauseMenu::StateViewerDetail()
{
    const cViewerRow& row = PauseViewerTable[viewerRow];
    // Sub-state 0 sets the delay, 3 waits for cancel, and 4 reaches the default branch on a later
    // frame to choose the way out.
    switch (GetSubState()) {
    case 0:
        previousData = shownData;
        delay = kDetailDelay;
        ChangeState(kViewerDetail, 3);
        return;
    case 3:
        InstallHitRows();
        if (IsCancelTriggered() != 0) {
            PlayCancelSe();
            HudSystem::CloseButtonGuide(0);
            ChangeState(kViewerDetail, 4);
        }
        return;
    default:
        // Opened for the mixing page (type 4): the list closes and the
        // viewer goes; else back to the list.
        if (openMode == 2) {
            CloseRow(row.listRow);
            ChangeTo(kViewerRelease);
        } else {
            ChangeTo(kViewerList);
        }
        return;
    }
}

// The viewer pages (subscr038, 040, 050): cancel goes back to the
// viewer's release; the page's own step runs through the screen.
void cHudPauseMenu::StateSubScreen()
{
    // Indexed by state - kPage038, so the four states must stay consecutive. 0 marks the one
    // without a page here; row 0 is the tab bar and could not be one.
    static constexpr int kRows[] = {10, 0, 12, 13};
    const int state = GetState();
    const int row = kRows[state - kPage038];
    if (IsCancelTriggered() != 0) {
        PlayCancelSe();
        CloseRow(row);
        if (state == kPage038 && openMode == 1) {
            openMode = 0;
            ChangeTo(kCollection);
        } else {
            ChangeTo(kViewerRelease);
        }
        return;
    }
    cHudScreen* screen = row != 0 ? OpenReady(row) : nullptr;
    // The viewer pages' own steps each frame.
    if (state == kPage038) {
        if (auto* list = dynamic_cast<cHudScreenSubscr038*>(screen))
            list->UpdateList();
        return;
    }
    if (state == kPage040) {
        if (auto* list = dynamic_cast<cHudScreenSubscr040*>(screen))
            list->UpdateDetails();
        return;
    }
    if (state != kPage050)
        return;
    // The collection list's step gives the selection; decide on one opens
    // its detail page.
    auto* list = dynamic_cast<cHudScreenSubscr050*>(screen);
    if (list == nullptr)
        return;
    collectionSelection = list->UpdatePage();
    if (collectionSelection >= 0 && IsDecideTriggered() != 0) {
        PlaySe(kEntryDecideCue);
        ChangeTo(kPage051);
    }
}

// The collection entry's detail (subscr051): the entry shown; one not yet
// collected explains itself in a text faded in. Decide or cancel goes back
// to the list, which recounts once the entry is collected.
void cHudPauseMenu::StateEntryDetail()
{
    cHudScreen* detail = OpenReady(kEntryDetailRow);
    if (detail == nullptr)
        return;
    // The bits count from 1: entry 0 is tested as bit 1.
    const int collected = ItemTestExtraBit(collectionSelection + 1);
    if (GetSubState() == 0) {
        const int inRoom = SceneManager::GetRoomId() > 0 ? 1 : 0;
        cHudScreenSubscr050::ShowEntryOn(detail, collectionSelection, inRoom);
        entryTextAlpha = 0.0f;
        if (collected == 0 && entryTextPushed == 0) {
            // The sum is made in signed 64 bits so that kFirstEntries can be taken off in plain
            // arithmetic: entry kFirstEntries gives the base id, the one after it the base + 1.
            const auto id = static_cast<std::uint32_t>(static_cast<std::int64_t>(kEntryTextBase) +
                                                       collectionSelection - cHudScreenSubscr050::kFirstEntries);
            entryText = cHudMessageStack::Push(id, kEntryTextStyle);
            entryTextId = id;
            entryTextPushed = 1;
            if (entryText != nullptr)
                entryText->SetAlpha(0.0f);
        }
        ChangeState(kPage051, 1);
        return;
    }
    // The player is the stack's only while its message is on top: a push
    // over it killed it.
    if (entryTextPushed != 0 && cHudMessageStack::Top() != entryTextId)
        entryText = nullptr;
    if (entryText != nullptr && entryTextAlpha < 1.0f) {
        entryTextAlpha = std::min(1.0f, entryTextAlpha + 1.0f / kEntryTextFadeFrames);
        entryText->SetAlpha(entryTextAlpha);
    }
    if (IsDecideTriggered() == 0 && IsCancelTriggered() == 0)
        return;
    // The list is looked up with Live, not OpenReady, so one that is gone is not opened again for
    // the recount.
    if (collected != 0)
        if (auto* list = dynamic_cast<cHudScreenSubscr050*>(Live(kCollectionListRow)))
            list->ShowCounts();
    PlayCancelSe();
    if (entryTextPushed != 0 && cHudMessageStack::Top() == entryTextId)
        cHudMessageStack::Pop();
    entryTextPushed = 0;
    entryText = nullptr;
    CloseRow(kEntryDetailRow);
    ChangeTo(kPage050);
}

// The extras view (subscr052): cancel goes back to the viewer's release;
// decide on an entry opens its detail while the shop has anything on sale.
void cHudPauseMenu::StateExtrasList()
{
    if (IsCancelTriggered() != 0) {
        PlayCancelSe();
        CloseRow(kExtrasListRow);
        HudSystem::CloseButtonGuide(0);
        ChangeTo(kViewerRelease);
        return;
    }
    auto* list = dynamic_cast<cHudScreenSubscr052*>(OpenReady(kExtrasListRow));
    if (list == nullptr)
        return;
    if (GetSubState() == 0) {
        HudSystem::ShowButtonGuide(kExtrasListGuide, kPauseGuidePriority, 0.0f);
        ChangeState(kPage052, 1);
    }
    // Kept in a member because StateExtrasEntry reads it after the state has changed. A negative
    // value means nothing is selected.
    extrasSelection = list->Step();
    if (extrasSelection >= 0 && IsDecideTriggered() != 0 && ShopAvailability() != 0) {
        PlaySe(kExtrasDecideCue);
        ChangeTo(kPage053);
    }
}

// The chosen extra's detail (subscr053): decide or cancel refreshes the
// view and goes back to it.
void cHudPauseMenu::StateExtrasEntry()
{
    auto* entry = dynamic_cast<cHudScreenSubscr053*>(OpenReady(kExtrasEntryRow));
    if (entry == nullptr)
        return;
    auto* list = dynamic_cast<cHudScreenSubscr052*>(Live(kExtrasListRow));
    if (GetSubState() == 0) {
        entry->ShowEntry(extrasSelection, list != nullptr ? list->GetEntryCount() : 0);
        HudSystem::ShowButtonGuide(kExtrasEntryGuide, kPauseGuidePriority, 0.0f);
        ChangeState(kPage053, 1);
        return;
    }
    if (IsDecideTriggered() == 0 && IsCancelTriggered() == 0)
        return;
    if (list != nullptr)
        list->Refresh();
    CloseRow(kExtrasEntryRow);
    ChangeTo(kPage052);
}

// The return tab has no page to wait for, so keys are read at once: a page key moves to another
// tab and decide closes the menu. Cancel does nothing here.
void cHudPauseMenu::StateReturn()
{
    if (TabKeys() != 0)
        return;
    if (IsDecideTriggered() != 0) {
        ChangeTo(kClosing);
        return;
    }
    if (GetSubState() == 0)
        ChangeState(kReturn, 1);
}

// ---- pointer

int cHudPauseMenu::HasPaneSwitch() const
{
    return GetState() == kEquipment || GetState() == kItems ? 1 : 0;
}

void cHudPauseMenu::BuildHitRows()
{
    // A row's index is the region number OnPointer gets, so the numbers in both must agree; row 7
    // stays empty. Clearing first takes away the pane switch when the new state has none.
    for (MenuHitRect& r : hitRows)
        r = {};
    for (int i = 0; i < 6; ++i)
        hitRows[i] = kPauseBaseRows[i];
    hitRows[6] = {MenuHitRect::kChoice, backLeft, 645, 1177, 685};
    // The pane switch of the two-pane tabs.
    rowsPaneSwitch = HasPaneSwitch();
    if (rowsPaneSwitch != 0)
        hitRows[8] = {MenuHitRect::kChoice, 620, 160, 660, 600};
    rowsBackLeft = backLeft;
    MenuPublishHitTable(&hitTable, this);
}

// The rows change only with the pane switch and the back prompt's place;
// only the menu writes them.
void cHudPauseMenu::InstallHitRows()
{
    if (rowsPaneSwitch != HasPaneSwitch() || rowsBackLeft != backLeft)
        BuildHitRows();
    else
        MenuPublishHitTable(&hitTable, this);
}

// Called from outside the menu's frame, so it checks the held screens itself before using them.
// Returns 1 when the region was used and 0 otherwise.
int cHudPauseMenu::OnPointer(cHudWork* work, int region)
{
    auto* menu = dynamic_cast<cHudPauseMenu*>(work);
    if (menu == nullptr)
        return 0;
    menu->Revalidate();
    if (region >= 0 && region < kTabs) {
        menu->tab = region;
        menu->ShowTab();
        // On the tab bar a press only moves the highlight; elsewhere it switches the page at once.
        if (menu->GetState() != kTabBar)
            menu->SwitchPage(region);
        return 1;
    }
    if (region == 4 || region == 5) {
        // Adds the bit of the matching key, so the press goes through TabKeys or StateTabBar just
        // as the key does.
        HudMenuTrigger |= region == 4 ? kPrevPage : kNextPage;
        return 1;
    }
    if (region == 6) {
        HudMenuTrigger |= kPauseCancelButton;
        return 1;
    }
    if (region == 8) {
        menu->PlaySe(kPaneCue);
        // Row 8 is filled only on the equipment and items tabs, so the left row is 1 or 3 and the
        // right one follows it. On items with focus 0 this calls PaneFocus(1, 3, 4).
        const int left = menu->GetState() == kEquipment ? 1 : 3;
        menu->PaneFocus(menu->focus == 0 ? 1 : 0, left, left + 1);
        return 1;
    }
    return 0;
}
