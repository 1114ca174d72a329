/*
 * Runs a tabbed menu as a state machine stepped by Update: enter, load, run, leave. Entering
 * pauses the game and its sound under a fade to black; Load then polls until the back element's
 * data and the message file are ready, creates the front elements and fades in. Run moves the tab
 * and tells the pages, created in OnOpen with this menu as their navigator, which of them is
 * active. LeaveMenu lifts the pause and raises done, while OnClose gives back what is still held,
 * so a menu closed midway is covered too.
 */
#include "ui/menu/cHudSetSelectMenu.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "render/FadeManager.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuMode.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/hud/HudCueLog.h"
#include "ui/hud/HudFacade.h"
#include "ui/menu/cHudSetSelectPage.h"
#include "ui/mess/MessDataManager.h"
#include "ui/screen/HudMenuOpenFlag.h"

namespace {
constexpr int kSetSelectStripParts[cHudSetSelectMenu::kTabs] = {1, 2, 3, 4, 6, 5};
constexpr std::uint32_t kSetSelectGridMessages[6] = {0x40000126u, 0x40000127u, 0x40000126u,
                                                     0x40000127u, 0x40000128u, 0x40000129u};
constexpr int kSetSelectRoleOffsets[12] = {0, 5, 10, 15, 20, 25, 40, 45, 50, 55, 60, 70};
constexpr int kSetSelectMenuMode = 2;
constexpr int kSetSelectPagePriority = 255;
constexpr int kSetSelectStripCursorPart = 2;
constexpr int kSetSelectPauseWord = 2;
constexpr std::uint32_t kSetSelectBlack = 0xff000000u;
// The message id that ends every text player.
constexpr std::uint32_t kSetSelectEveryText = 0x7fffffffu;

cHudSetSelectMenu::cServices gSetSelectServices;

cObj* SetSelectMakePreview()
{
    if (gSetSelectServices.makePreview != nullptr)
        return gSetSelectServices.makePreview();
    return ObjManager::CreateEventObj(cHudSetSelectMenu::kPreviewId);
}
} // namespace

void cHudSetSelectMenu::SetServices(const cServices& services)
{
    gSetSelectServices = services;
}

// Ranks an element relative to the back element's default priority: role 2 with offset 1 gives
// base + 10 + 1. A role outside 1 to 11 gets the plain base, and an offset that would bring the
// sum to 256 or more is dropped.
int SetSelectPriority(int role, int offset)
{
    const int base = HudId::GetDefaultPriority(cHudSetSelectMenu::kBackId);
    const int p = base + (role >= 1 && role <= 11 ? kSetSelectRoleOffsets[role] : 0);
    return p + offset < 256 ? p + offset : p;
}

// Weapons 8, 7 and 6 go to cells 4, 5 and 7, so a cell cannot be computed from the number;
// unlisted weapons share cell 0.
int SetSelectWeaponCell(int weapon)
{
    switch (weapon) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 8: return 4;
    case 7: return 5;
    case 6: return 7;
    default: return 0;
    }
}

int SetSelectAccessoryCell(int accessory)
{
    return accessory >= 1 && accessory <= 8 ? accessory - 1 : 0;
}

// Two columns per row: row 2, column 1 is index 5. The column is checked as well as the index,
// since row 0, column 2 would otherwise read row 1's first message.
std::uint32_t SetSelectGridMessage(int row, int column)
{
    const int i = row * 2 + column;
    return row >= 0 && column >= 0 && column < 2 && i < 6 ? kSetSelectGridMessages[i] : kSetSelectGridMessages[0];
}

// Works as a toggle: choosing the accessory already in the slot empties it and still returns 1.
// After equipping, the slot is read back, so 1 means the accessory is really in it.
int SetSelectEquipAccessory(int column, int accessory)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (column < 0 || column >= WeaponSetState::kAccessorySlots || accessory < 1 ||
        accessory >= WeaponSetState::kAccessoryIds)
        return 0;
    if (sets.GetEquippedAccessory(column) == accessory) {
        sets.ClearAccessorySlot(column);
        return 1;
    }
    sets.EquipAccessory(column, accessory);
    return sets.GetEquippedAccessory(column) == accessory ? 1 : 0;
}

