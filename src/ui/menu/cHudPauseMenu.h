#pragma once
// The in-game pause menu (0x60b00900, priority 255): an element without a
// layout that drives the tab bar and the page screens through its state
// table. The menu flow creates it, may give it an open type, polls
// IsFinished and closes it. While it runs the game is held by the
// menu-pause bit, the in-game sounds are paused, the HUD is in its menu
// arrangement and filter 19 is on; OnClose undoes all of it. Screen
// pointers are tested against the screen manager before every use, so a
// screen ended by a room release is dropped, never touched.

#include "ui/menu/HudWaitWatch.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cHudPauseMenuHold.h"
#include "ui/element/cHudMenuWork.h"

#include <cstdint>

class cHudScreen;
class cHudPausePage;
class cMessPlayerHud;
class cHudScreenSubscr080;
class cHudScreenSubscr085;

class cHudPauseMenu : public cHudInputWork {
public:
    static constexpr std::uint32_t kHudId = 0x60b00900u;
    static constexpr int kPriority = 255;
    static constexpr int kScreenRows = 18, kNoScreenRow = 18, kViewerRows = 7, kHitRows = 40, kTabs = 4;
    static constexpr int kOpenedFrames = 30, kSwitchDelay = 8, kCloseDelay = 15, kChoiceCountdown = 25,
                         kDetailDelay = 30;
    static constexpr std::uint32_t kPauseTrigger = 0x200, kNextPage = 0x2000, kPrevPage = 0x400;
    static constexpr int kMessKind = 4, kMessNumber = 0;
    static constexpr int kOpenCue = 181, kTabDecideCue = 285, kTabMoveCue = 290, kPaneCue = 297, kChoiceCue = 296;
    static constexpr int kQuickItem = 11, kEntryDecideCue = 30;
    // The switch items 69-73 and their switch bits 0, 2, 4, 3, 1 (-1 for
    // any other item).
    static constexpr int kFirstSwitchItem = 69, kSwitchItems = 5;
    static int SwitchBitOfItem(int item);
    static constexpr int kCollectionListRow = 13, kEntryDetailRow = 14, kEntryTextStyle = 3, kEntryTextFadeFrames = 15;
    static constexpr std::uint32_t kEntryTextBase = 0x40060065u;
    static constexpr std::uint32_t kLockedNotice = 0x4000017au;
    // The extras view (subscr052) and its entry (subscr053): their rows,
    // button guides and the cue of a chosen entry.
    static constexpr int kExtrasListRow = 15, kExtrasEntryRow = 16, kExtrasListGuide = 7, kExtrasEntryGuide = 3,
                         kExtrasDecideCue = 42;
    static constexpr int kLockedRoomA = 0xb00, kLockedRoomB = 0xf00;
    // The viewer's banner, and the picture viewer's items: 62 is granted
    // once 40-61 and 63-67 are all found.
    static constexpr std::uint32_t kBannerId = 0x60b00110u;
    static constexpr int kBannerPriority = 239, kPictureViewer = 0xa3000, kFirstPicture = 40, kLastPicture = 62,
                         kLastPictureRow = 67;
    // Frames a wait of a handler runs before it says so once.
    static constexpr int kWatchFrames = cHudWaitWatch::kFrames;

    enum eState : int {
        kOpen = 0, kFinished = 1, kClosing = 2, kLoading = 3, kTabBar = 4, kEquipment = 5, kItems = 6,
        kCollection = 7, kViewerLoad = 8, kViewerIntro = 9, kViewerRelease = 10, kViewerList = 11,
        kViewerDetail = 12, kPage038 = 13, kUnused14 = 14, kPage040 = 15, kPage050 = 16, kPage051 = 17,
        kPage052 = 18, kPage053 = 19, kReturn = 20, kStateCount = 21
    };

    struct cViewerRow {
        std::int32_t objectId, messFile, listRow, afterLoad, afterIntro, afterRelease, afterChoice;
    };
    static const std::uint32_t PauseScreenTable[kScreenRows];
    static const int PauseTabStateTable[kTabs];
    static const cViewerRow PauseViewerTable[kViewerRows];

    // What the menu asks of the parts above the UI; app installs them,
    // each may be null (nothing happens). The filter and the markers are
    // cHudPauseMenuHold's.
    struct cServices {
        void (*playerStatusRefresh)() = nullptr;
        // The room the rules read (null: the scene's current room).
        int (*currentRoom)() = nullptr;
    };
    static void SetServices(const cServices& services);
    static const cServices& GetServices();
    // The player's status refresh the pause menus run after each state
    // handler, once a frame.
    static void RefreshPlayerStatus();

    cHudPauseMenu();
    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    // The flow's calls.
    void SetOpenType(int type);
    int IsFinished() const { return finished; }
    int UsedQuickItem() const { return quickItem; }
    // Whether the equipment was changed while the menu ran.
    int IsEquipmentChanged() const { return equipmentChanged; }
    static int OnPointer(cHudWork* menu, int region);

