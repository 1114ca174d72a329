// The facade's slots, flags, life and frame; the message window, button
// guide and notice operations are in HudFacadeWindows.cpp.

#include "ui/element/HudFacade.h"

#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacadeState.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudNoticeObserver.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageWindow.h"

#include <mutex>

namespace {

std::mutex gObserverLock;
HudNoticeObserver gNoticeObserver;

} // namespace

// The swap hands back the previous observer, so a caller can put it back later.
HudNoticeObserver HudSetNoticeObserver(HudNoticeObserver observer)
{
    std::lock_guard<std::mutex> hold(gObserverLock);
    std::swap(gNoticeObserver, observer);
    return observer;
}

void HudReportNotice(const HudNoticeCall& call)
{
    // The observer runs with the lock held. std::mutex is not recursive, so an observer must not
    // report a notice or set another observer itself.
    std::lock_guard<std::mutex> hold(gObserverLock);
    if (gNoticeObserver)
        gNoticeObserver(call);
}

namespace HudFacadeState {

cFacade& Get()
{
    // Built on first use, so code that runs before Start can already reach the hooks and flags.
    static cFacade facade;
    return facade;
}

// Takes the slot by reference so that closing also empties it, and a second call does nothing.
void CloseSlot(cHudWork*& slot)
{
    if (slot != nullptr)
        slot->Close();
    slot = nullptr;
}

} // namespace HudFacadeState

