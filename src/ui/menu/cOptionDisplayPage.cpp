/*
 * Runs the display settings page as a state machine over two copies of the settings: the live
 * words from GetDisplaySettings and the stored words in gGameProgress.keptSettings. Leaving the
 * list with changed rows asks a question; "yes" leads to the apply step, another answer writes the
 * stored words back over the live ones. A change of adapter, resolution or window mode passes
 * through ApplyStep twice: first to show the result, then, after a second "yes" in TimedStep, to
 * store and save it. timedConfirm tells the two passes apart, and keptWords holds what a refusal
 * brings back.
 */
#include "ui/menu/cOptionDisplayPage.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/OsWindow.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageWindow.h"
#include "ui/menu/MenuHolders.h"

#include <cstring>

namespace {

using cDisplayRow = cDisplaySettingRow;

void DefaultDisplayApply() { ApplyDisplay(0, 1); }

cOptionDisplayPage::ApplyHook gDisplayApply = DefaultDisplayApply;

void LiveWords(std::int32_t (&out)[kDisplayWordCount])
{
    cDisplaySettings live{};
    GetDisplaySettings(live);
    std::memcpy(out, live.words, sizeof out);
}

void StoredWords(std::int32_t (&out)[kDisplayWordCount])
{
    // The raw copy goes from unsigned to signed words, so both arrays must have the same byte
    // size; a word added to just one of them stops the build.
    static_assert(sizeof out == sizeof gGameProgress.keptSettings);
    std::memcpy(out, gGameProgress.keptSettings, sizeof out);
}

// The adapter, resolution or window mode differs from the stored copy.
int NeedsTimedConfirm()
{
    std::int32_t live[kDisplayWordCount];
    std::int32_t stored[kDisplayWordCount];
    LiveWords(live);
    StoredWords(stored);
    return live[kDisplayAdapter] != stored[kDisplayAdapter] ||
                   live[kDisplayResolution] != stored[kDisplayResolution] ||
                   live[kDisplayModeIndex] != stored[kDisplayModeIndex]
               ? 1
               : 0;
}

} // namespace

void cOptionDisplayPage::SetApplyHook(ApplyHook hook) { gDisplayApply = hook != nullptr ? hook : DefaultDisplayApply; }

cOptionDisplayPage::cOptionDisplayPage()
{
    questionState = kAsk;
    leavingState = kLeaving;
    doneState = kDone;
    questionMessage = kSaveQuestion;
}

int cOptionDisplayPage::Start()
{
    return StartInSetup(kSetup, true);
}

void cOptionDisplayPage::OnClose()
{
    HudCloseHeld(layoutElement);
    countdownWindow = nullptr;
    cHudMenuPage::OnClose();
}

void cOptionDisplayPage::Activate() { ChangeState(kList); }

void cOptionDisplayPage::Resume()
{
    ResumeInSetup(kSetup, true);
}

int cOptionDisplayPage::CreateElements()
{
    // An element that already exists is kept and its list is not initialised again. After a failed
    // creation the pointer is still null, so a later call tries again.
    if (layoutElement == nullptr) {
        layoutElement = HudWorkManager::Create(cDisplaySettingList::kHudId, GetPriority() + 4, -1);
        if (layoutElement == nullptr)
            return 0;
        layoutElement->SetLayer(kMenuLayer);
        layoutElement->PlayAll(kPlay);
        list.Init();
    }
    return 1;
}

void cOptionDisplayPage::ReadValues()
{
    list.ReadAll();
    // The values just read may dim the row under the cursor, which then falls back to the preset
    // row.
    if (list.IsDimmed(cursor) != 0)
        cursor = cDisplayRow::kPreset;
}

void cOptionDisplayPage::Update()
{
    WatchInputDevice();
    TestCloseAll();
    switch (GetState()) {
    case kSetup: SetupStep(); break;
    case kList: PageListStep(); break;
    case kEdit: EditStep(); break;
    case kApply: ApplyStep(); break;
    case kRevert: RevertStep(); break;
    case kTimed: TimedStep(); break;
    case kLeaving: PageLeavingStep(); break;
    case kAsk: AskStep(); break;
    default: break;
    }
    // The meter follows the state step, so it already shows a value stepped in this frame.
    MeterStep();
    WatchDisplaySwitch();
}

