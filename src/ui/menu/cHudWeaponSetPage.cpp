/*
 * Takes the player from a grid of slots (depth 1) through a list of owned items (depth 2) to a
 * confirmation (depth 3). StepDepth answers 1 to go on, -1 to go back and 0 to stay; DecideTarget
 * and CancelTarget name the depth that follows, BuildDepth fills a depth and LeaveDepth finishes
 * it. The selection is carried between depths by place, which packs row * kColumns + column, and
 * by choices with choiceIndex. The weapon set state changes when depth 3 is left decided, and
 * Refresh then copies that state to the display.
 */
#include "ui/menu/cHudWeaponSetPage.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/menu/cHudSetSelectMenu.h"

namespace {
// The set display's part pairs: set 0 hand and foot, set 1 hand and foot,
// accessory slots 0 and 1.
constexpr int kSetDisplayWeaponParts[4][2] = {{5, 6}, {8, 9}, {11, 12}, {14, 15}};
constexpr int kSetDisplayAccessoryParts[2][2] = {{17, 18}, {20, 21}};
constexpr int kSetDisplayRole = 3, kSetCursorRole = 6, kSetListRole = 8, kSetBoxRole = 10;
} // namespace

int cHudWeaponSetPage::Choices(int row, int* out, int capacity)
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    int n = 0;
    if (row == 0 || row == 1) {
        for (int code = 0; code < WeaponSetState::kWeaponCodes && n < capacity; ++code)
            if (sets.IsWeaponOwned(code) != 0)
                out[n++] = code;
    } else if (row == kAccessoryRow) {
        // Ids start at 1 because 0 stands for an empty accessory slot, which Refresh hides.
        for (int id = 1; id < WeaponSetState::kAccessoryIds && n < capacity; ++id)
            if (sets.IsAccessoryOwned(id) != 0)
                out[n++] = id;
    }
    // A row outside 0..2 yields 0, and a full buffer ends the scan early, so out never receives
    // more than capacity entries.
    return n;
}

int cHudWeaponSetPage::Apply(int row, int column, int choice)
{
    if (column < 0 || column >= kColumns)
        return 0;
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (row == 0 || row == 1) {
        // The range test comes first, so a bad code such as GetChoice's -1 never reaches the
        // ownership lookup.
        if (!WeaponSetState::IsWeaponCode(choice) || sets.IsWeaponOwned(choice) == 0)
            return 0;
        sets.SetWeapon(row, column, choice);
        return 1;
    }
    if (row == kAccessoryRow)
        return SetSelectEquipAccessory(column, choice);
    return 0;
}

int cHudWeaponSetPage::Start()
{
    const int r = cHudSetSelectPage::Start();
    display = nullptr;
    // The grid starts at its first place, with no list filled yet; until BuildDepth(2) runs,
    // GetChoice answers -1.
    place = choiceCount = choiceIndex = 0;
    shownChoice = -1;
    SetExtraLayoutId(kDisplayId);
    return r;
}

void cHudWeaponSetPage::BuildPage()
{
    // With the sub page already active the display is set up at once; otherwise that is left to
    // OnSubPageReady.
    if (IsSubPageActive() != 0)
        OnSubPageReady();
}

void cHudWeaponSetPage::OnSubPageReady()
{
    // A repeated call keeps the existing display and just redraws it.
    if (display == nullptr) {
        display = HudWorkManager::Create(kDisplayId, SetSelectPriority(kSetDisplayRole), -1);
        SetChild(display, 0, kViewRow);
    }
    Refresh();
}

void cHudWeaponSetPage::OnSubPageClosed()
{
    cHudSetSelectPage::OnSubPageClosed();
    // The pointer is dropped so that Refresh does nothing while the sub page is closed and the
    // next OnSubPageReady creates a new display.
    display = nullptr;
}

void cHudWeaponSetPage::Refresh()
{
    if (display == nullptr)
        return;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (int i = 0; i < 4; ++i) {
        // i / 2 is the set and i % 2 the slot: i = 2 reads set 1, slot 0 and fills parts 11 and
        // 12.
        const int cell = SetSelectWeaponCell(sets.GetWeapon(i / 2, i % 2));
        for (int p : kSetDisplayWeaponParts[i])
            display->SetPartCell(p, cell, 1, 0);
    }
    for (int slot = 0; slot < 2; ++slot) {
        const int id = sets.GetEquippedAccessory(slot);
        for (int p : kSetDisplayAccessoryParts[slot]) {
            // An empty slot hides both parts and skips the cell, as id 0 has no accessory to look
            // up.
            display->SetPartVisible(p, id != 0 ? 1 : 0, 1);
            if (id != 0)
                display->SetPartCell(p, SetSelectAccessoryCell(id), 1, 0);
        }
    }
}

std::uint32_t cHudWeaponSetPage::ChoiceText(int choice) const
{
    // Weapon codes and accessory ids overlap as numbers, so the row of place decides which
    // catalogue is asked.
    return place / kColumns == kAccessoryRow ? MenuCatalogue::GetAccessoryText(choice)
                                             : MenuCatalogue::GetWeaponText(choice);
}

