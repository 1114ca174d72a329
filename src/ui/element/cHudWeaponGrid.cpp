/*
 * Lays out ten weapon cells in two rows of five and moves a cursor over them by pad or keyboard.
 * OnOpen creates a cell for each weapon code except the empty one, whose pointer stays null, and
 * Step then moves the cursor, swaps the playing cell and returns the code under it. The cursor's
 * rules keep it off the empty cell at index 4, and OnClose closes the cells and the cursor element
 * that OnOpen created.
 */
#include "ui/element/cHudWeaponGrid.h"

#include "hw/input/InputPoll.h"
#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"

namespace {

constexpr int kGridFirstPart = 10, kGridIconParts[2] = {10, 11};
constexpr int kGridCursorPriority = 255;
constexpr int kRightStopIndex = 3;
// Keyboard keys that move the cursor besides the direction bits.
constexpr int kLeftKeys[3] = {170, 65, 141}, kRightKeys[3] = {172, 68, 142}, kUpKeys[3] = {174, 87, 143},
              kDownKeys[3] = {168, 83, 140};
constexpr int kBackKey = 191, kForwardKey = 192;
constexpr int kEmptyIndex = 4;

int AnyPressed(const int (&keys)[3])
{
    for (int key : keys)
        if (gKeyState.IsPressed(key) != 0)
            return 1;
    return 0;
}

} // namespace

void cHudWeaponGrid::OnOpen()
{
    cursorElement = HudWorkManager::Create(kCursorId, kGridCursorPriority, -1);
    // The cells come from the same id group as the grid: 0x60039003 gives owned cells 0x60039013,
    // and 0x60040003 gives 0x60040013.
    const std::uint32_t base = GetHudId() & 0xFFFFF000u;
    for (int i = 0; i < kCells; ++i) {
        codes[i] = kWeapons[i];
        if (kWeapons[i] == kEmptyWeapon)
            continue;
        const int owned = gGameProgress.weaponSets.IsWeaponOwned(kWeapons[i]);
        cells[i] = HudWorkManager::Create(base | ((owned != 0 ? kOwnedCellId : kLockedCellId) & 0xFFFu),
                                          GetPriority() + 1, -1);
        if (cells[i] == nullptr)
            continue;
        cells[i]->SetPartPosition(1, *GetPartPosition(kGridFirstPart + i));
        if (owned != 0)
            for (int part : kGridIconParts)
                cells[i]->SetPartCell(part, MenuCatalogue::GetWeaponCell(kWeapons[i]), 1, 0);
        cells[i]->PlayAll(kStop);
    }
    if (cells[0] != nullptr)
        cells[0]->PlayAll(kPlay);
}

void cHudWeaponGrid::OnClose()
{
    for (cHudWork*& cell : cells)
        HudCloseHeld(cell);
    HudCloseHeld(cursorElement);
}

int cHudWeaponGrid::Step()
{
    if (IsInputEnabled() != 0) {
        const int before = cursor;
        const int column = cursor % kRowLength;
        // At column 0 a left press falls through to the other directions instead of ending the
        // chain. Right also stops at index 3, since index 4 is empty.
        if ((IsLeftMoved(1) != 0 || AnyPressed(kLeftKeys) != 0) && column > 0)
            --cursor;
        else if ((IsRightMoved(1) != 0 || AnyPressed(kRightKeys) != 0) && column < kRowLength - 1 &&
                 cursor != kRightStopIndex)
            ++cursor;
        else if (IsUpMoved(1) != 0 || AnyPressed(kUpKeys) != 0)
            cursor = cursor == 9 ? 3 : (cursor - kRowLength >= 0 ? cursor - kRowLength : cursor);
        else if (IsDownMoved(1) != 0 || AnyPressed(kDownKeys) != 0)
            cursor = cursor + kRowLength < kCells ? cursor + kRowLength : cursor;
        // The step keys run through all ten with wrap, over the empty cell.
        if (gKeyState.IsPressed(kBackKey) != 0) {
            // Applied on top of any direction move of the same frame. From 5 the step back gives 4
            // and is pushed on to 3, and from 0 it wraps to 9; forward goes from 3 to 5.
            cursor = cursor == 0 ? kCells - 1 : cursor - 1;
            if (cursor == kEmptyIndex)
                cursor = kEmptyIndex - 1;
        } else if (gKeyState.IsPressed(kForwardKey) != 0) {
            cursor = cursor == kCells - 1 ? 0 : cursor + 1;
            if (cursor == kEmptyIndex)
                cursor = kEmptyIndex + 1;
        }
        cursor = cursor < 0 ? 0 : (cursor >= kCells ? kCells - 1 : cursor);
        // Compared with the cursor at the start of the frame, so two moves give one cue, and moves
        // that cancel out give none.
        if (cursor != before) {
            PlaySe(kCursorCue);
            if (cells[before] != nullptr)
                cells[before]->PlayAll(kStop);
            if (cells[cursor] != nullptr)
                cells[cursor]->PlayAll(kPlay);
        }
    }
    // Done even when input is disabled, so the cursor element stays on its cell.
    if (cursorElement != nullptr)
        cursorElement->SetPartPosition(1, *GetPartPosition(kGridFirstPart + cursor));
    return codes[cursor];
}
