/*
 * Shows the owned weapons and accessories as icons and moves a cursor over them. OnOpen collects
 * the codes, makes the icons and splits each group into rows; Step then turns input into a row and
 * column. FollowCursor derives the flat index from these, places the frame and plays the icon
 * under it. The flat index counts the weapons first and the accessories after them, and
 * GetSelected reads the code from it.
 */
#include "ui/element/cHudEquipGrid.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudWeaponIcon.h"

namespace {

constexpr float kEquipIconScale = 0.8f;
constexpr int kEquipIconOffset = 1, kEquipFrameOffset = 3;
constexpr int kEquipNoSecondForm = 12, kEquipFirstSecondForm = 13, kEquipLastSecondForm = 15;

// Icon parts by count: one block per group of counts, a count of 5, 7, 9
// or 11 using the first entries of its block.
constexpr int kParts1[] = {126};
constexpr int kParts2[] = {123, 124};
constexpr int kParts3[] = {125, 126, 127};
constexpr int kParts4[] = {103, 104, 114, 115};
constexpr int kParts6[] = {108, 109, 110, 119, 120, 121};
constexpr int kParts8[] = {102, 103, 104, 105, 113, 114, 115, 116};
constexpr int kParts10[] = {107, 108, 109, 110, 111, 118, 119, 120, 121, 122};
constexpr int kParts12[] = {101, 102, 103, 104, 105, 106, 112, 113, 114, 115, 116, 117};
// Indexed by icon count; the null entry for 0 is never read because IconPart rejects counts below
// 1.
constexpr const int* kEquipPartBlocks[cHudEquipGrid::kMaxIcons + 1] = {
    nullptr, kParts1, kParts2, kParts3, kParts4, kParts6, kParts6, kParts8, kParts8, kParts10, kParts10, kParts12,
    kParts12};

int InSomeSet(int code)
{
    return MenuCatalogue::IsWeaponInSet(0, code) != 0 || MenuCatalogue::IsWeaponInSet(1, code) != 0 ? 1 : 0;
}

cHudWeaponIcon* MakeEquipIcon(std::uint32_t id, int priority)
{
    auto* icon = dynamic_cast<cHudWeaponIcon*>(HudWorkManager::Create(id, priority, -1));
    if (icon != nullptr)
        icon->SetPartScale(1, D3DXVECTOR4(kEquipIconScale, kEquipIconScale, 1.0f, 1.0f));
    return icon;
}

} // namespace

// Up to three icons stay in one row, and from four on the first row takes the larger half: 7 gives
// 4 and 3, 11 gives 6 and 5.
int cHudEquipGrid::FirstRowSize(int n)
{
    if (n < 4)
        return n;
    if (n == 4)
        return 2;
    if (n <= 6)
        return 3;
    if (n <= 8)
        return 4;
    return n <= 10 ? 5 : 6;
}

int cHudEquipGrid::IconPart(int n, int i)
{
    if (n < 1 || n > kMaxIcons || i < 0 || i >= n)
        return -1;
    // For 5 icons the block of 6 is used, so icon 3, the first of the second row, lands on part
    // 119.
    return kEquipPartBlocks[n][i];
}

int cHudEquipGrid::FramePart(int n)
{
    return n <= 8 ? 202 : (n <= 10 ? 201 : 200);
}

int cHudEquipGrid::WeaponMark(int code)
{
    const int second = MenuCatalogue::SpecialFormCode(code);
    if (second != kEquipNoSecondForm && MenuCatalogue::HasSpecialForm(code) != 0) {
        // The second form is tested first, so its mark wins when both forms are in a set.
        if (InSomeSet(second) != 0)
            return kMarkSecondFormInUse;
        return InSomeSet(code) != 0 ? kMarkFirstFormInUse : kMarkFormsFree;
    }
    return InSomeSet(code) != 0 ? kMarkInUse : kMarkFree;
}

int cHudEquipGrid::Start()
{
    if (cHudMenuWork::Start() == 0)
        return 0;
    for (int i = 0; i < kMaxIcons; ++i)
        weaponIcons[i] = accessoryIcons[i] = nullptr;
    frame = nullptr;
    for (int r = 0; r < kRows; ++r) {
        rowSizes[r] = -1;
        rowWidths[r] = 0;
    }
    rowCount = kRows;
    return 1;
}

// Fills rows first and first + 1 for n icons; -1 marks a row that the cursor must skip. Both rows
// get the first row's width, so moving between them does not shift the column: 7 icons give sizes
// 4 and 3 but widths 4 and 4.
void cHudEquipGrid::SplitRows(int first, int n)
{
    const int size = FirstRowSize(n);
    rowSizes[first] = n > 0 ? size : -1;
    rowSizes[first + 1] = n >= 4 ? n - size : -1;
    rowWidths[first] = rowWidths[first + 1] = size;
}