// Page ids step by 0x10 from the menu's own id: tab 0 is kId + 0x10, tab 1 is kId + 0x20.
std::uint32_t cHudSetSelectMenu::PageId(int t)
{
    return t >= 0 && t < kTabs ? kId + 0x10u * static_cast<std::uint32_t>(t + 1) : kId + 0x10u;
}

int cHudSetSelectMenu::StripPart(int t)
{
    return t >= 0 && t < kTabs ? kSetSelectStripParts[t] : kSetSelectStripParts[0];
}

int cHudSetSelectMenu::Start()
{
    cHudMenuWork::Start();
    ChangeState(kEnter);
    tab = previousTab = 0;
    depth = previousDepth = 1;
    horizontal = pageKeys = 1;
    countdown = done = 0;
    preview = nullptr;
    fade = requested = paused = 0;
    // The in-game HUD in its menu mode while the menu runs.
    HudHideForMenu();
    hudHidden = 1;
    for (cHudWork*& f : front)
        f = nullptr;
    for (cHudWork*& p : pages)
        p = nullptr;
    cHudMessageStack::Reset();
    return 1;
}

// Gives null for a bad tab, an empty slot or an element of another class, so loops over the tabs
// can skip gaps.
cHudSetSelectPage* cHudSetSelectMenu::Page(int t) const
{
    return t >= 0 && t < kTabs ? dynamic_cast<cHudSetSelectPage*>(pages[t]) : nullptr;
}

void cHudSetSelectMenu::OnOpen()
{
    for (int t = 0; t < kTabs; ++t) {
        pages[t] = HudWorkManager::Create(PageId(t), kSetSelectPagePriority, -1);
        if (cHudSetSelectPage* p = Page(t))
            p->SetNavigator(this);
    }
}

void cHudSetSelectMenu::OnClose()
{
    // Pages lose their pointer to this menu before they are closed, so none can reach it through
    // the navigator while it shuts down.
    for (int t = 0; t < kTabs; ++t)
        if (cHudSetSelectPage* p = Page(t))
            p->SetNavigator(nullptr);
    for (cHudWork*& p : pages)
        HudCloseHeld(p);
    for (cHudWork*& f : front)
        HudCloseHeld(f);
    if (preview != nullptr)
        preview->Retire();
    preview = nullptr;
    // A menu closed before it left: the pause and the sound come back.
    if (paused != 0) {
        GameFlags::ClearBits(kSetSelectPauseWord, HudPauseBit);
        SoundEndMenuPause();
        paused = 0;
    }
    if (hudHidden != 0)
        HudShowAfterMenu();
    hudHidden = 0;
    HudWorkData::Release(kBackId);
    cHudMessageStack::Clear();
    if (requested != 0)
        MessDataManager::Release(kMessKind, kMessNumber);
    requested = 0;
}

// Gives the current tab's strip part the cursor's colour and moves the cursor onto it; the other
// parts are reset, which clears the last tab's highlight.
void cHudSetSelectMenu::FollowTab()
{
    cHudWork* strip = front[1];
    cHudWork* cursor = front[2];
    if (strip == nullptr)
        return;
    for (int t = 0; t < kTabs; ++t) {
        const int part = StripPart(t);
        if (t == tab && cursor != nullptr) {
            if (const D3DXVECTOR4* c = cursor->GetPartCurrentColor(1))
                strip->SetPartColor(part, *c);
            if (const D3DXVECTOR4* at = strip->GetPartPosition(part))
                cursor->SetPartPosition(kSetSelectStripCursorPart, *at);
        } else {
            strip->ResetPartColor(part);
        }
    }
    strip->SetPartVisible(kSetSelectStripCursorPart, depth == 0 ? 1 : 0, 1);
}

