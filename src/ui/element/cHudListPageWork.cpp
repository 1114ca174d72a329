/*
 * Runs a menu page around three things it holds: a list widget, an optional sub-page with its own
 * layout data, and a table of child elements. SyncSubPage turns the wanted flag into a load, a
 * wait and a hook call, and later into the matching teardown. The flags extraRequested and
 * subPageActive remember how far that got, so Close can undo just what was done. The child table
 * is reached through Cell, and the calls that take no row use the list widget's index, so moving
 * the list changes which children they reach.
 */
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMenuWork.h"
#include "ui/element/cHudPageWidget.h"

namespace {

constexpr std::uint32_t kNoExtraLayout = 0xFFFFFFFFu;

} // namespace

// Each flag is cleared as its part is undone, so a second Close neither releases the layout again
// nor repeats the hook. Children in the table are not closed here; CloseChildren does that.
void cHudListPageWork::Close()
{
    cHudWork::Close();
    if (extraRequested != 0) {
        HudSystem::ReleaseWorkData(extraLayoutId);
        extraRequested = 0;
    }
    if (subPageActive != 0) {
        OnSubPageClosed();
        subPageActive = 0;
    }
}

int cHudListPageWork::IsExtraLayoutReady() const
{
    // With no extra layout there is nothing to wait for, so the answer is 1 at once.
    return extraLayoutId == kNoExtraLayout || HudSystem::IsWorkDataReady(extraLayoutId) == 1 ? 1 : 0;
}

void cHudListPageWork::SyncSubPage()
{
    // Without a layout id the wanted flag has no effect here and neither hook runs.
    if (extraLayoutId == kNoExtraLayout)
        return;
    if (subPageWanted != 0) {
        // The load is requested once and readiness is polled on this and later calls. Data that is
        // ready straight away opens the sub-page in the same call.
        if (extraRequested == 0) {
            HudSystem::LoadWorkData(extraLayoutId);
            extraRequested = 1;
        }
        if (IsExtraLayoutReady() != 0 && subPageActive == 0) {
            OnSubPageReady();
            subPageActive = 1;
        }
    } else if (extraRequested != 0) {
        // The close hook runs before the release, while the layout is still held. A sub-page
        // dropped before its data was ready skips the hook and just releases.
        if (subPageActive != 0) {
            OnSubPageClosed();
            subPageActive = 0;
        }
        HudSystem::ReleaseWorkData(extraLayoutId);
        extraRequested = 0;
    }
}

// ---- the list widget

void cHudListPageWork::SetListIndex(int index)
{
    if (listWidget != nullptr)
        listWidget->SetIndex(index);
}

void cHudListPageWork::MoveListIndex(int delta)
{
    if (listWidget != nullptr)
        listWidget->SetIndex(listWidget->GetIndex() + delta);
}

int cHudListPageWork::GetListIndex() const
{
    return listWidget != nullptr ? listWidget->GetIndex() : 0;
}

int cHudListPageWork::GetListPrevIndex() const
{
    return listWidget != nullptr ? listWidget->GetPrevIndex() : 0;
}

void cHudListPageWork::SetListOptionA()
{
    if (listWidget != nullptr)
        listWidget->SetOptionA();
}

void cHudListPageWork::ClearListOptionA()
{
    if (listWidget != nullptr)
        listWidget->ClearOptionA();
}

void cHudListPageWork::SetListOptionB()
{
    if (listWidget != nullptr)
        listWidget->SetOptionB();
}

void cHudListPageWork::ClearListOptionB()
{
    if (listWidget != nullptr)
        listWidget->ClearOptionB();
}

int cHudListPageWork::IsListOptionA() const
{
    return listWidget != nullptr ? listWidget->GetOptionA() : 0;
}

int cHudListPageWork::IsListOptionB() const
{
    return listWidget != nullptr ? listWidget->GetOptionB() : 0;
}

void cHudListPageWork::SetListCounter(int value)
{
    if (listWidget != nullptr)
        listWidget->SetCounter(value);
}

int cHudListPageWork::IsListCounterRunning() const
{
    return listWidget != nullptr && listWidget->GetCounter() > 0 ? 1 : 0;
}

// Both options are written on each call, so a 0 clears what an earlier call set. The result is 0
// only when there is no widget, which lets the step methods use listWidget without testing it
// again.
int cHudListPageWork::ApplyOptions(int optionA, int optionB)
{
    if (listWidget == nullptr)
        return 0;
    if (optionA != 0)
        listWidget->SetOptionA();
    else
        listWidget->ClearOptionA();
    if (optionB != 0)
        listWidget->SetOptionB();
    else
        listWidget->ClearOptionB();
    return 1;
}

