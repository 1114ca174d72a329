/*
 * Runs the pause menu as a state machine with one step per Update: opening, input, option menu,
 * confirmation and closing fade. The table row of the chosen entry supplies its parts, help
 * messages and next state, so StepInput needs no case per entry. The steps share choice, the
 * enabled mask and cancelAllowed, which gates cancel and the pause key. After a change of choice
 * Refresh must run, since it moves the cursors and the help line. The screen can be null, after an
 * early close or a failed creation, so the steps check it before use.
 */
#include "ui/element/cHudPauseSubScreen.h"

#include "ui/element/UiEventCalls.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLinkManager.h"
#include "scene/SceneManager.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/UiFlow.h"
#include "ui/hud/HudCueLog.h"
#include "ui/hud/SubScreenSupport.h"
#include "sound/SoundApi.h"
#include "ui/element/HudMenuInput.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/cOptionMenuPage.h"

#include <algorithm>
#include <initializer_list>

namespace PauseEntryTable {

namespace {
// The row with entry -1 ends the table and is also the answer for an unknown entry: no next state
// and no help.
constexpr cRow kPlayRows[] = {
    {0, 10, 100, 0, cHudPauseSubScreen::kClose, 0x50000000u, 0x50000000u},
    {1, 20, 101, 0, cHudPauseSubScreen::kOptions, 0x50000001u, 0x50000001u},
    {2, 30, 102, 0, cHudPauseSubScreen::kConfirmQuit, 0x5000002eu, 0x5000002eu},
    {3, 40, 103, 0, cHudPauseSubScreen::kConfirmRestart, 0x50000030u, 0x50000030u},
    {-1, 0, 0, 0, -1, cHudPauseSubScreen::kNoMessage, cHudPauseSubScreen::kNoMessage},
};
// Only entries 0 and 4 exist here; the numbers between them find the end row and are skipped when
// highlighting.
constexpr cRow kRestrictedRows[] = {
    {0, 10, 800, 700, cHudPauseSubScreen::kClose, 0x50000000u, 0x50000034u},
    {4, 40, 801, 701, cHudPauseSubScreen::kConfirmResume, 0x50000032u, 0x50000035u},
    {-1, 0, 0, 0, -1, cHudPauseSubScreen::kNoMessage, cHudPauseSubScreen::kNoMessage},
};
} // namespace

// Always returns a valid row. Callers tell a miss by entry -1 or by a negative nextState.
const cRow& Find(std::uint32_t hudId, int entry)
{
    const cRow* row = hudId == kRestrictedId ? kRestrictedRows : kPlayRows;
    for (; row->entry != -1; ++row)
        if (row->entry == entry)
            return *row;
    return *row;
}

} // namespace PauseEntryTable

// The id is written in both classes; the build stops if they drift apart.
static_assert(cHudPauseSubScreen::kOptionsId == cOptionMenuPage::kHudId);

