/*
 * Keeps a scrolling list of combo rows in step with the player's weapon set, current action and
 * button inputs. Each frame the controller compares the shared training source with what it last
 * saw, and a new set or action table makes it call the list's SetHidden, which requests a rebuild.
 * The list then fills itself from the action table and moves its cursor after the player, while
 * the rows refresh their own counts, slot positions and fades. The list does nothing in Update
 * until SetHidden has run once, so the controller calls that right after creating it.
 */
#include "ui/element/cHudTrainingDisplay.h"

#include "hw/math/cRandom.h"
#include "ui/element/ComboGlyphs.h"
#include "ui/element/ComboCommandTable.h"
#include "ui/element/HudTrainingSource.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudListToggleHint.h"

namespace {

// Slots 0 to 8 of a row's path. Seven rows are visible, and UpdateLook fades a row out completely
// at slots 0 and 8, so parts 30 and 31 are where rows enter and leave.
constexpr std::int32_t kComboSlots[9] = {30, 10, 11, 12, 13, 14, 15, 16, 31};
constexpr int kComboVisible = 7, kComboArrowUp = 100, kComboArrowDown = 101;
constexpr int kHelpShownPart = 120, kHelpHiddenParts[3] = {110, 13, 11};
constexpr int kNoComboClass = 13;
constexpr int kNoAction = cHudTrainingSource::kNoAction;
constexpr float kCentreSlot = 4.0f, kCentreReach = 0.35f;
constexpr int kHighlightFrames = 30;
constexpr int kSetLookModes[2] = {2, 3};

int gListShown = 1;

// The row a rebuilt list starts on: of the main-form actions among rows 3
// .. max(count - 4, 3), the (r + 1)-th, r drawn among all main-form
// actions; the last one found when fewer stand there, 0 for none.
int StartRow(const std::int32_t* actions, int count)
{
    // With 10 actions the scan covers rows 3 to 6. If all are main-form and r is 1, the result is
    // row 4; if r is 8, the scan runs out and row 6, the last candidate, is kept.
    int mains = 0;
    for (int i = 0; i < count; ++i)
        if (ComboGlyphs::IsAlternate(actions[i]) == 0)
            ++mains;
    const int r = mains > 0 ? static_cast<int>(gRandom.RangeUInt(0, static_cast<std::uint32_t>(mains - 1))) : 0;
    const int last = count - 4 > 3 ? count - 4 : 3;
    int candidate = 0, seen = 0;
    for (int i = 3; i <= last && i < count; ++i) {
        if (ComboGlyphs::IsAlternate(actions[i]) != 0)
            continue;
        candidate = i;
        if (++seen == r + 1)
            break;
    }
    return candidate;
}

} // namespace

// ---- rows

void cHudComboRow::SetAction(int a)
{
    action = a;
    comboClass = ComboClassOfAction(a);
    // No clamped count equals -1, so the next ShowCount must set the digits again for the new
    // action.
    shownCount = -1;
    if (const ComboCommandRow* row = ComboCommandTable::Find(comboClass))
        SetCommands(row->codes, ComboCommandTable::CodeCount(*row), row->groundAirMask);
    else
        SetCommands(nullptr, 0, 3);
}

void cHudComboRow::SetCommands(const std::int32_t* codes, int count, int groundAirMask)
{
    // Copying stops at the first 0 code or after 10, the size of the array. Null codes leave the
    // row with no commands, so it matches no real input.
    commandCount = 0;
    for (int i = 0; codes != nullptr && i < count && i < 10 && codes[i] != 0; ++i)
        commands[commandCount++] = codes[i];
    mask = groundAirMask;
}

int cHudComboRow::MatchCommands(int air, const std::int32_t* inputs, int count) const
{
    if (inputs == nullptr)
        return 0;
    // An empty input matches every row, whatever its ground/air mask. Callers that want a real
    // match must check the input count themselves, as Update and MatchInputs do.
    if (count <= 0)
        return 1;
    if ((mask & (air != 0 ? 2 : 1)) == 0)
        return 0;
    // The inputs need only be the beginning of the row's commands: inputs A, B match a row A, B,
    // C, but inputs A, B, C, D do not.
    for (int i = 0; i < count; ++i)
        if (i >= commandCount || commands[i] != inputs[i])
            return 0;
    return 1;
}

float cHudComboRow::GetSlotPosition() const
{
    return slotNow;
}

