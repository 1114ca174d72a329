// The facade's message window, button guides, banners and notices.

#include "ui/element/HudFacade.h"
#include "ui/element/UiFlow.h"
#include "ui/element/cHudNotices.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "save/SaveUiCalls.h"
#include "ui/element/HudFacadeState.h"
#include "ui/element/HudNoticeObserver.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudBasicWork.h"
#include "ui/element/cHudButtonGuide.h"
#include "ui/element/cHudMessageWindow.h"
#include "ui/element/cHudStageResult.h"
#include "ui/hud/HudManager.h"

namespace {

using HudFacadeState::CloseSlot;
using HudFacadeState::Get;

constexpr int kNoticePriority = 243;
constexpr std::uint32_t kAcquireNoticeId = 0x902, kItemNoticeId = 0x906, kMouseCursorId = 0x80;
constexpr int kChapterEndCue = 204, kReviveCue = 229, kRoomNoticeCue = 325;

// Only the low byte of the priority gets through: 254 passes unchanged, 256 would arrive as 0.
cHudWork* CreateFacadeWork(std::uint32_t id, int priority)
{
    return HudWorkManager::Create(id, priority & 0xFF, -1);
}

// Writes the slot and its typed view together, because ShowButtonGuide reads the view only while
// both name the same element. Null, or an element of another class, leaves the view null.
void FillGuideSlot(cHudWork* guide)
{
    HudFacadeState::cFacade& f = Get();
    f.buttonGuide = guide;
    f.buttonGuideView = dynamic_cast<cHudButtonGuide*>(guide);
}

// The guide made when there is none, and laid out for the type. Kept out
// of line: the per-frame call that finds its guide laid out stays small.
[[gnu::noinline]] cHudWork* OpenButtonGuide(int type, int priority, float yOffset)
{
    HudFacadeState::cFacade& f = Get();
    // A failed creation leaves the slot null, so the next request tries again.
    if (f.buttonGuide == nullptr)
        FillGuideSlot(CreateFacadeWork(HudSystem::kButtonGuideId, priority));
    HudSystem::LayoutButtonGuide(f.buttonGuide, type, priority, yOffset);
    return f.buttonGuide;
}

// Null is allowed, since the cast then fails too; callers hand over a fresh creation result
// unchecked. An element that is not a cHudBasicWork is left as it was.
void CloseWhenFinished(cHudWork* work)
{
    if (auto* basic = dynamic_cast<cHudBasicWork*>(work))
        basic->closeWhenFinished = 1;
}

// Overwrites the window slot without looking at what it held, so callers test WindowHeld first.
// The call is recorded before the creation, so windows that fail to open are listed as well.
cHudMessageWindow* CreateMessageWindow(std::uint32_t messageId, int priority, bool question)
{
    HudFacadeState::cFacade& f = Get();
    f.scripted.calls.push_back({messageId, question});
    cHudWork* work = CreateFacadeWork(HudSystem::kMessageWindowId, priority);
    f.messageWindow = dynamic_cast<cHudMessageWindow*>(work);
    // An element of another class cannot serve as the window. The slot does not keep it, so it is
    // closed here while its pointer is still known.
    if (f.messageWindow == nullptr && work != nullptr)
        work->Close();
    if (f.messageWindow == nullptr) {
        // Scripted answers stand for a window nobody can show.
        f.scripted.held = f.scripted.answer >= 0;
        f.scripted.choiceEnables = 0;
        HwDebugPrint("[HudSystem] message window %08x not opened%s", static_cast<unsigned>(messageId),
                     f.scripted.held ? ": answered by script" : "");
        return nullptr;
    }
    if (messageId != 0)
        f.messageWindow->SetMessageId(messageId);
    HwDebugPrint("[HudSystem] message window %08x opened", static_cast<unsigned>(messageId));
    return f.messageWindow;
}

bool WindowHeld()
{
    return Get().messageWindow != nullptr || Get().scripted.held;
}

} // namespace

