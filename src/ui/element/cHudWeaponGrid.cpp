#include "ui/element/cHudWeaponGrid.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"

namespace {

constexpr int kGridFirstPart = 10, kGridIconParts[2] = {10, 11};
constexpr int kGridCursorPriority = 255;
constexpr int kRightStopIndex = 3;

} // namespace

void cHudWeaponGrid::OnOpen()
{
    cursorElement = HudWorkManager::Create(kCursorId, kGridCursorPriority, -1);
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
        if (IsLeftMoved(1) != 0 && column > 0)
            --cursor;
        else if (IsRightMoved(1) != 0 && column < kRowLength - 1 && cursor != kRightStopIndex)
            ++cursor;
        else if (IsUpMoved(1) != 0)
            cursor = cursor == 9 ? 3 : (cursor - kRowLength >= 0 ? cursor - kRowLength : cursor);
        else if (IsDownMoved(1) != 0)
            cursor = cursor + kRowLength < kCells ? cursor + kRowLength : cursor;
        cursor = cursor < 0 ? 0 : (cursor >= kCells ? kCells - 1 : cursor);
        if (cursor != before) {
            PlaySe(kCursorCue);
            if (cells[before] != nullptr)
                cells[before]->PlayAll(kStop);
            if (cells[cursor] != nullptr)
                cells[cursor]->PlayAll(kPlay);
        }
    }
    if (cursorElement != nullptr)
        cursorElement->SetPartPosition(1, *GetPartPosition(kGridFirstPart + cursor));
    return codes[cursor];
}