// The slot the row's cursor moves toward, and how far it has got there
// from where the row stood when the move began.
void cHudComboRow::FollowSlot()
{
    // A new target starts from the position reached so far, so a move cut short continues without
    // a jump. On the first call slotTo is -1 and the row starts in its own slot instead of sliding
    // in from 0.
    if (slotTo != index) {
        slotFrom = slotTo < 0 ? static_cast<float>(index) : slotNow;
        slotTo = index;
    }
    // A zero duration counts as a finished move, which also avoids the division. Going from slot 3
    // to 4, half the time gives 3.5.
    float p = duration > 0.0f ? time / duration : 1.0f;
    p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
    slotNow = slotFrom + (static_cast<float>(slotTo) - slotFrom) * p;
}

int cHudComboRow::IsCentred() const
{
    const float s = GetSlotPosition();
    return s >= kCentreSlot - kCentreReach && s <= kCentreSlot + kCentreReach ? 1 : 0;
}

void cHudComboRow::UpdateLook()
{
    const float s = GetSlotPosition();
    const float last = static_cast<float>(GetSlotCount() - 2);
    // With nine slots last is 7: slot 0.5 gives alpha 0.5, slot 4 gives 4 before the clamp to 1,
    // and slot 7.5 gives 0.5 again.
    float alpha = s <= 1.0f ? s : 1.0f - (s - last);
    alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    const float off = s > kCentreSlot ? s - kCentreSlot : kCentreSlot - s;
    lookAlpha = alpha;
    lookBlend = off < 1.0f ? 1.0f - off : 0.0f;
    SetAlpha(lookAlpha);
}

void cHudComboRow::StartHighlight(int mode)
{
    highlightMode = mode;
    highlightFrame = 0;
}

void cHudComboRow::ShowCount()
{
    int count = HudTrainingSource::UseCount(action);
    // The clamp keeps each digit cell within 0 to 9, since count / 100 is used without a
    // remainder.
    count = count < 0 ? 0 : (count > kMaxCount ? kMaxCount : count);
    if (count == shownCount)
        return;
    shownCount = count;
    SetPartCell(kUnitsPart, count % 10, 1, 0);
    SetPartCell(kTensPart, (count / 10) % 10, 1, 0);
    SetPartCell(kHundredsPart, count / 100, 1, 0);
    SetPartVisible(kUnitsPart, 1, 1);
    // Leading zeros are hidden by the size of the whole count, not by the digit: 105 keeps its
    // middle 0, while 7 shows the units alone.
    SetPartVisible(kTensPart, count >= 10 ? 1 : 0, 1);
    SetPartVisible(kHundredsPart, count >= 100 ? 1 : 0, 1);
}

void cHudComboRow::Update()
{
    const cHudTrainingSource& s = HudTrainingSource::Get();
    // With no action under way every row that has a real combo class is lit; during an action only
    // the rows of that action are. Matching inputs light a row in either case.
    highlighted = comboClass != kNoComboClass && (s.action == kNoAction || s.action == action) ? 1 : 0;
    if (MatchCommands(s.inAir, s.inputs, s.inputCount) != 0 && s.inputCount > 0)
        highlighted = 1;
    ShowCount();
    // FollowSlot must come before UpdateLook, which takes the fade and the centre blend from the
    // position computed here.
    FollowSlot();
    UpdateLook();
    if (highlightFrame < kHighlightFrames)
        ++highlightFrame;
    cHudListItem::Update();
}

// ---- list

int cHudComboList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kComboSlots, 9);
    SetVisibleRows(kComboVisible);
    SetArrowParts(kComboArrowUp, kComboArrowDown);
    CreateSource(kSourceId);
    SetRowPartA(1, 901);
    rebuildStep = 0;
    lastAction = kNoAction;
    lastInputCount = lastUseCount = inAir = 0;
    // The value -1 means SetHidden has not been called yet, and Update returns at once while it
    // stands.
    hiddenValue = -1.0f;
    shown = 1;
    // The layout's own x is read before SetHidden or SetShown can move part 1 to kOutOfViewX; both
    // need it to bring the list back.
    fileX = GetPartBasePosition(1).x;
    return 1;
}

void cHudComboList::SetHidden(float value)
{
    if (value == 0.0f) {
        const D3DXVECTOR4 at = GetPartBasePosition(1);
        SetPartPosition(1, D3DXVECTOR4(cHudTrainingDisplay::IsListShown() != 0 ? fileX : kOutOfViewX, at.y, at.z,
                                       at.w));
        shown = cHudTrainingDisplay::IsListShown();
    }
    hiddenValue = value;
    // Requested for every value, so calling this again with the same value is how the controller
    // refreshes the rows after a weapon change.
    RequestRebuild();
}