void cOptionDisplayPage::MeterStep()
{
    // During an edit the cost is worked out with the value still being tried in the row. The check
    // on editRow keeps -1, which means no row, from being used as an index.
    if (GetState() == kEdit && editRow >= 0)
        shownCost = list.Cost(editRow, list.Row(editRow).GetValue());
    else
        shownCost = list.Cost();
    shownFill = list.Fill(shownCost);
    if (layoutElement != nullptr)
        layoutElement->SetPartScaleX(kMeterFillPart, shownFill, 0);
}

// Takes over a window mode switch reported by the window. Marking the row as changed makes leaving
// the page ask its question, and reapplyOnRevert makes a refusal run the apply hook as well.
// Clearing the flag lets each report be handled once.
void cOptionDisplayPage::WatchDisplaySwitch()
{
    if (Hw::OsWindow::GetDisplaySwitched() == 0)
        return;
    cDisplaySettings live{};
    GetDisplaySettings(live);
    cDisplayRow& row = list.Row(cDisplayRow::kWindowMode);
    row.SetValue(live.words[kDisplayModeIndex]);
    row.MarkChanged();
    reapplyOnRevert = 1;
    Hw::OsWindow::SetDisplaySwitched(0);
}

void cOptionDisplayPage::Draw(int entry)
{
    if (entry == kDrawExit) {
        HideCursor(kItemCursorSlot);
        return;
    }
    MenuHelpLine::Show(cDisplayRow::HelpMessage(cursor));
}

void cOptionDisplayPage::PageListStep()
{
    switch (GetSubState()) {
    case 0:
        if (list.IsDimmed(cursor) != 0)
            cursor = cDisplayRow::kPreset;
        Draw(kDrawPlain);
        SetStateQuiet(kList, 1);
        return;
    case 1: {
        if (IsCancelTriggered() != 0) {
            PlayCancelSe();
            SetStateQuiet(kList, 2);
            return;
        }
        if (IsDecideTriggered() != 0) {
            PlayDecideSe();
            editRow = cursor;
            ChangeState(kEdit);
            return;
        }
        int delta = 0;
        if (IsUpMoved(1) != 0)
            delta = -1;
        else if (IsDownMoved(1) != 0)
            delta = 1;
        if (delta != 0) {
            const int next = list.MoveCursor(cursor, delta);
            if (next != cursor) {
                cursor = next;
                PlaySe(kCursorCue);
                Draw(kDrawPlain);
            }
        }
        return;
    }
    default:
        if (list.AnyChanged() != 0) {
            HideCursor(kItemCursorSlot);
            ChangeState(kAsk);
        } else {
            ChangeState(kLeaving);
        }
        return;
    }
}

void cOptionDisplayPage::AskStep()
{
    const int answer = AskQuestion(kSaveQuestion);
    if (answer == 0)
        return;
    if (answer == kAnswerYes) {
        // This must be decided before ApplyStep calls KeepLive, which makes the stored words equal
        // to the live ones and would hide the difference.
        timedConfirm = NeedsTimedConfirm();
        ChangeState(kApply);
    } else {
        ChangeState(kRevert);
    }
}

void cOptionDisplayPage::EditStep()
{
    cDisplayRow& row = list.Row(editRow);
    if (GetSubState() == 0) {
        HideCursor(kItemCursorSlot);
        SetStateQuiet(kEdit, 1);
        return;
    }
    // Decide and cancel both keep the value here; edits are dropped by answering the page's
    // question with something other than "yes".
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
        PlayCancelSe();
        row.WriteValue();
        // The resolution row is read again once the adapter has been written, and it counts as
        // changed along with the adapter.
        if (editRow == cDisplayRow::kAdapter)
            list.Row(cDisplayRow::kResolution).ReadValue();
        if (editRow == cDisplayRow::kAdapter && row.IsChanged() != 0)
            list.Row(cDisplayRow::kResolution).MarkChanged();
        editRow = -1;
        ChangeState(kList);
        return;
    }
    int delta = 0;
    if (IsLeftMoved(1) != 0)
        delta = -1;
    else if (IsRightMoved(1) != 0)
        delta = 1;
    if (delta == 0 || row.StepValue(delta) == 0)
        return;
    PlaySe(kCursorCue);
    // The preset is applied at each step rather than at the end of the edit, so the other rows
    // follow while the player moves through the presets.
    if (editRow == cDisplayRow::kPreset) {
        row.WriteValue();
        list.ApplyPreset(row.GetValue());
    }
}

