#pragma once
// The collection's weapon grid (0x60039003, 0x60040003): ten cells for
// the weapons 1, 2, 3, 6, 18, 8, 7, 9, 16, 17 on two rows of five (the
// cell of 18 left empty), owned weapons with their icons, the others
// locked, and a cursor that also takes the keyboard's keys. Least form:
// the "new" marks are not read.

#include "ui/element/cHudMenuWork.h"

class cHudWeaponGrid : public cHudMenuWork {
public:
    static constexpr int kCells = 10, kRowLength = 5;
    static constexpr std::uint32_t kCursorId = 0x60040102u, kOwnedCellId = 0x60040013u, kLockedCellId = 0x60040014u;
    static constexpr int kWeapons[kCells] = {1, 2, 3, 6, 18, 8, 7, 9, 16, 17};
    static constexpr int kEmptyWeapon = 18;

    void OnOpen() override;
    void OnClose() override;

    // The weapon under the cursor after this frame's menu words.
    int Step();
    int GetCursor() const { return cursor; }
    cHudWork* GetCell(int i) const { return i >= 0 && i < kCells ? cells[i] : nullptr; }

private:
    cHudWork* cells[kCells] = {};
    std::int32_t codes[kCells] = {};
    std::int32_t cursor = 0;
    cHudWork* cursorElement = nullptr;
};