namespace HudSystem {

using HudFacadeState::CloseSlot;
using HudFacadeState::Get;

void SetFacadeHooks(const cFacadeHooks& hooks)
{
    Get().hooks = hooks;
}

const cFacadeHooks& GetFacadeHooks()
{
    return Get().hooks;
}

void ClearScratch()
{
    for (std::uint32_t& w : Get().scratch)
        w = 0;
}

// The slots are emptied and the manager started before the hooks run, so a hook can already create
// elements. The interface is reported up only after the hooks and the cursor pool are done.
void Start()
{
    HudFacadeState::cFacade& f = Get();
    f.active = 1;
    f.ClearSlots();
    HudWorkManager::Startup();
    if (f.hooks.screensStart != nullptr)
        f.hooks.screensStart();
    if (f.hooks.holdersStart != nullptr)
        f.hooks.holdersStart();
    HudCursorPool::Start();
    f.interfaceUp.store(1);
    ClearScratch();
    InstallKeyGlyphLookup();
}

int IsActive()
{
    return Get().active;
}

int ReleaseWorkData(std::uint32_t hudId)
{
    // With the facade inactive this answers 0 without touching the work data.
    return Get().active != 0 ? HudWorkData::Release(hudId) : 0;
}

int IsInterfaceUp()
{
    return Get().interfaceUp.load();
}

// The order matters: cursors follow the positions of this frame, and the pool must see dead
// targets while they still exist, which is before KillDead removes them.
void UpdateElements()
{
    HudWorkManager::Update();
    HudCursorPool::Update();
    HudWorkManager::KillDead();
}

// With keepBanner nonzero the chapter end banner and the hold flag both survive; everything else
// is closed or reset either way.
void CloseAll(int keepBanner)
{
    HudFacadeState::cFacade& f = Get();
    if (f.hooks.closeObjectElements != nullptr)
        f.hooks.closeObjectElements();
    ClearScratch();
    if (f.hooks.holdersEnd != nullptr)
        f.hooks.holdersEnd(keepBanner, 1);
    HudCursorPool::End();
    CloseMessageWindow();
    if (keepBanner == 0)
        CloseChapterEndBanner();
    CloseButtonGuide(1);
    if (f.hooks.menuFlowClose != nullptr)
        f.hooks.menuFlowClose();
    if (f.hooks.closeScreens != nullptr)
        f.hooks.closeScreens(keepBanner);
    CloseSlot(f.roomNotice);
    CloseSlot(f.globalElement);
    if (keepBanner == 0) {
        // The banner slot is changed under the manager's lock, the same one ForgetSwept takes for
        // it.
        HwLockGuard hold(HudWorkManager::GetLock());
        CloseSlot(f.chapterEndBanner);
    }
    CloseSlot(f.acquireNotice);
    CloseSlot(f.itemNotice);
    CloseSlot(f.mouseCursor);
    f.altPickup = 0;
    if (keepBanner == 0)
        f.hold = 0;
    f.noticeShown = 0;
    f.resultRunning = 0;
}

void Shutdown()
{
    HudFacadeState::cFacade& f = Get();
    if (f.hooks.holdersEnd != nullptr)
        f.hooks.holdersEnd(1, 0);
    HudCursorPool::End();
    CloseChapterEndBanner();
    CloseSlot(f.globalElement);
    // The layout points into file memory, so it lets go of it here and must be loaded again before
    // another lookup.
    f.comboLayout.Unbind();
    if (f.hooks.screensShutdown != nullptr)
        f.hooks.screensShutdown();
    HudWorkManager::Shutdown();
    // The manager dropped every element: the slots name none now.
    f.ClearSlots();
    f.interfaceUp.store(0);
}

// Clears each slot that names the element, without calling Close on it. A slot left out of this
// method would keep pointing at an element that is gone.
void ForgetSwept(const cHudWork* work)
{
    HudFacadeState::cFacade& f = Get();
    for (cHudWork** slot : {&f.globalElement, &f.acquireNotice, &f.itemNotice, &f.mouseCursor, &f.buttonGuide,
                            &f.subButtonGuide, &f.roomNotice, &f.stageResult})
        if (*slot == work)
            *slot = nullptr;
    if (f.messageWindow == work)
        f.messageWindow = nullptr;
    HwLockGuard hold(HudWorkManager::GetLock());
    if (f.chapterEndBanner == work)
        f.chapterEndBanner = nullptr;
}

// ---- flags

int GetHoldFlag() { return Get().hold.load(); }
// A set hold flag keeps ResumeGame and ClearPauseMenuOpen from lifting the pause, as noticeShown
// does. The altPickup and resultRunning flags have no such effect.
void SetHoldFlag() { Get().hold.store(1); }
void ClearHoldFlag() { Get().hold.store(0); }
int GetAltPickupFlag() { return Get().altPickup.load(); }
void SetAltPickupFlag() { Get().altPickup.store(1); }
void ClearAltPickupFlag() { Get().altPickup.store(0); }
int IsNoticeShown() { return Get().noticeShown.load(); }
void SetNoticeShown() { Get().noticeShown.store(1); }
void ClearNoticeShown() { Get().noticeShown.store(0); }
int IsResultScreenRunning() { return Get().resultRunning.load(); }
void SetResultScreenRunning() { Get().resultRunning.store(1); }
void ResetResultScreen() { Get().resultRunning.store(0); }

int GetScreenStateFlags()
{
    // Bit 0 is altPickup and bit 1 noticeShown: a notice alone gives 2, both together give 3.
    return (Get().altPickup.load() != 0 ? 1 : 0) | (Get().noticeShown.load() != 0 ? 2 : 0);
}

void SetNoticeHoldFlags(int hold, int altPickup, int noticeShown)
{
    // Three separate stores, so another thread can see the new hold value beside the old
    // noticeShown.
    Get().hold.store(hold);
    Get().altPickup.store(altPickup);
    Get().noticeShown.store(noticeShown);
}

void PauseGame()
{
    GameFlags::SetBits(2, HudPauseBit);
}

// Lifts the pause unless a hold, a shown notice or a running menu flow needs it. The result is the
// menu flow's state: 0 comes back both when the pause was lifted and when a hold or notice blocked
// it.
int ResumeGame()
{
    HudFacadeState::cFacade& f = Get();
    if (f.hold.load() != 0 || f.noticeShown.load() != 0)
        return 0;
    const int running = f.hooks.menuFlowRunning != nullptr ? f.hooks.menuFlowRunning() : 0;
    if (running == 0)
        GameFlags::ClearBits(2, HudPauseBit);
    return running;
}

void MarkPauseMenuOpen()
{
    PauseGame();
}

// Applies the same conditions as ResumeGame, but here 1 means that the pause bit was really
// cleared.
int ClearPauseMenuOpen()
{
    HudFacadeState::cFacade& f = Get();
    if (f.hold.load() != 0 || f.noticeShown.load() != 0)
        return 0;
    if (f.hooks.menuFlowRunning != nullptr && f.hooks.menuFlowRunning() != 0)
        return 0;
    GameFlags::ClearBits(2, HudPauseBit);
    return 1;
}

// ---- scripted answers

void SetScriptedAnswer(int answer)
{
    Get().scripted.answer = answer;
}

const std::vector<cWindowCall>& WindowCalls()
{
    // Refers to the live list, so ClearWindowCalls empties what an earlier caller still holds.
    return Get().scripted.calls;
}

void ClearWindowCalls()
{
    Get().scripted.calls.clear();
}

void EnableMessageWindowChoice()
{
    // Requests made while no message window is open are not counted.
    if (IsMessageWindowOpen() != 0)
        ++Get().scripted.choiceEnables;
}

int MessageWindowChoiceEnables()
{
    return Get().scripted.choiceEnables;
}

void SetInterfaceUp(int up)
{
    Get().interfaceUp.store(up);
}

// ---- combo layout

int LoadComboLayout()
{
    std::uint32_t size = 0;
    const void* data = FindFile("core.dat\\comboLayout.cll", &size);
    if (data == nullptr) {
        HwDebugPrint("[HudSystem] core.dat\\comboLayout.cll not loaded: no combo layout");
        // A failed load also drops the layout bound before, so lookups find nothing instead of
        // reading old data.
        Get().comboLayout.Unbind();
        return 0;
    }
    // Bind keeps pointers into the bytes found here, so they must stay loaded while the layout is
    // in use. Its 0 for a refused file is passed on, the same answer as for one not found.
    return Get().comboLayout.Bind(data, size);
}

const ComboLayout& GetComboLayout()
{
    return Get().comboLayout;
}

ComboLayout& ComboLayoutForTests()
{
    return Get().comboLayout;
}

} // namespace HudSystem
