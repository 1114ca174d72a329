/*
 * Runs the key binding screen as a state machine that Update advances one step per call. The list
 * state picks a row and slot, and the capture, assign, slider, reset and clear states each carry
 * out one kind of edit. Edits stay in the binding list, the live mapper and the slider position
 * until the save or reset state copies them into the progress record. Cancelling the list goes
 * through LeaveCheck, whose question decides between save and revert, and both of those end in the
 * leaving state.
 */
#include "ui/menu/cOptionKeyConfigPage.h"

#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/KeyNameTable.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/MenuSlider.h"

#include <cstring>

namespace {

// Used by the delete and reset triggers as well as by the capture scan, so a replacement changes
// all three. SetKeyTest keeps it from becoming null.
cOptionKeyConfigPage::KeyTest gKeyConfigTest = IsBindingPressed;

void StoreBindings() { cGameProgress::FillKeyBindings(); }

void LoadBindings()
{
    // The division gives the number of single codes over both dimensions, not a size in bytes.
    gInputMapper.CopyBindings(&gGameProgress.keyBindings[0][0],
                              sizeof gGameProgress.keyBindings / sizeof gGameProgress.keyBindings[0][0]);
}

} // namespace

void cOptionKeyConfigPage::SetKeyTest(KeyTest test) { gKeyConfigTest = test != nullptr ? test : IsBindingPressed; }

// Plain equality is enough for speeds this page stored, because they came from the same Value
// call. A speed between two steps is shown as position 0.
int cOptionKeyConfigPage::ExactPosition(float speed)
{
    for (int k = 0; k < MenuSlider::kPositions; ++k)
        if (MenuSlider::Value(k) == speed)
            return k;
    return 0;
}

cOptionKeyConfigPage::cOptionKeyConfigPage() : list(gInputMapper)
{
    questionState = kList;
    leavingState = kLeaving;
    doneState = kDone;
    questionMessage = kSaveQuestion;
}

int cOptionKeyConfigPage::Start()
{
    return StartInSetup(kSetup, true);
}

void cOptionKeyConfigPage::OnClose()
{
    HudCloseHeld(layoutElement);
    cHudMenuPage::OnClose();
}

void cOptionKeyConfigPage::Activate() { ChangeState(kList); }

void cOptionKeyConfigPage::Resume()
{
    ResumeInSetup(kSetup, false);
}

int cOptionKeyConfigPage::CreateElements()
{
    // An element made by an earlier call is kept. When Create fails the pointer stays null and 0
    // is returned, so a later call can try again.
    if (layoutElement == nullptr) {
        layoutElement = HudWorkManager::Create(cKeyBindingList::kHudId, GetPriority() + 2, -1);
        if (layoutElement == nullptr)
            return 0;
        layoutElement->SetLayer(kMenuLayer);
        layoutElement->PlayAll(kPlay);
    }
    return 1;
}

void cOptionKeyConfigPage::ReadValues()
{
    // sliderStart keeps the position read here for RevertStep, while slider follows the player's
    // moves.
    sliderStart = ExactPosition(gGameProgress.keyCameraSpeed);
    slider = sliderStart;
    sliderChanged = 0;
    list.Init();
    list.RecheckConflicts();
    cursor = 0;
    column = 0;
}

// sliderChanged is a flag, not a comparison: moving the slider from 5 to 6 and back to 5 still
// counts as a change.
int cOptionKeyConfigPage::HasChanges() const { return sliderChanged != 0 || list.AnyChanged() != 0 ? 1 : 0; }

void cOptionKeyConfigPage::Draw(int entry)
{
    if (entry == kDrawExit) {
        HideCursor(kItemCursorSlot);
        return;
    }
    // Capture has its own prompt. The first step of capture and the first step of the list both
    // call Draw, so the text follows the state in each direction.
    MenuHelpLine::Show(GetState() == kCapture ? kCaptureHelp : cKeyBindingRow::HelpMessage(cursor));
}

int cOptionKeyConfigPage::IsDeleteTriggered() const
{
    return IsTriggerMask(kDeleteTrigger) != 0 || gKeyConfigTest(KeyNameTable::kDeleteKey) != 0 ? 1 : 0;
}

int cOptionKeyConfigPage::IsResetTriggered() const
{
    return IsTriggerMask(kResetTrigger) != 0 || gKeyConfigTest(KeyNameTable::kHomeKey) != 0 ? 1 : 0;
}

// Opens the question and stays in the current state; subState names the step that will poll for
// the answer, and so decides what "yes" means.
void cOptionKeyConfigPage::OpenAsk(std::uint32_t message, int subState)
{
    asked = message;
    HudSystem::OpenMessageWindow(message, GetPriority() + kQuestionPriority, 1, 0, kMenuLayer, 1);
    SetStateQuiet(GetState(), subState);
}

// Returns 0 while the question is unanswered, so callers can poll it on each update. The window is
// closed as soon as an answer is seen, so the caller must act on the returned value at once.
int cOptionKeyConfigPage::ReadAnswer()
{
    const int answer = HudSystem::GetMessageWindowState();
    if (answer != kAnswerYes && answer != kAnswerNo && answer != kAnswerCancel)
        return 0;
    HudSystem::CloseMessageWindow();
    return answer;
}

