// The older menu of MenuMode 2, built directly on layout groups of the
// "subscr" files 16-21: a tab bar of six items, four plain pages and the
// weapon page, whose two panels show and change weapon sets 0 and 1.

#include "ui/element/MenuFlow.h"

#include "hw/debug/HwDebug.h"
#include "render/FadeManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "ui/FrontUi.h"
#include "ui/MessPlayerHud.h"
#include "ui/element/HudMenuInput.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDataNames.h"
#include "ui/layout/IdWorkManager.h"

namespace MenuFlow {

namespace {

constexpr int kTabs = 6;
constexpr int kOpenTimeout = 600;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr int kLayer = 72;
constexpr int kActiveNode = 20, kActiveSecondNode = 30;
constexpr std::uint32_t kRight = 0xa0006u, kLeft = 0x50009u, kPageForward = 0x6000u, kPageBack = 0xc00u;

struct cLayoutPage {
    int file;
    int scenes[2];
    int priorities[2];
    int groups[2] = {-1, -1};
    int requested = 0;
};

cLayoutPage gPages[7] = {
    {0, {-1, -1}, {0, 0}},      {16, {0, 1}, {100, 120}}, {17, {0, 2}, {110, 110}}, {18, {0, -1}, {110, 0}},
    {19, {0, -1}, {110, 0}},    {20, {0, -1}, {110, 0}},  {21, {0, -1}, {110, 0}},
};

cLayoutPage& Page(int page)
{
    return gPages[page >= 1 && page <= 6 ? page : 0];
}

// The weapon page (page 2): panel p is weapon set p (groups[p]), slot 0 the
// hands and slot 1 the feet. Each slot row holds ten weapon nodes
// (slot x 100 + weapon x 10 + 100) and a cursor node (slot x 10 + 20); the
// list of a slot is a group of its own with four items for the hands and
// two for the feet.
constexpr int kWeaponPage = 2;
constexpr int kPanels = 2, kSlots = 2, kRowWeapons = 10;
constexpr int kListPriority = 120;
constexpr int kListItems[kSlots] = {4, 2};
constexpr int kSetUpFrames = 5;
constexpr std::uint32_t kPageHelp = 0x40000000u, kListHelp = 0x40000000u;
constexpr int kPageHelpX = 500, kPageHelpY = 590, kListHelpX = 400, kListHelpY = 445, kHelpPriority = 130;
// The directions of the menu words with their repeats.
constexpr std::uint32_t kUp = 0x40008u, kDown = 0x80004u, kLeftDir = 0x10001u, kRightDir = 0x20002u;

struct cWeaponPage {
    int countdown = 0;
    int panel = 0;
    int slot = 0;
    int listGroup = -1;
    int listCursor = 0;
    std::uint32_t help = MessPlayerManager::kNoMessage;
};
cWeaponPage gWeaponPage;

void Cue(int cue);

void Help(std::uint32_t message, int x, int y)
{
    if (message == gWeaponPage.help)
        return;
    gWeaponPage.help = message;
    MessPlayerManager::PlayEx(message, x, y, 0, 0, 0, kHelpPriority);
}

void KillHelp()
{
    Help(MessPlayerManager::kNoMessage, 0, 0);
}

cIdWorkBase* Node(int group, int number)
{
    return group != -1 ? IdWorkManager::FindObject(group, number) : nullptr;
}

void PlayNode(int group, int number, int mode)
{
    if (cIdWorkBase* node = Node(group, number))
        IdWorkManager::PlayObjectTree(node, mode);
}

int WeaponNode(int slot, int weapon)
{
    return slot * 100 + weapon * 10 + 100;
}

int CursorNode(int slot)
{
    return slot * 10 + 20;
}

// Each slot row shows the node of the weapon its set holds (none for a
// code past the row's ten).
void ShowHeldWeapons()
{
    const cLayoutPage& p = Page(kWeaponPage);
    for (int panel = 0; panel < kPanels; ++panel)
        for (int slot = 0; slot < kSlots; ++slot) {
            const int held = gGameProgress.weaponSets.GetWeapon(panel, slot);
            for (int w = 0; w < kRowWeapons; ++w)
                if (cIdWorkBase* node = Node(p.groups[panel], WeaponNode(slot, w)))
                    IdWorkManager::SetTreeHideBits(node, w == held ? 1 : 0, 1);
        }
}

// The current panel plays and shows the cursor of the current slot; the
// other panel and cursors stand.
void ShowWeaponCursor()
{
    const cLayoutPage& p = Page(kWeaponPage);
    const cWeaponPage& w = gWeaponPage;
    for (int panel = 0; panel < kPanels; ++panel) {
        const int group = p.groups[panel];
        if (group == -1)
            continue;
        IdWorkManager::PlayGroup(group, panel == w.panel ? 0 : 3);
        for (int slot = 0; slot < kSlots; ++slot)
            PlayNode(group, CursorNode(slot), panel == w.panel && slot == w.slot ? 0 : 3);
    }
}

void ReleaseWeaponList()
{
    if (gWeaponPage.listGroup != -1)
        IdWorkManager::ReleaseGroup(&gWeaponPage.listGroup);
    gWeaponPage.listGroup = -1;
}

void ShowListCursor()
{
    const cWeaponPage& w = gWeaponPage;
    for (int item = 0; item < kListItems[w.slot]; ++item) {
        PlayNode(w.listGroup, item * 100 + 110, item == w.listCursor ? 0 : 3);
        PlayNode(w.listGroup, item * 100 + 120, item == w.listCursor ? 0 : 3);
    }
    Help(kListHelp + static_cast<std::uint32_t>(w.listCursor), kListHelpX, kListHelpY);
}

// The slot's list: every direction moves its cursor with wrap; decide
// stores the item as the slot's weapon; decide or cancel ends the list.
void WeaponListInput()
{
    cWeaponPage& w = gWeaponPage;
    const int items = kListItems[w.slot];
    const int end = (HudMenuTrigger & HudMenuInput::kDecide) != 0                                     ? 1
                    : (HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0 ? 2
                                                                                                 : 0;
    if (end != 0) {
        Cue(end == 1 ? 30 : 32);
        if (end == 1) {
            gGameProgress.weaponSets.SetWeapon(w.panel, w.slot, w.listCursor);
            HwDebugPrint("[MenuFlow] weapon page: set %d slot %d weapon %d", w.panel, w.slot, w.listCursor);
            ShowHeldWeapons();
        }
        KillHelp();
        ReleaseWeaponList();
        return;
    }
    const int step = (HudMenuDirection & (kDown | kRightDir)) != 0 ? 1 : (HudMenuDirection & (kUp | kLeftDir)) != 0 ? -1 : 0;
    if (step != 0) {
        w.listCursor = (w.listCursor + step + items) % items;
        Cue(31);
        ShowListCursor();
    }
}

void OpenWeaponList()
{
    cWeaponPage& w = gWeaponPage;
    const cLayoutPage& p = Page(kWeaponPage);
    const int made = IdWorkManager::CreateGroup(&w.listGroup, 0, IdWorkManager::kListObjects, kLayer, kIdKindSubScreen,
                                                p.file, w.slot * 2 + 1, kListPriority, 0xFFFFFFFFu, 0);
    if (made == 0) {
        w.listGroup = -1;
        return;
    }
    w.listCursor = 0;
    ShowListCursor();
}

void SetUpWeaponPage()
{
    ReleaseWeaponList();
    gWeaponPage.countdown = kSetUpFrames;
    gWeaponPage.panel = gWeaponPage.slot = 0;
    gWeaponPage.help = MessPlayerManager::kNoMessage;
    ShowHeldWeapons();
    ShowWeaponCursor();
}

// 1 when the page went back to the tab bar.
int WeaponPageInput()
{
    cWeaponPage& w = gWeaponPage;
    if (w.countdown >= 0) {
        --w.countdown;
        return 0;
    }
    if (w.listGroup != -1) {
        WeaponListInput();
        return 0;
    }
    Help(kPageHelp, kPageHelpX, kPageHelpY);
    if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
        Cue(32);
        KillHelp();
        for (int group : Page(kWeaponPage).groups)
            if (group != -1)
                IdWorkManager::SetGroupHideBits(group, 0, 1, 1);
        return 1;
    }
    if ((HudMenuTrigger & HudMenuInput::kDecide) != 0) {
        Cue(30);
        KillHelp();
        OpenWeaponList();
        return 0;
    }
    const int panel = (HudMenuDirection & (kUp | kDown)) != 0 ? 1 - w.panel : w.panel;
    const int slot = (HudMenuDirection & (kLeftDir | kRightDir)) != 0 ? 1 - w.slot : w.slot;
    if (panel != w.panel || slot != w.slot) {
        w.panel = panel;
        w.slot = slot;
        Cue(31);
        ShowWeaponCursor();
    }
    return 0;
}

void RequestPage(int page)
{
    cLayoutPage& p = Page(page);
    if (p.file == 0 || p.requested != 0)
        return;
    IdDataManager::Request(kIdKindSubScreen, p.file);
    if (page == 1)
        MessDataManager::Request(4, 0);
    p.requested = 1;
}

int IsPageReady(int page)
{
    const cLayoutPage& p = Page(page);
    if (p.file == 0 || p.requested == 0)
        return 0;
    const int ready = IdDataManager::IsReady(kIdKindSubScreen, p.file);
    return page == 1 ? (ready != 0 && MessDataManager::IsReady(4, 0) != 0 ? 1 : 0) : ready;
}

int BuildPage(int page)
{
    cLayoutPage& p = Page(page);
    for (int i = 0; i < 2; ++i)
        if (p.scenes[i] >= 0 &&
            IdWorkManager::CreateGroup(&p.groups[i], 0, IdWorkManager::kListObjects, kLayer, kIdKindSubScreen, p.file,
                                       p.scenes[i], p.priorities[i], 0xFFFFFFFFu, 0) == 0)
            return 0;
    return 1;
}

void ReleasePage(int page)
{
    cLayoutPage& p = Page(page);
    if (page == kWeaponPage) {
        ReleaseWeaponList();
        if (gWeaponPage.help != MessPlayerManager::kNoMessage)
            KillHelp();
    }
    for (int& group : p.groups)
        if (group != -1)
            IdWorkManager::ReleaseGroup(&group);
    if (p.requested != 0) {
        IdDataManager::Release(kIdKindSubScreen, p.file);
        if (page == 1)
            MessDataManager::Release(4, 0);
    }
    p.requested = 0;
}

void Cue(int cue)
{
    SoundPlaySe("core", cue);
}

int TabPage(int cursor)
{
    return cursor >= 0 && cursor <= 4 ? cursor + 2 : 0;
}

// The tab bar's node in either of its groups.
cIdWorkBase* TabNode(int number)
{
    for (int group : Page(1).groups)
        if (cIdWorkBase* node = Node(group, number))
            return node;
    return nullptr;
}

// The cursor's tab item plays, the others stand, up to the first item the
// bar lacks.
void HighlightTabs(int cursor)
{
    for (int k = 0; k < kTabs; ++k) {
        cIdWorkBase* item = TabNode((k + 1) * 100);
        if (item == nullptr)
            break;
        IdWorkManager::PlayObjectTree(item, k == cursor ? 0 : 3);
    }
}

// Nodes 20 of both groups and 30 of the second: the bar's active look.
void ShowTabsActive(int active)
{
    const cLayoutPage& bar = Page(1);
    for (int half = 0; half < 2; ++half)
        if (cIdWorkBase* node = Node(bar.groups[half], kActiveNode))
            IdWorkManager::SetTreeHideBits(node, active, 1);
    if (cIdWorkBase* node = Node(bar.groups[1], kActiveSecondNode))
        IdWorkManager::SetTreeHideBits(node, active, 1);
}

} // namespace

void cMenuFlow::ReleaseLayoutPages()
{
    for (int page : {2, 3, 4, 5, 6, 1})
        ReleasePage(page);
}

int cMenuFlow::GetLayoutGroup(int page, int half) const
{
    return half == 0 || half == 1 ? Page(page).groups[half] : -1;
}

int cMenuFlow::GetWeaponListGroup() const
{
    return gWeaponPage.listGroup;
}

int cMenuFlow::IsLayoutPageBuilt(int page) const
{
    const cLayoutPage& p = Page(page);
    return p.groups[0] != -1 ? 1 : 0;
}

void cMenuFlow::TabInput()
{
    const bool onTabs = requestedPage == 1;
    if (onTabs && (HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
        Cue(32);
        tabCursor = 5;
        return;
    }
    if (onTabs) {
        if ((HudMenuDirection & kRight) != 0) {
            ++tabCursor;
            Cue(31);
        } else if ((HudMenuDirection & kLeft) != 0) {
            --tabCursor;
            Cue(31);
        }
    }
    tabCursor = tabCursor < 0 ? kTabs - 1 : tabCursor > kTabs - 1 ? 0 : tabCursor;
    const int step = (HudMenuDirection & kPageForward) != 0 ? 1 : (HudMenuDirection & kPageBack) != 0 ? -1 : 0;
    if (step != 0) {
        tabCursor += step;
        Cue(31);
        if (!onTabs) {
            KillHelp();
            tabCursor = tabCursor < 0 ? 4 : tabCursor > 4 ? 0 : tabCursor;
            requestedPage = TabPage(tabCursor);
        }
    }
    if (onTabs && (HudMenuTrigger & HudMenuInput::kDecide) != 0) {
        Cue(30);
        requestedPage = TabPage(tabCursor);
    }
    if ((HudMenuTrigger & kMenuButton) != 0) {
        requestedPage = 0;
        KillHelp();
    }
    HighlightTabs(tabCursor);
    currentPage = TabPage(tabCursor);
}

void cMenuFlow::PageInput()
{
    if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
        Cue(32);
        KillHelp();
        requestedPage = 1;
    } else if ((HudMenuTrigger & HudMenuInput::kDecide) != 0) {
        Cue(30);
    }
}

// The layout menu's step: the tab bar opened, the current page requested
// and built, then the tab bar's and the page's input; sub-state 2 finishes.
void cMenuFlow::LayoutStep()
{
    if (openStep == 0) {
        RequestPage(1);
        openTimeout = 0;
        openStep = 1;
        return;
    }
    if (openStep == 1) {
        if (IsPageReady(1) == 0) {
            if (++openTimeout > kOpenTimeout) {
                HwDebugPrint("[MenuFlow] tab bar not ready after %d frames", kOpenTimeout);
                cFadeManager::Set(0, kBlack, 0, 20, 0, 0, kFadePass, -1);
                subState = 2;
                openStep = 3;
            }
            return;
        }
        openStep = 2;
    }
    if (openStep == 2) {
        if (BuildPage(1) == 0)
            subState = 2;
        cFadeManager::Set(0, kBlack, 0, 20, 0, 0, kFadePass, -1);
        Cue(33);
        openStep = 3;
        return;
    }
    if (subState == 2) {
        Finish();
        return;
    }
    // The page of the tab bar's cursor (shown while the bar has the focus
    // too): a new one releases the last and starts its page step again.
    if (currentPage != lastPage) {
        ReleasePage(lastPage);
        lastPage = currentPage;
        pageStep = 0;
    }
    if (lastPage > 1) {
        if (pageStep == 0) {
            RequestPage(lastPage);
            pageStep = 1;
        } else if (pageStep == 1 && IsPageReady(lastPage) != 0) {
            if (BuildPage(lastPage) == 0)
                requestedPage = 0;
            else if (lastPage == kWeaponPage)
                SetUpWeaponPage();
            pageStep = 2;
        }
    }
    ShowTabsActive(requestedPage == 1 ? 1 : 0);
    if (subState == 0) {
        if (requestedPage <= 1 || IsLayoutPageBuilt(requestedPage) != 0)
            subState = 1;
        return;
    }
    const int before = requestedPage;
    if (currentPage == lastPage) {
        if (requestedPage == kWeaponPage) {
            if (WeaponPageInput() != 0)
                requestedPage = 1;
        } else if (requestedPage > 1) {
            PageInput();
        }
    }
    TabInput();
    if (requestedPage == 0) {
        subState = 2;
        return;
    }
    if (requestedPage != before && requestedPage > 1)
        subState = 0;
}

void cMenuFlow::Finish()
{
    if (pageChanged != 0) {
        cFadeManager::Set(0, 0, kBlack, 10, 0, 0, kFadePass, -1);
        fadeTimer = 10;
        pageChanged = 0;
        return;
    }
    if (fadeTimer != 0) {
        --fadeTimer;
        return;
    }
    Close();
    SoundResumeForMenu();
}

} // namespace MenuFlow