    // ---- read by tests and the flow's log
    int GetTab() const { return tab; }
    int GetPreviousTab() const { return previousTab; }
    int GetFocus() const { return focus; }
    int GetOpenMode() const { return openMode; }
    int GetViewerRow() const { return viewerRow; }
    const cHudWork* GetBanner() const { return banner; }
    int GetOpenedFrames() const { return openedFrames; }
    const cHudPauseMenuHold& GetHold() const { return hold; }
    const cHudWaitWatch& GetWatch() const { return watch; }
    cHudScreen* GetScreen(int row);
    const MenuHitTable& GetHitTable() const { return hitTable; }
    const MenuHitRect& GetHitRow(int i) const { return hitRows[i < 0 || i >= kHitRows ? 0 : i]; }
    int GetLockedRoom() const { return lockedRoom; }
    int GetOpenType() const { return openType; }
    // The collection list's selection of its last step (-1 none).
    int GetCollectionSelection() const { return collectionSelection; }
    float GetEntryTextAlpha() const { return entryTextAlpha; }
    // The extras view's selection of its last step (-1 none).
    int GetExtrasSelection() const { return extrasSelection; }
    // The 40 pointer rows of the state rebuilt and published.
    void BuildHitRows();

protected:
    // Flow tests script the two words the flow reads.
    void SetFinished(int on) { finished = on; }
    void SetEquipmentChanged(int on) { equipmentChanged = on; }

private:
    using cHandler = void (cHudPauseMenu::*)();
    static const cHandler kHandlers[kStateCount];

    void StateOpen();
    void StateFinished();
    void StateClosing();
    void StateLoading();
    void StateTabBar();
    void StateEquipment();
    void StateItems();
    void StateCollection();
    void StateViewerLoad();
    void StateViewerIntro();
    void StateViewerRelease();
    void StateViewerList();
    void StateViewerDetail();
    void StateSubScreen();
    void StateEntryDetail();
    void StateExtrasList();
    void StateExtrasEntry();
    void StateNothing() {}
    void StateReturn();

    // The held screens checked against the screen manager (a freed or
    // ended one forgotten with its typed views).
    void Revalidate();
    // Revalidate's look at the banner and the held screens.
    void DropLost();
    void ReleaseViewer();
    void Hold(int row, cHudScreen* screen);
    // The screen of a row, as of the last check.
    cHudScreen* Live(int row);
    cHudPausePage* Page(int row);
    cHudScreenSubscr080* TabBar();
    // Opens the row's screen once; the screen when it is open and ready.
    cHudScreen* OpenReady(int row);
    void CloseRow(int row);
    void ShowTab();
    // 1 when a tab key moved the tab (and switched the page).
    int TabKeys();
    void SwitchPage(int to);
    void LeaveLockedLook();
    void CloseTabScreens(int which);
    void EquipmentResult(int code, cHudPausePage* page, int pane);
    void ItemResult(int code, cHudPausePage* page);
    void PaneFocus(int pane, int pageRowLeft, int pageRowRight);
    int IsLockedRoom() const;
    // 1 in the two-pane tabs, whose rows have the pane switch.
    int HasPaneSwitch() const;
    // The frame's rows (states 4-7, 11 and 12): published every frame,
    // rebuilt when what they show has changed.
    void InstallHitRows();
    void ChangeTo(int state, int subState = 0);
    void Watch(const char* what) { watch.Wait(what); }
    void RunFrame();

    std::int32_t openedFrames = 0;
    std::int32_t nextState = kEquipment;
    std::int32_t messKind = kMessKind;
    std::int32_t finished = 0;
    cHudScreen* screens[kScreenRows] = {};
    cHudPausePage* pages[kScreenRows] = {};
    cHudScreenSubscr080* tabBar = nullptr;
    cHudScreenSubscr085* weaponSets = nullptr;
    std::uint32_t screensFreed = 0;
    std::int32_t backLeft = 1020;
    std::int32_t delay = 0;
    std::int32_t lastState = -1;
    std::int32_t tab = 0, previousTab = 0, pageTab = 0;
    std::int32_t detailCountdown = 0;
    std::int32_t focus = 0;
    std::int32_t viewerRow = 0, selectedEntry = 0;
    void* viewerObject = nullptr;
    std::int32_t viewerObjectId = -1;
    std::int32_t shownData = -1, previousData = -1;
    std::int32_t viewerMessFile = -1;
    cHudWork* banner = nullptr;
    cHudWork* detailPanel = nullptr;
    cHudWork* footer = nullptr;
    std::int32_t openType = -1, openedWithType = 0;
    std::int32_t openMode = 0;
    std::int32_t quickItem = 0;
    std::int32_t equipmentChanged = 0;
    MenuHitRect hitRows[kHitRows] = {};
    MenuHitTable hitTable = {};
    // What the rows were last built for (-1: not yet).
    std::int32_t rowsPaneSwitch = -1, rowsBackLeft = -1;
    std::int32_t wheelRepeat = 0;
    std::int32_t collectionSelection = -1;
    std::int32_t extrasSelection = -1;
    // The collection entry's explanation on the message stack.
    cMessPlayerHud* entryText = nullptr;
    std::uint32_t entryTextId = 0;
    std::int32_t entryTextPushed = 0;
    float entryTextAlpha = 0.0f;
    cHudPauseMenuHold hold;
    std::int32_t lockedRoom = 0, noticePushed = 0;
    cHudWaitWatch watch;
};

// The flow's game menu is the pause menu itself: its finished flag,
// equipment word and open type are the menu's.
using HudGameMenuWork = cHudPauseMenu;
