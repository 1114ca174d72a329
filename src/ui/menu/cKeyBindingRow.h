#pragma once
// One row of the key configuration list: the mouse-speed slider (row 0)
// or one game button with its two editable binding slots, each with a
// style word (changed in this visit, conflicting).

#include <cstdint>

class cKeyBindingRow {
public:
    static constexpr std::uint32_t kSliderHudId = 0x60300182u, kButtonHudId = 0x60300181u;
    static constexpr int kRows = 26, kColumns = 2;
    static constexpr int kNoButton = 0x7FFF;
    static constexpr std::uint32_t kChanged = 2u, kConflict = 4u;
    enum eSlotStyle : int { kStyleNormal, kStyleChanged, kStyleConflict, kStyleSelected, kStyleWaiting };

    void Init(int row);
    int GetRow() const { return row; }
    int GetButton() const { return button; }
    int GetLabelCell() const;
    // The row's help message: fixed for rows 0, 10, 11, 23-25, else
    // 0x5000006E + row (+ 2 below row 12).
    static std::uint32_t HelpMessage(int row);
    static int ButtonOf(int row);
    // The icon cell on part 30 for buttons 0, 1, 3, 5 and 8; -1 for none.
    static int IconCell(int button);

    std::uint32_t GetStyle(int column) const { return column >= 0 && column < kColumns ? style[column] : 0u; }
    void SetStyleBits(int column, std::uint32_t bits, int on);
    void ClearStyles();
    // The slot's drawn style: waiting or selected first, then conflict,
    // then changed.
    int DrawnStyle(int column, int selected, int waiting) const;

private:
    std::int32_t row = 0;
    std::int32_t button = kNoButton;
    std::uint32_t style[kColumns] = {};
};