std::uint32_t cHudWeaponSetPage::HelpMessage(int depth) const
{
    switch (depth) {
    case 0: return kTabHelp;
    case 1: return SetSelectGridMessage(place / kColumns, place % kColumns);
    case 2: return choiceCount > 0 ? ChoiceText(choices[choiceIndex]) : 0;
    default: return 0;
    }
}

void cHudWeaponSetPage::BuildDepth(int depth)
{
    switch (depth) {
    case 1: {
        // StepDepth calls this again after each move, so an existing cursor is reused and just
        // repositioned: place 3 (row 1, column 1) puts it on display part 13.
        cHudWork* cursor = GetChild(0, 1);
        if (cursor == nullptr)
            cursor = CreateChildAt(kCursorId, SetSelectPriority(kSetCursorRole), 0, 1);
        if (cursor != nullptr && display != nullptr)
            if (const D3DXVECTOR4* at = display->GetPartPosition(kGridCursorParts[place]))
                cursor->SetPartPosition(1, *at);
        break;
    }
    case 2:
        // Back from the confirmation the list keeps its entry.
        choiceCount = Choices(place / kColumns, choices, kMaxChoices);
        // The list is read anew and may be shorter than before, so an index past its end returns
        // to the first entry.
        if (choiceIndex >= choiceCount)
            choiceIndex = 0;
        // Recording the entry here keeps StepDepth from replacing the help text until the cursor
        // reaches another one.
        shownChoice = choiceCount > 0 ? choices[choiceIndex] : -1;
        CreateChildAt(kListId, SetSelectPriority(kSetListRole, 1), 0, 2);
        break;
    case 3: {
        const int choice = GetChoice();
        const bool accessory = place / kColumns == kAccessoryRow;
        // A weapon gets two help messages, the question and then its name; an accessory gets just
        // its text.
        if (!accessory)
            PushHelp(kConfirmHelp);
        PushHelp(ChoiceText(choice));
        cHudWork* box = CreateChildAt(accessory ? kAccessoryBoxId : kWeaponBoxId, SetSelectPriority(kSetBoxRole, 1), 0, 3);
        if (box != nullptr) {
            const int cell = accessory ? MenuCatalogue::GetAccessoryCell(choice) : MenuCatalogue::GetWeaponCell(choice);
            box->SetPartCell(2, cell, 1, 0);
            box->SetPartCell(3, cell, 1, 0);
        }
        break;
    }
    default:
        break;
    }
}

int cHudWeaponSetPage::StepDepth(int depth)
{
    if (depth == 1) {
        const int before = place;
        MoveGridCursorWrap(&place, kRows * kColumns, kColumns, kRows, kCursorCue);
        if (place != before) {
            ReplaceHelp(SetSelectGridMessage(place / kColumns, place % kColumns));
            // Rebuilding depth 1 moves the cursor element to the new place.
            BuildDepth(1);
        }
        if (IsDecideTriggered() != 0) {
            int owned[kMaxChoices];
            // No accessory owned: the accessory row keeps the grid.
            if (place / kColumns == kAccessoryRow && Choices(kAccessoryRow, owned, kMaxChoices) == 0)
                return 0;
            return 1;
        }
        return IsCancelTriggered() != 0 ? -1 : 0;
    }
    if (depth == 2) {
        // An empty list has no entry to move to or read, so the cursor step is skipped and a
        // decide below answers 0.
        if (choiceCount > 0) {
            MoveGridCursorWrap(&choiceIndex, choiceCount, 1, choiceCount, kCursorCue);
            if (choices[choiceIndex] != shownChoice) {
                shownChoice = choices[choiceIndex];
                ReplaceHelp(ChoiceText(shownChoice));
            }
        }
        if (IsDecideTriggered() != 0)
            return choiceCount > 0 ? 1 : 0;
        return IsCancelTriggered() != 0 ? -1 : 0;
    }
    return cHudSetSelectPage::StepDepth(depth);
}

int cHudWeaponSetPage::DecideTarget(int depth) const
{
    // A confirmed choice returns to the grid rather than opening a fourth depth.
    return depth == 3 ? 1 : depth + 1;
}

int cHudWeaponSetPage::CancelTarget(int depth) const
{
    // Cancelling the confirmation goes back to the list, not the grid.
    return depth == 3 ? 2 : cHudSetSelectPage::CancelTarget(depth);
}

void cHudWeaponSetPage::LeaveDepth(int depth, int decided)
{
    // A list opened from the grid begins at its first entry; returning from the confirmation does
    // not pass here, so the index survives.
    if (depth == 1)
        choiceIndex = 0;
    if (depth == 2 && decided != 0)
        Refresh();
    if (depth != 3)
        return;
    if (decided != 0) {
        // Apply must run before Refresh, which reads the stored state and would otherwise show the
        // old equipment.
        Apply(place / kColumns, place % kColumns, GetChoice());
        Refresh();
    }
    CloseChildren(2);
}