int cHudListPageWork::StepListInput(int optionA, int optionB, int decideIndex, int cancelIndex)
{
    if (ApplyOptions(optionA, optionB) == 0)
        return 0;
    const int index = listWidget->GetIndex();
    if (IsDecideTriggered() != 0) {
        // From index 2, a decideIndex of -1 selects 3, while a decideIndex of 0 selects 0. Decide
        // is tested first, so it wins when both inputs trigger in one frame.
        listWidget->SetIndex(decideIndex == -1 ? index + 1 : decideIndex);
        ChangeState(kDecidedState, 0, 0, 0);
        return 1;
    }
    if (IsCancelTriggered() != 0) {
        listWidget->SetIndex(cancelIndex == -1 ? index - 1 : cancelIndex);
        ChangeState(kCancelledState, 0, 0, 0);
        return 1;
    }
    return 0;
}

int cHudListPageWork::StepDecideCancel(int optionA, int optionB)
{
    // Unlike StepListInput this leaves the list index alone, and the sign of the result tells
    // decide from cancel.
    if (ApplyOptions(optionA, optionB) == 0)
        return 0;
    if (IsDecideTriggered() != 0) {
        ChangeState(kDecidedState, 0, 0, 0);
        return 1;
    }
    if (IsCancelTriggered() != 0) {
        ChangeState(kCancelledState, 0, 0, 0);
        return -1;
    }
    return 0;
}

void cHudListPageWork::RestartListCursor(int priority)
{
    // A restart needs a cursor child to act on; without one the call does nothing.
    if (listWidget != nullptr && listWidget->GetCursorChild() != nullptr)
        listWidget->RestartCursor(priority);
}

void cHudListPageWork::CloseListCursor()
{
    if (listWidget != nullptr)
        listWidget->CloseCursor();
}

// ---- the child table

cHudWork** cHudListPageWork::Cell(int column, int row)
{
    // The one bounds check for the table. CurrentRow gives -1 without a list widget, so the calls
    // that take no row end here with null and do nothing.
    if (column < 0 || column >= kChildColumns || row < 0 || row >= kChildRows)
        return nullptr;
    return &children[row][column];
}

cHudWork* const* cHudListPageWork::Cell(int column, int row) const
{
    // The cast lets the const form share the bounds check; the result is const again for the
    // caller.
    return const_cast<cHudListPageWork*>(this)->Cell(column, row);
}

void cHudListPageWork::SetChild(cHudWork* element, int column)
{
    SetChild(element, column, CurrentRow());
}

void cHudListPageWork::SetChild(cHudWork* element, int column, int row)
{
    if (cHudWork** cell = Cell(column, row))
        *cell = element;
}

cHudWork* cHudListPageWork::GetChild(int column) const
{
    return GetChild(column, CurrentRow());
}

cHudWork* cHudListPageWork::GetChild(int column, int row) const
{
    cHudWork* const* cell = Cell(column, row);
    return cell != nullptr ? *cell : nullptr;
}

cHudWork* cHudListPageWork::CreateChildAt(std::uint32_t hudId, int priority, int column, int row)
{
    cHudWork** cell = Cell(column, row);
    // An occupied cell is refused before anything is created, so an existing child is never
    // overwritten and lost. Close it first to reuse the cell.
    if (cell == nullptr || *cell != nullptr)
        return nullptr;
    *cell = HudWorkManager::Create(hudId, priority, -1);
    return *cell;
}

void cHudListPageWork::ClearChildren()
{
    for (int row = 0; row < kChildRows; ++row)
        ClearChildren(row);
}

// Forgets the pointers without closing the elements. Use CloseChildren when the page is the one
// that must end them.
void cHudListPageWork::ClearChildren(int row)
{
    for (int column = 0; column < kChildColumns; ++column)
        SetChild(nullptr, column, row);
}

void cHudListPageWork::CloseChildren()
{
    for (int row = 0; row < kChildRows; ++row)
        CloseChildren(row);
}

void cHudListPageWork::CloseChildren(int row)
{
    for (int column = 0; column < kChildColumns; ++column)
        CloseChildren(column, row);
}

void cHudListPageWork::CloseChildren(int column, int row)
{
    cHudWork** cell = Cell(column, row);
    // Empty cells are skipped and closed ones set to null, so closing a row twice is harmless and
    // CreateChildAt can fill the cell again.
    if (cell == nullptr || *cell == nullptr)
        return;
    (*cell)->Close();
    *cell = nullptr;
}