namespace {

// Two cursor slots, because a restricted row can show a cursor on its row part and on its mark at
// once.
constexpr int kScreenCursorSlot = 4, kMarkCursorSlot = 5;
constexpr int kHighlightCell = 255;
constexpr int kPauseModeRestricted = 2;
constexpr std::uint32_t kScreenWithQuit = 0x60300001u, kScreenWithoutQuit = 0x60300020u, kScreenRestricted = 0x60300030u;
constexpr std::uint32_t kQuitMessage = 0x5000002fu, kRestartMessage = 0x50000031u, kResumeMessage = 0x50000033u,
                        kAltResumeMessage = 0x50000036u;
constexpr int kMessageLayer = 44;
// The screen's own cue, from its opening to the end of its fade.
constexpr int kOpenCue = 180;
constexpr float kOpenCueStopFrames = 3.0f;
const D3DXVECTOR4 kGrey{0.35f, 0.35f, 0.35f, 1.0f};

std::uint32_t EntryBit(int entry)
{
    // Entry 0 is the top bit, so entry 2 gives 0x20000000. The masked cursor move in StepInput
    // reads the same mask.
    return 0x80000000u >> entry;
}

int PauseHit(cHudWork* owner, int entry)
{
    auto* pause = dynamic_cast<cHudPauseSubScreen*>(owner);
    return pause != nullptr ? pause->OnPointer(entry) : 0;
}

// The rows (entries 0, 2, 4, 6) hover, the back prompt (9 in play, 4 when
// restricted) clicks.
constexpr MenuHitRect kNo = kMenuHitNone;
constexpr MenuHitRect kBack = MenuHitClick(960, 640, 1120, 680);
// A rectangle's index in the array is the number OnPointer receives, so the empty places keep the
// later ones at their numbers.
constexpr MenuHitRect kPlayRects[10] = {MenuHitHover(440, 250, 840, 300), kNo, MenuHitHover(440, 310, 840, 360), kNo,
                                        MenuHitHover(440, 370, 840, 420), kNo, MenuHitHover(440, 430, 840, 480), kNo,
                                        kNo, kBack};
constexpr MenuHitRect kRestrictedRects[5] = {MenuHitHover(440, 310, 840, 360), kNo, MenuHitHover(440, 370, 840, 420),
                                             kNo, kBack};
constexpr MenuHitTable kPlayMap = {PauseHit, 10, kPlayRects};
constexpr MenuHitTable kRestrictedMap = {PauseHit, 5, kRestrictedRects};
// The cancel button's menu bit, raised as if it were pressed.
constexpr std::uint32_t kCancelButtonBit = HudMenuInput::kCancelA;

} // namespace

// Refused in the restricted pause mode, and in chapter 0 unless IsChapterCleared(-2) holds. The
// answer also picks the screen layout, the enabled bit and the greying in Refresh.
int cHudPauseSubScreen::IsEntry2Allowed()
{
    return SubScreenSupport::GetPauseMode() != kPauseModeRestricted &&
                   (SceneManager::GetChapter() != 0 || SceneManager::IsChapterCleared(-2) != 0)
               ? 1
               : 0;
}

// Any one of the three conditions is enough.
int cHudPauseSubScreen::IsEntry4Allowed()
{
    return CutsceneIsRunning() != 0 || UiFlow::IsSpecialMode() != 0 || ObjLinkManager::TestHold() != 0 ? 1 : 0;
}

// Pointers are only set to null here, not closed; closing the children is the task of OnClose.
int cHudPauseSubScreen::Start()
{
    const int r = HudSubScreenWork::Start();
    choice = previousChoice = 0;
    enabled = 0;
    fadeTimer = 0;
    fadeAlpha = 1.0f;
    screen = options = nullptr;
    SetStateQuiet(kOpen, 0);
    return r;
}

std::uint32_t cHudPauseSubScreen::ScreenId() const
{
    if (GetHudId() == PauseEntryTable::kRestrictedId)
        return kScreenRestricted;
    return IsEntry2Allowed() != 0 ? kScreenWithQuit : kScreenWithoutQuit;
}

void cHudPauseSubScreen::Update()
{
    WatchInputDevice();
    // While the option menu runs the pause key waits for it to have left.
    if (cancelAllowed != 0 && GetState() != kOptions && SubScreenSupport::IsPauseCloseRequested() != 0 &&
        closedOnce == 0) {
        // The request is used up here, and closedOnce lets only one through: another press during
        // the fade would enter kClose again and restart it.
        SubScreenSupport::ClearPauseClose();
        choice = 0;
        ChangeState(kClose);
        closedOnce = 1;
    }
    switch (GetState()) {
    case kOpen: StepOpen(); break;
    case kInput: StepInput(); break;
    case kOptions: StepOptions(); break;
    case kConfirmQuit:
    case kConfirmRestart:
    case kConfirmResume: StepConfirm(); break;
    case kClose: StepClose(); break;
    default: break;
    }
    // The backdrop darkens as it fades.
    backdrop.Apply(screen, kBackdropPart);
}