void cHudSetSelectMenu::Run()
{
    previousDepth = depth;
    previousTab = tab;
    // No input is read and no page is switched while the countdown runs: a value of 3 skips three
    // frames, and the fourth acts.
    if (countdown > 0) {
        --countdown;
        return;
    }
    // The leave trigger works at every depth, but cancel leaves only from depth 0; deeper, it is
    // not acted on here.
    if (IsTriggerMask(kLeaveTrigger) != 0 || (depth == 0 && IsCancelTriggered() != 0)) {
        ChangeState(kLeaving);
        return;
    }
    if (depth == 0) {
        if (horizontal != 0)
            MoveGridCursorWrap(&tab, kTabs, kTabs, 1, kTabCue);
        if (pageKeys != 0) {
            const int before = tab;
            // kTabs is added before the step back so that tab 0 wraps to kTabs - 1 instead of
            // giving a negative remainder.
            if (IsTriggerMask(kPrevPage) != 0)
                tab = (tab + kTabs - 1) % kTabs;
            else if (IsTriggerMask(kNextPage) != 0)
                tab = (tab + 1) % kTabs;
            if (tab != before)
                HudPlayCue(this, kTabCue);
        }
    }
    // A newly chosen page starts over from state 0 before it is made active below.
    if (tab != previousTab && pages[tab] != nullptr)
        pages[tab]->ChangeState(0);
    for (int t = 0; t < kTabs; ++t)
        if (cHudSetSelectPage* p = Page(t))
            p->SetActive(t == tab ? 1 : 0);
    FollowTab();
}

void cHudSetSelectMenu::Load()
{
    // The requests go out once, then this runs each frame until both are ready. OnClose reads
    // requested to know whether the message file must be released.
    if (requested == 0) {
        HudWorkData::Load(kBackId);
        MessDataManager::Request(kMessKind, kMessNumber);
        requested = 1;
    }
    if (HudWorkData::IsReady(kBackId) == 0 || MessDataManager::IsReady(kMessKind, kMessNumber) == 0)
        return;
    HudSetMenuOpen();
    preview = SetSelectMakePreview();
    cFadeManager::Remove(fade);
    fade = cFadeManager::Set(0, kSetSelectBlack, 0, kEntryFadeFrames, 0, 0, kFadeOrder, -1);
    front[0] = HudWorkManager::Create(kBackId, SetSelectPriority(1), -1);
    front[1] = HudWorkManager::Create(kStripId, SetSelectPriority(2, 1), -1);
    front[2] = HudWorkManager::Create(kTabCursorId, SetSelectPriority(2, 2), -1);
    front[3] = HudWorkManager::Create(kTextFrameId, SetSelectPriority(11), -1);
    front[4] = HudWorkManager::Create(kTitleId, SetSelectPriority(7), -1);
    for (int t = 0; t < kTabs; ++t)
        if (cHudSetSelectPage* p = Page(t))
            p->UpdatePage();
    if (front[3] != nullptr) {
        front[3]->SetPartVisible(100, 0, 1);
        front[3]->SetPartVisible(300, 0, 1);
    }
    if (front[4] != nullptr) {
        front[4]->PlayAll(kStop);
        front[4]->PlayAll(kPause);
    }
    ChangeState(kRunning);
}

void cHudSetSelectMenu::LeaveMenu()
{
    // The leaving state calls this on each Update, so done keeps the fade and the rest of the
    // teardown from running again.
    if (done != 0)
        return;
    HudClearMenuOpen();
    cFadeManager::Set(0, kSetSelectBlack, 0, kLeaveFadeFrames, 0, 0, kFadeOrder, -1);
    MenuMode::Set(0);
    GameFlags::ClearBits(kSetSelectPauseWord, HudPauseBit);
    if (paused != 0)
        SoundEndMenuPause();
    // Cleared so that OnClose does not end the sound pause a second time.
    paused = 0;
    for (int t = 0; t < kTabs; ++t)
        if (cHudSetSelectPage* p = Page(t))
            p->SetActive(0);
    for (cHudWork*& f : front)
        HudCloseHeld(f);
    done = 1;
    HudTextPlayer::Start(kSetSelectEveryText, 0, 0, 0, 0, 0, 0);
}

void cHudSetSelectMenu::Update()
{
    cHudMenuWork::Update();
    switch (GetState()) {
    case kEnter:
        GameFlags::SetBits(kSetSelectPauseWord, HudPauseBit);
        fade = cFadeManager::Set(0, 0, kSetSelectBlack, kEntryFadeFrames, cFadeManager::kHold, 0, kFadeOrder, -1);
        SoundBeginMenuPause();
        paused = 1;
        MenuMode::Set(kSetSelectMenuMode);
        ChangeState(kLoading);
        break;
    case kLoading:
        Load();
        break;
    case kRunning:
        Run();
        break;
    case kLeaving:
        LeaveMenu();
        break;
    default:
        break;
    }
}