void cOptionKeyConfigPage::Update()
{
    WatchInputDevice();
    // Close-all goes straight to leaving, without LeaveCheck and its questions. The state test
    // keeps a leave already under way from being restarted.
    if (IsCloseAllTriggered() != 0 && GetState() != kLeaving && GetState() != kDone) {
        closeAll = 1;
        ChangeState(kLeaving);
    }
    switch (GetState()) {
    case kSetup: SetupStep(); break;
    case kList: PageListStep(); break;
    case kColumn: ColumnStep(); break;
    case kCapture: CaptureStep(); break;
    // Capture and delete both arrive here with the new code in assignCode; for a delete it is
    // kNoKey. The target is whatever cursor and column hold now.
    case kAssign:
        list.Assign(cursor, column, assignCode);
        ChangeState(kList);
        break;
    case kSlider: SliderStep(); break;
    case kReset: ResetStep(); break;
    case kClear:
        list.Clear(cursor);
        ChangeState(kList);
        break;
    case kSave: SaveStateStep(); break;
    case kRevert: RevertStep(); break;
    case kLeaving: PageLeavingStep(); break;
    default: break;
    }
}

void cOptionKeyConfigPage::PageListStep()
{
    // Sub-state 0 redraws on entry, 1 takes input and 2 runs the leave check. In 3 "yes" saves and
    // other answers revert; in 4 "yes" drops the changes and other answers return to the list.
    switch (GetSubState()) {
    case 0:
        Draw(kDrawPlain);
        SetStateQuiet(kList, 1);
        return;
    case 1: break;
    case 2: LeaveCheck(); return;
    case 3: {
        const int answer = ReadAnswer();
        if (answer != 0)
            ChangeState(answer == kAnswerYes ? kSave : kRevert);
        return;
    }
    default: {
        const int answer = ReadAnswer();
        if (answer == kAnswerYes)
            ChangeState(kRevert);
        else if (answer != 0)
            SetStateQuiet(kList, 1);
        return;
    }
    }
    if (IsCancelTriggered() != 0) {
        PlayCancelSe();
        loadingWait = 1;
        SetStateQuiet(kList, 2);
        return;
    }
    if (IsDecideTriggered() != 0) {
        PlayDecideSe();
        // Row 0 is the camera speed slider and has no key slots, which is why delete is tested
        // only for the other rows.
        ChangeState(cursor == 0 ? kSlider : kCapture);
        return;
    }
    if (cursor != 0 && IsDeleteTriggered() != 0) {
        PlaySe(kCursorCue);
        assignCode = KeyNameTable::kNoKey;
        ChangeState(kAssign);
        return;
    }
    if (IsResetTriggered() != 0) {
        PlaySe(kCursorCue);
        ChangeState(kReset);
        return;
    }
    // Row and column moves are gathered before they are applied, so a diagonal move gives one cue
    // and one redraw. The cursor stops at the first and last rows.
    int next = cursor;
    if (IsUpMoved(1) != 0 && cursor > 0)
        --next;
    else if (IsDownMoved(1) != 0 && cursor + 1 < cKeyBindingList::kRows)
        ++next;
    int nextColumn = column;
    if (IsLeftMoved(1) != 0)
        nextColumn = 0;
    else if (IsRightMoved(1) != 0)
        nextColumn = 1;
    if (next != cursor || nextColumn != column) {
        cursor = next;
        column = nextColumn;
        PlaySe(kCursorCue);
        Draw(kDrawPlain);
    }
}

void cOptionKeyConfigPage::LeaveCheck()
{
    // The order matters: an unbound button is reported even when nothing was changed, while
    // conflicts are looked at only after a change. With all buttons bound and no change, the page
    // leaves without a question.
    if (list.AllBound() == 0) {
        OpenAsk(kUnboundQuestion, 4);
        return;
    }
    if (HasChanges() == 0) {
        ChangeState(kLeaving);
        return;
    }
    if (list.AnyConflict() != 0)
        OpenAsk(kConflictQuestion, 4);
    else
        OpenAsk(kSaveQuestion, 3);
}

void cOptionKeyConfigPage::ColumnStep()
{
    if (IsCancelTriggered() != 0) {
        PlayCancelSe();
        ChangeState(kList);
        return;
    }
    if (IsDecideTriggered() != 0) {
        PlayDecideSe();
        ChangeState(kCapture);
        return;
    }
    if (IsDeleteTriggered() != 0) {
        assignCode = KeyNameTable::kNoKey;
        ChangeState(kAssign);
        return;
    }
    const int before = column;
    if (IsLeftMoved(1) != 0)
        column = 0;
    else if (IsRightMoved(1) != 0)
        column = 1;
    if (column != before)
        PlaySe(kCursorCue);
}