// Used when entry 4 is not offered: its icon is hidden and the first icon moves half the distance
// between the two rows. With rows at y 100 and 160 it moves by 30. The caller must have checked
// the screen.
void cHudPauseSubScreen::CentreFirstEntry()
{
    using PauseEntryTable::Find;
    const PauseEntryTable::cRow& first = Find(GetHudId(), 0);
    const PauseEntryTable::cRow& second = Find(GetHudId(), 4);
    screen->SetPartVisible(second.iconPart, 0, 1);
    const D3DXVECTOR4 from = screen->GetPartBasePosition(first.rowPart), to = screen->GetPartBasePosition(second.rowPart);
    const D3DXVECTOR4 base = screen->GetPartBasePosition(first.iconPart);
    screen->SetPartPosition(first.iconPart, D3DXVECTOR4(base.x + (to.x - from.x) * 0.5f, base.y + (to.y - from.y) * 0.5f,
                                                        base.z + (to.z - from.z) * 0.5f, base.w + (to.w - from.w) * 0.5f));
}

// Sub-states: 0 resets, 1 waits for the backdrop, 2 for activation, 3 builds the screen, 4 lets
// one more update pass, and 5 idles until OnOpened changes the state.
void cHudPauseSubScreen::StepOpen()
{
    switch (GetSubState()) {
    case 0:
        frames = 0;
        cancelAllowed = 0;
        SetSubState(1);
        return;
    case 1:
    case 2:
        // Counts through both waits, so the pause key can close the menu even if the backdrop
        // never becomes ready. The screen does not exist yet in that case.
        if (++frames > kCancelFrames)
            cancelAllowed = 1;
        if (GetSubState() == 1) {
            if (SubScreenSupport::IsBackdropReady() != 0)
                SetSubState(2);
        } else if (IsActivated() != 0) {
            SetSubState(3);
        }
        return;
    case 3: {
        const int restricted = GetHudId() == PauseEntryTable::kRestrictedId ? 1 : 0;
        // Priorities stack upwards from this element: screen + 1, option menu + 2, help line + 3,
        // message window + 5.
        screen = HudWorkManager::Create(ScreenId(), GetPriority() + 1, -1);
        if (screen != nullptr)
            screen->SetLayer(GetLayer());
        backdrop.Take(screen, kBackdropPart, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        choice = 0;
        // In play the mask becomes 0xD0000000, or 0xF0000000 with entry 2; restricted it is
        // 0x80000000, or 0x88000000 with entry 4.
        enabled = EntryBit(0);
        if (restricted == 0) {
            enabled |= EntryBit(1) | EntryBit(3);
            if (IsEntry2Allowed() != 0)
                enabled |= EntryBit(2);
        } else if (IsEntry4Allowed() != 0) {
            enabled |= EntryBit(4);
        } else if (screen != nullptr) {
            CentreFirstEntry();
        }
        if (screen != nullptr)
            HighlightEntries();
        Refresh(1);
        HudPlayCue(this, kOpenCue);
        cancelAllowed = 1;
        // A close request left from the opening is dropped, so it cannot shut the menu as soon as
        // it appears.
        SubScreenSupport::ClearPauseClose();
        HwDebugPrint("[PauseSubScreen] 0x%x opened: entries 0x%x, screen 0x%x", GetHudId(), enabled, ScreenId());
        SetSubState(4);
        return;
    }
    case 4: SetSubState(5); return;
    default: return;
    }
}

void cHudPauseSubScreen::OnOpened()
{
    const int mode = SubScreenSupport::GetPauseMode();
    // Pause modes 6 to 8 go straight to the option menu; the entries are reached when it ends.
    ChangeState(mode >= 6 && mode <= 8 ? kOptions : kInput);
}

void cHudPauseSubScreen::StepInput()
{
    previousChoice = choice;
    // Cancel is tested before the cursor and decide, and sets choice to 0, so it leaves with the
    // same choice as entry 0.
    if (cancelAllowed != 0 && IsCancelTriggered() != 0) {
        choice = 0;
        ChangeState(kClose);
        return;
    }
    // The first refresh after opening. Returns from the option menu or a question enter at
    // sub-state 1 and skip it.
    if (GetSubState() == 0) {
        Refresh(1);
        SetSubState(1);
        return;
    }
    // Published in each input update and in no other state, matching the state test at the top of
    // OnPointer.
    MenuPublishHitTable(GetHitMap(), this);
    int index = choice;
    // One column of kEntries rows; the mask keeps the cursor off entries that are not enabled.
    MoveGridCursorMasked(&index, &enabled, kEntries, 1, kEntries, kCursorCue);
    choice = index;
    if (IsDecideTriggered() != 0) {
        const PauseEntryTable::cRow& row = PauseEntryTable::Find(GetHudId(), choice);
        HwDebugPrint("[PauseSubScreen] entry %d decided", choice);
        // Entry 0 closes without the decide cue.
        if (choice >= 1 && choice <= 4)
            HudPlayCue(this, kDecideCue);
        if (row.nextState >= 0) {
            ChangeState(row.nextState);
            return;
        }
    }
    if (choice != previousChoice) {
        HwDebugPrint("[PauseSubScreen] choice %d", choice);
        Refresh(1);
    }
}

const MenuHitTable* cHudPauseSubScreen::GetHitMap() const
{
    return GetHudId() == PauseEntryTable::kRestrictedId ? &kRestrictedMap : &kPlayMap;
}

// Returns 0 outside the input state and 1 otherwise, even if the choice did not change.
int cHudPauseSubScreen::OnPointer(int entry)
{
    if (!IsState(kInput, 1))
        return 0;
    int chosen = -1;
    if (GetHudId() == PauseEntryTable::kRestrictedId) {
        // Restricted rectangles are numbered by row, so rectangle 2 stands for entry 4 and is
        // ignored while that entry is not allowed.
        if (entry == 0)
            chosen = 0;
        else if (entry == 2 && IsEntry4Allowed() != 0)
            chosen = 4;
        else if (entry == 4)
            HudMenuTrigger |= kCancelButtonBit;
    } else if (entry == 0 || entry == 2 || entry == 4 || entry == 6) {
        // Row rectangles have even numbers in play: 6 gives entry 3.
        chosen = entry / 2;
    } else if (entry == 9) {
        // Raises the cancel trigger instead of closing here, so StepInput handles the click with
        // its own cancel check.
        HudMenuTrigger |= kCancelButtonBit;
    }
    if (chosen >= 0 && chosen != choice) {
        choice = chosen;
        HudPlayCue(this, kCursorCue);
        Refresh(1);
    }
    return 1;
}

// The option menu set up, activated once ready and waited on until its
// fade is done; a menu that cannot be made leaves the entries as they were.
void cHudPauseSubScreen::StepOptions()
{
    auto* menu = dynamic_cast<cHudMenuPage*>(options);
    switch (GetSubState()) {
    case 0:
        options = HudWorkManager::Create(kOptionsId, GetPriority() + 2, -1);
        if (options != nullptr)
            options->SetLayer(GetLayer());
        Refresh(0);
        if (screen != nullptr)
            screen->PlayAll(kPlay);
        HwDebugPrint("[PauseSubScreen] options %s", options != nullptr ? "opened" : "not opened");
        SetSubState(1);
        return;
    case 1:
        // Covers both a failed creation and an element that is no cHudMenuPage; EndOptions closes
        // the latter.
        if (menu == nullptr) {
            EndOptions();
            return;
        }
        // A menu already leaving is not activated; the next sub-state just waits for it to be
        // done.
        if (menu->IsLeaving() == 0) {
            if (menu->IsReady() == 0)
                return;
            menu->Activate();
            HwDebugPrint("[PauseSubScreen] options ready");
        }
        SetSubState(2);
        return;
    default:
        if (menu != nullptr && menu->IsDone() == 0)
            return;
        EndOptions();
        return;
    }
}

void cHudPauseSubScreen::EndOptions()
{
    if (options != nullptr) {
        options->Close();
        HwDebugPrint("[PauseSubScreen] options closed");
    }
    options = nullptr;
    // Read before it is cleared: Update ignores the request during kOptions, so a pause key
    // pressed in the option menu takes effect here and closes the whole pause.
    const int close = SubScreenSupport::IsPauseCloseRequested();
    SubScreenSupport::ClearPauseClose();
    if (close != 0) {
        choice = 0;
        closedOnce = 1;
        ChangeState(kClose);
        return;
    }
    if (screen != nullptr) {
        screen->PlayAll(kPause);
        // Runs while the state is still kOptions, so only enabled entries are highlighted.
        HighlightEntries();
    }
    // Sub-state 1 skips the refresh in StepInput, so it is done here, after the option menu has
    // gone.
    ChangeState(kInput, 1);
    Refresh(1);
}

// Every entry's row (and mark) in its own colour under the shared highlight;
// only the offered entries once the menu is up.
void cHudPauseSubScreen::HighlightEntries()
{
    for (int entry = 0; entry < kEntries; ++entry) {
        const PauseEntryTable::cRow& row = PauseEntryTable::Find(GetHudId(), entry);
        if (row.entry < 0 || (GetState() != kOpen && (enabled & EntryBit(entry)) == 0))
            continue;
        // Part 0 means the entry has no such part. The colour is reset before the highlight is
        // attached.
        for (int part : {static_cast<int>(row.rowPart), static_cast<int>(row.markPart)})
            if (part != 0 && screen->HasPart(part) != 0) {
                screen->ResetPartColor(part);
                HudAttachHighlight(screen, part, kHighlightCell);
            }
    }
}

void cHudPauseSubScreen::StepConfirm()
{
    if (GetSubState() == 0) {
        const std::uint32_t message =
            GetState() == kConfirmQuit      ? kQuitMessage
            : GetState() == kConfirmRestart ? kRestartMessage
            : SubScreenSupport::IsBackdropAltMode() != 0 ? kAltResumeMessage
                                                          : kResumeMessage;
        // Keeps the pause key from closing the menu behind the question. It is allowed again only
        // when the player declines.
        cancelAllowed = 0;
        SubScreenSupport::ClearPauseClose();
        HudSystem::OpenMessageWindow(message, GetPriority() + 5, 1, 0, kMessageLayer, 1);
        SetSubState(1);
        return;
    }
    switch (HudSystem::GetMessageWindowState()) {
    case 1:
        HudSystem::CloseMessageWindow2();
        // The choice stays on the confirmed entry, while the cancel paths set it to 0 before
        // closing.
        ChangeState(kClose);
        return;
    case 2:
    case 3:
        HudSystem::CloseMessageWindow2();
        cancelAllowed = 1;
        // A request raised while the question was open is dropped, otherwise it would close the
        // menu in the next update.
        SubScreenSupport::ClearPauseClose();
        ChangeState(kInput, 1);
        return;
    default: return;
    }
}

void cHudPauseSubScreen::StepClose()
{
    if (GetSubState() == 0) {
        auto* sub = dynamic_cast<HudSubScreenWork*>(options);
        // The fade waits until an option sub-screen that is still held has finished.
        if (sub != nullptr && sub->IsFinished() == 0)
            return;
        fadeTimer = kFadeFrames;
        fadeAlpha = 1.0f;
        if (screen != nullptr)
            screen->SetAlpha(1.0f);
        Refresh(0);
        HudSystem::SetButtonGuideAlpha(fadeAlpha);
        SubScreenSupport::ClearPauseClose();
        SetSubState(1);
        return;
    }
    if (screen != nullptr)
        screen->SetAlpha(fadeAlpha);
    HudSystem::SetButtonGuideAlpha(fadeAlpha);
    // The alpha is applied before it is lowered. A fade length of 4 would show 1, 0.75, 0.5, 0.25
    // and then 0, and the update that shows 0 also finishes.
    if (fadeTimer > 0) {
        fadeAlpha = std::max(fadeAlpha - 1.0f / kFadeFrames, 0.0f);
        --fadeTimer;
        return;
    }
    SoundStopCue("core", kOpenCue, kOpenCueStopFrames);
    HwDebugPrint("[PauseSubScreen] finished: result %d", GetResult());
    // Update has no step for this state, so the menu then stays idle until it is closed.
    ChangeState(kFinished);
}

// The screen's priority, entry 2 greyed when not allowed, the item cursor
// on the chosen entry's row (and mark), and the help line's message.
void cHudPauseSubScreen::Refresh(int withHelp)
{
    const PauseEntryTable::cRow& chosen = PauseEntryTable::Find(GetHudId(), choice);
    helpShown = withHelp == 0                                  ? kNoMessage
                : SubScreenSupport::IsBackdropAltMode() != 0 ? chosen.altHelp
                                                              : chosen.help;
    // Comes before the null test, so the help line works without a screen.
    ShowHelp();
    if (screen == nullptr)
        return;
    screen->SetPriority(GetPriority() + 1);
    if (GetHudId() == PauseEntryTable::kPlayId && screen->HasPart(30) != 0) {
        screen->PlayPart(30, kPlay, 1);
        // The colour is reset first, so the grey does not outlast a change in whether entry 2 is
        // allowed.
        screen->ResetPartColor(30);
        if (IsEntry2Allowed() == 0)
            screen->SetPartColor(30, kGrey);
    }
    // Without help both item cursors are hidden as well; the option menu and the closing fade use
    // this form.
    if (withHelp == 0) {
        HudShowCursor(0, kScreenCursorSlot);
        HudShowCursor(0, kMarkCursorSlot);
        return;
    }
    const PauseEntryTable::cRow& row = PauseEntryTable::Find(GetHudId(), choice);
    if (row.rowPart != 0 && screen->HasPart(row.rowPart) != 0) {
        screen->ResetPartColor(row.rowPart);
        HudMoveCursor(screen, row.rowPart, kHighlightCell, kScreenCursorSlot, 1);
        HudShowCursor(1, kScreenCursorSlot);
    } else {
        HudShowCursor(0, kScreenCursorSlot);
    }
    if (GetHudId() != PauseEntryTable::kRestrictedId)
        return;
    // A missing mark hides the mark's own cursor: the row's stays on.
    const int mark = row.markPart != 0 && screen->HasPart(row.markPart) != 0 ? 1 : 0;
    if (mark != 0)
        HudMoveCursor(screen, row.markPart, kHighlightCell, kMarkCursorSlot, 1);
    HudShowCursor(mark, kMarkCursorSlot);
}

// The help line is the option pages' one (message kind 5): its window is
// opened again after the option menu has closed it.
void cHudPauseSubScreen::ShowHelp()
{
    if (helpShown == kNoMessage) {
        MenuHelpLine::Clear();
        return;
    }
    MenuHelpLine::Open(GetPriority() + 3);
    // A message already shown is not sent again, so repeated refreshes leave the line alone.
    if (MenuHelpLine::Shown() != helpShown)
        MenuHelpLine::Show(helpShown);
}

// Also covers a close in mid-run: children still open are closed with it, and the help line and
// both cursor slots, which lie outside the screen element, are cleared before the base class
// finishes.
void cHudPauseSubScreen::OnClose()
{
    if (options != nullptr)
        options->Close();
    if (screen != nullptr)
        screen->Close();
    options = screen = nullptr;
    MenuHelpLine::Close();
    HudShowCursor(0, kScreenCursorSlot);
    HudShowCursor(0, kMarkCursorSlot);
    HudSubScreenWork::OnClose();
}
