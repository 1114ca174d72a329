/*
 * Runs a three-row menu as a small phase machine: phase 0 moves the cursor, 10 asks for
 * confirmation and 30 runs the save menu. UpdateChoice returns 0 while undecided and 1 once the
 * choice is final, with the row left in cursor_. In phases 10 and 30, step 0 does the setup once
 * and step 1 polls for the end. The saved-this-visit flag, cleared on start and again before each
 * save, decides whether row 1 needs the question.
 */
#include "ui/screen/cHudScreenSave100.h"

#include "scene/SavedThisVisit.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/menu/HudSaveSlotMenu.h"

namespace {
constexpr int kSave100CursorCue = 31;
constexpr int kSave100Parts[cHudScreenSave100::kRows] = {10, 11, 13};
} // namespace

int cHudScreenSave100::CursorPart(int cursor)
{
    // A cursor outside 0..2 falls back to the middle row's part, 11, so the table is not read out
    // of bounds.
    return cursor >= 0 && cursor < kRows ? kSave100Parts[cursor] : kSave100Parts[1];
}

void cHudScreenSave100::OnStart()
{
    cursor_ = 1;
    chosen_ = 0;
    guideShown_ = 0;
    AddLayoutData(kLayoutId, nullptr);
    SetSavedThisVisit(0);
}

void cHudScreenSave100::OnEnd()
{
    if (guideShown_ != 0)
        HudSystem::CloseButtonGuide(0);
    guideShown_ = 0;
}

void cHudScreenSave100::ShowCursor(int from, int to)
{
    cHudWork* menu = GetTrackWork(1);
    cHudWork* highlight = GetTrackWork(2);
    if (menu == nullptr)
        return;
    // A negative from means no row has to be restored, as when track 1 starts. Going from 1 to 2,
    // part 11 gets its own look back before part 13 takes the highlight.
    if (from >= 0 && from != to)
        menu->ShowPartFromAll(CursorPart(from), menu, CursorPart(from), cHudWork::kPlay, 1, 1);
    if (highlight != nullptr)
        menu->ShowPartFromAll(CursorPart(to), highlight, kHighlightPart, cHudWork::kPlay, 1, 1);
}

void cHudScreenSave100::OnTrackStart(int track)
{
    if (track == 1)
        ShowCursor(-1, cursor_);
}

int cHudScreenSave100::UpdateChoice()
{
    switch (GetPhase()) {
    case 0: {
        if (guideShown_ == 0) {
            HudSystem::ShowButtonGuide(kGuideType, kAskPriority, 0.0f);
            guideShown_ = 1;
        }
        const int before = cursor_;
        if (IsUpRepeat(0) != 0 && cursor_ > 0)
            --cursor_;
        else if (IsDownRepeat(0) != 0 && cursor_ < kRows - 1)
            ++cursor_;
        if (cursor_ != before) {
            PlaySe(kSave100CursorCue);
            ShowCursor(before, cursor_);
        }
        if (IsDecidePressed() == 0)
            return 0;
        if (cursor_ == 0) {
            SetPhase(30, 0);
            return 0;
        }
        // Row 2, and row 1 once the flag is set, skip the question and are final at once.
        if (cursor_ == 1 && IsSavedThisVisit() == 0) {
            SetPhase(10, 0);
            return 0;
        }
        chosen_ = 1;
        return 1;
    }
    case 10: {
        if (GetStep() == 0) {
            HudSystem::OpenMessageWindow(kAskMessage, kAskPriority, 0, 0, -1, 1);
            SetPhase(10, 1);
            return 0;
        }
        const int answer = HudSystem::GetMessageWindowState();
        if (answer == 1) {
            HudSystem::CloseMessageWindow();
            chosen_ = 1;
            return 1;
        }
        // Answers 2 and 3 return to the list with the cursor still on row 1; any other value keeps
        // the window waiting.
        if (answer == 2 || answer == 3) {
            HudSystem::CloseMessageWindow();
            SetPhase(0, 0);
        }
        return 0;
    }
    case 30:
        if (GetStep() == 0) {
            SetSavedThisVisit(0);
            IdWorkManager::SetLayerHidden(kHiddenLayerA, 1);
            IdWorkManager::SetLayerHidden(kHiddenLayerB, 1);
            HudSaveSlotMenu::StartSave();
            SetPhase(30, 1);
            return 0;
        }
        // The two layers hidden in step 0 stay hidden until the save menu reports a non-zero
        // result.
        if (HudSaveSlotMenu::UpdateSave() == 0)
            return 0;
        IdWorkManager::SetLayerHidden(kHiddenLayerA, 0);
        IdWorkManager::SetLayerHidden(kHiddenLayerB, 0);
        HudSaveSlotMenu::End();
        SetPhase(0, 0);
        return 0;
    default:
        return 0;
    }
}