void cHudComboList::SetShown(int on)
{
    if (hiddenValue != 0.0f)
        return;
    shown = on != 0 ? 1 : 0;
    const D3DXVECTOR4 at = GetPartBasePosition(1);
    SetPartPosition(1, D3DXVECTOR4(shown != 0 ? fileX : kOutOfViewX, at.y, at.z, at.w));
}

void cHudComboList::Rebuild()
{
    RemoveAll(1, 1);
    const cHudTrainingSource& s = HudTrainingSource::Get();
    int count = 0;
    // The table ends at kNoAction or after kMaxActions entries. A null table gives no rows, and
    // StartRow then returns 0.
    for (; s.actions != nullptr && count < kMaxActions && s.actions[count] != kNoAction; ++count)
        if (auto* row = dynamic_cast<cHudComboRow*>(AddItem(cHudComboRow::kHudId, GetPriority() + 1, count, 0, 0)))
            row->SetAction(s.actions[count]);
    SetCursor(StartRow(s.actions, count), 1);
    const int look = kSetLookModes[s.activeSet == 1 ? 1 : 0];
    for (int i = 0; i < GetRowCount(); ++i)
        if (auto* row = dynamic_cast<cHudComboRow*>(GetRow(i)))
            row->StartHighlight(look);
    // Forgetting the action makes TrackPlayer see a change if the player is in the middle of one,
    // so the cursor finds its row in the new list.
    lastAction = kNoAction;
}

void cHudComboList::SelectAction(int action)
{
    for (int i = 0; i < GetRowCount(); ++i)
        if (auto* row = dynamic_cast<cHudComboRow*>(GetRow(i)); row != nullptr && row->GetAction() == action) {
            SetCursor(i, 0);
            return;
        }
}

void cHudComboList::SelectClass(int comboClass)
{
    // Rows can share a class; the first from the top wins. Without a match the cursor stays where
    // it is.
    for (int i = 0; i < GetRowCount(); ++i)
        if (auto* row = dynamic_cast<cHudComboRow*>(GetRow(i)); row != nullptr && row->GetComboClass() == comboClass) {
            SetCursor(i, 0);
            return;
        }
}

void cHudComboList::TrackPlayer()
{
    const cHudTrainingSource& s = HudTrainingSource::Get();
    const int uses = HudTrainingSource::UseCount(s.action);
    // A repeat of the same action leaves s.action unchanged, so a longer input or a higher use
    // count also counts as a new step. The previous values are stored every frame, so an input
    // count going 3, 0, 1 triggers again at 1.
    if (s.action != lastAction || s.inputCount > lastInputCount || uses > lastUseCount) {
        SelectAction(s.action);
        // Taken only at a new step, so MatchInputs judges the whole step by the state it began in,
        // even if the player lands or jumps meanwhile.
        inAir = s.inAir;
    }
    // Runs after SelectAction, so a row matching the inputs overrides the row of the action.
    MatchInputs();
    lastAction = s.action;
    lastInputCount = s.inputCount;
    lastUseCount = uses;
}

void cHudComboList::MatchInputs()
{
    const cHudTrainingSource& s = HudTrainingSource::Get();
    if (s.inputCount <= 0)
        return;
    const int rows = GetRowCount(), at = GetCursorIndex();
    for (int d = 0; d < rows; ++d)
        for (int side = 0; side < (d == 0 ? 1 : 2); ++side) {
            // From cursor 5 the order is 5, 4, 6, 3, 7 and so on. Distance 0 has one side only,
            // and places outside the list are skipped while the other side goes on.
            const int i = side == 0 ? at - d : at + d;
            if (i < 0 || i >= rows)
                continue;
            if (auto* row = dynamic_cast<cHudComboRow*>(GetRow(i));
                row != nullptr && row->MatchCommands(inAir, s.inputs, s.inputCount) != 0) {
                SelectClass(row->GetComboClass());
                return;
            }
        }
}

