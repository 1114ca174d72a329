/*
 * Keeps one shared instance of each menu overlay in file-local state, and creates, plays and
 * closes its HUD elements on kMenuLayer. Pages reach that state through static methods, so what
 * one page opens stays up for the next until a Close or Release. The busy indicator and the help
 * window are created at once, while the value cursor and the option frame need their layout loaded
 * first and are polled until it is ready. Creation can yield null, so an element is tested before
 * a method is called on it.
 */
#include "ui/menu/MenuHolders.h"

#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/cMessPlayerHud.h"

namespace {

struct cBusy {
    cHudWork* element = nullptr;
    int priority = 0;
    int kind = MenuBusyIndicator::kNone;
};
cBusy gBusy;

struct cHelp {
    cHudWork* window = nullptr;
    cMessPlayerHud* player = nullptr;
    int textX = 0;
    int textY = 0;
    int priority = 0;
    std::int32_t requests = 0;
    std::uint32_t shown = MenuHelpLine::kNoMessage;
};
cHelp gHelp;

struct cValueCursor {
    cHudWork* cursor = nullptr;
    cHudWork* frame = nullptr;
    // 1 while a load of the cursor layout is still to be paid back by Release; it also keeps
    // Ensure from loading twice.
    int requested = 0;
};
cValueCursor gValueCursor;

struct cFrame {
    cHudWork* element = nullptr;
    // Layout loads not yet paid back; Release gives back one for each.
    int requests = 0;
    int priority = 0;
};
cFrame gFrame;

void ShowBusy(int kind, std::uint32_t hudId, int priority)
{
    // The kind, not the element, marks the indicator as taken. It is set even when Create returns
    // null, so after ShowLoading a ShowSaving does nothing until Close.
    if (gBusy.kind != MenuBusyIndicator::kNone)
        return;
    gBusy.kind = kind;
    gBusy.priority = priority;
    gBusy.element = HudWorkManager::Create(hudId, priority, -1);
    if (gBusy.element != nullptr)
        gBusy.element->SetLayer(kMenuLayer);
}

} // namespace

MenuContext& MenuContext::Get()
{
    static MenuContext context;
    return context;
}

void MenuBusyIndicator::ShowLoading(int priority) { ShowBusy(kLoading, kLoadingId, priority); }
void MenuBusyIndicator::ShowSaving(int priority) { ShowBusy(kSaving, kSavingId, priority); }

void MenuBusyIndicator::Close()
{
    HudCloseHeld(gBusy.element);
    gBusy.kind = kNone;
}

int MenuBusyIndicator::Kind() { return gBusy.kind; }
cHudWork* MenuBusyIndicator::Element() { return gBusy.element; }

int MenuHelpLine::Open(int priority)
{
    if (gHelp.window != nullptr)
        return 1;
    gHelp.priority = priority;
    gHelp.window = HudWorkManager::Create(kWindowId, priority, -1);
    if (gHelp.window != nullptr) {
        gHelp.window->SetLayer(kMenuLayer);
        // The text starts where part 1 of the window sits. The cast drops the fraction, so 120.7
        // becomes 120.
        const D3DXVECTOR4 at = gHelp.window->GetPartBasePosition(1);
        gHelp.textX = static_cast<int>(at.x);
        gHelp.textY = static_cast<int>(at.y);
    }
    gHelp.shown = kNoMessage;
    return 1;
}

void MenuHelpLine::Show(std::uint32_t messageId)
{
    if (gHelp.window == nullptr)
        return;
    // Readiness only counts while a request is outstanding; with a count of 0 the check is
    // skipped.
    if (gHelp.requests > 0 && MessDataManager::IsReady(kMessageKind, 0) == 0)
        return;
    if (messageId == kNoMessage) {
        Clear();
        return;
    }
    // Uses the position Open stored and a priority one above the window's.
    gHelp.player = HudTextPlayer::RestartAt(&gHelp.player, messageId, gHelp.textX, gHelp.textY, 1, 1,
                                            gHelp.priority + 1, -1);
    gHelp.shown = messageId;
    if (gHelp.player != nullptr) {
        gHelp.player->MarkA();
        HudTextPlayer::SetLayer(gHelp.player, kMenuLayer);
    }
}