namespace HudSystem {

// ---- message window

cHudMessageWindow* OpenMessageWindow(std::uint32_t messageId, int priority, int cancelSelectsSecond, int frameChoice,
                                     int layer, int withChoice)
{
    HudFacadeState::cFacade& f = Get();
    if (WindowHeld())
        return f.messageWindow;
    cHudMessageWindow* w = CreateMessageWindow(messageId, priority, withChoice != 0);
    if (w == nullptr)
        return nullptr;
    if (cancelSelectsSecond != 0)
        w->SetCancelSelectsSecond();
    w->SetPartVisible(frameChoice != 0 ? cHudMessageWindow::kFrameA : cHudMessageWindow::kFrameB, 0, 1);
    // Layer -1 means no layer is set here.
    if (layer != -1)
        w->SetLayer(layer);
    if (withChoice == 0)
        w->SetNoChoice();
    return w;
}

// Unlike OpenMessageWindow, this also changes a window that was already held: its message, frame
// and layer stay, but it is set to keep on the first answer.
cHudMessageWindow* OpenNoticeWindow(std::uint32_t messageId, int priority, int layer)
{
    HudFacadeState::cFacade& f = Get();
    if (!WindowHeld()) {
        if (cHudMessageWindow* w = CreateMessageWindow(messageId, priority, false)) {
            w->SetPartVisible(cHudMessageWindow::kFrameB, 0, 1);
            if (layer != -1)
                w->SetLayer(layer);
            w->SetNoChoice();
        }
    }
    if (f.messageWindow != nullptr)
        f.messageWindow->SetKeepOnFirstAnswer();
    return f.messageWindow;
}

int CloseMessageWindow()
{
    HudFacadeState::cFacade& f = Get();
    f.scripted.held = false;
    if (f.messageWindow == nullptr)
        return 0;
    f.messageWindow->Close();
    // Emptied at once, so the next open call creates a new window instead of returning the closed
    // one.
    f.messageWindow = nullptr;
    return 1;
}

int CloseMessageWindow2() { return CloseMessageWindow(); }

int GetMessageWindowState()
{
    HudFacadeState::cFacade& f = Get();
    if (!WindowHeld())
        return kNoWindow;
    // Comes before the element is asked, so a scripted answer overrides a real window as well:
    // with answer 1 the state is 1 whatever the window reports.
    if (f.scripted.answer >= 0)
        return f.scripted.answer;
    return f.messageWindow->GetResult();
}

int GetMessageWindowState2() { return GetMessageWindowState(); }

int IsMessageWindowOpen() { return WindowHeld() ? 1 : 0; }

void SetMessageWindowChoice()
{
    if (Get().messageWindow != nullptr)
        Get().messageWindow->SetChoice();
}

namespace {
// Lives outside cFacade, so ClearSlots does not reset it.
std::atomic<int> gMessageLock{0};
} // namespace

// Relaxed order is enough for a lone word, but it orders no other memory: do not use the lock to
// announce that other data is ready.
int GetMessageLock() { return gMessageLock.load(std::memory_order_relaxed); }
void SetMessageLock(int lock) { gMessageLock.store(lock, std::memory_order_relaxed); }

void SetMessageWindowPause()
{
    if (Get().messageWindow != nullptr)
        Get().messageWindow->RequestPause();
}

int IsMessageWindowPausing()
{
    return Get().messageWindow != nullptr ? Get().messageWindow->IsPauseRequested() : 0;
}

int IsMessageWindowPausing2() { return IsMessageWindowPausing(); }

void SetMessageWindowKeep()
{
    if (Get().messageWindow != nullptr)
        Get().messageWindow->SetKeepOnFirstAnswer();
}

cHudMessageWindow* GetMessageWindow() { return Get().messageWindow; }

// ---- button guides

cHudWork* ShowButtonGuide(int type, int priority, float yOffset)
{
    // Menus ask for their guide every frame: one kept for the type stays
    // as it is, with no look at the element's class.
    const HudFacadeState::cFacade& f = Get();
    // The pointer comparison must come before guideType is read, as it keeps a view that no longer
    // matches the slot from being followed. On this path priority and yOffset are ignored: the
    // same type with a new offset changes nothing.
    if (f.buttonGuide != nullptr && f.buttonGuideView == f.buttonGuide && f.buttonGuideView->guideType == type)
        return f.buttonGuide;
    return OpenButtonGuide(type, priority, yOffset);
}

// Puts a second guide in front of the main one, which stays in its slot at alpha 0 until
// CloseButtonGuide shows it again. There is no early return for an unchanged type: each call lays
// the guide out anew.
cHudWork* ShowSubButtonGuide(int type, int priority)
{
    HudFacadeState::cFacade& f = Get();
    if (f.subButtonGuide == nullptr)
        f.subButtonGuide = CreateFacadeWork(kButtonGuideId, 255);
    LayoutButtonGuide(f.subButtonGuide, type, 240, 0.0f);
    if (f.subButtonGuide != nullptr) {
        f.subButtonGuide->SetLayer(kSubGuideLayer);
        // Set after the layout, so the caller's priority is the last one applied, following the
        // 255 of the creation and the 240 given to the layout.
        f.subButtonGuide->SetPriority(priority);
    }
    if (f.buttonGuide != nullptr) {
        f.buttonGuide->SetLayer(kSubGuideLayer);
        f.buttonGuide->SetAlpha(0.0f);
    }
    return f.subButtonGuide;
}

// Closes one level at a time when all is 0: the first call removes the sub guide and shows the
// main one again, the next removes the main one. A nonzero value closes both in one call.
void CloseButtonGuide(int all)
{
    HudFacadeState::cFacade& f = Get();
    if (f.subButtonGuide != nullptr) {
        CloseSlot(f.subButtonGuide);
        if (f.buttonGuide != nullptr) {
            // Reverses what ShowSubButtonGuide did to the main guide. The earlier layer and alpha
            // are not remembered, so a guide that had others comes back with 0 and 1.
            f.buttonGuide->SetLayer(0);
            f.buttonGuide->SetAlpha(1.0f);
        }
        if (all == 0)
            return;
    }
    CloseSlot(f.buttonGuide);
}

void SetButtonGuideAlpha(float alpha)
{
    HudFacadeState::cFacade& f = Get();
    // While a sub guide exists it alone takes the change, which keeps the hidden main guide at
    // alpha 0.
    if (cHudWork* g = f.subButtonGuide != nullptr ? f.subButtonGuide : f.buttonGuide)
        g->SetAlpha(alpha);
}

void SetButtonGuidePriority(int priority)
{
    HudFacadeState::cFacade& f = Get();
    if (cHudWork* g = f.subButtonGuide != nullptr ? f.subButtonGuide : f.buttonGuide)
        g->SetPriority(priority);
}

cHudWork* GetButtonGuide() { return Get().buttonGuide; }
void SetButtonGuide(cHudWork* guide) { FillGuideSlot(guide); }
cHudWork* GetSubButtonGuide() { return Get().subButtonGuide; }
void SetSubButtonGuide(cHudWork* guide) { Get().subButtonGuide = guide; }

int GetButtonGuideType(const cHudWork* guide)
{
    const auto* g = dynamic_cast<const cHudButtonGuide*>(guide);
    return g != nullptr ? g->guideType : -1;
}

// ---- banners and notices

cHudWork* OpenChapterEndBanner()
{
    HudFacadeState::cFacade& f = Get();
    // Held across both the test and the creation, so two threads cannot both find the slot empty
    // and create a banner each.
    HwLockGuard hold(HudWorkManager::GetLock());
    if (f.chapterEndBanner == nullptr) {
        f.chapterEndBanner = CreateFacadeWork(kChapterEndBannerId, kBannerPriority);
        if (f.chapterEndBanner != nullptr) {
            // The cue belongs to the creation: a call that finds the banner held returns it
            // silently.
            f.chapterEndBanner->PlaySe(kChapterEndCue);
            CloseWhenFinished(f.chapterEndBanner);
        }
    }
    return f.chapterEndBanner;
}

// Creates the follow-up element even when no banner is held. The caller gets it, but no slot keeps
// it, so it is set to close when finished.
cHudWork* FollowChapterEndBanner()
{
    HudFacadeState::cFacade& f = Get();
    HwLockGuard hold(HudWorkManager::GetLock());
    cHudWork* follow = CreateFacadeWork(kChapterEndFollowId, kBannerPriority);
    CloseWhenFinished(follow);
    if (f.chapterEndBanner != nullptr) {
        HudCloseAfter(f.chapterEndBanner, 1.0f, 40.0f);
        // 0.025 times the 40 frames given above makes 1.0, so change the two numbers together.
        if (auto* basic = dynamic_cast<cHudBasicWork*>(f.chapterEndBanner))
            basic->fadeStep = 0.025f;
        // The banner now closes on its timer. Were it still held, OpenChapterEndBanner would
        // return the closing element instead of creating a new one.
        f.chapterEndBanner = nullptr;
    }
    return follow;
}

void CloseChapterEndBanner()
{
    HudFacadeState::cFacade& f = Get();
    HwLockGuard hold(HudWorkManager::GetLock());
    CloseSlot(f.chapterEndBanner);
}

cHudWork* GetChapterEndBanner()
{
    HudFacadeState::cFacade& f = Get();
    // The lock covers the read of the slot, not what the caller later does with the pointer.
    HwLockGuard hold(HudWorkManager::GetLock());
    return f.chapterEndBanner;
}

// Neither element is kept in a slot, so each call creates two new ones that must end by
// themselves.
void ShowRoomBanners()
{
    CloseWhenFinished(CreateFacadeWork(0x915, kBannerPriority));
    CloseWhenFinished(CreateFacadeWork(0x913, kBannerPriority));
}

void ShowReviveNotice()
{
    // Calls the manager directly because CreateFacadeWork passes a fixed -1 as the third argument,
    // and this notice needs 8.
    cHudWork* work = HudWorkManager::Create(8, 200, 8);
    if (work == nullptr)
        return;
    // The offset index is stored after Start: the group takes it now.
    work->ApplyPositionOffset();
    work->PlaySe(kReviveCue);
    // No slot holds this element, so the timed close is what ends it.
    HudCloseAfter(work, 1.0f, 120.0f);
}

void ShowEventNotice()
{
    cHudWork* work = CreateFacadeWork(kEventNoticeId, kEventNoticePriority);
    HwDebugPrint("[HudSystem] event end element %#x %s", kEventNoticeId,
                 work != nullptr ? "opened" : "not opened: no element");
    if (work != nullptr)
        HudCloseAfter(work, 1.0f, kEventNoticeFrames);
}

// Creates an element on each call, even with a notice held; the slot then names the newest one.
cHudWork* OpenRoomNotice(int withSound)
{
    HudFacadeState::cFacade& f = Get();
    f.roomNotice = CreateFacadeWork(kRoomNoticeId, kBannerPriority);
    if (f.roomNotice != nullptr && withSound != 0)
        f.roomNotice->PlaySe(kRoomNoticeCue);
    return f.roomNotice;
}

void CloseRoomNotice(int withDamage)
{
    HudFacadeState::cFacade& f = Get();
    if (f.roomNotice == nullptr)
        return;
    // Reached only with a notice held. The slot is emptied at the end, so a repeated close returns
    // above and deals no second damage.
    if (withDamage != 0) {
        if (f.hooks.damagePlayer != nullptr)
            f.hooks.damagePlayer(400);
        HudManagerSetHoldFrames(40);
    }
    // Part 10 is also the one IsRoomNoticeFinished tests. It runs backwards here, and the element
    // gets 80 frames before its timed close.
    f.roomNotice->PlayPart(10, cHudWork::kPlayReverse, 1);
    HudCloseAfter(f.roomNotice, 1.0f, 80.0f);
    f.roomNotice = nullptr;
}

// Gives 0 both for a notice still running and for none held, so after CloseRoomNotice it does not
// turn to 1.
int IsRoomNoticeFinished()
{
    cHudWork* n = Get().roomNotice;
    return n != nullptr && n->TestPart(10, HudTrackBits::kAll, 1) != 0 ? 1 : 0;
}

void SetRoomNotice(cHudWork* notice) { Get().roomNotice = notice; }
cHudWork* GetRoomNotice() { return Get().roomNotice; }

// The value is applied only at creation: opened with 3 and called again with 5, the element keeps
// 3.
cHudWork* OpenStageResult(int value)
{
    HudFacadeState::cFacade& f = Get();
    if (f.stageResult == nullptr) {
        f.stageResult = CreateFacadeWork(kStageResultId, 255);
        if (auto* result = dynamic_cast<cHudStageResult*>(f.stageResult))
            result->SetValue(value);
    }
    return f.stageResult;
}

void CloseStageResult() { CloseSlot(Get().stageResult); }

cHudWork* OpenAcquireNotice(int kind)
{
    HudFacadeState::cFacade& f = Get();
    if (f.acquireNotice == nullptr) {
        f.acquireNotice = CreateFacadeWork(kAcquireNoticeId, kNoticePriority);
        CloseWhenFinished(f.acquireNotice);
        // An element of another class still fills the slot, just without a kind. A later call
        // returns the held element and ignores its own kind.
        if (auto* notice = dynamic_cast<cHudAcquireNotice*>(f.acquireNotice))
            notice->SetKind(kind);
    }
    return f.acquireNotice;
}

void CloseAcquireNotice() { CloseSlot(Get().acquireNotice); }

cHudWork* OpenItemNotice(int n)
{
    HudFacadeState::cFacade& f = Get();
    if (f.itemNotice == nullptr) {
        f.itemNotice = CreateFacadeWork(kItemNoticeId, kNoticePriority);
        CloseWhenFinished(f.itemNotice);
        if (auto* notice = dynamic_cast<cHudItemNotice*>(f.itemNotice))
            notice->SetItemIndex(n);
    }
    return f.itemNotice;
}

// Relies on the four flow types following one another from kHotkey: mode 2 opens kHotkey + 2.
// Modes outside 0 to 3 are ignored.
void SetFlowMode(int mode)
{
    if (mode >= 0 && mode <= 3)
        UiFlow::Open(UiFlow::kHotkey + mode);
}

// The observer is told on each call, before the element is opened and even if that fails. With a
// notice of key 7 still held, a call with key 12 reports 12 while the element keeps 7.
void OpenGuidePanel(int messageKey, bool secondFiles)
{
    HudNoticeCall call;
    call.kind = HudNoticeCall::kGuidePanel;
    call.messageKey = messageKey;
    call.secondFiles = secondFiles;
    HudReportNotice(call);
    OpenAcquireNotice(messageKey);
}

void OpenItemPanel(int item)
{
    HudNoticeCall call;
    call.kind = HudNoticeCall::kItemPanel;
    call.item = item;
    HudReportNotice(call);
    OpenItemNotice(item);
}

cHudWork* OpenMouseCursor(int priority, int layer)
{
    HudFacadeState::cFacade& f = Get();
    if (f.mouseCursor == nullptr)
        f.mouseCursor = CreateFacadeWork(kMouseCursorId, priority);
    // The layer is applied on each call, the priority only when the cursor is created.
    if (f.mouseCursor != nullptr)
        f.mouseCursor->SetLayer(layer);
    return f.mouseCursor;
}

cHudWork* FindWork(std::uint32_t hudId, int instanceKey)
{
    return HudWorkManager::Find(hudId, instanceKey);
}

} // namespace HudSystem