cHudListItem* cHudComboList::Update(int noInput)
{
    if (hiddenValue == -1.0f)
        return nullptr;
    // A requested rebuild happens on the second Update after the request, and a new request in
    // between starts the wait again. This stands before the player check, so the rows are rebuilt
    // even with no player present.
    if (rebuildStep == 1) {
        rebuildStep = 2;
    } else if (rebuildStep == 2) {
        Rebuild();
        rebuildStep = 0;
    }
    if (HudTrainingSource::Get().present == 0)
        return nullptr;
    TrackPlayer();
    WatchInputDevice();
    // While the player acts the cursor follows the action, not the pad.
    return cHudList::Update(HudTrainingSource::Get().action == kNoAction ? noInput : 1);
}

// ---- controller

int cHudTrainingDisplay::IsListShown()
{
    return gListShown;
}

void cHudTrainingDisplay::SetListShown(int on)
{
    gListShown = on != 0 ? 1 : 0;
}

int cHudTrainingDisplay::Start()
{
    list = nullptr;
    hint = helpPanel = nullptr;
    lastSet = -1;
    lastTable = nullptr;
    hidden = lastHelp = 0;
    hintVariant = -1;
    return cHudBasicWork::Start();
}

void cHudTrainingDisplay::OnClose()
{
    HudCloseHeld(list);
    HudCloseHeld(hint);
    HudCloseHeld(helpPanel);
}

void cHudTrainingDisplay::ShowToggleHint(int listShown)
{
    // A list that has not had SetHidden yet holds -1 and counts as hidden here, so the hint would
    // be closed.
    if (hidden != 0 || (list != nullptr && list->GetHidden() != 0.0f)) {
        HudCloseHeld(hint);
        return;
    }
    if (hint == nullptr)
        hint = HudWorkManager::Create(kHintId, GetPriority() + 1, -1);
    hintVariant = listShown != 0 ? 1 : 0;
    if (auto* toggle = dynamic_cast<cHudListToggleHint*>(hint))
        toggle->SetVariant(hintVariant);
    if (hint != nullptr) {
        hint->OnInputModeChanged(cHudWork::InputModeForLayout());
        hint->PlayAll(kStop);
        hint->PlayAll(kPlay);
    }
}

void cHudTrainingDisplay::ShowHelpPanel(int shownFlag)
{
    if (hidden != 0 || (list != nullptr && list->GetHidden() != 0.0f)) {
        HudCloseHeld(helpPanel);
        return;
    }
    if (helpPanel == nullptr)
        helpPanel = HudWorkManager::Create(kHelpId, GetPriority() + 1, -1);
    if (helpPanel == nullptr)
        return;
    helpPanel->SetPartVisible(kHelpShownPart, shownFlag, 1);
    for (int part : kHelpHiddenParts)
        helpPanel->SetPartVisible(part, 0, 1);
}

void cHudTrainingDisplay::Update()
{
    cHudBasicWork::Update();
    const cHudTrainingSource& s = HudTrainingSource::Get();
    if (list == nullptr) {
        list = dynamic_cast<cHudComboList*>(HudWorkManager::Create(cHudComboList::kHudId, GetPriority(), -1));
        if (list != nullptr) {
            // Must precede the hint and the help panel, which are refused while the list's hidden
            // value is not 0. If creation failed, the next Update tries again.
            list->SetHidden(static_cast<float>(hidden));
            lastSet = s.activeSet;
            lastTable = s.actions;
            ShowToggleHint(gListShown);
            ShowHelpPanel(s.helpShown);
            lastHelp = s.helpShown;
        }
    } else {
        // The table pointer is compared as well as the set number, because the actions can change
        // while the set stays the same.
        if (s.activeSet != lastSet || s.actions != lastTable) {
            lastSet = s.activeSet;
            lastTable = s.actions;
            list->SetHidden(static_cast<float>(hidden));
        }
        if (hidden == 0 && list->GetHidden() == 0.0f) {
            // At most one toggle per frame: with both hotkey bits set, a shown list is hidden and
            // a hidden one is shown.
            if (list->IsShown() != 0 && (s.hotkeys & kHideHotkey) != 0) {
                list->SetShown(0);
                ShowToggleHint(0);
                gListShown = 0;
            } else if (list->IsShown() == 0 && (s.hotkeys & kShowHotkey) != 0) {
                list->SetShown(1);
                ShowToggleHint(1);
                gListShown = 1;
            }
            // While the list is hidden lastHelp is left alone, so a change made meanwhile is still
            // noticed and applied once it is visible.
            if (s.helpShown != lastHelp) {
                ShowHelpPanel(s.helpShown);
                lastHelp = s.helpShown;
            }
        }
    }
    if (s.helpShown == 1 && helpPanel != nullptr)
        helpPanel->WatchInputDevice();
}