void cOptionDisplayPage::KeepLive()
{
    std::int32_t live[kDisplayWordCount];
    LiveWords(live);
    for (int i = 0; i < kDisplayWordCount; ++i)
        gGameProgress.keptSettings[i] = static_cast<std::uint32_t>(live[i]);
}

void cOptionDisplayPage::WriteLive(const std::int32_t (&words)[kDisplayWordCount]) { SetDisplaySettings(words); }

// Sub-state 0 prepares, 1 waits for the save and 2 applies. With timedConfirm set, the first pass
// stores nothing and goes on to TimedStep; a "yes" there comes back with timedConfirm at 0, and
// that pass stores, saves, applies again and leaves.
void cOptionDisplayPage::ApplyStep()
{
    switch (GetSubState()) {
    case 0: {
        std::int32_t stored[kDisplayWordCount];
        StoredWords(stored);
        cDisplaySettings live{};
        GetDisplaySettings(live);
        // Compared while the stored words still hold the old adapter, so it has to come before
        // KeepLive.
        if (stored[kDisplayAdapter] != live.words[kDisplayAdapter])
            list.ProbeCapacity(live.words[kDisplayAdapter]);
        if (timedConfirm != 0) {
            // These are the words TimedStep writes back on a refusal or when the time runs out.
            StoredWords(keptWords);
            SetStateQuiet(kApply, 2);
            return;
        }
        KeepLive();
        // When no save starts there is nothing to wait for, so the step goes straight to the
        // apply.
        SetStateQuiet(kApply, StartSave() != 0 ? 1 : 2);
        return;
    }
    case 1:
        if (SaveStep() != 0)
            SetStateQuiet(kApply, 2);
        return;
    default:
        gDisplayApply();
        list.ClearChanged();
        if (timedConfirm != 0) {
            timedConfirm = 0;
            ChangeState(kTimed);
        } else {
            ChangeState(kLeaving);
        }
        return;
    }
}

void cOptionDisplayPage::RevertStep()
{
    std::int32_t stored[kDisplayWordCount];
    StoredWords(stored);
    WriteLive(stored);
    // Row edits do not run the apply hook, so restoring the words is enough unless a display
    // switch was noticed.
    if (reapplyOnRevert != 0) {
        gDisplayApply();
        reapplyOnRevert = 0;
    }
    ChangeState(kLeaving);
}

void cOptionDisplayPage::TimedStep()
{
    if (GetSubState() == 0) {
        countdownWindow =
            HudSystem::OpenMessageWindow(kKeepQuestion, GetPriority() + kQuestionPriority, 1, 0, kMenuLayer, 1);
        countdown = 0;
        shownSecond = 0;
        SetStateQuiet(kTimed, 1);
        return;
    }
    ++countdown;
    const int answer = HudSystem::GetMessageWindowState();
    // "Yes" is tested before the time limit, so an answer on frame 1200 still counts.
    if (answer == kAnswerYes) {
        HudSystem::CloseMessageWindow();
        countdownWindow = nullptr;
        ChangeState(kApply);
        return;
    }
    if (answer == kAnswerNo || answer == kAnswerCancel || countdown >= kRevertFrames) {
        if (answer != kAnswerNo && answer != kAnswerCancel)
            HwDebugPrint("[DisplayPage] the new display settings were not kept; the previous ones come back");
        HudSystem::CloseMessageWindow();
        countdownWindow = nullptr;
        // The words go back before the hook applies them. The stored copy was not touched in the
        // first pass, so nothing has to be saved.
        WriteLive(keptWords);
        gDisplayApply();
        ChangeState(kLeaving);
        return;
    }
    // Message ids count down with the seconds: frame 60 gives second 1 and 0x5000006D, frame 1140
    // gives second 19 and 0x5000005B. Those ids must stay consecutive. The id is set when the
    // second changes, not on each frame.
    const int second = countdown / kFramesPerSecond;
    if (second != shownSecond && second < kRevertFrames / kFramesPerSecond) {
        shownSecond = second;
        if (countdownWindow != nullptr && HudSystem::IsMessageWindowOpen() != 0)
            countdownWindow->SetMessageId(kKeepQuestion - static_cast<std::uint32_t>(second));
    }
}

void cOptionDisplayPage::PageLeavingStep()
{
    // Rows are read again from the live settings, so they show what was applied or restored while
    // the page leaves.
    list.ReadAll();
    editRow = -1;
    LeavingStep();
}