namespace {

// The save code's window calls (save/SaveUiCalls.h).
[[maybe_unused]] const bool gSaveWindowCalls = [] {
    // Runs once, while gSaveWindowCalls is initialised, so no start-up code has to install these
    // calls.
    cSaveUiCalls& calls = SaveUiCalls();
    calls.interfaceUp = HudSystem::IsInterfaceUp;
    // The wrapper drops the returned window; save code follows it through messageWindowOpen and
    // messageWindowState.
    calls.openMessageWindow = [](std::uint32_t messageId, int priority, int cancelSelectsSecond, int frameChoice,
                                 int layer, int withChoice) {
        HudSystem::OpenMessageWindow(messageId, priority, cancelSelectsSecond, frameChoice, layer, withChoice);
    };
    calls.openNoticeWindow = [](std::uint32_t messageId, int priority, int layer) {
        HudSystem::OpenNoticeWindow(messageId, priority, layer);
    };
    calls.messageWindowOpen = HudSystem::IsMessageWindowOpen;
    calls.enableMessageWindowChoice = HudSystem::EnableMessageWindowChoice;
    calls.messageWindowState = HudSystem::GetMessageWindowState2;
    calls.closeMessageWindow = [] { HudSystem::CloseMessageWindow2(); };
    return true;
}();

} // namespace