void MenuHelpLine::Clear()
{
    if (gHelp.player != nullptr)
        HudTextPlayer::Kill(gHelp.player);
    gHelp.player = nullptr;
    gHelp.shown = kNoMessage;
}

void MenuHelpLine::Close()
{
    Clear();
    HudCloseHeld(gHelp.window);
}

int MenuHelpLine::HasWindow() { return gHelp.window != nullptr ? 1 : 0; }
std::uint32_t MenuHelpLine::Shown() { return gHelp.shown; }
// Hands out a reference: callers change the count themselves, and the code here only reads it.
std::int32_t& MenuHelpLine::MessageRequests() { return gHelp.requests; }

// Built for polling: it starts the load once, answers 0 while the layout or the cursor is missing,
// and answers 1 from then on without creating anything again.
int MenuValueCursor::Ensure()
{
    if (gValueCursor.cursor != nullptr)
        return 1;
    if (gValueCursor.requested == 0) {
        HudSystem::LoadWorkData(kCursorId);
        gValueCursor.requested = 1;
    }
    if (HudSystem::IsWorkDataReady(kCursorId) == 0)
        return 0;
    gValueCursor.cursor = HudWorkManager::Create(kCursorId, 255, -1);
    if (gValueCursor.cursor == nullptr)
        return 0;
    gValueCursor.cursor->SetLayer(kMenuLayer);
    gValueCursor.frame = HudWorkManager::Create(kFrameId, 255, -1);
    // The frame is optional. Without it the cursor still counts as success, and the early return
    // above means it is not tried again while the cursor is held. When made, it starts hidden.
    if (gValueCursor.frame != nullptr) {
        gValueCursor.frame->SetLayer(kMenuLayer);
        gValueCursor.frame->SetAllVisible(0);
    }
    return 1;
}

cHudWork* MenuValueCursor::Cursor() { return gValueCursor.cursor; }

void MenuValueCursor::Release()
{
    HudCloseHeld(gValueCursor.cursor);
    HudCloseHeld(gValueCursor.frame);
    if (gValueCursor.requested != 0)
        HudSystem::ReleaseWorkData(kCursorId);
    gValueCursor.requested = 0;
}

// Every call adds a load, even of a layout already loaded, so the count must grow with it. The
// last priority given before Show creates the element is the one used.
void MenuFrame::Prepare(int priority)
{
    HudSystem::LoadWorkData(kFrameId);
    ++gFrame.requests;
    gFrame.priority = priority;
}

int MenuFrame::Show()
{
    if (gFrame.element == nullptr) {
        if (HudSystem::IsWorkDataReady(kFrameId) == 0)
            return 0;
        gFrame.element = HudWorkManager::Create(kFrameId, gFrame.priority, -1);
        if (gFrame.element == nullptr)
            return 0;
        gFrame.element->SetLayer(kMenuLayer);
        // Part 1 plays only when the element is created; later calls of Show on a held element
        // just replay parts 10 and 20.
        gFrame.element->PlayPart(1, cHudWork::kPlay, 1);
    }
    // Parts 10 and 20 run in opposite directions, and Hide swaps both. Change the two methods
    // together.
    gFrame.element->PlayPart(10, cHudWork::kPlay, 1);
    gFrame.element->PlayPart(20, cHudWork::kPlayReverse, 1);
    return 1;
}

void MenuFrame::Hide()
{
    if (gFrame.element == nullptr)
        return;
    gFrame.element->PlayPart(10, cHudWork::kPlayReverse, 1);
    gFrame.element->PlayPart(20, cHudWork::kPlay, 1);
}

void MenuFrame::Release()
{
    HudCloseHeld(gFrame.element);
    // Pays back each Prepare, so three calls of Prepare lead to three releases and the count ends
    // at 0.
    for (; gFrame.requests > 0; --gFrame.requests)
        HudSystem::ReleaseWorkData(kFrameId);
}

cHudWork* MenuFrame::Element() { return gFrame.element; }