void cHudEquipGrid::OnOpen()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    weaponCount = 0;
    for (int r = 0; r < MenuCatalogue::kWeaponRows && weaponCount < kMaxIcons; ++r) {
        const int code = MenuCatalogue::WeaponCatalogue()[r].code;
        // Codes 13 to 15 get no icon of their own; WeaponMark reports a second form on the icon of
        // its weapon.
        if (sets.IsWeaponOwned(code) != 0 && (code < kEquipFirstSecondForm || code > kEquipLastSecondForm))
            weaponCodes[weaponCount++] = code;
    }
    const int owned = MenuCatalogue::CountOwnedAccessories();
    accessoryCount = owned < kMaxIcons ? owned : kMaxIcons;
    for (int i = 0; i < accessoryCount; ++i)
        accessoryCodes[i] = MenuCatalogue::GetOwnedAccessory(i);
    // Icons are made only after counting is done, because the part of each icon depends on the
    // final count.
    for (int i = 0; i < weaponCount; ++i) {
        weaponIcons[i] = MakeEquipIcon(kWeaponIconId, GetPriority() + kEquipIconOffset);
        if (weaponIcons[i] == nullptr)
            continue;
        weaponIcons[i]->ShowWeapon(weaponCodes[i], WeaponMark(weaponCodes[i]));
        weaponIcons[i]->AttachTo(this, IconPart(weaponCount, i));
    }
    for (int i = 0; i < accessoryCount; ++i) {
        accessoryIcons[i] = MakeEquipIcon(kAccessoryIconId, GetPriority() + kEquipIconOffset);
        if (accessoryIcons[i] == nullptr)
            continue;
        const int code = accessoryCodes[i];
        accessoryIcons[i]->ShowAccessory(code, MenuCatalogue::IsAccessoryEquipped(code) != 0 ? kMarkInUse : kMarkFree);
        accessoryIcons[i]->AttachTo(this, IconPart(accessoryCount, i) + kAccessoryPartOffset);
    }
    for (int part = 200; part <= 202; ++part) {
        SetPartVisible(part, weaponCount > 0 && part == FramePart(weaponCount) ? 1 : 0, 1);
        SetPartVisible(part + kAccessoryPartOffset,
                       accessoryCount > 0 && part == FramePart(accessoryCount) ? 1 : 0, 1);
    }
    SplitRows(0, weaponCount);
    SplitRows(2, accessoryCount);
    row = column = index = 0;
    // With no weapons the cursor starts on row 2. With nothing owned it ends on row 3, whose size
    // of -1 makes Step and FollowCursor leave early.
    while (row < kRows - 1 && rowSizes[row] <= 0)
        ++row;
    FollowCursor();
}

void cHudEquipGrid::OnClose()
{
    for (int i = 0; i < kMaxIcons; ++i) {
        HudCloseHeld(weaponIcons[i]);
        HudCloseHeld(accessoryIcons[i]);
    }
    HudCloseHeld(frame);
}

void cHudEquipGrid::Step()
{
    // The row searches below end only because the current row holds icons; with all rows empty
    // they would loop forever.
    if (rowSizes[row] <= 0)
        return;
    int next = row;
    if (IsUpMoved(1) != 0) {
        do
            next = next == 0 ? kRows - 1 : next - 1;
        while (rowSizes[next] <= 0);
    } else if (IsDownMoved(1) != 0) {
        do
            next = next == kRows - 1 ? 0 : next + 1;
        while (rowSizes[next] <= 0);
    }
    if (next != row) {
        // Keeps the cursor near the same place on screen when the widths differ by two or more:
        // from width 6 to 4, column 3 becomes 2. A difference of one leaves the column alone.
        const int diff = rowWidths[next] - rowWidths[row];
        if (diff > 1 || diff < -1)
            column += diff / 2;
        row = next;
    }
    const int size = rowSizes[row];
    // The new row can be shorter than its width, so column 3 of a row of 4 becomes 2 in a row of
    // 3. This must come before the sideways move, which wraps within the row.
    column = column < 0 ? 0 : (column >= size ? size - 1 : column);
    if (IsRightMoved(1) != 0)
        column = column + 1 >= size ? 0 : column + 1;
    else if (IsLeftMoved(1) != 0)
        column = column == 0 ? size - 1 : column - 1;
    FollowCursor();
}

void cHudEquipGrid::FollowCursor()
{
    index = column;
    // With 7 weapons in rows of 4 and 3, row 2 and column 1 give index 8, which is accessory 1
    // once the weapon count is taken off.
    for (int r = 0; r < row; ++r)
        index += rowSizes[r] > 0 ? rowSizes[r] : 0;
    if (rowSizes[row] <= 0)
        return;
    // Made on the first placement, so an empty grid has no frame.
    if (frame == nullptr)
        frame = HudWorkManager::Create(kFrameId, GetPriority() + kEquipFrameOffset, -1);
    const int onAccessory = IsOnAccessory();
    const int i = onAccessory != 0 ? index - weaponCount : index;
    const int part = onAccessory != 0 ? IconPart(accessoryCount, i) + kAccessoryPartOffset : IconPart(weaponCount, i);
    if (frame != nullptr && part >= 0)
        frame->SetPartPosition(1, *GetPartPosition(part));
    // Goes through both groups so that the icon the cursor has left is stopped as well.
    for (int k = 0; k < kMaxIcons; ++k) {
        for (int group = 0; group < 2; ++group) {
            cHudWeaponIcon* icon = group == 0 ? weaponIcons[k] : accessoryIcons[k];
            if (icon == nullptr)
                continue;
            const int under = group == onAccessory && k == i ? 1 : 0;
            icon->PlayPart(1, under != 0 ? kPlay : kStop, 1);
        }
    }
}

int cHudEquipGrid::GetSelected() const
{
    if (rowSizes[row] <= 0)
        return -1;
    if (IsOnAccessory() != 0) {
        const int i = index - weaponCount;
        return i >= 0 && i < accessoryCount ? accessoryCodes[i] : -1;
    }
    return index >= 0 && index < weaponCount ? weaponCodes[index] : -1;
}
