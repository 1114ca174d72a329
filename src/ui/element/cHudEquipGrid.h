#pragma once
// The equipment grid (0x60010015): every owned weapon and accessory as an
// icon, weapons in up to two rows (0, 1) and accessories in up to two rows
// (2, 3), with a free cursor and its frame. The screen calls Step each
// frame and reads the selection. Each group holds at most 12 icons: owned
// weapons or accessories past the twelfth are not shown.

#include "ui/element/cHudMenuWork.h"

class cHudWeaponIcon;

class cHudEquipGrid : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x60010015u;
    static constexpr std::uint32_t kWeaponIconId = 0x60010022u, kAccessoryIconId = 0x60010032u,
                                   kFrameId = 0x60000102u;
    static constexpr int kMaxIcons = 12, kRows = 4, kAccessoryPartOffset = 200;
    // Icon marks: free, in use, and for a weapon with a second form: this
    // form free and the second free, this form in use, the second in use.
    static constexpr int kMarkFree = 0, kMarkInUse = 1, kMarkFormsFree = 4, kMarkFirstFormInUse = 5,
                         kMarkSecondFormInUse = 7;

    int Start() override;
    void Update() override {}
    void OnOpen() override;
    void OnClose() override;

    void Step();
    int IsOnAccessory() const { return row == 2 || row == 3 ? 1 : 0; }
    // The weapon or accessory code under the cursor, -1 when none.
    int GetSelected() const;

    int GetRow() const { return row; }
    int GetColumn() const { return column; }
    int GetIndex() const { return index; }
    int GetRowSize(int r) const { return r >= 0 && r < kRows ? rowSizes[r] : -1; }
    int GetWeaponCount() const { return weaponCount; }
    int GetAccessoryCount() const { return accessoryCount; }
    cHudWeaponIcon* GetWeaponIcon(int i) const { return i >= 0 && i < kMaxIcons ? weaponIcons[i] : nullptr; }
    cHudWeaponIcon* GetAccessoryIcon(int i) const { return i >= 0 && i < kMaxIcons ? accessoryIcons[i] : nullptr; }
    cHudWork* GetFrame() const { return frame; }

    // The size of the first row of n icons (n for one row).
    static int FirstRowSize(int n);
    // The layout part of icon i of n weapons (accessories: + 200), -1 outside.
    static int IconPart(int n, int i);
    // The frame size part of n weapons (accessories: + 200).
    static int FramePart(int n);
    // The weapon's mark by its forms and the weapon sets.
    static int WeaponMark(int code);

private:
    void SplitRows(int first, int n);
    void FollowCursor();

    cHudWeaponIcon* weaponIcons[kMaxIcons] = {};
    cHudWeaponIcon* accessoryIcons[kMaxIcons] = {};
    cHudWork* frame = nullptr;
    std::int32_t rowCount = kRows;
    std::int32_t rowSizes[kRows] = {-1, -1, -1, -1};
    std::int32_t rowWidths[kRows] = {};
    std::int32_t weaponCodes[kMaxIcons] = {};
    std::int32_t accessoryCodes[kMaxIcons] = {};
    std::int32_t weaponCount = 0, accessoryCount = 0;
    std::int32_t row = 0, column = 0, index = 0;
};
