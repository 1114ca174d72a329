#pragma once
// The sub-menu's preset list panels (0x60100027, 0x60100028, 0x60100031,
// 0x60100035, 0x60100044): one class whose Start configures the list by
// the panel's id, and the fills the owning pages call: a weapon or
// accessory grid sized by its count, and rows of numbers.

#include "ui/element/cHudListPanel.h"

#include <cstdint>

class cSubMenuListPanel : public cHudListPanel {
public:
    static constexpr std::uint32_t kWeaponsA = 0x60100027u, kWeaponsB = 0x60100028u, kNumbered = 0x60100031u,
                                   kList6A = 0x60100035u, kList6B = 0x60100044u;
    static constexpr std::uint32_t kArrowId = 0x60100020u, kListCursorId = 0x60100049u,
                                   kGridCursorId = 0x60100010u;
    static constexpr std::uint32_t kPresetRowId = 0x60100037u, kWeaponRowId = 0x60100000u,
                                   kAccessoryRowId = 0x60100008u, kNumberRowId = 0x60100036u,
                                   kIndexRowId = 0x60100045u;
    static constexpr int kRowStyle = 2, kStyle11 = 12, kStyle15 = 13;
    static constexpr int kGridParts[3] = {16, 17, 18};
    // Weapons that never get a row.
    static constexpr int kFirstLeftOut = 13, kLastLeftOut = 15;
    static constexpr std::int32_t kRowValues[8] = {0, 1, 2, 3, 8, 7, 0, 6};

    int Start() override;
    void OnOpen() override {}
    void OnClose() override {}

    void SetGridBySize(int count);
    // Rows of the owned weapons of the kind mask; set 0, 1 or 2 (both).
    void FillWeapons(int set, int kindMask);
    // Rows of the owned accessories, one more (value -1) while the
    // accessory mode is below 2.
    void FillAccessories(int accessoryMode);
    void FillNumbered8(int number);
    void FillNumbered11();
    void FillNumbered15();

private:
    void Preset(const std::int32_t* table, int count, int visible);
    void CreateGridCursor();
    void FillIndexed(int rowCount, int style);
    int RowPriority() const { return GetPriority() + 1; }
};