void cOptionKeyConfigPage::CaptureStep()
{
    // The first update only draws the prompt, so one full update passes between the decide press
    // and the first key scan.
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        SetStateQuiet(kCapture, 1);
        return;
    }
    if (IsTriggerMask(HudMenuInput::kDecide | HudMenuInput::kCancelA) != 0) {
        PlayCancelSe();
        ChangeState(kList);
        return;
    }
    // Tested before the scan, so the Delete key empties the slot and cannot itself be captured.
    if (IsDeleteTriggered() != 0) {
        assignCode = KeyNameTable::kNoKey;
        ChangeState(kAssign);
        return;
    }
    // Only the trigger mask is tested here, not IsResetTriggered, so the Home key does not start a
    // reset and goes on to the scan.
    if (IsTriggerMask(kResetTrigger) != 0) {
        PlaySe(kCursorCue);
        ChangeState(kReset);
        return;
    }
    const int code = KeyNameTable::FirstPressed(gKeyConfigTest);
    if (code < 0)
        return;
    // Pressing the key the slot already has is treated as a cancel, so nothing is assigned.
    if (code == list.Binding(cursor, column)) {
        PlayCancelSe();
        ChangeState(kList);
        return;
    }
    PlaySe(kCursorCue);
    assignCode = code;
    ChangeState(kAssign);
}

void cOptionKeyConfigPage::SliderStep()
{
    if (GetSubState() == 0) {
        SetStateQuiet(kSlider, 1);
        return;
    }
    // Decide and cancel both just return to the list and keep the position; only RevertStep takes
    // it back.
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
        PlayCancelSe();
        ChangeState(kList);
        return;
    }
    int next = slider;
    MoveGridCursor(&next, MenuSlider::kPositions, MenuSlider::kPositions, 1, kCursorCue);
    if (next != slider) {
        slider = next;
        sliderChanged = 1;
    }
}

void cOptionKeyConfigPage::ResetStep()
{
    switch (GetSubState()) {
    case 0: OpenAsk(kResetQuestion, 1); return;
    case 1: {
        const int answer = ReadAnswer();
        if (answer == 0)
            return;
        if (answer != kAnswerYes) {
            ChangeState(kList);
            return;
        }
        // The defaults go into the record and are saved at once, without the save question. Each
        // slot is emptied first, so one that StoreBindings does not fill ends up unbound instead
        // of keeping its old key.
        gGameProgress.keyCameraSpeed = MenuSlider::Value(kDefaultSpeed);
        std::int32_t* words = &gGameProgress.keyBindings[0][0];
        for (std::size_t i = 0; i < sizeof gGameProgress.keyBindings / sizeof *words; ++i)
            words[i] = KeyNameTable::kNoKey;
        gInputMapper.SetDefaults();
        StoreBindings();
        // A StartSave result of 0 means there is no save to wait for, so the waiting step is
        // skipped.
        SetStateQuiet(kReset, StartSave() != 0 ? 2 : 3);
        return;
    }
    case 2:
        if (SaveStep() != 0)
            SetStateQuiet(kReset, 3);
        return;
    default:
        gInputMapper.SetDefaults();
        list.Init();
        list.RecheckConflicts();
        // Start position and flag are set along with the slider, so the defaults just stored do
        // not count as an unsaved change.
        slider = kDefaultSpeed;
        sliderStart = kDefaultSpeed;
        sliderChanged = 0;
        ChangeState(kLeaving);
        return;
    }
}

void cOptionKeyConfigPage::SaveStateStep()
{
    if (GetSubState() == 0) {
        if (MenuSlider::Value(slider) != gGameProgress.keyCameraSpeed)
            gGameProgress.keyCameraSpeed = MenuSlider::Value(slider);
        // The live bindings must be in the record before StartSave, or the save would hold the old
        // ones.
        StoreBindings();
        if (StartSave() == 0) {
            ChangeState(kLeaving);
            return;
        }
        SetStateQuiet(kSave, 1);
        return;
    }
    if (SaveStep() != 0)
        ChangeState(kLeaving);
}

void cOptionKeyConfigPage::RevertStep()
{
    slider = sliderStart;
    sliderChanged = 0;
    // The mapper gets the recorded bindings back first; list.Init then rebuilds the rows from
    // them, and the conflicts are worked out last.
    LoadBindings();
    list.Init();
    list.RecheckConflicts();
    ChangeState(kLeaving);
}

void cOptionKeyConfigPage::PageLeavingStep()
{
    HideCursor(kItemCursorSlot);
    LeavingStep();
}

int cOptionKeyConfigPage::OnHit(int rect)
{
    if (GetState() == kSlider && rect == 0) {
        const int next = MenuSlider::PositionAt(MenuPointer.x, kSliderLeft, kSliderWidth);
        if (next != slider) {
            PlaySe(kCursorCue);
            slider = next;
            sliderChanged = 1;
        }
        return 1;
    }
    // Accepted only in the input step, so a click cannot pull the page out of a question that is
    // still open.
    if (GetState() == kList && GetSubState() == 1 && (rect == 15 || rect == 17)) {
        PlaySe(kCursorCue);
        ChangeState(rect == 15 ? kClear : kReset);
        return 1;
    }
    return 0;
}
