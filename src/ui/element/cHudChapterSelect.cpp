/*
 * Drives chapter selection as a state machine: state 0 waits for the background's work data, state
 * 1 runs the list, state 2 the detail panel, each with substates that create elements first and
 * read input later. Deciding in the list only sets done and result; the move to state 2 comes from
 * outside, through OpenDetail. The slot functions at the end keep a single shared element and
 * check that it is still listed before using it.
 */
#include "ui/element/cHudChapterSelect.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/IntroOverlay.h"
#include "ui/element/cHudChapterDetail.h"
#include "ui/element/cHudChapterList.h"

namespace {

constexpr int kBackgroundOffset = 20, kListOffset = 5, kBackPanelOffset = 8, kDetailOffset = 10, kRowOffset = 1;
constexpr float kBarY = 210.0f, kBarUnit = 0.0032258064f;
constexpr int kGuideDecide = 12, kGuideBar = 13;
constexpr std::uint32_t kGuideDecideWord = 0x10u;

cHudChapterSelect* gChapterSelect = nullptr;

// The held element while it is still listed; one swept by somebody else
// (a scene's closing of every element) is forgotten, never touched.
cHudChapterSelect* Held()
{
    if (gChapterSelect == nullptr)
        return nullptr;
    for (int i = 0, n = HudWorkManager::GetCount(); i < n; ++i)
        if (HudWorkManager::GetAt(i) == gChapterSelect)
            return gChapterSelect;
    gChapterSelect = nullptr;
    return nullptr;
}

} // namespace

// Clears the pointers and result words but leaves initialIndex, which is read only when the list
// is created.
int cHudChapterSelect::Start()
{
    const int started = cHudMenuWork::Start();
    background = backPanel = nullptr;
    list = nullptr;
    detail = nullptr;
    currentRow = nullptr;
    result = startRequested = countdown = done = 0;
    SetStateQuiet(0);
    return started;
}

void cHudChapterSelect::OnOpen()
{
    HudSystem::LoadWorkData(kBackgroundId);
}

void cHudChapterSelect::OnClose()
{
    HudCloseHeld(background);
    HudCloseHeld(list);
    HudCloseHeld(detail);
    HudCloseHeld(backPanel);
    HudSystem::ReleaseWorkData(kBackgroundId);
}

void cHudChapterSelect::Update()
{
    switch (GetState()) {
    case 0:
        WaitData();
        break;
    case 1:
        StepList();
        break;
    case 2:
        StepDetail();
        break;
    default:
        break;
    }
}

void cHudChapterSelect::WaitData()
{
    if (GetSubState() == 0) {
        SetStateQuiet(0, 1);
        return;
    }
    // The background is created in the next state, so its data has to be ready before leaving this
    // one.
    if (HudSystem::IsWorkDataReady(kBackgroundId) == 1)
        ChangeState(1);
}

void cHudChapterSelect::StepList()
{
    switch (GetSubState()) {
    case 0:
        IntroOverlay::Close();
        if (background == nullptr)
            background = HudWorkManager::Create(kBackgroundId, GetPriority() + kBackgroundOffset, -1);
        if (list == nullptr) {
            list = dynamic_cast<cHudChapterList*>(
                HudWorkManager::Create(cHudChapterList::kHudId, GetPriority() + kListOffset, -1));
            if (list != nullptr) {
                // Rows go in before the cursor is set, since the initial index refers to a row of
                // the built list.
                list->Build(GetPriority() + kRowOffset);
                list->SetCursor(initialIndex, 1);
            }
        }
        SetStateQuiet(1, 1);
        return;
    case 1:
        if (IsDecideTriggered() != 0) {
            PlayDecideSe();
            // currentRow is what the last list update returned, so it is still null if decide
            // arrives before the first one.
            if (currentRow != nullptr)
                currentRow->ReplayPart(kSelectedPart, kPlay, 1);
            countdown = kDecideFrames;
            SetStateQuiet(1, 2);
            return;
        }
        if (IsCancelTriggered() != 0) {
            PlayCancelSe();
            done = 1;
            result = kCancelled;
            return;
        }
        if (done == 0 && list != nullptr)
            currentRow = list->Update(0);
        return;
    case 2:
        // The decrement comes before the test, so a start of 25 gives 25 waiting passes and the
        // choice is reported on the 26th, leaving the selected part time to play.
        if (--countdown < 0) {
            done = 1;
            result = kChosen;
        }
        return;
    default:
        return;
    }
}

