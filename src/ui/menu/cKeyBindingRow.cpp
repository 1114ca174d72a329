/*
 * Maps each row of the key list to its button, label and help message, and turns the style bits of
 * a slot into the one style to draw.
 */
#include "ui/menu/cKeyBindingRow.h"

namespace {

struct KeyRowEntry {
    int button;
    int label;
};

// The index is the row number. HelpMessage names rows by number too, so reordering entries means
// adjusting its cases.
constexpr KeyRowEntry kKeyRows[cKeyBindingRow::kRows] = {
    {cKeyBindingRow::kNoButton, 49}, {59, 50}, {60, 51}, {61, 52}, {62, 53}, {25, 54}, {0, 110}, {1, 111},
    {3, 112}, {2, 113}, {9, 129}, {15, 127}, {11, 114}, {7, 115}, {5, 116}, {8, 117}, {21, 55}, {22, 56},
    {23, 57}, {24, 58}, {17, 59}, {16, 60}, {18, 61}, {20, 109}, {19, 108}, {12, 64},
};

} // namespace

void cKeyBindingRow::Init(int r)
{
    // An invalid row falls back to row 0, so the table lookups by row stay in range.
    row = r < 0 || r >= kRows ? 0 : r;
    button = kKeyRows[row].button;
    ClearStyles();
}

int cKeyBindingRow::GetLabelCell() const { return kKeyRows[row].label; }

int cKeyBindingRow::ButtonOf(int r) { return r >= 0 && r < kRows ? kKeyRows[r].button : kNoButton; }

std::uint32_t cKeyBindingRow::HelpMessage(int r)
{
    switch (r) {
    case 0: return 0x50000086u;
    case 10: return 0x50000087u;
    case 11: return 0x50000088u;
    case 23: return 0x50000089u;
    case 24: return 0x5000008Au;
    case 25: return 0x50000085u;
    default: break;
    }
    if (r < 0 || r >= kRows)
        return 0x7FFFFFFFu;
    // Row 9 gives 0x50000079 and row 12 gives 0x5000007A: the extra 2 closes the gap left by rows
    // 10 and 11, which are handled above.
    return 0x5000006Eu + static_cast<std::uint32_t>(r) + (r < 12 ? 2u : 0u);
}

int cKeyBindingRow::IconCell(int b)
{
    switch (b) {
    case 0: return 2;
    case 1: return 1;
    case 3: return 3;
    case 5: return 18;
    case 8: return 17;
    default: return -1;
    }
}

void cKeyBindingRow::SetStyleBits(int column, std::uint32_t bits, int on)
{
    if (column < 0 || column >= kColumns)
        return;
    // Other bits are kept: changed (2) plus conflict (4) gives 6, and clearing conflict returns to
    // 2.
    style[column] = on != 0 ? (style[column] | bits) : (style[column] & ~bits);
}

void cKeyBindingRow::ClearStyles()
{
    style[0] = 0;
    style[1] = 0;
}

int cKeyBindingRow::DrawnStyle(int column, int selected, int waiting) const
{
    if (waiting != 0)
        return kStyleWaiting;
    if (selected != 0)
        return kStyleSelected;
    const std::uint32_t s = GetStyle(column);
    // A slot with both bits set is drawn as a conflict.
    if ((s & kConflict) != 0)
        return kStyleConflict;
    return (s & kChanged) != 0 ? kStyleChanged : kStyleNormal;
}