void cHudChapterSelect::StepDetail()
{
    if (GetSubState() == 0) {
        if (backPanel == nullptr)
            backPanel = HudWorkManager::Create(kBackPanelId, GetPriority() + kBackPanelOffset, -1);
        if (detail == nullptr)
            detail = dynamic_cast<cHudChapterDetail*>(
                HudWorkManager::Create(cHudChapterDetail::kHudId, GetPriority() + kDetailOffset, -1));
        // Runs even when the panel already exists, so the detail always matches the list's cursor
        // and the saved difficulty on entry.
        if (detail != nullptr)
            detail->SetChapter(GetSelectedChapter(), gGameProgress.difficulty);
        SetStateQuiet(2, 1);
        return;
    }
    // Sets only the request and result words; the element stays in this state, and starting the
    // chapter is left to whoever reads them.
    if (IsDecideTriggered() != 0 || IsAltDecideTriggered() != 0) {
        startRequested = 1;
        result = kChosen;
        return;
    }
    if (IsCancelTriggered() != 0) {
        HudCloseHeld(detail);
        HudCloseHeld(backPanel);
        SetStateQuiet(1, 1);
    }
}

// Asks the row for its chapter instead of using the cursor index, because closed chapters have no
// row: with 0, 1 and 3 open, row 2 is chapter 3.
int cHudChapterSelect::GetSelectedChapter() const
{
    const auto* row = list != nullptr ? dynamic_cast<const cHudChapterRow*>(list->GetRow(list->GetCursorIndex()))
                                      : nullptr;
    return row != nullptr ? row->GetChapter() : 1;
}

int cHudChapterSelect::OnGuideClick(int kind, float pointerY)
{
    if (list == nullptr)
        return 0;
    const int before = list->GetCursorIndex();
    const int count = list->GetItemCount();
    if (kind >= 0 && kind <= 8 && kind % 2 == 0) {
        // Even kinds count visible rows from the scroll top: with row 3 on top, kind 4 is row 5.
        // Clicks past the last row are refused.
        const int row = list->GetScrollTop() + kind / 2;
        if (row >= count)
            return 0;
        list->SetCursorKeepScroll(row, 1);
    } else if (kind == kGuideDecide) {
        // Sets a bit in the shared trigger word and changes no state here, so the step functions
        // stay the one place that handles a decision.
        HudMenuTrigger |= kGuideDecideWord;
    } else if (kind == kGuideBar) {
        // The factor is 1/310, so the bar spans y 210 to 520. With 20 rows, y 370 gives 160 / 310
        // * 20 = 10.3, row 10.
        int index = static_cast<int>((pointerY - kBarY) * kBarUnit * static_cast<float>(count));
        // The upper limit is applied first, so an empty list gives -1 here and the next line
        // raises it to 0.
        index = index > count - 1 ? count - 1 : index;
        index = index < 0 ? 0 : index;
        list->SetCursor(index, 0);
    }
    if (list->GetCursorIndex() != before)
        PlaySe(kCursorCue);
    return 1;
}

namespace HudChapterSelectSlot {

// An element that is still listed is reused. A new index then has no effect on a list already
// built, because StepList reads it only at creation.
cHudChapterSelect* Open(int initialIndex)
{
    if (Held() == nullptr)
        gChapterSelect = dynamic_cast<cHudChapterSelect*>(
            HudWorkManager::Create(cHudChapterSelect::kHudId, kPriority, -1));
    if (gChapterSelect != nullptr)
        gChapterSelect->SetInitialIndex(initialIndex);
    return gChapterSelect;
}

void Close()
{
    if (cHudChapterSelect* held = Held())
        held->Close();
    gChapterSelect = nullptr;
}

cHudChapterSelect* Get()
{
    return Held();
}

} // namespace HudChapterSelectSlot
